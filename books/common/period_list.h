// The period list (TABLE2) of the report screens: a row per period with its first and last day in
// columns 1 and 2 (period_cell), the closing period's row green and the further periods' rows
// (15-20) grey.  The screens differ only in how many periods the list holds and whether a date
// shows its whole year.
//
//   books::fill_period_list(grid("TABLE2"), jm_);                                   // 1-14, YY-MM-DD
//   books::fill_period_list(grid("TABLE2"), jm_, {.periods = 20, .whole_year = true});
#pragma once

#include "common/records/djm.h"
#include "runtime/form/control.h"

namespace hrb::books {

struct PeriodListStyle {
  int periods = 14;          // the list's last period: 14, or 20 with the further periods
  bool whole_year = false;   // YYYY-MM-DD (leading zeros of the year blank) instead of YY-MM-DD
};

void fill_period_list(form::Control& grid, const DJM::Rec& jm, PeriodListStyle style = {});

}  // namespace hrb::books
