// The residue vocabulary of one routine call: fixed name lists and lookup maps
// built from the five vocabulary columns, plus memo caches that readers and
// converters fill through a const reference. Each worker thread owns a copy.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "record.hpp"

// R's list type, declared here so the core compiles without R headers; only
// the R bridge defines the constructor that reads one.
struct SEXPREC;
typedef SEXPREC* SEXP;

namespace mo {

using CtKey = std::pair<std::string, std::vector<std::string>>;  // basetype, substituent keys

struct Vocab {
  // Caches: empty at construction, filled lazily, never trimmed.
  mutable std::map<std::string, WResidue> wurcs_cache;
  mutable std::map<std::string, std::string> wurcs_failures;
  mutable std::map<CtKey, std::pair<std::string, std::string>> glycoct_cache;
  mutable std::map<CtKey, std::string> glycoct_failures;
  mutable std::map<std::string, LinResidue> linucs_cache;
  mutable std::map<std::string, KNode> kcf_cache;
  mutable std::map<std::string, GNode> gwb_cache;
  mutable std::map<std::pair<std::string, std::string>, std::string> result_cache;
  mutable std::map<std::string, std::string> pattern_cache;
  mutable std::vector<std::string> monos_by_length;

  // Fixed after construction.
  std::map<std::string, std::string> mono_map;
  std::vector<std::string> monos;
  std::vector<std::string> subs;
  std::map<std::string, std::string> anomer_pos;
  std::map<std::string, std::string> furanose_names;
  std::map<std::string, std::string> config_variant;

  Vocab(std::vector<std::string> mono, std::vector<std::string> sub, const std::vector<std::string>& concrete,
        const std::vector<std::string>& anomer, const std::vector<std::string>& source_anomer);
  // From the R vocabulary list; defined by the R bridge.
  explicit Vocab(SEXP list);

  // Anomeric position of a concrete name, "1" when unlisted.
  std::string pos(const std::string& name) const;
  // The D- or L- configured variant of a name whose longest listed stem
  // begins it, when that variant carries the given letter.
  std::string config(const std::string& name, const std::string& letter) const;
};

// Compiles, in the calling thread, the alternations of vocabulary names that
// the given converter or parser builds its patterns from, so that a vocabulary
// too large for them fails the call once ("Vocabulary too large for its name
// patterns") rather than every input. Other routine names need nothing.
void check_vocab_patterns(const Vocab& vocab, const std::string& routine);

// Stable-sort order for word lists that feed a pattern alternation: a longer
// word is tried before a shorter word that begins it.
inline bool longer_first(const std::string& a, const std::string& b) { return a.size() > b.size(); }

// The words in that order, equal lengths keeping their order.
std::vector<std::string> longest_first(std::vector<std::string> words);

// The vocabulary's residue names longest first, built on first use.
const std::vector<std::string>& sorted_monos(const Vocab& vocab);

}  // namespace mo
