#include "subs.hpp"

#include <algorithm>

#include "number.hpp"
#include "text.hpp"

namespace mo {

namespace {
const char* const kPositioned = "^([0-9]+|\\?)(.*)";

int32_t position_key(const std::string& pos) { return pos == "?" ? 999 : read_int(pos, "Substituent position"); }
}  // namespace

bool sort_subs_less(const std::string& a, const std::string& b) {
  Strings ma = match(a, kPositioned);
  Strings mb = match(b, kPositioned);
  if (ma.empty() || mb.empty()) return a < b;
  int32_t ka = position_key(ma[1]);
  int32_t kb = position_key(mb[1]);
  if (ka != kb) return ka < kb;
  return ma[2] < mb[2];
}

std::string sort_subs(std::vector<std::string> subs, bool dedupe) {
  if (dedupe) subs = unique(std::move(subs));
  std::stable_sort(subs.begin(), subs.end(), sort_subs_less);
  return join(subs, ",");
}

}  // namespace mo
