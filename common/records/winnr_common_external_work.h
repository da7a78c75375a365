// Shared record WINNR-COMMON-EXTERNAL-WORK (4 bytes): the menu loop of the start-up controller.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct WINNR_COMMON_EXTERNAL_WORK : files::Layout<WINNR_COMMON_EXTERNAL_WORK, 4> {
  static constexpr std::string_view kId = "WINNR-COMMON-EXTERNAL-WORK";

  // Main menu to open next: 1 NRMENU1 (setup), 2 NRMENU2 (daily), 3 NRMENU3 (year end),
  // 4 NRMENU4 (data); 0 ends the program.
  static constexpr files::Bin16 MENU_REQUEST_NO{"MENU-REQUEST-NO", 0};
  // Main menu opened last; 0 before the first.
  static constexpr files::Bin16 MENU_LAST_NO{"MENU-LAST-NO", 2};

  static constexpr files::FieldInfo kFields[] = {MENU_REQUEST_NO, MENU_LAST_NO};
};
static_assert(records::fits<WINNR_COMMON_EXTERNAL_WORK>());

}  // namespace hrb
