#include "statements/common/grid_table.h"

#include <algorithm>

#include "runtime/decimal/edit.h"
#include "runtime/text/text.h"
#include "statements/common/amounts.h"

namespace hrb::statements {
namespace {

using Kind = GridColumn::Kind;

bool fits(const files::FieldInfo& f, Decimal v) {
  const std::int64_t whole = f.sign ? v.to_int() : v.abs().to_int();
  return fits_field(whole, f.digits - f.scale);
}

}  // namespace

void declare_table(form::Program& p, std::string_view grid, std::span<const GridColumn> cols) {
  for (int c = 1; c <= static_cast<int>(cols.size()); ++c) {
    files::FieldInfo f = cols[c - 1].field;
    if (cols[c - 1].kind == Kind::YearMonth) f.digits = static_cast<std::uint8_t>(f.digits + cols[c - 1].month.digits);
    if (cols[c - 1].worked_out)
      p.cell_works_out(grid, c, f);
    else
      p.cell_stores_into(grid, c, f);
  }
}

std::string_view field_text(const files::FieldInfo& f, const char* rec, int row) { return files::text_of(rec, f.at(row)); }

void set_field_text(const files::FieldInfo& f, char* rec, int row, std::string_view cp932) {
  files::set_text(rec, f.at(row), cp932);
}

Decimal field_value(const files::FieldInfo& f, const char* rec, int row) { return files::number_of(rec, f.at(row)); }

void set_field_value(const files::FieldInfo& f, char* rec, int row, Decimal v) { files::set_number(rec, f.at(row), v); }

void show_table(form::Control& grid, const char* rec, std::span<const GridColumn> cols, int rows) {
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= static_cast<int>(cols.size()); ++c) {
      const GridColumn& col = cols[c - 1];
      switch (col.kind) {
        case Kind::Text:
          grid.set_cell(r, c, field_text(col.field, rec, r));
          break;
        case Kind::Number:
          if (Decimal v = field_value(col.field, rec, r); !v.is_zero()) grid.set_cell_value(r, c, v);
          break;
        case Kind::YearMonth: {
          const std::int64_t yymm = field_value(col.field, rec, r).to_int() * 100 + field_value(col.month, rec, r).to_int();
          if (yymm != 0) grid.set_cell_value(r, c, Decimal(static_cast<long long>(yymm)));
          break;
        }
      }
    }
  }
}

bool cell_fits(const form::Control& grid, std::span<const GridColumn> cols, int row, int col) {
  if (col < 1 || col > static_cast<int>(cols.size())) return true;
  const GridColumn& gc = cols[col - 1];
  const Decimal v = grid.cell_value(row, col);
  switch (gc.kind) {
    case Kind::Text: return true;
    case Kind::Number: return fits(gc.field, v);
    case Kind::YearMonth: return v.abs().to_int() <= 9999;
  }
  return true;
}

TableCell too_wide_cell(const form::Control& grid, std::span<const GridColumn> cols, int rows) {
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= static_cast<int>(cols.size()); ++c)
      if (!cell_fits(grid, cols, r, c)) return {r, c};
  return {};
}

void store_table(const form::Control& grid, char* rec, std::span<const GridColumn> cols, int rows) {
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= static_cast<int>(cols.size()); ++c) {
      const GridColumn& col = cols[c - 1];
      switch (col.kind) {
        case Kind::Text:
          set_field_text(col.field, rec, r, grid.cell(r, c));
          break;
        case Kind::Number: set_field_value(col.field, rec, r, grid.cell_value(r, c)); break;
        case Kind::YearMonth: {
          const std::int64_t yymm = grid.cell_value(r, c).abs().to_int() % 10000;
          set_field_value(col.field, rec, r, Decimal(static_cast<long long>(yymm / 100)));
          set_field_value(col.month, rec, r, Decimal(static_cast<long long>(yymm % 100)));
          break;
        }
      }
    }
  }
}

std::int64_t counted(const files::FieldInfo& f, const Decimal& v) { return fits(f, v) ? v.to_int() : 0; }

std::int64_t counted_cell(const form::Control& grid, std::span<const GridColumn> cols, int row, int col) {
  const bool worked_out = col >= 1 && col <= static_cast<int>(cols.size()) && cols[col - 1].worked_out;
  return worked_out || cell_fits(grid, cols, row, col) ? grid.cell_value(row, col).to_int() : 0;
}

std::int64_t column_total(const form::Control& grid, std::span<const GridColumn> cols, int col, int first, int last) {
  std::int64_t sum = 0;
  for (int r = first; r <= last; ++r) sum += counted_cell(grid, cols, r, col);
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
