// Print record of page 2 of the farm income-and-expense statement (form "HRB170F", item group
// "ALLF"), 2001 bytes: nine depreciation rows (or the reference to the schedule with the count)
// and their totals, the raising cost, rent, family members, hired labour and special
// circumstances.  The depreciation rows are named by the schedule's columns (nine rows 88 bytes
// apart), every other table's column is an array of its rows' fields (the rows stand at
// irregular offsets), named after the statement field it prints: SK_KYUYO[r - 1] is KA-SK-KYUYO
// of row r.
// Written by print/page_f_fields.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb170 {

// Maps the 2001 bytes of the second page as compile-time descriptors, in two styles. The
// depreciation table is regular, so one descriptor with a row count and a stride serves a whole
// column; the other tables are cut up and interleaved, so their columns are arrays with an offset
// for each row. The first style is addressed with .at(n) from 1, the second with [r - 1] from 0,
// and mixing them up lands on the wrong row. Fields and the two fillers cover the record from 0 to
// 2000 without a gap or overlap, and the assertion at the end tests the layout while compiling.
struct HRB170F : files::Layout<HRB170F, 2001> {
  static constexpr std::string_view kId = "HRB170F";
  static constexpr std::string_view kForm = "HRB170F";
  static constexpr std::string_view kGroup = "ALLF";

  // The depreciation rows: nine rows 88 bytes apart (row n is .at(n)).
  static constexpr files::Zoned SYOKIKAN{"月数", 0, 2, 0, false, 9, 88};
  // For text the last two arguments are again the row count and the stride. Row n lies (n - 1) *
  // 88 bytes further on, so the name of row 3 starts at 2 + 176 = 178.
  static constexpr files::X GENKANM{"名称", 2, 8, 9, 88};
  static constexpr files::Zoned MENSEKI{"面積", 10, 5, 1, false, 9, 88};
  static constexpr files::Zoned SYUTOKUMM{"取得月", 15, 2, 0, false, 9, 88};
  static constexpr files::Zoned SYUTOKUGAK{"取得価額", 17, 9, 0, true, 9, 88};
  static constexpr files::Zoned KISOGAK{"償却基礎", 26, 9, 0, true, 9, 88};
  static constexpr files::X HOHO{"方法", 35, 4, 9, 88};
  static constexpr files::Zoned TAIYO{"耐用年数", 39, 3, 0, false, 9, 88};
  // Four digits with three decimals: a rate of 0.125 is held as 0125, and 9.999 is the largest.
  static constexpr files::Zoned SYORIT{"償却率", 42, 4, 3, false, 9, 88};
  static constexpr files::Zoned HUTU{"普通償却", 46, 7, 0, true, 9, 88};
  static constexpr files::Zoned WARI{"割増償却", 53, 7, 0, true, 9, 88};
  static constexpr files::Zoned GOKEI{"償却合計", 60, 7, 0, true, 9, 88};
  // A whole number of three digits, so 100 still fits.
  static constexpr files::Zoned WARIA{"事業割合", 67, 3, 0, false, 9, 88};
  static constexpr files::Zoned KEIHI{"必要経費", 70, 7, 0, true, 9, 88};
  static constexpr files::Zoned ZANDAKA{"未償却残高", 77, 9, 0, true, 9, 88};
  // The year of acquisition closes the row at byte 86, away from its month at 15, and has to be
  // set separately. With it a row fills its 88 bytes exactly; in row 9 it stands at 790, and the
  // raising cost begins at 792.
  static constexpr files::Zoned SYUTOKUYY{"取得年", 86, 2, 0, false, 9, 88};

  // The raising cost, rows 1-3 (element r - 1): the name, the amounts, the date; the
  // method's lines 1-5; the amounts' totals.
  static constexpr files::X IK_NAME[] = {
      {"IK_NAME1", 806, 8},
      {"IK_NAME2", 902, 8},
      {"IK_NAME3", 984, 8},
  };
  // A raising-cost row is 68 bytes in one piece from the name to IK_JINEN, row 1 from 806 to 873.
  // The widths are mixed: this column and the last three have eight digits, the four between them
  // seven.
  static constexpr files::Zoned IK_KURIKOSI[] = {
      {"IK_KURIKOSI1", 814, 8, 0, true},
      {"IK_KURIKOSI2", 910, 8, 0, true},
      {"IK_KURIKOSI3", 992, 8, 0, true},
  };
  static constexpr files::Zoned IK_SYUBYO[] = {
      {"IK_SYUBYO1", 822, 7, 0, true},
      {"IK_SYUBYO2", 918, 7, 0, true},
      {"IK_SYUBYO3", 1000, 7, 0, true},
  };
  static constexpr files::Zoned IK_HIRYO[] = {
      {"IK_HIRYO1", 829, 7, 0, true},
      {"IK_HIRYO2", 925, 7, 0, true},
      {"IK_HIRYO3", 1007, 7, 0, true},
  };
  static constexpr files::Zoned IK_SYOKEI[] = {
      {"IK_SYOKEI1", 836, 7, 0, true},
      {"IK_SYOKEI2", 932, 7, 0, true},
      {"IK_SYOKEI3", 1014, 7, 0, true},
  };
  static constexpr files::Zoned IK_KAJITU[] = {
      {"IK_KAJITU1", 843, 7, 0, true},
      {"IK_KAJITU2", 939, 7, 0, true},
      {"IK_KAJITU3", 1021, 7, 0, true},
  };
  static constexpr files::Zoned IK_KASAN[] = {
      {"IK_KASAN1", 850, 8, 0, true},
      {"IK_KASAN2", 946, 8, 0, true},
      {"IK_KASAN3", 1028, 8, 0, true},
  };
  static constexpr files::Zoned IK_SEIJUKU[] = {
      {"IK_SEIJUKU1", 858, 8, 0, true},
      {"IK_SEIJUKU2", 954, 8, 0, true},
      {"IK_SEIJUKU3", 1036, 8, 0, true},
  };
  // Last column of the row. What follows differs: two method lines after row 1 but one after row
  // 2, so the rows start 96 and then 82 bytes apart.
  static constexpr files::Zoned IK_JINEN[] = {
      {"IK_JINEN1", 866, 8, 0, true},
      {"IK_JINEN2", 962, 8, 0, true},
      {"IK_JINEN3", 1044, 8, 0, true},
  };
  // The dates are not part of the 68-byte rows: they stand together as the last 18 bytes of the
  // record, six digits each without a sign.
  static constexpr files::Zoned IK_SYUTOKUBI[] = {
      {"IK_SYUTOKUBI1", 1983, 6, 0, false},
      {"IK_SYUTOKUBI2", 1989, 6, 0, false},
      {"IK_SYUTOKUBI3", 1995, 6, 0, false},
  };
  static constexpr files::X IK_HOUHOU[] = {
      {"IK_HOUHOU1", 792, 14},
      {"IK_HOUHOU2", 874, 14},
      {"IK_HOUHOU3", 888, 14},
      {"IK_HOUHOU4", 970, 14},
      {"IK_HOUHOU5", 1052, 14},
  };
  // The totals repeat the order and widths of the amount columns in one run from 1080 to 1139,
  // between the two blank boxes. Names and dates have none.
  static constexpr files::Zoned IK_KURIKOSI_TOTAL{"計IK_KURIKOSI", 1080, 8, 0, true};
  static constexpr files::Zoned IK_SYUBYO_TOTAL{"計IK_SYUBYO", 1088, 7, 0, true};
  static constexpr files::Zoned IK_HIRYO_TOTAL{"計IK_HIRYO", 1095, 7, 0, true};
  static constexpr files::Zoned IK_SYOKEI_TOTAL{"計IK_SYOKEI", 1102, 7, 0, true};
  static constexpr files::Zoned IK_KAJITU_TOTAL{"計IK_KAJITU", 1109, 7, 0, true};
  static constexpr files::Zoned IK_KASAN_TOTAL{"計IK_KASAN", 1116, 8, 0, true};
  static constexpr files::Zoned IK_SEIJUKU_TOTAL{"計IK_SEIJUKU", 1124, 8, 0, true};
  static constexpr files::Zoned IK_JINEN_TOTAL{"計IK_JINEN", 1132, 8, 0, true};

  // The rent, rows 1 and 2 (element r - 1).
  static constexpr files::X C_NAME[] = {
      {"C_NAME1", 1154, 24},
      {"C_NAME2", 1246, 24},
  };
  // The address is cut off from the rest of its rent row. In row 1 it comes after the payment, in
  // row 2 after the whole second family member, at 1314.
  static constexpr files::X C_ADDR[] = {
      {"C_ADDR1", 1222, 24},
      {"C_ADDR2", 1314, 24},
  };
  // The rent columns do not share one distance between rows: names and addresses are 92 bytes
  // apart, while this column, the area and the payment are 69 apart. An offset taken from another
  // column would therefore miss.
  static constexpr files::X C_BETU[] = {
      {"C_BETU1", 1201, 8},
      {"C_BETU2", 1270, 8},
  };
  static constexpr files::Zoned C_MENSEKI[] = {
      {"C_MENSEKI1", 1209, 5, 1, false},
      {"C_MENSEKI2", 1278, 5, 1, false},
  };
  static constexpr files::Zoned C_SIHARAI[] = {
      {"C_SIHARAI1", 1214, 8, 0, true},
      {"C_SIHARAI2", 1283, 8, 0, true},
  };

  // The family members, rows 1 and 2 (element r - 1).
  static constexpr files::X KZ_NAME[] = {
      {"KZ_NAME1", 1178, 12},
      {"KZ_NAME2", 1291, 12},
  };
  // A family row is 23 bytes in one piece, laid between the parts of the rent row with the same
  // number: row 1 at 1178 to 1200, row 2 at 1291 to 1313.
  static constexpr files::X KZ_SEIBETU[] = {
      {"KZ_SEIBETU1", 1190, 4},
      {"KZ_SEIBETU2", 1303, 4},
  };
  static constexpr files::Zoned KZ_AGE[] = {
      {"KZ_AGE1", 1194, 3, 0, false},
      {"KZ_AGE2", 1307, 3, 0, false},
  };
  static constexpr files::Zoned KZ_FROM[] = {
      {"KZ_FROM1", 1197, 2, 0, false},
      {"KZ_FROM2", 1310, 2, 0, false},
  };
  static constexpr files::Zoned KZ_TO[] = {
      {"KZ_TO1", 1199, 2, 0, false},
      {"KZ_TO2", 1312, 2, 0, false},
  };

  // The hired labour, rows 1-4 (row 4 the others, SK_NINZU of them; element r - 1); the totals.
  static constexpr files::X SK_NAME[] = {
      {"SK_NAME1", 1338, 12},
      {"SK_NAME2", 1488, 12},
      {"SK_NAME3", 1596, 12},
  };
  // A second name field for rows 1-3, standing behind the row's last amount and not beside
  // SK_NAME: for row 1 at 1392 against 1338.
  static constexpr files::X SK_NAME2[] = {
      {"SK_NAME21", 1392, 12},
      {"SK_NAME22", 1542, 12},
      {"SK_NAME23", 1692, 12},
  };
  static constexpr files::X SK_SEIBETU[] = {
      {"SK_SEIBETU1", 1350, 4},
      {"SK_SEIBETU2", 1500, 4},
      {"SK_SEIBETU3", 1650, 4},
  };
  static constexpr files::Zoned SK_AGE[] = {
      {"SK_AGE1", 1354, 3, 0, false},
      {"SK_AGE2", 1504, 3, 0, false},
      {"SK_AGE3", 1654, 3, 0, false},
  };
  // From here on the columns have four elements, because the row of the others has days and
  // amounts too. The name, sex and age columns stop at three, so index 3 is out of range there.
  static constexpr files::Zoned SK_NISUU[] = {
      {"SK_NISUU1", 1357, 3, 0, false},
      {"SK_NISUU2", 1507, 3, 0, false},
      {"SK_NISUU3", 1657, 3, 0, false},
      {"SK_NISUU4", 1749, 3, 0, false},
  };
  static constexpr files::Zoned SK_KYUYO[] = {
      {"SK_KYUYO1", 1360, 8, 0, true},
      {"SK_KYUYO2", 1510, 8, 0, true},
      {"SK_KYUYO3", 1660, 8, 0, true},
      {"SK_KYUYO4", 1752, 8, 0, true},
  };
  static constexpr files::Zoned SK_GENBUTU[] = {
      {"SK_GENBUTU1", 1368, 8, 0, true},
      {"SK_GENBUTU2", 1518, 8, 0, true},
      {"SK_GENBUTU3", 1668, 8, 0, true},
      {"SK_GENBUTU4", 1760, 8, 0, true},
  };
  // The pay and the payment in kind taken together are a field of their own, not something the
  // record derives. It has to be filled along with its two parts.
  static constexpr files::Zoned SK_KYUYO_GENBUTU[] = {
      {"SK_KYUYO+SK_GENBUTU1", 1376, 8, 0, true},
      {"SK_KYUYO+SK_GENBUTU2", 1526, 8, 0, true},
      {"SK_KYUYO+SK_GENBUTU3", 1676, 8, 0, true},
      {"SK_KYUYO+SK_GENBUTU4", 1768, 8, 0, true},
  };
  static constexpr files::Zoned SK_GENSEN[] = {
      {"SK_GENSEN1", 1384, 8, 0, true},
      {"SK_GENSEN2", 1534, 8, 0, true},
      {"SK_GENSEN3", 1684, 8, 0, true},
      {"SK_GENSEN4", 1776, 8, 0, true},
  };
  static constexpr files::Zoned SK_KYUYO_TOTAL{"計SK_KYUYO", 1872, 8, 0, true};
  static constexpr files::Zoned SK_GENBUTU_TOTAL{"計SK_GENBUTU", 1880, 8, 0, true};
  static constexpr files::Zoned SK_KYUYO_GENBUTU_TOTAL{"計SK_KYUYO+SK_GENBUTU", 1888, 8, 0, true};
  static constexpr files::Zoned SK_GENSEN_TOTAL{"計SK_GENSEN", 1896, 8, 0, true};
  // The head count of row 4 stands directly ahead of that row's days, where the other rows have
  // the age.
  static constexpr files::Zoned SK_NINZU{"SK_NINZU", 1746, 3, 0, false};
  // One digit wider than the rows: four rows of 999 days make 3996, which three digits could not
  // hold.
  static constexpr files::Zoned SK_NISUU_TOTAL{"計SK_NISUU", 1868, 4, 0, false};

  // The special circumstances, lines 1-8 (element n - 1).
  static constexpr files::X T_TOKUSYU[] = {
      {"T_TOKUSYU1", 1404, 42},
      {"T_TOKUSYU2", 1446, 42},
      {"T_TOKUSYU3", 1554, 42},
      {"T_TOKUSYU4", 1608, 42},
      {"T_TOKUSYU5", 1704, 42},
      {"T_TOKUSYU6", 1784, 42},
      {"T_TOKUSYU7", 1826, 42},
      {"T_TOKUSYU8", 1904, 42},
  };

  // The totals of every depreciation entry.
  static constexpr files::Zoned G_HUTU_TOTAL{"計G_HUTU", 1946, 7, 0, true};
  // The depreciation totals stand in one run from 1946 to 1982, far from their rows. Only five
  // columns have one; the acquisition cost and the depreciation base do not.
  static constexpr files::Zoned G_WARI_TOTAL{"計G_WARI", 1953, 7, 0, true};
  static constexpr files::Zoned G_GOKEI_TOTAL{"計G_GOKEI", 1960, 7, 0, true};
  static constexpr files::Zoned G_KEIHI_TOTAL{"計G_KEIHI", 1967, 7, 0, true};
  static constexpr files::Zoned G_ZANDAKA_TOTAL{"計G_ZANDAKA", 1974, 9, 0, true};

  // Each depreciation column appears once, as its descriptor already carries the nine rows, while
  // the array columns are listed by element. A new row in one of those arrays has to be entered
  // here too, and the list must stay below the members it uses.
  static constexpr files::FieldInfo kFields[] = {
      SYOKIKAN, GENKANM, MENSEKI, SYUTOKUMM, SYUTOKUGAK, KISOGAK, HOHO, TAIYO, SYORIT, HUTU, WARI, GOKEI,
      WARIA, KEIHI, ZANDAKA, SYUTOKUYY, IK_NAME[0], IK_NAME[1], IK_NAME[2], IK_KURIKOSI[0], IK_KURIKOSI[1],
      IK_KURIKOSI[2], IK_SYUBYO[0], IK_SYUBYO[1], IK_SYUBYO[2], IK_HIRYO[0], IK_HIRYO[1], IK_HIRYO[2],
      IK_SYOKEI[0], IK_SYOKEI[1], IK_SYOKEI[2], IK_KAJITU[0], IK_KAJITU[1], IK_KAJITU[2], IK_KASAN[0],
      IK_KASAN[1], IK_KASAN[2], IK_SEIJUKU[0], IK_SEIJUKU[1], IK_SEIJUKU[2], IK_JINEN[0], IK_JINEN[1],
      IK_JINEN[2], IK_SYUTOKUBI[0], IK_SYUTOKUBI[1], IK_SYUTOKUBI[2], IK_HOUHOU[0], IK_HOUHOU[1],
      IK_HOUHOU[2], IK_HOUHOU[3], IK_HOUHOU[4], IK_KURIKOSI_TOTAL, IK_SYUBYO_TOTAL, IK_HIRYO_TOTAL,
      IK_SYOKEI_TOTAL, IK_KAJITU_TOTAL, IK_KASAN_TOTAL, IK_SEIJUKU_TOTAL, IK_JINEN_TOTAL, C_NAME[0],
      C_NAME[1], C_ADDR[0], C_ADDR[1], C_BETU[0], C_BETU[1], C_MENSEKI[0], C_MENSEKI[1], C_SIHARAI[0],
      C_SIHARAI[1], KZ_NAME[0], KZ_NAME[1], KZ_SEIBETU[0], KZ_SEIBETU[1], KZ_AGE[0], KZ_AGE[1], KZ_FROM[0],
      KZ_FROM[1], KZ_TO[0], KZ_TO[1], SK_NAME[0], SK_NAME[1], SK_NAME[2], SK_NAME2[0], SK_NAME2[1],
      SK_NAME2[2], SK_SEIBETU[0], SK_SEIBETU[1], SK_SEIBETU[2], SK_AGE[0], SK_AGE[1], SK_AGE[2], SK_NISUU[0],
      SK_NISUU[1], SK_NISUU[2], SK_NISUU[3], SK_KYUYO[0], SK_KYUYO[1], SK_KYUYO[2], SK_KYUYO[3],
      SK_GENBUTU[0], SK_GENBUTU[1], SK_GENBUTU[2], SK_GENBUTU[3], SK_KYUYO_GENBUTU[0], SK_KYUYO_GENBUTU[1],
      SK_KYUYO_GENBUTU[2], SK_KYUYO_GENBUTU[3], SK_GENSEN[0], SK_GENSEN[1], SK_GENSEN[2], SK_GENSEN[3],
      SK_KYUYO_TOTAL, SK_GENBUTU_TOTAL, SK_KYUYO_GENBUTU_TOTAL, SK_GENSEN_TOTAL, SK_NINZU, SK_NISUU_TOTAL,
      T_TOKUSYU[0], T_TOKUSYU[1], T_TOKUSYU[2], T_TOKUSYU[3], T_TOKUSYU[4], T_TOKUSYU[5], T_TOKUSYU[6],
      T_TOKUSYU[7], G_HUTU_TOTAL, G_WARI_TOTAL, G_GOKEI_TOTAL, G_KEIHI_TOTAL, G_ZANDAKA_TOTAL,
  };
  // Two boxes nothing is ever moved into: blank.
  static constexpr files::FieldInfo kFiller[] = {records::filler(1066, 14), records::filler(1140, 14)};
};
// Breaks the build when the layout fails the test, so a wrong offset it detects never reaches a
// printed page.
static_assert(records::fits<HRB170F>());

}  // namespace hrb::hrb170
