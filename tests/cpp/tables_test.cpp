/*
 * Checks the static lookup tables: their sizes and end rows, that they are complete before main
 * and identical on every thread, and that they hold only plain text. For the name tables, each
 * value is re-derived from its key by independent rules, and the rows that depart from those rules
 * must match a listed set exactly. The WURCS pattern tables are checked for their mirror rows,
 * their shape, repeated names, compilation, and which row names each sample residue in search
 * order. The GlycoCT entries are rebuilt from their base rows by mirroring and by alditol
 * rewriting, and every row that departs is listed explicitly.
 */
#include "core/tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <thread>

#include "core/text.hpp"

using namespace mo;

namespace {

// Read during this unit's static initialisation, before main: the tables must
// already be complete whichever unit's initialisers run first.
struct SeenAtLoad {
  // Sizes as seen during static initialisation, in the same order as kSizes.
  std::vector<size_t> sizes;
  SeenAtLoad()
      : sizes{glycam_table.size(),          linucs_table.size(),
              extended_table.size(),        wurcs_table.size(),
              wurcs_unknown_table.size(),   wurcs_alditol_table.size(),
              wurcs_ambiguous_table.size(), wurcs_sub_table.size(),
              glycoct_entries.size(),       glycoct_alditol_entries.size()} {}
};
// Its constructor runs before main, so these sizes show whether the tables were already filled
// when another unit's initialisers could read them.
const SeenAtLoad seen_at_load;

// The same order as SeenAtLoad: the eight pair tables first, then the two GlycoCT lists.
const std::vector<size_t> kSizes = {289, 295, 305, 154, 125, 130, 124, 10, 139, 96};

// Only the key-and-value tables. The GlycoCT lists hold CTMapping rows and are walked separately.
std::vector<const Table*> pair_tables() {
  return {&glycam_table,        &linucs_table,        &extended_table,        &wurcs_table,
          &wurcs_unknown_table, &wurcs_alditol_table, &wurcs_ambiguous_table, &wurcs_sub_table};
}

// Linear search that returns the first row with this key, or nullptr when there is none. For a
// repeated key only the earliest row is found.
const TableRow* row_of(const Table& table, const std::string& key) {
  for (const auto& row : table)
    if (row.first == key) return &row;
  return nullptr;
}

Strings keys_of(const Table& table) {
  Strings out;
  for (const auto& row : table) out.push_back(row.first);
  return out;
}

}  // namespace

// The load-time sizes are compared first. After that, four threads each build a tab- and
// newline-separated dump of every row, and each dump must equal the one built on the main thread.
// These separators are unambiguous only because another test forbids tabs and line breaks inside
// fields.
TEST(Tables, BuiltBeforeMainAndSharedByThreads) {
  EXPECT_EQ(seen_at_load.sizes, kSizes);

  // Every thread sees the very same rows.
  auto fingerprint = [] {
    std::string out;
    for (const Table* t : pair_tables())
      for (const auto& row : *t) out += row.first + '\t' + row.second + '\n';
    for (const auto* t : {&glycoct_entries, &glycoct_alditol_entries})
      for (const auto& m : *t) out += m.name + '\t' + m.core + '\t' + m.ring + '\t' + join(m.sub_keys, "\t") + '\n';
    return out;
  };
  const std::string here = fingerprint();
  std::vector<std::string> seen(4);
  std::vector<std::thread> threads;
  for (auto& s : seen) threads.emplace_back([&s, &fingerprint] { s = fingerprint(); });
  for (auto& t : threads) t.join();
  for (const auto& s : seen) EXPECT_EQ(s, here);
}

TEST(Tables, CountsAndEnds) {
  struct Case {
    const Table& table;
    size_t rows;
    TableRow first, last;
  } cases[] = {
      {glycam_table, 289, {"Hexp", "Hex"}, {"LPsif", "L-Psif"}},
      {linucs_table, 295, {"6-deoxy-HexpNAc", "dHexNAc"}, {"L-Psif", "L-Psif"}},
      {extended_table, 305, {"Hexp", "Hex"}, {"L-Psif", "L-Psif"}},
      {wurcs_table,
       154,
       {"L-Glc", R"(^a1211h-1[abx]_1-5(?!_2\*N(CC/3=O)?|_3\*OC\^RCO/4=O/3C))"},
       {"Psi", R"(^ha222h-2[abx]_2-6)"}},
      {wurcs_unknown_table,
       125,
       {"L-Neu5Ac", R"(^Aad12211h-2[abx]_2-\?(?=.*_5\*NCC/3=O))"},
       {"dHex", R"(^a4334m-1[abx]_1-\?)"}},
      {wurcs_alditol_table, 130, {"L-MurNAc", R"(^h1211h_2\*NCC/3=O_3\*OC\^RCO/4=O/3C)"}, {"Pen", "^hxxxh"}},
      {wurcs_ambiguous_table, 124, {"L-Neu5Ac", R"(^AUd12211h.*_5\*NCC/3=O)"}, {"dHex", "^u2112m"}},
      {wurcs_sub_table, 10, {"Me", "OC"}, {"N", "N"}},
  };
  // The size is asserted before front() and back() are read, so a mismatch stops the case before
  // those calls run.
  for (const auto& c : cases) {
    ASSERT_EQ(c.table.size(), c.rows) << c.first.first;
    EXPECT_EQ(c.table.front(), c.first);
    EXPECT_EQ(c.table.back(), c.last);
  }
  ASSERT_EQ(glycoct_entries.size(), 139u);
  ASSERT_EQ(glycoct_alditol_entries.size(), 96u);
  EXPECT_EQ(glycoct_entries.front().name, "Glc");
  EXPECT_EQ(glycoct_entries.back().name, "L-Psi");
  EXPECT_EQ(glycoct_alditol_entries.front().name, "Glc");
  EXPECT_EQ(glycoct_alditol_entries.back().name, "L-Mur");
  // The alditol flag splits the two GlycoCT lists: it must be false on every ring row and true on
  // every alditol row.
  for (const auto& m : glycoct_entries) EXPECT_FALSE(m.alditol) << m.name;
  for (const auto& m : glycoct_alditol_entries) EXPECT_TRUE(m.alditol) << m.name;
}

TEST(Tables, PlainAsciiWithoutTabsOrLineBreaks) {
  // A char of zero or below fails, which also rejects bytes above 127 wherever char is signed.
  // Tab, newline and carriage return also fail.
  auto plain = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c > 0 && c != '\t' && c != '\n' && c != '\r'; });
  };
  for (const Table* t : pair_tables())
    for (const auto& row : *t) EXPECT_TRUE(plain(row.first) && plain(row.second)) << row.first;
  for (const auto* t : {&glycoct_entries, &glycoct_alditol_entries})
    for (const auto& m : *t) {
      EXPECT_TRUE(plain(m.name) && plain(m.core) && plain(m.ring)) << m.name;
      // A substituent key must split into exactly three fields at carriage returns: the name and
      // two positions, as built by key() below.
      for (const auto& key : m.sub_keys) EXPECT_EQ(split(key, '\r', true).size(), 3u) << m.name;
    }
}

// ---------------------------------------------------------------------------
// Name tables: each value follows from its key.

namespace {

// A name-table key split into its part before the ring letter, the ring letter itself, and the
// suffix after it.
struct KeyParts {
  std::string head, ring, suffix;  // head: configuration and stem
};

// The ring letter is the last p or f followed by nothing or by one suffix.
KeyParts split_ring(const std::string& key, bool sialic_short) {
  Strings suffixes = {"", "A", "N", "NAc", "NGc", "5Ac", "5Gc"};
  // Only for linucs keys, so that "NeupAc" splits at the p with the suffix "Ac".
  if (sialic_short) suffixes.insert(suffixes.end(), {"Ac", "Gc"});
  for (size_t i = key.size(); i-- > 0;) {
    if (key[i] != 'p' && key[i] != 'f') continue;
    std::string rest = key.substr(i + 1);
    if (std::find(suffixes.begin(), suffixes.end(), rest) != suffixes.end())
      return {key.substr(0, i), key.substr(i, 1), rest};
  }
  return {key, "", ""};
}

// Drops the configuration when it is absent or is the usual one for the stem, which is L for the
// listed stems and D otherwise. So stem "Fuc" with config "D" gives "D-", while with "L" it gives
// "".
std::string config_prefix(const std::string& config, const std::string& stem) {
  static const std::set<std::string> usual_l = {"Fuc", "Alt", "Ido", "6dAlt", "Rha", "Col", "Ara", "Api", "Sor"};
  std::string usual = usual_l.count(stem) ? "L" : "D";
  return config.empty() || config == usual ? "" : config + "-";
}

// The p ring letter is dropped and f is kept. A leading D or L before an upper-case letter or
// digit is taken as the configuration, except in the DDman and LDman heptose names. For example,
// "DFucp" splits into head "DFuc" and ring p, then into D and Fuc; since Fuc is usually L, the
// result is "D-Fuc".
std::string glycam_rule(const std::string& key) {
  KeyParts k = split_ring(key, false);
  std::string config, stem = k.head;
  if (!starts(key, "DDman") && !starts(key, "LDman") && stem.size() > 1 && (stem[0] == 'D' || stem[0] == 'L') &&
      (isupper(static_cast<unsigned char>(stem[1])) || isdigit(static_cast<unsigned char>(stem[1])))) {
    config = stem.substr(0, 1);
    stem = stem.substr(1);
  }
  if (stem == "KDN") stem = "Kdn";
  return config_prefix(config, stem) + stem + (k.ring == "f" ? "f" : "") + k.suffix;
}

// Strips "6-deoxy-" (8 characters) and then a "D-" or "L-" prefix. A deoxy stem becomes "d" plus
// the stem for Hex names and "6d" plus the stem otherwise, and a short Ac or Gc suffix gains a 5.
// For example, "6-deoxy-L-Altp" becomes config L and stem "6dAlt", which is usual L, so the result
// is "6dAlt".
std::string linucs_rule(const std::string& key) {
  KeyParts k = split_ring(key, true);
  std::string stem = k.head, config;
  bool deoxy = starts(stem, "6-deoxy-");
  if (deoxy) stem = stem.substr(8);
  if (starts(stem, "D-") || starts(stem, "L-")) {
    config = stem.substr(0, 1);
    stem = stem.substr(2);
  }
  // A key without a ring letter keeps its suffix in the stem: 6-deoxy-HexNAc is dHexNAc.
  if (deoxy) stem = starts(stem, "Hex") ? "d" + stem : "6d" + stem;
  std::string suffix = k.suffix == "Ac" || k.suffix == "Gc" ? "5" + k.suffix : k.suffix;
  return config_prefix(config, stem) + stem + (k.ring == "f" ? "f" : "") + suffix;
}

// The two heptose names are returned whole. Otherwise split_ring would take their final p as the
// ring letter, and "LDmanHep" would come out as "LDmanHe".
std::string extended_rule(const std::string& key) {
  if (key == "LDmanHep" || key == "DDmanHep") return key;
  KeyParts k = split_ring(key, false);
  return k.head + (k.ring == "f" ? "f" : "") + k.suffix;
}

}  // namespace

// The rows whose value differs from the rule, once sorted, must equal the listed exceptions, so
// the exceptions are written in sorted order. Keys must not repeat. The number of distinct values
// is counted separately, since several keys may share one value, such as "DKDNp" and "Kdnp", which
// both give "Kdn".
TEST(NameTables, ValuesFollowFromKeysSaveTheListedExceptions) {
  struct Case {
    const Table& table;
    std::string (*rule)(const std::string&);
    Table exceptions;
    size_t distinct_values;
  } cases[] = {
      {glycam_table, glycam_rule, {}, 283},
      {linucs_table, linucs_rule, {{"6-deoxy-Hexf", "dHex"}, {"Hexf", "Hex"}, {"Penf", "Pen"}}, 277},
      {extended_table, extended_rule, {{"Eryp3CMeOH", "Api"}, {"MurpN2Gc", "MurNGc"}}, 305},
  };
  for (const auto& c : cases) {
    Table departing;
    for (const auto& row : c.table)
      if (c.rule(row.first) != row.second) departing.push_back(row);
    std::sort(departing.begin(), departing.end());
    EXPECT_EQ(departing, c.exceptions) << c.table.front().first;

    Strings keys = keys_of(c.table);
    EXPECT_EQ(unique(keys).size(), keys.size()) << "repeated key";
    std::set<std::string> values;
    for (const auto& row : c.table) values.insert(row.second);
    EXPECT_EQ(values.size(), c.distinct_values) << c.table.front().first;
  }
}

// Spot checks of single rows. ASSERT_NE stops the case before a missing row would be dereferenced.
TEST(NameTables, TellingRows) {
  struct Case {
    const Table& table;
    std::string key, value;
  } cases[] = {
      {glycam_table, "DGalpNAc", "GalNAc"},
      {glycam_table, "DFucp", "D-Fuc"},
      {glycam_table, "LFucp", "Fuc"},
      {glycam_table, "DGalp", "Gal"},
      {glycam_table, "LManfN", "L-ManfN"},
      {glycam_table, "DKDNp", "Kdn"},
      {glycam_table, "Kdnp", "Kdn"},
      {glycam_table, "LKDNf", "L-Kdnf"},
      {glycam_table, "DNeup5Ac", "Neu5Ac"},
      {glycam_table, "Neuf5Gc", "Neuf5Gc"},
      {glycam_table, "LApif", "Apif"},
      {glycam_table, "DApif", "D-Apif"},
      {glycam_table, "DDmanHepp", "DDmanHep"},
      {glycam_table, "LDmanHepf", "LDmanHepf"},
      {glycam_table, "4eLegp", "4eLeg"},
      {glycam_table, "LPsif", "L-Psif"},
      {linucs_table, "6-deoxy-HexpNAc", "dHexNAc"},
      {linucs_table, "6-deoxy-HexNAc", "dHexNAc"},
      {linucs_table, "6-deoxy-L-AltpNAc", "6dAltNAc"},
      {linucs_table, "6-deoxy-D-Altp", "D-6dAlt"},
      {linucs_table, "6-deoxy-L-Altp", "6dAlt"},
      {linucs_table, "6-deoxy-L-Gulp", "L-6dGul"},
      {linucs_table, "D-GlcpNAc", "GlcNAc"},
      {linucs_table, "D-Glcp", "Glc"},
      {linucs_table, "D-Glc", "Glc"},
      {linucs_table, "L-Glc", "L-Glc"},
      {linucs_table, "NeupAc", "Neu5Ac"},
      {linucs_table, "Neup5Ac", "Neu5Ac"},
      {linucs_table, "NeupGc", "Neu5Gc"},
      {linucs_table, "NeufAc", "Neuf5Ac"},
      {linucs_table, "L-Lyxp", "L-Lyx"},
      {linucs_table, "D-Lyxp", "Lyx"},
      {linucs_table, "L-Apif", "Apif"},
      {linucs_table, "D-Apif", "D-Apif"},
      {linucs_table, "LDmanHepp", "LDmanHep"},
      {linucs_table, "Hexf", "Hex"},
      {linucs_table, "L-Psif", "L-Psif"},
      {extended_table, "dHexpNAc", "dHexNAc"},
      {extended_table, "NeuAcp", "NeuAc"},
      {extended_table, "HeppA", "HepA"},
      {extended_table, "GlcpN", "GlcN"},
      {extended_table, "GlcfNAc", "GlcfNAc"},
      {extended_table, "D-AltpA", "D-AltA"},
      {extended_table, "L-Neu5Acp", "L-Neu5Ac"},
      {extended_table, "L-MurNGcp", "L-MurNGc"},
      {extended_table, "LDmanHep", "LDmanHep"},
      {extended_table, "Apif", "Apif"},
      {extended_table, "L-Psif", "L-Psif"},
  };
  for (const auto& c : cases) {
    const TableRow* row = row_of(c.table, c.key);
    ASSERT_NE(row, nullptr) << c.key;
    EXPECT_EQ(row->second, c.value) << c.key;
  }
}

// ---------------------------------------------------------------------------
// WURCS tables.

namespace {

// One residue table, where prefixed is the number of leading rows whose names start with "D-" or
// "L-".
struct WurcsTable {
  const char* name;
  const Table& table;
  size_t prefixed;
};

const WurcsTable kWurcs[] = {
    {"wurcs", wurcs_table, 66},
    {"wurcs_unknown", wurcs_unknown_table, 54},
    {"wurcs_alditol", wurcs_alditol_table, 55},
    {"wurcs_ambiguous", wurcs_ambiguous_table, 54},
};

// The backbone code: the letters and digits right after the leading "^".
size_t backbone_end(const std::string& pattern) {
  size_t i = 1;
  while (i < pattern.size() && isalnum(static_cast<unsigned char>(pattern[i]))) ++i;
  return i;
}

// Swaps the digits 1 and 2 within the backbone code only, so "^a2122h-1" becomes "^a1211h-1" and
// the text after the backbone is left alone.
std::string invert_backbone(std::string pattern) {
  for (size_t i = 1; i < backbone_end(pattern); ++i) {
    if (pattern[i] == '1')
      pattern[i] = '2';
    else if (pattern[i] == '2')
      pattern[i] = '1';
  }
  return pattern;
}

bool prefixed(const std::string& name) { return starts(name, "D-") || starts(name, "L-"); }

// The first row, over the four residue tables in search order, whose pattern
// is found in the residue text.
std::string name_residue(const std::string& residue) {
  const Table* order[] = {&wurcs_table, &wurcs_unknown_table, &wurcs_alditol_table, &wurcs_ambiguous_table};
  const char* names[] = {"wurcs", "wurcs_unknown", "wurcs_alditol", "wurcs_ambiguous"};
  for (size_t t = 0; t < 4; ++t)
    for (size_t i = 0; i < order[t]->size(); ++i)
      if (has(residue, (*order[t])[i].second))
        return std::string(names[t]) + " " + std::to_string(i + 1) + " " + (*order[t])[i].first;
  return "none";
}

}  // namespace

// Exactly the first prefixed rows of each table carry a D- or L- name. Each of those rows must
// equal, after backbone inversion, the unprefixed row with the same stem. The seen counts pair the
// k-th prefixed row for a stem with the k-th unprefixed row for it, so two L-ManNAc rows take the
// two ManNAc rows in order. The four prefix counts sum to 229.
TEST(WurcsTables, PrefixedRowsInvertTheirUnprefixedRows) {
  size_t checked = 0;
  for (const auto& w : kWurcs) {
    const Table& t = w.table;
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(prefixed(t[i].first), i < w.prefixed) << w.name << " " << i + 1;
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < w.prefixed; ++i) {
      std::string stem = t[i].first.substr(2);
      size_t n = ++seen[stem];
      const TableRow* source = nullptr;
      for (size_t j = w.prefixed; j < t.size() && !source; ++j)
        if (t[j].first == stem && --n == 0) source = &t[j];
      ASSERT_NE(source, nullptr) << w.name << " " << t[i].first;
      EXPECT_EQ(t[i].second, invert_backbone(source->second)) << w.name << " " << t[i].first;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 229u);

  // The two ManNAc rows give the two L-ManNAc rows, in that order.
  EXPECT_EQ(wurcs_table[10].second, R"(^a5211h-1[abx]_1-5_2\*NCC/3=O)");
  EXPECT_EQ(wurcs_table[11].second, R"(^a2211h-1[abx]_1-5_2\*NCC/3=O)");
  EXPECT_EQ(*row_of(wurcs_alditol_table, "L-Dha"), TableRow("L-Dha", "^A211dUh"));
}

// The code between "^" and the end of the backbone must fit the table's backbone pattern, and the
// text after it must begin with one of that table's allowed tails.
TEST(WurcsTables, RowsHaveTheirTablesShape) {
  // What may follow the backbone in each table: the ring segment, or for the
  // ring-less tables a substituent, a lookahead, a ".*" reach or nothing.
  struct Case {
    const Table& table;
    std::string backbone, tail;
  } cases[] = {
      {wurcs_table, "^(?:a|Aad|had|ha)[0-9dmhxA]+$", R"(^(?:-1\[abx\]_1-5|-1\[abx\]_1-\[45\]|-2\[abx\]_2-6))"},
      {wurcs_unknown_table, "^(?:a|Aad)[0-9dmhxA]+$", R"(^(?:-1\[abx\]_1-\\\?|-2\[abx\]_2-\\\?))"},
      {wurcs_alditol_table, "^(?:h|hU|hUd|A)[0-9dmhxAU]+$", R"(^(?:$|_|\(\?[=!]))"},
      {wurcs_ambiguous_table, "^(?:u|AUd)[0-9dmhxA]+$", R"(^(?:$|_|\(\?[=!]|\.\*_))"},
  };
  for (const auto& c : cases)
    for (const auto& row : c.table) {
      const std::string& v = row.second;
      ASSERT_TRUE(starts(v, "^")) << row.first;
      size_t end = backbone_end(v);
      EXPECT_TRUE(has(v.substr(1, end - 1), c.backbone)) << row.first << " " << v;
      EXPECT_TRUE(has(v.substr(end), c.tail)) << row.first << " " << v;
    }
}

// Collects the 1-based rows for each name and keeps only the names that appear more than once. The
// result must match the listed repeats exactly, and the empty maps mean those tables have no
// repeated names.
TEST(WurcsTables, RepeatedNamesAreExactlyTheListedOnes) {
  struct Case {
    const Table& table;
    std::map<std::string, std::vector<size_t>> repeats;  // 1-based rows
  } cases[] = {
      {wurcs_table,
       {{"L-ManNAc", {11, 12}},
        {"D-Fuc", {34, 35}},
        {"ManNAc", {77, 78}},
        {"Fuc", {100, 101}},
        {"dHexNAc", {146, 149}},
        {"dHex", {147, 150}}}},
      {wurcs_unknown_table, {{"dHexNAc", {120, 123}}, {"dHex", {121, 124, 125}}}},
      {wurcs_ambiguous_table, {{"dHexNAc", {120, 123}}, {"dHex", {121, 124}}}},
      {wurcs_alditol_table, {}},
      {wurcs_sub_table, {}},
  };
  for (const auto& c : cases) {
    std::map<std::string, std::vector<size_t>> rows;
    for (size_t i = 0; i < c.table.size(); ++i) rows[c.table[i].first].push_back(i + 1);
    std::map<std::string, std::vector<size_t>> repeats;
    for (const auto& r : rows)
      if (r.second.size() > 1) repeats.insert(r);
    EXPECT_EQ(repeats, c.repeats) << c.table.front().first;
  }
}

// Substituent rows are compiled inside the same two wrappers that SubstituentCodes uses, a
// positioned form inside a residue and a whole-text form, because their text is a fragment of a
// pattern.
TEST(WurcsTables, EveryPatternCompiles) {
  for (const Table* t : {&wurcs_table, &wurcs_unknown_table, &wurcs_alditol_table, &wurcs_ambiguous_table})
    for (const auto& row : *t) EXPECT_NO_THROW(rx(row.second)) << row.first << " " << row.second;
  for (const auto& row : wurcs_sub_table) {
    EXPECT_NO_THROW(rx(R"(^_((?:[0-9]+(?:\|[0-9]+)*)|\?)\*)" + row.second + "$")) << row.first;
    EXPECT_NO_THROW(rx("^(?:" + row.second + ")$")) << row.first;
  }
}

// The tables are tried in order, and within each table rows are tried top to bottom, so the
// earliest match wins. A sulfate on GlcN still names GlcN because its pattern is searched for
// rather than matched to the end. A ring closed at 1-6 fits none of the allowed ring segments and
// none of the other tables' forms, so it gives "none".
TEST(WurcsTables, FirstMatchingRowNamesTheResidue) {
  // Residue texts as the decoder searches them (rings closed at 4 already
  // rewritten to 5, at 5 to 6).
  struct Case {
    std::string residue, row;
  } cases[] = {
      {"a2122h-1b_1-5", "wurcs 67 Glc"},
      {"a1211h-1b_1-5", "wurcs 1 L-Glc"},
      {"a2122h-1b_1-5_2*NCC/3=O", "wurcs 75 GlcNAc"},
      {"a2122h-1b_1-5_2*NCC/3=O_3*OC^RCO/4=O/3C", "wurcs 139 MurNAc"},
      {"a2122h-1b_1-5_2*NCCO/3=O_3*OC^RCO/4=O/3C", "wurcs 140 MurNGc"},
      {"a2122h-1b_1-5_3*OC^RCO/4=O/3C", "wurcs 141 Mur"},
      {"a2122h-1b_1-5_2*N", "wurcs 84 GlcN"},
      {"a2122h-1b_1-5_2*NSO/3=O/3=O", "wurcs 84 GlcN"},
      {"a2122h-1b_1-5_6*OSO/3=O/3=O", "wurcs 67 Glc"},
      {"a1122h-1a_1-5_2*N", "wurcs 85 ManN"},
      {"a5122h-1a_1-5_2*NCC/3=O", "wurcs 77 ManNAc"},
      {"a5211h-1a_1-5_2*NCC/3=O", "wurcs 11 L-ManNAc"},
      {"a1221m-1a_1-5", "wurcs 100 Fuc"},
      {"a1221m-1a_1-5_2*NCC/3=O", "wurcs 107 FucNAc"},
      {"a2122m-1a_1-5_2*N_4*N", "wurcs 134 Bac"},
      {"a2122m-1a_1-5", "wurcs 102 Qui"},
      {"Aad21122h-2a_2-6_5*NCC/3=O", "wurcs 126 Neu5Ac"},
      {"Aad21122h-2a_2-6_4*OCC/3=O_5*NCC/3=O", "wurcs 126 Neu5Ac"},
      {"Aad21122h-2a_2-6_5*NCCO/3=O", "wurcs 127 Neu5Gc"},
      {"Aad21122h-2a_2-6", "wurcs 128 Kdn"},
      {"Aad21122h-2a_2-6_5*N", "wurcs 129 Neu"},
      {"Aadxxxxxh-2x_2-6_5*NCC/3=O", "wurcs 122 NeuAc"},
      {"Aad12211h-2a_2-6_5*NCC/3=O", "wurcs 54 L-Neu5Ac"},
      {"axxxxh-1x_1-5", "wurcs 145 Hex"},
      {"axxxxh-1x_1-5_2*NCC/3=O", "wurcs 142 HexNAc"},
      {"a211h-1a_1-4", "wurcs 118 Ara"},
      {"a211h-1a_1-5", "wurcs 118 Ara"},
      {"ha122h-2b_2-6", "wurcs 151 Fru"},
      {"a2122h-1x_1-?", "wurcs_unknown 87 Glc"},
      {"a2122h-1x_1-?_2*NCC/3=O", "wurcs_unknown 63 GlcNAc"},
      {"Aad21122h-2a_2-?_5*NCC/3=O", "wurcs_unknown 55 Neu5Ac"},
      {"a4334m-1x_1-?", "wurcs_unknown 125 dHex"},
      {"h2122h", "wurcs_alditol 75 Glc"},
      {"h2122h_2*NCC/3=O", "wurcs_alditol 59 GlcNAc"},
      {"h2221h_5*NCC/3=O", "wurcs_alditol 63 AltNAc"},
      {"A122dUh", "wurcs_alditol 118 Dha"},
      {"A211dUh", "wurcs_alditol 51 L-Dha"},
      {"u2122h", "wurcs_ambiguous 87 Glc"},
      {"u2122h_2*NCC/3=O", "wurcs_ambiguous 63 GlcNAc"},
      {"AUd21122h_5*NCC/3=O", "wurcs_ambiguous 59 Neu5Ac"},
      {"a2122h-1b_1-6", "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(name_residue(c.residue), c.row) << c.residue;
}

TEST(WurcsTables, SubstituentCodes) {
  struct Case {
    std::string map, code;
  } cases[] = {
      {"OC", "Me"},
      {"OCC/3=O", "Ac"},
      {"NCC/3=O", "NAc"},
      {"OPO/3O/3=O", "P"},
      {"PO/2O/2=O", "P"},
      {"OSO/3=O/3=O", "S"},
      {"OCCC/4=O/3=O", "Pyr"},
      {"OPOCCNC/7C/7C/3O/3=O", "PC"},
      {"OP^XOCCNC/7C/7C/3O/3=O", "PC"},
      {"OP^XOP^XOCCN/5O/5=O/3O/3=O", "PPEtn"},
      {"OPOCCN/3O/3=O", "PEtn"},
      {"N", "N"},
      {"NCCO/3=O", ""},
  };
  // The code list is wrapped as "_" followed by positions (one number, numbers joined by "|", or
  // "?") and then "*", and is anchored at the end. The first row that matches gives the code, and
  // an empty string means none matched.
  auto in_residue = [](const std::string& piece) {
    for (const auto& row : wurcs_sub_table)
      if (has(piece, R"(^_((?:[0-9]+(?:\|[0-9]+)*)|\?)\*)" + row.second + "$")) return row.first;
    return std::string();
  };
  // The whole map must match a row's pattern, with no position prefix.
  auto floating = [](const std::string& map) {
    for (const auto& row : wurcs_sub_table)
      if (has(map, "^(?:" + row.second + ")$")) return row.first;
    return std::string();
  };
  for (const auto& c : cases) {
    EXPECT_EQ(in_residue("_2*" + c.map), c.code) << c.map;
    EXPECT_EQ(in_residue("_3|4*" + c.map), c.code) << c.map;
    EXPECT_EQ(in_residue("_?*" + c.map), c.code) << c.map;
    EXPECT_EQ(floating(c.map), c.code) << c.map;
  }
}

// ---------------------------------------------------------------------------
// GlycoCT tables.

namespace {

// Builds a substituent key in the tables' form: the name, the position on the residue and the
// position on the substituent, separated by carriage returns.
std::string key(const std::string& name, int on_mono, int on_sub) {
  return name + '\r' + std::to_string(on_mono) + '\r' + std::to_string(on_sub);
}

// Every stereo code (the groups before the superclass) flipped between d and l.
std::string mirror_core(const std::string& core) {
  Strings mods = split(core, '|', true);
  Strings codes = split(mods[0], '-', true);
  for (size_t i = 0; i + 1 < codes.size(); ++i) codes[i][0] = codes[i][0] == 'd' ? 'l' : 'd';
  mods[0] = join(codes, "-");
  return join(mods, "|");
}

// Inserts "|1:aldi" after the first group and before any existing modifiers, so "dgal-HEX|6:d"
// becomes "dgal-HEX|1:aldi|6:d" and "dglc-HEX" becomes "dglc-HEX|1:aldi".
std::string alditol_core(const std::string& core) {
  size_t bar = core.find('|');
  return bar == std::string::npos ? core + "|1:aldi" : core.substr(0, bar) + "|1:aldi" + core.substr(bar);
}

// Name, core and ring, followed by each key with its carriage returns turned into commas, matching
// the expected strings in these tests.
std::string describe(const CTMapping& m) {
  std::string out = m.name + " " + m.core + " " + m.ring;
  for (const auto& k : m.sub_keys) out += " " + join(split(k, '\r', true), ",");
  return out;
}

}  // namespace

// The first 32 entries form four blocks of eight: plain hexoses, the NAc forms in their own order,
// the amino forms, and the uronic forms with "|6:a". Each block uses the stereo code of its
// hexose, and for Alt and Ido that code starts with l.
TEST(GlycoctTables, HexoseFamilyRows) {
  const Strings hexoses = {"Glc", "Man", "Gal", "Gul", "Alt", "All", "Tal", "Ido"};
  const Strings codes = {"dglc", "dman", "dgal", "dgul", "lalt", "dall", "dtal", "lido"};
  const Strings nac_order = {"Glc", "Gal", "Man", "Gul", "Alt", "All", "Tal", "Ido"};
  auto code = [&](const std::string& h) {
    return codes[std::find(hexoses.begin(), hexoses.end(), h) - hexoses.begin()];
  };
  for (size_t i = 0; i < 8; ++i) {
    const std::string& h = hexoses[i];
    const std::string& n = nac_order[i];
    EXPECT_EQ(describe(glycoct_entries[i]), h + " " + code(h) + "-HEX 1:5");
    EXPECT_EQ(describe(glycoct_entries[8 + i]), n + "NAc " + code(n) + "-HEX 1:5 n-acetyl,2,1");
    EXPECT_EQ(describe(glycoct_entries[16 + i]), h + "N " + code(h) + "-HEX 1:5 amino,2,1");
    EXPECT_EQ(describe(glycoct_entries[24 + i]), h + "A " + code(h) + "-HEX|6:a 1:5");
  }
}

// Entries 0 to 73 are base rows. After them, each base row outside the unmirrored set has a mirror
// in the same order, 74 - 9 = 65 rows in all. Each mirror is named by the first letter of its
// flipped core. Core, ring and keys must match exactly, and only names may depart.
TEST(GlycoctTables, MirrorRowsFlipTheirBaseRows) {
  const std::set<std::string> unmirrored = {"Abe", "Col", "Neu", "Pse", "Leg", "Aci", "4eLeg", "LDmanHep", "DDmanHep"};
  std::vector<CTMapping> expected;
  for (size_t i = 0; i < 74; ++i) {
    const CTMapping& base = glycoct_entries[i];
    if (unmirrored.count(base.name)) continue;
    CTMapping m = base;
    m.core = mirror_core(base.core);
    m.name = (m.core[0] == 'l' ? "L-" : "D-") + base.name;
    expected.push_back(m);
  }
  ASSERT_EQ(expected.size(), 65u);
  ASSERT_EQ(glycoct_entries.size(), 74 + expected.size());
  Strings departures;
  for (size_t i = 0; i < expected.size(); ++i) {
    const CTMapping& got = glycoct_entries[74 + i];
    EXPECT_EQ(got.core, expected[i].core) << got.name;
    EXPECT_EQ(got.ring, expected[i].ring) << got.name;
    EXPECT_EQ(got.sub_keys, expected[i].sub_keys) << got.name;
    if (got.name != expected[i].name) departures.push_back(expected[i].name + " is " + got.name);
  }
  // Only the mirror of Lyx (llyx-PEN) departs from the naming: dlyx-PEN is L-Lyx.
  EXPECT_EQ(departures, Strings{"D-Lyx is L-Lyx"});
  EXPECT_EQ(describe(glycoct_entries[51]), "Lyx llyx-PEN 1:5");
  EXPECT_EQ(describe(glycoct_entries[123]), "L-Lyx dlyx-PEN 1:5");
  // Entries 106 and 107 mirror base rows 32 and 33, the two Fuc rows, because none of the first 32
  // rows is in the unmirrored set.
  EXPECT_EQ(describe(glycoct_entries[106]), "D-Fuc dgal-HEX|6:d 1:5");
  EXPECT_EQ(describe(glycoct_entries[107]), "D-Fuc dxyl-HEX|4:d|6:d 1:5");
  EXPECT_EQ(describe(glycoct_entries[138]), "L-Psi lrib-HEX|2:keto 2:6");
}

TEST(GlycoctTables, AlditolRowsFollowTheirRingRows) {
  const std::set<std::string> skipped = {
      "GlcA",   "ManA",   "GalA",   "GulA",   "AltA",   "AllA",     "TalA",     "IdoA", "L-GlcA", "L-ManA", "L-GalA",
      "L-GulA", "D-AltA", "L-AllA", "L-TalA", "D-IdoA", "Ara",      "D-Ara",    "Kdn",  "Neu",    "Neu5Ac", "Neu5Gc",
      "Pse",    "Leg",    "Aci",    "4eLeg",  "L-Kdn",  "L-Neu5Ac", "L-Neu5Gc", "Kdo",  "Dha",    "L-Kdo",  "L-Dha",
      "Fru",    "Tag",    "Sor",    "Psi",    "L-Fru",  "L-Tag",    "D-Sor",    "L-Psi"};
  std::vector<CTMapping> expected;
  std::set<std::string> named;
  // Walks the ring entries in order and keeps only the first row of each name that is not in the
  // skipped set. Each kept row gets the alditol core, ring "0:0" and the alditol flag. The names
  // must match the alditol list position by position, and any other difference is collected as a
  // departure.
  for (const auto& row : glycoct_entries) {
    if (!named.insert(row.name).second || skipped.count(row.name)) continue;  // second Fuc, D-Fuc
    CTMapping m = row;
    m.core = alditol_core(row.core);
    m.ring = "0:0";
    m.alditol = true;
    expected.push_back(m);
  }
  ASSERT_EQ(expected.size(), 96u);
  ASSERT_EQ(glycoct_alditol_entries.size(), expected.size());
  Strings departures;
  for (size_t i = 0; i < expected.size(); ++i) {
    const CTMapping& got = glycoct_alditol_entries[i];
    ASSERT_EQ(got.name, expected[i].name) << i + 1;
    EXPECT_EQ(got.ring, "0:0") << got.name;
    if (describe(got) != describe(expected[i])) departures.push_back(describe(got));
  }
  // Altritol and talitol exchange their codes, their nitrogen counted from
  // carbon 5; LDmanHep reads dgro-dgal-HEP. Nothing else departs.
  const Strings listed = {
      "Alt ltal-HEX|1:aldi 0:0",
      "Tal dalt-HEX|1:aldi 0:0",
      "AltNAc ltal-HEX|1:aldi 0:0 n-acetyl,5,1",
      "TalNAc dalt-HEX|1:aldi 0:0 n-acetyl,5,1",
      "AltN ltal-HEX|1:aldi 0:0 amino,5,1",
      "TalN dalt-HEX|1:aldi 0:0 amino,5,1",
      "LDmanHep dgro-dgal-HEP|1:aldi 0:0",
      "D-Alt dtal-HEX|1:aldi 0:0",
      "L-Tal lalt-HEX|1:aldi 0:0",
      "D-AltNAc dtal-HEX|1:aldi 0:0 n-acetyl,5,1",
      "L-TalNAc lalt-HEX|1:aldi 0:0 n-acetyl,5,1",
      "D-AltN dtal-HEX|1:aldi 0:0 amino,5,1",
      "L-TalN lalt-HEX|1:aldi 0:0 amino,5,1",
  };
  EXPECT_EQ(departures, listed);

  EXPECT_EQ(describe(glycoct_alditol_entries[12]), "AltNAc ltal-HEX|1:aldi 0:0 n-acetyl,5,1");
  EXPECT_EQ(describe(glycoct_alditol_entries.back()), "L-Mur lglc-HEX|1:aldi 0:0 (r)-carboxyethyl,3,1");
  for (const auto& m : glycoct_alditol_entries) {
    // No alditol row takes the core of the second Fuc row, and no row uses an arabinose core.
    EXPECT_NE(m.core, "lxyl-HEX|1:aldi|4:d|6:d");
    EXPECT_NE(m.core, "dxyl-HEX|1:aldi|4:d|6:d");
    EXPECT_FALSE(starts(m.core, "lara-PEN") || starts(m.core, "dara-PEN")) << m.name;
  }
  EXPECT_EQ(describe(*std::find_if(glycoct_alditol_entries.begin(), glycoct_alditol_entries.end(),
                                   [](const CTMapping& m) { return m.name == "6dAltNAc"; })),
            "6dAltNAc lalt-HEX|1:aldi|6:d 0:0 n-acetyl,2,1");
}

// For each list this counts rows by how many keys they have, and rows by ring. It checks that keys
// are sorted within each row, that core plus keys never repeat, and that each core has one ring.
// The key counts sum to 139 and 96, the sizes of the two lists. Every key used across both lists
// must be one of the nine given.
TEST(GlycoctTables, KeysRingsAndUniqueness) {
  struct Case {
    const std::vector<CTMapping>& table;
    std::vector<size_t> by_key_count;  // rows with 0, 1, 2 keys
    std::map<std::string, size_t> rings;
  } cases[] = {
      {glycoct_entries, {80, 49, 10}, {{"1:5", 116}, {"2:6", 23}}},
      {glycoct_alditol_entries, {46, 44, 6}, {{"0:0", 96}}},
  };
  std::set<std::string> all_keys;
  for (const auto& c : cases) {
    std::vector<size_t> counts(3);
    std::map<std::string, size_t> rings;
    std::set<std::string> core_and_keys;
    std::map<std::string, std::set<std::string>> core_rings;
    for (const auto& m : c.table) {
      ASSERT_LE(m.sub_keys.size(), 2u) << m.name;
      ++counts[m.sub_keys.size()];
      ++rings[m.ring];
      EXPECT_TRUE(std::is_sorted(m.sub_keys.begin(), m.sub_keys.end())) << m.name;
      EXPECT_TRUE(core_and_keys.insert(m.core + "\n" + join(m.sub_keys, "\n")).second) << m.name;
      core_rings[m.core].insert(m.ring);
      all_keys.insert(m.sub_keys.begin(), m.sub_keys.end());
    }
    EXPECT_EQ(counts, c.by_key_count);
    EXPECT_EQ(rings, c.rings);
    for (const auto& cr : core_rings) EXPECT_EQ(cr.second.size(), 1u) << cr.first;
  }
  const std::set<std::string> nine = {key("n-acetyl", 2, 1), key("amino", 2, 1),    key("(r)-carboxyethyl", 3, 1),
                                      key("amino", 5, 1),    key("n-acetyl", 5, 1), key("n-glycolyl", 2, 1),
                                      key("amino", 7, 1),    key("amino", 4, 1),    key("n-glycolyl", 5, 1)};
  EXPECT_EQ(all_keys, nine);
  EXPECT_EQ(glycoct_entries[8].sub_keys, Strings{"n-acetyl\r2\r1"});
  // The keys are sorted, and "(" sorts before "n", so the carboxyethyl key comes first.
  EXPECT_EQ(glycoct_entries[67].sub_keys, (Strings{key("(r)-carboxyethyl", 3, 1), key("n-acetyl", 2, 1)}));
}

// Spot checks of complete rows in describe form, across the base, mirror and alditol ranges.
TEST(GlycoctTables, RowsInFull) {
  struct Case {
    const CTMapping& row;
    std::string text;
  } cases[] = {
      {glycoct_entries[0], "Glc dglc-HEX 1:5"},
      {glycoct_entries[32], "Fuc lgal-HEX|6:d 1:5"},
      {glycoct_entries[33], "Fuc lxyl-HEX|4:d|6:d 1:5"},
      {glycoct_entries[56], "Neu5Ac dgro-dgal-NON|1:a|2:keto|3:d 2:6 n-acetyl,5,1"},
      {glycoct_entries[58], "Pse lgro-lman-NON|2:keto|3:d|9:d 2:6 amino,5,1 amino,7,1"},
      {glycoct_entries[62], "Bac dglc-HEX|6:d 1:5 amino,2,1 amino,4,1"},
      {glycoct_entries[63], "LDmanHep lgro-dman-HEP 1:5"},
      {glycoct_entries[65], "Dha dlyx-HEP|1:a|2:keto|3:d|7:a 2:6"},
      {glycoct_entries[67], "MurNAc dglc-HEX 1:5 (r)-carboxyethyl,3,1 n-acetyl,2,1"},
      {glycoct_entries[73], "Psi drib-HEX|2:keto 2:6"},
      {glycoct_entries[126], "L-Kdn lgro-lgal-NON|1:a|2:keto|3:d 2:6"},
      {glycoct_alditol_entries[0], "Glc dglc-HEX|1:aldi 0:0"},
      {glycoct_alditol_entries[35], "Oli dara-HEX|1:aldi|2:d|6:d 0:0"},
      {glycoct_alditol_entries[41], "Lyx llyx-PEN|1:aldi 0:0"},
      {glycoct_alditol_entries[46], "DDmanHep dgro-dman-HEP|1:aldi 0:0"},
      {glycoct_alditol_entries[89], "L-Lyx dlyx-PEN|1:aldi 0:0"},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(c.row), c.text);
}
