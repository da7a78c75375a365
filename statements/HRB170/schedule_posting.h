// The posting of a farm schedule page's total into the farm profit and losses ("損益計算書に転記"):
// for each target statement, the line the aggregation parameters give the page's account (kind
// 3 or 6, table 1, the first line from 01 listing it), replaced by the total, then that
// statement's whole chain (statements/HRB170/line_posting.h).
//
//   const FarmTarget rent[] = {{FarmStatement::Blue, 747, "地代・賃借料のパラメタが誤っているので転記できません！"},
//                              {FarmStatement::Income, 747, "地代・賃借料のパラメタが誤っているので転記できません！"}};
//   for (const std::string& m : post_farm_schedule(rec, rent, total, skp_path)) message_box(m);
//
// Each target is posted or refused on its own, in the order given: an account no line lists, a
// line past the statement's last or a computed line (which the chain would overwrite) gives the
// page's message for that statement.  Without a parameter file there is one message and nothing
// more.  A line or a total that would need more digits than its field holds refuses the whole
// posting with the line named: no statement of the record changes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/dka170.h"
#include "statements/HRB170/line_posting.h"
#include "statements/common/parameters.h"
#include "statements/common/schedule_page.h"

namespace hrb::hrb170 {

struct FarmTarget {
  FarmStatement statement;
  int account;
  std::string_view wrong_parameter;   // UTF-8
};

// The line the parameters give `account` in statement `s` (kind 3 or 6, table 1): Found with the
// line; NoParameters; NotListed also for a line past the statement's last or a computed one.
statements::ParameterLine farm_line(FarmStatement s, int account, std::string_view skp_path);

// Posts `total` into every target (see above); the messages to show, in order (CP932).
std::vector<std::string> post_farm_schedule(DKA170::Rec& ka, std::span<const FarmTarget> targets, std::int64_t total,
                                            std::string_view skp_path);

// The same, into the parameter file of the company ("SKP ").
std::vector<std::string> post_farm_schedule(DKA170::Rec& ka, std::span<const FarmTarget> targets, std::int64_t total);

// A schedule page's posting of the sum of `amount` over its rows into `targets` (a span of
// constants that outlives the page).
statements::TotalPosting<DKA170::Rec> farm_posting(files::Packed amount, std::span<const FarmTarget> targets);

}  // namespace hrb::hrb170
