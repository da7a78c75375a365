// Shared record HRB240-FDDINP-EXTERNAL-WORK (40 characters): the registration's location handed to
// its location dialog and taken back from it when the dialog closes.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB240_FDDINP_EXTERNAL_WORK : files::Layout<HRB240_FDDINP_EXTERNAL_WORK, 40> {
  static constexpr std::string_view kId = "HRB240-FDDINP-EXTERNAL-WORK";

  static constexpr files::X FDDINP_DEV{"FDDINP-DEV", 0, 40};

  static constexpr files::FieldInfo kFields[] = {FDDINP_DEV};
};
static_assert(records::fits<HRB240_FDDINP_EXTERNAL_WORK>());

}  // namespace hrb
