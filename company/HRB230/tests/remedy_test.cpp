// The boxes that send the user to ① 事業所選択・削除 to make the registration list anew, followed as
// a user follows them: the recovery's box over the current company's entry cut short, then the data
// menu's ①, which opens over the list it cannot read, tells it and offers 再作成; the list made anew
// there, the next ⑧ ends whole and a start after it tells nothing but its own recovery's success.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records/sls.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"
#include "testing/company/tests/remedy.h"

namespace hrb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The data menu's ① 事業所選択・削除 clicked, its first box answered OK: whether the list opened.
bool open_company_list(testing::Harness& h) {
  fixture::with_the_program(h);
  if (h.open_program_screen("NRMENU4") < 0) return false;
  h.wait(100);
  h.answer(form::box::IdOK);
  h.click("IMBTN1");
  return h.is_open("HRB230");
}

TEST(ListEntryUnreadable, TheBoxSendsTheUserToTheCompanyListsRebuildAndThatEndsWhole) {
  testing::Harness h;
  fixture::make_company();
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
  const SLS::Rec entry = *fixture::list_entry(1);
  fixture::cut_record("SLS ", "0001", 50);

  const std::vector<std::string> told = fixture::recovery_run(h);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0], "登録リストファイルが異常です！\rデータメニューの「① 事業所選択・削除」で、登録リストを「再作成」してください。");

  // The data menu's ①: open over the list it cannot read, 再作成 offered and pressed.
  ASSERT_TRUE(open_company_list(h));
  EXPECT_EQ(h.last_box_text(), "登録リストファイル（S0000LS.DAT）が読めません（ｺｰﾄﾞ=92）。\rこの画面の「再作成」で、登録リストを作り直してください。");
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "登録リストファイルの作成を完了しました");
  EXPECT_EQ(h.cell("OLDTBL", 1, 2), fixture::utf8(entry.get(SLS::LS_RNAM)));
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB230"));
  h.frame_close("NRMENU4");
  ASSERT_TRUE(fixture::list_entry(1));
  EXPECT_EQ(fixture::list_entry(1)->get(SLS::LS_JCOD), entry.get(SLS::LS_JCOD));

  EXPECT_THAT(fixture::recovery_run(h), ElementsAre("復旧・集計処理を正常終了しました"));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  EXPECT_EQ(fixture::postings().size(), 2u);
  EXPECT_THAT(fixture::start_after_an_abnormal_end(h),
              ElementsAre("前回、正常に終了していません。自動的にファイルテストと復旧を行います。", "復旧・集計処理を正常終了しました"));
}

// Another company's entry whose key is damaged (its bytes whole): ⑧ mends the current company's
// entry only and tells the other one with the remedy of ①, never a success; ① names the entry
// with the remedy of its own 再作成, which makes it whole, and the company is chosen; ⑧ on it and
// a start after it end whole.
TEST(ListEntryUnreadable, AnotherCompanysDamagedEntryIsToldAtTheCompanyListAndMadeWhole) {
  testing::Harness h;
  fixture::make_company({.number = 2, .name = "鈴木商店"});
  const SLS::Rec other = *fixture::list_entry(2);
  fixture::make_company();
  fixture::write_records<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT", {*fixture::list_entry(1), other});
  fixture::garble_record("SLS ", "0002", SLS::LS_FLNO.off + 3, "9");

  EXPECT_THAT(fixture::recovery_run(h),
              ElementsAre("復旧・集計処理を終了しました。登録リストファイル（S0000LS.DAT）の次の事業所の記録が正しくないため、"
                          "この事業所は選択も削除もできません。\rｺｰﾄﾞ 102 鈴木商店\r"
                          "データメニューの「① 事業所選択・削除」で、登録リストを「再作成」してください。"));
  ASSERT_TRUE(open_company_list(h));
  EXPECT_EQ(h.last_box_text(), "登録リストファイル（S0000LS.DAT）の次の事業所の記録が正しくないため、この事業所は選択も削除もできません。\r"
                               "ｺｰﾄﾞ 102 鈴木商店\rこの画面の「再作成」で、登録リストを作り直してください。");
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "登録リストファイルの作成を完了しました");
  ASSERT_EQ(h.control("DSPTBL").rows(), 2);
  EXPECT_EQ(h.cell("DSPTBL", 2, 2), "鈴木商店");
  h.answer(form::box::IdYes);
  h.type("GNO", "2");
  h.key("Enter");
  EXPECT_FALSE(h.is_open("HRB230"));
  EXPECT_EQ(fixture::current_company(), 2);
  h.frame_close("NRMENU4");

  EXPECT_THAT(fixture::recovery_run(h), ElementsAre("復旧・集計処理を正常終了しました"));
  ASSERT_TRUE(fixture::list_entry(2));
  EXPECT_EQ(fixture::list_entry(2)->get(SLS::LS_JCOD), other.get(SLS::LS_JCOD));
  EXPECT_EQ(fixture::utf8(fixture::list_entry(2)->get(SLS::LS_RNAM)), "鈴木商店");
  EXPECT_THAT(fixture::start_after_an_abnormal_end(h),
              ElementsAre("前回、正常に終了していません。自動的にファイルテストと復旧を行います。", "復旧・集計処理を正常終了しました"));
}

}  // namespace
}  // namespace hrb
