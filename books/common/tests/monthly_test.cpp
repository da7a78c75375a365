// The periods of the year, an account's monthly balances, the thousand-yen figures and pictures,
// the dates and account codes of the lists.
#include <gtest/gtest.h>

#include <tuple>

#include "books/common/monthly.h"
#include "books/common/periods.h"
#include "books/common/report_files.h"
#include "runtime/text/text.h"

namespace hrb::books {
namespace {

DJM::Rec company(bool thirteenth) {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_KYMD, 20240101);
  const int ends[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) jm.set(DJM::JM_SYMD.at(m), 20240000 + m * 100 + ends[m - 1]);
  jm.set(DJM::JM_SYMD.at(13), thirteenth ? 20250110 : 20241231);
  jm.set(DJM::JM_SYMD.at(14), 20241299);
  for (int m = 1; m <= 6; ++m) jm.set(DJM::JM_SYMD.at(14 + m), 20250000 + m * 100 + (m == 2 ? 28 : 30));
  return jm;
}

TEST(PeriodSpans, FirstDaysKindsAndTheClosingPeriodPassedOver) {
  const auto t = period_spans(company(false));
  EXPECT_EQ(t[0].first, 20240101);
  EXPECT_EQ(t[0].last, 20240131);
  EXPECT_EQ(t[2].first, 20240301);   // after 29 February
  EXPECT_EQ(t[12].kind, PeriodKind::Unused);
  EXPECT_EQ(t[13].kind, PeriodKind::Closing);
  EXPECT_EQ(t[14].first, 20250101);  // the day after period 13, not after period 14's day 99
  EXPECT_EQ(t[14].kind, PeriodKind::Further);
  EXPECT_EQ(t[15].first, 20250131);  // 1 January 2025 + "30" closes: the day after
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(t[static_cast<std::size_t>(n - 1)].kind, PeriodKind::Regular) << n;
  const auto with13 = period_spans(company(true));
  EXPECT_EQ(with13[12].kind, PeriodKind::Regular);
  EXPECT_EQ(with13[12].first, 20250101);
  EXPECT_EQ(with13[14].first, 20250111);
}

DKM::Rec account(char side) {
  DKM::Rec r;
  r.initialize();
  r.set(DKM::KM_KMCD, 101000);
  r.data()[10] = side;
  return r;
}

TEST(MonthlyBalance, RunningBalanceBySideAndYearTotals) {
  // A credit-side account: opening credit 1,000, a debit of 200 in period 1.
  DKM::Rec c = account('1');
  c.set(DKM::KM_KSZS, 1000);
  c.set(DKM::KM_TTKR.at(1), 200);
  const MonthlyBalance m = monthly_balance(c);
  EXPECT_EQ(m.opening, 1000);
  EXPECT_EQ(m.balance[0], 800);
  EXPECT_EQ(m.balance[19], 800);
  EXPECT_EQ(m.dr_total, 200);
  EXPECT_EQ(m.cr_total, 0);
  EXPECT_EQ(m.closing, 800);
  // Opening debit 100,000, period 1 debit 50,000 and credit 20,000, period 14 and 20 counted.
  for (char side : {'0', ' ', '1', '2', '9'}) {
    DKM::Rec d = account(side);
    d.set(DKM::KM_KSZR, 100000);
    d.set(DKM::KM_TTKR.at(1), 50000);
    d.set(DKM::KM_TTKS.at(1), 20000);
    d.set(DKM::KM_TTKR.at(14), 7);
    d.set(DKM::KM_TTKS.at(20), 9);
    const MonthlyBalance b = monthly_balance(d);
    const std::int64_t s = side == '0' || side == ' ' ? 1 : -1;   // a blank is the debit side
    SCOPED_TRACE(side);
    EXPECT_EQ(b.opening, s * 100000);
    EXPECT_EQ(b.balance[0], s * 130000);
    EXPECT_EQ(b.balance[13], s * 130007);
    EXPECT_EQ(b.closing, s * 129998);
    EXPECT_EQ(b.closing, b.balance[19]);
    EXPECT_EQ(b.dr_total, 50007);
    EXPECT_EQ(b.cr_total, 20009);
  }
}

TEST(MonthlyBalance, DataIsAnOpeningBalanceOrAnyPeriodTotal) {
  EXPECT_FALSE(monthly_balance(account('0')).has_data());
  DKM::Rec r = account('0');
  r.set(DKM::KM_KSZR, 5);
  r.set(DKM::KM_KSZS, 5);   // nets to zero: nothing
  EXPECT_FALSE(monthly_balance(r).has_data());
  r.set(DKM::KM_TTKS.at(17), 1);
  EXPECT_TRUE(monthly_balance(r).has_data());
  // Every figure past 11 digits stays whole: the opening balance of both sides, the running
  // balance and the year totals past 12.
  DKM::Rec big = account('0');
  big.set(DKM::KM_KSZR, 99'999'999'999LL);
  big.set(DKM::KM_KSZS, -1);
  for (int p = 1; p <= 20; ++p) big.set(DKM::KM_TTKR.at(p), 99'999'999'999LL);
  const MonthlyBalance b = monthly_balance(big);
  EXPECT_EQ(b.opening, 100'000'000'000LL);
  EXPECT_EQ(b.balance[1], 300'000'000'000LL - 2);
  EXPECT_EQ(b.dr_total, 2'000'000'000'000LL - 20);
  EXPECT_EQ(b.closing, 2'100'000'000'000LL - 20);
}

TEST(ThousandYen, HalvesGoAwayFromZero) {
  const struct { std::int64_t yen, k; } cases[] = {
      {1499, 1}, {1500, 2}, {499, 0}, {500, 1}, {0, 0}, {-1, 0}, {-499, 0}, {-500, -1},
      {-1499, -1}, {-1500, -2}, {1230000, 1230}, {1234567, 1235}, {3333333, 3333},
  };
  for (const auto& c : cases) EXPECT_EQ(thousand_yen(c.yen), c.k) << c.yen;
}

TEST(Pictures, CommasAFloatingMinusAndTheMark) {
  const struct { std::int64_t v; const char* k; const char* yen; } cases[] = {
      {0, "         0", "             0"},
      {-1234, "    -1,234", "        -1,234"},
      {1234567, " 1,234,567", "     1,234,567"},
      {-1234567, "-1,234,567", "    -1,234,567"},
      {12345678, "   *******", "    12,345,678"},             // never 2,345,678
      {-9876543210LL, "  -*******", "-9,876,543,210"},
      {12345678901LL, "   *******", "    **********"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(thousand_picture(c.v), c.k) << c.v;
    EXPECT_EQ(yen_picture(c.v), c.yen) << c.v;
  }
}

// The lists' dates: the year's low digits, zeros shown or blank by the picture, a day 99 as it is;
// the account codes' low three digits and a main account's four blanks.
TEST(Pictures, DatesAndAccountCodes) {
  const struct { std::int64_t d; const char* yy; const char* whole; const char* zeros; } dates[] = {
      {20240401, "24-04-01", "2024-04-01", "2024-04-01"},
      {20241299, "24-12-99", "2024-12-99", "2024-12-99"},
      {50301, "05-03-01", "   5-03-01", "0005-03-01"},
      {0, "00-00-00", "   0-00-00", "0000-00-00"},
  };
  for (const auto& c : dates) {
    EXPECT_EQ(dashed_date(c.d), c.yy) << c.d;
    EXPECT_EQ(dashed_date(c.d, "ZZZ9"), c.whole) << c.d;
    EXPECT_EQ(dashed_date(c.d, "9999"), c.zeros) << c.d;
  }
  EXPECT_EQ(spaced_date(20240401, false), sj("24年 4月 1日"));
  EXPECT_EQ(spaced_date(20240401, true), sj("2024年 4月 1日"));
  EXPECT_EQ(spaced_date(50301, false), sj(" 5年 3月 1日"));
  EXPECT_EQ(spaced_date(1001, true), sj("    年10月 1日"));
  const PeriodSpan april{4, 20240401, 20240430, PeriodKind::Regular};
  EXPECT_EQ(period_cell(april, true), "24-04-01");
  EXPECT_EQ(period_cell(april, false, true), "2024-04-30");
  EXPECT_EQ(period_date_text(april, true, false), sj("24年 4月 1日"));
  // An unused period 13 names no day: no date text, never its list cell "========" by the parts'
  // places; the closing period its name.
  const PeriodSpan unused{13, 20250331, 20250331, PeriodKind::Unused};
  const PeriodSpan closing{14, 20250399, 20250399, PeriodKind::Closing};
  for (bool first : {true, false}) {
    EXPECT_EQ(period_date_text(unused, first, false), "");
    EXPECT_EQ(period_date_text(unused, first, true), "");
    EXPECT_EQ(period_date_text(closing, first, true), sj("決算"));
  }

  const struct { std::int64_t main, sub; const char* code; } codes[] = {
      {101, 0, "101    "}, {101, 2, "101-002"}, {5, 120, "005-120"}, {1501, 1002, "501-002"},
  };
  for (const auto& c : codes) EXPECT_EQ(account_code(c.main, c.sub), c.code) << c.main << "-" << c.sub;
}

// A print's range by periods holds exactly the postings of its periods: after the closing date
// of the period before (period 14 and 15 after period 13's), with the next-year mark from 15 on.
TEST(PrintRange, ExactlyThePostingsOfItsPeriods) {
  const DJM::Rec jm = company(false);
  struct Case {
    int low, high, mark;
    std::int64_t date;
    bool in;
  };
  const Case cases[] = {
      {1, 14, 0, 20240101, true},  {1, 14, 0, 20231231, false}, {1, 14, 0, 20241299, true},
      {1, 14, 1, 20250101, false}, {2, 2, 0, 20240131, false},  {2, 2, 0, 20240201, true},
      {2, 2, 0, 20240229, true},   {2, 2, 0, 20240301, false},  {14, 14, 0, 20241231, false},
      {14, 14, 0, 20241201, false}, {14, 14, 0, 20241299, true}, {13, 13, 0, 20241231, false},
      {15, 20, 0, 20241299, false}, {15, 20, 1, 20250101, true}, {15, 20, 1, 20250630, true},
      {15, 15, 1, 20250131, false}, {12, 15, 0, 20241299, true}, {12, 15, 1, 20250130, true},
      {12, 15, 0, 20241130, false}, {5, 3, 0, 20240415, false},
  };
  for (const Case& c : cases) {
    const PrintRange r = print_range(jm, c.low, c.high);
    EXPECT_EQ(r.contains(c.mark, c.date), c.in) << c.low << "-" << c.high << " " << c.mark << " " << c.date;
  }
  EXPECT_TRUE(print_range(jm, 5, 3).empty());
  EXPECT_TRUE(print_range(jm, 15, 14).empty());
  const PrintRange r = print_range(jm, 3, 15);
  EXPECT_EQ(r.first_day, 20240301);
  EXPECT_EQ(r.last_day, 20250130);
  // The headings' days: the closing period on the year's last day, never day 99 nor a first day
  // after the last.
  for (const auto& [low, high, first, last] : {std::tuple{1, 14, 20240101, 20241231}, {14, 14, 20241231, 20241231},
                                               {12, 14, 20241201, 20241231}, {14, 15, 20241231, 20250130}}) {
    EXPECT_EQ(print_range(jm, low, high).first_day, first) << low << "-" << high;
    EXPECT_EQ(print_range(jm, low, high).last_day, last) << low << "-" << high;
  }
  // A year closing on the 28th: the 29th-31st belong to the next period.
  DJM::Rec t = jm;
  t.set(DJM::JM_SYMD.at(1), 20240128);
  EXPECT_TRUE(print_range(t, 2, 2).contains(0, 20240129));
  EXPECT_FALSE(print_range(t, 1, 1).contains(0, 20240129));
}

}  // namespace
}  // namespace hrb::books
