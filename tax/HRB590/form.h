// The sheet of the standard-taxation hub HRB590: its 103 controls.
#pragma once

#include <span>

#include "runtime/form/definition.h"

namespace hrb::hrb590 {

std::span<const form::Row> hub_form();

}  // namespace hrb::hrb590
