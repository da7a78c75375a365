// The cash and the bank-deposit accounts by main-account code (the internal main number, the
// part of an account code above its sub-account): 100-101 cash, 102-107 deposits.  The account
// master marks a deposit account (KM-YOKINKB 1) by its range; the cash book and the deposit book
// list the accounts of their own range and accept no other.
//
//   common::deposit_account(103)                // true: KM-YOKINKB 1
//   common::kCashAccounts.first + n - 1         // the cash book's n-th account (n 1-2)
#pragma once

#include <cstdint>

namespace hrb::common {

struct AccountRange {
  int first, last;
  constexpr bool holds(std::int64_t main) const { return main >= first && main <= last; }
  constexpr int count() const { return last - first + 1; }
};

inline constexpr AccountRange kCashAccounts{100, 101};
inline constexpr AccountRange kDepositAccounts{102, 107};

constexpr bool cash_account(std::int64_t main) { return kCashAccounts.holds(main); }
constexpr bool deposit_account(std::int64_t main) { return kDepositAccounts.holds(main); }

}  // namespace hrb::common
