/*
 * Tests the acceptor-position bookkeeping. occupied collects (residue, position) pairs already
 * used by single-position linkages, and by substituent tokens when asked, up to a residue limit.
 * normalize_parents and normalize_sub then use that set to narrow a candidate parent list, or to
 * rewrite an ambiguous substituent position, to what is still free. A result equal to the implicit
 * candidate set is reported as an empty list, and narrowing to nothing throws.
 */
#include "core/occupancy.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "helpers.hpp"

using namespace mo;

namespace {

// A record with `n` residues and the given (parent, child, linkage) edges.
Record with_edges(size_t n, const std::vector<std::tuple<int32_t, int32_t, std::string>>& links) {
  // Every residue is Hex with no substituents, so only the edges affect occupied.
  Record r;
  r.mono.assign(n, "Hex");
  r.sub.assign(n, "");
  for (const auto& l : links) {
    r.edges.push_back(std::get<0>(l));
    r.edges.push_back(std::get<1>(l));
    r.linkage.push_back(std::get<2>(l));
  }
  return r;
}

}  // namespace

// An edge counts only if its parent and child are at most the residue count. There is no lower
// check, so (0, -2) still records residue 0, and ambiguous acceptors such as 4/6 or ? add nothing.
TEST(Occupied, ReadsSinglePositionLinks) {
  struct Case {
    std::string linkage;
    int32_t parent, child;
    Occupied expected;
  } cases[] = {
      {"b1-4", 3, 5, {{3, "4"}}},
      {"b1-4/6", 3, 5, {}},
      {"a2-?", 3, 5, {}},
      {"b1-", 3, 5, {{3, ""}}},        // empty acceptor text is a position
      {"6", 2, 4, {{2, "6"}}},         // no '-': the whole text
      {"a2-3-8", 1, 2, {{1, "3-8"}}},  // only the first '-' splits
      {"b1-4", 6, 5, {}},              // parent beyond the residues
      {"b1-4", 3, 6, {}},              // child beyond the residues
      {"b1-4", 0, -2, {{0, "4"}}},     // no lower bound
  };
  for (const auto& c : cases) {
    Record r = with_edges(5, {{c.parent, c.child, c.linkage}});
    EXPECT_EQ(occupied(r, false, -1), c.expected) << c.linkage << " " << c.parent << "," << c.child;
  }
}

TEST(Occupied, LimitCutsEdgesAndSubstituents) {
  Record r = with_edges(5, {{1, 2, "b1-4"}, {2, 3, "b1-3"}, {3, 5, "a1-6"}});
  r.sub[1] = "6S";
  r.sub[4] = "2NAc";
  // With limit 3, the 3 to 5 edge and the 2NAc on residue 5 fall outside, while 6S on residue 2
  // counts. Limit 0 keeps nothing, and -1 means no limit.
  EXPECT_EQ(occupied(r, true, 3), (Occupied{{1, "4"}, {2, "3"}, {2, "6"}}));
  EXPECT_EQ(occupied(r, true, 0), (Occupied{}));
  EXPECT_EQ(occupied(r, true, -1), (Occupied{{1, "4"}, {2, "3"}, {2, "6"}, {3, "6"}, {5, "2"}}));
}

TEST(Occupied, ReadsSubstituentPositionsOnlyWhenAsked) {
  Record r = with_edges(4, {});
  r.sub = {"3/6Me", "?S,NAc", "", "2NAc,6S,,10P"};
  // Only tokens with one concrete leading position count: 3/6Me and ?S are skipped, NAc has no
  // position, and the empty piece between commas is ignored. That leaves positions 2, 6 and 10 on
  // residue 4.
  EXPECT_EQ(occupied(r, true, -1), (Occupied{{4, "10"}, {4, "2"}, {4, "6"}}));
  EXPECT_EQ(occupied(r, false, -1), (Occupied{}));
}

// For a1-3/6, a candidate drops out only when both 3 and 6 are taken on it. A ? anywhere in the
// acceptor keeps every candidate, and duplicates in the list survive.
TEST(NormalizeParents, NarrowsToFreeAcceptors) {
  struct Case {
    std::vector<int32_t> parents, implicit;
    std::string linkage;
    Occupied taken;
    std::vector<int32_t> expected;
  } cases[] = {
      // Candidates equal to the implicit set are unrestricted, whatever is taken.
      {{3, 2}, {2, 3}, "b1-4", {{2, "4"}, {3, "4"}}, {}},
      {{}, {}, "b1-4", {}, {}},
      {{2, 5}, {1}, "b1-?", {{2, "4"}}, {2, 5}},
      {{2, 5}, {1}, "b1-3/?", {{2, "3"}, {5, "3"}}, {2, 5}},
      {{2, 5}, {1}, "a1-3/6", {{2, "3"}, {2, "6"}}, {5}},
      {{2, 5}, {1}, "a1-3/6", {{2, "3"}}, {2, 5}},
      {{5, 2, 5}, {2}, "b1-4", {}, {5, 2, 5}},
      {{5, 2, 5}, {2}, "b1-4", {{2, "4"}}, {5, 5}},
      {{4}, {1}, "6", {{4, "4"}}, {4}},  // no '-': the whole text is the acceptor
  };
  for (const auto& c : cases)
    EXPECT_EQ(normalize_parents(c.parents, c.implicit, c.linkage, c.taken), c.expected) << c.linkage;
}

TEST(NormalizeParents, FailsWhenEveryCandidateIsTaken) {
  const std::string message = "No feasible parent after excluding occupied acceptor positions";
  EXPECT_EQ(failure_of([] {
              normalize_parents({2, 5}, {1}, "a1-3/6", {{2, "3"}, {2, "6"}, {5, "3"}, {5, "6"}});
            }),
            message);
  // An empty candidate list that differs from the implicit set has nothing to narrow to, so it
  // fails the same way.
  EXPECT_EQ(failure_of([] { normalize_parents({}, {1, 2}, "b1-4", {}); }), message);
}

// Positions are de-duplicated and sorted as text, so 6/3S becomes 3/6S but 10/2Me stays as it is.
// A position taken on every candidate is removed, as 3 is in the third case.
TEST(NormalizeSub, RewritesPositionsToTheFreeOnes) {
  struct Case {
    std::vector<int32_t> parents, implicit;
    std::string substituent;
    Occupied taken;
    std::string text;
    std::vector<int32_t> expected;
  } cases[] = {
      {{2, 4}, {1}, "6/3S", {}, "3/6S", {2, 4}},
      {{2, 4}, {4, 2}, "6/3S", {}, "3/6S", {}},
      {{2, 4}, {1}, "3/6S", {{2, "3"}, {4, "3"}}, "6S", {2, 4}},
      {{2, 4}, {1}, "3/3S", {}, "3S", {2, 4}},
      {{2}, {1}, "10/2Me", {}, "10/2Me", {2}},
      // A candidate with nothing free drops out; the text follows the others.
      {{2, 4}, {1}, "3/6S", {{2, "3"}, {2, "6"}, {4, "6"}}, "3S", {4}},
      {{2, 4, 1}, {1, 2, 4}, "3/6S", {{2, "3"}, {2, "6"}}, "3/6S", {4, 1}},
      // No concrete position: unchanged, only the implicit test applies.
      {{2, 4}, {1}, "?S", {{2, "3"}}, "?S", {2, 4}},
      {{2, 4}, {4, 2}, "?S", {}, "?S", {}},
      {{2, 4}, {1}, "S", {}, "S", {2, 4}},
      {{}, {}, "NAc", {}, "NAc", {}},
      {{}, {1}, "?P", {}, "?P", {}},
  };
  for (const auto& c : cases) {
    auto got = normalize_sub(c.parents, c.implicit, c.substituent, c.taken);
    EXPECT_EQ(got.first, c.text) << c.substituent;
    EXPECT_EQ(got.second, c.expected) << c.substituent;
  }
}

// mixed arises when candidates end with different free sets, for example 3 taken on 2 but free on
// 4. none arises when no candidate keeps a free position, including an empty candidate list.
TEST(NormalizeSub, Failures) {
  const std::string none = "No feasible parent after excluding occupied carbon positions";
  const std::string mixed = "Unrepresentable parent-position combinations";
  struct Case {
    std::vector<int32_t> parents, implicit;
    std::string substituent;
    Occupied taken;
    std::string message;
  } cases[] = {
      {{2, 4}, {1}, "3/6S", {{2, "3"}}, mixed},
      {{}, {}, "6S", {}, none},
      {{2}, {2}, "6S", {{2, "6"}}, none},  // implicit does not spare the feasibility test
      {{2, 4}, {1}, "3/6S", {{2, "3"}, {2, "6"}, {4, "3"}, {4, "6"}}, none},
  };
  for (const auto& c : cases)
    EXPECT_EQ(failure_of([&] { normalize_sub(c.parents, c.implicit, c.substituent, c.taken); }), c.message)
        << c.substituent;
}
