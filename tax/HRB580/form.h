// The sheet of the simplified-taxation hub HRB580: its 161 controls in design order.
#pragma once

#include <span>

#include "runtime/form/definition.h"

namespace hrb::hrb580 {

std::span<const form::Row> hub_form();

}  // namespace hrb::hrb580
