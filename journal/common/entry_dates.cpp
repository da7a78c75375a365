#include "journal/common/entry_dates.h"

#include <cstdlib>

#include "common/calendar.h"
#include "common/records/hrb010_dthani_external_work.h"
#include "runtime/decimal/day.h"
#include "runtime/shared/shared.h"

namespace hrb::journal {

namespace {
using W = HRB010_DTHANI_EXTERNAL_WORK;
std::int64_t num(const Decimal& d) { return d.to_int(); }
// The date rule of the company whose dates publish_periods() wrote last.
DateRule& kept_rule() {
  static DateRule rule;
  return rule;
}
}  // namespace

DateRule date_rule(const DJM::Rec& jm) {
  DateRule r;
  r.calendar_type = static_cast<int>(num(jm.get(DJM::JM_RKBN)));
  r.era_offset = static_cast<int>(num(jm.get(DJM::JM_NENDIF)));
  r.closing_date = num(jm.get(DJM::JM_SYMD.at(14)));
  r.last_date = num(jm.get(DJM::JM_SYMD.at(20)));
  return r;
}

std::int64_t reg_date(std::int64_t date, std::int64_t closing_date) {
  if (date == closing_date) return date;
  return reg_range_date(date);
}

std::int64_t reg_range_date(std::int64_t date) {
  const int m = month_of(date), d = day_of(date);
  if (m < 1 || m > 12 || d < 1 || d > 31) return 0;
  return date;
}

std::int64_t western_date(std::int64_t date, const DateRule& rule) {
  if (rule.calendar_type != 1) return date;
  return date + static_cast<std::int64_t>(rule.era_offset) * 10000;
}

FiscalDates fiscal_dates(const DJM::Rec& jm) {
  FiscalDates f;
  f.start = num(jm.get(DJM::JM_KYMD));
  for (int i = 1; i <= 20; ++i) f.periods[i - 1] = num(jm.get(DJM::JM_SYMD.at(i)));
  return f;
}

std::int64_t complete_century(std::int64_t date, const FiscalDates& dates) {
  const std::int64_t yy = date / 10000 % 100;
  auto with = [&](std::int64_t d) { return d / 1000000 * 1000000 + date % 1000000; };
  if (dates.start / 10000 % 100 == yy) return with(dates.start);
  for (std::int64_t d : dates.periods)
    if (d / 10000 % 100 == yy) return with(d);
  return 0;
}

bool entry_day(std::int64_t date, const DateRule& rule) {
  // A day of the calendar by the rule every date field checks, February's 29th in every year
  // divisible by 4 (the era offset added for an era calendar; a western year before the first
  // era is outside the period, not a wrong date); day 99 only as the closing-adjustment date.
  if (day_of(date) == 99) return date == rule.closing_date;
  const days::Years years = rule.calendar_type == 1 ? days::Years::era(rule.era_offset) : days::Years::any();
  return days::names_a_day(date, days::Names::YearMonthDay, years, days::Leap::EveryFourth);
}

namespace {
// The date of a two-digit year none of the company's dates has, in the century that puts it
// nearest the fiscal start's year (an era-year company's dates have none: the year as typed).
std::int64_t nearest_century(std::int64_t typed, std::int64_t start) {
  const std::int64_t yy = typed / 10000 % 100, start_year = start / 10000;
  std::int64_t best = yy;
  for (std::int64_t c = start_year / 100 - 1; c <= start_year / 100 + 1; ++c) {
    const std::int64_t y = c * 100 + yy;
    if (c >= 0 && std::abs(y - start_year) < std::abs(best - start_year)) best = y;
  }
  return best * 10000 + typed % 10000;
}
}  // namespace

CenturyDate century_date(std::int64_t typed, int parts, const FiscalDates& dates, const DateRule& rule) {
  if (parts == 0) {
    if (typed == 0) return {0, true};
    parts = typed < 100 ? 1 : typed < 10000 ? 2 : 3;
  }
  std::int64_t date = 0;
  if (parts == 2) {
    // The fiscal year's day of that month and day: from the fiscal start to the day before its
    // next year's.
    const std::int64_t md = typed % 10000;
    date = dates.start / 10000 * 10000 + md;
    if (md < dates.start % 10000) date += 10000;
  } else if (parts >= 3) {
    const bool whole_year = year_of(typed) >= 100;
    date = complete_century(typed, dates);
    if (date == 0 || (whole_year && date != typed)) {
      // A year outside the company's: a day of the calendar the company's years count in, a year
      // 00 as any other two-digit year (2000 beside western years; no year of an era).
      const std::int64_t outside = whole_year ? typed : nearest_century(typed, dates.start);
      return {outside, days::names_a_day(outside, days::Names::YearMonthDay,
                                         calendar::date_years(rule.calendar_type, rule.era_offset))};
    }
  }
  if (date == 0) return {0, false};
  return {date, entry_day(date, rule)};
}

bool in_company_years(std::int64_t date, const FiscalDates& dates) {
  return date != 0 && complete_century(date, dates) == date;
}

DateCheck check_entry_date(std::int64_t typed, const DateRule& rule, EntryRange range, std::int64_t* normalised) {
  const std::int64_t date = reg_date(calendar::date_digits(typed), rule.closing_date);
  if (normalised) *normalised = date;
  if (!entry_day(date, rule)) return DateCheck::Bad;
  if (date < range.start || date > range.end)
    return range.end < rule.last_date ? DateCheck::OutsideRange : DateCheck::OutsidePeriod;
  return DateCheck::Ok;
}

std::string_view date_message(DateCheck c) {
  switch (c) {
    case DateCheck::Bad: return "日付が正しくありません。";
    case DateCheck::OutsideRange: return "仕訳入力範囲内の日付を入力してください。";
    case DateCheck::OutsidePeriod: return "期間内の日付を入力してください。";
    case DateCheck::Ok: break;
  }
  return {};
}

void publish_periods(const DJM::Rec& jm) {
  auto& w = shared::record<W>();
  w.set(W::CJ_KISYU, jm.get(DJM::JM_KYMD));
  for (int i = 1; i <= 20; ++i) w.set(W::CJ_SYMD.at(i), jm.get(DJM::JM_SYMD.at(i)));
  kept_rule() = date_rule(jm);
}

DateRule published_rule() { return kept_rule(); }

FiscalDates published_periods() {
  auto& w = shared::record<W>();
  FiscalDates f;
  f.start = num(w.get(W::CJ_KISYU));
  for (int i = 1; i <= 20; ++i) f.periods[i - 1] = num(w.get(W::CJ_SYMD.at(i)));
  return f;
}

void offer_range(EntryRange range) {
  auto& w = shared::record<W>();
  w.set(W::CJ_DATE_S, range.start);
  w.set(W::CJ_DATE_E, range.end);
}

EntryRange offered_range() {
  auto& w = shared::record<W>();
  return {num(w.get(W::CJ_DATE_S)), num(w.get(W::CJ_DATE_E))};
}

}  // namespace hrb::journal
