// Print record of page 2 of the blue real-estate return (form "HRB160B", item group "ALLF"),
// 2457 bytes.  Texts are CP932 padded with blanks (full-width texts with full-width
// blanks), digits zoned (signed items with the sign in the zone of the last digit); a value a
// field cannot hold is the overflow mark.  Written by print/pages.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb160 {

struct HRB160B : files::Layout<HRB160B, 2457> {
  static constexpr std::string_view kId = "HRB160B";
  static constexpr std::string_view kForm = "HRB160B";
  static constexpr std::string_view kGroup = "ALLF";

  static constexpr files::X TENANT_ADDR{"賃借人住所", 0, 20, 21, 117};
  static constexpr files::X SYAKUYA{"借家１", 20, 4, 21, 117};
  static constexpr files::X SYOZAI{"不動産住所", 24, 20, 21, 117};
  static constexpr files::X TENANT_NAME{"賃借人氏名", 44, 20, 21, 117};
  static constexpr files::Zoned MENSEKI{"面積", 64, 4, 0, false, 21, 117};
  static constexpr files::Zoned MONGAKU{"賃貸料月", 68, 7, 0, true, 21, 117};
  static constexpr files::Zoned NENGAKU{"賃貸料年", 75, 9, 0, true, 21, 117};
  static constexpr files::Zoned REIKIN{"礼金", 84, 8, 0, true, 21, 117};
  static constexpr files::Zoned MEIGISHO{"名義書", 92, 7, 0, true, 21, 117};
  static constexpr files::Zoned HOSHOKIN{"保証金", 99, 8, 0, true, 21, 117};
  static constexpr files::X KIKANJI{"自年月", 107, 5, 21, 117};
  static constexpr files::X KIKANI{"至年月", 112, 5, 21, 117};

  static constexpr files::FieldInfo kFields[] = {
      TENANT_ADDR, SYAKUYA, SYOZAI, TENANT_NAME, MENSEKI, MONGAKU, NENGAKU, REIKIN, MEIGISHO, HOSHOKIN,
      KIKANJI, KIKANI,
  };
};
static_assert(records::fits<HRB160B>());

}  // namespace hrb::hrb160
