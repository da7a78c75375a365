// The postings of one line of the cash book or the deposit book, apart from the screen: the book
// account's posting and the counter account's, the tax line of the counter's side when the line
// carries tax (journal::line_postings under the cash book's rule), and the line's place in the
// entry order of its date.  The screen reads the line off its grid, checks it and hands it over here.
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
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"

namespace hrb::cashbook {

struct LineToPost {
  std::int64_t slip = 0, date = 0, amount = 0;
  bool receipt = false;                   // a receipt: the book account's posting is the debit
  journal::Account book{}, counter{};
  journal::Description description{};
  // For a change, the stored postings the line was read from (both sides of its main line and of
  // its tax lines, by key); none for a new line.
  const std::vector<DMT::Rec>* stored = nullptr;
  int new_seq = 0;                        // NEW-SEQ-NO: the number of a new line's book posting
  journal::LineTax tax{};                 // settled (LineTax::settle)
  std::int64_t tax_amount = 0;            // 0 unless the tax carries its fields
  int book_tax_class = 0, line_tax_class = 0;
};

// The main postings (debit first), then the tax line's pair when there is a tax amount.  A new
// line is numbered by its place.  A changed line is written again under the keys it was read
// from, whichever entry made them (the book, the single-line entry, a slip of several lines):
// its slip and line number, each record its side digit (when the line changes side the book's
// posting is the other record), each main posting its entry-order number, and every posting the
// sticky-note mark.  Each main posting also keeps the marks of the slip it was made on (the
// slip's shape MT-DTYPE, the slip line MT-FDLN, the four bytes after them), which the tax
// postings take from the main posting whose tax they carry; a posting carries the sundry mark
// (MT-SKPKB) only on the account a posting of the line was marked on; and the book's posting
// keeps its class when the line carries no tax.  So a slip line changed in the book stays a line
// of its slip, and the slip's other lines are not touched.
std::vector<DMT::Rec> line_postings(const LineToPost& l, const DJM::Rec& jm);

// ---- the entry order of a book's lines on one date (used when the book lists lines in input
// order within a date)

// The place of a new line among the book's main postings dated `date` (NEW-SEQ-NO): before the
// line of slip `follower` when that is given (the date's lines are then numbered again, and what
// comes back are those postings with their new numbers, the new line's place left out), else
// after the date's last line; 0 when the date has no numbered line.  Numbers stop at 999.  Failed
// when the journal could not be read: no place is worked out from the lines read before it.
struct EntryPlace {
  int seq = 0;
  std::vector<DMT::Rec> renumbered;
};
files::Got<EntryPlace> entry_order_place(files::KeyedFile& mt, const DJM::Rec& jm, std::int64_t book_account, std::int64_t date,
                             std::int64_t follower);

// The entry-order numbers given: each main posting and the book's tax postings of its line.  A
// posting that cannot be read or rewritten is counted and the others still get their numbers.
struct Renumbered {
  // The first read, and the first rewrite, that failed ("00": none).
  files::FileStatus unread, unwritten;
};
Renumbered renumber(files::KeyedFile& mt, std::int64_t book_account, const std::vector<DMT::Rec>& postings);

}  // namespace hrb::cashbook
