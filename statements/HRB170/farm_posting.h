// Posting a page's amounts into the lines of a farm profit and loss that the aggregation
// parameters give their main accounts (the revenue pages' "損益計算書に転記"), with fixed lines
// besides: each account's line is the first of the statement's kind (3 blue, 6 income), table 1,
// that lists it; a line past the statement's last or a computed line is told with the page's
// own text and not posted.  The lines found and the fixed ones then replace what the lines held
// and the statement's chain follows (post_lines: all of it, or nothing when a line does not
// fit).  Without a parameter file there is one message and nothing is posted.
//
//   const AccountAmount sales[] = {{501, total, sj("販売金額のパラメタが誤っているので転記できません！")}};
//   for (const std::string& m : post_accounts(rec, FarmStatement::Income, sales, {}, skp)) message_box(m);
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/dka170.h"
#include "statements/HRB170/line_posting.h"

namespace hrb::hrb170 {

struct AccountAmount {
  int account;
  std::int64_t amount;
  std::string wrong_parameter;   // CP932: no usable line lists the account
};

// The messages to show, in order (none when everything was posted).  Later amounts replace
// earlier ones on a line they share; the fixed lines come last.
[[nodiscard]] std::vector<std::string> post_accounts(DKA170::Rec& ka, FarmStatement s,
                                                     std::span<const AccountAmount> amounts,
                                                     std::span<const LineAmount> fixed, std::string_view skp_path);

}  // namespace hrb::hrb170
