/*
 * Exercises the pGlyco and StrucGP readers through parse_direct with a small shared vocabulary.
 * For each input it checks the residue list, the flat edge list of 1-based parent and child
 * indices, the default linkage, substituent and anomer fields, and the exact message thrown for
 * malformed text. The failure helper turns any parse into its message, so the case tables can pair
 * each input with the error it expects. Further tests cover very deep nesting, arbitrary bytes,
 * and real-world collections when they are present on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/text.hpp"
#include "readers/readers.hpp"
#include "helpers.hpp"

using namespace mo;

namespace {
// Built on the first call and then reused by every test, so all parses share one vocabulary.
const Vocab& vocab() {
  static const Vocab v({"Hex", "HexNAc"}, {"S"}, {"Hex", "HexNAc"}, {"1", "1"}, {"1", "1"});
  return v;
}

// Yields the message that parse_direct throws for this text, or an empty string when the text is
// accepted, as the case tables below expect.
std::string failure(const std::string& text, const std::string& parser) {
  return failure_of([&] { parse_direct(text, parser, vocab()); });
}
}  // namespace

// Parser names are matched exactly: upper or mixed case, empty and unrelated names all fail with
// the same message, while the lower-case "pglyco" used elsewhere is accepted.
TEST(Dispatch, UnknownParsersFailPerInput) {
  for (const char* p : {"PGLYCO", "pGlyco", "", "iupac"}) EXPECT_EQ(failure("(H)", p), "Unknown parser") << p;
}

TEST(PGlyco, ReadsNestedResidues) {
  // Edges come in parent and child pairs: "(N(N(H(H)(H))))" gives 1-2, 2-3, 3-4 and 3-5, so
  // residue 3 has two children. Four edges give four default linkages, one per edge.
  Record r = parse_direct("(N(N(H(H)(H))))", "pglyco", vocab());
  EXPECT_EQ(r.mono, (Strings{"HexNAc", "HexNAc", "Hex", "Hex", "Hex"}));
  EXPECT_EQ(r.edges, (Ints{1, 2, 2, 3, 3, 4, 3, 5}));
  EXPECT_EQ(r.linkage, Strings(4, "?\?-?"));
  EXPECT_EQ(r.sub, Strings(5, ""));
  EXPECT_EQ(r.anomer, "?\?");

  // A lower-case p before a residue letter puts "?P" on that residue and leaves the other
  // residues' substituents empty.
  r = parse_direct("(N(pH))", "pglyco", vocab());
  EXPECT_EQ(r.mono, (Strings{"HexNAc", "Hex"}));
  EXPECT_EQ(r.sub, (Strings{"", "?P"}));

  r = parse_direct("(Hex(HexNAc(aH)(G)))", "pglyco", vocab());
  EXPECT_EQ(r.mono, (Strings{"Hex", "HexNAc", "HexN", "NeuGc"}));
}

TEST(PGlyco, AcceptanceAndFailures) {
  struct Case {
    const char* text;
    const char* error;  // "" when accepted
  } cases[] = {
      {"(H)", ""},
      {"(H(N", ""},  // brackets left open are no error
      {"(H", "Invalid pGlyco structure"},
      {"()", "Invalid pGlyco structure"},
      {"H", "Invalid pGlyco structure"},
      {"", "Invalid pGlyco structure"},
      {"(H, N)", "Invalid pGlyco structure"},
      {")(", "Unbalanced pGlyco branch"},
      {"(H))", "Unbalanced pGlyco branch"},
  };
  for (const auto& c : cases) EXPECT_EQ(failure(c.text, "pglyco"), c.error) << c.text;
  // Text with unclosed brackets is still read as far as it goes: "(H(N" links residue 1 to residue
  // 2.
  Record r = parse_direct("(H(N", "pglyco", vocab());
  EXPECT_EQ(r.edges, (Ints{1, 2}));
}

// A chain 100000 residues deep. Edge k sits at positions 2k and 2k+1, so the last of the n-1 edges
// puts its child at position 2n-3, and that child must be residue n.
TEST(PGlyco, DeepNestingNeedsNoRecursion) {
  const int n = 100000;
  std::string text;
  for (int i = 0; i < n; ++i) text += "(H";
  text += std::string(n, ')');
  Record r = parse_direct(text, "pglyco", vocab());
  EXPECT_EQ(r.mono.size(), static_cast<size_t>(n));
  EXPECT_EQ(r.edges[2 * n - 3], n);
}

// An upper-case letter opens a node, the digit names its residue and the matching lower-case
// letter closes it. In "A2B1bB5ba" the two B nodes both hang from A, which gives edges 1-2 and
// 1-3.
TEST(StrucGP, ReadsNodesAndSiblings) {
  struct Case {
    const char* text;
    Strings mono;
    Ints edges;
  } cases[] = {
      {"", {}, {}},
      {"A1a", {"Hex"}, {}},
      {"A1", {"Hex"}, {}},
      {"A2B1bB5ba", {"HexNAc", "Hex", "dHex"}, {1, 2, 1, 3}},
      {"A2B1C3cba", {"HexNAc", "Hex", "NeuAc"}, {1, 2, 2, 3}},
      {"E2F1G3gfF4fe", {"HexNAc", "Hex", "NeuAc", "NeuGc"}, {1, 2, 2, 3, 1, 4}},
      // With a line break the siblings are found by pattern and may not span it.
      {"A2B1b\nB5ba", {"HexNAc", "Hex", "dHex"}, {1, 2, 1, 3}},
      {"A2B1\nbB5ba", {"HexNAc", "dHex"}, {1, 2}},
  };
  for (const auto& c : cases) {
    Record r = parse_direct(c.text, "strucgp", vocab());
    EXPECT_EQ(r.mono, c.mono) << c.text;
    EXPECT_EQ(r.edges, c.edges) << c.text;
    // There is one default linkage per edge pair and one empty substituent per residue, for every
    // case including the empty text.
    EXPECT_EQ(r.linkage, Strings(c.edges.size() / 2, "?\?-?")) << c.text;
    EXPECT_EQ(r.sub, Strings(c.mono.size(), "")) << c.text;
    EXPECT_EQ(r.anomer, "?\?");
  }
}

TEST(StrucGP, Failures) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"A6a", "Unknown StrucGP residue"},
      {"A1Ba", "Invalid StrucGP node"},
      {"A21ba", "Invalid StrucGP depth marker"},
      {"x", "Invalid StrucGP node"},
      // Each "B" pairs with the first "b" after it, so the first sibling keeps
      // two markers and splits into itself until the depth limit.
      {"A2B1xB5ba", "StrucGP nesting limit"},
      {"A2b1bb5ba", "StrucGP nesting limit"},  // a lower-case marker repeats itself
  };
  for (const auto& c : cases) EXPECT_EQ(failure(c.text, "strucgp"), c.error) << c.text;
}

// Along a chain every marker must differ from the ones below it, so chains
// stay short; the depth limit is reached through repeated sibling splits.
TEST(StrucGP, NestingLimitThroughSiblingSplits) {
  // Builds A1B1...Z1 and closes it with z...a in reverse order. In ASCII, adding 32 turns an
  // upper-case letter into its lower-case form, so the 26 markers nest as a single chain with one
  // root.
  std::string chain = "A1";
  std::string close = "a";
  for (char c = 'B'; c <= 'Z'; ++c) {
    chain += std::string(1, c) + "1";
    close = std::string(1, static_cast<char>(c + 32)) + close;
  }
  Record r = parse_direct(chain + close, "strucgp", vocab());
  EXPECT_EQ(r.mono.size(), 26u);
  EXPECT_EQ(r.roots(), (Ints{1}));
}

// A fixed 4096-byte sequence, sliced at several lengths every 997 bytes, is fed to both parsers.
// Any std::exception is ignored, so the test fails only if something of another type escapes or
// the process crashes.
TEST(Readers, ArbitraryBytesNeverEscapeAsNonStandardErrors) {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 7919) % 256);
  for (const char* p : {"pglyco", "strucgp"}) {
    for (size_t len : {1u, 2u, 3u, 17u, 300u, 4096u}) {
      for (size_t start = 0; start + len <= bytes.size(); start += 997) {
        try {
          parse_direct(bytes.substr(start, len), p, vocab());
        } catch (const std::exception&) {
        }
      }
    }
  }
}

// A missing file skips the test, and the first line of each file is not a record. Every record
// that is read must form a tree, with one edge fewer than it has residues.
TEST(PGlyco, RealWorldCollectionsReadWithoutCrash) {
  std::string dir = realworld_dir() + "/pglyco/";
  int read = 0, failed = 0;
  for (const char* f : {"N-Human.gdb", "N-Mouse.gdb", "N-Plant.gdb", "O-Glycan.gdb", "O-multisite-first200.gdb"}) {
    std::ifstream in(dir + f);
    if (!in) GTEST_SKIP() << "real-world data absent";
    std::string line;
    std::getline(in, line);  // the letters in use
    while (std::getline(in, line)) {
      try {
        Record r = parse_direct(line, "pglyco", vocab());
        EXPECT_EQ(r.edges.size() / 2 + 1, r.mono.size()) << line;
        ++read;
      } catch (const std::exception&) {
        ++failed;
      }
    }
  }
  // More than 10000 records must be readable across the files. The failure count is only reported
  // as a property and never fails the test.
  EXPECT_GT(read, 10000);
  RecordProperty("failed", failed);
}
