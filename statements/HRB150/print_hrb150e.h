// Print record of page 1 of the income-and-expense statement (form "HRB150E", item group
// "SCREEN"), 1717 bytes: the cover, then twenty printed rows in which the profit-and-loss lines,
// the sales details and the purchase details interleave as the form's items do.
// Written by print/records.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb150 {

struct HRB150E : files::Layout<HRB150E, 1717> {
  static constexpr std::string_view kId = "HRB150E";
  static constexpr std::string_view kForm = "HRB150E";
  static constexpr std::string_view kGroup = "SCREEN";

  // Cover: the era (two full-width characters) and year of the statement.
  static constexpr files::N NENGOU{"年号", 0, 4};
  static constexpr files::Zoned NENDO{"年度", 4, 2};
  static constexpr files::X ADR1{"住所１", 6, 40};
  static constexpr files::X ZEIADR{"税理士所在地", 46, 16};

  // The birth date: its era as stored, year, month, day.
  static constexpr files::X BSDNENGO{"生年号", 62, 4};
  static constexpr files::Zoned BSDYY{"生年", 66, 2};
  static constexpr files::Zoned BSDMM{"生月", 68, 2};
  static constexpr files::Zoned BSDDD{"生日", 70, 2};
  static constexpr files::X GYOUSYU{"業種名", 72, 16};
  static constexpr files::X ADR2{"住所２", 88, 40};
  static constexpr files::X ZEINAME{"税理士氏名", 158, 16};

  // Bytes 174-203 are not used (the trade name is YAGO, at the end).
  static constexpr files::X KANA{"フリガナ", 204, 20};
  static constexpr files::X NAME{"氏名", 224, 36};
  static constexpr files::X TEL{"電話番号", 260, 16};
  static constexpr files::X ZEITEL{"税理士電話", 276, 16};

  // The association, its 12 bytes and two spaces.
  static constexpr files::X DANTAI{"加入団体名", 292, 14};

  // The preparation date (era as two full-width characters) and the business period.
  static constexpr files::N SAKNENGO{"作成年号", 306, 4};
  static constexpr files::Zoned SAK_YY{"作成年", 310, 2};
  static constexpr files::Zoned SAK_MM{"作成月", 312, 2};
  static constexpr files::Zoned SAK_DD{"作成日", 314, 2};
  static constexpr files::Zoned KAISITUKI{"開始月", 316, 2};
  static constexpr files::Zoned KAISIBI{"開始日", 318, 2};
  static constexpr files::Zoned OWARITUKI{"終了月", 320, 2};
  static constexpr files::Zoned OWARIBI{"終了日", 322, 2};

  // Profit-and-loss line n (1-39): its amount, GAK[n - 1].  Line 6 carries the purchases and the
  // manufacturing cost together.
  static constexpr files::Zoned GAK[39] = {
      {"金額01", 324, 9, 0, true},
      {"金額02", 395, 9, 0, true},
      {"金額03", 466, 9, 0, true},
      {"金額04", 537, 9, 0, true},
      {"金額05", 608, 9, 0, true},
      {"金額06", 679, 9, 0, true},
      {"金額07", 750, 9, 0, true},
      {"金額08", 821, 9, 0, true},
      {"金額09", 892, 9, 0, true},
      {"金額10", 936, 9, 0, true},
      {"金額11", 977, 9, 0, true},
      {"金額12", 1023, 9, 0, true},
      {"金額13", 1069, 9, 0, true},
      {"金額14", 1154, 9, 0, true},
      {"金額15", 1239, 9, 0, true},
      {"金額16", 1310, 9, 0, true},
      {"金額17", 1381, 9, 0, true},
      {"金額18", 1452, 9, 0, true},
      {"金額19", 1523, 9, 0, true},
      {"金額20", 1594, 9, 0, true},
      {"金額21", 333, 9, 0, true},
      {"金額22", 404, 9, 0, true},
      {"金額23", 475, 9, 0, true},
      {"金額24", 546, 9, 0, true},
      {"金額25", 617, 9, 0, true},
      {"金額26", 688, 9, 0, true},
      {"金額27", 773, 9, 0, true},
      {"金額28", 844, 9, 0, true},
      {"金額29", 915, 9, 0, true},
      {"金額30", 959, 9, 0, true},
      {"金額31", 986, 9, 0, true},
      {"金額32", 1032, 9, 0, true},
      {"金額33", 1078, 9, 0, true},
      {"金額34", 1163, 9, 0, true},
      {"金額35", 1248, 9, 0, true},
      {"金額36", 1319, 9, 0, true},
      {"金額37", 1390, 9, 0, true},
      {"金額38", 1514, 9, 0, true},
      {"金額39", 1585, 9, 0, true},
  };

  // The names of lines 11-34 (KMK[n - 11]); the other lines keep the form's captions.
  static constexpr files::X KMK[24] = {
      {"科目11", 995, 14},
      {"科目12", 1041, 14},
      {"科目13", 1087, 14},
      {"科目14", 1172, 14},
      {"科目15", 1257, 14},
      {"科目16", 1328, 14},
      {"科目17", 1399, 14},
      {"科目18", 1461, 14},
      {"科目19", 1532, 14},
      {"科目20", 1603, 14},
      {"科目21", 342, 14},
      {"科目22", 413, 14},
      {"科目23", 484, 14},
      {"科目24", 555, 14},
      {"科目25", 626, 14},
      {"科目26", 697, 14},
      {"科目27", 759, 14},
      {"科目28", 830, 14},
      {"科目29", 901, 14},
      {"科目30", 945, 14},
      {"科目31", 1009, 14},
      {"科目32", 1055, 14},
      {"科目33", 1101, 14},
      {"科目34", 1186, 14},
  };

  // Sales details, rows 1-8 (U_NAME[i - 1] ...), then the other customers and the total.
  static constexpr files::X U_NAME[8] = {
      {"売上先名1", 356, 14},
      {"売上先名2", 427, 14},
      {"売上先名3", 498, 14},
      {"売上先名4", 569, 14},
      {"売上先名5", 640, 14},
      {"売上先名6", 711, 14},
      {"売上先名7", 782, 14},
      {"売上先名8", 853, 14},
  };
  static constexpr files::X U_ADDR[8] = {
      {"売上先住所1", 370, 16},
      {"売上先住所2", 441, 16},
      {"売上先住所3", 512, 16},
      {"売上先住所4", 583, 16},
      {"売上先住所5", 654, 16},
      {"売上先住所6", 725, 16},
      {"売上先住所7", 796, 16},
      {"売上先住所8", 867, 16},
  };
  static constexpr files::Zoned U_GAK[8] = {
      {"売上金額1", 386, 9, 0, true},
      {"売上金額2", 457, 9, 0, true},
      {"売上金額3", 528, 9, 0, true},
      {"売上金額4", 599, 9, 0, true},
      {"売上金額5", 670, 9, 0, true},
      {"売上金額6", 741, 9, 0, true},
      {"売上金額7", 812, 9, 0, true},
      {"売上金額8", 883, 9, 0, true},
  };
  static constexpr files::Zoned U_KENSU{"売上先件数", 924, 3};
  static constexpr files::Zoned U_SONOTA{"売上先以外計", 927, 9, 0, true};
  static constexpr files::Zoned U_TOTAL{"売上明細計", 968, 9, 0, true};

  // Purchase details, rows 1-8, then the other suppliers and the total.
  static constexpr files::X S_NAME[8] = {
      {"仕入先名1", 1115, 14},
      {"仕入先名2", 1200, 14},
      {"仕入先名3", 1271, 14},
      {"仕入先名4", 1342, 14},
      {"仕入先名5", 1413, 14},
      {"仕入先名6", 1475, 14},
      {"仕入先名7", 1546, 14},
      {"仕入先名8", 1617, 14},
  };
  static constexpr files::X S_ADDR[8] = {
      {"仕入先住所1", 1129, 16},
      {"仕入先住所2", 1214, 16},
      {"仕入先住所3", 1285, 16},
      {"仕入先住所4", 1356, 16},
      {"仕入先住所5", 1427, 16},
      {"仕入先住所6", 1489, 16},
      {"仕入先住所7", 1560, 16},
      {"仕入先住所8", 1631, 16},
  };
  static constexpr files::Zoned S_GAK[8] = {
      {"仕入金額1", 1145, 9, 0, true},
      {"仕入金額2", 1230, 9, 0, true},
      {"仕入金額3", 1301, 9, 0, true},
      {"仕入金額4", 1372, 9, 0, true},
      {"仕入金額5", 1443, 9, 0, true},
      {"仕入金額6", 1505, 9, 0, true},
      {"仕入金額7", 1576, 9, 0, true},
      {"仕入金額8", 1647, 9, 0, true},
  };
  static constexpr files::Zoned S_KENSU{"仕入先件数", 1656, 3};
  static constexpr files::Zoned S_SONOTA{"仕入先以外計", 1659, 9, 0, true};
  static constexpr files::Zoned S_TOTAL{"仕入明細計", 1668, 9, 0, true};

  // The trade name, as long as the statement record holds it.
  static constexpr files::X YAGO{"屋号", 1677, 40};

  static constexpr files::FieldInfo kFiller[] = {records::filler(128, 30), records::filler(174, 30)};
  static constexpr files::FieldInfo kFields[] = {
      NENGOU, NENDO, ADR1, ZEIADR, BSDNENGO, BSDYY, BSDMM, BSDDD, GYOUSYU, ADR2, ZEINAME, KANA, NAME, TEL, ZEITEL,
      DANTAI, SAKNENGO, SAK_YY, SAK_MM, SAK_DD, KAISITUKI, KAISIBI, OWARITUKI, OWARIBI, GAK[0], GAK[1], GAK[2],
      GAK[3], GAK[4], GAK[5], GAK[6], GAK[7], GAK[8], GAK[9], GAK[10], GAK[11], GAK[12], GAK[13], GAK[14], GAK[15],
      GAK[16], GAK[17], GAK[18], GAK[19], GAK[20], GAK[21], GAK[22], GAK[23], GAK[24], GAK[25], GAK[26], GAK[27],
      GAK[28], GAK[29], GAK[30], GAK[31], GAK[32], GAK[33], GAK[34], GAK[35], GAK[36], GAK[37], GAK[38], KMK[0],
      KMK[1], KMK[2], KMK[3], KMK[4], KMK[5], KMK[6], KMK[7], KMK[8], KMK[9], KMK[10], KMK[11], KMK[12], KMK[13],
      KMK[14], KMK[15], KMK[16], KMK[17], KMK[18], KMK[19], KMK[20], KMK[21], KMK[22], KMK[23], U_NAME[0],
      U_NAME[1], U_NAME[2], U_NAME[3], U_NAME[4], U_NAME[5], U_NAME[6], U_NAME[7], U_ADDR[0], U_ADDR[1], U_ADDR[2],
      U_ADDR[3], U_ADDR[4], U_ADDR[5], U_ADDR[6], U_ADDR[7], U_GAK[0], U_GAK[1], U_GAK[2], U_GAK[3], U_GAK[4],
      U_GAK[5], U_GAK[6], U_GAK[7], U_KENSU, U_SONOTA, U_TOTAL, S_NAME[0], S_NAME[1], S_NAME[2], S_NAME[3],
      S_NAME[4], S_NAME[5], S_NAME[6], S_NAME[7], S_ADDR[0], S_ADDR[1], S_ADDR[2], S_ADDR[3], S_ADDR[4], S_ADDR[5],
      S_ADDR[6], S_ADDR[7], S_GAK[0], S_GAK[1], S_GAK[2], S_GAK[3], S_GAK[4], S_GAK[5], S_GAK[6], S_GAK[7],
      S_KENSU, S_SONOTA, S_TOTAL, YAGO};
};
static_assert(records::fits<HRB150E>());

}  // namespace hrb::hrb150
