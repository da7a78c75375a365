// Shared record HRB170-COMMON-AREA (4 digits): the page walk between the farm statements hub and
// its page screens.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB170_COMMON_AREA : files::Layout<HRB170_COMMON_AREA, 4> {
  static constexpr std::string_view kId = "HRB170-COMMON-AREA";

  // How the page was left: 1 next page, 2 previous page, 0 back to the hub.
  static constexpr files::Zoned HUB_EXIT_CODE{"HUB-EXIT-CODE", 0, 1};
  // Page the hub shows or is about to open (1 to 26); used by the hub alone.
  static constexpr files::Zoned HUB_SCREEN_NO{"HUB-SCREEN-NO", 1, 3};

  static constexpr files::FieldInfo kFields[] = {HUB_EXIT_CODE, HUB_SCREEN_NO};
};
static_assert(records::fits<HRB170_COMMON_AREA>());

}  // namespace hrb
