// The cover particulars a statements hub proposes from the company master, when its aggregation
// or its cover page made or re-initialised the statement record: the trade name, the name, the
// address, the era, the statement year and today as an era date.  Each record keeps what its
// fields hold (cut on a character: the farm record's farm name is 16 bytes).
#pragma once

#include <cstdint>
#include <string>

#include "common/records/djm.h"

namespace hrb::statements {

// The cover particulars proposed after the statement data was created or re-initialised.
struct CoverProposal {
  std::string trade_name, name, address1, address2;   // CP932, as the company master holds them
  std::string era;                                     // the company's era name, 4 bytes
  int statement_year = 0;                              // era year of the statement, 0-99
  int prepared = 0;                                    // today as era year, month, day: YYMMDD
  int from_month = 1, from_day = 1, to_month = 12, to_day = 31;
};

// From the company master record (the empty record when it cannot be read) and today's date
// (yyyymmdd).  The statement year: digits 3 and 4 of the fiscal-year start under a calendar
// kind of 1, else its year in the company's era; both years keep their last two digits.
[[nodiscard]] CoverProposal cover_proposal(const DJM::Rec& company, std::int32_t today);

}  // namespace hrb::statements
