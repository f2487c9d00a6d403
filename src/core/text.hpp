// Compiled-pattern cache and the small text and list helpers that every reader
// and converter uses. Header-level so that every source unit sees one cache.
#pragma once

#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace mo {

using Strings = std::vector<std::string>;
using Ints = std::vector<int32_t>;

// The single way the library reports its own failures.
[[noreturn]] inline void fail(const std::string& message) { throw std::runtime_error(message); }

// Compiled ECMAScript pattern for a text, from a process-wide cache. The pool
// owns every expression and only grows, so each thread's own map can hold plain
// pointers into it and be read without a lock.
inline const std::regex& rx(const std::string& pattern) {
  static std::map<std::string, std::unique_ptr<std::regex>> pool;
  static std::mutex mutex;
  thread_local std::map<std::string, const std::regex*> local;
  auto hit = local.find(pattern);
  if (hit != local.end()) return *hit->second;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = pool.find(pattern);
  if (it == pool.end()) {
    // Compiled under the lock: no text is ever compiled twice, and a bad
    // pattern throws std::regex_error before anything is inserted.
    auto compiled = std::make_unique<std::regex>(pattern, std::regex::ECMAScript);
    it = pool.emplace(pattern, std::move(compiled)).first;
  }
  local.emplace(pattern, it->second.get());
  return *it->second;
}

// The standard library's regex engine recurses once per character it
// consumes, so a long text can overflow an ordinary thread stack. Searches over
// texts longer than this run on a helper thread whose stack grows with the text.
constexpr size_t kDeepText = 2048;

template <typename F>
auto on_deep_stack(size_t length, F&& fn) -> decltype(fn()) {
  using R = decltype(fn());
  if (length < kDeepText) return fn();
  struct Job {
    F* fn;
    R result{};
    std::exception_ptr error;
  } job{&fn, R{}, nullptr};
  auto run = [](void* arg) -> void* {
    Job* j = static_cast<Job*>(arg);
    try {
      j->result = (*j->fn)();
    } catch (...) {
      j->error = std::current_exception();
    }
    return nullptr;
  };
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, (size_t(16) << 20) + length * 4096);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, run, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) fail("Text too long to search");
  pthread_join(thread, nullptr);
  if (job.error) std::rethrow_exception(job.error);
  return std::move(job.result);
}

inline bool has(const std::string& s, const std::string& pattern) {
  const std::regex& re = rx(pattern);
  return on_deep_stack(s.size(), [&] { return std::regex_search(s, re); });
}

// Groups 0..n of the leftmost match ("" for a group that did not take part),
// or an empty list when nothing matches.
inline Strings match(const std::string& s, const std::string& pattern) {
  const std::regex& re = rx(pattern);
  return on_deep_stack(s.size(), [&] {
    std::smatch m;
    Strings out;
    if (!std::regex_search(s, m, re)) return out;
    out.reserve(m.size());
    for (size_t i = 0; i < m.size(); ++i) out.push_back(m[i].matched ? m[i].str() : std::string());
    return out;
  });
}

inline Strings tokens(const std::string& s, const std::string& pattern) {
  const std::regex& re = rx(pattern);
  return on_deep_stack(s.size(), [&] {
    Strings out;
    for (std::sregex_iterator it(s.begin(), s.end(), re), end; it != end; ++it) out.push_back((*it)[0].str());
    return out;
  });
}

inline std::string rewrite(const std::string& s, const std::string& pattern,
                           const std::function<std::string(const Strings&)>& fn) {
  const std::regex& re = rx(pattern);
  return on_deep_stack(s.size(), [&] {
    std::string out;
    auto copy = s.cbegin();
    Strings groups;
    for (std::sregex_iterator it(s.begin(), s.end(), re), end; it != end; ++it) {
      const std::smatch& m = *it;
      out.append(copy, m[0].first);
      groups.clear();
      for (size_t i = 0; i < m.size(); ++i) groups.push_back(m[i].matched ? m[i].str() : std::string());
      out += fn(groups);
      copy = m[0].second;
    }
    out.append(copy, s.cend());
    return out;
  });
}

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
inline std::string alternatives(const Strings& words) {
  std::map<signed char, Strings> groups;
  Strings items;
  auto flush = [&]() {
    for (auto& g : groups) {
      std::string byte(1, static_cast<char>(g.first));
      std::string escaped = std::regex_replace(byte, rx("[.^$|()\\[\\]{}*+?\\\\]"), "\\$&");
      items.push_back(escaped + alternatives(g.second));
    }
    groups.clear();
  };
  for (const auto& w : words) {
    if (w.empty()) {
      flush();
      items.emplace_back();
    } else {
      groups[static_cast<signed char>(w[0])].push_back(w.substr(1));
    }
  }
  flush();
  if (items.empty()) return "";
  if (items.size() == 1) return items[0];
  return "(?:" + join(items, "|") + ")";
}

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
