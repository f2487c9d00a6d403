// Notation detection: the first of an ordered list of tests that a text passes
// names its notation. The anchored and fixed-shape searches are plain scans,
// which give the same answers as the patterns they stand for without a regex
// pass over long texts.
#include <cstring>

#include "../core/chars.hpp"
#include "../core/text.hpp"
#include "convert.hpp"

namespace mo {

namespace {

bool contains(const std::string& s, const char* needle) { return s.find(needle) != std::string::npos; }

// ^\([HNAGFSap]
bool pglyco_start(const std::string& s) {
  return s.size() >= 2 && s[0] == '(' && std::strchr("HNAGFSap", s[1]) != nullptr && s[1] != '\0';
}

// \w+\([ab?][0-9?]-  : a parenthesised linkage right after a residue name.
bool condensed_linkage(const std::string& s) {
  for (size_t i = 1; i + 3 < s.size(); ++i)
    if (s[i] == '(' && is_word(s[i - 1]) && is_anomer(s[i + 1]) && is_digit_or_q(s[i + 2]) && s[i + 3] == '-')
      return true;
  return false;
}

// ^\[\]\[[^\]]+\]\{  : an empty linkage bracket, a residue bracket, a brace.
bool linucs_start(const std::string& s) {
  if (!starts(s, "[][")) return false;
  size_t close = s.find(']', 3);
  return close != std::string::npos && close > 3 && close + 1 < s.size() && s[close + 1] == '{';
}

// ([ab?])([0-9?])-([0-9?](?:/[0-9?])*)  : a bare linkage such as b1-4; the
// optional alternatives do not change whether there is a match.
bool compact_linkage(const std::string& s) {
  for (size_t i = 0; i + 3 < s.size(); ++i)
    if (is_anomer(s[i]) && is_digit_or_q(s[i + 1]) && s[i + 2] == '-' && is_digit_or_q(s[i + 3]))
      return true;
  return false;
}

// The text after the last bracket or parenthesis ends in a vocabulary residue.
bool compact_terminal(const std::string& s, const Vocab& vocab) {
  const std::string& pattern = compact_terminal_pattern(vocab);
  size_t cut = s.find_last_of("()[]");
  std::string tail = cut == std::string::npos ? s : s.substr(cut + 1);
  return has(normalize_sialic(std::move(tail)), pattern);
}

}  // namespace

std::string detect(const std::string& text, const Vocab& vocab) {
  if (starts(text, "freeEnd") || starts(text, "redEnd")) return "parse_gwb";
  if (contains(text, "ENTRY")) return "parse_kcf";
  if (contains(text, "RES")) return "parse_glycoct";
  if (contains(text, "WURCS")) return "parse_wurcs";
  if (pglyco_start(text)) return "parse_pglyco_struc";
  if (starts(text, "A") && ends(text, "a")) return "parse_strucgp_struc";
  if (ends(text, "-OH")) return "parse_glycam_iupac";
  if (ends(text, "-ol")) return "parse_iupac_condensed";
  if (contains(text, "\xE2\x86\x92") || contains(text, "->")) return "parse_iupac_extended";
  if (contains(text, "alpha") || contains(text, "beta")) return "parse_iupac_extended";
  if (condensed_linkage(text)) return "parse_iupac_condensed";
  if (linucs_start(text)) return "parse_linucs";
  if (ends(text, "+aldi")) return "parse_iupac_compact";
  if (compact_linkage(text)) return "parse_iupac_compact";
  if (!ends(text, "-") && compact_terminal(text, vocab)) return "parse_iupac_compact";
  if (ends(text, "-")) return "parse_iupac_short";
  return "parse_linear_code";
}

}  // namespace mo
