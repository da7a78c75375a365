// The period sums of an account record: brought forward and range by side, a start after the end,
// a previous year's table, and the range check that keeps every sum inside the table.
#include <gtest/gtest.h>

#include <stdexcept>

#include "books/common/period_sums.h"

namespace hrb::books {
namespace {

// Opening debit 1,000; period 1 debit 500, period 2 credit 200, period 3 debit 50 and credit 30,
// period 14 (the closing period) debit 7, period 20 credit 9.
DKM::Rec account() {
  DKM::Rec r;
  r.initialize();
  r.set(DKM::KM_KMCD, 101000);
  r.set(DKM::KM_KSZR, 1000);
  r.set(DKM::KM_TTKR.at(1), 500);
  r.set(DKM::KM_TTKS.at(2), 200);
  r.set(DKM::KM_TTKR.at(3), 50);
  r.set(DKM::KM_TTKS.at(3), 30);
  r.set(DKM::KM_TTKR.at(14), 7);
  r.set(DKM::KM_TTKS.at(20), 9);
  // The year before: opening credit 40, its period 14 debit 3.
  r.set(DKM::KM_ZSKS.at(1), 40);
  r.set(DKM::KM_ZZKR(1, 14), 3);
  r.set(DKM::KM_ZZKS(2, 1), 11);
  return r;
}

TEST(PeriodSums, BroughtForwardAndRangeBySide) {
  const AccountPeriods t = current_year(account());
  const struct {
    int s, e;
    PeriodSums sums;
    Balances debit, credit;
  } cases[] = {
      // From period 1 the brought forward is the opening pair.
      {1, 12, {1000, 0, 550, 230}, {1000, 550, 230, 1320}, {-1000, 550, 230, -1320}},
      {2, 12, {1500, 0, 50, 230}, {1500, 50, 230, 1320}, {-1500, 50, 230, -1320}},
      {3, 5, {1500, 200, 50, 30}, {1300, 50, 30, 1320}, {-1300, 50, 30, -1320}},
      {1, 14, {1000, 0, 557, 230}, {1000, 557, 230, 1327}, {-1000, 557, 230, -1327}},
      {20, 20, {1557, 230, 0, 9}, {1327, 0, 9, 1318}, {-1327, 0, 9, -1318}},
      // A start after the end: an empty range, the balance is the one brought forward.
      {4, 2, {1550, 230, 0, 0}, {1320, 0, 0, 1320}, {-1320, 0, 0, -1320}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.s << "-" << c.e);
    const PeriodSums s = period_sums(t, c.s, c.e);
    EXPECT_EQ(s, c.sums);
    EXPECT_EQ(period_sums(account(), c.s, c.e), c.sums);   // straight from the record
    EXPECT_EQ(by_side(s, Side::Debit), c.debit);
    EXPECT_EQ(by_side(s, Side::Credit), c.credit);
  }
}

TEST(PeriodSums, PreviousYearsHaveFourteenPeriods) {
  const AccountPeriods y1 = previous_year(account(), 1);
  EXPECT_EQ(y1.periods, 14);
  EXPECT_EQ(period_sums(y1, 1, 14), (PeriodSums{0, 40, 3, 0}));
  EXPECT_EQ(period_sums(previous_year(account(), 2), 1, 1), (PeriodSums{0, 0, 0, 11}));
  EXPECT_THROW(period_sums(y1, 1, 15), std::out_of_range);
  EXPECT_THROW(previous_year(account(), 3), std::out_of_range);
}

TEST(PeriodSums, NoSumReadsOutsideTheTable) {
  const AccountPeriods t = current_year(account());
  for (auto [s, e] : {std::pair{0, 14}, {1, 21}, {21, 21}, {0, 0}, {-1, 3}, {1, 99}}) {
    EXPECT_THROW(period_sums(t, s, e), std::out_of_range) << s << "-" << e;
    EXPECT_THROW(period_sums(account(), s, e), std::out_of_range) << s << "-" << e;
  }
}

TEST(PeriodRange, OutsideTheTableIsToldApartFromStartAfterEnd) {
  const struct { long long s, e; int periods; RangeError want; } cases[] = {
      {1, 14, 20, RangeError::None},          {3, 3, 20, RangeError::None},
      {1, 20, 20, RangeError::None},          {14, 2, 20, RangeError::StartAfterEnd},
      {0, 14, 20, RangeError::OutsideTable},  {1, 21, 20, RangeError::OutsideTable},
      {21, 1, 20, RangeError::OutsideTable},  {99, 99, 20, RangeError::OutsideTable},
      {15, 14, 14, RangeError::OutsideTable}, {14, 13, 14, RangeError::StartAfterEnd},
  };
  for (const auto& c : cases) EXPECT_EQ(check_period_range(c.s, c.e, c.periods), c.want) << c.s << "-" << c.e;
}

TEST(PeriodSums, SideDigitsOtherThanZeroOrOneHaveNoSide) {
  EXPECT_EQ(side_of(0), Side::Debit);
  EXPECT_EQ(side_of(1), Side::Credit);
  EXPECT_EQ(side_of(2), std::nullopt);
  EXPECT_EQ(side_of(9), std::nullopt);
}

}  // namespace
}  // namespace hrb::books
