// The return periods of a fiscal year and how the consumption-tax returns show and store their
// dates: the period classes 1-6 with their names, start and end from the company master's
// closing dates, the era of each shown date, the fiscal year as the hub shows it, and whether a
// period may hold figures of the newer rates (reduced 8 % and 10 %).
//
//   tax::Eras eras = tax::eras_of(scms);                 // entries 1 and 2 of the era table
//   tax::PeriodChoice p = tax::choose_period(4, jm, eras);
//   if (p.outcome == tax::PeriodChoice::Outcome::NotSet) ...;   // "該当の申告期間は設定されていません"
//
// Dates are 8-digit YYYYMMDD.  The company master holds them in the company's calendar form: the
// western year (calendar kind 2) or the year of the company's own era (kind 1).  The hub shows
// era years: a western company's dates take the newest era's offset from 1 May 2019 on and the
// older era's before; an era-year company keeps its years, except that a company still counting
// the older era shows its dates from year 31 month 5 on in the newest era (offset 30).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/records/djm.h"
#include "common/records/scms.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"

namespace hrb::tax {

// A day the company's calendar gives (a stored date: the year of the company's own era for an
// era-year company, the western year otherwise) with the calendar named, as the tax books print
// their range: "令和 6年 1月 1日", "2024年 1月 1日" (CP932, 16 bytes at most).
std::string calendar_day_text(const DJM::Rec& jm, std::int64_t stored_day);

// A day of a chosen period (PeriodChoice's shown date and its era name) with its calendar named,
// as the return screens show the period: in the era the choice gave it for an era-year company
// ("令和 6年 4月 1日", also for a company still counting the older era past its end), in the western
// year for a western company ("2024年 4月 1日").  CP932, 16 bytes at most.
std::string period_day_text(const DJM::Rec& jm, std::int64_t shown, std::string_view era);

// The newest era (entry 1 of the management file's era table) and the one before it (entry 2):
// name (4 bytes CP932) and offset (western year minus era year).
struct Eras {
  std::string newest_name = std::string(4, ' ');
  std::string older_name = std::string(4, ' ');
  int newest_offset = 0;
  int older_offset = 0;
};
Eras eras_of(const SCMS::Rec& scms);
// The eras of the management file's record "1" read from `cms` (open for input); none when the
// file has no such record (the caller keeps the default Eras), failed() when it could not be read.
files::Got<Eras> read_eras(files::KeyedFile& cms);

// The name of a period class 1-6 (CP932): "決算時確定申告" ... "第４四半期中間申告".
std::string period_name(int cls);

struct PeriodChoice {
  enum class Outcome {
    Chosen,
    NotAClass,   // not one of 1-6
    NotSet,      // a closing date the class needs is no calendar date (day 99: period unused)
  };
  Outcome outcome = Outcome::NotAClass;
  int cls = 0;
  std::int64_t shown_start = 0, shown_end = 0;    // era year (4 digits), month, day
  std::int64_t stored_start = 0, stored_end = 0;  // in the company's calendar form
  int era_offset = 0;                             // of the end's conversion
  std::string start_era, end_era;                 // era names, 4 bytes CP932
  bool start_newest = false, end_newest = false;  // the date was given the newest era
  bool new_rates = false;                         // RSTX-SINZEIRITU-SW
  int rate_view = 2;                              // 1 the newer rates' columns, 2 the older
};
PeriodChoice choose_period(int cls, const DJM::Rec& jm, const Eras& eras);

// The period a stored master names (its shown start and end, era years as the hub showed them
// then) with its calendar named as period_day_text names the period chosen now `now`: each date
// in the era of the two the management file names that puts it nearer the year of `now`, so that
// a master of 平成31 read beside a period of 令和 2 is named in 平成.  "2024年 1月 1日～2024年12月31日"
// (CP932).
std::string stored_period_text(const DJM::Rec& jm, const Eras& eras, std::int64_t shown_start, std::int64_t shown_end,
                               const PeriodChoice& now);

// The fiscal year as the hub opens: a date of the company master and the era it is shown in.
struct ShownDate {
  std::int64_t shown = 0;
  std::string era;        // "平成" or "令和" (CP932)
};
ShownDate fiscal_year_date(std::int64_t date, int calendar_kind, const Eras& eras);

}  // namespace hrb::tax
