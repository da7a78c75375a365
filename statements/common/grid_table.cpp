#include "statements/common/grid_table.h"

#include <algorithm>

#include "runtime/decimal/edit.h"
#include "runtime/text/text.h"
#include "statements/common/amounts.h"

namespace hrb::statements {
namespace {

bool fits(const files::FieldInfo& f, Decimal v) {
  const std::int64_t whole = f.sign ? v.to_int() : v.abs().to_int();
  return fits_field(whole, f.digits - f.scale);
}

// The binding of a grid's column `col`; none when the table does not bind it.
const form::CellBinding* column(std::span<const form::CellBinding> cols, int col) {
  for (const form::CellBinding& b : cols)
    if (b.col == col) return &b;
  return nullptr;
}

}  // namespace

void show_table(const form::Program& p, std::span<const form::CellBinding> cols, const char* rec, int rows) {
  for (int r = 1; r <= rows; ++r)
    for (const form::CellBinding& b : cols)
      if (files::is_text(b.field) || !files::number_of(rec, form::bound_field(b, r)).is_zero())
        form::show_cells(p, {&b, 1}, rec, r, r);
}

bool cell_fits(const form::Control& grid, std::span<const form::CellBinding> cols, int row, int col) {
  const form::CellBinding* b = column(cols, col);
  return !b || files::is_text(b->field) || fits(b->field, grid.cell_value(row, col));
}

TableCell too_wide_cell(const form::Control& grid, std::span<const form::CellBinding> cols, int rows) {
  for (int r = 1; r <= rows; ++r)
    for (const form::CellBinding& b : cols)
      if (!cell_fits(grid, cols, r, b.col)) return {r, b.col};
  return {};
}

std::int64_t counted(const files::FieldInfo& f, const Decimal& v) { return fits(f, v) ? v.to_int() : 0; }

std::int64_t counted_cell(const form::Control& grid, std::span<const form::CellBinding> cols, int row, int col) {
  return cell_fits(grid, cols, row, col) ? grid.cell_value(row, col).to_int() : 0;
}

std::int64_t column_total(const form::Control& grid, std::span<const form::CellBinding> cols, int col, int first,
                          int last) {
  std::int64_t sum = 0;
  for (int r = first; r <= last; ++r) sum += counted_cell(grid, cols, r, col);
  return sum;
}

std::int64_t worked_out_total(const form::Control& grid, int col, int first, int last) {
  std::int64_t sum = 0;
  for (int r = first; r <= last; ++r) sum += grid.cell_value(r, col).to_int();
  return sum;
}

void show_total_wide(form::Control& grid, int row, int col, std::int64_t total) {
  grid.set_cell_value(row, col, Decimal(static_cast<long long>(total)), EditPattern::cached("--,---,---,---,--9"));
}

GridWalk::GridWalk(int rows, std::vector<Band> bands, std::vector<int> number_cols, std::function<bool(TableCell)> locked)
    : rows_(rows), bands_(std::move(bands)), number_cols_(std::move(number_cols)), locked_(std::move(locked)) {}

void GridWalk::start(form::Control& grid) {
  noted_ = {1, 1};
  grid.select_cell(noted_.row, noted_.col);
}

bool GridWalk::edit(form::Control& grid) {
  const TableCell previous = noted_;
  const TableCell now{grid.current_row(), grid.current_col()};
  if (now.row < 1 || now.col < 1 || locked(now)) {
    noted_ = previous;
    grid.select_cell(noted_.row, noted_.col);
    return false;
  }
  noted_ = now;
  return true;
}

TableCell GridWalk::next(TableCell from) const {
  TableCell c = from;
  // At most every cell once: a walk whose cells are all locked stays where it is.
  for (int guard = 0; guard < rows_ * 64; ++guard) {
    std::size_t b = 0;
    while (b + 1 < bands_.size() && c.col > bands_[b].last_col) ++b;
    if (c.col < bands_[b].last_col) {
      ++c.col;
    } else if (c.row < rows_) {
      ++c.row;
      c.col = bands_[b].first_col;
    } else {
      if (stop_at_end_ && b + 1 == bands_.size()) return from;
      const Band& to = bands_[(b + 1) % bands_.size()];
      c = {1, to.first_col};
    }
    if (!locked(c) && !(passed_ && passed_(c))) return c;
  }
  return from;
}

void GridWalk::enter(form::Control& grid) {
  noted_ = next(noted_);
  if (std::ranges::find(number_cols_, noted_.col) != number_cols_.end() &&
      grid.cell_value(noted_.row, noted_.col).is_zero())
    grid.set_cell(noted_.row, noted_.col, "");
  grid.select_cell(noted_.row, noted_.col);
}

void GridWalk::stay(form::Control& grid) const { grid.select_cell(noted_.row, noted_.col); }

void GridWalk::refuse(form::Control& grid) const {
  grid.take_back_edit();
  stay(grid);
}

}  // namespace hrb::statements
