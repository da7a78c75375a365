// The printed sale statement HRB452A (乳用牛売却計算明細書, A4): one record a page, 18 lines of 101
// bytes and the page head (1887 bytes), then the dates as the page prints them, each with its
// calendar (an era year with the era's name, a western year in four digits): the birth date and
// the year and month of acquisition or maturity of each line, the year, the processing date and
// the year's first and last days.  Amounts are signed zoned numbers of ten digits; one beyond
// its field prints as asterisks.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB452A : files::Layout<HRB452A, 2323> {
  static constexpr std::string_view kId = "HRB452A";
  static constexpr int kLines = 18;
  static constexpr int kLine = 101;
  static constexpr files::X NO{"番号", 0, 8, kLines, kLine};
  static constexpr files::X BIRDATE{"生年月日", 8, 8, kLines, kLine};
  static constexpr files::X SYOKYM{"取得成熟年月", 16, 5, kLines, kLine};
  static constexpr files::X SALEDATE{"売却月日", 21, 8, kLines, kLine};
  static constexpr files::X SALENAME{"売却先", 29, 12, kLines, kLine};
  static constexpr files::Zoned SYOKZAN{"未償却残高", 41, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned HOSYOGAK{"共済補償金", 51, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned SYOKEI{"小計", 61, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned SALEGAK{"売却金額", 71, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned ATHGAK{"諸費用", 81, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned BSONEKI{"売却損益", 91, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned NEN{"年度", 1818, 2};
  static constexpr files::Zoned SYMD{"処理日付", 1820, 6};
  static constexpr files::Zoned PAGE{"頁", 1826, 3};
  static constexpr files::Zoned JCD{"事業所コード", 1829, 6};
  static constexpr files::X JNAME{"事業所名", 1835, 40};
  static constexpr files::Zoned KISHU{"期首日", 1875, 6};
  static constexpr files::Zoned KIMATU{"期末日", 1881, 6};
  static constexpr int kDates = 22;   // the dates of a line with their calendar
  static constexpr files::X BIRDATE_C{"生年月日（暦）", 1887, 12, kLines, kDates};
  static constexpr files::X SYOKYM_C{"取得成熟年月（暦）", 1899, 10, kLines, kDates};
  static constexpr files::X NEN_C{"年度（暦）", 2283, 6};
  static constexpr files::X SYMD_C{"処理日付（暦）", 2289, 10};
  static constexpr files::X KISHU_C{"期首日（暦）", 2299, 12};
  static constexpr files::X KIMATU_C{"期末日（暦）", 2311, 12};
  static constexpr files::FieldInfo kFields[] = {NO,      BIRDATE, SYOKYM, SALEDATE, SALENAME, SYOKZAN, HOSYOGAK,
                                                 SYOKEI,  SALEGAK, ATHGAK, BSONEKI,  NEN,      SYMD,    PAGE,
                                                 JCD,     JNAME,   KISHU,  KIMATU,   BIRDATE_C, SYOKYM_C, NEN_C,
                                                 SYMD_C,  KISHU_C, KIMATU_C};
};
static_assert(records::fits<HRB452A>());

}  // namespace hrb
