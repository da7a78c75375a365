// The printed raising-cost list HRB450A (育成費用計算一覧表, A4 landscape): one 3003-byte record a
// page, 18 lines of 163 bytes and the page head.  Amounts are signed zoned numbers; one beyond its
// field prints as asterisks.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB450A : files::Layout<HRB450A, 3003> {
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
  static constexpr files::FieldInfo kFields[] = {BCD,     DASH,    BCDH,     FDMGAK, KAKERU, FDTUKI, BIKO1,
                                                 NAME,    BIRDATE, MTNAME,   BIRGAK, ZZANGAK, MITUMORI, SYOKEI,
                                                 SKKDATE, SKKGAK,  KZANGAK,  BIKO2,  NEN,    SYMD,   PAGE,
                                                 JCD,     JNAME,   KISHU,    KIMATU};
};
static_assert(records::fits<HRB450A>());

}  // namespace hrb
