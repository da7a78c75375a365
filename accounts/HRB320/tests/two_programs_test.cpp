// The account screens open for a change beside another program that changes the same records
// meanwhile: this program's screen (the harness) and another program started for real on the same
// installation (winnr-drive).  Each screen stores nothing over the other program's change of what
// it shows: it tells it in the shared words, いいえ keeps what was typed (a store then is refused
// again), はい loads the records again and shows the other program's change.  A posting beside
// it, which changes an account's totals alone, is no change of what the screen stores: its store
// goes through, the totals as posted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dtm.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/programs.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/changed_beside.h"

namespace hrb::accounts {
namespace {

using form::box::IdYes;

// The chart: 現金, 普通預金 kept by its sub-account 甲銀行, 売上高.
void make_company() {
  fixture::make_company({.from_models = false});
  DKM::Rec deposits = fixture::account_record(105, 0, 105, "普通預金", "普通");
  deposits.set(DKM::KM_HJKB, 1);
  DKM::Rec bank = fixture::account_record(105, 3, 105, "甲銀行", "甲");
  bank.set(DKM::KM_HJKB, 2);
  fixture::write_accounts({fixture::account_record(100, 0, 100, "現金"), deposits, bank,
                           fixture::account_record(500, 0, 500, "売上高", "売上", 1)});
  fixture::write_descriptions(105, 0, {"利息"});
  fixture::write_file(DTM::decl("DTM"), "DTM ", std::vector<DTM::Rec>{fixture::description(1, "売上")});
}

std::string deposits() { return fixture::account(105, 0)->str(); }
std::string deposits_texts() {
  std::string s;
  for (const std::string& t : fixture::descriptions(105, 0).value_or(std::vector<std::string>{})) s += t + "|";
  return s;
}

void enter(testing::Harness& h, const char* control, const char* text) {
  ASSERT_TRUE(h.type(control, text)) << control;
  h.key("Enter");
}


// ④ 科目台帳 on 105-000, its name typed over; it stores as it is left.
void register_(testing::Harness& h) {
  shared::record<KAMOKUHYOUJI_COMMON_AREA>() = KAMOKUHYOUJI_COMMON_AREA::Rec("105000");
  ASSERT_GE(h.open("HRB320.DLL", "HRB320"), 0);
  h.type("GKMNM", "普通預金口座");
}
// ⑤ 開始残高: 現金's opening balance typed; F12 answered Yes registers.
void openings(testing::Harness& h) {
  ASSERT_GE(h.open("HRB330.DLL", "HRB330"), 0);
  h.wait(0);
  h.click("GTABLE1", 1, 5);
  h.type("5000");
  h.key("Enter");
}
// The external codes of the company: 現金's code typed over; F11 answered Yes stores.
void codes(testing::Harness& h) {
  ASSERT_GE(h.open("HRBA110.DLL", "HRBA110"), 0);
  h.wait(0);
  enter(h, "GYOSYU", "5");
  h.click("GTABLE1", 1, 1);
  h.type("150");
  h.key("Enter");
}
// The company's descriptions of 105-000, the second typed; F12 answered Yes stores.
void descriptions(testing::Harness& h) {
  ASSERT_GE(h.open("HRB340.DLL", "HRB340"), 0);
  h.wait(0);
  enter(h, "GSYORI", "2");
  enter(h, "GSYCD", "105");
  enter(h, "GHJCD", "0");
  h.click("GTABLE2", 2, 2);
  h.type("手数料");
  h.key("Enter");
}
// The account master's maintenance on 105-000, its name typed over; NEXT stores it.
void maintenance(testing::Harness& h) {
  ASSERT_GE(h.open("HRB930.DLL", "HRB930"), 0);
  h.wait(0);
  enter(h, "GSLC", "1");
  enter(h, "GKMCD1", "105");
  enter(h, "GKMCD2", "0");
  h.type("GKMNM", "普通預金口座");
}
void maintenance_store(testing::Harness& h, int answer) {
  h.answer(answer);
  h.click("B-NEXT");
}

// The other program's ④ 科目台帳 on 105-000 (its name, its external code or its second
// description changed) and ⑤ 開始残高 (105-000's short name changed).
const std::string kOtherRegister = "open HRB320 HRB320\ntype GKMCD1 105\nkey Enter\ntype GKMCD2 0\nkey Enter\n";
const std::string kRenamed = kOtherRegister + "type GKMNM 他の名前\nkey F12\n";
const std::string kRecoded = kOtherRegister + "type GGBCD 106\nkey F12\n";
const std::string kDescribed = kOtherRegister + "type TABLE1[2,1] 他の摘要\nkey Enter\nkey F12\n";
const std::string kShortName = "open HRB330 HRB330\ntype GTABLE1[2,4] ふつう\nkey Enter\nanswer YES\nkey F12\n";


TEST(TwoPrograms, AnAccountScreenStoresNothingOverAnotherProgramsChangeAndShowsItLoadedAgain) {
  const fixture::ChangedBeside cases[] = {
      {"the account register beside the opening balances", register_, fixture::stored_by("F12"), kShortName, deposits, fixture::shows("GRKMN"), "ふつう"},
      {"the opening balances beside the account register", openings, fixture::stored_by("F12", {IdYes}), kRenamed, deposits,
       fixture::shows_cell("GTABLE1", 2, 3), "他の名前"},
      {"the external codes beside the account register", codes, fixture::stored_by("F11", {IdYes}), kRecoded, deposits, fixture::shows_cell("GTABLE1", 2, 1), "106"},
      {"the descriptions beside the account register", descriptions, fixture::stored_by("F12", {IdYes}), kDescribed, deposits_texts,
       fixture::shows_cell("GTABLE2", 2, 2), "他の摘要"},
      {"the account maintenance beside the opening balances", maintenance, maintenance_store, kShortName, deposits,
       fixture::shows("GRKMN"), "ふつう"},
  };
  for (const fixture::ChangedBeside& c : cases) fixture::expect_nothing_stored_over(c, make_company);
}

// ④ 科目台帳 renaming the account the closing journal posts its depreciation to, meanwhile: the
// posting changes the account's totals alone, so the rename goes in with no box, over the totals
// as posted.
TEST(TwoPrograms, AnAccountRenamedBesideAPostingToItKeepsTheTotalsPosted) {
  testing::Harness h;
  fixture::make_company();
  fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{fixture::asset(201, 1, 1'000'000)});
  shared::record<KAMOKUHYOUJI_COMMON_AREA>() = KAMOKUHYOUJI_COMMON_AREA::Rec("201000");
  ASSERT_GE(h.open("HRB320.DLL", "HRB320"), 0);
  h.type("GKMNM", "機械");
  const DKM::Rec before = *fixture::account(201, 0);
  testing::LiveProgram other(h.dir());
  other.say("open HRB410 HRB410K1\nanswer YES\nanswer OK\nkey F2\n");
  EXPECT_EQ(other.quit(), 0) << other.transcript();
  const DKM::Rec posted = *fixture::account(201, 0);
  ASSERT_NE(posted.str(), before.str()) << other.transcript();
  const std::size_t told = h.boxes().size();
  h.key("F12");
  EXPECT_EQ(h.boxes().size(), told);
  EXPECT_FALSE(h.is_open("HRB320"));
  DKM::Rec renamed = posted;
  renamed.set(DKM::KM_NAM, sj("機械"));
  EXPECT_EQ(fixture::account(201, 0)->str(), renamed.str());
  EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace hrb::accounts
