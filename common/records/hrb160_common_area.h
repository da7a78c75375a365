// Shared record HRB160-COMMON-AREA (4 digits): the page walk between the real-estate statements
// hub and its page screens.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB160_COMMON_AREA : files::Layout<HRB160_COMMON_AREA, 4> {
  static constexpr std::string_view kId = "HRB160-COMMON-AREA";

  // How the page was left: 1 next page (F9), 2 previous page (F8), 0 back to the hub (F12).
  static constexpr files::Zoned PAGE_EXIT_CODE{"PAGE-EXIT-CODE", 0, 1};
  // Page the hub opened last or is about to open (1 to 20); written only by the hub.
  static constexpr files::Zoned PAGE_SCREEN_NO{"PAGE-SCREEN-NO", 1, 3};

  static constexpr files::FieldInfo kFields[] = {PAGE_EXIT_CODE, PAGE_SCREEN_NO};
};
static_assert(records::fits<HRB160_COMMON_AREA>());

}  // namespace hrb
