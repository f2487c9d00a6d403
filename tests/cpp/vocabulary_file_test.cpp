/*
 * Reads the bundled vocabulary file into sets of residue and substituent names plus each residue's
 * anomer text, then checks that every name the conversion tables can emit is listed and that
 * chosen residues carry the expected anomeric carbon. Each test rereads the file through
 * read_default.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/tables.hpp"
#include "core/text.hpp"

using namespace mo;

namespace {
struct DefaultVocabulary {
  std::set<std::string> residues, subs;
  std::map<std::string, std::string> anomer;
};

DefaultVocabulary read_default() {
  DefaultVocabulary v;
  std::ifstream in(std::string(MOTREL_SOURCE) + "/inst/extdata/vocabulary.tsv");
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      EXPECT_EQ(line, "name\tkind\tanomer");
      header = false;
      continue;
    }
    // Keeping empty pieces means a row with an empty anomer, such as "Hex\tresidue\t", still
    // yields three fields, so the size check counts columns rather than filled values.
    Strings f = split(line, '\t', true);
    EXPECT_EQ(f.size(), 3u) << line;
    if (f[1] == "residue") {
      // A residue named twice fails here instead of one row silently overwriting the other's
      // anomer.
      EXPECT_TRUE(v.residues.insert(f[0]).second) << "repeated " << f[0];
      v.anomer[f[0]] = f[2];
    } else {
      EXPECT_EQ(f[1], "substituent") << line;
      v.subs.insert(f[0]);
    }
  }
  return v;
}
}  // namespace

// The bundled vocabulary must know every name the residue tables can produce,
// or records would carry names the package's R code cannot place.
TEST(DefaultVocabulary, KnowsEveryTableName) {
  DefaultVocabulary v = read_default();
  ASSERT_GT(v.residues.size(), 300u);
  // These tables hold the residue name in the second column, the WURCS tables below in the first.
  for (const Table* t : {&glycam_table, &linucs_table, &extended_table})
    for (const auto& row : *t) EXPECT_TRUE(v.residues.count(row.second)) << row.second;
  for (const Table* t : {&wurcs_table, &wurcs_unknown_table, &wurcs_alditol_table, &wurcs_ambiguous_table})
    for (const auto& row : *t) EXPECT_TRUE(v.residues.count(row.first)) << row.first;
  for (const auto* t : {&glycoct_entries, &glycoct_alditol_entries})
    for (const auto& row : *t) EXPECT_TRUE(v.residues.count(row.name)) << row.name;
  for (const auto& row : wurcs_sub_table) EXPECT_TRUE(v.subs.count(row.first)) << row.first;
  for (const char* generic : {"Hex", "HexNAc", "HexN", "dHex", "NeuAc", "NeuGc", "L-Gal", "D-Fuc", "Galf", "Araf"})
    EXPECT_TRUE(v.residues.count(generic)) << generic;
}

TEST(DefaultVocabulary, AnomericCarbons) {
  DefaultVocabulary v = read_default();
  // A name missing from the file gets an empty anomer from the map's subscript, so it fails the
  // comparison rather than throwing.
  for (const char* two : {"Neu5Ac", "Neu5Gc", "NeuAc", "Kdn", "Kdo", "Fru", "Fruf", "L-Psi", "Tag", "Sor"})
    EXPECT_EQ(v.anomer[two], "2") << two;
  for (const char* one : {"Glc", "GalNAc", "D-Fuc", "Fuc", "Hex", "Galf", "Araf", "MurNAc"}) EXPECT_EQ(v.anomer[one], "1") << one;
}
