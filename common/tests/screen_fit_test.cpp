#include "common/screen_fit.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"

namespace hrb::common {
namespace {

using form::FitClass;
using form::Rect;

class Screen : public form::Program {
 public:
  Screen(form::Runtime& rt, form::FormDef def) : Program(rt, std::move(def)) {}
};

// A screen designed 640 x 420 at 10, 20, font 12, with a control of every sort the fitting
// treats apart.
form::FormDef design(FitClass cls) {
  form::FormDef f("TEST01", sj("テスト"), {10, 20, 640, 420});
  f.fit(cls).font(sj("ＭＳ ゴシック"), 12);
  f.label("L1", {20, 40, 100, 80}, sj("見出し")).font_size(16);
  f.field("F1", {-13, 15, 9, 13}, "ZZ9").font_size(9);
  f.field("HID", {100, 100, 50, 20}, "9").hidden();
  f.field("ARR", {200, 10, 40, 20}, "9").array(3, 0, 30);
  f.grid("G1", {300, 200, 300, 150}, 5, {form::col(sj("項目"), 100), form::num_col(sj("金額"), 75, "ZZ9")}).col0_width(31);
  f.grid("G0", {10, 300, 100, 60}, 2, {});
  f.timer("TIMER1", 100);
  f.menu("MENU1", sj("設定"));
  return f;
}

class ScreenFitTest : public ::testing::Test {
 protected:
  ScreenFitTest() : host_(clock_), rt_(host_) {}
  std::unique_ptr<Screen> open(FitClass cls, int width, int height = 768) {
    host_.set_display_size({width, height});
    return std::make_unique<Screen>(rt_, design(cls));
  }
  platform::VirtualClock clock_{platform::DateTime{2024, 4, 1, 9, 0, 0, 0}};
  form::HeadlessHost host_;
  form::Runtime rt_;
};

TEST(ResoFactor, FactorTableAtTheThreshold) {
  struct Row {
    FitClass cls;
    int w640, w799, w800, w801, w1024;
  };
  const Row rows[] = {
      {FitClass::Class0, 0, 0, 1250, 1500, 1500},
      {FitClass::Class1, 800, 800, 0, 1200, 1200},
      {FitClass::Fixed, 800, 800, 0, 1000, 1000},
      {FitClass::None, 0, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.cls));
    EXPECT_EQ(reso_factor(r.cls, 640), r.w640);
    EXPECT_EQ(reso_factor(r.cls, 799), r.w799);
    EXPECT_EQ(reso_factor(r.cls, 800), r.w800);
    EXPECT_EQ(reso_factor(r.cls, 801), r.w801);
    EXPECT_EQ(reso_factor(r.cls, 1024), r.w1024);
  }
  EXPECT_EQ(reso_factor(FitClass::Class0, 1920), 1500);
}

TEST(ResoFactor, ProductsTruncateTowardZero) {
  EXPECT_EQ(reso_scale(9, 1250), 11);
  EXPECT_EQ(reso_scale(9, 800), 7);
  EXPECT_EQ(reso_scale(13, 1500), 19);
  EXPECT_EQ(reso_scale(15, 800), 12);
  EXPECT_EQ(reso_scale(-13, 1500), -19);
  EXPECT_EQ(reso_scale(16, 1000), 16);
}

// Screen and control geometry for each class at each display width of the table.
TEST_F(ScreenFitTest, ScreenAndControlsByClassAndWidth) {
  struct Case {
    FitClass cls;
    int width;
    int factor;
    Rect screen;          // after the fitting
    Rect label;           // L1, designed 20, 40, 100, 80
    int label_font;       // designed 16
  };
  const Rect as_designed{10, 20, 640, 420}, l1{20, 40, 100, 80};
  const Case cases[] = {
      {FitClass::Class0, 640, 0, as_designed, l1, 16},
      {FitClass::Class0, 799, 0, as_designed, l1, 16},
      {FitClass::Class0, 800, 1250, {0, 121, 800, 525}, {25, 50, 125, 100}, 20},
      {FitClass::Class0, 801, 1500, {-79, 69, 960, 630}, {30, 60, 150, 120}, 24},
      {FitClass::Class0, 1024, 1500, {32, 69, 960, 630}, {30, 60, 150, 120}, 24},
      {FitClass::Class1, 640, 800, {64, 216, 512, 336}, {16, 32, 80, 64}, 12},
      {FitClass::Class1, 799, 800, {143, 216, 512, 336}, {16, 32, 80, 64}, 12},
      {FitClass::Class1, 800, 0, as_designed, l1, 16},
      {FitClass::Class1, 801, 1200, {16, 132, 768, 504}, {24, 48, 120, 96}, 19},
      {FitClass::Class1, 1024, 1200, {128, 132, 768, 504}, {24, 48, 120, 96}, 19},
      {FitClass::Fixed, 640, 800, {64, 216, 512, 336}, {16, 32, 80, 64}, 12},
      {FitClass::Fixed, 799, 800, {143, 216, 512, 336}, {16, 32, 80, 64}, 12},
      {FitClass::Fixed, 800, 0, as_designed, l1, 16},
      {FitClass::Fixed, 801, 1000, {80, 174, 640, 420}, l1, 16},
      {FitClass::Fixed, 1024, 1000, {192, 174, 640, 420}, l1, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("class " + std::to_string(static_cast<int>(c.cls)) + " width " + std::to_string(c.width));
    auto s = open(c.cls, c.width);
    EXPECT_EQ(change_reso(*s), c.factor);
    EXPECT_EQ(s->screen().rect(), c.screen);
    EXPECT_EQ(s->control("L1").rect(), c.label);
    EXPECT_EQ(s->control("L1").font_size(), c.label_font);
  }
}

TEST_F(ScreenFitTest, WorkedExamplesOfTheScreen) {
  // 640 x 420, class 0 on 800 x 600: 800 x 525 at 0, 37; on 1024 x 768: 960 x 630 at 32, 69.
  auto a = open(FitClass::Class0, 800, 600);
  change_reso(*a);
  EXPECT_EQ(a->screen().rect(), (Rect{0, 37, 800, 525}));
  EXPECT_EQ(a->screen().self().font_size(), 15);
  auto b = open(FitClass::Class0, 1024, 768);
  change_reso(*b);
  EXPECT_EQ(b->screen().rect(), (Rect{32, 69, 960, 630}));
  // Class 1 on 640 x 480: 512 x 336 at 64, 72.
  auto c = open(FitClass::Class1, 640, 480);
  change_reso(*c);
  EXPECT_EQ(c->screen().rect(), (Rect{64, 72, 512, 336}));
  // 800 x 480: the height never changes the factor; the top goes negative (-45 / 2 = -22).
  auto d = open(FitClass::Class0, 800, 480);
  change_reso(*d);
  EXPECT_EQ(d->screen().rect(), (Rect{0, -22, 800, 525}));
}

TEST_F(ScreenFitTest, EveryControlButTimersAndMenuItems) {
  auto s = open(FitClass::Class0, 1024);
  const Rect timer = s->control("TIMER1").rect(), menu = s->control("MENU1").rect();
  const int timer_font = s->control("TIMER1").font_size(), menu_font = s->control("MENU1").font_size();
  change_reso(*s);
  // Odd values lose their fraction, negative ones toward zero.
  EXPECT_EQ(s->control("F1").rect(), (Rect{-19, 22, 13, 19}));
  EXPECT_EQ(s->control("F1").font_size(), 13);
  EXPECT_EQ(s->control("HID").rect(), (Rect{150, 150, 75, 30}));   // hidden controls too
  for (int i = 1; i <= 3; ++i)                                      // each element of an array
    EXPECT_EQ(s->control("ARR", i).rect(), (Rect{300, 15 + 45 * (i - 1), 60, 30})) << i;
  EXPECT_EQ(s->control("TIMER1").rect(), timer);
  EXPECT_EQ(s->control("TIMER1").font_size(), timer_font);
  EXPECT_EQ(s->control("MENU1").rect(), menu);
  EXPECT_EQ(s->control("MENU1").font_size(), menu_font);
}

TEST_F(ScreenFitTest, GridDataColumnsScaleCaptionColumnKeepsItsWidth) {
  auto s = open(FitClass::Class1, 640);
  change_reso(*s);
  form::Control& g = s->control("G1");
  EXPECT_EQ(g.rect(), (Rect{240, 160, 240, 120}));
  EXPECT_EQ(g.col_width(0), 31);
  EXPECT_EQ(g.col_width(1), 80);
  EXPECT_EQ(g.col_width(2), 60);
  EXPECT_EQ(g.row_height(), 16);       // rows and captions of 20 at 0.8
  EXPECT_EQ(g.caption_height(), 16);
  // A grid without data columns: only its own place and size.
  EXPECT_EQ(s->control("G0").rect(), (Rect{8, 240, 80, 48}));
}

TEST_F(ScreenFitTest, ScaledPlacementMultipliesTheScreensOwnLeftAndTop) {
  // The update installer's screen, class 1, not centred: at 1024 left 190, top 240, width 516,
  // height 195, fonts 18 and 25; at 640 left 127, top 160, 344 x 130, fonts 12 and 16.
  auto def = [] {
    form::FormDef f("WINNRUP1", sj("更新"), {159, 200, 430, 163});
    f.fit(FitClass::Class1).font(sj("ＭＳ ゴシック"), 15);
    f.label("MSG", {10, 10, 400, 40}, sj("実行しますか？")).font_size(21);
    return f;
  };
  host_.set_display_size({1024, 768});
  Screen wide(rt_, def());
  EXPECT_EQ(change_reso(wide, FitClass::Class1, Placement::Scaled), 1200);
  EXPECT_EQ(wide.screen().rect(), (Rect{190, 240, 516, 195}));
  EXPECT_EQ(wide.screen().self().font_size(), 18);
  EXPECT_EQ(wide.control("MSG").font_size(), 25);
  host_.set_display_size({640, 480});
  Screen narrow(rt_, def());
  change_reso(narrow, FitClass::Class1, Placement::Scaled);
  EXPECT_EQ(narrow.screen().rect(), (Rect{127, 160, 344, 130}));
  EXPECT_EQ(narrow.screen().self().font_size(), 12);
  EXPECT_EQ(narrow.control("MSG").font_size(), 16);
  host_.set_display_size({800, 600});
  Screen same(rt_, def());
  EXPECT_EQ(change_reso(same, FitClass::Class1, Placement::Scaled), 0);
  EXPECT_EQ(same.screen().rect(), (Rect{159, 200, 430, 163}));
}

TEST_F(ScreenFitTest, ScreensWithoutFittingAndFilteredControls) {
  auto none = open(FitClass::None, 1024);
  EXPECT_EQ(change_reso(*none), 0);
  EXPECT_EQ(none->screen().rect(), (Rect{10, 20, 640, 420}));
  // A screen that fits only some of its controls.
  auto some = open(FitClass::Class0, 1024);
  change_reso(*some, FitClass::Class0, Placement::Centred, [](const form::Control& c) { return c.name() != "L1"; });
  EXPECT_EQ(some->control("L1").rect(), (Rect{20, 40, 100, 80}));
  EXPECT_EQ(some->control("HID").rect(), (Rect{150, 150, 75, 30}));
}

}  // namespace
}  // namespace hrb::common
