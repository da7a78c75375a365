// What the grid pages of every hub share (depreciation, interest, rent, fees, balance sheet): the
// table bound to the grid, its Enter walk, the refusal of an amount its field cannot hold (at
// Enter and at the save, and in the column totals, which count no such cell), and the page whose
// part of the record is one such table.
//
//   class HRB170H : public statements::SchedulePage<hrb170::Page> {
//    public:
//     explicit HRB170H(form::Runtime& rt) : SchedulePage(rt, form::FormDef(kForm), {kCols, 4, {...}}) {}
//   };
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/file_ids.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "statements/common/grid_table.h"
#include "statements/common/statement_file.h"
#include "statements/common/transfer.h"

namespace hrb::statements {

// The schedule in a grid: the grid of `cols` shows entries 1..rows of their fields, walked by
// `walk`.
struct ScheduleGrid {
  std::span<const form::CellBinding> cols;
  int rows;
  GridWalk walk;

  std::string_view grid() const { return cols.front().grid; }
  form::Control& control(form::Program& p) const { return p.grid(grid()); }
  // The page opened (whatever its outcome): the focus to the grid, (1, 1) noted and selected.
  void start(form::Program& p);
  // TABLE1-EDIT.
  void edit(form::Program& p) { walk.edit(control(p)); }
  // TABLE1-RETURN, before the page's own step: an amount its field cannot hold is told, the cell
  // goes back to what it held before and the cursor stays (false); true: the page may total and
  // move on (walk.enter).
  bool accept(form::Program& p);
  // The store: false (told) when a cell's amount does not fit its field; nothing is stored then.
  bool store(form::Program& p, char* rec);
  // The sum of a number column over the rows, a cell its field cannot hold counting nothing.
  std::int64_t column_total(form::Program& p, int col) { return statements::column_total(control(p), cols, col, 1, rows); }
};

// One total a schedule page transfers with "損益計算書に転記" ticked: the sum over the grid's rows,
// as just stored, of `amount` (and of `also`), into the line of `account` of `statement`.
struct ScheduleTotal {
  Statement statement;
  int account;
  files::Packed amount;
  std::optional<files::Packed> also;
  std::string_view wrong_parameter;   // UTF-8: no usable line lists the account
};

// A schedule page's transfer: its totals into the hub's statements, by the page's own
// `transfer_amounts()` (the hub's page class: which statements, on which kinds).
template <class Rec>
struct ScheduleTransfer {
  std::vector<ScheduleTotal> totals;
};

// A page (on the frame of its hub, `Base`) whose part of the record is one schedule in the grid:
// shown at the opening, the cell (1, 1) noted, EDIT and Enter by the grid's walk, stored whole
// (or refused, told, when an amount does not fit).  With a transfer, the save transfers the rows'
// totals while CHECK1 is ticked, each refusal told; the rows are stored whatever it refused.
template <class Base>
class SchedulePage : public Base {
 public:
  using Rec = std::remove_cvref_t<decltype(std::declval<Base&>().record())>;

  SchedulePage(form::Runtime& rt, form::FormDef def, ScheduleGrid grid, ScheduleTransfer<Rec> transfer = {})
      : Base(rt, std::move(def), {}), grid_(std::move(grid)), transfer_(std::move(transfer)) {
    this->cell_stores_into(grid_.cols);
    this->on(std::string(grid_.grid()) + "-EDIT", [this] { table1_edit(); });
    this->on(std::string(grid_.grid()) + "-RETURN", [this] { table1_return(); });
  }

 protected:
  void scrdisplay() override { show_table(*this, grid_.cols, this->record().data(), grid_.rows); }
  void opened(Opened) override { grid_.start(*this); }
  void store() override {
    if (!grid_.store(*this, this->record().data())) this->refuse();
  }
  TransferResult transfer() override {
    if (transfer_.totals.empty() || !this->transfer_box_ticked()) return {};
    std::vector<Transfer> amounts;
    for (const ScheduleTotal& t : transfer_.totals) {
      std::int64_t total = 0;
      for (int r = 1; r <= grid_.rows; ++r) {
        total += this->record().get_int(t.amount.at(r));
        if (t.also) total += this->record().get_int(t.also->at(r));
      }
      amounts.push_back({t.statement, t.account, 0, total, sj(t.wrong_parameter)});
    }
    return this->transfer_amounts(amounts);
  }
  // The grid's EDIT: the cell noted (a locked one sends the selection back).
  virtual void table1_edit() { grid_.edit(*this); }
  // Enter in the grid: an amount too wide stays; else the walk moves on.
  virtual void table1_return() {
    if (grid_.accept(*this)) grid_.walk.enter(table());
  }

  form::Control& table() { return grid_.control(*this); }
  // The total of column `col` (ScheduleGrid::column_total) shown wide in cell (row, col) of
  // `into`, the grid itself or a grid of totals beside it.
  void show_column_total(form::Control& into, int row, int col) {
    show_total_wide(into, row, col, grid_.column_total(*this, col));
  }

  ScheduleGrid grid_;
  ScheduleTransfer<Rec> transfer_;
};

}  // namespace hrb::statements
