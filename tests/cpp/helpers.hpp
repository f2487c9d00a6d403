// What the C++ tests share: the failure message of a call, processor time,
// vocabularies, and the folder of the public structure collections.
#pragma once

#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <string>

#include "core/text.hpp"
#include "core/vocab.hpp"

// The message of the exception that `run` throws, or "" when it returns.
template <typename F>
std::string failure_of(F&& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// The message of the exception that `run` throws, or `prefix` and the text it returns.
template <typename F>
std::string outcome(F&& run, const std::string& prefix = "ok: ") {
  try {
    return prefix + run();
  } catch (const std::exception& e) {
    return e.what();
  }
}

// Processor time since `begin`, in seconds: a busy machine disturbs it far
// less than wall time.
inline double cpu_seconds_since(std::clock_t begin) { return double(std::clock() - begin) / CLOCKS_PER_SEC; }

// Integers joined with commas, for comparing a record's edges or parents.
inline std::string ints(const mo::Ints& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + std::to_string(v[i]);
  return out;
}

// A vocabulary whose residue names are both the listed and the concrete names,
// each with its anomeric carbon.
inline mo::Vocab vocab_of(const mo::Strings& names, const mo::Strings& subs, const mo::Strings& anomers) {
  return mo::Vocab(names, subs, names, anomers, anomers);
}

// The bundled default vocabulary, built the way the package's R code builds it
// from inst/extdata/vocabulary.tsv, for tests over real structures.
inline mo::Vocab default_vocab() {
  std::ifstream in(std::string(MOTREL_SOURCE) + "/inst/extdata/vocabulary.tsv");
  mo::Strings monos, subs, anomers;
  std::string line;
  while (std::getline(in, line)) {
    mo::Strings f = mo::split(line, '\t', true);
    if (line.empty() || line[0] == '#' || f.size() != 3 || f[0] == "name") continue;
    if (f[1] == "residue") {
      monos.push_back(f[0]);
      anomers.push_back(f[2]);
    } else {
      subs.push_back(f[0]);
    }
  }
  return vocab_of(monos, subs, anomers);
}

// The public structure collections: $MOTREL_REALWORLD when set, else
// ../shared/realworld beside the source tree. Read at run time, so one test
// binary can be pointed at another copy; tests skip what is absent.
inline std::string realworld_dir() {
  const char* env = std::getenv("MOTREL_REALWORLD");
  if (env && *env) return env;
  return std::string(MOTREL_SOURCE) + "/../shared/realworld";
}
