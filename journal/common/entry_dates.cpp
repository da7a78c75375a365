#include "journal/common/entry_dates.h"

#include "common/calendar.h"
#include "common/records/hrb010_dthani_external_work.h"
#include "runtime/decimal/day.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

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
    date = complete_century(typed, dates);
    if (year_of(typed) >= 100 && date != typed) return {0, false};
  }
  if (date == 0) return {0, false};
  return {date, entry_day(date, rule)};
}

form::DateMade made_century_date(const form::DateTyped& typed, const FiscalDates& dates, const DateRule& rule, Shown shown,
                                 std::string refusal) {
  const CenturyDate d = century_date(typed.figure, typed.parts, dates, rule);
  if (!d.names_a_day) return form::DateMade::refused(refusal.empty() ? sj(date_message(DateCheck::Bad)) : std::move(refusal));
  return form::DateMade::as(shown == Shown::SixDigits ? calendar::six_digit_date(d.date) : d.date);
}

form::DateMade made_entry_date(const form::DateTyped& typed, std::int64_t last, const DateRule& rule, EntryRange range) {
  const std::int64_t date = complete_date(typed.figure, typed.parts, last);
  const DateCheck c = check_entry_date(date, rule, range, nullptr);
  if (c != DateCheck::Ok) return form::DateMade::refused(sj(date_message(c)));
  return form::DateMade::as(date);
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
