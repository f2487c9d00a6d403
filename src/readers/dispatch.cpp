// The parser table, and the pGlyco reader, which is small enough to live here.
#include <utility>
#include <vector>

#include "../core/text.hpp"
#include "readers.hpp"

namespace mo {

namespace {

const std::string& pglyco_name(const std::string& token) {
  static const std::vector<std::pair<std::string, std::string>> pglyco_letters = {
      {"H", "Hex"}, {"N", "HexNAc"}, {"F", "dHex"}, {"A", "NeuAc"},
      {"G", "NeuGc"}, {"aH", "HexN"}, {"pH", "Hex"},
  };
  for (const auto& row : pglyco_letters)
    if (row.first == token) return row.second;
  return token;
}

bool pglyco_separator(char c) { return c == '/' || c == '(' || c == ')' || c == ',' || c == ' '; }

}  // namespace

// A nest of brackets, "(" + letter + children + ")"; residues are numbered by
// their opening bracket and the k-th token names the k-th residue.
Record pglyco_parse(const std::string& text) {
  Record record;
  record.anomer = "?\?";
  std::vector<std::pair<size_t, size_t>> spans;  // token start, length
  for (size_t i = 0; i < text.size();) {
    if (pglyco_separator(text[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < text.size() && !pglyco_separator(text[i])) ++i;
    spans.emplace_back(start, i - start);
  }
  const size_t n = spans.size();
  record.mono.reserve(n);
  record.sub.reserve(n);
  record.linkage.reserve(n);
  record.edges.reserve(2 * n);
  for (const auto& span : spans) {
    std::string token = text.substr(span.first, span.second);
    record.mono.push_back(pglyco_name(token));
    record.sub.emplace_back(token == "pH" ? "?P" : "");
  }
  std::vector<int32_t> stack;
  int32_t opened = 0;
  bool closed = false;
  for (char c : text) {
    if (c == '(') {
      ++opened;
      if (!stack.empty()) {
        record.edges.push_back(stack.back());
        record.edges.push_back(opened);
        record.linkage.emplace_back("?\?-?");
      }
      stack.push_back(opened);
    } else if (c == ')') {
      if (stack.empty()) fail("Unbalanced pGlyco branch");
      stack.pop_back();
      closed = true;
    }
  }
  if (static_cast<size_t>(opened) != n || opened == 0 || (opened == 1 && !closed))
    fail("Invalid pGlyco structure");
  return record;
}

Record parse_direct(const std::string& text, const std::string& parser, const Vocab& vocab) {
  (void)vocab;
  if (parser == "pglyco") return pglyco_parse(text);
  if (parser == "strucgp") {
    Record record;
    record.anomer = "?\?";
    strucgp_parse(text, record, 0, 0);
    return record;
  }
  if (parser == "wurcs") return wurcs_parse(text, vocab);
  if (parser == "glycoct") return glycoct_parse(text, vocab);
  fail("Unknown parser");
}

}  // namespace mo
