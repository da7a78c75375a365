// The hub's page walk: which page screen serves each of the 25 page numbers, and which page comes
// next when a page closes.
#pragma once

#include <array>
#include <string_view>

namespace hrb::hrb150 {

inline constexpr int kPages = 25;

// The page screen of each page number (index 0 is page 1).  Pages 1 and 15, 8 and 23, 10 and 24
// share their screen.
inline constexpr std::array<std::string_view, kPages> kScreenTable = {
    "HRB150A", "HRB150B", "HRB150C", "HRB150D", "HRB150E", "HRB150F", "HRB150G", "HRB150H", "HRB150I",
    "HRB150J", "HRB150K", "HRB150L", "HRB150M", "HRB150N", "HRB150A", "HRB150O", "HRB150P", "HRB150Q",
    "HRB150R", "HRB150S", "HRB150T", "HRB150U", "HRB150H", "HRB150J", "HRB150V"};

constexpr std::string_view screen_of(int page) { return kScreenTable[static_cast<std::size_t>(page - 1)]; }

// Ticked pages, index 0 for page 1.
using Ticks = std::array<bool, kPages>;

// The page to open after page `from` closed with `exit_code` (1 next, 2 previous): the nearest
// ticked page beyond it in that direction whose screen is not `last_sheet` (the screen that just
// closed); 0 when there is none or the code is another, which ends the walk.  Never wraps.
constexpr int walk_next(const Ticks& ticked, int from, int exit_code, std::string_view last_sheet) {
  const int step = exit_code == 1 ? 1 : exit_code == 2 ? -1 : 0;
  if (step == 0) return 0;
  for (int n = from + step; n >= 1 && n <= kPages; n += step)
    if (ticked[static_cast<std::size_t>(n - 1)] && screen_of(n) != last_sheet) return n;
  return 0;
}

// The processing number typed on the hub: the page it opens (1-25; 80 the blue return from page
// 1, 90 the income-and-expense statement from page 15) and the pages it ticks; 0 for any other
// number, which opens nothing.
struct PageChoice {
  int open = 0;
  int tick_from = 0, tick_to = 0;
};
constexpr PageChoice choose_pages(long long number) {
  if (number >= 1 && number <= kPages) return {static_cast<int>(number), static_cast<int>(number), static_cast<int>(number)};
  if (number == 80) return {1, 1, 14};
  if (number == 90) return {15, 15, 25};
  return {};
}

}  // namespace hrb::hrb150
