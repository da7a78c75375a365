// The real-estate hub's grid pages (rental income, depreciation, interest, rent, fees, repairs):
// the schedule page every hub shares (statements/common/schedule_page.h) with the posting of its
// totals into the profit and loss when "損益計算書に転記" is ticked.  A page's postings are data:
// the statement, the account whose line takes the total, the columns summed over the page's rows
// and the page's text when the parameters give no usable line.  The rows are stored whatever a
// posting refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/dka160.h"
#include "runtime/form/program.h"
#include "statements/HRB160/page.h"
#include "statements/common/grid_table.h"
#include "statements/common/schedule_page.h"

namespace hrb::hrb160 {

using statements::ScheduleGrid;

enum class Statement { Blue, Income };

// One total a page posts: the sum over rows 1..rows of its column (and of a second one).
struct SchedulePosting {
  Statement statement;
  int account;
  files::Packed amount;
  std::optional<files::Packed> also;
  int rows;
  std::string_view wrong_parameter;   // UTF-8
};

// A total posted into the line of `account` of a statement.
struct PostedTotal {
  Statement statement;
  int account;
  std::int64_t total;
  std::string_view wrong_parameter;   // UTF-8
};

// Posts every total into record "1" (all of them or, on a line too wide, none); the messages of
// what it refused (CP932), in order.
std::vector<std::string> posting_messages(DKA160::Rec& ka, std::span<const PostedTotal> totals);
// The same, told in plain boxes.
void post_totals(form::Program& p, DKA160::Rec& ka, std::span<const PostedTotal> totals);

// The same with each posting's total summed over the record's rows as stored.
void post_schedule(form::Program& p, DKA160::Rec& ka, std::span<const SchedulePosting> postings);

class SchedulePage : public statements::SchedulePage<Page> {
 public:
  SchedulePage(form::Runtime& rt, form::FormDef def, ScheduleGrid grid, std::span<const SchedulePosting> postings = {})
      : statements::SchedulePage<Page>(rt, std::move(def), std::move(grid)), postings_(postings) {}

 protected:
  void post() override {
    if (!postings_.empty() && check("CHECK1").checked()) post_schedule(*this, record(), postings_);
  }

  std::span<const SchedulePosting> postings_;
};

}  // namespace hrb::hrb160
