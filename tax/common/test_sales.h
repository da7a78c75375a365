// The taxable sales of a period for the 500,000,000-yen test of full input-tax deduction, as the
// standard-taxation hub hands them to its sheets and the return computation tests them: the
// period's taxable sales without tax, net of returns, exports (exempt sales) included, brought to
// twelve months when the period is shorter.
//
//   std::int64_t t = tax::net_without_tax(1'080'000, 10'800, 10800);   // 990'000
//   tax::annual_test_sales(t, 0, tax::months_of(20240101, 20240630));   // 1'980'000
#pragma once

#include <cstdint>

namespace hrb::tax {

// A rate group's taxable sales without tax, whole yen: sales and returns each taken over the
// divisor (hundredths: 10800 for 108.00) to six decimals, the difference cut toward zero.
std::int64_t net_without_tax(std::int64_t sales, std::int64_t returns, std::int64_t divisor);

// The test's sales of a period of `months` months from its taxable sales without tax and its
// exempt sales: brought to twelve months when the period is shorter; a negative total counts as
// 0, and a total beyond 10 digits as the largest 10-digit value, so that it never passes the
// test by losing digits.
std::int64_t annual_test_sales(std::int64_t taxable, std::int64_t exempt, int months);

// The months of a period from `start` to `end` (western YYYYMMDD), a part month counting as a
// whole one; 12 for a period of a year or more, at least 1.
int months_of(std::int64_t start, std::int64_t end);

// The months the test brings a return's period to a year by: none for the final return (a sole
// proprietor's year is the calendar year even when the business began or ended in it), the
// period's own for an interim return counted on its own books.
int test_months(int period_class, std::int64_t western_start, std::int64_t western_end);

}  // namespace hrb::tax
