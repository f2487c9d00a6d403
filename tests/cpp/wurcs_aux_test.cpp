// The WURCS operations that read one table pattern or one link on its own.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/text.hpp"
#include "helpers.hpp"
#include "readers/wurcs.hpp"

using namespace mo;

namespace {

// One text given to an operation and what comes out: "ok: " and the result,
// or the failure message.
struct TextCase {
  std::string text, outcome;
};

}  // namespace

TEST(WurcsAux, InvertPatternSwapsOneAndTwoInTheBackboneCodeOnly) {
  const TextCase cases[] = {
      {"^a2122h-1[abx]_1-5", "ok: ^a1211h-1[abx]_1-5"},
      {"^Aad21122h-2[abx]_2-6.*_5\\*NCC/3=O", "ok: ^Aad12211h-2[abx]_2-6.*_5\\*NCC/3=O"},
      {"^u2122h_2*NCC/3=O", "ok: ^u1211h_2*NCC/3=O"},  // the 2 after "_" stays
      {"^Aad3456", "ok: ^Aad3456"},
      {"a2122h", "Invalid WURCS pattern"},  // no leading "^"
      {"^", "Invalid WURCS pattern"},
      {"^-1", "Invalid WURCS pattern"},
      {"", "Invalid WURCS pattern"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(outcome([&] { return wurcs_invert_pattern(c.text); }), c.outcome) << c.text;
}

namespace {

// Residues with the given anomers, the first `alditols` of them alditols.
std::vector<WResidue> residues(const Strings& anomers, size_t alditols = 0) {
  std::vector<WResidue> out(anomers.size());
  for (size_t i = 0; i < anomers.size(); ++i) {
    out[i].anomer = anomers[i];
    out[i].alditol = i < alditols;
  }
  return out;
}

// "from to linkage" of an oriented link, or the failure message.
std::string oriented(const std::string& link, const std::vector<WResidue>* known) {
  return outcome(
      [&] {
        const WLink l = wurcs_orient_link(wurcs_link_ends(link), known);
        return std::to_string(l.from) + " " + std::to_string(l.to) + " " + l.linkage;
      },
      "");
}

}  // namespace

TEST(WurcsAux, OrientLinkWithoutAnomersMovesOnlyAlternativesToTheParent) {
  const TextCase cases[] = {
      {"a4-b1", "1 2 1-4"},
      {"b1-a4", "2 1 4-1"},         // kept as written
      {"b1-a3|a6", "1 2 1-3/6"},    // the alternatives are the parent's
      {"a3|a6-b1", "1 2 1-3/6"},
      {"a?|a6-b1", "1 2 1-?"},
      {"a4-Z1", "1 52 1-4"},        // letters reach Z
      {"a4-b1-c1", "Invalid WURCS linkage"},
      {"a4", "Invalid WURCS linkage"},
      {"a4-", "Empty WURCS endpoint"},
      {"a4-1", "Invalid WURCS residue ID"},
  };
  for (const auto& c : cases) EXPECT_EQ(oriented(c.text, nullptr), c.outcome) << c.text;
}

TEST(WurcsAux, OrientLinkWithAnomersPutsTheAnomericEndOnTheChildSide) {
  const auto b1b1 = residues({"b1", "b1"});
  const auto a2b1 = residues({"a2", "b1"});
  const auto alditol = residues({"b1", "b1"}, 1);
  const auto one = residues({"b1"});
  const struct {
    std::string link;
    const std::vector<WResidue>* known;
    std::string outcome;
  } cases[] = {
      {"b1-a4", &b1b1, "1 2 1-4"},       // b's end is on its anomeric carbon
      {"a4-b1", &b1b1, "1 2 1-4"},
      {"a1-b1", &b1b1, "1 2 1-1"},       // both anomeric: kept
      {"a2-b4", &a2b1, "2 1 2-4"},       // a is a ketose, anomeric at 2
      {"a1-b4", &alditol, "1 2 4-1"},    // an alditol has no anomeric carbon
      {"a?-b4", &b1b1, "2 1 ?-4"},       // an unknown position counts as anomeric
      {"b1-a3|a6", &b1b1, "1 2 1-3/6"},
      {"b1-a4", &one, "Unknown WURCS endpoint"},  // the residues bound the letters
  };
  for (const auto& c : cases) EXPECT_EQ(oriented(c.link, c.known), c.outcome) << c.link;
  // A residue whose anomer text is empty has no anomeric position to compare.
  const auto empty = residues({"", "b1"});
  EXPECT_THROW(wurcs_orient_link(wurcs_link_ends("a4-b1"), &empty), std::out_of_range);
}

TEST(WurcsAux, FloatingLinkReadsSubstituentsAndFragmentsUnnarrowed) {
  const TextCase cases[] = {
      {"a?|b?}*OSO/3=O/3=O", "substituent ?S parents 1 2"},
      {"a3|a6}*OC", "substituent 3/6Me parents 1"},
      {"a2}*NSO/3=O/3=O", "substituent 2S parents 1"},  // an N-sulfate reads as a sulfate
      {"c1-a3|a6}", "part root 3 at 1 on 3 6 parents 1"},
      {"c1-a3|b3}", "part root 3 at 1 on 3 parents 1 2"},
      {"a2}*XYZ", "Unknown floating WURCS substituent"},
      {"c1-a3}x", "Invalid floating WURCS linkage"},
      {"c1}", "Invalid floating WURCS linkage"},
      {"c1-a3}}", "Invalid floating WURCS linkage"},
      {"c1-a3|b6}", "Parent-specific WURCS positions unsupported"},
  };
  for (const auto& c : cases) {
    const std::string got = outcome(
        [&] {
          const WFloating f = wurcs_floating_link(c.text);
          std::string s = f.substituent ? "substituent " + f.text
                                        : "part root " + std::to_string(f.child.residue) + " at " +
                                              f.child.position + " on " + join(f.parents.positions, " ");
          s += " parents";
          for (int32_t p : f.parents.residues) s += " " + std::to_string(p);
          return s;
        },
        "");
    EXPECT_EQ(got, c.outcome) << c.text;
  }
}

TEST(WurcsAux, ReaderNamesABadFloatingTailOnItsOwn) {
  // The reader and the single-link operation share the floating-link reading
  // but not the message for a tail that is neither empty nor a substituent.
  const Vocab vocab({"Glc"}, {"S"}, {"Glc"}, {"1"}, {"1"});
  const std::string text = "WURCS=2.0/1,3,2/[a2122h-1b_1-5]/1-1-1/a4-b1_c1-a3}x";
  EXPECT_EQ(failure_of([&] { wurcs_parse(text, vocab); }), "Invalid floating WURCS suffix");
}
