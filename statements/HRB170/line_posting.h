// Posting amounts into fixed lines of a farm profit and loss (the inventory and raising-cost
// pages' "損益計算書に転記"): the lines are replaced, then the whole chain of that statement is
// worked out again (farm_blue_pl_totals, with the balance sheet following line 46, or
// farm_ie_pl_totals).  Nothing is stored unless every line fits its 9-digit field: a refused
// posting leaves every byte of the record as it was and names the line.
//
//   const LineAmount lines[] = {{32, opening}, {33, closing}};
//   if (std::string m = post_lines(rec, FarmStatement::Blue, lines); !m.empty()) message_box(m);
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/records/dka170.h"

namespace hrb::hrb170 {

enum class FarmStatement { Blue, Income };

struct LineAmount {
  int line;
  std::int64_t amount;
};

// Empty when posted; else the notice of the line that does not fit (CP932).
[[nodiscard]] std::string post_lines(DKA170::Rec& ka, FarmStatement s, std::span<const LineAmount> lines);

}  // namespace hrb::hrb170
