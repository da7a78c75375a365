// Shared record TEKIYOUHYOUJI-COMMON-AREA (36 bytes): the interface of the description picker
// MEMOPICK.  The opener writes the kind and the two accounts; the picker writes the code and the
// text only when a description is chosen.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct TEKIYOUHYOUJI_COMMON_AREA : files::Layout<TEKIYOUHYOUJI_COMMON_AREA, 36> {
  static constexpr std::string_view kId = "TEKIYOUHYOUJI-COMMON-AREA";

  // Caller: 0 single-line entry, 1 transfer slip (seven or forty lines), 2 cash and deposit book.
  static constexpr files::Zoned TH_KBN{"TH-KBN", 0, 1};
  // First (debit-side) account: the external main code KM-GBCD as typed; for the cash and deposit
  // book (kind 2) the main part KM-SYCD of the account code.
  static constexpr files::Zoned TH_KAR1{"TH-KAR1", 1, 3};
  // First account's sub-account code; 000 the main account itself.
  static constexpr files::Zoned TH_KAR2{"TH-KAR2", 4, 3};
  // Second (credit-side) account: external main code KM-GBCD.
  static constexpr files::Zoned TH_KAS1{"TH-KAS1", 7, 3};
  // Second account's sub-account code.
  static constexpr files::Zoned TH_KAS2{"TH-KAS2", 10, 3};
  // Chosen description code (1-400 general, 401-480 per-account slots).
  static constexpr files::Zoned TH_TKNO{"TH-TKNO", 13, 3};
  // Chosen description text.
  static constexpr files::X TH_TEKI{"TH-TEKI", 16, 20};

  static constexpr files::FieldInfo kFields[] = {TH_KBN, TH_KAR1, TH_KAR2, TH_KAS1, TH_KAS2, TH_TKNO, TH_TEKI};
};
static_assert(records::fits<TEKIYOUHYOUJI_COMMON_AREA>());

}  // namespace hrb
