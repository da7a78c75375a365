// The statement screen of both libraries on a company of the fixture: the switch reads no file,
// a ratio past 999.9 % shows the overflow mark, the paging, the print of each business type's
// pages and the print records of both editions against golden texts (a range typed without Enter
// built at F2 and headed so; one its Enter refuses opens no print panel).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "books/statement_layout/screen.h"
#include "runtime/print/golden.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::books::statement {
namespace {

using form::box::IdNo;
using form::box::IdYes;

class StatementScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"}); }
  // 現金 300,000 against 元入金 opening; January sales 50,000, February travel 3,000, March
  // salaries 20,000 and raw materials 8,000, all in cash.
  void books(int business_type = 1, std::int64_t sales = 50000) {
    fixture::make_company({.business_type = business_type});
    auto cash = *fixture::account(100, 0);
    cash.set(DKM::KM_KSZR, 300000);
    fixture::put_account(cash);
    auto capital = *fixture::account(407, 0);
    capital.set(DKM::KM_KSZS, 300000);
    fixture::put_account(capital);
    fixture::post({{.slip = 1, .date = 20240110, .debit = 100000, .credit = 501000, .amount = sales},
                   {.slip = 2, .date = 20240215, .debit = 734000, .credit = 100000, .amount = 3000},
                   {.slip = 3, .date = 20240320, .debit = 701000, .credit = 100000, .amount = 20000},
                   {.slip = 4, .date = 20240325, .debit = 902000, .credit = 100000, .amount = 8000}});
  }
  void open(const char* name) {
    ASSERT_GE(h.open(std::string(name) + ".DLL", name), 0);
    h.wait(0);
  }
  // The row of the grid whose name column reads `name` (0: none).
  int row_of(const std::string& name) {
    for (int r = 1; r <= h.control("TABLE1").rows(); ++r)
      if (h.cell("TABLE1", r, 3) == name) return r;
    return 0;
  }
  std::string balance(const std::string& name) {
    const int r = row_of(name);
    return r ? h.cell("TABLE1", r, 7) : "(none)";
  }
  std::string focus() {
    const form::Control* c = h.active().focus();
    return c ? std::string(c->name()) : "";
  }
  void print(const char* naiyo) {
    h.key("F2");
    h.type("NAIYO", naiyo);
    h.key("Enter");
    h.answer(IdYes);
    h.click("PRINTOK");
  }
  testing::Harness h;
};

TEST_F(StatementScreenTest, SwitchingReadsNoFileARebuildDoes) {
  books();
  open("HRB095");
  EXPECT_EQ(balance("現金"), "319,000");
  // The account master changes under the open screen: F8, F7 and the radios show the table as
  // built; only a range accepted again reads the master.
  auto cash = *fixture::account(100, 0);
  cash.set(DKM::KM_KSZR, 400000);
  fixture::put_account(cash);
  const std::int64_t reads = StatementScreen::master_reads();
  h.key("F8");
  EXPECT_EQ(h.shows("DISTITL"), "損益計算書");
  EXPECT_EQ(balance("当期未処分損益"), "19,000");
  h.key("F7");
  h.click("SONRADIO");
  h.click("TAIRADIO");
  EXPECT_EQ(balance("現金"), "319,000");
  EXPECT_EQ(StatementScreen::master_reads(), reads);
  h.type("GEDNO", "14");
  h.key("Enter");
  EXPECT_EQ(balance("現金"), "419,000");
}

TEST_F(StatementScreenTest, RatiosPast999PercentShowTheMark) {
  books(1, 1000);   // sales of 1,000 against 31,000 of costs
  open("HRB090");
  h.key("F8");
  EXPECT_EQ(h.cell("TABLE1", row_of("給料賃金"), 9), "****");      // 2000 %, never 999.9 or 0.0
  EXPECT_EQ(h.cell("TABLE1", row_of("営　業　損　益"), 9), "-****");   // -3000 %
  EXPECT_EQ(h.cell("TABLE1", row_of("旅費交通費"), 9), "300.0");
}

TEST_F(StatementScreenTest, PagingKeepsTheCursorOnTheGrid) {
  books();
  open("HRB095");
  const int n = h.control("TABLE1").rows();
  ASSERT_GT(n, 16);
  ASSERT_LT(n, 32);
  EXPECT_EQ(h.control("TABLE1").current_row(), 16);
  h.key("F10");   // past the end: the last row shown, the cursor a page above it
  EXPECT_EQ(h.control("TABLE1").current_row(), n - 15);
  h.key("F9");    // before the start: the cursor on the first page's last row
  EXPECT_EQ(h.control("TABLE1").current_row(), 16);
}

TEST_F(StatementScreenTest, SecondProfitAndLossPageByBusinessType) {
  struct Case { int type; std::string pages; };
  for (const Case& c : {Case{2, "HRB095E HRB095G "}, Case{3, "HRB095E HRB095H "}, Case{4, "HRB095E HRB095H "}}) {
    testing::Harness fresh;
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    fixture::make_company({.business_type = c.type});
    ASSERT_GE(fresh.open("HRB095.DLL", "HRB095"), 0);
    fresh.wait(0);
    fresh.key("F2");
    fresh.type("NAIYO", "3");
    fresh.key("Enter");
    fresh.answer(IdYes);
    fresh.click("PRINTOK");
    std::string got;
    for (const auto& job : fresh.print_jobs())
      for (const auto& rec : job.records) got += rec.form + " ";
    EXPECT_EQ(got, c.pages) << c.type;
  }
}

TEST_F(StatementScreenTest, PrintPanelKeepsBoxesAndButtonsInStep) {
  books();
  open("HRB095");
  h.key("F2");
  EXPECT_EQ(focus(), "NAIYO");
  EXPECT_FALSE(h.control("JYUN1").enabled());   // the order waits for content 1
  EXPECT_FALSE(h.control("PF12").enabled());
  h.type("NAIYO", "3");
  h.key("Enter");
  EXPECT_EQ(h.shows("JYUN"), "2");
  EXPECT_TRUE(h.control("JYUN2").checked());
  EXPECT_EQ(focus(), "PRINTOK");
  h.click("NAIYO1");
  EXPECT_TRUE(h.control("JYUN1").enabled());
  EXPECT_TRUE(h.control("JYUN1").checked());
  EXPECT_EQ(h.shows("JYUN"), "1");
  EXPECT_EQ(focus(), "JYUN");
  // A wrong order changes nothing and stays in its box, as a wrong content does (both editions:
  // the capital edition below).
  h.type("JYUN", "x");
  h.key("Enter");
  EXPECT_EQ(focus(), "JYUN");
  EXPECT_EQ(h.shows("JYUN"), "x");
  EXPECT_TRUE(h.control("JYUN1").checked());
  h.type("NAIYO", " 1");
  h.key("Enter");
  EXPECT_EQ(focus(), "NAIYO");
  h.click("JYUN2");
  h.click("NAIYO2");   // the order box takes 1; the order buttons keep their check
  EXPECT_EQ(h.shows("JYUN"), "1");
  EXPECT_TRUE(h.control("JYUN2").checked());
  EXPECT_FALSE(h.control("JYUN2").enabled());
  h.click("PRINTCANCEL");
  EXPECT_EQ(focus(), "GSTNO");
  EXPECT_TRUE(h.control("TABLE1").enabled());
  EXPECT_FALSE(h.control("PRINTOK").visible());
  EXPECT_TRUE(h.print_jobs().empty());
  h.key("F12");
  h.wait(0);
  open("HRB090");
  h.key("F2");
  h.click("NAIYO1");
  h.type("JYUN", "x");
  h.key("Enter");
  EXPECT_EQ(focus(), "JYUN");
}

TEST_F(StatementScreenTest, AmountsPastElevenDigitsAreNamed) {
  books();
  fixture::openings_past_eleven_digits();
  h.answer(form::box::IdOK);
  open("HRB095");
  EXPECT_EQ(h.last_box_text(),
            "金額が11桁を超える行があります。\r\n流 動 資 産 計\r\n資産の部合計\r\n繰越利益剰余金\r\n利益剰余金計"
            "\r\n株式資本合計\r\n純資産の部合計\r\n資本負債合計");
  EXPECT_EQ(balance("流 動 資 産 計"), "110,000,319,000");   // shown whole
}

TEST_F(StatementScreenTest, WithoutACompanyTheScreenCloses) {
  fixture::make_company({.master = false});
  h.answer(form::box::IdOK);
  h.open("HRB090.DLL", "HRB090");
  h.wait(0);
  EXPECT_EQ(h.last_box_text(), "事業所が選択されていません！");
  EXPECT_FALSE(h.is_open("HRB090"));
}

// Periods 2-3 built, then 5 typed into GSTNO without Enter: both statements, balance sheet first;
// the heads show 24-02-01 to 24-03-31.  No prints nothing.
TEST_F(StatementScreenTest, PrintOfBothEditions) {
  books();
  for (const char* name : {"HRB095", "HRB090"}) {
    SCOPED_TRACE(name);
    h.clear_trace();
    open(name);
    h.type("GSTNO", "5");
    h.type("GEDNO", "3");
    h.key("F2");
    EXPECT_FALSE(h.control("PRINTOK").visible());
    EXPECT_EQ(focus(), "GEDNO");
    h.type("GSTNO", "2");
    h.key("F2");
    EXPECT_EQ(h.shows("GSYMD"), "24年02月01日");
    h.answer(IdNo);
    h.click("PRINTOK");
    const std::size_t before = h.print_jobs().size();
    print("1");
    EXPECT_EQ(h.print_jobs().size(), before + 4);
    std::vector<print::Job> jobs(h.print_jobs().begin() + static_cast<std::ptrdiff_t>(before), h.print_jobs().end());
    const auto r = print::check_golden(print::golden_text(jobs, print::layouts()),
                                       std::string(HRB_TEST_DATA_DIR "/") + name + "_print_2_3.golden");
    EXPECT_TRUE(r.ok) << r.message;
    h.key("F12");
  }
}

}  // namespace
}  // namespace hrb::books::statement
