// The closing dates typed into the company information screen's period grid, on a company of
// the fixture (fiscal year 2024 in calendar months, western years): a closing date out of the
// periods' order is refused at the save with the cell to mend under the cursor and nothing
// stored, so that a slip posted afterwards stays in its period and the trial balance prints that
// period with its own days; one in order is stored.  The same check stands before a new
// company's sub-screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "common/records/entrywork_common_area.h"
#include "runtime/print/golden.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::company {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;

const char* const kRefused =
    "月締を正しく入力して下さい！\r\r各行の月締は、前の行の月締より後で、次の行の月締より前の日付です"
    "（１行目は会計期間の初日から、期末の行は会計期間の末日）。";

struct PeriodGrid : ::testing::Test {
  hrb::testing::Harness h;
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    h.set_date(2024, 12, 19, 10, 30);
    fixture::make_company();
  }
  void open_hub(int entry_mode = 0) {
    shared::record<ENTRYWORK_COMMON_AREA>().set(ENTRYWORK_COMMON_AREA::ENTRY_MODE, entry_mode);
    ASSERT_GT(h.open("HRB310.DLL", "HRB310"), 0);
    h.wait(150);   // the end of the opening (TIMER2)
  }
  void type_close(int row, const char* typed) {
    ASSERT_TRUE(h.click("TABLE1", row, 2));
    h.type(typed);
    h.key("Enter");
  }
  std::vector<std::int64_t> closes() {
    const DJM::Rec m = fixture::company_master();
    std::vector<std::int64_t> out;
    for (int n = 1; n <= 20; ++n) out.push_back(m.get_int(DJM::JM_SYMD.at(n)));
    return out;
  }
};

TEST_F(PeriodGrid, AClosingDateOutOfOrderIsRefusedAtTheSave) {
  const struct {
    int row;
    const char* typed;
    const char* why;
  } cases[] = {
      {2, "0", "no date"},
      {2, "2024/4/1", "after the next period's close"},
      {2, "2024/1/31", "on the period before's close"},
      {3, "2024/2/15", "before its period's first day"},
      {1, "2023/12/31", "before the fiscal year's first day"},
      {12, "2024/12/30", "the year's last period ends before the year's end"},
      {13, "2024/12/31", "the first period after the year on the year's end"},
      {18, "2025/5/31", "the last period before the one before it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + ": " + c.why);
    fixture::make_company();
    const std::vector<std::int64_t> before = closes();
    open_hub();
    type_close(c.row, c.typed);
    h.answer(IdYes);   // 事業所情報を登録しますか？
    h.answer(IdOK);
    h.key("F12");
    EXPECT_EQ(h.last_box_text(), kRefused);
    ASSERT_TRUE(h.is_open("HRB310"));
    EXPECT_TRUE(h.control("TABLE1").has_focus());
    EXPECT_EQ(h.control("TABLE1").current_row(), c.row);
    EXPECT_EQ(h.control("TABLE1").current_col(), 2);
    EXPECT_EQ(closes(), before);
    h.answer(IdNo);    // left without saving
    h.key("F12");
    ASSERT_FALSE(h.is_open("HRB310"));
  }
}

// Period 2's close emptied to 0 and saved anyway: refused, so that the trial balance prints
// period 2 from its first to its last day with the slip of 15 February posted afterwards.
// (Before, JM-SYMD(2) was stored 0: period 2 printed up to "0000年 0月 0日" without the slip,
// which had gone into period 3.)
TEST_F(PeriodGrid, AnEmptiedCloseKeepsPeriodTwoAndItsSlip) {
  open_hub();
  type_close(2, "0");
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F12");
  EXPECT_EQ(h.last_box_text(), kRefused);
  h.answer(IdNo);
  h.key("F12");
  ASSERT_FALSE(h.is_open("HRB310"));
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_SYMD.at(2)), 20240229);

  fixture::post({{.slip = 1, .date = 20240215, .debit = 734000, .credit = 100000, .amount = 3000}});
  ASSERT_GE(h.open("HRB080.DLL", "HRB080"), 0);
  h.wait(0);
  h.type("GSTNO", "2");
  h.key("Enter");
  h.type("GEDNO", "2");
  h.key("Enter");
  h.answer(IdYes);
  h.key("F2");
  const std::string printed = print::golden_text(h.print_jobs(), print::layouts());
  for (const char* line : {"開始年 = 2024\n", "開始月 = 2\n", "開始日 = 1\n", "終了年 = 2024\n", "終了月 = 2\n",
                           "終了日 = 29\n", "\"(734    )\"\n"})
    EXPECT_NE(printed.find(line), std::string::npos) << line;
  // The travel account's debit of the period is the slip's.
  const std::size_t code = printed.find("\"(734    )\"");
  ASSERT_NE(code, std::string::npos);
  const std::size_t open = printed.rfind('(', printed.rfind(" = ", code));
  const std::string index = printed.substr(open, printed.find(')', open) - open + 1);
  EXPECT_NE(printed.find("借方" + index + " = 3000\n"), std::string::npos) << index;
}

// A close in order is stored, and the period after it starts the next day when shown again.
TEST_F(PeriodGrid, AClosingDateInOrderIsStored) {
  open_hub();
  type_close(2, "2024/2/20");
  h.answer(IdYes);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB310"));
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_SYMD.at(2)), 20240220);
  open_hub();
  EXPECT_EQ(h.cell("TABLE1", 3, 1), "2024/02/21");
  EXPECT_TRUE(h.boxes().size() == 1u);
}

}  // namespace
}  // namespace hrb::company
