// The return periods: each class's dates from the closing dates, the era each end is shown in,
// the dates kept in the company's form, the newer rates' decision, the quarter after a February
// closing date, a period that is not set, and the fiscal year and constants of the opening.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "runtime/text/text.h"
#include "tax/common/period.h"
#include "tax/simplified/work_area.h"

namespace hrb::tax {
namespace {

using W = simplified::WorkArea;
using simplified::group;
using Outcome = PeriodChoice::Outcome;

Eras eras() {
  Eras e;
  e.newest_name = sj("令和");
  e.older_name = sj("平成");
  e.newest_offset = 2018;
  e.older_offset = 1988;
  return e;
}

// A company master of monthly periods from `start` (YYYYMMDD in the company's form); entry 13
// the last month's end.
DJM::Rec company(int kind, std::int64_t start, const char* era = "令和", int nendif = 2018) {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_RKBN, kind);
  jm.set(DJM::JM_NENGOUNM, sj(era));
  jm.set(DJM::JM_NENDIF, nendif);
  jm.set(DJM::JM_KYMD, start);
  std::int64_t y = start / 10000, m = start / 100 % 100;
  for (int n = 1; n <= 12; ++n) {
    static const int ends[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::int64_t west = y + (kind == 1 ? nendif : 0);
    const bool leap = (west % 4 == 0 && west % 100 != 0) || west % 400 == 0;
    const int last = m == 2 && leap ? 29 : ends[m - 1];
    jm.set(DJM::JM_SYMD.at(n), y * 10000 + m * 100 + last);
    if (n == 12) jm.set(DJM::JM_SYMD.at(13), y * 10000 + m * 100 + last);
    if (++m == 13) m = 1, ++y;
  }
  return jm;
}

TEST(TaxPeriod, WesternCompanyAcrossTheChangeOfEra) {
  const DJM::Rec jm = company(2, 20190401);
  PeriodChoice p = choose_period(1, jm, eras());
  ASSERT_EQ(p.outcome, Outcome::Chosen);
  EXPECT_EQ(p.shown_start, 310401);
  EXPECT_EQ(p.shown_end, 20331);
  EXPECT_EQ(p.start_era, sj("平成"));
  EXPECT_EQ(p.end_era, sj("令和"));
  EXPECT_FALSE(p.start_newest);
  EXPECT_TRUE(p.end_newest);
  EXPECT_EQ(p.stored_start, 20190401);
  EXPECT_EQ(p.stored_end, 20200331);
  EXPECT_EQ(p.era_offset, 2018);
  EXPECT_TRUE(p.new_rates);
  EXPECT_EQ(p.rate_view, 1);

  p = choose_period(3, jm, eras());   // April to June 2019: the older rates only
  EXPECT_EQ(p.shown_start, 310401);
  EXPECT_EQ(p.shown_end, 10630);
  EXPECT_FALSE(p.new_rates);
  EXPECT_EQ(p.rate_view, 2);
}

TEST(TaxPeriod, QuartersOfACalendarYearAndTheNewerRates) {
  const DJM::Rec jm = company(2, 20190101);
  struct Case {
    int cls;
    std::int64_t start, end;
    bool new_rates;
  };
  for (const Case& c : std::vector<Case>{{2, 20190101, 20190630, false},
                                         {3, 20190101, 20190331, false},
                                         {4, 20190401, 20190630, false},
                                         {5, 20190701, 20190930, false},
                                         {6, 20191001, 20191231, true},
                                         {1, 20190101, 20191231, true}}) {
    const PeriodChoice p = choose_period(c.cls, jm, eras());
    SCOPED_TRACE(c.cls);
    EXPECT_EQ(p.stored_start, c.start);
    EXPECT_EQ(p.stored_end, c.end);
    EXPECT_EQ(p.new_rates, c.new_rates);
  }
  // A period ending on 30 April 2019 ends in the older era.
  const PeriodChoice april = choose_period(3, company(2, 20190201), eras());
  EXPECT_EQ(april.shown_end, 310430);
  EXPECT_EQ(april.end_era, sj("平成"));
  EXPECT_FALSE(april.new_rates);
}

TEST(TaxPeriod, EraYearCompanies) {
  // Still counting the older era: from year 31 month 5 shown in the newest one.
  PeriodChoice p = choose_period(1, company(1, 310401, "平成", 1988), eras());
  EXPECT_EQ(p.shown_start, 310401);
  EXPECT_EQ(p.shown_end, 20331);
  EXPECT_EQ(p.end_era, sj("令和"));
  EXPECT_TRUE(p.end_newest);
  EXPECT_EQ(p.stored_end, 320331);
  EXPECT_EQ(p.era_offset, 30);
  EXPECT_TRUE(p.new_rates);
  // In the newest era, an end in its year 1 before May stands for the older era's year 31.
  p = choose_period(3, company(1, 10101), eras());
  EXPECT_FALSE(p.new_rates);
  EXPECT_EQ(p.stored_end, 310331);
  EXPECT_EQ(p.shown_end, 310331);
}

// The tax books' range in the company's own calendar, named: a western company's days in four-digit
// years, an era-year company's in its era, whichever era that is.
TEST(TaxPeriod, ADayOfTheCompanysCalendarNamesItsCalendar) {
  struct Case {
    int kind;
    const char* era;
    int nendif;
    std::int64_t day;
    const char* want;
  };
  for (const Case& c : {Case{2, "令和", 2018, 20240101, "2024年 1月 1日"}, Case{2, "令和", 2018, 20191231, "2019年12月31日"},
                        Case{1, "令和", 2018, 60101, "令和 6年 1月 1日"}, Case{1, "令和", 2018, 61231, "令和 6年12月31日"},
                        Case{1, "平成", 1988, 310430, "平成31年 4月30日"}}) {
    const DJM::Rec jm = company(c.kind, c.day, c.era, c.nendif);
    EXPECT_EQ(to_utf8(tax::calendar_day_text(jm, c.day)), c.want) << c.day;
  }
}

// A chosen period's days as the return screens show them: a western company's in four-digit years
// on either side of the change of era, an era-year company's in the era the choice gave each end
// (the newest for a company still counting the older era past its end).
TEST(TaxPeriod, AChosenPeriodsDaysNameTheirCalendar) {
  struct Case {
    int kind;
    const char* era;
    int nendif;
    std::int64_t start;
    const char *want_start, *want_end;
  };
  for (const Case& c : {Case{2, "令和", 2018, 20190401, "2019年 4月 1日", "2020年 3月31日"},
                        Case{2, "令和", 2018, 20240101, "2024年 1月 1日", "2024年12月31日"},
                        Case{1, "令和", 2018, 60101, "令和 6年 1月 1日", "令和 6年12月31日"},
                        Case{1, "平成", 1988, 350101, "令和 5年 1月 1日", "令和 5年12月31日"}}) {
    const DJM::Rec jm = company(c.kind, c.start, c.era, c.nendif);
    const PeriodChoice p = choose_period(1, jm, eras());
    ASSERT_EQ(p.outcome, Outcome::Chosen) << c.start;
    EXPECT_EQ(to_utf8(period_day_text(jm, p.shown_start, p.start_era)), c.want_start) << c.start;
    EXPECT_EQ(to_utf8(period_day_text(jm, p.shown_end, p.end_era)), c.want_end) << c.start;
  }
}

TEST(TaxPeriod, TheQuarterAfterAFebruaryClosingDate) {
  // Fiscal years from 1 December: the third closing date is the end of February.
  struct Case {
    std::int64_t start, third_closing, second_quarter;
  };
  for (const Case& c : std::vector<Case>{{51201, 60229, 60301},     // 2024 has a 29 February
                                         {41201, 50228, 50301},     // 2023 has none
                                         {51201, 60228, 60229}}) {  // a 28th kept in a leap year
    DJM::Rec jm = company(1, c.start);
    jm.set(DJM::JM_SYMD.at(3), c.third_closing);
    const PeriodChoice p = choose_period(4, jm, eras());
    ASSERT_EQ(p.outcome, Outcome::Chosen) << c.third_closing;
    EXPECT_EQ(p.stored_start, c.second_quarter);
    EXPECT_EQ(p.shown_start, c.second_quarter);
  }
  // Western years: the day after 29 February of a leap year is 1 March, never 29 February; a
  // 29 February of a year without one ends February too, so the quarter starts on 1 March.
  for (const auto& [start, third_closing, second_quarter] :
       std::vector<std::array<std::int64_t, 3>>{{20231201, 20240229, 20240301}, {20221201, 20230229, 20230301}}) {
    DJM::Rec jm = company(2, start);
    jm.set(DJM::JM_SYMD.at(3), third_closing);
    const PeriodChoice p = choose_period(4, jm, eras());
    ASSERT_EQ(p.outcome, Outcome::Chosen) << third_closing;
    EXPECT_EQ(p.stored_start, second_quarter);
  }
}

TEST(TaxPeriod, APeriodWhoseClosingDateIsNoDateIsRefused) {
  DJM::Rec jm = company(2, 20240101);
  jm.set(DJM::JM_SYMD.at(3), 20240399);     // the third period is not used
  EXPECT_EQ(choose_period(3, jm, eras()).outcome, Outcome::NotSet);
  EXPECT_EQ(choose_period(4, jm, eras()).outcome, Outcome::NotSet);
  EXPECT_EQ(choose_period(2, jm, eras()).outcome, Outcome::Chosen);
  EXPECT_EQ(choose_period(1, jm, eras()).outcome, Outcome::Chosen);
  DJM::Rec era = company(1, 41201);
  era.set(DJM::JM_SYMD.at(3), 50229);       // 2023 has no 29 February
  EXPECT_EQ(choose_period(4, era, eras()).outcome, Outcome::NotSet);
  for (int cls : {0, 7, 9}) EXPECT_EQ(choose_period(cls, jm, eras()).outcome, Outcome::NotAClass);
}

TEST(TaxPeriod, PutPeriodFillsTheWorkArea) {
  W::Rec w;
  w.initialize();
  simplified::put_period(w, choose_period(1, company(2, 20190401), eras()));
  EXPECT_EQ(w.get_int(W::RSTX_KIKAN_STYMD), 20190401);
  EXPECT_EQ(w.get_int(W::RSTX_KIKAN_ENYMD), 20200331);
  EXPECT_EQ(w.get_int(W::RSTX_NENDIF), 2018);
  EXPECT_EQ(w.get(W::RSTX_EN_NENGOU), sj("令和"));
  EXPECT_EQ(w.get_int(W::RSTX_ST_SINNENGOU_SW), 0);
  EXPECT_EQ(w.get_int(W::RSTX_EN_SINNENGOU_SW), 1);
  EXPECT_EQ(w.get_int(W::RSTX_SINZEIRITU_SW), 1);
  EXPECT_EQ(w.get_int(W::RSTX_KIKAN_KB), 1);
}

TEST(TaxPeriod, TheOpeningsConstants) {
  W::Rec w;
  w.initialize();
  DJM::Rec jm = company(2, 20190401);
  jm.set(DJM::JM_KEIRIKB, 2);
  jm.set(DJM::JM_SYGS, 3);
  jm.set(DJM::JM_NAME, sj("山田商店"));
  const auto [kist, kien] = simplified::open_company(w, jm, eras());
  EXPECT_EQ(kist, 310401);
  EXPECT_EQ(kien, 20331);
  EXPECT_EQ(w.get_int(W::RSTX_KISYU_DISP), 310401);
  EXPECT_EQ(w.get_int(W::RSTX_KIMATU), 20200331);
  EXPECT_EQ(w.get(W::RSTX_KISYU_NENGOU), sj("平成"));
  EXPECT_EQ(w.get(W::RSTX_KIMATU_NENGOU), sj("令和"));
  EXPECT_EQ(w.get_int(W::RSTX_SYGS), 3);
  EXPECT_EQ(text::rtrim(w.get(W::RSTX_JM_NAME)), sj("山田商店"));
  const std::vector<Decimal> inclusive = {105, 108, 108, 110};
  const std::vector<Decimal> national = {Decimal::from_scaled(400, 2), Decimal::from_scaled(630, 2),
                                         Decimal::from_scaled(624, 2), Decimal::from_scaled(780, 2)};
  for (int g = 0; g < kGroups; ++g) {
    EXPECT_EQ(w.get(group(g).factor), inclusive[static_cast<std::size_t>(g)]);
    EXPECT_EQ(w.get(group(g).national_rate), national[static_cast<std::size_t>(g)]);
  }
  jm.set(DJM::JM_KEIRIKB, 0);   // anything but 2: tax-exclusive factors
  simplified::open_company(w, jm, eras());
  for (int g = 0; g < kGroups; ++g) EXPECT_EQ(w.get(group(g).factor), Decimal(100));
  // An era-year company's dates are shown as held.
  const auto [s1, e1] = simplified::open_company(w, company(1, 60101), eras());
  EXPECT_EQ(s1, 60101);
  EXPECT_EQ(e1, 61231);
}

}  // namespace
}  // namespace hrb::tax
