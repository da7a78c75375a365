// The postings of one line of the cash book or the deposit book, apart from the screen: the book
// account's posting and the counter account's, and the tax line of the counter's side when the
// line carries tax.  The screen reads the line off its grid, checks it and hands it over here.
//
//   cashbook::LineToPost l{.slip = 12, .date = 20240416, .amount = 3000, .receipt = false,
//                          .book = {100, 0}, .counter = {734, 0}, .description = text, ...};
//   std::vector<DMT::Rec> recs = cashbook::line_postings(l, jm);   // debit side first
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "journal/HRB040/book.h"
#include "journal/common/line_tax.h"
#include "journal/common/posting.h"

namespace hrb::cashbook {

struct LineToPost {
  std::int64_t slip = 0, date = 0, amount = 0;
  bool receipt = false;                   // a receipt: the book account's posting is the debit
  journal::Account book{}, counter{};
  journal::Description description{};
  int note = 0;                           // MT-FSFLG kept from the line before a change
  const BookLine* old = nullptr;          // the line as it was, for a change
  int new_seq = 0;                        // NEW-SEQ-NO: the number of a new line's book posting
  journal::LineTax tax{};                 // settled (LineTax::settle)
  std::int64_t tax_amount = 0;            // posted only when the tax carries its fields
  int book_tax_class = 0, line_tax_class = 0;
};

// The main postings (debit first), then the tax line's pair when there is a tax amount.  A new
// line is numbered by its place; a changed line keeps each record's number, and when its side
// changes the book's posting is the other record and takes that record's number.
std::vector<DMT::Rec> line_postings(const LineToPost& l, const DJM::Rec& jm);

}  // namespace hrb::cashbook
