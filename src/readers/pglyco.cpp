// The pGlyco reader: a nest of bracketed residue letters.
#include <string_view>
#include <utility>
#include <vector>

#include "../core/text.hpp"
#include "readers.hpp"

namespace mo {

namespace {

// The residue name of a token: its letter row, else the token itself.
std::string pglyco_name(std::string_view token) {
  static const std::vector<std::pair<std::string_view, std::string_view>> pglyco_letters = {
      {"H", "Hex"}, {"N", "HexNAc"}, {"F", "dHex"}, {"A", "NeuAc"},
      {"G", "NeuGc"}, {"aH", "HexN"}, {"pH", "Hex"},
  };
  for (const auto& row : pglyco_letters)
    if (row.first == token) return std::string(row.second);
  return std::string(token);
}

bool pglyco_separator(char c) { return c == '/' || c == '(' || c == ')' || c == ',' || c == ' '; }

// Calls f on every token, a maximal run of non-separators, left to right.
template <typename F>
void pglyco_tokens(const std::string& text, F f) {
  for (size_t i = 0; i < text.size();) {
    if (pglyco_separator(text[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && !pglyco_separator(text[i])) ++i;
    f(std::string_view(text).substr(start, i - start));
  }
}

}  // namespace

// A nest of brackets, "(" + letter + children + ")"; residues are numbered by
// their opening bracket and the k-th token names the k-th residue. Tokens are
// counted first so that the record's vectors are allocated once.
Record pglyco_parse(const std::string& text) {
  Record record;
  record.anomer = "?\?";
  size_t n = 0;
  pglyco_tokens(text, [&](std::string_view) { ++n; });
  record.mono.reserve(n);
  record.sub.reserve(n);
  record.linkage.reserve(n);
  record.edges.reserve(2 * n);
  pglyco_tokens(text, [&](std::string_view token) {
    record.mono.push_back(pglyco_name(token));
    record.sub.emplace_back(token == "pH" ? "?P" : "");
  });
  std::vector<int32_t> stack;
  stack.reserve(n);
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

}  // namespace mo
