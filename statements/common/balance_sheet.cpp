#include "statements/common/balance_sheet.h"

#include <numeric>

#include "statements/common/amounts.h"

namespace hrb::statements {

int bs_totals(BalanceSheet& b, std::int64_t income_before_deduction, int digits) {
  b.claims_end[22] = income_before_deduction;
  for (auto* column : {&b.assets_start, &b.assets_end, &b.claims_start, &b.claims_end})
    (*column)[23] = std::accumulate(column->begin() + 1, column->begin() + 23, std::int64_t{0});
  if (!fits_field(b.assets_start[23], digits) || !fits_field(b.assets_end[23], digits)) return 23;
  if (!fits_field(b.claims_end[22], digits)) return 45;
  if (!fits_field(b.claims_start[23], digits) || !fits_field(b.claims_end[23], digits)) return 46;
  return 0;
}

}  // namespace hrb::statements
