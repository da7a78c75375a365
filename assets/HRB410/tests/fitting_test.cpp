// The asset card and its sub-screens on a laptop display: laid out for an 800-pixel display, they
// grow with it as the other screens laid out so do (1.2 times their size and font above 800
// pixels, centred), rather than keeping the size of an 800 x 600 display with an 11-pixel font
// whose digits cannot be told apart.
#include <gtest/gtest.h>

#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

TEST(AssetScreensFitting, GrowWithA1366x768DisplayAsTheOtherScreens) {
  struct Case {
    const char* screen;
    form::Rect rect;            // fitted: the design size x 1.2, centred on 1366 x 768
    int font;                   // 11 x 1.2
    const char* control;        // a control of figures and what it becomes
    form::Rect control_rect;
  };
  const Case cases[] = {
      {"HRB410", {203, 24, 960, 720}, 13, "GI-SYUTOKUGK", {666, 170, 132, 24}},
      {"HRB410K1", {203, 180, 960, 408}, 13, "GK-TBL", {13, 34, 936, 204}},
      {"HRB410S1", {339, 102, 688, 564}, 13, "TABLE1", {9, 7, 661, 456}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    testing::Harness h({.display = {1366, 768}});
    fixture::make_company();
    ASSERT_GE(h.open("HRB410.DLL", c.screen), 0);
    ASSERT_TRUE(h.is_open(c.screen));
    form::Screen& s = h.screen(c.screen);
    EXPECT_EQ(s.rect(), c.rect);
    EXPECT_EQ(s.self().font_size(), c.font);
    const form::Control& figures = h.control(c.screen, c.control);
    EXPECT_EQ(figures.rect(), c.control_rect);
    EXPECT_EQ(figures.font_size(), c.font);
  }
}

}  // namespace
}  // namespace hrb
