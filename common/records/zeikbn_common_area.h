// Shared record ZEIKBN-COMMON-AREA (3 digits): the answer of the outside tax-class picker TAXPICK.
// Callers take 1 to 4 (the rate digit of the side's tax class) and ignore other values.  The
// record is a single item, named VALUE here.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct ZEIKBN_COMMON_AREA : files::Layout<ZEIKBN_COMMON_AREA, 3> {
  static constexpr std::string_view kId = "ZEIKBN-COMMON-AREA";

  static constexpr files::Zoned VALUE{"ZEIKBN-COMMON-AREA", 0, 3};

  static constexpr files::FieldInfo kFields[] = {VALUE};
};
static_assert(records::fits<ZEIKBN_COMMON_AREA>());

}  // namespace hrb
