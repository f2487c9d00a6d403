// Times the readers alone, without R: parses the real-world WURCS, GlycoCT
// and pGlyco strings over and over on one thread, reuses one vocabulary so
// that its caches are warm as in a batch, and prints inputs per second and the
// count of failures. Meant to run under `perf record -g` as well.
//
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DMOTREL_BENCH=ON
//   cmake --build build-rel -j4 --target motrel_parse_loop
//   ./build-rel/motrel_parse_loop [wurcs|glycoct|pglyco] [inputs]
#include <glob.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/cpp/helpers.hpp"
#include "core/record.hpp"
#include "readers/readers.hpp"

namespace {

// The non-empty cells of one tab-separated column, "\n" written as two
// characters turned back into a line break; the header row is skipped.
std::vector<std::string> cells(const std::string& file, size_t column) {
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    mo::Strings f = mo::split(line, '\t', true);
    if (f.size() <= column || f[column].empty()) continue;
    std::string cell;
    for (size_t i = 0; i < f[column].size(); ++i) {
      if (f[column][i] == '\\' && i + 1 < f[column].size() && f[column][i + 1] == 'n') {
        cell += '\n';
        ++i;
      } else {
        cell += f[column][i];
      }
    }
    out.push_back(cell);
  }
  return out;
}

std::vector<std::string> lines_after_header(const std::string& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string parser = argc > 1 ? argv[1] : "wurcs";
  const size_t n = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 200000;
  const std::string dir = realworld_dir();
  std::vector<std::string> inputs;
  if (parser == "wurcs") {
    inputs = cells(dir + "/wurcs_glycoct_iupac.tsv", 2);
  } else if (parser == "glycoct") {
    inputs = cells(dir + "/wurcs_glycoct_iupac.tsv", 3);
    for (auto& s : cells(dir + "/glycoct_named.tsv", 1)) inputs.push_back(s);
  } else if (parser == "pglyco") {
    glob_t g;
    if (glob((dir + "/pglyco/*.gdb").c_str(), 0, nullptr, &g) == 0) {
      for (size_t i = 0; i < g.gl_pathc; ++i)
        for (auto& s : lines_after_header(g.gl_pathv[i])) inputs.push_back(s);
      globfree(&g);
    }
  } else {
    std::fprintf(stderr, "unknown parser %s\n", parser.c_str());
    return 2;
  }
  if (inputs.empty()) {
    std::printf("no %s inputs under %s: skipped\n", parser.c_str(), dir.c_str());
    return 0;
  }
  const mo::Vocab vocab = default_vocab();
  size_t failed = 0, monos = 0;
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < n; ++i) {
    try {
      monos += mo::parse_direct(inputs[i % inputs.size()], parser, vocab).mono.size();
    } catch (const std::exception&) {
      ++failed;
    }
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %zu inputs (%zu distinct) in %.3f s, %.0f inputs/s, %zu failed, %zu residues\n", parser.c_str(), n,
              inputs.size(), secs, n / secs, failed, monos);
  return 0;
}
