// A screen that shows a record's fields in its controls and stores them back one by one binds
// them in one table: its show, its store and what it declares it stores into
// (Program::stores_into, held by the conformance test to the fields) are loops over that table,
// so a control's field is written once.
//
//   constexpr form::Binding kCompany[] = {
//       {"GNAME", DJM::JM_NAME}, {"GKYMD", DJM::JM_KYMD},
//       {"GSHORT", DJM::JM_RNAM, 0, form::first_bytes(18)},   // what the store does beyond copying
//   };
//   stores_into(kCompany);                      // in the constructor
//   form::show_fields(*this, kCompany, jm_);    // the record into the controls
//   form::take_fields(*this, kCompany, jm_);    // the controls into the record
//
// A grid's columns bind the same way (CellBinding, show_cells, take_cells), row by row, or
// column after column down one repeated field (ByColumns).
//
// A text control shows its field's bytes (as many as it holds) and stores its text cut on a
// character and padded to the field; a number control shows the field's value and stores its
// value as the field keeps it (its digits and decimals, a sign only where the field has one).
//
// A table of rows (controls in rows of a page, a repeated field of the record) is written once
// for all rows and read for row n: a control written with '#' is the control of that row
// ("GGAK#" -> GGAK3, "GKBN##" -> GKBN03), any other control of a row is the array element n
// unless its binding names an element; a repeated field gives its element n.  The show, the
// store and the declaration of all the rows are one call each over a range of rows:
//
//   stores_into(kRow, form::Rows{1, kRows});
//   form::show_fields(*this, kRow, record(), form::Rows{1, kRows});
//   form::take_fields(*this, kRow, record(), form::Rows{1, kRows});
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/decimal/decimal.h"
#include "runtime/files/record.h"

namespace hrb::form {

class Control;
class Program;

// What a store does with a control's value beyond copying it into its field.
struct Cut {
  constexpr Cut() = default;
  constexpr Cut(std::int64_t unit, std::uint32_t bytes) : unit(unit), bytes(bytes) {}
  std::int64_t unit = 1;      // a number: down to a whole multiple of `unit`, toward zero
  std::uint32_t bytes = 0;    // a text: only its first `bytes` bytes, blanks after them (0: all the field holds)
};
inline constexpr Cut kHundreds{100, 0};
constexpr Cut first_bytes(std::uint32_t n) { return {1, n}; }

struct Binding {
  std::string_view control;
  files::FieldInfo field;
  int element = 0;            // an array's element (0: a single control, or the row's)
  Cut cut = {};
};

// A grid's column bound to a field: the cells of a row show and store one element of it, or one
// record each.
struct CellBinding {
  std::string_view grid;
  int col;                    // 1..n
  files::FieldInfo field;
  Cut cut = {};
};

// A grid's columns 1..n bound in order to `fields`, as a table of CellBinding:
//   constexpr auto kFees = form::column_bindings("TABLE1", {DKA::KA_Z_NAME, DKA::KA_Z_ADDR, DKA::KA_Z_HOSYU});
template <std::size_t N>
constexpr std::array<CellBinding, N> column_bindings(std::string_view grid, const files::FieldInfo (&fields)[N]) {
  std::array<CellBinding, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = {grid, static_cast<int>(i + 1), fields[i]};
  return out;
}

// The name of row `row` of a control written with '#': "GGAK#", 3 -> "GGAK3"; a doubled "##"
// takes the row in two digits ("GKBN##", 3 -> "GKBN03"); a name without '#' is itself.
std::string row_name(std::string_view control, int row);
// The control of row `row` of a table of rows, by name and array element: a name written with
// '#' gives that row's control ("GGAK#", 3 -> GGAK3), any other the array's element `row`
// ("GKYUYO", 3 -> GKYUYO(3)); row 0 (no table of rows) gives the control itself.
struct RowControl {
  std::string name;
  int element = 0;
  bool operator==(const RowControl&) const = default;
};
RowControl row_control(std::string_view control, int row);

// Rows first..last of a table of rows, for a show, a store or a declaration over all of them at
// once: show_fields(p, kRow, rec, Rows{1, 3}) shows rows 1, 2 and 3.
struct Rows {
  int first;
  int last;
};

// The control a binding names for row `row` (0: a table without rows), and the field element.
Control& bound_control(const Program& p, const Binding& b, int row = 0);
files::FieldInfo bound_field(const Binding& b, int row = 0);
// The field a column's cells show and store for element `element` (0: the field itself).
files::FieldInfo bound_field(const CellBinding& b, int element);

// A control's value as its binding stores it (a number field, after the cut).
Decimal taken_number(const Program& p, const Binding& b, int row = 0);
std::string taken_text(const Program& p, const Binding& b, int row = 0);

// The record image into the controls, and the controls into the record image: one row (0: a
// table without rows), or each of a range of rows.
void show_fields(const Program& p, std::span<const Binding> table, const char* rec, int row = 0);
void take_fields(const Program& p, std::span<const Binding> table, char* rec, int row = 0);
void show_fields(const Program& p, std::span<const Binding> table, const char* rec, Rows rows);
void take_fields(const Program& p, std::span<const Binding> table, char* rec, Rows rows);

// Row `row` of the grids' cells from element `element` of the fields (0: the fields themselves,
// a record a row; a field that is not repeated is itself for every element), and back; over a
// range of rows, each row r from element r.
void show_cells(const Program& p, std::span<const CellBinding> table, const char* rec, int row, int element = 0);
void take_cells(const Program& p, std::span<const CellBinding> table, char* rec, int row, int element = 0);
void take_cells(const Program& p, std::span<const CellBinding> table, char* rec, Rows rows);

// Rows 1..rows of a grid that runs one column after another down a repeated field's elements:
// column c of the table (from 0) shows and stores in row r the element c * rows + r.
//   form::show_cells(*this, kDescriptionCells, tk.data(), form::ByColumns{4});   // the second column's first row: element 5
struct ByColumns {
  int rows;
};
void show_cells(const Program& p, std::span<const CellBinding> table, const char* rec, ByColumns t);
void take_cells(const Program& p, std::span<const CellBinding> table, char* rec, ByColumns t);

// The fields a table binds copied byte for byte from the record image `from` onto `to`, every
// element of a repeated one (and nothing between its elements): a screen that edits a copy of a
// record puts onto the record as it stands now the fields its store writes, and no other.
void copy_fields(std::span<const Binding> table, const char* from, char* to);
void copy_fields(std::span<const CellBinding> table, const char* from, char* to);

template <class L>
void show_fields(const Program& p, std::span<const Binding> table, const files::Record<L>& r, int row = 0) {
  show_fields(p, table, r.data(), row);
}
template <class L>
void take_fields(const Program& p, std::span<const Binding> table, files::Record<L>& r, int row = 0) {
  take_fields(p, table, r.data(), row);
}
template <class L>
void show_fields(const Program& p, std::span<const Binding> table, const files::Record<L>& r, Rows rows) {
  show_fields(p, table, r.data(), rows);
}
template <class L>
void take_fields(const Program& p, std::span<const Binding> table, files::Record<L>& r, Rows rows) {
  take_fields(p, table, r.data(), rows);
}
template <class L>
void show_cells(const Program& p, std::span<const CellBinding> table, const files::Record<L>& r, int row, int element = 0) {
  show_cells(p, table, r.data(), row, element);
}
template <class L>
void take_cells(const Program& p, std::span<const CellBinding> table, files::Record<L>& r, int row, int element = 0) {
  take_cells(p, table, r.data(), row, element);
}
template <class L>
void copy_fields(std::span<const Binding> table, const files::Record<L>& from, files::Record<L>& to) {
  copy_fields(table, from.data(), to.data());
}
template <class L>
void copy_fields(std::span<const CellBinding> table, const files::Record<L>& from, files::Record<L>& to) {
  copy_fields(table, from.data(), to.data());
}

}  // namespace hrb::form
