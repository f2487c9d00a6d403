#include "subs.hpp"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "chars.hpp"
#include "sets.hpp"
#include "text.hpp"

namespace mo {

namespace {

// What the ordering needs of one token: whether it begins with a position (a
// digit run or "?"), that position's number, and the rest of the token. The
// rest stops at the first line break, where the pattern ^([0-9]+|\?)(.*)
// would stop. A digit run beyond the 32-bit range has no number: `bad` is set
// and the failure is raised only when two positioned tokens are compared.
struct SubKey {
  bool positioned = false;
  bool bad = false;
  int32_t key = 0;
  std::string_view digits;
  std::string_view rest;
};

[[noreturn]] void fail_position(std::string_view digits) {
  fail("Substituent position out of range: \"" + std::string(digits) + "\"");
}

SubKey sub_key(std::string_view t) {
  SubKey k;
  size_t j = 0;
  if (!t.empty() && t[0] == '?') {
    k.key = 999;
    j = 1;
  } else {
    while (j < t.size() && is_digit(t[j])) ++j;
    if (j == 0) return k;
    size_t i = 0;
    while (i < j && t[i] == '0') ++i;  // leading zeros do not count
    if (j - i > 10) {
      k.bad = true;
    } else {
      int64_t v = 0;
      for (; i < j; ++i) v = v * 10 + (t[i] - '0');
      if (v > INT32_MAX) k.bad = true;
      k.key = static_cast<int32_t>(v);
    }
  }
  k.positioned = true;
  k.digits = t.substr(0, j);
  size_t stop = j;
  while (stop < t.size() && t[stop] != '\n' && t[stop] != '\r') ++stop;
  k.rest = t.substr(j, stop - j);
  return k;
}

bool key_less(const SubKey& ka, const SubKey& kb, std::string_view a, std::string_view b) {
  if (!ka.positioned || !kb.positioned) return a < b;
  if (ka.bad || kb.bad) fail_position(ka.bad ? ka.digits : kb.digits);
  if (ka.key != kb.key) return ka.key < kb.key;
  return ka.rest < kb.rest;
}

}  // namespace

SubPos sub_position(const std::string& token) {
  SubKey k = sub_key(token);
  return !k.positioned ? SubPos::none : k.bad ? SubPos::too_large : SubPos::valid;
}

void fail_sub_position(const std::string& token) { fail_position(sub_key(token).digits); }

bool sort_subs_less(const std::string& a, const std::string& b) { return key_less(sub_key(a), sub_key(b), a, b); }

std::string sort_subs(std::vector<std::string> subs, bool dedupe) {
  if (dedupe) subs = distinct(std::move(subs));
  // Each token is read once; the sort then moves indices, not strings.
  std::vector<SubKey> keys;
  keys.reserve(subs.size());
  for (const auto& s : subs) keys.push_back(sub_key(s));
  std::vector<uint32_t> order(subs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t x, uint32_t y) { return key_less(keys[x], keys[y], subs[x], subs[y]); });
  std::string out;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i) out += ',';
    out += subs[order[i]];
  }
  return out;
}

}  // namespace mo
