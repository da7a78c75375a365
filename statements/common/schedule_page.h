// What the grid pages of every hub share (depreciation, interest, rent, fees, balance sheet): the
// table bound to the grid, its Enter walk, the refusal of an amount its field cannot hold (at
// Enter and at the save), and the page whose part of the record is one such table.
//
//   class HRB170H : public statements::SchedulePage<hrb170::Page> {
//    public:
//     explicit HRB170H(form::Runtime& rt) : SchedulePage(rt, form::FormDef(kForm), {"TABLE1", kCols, 4, {...}}) {}
//   };
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/form/program.h"
#include "statements/common/grid_table.h"
#include "statements/common/statement_file.h"

namespace hrb::statements {

// The schedule in a grid: `grid` shows entries 1..rows of `cols`, walked by `walk`.
struct ScheduleGrid {
  std::string_view grid;
  std::span<const GridColumn> cols;
  int rows;
  GridWalk walk;

  form::Control& control(form::Program& p) const { return p.grid(grid); }
  // The page opened (whatever its outcome): the focus to the grid, (1, 1) noted and selected.
  void start(form::Program& p);
  // TABLE1-EDIT.
  void edit(form::Program& p) { walk.edit(control(p)); }
  // TABLE1-RETURN, before the page's own step: an amount its field cannot hold is told and the
  // cursor stays (false); true: the page may total and move on (walk.enter).
  bool accept(form::Program& p);
  // The store: false (told) when a cell's amount does not fit its field; nothing is stored then.
  bool store(form::Program& p, char* rec);
};

// What a schedule page posts with "損益計算書に転記" ticked: the sum of `amount` over the grid's
// rows, as just stored, handed to the hub's posting (`post`), which returns the messages to show
// (none when everything was posted).
template <class Rec>
struct TotalPosting {
  files::Packed amount;
  std::function<std::vector<std::string>(Rec&, std::int64_t)> post;
};

// A page (on the frame of its hub, `Base`) whose part of the record is one schedule in the grid:
// shown at the opening, the cell (1, 1) noted, EDIT and Enter by the grid's walk, stored whole
// (or refused, told, when an amount does not fit).  With a posting, the save posts the rows'
// total while CHECK1 is ticked.
template <class Base>
class SchedulePage : public Base {
 public:
  using Rec = std::remove_cvref_t<decltype(std::declval<Base&>().record())>;

  SchedulePage(form::Runtime& rt, form::FormDef def, ScheduleGrid grid, std::optional<TotalPosting<Rec>> posting = {})
      : Base(rt, std::move(def), {}), grid_(std::move(grid)), posting_(std::move(posting)) {
    this->on(std::string(grid_.grid) + "-EDIT", [this] { grid_.edit(*this); });
    this->on(std::string(grid_.grid) + "-RETURN", [this] { table1_return(); });
  }

 protected:
  void scrdisplay() override { show_table(table(), this->record().data(), grid_.cols, grid_.rows); }
  void opened(Opened) override { grid_.start(*this); }
  void store() override {
    if (!grid_.store(*this, this->record().data())) this->refuse();
  }
  void post() override {
    if (!posting_ || !this->check("CHECK1").checked()) return;
    std::int64_t total = 0;
    for (int r = 1; r <= grid_.rows; ++r) total += this->record().get_int(posting_->amount.at(r));
    for (const std::string& m : posting_->post(this->record(), total)) this->message_box(m);
  }
  // Enter in the grid: an amount too wide stays; else the walk moves on.
  virtual void table1_return() {
    if (grid_.accept(*this)) grid_.walk.enter(table());
  }

  form::Control& table() { return grid_.control(*this); }

  ScheduleGrid grid_;
  std::optional<TotalPosting<Rec>> posting_;
};

}  // namespace hrb::statements
