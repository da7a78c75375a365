// Shared record WORK145-COMMON-AREA / WORK140-COMMON-AREA (828 bytes): what the financial
// statements report's screen hands to its footnote, audit-report and appropriation pages.  Both
// editions of the report use this one layout; the report screen clears it each time it opens.
// Amounts are signed 11-digit packed decimals of 6 bytes; texts are padded with spaces.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct FIN_REPORT_COMMON_AREA : files::Layout<FIN_REPORT_COMMON_AREA, 828> {
  static constexpr std::string_view kId = "FIN-REPORT-COMMON-AREA";

  // W140-SONEKI (older edition): the profit the appropriation starts from; W145-BS-SONEKI2 (current
  // edition): not used.
  static constexpr files::Packed W_SONEKI{"W-SONEKI", 0, 11};
  // W145-/W140-BS-SONEKI: the profit from the balance-sheet accounts.
  static constexpr files::Packed W_BS_SONEKI{"W-BS-SONEKI", 6, 11};
  // W145-/W140-PL-SONEKI: the profit from the profit-and-loss accounts.
  static constexpr files::Packed W_PL_SONEKI{"W-PL-SONEKI", 12, 11};
  // W140-TEXT1/TEXT2: the appropriation page's two lines of text (not used by the current edition).
  static constexpr files::X W_TEXT1{"W-TEXT1", 18, 40};
  static constexpr files::X W_TEXT2{"W-TEXT2", 58, 40};
  // W140-SYOBUN-NAM/KIN: the eight appropriation lines' names and amounts (older edition only).
  static constexpr files::X W_SYOBUN_NAM{"W-SYOBUN-NAM", 98, 20, 8, 20};
  static constexpr files::Packed W_SYOBUN_KIN{"W-SYOBUN-KIN", 258, 11, 0, true, 8, 6};
  // W145-/W140-KANSA-MSG: the seven lines of the audit report.
  static constexpr files::X W_KANSA_MSG{"W-KANSA-MSG", 306, 72, 7, 72};
  // The footnotes: discounted (受取手形割引高) and endorsed (受取手形裏書高) notes receivable.
  static constexpr files::Packed W_WARIBIKI{"W-WARIBIKI", 810, 11};
  static constexpr files::Packed W_URAGAKI{"W-URAGAKI", 816, 11};
  // The balance of notes receivable (line 9 after the opening's aggregation): the footnotes' limit.
  static constexpr files::Packed W_UKETEGATA{"W-UKETEGATA", 822, 11};

  static constexpr files::FieldInfo kFields[] = {W_SONEKI,     W_BS_SONEKI,  W_PL_SONEKI, W_TEXT1,
                                                 W_TEXT2,      W_SYOBUN_NAM, W_SYOBUN_KIN, W_KANSA_MSG,
                                                 W_WARIBIKI,   W_URAGAKI,    W_UKETEGATA};
};
static_assert(records::fits<FIN_REPORT_COMMON_AREA>());

}  // namespace hrb
