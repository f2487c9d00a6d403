// Inputs that grow in one direction (many links, alternatives, substituents or
// antennae) at a size where quadratic work would take seconds: each must give
// what the small version of its shape gives, at a cost that grows no faster
// than n log n. Times are processor time, which a busy machine disturbs less
// than wall time.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <random>
#include <string>

#include "convert/convert.hpp"
#include "convert/gwb.hpp"
#include "core/subs.hpp"
#include "core/text.hpp"
#include "helpers.hpp"
#include "hostile.hpp"
#include "readers/readers.hpp"

using namespace mo;

namespace {

// A record's residue count, its substituent texts, its edge count and its
// floating parts; a converter's text; or the failure.
std::string outcome(const hostile::Shape& shape, const std::string& text, const Vocab& vocab) {
  const std::string kind = shape.kind;
  try {
    if (starts(kind, "convert:")) return convert(text, kind.substr(8), vocab);
    Record r = parse_direct(text, kind, vocab);
    std::string out = std::to_string(r.mono.size()) + " residues [" + join(r.sub, " ") + "] " +
                      std::to_string(r.linkage.size()) + " links";
    for (const Part& p : r.floating_parts)
      out += " ; part " + std::to_string(p.root) + " {" + ints(p.nodes) + "} " + p.linkage + " <" + ints(p.parents) + ">";
    for (const FloatingSub& s : r.floating_substituents) out += " ; sub " + s.substituent + " <" + ints(s.parents) + ">";
    return out;
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
}

const hostile::Shape& shape(const std::string& name) {
  static const std::vector<hostile::Shape> all = hostile::shapes();
  for (const auto& s : all)
    if (name == s.name) return s;
  throw std::invalid_argument(name);
}

}  // namespace

// The numbers 1 to k in plain text order ("10" before "2"), joined by "/":
// how candidate parent positions are listed.
static std::string text_sorted_numbers(size_t k) {
  Strings p;
  for (size_t i = 1; i <= k; ++i) p.push_back(std::to_string(i));
  std::sort(p.begin(), p.end());
  return join(p, "/");
}

TEST(Bounded, LargeInputsKeepTheSmallPattern) {
  using hostile::numbered;
  using hostile::repeat;
  const Vocab vocab = default_vocab();
  struct Case {
    const char* shape;
    size_t small, large;
    std::function<std::string(size_t)> expected;
  } cases[] = {
      {"wurcs_float_per_residue", 3, 20000, [](size_t) { return "error: Missing main WURCS root"; }},
      {"wurcs_floating_sub_parents", 3, 30000,
       [](size_t k) {
         return "1 residues [] 0 links ; sub " + text_sorted_numbers(k) + "S <>";
       }},
      {"wurcs_float_parents", 3, 30000,
       [](size_t k) {
         return "2 residues [ ] 0 links ; part 2 {2} b1-" + text_sorted_numbers(k) + " <>";
       }},
      {"kcf_node_suffixes", 3, 30000,
       [](size_t k) { return "1 residues [" + numbered("", "S", 1, k, ",") + "] 0 links"; }},
      {"kcf_sub_edges_descending", 3, 20000,
       [](size_t k) { return "1 residues [" + numbered("", "S", 1, k, ",") + "] 0 links"; }},
      {"kcf_sub_edges_after_colon", 3, 20000,
       [](size_t k) { return "1 residues [" + numbered("", "S", 1, k, ",") + ",:S] 0 links"; }},
      {"compact_modifier_runs", 2, 20000,
       [](size_t k) { return repeat("Gal6S(b1-4)", k) + "Glc(b1-"; }},
      {"glycoct_und_fragments", 2, 4000,
       [](size_t k) {
         std::string out = std::to_string(k + 2) + " residues [" + repeat(" ", k + 1) + "] 1 links";
         for (size_t i = 3; i <= k + 2; ++i) out += " ; part " + std::to_string(i) + " {" + std::to_string(i) + "} b1-? <1,2>";
         return out;
       }},
      {"glycoct_und_substituents", 2, 4000,
       [](size_t k) { return "2 residues [ ] 1 links" + repeat(" ; sub ?S <>", k); }},
      {"glycoct_parent_ids", 3, 8000,
       [](size_t k) {
         return std::to_string(k) + " residues [" + repeat(" ", k - 1) + "] " + std::to_string(k - 1) +
                " links ; sub ?S <>";
       }},
      {"glycoct_many_substituents", 2, 20000,
       [](size_t k) { return "1 residues [" + join(Strings(k, "6S"), ",") + "] 0 links"; }},
      {"strucgp_repeated_marker", 2, 200000, [](size_t) { return "error: StrucGP nesting limit"; }},
      {"compact_modifier_stack", 2, 250000, [](size_t k) { return "Gal" + repeat("6S", k) + "(?1-"; }},
      {"short_suffixes", 2, 100000, [](size_t k) { return "Gal" + repeat("6S", k) + "(b1-"; }},
      {"compact_suffixes", 2, 60000, [](size_t k) { return "Neu5Ac" + repeat("5Ac", k) + "X"; }},
      {"glycam_substituents", 2, 50000, [](size_t k) { return "Gal" + repeat("6S", k) + "(b1-4)Glc(b1-"; }},
      {"linucs_substituents", 2, 50000, [](size_t k) { return "1 residues [" + join(Strings(k, "6S"), ",") + "] 0 links"; }},
  };
  for (const auto& c : cases) {
    const hostile::Shape& s = shape(c.shape);
    EXPECT_EQ(outcome(s, s.make(c.small), vocab), c.expected(c.small)) << c.shape;
    // The cost at an eighth of the size against the cost at the full size:
    // linear or n log n work grows about 8 to 12 times, quadratic work 64
    // times. Each is the least of three runs taken in turn, as noise only adds
    // and a busy spell then weighs on both alike.
    struct Size {
      size_t k;
      std::string text;
      double least;
    } sizes[] = {{c.large / 8, s.make(c.large / 8), 1e9}, {c.large, s.make(c.large), 1e9}};
    for (int run = 0; run < 3; ++run) {
      for (Size& z : sizes) {
        const Vocab fresh = vocab;  // memoised residues would make later runs cheaper
        const std::clock_t t0 = std::clock();
        const std::string got = outcome(s, z.text, fresh);
        z.least = std::min(z.least, cpu_seconds_since(t0));
        if (run == 0) {
          EXPECT_TRUE(got == c.expected(z.k)) << c.shape << " " << z.k << ": " << got.substr(0, 200);
        }
      }
    }
    const double base = sizes[0].least, full = sizes[1].least;
    // Under a twentieth of a second, growth is too small to tell from noise.
    if (full > 0.05) {
      EXPECT_LT(full, 24 * base) << c.shape << " at " << sizes[1].text.size() << " bytes";
    }
  }
}

// Every floating substituent lists every core residue, so the text grows with
// the product of the two counts: it is written while it fits an R string and
// refused, before it is built, when it would not.
TEST(Bounded, GwbAntennaListsAreSizedFirst) {
  const Vocab vocab = default_vocab();
  const hostile::Shape& s = shape("gwb_antennae");
  auto expected = [](size_t k) {
    // The antenna residue is number 1; the core residues follow, root last.
    const std::string parents = hostile::numbered("", "", 2, k + 2, ",");
    return hostile::repeat("{?S|" + parents + "}", k) + "{Gal(b1-?)}Gal(b1-6)" + hostile::repeat("[Gal(b1-6)]", k - 1) +
           "Glc(b1-";
  };
  for (size_t k : {2, 300}) EXPECT_EQ(outcome(s, s.make(k), vocab), expected(k)) << k;
  // 20,000 lists of 20,000 numbers would be 2.3 GB of text.
  const std::string text = s.make(20000);
  const std::clock_t t0 = std::clock();
  EXPECT_EQ(outcome(s, text, vocab), "error: GlycoWorkbench result too long");
  EXPECT_LT(cpu_seconds_since(t0), 1.0);
}

// Once a residue holds a token beginning with a byte between the digits and
// "?", its list is kept in order edge by edge and the ordering is no longer
// transitive (":S" < "?S" < "1000S" < ":S"), so where a token lands depends on
// exactly which tokens the search compares it with. The reader must land each
// token where a binary search over a plain sorted vector does, and fail where
// that search's comparisons fail.
TEST(Bounded, KcfOrderedEdgesLandWhereAVectorSearchPutsThem) {
  const Vocab vocab({"Gal"}, {"S", "P"}, {"Gal"}, {"1"}, {"1"});
  const char* const positions[] = {"1",  "2",  "6",  "10", "999", "0999", "1000", "2147483647", "?",
                                   ":",  ";",  "<",  "=",  ">",   ":1",   "x",    "-",          "7",
                                   "3",  "03", "99999999999"};
  std::mt19937 draw(20240611);
  for (int round = 0; round < 400; ++round) {
    const bool plain = round % 2 == 0;  // the node as Gal, else as Gal3S
    const size_t edges = 1 + draw() % 40;
    const bool with_large = round % 4 >= 2;
    std::string doc = std::string("NODE 3\n1 ") + (plain ? "Gal" : "Gal3S") + " 0 0\n2 S 0 0\n3 P 0 0\nEDGE 99\n";
    Strings list = split(plain ? "" : "3S", ',', false);
    std::string want;
    Strings tokens;
    // The first token is one of the bytes that switch the list to its ordered
    // form, so that every edge goes through the search.
    for (size_t i = 0; i < edges; ++i) {
      const size_t pick = i == 0 ? 9 + draw() % 5 : draw() % (with_large ? 21 : 20);
      const bool s = draw() % 3 != 0;
      doc += std::to_string(i + 1) + (s ? " 2" : " 3") + " 1:" + positions[pick] + "\n";
      tokens.push_back(std::string(positions[pick]) + (s ? "S" : "P"));
    }
    try {
      for (const std::string& t : tokens) {
        if (list.size() == 1 && list[0] == t) continue;
        auto range = std::equal_range(list.begin(), list.end(), t, sort_subs_less);
        if (std::find(range.first, range.second, t) == range.second) list.insert(range.second, t);
      }
      want = join(list, ",");
    } catch (const std::exception& e) {
      want = std::string("error: ") + e.what();
    }
    std::string got;
    try {
      got = parse_direct(doc + "///\n", "kcf", vocab).sub[0];
    } catch (const std::exception& e) {
      got = std::string("error: ") + e.what();
    }
    EXPECT_EQ(got, want) << join(tokens, " ");
  }
}
