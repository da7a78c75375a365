// Shared record RB961-410-INTERFACE (1 digit): tells the rate-table screen HRB961 who opened it,
// 1 the asset card (read-only reference), 0 the depreciation masters.  The record is a single
// item, named VALUE here.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct RB961_410_INTERFACE : files::Layout<RB961_410_INTERFACE, 1> {
  static constexpr std::string_view kId = "RB961-410-INTERFACE";

  static constexpr files::Zoned VALUE{"RB961-410-INTERFACE", 0, 1};

  static constexpr files::FieldInfo kFields[] = {VALUE};
};
static_assert(records::fits<RB961_410_INTERFACE>());

}  // namespace hrb
