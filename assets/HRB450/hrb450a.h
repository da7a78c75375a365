// The printed raising-cost list HRB450A (育成費用計算一覧表, A4 landscape): one record a page, 18
// lines of 163 bytes and the page head (3003 bytes), then the dates as the page prints them, each
// with its calendar (an era year with the era's name, a western year in four digits): the birth
// and transfer dates of each line, the year, the processing date and the year's first and last
// days.  Amounts are signed zoned numbers; one beyond its field prints as asterisks.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB450A : files::Layout<HRB450A, 3475> {
  static constexpr std::string_view kId = "HRB450A";
  static constexpr int kLines = 18;
  static constexpr int kLine = 163;
  static constexpr files::Zoned BCD{"生まれ番号", 0, 4, 0, false, kLines, kLine};
  static constexpr files::X DASH{"区切り", 4, 2, kLines, kLine};
  static constexpr files::Zoned BCDH{"枝番", 6, 2, 0, false, kLines, kLine};
  static constexpr files::Zoned FDMGAK{"月額", 8, 6, 0, true, kLines, kLine};
  static constexpr files::X KAKERU{"掛ける", 14, 3, kLines, kLine};
  static constexpr files::Zoned FDTUKI{"月数", 17, 3, 0, false, kLines, kLine};
  static constexpr files::X BIKO1{"備考1", 20, 18, kLines, kLine};
  static constexpr files::X NAME{"名号", 38, 20, kLines, kLine};
  static constexpr files::X BIRDATE{"生年月日", 58, 8, kLines, kLine};
  static constexpr files::X MTNAME{"母牛名号", 66, 13, kLines, kLine};
  static constexpr files::Zoned BIRGAK{"生まれ落ち価格", 79, 9, 0, true, kLines, kLine};
  static constexpr files::Zoned ZZANGAK{"前年度繰越額", 88, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned MITUMORI{"飼料等見積", 98, 9, 0, true, kLines, kLine};
  static constexpr files::Zoned SYOKEI{"小計", 107, 10, 0, true, kLines, kLine};
  static constexpr files::X SKKDATE{"振替日", 117, 8, kLines, kLine};
  static constexpr files::Zoned SKKGAK{"振替額", 125, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned KZANGAK{"次年度繰越額", 135, 10, 0, true, kLines, kLine};
  static constexpr files::X BIKO2{"備考2", 145, 18, kLines, kLine};
  static constexpr files::Zoned NEN{"年度", 2934, 2};
  static constexpr files::Zoned SYMD{"処理日付", 2936, 6};
  static constexpr files::Zoned PAGE{"頁", 2942, 3};
  static constexpr files::Zoned JCD{"事業所コード", 2945, 6};
  static constexpr files::X JNAME{"事業所名", 2951, 40};
  static constexpr files::Zoned KISHU{"期首日", 2991, 6};
  static constexpr files::Zoned KIMATU{"期末日", 2997, 6};
  static constexpr int kDates = 24;   // the dates of a line with their calendar
  static constexpr files::X BIRDATE_C{"生年月日（暦）", 3003, 12, kLines, kDates};
  static constexpr files::X SKKDATE_C{"振替日（暦）", 3015, 12, kLines, kDates};
  static constexpr files::X NEN_C{"年度（暦）", 3435, 6};
  static constexpr files::X SYMD_C{"処理日付（暦）", 3441, 10};
  static constexpr files::X KISHU_C{"期首日（暦）", 3451, 12};
  static constexpr files::X KIMATU_C{"期末日（暦）", 3463, 12};
  static constexpr files::FieldInfo kFields[] = {BCD,     DASH,    BCDH,     FDMGAK, KAKERU, FDTUKI, BIKO1,
                                                 NAME,    BIRDATE, MTNAME,   BIRGAK, ZZANGAK, MITUMORI, SYOKEI,
                                                 SKKDATE, SKKGAK,  KZANGAK,  BIKO2,  NEN,    SYMD,   PAGE,
                                                 JCD,     JNAME,   KISHU,    KIMATU, BIRDATE_C, SKKDATE_C, NEN_C,
                                                 SYMD_C,  KISHU_C, KIMATU_C};
};
static_assert(records::fits<HRB450A>());

}  // namespace hrb
