// Entry dates of the journal-entry screens: the plausibility rule REG-DATE, the check of a typed
// entry date (the calendar, the closing-adjustment date with day 99, the entry date range) and
// the entry date range that the entry screens and their date-range screens exchange through
// HRB010-DTHANI-EXTERNAL-WORK.
//
//   journal::DateRule rule = journal::date_rule(jm);
//   std::int64_t line_date = 0;
//   journal::DateCheck c = journal::check_entry_date(typed, rule, range, &line_date);
//   if (c != journal::DateCheck::Ok) message_box(sj(journal::date_message(c)));
//
// Dates are 8-digit YYYYMMDD numbers whose year is the year within the era when the company keeps
// era years (JM-RKBN 1) and the western year otherwise; they are compared as plain numbers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/records/djm.h"

namespace hrb::journal {

constexpr int year_of(std::int64_t d) { return static_cast<int>(d / 10000 % 10000); }
constexpr int month_of(std::int64_t d) { return static_cast<int>(d / 100 % 100); }
constexpr int day_of(std::int64_t d) { return static_cast<int>(d % 100); }

// The company's dates that the entry-date rules need.
struct DateRule {
  int calendar_type = 0;              // JM-RKBN: 1 era years
  int era_offset = 0;                 // JM-NENDIF
  std::int64_t closing_date = 0;      // JM-SYMD(14), the closing-adjustment date (day 99)
  std::int64_t last_date = 0;         // JM-SYMD(20), the last date an entry may carry
};
DateRule date_rule(const DJM::Rec& jm);

// REG-DATE of the entry screens: a date whose month is not 1-12 or whose day is not 1-31 becomes
// 0, unless it is the closing-adjustment date.  The length of the month is not considered.
std::int64_t reg_date(std::int64_t date, std::int64_t closing_date);
// REG-DATE of the date-range screens: the same without the closing-date exception.
std::int64_t reg_range_date(std::int64_t date);

struct EntryRange {
  std::int64_t start = 0;
  std::int64_t end = 0;
};

enum class DateCheck { Ok, Bad, OutsidePeriod, OutsideRange };

// Whether a date in the company's own years names a day an entry may carry: a day of the
// calendar (days::names_a_day: 29 February in a year divisible by 4, the western year of an era
// year counting; the year from 1), or day 99 as the closing-adjustment date itself.
bool entry_day(std::int64_t date, const DateRule& rule);

// The check of a typed entry date (the last 8 digits of the field): `normalised` receives the
// date after REG-DATE whatever the verdict.  Bad: no day an entry may carry (entry_day).  Outside
// the range: OutsideRange when the range ends before JM-SYMD(20) (the user has narrowed it),
// OutsidePeriod otherwise.
DateCheck check_entry_date(std::int64_t typed, const DateRule& rule, EntryRange range, std::int64_t* normalised);

// The message of a failed check (UTF-8): "日付が正しくありません。" ...
std::string_view date_message(DateCheck c);

// The date of a line completed from the date of the line before (`last`), as the entry screens
// take a partly typed date: the parts the user left out are taken from `last`.  `parts` are the
// parts of the date typed, counted from its last (form::Control::typed_date_parts): a day alone
// (1) takes the month and the year, a month and a day (2) the year, a date typed with its year
// (3) is as typed, its year 0 too, for the check to refuse.  0: no date the user typed (the
// program's, or nothing), read by its digits: nothing (0) takes the whole date, a day alone
// (1-99) the month and the year, a month and day (MMDD) the year.
constexpr std::int64_t complete_date(std::int64_t typed, int parts, std::int64_t last) {
  if (parts == 0) parts = typed == 0 ? 0 : typed < 100 ? 1 : typed < 10000 ? 2 : 3;
  switch (parts) {
    case 0: return last;
    case 1: return last / 100 * 100 + typed % 100;
    case 2: return last / 10000 * 10000 + typed % 10000;
    default: return typed;
  }
}

// The western date of an entry date (the era offset added to the year of an era-year company).
std::int64_t western_date(std::int64_t date, const DateRule& rule);

// The company's fiscal-year start and its 20 period dates: the dates from which a date typed with
// a two-digit year takes its century.
struct FiscalDates {
  std::int64_t start = 0;                 // JM-KYMD
  std::array<std::int64_t, 20> periods{}; // JM-SYMD(1..20)
};
FiscalDates fiscal_dates(const DJM::Rec& jm);

// REG-DATE of the preset screen and the journal search: the century of a date typed with a
// two-digit year.  The last six digits of `date` (YYMMDD) keep their month and day and take the
// century and year of the first of the fiscal start and the period dates whose two-digit year is
// the same; 0 when none is.  A date typed with four year digits goes the same way, so only its
// last two year digits count.
std::int64_t complete_century(std::int64_t date, const FiscalDates& dates);

// A date typed into a screen of the journal's dates (the transfer-slip print, the day book, the
// ledger, the journal search, the entry date range), as the screen takes it: completed into the
// company's fiscal years as the entry screens complete a date typed short, and whether it names
// a day, so that the screen refuses one that does not with date_message(DateCheck::Bad), its
// text kept.  `parts` as complete_date() takes them (0: by the digits of `typed`):
//  - a month and a day: the day of the fiscal year with that month and day (a month and day
//    before the fiscal start's are of the year after it), a day there that an entry may carry
//    (entry_day);
//  - a two-digit year (the year typed below 100): the century of the first company date with
//    that year (complete_century), a day there that an entry may carry; a year none of them has
//    is a year outside the company's: the century nearest the fiscal start's year, 00 as any
//    other (2000 beside western years; an era company's 00 is no year of its era, no day);
//  - a year typed whole (100 and above): as typed, its own century;
//  - a day alone names no day (it has no month).
// A date outside the company's years (in_company_years false) is a day when the calendar of the
// company's kind of years has it (calendar::date_years: no year 0, no western year before the
// first era, no day 99), and is the screen's to take as its range says: clamped to the fiscal
// start, an open bound, or refused as outside the period.  Nothing typed (0) is none, not
// refused here.
//
//   const journal::CenturyDate d = journal::century_date(typed, parts, journal::fiscal_dates(jm), journal::date_rule(jm));
//   journal::century_date(240230, 3, dates, rule)     -> {20240230, false}
//   journal::century_date(250115, 3, dates, rule)     -> {20250115, true}   (a period date lies in 2025)
//   journal::century_date(231205, 3, dates, rule)     -> {20231205, true}   (no company date in 2023: outside)
//   journal::century_date(230229, 3, dates, rule)     -> {20230229, false}
//   journal::century_date(510, 2, dates, rule)        -> {20240510, true}   (the fiscal year 2024)
//   journal::century_date(20230510, 3, dates, rule)   -> {20230510, true}   (outside)
struct CenturyDate {
  std::int64_t date = 0;
  bool names_a_day = true;
};
CenturyDate century_date(std::int64_t typed, int parts, const FiscalDates& dates, const DateRule& rule);

// Whether a date of eight digits lies in a year of the company's dates (the fiscal start or a
// period date has its year, century and all): false for 0 and for a day outside them.
bool in_company_years(std::int64_t date, const FiscalDates& dates);

// ---- HRB010-DTHANI-EXTERNAL-WORK, the entry screens' side
// The fiscal-year start and the 20 period dates, written when an entry screen opens; the
// company's date rule (its calendar, for the leap years of an era-year company) is kept beside
// them in the program's memory, the shared record having no place for it.
void publish_periods(const DJM::Rec& jm);
// The dates and the rule that publish_periods() kept, as a screen opened from the entry screen
// finds them.
FiscalDates published_periods();
DateRule published_rule();
// The range in force, written before a date-range or preset screen is opened.
void offer_range(EntryRange range);
// The range as the date-range screen left it.
EntryRange offered_range();

}  // namespace hrb::journal
