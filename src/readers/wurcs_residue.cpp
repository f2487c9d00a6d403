// Naming one WURCS unique residue through the residue tables.
#include <stdexcept>

#include "../core/tables.hpp"
#include "../core/text.hpp"
#include "wurcs.hpp"

namespace mo {

namespace {

// Replaces the first match of `pattern` in `s` by `format` ("$1" is group 1).
std::string replace_first(const std::string& s, const std::string& pattern, const std::string& format) {
  const std::regex& re = rx(pattern);
  return on_deep_stack(s.size(),
                       [&] { return std::regex_replace(s, re, format, std::regex_constants::format_first_only); });
}

struct Naming {
  const TableRow* row = nullptr;
  int table = 0;  // 1 closed ring, 2 unknown ring, 3 alditol, 4 ambiguous
};

// The first row, in table order, whose pattern is found in `s`.
Naming wurcs_name(const std::string& s) {
  const Table* tables[] = {&wurcs_table, &wurcs_unknown_table, &wurcs_alditol_table, &wurcs_ambiguous_table};
  for (int t = 0; t < 4; ++t)
    for (const auto& row : *tables[t])
      if (has(s, row.second)) return {&row, t + 1};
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
