// A statement table shown in a grid: grid row r is entry r of the table's fields, each column
// bound to its field by the form's cell bindings (form::CellBinding), so that one table drives
// the declaration, the display, the check and the store, and a cell is exactly as wide as its
// field.  What the statements add: a zero amount stays empty on the screen, a year and a month
// kept side by side are one column (year_and_month), and a too-wide amount is found, and counts
// in no total, before anything is stored.
//
//   constexpr auto kFees = form::column_bindings("TABLE1", {DKA::KA_Z_NAME, DKA::KA_Z_ADDR, DKA::KA_Z_HOSYU, ...});
//   cell_stores_into(kFees);                                           // in the constructor
//   show_table(*this, kFees, record().data(), 2);                      // zero amounts stay empty
//   if (TableCell c = too_wide_cell(grid("TABLE1"), kFees, 2)) ...     // say which cell; store nothing
//   form::take_cells(*this, kFees, record().data(), form::Rows{1, 2});
//   show_total_wide(grid("TABLE1"), 3, 4, column_total(grid("TABLE1"), kFees, 4, 1, 2));   // a too-wide cell counts 0
//
// And the Enter walk of such a grid (GridWalk): the noted cell, (1, 1) when the page opens, moved
// by Enter row by row through the page's bands of columns, passing over locked cells and
// wrapping from the last cell to the first (or staying there); a number cell holding zero is
// emptied on arrival.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "runtime/files/record.h"
#include "runtime/form/binding.h"
#include "runtime/form/control.h"
#include "runtime/form/program.h"

namespace hrb::statements {

// A year and a month of two digits each, the month right after the year, as one column: the
// number YYMM (1204 for year 12, month 4), shown and stored through the two fields at once.
constexpr files::Zoned year_and_month(files::Zoned yy, files::Zoned mm) {
  if (mm.off != yy.off + yy.digits || mm.occurs != yy.occurs || mm.stride != yy.stride || yy.scale || mm.scale ||
      yy.sign || mm.sign)
    throw std::logic_error("the month does not follow the year");
  const auto digits = static_cast<std::uint8_t>(yy.digits + mm.digits);
  return files::Zoned(yy.name, yy.off, digits, 0, false, yy.occurs, yy.stride);
}

struct TableCell {
  int row = 0, col = 0;
  explicit operator bool() const { return row != 0; }
  bool operator==(const TableCell&) const = default;
};

// Rows 1..rows of the cells from entries 1..rows of the record's table: texts always, numbers
// only when not zero.
void show_table(const form::Program& p, std::span<const form::CellBinding> cols, const char* rec, int rows);
// True when the cell's number fits its column's field (text cells, and a column the table does
// not bind, always fit).
bool cell_fits(const form::Control& grid, std::span<const form::CellBinding> cols, int row, int col);
// The first cell, row by row and column by column, whose number its field cannot hold; none: an
// empty TableCell.  The store (form::take_cells) follows once there is none: an unsigned field
// takes the magnitude, decimals beyond the field's are dropped, a zero is stored as positive zero.
TableCell too_wide_cell(const form::Control& grid, std::span<const form::CellBinding> cols, int rows);

// A number as the figures count it, in whole yen: nothing when the record field `f` cannot hold
// it.  Such a number is refused at Enter and at the save; typed and left without Enter it counts
// in no total until it is put right.
std::int64_t counted(const files::FieldInfo& f, const Decimal& v);
// A typed cell as the figures count it: nothing when cell_fits says its field cannot hold it.
std::int64_t counted_cell(const form::Control& grid, std::span<const form::CellBinding> cols, int row, int col);
// The sum of rows first..last of a number column, each cell as counted_cell counts it (a blank
// cell counts 0).
std::int64_t column_total(const form::Control& grid, std::span<const form::CellBinding> cols, int col, int first,
                          int last);
// The sum of rows first..last of a column the page works out from the others' cells: each cell
// whole, however wide (the save refuses one its field cannot hold, with its row named).
std::int64_t worked_out_total(const form::Control& grid, int col, int first, int last);
// A total into a cell through a pattern of 13 digits with separators, not its column's (a total
// is wider than the amounts it sums); zero shows as 0, a total wider still the overflow mark.  A
// figure through the column's own pattern is the grid's set_cell_value.
void show_total_wide(form::Control& grid, int row, int col, std::int64_t total);

// The Enter walk of a grid page.
class GridWalk {
 public:
  struct Band {
    int first_col, last_col;
  };
  // `rows` data rows; the bands of columns walked one after the other (each row by row); the
  // number columns (emptied on arrival when zero); the cells passed over and refused at EDIT.
  GridWalk(int rows, std::vector<Band> bands, std::vector<int> number_cols,
           std::function<bool(TableCell)> locked = {});

  // Cells Enter passes over though they may be typed into (computed cells the page works out
  // again whatever is typed there).
  GridWalk& pass_over(std::function<bool(TableCell)> rule) {
    passed_ = std::move(rule);
    return *this;
  }
  // Enter at the last cell of the last band stays there instead of going round to the first.
  GridWalk& stop_at_end() {
    stop_at_end_ = true;
    return *this;
  }

  TableCell noted() const { return noted_; }
  // The page opened: (1, 1) noted and selected.
  void start(form::Control& grid);
  // The grid's EDIT: the current cell noted; a locked cell or one outside the data rows puts
  // the selection back on the cell noted before.  True when the cell was taken.
  bool edit(form::Control& grid);
  // The cell Enter leads to from `from`: the next of its band, row by row, then the next band,
  // wrapping from the last cell to the first, locked cells passed over.
  TableCell next(TableCell from) const;
  // Enter: the noted cell moves to next(); a number cell holding zero is emptied; selected.
  void enter(form::Control& grid);
  // Selects the noted cell again (a refused Enter stays where it is).
  void stay(form::Control& grid) const;
  // A refused Enter: the cell as it stood before the refused value was typed (so that the value
  // counts nowhere), selected again.
  void refuse(form::Control& grid) const;

 private:
  bool locked(TableCell c) const { return c.row > rows_ || (locked_ && locked_(c)); }

  int rows_;
  std::vector<Band> bands_;
  std::vector<int> number_cols_;
  std::function<bool(TableCell)> locked_;
  std::function<bool(TableCell)> passed_;
  bool stop_at_end_ = false;
  TableCell noted_{1, 1};
};

}  // namespace hrb::statements
