/*
 * Splits an account record's debit and credit totals at a range of periods, then nets them by the
 * account's side. One route copies a year into AccountPeriods and sums that; the other sums the
 * current year straight from the record. Debits and credits stay apart until by_side.
 */
#include "books/common/period_sums.h"

#include <stdexcept>

namespace hrb::books {

AccountPeriods current_year(const DKM::Rec& km) {
  AccountPeriods t;
  t.opening_dr = km.get_int(DKM::KM_KSZR);
  t.opening_cr = km.get_int(DKM::KM_KSZS);
  t.periods = 20;
  for (int n = 1; n <= 20; ++n) {
    t.dr[n - 1] = km.get_int(DKM::KM_TTKR.at(n));
    t.cr[n - 1] = km.get_int(DKM::KM_TTKS.at(n));
  }
  return t;
}

AccountPeriods previous_year(const DKM::Rec& km, int j) {
  AccountPeriods t;
  t.opening_dr = km.get_int(DKM::KM_ZSKR.at(j));
  t.opening_cr = km.get_int(DKM::KM_ZSKS.at(j));
  // Entries past the fourteenth keep their zeros, and period_sums refuses those periods because it
  // tests against this count.
  t.periods = 14;
  for (int n = 1; n <= 14; ++n) {
    t.dr[n - 1] = km.get_int(DKM::KM_ZZKR(j, n));
    t.cr[n - 1] = km.get_int(DKM::KM_ZZKS(j, n));
  }
  return t;
}

RangeError check_period_range(std::int64_t start, std::int64_t end, int periods) {
  if (start < 1 || start > periods || end < 1 || end > periods) return RangeError::OutsideTable;
  if (start > end) return RangeError::StartAfterEnd;
  return RangeError::None;
}

PeriodSums period_sums(const AccountPeriods& t, int s, int e) {
  if (s < 1 || s > t.periods || e < 1 || e > t.periods) throw std::out_of_range("period outside the table");
  PeriodSums r;
  r.forward_dr = t.opening_dr;
  r.forward_cr = t.opening_cr;
  // With s = 4 and e = 6, periods 1 to 3 join the opening pair and 4 to 6 form the range. With s =
  // 5 and e = 3, periods 1 to 4 are brought forward and the second loop does not run.
  for (int n = 1; n < s; ++n) {
    r.forward_dr += t.dr[n - 1];
    r.forward_cr += t.cr[n - 1];
  }
  for (int n = s; n <= e; ++n) {
    r.dr += t.dr[n - 1];
    r.cr += t.cr[n - 1];
  }
  return r;
}

PeriodSums period_sums(const DKM::Rec& km, int s, int e) {
  if (s < 1 || s > 20 || e < 1 || e > 20) throw std::out_of_range("period outside the table");
  PeriodSums r;
  r.forward_dr = km.get_int(DKM::KM_KSZR);
  r.forward_cr = km.get_int(DKM::KM_KSZS);
  for (int n = 1; n < s; ++n) {
    r.forward_dr += km.get_int(DKM::KM_TTKR.at(n));
    r.forward_cr += km.get_int(DKM::KM_TTKS.at(n));
  }
  for (int n = s; n <= e; ++n) {
    r.dr += km.get_int(DKM::KM_TTKR.at(n));
    r.cr += km.get_int(DKM::KM_TTKS.at(n));
  }
  return r;
}

std::optional<Side> side_of(std::int64_t tssw) {
  if (tssw == 0) return Side::Debit;
  if (tssw == 1) return Side::Credit;
  return std::nullopt;
}

Balances by_side(const PeriodSums& s, Side side) {
  Balances b;
  b.dr = s.dr;
  b.cr = s.cr;
  if (side == Side::Debit) {
    b.forward = s.forward_dr - s.forward_cr;
    // 500 debit and 200 credit forward, with 100 and 50 in the range, give 300 and 350; the credit
    // side gives -300 and -350.
    b.balance = b.forward + s.dr - s.cr;
  } else {
    b.forward = s.forward_cr - s.forward_dr;
    b.balance = b.forward - s.dr + s.cr;
  }
  return b;
}

}  // namespace hrb::books
