// Shared record HRB010-COMMON-EXTERNAL-WORK (5 digits): the single-line slip number that the
// single-line entry loads when it opens; 0 none, set back to 0 after use.  The record is a single
// item, named VALUE here.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB010_COMMON_EXTERNAL_WORK : files::Layout<HRB010_COMMON_EXTERNAL_WORK, 5> {
  static constexpr std::string_view kId = "HRB010-COMMON-EXTERNAL-WORK";

  static constexpr files::Zoned VALUE{"HRB010-COMMON-EXTERNAL-WORK", 0, 5};

  static constexpr files::FieldInfo kFields[] = {VALUE};
};
static_assert(records::fits<HRB010_COMMON_EXTERNAL_WORK>());

}  // namespace hrb
