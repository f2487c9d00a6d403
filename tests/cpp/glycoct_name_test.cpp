/*
 * These tests check the GlycoCT naming steps one by one and then glycoct_mono_name, which returns
 * a residue name and the leftover substituent tokens. The steps are splitting a base into core and
 * ring, matching a base against a table row, exact lookup in glycoct_entries or
 * glycoct_alditol_entries, generic base names, and substituent tokens ordered by position.
 * Substituent keys are built by key() in the "name\rpos\r1" form. A small Vocab lists the furanose
 * forms that decide when a 1:4 or 2:5 ring turns a name into its "f" form.
 */
#include <gtest/gtest.h>

#include "core/text.hpp"
#include "readers/glycoct.hpp"
#include "helpers.hpp"

using namespace mo;

namespace {

// Every key uses child position 1, so keys in these tests differ only by substituent name and
// parent position.
std::string key(const std::string& name, const std::string& pos) { return name + "\r" + pos + "\r1"; }

// Furanose forms for GalNAc, Gal and Fru only.
Vocab furanose_vocab() {
  // Only the third and fourth lists are filled, each name paired with "1"; Glc is listed without a
  // "Glcf" form.
  Strings concrete = {"Gal", "Galf", "GalNAc", "GalfNAc", "Fru", "Fruf", "Glc"};
  return Vocab({}, {}, concrete, Strings(concrete.size(), "1"), {});
}

// Forwards to failure_of so that capturing lambdas can be passed; it returns the thrown message.
std::string error_of(const std::function<void()>& fn) { return failure_of(fn); }

}  // namespace

TEST(GlycoctName, CoreAndRingMatching) {
  // Only the ring token and its hyphen are removed; every "|" modifier, including those after a
  // 2:6 ring, stays in the core.
  EXPECT_EQ(glycoct_core("dglc-HEX-1:5|6:a"), "dglc-HEX|6:a");
  EXPECT_EQ(glycoct_core("dgro-dgal-NON-2:6|1:a|2:keto|3:d"), "dgro-dgal-NON|1:a|2:keto|3:d");
  EXPECT_EQ(glycoct_core("HEX"), "HEX");

  struct Ring {
    std::string ring;
    bool closed;
  } rings[] = {{"1:5", true}, {"2:6", true}, {"1:4", true}, {"0:0", false}, {"3:1", false},
               {"4:1", false}, {"3:0", true}, {"x:x", false}, {"", false}, {"1:5a", false}};
  for (const auto& r : rings) EXPECT_EQ(glycoct_closed_ring(r.ring), r.closed) << r.ring;

  // In these matches a base fits a row when its core equals the row's core and its anomeric carbon
  // equals the row's or is "x"; the second ring number is not compared. A base with no ring token,
  // with an extra modifier, or with an open "0:0" ring against a closed row does not fit. The
  // alditol row accepts only the open "0:0" ring.
  const CTMapping gal{"Gal", "dgal-HEX", "1:5", false, {}};
  const CTMapping fru{"Fru", "dara-HEX|2:keto", "2:6", false, {}};
  const CTMapping glc_ol{"Glc", "dglc-HEX|1:aldi", "0:0", true, {}};
  struct Match {
    std::string base;
    const CTMapping* row;
    bool fits;
  } matches[] = {
      {"dgal-HEX-1:5", &gal, true},
      {"dgal-HEX-1:4", &gal, true},   // same anomeric carbon, other ring size
      {"dgal-HEX-x:x", &gal, true},
      {"dgal-HEX-1:x", &gal, true},
      {"dgal-HEX-2:6", &gal, false},  // another anomeric carbon
      {"dgal-HEX-0:0", &gal, false},
      {"dgal-HEX", &gal, false},      // no ring token
      {"dgal-HEX-1:5|6:d", &gal, false},
      {"dgal-HEX-1:5|1:aldi", &gal, false},
      {"dara-HEX-2:5|2:keto", &fru, true},
      {"dglc-HEX-0:0|1:aldi", &glc_ol, true},
      {"dglc-HEX-1:5|1:aldi", &glc_ol, false},  // closed ring against the open alditol row
  };
  for (const auto& m : matches) EXPECT_EQ(glycoct_matches(m.base, *m.row), m.fits) << m.base << " " << m.row->name;
}

// The keys match a row as a set, so MurNAc is found whatever the key order; one extra key, such as
// sulfate, leaves "". The 1:4 ring still finds GalNAc because ring size is not part of the match.
// Alditol bases are found only in glycoct_alditol_entries.
TEST(GlycoctName, ExactLookupSortsTheResidueKeys) {
  const auto& t = glycoct_entries;
  EXPECT_EQ(glycoct_exact("dglc-HEX-1:5", {}, t), "Glc");
  EXPECT_EQ(glycoct_exact("dglc-HEX-1:5", {key("n-acetyl", "2")}, t), "GlcNAc");
  EXPECT_EQ(glycoct_exact("dglc-HEX-1:5", {key("n-acetyl", "2"), key("(r)-carboxyethyl", "3")}, t), "MurNAc");
  EXPECT_EQ(glycoct_exact("dglc-HEX-1:5", {key("n-acetyl", "2"), key("sulfate", "6")}, t), "");
  EXPECT_EQ(glycoct_exact("dgal-HEX-1:4", {key("n-acetyl", "2")}, t), "GalNAc");
  EXPECT_EQ(glycoct_exact("llyx-PEN-1:5", {}, t), "Lyx");
  EXPECT_EQ(glycoct_exact("dlyx-PEN-1:5", {}, t), "L-Lyx");
  EXPECT_EQ(glycoct_exact("dglc-HEX-0:0|1:aldi", {}, t), "");
  EXPECT_EQ(glycoct_exact("dglc-HEX-0:0|1:aldi", {}, glycoct_alditol_entries), "Glc");
  EXPECT_EQ(glycoct_exact("ltal-HEX-0:0|1:aldi", {key("n-acetyl", "5")}, glycoct_alditol_entries), "AltNAc");
}

// The order of tries is an exact row, then a name from the stereo code alone ("dglc-HEX-2:6" gives
// "Glc"), then a generic name from the superclass and modifiers. HEX with "6:d" gives dHex, with
// "6:a" HexA, and with no modifier Hex; PEN gives Pen. Other combinations, and alditols with no
// row, give "Unk".
TEST(GlycoctName, BaseNames) {
  struct Case {
    std::string base, name;
  } cases[] = {
      {"dglc-HEX-1:5", "Glc"},
      {"dman-HEX-1:5", "Man"},
      {"lgal-HEX-1:5|6:d", "Fuc"},
      {"lxyl-HEX-1:5|4:d|6:d", "Fuc"},
      {"dgro-dgal-NON-2:6|1:a|2:keto|3:d", "Kdn"},
      {"dglc-HEX-x:x", "Glc"},
      {"dglc-HEX-1:5|6:a", "GlcA"},
      {"dgal-HEX-1:4", "Gal"},
      {"dglc-HEX-2:6", "Glc"},  // no row fits; the stereo code still names it
      {"dglc-HEX-0:0|1:aldi", "Glc"},
      {"ltal-HEX-0:0|1:aldi", "Alt"},
      {"lara-PEN-0:0|1:aldi", "Unk"},
      {"dglc-HEX-1:5|1:aldi", "Unk"},  // alditols take no generic name
      {"HEX-1:5|6:d", "dHex"},
      {"HEX-x:x|6:d", "dHex"},
      {"HEX-1:5|6:a", "HexA"},
      {"HEX-1:5", "Hex"},
      {"HEX-x:x", "Hex"},
      {"PEN-1:4", "Pen"},
      {"lglc-HEX-1:5|4:d", "Glc"},
      {"ldman-HEX-1:5|3:d", "Man"},
      {"dxyl-HEX-1:5|2:d", "Xyl"},
      {"lgal-HEX-1:5|3:d", "Gal"},
      {"dgro-dglc-HEP-1:5|6:a", "GlcA"},
      {"dgro-dman-HEP-1:5|7:d", "Unk"},
      {"lgro-HEX-1:5|3:d", "Hex"},
      {"lgro-PEN-1:5|3:d", "Pen"},
      {"HEX-1:5|3:d", "Unk"},
      {"HEX", "Unk"},
      {"NON-2:6|1:a|2:keto|3:d", "Unk"},
  };
  for (const auto& c : cases) EXPECT_EQ(glycoct_base(c.base), c.name) << c.base;

  // An open "0:0" ring without "1:aldi" throws for stereo-coded and generic bases alike.
  const std::string open = "Open-chain GlycoCT residues without an alditol modification are not representable.";
  EXPECT_EQ(error_of([] { glycoct_base("dglc-HEX-0:0"); }), open);
  EXPECT_EQ(error_of([] { glycoct_base("HEX-0:0"); }), open);
}

// Each key becomes its position ("|" turned to "/", a lone "-1" to "?") followed by its short
// code. Tokens are sorted by their lowest position: "3|4" sorts as 3, so "3/4Me" falls between
// "2NAc" and "4Ac". A "-1" alone or in first place, and any position above 999, sorts as 999.
TEST(GlycoctName, SubstituentTokensOrderByLowestPosition) {
  EXPECT_EQ(glycoct_sub_tokens({}), "");
  EXPECT_EQ(glycoct_sub_tokens({key("sulfate", "6"), key("n-acetyl", "2"), key("phosphate", "-1"),
                                key("acetyl", "4"), key("methyl", "3|4")}),
            "2NAc,3/4Me,4Ac,6S,?P");
  EXPECT_EQ(glycoct_sub_tokens({key("acetyl", "4"), key("sulfate", "4|6")}), "4/6S,4Ac");
  EXPECT_EQ(glycoct_sub_tokens({key("pyruvate", "4"), key("sulfate", "10")}), "4pyruvate,10S");
  EXPECT_EQ(glycoct_sub_tokens({key("phospho-ethanolamine", "6"), key("diphospho-ethanolamine", "3")}),
            "3PPEtn,6PEtn");
  EXPECT_EQ(glycoct_sub_tokens({key("n-glycolyl", "5"), key("amino", "1000"), key("sulfate", "-1|2")}),
            "5NGc,-1/2S,1000N");  // no leading position and positions above 999 both count as 999
  // Keys with fewer or more than three carriage-return parts throw.
  EXPECT_EQ(error_of([] { glycoct_sub_tokens({"sulfate\r6"}); }), "Invalid GlycoCT substituent token");
  EXPECT_EQ(error_of([] { glycoct_sub_tokens({"sulfate\r6\r1\r1"}); }), "Invalid GlycoCT substituent token");
  // A position that is not a number fails only when tokens are compared.
  EXPECT_EQ(glycoct_sub_tokens({key("sulfate", "3||6")}), "3//6S");
  EXPECT_ANY_THROW(glycoct_sub_tokens({key("sulfate", "3||6"), key("methyl", "2")}));

  // position_order is a strict ordering: equal tokens compare false, and "?" sorts after 6 because
  // it counts as 999.
  EXPECT_TRUE(position_order("4/6S", "4Ac"));
  EXPECT_FALSE(position_order("?P", "6S"));
  EXPECT_FALSE(position_order("6S", "6S"));
}

TEST(GlycoctName, SmallHelpers) {
  struct Code {
    std::string name, code;
  } codes[] = {{"sulfate", "S"},   {"n-acetyl", "NAc"}, {"n-glycolyl", "NGc"}, {"acetyl", "Ac"},
               {"methyl", "Me"},   {"amino", "N"},      {"phosphate", "P"},    {"phospho-ethanolamine", "PEtn"},
               {"diphospho-ethanolamine", "PPEtn"},     {"n-sulfate", "n-sulfate"}, {"Sulfate", "Sulfate"}};
  // Known substituent names map to short codes; any other name, including a differently cased one,
  // is returned unchanged.
  for (const auto& c : codes) EXPECT_EQ(glycoct_sub_code(c.name), c.code) << c.name;

  struct Hex {
    std::string base;
    bool plain;
  } hexes[] = {{"HEX-1:5", true},     {"HEX-x:x|6:d", true},   {"HEX-0:0", true},  {"HEX-1:5|6:a", false},
               {"dglc-HEX-1:5", false}, {"HEX-1:5|6:d|4:d", false}, {"HEX", false}};
  // A plain hexose has no stereo prefix, superclass HEX and at most a "6:d" modifier; any ring
  // form, including "0:0", is accepted.
  for (const auto& h : hexes) EXPECT_EQ(is_plain_hex(h.base), h.plain) << h.base;

  const Strings keys = {key("n-acetyl", "2"), key("sulfate", "2|3"), key("n-acetyl", "4")};
  // has_sub_key needs the exact position string, so "2|3" does not match "2"; drop_sub_keys
  // removes every key with that name whatever its position.
  EXPECT_TRUE(has_sub_key(keys, "n-acetyl", "4"));
  EXPECT_FALSE(has_sub_key(keys, "sulfate", "2"));
  EXPECT_FALSE(has_sub_key(keys, "acetyl", "2"));
  EXPECT_EQ(drop_sub_keys(keys, "n-acetyl"), (Strings{key("sulfate", "2|3")}));

  // A name takes its furanose form when the ring's second number is the first plus 3 (1:4, 2:5,
  // 0:3) and the vocabulary lists that form. "4:1", "x:x" and Glc, which has no listed form, keep
  // the name.
  const Vocab v = furanose_vocab();
  struct Furanose {
    std::string name, base, out;
  } furanoses[] = {
      {"GalNAc", "dgal-HEX-1:4", "GalfNAc"}, {"Gal", "dgal-HEX-1:4", "Galf"},  {"Fru", "dara-HEX-2:5|2:keto", "Fruf"},
      {"Gal", "dgal-HEX-1:5", "Gal"},        {"Gal", "dgal-HEX-x:x", "Gal"},   {"Glc", "dglc-HEX-1:4", "Glc"},
      {"Gal", "dgal-HEX-0:3", "Galf"},       {"Gal", "dgal-HEX-4:1", "Gal"},
  };
  for (const auto& f : furanoses) EXPECT_EQ(glycoct_furanose(f.name, f.base, v), f.out) << f.base;
  // The ring arithmetic handles 2000000000:2000000003; a number beyond the integer range throws,
  // quoting the digits.
  EXPECT_EQ(glycoct_furanose("Gal", "dgal-HEX-2000000000:2000000003", v), "Galf");
  EXPECT_EQ(error_of([&] { glycoct_furanose("Gal", "dgal-HEX-1:99999999999", v); }),
            "GlycoCT ring position out of range: \"99999999999\"");
}

TEST(GlycoctName, MonoNameRules) {
  // The case groups follow the order of the rules: an exact row (alditol table first), n-sulfate
  // on carbon 2, amino or n-acetyl at 2 on a plain hexose, an unconfigured sialic acid with
  // exactly one of n-acetyl or n-glycolyl at 5, the richest partial row, and then the base name
  // with every key as a token. For a partial row, "dglc-HEX-1:5" with n-acetyl 2 and sulfate 6
  // matches GlcNAc's one key and leaves "6S". Furanose forms apply to the result, as with GalfNAc
  // and GalfN.
  const Vocab v = furanose_vocab();
  struct Case {
    std::string base;
    Strings keys;
    std::string name, tokens;
  } cases[] = {
      // exact rows, alditol table first for alditols
      {"dglc-HEX-1:5", {key("n-acetyl", "2")}, "GlcNAc", ""},
      {"dgal-HEX-1:4", {key("n-acetyl", "2")}, "GalfNAc", ""},
      {"dgro-dgal-NON-2:6|1:a|2:keto|3:d", {key("n-acetyl", "5")}, "Neu5Ac", ""},
      {"dglc-HEX-0:0|1:aldi", {key("n-acetyl", "2")}, "GlcNAc", ""},
      {"dtal-HEX-0:0|1:aldi", {key("amino", "5")}, "D-AltN", ""},
      {"dglc-HEX-1:5", {key("n-acetyl", "2"), key("(r)-carboxyethyl", "3")}, "MurNAc", ""},
      // n-sulfate on carbon 2
      {"dglc-HEX-1:5", {key("n-sulfate", "2"), key("sulfate", "6")}, "GlcN", "2S,6S"},
      {"HEX-1:5", {key("n-sulfate", "2")}, "HexN", "2S"},
      {"dgal-HEX-1:4", {key("n-sulfate", "2")}, "GalfN", "2S"},
      {"dglc-HEX-1:5", {key("n-sulfate", "2"), key("n-sulfate", "3")}, "GlcN", "2S"},
      {"HEX-1:5|3:d", {key("n-sulfate", "2")}, "Unk", "2n-sulfate"},  // base Unk: on to the fallback
      {"dglc-HEX-1:5", {key("n-sulfate", "3")}, "Glc", "3n-sulfate"},
      // amino and n-acetyl on a plain hexose
      {"HEX-1:5", {key("amino", "2")}, "HexN", ""},
      {"HEX-1:5", {key("amino", "2"), key("amino", "2"), key("sulfate", "6")}, "HexN", "2N,6S"},
      {"HEX-1:5|6:d", {key("amino", "2")}, "dHex", "2N"},
      {"HEX-x:x|6:d", {key("n-acetyl", "2"), key("n-acetyl", "4")}, "dHexNAc", ""},
      {"HEX-1:5", {key("n-acetyl", "2"), key("sulfate", "6")}, "HexNAc", "6S"},
      {"HEX-0:0", {key("n-acetyl", "2")}, "HexNAc", ""},  // named before the open-chain check
      {"HEX-1:5", {key("n-acetyl", "3")}, "Hex", "3NAc"},
      // sialic acid without configuration
      {"NON-2:6|1:a|2:keto|3:d", {key("n-acetyl", "5")}, "Neu5Ac", ""},
      {"NON-2:6|1:a|2:keto|3:d", {key("n-glycolyl", "5"), key("acetyl", "9")}, "Neu5Gc", "9Ac"},
      {"NON-2:6|1:a|2:keto|3:d", {key("n-acetyl", "5"), key("n-glycolyl", "5")}, "Unk", "5NAc,5NGc"},
      {"NON-2:6|1:a|2:keto|3:d", {key("acetyl", "9")}, "Unk", "9Ac"},
      // the richest partial row
      {"dglc-HEX-1:5", {key("n-acetyl", "2"), key("sulfate", "6")}, "GlcNAc", "6S"},
      {"dglc-HEX-1:5", {key("methyl", "6"), key("(r)-carboxyethyl", "3"), key("n-acetyl", "2")}, "MurNAc", "6Me"},
      {"dgal-HEX-1:4", {key("acetyl", "3"), key("n-acetyl", "2")}, "GalfNAc", "3Ac"},
      // MurNAc lacks its N-acetyl; Mur, a later row, takes one key of three
      {"dglc-HEX-1:5", {key("sulfate", "6"), key("(r)-carboxyethyl", "3"), key("sulfate", "6")}, "Mur", "6S,6S"},
      {"dglc-HEX-1:5", {key("n-acetyl", "2"), key("n-acetyl", "2")}, "GlcNAc", "2NAc"},
      {"dglc-HEX-1:5", {key("amino", "2"), key("n-acetyl", "2")}, "GlcNAc", "2N"},  // GlcN ties; the first row wins
      {"dgro-dgal-NON-2:6|1:a|2:keto|3:d", {key("acetyl", "9"), key("n-acetyl", "5")}, "Neu5Ac", "9Ac"},
      {"dglc-HEX-0:0|1:aldi", {key("sulfate", "6"), key("n-acetyl", "2")}, "GlcNAc", "6S"},
      // fallback
      {"dglc-HEX-1:5", {key("sulfate", "3")}, "Glc", "3S"},
      {"dgal-HEX-1:4", {key("methyl", "-1")}, "Galf", "?Me"},
      {"dglc-HEX-2:6", {key("sulfate", "3")}, "Glc", "3S"},
      {"lara-PEN-0:0|1:aldi", {key("sulfate", "3")}, "Unk", "3S"},
  };
  // Each case is labelled with its base and its keys joined by ";".
  for (const auto& c : cases) {
    auto named = glycoct_mono_name(c.base, c.keys, v);
    EXPECT_EQ(named.first, c.name) << c.base << " " << join(c.keys, ";");
    EXPECT_EQ(named.second, c.tokens) << c.base << " " << join(c.keys, ";");
  }
  // Without a furanose form in the vocabulary the table name stays.
  const Vocab plain({}, {}, {}, {}, {});
  // With no furanose forms in the vocabulary, the 1:4 ring keeps the table name GalNAc.
  EXPECT_EQ(glycoct_mono_name("dgal-HEX-1:4", {key("n-acetyl", "2")}, plain).first, "GalNAc");

  const std::string open = "Open-chain GlycoCT residues without an alditol modification are not representable.";
  // The open-chain error is still raised when substituents are present, while n-acetyl at 2 on a
  // generic "HEX-0:0" is named before that check.
  EXPECT_EQ(error_of([&] { glycoct_mono_name("dglc-HEX-0:0", {key("sulfate", "6")}, v); }), open);
  EXPECT_EQ(error_of([&] { glycoct_mono_name("dglc-HEX-0:0", {key("n-sulfate", "2")}, v); }), open);
  EXPECT_EQ(error_of([&] { glycoct_mono_name("dglc-HEX-1:5", {"sulfate\r6"}, v); }),
            "Invalid GlycoCT substituent token");
}
