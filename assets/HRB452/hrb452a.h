// The printed sale statement HRB452A (乳用牛売却計算明細書, A4): one 1887-byte record a page, 18
// lines of 101 bytes and the page head.  Amounts are signed zoned numbers of ten digits; one
// beyond its field prints as asterisks.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB452A : files::Layout<HRB452A, 1887> {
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
  static constexpr files::FieldInfo kFields[] = {NO,      BIRDATE, SYOKYM, SALEDATE, SALENAME, SYOKZAN, HOSYOGAK,
                                                 SYOKEI,  SALEGAK, ATHGAK, BSONEKI,  NEN,      SYMD,    PAGE,
                                                 JCD,     JNAME,   KISHU,  KIMATU};
};
static_assert(records::fits<HRB452A>());

}  // namespace hrb
