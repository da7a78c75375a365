// Appended table 3 of both returns, the marginal deduction (限界控除) on the net tax of the old
// rates (4 % and 6.3 %): for a period before the change of 1 April 2014, the net tax times
// (upper bound - sales) / lower bound, the sales counted as at least the floor, and never more
// than a ceiling of 100,000 yen a year of the period before the change and 80,000 yen a year from
// it; the part of the deduction that falls on the months from the change is set against the
// 6.3 % column.  The bounds of 20,000,000 (lower), 30,000,000 (floor) and 50,000,000 yen (upper)
// are prorated to the months of the period and cut to thousands.
//
//   tax::MarginalDeduction t = tax::marginal_deduction(
//       {.from = 20131001, .to = 20140930, .sales = 40'000'000, .net_tax = 1'000'000, .net_tax_63 = 300'000},
//       tax::YearCount::Prorated, tax::Coverage::StartsBeforeTheChange);
//   // t.indicator 0, 6 months before and 6 after, ceiling 90,000, deduction 90,000
//
// The two returns differ in two rules, each named by its caller:
// - YearCount: the simplified return counts whole years only (and takes the ratio of the sales
//   formula as a whole number); the standard return prorates the months, each ratio in
//   millionths.  Every ratio and every product is truncated toward zero.
// - Coverage: the simplified return's table needs a period that holds the day of the change; the
//   standard return's one that starts before it (and ends on 1 April 1997 or later).
// Dates are western YYYYMMDD; amounts whole yen.
#pragma once

#include <array>
#include <cstdint>

namespace hrb::tax {

enum class YearCount {
  // Months that make no whole year count for nothing: the ceiling is 100,000 and 80,000 yen for
  // each whole year before and from the change, the share on the later months the deduction
  // times their whole years, and the sales ratio a whole number (1 or 0).
  WholeYears,
  // The months prorated: the ceiling 100,000 x months / 12 + 80,000 x months / 12, the share
  // the deduction x later months / 12, and the sales ratio, each ratio taken to six decimals.
  Prorated,
};

enum class Coverage {
  HoldsTheChange,          // starts before 1 April 2014 and ends on that day or later
  StartsBeforeTheChange,   // starts before 1 April 2014 and ends on 1 April 1997 or later
};

struct MarginalFigures {
  std::int64_t from = 0, to = 0;   // the period, western YYYYMMDD
  std::int64_t sales = 0;          // the old-rate taxable sales
  std::int64_t net_tax = 0;        // the old-rate net tax, refunds netted
  std::int64_t net_tax_63 = 0;     // the net tax of the 6.3 % column
};

struct MarginalDeduction {
  // 0 the table computed, or no old-rate net tax to deduct from (everything zero); 1 the sales at
  // or above the upper bound; 2 the period not covered.  The table is printed only on 0; on 1 and
  // 2 only the sales and the three bounds are set.
  int indicator = 0;
  // In the order of the table's boxes A1-A6: the net tax, the deduction granted (the smaller of
  // A5 and A6), the net tax after it cut to 100, the sales raised to the floor, the deduction by
  // the sales formula, the ceiling.
  std::array<std::int64_t, 6> a{};
  // B1-B6: the 6.3 % column's net tax, the deduction's share on the months from the change, that
  // column after it cut to 100 and never below zero, the lower bound, the floor, the upper bound.
  std::array<std::int64_t, 6> b{};
  // The months from the period's first month to March 2014, and the period's other months (two
  // digits each, without sign).
  int months_before = 0, months_after = 0;
};

MarginalDeduction marginal_deduction(const MarginalFigures& f, YearCount years, Coverage covered);

}  // namespace hrb::tax
