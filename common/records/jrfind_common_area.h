// Shared record JRFIND-COMMON-AREA (9 digits): the interface of the journal search JRFIND.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct JRFIND_COMMON_AREA : files::Layout<JRFIND_COMMON_AREA, 9> {
  static constexpr std::string_view kId = "JRFIND-COMMON-AREA";

  // Account filter written by the caller: external main code KM-GBCD, 000 none.  The search sets
  // it back to 000 when it closes.
  static constexpr files::Zoned JRF_KMCD{"JRF-KMCD", 0, 3};
  // Kind of the chosen slip: 1 single-line entry, 2 transfer slip, 3 multi-line slip; 0 none.
  static constexpr files::Zoned JRF_DNTYPE{"JRF-DNTYPE", 3, 1};
  // Chosen slip number; 00000 none.
  static constexpr files::Zoned JRF_SWNO{"JRF-SWNO", 4, 5};

  static constexpr files::FieldInfo kFields[] = {JRF_KMCD, JRF_DNTYPE, JRF_SWNO};
};
static_assert(records::fits<JRFIND_COMMON_AREA>());

}  // namespace hrb
