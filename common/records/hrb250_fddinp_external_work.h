// Shared record HRB250-FDDINP-EXTERNAL-WORK (40 characters): the save location handed to the
// location dialog and taken back from it when the dialog closes.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB250_FDDINP_EXTERNAL_WORK : files::Layout<HRB250_FDDINP_EXTERNAL_WORK, 40> {
  static constexpr std::string_view kId = "HRB250-FDDINP-EXTERNAL-WORK";

  static constexpr files::X FDDINP_DEV{"FDDINP-DEV", 0, 40};

  static constexpr files::FieldInfo kFields[] = {FDDINP_DEV};
};
static_assert(records::fits<HRB250_FDDINP_EXTERNAL_WORK>());

}  // namespace hrb
