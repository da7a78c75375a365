// Shared record GLOBAL-DOUBLE-EXTERNAL-WORK (one digit): the registration's overwrite answer.
// 0 the question is open (or the company list closed without a choice), 1 overwrite the
// registered company, 2 register as a further company (also what every run starts with),
// 3 (and 4-9) do not register.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct GLOBAL_DOUBLE_EXTERNAL_WORK : files::Layout<GLOBAL_DOUBLE_EXTERNAL_WORK, 1> {
  static constexpr std::string_view kId = "GLOBAL-DOUBLE-EXTERNAL-WORK";

  static constexpr files::Zoned ANSWER{"GLOBAL-DOUBLE-EXTERNAL-WORK", 0, 1};

  static constexpr files::FieldInfo kFields[] = {ANSWER};
};
static_assert(records::fits<GLOBAL_DOUBLE_EXTERNAL_WORK>());

}  // namespace hrb
