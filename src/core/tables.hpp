// The ten built-in residue tables. Each is an ordered list of rows searched
// linearly from the first row; row order matters and keys may repeat.
//
// The tables are built once while the library is loaded and never written
// afterwards, so every thread reads them without a lock. Every source unit
// that includes this header carries a guard object in its static
// initialisation; the first guard to run builds all ten tables (before
// anything in its unit can read them) and registers each table's destruction
// right after building it, so they go, in reverse order, when the library is
// unloaded. Later guards find the tables built and leave them alone.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace mo {

using TableRow = std::pair<std::string, std::string>;  // key, value
using Table = std::vector<TableRow>;

// One row of the GlycoCT residue tables.
struct CTMapping {
  std::string name;  // residue name, e.g. GlcNAc
  std::string core;  // basetype without its ring token, e.g. dglc-HEX|6:a
  std::string ring;  // ring bounds, e.g. 1:5
  bool alditol = false;
  std::vector<std::string> sub_keys;  // name CR position CR position, ascending
};

extern const Table& glycam_table;
extern const Table& linucs_table;
extern const Table& extended_table;
extern const Table& wurcs_table;
extern const Table& wurcs_unknown_table;
extern const Table& wurcs_alditol_table;
extern const Table& wurcs_ambiguous_table;
extern const Table& wurcs_sub_table;
extern const std::vector<CTMapping>& glycoct_entries;
extern const std::vector<CTMapping>& glycoct_alditol_entries;

namespace tables_detail {

// Rows as the sources write them: plain constant data, in place before any
// code runs, turned into the tables above by the first guard.
struct PairRow {
  const char* key;
  const char* value;
};

struct CTRow {
  const char* name;
  const char* core;
  const char* ring;
  const char* keys[2];  // substituent keys, unused ones null
};

template <size_t N>
Table pair_table(const PairRow (&rows)[N]) {
  Table out;
  out.reserve(N);
  for (const PairRow& r : rows) out.emplace_back(r.key, r.value);
  return out;
}

template <size_t N>
std::vector<CTMapping> ct_table(const CTRow (&rows)[N], bool alditol) {
  std::vector<CTMapping> out;
  out.reserve(N);
  for (const CTRow& r : rows) {
    CTMapping m;
    m.name = r.name;
    m.core = r.core;
    m.ring = r.ring;
    m.alditol = alditol;
    for (const char* key : r.keys)
      if (key) m.sub_keys.emplace_back(key);
    out.push_back(std::move(m));
  }
  return out;
}

// The rows of each table, one builder per table.
Table glycam_rows();
Table linucs_rows();
Table extended_rows();
Table wurcs_rows();
Table wurcs_unknown_rows();
Table wurcs_ambiguous_rows();
Table wurcs_alditol_rows();
Table wurcs_sub_rows();
std::vector<CTMapping> glycoct_rows();
std::vector<CTMapping> glycoct_alditol_rows();

struct Guard {
  Guard();
};

// One per source unit, constructed before anything that follows it in the unit.
static const Guard guard;

}  // namespace tables_detail
}  // namespace mo
