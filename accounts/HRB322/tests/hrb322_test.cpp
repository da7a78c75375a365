// The account list screen: opening, the option field and buttons, a print run through the print
// layer (golden text of its records), and its failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "accounts/HRB322/hrb322a.h"
#include "testing/company/company.h"
#include "testing/company/picker_caller.h"
#include "common/records/system_work_common_ext2_area.h"
#include "runtime/print/check.h"
#include "runtime/print/golden.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"

namespace hrb::accounts {
namespace {

using fixture::account_record;
using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using ::testing::ElementsAre;

class HRB322Test : public ::testing::Test {
 protected:
  void SetUp() override { print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"}); }

  void open() {
    ASSERT_GE(h.open("HRB322.DLL", "HRB322"), 0);
    h.wait(0);
  }
  std::vector<std::string> boxes() const {
    std::vector<std::string> out;
    for (const form::TraceEntry* b : h.boxes()) out.push_back(to_utf8(b->text));
    return out;
  }
  std::string golden() const { return print::golden_text(h.print_jobs(), print::layouts()); }

  testing::Harness h;
};

// A small chart whose external codes are not in the order of the internal main numbers, with
// sub-accounts and accounts of several classes.
std::vector<DKM::Rec> chart() {
  return {account_record(100, 0, 100, "現金"),          account_record(101, 0, 111, "普通預金"),
          account_record(101, 1, 111, "Ａ銀行"),        account_record(101, 2, 111, "Ｂ銀行"),
          account_record(102, 0, 105, "定期預金"),      account_record(201, 0, 201, "建物"),
          account_record(301, 0, 301, "買掛金", "", 1), account_record(412, 0, 412, "事業主貸"),
          account_record(501, 0, 501, "売上高", "", 1), account_record(601, 0, 601, "仕入高"),
          account_record(701, 0, 701, "給料賃金"),      account_record(701, 1, 701, "本店"),
          account_record(899, 0, 899, "雑損失"),        account_record(901, 0, 901, "外注工賃")};
}

TEST_F(HRB322Test, OpensWithOptionOneAndPrintsMainAccountsOrAllAccounts) {
  fixture::make_company({.from_models = false});
  fixture::write_accounts(chart());
  open();
  EXPECT_EQ(h.shows("GKAMOKU"), "1");
  EXPECT_TRUE(h.control("GKAMOKU").has_focus());

  h.answer(IdYes);
  h.answer(IdOK);
  h.click("PUSH1");
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("PUSH2");
  EXPECT_EQ(h.shows("GKAMOKU"), "2");
  EXPECT_TRUE(h.is_open("HRB322"));
  EXPECT_THAT(boxes(), ElementsAre("Ａ４普通紙をプリンターにセットして下さい。", "印刷を完了しました。",
                                   "Ａ４普通紙をプリンターにセットして下さい。", "印刷を完了しました。"));
  EXPECT_EQ(to_utf8(h.boxes()[0]->title), "科目一覧表を印刷しますか？");
  ASSERT_EQ(h.print_jobs().size(), 2u);
  EXPECT_EQ(h.print_jobs()[0].assignment, "PRTFILE");
  auto r = print::check_golden(golden(), HRB_TEST_DATA_DIR "/hrb322_chart.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(HRB322Test, EnterPrintsForOneOrTwoAndOtherwiseOnlyKeepsTheFocus) {
  fixture::make_company({.business_type = 2, .from_models = false});
  fixture::write_accounts(chart());
  open();
  for (const char* v : {"0", "3", "9"}) {
    h.type("GKAMOKU", v);
    h.key("Enter");
    EXPECT_TRUE(h.control("GKAMOKU").has_focus()) << v;
  }
  EXPECT_TRUE(h.boxes().empty());
  h.type("GKAMOKU", "2");
  h.answer(IdNo);
  h.key("Enter");
  EXPECT_TRUE(h.print_jobs().empty());
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("Enter");
  ASSERT_EQ(h.print_jobs().size(), 1u);
  EXPECT_EQ(h.print_jobs()[0].records.size(), 1u);
}

TEST_F(HRB322Test, AnEmptyListSaysSoPrintsNothingAndStaysOpen) {
  fixture::make_company({.from_models = false});
  fixture::write_accounts({account_record(101, 1, 111, "Ａ銀行")});
  open();
  h.answer(IdYes);
  h.answer(IdOK);
  h.answer(IdOK);
  h.click("PUSH1");
  EXPECT_THAT(boxes(), ElementsAre("Ａ４普通紙をプリンターにセットして下さい。", "印刷するデータがありません！",
                                   "印刷を完了しました。"));
  EXPECT_TRUE(h.print_jobs().empty());
  EXPECT_TRUE(h.is_open("HRB322"));
}

TEST_F(HRB322Test, FilesThatCannotBeOpenedCloseTheScreen) {
  // No company master record: the message, then the screen closes.
  fixture::make_company({.from_models = false, .master = false});
  h.answer(IdOK);
  open();
  EXPECT_THAT(boxes(), ElementsAre("事業所が選択されていません！"));
  EXPECT_FALSE(h.is_open("HRB322"));
  EXPECT_EQ(shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().get(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE), Decimal(1));

  // No current company: silently.
  fixture::no_company();
  open();
  EXPECT_FALSE(h.is_open("HRB322"));
  EXPECT_EQ(h.boxes().size(), 1u);

  // An account master that cannot be opened at the run is told by its name and code, and the
  // screen closes without printing.
  fixture::make_company({.from_models = false});
  std::filesystem::remove(h.path("DATA/D0001KM.DAT"));
  open();
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("PUSH2");
  EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("科目マスタを開けません。 ｺｰﾄﾞ=35"));
  EXPECT_FALSE(h.is_open("HRB322"));
  EXPECT_TRUE(h.print_jobs().empty());
}

// A read of the account master that fails at any record of a run: told by the file and the code,
// nothing printed and no "done"; the screen stays for another run (it closes when the file does
// not open).  (Before, the failed read
// ended the list as its end does: the accounts before it printed as the whole chart, and done.)
TEST_F(HRB322Test, ARunWhoseReadFailsPrintsNothingAndSaysWhy) {
  using ::hrb::testing::FailCalls;
  fixture::make_company({.from_models = false});
  fixture::write_accounts(chart());
  std::vector<std::string> told;
  h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
    told.push_back(to_utf8(r.text));
    return r.default_answer() == IdNo ? IdYes : r.default_answer();
  };
  open();
  FailCalls::count(::hrb::testing::kRead, "D0001KM.DAT");
  h.click("PUSH2");
  FailCalls::off();
  const int positions = FailCalls::counted();
  ASSERT_GT(positions, 1);
  ASSERT_EQ(h.print_jobs().size(), 1u);
  const auto pages = [&](const print::Job& j) {
    std::string all;
    for (const print::PrintRecord& r : j.records) all += r.bytes;
    return all;
  };
  const std::string whole = pages(h.print_jobs()[0]);
  for (int nth = 1; nth <= positions; ++nth) {
    SCOPED_TRACE(nth);
    told.clear();
    const std::size_t jobs = h.print_jobs().size();
    FailCalls::fail(::hrb::testing::kRead, "D0001KM.DAT", nth, EIO);
    h.click("PUSH2");
    FailCalls::off();
    if (told.size() == 2u && told[1] == "印刷を完了しました。") {   // a read the file layer took again
      ASSERT_EQ(h.print_jobs().size(), jobs + 1);
      EXPECT_EQ(pages(h.print_jobs().back()), whole) << "a part printed as the whole chart";
      continue;
    }
    EXPECT_EQ(h.print_jobs().size(), jobs);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_THAT(told[1], ::testing::AllOf(::testing::HasSubstr("科目マスタ"), ::testing::HasSubstr("ｺｰﾄﾞ=95")));
    if (!h.is_open("HRB322")) open();
  }
}

TEST(HRB322Layout, TheLayoutPrintsTheRecordAsTheReportWritesIt) {
  print::Registry reg({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  const print::FormLayout* lay = reg.find("HRB322A");
  ASSERT_NE(lay, nullptr) << reg.error("HRB322A");
  EXPECT_EQ(print::check_record(*lay, "ALLF", HRB322A::kSize, HRB322A::kFields, true), std::vector<std::string>{});
}

}  // namespace
}  // namespace hrb::accounts
