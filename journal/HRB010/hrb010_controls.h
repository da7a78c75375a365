// The 92 controls of the single-line entry screen in form order (index 0 is the screen): kind,
// name, caption or edit pattern, further texts (a grid's further column captions, a label's
// second caption), start state and design geometry.  The table is transcribed from the screen's
// design; layout() turns it into the form.
#pragma once

#include <string_view>

#include "runtime/form/types.h"

namespace hrb::hrb010 {

enum class K { Screen, Field, Edit, Button, Label, Grid, Group, FKey, Check, Combo, Scroll, Timer };

struct ControlRow {
  int index;
  K kind;
  std::string_view name;
  std::string_view text;                         // UTF-8
  std::string_view more;    // UTF-8, "|" between texts; a timer's interval in milliseconds
  bool hidden;
  bool disabled;
  form::Rect rect;
};

inline constexpr int kControlCount = 92;
extern const ControlRow kControls[kControlCount];

}  // namespace hrb::hrb010
