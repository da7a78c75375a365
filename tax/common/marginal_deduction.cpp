#include "tax/common/marginal_deduction.h"

#include <algorithm>
#include <cstdlib>

#include "tax/common/tax_amounts.h"

namespace hrb::tax {

namespace {

constexpr std::int64_t kChange = 20140401;
constexpr std::int64_t kChangeMonth = 12 * 2014 + 4;   // April 2014 as a month count
constexpr std::int64_t kEarliestEnd = 19970401;

// A month count as a two-digit field keeps it.
int two_digits(std::int64_t months) { return static_cast<int>(std::llabs(months) % 100); }

bool covers(Coverage c, std::int64_t from, std::int64_t to) {
  if (from >= kChange) return false;
  return c == Coverage::HoldsTheChange ? to >= kChange : to >= kEarliestEnd;
}

}  // namespace

MarginalDeduction marginal_deduction(const MarginalFigures& f, YearCount years, Coverage covered) {
  MarginalDeduction t;
  if (f.net_tax <= 0) return t;
  // The months of the period: a period that starts on the 1st counts its first month, one that
  // starts later in the month does not.
  const std::int64_t first_month = 12 * (f.from / 10000) + f.from / 100 % 100;
  const std::int64_t months = 12 * (f.to / 10000) + f.to / 100 % 100 - first_month + (f.from % 100 <= 1 ? 1 : 0);
  const std::int64_t lower = prorated(20'000'000, months), floor = prorated(30'000'000, months),
                     upper = prorated(50'000'000, months);
  t.a[3] = f.sales;
  t.b[3] = lower;
  t.b[4] = floor;
  t.b[5] = upper;
  if (f.sales >= upper) {
    t.indicator = 1;
    return t;
  }
  if (!covers(covered, f.from, f.to)) {
    t.indicator = 2;
    return t;
  }
  t.months_before = two_digits(kChangeMonth - first_month);
  t.months_after = two_digits(months - t.months_before);
  // The ratios in units of `one`: whole numbers, or millionths.
  const std::int64_t one = years == YearCount::WholeYears ? 1 : 1'000'000;
  const std::int64_t sales = std::max(f.sales, floor);
  const std::int64_t ratio = muldiv(upper - sales, one, lower);   // zero for a lower bound of zero
  const std::int64_t by_formula = muldiv(f.net_tax, ratio, one);
  const std::int64_t years_before = t.months_before * one / 12, years_after = t.months_after * one / 12;
  const std::int64_t ceiling = (100'000 * years_before + 80'000 * years_after) / one;
  const std::int64_t deduction = std::min(by_formula, ceiling);
  const std::int64_t share = muldiv(deduction, years_after, one);
  t.a = {f.net_tax, deduction, cut_to(f.net_tax - deduction, 100), sales, by_formula, ceiling};
  t.b[0] = f.net_tax_63;
  t.b[1] = share;
  t.b[2] = std::max<std::int64_t>(cut_to(f.net_tax_63 - share, 100), 0);
  return t;
}

}  // namespace hrb::tax
