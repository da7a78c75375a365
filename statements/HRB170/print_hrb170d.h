// Print record of page 4 of the farm blue return (form "HRB170D", item group "SCREEN"),
// 2082 bytes: the date heads, the balance sheet of 23 lines a side, the bad-debt allowance with
// its limit, the six amounts of the special deduction with its limit in 10,000 yen, and the 13
// lines of special circumstances; the days of the balance sheet's column heads from byte 2074.
// Each column of the balance sheet is an array of its rows' fields (the rows stand at irregular
// offsets): element i is line IDENT_ROWS[i] of the statement's table.
// Written by print/page_d_fields.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb170 {

// Maps the bytes of page 4's print record and sets lists of line numbers beside the balance
// sheet's columns. A column can lack a box for some lines, so an element's index does not give its
// line; the _ROWS array read at the same index does. kFields gathers the fields and kFiller the
// two blank boxes, and only together do they cover bytes 0 to 2081 without a gap. The assertion
// after the struct tests the finished type while compiling.
struct HRB170D : files::Layout<HRB170D, 2082> {
  static constexpr std::string_view kId = "HRB170D";
  static constexpr std::string_view kForm = "HRB170D";
  static constexpr std::string_view kGroup = "SCREEN";

  // The heading's date (the year's end) and each column's year and month; the days at the end.
  static constexpr files::Zoned NENDO{"年度", 0, 2, 0, false};
  // Year, month and day of the heading are bytes 0 to 5, but the era name that goes with them is
  // at 2066.
  static constexpr files::Zoned H_OWARI_MM{"現在月", 2, 2, 0, false};
  static constexpr files::Zoned H_OWARI_DD{"現在日", 4, 2, 0, false};
  // The four column heads have their years and months together in bytes 15 to 30 and their days in
  // bytes 2074 to 2081, in the same order. Setting one head's date means writing in both places.
  static constexpr files::Zoned L_KAISI_YY{"資産期首年", 15, 2, 0, false};
  static constexpr files::Zoned L_KAISI_MM{"資産期首月", 17, 2, 0, false};
  static constexpr files::Zoned L_OWARI_YY{"資産期末年", 19, 2, 0, false};
  static constexpr files::Zoned L_OWARI_MM{"資産期末月", 21, 2, 0, false};
  static constexpr files::Zoned R_KAISI_YY{"負債期首年", 23, 2, 0, false};
  static constexpr files::Zoned R_KAISI_MM{"負債期首月", 25, 2, 0, false};
  static constexpr files::Zoned R_OWARI_YY{"負債期末年", 27, 2, 0, false};
  static constexpr files::Zoned R_OWARI_MM{"負債期末月", 29, 2, 0, false};
  // The record has room for one era name, while five of its dates carry a two-digit year.
  static constexpr files::X NENGOU{"年号", 2066, 4};
  static constexpr files::Zoned L_KAISI_DD{"資産期首日", 2074, 2, 0, false};
  static constexpr files::Zoned L_OWARI_DD{"資産期末日", 2076, 2, 0, false};
  static constexpr files::Zoned R_KAISI_DD{"負債期首日", 2078, 2, 0, false};
  static constexpr files::Zoned R_OWARI_DD{"負債期末日", 2080, 2, 0, false};

  // The bad-debt allowance: the receivables, the limit, the amount provided.
  static constexpr files::Zoned KR_KASIKIN{"貸金", 6, 9, 0, true};
  static constexpr files::Zoned KR_LIMIT{"繰入限度額", 31, 9, 0, true};
  static constexpr files::Zoned KR_KURIIRE{"繰入額", 76, 9, 0, true};
  // The special deduction: its six amounts ④-⑨, and the limit in 10,000 yen (twice, as the form shows it).
  static constexpr files::Zoned TK_GAK[] = {
      {"控除額01", 157, 9, 0, true},
      {"控除額02", 202, 9, 0, true},
      {"控除額03", 247, 9, 0, true},
      {"控除額04", 306, 9, 0, true},
      {"控除額05", 365, 9, 0, true},
      {"控除額06", 424, 9, 0, true},
  };
  // Both elements take the same number and both have to be written. The unit is 10,000 yen, so 10
  // means 100,000 yen, and two digits reach 990,000 yen.
  static constexpr files::Zoned DEDUCTION_LIMIT[] = {
      {"控除限度額1", 2070, 2, 0, false},
      {"控除限度額2", 2072, 2, 0, false},
  };

  // The balance sheet: the names, the opening and the closing balances of both sides.
  static constexpr int TS_KAMOKU_ROWS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  static constexpr files::X TS_KAMOKU[] = {
      {"資産科目01", 1660, 14},
      {"資産科目02", 1688, 14},
      {"資産科目03", 1716, 14},
      {"資産科目04", 1744, 14},
      {"資産科目05", 1772, 14},
      {"資産科目06", 1800, 14},
      {"資産科目07", 1814, 14},
      {"資産科目08", 1828, 14},
      {"資産科目09", 1842, 14},
      {"資産科目10", 1856, 14},
      {"資産科目11", 1870, 14},
      {"資産科目12", 1884, 14},
      {"資産科目13", 1898, 14},
      {"資産科目14", 1926, 14},
      {"資産科目15", 1954, 14},
      {"資産科目16", 1968, 14},
      {"資産科目17", 1982, 14},
      {"資産科目18", 1996, 14},
      {"資産科目19", 1283, 14},
      {"資産科目20", 1389, 14},
      {"資産科目21", 1472, 14},
      {"資産科目22", 2038, 14},
  };
  static constexpr int TS_KISYU_ROWS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23};
  static constexpr files::Zoned TS_KISYU[] = {
      {"資産期首01", 40, 9, 0, true},
      {"資産期首02", 85, 9, 0, true},
      {"資産期首03", 121, 9, 0, true},
      {"資産期首04", 166, 9, 0, true},
      {"資産期首05", 211, 9, 0, true},
      {"資産期首06", 256, 9, 0, true},
      {"資産期首07", 315, 9, 0, true},
      {"資産期首08", 374, 9, 0, true},
      {"資産期首09", 433, 9, 0, true},
      {"資産期首10", 483, 9, 0, true},
      {"資産期首11", 575, 9, 0, true},
      {"資産期首12", 667, 9, 0, true},
      {"資産期首13", 759, 9, 0, true},
      {"資産期首14", 837, 9, 0, true},
      {"資産期首15", 915, 9, 0, true},
      {"資産期首16", 1007, 9, 0, true},
      {"資産期首17", 1099, 9, 0, true},
      {"資産期首18", 1191, 9, 0, true},
      {"資産期首19", 1297, 9, 0, true},
      {"資産期首20", 1403, 9, 0, true},
      {"資産期首21", 1486, 9, 0, true},
      {"資産期首23", 1624, 9, 0, true},
  };
  static constexpr int TS_KIMATU_ROWS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
  static constexpr files::Zoned TS_KIMATU[] = {
      {"資産期末01", 49, 9, 0, true},
      {"資産期末02", 94, 9, 0, true},
      {"資産期末03", 130, 9, 0, true},
      {"資産期末04", 175, 9, 0, true},
      {"資産期末05", 220, 9, 0, true},
      {"資産期末06", 265, 9, 0, true},
      {"資産期末07", 324, 9, 0, true},
      {"資産期末08", 383, 9, 0, true},
      {"資産期末09", 442, 9, 0, true},
      {"資産期末10", 492, 9, 0, true},
      {"資産期末11", 584, 9, 0, true},
      {"資産期末12", 676, 9, 0, true},
      {"資産期末13", 768, 9, 0, true},
      {"資産期末14", 846, 9, 0, true},
      {"資産期末15", 924, 9, 0, true},
      {"資産期末16", 1016, 9, 0, true},
      {"資産期末17", 1108, 9, 0, true},
      {"資産期末18", 1200, 9, 0, true},
      {"資産期末19", 1306, 9, 0, true},
      {"資産期末20", 1412, 9, 0, true},
      {"資産期末21", 1495, 9, 0, true},
      {"資産期末22", 1564, 9, 0, true},
      {"資産期末23", 1633, 9, 0, true},
  };
  static constexpr int TF_KAMOKU_ROWS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 21, 22};
  static constexpr files::X TF_KAMOKU[] = {
      {"負債科目01", 1674, 14},
      {"負債科目02", 1702, 14},
      {"負債科目03", 1730, 14},
      {"負債科目04", 1758, 14},
      {"負債科目05", 1786, 14},
      {"負債科目06", 274, 14},
      {"負債科目07", 333, 14},
      {"負債科目08", 392, 14},
      {"負債科目09", 451, 14},
      {"負債科目10", 501, 14},
      {"負債科目11", 593, 14},
      {"負債科目12", 685, 14},
      {"負債科目15", 933, 14},
      {"負債科目16", 1025, 14},
      {"負債科目17", 1117, 14},
      {"負債科目18", 1209, 14},
      {"負債科目19", 1315, 14},
      {"負債科目20", 2010, 14},
      {"負債科目21", 2024, 14},
      {"負債科目22", 2052, 14},
  };
  static constexpr int TF_KISYU_ROWS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 23};
  static constexpr files::Zoned TF_KISYU[] = {
      {"負債期首01", 58, 9, 0, true},
      {"負債期首02", 103, 9, 0, true},
      {"負債期首03", 139, 9, 0, true},
      {"負債期首04", 184, 9, 0, true},
      {"負債期首05", 229, 9, 0, true},
      {"負債期首06", 288, 9, 0, true},
      {"負債期首07", 347, 9, 0, true},
      {"負債期首08", 406, 9, 0, true},
      {"負債期首09", 465, 9, 0, true},
      {"負債期首10", 515, 9, 0, true},
      {"負債期首11", 607, 9, 0, true},
      {"負債期首12", 699, 9, 0, true},
      {"負債期首13", 777, 9, 0, true},
      {"負債期首14", 855, 9, 0, true},
      {"負債期首15", 947, 9, 0, true},
      {"負債期首16", 1039, 9, 0, true},
      {"負債期首17", 1131, 9, 0, true},
      {"負債期首18", 1223, 9, 0, true},
      {"負債期首19", 1329, 9, 0, true},
      {"負債期首21", 1504, 9, 0, true},
      {"負債期首23", 1642, 9, 0, true},
  };
  static constexpr int TF_KIMATU_ROWS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
  static constexpr files::Zoned TF_KIMATU[] = {
      {"負債期末01", 67, 9, 0, true},
      {"負債期末02", 112, 9, 0, true},
      {"負債期末03", 148, 9, 0, true},
      {"負債期末04", 193, 9, 0, true},
      {"負債期末05", 238, 9, 0, true},
      {"負債期末06", 297, 9, 0, true},
      {"負債期末07", 356, 9, 0, true},
      {"負債期末08", 415, 9, 0, true},
      {"負債期末09", 474, 9, 0, true},
      {"負債期末10", 524, 9, 0, true},
      {"負債期末11", 616, 9, 0, true},
      {"負債期末12", 708, 9, 0, true},
      {"負債期末13", 786, 9, 0, true},
      {"負債期末14", 864, 9, 0, true},
      {"負債期末15", 956, 9, 0, true},
      {"負債期末16", 1048, 9, 0, true},
      {"負債期末17", 1140, 9, 0, true},
      {"負債期末18", 1232, 9, 0, true},
      {"負債期末19", 1338, 9, 0, true},
      {"負債期末20", 1421, 9, 0, true},
      {"負債期末21", 1513, 9, 0, true},
      {"負債期末22", 1573, 9, 0, true},
      {"負債期末23", 1651, 9, 0, true},
  };

  // The special circumstances, lines 1-13 (element n - 1).
  static constexpr files::X T_TOKUSYU[] = {
      {"特殊事情01", 533, 42},
      {"特殊事情02", 625, 42},
      {"特殊事情03", 717, 42},
      {"特殊事情04", 795, 42},
      {"特殊事情05", 873, 42},
      {"特殊事情06", 965, 42},
      {"特殊事情07", 1057, 42},
      {"特殊事情08", 1149, 42},
      {"特殊事情09", 1241, 42},
      {"特殊事情10", 1347, 42},
      {"特殊事情11", 1430, 42},
      {"特殊事情12", 1522, 42},
      {"特殊事情13", 1582, 42},
  };

  static constexpr files::FieldInfo kFields[] = {
      NENDO, H_OWARI_MM, H_OWARI_DD, L_KAISI_YY, L_KAISI_MM, L_OWARI_YY, L_OWARI_MM, R_KAISI_YY, R_KAISI_MM,
      R_OWARI_YY, R_OWARI_MM, NENGOU, L_KAISI_DD, L_OWARI_DD, R_KAISI_DD, R_OWARI_DD, KR_KASIKIN, KR_LIMIT,
      KR_KURIIRE, TK_GAK[0], TK_GAK[1], TK_GAK[2], TK_GAK[3], TK_GAK[4], TK_GAK[5], DEDUCTION_LIMIT[0],
      DEDUCTION_LIMIT[1], TS_KAMOKU[0], TS_KAMOKU[1], TS_KAMOKU[2], TS_KAMOKU[3], TS_KAMOKU[4], TS_KAMOKU[5],
      TS_KAMOKU[6], TS_KAMOKU[7], TS_KAMOKU[8], TS_KAMOKU[9], TS_KAMOKU[10], TS_KAMOKU[11], TS_KAMOKU[12],
      TS_KAMOKU[13], TS_KAMOKU[14], TS_KAMOKU[15], TS_KAMOKU[16], TS_KAMOKU[17], TS_KAMOKU[18], TS_KAMOKU[19],
      TS_KAMOKU[20], TS_KAMOKU[21], TS_KISYU[0], TS_KISYU[1], TS_KISYU[2], TS_KISYU[3], TS_KISYU[4],
      TS_KISYU[5], TS_KISYU[6], TS_KISYU[7], TS_KISYU[8], TS_KISYU[9], TS_KISYU[10], TS_KISYU[11],
      TS_KISYU[12], TS_KISYU[13], TS_KISYU[14], TS_KISYU[15], TS_KISYU[16], TS_KISYU[17], TS_KISYU[18],
      TS_KISYU[19], TS_KISYU[20], TS_KISYU[21], TS_KIMATU[0], TS_KIMATU[1], TS_KIMATU[2], TS_KIMATU[3],
      TS_KIMATU[4], TS_KIMATU[5], TS_KIMATU[6], TS_KIMATU[7], TS_KIMATU[8], TS_KIMATU[9], TS_KIMATU[10],
      TS_KIMATU[11], TS_KIMATU[12], TS_KIMATU[13], TS_KIMATU[14], TS_KIMATU[15], TS_KIMATU[16], TS_KIMATU[17],
      TS_KIMATU[18], TS_KIMATU[19], TS_KIMATU[20], TS_KIMATU[21], TS_KIMATU[22], TF_KAMOKU[0], TF_KAMOKU[1],
      TF_KAMOKU[2], TF_KAMOKU[3], TF_KAMOKU[4], TF_KAMOKU[5], TF_KAMOKU[6], TF_KAMOKU[7], TF_KAMOKU[8],
      TF_KAMOKU[9], TF_KAMOKU[10], TF_KAMOKU[11], TF_KAMOKU[12], TF_KAMOKU[13], TF_KAMOKU[14], TF_KAMOKU[15],
      TF_KAMOKU[16], TF_KAMOKU[17], TF_KAMOKU[18], TF_KAMOKU[19], TF_KISYU[0], TF_KISYU[1], TF_KISYU[2],
      TF_KISYU[3], TF_KISYU[4], TF_KISYU[5], TF_KISYU[6], TF_KISYU[7], TF_KISYU[8], TF_KISYU[9], TF_KISYU[10],
      TF_KISYU[11], TF_KISYU[12], TF_KISYU[13], TF_KISYU[14], TF_KISYU[15], TF_KISYU[16], TF_KISYU[17],
      TF_KISYU[18], TF_KISYU[19], TF_KISYU[20], TF_KIMATU[0], TF_KIMATU[1], TF_KIMATU[2], TF_KIMATU[3],
      TF_KIMATU[4], TF_KIMATU[5], TF_KIMATU[6], TF_KIMATU[7], TF_KIMATU[8], TF_KIMATU[9], TF_KIMATU[10],
      TF_KIMATU[11], TF_KIMATU[12], TF_KIMATU[13], TF_KIMATU[14], TF_KIMATU[15], TF_KIMATU[16], TF_KIMATU[17],
      TF_KIMATU[18], TF_KIMATU[19], TF_KIMATU[20], TF_KIMATU[21], TF_KIMATU[22], T_TOKUSYU[0], T_TOKUSYU[1],
      T_TOKUSYU[2], T_TOKUSYU[3], T_TOKUSYU[4], T_TOKUSYU[5], T_TOKUSYU[6], T_TOKUSYU[7], T_TOKUSYU[8],
      T_TOKUSYU[9], T_TOKUSYU[10], T_TOKUSYU[11], T_TOKUSYU[12],
  };
  // Two boxes of line names nothing is ever moved into: blank.
  static constexpr files::FieldInfo kFiller[] = {records::filler(1912, 14), records::filler(1940, 14)};
};
// The fields come to 2054 bytes and the two blank boxes to 28, together the 2082 given to the
// base. If one of the boxes is ever turned into a field, it has to move from kFiller to kFields,
// or its bytes would be counted twice.
static_assert(records::fits<HRB170D>());

}  // namespace hrb::hrb170
