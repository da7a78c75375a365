// The general statements hub HRB150 (青色申告決算書、収支内訳書（一般）), opened from the
// year-end menu for a general business or builder: the statements hub program
// (statements/common/hub.h) with the 25 page screens of the blue return and the
// income-and-expense statement, the general aggregation (F2, syuukei.cpp) and the general prints
// (F5, F6, print_run.cpp).
#pragma once

#include <array>
#include <string_view>

#include "statements/common/hub.h"
#include "statements/common/hub_pages.h"

namespace hrb::hrb150 {

inline constexpr int kPages = 25;

// The page screen of each page number (index 0 is page 1).  Pages 1 and 15, 8 and 23, 10 and 24
// share their screen.
inline constexpr std::array<std::string_view, kPages> kScreens = {
    "HRB150A", "HRB150B", "HRB150C", "HRB150D", "HRB150E", "HRB150F", "HRB150G", "HRB150H", "HRB150I",
    "HRB150J", "HRB150K", "HRB150L", "HRB150M", "HRB150N", "HRB150A", "HRB150O", "HRB150P", "HRB150Q",
    "HRB150R", "HRB150S", "HRB150T", "HRB150U", "HRB150H", "HRB150J", "HRB150V"};

// 80: the blue return, pages 1-14; 90: the income-and-expense statement, pages 15-25.
inline constexpr statements::HubPages kHubPages{kScreens, {1, 14}, {15, 25}};

const statements::HubSettings& hub_settings();

// F2: the account aggregation into the general statement record (syuukei.cpp).
void syuukei(statements::Hub& hub);
// The print boxes' procedures and the two prints (print_run.cpp).
statements::HubPrints hub_prints();

}  // namespace hrb::hrb150
