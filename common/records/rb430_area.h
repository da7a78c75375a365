// Shared record RB430-AREA (63 bytes): the company and fiscal year of the depreciation schedule
// HRB430, written when the list opens and read by its print selection HRB430H1.  Both dates are
// western, YYYYMMDD.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct RB430_AREA : files::Layout<RB430_AREA, 63> {
  static constexpr std::string_view kId = "RB430-AREA";

  static constexpr files::Zoned RB430_MJCD{"RB430-MJCD", 0, 6};           // company code
  static constexpr files::X RB430_MJNAM{"RB430-MJNAM", 6, 40};            // company name
  static constexpr files::Zoned RB430_KISHUBI{"RB430-KISHUBI", 46, 8};    // first day of the year
  static constexpr files::Zoned RB430_KIMATUBI{"RB430-KIMATUBI", 54, 8};  // last day of the year
  static constexpr files::Zoned RB430_REKIKBN{"RB430-REKIKBN", 62, 1};    // calendar kind, 1 era

  static constexpr files::FieldInfo kFields[] = {RB430_MJCD, RB430_MJNAM, RB430_KISHUBI, RB430_KIMATUBI,
                                                 RB430_REKIKBN};
};
static_assert(records::fits<RB430_AREA>());

}  // namespace hrb
