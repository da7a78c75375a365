// The monthly trend on a laptop display: the screen fits itself wider than the display, so its
// window scrolls; the colour legend and the unit note lie in the part the window shows first.  A
// figure too wide for its column shows the overflow mark.
#include <gtest/gtest.h>

#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

TEST(TrendScreen, TheLegendAndTheUnitAreSeenWithoutScrollingAt1366) {
  constexpr int kWidth = 1366;
  // What a window as wide as the display shows of its canvas: less its frame and a scroll bar.
  constexpr int kSeen = kWidth - 40;
  testing::Harness h({.display = {kWidth, 768}});
  fixture::make_company();
  ASSERT_GE(h.open("HRB110.DLL", "HRB110"), 0);
  h.wait(0);
  ASSERT_GT(h.screen("HRB110").rect().width, kWidth);      // the window scrolls
  for (const char* c : {"COLOR1", "COLOR2", "COLOR3", "COLOR4", "LABEL0"}) {
    const form::Rect r = h.control("HRB110", c).rect();
    EXPECT_LE(r.left + r.width, kSeen) << c;
    EXPECT_TRUE(h.control("HRB110", c).visible()) << c;
  }
  EXPECT_EQ(h.shows("LABEL0"), "単位は千円");
}

// A period's sales of 12,345,678 thousand yen: the account's row and its group line show the
// overflow mark and read the figure whole, never 2,345,678.
TEST(TrendScreen, AFigureTooWideForItsColumnShowsTheMark) {
  testing::Harness h;
  fixture::make_company();
  fixture::post({{.slip = 1, .date = 20240110, .debit = 100000, .credit = 501000, .amount = 12'345'678'000LL}});
  ASSERT_GE(h.open("HRB110.DLL", "HRB110"), 0);
  h.wait(0);
  form::Control& t = h.control("TABLE1");
  int marked = 0;
  for (int row = 1; row <= t.rows(); ++row) {
    if (t.cell_value(row, 5) != Decimal(12'345'678)) continue;
    ++marked;
    EXPECT_EQ(h.cell("TABLE1", row, 5), "*******") << row;
  }
  EXPECT_GE(marked, 2);   // the account and its group line
}

}  // namespace
}  // namespace hrb
