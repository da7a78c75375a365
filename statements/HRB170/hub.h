// The farm statements hub HRB170 (青色申告決算書、収支内訳書（農業用）), opened from the year-end
// menu for a farm: the statements hub program (statements/common/hub.h) with the 26 page screens
// of the farm blue return (1-16) and the farm income-and-expense statement (17-26), the farm
// aggregation (F2, syuukei.cpp) and the farm prints (F5, F6, print_run.cpp).
#pragma once

#include <array>
#include <string_view>

#include "statements/common/hub.h"
#include "statements/common/hub_pages.h"

namespace hrb::hrb170 {

inline constexpr int kPages = 26;

// The page screen of each page number (index 0 is page 1).  Pages 1 and 17, 3 and 19, 5 and 21,
// 7 and 24, 14 and 25 share their screen.
inline constexpr std::array<std::string_view, kPages> kScreens = {
    "HRB170A", "HRB170B", "HRB170C", "HRB170D", "HRB170E", "HRB170F", "HRB170G", "HRB170H", "HRB170I",
    "HRB170J", "HRB170K", "HRB170L", "HRB170M", "HRB170N", "HRB170O", "HRB170P", "HRB170A", "HRB170Q",
    "HRB170C", "HRB170R", "HRB170E", "HRB170S", "HRB170T", "HRB170G", "HRB170N", "HRB170U"};

// 80: the blue return, pages 1-16; 90: the income-and-expense statement, pages 17-26.
inline constexpr statements::HubPages kHubPages{kScreens, {1, 16}, {17, 26}};

const statements::HubSettings& hub_settings();

// F2: the account aggregation into the farm statement record (syuukei.cpp).
void syuukei(statements::Hub& hub);
// The print boxes' procedures and the two prints (print_run.cpp).
statements::HubPrints hub_prints();

}  // namespace hrb::hrb170
