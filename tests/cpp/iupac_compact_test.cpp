#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iostream>
#include <random>

#include "convert/convert.hpp"
#include "core/text.hpp"
#include "helpers.hpp"

using namespace mo;

namespace {

// Neu5Ac, Neu5Gc and Neu have their anomeric carbon at 2.
Vocab compact_vocab() {
  Strings monos = {"Glc", "GlcNAc", "Gal", "GalNAc", "Man", "Fuc", "Neu5Ac", "Neu5Gc", "Neu", "Xyl"};
  Strings pos(monos.size(), "1");
  pos[6] = pos[7] = pos[8] = "2";
  return Vocab(monos, {"S", "P", "NAc", "Ac", "Me"}, monos, pos, Strings(monos.size(), "1"));
}

struct Case {
  std::string in, out;
};

// The modifier rewrite as a plain loop of regex passes, for comparison.
std::string modifiers_by_regex(std::string text, const Vocab& vocab) {
  const std::string& pattern = compact_modifier_pattern(vocab);
  while (true) {
    std::string next = rewrite(text, pattern, [](const Strings& g) {
      const bool bare = !g[1].empty() && std::isalpha(static_cast<unsigned char>(g[1][0]));
      return g[2] + (bare ? "?" : "") + g[1];
    });
    if (next == text) return text;
    text.swap(next);
  }
}

}  // namespace

TEST(IupacCompact, ConvertsToCondensed) {
  const std::vector<Case> cases = {
      {"Neu5Aca2-3Galb1-4GlcNAcb", "Neu5Ac(a2-3)Gal(b1-4)GlcNAc(b1-"},
      {"Neu5Aca2-3Galb1-4(Fuca1-3)GlcNAcb", "Neu5Ac(a2-3)Gal(b1-4)[Fuc(a1-3)]GlcNAc(b1-"},
      {"Mana1-3(Mana1-6)Manb1-4GlcNAcb1-4GlcNAcb", "Man(a1-3)[Man(a1-6)]Man(b1-4)GlcNAc(b1-4)GlcNAc(b1-"},
      {"Gal?1-?Glc", "Gal(?1-?)Glc(?1-"},
      {"Galb1-3|6GlcNAcb", "Gal(b1-3/6)GlcNAc(b1-"},
      {"Mana1-2|3|6Manb", "Man(a1-2/3/6)Man(b1-"},
      {"Galb1-4Glc", "Gal(b1-4)Glc(?1-"},
      {"Glc", "Glc(?1-"},
      {"Glc6S", "Glc6S(?1-"},
      {"Neu5Aca", "Neu5Ac(a2-"},
      // Inner linkages keep the anomeric carbon written in the text, even
      // where the vocabulary says otherwise.
      {"Neu5Aca1-3Neu5Aca", "Neu5Ac(a1-3)Neu5Ac(a2-"},
      // Sialic acid names as the vocabulary lists them.
      {"NeuAca2-3Galb", "Neu5Ac(a2-3)Gal(b1-"},
      {"NeuGca2-8NeuGca", "Neu5Gc(a2-8)Neu5Gc(a2-"},
      {"Neu5,9Ac2a2-6Galb", "Neu5Ac9Ac(a2-6)Gal(b1-"},
      {"Neu5,9Ac2a", "Neu5Ac9Ac(a2-"},
      // Substituent prefixes move behind their residue.
      {"(6S)Galb1-4GlcNAcb", "Gal6S(b1-4)GlcNAc(b1-"},
      {"(S)Galb1-4GlcNAcb", "Gal?S(b1-4)GlcNAc(b1-"},
      {"(?S)Galb1-4GlcNAcb", "Gal?S(b1-4)GlcNAc(b1-"},
      {"(3S)(6S)Galb1-4Glcb", "Gal3S6S(b1-4)Glc(b1-"},
      {"(4S)GalNAcb1-4(Fuca1-3)(6S)GlcNAcb", "GalNAc4S(b1-4)[Fuc(a1-3)]GlcNAc6S(b1-"},
      {"Galb1-4(6S)GlcNAcb", "Gal(b1-4)GlcNAc6S(b1-"},
      {"(9Ac)(5Ac)Neua", "Neu5Ac9Ac(a2-"},  // the second pass reads the longer name
      // Reduced ends.
      {"Galb1-4Glcb+aldi", "Gal(b1-4)Glc-ol(?1-"},
      {"Galb1-4Glc+aldi", "Gal(b1-4)Glc-ol(?1-"},
      {"Galb1-4Glc-ol", "Gal(b1-4)Glc-ol(?1-"},
      {"Galb1-4Glc-olb", "Gal(b1-4)Glc-ol(b1-"},
      {"Fuca1-3(Galb1-4)Glc+aldi", "Fuc(a1-3)[Gal(b1-4)]Glc-ol(?1-"},
      // What the rewrites do not recognise passes through.
      {"Galb1-4Xyz", "Gal(b1-4)Xyz"},
      {"Galb1-4Xyz+aldi", "Gal(b1-4)Xyz"},
      {"Galb1-10Glcb", "Gal(b1-1)0Glc(b1-"},  // positions are single characters
      {"Gal(b1-4)Glcb", "Gal[(b1-4)]Glc(b1-"},
      {"(6S)Xyzb", "[6S]Xyzb"},
      {"(Fuca1-3)(6S)Glcb", "[Fuc(a1-3)]Glc6S(b1-"},
      {"(S)x(6S)Galb", "[S]xGal6S(b1-"},
      {"Galb1-4(Fuca1-3)", "Gal(b1-4)[Fuc(a1-3)]"},
      {"Galb1-4((Glcb", "Gal(b1-4)[[Glc(b1-"},
      {"", ""},
  };
  const Vocab v = compact_vocab();
  for (const auto& c : cases) {
    EXPECT_EQ(compact(c.in, v), c.out) << c.in;
    EXPECT_EQ(convert(c.in, "iupac_compact", v), c.out) << c.in;
  }
}

TEST(IupacCompact, ReducingEndAnomericCarbonComesFromTheVocabulary) {
  Vocab bare({"Neu5Ac", "Gal"}, {"S"}, {}, {}, {"1", "1"});
  EXPECT_EQ(compact("Neu5Aca2-3Galb1-3Neu5Aca", bare), "Neu5Ac(a2-3)Gal(b1-3)Neu5Ac(a1-");
  // The name without its substituents is looked up.
  EXPECT_EQ(compact("Neu5Ac9Sa", compact_vocab()), "Neu5Ac9S(a2-");
}

TEST(IupacCompact, PrefixTestLooksForAVocabularySubstituent) {
  const struct {
    std::string text;
    bool prefix;
  } cases[] = {
      {"(6S)Gal", true},     {"(S)Gal", true},           {"(?S)Gal", true},     {"(3/6S)Gal", false},
      {"(6Sx)Gal", false},   {"(6)Gal", false},          {"()Gal", false},      {"(6S", false},
      {"(Fuca1-3)(6S)Glc", true}, {"(Gal(6S)Glc", true}, {"(Gal)(6S", false},   {"6S)Gal", false},
      {"(NAc)Glc", true},    {"(6s)Gal", false},         {"", false},           {"(6S)", true},
  };
  const Vocab v = compact_vocab();
  for (const auto& c : cases) EXPECT_EQ(compact_has_prefix(c.text, v), c.prefix) << c.text;
}

TEST(IupacCompact, LinkagesArePutInParentheses) {
  const std::vector<Case> cases = {
      {"Galb1-4Glcb", "Gal(b1-4)Glcb"}, {"a1-?", "(a1-?)"},       {"?\?-?", "(?\?-?)"},
      {"a1-", "a1-"},                   {"b1-3/6/", "(b1-3/6)/"}, {"b1-3/x", "(b1-3)/x"},
      {"ab1-4", "a(b1-4)"},             {"b1-44", "(b1-4)4"},     {"c1-4", "c1-4"},
      {"b1-4b1-4", "(b1-4)(b1-4)"},     {"a2-3/6/9", "(a2-3/6/9)"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(compact_linkages(c.in), c.out) << c.in;
}

// The prefix rewrite tries only the parentheses that can match; it must give
// exactly what repeated regex passes over the whole text give, including for
// vocabularies whose words overlap, begin with positions or hold parentheses.
TEST(IupacCompact, PrefixRewriteMatchesRepeatedRegexPasses) {
  const std::vector<Vocab> vocabs = {
      compact_vocab(),
      Vocab({"Neu", "Neu5Ac", "gNeu", "Gal", "GalA", "A"}, {"S", "Ac", "5Ac", "2S", "?P"}, {}, {}, Strings(6, "1")),
      Vocab({"Gal", ")Gal", "(Glc", "Glc"}, {"S", "(S", "S)", "6"}, {}, {}, Strings(4, "1")),
      Vocab({}, {"S"}, {}, {}, {}),
      Vocab({"Gal", ""}, {"S", ""}, {}, {}, Strings(2, "1")),
  };
  const Strings pieces = {"(", "(", "(", ")", ")", "6", "?", "2", "5", "S", "Ac", "5Ac", "P",
                          "Gal", "Glc", "Neu", "g", "A", "(S)", "(6S)", "(2S)", "x", "|"};
  std::mt19937 rng(5);
  for (const auto& vocab : vocabs) {
    for (int i = 0; i < 3000; ++i) {
      std::string text;
      const int n = static_cast<int>(rng() % 24);
      for (int k = 0; k < n; ++k) text += pieces[rng() % pieces.size()];
      ASSERT_EQ(compact_modifiers(text, vocab), modifiers_by_regex(text, vocab)) << text;
    }
  }
  const Vocab v = compact_vocab();
  for (const std::string text : {"(3S)(6S)Gal", "(S)(S)(S)(S)Gal(S)(S)Glc", "((6S)Gal", "(6S)(Gal", "(12?S)Man",
                                 "(Ac)(5Ac)Neu", "(S)(5Ac)(S)Neu"})
    EXPECT_EQ(compact_modifiers(text, v), modifiers_by_regex(text, v)) << text;
}

TEST(IupacCompact, PatternsAndEndingsAreBuiltOncePerCopy) {
  Vocab v = compact_vocab();
  EXPECT_EQ(compact("Galb1-4GlcNAcb", v), "Gal(b1-4)GlcNAc(b1-");
  const size_t patterns = v.pattern_cache.size();
  EXPECT_EQ(patterns, 2u);  // the prefix pattern is built even without a prefix
  EXPECT_EQ(v.monos_by_length.size(), v.monos.size());
  ASSERT_EQ(v.result_cache.size(), 1u);
  EXPECT_EQ(v.result_cache.begin()->second, "GlcNAc(b1-");

  // The same ending is taken from the cache.
  v.result_cache.begin()->second = "cached";
  EXPECT_EQ(compact("Mana1-3(Mana1-6)Manb1-4GlcNAcb", v), "Man(a1-3)[Man(a1-6)]Man(b1-4)cached");
  EXPECT_EQ(compact("(6S)Galb1-4GlcNAcb", v), "Gal6S(b1-4)cached");
  EXPECT_EQ(v.pattern_cache.size(), patterns);
  const Vocab copy = v;
  EXPECT_EQ(compact("Galb1-4GlcNAcb", copy), "Gal(b1-4)cached");
  // An alditol ending is memoised as written, with its +aldi: the same
  // residue without it is another ending.
  EXPECT_EQ(compact("Galb1-4Glcb+aldi", v), "Gal(b1-4)Glc-ol(?1-");
  EXPECT_EQ(compact("Galb1-4Glcb", v), "Gal(b1-4)Glc(b1-");
  EXPECT_EQ(v.result_cache.size(), 3u);
  // Whole texts without brackets are endings of their own.
  EXPECT_EQ(compact("Xyz", v), "Xyz");
  EXPECT_EQ(v.result_cache.size(), 4u);
  EXPECT_EQ(v.pattern_cache.size(), patterns);
}

// Long, unbalanced and arbitrary texts give some text; none crashes or hangs.
TEST(IupacCompact, MalformedAndLongTexts) {
  const Vocab v = compact_vocab();
  std::string chain, stack, opens, garbage, subs;
  while (chain.size() < 100000) chain += "Galb1-4(Fuca1-3)";
  while (stack.size() < 100000) stack += "(S)";
  while (opens.size() < 100000) opens += "((6S)";
  while (subs.size() < 100000) subs += "6S";
  std::mt19937 rng(3);
  for (int i = 0; i < 100000; ++i) garbage += static_cast<char>(rng() & 0xFF);

  std::string out = compact(chain + "Glcb", v);
  EXPECT_EQ(out.size(), chain.size() / 16 * 20 + 7);
  EXPECT_TRUE(ends(out, "[Fuc(a1-3)]Glc(b1-"));
  // Each stacked prefix needs a pass of its own.
  std::string stacked;
  for (size_t i = 0; i < stack.size() / 3; ++i) stacked += "?S";
  EXPECT_EQ(compact(stack + "Galb", v), "Gal" + stacked + "(b1-");
  std::string unmoved;
  for (size_t i = 1; i < opens.size() / 5; ++i) unmoved += "[[6S]";
  EXPECT_EQ(compact(opens + "Galb", v), unmoved + "[Gal6S(b1-");
  EXPECT_EQ(compact("Gal" + subs + "b", v), "Gal" + subs + "(b1-");
  EXPECT_EQ(compact("Gal" + subs + "x", v), "Gal" + subs + "x");
  EXPECT_EQ(compact(std::string(100000, '('), v), std::string(100000, '['));
  EXPECT_EQ(compact(std::string(100000, ')') + "Glc", v), std::string(100000, ']') + "Glc(?1-");
  EXPECT_EQ(compact("(" + std::string(100000, '6') + "S)Gal", v), "Gal" + std::string(100000, '6') + "S");
  EXPECT_NO_THROW(compact(garbage, v));
  EXPECT_NO_THROW(compact(garbage + "Glcb", v));
  EXPECT_NO_THROW(compact(stack + garbage + "(S)Gal", v));
}

namespace {

std::vector<Strings> read_tsv(const std::string& name) {
  std::vector<Strings> rows;
  std::ifstream in(realworld_dir() + "/" + name);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) rows.push_back(split(line, '\t', true));
  return rows;
}

const char* kCondensedEnd = "\\([ab?][0-9]+-$";

}  // namespace

// Real IUPAC-compact strings convert to IUPAC-condensed text ending in the
// reducing end; the paired condensed column is a second opinion whose branch
// order may differ, so agreement is reported, not required.
TEST(IupacCompact, RealWorldStringsConvert) {
  const auto rows = read_tsv("iupac_condensed_compact_glycam.tsv");
  if (rows.empty()) GTEST_SKIP() << "no real-world folder";
  const Vocab v = default_vocab();
  int converted = 0, paired = 0, agree = 0;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 4u);
    if (row[2].empty()) continue;
    const std::string out = compact(row[2], v);
    EXPECT_TRUE(has(out, kCondensedEnd)) << row[2] << " -> " << out;
    EXPECT_EQ(detect(out, v), "parse_iupac_condensed") << out;
    ++converted;
    if (row[1].empty()) continue;
    ++paired;
    agree += out == row[1];
  }
  std::cout << converted << " compact strings converted; " << agree << " of " << paired
            << " equal the paired condensed text\n";
  EXPECT_GT(agree, 0);

  // CFG linear strings are compact-like: array spacers (-Sp8) and notes pass
  // through unconverted, the rest end in a reducing end.
  for (const char* name : {"cfg_linear_glycosuitedb_human.tsv", "cfg_linear_array.tsv"}) {
    int ended = 0, total = 0;
    for (const auto& row : read_tsv(name)) {
      ASSERT_EQ(row.size(), 2u) << name;
      ended += has(compact(row[1], v), kCondensedEnd);
      ++total;
    }
    std::cout << name << ": " << ended << " of " << total << " end in a reducing end\n";
  }
}

// The paired condensed column rewritten in IUPAC short reads back as the same
// condensed text wherever the written anomeric carbons are the vocabulary's.
TEST(IupacShort, RealWorldStringsRoundTrip) {
  const auto rows = read_tsv("iupac_condensed_compact_glycam.tsv");
  if (rows.empty()) GTEST_SKIP() << "no real-world folder";
  const Vocab v = default_vocab();
  int tried = 0, agree = 0, failed = 0;
  for (const auto& row : rows) {
    const std::string& condensed = row[1];
    if (!has(condensed, kCondensedEnd)) continue;
    std::string text = rewrite(condensed, "\\(([ab?])[0-9?]*-([^)]*)\\)", [](const Strings& g) { return g[1] + g[2]; });
    text = rewrite(text, "\\(([ab?])[0-9]+-$", [](const Strings& g) { return g[1] + "-"; });
    for (char& c : text) c = c == '[' ? '(' : c == ']' ? ')' : c;
    ++tried;
    try {
      const std::string out = convert_iupac_short(text, v);
      agree += out == condensed;
    } catch (const std::runtime_error& e) {
      // Short positions are digits or one "?", never both: 4/? fails.
      EXPECT_STREQ(e.what(), "Invalid IUPAC-short tokens") << text;
      ++failed;
    }
  }
  std::cout << agree << " of " << tried << " short strings read back as their condensed text, " << failed
            << " fail\n";
  EXPECT_GT(agree, 0);
}
