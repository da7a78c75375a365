// The account writers beside another program that holds the company as a save holds it, past the
// wait: the account register's save and the external codes' store.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/records/kamokuhyouji_common_area.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/held_company.h"

namespace hrb {
namespace {

using form::box::IdOK;
using form::box::IdYes;

struct Writer {
  const char* what;
  std::function<void(testing::Harness&)> type;    // the screen opened, the change typed
  bool asks;                                      // the store asks first (answered Yes)
  std::function<void(testing::Harness&)> store;   // the key that stores it
  std::function<bool()> stored;                   // the change is in the account master
};

// Each writer stores while the company is held: told once as the account master in use, with
// the line that the store can be made again, and no account changed; the screen keeps the
// change, and once the other program is done the same key stores it.  (Before, the register
// stepped on to the next account without a word, the change lost, and the external codes said
// "ファイルが他のプログラムで使用中です！　ｺｰﾄﾞ=93".)
TEST(AccountWriters, AnAccountMasterHeldByAnotherProgramIsToldOnceAsInUseAndTheStoreGoesThroughAfter) {
  const Writer writers[] = {
      {"the account register saves the account shown",
       [](testing::Harness& h) {
         shared::record<KAMOKUHYOUJI_COMMON_AREA>() = KAMOKUHYOUJI_COMMON_AREA::Rec("101000");
         ASSERT_GE(h.open("HRB320.DLL", "HRB320"), 0);
         h.type("GKMNM", "当座預金");
       },
       false, [](testing::Harness& h) { h.key("F9"); },
       [] { return fixture::utf8(fixture::account(101, 0)->get(DKM::KM_NAM)).starts_with("当座預金"); }},
      {"the external codes store the company's list",
       [](testing::Harness& h) {
         ASSERT_GE(h.open("HRBA110.DLL", "HRBA110"), 0);
         h.wait(0);
         h.click("RADIO5");
         h.click("GTABLE1", 2, 1);
         h.type("9");
         h.key("Enter");
       },
       true, [](testing::Harness& h) { h.click("PF11"); },
       [] { return fixture::account(101, 0)->get_int(DKM::KM_GBCD) == 9; }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    testing::Harness h;
    fixture::make_company({.from_models = false});
    fixture::write_accounts({fixture::account_record(100, 0, 1, "現金"), fixture::account_record(101, 0, 2, "普通預金"),
                             fixture::account_record(102, 0, 3, "定期預金")});
    w.type(h);
    const std::vector<DKM::Rec> before = fixture::accounts();
    if (w.asks) h.answer(IdYes);
    h.answer(IdOK);
    const std::vector<std::string> told = fixture::told_while_held(h, [&] { w.store(h); });
    ASSERT_EQ(told.size(), w.asks ? 2u : 1u);   // the question, and the one box that tells it
    EXPECT_EQ(told.back(), "科目マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r他のプログラムの処理が終わってから、もう一度行ってください。");
    EXPECT_EQ(fixture::accounts(), before);
    if (w.asks) h.answer(IdYes);
    w.store(h);
    EXPECT_TRUE(w.stored());
  }
}

}  // namespace
}  // namespace hrb
