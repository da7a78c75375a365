// Shared record HRB410-WORK-COMMON-AREA (1193 bytes): the fixed-asset entry module's hand-over
// between its screens.  The asset card gives the closing depreciation journal the company's
// business type, legal form and posting date; the two pickers give the card their answers; the
// closing journal keeps its ten journal lines and slip number here; every screen of the module
// builds its message boxes in the message area.
//
// Digits carry their sign in the zone of the last digit; amounts are signed packed decimals.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB410_WORK_COMMON_AREA : files::Layout<HRB410_WORK_COMMON_AREA, 1193> {
  static constexpr std::string_view kId = "HRB410-WORK-COMMON-AREA";

  // The picker whose answer the card takes when its child closes: "HRB410S1" or "HRB410S2".
  static constexpr files::X W410_CHILD_SHEET{"W410-CHILD-SHEET", 0, 8};
  // Message box about to be shown: text, style (36: Yes and No with the question icon), title.
  static constexpr files::X W410_MSG_TEXT{"W410-MSG-TEXT", 8, 256};
  static constexpr files::Bin16 W410_MSG_STYLE{"W410-MSG-STYLE", 264};
  static constexpr files::X W410_MSG_TITLE{"W410-MSG-TITLE", 266, 60};

  // The closing journal's lines 1-10, 84 bytes each from 326.  Each side's account fields come
  // from one account-master record; a cleared side has codes 000, a blank name and +0.
  static constexpr int kLines = 10;
  static constexpr std::uint32_t kLine = 84;
  static constexpr files::Zoned GK_KR_KMCD{"GK-KR-KMCD", 326, 3, 0, true, kLines, kLine};    // debit main code
  static constexpr files::Zoned GK_KR_GBCD{"GK-KR-GBCD", 329, 3, 0, true, kLines, kLine};    // debit external code
  static constexpr files::Zoned GK_KR_HJCD{"GK-KR-HJCD", 332, 3, 0, true, kLines, kLine};    // debit sub-account
  static constexpr files::X GK_KR_RNAM{"GK-KR-RNAM", 335, 12, kLines, kLine};                // debit short name
  static constexpr files::Packed GK_KR_KINGK{"GK-KR-KINGK", 347, 11, 0, true, kLines, kLine};  // debit amount
  static constexpr files::X GK_TEKIYOU{"GK-TEKIYOU", 353, 30, kLines, kLine};                // description
  static constexpr files::Zoned GK_KS_KMCD{"GK-KS-KMCD", 383, 3, 0, true, kLines, kLine};    // credit main code
  static constexpr files::Zoned GK_KS_GBCD{"GK-KS-GBCD", 386, 3, 0, true, kLines, kLine};
  static constexpr files::Zoned GK_KS_HJCD{"GK-KS-HJCD", 389, 3, 0, true, kLines, kLine};
  static constexpr files::X GK_KS_RNAM{"GK-KS-RNAM", 392, 12, kLines, kLine};
  static constexpr files::Packed GK_KS_KINGK{"GK-KS-KINGK", 404, 11, 0, true, kLines, kLine};

  // Copied from the company master by the asset card when it opens.
  static constexpr files::Zoned W410_BUSINESS_TYPE{"W410-BUSINESS-TYPE", 1166, 1, 0, true};  // 1-4
  static constexpr files::Zoned W410_HOUJIN_KBN{"W410-HOUJIN-KBN", 1167, 1, 0, true};        // 1 法人, 2 個人
  static constexpr files::Zoned W410_SWDT{"W410-SWDT", 1168, 8, 0, true};   // closing postings' date
  static constexpr files::X W410_UNUSED{"W410-UNUSED", 1176, 2};            // read by no screen
  static constexpr files::Zoned W410_SWNO{"W410-SWNO", 1178, 5, 0, true};   // the journal's slip number
  // A year from the management file's era table (0000 for a company in western years).
  static constexpr files::Zoned W410_ERA_YEAR{"W410-ERA-YEAR", 1183, 4, 0, true};
  // The pickers' answers: a useful life (HRB410S1), an asset account code (HRB410S2); 000 none.
  static constexpr files::Zoned W410_TAIYONEN{"W410-TAIYONEN", 1187, 3, 0, true};
  static constexpr files::Zoned W410_KTCD{"W410-KTCD", 1190, 3, 0, true};

  static constexpr files::FieldInfo kFields[] = {
      W410_CHILD_SHEET, W410_MSG_TEXT, W410_MSG_STYLE, W410_MSG_TITLE, GK_KR_KMCD,  GK_KR_GBCD,
      GK_KR_HJCD,       GK_KR_RNAM,    GK_KR_KINGK,    GK_TEKIYOU,     GK_KS_KMCD,  GK_KS_GBCD,
      GK_KS_HJCD,       GK_KS_RNAM,    GK_KS_KINGK,    W410_BUSINESS_TYPE, W410_HOUJIN_KBN, W410_SWDT,
      W410_UNUSED,      W410_SWNO,     W410_ERA_YEAR,  W410_TAIYONEN,  W410_KTCD};
  // One journal line as a whole.
  static constexpr files::X GK_LINE{"GK-LINE", 326, 84, kLines, kLine};
  static constexpr files::FieldInfo kGroups[] = {GK_LINE};
};
static_assert(records::fits<HRB410_WORK_COMMON_AREA>());

}  // namespace hrb
