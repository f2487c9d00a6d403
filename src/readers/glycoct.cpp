// GlycoCT condensed reader: the main block becomes the record's tree; each UND
// block becomes a floating fragment or, when it holds a single substituent, a
// floating substituent, with its candidate parents narrowed by the positions
// that the main block already occupies.
#include "glycoct.hpp"

#include <stdexcept>
#include <unordered_map>

#include "../core/chars.hpp"
#include "../core/number.hpp"
#include "../core/occupancy.hpp"
#include "../core/sets.hpp"
#include "../core/text.hpp"
#include "readers.hpp"

namespace mo {

namespace {

// RES number -> value, -1 when absent. Dense while the numbers stay small
// next to the count, so that a block numbered up to 10^9 costs no memory.
class ResIndex {
 public:
  // Dense when the largest id is at most four times the count plus 16: ids {1,2,3} give a
  // four-entry table, while ids {1, 1000000000} go to the map. A repeated id keeps the last value
  // given for it.
  ResIndex(const std::vector<int32_t>& ids, const std::vector<int32_t>& values) {
    int32_t top = 0;
    for (int32_t id : ids) top = std::max(top, id);
    dense_ = static_cast<int64_t>(top) <= 4 * static_cast<int64_t>(ids.size()) + 16;
    if (dense_) {
      table_.assign(static_cast<size_t>(top) + 1, -1);
      for (size_t i = 0; i < ids.size(); ++i) table_[static_cast<size_t>(ids[i])] = values[i];
    } else {
      for (size_t i = 0; i < ids.size(); ++i) map_[ids[i]] = values[i];
    }
  }
  int32_t get(int32_t id) const {
    // In dense mode a negative id or one past the table gives -1, as an absent id does in the map.
    if (dense_) return id >= 0 && static_cast<size_t>(id) < table_.size() ? table_[static_cast<size_t>(id)] : -1;
    auto it = map_.find(id);
    return it == map_.end() ? -1 : it->second;
  }

 private:
  // Chooses which of table_ and map_ holds the values; the other stays empty.
  bool dense_;
  std::vector<int32_t> table_;
  std::unordered_map<int32_t, int32_t> map_;
};

using Lines = std::vector<std::string_view>;

// Splits on runs of white space into views of s, never yielding an empty word; s must outlive the
// result.
Lines words(std::string_view s) {
  Lines out;
  for (size_t i = 0; i < s.size();) {
    if (is_space(s[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < s.size() && !is_space(s[i])) ++i;
    out.push_back(s.substr(start, i - start));
  }
  return out;
}

// "UND", digits, ":" at the start of a line.
bool und_header(std::string_view line) {
  // At least one digit must follow "UND" and a colon must come right after the digits, so "UND:"
  // and "UND12" are not headers.
  if (line.substr(0, 3) != "UND") return false;
  size_t i = 3;
  while (i < line.size() && is_digit(line[i])) ++i;
  return i > 3 && i < line.size() && line[i] == ':';
}

// "x" and "o" both mean an unknown anomer, written "?"; any other text passes through unchanged.
std::string anomer_letter(const std::string& a) { return a == "x" || a == "o" ? "?" : a; }

// Results and failures are both cached in the vocabulary under (base, keys), so a key that failed
// once fails again with its stored message without being renamed. The caches are written through a
// const Vocab, which is why each worker gets its own copy.
std::pair<std::string, std::string> name_mono(const std::string& base, std::vector<std::string> keys,
                                              const Vocab& vocab) {
  CtKey key(base, std::move(keys));
  auto hit = vocab.glycoct_cache.find(key);
  if (hit != vocab.glycoct_cache.end()) return hit->second;
  auto failed = vocab.glycoct_failures.find(key);
  if (failed != vocab.glycoct_failures.end()) fail(failed->second);
  std::pair<std::string, std::string> named;
  try {
    // With no substituent keys the name is the furanose form of the base, with an empty
    // substituent text.
    if (key.second.empty())
      named = {glycoct_furanose(glycoct_base(base), base, vocab), ""};
    else
      named = glycoct_mono_name(base, key.second, vocab);
  } catch (const std::exception& e) {
    vocab.glycoct_failures.emplace(std::move(key), e.what());
    throw;
  }
  vocab.glycoct_cache.emplace(std::move(key), named);
  return named;
}

// A link between two monosaccharides, by residue number.
struct Link {
  // Parent and child are 1-based monosaccharide numbers; child_pos points into the block's edge,
  // so the block must outlive the links.
  int32_t parent;
  int32_t child;
  std::string parent_pos;
  const std::string* child_pos;
};

// The alditol of Man is symmetric: its positions p and 7 - p are the same
// carbon pair seen from either end. Takes the numbering that gives the larger
// list of attachment positions.
void renumber_man_alditol(std::vector<Link>& links, int32_t r) {
  // Only positions 1 to 6 on links leaving r count. Example: seen {2} mirrors to {5}; {2} < {5},
  // so the position becomes 5. Seen {3,4} sorts to {4,3} and mirrors to the same list, so nothing
  // changes.
  std::vector<int32_t> seen;
  for (const Link& l : links)
    if (l.parent == r)
      for (const std::string& piece : split(l.parent_pos, '|', true)) {
        int32_t p = read_int(piece, "GlycoCT linkage position");
        if (p >= 1 && p <= 6) seen.push_back(p);
      }
  if (seen.empty()) return;
  std::vector<int32_t> mirror;
  for (int32_t p : seen) mirror.push_back(7 - p);
  std::sort(seen.rbegin(), seen.rend());
  std::sort(mirror.rbegin(), mirror.rend());
  // Descending lists compared lexicographically; on a tie or when seen is already larger the
  // numbering stays.
  if (!(seen < mirror)) return;
  for (Link& l : links) {
    if (l.parent != r) continue;
    Strings pieces = split(l.parent_pos, '|', true);
    for (std::string& piece : pieces) {
      int32_t p = read_int(piece, "GlycoCT linkage position");
      // Pieces outside 1 to 6 are kept as written when the string is rejoined.
      if (p >= 1 && p <= 6) piece = std::to_string(7 - p);
    }
    l.parent_pos = join(pieces, "|");
  }
}

// Gives an empty list when from is greater than to.
std::vector<int32_t> count_up(int32_t from, int32_t to) {
  std::vector<int32_t> out;
  for (int32_t i = from; i <= to; ++i) out.push_back(i);
  return out;
}

// The occupancy normalisation compares the candidates with the implicit list
// only as multisets (the candidates, or a part of them), and lists of different
// lengths never match. So the implicit list, which grows with the structure,
// is built only when its length equals the candidates'; otherwise a list one
// longer than the candidates answers every comparison the same.
template <typename Build>
std::vector<int32_t> implicit_for(const std::vector<int32_t>& candidates, size_t length, Build build) {
  if (candidates.size() == length) return build();
  return std::vector<int32_t>(candidates.size() + 1, 0);
}

}  // namespace

// Names each monosaccharide from its attached substituents, numbers them 1..n in block order,
// turns edges between monosaccharides into edges and linkage texts, then derives the root's anomer
// text.
CData glycoct_assemble(const CBlock& block, const Vocab& vocab) {
  CData data;
  Record& rec = data.record;
  const std::vector<CResidue>& res = block.residues;

  std::vector<int32_t> ids, order;
  ids.reserve(res.size());
  order.reserve(res.size());
  for (size_t i = 0; i < res.size(); ++i) {
    ids.push_back(res[i].id);
    order.push_back(static_cast<int32_t>(i));
  }
  const ResIndex index(ids, order);

  // For each monosaccharide, one key per edge to a substituent, joining substituent base, parent
  // position and child position with carriage returns, in edge order; edges naming an unknown
  // residue or a non-substituent child are skipped here.
  std::vector<std::vector<std::string>> keys(res.size());
  for (const CEdge& e : block.edges) {
    int32_t p = index.get(e.parent), c = index.get(e.child);
    if (p < 0 || c < 0 || res[static_cast<size_t>(c)].kind != "sub") continue;
    keys[static_cast<size_t>(p)].push_back(res[static_cast<size_t>(c)].base + '\r' + e.parent_pos + '\r' +
                                           e.child_pos);
  }

  rec.mono.reserve(res.size());
  rec.sub.reserve(res.size());
  data.ids.reserve(res.size());
  data.monos.reserve(res.size());
  // Only "mono" residues become record entries; data.ids keeps the RES id of each, so entry k has
  // RES id data.ids[k-1].
  for (size_t i = 0; i < res.size(); ++i) {
    const CResidue& r = res[i];
    if (r.kind != "mono") continue;
    auto named = name_mono(r.base, std::move(keys[i]), vocab);
    rec.mono.push_back(std::move(named.first));
    rec.sub.push_back(std::move(named.second));
    data.ids.push_back(r.id);
    data.monos.push_back(CMono{r.anomer, r.carbon, r.alditol});
  }
  if (rec.mono.empty()) fail("No GlycoCT monosaccharides");

  const int32_t n = static_cast<int32_t>(rec.mono.size());
  // Maps RES id to monosaccharide number; substituent ids are absent, so their edges get -1 and
  // are skipped below.
  const ResIndex number(data.ids, count_up(1, n));
  std::vector<Link> links;
  std::vector<char> child(static_cast<size_t>(n) + 1, 0);
  for (const CEdge& e : block.edges) {
    int32_t p = number.get(e.parent), c = number.get(e.child);
    if (p < 0 || c < 0) continue;
    links.push_back(Link{p, c, e.parent_pos, &e.child_pos});
    child[static_cast<size_t>(c)] = 1;
  }

  // The root is the lowest-numbered monosaccharide that is never a child; if every one is a child,
  // 1 is used.
  int32_t r = 1;
  for (int32_t k = 1; k <= n; ++k)
    if (!child[static_cast<size_t>(k)]) {
      r = k;
      break;
    }
  const CMono& end = data.monos[static_cast<size_t>(r - 1)];
  const std::string& end_name = rec.mono[static_cast<size_t>(r - 1)];

  // Only an unsubstituted Man alditol root with links is renumbered, before the linkage texts are
  // written from the positions.
  if (end.alditol && end_name == "Man" && rec.sub[static_cast<size_t>(r - 1)].empty() && !links.empty())
    renumber_man_alditol(links, r);

  rec.edges.reserve(2 * links.size());
  rec.linkage.reserve(links.size());
  for (const Link& l : links) {
    rec.edges.push_back(l.parent);
    rec.edges.push_back(l.child);
    // The child's anomer letter, its position, a dash, then the parent position, both positions
    // passed through glycoct_pos.
    rec.linkage.push_back(anomer_letter(data.monos[static_cast<size_t>(l.child - 1)].anomer) +
                          glycoct_pos(*l.child_pos) + "-" + glycoct_pos(l.parent_pos));
  }

  if (end.alditol) {
    auto it = vocab.mono_map.find(end_name);
    // A missing name throws the same out_of_range that map::at would.
    if (it == vocab.mono_map.end()) throw std::out_of_range("map::at");
    rec.anomer = "?" + it->second;
  } else {
    // A given carbon is kept; "x" becomes "?" when the name has an anomer_pos entry and "1"
    // otherwise; an empty carbon takes that entry or "1".
    std::string letter = end.anomer.empty() || end.anomer == "x" || end.anomer == "o" ? "?" : end.anomer;
    std::string carbon = end.carbon;
    if (carbon == "x") {
      carbon = vocab.anomer_pos.count(end_name) ? "?" : "1";
    } else if (carbon.empty()) {
      auto it = vocab.anomer_pos.find(end_name);
      carbon = it == vocab.anomer_pos.end() ? "1" : it->second;
    }
    rec.anomer = letter + carbon;
  }
  rec.alditol = end.alditol;
  // Any alditol monosaccharide other than the root sets inner_alditol.
  for (int32_t k = 1; k <= n; ++k)
    if (k != r && data.monos[static_cast<size_t>(k - 1)].alditol) rec.inner_alditol = true;
  return data;
}

// Every UND parent must be a RES id of the main block; the numbers are then passed through
// distinct.
std::vector<int32_t> glycoct_und_parents(const std::map<int32_t, int32_t>& numbers,
                                         const std::vector<int32_t>& ids) {
  std::vector<int32_t> out;
  for (int32_t id : ids) {
    auto it = numbers.find(id);
    if (it == numbers.end()) fail("Unknown GlycoCT UND parent");
    out.push_back(it->second);
  }
  return distinct(std::move(out));
}

Record glycoct_parse(const std::string& text, const Vocab& vocab) {
  // Lines are views into the text, trimmed of white space.
  Lines lines;
  // Running to start equal to the size reads a last line without a newline; lines empty after
  // trimming are dropped.
  for (size_t start = 0; start <= text.size();) {
    size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    size_t a = start, b = stop;
    while (a < b && is_space(text[a])) ++a;
    while (b > a && is_space(text[b - 1])) --b;
    if (b > a) lines.emplace_back(text.data() + a, b - a);
    start = stop + 1;
  }
  // A single line starting "RES " and a space is split into words, each then treated as a line.
  if (lines.size() == 1 && lines[0].substr(0, 3) == "RES" && lines[0].size() > 3 && is_space(lines[0][3]))
    lines = words(lines[0]);

  Lines main_lines;
  main_lines.reserve(lines.size());
  std::vector<Lines> und_lines;
  bool und = false;
  // Everything after the first bare "UND" belongs to UND blocks; lines there before any UND header
  // are dropped.
  for (const std::string_view line : lines) {
    if (line == "UND") {
      und = true;
    } else if (!und) {
      main_lines.push_back(line);
    } else if (und_header(line)) {
      und_lines.emplace_back(1, line);
    } else if (!und_lines.empty()) {
      und_lines.back().push_back(line);
    }
  }
  if (und && und_lines.empty()) fail("Missing UND block");

  CData data = glycoct_assemble(glycoct_block_views(main_lines, 0), vocab);
  if (und_lines.empty()) return std::move(data.record);

  // Fragments are appended to a copy, leaving data.record as the main block alone for the
  // occupancy checks.
  Record work = data.record;
  std::map<int32_t, int32_t> numbers;
  // Only main-block residues are numbered, so UND parents can name nothing inside a fragment.
  for (size_t i = 0; i < data.ids.size(); ++i) numbers[data.ids[i]] = static_cast<int32_t>(i + 1);

  struct Fragment {
    CBlock block;
    CData data;
    int32_t offset;
  };
  std::vector<Fragment> fragments;
  std::vector<CBlock> substituents;
  for (const Lines& block_lines : und_lines) {
    CBlock block = glycoct_block_views(block_lines, 1);
    // A block of exactly one substituent residue becomes a floating substituent, not a fragment.
    if (block.residues.size() == 1 && block.residues[0].kind == "sub") {
      substituents.push_back(std::move(block));
      continue;
    }
    CData frag = glycoct_assemble(block, vocab);
    // Fragment numbers shift by the monosaccharides already present: after a 3-residue main block,
    // a fragment's edge 1-2 becomes 4-5.
    const int32_t offset = static_cast<int32_t>(work.mono.size());
    work.mono.insert(work.mono.end(), frag.record.mono.begin(), frag.record.mono.end());
    work.sub.insert(work.sub.end(), frag.record.sub.begin(), frag.record.sub.end());
    for (size_t k = 0; k + 1 < frag.record.edges.size(); k += 2) {
      work.edges.push_back(offset + frag.record.edges[k]);
      work.edges.push_back(offset + frag.record.edges[k + 1]);
    }
    work.linkage.insert(work.linkage.end(), frag.record.linkage.begin(), frag.record.linkage.end());
    for (const CMono& m : frag.monos)
      if (m.alditol) work.inner_alditol = true;
    fragments.push_back(Fragment{std::move(block), std::move(frag), offset});
  }

  // Occupancy is computed from the main record only, and only when fragments or substituents need
  // it.
  const Occupied acceptors = fragments.empty() ? Occupied() : occupied(data.record, false, -1);
  const Occupied carbons = substituents.empty() ? Occupied() : occupied(data.record, true, -1);
  const int32_t total = static_cast<int32_t>(work.mono.size());

  for (const Fragment& f : fragments) {
    std::vector<int32_t> roots = f.data.record.roots();
    // A fragment must have exactly one root.
    if (roots.size() != 1) fail("Invalid UND subtree root");
    const int32_t r = roots[0];
    Part part;
    part.root = f.offset + r;
    part.linkage = anomer_letter(f.data.monos[static_cast<size_t>(r - 1)].anomer) +
                   glycoct_pos(f.block.und_child_pos) + "-" + glycoct_pos(f.block.und_parent_pos);
    const int32_t last = f.offset + static_cast<int32_t>(f.data.record.mono.size());
    part.nodes = count_up(f.offset + 1, last);
    std::vector<int32_t> parents = glycoct_und_parents(numbers, f.block.und_parents);
    // The implicit parents are every monosaccharide outside this fragment. Example: total 7,
    // fragment 4..5 gives {1,2,3,6,7}, built only when there are five candidate parents.
    std::vector<int32_t> implicit = implicit_for(parents, total - part.nodes.size(), [&] {
      std::vector<int32_t> out = count_up(1, f.offset);
      for (int32_t k = last + 1; k <= total; ++k) out.push_back(k);
      return out;
    });
    part.parents = normalize_parents(parents, implicit, part.linkage, acceptors);
    work.floating_parts.push_back(std::move(part));
  }

  for (const CBlock& b : substituents) {
    std::string pos = glycoct_pos(b.und_parent_pos);
    // A parent position holding any "?" collapses to a single "?".
    if (pos.find('?') != std::string::npos) pos = "?";
    std::vector<int32_t> parents = glycoct_und_parents(numbers, b.und_parents);
    // A floating substituent may sit on any monosaccharide, so its implicit list is 1..total.
    std::vector<int32_t> implicit = implicit_for(parents, total, [&] { return count_up(1, total); });
    auto narrowed = normalize_sub(parents, implicit, pos + glycoct_sub_code(b.residues[0].base), carbons);
    work.floating_substituents.push_back(FloatingSub{std::move(narrowed.first), std::move(narrowed.second)});
  }
  return work;
}

}  // namespace mo
