// The real-estate statements hub HRB160 (青色申告決算書、収支内訳書（不動産用）): the one hub program
// (statements/common/hub.h) with this hub's settings: 20 pages, 1-11 the blue return (80),
// 12-20 the income-and-expense statement (90), pages 4/15 and 6/19 on one screen each, its
// account aggregation (F2).
#pragma once

#include "statements/common/hub.h"

namespace hrb::hrb160 {

inline constexpr int kPages = 20;

const statements::HubSettings& hub_settings();

// F2 科目集計 (syuukei.cpp).
void syuukei(statements::Hub& hub);

// F5 and F6, the prints of both statements, and their page boxes (print_run.cpp).
statements::HubPrints hub_prints();

}  // namespace hrb::hrb160
