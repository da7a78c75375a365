// The journal's date rules (entry_dates.h) as the form's run time calls them: the rule a date its
// screen completes is completed and checked by as its typing ends, every way it ends
// (form::Program::completes_date), so that a date typed short is never left short and a date
// that names no day is refused however the user leaves it.  The field then holds the date made,
// its century too (a "99/99/99" field keeps the eight digits and shows their six low ones), and
// the screen's Enter reads it from the field as it is: the screen keeps only its range rules.
//
//   completes_date("GSSWDT", [this](const form::DateTyped& t) {
//     return journal::made_century_date(t, journal::fiscal_dates(jm_), journal::date_rule(jm_));
//   });
//   ...  const std::int64_t from = calendar::date_digits(field("GSSWDT").value().to_int());
#pragma once

#include <cstdint>
#include <string>

#include "journal/common/entry_dates.h"
#include "runtime/form/definition.h"

namespace hrb::journal {

// A date of the journal's dates (century_date): completed into the company's fiscal years, a day
// outside them kept with its century for the screen's range to take; one that names no day is
// refused with `refusal` (CP932; by default date_message(DateCheck::Bad)).  A screen that takes
// no day outside the company's years at all gives `outside`, the text (CP932) it is refused with
// as its typing ends: a day outside the period, never a wrong date.
form::DateMade made_century_date(const form::DateTyped& typed, const FiscalDates& dates, const DateRule& rule,
                                 std::string refusal = {}, std::string outside = {});

// An entry date (the entry screens' I-DATE): completed from the date of the line before
// (complete_date) and checked as the entry screens check it (check_entry_date), refused with
// date_message() of its check.
form::DateMade made_entry_date(const form::DateTyped& typed, std::int64_t last, const DateRule& rule, EntryRange range);

}  // namespace hrb::journal
