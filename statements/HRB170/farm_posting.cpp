/*
 * Turns amounts given by account into amounts given by statement line, using the parameter file,
 * and posts them in one call together with lines the caller has already fixed.
 */
#include "statements/HRB170/farm_posting.h"

#include "runtime/text/text.h"
#include "statements/HRB170/schedule_posting.h"

namespace hrb::hrb170 {

std::vector<std::string> post_accounts(DKA170::Rec& ka, FarmStatement s, std::span<const AccountAmount> amounts,
                                       std::span<const LineAmount> fixed, std::string_view skp_path) {
  std::vector<std::string> messages;
  std::vector<LineAmount> lines;
  for (const AccountAmount& a : amounts) {
    const statements::ParameterLine found = farm_line(s, a.account, skp_path);
    // Ends the whole posting: messages gathered so far are dropped and the fixed lines are not
    // posted either.
    if (found.outcome == statements::LineLookup::NoParameters)
      return {sj("パラメタが設定されていないので転記できません！")};
    // A failed lookup costs only this account; the others are still posted.
    if (found.outcome != statements::LineLookup::Found)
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
