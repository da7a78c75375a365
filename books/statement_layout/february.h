// The February month end of a printed period date: a February date with day 28 or more gets the
// real last day of its month, 29 in a Gregorian leap year and 28 otherwise.  An era date (date
// style 1) is judged on its western year (the era year plus the company's year offset, four
// digits kept) and keeps its era year.  Both editions of the statement-layout print use it.
//
//   date = books::statement::february_end(date, jm.get_int(DJM::JM_RKBN), jm.get_int(DJM::JM_NENDIF));
#pragma once

#include <cstdint>

namespace hrb::books::statement {

std::int64_t february_end(std::int64_t yyyymmdd, std::int64_t date_style, std::int64_t year_offset);

}  // namespace hrb::books::statement
