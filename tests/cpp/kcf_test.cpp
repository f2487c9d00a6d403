#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/subs.hpp"
#include "core/text.hpp"
#include "readers/readers.hpp"
#include "helpers.hpp"

using namespace mo;

namespace {

// GlcNAc, Gal, Fuc as in a KEGG entry; Neu5Ac with its anomeric carbon 2;
// D-Fuc and L-Gal give the configured variants of Fuc and Gal.
Vocab kcf_vocab() {
  Strings monos = {"Glc", "GlcNAc", "GlcN", "GlcA", "Gal", "Fuc", "D-Fuc", "L-Gal", "Neu5Ac", "IdoA", "D-IdoA",
                   "LDmanHep"};
  Strings pos(monos.size(), "1");
  pos[8] = "2";
  return vocab_of(monos, {"S", "P", "NAc"}, pos);
}

std::string doc(const Strings& lines) { return join(lines, "\n"); }

// The three-residue entry that most cases extend.
Strings base_lines() {
  return {"ENTRY       x                      Glycan", "NODE        3", "            1   GlcNAc     0     0",
          "            2   Gal      -10     0", "            3   Fuc      -10    -5", "EDGE        2",
          "            1     2:b1    1:4", "            2     3:a1    1:3"};
}

Strings with(Strings lines, const Strings& nodes, const Strings& edges) {
  auto edge_header = std::find(lines.begin(), lines.end(), "EDGE        2");
  lines.insert(edge_header, nodes.begin(), nodes.end());
  lines.insert(lines.end(), edges.begin(), edges.end());
  lines.push_back("///");
  return lines;
}

std::string failure(const std::string& text, const Vocab& v) {
  return failure_of([&] { kcf_parse(text, v); });
}

}  // namespace

TEST(KcfEndpoint, Words) {
  struct Case {
    const char* word;
    int32_t node;
    const char* anomer;
    const char* pos;
  } cases[] = {
      {"2:b1", 2, "b", "1"},    {"2:B1", 2, "b", "1"},   {"7:A2", 7, "a", "2"},  {"3:a2|3", 3, "a", "2/3"},
      {"5", 5, "", ""},         {"1:x4", 1, "", "x4"},   {"1:", 1, "", ""},      {"1:?", 1, "?", ""},
      {"12:?1|4|6", 12, "?", "1/4/6"}, {"004:4", 4, "", "4"}, {"1:bb", 1, "b", "b"},
  };
  for (const auto& c : cases) {
    KEnd e = kcf_endpoint(c.word);
    EXPECT_EQ(e.node, c.node) << c.word;
    EXPECT_EQ(e.anomer, c.anomer) << c.word;
    EXPECT_EQ(e.pos, c.pos) << c.word;
  }
  for (const char* bad : {":4", "1x", "", "a1", "1;b1", " 1"}) {
    try {
      kcf_endpoint(bad);
      ADD_FAILURE() << bad;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "Invalid KCF endpoint") << bad;
    }
  }
  EXPECT_THROW(kcf_endpoint("99999999999:b1"), std::runtime_error);
}

TEST(KcfNode, NamesBecomeResiduesSubstituentsOrAglycons) {
  Vocab v = kcf_vocab();
  struct Case {
    const char* name;
    const char* kind;
    const char* mono;
    const char* sub;
  } cases[] = {
      {"Gal", "mono", "Gal", ""},
      {"GlcNAc", "mono", "GlcNAc", ""},  // the longest vocabulary name wins over Glc and GlcN
      {"GlcN3S", "mono", "GlcN", "3S"},
      {"Gal3S", "mono", "Gal", "3S"},
      {"GlcNAc6S3S", "mono", "GlcNAc", "3S,6S"},
      {"Gal6S3S6S", "mono", "Gal", "3S,6S"},  // repeats dropped
      {"Gal4,6Pyr", "", "", ""},              // a comma is no suffix
      {"Gal3Py", "mono", "Gal", "3Pyr"},
      {"Gal3Pyr", "mono", "Gal", "3Pyr"},
      {"Gal3P", "mono", "Gal", "3P"},
      {"Gal?Me2Ac10N", "mono", "Gal", "2Ac,10N,?Me"},
      {"LFuc", "mono", "Fuc", ""},      // L is Fuc's usual configuration: no L- variant
      {"DFuc", "mono", "D-Fuc", ""},
      {"LGal", "mono", "L-Gal", ""},
      {"DGal3S", "mono", "Gal", "3S"},
      {"LIdoA", "mono", "IdoA", ""},
      {"LDmanHep", "mono", "LDmanHep", ""},  // the whole name is tried first
      {"S", "sub", "", "S"},
      {"Me", "sub", "", "Me"},
      {"N", "sub", "", "N"},
      {"Asn", "aglycon", "", ""},
      {"Ser/Thr", "aglycon", "", ""},
      {"Ino(acyl)-P", "aglycon", "", ""},
      {"*", "aglycon", "", ""},
      {"D-Gal", "", "", ""},  // no letter to strip before a hyphen
      {"Gal3X", "", "", ""},
      {"asn", "", "", ""},
      {"L", "", "", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    if (!*c.kind) {
      try {
        kcf_node(c.name, v);
        ADD_FAILURE() << c.name;
      } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Unknown KCF node") << c.name;
      }
      continue;
    }
    KNode n = kcf_node(c.name, v);
    EXPECT_EQ(n.kind, c.kind) << c.name;
    EXPECT_EQ(n.name, c.mono) << c.name;
    EXPECT_EQ(n.sub, c.sub) << c.name;
    EXPECT_EQ(n.index, 0) << c.name;
  }
}

TEST(KcfNode, NoShorterBaseIsTriedAfterTheLongest) {
  // GlcA is the longest name before the suffix, and "c6S" is no suffix; Glc
  // followed by "Ac6S" is not looked at.
  Vocab v({"Glc", "GlcA"}, {}, {"Glc", "GlcA"}, {"1", "1"}, {"1", "1"});
  EXPECT_THROW(kcf_node("GlcAc6S", v), std::runtime_error);
}

TEST(Kcf, ReadsNodesEdgesAndLinkages) {
  Vocab v = kcf_vocab();
  Record r = kcf_parse(doc(with(base_lines(), {}, {})), v);
  EXPECT_EQ(r.mono, (Strings{"GlcNAc", "Gal", "Fuc"}));
  EXPECT_EQ(r.edges, (Ints{1, 2, 1, 3}));
  EXPECT_EQ(r.linkage, (Strings{"b1-4", "a1-3"}));
  EXPECT_EQ(r.sub, Strings(3, ""));
  EXPECT_EQ(r.anomer, "?1");
  EXPECT_FALSE(r.alditol);
  EXPECT_FALSE(r.inner_alditol);
  EXPECT_TRUE(r.floating_parts.empty());
  // Every node name is decoded once per vocabulary copy and cached unnumbered.
  EXPECT_EQ(v.kcf_cache.size(), 3u);
  EXPECT_EQ(v.kcf_cache.at("Gal").index, 0);
}

TEST(Kcf, LinkageTexts) {
  struct Case {
    const char* edge;
    const char* linkage;
  } cases[] = {
      {"3 3:a1 2:3", "a1-3"}, {"3 3:B1 2:3", "b1-3"}, {"3 3:?1 2:3", "?1-3"}, {"3 3 2", "?\?-?"},
      {"3 3:1 2:3|6", "?1-3/6"}, {"3 3:a 2", "a?-?"},
  };
  for (const auto& c : cases) {
    Strings lines = base_lines();
    lines.pop_back();
    Record r = kcf_parse(doc(with(lines, {}, {c.edge})), kcf_vocab());
    EXPECT_EQ(r.edges, (Ints{1, 2, 2, 3})) << c.edge;
    EXPECT_EQ(r.linkage.back(), c.linkage) << c.edge;
  }
}

TEST(Kcf, ReducingEndAnomerFromAglyconOrVocabulary) {
  struct Case {
    Strings nodes, edges;
    const char* anomer;
  } cases[] = {
      {{"4 Asn"}, {"3 1:b1 4"}, "b1"},
      {{"4 Asn"}, {"3 4 1:a1"}, "a1"},  // either order
      {{"4 Asn"}, {"3 4 1"}, "?1"},
      {{"4 Asn"}, {"3 4 1:b"}, "b1"},  // no position: the vocabulary's
      {{"4 Asn"}, {"3 4 1:?2"}, "?2"},
      {{"4 Asn"}, {"3 1:b1 4", "4 1:a1 4"}, "a1"},  // a later one replaces
      {{"4 Asn"}, {"3 2:b1 4"}, "?1"},              // on a non-reducing residue it is not read
      {{}, {}, "?1"},
  };
  for (const auto& c : cases) {
    Record r = kcf_parse(doc(with(base_lines(), c.nodes, c.edges)), kcf_vocab());
    EXPECT_EQ(r.anomer, c.anomer) << join(c.edges, ";");
    EXPECT_EQ(r.mono.size(), 3u);
  }
  // The reducing end is the lowest residue that is never a child, here Neu5Ac.
  Record r = kcf_parse(doc({"NODE 2", "1 Gal 0 0", "2 Neu5Ac 0 0", "EDGE 1", "1 1:b1 2:3"}), kcf_vocab());
  EXPECT_EQ(r.edges, (Ints{2, 1}));
  EXPECT_EQ(r.anomer, "?2");
  // A cycle leaves no root: residue 1 is taken.
  r = kcf_parse(doc({"NODE 2", "1 Gal 0 0", "2 Neu5Ac 0 0", "EDGE 2", "1 1:b1 2:3", "2 2:a2 1:6"}), kcf_vocab());
  EXPECT_EQ(r.anomer, "?1");
}

TEST(Kcf, SubstituentEdgesAddSortedTokens) {
  struct Case {
    Strings nodes, edges;
    Strings sub;
  } cases[] = {
      {{"5 S"}, {"4 5 2:6"}, {"", "6S", ""}},
      {{"5 S"}, {"4 2:6 5"}, {"", "6S", ""}},
      {{"5 S"}, {"4 5 2:6", "5 5 2:6"}, {"", "6S", ""}},  // repeats dropped
      {{"5 S"}, {"4 5 2"}, {"", "?S", ""}},
      {{"5 S", "6 P"}, {"4 5 2:6", "5 6 2:3", "6 5 1:2", "7 5 2:?"}, {"2S", "3P,6S,?S", ""}},
      {{"5 S", "6 Gal3S"}, {"4 5 6:6", "5 6:b1 2:3"}, {"", "", "", "3S,6S"}},
      {{"5 S"}, {"4 5 2:10", "5 5 2:9"}, {"", "9S,10S", ""}},  // numeric order
  };
  for (const auto& c : cases) {
    Record r = kcf_parse(doc(with(base_lines(), c.nodes, c.edges)), kcf_vocab());
    EXPECT_EQ(r.sub, c.sub) << join(c.edges, ";");
  }
}

// Adding tokens one at a time in sorted position must give what sorting all
// of them at once gives, on a residue with many substituent edges.
TEST(Kcf, ManySubstituentEdgesMatchOneSort) {
  Strings lines = {"NODE 3", "1 Gal3S 0 0", "2 S 0 0", "3 P 0 0", "EDGE 3000"};
  Strings tokens = {"3S"};
  for (int i = 0; i < 3000; ++i) {
    const int p = (i * 7919) % 1500;
    const bool s = i % 3 != 0;
    const std::string pos = p % 97 == 0 ? "?" : std::to_string(p);
    lines.push_back(std::to_string(i + 1) + " " + (s ? "2" : "3") + " 1:" + pos);
    tokens.push_back(pos + (s ? "S" : "P"));
  }
  Record r = kcf_parse(doc(lines), kcf_vocab());
  EXPECT_EQ(r.sub[0], sort_subs(tokens, true));
}

TEST(Kcf, SubstituentPositionOutOfRangeFailsWhenCompared) {
  Vocab v = kcf_vocab();
  // A lone token is never compared, so its position is never read as a number.
  Record r = kcf_parse(doc({"NODE 2", "1 Gal 0 0", "2 S 0 0", "EDGE 2", "1 2 1:99999999999", "2 2 1:99999999999"}), v);
  EXPECT_EQ(r.sub[0], "99999999999S");
  EXPECT_EQ(failure(doc({"NODE 2", "1 Gal 0 0", "2 S 0 0", "EDGE 2", "1 2 1:99999999999", "2 2 1:3"}), v),
            "Substituent position out of range: \"99999999999\"");
  EXPECT_EQ(failure(doc({"NODE 2", "1 Gal3S 0 0", "2 S 0 0", "EDGE 1", "1 2 1:99999999999"}), v),
            "Substituent position out of range: \"99999999999\"");
}

TEST(Kcf, LinesSectionsAndNumbers) {
  Vocab v = kcf_vocab();
  // Carriage returns and blank lines; a header needs a number; text after the
  // end mark is never read.
  Record r = kcf_parse("ENTRY x\r\n\r\nNODE 2\r\n1 Gal 0 0\r\n  2 Glc 0 0 \r\nEDGE 1\r\n1 1:b1 2:4\r\n///\r\nEDGE\n", v);
  EXPECT_EQ(r.mono, (Strings{"Gal", "Glc"}));
  EXPECT_EQ(r.linkage, (Strings{"b1-4"}));
  // Lines without a number in the NODE section and one-word lines outside
  // the EDGE section are skipped.
  r = kcf_parse(doc({"x", "NODE 2", "NODE", "COMMENT here", "1 Gal 0 0", "EDGE 0"}), v);
  EXPECT_EQ(r.mono, (Strings{"Gal"}));
  EXPECT_EQ(r.anomer, "?1");
  // A repeated node number adds a residue; edges reach the last one.
  r = kcf_parse(doc({"NODE 3", "1 Glc 0 0", "2 Gal 0 0", "2 Fuc 0 0", "EDGE 1", "1 2:a1 1:3"}), v);
  EXPECT_EQ(r.mono, (Strings{"Glc", "Gal", "Fuc"}));
  EXPECT_EQ(r.edges, (Ints{1, 3}));
  // The same name on two lines is two residues.
  r = kcf_parse(doc({"NODE 2", "1 Glc 0 0", "01 Glc 0 0", "7 Glc 0 0", "EDGE 1", "1 7 1"}), v);
  EXPECT_EQ(r.mono.size(), 3u);
  EXPECT_EQ(r.edges, (Ints{2, 3}));
  // Only the first three words of a line count.
  r = kcf_parse(doc({"NODE 1", "1 Glc", "2 Gal 3 4 5 6", "EDGE 1", "1 2:b1 1:4 extra words"}), v);
  EXPECT_EQ(r.edges, (Ints{1, 2}));
}

TEST(Kcf, Failures) {
  Vocab v = kcf_vocab();
  struct Case {
    Strings lines;
    const char* error;
  } cases[] = {
      {{}, "Missing KCF nodes"},
      {{"1 Gal 0 0"}, "Missing KCF nodes"},
      {{"NODE x", "1 Gal 0 0"}, "Missing KCF nodes"},
      {{"NODE 2", "1 Asn 0 0", "2 S 0 0"}, "Missing KCF nodes"},
      {{"NODE 1", "1 Xyz 0 0"}, "Unknown KCF node"},
      {{"NODE 1", "1 Gal 0 0", "EDGE 1", "1"}, "Malformed KCF edge"},
      {{"NODE 1", "1 Gal 0 0", "EDGE 1", "1 1:b1"}, "Malformed KCF edge"},
      {{"NODE 1", "1 Gal 0 0", "EDGE 1", "x 1 1"}, "Malformed KCF edge"},
      {{"NODE 1", "1 Gal 0 0", "EDGE 1", "BRACKET 1 -5"}, "Malformed KCF edge"},
      {{"NODE 1", "1 Gal 0 0", "EDGE 1", "1 1:b1 9:4"}, "Missing KCF endpoint"},
      {{"NODE 1", "1 Gal 0 0", "EDGE 1", "1 9 1"}, "Missing KCF endpoint"},
      {{"NODE 1", "1 Gal 0 0", "EDGE 1", "1 x1 1"}, "Invalid KCF endpoint"},
      {{"NODE 3", "1 Gal 0 0", "4 Asn 0 0", "5 S 0 0", "EDGE 1", "1 5 4"}, "Unsupported KCF edge"},
      {{"NODE 3", "1 Gal 0 0", "5 S 0 0", "6 P 0 0", "EDGE 1", "1 5 6"}, "Unsupported KCF edge"},
      {{"NODE 3", "1 Gal 0 0", "4 Asn 0 0", "EDGE 1", "1 4 4"}, "Unsupported KCF edge"},
      {{"NODE 1", "99999999999 Gal 0 0"}, "KCF node number out of range: \"99999999999\""},
      {{"NODE 1", "1 Gal 0 0", "EDGE 1", "1 1 99999999999:4"}, "KCF node number out of range: \"99999999999\""},
  };
  for (const auto& c : cases) EXPECT_EQ(failure(doc(c.lines), v), c.error) << doc(c.lines);
  // The number opening an edge line is never converted.
  EXPECT_EQ(failure(doc({"NODE 1", "1 Gal 0 0", "2 Glc 0 0", "EDGE 1", "99999999999 1:b1 2:4"}), v), "");
  // Failed names are not cached.
  EXPECT_EQ(v.kcf_cache.count("Xyz"), 0u);
}

TEST(Kcf, ThroughTheDispatcher) {
  Vocab v = kcf_vocab();
  Record r = parse_direct(doc(with(base_lines(), {"4 Asn"}, {"3 1:b1 4"})), "kcf", v);
  EXPECT_EQ(r.anomer, "b1");
  EXPECT_EQ(r.mono.size(), 3u);
}

TEST(Kcf, MalformedInputNeverCrashes) {
  Vocab v = kcf_vocab();
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 7919) % 256);
  std::string noisy = doc(with(base_lines(), {"4 S"}, {"3 4 2:6"}));
  for (size_t len : {1u, 2u, 17u, 300u, 4096u}) {
    for (size_t start = 0; start + len <= bytes.size(); start += 997) {
      const std::string piece = bytes.substr(start, len);
      for (const std::string& text : {piece, "NODE 1\n" + piece, "NODE 1\n1 Gal\nEDGE 1\n" + piece}) {
        try {
          kcf_parse(text, v);
        } catch (const std::exception&) {
        }
      }
    }
  }
  // Every prefix of a valid document reads or fails cleanly.
  for (size_t n = 0; n <= noisy.size(); ++n) {
    try {
      kcf_parse(noisy.substr(0, n), v);
    } catch (const std::exception&) {
    }
  }
}

TEST(Kcf, LongDocumentsReadInOnePass) {
  Vocab v = kcf_vocab();
  const int n = 100000;
  std::string text = "NODE " + std::to_string(n) + "\n";
  for (int i = 1; i <= n; ++i) text += std::to_string(i) + " Glc 0 0\n";
  text += "EDGE " + std::to_string(n - 1) + "\n";
  for (int i = 2; i <= n; ++i) text += std::to_string(i) + " " + std::to_string(i) + ":b1 " + std::to_string(i - 1) + ":4\n";
  Record r = kcf_parse(text, v);
  EXPECT_EQ(r.mono.size(), static_cast<size_t>(n));
  EXPECT_EQ(r.roots(), (Ints{1}));
  EXPECT_EQ(r.anomer, "?1");
  // A node name of many suffixes.
  std::string name = "Gal";
  for (int i = 0; i < 2000; ++i) name += std::to_string(i % 9 + 1) + "S";
  EXPECT_EQ(kcf_node(name, v).sub, "1S,2S,3S,4S,5S,6S,7S,8S,9S");
}

TEST(Kcf, RealWorldEntry) {
  std::ifstream in(realworld_dir() + "/kcf_sample.kcf");
  if (!in) GTEST_SKIP() << "real-world data absent";
  std::stringstream text;
  text << in.rdbuf();
  Record r = kcf_parse(text.str(), default_vocab());
  // Heparin-like: GlcN6S2S(4)-IdoA2S(4)-GlcN3S6S2S(4)-GlcA, read from the
  // reducing GlcN.
  EXPECT_EQ(r.mono, (Strings{"GlcN", "IdoA", "GlcN", "GlcA"}));
  EXPECT_EQ(r.sub, (Strings{"2S,6S", "2S", "2S,3S,6S", ""}));
  EXPECT_EQ(r.edges, (Ints{1, 2, 2, 3, 3, 4}));
  EXPECT_EQ(r.linkage, (Strings{"a1-4", "a1-4", "b1-4"}));
  EXPECT_EQ(r.anomer, "?1");
}
