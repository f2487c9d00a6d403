// The substituent ordering read by hand against its definition through the
// position pattern ^([0-9]+|\?)(.*), and the KCF reader's per-edge ordering
// against sorting a residue's tokens anew at every edge.
#include <gtest/gtest.h>

#include "core/subs.hpp"
#include "core/text.hpp"
#include "readers/readers.hpp"

using namespace mo;

namespace {

// "<", ">=" or the failure, as the definition gives it.
std::string by_pattern(const std::string& a, const std::string& b) {
  Strings ma = match(a, "^([0-9]+|\\?)(.*)"), mb = match(b, "^([0-9]+|\\?)(.*)");
  try {
    bool less;
    if (ma.empty() || mb.empty()) {
      less = a < b;
    } else {
      int32_t ka = ma[1] == "?" ? 999 : std::stoi(ma[1]);
      int32_t kb = mb[1] == "?" ? 999 : std::stoi(mb[1]);
      less = ka != kb ? ka < kb : ma[2] < mb[2];
    }
    return less ? "<" : ">=";
  } catch (const std::out_of_range&) {
    return "error";
  }
}

std::string by_hand(const std::string& a, const std::string& b) {
  try {
    return sort_subs_less(a, b) ? "<" : ">=";
  } catch (const std::runtime_error& e) {
    return starts(e.what(), "Substituent position out of range") ? "error" : e.what();
  }
}

}  // namespace

TEST(SortSubs, AgreesWithThePositionPattern) {
  const Strings tokens = {"6S",          "06S",         "007Me",       "?S",
                          "?",           "999Ac",       "1000Me",      "S",
                          "",            ":S",          "-1S",         "\x80S",
                          "2147483647S", "2147483648S", "000000000002147483647X", "99999999999999999999S",
                          "6\nS",        "6S\r",        "?\nA",        "6S\nZ"};
  for (const auto& a : tokens)
    for (const auto& b : tokens) EXPECT_EQ(by_hand(a, b), by_pattern(a, b)) << "[" << a << "] [" << b << "]";
}

TEST(SortSubs, KcfEdgesMatchSortingAnewAtEachEdge) {
  const Vocab vocab({"Gal"}, {"S"}, {"Gal"}, {"1"}, {"1"});
  // The positions of the sulfate edges, in edge order; the node is Gal3S.
  const std::vector<Strings> cases = {
      {"6", "2", "6", "4", "10", "?", "1"},
      {"3", "3", "03"},
      {"x", "-", "6", "x", "1"},       // tokens without a position, above and below
      {":", "6", "2", ":", "1", ";"},  // bytes between the digits and "?"
      {"99999999999"},                 // with the node's 3S: compared, fails
      {"x", "2147483648", "1"},
  };
  for (const auto& positions : cases) {
    std::string doc = "NODE 2\n1 Gal3S 0 0\n2 S 0 0\nEDGE 9\n";
    for (size_t i = 0; i < positions.size(); ++i) doc += std::to_string(i + 1) + " 2 1:" + positions[i] + "\n";
    // An edge to a node that does not exist fails last, unless the ordering
    // failed first.
    doc += "99 2 9\n///\n";
    std::string want = "error: Missing KCF endpoint";
    std::string sub = "3S";
    try {
      for (const auto& p : positions) {
        Strings list = split(sub, ',', false);
        list.push_back(p + "S");
        sub = sort_subs(list, true);
      }
    } catch (const std::runtime_error& e) {
      want = std::string("error: ") + e.what();
    }
    if (want == "error: Missing KCF endpoint") {
      EXPECT_EQ(parse_direct(doc.substr(0, doc.find("99 2 9\n")) + "///\n", "kcf", vocab).sub[0], sub)
          << join(positions, " ");
    }
    std::string got;
    try {
      parse_direct(doc, "kcf", vocab);
    } catch (const std::exception& e) {
      got = std::string("error: ") + e.what();
    }
    EXPECT_EQ(got, want) << join(positions, " ");
  }
}
