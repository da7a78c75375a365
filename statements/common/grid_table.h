// A statement table shown in a grid: grid row r is entry r of the table's fields, grid column c
// the c-th column of the page's list.  One list drives the display, the check and the store, so
// a cell is exactly as wide as its field and no page writes its own copy of the moves.
//
//   constexpr GridColumn kFees[] = {text(DKA::KA_Z_NAME), text(DKA::KA_Z_ADDR), number(DKA::KA_Z_HOSYU), ...};
//   show_table(grid("TABLE1"), record().data(), kFees, 2);          // zero amounts stay empty
//   if (TableCell c = too_wide_cell(grid("TABLE1"), kFees, 2)) ...   // say which cell; store nothing
//   store_table(grid("TABLE1"), record().data(), kFees, 2);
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
#include <string_view>
#include <vector>

#include "runtime/files/record.h"
#include "runtime/form/control.h"
#include "runtime/form/program.h"

namespace hrb::statements {

struct GridColumn {
  enum class Kind { Text, Number, YearMonth };
  Kind kind = Kind::Text;
  files::FieldInfo field{};     // the table's field (element 1, with its count and stride)
  files::FieldInfo month{};     // YearMonth: the month beside the year in `field`
  bool worked_out = false;      // the page works the column out from the others' cells
};

// A text column: the cell shows and stores the field's bytes, cut on a character boundary.
constexpr GridColumn text(files::X f) { return {GridColumn::Kind::Text, f, {}}; }
// A number column: shown only when not zero; stored whole when the field can hold it.
constexpr GridColumn number(files::Packed f) { return {GridColumn::Kind::Number, f, {}}; }
constexpr GridColumn number(files::Zoned f) { return {GridColumn::Kind::Number, f, {}}; }
// Year and month in one cell, YYMM (1204 for year 12, month 4).
constexpr GridColumn year_month(files::Zoned yy, files::Zoned mm) { return {GridColumn::Kind::YearMonth, yy, mm}; }
// A column the page works out from the row's other cells (a subtotal), stored as worked out.
constexpr GridColumn worked_out(GridColumn c) {
  c.worked_out = true;
  return c;
}

struct TableCell {
  int row = 0, col = 0;
  explicit operator bool() const { return row != 0; }
  bool operator==(const TableCell&) const = default;
};

// Says which field each column of the grid stores into (Program::cell_stores_into), in the page's
// constructor; a year-and-month column stands for the year and the month as one number.
void declare_table(form::Program& p, std::string_view grid, std::span<const GridColumn> cols);

// Entry `row` of a table field of the record, by its description: a text field's bytes, a
// number field's value.  Stored numbers are fitted to the field (an unsigned field takes the
// magnitude, decimals beyond the field's dropped, zero positive); texts are cut on a character
// and padded.
std::string_view field_text(const files::FieldInfo& f, const char* rec, int row);
void set_field_text(const files::FieldInfo& f, char* rec, int row, std::string_view cp932);
Decimal field_value(const files::FieldInfo& f, const char* rec, int row);
void set_field_value(const files::FieldInfo& f, char* rec, int row, Decimal v);

// Rows 1..rows of the grid from entries 1..rows of the record's table.
void show_table(form::Control& grid, const char* rec, std::span<const GridColumn> cols, int rows);
// True when the cell's number fits its column's field (text cells always fit).
bool cell_fits(const form::Control& grid, std::span<const GridColumn> cols, int row, int col);
// The first cell, row by row, whose number its field cannot hold; none: an empty TableCell.
TableCell too_wide_cell(const form::Control& grid, std::span<const GridColumn> cols, int rows);
// Entries 1..rows from the grid; the caller has checked too_wide_cell.  Unsigned fields take the
// magnitude, decimals beyond the field's are dropped, a zero is stored as positive zero.
void store_table(const form::Control& grid, char* rec, std::span<const GridColumn> cols, int rows);

// A number as the figures count it, in whole yen: nothing when the record field `f` cannot hold
// it.  Such a number is refused at Enter and at the save; typed and left without Enter it counts
// in no total until it is put right.
std::int64_t counted(const files::FieldInfo& f, const Decimal& v);
// A cell as the figures count it: a typed cell nothing when cell_fits says its field cannot hold
// it; a worked-out column's cell whole (the save refuses it when it is too wide).
std::int64_t counted_cell(const form::Control& grid, std::span<const GridColumn> cols, int row, int col);
// The sum of rows first..last of a number column, each cell as counted_cell counts it (a blank
// cell counts 0).
std::int64_t column_total(const form::Control& grid, std::span<const GridColumn> cols, int col, int first, int last);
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
