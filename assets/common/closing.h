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
#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "journal/common/posting.h"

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

// ---- The posting of the closing journal

// A journal line as posted: each side's account (main code and sub-account) and amount; a side
// takes part when its external code is not 000 and its amount not 0.
struct ClosingLine {
  journal::Account debit, credit;
  int debit_external = 0, credit_external = 0;
  std::int64_t debit_amount = 0, credit_amount = 0;
  std::string description;     // up to 30 bytes, CP932
  bool debit_takes_part() const { return debit_external != 0 && debit_amount != 0; }
  bool credit_takes_part() const { return credit_external != 0 && credit_amount != 0; }
};

// The slip of the lines, as one of four patterns (MT-DTYPE): 0 one debit side against one credit
// side, 1 many debit sides against one credit side, 2 one against many, 9 many against many
// through the sundry account 999 (sub-account `sundry_sub`), each side then a pair of its own with
// 999: the first debit side's pair on line 01, the first credit side's on 02, the second debit
// side's on 03 ..., the sides one side has more of after the others.  Both postings of a pair
// are on its line (journal::posting_pair).  Every posting is dated `date`, has tax class 0990 and
// the journal line it comes from in MT-FDLN.  No posting when no debit or no credit side takes
// part (pattern -1).
struct ClosingSlip {
  int pattern = -1;
  std::vector<DMT::Rec> postings;
};
ClosingSlip closing_postings(const std::array<ClosingLine, Proposal::kRows>& lines, std::int64_t slip,
                             std::int64_t date, int sundry_sub, const DJM::Rec& jm);

}  // namespace hrb::assets
