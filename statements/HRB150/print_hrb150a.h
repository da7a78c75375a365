// Print record of page 1 of the blue return (form "HRB150A", item group "SCREEN"), 1158 bytes:
// the cover particulars and the 48 profit-and-loss lines as the statement data holds them.
// Texts are CP932 padded with blanks, digits zoned; an amount a field cannot hold is a row of '*'
// (printed as an overflow mark).
// Written by print/records.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb150 {

struct HRB150A : files::Layout<HRB150A, 1158> {
  static constexpr std::string_view kId = "HRB150A";
  static constexpr std::string_view kForm = "HRB150A";
  static constexpr std::string_view kGroup = "SCREEN";

  // Cover: the era and year of the statement (the era as two full-width characters).
  static constexpr files::N NENGOU{"年号", 0, 4};
  static constexpr files::Zoned NENDO{"年度", 4, 2};
  static constexpr files::X ZEIADR{"税理士所在地", 6, 16};
  static constexpr files::X YAGO{"屋号", 22, 40};
  static constexpr files::X ADR1{"住所１", 62, 40};

  // The business name, its 14 bytes and two spaces.
  static constexpr files::X GYOUSYU{"業種名", 102, 16};
  static constexpr files::X ADR2{"住所２", 118, 40};
  static constexpr files::X ZEINAME{"税理士氏名", 158, 16};
  static constexpr files::X DANTAI{"加入団体名", 174, 12};
  static constexpr files::X KANA{"フリガナ", 186, 20};
  static constexpr files::X ZEITEL{"税理士電話", 206, 16};
  static constexpr files::X NAME{"氏名", 222, 36};
  static constexpr files::X TEL{"電話番号", 258, 16};

  // The business period: from month/day, to month/day.
  static constexpr files::Zoned KAISITUKI{"開始月", 274, 2};
  static constexpr files::Zoned KAISIBI{"開始日", 276, 2};
  static constexpr files::Zoned OWARITUKI{"終了月", 278, 2};
  static constexpr files::Zoned OWARIBI{"終了日", 280, 2};

  // The preparation date: its era (two full-width characters), era year, month and day.
  static constexpr files::N SAKNENGO{"作成年号", 282, 4};
  static constexpr files::Zoned SAK_YY{"作成年", 286, 2};
  static constexpr files::Zoned SAK_MM{"作成月", 288, 2};
  static constexpr files::Zoned SAK_DD{"作成日", 290, 2};

  // Profit-and-loss line n (1-48): its amount, GAK[n - 1].  Line 3 carries the purchases and the
  // manufacturing cost together.
  static constexpr files::Zoned GAK[48] = {
      {"金額01", 292, 9, 0, true},
      {"金額02", 333, 9, 0, true},
      {"金額03", 386, 9, 0, true},
      {"金額04", 439, 9, 0, true},
      {"金額05", 492, 9, 0, true},
      {"金額06", 545, 9, 0, true},
      {"金額07", 586, 9, 0, true},
      {"金額08", 641, 9, 0, true},
      {"金額09", 696, 9, 0, true},
      {"金額10", 763, 9, 0, true},
      {"金額11", 830, 9, 0, true},
      {"金額12", 885, 9, 0, true},
      {"金額13", 940, 9, 0, true},
      {"金額14", 981, 9, 0, true},
      {"金額15", 1041, 9, 0, true},
      {"金額16", 1096, 9, 0, true},
      {"金額17", 1128, 9, 0, true},
      {"金額18", 315, 9, 0, true},
      {"金額19", 356, 9, 0, true},
      {"金額20", 409, 9, 0, true},
      {"金額21", 462, 9, 0, true},
      {"金額22", 515, 9, 0, true},
      {"金額23", 568, 9, 0, true},
      {"金額24", 609, 9, 0, true},
      {"金額25", 664, 9, 0, true},
      {"金額26", 719, 9, 0, true},
      {"金額27", 786, 9, 0, true},
      {"金額28", 853, 9, 0, true},
      {"金額29", 908, 9, 0, true},
      {"金額30", 963, 9, 0, true},
      {"金額31", 1018, 9, 0, true},
      {"金額32", 1064, 9, 0, true},
      {"金額33", 1105, 9, 0, true},
      {"金額34", 1137, 9, 0, true},
      {"金額35", 324, 9, 0, true},
      {"金額36", 377, 9, 0, true},
      {"金額37", 430, 9, 0, true},
      {"金額38", 483, 9, 0, true},
      {"金額39", 536, 9, 0, true},
      {"金額40", 577, 9, 0, true},
      {"金額41", 618, 9, 0, true},
      {"金額42", 673, 9, 0, true},
      {"金額43", 740, 9, 0, true},
      {"金額44", 807, 9, 0, true},
      {"金額45", 862, 9, 0, true},
      {"金額46", 917, 9, 0, true},
      {"金額47", 972, 9, 0, true},
      {"金額48", 1073, 9, 0, true},
  };

  // The names of lines 8-32 (KMK[n - 8]) and the first 12 bytes of those of lines 36-38 and
  // 42-44 (KMK12, in that order); the other lines keep the form's captions.
  static constexpr files::X KMK[25] = {
      {"科目08", 627, 14},
      {"科目09", 682, 14},
      {"科目10", 749, 14},
      {"科目11", 816, 14},
      {"科目12", 871, 14},
      {"科目13", 926, 14},
      {"科目14", 990, 14},
      {"科目15", 1027, 14},
      {"科目16", 1082, 14},
      {"科目17", 1114, 14},
      {"科目18", 301, 14},
      {"科目19", 342, 14},
      {"科目20", 395, 14},
      {"科目21", 448, 14},
      {"科目22", 501, 14},
      {"科目23", 554, 14},
      {"科目24", 595, 14},
      {"科目25", 650, 14},
      {"科目26", 705, 14},
      {"科目27", 772, 14},
      {"科目28", 839, 14},
      {"科目29", 894, 14},
      {"科目30", 949, 14},
      {"科目31", 1004, 14},
      {"科目32", 1050, 14},
  };
  static constexpr files::X KMK12[6] = {
      {"科目36", 365, 12},
      {"科目37", 418, 12},
      {"科目38", 471, 12},
      {"科目42", 1146, 12},
      {"科目43", 728, 12},
      {"科目44", 795, 12},
  };

  static constexpr files::FieldInfo kFiller[] = {records::filler(524, 12)};
  static constexpr files::FieldInfo kFields[] = {
      NENGOU, NENDO, ZEIADR, YAGO, ADR1, GYOUSYU, ADR2, ZEINAME, DANTAI, KANA, ZEITEL, NAME, TEL, KAISITUKI,
      KAISIBI, OWARITUKI, OWARIBI, SAKNENGO, SAK_YY, SAK_MM, SAK_DD, GAK[0], GAK[1], GAK[2], GAK[3], GAK[4],
      GAK[5], GAK[6], GAK[7], GAK[8], GAK[9], GAK[10], GAK[11], GAK[12], GAK[13], GAK[14], GAK[15], GAK[16],
      GAK[17], GAK[18], GAK[19], GAK[20], GAK[21], GAK[22], GAK[23], GAK[24], GAK[25], GAK[26], GAK[27], GAK[28],
      GAK[29], GAK[30], GAK[31], GAK[32], GAK[33], GAK[34], GAK[35], GAK[36], GAK[37], GAK[38], GAK[39], GAK[40],
      GAK[41], GAK[42], GAK[43], GAK[44], GAK[45], GAK[46], GAK[47], KMK[0], KMK[1], KMK[2], KMK[3], KMK[4],
      KMK[5], KMK[6], KMK[7], KMK[8], KMK[9], KMK[10], KMK[11], KMK[12], KMK[13], KMK[14], KMK[15], KMK[16],
      KMK[17], KMK[18], KMK[19], KMK[20], KMK[21], KMK[22], KMK[23], KMK[24], KMK12[0], KMK12[1], KMK12[2],
      KMK12[3], KMK12[4], KMK12[5]};
};
static_assert(records::fits<HRB150A>());

}  // namespace hrb::hrb150
