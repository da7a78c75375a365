#include "tax/common/period.h"

#include <array>
#include <cstdlib>

#include "common/calendar.h"
#include "common/era.h"
#include "runtime/text/text.h"

namespace hrb::tax {

namespace {

constexpr std::int64_t year_of(std::int64_t d) { return d / 10000; }
constexpr std::int64_t month_of(std::int64_t d) { return d / 100 % 100; }
constexpr std::int64_t with_year(std::int64_t d, std::int64_t y) { return y * 10000 + d % 10000; }

// From 1 May 2019 a western date takes the newest era.
constexpr bool from_new_era(std::int64_t western) {
  return year_of(western) > 2019 || (year_of(western) == 2019 && month_of(western) >= 5);
}

std::string four(std::string_view s) { return text::fit(s, 4); }

// The closing date entries a class's period needs: start (0 the fiscal-year start) and end.
struct Span { int start_entry; int end_entry; };
constexpr std::array<Span, 6> kSpans = {{{0, 13}, {0, 6}, {0, 3}, {3, 6}, {6, 9}, {9, 13}}};

// The era of one date of the period choice (start or end).
struct EraStep {
  int offset = 0;
  std::string era;
  bool newest = false;
  int rate_view = 2;
};

EraStep era_step(std::int64_t date, const DJM::Rec& jm, const Eras& eras, bool is_end, int rate_view) {
  EraStep s;
  s.rate_view = rate_view;
  if (jm.get_int(DJM::JM_RKBN) == 1) {
    const std::string own = four(jm.get(DJM::JM_NENGOUNM));
    s.era = own;
    s.rate_view = own == eras.newest_name ? 1 : 2;
    if (own == eras.older_name &&
        (year_of(date) > 31 || (year_of(date) == 31 && month_of(date) > 4))) {
      s.offset = 30;
      s.era = eras.newest_name;
      s.newest = true;
      if (is_end) s.rate_view = 1;
    }
    return s;
  }
  if (from_new_era(date)) {
    s.offset = eras.newest_offset;
    s.era = eras.newest_name;
    s.newest = true;
    if (is_end) s.rate_view = 1;
  } else {
    s.offset = eras.older_offset;
    s.era = eras.older_name;
    if (is_end) s.rate_view = 2;
  }
  return s;
}

std::int64_t shown_by(std::int64_t date, int offset) {
  return with_year(date, std::llabs(year_of(date) - offset));
}

}  // namespace

files::Got<Eras> read_eras(files::KeyedFile& cms) {
  SCMS::Rec key;
  key.initialize();
  key.set(SCMS::CMS_KEY, 1);
  const files::Got<SCMS::Rec> r = cms.get(key);
  return files::Got<Eras>(r.status(), r ? eras_of(*r) : Eras{});
}

Eras eras_of(const SCMS::Rec& scms) {
  Eras e;
  e.newest_name = std::string(scms.get(SCMS::CMS_NENGOUNM.at(1)));
  e.older_name = std::string(scms.get(SCMS::CMS_NENGOUNM.at(2)));
  e.newest_offset = static_cast<int>(scms.get_int(SCMS::CMS_NENDIF.at(1)));
  e.older_offset = static_cast<int>(scms.get_int(SCMS::CMS_NENDIF.at(2)));
  return e;
}

std::string period_name(int cls) {
  static const std::array<const char*, 6> kNames = {"決算時確定申告",     "中間（半期）申告",   "第１四半期中間申告",
                                                    "第２四半期中間申告", "第３四半期中間申告", "第４四半期中間申告"};
  if (cls < 1 || cls > 6) return {};
  return sj(kNames[static_cast<std::size_t>(cls - 1)]);
}

PeriodChoice choose_period(int cls, const DJM::Rec& jm, const Eras& eras) {
  PeriodChoice p;
  p.cls = cls;
  if (cls < 1 || cls > 6) return p;
  const bool era_years = jm.get_int(DJM::JM_RKBN) != 2;
  const int offset = era_years ? static_cast<int>(jm.get_int(DJM::JM_NENDIF)) : 0;
  const Span span = kSpans[static_cast<std::size_t>(cls - 1)];
  // Every closing date the period needs must be a date: a day 99 marks a period not used, and
  // stepping or counting up to it would run into the following months.
  const std::int64_t end = jm.get_int(DJM::JM_SYMD.at(span.end_entry));
  std::int64_t start = jm.get_int(DJM::JM_KYMD);
  if (!calendar::is_calendar_date(end, offset)) {
    p.outcome = PeriodChoice::Outcome::NotSet;
    return p;
  }
  if (span.start_entry != 0) {
    const std::int64_t before = jm.get_int(DJM::JM_SYMD.at(span.start_entry));
    // After a western company's closing date of 29 February the quarter starts on 1 March, also
    // in a year without that day: the closing date names the month's end.
    const bool february_end = !era_years && before % 10000 == 229;
    if (!february_end && !calendar::is_calendar_date(before, offset)) {
      p.outcome = PeriodChoice::Outcome::NotSet;
      return p;
    }
    start = february_end ? before / 10000 * 10000 + 301 : calendar::day_after(before, offset);
  }
  p.outcome = PeriodChoice::Outcome::Chosen;

  const EraStep s = era_step(start, jm, eras, false, 2);
  p.shown_start = shown_by(start, s.offset);
  p.start_era = s.era;
  p.start_newest = s.newest;
  p.stored_start = start;

  const EraStep e = era_step(end, jm, eras, true, s.rate_view);
  p.shown_end = shown_by(end, e.offset);
  p.end_era = e.era;
  p.end_newest = e.newest;
  p.era_offset = e.offset;
  p.rate_view = e.rate_view;
  // Stored in the company's form: the offset added back for a western company or a company
  // shown in the newest era; otherwise the shown date is the company's own.
  p.stored_end = jm.get_int(DJM::JM_RKBN) == 2 || e.offset == 30 ? with_year(p.shown_end, year_of(p.shown_end) + e.offset)
                                                                 : p.shown_end;
  if (jm.get_int(DJM::JM_RKBN) == 2 || s.offset == 30)
    p.stored_start = with_year(p.shown_start, year_of(p.shown_start) + s.offset);
  else
    p.stored_start = p.shown_start;

  // The newer rates: a period ending in the newest era, from October 2019.
  const std::int64_t y = year_of(p.stored_end), m = month_of(p.stored_end);
  if (p.end_era != eras.newest_name) {
    p.new_rates = false;
    p.rate_view = 2;
  } else if (y == 2019 || y == 1 || y == 31) {
    if (m >= 10) {
      p.new_rates = true;
    } else {
      p.new_rates = false;
      p.rate_view = 2;
      if (m < 5) {
        p.stored_end = with_year(p.stored_end, 31);
        p.shown_end = p.stored_end;
      }
    }
  } else {
    p.new_rates = true;
  }
  return p;
}

ShownDate fiscal_year_date(std::int64_t date, int calendar_kind, const Eras& eras) {
  int offset = 0;
  if (calendar_kind != 1) offset = from_new_era(date) ? eras.newest_offset : eras.older_offset;
  ShownDate s;
  s.shown = shown_by(date, offset);
  s.era = sj(offset == eras.older_offset ? "平成" : "令和");
  return s;
}

std::string calendar_day_text(const DJM::Rec& jm, std::int64_t stored_day) {
  return common::calendar_date_text(calendar::date_digits(stored_day), common::era_letter_by_offset(calendar::era_offset(jm)));
}

std::string period_day_text(const DJM::Rec& jm, std::int64_t shown, std::string_view era) {
  const char letter = common::era_letter(era);
  if (jm.get_int(DJM::JM_RKBN) == 2)
    return calendar_day_text(jm, common::western_date(static_cast<std::int32_t>(shown), letter));
  return common::calendar_date_text(shown, letter);
}

std::string stored_period_text(const DJM::Rec& jm, const Eras& eras, std::int64_t shown_start, std::int64_t shown_end,
                               const PeriodChoice& now) {
  const std::int64_t near = year_of(common::western_date(static_cast<std::int32_t>(calendar::date_digits(now.shown_start)),
                                                         common::era_letter(now.start_era)));
  const auto day = [&](std::int64_t shown) {
    const std::int64_t by_newest = year_of(shown) + eras.newest_offset, by_older = year_of(shown) + eras.older_offset;
    const bool older = std::llabs(by_older - near) < std::llabs(by_newest - near);
    return period_day_text(jm, shown, older ? eras.older_name : eras.newest_name);
  };
  return day(shown_start) + sj("～") + day(shown_end);
}

}  // namespace hrb::tax
