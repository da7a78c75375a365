// The real-estate hub's grid pages (rental income, depreciation, interest, rent, fees, repairs):
// the schedule page every hub shares (statements/common/schedule_page.h) with the transfer of its
// totals into the profit and loss when "損益計算書に転記" is ticked.  A page's totals are data: the
// statement, the account whose line takes the total, the columns summed over the page's rows and
// the page's text when the parameters give no usable line.  The rows are stored whatever the
// transfer refused.
#pragma once

#include <span>
#include <vector>

#include "common/records/dka160.h"
#include "runtime/form/program.h"
#include "statements/HRB160/page.h"
#include "statements/HRB160/transfer.h"
#include "statements/common/grid_table.h"
#include "statements/common/schedule_page.h"

namespace hrb::hrb160 {

using statements::ScheduleGrid;
using statements::ScheduleTotal;

// A schedule page's totals into this hub's statements.
inline statements::ScheduleTransfer<DKA160::Rec> schedule_transfer(std::span<const ScheduleTotal> totals) {
  if (totals.empty()) return {};
  return {{totals.begin(), totals.end()}};
}

class SchedulePage : public statements::SchedulePage<Page> {
 public:
  SchedulePage(form::Runtime& rt, form::FormDef def, ScheduleGrid grid, std::span<const ScheduleTotal> totals = {})
      : statements::SchedulePage<Page>(rt, std::move(def), std::move(grid), schedule_transfer(totals)) {}
};

}  // namespace hrb::hrb160
