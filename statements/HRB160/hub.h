// The real-estate statements hub HRB160 (青色申告決算書、収支内訳書（不動産用）): the one hub program
// (statements/common/hub.h) with this hub's settings: 20 pages, 1-11 the blue return (80),
// 12-20 the income-and-expense statement (90), pages 4/15 and 6/19 on one screen each, its
// account aggregation (F2).
#pragma once

#include <array>
#include <string_view>

#include "statements/common/hub.h"
#include "statements/common/hub_pages.h"

namespace hrb::hrb160 {

inline constexpr int kPages = 20;

// The page screens by page number (index 0 is page 1): 4 and 15 are one screen, and 6 and 19.
inline constexpr std::array<std::string_view, kPages> kScreens = {
    "HRB160A", "HRB160B", "HRB160C", "HRB160D", "HRB160E", "HRB160F", "HRB160G", "HRB160H", "HRB160I", "HRB160J",
    "HRB160K", "HRB160L", "HRB160M", "HRB160N", "HRB160D", "HRB160O", "HRB160P", "HRB160Q", "HRB160F", "HRB160R"};

// 80: the blue return, pages 1-11; 90: the income-and-expense statement, pages 12-20.  A number
// typed opens pages 1-17 only: 18-20 are reached by their ticks (F3) or by 90.
inline constexpr statements::HubPages kHubPages{kScreens, {1, 11}, {12, 20}, 17};

const statements::HubSettings& hub_settings();

// F2 科目集計 (syuukei.cpp).
void syuukei(statements::Hub& hub);

// F5 and F6, the prints of both statements, and their page boxes (print_run.cpp).
statements::HubPrints hub_prints();

}  // namespace hrb::hrb160
