// The hub's page walk: which ticked page follows when a page closes, and what a processing
// number opens and ticks.

#include <gtest/gtest.h>

#include <initializer_list>

#include "statements/HRB150/walk.h"

namespace hrb::hrb150 {
namespace {

Ticks ticked(std::initializer_list<int> pages) {
  Ticks t{};
  for (int p : pages) t[static_cast<std::size_t>(p - 1)] = true;
  return t;
}

TEST(PageWalk, NextPageByExitCode) {
  struct Case { const char* name; Ticks t; int from; int code; std::string_view last; int want; };
  const Case cases[] = {
      {"next ticked page", ticked({3, 5, 9}), 5, 1, "HRB150E", 9},
      {"previous ticked page", ticked({3, 5, 9}), 5, 2, "HRB150E", 3},
      {"last blue page, next: the walk ends", ticked({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), 14, 1,
       "HRB150N", 0},
      {"never wraps back", ticked({1, 2}), 2, 1, "HRB150B", 0},
      {"from 15, previous, nothing below", ticked({15, 16, 17}), 15, 2, "HRB150A", 0},
      {"8 and 23 share a screen: 23 passed over", ticked({8, 23}), 8, 1, "HRB150H", 0},
      {"10 and 24 share a screen, a later page still found", ticked({10, 24, 25}), 10, 1, "HRB150J", 25},
      {"another exit code ends it", ticked({3, 5, 9}), 5, 0, "HRB150E", 0},
      {"exit code 9 ends it too", ticked({3, 5, 9}), 5, 9, "HRB150E", 0},
      {"the screen 1 and 15 share, walked from 1", ticked({1, 15}), 1, 1, "HRB150A", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(walk_next(c.t, c.from, c.code, c.last), c.want) << c.name;
}

TEST(PageWalk, ProcessingNumbers) {
  struct Case { long long number; int open, from, to; };
  const Case cases[] = {{1, 1, 1, 1},   {25, 25, 25, 25}, {80, 1, 1, 14}, {90, 15, 15, 25},
                        {0, 0, 0, 0},   {26, 0, 0, 0},    {85, 0, 0, 0},  {-5, 0, 0, 0}};
  for (const Case& c : cases) {
    const PageChoice got = choose_pages(c.number);
    EXPECT_EQ(got.open, c.open) << c.number;
    EXPECT_EQ(got.tick_from, c.from) << c.number;
    EXPECT_EQ(got.tick_to, c.to) << c.number;
  }
}

}  // namespace
}  // namespace hrb::hrb150
