// What the standard hub hands its sheets through the work area: the master image loaded from
// the records and read back, the edition of the forms decided on the calendar, and the sales of
// the 500,000,000-yen test.

#include <gtest/gtest.h>

#include "common/records/djm.h"
#include "common/records/dtx.h"
#include "common/records/dtx2.h"
#include "common/records/dtx3.h"
#include "runtime/text/text.h"
#include "tax/standard/work_area.h"

namespace hrb::tax::standard {
namespace {

W::Rec fresh() {
  W::Rec w;
  w.initialize();
  return w;
}

TEST(StandardWorkArea, TheImageOfTheRecordsAndTheFiguresReadBack) {
  Master m;
  for (int g = 0; g < 4; ++g) {
    RateFigures& f = m.groups[static_cast<std::size_t>(g)];
    f = {.sales = 1000 * (g + 1), .returns = -(g + 1), .exempt = 10 + g, .nontaxable = 20 + g,
         .purchases = 300 + g, .purchase_returns = 40 + g, .bad_debts = 50 + g, .collections = 60 + g};
  }
  for (int n = 1; n <= 27; ++n) m.lines[static_cast<std::size_t>(n - 1)] = 100 * n;
  m.notes = {1, 0, 1, 0, 1, 0};
  m.start = 60101;
  m.end = 61231;
  tax::Records r = build_records(m, divisors_of(true), 1);
  // Entry 6 of the older groups lives in DTX2.
  r.tx2.set(DTX2::TX2_URIKZ3P, 777);

  W::Rec w = fresh();
  w.set(W::FH2_L01.at(W::F), 5);         // the computation's part is not touched
  w.set(W::CTL_KEIRI_KB, 2);
  load_image(w, r);
  EXPECT_EQ(w.get(W::RSTX_KEY), "12");
  EXPECT_EQ(w.get_int(W::RSTX_KIKAN_TO), 61231);
  EXPECT_EQ(w.get_int(W::RSTX_URIKZ6P.at(1)), 4000);
  EXPECT_EQ(w.get_int(W::RSTX_UHEN5P.at(1)), -3);
  EXPECT_EQ(w.get_int(W::RSTX_URIKZ3P.at(6)), 777);
  EXPECT_EQ(w.get_int(W::RSTX_KAISYU6P), 63);
  EXPECT_EQ(w.get_int(W::RSTX_SHEN.at(4)), 43);
  EXPECT_EQ(w.get_int(W::RSTX_FUKI.at(3)), 1);
  EXPECT_EQ(w.view().substr(W::RSTX_UGOKEI3P.at(1).off, 7), "       ");
  EXPECT_EQ(w.view().substr(W::RSTX_UGOKEI6P.at(6).off, 6), "      ");
  EXPECT_EQ(w.view().substr(W::SNK_L.off, 162), w.view().substr(W::RSTX_SNK.off, 162));
  EXPECT_EQ(w.get_int(W::FH2_L01.at(W::F)), 5);
  EXPECT_EQ(w.get_int(W::CTL_KEIRI_KB), 2);

  EXPECT_EQ(master_of(w), m);
  // What the return form computed is what the store takes.
  w.set(W::SNK_L.at(26), 12345);
  EXPECT_EQ(master_of(w).lines[25], 12345);
}

TEST(StandardWorkArea, TheNewestFormsByTheCalendarDateOfThePeriodsEnd) {
  struct Case {
    const char* what;
    int date_mode, era_dif;
    std::int64_t end;
    bool new_rates, newest;
  };
  const Case cases[] = {
      {"western, the day before", 2, 0, 20200331, true, false},
      {"western, the first day", 2, 0, 20200401, true, true},
      {"older era's years run on past 30", 1, 1988, 320401, true, true},
      {"older era's years, the day before", 1, 1988, 320331, true, false},
      {"newest era's years", 1, 2018, 20401, true, true},
      {"a small year of the older era", 1, 1988, 20401, true, false},
      {"older rates only", 2, 0, 20210331, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    W::Rec w = fresh();
    w.set(W::CTL_DATE_MODE, c.date_mode);
    w.set(W::CTL_ERA_DIF, c.era_dif);
    w.set(W::CTL_KIKAN_TO, c.end);
    w.set(W::CTL_NEWRATE_SW, c.new_rates ? 1 : 0);
    EXPECT_EQ(newest_forms(w), c.newest);
  }
}

TEST(StandardWorkArea, HandOverSetsTheTestSalesForTheRightMonths) {
  W::Rec w = fresh();
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_RKBN, 2);
  jm.set(DJM::JM_KEIRIKB, 2);
  jm.set(DJM::JM_KYMD, 20240101);
  jm.set(DJM::JM_SYMD.at(13), 20241231);
  tax::Eras eras;
  eras.newest_name = sj("令和");
  eras.newest_offset = 2018;
  eras.older_offset = 1988;
  put_company(w, jm, eras);
  EXPECT_EQ(w.get(W::CTL_KAKE.at(4)), Decimal(110));
  EXPECT_EQ(w.get(W::CTL_RITU.at(3)), Decimal::from_scaled(624, 2));
  EXPECT_EQ(w.get_int(W::CTL_NENDO_FROM), 60101);

  tax::PeriodChoice p;
  p.stored_start = 20240401;
  p.stored_end = 20240630;
  p.era_offset = 2018;
  p.new_rates = true;
  put_period(w, p);
  w.set(W::RSTX_URIKZ6P.at(1), 110'000'000);   // 100,000,000 without tax
  w.set(W::RSTX_UHEN6P.at(1), 11'000'000);
  w.set(W::RSTX_MZEIURI5P, 40'000'000);        // exports count
  struct Case {
    int cls;
    std::int64_t sales;
  };
  for (const Case& c : {Case{3, 520'000'000}, Case{1, 130'000'000}}) {   // a quarter four times; a final return never
    hand_over(w, c.cls, eras);
    EXPECT_EQ(w.get_int(W::KZURI_DAKA), c.sales) << c.cls;
    EXPECT_EQ(w.get_int(W::CTL_KIKAN_KB), c.cls);
  }
  EXPECT_EQ(w.get_int(W::CTL_NEWFORM_SW), 1);
  EXPECT_EQ(w.get(W::CTL_NEWERA_NAME), sj("令和"));
}

}  // namespace
}  // namespace hrb::tax::standard
