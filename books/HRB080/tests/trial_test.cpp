// The trial balance's rules: the first and last days of periods, the
// screen's rows with the manufacturing-cost row, the totals and the profit check, and the printed
// report's groups, manufacturing-cost line, closing lines and page breaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/HRB080/trial.h"
#include "runtime/text/text.h"

namespace hrb::hrb080 {
namespace {

DJM::Rec company(bool thirteen = false) {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_JCOD, 123);
  jm.set(DJM::JM_NAME, sj("山田商店"));
  jm.set(DJM::JM_RKBN, 2);
  jm.set(DJM::JM_KYMD, 20240101);
  static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) jm.set(DJM::JM_SYMD.at(m), 20240000LL + m * 100 + days[m - 1]);
  jm.set(DJM::JM_SYMD.at(13), thirteen ? 20250131 : 20241231);
  jm.set(DJM::JM_SYMD.at(14), thirteen ? 20250199 : 20241299);
  for (int i = 0; i < 6; ++i) jm.set(DJM::JM_SYMD.at(15 + i), 20250100LL + (i + 1) * 100 + 28);
  jm.set(DJM::JM_BUMONCD.at(1), 5);
  jm.set(DJM::JM_BUMONNM.at(1), sj("東京支店"));
  return jm;
}

TEST(TrialPeriods, FirstAndLastDaysAndTheList) {
  const DJM::Rec jm = company();
  EXPECT_EQ(period_start(jm, 1), 20240101);
  EXPECT_EQ(period_start(jm, 2), 20240201);
  EXPECT_EQ(period_start(jm, 13), 20241231);   // no thirteenth period: its date itself
  EXPECT_EQ(period_start(jm, 14), 20241231);
  EXPECT_EQ(period_start(jm, 15), 20250101);
  EXPECT_EQ(period_end(jm, 14), 20241231);
  EXPECT_EQ(period_end(jm, 3), 20240331);
  EXPECT_EQ(period_start(company(true), 13), 20250101);
  EXPECT_EQ(to_utf8(date_text(20240401)), "24年04月01日");
  EXPECT_EQ(period_row(jm, 13).first, "========");
  EXPECT_EQ(to_utf8(period_row(jm, 14).last), "決算");
  EXPECT_EQ(period_row(jm, 2).first, "24-02-01");
  EXPECT_EQ(period_row(jm, 15).first, "25-01-01");
  EXPECT_EQ(period_row(company(true), 13).last, "25-01-31");
}

struct Chart {
  std::vector<DKM::Rec> a;
  // Accounts in key order; `code` is main*1000+sub.
  DKM::Rec& add(long long code, int side, const char* name, long long open_dr = 0, long long open_cr = 0, int kind = 0,
                int busw = 0) {
    DKM::Rec r;
    r.initialize();
    r.set(DKM::KM_KMCD, code);
    r.set(DKM::KM_GBCD, code / 1000);
    r.set(DKM::KM_HJKB, kind);
    r.set(DKM::KM_TSSW, side);
    r.set(DKM::KM_BUSW, busw);
    r.set(DKM::KM_NAM, sj(name));
    r.set(DKM::KM_RNAM, sj(name));
    r.set(DKM::KM_KSZR, open_dr);
    r.set(DKM::KM_KSZS, open_cr);
    a.push_back(r);
    return a.back();
  }
  static void period(DKM::Rec& r, int n, long long dr, long long cr) {
    r.set(DKM::KM_TTKR.at(n), dr);
    r.set(DKM::KM_TTKS.at(n), cr);
  }
};

// Balanced books: opening cash 1,000 against capital; sales 500 in January, purchases 200 in
// February, salaries 50 in March, manufacturing costs 30 (901, debit) and 10 (921, credit).
Chart balanced() {
  Chart c;
  auto& cash = c.add(101000, 0, "現金", 1000, 0);
  c.period(cash, 1, 500, 0);
  c.period(cash, 2, 0, 200);
  c.period(cash, 3, 0, 80);
  c.period(cash, 4, 10, 0);
  auto& bank = c.add(135000, 0, "普通預金", 0, 0, 1);
  c.period(bank, 2, 40, 0);
  auto& branch = c.add(135005, 0, "東京口", 0, 0, 2, 1);
  c.period(branch, 2, 40, 0);
  c.add(401000, 1, "元入金", 0, 1000);
  auto& sales = c.add(501000, 1, "売上高", 0, 0);
  c.period(sales, 1, 0, 500);
  c.period(sales, 2, 0, 40);
  auto& buy = c.add(611000, 0, "仕入高", 0, 0);
  c.period(buy, 2, 200, 0);
  auto& pay = c.add(701000, 0, "給料賃金", 0, 0);
  c.period(pay, 3, 50, 0);
  auto& m1 = c.add(901000, 0, "材料費", 0, 0);
  c.period(m1, 3, 30, 0);
  auto& m2 = c.add(921000, 1, "雑収入", 0, 0);
  c.period(m2, 4, 0, 10);
  return c;
}

std::string row_text(const Row& r) {
  return to_utf8(r.code) + "|" + to_utf8(std::string(text::rtrim(r.name))) + "|" + std::to_string(r.zen) + " " +
         std::to_string(r.kar) + " " + std::to_string(r.kas) + " " + std::to_string(r.zan) + "|" + to_utf8(r.side);
}

TEST(TrialScreen, RowsManufacturingRowTotalsAndProfit) {
  const Chart c = balanced();
  const Figures f = compute(c.a, company(), 2, 3, false);
  std::vector<std::string> rows;
  for (const Row& r : f.rows) rows.push_back(row_text(r));
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "101    |現金|1500 0 280 1220|借方",
                      // The main account with sub-accounts gives no row; a department sub-account
                      // shows its short name with the department's.
                      "135-005|東京口      東京支店|0 40 0 40|借方",
                      "401    |元入金|1000 0 0 1000|貸方",
                      "501    |売上高|500 0 40 540|貸方",
                      "611    |仕入高|0 200 0 200|借方",
                      "*******|製　造　原　価|0 30 0 -30|****",   // re-signed by 921, a credit-side account
                      "701    |給料賃金|0 50 0 50|借方",
                      "901    |材料費|0 30 0 30|借方",
                  }));
  EXPECT_EQ(f.total_kar, 40 + 200 + 50 + 30);
  EXPECT_EQ(f.total_kas, 280 + 40);
  EXPECT_EQ(f.bs_zen, 1000 - 1000 + 500);
  EXPECT_EQ(f.bs_kar - f.bs_kas, 40 - 280);
  EXPECT_EQ(f.bs_zan, 500 + 40 - 280);
  EXPECT_EQ(f.pl_zan, f.bs_zan);
  EXPECT_FALSE(f.mismatch());

  // Main accounts only: the main account 135 instead of its sub-account; the same totals.
  const Figures m = compute(c.a, company(), 2, 3, true);
  EXPECT_EQ(row_text(m.rows[1]), "135    |普通預金|0 40 0 40|借方");
  EXPECT_EQ(m.total_kar, f.total_kar);   // the main account's totals hold its sub-accounts'
  EXPECT_EQ(m.bs_zan, m.pl_zan);
}

TEST(TrialScreen, EmptyRangeSideOfNoSideAndAMismatch) {
  Chart c = balanced();
  // Start after end: no debits or credits, the balance brought forward.
  const Figures e = compute(c.a, company(), 4, 2, false);
  EXPECT_EQ(row_text(e.rows[0]), "101    |現金|1220 0 0 1220|借方");
  EXPECT_EQ(e.total_kar, 0);
  // An account of no side gives no row but counts in the totals and the profit sums.
  auto& odd = c.add(999000, 7, "諸口");
  c.period(odd, 2, 5, 0);
  const Figures f = compute(c.a, company(), 1, 14, false);
  for (const Row& r : f.rows) EXPECT_NE(to_utf8(r.code), "999    ");
  EXPECT_EQ(f.total_kar, compute(balanced().a, company(), 1, 14, false).total_kar + 5);
  EXPECT_TRUE(f.mismatch());
  EXPECT_EQ(f.pl_zan, f.bs_zan - 5);
}

TEST(TrialScreen, ManufacturingRowBySidesAndWithoutNineHundreds) {
  Chart c = balanced();
  // From period 4 the brought forward of each manufacturing account counts by its own side; the
  // balance follows the side of the last one (921, credit).
  const Figures f = compute(c.a, company(), 4, 14, false);
  EXPECT_EQ(row_text(f.rows[5]), "*******|製　造　原　価|30 0 10 40|****");
  // A chart without accounts after 900-000: no manufacturing row, the rest as before.
  Chart no9;
  for (const DKM::Rec& a : c.a)
    if (a.get_int(DKM::KM_SYCD) < 900) no9.a.push_back(a);
  const Figures g = compute(no9.a, company(), 2, 3, false);
  EXPECT_FALSE(g.failed);
  for (const Row& r : g.rows) EXPECT_FALSE(r.manufacturing);
  EXPECT_TRUE(compute({}, company(), 1, 14, false).failed);
}

// A figure past eleven digits is worked out whole, a row's and the profit's alike: the screen
// shows it as the overflow mark, never its low digits.
TEST(TrialScreen, FiguresPastElevenDigitsStayWhole) {
  Chart c;
  auto& cash = c.add(101000, 0, "現金", 99'999'999'999LL, 0);
  c.period(cash, 1, 53'600, 0);
  auto& sales = c.add(501000, 1, "売上高");
  c.period(sales, 1, 0, 53'600);
  const Figures f = compute(c.a, company(), 1, 14, false);
  ASSERT_EQ(f.rows.size(), 2u);
  EXPECT_EQ(f.rows[0].zan, 100'000'053'599LL);
  EXPECT_EQ(f.bs_zan, 100'000'053'599LL);
  EXPECT_EQ(f.pl_zan, 53'600);
}

// The lines of a printed page ("code|name|amounts|side", up to the last filled line) and its
// heading.
std::vector<std::string> lines(const HRB080A::Rec& p) {
  std::vector<std::string> out;
  for (int n = 1; n <= HRB080A::kLines; ++n) {
    if (text::is_blank(p.get(HRB080A::CODE.at(n)))) continue;
    out.push_back(to_utf8(std::string(p.get(HRB080A::CODE.at(n)))) + "|" +
                  to_utf8(std::string(text::rtrim(p.get(HRB080A::NAME.at(n))))) + "|" +
                  std::to_string(p.get_int(HRB080A::ZEN.at(n))) + " " + std::to_string(p.get_int(HRB080A::KAR.at(n))) +
                  " " + std::to_string(p.get_int(HRB080A::KAS.at(n))) + " " +
                  std::to_string(p.get_int(HRB080A::ZAN.at(n))) + "|" + to_utf8(std::string(p.get(HRB080A::SIDE.at(n)))));
  }
  return out;
}

std::vector<HRB080A::Rec> print(const Chart& c, int s, int e, std::int64_t from, std::int64_t to,
                                const DJM::Rec& jm = company()) {
  std::vector<HRB080A::Rec> pages;
  PrintRange r{s, e, false, from, to, {2026, 12, 19, 9, 5}};
  EXPECT_TRUE(print_report(c.a, jm, r, [&](const HRB080A::Rec& p) { pages.push_back(p); }));
  return pages;
}

TEST(TrialPrint, GroupsManufacturingLineAndClosingLines) {
  const auto pages = print(balanced(), 2, 3, 20240201, 20240331);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(lines(pages[0]), (std::vector<std::string>{
                                 "(101    )|  現金|1500 0 280 1220|借",
                                 "(135-005)|  東京口      東京支|0 40 0 40|借",
                                 "*********|【流 動 資 産 計】|1500 40 280 1260|**",
                                 "(401    )|  元入金|1000 0 0 1000|貸",
                                 "*********|【資  本  金  計】|1000 0 0 1000|**",
                                 "(501    )|  売上高|500 0 40 540|貸",
                                 "*********|【営 業 収 入 計】|500 0 40 540|**",
                                 "(611    )|  仕入高|0 200 0 200|借",
                                 "(*******)|　製　造　原　価|0 30 0 -30|借",
                                 "*********|【売 上 原 価 計】|0 230 0 170|**",
                                 "(701    )|  給料賃金|0 50 0 50|借",
                                 "*********|【人　件　費  計】|0 50 0 50|**",
                                 "(901    )|  材料費|0 30 0 30|借",
                                 "*********|【製 造 原 価 計】|0 30 0 30|**",
                                 "*********|借　方　科　目|1500 320 280 1540|**",
                                 "*********|貸　方　科　目|1500 0 40 1540|**",
                                 "*********|【当 期 損 益】|500 -240 0 260|**",
                             }));
  const HRB080A::Rec& p = pages[0];
  EXPECT_EQ(p.get_int(HRB080A::PAGE), 1);
  EXPECT_EQ(p.get_int(HRB080A::COMPANY), 123);
  EXPECT_EQ(p.get_int(HRB080A::FROM_M), 2);
  EXPECT_EQ(p.get_int(HRB080A::TO_D), 31);
  EXPECT_EQ(p.get_int(HRB080A::PRINT_DATE), 261219);
  EXPECT_EQ(p.get_int(HRB080A::PRINT_TIME), 905);
}

TEST(TrialPrint, AccountOutsideTheProfitRangesPrintsTwoProfitLines) {
  Chart c = balanced();
  auto& odd = c.add(999000, 1, "諸口");
  c.period(odd, 2, 0, 25);
  auto& cash = c.a[0];
  c.period(cash, 2, 25, 200);
  const auto l = lines(print(c, 2, 3, 20240201, 20240331)[0]);
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[l.size() - 2], "*********|【Ｂ／Ｓ当期利益】|500 -215 0 285|**");
  EXPECT_EQ(l[l.size() - 1], "*********|【Ｐ／Ｌ当期利益】|500 0 -240 260|**");
  // The screen's sums take 999 as profit and loss: it balances.
  EXPECT_FALSE(compute(c.a, company(), 2, 3, false).mismatch());
}

TEST(TrialPrint, PageBreaksOfLinesAndClosingLines) {
  // n debit-side accounts in 100-199, each with a debit in period 1: n lines, the group total, the
  // two side totals and, as nothing balances them, the two profit lines.
  for (auto [n, pages, last_lines] : {std::tuple{56, 2, 5}, {50, 1, 55}, {51, 2, 2}, {52, 2, 2}, {53, 2, 4}}) {
    SCOPED_TRACE(n);
    Chart c;
    for (int i = 0; i < n; ++i) c.period(c.add(100000 + (i + 1) * 1000, 0, "預け金"), 1, 1, 0);
    const auto got = print(c, 1, 14, 20240101, 20241231);
    ASSERT_EQ(static_cast<int>(got.size()), pages);
    EXPECT_EQ(static_cast<int>(lines(got.back()).size()), last_lines);
    EXPECT_EQ(got.back().get_int(HRB080A::PAGE), pages);
  }
}

// A figure its ten-digit field cannot hold prints as the overflow mark, a negative one with its
// minus; never its low digits.
TEST(TrialPrint, AFigurePastTenDigitsPrintsTheMarkOfItsSign) {
  Chart c;
  auto& cash = c.add(101000, 0, "現金", 9'999'999'999LL, 0);
  c.period(cash, 1, 0, 22'345'678'901LL);
  const auto pages = print(c, 1, 14, 20240101, 20241231);
  ASSERT_EQ(pages.size(), 1u);
  const auto bytes = [&](const files::Zoned& f) { return std::string(pages[0].view().substr(f.off, f.digits)); };
  EXPECT_EQ(pages[0].get_int(HRB080A::ZEN.at(1)), 9'999'999'999LL);
  EXPECT_EQ(bytes(HRB080A::KAS.at(1)), "**********");
  EXPECT_EQ(bytes(HRB080A::ZAN.at(1)), "-*********");   // -12,345,678,902, never -2,345,678,902
}

TEST(TrialPrint, HeadingDatesOfFebruaryAndDay99) {
  Chart c = balanced();
  DJM::Rec jm = company();
  const auto leap = print(c, 2, 2, 20240201, 20240228, jm);
  EXPECT_EQ(leap[0].get_int(HRB080A::TO_D), 29);
  const auto other = print(c, 2, 2, 20230201, 20230229, jm);
  EXPECT_EQ(other[0].get_int(HRB080A::TO_D), 28);
  const auto day99 = print(c, 1, 14, 20240101, 20241299, jm);
  EXPECT_EQ(day99[0].get_int(HRB080A::TO_Y), 2024);
  EXPECT_EQ(day99[0].get_int(HRB080A::TO_M), 12);
  EXPECT_EQ(day99[0].get_int(HRB080A::TO_D), 31);
}

}  // namespace
}  // namespace hrb::hrb080
