// The general hub's grid pages (depreciation, interest, rent, fees, balance sheet): the schedule
// page every hub shares (statements/common/schedule_page.h) with the transfer of a schedule total
// into both statements.
#pragma once

#include <optional>
#include <string_view>

#include "common/records/dka.h"
#include "runtime/form/program.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/transfer.h"
#include "statements/common/grid_table.h"
#include "statements/common/schedule_page.h"

namespace hrb::hrb150 {

using statements::ScheduleGrid;

// The texts of a page whose account has no usable line in a statement's parameters (UTF-8).
struct TransferTexts {
  std::string_view blue, income;
};

// What a schedule page transfers with "損益計算書に転記" ticked: the sum of `amount` over the rows
// into the line of `account` of both statements.
struct ScheduleTotal {
  int account;
  files::Packed amount;
  TransferTexts texts;
};

// The transfer of both statements as every hub's schedule page takes it.
statements::ScheduleTransfer<DKA::Rec> both_statements(std::optional<ScheduleTotal> total);

// A schedule page of this hub, transferring when it has a total and its transfer box is ticked.
class SchedulePage : public statements::SchedulePage<Page> {
 public:
  SchedulePage(form::Runtime& rt, form::FormDef def, ScheduleGrid grid, std::optional<ScheduleTotal> total = {})
      : statements::SchedulePage<Page>(rt, std::move(def), std::move(grid), both_statements(total)) {}
};

}  // namespace hrb::hrb150
