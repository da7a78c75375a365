// Consumption tax of the journal-entry screens: the digits of a tax class, the class an account's
// tax regimes give for a date (and when a side's class is worked out again), the rate text of a
// class, and the tax amount of an amount.  Rules over records and integers only: the reads of the
// masters they are given (the rate master, a tax account's external code) and the words of a
// read that failed are the entry screens' (entry_files.h).
//
// A tax class is 4 digits: rate digit (0 none, 1 5 %, 2 8 %, 3 reduced 8 %, 4 10 %), transaction
// digit (1 sales, 2 returns, 3 purchases, 4 bad debts, 9 out of scope), kind digit (1 passenger
// car, 2 taxable, 7 exempt, 8 non-taxable, 9 out of scope), business digit (1-6, the business
// class of simplified taxation).  0000 no class; 0990 out of scope.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/records/dkm.h"
#include "journal/common/line_tax.h"

namespace hrb::journal {

inline constexpr int kOutOfScope = 990;

constexpr int rate_digit(int zkbn) { return zkbn / 1000 % 10; }
constexpr int transaction_digit(int zkbn) { return zkbn / 100 % 10; }
constexpr int kind_digit(int zkbn) { return zkbn / 10 % 10; }
constexpr int business_digit(int zkbn) { return zkbn % 10; }
// Whether a class's kind carries a rate: a passenger car's or a taxable one (kind digit 1 or 2).
// An exempt, non-taxable or out-of-scope class (7, 8, 9) has rate 0 whatever its rate digit.
constexpr bool kind_has_rate(int zkbn) { return kind_digit(zkbn) == 1 || kind_digit(zkbn) == 2; }

// MT-SNKB of a line's own posting (and MT-TSNK of its counter): under tax-inclusive bookkeeping
// 1 for a taxed class (kind digit 1 or 2), else 0; otherwise the line's tax basis (1 entered
// tax-inclusive, 2 tax-exclusive) when the side has a tax amount, else 0.
constexpr int entry_kind(std::int64_t tax_amount, int zkbn, int line_basis, bool inclusive_books) {
  if (inclusive_books) return kind_digit(zkbn) == 1 || kind_digit(zkbn) == 2 ? 1 : 0;
  return tax_amount != 0 ? line_basis : 0;
}

// The regime of an account's three that a western date falls in: 0 before the first regime's
// start date; else the last regime whose start date is not later than the date, 1-3 (the third
// only when its start date is set).
int regime_of(const DKM::Rec& account, std::int64_t western_date);
// The class of an account's side for a western date: that of the regime the date falls in, 0000
// before the first.
int regime_class(const DKM::Rec& account, bool debit_side, std::int64_t western_date);
// The class of an account's side in regime 1-3 (regime_of); 0000 for any other.
int class_of_regime(const DKM::Rec& account, bool debit_side, int regime);

// What a side's class is worked out from (line_tax.h): the account record `account`, read by
// the screen as `code`, on its side, for the regime `western_date` falls in.  A loaded entry's
// class is stored with the basis of its posted account and date.
ClassBasis class_basis(std::int64_t code, const DKM::Rec& account, bool debit_side, std::int64_t western_date);
// The one rule of every entry screen for the class of a side, `showing` being the class the side
// shows: the account's class for the regime the date falls in when nothing is shown yet, or when
// the class shown was worked out, chosen or loaded for another account, side or regime; nothing
// when the class shown stands.  A date moved inside the regime keeps a class chosen by hand; a
// date in another regime keeps one only when its kind carries no rate (kind_has_rate: postage
// stamps chosen non-taxable stay so, on whichever side of a rate change), for a regime date
// changes a rate and nothing else.  A class counts as chosen when it is not the one the account
// gives for the regime it was shown for (a loaded entry's too); 0000 never does.  `shown` then
// holds the basis of the date.
std::optional<int> class_again(WorkedOutClass& shown, int showing, std::int64_t code, const DKM::Rec& account,
                               bool debit_side, std::int64_t western_date);

// A side of class `zkbn` carries no consumption tax: its transaction digit 9, or its kind digit 0
// or 9 (the link import shows its class, rate text and every tax field blank).
constexpr bool no_tax_class(int zkbn) {
  return transaction_digit(zkbn) == 9 || kind_digit(zkbn) == 0 || kind_digit(zkbn) == 9;
}

// A side of class `zkbn` the entry screens show without tax (its class, rate and tax cells
// blank): no rate digit, and no tax by its class (no_tax_class).
constexpr bool untaxed_class(int zkbn) { return rate_digit(zkbn) == 0 && no_tax_class(zkbn); }

// The company's tax account a side of class `zkbn` books its tax line on (internal main account
// code): 127 仮払消費税 for a purchase class (transaction digit 3), 311 仮受消費税 for any other.
constexpr int tax_account_of(int zkbn) { return transaction_digit(zkbn) == 3 ? 127 : 311; }
// The rate text of a class (CP932, no padding): "5%", "8%", "軽8%", "10%" for a taxable class
// (kind digit 2) of rate digit 1-4; empty otherwise.
std::string rate_text(int zkbn);
// The same text of the class's rate digit 1-4 whatever its kind digit; empty for any other.
std::string rate_digit_text(int zkbn);

// The tax of an amount in hundredths of a yen, truncated toward zero: tax included
// amount x rate x 100 / (10000 + rate), tax excluded amount x rate / 100; `rate` counts
// hundredths of a per cent (10 % is 1000).  Keeps 13 digits and the sign.
std::int64_t tax_hundredths(std::int64_t amount, std::int64_t rate, bool included);
// Whole yen by the company's rounding (JM-HASU): 2 up, 3 half up, any other value down; on the
// signed value, truncating toward zero.
std::int64_t round_tax(std::int64_t hundredths, int rounding);
// Whole yen by the company's rounding, the same for a negative tax as for its mirror: rule 2
// adds 0.99 and rule 3 0.50 with the tax's own sign before the fraction is dropped toward zero,
// so that a posting on the other side of an account gives exactly the negated tax (round_tax,
// kept for the entry screens, adds the positive amount to a negative tax too).
std::int64_t round_tax_signed(std::int64_t hundredths, int rounding);
// Whole yen by the company's rounding as the cash book rounds a line's tax: rule 2 up to the next
// whole yen above (a negative tax's fraction dropped toward zero), rule 3 half away from zero, any
// other value toward zero; so -90.90 is -90, -90 and -91.
std::int64_t round_tax_upward(std::int64_t hundredths, int rounding);

// The rate index of a posting (1 5 %, 2 8 %, 3 reduced 8 %, 4 10 %) that the consumption-tax
// books print it under.  A posting whose class carries no rate takes it from its western date
// (western_date of entry_dates.h) and its own account's two rate-change dates: before KM-YMD2
// 5 %, from KM-YMD2 8 %, from KM-YMD3 10 % (a KM-YMD3 of zero lies before every date, putting
// every such posting at 10 %); reduced 8 % is never derived.
int dated_rate_index(std::int64_t western_date, const DKM::Rec& account);
// The books' rate rule (the consumption-tax trial balance's): the class's own rate digit when it
// is 1-4, otherwise dated_rate_index.  The returns count a class without a rate digit at 10 %
// whatever its date (tax::return_rate_group): the books show where a posting's rate came from,
// the returns take the class as stored.
int book_rate_index(int zkbn, std::int64_t western_date, const DKM::Rec& account);
// The class with another rate digit.
constexpr int with_rate_digit(int zkbn, int digit) { return digit * 1000 + zkbn % 1000; }

}  // namespace hrb::journal
