// An account's year period by period, as the monthly balances screen and its printed list show
// it: the opening balance, each of the 20 periods' debit and credit totals with the running
// balance at its end, and the year's totals, every figure whole.  And the figures of the monthly
// trend: the thousand-yen rounding and the two amount pictures its grid and prints edit with.
//
//   books::MonthlyBalance m = books::monthly_balance(km_rec);
//   m.opening, m.dr[n-1], m.cr[n-1], m.balance[n-1], m.dr_total, m.cr_total, m.closing
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/records/dkm.h"

namespace hrb::books {

// A balance side digit (KM-TSSW) of 0 or blank is the debit side, any other digit the credit
// side: a balance is debits minus credits, or credits minus debits.
struct MonthlyBalance {
  std::int64_t opening = 0;                 // the opening debit and credit by the side
  std::array<std::int64_t, 20> dr{}, cr{};  // KM-TTKR(n), KM-TTKS(n)
  std::array<std::int64_t, 20> balance{};   // running balance at the end of period n
  std::int64_t dr_total = 0, cr_total = 0;  // the 20 periods
  std::int64_t closing = 0;                 // balance[19]
  // The opening balance or any period total is not zero: the account has something to print.
  bool has_data() const;
};
MonthlyBalance monthly_balance(const DKM::Rec& km);

// Thousand yen from yen: halves away from zero (1,499 -> 1, 1,500 -> 2, -1,500 -> -2).
std::int64_t thousand_yen(std::int64_t yen);

// The trend's amount pictures: "--,---,--9" (10 bytes, 7 digits) for thousand yen and
// "--,---,---,--9" (14 bytes, 10 digits) for yen; a figure wider than its picture shows as the
// overflow mark of its sign (EditPattern::shown), never its low digits.
inline constexpr const char* kThousandPicture = "--,---,--9";
inline constexpr const char* kYenPicture = "--,---,---,--9";
std::string thousand_picture(std::int64_t v);
std::string yen_picture(std::int64_t v);

}  // namespace hrb::books
