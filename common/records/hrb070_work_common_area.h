// Shared record HRB070-WORK-COMMON-AREA (478 bytes): the general ledger's screens hand their print
// settings to each other through it: the ledger browse presets it when it opens and keeps the
// detail options in HRB070.INI, the print selection and its option screens show and store them,
// the print reads them.  It also holds the text of the message a ledger screen is about to show
// and the running balance of the account being worked on.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB070_WORK_COMMON_AREA : files::Layout<HRB070_WORK_COMMON_AREA, 478> {
  static constexpr std::string_view kId = "HRB070-WORK-COMMON-AREA";

  // 15 account ranges, entry k at 12(k - 1): the lower bound (external code, sub-account code)
  // and the upper bound, in the order of the account master's second key.  An upper bound of
  // 000000 is passed over.
  static constexpr files::Zoned RS_GBCD_L{"RS-GBCD-L", 0, 3, 0, false, 15, 12};
  static constexpr files::Zoned RS_HJCD_L{"RS-HJCD-L", 3, 3, 0, false, 15, 12};
  static constexpr files::Zoned RS_GBCD_H{"RS-GBCD-H", 6, 3, 0, false, 15, 12};
  static constexpr files::Zoned RS_HJCD_H{"RS-HJCD-H", 9, 3, 0, false, 15, 12};
  static constexpr files::Zoned WK_PAGENO{"WK-PAGENO", 180, 5};        // first page number
  // Ledger kind: 1 補助元帳, 2 総勘定元帳.
  static constexpr files::Zoned WK_TYOHYO_KB{"WK-TYOHYO-KB", 185, 1};
  // Paper: 1 continuous forms, 2 A4, 3 the dedicated ledger form.
  static constexpr files::Zoned WK_YOUSI_KB{"WK-YOUSI-KB", 186, 1};
  // Order within a day: 1 入金優先, 2 入力順.
  static constexpr files::Zoned WK_JUNJO_KB{"WK-JUNJO-KB", 187, 1};
  static constexpr files::Zoned WK_HANI_L{"WK-HANI-L", 188, 2};        // first period printed
  static constexpr files::Zoned WK_HANI_H{"WK-HANI-H", 190, 2};        // last period printed
  // A new page for each month within an account: 1 no, 2 yes.
  static constexpr files::Zoned WK_KMKAIPE_KB{"WK-KMKAIPE-KB", 192, 1};
  // 1 main accounts and sub-accounts, 2 sub-accounts only.
  static constexpr files::Zoned WK_HJOUT_KB{"WK-HJOUT-KB", 193, 1};
  // 1 every account, 2 the ranges above.
  static constexpr files::Zoned WK_KMHANI_KB{"WK-KMHANI-KB", 194, 1};
  // The detail options of the print, kept in HRB070.INI (1 yes / 2 no unless said).
  static constexpr files::Zoned WK_TEKI_KB{"WK-TEKI-KB", 195, 1};      // descriptions
  static constexpr files::Zoned WK_ZEIK_KB{"WK-ZEIK-KB", 196, 1};      // tax classes
  static constexpr files::Zoned WK_SWNO_KB{"WK-SWNO-KB", 197, 1};      // slip numbers
  // Paper feed: 1 the third line (standard), 2 the second line.
  static constexpr files::Zoned WK_KYUSI_KB{"WK-KYUSI-KB", 198, 1};
  // Account name: 1 on every page, 2 on an account's first page only.
  static constexpr files::Zoned WK_KMNM_KB{"WK-KMNM-KB", 199, 1};
  static constexpr files::Zoned WK_JMCD_KB{"WK-JMCD-KB", 200, 1};      // company code
  // Company name: 1 on every page, 2 on each account's first page, 3 on the first page only.
  static constexpr files::Zoned WK_JMNM_KB{"WK-JMNM-KB", 201, 1};
  // Page numbers: 1 yes, 2 no, 3 from 1 for each account.
  static constexpr files::Zoned WK_PGNO_KB{"WK-PGNO-KB", 202, 1};
  static constexpr files::Zoned WK_INJIITI{"WK-INJIITI", 203, 1};      // print start position
  // Horizontal position: 1 standard, 2 one column to the left.
  static constexpr files::Zoned WK_YOKOITI{"WK-YOKOITI", 204, 1};
  static constexpr files::Zoned WK_PGGYO{"WK-PGGYO", 205, 2};          // lines per page: 27-29
  // The paper normally used: 1 continuous forms, 2 A4, 3 the dedicated form.
  static constexpr files::Zoned WK_YOSIDEF_KB{"WK-YOSIDEF-KB", 207, 1};
  // The text of the message a ledger screen is about to show, padded with blanks.
  static constexpr files::X WK_MSG{"WK-MSG", 208, 256};
  // The running balance of the account being worked on (S9(11)).
  static constexpr files::Packed WK_ZAN{"WK-ZAN", 464, 11};
  // The range list the print selection has opened: "HRB070K1", "HRB070K2" or blanks.
  static constexpr files::X WK_CHILD_SHEET{"WK-CHILD-SHEET", 470, 8};

  // The bounds of a range as one 6-digit key each.
  static constexpr files::Zoned RS_KMCD_L{"RS-KMCD-L", 0, 6, 0, false, 15, 12};
  static constexpr files::Zoned RS_KMCD_H{"RS-KMCD-H", 6, 6, 0, false, 15, 12};

  static constexpr files::FieldInfo kFields[] = {
      RS_GBCD_L,  RS_HJCD_L,  RS_GBCD_H,   RS_HJCD_H,  WK_PAGENO,  WK_TYOHYO_KB, WK_YOUSI_KB,
      WK_JUNJO_KB, WK_HANI_L, WK_HANI_H,   WK_KMKAIPE_KB, WK_HJOUT_KB, WK_KMHANI_KB, WK_TEKI_KB,
      WK_ZEIK_KB, WK_SWNO_KB, WK_KYUSI_KB, WK_KMNM_KB, WK_JMCD_KB, WK_JMNM_KB,   WK_PGNO_KB,
      WK_INJIITI, WK_YOKOITI, WK_PGGYO,    WK_YOSIDEF_KB, WK_MSG,  WK_ZAN,       WK_CHILD_SHEET};
  static constexpr files::FieldInfo kGroups[] = {RS_KMCD_L, RS_KMCD_H};
};
static_assert(records::fits<HRB070_WORK_COMMON_AREA>());

}  // namespace hrb
