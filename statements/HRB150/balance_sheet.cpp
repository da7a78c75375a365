/*
 * Copies the balance sheet between the record and plain arrays, so that totals can be checked
 * before they are stored.
 */
#include "statements/HRB150/balance_sheet.h"

namespace hrb::hrb150 {

BalanceSheet balance_sheet(const DKA::Rec& ka) {
  BalanceSheet b;
  for (int r = 1; r <= DKA::kBalanceLines; ++r) {
    b.assets_start[r] = ka.get_int(DKA::KA_TS_KISYU.at(r));
    b.assets_end[r] = ka.get_int(DKA::KA_TS_KIMATU.at(r));
    b.claims_start[r] = ka.get_int(DKA::KA_TF_KISYU.at(r));
    b.claims_end[r] = ka.get_int(DKA::KA_TF_KIMATU.at(r));
  }
  return b;
}

void store_balance_totals(DKA::Rec& ka, const BalanceSheet& b) {
  const int total = DKA::kBalanceLines;
  ka.set(DKA::KA_TF_KIMATU.at(22), b.claims_end[22]);
  ka.set(DKA::KA_TS_KISYU.at(total), b.assets_start[total]);
  ka.set(DKA::KA_TS_KIMATU.at(total), b.assets_end[total]);
  ka.set(DKA::KA_TF_KISYU.at(total), b.claims_start[total]);
  ka.set(DKA::KA_TF_KIMATU.at(total), b.claims_end[total]);
}

// Returns 0 once the totals are stored, or the line that is too wide, with the record left
// untouched.
int balance_sheet_follows(DKA::Rec& ka, std::int64_t income_before_deduction) {
  BalanceSheet b = balance_sheet(ka);
  if (int wide = bs_totals(b, income_before_deduction)) return wide;
  store_balance_totals(ka, b);
  return 0;
}

}  // namespace hrb::hrb150
