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
  // A cell being typed into when a page key is pressed is taken as typed.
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
