// The departmental screen on a company of the fixture: F8 then F2 prints the last computation
// under its own scope, a department without sub-accounts falls back to a fresh company total,
// the department list ignores empty positions and moves the focus by its timer, and a range
// picked in the period list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::hrb130 {
namespace {

using form::box::IdOK;
using form::box::IdYes;

class DepartmentalScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    fixture::make_company();   // departments 本店 (01) at position 1, 支店 (03) at position 2
    fixture::put_sub_accounts(501, {{3, "支店売上"}});
    DKM::Rec s = *fixture::account(501, 3);
    s.set(DKM::KM_BUSW, 1);
    fixture::put_account(s);
    fixture::post({{.slip = 1, .date = 20240110, .debit = 100000, .credit = 501003, .amount = 7000},
                   {.slip = 2, .date = 20240410, .debit = 701000, .credit = 100000, .amount = 2000}});
    ASSERT_GE(h.open("HRB130.DLL", "HRB130"), 0);
    h.wait(0);
  }
  std::string printed(std::size_t job, std::size_t at, std::size_t len) {
    return h.print_jobs().at(job).records.at(0).bytes.substr(at, len);
  }
  testing::Harness h;
};

TEST_F(DepartmentalScreen, ThePrintIsTheLastComputation) {
  EXPECT_EQ(h.shows("BUMON"), "全社計");
  EXPECT_EQ(h.cell("TABLE1", 1, 6), "7,000");
  h.key("F8");   // department 1 chosen, nothing computed
  EXPECT_EQ(h.shows("BUMON"), "本店");
  EXPECT_FALSE(h.control("TABLE1").enabled());
  h.answer(IdYes);
  h.key("F2");
  EXPECT_EQ(to_utf8(text::rtrim(printed(0, 3547, 20))), "全社計");
  EXPECT_EQ(to_utf8(text::rtrim(printed(0, 3482, 20))), "部門別損益明細書");
  EXPECT_EQ(printed(0, 3567, 16), "2024010120241231");
  // 支店: its sub-account only; then the view and scope of the print follow it.
  h.click("TABLE3", 2, 1);
  EXPECT_EQ(h.shows("BUMON"), "支店");
  EXPECT_EQ(h.cell("TABLE1", 1, 2), "支店売上");
  EXPECT_FALSE(h.control("GSTNO").has_focus());
  h.wait(150);   // the timer moves the focus after the click
  EXPECT_TRUE(h.control("GSTNO").has_focus());
  h.answer(IdYes);
  h.key("F2");
  EXPECT_EQ(to_utf8(text::rtrim(printed(1, 3547, 20))), "支店");
}

TEST_F(DepartmentalScreen, ADepartmentWithoutBalancesGivesAFreshCompanyTotal) {
  h.key("F6");
  h.click("TABLE2", 4, 1);
  h.click("TABLE2", 6, 1);   // periods 4-6: the sale of January is brought forward
  EXPECT_EQ(h.cell("TABLE1", 1, 3), "7,000");
  h.key("F8");
  h.click("TABLE3", 5, 1);   // no department at position 5: ignored
  EXPECT_TRUE(h.control("TABLE3").visible());
  h.answer(IdOK);
  h.click("TABLE3", 1, 1);   // 本店 has no sub-accounts
  EXPECT_EQ(h.last_box_text(), "指定の部門に科目残高はありません！");
  EXPECT_EQ(h.shows("BUMON"), "全社計");
  EXPECT_EQ(h.control("KAMOK1X").value().to_int(), 1);
  EXPECT_EQ(h.cell("TABLE1", 1, 2), "売上（収入）金額");
  EXPECT_EQ(h.cell("TABLE1", 1, 3), "7,000");
  // The expense list: 人件費計 and 販売管理費計 only, shares of the expense total.
  h.key("F4");
  EXPECT_EQ(h.control("TABLE1").rows(), 3);
  EXPECT_EQ(h.cell("TABLE1", 1, 7), "100.0");
  EXPECT_EQ(h.cell("TABLE1", 3, 2), "販売管理費  計   *");
  EXPECT_EQ(h.cell("TABLE1", 3, 7), "0.0");
}

}  // namespace
}  // namespace hrb::hrb130
