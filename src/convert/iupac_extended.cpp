// IUPAC extended to IUPAC-condensed text. Residues are written with anomer,
// configuration and ring form (β-D-GlcpNAc-(1→4)); the text is cut into
// residue tokens and branch brackets, each residue token is renamed through
// the extended residue table and the vocabulary's configured variants, and the
// pieces are joined in text order.
#include <cstring>

#include "../core/chars.hpp"
#include "../core/tables.hpp"
#include "../core/text.hpp"
#include "convert.hpp"

namespace mo {

namespace {

const char kAlpha[] = "\xCE\xB1";  // α
const char kBeta[] = "\xCE\xB2";   // β
const char kArrow[] = "\xE2\x86\x92";  // →

// Pattern pieces: the anomer, and one or more positions joined by "/".
#define MO_ANOMER "(\xCE\xB1|\xCE\xB2|\\?)"
#define MO_POSITIONS "(?:[0-9]+|\\?)(?:/(?:[0-9]+|\\?))*"

// Groups: anomer, configuration letter, ring-form name, own positions,
// parent positions (only when closed by ")").
const std::string& residue_pattern() {
  static const std::string p =
      "-?" MO_ANOMER "-([DL?])-([[:alnum:]?]+?)-\\((" MO_POSITIONS ")->(?:(" MO_POSITIONS ")\\))?";
  return p;
}

// Heptoses written with their glycero configuration, L-gro-α-D-manHepp-(1->3).
// Groups: glycero letter, anomer, text after manHepp, own and parent positions.
const std::string& heptose_pattern() {
  static const std::string p =
      "-?([DL])-gro-" MO_ANOMER "-D-manHepp([[:alnum:]?]*?)-\\((" MO_POSITIONS ")->(?:(" MO_POSITIONS ")\\))?";
  return p;
}

#undef MO_ANOMER
#undef MO_POSITIONS

const std::string& token_pattern() {
  static const std::string p = heptose_pattern() + "|" + residue_pattern() + "|\\?-(?:HexNAc|HexN|Hex)$|\\[|\\]";
  return p;
}

// An unknown generic hexose closing the text: ?-Hex, ?-HexN or ?-HexNAc.
bool terminal(const std::string& s, size_t from) {
  return s.compare(from, std::string::npos, "?-Hex") == 0 || s.compare(from, std::string::npos, "?-HexN") == 0 ||
         s.compare(from, std::string::npos, "?-HexNAc") == 0;
}

// One position ("?" or a number) starting at i: its end, or npos.
size_t one_position(const std::string& s, size_t i) {
  if (i < s.size() && s[i] == '?') return i + 1;
  size_t j = i;
  while (j < s.size() && is_digit(s[j])) ++j;
  return j > i ? j : std::string::npos;
}

// Positions joined by "/": the end of the list, or npos when a position is
// missing.
size_t positions(const std::string& s, size_t i) {
  size_t end = one_position(s, i);
  while (end != std::string::npos && end < s.size() && s[end] == '/') end = one_position(s, end + 1);
  return end;
}

bool at(const std::string& s, size_t i, const char* piece) { return s.compare(i, std::strlen(piece), piece) == 0; }

// The text from first to last, which the token pattern passed over: white
// space, and one "-" where a bracket stands beside it ("(1->4)-[" or "]-[")
// or before the closing unknown hexose ("(1->4)-?-HexNAc"), are separators;
// anything else fails the input.
void skipped(const std::string& text, size_t first, size_t last, bool dash_ok) {
  while (first < last && is_space(text[first])) ++first;
  while (last > first && is_space(text[last - 1])) --last;
  if (first == last) return;
  if (dash_ok && last - first == 1 && text[first] == '-') return;
  fail("Unrecognised IUPAC extended text: \"" + text.substr(first, last - first) + "\"");
}

}  // namespace

std::string extended_normalize(std::string text) {
  replace_all(text, "alpha", kAlpha);
  replace_all(text, "beta", kBeta);
  replace_all(text, kArrow, "->");
  return text;
}

bool extended_scan(const std::string& s, Strings& out) {
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    if (take_bracket(s, i, out)) continue;
    if (terminal(s, i)) {
      out.emplace_back(s, i, std::string::npos);
      return true;
    }
    size_t j = i;
    if (s[j] == '-') ++j;
    if (j < n && s[j] == '?')
      ++j;
    else if (at(s, j, kAlpha) || at(s, j, kBeta))
      j += 2;
    else
      return false;
    if (j + 3 > n || s[j] != '-' || (s[j + 1] != 'D' && s[j + 1] != 'L' && s[j + 1] != '?') || s[j + 2] != '-')
      return false;
    j += 3;
    const size_t name = j;
    // The locale's own classification, as the residue name allows any letter.
    while (j < n && (s[j] == '?' || is_alnum(s[j]))) ++j;
    if (j == name || !at(s, j, "-(")) return false;
    j = positions(s, j + 2);
    if (j == std::string::npos || !at(s, j, "->")) return false;
    j += 2;
    const size_t parent = positions(s, j);
    if (parent != std::string::npos && parent < n && s[parent] == ')') j = parent + 1;
    out.emplace_back(s, i, j - i);
    i = j;
  }
  return true;
}

Strings extended_tokens(const std::string& text) {
  Strings out;
  if (extended_scan(text, out)) return out;
  // Anything the scanner cannot cut goes through the token pattern. It skips
  // the text between its matches; only separators may be skipped, since
  // anything else would drop part of the structure without a word.
  out = tokens(text, token_pattern());
  size_t from = 0;
  for (size_t k = 0; k <= out.size(); ++k) {
    size_t start = text.size();
    if (k < out.size()) {
      // A token's first occurrence from the end of the last one is where the
      // pattern found it: any earlier occurrence would have matched first.
      // Only the closing hexose, anchored at the end, can occur earlier.
      start = terminal(out[k], 0) ? text.size() - out[k].size() : text.find(out[k], from);
    }
    const bool before_bracket = k < out.size() && out[k] == "[";
    const bool after_bracket = k > 0 && out[k - 1] == "]";
    const bool before_terminal = k < out.size() && terminal(out[k], 0);
    skipped(text, from, start, before_bracket || after_bracket || before_terminal);
    if (k < out.size()) from = start + out[k].size();
  }
  return out;
}

std::string extended_residue(const std::string& token, const Vocab& vocab) {
  const std::string* t = &token;
  std::string heptose;
  Strings h = match(token, heptose_pattern());
  if (!h.empty()) {
    // L-gro-α-D-manHepp-(1->3) is named as α-D-LDmanHep-(1->3).
    heptose = h[2] + "-D-" + h[1] + "DmanHep" + h[3] + "-(" + h[4] + "->";
    if (!h[5].empty()) heptose += h[5] + ")";
    t = &heptose;
  }
  Strings g = match(*t, residue_pattern());
  if (g.empty()) fail("Invalid extended residue");
  const std::string& form = g[3];
  const TableRow* chosen = nullptr;
  for (const TableRow& row : extended_table)
    if (form.find(row.first) != std::string::npos && row.second.size() > (chosen ? chosen->second.size() : 0))
      chosen = &row;
  if (!chosen) fail("Unknown extended residue");
  std::string name = form;
  name.replace(name.find(chosen->first), chosen->first.size(), chosen->second);
  name = vocab.config(name, g[2]);
  const char* anomer = g[1] == kAlpha ? "a" : g[1] == kBeta ? "b" : "?";
  std::string out = name + "(" + anomer + g[4] + "-";
  if (!g[5].empty()) out += g[5] + ")";
  return out;
}

std::string convert_iupac_extended(const std::string& input, const Vocab& vocab) {
  const std::string text = extended_normalize(input);
  const Strings parts = extended_tokens(text);
  std::string out;
  out.reserve(text.size());
  std::pair<std::string, std::string> key("extended", std::string());
  bool residues = false;
  for (size_t k = 0; k < parts.size(); ++k) {
    const std::string& t = parts[k];
    if (is_bracket(t)) {
      out += t;
      continue;
    }
    residues = true;
    if (terminal(t, 0)) {
      out.append(t, 2, std::string::npos);
      out += "(?1-";
    } else {
      // A link without its parent position ends at the arrow; only the
      // reducing end may stay open, or the next residue would be read as
      // its parent position.
      if (k + 1 < parts.size() && t.compare(t.size() - 2, 2, "->") == 0)
        fail("Unclosed IUPAC extended linkage: \"" + t + "\"");
      append_cached(out, key, t, vocab, [&] { return extended_residue(t, vocab); });
    }
  }
  if (!residues) fail("No IUPAC extended residue");
  return out;
}

}  // namespace mo
