/*
 * Tests the short Linear Code converter and the name-based convert dispatcher, each against a
 * small vocabulary built by lc_vocab. Accepted strings must map letter by letter to
 * IUPAC-condensed text that ends in an open anomeric link. Every string outside the accepted
 * grammar must fail with one fixed message that points to the general converter.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "convert/convert.hpp"
#include "core/text.hpp"
#include "helpers.hpp"

using namespace mo;

namespace {

// Neu5Ac has its anomeric carbon at 2; Gal has the furanose form Galf.
Vocab lc_vocab() {
  // The third and fourth lists pair names with anomeric carbons, which is why the cases below
  // render Neu5Ac and Kdn as a2- and Galf as b1-.
  return Vocab({"Glc", "GlcNAc", "Gal", "Man", "Neu5Ac"}, {"S"}, {"Neu5Ac", "Gal", "Galf", "Kdn"}, {"2", "1", "1", "2"},
               Strings(5, "1"));
}

}  // namespace

TEST(LinearCode, ConvertsToCondensed) {
  struct {
    std::string in, out;
  } cases[] = {
      {"GNb", "GlcNAc(b1-"},
      {"Ma3(Ma6)Mb4GNb4GNb", "Man(a1-3)[Man(a1-6)]Man(b1-4)GlcNAc(b1-4)GlcNAc(b1-"},
      {"NNa3Ab4GNb", "Neu5Ac(a2-3)Gal(b1-4)GlcNAc(b1-"},
      {"Ma3/6Mb", "Man(a1-3/6)Man(b1-"},
      {"Ma2/3/6Mb", "Man(a1-2/3/6)Man(b1-"},
      {"M??Mb", "Man(?1-?)Man(b1-"},
      {"Ma12Mb", "Man(a1-12)Man(b1-"},
      {"(Ma3)Mb", "[Man(a1-3)]Man(b1-"},
      {"Ma3)Mb", "Man(a1-3)]Man(b1-"},
      {"((Mb", "[[Man(b1-"},
      {"A^b", "Galf(b1-"},
      {"A^b4Ka", "Galf(b1-4)Kdn(a2-"},
      {"Kb", "Kdn(b2-"},
      {"NN?", "Neu5Ac(?2-"},
      // Every code of the letter table, each with its own name.
      {"Ga1Aa1GNa1ANa1Ma1NNa1Na1Ka1Wa1La1Ia1Ha1Fa1Xa1Ba1Ra1Ua1Oa1Pa1Eb",
       "Glc(a1-1)Gal(a1-1)GlcNAc(a1-1)GalNAc(a1-1)Man(a1-1)Neu5Ac(a2-1)Neu(a1-1)Kdn(a2-1)Kdo(a1-1)GalA(a1-1)"
       "Ido(a1-1)Rha(a1-1)Fuc(a1-1)Xyl(a1-1)Rib(a1-1)Ara(a1-1)GlcA(a1-1)All(a1-1)Api(a1-1)Fru(b1-"},
  };
  const Vocab v = lc_vocab();
  for (const auto& c : cases) EXPECT_EQ(convert_linear_code(c.in, v), c.out) << c.in;
}

TEST(LinearCode, AnomericPositionComesFromTheVocabulary) {
  // With a vocabulary that names only Man, Neu5Ac falls back to anomeric carbon 1 (a1-3 instead of
  // a2-3) and A^b cannot be rendered at all, so both results depend on the vocabulary's lists.
  Vocab bare({"Man"}, {}, {}, {}, {"1"});
  EXPECT_EQ(convert_linear_code("NNa3Ab4GNb", bare), "Neu5Ac(a1-3)Gal(b1-4)GlcNAc(b1-");
  EXPECT_THROW(convert_linear_code("A^b", bare), std::runtime_error);
}

// The inputs cover empty text, missing anomers or links, unknown letters, whitespace, lower case,
// stray brackets and wrong separators. Each must throw runtime_error with exactly this message,
// and any returned string counts as a failure.
TEST(LinearCode, RejectsEverythingOutsideTheGrammar) {
  const char* bad[] = {
      "",        "M",       "Mb4",     "Ma3",    "Ma3(",   "Mc3Mb",   "Ma3/Mb", "Zb",     "Ma3 Mb", "ma3Mb",
      "b",       "(",       "()",      "Mb)",    "MNb",    "M^b",     "A^",     "A^^b",   "Ma/3Mb", "Ma3/",
      "M??3Mb",  "Ma-3Mb",  "Gb#PDol", "#Dol",   "Ma3,6Mb", "GNb4",   "Mb\n",   "M b",
  };
  const Vocab v = lc_vocab();
  for (const char* text : bad) {
    try {
      std::string out = convert_linear_code(text, v);
      ADD_FAILURE() << text << " gave " << out;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Use general Linear Code converter") << text;
    }
  }
}

// Names are matched exactly, so a change of case or a trailing space gives Unknown converter.
// iupac_condensed returns its input unchanged even when it is not a glycan, while a converter's
// own error, as for Ma3, passes through.
TEST(Convert, DispatchesByName) {
  const Vocab v = lc_vocab();
  EXPECT_EQ(convert("Ma3Mb", "linear_code", v), "Man(a1-3)Man(b1-");
  for (const std::string text : {"", "Gal(b1-4)Glc", "not a glycan (", "Ma3("})
    EXPECT_EQ(convert(text, "iupac_condensed", v), text);
  for (const std::string name : {"IUPAC_SHORT", "Linear_code", "detect", "", "linear_code "}) {
    try {
      convert("Ma3Mb", name, v);
      ADD_FAILURE() << name;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Unknown converter") << name;
    }
  }
  EXPECT_THROW(convert("Ma3", "linear_code", v), std::runtime_error);
}

// Real Linear Code strings either convert to text that reads back as
// IUPAC-condensed or fail with the converter's own message, nothing else.
TEST(LinearCode, RealWorldStringsConvertOrFailCleanly) {
  std::ifstream in(realworld_dir() + "/linear_code.tsv");
  if (!in) GTEST_SKIP() << "no real-world folder";
  const Vocab v = lc_vocab();
  std::string line;
  int converted = 0, rejected = 0;
  while (std::getline(in, line)) {
    Strings cols = split(line, '\t', true);
    ASSERT_EQ(cols.size(), 2u) << line;
    try {
      std::string out = convert_linear_code(cols[1], v);
      // The output must end in an open link such as (b1-, and detect must read it as
      // IUPAC-condensed.
      EXPECT_TRUE(has(out, "\\([ab?][0-9]+-$")) << cols[1] << " -> " << out;
      EXPECT_EQ(detect(out, v), "parse_iupac_condensed") << out;
      ++converted;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Use general Linear Code converter") << cols[1];
      ++rejected;
    }
  }
  // Both counters must be positive, so the data file has to exercise acceptance as well as
  // rejection.
  EXPECT_GT(converted, 0);
  EXPECT_GT(rejected, 0);
}
