/*
 * Prepares the sales figure for the yearly test: tax is taken out per rate group, the period's
 * months are counted, and the total is scaled to a year by them.
 */
#include "tax/common/test_sales.h"

#include "tax/common/tax_amounts.h"

namespace hrb::tax {

namespace {
constexpr std::int64_t kLimit10 = 10'000'000'000;
}  // namespace

std::int64_t net_without_tax(std::int64_t sales, std::int64_t returns, std::int64_t divisor) {
  // amount x 100 / (divisor / 100), in millionths: amount x 10^10 / divisor.
  constexpr std::int64_t kMillionths = 10'000'000'000;
  const std::int64_t a = muldiv(sales, kMillionths, divisor);
  const std::int64_t b = muldiv(returns, kMillionths, divisor);
  // Subtracting before the cut matters: cutting sales and returns to whole yen separately could
  // shift the result by one yen.
  return (a - b) / 1'000'000;
}

std::int64_t annual_test_sales(std::int64_t taxable, std::int64_t exempt, int months) {
  std::int64_t sum = taxable + exempt;
  // Zero or negative months leave the sum unscaled, which also keeps 0 from becoming the divisor.
  if (months > 0 && months < 12) sum = muldiv(sum, 12, months);
  if (sum < 0) return 0;
  return sum < kLimit10 ? sum : kLimit10 - 1;
}

int months_of(std::int64_t start, std::int64_t end) {
  const std::int64_t sy = start / 10000, sm = start / 100 % 100, sd = start % 100;
  const std::int64_t ey = end / 10000, em = end / 100 % 100, ed = end % 100;
  std::int64_t m = (ey - sy) * 12 + (em - sm);
  // 20240115 to 20240214 stays at 1; ending on the 15th makes it 2.
  if (ed >= sd) ++m;   // the part month after the last whole one
  return m >= 12 ? 12 : m < 1 ? 1 : static_cast<int>(m);
}

int test_months(int period_class, std::int64_t western_start, std::int64_t western_end) {
  return period_class == 1 ? 12 : months_of(western_start, western_end);
}

}  // namespace hrb::tax
