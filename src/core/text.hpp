// Compiled-pattern cache and the small text and list helpers that every reader
// and converter uses. The pattern engine stays behind text.cpp.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mo {

using Strings = std::vector<std::string>;
using Ints = std::vector<int32_t>;

// The single way the library reports its own failures.
[[noreturn]] inline void fail(const std::string& message) { throw std::runtime_error(message); }

// A compiled pattern; what it holds is private to the matching code.
struct Regex;

// Compiled pattern for a text, from a process-wide cache that compiles each
// text once. The patterns keep their ECMAScript meaning on byte strings. A text
// that does not compile throws std::regex_error and is not cached.
const Regex& rx(const std::string& pattern);

// Search semantics throughout: a pattern that must cover a whole text carries
// its own "^" and "$". A search that exceeds the engine's work limits fails.
bool has(const std::string& s, const std::string& pattern);
// Groups 0..n of the leftmost match ("" for a group that did not take part),
// or an empty list when nothing matches.
Strings match(const std::string& s, const std::string& pattern);
// Group 0 of every match, left to right.
Strings tokens(const std::string& s, const std::string& pattern);
// Every match replaced by the callback's text for its groups.
std::string rewrite(const std::string& s, const std::string& pattern,
                    const std::function<std::string(const Strings&)>& fn);

inline std::string join(const Strings& parts, const std::string& sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

// A pattern that matches exactly the given words, literally, with shared
// leading bytes written once. The position of an empty word among the items is
// kept, so callers that want longer words tried first pass them longest first.
std::string alternatives(const Strings& words);

inline Strings split(const std::string& s, char sep, bool keep_empty) {
  Strings out;
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    size_t stop = at == std::string::npos ? s.size() : at;
    if (keep_empty || stop > start) out.emplace_back(s, start, stop - start);
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

// Every occurrence of `from` replaced by `to`, left to right.
inline void replace_all(std::string& s, const std::string& from, const std::string& to) {
  size_t at = s.find(from);
  if (at == std::string::npos || from.empty()) return;
  std::string out;
  out.reserve(s.size());
  size_t copy = 0;
  for (; at != std::string::npos; at = s.find(from, copy)) {
    out.append(s, copy, at - copy);
    out += to;
    copy = at + from.size();
  }
  out.append(s, copy, std::string::npos);
  s.swap(out);
}

inline bool starts(const std::string& s, const std::string& prefix) {
  return prefix.size() <= s.size() && s.compare(0, prefix.size(), prefix) == 0;
}

inline bool ends(const std::string& s, const std::string& suffix) {
  return suffix.size() <= s.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

template <typename T>
std::vector<T> unique_of(std::vector<T> v) {
  std::vector<T> out;
  for (auto& x : v)
    if (std::find(out.begin(), out.end(), x) == out.end()) out.push_back(std::move(x));
  return out;
}
inline Strings unique(Strings v) { return unique_of(std::move(v)); }
inline Ints unique(Ints v) { return unique_of(std::move(v)); }

inline Ints diff(const Ints& a, const Ints& b) {
  Ints out;
  for (int32_t x : a)
    if (std::find(b.begin(), b.end(), x) == b.end()) out.push_back(x);
  return out;
}

}  // namespace mo
