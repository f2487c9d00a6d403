// The bundled default vocabulary, built the way the package's R code builds it
// from inst/extdata/vocabulary.tsv, for tests over real structures.
#pragma once

#include <fstream>
#include <string>

#include "core/text.hpp"
#include "core/vocab.hpp"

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
  return mo::Vocab(monos, subs, monos, anomers, anomers);
}
