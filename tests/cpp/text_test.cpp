#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "core/text.hpp"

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

// The regex engine recurses per character; long texts must not overflow the stack.
TEST(RegexHelpers, LongTextsDoNotOverflowTheStack) {
  const std::string long_text(200000, 'a');
  EXPECT_FALSE(has(long_text, "^a*b"));
  EXPECT_TRUE(has(long_text, "^(a|b)*$"));
  EXPECT_EQ(match(long_text + "b", "^(a+)b$").size(), 2u);
  EXPECT_EQ(tokens(long_text, "[a-z]+").size(), 1u);
  EXPECT_EQ(rewrite(long_text, "a+", [](const Strings&) { return std::string("x"); }), "x");
  EXPECT_THROW(has(long_text, "("), std::regex_error);
}
