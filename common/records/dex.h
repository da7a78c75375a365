// Special-deduction limit record (file id "DEX ", D<n>EX.DAT): one line-sequential record of 18
// characters, the blue-return special-deduction limit with a balance sheet attached in whole yen,
// signed zoned (the sign in the zone of the last digit), then eleven bytes of X'00'.  Written by
// the hubs' special-deduction page and read by their blue-return prints
// (statements/common/deduction_limit.h says how).
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB150EX : files::Layout<HRB150EX, 18> {
  static constexpr std::string_view kId = "HRB150EX";
  static constexpr files::Zoned EX_TOKUGAK{"EX-TOKUGAK", 0, 7, 0, true};

  static constexpr files::FieldInfo kFields[] = {EX_TOKUGAK};
  static constexpr files::FieldInfo kFiller[] = {records::filler(7, 11)};
};
static_assert(records::fits<HRB150EX>());

}  // namespace hrb
