#include "statements/HRB150/schedule_posting.h"

namespace hrb::hrb150 {

std::int64_t stored_sum(const DKA::Rec& ka, const files::Packed& amounts, int first_row,
                        std::initializer_list<files::Packed> more) {
  std::int64_t sum = 0;
  for (int n = first_row; n <= amounts.occurs; ++n) sum += ka.get_int(amounts.at(n));
  for (const files::Packed& f : more) sum += ka.get_int(f);
  return sum;
}

std::vector<std::string> post_schedule(DKA::Rec& ka, std::span<const ScheduleTarget> targets, std::int64_t total,
                                       std::string_view skp_path) {
  // Worked out on a copy: the record takes it only when no line had to be refused as too wide.
  DKA::Rec work = ka;
  std::vector<std::string> messages;
  bool too_wide = false;
  for (const ScheduleTarget& t : targets) {
    const PostResult r = t.account ? post_to_account(work, t.statement, t.account, total, skp_path)
                                   : post_to_line(work, t.statement, t.line, total);
    if (r) continue;
    messages.push_back(r.message(t.wrong_parameter));
    if (r.outcome == PostOutcome::NoParameters) break;   // the same for every target: told once
    if (r.outcome == PostOutcome::TooWide) too_wide = true;
  }
  if (!too_wide) ka = work;
  return messages;
}

}  // namespace hrb::hrb150
