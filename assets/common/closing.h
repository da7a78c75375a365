// The closing depreciation journal as proposed from the register's sums: the debit of line 1
// the part charged to expenses, of line 2 the part not charged (its side left empty when 0),
// and one credit side per asset code with depreciation, booked on the account whose external
// code the asset code is, packed into the rows from the top in code order.  A code that no
// account has, or more credit sides than rows, is listed so that the screen says it: no
// depreciation is dropped silently.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/common/register.h"

namespace hrb::assets {

struct JournalSide {
  int kmcd = 0;          // the account's own code
  int gbcd = 0;          // its external code
  int hjcd = 0;          // its sub-account (the first one when it keeps them)
  std::string rnam;      // short name, CP932
  std::int64_t amount = 0;
  bool empty() const { return kmcd == 0 && gbcd == 0 && hjcd == 0 && rnam.empty() && amount == 0; }
};

struct Proposal {
  static constexpr int kRows = 7;
  std::array<JournalSide, kRows> debit, credit;
  std::vector<int> without_account;   // asset codes no account has: not credited
  std::vector<int> without_row;       // asset codes past the last row: not credited
};

// `expense` and `not_expensed`: the debit accounts (none: the side stays empty but for its
// amount); `account_of`: the account of an external code.
Proposal propose(const ClosingSums& sums, const std::optional<JournalSide>& expense,
                 const std::optional<JournalSide>& not_expensed,
                 const std::function<std::optional<JournalSide>(int external_code)>& account_of);

}  // namespace hrb::assets
