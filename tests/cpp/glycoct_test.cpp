#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <sys/stat.h>

#include "core/text.hpp"
#include "helpers.hpp"
#include "readers/glycoct.hpp"
#include "readers/readers.hpp"

using namespace mo;

namespace {

// The whole record on one line: residues with their substituents, edges with
// their linkages, the reducing-end anomer, the flags, then the floating parts.
std::string describe(const Record& r) {
  Strings residues, edges;
  for (size_t i = 0; i < r.mono.size(); ++i) residues.push_back(r.mono[i] + "[" + r.sub[i] + "]");
  for (size_t i = 0; i < r.linkage.size(); ++i)
    edges.push_back(std::to_string(r.edges[2 * i]) + ">" + std::to_string(r.edges[2 * i + 1]) + ":" + r.linkage[i]);
  std::string out = join(residues, " ") + " ; " + join(edges, " ") + " ; " + r.anomer;
  if (r.alditol) out += " ; ol";
  if (r.inner_alditol) out += " ; inner";
  for (const Part& p : r.floating_parts)
    out += " ; part " + std::to_string(p.root) + " {" + ints(p.nodes) + "} " + p.linkage + " <" + ints(p.parents) + ">";
  for (const FloatingSub& s : r.floating_substituents) out += " ; sub " + s.substituent + " <" + ints(s.parents) + ">";
  return out;
}

Vocab test_vocab() {
  Strings mono = {"Glc", "Gal", "Man", "GlcNAc", "GalNAc", "Fuc", "Neu5Ac", "Kdn"};
  Strings source = {"1", "1", "1", "1", "1", "1", "2", "2"};
  Strings concrete = {"Glc", "Gal", "Man", "GlcNAc", "GalNAc", "Fuc", "Neu5Ac", "Fru", "Galf"};
  Strings anomer = {"1", "1", "1", "1", "1", "1", "2", "2", "1"};
  return Vocab(mono, {"S", "Me", "P"}, concrete, anomer, source);
}

// The text with "\n" written for each line break, as the samples keep it.
std::string lines(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string read(const std::string& text, const Vocab& vocab) {
  try {
    return describe(glycoct_parse(lines(text), vocab));
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
}

struct Case {
  std::string text, expected;
};

void check(const std::vector<Case>& cases) {
  const Vocab vocab = test_vocab();
  for (const auto& c : cases) EXPECT_EQ(read(c.text, vocab), c.expected) << c.text;
}

const std::string kLacNAc =
    "RES\\n1b:b-dglc-HEX-1:5\\n2s:n-acetyl\\n3b:b-dgal-HEX-1:5\\nLIN\\n1:1d(2+1)2n\\n2:1o(4+1)3d";

}  // namespace

TEST(GlycoctReader, ReadsMainBlock) {
  check({
      {kLacNAc, "GlcNAc[] Gal[] ; 1>2:b1-4 ; b1"},
      // residues numbered in RES order, not by RES number
      {"RES\\n7b:a-dman-HEX-1:5\\n2b:b-dglc-HEX-1:5\\n5s:n-acetyl\\nLIN\\n1:2d(2+1)5n\\n2:2o(4+1)7d",
       "Man[] GlcNAc[] ; 2>1:a1-4 ; b1"},
      // one line, blanks or tabs between the items
      {"RES 1b:b-dglc-HEX-1:5 2s:n-acetyl 3b:b-dgal-HEX-1:5 LIN 1:1d(2+1)2n 2:1o(4+1)3d",
       "GlcNAc[] Gal[] ; 1>2:b1-4 ; b1"},
      {"RES\t1b:b-dglc-HEX-1:5\t2s:n-acetyl  3b:b-dgal-HEX-1:5 \tLIN 1:1d(2+1)2n 2:1o(4+1)3d  ",
       "GlcNAc[] Gal[] ; 1>2:b1-4 ; b1"},
      // Windows line ends, blanks around lines, empty lines
      {"  RES \r\\n1b:b-dglc-HEX-1:5\r\\n\r\\n2s:n-acetyl\r\\n3b:b-dgal-HEX-1:5\\nLIN\\n 1:1d(2+1)2n\\n2:1o(4+1)3d\r\\n",
       "GlcNAc[] Gal[] ; 1>2:b1-4 ; b1"},
      // substituents in token order; alternatives and unknown positions
      {"RES\\n1b:b-dglc-HEX-1:5\\n2s:sulfate\\n3s:n-acetyl\\n4b:a-lgal-HEX-1:5|6:d\\n5s:methyl\\nLIN\\n"
       "1:1o(6+1)2n\\n2:1d(2+1)3n\\n3:1o(3|4+1)4d\\n4:4o(-1+1)5n",
       "GlcNAc[6S] Fuc[?Me] ; 1>2:a1-3/4 ; b1"},
      // a link without a linkage-type letter, an x-anomer child
      {"RES\\n1b:b-dglc-HEX-1:5\\n2b:x-dgal-HEX-1:5\\nLIN\\n1:1(-1+1)2", "Glc[] Gal[] ; 1>2:?1-? ; b1"},
      {"RES\\n1b:b-dglc-HEX-1:5\\n2b:dgal-HEX-1:5\\nLIN\\n1:1o(4+1)2d", "Glc[] Gal[] ; 1>2:1-4 ; b1"},
      // only a RES line, or a one-line text that is not split
      {"RES", "error: No GlycoCT monosaccharides"},
      {"RES 2s:sulfate", "error: No GlycoCT monosaccharides"},
      {"RESX 1b:b-dglc-HEX-1:5", "error: Invalid GlycoCT sections"},
  });
}

TEST(GlycoctReader, ReducingEndAnomer) {
  check({
      {"RES\\n1b:x-dglc-HEX-1:5", "Glc[] ;  ; ?1"},
      {"RES\\n1b:o-dglc-HEX-1:5", "Glc[] ;  ; ?1"},
      {"RES\\n1b:dglc-HEX-1:5", "Glc[] ;  ; ?1"},
      {"RES\\n1b:a-dglc-HEX-x:5", "Glc[] ;  ; a?"},      // Glc has a listed anomeric position
      {"RES\\n1b:a-dtal-HEX-x:5", "Tal[] ;  ; a1"},      // Tal has none
      {"RES\\n1b:b-dara-HEX-2:5|2:keto", "Fru[] ;  ; b2"},
      {"RES\\n1b:b-dgal-HEX", "Gal[] ;  ; b1"},          // no ring token: the listed position
      {"RES\\n1b:b-dara-HEX|2:keto", "Unk[] ;  ; b1"},   // no ring token, name not listed
      {"RES\\n1b:a-dgro-dgal-NON-2:6|1:a|2:keto|3:d\\n2s:n-acetyl\\nLIN\\n1:1d(5+1)2n", "Neu5Ac[] ;  ; a2"},
      {"RES\\n1b:b-dgal-HEX-1:4", "Galf[] ;  ; b1"},
      {"RES\\n1b:o-dglc-HEX-0:0|1:aldi", "Glc[] ;  ; ?1 ; ol"},
      {"RES\\n1b:x-dxyl-PEN-0:0|1:aldi", "error: map::at"},  // Xyl is not a vocabulary residue
      {"RES\\n1b:b-dglc-HEX-0:0", "error: Open-chain GlycoCT residues without an alditol modification are not "
                                  "representable."},
      // a second alditol is an inner one
      {"RES\\n1b:b-dglc-HEX-1:5\\n2b:o-dgal-HEX-0:0|1:aldi\\nLIN\\n1:1o(4+1)2d", "Glc[] Gal[] ; 1>2:?1-4 ; b1 ; inner"},
      {"RES\\n1b:o-dglc-HEX-0:0|1:aldi\\n2b:b-dgal-HEX-1:5\\nLIN\\n1:1o(4+1)2d", "Glc[] Gal[] ; 1>2:b1-4 ; ?1 ; ol"},
  });
  // The carbon of an alditol comes from the residue column of the vocabulary.
  const Vocab vocab({"Glc"}, {}, {"Glc"}, {"1"}, {"7"});
  EXPECT_EQ(read("RES\\n1b:o-dglc-HEX-0:0|1:aldi", vocab), "Glc[] ;  ; ?7 ; ol");
}

TEST(GlycoctReader, RootsBridgesAndDanglingLinks) {
  check({
      // two trees: the first root in RES order gives the anomer
      {"RES\\n1b:b-dglc-HEX-1:5\\n2b:a-dgal-HEX-1:5", "Glc[] Gal[] ;  ; b1"},
      {"RES\\n1b:b-dglc-HEX-1:5\\n2b:a-dgal-HEX-1:5\\n3b:a-dman-HEX-1:5\\nLIN\\n1:3o(3+1)1d",
       "Glc[] Gal[] Man[] ; 3>1:b1-3 ; a1"},
      // every residue a child: residue 1 is the reducing end; nothing loops
      {"RES\\n1b:b-dglc-HEX-1:5\\n2b:a-dgal-HEX-1:5\\nLIN\\n1:1o(4+1)2d\\n2:2o(3+1)1d",
       "Glc[] Gal[] ; 1>2:a1-4 2>1:b1-3 ; b1"},
      // a bridging substituent: its link to a monosaccharide is dropped
      {"RES\\n1b:b-dglc-HEX-1:5\\n2s:phosphate\\n3b:a-dgal-HEX-1:5\\nLIN\\n1:1o(6+1)2n\\n2:2n(1+1)3o",
       "Glc[6P] Gal[] ;  ; b1"},
      // links naming residues that do not exist
      {"RES\\n1b:b-dglc-HEX-1:5\\n2b:a-dgal-HEX-1:5\\nLIN\\n1:1o(4+1)9d\\n2:8o(4+1)2d\\n3:1o(3+1)2d",
       "Glc[] Gal[] ; 1>2:a1-3 ; b1"},
      // a substituent below a substituent stays out of every token
      {"RES\\n1b:b-dglc-HEX-1:5\\n2s:phosphate\\n3s:methyl\\nLIN\\n1:1o(6+1)2n\\n2:2n(1+1)3n", "Glc[6P] ;  ; b1"},
      // repeated links are kept
      {"RES\\n1b:b-dglc-HEX-1:5\\n2b:a-dgal-HEX-1:5\\nLIN\\n1:1o(4+1)2d\\n2:1o(4+1)2d",
       "Glc[] Gal[] ; 1>2:a1-4 1>2:a1-4 ; b1"},
  });
}

TEST(GlycoctReader, ManAlditolTakesTheLargerNumbering) {
  const std::string man = "RES\\n1b:o-dman-HEX-0:0|1:aldi\\n2b:b-dgal-HEX-1:5\\n3b:a-dglc-HEX-1:5\\nLIN\\n";
  check({
      {man + "1:1o(2+1)2d", "Man[] Gal[] Glc[] ; 1>2:b1-5 ; ?1 ; ol"},
      {man + "1:1o(3+1)2d\\n2:1o(4+1)3d", "Man[] Gal[] Glc[] ; 1>2:b1-3 1>3:a1-4 ; ?1 ; ol"},
      {man + "1:1o(1+1)2d\\n2:1o(3+1)3d", "Man[] Gal[] Glc[] ; 1>2:b1-6 1>3:a1-4 ; ?1 ; ol"},
      {man + "1:1o(2+1)2d\\n2:1o(6+1)3d", "Man[] Gal[] Glc[] ; 1>2:b1-2 1>3:a1-6 ; ?1 ; ol"},
      {man + "1:1o(1|2+1)2d", "Man[] Gal[] Glc[] ; 1>2:b1-6/5 ; ?1 ; ol"},
      {man + "1:1o(3|6+1)2d", "Man[] Gal[] Glc[] ; 1>2:b1-3/6 ; ?1 ; ol"},
      {man + "1:1o(-1+1)2d", "Man[] Gal[] Glc[] ; 1>2:b1-? ; ?1 ; ol"},
      {man + "1:1o(2|7+1)2d", "Man[] Gal[] Glc[] ; 1>2:b1-5/7 ; ?1 ; ol"},
      // only links from the alditol itself are renumbered
      {man + "1:1o(2+1)2d\\n2:2o(2+1)3d", "Man[] Gal[] Glc[] ; 1>2:b1-5 2>3:a1-2 ; ?1 ; ol"},
      // a substituted Man alditol, or another alditol, keeps its numbers
      {"RES\\n1b:o-dman-HEX-0:0|1:aldi\\n2b:b-dgal-HEX-1:5\\n3s:methyl\\nLIN\\n1:1o(2+1)2d\\n2:1o(6+1)3n",
       "Man[6Me] Gal[] ; 1>2:b1-2 ; ?1 ; ol"},
      {"RES\\n1b:o-dglc-HEX-0:0|1:aldi\\n2b:b-dgal-HEX-1:5\\nLIN\\n1:1o(2+1)2d", "Glc[] Gal[] ; 1>2:b1-2 ; ?1 ; ol"},
      // a Man alditol that is not the reducing end
      {"RES\\n1b:b-dglc-HEX-1:5\\n2b:o-dman-HEX-0:0|1:aldi\\n3b:b-dgal-HEX-1:5\\nLIN\\n1:1o(4+1)2d\\n2:2o(2+1)3d",
       "Glc[] Man[] Gal[] ; 1>2:?1-4 2>3:b1-2 ; b1 ; inner"},
      {man + "1:1o(99999999999+1)2d", "error: GlycoCT linkage position out of range: \"99999999999\""},
  });
}

TEST(GlycoctReader, UndBlocks) {
  const std::string und = kLacNAc + "\\nUND\\nUND1:100.0:100.0\\n";
  const std::string sia =
      "RES\\n4b:a-dgro-dgal-NON-2:6|1:a|2:keto|3:d\\n5s:n-acetyl\\nLIN\\n3:4d(5+1)5n";
  check({
      // floating substituents
      {und + "ParentIDs:1|3\\nSubtreeLinkageID1:o(-1+1)n\\nRES\\n4s:sulfate", "GlcNAc[] Gal[] ; 1>2:b1-4 ; b1 ; sub ?S <>"},
      {und + "ParentIDs:3\\nSubtreeLinkageID1:o(-1+1)n\\nRES\\n4s:sulfate", "GlcNAc[] Gal[] ; 1>2:b1-4 ; b1 ; sub ?S <2>"},
      {und + "ParentIDs:1|3\\nSubtreeLinkageID1:o(6|3+1)n\\nRES\\n4s:sulfate",
       "GlcNAc[] Gal[] ; 1>2:b1-4 ; b1 ; sub 3/6S <>"},
      {und + "ParentIDs:1|3\\nSubtreeLinkageID1:o(-1|6+-1)n\\nRES\\n4s:methyl",
       "GlcNAc[] Gal[] ; 1>2:b1-4 ; b1 ; sub -1/6Me <>"},
      {und + "ParentIDs:1|3|1\\nSubtreeLinkageID1:o(4+1)n\\nRES\\n4s:sulfate", "GlcNAc[] Gal[] ; 1>2:b1-4 ; b1 ; sub 4S <2>"},
      {und + "ParentIDs:1\\nSubtreeLinkageID1:o(4+1)n\\nRES\\n4s:sulfate",
       "error: No feasible parent after excluding occupied carbon positions"},
      {und + "ParentIDs:1|3\\nSubtreeLinkageID1:o(4|6+1)n\\nRES\\n4s:sulfate",
       "error: Unrepresentable parent-position combinations"},
      // floating fragments, numbered after the main residues
      {und + "ParentIDs:3\\nSubtreeLinkageID1:o(3|6+2)d\\n" + sia,
       "GlcNAc[] Gal[] Neu5Ac[] ; 1>2:b1-4 ; b1 ; part 3 {3} a2-3/6 <2>"},
      {und + "ParentIDs:1|3\\nSubtreeLinkageID1:o(3+1)d\\nRES\\n4b:x-lgal-HEX-1:5|6:d",
       "GlcNAc[] Gal[] Fuc[] ; 1>2:b1-4 ; b1 ; part 3 {3} ?1-3 <>"},
      {und + "ParentIDs:1\\nSubtreeLinkageID1:o(4+1)d\\nRES\\n4b:b-dgal-HEX-1:5",
       "error: No feasible parent after excluding occupied acceptor positions"},
      {und + "ParentIDs:1\\nSubtreeLinkageID1:o(-1+1)d\\nRES\\n4b:b-dgal-HEX-1:5",
       "GlcNAc[] Gal[] Gal[] ; 1>2:b1-4 ; b1 ; part 3 {3} b1-? <1>"},
      {und + "ParentIDs:1|1\\nSubtreeLinkageID1:o(-1+1)d\\nRES\\n4b:b-dgal-HEX-1:5",
       "GlcNAc[] Gal[] Gal[] ; 1>2:b1-4 ; b1 ; part 3 {3} b1-? <1>"},  // repeated parents count once
      {und + "ParentIDs:1\\nSubtreeLinkageID1:o(4|6+1)d\\nRES\\n4b:b-dgal-HEX-1:5",
       "GlcNAc[] Gal[] Gal[] ; 1>2:b1-4 ; b1 ; part 3 {3} b1-4/6 <1>"},
      // a fragment of two residues with an inner link and an alditol; then a substituent block
      {und + "ParentIDs:3\\nSubtreeLinkageID1:o(3+1)d\\nRES\\n4b:b-dglc-HEX-1:5\\n5b:o-dgal-HEX-0:0|1:aldi\\n"
             "6s:n-acetyl\\nLIN\\n3:4d(2+1)6n\\n4:4o(4+1)5d\\nUND2:100.0:100.0\\nParentIDs:1\\n"
             "SubtreeLinkageID1:o(6+1)n\\nRES\\n7s:sulfate",
       "GlcNAc[] Gal[] GlcNAc[] Gal[] ; 1>2:b1-4 3>4:?1-4 ; b1 ; inner ; part 3 {3,4} b1-3 <2> ; sub 6S <1>"},
      // two fragments: the second counts the first among its implicit parents
      {und + "ParentIDs:1|3\\nSubtreeLinkageID1:o(3+1)d\\nRES\\n4b:b-dgal-HEX-1:5\\nUND2:100.0:100.0\\n"
             "ParentIDs:1|3\\nSubtreeLinkageID1:o(6+1)d\\nRES\\n5b:a-dman-HEX-1:5",
       "GlcNAc[] Gal[] Gal[] Man[] ; 1>2:b1-4 ; b1 ; part 3 {3} b1-3 <1,2> ; part 4 {4} a1-6 <1,2>"},
      // lines after UND before the first block are dropped
      {kLacNAc + "\\nUND\\nnoise\\nUND1:100.0:100.0\\nParentIDs:3\\nSubtreeLinkageID1:o(-1+1)n\\nRES\\n4s:sulfate",
       "GlcNAc[] Gal[] ; 1>2:b1-4 ; b1 ; sub ?S <2>"},
      // the same text on one line
      {"RES 1b:b-dglc-HEX-1:5 2s:n-acetyl 3b:b-dgal-HEX-1:5 LIN 1:1d(2+1)2n 2:1o(4+1)3d UND UND1:100.0:100.0 "
       "ParentIDs:1|3 SubtreeLinkageID1:o(-1+1)n RES 4s:sulfate",
       "GlcNAc[] Gal[] ; 1>2:b1-4 ; b1 ; sub ?S <>"},
  });
}

TEST(GlycoctReader, UndFailures) {
  const std::string und = kLacNAc + "\\nUND\\nUND1:100.0:100.0\\n";
  check({
      {kLacNAc + "\\nUND", "error: Missing UND block"},
      {kLacNAc + "\\nUND\\nParentIDs:1\\nRES\\n4s:sulfate", "error: Missing UND block"},
      {und + "SubtreeLinkageID1:o(-1+1)n\\nRES\\n4s:sulfate", "error: Invalid UND metadata"},
      {und + "ParentIDs:1\\nRES\\n4s:sulfate", "error: Invalid UND metadata"},
      {und + "ParentIDs:1|x\\nSubtreeLinkageID1:o(-1+1)n\\nRES\\n4s:sulfate", "error: Invalid UND parent IDs"},
      {und + "ParentIDs:1\\nSubtreeLinkageID1:o(3+1|2)d\\nRES\\n4b:b-dgal-HEX-1:5", "error: Invalid UND attachment"},
      {und + "ParentIDs:1\\nSubtreeLinkageID1:o(-1+1)n\\nLIN", "error: Invalid GlycoCT sections"},
      // parents must be monosaccharides of the main block
      {und + "ParentIDs:2\\nSubtreeLinkageID1:o(-1+1)n\\nRES\\n4s:sulfate", "error: Unknown GlycoCT UND parent"},
      {und + "ParentIDs:9\\nSubtreeLinkageID1:o(3+1)d\\nRES\\n4b:b-dgal-HEX-1:5", "error: Unknown GlycoCT UND parent"},
      {und + "ParentIDs:1\\nSubtreeLinkageID1:o(3+1)d\\nRES\\n4b:b-dgal-HEX-1:5\\nUND2:100.0:100.0\\n"
             "ParentIDs:4\\nSubtreeLinkageID1:o(3+1)d\\nRES\\n5b:b-dgal-HEX-1:5",
       "error: Unknown GlycoCT UND parent"},
      // a fragment must have one root and a monosaccharide
      {und + "ParentIDs:1\\nSubtreeLinkageID1:o(3+1)d\\nRES\\n4b:b-dgal-HEX-1:5\\n5b:b-dgal-HEX-1:5",
       "error: Invalid UND subtree root"},
      {und + "ParentIDs:1\\nSubtreeLinkageID1:o(3+1)d\\nRES\\n4s:sulfate\\n5s:methyl", "error: No GlycoCT monosaccharides"},
      // repeats, alternatives and isotopes are not read: their lines fail
      {kLacNAc + "\\nREP\\nREP1:4o(4+1)3d=-1--1\\nRES\\n4b:b-dgal-HEX-1:5", "error: Invalid GlycoCT sections"},
      {"RES\\n1b:b-dglc-HEX-1:5\\nREP1:4o(4+1)3d=-1--1", "error: Invalid GlycoCT residue"},
      {"LIN\\n1:1o(4+1)2d", "error: Invalid GlycoCT sections"},
      {"", "error: Invalid GlycoCT sections"},
      {"WURCS=2.0/1,1,0/[a2122h-1b_1-5]/1/", "error: Invalid GlycoCT sections"},
  });
}

TEST(GlycoctReader, NamesAreMemoisedPerVocabularyWithFailures) {
  const Vocab vocab = test_vocab();
  const std::string nac = std::string("n-acetyl\r2\r1");
  glycoct_parse(lines(kLacNAc), vocab);
  ASSERT_EQ(vocab.glycoct_cache.count({"dglc-HEX-1:5", {nac}}), 1u);
  EXPECT_EQ(vocab.glycoct_cache.at({"dglc-HEX-1:5", {nac}}), std::make_pair(std::string("GlcNAc"), std::string()));
  EXPECT_EQ(vocab.glycoct_cache.count({"dgal-HEX-1:5", {}}), 1u);

  // A stored entry is used as it is, a stored failure raised again.
  vocab.glycoct_cache[{"dgal-HEX-1:5", {}}] = {"Marked", "9X"};
  EXPECT_EQ(read(kLacNAc, vocab), "GlcNAc[] Marked[9X] ; 1>2:b1-4 ; b1");
  vocab.glycoct_failures[{"dglc-HEX-1:5", {nac}}] = "remembered";
  vocab.glycoct_cache.erase({"dglc-HEX-1:5", {nac}});
  EXPECT_EQ(read(kLacNAc, vocab), "error: remembered");

  // A failure is stored under its key, keys in link order.
  const std::string open = "RES\\n1b:b-dglc-HEX-0:0\\n2s:sulfate\\n3s:methyl\\nLIN\\n1:1o(6+1)2n\\n2:1o(3+1)3n";
  const std::string message =
      "Open-chain GlycoCT residues without an alditol modification are not representable.";
  EXPECT_EQ(read(open, vocab), "error: " + message);
  const CtKey key{"dglc-HEX-0:0", {"sulfate\r6\r1", "methyl\r3\r1"}};
  ASSERT_EQ(vocab.glycoct_failures.count(key), 1u);
  EXPECT_EQ(vocab.glycoct_failures.at(key), message);
  EXPECT_EQ(vocab.glycoct_cache.count(key), 0u);
  EXPECT_EQ(read(open, vocab), "error: " + message);

  // Another vocabulary copy starts empty.
  const Vocab fresh = test_vocab();
  EXPECT_EQ(read(kLacNAc, fresh), "GlcNAc[] Gal[] ; 1>2:b1-4 ; b1");
}

TEST(GlycoctReader, ReachedThroughTheParserTable) {
  const Vocab vocab = test_vocab();
  EXPECT_EQ(describe(parse_direct(lines(kLacNAc), "glycoct", vocab)), "GlcNAc[] Gal[] ; 1>2:b1-4 ; b1");
  EXPECT_THROW(parse_direct(lines(kLacNAc), "GlycoCT", vocab), std::runtime_error);
}

TEST(GlycoctReader, LargeTextsStayLinear) {
  // A long chain: 20,000 residues, each linked to the previous one.
  std::string text = "RES\n";
  const int n = 20000;
  for (int i = 1; i <= n; ++i) text += std::to_string(i) + "b:b-dglc-HEX-1:5\n";
  text += "LIN\n";
  for (int i = 1; i < n; ++i) text += std::to_string(i) + ":" + std::to_string(i) + "o(4+1)" + std::to_string(i + 1) + "d\n";
  const Vocab vocab = test_vocab();
  Record r = glycoct_parse(text, vocab);
  EXPECT_EQ(r.mono.size(), size_t(n));
  EXPECT_EQ(r.linkage.size(), size_t(n - 1));
  EXPECT_EQ(vocab.glycoct_cache.size(), 1u);

  // Sparse RES numbers and one long residue line.
  std::string sparse = "RES\n2000000000b:b-dglc-HEX-1:5\n1b:a-dgal-HEX-1:5\nLIN\n1:2000000000o(4+1)1d";
  EXPECT_EQ(describe(glycoct_parse(sparse, vocab)), "Glc[] Gal[] ; 1>2:a1-4 ; b1");
  std::string wide = "RES\n1b:b-x-";
  for (int i = 0; i < 50000; ++i) wide += "dglc";
  EXPECT_EQ(glycoct_parse(wide + "6:a", vocab).mono[0], "GlcA");
  EXPECT_EQ(glycoct_parse(wide + "6:d", vocab).mono[0], "Unk");
}

// The public GlycoCT collections: every text gives a record or a reason.
TEST(GlycoctRealWorld, EveryTextGivesARecordOrAReason) {
  const std::string dir = realworld_dir();
  struct stat st;
  if (stat(dir.c_str(), &st) != 0) GTEST_SKIP() << "no real-world folder";
  struct Source {
    std::string file;
    size_t column;
    size_t rows;
  } sources[] = {{"wurcs_glycoct_iupac.tsv", 3, 709}, {"glycoct_named.tsv", 1, 89}};
  const Vocab vocab = test_vocab();
  for (const auto& s : sources) {
    std::ifstream in(dir + "/" + s.file);
    ASSERT_TRUE(in.good()) << s.file;
    std::string row;
    std::getline(in, row);  // header
    size_t texts = 0, ok = 0;
    std::map<std::string, size_t> reasons;
    while (std::getline(in, row)) {
      Strings cells = split(row, '\t', true);
      if (cells.size() <= s.column || cells[s.column].empty()) continue;
      ++texts;
      try {
        Record r = glycoct_parse(lines(cells[s.column]), vocab);
        ASSERT_FALSE(r.mono.empty());
        ASSERT_EQ(r.sub.size(), r.mono.size());
        ASSERT_EQ(r.edges.size(), 2 * r.linkage.size());
        ++ok;
      } catch (const std::exception& e) {
        ASSERT_STRNE(e.what(), "");
        ++reasons[e.what()];
      }
    }
    EXPECT_EQ(texts, s.rows) << s.file;
    std::cout << s.file << ": " << texts << " texts, " << ok << " records\n";
    for (const auto& r : reasons) std::cout << "  " << r.second << " x " << r.first << "\n";
  }
}
