// The single-line entry screen's form: its 92 rows in form order (row 0 is the screen).
#pragma once

#include "runtime/form/definition.h"

namespace hrb::hrb010 {

inline constexpr int kControlCount = 92;
extern const form::Row kControls[kControlCount];

}  // namespace hrb::hrb010
