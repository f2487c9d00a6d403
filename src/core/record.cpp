/*
 * Finds the residues that no edge names as a child. A child number outside 1..mono.size() marks
 * nothing, so edges {1,2,1,3} over three residues give {1}.
 */
#include "record.hpp"

namespace mo {

std::vector<int32_t> Record::roots() const {
  const size_t n = mono.size();
  std::vector<bool> child(n, false);
  for (size_t k = 1; k < edges.size(); k += 2) {
    int32_t c = edges[k];
    if (c >= 1 && static_cast<size_t>(c) <= n) child[c - 1] = true;
  }
  std::vector<int32_t> out;
  for (size_t r = 0; r < n; ++r)
    if (!child[r]) out.push_back(static_cast<int32_t>(r + 1));
  return out;
}

}  // namespace mo
