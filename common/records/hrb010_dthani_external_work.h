// Shared record HRB010-DTHANI-EXTERNAL-WORK (184 digits): the entry date range and the company's
// period dates, shared by the three journal-entry modules and their date-range screens.  Dates
// are YYYYMMDD in the company's calendar (era years when it keeps the era calendar).
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB010_DTHANI_EXTERNAL_WORK : files::Layout<HRB010_DTHANI_EXTERNAL_WORK, 184> {
  static constexpr std::string_view kId = "HRB010-DTHANI-EXTERNAL-WORK";

  // First and last date of the entry date range.
  static constexpr files::Zoned CJ_DATE_S{"CJ-DATE-S", 0, 8};
  static constexpr files::Zoned CJ_DATE_E{"CJ-DATE-E", 8, 8};
  // Fiscal-year start date (company master JM-KYMD).
  static constexpr files::Zoned CJ_KISYU{"CJ-KISYU", 16, 8};
  // Copy of the company master's period closing dates JM-SYMD 1 to 20; element 20 is the last
  // date an entry may carry.
  static constexpr files::Zoned CJ_SYMD{"CJ-SYMD", 24, 8, 0, false, 20, 8};

  static constexpr files::FieldInfo kFields[] = {CJ_DATE_S, CJ_DATE_E, CJ_KISYU, CJ_SYMD};
};
static_assert(records::fits<HRB010_DTHANI_EXTERNAL_WORK>());

}  // namespace hrb
