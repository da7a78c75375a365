// The consumption-tax trial balance (消費税試算表): the postings of a range of periods summed per
// account and tax rate into five amounts (the amount on the account's side, the taxable amount,
// the tax, the non-taxable amount and the amount outside the tax), account rows with a subtotal
// after each of the 16 account classes, laid out two rates to a line, 28 lines a page.
//
//   hrb550::Choices c{.low = 1, .high = 14, .kinds = 3, .rates = tax::ticked_rates(screen)};
//   hrb550::Output out{.confirm = [&] { return ask(...); }, .write = [&](const HRB550A::Rec& r) { ... }};
//   switch (hrb550::print_trial(files, jm, c, out)) { Printed, Declined, Failed ... }
//
// Amounts are summed in 64 bits; a figure wider than its printed field prints the overflow mark.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "books/common/periods.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "journal/common/entry_dates.h"
#include "runtime/files/keyed_file.h"
#include "tax/HRB550/hrb550a.h"
#include "tax/common/book_files.h"
#include "tax/common/period_choice.h"

namespace hrb::hrb550 {

// ---- the amounts of one posting (one account, one class)

enum Item { kTaison, kKazei, kTax, kHikazei, kOutside };
using Five = std::array<std::int64_t, 5>;
using RateAmounts = std::array<Five, 4>;   // by rate index 1-4 at [index - 1]

// What the accumulation reads of the company master.
struct Company {
  journal::DateRule dates;   // era years and their offset: a posting's date made western
  int rounding = 1;          // JM-HASU
  bool net_books = false;    // JM-KEIRIKB 1 (税抜記帳): amounts entered with tax counted net of it
  static Company of(const DJM::Rec& jm);
};

// The tax-rate master by class, read once a class: rate in hundredths of a per cent, 0 for a
// class without a record.  A read that fails otherwise is remembered (failed(), failure()): the
// rate it gave is no rate, and the run that asked stops.
class RateMaster {
 public:
  explicit RateMaster(files::KeyedFile& szr) : szr_(szr) { cache_.fill(-1); }
  std::int64_t rate(int zkbn);
  bool failed() const { return !failure_.ok(); }
  files::FileStatus failure() const { return failure_; }

 private:
  files::KeyedFile& szr_;
  std::array<std::int64_t, 10000> cache_;
  files::FileStatus failure_ = files::status::kOk;
};

// Whether the run counts a posting: a line's own posting (MT-LNSUB 0); on a balance-sheet account
// (main code below 500) only with a rate digit 1-4 and a kind digit 1, 2, 7, 8 or 9; `kinds` 1
// only the untaxed (kind digit other than 1, 2), 2 only the taxed, any other value all.
bool counted(const DMT::Rec& p, int kinds);

// One posting into the account's amounts: its rate index (the class's, or from the date), signed
// by the account's side, its tax taken, or computed from an amount entered with tax and rounded
// the same for both sides; net of the tax under 税抜記帳.
void add_posting(RateAmounts& sa, const DMT::Rec& p, const DKM::Rec& account, const Company& c, RateMaster& rates);

// ---- rows and pages

// The 16 account classes: title (CP932, 10 bytes as printed in 【】) and main-account codes.
struct AccountClass {
  std::string_view title;
  int from, to;
};
const std::array<AccountClass, 16>& account_classes();

// The heading's date: YYMMDD of the era year.  A western-year company's years after 1988 become
// Heisei (to April 2019) or Reiwa years; an era-year company's stored year is taken as it is.
std::int64_t heading_date(std::int64_t date, int calendar_type);

struct Output {
  std::function<bool()> confirm;                       // before the first page: false ends the run
  std::function<bool(const HRB550A::Rec&)> write;      // a page: false when the print failed
};

// The page buffer of a run: account rows and class subtotals laid out with the ticked rates,
// the page heading, and each page handed to the output.  Each call returns false once the run is
// to stop (the first page refused, a write failed).
class Pages {
 public:
  Pages(const DJM::Rec& jm, const books::PrintRange& range, const tax::Rates& rates, Output& out);
  bool account_row(const DKM::Rec& account, const RateAmounts& sa);
  bool class_row(std::string_view title);
  bool finish();                 // the last page, always written (a run without rows: its heading)
  bool declined() const { return declined_; }
  int pages() const { return page_; }

 private:
  bool advance();
  bool output();
  bool slots(const RateAmounts& a);
  void put(int line, int slot, int index, const Five& v);

  const DJM::Rec& jm_;
  books::PrintRange range_;
  tax::Rates rates_;
  Output& out_;
  HRB550A::Rec rec_;
  RateAmounts g1_{};
  int line_ = 0, page_ = 0;
  bool declined_ = false, stopped_ = false;
};

// ---- the run

struct Choices {
  int low = 1, high = 14;   // period numbers 1-20 (the screen refuses others)
  int kinds = 3;            // GI-SITEI2
  tax::Rates rates{};
};
struct Files {
  files::KeyedFile& km;
  files::KeyedFile& mt;
  files::KeyedFile& szr;
};
// Every account's amounts are read before the first page is laid out, so that the paper question
// comes once they are known and a read that fails prints nothing: Failed, `unread` naming the file
// and the status.  PrintFailed: a page could not be written.
enum class Outcome { Printed, Declined, Failed, PrintFailed };
struct Run {
  Outcome outcome = Outcome::Printed;
  tax::Unread unread;
};
Run print_trial(Files f, const DJM::Rec& jm, const Choices& c, Output& out);

}  // namespace hrb::hrb550
