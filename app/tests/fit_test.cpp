// Screen fitting of the program's screens: the menus and sub-menus are design class 0, centred;
// the controller, the splash and the version screen have no fitting.
#include <gtest/gtest.h>

#include "fixture.h"
#include "runtime/text/text.h"

namespace hrb::app_test {
namespace {

struct Display {
  int width, height;
  int factor;   // thousandths; 0: as designed
};

int scale(int v, int f) { return f == 0 ? v : v * f / 1000; }

TEST(Fitting, MenusAreClassZeroAndCentred) {
  ASSERT_TRUE(have_support_library()) << "TQSUP is not built";
  struct Screen {
    const char* name;
    form::Rect design;
  };
  const Screen screens[] = {{"NRMENU1", {300, 264, 640, 420}}, {"NRMENU2", {253, 255, 640, 420}},
                            {"NRMENU3", {148, 258, 640, 420}}, {"NRMENU4", {170, 253, 640, 420}},
                            {"GBCDMENU", {0, 0, 640, 298}},    {"GKMENU", {238, 145, 640, 298}}};
  for (Display d : {Display{640, 480, 0}, Display{799, 600, 0}, Display{800, 600, 1250}, Display{800, 480, 1250},
                    Display{1024, 768, 1500}, Display{1920, 1080, 1500}}) {
    for (const Screen& s : screens) {
      SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(d.width) + "x" + std::to_string(d.height));
      // The menus need no installation data: a bare folder with the control file.
      testing::Harness h({.mkinstall = false, .display = {d.width, d.height}});
      write_control("0000", '1');
      ASSERT_GE(h.open_program_screen(s.name), 0);
      form::Screen& scr = h.screen(s.name);
      form::Rect want = s.design;
      if (d.factor) {
        want.width = scale(s.design.width, d.factor);
        want.height = scale(s.design.height, d.factor);
        want.left = (d.width - want.width) / 2;
        want.top = (d.height - want.height) / 2;
      }
      EXPECT_EQ(scr.rect(), want);
      const form::Control& pf12 = scr.control("PF12");
      const form::Rect r = pf12.def().rect;
      EXPECT_EQ(pf12.rect(), (form::Rect{scale(r.left, d.factor), scale(r.top, d.factor), scale(r.width, d.factor),
                                         scale(r.height, d.factor)}));
      EXPECT_EQ(pf12.font_size(), scale(16, d.factor));
      EXPECT_EQ(scr.control("I-SYORI").font_size(), scale(24, d.factor));
      if (form::Control* bar = scr.find("MENU1")) {
        EXPECT_EQ(bar->font_size(), 16) << "menu items are never fitted";
      }
    }
  }
}

TEST(Fitting, SplashIsOnlyCentredAndVersionScreenKeepsItsPlace) {
  for (Display d : {Display{640, 480, 0}, Display{1024, 768, 0}, Display{300, 300, 0}}) {
    SCOPED_TRACE(d.width);
    testing::HarnessOptions o;
    o.display = {d.width, d.height};
    testing::Harness h(o);
    ASSERT_GE(h.open_program_screen("SPLASH"), 0);
    // A splash larger than the display gets a negative place: half the overflow, toward zero.
    EXPECT_EQ(h.screen("SPLASH").rect(), (form::Rect{(d.width - 383) / 2, (d.height - 338) / 2, 383, 338}));
    EXPECT_EQ(h.screen("SPLASH").control("IMAGE1").rect(), (form::Rect{0, 0, 377, 333}));
    ASSERT_GE(h.open_program_screen("VER"), 0);
    EXPECT_EQ(h.screen("VER").rect(), (form::Rect{92, 76, 365, 212}));
    EXPECT_EQ(h.screen("VER").control("B-OK").font_size(), 18);
  }
}

}  // namespace
}  // namespace hrb::app_test
