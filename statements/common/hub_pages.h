// The page walk of a statements hub: which page screen serves each page number, what a
// processing number typed on the hub opens and ticks, and which ticked page comes next when a
// page closes.  The general and farm hubs differ only in their table and ranges:
//
//   constexpr std::string_view kScreens[] = {"HRB150A", "HRB150B", ...};
//   constexpr HubPages kPages{kScreens, {1, 14}, {15, 25}};   // 80: pages 1-14, 90: 15-25
//   int next = walk_next(kPages, ticks, from, exit_code, last_sheet);
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace hrb::statements {

// A range of page numbers, both ends included.
struct PageRange {
  int from = 0, to = 0;
};

struct HubPages {
  std::span<const std::string_view> screens;   // entry n-1 is the page screen of page n
  PageRange blue;                              // what 80 ticks (opening its first page)
  PageRange income;                            // what 90 ticks (opening its first page)
  int typed_last = 0;                          // the highest page a typed number opens (0: the last)

  constexpr int count() const { return static_cast<int>(screens.size()); }
  constexpr std::string_view screen_of(int page) const { return screens[static_cast<std::size_t>(page - 1)]; }
};

// The page to open after page `from` closed with `exit_code` (1 next, 2 previous): the nearest
// ticked page beyond it in that direction whose screen is not `last_sheet` (the screen that just
// closed); 0 when there is none or the code is another, which ends the walk.  Never wraps.
// `ticked` holds one flag a page, index 0 for page 1.
constexpr int walk_next(const HubPages& pages, std::span<const bool> ticked, int from, int exit_code,
                        std::string_view last_sheet) {
  const int step = exit_code == 1 ? 1 : exit_code == 2 ? -1 : 0;
  if (step == 0) return 0;
  for (int n = from + step; n >= 1 && n <= pages.count(); n += step)
    if (ticked[static_cast<std::size_t>(n - 1)] && pages.screen_of(n) != last_sheet) return n;
  return 0;
}

// The processing number typed on the hub: the page it opens (1 to the last page, or to
// `typed_last` where the hub opens fewer by number; 80 the blue return, 90 the income-and-expense
// statement, each from its first page) and the pages it ticks; 0 for any other number, which
// opens nothing.
struct PageChoice {
  int open = 0;
  int tick_from = 0, tick_to = 0;
};
constexpr PageChoice choose_pages(const HubPages& pages, long long number) {
  const int last = pages.typed_last != 0 ? pages.typed_last : pages.count();
  if (number >= 1 && number <= last) {
    const int n = static_cast<int>(number);
    return {n, n, n};
  }
  if (number == 80) return {pages.blue.from, pages.blue.from, pages.blue.to};
  if (number == 90) return {pages.income.from, pages.income.from, pages.income.to};
  return {};
}

}  // namespace hrb::statements
