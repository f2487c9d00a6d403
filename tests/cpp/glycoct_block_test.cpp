/*
 * These tests feed glycoct_block the lines of one GlycoCT block and check the residues, edges and
 * UND attachment it returns. Lines before "RES" are skipped. "RES" lines become CResidue entries
 * keyed by their leading number, and "LIN" lines become edges. When the second argument is
 * nonzero, the ParentIDs and SubtreeLinkageID lines fill the und_ fields. Failing inputs are
 * compared by exception text through block_error. Each expectation is tagged with its input so
 * that a failing row names itself.
 */
#include <gtest/gtest.h>

#include "core/text.hpp"
#include "readers/glycoct.hpp"
#include "helpers.hpp"

using namespace mo;

namespace {

// Wraps the call so a case can compare the thrown message directly; the cases that parse without
// error expect an empty string.
std::string block_error(const Strings& lines, int und) {
  return failure_of([&] { glycoct_block(lines, und); });
}

}  // namespace

// The letter before the colon gives the kind: "b" gives "mono" and "s" gives "sub". The link
// "1:1d(2+1)2n" gives parent 1, child 2, parent_pos "2" (left of "+") and child_pos "1".
TEST(GlycoctBlock, ReadsResiduesAndLinks) {
  CBlock b = glycoct_block({"RES", "1b:b-dglc-HEX-1:5", "2s:n-acetyl", "LIN", "1:1d(2+1)2n"}, 0);
  ASSERT_EQ(b.residues.size(), 2u);
  const CResidue& m = b.residues[0];
  EXPECT_EQ(m.id, 1);
  EXPECT_EQ(m.kind, "mono");
  EXPECT_EQ(m.base, "dglc-HEX-1:5");
  EXPECT_EQ(m.anomer, "b");
  EXPECT_EQ(m.carbon, "1");
  EXPECT_FALSE(m.alditol);
  const CResidue& s = b.residues[1];
  EXPECT_EQ(s.id, 2);
  EXPECT_EQ(s.kind, "sub");
  EXPECT_EQ(s.base, "n-acetyl");
  // A substituent line carries no anomer or ring, so both fields stay empty.
  EXPECT_EQ(s.anomer, "");
  EXPECT_EQ(s.carbon, "");
  ASSERT_EQ(b.edges.size(), 1u);
  EXPECT_EQ(b.edges[0].parent, 1);
  EXPECT_EQ(b.edges[0].child, 2);
  EXPECT_EQ(b.edges[0].parent_pos, "2");
  EXPECT_EQ(b.edges[0].child_pos, "1");
  EXPECT_TRUE(b.und_parents.empty());
}

// The anomer is taken from the first character of the text: "a", "b", "x" and "o" are seen here,
// but "d" is not. It is removed from the base only when a hyphen follows, so "xyl-HEX-1:5" keeps
// its "x". The carbon is the digit run before the ring colon: "1:" gives "1", while "12x:5" or no
// ring gives "". The id comes from the first digit run before the colon, so "a3x4b" gives 3.
TEST(GlycoctBlock, ReadsAnomerCarbonAndAlditolOfResidueLines) {
  struct Case {
    std::string line;
    int32_t id;
    std::string base, anomer, carbon;
    bool alditol;
  } cases[] = {
      {"1b:x-dglc-HEX-x:x", 1, "dglc-HEX-x:x", "x", "x", false},
      {"1b:o-dglc-HEX-0:0|1:aldi", 1, "dglc-HEX-0:0|1:aldi", "o", "0", true},
      {"1b:dglc-HEX-1:5", 1, "dglc-HEX-1:5", "", "1", false},
      {"1b:a", 1, "a", "a", "", false},
      {"1b:xyl-HEX-1:5", 1, "xyl-HEX-1:5", "x", "1", false},  // a letter without its hyphen stays in the base
      {"1b:a-dgro-dgal-NON-2:6|1:a|2:keto|3:d", 1, "dgro-dgal-NON-2:6|1:a|2:keto|3:d", "a", "2", false},
      {"1b:b-dglc-HEX-1:", 1, "dglc-HEX-1:", "b", "1", false},  // carbon needs only the colon
      {"1b:b-dglc-HEX", 1, "dglc-HEX", "b", "", false},
      {"1b:b-dglc-HEX-12x:5", 1, "dglc-HEX-12x:5", "b", "", false},
      {"12b:b-dgal-HEX-1:5", 12, "dgal-HEX-1:5", "b", "1", false},
      {"a3x4b:b-dgal-HEX-1:5", 3, "dgal-HEX-1:5", "b", "1", false},
      {"1b:", 1, "", "", "", false},
  };
  for (const auto& c : cases) {
    CBlock b = glycoct_block({"RES", c.line}, 0);
    ASSERT_EQ(b.residues.size(), 1u) << c.line;
    const CResidue& r = b.residues[0];
    EXPECT_EQ(r.id, c.id) << c.line;
    EXPECT_EQ(r.kind, "mono") << c.line;
    EXPECT_EQ(r.base, c.base) << c.line;
    EXPECT_EQ(r.anomer, c.anomer) << c.line;
    EXPECT_EQ(r.carbon, c.carbon) << c.line;
    EXPECT_EQ(r.alditol, c.alditol) << c.line;
  }
}

// A repeated RES number overwrites the earlier residue in its slot instead of appending. Here
// "3s:methyl" replaces monosaccharide 3 completely (kind, base and an empty carbon), and residue 4
// stays second.
TEST(GlycoctBlock, RepeatedResNumberReplacesInPlace) {
  CBlock b = glycoct_block({"RES", "3b:b-dglc-HEX-1:5", "4s:sulfate", "3s:methyl"}, 0);
  ASSERT_EQ(b.residues.size(), 2u);
  EXPECT_EQ(b.residues[0].id, 3);
  EXPECT_EQ(b.residues[0].kind, "sub");
  EXPECT_EQ(b.residues[0].base, "methyl");
  EXPECT_EQ(b.residues[0].carbon, "");
  EXPECT_EQ(b.residues[1].id, 4);
}

// A link line is "N:", then the parent digits, one optional type letter, then "(" parent positions
// "+" child positions ")", then the child digits. Text after the child number is ignored. "-1"
// marks an unknown position and "|" separates alternatives, but an empty side or alternative, a
// missing id, or a letter such as "x" makes the line drop silently instead of throwing.
TEST(GlycoctBlock, ScansLinkLines) {
  struct Case {
    std::string line;
    bool kept;
    int32_t parent, child;
    std::string parent_pos, child_pos;
  } cases[] = {
      {"3:2o(3|6+1)4d", true, 2, 4, "3|6", "1"},
      {"3:2o(-1+1)4d", true, 2, 4, "-1", "1"},
      {"3:2o(3+1|2)4d", true, 2, 4, "3", "1|2"},
      {"3:2o(-1|2+-1)4d", true, 2, 4, "-1|2", "-1"},
      {"3:2(4+1)5", true, 2, 5, "4", "1"},
      {"3:2o(3+1)4dJUNK", true, 2, 4, "3", "1"},
      {"3:12d(2+1)13n", true, 12, 13, "2", "1"},
      {"3:2x(3+1)4d", false, 0, 0, "", ""},
      {"3:2o(3+1 4d", false, 0, 0, "", ""},
      {"3:2o(+1)4d", false, 0, 0, "", ""},
      {"3:2o(3+)4d", false, 0, 0, "", ""},
      {"3:2o(3|+1)4d", false, 0, 0, "", ""},
      {"3:2o(3+1)d", false, 0, 0, "", ""},
      {"3:o(3+1)4d", false, 0, 0, "", ""},
      {":2o(3+1)4d", false, 0, 0, "", ""},
      {"33", false, 0, 0, "", ""},
      {"3:2o(-", false, 0, 0, "", ""},
      {"x:2o(3+1)4d", false, 0, 0, "", ""},
  };
  for (const auto& c : cases) {
    CBlock b = glycoct_block({"RES", "LIN", c.line}, 0);
    // ASSERT leaves the test on a size mismatch, so edges[0] is never read from an empty vector.
    ASSERT_EQ(b.edges.size(), c.kept ? 1u : 0u) << c.line;
    if (!c.kept) continue;
    EXPECT_EQ(b.edges[0].parent, c.parent) << c.line;
    EXPECT_EQ(b.edges[0].child, c.child) << c.line;
    EXPECT_EQ(b.edges[0].parent_pos, c.parent_pos) << c.line;
    EXPECT_EQ(b.edges[0].child_pos, c.child_pos) << c.line;
  }
}

// Even with an unusable header and stray lines, the first block parses: it expects no residues and
// a single edge.
TEST(GlycoctBlock, SkipsUnusableLinesButRejectsColonLines) {
  CBlock b = glycoct_block({"header", "x:y", "RES", "comment", "b:dglc-HEX-1:5", "ParentIDs:1", "LIN", "junk",
                            "1:1o(4+1)9d"},
                           0);
  EXPECT_TRUE(b.residues.empty());  // lines before RES, lines without ':' or number are skipped
  EXPECT_EQ(b.edges.size(), 1u);    // links are not checked against residues here

  struct Case {
    Strings lines;
    int und;
    std::string message;
  } cases[] = {
      {{"RES", "foo:bar"}, 0, "Invalid GlycoCT residue"},
      {{"RES", ":b-dglc"}, 0, "Invalid GlycoCT residue"},
      {{"RES", "1x:b-dglc"}, 0, "Invalid GlycoCT residue"},
      {{"RES", "REP1:13o(4+1)10d=-1--1"}, 0, "Invalid GlycoCT residue"},
      {{"RES", "1b:b-dglc\r-HEX-1:5"}, 0, "Invalid GlycoCT residue"},  // a line break inside the text
      {{"RES", "1b\r:b-dglc-HEX-1:5"}, 0, "Invalid GlycoCT residue"},
      {{"RES", "99999999999b:b-dglc-HEX-1:5"}, 0, "GlycoCT residue ID out of range: \"99999999999\""},
      {{"RES", "LIN", "1:99999999999o(4+1)2d"}, 0, "GlycoCT parent residue ID out of range: \"99999999999\""},
      {{}, 0, "Invalid GlycoCT sections"},
      {{"LIN"}, 0, "Invalid GlycoCT sections"},
      {{"RES", "RES"}, 0, "Invalid GlycoCT sections"},
      {{"RES", "LIN", "LIN"}, 0, "Invalid GlycoCT sections"},
      {{" RES", "1b:b-dglc-HEX-1:5"}, 0, "Invalid GlycoCT sections"},  // headers are whole lines
      {{"RES", "1b:b-dglc-HEX-1:5", "LIN"}, 0, ""},
      {{"RES"}, 0, ""},
  };
  // join with " / " labels the failing case by all of its lines.
  for (const auto& c : cases) EXPECT_EQ(block_error(c.lines, c.und), c.message) << join(c.lines, " / ");

  // A carriage return ahead of the residue text is allowed.
  CBlock cr = glycoct_block({"RES", "x\r1b:b-dglc-HEX-1:5"}, 0);
  // A carriage return before the residue number is allowed, while one inside the id or the text
  // fails in the table above.
  ASSERT_EQ(cr.residues.size(), 1u);
  EXPECT_EQ(cr.residues[0].id, 1);
  EXPECT_EQ(cr.residues[0].base, "dglc-HEX-1:5");
}

// In UND mode the block opens with the UND header and its two metadata lines. ParentIDs is split
// on "|" with order and repeats kept ({1,5,1}), and "(3|6+1)" fills und_parent_pos "3|6" and
// und_child_pos "1".
TEST(GlycoctBlock, ReadsUndAttachment) {
  CBlock b = glycoct_block(
      {"UND1:100.0:100.0", "ParentIDs:1|5|1", "SubtreeLinkageID1:o(3|6+1)d", "RES", "4b:b-dgal-HEX-1:5"}, 1);
  EXPECT_EQ(b.und_parents, (Ints{1, 5, 1}));
  EXPECT_EQ(b.und_parent_pos, "3|6");
  EXPECT_EQ(b.und_child_pos, "1");
  ASSERT_EQ(b.residues.size(), 1u);
  EXPECT_EQ(b.residues[0].id, 4);

  // The metadata lines may follow RES: the second block puts them after its residue and still
  // reads them.
  CBlock q = glycoct_block({"RES", "4s:sulfate", "ParentIDs:1", "SubtreeLinkageID12:(-1+-1)"}, 1);
  EXPECT_EQ(q.und_parent_pos, "-1");
  EXPECT_EQ(q.und_child_pos, "-1");
  EXPECT_EQ(q.residues.size(), 1u);  // attachment lines are read in any section

  const Strings ok = {"RES", "4b:b-dgal-HEX-1:5"};
  // Puts the metadata lines ahead of the RES section; extra is taken by value, so each case gets
  // its own copy.
  auto with = [&](Strings extra) {
    extra.insert(extra.end(), ok.begin(), ok.end());
    return extra;
  };
  // ParentIDs and SubtreeLinkageID must each appear once. An empty, non-numeric, negative or
  // doubled-bar parent list fails. On the attachment, a second trailing letter, an empty text, a
  // donor alternative, or a "-1" after a bar fails. Without RES, or with two LIN headers, the
  // sections are rejected.
  struct Case {
    Strings lines;
    std::string message;
  } cases[] = {
      {with({"ParentIDs:1||5", "SubtreeLinkageID1:o(3+1)d"}), "Invalid UND parent IDs"},
      {with({"ParentIDs:a", "SubtreeLinkageID1:o(3+1)d"}), "Invalid UND parent IDs"},
      {with({"ParentIDs:", "SubtreeLinkageID1:o(3+1)d"}), "Invalid UND parent IDs"},
      {with({"ParentIDs:-1", "SubtreeLinkageID1:o(3+1)d"}), "Invalid UND parent IDs"},
      {with({"ParentIDs:1", "SubtreeLinkageID1:o(4+1|2)d"}), "Invalid UND attachment"},
      {with({"ParentIDs:1", "SubtreeLinkageID1:o(4+1)dd"}), "Invalid UND attachment"},
      {with({"ParentIDs:1", "SubtreeLinkageID1:"}), "Invalid UND attachment"},
      {with({"ParentIDs:1", "SubtreeLinkageID1:o(4|-1+1)d"}), "Invalid UND attachment"},
      {with({"SubtreeLinkageID1:o(3+1)d"}), "Invalid UND metadata"},
      {with({"ParentIDs:1"}), "Invalid UND metadata"},
      {with({"ParentIDs:1", "ParentIDs:2", "SubtreeLinkageID1:o(3+1)d"}), "Invalid UND metadata"},
      {with({"ParentIDs:1", "SubtreeLinkageID1:o(3+1)d", "SubtreeLinkageID2:o(4+1)d"}), "Invalid UND metadata"},
      {{"ParentIDs:1", "SubtreeLinkageID1:o(3+1)d"}, "Invalid GlycoCT sections"},
      {{"ParentIDs:1", "SubtreeLinkageID1:o(3+1)d", "RES", "LIN", "LIN"}, "Invalid GlycoCT sections"},
      {with({"ParentIDs:99999999999", "SubtreeLinkageID1:o(3+1)d"}), "GlycoCT UND parent ID out of range: \"99999999999\""},
  };
  for (const auto& c : cases) EXPECT_EQ(block_error(c.lines, 1), c.message) << join(c.lines, " / ");

  // Outside UND mode these are ordinary lines: skipped before RES or as residues without a number.
  EXPECT_EQ(block_error({"ParentIDs:1||5", "RES", "ParentIDs:1"}, 0), "");
}

// glycoct_ring looks for a hyphen followed by digits or "x", a colon, and digits or "x", and
// ignores any tail. "-12:345tail" gives "12:345" and "a-1:x5" gives "1:x". "x5:5" and "1:" give no
// token.
TEST(GlycoctText, RingTokenAndPositions) {
  struct Ring {
    std::string base, ring;
  } rings[] = {
      {"dglc-HEX-1:5", "1:5"},
      {"dgro-dgal-NON-2:6|1:a|2:keto|3:d", "2:6"},
      {"HEX-x:x", "x:x"},
      {"dglc-HEX-0:0|1:aldi", "0:0"},
      {"dglc-HEX-1:", ""},
      {"HEX", ""},
      {"dglc-HEX-x5:5", ""},
      {"-12:345tail", "12:345"},
      {"a-1:x5", "1:x"},
  };
  for (const auto& r : rings) EXPECT_EQ(glycoct_ring(r.base), r.ring) << r.base;
  // The span runs from the hyphen to just past the token: in "dglc-HEX-1:5|6:a" the hyphen is at 8
  // and "|" at 12. Cutting [8,12) leaves "dglc-HEX|6:a", the core.
  EXPECT_EQ(glycoct_ring_span("dglc-HEX-1:5|6:a"), std::make_pair(size_t(8), size_t(12)));
  EXPECT_EQ(glycoct_ring_span("HEX").first, std::string::npos);

  struct Pos {
    std::string in, out;
  } positions[] = {{"-1", "?"}, {"3|6", "3/6"}, {"4", "4"}, {"-1|2", "-1/2"}, {"", ""}};
  // Only a lone "-1" becomes "?"; inside an alternative list it stays, and every "|" becomes "/".
  for (const auto& p : positions) EXPECT_EQ(glycoct_pos(p.in), p.out) << p.in;

  // glycoct_positions reads from the cursor up to "+" and leaves the cursor on it. Starting at 2
  // in "x(-1|23+1)", it takes "-1|23" and stops at index 7, the "+".
  size_t cursor = 2;
  EXPECT_EQ(glycoct_positions("x(-1|23+1)", cursor), "-1|23");
  EXPECT_EQ(cursor, size_t(7));
  cursor = 0;
  EXPECT_EQ(glycoct_positions("-", cursor), "");
}
