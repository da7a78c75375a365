// Shared record SYSTEM-WORK-COMMON-EXT2-AREA: one digit that module screens set to 1 when they
// close; nothing reads it.  The record is a single item, named VALUE here.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct SYSTEM_WORK_COMMON_EXT2_AREA : files::Layout<SYSTEM_WORK_COMMON_EXT2_AREA, 1> {
  static constexpr std::string_view kId = "SYSTEM-WORK-COMMON-EXT2-AREA";

  static constexpr files::Zoned VALUE{"SYSTEM-WORK-COMMON-EXT2-AREA", 0, 1};

  static constexpr files::FieldInfo kFields[] = {VALUE};
};
static_assert(records::fits<SYSTEM_WORK_COMMON_EXT2_AREA>());

}  // namespace hrb
