// The recovery's box for an account it set aside sends the user to ④ 科目台帳 to register the
// account again: followed as a user follows it, from the setup menu, the account typed there under
// the code the box names (the model's account of it), the next ⑧ ends whole with every posting kept, and a start after it
// tells nothing but its own recovery's success.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "whole/whole.h"
#include "runtime/files/tests/damaged_page.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"
#include "testing/company/tests/remedy.h"

namespace hrb {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(AccountSetAside, TheBoxSendsTheUserToTheAccountRegisterAndThatEndsWhole) {
  testing::Harness h;
  fixture::make_company();
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                 {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500},
                 {.slip = 3, .date = 20240502, .debit = 734000, .credit = 501000, .amount = 700}});
  const DKM::Rec cash = *fixture::account(100, 0);
  fixture::cut_record("DKM ", "100000", 300);

  // The box: the account named, the screen that registers it again.
  const std::vector<std::string> told = fixture::recovery_run(h);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_THAT(told[1], HasSubstr("科目 100-000"));
  EXPECT_THAT(told[1], HasSubstr("設定メニューの「④ 科目台帳」で科目を登録し直し、期首残高があった科目は「⑤ 科目開始残高」で入力し直してから、もう一度「⑧ 残高再集計」を行ってください。"));
  EXPECT_FALSE(fixture::account(100, 0));

  // The setup menu's ④, the code typed: told that it is not there, registered as the model has it.
  fixture::with_the_program(h);
  ASSERT_GE(h.open_program_screen("NRMENU1"), 0);
  h.wait(100);
  h.click("IMBTN4");
  ASSERT_TRUE(h.is_open("HRB320"));
  h.type("GKMCD1", "100");
  h.key("Enter");
  h.answer(form::box::IdYes);
  h.type("GKMCD2", "0");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "科目 100-000 は登録されていません。\r新しい科目として登録しますか？");
  EXPECT_EQ(h.shows("GKMNM"), "現金");     // the model's account of the code, as the company got it
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB320"));
  ASSERT_TRUE(fixture::account(100, 0));
  h.frame_close("NRMENU1");

  // ⑧ again, then a start after an abnormal end: whole, every posting kept, the totals the journal's.
  EXPECT_THAT(fixture::recovery_run(h), ElementsAre("復旧・集計処理を正常終了しました"));
  EXPECT_EQ(fixture::postings().size(), 6u);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  const DKM::Rec back = *fixture::account(100, 0);
  for (int p = 1; p <= 20; ++p) {
    EXPECT_EQ(back.get(DKM::KM_TTKR.at(p)), cash.get(DKM::KM_TTKR.at(p))) << p;
    EXPECT_EQ(back.get(DKM::KM_TTKS.at(p)), cash.get(DKM::KM_TTKS.at(p))) << p;
  }
  EXPECT_THAT(fixture::start_after_an_abnormal_end(h),
              ElementsAre("前回、正常に終了していません。自動的にファイルテストと復旧を行います。", "復旧・集計処理を正常終了しました"));
  EXPECT_EQ(fixture::postings().size(), 6u);
}

// The user's own 現金, renamed 手許現金, and debit opening balances (`debits`: an account code, or
// a main code alone for its main account, with its balance) against the capital's credit `capital`.
void with_openings(const std::vector<std::pair<int, std::int64_t>>& debits, std::int64_t capital) {
  for (const auto& [code, opening] : debits) {
    DKM::Rec a = code < 1000 ? *fixture::account(code, 0) : *fixture::account(code / 1000, code % 1000);
    if (code == 100) a.set(DKM::KM_NAM, sj("手許現金"));
    a.set(DKM::KM_KSZR, opening);
    fixture::put_account(a);
  }
  DKM::Rec c = *fixture::account(407, 0);
  c.set(DKM::KM_KSZS, capital);
  fixture::put_account(c);
}

// ④ 科目台帳 from the setup menu, as the box sends the user there: the code typed, the question
// whether to register it answered Yes; the screen left open on the account proposed.  False when
// the menu or the screen did not open.
bool asked_in_the_account_ledger(testing::Harness& h, const char* main, const char* sub) {
  fixture::with_the_program(h);
  if (h.open_program_screen("NRMENU1") < 0) return false;
  h.wait(100);
  h.click("IMBTN4");
  if (!h.is_open("HRB320")) return false;
  h.type("GKMCD1", main);
  h.key("Enter");
  h.answer(form::box::IdYes);
  h.type("GKMCD2", sub);
  h.key("Enter");
  return true;
}
// The same, the screen left with 終了.  The name it proposed.
std::string registered_in_the_account_ledger(testing::Harness& h, const char* main, const char* sub) {
  if (!asked_in_the_account_ledger(h, main, sub)) return "(no account ledger)";
  const std::string name = h.shows("GKMNM");
  h.key("F12");
  h.frame_close("NRMENU1");
  return name;
}

// An account set aside that had an opening balance (the user's 手許現金, debit 50,000 against the
// capital's credit 50,000): the box gives the balance from the bytes the rebuild kept, also where
// their code was damaged into one the chart holds as another account (before, such bytes were
// taken for that account's and gave nothing: the box without the balance, ④ proposing the
// model's 現金 and the user's name lost).  Followed
// as the box says through to the new year: ④ registers the user's own record where its bytes are
// whole (its name, and its balance with it), else the model's account, and ⑧ then refuses the
// openings apart by 50,000 until ⑤ takes the balance again; then ⑧ and a start end whole, the
// openings balance, and the new year opens 現金 at its closing balance.
TEST(AccountSetAside, ItsOpeningBalanceIsToldAndKeptThroughTheRemedyToTheNewYear) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* proposed;   // the name ④ proposes
    bool typed_again;       // the balance typed again in ⑤
  };
  const Case cases[] = {
      {"its own code damaged, its bytes whole", [] { fixture::garble_record("DKM ", "100000", 3, "9"); }, "手許現金", false},
      // The code its bytes say is 建物's, which the chart holds under its own names: the bytes are
      // still the row's own record, not 建物's.
      {"its code damaged into another account's", [] { fixture::garble_record("DKM ", "100000", 0, "2"); }, "手許現金", false},
      // Its name still in the bytes kept: the user's own name, the balance typed again.
      {"cut short after its balance", [] { fixture::cut_record("DKM ", "100000", 300); }, "手許現金", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company();
    with_openings({{100, 50000}}, 50000);
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                   {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500}});
    c.damage();

    const std::vector<std::string> told = fixture::recovery_run(h);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_THAT(told[1], HasSubstr("科目 100-000 の期首残高は 借方 50,000 でした。"));
    EXPECT_EQ(registered_in_the_account_ledger(h, "100", "0"), c.proposed);
    ASSERT_TRUE(fixture::account(100, 0));
    if (c.typed_again) {
      EXPECT_THAT(fixture::recovery_run(h),
                  ElementsAre(HasSubstr("科目開始残高の借方の合計 0 と貸方の合計 50,000 が合いません（差額 50,000）。"), "データに異常があります"));
      // ⑤ from the setup menu: 現金's debit typed again, registered as the screen closes.
      ASSERT_GE(h.open_program_screen("NRMENU1"), 0);
      h.wait(100);
      h.click("IMBTN5");
      ASSERT_TRUE(h.is_open("HRB330"));
      ASSERT_EQ(h.cell("GTABLE1", 1, 1), "100");
      h.click("GTABLE1", 1, 5);
      h.type("50000");
      h.key("Enter");
      h.answer(form::box::IdYes);
      h.key("F12");
      EXPECT_FALSE(h.is_open("HRB330"));
      h.frame_close("NRMENU1");
    }
    EXPECT_EQ(fixture::account(100, 0)->get_int(DKM::KM_KSZR), 50000);
    fixture::expect_whole_after(h);
    EXPECT_EQ(fixture::postings().size(), 4u);

    // The new year carries the balance: 現金 opens at 50,000 + 10,000 - 2,500.
    EXPECT_THAT(fixture::new_year(h), ElementsAre("年度更新を開始しますか", "年度更新は正常終了しました。"));
    fixture::expect_openings_balance();
    const DKM::Rec next = *fixture::account(100, 0);
    EXPECT_EQ(next.get_int(DKM::KM_KSZR) - next.get_int(DKM::KM_KSZS), 57500);
    EXPECT_EQ(fixture::utf8(next.get(DKM::KM_NAM)), c.proposed);
  }
}

// The bytes of 現金 (the user's 手許現金, opening 50,000) found under the row of 小口現金, a main
// account of 30,000 kept by two sub-accounts: the rebuild sets the row aside under its own code,
// since its bytes say an account the file holds.  ⑧ names 101-000 with what is known of it, its
// sub-accounts' openings, never 現金's; ④ proposes the model's 小口現金 as a main account kept by
// its sub-accounts and stores it; ⑧ then ends whole, the main account's opening its
// sub-accounts' again.
TEST(AccountSetAside, AnotherAccountsBytesUnderItsRowGiveNothingOfIt) {
  testing::Harness h;
  fixture::make_company();
  fixture::put_sub_accounts(101, {{1, "甲口"}, {2, "乙口"}});
  with_openings({{100, 50000}, {101000, 30000}, {101001, 10000}, {101002, 20000}}, 80000);
  fixture::post({{.slip = 1, .date = 20240415, .debit = 101001, .credit = 501000, .amount = 4000}});
  {
    const std::optional<DKM::Rec> cash = fixture::account(100, 0);
    ASSERT_TRUE(cash);
    fixture::garble_record("DKM ", "101000", 0, cash->view());
  }

  const std::vector<std::string> told = fixture::recovery_run(h);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_THAT(told[1], HasSubstr("\r科目 101-000\r"));
  EXPECT_THAT(told[1], HasSubstr("\r科目 101-000 の期首残高は、補助科目の期首残高の合計 借方 30,000 です。\r"));
  EXPECT_THAT(told[1], ::testing::Not(HasSubstr("50,000")));
  EXPECT_EQ(registered_in_the_account_ledger(h, "101", "0"), "小口現金");
  const std::optional<DKM::Rec> back = fixture::account(101, 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get_int(DKM::KM_HJKB), 1);
  EXPECT_EQ(back->get_int(DKM::KM_GBCD), 101);
  EXPECT_EQ(fixture::utf8(fixture::account(100, 0)->get(DKM::KM_NAM)), "手許現金");
  fixture::expect_whole_after(h);
  EXPECT_EQ(fixture::account(101, 0)->get_int(DKM::KM_KSZR), 30000);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// A sub-account cut short: brought back by ④ with the name its kept bytes still hold; cut before
// its name, ④ refuses to store it without one, and stores it once one is typed.  Then ⑧ ends
// whole.
TEST(AccountSetAside, ASubAccountComesBackWithItsNameOrNotWithoutOne) {
  struct Case {
    const char* what;
    std::size_t kept;       // the bytes of its record kept
    const char* proposed;   // the name ④ proposes
  };
  const Case cases[] = {{"cut after its name", 100, "甲口"}, {"cut before its name", 40, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company();
    fixture::put_sub_accounts(101, {{1, "甲口"}, {2, "乙口"}});
    fixture::post({{.slip = 1, .date = 20240415, .debit = 101001, .credit = 501000, .amount = 4000}});
    fixture::cut_record("DKM ", "101001", c.kept);
    const std::vector<std::string> told = fixture::recovery_run(h);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_THAT(told[1], HasSubstr("科目 101-001"));

    ASSERT_TRUE(asked_in_the_account_ledger(h, "101", "1"));
    EXPECT_EQ(h.shows("GKMNM"), c.proposed);
    if (*c.proposed == '\0') {
      h.answer(form::box::IdOK);
      h.key("F12");
      EXPECT_EQ(h.last_box_text(), "科目名を入力してください。");
      ASSERT_TRUE(h.is_open("HRB320"));
      EXPECT_FALSE(fixture::account(101, 1));
      h.type("GKMNM", "甲口");
    }
    h.key("F12");
    EXPECT_FALSE(h.is_open("HRB320"));
    h.frame_close("NRMENU1");
    ASSERT_TRUE(fixture::account(101, 1));
    EXPECT_EQ(fixture::utf8(fixture::account(101, 1)->get(DKM::KM_NAM)), "甲口");
    fixture::expect_whole_after(h);
  }
}

// An account no posting names, whose bytes say another code than it was stored under: named by
// the one of the two the account model holds, the code ④ registers it under again as the model
// made it (a sub code whose main account is not there could not be registered at all).
TEST(AccountSetAside, NoPostingNamesItTheModelsCodeNamesIt) {
  struct Case {
    const char* what;
    int at;
    const char* bytes;
  };
  const Case cases[] = {{"its bytes say a sub code", 3, "4"}, {"its bytes say a main code outside the model", 0, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company();
    fixture::garble_record("DKM ", "502000", c.at, c.bytes);
    const std::vector<std::string> told = fixture::recovery_run(h);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_THAT(told[1], HasSubstr("科目 502-000\r"));
  }
  // An account of the user's own (no model holds 599-000) whose bytes say 501-000, which the
  // chart holds whole beside it: named by the code it was stored under, the one ④ registers.
  testing::Harness h;
  fixture::make_company();
  fixture::put_account(fixture::account_record(599, 0, 599, "雑収入２"));
  fixture::garble_record("DKM ", "599000", 1, "01");
  const std::vector<std::string> told = fixture::recovery_run(h);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_THAT(told[1], HasSubstr("科目 599-000\r"));
}

// Accounts no posting names lost with the account master's last page: nothing that refers to the
// chart tells which were there.  Every ⑧ names the loss and asks whether they were registered
// again, No the default (Enter keeps it), and the company is not whole: the new year refuses.
// ④ registers them again as the box says, ⑧ is told Yes, and from then on ⑧, a start and the
// new year end whole.
TEST(AccountLostWithAPage, AskedAboutUntilTheUserSaysItIsRegisteredAgainThroughToTheNewYear) {
  testing::Harness h;
  fixture::make_company();
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
  const std::vector<DKM::Rec> chart = fixture::accounts();
  {
    std::string name(text::rtrim(fixture::path_of("DKM ")));
    for (char& c : name)
      if (c == '\\') c = '/';
    const std::filesystem::path km = h.path(name);
    std::string b = files::testing::file_bytes(km);
    b.resize(b.size() - 8192);
    std::ofstream(km, std::ios::binary | std::ios::trunc) << b;
  }
  const std::string head = "科目マスタの読めなかったページのレコードが、失われたままです。";
  const std::string step = "設定メニューの「④ 科目台帳」で科目を確かめ、失われた科目を登録し直し";
  const std::string question = head + "\r\r" + step + "ましたか？\r「はい」と答えると、失われたレコードは復旧できていないものとして数えなくなります。";
  const std::string left = head + "どのレコードかはわからないため、" + step +
                           "てから、もう一度「⑧ 残高再集計」を行い、登録し直したことを「はい」で答えてください。";

  // Every box answered as Enter answers it: the question's default is No.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const std::vector<std::string> told = fixture::recovery_run_by_enter(h);
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[told.size() - 2], question);
    EXPECT_EQ(told.back(), "復旧・集計処理を終了しました。" + left);
  }
  std::vector<std::int64_t> lost;
  for (const DKM::Rec& a : chart)
    if (const std::int64_t code = a.get_int(DKM::KM_KMCD); !fixture::account(static_cast<int>(code / 1000), static_cast<int>(code % 1000)))
      lost.push_back(code);
  ASSERT_FALSE(lost.empty()) << "the cut lost no account";
  common::FileIds ids;
  EXPECT_THAT(recovery::not_whole(ids).texts(), ElementsAre(sj(left)));
  h.answer(form::box::IdOK);   // told as the new year opens
  EXPECT_THAT(fixture::new_year(h),
              ElementsAre("年度更新を開始しますか", "事業所のデータに復旧できていないところがあるため、年度更新を行いません。\r" + left));

  // Registered again in ④, said so at ⑧: whole from then on, through to the new year.
  for (const std::int64_t code : lost) {
    SCOPED_TRACE(code);
    registered_in_the_account_ledger(h, std::to_string(code / 1000).c_str(), std::to_string(code % 1000).c_str());
    EXPECT_TRUE(fixture::account(static_cast<int>(code / 1000), static_cast<int>(code % 1000)));
  }
  EXPECT_THAT(fixture::recovery_run(h, {form::box::IdYes, form::box::IdOK}), ElementsAre(question, "復旧・集計処理を正常終了しました"));
  EXPECT_TRUE(recovery::not_whole(ids).whole());   // the save asks nothing
  fixture::expect_whole_after(h);
  EXPECT_THAT(fixture::new_year(h), ElementsAre("年度更新を開始しますか", "年度更新は正常終了しました。"));
}

}  // namespace
}  // namespace hrb
