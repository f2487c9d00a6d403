#include "convert/gwb.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include "convert/convert.hpp"
#include "core/text.hpp"
#include "helpers.hpp"

using namespace mo;

namespace {

// Fuc has the configured variant L-Fuc, Gal the furanose form Galf; the
// ulosonic acids and Fru have their anomeric carbon at 2.
Vocab gwb_vocab() {
  Strings names = {"Glc",    "GlcNAc", "Gal", "Galf", "GalNAc", "Man", "Fuc", "L-Fuc",
                   "Neu5Ac", "Neu5Gc", "Hex", "dHex", "Kdn",    "Fru", "Xyl"};
  Strings anomers(names.size(), "1");
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == "Neu5Ac" || names[i] == "Neu5Gc" || names[i] == "Kdn" || names[i] == "Fru") anomers[i] = "2";
  return vocab_of(names, {"S", "Me", "NAc", "P"}, anomers);
}

std::string gwb(const std::string& text, const Vocab& vocab) {
  return outcome([&] { return gwb_convert(text, vocab); });
}

// One residue read from "--" + text, described as kind/name/sub/anomer/ring/pos.
std::string residue(const std::string& text, const Vocab& vocab) {
  return outcome([&] {
    size_t pos = 0;
    GNode n = gwb_residue(text, pos, vocab, 0);
    return n.kind + "/" + n.name + "/" + n.sub + "/" + n.anomer + "/" + n.ring + "/" + n.pos + " +" +
           std::to_string(n.children.size()) + " @" + std::to_string(pos);
  });
}

// Children names and positions, nested in brackets: X[A@2,B@3[C@4]].
std::string shape(const GNode& n) {
  std::string out = (n.kind == "mono" ? n.name : n.kind + ":" + n.sub) + "@" + n.pos;
  if (n.children.empty()) return out;
  out += "[";
  for (size_t i = 0; i < n.children.size(); ++i) out += (i ? "," : "") + shape(n.children[i]);
  return out + "]";
}

GNode mono(const std::string& name, const std::string& anomer, const std::string& pos, std::vector<GNode> kids = {}) {
  return GNode{"mono", name, "", anomer, "p", pos, std::move(kids)};
}
GNode modification(const std::string& kind, const std::string& pos, const std::string& sub = "") {
  return GNode{kind, "", sub, "", "", pos, {}};
}

std::string written(const GNode& node, const Vocab& vocab, bool root = false, bool reduced = false) {
  return outcome([&] {
    std::string out;
    gwb_write(node, vocab, root, reduced, out);
    return out;
  });
}

std::string repeat(const std::string& piece, size_t n) {
  std::string out;
  out.reserve(piece.size() * n);
  for (size_t i = 0; i < n; ++i) out += piece;
  return out;
}

}  // namespace

TEST(GwbReader, ResidueTokens) {
  const Vocab v = gwb_vocab();
  struct {
    std::string text, read;
  } cases[] = {
      {"--4b1D-GlcNAc,p", "ok: mono/GlcNAc//b1/p/4 +0 @15"},
      {"--3a2D-NeuAc,p", "ok: mono/Neu5Ac//a2/p/3 +0 @14"},
      {"--3a2D-NeuGc,p", "ok: mono/Neu5Gc//a2/p/3 +0 @14"},
      {"--3a2Neu5Ac", "ok: mono/Neu5Ac//a2//3 +0 @11"},
      // The configured variant is taken only when its letter matches.
      {"--2a1L-Fuc,p", "ok: mono/L-Fuc//a1/p/2 +0 @12"},
      {"--2a1D-Fuc,p", "ok: mono/Fuc//a1/p/2 +0 @12"},
      {"--2a1Fuc", "ok: mono/Fuc//a1//2 +0 @8"},
      // Only the ring letter f renames, and only to a listed furanose form.
      {"--3b1D-Gal,f", "ok: mono/Galf//b1/f/3 +0 @12"},
      {"--3b1D-Glc,f", "ok: mono/Glc//b1/f/3 +0 @12"},
      {"--3b1D-Gal,?", "ok: mono/Gal//b1/?/3 +0 @12"},
      {"--?b1D-GlcNAc,o", "ok: mono/GlcNAc//b1/o/? +0 @15"},
      // An unknown anomeric carbon N reads as "?".
      {"--4bND-Gal,p", "ok: mono/Gal//b?/p/4 +0 @12"},
      {"--4N?Gal", "Invalid GlycoWorkbench residue"},
      {"--4??Gal", "ok: mono/Gal//?\?//4 +0 @8"},
      // Bare words: substituents, deoxy, ulosonic, else residues.
      {"--6S", "ok: sub//S///6 +0 @4"},
      {"--2NS", "ok: sub//S///2 +0 @5"},
      {"--2NAc", "ok: sub//NAc///2 +0 @6"},
      {"--6m", "ok: deoxy/////6 +0 @4"},
      {"--2U", "ok: ulosonic/////2 +0 @4"},
      {"--?GalNAc", "ok: mono/GalNAc////? +0 @9"},
      // With an anomer, a configuration or a ring a word is always a residue.
      {"--??1S", "Unknown GlycoWorkbench residue"},
      {"--6S,p", "Unknown GlycoWorkbench residue"},
      {"--6D-m", "Unknown GlycoWorkbench residue"},
      {"--4b1D-Foo,p", "Unknown GlycoWorkbench residue"},
      {"--4Foo", "Unknown GlycoWorkbench residue"},
      // An open chain at the anomer fails before the name is looked up.
      {"--4o1D-Glc,p", "Open-chain GlycoWorkbench residue"},
      {"--4o1Foo", "Open-chain GlycoWorkbench residue"},
      {"--4", "Invalid GlycoWorkbench residue"},
      {"--4b1D-Gal,x", "Invalid GlycoWorkbench residue"},
      {"--4b1D-Gal p", "Invalid GlycoWorkbench residue"},
      {"--4b1E-Gal,p", "Invalid GlycoWorkbench residue"},
      {"--4b1D-Gal,p,p", "Invalid GlycoWorkbench residue"},
      {"--4b1D-Gal}", "Invalid GlycoWorkbench residue"},
      {"--4b1D-Gal-", "Invalid GlycoWorkbench residue"},
  };
  for (const auto& c : cases) EXPECT_EQ(residue(c.text, v), c.read) << c.text;
}

TEST(GwbReader, BareWordsFollowTheVocabulary) {
  // "m" listed as a substituent is one; "U" is ulosonic even when listed.
  Vocab v({"Gal"}, {"m", "U"}, {"Gal"}, {"1"}, {"1"});
  EXPECT_EQ(residue("--6m", v), "ok: sub//m///6 +0 @4");
  EXPECT_EQ(residue("--2U", v), "ok: ulosonic//U///2 +0 @4");
  // "NS" is the sulfate whether or not S is listed.
  EXPECT_EQ(residue("--2NS", v), "ok: sub//S///2 +0 @5");
  EXPECT_EQ(residue("--2S", v), "Unknown GlycoWorkbench residue");
}

TEST(GwbReader, LinkagePositions) {
  const Vocab v = gwb_vocab();
  struct {
    std::string text, read;
  } cases[] = {
      {"--3/6b1D-Gal,p", "ok: mono/Gal//b1/p/3/6 +0 @14"},
      {"--N/3/?b1D-Gal,p", "ok: mono/Gal//b1/p/?/3/? +0 @16"},
      {"--Nb1D-Gal,p", "ok: mono/Gal//b1/p/? +0 @12"},
      {"--3=4b1D-Gal,p", "Invalid or multi-bond GlycoWorkbench linkage"},
      {"--3,4b1D-Gal,p", "Invalid or multi-bond GlycoWorkbench linkage"},
      {"--3/6,2b1D-Gal,p", "Invalid or multi-bond GlycoWorkbench linkage"},
      // A "/" without a position ends the list and starts the token.
      {"--3/xb1D-Gal,p", "Invalid GlycoWorkbench residue"},
      {"--3/", "Invalid GlycoWorkbench residue"},
      {"--0b1D-Gal,p", "Invalid or multi-bond GlycoWorkbench linkage"},
      // Positions above 9 cannot be written: the second digit starts the token.
      {"--10b1D-Gal,p", "Invalid GlycoWorkbench residue"},
      {"-4b1D-Gal,p", "Invalid or multi-bond GlycoWorkbench linkage"},
      {"--", "Invalid or multi-bond GlycoWorkbench linkage"},
      {"", "Invalid or multi-bond GlycoWorkbench linkage"},
      {"4b1D-Gal,p", "Invalid or multi-bond GlycoWorkbench linkage"},
  };
  for (const auto& c : cases) EXPECT_EQ(residue(c.text, v), c.read) << c.text;
}

TEST(GwbReader, ChildrenInReadingOrder) {
  const Vocab v = gwb_vocab();
  struct {
    std::string text, tree;
    size_t end;
  } cases[] = {
      {"--?Glc((--2Gal)--3Man)--6Xyl", "Glc@?[Gal@2,Man@3,Xyl@6]", 28},
      {"--?Glc(--3Gal--4Man)--6Xyl", "Glc@?[Gal@3[Man@4],Xyl@6]", 26},
      {"--?Glc(--3Gal(--2Fuc)--4Man)--6Xyl", "Glc@?[Gal@3[Fuc@2,Man@4],Xyl@6]", 34},
      {"--?Glc(--6S)--4Gal", "Glc@?[sub:S@6,Gal@4]", 18},
      // A second run of brackets is not part of the children.
      {"--?Glc(--2Gal)(--3Man)", "Glc@?[Gal@2]", 14},
      {"--?Glc(--2Gal)", "Glc@?[Gal@2]", 14},
      {"--?Glc)", "Glc@?", 6},
  };
  for (const auto& c : cases) {
    size_t pos = 0;
    GNode root = gwb_residue(c.text, pos, v, 0);
    EXPECT_EQ(shape(root), c.tree) << c.text;
    EXPECT_EQ(pos, c.end) << c.text;
  }
  for (const std::string text : {"--?Glc(--2Gal", "--?Glc(--2Gal--3Man", "--?Glc((--2Gal)--3Man"}) {
    size_t pos = 0;
    EXPECT_EQ(outcome([&] { return shape(gwb_residue(text, pos, v, 0)); }), "Unclosed GlycoWorkbench branch") << text;
  }
  size_t end = 6;
  EXPECT_TRUE(gwb_children("--?Glc", end, v, 0).empty());
}

TEST(GwbReader, PrototypeCache) {
  const Vocab v = gwb_vocab();
  EXPECT_EQ(gwb("freeEnd--?b1D-Gal,p(--3b1D-Gal,p)--6b1D-Gal,p--4S", v), "ok: Gal(b1-3)[Gal4S(b1-6)]Gal(b1-");
  // One entry per distinct token, each without position or children.
  ASSERT_EQ(v.gwb_cache.size(), 2u);
  for (const auto& entry : v.gwb_cache) {
    EXPECT_EQ(entry.second.pos, "") << entry.first;
    EXPECT_TRUE(entry.second.children.empty()) << entry.first;
  }
  EXPECT_EQ(v.gwb_cache.at("b1D-Gal,p").name, "Gal");
  EXPECT_EQ(v.gwb_cache.at("S").kind, "sub");
  EXPECT_EQ(v.gwb_cache.at("b1D-Gal,p").anomer, "b1");

  // A cached token is taken from the cache as it stands.
  v.gwb_cache["b1D-Gal,p"].name = "Cached";
  EXPECT_EQ(gwb("freeEnd--?b1D-Gal,p", v), "ok: Cached(b1-");

  // Failing tokens are not stored, and fail again each time.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(gwb("freeEnd--?b1D-Foo,p", v), "Unknown GlycoWorkbench residue");
    EXPECT_EQ(gwb("freeEnd--?o1D-Glc,p", v), "Open-chain GlycoWorkbench residue");
  }
  EXPECT_EQ(v.gwb_cache.size(), 2u);
  // Tokens validated before a later residue fails stay valid in the cache.
  EXPECT_EQ(gwb("freeEnd--?b1D-Man,p--4b1D-Foo,p", v), "Unknown GlycoWorkbench residue");
  EXPECT_EQ(v.gwb_cache.count("b1D-Man,p"), 1u);
}

TEST(GwbConvert, Sequences) {
  const Vocab v = gwb_vocab();
  struct {
    std::string text, out;
  } cases[] = {
      {"freeEnd--?b1D-GlcNAc,p--4b1D-GlcNAc,p--4b1D-Man,p(--3a1D-Man,p)--6a1D-Man,p$MONO,Und,0,0,freeEnd",
       "Man(a1-3)[Man(a1-6)]Man(b1-4)GlcNAc(b1-4)GlcNAc(b1-"},
      {"freeEnd--?b1D-GlcNAc,p--4b1D-Gal,p--3a2D-NeuAc,p$MONO,perMe,Na,0,freeEnd", "Neu5Ac(a2-3)Gal(b1-4)GlcNAc(b1-"},
      // The options after "$" are ignored, a "}" among them too.
      {"freeEnd--?b1D-GlcNAc,p$MONO}--?S", "GlcNAc(b1-"},
      {"freeEnd--?b1D-GlcNAc,p$", "GlcNAc(b1-"},
      // Three children: the first bare, the others bracketed.
      {"freeEnd--?b1D-GlcNAc,p((--2a1D-Man,p)--3b1D-Gal,p)--6a1D-Fuc,p", "Man(a1-2)[Gal(b1-3)][Fuc(a1-6)]GlcNAc(b1-"},
      {"freeEnd--?b1D-GlcNAc,p(--4b1D-Gal,p)--3a1L-Fuc,p", "Gal(b1-4)[L-Fuc(a1-3)]GlcNAc(b1-"},
      // A root without an anomer ends with its bare name.
      {"freeEnd--?GlcNAc--4b1D-Gal,p", "Gal(b1-4)GlcNAc"},
      // A child without an anomer takes "?" and its name's anomeric carbon.
      {"freeEnd--?b1D-Gal,p(--3Kdn)--4GalNAc", "Kdn(?2-3)[GalNAc(?1-4)]Gal(b1-"},
      // Reduced ends, open-chain only there.
      {"redEnd--?b1D-Glc,o--4b1D-Gal,p--3b1D-GlcNAc,p$MONO,Und,0,0,redEnd", "GlcNAc(b1-3)Gal(b1-4)Glc-ol(?1-"},
      {"redEnd--?b1D-Glc,p", "Glc-ol(?1-"},
      {"redEnd--?Kdn", "Kdn-ol(?2-"},
      // Substituents fold into the name, in child order.
      {"freeEnd--?b1D-Gal,p(--6S)--3Me", "Gal6S3Me(b1-"},
      {"freeEnd--?b1D-Gal,p(--3/6S)--4b1D-Gal,p--?NS", "Gal?S(b1-4)Gal3/6S(b1-"},
      {"freeEnd--?b1Hex,p(--2NAc)--6m", "dHex2NAc(b1-"},
      {"freeEnd--?b1Hex,p(--6m)--2NAc", "dHex2NAc(b1-"},
      {"freeEnd--?a2Kdn,p--2U", "Kdn(a2-"},
      {"freeEnd--?a1D-Gal,p--3a2Kdn,p--2U", "Kdn(a2-3)Gal(a1-"},
      // A ulosonic mark on a Fru root writes it as a reduced end.
      {"freeEnd--?b2D-Fru,f--2U", "Fru-ol(?2-"},
      {"freeEnd--?b1D-Glc,p--2b2D-Fru,f--2U", "Fru(b2-2)Glc(b1-"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gwb(c.text, v), "ok: " + c.out) << c.text;
    EXPECT_EQ(convert(c.text, "gwb", v), c.out) << c.text;
  }
}

TEST(GwbConvert, UncertainAntennae) {
  const Vocab v = gwb_vocab();
  const std::string lacnac = "freeEnd--?b1D-GlcNAc,p--4b1D-Gal,p";
  struct {
    std::string tail, out;
  } cases[] = {
      // One residue antenna with every core residue free: no parent list.
      {"}--?a1D-Fuc,p", "{Fuc(a1-?)}Gal(b1-4)GlcNAc(b1-"},
      {"}--3/4a1D-Fuc,p", "{Fuc(a1-3/4)}Gal(b1-4)GlcNAc(b1-"},
      // GlcNAc has 4 taken: only Gal (residue 2 after the antenna) is free.
      {"}--4a1D-Fuc,p", "{Fuc(a1-4)|2}Gal(b1-4)GlcNAc(b1-"},
      // Two residue antennae: both lists are written, the core numbered from 3.
      {"}(--?a1D-Fuc,p)--?a1D-Fuc,p", "{Fuc(a1-?)|3,4}{Fuc(a1-?)|3,4}Gal(b1-4)GlcNAc(b1-"},
      {"}(--3b1D-Gal,p--4a1D-Fuc,p)--4a1D-Fuc,p", "{Fuc(a1-4)Gal(b1-3)|4,5}{Fuc(a1-4)|4}Gal(b1-4)GlcNAc(b1-"},
      // A floating substituent alone lists nothing; beside a residue antenna it lists its parents.
      {"}--?S", "{?S}Gal(b1-4)GlcNAc(b1-"},
      {"}--3/6S", "{3/6S}Gal(b1-4)GlcNAc(b1-"},
      {"}(--?S)--?a1D-Fuc,p", "{?S|2,3}{Fuc(a1-?)}Gal(b1-4)GlcNAc(b1-"},
      {"}(--?S)--?S", "{?S}{?S}Gal(b1-4)GlcNAc(b1-"},
      {"}--4S", "{4S|1}Gal(b1-4)GlcNAc(b1-"},
      {"}--?a2D-NeuAc,p$MONO", "{Neu5Ac(a2-?)}Gal(b1-4)GlcNAc(b1-"},
      // Antenna residues are written like core residues.
      {"}--6a2Kdn,p--2U", "{Kdn(a2-6)}Gal(b1-4)GlcNAc(b1-"},
      {"}--6b1D-Gal,p(--6S)--3b1D-Gal,p", "{Gal(b1-3)Gal6S(b1-6)}Gal(b1-4)GlcNAc(b1-"},
      {"}--6bND-Gal,p", "{Gal(b?-6)}Gal(b1-4)GlcNAc(b1-"},
      {"}--6Gal", "{Gal(?1-6)}Gal(b1-4)GlcNAc(b1-"},
  };
  for (const auto& c : cases) EXPECT_EQ(gwb(lacnac + c.tail, v), "ok: " + c.out) << c.tail;

  // Numbers above 9 are decimal; a residue with 6 taken is no candidate for 6.
  std::string chain = "freeEnd--?b1D-Glc,p" + repeat("--4b1D-Glc,p", 10) + "(--6S)--3b1D-Gal,p";
  EXPECT_EQ(gwb(chain + "}(--6a1D-Fuc,p)--?a1D-Fuc,p", v),
            "ok: {Fuc(a1-6)|3,5,6,7,8,9,10,11,12,13,14}{Fuc(a1-?)|3,4,5,6,7,8,9,10,11,12,13,14}Gal(b1-3)Glc6S(b1-4)" +
                repeat("Glc(b1-4)", 9) + "Glc(b1-");
}

TEST(GwbConvert, Failures) {
  const Vocab v = gwb_vocab();
  struct {
    std::string text, message;
  } cases[] = {
      {"", "Missing GlycoWorkbench reducing marker"},
      {"xfreeEnd--?b1D-Gal,p", "Missing GlycoWorkbench reducing marker"},
      {"FreeEnd--?b1D-Gal,p", "Missing GlycoWorkbench reducing marker"},
      {"$freeEnd--?b1D-Gal,p", "Missing GlycoWorkbench reducing marker"},
      {"Gal(b1-4)GlcNAc(b1-", "Missing GlycoWorkbench reducing marker"},
      {"freeEnd", "Invalid or multi-bond GlycoWorkbench linkage"},
      {"redEnd", "Invalid or multi-bond GlycoWorkbench linkage"},
      {"freeEnd$--?b1D-Gal,p", "Invalid or multi-bond GlycoWorkbench linkage"},
      {"freeEnd}--?b1D-Gal,p", "Invalid or multi-bond GlycoWorkbench linkage"},
      {"freeEnd--?b1D-Gal,p(--2Man)(--3Man)", "Trailing GlycoWorkbench content"},
      {"freeEnd--?b1D-Gal,p)", "Trailing GlycoWorkbench content"},
      {"freeEnd--?b1D-Gal,p(--3b1D-Gal,p", "Unclosed GlycoWorkbench branch"},
      {"freeEnd--?b1D-Gal,p}", "Invalid uncertain antenna container"},
      {"freeEnd--?b1D-Gal,p}abc", "Invalid uncertain antenna container"},
      {"freeEnd--?b1D-Gal,p}--?S)", "Invalid uncertain antenna container"},
      {"freeEnd--?b1D-Gal,p}(--?S)(--?S)", "Invalid uncertain antenna container"},
      {"freeEnd--?b1D-Gal,p}(abc", "Invalid or multi-bond GlycoWorkbench linkage"},
      {"freeEnd--?b1D-Gal,p}--?S}--?S", "Invalid GlycoWorkbench residue"},
      // Writer failures.
      {"freeEnd--?S", "Invalid GlycoWorkbench root"},
      {"freeEnd--?m", "Invalid GlycoWorkbench root"},
      {"freeEnd--?b1D-Glc,o", "Invalid GlycoWorkbench root"},
      // The ulosonic mark does not make a freeEnd root reduced for the ring test.
      {"freeEnd--?b2D-Fru,o--2U", "Invalid GlycoWorkbench root"},
      {"redEnd--?b1D-Glc,p--4b1D-Gal,o", "Invalid GlycoWorkbench root"},
      {"freeEnd--?b1D-Gal,p--6S--3b1D-Gal,p", "Nonterminal substituent"},
      {"freeEnd--?b1Hex,p(--6m)--6m", "Unsupported deoxy modification"},
      {"freeEnd--?b1Hex,p--4m", "Unsupported deoxy modification"},
      {"freeEnd--?b1D-Gal,p--6m", "Unsupported deoxy modification"},
      {"freeEnd--?b1Hex,p--6m--3S", "Unsupported deoxy modification"},
      {"freeEnd--?b1Hex,p((--6m)--6m)--2S", "Unsupported deoxy modification"},
      {"freeEnd--?a2D-NeuAc,p--2U", "Unsupported ulosonic modification"},
      {"freeEnd--?a2Kdn,p--3U", "Unsupported ulosonic modification"},
      {"freeEnd--?a2Kdn,p(--2U)--2U", "Unsupported ulosonic modification"},
      {"freeEnd--?a2Kdn,p--2U--3S", "Unsupported ulosonic modification"},
      // The core is written, and fails, before the antennae are read.
      {"freeEnd--?b1D-Gal,p--6m}abc", "Unsupported deoxy modification"},
      {"freeEnd--?b1D-Gal,p--6S}--6S", "No feasible uncertain antenna parent"},
      {"freeEnd--?b1D-Gal,p--6a1D-Gal,p--6S}--6S", "No feasible uncertain antenna parent"},
      {"freeEnd--?b1D-Gal,p--6a1D-Gal,p(--6S)--3S}--6a1Fuc", "No feasible uncertain antenna parent"},
      {"freeEnd--?b1D-Gal,p}--?S--3S", "Nonterminal floating substituent"},
      {"freeEnd--?b1D-Gal,p}--6m", "Invalid floating modification"},
      {"freeEnd--?b1D-Gal,p}--2U", "Invalid floating modification"},
      {"freeEnd--?b1D-Gal,p}--?b1D-Glc,o", "Invalid GlycoWorkbench root"},
      // Feasibility is judged before the antenna's kind.
      {"freeEnd--?b1D-Gal,p--6S}--6m", "No feasible uncertain antenna parent"},
      {"freeEnd--?b1D-Gal,p--6S}--6S--3S", "No feasible uncertain antenna parent"},
      // Antennae in order: the first fault found wins.
      {"freeEnd--?b1D-Gal,p}(--?m)--?S--3S", "Invalid floating modification"},
  };
  for (const auto& c : cases) EXPECT_EQ(gwb(c.text, v), c.message) << c.text;
}

TEST(GwbWriter, FoldsModificationsIntoNames) {
  const Vocab v = gwb_vocab();
  const GNode six = modification("deoxy", "6"), sulfate = modification("sub", "6", "S");
  struct {
    GNode node;
    std::string out;
  } cases[] = {
      {mono("Hex", "b1", "4", {six, modification("sub", "2", "NAc")}), "ok: dHex2NAc"},
      {mono("Hex", "b1", "4", {six, six}), "Unsupported deoxy modification"},
      {mono("Hex", "b1", "4", {modification("deoxy", "4")}), "Unsupported deoxy modification"},
      {mono("Gal", "b1", "4", {six}), "Unsupported deoxy modification"},
      {mono("Hex", "b1", "4", {GNode{"deoxy", "", "", "", "", "6", {sulfate}}}), "Unsupported deoxy modification"},
      {mono("Kdn", "a2", "3", {modification("ulosonic", "2")}), "ok: Kdn"},
      {mono("Neu5Ac", "a2", "3", {modification("ulosonic", "2")}), "Unsupported ulosonic modification"},
      {mono("Gal", "b1", "4", {sulfate, modification("sub", "3", "Me")}), "ok: Gal6S3Me"},
      {mono("Gal", "b1", "4", {GNode{"sub", "", "S", "", "", "6", {sulfate}}}), "Nonterminal substituent"},
      {mono("Gal", "b1", "4", {mono("Gal", "", "4"), mono("Kdn", "", "3")}), "ok: Gal(?1-4)[Kdn(?2-3)]Gal"},
      {mono("Gal", "b1", "4", {mono("Foo", "", "4")}), "ok: Foo(?1-4)Gal"},
      {mono("R", "", "", {mono("A", "a1", "2"), mono("B", "b1", "3"), mono("C", "a2", "6")}),
       "ok: A(a1-2)[B(b1-3)][C(a2-6)]R"},
      // Substituents, deoxy and ulosonic children are not written as residues.
      {mono("Gal", "b1", "4", {sulfate, mono("Fuc", "a1", "2"), modification("sub", "3", "S")}),
       "ok: Fuc(a1-2)Gal6S3S"},
      {modification("sub", "6", "S"), "Invalid GlycoWorkbench root"},
  };
  for (const auto& c : cases) EXPECT_EQ(written(c.node, v), c.out) << c.out;
}

TEST(GwbWriter, RootsAndRings) {
  const Vocab v = gwb_vocab();
  GNode glc = mono("Glc", "b1", "?", {mono("Gal", "b1", "4")});
  EXPECT_EQ(written(glc, v, true, false), "ok: Gal(b1-4)Glc(b1-");
  EXPECT_EQ(written(glc, v, true, true), "ok: Gal(b1-4)Glc-ol(?1-");
  glc.anomer = "";
  EXPECT_EQ(written(glc, v, true, false), "ok: Gal(b1-4)Glc");
  EXPECT_EQ(written(glc, v, true, true), "ok: Gal(b1-4)Glc-ol(?1-");
  glc.ring = "o";
  EXPECT_EQ(written(glc, v, true, true), "ok: Gal(b1-4)Glc-ol(?1-");
  for (bool root : {false, true})
    for (bool reduced : {false, true})
      if (!(root && reduced)) {
        EXPECT_EQ(written(glc, v, root, reduced), "Invalid GlycoWorkbench root");
      }
  GNode fru = mono("Fru", "b2", "?", {modification("ulosonic", "2")});
  EXPECT_EQ(written(fru, v, true, false), "ok: Fru-ol(?2-");
  EXPECT_EQ(written(fru, v, false, false), "ok: Fru");
  // The folded name decides the reduced end's anomeric carbon.
  GNode hex = mono("Hex", "", "?", {modification("deoxy", "6")});
  Vocab dhex2({"Hex", "dHex"}, {}, {"Hex", "dHex"}, {"1", "2"}, {"1", "2"});
  EXPECT_EQ(written(hex, dhex2, true, true), "ok: dHex-ol(?2-");
}

TEST(GwbWriter, WrittenResiduesInOrder) {
  GNode root = mono("R", "", "",
                    {mono("A", "", "2", {mono("A1", "", "3"), modification("sub", "4", "S")}),
                     modification("deoxy", "6"), mono("B", "", "3")});
  std::vector<const GNode*> list;
  gwb_monos(root, list);
  Strings names;
  for (const GNode* n : list) names.push_back(n->name);
  EXPECT_EQ(join(names, ","), "A1,A,B,R");
  list.clear();
  gwb_monos(modification("sub", "?", "S"), list);
  EXPECT_TRUE(list.empty());
}

// Depths are bounded: a residue at depth 1024 is read, one deeper fails; the
// core's root is depth 0 and antenna roots depth 1. The bound keeps reading,
// writing, copying and destroying the tree within a small stack.
TEST(GwbLimits, NestingLimit) {
  const Vocab v = gwb_vocab();
  const std::string link = "--4b1D-Gal,p";
  const std::string deepest = "freeEnd--?b1D-Gal,p" + repeat(link, 1024);
  EXPECT_EQ(gwb(deepest, v), "ok: " + repeat("Gal(b1-4)", 1024) + "Gal(b1-");
  EXPECT_EQ(gwb(deepest + link, v), "GlycoWorkbench nesting limit");
  const std::string bracketed = "freeEnd--?b1D-Gal,p" + repeat("(--3b1D-Gal,p", 1024) + repeat(")", 1024);
  EXPECT_EQ(gwb(bracketed, v), "ok: " + repeat("Gal(b1-3)", 1024) + "Gal(b1-");
  EXPECT_EQ(gwb("freeEnd--?b1D-Gal,p" + repeat("(--3b1D-Gal,p", 1025) + repeat(")", 1025), v),
            "GlycoWorkbench nesting limit");
  const std::string antenna = "freeEnd--?b1D-Glc,p}--?b1D-Gal,p" + repeat(link, 1023);
  EXPECT_EQ(gwb(antenna, v), "ok: {" + repeat("Gal(b1-4)", 1023) + "Gal(b1-?)}Glc(b1-");
  EXPECT_EQ(gwb(antenna + link, v), "GlycoWorkbench nesting limit");

  // The deepest tree copies and destroys as a value.
  size_t pos = 7;
  GNode root = gwb_residue(deepest, pos, v, 0);
  GNode copy = root;
  root.children.clear();
  const GNode* n = &copy;
  int depth = 0;
  while (!n->children.empty()) n = &n->children[0], ++depth;
  EXPECT_EQ(depth, 1024);

  // A long token read at the deepest level.
  const std::string word(2000, 'a');
  EXPECT_EQ(gwb(deepest.substr(0, deepest.size() - 9) + word, v), "Unknown GlycoWorkbench residue");
}

TEST(GwbLimits, HugeAndMalformedInputs) {
  const Vocab v = gwb_vocab();
  const size_t many = 100000;
  struct {
    std::string text, message;
  } cases[] = {
      {"freeEnd--?b1D-Gal,p" + repeat("(--3b1D-Gal,p", many), "GlycoWorkbench nesting limit"},
      {"freeEnd--?b1D-Gal,p" + repeat("--3b1D-Gal,p", many), "GlycoWorkbench nesting limit"},
      {"freeEnd--?b1D-Gal,p}" + repeat("--3b1D-Gal,p", many), "GlycoWorkbench nesting limit"},
      {"freeEnd--?b1D-Gal,p" + repeat("(", many), "Invalid or multi-bond GlycoWorkbench linkage"},
      {"freeEnd--?b1D-Gal,p" + repeat(")", many), "Trailing GlycoWorkbench content"},
      {"freeEnd--?b1D-Gal,p}" + repeat("(", many), "Invalid or multi-bond GlycoWorkbench linkage"},
      {"freeEnd--?" + std::string(many, 'a'), "Unknown GlycoWorkbench residue"},
      {"freeEnd--?" + std::string(many, '-'), "Invalid GlycoWorkbench residue"},
      {"freeEnd--?b1D-Gal," + std::string(many, 'p'), "Invalid GlycoWorkbench residue"},
      {"freeEnd" + repeat("--?", many), "Invalid GlycoWorkbench residue"},
      {"freeEnd--" + repeat("?/", many), "Invalid GlycoWorkbench residue"},
      {"freeEnd--" + repeat("3/", many) + "3Gal", "ok: Gal"},
  };
  for (const auto& c : cases) EXPECT_EQ(gwb(c.text, v).substr(0, 40), c.message.substr(0, 40)) << c.text.substr(0, 40);

  // Wide trees: many children of one residue, many antennae.
  const std::string wide = "freeEnd--?b1D-Glc,p" + repeat("(", 4000) + repeat("--?b1D-Gal,p)", 4000) + "--6S";
  EXPECT_EQ(gwb(wide, v), "ok: Gal(b1-?)" + repeat("[Gal(b1-?)]", 3999) + "Glc6S(b1-");
  const std::string spread =
      "freeEnd--?b1D-Glc,p--4b1D-Gal,p}" + repeat("(", 4000) + repeat("--?S)", 4000) + "--3/6b1D-Gal,p";
  std::string expected;
  for (int i = 0; i < 4000; ++i) expected += "{?S|2,3}";
  EXPECT_EQ(gwb(spread, v), "ok: " + expected + "{Gal(b1-3/6)}Gal(b1-4)Glc(b1-");
}

TEST(GwbLimits, ArbitraryBytesFailCleanly) {
  const Vocab v = gwb_vocab();
  const Strings pieces = {"freeEnd", "redEnd", "--",    "?",   "4",  "3/6", "N", "b1", "a2", "D-",
                          "L-",      "Gal",    "NeuAc", ",p",  ",o", ",f",  "(", ")",  "}",  "$",
                          "S",       "m",      "U",     "Hex", "=",  ",",   "/", "o1"};
  std::mt19937 rng(20240611);
  for (int i = 0; i < 20000; ++i) {
    std::string text = i % 2 ? "freeEnd" : "redEnd";
    const int n = static_cast<int>(rng() % 40);
    for (int j = 0; j < n; ++j) {
      if (rng() % 8 == 0)
        text += static_cast<char>(rng() % 256);
      else
        text += pieces[rng() % pieces.size()];
    }
    try {
      std::string out = gwb_convert(text, v);
      EXPECT_FALSE(out.empty()) << text;
    } catch (const std::runtime_error&) {
    }
  }
}

namespace {

const std::set<std::string> gwb_messages = {
    "Missing GlycoWorkbench reducing marker",
    "Trailing GlycoWorkbench content",
    "Invalid uncertain antenna container",
    "GlycoWorkbench nesting limit",
    "Invalid or multi-bond GlycoWorkbench linkage",
    "Invalid GlycoWorkbench residue",
    "Open-chain GlycoWorkbench residue",
    "Unknown GlycoWorkbench residue",
    "Unclosed GlycoWorkbench branch",
    "Invalid GlycoWorkbench root",
    "Nonterminal substituent",
    "Unsupported deoxy modification",
    "Unsupported ulosonic modification",
    "No feasible uncertain antenna parent",
    "Nonterminal floating substituent",
    "Invalid floating modification",
};

}  // namespace

// Real GlycoWorkbench sequences convert, or fail with one of the converter's
// own messages; the counts per outcome are printed.
TEST(GwbRealWorld, SequencesConvertOrFailCleanly) {
  const std::string dir = realworld_dir() + "/gwb/";
  const Vocab v = default_vocab();
  ASSERT_GT(v.monos.size(), 300u);
  for (const char* file : {"cfg_dict.txt", "glycosciences_dict.txt", "examples_gws.tsv"}) {
    std::ifstream in(dir + file);
    if (!in) GTEST_SKIP() << "real-world data absent";
    std::map<std::string, int> counts;
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      // A .gws example holds one or more sequences separated by ";".
      Strings texts = ends(file, ".tsv") ? split(split(line, '\t', true).back(), ';', false) : Strings{line};
      for (const std::string& text : texts) {
        try {
          std::string out = gwb_convert(text, v);
          EXPECT_FALSE(out.empty()) << text;
          EXPECT_EQ(out.find("--"), std::string::npos) << text << " -> " << out;
          ++counts["converted"];
        } catch (const std::runtime_error& e) {
          EXPECT_TRUE(gwb_messages.count(e.what())) << text << ": " << e.what();
          ++counts[e.what()];
        }
      }
    }
    std::cout << file << ":";
    for (const auto& c : counts) std::cout << " [" << c.first << "] " << c.second;
    std::cout << "\n";
    EXPECT_GT(counts["converted"], 0) << file;
  }
}
