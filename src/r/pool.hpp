// The batch runner: applies one item operation to every non-NA input on a
// pool of threads that lives for one call, and hands the results back to the
// calling thread chunk by chunk, in input order, while later chunks are still
// being parsed. Every worker owns a vocabulary copy because the vocabulary's
// caches are filled without locks.
//
// With one thread the calling thread parses and builds in turn. With more,
// `threads` workers parse and the calling thread only builds results and
// polls for a user's interrupt, so that an interrupt is honoured within a
// poll interval however long one input takes to parse; workers look at the
// stop flag between inputs.
#pragma once

#include <algorithm>
#ifndef _WIN32
#include <csignal>
#include <pthread.h>
#endif
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "../core/vocab.hpp"

namespace mo {

constexpr uint64_t kChunk = 128;
constexpr int kMaxThreads = 64;
constexpr size_t kSingleThreadBelow = 256;
// The longest the calling thread goes without polling for an interrupt while
// it waits for workers or parses on its own (one input's parse excepted).
constexpr std::chrono::milliseconds kPollEvery(100);

inline int batch_threads(int requested, size_t n) {
  if (requested <= 1) return 1;  // also R's NA integer
  if (n < kSingleThreadBelow) return 1;
  return std::min(requested, kMaxThreads);
}

// Sets the stop flag and joins every started worker on every way out.
struct ThreadJoiner {
  std::atomic<bool>& stop_requested;
  std::vector<std::thread>& workers;
  ~ThreadJoiner() {
    stop_requested.exchange(true);
    for (auto& t : workers)
      if (t.joinable()) t.join();
  }
};

// Blocks asynchronous signals in the calling thread while it starts workers,
// which inherit the mask: a user's interrupt then always reaches the calling
// thread, where R's handler belongs, instead of landing on a worker.
struct WorkerSignalMask {
#ifndef _WIN32
  sigset_t old;
  WorkerSignalMask() {
    sigset_t async;
    sigemptyset(&async);
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGALRM, SIGPROF, SIGUSR1, SIGUSR2, SIGCHLD, SIGPIPE, SIGWINCH})
      sigaddset(&async, sig);
    pthread_sigmask(SIG_BLOCK, &async, &old);
  }
  ~WorkerSignalMask() { pthread_sigmask(SIG_SETMASK, &old, nullptr); }
#endif
};

// Runs item(i, vocab copy, slot) for every i with na[i] clear, on a worker;
// then build(first, slots) on the calling thread for each chunk of up to 128
// consecutive inputs, in input order, with slots[j] belonging to input
// first + j (slots of NA inputs stay default). poll() runs on the calling
// thread at least once per chunk and every kPollEvery while it waits; it stops
// the run by throwing. Slots are destroyed, once built, by the worker that
// filled them.
//
// Nothing thrown leaves a worker thread: the first exception is kept, the run
// stops, and it is rethrown in the calling thread after every worker has been
// joined. The worker vocabulary copies are returned for the caller to read.
template <typename Slot, typename Item, typename Build, typename Poll>
std::vector<Vocab> run_batch(size_t n, const std::vector<char>& na, const Vocab& vocab, int threads, Item item,
                             Build build, Poll poll) {
  using Clock = std::chrono::steady_clock;
  const int t = batch_threads(threads, n);
  std::vector<Vocab> copies(static_cast<size_t>(t), vocab);
  const size_t chunks = static_cast<size_t>((n + kChunk - 1) / kChunk);
  auto chunk_size = [&](size_t k) { return static_cast<size_t>(std::min<uint64_t>(kChunk, n - k * kChunk)); };

  if (t == 1) {
    // The calling thread alone: parse a chunk, build it, reuse its slots.
    std::vector<Slot> slots;
    Vocab& copy = copies[0];
    for (size_t k = 0; k < chunks; ++k) {
      poll();
      auto last_poll = Clock::now();
      const size_t first = k * kChunk, size = chunk_size(k);
      slots.clear();
      slots.resize(size);
      for (size_t j = 0; j < size; ++j) {
        if (na[first + j]) continue;
        item(first + j, copy, slots[j]);
        if (Clock::now() - last_poll >= kPollEvery) {
          poll();
          last_poll = Clock::now();
        }
      }
      build(first, slots);
    }
    return copies;
  }

  std::atomic<bool> stop_requested(false);
  std::atomic<uint64_t> next_index(0);
  std::vector<std::vector<Slot>> results(chunks);
  std::vector<char> done(chunks, 0);     // guarded by m
  std::vector<int> parsed_by(chunks, 0);  // guarded by m: the worker of each chunk
  // Guarded by m: built slots, each waiting for the worker that parsed it to
  // destroy it. Memory freed on the thread that allocated it stays in that
  // thread's malloc arena; freeing it from another thread takes the owner's
  // arena lock and stalls both threads.
  std::vector<std::vector<std::vector<Slot>>> built(static_cast<size_t>(t));
  std::exception_ptr failure;            // guarded by m: the first exception of a worker
  std::mutex m;
  std::condition_variable finished;
  std::vector<std::thread> workers;
  ThreadJoiner joiner{stop_requested, workers};

  auto loop = [&](int w) {
    try {
      Vocab& copy = copies[static_cast<size_t>(w)];
      std::vector<std::vector<Slot>> trash;
      while (!stop_requested.load()) {
        {
          std::lock_guard<std::mutex> lock(m);
          trash.swap(built[static_cast<size_t>(w)]);
        }
        trash.clear();  // records the calling thread has already turned into R values
        const uint64_t start = next_index.fetch_add(kChunk);
        if (start >= n) return;
        const size_t k = static_cast<size_t>(start / kChunk), size = chunk_size(k);
        std::vector<Slot>& slots = results[k];
        slots.resize(size);
        for (size_t j = 0; j < size && !stop_requested.load(std::memory_order_relaxed); ++j)
          if (!na[start + j]) item(start + j, copy, slots[j]);
        {
          std::lock_guard<std::mutex> lock(m);
          done[k] = 1;
          parsed_by[k] = w;
        }
        finished.notify_one();
      }
    } catch (...) {
      stop_requested.store(true);
      {
        std::lock_guard<std::mutex> lock(m);
        if (!failure) failure = std::current_exception();
      }
      finished.notify_one();
    }
  };

  workers.reserve(static_cast<size_t>(t));
  {
    WorkerSignalMask mask;
    for (int k = 0; k < t; ++k) {
      try {
        workers.emplace_back(loop, k);
      } catch (const std::system_error&) {
        break;  // the platform refused a thread: go on with those started
      }
    }
  }
  if (workers.empty()) {
    // Not a single thread could be started: parse on the calling thread.
    workers.clear();
    return run_batch<Slot>(n, na, vocab, 1, item, build, poll);
  }

  for (size_t k = 0; k < chunks; ++k) {
    poll();
    {
      std::unique_lock<std::mutex> lock(m);
      while (!done[k] && !failure) {
        finished.wait_for(lock, kPollEvery);
        if (done[k] || failure) break;
        lock.unlock();
        poll();
        lock.lock();
      }
      if (failure) break;
    }
    build(k * kChunk, results[k]);
    std::lock_guard<std::mutex> lock(m);
    built[static_cast<size_t>(parsed_by[k])].push_back(std::move(results[k]));
  }
  stop_requested.exchange(true);
  for (auto& worker : workers)
    if (worker.joinable()) worker.join();
  if (failure) std::rethrow_exception(failure);
  return copies;
}

}  // namespace mo
