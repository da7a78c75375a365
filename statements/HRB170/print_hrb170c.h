// Print record of page 3 of the farm blue return (form "HRB170C", item group "ALLF"), 1520
// bytes: nine depreciation rows (or the reference to the schedule with the count), the raising
// cost of fruit trees and livestock, the hired labour, the family employees and the totals.
// The depreciation rows are named by the schedule's columns (nine rows 88 bytes apart), every
// other table's column is an array of its rows' fields (the rows stand at irregular offsets),
// named after the statement field it prints: IK_KURIKOSI[r - 1] is KA-IK-KURIKOSI of row r.
// Written by print/page_c_fields.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb170 {

// Maps the bytes of page 3's print record with two kinds of constants. A depreciation column is a
// single constant with a repeat count and a step, while the other tables spell out an offset for
// each row because their rows are interleaved. kFields lists both kinds together, and the
// assertion after the struct tests the finished type while compiling. The depreciation rows fill
// bytes 0 to 791 and the other fields the rest up to 1519 without a gap, so a changed width moves
// what follows it and the 1520.
struct HRB170C : files::Layout<HRB170C, 1520> {
  static constexpr std::string_view kId = "HRB170C";
  static constexpr std::string_view kForm = "HRB170C";
  static constexpr std::string_view kGroup = "ALLF";

  // The depreciation rows: nine rows 88 bytes apart (row n is .at(n)).
  static constexpr files::Zoned SYOKIKAN{"月数", 0, 2, 0, false, 9, 88};
  // The closing 9 and 88 are the number of rows and the step between them: this field is at byte 2
  // in the first row, 90 in the second and 2 + 8 x 88 = 706 in the last.
  static constexpr files::X GENKANM{"名称", 2, 8, 9, 88};
  static constexpr files::Zoned MENSEKI{"面積", 10, 5, 1, false, 9, 88};
  static constexpr files::Zoned SYUTOKUYY{"取得年", 15, 2, 0, false, 9, 88};
  // With the two-digit year before it this is the whole acquisition date; the row has no field for
  // a day.
  static constexpr files::Zoned SYUTOKUMM{"取得月", 17, 2, 0, false, 9, 88};
  static constexpr files::Zoned SYUTOKUGAK{"取得価額", 19, 9, 0, true, 9, 88};
  static constexpr files::Zoned KISOGAK{"償却基礎", 28, 9, 0, true, 9, 88};
  static constexpr files::X HOHO{"方法", 37, 4, 9, 88};
  static constexpr files::Zoned TAIYO{"耐用年数", 41, 3, 0, false, 9, 88};
  // 4 digits of which 3 are decimals: 0.125 is held as 0125, and 9.999 is the largest.
  static constexpr files::Zoned SYORIT{"償却率", 44, 4, 3, false, 9, 88};
  static constexpr files::Zoned HUTU{"普通償却", 48, 7, 0, true, 9, 88};
  static constexpr files::Zoned WARI{"割増償却", 55, 7, 0, true, 9, 88};
  // The layout adds nothing up. The sum of the two amounts before it has to be put here by the
  // code that fills the row, and within the same 7 digits.
  static constexpr files::Zoned GOKEI{"償却合計", 62, 7, 0, true, 9, 88};
  // 3 digits with no decimals, which leaves room for 100.
  static constexpr files::Zoned WARIA{"事業割合", 69, 3, 0, false, 9, 88};
  static constexpr files::Zoned KEIHI{"必要経費", 72, 7, 0, true, 9, 88};
  // Closes the row: 79 + 9 = 88 is the step. Widening a column means changing the 88 in the
  // sixteen column constants and moving the fields from 792 = 9 x 88 on.
  static constexpr files::Zoned ZANDAKA{"未償却残高", 79, 9, 0, true, 9, 88};

  // The raising cost, rows 1 and 2 (element r - 1): the name, the amounts, the date; the
  // method's lines 1-5; the amounts' totals.
  static constexpr files::X IK_NAME[] = {
      {"IK_NAME1", 792, 8},
      {"IK_NAME2", 894, 8},
  };
  // A raising row is 74 bytes, the name and eight amounts. Row 2 begins 102 bytes after row 1 (800
  // to 902) because two method lines of 14 bytes lie between them.
  static constexpr files::Zoned IK_KURIKOSI[] = {
      {"IK_KURIKOSI1", 800, 9, 0, true},
      {"IK_KURIKOSI2", 902, 9, 0, true},
  };
  static constexpr files::Zoned IK_SYUBYO[] = {
      {"IK_SYUBYO1", 809, 7, 0, true},
      {"IK_SYUBYO2", 911, 7, 0, true},
  };
  static constexpr files::Zoned IK_HIRYO[] = {
      {"IK_HIRYO1", 816, 7, 0, true},
      {"IK_HIRYO2", 918, 7, 0, true},
  };
  static constexpr files::Zoned IK_SYOKEI[] = {
      {"IK_SYOKEI1", 823, 9, 0, true},
      {"IK_SYOKEI2", 925, 9, 0, true},
  };
  static constexpr files::Zoned IK_KAJITU[] = {
      {"IK_KAJITU1", 832, 7, 0, true},
      {"IK_KAJITU2", 934, 7, 0, true},
  };
  static constexpr files::Zoned IK_KASAN[] = {
      {"IK_KASAN1", 839, 9, 0, true},
      {"IK_KASAN2", 941, 9, 0, true},
  };
  static constexpr files::Zoned IK_SEIJUKU[] = {
      {"IK_SEIJUKU1", 848, 9, 0, true},
      {"IK_SEIJUKU2", 950, 9, 0, true},
  };
  static constexpr files::Zoned IK_JINEN[] = {
      {"IK_JINEN1", 857, 9, 0, true},
      {"IK_JINEN2", 959, 9, 0, true},
  };
  // The dates are not with their rows but in the last 12 bytes of the record, so filling one
  // raising row means writing in two places.
  static constexpr files::Zoned IK_SYUTOKUBI[] = {
      {"IK_SYUTOKUBI1", 1508, 6, 0, false},
      {"IK_SYUTOKUBI2", 1514, 6, 0, false},
  };
  static constexpr files::X IK_HOUHOU[] = {
      {"IK_HOUHOU1", 866, 14},
      {"IK_HOUHOU2", 880, 14},
      {"IK_HOUHOU3", 968, 14},
      {"IK_HOUHOU4", 982, 14},
      {"IK_HOUHOU5", 1062, 14},
  };
  // The totals repeat the rows' widths in the same order without the name, 66 bytes from 996. A
  // column's total thus has the same digit limit as one of its rows.
  static constexpr files::Zoned IK_KURIKOSI_TOTAL{"計IK_KURIKOSI", 996, 9, 0, true};
  static constexpr files::Zoned IK_SYUBYO_TOTAL{"計IK_SYUBYO", 1005, 7, 0, true};
  static constexpr files::Zoned IK_HIRYO_TOTAL{"計IK_HIRYO", 1012, 7, 0, true};
  static constexpr files::Zoned IK_SYOKEI_TOTAL{"計IK_SYOKEI", 1019, 9, 0, true};
  static constexpr files::Zoned IK_KAJITU_TOTAL{"計IK_KAJITU", 1028, 7, 0, true};
  static constexpr files::Zoned IK_KASAN_TOTAL{"計IK_KASAN", 1035, 9, 0, true};
  static constexpr files::Zoned IK_SEIJUKU_TOTAL{"計IK_SEIJUKU", 1044, 9, 0, true};
  static constexpr files::Zoned IK_JINEN_TOTAL{"計IK_JINEN", 1053, 9, 0, true};

  // The hired labour, rows 1-3 (row 3 the others, K_NINZU of them; element r - 1); the totals.
  static constexpr files::X K_NAME[] = {
      {"K_NAME1", 1076, 14},
      {"K_NAME2", 1192, 14},
  };
  // Two elements, as in K_NAME, against three in the columns below: a loop over the three labour
  // rows must leave out name and address at index 2. The address is apart from its row, behind the
  // family employee's row (1171 + 8 = 1179).
  static constexpr files::X K_ADDR[] = {
      {"K_ADDR1", 1179, 13},
      {"K_ADDR2", 1295, 13},
  };
  // Rows 1 and 2 are 116 bytes apart, rows 2 and 3 only 105, because row 3 has the 3-byte K_NINZU
  // in place of a 14-byte name: 116 - 14 + 3 = 105.
  static constexpr files::Zoned K_NISUU[] = {
      {"K_NISUU1", 1090, 3, 0, false},
      {"K_NISUU2", 1206, 3, 0, false},
      {"K_NISUU3", 1311, 3, 0, false},
  };
  static constexpr files::Zoned K_KYUYO[] = {
      {"K_KYUYO1", 1093, 8, 0, true},
      {"K_KYUYO2", 1209, 8, 0, true},
      {"K_KYUYO3", 1314, 8, 0, true},
  };
  static constexpr files::Zoned K_GENBUTU[] = {
      {"K_GENBUTU1", 1101, 8, 0, true},
      {"K_GENBUTU2", 1217, 8, 0, true},
      {"K_GENBUTU3", 1322, 8, 0, true},
  };
  // A stored sum of the two columns before it. It has 8 digits like its parts, so the sum itself
  // must stay within 99,999,999.
  static constexpr files::Zoned K_KYUYO_GENBUTU[] = {
      {"K_KYUYO+K_GENBUTU1", 1109, 8, 0, true},
      {"K_KYUYO+K_GENBUTU2", 1225, 8, 0, true},
      {"K_KYUYO+K_GENBUTU3", 1330, 8, 0, true},
  };
  static constexpr files::Zoned K_GENSEN[] = {
      {"K_GENSEN1", 1117, 7, 0, true},
      {"K_GENSEN2", 1233, 7, 0, true},
      {"K_GENSEN3", 1338, 7, 0, true},
  };
  static constexpr files::Zoned K_KYUYO_TOTAL{"計K_KYUYO", 1404, 8, 0, true};
  static constexpr files::Zoned K_GENBUTU_TOTAL{"計K_GENBUTU", 1412, 8, 0, true};
  static constexpr files::Zoned K_KYUYO_GENBUTU_TOTAL{"計K_KYUYO+K_GENBUTU", 1420, 8, 0, true};
  static constexpr files::Zoned K_GENSEN_TOTAL{"計K_GENSEN", 1428, 7, 0, true};
  // Stands directly ahead of the days of row 3 (1308 + 3 = 1311).
  static constexpr files::Zoned K_NINZU{"K_NINZU", 1308, 3, 0, false};
  // One digit more than in the rows, as three rows of 999 days make 2,997. In the record it comes
  // before the money totals, at 1400.
  static constexpr files::Zoned K_NISUU_TOTAL{"計K_NISUU", 1400, 4, 0, false};

  // The family employees, rows 1-3 (element r - 1); the totals of the amounts.
  static constexpr files::X SN_NAME[] = {
      {"SN_NAME1", 1124, 14},
      {"SN_NAME2", 1240, 14},
      {"SN_NAME3", 1345, 14},
  };
  static constexpr files::X SN_ZOKUGARA[] = {
      {"SN_ZOKUGARA1", 1138, 4},
      {"SN_ZOKUGARA2", 1254, 4},
      {"SN_ZOKUGARA3", 1359, 4},
  };
  // A family row is 55 bytes and lies between two labour rows, so its steps are the same 116 and
  // 105. All three rows have a name here, and one index serves the SN_ columns.
  static constexpr files::Zoned SN_AGE[] = {
      {"SN_AGE1", 1142, 3, 0, false},
      {"SN_AGE2", 1258, 3, 0, false},
      {"SN_AGE3", 1363, 3, 0, false},
  };
  static constexpr files::Zoned SN_TUKISU[] = {
      {"SN_TUKISU1", 1145, 2, 0, false},
      {"SN_TUKISU2", 1261, 2, 0, false},
      {"SN_TUKISU3", 1366, 2, 0, false},
  };
  static constexpr files::Zoned SN_KYUYO[] = {
      {"SN_KYUYO1", 1147, 8, 0, true},
      {"SN_KYUYO2", 1263, 8, 0, true},
      {"SN_KYUYO3", 1368, 8, 0, true},
  };
  static constexpr files::Zoned SN_SYOYO[] = {
      {"SN_SYOYO1", 1155, 8, 0, true},
      {"SN_SYOYO2", 1271, 8, 0, true},
      {"SN_SYOYO3", 1376, 8, 0, true},
  };
  static constexpr files::Zoned SN_KYUYO_SYOYO[] = {
      {"SN_KYUYO+SN_SYOYO1", 1163, 8, 0, true},
      {"SN_KYUYO+SN_SYOYO2", 1279, 8, 0, true},
      {"SN_KYUYO+SN_SYOYO3", 1384, 8, 0, true},
  };
  // 8 digits, while the hired labour's K_GENSEN has 7.
  static constexpr files::Zoned SN_GENSEN[] = {
      {"SN_GENSEN1", 1171, 8, 0, true},
      {"SN_GENSEN2", 1287, 8, 0, true},
      {"SN_GENSEN3", 1392, 8, 0, true},
  };
  static constexpr files::Zoned SN_KYUYO_TOTAL{"計SN_KYUYO", 1435, 8, 0, true};
  static constexpr files::Zoned SN_SYOYO_TOTAL{"計SN_SYOYO", 1443, 8, 0, true};
  static constexpr files::Zoned SN_KYUYO_SYOYO_TOTAL{"計SN_KYUYO+SN_SYOYO", 1451, 8, 0, true};
  static constexpr files::Zoned SN_GENSEN_TOTAL{"計SN_GENSEN", 1459, 8, 0, true};

  // The totals of every depreciation entry.
  static constexpr files::Zoned G_HUTU_TOTAL{"計G_HUTU", 1467, 8, 0, true};
  // The totals cover the whole schedule, so they can be more than the nine rows add up to. They
  // have 8 digits against the rows' 7: nine full rows, 9 x 9,999,999 = 89,999,991, still fit.
  static constexpr files::Zoned G_WARI_TOTAL{"計G_WARI", 1475, 8, 0, true};
  static constexpr files::Zoned G_GOKEI_TOTAL{"計G_GOKEI", 1483, 8, 0, true};
  static constexpr files::Zoned G_KEIHI_TOTAL{"計G_KEIHI", 1491, 8, 0, true};
  // 9 digits, the same as in one row; 1499 + 9 = 1508 is where the raising dates begin.
  static constexpr files::Zoned G_ZANDAKA_TOTAL{"計G_ZANDAKA", 1499, 9, 0, true};

  // A depreciation column is listed once and stands for its nine rows, so sixteen entries cover
  // 144 fields. The other tables are listed row by row, and a row added to one of them needs its
  // own entry here.
  static constexpr files::FieldInfo kFields[] = {
      SYOKIKAN, GENKANM, MENSEKI, SYUTOKUYY, SYUTOKUMM, SYUTOKUGAK, KISOGAK, HOHO, TAIYO, SYORIT, HUTU, WARI,
      GOKEI, WARIA, KEIHI, ZANDAKA, IK_NAME[0], IK_NAME[1], IK_KURIKOSI[0], IK_KURIKOSI[1], IK_SYUBYO[0],
      IK_SYUBYO[1], IK_HIRYO[0], IK_HIRYO[1], IK_SYOKEI[0], IK_SYOKEI[1], IK_KAJITU[0], IK_KAJITU[1],
      IK_KASAN[0], IK_KASAN[1], IK_SEIJUKU[0], IK_SEIJUKU[1], IK_JINEN[0], IK_JINEN[1], IK_SYUTOKUBI[0],
      IK_SYUTOKUBI[1], IK_HOUHOU[0], IK_HOUHOU[1], IK_HOUHOU[2], IK_HOUHOU[3], IK_HOUHOU[4],
      IK_KURIKOSI_TOTAL, IK_SYUBYO_TOTAL, IK_HIRYO_TOTAL, IK_SYOKEI_TOTAL, IK_KAJITU_TOTAL, IK_KASAN_TOTAL,
      IK_SEIJUKU_TOTAL, IK_JINEN_TOTAL, K_NAME[0], K_NAME[1], K_ADDR[0], K_ADDR[1], K_NISUU[0], K_NISUU[1],
      K_NISUU[2], K_KYUYO[0], K_KYUYO[1], K_KYUYO[2], K_GENBUTU[0], K_GENBUTU[1], K_GENBUTU[2],
      K_KYUYO_GENBUTU[0], K_KYUYO_GENBUTU[1], K_KYUYO_GENBUTU[2], K_GENSEN[0], K_GENSEN[1], K_GENSEN[2],
      K_KYUYO_TOTAL, K_GENBUTU_TOTAL, K_KYUYO_GENBUTU_TOTAL, K_GENSEN_TOTAL, K_NINZU, K_NISUU_TOTAL,
      SN_NAME[0], SN_NAME[1], SN_NAME[2], SN_ZOKUGARA[0], SN_ZOKUGARA[1], SN_ZOKUGARA[2], SN_AGE[0],
      SN_AGE[1], SN_AGE[2], SN_TUKISU[0], SN_TUKISU[1], SN_TUKISU[2], SN_KYUYO[0], SN_KYUYO[1], SN_KYUYO[2],
      SN_SYOYO[0], SN_SYOYO[1], SN_SYOYO[2], SN_KYUYO_SYOYO[0], SN_KYUYO_SYOYO[1], SN_KYUYO_SYOYO[2],
      SN_GENSEN[0], SN_GENSEN[1], SN_GENSEN[2], SN_KYUYO_TOTAL, SN_SYOYO_TOTAL, SN_KYUYO_SYOYO_TOTAL,
      SN_GENSEN_TOTAL, G_HUTU_TOTAL, G_WARI_TOTAL, G_GOKEI_TOTAL, G_KEIHI_TOTAL, G_ZANDAKA_TOTAL,
  };
};
// The test is given the type alone, so it can go only by what the struct and its base declare.
static_assert(records::fits<HRB170C>());

}  // namespace hrb::hrb170
