// The registration of a saved set over a company whose master cannot be read, followed as a user
// follows it from the data menu: the save made earlier through ③, the master damaged since, ②
// asks whether to go on over a company whose saved mark is in doubt, in words that fit that
// question (never the advice to mend the master first, which the registration itself replaces);
// Yes registers the set, and ⑧ and a start after it end whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/records/dkt.h"
#include "common/records/sls.h"
#include "runtime/files/path_map.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"
#include "testing/company/tests/remedy.h"
#include "testing/company/tests/saved_set.h"

namespace hrb {
namespace {

using form::box::IdOK;
using form::box::IdYes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The company's journal of one slip, or two, as saved earlier through the data menu's ③.
const std::vector<fixture::Entry> kOneSlip = {{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}};
const std::vector<fixture::Entry> kTwoSlips = {{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                                               {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500}};
using fixture::registered_over_the_company;
using fixture::saved_through_the_menu;

// The question of a registration over a company whose master's saved mark cannot be read.
constexpr const char* kMarkInDoubt =
    "事業所マスタ（D0001JM.DAT）が読めません（ｺｰﾄﾞ=92）。\r"
    "保存されているかどうか確かめられません。登録を続けると、この事業所のデータは登録するデータに置き換えられます。\r\r"
    "未保存の事業所です。事業所保存装置(USB)等登録を続行しますか？";

TEST(MasterUnreadable, TheRegistrationOverItAsksInWordsThatFitAndEndsWhole) {
  testing::Harness h;
  ASSERT_TRUE(saved_through_the_menu(h, kTwoSlips));
  const DJM::Rec master = fixture::company_master();   // as saved, with its save stamps

  fixture::cut_record("DJM ", "1", 100);
  // ② 事業所登録 over the company: the question says the mark is in doubt and what going on does.
  const std::vector<std::string> told = registered_over_the_company(h);
  ASSERT_GE(told.size(), 2u);
  EXPECT_EQ(told[0], kMarkInDoubt);
  EXPECT_EQ(told[1], "登録を開始します。\rよろしいですか？");
  h.frame_close("NRMENU4");
  EXPECT_EQ(fixture::company_master().view(), master.view());
  EXPECT_EQ(fixture::postings().size(), 4u);

  fixture::expect_whole_after(h);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// The company master's record stored under another key than "1" (its bytes whole): the data menu
// tells it as damage with ⑧, whose button works (before, the menu took the master for one
// without its record and turned ⑧ off while it advised it); ⑧ keeps the master as it was and
// sends the user to a saved set, as the menu does from then on; ② registers the saved set over
// the company, and ⑧ and a start after it end whole.
TEST(MasterUnderAnotherKey, TheMenuSendsTheUserToTheRecoveryThenToTheSavedSet) {
  testing::Harness h;
  ASSERT_TRUE(saved_through_the_menu(h, kTwoSlips));
  const DJM::Rec master = fixture::company_master();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(h.path("DATA/D0001JM.DAT").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE hrb_rec SET k0 = CAST('7' AS BLOB) WHERE k0 = CAST('1' AS BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_close_v2(db);
  }
  const std::string named = "現在の事業所の事業所マスタ（D0001JM.DAT）が読めません（ｺｰﾄﾞ=92）。\r";
  h.frame_close("NRMENU4");
  h.answer(IdOK);
  ASSERT_GE(h.open_program_screen("NRMENU4"), 0);
  h.wait(100);
  EXPECT_EQ(h.last_box_text(), named + "データメニューの「⑧ 残高再集計」で復旧してください。");
  ASSERT_TRUE(h.control("IMBTN8").enabled());

  h.click("IMBTN8");
  ASSERT_TRUE(h.is_open("HRB290"));
  const std::vector<std::string> told = fixture::answered(h, [&] { h.click("PF6"); });
  EXPECT_THAT(told, ElementsAre("事業所マスタのレコードが壊れていて復旧できないため、事業所マスタは元のまま残しました。\r"
                                "保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。",
                                "データに異常があります"));
  // Back on the menu, the advice it gave is told again as it now stands.
  h.answer(IdOK);
  if (h.is_open("HRB290")) h.click("PF12");
  h.wait(100);
  EXPECT_EQ(h.last_box_text(), named + "このファイルは「⑧ 残高再集計」では復旧できません。"
                                       "保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。");

  // ② 事業所登録 over the company: its saved mark in doubt, asked; overwritten.
  const std::vector<std::string> asked = registered_over_the_company(h);
  ASSERT_GE(asked.size(), 1u);
  EXPECT_EQ(asked[0], kMarkInDoubt);
  h.frame_close("NRMENU4");
  EXPECT_EQ(fixture::company_master().view(), master.view());

  fixture::expect_whole_after(h);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// The registration's check of the list meets the company's entry cut short, or one whose number in
// the record is not the one the list keeps it under (the set would go over the company of that
// number): it asks whether to make the list anew in the company list, which opens over the list,
// tells it and offers 再作成; made anew there and closed, the check goes on against the new list,
// finds the company and the overwrite goes through; ⑧ and a start after it end whole.
TEST(ListUnreadableAtTheCheck, TheRegistrationOffersTheRebuildAndGoesOnWhole) {
  constexpr const char* kAsk = "このまま登録すると、登録済みの事業所と重複するおそれがあります。\r事業所の一覧で登録リストファイルを再作成しますか？";
  const std::string at_fault =
      "登録リストファイル（S0000LS.DAT）の次の事業所の記録が正しくないため、この事業所は選択も削除もできません。\rｺｰﾄﾞ 101 山田商店\r";
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string asked, listed;   // the registration's question; the company list's box at its opening
  } cases[] = {
      {"cut short", [] { fixture::cut_record("SLS ", "0001", 50); },
       std::string("登録リストファイル（S0000LS.DAT）が読めません（ｺｰﾄﾞ=92）。\r") + kAsk,
       "登録リストファイル（S0000LS.DAT）が読めません（ｺｰﾄﾞ=92）。\rこの画面の「再作成」で、登録リストを作り直してください。"},
      {"its number in the record changed", [] { fixture::garble_record("SLS ", "0001", SLS::LS_FLNO.off + 3, "7"); },
       at_fault + kAsk, at_fault + "この画面の「再作成」で、登録リストを作り直してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    ASSERT_TRUE(saved_through_the_menu(h, kOneSlip));
    c.damage();

    h.click("IMBTN2");
    ASSERT_TRUE(h.is_open("HRB240"));
    h.wait(100);
    h.answer(IdYes);   // make the list anew in the company list
    h.answer(IdOK);    // what the company list's opening tells of the list
    h.click("B-RUN");
    h.wait(200);
    const std::vector<std::string> asked = fixture::boxes_since(h, 0);
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[asked.size() - 2], c.asked);
    EXPECT_EQ(asked.back(), c.listed);
    ASSERT_TRUE(h.is_open("HRB240-JMDSP"));
    h.answer(IdOK);
    h.key("F9");
    EXPECT_EQ(h.last_box_text(), "登録リストファイルの作成を完了しました");
    h.key("F12");      // closed without a choice: the check goes on against the new list
    h.wait(200);
    ASSERT_TRUE(h.is_open("HRB240-DOUBLE"));
    h.answer(IdOK);    // the start question
    h.key("Enter");    // 1: overwrite
    h.wait(200);
    EXPECT_EQ(h.last_box_text(), "登録を開始します。\rよろしいですか？");
    if (h.is_open("HRB240")) h.key("F12");
    h.frame_close("NRMENU4");
    ASSERT_TRUE(fixture::list_entry(1));
    EXPECT_EQ(fixture::list_entry(1)->get_int(SLS::LS_DELKB), 0);
    EXPECT_FALSE(fixture::list_entry(7));
    EXPECT_EQ(fixture::current_company(), 1);
    EXPECT_EQ(fixture::postings().size(), 2u);

    fixture::expect_whole_after(h);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }
}

}  // namespace
}  // namespace hrb
