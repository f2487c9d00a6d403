/*
 * Builds a vocabulary's fixed lookup maps from its columns, answers anomeric-position and D-/L-
 * configuration queries from them, fills the longest-first residue list on first use, and compiles
 * each routine's name alternations up front so that an oversized vocabulary fails once.
 */
#include "vocab.hpp"

#include <algorithm>
#include <set>

#include "text.hpp"

namespace mo {

Vocab::Vocab(std::vector<std::string> mono, std::vector<std::string> sub, const std::vector<std::string>& concrete,
             const std::vector<std::string>& anomer, const std::vector<std::string>& source_anomer)
    : monos(std::move(mono)), subs(std::move(sub)) {
  // Columns pair by index: each source anomer with a residue name, each anomer position with a
  // concrete name.
  if (source_anomer.size() != monos.size() || anomer.size() != concrete.size())
    fail("Mismatched native vocabulary columns");
  for (size_t i = 0; i < monos.size(); ++i) mono_map[monos[i]] = source_anomer[i];
  const std::set<std::string> known(concrete.begin(), concrete.end());
  for (size_t i = 0; i < concrete.size(); ++i) {
    const std::string& name = concrete[i];
    anomer_pos[name] = anomer[i];
    // The stem maps to its configured name only when the bare stem is itself listed; a later D- or
    // L- form of the same stem overwrites an earlier one.
    if (name.size() > 2 && (starts(name, "D-") || starts(name, "L-"))) {
      std::string stem = name.substr(2);
      if (known.count(stem)) config_variant[stem] = name;
    }
    // Only the first 'f' is removed, so "Glcf" pairs with "Glc" when "Glc" is listed.
    size_t f = name.find('f');
    if (f != std::string::npos) {
      std::string plain = name;
      plain.erase(f, 1);
      if (known.count(plain)) furanose_names[plain] = name;
    }
  }
}

std::string Vocab::pos(const std::string& name) const {
  auto it = anomer_pos.find(name);
  return it == anomer_pos.end() ? "1" : it->second;
}

std::string Vocab::config(const std::string& name, const std::string& letter) const {
  const std::pair<const std::string, std::string>* best = nullptr;
  for (const auto& kv : config_variant)
    if (starts(name, kv.first) && (!best || kv.first.size() > best->first.size())) best = &kv;
  if (!best || letter.empty()) return name;
  // With stem "Glc" mapped to "D-Glc", name "GlcNAc" and letter "D" give "D-GlcNAc"; letter "L"
  // leaves "GlcNAc".
  if (best->second.substr(0, 1) != letter) return name;
  return best->second + name.substr(best->first.size());
}

Strings longest_first(Strings words) {
  std::stable_sort(words.begin(), words.end(), longer_first);
  return words;
}

const Strings& sorted_monos(const Vocab& vocab) {
  if (vocab.monos_by_length.empty()) vocab.monos_by_length = longest_first(vocab.monos);
  return vocab.monos_by_length;
}

void check_vocab_patterns(const Vocab& vocab, const std::string& routine) {
  const bool monos = routine == "detect" || routine == "iupac_compact" || routine == "iupac_short";
  const bool subs = monos || routine == "linucs";
  if (!subs) return;
  std::vector<Strings> lists;
  if (routine == "iupac_short") {
    lists = {vocab.monos, vocab.subs};
  } else {
    lists.push_back(longest_first(vocab.subs));
    if (monos) lists.push_back(longest_first(vocab.monos));
  }
  for (const Strings& words : lists) {
    // The converters nest an alternation at most three groups deep.
    try {
      rx("(?:(?:(?:(?:" + alternatives(words) + "))))");
    } catch (const std::runtime_error&) {  // the pattern did not compile
      fail("Vocabulary too large for its name patterns");
    }
  }
}

}  // namespace mo
