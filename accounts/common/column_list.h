// The pages of the two-column account lists (the chart of accounts HRB322 and the external-code
// lists HRBA110H): main accounts in the order of their codes under the headings of their
// statement sections, two columns of 58 rows a page, the left column filled first.
//
//   ColumnList list(business_type, ColumnList::kNoHeading,
//                   [&](int position, std::string_view cell) { ...the cell at position 1-116... },
//                   [&](int page) { ...write the page numbered `page`, then blank its rows... });
//   list.add(main, spaced, cell);          // one account, in key order
//   bool printed = list.finish();          // false: nothing was listed, nothing was written
//
// The rules of the layout:
// - A section's heading stands before its first account, with one empty row before it unless it
//   falls at the top of a column; a heading never stands on the last row of a column.
//   Each column and each page begins with the current heading again.
// - An account that is `spaced` (the last account, 999) stands after two empty rows; when that
//   brings it to the top of the right column, the cost heading stands above it.
// - Without manufacturing (business types 3 and above) the accounts 900-999 have no section of
//   their own and stay under the heading before them.
// A page is handed on only when an item no longer fits on it or at the end, so a list that ends
// on the last row of a page gets no empty page after it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace hrb::accounts {

// Heading entry n (1-17) as a list cell: 6 blanks, the 20-byte heading, 4 blanks (CP932).
std::string heading_cell(int entry);

class ColumnList {
 public:
  static constexpr int kRows = 58;                // rows of each column
  static constexpr int kPositions = 2 * kRows;    // positions of a page: left column first
  static constexpr int kNoHeading = 0;            // accounts without a section get no heading

  using Put = std::function<void(int position, std::string_view cell)>;
  using Flush = std::function<void(int page)>;

  // `no_section_entry`: the heading entry of accounts that come before any section (codes
  // 900-999 of a business without manufacturing at the start of a list), or kNoHeading.
  ColumnList(int business_type, int no_section_entry, Put put, Flush flush);

  void add(int main, bool spaced, const std::string& cell);
  bool finish();

  int pages() const { return page_; }

 private:
  int heading_entry(int section) const;
  void output_page();

  int business_type_;
  int no_section_entry_;
  Put put_;
  Flush flush_;
  int page_ = 0;
  int position_ = 0;        // the last position used on the current page
  int section_ = 0;
  int heading_section_ = 99;  // the section of the last heading placed
  bool found_ = false;
};

}  // namespace hrb::accounts
