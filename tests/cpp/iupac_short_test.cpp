#include <gtest/gtest.h>

#include <random>

#include "convert/convert.hpp"
#include "core/text.hpp"
#include "helpers.hpp"

using namespace mo;

namespace {

// Neu5Ac and Kdn have their anomeric carbon at 2.
Vocab short_vocab() {
  Strings monos = {"Glc", "GlcNAc", "Gal", "GalNAc", "Man", "Fuc", "Neu5Ac", "Neu", "Kdn", "Xyl"};
  return Vocab(monos, {"S", "P", "NAc", "Ac", "Me"}, monos, {"1", "1", "1", "1", "1", "1", "2", "2", "2", "1"},
               Strings(monos.size(), "1"));
}

struct Case {
  std::string in, out;
};

std::string failure(const std::string& text, const Vocab& vocab) {
  return outcome([&] { return convert_iupac_short(text, vocab); }, "converted to ");
}

// Plain vocabulary names, read by the scanner.
const std::vector<Case> plain = {
    {"Galb4GlcNAcb-", "Gal(b1-4)GlcNAc(b1-"},
    {"Neu5Aca3Galb4(Fuca3)GlcNAcb-", "Neu5Ac(a2-3)Gal(b1-4)[Fuc(a1-3)]GlcNAc(b1-"},
    {"Mana3(Mana6)Manb4GlcNAcb4GlcNAcb-", "Man(a1-3)[Man(a1-6)]Man(b1-4)GlcNAc(b1-4)GlcNAc(b1-"},
    {"Gala-3Galb-", "Gal(a1-3)Gal(b1-"},  // the hyphen before the position is dropped
    {"Gal?3/6Galb-", "Gal(?1-3/6)Gal(b1-"},
    {"Mana2/3/6Manb-", "Man(a1-2/3/6)Man(b1-"},
    {"Galb?Glcb-", "Gal(b1-?)Glc(b1-"},
    {"Mana12Manb-", "Man(a1-12)Man(b1-"},
    {"Galb4)GlcNAcb-", "Gal(b1-4)]GlcNAc(b1-"},  // brackets are copied, not balanced
    {"((Glcb-", "[[Glc(b1-"},
    {"Glcb-", "Glc(b1-"},
    {"Neu5Ac?-", "Neu5Ac(?2-"},
    {"Kdna8Kdna-", "Kdn(a2-8)Kdn(a2-"},
    {"Neua8Neu5Aca-", "Neu(a2-8)Neu5Ac(a2-"},
};

}  // namespace

TEST(IupacShort, ScannerReadsPlainNames) {
  const Vocab v = short_vocab();
  std::string out;
  for (const auto& c : plain) {
    ASSERT_TRUE(iupac_short_scan(c.in, v, out)) << c.in;
    EXPECT_EQ(out, c.out) << c.in;
    EXPECT_EQ(convert_iupac_short(c.in, v), c.out) << c.in;
  }
  // The scanner needs no pattern and fills no cache.
  EXPECT_TRUE(v.pattern_cache.empty());
  EXPECT_TRUE(v.result_cache.empty());
}

TEST(IupacShort, TokenizerAgreesWithTheScannerOnPlainNames) {
  const Vocab v = short_vocab();
  for (const auto& c : plain) EXPECT_EQ(iupac_short_tokens(c.in, v), c.out) << c.in;
}

TEST(IupacShort, ScannerGivesUpOnAnythingElse) {
  const char* texts[] = {
      "",                 // nothing to read
      "Gal6Sb4GlcNAcb-",  // a substituent
      "Xyzb4Glcb-",       // an unknown name
      "Galb4GlcNAcb",     // no closing hyphen
      "Galb4",            // ends after a linked residue
      "Galb4(",           // ends after a bracket
      "Galb-(Glcb-",      // a bracket where the position belongs
      "Galb--Glcb-",
      "Gala3/Glcb-",      // a slash without a position
      "Gal",              // no anomer at all
      "b4Glcb-",          // an empty name
      "Galb4 Glcb-",
  };
  const Vocab v = short_vocab();
  std::string out;
  for (const char* text : texts) EXPECT_FALSE(iupac_short_scan(text, v, out)) << text;
}

TEST(IupacShort, TokenizerReadsSubstituents) {
  const Vocab v = short_vocab();
  const std::vector<Case> cases = {
      {"Gal6Sb4GlcNAcb-", "Gal6S(b1-4)GlcNAc(b1-"},
      {"Gal?Sa3Glcb-", "Gal?S(a1-3)Glc(b1-"},
      {"Gal3/6Sb4Glc6Pb-", "Gal3/6S(b1-4)Glc6P(b1-"},
      {"Gal3S6Sb4Glcb-", "Gal3S6S(b1-4)Glc(b1-"},
      {"Neu5Aca3Gal6Sb4(Fuca3)GlcNAc6Sb-", "Neu5Ac(a2-3)Gal6S(b1-4)[Fuc(a1-3)]GlcNAc6S(b1-"},
      {"Gal6Sb-4Glcb-", "Gal6S(b1-4)Glc(b1-"},
      {"Gal6Sb4)Glcb-", "Gal6S(b1-4)]Glc(b1-"},
      // A substituent leaves the anomeric carbon where it is.
      {"Neu5Ac9Aca3Galb-", "Neu5Ac9Ac(a2-3)Gal(b1-"},
      {"Kdn8Sa-", "Kdn8S(a2-"},
      {"Kdna8Kdn9Me?-", "Kdn(a2-8)Kdn9Me(?2-"},
  };
  for (const auto& c : cases) EXPECT_EQ(convert_iupac_short(c.in, v), c.out) << c.in;
}

TEST(IupacShort, ListedSubstitutedNameKeepsItsOwnAnomericCarbon) {
  Vocab v({"Gal", "Gal6S"}, {"S"}, {"Gal", "Gal6S"}, {"1", "3"}, {"1", "1"});
  EXPECT_EQ(convert_iupac_short("Gal6Sb4Gal6Sb-", v), "Gal6S(b3-4)Gal6S(b3-");
  EXPECT_EQ(convert_iupac_short("Gal3Sb4Galb-", v), "Gal3S(b1-4)Gal(b1-");
}

TEST(IupacShort, FailuresNameTheirCause) {
  const Vocab v = short_vocab();
  const std::vector<Case> cases = {
      {"", "Invalid IUPAC-short terminal"},
      {"Galb4GlcNAcb", "Invalid IUPAC-short terminal"},
      {"Galb4", "Invalid IUPAC-short terminal"},
      {"Xyzb-", "Invalid IUPAC-short terminal"},
      {"Galb-(", "Invalid IUPAC-short terminal"},
      {"Gal6Xb-", "Invalid IUPAC-short terminal"},  // X is no substituent
      {"Galb4 GlcNAcb-", "Invalid IUPAC-short tokens"},
      {"Xyzb4GlcNAcb-", "Invalid IUPAC-short tokens"},
      {"Galb GlcNAcb-", "Invalid IUPAC-short tokens"},
      {"Galb-Glcb-", "Invalid IUPAC-short tokens"},  // a hyphen but no position
      {"Gal6Sb4Glcb-x-Glcb-", "Invalid IUPAC-short tokens"},
      {"[Galb4]Glcb-", "Invalid IUPAC-short tokens"},
      {"Gal6Sb4/Glcb-", "Invalid IUPAC-short tokens"},
  };
  for (const auto& c : cases) EXPECT_EQ(failure(c.in, v), c.out) << c.in;
}

TEST(IupacShort, PatternsAndTokensAreBuiltOncePerCopy) {
  Vocab v = short_vocab();
  EXPECT_EQ(failure("Xyzb-", v), "Invalid IUPAC-short terminal");
  // The terminal test failed: the tokens pattern is not needed yet.
  const size_t patterns = v.pattern_cache.size();
  EXPECT_EQ(patterns, 3u);

  EXPECT_EQ(convert_iupac_short("Gal6Sb4Glcb-", v), "Gal6S(b1-4)Glc(b1-");
  EXPECT_EQ(v.pattern_cache.size(), patterns + 1);
  ASSERT_EQ(v.result_cache.size(), 1u);  // the terminal is not memoised

  // A memoised token is taken from the cache, not converted again.
  v.result_cache.begin()->second = "cached";
  EXPECT_EQ(convert_iupac_short("Gal6Sb4Manb-", v), "cachedMan(b1-");
  // A copy of the vocabulary carries the caches it was copied with.
  const Vocab copy = v;
  EXPECT_EQ(convert_iupac_short("Gal6Sb4Manb-", copy), "cachedMan(b1-");
  // Failed tokens are not memoised.
  EXPECT_EQ(failure("Gal6Sb4 Glcb-", v), "Invalid IUPAC-short tokens");
  EXPECT_EQ(v.result_cache.size(), 1u);
  EXPECT_EQ(v.pattern_cache.size(), patterns + 1);
}

TEST(IupacShort, PatternsFollowTheVocabularyOrder) {
  Vocab v({"Gal", "GalNAc", "A.b"}, {"S", "SO3"}, {}, {}, {"1", "1", "1"});
  EXPECT_EQ(failure("Xb-", v), "Invalid IUPAC-short terminal");
  // Words are matched literally; the shorter name first still finds the longer.
  EXPECT_EQ(convert_iupac_short("A.b6SO3b3GalNAcb-", v), "A.b6SO3(b1-3)GalNAc(b1-");
  EXPECT_EQ(convert_iupac_short("GalNAc6SO3b3Gal6Sb-", v), "GalNAc6SO3(b1-3)Gal6S(b1-");
  EXPECT_EQ(failure("AXb6Sb3GalNAcb-", v), "Invalid IUPAC-short tokens");
}

// Long, unbalanced and arbitrary texts convert or fail with the converter's
// own messages; none crashes or hangs.
TEST(IupacShort, MalformedAndLongTexts) {
  const Vocab v = short_vocab();
  std::string chain, subs, opens, garbage, names;
  while (chain.size() < 100000) chain += "Galb4(Fuca3)";
  while (subs.size() < 100000) subs += "Gal6Sb4(Fuca3)";
  while (opens.size() < 100000) opens += "((Gala3";
  while (names.size() < 100000) names += "GalGal6S6S";
  std::mt19937 rng(11);
  for (int i = 0; i < 100000; ++i) garbage += static_cast<char>(rng() & 0xFF);

  std::string out = convert_iupac_short(chain + "Glcb-", v);
  EXPECT_EQ(out.size(), chain.size() / 12 * 20 + 7);
  EXPECT_TRUE(ends(out, "[Fuc(a1-3)]Glc(b1-"));
  out = convert_iupac_short(subs + "Glcb-", v);
  EXPECT_TRUE(starts(out, "Gal6S(b1-4)[Fuc(a1-3)]Gal6S(b1-4)"));
  EXPECT_EQ(convert_iupac_short(opens + "Glcb-", v).size(), opens.size() / 7 * 11 + 7);

  const std::vector<std::pair<std::string, std::string>> bad = {
      {chain, "Invalid IUPAC-short terminal"},
      {chain + "Glcb", "Invalid IUPAC-short terminal"},
      {subs + "Glc", "Invalid IUPAC-short terminal"},
      {std::string(100000, '('), "Invalid IUPAC-short terminal"},
      {std::string(100000, ')') + "Glcb-", "converted to " + std::string(100000, ']') + "Glc(b1-"},
      {names + "b-", "Invalid IUPAC-short tokens"},
      {garbage, "Invalid IUPAC-short terminal"},
      {garbage + "Glcb-", "Invalid IUPAC-short tokens"},
      {"Galb4" + garbage + "Glcb-", "Invalid IUPAC-short tokens"},
      {subs + std::string(1000, '6') + "Glcb-", "Invalid IUPAC-short tokens"},
  };
  for (const auto& c : bad) EXPECT_EQ(failure(c.first, v), c.second) << c.first.substr(0, 40);
  // Stray bytes anywhere before the reducing end.
  const std::string base = "Neu5Aca3Galb4(Fuca3)GlcNAcb-";
  for (size_t at = 0; at + 8 <= base.size(); ++at) {
    for (const char stray : {'\0', '\xFF', '[', '\n'}) {
      std::string text = base;
      text.insert(at, 1, stray);
      EXPECT_EQ(failure(text, v), "Invalid IUPAC-short tokens") << at;
    }
  }
}
