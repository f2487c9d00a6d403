/*
 * Tests the LINUCS reader. linucs_residue decodes one bracketed residue text into a
 * monosaccharide, substituent or implicit node, and parse_direct with the linucs name walks the
 * nested [link][residue]{children} tree into a Record of residues, 1-based parent-child edge
 * pairs, linkages and substituent texts. Successful residue decodes are cached in the vocabulary's
 * linucs_cache, and failed ones are not. Substituent nodes fold into their parent's substituent
 * text instead of adding residues. The failure tests pin the exact message for each malformed
 * form, along with limits on nesting depth, tree width and text length.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.hpp"
#include "readers/readers.hpp"
#include "helpers.hpp"

using namespace mo;

namespace {

// Neu5Ac and Fruf, at indices 8 and 9, get anomeric carbon 2, which is why a-NeupAc decodes to a2
// and b-keto-D-Fruf to b2; every other name uses 1.
Vocab linucs_vocab(Strings subs = {"S", "P", "PEtn", "Me", "Ac", "NAc"}) {
  Strings monos = {"GlcNAc", "Gal", "Man", "Glc", "GlcN", "GlcA", "Xyl", "Fuc", "Neu5Ac", "Fruf", "6dAlt", "LDmanHep"};
  Strings pos(monos.size(), "1");
  pos[8] = "2";
  pos[9] = "2";
  return vocab_of(monos, subs, pos);
}

Record read(const std::string& text, const Vocab& v) { return parse_direct(text, "linucs", v); }

// Returns the message of whatever read throws, through the shared failure_of helper.
std::string failure(const std::string& text, const Vocab& v) {
  return failure_of([&] { read(text, v); });
}

// n nodes, each the only child of the one before.
std::string chain(int n) {
  // For n = 3 this builds [][b-D-Glcp]{[(4+1)][b-D-Glcp]{[(4+1)][b-D-Glcp]{}}}: one root, two
  // nested children and n closing braces.
  std::string text = "[][b-D-Glcp]{";
  for (int i = 1; i < n; ++i) text += "[(4+1)][b-D-Glcp]{";
  return text + std::string(n, '}');
}

}  // namespace

// A missing anomer letter gives ?1, and -ol sets alditol while -onic and aldehydo do not. Bare
// substituent words such as SO3H map to the vocabulary form S, and 1(R)-carboxyethoxy is classed
// as implicit.
TEST(LinucsResidue, Decoding) {
  struct Case {
    const char* text;
    const char* kind;
    const char* name;
    const char* sub;
    const char* anomer;
    bool alditol;
  } cases[] = {
      {"b-D-GlcpNAc", "mono", "GlcNAc", "", "b1", false},  // longest key, not D-Glcp or D-GlcpN
      {"a-D-Manp", "mono", "Man", "", "a1", false},
      {"bD-Galp", "mono", "Gal", "", "b1", false},  // the hyphen after the letter is optional
      {"D-Galp", "mono", "Gal", "", "?1", false},
      {"?-D-GlcpNAc", "mono", "GlcNAc", "", "?1", false},
      {"b-D-GlcpNAc\n", "mono", "GlcNAc", "", "b1", false},
      {"a-Neup5Ac", "mono", "Neu5Ac", "", "a2", false},  // the vocabulary's anomeric carbon
      {"a-NeupAc", "mono", "Neu5Ac", "", "a2", false},
      {"b-HexpNAc", "mono", "HexNAc", "", "b1", false},  // a name the vocabulary lacks: position 1
      {"b-D-GlcpN", "mono", "GlcN", "", "b1", false},
      {"a-D-GlcpNS6S", "mono", "GlcN", "2S,6S", "a1", false},
      {"b-D-GlcpA", "mono", "GlcA", "", "b1", false},
      {"b-D-XylpNAc", "mono", "Xyl", "2NAc", "b1", false},
      {"b-D-XylpNGc", "mono", "Xyl", "2NGc", "b1", false},
      {"b-D-XylpN3S", "mono", "Xyl", "2N,3S", "b1", false},
      {"b-D-Galp6S3S", "mono", "Gal", "6S,3S", "b1", false},  // reading order
      {"b-D-Galp6PEtn", "mono", "Gal", "6PEtn", "b1", false},  // longest vocabulary word
      {"b-D-Galp6P4S", "mono", "Gal", "6P,4S", "b1", false},
      {"b-D-Galp?Me", "mono", "Gal", "?Me", "b1", false},
      {"b-D-Galp12Ac", "mono", "Gal", "12Ac", "b1", false},
      {"6-deoxy-a-L-Altp", "mono", "6dAlt", "", "a1", false},  // anomer cut from the middle
      {"6-deoxy-L-Altp", "mono", "6dAlt", "", "?1", false},
      {"a-L-Fucp", "mono", "Fuc", "", "a1", false},
      {"D-Glc-ol", "mono", "Glc", "", "?1", true},
      {"b-D-Glc-ol", "mono", "Glc", "", "b1", true},
      {"b-D-Glc-onic", "mono", "Glc", "", "b1", false},
      {"?-aldehydo-D-Glc", "mono", "Glc", "", "?1", false},
      {"b-keto-D-Fruf", "mono", "Fruf", "", "b2", false},
      {"a-LDManHepp", "mono", "LDmanHep", "", "a1", false},
      {"a-DDManHepp", "mono", "DDmanHep", "", "a1", false},
      {"S", "sub", "", "S", "", false},
      {"SO3H", "sub", "", "S", "", false},
      {"NAc", "sub", "", "NAc", "", false},
      {"1(R)-carboxyethoxy", "implicit", "", "", "", false},
  };
  Vocab v = linucs_vocab();
  for (const auto& c : cases) {
    LinResidue r = linucs_residue(c.text, v);
    EXPECT_EQ(r.kind, c.kind) << c.text;
    EXPECT_EQ(r.name, c.name) << c.text;
    EXPECT_EQ(r.sub, c.sub) << c.text;
    EXPECT_EQ(r.anomer, c.anomer) << c.text;
    EXPECT_EQ(r.alditol, c.alditol) << c.text;
  }
}

TEST(LinucsResidue, FailuresAreNotMemoised) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"b-D-Xxxp", "Unknown LINUCS residue"},
      {"b-d-xylp", "Unknown LINUCS residue"},  // case matters
      {"a-D-Neup5Ac", "Unknown LINUCS residue"},  // no table key begins with D-Neu
      {"aldehydo-D-Glc", "Unknown LINUCS residue"},  // the leading a is read as the anomer
      {"b-D-Glc\npNAc", "Unknown LINUCS residue"},
      {"", "Unknown LINUCS residue"},
      {"b-D-Galp3X", "Invalid LINUCS substituent"},
      {"b-D-Galp3", "Invalid LINUCS substituent"},
      {"b-D-GlcpNGc", "Invalid LINUCS substituent"},  // D-GlcpN is the longest key, leaving Gc
      {"b-D-XylpS", "Invalid LINUCS substituent"},    // S at position 2 only after an N residue
  };
  Vocab v = linucs_vocab();
  // Both rounds must give the same message, and the cache must stay empty afterwards, so a failed
  // decode is never stored and replayed.
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      try {
        linucs_residue(c.text, v);
        ADD_FAILURE() << c.text;
      } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), c.error) << c.text;
      }
    }
  }
  EXPECT_TRUE(v.linucs_cache.empty());
}

TEST(LinucsResidue, SubstituentWordsComeFromTheVocabulary) {
  Vocab none = linucs_vocab({});
  // With no substituent words, a bare position 6 is accepted as the text 6, but 6S is not.
  EXPECT_EQ(linucs_residue("b-D-Galp6", none).sub, "6");
  EXPECT_THROW(linucs_residue("b-D-Galp6S", none), std::runtime_error);
  // Words are matched literally, whatever characters they hold.
  Vocab odd = linucs_vocab({"S", "(R)Lac", "P.x"});
  EXPECT_EQ(linucs_residue("b-D-Galp3(R)Lac4P.x", odd).sub, "3(R)Lac,4P.x");
  EXPECT_THROW(linucs_residue("b-D-Galp4Pxx", odd), std::runtime_error);
  // A long run of substituents is read token by token.
  std::string text = "b-D-Galp";
  // Tokens alternate S and PEtn at positions 1 to 7, such as 1S,2PEtn,3S, and all 20000 must come
  // back as comma-separated pieces.
  for (int i = 0; i < 20000; ++i) text += std::to_string(i % 7 + 1) + (i % 2 ? "PEtn" : "S");
  EXPECT_EQ(split(linucs_residue(text, linucs_vocab()).sub, ',', false).size(), 20000u);
}

TEST(Linucs, ReadsNodesEdgesAndLinkages) {
  Vocab v = linucs_vocab();
  Record r = read("[][b-D-GlcpNAc]{[(4+1)][b-D-Galp]{}[(3+1)][a-D-Manp]{}}", v);
  EXPECT_EQ(r.mono, (Strings{"GlcNAc", "Gal", "Man"}));
  EXPECT_EQ(r.edges, (Ints{1, 2, 1, 3}));
  EXPECT_EQ(r.linkage, (Strings{"b1-4", "a1-3"}));
  EXPECT_EQ(r.sub, Strings(3, ""));
  // The record's anomer and alditol flags come from the root residue, here b-D-GlcpNAc.
  EXPECT_EQ(r.anomer, "b1");
  EXPECT_FALSE(r.alditol);
  EXPECT_FALSE(r.inner_alditol);

  // This read reuses v, so after both reads the cache holds four texts: b-D-GlcpNAc, b-D-Galp,
  // a-D-Manp and b-D-Manp.
  r = read("[][b-D-GlcpNAc]{[(4+1)][b-D-GlcpNAc]{[(4+1)][b-D-Manp]{[(3+1)][a-D-Manp]{}[(6+1)][a-D-Manp]{}}}}", v);
  // Edges are flattened 1-based parent,child pairs in reading order: 1 to 2, 2 to 3, then 3 to 4
  // and 3 to 5 for the two Man branches.
  EXPECT_EQ(r.edges, (Ints{1, 2, 2, 3, 3, 4, 3, 5}));
  EXPECT_EQ(r.linkage, (Strings{"b1-4", "b1-4", "a1-3", "a1-6"}));
  // Each distinct residue text is decoded once.
  EXPECT_EQ(v.linucs_cache.size(), 4u);
}

// In (p+c) the left number is the parent's position and the right number is the child's carbon, so
// (4+2) on a b child gives b2-4. Both sides keep their digits as written, as (004+1) shows, and
// either side may be ?.
TEST(Linucs, LinkageTexts) {
  struct Case {
    const char* link;
    const char* child;
    const char* linkage;
  } cases[] = {
      {"(4+1)", "b-D-Galp", "b1-4"},   {"(4+2)", "b-D-Galp", "b2-4"},  // the child position is written
      {"(?+1)", "b-D-Galp", "b1-?"},   {"(4+?)", "a-D-Galp", "a?-4"},
      {"(?+?)", "D-Galp", "?\?-?"},     {"(12+1)", "b-D-Galp", "b1-12"},
      {"(004+1)", "b-D-Galp", "b1-004"}, {"(3+2)", "a-NeupAc", "a2-3"},
  };
  for (const auto& c : cases) {
    Record r = read(std::string("[][b-D-GlcpNAc]{[") + c.link + "][" + c.child + "]{}}", linucs_vocab());
    EXPECT_EQ(r.linkage, (Strings{c.linkage})) << c.link;
  }
}

TEST(Linucs, RootSetsAnomerAndAlditol) {
  struct Case {
    const char* text;
    const char* anomer;
    bool alditol;
  } cases[] = {
      {"[][D-Glc-ol]{}", "?1", true},
      {"[][b-D-Glc-ol]{[(4+1)][b-D-Galp]{}}", "b1", true},
      {"[][a-NeupAc]{}", "a2", false},
      {"[][D-Galp]{}", "?1", false},
  };
  // inner_alditol stays false in every case, including a lone root alditol.
  for (const auto& c : cases) {
    Record r = read(c.text, linucs_vocab());
    EXPECT_EQ(r.anomer, c.anomer) << c.text;
    EXPECT_EQ(r.alditol, c.alditol) << c.text;
    EXPECT_FALSE(r.inner_alditol) << c.text;
  }
}

// Substituent and implicit nodes add no residue or edge. A substituent node appends its position
// and its word, as the residue decoder maps it, to the parent's text in reading order without
// de-duplication, so SO3H becomes ?S. The carboxyethoxy implicit node adds nothing.
TEST(Linucs, SubstituentAndImplicitNodes) {
  struct Case {
    const char* text;
    Strings mono;
    Strings sub;
    Ints edges;
  } cases[] = {
      {"[][b-D-GlcpNAc]{[(6+1)][S]{}}", {"GlcNAc"}, {"6S"}, {}},
      {"[][b-D-GlcpNAc]{[(6+1)][S]{}[(3+1)][Me]{}}", {"GlcNAc"}, {"6S,3Me"}, {}},  // reading order
      {"[][b-D-GlcpNAc]{[(?+1)][SO3H]{}}", {"GlcNAc"}, {"?S"}, {}},
      {"[][b-D-Galp6S]{[(6+1)][S]{}}", {"Gal"}, {"6S,6S"}, {}},  // no de-duplication
      {"[][b-D-Galp3S]{[(6+1)][P]{}}", {"Gal"}, {"3S,6P"}, {}},
      {"[][b-D-GlcpNAc]{[(3+1)][1(R)-carboxyethoxy]{}}", {"GlcNAc"}, {""}, {}},
      {"[][b-D-GlcpNAc]{[(6+1)][S]{}[(4+1)][b-D-Galp]{[(3+1)][S]{}}[(2+1)][Ac]{}}",
       {"GlcNAc", "Gal"},
       {"6S,2Ac", "3S"},
       {1, 2}},
  };
  for (const auto& c : cases) {
    Record r = read(c.text, linucs_vocab());
    EXPECT_EQ(r.mono, c.mono) << c.text;
    EXPECT_EQ(r.sub, c.sub) << c.text;
    EXPECT_EQ(r.edges, c.edges) << c.text;
    // There is one linkage per edge pair, so substituent links never reach r.linkage.
    EXPECT_EQ(r.linkage.size(), c.edges.size() / 2) << c.text;
  }
}

// Empty pieces of a residue's substituent text are dropped when a substituent
// node adds to it, once; afterwards tokens are appended.
TEST(Linucs, SubstituentNodesNormaliseTheTextOnce) {
  Vocab v = linucs_vocab({"S", "x,", ",y"});
  Record r = read("[][b-D-Galp3x,4,y]{[(6+1)][S]{}[(2+1)][P]{}}", v);
  EXPECT_EQ(r.sub, (Strings{"3x,4,y,6S,2P"}));
  // The residue text alone keeps 3x, (third read). Once substituent nodes add to it, the empty
  // piece after the trailing comma is dropped, giving 3x,6S,2P rather than a doubled comma.
  r = read("[][b-D-Galp3x,]{[(6+1)][S]{}[(2+1)][P]{}}", v);
  EXPECT_EQ(r.sub, (Strings{"3x,6S,2P"}));
  r = read("[][b-D-Galp3x,]{}", v);
  EXPECT_EQ(r.sub, (Strings{"3x,"}));
  // Many substituent nodes on one residue.
  std::string text = "[][b-D-Galp]{";
  Strings tokens;
  // All 20000 substituent nodes on one residue must give exactly the joined tokens, each appended
  // after the single normalisation.
  for (int i = 0; i < 20000; ++i) {
    text += "[(" + std::to_string(i % 9 + 1) + "+1)][S]{}";
    tokens.push_back(std::to_string(i % 9 + 1) + "S");
  }
  r = read(text + "}", linucs_vocab());
  EXPECT_EQ(r.sub[0], join(tokens, ","));
}

// Each malformed shape maps to one message. A non-empty link bracket on the root, even [ ], fails
// as a linkage. An alditol below the root, a substituent or implicit node as root, and a
// substituent node with children are each refused by name.
TEST(Linucs, Failures) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "Expected LINUCS bracket"},
      {"x", "Expected LINUCS bracket"},
      {"[]", "Expected LINUCS bracket"},
      {"[][b-D-GlcpNAc]{x}", "Expected LINUCS bracket"},
      {"[][b-D-GlcpNAc]{[(4+1)]}", "Expected LINUCS bracket"},
      {"[", "Unclosed LINUCS bracket"},
      {"[][b-D-GlcpNAc", "Unclosed LINUCS bracket"},
      {"[][b-D-GlcpNAc]{[(4+1)][b-D-Galp}}", "Unclosed LINUCS bracket"},
      {"[(1+1)][b-D-GlcpNAc]{}", "Invalid LINUCS linkage"},
      {"[ ][b-D-GlcpNAc]{}", "Invalid LINUCS linkage"},
      {"[][b-D-Xxxp]{}", "Unknown LINUCS residue"},
      {"[][b-D-Xxxp]", "Unknown LINUCS residue"},  // the residue is decoded before the list is looked for
      {"[][b-D-Galp3X]{}", "Invalid LINUCS substituent"},
      {"[][b-D-GlcpNAc]", "Expected LINUCS child list"},
      {"[][b-D-GlcpNAc]x", "Expected LINUCS child list"},
      {"[][b-D-GlcpNAc] {}", "Expected LINUCS child list"},
      {"[][b-D-GlcpNAc]{[(4+1)][D-Glc-ol]{}}", "Non-root LINUCS alditol"},
      {"[][b-D-GlcpNAc]{", "Unclosed LINUCS children"},
      {"[][b-D-GlcpNAc]{[(4+1)][b-D-Galp]{}", "Unclosed LINUCS children"},
      {"[][S]{}", "Invalid LINUCS substituent node"},
      {"[][1(R)-carboxyethoxy]{}", "Invalid LINUCS substituent node"},
      {"[][b-D-GlcpNAc]{[(6+1)][S]{[(1+1)][Me]{}}}", "Invalid LINUCS substituent node"},
      {"[][b-D-GlcpNAc]{[(6+1)][S]{", "Invalid LINUCS substituent node"},
      {"[][b-D-GlcpNAc]{}x", "Trailing LINUCS content"},
      {"[][b-D-GlcpNAc]{}}", "Trailing LINUCS content"},
      {"[][b-D-GlcpNAc]{}[][b-D-Galp]{}", "Trailing LINUCS content"},
      {"[][b-D-GlcpNAc]{}\n", "Trailing LINUCS content"},
  };
  for (const auto& c : cases) EXPECT_EQ(failure(c.text, linucs_vocab()), c.error) << c.text;
}

TEST(Linucs, ChildLinkagesMustBeWellFormed) {
  // Only forms like those in LinkageTexts are accepted, so missing parts, other separators, extra
  // characters, spaces, signs and position lists all fail as a linkage.
  for (const char* link : {"", "4-1", "(4-1)", "(4+x)", "(+1)", "(4+)", "()", "(+)", "(4+1", "4+1)", "( 4+1)",
                           "(4+1+2)", "(a+1)", "(4+1)x", "(-1+1)", "(4,6+1)"}) {
    EXPECT_EQ(failure(std::string("[][b-D-GlcpNAc]{[") + link + "][b-D-Galp]{}}", linucs_vocab()),
              "Invalid LINUCS linkage")
        << link;
  }
}

TEST(Linucs, NestingLimit) {
  Vocab v = linucs_vocab();
  // chain(1025) is the deepest accepted tree. edges[2 * 1023] is the parent in the 1024th edge,
  // residue 1024, and one more level fails.
  Record r = read(chain(1025), v);
  EXPECT_EQ(r.mono.size(), 1025u);
  EXPECT_EQ(r.edges[2 * 1023], 1024);
  EXPECT_EQ(failure(chain(1026), v), "LINUCS nesting limit");
  EXPECT_EQ(failure(chain(100000), v), "LINUCS nesting limit");
  // Unclosed deep nesting and deep runs of brackets fail without exhausting the stack.
  std::string open;
  for (int i = 0; i < 100000; ++i) open += "[(4+1)][b-D-Glcp]{";
  // 100000 unclosed levels still stop at the nesting limit rather than at the missing braces.
  EXPECT_EQ(failure("[][b-D-Glcp]{" + open, v), "LINUCS nesting limit");
  // These long bracket runs must give the plain bracket error, not the nesting limit or a crash.
  EXPECT_EQ(failure(std::string(100000, '[') + std::string(100000, ']'), v), "Expected LINUCS bracket");
  EXPECT_EQ(failure(std::string(100000, '{'), v), "Expected LINUCS bracket");
}

TEST(Linucs, WideTreesAndLongTexts) {
  std::string text = "[][b-D-GlcpNAc]{";
  // 100000 siblings under one root give 100001 residues, and roots() reports only residue 1.
  for (int i = 0; i < 100000; ++i) text += "[(4+1)][b-D-Galp]{}";
  Record r = read(text + "}", linucs_vocab());
  EXPECT_EQ(r.mono.size(), 100001u);
  EXPECT_EQ(r.roots(), (Ints{1}));
  // A long residue text is one bracket, decoded once.
  EXPECT_EQ(failure("[][b-D-Glcp" + std::string(100000, 'x') + "]{}", linucs_vocab()), "Invalid LINUCS substituent");
  EXPECT_EQ(failure("[][" + std::string(100000, 'b') + "]{}", linucs_vocab()), "Unknown LINUCS residue");
}

TEST(Linucs, MalformedInputNeverCrashes) {
  Vocab v = linucs_vocab();
  std::string bytes;
  // Builds 4096 varied byte values and feeds slices of several lengths to the reader; the messages
  // are not checked, and the reader only has to return.
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 7919) % 256);
  for (size_t len : {1u, 2u, 17u, 300u, 4096u})
    for (size_t start = 0; start + len <= bytes.size(); start += 997) failure(bytes.substr(start, len), v);
  // Every prefix, and every single-character change, of a valid text.
  const std::string good = "[][b-D-GlcpNAc]{[(6+1)][S]{}[(4+1)][b-D-Galp3S]{[(3+2)][a-NeupAc]{}}}";
  // Every proper prefix of the valid text must fail with some message.
  for (size_t n = 0; n < good.size(); ++n) EXPECT_NE(failure(good.substr(0, n), v), "") << n;
  for (size_t i = 0; i < good.size(); ++i) {
    // Each position is overwritten with each structural character in turn, and either success or
    // failure is acceptable.
    for (char c : std::string("[](){}+-?0a\n")) {
      std::string text = good;
      text[i] = c;
      failure(text, v);
    }
  }
}

TEST(Linucs, RealWorldStrings) {
  std::ifstream in(realworld_dir() + "/linucs.tsv");
  if (!in) GTEST_SKIP() << "real-world data absent";
  // Uses the full default vocabulary rather than linucs_vocab.
  const Vocab v = default_vocab();
  std::string line;
  std::getline(in, line);  // header
  Strings outcomes;
  while (std::getline(in, line)) {
    Strings f = split(line, '\t', true);
    ASSERT_GE(f.size(), 2u);
    try {
      Record r = read(f[1], v);
      // Every parsed record must be a tree, with one more residue than edge pairs.
      EXPECT_EQ(r.edges.size() / 2 + 1, r.mono.size());
      outcomes.push_back(std::to_string(r.mono.size()) + " residues " + r.anomer);
    } catch (const std::exception& e) {
      outcomes.push_back(e.what());
    }
  }
  // The third string is written in lower case, which the residue table does
  // not know.
  EXPECT_EQ(outcomes, (Strings{"5 residues ?1", "8 residues b1", "Unknown LINUCS residue"}));
}
