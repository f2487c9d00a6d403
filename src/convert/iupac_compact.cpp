// IUPAC compact to IUPAC-condensed text. Compact text writes linkages right
// after the residue (Neu5Aca2-3Galb1-4GlcNAcb), may put substituents in
// parentheses before their residue ((6S)Gal), writes branches in parentheses,
// alternative positions with "|", and a reduced end with "+aldi". The
// conversion is a fixed sequence of text rewrites; only the reducing-end
// residue is looked up in the vocabulary, once per distinct ending.
#include <algorithm>
#include <string_view>

#include "../core/chars.hpp"
#include "../core/text.hpp"
#include "convert.hpp"

namespace mo {

namespace {

// An alternation of no words matches the empty text; so does this list.
const Strings& or_empty(const Strings& words) {
  static const Strings empty_word{""};
  return words.empty() ? empty_word : words;
}

// The text being rewritten, split at a gap: bytes before the gap in `head`,
// bytes after it in `rest` in reverse order. A rewrite moves the gap to its end
// and rewrites the head's end, so a run of rewrites that walks through the text
// (a deep stack of prefixes, one per pass) costs the distance walked rather
// than a shift of the rest of the text for each rewrite.
struct Gapped {
  std::string head, rest;
  size_t size() const { return head.size() + rest.size(); }
  char operator[](size_t i) const { return i < head.size() ? head[i] : rest[rest.size() - 1 - (i - head.size())]; }
  void gap_to(size_t g) {
    while (head.size() > g) {
      rest += head.back();
      head.pop_back();
    }
    while (head.size() < g) {
      head += rest.back();
      rest.pop_back();
    }
  }
  void replace(size_t from, size_t to, const std::string& with) {
    gap_to(to);
    head.resize(from);
    head += with;
  }
  // The whole text, with the gap moved to its end.
  std::string& whole() {
    gap_to(size());
    return head;
  }
};

bool at(const Gapped& text, size_t pos, const std::string& word) {
  if (pos + word.size() > text.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (text[pos + i] != word[i]) return false;
  return true;
}

size_t longest(const Strings& words) {
  size_t n = 0;
  for (const auto& w : words) n = std::max(n, w.size());
  return n;
}

struct Swap {
  size_t at = 0, end = 0;
  std::string with;
};

// Words by their first byte, each list in the words' own order: only the
// words that begin with the byte at a position can match there. With an empty
// word, which matches everywhere, every list is the whole list.
struct ByFirst {
  std::vector<std::vector<const std::string*>> lists;
  std::vector<const std::string*> at_end;  // at the end of the text: all, or none
  explicit ByFirst(const Strings& words) : lists(256) {
    const bool any_empty = std::any_of(words.begin(), words.end(), [](const std::string& w) { return w.empty(); });
    for (const auto& w : words) {
      if (!any_empty) {
        lists[static_cast<unsigned char>(w[0])].push_back(&w);
        continue;
      }
      for (auto& list : lists) list.push_back(&w);
      at_end.push_back(&w);
    }
  }
  const std::vector<const std::string*>& at(const Gapped& text, size_t pos) const {
    return pos < text.size() ? lists[static_cast<unsigned char>(text[pos])] : at_end;
  }
};

// The modifier pattern tried at the "(" at p, with the choices the regex
// engine makes: the longest run of positions first, then the substituents in
// pattern order, and the first residue name in pattern order after the ")".
bool modifier_at(const Gapped& text, size_t p, const ByFirst& subs, const ByFirst& monos, Swap& swap) {
  const size_t n = text.size();
  size_t run = p + 1;
  while (run < n && is_digit_or_q(text[run])) ++run;
  for (size_t q = run;; --q) {
    for (const std::string* sub : subs.at(text, q)) {
      if (!at(text, q, *sub)) continue;
      const size_t close = q + sub->size();
      if (close >= n || text[close] != ')') continue;
      for (const std::string* mono : monos.at(text, close + 1)) {
        if (!at(text, close + 1, *mono)) continue;
        swap.at = p;
        swap.end = close + 1 + mono->size();
        swap.with = *mono;
        if (close > p + 1 && is_letter(text[p + 1])) swap.with += '?';
        for (size_t i = p + 1; i < close; ++i) swap.with += text[i];
        return true;
      }
    }
    if (q == p + 1) return false;
  }
}

// After a pass, a new match must overlap the text that the pass wrote: the
// rest of the text is as it was, and any match there would have been taken.
// So the next pass need only try the "(" whose match could reach the written
// span [from, to): those within `reach` before it (longest substituent and
// residue plus the parentheses) or inside it, and the one that opens a run of
// positions reaching that far.
void candidates(const Gapped& text, size_t from, size_t to, size_t reach, std::vector<size_t>& out) {
  size_t lo = from > reach ? from - reach : 0;
  if (lo > 0 && is_digit_or_q(text[lo])) {
    size_t q = lo;
    while (q > 0 && is_digit_or_q(text[q - 1])) --q;
    if (q > 0 && text[q - 1] == '(') out.push_back(q - 1);
  }
  const size_t hi = std::min(to + 1, text.size());
  for (size_t p = lo; p < hi; ++p)
    if (text[p] == '(') out.push_back(p);
}

std::string alditol_rewrite(const Strings& g) { return g[1] + g[2] + "-ol"; }

}  // namespace

const std::string& compact_terminal_pattern(const Vocab& vocab) {
  auto it = vocab.pattern_cache.find("compact-terminal");
  if (it != vocab.pattern_cache.end()) return it->second;
  const std::string sub = alternatives(longest_first(vocab.subs));
  const std::string mono = alternatives(sorted_monos(vocab));
  std::string pattern = "(" + mono + ")((?:[0-9?](?:" + sub + "))*)(-ol)?([ab?])?$";
  return vocab.pattern_cache.emplace("compact-terminal", std::move(pattern)).first->second;
}

std::string normalize_sialic(std::string text) {
  replace_all(text, "Neu5,9Ac2", "Neu5Ac9Ac");
  replace_all(text, "NeuAc", "Neu5Ac");
  replace_all(text, "NeuGc", "Neu5Gc");
  return text;
}

const std::string& compact_modifier_pattern(const Vocab& vocab) {
  auto it = vocab.pattern_cache.find("compact-modifier");
  if (it != vocab.pattern_cache.end()) return it->second;
  const std::string mono = alternatives(sorted_monos(vocab));
  const std::string sub = alternatives(longest_first(vocab.subs));
  std::string pattern = "\\(([0-9?]*(?:" + sub + "))\\)(" + mono + ")";
  return vocab.pattern_cache.emplace("compact-modifier", std::move(pattern)).first->second;
}

bool compact_has_prefix(const std::string& text, const Vocab& vocab) {
  size_t close = 0;
  for (size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
    if (close <= open) {
      close = text.find(')', open + 1);
      if (close == std::string::npos) return false;
    }
    size_t q = open + 1;
    while (q < close && is_digit_or_q(text[q])) ++q;
    if (q == close) continue;
    const std::string_view rest(text.data() + q, close - q);
    for (const auto& sub : vocab.subs)
      if (rest == sub) return true;
  }
  return false;
}

// Repeats the modifier rewrite until a pass changes nothing; stacked prefixes
// such as (3S)(6S)Gal need one pass each. Each pass matches like the regex
// "compact-modifier" run over the whole text, but tries only the "(" that can
// match, so deep stacks in long texts stay fast.
std::string compact_modifiers(std::string input, const Vocab& vocab) {
  const Strings subs_sorted = longest_first(vocab.subs);
  const Strings& subs = or_empty(subs_sorted);
  const Strings& monos = or_empty(sorted_monos(vocab));
  const size_t reach = longest(subs) + longest(monos) + 2;
  const ByFirst sub_index(subs), mono_index(monos);

  std::vector<size_t> opens;
  for (size_t p = input.find('('); p != std::string::npos; p = input.find('(', p + 1)) opens.push_back(p);
  Gapped text;
  text.head.swap(input);
  std::vector<Swap> swaps;
  std::vector<std::pair<size_t, size_t>> written;
  while (!opens.empty()) {
    swaps.clear();
    size_t next = 0;
    Swap swap;
    for (size_t p : opens) {
      if (p < next || !modifier_at(text, p, sub_index, mono_index, swap)) continue;
      next = swap.end;
      swaps.push_back(std::move(swap));
    }
    if (swaps.empty()) break;
    // The written spans in the new text, for the next pass. Many swaps are
    // made in one copy of the text rather than one shift of its rest each.
    written.clear();
    if (swaps.size() == 1) {
      text.replace(swaps[0].at, swaps[0].end, swaps[0].with);
      written.emplace_back(swaps[0].at, swaps[0].at + swaps[0].with.size());
    } else {
      const std::string& whole = text.whole();
      std::string out;
      out.reserve(whole.size());
      size_t copy = 0;
      for (const auto& s : swaps) {
        out.append(whole, copy, s.at - copy);
        written.emplace_back(out.size(), out.size() + s.with.size());
        out += s.with;
        copy = s.end;
      }
      out.append(whole, copy, std::string::npos);
      text.head.swap(out);
    }
    opens.clear();
    for (const auto& span : written) candidates(text, span.first, span.second, reach, opens);
    std::sort(opens.begin(), opens.end());
    opens.erase(std::unique(opens.begin(), opens.end()), opens.end());
  }
  return std::move(text.whole());
}

std::string compact_linkages(const std::string& text) {
  const size_t n = text.size();
  std::string out;
  out.reserve(n + n / 2);
  size_t i = 0;
  while (i < n) {
    if (i + 4 <= n && is_anomer(text[i]) && is_digit_or_q(text[i + 1]) && text[i + 2] == '-' &&
        is_digit_or_q(text[i + 3])) {
      size_t end = i + 4;
      while (end + 2 <= n && text[end] == '/' && is_digit_or_q(text[end + 1])) end += 2;
      out += '(';
      out.append(text, i, end - i);
      out += ')';
      i = end;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string compact(std::string text, const Vocab& vocab) {
  text = normalize_sialic(std::move(text));
  compact_modifier_pattern(vocab);
  if (compact_has_prefix(text, vocab)) text = compact_modifiers(std::move(text), vocab);
  for (char& c : text) {
    if (c == '(') c = '[';
    else if (c == ')') c = ']';
    else if (c == '|') c = '/';
  }
  text = compact_linkages(text);

  const size_t cut = text.find_last_of(")]");
  const size_t split = cut == std::string::npos ? 0 : cut + 1;
  std::pair<std::string, std::string> key("compact-terminal", text.substr(split));
  text.resize(split);
  auto hit = vocab.result_cache.find(key);
  if (hit != vocab.result_cache.end()) return text + hit->second;

  const std::string& terminal = compact_terminal_pattern(vocab);
  std::string tail = key.second;
  if (ends(tail, "+aldi")) {
    tail.resize(tail.size() - 5);
    tail = rewrite(tail, terminal, alditol_rewrite);
  }
  tail = rewrite(tail, terminal, [&vocab](const Strings& g) {
    auto pos = vocab.anomer_pos.find(g[1]);
    return g[1] + g[2] + g[3] + "(" + (g[4].empty() ? "?" : g[4]) +
           (pos == vocab.anomer_pos.end() ? "1" : pos->second) + "-";
  });
  text += tail;
  vocab.result_cache.emplace(std::move(key), std::move(tail));
  return text;
}

}  // namespace mo
