// Shared record HRBA120-FDDINP-EXTERNAL-WORK: the location the external models' save and
// registration hand to their location dialog and take back when it closes.  The first character
// is the drive letter; a folder chosen in the dialog comes back whole, as the control file keeps
// it (positions 133-256 of record 1, 124 characters).
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRBA120_FDDINP_EXTERNAL_WORK : files::Layout<HRBA120_FDDINP_EXTERNAL_WORK, 124> {
  static constexpr std::string_view kId = "HRBA120-FDDINP-EXTERNAL-WORK";

  static constexpr files::X FDDINP_LOCATION{"FDDINP-LOCATION", 0, 124};
  static constexpr files::X FDDINP_DRIVE_LETTER{"FDDINP-DRIVE-LETTER", 0, 1};

  static constexpr files::FieldInfo kFields[] = {FDDINP_LOCATION};
  static constexpr files::FieldInfo kGroups[] = {FDDINP_DRIVE_LETTER};
};
static_assert(records::fits<HRBA120_FDDINP_EXTERNAL_WORK>());

}  // namespace hrb
