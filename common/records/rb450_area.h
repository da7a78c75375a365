// Shared record RB450-AREA (70 bytes): the company and fiscal year of the raising-cost list
// HRB450, written when the list opens, read by its print selection.  KISHUBI-W is the first day
// of the year with a western year (the list's cut-off); the other dates are the company master's
// as stored.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct RB450_AREA : files::Layout<RB450_AREA, 70> {
  static constexpr std::string_view kId = "RB450-AREA";

  static constexpr files::Zoned RB450_JCD{"RB450-JCD", 0, 6};
  static constexpr files::X RB450_JNAME{"RB450-JNAME", 6, 40};
  static constexpr files::Zoned RB450_KISHUBI_W{"RB450-KISHUBI-W", 46, 8};
  static constexpr files::Zoned RB450_KISHUBI{"RB450-KISHUBI", 54, 8};
  static constexpr files::Zoned RB450_KIMATUBI{"RB450-KIMATUBI", 62, 8};

  static constexpr files::FieldInfo kFields[] = {RB450_JCD, RB450_JNAME, RB450_KISHUBI_W, RB450_KISHUBI, RB450_KIMATUBI};
};
static_assert(records::fits<RB450_AREA>());

}  // namespace hrb
