// The monthly trend on a laptop display: the screen fits itself wider than the display, so its
// window scrolls; the colour legend and the unit note lie in the part the window shows first.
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

}  // namespace
}  // namespace hrb
