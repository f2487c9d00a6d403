// The ten built-in residue tables. Each is an ordered list of rows searched
// linearly from the first row; row order matters and keys may repeat.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace mo {

using TableRow = std::pair<std::string, std::string>;  // key, value
using Table = std::vector<TableRow>;

// One row of the GlycoCT residue tables.
struct CTMapping {
  std::string name;                   // residue name, e.g. GlcNAc
  std::string core;                   // basetype without its ring token, e.g. dglc-HEX|6:a
  std::string ring;                   // ring bounds, e.g. 1:5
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

}  // namespace mo
