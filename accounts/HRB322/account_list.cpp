#include "account_list.h"

#include "accounts/common/accounts.h"

namespace hrb::accounts {

namespace {

int digits_of(const DKM::Rec& r, const files::Zoned& f) { return r.get_int(f); }

constexpr int kLastAccount = 999;          // printed after two empty rows
constexpr int kManufacturingCost = 16;     // the heading of accounts that come before any section

}  // namespace

std::string account_cell(const DKM::Rec& account) {
  std::string cell(30, ' ');
  std::string_view bytes = account.view();
  bool sub = digits_of(account, DKM::KM_HJCD) != 0;
  cell.replace(0, 3, bytes.substr(6, 3));                       // the code users see
  if (sub) {
    cell[3] = '-';
    cell.replace(4, 3, bytes.substr(3, 3));
  }
  cell.replace(9, 20, account.get(DKM::KM_NAM));
  return cell;
}

AccountListPages::AccountListPages(int business_type, int option, std::string_view company_name, Output out)
    : option_(option),
      out_(std::move(out)),
      list_(
          business_type, kManufacturingCost,
          [this](int position, std::string_view cell) {
            if (position <= HRB322A::kRows) rec_.set(HRB322A::KAMOKU_L.at(position), cell);
            else rec_.set(HRB322A::KAMOKU_R.at(position - HRB322A::kRows), cell);
          },
          [this](int page) {
            rec_.set(HRB322A::PAGE_NO, page);
            out_(rec_);
            HRB322A::Rec fresh;
            fresh.set(HRB322A::COMPANY_NAME, rec_.get(HRB322A::COMPANY_NAME));
            rec_ = fresh;
          }) {
  rec_.set(HRB322A::COMPANY_NAME, company_name);
}

void AccountListPages::add(const DKM::Rec& account) {
  if (option_ == kMainAccountsOnly && digits_of(account, DKM::KM_HJCD) != 0) return;
  const int main = digits_of(account, DKM::KM_SYCD);
  list_.add(main, main == kLastAccount, account_cell(account));
}

bool AccountListPages::finish() { return list_.finish(); }

}  // namespace hrb::accounts
