// Test check of the outside screens: every control with a place lies inside the client area of
// its window, as the Qt front end draws it (the screen's rect is the outer frame: a border of 3
// pixels all round and a title bar of 19; a screen with a menu bar loses 20 more).
#pragma once

#include <gtest/gtest.h>

#include "runtime/form/screen.h"

namespace hrb::outside_test {

inline void expect_controls_inside_client(const form::Screen& s) {
  constexpr int kBorder = 3, kCaption = 19, kMenuBar = 20;
  bool menu_bar = false;
  for (const form::Control* c : s.controls())
    if (c && c->kind() == form::ControlKind::MenuItem) menu_bar = true;
  const form::Rect outer = s.rect();
  const int width = outer.width - 2 * kBorder;
  const int height = outer.height - 2 * kBorder - kCaption - (menu_bar ? kMenuBar : 0);
  for (std::size_t i = 1; i < s.controls().size(); ++i) {
    const form::Control& c = *s.controls()[i];
    if (c.kind() == form::ControlKind::MenuItem || c.kind() == form::ControlKind::Timer) continue;
    const form::Rect r = c.rect();
    EXPECT_GE(r.left, 0) << c.name();
    EXPECT_GE(r.top, 0) << c.name();
    EXPECT_LE(r.left + r.width, width) << c.name() << " leaves the window on the right";
    EXPECT_LE(r.top + r.height, height) << c.name() << " leaves the window at the bottom";
  }
}

}  // namespace hrb::outside_test
