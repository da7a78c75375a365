// Old-rate depreciation record (file id "SKR", S0000KR.DAT, shared by every company): 9 bytes,
// key the useful life.  The straight-line and declining-balance rates that apply to assets
// acquired before April 2007.  Rates are whole thousandths (500 = 0.500); readers divide by 1000.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct SKR : files::Layout<SKR, 9> {
  static constexpr std::string_view kId = "SKR";

  static constexpr files::Zoned KR_TAIYONEN{"KR-TAIYONEN", 0, 3};   // useful life in years, the key
  static constexpr files::Zoned KR_TEIGAKU{"KR-TEIGAKU", 3, 3};     // straight-line rate (定額法)
  static constexpr files::Zoned KR_TEIRITU{"KR-TEIRITU", 6, 3};     // declining-balance rate (定率法)

  static constexpr files::FieldInfo kFields[] = {KR_TAIYONEN, KR_TEIGAKU, KR_TEIRITU};

  static const files::FileDecl& decl();
};
static_assert(records::fits<SKR>());

}  // namespace hrb
