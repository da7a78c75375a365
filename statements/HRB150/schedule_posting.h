// The posting of a schedule total (the wages, outsourcing, bad-debt and interest schedules of the
// income-and-expense statement): the stored rows are summed, the sum goes into each target line
// through the posting routine, and the statement's totals follow.
//
//   const ScheduleTarget interest[] = {
//       {Statement::Blue, 851, 0, sj("利子割引料(青色申告書)のパラメタが誤っているので転記できません！")},
//       {Statement::Income, 851, 0, sj("利子割引料(収支内訳書)のパラメタが誤っているので転記できません！")}};
//   for (const std::string& m : post_schedule(rec, interest, stored_sum(rec, DKA::KA_R_KEIHI), skp))
//     message_box(m);
//
// Each target is posted or refused on its own, in the order given.  Without a parameter file
// there is one message and nothing more.  When a target line, or a total it feeds, would need
// more digits than its field holds, nothing at all is posted: every statement of the record stays
// as it was, and the message names the line.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/dka.h"
#include "runtime/files/record.h"
#include "statements/HRB150/posting.h"

namespace hrb::hrb150 {

struct ScheduleTarget {
  Statement statement;
  int account = 0;                  // the line the parameters give this main account, or
  int line = 0;                     // this fixed line (account 0)
  std::string_view wrong_parameter; // the page's text (CP932) when no usable line is found
};

// The sum of the stored rows of `amounts` from row `first_row` to the last, and of the `more`
// fields after them.
std::int64_t stored_sum(const DKA::Rec& ka, const files::Packed& amounts, int first_row = 1,
                        std::initializer_list<files::Packed> more = {});

// Posts `total` into every target of `targets` (see above); the messages to show, in order
// (none when everything was posted).
std::vector<std::string> post_schedule(DKA::Rec& ka, std::span<const ScheduleTarget> targets, std::int64_t total,
                                       std::string_view skp_path);

}  // namespace hrb::hrb150
