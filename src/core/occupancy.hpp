// Narrowing the candidate parents of floating fragments and substituents to
// the residues that still have a free position for them.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "record.hpp"

namespace mo {

// (residue number, position text) pairs that a structure uses for certain.
using Occupied = std::set<std::pair<int32_t, std::string>>;

// Positions taken by definite single-position links (on both ends within
// `limit`) and, with `with_subs`, by substituents with one known position.
// A negative `limit` means every residue.
Occupied occupied(const Record& record, bool with_subs, int32_t limit);

// The candidate parents of a floating fragment that keep a free acceptor
// position for `linkage`; empty when the candidates are exactly `implicit`.
std::vector<int32_t> normalize_parents(const std::vector<int32_t>& parents, const std::vector<int32_t>& implicit,
                                       const std::string& linkage, const Occupied& occupied);

// The candidate carriers of a floating substituent that keep a free carbon
// position, with the substituent's position prefix rewritten to those free
// positions; the parent list is empty when it is exactly `implicit`.
std::pair<std::string, std::vector<int32_t>> normalize_sub(const std::vector<int32_t>& parents,
                                                           const std::vector<int32_t>& implicit,
                                                           std::string substituent, const Occupied& occupied);

}  // namespace mo
