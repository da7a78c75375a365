#include "assets/common/closing.h"

namespace hrb::assets {

Proposal propose(const ClosingSums& sums, const std::optional<JournalSide>& expense,
                 const std::optional<JournalSide>& not_expensed,
                 const std::function<std::optional<JournalSide>(int external_code)>& account_of) {
  Proposal p;
  if (expense) p.debit[0] = *expense;
  p.debit[0].amount = sums.expense;
  if (sums.not_expensed != 0) {
    if (not_expensed) p.debit[1] = *not_expensed;
    p.debit[1].amount = sums.not_expensed;
  }
  std::size_t row = 0;
  for (const auto& [code, amount] : sums.by_code) {
    std::optional<JournalSide> account = account_of(code);
    if (!account) {
      p.without_account.push_back(code);
      continue;
    }
    if (row == p.credit.size()) {
      p.without_row.push_back(code);
      continue;
    }
    account->amount = amount;
    p.credit[row++] = *account;
  }
  return p;
}

}  // namespace hrb::assets
