// Shared record HRB020-KUBUN-EXTERNAL-WORK (1 digit): read by the multi-line slip entry only.
// 1 enables its journal-creation-method key and makes 諸口 its one-to-many method while the
// company master names none.  No screen writes it.  The record is a single item, named VALUE here.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB020_KUBUN_EXTERNAL_WORK : files::Layout<HRB020_KUBUN_EXTERNAL_WORK, 1> {
  static constexpr std::string_view kId = "HRB020-KUBUN-EXTERNAL-WORK";

  static constexpr files::Zoned VALUE{"HRB020-KUBUN-EXTERNAL-WORK", 0, 1};

  static constexpr files::FieldInfo kFields[] = {VALUE};
};
static_assert(records::fits<HRB020_KUBUN_EXTERNAL_WORK>());

}  // namespace hrb
