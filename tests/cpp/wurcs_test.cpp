/*
 * Tests the WURCS reader piece by piece and then as a whole. It checks two section splitters, a
 * hand scan and a regular expression, which must agree wherever both accept. It checks the helpers
 * that read link ends, parent groups and positions. It then checks wurcs_parse, which builds a
 * Record of residue names, parent-child edges, linkages, anomer, alditol flags and floating
 * fragments or substituents. Every parse uses the one static vocabulary from vocab(), and failures
 * are compared by exception text through failure().
 */
#include "readers/wurcs.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "core/text.hpp"
#include "readers/readers.hpp"
#include "helpers.hpp"

using namespace mo;

namespace {

// Built once and returned by const reference, so every parse in this file uses the same instance.
const Vocab& vocab() {
  static const Vocab v({"Glc", "GlcNAc", "Gal"}, {"S", "Me"}, {"Glc", "Gal", "Galf", "Neu5Ac"}, {"1", "1", "1", "2"},
                       {"1", "1", "1"});
  return v;
}

// The record is discarded; tests compare what failure_of reports with the exact text the reader
// throws.
std::string failure(const std::string& text) {
  return failure_of([&] { wurcs_parse(text, vocab()); });
}

const std::string kGlcNAc = "[a2122h-1b_1-5_2*NCC/3=O]";
// The header counts are not checked against the content: NGlycanCore also parses this string with
// 9,9,9 in their place.
const std::string kCore = "WURCS=2.0/3,5,4/[a2122h-1b_1-5_2*NCC/3=O][a1122h-1b_1-5][a1122h-1a_1-5]/1-1-2-3-3/";
// a4-b1 joins carbon 4 of residue a to carbon 1 of residue b; the parser rewrites each link
// child-first, giving b1-4.
const std::string kCoreLinks = "a4-b1_b4-c1_c3-d1_c6-e1";
// Glc, Glc, Gal, all b1.
const std::string kGlcGlcGal = "WURCS=2.0/2,3,2/[a2122h-1b_1-5][a2112h-1b_1-5]/1-1-2/";

}  // namespace

// Both splitters end the sequence at the first character that is neither digit nor dash, and then
// drop the links: 1xyz gives 1, and 1-2- gives 1-2. Only the expression accepts a newline or
// carriage return in the links and unbalanced brackets. Both refuse any version other than 2.0, a
// header without three counts, and a leading space.
TEST(WurcsSections, FastAndRegexSplitters) {
  struct Case {
    std::string text;
    bool fast, regex;
    std::string residues, sequence, links;
  } cases[] = {
      {"WURCS=2.0/1,2,1/[x][y]/1-2/a4-b1", true, true, "[x][y]", "1-2", "a4-b1"},
      {"WURCS=2.0/1,1,0/[x]/1", true, true, "[x]", "1", ""},
      {"WURCS=2.0/1,1,0/[x]/1/", true, true, "[x]", "1", ""},
      {"WURCS=2.0/1,1,0/[x]/1xyz/a4-b1", true, true, "[x]", "1", ""},
      {"WURCS=2.0/1,1,0/[x]/1-2-/a4-b1", true, true, "[x]", "1-2", ""},
      {"WURCS=2.0/1,1,0/[]/12-3/a/b", true, true, "[]", "12-3", "a/b"},
      {"WURCS=2.0/123,45,6789/[x]/1/a4-b1_", true, true, "[x]", "1", "a4-b1_"},
      // Refused by the scan, read by the expression.
      {"WURCS=2.0/1,1,0/[x]/1/a4-b1\n", false, true, "[x]", "1", "a4-b1"},
      {"WURCS=2.0/1,1,0/[x]/1/a4\r-b1", false, true, "[x]", "1", "a4"},
      {"WURCS=2.0/1,1,0/[x[y]/1", false, true, "[x[y]", "1", ""},
      {"WURCS=2.0/1,1,0/[x]z]/1", false, true, "[x]z]", "1", ""},
      {"WURCS=2.0/1,1,0/[x]/y[z]/1", false, true, "[x]/y[z]", "1", ""},
      // Refused by both.
      {"WURCS=2.0/1,1,0/[x]", false, false, "", "", ""},
      {"WURCS=2.0/1,1,0/[x]/", false, false, "", "", ""},
      {"WURCS=2.0/1,1,0/[x]/-1", false, false, "", "", ""},
      {"WURCS=2.0/1,1,0/[x/1", false, false, "", "", ""},
      {"WURCS=2.0/1,1,0//1", false, false, "", "", ""},
      {"WURCS=2.0/1,1/[x]/1", false, false, "", "", ""},
      {"WURCS=2.0/1,1,0+/[x]/1", false, false, "", "", ""},
      {"WURCS=2.1/1,1,0/[x]/1", false, false, "", "", ""},
      {" WURCS=2.0/1,1,0/[x]/1", false, false, "", "", ""},
      {"WURCS=2.0/1,1,0/[x\n]/1", false, false, "", "", ""},
      {"", false, false, "", "", ""},
  };
  for (const auto& c : cases) {
    WSections fast, regex;
    EXPECT_EQ(wurcs_sections(c.text, fast), c.fast) << c.text;
    EXPECT_EQ(wurcs_sections_regex(c.text, regex), c.regex) << c.text;
    // The scan's result is used when the scan accepts, otherwise the expression's.
    const WSections& got = c.fast ? fast : regex;
    if (!c.fast && !c.regex) continue;
    EXPECT_EQ(got.residues, c.residues) << c.text;
    EXPECT_EQ(got.sequence, c.sequence) << c.text;
    EXPECT_EQ(got.links, c.links) << c.text;
    if (c.fast && c.regex) {
      EXPECT_EQ(regex.residues, fast.residues) << c.text;
      EXPECT_EQ(regex.sequence, fast.sequence) << c.text;
      EXPECT_EQ(regex.links, fast.links) << c.text;
    }
  }
}

// Text the expression cannot match must be refused at once, however many
// bracket groups it holds (backtracking through them is exponential).
TEST(WurcsSections, RegexRefusesManyGroupsQuickly) {
  std::string groups;
  // 200 groups of 15 characters, 3000 in all.
  for (int i = 0; i < 200; ++i) groups += "[a2122h-1b_1-5]";
  auto start = std::chrono::steady_clock::now();
  for (const std::string& tail :
       {std::string("x"), std::string(""), std::string("/"), std::string("/x"), std::string("\n/1")}) {
    WSections s;
    EXPECT_FALSE(wurcs_sections_regex("WURCS=2.0/1,200,0/" + groups + tail, s)) << tail;
    // The full parse must refuse the same texts with the plain section failure.
    EXPECT_EQ(failure("WURCS=2.0/1,200,0/" + groups + tail), "Invalid WURCS");
  }
  // One bound covers all five tails together.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // And reads the many groups when it can.
  WSections s;
  // A stray x] after the last group still matches, so the residue section runs to the final
  // bracket and the trailing newline is accepted.
  EXPECT_TRUE(wurcs_sections_regex("WURCS=2.0/1,200,0/" + groups + "x]/1\n", s));
  EXPECT_EQ(s.residues, groups + "x]");
}

TEST(WurcsLinkEnds, LettersAndEnds) {
  // Lower case a..z map to 1..26 and upper case A..Z to 27..52; any other character throws
  // runtime_error.
  EXPECT_EQ(wurcs_letter('a'), 1);
  EXPECT_EQ(wurcs_letter('z'), 26);
  EXPECT_EQ(wurcs_letter('A'), 27);
  EXPECT_EQ(wurcs_letter('Z'), 52);
  for (char c : {'1', '?', '-', '|', '{', '@', '\0'}) EXPECT_THROW(wurcs_letter(c), std::runtime_error) << c;

  struct Case {
    std::string text;
    int32_t limit;
    int32_t residue;
    std::string position;  // or the failure
  } ends[] = {
      {"a4", 2, 1, "4"},
      {"b?", 2, 2, "?"},
      {"b", 2, 2, ""},
      {"b4~n", 2, 2, "4~n"},
      {"c1", 2, 0, "Unknown WURCS endpoint"},
      {"", 2, 0, "Empty WURCS endpoint"},
      {"4b", 2, 0, "Invalid WURCS residue ID"},
  };
  // The position is the text after the letter, kept as written: 4~n stays 4~n and a bare letter
  // gives an empty position. The limit is the residue count, so c with limit 2 is unknown. Cases
  // with residue 0 expect the exception text in place of the position.
  for (const auto& c : ends) {
    try {
      WEnd e = wurcs_endpoint(c.text, c.limit);
      EXPECT_EQ(e.residue, c.residue) << c.text;
      EXPECT_EQ(e.position, c.position) << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(c.residue, 0) << c.text;
      EXPECT_EQ(std::string(e.what()), c.position) << c.text;
    }
  }

  struct Group {
    std::string text;
    int32_t residue;
    std::string position;
  } groups[] = {
      {"a3|a6", 1, "3/6"},
      {"a4|a4", 1, "4/4"},
      {"b3|a?", 2, "?"},
      {"a6|b3", 1, "6/3"},
      {"a", 1, ""},
      {"a3||a6", 0, "Empty WURCS endpoint"},
      {"a3|c6", 0, "Unknown WURCS endpoint"},
  };
  // The residue reported is that of the first piece even when later pieces name others (a6|b3
  // gives 1, b3|a? gives 2). Positions join with / in written order, so a3|a6 gives 3/6 and a4|a4
  // keeps 4/4, and a ? in any piece turns the whole into ?.
  for (const auto& c : groups) {
    try {
      WEnd e = wurcs_group_endpoint(c.text, 2);
      EXPECT_EQ(e.residue, c.residue) << c.text;
      EXPECT_EQ(e.position, c.position) << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(c.residue, 0) << c.text;
      EXPECT_EQ(std::string(e.what()), c.position) << c.text;
    }
  }
}

TEST(WurcsLinkEnds, AnomericEnds) {
  WResidue b1{"Glc", "b1", "", false}, a2{"Neu5Ac", "a2", "", false}, unknown{"Hex", "?1", "", false},
      none{"Glc", "?\?", "", false}, alditol{"Glc", "?1", "", true};
  std::vector<const WResidue*> rs = {&b1, &a2, &unknown, &none, &alditol};
  struct Case {
    std::string end;
    bool at_anomer;
  } cases[] = {
      {"a1", true}, {"a4", false}, {"a?", true},  {"b2", true},  {"b1", false}, {"c1", true},
      {"c?", true}, {"d?", true},  {"d1", false}, {"e?", false}, {"e1", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wurcs_at_anomer(rs, wurcs_endpoint(c.end, 5)), c.at_anomer) << c.end;
    EXPECT_EQ(wurcs_group_at_anomer(c.end, rs), c.at_anomer) << c.end;
  }
  struct Group {
    std::string text;
    bool at_anomer;
  } groups[] = {
      {"a4|a1", true},  // some piece on the anomeric carbon
      {"a3|a6", false}, {"a?|b?", true},  {"a?|b4", false}, {"c1|c?", true},
      {"c4|c?", false}, {"e?|a1", false}, {"b4|a1", false},  // only the first piece's residue is asked
  };
  // Going by these cases, a group counts when a piece sits on the first residue's anomeric carbon
  // or every piece is ?. A single ? next to a numbered piece does not count (a?|b4, c4|c?).
  for (const auto& c : groups) EXPECT_EQ(wurcs_group_at_anomer(c.text, rs), c.at_anomer) << c.text;
  // f lies beyond the five residues.
  EXPECT_THROW(wurcs_group_at_anomer("f1", rs), std::runtime_error);
}

TEST(WurcsLinkEnds, ParentGroupsAndPositions) {
  // Pieces group by residue in first-seen order, and each residue must list the same positions in
  // the first residue's order. Repeats collapse: c10|b2|c2|b10|c2 gives residues 3,2 and positions
  // 10,2. Positions that differ between residues, as in a3|b4, throw.
  WParents p = wurcs_parents("a3|a6|b6|b3", 2);
  EXPECT_EQ(p.residues, (Ints{1, 2}));
  EXPECT_EQ(p.positions, (Strings{"3", "6"}));
  p = wurcs_parents("c10|b2|c2|b10|c2", 3);
  EXPECT_EQ(p.residues, (Ints{3, 2}));
  EXPECT_EQ(p.positions, (Strings{"10", "2"}));
  p = wurcs_parents("b?", 3);
  EXPECT_EQ(p.residues, (Ints{2}));
  EXPECT_EQ(p.positions, (Strings{"?"}));
  for (const char* text : {"a3|b4", "a3|a6|b3", "a?|b4"}) {
    try {
      wurcs_parents(text, 2);
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Parent-specific WURCS positions unsupported") << text;
    }
  }
  EXPECT_THROW(wurcs_parents("a3|", 2), std::runtime_error);

  // Duplicates drop and first order is kept (6,3,6 gives 6/3); any ? or -1 gives ?; an empty list
  // gives empty text.
  EXPECT_EQ(wurcs_join_positions({"3", "6"}), "3/6");
  EXPECT_EQ(wurcs_join_positions({"6", "3", "6"}), "6/3");
  EXPECT_EQ(wurcs_join_positions({"3", "?"}), "?");
  EXPECT_EQ(wurcs_join_positions({"-1"}), "?");
  EXPECT_EQ(wurcs_join_positions({}), "");

  // The cases fit following each entry as a parent link from index 4 until an entry points to
  // itself. Here 4→3→2→1→1 gives 1; in the second vector entry 4 points to itself.
  EXPECT_EQ(wurcs_find_root({0, 1, 1, 2, 3}, 4), 1);
  EXPECT_EQ(wurcs_find_root({0, 1, 1, 2, 4}, 4), 4);
}

TEST(WurcsParse, NGlycanCore) {
  for (const std::string& text : {kCore + kCoreLinks, kCore + kCoreLinks + "\n", kCore + "b1-a4_c1-b4_d1-c3_e1-c6",
                                  "WURCS=2.0/9,9,9/" + kCore.substr(16) + kCoreLinks}) {
    Record r = wurcs_parse(text, vocab());
    EXPECT_EQ(r.mono, (Strings{"GlcNAc", "GlcNAc", "Man", "Man", "Man"})) << text;
    EXPECT_EQ(r.sub, Strings(5, "")) << text;
    // Edges are flat parent-child pairs (1→2, 2→3, 3→4, 3→5), and linkage i belongs to pair i.
    EXPECT_EQ(r.edges, (Ints{1, 2, 2, 3, 3, 4, 3, 5})) << text;
    EXPECT_EQ(r.linkage, (Strings{"b1-4", "b1-4", "a1-3", "a1-6"})) << text;
    EXPECT_EQ(r.anomer, "b1") << text;
    EXPECT_FALSE(r.alditol);
    EXPECT_FALSE(r.inner_alditol);
    EXPECT_TRUE(r.floating_parts.empty());
    EXPECT_TRUE(r.floating_substituents.empty());
  }
  // Asking parse_direct for the "wurcs" format reaches the same reader.
  EXPECT_EQ(parse_direct(kCore + kCoreLinks, "wurcs", vocab()).mono.size(), 5u);
}

TEST(WurcsParse, SingleResidue) {
  // Text after a one-residue sequence is ignored, and empty link pieces between underscores are
  // skipped.
  for (const char* tail : {"/1", "/1xyz", "/1/", "/1/__"}) {
    Record r = wurcs_parse("WURCS=2.0/1,1,0/" + kGlcNAc + tail, vocab());
    EXPECT_EQ(r.mono, (Strings{"GlcNAc"})) << tail;
    EXPECT_TRUE(r.edges.empty()) << tail;
    EXPECT_EQ(r.anomer, "b1") << tail;
  }
}

TEST(WurcsParse, LinkOrientationAndAlternatives) {
  struct Case {
    std::string links;
    Ints edges;
    Strings linkage;
  } cases[] = {
      {"a4-b1", {1, 2}, {"b1-4"}},      {"b1-a4", {1, 2}, {"b1-4"}}, {"a4|a6-b1", {1, 2}, {"b1-4/6"}},
      {"b1-a4|a6", {1, 2}, {"b1-4/6"}}, {"a?-b1", {1, 2}, {"b1-?"}}, {"a4|a?-b1", {1, 2}, {"b1-?"}},
      {"b?-a4", {1, 2}, {"b?-4"}},      {"a1-b1", {1, 2}, {"b1-1"}},  // both on their anomeric carbon: written order
      {"a4-b1~n", {1, 2}, {"b1~n-4"}},
  };
  for (const auto& c : cases) {
    // The end on its residue's anomeric carbon becomes the child and is written first, so a4-b1
    // and b1-a4 agree. Alternative parent positions join with / and collapse to ? if any is ?. A
    // tail such as ~n stays with the child's carbon. b?-a4 counts b? as anomeric.
    Record r = wurcs_parse("WURCS=2.0/1,2,1/[a2122h-1b_1-5]/1-1/" + c.links, vocab());
    EXPECT_EQ(r.edges, c.edges) << c.links;
    EXPECT_EQ(r.linkage, c.linkage) << c.links;
  }
  // A sialic acid's anomeric carbon is 2; an alditol has none.
  Record r = wurcs_parse("WURCS=2.0/2,2,1/[a2112h-1b_1-5][Aad21122h-2a_2-6_5*NCC/3=O]/1-2/b2-a3", vocab());
  EXPECT_EQ(r.edges, (Ints{1, 2}));
  EXPECT_EQ(r.linkage, (Strings{"a2-3"}));
  EXPECT_EQ(r.mono, (Strings{"Gal", "Neu5Ac"}));
  // b1 is anomeric, so the alditol h2122h becomes the root parent, and the record's anomer is the
  // alditol's ?1.
  r = wurcs_parse("WURCS=2.0/2,2,1/[h2122h][a2112h-1b_1-5]/1-2/b1-a4", vocab());
  EXPECT_EQ(r.edges, (Ints{1, 2}));
  EXPECT_EQ(r.linkage, (Strings{"b1-4"}));
  EXPECT_TRUE(r.alditol);
  EXPECT_EQ(r.anomer, "?1");
}

TEST(WurcsParse, FloatingFragments) {
  // A closing } marks a floating link: residue c may hang from carbon 3 or 6 of residue a, so it
  // forms its own fragment rooted at 3 with linkage b1-3/6.
  Record r = wurcs_parse(kGlcGlcGal + "a4-b1_c1-a3|a6}", vocab());
  EXPECT_EQ(r.edges, (Ints{1, 2}));
  EXPECT_EQ(r.linkage, (Strings{"b1-4"}));
  ASSERT_EQ(r.floating_parts.size(), 1u);
  EXPECT_EQ(r.floating_parts[0].root, 3);
  EXPECT_EQ(r.floating_parts[0].nodes, (Ints{3}));
  EXPECT_EQ(r.floating_parts[0].linkage, "b1-3/6");
  EXPECT_EQ(r.floating_parts[0].parents, (Ints{1}));
  EXPECT_EQ(r.anomer, "b1");

  struct Case {
    std::string links;
    Ints nodes;
    std::string linkage;
    Ints parents;
  } cases[] = {
      {"a4-b1_c1-a?|b?}", {3}, "b1-?", {}},          // every residue outside: unrestricted
      {"a4-b1_c1-a3|a4|b3|b4}", {3}, "b1-3/4", {}},  // both keep a free position
      {"a4-b1_c1-b?}", {3}, "b1-?", {2}},
      {"a4-c1_b1-a3}", {2}, "b1-3", {1}},
  };
  // Parents lists the candidate residues, and it is empty when every residue outside the fragment
  // stays possible.
  for (const auto& c : cases) {
    Record f = wurcs_parse(kGlcGlcGal + c.links, vocab());
    ASSERT_EQ(f.floating_parts.size(), 1u) << c.links;
    EXPECT_EQ(f.floating_parts[0].nodes, c.nodes) << c.links;
    EXPECT_EQ(f.floating_parts[0].linkage, c.linkage) << c.links;
    EXPECT_EQ(f.floating_parts[0].parents, c.parents) << c.links;
  }

  // Residue 1 has both positions taken.
  Record t = wurcs_parse("WURCS=2.0/2,4,3/[a2122h-1b_1-5][a2112h-1b_1-5]/1-1-1-2/a4-b1_a6-c1_d1-a4|a6|b4|b6}", vocab());
  ASSERT_EQ(t.floating_parts.size(), 1u);
  // Links a4 and a6 already fill both candidate carbons of residue 1, so only residue 2 remains as
  // parent, still at 4 or 6.
  EXPECT_EQ(t.floating_parts[0].linkage, "b1-4/6");
  EXPECT_EQ(t.floating_parts[0].parents, (Ints{2}));

  // A fragment of two residues on one of two antennae of a three-residue core.
  Record a =
      wurcs_parse("WURCS=2.0/2,5,4/[a1122h-1b_1-5][a2112h-1b_1-5]/1-1-1-2-2/a3-b1_a6-c1_d4-e1_d1-b2|c2}", vocab());
  ASSERT_EQ(a.floating_parts.size(), 1u);
  EXPECT_EQ(a.floating_parts[0].root, 4);
  EXPECT_EQ(a.floating_parts[0].nodes, (Ints{4, 5}));
  EXPECT_EQ(a.floating_parts[0].linkage, "b1-2");
  EXPECT_EQ(a.floating_parts[0].parents, (Ints{2, 3}));
  // roots() lists the main root and then the fragment's own root, d at 4.
  EXPECT_EQ(a.roots(), (Ints{1, 4}));
  EXPECT_EQ(a.anomer, "b1");
}

TEST(WurcsParse, FloatingSubstituents) {
  struct Case {
    std::string text;
    std::string substituent;
    Ints parents;
  } cases[] = {
      {"WURCS=2.0/1,2,1/[a2122h-1b_1-5]/1-1/a4-b1_a?|b?}*OSO/3=O/3=O", "?S", {}},
      {"WURCS=2.0/1,2,1/[a2122h-1b_1-5]/1-1/a4-b1_a3|a6}*OC", "3/6Me", {1}},
      {"WURCS=2.0/1,2,1/[a2122h-1b_1-5]/1-1/a3-b1_a4|a6|b4|b6}*OC", "4/6Me", {}},
      {"WURCS=2.0/1,2,1/[a2122h-1b_1-5]/1-1/a4-b1_a4|a6|b4|b6}*OC", "Unrepresentable parent-position combinations", {}},
      {"WURCS=2.0/1,2,1/[a2122h-1b_1-5]/1-1/a4-b1_a4|a6}*OC", "6Me", {1}},  // 4 of residue 1 is taken
      {"WURCS=2.0/1,2,1/[a2122h-1b_1-5_6*OSO/3=O/3=O]/1-1/a4-b1_a6|b6}*OSO/3=O/3=O",
       "No feasible parent after excluding occupied carbon positions",
       {}},
      {"WURCS=2.0/1,2,1/[a2122h-1b_1-5]/1-1/a4-b1_b2}*NSO/3=O/3=O", "2S", {2}},
      {"WURCS=2.0/1,2,1/[a2122h-1b_1-5]/1-1/a4-b1_b-1}*OC", "?Me", {2}},
  };
  for (const auto& c : cases) {
    // Only the expected failure texts contain spaces; codes such as 3/6Me never do.
    if (c.substituent.find(' ') != std::string::npos) {
      EXPECT_EQ(failure(c.text), c.substituent) << c.text;
      continue;
    }
    // In a3|a6}*OC the substituent takes the group's positions as 3/6Me on residue 1. When a4 is
    // taken by a link, residue 1 keeps only 6 while residue 2 keeps 4 and 6. The two parents then
    // differ and cannot share one position text.
    Record r = wurcs_parse(c.text, vocab());
    ASSERT_EQ(r.floating_substituents.size(), 1u) << c.text;
    EXPECT_EQ(r.floating_substituents[0].substituent, c.substituent) << c.text;
    EXPECT_EQ(r.floating_substituents[0].parents, c.parents) << c.text;
  }
}

// An alditol as the root parent sets alditol; one elsewhere sets inner_alditol, and the root's own
// anomer is still reported.
TEST(WurcsParse, AlditolsAtTheRootAndInside) {
  Record r = wurcs_parse("WURCS=2.0/2,2,1/[h2122h][a2112h-1b_1-5]/1-2/a4-b1", vocab());
  EXPECT_TRUE(r.alditol);
  EXPECT_FALSE(r.inner_alditol);
  r = wurcs_parse("WURCS=2.0/2,2,1/[a2112h-1b_1-5][h2122h]/1-2/a4-b1", vocab());
  EXPECT_FALSE(r.alditol);
  EXPECT_TRUE(r.inner_alditol);
  EXPECT_EQ(r.anomer, "b1");
}

TEST(WurcsParse, Failures) {
  // One Glc used twice, as a and b, so each appended link text is tested on two residues.
  const std::string one = "WURCS=2.0/1,2,1/[a2122h-1b_1-5]/1-1/";
  struct Case {
    std::string text, message;
  } cases[] = {
      {"WURCS=2.1/1,1,0/" + kGlcNAc + "/1", "Invalid WURCS"},
      {"WURS=2.0/1,1,0/" + kGlcNAc + "/1", "Invalid WURCS"},
      {"WURCS=2.0/1,1,0/" + kGlcNAc, "Invalid WURCS"},
      {"WURCS=2.0/1,1,0/" + kGlcNAc + "/", "Invalid WURCS"},
      {"", "Invalid WURCS"},
      {kCore.substr(0, kCore.size() - 10) + "0-3-3/" + kCoreLinks, "Invalid WURCS residue sequence"},
      {kCore.substr(0, kCore.size() - 10) + "4-3-3/" + kCoreLinks, "Invalid WURCS residue sequence"},
      {"WURCS=2.0/1,1,0/" + kGlcNAc + "/99999999999", "WURCS sequence number out of range: \"99999999999\""},
      {"WURCS=2.0/1,1,0/" + kGlcNAc + "/2147483648", "WURCS sequence number out of range: \"2147483648\""},
      {"WURCS=2.0/1,1,0/[zzz]/1", "Unable to parse residue: \"zzz\""},
      {"WURCS=2.0/2,1,0/" + kGlcNAc + "[zzz]/1", "Unable to parse residue: \"zzz\""},  // unused residues decode too
      {kCore + "a4-f1_b4-c1_c3-d1_c6-e1", "Unknown WURCS endpoint"},
      {kCore + "a4-b1-c1", "Invalid WURCS linkage"},
      {kCore + "a4b1", "Invalid WURCS linkage"},
      {kCore + "a4-4b", "Invalid WURCS residue ID"},
      {kCore + "a4-", "Empty WURCS endpoint"},
      {kCore + "-", "Empty WURCS endpoint"},
      {kCore + "a4|-b1", "Empty WURCS endpoint"},
      {one + "a4-b1_c1", "Invalid WURCS linkage"},
      {one + "a4-z1", "Unknown WURCS endpoint"},
      {one + "a1-b1}}", "Invalid floating WURCS linkage"},
      {one + "a1}", "Invalid floating WURCS linkage"},
      {one + "b1-a1-a2}", "Invalid floating WURCS linkage"},
      {one + "b1-a4}x", "Invalid floating WURCS suffix"},
      {one + "a?|b?}-{a?|b?", "Invalid floating WURCS suffix"},
      {one + "a?|b?}*XYZ", "Unknown floating WURCS substituent"},
      {one + "a3|b4}*OC", "Parent-specific WURCS positions unsupported"},
      {one + "b1-a3|b4}", "Parent-specific WURCS positions unsupported"},
      {one + "a?|}*OC", "Empty WURCS endpoint"},
      {one + "}*OC", "Empty WURCS endpoint"},
      {one + "b1-}", "Empty WURCS endpoint"},
      {one + "-a3}", "Empty WURCS endpoint"},
      {one + "b1-c3}", "Unknown WURCS endpoint"},
      {one + "a4-b1_b1-b3}", "No external WURCS candidate"},
      {kGlcGlcGal + "c1-a3}", "Missing main WURCS root"},
      {one, "Missing main WURCS root"},
      {one + "a4-b1_b4-a1", "Missing main WURCS root"},
      {kGlcGlcGal + "a3-b1_c1-a3}", "No feasible parent after excluding occupied acceptor positions"},
  };
  // kCore minus its last 10 characters, 1-1-2-3-3/, takes a new sequence. 0 and 4 both fall
  // outside the three listed residues. 2147483648 is one more than the largest 32-bit int, so
  // sequence numbers are range-checked as 32-bit values.
  for (const auto& c : cases) EXPECT_EQ(failure(c.text), c.message) << c.text;
}

// Every prefix of a realistic string, and the string with each character
// removed, gives a record or a failure text.
TEST(WurcsParse, DamagedStringsFailCleanly) {
  const std::string text =
      "WURCS=2.0/5,8,7/[a2122h-1b_1-5_2*NCC/3=O][a1122h-1b_1-5][a1122h-1a_1-5][a2112h-1b_1-5]"
      "[Aad21122h-2a_2-6_5*NCC/3=O]/1-1-2-3-3-4-5-1/a4-b1_b4-c1_c3-d1_c6-e1_f1-d2|e2}_g2-f3|f6}_h1-a6|b6}";
  EXPECT_NO_THROW(wurcs_parse(text, vocab()));
  for (size_t n = 0; n < text.size(); ++n) {
    // For each n, test the first n characters and the text with character n removed.
    for (const std::string& bad : {text.substr(0, n), text.substr(0, n) + text.substr(n + 1)}) {
      try {
        wurcs_parse(bad, vocab());
      } catch (const std::exception& e) {
        // A parse that fails must carry a non-empty text; one that succeeds needs no check.
        EXPECT_STRNE(e.what(), "") << bad;
      }
    }
  }
}
