// Shared record RB070-INTERFACE (23 digits): between the single-line entry and the general
// ledger browse opened beside it.  The ledger's close sets all 23 digits to zeros.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct RB070_INTERFACE : files::Layout<RB070_INTERFACE, 23> {
  static constexpr std::string_view kId = "RB070-INTERFACE";

  // 1 while the ledger runs as opened by the single-line entry's F9; 0 otherwise or once closed.
  static constexpr files::Zoned IF_CALL_KB{"IF-CALL-KB", 0, 1};
  // Journal changed: the entry sets 1 after each posting; the ledger sets 0 when it refreshes.
  static constexpr files::Zoned IF_UPD_KB{"IF-UPD-KB", 1, 1};
  // Account and date to start with (external main code, sub-account, YYYYMMDD); no screen fills
  // them, so they hold zeros.
  static constexpr files::Zoned IF_KMCD{"IF-KMCD", 2, 3};
  static constexpr files::Zoned IF_HJCD{"IF-HJCD", 5, 3};
  static constexpr files::Zoned IF_YMD{"IF-YMD", 8, 8};
  // Slip number chosen in the ledger (with request 03).
  static constexpr files::Zoned IF_SWNO{"IF-SWNO", 16, 5};
  // Request: 00 none, 01 back to the entry (from the ledger), 02 to the ledger (from the entry),
  // 03 load the slip IF-SWNO (from the ledger).
  static constexpr files::Zoned IF_REQ{"IF-REQ", 21, 2};

  static constexpr files::FieldInfo kFields[] = {IF_CALL_KB, IF_UPD_KB, IF_KMCD, IF_HJCD, IF_YMD, IF_SWNO, IF_REQ};
};
static_assert(records::fits<RB070_INTERFACE>());

}  // namespace hrb
