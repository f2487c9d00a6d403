// WURCS strings from public collections: each must give a record or a
// failure text from the reader's own list, never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>

#include "core/text.hpp"
#include "readers/wurcs.hpp"
#include "helpers.hpp"

using namespace mo;

namespace {

// Read once at start-up; each test adds a file name to it and skips when that file cannot be
// opened.
const std::string kRealworld = realworld_dir();

// The column `column` of a tab-separated file with a header, or every line.
Strings read_column(const std::string& path, int column) {
  // With a column of 0 or more, the first line is dropped as a header and each later line is split
  // on tabs; field `column` is kept only if the line has that many fields, so "a\tb\tc" with
  // column 2 gives "c" and "a\tb" gives nothing. With a negative column no header is skipped and
  // each non-empty line is kept whole. A file that cannot be opened gives an empty list.
  std::ifstream in(path);
  Strings out;
  std::string line;
  bool header = column >= 0;
  while (std::getline(in, line)) {
    if (header) {
      header = false;
      continue;
    }
    if (column < 0) {
      if (!line.empty()) out.push_back(line);
      continue;
    }
    Strings f = split(line, '\t', true);
    if (static_cast<int>(f.size()) > column) out.push_back(f[column]);
  }
  return out;
}

// A text counts as known if it is in the exact list or is one of the two quoted decoder forms,
// such as Unable to parse residue: "zzz". The substituent form must quote text that starts with an
// underscore, as in "_6*OQQ". A prefix with no closing quote is refused.
bool known_reason(const std::string& reason) {
  static const Strings exact = {"Invalid WURCS",
                                "Invalid WURCS residue sequence",
                                "Invalid WURCS linkage",
                                "Invalid floating WURCS linkage",
                                "Invalid floating WURCS suffix",
                                "Unknown floating WURCS substituent",
                                "Parent-specific WURCS positions unsupported",
                                "Empty WURCS endpoint",
                                "Invalid WURCS residue ID",
                                "Unknown WURCS endpoint",
                                "No external WURCS candidate",
                                "Missing main WURCS root",
                                "Missing WURCS anomer",
                                "Invalid WURCS backbone",
                                "No feasible parent after excluding occupied acceptor positions",
                                "No feasible parent after excluding occupied carbon positions",
                                "Unrepresentable parent-position combinations"};
  if (std::find(exact.begin(), exact.end(), reason) != exact.end()) return true;
  return (starts(reason, "Unable to parse residue: \"") || starts(reason, "Unable to parse substituent: \"_")) &&
         ends(reason, "\"");
}

// The two lists stay index-aligned with the input: entry i of each describes text i, and a failure
// gets a default-constructed Record.
struct Outcome {
  std::vector<Record> records;
  Strings reasons;  // "" for a record
};

// std::logic_error is caught first because it derives from std::exception and would otherwise
// reach the checking handler. That way only other exception types are held to known_reason. Every
// text is parsed with the same vocabulary.
Outcome run(const Strings& texts, const Vocab& vocab) {
  Outcome out;
  for (const auto& t : texts) {
    try {
      out.records.push_back(wurcs_parse(t, vocab));
      out.reasons.emplace_back();
    } catch (const std::logic_error& e) {
      // A number or lookup the standard library refused: its wording is not ours.
      out.records.emplace_back();
      out.reasons.emplace_back(e.what());
    } catch (const std::exception& e) {
      out.records.emplace_back();
      out.reasons.emplace_back(e.what());
      EXPECT_TRUE(known_reason(e.what())) << e.what() << " for " << t;
    }
  }
  return out;
}

// Successes have empty reasons and are skipped. The two quoted parse failures fold into one key
// each, so distinct residue strings do not each get their own line, and std::map prints the keys
// sorted.
void report(const std::string& name, const Outcome& o) {
  std::map<std::string, int> by_reason;
  int failed = 0;
  for (const auto& r : o.reasons) {
    if (r.empty()) continue;
    ++failed;
    std::string key = r;
    if (starts(r, "Unable to parse residue")) key = "Unable to parse residue: ...";
    if (starts(r, "Unable to parse substituent")) key = "Unable to parse substituent: ...";
    ++by_reason[key];
  }
  std::cout << name << ": " << o.reasons.size() << " strings, " << failed << " failed\n";
  for (const auto& kv : by_reason) std::cout << "  " << kv.second << "  " << kv.first << "\n";
}

// The linkage texts of an IUPAC-condensed string, such as b1-4 in Gal(b1-4).
Strings iupac_linkages(const std::string& iupac) {
  Strings out;
  // Each match is a bracketed link such as (b1-4); substr(1, size - 2) strips both brackets,
  // leaving b1-4. Sorting makes the result independent of where the links appear in the IUPAC
  // text.
  for (const auto& t : tokens(iupac, "\\([ab?][0-9?]+-[0-9?/]+\\)")) out.push_back(t.substr(1, t.size() - 2));
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(WurcsRealWorld, PairedCollection) {
  const std::string path = kRealworld + "/wurcs_glycoct_iupac.tsv";
  if (!std::ifstream(path)) GTEST_SKIP() << "absent: " << path;
  // Column 2 holds the WURCS text and column 4 the IUPAC text.
  Strings texts = read_column(path, 2), iupac = read_column(path, 4);
  // The exact count catches a truncated or replaced data file.
  ASSERT_EQ(texts.size(), 709u);
  Vocab vocab = default_vocab();
  Outcome o = run(texts, vocab);
  report("wurcs_glycoct_iupac", o);

  // The IUPAC column is a second opinion on the links.
  for (size_t i = 0; i < texts.size(); ++i) {
    if (!o.reasons[i].empty() || i >= iupac.size() || iupac[i].empty()) continue;
    const Record& r = o.records[i];
    // The main and floating linkages are pooled and sorted, because the IUPAC list does not
    // separate them.
    Strings mine = r.linkage;
    for (const auto& p : r.floating_parts) mine.push_back(p.linkage);
    std::sort(mine.begin(), mine.end());
    EXPECT_EQ(mine, iupac_linkages(iupac[i])) << texts[i] << "\n" << iupac[i];
  }

  // A warm memo gives the same answers as a fresh one.
  Outcome again = run(texts, vocab);
  // The second pass reuses the vocabulary the first pass was given; its failure texts and residue
  // and substituent lists must match exactly.
  EXPECT_EQ(again.reasons, o.reasons);
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(again.records[i].mono, o.records[i].mono);
    EXPECT_EQ(again.records[i].sub, o.records[i].sub);
  }
}

TEST(WurcsRealWorld, HardCases) {
  const std::string path = kRealworld + "/wurcs_hard_cases.txt";
  if (!std::ifstream(path)) GTEST_SKIP() << "absent: " << path;
  Strings texts = read_column(path, -1);
  // Only the count is asserted; run itself checks that each failure text is a known one.
  ASSERT_EQ(texts.size(), 109u);
  report("wurcs_hard_cases", run(texts, default_vocab()));
}

TEST(WurcsRealWorld, PrestandardStringsFail) {
  const std::string path = kRealworld + "/wurcs_prestandard_2015.tsv";
  if (!std::ifstream(path)) GTEST_SKIP() << "absent: " << path;
  Strings texts;
  for (const auto& line : read_column(path, -1)) {
    Strings f = split(line, '\t', true);
    // Each line is split here instead of by read_column, so no header is dropped; the WURCS text
    // is the second field when there is one, otherwise the whole line.
    texts.push_back(f.size() > 1 ? f[1] : line);
  }
  ASSERT_EQ(texts.size(), 172u);
  Outcome o = run(texts, default_vocab());
  report("wurcs_prestandard_2015", o);
  // An empty reason would mean that the string parsed.
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_NE(o.reasons[i], "") << texts[i];
}
