// Print record of page 3 of the blue return (form "HRB150C", item group "ALLF"), 1654 bytes:
// the depreciation rows and their totals, interest and fees two rows each, rent three rows with
// the special circumstances between them, and the rent total.
// Written by print/records.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb150 {

struct HRB150C : files::Layout<HRB150C, 1654> {
  static constexpr std::string_view kId = "HRB150C";
  static constexpr std::string_view kForm = "HRB150C";
  static constexpr std::string_view kGroup = "ALLF";

  // Depreciation: rows 1-8 the assets (or "計算書参照" and the count in the names of rows 1
  // and 2), row 9 the totals; one row every 90 bytes.
  static constexpr files::Zoned SYUTOKUYY{"取得年", 0, 2, 0, false, 9, 90};
  static constexpr files::X GENKANM{"減価償却名", 2, 10, 9, 90};
  static constexpr files::Zoned MENSEKI{"面積", 12, 5, 0, false, 9, 90};
  static constexpr files::Zoned SYUTOKUMM{"取得月", 17, 2, 0, false, 9, 90};
  static constexpr files::Zoned SYUTOKUGAK{"取得価格", 19, 9, 0, true, 9, 90};
  static constexpr files::Zoned KISOGAK{"償却基礎額", 28, 9, 0, true, 9, 90};
  static constexpr files::X HOHO{"償却方法", 37, 4, 9, 90};
  static constexpr files::Zoned TAIYO{"耐用年数", 41, 3, 0, false, 9, 90};
  static constexpr files::Zoned SYORIT{"償却率", 44, 4, 3, false, 9, 90};
  static constexpr files::Zoned HUTU{"普通償却", 48, 7, 0, true, 9, 90};
  static constexpr files::Zoned WARI{"割増償却", 55, 7, 0, true, 9, 90};
  static constexpr files::Zoned GOKEI{"償却費合計", 62, 7, 0, true, 9, 90};
  static constexpr files::Zoned WARIA{"貸付割合", 69, 3, 0, false, 9, 90};
  static constexpr files::Zoned KEIHI{"必要経費", 72, 7, 0, true, 9, 90};
  static constexpr files::Zoned ZANDAKA{"未償却残高", 79, 9, 0, true, 9, 90};
  static constexpr files::Zoned SYOKIKAN{"償却期間", 88, 2, 0, false, 9, 90};

  // Interest and fees, two rows each, side by side in the record: row n every 132 bytes.
  static constexpr files::X R_NAME{"利子支払先氏名", 810, 20, 2, 132};
  static constexpr files::X Z_NAME{"報酬支払先氏名", 830, 20, 2, 132};
  static constexpr files::X R_ADDR{"利子支払先住所", 850, 20, 2, 132};
  static constexpr files::Zoned R_KARIIRE{"期末借入金", 870, 11, 0, true, 2, 132};
  static constexpr files::Zoned R_RISI{"利子割引料", 881, 9, 0, true, 2, 132};
  static constexpr files::Zoned R_KEIHI{"利子必要経費", 890, 11, 0, true, 2, 132};
  static constexpr files::X Z_ADDR{"報酬支払先住所", 901, 20, 2, 132};
  static constexpr files::Zoned Z_HOSYU{"報酬金額", 921, 7, 0, true, 2, 132};
  static constexpr files::Zoned Z_KEIHI{"報酬必要経費", 928, 7, 0, true, 2, 132};
  static constexpr files::Zoned Z_GENSEN{"報酬源泉徴収", 935, 7, 0, true, 2, 132};

  // Rent, rows 1-3 (one row every 163 bytes), each followed by two lines of the special
  // circumstances (2k and 2k + 1) as the record interleaves them; lines 1 and 8 stand alone.
  static constexpr files::X C_NAME{"地代支払先氏名", 1114, 20, 3, 163};
  static constexpr files::Zoned C_KENKO{"権利更新料", 1134, 9, 0, true, 3, 163};
  static constexpr files::X TOKUSYU_EVEN{"特殊事情偶数行", 1143, 40, 3, 163};
  static constexpr files::X C_ADDR{"地代支払先住所", 1183, 20, 3, 163};
  static constexpr files::X C_BUKEN{"賃借物件", 1203, 14, 3, 163};
  static constexpr files::Zoned C_CHINSYAKU{"賃借料", 1217, 9, 0, true, 3, 163};
  static constexpr files::Zoned C_KEIHI{"地代必要経費", 1226, 11, 0, true, 3, 163};
  static constexpr files::X TOKUSYU_ODD{"特殊事情奇数行", 1237, 40, 3, 163};
  static constexpr files::X TOKUSYU1{"特殊事情1", 1074, 40};
  static constexpr files::X TOKUSYU8{"特殊事情8", 1603, 40};
  static constexpr files::Zoned C_KEIHI_T{"地代必要経費計", 1643, 11, 0, true};

  static constexpr files::FieldInfo kFields[] = {
      SYUTOKUYY, GENKANM, MENSEKI, SYUTOKUMM, SYUTOKUGAK, KISOGAK, HOHO, TAIYO, SYORIT, HUTU, WARI, GOKEI, WARIA,
      KEIHI, ZANDAKA, SYOKIKAN, R_NAME, Z_NAME, R_ADDR, R_KARIIRE, R_RISI, R_KEIHI, Z_ADDR, Z_HOSYU, Z_KEIHI,
      Z_GENSEN, C_NAME, C_KENKO, TOKUSYU_EVEN, C_ADDR, C_BUKEN, C_CHINSYAKU, C_KEIHI, TOKUSYU_ODD, TOKUSYU1,
      TOKUSYU8, C_KEIHI_T};
};
static_assert(records::fits<HRB150C>());

}  // namespace hrb::hrb150
