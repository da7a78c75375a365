#include "profit.h"

#include <utility>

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
// main account at or above `stop` (0: to the end).  "00" when the pass reached its end; "23" or
// "10" when there was no account to start from or the file ended before `stop`; else the failure.
files::FileStatus sum_pass(files::KeyedFile& km, std::int64_t from, std::int64_t stop, std::int64_t& dr, std::int64_t& cr) {
  dr = cr = 0;
  DKM::Rec key;
  key.set(DKM::KM_KMCD, from);
  if (const files::FileStatus s = km.start(key, files::Rel::GE); !s.ok()) return s;
  for (;;) {
    const files::Got<DKM::Rec> r = km.next<DKM::Rec>();
    if (r.status() == st::kAtEnd) return stop == 0 ? files::FileStatus(st::kOk) : r.status();
    if (!r) return r.status();
    if (r->get_int(DKM::KM_HJCD) != 0) continue;
    if (stop != 0 && r->get_int(DKM::KM_SYCD) >= stop) return st::kOk;
    std::int64_t& sum = debit_side(*r) ? dr : cr;
    sum = amount_digits(sum + own_balance(*r));
  }
}

}  // namespace

Profits closing_profits(files::KeyedFile& km) {
  Profits p;
  std::int64_t dr = 0, cr = 0;
  // A read that failed is kept apart from a pass that found no account: no profit is taken for it.
  const auto failed = [](files::FileStatus s) {
    return !s.ok() && s != st::kAtEnd && s != st::kNotFound;
  };
  files::FileStatus s = sum_pass(km, 0, 500, dr, cr);
  if (failed(s)) p.failed = s;
  if (!s.ok()) return p;
  p.bs = amount_digits(dr - cr);
  s = sum_pass(km, 501000, 0, dr, cr);
  if (failed(s)) p.failed = s;
  if (s.ok()) p.pl = amount_digits(cr - dr);
  return p;
}

LineFigures line_figures(files::KeyedFile& km) {
  LineFigures f;
  const Profits p = closing_profits(km);
  f.bs = p.bs;
  f.pl = p.pl;
  f.failed = p.failed;
  if (!f.failed.ok()) return f;
  for (const auto& [code, balance] : {std::pair{kDrawings, &f.drawings}, std::pair{kBorrowings, &f.borrowings}}) {
    DKM::Rec key;
    key.set(DKM::KM_KMCD, code);
    const files::Got<DKM::Rec> r = km.get(key);
    if (r.failed()) {
      f.failed = r.status();
      return f;
    }
    if (r) *balance = own_balance(*r);
  }
  return f;
}

}  // namespace hrb::company
