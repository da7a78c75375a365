#include "statements/HRB150/page_grid.h"

#include <string>

#include "common/file_ids.h"
#include "runtime/text/text.h"
#include "statements/HRB150/schedule_posting.h"

namespace hrb::hrb150 {

void SchedulePage::post() {
  if (!posting_ || !check("CHECK1").checked()) return;
  // The rows of the page only (the interest table's rows 3 and 4 are another page's).
  std::int64_t total = 0;
  for (int r = 1; r <= grid_.rows; ++r) total += record().get_int(posting_->amount.at(r));
  const std::string blue = sj(posting_->texts.blue), income = sj(posting_->texts.income);
  const ScheduleTarget targets[] = {{Statement::Blue, posting_->account, 0, blue},
                                    {Statement::Income, posting_->account, 0, income}};
  for (const std::string& m : post_schedule(record(), targets, total, common::FileIds().fget_prc("SKP ")))
    message_box(m);
}

}  // namespace hrb::hrb150
