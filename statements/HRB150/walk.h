// The general hub's page walk: which page screen serves each of the 25 page numbers (the walk
// itself is every hub's: statements/common/hub_pages.h).
#pragma once

#include <array>
#include <string_view>

#include "statements/common/hub_pages.h"

namespace hrb::hrb150 {

inline constexpr int kPages = 25;

// The page screen of each page number (index 0 is page 1).  Pages 1 and 15, 8 and 23, 10 and 24
// share their screen.
inline constexpr std::array<std::string_view, kPages> kScreenTable = {
    "HRB150A", "HRB150B", "HRB150C", "HRB150D", "HRB150E", "HRB150F", "HRB150G", "HRB150H", "HRB150I",
    "HRB150J", "HRB150K", "HRB150L", "HRB150M", "HRB150N", "HRB150A", "HRB150O", "HRB150P", "HRB150Q",
    "HRB150R", "HRB150S", "HRB150T", "HRB150U", "HRB150H", "HRB150J", "HRB150V"};

// 80: the blue return, pages 1-14; 90: the income-and-expense statement, pages 15-25.
inline constexpr statements::HubPages kHubPages{kScreenTable, {1, 14}, {15, 25}};

constexpr std::string_view screen_of(int page) { return kHubPages.screen_of(page); }

// Ticked pages, index 0 for page 1.
using Ticks = std::array<bool, kPages>;
using statements::PageChoice;

constexpr int walk_next(const Ticks& ticked, int from, int exit_code, std::string_view last_sheet) {
  return statements::walk_next(kHubPages, ticked, from, exit_code, last_sheet);
}
constexpr PageChoice choose_pages(long long number) { return statements::choose_pages(kHubPages, number); }

}  // namespace hrb::hrb150
