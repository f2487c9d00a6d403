// KCF documents: a NODE section of numbered residue, substituent and aglycon
// names, an EDGE section of numbered links between "node:anomer position"
// words, ended by "///".
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "../core/chars.hpp"
#include "../core/number.hpp"
#include "../core/subs.hpp"
#include "../core/text.hpp"
#include "../core/vocab.hpp"
#include "readers.hpp"

namespace mo {

namespace {

const char* const kcf_sub_codes[] = {"S", "P", "Ac", "Me", "N"};
const char* const kcf_aglycons[] = {"LipidA", "R",     "Asn", "Ser/Thr",     "Ser",   "P-Dol", "PP-Dol", "PP-Und",
                                    "PE",     "Cer",   "myo-Ino", "Ino(acyl)-P", "Ino-P", "Ino",   "Sph",    "*"};

bool all_digits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), is_digit); }

template <size_t N>
bool listed(const char* const (&list)[N], const std::string& name) {
  for (const char* word : list)
    if (name == word) return true;
  return false;
}

// One substituent suffix of a node name at s[i]: a position (digits or "?")
// and a code, the codes tried in the order Ac, Me, Pyr, Py, S, P, N. Returns
// the length read, 0 when none fits. The digit run is taken whole: every code
// begins with a letter, so giving digits back could never let one match.
size_t kcf_suffix(const std::string& s, size_t i, std::string& token) {
  size_t j = i;
  if (j < s.size() && s[j] == '?') {
    ++j;
  } else {
    while (j < s.size() && is_digit(s[j])) ++j;
    if (j == i) return 0;
  }
  static const char* const codes[] = {"Ac", "Me", "Pyr", "Py", "S", "P", "N"};
  for (const char* code : codes) {
    const size_t n = std::char_traits<char>::length(code);
    if (s.compare(j, n, code) != 0) continue;
    token.assign(s, i, j - i);
    token += std::strcmp(code, "Py") == 0 ? "Pyr" : code;
    return j - i + n;
  }
  return 0;
}

// A vocabulary residue at the front of the candidate followed only by
// substituent suffixes; false when the candidate is no such residue.
bool kcf_residue(const std::string& candidate, const Vocab& vocab, std::string& base, Strings& tokens) {
  const std::string* found = nullptr;
  for (const std::string& mono : sorted_monos(vocab)) {
    if (!mono.empty() && starts(candidate, mono)) {
      found = &mono;
      break;
    }
  }
  if (!found) return false;
  tokens.clear();
  std::string token;
  for (size_t i = found->size(); i < candidate.size();) {
    const size_t n = kcf_suffix(candidate, i, token);
    if (n == 0) return false;
    tokens.push_back(token);
    i += n;
  }
  base = *found;
  return true;
}

// A sequence of tokens read and grown by position, each in O(log n): a treap
// whose in-order walk is the sequence, nodes keyed by their subtree sizes.
// Stands in for a vector that a binary search reads and an insert grows,
// without moving the tail at every insert. The priorities only shape the tree;
// the sequence is the same whatever they are.
class TokenSeq {
 public:
  size_t size() const { return count(root_); }

  const std::string& operator[](size_t i) const {
    int32_t n = root_;
    for (;;) {
      const Node& node = nodes_[static_cast<size_t>(n)];
      const size_t left = count(node.left);
      if (i == left) return node.token;
      if (i < left) {
        n = node.left;
      } else {
        i -= left + 1;
        n = node.right;
      }
    }
  }

  void insert(size_t pos, std::string token) {
    seed_ += 0x9E3779B97F4A7C15ull;  // splitmix64
    uint64_t z = seed_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    nodes_.push_back(Node{std::move(token), -1, -1, 1, z ^ (z >> 31)});
    const int32_t fresh = static_cast<int32_t>(nodes_.size() - 1);
    int32_t a, b;
    split(root_, pos, a, b);
    root_ = merge(merge(a, fresh), b);
  }

  // The tokens in sequence order.
  Strings tokens() const {
    Strings out;
    out.reserve(nodes_.size());
    std::vector<int32_t> stack;
    for (int32_t n = root_; n >= 0 || !stack.empty();) {
      for (; n >= 0; n = nodes_[static_cast<size_t>(n)].left) stack.push_back(n);
      n = stack.back();
      stack.pop_back();
      out.push_back(nodes_[static_cast<size_t>(n)].token);
      n = nodes_[static_cast<size_t>(n)].right;
    }
    return out;
  }

 private:
  struct Node {
    std::string token;
    int32_t left, right;
    uint32_t size;
    uint64_t priority;
  };
  std::vector<Node> nodes_;
  int32_t root_ = -1;
  uint64_t seed_ = 0;

  size_t count(int32_t n) const { return n < 0 ? 0 : nodes_[static_cast<size_t>(n)].size; }

  void resize(int32_t n) {
    Node& node = nodes_[static_cast<size_t>(n)];
    node.size = static_cast<uint32_t>(1 + count(node.left) + count(node.right));
  }

  // The first k of the subtree at n into a, the rest into b.
  void split(int32_t n, size_t k, int32_t& a, int32_t& b) {
    if (n < 0) {
      a = b = -1;
      return;
    }
    Node& node = nodes_[static_cast<size_t>(n)];
    const size_t left = count(node.left);
    if (k <= left) {
      split(node.left, k, a, nodes_[static_cast<size_t>(n)].left);
      b = n;
    } else {
      split(node.right, k - left - 1, nodes_[static_cast<size_t>(n)].right, b);
      a = n;
    }
    resize(n);
  }

  int32_t merge(int32_t a, int32_t b) {
    if (a < 0) return b;
    if (b < 0) return a;
    if (nodes_[static_cast<size_t>(a)].priority > nodes_[static_cast<size_t>(b)].priority) {
      const int32_t right = merge(nodes_[static_cast<size_t>(a)].right, b);
      nodes_[static_cast<size_t>(a)].right = right;
      resize(a);
      return a;
    }
    const int32_t left = merge(a, nodes_[static_cast<size_t>(b)].left);
    nodes_[static_cast<size_t>(b)].left = left;
    resize(b);
    return b;
  }
};

// The bounds of the tokens equivalent to t, found by the comparisons that
// std::equal_range makes over a vector, in the same order: the midpoint
// search, then the lower bound left of the meeting point and the upper bound
// right of it. Where the ordering is not a strict weak order the bounds depend
// on exactly which tokens are compared, and a comparison may fail.
std::pair<size_t, size_t> equal_range_of(const TokenSeq& seq, const std::string& t) {
  size_t first = 0, len = seq.size();
  while (len > 0) {
    const size_t half = len >> 1, middle = first + half;
    if (sort_subs_less(seq[middle], t)) {
      first = middle + 1;
      len = len - half - 1;
    } else if (sort_subs_less(t, seq[middle])) {
      len = half;
    } else {
      size_t lo = first;
      for (size_t n = middle - first; n > 0;) {
        const size_t h = n >> 1;
        if (sort_subs_less(seq[lo + h], t)) {
          lo += h + 1;
          n = n - h - 1;
        } else {
          n = h;
        }
      }
      size_t hi = middle + 1;
      for (size_t n = first + len - hi; n > 0;) {
        const size_t h = n >> 1;
        if (sort_subs_less(t, seq[hi + h])) {
          n = h;
        } else {
          hi += h + 1;
          n = n - h - 1;
        }
      }
      return {lo, hi};
    }
  }
  return {first, first};
}

// The substituent tokens that edges add to one residue. The record's text is
// what sorting the residue's tokens anew (repeats dropped) at every edge
// gives. While every token either has a position or begins with a byte that
// orders it below or above all positioned tokens, the ordering is a strict
// weak order and that equals one stable sort of the distinct tokens in
// arrival order, done at the end. A token beginning with one of the bytes
// between the digits and "?" can break that, so from then on the residue's
// list is kept sorted at every edge: a binary search finds the range of
// tokens equivalent to the new one, and unless the token is among them it
// goes in after that range.
struct SubList {
  Strings tokens;                        // arrival order, until exact
  TokenSeq sorted;                       // the sorted list, once exact
  std::unordered_set<std::string> seen;  // the distinct tokens, before exact
  size_t positioned = 0;                 // distinct tokens with a position
  std::string too_large;                 // the first of them beyond the 32-bit range
  bool exact = false;

  void start(const std::string& sub) {
    for (auto& t : split(sub, ',', false)) note(t), tokens.push_back(std::move(t));
  }

  // Records a new distinct token; fails as the comparisons of a sort would:
  // once two positioned tokens meet and one has no 32-bit position.
  void note(const std::string& t) {
    seen.insert(t);
    SubPos p = sub_position(t);
    if (p == SubPos::none) return;
    ++positioned;
    if (too_large.empty() && p == SubPos::too_large) too_large = t;
    if (positioned >= 2 && !too_large.empty()) fail_sub_position(too_large);
  }

  void add(const std::string& t) {
    if (!exact && !(t.size() && t[0] >= ':' && t[0] <= '>')) {
      if (seen.count(t)) {
        // A repeat is looked up among the sorted tokens: with others around,
        // it meets itself, which fails for a position out of range.
        if (tokens.size() > 1 && sub_position(t) == SubPos::too_large) fail_sub_position(t);
        return;
      }
      note(t);
      tokens.push_back(t);
      return;
    }
    if (!exact) {
      std::stable_sort(tokens.begin(), tokens.end(), sort_subs_less);
      for (size_t i = 0; i < tokens.size(); ++i) sorted.insert(i, std::move(tokens[i]));
      tokens.clear();
      seen.clear();
      exact = true;
    }
    // A repeat of a lone token changes nothing and is compared with nothing.
    if (sorted.size() == 1 && sorted[0] == t) return;
    const auto range = equal_range_of(sorted, t);
    for (size_t i = range.first; i < range.second; ++i)
      if (sorted[i] == t) return;
    sorted.insert(range.second, t);
  }

  std::string text() { return exact ? join(sorted.tokens(), ",") : sort_subs(std::move(tokens), false); }
};

const KNode& kcf_cached(const std::string& name, const Vocab& vocab) {
  auto it = vocab.kcf_cache.find(name);
  if (it != vocab.kcf_cache.end()) return it->second;
  return vocab.kcf_cache.emplace(name, kcf_node(name, vocab)).first->second;
}

// The words of a trimmed line, at most three.
size_t kcf_words(std::string_view line, std::string_view (&words)[3]) {
  size_t count = 0;
  size_t i = 0;
  while (count < 3) {
    while (i < line.size() && is_space(line[i])) ++i;
    if (i == line.size()) break;
    size_t start = i;
    while (i < line.size() && !is_space(line[i])) ++i;
    words[count++] = line.substr(start, i - start);
  }
  return count;
}

}  // namespace

KEnd kcf_endpoint(const std::string& word) {
  size_t digits = 0;
  while (digits < word.size() && is_digit(word[digits])) ++digits;
  if (digits == 0 || (digits < word.size() && word[digits] != ':')) fail("Invalid KCF endpoint");
  KEnd end;
  end.node = read_int(word.substr(0, digits), "KCF node number");
  size_t rest = digits < word.size() ? digits + 1 : digits;
  if (rest < word.size()) {
    const char c = word[rest];
    if (c == '?' || c == 'A' || c == 'B' || c == 'a' || c == 'b') {
      end.anomer.assign(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
      ++rest;
    }
  }
  end.pos = word.substr(rest);
  std::replace(end.pos.begin(), end.pos.end(), '|', '/');
  return end;
}

// A node name is a vocabulary residue with substituent suffixes (Gal3S), the
// same after a configuration letter (LFuc), a substituent or an aglycon.
KNode kcf_node(const std::string& name, const Vocab& vocab) {
  std::string base;
  Strings tokens;
  KNode node;
  for (int candidate = 0; candidate < 2; ++candidate) {
    if (candidate == 1 && !(name.size() >= 2 && (name[0] == 'D' || name[0] == 'L') && name[1] != '-')) break;
    if (!kcf_residue(candidate == 0 ? name : name.substr(1), vocab, base, tokens)) continue;
    node.kind = "mono";
    node.name = candidate == 0 ? base : vocab.config(base, name.substr(0, 1));
    node.sub = sort_subs(std::move(tokens), true);
    return node;
  }
  if (listed(kcf_sub_codes, name)) {
    node.kind = "sub";
    node.sub = name;
    return node;
  }
  if (listed(kcf_aglycons, name)) {
    node.kind = "aglycon";
    return node;
  }
  fail("Unknown KCF node");
}

Record kcf_parse(const std::string& text, const Vocab& vocab) {
  Record record;
  const size_t m = std::min<size_t>(text.size() / 20 + 1, 64);
  record.mono.reserve(m);
  record.sub.reserve(m);
  record.linkage.reserve(m);
  record.edges.reserve(2 * m);
  std::vector<std::pair<KEnd, KEnd>> links;
  links.reserve(m);
  std::map<int32_t, KNode> nodes;
  enum { NONE, NODE, EDGE } section = NONE;
  bool node_header = false;
  std::string_view words[3];

  const std::string_view all(text);
  for (size_t start = 0; start <= all.size();) {
    size_t stop = all.find('\n', start);
    if (stop == std::string_view::npos) stop = all.size();
    std::string_view line = all.substr(start, stop - start);
    start = stop + 1;
    while (!line.empty() && is_space(line.front())) line.remove_prefix(1);
    while (!line.empty() && is_space(line.back())) line.remove_suffix(1);
    if (line.empty()) continue;
    if (line == "///") break;
    const size_t count = kcf_words(line, words);
    if (count == 1) {
      if (section == EDGE) fail("Malformed KCF edge");
      continue;
    }
    if ((words[0] == "NODE" || words[0] == "EDGE") && is_digit(words[1][0])) {
      section = words[0] == "NODE" ? NODE : EDGE;
      if (section == NODE) node_header = true;
      continue;
    }
    if (section == NODE) {
      if (!all_digits(words[0])) continue;
      KNode node = kcf_cached(std::string(words[1]), vocab);
      if (node.kind == "mono") {
        record.mono.push_back(node.name);
        record.sub.push_back(node.sub);
        node.index = static_cast<int32_t>(record.mono.size());
      }
      nodes[read_int(std::string(words[0]), "KCF node number")] = std::move(node);
    } else if (section == EDGE) {
      if (count < 3 || !all_digits(words[0])) fail("Malformed KCF edge");
      links.emplace_back(kcf_endpoint(std::string(words[1])), kcf_endpoint(std::string(words[2])));
    }
  }
  if (!node_header || record.mono.empty()) fail("Missing KCF nodes");

  // Substituent tokens added by edges, per residue, joined into the record at
  // the end.
  std::vector<SubList> added;
  std::vector<char> touched;
  std::map<int32_t, std::string> reducing;
  for (const auto& link : links) {
    const KEnd& f = link.first;
    const KEnd& s = link.second;
    auto fn = nodes.find(f.node);
    auto sn = nodes.find(s.node);
    if (fn == nodes.end() || sn == nodes.end()) fail("Missing KCF endpoint");
    const KNode& fk = fn->second;
    const KNode& sk = sn->second;
    const bool f_mono = fk.kind == "mono";
    const bool s_mono = sk.kind == "mono";
    if (f_mono && s_mono) {
      record.edges.push_back(sk.index);
      record.edges.push_back(fk.index);
      std::string linkage = f.anomer == "a" || f.anomer == "b" ? f.anomer : "?";
      linkage += f.pos.empty() ? "?" : f.pos;
      linkage += '-';
      linkage += s.pos.empty() ? "?" : s.pos;
      record.linkage.push_back(std::move(linkage));
      continue;
    }
    if (!f_mono && !s_mono) fail("Unsupported KCF edge");
    const KNode& mono = f_mono ? fk : sk;
    const KNode& other = f_mono ? sk : fk;
    const KEnd& end = f_mono ? f : s;
    if (other.kind == "aglycon") {
      std::string anomer = end.anomer == "a" || end.anomer == "b" ? end.anomer : "?";
      anomer += end.pos.empty() ? vocab.pos(mono.name) : end.pos;
      reducing[mono.index] = std::move(anomer);
    } else if (other.kind == "sub") {
      const size_t r = static_cast<size_t>(mono.index - 1);
      if (added.size() < record.mono.size()) {
        added.resize(record.mono.size());
        touched.resize(record.mono.size(), 0);
      }
      SubList& list = added[r];
      if (!touched[r]) {
        list.start(record.sub[r]);
        touched[r] = 1;
      }
      list.add((end.pos.empty() ? "?" : end.pos) + other.sub);
    } else {
      fail("Unsupported KCF edge");
    }
  }
  for (size_t r = 0; r < touched.size(); ++r)
    if (touched[r]) record.sub[r] = added[r].text();

  const Ints roots = record.roots();
  const int32_t root = roots.empty() ? 1 : roots[0];
  auto it = reducing.find(root);
  record.anomer = it != reducing.end() ? it->second : "?" + vocab.pos(record.mono[root - 1]);
  return record;
}

}  // namespace mo
