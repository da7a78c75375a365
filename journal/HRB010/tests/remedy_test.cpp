// A slip the recovery could not keep, followed as the boxes say through to the new year: every ⑧
// names it and asks whether it was typed again (No the default), the company not whole until then
// (the new year refuses); the user types it again in the daily menu's ① 単行仕訳 under a number of
// its own, says so at the next ⑧, and from then on ⑧, a start and the new year end whole, the new
// year carrying the slip typed again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "whole/whole.h"
#include "entry.h"
#include "runtime/files/tests/damaged_page.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"
#include "testing/company/tests/remedy.h"

namespace hrb {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::filesystem::path journal_file(testing::Harness& h) {
  std::string name(text::rtrim(fixture::path_of("DMT ")));
  for (char& c : name)
    if (c == '\\') c = '/';
  return h.path(name);
}

// Slip 1 (普通預金 10,000 against 現金 on 15 April) typed again in ① 単行仕訳 from the daily menu,
// as the user's own slip has it; the entry confirmed, the screen left with 終了.
void typed_again(testing::Harness& h) {
  fixture::with_the_program(h);
  ASSERT_GE(h.open_program_screen("NRMENU2"), 0);
  h.wait(100);
  h.click("IMBTN1");
  ASSERT_TRUE(h.is_open("HRB010"));
  EXPECT_EQ(h.shows("I-SWNO"), "4");   // a number of its own, after the journal's last slip
  jtest::step(h, "I-DATE", "20240415");
  jtest::step(h, "I-KAR1", "102");
  jtest::step(h, "I-KINGK", "10000");
  jtest::step(h, "I-KAS1", "100");
  jtest::step(h, "I-TKNO", "");
  h.answer(IdYes);   // よろしいですか？
  jtest::step(h, "I-TEKI", "預入");
  h.answer(IdYes);   // 終了しますか？
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB010"));
  h.frame_close("NRMENU2");
}

TEST(SlipNotKept, TypedAgainAndSaidSoAtTheRecoveryItEndsWholeThroughToTheNewYear) {
  struct Case {
    const char* what;
    std::function<void(testing::Harness&)> damage;
    const char* rebuilt;    // the rebuild's box
    const char* question;   // ⑧'s question
    const char* left;       // what ⑧'s end box says is left, and the new year's refusal
  };
  const Case cases[] = {
      {"both its postings cut short after their amounts, their keys kept",
       [](testing::Harness&) {
         fixture::cut_record("DMT ", "000001000", 40);
         fixture::cut_record("DMT ", "100001000", 40);
       },
       "元帳データの読めないレコード 2 件を .\\DATA\\ERROR-FL.001 に退避しました。",
       "元帳データの読めなかったレコード（伝票番号 1）のうち、伝票番号 1 は、伝票のどの仕訳も残っていません（日付 2024/04/15、借方 102-000 貸方 100-000 金額 10,000）。\r\r"
       "この伝票（行）を単行仕訳または振替伝票で入力し直しましたか？\r「はい」と答えると、この仕訳は復旧できていないものとして数えなくなります。",
       "元帳データの読めなかったレコード（伝票番号 1）のうち、伝票番号 1 は、伝票のどの仕訳も残っていません（日付 2024/04/15、借方 102-000 貸方 100-000 金額 10,000）。"
       "単行仕訳または振替伝票で入力し直してから、もう一度「⑧ 残高再集計」を行い、入力し直したことを「はい」で答えてください。"},
      // Both gone from the records' tree while the journal's keys still name them, as a page the
      // rebuild cannot read leaves them: nothing says whose they were, and every posting left
      // has its partner.
      {"both its postings lost with a page of the journal",
       [](testing::Harness& h) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open_v2(journal_file(h).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
         EXPECT_EQ(sqlite3_exec(db, "DELETE FROM hrb_rec WHERE k0 IN (CAST('000001000' AS BLOB), CAST('100001000' AS BLOB))", nullptr,
                                nullptr, nullptr),
                   SQLITE_OK);
         EXPECT_EQ(sqlite3_changes(db), 2);
         sqlite3_close_v2(db);
         files::testing::damage_tree(journal_file(h), "hrb_key5");
       },
       "元帳データの失われたレコードは 2 件です。",
       "元帳データの読めなかったページのレコードが、失われたままです。\r\r単行仕訳または振替伝票で伝票を確かめ、失われた伝票を入力し直しましたか？\r"
       "「はい」と答えると、失われたレコードは復旧できていないものとして数えなくなります。",
       "元帳データの読めなかったページのレコードが、失われたままです。どのレコードかはわからないため、単行仕訳または振替伝票で伝票を確かめ、"
       "失われた伝票を入力し直してから、もう一度「⑧ 残高再集計」を行い、入力し直したことを「はい」で答えてください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company();
    fixture::post({{.slip = 1, .date = 20240415, .debit = 102000, .credit = 100000, .amount = 10000},
                   {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500},
                   {.slip = 3, .date = 20240502, .debit = 100000, .credit = 407000, .amount = 50000}});
    c.damage(h);

    // Told and asked at every ⑧, No: the slip is not typed again yet, and the company not whole.
    const std::string left = std::string("復旧・集計処理を終了しました。") + c.left;
    EXPECT_THAT(fixture::recovery_run(h, {IdOK, IdNo, IdOK}), ElementsAre(c.rebuilt, c.question, left));
    EXPECT_THAT(fixture::recovery_run(h, {IdNo, IdOK}), ElementsAre(c.question, left));
    EXPECT_EQ(fixture::postings().size(), 4u);
    common::FileIds ids;
    EXPECT_THAT(recovery::not_whole(ids).texts(), ElementsAre(sj(c.left)));
    h.answer(IdOK);   // told as the new year opens
    EXPECT_THAT(fixture::new_year(h),
                ElementsAre("年度更新を開始しますか", std::string("事業所のデータに復旧できていないところがあるため、年度更新を行いません。\r") + c.left));

    // Typed again as the box says, and said so at ⑧: whole from then on, through to the new year.
    typed_again(h);
    EXPECT_THAT(fixture::recovery_run(h, {IdYes, IdOK}), ElementsAre(c.question, "復旧・集計処理を正常終了しました"));
    fixture::expect_whole_after(h);
    EXPECT_TRUE(recovery::not_whole(ids).whole());
    EXPECT_THAT(fixture::new_year(h), ElementsAre("年度更新を開始しますか", "年度更新は正常終了しました。"));
    fixture::expect_openings_balance();
    // The slip typed again carried: 普通預金 opens at its 10,000.
    const DKM::Rec bank = *fixture::account(102, 0);
    EXPECT_EQ(bank.get_int(DKM::KM_KSZR) - bank.get_int(DKM::KM_KSZS), 10000);
  }
}

// A slip's sticky note cut short: ⑧ sets it aside and names the way that puts it back; followed
// as worded in ① 単行仕訳 (修正, the slip called up, its note's memo typed again with メモ, the
// slip stored again), the note is back, and the next ⑧ ends whole.
TEST(NoteSetAside, TheBoxNamesTheWayThatPutsItBack) {
  testing::Harness h;
  fixture::make_company();
  fixture::post({{.slip = 1, .date = 20240415, .debit = 102000, .credit = 100000, .amount = 10000}});
  fixture::put_sticky_note(1, "確認");
  fixture::cut_record("DFS ", "00001", 10);
  const std::string remedy =
      "日常の処理の「① 単行仕訳」または「② 振替伝票」の「修正」でこの伝票を呼び出し、「メモ」ボタンで付箋のメモを入力し直してから、伝票を登録し直してください。";
  const std::vector<std::string> told = fixture::recovery_run(h);
  EXPECT_THAT(told, ::testing::Contains("復旧・集計処理を終了しました。付箋データの読めなかったレコード（伝票番号 1）が、退避したままです。" + remedy));
  EXPECT_FALSE(fixture::sticky_note(1));

  fixture::with_the_program(h);
  ASSERT_GE(h.open_program_screen("NRMENU2"), 0);
  h.wait(100);
  h.click("IMBTN1");
  ASSERT_TRUE(h.is_open("HRB010"));
  h.key("F3");   // 修正
  jtest::step(h, "I-SWNO", "1");
  h.click("B-FUSENMEMO");
  ASSERT_EQ(h.active().name(), "PINNOTE");
  if (!h.control("CK-FUSEN").checked()) h.click("CK-FUSEN");
  h.type("E-MEMO", "確認");
  h.click("B-OK");
  ASSERT_EQ(h.active().name(), "HRB010");
  h.answer(IdYes);   // よろしいですか？
  h.click("B-KAKUNIN");
  h.answer(IdYes);   // 終了しますか？
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB010"));
  h.frame_close("NRMENU2");
  EXPECT_EQ(fixture::sticky_note(1), "確認");

  EXPECT_THAT(fixture::recovery_run(h), ElementsAre("復旧・集計処理を正常終了しました"));
  common::FileIds ids;
  EXPECT_TRUE(recovery::not_whole(ids).whole());
}

}  // namespace
}  // namespace hrb
