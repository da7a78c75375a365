// Depreciation-rate record (file id "DKR", D<n>KR.DAT): 9 bytes, key the first 3.  No screen makes
// this file today; the company data set carries it when a company has one, byte for byte.  Its
// owner declares the fields when it is built.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DKR : files::Layout<DKR, 9> {
  static constexpr std::string_view kId = "DKR";

  static constexpr files::X KR_KEY{"KR-KEY", 0, 3};
  static constexpr files::X KR_REST{"KR-REST", 3, 6};

  static constexpr files::FieldInfo kFields[] = {KR_KEY, KR_REST};

  static const files::FileDecl& decl();
};
static_assert(records::fits<DKR>());

}  // namespace hrb
