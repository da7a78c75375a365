/*
 * Works out an account's year in one pass over its 20 periods, adding each period's net to the
 * opening balance, and edits figures for display. The side is read once, so opening and running
 * balances share one sign.
 */
#include "books/common/monthly.h"

#include "books/common/period_sums.h"
#include "journal/common/ledger.h"
#include "runtime/decimal/edit.h"

namespace hrb::books {

bool MonthlyBalance::has_data() const {
  if (opening != 0) return true;
  for (std::size_t i = 0; i < 20; ++i)
    if (dr[i] != 0 || cr[i] != 0) return true;
  return false;
}

MonthlyBalance monthly_balance(const DKM::Rec& km) {
  const AccountPeriods t = current_year(km);
  const bool credit = journal::credit_natured(km);
  const auto by_side = [credit](std::int64_t dr, std::int64_t cr) { return credit ? cr - dr : dr - cr; };
  MonthlyBalance m;
  m.opening = by_side(t.opening_dr, t.opening_cr);
  std::int64_t running = m.opening;
  for (std::size_t i = 0; i < 20; ++i) {
    m.dr[i] = t.dr[i];
    m.cr[i] = t.cr[i];
    running += by_side(t.dr[i], t.cr[i]);
    m.balance[i] = running;
    m.dr_total += t.dr[i];
    m.cr_total += t.cr[i];
  }
  m.closing = running;
  return m;
}

// Integer division truncates toward zero, so 500 is first added in the direction of the sign:
// -1,499 becomes -1,999 and gives -1. Zero takes the minus branch, and -500 / 1000 is still 0.
std::int64_t thousand_yen(std::int64_t yen) { return (yen > 0 ? yen + 500 : yen - 500) / 1000; }

std::string thousand_picture(std::int64_t v) { return EditPattern::cached(kThousandPicture).shown(Decimal(v)); }
std::string yen_picture(std::int64_t v) { return EditPattern::cached(kYenPicture).shown(Decimal(v)); }

}  // namespace hrb::books
