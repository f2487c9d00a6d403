#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "r/pool.hpp"

using namespace mo;

namespace {
const Vocab& vocab() {
  static const Vocab v({"Hex"}, {}, {"Hex"}, {"1"}, {"1"});
  return v;
}

// Every slot records the input it was made for.
struct Slot {
  int64_t input = -1;
};

auto no_build = [](size_t, std::vector<Slot>&) {};
}  // namespace

TEST(Pool, ThreadCount) {
  struct Case {
    int requested;
    size_t n;
    int threads;
  } cases[] = {
      {8, 255, 1}, {8, 256, 8}, {1000, 10000, 64}, {64, 10000, 64}, {0, 10000, 1}, {-3, 10000, 1},
      {INT32_MIN, 10000, 1},  // R's NA integer
      {2, 0, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(batch_threads(c.requested, c.n), c.threads) << c.requested << " " << c.n;
}

// Every non-NA input is parsed once, and every chunk reaches the builder once,
// in input order, on the calling thread, with each slot in its place.
TEST(Pool, BuildsEveryChunkInOrderOnTheCallingThread) {
  const size_t n = 1000;
  std::vector<char> na(n, 0);
  for (size_t i = 0; i < n; i += 3) na[i] = 1;
  const auto caller = std::this_thread::get_id();
  for (int threads : {1, 2, 8, 64}) {
    std::vector<std::atomic<int>> seen(n);
    std::mutex m;
    std::set<std::thread::id> ids;
    size_t next = 0;
    int polls = 0;
    auto copies = run_batch<Slot>(
        n, na, vocab(), threads,
        [&](uint64_t i, Vocab& copy, Slot& slot) {
          seen[i]++;
          slot.input = static_cast<int64_t>(i);
          copy.pattern_cache["seen"] = "1";
          std::lock_guard<std::mutex> lock(m);
          ids.insert(std::this_thread::get_id());
        },
        [&](size_t first, std::vector<Slot>& slots) {
          EXPECT_EQ(std::this_thread::get_id(), caller);
          EXPECT_EQ(first, next);
          EXPECT_EQ(slots.size(), std::min<size_t>(128, n - first));
          for (size_t j = 0; j < slots.size(); ++j)
            EXPECT_EQ(slots[j].input, na[first + j] ? -1 : static_cast<int64_t>(first + j));
          next = first + slots.size();
        },
        [&] { ++polls; });
    EXPECT_EQ(next, n) << threads;
    EXPECT_EQ(copies.size(), static_cast<size_t>(threads));
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(seen[i].load(), na[i] ? 0 : 1) << i;
    EXPECT_LE(ids.size(), static_cast<size_t>(threads));
    EXPECT_TRUE(vocab().pattern_cache.empty());  // the call's own vocabulary is never written
    EXPECT_GE(polls, 8);                          // at least once per chunk of 128
  }
}

// Memory is freed on the thread that allocated it: a slot is destroyed by the
// worker that filled it, or by the calling thread once the workers are gone.
// Freeing on another worker contends for the filler's malloc arena.
TEST(Pool, WorkersDestroyOnlyTheSlotsTheyFilled) {
  static std::atomic<int> foreign, by_filler;
  static std::thread::id caller;
  struct Owned {
    std::thread::id filler;
    ~Owned() {
      if (filler == std::thread::id()) return;
      const auto self = std::this_thread::get_id();
      if (self == filler) ++by_filler;
      else if (self != caller) ++foreign;
    }
  };
  caller = std::this_thread::get_id();
  foreign = 0;
  by_filler = 0;
  const size_t n = 128 * 64;
  std::vector<char> na(n, 0);
  run_batch<Owned>(
      n, na, vocab(), 8,
      [](uint64_t, Vocab&, Owned& slot) {
        slot.filler = std::this_thread::get_id();
        std::this_thread::sleep_for(std::chrono::microseconds(20));
      },
      [](size_t, std::vector<Owned>&) {}, [] {});
  EXPECT_EQ(foreign.load(), 0);
  EXPECT_GT(by_filler.load(), 0);
}

TEST(Pool, EmptyInputRunsNothing) {
  int items = 0, builds = 0, polls = 0;
  auto copies = run_batch<Slot>(
      0, {}, vocab(), 4, [&](uint64_t, Vocab&, Slot&) { ++items; },
      [&](size_t, std::vector<Slot>&) { ++builds; }, [&] { ++polls; });
  EXPECT_EQ(items + builds + polls, 0);
  EXPECT_EQ(copies.size(), 1u);
}

// A stop thrown by the poll, or anything thrown by an input on a worker,
// reaches the caller only after every worker has been joined: nothing runs
// once the call has returned.
TEST(Pool, ThrowsOnlyAfterEveryWorkerIsJoined) {
  struct Interrupted {};
  struct Odd {};  // not a std::exception
  const size_t n = 20000;
  std::vector<char> na(n, 0);
  for (int threads : {1, 4}) {
    for (int way = 0; way < 3; ++way) {
      std::atomic<size_t> done{0};
      int polls = 0;
      auto item = [&](uint64_t i, Vocab&, Slot&) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        done++;
        if (way == 1 && i == 3000) throw std::runtime_error("worker failure");
        if (way == 2 && i == 3000) throw Odd{};
      };
      auto poll = [&] {
        if (way == 0 && ++polls == 3) throw Interrupted{};
      };
      try {
        run_batch<Slot>(n, na, vocab(), threads, item, no_build, poll);
        ADD_FAILURE() << "nothing thrown";
      } catch (const Interrupted&) {
        EXPECT_EQ(way, 0);
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(way, 1);
        EXPECT_STREQ(e.what(), "worker failure");
      } catch (const Odd&) {
        EXPECT_EQ(way, 2);
      }
      const size_t after = done.load();
      EXPECT_LT(after, n / 2) << threads << " " << way;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      EXPECT_EQ(done.load(), after) << threads << " " << way;
    }
  }
}

// However long one chunk takes, the calling thread keeps polling, and a stop
// ends the run after the inputs in progress rather than after their chunks.
TEST(Pool, PollsWhileSlowInputsRun) {
  struct Interrupted {};
  const size_t n = 512;
  std::vector<char> na(n, 0);
  std::atomic<size_t> done{0};
  int polls = 0;
  const auto begin = std::chrono::steady_clock::now();
  auto slow = [&](uint64_t, Vocab&, Slot&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    done++;
  };
  EXPECT_THROW(run_batch<Slot>(n, na, vocab(), 4, slow, no_build,
                               [&] {
                                 if (++polls == 4) throw Interrupted{};
                               }),
               Interrupted);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  // A chunk takes 128 * 50 ms = 6.4 s; the stop came after about three poll
  // intervals (0.3 s) and every worker left after the input it was on.
  EXPECT_LT(took, 3.0);
  EXPECT_LT(done.load(), 4u * 40u);
}
