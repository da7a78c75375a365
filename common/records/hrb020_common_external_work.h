// Shared record HRB020-COMMON-EXTERNAL-WORK (8 digits): the slip that the transfer slip or the
// multi-line slip entry loads when it opens.  Its two items carry no names of their own
// elsewhere; they are named HRB020-SWNO and HRB020-INPUT-MODE here.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB020_COMMON_EXTERNAL_WORK : files::Layout<HRB020_COMMON_EXTERNAL_WORK, 8> {
  static constexpr std::string_view kId = "HRB020-COMMON-EXTERNAL-WORK";

  // Slip number to load; 0 none.  The slip screens set only this back to 00000 after use.
  static constexpr files::Zoned HRB020_SWNO{"HRB020-SWNO", 0, 5};
  // The single-line entry's input mode, written only when a slip chosen in its history table or
  // in the ledger is handed over: 003 asks for the delete mode, any other value the change mode.
  static constexpr files::Zoned HRB020_INPUT_MODE{"HRB020-INPUT-MODE", 5, 3};

  static constexpr files::FieldInfo kFields[] = {HRB020_SWNO, HRB020_INPUT_MODE};
};
static_assert(records::fits<HRB020_COMMON_EXTERNAL_WORK>());

}  // namespace hrb
