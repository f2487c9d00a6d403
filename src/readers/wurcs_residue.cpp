// Naming one WURCS unique residue through the residue tables.
#include <cstring>
#include <stdexcept>
#include <vector>

#include "../core/chars.hpp"
#include "../core/tables.hpp"
#include "../core/text.hpp"
#include "wurcs.hpp"

namespace mo {

namespace {

// Replaces the first match of `pattern` in `s` by `format`, in which "$1"
// stands for group 1 and "$&" is not used.
std::string replace_first(const std::string& s, const std::string& pattern, const std::string& format) {
  bool first = true;
  return rewrite(s, pattern, [&](const Strings& g) {
    if (!first) return g[0];
    first = false;
    std::string out = format;
    replace_all(out, "$1", g.size() > 1 ? g[1] : std::string());
    return out;
  });
}

// The literal text that every match of an anchored pattern begins with: the
// bytes after "^" up to the first special character ("" when the pattern is
// not anchored or has an alternative at its top level). A byte followed by a
// quantifier is not part of it.
std::string fixed_lead(const std::string& pattern) {
  if (!starts(pattern, "^")) return "";
  // A top-level "|" would let another branch match without the lead.
  int depth = 0;
  bool in_class = false;
  for (size_t i = 1; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\') {
      ++i;
    } else if (in_class) {
      in_class = c != ']';
    } else if (c == '[') {
      in_class = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == '|' && depth == 0) {
      return "";
    }
  }
  std::string lead;
  for (size_t i = 1; i < pattern.size(); ++i) {
    char c = pattern[i];
    size_t next = i + 1;
    if (c == '\\') {
      if (next >= pattern.size()) break;
      c = pattern[next];
      if (is_alnum(c)) break;  // a class or escape
      ++next;
    } else if (std::strchr(".[](){}*+?|^$", c)) {
      break;
    }
    if (next < pattern.size() && std::strchr("?*+{", pattern[next])) break;
    lead += c;
    i = next - 1;
  }
  return lead;
}

struct Naming {
  const TableRow* row = nullptr;
  int table = 0;  // 1 closed ring, 2 unknown ring, 3 alditol, 4 ambiguous
};

// Every row of the four naming tables in search order, with the lead that a
// residue text must begin with for the row's pattern to have a chance. Built
// once and never changed, so all workers read it freely.
struct Candidate {
  const TableRow* row;
  int table;
  std::string lead;
};

const std::vector<Candidate>& candidates() {
  static const std::vector<Candidate> all = [] {
    std::vector<Candidate> out;
    const Table* tables[] = {&wurcs_table, &wurcs_unknown_table, &wurcs_alditol_table, &wurcs_ambiguous_table};
    for (int t = 0; t < 4; ++t)
      for (const auto& row : *tables[t]) out.push_back({&row, t + 1, fixed_lead(row.second)});
    return out;
  }();
  return all;
}

// The first row, in table order, whose pattern is found in `s`; rows whose
// lead `s` does not begin with cannot match and are not searched.
Naming wurcs_name(const std::string& s) {
  for (const Candidate& c : candidates())
    if (starts(s, c.lead) && has(s, c.row->second)) return {c.row, c.table};
  return {};
}

// The substituent at carbon 5 that each sialic name accounts for.
const char* carbon5(const std::string& stem) {
  if (stem == "Neu5Ac" || stem == "NeuAc") return "_5\\*NCC/3=O";
  if (stem == "Neu5Gc" || stem == "NeuGc") return "_5\\*NCCO/3=O";
  return "_5\\*N(?!CC(O)?/3=O)";  // Neu, gNeu
}

std::string substituent_token(const std::string& piece) {
  const std::string text = "_" + piece;
  for (const auto& row : wurcs_sub_table) {
    Strings m = match(text, "^_((?:[0-9]+(?:\\|[0-9]+)*)|\\?)\\*" + row.second + "$");
    if (m.empty()) continue;
    std::string pos = m[1];
    for (char& c : pos)
      if (c == '|') c = '/';
    return pos + row.first;
  }
  fail("Unable to parse substituent: \"_" + piece + "\"");
}

}  // namespace

WResidue wurcs_decode_residue(const std::string& text, const Vocab& vocab) {
  // Furanose closures (1-4, 2-5) are read by the tables as pyranose ones.
  std::string s = replace_first(text, "(-1[abx]_1)-4", "$1-5");
  s = replace_first(s, "(-2[abx]_2)-5", "$1-6");
  const bool furanose = has(text, "-(?:1[abx]_1-4|2[abx]_2-5)(?:_|$)");

  Naming naming = wurcs_name(s);
  if (!naming.row) fail("Unable to parse residue: \"" + text + "\"");
  WResidue out;
  out.name = naming.row->first;
  const std::string& pattern = naming.row->second;

  if (naming.table <= 2) {
    Strings m = match(text, "-([0-9]+)([abx])_");
    if (m.empty()) fail("Missing WURCS anomer");
    out.anomer = (m[2] == "x" ? "?" : m[2]) + m[1];
  } else if (naming.table == 3) {
    out.anomer = "?" + vocab.mono_map.at(out.name);
  } else if (out.name == "Hex" || out.name == "HexNAc" || out.name == "HexN") {
    auto it = vocab.anomer_pos.find(out.name);
    out.anomer = it == vocab.anomer_pos.end() ? "?1" : "?" + it->second;
  } else {
    out.anomer = "?\?";
  }

  const std::string stem = starts(out.name, "D-") || starts(out.name, "L-") ? out.name.substr(2) : out.name;
  std::string r;
  const bool aad = starts(s, "Aad");
  if ((stem == "Neu5Ac" || stem == "Neu5Gc" || stem == "Neu") && ((aad && naming.table != 3) || starts(s, "AUd"))) {
    // These patterns reach across other substituents to carbon 5; strip only
    // the backbone and ring, then carbon 5's own substituent.
    Strings m = match(pattern, "^\\^([[:alnum:]]+)");
    if (m.empty()) fail("Invalid WURCS backbone");
    r = replace_first(s, "^" + m[1] + (aad ? "-2[abx]_2-(?:6|\\?)" : ""), "");
    r = replace_first(r, carbon5(stem), "");
  } else {
    r = replace_first(s, pattern, "");
    if (out.name == "NeuAc" || out.name == "NeuGc" || out.name == "gNeu") r = replace_first(r, carbon5(out.name), "");
  }

  // An N-sulfate whose nitrogen the name consumed reads as a sulfate there.
  static const std::string sulfate = "SO/3=O/3=O";
  if (starts(r, sulfate)) {
    Strings m = match(text, "_([0-9]+|\\?)\\*NSO/3=O/3=O");
    if (!m.empty()) r = "_" + m[1] + "*OSO/3=O/3=O" + r.substr(sulfate.size());
  }

  Strings tokens;
  for (const auto& piece : split(r, '_', false)) tokens.push_back(substituent_token(piece));
  out.subs = join(tokens, ",");

  if (furanose) {
    auto it = vocab.furanose_names.find(out.name);
    if (it != vocab.furanose_names.end()) out.name = it->second;
  }
  out.alditol = naming.table == 3;
  return out;
}

const WResidue& wurcs_residue_ref(const std::string& text, const Vocab& vocab) {
  auto hit = vocab.wurcs_cache.find(text);
  if (hit != vocab.wurcs_cache.end()) return hit->second;
  auto failed = vocab.wurcs_failures.find(text);
  if (failed != vocab.wurcs_failures.end()) fail(failed->second);
  try {
    return vocab.wurcs_cache.emplace(text, wurcs_decode_residue(text, vocab)).first->second;
  } catch (const std::exception& e) {
    vocab.wurcs_failures.emplace(text, e.what());
    throw;
  }
}

std::string wurcs_floating_code(std::string map) {
  if (map == "NSO/3=O/3=O") map = "OSO/3=O/3=O";
  for (const auto& row : wurcs_sub_table)
    if (has(map, "^(?:" + row.second + ")$")) return row.first;
  fail("Unknown floating WURCS substituent");
}

}  // namespace mo
