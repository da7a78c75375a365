// Shared record HRB290-COMMON-EXTERNAL-WORK (2 digits): asks the recovery screen to start its
// work by itself.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB290_COMMON_EXTERNAL_WORK : files::Layout<HRB290_COMMON_EXTERNAL_WORK, 2> {
  static constexpr std::string_view kId = "HRB290-COMMON-EXTERNAL-WORK";

  // 1: the recovery screen starts its full work when it opens and sets this back to 0.
  static constexpr files::Zoned AUTO_RUN_FLAG{"AUTO-RUN-FLAG", 0, 1};
  // Why: 1 the previous run did not end normally, 2 the fixed-asset file has the older layout.
  static constexpr files::Zoned AUTO_RUN_REASON{"AUTO-RUN-REASON", 1, 1};

  static constexpr files::FieldInfo kFields[] = {AUTO_RUN_FLAG, AUTO_RUN_REASON};
};
static_assert(records::fits<HRB290_COMMON_EXTERNAL_WORK>());

}  // namespace hrb
