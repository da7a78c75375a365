// The cash book and the deposit book (現金出納帳 / 預金通帳): the book window and the line date.
//
// The book is never held: the journal is the book.  Every display and every scroll is a place in
// the book account's postings (a kept posting key, or the book's end) and the balance brought
// forward to it; from there the lines are read, forward or backward, in the order the account
// keeps (入金優先 by key 1, 入力順 by key 2).  A page is one read of up to eight lines.
//
//   cashbook::Book book(mt, jm, 100000, journal::LedgerOrder::ReceiptsFirst);
//   std::vector<cashbook::BookLine> page = book.last_lines(km_rec, 7);      // the first display
//   auto more = book.after(page.back(), 8);                               // a page down
//
// Names of the working items.  The screen's procedures name the same items in two ways; this
// module uses the left-hand names throughout:
//
// | here            | also called                                                       |
// |-----------------|-------------------------------------------------------------------|
// | ROW-TABLE       | BOOK-ROW-TABLE                                                    |
// | ROW-KIND        | ROW-SIDE                                                          |
// | ROW-CNT-MAIN/SUB| ROW-COUNTER-MAIN/-SUB                                             |
// | DELETE-MODE     | DEL-MODE                                                          |
// | CUR-LINE        | SEL-LINE                                                          |
// | WORK-DATE       | ENTRY-DATE                                                        |
// | JM-FISCAL-START | JM-KSYMD (JM_KYMD in the record layout)                           |
// | TAX-INCLUSIVE   | TAX-ENTRY-MODE                                                    |
//
// The tax state of the line being entered (TAX-LINE-FLAG, LINE-TAX-KIND, TAX-INCLUSIVE-USED, also
// called TAX-STATE, TAX-SEL-STEP and TAX-MODE-USED) is one journal::LineTax (journal/common/
// line_tax.h), whose enumerators carry what each value means; F3 steps its kind while its tax has
// been worked out.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "journal/common/ledger.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"

namespace hrb::cashbook {

// One book line: the book account's own posting of a journal line (its main posting, line number
// ending in 0), the tax posting on the book account that follows it (the same slip and line, a
// sub-posting other than 0), and the counter posting of the line (the other side of the main
// posting), with the balance after each of the book's postings.  The book always takes debit
// minus credit: a receipt (side 0) adds, a payment (side 1) subtracts.  With them, every posting of
// the line's entry line (both sides of its main line and of its tax lines) as the book read them,
// kept for a change or a deletion of the line (files::Loaded): what it stores over, and only while
// the journal holds them so.
struct BookLine {
  DMT::Rec main;
  journal::Balance after_main;
  std::optional<DMT::Rec> tax;
  journal::Balance after_tax;               // after_main when there is no tax posting
  std::optional<DMT::Rec> counter;
  files::Loaded shown;

  const DMT::Rec& last() const { return tax ? *tax : main; }
  journal::Balance after() const { return tax ? after_tax : after_main; }
  journal::Balance before() const;          // the balance before the main posting
};

// Whether `p` is a line's main posting (MT-LNSUB 0) and whether `t` is the tax posting of main `m`.
bool is_main(const DMT::Rec& p);
bool is_tax_of(const DMT::Rec& t, const DMT::Rec& m);

// The effect of a book posting on the book balance: + amount for a receipt, - for a payment.
Decimal effect(const DMT::Rec& p);

// The reader of one book account's postings.
class Book {
 public:
  Book(files::KeyedFile& mt, const DJM::Rec& jm, std::int64_t account, journal::LedgerOrder order);

  // The last `n` lines of the book, in book order, with the balance the account master gives
  // after its last posting (opening balance and every period's totals).
  std::vector<BookLine> last_lines(const DKM::Rec& account, int n);
  // The first `n` lines of the book from the opening balance.
  std::vector<BookLine> first_lines(const DKM::Rec& account, int n);
  // Up to `n` lines from the line whose main posting has the key of `kept` (included), whatever
  // stands before it: the balance before it is worked out (the opening balance, the totals of the
  // earlier periods and a scan of its own period).
  std::vector<BookLine> from(const DKM::Rec& account, const DMT::Rec& kept, int n);
  // Up to `n` lines after the line `last` (forward) or before the line `first` (backward, given
  // in book order), their balances carried from it.
  std::vector<BookLine> after(const BookLine& last, int n);
  std::vector<BookLine> before(const BookLine& first, int n);
  // The same, from a kept key with the balance after it (forward) or before it (backward).
  std::vector<BookLine> after(const DMT::Rec& kept, journal::Balance after_kept, int n);
  std::vector<BookLine> before(const DMT::Rec& kept, journal::Balance before_kept, int n);

  std::int64_t account() const { return account_; }
  journal::LedgerOrder order() const { return order_; }
  // The failure that ended a read of lines (the journal could not be read), "00" while none has:
  // lines cut short by it are not the book's end.
  files::FileStatus failure() const { return walk_.failure(); }

 private:
  std::vector<BookLine> read_forward(std::optional<journal::LedgerRow> row, int n);
  std::vector<BookLine> read_backward(int n);
  // The line's entry line loaded into line.shown: false (the walk's failure noted) when it could
  // not be read, the line then not shown.
  bool load(BookLine& line);
  // `read` once, and once more when a read of the journal failed; failure() then says why the
  // second read stopped, if it did.
  template <class Read>
  std::vector<BookLine> twice(Read read);

  files::KeyedFile& mt_;
  const DJM::Rec& jm_;
  std::int64_t account_;
  journal::LedgerOrder order_;
  journal::LedgerWalker walk_;
};

// The highest key of a book: the place before which its end is read backwards.
DMT::Rec book_end_key(std::int64_t account);

// The book posting of slip `slip` on `account`: its kind-0 postings are looked at in key order;
// the first that names the account (as its own account or as its counter account) gives the line,
// whose posting on the account comes back.  None when the slip has none; failed when the journal
// could not be read for it.
files::Got<DMT::Rec> slip_posting(files::KeyedFile& mt, std::int64_t slip, std::int64_t account);

// ---- the date of a book line

// The check of a completed line date: nothing when it is refused (with its message, UTF-8), else
// its period 1-20.  The closing-adjustment date JM-SYMD(14) is taken as it is; otherwise the date
// must lie between JM-FISCAL-START and JM-SYMD(20) and be a calendar date (a year divisible by 4
// is a leap year; an era year counts with its offset).
struct LineDate {
  int period = 0;                  // 0: refused
  std::string message;             // the refusal
  bool ok() const { return period != 0; }
};
LineDate check_line_date(std::int64_t date, const DJM::Rec& jm);

}  // namespace hrb::cashbook
