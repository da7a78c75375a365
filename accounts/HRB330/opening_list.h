// The pages of the opening balance list: the accounts that carry an opening balance, debit-side
// accounts in the left column and credit-side accounts in the right one, each column going on
// from where it stopped on the next page; then the totals of both sides, their balances and the
// difference between them.  The list is made from what the screen shows, registered or not.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hrb330a.h"
#include "runtime/decimal/decimal.h"

namespace hrb::accounts {

struct OpeningRow {
  int main_code = 0;           // the code users see
  int sub_code = 0;
  std::string name;            // CP932, as the grid holds it
  Decimal debit, credit;       // the opening balances as the grid holds them
  int kind = 0;                // 1: a main account that has sub-accounts (not printed)
  int side = 0;                // 0 debit side (left column), 1 credit side (right column)
};

struct OpeningSideTotals {
  Decimal debit_side_debit, debit_side_credit;     // rows of the debit side
  Decimal credit_side_debit, credit_side_credit;   // rows of the credit side
};

struct OpeningListHead {
  std::string company_code;    // the company master's 6 digits
  std::string company_name;    // its 40 bytes
  int yymmdd = 0;              // the date and time of the print
  int hhmm = 0;
  std::string period_start;    // the 16-byte texts of the screen's period fields
  std::string period_end;
};

// Hands on every page; false when no row carries an amount (nothing handed on).
bool opening_list(const OpeningListHead& head, const std::vector<OpeningRow>& rows, const OpeningSideTotals& totals,
                  const std::function<void(const HRB330A::Rec& page)>& out);

}  // namespace hrb::accounts
