/*
 * Moves values between a record image and a program's controls or grid cells by walking a table of
 * bindings. For each row a binding is resolved to a control or cell and to a field element, and
 * the field's type then picks the text or the number path. A show ends in the control's setters,
 * while a store passes the value through the binding's Cut before it writes the field. The calls
 * over ranges and columns loop on the single-row ones, so a change to those reaches them too.
 */
#include "runtime/form/binding.h"

#include <algorithm>
#include <cstring>

#include "runtime/form/control.h"
#include "runtime/form/program.h"

namespace hrb::form {
namespace {

// Integer division drops the remainder toward zero: with unit 100, 1234 gives 1200 and -1250 gives
// -1200. A unit of 1 or less returns v untouched, so there is no division by zero.
Decimal cut_number(Decimal v, const Cut& c) {
  return c.unit <= 1 ? v : Decimal(static_cast<long long>(v.to_int() / c.unit * c.unit));
}

// The bytes of a text a store takes: the cut's first bytes, else as many as the field holds.
std::uint32_t taken_bytes(const Cut& c, const files::FieldInfo& f) { return c.bytes ? c.bytes : f.len; }

// Element n of a repeated field (0: the field itself); a field that is not repeated is the same
// for every row.
files::FieldInfo element_of(const files::FieldInfo& f, int n) { return n > 0 && f.occurs > 1 ? f.at(n) : f; }

// Each element of `f` (one for a field that is not repeated) copied from `from` onto `to`.
void copy_elements(const files::FieldInfo& f, const char* from, char* to) {
  for (int i = 1; i <= std::max<int>(f.occurs, 1); ++i) {
    const files::FieldInfo e = element_of(f, i);
    // One offset serves both images, so they must share a layout, and memcpy needs them not to
    // overlap.
    std::memcpy(to + e.off, from + e.off, e.len);
  }
}

}  // namespace

std::string row_name(std::string_view control, int row) {
  std::string name(control);
  const std::size_t at = name.find('#');
  if (at == std::string::npos) return name;
  const bool two = at + 1 < name.size() && name[at + 1] == '#';
  std::string number = std::to_string(row);
  // Padding only widens: row 12 of "GKBN##" gives GKBN12, and row 100 gives GKBN100.
  if (two && number.size() < 2) number.insert(0, 1, '0');
  name.replace(at, two ? 2 : 1, number);
  return name;
}

RowControl row_control(std::string_view control, int row) {
  if (row <= 0) return {std::string(control), 0};
  // The row is used up in the name, so element 0 keeps it from indexing an array as well.
  if (control.find('#') != std::string_view::npos) return {row_name(control, row), 0};
  return {std::string(control), row};
}

// The row's control, unless the binding names an element of its own.
Control& bound_control(const Program& p, const Binding& b, int row) {
  const RowControl c = row_control(b.control, row);
  return p.control(c.name, b.element != 0 ? b.element : c.element);
}

files::FieldInfo bound_field(const Binding& b, int row) { return element_of(b.field, row); }

Decimal taken_number(const Program& p, const Binding& b, int row) {
  return cut_number(bound_control(p, b, row).value(), b.cut);
}

std::string taken_text(const Program& p, const Binding& b, int row) {
  return bound_control(p, b, row).text(taken_bytes(b.cut, b.field));
}

// A Grid bound here throws, because set_text and set_value refuse one; its columns need a
// CellBinding.
void show_fields(const Program& p, std::span<const Binding> table, const char* rec, int row) {
  for (const Binding& b : table) {
    Control& c = bound_control(p, b, row);
    const files::FieldInfo f = bound_field(b, row);
    if (files::is_text(f))
      c.set_text(files::text_of(rec, f));
    else
      c.set_value(files::number_of(rec, f));
  }
}

// What the user is still typing in a field counts, since Control::text and value read the open
// edit.
void take_fields(const Program& p, std::span<const Binding> table, char* rec, int row) {
  for (const Binding& b : table) {
    const files::FieldInfo f = bound_field(b, row);
    if (files::is_text(f))
      files::set_text(rec, f, taken_text(p, b, row));
    else
      files::set_number(rec, f, taken_number(p, b, row));
  }
}

void show_fields(const Program& p, std::span<const Binding> table, const char* rec, Rows rows) {
  for (int row = rows.first; row <= rows.last; ++row) show_fields(p, table, rec, row);
}

void take_fields(const Program& p, std::span<const Binding> table, char* rec, Rows rows) {
  for (int row = rows.first; row <= rows.last; ++row) take_fields(p, table, rec, row);
}

files::FieldInfo bound_field(const CellBinding& b, int element) { return element_of(b.field, element); }

// A figure too wide for its column's picture shows as an overflow mark, but the grid keeps it
// whole, so take_cells reads back the figure.
void show_cells(const Program& p, std::span<const CellBinding> table, const char* rec, int row, int element) {
  for (const CellBinding& b : table) {
    Control& g = p.grid(b.grid);
    const files::FieldInfo f = bound_field(b, element);
    if (files::is_text(f))
      g.set_cell(row, b.col, files::text_of(rec, f));
    else
      g.set_cell_value(row, b.col, files::number_of(rec, f));
  }
}

// Reads the cells as stored: text still being typed in a cell counts only after
// Control::commit_edit.
void take_cells(const Program& p, std::span<const CellBinding> table, char* rec, int row, int element) {
  for (const CellBinding& b : table) {
    const Control& g = p.grid(b.grid);
    const files::FieldInfo f = bound_field(b, element);
    if (files::is_text(f)) {
      files::set_text(rec, f, g.cell(row, b.col, taken_bytes(b.cut, f)));
    } else {
      files::set_number(rec, f, cut_number(g.cell_value(row, b.col), b.cut));
    }
  }
}

void take_cells(const Program& p, std::span<const CellBinding> table, char* rec, Rows rows) {
  for (int row = rows.first; row <= rows.last; ++row) take_cells(p, table, rec, row, row);
}

void show_cells(const Program& p, std::span<const CellBinding> table, const char* rec, ByColumns t) {
  // One-binding subspans give each column its own element: with 4 rows, c = 2 and row 3 use
  // element 2 * 4 + 3 = 11.
  for (std::size_t c = 0; c < table.size(); ++c)
    for (int row = 1; row <= t.rows; ++row) show_cells(p, table.subspan(c, 1), rec, row, static_cast<int>(c) * t.rows + row);
}

void take_cells(const Program& p, std::span<const CellBinding> table, char* rec, ByColumns t) {
  for (std::size_t c = 0; c < table.size(); ++c)
    for (int row = 1; row <= t.rows; ++row) take_cells(p, table.subspan(c, 1), rec, row, static_cast<int>(c) * t.rows + row);
}

void copy_fields(std::span<const Binding> table, const char* from, char* to) {
  for (const Binding& b : table) copy_elements(b.field, from, to);
}

void copy_fields(std::span<const CellBinding> table, const char* from, char* to) {
  for (const CellBinding& b : table) copy_elements(b.field, from, to);
}

}  // namespace hrb::form
