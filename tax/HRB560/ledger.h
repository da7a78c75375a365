// The consumption-tax ledger (消費税元帳): for each main account of the chosen ranges, its
// postings and its sub-accounts' of a range of periods that pass the rate and taxable-class
// choices, one line each with the counter account, description, amount, rate, input kind,
// taxable class and business class, a total after each period and one after the account, 27
// lines a page between a heading and a footing.
//
//   hrb560::Choices c{.low = 1, .high = 14, .kinds = 3, .rates = tax::ticked_rates(screen), ...};
//   hrb560::Hooks hooks{.confirm = ..., .interrupted = ..., .printing = ..., .write = ...};
//   switch (hrb560::print_ledger(km, mt, jm, c, hooks)) { ... }
//
// A posting whose class carries no rate takes it from its date and its own account's rate-change
// dates (journal::dated_rate_index), for the choice and for the printed rate alike.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "runtime/files/keyed_file.h"
#include "tax/common/book_files.h"
#include "tax/common/period_choice.h"

namespace hrb::hrb560 {

// The six detail options as HRB560-WORK-COMMON-AREA holds them.
struct Options {
  int kmnm = 1;   // account name: 1 every page, 2 an account's first page
  int pgno = 1;   // page numbers: 1 yes, 2 no, 3 from the start page for each account
  int jmnm = 1;   // company name: 1 every page, 2 an account's first page, 3 a range's first page
  int jmcd = 1;   // company code with the name: 1 yes
  int teki = 1;   // descriptions: 1 yes
  int swno = 1;   // slip numbers: 1 form HRB560A, any other HRB560B
};

// An account range: first and last account as 6 digits (3-digit code as typed, sub-account 000);
// a last account of 000000 is an empty entry.
struct Range {
  std::int64_t from = 0, to = 0;
};

struct Choices {
  int low = 1, high = 14;          // periods 1-20, low not above high (the screen checks)
  int kinds = 1;                   // GI-SITEI2: 1 非課税分, 2 課税分, 3 両方, other all
  tax::Rates rates{};
  int start_page = 1;              // GI-PAGENO
  bool page_per_period = false;    // GI-KMKAIPE-KB 2
  Options options;
  std::array<Range, 15> ranges{};
};

// Whether a posting passes the choices: a line's own posting, its rate (the class's digit, or
// `dated` when the class has none) ticked (digits 5-9 pass), its taxable class chosen.
bool selected(const DMT::Rec& p, int dated, const Choices& c);
// The printed rate digit of a posting: its class's, or `dated` when the class has none.
int printed_rate(int zkbn, int dated);

struct Hooks {
  std::function<bool()> confirm;       // the paper question before the first page: false stops
  std::function<bool()> interrupted;   // between accounts: true when a stop was asked and confirmed
  std::function<void()> printing;      // the first page is on its way
  // A record of the chosen form with its group; false when the print failed.
  std::function<bool(std::string_view group, std::string_view record)> write;
};

// Printed: at least one page; Nothing: no posting qualified (nothing written); Declined: the
// paper question answered No; Interrupted: stopped between accounts after what was printed;
// Failed: a file could not be read (`unread` names it and its status): the accounts before it are
// printed whole, nothing of the account it met nor after it; PrintFailed: a write failed.
enum class Outcome { Printed, Nothing, Declined, Interrupted, Failed, PrintFailed };
struct Run {
  Outcome outcome = Outcome::Printed;
  tax::Unread unread;
};
Run print_ledger(files::KeyedFile& km, files::KeyedFile& mt, const DJM::Rec& jm, const Choices& c, Hooks& hooks);

}  // namespace hrb::hrb560
