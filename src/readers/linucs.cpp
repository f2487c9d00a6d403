// LINUCS: every node is "[" linkage "]" "[" residue "]" "{" children "}",
// the root's linkage empty and every other one "(" parent position "+" child
// position ")".
#include <algorithm>

#include "../core/chars.hpp"
#include "../core/tables.hpp"
#include "../core/text.hpp"
#include "../core/vocab.hpp"
#include "readers.hpp"

namespace mo {

namespace {

struct SubCode {
  const char* text;
  const char* code;
};
const SubCode linucs_sub_codes[] = {{"S", "S"},   {"SO3H", "S"}, {"P", "P"},     {"Me", "Me"},
                                    {"Ac", "Ac"}, {"NAc", "NAc"}, {"NGc", "NGc"}};

// Whether `word` is written at s[i].
bool at(const std::string& s, size_t i, const char* word) {
  return i <= s.size() && s.compare(i, std::char_traits<char>::length(word), word) == 0;
}

bool position(const std::string& s) { return s == "?" || (!s.empty() && std::all_of(s.begin(), s.end(), is_digit)); }

// Position and vocabulary substituent at the front of a residue's remainder,
// vocabulary words tried longest first.
const std::string& linucs_subs_pattern(const Vocab& vocab) {
  auto it = vocab.pattern_cache.find("linucs-subs");
  if (it != vocab.pattern_cache.end()) return it->second;
  return vocab.pattern_cache.emplace("linucs-subs", "^([0-9]+|\\?)(" + alternatives(longest_first(vocab.subs)) + ")")
      .first->second;
}

LinResidue linucs_decode(const std::string& text, const Vocab& vocab) {
  LinResidue r;
  if (text == "1(R)-carboxyethoxy") {
    r.kind = "implicit";
    return r;
  }
  for (const SubCode& s : linucs_sub_codes) {
    if (text == s.text) {
      r.kind = "sub";
      r.sub = s.code;
      return r;
    }
  }
  std::string letter = "?";
  std::string t = text;
  Strings m = match(text, "^([ab?])-?(.*)(?:\\n)?$");
  if (!m.empty()) {
    letter = m[1];
    t = m[2];
  } else {
    m = match(text, "^(6-deoxy-)([ab?])-?(.*)(?:\\n)?$");
    if (!m.empty()) {
      letter = m[2];
      t = m[1] + m[3];
    }
  }
  r.alditol = ends(t, "-ol");
  // Each rewrite is anchored, so it applies at most once.
  if (starts(t, "keto-"))
    t.erase(0, 5);
  else if (starts(t, "aldehydo-"))
    t.erase(0, 9);
  if (ends(t, "-onic")) t.resize(t.size() - 5);
  if (starts(t, "LDMan")) t[2] = 'm';
  if (starts(t, "DDMan")) t[2] = 'm';
  if (ends(t, "-ol")) t.resize(t.size() - 3);

  const TableRow* best = nullptr;
  for (const TableRow& row : linucs_table)
    if (starts(t, row.first) && (!best || row.first.size() > best->first.size())) best = &row;
  if (!best) fail("Unknown LINUCS residue");
  r.name = best->second;
  size_t i = best->first.size();

  Strings tokens;
  if (ends(r.name, "N") && at(t, i, "S")) {
    tokens.emplace_back("2S");
    ++i;
  }
  if (at(t, i, "NAc")) {
    tokens.emplace_back("2NAc");
    i += 3;
  } else if (at(t, i, "NGc")) {
    tokens.emplace_back("2NGc");
    i += 3;
  } else if (at(t, i, "N")) {
    tokens.emplace_back("2N");
    i += 1;
  }
  if (i < t.size()) {
    const std::string& pattern = linucs_subs_pattern(vocab);
    size_t longest = 0;
    for (const std::string& s : vocab.subs) longest = std::max(longest, s.size());
    while (i < t.size()) {
      // A match is a position and one vocabulary word, so it lies within the
      // digit run (or "?") plus the longest word; only that much is searched.
      size_t j = i;
      while (j < t.size() && is_digit(t[j])) ++j;
      const size_t reach = std::max<size_t>(j - i, 1) + longest;
      Strings g = match(t.substr(i, reach), pattern);
      if (g.empty()) fail("Invalid LINUCS substituent");
      tokens.push_back(g[1] + g[2]);
      i += g[0].size();
    }
  }
  r.kind = "mono";
  r.sub = join(tokens, ",");
  r.anomer = letter + vocab.pos(r.name);
  return r;
}

const LinResidue& linucs_cached(const std::string& text, const Vocab& vocab) {
  auto it = vocab.linucs_cache.find(text);
  if (it != vocab.linucs_cache.end()) return it->second;
  return vocab.linucs_cache.emplace(text, linucs_decode(text, vocab)).first->second;
}

// The text between "[" at pos and the next "]"; pos moves past the "]".
std::string linucs_bracket(const std::string& text, size_t& pos) {
  if (pos >= text.size() || text[pos] != '[') fail("Expected LINUCS bracket");
  const size_t close = text.find(']', pos);
  if (close == std::string::npos) fail("Unclosed LINUCS bracket");
  std::string inside = text.substr(pos + 1, close - pos - 1);
  pos = close + 1;
  return inside;
}

// One node and its subtree. `clean` belongs to the parent residue: set once
// its substituent text holds no empty pieces, so that further substituent
// children only append a token instead of splitting and joining it again.
void linucs_node(const std::string& text, size_t& pos, Record& record, int32_t parent, const Vocab& vocab,
                 int32_t depth, bool* clean) {
  if (depth == 1025) fail("LINUCS nesting limit");
  const std::string link = linucs_bracket(text, pos);
  const std::string residue_text = linucs_bracket(text, pos);
  std::string p, c;
  if (parent == 0) {
    if (!link.empty()) fail("Invalid LINUCS linkage");
  } else {
    const size_t plus = link.find('+');
    if (link.size() <= 4 || link.front() != '(' || link.back() != ')' || plus == std::string::npos)
      fail("Invalid LINUCS linkage");
    p = link.substr(1, plus - 1);
    c = link.substr(plus + 1, link.size() - plus - 2);
    if (!position(p) || !position(c)) fail("Invalid LINUCS linkage");
  }
  const LinResidue& residue = linucs_cached(residue_text, vocab);
  if (pos >= text.size() || text[pos] != '{') fail("Expected LINUCS child list");
  ++pos;

  if (residue.kind == "mono") {
    if (parent != 0 && residue.alditol) fail("Non-root LINUCS alditol");
    record.mono.push_back(residue.name);
    record.sub.push_back(residue.sub);
    const int32_t n = static_cast<int32_t>(record.mono.size());
    if (parent != 0) {
      record.edges.push_back(parent);
      record.edges.push_back(n);
      record.linkage.push_back(residue.anomer.substr(0, 1) + c + "-" + p);
    } else {
      record.anomer = residue.anomer;
      record.alditol = residue.alditol;
    }
    bool own_clean = false;
    while (true) {
      if (pos >= text.size()) fail("Unclosed LINUCS children");
      if (text[pos] == '}') {
        ++pos;
        return;
      }
      linucs_node(text, pos, record, n, vocab, depth + 1, &own_clean);
    }
  }

  if (parent == 0 || pos >= text.size() || text[pos] != '}') fail("Invalid LINUCS substituent node");
  if (residue.kind == "sub") {
    std::string& subs = record.sub[parent - 1];
    if (!clean || !*clean) {
      subs = join(split(subs, ',', false), ",");
      if (clean) *clean = true;
    }
    if (!subs.empty()) subs += ',';
    subs += p;
    subs += residue.sub;
  }
  ++pos;
}

}  // namespace

LinResidue linucs_residue(const std::string& text, const Vocab& vocab) { return linucs_cached(text, vocab); }

void linucs_parse(const std::string& text, size_t& pos, Record& record, int32_t parent, const Vocab& vocab,
                  int32_t depth) {
  if (parent == 0 && record.mono.empty()) {
    // About one residue per 20 characters of text.
    const size_t m = std::min<size_t>(text.size() / 20 + 1, 64);
    record.mono.reserve(m);
    record.sub.reserve(m);
    record.linkage.reserve(m);
    record.edges.reserve(2 * m);
  }
  linucs_node(text, pos, record, parent, vocab, depth, nullptr);
}

}  // namespace mo
