// Shared record HRB150-COMMON-AREA (4 digits): the page walk between the general statements hub
// and its page screens.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB150_COMMON_AREA : files::Layout<HRB150_COMMON_AREA, 4> {
  static constexpr std::string_view kId = "HRB150-COMMON-AREA";

  // How the page was left: 1 next page, 2 previous page, anything else back to the hub.
  static constexpr files::Zoned W_EXIT_CODE{"W-EXIT-CODE", 0, 1};
  // Page being shown or about to be opened (1 to 25); written only by the hub.
  static constexpr files::Zoned W_SCR{"W-SCR", 1, 3};

  static constexpr files::FieldInfo kFields[] = {W_EXIT_CODE, W_SCR};
};
static_assert(records::fits<HRB150_COMMON_AREA>());

}  // namespace hrb
