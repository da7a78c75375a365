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

// The check of a typed entry date (the last 8 digits of the field): `normalised` receives the
// date after REG-DATE whatever the verdict.  Bad: no calendar date (days::names_a_day, 29
// February of a year not divisible by 4, the western year of an era year counting; day 99 other
// than the closing date).  Outside the range: OutsideRange when the range ends before JM-SYMD(20) (the user has
// narrowed it), OutsidePeriod otherwise.
DateCheck check_entry_date(std::int64_t typed, const DateRule& rule, EntryRange range, std::int64_t* normalised);

// The message of a failed check (UTF-8): "日付が正しくありません。" ...
std::string_view date_message(DateCheck c);

// The date of a line completed from the date of the line before (`last`), as the entry screens
// take a partly typed date: nothing typed (0) takes the whole date, a day alone (1-99) the month
// and the year, a month and day (MMDD) the year.
constexpr std::int64_t complete_date(std::int64_t typed, std::int64_t last) {
  std::int64_t d = typed == 0 ? last : typed;
  if (d / 100 == 0) d += last / 100 % 100 * 100;
  if (d / 10000 == 0) d += last / 10000 * 10000;
  return d;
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

// ---- HRB010-DTHANI-EXTERNAL-WORK, the entry screens' side
// The fiscal-year start and the 20 period dates, written when an entry screen opens.
void publish_periods(const DJM::Rec& jm);
// The dates that publish_periods() wrote, as a screen opened from the entry screen finds them.
FiscalDates published_periods();
// The range in force, written before a date-range or preset screen is opened.
void offer_range(EntryRange range);
// The range as the date-range screen left it.
EntryRange offered_range();

}  // namespace hrb::journal
