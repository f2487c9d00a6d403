// The batch runner: applies one item operation to every non-NA input on a
// pool of threads that lives for one call. The calling thread is worker 0 and
// alone polls R for an interrupt; every worker owns a vocabulary copy because
// the vocabulary's caches are filled without locks.
#pragma once

#include <algorithm>
#ifndef _WIN32
#include <csignal>
#include <pthread.h>
#endif
#include <atomic>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "../core/vocab.hpp"

namespace mo {

constexpr uint64_t kChunk = 128;
constexpr int kMaxThreads = 64;
constexpr size_t kSingleThreadBelow = 256;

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

// `interrupted` is worker 0's poll of R (it throws to stop the run); taking it
// as an argument keeps the pool free of R so it can be tested on its own.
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

template <typename Item, typename Check>
std::vector<Vocab> parse_batch(const std::vector<std::string>& texts, const std::vector<char>& na, const Vocab& vocab,
                               int threads, Item item, Check interrupted) {
  const uint64_t n = texts.size();
  const int t = batch_threads(threads, texts.size());
  std::vector<Vocab> copies(static_cast<size_t>(t), vocab);
  std::atomic<bool> stop_requested(false);
  std::atomic<uint64_t> next_index(0);
  std::vector<std::thread> workers;
  ThreadJoiner joiner{stop_requested, workers};

  auto loop = [&](int w) {
    Vocab& copy = copies[static_cast<size_t>(w)];
    while (!stop_requested.load()) {
      const uint64_t start = next_index.fetch_add(kChunk);
      if (start >= n) return;
      if (w == 0) interrupted();
      const uint64_t stop = std::min(start + kChunk, n);
      for (uint64_t i = start; i < stop; ++i)
        if (!na[i]) item(i, copy);
    }
  };

  workers.reserve(static_cast<size_t>(t > 1 ? t - 1 : 0));
  if (t > 1) {
    WorkerSignalMask mask;
    for (int k = 1; k < t; ++k) {
      try {
        workers.emplace_back(loop, k);
      } catch (const std::system_error&) {
        break;  // the platform refused a thread: go on with those started
      }
    }
  }
  loop(0);
  for (auto& worker : workers)
    if (worker.joinable()) worker.join();
  return copies;
}

}  // namespace mo
