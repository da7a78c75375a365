// The opening balances screen: loading, totals, the cursor rules of the grid, the window keys,
// exit and registration, the account register key, help and the list print.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "accounts/HRB330/hrb330.h"
#include "accounts/HRB330/hrb330a.h"
#include "accounts/HRB330/texts.h"
#include "common/changed_since_loaded.h"
#include "common/help_key.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/system_work_common_ext2_area.h"
#include "hrb330_fixture.h"
#include "runtime/files/path_map.h"
#include "runtime/print/check.h"
#include "runtime/print/golden.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/shared/shared.h"
#include "testing/company/tests/failing_calls.h"

namespace hrb::accounts {
namespace {

using namespace test330;
using form::box::IdCancel;
using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using ::testing::ElementsAre;

// A chart in primary-key order whose external codes do not ascend: a main account with two
// sub-accounts between ordinary accounts.
std::vector<DKM::Rec> chart() {
  return {acc(100, 0, 100, "現金", 0, 1000),
          acc(101, 0, 111, "普通預金", 0, 300, 0, 1),
          acc(101, 1, 111, "Ａ銀行", 0, 100),
          acc(101, 2, 111, "Ｂ銀行", 0, 200),
          acc(102, 0, 105, "定期預金", 0, -50),
          acc(301, 0, 301, "買掛金", 1, 0, 700),
          acc(302, 0, 302, "未払金", 1)};
}

TEST_F(Screen330, LoadsEveryAccountInKeyOrderWithItsBalancesAndTheTotals) {
  open(chart());
  EXPECT_EQ(h.shows("GJCD"), "101");
  EXPECT_EQ(h.shows("GJNAM"), "山田商店");
  EXPECT_EQ(h.shows("GSYMD"), "2024年 1月 1日");            // a western period in four digits
  EXPECT_EQ(h.shows("GEYMD"), "2024年12月31日");
  ASSERT_EQ(grid().rows(), 7);
  const char* codes[] = {"100", "111", "111", "111", "105", "301", "302"};
  const char* subs[] = {"", "", "1", "2", "", "", ""};
  for (int r = 1; r <= 7; ++r) {
    EXPECT_EQ(at(r, 1), codes[r - 1]) << r;
    EXPECT_EQ(at(r, 2), subs[r - 1]) << r;
  }
  EXPECT_EQ(at(3, 3), "Ａ銀行");
  EXPECT_EQ(at(1, 5), "1,000");
  EXPECT_EQ(at(1, 6), "");
  EXPECT_EQ(at(2, 5), "300");
  EXPECT_EQ(at(5, 5), "-50");
  // The main account's 300 is its sub-accounts' and counts once: 1000 + 100 + 200 - 50.
  EXPECT_EQ(total(1, 1), "合　　計");
  EXPECT_EQ(total(1, 2), "1,250");
  EXPECT_EQ(total(1, 3), "700");
  EXPECT_EQ(total(2, 1), "貸借差額");
  EXPECT_EQ(total(2, 2), "");
  EXPECT_EQ(total(2, 3), "550");         // on the side that is short
  // Sub-account rows stand out.
  const form::Color sub = h.control("BKCOLOR").back_color();
  EXPECT_NE(sub, form::colors::white);
  for (int c = 1; c <= 6; ++c) {
    EXPECT_EQ(grid().cell_back_color(3, c), sub);
    EXPECT_EQ(grid().cell_back_color(2, c), form::colors::white);
  }
  EXPECT_EQ(cursor(), std::make_pair(1, 3));
  EXPECT_TRUE(grid().has_focus());
  EXPECT_TRUE(h.boxes().empty());
}

TEST_F(Screen330, TheDifferenceStandsOnTheShortSideAndEqualTotalsShowNone) {
  open({acc(100, 0, 100, "現金", 0, 500000), acc(301, 0, 301, "買掛金", 1, 0, 480000)});
  EXPECT_EQ(total(2, 3), "20,000");
  EXPECT_EQ(total(2, 2), "");
  enter(2, 6, "520000");
  EXPECT_EQ(total(2, 2), "20,000");
  EXPECT_EQ(total(2, 3), "");
  enter(2, 6, "500000");
  EXPECT_EQ(total(1, 3), "500,000");
  EXPECT_EQ(total(2, 2), "");
  EXPECT_EQ(total(2, 3), "");
}

TEST_F(Screen330, AnEmptyMasterOrAMissingFileOrCompany) {
  h.answer(IdOK);
  open({});
  EXPECT_EQ(last_box(), "該当のデータがありません！");
  EXPECT_EQ(grid().rows(), 0);
  EXPECT_EQ(total(1, 2), "0");
  EXPECT_EQ(total(2, 2), "");
  h.answer(IdNo);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB330"));
  EXPECT_EQ(shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().get(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE), Decimal(1));

  // A master not there is told before the screen closes (before, it closed without a word).
  std::filesystem::remove(h.path("DATA/D0001KM.DAT"));
  h.answer(IdOK);
  ASSERT_GE(h.open("HRB330.DLL", "HRB330"), 0);
  h.wait(0);
  EXPECT_EQ(last_box(), "科目マスタを開けません。 ｺｰﾄﾞ=35\r\r画面を閉じます。");
  EXPECT_FALSE(h.is_open("HRB330"));

  fixture::make_company({.from_models = false, .master = false});
  h.answer(IdOK);
  ASSERT_GE(h.open("HRB330.DLL", "HRB330"), 0);
  h.wait(0);
  EXPECT_EQ(last_box(), "事業所が選択されていません！");
  EXPECT_FALSE(h.is_open("HRB330"));
}

// The screen opened alone, one open, read or lock of the control file, the company master, the
// account master or the journal failing (an I/O error) at each position: it opens, or closes
// having told why, naming the file.  Before, it closed without a word on a file that did not
// open, told a master it could not read as no company chosen, and a damaged account master as
// one without accounts ("該当のデータがありません！").
TEST(Screen330Opening, AFileThatFailsAsTheScreenOpensIsToldByName) {
  testing::Harness h;
  fixture::make_company({});
  const fixture::KeptData company;
  fixture::expect_opening_tells(h, company, [&] { h.open("HRB330.DLL", "HRB330"); }, "HRB330",
                                {{"S0000CMK.DAT", "コントロールファイル"},
                                 {"D0001JM.DAT", "事業所マスタ"},
                                 {"D0001KM.DAT", "科目マスタ"},
                                 {"D0001MT.DAT", "元帳データ"}});
}

// Enter moves to the next cell to enter: name, short name, the amount of the row's side (or the
// amounts it has), then the next row's name.
TEST_F(Screen330, EnterVisitsTheCellsOfTheRowsSide) {
  open({acc(100, 0, 100, "現金"),                              // 1 debit side, no balance
        acc(105, 0, 301, "買掛金", 1),                          // 2 credit side, no balance
        acc(106, 0, 106, "前受金", 0, 0, 50),                   // 3 only a credit balance
        acc(107, 0, 107, "前払金", 1, 70),                      // 4 only a debit balance
        acc(108, 0, 108, "普通預金", 0, 0, 0, 1),               // 5 main with sub-accounts
        acc(108, 1, 108, "Ａ銀行"),                             // 6
        acc(109, 0, 109, "定期預金", 0, 10)});                  // 7 the last row
  struct Case {
    int row, col, to_row, to_col;
  };
  const Case cases[] = {{1, 3, 1, 4}, {1, 4, 1, 5}, {1, 5, 2, 3}, {2, 4, 2, 6}, {2, 6, 3, 3}, {3, 4, 3, 6},
                        {4, 4, 4, 5}, {4, 5, 5, 3}, {5, 4, 6, 3}, {7, 5, 7, 5}, {7, 6, 7, 6}};
  for (const Case& c : cases) {
    click(c.row, c.col);
    h.key("Enter");
    EXPECT_EQ(cursor(), std::make_pair(c.to_row, c.to_col)) << c.row << "," << c.col;
  }
  // A main account's amounts are not entered: a click there goes to the name of the row below.
  click(5, 5);
  EXPECT_EQ(cursor(), std::make_pair(6, 3));
  EXPECT_TRUE(h.boxes().empty());
}

TEST_F(Screen330, TheShortNameFollowsTheNameWhenBlankAndF7ClearsACell) {
  DKM::Rec blank = acc(100, 0, 100, "現金", 0, 400);
  blank.set(DKM::KM_RNAM, "");
  open({blank, acc(101, 0, 101, "当座預金", 0, 0, 0)});
  click(1, 4);
  EXPECT_EQ(at(1, 4), "現金");
  enter(2, 4, "当座");
  click(2, 4);
  EXPECT_EQ(at(2, 4), "当座");
  click(1, 5);
  h.key("F7");
  EXPECT_EQ(at(1, 5), "");
  EXPECT_EQ(total(1, 2), "0");
  click(2, 3);
  h.key("F7");
  EXPECT_EQ(at(2, 3), "");
  EXPECT_EQ(total(1, 2), "0");
}

TEST_F(Screen330, AmountsKeepTheirIntegerDigitsAndASubAccountCarriesIntoItsMain) {
  open(chart());
  enter(3, 5, "250");                       // Ａ銀行 100 -> 250
  EXPECT_EQ(at(2, 5), "450");               // the main account's sum
  EXPECT_EQ(total(1, 2), "1,400");          // once, without the main account
  enter(1, 5, "123.45");                    // no digit after the point of a whole amount
  EXPECT_EQ(at(1, 5), "123");
  enter(1, 5, "123456789012");              // nor a twelfth: never kept as 23,456,789,012
  EXPECT_EQ(at(1, 5), "12,345,678,901");
  EXPECT_TRUE(h.boxes().empty());
  register_and_close();
  EXPECT_EQ(fixture::account(100, 0)->get(DKM::KM_KSZR), Decimal(12'345'678'901LL));
}

// An amount holds the eleven digits of its field, as its cell's picture does: a twelfth digit is
// refused as it is typed, so that the figure registered is the one shown.  One that would take
// its main account's sum past them is refused with a box, whichever way the cell is left; the
// cell stands as it did and nothing of it is registered.  Totals and the difference past eleven
// digits show the overflow mark and print it, never their low digits.
TEST_F(Screen330, AnAmountPastElevenDigitsIsRefusedAndTotalsPastThemShowTheMark) {
  constexpr long long kWidest = 99'999'999'999LL;
  open({acc(100, 0, 100, "現金", 0, 1000), acc(101, 0, 101, "普通預金", 0, kWidest, 0, 1),
        acc(101, 1, 101, "Ａ銀行", 0, kWidest), acc(101, 2, 101, "Ｂ銀行"), acc(102, 0, 102, "当座預金", 0, kWidest),
        acc(301, 0, 301, "買掛金", 1)});
  EXPECT_EQ(total(1, 2), "***********");
  EXPECT_EQ(h.control("GTABLE2").cell_value(1, 2), Decimal(200'000'000'998LL));
  EXPECT_EQ(total(2, 3), "***********");
  EXPECT_EQ(h.control("GTABLE2").cell_value(2, 3), Decimal(200'000'000'998LL));
  const struct {
    const char* typed;
    const char* shown;
  } cut_as_typed[] = {{"987654321000", "98765432100"}, {"1234567890123456", "12345678901"}, {"-100000000000", "-10000000000"}};
  for (const auto& c : cut_as_typed) {
    SCOPED_TRACE(c.typed);
    const int beeps = h.beeps();
    click(1, 5);
    h.type(c.typed);
    EXPECT_GT(h.beeps(), beeps);
    EXPECT_EQ(grid().cell_display(1, 5), c.shown);
    h.key("Enter");
    EXPECT_EQ(grid().cell_value(1, 5), Decimal::parse(c.shown).value());
    enter(1, 5, "1000");
  }
  EXPECT_TRUE(h.boxes().empty());
  // A sub-account's figure that its main account's sum cannot hold, left by Enter, a click, the
  // window keys and F12 alike: the key does nothing more.
  const struct {
    const char* way;
    std::function<void()> leave;
  } ways[] = {{"Enter", [&] { h.key("Enter"); }},
              {"a click", [&] { click(5, 3); }},
              {"F8", [&] { h.key("F8"); }},
              {"F9", [&] { h.key("F9"); }},
              {"F12", [&] { h.key("F12"); }}};
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    h.clear_trace();
    click(4, 5);
    h.type("1");
    h.answer(IdOK);
    w.leave();
    EXPECT_EQ(last_box(), "主科目の金額が11桁を超えるため入力できません！");
    EXPECT_EQ(h.boxes().size(), 1u);
    EXPECT_TRUE(h.is_open("HRB330"));
    EXPECT_EQ(cursor(), std::make_pair(4, 5));
    EXPECT_EQ(at(2, 5), "99,999,999,999");
    EXPECT_EQ(at(4, 5), "");
  }
  // The list prints the totals whole, as the mark.
  h.answer(IdYes);
  h.key("F5");
  const std::string listed = print::golden_text(h.print_jobs(), print::layouts());
  EXPECT_NE(listed.find("借方期首借方(1) = 1000"), std::string::npos) << listed;
  EXPECT_NE(listed.find("借方期首借方(5) = (overflow)"), std::string::npos) << listed;
  register_and_close();
  EXPECT_EQ(fixture::account(100, 0)->get(DKM::KM_KSZR), Decimal(1000));
  EXPECT_EQ(fixture::account(101, 0)->get(DKM::KM_KSZR), Decimal(kWidest));
  EXPECT_EQ(fixture::account(101, 1)->get(DKM::KM_KSZR), Decimal(kWidest));
  EXPECT_EQ(fixture::account(101, 2)->get(DKM::KM_KSZR), Decimal(0));
}

// The window keys take the amount being typed as Enter and the other keys do: what they leave is
// the figure the cell shows, counted in the totals and in its main account's sum, and registered so.
TEST_F(Screen330, TheWindowKeysTakeTheAmountBeingTyped) {
  for (const char* key : {"F8", "F9"}) {
    SCOPED_TRACE(key);
    open(chart());
    h.clear_trace();
    click(1, 5);
    h.type("123456789012");                  // the twelfth digit refused as it is typed
    h.key(key);
    EXPECT_EQ(at(1, 5), "12,345,678,901");
    EXPECT_EQ(total(1, 2), "12,345,679,151");
    click(3, 5);                             // Ａ銀行 100 -> 250, into 普通預金's sum
    h.type("250");
    h.key(key);
    EXPECT_EQ(at(2, 5), "450");
    EXPECT_EQ(total(1, 2), "12,345,679,301");
    EXPECT_TRUE(h.boxes().empty());
    register_and_close();
    EXPECT_EQ(fixture::account(100, 0)->get(DKM::KM_KSZR), Decimal(12'345'678'901LL));
    EXPECT_EQ(fixture::account(101, 0)->get(DKM::KM_KSZR), Decimal(450));
    EXPECT_EQ(fixture::account(101, 1)->get(DKM::KM_KSZR), Decimal(250));
  }
}

TEST_F(Screen330, TheWindowKeysMoveSixteenRowsAndNeverPassTheLastRow) {
  std::vector<DKM::Rec> forty;
  for (int i = 0; i < 40; ++i) forty.push_back(acc(100 + i, 0, 100 + i, "科目"));
  open(forty);
  std::vector<int> rows;
  for (const char* k : {"F9", "F9", "F9", "F8", "F8"}) {
    h.key(k);
    rows.push_back(grid().current_row());
  }
  EXPECT_THAT(rows, ElementsAre(32, 40, 40, 9, 1));
  EXPECT_TRUE(grid().has_focus());
}

TEST_F(Screen330, TheWindowOfAShortGridDoesNotMove) {
  std::vector<DKM::Rec> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(acc(100 + i, 0, 100 + i, "科目"));
  open(ten);
  h.key("F9");
  EXPECT_EQ(grid().current_row(), 10);
  h.key("F8");
  EXPECT_EQ(grid().current_row(), 1);
}

TEST_F(Screen330, ExitAsksToRegisterCancelStaysNoLeavesTheFilesYesRegisters) {
  open(chart());
  enter(1, 3, "小口現金と手元現金の合計額です");   // longer than the 20 bytes of a name
  enter(1, 5, "2000");
  enter(6, 6, "900");
  h.answer(IdCancel);
  h.key("F12");
  EXPECT_TRUE(h.is_open("HRB330"));
  EXPECT_EQ(to_utf8(h.boxes().back()->title), "開始残高の終了");
  EXPECT_EQ(at(1, 5), "2,000");

  h.answer(IdNo);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB330"));
  EXPECT_EQ(fixture::accounts(), chart());

  open(chart());
  enter(1, 3, "小口現金と手元現金の合計額です");
  enter(1, 5, "2000");
  enter(6, 6, "900");
  register_and_close();
  auto cash = fixture::account(100, 0);
  ASSERT_TRUE(cash);
  EXPECT_EQ(fixture::utf8(cash->get(DKM::KM_NAM)), "小口現金と手元現金の");
  EXPECT_EQ(cash->get(DKM::KM_KSZR), Decimal(2000));
  EXPECT_EQ(fixture::account(301, 0)->get(DKM::KM_KSZS), Decimal(900));
  // Everything else as it was: kinds, the main account's sum.
  EXPECT_EQ(fixture::account(101, 0)->get(DKM::KM_HJKB), Decimal(1));
  EXPECT_EQ(fixture::account(101, 0)->get(DKM::KM_KSZR), Decimal(300));
  EXPECT_EQ(fixture::account(101, 2)->get(DKM::KM_HJKB), Decimal(2));
}

// The registration is one commit: a commit that fails registers nothing, is told with its code,
// and the screen stays to register again.  An account another program removed since the screen
// loaded it registers nothing either, told as another program's change: いいえ keeps the screen as
// typed, はい loads the accounts again, and their registration is one commit.  (Before, the row of
// the account removed was told after the commit that registered the rest, the grid's kinds and
// balances written as the screen had loaded them.)
TEST_F(Screen330, TheRegistrationIsOneCommitToldAfterIt) {
  open(chart());
  enter(1, 5, "2000");
  enter(6, 6, "900");
  // The commit of the registration fails: nothing of it registered, the screen stays as typed.
  files::inject_fault(common::FileIds().path("DKM "), files::Op::Commit, 1, "95");
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F12");
  EXPECT_EQ(last_box(), "科目マスタが更新出来ませんでした！ ｺｰﾄﾞ=95");
  ASSERT_TRUE(h.is_open("HRB330"));
  EXPECT_EQ(fixture::accounts(), chart());
  EXPECT_EQ(at(1, 5), "2,000");

  // 現金 removed by another program.
  {
    files::KeyedFile km(DKM::decl());
    ASSERT_EQ(km.open(common::FileIds().path("DKM "), files::OpenMode::IO), "00");
    ASSERT_EQ(km.remove(*fixture::account(100, 0)), "00");
    ASSERT_EQ(km.close(), "00");
  }
  const std::vector<DKM::Rec> theirs = fixture::accounts();
  for (const int answer : {IdNo, IdYes}) {
    h.answer(IdYes);
    h.answer(answer);
    h.key("F12");
    EXPECT_EQ(last_box(), to_utf8(common::load_again_text()));
    ASSERT_TRUE(h.is_open("HRB330"));
    EXPECT_EQ(fixture::accounts(), theirs);
  }
  ASSERT_EQ(grid().rows(), 6);
  EXPECT_EQ(at(1, 3), "普通預金");
  enter(5, 6, "900");
  h.answer(IdYes);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB330"));
  EXPECT_EQ(fixture::account(301, 0)->get(DKM::KM_KSZS), Decimal(900));
}

// A registration is one change however the disk fails it.  With one system call failing at each
// position of the registration (every open, write, sync and lock of the company's files and their
// rollback journals; an I/O error, then a full disk), either every row is registered and the screen
// closes, or the failure is told with its code and the screen stays as typed, to register again;
// the account master never holds one row without the other; a full disk is told as full.  Before,
// the first write failing left 小口現金 6,666 registered and 現金 at 0, told "科目マスタが更新出来ま
// せんでした！" without a code, and the screen closed; later a full disk was told as "ｺｰﾄﾞ=94" alone.
TEST_F(Screen330, AFailingCallAnywhereRegistersEveryRowOrNone) {
  using namespace hrb::testing;
  const std::vector<DKM::Rec> two = {acc(100, 0, 100, "現金"), acc(103, 0, 103, "小口現金")};
  auto typed = [&] {
    open(two);
    enter(1, 5, "5555");
    enter(2, 5, "6666");
  };
  constexpr unsigned kKinds = kOpen | kWrite | kSync | kLock;
  const std::string part = "D0001";   // the company's files and their journals
  typed();
  FailCalls::count(kKinds, part);
  register_and_close();
  const int calls = FailCalls::counted();
  FailCalls::off();
  const std::vector<DKM::Rec> all = fixture::accounts();
  ASSERT_EQ(all[0].get(DKM::KM_KSZR), Decimal(5555));
  ASSERT_EQ(all[1].get(DKM::KM_KSZR), Decimal(6666));
  ASSERT_GT(calls, 10);
  int told = 0, full = 0;
  for (const int err : {EIO, ENOSPC})
    for (int n = 1; n <= calls; ++n) {
      SCOPED_TRACE(std::string(err == EIO ? "EIO" : "ENOSPC") + " at call " + std::to_string(n));
      typed();
      const std::size_t boxes = h.boxes().size();
      h.answer(IdYes);
      h.answer(IdOK);
      {
        const FailingCalls fault(kKinds, part, n, err);
        h.key("F12");
      }
      h.drop_answers();
      const std::vector<DKM::Rec> now = fixture::accounts();
      EXPECT_TRUE(now == two || now == all);
      if (h.is_open("HRB330")) {
        ++told;
        ASSERT_EQ(h.boxes().size(), boxes + 2);
        EXPECT_THAT(last_box(), ::testing::HasSubstr("ｺｰﾄﾞ="));
        if (last_box().find("ｺｰﾄﾞ=94") != std::string::npos) {
          ++full;
          EXPECT_THAT(last_box(), ::testing::HasSubstr("ディスク容量不足で続行出来ません"));
        }
        EXPECT_EQ(at(1, 5), "5,555");
        EXPECT_EQ(at(2, 5), "6,666");
        register_and_close();
      } else {
        EXPECT_EQ(h.boxes().size(), boxes + 1);   // the question alone
        EXPECT_EQ(now, all);
      }
      EXPECT_EQ(fixture::accounts(), all);
    }
  EXPECT_GT(told, 0);
  EXPECT_GT(full, 0);
}

// An opening balance typed that is no number (a point alone) is refused with a box, at Enter and
// at a key alike: the cell keeps the balance it showed, the totals stand, and that balance is
// registered.  A figure in full-width digits is a number and is taken.
TEST_F(Screen330, ABalanceThatIsNoNumberIsRefusedAndTheBalanceKept) {
  open(chart());
  h.answer(IdOK);
  enter(1, 5, ".5");                    // a whole amount takes no digit after its point
  EXPECT_EQ(last_box(), "数値でないため入力できません！");
  EXPECT_EQ(cursor(), std::make_pair(1, 5));
  EXPECT_EQ(at(1, 5), "1,000");
  EXPECT_EQ(total(1, 2), "1,250");
  enter(6, 6, "７５０");
  EXPECT_EQ(at(6, 6), "750");
  click(5, 5);
  h.type("-");
  h.answer(IdOK);
  h.key("F12");                         // refused before the key asks anything
  EXPECT_TRUE(h.is_open("HRB330"));
  EXPECT_EQ(h.boxes().size(), 2u);
  EXPECT_EQ(at(5, 5), "-50");
  register_and_close();
  EXPECT_EQ(fixture::account(100, 0)->get(DKM::KM_KSZR), Decimal(1000));
  EXPECT_EQ(fixture::account(102, 0)->get(DKM::KM_KSZR), Decimal(-50));
  EXPECT_EQ(fixture::account(301, 0)->get(DKM::KM_KSZS), Decimal(750));
}

// A record whose debit (side 0) or credit (side 1) opening balance does not decode.
DKM::Rec garbled(DKM::Rec r, int side) {
  r.data()[(side == 0 ? DKM::KM_KSZR : DKM::KM_KSZS).off] = '\xAB';
  return r;
}

// A balance that does not decode is told, stands as none, and is never stored over by a screen
// only opened and closed: its bytes stay until a figure is typed for it.  A main account's sum is
// not known while a sub-account's balance is not.
TEST_F(Screen330, ABalanceThatDoesNotDecodeIsToldAndKeptUntilAFigureIsTyped) {
  std::vector<DKM::Rec> accounts = chart();
  accounts[0] = garbled(accounts[0], 0);   // 現金
  accounts[2] = garbled(accounts[2], 0);   // Ａ銀行, a sub-account of 普通預金
  h.answer(IdOK);
  open(accounts);
  EXPECT_EQ(last_box(),
            "期首残高が読めない科目があります。\r100-000 現金\r111-001 Ａ銀行\r"
            "読めない期首残高は空欄で示し、金額を入力し直すまで元のまま残します。");
  EXPECT_EQ(at(1, 5), "");
  EXPECT_EQ(at(2, 5), "");
  EXPECT_EQ(at(3, 5), "");
  EXPECT_EQ(at(4, 5), "200");
  EXPECT_EQ(total(1, 2), "150");
  register_and_close();
  EXPECT_EQ(fixture::accounts(), accounts);

  // A figure typed is the balance from then on, 0 too; the main account sums its sub-accounts.
  h.answer(IdOK);
  open(accounts);
  enter(1, 5, "0");
  enter(3, 5, "150");
  EXPECT_EQ(at(2, 5), "350");
  EXPECT_EQ(total(1, 2), "300");
  register_and_close();
  EXPECT_EQ(fixture::account(100, 0)->get(DKM::KM_KSZR), Decimal(0));
  EXPECT_TRUE(opening_decodes(*fixture::account(100, 0), 0));
  EXPECT_EQ(fixture::account(101, 1)->get(DKM::KM_KSZR), Decimal(150));
  EXPECT_EQ(fixture::account(101, 0)->get(DKM::KM_KSZR), Decimal(350));
  EXPECT_EQ(fixture::account(301, 0)->get(DKM::KM_KSZS), Decimal(700));

  // A first sub-account takes its main account's balance as it stands, one not known too.
  h.answer(IdOK);
  open(accounts);
  click(1, 3);
  h.key("F2");
  h.type("1");
  h.key("Enter");
  ASSERT_EQ(at(2, 2), "1");
  EXPECT_EQ(at(2, 5), "");
  register_and_close();
  const auto bytes = [](const DKM::Rec& r) { return std::string(r.view().substr(DKM::KM_KSZR.off, 6)); };
  EXPECT_EQ(bytes(*fixture::account(100, 1)), bytes(accounts[0]));
  EXPECT_EQ(bytes(*fixture::account(100, 0)), bytes(accounts[0]));
}

// A main account with sub-accounts takes no typing: its balance that does not decode is worked
// again from theirs, told apart.
TEST_F(Screen330, AMainAccountsBalanceThatDoesNotDecodeIsTheSumOfItsSubAccounts) {
  std::vector<DKM::Rec> accounts = chart();
  accounts[1] = garbled(accounts[1], 0);   // 普通預金
  h.answer(IdOK);
  open(accounts);
  EXPECT_EQ(last_box(), "期首残高が読めない科目があります。\r次の科目の期首残高は、補助科目の合計で作り直します。\r111-000 普通預金");
  EXPECT_EQ(at(2, 5), "300");
  register_and_close();
  EXPECT_EQ(fixture::account(101, 0)->get(DKM::KM_KSZR), Decimal(300));
  EXPECT_TRUE(opening_decodes(*fixture::account(101, 0), 0));
}

// A key pressed while an amount is still being typed takes the amount as Enter would.
TEST_F(Screen330, KeysTakeTheAmountBeingTyped) {
  open(chart());
  click(1, 5);
  h.type("1500");
  h.answer(IdYes);
  h.key("F5");
  EXPECT_EQ(total(1, 2), "1,750");
  auto r = print::golden_text(h.print_jobs(), print::layouts());
  EXPECT_NE(r.find("借方期首借方(1) = 1500"), std::string::npos) << r;
  EXPECT_NE(r.find("借方期首借方(6) = 1750"), std::string::npos) << r;
  click(6, 6);
  h.type("800");
  register_and_close();
  EXPECT_EQ(fixture::account(100, 0)->get(DKM::KM_KSZR), Decimal(1500));
  EXPECT_EQ(fixture::account(301, 0)->get(DKM::KM_KSZS), Decimal(800));
}

TEST_F(Screen330, HelpShowsTheScreensTopic) {
  common::help_set(text::fit("WINNR.HLP", 64));
  open(chart());
  h.key("F1");
  ASSERT_EQ(h.host().help_shown().size(), 1u);
  EXPECT_EQ(h.host().help_shown()[0].topic, 1330000);
  EXPECT_TRUE(grid().has_focus());
}

TEST_F(Screen330, TheAccountRegisterKeyRegistersHandsOverTheAccountAndReloadsAfterwards) {
  std::string handed;
  h.add_screen("HRB320.DLL", "HRB320", [] { return form::FormDef("HRB320", sj("科目台帳"), {0, 0, 400, 300}); },
               [&](testing::ScratchScreen&) { handed = shared::record<KAMOKUHYOUJI_COMMON_AREA>().str(); });
  open(chart());
  enter(4, 5, "260");                       // Ｂ銀行 200 -> 260, not registered yet
  click(4, 3);
  h.key("F4");
  h.wait(0);
  ASSERT_TRUE(h.is_open("HRB320"));
  EXPECT_EQ(handed, "101002");              // the primary key, not the external code 111
  EXPECT_FALSE(h.screen("HRB330").enabled());
  EXPECT_EQ(fixture::account(101, 2)->get(DKM::KM_KSZR), Decimal(260));
  // The register adds an account while it is open; the screen shows it when the register closes.
  auto accounts = fixture::accounts();
  accounts.push_back(acc(401, 0, 401, "元入金", 1, 0, 5));
  fixture::write_accounts(accounts);
  h.frame_close("HRB320");
  h.wait(0);
  EXPECT_TRUE(h.screen("HRB330").enabled());
  ASSERT_EQ(grid().rows(), 8);
  EXPECT_EQ(at(8, 3), "元入金");
  EXPECT_EQ(total(1, 3), "705");
  EXPECT_TRUE(grid().has_focus());
}

TEST_F(Screen330, PrintsTheListOfWhatTheScreenShows) {
  open(chart());
  enter(3, 5, "150");                        // not registered: the list shows it anyway
  h.answer(IdNo);
  h.key("F5");
  EXPECT_TRUE(h.print_jobs().empty());
  h.answer(IdYes);
  h.key("F5");
  EXPECT_EQ(to_utf8(h.boxes().back()->title), "開始残高一覧表を印刷しますか？");
  ASSERT_EQ(h.print_jobs().size(), 1u);
  EXPECT_EQ(h.print_jobs()[0].assignment, "PRTFILE");
  auto r = print::check_golden(print::golden_text(h.print_jobs(), print::layouts()), HRB_TEST_DATA_DIR "/hrb330_list.golden");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(grid().has_focus());
  EXPECT_EQ(fixture::account(101, 1)->get(DKM::KM_KSZR), Decimal(100));
}

// A company on era years: the period names its era on the screen and on the list's head.
TEST_F(Screen330, AnEraPeriodNamesItsEraOnScreenAndList) {
  jm = fixture::make_company({.calendar = 1, .from_models = false});
  open(chart());
  EXPECT_EQ(h.shows("GSYMD"), "令和 6年 1月 1日");
  EXPECT_EQ(h.shows("GEYMD"), "令和 6年12月31日");
  h.answer(IdYes);
  h.key("F5");
  ASSERT_EQ(h.print_jobs().size(), 1u);
  const std::string& page = h.print_jobs()[0].records.at(0).bytes;
  EXPECT_EQ(to_utf8(page.substr(HRB330A::PERIOD_START.off, HRB330A::PERIOD_START.len)), "令和 6年 1月 1日");
  EXPECT_EQ(to_utf8(page.substr(HRB330A::PERIOD_END.off, HRB330A::PERIOD_END.len)), "令和 6年12月31日");
}

TEST_F(Screen330, AListWithoutAmountsPrintsNothing) {
  open({acc(100, 0, 100, "現金"), acc(301, 0, 301, "買掛金", 1)});
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F5");
  EXPECT_EQ(last_box(), "印刷するデータがありません！");
  EXPECT_TRUE(h.print_jobs().empty());
  EXPECT_TRUE(h.is_open("HRB330"));
}

TEST(HRB330Layout, TheLayoutPrintsTheRecordAsTheReportWritesIt) {
  print::Registry reg({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  const print::FormLayout* lay = reg.find("HRB330A");
  ASSERT_NE(lay, nullptr) << reg.error("HRB330A");
  EXPECT_EQ(print::check_record(*lay, "ALLF", HRB330A::kSize, HRB330A::kFields, true), std::vector<std::string>{});
}

// The items of a line stand apart: each field's widest text (an amount edited with sign and
// separators, 14 columns) ends at least a millimetre before the next one begins, and neither
// side reaches the middle rule or the frame.
TEST(HRB330Layout, TheItemsOfALineLeaveRoomBetweenThem) {
  print::Registry reg({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  const print::FormLayout* lay = reg.find("HRB330A");
  ASSERT_NE(lay, nullptr) << reg.error("HRB330A");
  auto find = [&](std::string_view name) -> const print::Field* {
    for (const print::Field& f : lay->fields)
      if (f.name == name) return &f;
    ADD_FAILURE() << "no field " << name;
    return nullptr;
  };
  // Where the text of a field of `columns` half-width columns begins and ends, in millimetres.
  auto span = [](const print::Field& f, int columns) {
    const double w = columns * f.font.size / 2 * 25.4 / 72;
    const double x = f.align == print::HAlign::Right ? f.box.right() - w : f.box.x;
    return std::make_pair(x, x + w);
  };
  const print::Field* rule = find("中央線");
  ASSERT_NE(rule, nullptr);
  const double middle = rule->box.x + rule->box.w / 2;
  const char* sides[2][4] = {{"借方科目コード", "借方科目名", "借方期首借方", "借方期首貸方"},
                             {"貸方科目コード", "貸方科目名", "貸方期首借方", "貸方期首貸方"}};
  const int columns[4] = {7, 18, 14, 14};
  for (int side = 0; side < 2; ++side) {
    double end = side == 0 ? 11.0 : middle;     // the frame's left edge, or the rule
    for (int i = 0; i < 4; ++i) {
      const print::Field* f = find(sides[side][i]);
      ASSERT_NE(f, nullptr);
      auto [from, to] = span(*f, columns[i]);
      EXPECT_GE(from, end + 1.0) << sides[side][i];
      end = to;
    }
    EXPECT_LE(end + 1.0, side == 0 ? middle : 199.0) << sides[side][3];
  }
}

}  // namespace
}  // namespace hrb::accounts

