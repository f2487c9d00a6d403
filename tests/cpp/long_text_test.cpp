#include <gtest/gtest.h>

#include "helpers.hpp"
#include "readers/wurcs.hpp"

using namespace mo;

// Long residue texts are named and split with searches that cost time in
// proportion to the text, whether a row names them or none does.
TEST(LongTexts, UnknownWurcsResiduesFailQuickly) {
  const Vocab v = default_vocab();
  for (size_t size : {10000u, 10000000u}) {
    const std::string residue = "a2122h-1b_1-5" + std::string(size, 'Q');
    const std::clock_t begin = std::clock();
    // The Glc row names the residue; the unknown tail then fails as a substituent.
    EXPECT_EQ(failure_of([&] { wurcs_decode_residue(residue, v); }).substr(0, 35), "Unable to parse substituent: \"_QQQQ");
    const std::string text = "WURCS=2.0/1,1,0/[x" + residue + "]/1/";
    EXPECT_EQ(failure_of([&] { wurcs_parse(text, v); }).substr(0, 30), "Unable to parse residue: \"xa21");
    EXPECT_LT(cpu_seconds_since(begin), size < 100000 ? 0.2 : 5.0) << size;
  }
}

// A known residue carrying a very long run of substituents is decoded in full.
TEST(LongTexts, LongSubstituentRunsAreDecoded) {
  const Vocab v = default_vocab();
  std::string residue = "a2122h-1b_1-5_2*NCC/3=O";
  for (int i = 0; i < 200000; ++i) residue += "_6*OSO/3=O/3=O";
  const std::clock_t begin = std::clock();
  const WResidue r = wurcs_decode_residue(residue, v);
  EXPECT_EQ(r.name, "GlcNAc");
  EXPECT_EQ(r.subs.size(), 200000u * 3 - 1);
  // About a second under the sanitizers; quadratic work would take hours.
  EXPECT_LT(cpu_seconds_since(begin), 20.0);
}
