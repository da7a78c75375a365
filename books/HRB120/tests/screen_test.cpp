// The comparison screen on a company of the fixture: a refused range keeps the last accepted one
// (for the grid and the print), a range typed without Enter is the one a key computes and prints,
// the period list's two clicks, the view boxes, paging by 15, and an empty view and an empty range
// that leave the screen open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "books/HRB120/comparison_print.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::hrb120 {
namespace {

using form::box::IdYes;

class ComparisonScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    fixture::make_company();
  }
  // Sales of 1,000 in every period 1-14 on 501; the earlier years half and a quarter of it.
  void sales() {
    DKM::Rec s = *fixture::account(501, 0);
    for (int p = 1; p <= 14; ++p) s.set(DKM::KM_TTKS.at(p), 1000);
    fixture::put_account(s);
    fixture::seed_previous_years(50, 25);
  }
  void open() {
    ASSERT_GE(h.open("HRB120.DLL", "HRB120"), 0);
    h.wait(0);
  }
  std::string sales_line() { return h.cell("TABLE1", 1, 3); }
  testing::Harness h;
};

TEST_F(ComparisonScreen, ARefusedRangeIsNeitherComputedNorPrinted) {
  sales();
  open();
  EXPECT_EQ(sales_line(), "14,000");
  EXPECT_EQ(h.cell("TABLE1", 1, 5), "7,000");
  EXPECT_EQ(h.cell("TABLE1", 1, 7), "200.0");
  for (const char* bad : {"0", "15"}) {
    h.type("GSTNO", bad);
    h.key("Enter");
    EXPECT_TRUE(h.control("GSTNO").has_focus()) << bad;
  }
  // The year has no thirteenth period: its start shows no date, never the list's equal signs.
  h.type("GSTNO", "13");
  h.key("Enter");
  EXPECT_EQ(h.shows("GSYMD"), "");
  h.type("GSTNO", "5");
  h.key("Enter");
  EXPECT_TRUE(h.control("GEDNO").has_focus());
  h.type("GEDNO", "3");
  h.key("Enter");   // before the start: refused, the end date shown
  EXPECT_EQ(h.shows("GEYMD"), "24年 3月31日");
  EXPECT_TRUE(h.control("GEDNO").has_focus());
  EXPECT_EQ(sales_line(), "14,000");
  // Refused at a view key and at the print as at Enter: nothing computed or printed.
  for (const char* key : {"F4", "F2"}) {
    h.key(key);
    EXPECT_EQ(sales_line(), "14,000") << key;
    EXPECT_TRUE(h.control("GEDNO").has_focus()) << key;
  }
  EXPECT_TRUE(h.print_jobs().empty());
  EXPECT_TRUE(h.boxes().empty());
  h.type("GEDNO", "14");
  h.key("Enter");
  EXPECT_EQ(sales_line(), "10,000");
  // Two clicks in the period list: 9 then 4 is refused, 12 completes 9-12.
  h.key("F6");
  h.click("TABLE2", 9, 1);
  h.click("TABLE2", 4, 1);
  EXPECT_TRUE(h.control("TABLE2").visible());
  EXPECT_EQ(sales_line(), "10,000");
  h.click("TABLE2", 12, 1);
  EXPECT_FALSE(h.control("TABLE2").visible());
  EXPECT_EQ(sales_line(), "4,000");
  EXPECT_EQ(h.shows("GSYMD"), "24年 9月 1日");
  // After a start confirmed by Enter the first click sets the end.
  h.type("GSTNO", "2");
  h.key("Enter");
  h.key("F6");
  h.click("TABLE2", 3, 1);
  EXPECT_EQ(sales_line(), "2,000");
}

// GEDNO typed 4 without Enter: F2 prints periods 1-4, the heading's days and the lines alike, and
// the list follows; then a start typed without Enter is the range of a view key.
TEST_F(ComparisonScreen, KeysTakeTheRangeTheFieldsShow) {
  sales();
  open();
  h.type("GEDNO", "4");
  h.answer(IdYes);
  h.key("F2");
  ASSERT_EQ(h.print_jobs().size(), 1u);
  const HRB120A::Rec page(h.print_jobs()[0].records.at(0).bytes);
  EXPECT_EQ(page.get_int(HRB120A::PR_SYY) * 10000 + page.get_int(HRB120A::PR_SMM) * 100 + page.get_int(HRB120A::PR_SDD),
            20240101);
  EXPECT_EQ(page.get_int(HRB120A::PR_EYY) * 10000 + page.get_int(HRB120A::PR_EMM) * 100 + page.get_int(HRB120A::PR_EDD),
            20240430);
  std::int64_t sales = -1;
  for (int n = 1; n <= HRB120A::kLines; ++n)
    if (text::rtrim(page.get(HRB120A::PR_KMNAM.at(n))).starts_with("  " + sj("売上"))) sales = page.get_int(HRB120A::PR_TOUKI.at(n));
  EXPECT_EQ(sales, 4000);
  EXPECT_EQ(sales_line(), "4,000");
  EXPECT_EQ(h.shows("GEYMD"), "24年 4月30日");
  h.type("GSTNO", "3");
  h.key("F4");
  EXPECT_EQ(sales_line(), "2,000");
  EXPECT_EQ(h.shows("GSYMD"), "24年 3月 1日");
}

TEST_F(ComparisonScreen, ViewBoxesKeepOneChecked) {
  sales();
  open();
  struct Case { const char* key; const char* box; bool c3, c4; };
  const Case cases[] = {{"F3", "CHECK3", false, true}, {"F3", "CHECK4", true, true}, {"F4", "CHECK4", true, false}};
  for (const Case& c : cases) {
    h.key(c.key);
    h.click(c.box);
    EXPECT_EQ(h.control("CHECK3").checked(), c.c3) << c.key << " " << c.box;
    EXPECT_EQ(h.control("CHECK4").checked(), c.c4) << c.key << " " << c.box;
  }
}

TEST_F(ComparisonScreen, PagesOfFifteen) {
  std::vector<DKM::Rec> accts = fixture::accounts();
  int n = 0;
  for (DKM::Rec& a : accts)
    if (n < 40 && a.get_int(DKM::KM_SYCD) >= 500 && a.get_int(DKM::KM_SYCD) < 999) {
      a.set(DKM::KM_TTKR.at(1), 100);
      ++n;
    }
  fixture::write_accounts(accts);
  open();
  ASSERT_EQ(h.control("TABLE1").rows(), 40);
  const struct { const char* key; int row; } steps[] = {{"F10", 30}, {"F10", 40}, {"F10", 40}, {"F9", 11}, {"F9", 1}};
  for (const auto& s : steps) {
    h.key(s.key);
    EXPECT_EQ(h.control("TABLE1").current_row(), s.row) << s.key;
  }
}

TEST_F(ComparisonScreen, AnEmptyViewLeavesTheScreenOpen) {
  open();   // no amounts at all
  EXPECT_EQ(h.control("TABLE1").rows(), 0);
  h.key("F10");
  EXPECT_TRUE(h.is_open("HRB120"));
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_FALSE(h.control("BSSONEKI").visible());
  // A range confirmed over no figures: zeros, the focus on the empty list.
  h.type("GSTNO", "2");
  h.key("Enter");
  h.type("GEDNO", "3");
  h.key("Enter");
  EXPECT_EQ(h.control("TABLE1").rows(), 0);
  EXPECT_EQ(h.cell("TABLE3", 1, 1), "0");
  EXPECT_TRUE(h.control("TABLE1").has_focus());
  EXPECT_TRUE(h.boxes().empty());
}

}  // namespace
}  // namespace hrb::hrb120
