// The farm statements hub HRB170 (青色申告決算書、収支内訳書（農業用）), opened from the year-end
// menu for a farm: the statements hub program (statements/common/hub.h) with the 26 page screens
// of the farm blue return (1-16) and the farm income-and-expense statement (17-26), the farm
// aggregation (F2, syuukei.cpp) and the farm prints (F5, F6, print_run.cpp).
#pragma once

#include "statements/common/hub.h"

namespace hrb::hrb170 {

const statements::HubSettings& hub_settings();

// F2: the account aggregation into the farm statement record (syuukei.cpp).
void syuukei(statements::Hub& hub);
// The print boxes' procedures and the two prints (print_run.cpp).
statements::HubPrints hub_prints();

}  // namespace hrb::hrb170
