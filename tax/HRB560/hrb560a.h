// Print records of the consumption-tax ledger, assignment "HRB560F": form "HRB560A" (350 bytes,
// with the slip number) and "HRB560B" (329 bytes, without it).  One record area serves five item
// groups, each write printing its group's items only: "PH" the heading, "DE1" the range of
// dates, "DE" a posting, "DE2" a period or account total, "PF" the footing that ends the page.
// On form B the detail items after the day and the range stand 5 places to the left, the items
// of the totals, the heading and the footing 21 places.
#pragma once

#include <cstdint>

#include "common/records/layout_support.h"

namespace hrb::hrb560 {

template <bool B>
struct LedgerFields {
  static constexpr std::uint32_t d = B ? 5 : 0;    // detail items after the day, the range
  static constexpr std::uint32_t h = B ? 21 : 0;   // totals, heading, footing

  // DE: one posting.
  static constexpr files::X TKNM{"PR-TKNM", 0, 14};          // the counter account's name
  static constexpr files::X RITU{"PR-RITU", 14, 6};          // "１０％" ...
  static constexpr files::X NYURYOKU{"PR-NYURYOKU", 20, 6};  // "税抜", "税込"
  static constexpr files::Zoned MM{"PR-MM", 26, 2};
  static constexpr files::X MM_LIT{"PR-MM-LIT", 28, 2};
  static constexpr files::Zoned TKNO{"PR-TKNO", 30, 3};      // the counter account's code
  static constexpr files::X TEKI1{"PR-TEKI1", 33, 20};
  static constexpr files::Zoned DD{"PR-DD", 53, 2};
  static constexpr files::X DD_LIT{"PR-DD-LIT", 55, 2};
  static constexpr files::X TEKI2{"PR-TEKI2", 62 - d, 20};
  static constexpr files::Zoned GAK1{"PR-GAK1", 82 - d, 9, 0, true};   // a debit posting
  static constexpr files::Zoned GAK2{"PR-GAK2", 91 - d, 9, 0, true};   // a credit posting
  static constexpr files::Zoned HOJO_NO{"PR-HOJO-NO", 100 - d, 3};     // the counter sub-account
  static constexpr files::X HOJO_NM{"PR-HOJO-NM", 103 - d, 14};        // its (or its department's) name
  static constexpr files::X KAZEI{"PR-KAZEI", 117 - d, 6};             // "課税", "免税", "非課税"
  static constexpr files::X GYOSYU{"PR-GYOSYU", 123 - d, 8};           // "(第１種)" ...
  // DE1: the range, YYMMDD.
  static constexpr files::Zoned FROM_YMD{"PR-FROM-YMD", 131 - d, 6};
  static constexpr files::Zoned TO_YMD{"PR-TO-YMD", 137 - d, 6};
  // DE2: a total.
  static constexpr files::X TOTAL_TITLE{"PR-TOTAL-TITLE", 170 - h, 14};
  static constexpr files::Zoned TOTAL_GAK1{"PR-TOTAL-GAK1", 184 - h, 9, 0, true};
  static constexpr files::Zoned TOTAL_GAK2{"PR-TOTAL-GAK2", 193 - h, 9, 0, true};
  // PH: the heading.
  static constexpr files::Zoned JMCD{"PR-JMCD", 202 - h, 6};
  static constexpr files::X JMNM{"PR-JMNM", 208 - h, 20};
  static constexpr files::Zoned KMNO{"PR-KMNO", 228 - h, 3};
  static constexpr files::X KMNM{"PR-KMNM", 231 - h, 14};
  static constexpr files::X PAGE_LIT{"PR-PAGE-LIT", 245 - h, 5};
  static constexpr files::Zoned PAGE{"PR-PAGE", 250 - h, 4};
  static constexpr files::X RITU_TITLE{"PR-RITU-TITLE", 254 - h, 28};
  static constexpr files::X NYURYOKU_TITLE{"PR-NYURYOKU-TITLE", 282 - h, 8};
  static constexpr files::X KAZEI_TITLE{"PR-KAZEI-TITLE", 290 - h, 14};
  // PF: the footing.
  static constexpr files::X PF_TEXT{"PR-PF-TEXT", 304 - h, 14};
  // DE1, after every group's items: the range's days as the page prints them, each with its
  // calendar ("令和 6年 1月 1日", "2024年12月31日").
  static constexpr files::X FROM_TEXT{"PR-FROM-TEXT", 318 - h, 16};
  static constexpr files::X TO_TEXT{"PR-TO-TEXT", 334 - h, 16};
};

struct HRB560A : files::Layout<HRB560A, 350>, LedgerFields<false> {
  static constexpr std::string_view kId = "HRB560A";
  static constexpr bool kSlipNumbers = true;
  static constexpr files::Zoned SWNO{"PR-SWNO", 57, 5};
  static constexpr files::FieldInfo kFields[] = {
      TKNM,  RITU,     NYURYOKU, MM,     MM_LIT,      TKNO,       TEKI1,      DD,   DD_LIT, SWNO,     TEKI2,
      GAK1,  GAK2,     HOJO_NO,  HOJO_NM, KAZEI,      GYOSYU,     FROM_YMD,   TO_YMD, TOTAL_TITLE, TOTAL_GAK1,
      TOTAL_GAK2, JMCD, JMNM,    KMNO,   KMNM,        PAGE_LIT,   PAGE,       RITU_TITLE, NYURYOKU_TITLE,
      KAZEI_TITLE, PF_TEXT,    FROM_TEXT,  TO_TEXT};
};
static_assert(records::fits<HRB560A>());

struct HRB560B : files::Layout<HRB560B, 329>, LedgerFields<true> {
  static constexpr std::string_view kId = "HRB560B";
  static constexpr bool kSlipNumbers = false;
  static constexpr files::FieldInfo kFields[] = {
      TKNM,  RITU,     NYURYOKU, MM,     MM_LIT,      TKNO,       TEKI1,      DD,   DD_LIT,   TEKI2,
      GAK1,  GAK2,     HOJO_NO,  HOJO_NM, KAZEI,      GYOSYU,     FROM_YMD,   TO_YMD, TOTAL_TITLE, TOTAL_GAK1,
      TOTAL_GAK2, JMCD, JMNM,    KMNO,   KMNM,        PAGE_LIT,   PAGE,       RITU_TITLE, NYURYOKU_TITLE,
      KAZEI_TITLE, PF_TEXT,    FROM_TEXT,  TO_TEXT};
};
static_assert(records::fits<HRB560B>());

}  // namespace hrb::hrb560
