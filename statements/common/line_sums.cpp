#include "statements/common/line_sums.h"

#include <algorithm>

#include "books/common/period_sums.h"

namespace hrb::statements {

AccountSums account_sums(const DKM::Rec& km) {
  AccountSums out;
  // Side 0 is a debit-side account; any other digit counts as credit side.
  const int sign = km.get_int(DKM::KM_TSSW) == 0 ? 1 : -1;
  const books::AccountPeriods t = books::current_year(km);
  out.opening = sign * (t.opening_dr - t.opening_cr);
  out.closing = out.opening;
  for (int n = 1; n <= 14; ++n) {
    const std::int64_t moved = sign * (t.dr[n - 1] - t.cr[n - 1]);
    out.closing += moved;
    out.months[std::min(n, 12) - 1] += moved;
  }
  return out;
}

LineSums line_sums(const SKP::Rec& p, const AccountLookup& account, std::span<const int> reversed) {
  LineSums out;
  const int first = static_cast<int>(p.get_int(SKP::KP_KMCD.at(1)));
  if (first == 0) return out;
  out.first_account_missing = account(first) == nullptr;
  for (int slot = 1; slot <= SKP::kSlots; ++slot) {
    const int code = static_cast<int>(p.get_int(SKP::KP_KMCD.at(slot)));
    if (code == 0) continue;
    const DKM::Rec* km = account(code);
    if (km == nullptr) continue;
    const AccountSums a = account_sums(*km);
    const int sign = std::find(reversed.begin(), reversed.end(), code) != reversed.end() ? -1 : 1;
    out.opening += a.opening;
    out.closing += sign * a.closing;
    // The rows hold the closing balance as the line counts it: the opening balance in row 1.
    out.months[0] += sign * a.opening;
    for (std::size_t m = 0; m < a.months.size(); ++m) out.months[m] += sign * a.months[m];
  }
  return out;
}

}  // namespace hrb::statements
