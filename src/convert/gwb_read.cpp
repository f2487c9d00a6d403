// Reads a GlycoWorkbench sequence into a GNode tree. A residue is "--", a
// position list and a token; its children are k bracketed branches opened by k
// "(" in a row, then optionally one unbracketed branch.
#include <algorithm>

#include "../core/chars.hpp"
#include "../core/text.hpp"
#include "gwb.hpp"

namespace mo {

namespace {

// Anomer, configuration, residue word, ring letter.
const std::string kTokenPattern = "^([abo?][1-9N?])?([DL]-)?([A-Za-z0-9_#=.]+)(?:,([?opf]))?$";

[[noreturn]] void bad_link() { fail("Invalid or multi-bond GlycoWorkbench linkage"); }

// "N" is an unknown position; positions above 9 cannot be written.
bool contains(const Strings& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Validates a token once per vocabulary copy: the node it gives, without
// position or children, is kept in the vocabulary's cache.
const GNode& prototype(const std::string& token, const Vocab& vocab) {
  auto hit = vocab.gwb_cache.find(token);
  if (hit != vocab.gwb_cache.end()) return hit->second;

  const Strings m = match(token, kTokenPattern);
  if (m.empty()) fail("Invalid GlycoWorkbench residue");
  const std::string& anomer = m[1];
  const std::string& config = m[2];
  const std::string& word = m[3];
  const std::string& ring = m[4];

  GNode node;
  if (word == "NS")
    node.sub = "S";
  else if (contains(vocab.subs, word))
    node.sub = word;

  node.kind = "mono";
  if (anomer.empty() && config.empty() && ring.empty()) {
    if (word == "U")
      node.kind = "ulosonic";
    else if (!node.sub.empty())
      node.kind = "sub";
    else if (word == "m")
      node.kind = "deoxy";
  }
  if (!anomer.empty() && anomer[0] == 'o') fail("Open-chain GlycoWorkbench residue");

  if (node.kind == "mono") {
    std::string name = word == "NeuAc" ? "Neu5Ac" : word == "NeuGc" ? "Neu5Gc" : word;
    if (ring == "f") {
      auto f = vocab.furanose_names.find(name);
      if (f != vocab.furanose_names.end()) name = f->second;
    }
    name = vocab.config(name, config.substr(0, 1));
    if (!contains(vocab.monos, name)) fail("Unknown GlycoWorkbench residue");
    node.name = std::move(name);
  }
  node.anomer = anomer;
  std::replace(node.anomer.begin(), node.anomer.end(), 'N', '?');
  node.ring = ring;
  return vocab.gwb_cache.emplace(token, std::move(node)).first->second;
}

// End of a residue token: the first "(", ")" or "--", or the end of the text.
size_t token_end(std::string_view text, size_t pos) {
  const size_t n = text.size();
  for (; pos < n; ++pos) {
    const char c = text[pos];
    if (c == '(' || c == ')' || (c == '-' && pos + 1 < n && text[pos + 1] == '-')) break;
  }
  return pos;
}

}  // namespace

GNode gwb_residue(std::string_view text, size_t& pos, const Vocab& vocab, int32_t depth) {
  if (depth > kGwbDepth) fail("GlycoWorkbench nesting limit");
  const size_t n = text.size();
  if (pos + 2 >= n || text[pos] != '-' || text[pos + 1] != '-' || !is_gwb_position(text[pos + 2])) bad_link();
  const size_t first = pos + 2;
  pos += 3;
  while (pos + 1 < n && text[pos] == '/' && is_gwb_position(text[pos + 1])) pos += 2;
  if (pos < n && (text[pos] == '=' || text[pos] == ',')) bad_link();
  std::string link(text.substr(first, pos - first));
  std::replace(link.begin(), link.end(), 'N', '?');

  const size_t end = token_end(text, pos);
  GNode node = prototype(std::string(text.substr(pos, end - pos)), vocab);
  pos = end;
  node.pos = std::move(link);
  node.children = gwb_children(text, pos, vocab, depth);
  return node;
}

std::vector<GNode> gwb_children(std::string_view text, size_t& pos, const Vocab& vocab, int32_t depth) {
  const size_t n = text.size();
  size_t k = 0;
  while (pos < n && text[pos] == '(') ++k, ++pos;
  std::vector<GNode> out;
  for (size_t i = 0; i < k; ++i) {
    out.push_back(gwb_residue(text, pos, vocab, depth + 1));
    if (pos >= n || text[pos] != ')') fail("Unclosed GlycoWorkbench branch");
    ++pos;
  }
  if (pos + 1 < n && text[pos] == '-' && text[pos + 1] == '-') out.push_back(gwb_residue(text, pos, vocab, depth + 1));
  return out;
}

std::string gwb_convert(const std::string& text, const Vocab& vocab) {
  std::string_view s(text);
  s = s.substr(0, s.find('$'));  // the options after "$" are ignored
  size_t pos;
  bool reduced = false;
  if (s.substr(0, 7) == "freeEnd") {
    pos = 7;
  } else if (s.substr(0, 6) == "redEnd") {
    pos = 6;
    reduced = true;
  } else {
    fail("Missing GlycoWorkbench reducing marker");
  }
  const size_t brace = s.find('}');
  const std::string_view core = s.substr(0, brace);
  const GNode root = gwb_residue(core, pos, vocab, 0);
  if (pos != core.size()) fail("Trailing GlycoWorkbench content");

  std::string out;
  out.reserve(128);
  gwb_write(root, vocab, true, reduced, out);
  if (brace == std::string_view::npos) return out;

  pos = brace + 1;
  const std::vector<GNode> antennae = gwb_children(s, pos, vocab, 0);
  if (antennae.empty() || pos != s.size()) fail("Invalid uncertain antenna container");
  return gwb_antennae(root, out, antennae, vocab);
}

}  // namespace mo
