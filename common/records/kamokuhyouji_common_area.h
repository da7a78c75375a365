// Shared record KAMOKUHYOUJI-COMMON-AREA (6 digits): the interface of the account pickers
// MAINPICK and SUBPICK.  "000000" means nothing chosen.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct KAMOKUHYOUJI_COMMON_AREA : files::Layout<KAMOKUHYOUJI_COMMON_AREA, 6> {
  static constexpr std::string_view kId = "KAMOKUHYOUJI-COMMON-AREA";

  // Main account as the user knows it: the account master's external code KM-GBCD; 000 none.
  static constexpr files::Zoned KH_SYUKM{"KH-SYUKM", 0, 3};
  // Sub-account code; 000 the main account itself, or nothing chosen.
  static constexpr files::Zoned KH_HOJYO{"KH-HOJYO", 3, 3};

  static constexpr files::FieldInfo kFields[] = {KH_SYUKM, KH_HOJYO};
};
static_assert(records::fits<KAMOKUHYOUJI_COMMON_AREA>());

}  // namespace hrb
