#include <gtest/gtest.h>

#include <map>
#include <random>
#include <regex>
#include <thread>

#include "core/text.hpp"
#include "helpers.hpp"

using namespace mo;

TEST(Alternatives, FactorsPrefixesAndEscapes) {
  struct Case {
    Strings words;
    std::string pattern;
  } cases[] = {
      {{}, ""},
      {{""}, ""},
      {{"a"}, "a"},
      {{"ab", "ac"}, "a(?:b|c)"},
      {{"a.b"}, "a\\.b"},
      {{"C+", "C"}, "C(?:\\+|)"},
      {{"Glc", "GlcNAc"}, "Glc(?:|NAc)"},
      {{"GlcNAc", "Glc"}, "Glc(?:NAc|)"},
      {{"ab", "", "ac"}, "(?:ab||ac)"},
      {{"a", "a"}, "a(?:|)"},
      {{"Gal", "Glc", "Man"}, "(?:G(?:al|lc)|Man)"},
  };
  for (const auto& c : cases) EXPECT_EQ(alternatives(c.words), c.pattern) << join(c.words, " ");
}

TEST(Alternatives, MatchesWordsLiterally) {
  Strings words = {"a(b)", "x|y", "\\d", "\xC3\xA9"};
  std::string pattern = "^" + alternatives(words) + "$";
  for (const auto& w : words) EXPECT_TRUE(has(w, pattern)) << w;
  EXPECT_FALSE(has("ab", pattern));
  EXPECT_FALSE(has("x", pattern));
  EXPECT_FALSE(has("5", pattern));
}

TEST(Split, KeepsOrDropsEmptyPieces) {
  EXPECT_EQ(split("a,,b", ',', false), (Strings{"a", "b"}));
  EXPECT_EQ(split("a,,b", ',', true), (Strings{"a", "", "b"}));
  EXPECT_EQ(split("", ',', true), (Strings{""}));
  EXPECT_EQ(split("", ',', false), (Strings{}));
  EXPECT_EQ(split("a,", ',', true), (Strings{"a", ""}));
  EXPECT_EQ(split("a,", ',', false), (Strings{"a"}));
}

TEST(ListHelpers, JoinStartsEndsUniqueDiff) {
  EXPECT_EQ(join({}, ","), "");
  EXPECT_EQ(join({"x"}, ","), "x");
  EXPECT_EQ(join({"x", "y"}, ", "), "x, y");
  EXPECT_TRUE(starts("", ""));
  EXPECT_TRUE(ends("", ""));
  EXPECT_TRUE(starts("GlcNAc", "Glc"));
  EXPECT_FALSE(starts("Gl", "Glc"));
  EXPECT_TRUE(ends("GlcNAc", "NAc"));
  EXPECT_FALSE(ends("Ac", "NAc"));
  EXPECT_EQ(unique(Strings{"b", "a", "b"}), (Strings{"b", "a"}));
  EXPECT_EQ(unique(Ints{3, 3, 1}), (Ints{3, 1}));
  EXPECT_EQ(diff({1, 2, 2, 3}, {2}), (Ints{1, 3}));
}

TEST(RegexHelpers, MatchTokensRewrite) {
  EXPECT_EQ(match("b", "(a)|(b)"), (Strings{"b", "", "b"}));
  EXPECT_TRUE(match("xyz", "q").empty());
  EXPECT_EQ(match("xxabyy", "a(b)"), (Strings{"ab", "b"}));
  EXPECT_EQ(tokens("a1b22c", "[0-9]+"), (Strings{"1", "22"}));
  int calls = 0;
  auto count = [&](const Strings&) {
    ++calls;
    return std::string("!");
  };
  EXPECT_EQ(rewrite("abc", "z", count), "abc");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(rewrite("a1b22", "([0-9])([0-9]?)", [](const Strings& g) { return "<" + g[1] + "|" + g[2] + ">"; }),
            "a<1|>b<2|2>");
  // The callback's output is not rewritten again.
  EXPECT_EQ(rewrite("aa", "a", [](const Strings&) { return std::string("aa"); }), "aaaa");
}

TEST(RegexCache, BadPatternThrowsEveryTime) {
  EXPECT_THROW(rx("("), std::regex_error);
  EXPECT_THROW(has("x", "("), std::regex_error);
}

TEST(RegexCache, SharesCompiledPatternsAcrossThreads) {
  const Regex* mine = &rx("^shared-[0-9]+$");
  const Regex* theirs = nullptr;
  std::thread t([&] { theirs = &rx("^shared-[0-9]+$"); });
  t.join();
  EXPECT_EQ(mine, theirs);
}

TEST(Fail, ThrowsRuntimeErrorWithMessage) {
  try {
    fail("Invalid WURCS linkage");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Invalid WURCS linkage");
  }
}

// Patterns keep their ECMAScript meaning; each row is one that another
// engine's defaults (or a missing option) would answer differently.
TEST(RegexHelpers, EcmascriptMeaningOnBytes) {
  struct Case {
    const char* text;
    const char* pattern;
    Strings groups;  // empty: no match
  } cases[] = {
      {"a\nb", "a.b", {}},                                   // "." stops at LF
      {"a\rb", "a.b", {}},                                   // and at CR
      {"a\r\nb", "a[\\s\\S]+b", {"a\r\nb"}},                 // classes still take them
      {"ab\n", "b$", {}},                                    // "$" only at the very end
      {"ab\r", "b$", {}},
      {"x\ny", "^y", {}},                                    // "^" only at the start
      {"ab", "(x)?a\\1b", {"ab", ""}},                       // unset group: empty backreference
      {"abab", "(ab)\\1", {"abab", "ab"}},
      {"abc", "a|ab|abc", {"a"}},                            // alternatives left to right
      {"abc", "(a|ab)(c|bc)", {"abc", "a", "bc"}},
      {"aaa", "a+?", {"a"}},                                 // lazy quantifiers
      {"<b><i>", "<(.+?)>", {"<b>", "b"}},
      {"GlcNAc6S", "Glc(?!NAc)", {}},                        // lookahead
      {"GlcA", "Glc(?=A)", {"Glc"}},
      {"x9_", "[[:alnum:]]+", {"x9"}},                       // POSIX classes
      {"a b", "[[:space:]]", {" "}},
      {"\xC3\xA9t\xC3\xA9", "^...", {"\xC3\xA9t"}},          // bytes, not UTF-8 characters
      {"\xC3\xA9", "[\xC3\xA9]{2}", {"\xC3\xA9"}},
      {"A", "\\u0041", {"A"}},                               // \u takes four hex digits
      {"x", "[]", {}},                                        // empty class matches nothing
  };
  for (const auto& c : cases) EXPECT_EQ(match(c.text, c.pattern), c.groups) << c.pattern << " on " << c.text;
}

TEST(RegexHelpers, EmptyMatchesStepLikeTheStandardIterator) {
  EXPECT_EQ(tokens("abc", "x*"), (Strings{"", "", "", ""}));
  EXPECT_EQ(tokens("aab", "a*"), (Strings{"aa", "", ""}));
  EXPECT_EQ(tokens("a\nb", "$|b"), (Strings{"b", ""}));
  EXPECT_EQ(rewrite("abc", "x*", [](const Strings&) { return std::string("-"); }), "-a-b-c-");
  EXPECT_EQ(rewrite("ab", "^|b", [](const Strings& g) { return "[" + g[0] + "]"; }), "[]a[b]");
  // A callback may run searches of its own between two matches.
  EXPECT_EQ(rewrite("a1b2", "([a-z])([0-9])", [](const Strings& g) { return match(g[0], "[0-9]")[0] + g[1]; }),
            "1a2b");
}

// Searches run in the calling thread with no recursion on the text's length,
// so a long text costs time in proportion and no stack.
TEST(RegexHelpers, TenMegabyteTextsAreSearchedQuickly) {
  std::string text(10u << 20, 'a');
  text[text.size() / 2] = '7';
  const std::clock_t begin = std::clock();
  EXPECT_FALSE(has(text, "^a*b"));
  EXPECT_TRUE(has(text, "^a+7a+$"));
  const Strings m = match(text + "b", "^(a+)7(a*)b$");
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[1].size(), text.size() / 2);
  EXPECT_EQ(tokens(text, "[0-9]+|a+").size(), 3u);
  EXPECT_EQ(rewrite(text, "a+", [](const Strings&) { return std::string("x"); }), "x7x");
  // Processor time: about a tenth of a second under the sanitizers.
  EXPECT_LT(cpu_seconds_since(begin), 5.0);
  EXPECT_THROW(has(text, "("), std::regex_error);
}

TEST(RegexHelpers, RunawayBacktrackingFailsThatSearch) {
  const std::string text = std::string(64, 'a') + "!";
  try {
    has(text, "^(a|a)+$");
    FAIL() << "no failure";
  } catch (const std::regex_error&) {
    FAIL() << "reported as a bad pattern";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Text too costly to search with its pattern");
  }
  // The same pattern still answers on a text it can handle.
  EXPECT_TRUE(has("aaa", "^(a|a)+$"));
}

// The alternation builder before it went without recursion, kept as the
// reference for its exact output.
std::string recursive_alternatives(const Strings& words) {
  std::map<signed char, Strings> groups;
  Strings items;
  auto flush = [&]() {
    for (auto& g : groups) {
      const char c = static_cast<char>(g.first);
      std::string escaped = std::string(".^$|()[]{}*+?\\").find(c) == std::string::npos ? "" : "\\";
      items.push_back(escaped + c + recursive_alternatives(g.second));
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

TEST(Alternatives, SameTextAsTheRecursiveBuilder) {
  // Short words over a few bytes (a special one and a high one among them)
  // make every shape: shared runs, prefixes before and after longer words,
  // empty and repeated words.
  const std::string bytes = "ab.\xC3";
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    Strings words(random() % 7);
    for (auto& w : words)
      for (size_t k = random() % 5; k > 0; --k) w += bytes[random() % bytes.size()];
    ASSERT_EQ(alternatives(words), recursive_alternatives(words)) << join(words, " ");
  }
}

TEST(Alternatives, LongWordsNeedNoStack) {
  const std::string word(1000000, 'Q');
  EXPECT_EQ(alternatives({word}), word);
  EXPECT_EQ(alternatives({word + "NAc", word, "Gal"}), "(?:Gal|" + word + "(?:NAc|))");
  EXPECT_TRUE(has("Gal" + word, "^Gal" + alternatives({word, "Q"}) + "$"));
}
