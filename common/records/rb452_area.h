// Shared record RB452-AREA (70 bytes): the company and fiscal year of the sale statement
// HRB452, written when the statement opens, read by its print selection.  KISHUBI-W is the
// first day of the year with a western year (the cut-off of the sales listed); the other dates
// are the company master's as stored.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct RB452_AREA : files::Layout<RB452_AREA, 70> {
  static constexpr std::string_view kId = "RB452-AREA";

  static constexpr files::Zoned RB452_JCD{"RB452-JCD", 0, 6};
  static constexpr files::X RB452_JNAME{"RB452-JNAME", 6, 40};
  static constexpr files::Zoned RB452_KISHUBI_W{"RB452-KISHUBI-W", 46, 8};
  static constexpr files::Zoned RB452_KISHUBI{"RB452-KISHUBI", 54, 8};
  static constexpr files::Zoned RB452_KIMATUBI{"RB452-KIMATUBI", 62, 8};

  static constexpr files::FieldInfo kFields[] = {RB452_JCD, RB452_JNAME, RB452_KISHUBI_W, RB452_KISHUBI, RB452_KIMATUBI};
};
static_assert(records::fits<RB452_AREA>());

}  // namespace hrb
