/*
 * Works out which residue positions a record certainly uses, then narrows floating candidates
 * against that set. occupied collects (residue, position) pairs from single-position links and,
 * optionally, from single-position substituents. normalize_parents and normalize_sub drop
 * candidates whose every alternative position is taken. Both return an empty list when the
 * candidates equal `implicit` as multisets, and fail when none remain.
 */
#include "occupancy.hpp"

#include <algorithm>

#include "chars.hpp"
#include "sets.hpp"
#include "text.hpp"

namespace mo {

namespace {

// The acceptor side of a linkage text: after the first '-', or all of it.
std::string acceptor(const std::string& linkage) {
  size_t dash = linkage.find('-');
  // With no dash the whole text is the acceptor, so "4" and "b1-4" both give "4".
  return dash == std::string::npos ? linkage : linkage.substr(dash + 1);
}

// Length of the leading run of position characters ([?0-9/]).
size_t position_prefix(const std::string& token) {
  size_t n = 0;
  while (n < token.size() && (is_digit_or_q(token[n]) || token[n] == '/')) ++n;
  return n;
}

bool same_multiset(std::vector<int32_t> a, std::vector<int32_t> b) {
  if (a.size() != b.size()) return false;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

}  // namespace

Occupied occupied(const Record& record, bool with_subs, int32_t limit) {
  if (limit < 0) limit = static_cast<int32_t>(record.mono.size());
  Occupied out;
  // Link i's parent and child sit at edges[2i] and edges[2i+1]; a link without a full pair is
  // skipped.
  for (size_t i = 0; i < record.linkage.size() && 2 * i + 1 < record.edges.size(); ++i) {
    Strings pieces = split(acceptor(record.linkage[i]), '/', true);
    // Only one definite acceptor position counts; "3/6" or "?" occupies nothing.
    if (pieces.size() != 1 || pieces[0] == "?") continue;
    int32_t parent = record.edges[2 * i];
    int32_t child = record.edges[2 * i + 1];
    if (parent <= limit && child <= limit) out.emplace(parent, pieces[0]);
  }
  if (with_subs) {
    for (int32_t r = 1; r <= limit && static_cast<size_t>(r) <= record.sub.size(); ++r) {
      for (const auto& token : split(record.sub[r - 1], ',', false)) {
        size_t n = position_prefix(token);
        if (n == 0) continue;
        std::string pos = token.substr(0, n);
        // Token "2NAc" occupies (r,"2"), while "?S" and "3/4S" are not recorded.
        if (pos != "?" && pos.find('/') == std::string::npos) out.emplace(r, pos);
      }
    }
  }
  return out;
}

std::vector<int32_t> normalize_parents(const std::vector<int32_t>& parents, const std::vector<int32_t>& implicit,
                                       const std::string& linkage, const Occupied& occupied) {
  // Checked first, so candidates equal to `implicit` give the empty list without any occupancy
  // test.
  if (same_multiset(parents, implicit)) return {};
  Strings alternatives = split(acceptor(linkage), '/', true);
  // An unknown acceptor position can never be ruled out, so every candidate stays.
  if (std::find(alternatives.begin(), alternatives.end(), "?") != alternatives.end()) return parents;
  std::vector<int32_t> kept;
  for (int32_t d : parents) {
    for (const auto& t : alternatives) {
      // A parent stays when at least one alternative position is still free on it.
      if (!occupied.count({d, t})) {
        kept.push_back(d);
        break;
      }
    }
  }
  if (kept.empty()) fail("No feasible parent after excluding occupied acceptor positions");
  return kept;
}

std::pair<std::string, std::vector<int32_t>> normalize_sub(const std::vector<int32_t>& parents,
                                                           const std::vector<int32_t>& implicit,
                                                           std::string substituent, const Occupied& occupied) {
  size_t n = position_prefix(substituent);
  if (n == 0 || (n == 1 && substituent[0] == '?')) {
    std::vector<int32_t> out = same_multiset(parents, implicit) ? std::vector<int32_t>{} : parents;
    return {std::move(substituent), std::move(out)};
  }
  Strings alternatives = split(substituent.substr(0, n), '/', true);
  if (parents.empty()) fail("No feasible parent after excluding occupied carbon positions");
  Strings common;
  bool have_common = false;
  std::vector<int32_t> feasible;
  for (int32_t d : parents) {
    Strings free;
    for (const auto& t : alternatives)
      if (!occupied.count({d, t})) free.push_back(t);
    if (free.empty()) continue;
    free = distinct(std::move(free));
    std::sort(free.begin(), free.end());
    if (!have_common) {
      common = std::move(free);
      have_common = true;
    } else if (free != common) {
      fail("Unrepresentable parent-position combinations");
    }
    feasible.push_back(d);
  }
  if (feasible.empty()) fail("No feasible parent after excluding occupied carbon positions");
  std::string text = join(common, "/") + substituent.substr(n);
  if (same_multiset(feasible, implicit)) feasible.clear();
  return {std::move(text), std::move(feasible)};
}

}  // namespace mo
