// The print records of the general ledger, one layout per paper: the continuous form "HRB070HM",
// the A4 forms with a slip-number column ("HRB070TM", "HR07TM27", "HR07TM28") and without
// ("HRB070T2", "HR07T227", "HR07T228"), and the dedicated ledger stock ("HRB070SM", "HRB070S2").
// One record carries every item group's fields; each group prints its own.  Amounts, totals and
// balances are signed 11-digit zoned figures on every paper.
#pragma once

#include <array>
#include <span>

#include "common/records/layout_support.h"

namespace hrb::hrb070 {

struct HRB070HM : files::Layout<HRB070HM, 379> {
  static constexpr std::string_view kId = "HRB070HM";
  static constexpr files::X PH_KMCD{"PH-KMCD", 0, 9};          // "(ggg-sss)"
  static constexpr files::X PH_KMNM{"PH-KMNM", 9, 20};
  static constexpr files::Zoned PH_JMCD{"PH-JMCD", 29, 6};
  static constexpr files::X PH_JMNM{"PH-JMNM", 35, 40};
  static constexpr files::Zoned PH_PAGE{"PH-PAGE", 75, 4};
  static constexpr files::X PH_PAGE_TL{"PH-PAGE-TL", 79, 4};
  static constexpr files::X CH1_KURI_TL{"CH1-KURI-TL", 83, 12};
  static constexpr files::Zoned CH1_ZAN{"CH1-ZAN", 95, 11, 0, true};
  static constexpr files::X DE_MMDD{"DE-MMDD", 106, 5};
  static constexpr files::X DE_TKMCNM{"DE-TKMCNM", 111, 14};
  static constexpr files::X DE_TKMC{"DE-TKMC", 125, 7};
  static constexpr files::Zoned DE_SWNO{"DE-SWNO", 132, 5};
  static constexpr files::X DE_ZKBNNM1{"DE-ZKBNNM1", 137, 18};
  static constexpr files::X DE_ZKBNNM2{"DE-ZKBNNM2", 155, 18};
  static constexpr files::X DE_TKN1{"DE-TKN1", 173, 32};
  static constexpr files::X DE_THJNM{"DE-THJNM", 205, 14};
  static constexpr files::Zoned DE_GAK_R{"DE-GAK-R", 219, 11, 0, true};
  static constexpr files::Zoned DE_GAK_S{"DE-GAK-S", 230, 11, 0, true};
  static constexpr files::Zoned DE_ZAN{"DE-ZAN", 241, 11, 0, true};
  static constexpr files::X DE_TKN2{"DE-TKN2", 252, 32};
  static constexpr files::X DE2_GOKEI_TL{"DE2-GOKEI-TL", 284, 14};
  static constexpr files::Zoned DE2_GAK_R{"DE2-GAK-R", 298, 11, 0, true};
  static constexpr files::Zoned DE2_GAK_S{"DE2-GAK-S", 309, 11, 0, true};
  static constexpr files::Zoned DE2_ZAN{"DE2-ZAN", 320, 11, 0, true};
  static constexpr files::X DE3_GOKEI_TL{"DE3-GOKEI-TL", 331, 14};
  static constexpr files::Zoned DE3_GAK_R{"DE3-GAK-R", 345, 11, 0, true};
  static constexpr files::Zoned DE3_GAK_S{"DE3-GAK-S", 356, 11, 0, true};
  static constexpr files::Zoned DE3_ZAN{"DE3-ZAN", 367, 11, 0, true};

  static constexpr files::FieldInfo kFields[] = {
      PH_KMCD,   PH_KMNM,    PH_JMCD,    PH_JMNM,   PH_PAGE,    PH_PAGE_TL, CH1_KURI_TL,  CH1_ZAN,
      DE_MMDD,   DE_TKMCNM,  DE_TKMC,    DE_SWNO,   DE_ZKBNNM1, DE_ZKBNNM2, DE_TKN1,      DE_THJNM,
      DE_GAK_R,  DE_GAK_S,   DE_ZAN,     DE_TKN2,   DE2_GOKEI_TL, DE2_GAK_R, DE2_GAK_S,   DE2_ZAN,
      DE3_GOKEI_TL, DE3_GAK_R, DE3_GAK_S, DE3_ZAN};
  static constexpr files::FieldInfo kFiller[] = {records::filler(378, 1)};
};
static_assert(records::fits<HRB070HM>());

// The A4 record; `S` is 5 with the slip-number column (357 bytes), 0 without (352): the fields
// after offset 80 lie S bytes further on.
template <std::uint32_t S>
struct A4Record : files::Layout<A4Record<S>, 352 + S> {
  static constexpr std::string_view kId = S ? "HRB070TM" : "HRB070T2";
  static constexpr files::X DE_TKMCNM{"DE-TKMCNM", 0, 14};
  static constexpr files::X DE_ZKBNNM1{"DE-ZKBNNM1", 14, 18};
  static constexpr files::X DE_ZKBNNM2{"DE-ZKBNNM2", 32, 18};
  static constexpr files::Zoned DE_MM{"DE-MM", 50, 2};
  static constexpr files::X DE_MM_TL{"DE-MM-TL", 52, 2};       // "月"
  static constexpr files::Zoned DE_TKMC{"DE-TKMC", 54, 3};
  static constexpr files::X DE_TKN1{"DE-TKN1", 57, 20};
  static constexpr files::Zoned DE_DD{"DE-DD", 77, 2};
  static constexpr files::X DE_DD_TL{"DE-DD-TL", 79, 2};       // "日"
  static constexpr files::Zoned DE_SWNO{"DE-SWNO", 81, 5};     // with the slip-number column only
  static constexpr files::X DE_TKN2{"DE-TKN2", 81 + S, 20};
  static constexpr files::Zoned DE_ZAN{"DE-ZAN", 101 + S, 11, 0, true};
  static constexpr files::Zoned DE_THJCD{"DE-THJCD", 112 + S, 3};
  static constexpr files::X DE_THJNM{"DE-THJNM", 115 + S, 14};
  static constexpr files::Zoned DE_GAK_R{"DE-GAK-R", 129 + S, 11, 0, true};
  static constexpr files::Zoned DE_GAK_S{"DE-GAK-S", 140 + S, 11, 0, true};
  static constexpr files::X PH_KIKAN{"PH-KIKAN", 151 + S, 24};
  static constexpr files::X DE1_KURI_TL{"DE1-KURI-TL", 175 + S, 16};
  static constexpr files::Zoned DE1_ZAN{"DE1-ZAN", 191 + S, 11, 0, true};
  static constexpr files::Zoned DE2_GAK_R{"DE2-GAK-R", 202 + S, 11, 0, true};
  static constexpr files::Zoned DE2_GAK_S{"DE2-GAK-S", 213 + S, 11, 0, true};
  static constexpr files::X DE2_GOKEI_TL{"DE2-GOKEI-TL", 224 + S, 14};
  static constexpr files::Zoned DE2_ZAN{"DE2-ZAN", 238 + S, 11, 0, true};
  static constexpr files::Zoned PH_GBCD{"PH-GBCD", 249 + S, 3};
  static constexpr files::X PH_KMNM{"PH-KMNM", 252 + S, 14};
  static constexpr files::Zoned PH_JMCD{"PH-JMCD", 266 + S, 6};
  static constexpr files::X PH_JMNM{"PH-JMNM", 272 + S, 40};
  static constexpr files::X PH_PAGE_TL{"PH-PAGE-TL", 312 + S, 5};
  static constexpr files::Zoned PH_PAGE{"PH-PAGE", 317 + S, 4};
  static constexpr files::X PH_HJCD{"PH-HJCD", 321 + S, 3};    // the code, or "000"
  static constexpr files::X PH_HJNM{"PH-HJNM", 324 + S, 14};
  static constexpr files::X PF_NEXT_TL{"PF-NEXT-TL", 338 + S, 14};

  // Every field; without the slip-number column DE-SWNO is none (its bytes are DE-TKN2's).
  static constexpr auto kFieldArray = [] {
    if constexpr (S != 0)
      return std::array<files::FieldInfo, 32>{
          DE_TKMCNM, DE_ZKBNNM1, DE_ZKBNNM2, DE_MM,     DE_MM_TL,  DE_TKMC,     DE_TKN1, DE_DD,
          DE_DD_TL,  DE_SWNO,    DE_TKN2,    DE_ZAN,    DE_THJCD,  DE_THJNM,    DE_GAK_R, DE_GAK_S,
          PH_KIKAN,  DE1_KURI_TL, DE1_ZAN,   DE2_GAK_R, DE2_GAK_S, DE2_GOKEI_TL, DE2_ZAN, PH_GBCD,
          PH_KMNM,   PH_JMCD,    PH_JMNM,    PH_PAGE_TL, PH_PAGE,  PH_HJCD,     PH_HJNM, PF_NEXT_TL};
    else
      return std::array<files::FieldInfo, 31>{
          DE_TKMCNM, DE_ZKBNNM1, DE_ZKBNNM2,  DE_MM,     DE_MM_TL,  DE_TKMC,      DE_TKN1,  DE_DD,
          DE_DD_TL,  DE_TKN2,    DE_ZAN,      DE_THJCD,  DE_THJNM,  DE_GAK_R,     DE_GAK_S, PH_KIKAN,
          DE1_KURI_TL, DE1_ZAN,  DE2_GAK_R,   DE2_GAK_S, DE2_GOKEI_TL, DE2_ZAN,   PH_GBCD,  PH_KMNM,
          PH_JMCD,   PH_JMNM,    PH_PAGE_TL,  PH_PAGE,   PH_HJCD,   PH_HJNM,      PF_NEXT_TL};
  }();
  static constexpr std::span<const files::FieldInfo> kFields{kFieldArray};
};
using HRB070TM = A4Record<5>;
using HRB070T2 = A4Record<0>;
static_assert(records::fits<HRB070TM>() && records::fits<HRB070T2>());

struct HRB070SM : files::Layout<HRB070SM, 290> {
  static constexpr std::string_view kId = "HRB070SM";
  static constexpr files::Zoned DE_YY{"DE-YY", 0, 2};
  static constexpr files::X DE_YY_TL{"DE-YY-TL", 2, 2};         // "年"
  static constexpr files::X DE_ZKBNNM1{"DE-ZKBNNM1", 4, 18};
  static constexpr files::X DE_ZKBNNM2{"DE-ZKBNNM2", 22, 18};
  static constexpr files::X DE_TKMCNM{"DE-TKMCNM", 40, 14};
  static constexpr files::X DE_TKN1{"DE-TKN1", 54, 20};
  static constexpr files::Zoned DE_MM{"DE-MM", 74, 2};
  static constexpr files::Zoned DE_DD{"DE-DD", 76, 2};
  static constexpr files::X DE_THJNM{"DE-THJNM", 78, 14};
  static constexpr files::X DE_TKN2{"DE-TKN2", 92, 20};
  static constexpr files::Zoned DE_GAK_R{"DE-GAK-R", 112, 11, 0, true};
  static constexpr files::Zoned DE_GAK_S{"DE-GAK-S", 123, 11, 0, true};
  static constexpr files::Zoned DE_ZAN{"DE-ZAN", 134, 11, 0, true};
  static constexpr files::X DE2_GOKEI_TL{"DE2-GOKEI-TL", 145, 14};
  static constexpr files::Zoned DE2_GAK_R{"DE2-GAK-R", 159, 11, 0, true};
  static constexpr files::Zoned DE2_GAK_S{"DE2-GAK-S", 170, 11, 0, true};
  static constexpr files::Zoned DE2_ZAN{"DE2-ZAN", 181, 11, 0, true};
  static constexpr files::X PH_GBCD{"PH-GBCD", 192, 3};          // the code or blanks
  static constexpr files::X PH_KMNM{"PH-KMNM", 195, 14};
  static constexpr files::Zoned PH_JMCD{"PH-JMCD", 209, 6};
  static constexpr files::X PH_JMNM{"PH-JMNM", 215, 40};
  static constexpr files::Zoned PH_PAGE{"PH-PAGE", 255, 4};
  static constexpr files::X PH_HJCD{"PH-HJCD", 259, 3};
  static constexpr files::X PH_HJNM{"PH-HJNM", 262, 14};
  static constexpr files::X PF_NEXT_TL{"PF-NEXT-TL", 276, 14};

  static constexpr files::FieldInfo kFields[] = {
      DE_YY,    DE_YY_TL, DE_ZKBNNM1, DE_ZKBNNM2,   DE_TKMCNM, DE_TKN1,   DE_MM,   DE_DD,  DE_THJNM,
      DE_TKN2,  DE_GAK_R, DE_GAK_S,   DE_ZAN,       DE2_GOKEI_TL, DE2_GAK_R, DE2_GAK_S, DE2_ZAN, PH_GBCD,
      PH_KMNM,  PH_JMCD,  PH_JMNM,    PH_PAGE,      PH_HJCD,   PH_HJNM,   PF_NEXT_TL};
};
static_assert(records::fits<HRB070SM>());

}  // namespace hrb::hrb070
