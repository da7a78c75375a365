// Shared record HRB290-RECOVERY-RESULT (1 digit): whether the recovery that the start controller
// asked for after an abnormal end is still owed.  The start controller sets it to 1 when it
// finds the running mark set; the recovery screen sets it to 0 when a recover-and-aggregate run
// ends successfully.  While it is 1 a normal end of the program leaves the running mark set, so
// that the next start recovers again.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB290_RECOVERY_RESULT : files::Layout<HRB290_RECOVERY_RESULT, 1> {
  static constexpr std::string_view kId = "HRB290-RECOVERY-RESULT";

  static constexpr files::Zoned RECOVERY_PENDING{"RECOVERY-PENDING", 0, 1};

  static constexpr files::FieldInfo kFields[] = {RECOVERY_PENDING};
};
static_assert(records::fits<HRB290_RECOVERY_RESULT>());

}  // namespace hrb
