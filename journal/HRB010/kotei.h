// The two shared records that only the screens of this library exchange: the fixed-entry presets
// of the single-line entry and its preset screen, and the designed background colours of the
// entry screen's eight preset fields, which the preset screen paints its fields with.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

// HRB010-KOTEI-EXTERNAL-WORK (92 bytes).  The eight items, in this order: date, debit main
// account, debit sub-account, amount, credit main account, credit sub-account, description
// number, description text.
struct HRB010_KOTEI_EXTERNAL_WORK : files::Layout<HRB010_KOTEI_EXTERNAL_WORK, 92> {
  static constexpr std::string_view kId = "HRB010-KOTEI-EXTERNAL-WORK";

  // On/off digit of item n: 1 the item is fixed.
  static constexpr files::Zoned KOTEI_ON{"KOTEI-ON", 0, 1, 0, false, 8, 1};
  // How many items are fixed (recomputed by the entry screen and the preset screen).
  static constexpr files::Zoned KOTEI_COUNT{"KOTEI-COUNT", 8, 2};
  // The on/off digits of the new-entry mode, kept aside by the entry screen while it works in
  // the change or delete mode; the preset screen never touches them.
  static constexpr files::Zoned KOTEI_SAVED{"KOTEI-SAVED", 10, 1, 0, false, 8, 1};
  // The values, carried between the entry screen and the preset screen.
  static constexpr files::Zoned KOTEI_DATE{"KOTEI-DATE", 18, 8};
  static constexpr files::Zoned KOTEI_KAR1{"KOTEI-KAR1", 26, 3};
  static constexpr files::Zoned KOTEI_KAR2{"KOTEI-KAR2", 29, 3};
  static constexpr files::Zoned KOTEI_KINGK{"KOTEI-KINGK", 32, 11, 0, true};   // sign in the last byte's zone
  static constexpr files::Zoned KOTEI_KAS1{"KOTEI-KAS1", 43, 3};
  static constexpr files::Zoned KOTEI_KAS2{"KOTEI-KAS2", 46, 3};
  static constexpr files::Zoned KOTEI_TKNO{"KOTEI-TKNO", 49, 3};
  static constexpr files::X KOTEI_TEKI{"KOTEI-TEKI", 52, 40};

  static constexpr files::FieldInfo kFields[] = {KOTEI_ON,   KOTEI_COUNT, KOTEI_SAVED, KOTEI_DATE,
                                                 KOTEI_KAR1, KOTEI_KAR2,  KOTEI_KINGK, KOTEI_KAS1,
                                                 KOTEI_KAS2, KOTEI_TKNO,  KOTEI_TEKI};
};
static_assert(records::fits<HRB010_KOTEI_EXTERNAL_WORK>());

// HRB010-OTHER-EXTERNAL-WORK (32 bytes): the designed background colours (red, green, blue, kind)
// of the entry screen's fields of the eight preset items, in item order.
struct HRB010_OTHER_EXTERNAL_WORK : files::Layout<HRB010_OTHER_EXTERNAL_WORK, 32> {
  static constexpr std::string_view kId = "HRB010-OTHER-EXTERNAL-WORK";
  static constexpr files::X OTHER_BACKCOLOR{"OTHER-BACKCOLOR", 0, 4, 8, 4};
  static constexpr files::FieldInfo kFields[] = {OTHER_BACKCOLOR};
};
static_assert(records::fits<HRB010_OTHER_EXTERNAL_WORK>());

}  // namespace hrb
