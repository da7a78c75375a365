// The rows the consumption-tax hubs' forms are drawn with (HRB580, HRB590, HRB530): the grey
// ground, the cyan captions, the white fields the user types into and the light display-only
// fields, and the picture of an amount of eleven digits.
//
//   using namespace tax::form_rows;
//   cap("LABEL1", {20, 116, 90, 20}, "卸 　売 　業"), in("GI-1SYU-URI", {110, 116, 85, 20}, kAmount),
#pragma once

#include <string_view>

#include "runtime/form/definition.h"

namespace hrb::tax::form_rows {

using namespace form;

inline constexpr Color kGrey = Color::rgb(192, 192, 192);
inline constexpr Color kCyan = Color::rgb(0, 255, 255);
inline constexpr Color kLight = Color::rgb(231, 231, 231);
inline constexpr Color kWhite = Color::rgb(255, 255, 255);

// An amount as the work areas and the master keep it: eleven digits and the sign.
inline constexpr std::string_view kAmount = "---,---,---,--9";

constexpr RowBuilder cap(std::string_view name, Rect r, std::string_view text = {}) {
  return label(name, r, text).back(kCyan);
}
constexpr RowBuilder in(std::string_view name, Rect r, std::string_view pattern) {
  return field(name, r, pattern).back(kWhite);
}
constexpr RowBuilder out(std::string_view name, Rect r, std::string_view pattern) {
  return field(name, r, pattern).back(kLight).display_only().tab_stop(false);
}

}  // namespace hrb::tax::form_rows
