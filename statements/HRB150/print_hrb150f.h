// Print record of page 2 of the income-and-expense statement (form "HRB150F", item group "ALLF"),
// 2540 bytes: nine depreciation rows of 91 bytes, then wages, bad debts, rent, outsourcing,
// interest and the special circumstances interleaved in the order of the form's items.
// Written by print/records.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb150 {

struct HRB150F : files::Layout<HRB150F, 2540> {
  static constexpr std::string_view kId = "HRB150F";
  static constexpr std::string_view kForm = "HRB150F";
  static constexpr std::string_view kGroup = "ALLF";

  // Depreciation: rows 1-8 the assets (or "計算書参照" and the count in the names of rows 1
  // and 2), row 9 the totals; one row every 91 bytes.
  static constexpr files::Zoned SYUTOKUYY{"取得年", 0, 2, 0, false, 9, 91};
  static constexpr files::X GENKANM{"減価償却名", 2, 10, 9, 91};
  static constexpr files::Zoned MENSEKI{"面積", 12, 5, 0, false, 9, 91};
  static constexpr files::Zoned SYUTOKUMM{"取得月", 17, 2, 0, false, 9, 91};
  static constexpr files::Zoned SYUTOKUGAK{"取得価格", 19, 9, 0, true, 9, 91};
  static constexpr files::Zoned KISOGAK{"償却基礎額", 28, 9, 0, true, 9, 91};
  static constexpr files::X HOHO{"償却方法", 37, 4, 9, 91};
  static constexpr files::Zoned TAIYO{"耐用年数", 41, 3, 0, false, 9, 91};
  static constexpr files::Zoned SYORIT{"償却率", 44, 4, 3, false, 9, 91};
  static constexpr files::Zoned HUTU{"普通償却", 48, 7, 0, true, 9, 91};
  static constexpr files::Zoned WARI{"割増償却", 55, 7, 0, true, 9, 91};
  static constexpr files::Zoned GOKEI{"償却費合計", 62, 7, 0, true, 9, 91};
  static constexpr files::Zoned WARIA{"貸付割合", 69, 3, 0, false, 9, 91};
  static constexpr files::Zoned KEIHI{"必要経費", 72, 7, 0, true, 9, 91};
  static constexpr files::Zoned ZANDAKA{"未償却残高", 79, 9, 0, true, 9, 91};
  static constexpr files::Zoned SYOKIKAN{"償却期間", 88, 3, 0, false, 9, 91};

  // Wages, entries 1-7 (the proprietor, two family members, four employees): each array
  // holds the entries the form prints, in entry order (SK_NAME from entry 2, SK_ZOKUGARA entries 2
  // and 3, the amounts entries 4-7).  The months worked arrive edited ("   4 ").
  static constexpr files::X SK_SEIBETU[7] = {
      {"性別1", 819, 2},
      {"性別2", 923, 2},
      {"性別3", 1049, 2},
      {"性別4", 1175, 2},
      {"性別5", 1258, 2},
      {"性別6", 1334, 2},
      {"性別7", 1410, 2},
  };
  static constexpr files::X SK_SYOKUMU1[7] = {
      {"職務１1", 821, 10},
      {"職務１2", 925, 10},
      {"職務１3", 1051, 10},
      {"職務１4", 1177, 10},
      {"職務１5", 1260, 10},
      {"職務１6", 1336, 10},
      {"職務１7", 1412, 10},
  };
  static constexpr files::X SK_SYOKUMU2[7] = {
      {"職務２1", 859, 10},
      {"職務２2", 985, 10},
      {"職務２3", 1111, 10},
      {"職務２4", 1221, 10},
      {"職務２5", 1304, 10},
      {"職務２6", 1380, 10},
      {"職務２7", 1484, 10},
  };
  static constexpr files::X SK_KIKANA[7] = {
      {"従事開始1", 831, 5},
      {"従事開始2", 935, 5},
      {"従事開始3", 1061, 5},
      {"従事開始4", 1187, 5},
      {"従事開始5", 1270, 5},
      {"従事開始6", 1346, 5},
      {"従事開始7", 1422, 5},
  };
  static constexpr files::X SK_KIKANB[7] = {
      {"従事終了1", 869, 5},
      {"従事終了2", 995, 5},
      {"従事終了3", 1121, 5},
      {"従事終了4", 1231, 5},
      {"従事終了5", 1314, 5},
      {"従事終了6", 1390, 5},
      {"従事終了7", 1494, 5},
  };
  static constexpr files::Zoned SK_AGE[7] = {
      {"年齢1", 856, 3},
      {"年齢2", 982, 3},
      {"年齢3", 1108, 3},
      {"年齢4", 1218, 3},
      {"年齢5", 1301, 3},
      {"年齢6", 1377, 3},
      {"年齢7", 1481, 3},
  };
  static constexpr files::X SK_NAME[6] = {
      {"給与氏名2", 960, 18},
      {"給与氏名3", 1086, 18},
      {"給与氏名4", 1200, 18},
      {"給与氏名5", 1283, 18},
      {"給与氏名6", 1359, 18},
      {"給与氏名7", 1463, 18},
  };
  static constexpr files::X SK_ZOKUGARA[2] = {
      {"続柄2", 978, 4},
      {"続柄3", 1104, 4},
  };
  static constexpr files::Zoned SK_KYUYO[4] = {
      {"給与額4", 1236, 8, 0, true},
      {"給与額5", 1319, 8, 0, true},
      {"給与額6", 1395, 8, 0, true},
      {"給与額7", 1499, 8, 0, true},
  };
  static constexpr files::Zoned SK_SYOYO[4] = {
      {"賞与額4", 1192, 8, 0, true},
      {"賞与額5", 1275, 8, 0, true},
      {"賞与額6", 1351, 8, 0, true},
      {"賞与額7", 1427, 8, 0, true},
  };
  static constexpr files::Zoned SK_GENSEN[4] = {
      {"源泉額4", 1244, 7, 0, true},
      {"源泉額5", 1327, 7, 0, true},
      {"源泉額6", 1403, 7, 0, true},
      {"源泉額7", 1507, 7, 0, true},
  };

  // Bad debts, entries 1-3; the date as year, month and day (entry 3 stands in the record as
  // month, day, year).
  static constexpr files::X KS_NAME[3] = {
      {"貸倒氏名1", 836, 20},
      {"貸倒氏名2", 940, 20},
      {"貸倒氏名3", 1066, 20},
  };
  static constexpr files::X KS_ADDR[3] = {
      {"貸倒住所1", 874, 20},
      {"貸倒住所2", 1000, 20},
      {"貸倒住所3", 1126, 20},
  };
  static constexpr files::Zoned KS_YY[3] = {
      {"貸倒年1", 894, 2},
      {"貸倒年2", 1020, 2},
      {"貸倒年3", 1150, 2},
  };
  static constexpr files::Zoned KS_MM[3] = {
      {"貸倒月1", 896, 2},
      {"貸倒月2", 1022, 2},
      {"貸倒月3", 1146, 2},
  };
  static constexpr files::Zoned KS_DD[3] = {
      {"貸倒日1", 898, 2},
      {"貸倒日2", 1024, 2},
      {"貸倒日3", 1148, 2},
  };
  static constexpr files::X KS_JIYU[3] = {
      {"貸倒事由1", 900, 16},
      {"貸倒事由2", 1026, 16},
      {"貸倒事由3", 1152, 16},
  };
  static constexpr files::Zoned KS_GAK[3] = {
      {"貸倒金額1", 916, 7, 0, true},
      {"貸倒金額2", 1042, 7, 0, true},
      {"貸倒金額3", 1168, 7, 0, true},
  };

  // Rent, entries 1-3.
  static constexpr files::X C_NAME[3] = {
      {"地代氏名1", 1435, 20},
      {"地代氏名2", 1572, 20},
      {"地代氏名3", 1676, 20},
  };
  static constexpr files::X C_ADDR[3] = {
      {"地代住所1", 1514, 20},
      {"地代住所2", 1618, 20},
      {"地代住所3", 1719, 20},
  };
  static constexpr files::X C_BUKEN[3] = {
      {"賃借物件1", 1534, 10},
      {"賃借物件2", 1638, 10},
      {"賃借物件3", 1739, 10},
  };
  static constexpr files::Zoned C_KENKO[3] = {
      {"権利更新料1", 1455, 8, 0, true},
      {"権利更新料2", 1592, 8, 0, true},
      {"権利更新料3", 1696, 8, 0, true},
  };
  static constexpr files::Zoned C_CHINSYAKU[3] = {
      {"賃借料1", 1544, 8, 0, true},
      {"賃借料2", 1648, 8, 0, true},
      {"賃借料3", 1749, 8, 0, true},
  };
  static constexpr files::Zoned C_WARIAI[3] = {
      {"地代割合1", 1552, 3},
      {"地代割合2", 1656, 3},
      {"地代割合3", 1757, 3},
  };
  static constexpr files::Zoned C_KEIHI[3] = {
      {"地代経費1", 1555, 9, 0, true},
      {"地代経費2", 1659, 9, 0, true},
      {"地代経費3", 1760, 9, 0, true},
  };

  // Outsourcing, entries 1-6.
  static constexpr files::X G_NAME[6] = {
      {"外注氏名1", 1778, 20},
      {"外注氏名2", 1835, 20},
      {"外注氏名3", 1892, 20},
      {"外注氏名4", 1969, 20},
      {"外注氏名5", 2076, 20},
      {"外注氏名6", 2153, 20},
  };
  static constexpr files::X G_ADR[6] = {
      {"外注所在地1", 1798, 26},
      {"外注所在地2", 1855, 26},
      {"外注所在地3", 1912, 26},
      {"外注所在地4", 1989, 26},
      {"外注所在地5", 2096, 26},
      {"外注所在地6", 2173, 26},
  };
  static constexpr files::Zoned G_GAKU[6] = {
      {"外注工賃1", 1824, 11, 0, true},
      {"外注工賃2", 1881, 11, 0, true},
      {"外注工賃3", 1938, 11, 0, true},
      {"外注工賃4", 2015, 11, 0, true},
      {"外注工賃5", 2122, 11, 0, true},
      {"外注工賃6", 2199, 11, 0, true},
  };

  // Interest, entries 1-4.
  static constexpr files::X R_NAME[4] = {
      {"利子氏名1", 1949, 20},
      {"利子氏名2", 2133, 20},
      {"利子氏名3", 2260, 20},
      {"利子氏名4", 2341, 20},
  };
  static constexpr files::X R_ADDR[4] = {
      {"利子住所1", 2026, 20},
      {"利子住所2", 2210, 20},
      {"利子住所3", 2291, 20},
      {"利子住所4", 2421, 20},
  };
  static constexpr files::Zoned R_KARIIRE[4] = {
      {"借入金1", 2046, 8, 0, true},
      {"借入金2", 2230, 8, 0, true},
      {"借入金3", 2311, 8, 0, true},
      {"借入金4", 2441, 8, 0, true},
  };
  static constexpr files::X KR_TANPO[4] = {
      {"担保物件1", 2054, 10},
      {"担保物件2", 2238, 10},
      {"担保物件3", 2319, 10},
      {"担保物件4", 2449, 10},
  };
  static constexpr files::Zoned KR_RITU[4] = {
      {"利子割合1", 2064, 3},
      {"利子割合2", 2248, 3},
      {"利子割合3", 2329, 3},
      {"利子割合4", 2459, 3},
  };
  static constexpr files::Zoned R_KEIHI[4] = {
      {"利子経費1", 2067, 9, 0, true},
      {"利子経費2", 2251, 9, 0, true},
      {"利子経費3", 2332, 9, 0, true},
      {"利子経費4", 2462, 9, 0, true},
  };

  // The special circumstances, two lines.
  static constexpr files::X ST_TOKUSYU[2] = {
      {"特殊事情1", 2361, 60},
      {"特殊事情2", 2471, 60},
  };

  // The other employees and the column totals.
  static constexpr files::Zoned KS_GAK_T{"貸倒金額計", 1251, 7, 0, true};
  static constexpr files::Zoned SK_SONOTA_SYOYO{"その他賞与額", 1564, 8, 0, true};
  static constexpr files::Zoned SK_NINZU{"その他人数", 1600, 3};
  static constexpr files::Zoned SK_SONOTA_KYUYO{"その他給与額", 1603, 8, 0, true};
  static constexpr files::Zoned SK_SONOTA_GENSEN{"その他源泉額", 1611, 7, 0, true};
  static constexpr files::Zoned SYOYO_T{"賞与額計", 1668, 8, 0, true};
  static constexpr files::Zoned KYUYO_T{"給与額計", 1704, 8, 0, true};
  static constexpr files::Zoned GENSEN_T{"源泉額計", 1712, 7, 0, true};
  static constexpr files::Zoned C_KEIHI_T{"地代経費計", 1769, 9, 0, true};
  static constexpr files::Zoned G_GAKU_T{"外注工賃計", 2280, 11, 0, true};
  static constexpr files::Zoned R_KEIHI_T{"利子経費計", 2531, 9, 0, true};

  static constexpr files::FieldInfo kFields[] = {
      SYUTOKUYY, GENKANM, MENSEKI, SYUTOKUMM, SYUTOKUGAK, KISOGAK, HOHO, TAIYO, SYORIT, HUTU, WARI, GOKEI, WARIA,
      KEIHI, ZANDAKA, SYOKIKAN, SK_SEIBETU[0], SK_SEIBETU[1], SK_SEIBETU[2], SK_SEIBETU[3], SK_SEIBETU[4],
      SK_SEIBETU[5], SK_SEIBETU[6], SK_SYOKUMU1[0], SK_SYOKUMU1[1], SK_SYOKUMU1[2], SK_SYOKUMU1[3], SK_SYOKUMU1[4],
      SK_SYOKUMU1[5], SK_SYOKUMU1[6], SK_SYOKUMU2[0], SK_SYOKUMU2[1], SK_SYOKUMU2[2], SK_SYOKUMU2[3],
      SK_SYOKUMU2[4], SK_SYOKUMU2[5], SK_SYOKUMU2[6], SK_KIKANA[0], SK_KIKANA[1], SK_KIKANA[2], SK_KIKANA[3],
      SK_KIKANA[4], SK_KIKANA[5], SK_KIKANA[6], SK_KIKANB[0], SK_KIKANB[1], SK_KIKANB[2], SK_KIKANB[3],
      SK_KIKANB[4], SK_KIKANB[5], SK_KIKANB[6], SK_AGE[0], SK_AGE[1], SK_AGE[2], SK_AGE[3], SK_AGE[4], SK_AGE[5],
      SK_AGE[6], SK_NAME[0], SK_NAME[1], SK_NAME[2], SK_NAME[3], SK_NAME[4], SK_NAME[5], SK_ZOKUGARA[0],
      SK_ZOKUGARA[1], SK_KYUYO[0], SK_KYUYO[1], SK_KYUYO[2], SK_KYUYO[3], SK_SYOYO[0], SK_SYOYO[1], SK_SYOYO[2],
      SK_SYOYO[3], SK_GENSEN[0], SK_GENSEN[1], SK_GENSEN[2], SK_GENSEN[3], KS_NAME[0], KS_NAME[1], KS_NAME[2],
      KS_ADDR[0], KS_ADDR[1], KS_ADDR[2], KS_YY[0], KS_YY[1], KS_YY[2], KS_MM[0], KS_MM[1], KS_MM[2], KS_DD[0],
      KS_DD[1], KS_DD[2], KS_JIYU[0], KS_JIYU[1], KS_JIYU[2], KS_GAK[0], KS_GAK[1], KS_GAK[2], C_NAME[0],
      C_NAME[1], C_NAME[2], C_ADDR[0], C_ADDR[1], C_ADDR[2], C_BUKEN[0], C_BUKEN[1], C_BUKEN[2], C_KENKO[0],
      C_KENKO[1], C_KENKO[2], C_CHINSYAKU[0], C_CHINSYAKU[1], C_CHINSYAKU[2], C_WARIAI[0], C_WARIAI[1],
      C_WARIAI[2], C_KEIHI[0], C_KEIHI[1], C_KEIHI[2], G_NAME[0], G_NAME[1], G_NAME[2], G_NAME[3], G_NAME[4],
      G_NAME[5], G_ADR[0], G_ADR[1], G_ADR[2], G_ADR[3], G_ADR[4], G_ADR[5], G_GAKU[0], G_GAKU[1], G_GAKU[2],
      G_GAKU[3], G_GAKU[4], G_GAKU[5], R_NAME[0], R_NAME[1], R_NAME[2], R_NAME[3], R_ADDR[0], R_ADDR[1], R_ADDR[2],
      R_ADDR[3], R_KARIIRE[0], R_KARIIRE[1], R_KARIIRE[2], R_KARIIRE[3], KR_TANPO[0], KR_TANPO[1], KR_TANPO[2],
      KR_TANPO[3], KR_RITU[0], KR_RITU[1], KR_RITU[2], KR_RITU[3], R_KEIHI[0], R_KEIHI[1], R_KEIHI[2], R_KEIHI[3],
      ST_TOKUSYU[0], ST_TOKUSYU[1], KS_GAK_T, SK_SONOTA_SYOYO, SK_NINZU, SK_SONOTA_KYUYO, SK_SONOTA_GENSEN,
      SYOYO_T, KYUYO_T, GENSEN_T, C_KEIHI_T, G_GAKU_T, R_KEIHI_T};
};
static_assert(records::fits<HRB150F>());

}  // namespace hrb::hrb150
