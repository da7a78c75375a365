#include "statements/HRB150/posting.h"

#include <algorithm>

#include "common/records/skp.h"
#include "runtime/text/text.h"
#include "statements/HRB150/balance_sheet.h"
#include "statements/common/amounts.h"
#include "statements/common/parameters.h"

namespace hrb::hrb150 {
namespace {

PostResult refused(PostOutcome o) { return {o, StatementTable::None, 0}; }
PostResult too_wide(StatementTable t, int line) { return {PostOutcome::TooWide, t, line}; }

int last_line(Statement s) { return s == Statement::Blue ? DKA::kBlueLines : DKA::kIncomeLines; }
StatementTable table_of(Statement s) {
  return s == Statement::Blue ? StatementTable::BlueProfitAndLoss : StatementTable::IncomeProfitAndLoss;
}
const files::Packed& amounts_of(Statement s) { return s == Statement::Blue ? DKA::KA_AOIRO_GAK : DKA::KA_SIWAKE_GAK; }

template <std::size_t N>
void store(DKA::Rec& ka, const files::Packed& amounts, const std::array<std::int64_t, N>& l) {
  for (std::size_t n = 1; n < N; ++n) ka.set(amounts.at(static_cast<int>(n)), l[n]);
}

// Sets or adjusts line `line` of `l`, runs the totals and stores the lines when everything fits.
template <std::size_t N, class Totals>
PostResult post_into(DKA::Rec& ka, Statement s, std::array<std::int64_t, N> l, int line, std::int64_t amount,
                     PostMode mode, Totals totals) {
  l[line] = mode == PostMode::Set ? amount : l[line] + amount;
  if (!statements::fits_field(l[line], DKA::KA_AOIRO_GAK.digits)) return too_wide(table_of(s), line);
  if (int wide = totals(l)) return too_wide(table_of(s), wide);
  if (s == Statement::Blue) {
    // Page 4 follows line 46: its liabilities line 22 and the totals, or nothing is stored.
    if (int wide = balance_sheet_follows(ka, l[46])) return too_wide(StatementTable::BalanceSheet, wide);
  }
  store(ka, amounts_of(s), l);
  return {PostOutcome::Posted, table_of(s), line};
}

}  // namespace

std::string PostResult::message(std::string_view wrong_parameter) const {
  switch (outcome) {
    case PostOutcome::Posted: return {};
    case PostOutcome::NoParameters: return sj("パラメタが設定されていないので転記できません！");
    case PostOutcome::WrongParameter: return std::string(wrong_parameter);
    case PostOutcome::TooWide: return AggregationNotice{AggregationNotice::Kind::TooWide, table, line}.message();
  }
  return {};
}

BlueLines blue_lines(const DKA::Rec& ka) {
  BlueLines l{};
  for (int n = 1; n <= DKA::kBlueLines; ++n) l[n] = ka.get_int(DKA::KA_AOIRO_GAK.at(n));
  return l;
}

IncomeLines income_lines(const DKA::Rec& ka) {
  IncomeLines l{};
  for (int n = 1; n <= DKA::kIncomeLines; ++n) l[n] = ka.get_int(DKA::KA_SIWAKE_GAK.at(n));
  return l;
}

bool is_computed_line(Statement s, int line) {
  if (s == Statement::Blue) return std::ranges::find(kBlueComputedLines, line) != std::end(kBlueComputedLines);
  return std::ranges::find(kIncomeComputedLines, line) != std::end(kIncomeComputedLines);
}

PostResult post_to_line(DKA::Rec& ka, Statement s, int line, std::int64_t amount, PostMode mode) {
  if (line < 1 || line > last_line(s) || is_computed_line(s, line)) return refused(PostOutcome::WrongParameter);
  if (s == Statement::Blue) {
    const std::int64_t cost = ka.get_int(DKA::KA_AOIRO_SEIZO);
    return post_into(ka, s, blue_lines(ka), line, amount, mode, [cost](BlueLines& l) { return blue_pl_totals(l, cost); });
  }
  const std::int64_t cost = ka.get_int(DKA::KA_SIWAKE_SEIZO);
  return post_into(ka, s, income_lines(ka), line, amount, mode, [cost](IncomeLines& l) { return ie_pl_totals(l, cost); });
}

PostResult post_to_account(DKA::Rec& ka, Statement s, int account, std::int64_t amount, std::string_view skp_path,
                           PostMode mode) {
  const int kind = s == Statement::Blue ? SKP::kBlueGeneral : SKP::kIncomeGeneral;
  const statements::ParameterLine found = statements::find_parameter_line(skp_path, kind, account, last_line(s));
  if (found.outcome == statements::LineLookup::NoParameters) return refused(PostOutcome::NoParameters);
  if (found.outcome != statements::LineLookup::Found) return refused(PostOutcome::WrongParameter);
  return post_to_line(ka, s, found.line, amount, mode);
}

PostResult post_manufacturing_cost(DKA::Rec& ka) {
  const std::int64_t cost = ka.get_int(DKA::KA_S_KISYU.at(DKA::kCostLines));
  if (!statements::fits_field(cost, DKA::KA_AOIRO_SEIZO.digits))
    return too_wide(StatementTable::ManufacturingCost, DKA::kCostLines);
  // Both statements carry the cost: each chain is worked out first, and only when every line
  // fits is anything stored.
  BlueLines l = blue_lines(ka);
  if (int wide = blue_pl_totals(l, cost)) return too_wide(StatementTable::BlueProfitAndLoss, wide);
  IncomeLines il = income_lines(ka);
  if (int wide = ie_pl_totals(il, cost)) return too_wide(StatementTable::IncomeProfitAndLoss, wide);
  if (int wide = balance_sheet_follows(ka, l[46])) return too_wide(StatementTable::BalanceSheet, wide);
  ka.set(DKA::KA_AOIRO_SEIZO, cost);
  ka.set(DKA::KA_SIWAKE_SEIZO, cost);
  store(ka, DKA::KA_AOIRO_GAK, l);
  store(ka, DKA::KA_SIWAKE_GAK, il);
  return {PostOutcome::Posted, StatementTable::BlueProfitAndLoss, 4};
}

}  // namespace hrb::hrb150
