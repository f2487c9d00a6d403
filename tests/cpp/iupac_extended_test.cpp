#include <gtest/gtest.h>

#include <random>

#include "convert/convert.hpp"
#include "core/text.hpp"
#include "helpers.hpp"

using namespace mo;

namespace {

// Configured variants: Fuc -> D-Fuc, Gal -> L-Gal, GlcNAc -> L-GlcNAc; Man has none.
Vocab ext_vocab() {
  Strings concrete = {"Fuc", "D-Fuc", "Gal", "L-Gal", "GlcNAc", "L-GlcNAc", "Man", "Neu5Ac"};
  Strings anomer = {"1", "1", "1", "1", "1", "1", "1", "2"};
  return vocab_of(concrete, {"S"}, anomer);
}

const std::string A = "\xCE\xB1";       // α
const std::string B = "\xCE\xB2";       // β
const std::string TO = "\xE2\x86\x92";  // →

std::string failure(const std::string& text, const Vocab& v) {
  return failure_of([&] { convert_iupac_extended(text, v); });
}

}  // namespace

TEST(IupacExtended, ConvertsToCondensed) {
  struct {
    std::string in, out;
  } cases[] = {
      {A + "-D-Manp-(1" + TO + "3)[" + A + "-D-Manp-(1" + TO + "6)]" + B + "-D-Manp-(1" + TO + "4)-" + B +
           "-D-GlcpNAc-(1" + TO,
       "Man(a1-3)[Man(a1-6)]Man(b1-4)GlcNAc(b1-"},
      {"alpha-D-Galp-(1->3)beta-D-Galp-(1->", "Gal(a1-3)Gal(b1-"},
      {A + "-D-Neup5Ac-(2" + TO + "3)-" + B + "-D-Galp-(1" + TO + "4)-" + B + "-D-Glcp-(1" + TO,
       "Neu5Ac(a2-3)Gal(b1-4)Glc(b1-"},
      // A "-" before "[" takes the fallback, which skips it; after "]" it leads the next residue.
      {B + "-D-Galp-(1->4)-[" + A + "-L-Fucp-(1->3)]-" + B + "-D-GlcpNAc-(1->", "Gal(b1-4)[Fuc(a1-3)]GlcNAc(b1-"},
      {B + "-D-Galp-(1->4)[" + A + "-L-Fucp-(1->3)]-" + B + "-D-GlcpNAc-(1->", "Gal(b1-4)[Fuc(a1-3)]GlcNAc(b1-"},
      // White space between tokens, and a "-" beside a bracket, are separators.
      {B + "-D-Galp-(1->4) " + B + "-D-Glcp-(1->", "Gal(b1-4)Glc(b1-"},
      {B + "-D-Galp-(1->4)\t-\n[ " + A + "-L-Fucp-(1->3) ]-[" + A + "-L-Fucp-(1->2)] -" + B + "-D-GlcpNAc-(1-> ",
       "Gal(b1-4)[Fuc(a1-3)][Fuc(a1-2)]GlcNAc(b1-"},
      // Anomers, positions and alternatives.
      {"?-D-Galp-(1->4)" + B + "-D-Glcp-(1->", "Gal(?1-4)Glc(b1-"},
      {B + "-D-Galp-(1->3/6)" + B + "-D-Glcp-(1->", "Gal(b1-3/6)Glc(b1-"},
      {B + "-D-Galp-(1->?)" + B + "-D-Glcp-(1->", "Gal(b1-?)Glc(b1-"},
      {B + "-D-Galp-(2->", "Gal(b2-"},
      {B + "-D-Galp-(1/2->4)" + B + "-D-Glcp-(?->", "Gal(b1/2-4)Glc(b?-"},
      {B + "-D-Galp-(10->12)", "Gal(b10-12)"},
      // A closing unknown hexose, and the same text not at the end.
      {B + "-D-Galp-(1->4)?-HexNAc", "Gal(b1-4)HexNAc(?1-"},
      {"?-Hex", "Hex(?1-"},
      {"?-HexN", "HexN(?1-"},
      // One "-" before the closing hexose is a separator, as before a bracket.
      {B + "-D-Galp-(1->4)-?-HexNAc", "Gal(b1-4)HexNAc(?1-"},
      {B + "-D-Galp-(1" + TO + "4)-?-HexNAc", "Gal(b1-4)HexNAc(?1-"},
      {"?-D-Hexp-(1->4)-?-HexNAc", "Hex(?1-4)HexNAc(?1-"},
      {B + "-D-Galp-(1->4)-" + B + "-D-GlcpNAc-(1->3)-?-HexN", "Gal(b1-4)GlcNAc(b1-3)HexN(?1-"},
      // Heptoses with the glycero configuration go through the fallback.
      {"L-gro-" + A + "-D-manHepp-(1->3)" + A + "-D-Manp-(1->", "LDmanHep(a1-3)Man(a1-"},
      {"D-gro-" + B + "-D-manHepp-(1->", "DDmanHep(b1-"},
      // Configuration letters through the vocabulary's variants.
      {A + "-L-Fucp-(1->2)" + A + "-D-Fucp-(1->3)" + A + "-L-Galp-(1->4)" + A + "-L-GlcpNAc-(1->6)" + A +
           "-L-Manp-(1->",
       "Fuc(a1-2)D-Fuc(a1-3)L-Gal(a1-4)L-GlcNAc(a1-6)Man(a1-"},
      {A + "-?-Galp-(1->4)" + B + "-?-GlcpNAc-(1->", "Gal(a1-4)GlcNAc(b1-"},
      // Unbalanced brackets are copied as they stand.
      {"[[[" + B + "-D-Galp-(1->", "[[[Gal(b1-"},
      {B + "-D-Galp-(1->4)]]" + B + "-D-Glcp-(1->", "Gal(b1-4)]]Glc(b1-"},
  };
  const Vocab v = ext_vocab();
  for (const auto& c : cases) EXPECT_EQ(convert_iupac_extended(c.in, v), c.out) << c.in;
  EXPECT_EQ(convert(cases[0].in, "iupac_extended", v), cases[0].out);
}

TEST(IupacExtended, NormalisesWordsAndArrows) {
  EXPECT_EQ(extended_normalize("alpha-D-Galp-(1->3)beta-D-Galp-(1" + TO), A + "-D-Galp-(1->3)" + B + "-D-Galp-(1->");
  // The words are replaced anywhere, alpha before beta.
  EXPECT_EQ(extended_normalize("alphabeta"), A + B);
  EXPECT_EQ(extended_normalize("betalpha"), "bet" + A);
  EXPECT_EQ(extended_normalize(TO + TO), "->->");
  EXPECT_EQ(extended_normalize("\xE2\x86"), "\xE2\x86");
}

TEST(IupacExtended, HandScannerCutsCommonShapesAndGivesUpOnTheRest) {
  struct {
    std::string in;
    bool cut;
    Strings tokens;
  } cases[] = {
      {A + "-D-Manp-(1->3)[" + A + "-D-Manp-(1->6)]" + B + "-D-Manp-(1->",
       true,
       {A + "-D-Manp-(1->3)", "[", A + "-D-Manp-(1->6)", "]", B + "-D-Manp-(1->"}},
      {"-" + B + "-D-Galp-(1->4)-" + B + "-D-Glcp-(1->", true, {"-" + B + "-D-Galp-(1->4)", "-" + B + "-D-Glcp-(1->"}},
      {B + "-D-Galp-(1->3/?/6)", true, {B + "-D-Galp-(1->3/?/6)"}},
      {B + "-D-Galp-(1->4)?-HexNAc", true, {B + "-D-Galp-(1->4)", "?-HexNAc"}},
      {"?-Hex", true, {"?-Hex"}},
      {"", true, {}},
      {"][", true, {"]", "["}},
      {B + "-D-Galp-(1->4)-[", false, {}},
      {B + "-D-Galp-(1->4", false, {}},
      {B + "-D-Galp-(1->3/)", false, {}},
      {B + "-D-Galp-(1", false, {}},
      {B + "-D-Galp-(1/->", false, {}},
      {B + "-D-Galp-(->", false, {}},
      {B + "-D-Galp-(1-4)", false, {}},
      {B + "-X-Galp-(1->", false, {}},
      {B + "-D--(1->", false, {}},
      {B + "-D-Gal.p-(1->", false, {}},
      {"b-D-Galp-(1->", false, {}},
      {"?-HexNAc[", false, {}},
      {"L-gro-" + A + "-D-manHepp-(1->3)", false, {}},
      {"\xCE", false, {}},
      {B + "-D-Galp-(1->4)\xCE", false, {}},
  };
  for (const auto& c : cases) {
    Strings out;
    EXPECT_EQ(extended_scan(c.in, out), c.cut) << c.in;
    if (c.cut) {
      EXPECT_EQ(out, c.tokens) << c.in;
    }
  }
}

TEST(IupacExtended, FallbackTokenizerSkipsOnlySeparators) {
  struct {
    std::string in;
    Strings tokens;
  } cases[] = {
      {B + "-D-Galp-(1->4)-[" + A + "-L-Fucp-(1->3)]-" + B + "-D-GlcpNAc-(1->",
       {B + "-D-Galp-(1->4)", "[", A + "-L-Fucp-(1->3)", "]", "-" + B + "-D-GlcpNAc-(1->"}},
      {"L-gro-" + A + "-D-manHepp-(1->3)" + A + "-D-Manp-(1->", {"L-gro-" + A + "-D-manHepp-(1->3)", A + "-D-Manp-(1->"}},
      {" " + B + "-D-Galp-(1->4)\r\n?-HexNAc", {B + "-D-Galp-(1->4)", "?-HexNAc"}},
      {"]-[", {"]", "["}},
      // The same token text twice: each is found where the pattern matched it.
      {"[ " + B + "-D-Galp-(1->4)[" + B + "-D-Galp-(1->4)] ]", {"[", B + "-D-Galp-(1->4)", "[", B + "-D-Galp-(1->4)", "]", "]"}},
  };
  for (const auto& c : cases) EXPECT_EQ(extended_tokens(c.in), c.tokens) << c.in;
}

// Text the tokens do not account for, a link left open before another
// residue, or a text without residues fails instead of converting to less.
TEST(IupacExtended, NothingIsDroppedWithoutAWord) {
  struct {
    std::string in, error;
  } cases[] = {
      {"b-D-Galp-(1->4)" + B + "-D-GlcpNAc-(1->", "Unrecognised IUPAC extended text: \"b-D-Galp-(1->4)\""},
      {"xyz " + B + "-D-Galp-(1->4) ?-HexNAc", "Unrecognised IUPAC extended text: \"xyz\""},
      {B + "-D-Galp-(1->4)--[" + A + "-L-Fucp-(1->3)]" + B + "-D-Glcp-(1->", "Unrecognised IUPAC extended text: \"--\""},
      {B + "-D-Galp-(1->4)-" + B + "-D-Glcp-(1->-", "Unrecognised IUPAC extended text: \"-\""},
      {"?-HexNAc" + B + "-D-Galp-(1->", "Unrecognised IUPAC extended text: \"?-HexNAc\""},
      {B + "-D-Galp-(1->3)\xCE" + B + "-D-Glcp-(1->", "Unrecognised IUPAC extended text: \"\xCE\""},
      // An unclosed parent position: the scanner gives up at the digit, or
      // the next residue follows the arrow directly.
      {B + "-D-Galp-(1->4" + B + "-D-Glcp-(1->", "Unrecognised IUPAC extended text: \"4\""},
      {B + "-D-Galp-(1->" + B + "-D-Glcp-(1->", "Unclosed IUPAC extended linkage: \"" + B + "-D-Galp-(1->\""},
      {"[" + A + "-L-Fucp-(1->]" + B + "-D-Glcp-(1->", "Unclosed IUPAC extended linkage: \"" + A + "-L-Fucp-(1->\""},
      {B + "-D-Galp-(1->?-HexNAc", "Unclosed IUPAC extended linkage: \"" + B + "-D-Galp-(1->\""},
      {B + "-D-Galp-(1->4)-" + B + "-D-GlcpNAc", "Unrecognised IUPAC extended text: \"-" + B + "-D-GlcpNAc\""},
      {B + "-D-Galp-(1->4)--?-HexNAc", "Unrecognised IUPAC extended text: \"--\""},
      {"xyz", "Unrecognised IUPAC extended text: \"xyz\""},
      {"", "No IUPAC extended residue"},
      {" \t", "No IUPAC extended residue"},
      {"[]", "No IUPAC extended residue"},
  };
  const Vocab v = ext_vocab();
  for (const auto& c : cases) EXPECT_EQ(failure(c.in, v), c.error) << c.in;
}

TEST(IupacExtended, ResidueTokens) {
  struct {
    std::string token, out;
  } cases[] = {
      {"-" + B + "-D-Galp-(1->4)", "Gal(b1-4)"},
      {B + "-D-GlcpNAc-(1->", "GlcNAc(b1-"},
      // The longest replacement among the keys found anywhere in the name wins.
      {A + "-D-Neup5Ac-(2->3)", "Neu5Ac(a2-3)"},
      {A + "-D-NeuAcp-(2->3)", "NeuAc(a2-3)"},
      {B + "-D-dHexpNAc-(1->3)", "dHexNAc(b1-3)"},
      {B + "-D-ddHexp-(1->3)", "ddHex(b1-3)"},
      {B + "-D-GlcfNAc-(1->3)", "GlcfNAc(b1-3)"},
      {B + "-D-MurpN2Gc-(1->3)", "MurNGc(b1-3)"},
      {B + "-D-Eryp3CMeOH-(1->3)", "Api(b1-3)"},
      {B + "-D-Glcp6S-(1->3)", "Glc6S(b1-3)"},
      // On equal lengths the earlier row wins (Glcp before Galp); only the first occurrence is replaced.
      {B + "-D-GalpGlcp-(1->3)", "GalpGlc(b1-3)"},
      {B + "-D-GlcpGlcp-(1->3)", "GlcGlcp(b1-3)"},
      // Configuration letters.
      {A + "-D-Fucp-(1->3)", "D-Fuc(a1-3)"},
      {A + "-L-Fucp-(1->3)", "Fuc(a1-3)"},
      {A + "-L-Fucf-(1->3)", "Fucf(a1-3)"},
      // The longest listed stem that begins the name decides: Gal for GalNAc6S.
      {A + "-L-GalpNAc6S-(1->3)", "L-GalNAc6S(a1-3)"},
      {A + "-D-GalpNAc6S-(1->3)", "GalNAc6S(a1-3)"},
      {A + "-?-Fucp-(1->3)", "Fuc(a1-3)"},
      {"?-D-Galp-(1->3)", "Gal(?1-3)"},
      // Heptoses are rewritten before they are named.
      {"L-gro-" + A + "-D-manHepp-(1->3)", "LDmanHep(a1-3)"},
      {"-D-gro-?-D-manHepp-(1->2/3)", "DDmanHep(?1-2/3)"},
  };
  const Vocab v = ext_vocab();
  for (const auto& c : cases) EXPECT_EQ(extended_residue(c.token, v), c.out) << c.token;
}

TEST(IupacExtended, FailureMessages) {
  const Vocab v = ext_vocab();
  EXPECT_EQ(failure(A + "-D-Foop-(1->3)" + B + "-D-Glcp-(1->", v), "Unknown extended residue");
  EXPECT_EQ(failure(B + "-D-Glcp-(1->4)" + A + "-D-Foop-(1->", v), "Unknown extended residue");
  // A 100 kB name is searched for every key and still fails cleanly.
  EXPECT_EQ(failure(B + "-D-" + std::string(100000, 'x') + "-(1->", v), "Unknown extended residue");
  for (const std::string& token : Strings{"Galp", "", "[", B + "-D-Galp-(1-4)"}) {
    try {
      extended_residue(token, v);
      ADD_FAILURE() << token;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Invalid extended residue") << token;
    }
  }
}

TEST(IupacExtended, ConvertedTokensAreKeptPerVocabularyCopy) {
  const Vocab v = ext_vocab();
  const Vocab before = v;
  const std::string text = B + "-D-Galp-(1->4)-" + B + "-D-Galp-(1->4)" + B + "-D-Galp-(1->4)[" + A +
                           "-L-Fucp-(1->3)]?-HexNAc";
  EXPECT_EQ(convert_iupac_extended(text, v), "Gal(b1-4)Gal(b1-4)Gal(b1-4)[Fuc(a1-3)]HexNAc(?1-");
  // Each distinct residue token once, the leading "-" part of the key;
  // brackets and the closing hexose are not kept.
  std::map<std::pair<std::string, std::string>, std::string> expected = {
      {{"extended", B + "-D-Galp-(1->4)"}, "Gal(b1-4)"},
      {{"extended", "-" + B + "-D-Galp-(1->4)"}, "Gal(b1-4)"},
      {{"extended", A + "-L-Fucp-(1->3)"}, "Fuc(a1-3)"},
  };
  EXPECT_EQ(v.result_cache, expected);
  EXPECT_TRUE(before.result_cache.empty());
  // A kept token is not converted again.
  v.result_cache[{"extended", B + "-D-Glcp-(1->"}] = "Kept(b1-";
  EXPECT_EQ(convert_iupac_extended(B + "-D-Galp-(1->4)" + B + "-D-Glcp-(1->", v), "Gal(b1-4)Kept(b1-");
  // Failures are not kept; the tokens before them are.
  EXPECT_EQ(failure(B + "-D-Manp-(1->4)" + A + "-D-Foop-(1->", v), "Unknown extended residue");
  EXPECT_EQ(v.result_cache.count({"extended", B + "-D-Manp-(1->4)"}), 1u);
  EXPECT_EQ(v.result_cache.count({"extended", A + "-D-Foop-(1->"}), 0u);
  EXPECT_EQ(failure(B + "-D-Manp-(1->4)" + A + "-D-Foop-(1->", v), "Unknown extended residue");
}

// Long, unbalanced, truncated or arbitrary input converts or fails with the
// converter's own message, never more.
TEST(IupacExtended, MalformedInputConvertsOrFailsCleanly) {
  const Vocab v = ext_vocab();
  std::string chain;
  while (chain.size() < 100000) chain += "-" + B + "-D-Galp-(1->4)";
  std::string expected;
  for (size_t i = 0; i < chain.size() / (B.size() + 15); ++i) expected += "Gal(b1-4)";
  EXPECT_EQ(convert_iupac_extended(chain, v), expected);
  // The same chain with one stray character takes the fallback over 100 kB.
  EXPECT_EQ(convert_iupac_extended(chain + "-[", v), expected + "[");
  EXPECT_EQ(failure(std::string(100000, '('), v), "Unrecognised IUPAC extended text: \"" + std::string(100000, '(') + "\"");
  EXPECT_EQ(failure(std::string(100000, '['), v), "No IUPAC extended residue");
  EXPECT_EQ(convert_iupac_extended(std::string(100000, '[') + "?-Hex", v), std::string(100000, '[') + "Hex(?1-");
  EXPECT_EQ(failure(B + "-D-" + std::string(100000, '?') + "-(1->", v), "Unknown extended residue");

  const std::string pieces[] = {A,   B,   "\xCE", "\xE2\x86", TO,     "-",   "D",     "L",    "?", "Galp",
                                "(", ")", "[",    "]",        "1",    "/",   "->",    "-(1->", "gro", "manHepp",
                                " ", "x", "\xFF", std::string(1, '\0'), "?-HexNAc", "alpha", "beta", "Foop"};
  std::mt19937 rng(11);
  std::uniform_int_distribution<size_t> pick(0, sizeof(pieces) / sizeof(pieces[0]) - 1), len(0, 40);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (size_t n = len(rng); n > 0; --n) text += pieces[pick(rng)];
    try {
      convert_iupac_extended(text, v);
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_TRUE(what == "Unknown extended residue" || what == "Invalid extended residue" ||
                  what == "No IUPAC extended residue" || starts(what, "Unrecognised IUPAC extended text: \"") ||
                  starts(what, "Unclosed IUPAC extended linkage: \""))
          << what;
    }
  }
}
