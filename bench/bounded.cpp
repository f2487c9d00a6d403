// Times every hostile input shape at about 10 kB, 100 kB and 1 MB, each run
// in a child process of its own so that its peak memory can be read. Linear
// work shows a 1 MB / 100 kB time ratio of about 10.
//
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DMOTREL_BENCH=ON
//   cmake --build build-rel -j4 --target motrel_bench && ./build-rel/motrel_bench [shape...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../tests/cpp/helpers.hpp"
#include "../tests/cpp/hostile.hpp"
#include "convert/convert.hpp"
#include "core/record.hpp"
#include "readers/readers.hpp"

namespace {

struct Run {
  double seconds = -1;
  double peak_mb = -1;
  char outcome[64] = "";
};

// The count whose text is at least `bytes` long.
size_t count_for(const hostile::Shape& shape, size_t bytes) {
  const size_t a = shape.make(1).size(), b = shape.make(1001).size();
  const double per = std::max(1.0, (b - a) / 1000.0);
  size_t k = std::max<size_t>(1, static_cast<size_t>((bytes > a ? bytes - a : 0) / per));
  while (shape.make(k).size() < bytes) k += k / 20 + 1;
  return k;
}

std::string run_once(const hostile::Shape& shape, const std::string& text, const mo::Vocab& vocab) {
  const std::string kind = shape.kind;
  if (kind.compare(0, 8, "convert:") == 0) {
    std::string out = mo::convert(text, kind.substr(8), vocab);
    return "ok, " + std::to_string(out.size()) + " B out";
  }
  mo::Record r = mo::parse_direct(text, kind, vocab);
  return "ok, " + std::to_string(r.mono.size()) + " residues";
}

// Runs one input in a child: its time, outcome and peak resident memory.
Run measure(const hostile::Shape& shape, size_t k, const mo::Vocab& vocab) {
  int fd[2];
  if (pipe(fd) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    const std::string text = shape.make(k);
    Run run;
    const auto t0 = std::chrono::steady_clock::now();
    std::string outcome;
    try {
      outcome = run_once(shape, text, vocab);
    } catch (const std::exception& e) {
      outcome = std::string("error: ") + e.what();
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::snprintf(run.outcome, sizeof run.outcome, "%s", outcome.c_str());
    ssize_t w = write(fd[1], &run, sizeof run);
    (void)w;
    _exit(0);
  }
  close(fd[1]);
  Run run;
  ssize_t got = read(fd[0], &run, sizeof run);
  close(fd[0]);
  int status = 0;
  struct rusage usage;
  wait4(pid, &status, 0, &usage);
  if (got != static_cast<ssize_t>(sizeof run)) std::snprintf(run.outcome, sizeof run.outcome, "child failed");
  run.peak_mb = usage.ru_maxrss / 1024.0;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const mo::Vocab vocab = default_vocab();
  const size_t sizes[] = {10000, 100000, 1000000};
  std::printf("%-28s %10s %10s %10s %8s %9s  %s\n", "shape", "10 kB s", "100 kB s", "1 MB s", "1M/100k", "peak MB",
              "outcome at 1 MB");
  for (const auto& shape : hostile::shapes()) {
    if (argc > 1 && std::none_of(argv + 1, argv + argc, [&](const char* a) { return std::strcmp(a, shape.name) == 0; }))
      continue;
    double t[3];
    double peak = 0;
    std::string outcome;
    for (int i = 0; i < 3; ++i) {
      const size_t k = count_for(shape, sizes[i]);
      // The median of three runs for the smaller sizes, one run at 1 MB.
      std::vector<double> times;
      for (int rep = 0; rep < (i < 2 ? 3 : 1); ++rep) {
        Run run = measure(shape, k, vocab);
        times.push_back(run.seconds);
        peak = std::max(peak, run.peak_mb);
        outcome = run.outcome;
      }
      std::sort(times.begin(), times.end());
      t[i] = times[times.size() / 2];
    }
    std::printf("%-28s %10.4f %10.4f %10.4f %8.1f %9.1f  %s\n", shape.name, t[0], t[1], t[2],
                t[1] > 0 ? t[2] / t[1] : 0.0, peak, outcome.c_str());
    std::fflush(stdout);
  }
  return 0;
}
