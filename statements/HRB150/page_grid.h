// What the grid pages of the blue return share (depreciation, interest, rent, fees, balance
// sheet): the table bound to the grid, its Enter walk, the refusal of an amount its field cannot
// hold (at Enter and at the save) and the posting of a schedule total into both statements.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/records/dka.h"
#include "runtime/form/program.h"
#include "statements/HRB150/page.h"
#include "statements/common/grid_table.h"

namespace hrb::hrb150 {

// The schedule in a grid: `grid` shows entries 1..rows of `cols`, walked by `walk`.
struct ScheduleGrid {
  std::string_view grid;
  std::span<const statements::GridColumn> cols;
  int rows;
  statements::GridWalk walk;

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

// The texts of a page whose account has no usable line in a statement's parameters (UTF-8).
struct PostingTexts {
  std::string_view blue, income;
};

// What a schedule page posts with "損益計算書に転記" ticked: the sum of `amount` over the rows
// into the line of `account` of both statements.
struct SchedulePosting {
  int account;
  files::Packed amount;
  PostingTexts texts;
};

// A page whose part of the record is one schedule in TABLE1: shown at the opening, the cell
// (1, 1) noted, EDIT and Enter by the grid's walk, stored whole (or refused, told, when an amount
// does not fit), posted when the page has a posting and CHECK1 is ticked.
class SchedulePage : public Page {
 public:
  SchedulePage(form::Runtime& rt, form::FormDef def, ScheduleGrid grid, std::optional<SchedulePosting> posting = {});

 protected:
  void scrdisplay() override;
  void opened(statements::Opened) override { grid_.start(*this); }
  void store() override;
  void post() override;
  // Enter in TABLE1: an amount too wide stays; else the walk moves on.
  virtual void table1_return();

  form::Control& table() { return grid_.control(*this); }

  ScheduleGrid grid_;
  std::optional<SchedulePosting> posting_;
};

}  // namespace hrb::hrb150
