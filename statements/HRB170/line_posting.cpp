/*
 * Amounts go first into a local array of the statement's lines, where the totals function works
 * out the chain, and reach the record last. Each step returns a line number, 0 when all fits,
 * which goes into the notice. The blue statement also works on a copy of the record, since its
 * balance sheet changes too.
 */
#include "statements/HRB170/line_posting.h"

#include "statements/HRB170/aggregation.h"
#include "statements/HRB170/totals.h"
#include "statements/common/amounts.h"
#include "statements/common/balance_sheet.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
using Kind = FarmNotice::Kind;

template <std::size_t N>
void store_lines(R::Rec& ka, const files::Packed& amounts, const std::array<std::int64_t, N>& l) {
  for (std::size_t n = 1; n < N; ++n) ka.set(amounts.at(static_cast<int>(n)), l[n]);
}

// The posted lines into `l`; the first that does not fit, or 0.
template <std::size_t N>
int put_lines(std::array<std::int64_t, N>& l, std::span<const LineAmount> lines) {
  for (const LineAmount& a : lines) {
    if (!statements::fits_field(a.amount, R::KA_AOIRO_GAK.digits)) return a.line;
    // The line must be from 1 to N - 1; a repeated line keeps its last amount.
    l[static_cast<std::size_t>(a.line)] = a.amount;
  }
  return 0;
}

}  // namespace

std::string post_lines(DKA170::Rec& ka, FarmStatement s, std::span<const LineAmount> lines) {
  if (s == FarmStatement::Blue) {
    FarmBlueLines l = farm_blue_lines(ka);
    if (int wide = put_lines(l, lines)) return FarmNotice{Kind::TooWide, FarmTable::BlueProfitAndLoss, wide}.message();
    if (int wide = farm_blue_pl_totals(l)) return FarmNotice{Kind::TooWide, FarmTable::BlueProfitAndLoss, wide}.message();
    // The balance sheet's row 22 follows line 46, or nothing is stored.
    R::Rec work = ka;
    if (int wide = statements::balance_sheet_follows(work, l[46]))
      return FarmNotice{Kind::TooWide, FarmTable::BalanceSheet, wide}.message();
    store_lines(work, R::KA_AOIRO_GAK, l);
    // The caller's record first changes here, after the last step that can refuse.
    ka = work;
    return {};
  }
  FarmIncomeLines l = farm_income_lines(ka);
  if (int wide = put_lines(l, lines)) return FarmNotice{Kind::TooWide, FarmTable::IncomeProfitAndLoss, wide}.message();
  if (int wide = farm_ie_pl_totals(l)) return FarmNotice{Kind::TooWide, FarmTable::IncomeProfitAndLoss, wide}.message();
  store_lines(ka, R::KA_SIWAKE_GAK, l);
  return {};
}

}  // namespace hrb::hrb170
