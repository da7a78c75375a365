// Shared record SYSTEM-WORK-COMMON-EXT-AREA (129 bytes): the open request that a menu entry or a
// chained hand-over leaves for the menu's open step.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct SYSTEM_WORK_COMMON_EXT_AREA : files::Layout<SYSTEM_WORK_COMMON_EXT_AREA, 129> {
  static constexpr std::string_view kId = "SYSTEM-WORK-COMMON-EXT-AREA";

  // Set to 0 by the start-up controller; nothing depends on it.
  static constexpr files::Zoned SYS_BTRV_FLAG{"SYS-BTRV-FLAG", 0, 1};
  // Module library to open next ("HRB310.DLL"); blanks: no request.
  static constexpr files::X SYS_OPEN_DLL_NAME{"SYS-OPEN-DLL-NAME", 1, 64};
  // Screen to open in that library ("HRB310").
  static constexpr files::X SYS_OPEN_SHEET_NAME{"SYS-OPEN-SHEET-NAME", 65, 64};

  static constexpr files::FieldInfo kFields[] = {SYS_BTRV_FLAG, SYS_OPEN_DLL_NAME, SYS_OPEN_SHEET_NAME};
};
static_assert(records::fits<SYSTEM_WORK_COMMON_EXT_AREA>());

}  // namespace hrb
