#include "statements/fin_report/profit.h"

#include <algorithm>

#include "books/common/period_sums.h"

namespace hrb::fin_report {
namespace {

// An account's closing balance through period e as debits less credits; zero for a side digit
// that names no side (neither 0 nor 1), as its line shows it, so that the check scans what the
// lines show.
std::int64_t debit_balance(const DKM::Rec& km, int e) {
  if (!books::side_of(km.get_int(DKM::KM_TSSW))) return 0;
  const books::PeriodSums p = books::period_sums(km, 1, e);
  return p.forward_dr - p.forward_cr + p.dr - p.cr;
}

bool balance_sheet_code(int code) { return code <= 499 || code == 999; }

}  // namespace

ProfitCheck check_profit(std::span<const DKM::Rec> accounts, const books::statement::Table& t) {
  ProfitCheck c;
  const auto layout = books::statement::layout(t.edition);
  auto on_a_line = [&](int code, int from, int to) {
    return std::find(layout.begin() + from, layout.begin() + to + 1, code) != layout.begin() + to + 1;
  };
  std::int64_t bs = 0, pl = 0, off_bs = 0, off_pl = 0;
  bool any = false, any_pl = false;
  for (const DKM::Rec& km : accounts) {
    if (km.get_int(DKM::KM_HJCD) != 0) continue;
    const int code = static_cast<int>(km.get_int(DKM::KM_SYCD));
    any = true;
    const std::int64_t x = debit_balance(km, t.e);
    if (balance_sheet_code(code)) {
      bs += x;
      if (!on_a_line(code, 1, books::statement::kBsLast)) off_bs += x;
    } else if (code >= 501) {
      any_pl = true;
      pl -= x;
    }
    if (!balance_sheet_code(code) && !on_a_line(code, books::statement::kPlFirst, t.size)) off_pl -= x;
  }
  if (any) c.bs = bs;
  if (any && any_pl) c.pl = pl;
  c.printed_bs = t.profit + off_bs;
  c.printed_pl = t.row(202).balance + off_pl;
  return c;
}

}  // namespace hrb::fin_report
