// Sub-accounts on the opening balances screen: creation (with the take-over of the main
// account's postings), the checks of a new sub code, deletion (with the conversion of postings),
// registration of both, and the bound of the account table.
#include <cerrno>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hrb330_fixture.h"
#include "runtime/files/file.h"
#include "runtime/testing/fail_calls.h"
#include "testing/company/tests/failing_calls.h"

namespace hrb::accounts {
namespace {

using namespace test330;
using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using ::testing::ElementsAre;
using ::testing::Pair;

// Rows: 1 現金, 2 普通預金 (main of 3 and 4), 3 Ａ銀行, 4 Ｂ銀行, 5 定期預金, 6 買掛金.
std::vector<DKM::Rec> chart() {
  return {acc(100, 0, 100, "現金", 0, 1000),
          acc(101, 0, 111, "普通預金", 0, 300, 0, 1),
          acc(101, 1, 111, "Ａ銀行", 0, 100),
          acc(101, 2, 111, "Ｂ銀行", 0, 200),
          acc(102, 0, 105, "定期預金", 0, 500),
          acc(301, 0, 301, "買掛金", 1, 0, 700)};
}

// ---------------------------------------------------------------- creation

TEST_F(Screen330, F2OnAMainAccountWithoutSubAccountsInsertsItsFirstSubAccount) {
  open(chart());
  click(5, 3);
  h.key("F2");
  ASSERT_EQ(grid().rows(), 7);
  EXPECT_EQ(at(6, 1), "105");
  EXPECT_EQ(at(6, 2), "");
  EXPECT_EQ(at(6, 3), "定期預金");
  EXPECT_EQ(at(6, 4), "");
  EXPECT_EQ(at(6, 5), "500");
  EXPECT_EQ(at(5, 5), "500");              // the main row now stands for its sub-accounts
  EXPECT_EQ(at(7, 3), "買掛金");
  EXPECT_EQ(total(1, 2), "1,800");          // unchanged: the amount counts once
  EXPECT_EQ(cursor(), std::make_pair(6, 2));
  EXPECT_EQ(pf2(), "補作中止");
  EXPECT_FALSE(pf12_enabled());
  EXPECT_EQ(grid().cell_back_color(6, 1), h.control("BKCOLOR").back_color());
  h.type("1");
  h.key("Enter");
  EXPECT_TRUE(pf12_enabled());
  EXPECT_EQ(cursor(), std::make_pair(6, 3));
  enter(6, 3, "定期預金Ａ");
  register_and_close();
  auto main = fixture::account(102, 0);
  auto sub = fixture::account(102, 1);
  ASSERT_TRUE(sub);
  EXPECT_EQ(main->get(DKM::KM_HJKB), Decimal(1));
  EXPECT_EQ(sub->get(DKM::KM_HJKB), Decimal(2));
  EXPECT_EQ(sub->get(DKM::KM_GBCD), Decimal(105));
  EXPECT_EQ(fixture::utf8(sub->get(DKM::KM_NAM)), "定期預金Ａ");
  EXPECT_EQ(sub->get(DKM::KM_KSZR), Decimal(500));
  EXPECT_EQ(main->get(DKM::KM_KSZR), Decimal(500));
  EXPECT_TRUE(h.boxes().size() == 1u);      // the exit question only
}

TEST_F(Screen330, AMainAccountWithPostingsAsksAndItsFirstSubAccountTakesThemOver) {
  DKM::Rec deposit = posted(acc(102, 0, 105, "定期預金", 0, 500), 800);
  std::vector<DKM::Rec> accounts = chart();
  accounts[4] = deposit;
  write_postings({posting(0, 1, 102000, 100000, 800), posting(1, 1, 100000, 102000, 800),
                  posting(0, 2, 301000, 100000, 50), posting(1, 2, 100000, 301000, 50)});
  open(accounts);
  click(5, 3);
  h.answer(IdNo);
  h.key("F2");
  EXPECT_EQ(last_box(), "既に仕訳が作成済みですが補助科目を登録しますか？");
  EXPECT_EQ(grid().rows(), 6);
  EXPECT_EQ(pf2(), "補助作成");
  h.answer(IdYes);
  h.key("F2");
  ASSERT_EQ(grid().rows(), 7);
  EXPECT_EQ(at(6, 2), "1");
  EXPECT_EQ(at(6, 3), "定期預金");
  EXPECT_EQ(at(6, 5), "500");
  EXPECT_EQ(cursor(), std::make_pair(6, 2));
  h.key("Enter");                           // the code 1 is acceptable
  EXPECT_TRUE(pf12_enabled());
  // Nothing is written before registration.
  EXPECT_THAT(postings(), ElementsAre(Pair(102000, 100000), Pair(301000, 100000), Pair(100000, 102000), Pair(100000, 301000)));
  register_and_close();
  EXPECT_THAT(postings(), ElementsAre(Pair(102001, 100000), Pair(301000, 100000), Pair(100000, 102001), Pair(100000, 301000)));
  auto sub = fixture::account(102, 1);
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->get(DKM::KM_TTKR.at(1)), Decimal(800));           // the main account's totals
  EXPECT_EQ(fixture::account(102, 0)->get(DKM::KM_TTKR.at(1)), Decimal(800));

  // A later registration only rewrites the sub-account: nothing moves twice.
  open(fixture::accounts());
  register_and_close();
  EXPECT_THAT(postings(), ElementsAre(Pair(102001, 100000), Pair(301000, 100000), Pair(100000, 102001), Pair(100000, 301000)));
}

TEST_F(Screen330, AFurtherSubAccountStartsAtZeroBelowTheCursorsRow) {
  std::vector<DKM::Rec> accounts = chart();
  accounts.insert(accounts.begin() + 4, acc(101, 3, 111, "Ｃ銀行", 0, 0));
  accounts[1].set(DKM::KM_KSZR, 300);
  open(accounts);
  click(3, 3);                              // the first of three sub-accounts... then the second
  click(4, 3);
  h.key("F2");
  ASSERT_EQ(grid().rows(), 8);
  EXPECT_EQ(at(5, 1), "111");
  EXPECT_EQ(at(5, 3), "Ｂ銀行");
  EXPECT_EQ(at(5, 5), "");
  EXPECT_EQ(at(6, 3), "Ｃ銀行");
  EXPECT_EQ(at(2, 5), "300");
  // A code that the main account already has is refused, another one is accepted.
  h.type("2");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(last_box(), "補助科目作成済みです！");
  EXPECT_EQ(cursor(), std::make_pair(5, 2));
  EXPECT_FALSE(pf12_enabled());
  h.type("5");
  h.key("Enter");
  EXPECT_TRUE(pf12_enabled());
  EXPECT_EQ(cursor(), std::make_pair(5, 3));
  // Enter on an amount of the new row takes it and inserts a further new row.
  enter(5, 5, "40");
  EXPECT_EQ(at(2, 5), "340");
  EXPECT_EQ(total(1, 2), "1,840");
  ASSERT_EQ(grid().rows(), 9);
  EXPECT_EQ(at(6, 2), "");
  EXPECT_EQ(at(6, 3), "Ｂ銀行");            // the name of the row above it
  EXPECT_EQ(at(6, 5), "");
  EXPECT_EQ(cursor(), std::make_pair(6, 2));
  // A blank code: leaving the row is refused.
  h.answer(IdOK);
  click(1, 3);
  EXPECT_EQ(last_box(), "補助科目を入力して下さい！");
  EXPECT_EQ(cursor(), std::make_pair(6, 2));
  // 補作中止 on a new row without a code takes the row away again.
  h.key("F2");
  EXPECT_EQ(grid().rows(), 8);
  EXPECT_EQ(pf2(), "補助作成");
  EXPECT_TRUE(pf12_enabled());
  register_and_close();
  auto five = fixture::account(101, 5);
  ASSERT_TRUE(five);
  EXPECT_EQ(five->get(DKM::KM_KSZR), Decimal(40));
  EXPECT_EQ(five->get(DKM::KM_TTKR.at(1)), Decimal(0));
  EXPECT_EQ(fixture::account(101, 0)->get(DKM::KM_KSZR), Decimal(340));
}

TEST_F(Screen330, CreationGoesOnWithinTheMainAccountAndEndsOnAnotherOne) {
  open(chart());
  click(4, 3);
  h.key("F2");
  h.type("7");
  h.key("Enter");
  click(2, 3);                              // the main account's own row: still creating
  EXPECT_EQ(pf2(), "補作中止");
  click(6, 3);                              // 定期預金, another main account: creation ends
  EXPECT_EQ(pf2(), "補助作成");
  EXPECT_FALSE(grid().col_enabled(2));
  // The same code under another main account is accepted.
  click(1, 3);
  h.key("F2");
  h.type("7");
  h.key("Enter");
  EXPECT_TRUE(pf12_enabled());
  EXPECT_TRUE(h.boxes().empty());
  // 補作中止 on a new row with a code only ends the mode; the row stays, and no sub code can be
  // typed any more.
  h.key("F2");
  EXPECT_EQ(pf2(), "補助作成");
  EXPECT_EQ(grid().rows(), 8);
  EXPECT_FALSE(grid().col_enabled(2));
}

TEST_F(Screen330, TheAccountRegisterKeyRefusesANewSubCodeThatIsTaken) {
  h.add_screen("HRB320.DLL", "HRB320", [] { return form::FormDef("HRB320", sj("科目台帳"), {0, 0, 400, 300}); });
  open(chart());
  click(3, 3);
  h.key("F2");
  h.type("2");                              // Ｂ銀行's code, and F4 at once
  h.answer(IdOK);
  h.key("F4");
  EXPECT_FALSE(h.is_open("HRB320"));
  EXPECT_EQ(last_box(), "補助科目作成済みです！");
  EXPECT_EQ(cursor(), std::make_pair(4, 2));
  EXPECT_EQ(fixture::account(101, 2)->get(DKM::KM_KSZR), Decimal(200));
  EXPECT_EQ(fixture::utf8(fixture::account(101, 2)->get(DKM::KM_NAM)), "Ｂ銀行");
}

// 補作中止 keeps a new row with a typed code only when the code is its own: a taken code would
// make registration overwrite the other sub-account with the new row.
TEST_F(Screen330, StoppingTheCreationRefusesANewSubCodeThatIsTaken) {
  open(chart());
  click(3, 3);
  h.key("F2");
  h.type("2");                              // Ｂ銀行's code, and 補作中止 at once
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(last_box(), "補助科目作成済みです！");
  EXPECT_EQ(pf2(), "補作中止");
  EXPECT_EQ(cursor(), std::make_pair(4, 2));
  EXPECT_FALSE(pf12_enabled());
  h.type("3");
  h.key("F2");
  EXPECT_EQ(pf2(), "補助作成");
  EXPECT_TRUE(pf12_enabled());
  ASSERT_EQ(grid().rows(), 7);
  register_and_close();
  EXPECT_EQ(fixture::utf8(fixture::account(101, 2)->get(DKM::KM_NAM)), "Ｂ銀行");
  EXPECT_EQ(fixture::account(101, 2)->get(DKM::KM_KSZR), Decimal(200));
  ASSERT_TRUE(fixture::account(101, 3));
  EXPECT_EQ(fixture::utf8(fixture::account(101, 3)->get(DKM::KM_NAM)), "Ａ銀行");
}

// The account register registers and the screen reloads in key order: a creation under way
// ends there, so no sub code can be typed over the registered account that now has its row.
TEST_F(Screen330, TheAccountRegisterEndsACreationUnderWay) {
  h.add_screen("HRB320.DLL", "HRB320", [] { return form::FormDef("HRB320", sj("科目台帳"), {0, 0, 400, 300}); });
  auto accounts = chart();
  accounts[3] = posted(accounts[3]);        // Ｂ銀行 has postings
  open(accounts);
  click(3, 3);
  h.key("F2");
  h.type("7");
  h.key("Enter");
  h.key("F4");
  h.wait(0);
  ASSERT_TRUE(h.is_open("HRB320"));
  h.frame_close("HRB320");
  h.wait(0);
  ASSERT_EQ(grid().rows(), 7);
  EXPECT_EQ(at(4, 3), "Ｂ銀行");               // the new sub-account 7 now follows it
  EXPECT_EQ(at(5, 2), "7");
  EXPECT_EQ(pf2(), "補助作成");
  EXPECT_FALSE(grid().col_enabled(2));
  EXPECT_TRUE(pf12_enabled());
  click(4, 2);
  h.type("9");
  click(6, 3);
  register_and_close();
  ASSERT_TRUE(fixture::account(101, 2));
  EXPECT_EQ(fixture::account(101, 2)->get(DKM::KM_TTKR.at(1)), Decimal(1000));
  EXPECT_FALSE(fixture::account(101, 9));
  EXPECT_TRUE(fixture::account(101, 7));
}

TEST_F(Screen330, NoRegistrationLeavesTheFilesAsTheyWere) {
  write_postings({posting(0, 1, 102000, 100000)});
  open(chart());
  click(5, 3);
  h.key("F2");
  h.type("3");
  h.key("Enter");
  h.answer(IdNo);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB330"));
  EXPECT_EQ(fixture::accounts(), chart());
  EXPECT_THAT(postings(), ElementsAre(Pair(102000, 100000)));
}

TEST_F(Screen330, DepartmentalSubAccountsOfAProfitAndLossAccount) {
  jm.set(DJM::JM_BUMONCD.at(1), 1);
  jm.set(DJM::JM_BUMONCD.at(2), 2);
  {
    files::KeyedFile f(DJM::decl());
    ASSERT_EQ(f.open(common::FileIds().path("DJM "), files::OpenMode::IO), "00");
    EXPECT_EQ(f.rewrite(jm), "00");
    EXPECT_EQ(f.close(), files::status::kOk);
  }
  DKM::Rec sales = acc(520, 0, 520, "売上高", 1);
  sales.set(DKM::KM_BUSW, 1);
  DKM::Rec other = acc(500, 0, 500, "雑収入", 1);
  other.set(DKM::KM_BUSW, 1);
  open({other, sales});
  for (int row : {2, 1}) {
    for (const char* code : {"1", "2", "3"}) {
      click(row, 3);
      h.key("F2");
      h.type(code);
      h.key("Enter");
      h.key("F2");
    }
  }
  register_and_close();
  EXPECT_EQ(fixture::account(520, 0)->get(DKM::KM_BUSW), Decimal(1));
  EXPECT_EQ(fixture::account(520, 1)->get(DKM::KM_BUSW), Decimal(1));
  EXPECT_EQ(fixture::account(520, 2)->get(DKM::KM_BUSW), Decimal(1));
  EXPECT_EQ(fixture::account(520, 3)->get(DKM::KM_BUSW), Decimal(0));
  for (int sub : {0, 1, 2, 3}) EXPECT_EQ(fixture::account(500, sub)->get(DKM::KM_BUSW), Decimal(0)) << sub;
}

// ---------------------------------------------------------------- deletion

TEST_F(Screen330, F3DeletesOnlySubAccountsAndAsksFirst) {
  open(chart());
  for (int row : {1, 2}) {                  // an ordinary and a main account: nothing happens
    click(row, 3);
    h.key("F3");
  }
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_EQ(grid().rows(), 6);
  click(3, 3);
  h.answer(IdNo);
  h.key("F3");
  EXPECT_EQ(last_box(), "期首金額が入っていますが削除してよろしいですか？");
  EXPECT_EQ(grid().rows(), 6);
  // The middle one of three: its balance leaves the main account's sum and the totals.
  std::vector<DKM::Rec> three = chart();
  three.insert(three.begin() + 4, acc(101, 3, 111, "Ｃ銀行", 0, 300));
  three[1].set(DKM::KM_KSZR, 600);
  h.answer(IdNo);
  h.key("F12");
  open(three);
  EXPECT_EQ(total(1, 2), "2,100");
  click(4, 3);
  h.answer(IdYes);
  h.key("F3");
  ASSERT_EQ(grid().rows(), 6);
  EXPECT_EQ(at(4, 3), "Ｃ銀行");
  EXPECT_EQ(at(2, 5), "400");
  EXPECT_EQ(total(1, 2), "1,900");
  EXPECT_EQ(cursor().first, 4);
  click(2, 5);                              // still a main account with sub-accounts
  EXPECT_EQ(cursor(), std::make_pair(3, 3));
  register_and_close();
  EXPECT_FALSE(fixture::account(101, 2));
  EXPECT_EQ(fixture::account(101, 0)->get(DKM::KM_KSZR), Decimal(400));
  EXPECT_EQ(fixture::account(101, 0)->get(DKM::KM_HJKB), Decimal(1));
}

TEST_F(Screen330, TheLastSubAccountLeavesItsBalanceToTheMainAccount) {
  open({acc(100, 0, 100, "現金", 0, 1000), acc(101, 0, 111, "普通預金", 0, 300, 0, 1),
        acc(101, 1, 111, "Ａ銀行", 0, 300), acc(301, 0, 301, "買掛金", 1)});
  click(3, 3);
  h.answer(IdYes);
  h.key("F3");
  EXPECT_EQ(grid().rows(), 3);
  EXPECT_EQ(at(2, 5), "300");
  EXPECT_EQ(total(1, 2), "1,300");
  click(2, 5);                              // an ordinary account again: its amounts can be typed
  EXPECT_EQ(cursor(), std::make_pair(2, 5));
  register_and_close();
  EXPECT_EQ(fixture::account(101, 0)->get(DKM::KM_HJKB), Decimal(0));
  EXPECT_EQ(fixture::account(101, 0)->get(DKM::KM_KSZR), Decimal(300));
  EXPECT_FALSE(fixture::account(101, 1));
}

// A company whose 普通預金 (103) has one sub-account Ａ銀行 (103-001, row 3), with postings to it
// posted as the entry screens post them, its totals with them: rows 1 現金, 2 普通預金, 3 Ａ銀行,
// 4 買掛金.
void one_sub_account_with_postings() {
  fixture::write_accounts({acc(100, 0, 100, "現金", 0, 1000), acc(103, 0, 103, "普通預金", 0, 2000, 0, 1),
                           acc(103, 1, 103, "Ａ銀行", 0, 2000), acc(301, 0, 301, "買掛金", 1, 0, 3000)});
  write_postings({});
  fixture::post({{.slip = 1, .date = 20240415, .debit = 103001, .credit = 100000, .amount = 5000},
                 {.slip = 2, .date = 20240420, .debit = 100000, .credit = 301000, .amount = 50}});
}

// The conversion of a sub-account's postings goes in with the registration that deletes its
// record, in one change: the journal and the account master's totals agree after every way the
// screen is left.  Before, the postings moved at once and the record went at the next
// registration, so that a screen closed or left with No kept 103-001 with its period-4 debit
// 5,000 beside a journal that held 103000 / 100000 5,000, and listed 103-001 again.
TEST_F(Screen330, ASubAccountsPostingsAreConvertedWithTheRegistrationThatDeletesIt) {
  // The sub-account made on the screen and registered, then posted to.
  open({acc(100, 0, 100, "現金", 0, 1000), acc(103, 0, 103, "普通預金", 0, 2000), acc(301, 0, 301, "買掛金", 1, 0, 3000)});
  click(2, 3);
  h.key("F2");
  h.type("1");
  h.key("Enter");
  enter(3, 3, "Ａ銀行");
  register_and_close();
  write_postings({});
  fixture::post({{.slip = 1, .date = 20240415, .debit = 103001, .credit = 100000, .amount = 5000}});
  ASSERT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
  const std::vector<DKM::Rec> accounts = fixture::accounts();
  const auto journal = postings();
  ASSERT_THAT(journal, ElementsAre(Pair(103001, 100000), Pair(100000, 103001)));

  // F3 on Ａ銀行: No keeps the row; Yes takes it away without the deletion question.
  auto converted_on_screen = [&] {
    open(fixture::accounts());
    ASSERT_EQ(at(3, 2), "1");
    click(3, 3);
    const std::size_t boxes = h.boxes().size();
    h.answer(IdNo);
    h.key("F3");
    EXPECT_EQ(last_box(), "補助科目に仕訳データがありますが主科目に変換しますか？");
    EXPECT_EQ(grid().rows(), 4);
    h.answer(IdYes);
    h.key("F3");
    ASSERT_EQ(grid().rows(), 3);
    EXPECT_EQ(h.boxes().size(), boxes + 2);
    EXPECT_EQ(at(2, 5), "2,000");           // 普通預金 keeps Ａ銀行's balance
    // Nothing is written before the registration.
    EXPECT_EQ(fixture::accounts(), accounts);
    EXPECT_EQ(postings(), journal);
  };
  const struct {
    const char* how;
    std::function<void()> leave;
  } unregistered[] = {
      {"the window closed", [&] { h.frame_close("HRB330"); }},
      {"F12 answered No", [&] { h.answer(IdNo); h.key("F12"); }},
  };
  for (const auto& c : unregistered) {
    SCOPED_TRACE(c.how);
    converted_on_screen();
    c.leave();
    ASSERT_FALSE(h.is_open("HRB330"));
    EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
    EXPECT_EQ(fixture::accounts(), accounts);
    EXPECT_EQ(postings(), journal);
  }

  // F12 answered Yes: the postings are the main account's and Ａ銀行 is gone; 普通預金, ordinary
  // again, keeps its balance and the totals it held.
  converted_on_screen();
  register_and_close();
  EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
  EXPECT_THAT(postings(), ElementsAre(Pair(103000, 100000), Pair(100000, 103000)));
  EXPECT_FALSE(fixture::account(103, 1));
  const auto main = fixture::account(103, 0);
  EXPECT_EQ(main->get(DKM::KM_HJKB), Decimal(0));
  EXPECT_EQ(main->get(DKM::KM_KSZR), Decimal(2000));
  open(fixture::accounts());
  EXPECT_EQ(grid().rows(), 3);
}

// A sub-account made again, before the registration, under the code of one converted: the
// conversion goes first, so the new row is a new account; made as the first sub-account of a main
// account with postings, it takes them all over, the converted ones too.
TEST_F(Screen330, ASubAccountMadeAgainUnderAConvertedCodeIsANewAccount) {
  one_sub_account_with_postings();
  open(fixture::accounts());
  click(3, 3);
  h.answer(IdYes);
  h.key("F3");
  ASSERT_EQ(grid().rows(), 3);
  click(2, 3);
  h.answer(IdYes);
  h.key("F2");
  EXPECT_EQ(last_box(), "既に仕訳が作成済みですが補助科目を登録しますか？");
  ASSERT_EQ(at(3, 2), "1");
  h.key("Enter");
  register_and_close();
  EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
  EXPECT_THAT(postings(), ElementsAre(Pair(103001, 100000), Pair(100000, 301000), Pair(100000, 103001),
                                      Pair(301000, 100000)));
  ASSERT_TRUE(fixture::account(103, 1));
  EXPECT_EQ(fixture::account(103, 1)->get(DKM::KM_KSZR), Decimal(2000));
  EXPECT_EQ(fixture::account(103, 0)->get(DKM::KM_HJKB), Decimal(1));
}

// A call of the registration's change that fails, in the journal or the account master, stops it
// whole: told with its code, the screen stays as it was, the journal and the account master as
// they were (the postings to the sub-account, its record with their totals); F12 then registers
// the conversion.
TEST_F(Screen330, AConversionStoppedByAFailingCallLeavesBothFilesWhole) {
  const struct {
    const char* file;
    files::Op op;
    const char* told;
  } cases[] = {
      {"DMT ", files::Op::Rewrite, "元帳データが更新出来ませんでした！ ｺｰﾄﾞ=95"},
      {"DKM ", files::Op::Delete, "科目マスタが更新出来ませんでした！ ｺｰﾄﾞ=95"},
      {"DKM ", files::Op::Rewrite, "科目マスタが更新出来ませんでした！ ｺｰﾄﾞ=95"},
      {"DKM ", files::Op::Commit, "科目マスタが更新出来ませんでした！ ｺｰﾄﾞ=95"},
      {"DMT ", files::Op::Commit, "元帳データが更新出来ませんでした！ ｺｰﾄﾞ=95"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(static_cast<int>(c.op)));
    one_sub_account_with_postings();
    const std::vector<DKM::Rec> accounts = fixture::accounts();
    const auto journal = postings();
    open(accounts);
    click(3, 3);
    h.answer(IdYes);
    h.key("F3");
    ASSERT_EQ(grid().rows(), 3);
    files::inject_fault(common::FileIds().path(c.file), c.op, 1, "95");
    h.answer(IdYes);
    h.answer(IdOK);
    h.key("F12");
    files::clear_faults();
    ASSERT_TRUE(h.is_open("HRB330"));
    EXPECT_EQ(last_box(), c.told);
    EXPECT_EQ(fixture::accounts(), accounts);
    EXPECT_EQ(postings(), journal);
    EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
    EXPECT_EQ(grid().rows(), 3);
    register_and_close();
    EXPECT_THAT(postings(), ElementsAre(Pair(103000, 100000), Pair(100000, 301000), Pair(100000, 103000),
                                        Pair(301000, 100000)));
    EXPECT_FALSE(fixture::account(103, 1));
    EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
  }
}

// The same with one system call failing at each position of the registration (every open,
// write, sync and lock of the company's files and their rollback journals; an I/O error, then a
// full disk): the conversion goes in whole or not at all, and the journal and the account
// master's totals always agree.
TEST_F(Screen330, AConversionFailingAnywhereGoesInWholeOrNotAtAll) {
  using namespace hrb::testing;
  constexpr unsigned kKinds = kOpen | kWrite | kSync | kLock;
  const std::string part = "D0001";   // the company's files and their journals
  auto removed = [&] {
    one_sub_account_with_postings();
    open(fixture::accounts());
    click(3, 3);
    h.answer(IdYes);
    h.key("F3");
  };
  removed();
  const std::vector<DKM::Rec> before = fixture::accounts();
  const auto journal = postings();
  FailCalls::count(kKinds, part);
  register_and_close();
  const int calls = FailCalls::counted();
  FailCalls::off();
  const std::vector<DKM::Rec> after = fixture::accounts();
  const auto converted = postings();
  ASSERT_NE(converted, journal);
  ASSERT_GT(calls, 10);
  int told = 0;
  for (const int err : {EIO, ENOSPC})
    for (int n = 1; n <= calls; ++n) {
      SCOPED_TRACE(std::string(err == EIO ? "EIO" : "ENOSPC") + " at call " + std::to_string(n));
      removed();
      h.answer(IdYes);
      h.answer(IdOK);
      {
        const FailingCalls fault(kKinds, part, n, err);
        h.key("F12");
      }
      h.drop_answers();
      const bool whole = fixture::accounts() == after && postings() == converted;
      EXPECT_TRUE(whole || (fixture::accounts() == before && postings() == journal));
      EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
      if (h.is_open("HRB330")) {
        ++told;
        EXPECT_THAT(last_box(), ::testing::HasSubstr("ｺｰﾄﾞ="));
        register_and_close();
      }
      EXPECT_EQ(fixture::accounts(), after);
      EXPECT_EQ(postings(), converted);
    }
  EXPECT_GT(told, 0);
}

// F2 on an account with postings and F3 on a sub-account with postings, one read or lock of the
// account master failing at each position as the key runs (an I/O error): the key does as with
// nothing failing, or it tells the read, naming the master with its code, and the grid stays as
// it was.  (Before, F2 did nothing and said nothing, or made the sub-account without asking about
// postings it could not read of; F3 took a sub-account whose read failed for one without postings
// and deleted it without moving them.)
TEST_F(Screen330, AKeyWhoseReadOfTheAccountMasterFailsTellsItAndChangesNoRow) {
  struct Case {
    const char* what;
    std::function<void()> company;
    int row;
    const char* key;
  };
  const Case cases[] = {
      {"F2", [] {
         std::vector<DKM::Rec> accounts = chart();
         accounts[4] = posted(acc(102, 0, 105, "定期預金", 0, 500), 800);
         fixture::write_accounts(accounts);
         write_postings({posting(0, 1, 102000, 100000, 800), posting(1, 1, 100000, 102000, 800)});
       }, 5, "F2"},
      {"F3", [] { one_sub_account_with_postings(); }, 3, "F3"},
  };
  const fixture::KeptData company;
  fixture::ToldBoxes told(h);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> clean;
    int rows_before = 0, clean_rows = 0;
    fixture::each_failing_call(
        [&](int nth) {
          company.put_back();
          c.company();
          ASSERT_GE(h.open("HRB330.DLL", "HRB330"), 0);
          h.wait(0);
          rows_before = grid().rows();
          click(c.row, 3);
          told.texts.clear();
          if (nth == 0) hrb::testing::FailCalls::count(hrb::testing::kRead | hrb::testing::kLock, "D0001KM.DAT");
          else hrb::testing::FailCalls::fail(hrb::testing::kRead | hrb::testing::kLock, "D0001KM.DAT", nth, EIO);
          h.key(c.key);
        },
        [&](int nth) {
          if (nth == 0) {
            clean = told.texts;
            clean_rows = grid().rows();
            EXPECT_NE(clean_rows, rows_before);
          } else if (told.texts == clean) {
            EXPECT_EQ(grid().rows(), clean_rows);
          } else {
            ASSERT_FALSE(told.texts.empty());
            EXPECT_THAT(told.texts.back(), ::testing::HasSubstr("科目マスタ"));
            EXPECT_THAT(told.texts.back(), ::testing::HasSubstr("ｺｰﾄﾞ=95"));
            EXPECT_EQ(grid().rows(), rows_before);
          }
          fixture::close_if_open(h, "HRB330");
        },
        "D0001KM.DAT");
  }
}

TEST_F(Screen330, PostingsOfOneOfSeveralSubAccountsCannotBeConverted) {
  write_postings({posting(0, 1, 15002, 100000)});
  open({acc(15, 0, 15, "預け金", 0, 0, 0, 1), acc(15, 1, 15, "Ｃ銀行"), posted(acc(15, 2, 15, "Ｄ銀行")),
        acc(100, 0, 100, "現金")});
  click(3, 3);
  h.answer(IdOK);
  h.key("F3");
  EXPECT_EQ(last_box(), "複数の補助科目に仕訳データがあるため削除できません！");
  EXPECT_EQ(grid().rows(), 4);
  EXPECT_THAT(postings(), ElementsAre(Pair(15002, 100000)));
}

// The sub-accounts counted are the account master's: a row made on the screen and not yet
// registered is no account yet, and one removed from the screen still is one.
TEST_F(Screen330, TheSubAccountsCountedForAConversionAreTheAccountMasters) {
  // Made on the screen: the only sub-account on file is converted, and the new one registered.
  write_postings({posting(0, 1, 15002, 100000), posting(1, 1, 100000, 15002)});
  open({acc(15, 0, 15, "預け金", 0, 0, 0, 1), posted(acc(15, 2, 15, "Ｄ銀行")), acc(100, 0, 100, "現金")});
  click(2, 3);
  h.key("F2");
  h.type("3");
  h.key("Enter");
  ASSERT_EQ(grid().rows(), 4);
  click(2, 3);
  h.answer(IdYes);
  h.key("F3");
  EXPECT_EQ(last_box(), "補助科目に仕訳データがありますが主科目に変換しますか？");
  EXPECT_EQ(grid().rows(), 3);
  EXPECT_EQ(at(2, 2), "3");
  register_and_close();
  EXPECT_THAT(postings(), ElementsAre(Pair(15000, 100000), Pair(100000, 15000)));
  EXPECT_FALSE(fixture::account(15, 2));
  EXPECT_TRUE(fixture::account(15, 3));

  // Removed from the screen: the two on file still count, and nothing is converted.
  write_postings({posting(0, 1, 15002, 100000)});
  open({acc(15, 0, 15, "預け金", 0, 0, 0, 1), acc(15, 1, 15, "Ｃ銀行"), posted(acc(15, 2, 15, "Ｄ銀行")),
        acc(100, 0, 100, "現金")});
  click(2, 3);
  h.answer(IdYes);
  h.key("F3");
  EXPECT_EQ(last_box(), "補助科目を削除してよろしいですか？");
  ASSERT_EQ(grid().rows(), 3);
  click(2, 3);
  h.answer(IdOK);
  h.key("F3");
  EXPECT_EQ(last_box(), "複数の補助科目に仕訳データがあるため削除できません！");
  EXPECT_EQ(grid().rows(), 3);
  EXPECT_THAT(postings(), ElementsAre(Pair(15002, 100000)));
}

TEST_F(Screen330, ANewRowIsDeletedWithThePlainQuestionAndTheLastRowMovesTheCursorUp) {
  open({acc(100, 0, 100, "現金"), acc(301, 0, 301, "買掛金", 1, 0, 0, 1), acc(301, 1, 301, "Ａ商店", 1)});
  click(3, 3);
  h.key("F2");
  h.type("2");
  h.key("Enter");
  ASSERT_EQ(grid().rows(), 4);
  click(4, 3);
  h.answer(IdYes);
  h.key("F3");
  EXPECT_EQ(last_box(), "補助科目を削除してよろしいですか？");
  EXPECT_EQ(grid().rows(), 3);
  EXPECT_EQ(cursor().first, 3);
  register_and_close();
  EXPECT_FALSE(fixture::account(301, 2));
  EXPECT_TRUE(fixture::account(301, 1));
}

// ---------------------------------------------------------------- the bound of the table

// n accounts: main accounts 1, 2, ... each followed by 99 sub-accounts.
std::vector<DKM::Rec> many(int n) {
  std::vector<DKM::Rec> out;
  for (int main = 1; out.size() < static_cast<std::size_t>(n); ++main) {
    out.push_back(acc(main, 0, main, "主科目", 0, 0, 0, 1));
    for (int sub = 1; sub <= 99 && out.size() < static_cast<std::size_t>(n); ++sub) out.push_back(acc(main, sub, main, "補助", 0, 1));
  }
  return out;
}

TEST_F(Screen330, TheTableHoldsTwoThousandAccounts) {
  open(many(1999));
  click(2, 3);
  h.key("F2");
  EXPECT_EQ(grid().rows(), 2000);
  h.type("999");
  h.key("Enter");
  h.answer(IdOK);
  h.key("F2");                              // ends the creation
  h.key("F2");
  EXPECT_EQ(last_box(), "科目数が 2000を越えます！");
  EXPECT_EQ(grid().rows(), 2000);
}

TEST_F(Screen330, AccountsBeyondTheTableAreToldAndLeftAsTheyAre) {
  // The last account in the table is a main account whose sub-account lies beyond it.
  std::vector<DKM::Rec> accounts = many(1999);
  accounts.push_back(acc(21, 0, 21, "主科目", 0, 0, 0, 1));
  accounts.push_back(acc(21, 1, 21, "表に入らない補助", 0, 5));
  h.answer(IdOK);
  open(accounts);
  EXPECT_EQ(last_box(), "科目数が 2000を越えます！");
  EXPECT_EQ(grid().rows(), 2000);
  register_and_close();
  EXPECT_TRUE(fixture::account(21, 1));
  EXPECT_EQ(fixture::account(21, 0)->get(DKM::KM_HJKB), Decimal(1));
  EXPECT_EQ(fixture::accounts().size(), 2001u);
}

}  // namespace
}  // namespace hrb::accounts
