// Shared record JRDICT-COMMON-AREA (267 bytes): the journal dictionary's hand-over of one entry
// to the journal-entry screens.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct JRDICT_COMMON_AREA : files::Layout<JRDICT_COMMON_AREA, 267> {
  static constexpr std::string_view kId = "JRDICT-COMMON-AREA";

  // "0" nothing taken over (also the reset value); "1" an entry was taken over and no line after
  // the first has an account; "2" one of lines 2 to 7 has a debit or a credit account.
  static constexpr files::Zoned SWJ_RESULT{"SWJ-RESULT", 0, 1};
  // Seven lines of 38 bytes, line n at 1 + 38(n - 1).  No sub-accounts and no tax classes: the
  // entry screen checks the codes again as typed codes.
  static constexpr files::Zoned SWJ_KAR1{"SWJ-KAR1", 1, 3, 0, false, 7, 38};      // debit, external code KM-GBCD; 000 none
  static constexpr files::Packed SWJ_KINGKR{"SWJ-KINGKR", 4, 11, 0, true, 7, 38};  // debit amount
  static constexpr files::Zoned SWJ_KAS1{"SWJ-KAS1", 10, 3, 0, false, 7, 38};     // credit, external code; 000 none
  static constexpr files::Packed SWJ_KINGKS{"SWJ-KINGKS", 13, 11, 0, true, 7, 38}; // credit amount
  static constexpr files::X SWJ_TEKI1{"SWJ-TEKI1", 19, 20, 7, 38};                 // description

  static constexpr files::X SWJ_LINE{"SWJ-LINE", 1, 38, 7, 38};

  static constexpr files::FieldInfo kFields[] = {SWJ_RESULT, SWJ_KAR1, SWJ_KINGKR, SWJ_KAS1, SWJ_KINGKS, SWJ_TEKI1};
  static constexpr files::FieldInfo kGroups[] = {SWJ_LINE};
};
static_assert(records::fits<JRDICT_COMMON_AREA>());

}  // namespace hrb
