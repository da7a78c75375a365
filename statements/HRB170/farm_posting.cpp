#include "statements/HRB170/farm_posting.h"

#include <algorithm>

#include "runtime/text/text.h"
#include "statements/HRB170/aggregation.h"
#include "statements/HRB170/totals.h"
#include "statements/common/parameters.h"

namespace hrb::hrb170 {

std::vector<std::string> post_accounts(DKA170::Rec& ka, FarmStatement s, std::span<const AccountAmount> amounts,
                                       std::span<const LineAmount> fixed, std::string_view skp_path) {
  const bool blue = s == FarmStatement::Blue;
  const int kind = blue ? kBlueKind : kIncomeKind;
  const int last = blue ? DKA170::kBlueLines : DKA170::kIncomeLines;
  const std::span<const int> computed = blue ? std::span<const int>(kFarmBlueComputedLines)
                                             : std::span<const int>(kFarmIncomeComputedLines);
  std::vector<std::string> messages;
  std::vector<LineAmount> lines;
  for (const AccountAmount& a : amounts) {
    const statements::ParameterLine found = statements::find_parameter_line(skp_path, kind, a.account, last);
    if (found.outcome == statements::LineLookup::NoParameters)
      return {sj("パラメタが設定されていないので転記できません！")};
    // A computed line would be overwritten by the chain at once: no line to post into.
    if (found.outcome != statements::LineLookup::Found || std::ranges::find(computed, found.line) != computed.end())
      messages.push_back(a.wrong_parameter);
    else
      lines.push_back({found.line, a.amount});
  }
  lines.insert(lines.end(), fixed.begin(), fixed.end());
  if (lines.empty()) return messages;
  if (std::string m = post_lines(ka, s, lines); !m.empty()) messages.push_back(m);
  return messages;
}

}  // namespace hrb::hrb170
