// The pages of the account list: accounts in the order of their codes, grouped under the class
// headings of the balance sheet and the profit and loss, two columns of 58 rows a page, the left
// column filled first.
//
//   AccountListPages pages(business_type, option, company_name, [&](const HRB322A::Rec& page) {
//     pr.write("HRB322A", "ALLF", page.view());
//   });
//   while (km.read_next(rec) == files::status::kOk) pages.add(rec);
//   bool printed = pages.finish();      // false: no account was listed, nothing was written
//
// A page is handed on only when an item no longer fits on it or at the end, so a list that ends
// exactly on the last row of a page gets no empty page after it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/records/dkm.h"
#include "hrb322a.h"

namespace hrb::accounts {

// What the option field chooses: main accounts only, or with their sub-accounts.
inline constexpr int kMainAccountsOnly = 1;
inline constexpr int kWithSubAccounts = 2;

// Heading entry n (1-17) as a list cell: 6 blanks, the 20-byte heading, 4 blanks (CP932).
std::string heading_cell(int entry);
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

  int pages() const { return page_; }

 private:
  int heading_entry(int cls) const;     // the heading that stands for a class
  void put(int position, const std::string& cell);
  void output_page();

  int business_type_;
  int option_;
  Output out_;
  HRB322A::Rec rec_;
  int page_ = 0;
  int position_ = 0;          // the last position used on the current page
  int current_class_ = 0;
  int heading_class_ = 99;    // the class of the last heading placed
  bool found_ = false;
};

}  // namespace hrb::accounts
