// IUPAC short to IUPAC-condensed text. Residues are written as name (with
// optional substituents), anomer letter and parent position, without the
// anomeric carbon: Neu5Aca3Galb4(Fuca3)GlcNAcb-. The reducing end closes the
// text with its anomer letter and a hyphen.
//
// Most texts use plain vocabulary names, which a hand-written scanner reads
// without any pattern. When the scanner meets anything else it gives up and
// the text is read again from the start by a tokenizer built on vocabulary
// patterns, which also knows substituents and reports what is wrong.
#include "../core/chars.hpp"
#include "../core/text.hpp"
#include "convert.hpp"

namespace mo {

namespace {

// The anomeric carbon of a residue name, "1" when the vocabulary does not list
// it.
const std::string& anomeric(const std::string& name, const Vocab& vocab) {
  static const std::string one = "1";
  auto it = vocab.anomer_pos.find(name);
  return it == vocab.anomer_pos.end() ? one : it->second;
}

// The same for a residue that may carry substituents. A substituent does not
// move the anomeric carbon: an unlisted substituted residue such as Neu5Ac9Ac
// takes that of the longest vocabulary name that begins it.
const std::string& residue_anomeric(const std::string& residue, const Vocab& vocab) {
  if (vocab.anomer_pos.count(residue) || vocab.mono_map.count(residue)) return anomeric(residue, vocab);
  for (const auto& name : sorted_monos(vocab))
    if (name.size() < residue.size() && starts(residue, name)) return anomeric(name, vocab);
  return anomeric(residue, vocab);
}

void append_residue(std::string& out, const std::string& residue, char anomer, const std::string& position) {
  out += residue;
  out += '(';
  out += anomer;
  out += position;
  out += '-';
}

const std::string& short_pattern(const Vocab& vocab, const char* key) {
  auto it = vocab.pattern_cache.find(key);
  if (it != vocab.pattern_cache.end()) return it->second;
  std::string text;
  const std::string name = key;
  if (name == "short-mono") {
    text = "(?:" + alternatives(vocab.monos) + ")(?:(?:[0-9]+(?:/[0-9]+)*|\\?)(?:" + alternatives(vocab.subs) + "))*";
  } else if (name == "short-residue") {
    text = "(" + short_pattern(vocab, "short-mono") + ")([ab?])-?([0-9]+(?:/[0-9]+)*|\\?)";
  } else if (name == "short-terminal") {
    text = "(" + short_pattern(vocab, "short-mono") + ")([ab?])-$";
  } else {  // short-tokens
    text = short_pattern(vocab, "short-residue") + "|\\(|\\)";
  }
  return vocab.pattern_cache.emplace(name, std::move(text)).first->second;
}

// One residue token with its linkage, converted and memoised per vocabulary copy.
const std::string& linked_residue(const std::string& token, const Vocab& vocab) {
  std::pair<std::string, std::string> key("short", token);
  auto it = vocab.result_cache.find(key);
  if (it != vocab.result_cache.end()) return it->second;
  const Strings m = match(token, short_pattern(vocab, "short-residue"));
  std::string out;
  append_residue(out, m[1], m[2][0], residue_anomeric(m[1], vocab));
  out += m[3];
  out += ')';
  return vocab.result_cache.emplace(std::move(key), std::move(out)).first->second;
}

}  // namespace

bool iupac_short_scan(const std::string& text, const Vocab& vocab, std::string& out) {
  const size_t n = text.size();
  out.clear();
  if (n == 0) return false;
  out.reserve(n * 2);
  std::string name;
  size_t i = 0;
  while (true) {
    const char c = text[i];
    if (c == '(' || c == ')') {
      out += c == '(' ? '[' : ']';
      ++i;
    } else {
      // The anomer letter is the first a, b or ? followed by a hyphen or a
      // position; the name is everything before it.
      size_t j = i + 1;
      while (j < n && !(is_anomer(text[j - 1]) && (text[j] == '-' || is_digit_or_q(text[j])))) ++j;
      if (j >= n) return false;
      name.assign(text, i, j - 1 - i);
      if (!vocab.mono_map.count(name)) return false;
      const char anomer = text[j - 1];
      if (text[j] == '-') {
        if (j + 1 == n) {
          append_residue(out, name, anomer, anomeric(name, vocab));
          return true;
        }
        ++j;
      }
      const size_t from = j;
      if (text[j] == '?') {
        ++j;
      } else {
        if (!is_digit(text[j])) return false;
        while (j < n && is_digit(text[j])) ++j;
        while (j < n && text[j] == '/') {
          if (j + 1 >= n || !is_digit(text[j + 1])) return false;
          ++j;
          while (j < n && is_digit(text[j])) ++j;
        }
      }
      append_residue(out, name, anomer, anomeric(name, vocab));
      out.append(text, from, j - from);
      out += ')';
      i = j;
    }
    // Only the reducing end may close the text.
    if (i == n) return false;
  }
}

std::string iupac_short_tokens(const std::string& text, const Vocab& vocab) {
  short_pattern(vocab, "short-mono");
  short_pattern(vocab, "short-residue");
  const Strings terminal = match(text, short_pattern(vocab, "short-terminal"));
  if (terminal.empty()) fail("Invalid IUPAC-short terminal");
  const Strings pieces = tokens(text, short_pattern(vocab, "short-tokens"));

  // The tokens and the terminal must cover the text exactly, in order.
  size_t at = 0;
  for (const auto& piece : pieces) {
    if (text.compare(at, piece.size(), piece) != 0) fail("Invalid IUPAC-short tokens");
    at += piece.size();
  }
  if (at + terminal[0].size() != text.size() || text.compare(at, std::string::npos, terminal[0]) != 0)
    fail("Invalid IUPAC-short tokens");

  std::string out;
  out.reserve(text.size() * 2);
  for (const auto& piece : pieces) {
    if (piece == "(") {
      out += '[';
    } else if (piece == ")") {
      out += ']';
    } else {
      out += linked_residue(piece, vocab);
    }
  }
  append_residue(out, terminal[1], terminal[2][0], residue_anomeric(terminal[1], vocab));
  return out;
}

std::string convert_iupac_short(const std::string& text, const Vocab& vocab) {
  std::string out;
  if (iupac_short_scan(text, vocab, out)) return out;
  return iupac_short_tokens(text, vocab);
}

}  // namespace mo
