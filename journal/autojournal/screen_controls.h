// The form of the import screen HRB280 (自動仕訳作成): 258 controls, each control's number its
// form index (0 is the screen), written by screen_controls.py from the screen's control list.
// The fields of a journal line are arrays of five (element n on line n); R-SLC is an array of two.
#pragma once

#include <span>
#include <string_view>

#include "runtime/form/definition.h"

namespace hrb::autojournal {

inline constexpr int kControlCount = 258;

// A control's first number and its elements, as the control list gives them.
struct ControlNumber {
  std::string_view name;
  int first = 0;
  int elements = 1;
};

std::span<const form::Row> control_rows();          // row 0 is the screen
std::span<const ControlNumber> control_numbers();

}  // namespace hrb::autojournal
