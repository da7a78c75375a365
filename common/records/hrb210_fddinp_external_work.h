// Shared record HRB210-FDDINP-EXTERNAL-WORK (one character): the drive letter the branch
// consolidation hands to its drive dialog and takes back from it when the dialog closes.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB210_FDDINP_EXTERNAL_WORK : files::Layout<HRB210_FDDINP_EXTERNAL_WORK, 1> {
  static constexpr std::string_view kId = "HRB210-FDDINP-EXTERNAL-WORK";

  static constexpr files::X FDDINP_DRIVE{"FDDINP-DRIVE", 0, 1};

  static constexpr files::FieldInfo kFields[] = {FDDINP_DRIVE};
};
static_assert(records::fits<HRB210_FDDINP_EXTERNAL_WORK>());

}  // namespace hrb
