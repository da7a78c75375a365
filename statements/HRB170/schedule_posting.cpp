#include "statements/HRB170/schedule_posting.h"

#include <algorithm>

#include "common/file_ids.h"
#include "common/records/skp.h"
#include "runtime/text/text.h"
#include "statements/HRB170/totals.h"
#include "statements/common/parameters.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;

bool computed(FarmStatement s, int line) {
  if (s == FarmStatement::Blue) return std::ranges::find(kFarmBlueComputedLines, line) != std::end(kFarmBlueComputedLines);
  return std::ranges::find(kFarmIncomeComputedLines, line) != std::end(kFarmIncomeComputedLines);
}

}  // namespace

statements::ParameterLine farm_line(FarmStatement s, int account, std::string_view skp_path) {
  const bool blue = s == FarmStatement::Blue;
  statements::ParameterLine found = statements::find_parameter_line(
      skp_path, blue ? SKP::kBlueFarm : SKP::kIncomeFarm, account, blue ? R::kBlueLines : R::kIncomeLines);
  // A computed line would be overwritten by the chain at once: no line to post into.
  if (found.outcome == statements::LineLookup::Found && computed(s, found.line))
    found.outcome = statements::LineLookup::NotListed;
  return found;
}

std::vector<std::string> post_farm_schedule(DKA170::Rec& ka, std::span<const FarmTarget> targets, std::int64_t total,
                                            std::string_view skp_path) {
  // Worked out on a copy: the record takes it only when no line had to be refused as too wide.
  R::Rec work = ka;
  std::vector<std::string> messages;
  for (const FarmTarget& t : targets) {
    const statements::ParameterLine found = farm_line(t.statement, t.account, skp_path);
    if (found.outcome == statements::LineLookup::NoParameters) {
      messages.push_back(sj("パラメタが設定されていないので転記できません！"));
      return messages;   // the same for every target: told once
    }
    if (found.outcome != statements::LineLookup::Found) {
      messages.push_back(sj(t.wrong_parameter));
      continue;
    }
    const LineAmount line[] = {{found.line, total}};
    if (std::string m = post_lines(work, t.statement, line); !m.empty()) {
      messages.push_back(m);
      return messages;   // nothing at all is posted
    }
  }
  ka = work;
  return messages;
}

std::vector<std::string> post_farm_schedule(DKA170::Rec& ka, std::span<const FarmTarget> targets, std::int64_t total) {
  return post_farm_schedule(ka, targets, total, common::FileIds().path("SKP "));
}

statements::TotalPosting<DKA170::Rec> farm_posting(files::Packed amount, std::span<const FarmTarget> targets) {
  return {amount, [targets](R::Rec& ka, std::int64_t total) { return post_farm_schedule(ka, targets, total); }};
}

}  // namespace hrb::hrb170
