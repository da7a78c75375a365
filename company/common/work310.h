// WORK310-COMMON-AREA: the hand-over record between the company information screen and its
// sub-screens (consumption tax, business classes, business type, departments).  The hub fills the
// company master image and a return code before it opens a sub-screen; the sub-screen works on a
// copy of the image, writes the fields it edits back into it with its return code and closes; the
// hub's CLOSECHILD decides by the code what comes next.  An existing company's save puts onto the
// master as it stands the hub's fields and those of each sub-screen the user stored in (the
// sub-screen's store says so in WORK310-STORED).
#pragma once

#include <cstring>

#include "common/records/djm.h"
#include "common/records/layout_support.h"
#include "runtime/shared/shared.h"

namespace hrb {

struct WORK310_COMMON_AREA : files::Layout<WORK310_COMMON_AREA, 1026> {
  static constexpr std::string_view kId = "WORK310-COMMON-AREA";

  // Return code: written by the hub before it opens a sub-screen and by the sub-screen before it
  // closes.  0 sequence ended, 1 to the consumption-tax screen, 2 consumption tax done, 3 to the
  // business type, 4 business type done, 5 company created, 9 opening balances closed.
  static constexpr files::Zoned W310_RTN{"W310-RTN", 0, 1};
  // The tax method last stored by the consumption-tax screen: 1 免税, 2 本則, 3 簡易.
  static constexpr files::Zoned W310_KZKB{"W310-KZKB", 1, 1};
  // The company master image, in the company master's layout.
  static constexpr files::X W310_JM{"W310-JM", 2, DJM::kSize};

  static constexpr files::FieldInfo kFields[] = {W310_RTN, W310_KZKB, W310_JM};
};
static_assert(records::fits<WORK310_COMMON_AREA>());

// Whether the sub-screen the hub opened last stored into the image: the hub clears it as it opens
// one, and the sub-screen's store (store_into_image) sets it.  A sub-screen closed by its window's
// frame stored nothing, and its fields are then no part of the hub's save.
struct WORK310_STORED : files::Layout<WORK310_STORED, 1> {
  static constexpr std::string_view kId = "WORK310-STORED";

  static constexpr files::Zoned W310_STORED{"W310-STORED", 0, 1};   // 1 stored

  static constexpr files::FieldInfo kFields[] = {W310_STORED};
};
static_assert(records::fits<WORK310_STORED>());

namespace company {

inline WORK310_COMMON_AREA::Rec& work310() { return shared::record<WORK310_COMMON_AREA>(); }
inline int work310_code() { return work310().get_int(WORK310_COMMON_AREA::W310_RTN); }
inline void set_work310_code(int code) { work310().set(WORK310_COMMON_AREA::W310_RTN, code); }
// The image out of and into the shared record.
inline DJM::Rec work310_image() { return DJM::Rec(work310().get(WORK310_COMMON_AREA::W310_JM)); }
inline void set_work310_image(const DJM::Rec& jm) {
  std::memcpy(work310().data() + WORK310_COMMON_AREA::W310_JM.off, jm.data(), DJM::kSize);   // bytes as they are
}
inline bool sub_screen_stored() { return shared::record<WORK310_STORED>().get_int(WORK310_STORED::W310_STORED) == 1; }
inline void set_sub_screen_stored(bool stored) {
  shared::record<WORK310_STORED>().set(WORK310_STORED::W310_STORED, stored ? 1 : 0);
}
// What a sub-screen of an existing company stores into the company master, from the copy it
// edited (`edited`) onto a record `r`: the hub's save puts it onto the master as it stands then.
using StoreOnto = void (*)(const DJM::Rec& edited, DJM::Rec& r);
// A sub-screen's store into the image: its fields (`store_onto`) from its copy, the rest of the
// image as the hub handed it over.
inline void store_into_image(StoreOnto store_onto, const DJM::Rec& edited) {
  DJM::Rec image = work310_image();
  store_onto(edited, image);
  set_work310_image(image);
  set_sub_screen_stored(true);
}

}  // namespace company
}  // namespace hrb
