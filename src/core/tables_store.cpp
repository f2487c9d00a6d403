// Storage, building and destruction of the ten residue tables.
#include <cstdlib>
#include <new>

#include "core/tables.hpp"

namespace mo {
namespace {

// Room for one table. The slot itself is constant-initialised (no code runs
// for it), so the references below are bound before any static initialiser
// runs, and the table inside is built in place by the first guard.
template <typename T>
union Slot {
  constexpr Slot() : none() {}
  ~Slot() {}
  char none;
  T value;
};

Slot<Table> glycam_slot;
Slot<Table> linucs_slot;
Slot<Table> extended_slot;
Slot<Table> wurcs_slot;
Slot<Table> wurcs_unknown_slot;
Slot<Table> wurcs_alditol_slot;
Slot<Table> wurcs_ambiguous_slot;
Slot<Table> wurcs_sub_slot;
Slot<std::vector<CTMapping>> glycoct_slot;
Slot<std::vector<CTMapping>> glycoct_alditol_slot;

// Zero before any dynamic initialisation; counts the guards constructed.
int guards = 0;

template <typename T, Slot<T>* S>
void destroy() {
  S->value.~T();
}

// Builds one table and registers its destruction at unload (or process end).
template <typename T, Slot<T>* S>
void build(T (*rows)()) {
  new (&S->value) T(rows());
  std::atexit(&destroy<T, S>);
}

}  // namespace

const Table& glycam_table = glycam_slot.value;
const Table& linucs_table = linucs_slot.value;
const Table& extended_table = extended_slot.value;
const Table& wurcs_table = wurcs_slot.value;
const Table& wurcs_unknown_table = wurcs_unknown_slot.value;
const Table& wurcs_alditol_table = wurcs_alditol_slot.value;
const Table& wurcs_ambiguous_table = wurcs_ambiguous_slot.value;
const Table& wurcs_sub_table = wurcs_sub_slot.value;
const std::vector<CTMapping>& glycoct_entries = glycoct_slot.value;
const std::vector<CTMapping>& glycoct_alditol_entries = glycoct_alditol_slot.value;

namespace tables_detail {

Guard::Guard() {
  if (guards++ > 0) return;
  build<Table, &glycam_slot>(glycam_rows);
  build<Table, &linucs_slot>(linucs_rows);
  build<Table, &extended_slot>(extended_rows);
  build<Table, &wurcs_slot>(wurcs_rows);
  build<Table, &wurcs_unknown_slot>(wurcs_unknown_rows);
  build<Table, &wurcs_ambiguous_slot>(wurcs_ambiguous_rows);
  build<Table, &wurcs_alditol_slot>(wurcs_alditol_rows);
  build<Table, &wurcs_sub_slot>(wurcs_sub_rows);
  build<std::vector<CTMapping>, &glycoct_slot>(glycoct_rows);
  build<std::vector<CTMapping>, &glycoct_alditol_slot>(glycoct_alditol_rows);
}

}  // namespace tables_detail
}  // namespace mo
