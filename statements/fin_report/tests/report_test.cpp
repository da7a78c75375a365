// The financial statements report on companies of the fixture: the report edition of the
// statement table against the trial balance's, the opening's questions and notices, the refused
// ranges, the print run (records against the layouts and a golden text, the cross-foots, the
// cost report by business type, the equity statement over two ranges, a refused print file), the
// footnotes and the audit text.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "books/statement_layout/statement.h"
#include "common/records/fin_report_common_area.h"
#include "runtime/print/check.h"
#include "runtime/print/golden.h"
#include "runtime/print/service.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/fin_report/print.h"
#include "statements/fin_report/profit.h"
#include "statements/fin_report/records.h"
#include "statements/fin_report/report.h"
#include "testing/company/company.h"

namespace hrb::fin_report {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
namespace st = books::statement;

// The main-account reader of the fixture's company.
st::ReadMain fixture_reader() {
  return [](int code, DKM::Rec& out) {
    auto r = fixture::account(code, 0);
    if (!r) return false;
    out = *r;
    return true;
  };
}

class FinReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    print::clear_captured();
  }
  // 現金 300,000 against 元入金's opening; January sales 50,000, February travel 3,000, March
  // salaries 20,000 and raw materials 8,000, December 30,000 of goods into stock, all in cash.
  void books(int business_type = 1, bool cost = true) {
    fixture::make_company({.business_type = business_type});
    if (!fixture::account(902, 0)) fixture::put_account(fixture::account_record(902, 0, 902, "材料費"));
    auto cash = *fixture::account(100, 0);
    cash.set(DKM::KM_KSZR, 300000);
    fixture::put_account(cash);
    auto capital = *fixture::account(407, 0);
    capital.set(DKM::KM_KSZS, 300000);
    fixture::put_account(capital);
    fixture::post({{.slip = 1, .date = 20240110, .debit = 100000, .credit = 501000, .amount = 50000},
                   {.slip = 2, .date = 20240215, .debit = 734000, .credit = 100000, .amount = 3000},
                   {.slip = 3, .date = 20240320, .debit = 701000, .credit = 100000, .amount = 20000}});
    if (cost) fixture::post({{.slip = 4, .date = 20240325, .debit = 902000, .credit = 100000, .amount = 8000}});
  }
  void open(const char* name = "HRB145") {
    ASSERT_GE(h.open(std::string(name) + ".DLL", name), 0);
    h.wait(0);
  }
  // Books with 10,000 of notes receivable, the report open and its footnote screen over it.
  void footnotes() {
    books();
    fixture::post({{.slip = 5, .date = 20240410, .debit = 108000, .credit = 501000, .amount = 10000}});
    open();
    h.type("GSLC1", "1");
    h.key("Enter");
  }
  std::string focus() {
    const form::Control* c = h.active().focus();
    return c ? std::string(c->name()) : "";
  }
  std::vector<std::string> box_texts() {
    std::vector<std::string> out;
    for (const auto* b : h.boxes()) out.push_back(to_utf8(std::string(text::rtrim(b->text))));
    return out;
  }
  std::string forms() {
    std::string got;
    for (const auto& job : h.print_jobs())
      for (const auto& rec : job.records) got += rec.form + " ";
    return got;
  }
  const std::string& record(const std::string& form) {
    for (const auto& job : h.print_jobs())
      for (const auto& rec : job.records)
        if (rec.form == form) return rec.bytes;
    static const std::string none;
    ADD_FAILURE() << "no record of " << form;
    return none;
  }
  // Prints with print choice n (1: all, then PF4; 2-5 at once); the older edition's 1 and 6 with
  // the audit choice `audit` first.
  void print(int n, int audit = 0) {
    h.type("GSLC2", std::to_string(n));
    if (audit != 0) {
      h.key("Enter");
      h.type("GSLC3", std::to_string(audit));
      h.key("Enter");
      h.answer(IdYes);
      h.answer(IdOK);
      h.click("PF4");
      return;
    }
    if (n == 1 || n == 6) {
      h.key("Enter");
      h.answer(IdYes);
      h.answer(IdOK);
      h.click("PF4");
      return;
    }
    h.answer(IdYes);
    h.answer(IdOK);
    h.key("Enter");
  }
  testing::Harness h;
};

// ---- the statement table

TEST_F(FinReportTest, BalanceSheetIsTheTrialBalancesAndTheProfitLinesAreTheReports) {
  books();
  fixture::post({{.slip = 5, .date = 20241231, .debit = 110000, .credit = 100000, .amount = 30000},
                 {.slip = 6, .date = 20240410, .debit = 100000, .credit = 884000, .amount = 700}});
  const st::Table net = st::build(st::Edition::NetAssets, 1, 14, fixture_reader());
  const st::Table rep = st::build(st::Edition::Report, 1, 14, fixture_reader());
  EXPECT_EQ(rep.size, 256);
  for (int r = 1; r <= 106; ++r) EXPECT_EQ(rep.row(r).balance, net.row(r).balance) << "row " << r;
  // One account a line in the special profits, the cost report below the profit and loss.
  struct Line { int row; int kind; std::int64_t balance; };
  for (const Line& l : {Line{11, 1, 30000}, Line{55, 4, 319700},
                        Line{189, 1, 700}, Line{192, 3, 700}, Line{132, 1, 8000}, Line{226, 0, 8000},
                        Line{256, 4, 8000}, Line{133, 3, 8000}, Line{134, 3, 42000}, Line{200, 4, 19700},
                        Line{202, 1, 19700}, Line{90, 4, 19700}, Line{100, 4, 319700}}) {
    EXPECT_EQ(rep.row(l.row).kind, l.kind) << "row " << l.row;
    EXPECT_EQ(rep.row(l.row).balance, l.balance) << "row " << l.row;
  }
  EXPECT_EQ(rep.row(55).balance, rep.row(100).balance);
  EXPECT_EQ(rep.profit, rep.row(202).balance);
  EXPECT_EQ(to_utf8(std::string(text::rtrim(rep.row(106).name))), "棚 卸 資 産 計");
  // Inventories at zero still print their line in the report, not in the trial balance.
  books();
  EXPECT_EQ(st::build(st::Edition::Report, 1, 14, fixture_reader()).row(11).kind, 1);
  EXPECT_EQ(st::build(st::Edition::NetAssets, 1, 14, fixture_reader()).row(11).kind, 0);
}

TEST(FinReportText, TermTextAndCostWords) {
  EXPECT_EQ(term_text(0), sj("第　　期"));
  EXPECT_EQ(term_text(5), " " + sj("第５期") + " ");
  EXPECT_EQ(term_text(12), sj("第１２期"));
  for (int t : {0, 5, 12, 99}) EXPECT_EQ(term_text(t).size(), 8u) << t;
  EXPECT_EQ(cost_title(2), sj("工 事"));
  for (int t : {1, 3, 4}) EXPECT_EQ(cost_title(t), sj("製 造")) << t;
  EXPECT_EQ(text::rtrim(cost_of_sales_caption(3)), sj("売 上 原 価 計"));
}

// ---- opening, notices and the range

TEST_F(FinReportTest, SuspenseBalanceAsksNoPrintsItsRowYesCloses) {
  books();
  fixture::post({{.slip = 5, .date = 20240410, .debit = 100000, .credit = 999000, .amount = 1234}});
  h.answer(IdNo);
  open();
  ASSERT_TRUE(h.is_open("HRB145"));
  EXPECT_EQ(focus(), "GSTNO");
  print(4);
  const ProfitRec::Rec pl(record("HRB145C"));
  EXPECT_EQ(to_utf8(std::string(text::rtrim(pl.get(ProfitRec::RNAME.at(54))))), "諸口");
  EXPECT_EQ(pl.get_int(ProfitRec::RAMT.at(54)), -1234);   // a debit account with a credit balance
  h.click("PF12");
  h.wait(0);
  // Yes closes the screen at once, in both editions: no profit check, nothing more shown, also
  // over books whose statements' profit differs (an account on no line, told before the question).
  // (Before, the current edition went on over an emptied work area and told the mismatch.)
  fixture::put_account(fixture::account_record(500, 0, 500, "売上外", "", 1));
  fixture::post({{.slip = 6, .date = 20240410, .debit = 100000, .credit = 500000, .amount = 5000}});
  for (const char* report : {"HRB145", "HRB140"}) {
    SCOPED_TRACE(report);
    h.clear_trace();
    h.answer(IdOK);
    h.answer(IdYes);
    open(report);
    EXPECT_FALSE(h.is_open(report));
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"次の科目は決算書のどの行にも載りません。\r\n500 売上外",
                                                     "キャンセルしますか？"}));
  }
}

TEST_F(FinReportTest, UnplacedAccountsAndProfitMismatchAreEachOneBox) {
  struct Case { const char* report; int account; std::vector<std::string> boxes; };
  const Case cases[] = {
      {"HRB145", 505, {"次の科目は決算書のどの行にも載りません。\r\n505 補助金収入"}},
      {"HRB145", 500, {"次の科目は決算書のどの行にも載りません。\r\n500 売上外", "ＢＳとＰＬの当期損益が一致しません！"}},
      {"HRB145", 413, {}},   // the equity statement's dividend: no word
      {"HRB140", 505, {"次の科目は決算書のどの行にも載りません。\r\n505 補助金収入"}},   // the older edition alike
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.report) + " " + std::to_string(c.account));
    testing::Harness fresh;
    books();
    if (c.account == 500) fixture::put_account(fixture::account_record(500, 0, 500, "売上外", "", 1));
    fixture::post({{.slip = 5, .date = 20240410, .debit = 100000, .credit = c.account * 1000, .amount = 5000}});
    for (std::size_t i = 0; i < c.boxes.size(); ++i) fresh.answer(IdOK);
    ASSERT_GE(fresh.open(std::string(c.report) + ".DLL", c.report), 0);
    fresh.wait(0);
    std::vector<std::string> got;
    for (const auto* b : fresh.boxes()) got.push_back(to_utf8(std::string(text::rtrim(b->text))));
    EXPECT_EQ(got, c.boxes) << c.account;
  }
}

// A line whose sum needs more than 11 digits is named in one box after the aggregation, in both
// editions; its figures are the engine's exact sums, never their low digits.
TEST_F(FinReportTest, LinesPastElevenDigitsAreNamed) {
  for (const char* report : {"HRB145", "HRB140"}) {
    SCOPED_TRACE(report);
    testing::Harness fresh;
    books();
    fixture::openings_past_eleven_digits();
    fresh.answer(IdOK);
    fresh.answer(IdOK);   // the profit check: the balance sheet's profit is not the books'
    ASSERT_GE(fresh.open(std::string(report) + ".DLL", report), 0);
    fresh.wait(0);
    ASSERT_EQ(fresh.boxes().size(), 2u);
    const std::string told = to_utf8(std::string(fresh.boxes().front()->text));
    EXPECT_EQ(told.rfind("金額が11桁を超える行があります。\r\n流 動 資 産 計\r\n資産の部合計", 0), 0u) << told;
  }
}

// An account that cannot be read when a new range is built leaves no table to print from: the
// failure is told and the report closes, as at its opening, before any form could print short.
TEST_F(FinReportTest, AnAccountUnreadAtANewRangeIsToldAndTheReportCloses) {
  books();
  open();
  ASSERT_TRUE(h.is_open("HRB145"));
  h.type("GSTNO", "1");
  h.key("Enter");
  h.type("GEDNO", "3");
  h.clear_trace();
  h.answer(IdOK);
  testing::FailCalls::fail(testing::kRead, "KM.DAT", 1, EIO, 100000);
  h.key("Enter");
  testing::FailCalls::off();
  h.wait(0);
  EXPECT_FALSE(h.is_open("HRB145"));
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_NE(box_texts().front().find("ｺｰﾄﾞ=95"), std::string::npos) << box_texts().front();
  EXPECT_TRUE(h.print_jobs().empty());
}

TEST_F(FinReportTest, RefusedRangesKeepTableDatesAndFocus) {
  books();
  open();
  h.type("GSTNO", "1");
  h.key("Enter");
  h.type("GEDNO", "3");
  h.key("Enter");
  EXPECT_EQ(h.shows("GKM2"), "3");
  EXPECT_EQ(h.shows("GKD2"), "31");
  const std::int64_t reads = ReportScreen::master_reads();
  struct Case { const char* s; const char* e; const char* focus; };
  for (const Case& c : {Case{"0", "3", "GSTNO"}, Case{"1", "15", "GEDNO"}, Case{"3", "2", "GEDNO"}}) {
    h.type("GSTNO", c.s);
    h.type("GEDNO", c.e);
    h.key("Enter");
    EXPECT_EQ(focus(), c.focus) << c.s << "-" << c.e;
    EXPECT_EQ(h.shows("GKM2"), "3") << c.s << "-" << c.e;
  }
  EXPECT_EQ(ReportScreen::master_reads(), reads);
  // A start typed alone shows its first day; the print builds the range the fields show (2-2, the
  // end left at 2 by the last refusal), its heads and figures alike.
  h.type("GSTNO", "2");
  h.key("Enter");
  EXPECT_EQ(h.shows("GKM1"), "2");
  print(3);
  const BalanceRec::Rec bs(record("HRB145B"));
  EXPECT_EQ(bs.get_int(BalanceRec::TO), 20240229);
  EXPECT_EQ(bs.get_int(BalanceRec::LAMT.at(1)), 300000 + 50000 - 3000);
}

TEST_F(FinReportTest, DatesAreTestedBeforeTheyAreTakenAndFollowTheCalendarKind) {
  books();
  open();
  h.type("GENKBN", "1");
  h.key("Enter");
  EXPECT_EQ(focus(), "GNENGO1");
  EXPECT_EQ(h.shows("GKY1"), "6");   // 2024 in 令和 (offset 2018)
  EXPECT_EQ(h.shows("GKY2"), "6");
  EXPECT_EQ(h.shows("GNENGO2"), "令和");
  // A month 13 or a day 32 names none: refused with the wrong-date box as its typing ends; a
  // month 0 (none) the screen refuses.
  struct Case { const char* field; const char* value; const char* focus; bool no_day = false; };
  for (const Case& c : {Case{"GKM1", "13", "GKM1", true}, Case{"GKD1", "32", "GKD1", true}, Case{"GKM2", "0", "GKM2"},
                        Case{"GKM1", "3", "GKD1"}}) {
    h.type(c.field, c.value);
    if (c.no_day) h.answer(form::box::IdOK);
    h.key("Enter");
    EXPECT_EQ(focus(), c.focus) << c.field << " " << c.value;
    if (!c.no_day) continue;
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    for (int i = 0; i < 2; ++i) h.key("Backspace");
  }
  // An end after the period's last day goes back to its year; the fields say era years.
  h.type("GKY2", "7");
  h.key("Enter");
  h.type("GKM2", "1");
  h.key("Enter");
  h.type("GKD2", "1");
  h.key("Enter");
  EXPECT_EQ(focus(), "GKY2");
  h.type("GKY2", "6");
  h.key("Enter");
  h.type("GKM2", "12");
  h.key("Enter");
  h.type("GKD2", "20");
  h.key("Enter");
  EXPECT_EQ(focus(), "GNENGO3");
  // The start's day still shows the 32 its Enter refused, and holds no day: the print refuses the
  // start as a date with its day blank.  Typed again without Enter, the print takes it as its
  // Enter would.
  h.type("GSLC2", "3");
  h.answer(form::box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
  EXPECT_EQ(focus(), "GKD1");
  EXPECT_TRUE(h.print_jobs().empty());
  h.type("GKD1", "15");
  print(3);
  const BalanceRec::Rec bs(record("HRB145B"));
  EXPECT_EQ(bs.get_int(BalanceRec::TO), 61220);   // as shown: era year 6, no era in the record
  print::clear_captured();
  print(4);
  EXPECT_EQ(ProfitRec::Rec(record("HRB145C")).get_int(ProfitRec::FROM), 60315);   // 13 refused, 3 taken
  // Back to western years.
  h.type("GENKBN", "2");
  h.key("Enter");
  EXPECT_EQ(h.shows("GKY1"), "2024");
  EXPECT_EQ(h.shows("GNENGO1"), "");
}

// Each of the three dates is checked whole, in the years the calendar kind shows: 2024/2/30 as
// its day's Enter ends, 2025/2/31 of the fixed date as the print key leaves its day typed without
// Enter; refused with the wrong-date box, the focus on the day, nothing printed.
TEST_F(FinReportTest, EachDateIsCheckedWholeAsItsDayIsLeftAndAtThePrint) {
  books();
  open();
  const auto enter = [&](const char* field, const char* value) {
    h.type(field, value);
    h.key("Enter");
  };
  // The user's input `leave` refused with the wrong-date box, the user kept on the day.
  const auto refused = [&](const char* day, const std::function<void()>& leave) {
    h.answer(IdOK);
    leave();
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    EXPECT_EQ(focus(), day);
  };
  enter("GKY1", "2024");
  enter("GKM1", "2");
  h.type("GKD1", "30");
  refused("GKD1", [&] { h.key("Enter"); });
  EXPECT_EQ(h.shows("GKD1"), "30");
  refused("GKD1", [&] { h.click("PF4"); });
  for (int i = 0; i < 2; ++i) h.key("Backspace");
  enter("GKD1", "29");   // 2024 is a leap year
  EXPECT_NE(focus(), "GKD1");
  enter("GKY3", "2025");
  enter("GKM3", "2");
  h.type("GKD3", "31");
  refused("GKD3", [&] { h.click("PF4"); });
  EXPECT_TRUE(h.print_jobs().empty());
}

// ---- printing

TEST_F(FinReportTest, PrintAllGivesFourRecordsThatCrossFoot) {
  books(1, false);
  open();
  print(1);
  EXPECT_EQ(forms(), "HRB145A HRB145B HRB145C HRB145K ");
  EXPECT_EQ(box_texts().back(), "印刷を完了しました！");
  EXPECT_FALSE(h.control("CHECK1").checked());
  const BalanceRec::Rec bs(record("HRB145B"));
  const ProfitRec::Rec pl(record("HRB145C"));
  const EquityRec::Rec eq(record("HRB145K"));
  EXPECT_EQ(bs.get_int(BalanceRec::LAMT.at(55)), bs.get_int(BalanceRec::RAMT.at(47)));   // 資産 = 資本負債合計
  EXPECT_EQ(bs.get_int(BalanceRec::RAMT.at(37)), eq.get_int(EquityRec::AMOUNT.at(26)));  // 繰越利益剰余金
  EXPECT_EQ(bs.get_int(BalanceRec::RAMT.at(46)), eq.get_int(EquityRec::AMOUNT.at(54)));  // 純資産の部合計
  EXPECT_EQ(pl.get_int(ProfitRec::RAMT.at(33)), eq.get_int(EquityRec::AMOUNT.at(25)));   // 当期純損益
  EXPECT_EQ(pl.get_int(ProfitRec::RAMT.at(33)), 27000);
  EXPECT_EQ(print::check_record(print::layouts().get("HRB145A"), "SCREEN", CoverRec::kSize, CoverRec::kFields),
            std::vector<std::string>{});
  EXPECT_EQ(print::check_record(print::layouts().get("HRB145B"), "ALLF", BalanceRec::kSize, BalanceRec::kFields),
            std::vector<std::string>{});
  EXPECT_EQ(print::check_record(print::layouts().get("HRB145C"), "ALLF", ProfitRec::kSize, ProfitRec::kFields),
            std::vector<std::string>{});
  EXPECT_EQ(print::check_record(print::layouts().get("HRB145D"), "ALLF", CostRec::kSize, CostRec::kFields),
            std::vector<std::string>{});
  EXPECT_EQ(print::check_record(print::layouts().get("HRB145K"), "ALLF", EquityRec::kSize, EquityRec::kFields),
            std::vector<std::string>{});
  const auto r = print::check_golden(print::golden_text(h.print_jobs(), print::layouts()),
                                     HRB_TEST_DATA_DIR "/hrb145_print_all.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(FinReportTest, CostReportByBusinessType) {
  struct Case { int type; const char* title; const char* line133; };
  // 工事 for a builder alone: a landlord's and a farmer's cost report is a 製造原価報告書.
  // (The farm's chart lacks this fixture's accounts: its title is held by FinReportText.)
  for (const Case& c : {Case{2, "工 事", "工 事 原 価 計"}, Case{3, "製 造", "売 上 原 価 計"},
                        Case{1, "製 造", "売 上 原 価 計"}}) {
    testing::Harness fresh;
    print::clear_captured();
    books(c.type);
    ASSERT_GE(fresh.open("HRB145.DLL", "HRB145"), 0);
    fresh.wait(0);
    fresh.type("GSLC2", "1");
    fresh.key("Enter");
    fresh.answer(IdYes);
    fresh.answer(IdOK);
    fresh.click("PF4");
    std::string cost, pl;
    for (const auto& job : fresh.print_jobs())
      for (const auto& rec : job.records) {
        if (rec.form == "HRB145D") cost = rec.bytes;
        if (rec.form == "HRB145C") pl = rec.bytes;
      }
    ASSERT_FALSE(cost.empty()) << c.type;
    const CostRec::Rec d(cost);
    EXPECT_EQ(to_utf8(std::string(d.get(CostRec::TITLE))), c.title);
    EXPECT_EQ(d.get_int(CostRec::AMT.at(7)), 8000);    // 材料費計
    EXPECT_EQ(d.get_int(CostRec::AMT.at(47)), 8000);   // 当期製造原価
    EXPECT_EQ(to_utf8(std::string(text::rtrim(ProfitRec::Rec(pl).get(ProfitRec::LNAME.at(14))))), c.line133);
  }
}

TEST_F(FinReportTest, EquityStatementIsTheSameOverAnyStartAndClosesOnTheBalanceSheet) {
  books();
  fixture::post({{.slip = 5, .date = 20240520, .debit = 413000, .credit = 100000, .amount = 4000}});
  open();
  print(6);
  const std::string whole = record("HRB145K");
  print::clear_captured();
  h.type("GSTNO", "6");
  h.key("Enter");
  h.type("GEDNO", "14");
  h.key("Enter");
  print(6);
  std::string later;
  for (const auto& job : h.print_jobs())
    for (const auto& rec : job.records)
      if (rec.form == "HRB145K") later = rec.bytes;
  EXPECT_EQ(later, whole);
  const EquityRec::Rec eq(whole);
  EXPECT_EQ(eq.get_int(EquityRec::AMOUNT.at(24)), -4000);   // 剰余金の配当
  EXPECT_EQ(eq.get_int(EquityRec::AMOUNT.at(25)), 19000);   // 当期純利益
  EXPECT_EQ(eq.get_int(EquityRec::AMOUNT.at(26)), 15000);
  print(3);
  const BalanceRec::Rec bs(record("HRB145B"));
  EXPECT_EQ(bs.get_int(BalanceRec::RAMT.at(37)), 15000);
}

// The equity statement takes an account of side digit 0 as a debit account, 1 as a credit
// account, and one of any other digit as zero, as its balance-sheet line shows it.  (Before, any
// digit but 0 was a credit account there.)
TEST(FinReportEquity, ASideDigitThatNamesNoSideCountsAsZero) {
  struct Case { int side; std::int64_t opening_dr, opening_cr, shown; };
  for (const Case& c : {Case{0, 5000, 0, 5000}, Case{1, 0, 1000000, 1000000}, Case{2, 0, 1000000, 0},
                        Case{2, 5000, 0, 0}, Case{7, 0, 1000, 0}}) {
    DKM::Rec km = fixture::account_record(400, 0, 400, "資本金", "", c.side);
    km.set(DKM::KM_KSZR, c.opening_dr);
    km.set(DKM::KM_KSZS, c.opening_cr);
    const st::ReadMain read = [&km](int code, DKM::Rec& out) {
      if (code != 400) return false;
      out = km;
      return true;
    };
    const EquityRec::Rec eq = equity(read, 14, 0, DJM::Rec{}, Dates{});
    EXPECT_EQ(eq.get_int(EquityRec::AMOUNT.at(2)), c.shown) << c.side;    // 資本金, 前期末残高
    EXPECT_EQ(eq.get_int(EquityRec::AMOUNT.at(35)), c.shown) << c.side;   // 株主資本合計, 当期末残高
  }
}

// The profit check scans what the lines show: a main account whose side digit is neither 0 nor 1
// counts as zero, in the balance sheet's scan as in the profit and loss's.  (Before, the check
// took digit 2 for a credit account, while its line shows nothing.)
TEST(FinReportProfit, ASideDigitThatNamesNoSideCountsAsZero) {
  struct Case { int code; int side; std::int64_t bs, pl; };
  for (const Case& c : {Case{400, 1, 0, 0}, Case{400, 2, 1000, 0}, Case{501, 1, 1000, 1000}, Case{501, 9, 1000, 0}}) {
    SCOPED_TRACE(std::to_string(c.code) + " side " + std::to_string(c.side));
    DKM::Rec cash = fixture::account_record(100, 0, 100, "現金");
    cash.set(DKM::KM_KSZR, 1000);
    DKM::Rec other = fixture::account_record(c.code, 0, c.code, "相手", "", c.side);
    other.set(DKM::KM_KSZS, 1000);
    const DKM::Rec accounts[] = {cash, other};
    const ProfitCheck got = check_profit(accounts, st::Table{});
    ASSERT_TRUE(got.bs.has_value());
    EXPECT_EQ(*got.bs, c.bs);
    if (got.pl) {
      EXPECT_EQ(*got.pl, c.pl);
    }
  }
}

// After the end period the focus goes to the calendar kind only for a company kept in western
// years (2); the older edition's print run ends on it for every company not kept in era years.
TEST_F(FinReportTest, EndPeriodAndPrintRunLeadToTheDatesByTheCompanysCalendar) {
  struct Case { int calendar; const char* after_end; const char* after_print; };
  for (const Case& c : {Case{1, "GNENGO1", "GNENGO1"}, Case{2, "GENKBN", "GENKBN"}, Case{0, "GNENGO1", "GENKBN"}}) {
    SCOPED_TRACE(c.calendar);
    testing::Harness fresh;
    fixture::make_company({.calendar = c.calendar});
    ASSERT_GE(fresh.open("HRB140.DLL", "HRB140"), 0);
    fresh.wait(0);
    fresh.type("GEDNO", "14");
    fresh.key("Enter");
    const form::Control* f = fresh.active().focus();
    EXPECT_EQ(f ? std::string(f->name()) : "", c.after_end);
    fresh.click("CHECK2");
    fresh.answer(IdNo);
    fresh.click("RADIO1");   // prints at once; the run's end is where the focus stays
    f = fresh.active().focus();
    EXPECT_EQ(f ? std::string(f->name()) : "", c.after_print);
  }
}

TEST_F(FinReportTest, PrintChoicesInterlockAndARefusedFileKeepsThem) {
  books();
  open();
  h.click("CHECK1");   // off
  h.click("CHECK1");   // on: all on
  for (int n = 2; n <= 6; ++n) EXPECT_TRUE(h.control("CHECK" + std::to_string(n)).checked()) << n;
  h.click("CHECK4");
  EXPECT_FALSE(h.control("CHECK1").checked());
  EXPECT_TRUE(h.control("CHECK3").checked());
  h.type("GSLC2", "7");
  h.key("Enter");
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(h.control("CHECK" + std::to_string(n)).checked()) << n;
  EXPECT_EQ(focus(), "GSLC2");
  // A print file that cannot be opened: the form named, the choices kept, no 完了.
  print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=fax\n", h.dir()));
  h.type("GSLC2", "3");
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("Enter");
  print::AssignmentMap capture;
  capture.set_default(print::Destination{});
  print::set_assignment_map(capture);
  EXPECT_EQ(box_texts().back(), "HRB145B を印刷できませんでした！");
  EXPECT_TRUE(h.control("CHECK3").checked());
  EXPECT_TRUE(h.control("RADIO6").checked());
  // A date that is no calendar date prints nothing: told as its day is left and at the print,
  // the focus kept on the day.
  h.type("GKM1", "4");
  h.key("Enter");
  h.type("GKD1", "31");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(box_texts().back(), "日付が正しくありません。");
  EXPECT_EQ(focus(), "GKD1");
  const std::size_t jobs = h.print_jobs().size();
  h.answer(IdOK);
  h.click("PF4");
  EXPECT_EQ(box_texts().back(), "日付が正しくありません。");
  EXPECT_EQ(h.print_jobs().size(), jobs);
  EXPECT_EQ(focus(), "GKD1");
}

// ---- footnotes and the audit report

TEST_F(FinReportTest, FootnotesAboveTheNotesBalanceWarnAndPrintTillTheReportReopens) {
  footnotes();
  ASSERT_TRUE(h.is_open("HRB145C"));
  EXPECT_FALSE(h.screen("HRB145").enabled());
  h.type("GWARIBIKI", "6000");
  h.key("Enter");
  EXPECT_TRUE(h.boxes().empty());
  h.type("GURAGAKI", "4001");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(box_texts(), std::vector<std::string>{"受取手形の残高を超えています！"});
  EXPECT_EQ(focus(), "PF12");
  h.click("PF12");
  h.wait(0);
  EXPECT_TRUE(h.screen("HRB145").enabled());
  EXPECT_EQ(focus(), "GSLC1");
  print(4);
  const ProfitRec::Rec pl(record("HRB145C"));
  EXPECT_EQ(pl.get_int(ProfitRec::RAMT.at(42)), 6000);
  EXPECT_EQ(pl.get_int(ProfitRec::RAMT.at(46)), 4001);
  h.click("PF12");
  h.wait(0);
  open();
  auto& a = shared::record<FIN_REPORT_COMMON_AREA>();
  EXPECT_EQ(a.get_int(FIN_REPORT_COMMON_AREA::W_WARIBIKI), 0);
  EXPECT_EQ(a.get_int(FIN_REPORT_COMMON_AREA::W_URAGAKI), 0);
  EXPECT_EQ(a.get_int(FIN_REPORT_COMMON_AREA::W_UKETEGATA), 10000);
}

// The warning compares the two amounts as last stored with the notes' balance (10,000): a sum
// equal to it or below it, a negative one among them, warns not; the discounted amount counts as
// its Enter stored it, and the close key stores both as they show, with no warning.
TEST_F(FinReportTest, FootnotesWarnOnTheStoredSumAloneAndTheCloseKeyStoresBoth) {
  footnotes();
  ASSERT_TRUE(h.is_open("HRB145C"));
  struct Case { const char* waribiki; const char* uragaki; };
  for (const Case& c : {Case{"6000", "4000"}, Case{"-20000", "29999"}, Case{"12000", "-2000"}}) {
    h.type("GWARIBIKI", c.waribiki);
    h.key("Enter");
    h.type("GURAGAKI", c.uragaki);
    h.key("Enter");
    EXPECT_TRUE(h.boxes().empty()) << c.waribiki << " " << c.uragaki;
    EXPECT_EQ(focus(), "PF12");
  }
  // 1,000 typed over the stored 12,000 without its Enter: the sum is 12,000 - 1,999, above the
  // balance, though the two fields show -999; the close key then stores both as they show.
  h.type("GWARIBIKI", "1000");
  h.type("GURAGAKI", "-1999");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(box_texts(), std::vector<std::string>{"受取手形の残高を超えています！"});
  auto& a = shared::record<FIN_REPORT_COMMON_AREA>();
  EXPECT_EQ(a.get_int(FIN_REPORT_COMMON_AREA::W_WARIBIKI), 12000);
  h.clear_trace();
  h.type("GWARIBIKI", "99999999999");
  h.type("GURAGAKI", "1");
  h.click("PF12");
  h.wait(0);
  EXPECT_FALSE(h.is_open("HRB145C"));
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_EQ(a.get_int(FIN_REPORT_COMMON_AREA::W_WARIBIKI), 99999999999);
  EXPECT_EQ(a.get_int(FIN_REPORT_COMMON_AREA::W_URAGAKI), 1);
  // Opened again it shows them; their Enter warns of the sum whole, twelve digits.
  h.type("GSLC1", "1");
  h.key("Enter");
  ASSERT_TRUE(h.is_open("HRB145C"));
  EXPECT_EQ(h.shows("GWARIBIKI"), "99,999,999,999");
  EXPECT_EQ(focus(), "GWARIBIKI");
  h.answer(IdOK);
  h.focus("GURAGAKI");
  h.key("Enter");
  EXPECT_EQ(box_texts(), std::vector<std::string>{"受取手形の残高を超えています！"});
}

TEST_F(FinReportTest, AuditTextIsStoredFullWidth) {
  books();
  open();
  ASSERT_GE(h.open("HRB145.DLL", "HRB145B"), 0);
  h.wait(0);
  EXPECT_EQ(h.shows("GMSG1"), "");
  h.type("GMSG1", "ab 1");
  h.type("GMSG2", std::string(40, 'x'));
  h.click("PF12");
  h.wait(0);
  auto& a = shared::record<FIN_REPORT_COMMON_AREA>();
  EXPECT_EQ(std::string(a.get(FIN_REPORT_COMMON_AREA::W_KANSA_MSG.at(1))).substr(0, 8), sj("ａｂ　１"));
  EXPECT_EQ(std::string(a.get(FIN_REPORT_COMMON_AREA::W_KANSA_MSG.at(2))), text::to_fullwidth(std::string(36, 'x')));
}

// ---- the older edition

TEST_F(FinReportTest, OlderTableCarriesTheProfitIntoTheCapitalSection) {
  books();
  fixture::post({{.slip = 5, .date = 20241231, .debit = 110000, .credit = 100000, .amount = 30000}});
  const st::Table t = st::build(st::Edition::OlderReport, 1, 14, fixture_reader());
  EXPECT_EQ(t.size, 238);
  struct Line { int row; int kind; std::int64_t balance; };
  for (const Line& l : {Line{11, 1, 30000}, Line{105, 3, 30000}, Line{55, 4, 319000}, Line{97, 1, 19000},
                        Line{98, 3, 319000}, Line{99, 4, 319000}, Line{96, 1, 19000}, Line{91, 1, 300000},
                        Line{203 + 1, 1, 8000}, Line{238, 4, 8000}, Line{132, 1, 8000}, Line{202, 1, 19000}}) {
    EXPECT_EQ(t.row(l.row).kind, l.kind) << "row " << l.row;
    EXPECT_EQ(t.row(l.row).balance, l.balance) << "row " << l.row;
  }
  EXPECT_EQ(t.row(96).code, 414);
  EXPECT_EQ(t.profit, t.row(202).balance);
}

TEST_F(FinReportTest, OlderUnappropriatedProfitAgreesEverywhereOverAnyRange) {
  books(1, false);
  fixture::post({{.slip = 5, .date = 20240515, .debit = 414000, .credit = 100000, .amount = 4000}});
  open("HRB140");
  // A range after the dividend: the profit figures follow it, whichever way the page is opened.
  h.type("GSTNO", "6");
  h.key("Enter");
  h.type("GEDNO", "14");
  h.key("Enter");
  auto& a = shared::record<FIN_REPORT_COMMON_AREA>();
  EXPECT_EQ(a.get_int(FIN_REPORT_COMMON_AREA::W_SONEKI), 27000 - 4000);
  h.type("GSLC1", "1");
  h.key("Enter");
  ASSERT_TRUE(h.is_open("HRB140A"));
  EXPECT_EQ(h.shows("GSONEKI"), "23,000");
  EXPECT_EQ(h.shows("GSYOBUN3N"), "利益準備金");
  h.type("GSYOBUN3N", "任意積立金取崩し額");   // ten characters, kept whole
  h.key("Enter");
  EXPECT_EQ(focus(), "GSYOBUN3");
  h.type("GSYOBUN3", "1000");
  h.key("Enter");
  EXPECT_EQ(focus(), "GSYOBUN4N");
  h.type("GSYOBUN4", "2500");
  h.key("Enter");
  EXPECT_EQ(h.shows("GSYOUKEI"), "3,500");
  EXPECT_EQ(h.shows("GJIKISONE"), "19,500");
  h.type("GSYOBUN8", "0");
  h.key("Enter");
  EXPECT_EQ(focus(), "GSYOBUN8");
  h.click("PF12");
  h.wait(0);
  EXPECT_EQ(to_utf8(std::string(text::rtrim(a.get(FIN_REPORT_COMMON_AREA::W_SYOBUN_NAM.at(3))))), "任意積立金取崩し額");
  h.click("RADIO3");   // off
  h.click("RADIO3");   // on: the figures again, names 3-5 back to the standard ones
  ASSERT_TRUE(h.is_open("HRB140A"));
  EXPECT_EQ(h.shows("GSYOBUN3N"), "利益準備金");
  h.click("PF12");
  h.wait(0);
  print(1, 1);
  EXPECT_EQ(forms(), "HRB140A HRB140B HRB140C HRB140E ");
  const BalanceRec::Rec bs(record("HRB140B"));
  const ProfitRec::Rec pl(record("HRB140C"));
  const AppropriationRec::Rec ap(record("HRB140E"));
  EXPECT_EQ(bs.get_int(BalanceRec::RAMT.at(43)), 23000);                            // line 96
  EXPECT_EQ(pl.get_int(ProfitRec::RAMT.at(35)), 23000);
  EXPECT_EQ(ap.get_int(AppropriationRec::AMT.at(1)), 23000);
  EXPECT_EQ(bs.get_int(BalanceRec::RAMT.at(44)), pl.get_int(ProfitRec::RAMT.at(33)));   // （内当期損益）
  EXPECT_EQ(pl.get_int(ProfitRec::RAMT.at(34)), -4000);                             // 414 through the end
  EXPECT_EQ(ap.get_int(AppropriationRec::AMT.at(18)),
            ap.get_int(AppropriationRec::AMT.at(4)) - ap.get_int(AppropriationRec::AMT.at(15)));
  EXPECT_EQ(to_utf8(std::string(text::rtrim(ap.get(AppropriationRec::AUDIT.at(3))))),
            "議案及び付属明細書を監査しました結果、適法かつ正確であることを認めます。");
  EXPECT_EQ(print::check_record(print::layouts().get("HRB140E"), "ALLF", AppropriationRec::kSize,
                                AppropriationRec::kFields),
            std::vector<std::string>{});
  const auto r = print::check_golden(print::golden_text(h.print_jobs(), print::layouts()),
                                     HRB_TEST_DATA_DIR "/hrb140_print_all.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

// The older edition's footnotes draw their amounts and their key in the proportional face, the
// labels in the screen's; the current edition's all in the screen's.
TEST_F(FinReportTest, TheFootnotesFacesByEdition) {
  for (const auto& [library, screen, figures] : {std::tuple{"HRB140.DLL", "HRB140C", "ＭＳ Ｐゴシック"},
                                                 std::tuple{"HRB145.DLL", "HRB145C", "ＭＳ ゴシック"}}) {
    SCOPED_TRACE(screen);
    ASSERT_GE(h.open(library, screen), 0);
    for (const char* c : {"GWARIBIKI", "GURAGAKI", "PF12"}) EXPECT_EQ(h.control(c).font().face, sj(figures)) << c;
    EXPECT_EQ(h.control("LABEL1").font().face, sj("ＭＳ ゴシック"));
    h.frame_close(screen);
  }
}

// The appropriation page: amounts zero show blank beside totals that show 0; Enter in an
// amount stores all eight as they show, Enter in a name and the close key store no amount; an
// appropriation above the disposable total carries a negative amount forward, without a word.
TEST_F(FinReportTest, OlderAppropriationStoresAmountsAtTheirEnterAlone) {
  books(1, false);
  open("HRB140");
  h.type("GSLC1", "1");
  h.key("Enter");
  ASSERT_TRUE(h.is_open("HRB140A"));
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(h.shows("GSYOBUN" + std::to_string(n)), "") << n;
  EXPECT_EQ(h.shows("GKASYOBUN"), "27,000");
  EXPECT_EQ(h.shows("GSYOUKEI"), "0");
  EXPECT_EQ(h.shows("GJIKISONE"), "27,000");
  EXPECT_EQ(h.control("GSYOBUN1").font().face, sj("ＭＳ Ｐゴシック"));
  EXPECT_EQ(h.control("PF12").font().face, sj("ＭＳ Ｐゴシック"));
  EXPECT_EQ(h.control("GSYOBUN1N").font().face, sj("ＭＳ ゴシック"));
  EXPECT_EQ(h.control("LABEL1").font().face, sj("ＭＳ ゴシック"));
  h.type("GSYOBUN1", "-26400");
  h.key("Enter");
  EXPECT_EQ(h.shows("GKASYOBUN"), "600");
  auto& a = shared::record<FIN_REPORT_COMMON_AREA>();
  auto kin = [&](int n) { return a.get_int(FIN_REPORT_COMMON_AREA::W_SYOBUN_KIN.at(n)); };
  h.type("GSYOBUN3", "1000");
  h.type("GSYOBUN4N", "x");
  h.key("Enter");
  EXPECT_EQ(focus(), "GSYOBUN4");
  EXPECT_EQ(kin(3), 0);
  EXPECT_EQ(h.shows("GSYOUKEI"), "0");
  h.key("Enter");
  EXPECT_EQ(kin(3), 1000);
  EXPECT_EQ(h.shows("GSYOUKEI"), "1,000");
  EXPECT_EQ(h.shows("GJIKISONE"), "-400");
  h.type("GSYOBUN5", "500");
  h.click("PF12");
  h.wait(0);
  EXPECT_FALSE(h.is_open("HRB140A"));
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_EQ(kin(5), 0);
  EXPECT_EQ(kin(1), -26400);
  EXPECT_EQ(to_utf8(std::string(text::rtrim(a.get(FIN_REPORT_COMMON_AREA::W_SYOBUN_NAM.at(4))))), "x");
}

TEST_F(FinReportTest, OlderAuditTextFollowsTheDatesAndIsStoredFullWidth) {
  books();
  open("HRB140");
  auto& a = shared::record<FIN_REPORT_COMMON_AREA>();
  auto line = [&](int n) { return to_utf8(std::string(text::rtrim(a.get(FIN_REPORT_COMMON_AREA::W_KANSA_MSG.at(n))))); };
  // The audit page opened by choice 2, `edit` typed into its line 6 (none: left as it is), left by F12.
  auto audit_page = [&](const char* edit) {
    h.type("GSLC1", "2");
    h.key("Enter");
    ASSERT_TRUE(h.is_open("HRB140B"));
    if (*edit != 0) h.type("GMSG6", edit);
    h.click("PF12");
    h.wait(0);
  };
  auto enter = [&](const char* field, const char* value) {
    h.type(field, value);
    h.key("Enter");
  };
  EXPECT_EQ(line(1), "　監査役は、  ２０２４年　１月　１日から２０２４年１２月３１日までの");
  EXPECT_EQ(line(4), "");
  audit_page("AB 123");
  EXPECT_EQ(std::string(a.get(FIN_REPORT_COMMON_AREA::W_KANSA_MSG.at(6))).substr(0, 12), sj("ＡＢ　１２３"));
  // Opened again without a change: the edit stays; a changed end day composes the text afresh.
  audit_page("");
  EXPECT_EQ(line(6).substr(0, 3), "Ａ");
  enter("GKD2", "30");
  audit_page("");
  EXPECT_EQ(line(6).find("Ａ"), std::string::npos);
  EXPECT_NE(line(1).find("１２月３０日までの"), std::string::npos);
  // The same year entered again keeps an edit; a new range that changes the dates shown composes
  // it afresh from them (before, the audit kept the period 1/1-12/30 beside a report to 6/30); so
  // does a day's Enter, changed or not.
  audit_page("CD");
  enter("GKY2", "2024");
  audit_page("");
  EXPECT_EQ(line(6).substr(0, 3), "Ｃ");
  enter("GEDNO", "6");
  EXPECT_EQ(h.shows("GKM2"), "6");
  audit_page("");
  EXPECT_EQ(line(6).find("Ｃ"), std::string::npos);
  EXPECT_NE(line(1).find("　６月３０日までの"), std::string::npos);
  audit_page("EF");
  enter("GKD2", "30");
  audit_page("");
  EXPECT_EQ(line(6).find("Ｅ"), std::string::npos);
  EXPECT_NE(line(1).find("　６月３０日までの"), std::string::npos);
}

TEST_F(FinReportTest, OlderFixedDateInEraYearsAndItsBlank) {
  books(1, false);
  open("HRB140");
  h.type("GENKBN", "1");
  h.key("Enter");
  EXPECT_EQ(h.shows("GKY2"), "6");   // 2024 in 令和
  h.type("GKY3", "7");
  h.key("Enter");
  h.type("GKM3", "3");
  h.key("Enter");
  h.type("GKD3", "1");
  h.key("Enter");
  print(6, 2);
  const AppropriationRec::Rec ap(record("HRB140E"));
  EXPECT_EQ(ap.get_int(AppropriationRec::KAKUTEI), 70301);
  EXPECT_EQ(to_utf8(std::string(ap.get(AppropriationRec::KAKUTEI_ERA))), "令和");
  EXPECT_EQ(to_utf8(std::string(ap.get(AppropriationRec::YMD))), "年月日");
  EXPECT_EQ(std::string(ap.get(AppropriationRec::AUDIT.at(1))), std::string(72, ' '));   // not chosen
  print::clear_captured();
  for (const char* f : {"GKY3", "GKM3", "GKD3"}) {
    h.type(f, "0");
    h.key("Enter");
  }
  print(6, 2);
  std::string again;
  for (const auto& job : h.print_jobs())
    for (const auto& rec : job.records) again = rec.bytes;
  const AppropriationRec::Rec blank(again);
  EXPECT_EQ(std::string(blank.get(AppropriationRec::YMD)), std::string(6, ' '));
  EXPECT_EQ(std::string(again.substr(AppropriationRec::KAKUTEI.off, 8)), std::string(8, ' '));
}

TEST_F(FinReportTest, BothEditionsPrintTheSameCostReport) {
  books(2);
  open("HRB145");
  print(5);
  const std::string current = record("HRB145D");
  h.click("PF12");
  h.wait(0);
  print::clear_captured();
  open("HRB140");
  print(5);
  EXPECT_EQ(record("HRB140D"), current);
  // The older edition's own cost report form: the record on its layout and the page it prints.
  EXPECT_EQ(print::check_record(print::layouts().get("HRB140D"), "ALLF", CostRec::kSize, CostRec::kFields),
            std::vector<std::string>{});
  const auto r = print::check_golden(print::golden_text(h.print_jobs(), print::layouts()),
                                     HRB_TEST_DATA_DIR "/hrb140_cost_report.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(FinReportTest, OlderPrintTriggers) {
  books(1, false);
  open("HRB140");
  // Help and the close key alone start enabled; the print choice leaves the print key waiting.
  for (const char* k : {"PF4", "PF5", "PF6"}) EXPECT_FALSE(h.control(k).enabled()) << k;
  EXPECT_TRUE(h.control("PF12").enabled());
  // Checking 印字しない or 印字する takes the choice and prints at once; unchecking takes the other.
  h.type("GSLC2", "6");
  h.key("Enter");
  EXPECT_EQ(focus(), "GSLC3");
  EXPECT_FALSE(h.control("PF4").enabled());
  h.click("RADIO2");   // unchecked: 印字する taken, nothing printed
  EXPECT_TRUE(h.control("RADIO1").checked());
  EXPECT_EQ(h.shows("GSLC3"), "1");
  EXPECT_TRUE(h.print_jobs().empty());
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("RADIO2");   // checked again: 印字しない taken and printed at once
  EXPECT_FALSE(h.control("RADIO1").checked());
  EXPECT_EQ(forms(), "HRB140E ");
  print::clear_captured();
  h.type("GSLC2", "6");
  h.key("Enter");
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("RADIO1");   // checked: the print at once, with the audit report
  EXPECT_EQ(forms(), "HRB140E ");
}

// A run that prints nothing, the cost report alone chosen with no cost line or no form at all,
// says so, without 完了, and keeps the choices, in both editions.  (Before, it said 完了 and
// cleared them.)
TEST_F(FinReportTest, ARunWithNothingToPrintSaysSoAndKeepsTheChoices) {
  for (const char* report : {"HRB145", "HRB140"}) {
    testing::Harness fresh;
    books(1, false);
    print::clear_captured();
    ASSERT_GE(fresh.open(std::string(report) + ".DLL", report), 0);
    fresh.wait(0);
    if (fresh.control("CHECK1").checked()) fresh.click("CHECK1");
    for (const char* chosen : {"CHECK5", ""}) {
      SCOPED_TRACE(std::string(report) + " " + chosen);
      // A click on a print choice enables the print key: CHECK2 on and off again, then the choice.
      fresh.click("CHECK2");
      fresh.click("CHECK2");
      if (*chosen != 0 && !fresh.control(chosen).checked()) fresh.click(chosen);
      if (!fresh.control("RADIO6").checked()) fresh.click("RADIO6");
      fresh.answer(IdYes);
      fresh.answer(IdOK);
      fresh.click("PF4");
      EXPECT_TRUE(fresh.print_jobs().empty());
      EXPECT_EQ(fresh.last_box_text(), "印刷する帳票がありません！");
      if (*chosen != 0) {
        EXPECT_TRUE(fresh.control(chosen).checked());
      }
      EXPECT_TRUE(fresh.control("RADIO6").checked());
      if (*chosen != 0) fresh.click(chosen);
    }
  }
}

// Every way of printing, answered Yes or No: the older edition's run ends on the date entry (the
// start date's era name in era years, the calendar kind in western years), and the print key and
// the print choice then move on to the period start; 印字する stays where the run left it.  The
// current edition's run moves no focus of its own.  One report screen per edition and calendar.
TEST_F(FinReportTest, PrintRunsEndWithTheFocusWhereEachPathSays) {
  struct Case { const char* report; int calendar; const char* path; int answer; const char* run_end; const char* focus; };
  const Case cases[] = {
      {"HRB140", 1, "PF4", IdYes, "GNENGO1", "GSTNO"},     {"HRB140", 1, "GSLC2", IdNo, "GNENGO1", "GSTNO"},
      {"HRB140", 1, "RADIO1", IdNo, "GNENGO1", "GNENGO1"},
      {"HRB140", 2, "PF4", IdNo, "GENKBN", "GSTNO"},       {"HRB140", 2, "GSLC2", IdYes, "GENKBN", "GSTNO"},
      {"HRB140", 2, "RADIO1", IdYes, "GENKBN", "GENKBN"},
      {"HRB145", 2, "PF4", IdYes, "", "GSTNO"},            {"HRB145", 2, "GSLC2", IdNo, "", "GSTNO"},
  };
  std::optional<testing::Harness> fresh;
  testing::Harness* on = nullptr;
  std::string screen;
  for (const Case& c : cases) {
    const std::string what = std::string(c.report) + " " + std::to_string(c.calendar) + " " + c.path;
    if (screen != std::string(c.report) + std::to_string(c.calendar)) {
      screen = std::string(c.report) + std::to_string(c.calendar);
      if (on) on = &fresh.emplace();
      else on = &h;
      fixture::make_company({.calendar = c.calendar});
      ASSERT_GE(on->open(std::string(c.report) + ".DLL", c.report), 0) << what;
      on->wait(0);
    }
    testing::Harness& t = *on;
    print::clear_captured();
    const std::string path = c.path;
    if (path != "GSLC2" && !t.control("CHECK2").checked()) t.click("CHECK2");
    t.focus("GKM2");   // away from where any run ends
    t.clear_trace();
    t.answer(c.answer);
    if (c.answer == IdYes) t.answer(IdOK);
    if (path == "GSLC2") {
      t.type("GSLC2", "2");
      t.key("Enter");
    } else {
      t.click(path);
    }
    EXPECT_EQ(t.print_jobs().empty(), c.answer != IdYes) << what;
    // The run's own last move: the date entry took the focus (its EDIT) after the question.
    bool asked = false;
    std::string run_end;
    for (const std::string& l : t.trace_lines()) {
      if (l.find("決算書を印刷しますか？") != std::string::npos) asked = true;
      for (const char* f : {"GNENGO1", "GENKBN"})
        if (asked && l.find(std::string(" ") + f + " EDIT") != std::string::npos) run_end = f;
    }
    EXPECT_TRUE(asked) << what;
    EXPECT_EQ(run_end, c.run_end) << what;
    const form::Control* f = t.active().focus();
    EXPECT_EQ(f ? std::string(f->name()) : "", c.focus) << what;
  }
}

}  // namespace
}  // namespace hrb::fin_report
