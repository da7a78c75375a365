// The two-year comparison's print on A4 (form HRB120A, one record a page): the lines of the last
// computation with a group line wherever the codes pass the end of a group, the manufacturing
// group at the end, the period's profit of the three years and the suspense account's line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "books/common/comparison.h"
#include "common/records/djm.h"
#include "common/records/layout_support.h"
#include "runtime/platform/clock.h"

namespace hrb::hrb120 {

// A page: 71 lines of 88 bytes, then the head.
struct HRB120A : files::Layout<HRB120A, 6321> {
  static constexpr std::string_view kId = "HRB120A";
  static constexpr int kLines = 71, kLine = 88;
  static constexpr files::Zoned PR_TOUKI{"PR-TOUKI", 0, 10, 0, true, kLines, kLine};
  static constexpr files::X PR_TAISYAKU{"PR-TAISYAKU", 10, 2, kLines, kLine};
  static constexpr files::X PR_KMNAM{"PR-KMNAM", 12, 18, kLines, kLine};
  static constexpr files::Zoned PR_ZENKI{"PR-ZENKI", 30, 10, 0, true, kLines, kLine};
  static constexpr files::X PR_TOUKI_RIT{"PR-TOUKI-RIT", 40, 6, kLines, kLine};
  static constexpr files::X PR_ZENKI_RIT{"PR-ZENKI-RIT", 46, 6, kLines, kLine};
  static constexpr files::X PR_ZENZEN_RIT{"PR-ZENZEN-RIT", 52, 6, kLines, kLine};
  static constexpr files::Zoned PR_ZENZEN_ZOGEN{"PR-ZENZEN-ZOGEN", 58, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned PR_ZENKI_ZOGEN{"PR-ZENKI-ZOGEN", 68, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned PR_ZENZEN{"PR-ZENZEN", 78, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned PR_SYY{"PR-SYY", 6248, 4};
  static constexpr files::Zoned PR_SMM{"PR-SMM", 6252, 2};
  static constexpr files::Zoned PR_SDD{"PR-SDD", 6254, 2};
  static constexpr files::X PR_JMNAM{"PR-JMNAM", 6256, 38};
  static constexpr files::Zoned PR_EYY{"PR-EYY", 6294, 4};
  static constexpr files::Zoned PR_EMM{"PR-EMM", 6298, 2};
  static constexpr files::Zoned PR_EDD{"PR-EDD", 6300, 2};
  static constexpr files::Zoned PR_SAKUSEI_YMD{"PR-SAKUSEI-YMD", 6302, 6};
  static constexpr files::Zoned PR_SAKUSEI_HM{"PR-SAKUSEI-HM", 6308, 4};
  static constexpr files::Zoned PR_JCODE{"PR-JCODE", 6312, 6};
  static constexpr files::Zoned PR_PAGE{"PR-PAGE", 6318, 3};
  static constexpr files::FieldInfo kFields[] = {
      PR_TOUKI,  PR_TAISYAKU, PR_KMNAM, PR_ZENKI, PR_TOUKI_RIT,   PR_ZENKI_RIT,  PR_ZENZEN_RIT, PR_ZENZEN_ZOGEN,
      PR_ZENKI_ZOGEN, PR_ZENZEN, PR_SYY, PR_SMM,  PR_SDD, PR_JMNAM, PR_EYY, PR_EMM, PR_EDD, PR_SAKUSEI_YMD,
      PR_SAKUSEI_HM, PR_JCODE, PR_PAGE};
};
static_assert(records::fits<HRB120A>());

// A ratio in the print's 6 characters: blank when the ratio and the balance it relates to are
// both 0, else right-aligned with one decimal; stars when the value does not fit.
std::string ratio_field(std::int64_t tenths, std::int64_t related_balance);

// A February date with day 28 or more gets February's last day: 29 when the (western) year
// divides by 4, else 28; an era year (date style 1) is judged with the company's year offset.
std::int64_t february_day(std::int64_t yyyymmdd, const DJM::Rec& jm);

// Writes every page through `write`; the number of pages.
int print_comparison(const books::Comparison& c, const DJM::Rec& jm, const platform::DateTime& now,
                     const std::function<void(std::string_view record)>& write);

}  // namespace hrb::hrb120
