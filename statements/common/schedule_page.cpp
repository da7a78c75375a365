#include "statements/common/schedule_page.h"

#include "runtime/form/control.h"
#include "statements/common/amount_fields.h"

namespace hrb::statements {

void ScheduleGrid::start(form::Program& p) {
  control(p).set_focus();
  walk.start(control(p));
}

bool ScheduleGrid::accept(form::Program& p) {
  form::Control& g = control(p);
  const TableCell at = walk.noted();
  if (!cell_fits(g, cols, at.row, at.col)) {
    tell_too_wide(p);
    walk.refuse(g);
    return false;
  }
  return true;
}

bool ScheduleGrid::store(form::Program& p, char* rec) {
  form::Control& g = control(p);
  // A cell still being typed into is taken as typed: a page key has had it settled before its
  // CLICK, but the window's close of a page that saves on close has not.
  if (g.cell_editing()) g.select_cell(g.current_row(), g.current_col());
  if (TableCell c = too_wide_cell(g, cols, rows)) {
    tell_too_wide(p);
    g.select_cell(c.row, c.col);
    return false;
  }
  form::take_cells(p, cols, rec, form::Rows{1, rows});
  return true;
}

}  // namespace hrb::statements
