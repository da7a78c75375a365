// The ledger print's own rules: the period table of the print selection and its date lookups, the
// checks before a run, the form of a paper, the carried-forward caption, the printed tax-class
// label, the first page number and the last day of February.
#include <gtest/gtest.h>

#include "books/HRB070/print_rules.h"
#include "common/calendar.h"
#include "common/records/szr.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::hrb070 {
namespace {

// Closing dates as given (20 of them), from the year start `start`.
DJM::Rec company(long long start, const std::array<long long, 20>& symd, int rkbn = 2, int nendif = 0) {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_RKBN, rkbn);
  jm.set(DJM::JM_NENDIF, nendif);
  jm.set(DJM::JM_KYMD, start);
  for (int n = 1; n <= 20; ++n) jm.set(DJM::JM_SYMD.at(n), symd[static_cast<std::size_t>(n - 1)]);
  return jm;
}

// Month ends of 2024, 13 not in use, 14 the closing adjustment, 15-20 January to June 2025.
const std::array<long long, 20> kMonthEnds = {20240131, 20240229, 20240331, 20240430, 20240531, 20240630, 20240731,
                                              20240831, 20240930, 20241031, 20241130, 20241231, 20241231, 20241299,
                                              20250131, 20250228, 20250331, 20250430, 20250531, 20250630};
// Closing on the 20th: the year runs from 21 December 2023 to 20 December 2024, 13 in use (to the
// 31st), 14 its closing day 99.
const std::array<long long, 20> kTwentieth = {20240120, 20240220, 20240320, 20240420, 20240520, 20240620, 20240720,
                                              20240820, 20240920, 20241020, 20241120, 20241220, 20241231, 20241299,
                                              20250120, 20250220, 20250320, 20250420, 20250520, 20250620};

TEST(PrintPeriods, EachPeriodStartsTheDayAfterThePreviousCloses) {
  struct Case {
    const char* what;
    DJM::Rec jm;
    int n;
    long long first, last;
    int first_mark, last_mark;
    bool empty;
  };
  const DJM::Rec ends = company(20240101, kMonthEnds), twentieth = company(20231221, kTwentieth);
  const Case cases[] = {
      {"period 1 from the year start", ends, 1, 20240101, 20240131, 0, 0, false},
      {"March after a leap February", ends, 3, 20240301, 20240331, 0, 0, false},
      {"13 not in use holds nothing", ends, 13, 20250101, 20241231, 1, 0, true},
      {"14 the closing day alone", ends, 14, 20241299, 20241299, 0, 0, false},
      {"15 the month after the year", ends, 15, 20250101, 20250131, 1, 1, false},
      {"20", ends, 20, 20250601, 20250630, 1, 1, false},
      {"the 20th: period 1 from the year start", twentieth, 1, 20231221, 20240120, 0, 0, false},
      {"the 20th: February from 21 January", twentieth, 2, 20240121, 20240220, 0, 0, false},
      {"the 20th: March from 21 February", twentieth, 3, 20240221, 20240320, 0, 0, false},
      {"13 in use: from the day after 12", twentieth, 13, 20241221, 20241231, 0, 0, false},
      {"15 after a closing day 99", twentieth, 15, 20250101, 20250120, 1, 1, false},
  };
  for (const Case& c : cases) {
    const PrintPeriods t(c.jm);
    EXPECT_EQ(t.first(c.n).date, c.first) << c.what;
    EXPECT_EQ(t.last(c.n).date, c.last) << c.what;
    EXPECT_EQ(t.first(c.n).ykflg, c.first_mark) << c.what;
    EXPECT_EQ(t.last(c.n).ykflg, c.last_mark) << c.what;
    EXPECT_EQ(t.empty(c.n), c.empty) << c.what;
  }
  // No gap and no overlap: every day of the year lies in the one period whose bounds hold it.
  const PrintPeriods t(twentieth);
  for (long long d : {20231221LL, 20240120LL, 20240121LL, 20240229LL, 20241220LL, 20241221LL, 20241299LL, 20250620LL}) {
    int holding = 0;
    for (int n = 1; n <= 20; ++n)
      if (!t.empty(n) && t.first(n).date <= d && d <= t.last(n).date) ++holding;
    EXPECT_EQ(holding, 1) << d;
  }
}

TEST(PrintPeriods, ATypedDateFindsItsPeriodAndTheYearBoundsIt) {
  const PrintPeriods t(company(20240101, kMonthEnds));
  struct Case {
    long long date;
    int period;
    bool in_year;
  } const cases[] = {{20240101, 1, true}, {20240301, 3, true}, {20240315, 3, true}, {20240331, 3, true},
                     {20240401, 4, true}, {20241231, 12, true}, {20241299, 14, true}, {20250630, 20, true},
                     {20231231, 0, false}, {20250701, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(t.period_of(c.date), c.period) << c.date;
    EXPECT_EQ(t.in_year(c.date), c.in_year) << c.date;
  }
}

TEST(PrintRun, RefusesPeriodsAndDatesOutOfOrderBeforeItOpens) {
  struct Case {
    RunRange r;
    bool refused;
  } const cases[] = {
      {{1, 14, 20240101, 20241299}, false}, {{3, 3, 20240315, 20240315}, false}, {{0, 14, 20240101, 20241299}, true},
      {{21, 21, 20240101, 20241299}, true}, {{1, 99, 20240101, 20241299}, true}, {{5, 4, 20240501, 20240430}, true},
      {{4, 5, 20240520, 20240510}, true},
  };
  for (const Case& c : cases) {
    const auto notice = check_run(c.r);
    EXPECT_EQ(notice.has_value(), c.refused) << c.r.low_period << "-" << c.r.high_period;
    if (notice) {
      EXPECT_EQ(*notice, sj("日付が該当範囲外です！"));
    }
  }
  EXPECT_EQ(clamp_periods(0, 14).low, 1);
  EXPECT_EQ(clamp_periods(21, 99).low, 20);
  EXPECT_EQ(clamp_periods(21, 99).high, 20);
  EXPECT_EQ(clamp_periods(5, 3).high, 5);
  for (auto [stored, page] : {std::pair{0LL, 1}, {1LL, 1}, {9999LL, 9999}, {10000LL, 1}, {-3LL, 1}, {120LL, 120}})
    EXPECT_EQ(start_page(stored), page) << stored;
}

TEST(PrintRun, ThePaperAndTheDetailOptionsChooseTheForm) {
  struct Case {
    FormOptions o;
    const char* assignment;
    const char* form;
  } const cases[] = {
      {{1, 1, 1, 29, 1}, "HRB070H1", "HRB070HM"}, {{2, 1, 1, 29, 1}, "HRB070T1", "HRB070TM"},
      {{2, 3, 1, 28, 1}, "HRB070T3", "HR07TM28"}, {{2, 2, 1, 27, 1}, "HRB070T2", "HR07TM27"},
      {{2, 1, 2, 29, 1}, "HRB070T1", "HRB070T2"}, {{2, 1, 2, 27, 1}, "HRB070T1", "HR07T227"},
      {{2, 2, 2, 28, 1}, "HRB070T2", "HR07T228"}, {{3, 1, 1, 29, 1}, "HRB070S1", "HRB070SM"},
      {{3, 1, 1, 29, 2}, "HRB070S1", "HRB070S2"},
  };
  for (const Case& c : cases) {
    const auto f = choose_form(c.o);
    ASSERT_TRUE(f) << c.form;
    EXPECT_EQ(f->assignment, c.assignment);
    EXPECT_EQ(f->form, c.form);
  }
  EXPECT_FALSE(choose_form({.paper = 4}));
  EXPECT_FALSE(choose_form({.paper = 2, .start_position = 0}));
}

TEST(PrintTexts, TheCarriedForwardCaptionSaysWhereTheFigureStands) {
  struct Case {
    CarryFacts f;
    const char* caption;
  } const cases[] = {
      {{.from_period_1 = true}, "前期繰越残高"},
      {{.from_period_1 = false}, "前月繰越残高"},
      // Earlier days summed into the figure, mid period 1 or a later one, a balance-only page too.
      {{.days_summed = true, .from_period_1 = true}, "前日繰越残高"},
      {{.days_summed = true, .from_period_1 = false}, "前日繰越残高"},
      // Started after the period's first day with nothing before: period 1 says so on every paper,
      // a later period on the dedicated form only.
      {{.mid_start = true, .from_period_1 = true}, "前日繰越残高"},
      {{.mid_start = true, .from_period_1 = false}, "前月繰越残高"},
      {{.mid_start = true, .from_period_1 = false, .any_period = true}, "前日繰越残高"},
      {{.first_page = false, .days_summed = true}, "前ページ繰越"},
      {{.first_page = false}, "前ページ繰越"},
  };
  for (const Case& c : cases) EXPECT_EQ(carry_caption(c.f), text::fit(sj(c.caption), 12)) << c.caption;
}

TEST(PrintTexts, TheTaxLabelKeepsTheRateTextAndCutsOnACharacter) {
  testing::Harness h{{.mkinstall = false}};
  files::KeyedFile zr{SZR::decl("SZR")};
  ASSERT_EQ(zr.open("DATA\\ZR.DAT", files::OpenMode::Output), "00");
  ASSERT_EQ(zr.close(), "00");
  ASSERT_EQ(zr.open("DATA\\ZR.DAT", files::OpenMode::IO), "00");
  for (auto [zkbn, rate] : {std::pair{121, "10%ABCDEFG"}, {181, "８％軽減税"}, {191, "10%"}}) {
    SZR::Rec z;
    z.initialize();
    z.set(SZR::ZR_ZKBN, zkbn);
    z.set(SZR::ZR_ZKBNNM2, sj(rate));
    ASSERT_EQ(zr.write(z), "00");
  }
  struct Case {
    int zkbn, lnsub;
    const char* label;
  } const cases[] = {
      {121, 0, "課税売上10%ABCDEFG"},   // an 8-byte name keeps all ten bytes
      {181, 0, "非課税売上８％軽減"},    // a 10-byte name: the cut falls before a split character
      {191, 0, ""},                     // class 9: no name
      {121, 1, ""},                     // a tax line's posting
      {131, 0, ""},                     // not in the master
  };
  for (const Case& c : cases) {
    DMT::Rec p;
    p.initialize();
    p.set(DMT::MT_ZKBN, c.zkbn);
    p.set(DMT::MT_LNSUB, c.lnsub);
    EXPECT_EQ(*print_tax_label(zr, p), text::fit(sj(c.label), 18)) << c.label;
  }
}

TEST(PrintTexts, TheLastDayOfFebruaryFollowsTheGregorianRule) {
  const DJM::Rec western = company(20240101, kMonthEnds);
  const DJM::Rec era = company(60101, kMonthEnds, 1, 2018);   // R6 = 2024
  struct Case {
    const DJM::Rec* jm;
    long long date, shown;
  } const cases[] = {
      {&western, 20240228, 20240229}, {&western, 20230229, 20230228}, {&western, 21000228, 21000228},
      {&western, 21000229, 21000228}, {&western, 20000228, 20000229}, {&western, 20240227, 20240227},
      {&western, 20240331, 20240331}, {&era, 60228, 60229},           {&era, 70229, 70228},
  };
  for (const Case& c : cases) EXPECT_EQ(calendar::february_end(c.date, calendar::era_offset(*c.jm)), c.shown) << c.date;
}

}  // namespace
}  // namespace hrb::hrb070
