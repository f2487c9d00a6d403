// The WURCS 2.0 reader: sections, residue sequence, definite and floating links.
#include "wurcs.hpp"

#include <algorithm>
#include <string_view>

#include "../core/chars.hpp"
#include "../core/number.hpp"
#include "../core/occupancy.hpp"
#include "../core/sets.hpp"
#include "../core/text.hpp"

namespace mo {

namespace {

const std::string kHead = "WURCS=2.0/";

// Index after a run of one or more digits starting at `i`, or npos.
size_t digits(const std::string& s, size_t i) {
  // Returns the index just past the digit run, so "12,3" read from 0 gives 2; npos when `i` is not
  // a digit or lies at or past the end, which callers treat as a refusal.
  size_t j = i;
  while (j < s.size() && is_digit(s[j])) ++j;
  return j == i ? std::string::npos : j;
}

// Index after "WURCS=2.0/" and three counts, the last followed by "/"; npos
// when the text does not begin so.
size_t counts_end(const std::string& text) {
  // Only this exact version prefix is accepted; any other version, or none, gives npos.
  if (!starts(text, kHead)) return std::string::npos;
  size_t i = kHead.size();
  // Three counts are required, the first two ended by a comma and the last by a slash: for
  // "WURCS=2.0/2,2,1/[" the result is the index of "[". The counts' values are not checked against
  // the sections that follow.
  for (char sep : {',', ',', '/'}) {
    i = digits(text, i);
    if (i == std::string::npos || i >= text.size() || text[i] != sep) return std::string::npos;
    ++i;
  }
  return i;
}

// Calls f(piece) for every piece of s between separators, as a view into s;
// empty pieces only with keep_empty. The same pieces as split(), without a
// vector of copies.
template <typename F>
void each_piece(std::string_view s, char sep, bool keep_empty, F f) {
  // "1-2--3" with keep_empty gives "1", "2", "" and "3", and without it gives "1", "2" and "3". A
  // trailing separator yields a final empty piece only with keep_empty.
  size_t start = 0;
  while (true) {
    const size_t at = s.find(sep, start);
    const size_t stop = at == std::string_view::npos ? s.size() : at;
    if (keep_empty || stop > start) f(s.substr(start, stop - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
}

// Edges are stored as flat pairs, parent then child. The linkage is the first character of the
// child's anomer, then the child's position, "-" and the parent's position: anomer "b1", child "1"
// and parent "4" give "b1-4". Both residues must already be bounded by the endpoint limit, because
// residues[child.residue - 1] is indexed directly.
void add_edge(Record& record, const std::vector<const WResidue*>& residues, const WEnd& parent, const WEnd& child) {
  record.edges.push_back(parent.residue);
  record.edges.push_back(child.residue);
  const std::string& anomer = residues[child.residue - 1]->anomer;
  std::string text;
  text.reserve(child.position.size() + parent.position.size() + 2);
  if (!anomer.empty()) text += anomer[0];
  text += child.position;
  text += '-';
  text += parent.position;
  record.linkage.push_back(std::move(text));
}

// A floating substituent waits until every link is read, because normalize_sub is given the
// occupancy of the finished record.
struct PendingSub {
  std::string text;
  std::vector<int32_t> candidates;
};

}  // namespace

// Texts with a line break are refused so the slower regex splitter can handle them. Each group
// must close with "]" before any further "[".
bool wurcs_sections(const std::string& text, WSections& out) {
  for (char c : text)
    if (c == '\r' || c == '\n') return false;
  size_t i = counts_end(text);
  if (i == std::string::npos || i >= text.size() || text[i] != '[') return false;
  const size_t groups = i;
  while (i < text.size() && text[i] == '[') {
    size_t close = i + 1;
    while (close < text.size() && text[close] != ']' && text[close] != '[') ++close;
    if (close == text.size() || text[close] != ']') return false;
    i = close + 1;
  }
  if (i >= text.size() || text[i] != '/') return false;
  // The residue section runs from the first "[" up to, but not including, the "/" after the last
  // "]", with the brackets kept.
  out.residues.assign(text, groups, i - groups);
  const size_t sequence = ++i;
  i = digits(text, i);
  if (i == std::string::npos) return false;
  while (i + 1 < text.size() && text[i] == '-' && is_digit(text[i + 1])) i = digits(text, i + 1);
  out.sequence.assign(text, sequence, i - sequence);
  // The links are everything after the "/" that follows the sequence. In every other case the
  // field is cleared, so a value left from an earlier input never survives.
  if (i < text.size() && text[i] == '/')
    out.links.assign(text, i + 1, std::string::npos);
  else
    out.links.clear();
  return true;
}

bool wurcs_sections_regex(const std::string& text, WSections& out) {
  // When the expression cannot match, it backtracks through every way of
  // cutting the bracket section into groups, which grows exponentially with
  // their number. It matches exactly when the counts are followed, on the
  // same line, by "[", later a "]", a "/" and a digit, so only then is it run.
  size_t start = counts_end(text);
  // These checks use plain scans and reproduce the conditions under which the expression can
  // match, so hopeless texts never reach the regex engine.
  if (start == std::string::npos || start >= text.size() || text[start] != '[') return false;
  size_t line_end = start;
  while (line_end < text.size() && text[line_end] != '\r' && text[line_end] != '\n') ++line_end;
  size_t k = text.find("]/", start + 1);
  while (k < line_end && !(k + 2 < text.size() && is_digit(text[k + 2]))) k = text.find("]/", k + 1);
  if (k >= line_end) return false;
  Strings m = match(text, "^WURCS=2\\.0/[0-9]+,[0-9]+,[0-9]+/((?:\\[.*?\\])+)/((?:[0-9]+-)*[0-9]+)(?:/(.*))?");
  if (m.empty()) return false;
  out.residues = m[1];
  out.sequence = m[2];
  out.links = m[3];
  return true;
}

// Letters map a..z to 1..26 and A..Z to 27..52, so "c" is 3 and "B" is 28. Any other character
// fails.
int32_t wurcs_letter(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 27;
  fail("Invalid WURCS residue ID");
}

// "a4" gives residue 1 and position "4", and "b?" gives residue 2 and position "?". A letter
// beyond `limit` fails, and a bare letter leaves the position empty.
WEnd wurcs_endpoint(const std::string& text, int32_t limit) {
  if (text.empty()) fail("Empty WURCS endpoint");
  WEnd end;
  end.residue = wurcs_letter(text[0]);
  if (end.residue > limit) fail("Unknown WURCS endpoint");
  end.position.assign(text, 1, std::string::npos);
  return end;
}

// "a3|a6" gives residue 1 and position "3/6". If any alternative is "?", the whole position
// becomes "?". The residue is taken from the first alternative only.
WEnd wurcs_group_endpoint(const std::string& text, int32_t limit) {
  WEnd out;
  Strings positions;
  bool unknown = false;
  for (const auto& piece : split(text, '|', true)) {
    WEnd end = wurcs_endpoint(piece, limit);
    if (positions.empty()) out.residue = end.residue;
    unknown = unknown || end.position == "?";
    positions.push_back(std::move(end.position));
  }
  out.position = unknown ? "?" : join(positions, "/");
  return out;
}

bool wurcs_at_anomer(const std::vector<const WResidue*>& residues, const WEnd& end) {
  const WResidue& r = *residues[end.residue - 1];
  if (r.alditol) return false;
  const std::string p = r.anomer.substr(1);
  return end.position == "?" || (end.position == p && p != "?");
}

// Unlike wurcs_at_anomer, a group counts as "?" only when every alternative is "?". It also counts
// when any alternative equals the anomeric position of the first alternative's residue.
bool wurcs_group_at_anomer(const std::string& text, const std::vector<const WResidue*>& residues) {
  std::vector<WEnd> ends;
  for (const auto& piece : split(text, '|', true))
    ends.push_back(wurcs_endpoint(piece, static_cast<int32_t>(residues.size())));
  const WResidue& r = *residues[ends[0].residue - 1];
  if (r.alditol) return false;
  const std::string p = r.anomer.substr(1);
  bool all_unknown = true;
  bool on_anomer = false;
  for (const auto& e : ends) {
    all_unknown = all_unknown && e.position == "?";
    on_anomer = on_anomer || (e.position == p && p != "?");
  }
  return all_unknown || on_anomer;
}

// "a3|a6|b3|b6" gives residues [1, 2] and positions ["3", "6"]. Duplicate positions are removed.
// "a3|b6" fails because the two residues have different position sets.
WParents wurcs_parents(const std::string& text, int32_t limit) {
  WParents out;
  std::map<int32_t, Strings> by_residue;
  for (const auto& piece : split(text, '|', true)) {
    WEnd end = wurcs_endpoint(piece, limit);
    if (!by_residue.count(end.residue)) out.residues.push_back(end.residue);
    by_residue[end.residue].push_back(std::move(end.position));
  }
  bool first = true;
  for (auto& entry : by_residue) {
    Strings& positions = entry.second;
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    if (first) {
      out.positions = std::move(positions);
      first = false;
    } else if (positions != out.positions) {
      fail("Parent-specific WURCS positions unsupported");
    }
  }
  return out;
}

// ["3", "6"] gives "3/6". A "?" or a "-1" anywhere makes the whole result "?".
std::string wurcs_join_positions(const Strings& positions) {
  for (const auto& p : positions)
    if (p == "?" || p == "-1") return "?";
  return join(distinct(positions), "/");
}

// There is no path compression. Index i must be in range, and following the parents from it must
// reach an entry that points to itself.
int32_t wurcs_find_root(const std::vector<int32_t>& parent, int32_t i) {
  while (parent[i] != i) i = parent[i];
  return i;
}

bool wurcs_swap_ends(const std::string& e0, const std::string& e1, const std::vector<const WResidue*>& residues) {
  const bool g0 = wurcs_group_at_anomer(e0, residues);
  const bool g1 = wurcs_group_at_anomer(e1, residues);
  // With e0 "a1", where a's anomer is "b1", and e1 "b4|b6", g0 holds and g1 does not, so the ends
  // swap and b becomes the parent. If neither end is anomeric, alternatives in e1 alone still move
  // e1 to the parent side.
  return !g1 && (g0 || e1.find('|') != std::string::npos);
}

WFloating wurcs_floating(const std::string& link, int32_t limit, const char* bad_tail) {
  // Exactly one "}" is required. A fragment's head must also hold exactly one "-", with the child
  // end before it and the parent group after it.
  const Strings pieces = split(link, '}', true);
  if (pieces.size() != 2) fail("Invalid floating WURCS linkage");
  const std::string& head = pieces[0];
  const std::string& tail = pieces[1];
  WFloating out;
  if (starts(tail, "*")) {
    out.substituent = true;
    out.parents = wurcs_parents(head, limit);
    // For example, positions ["?"] and a sulfate tail give a code preceded by "?", as in "?S".
    out.text = wurcs_join_positions(out.parents.positions) + wurcs_floating_code(tail.substr(1));
    return out;
  }
  if (!tail.empty()) fail(bad_tail);
  const Strings ends = split(head, '-', true);
  if (ends.size() != 2) fail("Invalid floating WURCS linkage");
  out.child = wurcs_endpoint(ends[0], limit);
  out.parents = wurcs_parents(ends[1], limit);
  return out;
}

Record wurcs_parse(const std::string& text, const Vocab& vocab) {
  // Buffers of this thread, reused from one input to the next so that their
  // memory is allocated once: the sections and a piece of text at a time.
  thread_local WSections sections;
  thread_local std::string piece, e0, e1;
  if (!wurcs_sections(text, sections) && !wurcs_sections_regex(text, sections)) fail("Invalid WURCS");

  std::vector<const WResidue*> unique_residues;
  // Each group's inner text is decoded once through the memoised decoder. Group k, counted from 1,
  // is the residue that number k names in the sequence.
  for (size_t i = 0; (i = sections.residues.find('[', i)) != std::string::npos;) {
    const size_t close = sections.residues.find(']', i + 1);
    if (close == std::string::npos) break;
    piece.assign(sections.residues, i + 1, close - i - 1);
    unique_residues.push_back(&wurcs_residue_ref(piece, vocab));
    i = close + 1;
  }

  Record record;
  // There is one sequence entry per hyphen plus one: "1-2-2" gives 3.
  const size_t count = static_cast<size_t>(std::count(sections.sequence.begin(), sections.sequence.end(), '-')) + 1;
  record.mono.reserve(count);
  record.sub.reserve(count);
  record.linkage.reserve(count);
  record.edges.reserve(2 * count);
  std::vector<const WResidue*> residues;
  residues.reserve(count);
  // Numbers may repeat. In "1-2-2" residues 2 and 3 share one decoded residue, and residue i
  // carries letter i.
  each_piece(sections.sequence, '-', true, [&](std::string_view number_text) {
    piece.assign(number_text.data(), number_text.size());
    int number = read_int(piece, "WURCS sequence number");
    if (number < 1 || static_cast<size_t>(number) > unique_residues.size()) fail("Invalid WURCS residue sequence");
    const WResidue* r = unique_residues[number - 1];
    residues.push_back(r);
    record.mono.push_back(r->name);
    record.sub.push_back(r->subs);
  });
  const int32_t n = static_cast<int32_t>(residues.size());

  std::vector<WFloat> floats;
  std::vector<PendingSub> pending;
  each_piece(sections.links, '_', false, [&](std::string_view link) {
    if (link.find('}') == std::string_view::npos) {
      // Exactly two ends around one hyphen.
      const size_t hyphen = link.find('-');
      if (hyphen == std::string_view::npos || link.find('-', hyphen + 1) != std::string_view::npos)
        fail("Invalid WURCS linkage");
      e0.assign(link.data(), hyphen);
      e1.assign(link.data() + hyphen + 1, link.size() - hyphen - 1);
      WEnd parent, child;
      // Without alternatives the ends swap only when the parent end is anomeric and the child end
      // is not. With a's anomer "b1", the link "a1-b4" becomes edge 2→1 with linkage "b1-4".
      if (e0.find('|') != std::string::npos || e1.find('|') != std::string::npos) {
        if (wurcs_swap_ends(e0, e1, residues)) std::swap(e0, e1);
        parent = wurcs_group_endpoint(e0, n);
        child = wurcs_group_endpoint(e1, n);
      } else {
        parent = wurcs_endpoint(e0, n);
        child = wurcs_endpoint(e1, n);
        if (wurcs_at_anomer(residues, parent) && !wurcs_at_anomer(residues, child)) std::swap(parent, child);
      }
      add_edge(record, residues, parent, child);
      return;
    }
    // Floating fragments go to floats and floating substituents to pending. Both are resolved only
    // after every definite link is in the record.
    WFloating f = wurcs_floating(std::string(link), n, "Invalid floating WURCS suffix");
    if (f.substituent)
      pending.push_back({std::move(f.text), std::move(f.parents.residues)});
    else
      floats.push_back({f.child.residue, std::move(f.child.position), std::move(f.parents.residues),
                        std::move(f.parents.positions)});
  });

  std::vector<int32_t> fragment_roots;
  if (!floats.empty()) {
    // A union-find over the definite edges: each child's root is attached under its parent's root.
    // Index 0 is unused, because residues are numbered from 1.
    std::vector<int32_t> parent(n + 1);
    for (int32_t i = 0; i <= n; ++i) parent[i] = i;
    for (size_t k = 0; k + 1 < record.edges.size(); k += 2) {
      int32_t c = wurcs_find_root(parent, record.edges[k + 1]);
      parent[c] = wurcs_find_root(parent, record.edges[k]);
    }
    std::vector<int32_t> component(n + 1);
    for (int32_t i = 1; i <= n; ++i) component[i] = wurcs_find_root(parent, i);
    // The residues of each component, ascending, gathered in one pass.
    std::vector<std::vector<int32_t>> members(n + 1);
    for (int32_t i = 1; i <= n; ++i) members[component[i]].push_back(i);
    // The occupancy is computed once, from the definite links only, and shared by every fragment.
    const Occupied taken = occupied(record, false, -1);
    for (auto& f : floats) {
      const int32_t home = component[f.child];
      std::vector<int32_t> nodes = members[home];
      std::vector<int32_t> external;
      // Candidates inside the fragment's own component are dropped. With child c alone and
      // candidates [1, 3], external is [1]; if nothing remains, the read fails.
      for (int32_t c : f.candidates)
        if (component[c] != home) external.push_back(c);
      if (external.empty()) fail("No external WURCS candidate");
      const std::string& anomer = residues[f.child - 1]->anomer;
      std::string link = anomer.empty() ? std::string() : anomer.substr(0, 1);
      // Anomer "b1", child position "1" and parent positions ["3", "6"] give "b1-3/6".
      link += f.child_position + "-" + join(f.parent_positions, "/");
      // The residues outside the fragment matter only when the candidates
      // could be exactly them, that is when the counts agree; otherwise an
      // empty list answers the same and costs nothing per link.
      std::vector<int32_t> others;
      if (external.size() == static_cast<size_t>(n) - nodes.size())
        for (int32_t i = 1; i <= n; ++i)
          if (component[i] != home) others.push_back(i);
      std::vector<int32_t> parents = normalize_parents(external, others, link, taken);
      record.floating_parts.push_back({f.child, std::move(nodes), std::move(link), std::move(parents)});
      // Each fragment root is recorded so that it is excluded when the main root is chosen.
      fragment_roots.push_back(f.child);
    }
  }

  if (!pending.empty()) {
    // This occupancy is taken after the fragment links were recorded.
    const Occupied taken = occupied(record, true, -1);
    // Every residue is the implicit candidate list; as above, it is only
    // built when a candidate list is as long as it.
    std::vector<int32_t> all;
    for (auto& p : pending) {
      if (p.candidates.size() == static_cast<size_t>(n) && all.empty())
        for (int32_t i = 1; i <= n; ++i) all.push_back(i);
      static const std::vector<int32_t> none;
      auto normal = normalize_sub(p.candidates, p.candidates.size() == static_cast<size_t>(n) ? all : none,
                                  std::move(p.text), taken);
      record.floating_substituents.push_back({std::move(normal.first), std::move(normal.second)});
    }
  }

  // Roots other than fragment roots must number exactly one. Two disconnected pieces with no
  // floating link between them fail here.
  std::vector<int32_t> main = without(record.roots(), fragment_roots);
  if (main.size() != 1) fail("Missing main WURCS root");
  const WResidue& root = *residues[main[0] - 1];
  record.anomer = root.anomer;
  record.alditol = root.alditol;
  // inner_alditol is set when any residue other than the main root is an alditol.
  for (int32_t i = 1; i <= n; ++i)
    if (i != main[0] && residues[i - 1]->alditol) record.inner_alditol = true;
  return record;
}

}  // namespace mo
