/*
 * Tests convert_glycam, which cuts a GlyCAM text into residue tokens and brackets with
 * glycam_scan, turns each residue token into IUPAC-condensed text as glycam_residue gives it, and
 * copies brackets as they are. Converted tokens are kept in the vocabulary's result_cache under a
 * converter tag, and a stored entry is used instead of converting again. The tests check the
 * scanner against a regex over random texts, the two failure messages, very long and random
 * inputs, and real-world strings, whose output is compared as a tree with the paired condensed
 * text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>

#include "convert/convert.hpp"
#include "core/text.hpp"
#include "helpers.hpp"

using namespace mo;

namespace {

// The converter reads no vocabulary member; any vocabulary will do.
Vocab plain_vocab() { return Vocab({"Gal"}, {"S"}, {"Gal"}, {"1"}, {"1"}); }

// The message convert_glycam throws for text, as failure_of reports it; the random test below
// takes an empty result as a conversion.
std::string failure(const std::string& text, const Vocab& v) {
  return failure_of([&] { convert_glycam(text, v); });
}

// The residue token pattern of the notation, as a regex search would cut it.
const char kTokenPattern[] =
    "([A-Za-z0-9]+?)(?:\\[[0-9?][A-Za-z]+(?:,[0-9?][A-Za-z]+)*\\])*([ab?])([0-9?])-([0-9?]|[A-Za-z][A-Za-z0-9]*)|"
    "\\[|\\]";

}  // namespace

// D prefixes and the p ring letter are dropped, an aglycon such as OH or OMe leaves an open
// linkage, and bracketed modifiers join the residue name, with A written as Ac.
TEST(Glycam, ConvertsToCondensed) {
  struct {
    std::string in, out;
  } cases[] = {
      {"DGalpb1-4DGlcpNAcb1-OH", "Gal(b1-4)GlcNAc(b1-"},
      {"DManpa1-6[DManpa1-3]DManpb1-4DGlcpNAcb1-OH", "Man(a1-6)[Man(a1-3)]Man(b1-4)GlcNAc(b1-"},
      {"DNeup5Aca2-3DGalpb1-OH", "Neu5Ac(a2-3)Gal(b1-"},
      {"DGalp[6S]b1-4DGlcpNAcb1-OH", "Gal6S(b1-4)GlcNAc(b1-"},
      {"DNeup5Ac[9A]a2-6DGalpb1-OH", "Neu5Ac9Ac(a2-6)Gal(b1-"},
      {"DGalp[6S,3S]b1-4DGlcpb1-OH", "Gal6S3S(b1-4)Glc(b1-"},
      {"DGalp[6S][3Me]b1-OH", "Gal6S3Me(b1-"},
      {"DGalpb1-?DGlcpb1-OH", "Gal(b1-?)Glc(b1-"},
      {"DGalp?1-4DGlcp?\?-OH", "Gal(?1-4)Glc(?\?-"},
      {"DGlcpb1-OMe", "Glc(b1-"},
      {"LFucpa1-2DGalpb1-3DGalpNAca1-OH", "Fuc(a1-2)Gal(b1-3)GalNAc(a1-"},
      {"DFucpa1-3LGalpb1-OH", "D-Fuc(a1-3)L-Gal(b1-"},
      {"DKDNpa2-3Kdnpa2-8LKDNfa2-OH", "Kdn(a2-3)Kdn(a2-8)L-Kdnf(a2-"},
      {"LIdopAa1-4DGlcpNAca1-OH", "IdoA(a1-4)GlcNAc(a1-"},
      {"DDmanHeppa1-3LDmanHeppa1-OH", "DDmanHep(a1-3)LDmanHep(a1-"},
      {"Hexpa1-3DGalpb1-OH", "Hex(a1-3)Gal(b1-"},
      {"DGalpb1-4DGlcpb1-4", "Gal(b1-4)Glc(b1-4)"},
      // Brackets are copied without a balance check.
      {"[[DGalpb1-OH", "[[Gal(b1-"},
      {"DGalpb1-4]DGlcpb1-OH", "Gal(b1-4)]Glc(b1-"},
      {"[]", "[]"},
  };
  const Vocab v = plain_vocab();
  for (const auto& c : cases) EXPECT_EQ(convert_glycam(c.in, v), c.out) << c.in;
  // convert with the glycam_iupac tag gives the same text.
  EXPECT_EQ(convert(cases[1].in, "glycam_iupac", v), cases[1].out);
}

// glycam_scan returns whether the whole text divides into residue tokens and brackets; the empty
// text divides into no tokens.
TEST(Glycam, ScannerCutsResidueTokensAndBrackets) {
  struct {
    std::string in;
    bool cut;
    Strings tokens;
  } cases[] = {
      {"DGalpb1-4DGlcpNAcb1-OH", true, {"DGalpb1-4", "DGlcpNAcb1-OH"}},
      {"DManpa1-6[DManpa1-3]DManpb1-OH", true, {"DManpa1-6", "[", "DManpa1-3", "]", "DManpb1-OH"}},
      // The code runs to the first anomer, position and hyphen: the "a" of NAc is not one.
      {"DGlcpNAca1-3DNeup5Aca2-OH", true, {"DGlcpNAca1-3", "DNeup5Aca2-OH"}},
      {"DGalp[6S,3S][4Me]b1-4", true, {"DGalp[6S,3S][4Me]b1-4"}},
      {"Db1-4", true, {"Db1-4"}},
      {"DGalpb1-OHx9", true, {"DGalpb1-OHx9"}},
      // A two-digit parent position is read as one digit.
      {"DGalpb1-10DGlcpb1-OH", true, {"DGalpb1-1", "0DGlcpb1-OH"}},
      {"", true, {}},
      {"-DGalpb1-OH", false, {}},
      {"DGalpb1-", false, {}},
      {"DGalpb1-4-", false, {}},
      {"DGalpb1-4 DGlcpb1-OH", false, {}},
      {"DGalpb1-%", false, {}},
      {"DGalp[6S", false, {}},
      {"DGalp[6S]", false, {}},
      {"DGalp[6S,", false, {}},
      {"DGalp[6]b1-4", false, {}},
      {"DGalp[S]b1-4", false, {}},
      {"DGalp[6S;3S]b1-4", false, {}},
      {"DGal[6S]pb1-4", false, {}},
      {"b1-4", false, {}},
      {"D", false, {}},
      {"\xCE\xB2-D-Galp", false, {}},
  };
  for (const auto& c : cases) {
    Strings out;
    EXPECT_EQ(glycam_scan(c.in, out), c.cut) << c.in;
    if (c.cut) {
      EXPECT_EQ(out, c.tokens) << c.in;
    }
  }
}

// Where the scanner gives up, the residue token pattern cannot cover the text
// without a gap either, and where it succeeds the pattern cuts the same
// tokens: the converter relies on this to fail without a regex pass.
TEST(Glycam, ScannerAgreesWithTheTokenPattern) {
  const std::string pieces[] = {"D", "Gal", "p", "a", "b", "?", "1", "4", "-", "OH", "[", "]", "6S", ",", "A",
                                "x", " ", "%", "DGalpb1-4", "[6S]", "NAc"};
  // Fixed seeds keep the random texts the same from run to run.
  std::mt19937 rng(5);
  std::uniform_int_distribution<size_t> pick(0, sizeof(pieces) / sizeof(pieces[0]) - 1), len(1, 12);
  int cut = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (size_t n = len(rng); n > 0; --n) text += pieces[pick(rng)];
    Strings scanned;
    const bool ok = glycam_scan(text, scanned);
    const Strings found = tokens(text, kTokenPattern);
    // Tokens that join back into the text leave no gap, which is what a successful scan means.
    const bool covers = join(found, "") == text;
    ASSERT_EQ(ok, covers) << text;
    if (ok) {
      EXPECT_EQ(scanned, found) << text;
      ++cut;
    }
  }
  // At least 100 of the 20,000 texts must scan, so the token comparison is exercised and not only
  // the failures.
  EXPECT_GT(cut, 100);
}

// Bracketed modifiers are written after the name, [9A] becoming 9Ac, and any aglycon word after
// the hyphen, such as Ser, leaves the linkage open.
TEST(Glycam, ResidueTokens) {
  struct {
    std::string token, out;
  } cases[] = {
      {"DGalp[6S]b1-4", "Gal6S(b1-4)"},
      {"DNeup5Ac[9A]a2-6", "Neu5Ac9Ac(a2-6)"},
      {"DGalp[6S,4A]b1-4", "Gal6S4Ac(b1-4)"},
      {"DGalp[6S][?Me]b1-4", "Gal6S?Me(b1-4)"},
      {"DGlcpNAcb1-OH", "GlcNAc(b1-"},
      {"DGlcpNAcb1-Ser", "GlcNAc(b1-"},
      {"DGalpb1-?", "Gal(b1-?)"},
      {"DGalp?1-4", "Gal(?1-4)"},
      {"Neuf5Gca2-8", "Neuf5Gc(a2-8)"},
      {"LManfNa1-3", "L-ManfN(a1-3)"},
      {"LApifb1-2", "Apif(b1-2)"},
      {"LPsifb2-1", "L-Psif(b2-1)"},
      {"DGalpNAcb1-4", "GalNAc(b1-4)"},
  };
  for (const auto& c : cases) EXPECT_EQ(glycam_residue(c.token), c.out) << c.token;
}

// The empty text fails even though it scans. A two-digit parent position leaves its 0 at the start
// of what follows: alone it fails the scan, and before a residue it makes an unknown code.
TEST(Glycam, FailureMessages) {
  struct {
    std::string in, message;
  } cases[] = {
      {"", "Invalid GlyCAM tokens"},
      {"DGalpb1-4 DGlcpb1-OH", "Invalid GlyCAM tokens"},
      {"DGalpb1-4DGlcpb1-OH-", "Invalid GlyCAM tokens"},
      {"DGalpb1-4DGlcpb1-", "Invalid GlyCAM tokens"},
      {"DGalpb1-10", "Invalid GlyCAM tokens"},
      {"Gal(b1-4)GlcNAc(b1-", "Invalid GlyCAM tokens"},
      {"DFoopb1-OH", "Unknown GlyCAM residue"},
      {"dgalpb1-OH", "Unknown GlyCAM residue"},
      {"DGalpb1-10DGlcpb1-OH", "Unknown GlyCAM residue"},
      {"DGalpb1-4DFoopb1-OH", "Unknown GlyCAM residue"},
  };
  const Vocab v = plain_vocab();
  for (const auto& c : cases) EXPECT_EQ(failure(c.in, v), c.message) << c.in;
  // A token with no anomer, position and hyphen fails with the scanner's message.
  try {
    glycam_residue("DGalp");
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Invalid GlyCAM tokens");
  }
}

// Entries are keyed by converter tag and token, so three distinct tokens make three entries even
// though DGalpb1-4 appears twice; the copy made before conversion stays empty, and a planted entry
// is used in place of conversion.
TEST(Glycam, ConvertedTokensAreKeptPerVocabularyCopy) {
  const Vocab v = plain_vocab();
  const Vocab before = v;
  EXPECT_EQ(convert_glycam("DGalpb1-4DGalpb1-4[DGalpb1-3]DGlcpb1-OH", v), "Gal(b1-4)Gal(b1-4)[Gal(b1-3)]Glc(b1-");
  std::map<std::pair<std::string, std::string>, std::string> expected = {
      {{"glycam", "DGalpb1-4"}, "Gal(b1-4)"},
      {{"glycam", "DGalpb1-3"}, "Gal(b1-3)"},
      {{"glycam", "DGlcpb1-OH"}, "Glc(b1-"},
  };
  EXPECT_EQ(v.result_cache, expected);
  EXPECT_TRUE(before.result_cache.empty());
  v.result_cache[{"glycam", "DManpb1-OH"}] = "Kept(b1-";
  EXPECT_EQ(convert_glycam("DGalpb1-4DManpb1-OH", v), "Gal(b1-4)Kept(b1-");
  // Failures are not kept; the tokens converted before them are.
  EXPECT_EQ(failure("DXylpb1-4DFoopb1-OH", v), "Unknown GlyCAM residue");
  EXPECT_EQ(v.result_cache.count({"glycam", "DXylpb1-4"}), 1u);
  EXPECT_EQ(v.result_cache.count({"glycam", "DFoopb1-OH"}), 0u);
  // The tags keep the converters apart.
  v.result_cache[{"extended", "DGlcpb1-3"}] = "Other";
  EXPECT_EQ(convert_glycam("DGlcpb1-3", v), "Glc(b1-3)");
}

// A chain of about 100,000 bytes converts in full, and one space before its last token makes the
// whole text fail.
TEST(Glycam, MalformedInputConvertsOrFailsCleanly) {
  const Vocab v = plain_vocab();
  std::string chain, expected;
  while (chain.size() < 100000) {
    chain += "DGalpb1-4[DGlcpb1-3]";
    expected += "Gal(b1-4)[Glc(b1-3)]";
  }
  EXPECT_EQ(convert_glycam(chain + "DGlcpNAcb1-OH", v), expected + "GlcNAc(b1-");
  EXPECT_EQ(failure(chain + " DGlcpb1-OH", v), "Invalid GlyCAM tokens");
  // Long runs without an anomer, long codes, long aglycons.
  EXPECT_EQ(failure(std::string(100000, 'D'), v), "Invalid GlyCAM tokens");
  // Given an anomer and a linkage, the same run does cut, into a token whose code is not a known
  // residue.
  EXPECT_EQ(failure(std::string(100000, 'D') + "b1-OH", v), "Unknown GlyCAM residue");
  EXPECT_EQ(convert_glycam("DGalpb1-" + std::string(100000, 'O'), v), "Gal(b1-");
  EXPECT_EQ(convert_glycam(std::string(100000, '['), v), std::string(100000, '['));
  std::string mods = "DGalp";
  while (mods.size() < 100000) mods += "[6S]";
  EXPECT_EQ(failure(mods, v), "Invalid GlyCAM tokens");
  // Each 4-byte [6S] becomes a 2-byte 6S between Gal and (b1-: DGalp[6S][6S] is 13 bytes and gives
  // Gal6S6S(b1-, 3 + 8 / 2 + 4 = 11 bytes.
  EXPECT_EQ(convert_glycam(mods + "b1-OH", v).size(), 3 + (mods.size() - 5) / 2 + 4);

  std::mt19937 rng(3);
  std::uniform_int_distribution<int> byte(0, 255), len(0, 60);
  const std::string alphabet = "DGalpb1-4[]6S,?OH";
  // Bytes under 200 draw from the notation's own letters and the rest are raw bytes, non-ASCII
  // included; every text must convert or fail with one of the two messages.
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int n = len(rng); n > 0; --n) {
      int b = byte(rng);
      text += b < 200 ? alphabet[b % alphabet.size()] : static_cast<char>(b);
    }
    const std::string message = failure(text, v);
    EXPECT_TRUE(message.empty() || message == "Invalid GlyCAM tokens" || message == "Unknown GlyCAM residue")
        << message;
  }
}

// IUPAC-condensed text as a tree with every residue's children sorted, so
// that two texts that write the same branches in another order compare
// equal; "" when the text does not read as one tree.
std::string condensed_tree(const std::string& text) {
  // Tokens are brackets and runs up to and including the next closing parenthesis, reversed so the
  // root comes first. Man(a1-6)[Man(a1-3)]Man reverses to Man ] Man(a1-3) [ Man(a1-6): the root
  // reads the branch between ] and [, then its chain child, giving Man{Man(a1-3){},Man(a1-6){}}.
  Strings t;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '[' || text[i] == ']') {
      t.emplace_back(1, text[i++]);
      continue;
    }
    size_t close = text.find(')', i);
    size_t end = close == std::string::npos ? text.size() : close + 1;
    t.push_back(text.substr(i, end - i));
    i = end;
  }
  std::reverse(t.begin(), t.end());
  size_t i = 0;
  bool ok = true;
  // Right to left: a residue, its bracketed branches, then its chain child.
  std::function<std::string()> node = [&]() -> std::string {
    std::string name = t[i++];
    Strings children;
    while (ok && i < t.size() && t[i] == "]") {
      ++i;
      // A branch must hold a residue and be closed by [; otherwise ok is cleared and the whole
      // result becomes empty.
      if (i >= t.size() || t[i] == "[" || t[i] == "]") return ok = false, "";
      children.push_back(node());
      if (i >= t.size() || t[i] != "[") return ok = false, "";
      ++i;
    }
    if (ok && i < t.size() && t[i] != "[" && t[i] != "]") children.push_back(node());
    std::sort(children.begin(), children.end());
    return name + "{" + join(children, ",") + "}";
  };
  if (t.empty() || t[0] == "[" || t[0] == "]") return "";
  std::string tree = node();
  // Leftover tokens, such as an unmatched bracket, also make the text fail.
  return ok && i == t.size() ? tree : "";
}

// Real GlyCAM strings convert or fail with the converter's messages; the
// IUPAC-condensed form paired with each is a second opinion on the result.
TEST(Glycam, RealWorldStringsConvertOrFailCleanly) {
  // Column indices of the condensed and GlyCAM texts in each file; the first line is a header and
  // is skipped.
  struct {
    const char* file;
    size_t condensed, glycam;
  } sources[] = {
      {"iupac_condensed_compact_glycam.tsv", 1, 3},
      {"wurcs_glycoct_iupac.tsv", 4, 6},
  };
  const Vocab v = plain_vocab();
  for (const auto& src : sources) {
    std::ifstream in(realworld_dir() + "/" + src.file);
    if (!in) GTEST_SKIP() << "no real-world folder";
    std::string line;
    std::getline(in, line);
    int total = 0, converted = 0, paired = 0, same_text = 0, same_tree = 0;
    std::map<std::string, int> failures;
    while (std::getline(in, line)) {
      Strings cols = split(line, '\t', true);
      // A row too short to hold the GlyCAM column stops the test.
      ASSERT_GT(cols.size(), src.glycam) << line;
      const std::string& glycam = cols[src.glycam];
      const std::string& condensed = cols[src.condensed];
      if (glycam.empty()) continue;
      ++total;
      try {
        std::string out = convert_glycam(glycam, v);
        ++converted;
        // Every conversion must be detected as condensed again.
        EXPECT_EQ(detect(out, v), "parse_iupac_condensed") << glycam << " -> " << out;
        if (condensed.empty()) continue;
        ++paired;
        if (out == condensed) ++same_text;
        // The converter keeps the written branch order; the tree must agree.
        std::string tree = condensed_tree(out);
        EXPECT_NE(tree, "") << out;
        if (tree == condensed_tree(condensed)) {
          ++same_tree;
        } else {
          ADD_FAILURE() << glycam << "\n -> " << out << "\n vs " << condensed;
        }
      } catch (const std::runtime_error& e) {
        ++failures[e.what()];
      }
    }
    // The counts are printed, not asserted, except that something must convert and every failure
    // must carry one of the two messages.
    std::cout << src.file << ": " << total << " GlyCAM strings, " << converted << " convert; of " << paired
              << " with a paired condensed text " << same_text << " agree as text, " << same_tree
              << " as a tree (branch order aside)";
    for (const auto& f : failures) std::cout << "; " << f.second << " fail \"" << f.first << "\"";
    std::cout << "\n";
    EXPECT_GT(converted, 0);
    for (const auto& f : failures)
      EXPECT_TRUE(f.first == "Invalid GlyCAM tokens" || f.first == "Unknown GlyCAM residue") << f.first;
  }
}
