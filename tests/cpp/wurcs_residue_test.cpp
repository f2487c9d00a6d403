#include <gtest/gtest.h>

#include <stdexcept>

#include "readers/wurcs.hpp"

using namespace mo;

namespace {

// Glc and GlcNAc carry an anomeric carbon for alditols, Hex for the generic
// open-chain names; Gal and Ara have furanose names.
Vocab residue_vocab() {
  return Vocab({"Glc", "GlcNAc"}, {}, {"Hex", "Gal", "Galf", "Ara", "Araf"}, {"1", "1", "1", "1", "1"}, {"1", "1"});
}

}  // namespace

TEST(WurcsResidue, DecodesNameAnomerAndSubstituents) {
  struct Case {
    std::string text, name, anomer, subs;
    bool alditol;
  } cases[] = {
      {"a2122h-1b_1-5_2*NCC/3=O", "GlcNAc", "b1", "", false},
      {"a2122h-1b_1-5", "Glc", "b1", "", false},
      {"a1211h-1b_1-5", "L-Glc", "b1", "", false},
      {"a2122h-1b_1-5_2*NCC/3=O_3*OC^RCO/4=O/3C", "MurNAc", "b1", "", false},
      {"a2122m-1a_1-5_2*N_4*N", "Bac", "a1", "", false},
      {"a2112h-1b_1-5_2*NCC/3=O_4*OSO/3=O/3=O", "GalNAc", "b1", "4S", false},
      {"a2122h-1x_1-?", "Glc", "?1", "", false},
      {"axxxxh-1x_1-5", "Hex", "?1", "", false},
      // Furanoses: read through the pyranose rows, then renamed when the
      // vocabulary has a furanose name.
      {"a2112h-1b_1-4", "Galf", "b1", "", false},
      {"a211h-1a_1-4", "Araf", "a1", "", false},
      {"a2122h-1b_1-4", "Glc", "b1", "", false},
      {"ha122h-2b_2-5", "Fru", "b2", "", false},
      // Substituents the name does not account for, in the residue's order.
      {"a2122h-1b_1-5_6*OSO/3=O/3=O", "Glc", "b1", "6S", false},
      {"a2122h-1b_1-5_3|6*OC", "Glc", "b1", "3/6Me", false},
      {"a1122h-1a_1-5_?*OSO/3=O/3=O", "Man", "a1", "?S", false},
      {"a2122h-1b_1-5_6*OP^XOCCN/3O/3=O", "Glc", "b1", "6PEtn", false},
      {"a2122h-1b_1-5_6*OSO/3=O/3=O_3*OSO/3=O/3=O", "Glc", "b1", "6S,3S", false},
      {"a2122h-1b_1-5_6*OSO/3=O/3=O_6*OSO/3=O/3=O", "Glc", "b1", "6S,6S", false},
      {"a1122h-1a_1-5_6*OPO/3O/3=O", "Man", "a1", "6P", false},
      // N-sulfates read as a sulfate on the amino sugar.
      {"a2122h-1x_1-5_2*NSO/3=O/3=O", "GlcN", "?1", "2S", false},
      {"a2122h-1b_1-5_2*NSO/3=O/3=O_6*OSO/3=O/3=O", "GlcN", "b1", "2S,6S", false},
      // Sialic acids keep the substituents that stand before carbon 5.
      {"Aad21122h-2a_2-6_5*NCC/3=O", "Neu5Ac", "a2", "", false},
      {"Aad21122h-2a_2-6_4*OCC/3=O_5*NCC/3=O_9*OCC/3=O", "Neu5Ac", "a2", "4Ac,9Ac", false},
      {"Aad21122h-2a_2-6_5*NCCO/3=O", "Neu5Gc", "a2", "", false},
      {"Aad21122h-2a_2-6_5*N", "Neu", "a2", "", false},
      {"Aad21122h-2a_2-6", "Kdn", "a2", "", false},
      {"Aad21122h-2a_2-?_5*NCC/3=O_8*OC", "Neu5Ac", "a2", "8Me", false},
      {"Aadxxxxxh-2a_2-6_5*NCC/3=O", "NeuAc", "a2", "", false},
      {"Aadxxxxxh-2x_2-6_4*OCC/3=O_5*NCCO/3=O", "NeuGc", "?2", "4Ac", false},
      {"AUd21122h_5*NCC/3=O", "Neu5Ac", "?\?", "", false},
      {"AUd21122h_4*OCC/3=O_5*NCC/3=O", "Neu5Ac", "?\?", "4Ac", false},
      // Alditols and open chains.
      {"h2122h_2*NCC/3=O", "GlcNAc", "?1", "", true},
      {"h2122h_6*OSO/3=O/3=O", "Glc", "?1", "6S", true},
      {"uxxxxh", "Hex", "?1", "", false},
      {"u2122h", "Glc", "?\?", "", false},
  };
  Vocab v = residue_vocab();
  for (const auto& c : cases) {
    WResidue r = wurcs_decode_residue(c.text, v);
    EXPECT_EQ(r.name, c.name) << c.text;
    EXPECT_EQ(r.anomer, c.anomer) << c.text;
    EXPECT_EQ(r.subs, c.subs) << c.text;
    EXPECT_EQ(r.alditol, c.alditol) << c.text;
  }
}

TEST(WurcsResidue, FailureMessages) {
  struct Case {
    std::string text, message;
  } cases[] = {
      {"zzz", "Unable to parse residue: \"zzz\""},
      {"", "Unable to parse residue: \"\""},
      {"a2122h-1b_1-5_6*OQQ", "Unable to parse substituent: \"_6*OQQ\""},
      {"a2122h-1b_1-5_6*OSO/3=O/3=O_6%?%*OC", "Unable to parse substituent: \"_6%?%*OC\""},
      {"Aad21122h-2a_2-6_4*XX_5*NCC/3=O", "Unable to parse substituent: \"_4*XX\""},
      {"a2122h-1b_1-5_*OC", "Unable to parse substituent: \"_*OC\""},
  };
  Vocab v = residue_vocab();
  for (const auto& c : cases) {
    try {
      wurcs_decode_residue(c.text, v);
      ADD_FAILURE() << c.text << " decoded";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // An alditol whose name the vocabulary lacks fails with the map's own error.
  EXPECT_THROW(wurcs_decode_residue("hU122h", v), std::out_of_range);
}

TEST(WurcsResidue, MemoisesSuccessesAndFailures) {
  Vocab v = residue_vocab();
  WResidue first = wurcs_residue("a2122h-1b_1-5_2*NCC/3=O", v);
  EXPECT_EQ(first.name, "GlcNAc");
  ASSERT_EQ(v.wurcs_cache.count("a2122h-1b_1-5_2*NCC/3=O"), 1u);
  // A cached text is served from the cache, not decoded again.
  v.wurcs_cache["a2122h-1b_1-5_2*NCC/3=O"].name = "cached";
  EXPECT_EQ(wurcs_residue("a2122h-1b_1-5_2*NCC/3=O", v).name, "cached");

  EXPECT_THROW(wurcs_residue("zzz", v), std::runtime_error);
  ASSERT_EQ(v.wurcs_failures.count("zzz"), 1u);
  EXPECT_EQ(v.wurcs_failures["zzz"], "Unable to parse residue: \"zzz\"");
  EXPECT_EQ(v.wurcs_cache.count("zzz"), 0u);
  v.wurcs_failures["zzz"] = "remembered";
  try {
    wurcs_residue("zzz", v);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "remembered");
  }

  // The first failure passes as thrown; its repeat is a runtime_error with the same text.
  EXPECT_THROW(wurcs_residue("hU122h", v), std::out_of_range);
  try {
    wurcs_residue("hU122h", v);
    ADD_FAILURE();
  } catch (const std::out_of_range&) {
    ADD_FAILURE() << "decoded again";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), v.wurcs_failures.at("hU122h").c_str());
  }

  // Each vocabulary copy has its own memo.
  Vocab fresh = residue_vocab();
  EXPECT_EQ(wurcs_residue("a2122h-1b_1-5_2*NCC/3=O", fresh).name, "GlcNAc");
}

TEST(WurcsResidue, FloatingSubstituentCodes) {
  struct Case {
    std::string map, code;
  } cases[] = {
      {"OSO/3=O/3=O", "S"}, {"NSO/3=O/3=O", "S"}, {"OC", "Me"},       {"OCC/3=O", "Ac"},
      {"NCC/3=O", "NAc"},   {"N", "N"},           {"PO/2O/2=O", "P"}, {"OP^XOCCN/3O/3=O", "PEtn"},
  };
  for (const auto& c : cases) EXPECT_EQ(wurcs_floating_code(c.map), c.code) << c.map;
  for (const char* map : {"XYZ", "OCX", "", "OSO/3=O/3=Ox"}) {
    try {
      wurcs_floating_code(map);
      ADD_FAILURE() << map;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Unknown floating WURCS substituent") << map;
    }
  }
}
