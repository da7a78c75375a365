// The one screen of the rate-change conversions, with the settings of each: the 10 % conversion
// HRB820 (消費税10％対応, data menu ⑦) and the 8 % conversion HRB810 (消費税８％対応, opened by its
// library name), which also installs the rate master and the four account models from the
// version-up copies when it opens.  The screen shows the current company, its fiscal period and
// business type; F2 asks, converts in one unit (rate_change.h) and tells the counts; F12 closes.
#pragma once

#include <string_view>

#include "runtime/form/module.h"

namespace hrb::tax {

struct RateChangeSettings {
  std::string_view screen;        // HRB820, HRB810
  std::string_view caption;       // UTF-8
  std::string_view rate;          // UTF-8 "10％", "８％": in the texts of the screen and its messages
  bool eight_percent = false;     // the 8 % conversion (and its installation of the system files)
};
inline constexpr RateChangeSettings kTenPercent{"HRB820", "消費税10％対応", "10％", false};
inline constexpr RateChangeSettings kEightPercent{"HRB810", "消費税８％対応", "８％", true};

form::ScreenFactory rate_change_screen(const RateChangeSettings& settings);

}  // namespace hrb::tax
