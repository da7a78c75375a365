// The farm hub's page walk: which page screen serves each of the 26 page numbers (the walk
// itself is every hub's: statements/common/hub_pages.h).
#pragma once

#include <array>
#include <string_view>

#include "statements/common/hub_pages.h"

namespace hrb::hrb170 {

inline constexpr int kPages = 26;

// The page screen of each page number (index 0 is page 1).  Pages 1 and 17, 3 and 19, 5 and 21,
// 7 and 24, 14 and 25 share their screen.
inline constexpr std::array<std::string_view, kPages> kScreenTable = {
    "HRB170A", "HRB170B", "HRB170C", "HRB170D", "HRB170E", "HRB170F", "HRB170G", "HRB170H", "HRB170I",
    "HRB170J", "HRB170K", "HRB170L", "HRB170M", "HRB170N", "HRB170O", "HRB170P", "HRB170A", "HRB170Q",
    "HRB170C", "HRB170R", "HRB170E", "HRB170S", "HRB170T", "HRB170G", "HRB170N", "HRB170U"};

// 80: the blue return, pages 1-16; 90: the income-and-expense statement, pages 17-26.
inline constexpr statements::HubPages kHubPages{kScreenTable, {1, 16}, {17, 26}};

}  // namespace hrb::hrb170
