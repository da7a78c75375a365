/*
 * Turns accounts into numbered cells of a page. Each add() finds the account's section, places a
 * heading if one is due, advances position_ and hands the cell to put_; once position_ passes 116,
 * flush_ gets the page first. Position and section carry over between calls, so accounts must come
 * in code order and finish() must follow the last one to hand on the page still being filled.
 */
#include "accounts/common/column_list.h"

#include <stdexcept>
#include <string_view>

#include "accounts/common/accounts.h"
#include "runtime/text/text.h"

namespace hrb::accounts {

namespace {

constexpr int kManufacturingCost = 16;   // 製造原価: main accounts 900-999
constexpr int kConstructionCost = 17;    // 工事原価: construction businesses' cost of sales
constexpr int kCostOfSales = 10;         // 売上原価
constexpr int kConstruction = 2;         // business type 建設業

// The section headings (20 bytes each in CP932), entries 1 to 17.
constexpr std::string_view kHeadings[17] = {
    "【 流  動  資  産 】",  // 1
    "【 固  定  資  産 】",  // 2
    "【 繰  延  資  産 】",  // 3
    "【 流  動  負  債 】",  // 4
    "【 固  定  負  債 】",  // 5
    "【 特 法 準 備 金 】",  // 6
    "【 資    本    金 】",  // 7
    "【 余 剰 ・ 欠 損 】",  // 8
    "【 営  業  収  入 】",  // 9
    "【 売  上  原  価 】",  // 10
    "【 人    件    費 】",  // 11
    "【 販売及び管理費 】",  // 12
    "【 営 業 外 収 入 】",  // 13
    "【 営 業 外 費 用 】",  // 14
    "【 特  別  損  益 】",  // 15
    "【 製  造  原  価 】",  // 16
    "【 工  事  原  価 】",  // 17
};

}  // namespace

std::string heading_cell(int entry) {
  // Entry 0 (kNoHeading) throws too, so add() tests for it first.
  if (entry < 1 || entry > 17) throw std::out_of_range("heading entry out of range");
  return std::string(6, ' ') + text::fit(sj(kHeadings[entry - 1]), 20) + std::string(4, ' ');
}

ColumnList::ColumnList(int business_type, int no_section_entry, Put put, Flush flush)
    : business_type_(business_type), no_section_entry_(no_section_entry), put_(std::move(put)), flush_(std::move(flush)) {}

int ColumnList::heading_entry(int section) const {
  if (business_type_ == kConstruction && (section == kCostOfSales || section == kManufacturingCost)) return kConstructionCost;
  if (section < 1 || section > kManufacturingCost) return no_section_entry_;
  return section;
}

void ColumnList::output_page() {
  ++page_;
  flush_(page_);
  position_ = 1;
}

void ColumnList::add(int main, bool spaced, const std::string& cell) {
  found_ = true;
  // The section of the account: its range of main numbers.  Without manufacturing (business
  // types 3 and above) the accounts 900-999 stay under the heading placed before them.
  const int section = statement_class(main);
  // For business type 3, account 950 coming after 890 keeps section 15, so no new heading is due.
  if (!(section == kManufacturingCost && business_type_ >= 3)) section_ = section;

  const int entry = heading_entry(section_);
  if (entry != kNoHeading && (section_ != heading_section_ || position_ == 0 || position_ == kRows)) {
    heading_section_ = section_;
    position_ += (position_ == 0 || position_ == kRows) ? 1 : 2;
    // From 56 a new section's heading would land on 58, the left column's last row, and moves to
    // 59; from 114 it reaches 117 and so turns the page.
    if (position_ == kRows || position_ == kPositions) ++position_;
    if (position_ > kPositions) output_page();
    put_(position_, heading_cell(entry));
  }

  if (spaced) {
    position_ += 3;
    // From 56 or 57 the account would land on 59 or 60; the heading takes 59 and the account 60.
    if (position_ == kRows + 1 || position_ == kRows + 2) {
      put_(kRows + 1, heading_cell(business_type_ == kConstruction ? kConstructionCost : kManufacturingCost));
      position_ = kRows + 2;
    }
  } else {
    ++position_;
  }
  if (position_ > kPositions) {
    output_page();
    // The heading check above ran before this page turn: an account following position 116 needs
    // the heading put at 1 here and goes to 2 itself.
    if (entry != kNoHeading) {
      put_(1, heading_cell(entry));
      position_ = 2;
    } else {
      position_ = 1;
    }
  }
  put_(position_, cell);
}

bool ColumnList::finish() {
  if (!found_) return false;
  if (position_ > 0) output_page();
  return true;
}

}  // namespace hrb::accounts
