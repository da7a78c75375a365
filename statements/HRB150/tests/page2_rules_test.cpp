// The special deduction's rows and limit, and the cover's proposals.

#include <gtest/gtest.h>

#include "runtime/text/text.h"
#include "statements/HRB150/page2_rules.h"

namespace hrb::hrb150 {
namespace {

TEST(DeductionLimit, WholeTenThousandsUpTo990000) {
  for (std::int64_t ok : {0, 100'000, 350'000, 550'000, 650'000, 990'000}) EXPECT_TRUE(valid_deduction_limit(ok));
  for (std::int64_t bad : {-10'000, 1'000'000, 655'000, 1, 9'999}) EXPECT_FALSE(valid_deduction_limit(bad));
}

TEST(Deduction, BothRowsStayWithinTheLimit) {
  struct Case { std::int64_t r4, r5, limit, first, second; };
  const Case cases[] = {
      {500'000, 3'000'000, 350'000, 350'000, 0},
      {100'000, 3'000'000, 350'000, 100'000, 250'000},
      {0, 200'000, 350'000, 0, 200'000},                 // the business income is the lesser
      {0, 3'000'000, 650'000, 0, 650'000},
      {300'000, 3'000'000, 100'000, 100'000, 0},
      {350'000, 1'000, 350'000, 350'000, 0},             // ④ equal to the limit
      {-200'000, 3'000'000, 350'000, 0, 350'000},        // a loss in ④ lifts nothing above the limit
      {100'000, -50'000, 350'000, 100'000, 0},           // a loss in ⑤ deducts nothing
      {-1, -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r4);
    const std::int64_t first = deduction_first(c.r4, c.limit);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(deduction_second(first, c.r5, c.limit), c.second);
  }
  // An overtyped ⑥ beyond the limit leaves nothing for ⑦, never a negative deduction.
  EXPECT_EQ(deduction_second(400'000, 3'000'000, 350'000), 0);
}

DJM::Rec company(int calendar, std::int32_t start, int offset) {
  DJM::Rec r;
  r.initialize();
  r.set(DJM::JM_NAME, sj("青空商店"));
  r.set(DJM::JM_DNAM, sj("山田太郎"));
  r.set(DJM::JM_ADR1, sj("東京都千代田区"));
  r.set(DJM::JM_NENGOUNM, sj("令和"));
  r.set(DJM::JM_RKBN, calendar);
  r.set(DJM::JM_KYMD, start);
  r.set(DJM::JM_NENDIF, offset);
  return r;
}

TEST(CoverProposal, ParticularsYearAndDateByTheEraRule) {
  const CoverProposal p = cover_proposal(company(2, 20210101, 2018), 20220315);
  EXPECT_EQ(p.trade_name, company(2, 0, 0).get(DJM::JM_NAME));
  EXPECT_EQ(p.name.substr(0, 8), sj("山田太郎"));
  EXPECT_EQ(p.era, sj("令和"));
  EXPECT_EQ(p.statement_year, 3);
  EXPECT_EQ(p.prepared, 40315);
  EXPECT_EQ(p.from_month * 100 + p.from_day, 101);
  EXPECT_EQ(p.to_month * 100 + p.to_day, 1231);

  // The year in the company's era where that era holds a day of it, else in the era the table of
  // eras gives the start; never the distance from an era that had not begun or had ended.
  // (Before, a year before the company's era was the difference unsigned: 2023 beside an era of
  // offset 2030 gave 7, 2018 beside 令和 0.)
  struct Case { int calendar; std::int32_t start; int offset; int year; const char* era; };
  const Case years[] = {
      {2, 20190401, 2018, 1, "令和"}, {2, 20190101, 2018, 1, "令和"},   // 令和 holds days of 2019
      {2, 20190401, 1988, 31, "令和"},                                 // the company's era, by offset
      {1, 20030401, 1988, 3, "令和"},   // calendar kind 1: digits 3 and 4, whatever the offset
      {2, 20240101, 0, 24, "令和"},     // no era offset: the western year's last two digits
      {2, 20230101, 2018, 5, "令和"},
      {2, 20180101, 2018, 30, "平成"},   // before 令和: the era of the table
      {2, 20240101, 1988, 6, "令和"},    // after 平成 ended
      {2, 20230101, 2030, 5, "令和"}, {2, 20231231, 2030, 5, "令和"},   // before an era the table does not know
      {2, 20310101, 2030, 1, "令和"},    // in it: counted from its offset, its name the company's
  };
  for (const Case& c : years) {
    SCOPED_TRACE(c.start);
    const CoverProposal p = cover_proposal(company(c.calendar, c.start, c.offset), 20240501);
    EXPECT_EQ(p.statement_year, c.year);
    EXPECT_EQ(to_utf8(p.era), c.era);
  }
  // Today the same way, by the day: in an era the company's era name stands beside, the table's
  // before it (2019-03-01 beside 令和 is 平成31).
  struct Day { std::int32_t today; int offset; int prepared; const char* era; };
  for (const Day& d : {Day{20240501, 2030, 60501, "令和"}, Day{20190301, 2018, 310301, "平成"},
                       Day{20190501, 2018, 10501, "令和"}, Day{20240501, 1988, 60501, "令和"}}) {
    SCOPED_TRACE(d.today);
    const CoverProposal p = cover_proposal(company(2, 20240101, d.offset), d.today);
    EXPECT_EQ(p.prepared, d.prepared);
    EXPECT_EQ(to_utf8(p.prepared_era), d.era);
  }
}

TEST(CoverProposal, TheEmptyCompanyRecordProposesBlanksAndTheWesternYear) {
  DJM::Rec empty;
  empty.initialize();
  const CoverProposal p = cover_proposal(empty, 20250107);
  EXPECT_EQ(p.trade_name, std::string(40, ' '));
  EXPECT_EQ(p.era, "    ");
  EXPECT_EQ(p.prepared_era, "    ");
  EXPECT_EQ(p.statement_year, 0);
  EXPECT_EQ(p.prepared, 250107);
}

}  // namespace
}  // namespace hrb::hrb150
