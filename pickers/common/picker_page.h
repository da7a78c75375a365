// The page of the two account pickers (MAINPICK, SUBPICK): one screen design, a grid of 68 slots
// in four groups of 17 rows, each group a code column, a name column and (but the last) a narrow
// spacer column; slot n lies in row ((n - 1) mod 17) + 1 of group (n - 1) div 17.  The grid is the
// page: codes are read back from its cells.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/decimal/decimal.h"
#include "runtime/form/control.h"
#include "runtime/form/definition.h"

namespace hrb::picker {

inline constexpr int kRows = 17;
inline constexpr int kGroups = 4;
inline constexpr int kSlots = kRows * kGroups;   // 68

struct Design {
  std::string_view screen;        // "MAINPICK"
  std::string_view caption;       // UTF-8
  std::string_view prompt;        // UTF-8, the label before the entry field
  std::string_view entry;         // "GSYUKM"
  bool class_keys;                // PF5-PF8 are the class keys (else disabled "F5"-"F8")
};
// The form: screen, TABLE1, PF1-PF12, LABEL14, the entry field, in this order.
form::FormDef page_form(const Design& d);

int slot_row(int slot);                   // 1..17
int slot_code_col(int slot);              // 1, 4, 7, 10
bool is_code_col(int col);
// Every cell of rows 1-17, columns 1-11 blank.
void blank(form::Control& grid);
void put(form::Control& grid, int slot, Decimal code, std::string_view short_name);
Decimal code_at(const form::Control& grid, int slot);
// The choice by mouse: a name column counts as its code column; a code above 0 in a code column
// is the choice (its low-order 3 digits), anything else none.
std::optional<int> clicked_code(const form::Control& grid, int row, int col);
// The typed code: the first code cell, row by row (columns 1, 4, 7, 10 in each row), whose value
// equals `typed`; an empty slot counts as 0.
std::optional<int> find_code(const form::Control& grid, Decimal typed);

}  // namespace hrb::picker
