// Shared record RB460-AREA (65 bytes): the company, fiscal year and cattle asset code of the
// dairy-cattle depreciation schedule HRB460, written when the schedule opens and read by its
// print selection HRB460H1.  The dates are the company master's as stored (the year an era year
// when the company keeps era dates).
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct RB460_AREA : files::Layout<RB460_AREA, 65> {
  static constexpr std::string_view kId = "RB460-AREA";

  static constexpr files::Zoned RB460_MJCD{"RB460-MJCD", 0, 6};           // company code
  static constexpr files::X RB460_MJNAM{"RB460-MJNAM", 6, 40};            // company name
  static constexpr files::Zoned RB460_KISHUBI{"RB460-KISHUBI", 46, 8};    // first day of the year
  static constexpr files::Zoned RB460_KIMATUBI{"RB460-KIMATUBI", 54, 8};  // last day of the year
  static constexpr files::Zoned RB460_SSCD{"RB460-SSCD", 62, 3};          // asset code of the cattle

  static constexpr files::FieldInfo kFields[] = {RB460_MJCD, RB460_MJNAM, RB460_KISHUBI, RB460_KIMATUBI,
                                                 RB460_SSCD};
};
static_assert(records::fits<RB460_AREA>());

}  // namespace hrb
