#include "statements/HRB150/page_grid.h"

#include <string>

#include "common/file_ids.h"
#include "runtime/text/text.h"
#include "statements/HRB150/schedule_posting.h"

namespace hrb::hrb150 {

std::optional<statements::TotalPosting<DKA::Rec>> both_statements(std::optional<SchedulePosting> posting) {
  if (!posting) return std::nullopt;
  return statements::TotalPosting<DKA::Rec>{
      posting->amount, [p = *posting](DKA::Rec& ka, std::int64_t total) {
        const std::string blue = sj(p.texts.blue), income = sj(p.texts.income);
        const ScheduleTarget targets[] = {{Statement::Blue, p.account, 0, blue}, {Statement::Income, p.account, 0, income}};
        return post_schedule(ka, targets, total, common::FileIds().fget_prc("SKP "));
      }};
}

}  // namespace hrb::hrb150
