// The pattern engine behind mo::rx and the search helpers: PCRE2 on byte
// strings, set up so that the library's patterns mean what they mean as
// ECMAScript patterns. This is the only unit that sees the engine.
#define PCRE2_CODE_UNIT_WIDTH 0
#include <pcre2.h>

#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <unordered_map>

#include "text.hpp"

namespace mo {

// One compiled pattern. The 8-bit form is the usual one; a pattern whose
// compiled form outgrows the 8-bit library's size limit (a long vocabulary
// alternation) is compiled by the 32-bit library instead and searched on a
// widened copy of the text, with the same options and so the same meaning.
struct Regex {
  pcre2_code_8* narrow = nullptr;
  pcre2_code_32* wide = nullptr;
  uint32_t pairs = 1;  // group 0 and the capture groups
  Regex() = default;
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;
  ~Regex() {
    pcre2_code_free_8(narrow);
    pcre2_code_free_32(wide);
  }
};

namespace {

// ECMAScript on bytes: "$" only at the very end, "^" only at the start (no
// multiline), "." matches neither CR nor LF, "[]" is an empty class, \u is a
// four-digit escape, a backreference to an unset group matches the empty text,
// and no UTF or Unicode-property mode can be switched on by a pattern.
constexpr uint32_t kCompileOptions = PCRE2_DOLLAR_ENDONLY | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_ALT_BSUX |
                                     PCRE2_MATCH_UNSET_BACKREF | PCRE2_NEVER_UTF | PCRE2_NEVER_UCP;

// Vocabulary alternations nest one group per branching prefix; the engine's
// default allows only 250 levels.
constexpr uint32_t kNestLimit = 2000;

// Pattern texts longer than this (large vocabulary alternations) are not
// JIT-compiled: compiling them costs more than the interpreter loses.
constexpr size_t kJitLimit = 1 << 16;

// Memory the interpreter may take for backtracking in one search, in KiB.
constexpr uint32_t kHeapLimit = 512 * 1024;

// The engine's compile error as the standard library's nearest error kind.
[[noreturn]] void bad_pattern(int code) {
  namespace k = std::regex_constants;
  switch (code) {
    case PCRE2_ERROR_MISSING_CLOSING_PARENTHESIS:
    case PCRE2_ERROR_UNMATCHED_CLOSING_PARENTHESIS:
      throw std::regex_error(k::error_paren);
    case PCRE2_ERROR_MISSING_SQUARE_BRACKET:
      throw std::regex_error(k::error_brack);
    case PCRE2_ERROR_QUANTIFIER_INVALID:
    case PCRE2_ERROR_QUANTIFIER_OUT_OF_ORDER:
      throw std::regex_error(k::error_badrepeat);
    case PCRE2_ERROR_QUANTIFIER_TOO_BIG:
      throw std::regex_error(k::error_badbrace);
    case PCRE2_ERROR_BAD_SUBPATTERN_REFERENCE:
      throw std::regex_error(k::error_backref);
    case PCRE2_ERROR_PATTERN_TOO_LARGE:
    case PCRE2_ERROR_PARENTHESES_NEST_TOO_DEEP:
    case PCRE2_ERROR_HEAP_FAILED:
      throw std::regex_error(k::error_space);
    default:
      throw std::regex_error(k::error_escape);
  }
}

// A compile context of either code-unit width, with the library's newline
// convention and nesting limit.
template <typename Create, typename Newline, typename Nest>
auto compile_context(Create create, Newline set_newline, Nest set_nest) {
  auto* c = create(nullptr);
  set_newline(c, PCRE2_NEWLINE_ANYCRLF);
  set_nest(c, kNestLimit);
  return c;
}

std::unique_ptr<Regex> compile(const std::string& pattern) {
  // Called under the cache's lock, so the contexts need no lock of their own.
  static const std::unique_ptr<pcre2_compile_context_8, void (*)(pcre2_compile_context_8*)> narrow_context(
      compile_context(pcre2_compile_context_create_8, pcre2_set_newline_8, pcre2_set_parens_nest_limit_8),
      pcre2_compile_context_free_8);
  static const std::unique_ptr<pcre2_compile_context_32, void (*)(pcre2_compile_context_32*)> wide_context(
      compile_context(pcre2_compile_context_create_32, pcre2_set_newline_32, pcre2_set_parens_nest_limit_32),
      pcre2_compile_context_free_32);

  auto out = std::make_unique<Regex>();
  int code = 0;
  PCRE2_SIZE at = 0;
  out->narrow = pcre2_compile_8(reinterpret_cast<PCRE2_SPTR8>(pattern.data()), pattern.size(), kCompileOptions,
                                &code, &at, narrow_context.get());
  if (out->narrow) {
    if (pattern.size() <= kJitLimit) pcre2_jit_compile_8(out->narrow, PCRE2_JIT_COMPLETE);  // optional speed-up
    pcre2_pattern_info_8(out->narrow, PCRE2_INFO_CAPTURECOUNT, &out->pairs);
  } else {
    if (code != PCRE2_ERROR_PATTERN_TOO_LARGE) bad_pattern(code);
    std::vector<uint32_t> wide(pattern.begin(), pattern.end());
    for (size_t i = 0; i < wide.size(); ++i) wide[i] = static_cast<unsigned char>(pattern[i]);
    out->wide = pcre2_compile_32(wide.data(), wide.size(), kCompileOptions, &code, &at, wide_context.get());
    if (!out->wide) bad_pattern(code);
    pcre2_pattern_info_32(out->wide, PCRE2_INFO_CAPTURECOUNT, &out->pairs);
  }
  out->pairs += 1;
  return out;
}

// Each thread's match data and contexts, grown to the largest group count
// seen. Nothing here is shared between threads.
struct Scratch {
  pcre2_match_context_8* context8 = nullptr;
  pcre2_match_context_32* context32 = nullptr;
  pcre2_jit_stack_8* jit_stack = nullptr;
  pcre2_match_data_8* data8 = nullptr;
  pcre2_match_data_32* data32 = nullptr;
  uint32_t size8 = 0, size32 = 0;

  Scratch() {
    context8 = pcre2_match_context_create_8(nullptr);
    context32 = pcre2_match_context_create_32(nullptr);
    pcre2_set_heap_limit_8(context8, kHeapLimit);
    pcre2_set_heap_limit_32(context32, kHeapLimit);
    // The stack is reserved, not touched, up to its largest size: a long run
    // of repeated groups (thousands of substituents on one residue) needs a
    // few tens of bytes per repeat here, against hundreds on the
    // interpreter's heap.
    jit_stack = pcre2_jit_stack_create_8(32 * 1024, 64 * 1024 * 1024, nullptr);
    if (jit_stack) pcre2_jit_stack_assign_8(context8, nullptr, jit_stack);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    pcre2_match_data_free_8(data8);
    pcre2_match_data_free_32(data32);
    pcre2_jit_stack_free_8(jit_stack);
    pcre2_match_context_free_8(context8);
    pcre2_match_context_free_32(context32);
  }
  pcre2_match_data_8* narrow(uint32_t pairs) {
    return grown(data8, size8, pairs, pcre2_match_data_create_8, pcre2_match_data_free_8);
  }
  pcre2_match_data_32* wide(uint32_t pairs) {
    return grown(data32, size32, pairs, pcre2_match_data_create_32, pcre2_match_data_free_32);
  }

 private:
  // Match data with room for at least `pairs` groups, made anew only when it grows.
  template <typename Data, typename Create, typename Free>
  static Data* grown(Data*& data, uint32_t& size, uint32_t pairs, Create create, Free release) {
    if (size < pairs) {
      release(data);
      data = create(pairs, nullptr);
      if (!data) throw std::bad_alloc();
      size = pairs;
    }
    return data;
  }
};

Scratch& scratch() {
  thread_local Scratch s;
  return s;
}

// Turns a negative result other than "no match" into the failure of the input.
bool checked(int rc) {
  if (rc >= 0) return true;
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
      rc == PCRE2_ERROR_NOMEMORY)
    fail("Text too costly to search with its pattern");
  fail("Pattern search failed");
}

// One text searched with one pattern, possibly several times (from successive
// offsets). Offsets of the last match are copied out, so a callback between
// two searches may run searches of its own.
class Search {
 public:
  Search(const Regex& re, const std::string& s) : re_(re), s_(s) {
    if (re.wide) {
      wide_.resize(s.size());
      for (size_t i = 0; i < s.size(); ++i) wide_[i] = static_cast<unsigned char>(s[i]);
    }
  }

  // Searches from `start`; on a match and with `groups` set, copies the
  // offset pairs of groups 0..n into `offsets` (PCRE2_UNSET for unset ones).
  bool run(size_t start, uint32_t options, bool groups) {
    Scratch& sc = scratch();
    if (re_.narrow) {
      pcre2_match_data_8* data = sc.narrow(re_.pairs);
      const auto* subject = reinterpret_cast<PCRE2_SPTR8>(s_.data());
      int rc = pcre2_match_8(re_.narrow, subject, s_.size(), start, options, data, sc.context8);
      // The JIT stack has a fixed largest size; a search that needs more runs again
      // in the interpreter, which keeps its backtracking on the heap.
      if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
        rc = pcre2_match_8(re_.narrow, subject, s_.size(), start, options | PCRE2_NO_JIT, data, sc.context8);
      if (!checked(rc)) return false;
      if (groups) copy(pcre2_get_ovector_pointer_8(data));
    } else {
      pcre2_match_data_32* data = sc.wide(re_.pairs);
      int rc = pcre2_match_32(re_.wide, wide_.data(), wide_.size(), start, options, data, sc.context32);
      if (!checked(rc)) return false;
      if (groups) copy(pcre2_get_ovector_pointer_32(data));
    }
    return true;
  }

  // Groups 0..n of the last match as texts, "" for a group that did not take part.
  void groups(Strings& out) const {
    out.clear();
    out.reserve(re_.pairs);
    for (uint32_t i = 0; i < re_.pairs; ++i) {
      const size_t a = offsets[2 * i], b = offsets[2 * i + 1];
      if (a == PCRE2_UNSET || b < a)
        out.emplace_back();
      else
        out.emplace_back(s_, a, b - a);
    }
  }

  // Calls fn() after each match, left to right, the way a standard regex
  // iterator walks a text: after an empty match, a non-empty match at the same
  // place is tried first, else the search moves on by one byte.
  template <typename F>
  void each(F&& fn) {
    size_t start = 0;
    bool after_empty = false;
    while (true) {
      const uint32_t options = after_empty ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
      if (run(start, options, true)) {
        fn();
        start = offsets[1];
        after_empty = offsets[0] == offsets[1];
        if (after_empty && start >= s_.size()) return;
        continue;
      }
      if (!after_empty) return;
      after_empty = false;
      ++start;
    }
  }

  std::vector<size_t> offsets;

 private:
  template <typename T>
  void copy(const T* ov) {
    offsets.assign(ov, ov + 2 * re_.pairs);
  }

  const Regex& re_;
  const std::string& s_;
  std::vector<uint32_t> wide_;
};

// Whether a byte needs a backslash to stand for itself in a pattern.
bool special(char c) {
  switch (c) {
    case '.': case '^': case '$': case '|': case '(': case ')': case '[': case ']':
    case '{': case '}': case '*': case '+': case '?': case '\\':
      return true;
    default:
      return false;
  }
}

void append_escaped(std::string& out, char c) {
  if (special(c)) out += '\\';
  out += c;
}

}  // namespace

const Regex& rx(const std::string& pattern) {
  static std::map<std::string, std::unique_ptr<Regex>> pool;
  static std::mutex mutex;
  thread_local std::unordered_map<std::string, const Regex*> local;
  auto hit = local.find(pattern);
  if (hit != local.end()) return *hit->second;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = pool.find(pattern);
  // Compiled under the lock: no text is ever compiled twice, and a bad
  // pattern throws before anything is inserted.
  if (it == pool.end()) it = pool.emplace(pattern, compile(pattern)).first;
  local.emplace(pattern, it->second.get());
  return *it->second;
}

bool has(const std::string& s, const std::string& pattern) {
  Search search(rx(pattern), s);
  return search.run(0, 0, false);
}

Strings match(const std::string& s, const std::string& pattern) {
  Search search(rx(pattern), s);
  Strings out;
  if (search.run(0, 0, true)) search.groups(out);
  return out;
}

Strings tokens(const std::string& s, const std::string& pattern) {
  Search search(rx(pattern), s);
  Strings out;
  search.each([&] { out.emplace_back(s, search.offsets[0], search.offsets[1] - search.offsets[0]); });
  return out;
}

std::string rewrite(const std::string& s, const std::string& pattern,
                    const std::function<std::string(const Strings&)>& fn) {
  Search search(rx(pattern), s);
  std::string out;
  size_t copy = 0;
  Strings groups;
  search.each([&] {
    const size_t from = search.offsets[0], to = search.offsets[1];
    out.append(s, copy, from - copy);
    search.groups(groups);
    out += fn(groups);
    copy = to;
  });
  out.append(s, copy, std::string::npos);
  return out;
}

// Built with an explicit stack instead of recursion, so that a long word costs
// no stack. A node whose words all go on with one and the same byte is a plain
// run of that byte (its item list would hold just that one group), so such
// runs are written straight into the node's head rather than nested.
std::string alternatives(const Strings& words) {
  using Group = std::vector<const std::string*>;
  struct Node {
    Group words;
    size_t depth = 0;
    std::string head;  // the escaped run that every word of the node begins with
    size_t next = 0;   // next word to place
    std::map<signed char, Group> groups;
    std::vector<std::pair<signed char, Group>> flushing;  // groups being written out
    size_t flushed = 0;
    bool empty_after = false;  // an empty item follows the groups being written
    Strings items;
  };
  auto make = [](Group group, size_t depth) {
    Node node;
    while (!group.empty()) {
      bool run = true;
      for (const std::string* w : group)
        if (w->size() <= depth || (*w)[depth] != (*group[0])[depth]) {
          run = false;
          break;
        }
      if (!run) break;
      append_escaped(node.head, (*group[0])[depth]);
      ++depth;
    }
    node.words = std::move(group);
    node.depth = depth;
    return node;
  };
  auto start_flush = [](Node& node) {
    node.flushing.assign(std::make_move_iterator(node.groups.begin()), std::make_move_iterator(node.groups.end()));
    node.groups.clear();
    node.flushed = 0;
  };

  Group all;
  all.reserve(words.size());
  for (const auto& w : words) all.push_back(&w);
  std::vector<Node> stack;
  stack.push_back(make(std::move(all), 0));
  while (true) {
    Node& node = stack.back();
    if (node.flushed < node.flushing.size()) {
      Group group = std::move(node.flushing[node.flushed].second);
      const size_t depth = node.depth + 1;
      stack.push_back(make(std::move(group), depth));  // invalidates `node`
      continue;
    }
    if (!node.flushing.empty()) {
      node.flushing.clear();
      node.flushed = 0;
      if (node.empty_after) {
        node.items.emplace_back();
        node.empty_after = false;
      }
      continue;
    }
    if (node.next < node.words.size()) {
      const std::string* w = node.words[node.next++];
      if (w->size() == node.depth) {
        // An empty rest: the groups so far come first, then the empty item.
        start_flush(node);
        if (node.flushing.empty())
          node.items.emplace_back();
        else
          node.empty_after = true;
      } else {
        node.groups[static_cast<signed char>((*w)[node.depth])].push_back(w);
      }
      continue;
    }
    if (!node.groups.empty()) {
      start_flush(node);
      continue;
    }
    std::string result = std::move(node.head);
    if (node.items.size() == 1) {
      result += node.items[0];
    } else if (node.items.size() > 1) {
      result += "(?:";
      result += join(node.items, "|");
      result += ')';
    }
    stack.pop_back();
    if (stack.empty()) return result;
    Node& parent = stack.back();
    std::string item;
    append_escaped(item, static_cast<char>(parent.flushing[parent.flushed].first));
    item += result;
    parent.items.push_back(std::move(item));
    ++parent.flushed;
  }
}

}  // namespace mo
