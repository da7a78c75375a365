// The period sums of one account record, for every book and report that reads the account
// master's totals instead of the postings: the balance brought forward (the opening pair and the
// periods before the range) and the range's debits and credits, each side apart, then the four
// figures of a balance by the account's side.
//
//   books::AccountPeriods t = books::current_year(km_rec);       // or previous_year(km_rec, 1)
//   if (books::check_period_range(s, e) == books::RangeError::OutsideTable) refuse;
//   books::PeriodSums sums = books::period_sums(t, s, e);     // s > e: an empty range
//   if (auto side = books::side_of(km_rec.get_int(DKM::KM_TSSW)))
//     books::Balances b = books::by_side(sums, *side);
//
// The helper does not guess a side: a side digit other than 0 or 1 gives no side, and each caller
// states what it does then.  Amounts are whole yen, exact; a caller that shows 11 digits cuts them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "common/records/dkm.h"

namespace hrb::books {

// An account's opening pair and the debit and credit totals of its periods (entry n-1 is period
// n): the current year's 20 periods, or a previous year's 14.
struct AccountPeriods {
  std::int64_t opening_dr = 0, opening_cr = 0;
  int periods = 20;
  std::array<std::int64_t, 20> dr{}, cr{};
};

// KM-KSZR/KM-KSZS and KM-TTKR/KM-TTKS of periods 1-20.
AccountPeriods current_year(const DKM::Rec& km);
// Previous year j (1 前期, 2 前々期): KM-ZSKR/KM-ZSKS(j) and KM-ZZKR/KM-ZZKS(j, 1-14).
// Throws std::out_of_range for another j.
AccountPeriods previous_year(const DKM::Rec& km, int j);

// A range of periods s to e: both must name a period of the table; a start after the end is told
// apart, since some screens compute it (an empty range: only the balance brought forward).
enum class RangeError { None, OutsideTable, StartAfterEnd };
RangeError check_period_range(std::int64_t start, std::int64_t end, int periods = 20);

struct PeriodSums {
  std::int64_t forward_dr = 0, forward_cr = 0;   // the opening pair with periods 1 to s-1
  std::int64_t dr = 0, cr = 0;                   // periods s to e
  friend bool operator==(const PeriodSums&, const PeriodSums&) = default;
};
// Throws std::out_of_range when s or e is outside the table (check_period_range first); s > e
// gives an empty range.
PeriodSums period_sums(const AccountPeriods& t, int s, int e);
// The same over the current year's table of an account record, reading only the periods the
// range needs (a trial balance sums thousands of records each time it is shown).
PeriodSums period_sums(const DKM::Rec& km, int s, int e);

enum class Side { Debit, Credit };
// KM-TSSW: 0 debit, 1 credit, any other digit no side.
std::optional<Side> side_of(std::int64_t tssw);

// A balance by side: brought forward, debits and credits of the range, the closing balance.
// A debit-side account's balances are debits minus credits, a credit-side account's the reverse.
struct Balances {
  std::int64_t forward = 0, dr = 0, cr = 0, balance = 0;
  friend bool operator==(const Balances&, const Balances&) = default;
};
Balances by_side(const PeriodSums& s, Side side);

}  // namespace hrb::books
