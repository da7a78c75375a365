// The boxes that send the user to ① 事業所選択・削除 to make the registration list anew, followed as
// a user follows them: the recovery's box over the current company's entry cut short, then the data
// menu's ①, which opens over the list it cannot read, tells it and offers 再作成; the list made anew
// there, the next ⑧ ends whole and a start after it tells nothing but its own recovery's success.
// An entry that leaves a company's number in doubt is told alike, at ⑧, at the start and at ①.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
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

// On the company list open over a list at fault (its box answered OK): 再作成, then the branch
// 鈴木商店, row 2 of the list made anew, chosen and made current, and the data menu closed.
void rebuilt_and_the_branch_chosen(testing::Harness& h) {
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
  rebuilt_and_the_branch_chosen(h);

  EXPECT_THAT(fixture::recovery_run(h), ElementsAre("復旧・集計処理を正常終了しました"));
  ASSERT_TRUE(fixture::list_entry(2));
  EXPECT_EQ(fixture::list_entry(2)->get(SLS::LS_JCOD), other.get(SLS::LS_JCOD));
  EXPECT_EQ(fixture::utf8(fixture::list_entry(2)->get(SLS::LS_RNAM)), "鈴木商店");
  EXPECT_THAT(fixture::start_after_an_abnormal_end(h),
              ElementsAre("前回、正常に終了していません。自動的にファイルテストと復旧を行います。", "復旧・集計処理を正常終了しました"));
}

// The companies' files of the data folder (D0001*, D0002* ...) by name, with their bytes.
std::map<std::string, std::string> company_files(testing::Harness& h) {
  std::map<std::string, std::string> out;
  for (auto& [name, bytes] : h.folder_bytes("DATA"))
    if (name.size() > 5 && name[0] == 'D' && name.compare(1, 3, "000") == 0) out.emplace(name, std::move(bytes));
  return out;
}

// The list's entry under 0002 holding entry 0001's bytes (both read "101 山田商店"), the branch 鈴木商店
// hidden under it: ⑧ and a start tell the list not whole with ①'s 再作成, never a success; ① tells it
// as it opens, and neither row is chosen nor deleted (deleting row 2 removed every file of company
// 1, choosing it made company 1 current); 再作成 gives each company its own entry again, the
// branch is chosen, and ⑧ and a start end whole.
TEST(ListEntryUnreadable, AnEntryHoldingAnotherEntrysBytesIsNeitherChosenNorDeletedUntilTheRebuild) {
  testing::Harness h;
  fixture::make_company({.number = 2, .name = "鈴木商店"});
  const SLS::Rec branch = *fixture::list_entry(2);
  fixture::make_company();
  const SLS::Rec head_office = *fixture::list_entry(1);
  fixture::write_records<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT", {head_office, branch});
  fixture::garble_record("SLS ", "0002", 0, head_office.str());
  const std::string at_fault = "登録リストファイル（S0000LS.DAT）の次の事業所の記録が正しくないため、この事業所は選択も削除もできません。\r"
                               "ｺｰﾄﾞ 101 山田商店（ﾌｧｲﾙNo 0001・0002）\r";
  const std::string at_the_menu = at_fault + "データメニューの「① 事業所選択・削除」で、登録リストを「再作成」してください。";

  EXPECT_THAT(fixture::recovery_run(h), ElementsAre("復旧・集計処理を終了しました。" + at_the_menu));
  EXPECT_THAT(fixture::start_after_an_abnormal_end(h, false), ElementsAre(at_the_menu));

  ASSERT_TRUE(open_company_list(h));
  const std::string here = at_fault + "この画面の「再作成」で、登録リストを作り直してください。";
  EXPECT_EQ(h.last_box_text(), here);
  ASSERT_EQ(h.control("DSPTBL").rows(), 2);
  EXPECT_EQ(h.cell("DSPTBL", 1, 2), "山田商店");
  EXPECT_EQ(h.cell("DSPTBL", 2, 2), "山田商店");
  const auto files = company_files(h);
  for (const char* row : {"2", "1"}) {
    SCOPED_TRACE(row);
    h.answer(form::box::IdOK);
    h.type("GNO", row);
    h.key("Enter");                                        // chosen: refused, told
    EXPECT_EQ(h.last_box_text(), here);
    ASSERT_TRUE(h.is_open("HRB230"));
    h.key("F4");
    h.answer(form::box::IdOK);
    h.type("GNO", row);
    h.key("Enter");                                        // deleted: refused, told, no question asked
    EXPECT_EQ(h.last_box_text(), here);
    h.key("F4");
  }
  EXPECT_EQ(company_files(h), files);
  EXPECT_EQ(fixture::current_company(), 1);

  rebuilt_and_the_branch_chosen(h);
  EXPECT_EQ(fixture::list_entry(2)->get(SLS::LS_NAME), branch.get(SLS::LS_NAME));
  EXPECT_EQ(fixture::list_entry(1)->get(SLS::LS_NAME), head_office.get(SLS::LS_NAME));

  EXPECT_THAT(fixture::recovery_run(h), ElementsAre("復旧・集計処理を正常終了しました"));
  EXPECT_THAT(fixture::start_after_an_abnormal_end(h),
              ElementsAre("前回、正常に終了していません。自動的にファイルテストと復旧を行います。", "復旧・集計処理を正常終了しました"));
}

// The same list at a start whose own recovery stops before its list step (the journal removed at
// rest, which it refuses to rebuild over): the list is told all the same, once, with ①'s remedy.
// Before, the start left it to the recovery it opened, which never reached it.
TEST(ListEntryUnreadable, AStartWhoseRecoveryStopsEarlyStillTellsTheListInDoubt) {
  testing::Harness h;
  fixture::make_company({.number = 2, .name = "鈴木商店"});
  const SLS::Rec branch = *fixture::list_entry(2);
  fixture::make_company();
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
  const SLS::Rec head_office = *fixture::list_entry(1);
  fixture::write_records<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT", {head_office, branch});
  fixture::garble_record("SLS ", "0002", 0, head_office.str());
  std::filesystem::remove(h.dir() / "DATA" / "D0001MT.DAT");
  const std::string at_the_menu = "登録リストファイル（S0000LS.DAT）の次の事業所の記録が正しくないため、この事業所は選択も削除もできません。\r"
                                  "ｺｰﾄﾞ 101 山田商店（ﾌｧｲﾙNo 0001・0002）\r"
                                  "データメニューの「① 事業所選択・削除」で、登録リストを「再作成」してください。";
  const std::vector<std::string> told = fixture::start_after_an_abnormal_end(h);
  EXPECT_EQ(std::count(told.begin(), told.end(), at_the_menu), 1) << ::testing::PrintToString(told);
  EXPECT_THAT(told, ::testing::Contains(::testing::HasSubstr("元に戻せないファイル")));
}

}  // namespace
}  // namespace hrb
