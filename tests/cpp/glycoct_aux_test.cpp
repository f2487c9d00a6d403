// The GlycoCT operations on pieces that the R side reads itself.
#include <gtest/gtest.h>

#include <tuple>

#include "core/text.hpp"
#include "helpers.hpp"
#include "readers/glycoct.hpp"

using namespace mo;

TEST(GlycoctAux, SignatureSplitsABasetype) {
  const struct {
    std::string base, core, ring;
    bool wildcard, alditol;
  } cases[] = {
      {"dglc-HEX-1:5|6:a", "dglc-HEX|6:a", "1:5", false, false},
      {"dglc-HEX-x:x", "dglc-HEX", "x:x", true, false},
      {"HEX", "HEX", "", false, false},
      {"dglc-HEX-0:0|1:aldi", "dglc-HEX|1:aldi", "0:0", false, true},
  };
  for (const auto& c : cases) {
    const CSignature s = glycoct_signature(c.base);
    EXPECT_EQ(std::tie(s.core, s.ring, s.wildcard, s.alditol), std::tie(c.core, c.ring, c.wildcard, c.alditol))
        << c.base;
  }
}

TEST(GlycoctAux, TableNameFromSubstituentsAndLinkages) {
  const struct {
    std::string base;
    Strings subs, linkages;
    std::string outcome;  // "-" when the counts differ
  } cases[] = {
      {"dglc-HEX-1:5", {"n-acetyl"}, {"2+1"}, "GlcNAc"},
      {"dglc-HEX-1:5", {}, {}, "Glc"},
      {"dgal-HEX-1:4", {"n-acetyl"}, {"2+1"}, "GalNAc"},  // no furanose form
      {"dglc-HEX-0:0|1:aldi", {}, {}, ""},                // alditols are not in the main table
      {"dglc-HEX-1:5", {"n-acetyl", "sulfate"}, {"2+1"}, "-"},
      {"dglc-HEX-1:5", {}, {"2+1"}, "-"},
  };
  for (const auto& c : cases) {
    Strings keys;
    const bool paired = glycoct_link_keys(c.subs, c.linkages, keys);
    EXPECT_EQ(paired ? glycoct_table_name(c.base, keys) : "-", c.outcome) << c.base;
    if (!paired) {
      EXPECT_TRUE(keys.empty());
    }
  }
  Strings keys;
  ASSERT_TRUE(glycoct_link_keys({"n-acetyl", "sulfate"}, {"2+1", "6+1"}, keys));
  EXPECT_EQ(keys, (Strings{"n-acetyl\r2\r1", "sulfate\r6\r1"}));
}

TEST(GlycoctAux, SubtreeLinkageLabel) {
  const struct {
    std::string line;
    size_t text;
  } cases[] = {
      {"SubtreeLinkageID1:o(3|6+1)d", 18},
      {"SubtreeLinkageID12:(-1+-1)", 19},
      {"SubtreeLinkageID:o(3+1)d", std::string::npos},  // no number
      {"SubtreeLinkageID1", std::string::npos},
      {"SubtreeLinkageID1o(3+1)d", std::string::npos},
      {"ParentIDs:1", std::string::npos},
  };
  for (const auto& c : cases) EXPECT_EQ(glycoct_subtree_text(c.line), c.text) << c.line;
}

TEST(GlycoctAux, UndRefusesAlternativeDonorsBeforeParsing) {
  const auto block = [](const std::string& linkage) {
    return Strings{"UND1:100.0:100.0", "ParentIDs:1|3", linkage, "RES", "4b:b-dgal-HEX-1:5"};
  };
  const CBlock b = glycoct_und(block("SubtreeLinkageID1:o(3|6+1)d"));
  EXPECT_EQ(b.und_parents, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(b.und_parent_pos, "3|6");
  EXPECT_EQ(b.und_child_pos, "1");
  const struct {
    std::string linkage, message;
  } cases[] = {
      {"SubtreeLinkageID1:o(4+1|2)d",
       "GlycoCT UND linkages with alternative donor positions are not supported: \"o(4+1|2)d\""},
      // Without a closing parenthesis any "|" after the "+" counts.
      {"SubtreeLinkageID1:o(4+1|2", "GlycoCT UND linkages with alternative donor positions are not supported: "
                                    "\"o(4+1|2\""},
      {"SubtreeLinkageID1:o(4+1)d|", "Invalid UND attachment"},  // after the parenthesis
      {"SubtreeLinkageID1:o(4)d", "Invalid UND attachment"},
      {"SubtreeLinkage1:o(4+1|2)d", "Invalid UND metadata"},    // not a linkage line
  };
  for (const auto& c : cases)
    EXPECT_EQ(failure_of([&] { glycoct_und(block(c.linkage)); }), c.message) << c.linkage;
}
