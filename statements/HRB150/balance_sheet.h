// The general record's balance sheet following the blue return's income before the special
// deduction (the step is every hub's: statements/common/balance_sheet.h).
#pragma once

#include "common/records/dka.h"
#include "statements/HRB150/totals.h"
#include "statements/common/balance_sheet.h"

namespace hrb::hrb150 {

using statements::balance_sheet;
using statements::balance_sheet_follows;
using statements::store_balance_totals;

}  // namespace hrb::hrb150
