// Print record of page 2 of the real-estate income-and-expense statement (form "HRB160F", item group "ALLF"),
// 1920 bytes.  Texts are CP932 padded with blanks (full-width texts with full-width
// blanks), digits zoned (signed items with the sign in the zone of the last digit); a value a
// field cannot hold is the overflow mark.  Written by print/pages.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb160 {

struct HRB160F : files::Layout<HRB160F, 1920> {
  static constexpr std::string_view kId = "HRB160F";
  static constexpr std::string_view kForm = "HRB160F";
  static constexpr std::string_view kGroup = "ALLF";

  static constexpr files::X SYOKIKAN{"償却期間", 0, 5, 9, 94};
  static constexpr files::X GENKANM{"減価償却名", 5, 10, 9, 94};
  static constexpr files::Zoned MENSEKI{"面積", 15, 5, 0, false, 9, 94};
  static constexpr files::Zoned SYUTOKUGAK{"取得価格", 20, 9, 0, true, 9, 94};
  static constexpr files::Zoned KISOGAK{"償却基礎額", 29, 9, 0, true, 9, 94};
  static constexpr files::X HOHO{"償却方法", 38, 4, 9, 94};
  static constexpr files::Zoned TAIYO{"耐用年数", 42, 3, 0, false, 9, 94};
  static constexpr files::Zoned SYORIT{"償却率", 45, 4, 3, false, 9, 94};
  static constexpr files::Zoned HUTU{"普通償却", 49, 7, 0, true, 9, 94};
  static constexpr files::Zoned WARI{"割増償却", 56, 7, 0, true, 9, 94};
  static constexpr files::Zoned GOKEI{"償却費合計", 63, 7, 0, true, 9, 94};
  static constexpr files::Zoned WARIA{"貸付割合", 70, 3, 0, false, 9, 94};
  static constexpr files::Zoned KEIHI{"必要経費", 73, 7, 0, true, 9, 94};
  static constexpr files::Zoned ZANDAKA{"未償却残高", 80, 9, 0, true, 9, 94};
  static constexpr files::X SYUTOKUYM{"取得年月", 89, 5, 9, 94};
  static constexpr files::Zoned W_NINZU{"その他人数", 1559, 3, 0, false};
  static constexpr files::X W_NAME[] = {
      {"給与氏名1", 1379, 18},
      {"給与氏名2", 1453, 18},
  };
  static constexpr files::Zoned W_AGE[] = {
      {"給与年齢1", 1397, 3, 0, false},
      {"給与年齢2", 1471, 3, 0, false},
  };
  static constexpr files::Zoned W_TUKISU[] = {
      {"給与月数1", 1400, 2, 0, false},
      {"給与月数2", 1474, 2, 0, false},
  };
  static constexpr files::Zoned W_KYUYO[] = {
      {"給料賃金1", 1402, 8, 0, true},
      {"給料賃金2", 1476, 8, 0, true},
      {"給料賃金3", 1654, 8, 0, true},
      {"給料賃金4", 1562, 8, 0, true},
  };
  static constexpr files::Zoned W_SYOYO[] = {
      {"賞与1", 1410, 8, 0, true},
      {"賞与2", 1484, 8, 0, true},
      {"賞与3", 1662, 8, 0, true},
      {"賞与4", 1570, 8, 0, true},
  };
  static constexpr files::Zoned W_GOKEI[] = {
      {"給与合計1", 1418, 8, 0, true},
      {"給与合計2", 1492, 8, 0, true},
      {"給与合計3", 1670, 8, 0, true},
      {"給与合計4", 1578, 8, 0, true},
  };
  static constexpr files::Zoned W_GENSEN[] = {
      {"給与源泉1", 1426, 7, 0, true},
      {"給与源泉2", 1500, 7, 0, true},
      {"給与源泉3", 1678, 7, 0, true},
      {"給与源泉4", 1586, 7, 0, true},
  };
  static constexpr files::X SK_NAME[] = {
      {"利子支払先氏名1", 846, 14},
      {"利子支払先氏名2", 964, 14},
      {"利子支払先氏名3", 1082, 14},
      {"利子支払先氏名4", 1139, 14},
  };
  static constexpr files::X SK_ADDR[] = {
      {"利子支払先住所1", 880, 14},
      {"利子支払先住所2", 998, 14},
      {"利子支払先住所3", 1096, 14},
      {"利子支払先住所4", 1153, 14},
  };
  static constexpr files::Zoned SK_KARIIRE[] = {
      {"期末借入金1", 894, 11, 0, true},
      {"期末借入金2", 1012, 11, 0, true},
      {"期末借入金3", 1110, 11, 0, true},
      {"期末借入金4", 1167, 11, 0, true},
      {"期末借入金5", 1224, 11, 0, true},
  };
  static constexpr files::Zoned SK_RISI[] = {
      {"本年中の利子1", 905, 9, 0, true},
      {"本年中の利子2", 1023, 9, 0, true},
      {"本年中の利子3", 1121, 9, 0, true},
      {"本年中の利子4", 1178, 9, 0, true},
      {"本年中の利子5", 1235, 9, 0, true},
  };
  static constexpr files::Zoned SK_KEIHI[] = {
      {"利子必要経費1", 914, 9, 0, true},
      {"利子必要経費2", 1032, 9, 0, true},
      {"利子必要経費3", 1130, 9, 0, true},
      {"利子必要経費4", 1187, 9, 0, true},
      {"利子必要経費5", 1244, 9, 0, true},
  };
  static constexpr files::X SK_SISAN[] = {
      {"資産名1", 1705, 10},
      {"資産名2", 1726, 10},
      {"資産名3", 1747, 10},
      {"資産名4", 1768, 10},
  };
  static constexpr files::Zoned SK_TOCHI[] = {
      {"取得資産金額1", 1715, 11, 0, true},
      {"取得資産金額2", 1736, 11, 0, true},
      {"取得資産金額3", 1757, 11, 0, true},
      {"取得資産金額4", 1778, 11, 0, true},
      {"取得資産金額5", 1849, 11, 0, true},
  };
  static constexpr files::X S_NAME[] = {
      {"修繕支払先氏名1", 860, 20},
      {"修繕支払先氏名2", 978, 20},
  };
  static constexpr files::X S_ADDR[] = {
      {"修繕支払先住所1", 923, 20},
      {"修繕支払先住所2", 1041, 20},
  };
  static constexpr files::X S_KOJINAME[] = {
      {"工事名1", 1617, 14},
      {"工事名2", 1691, 14},
  };
  static constexpr files::Zoned S_YY[] = {
      {"修繕年1", 1611, 2, 0, false},
      {"修繕年2", 1685, 2, 0, false},
  };
  static constexpr files::Zoned S_MM[] = {
      {"修繕月1", 1613, 2, 0, false},
      {"修繕月2", 1687, 2, 0, false},
  };
  static constexpr files::Zoned S_DD[] = {
      {"修繕日1", 1615, 2, 0, false},
      {"修繕日2", 1689, 2, 0, false},
  };
  static constexpr files::Zoned S_GAK[] = {
      {"修繕金額1", 943, 7, 0, true},
      {"修繕金額2", 1061, 7, 0, true},
  };
  static constexpr files::Zoned S_KEIHI[] = {
      {"修繕必要経費1", 950, 7, 0, true},
      {"修繕必要経費2", 1068, 7, 0, true},
  };
  static constexpr files::X C_NAME[] = {
      {"地代支払先氏名1", 1307, 20},
      {"地代支払先氏名2", 1433, 20},
  };
  static constexpr files::X C_ADDR[] = {
      {"地代支払先住所1", 1327, 20},
      {"地代支払先住所2", 1507, 20},
  };
  static constexpr files::X C_BUKEN[] = {
      {"賃借物件1", 1347, 14},
      {"賃借物件2", 1527, 14},
  };
  static constexpr files::Zoned C_KENKO[] = {
      {"権利金更新料1", 1593, 9, 0, true},
      {"権利金更新料2", 1602, 9, 0, true},
  };
  static constexpr files::Zoned C_CHINSYAKU[] = {
      {"賃借料1", 1361, 9, 0, true},
      {"賃借料2", 1541, 9, 0, true},
  };
  static constexpr files::Zoned C_KEIHI[] = {
      {"地代必要経費1", 1370, 9, 0, true},
      {"地代必要経費2", 1550, 9, 0, true},
  };
  static constexpr files::X ST_TOKUSYU[] = {
      {"特殊事情1", 1789, 60},
      {"特殊事情2", 1860, 60},
  };

  static constexpr files::FieldInfo kFields[] = {
      SYOKIKAN, GENKANM, MENSEKI, SYUTOKUGAK, KISOGAK, HOHO, TAIYO, SYORIT, HUTU, WARI, GOKEI, WARIA, KEIHI,
      ZANDAKA, SYUTOKUYM, W_NINZU, W_NAME[0], W_NAME[1], W_AGE[0], W_AGE[1], W_TUKISU[0], W_TUKISU[1],
      W_KYUYO[0], W_KYUYO[1], W_KYUYO[2], W_KYUYO[3], W_SYOYO[0], W_SYOYO[1], W_SYOYO[2], W_SYOYO[3],
      W_GOKEI[0], W_GOKEI[1], W_GOKEI[2], W_GOKEI[3], W_GENSEN[0], W_GENSEN[1], W_GENSEN[2], W_GENSEN[3],
      SK_NAME[0], SK_NAME[1], SK_NAME[2], SK_NAME[3], SK_ADDR[0], SK_ADDR[1], SK_ADDR[2], SK_ADDR[3],
      SK_KARIIRE[0], SK_KARIIRE[1], SK_KARIIRE[2], SK_KARIIRE[3], SK_KARIIRE[4], SK_RISI[0], SK_RISI[1],
      SK_RISI[2], SK_RISI[3], SK_RISI[4], SK_KEIHI[0], SK_KEIHI[1], SK_KEIHI[2], SK_KEIHI[3], SK_KEIHI[4],
      SK_SISAN[0], SK_SISAN[1], SK_SISAN[2], SK_SISAN[3], SK_TOCHI[0], SK_TOCHI[1], SK_TOCHI[2], SK_TOCHI[3],
      SK_TOCHI[4], S_NAME[0], S_NAME[1], S_ADDR[0], S_ADDR[1], S_KOJINAME[0], S_KOJINAME[1], S_YY[0], S_YY[1],
      S_MM[0], S_MM[1], S_DD[0], S_DD[1], S_GAK[0], S_GAK[1], S_KEIHI[0], S_KEIHI[1], C_NAME[0], C_NAME[1],
      C_ADDR[0], C_ADDR[1], C_BUKEN[0], C_BUKEN[1], C_KENKO[0], C_KENKO[1], C_CHINSYAKU[0], C_CHINSYAKU[1],
      C_KEIHI[0], C_KEIHI[1], ST_TOKUSYU[0], ST_TOKUSYU[1],
  };
};
static_assert(records::fits<HRB160F>());

}  // namespace hrb::hrb160
