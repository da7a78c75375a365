#include "statements/HRB150/page_grid.h"

#include <string>

#include "common/file_ids.h"
#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB150/page_fields.h"
#include "statements/HRB150/schedule_posting.h"

namespace hrb::hrb150 {

void ScheduleGrid::start(form::Program& p) {
  control(p).set_focus();
  walk.start(control(p));
}

bool ScheduleGrid::accept(form::Program& p) {
  form::Control& g = control(p);
  const statements::TableCell at = walk.noted();
  if (!statements::cell_fits(g, cols, at.row, at.col)) {
    tell_too_wide(p);
    walk.stay(g);
    return false;
  }
  return true;
}

bool ScheduleGrid::store(form::Program& p, char* rec) {
  form::Control& g = control(p);
  // A cell being typed into when a page key is pressed is taken as typed.
  if (g.cell_editing()) g.select_cell(g.current_row(), g.current_col());
  if (statements::TableCell c = statements::too_wide_cell(g, cols, rows)) {
    tell_too_wide(p);
    g.select_cell(c.row, c.col);
    return false;
  }
  statements::store_table(g, rec, cols, rows);
  return true;
}

SchedulePage::SchedulePage(form::Runtime& rt, form::FormDef def, ScheduleGrid grid,
                           std::optional<SchedulePosting> posting)
    : Page(rt, std::move(def), {}), grid_(std::move(grid)), posting_(std::move(posting)) {
  on(std::string(grid_.grid) + "-EDIT", [this] { grid_.edit(*this); });
  on(std::string(grid_.grid) + "-RETURN", [this] { table1_return(); });
}

void SchedulePage::scrdisplay() { statements::show_table(table(), record().data(), grid_.cols, grid_.rows); }

void SchedulePage::store() {
  if (!grid_.store(*this, record().data())) refuse();
}

void SchedulePage::post() {
  if (!posting_ || !check("CHECK1").checked()) return;
  // The rows of the page only (the interest table's rows 3 and 4 are another page's).
  std::int64_t total = 0;
  for (int r = 1; r <= grid_.rows; ++r) total += record().get_int(posting_->amount.at(r));
  const std::string blue = sj(posting_->texts.blue), income = sj(posting_->texts.income);
  const ScheduleTarget targets[] = {{Statement::Blue, posting_->account, 0, blue},
                                    {Statement::Income, posting_->account, 0, income}};
  for (const std::string& m : post_schedule(record(), targets, total, common::FileIds().fget_prc("SKP ")))
    message_box(m);
}

void SchedulePage::table1_return() {
  if (grid_.accept(*this)) grid_.walk.enter(table());
}

}  // namespace hrb::hrb150
