/*
 * Checks the core types on their own: Record's defaults and its roots, that copies of Record and
 * GNode share no nested data, how sort_subs orders and dedupes substituent tokens, and how Vocab
 * checks its columns, builds its furanose and configuration maps and answers anomeric positions.
 */
#include <gtest/gtest.h>

#include "core/record.hpp"
#include "core/subs.hpp"
#include "core/text.hpp"
#include "core/vocab.hpp"

using namespace mo;

TEST(Record, DefaultsAndRoots) {
  Record r;
  EXPECT_EQ(r.anomer, "?1");
  EXPECT_FALSE(r.alditol);
  EXPECT_FALSE(r.inner_alditol);
  EXPECT_TRUE(r.roots().empty());
  r.mono = {"a", "b", "c"};
  EXPECT_EQ(r.roots(), (Ints{1, 2, 3}));
  // Edges are read as parent, child pairs, and any residue never named as a child is a root: {1,
  // 2, 1, 3} makes 2 and 3 children and leaves 1.
  r.edges = {1, 2, 1, 3};
  EXPECT_EQ(r.roots(), (Ints{1}));
  r.edges = {2, 1, 1, 2};
  EXPECT_EQ(r.roots(), (Ints{3}));
  // Child numbers outside 1..n are ignored, and a lone last element is never read.
  r.edges = {1, 0, 1, -4, 1, 9, 2};
  EXPECT_EQ(r.roots(), (Ints{1, 2, 3}));
}

TEST(Record, CopiesAreDeep) {
  Record a;
  a.floating_parts.push_back(Part{2, {2, 3}, "b1-3/6", {1}});
  a.floating_substituents.push_back(FloatingSub{"?S", {1, 2}});
  Record b = a;
  b.floating_parts[0].parents.push_back(7);
  b.floating_substituents[0].parents.clear();
  EXPECT_EQ(a.floating_parts[0].parents, (Ints{1}));
  EXPECT_EQ(a.floating_substituents[0].parents, (Ints{1, 2}));

  GNode sulfate{"sub", "", "S", "", "", "6", {}};
  GNode gal{"mono", "Gal", "", "b1", "p", "4", {sulfate}};
  GNode root{"mono", "Glc", "", "b1", "p", "", {gal}};
  GNode copy = root;
  copy.children[0].children[0].sub = "P";
  EXPECT_EQ(root.children[0].children[0].sub, "S");
  EXPECT_EQ(copy.children[0].name, "Gal");
}

// Positions compare as numbers, so 9S precedes 10S; a token with no position goes last, and 6S and
// 06S keep their input order. Dedupe drops only tokens of identical text, which is why 06S and 6S
// both survive.
TEST(SortSubs, OrdersByPositionThenRest) {
  struct Case {
    Strings tokens;
    bool dedupe;
    std::string out;
  } cases[] = {
      {{"6S", "2NAc"}, false, "2NAc,6S"},
      {{"10S", "9S"}, false, "9S,10S"},
      {{"?S", "3S", "1000Me"}, false, "3S,?S,1000Me"},
      {{"?Me", "999Ac"}, false, "999Ac,?Me"},
      {{"6S", "06S"}, false, "6S,06S"},
      {{"06S", "6S"}, true, "06S,6S"},
      {{"6S", "2N", "6S"}, true, "2N,6S"},
      {{"6S", "2N", "6S"}, false, "2N,6S,6S"},
      {{"S", "2S"}, false, "2S,S"},
      {{}, false, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(sort_subs(c.tokens, c.dedupe), c.out) << join(c.tokens, " ");
  // A position too large to read throws runtime_error quoting its digits.
  try {
    sort_subs({"99999999999S", "1S"}, false);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Substituent position out of range: \"99999999999\"");
  }
}

namespace {
Vocab vocab_of(Strings concrete, Strings anomer) {
  return Vocab({"Glc"}, {"S"}, concrete, anomer, {"1"});
}
}  // namespace

// The first and fifth columns must have equal lengths, as must the third and fourth; either
// mismatch throws, with the one message checked here.
TEST(Vocab, MismatchedColumnsFail) {
  EXPECT_THROW(Vocab({"a", "b", "c"}, {}, {}, {}, {"1", "1"}), std::runtime_error);
  try {
    Vocab({}, {}, {"a", "b"}, {"1", "2", "3"}, {});
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Mismatched native vocabulary columns");
  }
  EXPECT_NO_THROW(Vocab({"a"}, {}, {}, {}, {"1"}));
}

TEST(Vocab, FuranoseAndConfigurationMaps) {
  Vocab v = vocab_of({"Gal", "Galf", "Araf", "Fru", "Fruf", "Fuc", "L-Fuc", "D-", "Glc", "D-Glc", "GlcNAc", "L-GlcNAc"},
                     Strings(12, "1"));
  EXPECT_EQ(v.furanose_names.at("Gal"), "Galf");
  EXPECT_EQ(v.furanose_names.count("Ara"), 0u);  // no plain Ara listed
  EXPECT_EQ(v.furanose_names.at("Fru"), "Fruf");  // the capital F is skipped
  EXPECT_EQ(v.config_variant.at("Fuc"), "L-Fuc");
  EXPECT_EQ(v.config_variant.count(""), 0u);
  // config gives the L- form only when the stem's L- form is listed, and the D- form only when
  // that is listed; any other letter, including an empty or doubled one, leaves the name as it is.
  EXPECT_EQ(v.config("FucNAc", "L"), "L-FucNAc");
  EXPECT_EQ(v.config("FucNAc", "D"), "FucNAc");
  EXPECT_EQ(v.config("Fuc", ""), "Fuc");
  EXPECT_EQ(v.config("Fuc", "LL"), "Fuc");
  EXPECT_EQ(v.config("Gal", "L"), "Gal");
  // Only the longest stem is tried.
  EXPECT_EQ(v.config("GlcNAc6S", "D"), "GlcNAc6S");
  EXPECT_EQ(v.config("GlcNAc6S", "L"), "L-GlcNAc6S");
  EXPECT_EQ(v.config("Glc", "D"), "D-Glc");
}

TEST(Vocab, AnomericPositions) {
  Vocab v = vocab_of({"Neu5Ac", "Kdo", "Kdo"}, {"2", "1", "2"});
  EXPECT_EQ(v.pos("Neu5Ac"), "2");
  EXPECT_EQ(v.pos("Kdo"), "2");  // the last row wins
  EXPECT_EQ(v.pos("Glc"), "1");
  // Each copy gets its own pattern_cache.
  Vocab copy = v;
  copy.pattern_cache["x"] = "y";
  EXPECT_TRUE(v.pattern_cache.empty());
}
