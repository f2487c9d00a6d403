// Hashed forms of the list helpers for lists that can grow with the input:
// the same results as unique and diff, in linear time.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace mo {

// The first occurrence of every value, in input order.
template <typename T>
std::vector<T> distinct(std::vector<T> v) {
  std::unordered_set<T> seen;
  seen.reserve(v.size());
  size_t kept = 0;
  for (size_t i = 0; i < v.size(); ++i)
    if (seen.insert(v[i]).second) {
      if (kept != i) v[kept] = std::move(v[i]);
      ++kept;
    }
  v.resize(kept);
  return v;
}

// The elements of a, in order and with repeats, that do not occur in b.
inline std::vector<int32_t> without(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  std::unordered_set<int32_t> drop(b.begin(), b.end());
  std::vector<int32_t> out;
  for (int32_t x : a)
    if (!drop.count(x)) out.push_back(x);
  return out;
}

}  // namespace mo
