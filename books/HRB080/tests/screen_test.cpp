// The trial balance screen on a company of the fixture: the figures of a range typed and
// clicked, or typed without Enter before a key; the profit check's marks and their removal, the
// refused period numbers, the empty list and an empty range, a chart without manufacturing-cost
// accounts, and the print of periods 2-3 with a posting to 999 (golden text): two profit lines
// where the screen balances.
#include <gtest/gtest.h>

#include <filesystem>

#include "books/HRB080/hrb080a.h"
#include "runtime/print/check.h"
#include "runtime/print/golden.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::hrb080 {
namespace {

using form::box::IdOK;
using form::box::IdYes;

class TrialScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    h.set_date(2026, 12, 19, 10, 30);
    fixture::make_company();
  }
  void books(bool materials = true) {
    // 現金 300,000 against 元入金 opening; January sales 50,000, February travel 3,000, March
    // salaries 20,000 and raw materials 8,000, all in cash.
    auto cash = *fixture::account(100, 0);
    cash.set(DKM::KM_KSZR, 300000);
    fixture::put_account(cash);
    auto capital = *fixture::account(407, 0);
    capital.set(DKM::KM_KSZS, 300000);
    fixture::put_account(capital);
    fixture::post({{.slip = 1, .date = 20240110, .debit = 100000, .credit = 501000, .amount = 50000},
                   {.slip = 2, .date = 20240215, .debit = 734000, .credit = 100000, .amount = 3000},
                   {.slip = 3, .date = 20240320, .debit = 701000, .credit = 100000, .amount = 20000}});
    if (materials) fixture::post({{.slip = 4, .date = 20240325, .debit = 902000, .credit = 100000, .amount = 8000}});
  }
  void open() {
    ASSERT_GE(h.open("HRB080.DLL", "HRB080"), 0);
    h.wait(0);
  }
  // Column 2 (code) and 7 (balance) of each row.
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (int r = 1; r <= h.control("TABLE1").rows(); ++r) out.push_back(h.cell("TABLE1", r, 2) + " " + h.cell("TABLE1", r, 7));
    return out;
  }
  testing::Harness h;
};

TEST_F(TrialScreen, RangesTypedClickedAndReset) {
  books();
  open();
  EXPECT_EQ(rows(), (std::vector<std::string>{"100 319,000", "407 300,000", "501 50,000", "******* 8,000",
                                              "701 20,000", "734 3,000", "902 8,000"}));
  EXPECT_EQ(h.cell("TABLE3", 1, 2), "81,000");
  EXPECT_EQ(h.cell("TABLE4", 1, 3), "19,000");
  EXPECT_EQ(h.shows("GEYMD"), "決算");
  // 2-3 typed: January's sale brought forward.
  h.type("GSTNO", "2");
  h.key("Enter");
  EXPECT_EQ(h.shows("GSYMD"), "24年02月01日");
  h.type("GEDNO", "3");
  h.key("Enter");
  EXPECT_EQ(h.shows("GEYMD"), "24年03月31日");
  EXPECT_EQ(h.cell("TABLE1", 1, 4), "350,000");
  EXPECT_EQ(h.cell("TABLE1", 1, 6), "31,000");
  EXPECT_EQ(h.cell("TABLE4", 1, 1), "50,000");
  EXPECT_EQ(h.cell("TABLE4", 1, 2), "-31,000");
  EXPECT_EQ(h.cell("TABLE4", 1, 3), "19,000");
  EXPECT_TRUE(h.control("TABLE1").has_focus());
  // Clicked: period 3 alone; then PUSH4 back to the whole year.
  h.key("F6");
  EXPECT_TRUE(h.control("TABLE2").visible());
  h.click("TABLE2", 3, 1);
  h.click("TABLE2", 3, 2);
  EXPECT_FALSE(h.control("TABLE2").visible());
  EXPECT_EQ(h.cell("TABLE1", 1, 5), "0");
  EXPECT_EQ(h.cell("TABLE1", 1, 6), "28,000");
  h.key("F6");
  h.click("PUSH4");
  EXPECT_EQ(h.shows("GSTNO"), "1");
  EXPECT_EQ(h.shows("GEDNO"), "14");
  EXPECT_EQ(h.shows("GEYMD"), "24年12月31日");
  EXPECT_EQ(h.cell("TABLE1", 1, 7), "319,000");
  EXPECT_TRUE(h.boxes().empty());
}

TEST_F(TrialScreen, PeriodNumbersOutsideTheTableAndCaptionClicksAreRefused) {
  books();
  open();
  h.type("GEDNO", "21");
  h.key("Enter");
  EXPECT_TRUE(h.control("GEDNO").has_focus());
  EXPECT_EQ(h.shows("GEYMD"), "決算");
  h.type("GSTNO", "0");
  h.key("Enter");
  EXPECT_TRUE(h.control("GSTNO").has_focus());
  EXPECT_EQ(h.shows("GSYMD"), "24年01月01日");
  // F7 and F2 with such a number compute and print nothing.
  h.key("F7");
  EXPECT_FALSE(h.control("CHECK1").checked() && h.control("TABLE1").rows() == 0);
  EXPECT_EQ(h.cell("TABLE1", 1, 7), "319,000");
  h.key("F2");
  EXPECT_TRUE(h.print_jobs().empty());
  // The caption row of the period list names no period.
  h.type("GSTNO", "1");
  h.key("F6");
  h.click("TABLE2", 0, 1);
  EXPECT_EQ(h.shows("GSTNO"), "1");
  EXPECT_TRUE(h.control("TABLE2").visible());
  EXPECT_TRUE(h.boxes().empty());
}

TEST_F(TrialScreen, TheMismatchMarksComeAndGo) {
  books();
  auto cash = *fixture::account(100, 0);
  const Decimal kept = cash.get(DKM::KM_TTKR.at(1));
  cash.set(DKM::KM_TTKR.at(1), kept + Decimal(1000));
  fixture::put_account(cash);
  h.answer(IdOK);
  open();
  EXPECT_EQ(h.last_box_text(), "残高に異常が有ります。 Ｂ／Ｓ損益とＰ／Ｌ損益が不一致です。");
  EXPECT_EQ(h.shows("LABEL-BS"), "B/S損益");
  EXPECT_TRUE(h.control("PLSONEKI-GK").visible());
  EXPECT_EQ(h.shows("PLSONEKI-GK"), "19,000");
  EXPECT_EQ(h.cell("TABLE4", 1, 3), "20,000");
  cash.set(DKM::KM_TTKR.at(1), kept);
  fixture::put_account(cash);
  EXPECT_TRUE(fixture::totals_mismatches().empty());
  h.key("F7");
  EXPECT_EQ(h.shows("LABEL-BS"), "損益");
  EXPECT_FALSE(h.control("PLSONEKI-GK").visible());
  EXPECT_FALSE(h.control("PLSONEKI-LABEL").visible());
}

// A balance and a profit past eleven digits show the overflow mark and read back whole: the cash
// of 100,000,053,599 never shows as 53,599.
TEST_F(TrialScreen, FiguresPastElevenDigitsShowTheMark) {
  auto cash = *fixture::account(100, 0);
  cash.set(DKM::KM_KSZR, 99'999'999'999LL);
  fixture::put_account(cash);
  fixture::post({{.slip = 1, .date = 20240110, .debit = 100000, .credit = 501000, .amount = 53'600}});
  h.answer(IdOK);   // no capital against the cash: the profits differ
  open();
  ASSERT_EQ(h.cell("TABLE1", 1, 2), "100");
  EXPECT_EQ(h.cell("TABLE1", 1, 7), "***********");
  EXPECT_EQ(h.control("TABLE1").cell_value(1, 7), Decimal(100'000'053'599LL));
  EXPECT_EQ(h.cell("TABLE4", 1, 3), "***********");
  EXPECT_EQ(h.control("TABLE4").cell_value(1, 3), Decimal(100'000'053'599LL));
  EXPECT_EQ(h.shows("PLSONEKI-GK"), "53,600");
}

TEST_F(TrialScreen, AnEmptyListAndAChartWithoutManufacturingCosts) {
  open();   // no balances, no postings: no row
  EXPECT_EQ(h.control("TABLE1").rows(), 0);
  // A range confirmed over no figures: zeros, the focus on the empty list.
  h.type("GSTNO", "2");
  h.key("Enter");
  h.type("GEDNO", "3");
  h.key("Enter");
  EXPECT_EQ(h.control("TABLE1").rows(), 0);
  EXPECT_EQ(h.cell("TABLE3", 1, 2), "0");
  EXPECT_EQ(h.cell("TABLE4", 1, 3), "0");
  EXPECT_TRUE(h.control("TABLE1").has_focus());
  h.key("F10");
  h.key("F9");
  EXPECT_EQ(h.control("TABLE1").current_row(), 0);
  h.key("F12");
  std::vector<DKM::Rec> chart;
  for (const DKM::Rec& a : fixture::accounts())
    if (a.get_int(DKM::KM_SYCD) < 900) chart.push_back(a);
  fixture::write_accounts(chart);
  books(false);
  open();
  EXPECT_TRUE(h.is_open("HRB080"));
  EXPECT_EQ(rows(), (std::vector<std::string>{"100 327,000", "407 300,000", "501 50,000", "701 20,000", "734 3,000"}));
  EXPECT_TRUE(h.boxes().empty());
}

TEST_F(TrialScreen, PrintOfPeriodsTwoToThreeWithAPostingTo999) {
  books();
  fixture::post({{.slip = 5, .date = 20240228, .debit = 999000, .credit = 100000, .amount = 500}});
  open();
  h.type("GSTNO", "2");
  h.key("Enter");
  h.type("GEDNO", "3");
  h.key("Enter");
  EXPECT_TRUE(h.boxes().empty());   // the screen counts 999 with the profit and loss
  h.answer(IdYes);
  h.key("F2");
  const auto r = print::check_golden(print::golden_text(h.print_jobs(), print::layouts()),
                                     HRB_TEST_DATA_DIR "/trial_print_2_3.golden");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(print::check_record(print::layouts().get("HRB080A"), "ALLF", HRB080A::kSize, HRB080A::kFields),
            std::vector<std::string>{});
}

// GSTNO and GEDNO typed without Enter: F2 prints periods 2-3, its heading and its lines as the
// Enter path prints them, and the screen's dates and list follow; a start after the end is refused
// at F2 and F7 as at Enter (nothing printed, nothing computed, the focus on GEDNO); 14 typed shows
// 決算 as its Enter shows it.
TEST_F(TrialScreen, KeysTakeTheRangeTheFieldsShow) {
  books();
  fixture::post({{.slip = 5, .date = 20240228, .debit = 999000, .credit = 100000, .amount = 500}});
  open();
  h.type("GSTNO", "2");
  h.type("GEDNO", "3");
  h.answer(IdYes);
  h.key("F2");
  const auto r = print::check_golden(print::golden_text(h.print_jobs(), print::layouts()),
                                     HRB_TEST_DATA_DIR "/trial_print_2_3.golden");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(h.shows("GSYMD"), "24年02月01日");
  EXPECT_EQ(h.shows("GEYMD"), "24年03月31日");
  EXPECT_EQ(h.cell("TABLE1", 1, 4), "350,000");
  h.type("GSTNO", "5");
  h.key("F2");
  EXPECT_EQ(h.print_jobs().size(), 1u);
  EXPECT_TRUE(h.control("GEDNO").has_focus());
  h.type("GSTNO", "5");
  h.key("F7");
  EXPECT_EQ(h.cell("TABLE1", 1, 4), "350,000");
  EXPECT_TRUE(h.control("GEDNO").has_focus());
  h.type("GEDNO", "14");
  h.key("F8");
  EXPECT_EQ(h.shows("GSYMD"), "24年05月01日");
  EXPECT_EQ(h.shows("GEYMD"), "決算");
  EXPECT_EQ(h.boxes().size(), 1u);   // the print's question alone
}

// A master that is there but does not open: the report screens say which file, and close, as
// they do without a company; the trial balance and the screens of the shared opening alike.
TEST_F(TrialScreen, AnUnreadableMasterIsToldByEveryReportScreen) {
  const std::string whole = h.bytes("DATA/D0001KM.DAT");
  h.put_bytes("DATA/D0001KM.DAT", whole.substr(0, whole.size() / 2));
  for (const char* screen : {"HRB080", "HRB100", "HRB110", "HRB120", "HRB130", "HRB095"}) {
    SCOPED_TRACE(screen);
    h.answer(IdOK);
    h.open(std::string(screen) + ".DLL", screen);
    h.wait(0);
    EXPECT_EQ(h.last_box_text().rfind("科目マスタ（D0001KM.DAT）が読めません（ｺｰﾄﾞ=92）。", 0), 0u) << h.last_box_text();
    EXPECT_FALSE(h.is_open(screen));
  }
}

}  // namespace
}  // namespace hrb::hrb080
