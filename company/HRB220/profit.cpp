#include "profit.h"

#include "books/common/period_sums.h"

namespace hrb::company {

namespace st = files::status;

bool debit_side(const DKM::Rec& km) { return km.get_int(DKM::KM_TSSW) == 0; }

std::int64_t own_balance(const DKM::Rec& km) {
  const books::PeriodSums s = books::period_sums(km, 1, 14);
  const std::int64_t dr = s.forward_dr + s.dr, cr = s.forward_cr + s.cr;
  return amount_digits(debit_side(km) ? dr - cr : cr - dr);
}

namespace {

// Sums the main accounts from `from` on into debit-side and credit-side totals, up to the first
// main account at or above `stop` (0: to the end).  False when the pass did not reach its end.
bool sum_pass(files::KeyedFile& km, std::int64_t from, std::int64_t stop, std::int64_t& dr, std::int64_t& cr) {
  dr = cr = 0;
  DKM::Rec r;
  r.set(DKM::KM_KMCD, from);
  if (km.start(r, files::Rel::GE) != st::kOk) return false;
  for (;;) {
    const files::FileStatus s = km.read_next(r);
    if (s == st::kAtEnd) return stop == 0;
    if (!s.ok()) return false;
    if (r.get_int(DKM::KM_HJCD) != 0) continue;
    if (stop != 0 && r.get_int(DKM::KM_SYCD) >= stop) return true;
    std::int64_t& sum = debit_side(r) ? dr : cr;
    sum = amount_digits(sum + own_balance(r));
  }
}

}  // namespace

Profits closing_profits(files::KeyedFile& km) {
  Profits p;
  std::int64_t dr = 0, cr = 0;
  if (!sum_pass(km, 0, 500, dr, cr)) return p;
  p.bs = amount_digits(dr - cr);
  if (sum_pass(km, 501000, 0, dr, cr)) p.pl = amount_digits(cr - dr);
  return p;
}

}  // namespace hrb::company
