#include "statements/common/cover.h"

#include <cstdlib>

#include "common/era.h"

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
    p.statement_year = two_digits(common::era_date(start, offset) / 10'000);
  // The era rule leaves the date 0 as 0; today is never 0.
  const std::int32_t era_today = common::era_date(today, offset);
  p.prepared = two_digits(era_today / 10'000) * 10'000 + today % 10'000;
  return p;
}

}  // namespace hrb::statements
