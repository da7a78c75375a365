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

std::vector<std::string> posting_messages(DKA160::Rec& ka, std::span<const PostedTotal> totals) {
  std::vector<std::string> texts;   // CP932, alive while the targets refer to them
  texts.reserve(totals.size());
  std::vector<statements::PostTarget> targets;
  for (const PostedTotal& t : totals) {
    texts.push_back(sj(t.wrong_parameter));
    const bool blue = t.statement == Statement::Blue;
    targets.push_back({blue ? SKP::kBlueRealEstate : SKP::kIncomeRealEstate, t.account, t.total, texts.back(),
                       blue ? kBlue : kIncome});
  }
  return statements::post_totals(ka, targets, common::FileIds().fget_prc("SKP "), &compute_statement_lines);
}

void post_totals(form::Program& p, DKA160::Rec& ka, std::span<const PostedTotal> totals) {
  for (const std::string& m : posting_messages(ka, totals)) p.message_box(m);
}

void post_schedule(form::Program& p, DKA160::Rec& ka, std::span<const SchedulePosting> postings) {
  std::vector<PostedTotal> totals;
  for (const SchedulePosting& s : postings) {
    std::int64_t total = 0;
    for (int r = 1; r <= s.rows; ++r) {
      total += ka.get_int(s.amount.at(r));
      if (s.also) total += ka.get_int(s.also->at(r));
    }
    totals.push_back({s.statement, s.account, total, s.wrong_parameter});
  }
  post_totals(p, ka, totals);
}

}  // namespace hrb::hrb160
