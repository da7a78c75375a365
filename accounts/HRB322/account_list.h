// The pages of the account list: accounts in the order of their codes, grouped under the class
// headings of the balance sheet and the profit and loss, two columns of 58 rows a page, the left
// column filled first.
//
//   AccountListPages pages(business_type, option, company_name, [&](const HRB322A::Rec& page) {
//     pr.write("HRB322A", "ALLF", page.view());
//   });
//   for (const DKM::Rec& rec : accounts) pages.add(rec);   // the account master read whole first
//   bool printed = pages.finish();      // false: no account was listed, nothing was written
//
// The placement of headings and accounts is the shared two-column list (accounts/common/column_list.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "accounts/common/column_list.h"
#include "common/records/dkm.h"
#include "hrb322a.h"

namespace hrb::accounts {

// What the option field chooses: main accounts only, or with their sub-accounts.
inline constexpr int kMainAccountsOnly = 1;
inline constexpr int kWithSubAccounts = 2;

// An account as a list cell: external code, "-" and the sub-account code for a sub-account, two
// blanks, the name, a blank (CP932, 30 bytes).
std::string account_cell(const DKM::Rec& account);

class AccountListPages {
 public:
  using Output = std::function<void(const HRB322A::Rec& page)>;
  // `company_name`: the 40 bytes of the company master that stand on every page.
  AccountListPages(int business_type, int option, std::string_view company_name, Output out);

  // One account record, in key order.  Under option 1 sub-accounts are passed over.
  void add(const DKM::Rec& account);
  // Hands on the last page.  False when no account was listed (nothing was handed on).
  bool finish();

  int pages() const { return list_.pages(); }

 private:
  int option_;
  Output out_;
  HRB322A::Rec rec_;
  ColumnList list_;
};

}  // namespace hrb::accounts
