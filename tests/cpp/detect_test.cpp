/*
 * Tests detect, which names the parser for a text by running byte tests in a fixed order and
 * taking the first that passes, with parse_linear_code when none does. The last of those tests
 * looks for a residue ending the text after its last bracket; its pattern is built from the
 * vocabulary's residue and substituent names on first use and stored in that Vocab's
 * pattern_cache, together with monos_by_length, the residue names longest first. The remaining
 * tests cover that pattern, longer_first, normalize_sialic and very long texts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "convert/convert.hpp"
#include "core/text.hpp"

using namespace mo;

namespace {

// Nine residues and four substituents; the fifth column needs one entry per residue, and only
// Neu5Ac and Gal have concrete names with anomeric positions.
Vocab small_vocab() {
  return Vocab({"Glc", "GlcNAc", "Gal", "GalNAc", "Man", "Fuc", "Neu5Ac", "Neu5Gc", "Xyl"}, {"S", "P", "NAc", "Me"},
               {"Neu5Ac", "Gal"}, {"2", "1"}, Strings(9, "1"));
}

struct Case {
  std::string text;
  std::string label;
};

void expect_labels(const std::vector<Case>& cases, const Vocab& vocab) {
  for (const auto& c : cases) EXPECT_EQ(detect(c.text, vocab), c.label) << c.text;
}

}  // namespace

TEST(Detect, EachTestNamesItsNotation) {
  expect_labels(
      {
          {"freeEnd--?b1D-GlcNAc,p--4b1D-Gal,p$MONO,Und,0,0,freeEnd", "parse_gwb"},
          {"redEnd--?b1D-GlcNAc,p", "parse_gwb"},
          {"ENTRY     G00001   Glycan\nNODE  1\n   1  Glc  0  0\n///", "parse_kcf"},
          {"RES\n1b:b-dglc-HEX-1:5\n2s:n-acetyl\nLIN\n1:1d(2+1)2n", "parse_glycoct"},
          {"WURCS=2.0/1,1,0/[a2122h-1b_1-5]/1/", "parse_wurcs"},
          {"(N(N(H(H)(H))))", "parse_pglyco_struc"},
          {"(aH(F))", "parse_pglyco_struc"},
          {"A2B2C1D1dcbE2F2fedcba", "parse_strucgp_struc"},
          {"DGalpb1-4DGlcpNAcb1-OH", "parse_glycam_iupac"},
          {"Neu5Ac(a2-3)Gal(b1-4)Glc-ol", "parse_iupac_condensed"},
          {"\xCE\xB2-D-Galp-(1\xE2\x86\x92" "4)-\xCE\xB2-D-GlcpNAc", "parse_iupac_extended"},
          {"b-D-Galp-(1->4)-b-D-GlcpNAc", "parse_iupac_extended"},
          {"alpha-D-Manp", "parse_iupac_extended"},
          {"beta-D-Glcp", "parse_iupac_extended"},
          {"Gal(b1-4)GlcNAc(b1-", "parse_iupac_condensed"},
          {"Man(a1-3)[Man(a1-6)]Man", "parse_iupac_condensed"},
          {"[][b-D-GlcpNAc]{[(4+1)][b-D-GlcpNAc]{}}", "parse_linucs"},
          {"Glc+aldi", "parse_iupac_compact"},
          {"Galb1-4GlcNAcb1-", "parse_iupac_compact"},
          {"Neu5Aca2-3/6Gal", "parse_iupac_compact"},
          {"Gal", "parse_iupac_compact"},
          {"GlcNAc6S-olb", "parse_iupac_compact"},
          {"Galb4GlcNAcb-", "parse_iupac_short"},
          {"Ma3(Ma6)Mb4GNb4GNb", "parse_linear_code"},
          {"NNa3Ab4GNb", "parse_linear_code"},
      },
      small_vocab());
}

// Each text here would pass more than one test, so its label shows which of them runs earlier.
TEST(Detect, EarlierTestsWin) {
  expect_labels(
      {
          // Bytes, not structure, decide: the first test a text passes wins.
          {"freeEnd ENTRY RES WURCS", "parse_gwb"},
          {"ENTRY RES WURCS", "parse_kcf"},
          {"WURCS RES", "parse_glycoct"},
          {"(HWURCS", "parse_wurcs"},
          {"(H)-OH", "parse_pglyco_struc"},
          {"Ara(a1-3)Ara", "parse_strucgp_struc"},
          {"A2B2C1-OH", "parse_glycam_iupac"},
          {"Gal->Glc-ol", "parse_iupac_condensed"},
          {"Gal(b1-4)Glc->x", "parse_iupac_extended"},
          {"Gal(b1-4)betaGlc", "parse_iupac_extended"},
          {"[][Gal(b1-4)Glc]{", "parse_iupac_condensed"},
          {"Gal(b1-4)Galb1-4Glc", "parse_iupac_condensed"},
          {"[][Galb1-4Glc]{", "parse_linucs"},
          {"Galb1-4Glc-", "parse_iupac_compact"},
      },
      small_vocab());
}

// Each text nearly passes a test but breaks its anchor or its required shape, so it falls through
// to a later test or to parse_linear_code.
TEST(Detect, AnchoredAndShapedTestsNeedTheirShape) {
  expect_labels(
      {
          {"x(N(H))", "parse_linear_code"},          // pGlyco must start the text
          {"(Z)", "parse_linear_code"},              // not a pGlyco letter
          {"(", "parse_linear_code"},
          {"A2B2C1", "parse_linear_code"},           // StrucGP must end with a
          {"(b1-4)Glc", "parse_iupac_compact"},      // no residue before the linkage: only the compact linkage test
          {"Gal(c1-4)Glc", "parse_iupac_compact"},   // tail Glc
          {"[][]{}", "parse_linear_code"},           // empty residue bracket
          {"[][Glc]x{", "parse_linear_code"},        // the brace must follow the residue bracket
          {"Glc+ald", "parse_linear_code"},
          {"Ga1-", "parse_iupac_short"},          // a bare linkage needs the parent position
          {"Gal-4Glcb", "parse_iupac_compact"},      // no anomer before the hyphen, tail ends in a residue
      },
      small_vocab());
}

// Only the tail after the last bracket must end in a listed residue, so Man(Xyz)Gal passes while
// Gal(Man)Xyz does not; the empty text falls through to parse_linear_code.
TEST(Detect, CompactTerminalLooksAfterTheLastBracket) {
  expect_labels(
      {
          {"NeuAc", "parse_iupac_compact"},  // read as Neu5Ac
          {"NeuGc", "parse_iupac_compact"},
          {"Neu5,9Ac2", "parse_linear_code"},  // Neu5Ac9Ac: 9Ac is no listed substituent
          {"Man(Xyz)Gal", "parse_iupac_compact"},
          {"Gal(Man)Xyz", "parse_linear_code"},
          {"Gal]Man?P", "parse_iupac_compact"},
          {"Gal[Man", "parse_iupac_compact"},
          {"GalXyz", "parse_linear_code"},
          {"XyzGal", "parse_iupac_compact"},  // the residue need only end the tail
          {"Gal-", "parse_iupac_short"},
          {"", "parse_linear_code"},
      },
      small_vocab());
}

// Glc6S needs S among the listed substituents, while a bare position needs none.
TEST(Detect, CompactTerminalDependsOnTheVocabulary) {
  Vocab no_gal({"Glc"}, {"S"}, {}, {}, {"1"});
  EXPECT_EQ(detect("Gal", no_gal), "parse_linear_code");
  EXPECT_EQ(detect("Glc6S", no_gal), "parse_iupac_compact");
  Vocab no_sub({"Glc"}, {}, {}, {}, {"1"});
  EXPECT_EQ(detect("Glc6S", no_sub), "parse_linear_code");
  EXPECT_EQ(detect("Glc6", no_sub), "parse_iupac_compact");  // an empty substituent list leaves bare positions
  // Without residue names the terminal test matches every text that gets there.
  Vocab empty({}, {}, {}, {}, {});
  EXPECT_EQ(detect("Ma3(Ma6)Mb", empty), "parse_iupac_compact");
  EXPECT_EQ(detect("", empty), "parse_iupac_compact");
  EXPECT_EQ(detect("Mb-", empty), "parse_iupac_short");
}

// The pattern is built only when a text reaches the terminal test, and is stored under a single
// key, with monos_by_length filled at the same time.
TEST(Detect, TerminalPatternIsBuiltOncePerCopy) {
  Vocab v = small_vocab();
  EXPECT_TRUE(v.pattern_cache.empty());
  EXPECT_EQ(detect("WURCS=2.0/", v), "parse_wurcs");
  EXPECT_TRUE(v.pattern_cache.empty());
  EXPECT_EQ(detect("Xb-", v), "parse_iupac_short");  // a trailing hyphen skips the terminal test
  EXPECT_TRUE(v.pattern_cache.empty());
  EXPECT_EQ(detect("", v), "parse_linear_code");  // the pattern is built even when the test fails
  ASSERT_EQ(v.pattern_cache.size(), 1u);
  EXPECT_EQ(v.monos_by_length.size(), v.monos.size());
  // Later detections read the stored text.
  v.pattern_cache.begin()->second = "Foo$";
  EXPECT_EQ(detect("Foo", v), "parse_iupac_compact");
  EXPECT_EQ(detect("Gal", v), "parse_linear_code");
  // A copy carries its cache with it; a fresh vocabulary builds its own.
  Vocab copy = v;
  EXPECT_EQ(detect("Foo", copy), "parse_iupac_compact");
  EXPECT_EQ(detect("Gal", small_vocab()), "parse_iupac_compact");
}

// The match groups are the whole terminal, the residue, its substituent suffix, an -ol ending and
// the anomer. Names are tried longest first, so GlcNAcb gives GlcNAc, and the match must end the
// text, so GlcNAcx fails.
TEST(CompactTerminal, PatternFindsTheLastResidueAndItsParts) {
  Vocab v({"Glc", "Gal", "GlcNAc"}, {"S", "NAc"}, {}, {}, {"1", "1", "1"});
  EXPECT_EQ(match("GlcNAcb", compact_terminal_pattern(v)), (Strings{"GlcNAcb", "GlcNAc", "", "", "b"}));
  EXPECT_EQ(match("Glc2NAc", compact_terminal_pattern(v)), (Strings{"Glc2NAc", "Glc", "2NAc", "", ""}));
  EXPECT_TRUE(match("GlcNAcx", compact_terminal_pattern(v)).empty());
  // longer_first keeps list order within a length, so Glc stays ahead of Gal.
  EXPECT_EQ(v.monos_by_length, (Strings{"GlcNAc", "Glc", "Gal"}));
  EXPECT_EQ(match("Man(a1-3)GlcNAc6S2NAc-olb", compact_terminal_pattern(v)),
            (Strings{"GlcNAc6S2NAc-olb", "GlcNAc", "6S2NAc", "-ol", "b"}));
  EXPECT_EQ(match("xGal?S", compact_terminal_pattern(v)), (Strings{"Gal?S", "Gal", "?S", "", ""}));
}

// Residue and substituent names are escaped: the dot and the plus match only themselves.
TEST(CompactTerminal, VocabularyWordsAreLiteral) {
  Vocab v({"Glc", "Hex.A"}, {"S+"}, {}, {}, {"1", "1"});
  EXPECT_EQ(detect("Hex.A", v), "parse_iupac_compact");
  EXPECT_EQ(detect("HexxA", v), "parse_linear_code");
  EXPECT_EQ(detect("Glc6S+", v), "parse_iupac_compact");
  EXPECT_EQ(detect("Glc6SS", v), "parse_linear_code");
}

TEST(LongerFirst, StableByLength) {
  Strings words = {"Glc", "GlcNAc", "Gal", "Man", "Neu5Ac", "S", "Kdn"};
  std::stable_sort(words.begin(), words.end(), longer_first);
  EXPECT_EQ(words, (Strings{"GlcNAc", "Neu5Ac", "Glc", "Gal", "Man", "Kdn", "S"}));
}

// Each of the three forms is rewritten wherever it occurs; Neu5Ac is left alone, and in NeuNeuAc
// only the trailing NeuAc matches.
TEST(NormalizeSialic, RewritesTheThreeNames) {
  struct {
    std::string in, out;
  } cases[] = {
      {"NeuAc", "Neu5Ac"},
      {"NeuGc", "Neu5Gc"},
      {"Neu5,9Ac2", "Neu5Ac9Ac"},
      {"NeuAca2-3NeuGca2-8NeuAc", "Neu5Aca2-3Neu5Gca2-8Neu5Ac"},
      {"Neu5Ac", "Neu5Ac"},
      {"Neu5,9Ac2NeuAc", "Neu5Ac9AcNeu5Ac"},
      {"NeuNeuAc", "NeuNeu5Ac"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(normalize_sialic(c.in), c.out) << c.in;
}

// Texts of 140,000, 60,000 and 40,000 bytes (20,000 repeats of a 7, 3 and 2 byte unit) must still
// receive their labels.
TEST(Detect, LongTextsDoNotOverflow) {
  std::string chain;
  for (int i = 0; i < 20000; ++i) chain += "Galb1-4";
  chain += "Glc";
  EXPECT_EQ(detect(chain, small_vocab()), "parse_iupac_compact");
  std::string linear;
  for (int i = 0; i < 20000; ++i) linear += "Ab4";
  linear += "GNb";
  EXPECT_EQ(detect(linear, small_vocab()), "parse_linear_code");
  std::string subs = "Glc";
  for (int i = 0; i < 20000; ++i) subs += "6S";
  EXPECT_EQ(detect(subs, small_vocab()), "parse_iupac_compact");
}
