#include "account_list.h"

#include <stdexcept>

#include "accounts/common/accounts.h"
#include "runtime/text/text.h"
#include "texts.h"

namespace hrb::accounts {

namespace {

constexpr int kManufacturingCost = 16;   // 製造原価: main accounts 900-999
constexpr int kConstructionCost = 17;    // 工事原価: construction businesses' cost of sales
constexpr int kCostOfSales = 10;         // 売上原価
constexpr int kLastAccount = 999;        // printed after two empty rows
constexpr int kConstruction = 2;         // business type 建設業

int digits_of(const DKM::Rec& r, const files::Zoned& f) { return r.get_int(f); }

}  // namespace

std::string heading_cell(int entry) {
  if (entry < 1 || entry > 17) throw std::out_of_range("heading entry out of range");
  return std::string(6, ' ') + text::fit(sj(hrb322::texts::kHeadings[entry - 1]), 20) + std::string(4, ' ');
}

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
    : business_type_(business_type), option_(option), out_(std::move(out)) {
  rec_.set(HRB322A::COMPANY_NAME, company_name);
}

int AccountListPages::heading_entry(int cls) const {
  if (business_type_ == kConstruction && (cls == kCostOfSales || cls == kManufacturingCost)) return kConstructionCost;
  // Main accounts 900-999 of a business without manufacturing that come before every other
  // account have no class of their own yet: they stand under the heading of their range.
  if (cls < 1 || cls > kManufacturingCost) return kManufacturingCost;
  return cls;
}

void AccountListPages::put(int position, const std::string& cell) {
  if (position <= HRB322A::kRows) rec_.set(HRB322A::KAMOKU_L.at(position), cell);
  else rec_.set(HRB322A::KAMOKU_R.at(position - HRB322A::kRows), cell);
}

void AccountListPages::output_page() {
  ++page_;
  rec_.set(HRB322A::PAGE_NO, page_);
  out_(rec_);
  std::string_view name = rec_.get(HRB322A::COMPANY_NAME);
  HRB322A::Rec fresh;
  fresh.set(HRB322A::COMPANY_NAME, name);
  rec_ = fresh;
  position_ = 1;
}

void AccountListPages::add(const DKM::Rec& account) {
  const int main = digits_of(account, DKM::KM_SYCD);
  if (option_ == kMainAccountsOnly && digits_of(account, DKM::KM_HJCD) != 0) return;
  found_ = true;

  // The class of the account: its range of main numbers.  Without manufacturing (business types
  // 3 and 4) the accounts 900-999 stay under the heading printed before them.
  int cls = statement_class(main);
  if (!(cls == kManufacturingCost && business_type_ >= 3)) current_class_ = cls;

  constexpr int kRows = HRB322A::kRows, kPositions = HRB322A::kPositions;
  if (current_class_ != heading_class_ || position_ == 0 || position_ == kRows) {
    int entry = heading_entry(current_class_);
    heading_class_ = current_class_;
    // One empty row before a heading, except at the top of a column; a heading never stands
    // alone on the last row of a column.
    position_ += (position_ == 0 || position_ == kRows) ? 1 : 2;
    if (position_ == kRows || position_ == kPositions) ++position_;
    if (position_ > kPositions) output_page();
    put(position_, heading_cell(entry));
  }

  if (main == kLastAccount) {
    position_ += 3;
    if (position_ == kRows + 1 || position_ == kRows + 2) {
      put(kRows + 1, heading_cell(business_type_ == kConstruction ? kConstructionCost : kManufacturingCost));
      position_ = kRows + 2;
    }
  } else {
    ++position_;
  }
  std::string line = account_cell(account);
  if (position_ > kPositions) {
    output_page();
    put(1, heading_cell(heading_entry(current_class_)));
    position_ = 2;
  }
  put(position_, line);
}

bool AccountListPages::finish() {
  if (!found_) return false;
  if (position_ > 0) output_page();
  return true;
}

}  // namespace hrb::accounts
