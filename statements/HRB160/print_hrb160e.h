// Print record of page 1 of the real-estate income-and-expense statement (form "HRB160E", item group "ALLF"),
// 2707 bytes.  Texts are CP932 padded with blanks (full-width texts with full-width
// blanks), digits zoned (signed items with the sign in the zone of the last digit); a value a
// field cannot hold is the overflow mark.  Written by print/pages.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb160 {

struct HRB160E : files::Layout<HRB160E, 2707> {
  static constexpr std::string_view kId = "HRB160E";
  static constexpr std::string_view kForm = "HRB160E";
  static constexpr std::string_view kGroup = "ALLF";

  static constexpr files::X TENANT_NAME{"賃借人氏名", 0, 14, 21, 115};
  static constexpr files::X KIKANJI{"期間自", 14, 5, 21, 115};
  static constexpr files::X SYAKUYA{"貸家", 42, 4, 21, 115};
  static constexpr files::X SYOZAI{"所在地", 46, 10, 21, 115};
  static constexpr files::X TENANT_ADDR{"賃借人住所", 56, 14, 21, 115};
  static constexpr files::X KIKANI{"期間至", 70, 5, 21, 115};
  static constexpr files::Zoned MENSEKI{"面積", 75, 3, 0, false, 21, 115};
  static constexpr files::Zoned MONGAKU{"賃借料月", 78, 7, 0, true, 21, 115};
  static constexpr files::Zoned NENGAKU{"賃借料年", 85, 9, 0, true, 21, 115};
  static constexpr files::Zoned REIKIN{"礼金", 94, 7, 0, true, 21, 115};
  static constexpr files::Zoned MEIGISHO{"名義書", 101, 7, 0, true, 21, 115};
  static constexpr files::Zoned HOSHOKIN{"保証金", 108, 7, 0, true, 21, 115};
  static constexpr files::N NENGO{"年号", 2415, 4};
  static constexpr files::Zoned NENDO{"年度", 2419, 2, 0, false};
  static constexpr files::X ADR1{"住所１", 2421, 40};
  static constexpr files::X KANA{"フリガナ", 2461, 20};
  static constexpr files::X ZEIADR{"税理士所在地", 2481, 16};
  static constexpr files::X ADR2{"住所２", 2497, 40};
  static constexpr files::X NAME{"氏名", 2537, 36};
  static constexpr files::N BNENGO{"生年号", 2573, 4};
  static constexpr files::Zoned B_YY{"生年", 2577, 2, 0, false};
  static constexpr files::Zoned B_MM{"生月", 2579, 2, 0, false};
  static constexpr files::Zoned B_DD{"生日", 2581, 2, 0, false};
  static constexpr files::X ZEINAME{"税理士氏名", 2583, 16};
  static constexpr files::X SYOKU{"職業", 2599, 40};
  static constexpr files::X TEL{"電話番号", 2639, 16};
  static constexpr files::X ZEITEL{"税理士電話", 2655, 16};
  static constexpr files::Zoned GAK1{"賃貸料", 2671, 9, 0, true};
  static constexpr files::Zoned GAK2{"礼金権利金更新料", 2680, 9, 0, true};
  static constexpr files::N SNENGO{"作成年号", 2689, 4};
  static constexpr files::Zoned SAK_YY{"作成年", 2693, 2, 0, false};
  static constexpr files::Zoned SAK_MM{"作成月", 2695, 2, 0, false};
  static constexpr files::Zoned SAK_DD{"作成日", 2697, 2, 0, false};
  static constexpr files::Zoned JMM{"開始月", 2699, 2, 0, false};
  static constexpr files::Zoned JDD{"開始日", 2701, 2, 0, false};
  static constexpr files::Zoned IMM{"終了月", 2703, 2, 0, false};
  static constexpr files::Zoned IDD{"終了日", 2705, 2, 0, false};
  static constexpr files::X KNM[] = {
      {"科目名1", 134, 14},
      {"科目名2", 479, 14},
      {"科目名3", 594, 14},
      {"科目名4", 709, 14},
      {"科目名5", 824, 14},
      {"科目名6", 939, 14},
      {"科目名7", 1054, 14},
      {"科目名8", 1169, 14},
      {"科目名9", 1284, 14},
      {"科目名10", 1399, 14},
      {"科目名11", 1514, 14},
      {"科目名12", 1629, 14},
  };
  static constexpr files::Zoned GAK[] = {
      {"金額1", 33, 9, 0, true},
      {"金額2", 148, 9, 0, true},
      {"金額3", 263, 9, 0, true},
      {"金額4", 378, 9, 0, true},
      {"金額5", 493, 9, 0, true},
      {"金額6", 608, 9, 0, true},
      {"金額7", 723, 9, 0, true},
      {"金額8", 838, 9, 0, true},
      {"金額9", 953, 9, 0, true},
      {"金額10", 1068, 9, 0, true},
      {"金額11", 1183, 9, 0, true},
      {"金額12", 1298, 9, 0, true},
      {"金額13", 1413, 9, 0, true},
      {"金額14", 1528, 9, 0, true},
      {"金額15", 1643, 9, 0, true},
      {"金額16", 1758, 9, 0, true},
      {"金額17", 1873, 9, 0, true},
      {"金額18", 1988, 9, 0, true},
      {"金額19", 2103, 9, 0, true},
      {"金額20", 2218, 9, 0, true},
      {"金額21", 2333, 9, 0, true},
  };

  static constexpr files::FieldInfo kFields[] = {
      TENANT_NAME, KIKANJI, SYAKUYA, SYOZAI, TENANT_ADDR, KIKANI, MENSEKI, MONGAKU, NENGAKU, REIKIN, MEIGISHO,
      HOSHOKIN, NENGO, NENDO, ADR1, KANA, ZEIADR, ADR2, NAME, BNENGO, B_YY, B_MM, B_DD, ZEINAME, SYOKU, TEL,
      ZEITEL, GAK1, GAK2, SNENGO, SAK_YY, SAK_MM, SAK_DD, JMM, JDD, IMM, IDD, KNM[0], KNM[1], KNM[2], KNM[3],
      KNM[4], KNM[5], KNM[6], KNM[7], KNM[8], KNM[9], KNM[10], KNM[11], GAK[0], GAK[1], GAK[2], GAK[3],
      GAK[4], GAK[5], GAK[6], GAK[7], GAK[8], GAK[9], GAK[10], GAK[11], GAK[12], GAK[13], GAK[14], GAK[15],
      GAK[16], GAK[17], GAK[18], GAK[19], GAK[20],
  };
};
static_assert(records::fits<HRB160E>());

}  // namespace hrb::hrb160
