// The auxiliary WURCS operations: a table pattern, one definite link or one
// floating link read on its own, through the reader's link-end operations.
#include "../core/text.hpp"
#include "wurcs.hpp"

namespace mo {

std::string wurcs_invert_pattern(const std::string& pattern) {
  const Strings m = match(pattern, "^\\^([[:alnum:]]+)");
  if (m.empty()) fail("Invalid WURCS pattern");
  std::string code = m[1];
  for (char& c : code) {
    if (c == '1')
      c = '2';
    else if (c == '2')
      c = '1';
  }
  // The match is anchored and the code is alphanumeric, so replacing it is
  // swapping the characters right after the leading "^".
  return "^" + code + pattern.substr(1 + m[1].size());
}

Strings wurcs_link_ends(const std::string& link) {
  Strings ends = split(link, '-', true);
  if (ends.size() != 2) fail("Invalid WURCS linkage");
  return ends;
}

WLink wurcs_orient_link(std::vector<std::string> ends, const std::vector<WResidue>* residues) {
  int32_t limit = kWurcsLetters;
  bool swap = ends[1].find('|') != std::string::npos;
  if (residues) {
    std::vector<const WResidue*> refs;
    refs.reserve(residues->size());
    for (const WResidue& r : *residues) refs.push_back(&r);
    limit = static_cast<int32_t>(refs.size());
    swap = wurcs_swap_ends(ends[0], ends[1], refs);
  }
  if (swap) std::swap(ends[0], ends[1]);
  const WEnd from = wurcs_group_endpoint(ends[0], limit);
  const WEnd to = wurcs_group_endpoint(ends[1], limit);
  return {from.residue, to.residue, to.position + "-" + from.position};
}

WFloating wurcs_floating_link(const std::string& link) {
  return wurcs_floating(link, kWurcsLetters, "Invalid floating WURCS linkage");
}

}  // namespace mo
