// The company's year of the dairy-cattle lists: its first day with a western year (the cut-off
// day) and both days in the company's calendar, named by its era letter.
#include <gtest/gtest.h>

#include "assets/cattle/cattle_reader.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

TEST(CattleYear, TheCutOffDayAndTheYearInTheCompanysCalendar) {
  struct Case {
    int calendar;               // JM-RKBN
    const char* era;            // JM-NENGOUNM
    std::int64_t first, last;   // JM-KYMD, JM-SYMD(12) as stored
    std::int64_t cut_off;
    YearDates year;
  };
  for (const Case& c : {
           Case{2, "", 20240101, 20241231, 20240101, {'@', 20240101, 20241231}},
           Case{1, "令和", 60101, 61231, 20240101, {'R', 60101, 61231}},
           Case{1, "平成", 310101, 311231, 20190101, {'H', 310101, 311231}},
           // Two-digit western years count from 1900, the last day with them.
           Case{2, "", 990401, 1000331, 19990401, {'@', 19990401, 20000331}},
       }) {
    DJM::Rec jm;
    jm.initialize();
    jm.set(DJM::JM_RKBN, c.calendar);
    jm.set(DJM::JM_NENGOUNM, sj(c.era));
    jm.set(DJM::JM_KYMD, c.first);
    EXPECT_EQ(cut_off_day(jm), c.cut_off) << c.first;
    const YearDates y = year_dates(c.cut_off, c.first, c.last);
    EXPECT_EQ(y.letter, c.year.letter) << c.first;
    EXPECT_EQ(y.first, c.year.first) << c.first;
    EXPECT_EQ(y.last, c.year.last) << c.first;
  }
}

}  // namespace
}  // namespace hrb::assets
