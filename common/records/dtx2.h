// Consumption-tax supplementary record 2 (file id "DTX2", D<n>TX2.DAT): 46 bytes, the class-6
// (不動産業) sales entries of the 5 % and 8 % groups, whose classes 1-5 are in DTX (dtx.h).  Key
// bytes 0-1 as DTX's; a sales entry is DTX's 22-byte entry (class digit, sales, returns, amount
// without tax, deemed purchase ratio).  Standard records keep class 0 and zeros here.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DTX2 : files::Layout<DTX2, 46> {
  static constexpr std::string_view kId = "DTX2";

  static constexpr files::Zoned TX2_KIKAN_KB{"TX2-KIKAN-KB", 0, 1};
  static constexpr files::Zoned TX2_KAZEI_HOSIKI{"TX2-KAZEI-HOSIKI", 1, 1};
  static constexpr files::Zoned TX2_UKBN3P{"TX2-UKBN3P", 2, 1};
  static constexpr files::Packed TX2_URIKZ3P{"TX2-URIKZ3P", 3, 11};
  static constexpr files::Packed TX2_UHEN3P{"TX2-UHEN3P", 9, 11};
  static constexpr files::Packed TX2_UZEI3P{"TX2-UZEI3P", 15, 11};
  static constexpr files::Packed TX2_MINASI3P{"TX2-MINASI3P", 21, 5, 1};
  static constexpr files::Zoned TX2_UKBN4P{"TX2-UKBN4P", 24, 1};
  static constexpr files::Packed TX2_URIKZ4P{"TX2-URIKZ4P", 25, 11};
  static constexpr files::Packed TX2_UHEN4P{"TX2-UHEN4P", 31, 11};
  static constexpr files::Packed TX2_UZEI4P{"TX2-UZEI4P", 37, 11};
  static constexpr files::Packed TX2_MINASI4P{"TX2-MINASI4P", 43, 5, 1};

  static constexpr files::X TX2_KEY{"TX2-KEY", 0, 2};
  static constexpr files::X TX2_URI3PG{"TX2-URI3PG", 2, 22};
  static constexpr files::X TX2_URI4PG{"TX2-URI4PG", 24, 22};

  static constexpr files::FieldInfo kFields[] = {TX2_KIKAN_KB, TX2_KAZEI_HOSIKI, TX2_UKBN3P, TX2_URIKZ3P,
                                                 TX2_UHEN3P,   TX2_UZEI3P,       TX2_MINASI3P, TX2_UKBN4P,
                                                 TX2_URIKZ4P,  TX2_UHEN4P,       TX2_UZEI4P,  TX2_MINASI4P};
  static constexpr files::FieldInfo kGroups[] = {TX2_KEY, TX2_URI3PG, TX2_URI4PG};

  static const files::FileDecl& decl();
};
static_assert(records::fits<DTX2>());

}  // namespace hrb
