// Print record of page 1 of the farm blue return (form "HRB170A", item group "SCREEN"),
// 1058 bytes: the cover particulars and the 48 profit-and-loss lines as the farm statement data
// holds them.  Texts are CP932 padded with blanks, digits zoned (amounts signed, the sign in the
// zone of the last digit); an amount a field cannot hold is the overflow mark.
// Written by print/page1_fields.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb170 {

struct HRB170A : files::Layout<HRB170A, 1058> {
  static constexpr std::string_view kId = "HRB170A";
  static constexpr std::string_view kForm = "HRB170A";
  static constexpr std::string_view kGroup = "SCREEN";

  // The arguments after the label are offset, digits, decimals and signed. farm_cover reaches the
  // cover fields by these member names through its template parameter, so a renamed member stops
  // that template from compiling for this page.
  static constexpr files::Zoned NENDO{"年度", 0, 2, 0, false};
  // Widths of text fields count bytes, not characters: 40 bytes hold 20 double-byte CP932
  // characters.
  static constexpr files::X ADDR1{"住所１", 2, 40};
  static constexpr files::X GYOUSYU{"業種名", 42, 16};
  static constexpr files::X ZEI_ADDR{"税理士所在地", 58, 16};
  static constexpr files::X ADDR2{"住所２", 74, 40};
  static constexpr files::X YAGOU{"農園名", 114, 16};
  static constexpr files::X ZEI_NAME{"税理士氏名", 130, 16};
  static constexpr files::X KANA{"フリガナ", 146, 20};
  // The three parts of one stored number, split by farm_cover: 51203 gives 51203 / 10000 % 100 = 5
  // here, 51203 / 100 % 100 = 12 for the month and 51203 % 100 = 3 for the day.
  static constexpr files::Zoned SAK_YY{"作成年", 166, 2, 0, false};
  static constexpr files::Zoned SAK_MM{"作成月", 168, 2, 0, false};
  static constexpr files::Zoned SAK_DD{"作成日", 170, 2, 0, false};
  static constexpr files::X NAME{"氏名", 172, 36};
  static constexpr files::X TEL{"電話番号", 208, 16};
  static constexpr files::X ZEI_TEL{"税理士電話", 224, 16};
  static constexpr files::Zoned KAISI_MM{"開始月", 240, 2, 0, false};
  static constexpr files::Zoned KAISI_DD{"開始日", 242, 2, 0, false};
  static constexpr files::Zoned OWARI_MM{"終了月", 244, 2, 0, false};
  static constexpr files::Zoned OWARI_DD{"終了日", 246, 2, 0, false};
  static constexpr files::X NENGOU{"年号", 1050, 4};
  static constexpr files::X SAKUSEI_NENGOU{"作成年号", 1054, 4};

  // Profit-and-loss line n (1-48): its amount GAK[n - 1].
  static constexpr files::Zoned GAK[] = {
      {"金額01", 248, 9, 0, true},
      {"金額02", 289, 9, 0, true},
      {"金額03", 321, 9, 0, true},
      {"金額04", 362, 9, 0, true},
      {"金額05", 415, 9, 0, true},
      {"金額06", 468, 9, 0, true},
      {"金額07", 509, 9, 0, true},
      {"金額08", 596, 9, 0, true},
      {"金額09", 663, 9, 0, true},
      {"金額10", 730, 9, 0, true},
      {"金額11", 785, 9, 0, true},
      {"金額12", 840, 9, 0, true},
      {"金額13", 881, 9, 0, true},
      {"金額14", 927, 9, 0, true},
      {"金額15", 968, 9, 0, true},
      {"金額16", 1000, 9, 0, true},
      {"金額17", 1032, 9, 0, true},
      {"金額18", 271, 9, 0, true},
      {"金額19", 312, 9, 0, true},
      {"金額20", 344, 9, 0, true},
      {"金額21", 385, 9, 0, true},
      {"金額22", 438, 9, 0, true},
      {"金額23", 491, 9, 0, true},
      {"金額24", 532, 9, 0, true},
      {"金額25", 564, 9, 0, true},
      {"金額26", 619, 9, 0, true},
      {"金額27", 686, 9, 0, true},
      {"金額28", 753, 9, 0, true},
      {"金額29", 808, 9, 0, true},
      {"金額30", 863, 9, 0, true},
      {"金額31", 904, 9, 0, true},
      {"金額32", 936, 9, 0, true},
      {"金額33", 977, 9, 0, true},
      {"金額34", 1009, 9, 0, true},
      {"金額35", 1041, 9, 0, true},
      {"金額36", 280, 9, 0, true},
      {"金額37", 353, 9, 0, true},
      {"金額38", 406, 9, 0, true},
      {"金額39", 459, 9, 0, true},
      {"金額40", 500, 9, 0, true},
      {"金額41", 541, 9, 0, true},
      {"金額42", 573, 9, 0, true},
      {"金額43", 640, 9, 0, true},
      {"金額44", 707, 9, 0, true},
      {"金額45", 762, 9, 0, true},
      {"金額46", 817, 9, 0, true},
      {"金額47", 872, 9, 0, true},
      {"金額48", 945, 9, 0, true},
  };
  // The names printed: lines 8-30 whole (14 bytes), 38, 39, 43 and 44 in 12 bytes.
  static constexpr int kNamedLines[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 38, 39, 43, 44};
  static constexpr files::X KMK[] = {
      {"科目名08", 582, 14},
      {"科目名09", 649, 14},
      {"科目名10", 716, 14},
      {"科目名11", 771, 14},
      {"科目名12", 826, 14},
      {"科目名13", 890, 14},
      {"科目名14", 913, 14},
      {"科目名15", 954, 14},
      {"科目名16", 986, 14},
      {"科目名17", 1018, 14},
      {"科目名18", 257, 14},
      {"科目名19", 298, 14},
      {"科目名20", 330, 14},
      {"科目名21", 371, 14},
      {"科目名22", 424, 14},
      {"科目名23", 477, 14},
      {"科目名24", 518, 14},
      {"科目名25", 550, 14},
      {"科目名26", 605, 14},
      {"科目名27", 672, 14},
      {"科目名28", 739, 14},
      {"科目名29", 794, 14},
      {"科目名30", 849, 14},
      {"科目名38", 394, 12},
      {"科目名39", 447, 12},
      {"科目名43", 628, 12},
      {"科目名44", 695, 12},
  };

  // Lists the 95 fields by hand as 20 cover items, 48 amounts and 27 names, in declaration order
  // rather than byte order. A field added above does not appear here by itself, and the list must
  // stay below GAK and KMK because it reads their elements.
  static constexpr files::FieldInfo kFields[] = {
      NENDO, ADDR1, GYOUSYU, ZEI_ADDR, ADDR2, YAGOU, ZEI_NAME, KANA, SAK_YY, SAK_MM, SAK_DD, NAME, TEL,
      ZEI_TEL, KAISI_MM, KAISI_DD, OWARI_MM, OWARI_DD, NENGOU, SAKUSEI_NENGOU, GAK[0], GAK[1], GAK[2], GAK[3],
      GAK[4], GAK[5], GAK[6], GAK[7], GAK[8], GAK[9], GAK[10], GAK[11], GAK[12], GAK[13], GAK[14], GAK[15],
      GAK[16], GAK[17], GAK[18], GAK[19], GAK[20], GAK[21], GAK[22], GAK[23], GAK[24], GAK[25], GAK[26],
      GAK[27], GAK[28], GAK[29], GAK[30], GAK[31], GAK[32], GAK[33], GAK[34], GAK[35], GAK[36], GAK[37],
      GAK[38], GAK[39], GAK[40], GAK[41], GAK[42], GAK[43], GAK[44], GAK[45], GAK[46], GAK[47], KMK[0],
      KMK[1], KMK[2], KMK[3], KMK[4], KMK[5], KMK[6], KMK[7], KMK[8], KMK[9], KMK[10], KMK[11], KMK[12],
      KMK[13], KMK[14], KMK[15], KMK[16], KMK[17], KMK[18], KMK[19], KMK[20], KMK[21], KMK[22], KMK[23],
      KMK[24], KMK[25], KMK[26],
  };
};
// The widths fill the record without a gap: 256 bytes of cover, 48 x 9 = 432 of amounts and 23 x
// 14 + 4 x 12 = 370 of names make 1058. Widening one field therefore means moving those behind it
// and raising the size.
static_assert(records::fits<HRB170A>());

}  // namespace hrb::hrb170
