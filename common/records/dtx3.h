// Consumption-tax supplementary record 3 (file id "DTX3", D<n>TX3.DAT): 1082 bytes, the reduced
// 8 % and 10 % groups whole: the sales of classes 1-6 (22-byte entries as in DTX, dtx.h), each
// group's exempt and non-taxable sales, and the bad debts and collections at both rates.  Key
// bytes 0-1 as DTX's.  Standard records hold a group's sales in entry 1 with class 0.  The last
// 768 bytes are a reserve written as spaces.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DTX3 : files::Layout<DTX3, 1082> {
  static constexpr std::string_view kId = "DTX3";
  static constexpr int kEntries = 6;
  static constexpr std::uint32_t kEntry = 22;

  static constexpr files::Zoned TX3_KIKAN_KB{"TX3-KIKAN-KB", 0, 1};
  static constexpr files::Zoned TX3_KAZEI_HOSIKI{"TX3-KAZEI-HOSIKI", 1, 1};

  // Reduced 8 %.
  static constexpr files::Zoned TX3_UKBN5P{"TX3-UKBN5P", 2, 1, 0, false, kEntries, kEntry};
  static constexpr files::Packed TX3_URIKZ5P{"TX3-URIKZ5P", 3, 11, 0, true, kEntries, kEntry};
  static constexpr files::Packed TX3_UHEN5P{"TX3-UHEN5P", 9, 11, 0, true, kEntries, kEntry};
  static constexpr files::Packed TX3_UZEI5P{"TX3-UZEI5P", 15, 11, 0, true, kEntries, kEntry};
  static constexpr files::Packed TX3_MINASI5P{"TX3-MINASI5P", 21, 5, 1, true, kEntries, kEntry};
  static constexpr files::Packed TX3_MZEIURI5P{"TX3-MZEIURI5P", 134, 11};
  static constexpr files::Packed TX3_HKZURI5P{"TX3-HKZURI5P", 140, 11};

  // 10 %.
  static constexpr files::Zoned TX3_UKBN6P{"TX3-UKBN6P", 146, 1, 0, false, kEntries, kEntry};
  static constexpr files::Packed TX3_URIKZ6P{"TX3-URIKZ6P", 147, 11, 0, true, kEntries, kEntry};
  static constexpr files::Packed TX3_UHEN6P{"TX3-UHEN6P", 153, 11, 0, true, kEntries, kEntry};
  static constexpr files::Packed TX3_UZEI6P{"TX3-UZEI6P", 159, 11, 0, true, kEntries, kEntry};
  static constexpr files::Packed TX3_MINASI6P{"TX3-MINASI6P", 165, 5, 1, true, kEntries, kEntry};
  static constexpr files::Packed TX3_MZEIURI6P{"TX3-MZEIURI6P", 278, 11};
  static constexpr files::Packed TX3_HKZURI6P{"TX3-HKZURI6P", 284, 11};

  static constexpr files::Packed TX3_KASIDAORE5P{"TX3-KASIDAORE5P", 290, 11};
  static constexpr files::Packed TX3_KAISYU5P{"TX3-KAISYU5P", 296, 11};
  static constexpr files::Packed TX3_KASIDAORE6P{"TX3-KASIDAORE6P", 302, 11};
  static constexpr files::Packed TX3_KAISYU6P{"TX3-KAISYU6P", 308, 11};

  static constexpr files::X TX3_YOBI{"TX3-YOBI", 314, 768};

  static constexpr files::X TX3_KEY{"TX3-KEY", 0, 2};

  static constexpr files::FieldInfo kFields[] = {
      TX3_KIKAN_KB,  TX3_KAZEI_HOSIKI, TX3_UKBN5P,      TX3_URIKZ5P,  TX3_UHEN5P,      TX3_UZEI5P,
      TX3_MINASI5P,  TX3_MZEIURI5P,    TX3_HKZURI5P,    TX3_UKBN6P,   TX3_URIKZ6P,     TX3_UHEN6P,
      TX3_UZEI6P,    TX3_MINASI6P,     TX3_MZEIURI6P,   TX3_HKZURI6P, TX3_KASIDAORE5P, TX3_KAISYU5P,
      TX3_KASIDAORE6P, TX3_KAISYU6P,   TX3_YOBI};
  static constexpr files::FieldInfo kGroups[] = {TX3_KEY};

  static const files::FileDecl& decl();
};
static_assert(records::fits<DTX3>());

}  // namespace hrb
