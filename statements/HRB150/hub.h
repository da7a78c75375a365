// The general statements hub HRB150 (青色申告決算書、収支内訳書（一般）), opened from the
// year-end menu for a general business or builder: the statements hub program
// (statements/common/hub.h) with the 25 page screens of the blue return and the
// income-and-expense statement, the general aggregation (F2, syuukei.cpp) and the general prints
// (F5, F6, print_run.cpp).
#pragma once

#include "statements/common/hub.h"

namespace hrb::hrb150 {

const statements::HubSettings& hub_settings();

// F2: the account aggregation into the general statement record (syuukei.cpp).
void syuukei(statements::Hub& hub);
// The print boxes' procedures and the two prints (print_run.cpp).
statements::HubPrints hub_prints();

}  // namespace hrb::hrb150
