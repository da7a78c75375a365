#include "statements/HRB160/page_grid.h"

#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/skp.h"
#include "runtime/text/text.h"
#include "statements/HRB160/aggregation.h"
#include "statements/HRB160/totals.h"
#include "statements/common/total_posting.h"

namespace hrb::hrb160 {
namespace {

std::string blue_too_wide(int line) { return too_wide_message(Table::Blue, line); }
std::string income_too_wide(int line) { return too_wide_message(Table::Income, line); }

constexpr statements::PostedLines kBlue{DKA160::KA_AOIRO_GAK, DKA160::kLines, kBlueComputedLines, &blue_too_wide};
constexpr statements::PostedLines kIncome{DKA160::KA_SIWAKE_GAK, DKA160::kLines, kIncomeComputedLines,
                                          &income_too_wide};

}  // namespace

void post_schedule(form::Program& p, DKA160::Rec& ka, std::span<const SchedulePosting> postings) {
  std::vector<std::string> texts;   // CP932, alive while the targets refer to them
  texts.reserve(postings.size());
  std::vector<statements::PostTarget> targets;
  for (const SchedulePosting& s : postings) {
    std::int64_t total = 0;
    for (int r = 1; r <= s.rows; ++r) {
      total += ka.get_int(s.amount.at(r));
      if (s.also) total += ka.get_int(s.also->at(r));
    }
    texts.push_back(sj(s.wrong_parameter));
    const bool blue = s.statement == Statement::Blue;
    targets.push_back({blue ? SKP::kBlueRealEstate : SKP::kIncomeRealEstate, s.account, total, texts.back(),
                       blue ? kBlue : kIncome});
  }
  for (const std::string& m : statements::post_totals(ka, targets, common::FileIds().fget_prc("SKP "),
                                                      &compute_statement_lines))
    p.message_box(m);
}

}  // namespace hrb::hrb160
