// Linear Code to IUPAC-condensed text, in one left-to-right pass: residues are
// capital-letter codes followed by an anomer and a parent position, branches
// are parenthesised, and the text ends with the reducing end's anomer.
#include <map>

#include "../core/chars.hpp"
#include "../core/text.hpp"
#include "convert.hpp"

namespace mo {

namespace {

const std::map<std::string, std::string>& linear_code_letters() {
  static const std::map<std::string, std::string> letters = {
      {"G", "Glc"},    {"A", "Gal"},    {"GN", "GlcNAc"}, {"AN", "GalNAc"}, {"M", "Man"},
      {"NN", "Neu5Ac"}, {"N", "Neu"},   {"K", "Kdn"},     {"W", "Kdo"},     {"L", "GalA"},
      {"I", "Ido"},    {"H", "Rha"},    {"F", "Fuc"},     {"X", "Xyl"},     {"B", "Rib"},
      {"R", "Ara"},    {"U", "GlcA"},   {"O", "All"},     {"P", "Api"},     {"E", "Fru"},
  };
  return letters;
}

[[noreturn]] void reject() { fail("Use general Linear Code converter"); }

}  // namespace

// Builds IUPAC-condensed text directly while scanning; each residue becomes name, "(", anomer, the
// name's position from vocab.pos, "-", then its parent position and ")".
std::string convert_linear_code(const std::string& text, const Vocab& vocab) {
  const auto& letters = linear_code_letters();
  const size_t n = text.size();
  if (n == 0) reject();
  std::string out;
  out.reserve(n * 4);
  size_t i = 0;
  while (i < n) {
    const char c = text[i];
    if (c == '(' || c == ')') {
      out += c == '(' ? '[' : ']';
      ++i;
      continue;
    }
    // The code is the whole run of capitals, so "GN" is looked up as GlcNAc rather than G then N;
    // a run not in the table, such as "GNA", is rejected, not split.
    size_t end = i;
    while (end < n && text[end] >= 'A' && text[end] <= 'Z') ++end;
    auto code = letters.find(text.substr(i, end - i));
    if (code == letters.end()) reject();
    const std::string* name = &code->second;
    i = end;
    // A "^" after the code asks for the furanose name from the vocabulary; a residue without one
    // is rejected.
    if (i < n && text[i] == '^') {
      auto furanose = vocab.furanose_names.find(*name);
      if (furanose == vocab.furanose_names.end()) reject();
      name = &furanose->second;
      ++i;
    }
    if (i >= n || (text[i] != 'a' && text[i] != 'b' && text[i] != '?')) reject();
    const char anomer = text[i++];
    // An anomer that ends the text marks the reducing end, which stays open: "Ab4GNb" ends with
    // "GlcNAc(b" plus its position and "-".
    if (i == n) {
      out += *name;
      out += '(';
      out += anomer;
      out += vocab.pos(*name);
      out += '-';
      return out;
    }
    // The parent position is "?" or digits, with "/"-joined alternatives such as "3/6", copied as
    // written.
    const size_t from = i;
    if (text[i] == '?') {
      ++i;
    } else {
      if (!is_digit(text[i])) reject();
      while (i < n && is_digit(text[i])) ++i;
      while (i < n && text[i] == '/') {
        if (i + 1 >= n || !is_digit(text[i + 1])) reject();
        ++i;
        while (i < n && is_digit(text[i])) ++i;
      }
    }
    out += *name;
    out += '(';
    out += anomer;
    out += vocab.pos(*name);
    out += '-';
    out.append(text, from, i - from);
    out += ')';
  }
  // Only a reducing-end residue ends the text successfully.
  reject();
}

}  // namespace mo
