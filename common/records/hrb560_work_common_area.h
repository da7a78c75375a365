// Shared record HRB560-WORK-COMMON-AREA (464 bytes): the consumption-tax ledger's three screens
// hand the choices of a print to each other through it.  The selection screen presets it when it
// opens (and keeps the six detail options in HRB560.INI), the account-range list edits the 15
// ranges, the detail options screen the six options, and the print reads both.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB560_WORK_COMMON_AREA : files::Layout<HRB560_WORK_COMMON_AREA, 464> {
  static constexpr std::string_view kId = "HRB560-WORK-COMMON-AREA";

  // 15 account ranges, entry k at 12(k - 1): the first and last account (3-digit code as the
  // user types it, then sub-account 000).  A last account of 000000 is an empty entry.
  static constexpr files::Zoned W560_CODE_FROM{"W560-CODE-FROM", 0, 6, 0, false, 15, 12};
  static constexpr files::Zoned W560_CODE_TO{"W560-CODE-TO", 6, 6, 0, false, 15, 12};
  // Defaults of the selection screen's fields, set when it opens.
  static constexpr files::Zoned W560_PAGENO{"W560-PAGENO", 180, 5};
  static constexpr files::X W560_RESERVE1{"W560-RESERVE1", 185, 1};
  static constexpr files::Zoned W560_SITEI2{"W560-SITEI2", 186, 1};       // 1 非課税分, 2 課税分, 3 両方
  static constexpr files::Zoned W560_HANI_L{"W560-HANI-L", 187, 2};
  static constexpr files::Zoned W560_HANI_H{"W560-HANI-H", 189, 2};
  static constexpr files::Zoned W560_KMKAIPE_KB{"W560-KMKAIPE-KB", 191, 1};  // 1 no page per period, 2 one
  static constexpr files::Zoned W560_RESERVE2{"W560-RESERVE2", 192, 1};
  static constexpr files::Zoned W560_KMHANI_KB{"W560-KMHANI-KB", 193, 1};    // 1 every account, 2 ranges
  // The six detail options (HRB560.INI).
  static constexpr files::Zoned W560_TEKI_KB{"W560-TEKI-KB", 194, 1};   // descriptions: 1 yes, 2 no
  // Account name: 1 every page, 2 an account's first page only.
  static constexpr files::Zoned W560_KMNM_KB{"W560-KMNM-KB", 195, 1};
  static constexpr files::Zoned W560_JMCD_KB{"W560-JMCD-KB", 196, 1};   // company code: 1 yes, 2 no
  // Company name: 1 every page, 2 an account's first page, 3 the first page of a range only.
  static constexpr files::Zoned W560_JMNM_KB{"W560-JMNM-KB", 197, 1};
  // Page numbers: 1 yes, 2 no, 3 from the start page for each account.
  static constexpr files::Zoned W560_PGNO_KB{"W560-PGNO-KB", 198, 1};
  // Slip numbers: 1 yes (form HRB560A), 2 no (form HRB560B).
  static constexpr files::Zoned W560_SWNO_KB{"W560-SWNO-KB", 199, 1};
  // The text of the message a ledger screen is about to show, padded with blanks.
  static constexpr files::X W560_MSG{"W560-MSG", 200, 256};
  // The range list last opened ("HRB560K1").
  static constexpr files::X W560_CHILD{"W560-CHILD", 456, 8};

  static constexpr files::FieldInfo kFields[] = {
      W560_CODE_FROM, W560_CODE_TO,   W560_PAGENO,  W560_RESERVE1, W560_SITEI2,  W560_HANI_L,
      W560_HANI_H,    W560_KMKAIPE_KB, W560_RESERVE2, W560_KMHANI_KB, W560_TEKI_KB, W560_KMNM_KB,
      W560_JMCD_KB,   W560_JMNM_KB,   W560_PGNO_KB, W560_SWNO_KB,  W560_MSG,     W560_CHILD};
};
static_assert(records::fits<HRB560_WORK_COMMON_AREA>());

}  // namespace hrb
