// Print record of page 1 of the blue real-estate return (form "HRB160A", item group "SCREEN"),
// 653 bytes.  Texts are CP932 padded with blanks (full-width texts with full-width
// blanks), digits zoned (signed items with the sign in the zone of the last digit); a value a
// field cannot hold is the overflow mark.  Written by print/pages.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb160 {

struct HRB160A : files::Layout<HRB160A, 653> {
  static constexpr std::string_view kId = "HRB160A";
  static constexpr std::string_view kForm = "HRB160A";
  static constexpr std::string_view kGroup = "SCREEN";

  static constexpr files::Zoned NENDO{"年度", 0, 2, 0, false};
  static constexpr files::N NENGO{"年号", 2, 4};
  static constexpr files::X ADR1{"住所１", 6, 40};
  static constexpr files::X KANA{"フリガナ", 46, 20};
  static constexpr files::X ZEIADR{"税理士所在地", 66, 16};
  static constexpr files::X ADR2{"住所２", 82, 40};
  static constexpr files::X NAME{"氏名", 122, 36};
  static constexpr files::X ZEINAME{"税理士氏名", 158, 16};
  static constexpr files::X TEL{"電話番号", 174, 16};
  static constexpr files::X SYOKU{"職業", 190, 40};
  static constexpr files::X ZEITEL{"税理士電話", 230, 16};
  static constexpr files::N SNENGO{"作成年号", 246, 4};
  static constexpr files::Zoned SAK_YY{"作成年", 250, 2, 0, false};
  static constexpr files::Zoned SAK_MM{"作成月", 252, 2, 0, false};
  static constexpr files::Zoned SAK_DD{"作成日", 254, 2, 0, false};
  static constexpr files::Zoned JMM{"開始月", 256, 2, 0, false};
  static constexpr files::Zoned JDD{"開始日", 258, 2, 0, false};
  static constexpr files::Zoned IMM{"終了月", 260, 2, 0, false};
  static constexpr files::Zoned IDD{"終了日", 262, 2, 0, false};
  static constexpr files::Zoned GAK[] = {
      {"金額1", 264, 9, 0, true},
      {"金額2", 296, 9, 0, true},
      {"金額3", 328, 9, 0, true},
      {"金額4", 369, 9, 0, true},
      {"金額5", 401, 9, 0, true},
      {"金額6", 433, 9, 0, true},
      {"金額7", 456, 9, 0, true},
      {"金額8", 488, 9, 0, true},
      {"金額9", 520, 9, 0, true},
      {"金額10", 552, 9, 0, true},
      {"金額11", 584, 9, 0, true},
      {"金額12", 607, 9, 0, true},
      {"金額13", 630, 9, 0, true},
      {"金額14", 287, 9, 0, true},
      {"金額15", 319, 9, 0, true},
      {"金額16", 351, 9, 0, true},
      {"金額17", 360, 9, 0, true},
      {"金額18", 378, 9, 0, true},
      {"金額19", 410, 9, 0, true},
      {"金額20", 465, 9, 0, true},
      {"金額21", 497, 9, 0, true},
      {"金額22", 529, 9, 0, true},
      {"金額23", 561, 9, 0, true},
  };
  static constexpr files::X KNM[] = {
      {"科目名1", 639, 14},
      {"科目名2", 387, 14},
      {"科目名3", 419, 14},
      {"科目名4", 442, 14},
      {"科目名5", 474, 14},
      {"科目名6", 506, 14},
      {"科目名7", 538, 14},
      {"科目名8", 570, 14},
      {"科目名9", 593, 14},
      {"科目名10", 616, 14},
      {"科目名11", 273, 14},
      {"科目名12", 305, 14},
      {"科目名13", 337, 14},
  };

  static constexpr files::FieldInfo kFields[] = {
      NENDO, NENGO, ADR1, KANA, ZEIADR, ADR2, NAME, ZEINAME, TEL, SYOKU, ZEITEL, SNENGO, SAK_YY, SAK_MM,
      SAK_DD, JMM, JDD, IMM, IDD, GAK[0], GAK[1], GAK[2], GAK[3], GAK[4], GAK[5], GAK[6], GAK[7], GAK[8],
      GAK[9], GAK[10], GAK[11], GAK[12], GAK[13], GAK[14], GAK[15], GAK[16], GAK[17], GAK[18], GAK[19],
      GAK[20], GAK[21], GAK[22], KNM[0], KNM[1], KNM[2], KNM[3], KNM[4], KNM[5], KNM[6], KNM[7], KNM[8],
      KNM[9], KNM[10], KNM[11], KNM[12],
  };
};
static_assert(records::fits<HRB160A>());

}  // namespace hrb::hrb160
