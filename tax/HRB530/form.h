// The controls of the comparison screen HRB530, in the order of its handle table (0-86).
#pragma once

#include <span>

#include "runtime/form/definition.h"

namespace hrb::hrb530 {
std::span<const form::Row> screen_form();
}  // namespace hrb::hrb530
