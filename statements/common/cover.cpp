#include "statements/common/cover.h"

#include <cstdlib>

#include "common/calendar.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/opening.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/control.h"
#include "runtime/platform/clock.h"

namespace hrb::statements {
namespace {

// The last two digits of an era year, its sign dropped.
int two_digits(std::int64_t year) { return static_cast<int>(std::llabs(year) % 100); }

// The days an era of offset `offset` holds, western yyyymmdd from `first` to before `end`: one of
// the table's by its first day up to the next one's; an era the table does not know (a name the
// company's era table adds) from the first day of the year after its offset.
struct Held {
  std::int64_t first, end;
};
Held days_held(int offset) {
  const auto& all = common::eras();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].offset == offset)
      return {all[i].start, i + 1 < all.size() ? all[i + 1].start : calendar::kAfterEveryDate};
  return {(offset + 1) * 10'000 + 101, calendar::kAfterEveryDate};
}

// A western date (or, `whole_year`, its year) as a cover names it: in the company's era where that
// era holds it (any day of the year for a year: 2019 is 令和1, and 平成31 for a company kept in
// 平成), else in the era the table of eras gives the day, so that a year is never named by its
// distance from an era that had not begun or had ended (2018 beside 令和 is 平成30, not 令和0).
struct Named {
  std::string era;   // 4 bytes CP932
  int year = 0;      // 0-99
};
Named named(const DJM::Rec& company, std::int32_t western8, bool whole_year) {
  const int offset = static_cast<int>(company.get_int(DJM::JM_NENDIF));
  const int year = western8 / 10'000;
  const Held h = days_held(offset);
  const bool held = whole_year ? h.first <= year * 10'000 + 1231 && h.end > year * 10'000 + 101
                               : h.first <= western8 && western8 < h.end;
  if (!held)
    if (const common::Era* e = common::era_of_date(western8)) return {common::era_name(e->letter), year - e->offset};
  return {std::string(company.get(DJM::JM_NENGOUNM)), two_digits(year - offset)};
}

}  // namespace

CoverProposal cover_proposal(const DJM::Rec& company, std::int32_t today) {
  CoverProposal p;
  p.trade_name = company.get(DJM::JM_NAME);
  p.name = company.get(DJM::JM_DNAM);
  p.address1 = company.get(DJM::JM_ADR1);
  p.address2 = company.get(DJM::JM_ADR2);
  const auto start = static_cast<std::int32_t>(company.get_int(DJM::JM_KYMD));
  if (company.get_int(DJM::JM_RKBN) == 1) {
    // Dates kept in era years: the start's year is the era year already.
    p.era = company.get(DJM::JM_NENGOUNM);
    p.statement_year = (start / 10'000) % 100;
  } else {
    const Named year = named(company, start, true);
    p.era = year.era;
    p.statement_year = year.year;
  }
  const Named prepared = named(company, today, false);
  p.prepared_era = prepared.era;
  p.prepared = prepared.year * 10'000 + today % 10'000;
  return p;
}

common::MasterOpening read_company_master(form::Program& p, DJM::Rec& jm) {
  common::FileIds ids;
  files::KeyedFile f(DJM::decl());
  const common::MasterOpening got = common::open_company_master(p, f, ids, files::OpenMode::Input, jm);
  if (f.is_open()) files::ignore(f.close(), "read only");
  return got;
}

days::Years statement_years(std::string_view era_name) {
  char letter = common::era_letter(era_name);
  if (letter == common::kWesternLetter)
    if (const common::Era* e = common::era_of_date(static_cast<std::int32_t>(platform::now().yyyymmdd()))) letter = e->letter;
  return common::date_years(letter);
}

void statement_year_field(form::Program& p, std::string_view year, std::string_view era) {
  p.date_years(year, [&p, era = std::string(era)] { return statement_years(p.field(era).text(4)); });
}

bool propose_cover(form::Program& p, const CoverControls& c) {
  DJM::Rec company;
  if (read_company_master(p, company) == common::MasterOpening::Failed) return false;
  const CoverProposal v = cover_proposal(company, static_cast<std::int32_t>(platform::now().yyyymmdd()));
  const auto text = [&p](std::string_view control, const std::string& value) {
    if (!control.empty()) p.field(control).set_text(value);
  };
  const auto number = [&p](std::string_view control, int value) {
    if (!control.empty()) p.field(control).set_value(value);
  };
  text(c.trade_name, v.trade_name);
  text(c.address1, v.address1);
  text(c.address2, v.address2);
  text(c.name, v.name);
  number(c.from_month, v.from_month);
  number(c.from_day, v.from_day);
  number(c.to_month, v.to_month);
  number(c.to_day, v.to_day);
  text(c.era, v.era);
  text(c.prepared_era, v.prepared_era);
  number(c.statement_year, v.statement_year);
  number(c.prepared, v.prepared);
  return true;
}

}  // namespace hrb::statements
