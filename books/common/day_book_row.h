// One journal line of the day book as the screen's grid row and the printed slot both show it:
// slip, date, line, amount, the two accounts (short name and code text), the tax-class texts of
// the listed posting (debit side) and of its companion (credit side), and the two descriptions.
// The grid and the print each take what they show from it.
//
//   books::MadeRow made = books::day_book_row(km, zr, mt_lookup, posting);
//   if (made.row) show(*made.row); else tell(books::unread_text(*made.file, made.row.status()));
//
// `mt_lookup` is a handle of the journal of its own: the companion is read by its prime key,
// which moves the handle's position, so a reader walking the journal on another handle is not
// disturbed.
#pragma once

#include <cstdint>
#include <string>

#include "common/records/dmt.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"

namespace hrb::books {

// An account as a day-book line names it.  A missing account has a blank short name and the
// posting's own main-account digits in its code.  Failed when the account master could not be
// read: a blank name would pass for an account that is not there.
struct AccountText {
  bool found = false;
  std::string short_name;   // KM-RNAM, 12 bytes CP932
  std::string code;         // 9 bytes: "(" code, "-" or blank, the sub-account without leading zeros, ")"
};
files::Got<AccountText> account_text(files::KeyedFile& km, std::int64_t kmcd);

// The taxation-class text of a tax class's kind digit, 6 bytes: 1 "乗用車", 2 "課税", 7 "免税",
// 8 "非課税", blanks for any other.
std::string tax_kind_text(std::int64_t zkbn);

// The tax classes of a posting: the kind text (6 bytes) and the tax-rate master's label (10
// bytes).  Both blank for a tax line's posting (line number not ending in 0) and for a class the
// master does not hold; failed when the master could not be read.
struct TaxText {
  std::string kind = std::string(6, ' ');
  std::string label = std::string(10, ' ');
  friend bool operator==(const TaxText&, const TaxText&) = default;
};
files::Got<TaxText> tax_text(files::KeyedFile& zr, const DMT::Rec& posting);

struct DayBookRow {
  std::int64_t slip = 0, date = 0;
  std::int64_t line = 0;             // the three digits after the slip number (MT-LNNO, MT-LNSUB)
  std::int64_t amount = 0;
  AccountText debit, credit;         // MT-KMCD, MT-TKMC
  TaxText debit_tax, credit_tax;     // the posting's, its companion's (blank without a companion)
  bool companion = false;            // the companion posting was found
  std::string desc1, desc2;          // MT-DESC1, MT-DESC2, 20 bytes each
};
// A row as it was made: read, or failed with the status of the first read that failed (the
// account master, the tax-rate master or the journal's companion) and that read's file, the row
// then unknown.  A missing account, class or companion is no failure: it shows as above.
struct MadeRow {
  files::Got<DayBookRow> row;
  const files::KeyedFile* file = nullptr;   // the file of the read that failed
};
MadeRow day_book_row(files::KeyedFile& km, files::KeyedFile& zr, files::KeyedFile& mt_lookup, const DMT::Rec& posting);

}  // namespace hrb::books
