#include "statements/common/cover.h"

#include <cstdlib>

#include "common/era.h"
#include "common/file_ids.h"
#include "common/opening.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/control.h"
#include "runtime/platform/clock.h"

namespace hrb::statements {
namespace {

// The last two digits of an era year, its sign dropped (a year before the era counts so too).
int two_digits(std::int64_t year) { return static_cast<int>(std::llabs(year) % 100); }

}  // namespace

CoverProposal cover_proposal(const DJM::Rec& company, std::int32_t today) {
  CoverProposal p;
  p.trade_name = company.get(DJM::JM_NAME);
  p.name = company.get(DJM::JM_DNAM);
  p.address1 = company.get(DJM::JM_ADR1);
  p.address2 = company.get(DJM::JM_ADR2);
  p.era = company.get(DJM::JM_NENGOUNM);
  const auto offset = static_cast<int>(company.get_int(DJM::JM_NENDIF));
  const auto start = static_cast<std::int32_t>(company.get_int(DJM::JM_KYMD));
  if (company.get_int(DJM::JM_RKBN) == 1)
    p.statement_year = (start / 10'000) % 100;
  else
    p.statement_year = two_digits(start / 10'000 - offset);   // whole years: 2023 at 2030 is 7
  p.prepared = two_digits(today / 10'000 - offset) * 10'000 + today % 10'000;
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
  text(c.prepared_era, v.era);
  number(c.statement_year, v.statement_year);
  number(c.prepared, v.prepared);
  return true;
}

}  // namespace hrb::statements
