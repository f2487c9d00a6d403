#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "r/pool.hpp"

using namespace mo;

namespace {
const Vocab& vocab() {
  static const Vocab v({"Hex"}, {}, {"Hex"}, {"1"}, {"1"});
  return v;
}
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

TEST(Pool, RunsEveryNonNaInputOnceOnEveryThreadCount) {
  const size_t n = 1000;
  std::vector<std::string> texts(n, "x");
  std::vector<char> na(n, 0);
  for (size_t i = 0; i < n; i += 3) na[i] = 1;
  for (int threads : {1, 2, 8, 64}) {
    std::vector<std::atomic<int>> seen(n);
    std::mutex m;
    std::set<std::thread::id> ids;
    int polls = 0;
    auto copies = parse_batch(
        texts, na, vocab(), threads,
        [&](uint64_t i, Vocab& copy) {
          seen[i]++;
          copy.pattern_cache["seen"] = "1";
          std::lock_guard<std::mutex> lock(m);
          ids.insert(std::this_thread::get_id());
        },
        [&] { ++polls; });
    EXPECT_EQ(copies.size(), static_cast<size_t>(threads));
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(seen[i].load(), na[i] ? 0 : 1) << i;
    EXPECT_LE(ids.size(), static_cast<size_t>(threads));
    EXPECT_TRUE(vocab().pattern_cache.empty());  // the call's own vocabulary is never written
    if (threads == 1) {
      EXPECT_EQ(polls, 8);  // once per chunk of 128
    }
  }
}

TEST(Pool, EmptyInputRunsNothing) {
  int items = 0, polls = 0;
  auto copies = parse_batch({}, {}, vocab(), 4, [&](uint64_t, Vocab&) { ++items; }, [&] { ++polls; });
  EXPECT_EQ(items, 0);
  EXPECT_EQ(polls, 0);
  EXPECT_EQ(copies.size(), 1u);
}

// An interrupt on worker 0 stops the others at their next chunk and joins them.
TEST(Pool, InterruptStopsAndJoinsEveryWorker) {
  const size_t n = 20000;
  std::vector<std::string> texts(n, "x");
  std::vector<char> na(n, 0);
  std::atomic<size_t> done{0};
  struct Interrupted {};
  auto slow = [&](uint64_t, Vocab&) {
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    done++;
  };
  EXPECT_THROW(parse_batch(texts, na, vocab(), 4, slow, [] { throw Interrupted{}; }), Interrupted);
  const size_t after = done.load();
  EXPECT_LT(after, n / 2);  // each of the three other workers finishes at most its current chunk or so
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(done.load(), after);  // nothing runs once the call has returned
}
