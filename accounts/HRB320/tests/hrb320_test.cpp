// The account register on a fixture company: opening, code entry, paging, the field checks and
// the Enter order, the third-regime proposal, the description table and saving.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "accounts/common/accounts.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"
#include "testing/company/picker_caller.h"
#include "common/changed_since_loaded.h"
#include "common/help_key.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/system_work_common_ext2_area.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace fx = fixture;
using accounts::TaxRegime;
using ::testing::ElementsAre;

// 100 現金, 105 預金 with sub-account 003, 110, 499, 500 売上高 (department managed), 999.
std::vector<DKM::Rec> chart() {
  std::vector<DKM::Rec> v{fx::account_record(100, 0, 100, "現金"), fx::account_record(105, 0, 105, "普通預金", "普通"),
                          fx::account_record(105, 3, 105, "甲銀行", "甲"), fx::account_record(110, 0, 110, "受取手形"),
                          fx::account_record(499, 0, 499, "繰越利益"), fx::account_record(500, 0, 500, "売上高", "売上", 1),
                          fx::account_record(999, 0, 999, "製造原価")};
  // 105: regimes 1 and 2 set, no third regime; totals in periods 1 and 20.
  accounts::set_tax_regime(v[1], 1, TaxRegime{19970401, {1, 3, 2, 0}, {1, 1, 2, 5}});
  accounts::set_tax_regime(v[1], 2, TaxRegime{20140401, {2, 1, 0, 3}, {2, 1, 2, 0}});
  v[1].set(DKM::KM_TTKR.at(1), 12345);
  v[1].set(DKM::KM_TTKS.at(20), -678);
  return v;
}

class Hrb320 : public ::testing::Test {
 protected:
  testing::Harness h;

  void open(const char* area = "000000", const std::vector<DKM::Rec>& accounts = chart()) {
    fx::make_company({.from_models = false});
    fx::write_accounts(accounts);
    open_screen(area);
  }
  void open_screen(const char* area) {
    shared::record<KAMOKUHYOUJI_COMMON_AREA>() = KAMOKUHYOUJI_COMMON_AREA::Rec(area);
    ASSERT_GE(h.open("HRB320.DLL", "HRB320"), 0);
  }
  form::Control& c(std::string_view name) { return h.control("HRB320", name); }
  std::string code() { return h.shows("GKMCD1") + "-" + h.shows("GKMCD2"); }
  bool on(std::string_view name) { return c(name).enabled(); }
  void enter(std::string_view field, std::string_view value) {
    h.type(field, value);
    h.key("Enter");
  }
  std::string focus() { return h.active().focus() ? h.active().focus()->name() : ""; }
  DKM::Rec file(int main, int sub) { return *fx::account(main, sub); }
};

TEST_F(Hrb320, OpenedFromTheMenuShowsTheFirstAccountAndWaitsForACode) {
  open();
  EXPECT_EQ(h.active().name(), "HRB320");
  EXPECT_EQ(h.shows("GJMNAM"), "山田商店");
  EXPECT_EQ(code(), "100-000");
  EXPECT_EQ(h.shows("GKMNM"), "現金");
  EXPECT_EQ(focus(), "GKMCD1");
  EXPECT_EQ(h.shows("GAUID"), "主科目コードを入力します。");
  for (const char* name : {"GKMNM", "GRKMN", "GGBCD", "GTSSW", "GBUSW", "GYMD3", "GSZK34", "TABLE1", "PF8", "PF9"})
    EXPECT_FALSE(on(name)) << name;
  EXPECT_TRUE(on("GKMCD2"));
  // F12 before any field was entered: nothing checked, nothing written.
  std::vector<DKM::Rec> before = fx::accounts();
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB320"));
  EXPECT_EQ(fx::accounts(), before);
  EXPECT_FALSE(fx::descriptions(100, 0));
  EXPECT_EQ(shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().str(), "1");
}

// A code typed shows the account of that code, never the next one: a code the file does not
// hold empties the fields under it, and once it is confirmed by the sub-account's Enter it is told
// with the question whether to register it.  Not registered, nothing is stored over it or over the
// account shown before.
TEST_F(Hrb320, CodeEntryShowsTheAccountOfTheCodeTypedOrTellsItIsNotThere) {
  open();
  enter("GKMCD1", "105");
  EXPECT_EQ(code(), "105-000");
  EXPECT_EQ(h.shows("GKMNM"), "普通預金");
  EXPECT_FALSE(on("GKMNM"));            // the fields wait for Enter in the sub-account code
  EXPECT_EQ(focus(), "GKMCD2");
  enter("GKMCD2", "3");
  EXPECT_EQ(code(), "105-003");
  EXPECT_EQ(h.shows("GKMNM"), "甲銀行");
  EXPECT_EQ(focus(), "GKMNM");
  EXPECT_TRUE(on("GKMNM"));
  EXPECT_TRUE(on("PF9"));
  const std::vector<DKM::Rec> before = fx::accounts();
  // 106-003 is not there: the fields empty under the code typed, no box before the code is whole.
  h.focus("GKMCD1");
  enter("GKMCD1", "106");
  EXPECT_EQ(code(), "106-003");
  EXPECT_EQ(h.shows("GKMNM"), "");
  EXPECT_EQ(h.shows("GTSSW"), "");
  EXPECT_EQ(h.cell("TABLE1", 1, 1), "");
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_EQ(focus(), "GKMCD2");
  enter("GKMCD1", "110");               // 110-003 is not there either
  EXPECT_EQ(h.shows("GKMNM"), "");
  enter("GKMCD2", "0");
  EXPECT_EQ(code(), "110-000");
  EXPECT_EQ(h.shows("GKMNM"), "受取手形");
  // 101-000 confirmed: told and asked, No the default; No leaves nothing shown and nothing stored.
  h.focus("GKMCD1");
  enter("GKMCD1", "101");
  h.answer(form::box::IdNo);
  enter("GKMCD2", "0");
  EXPECT_EQ(h.last_box_text(), "科目 101-000 は登録されていません。\r新しい科目として登録しますか？");
  EXPECT_EQ(to_utf8(h.boxes().back()->title), "科目の登録");
  EXPECT_EQ(h.boxes().back()->style, form::box::YesNo | form::box::DefaultButton2);
  EXPECT_EQ(code(), "101-000");
  EXPECT_EQ(h.shows("GKMNM"), "");
  EXPECT_FALSE(on("GKMNM"));
  EXPECT_EQ(focus(), "GKMCD1");
  h.key("F12");                         // the account shown before is not stored blank
  EXPECT_FALSE(h.is_open("HRB320"));
  EXPECT_EQ(fx::accounts(), before);
  EXPECT_FALSE(fx::descriptions(101, 0));
}

// A code not there, confirmed and answered Yes, is shown as a new account of that code and written
// when it is left: a main account from the model's account of its code (the installation's general
// model here), or else from what a new account gets (its side by its code, its external code its
// own main code), kept by the sub-accounts the file still holds; a sub-account only beside a main
// account kept by sub-accounts, whose settings it takes without its amounts.
TEST_F(Hrb320, ACodeNotThereIsRegisteredWhenTheUserAsks) {
  fx::make_company({.from_models = false});
  std::vector<DKM::Rec> accounts{fx::account_record(100, 0, 100, "現金"),
                                 fx::account_record(105, 0, 105, "普通預金", "普通", 0, 1),
                                 fx::account_record(105, 3, 105, "甲銀行", "甲"), fx::account_record(110, 0, 110, "受取手形")};
  accounts::set_tax_regime(accounts[1], 2, TaxRegime{20140401, {2, 1, 0, 3}, {2, 1, 2, 0}});
  accounts[1].set(DKM::KM_NJKB, 1);
  accounts[1].set(DKM::KM_TTKR.at(1), 12345);
  accounts[1].set(DKM::KM_KSZR, 500);
  const std::string not_there = "は登録されていません。";
  struct Case {
    const char* what;
    int main, sub;
    bool without_105;              // 105-000 is not on file (its sub-account is)
    const char* box;               // the code's box after its own line, "" for the question
    const char* shows;             // the name the new account shows
    const char* name;              // typed and stored when the question is answered Yes
    std::function<void(const DKM::Rec&)> check = {};
  };
  const Case cases[] = {
      {"a main account the model holds", 101, 0, false, "", "小口現金", "小口",
       [](const DKM::Rec& r) {
         EXPECT_EQ(r.get(DKM::KM_GBCD), Decimal(101));
         EXPECT_EQ(r.get(DKM::KM_HJKB), Decimal(0));
         EXPECT_EQ(r.get(DKM::KM_TSSW), Decimal(0));
         EXPECT_EQ(accounts::tax_regime(r, 1).date, 19970401);
         EXPECT_EQ(fx::utf8(r.get(DKM::KM_RNAM)), "小口現金");
       }},
      {"a main account of the debit side the model does not hold", 115, 0, false, "", "", "仮払金",
       [](const DKM::Rec& r) {
         EXPECT_EQ(r.get(DKM::KM_GBCD), Decimal(115));
         EXPECT_EQ(r.get(DKM::KM_HJKB), Decimal(0));
         EXPECT_EQ(r.get(DKM::KM_TSSW), Decimal(0));
         EXPECT_EQ(accounts::tax_regime(r, 1), TaxRegime{});
       }},
      {"a main account of the credit side the model does not hold", 320, 0, false, "", "", "未払費用",
       [](const DKM::Rec& r) { EXPECT_EQ(r.get(DKM::KM_TSSW), Decimal(1)); }},
      {"a main account whose sub-account is held", 105, 0, true, "", "通知預金", "普通預金",
       [](const DKM::Rec& r) { EXPECT_EQ(r.get(DKM::KM_HJKB), Decimal(1)); }},
      {"a sub-account beside a main account kept by sub-accounts", 105, 9, false, "", "", "丙銀行",
       [](const DKM::Rec& r) {
         EXPECT_EQ(r.get(DKM::KM_GBCD), Decimal(105));
         EXPECT_EQ(r.get(DKM::KM_HJKB), Decimal(2));
         EXPECT_EQ(r.get(DKM::KM_NJKB), Decimal(1));
         EXPECT_EQ(accounts::tax_regime(r, 2), (TaxRegime{20140401, {2, 1, 0, 3}, {2, 1, 2, 0}}));
         EXPECT_EQ(r.get(DKM::KM_TTKR.at(1)), Decimal(0));     // none of the main account's amounts
         EXPECT_EQ(r.get(DKM::KM_KSZR), Decimal(0));
       }},
      {"a sub-account beside a main account without sub-accounts", 110, 1, false,
       "主科目 110-000 には補助科目がありません。補助科目は設定メニューの「⑤ 科目開始残高」で作成してください。", "", nullptr},
      {"a sub-account without its main account", 120, 1, false,
       "主科目 120-000 がないため、この補助科目は登録できません。先に主科目を登録してください。", "", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<DKM::Rec> chart = accounts;
    if (k.without_105) chart.erase(chart.begin() + 1);
    fx::write_accounts(chart);
    open_screen("000000");
    enter("GKMCD1", std::to_string(k.main));
    h.answer(*k.box ? form::box::IdOK : form::box::IdYes);
    enter("GKMCD2", std::to_string(k.sub));
    char shown[8];
    std::snprintf(shown, sizeof shown, "%03d-%03d", k.main, k.sub);
    EXPECT_EQ(h.last_box_text(), "科目 " + std::string(shown) + " " + not_there + "\r" +
                                     (*k.box ? std::string(k.box) : std::string("新しい科目として登録しますか？")));
    if (*k.box) {
      EXPECT_FALSE(on("GKMNM"));
      EXPECT_EQ(focus(), "GKMCD1");
      h.key("F12");
      EXPECT_EQ(fx::accounts(), chart);
      continue;
    }
    EXPECT_EQ(code(), shown);
    EXPECT_EQ(h.shows("GKMNM"), k.shows);
    EXPECT_TRUE(on("GKMNM"));
    EXPECT_EQ(focus(), "GKMNM");
    EXPECT_EQ(h.shows("GYMD3"), "2019/10/01");   // the third regime proposed, as for any account
    h.type("GKMNM", k.name);
    h.key("F12");
    EXPECT_FALSE(h.is_open("HRB320"));
    ASSERT_TRUE(fx::account(k.main, k.sub));
    const DKM::Rec r = file(k.main, k.sub);
    EXPECT_EQ(fx::utf8(r.get(DKM::KM_NAM)), k.name);
    EXPECT_EQ(fx::accounts().size(), chart.size() + 1);
    EXPECT_TRUE(fx::descriptions(k.main, k.sub));
    k.check(r);
  }
  // Code 000 is no account: nothing to register.
  fx::write_accounts(accounts);
  open_screen("000000");
  enter("GKMCD1", "0");
  h.answer(form::box::IdOK);
  enter("GKMCD2", "0");
  EXPECT_EQ(h.last_box_text(), "科目のレコードがありません！");
  EXPECT_FALSE(on("GKMNM"));
  h.key("F12");
  EXPECT_EQ(fx::accounts(), accounts);
}

// A new account left with ▽ is written and the next account shown; its code taken by another
// program meanwhile takes the typing as any account shown does.
TEST_F(Hrb320, ANewAccountIsWrittenAsItIsLeft) {
  open();
  enter("GKMCD1", "101");
  h.answer(form::box::IdYes);
  enter("GKMCD2", "0");
  h.type("GKMNM", "小口現金");
  h.key("F9");
  EXPECT_EQ(code(), "105-000");
  EXPECT_EQ(fx::utf8(file(101, 0).get(DKM::KM_NAM)), "小口現金");
  h.key("F8");
  EXPECT_EQ(code(), "101-000");
  EXPECT_EQ(h.shows("GKMNM"), "小口現金");
  // Another program registers 102-000 while the screen shows it new: nothing of the typing goes
  // onto its record; told, and loaded again the screen shows the other program's account, which
  // its store then renames (the totals as they stand).
  h.focus("GKMCD1");
  enter("GKMCD1", "102");
  h.answer(form::box::IdYes);
  enter("GKMCD2", "0");
  DKM::Rec theirs = fx::account_record(102, 0, 991, "当座預金");
  theirs.set(DKM::KM_TTKR.at(2), 700);
  fx::put_account(theirs);
  h.type("GKMNM", "当座");
  h.answer(form::box::IdYes);
  h.key("F12");
  EXPECT_EQ(h.last_box_text(), to_utf8(common::load_again_text()));
  EXPECT_EQ(file(102, 0).str(), theirs.str());
  EXPECT_EQ(h.shows("GKMNM"), "当座預金");
  h.type("GKMNM", "当座");
  fx::put_account(theirs = [&] {
    theirs.set(DKM::KM_TTKR.at(2), 900);   // an entry posted meanwhile
    return theirs;
  }());
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB320"));
  const DKM::Rec r = file(102, 0);
  EXPECT_EQ(fx::utf8(r.get(DKM::KM_NAM)), "当座");
  EXPECT_EQ(r.get(DKM::KM_TTKR.at(2)), Decimal(900));
}

// A new account typed with the external code another account has (no two share it): the write
// refused says so, naming the account that has it, and nothing is written; typed another, stored.
TEST_F(Hrb320, ANewAccountWhoseExternalCodeAnotherHasIsToldWhy) {
  open();
  enter("GKMCD1", "101");
  h.answer(form::box::IdYes);
  enter("GKMCD2", "0");
  h.type("GGBCD", "100");
  h.answer(form::box::IdOK);
  h.key("F12");
  EXPECT_EQ(h.last_box_text(),
            "科目マスタが作成出来ませんでした！ ｺｰﾄﾞ=22\r外部コード 100 は、科目 100-000 が使っています。外部コードを変えて登録してください。");
  EXPECT_TRUE(h.is_open("HRB320"));
  EXPECT_FALSE(fx::account(101, 0));
  h.type("GGBCD", "101");
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB320"));
  EXPECT_TRUE(fx::account(101, 0));
}

// A new account whose code another program took between the read that found it free and its
// write (the write answers "22"): told, nothing of the change written (neither the account nor
// its descriptions), the account left on the screen as typed; stored by the next key once the code
// is free to write.
TEST_F(Hrb320, ACodeTakenAsTheNewAccountIsWrittenIsToldAndNothingIsWritten) {
  open();
  enter("GKMCD1", "101");
  h.answer(form::box::IdYes);
  enter("GKMCD2", "0");
  h.type("GKMNM", "小口現金");
  files::inject_fault(fx::path_of("DKM "), files::Op::Write, 1, files::status::kDuplicateKey);
  h.answer(form::box::IdOK);
  h.key("F12");
  files::clear_faults();
  EXPECT_EQ(h.last_box_text(), "科目マスタが作成出来ませんでした！ ｺｰﾄﾞ=22");
  EXPECT_TRUE(h.is_open("HRB320"));
  EXPECT_FALSE(fx::account(101, 0));
  EXPECT_FALSE(fx::descriptions(101, 0));
  EXPECT_EQ(h.shows("GKMNM"), "小口現金");
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB320"));
  EXPECT_EQ(fx::utf8(file(101, 0).get(DKM::KM_NAM)), "小口現金");
  EXPECT_TRUE(fx::descriptions(101, 0));
}

TEST_F(Hrb320, OpenedWithAnAccountCodeShowsItReadyForEditing) {
  open("105001");
  EXPECT_EQ(code(), "105-003");
  EXPECT_EQ(focus(), "GKMNM");
  EXPECT_TRUE(on("GKMNM"));
  EXPECT_TRUE(on("TABLE1"));
  EXPECT_FALSE(on("GBUSW"));            // main account 105: no department management
  h.key("F12");                         // the name had the focus: the account is saved
  EXPECT_FALSE(h.is_open("HRB320"));
  EXPECT_TRUE(fx::descriptions(105, 3));
}

TEST_F(Hrb320, HandedOverCodeBeyondTheLastAccount) {
  h.answer(form::box::IdOK);
  open("999001");
  EXPECT_EQ(h.last_box_text(), "科目のレコードがありません！");
  EXPECT_EQ(h.shows("GKMNM"), "");
  EXPECT_EQ(code(), "999-001");
}

TEST_F(Hrb320, PagingStopsAtBothEnds) {
  open("100000");
  h.key("F8");                          // △ on the first account: no message
  EXPECT_EQ(code(), "100-000");
  EXPECT_EQ(focus(), "GKMNM");
  h.key("F9");
  EXPECT_EQ(code(), "105-000");
  h.key("F9");
  EXPECT_EQ(code(), "105-003");
  h.key("F8");
  EXPECT_EQ(code(), "105-000");
  for (int i = 0; i < 5; ++i) h.key("F9");
  EXPECT_EQ(code(), "999-000");
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "最終レコードです！");
  EXPECT_EQ(code(), "999-000");
  h.type("GKMNM", "原価");              // the record area still holds 999: the save goes there
  h.key("F12");
  EXPECT_EQ(fx::utf8(file(999, 0).get(DKM::KM_NAM)), "原価");
}

TEST_F(Hrb320, DepartmentFieldAndTheEnterOrder) {
  open("499000");
  EXPECT_FALSE(on("GBUSW"));
  enter("GTSSW", "1");
  EXPECT_EQ(focus(), "GNJKB");          // 499: department management is passed over
  h.key("F9");
  EXPECT_EQ(code(), "500-000");
  EXPECT_TRUE(on("GBUSW"));
  enter("GTSSW", "0");
  EXPECT_EQ(focus(), "GBUSW");
  h.key("F9");
  EXPECT_FALSE(on("GBUSW"));            // 999
  // The whole chain from the name on, each field accepting what it shows.
  h.focus("GKMNM");
  std::vector<std::string> chain;
  for (int i = 0; i < 33; ++i) {
    h.key("Enter");
    chain.push_back(focus());
  }
  const std::vector<std::string> want{
      "GRKMN",  "GTSSW",  "GNJKB",  "GZNIKBN", "GYMD1",  "GRZK11", "GRZK12", "GRZK13", "GRZK14",
      "GSZK11", "GSZK12", "GSZK13", "GSZK14",  "GYMD2",  "GRZK21", "GRZK22", "GRZK23", "GRZK24",
      "GSZK21", "GSZK22", "GSZK23", "GSZK24",  "GYMD3",  "GRZK31", "GRZK32", "GRZK33", "GRZK34",
      "GSZK31", "GSZK32", "GSZK33", "GSZK34",  "GKMNM",  "GRKMN"};
  EXPECT_EQ(chain, want);
  EXPECT_EQ(h.shows("GAUID"), "略称を入力します。");
}

TEST_F(Hrb320, EnterChecksEachCodedFieldAgainstItsValues) {
  open("100000");
  struct Case {
    const char* field;
    const char* value;
    const char* next;     // focus after Enter; the field itself when refused
  };
  const Case cases[] = {{"GTSSW", "2", "GTSSW"},    {"GTSSW", "1", "GNJKB"},    {"GNJKB", "5", "GNJKB"},
                        {"GZNIKBN", "1", "GYMD1"},  {"GRZK11", "5", "GRZK11"},  {"GRZK11", "4", "GRZK12"},
                        {"GRZK12", "9", "GRZK13"},  {"GRZK22", "5", "GRZK22"},  {"GRZK13", "3", "GRZK13"},
                        {"GRZK13", "7", "GRZK14"},  {"GRZK14", "7", "GRZK14"},  {"GRZK14", "6", "GSZK11"},
                        {"GSZK21", "5", "GSZK21"},  {"GSZK34", "7", "GSZK34"},  {"GYMD2", "20191001", "GRZK21"}};
  for (const Case& k : cases) {
    enter(k.field, k.value);
    EXPECT_EQ(focus(), k.next) << k.field << " " << k.value;
  }
  EXPECT_EQ(h.shows("GRZK14"), "6");
  h.focus("GRZK33");
  EXPECT_EQ(h.shows("GAUID"), "１．乗用車　２．課税　７．免税　８．非課税　９．対象外");
  h.focus("GYMD1");
  EXPECT_EQ(h.shows("GAUID"), "課税適用開始年月日を西暦で指定します。");
}

TEST_F(Hrb320, ThirdRegimeIsProposedFromTheSecond) {
  std::vector<DKM::Rec> accounts = chart();
  accounts::set_tax_regime(accounts[3], 2, TaxRegime{20140401, {2, 1, 2, 0}, {0, 0, 0, 0}});
  accounts::set_tax_regime(accounts[3], 3, TaxRegime{0, {3, 0, 0, 0}, {0, 0, 0, 0}});
  open("105000", accounts);
  EXPECT_EQ(h.shows("GYMD3"), "2019/10/01");
  EXPECT_EQ(h.shows("GRZK31") + h.shows("GRZK32") + h.shows("GRZK33") + h.shows("GRZK34"), "4103");
  EXPECT_EQ(h.shows("GSZK31") + h.shows("GSZK32") + h.shows("GSZK33") + h.shows("GSZK34"), "4120");
  EXPECT_EQ(h.shows("GYMD2"), "2014/04/01");
  EXPECT_EQ(accounts::tax_regime(file(105, 0), 3), TaxRegime{});   // only on the screen
  h.key("F9");                          // the name had the focus: 105 is saved with the proposal
  EXPECT_EQ(accounts::tax_regime(file(105, 0), 3), (TaxRegime{20191001, {4, 1, 0, 3}, {4, 1, 2, 0}}));
  h.key("F9");                          // 110: a stored 3 stays, zeros follow group 2 or stay 0
  EXPECT_EQ(code(), "110-000");
  EXPECT_EQ(h.shows("GRZK31") + h.shows("GRZK32") + h.shows("GRZK33") + h.shows("GRZK34"), "3120");
  EXPECT_EQ(h.shows("GSZK31") + h.shows("GSZK32") + h.shows("GSZK33") + h.shows("GSZK34"), "0000");
  // Once editing began, every account paged over is saved, the proposal with it.
  h.key("F9");
  EXPECT_EQ(accounts::tax_regime(file(110, 0), 3), (TaxRegime{20191001, {3, 1, 2, 0}, {0, 0, 0, 0}}));
}

TEST_F(Hrb320, SavingStoresTheFieldsAndKeepsTheTotalsOfTheFile) {
  open("105000");
  h.type("GKMNM", "普通預金口座あいうえおかきくけこ");  // 32 bytes: cut at 20
  h.type("GRKMN", "ふつう");
  c("GGBCD").set_value(1234);           // a 3-digit code keeps its last 3 digits
  h.type("GTSSW", "1");
  h.type("GNJKB", "1");
  h.type("GZNIKBN", "1");
  h.type("GYMD1", "19970625");
  h.type("GYMD2", "20191001");
  h.type("GRZK12", "9");
  h.type("GSZK24", "6");
  // Someone else posts to the account meanwhile: the save keeps the totals of the file.
  DKM::Rec posted = file(105, 0);
  posted.set(DKM::KM_TTKR.at(5), 999);
  std::vector<DKM::Rec> all = fx::accounts();
  for (DKM::Rec& r : all)
    if (r.get(DKM::KM_KMCD) == 105000) r = posted;
  fx::write_accounts(all);
  h.key("F9");
  EXPECT_EQ(code(), "105-003");
  DKM::Rec r = file(105, 0);
  EXPECT_EQ(fx::utf8(r.get(DKM::KM_NAM)), "普通預金口座あいうえ");
  EXPECT_EQ(fx::utf8(r.get(DKM::KM_RNAM)), "ふつう");
  EXPECT_EQ(std::string(r.view().substr(6, 3)), "234");
  EXPECT_EQ(r.get(DKM::KM_TSSW), Decimal(1));
  EXPECT_EQ(r.get(DKM::KM_NJKB), Decimal(1));
  EXPECT_EQ(r.get(DKM::KM_ZNIKBN), Decimal(1));
  EXPECT_EQ(std::string(r.view().substr(13, 8)), "19970625");
  EXPECT_EQ(accounts::tax_regime(r, 1), (TaxRegime{19970625, {1, 9, 2, 0}, {1, 1, 2, 5}}));
  EXPECT_EQ(accounts::tax_regime(r, 2), (TaxRegime{20191001, {2, 1, 0, 3}, {2, 1, 2, 6}}));
  EXPECT_EQ(std::string(r.view().substr(77, 612)), std::string(posted.view().substr(77, 612)));
  EXPECT_EQ(std::string(r.view().substr(707, 9)), std::string(posted.view().substr(707, 9)));
  EXPECT_EQ(r.get(DKM::KM_TTKR.at(5)), Decimal(999));
}

TEST_F(Hrb320, AFailedCheckKeepsTheAccountAndWritesNothing) {
  open("105000");
  h.type("GTSSW", "2");
  std::vector<DKM::Rec> before = fx::accounts();
  for (const char* key : {"F9", "F8", "F12"}) {
    h.answer(form::box::IdOK);
    h.key(key);
    EXPECT_EQ(h.last_box_text(), "入力項目に誤りがあります。");
    EXPECT_EQ(focus(), "GTSSW");
    EXPECT_TRUE(h.is_open("HRB320"));
    EXPECT_EQ(code(), "105-000");
  }
  EXPECT_EQ(fx::accounts(), before);
  // Several wrong fields: one message, the focus on the first in the order of the check.
  h.type("GTSSW", "0");
  h.type("GRZK34", "8");
  h.type("GNJKB", "3");
  h.clear_trace();
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(focus(), "GNJKB");
  h.type("GNJKB", "0");
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(focus(), "GRZK34");
  h.type("GRZK34", "0");
  h.key("F9");
  EXPECT_EQ(code(), "105-003");
}

// A department flag of 3 on an account whose department field is disabled (the account and model
// editor stores any digit): the check opens the field for the correction, so the account can be
// left again.
TEST_F(Hrb320, AWrongValueInADisabledFieldCanBeCorrected) {
  std::vector<DKM::Rec> accounts = chart();
  accounts[0].set(DKM::KM_BUSW, 3);
  open("100000", accounts);
  EXPECT_FALSE(on("GBUSW"));
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "入力項目に誤りがあります。");
  EXPECT_TRUE(on("GBUSW"));
  EXPECT_EQ(focus(), "GBUSW");
  h.type("GBUSW", "0");
  h.key("F9");
  EXPECT_EQ(code(), "105-000");
  EXPECT_FALSE(on("GBUSW"));
  EXPECT_TRUE(file(100, 0).get(DKM::KM_BUSW).is_zero());
}

TEST_F(Hrb320, DescriptionTable) {
  fx::make_company({.from_models = false});
  fx::write_accounts(chart());
  fx::write_descriptions(100, 0, {"売上入金", "小口補充"});
  open_screen("100000");
  EXPECT_EQ(h.cell("TABLE1", 1, 1), "売上入金");
  EXPECT_EQ(h.cell("TABLE1", 2, 1), "小口補充");
  h.key("F5");
  EXPECT_EQ(focus(), "TABLE1");
  EXPECT_EQ(c("TABLE1").current_row(), 1);
  EXPECT_EQ(c("TABLE1").current_col(), 1);
  h.click("TABLE1", 4, 1);
  EXPECT_EQ(h.shows("GAUID"), "単行仕訳入力で表示する科目別摘要を最大４０設定出来ます。");
  h.type("預金引出");
  h.key("Enter");                       // row 4 of column A: on to row 1 of column B
  EXPECT_EQ(c("TABLE1").current_row(), 1);
  EXPECT_EQ(c("TABLE1").current_col(), 2);
  h.type("家賃の支払い分と管理費の分");      // a cell takes the 20 bytes a description keeps
  EXPECT_EQ(h.cell("TABLE1", 1, 2), "家賃の支払い分と管理");
  h.key("Enter");
  h.click("TABLE1", 4, 10);
  h.type("最後");
  h.key("Enter");                       // row 4 of column J: back to row 1 of column A
  EXPECT_EQ(c("TABLE1").current_row(), 1);
  EXPECT_EQ(c("TABLE1").current_col(), 1);
  h.key("F5");
  EXPECT_EQ(focus(), "GKMNM");
  h.key("F9");
  std::vector<std::string> d = *fx::descriptions(100, 0);
  EXPECT_EQ(d[0], "売上入金");
  EXPECT_EQ(d[1], "小口補充");
  EXPECT_EQ(d[3], "預金引出");
  EXPECT_EQ(d[4], "家賃の支払い分と管理");
  EXPECT_EQ(d[39], "最後");
  // 105 has no description record: an empty table, and its first save writes one.  A text still
  // being typed when the key is pressed is saved with it.
  EXPECT_EQ(h.cell("TABLE1", 1, 1), "");
  h.click("TABLE1", 2, 3);
  h.type("振込");
  h.key("F12");
  std::vector<std::string> fresh(40);
  fresh[9] = "振込";
  EXPECT_EQ(*fx::descriptions(105, 0), fresh);
}

TEST_F(Hrb320, TypedCodeWithoutEnterDoesNotChangeWhatIsSaved) {
  open("105000");
  h.type("GKMNM", "変更後");
  h.type("GKMCD1", "110");              // typed, not confirmed
  h.key("F12");
  EXPECT_EQ(fx::utf8(file(105, 0).get(DKM::KM_NAM)), "変更後");
  EXPECT_EQ(fx::utf8(file(110, 0).get(DKM::KM_NAM)), "受取手形");
}

TEST_F(Hrb320, ChoosingAnotherAccountByCodeDropsTheEdits) {
  open("105000");
  h.type("GKMNM", "捨てる名前");
  enter("GKMCD1", "110");
  enter("GKMCD2", "0");
  h.key("F12");
  EXPECT_EQ(fx::utf8(file(105, 0).get(DKM::KM_NAM)), "普通預金");
}

TEST_F(Hrb320, ShownAccountGoneWhenSaving) {
  open("105000");
  h.type("GKMNM", "消えた");
  std::vector<DKM::Rec> all = fx::accounts();
  all.erase(all.begin() + 1);           // 105-000 deleted behind the screen's back
  fx::write_accounts(all);
  // Told as another program's change: いいえ keeps what was typed, はい loads the account again
  // and, not finding it, asks whether to register it anew.
  h.answer(form::box::IdNo);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), to_utf8(common::load_again_text()));
  EXPECT_EQ(h.shows("GKMNM"), "消えた");
  h.answer(form::box::IdYes);
  h.answer(form::box::IdNo);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "科目 105-000 は登録されていません。\r新しい科目として登録しますか？");
  EXPECT_TRUE(h.is_open("HRB320"));
  EXPECT_FALSE(fx::account(105, 0));
}

TEST_F(Hrb320, NoCompanyRecordClosesTheScreen) {
  fx::make_company({.name = "x", .from_models = false, .master = false});
  h.answer(form::box::IdOK);
  ASSERT_GE(h.open("HRB320.DLL", "HRB320"), 0);
  EXPECT_EQ(h.last_box_text(), "事業所が選択されていません！");
  EXPECT_FALSE(h.is_open("HRB320"));
}

// One call of the account master or of the descriptions failing as the register opens on an
// account and as its rename is stored (a read or a lock at each position in turn): the account
// and its descriptions go in renamed with everything else as it was, or stay as they were; what
// the screen could not read is told and never stored blank.  (Before, an account that failed to
// read as the screen opened showed blank items ready for editing, and a rename then stored them
// over the account, its regime dates and classes 0; descriptions that failed to read showed
// blank, and the account's save wiped all forty.)
TEST(Hrb320Failures, WhatItCouldNotReadIsNeverStoredBlank) {
  testing::Harness h;
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  fx::make_company({.from_models = false});
  fx::write_accounts(chart());
  fx::write_descriptions(105, 0, {"家賃", "電気代"});
  const std::map<std::string, std::string> made = h.folder_bytes("DATA");
  // The account and its descriptions, as bytes.
  auto stored = [] {
    std::string s = fx::account(105, 0)->str();
    for (const std::string& t : fx::descriptions(105, 0).value_or(std::vector<std::string>{})) s += "|" + t;
    return s;
  };
  const std::string before = stored();
  for (const char* file : {"D0001KM.DAT", "D0001TK.DAT"}) {
    SCOPED_TRACE(file);
    fx::CallSweep sweep(h, made, hrb::testing::kRead | hrb::testing::kLock, file);
    // The register opened on 105, renamed and saved by ▽.
    const fx::Swept good = sweep.run(
        [&] {
          sweep.arm();
          shared::record<KAMOKUHYOUJI_COMMON_AREA>() = KAMOKUHYOUJI_COMMON_AREA::Rec("105000");
          if (h.open("HRB320.DLL", "HRB320") < 0 || !h.is_open("HRB320")) return;
          if (h.control("HRB320", "GKMNM").enabled()) h.type("GKMNM", "当座預金");
          h.key("F9");
        },
        stored, before);
    EXPECT_THAT(good.told, ::testing::IsEmpty());
    // The rename, the regimes and the descriptions kept (the save stores the third regime as
    // proposed from the second).
    const DKM::Rec renamed = *fx::account(105, 0);
    const DKM::Rec was = chart()[1];
    EXPECT_EQ(fx::utf8(renamed.get(DKM::KM_NAM)), "当座預金");
    EXPECT_EQ(accounts::tax_regime(renamed, 1), accounts::tax_regime(was, 1));
    EXPECT_EQ(accounts::tax_regime(renamed, 2), accounts::tax_regime(was, 2));
    EXPECT_EQ(good.stored.substr(renamed.size()), before.substr(renamed.size())) << "the descriptions as they were";
  }
}

// A code registered from the model of the company's business type (101 小口現金) while one open,
// read or lock of the model fails: registered as the model has it, or told naming the model and
// nothing registered, never the account registered blank (no name, no tax classes).
TEST(Hrb320Failures, AModelItCannotReadRegistersNothing) {
  testing::Harness h;
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) {
    return to_utf8(r.text).find("新しい科目として登録しますか") != std::string::npos ? form::box::IdYes : r.default_answer();
  };
  fx::make_company({.from_models = false});
  fx::write_accounts(chart());
  const std::map<std::string, std::string> made = h.folder_bytes("DATA");
  const auto stored = [] {
    const std::optional<DKM::Rec> a = fx::account(101, 0);
    return a ? a->str() : std::string("none");
  };
  fx::CallSweep sweep(h, made, hrb::testing::kOpen | hrb::testing::kRead | hrb::testing::kLock, "S0000NR1.DAT");
  const fx::Swept good = sweep.run(
      [&] {
        shared::record<KAMOKUHYOUJI_COMMON_AREA>() = KAMOKUHYOUJI_COMMON_AREA::Rec("000000");
        if (h.open("HRB320.DLL", "HRB320") < 0 || !h.is_open("HRB320")) return;
        sweep.arm();
        h.type("GKMCD1", "101");
        h.key("Enter");
        h.type("GKMCD2", "0");
        h.key("Enter");
        if (h.is_open("HRB320")) h.key("F12");
      },
      stored, "none");
  ASSERT_NE(good.stored, "none");
  const DKM::Rec registered(good.stored);
  EXPECT_EQ(fx::utf8(registered.get(DKM::KM_NAM)), "小口現金");
  EXPECT_EQ(accounts::tax_regime(registered, 1).date, 19970401);
}

TEST_F(Hrb320, PrintScreenAndHelp) {
  open();
  h.focus("GKMCD2");
  h.key("F2");                          // the account list print opens over the register
  EXPECT_EQ(h.active().name(), "HRB322");
  EXPECT_FALSE(h.screen("HRB320").enabled());
  h.key("F12");
  EXPECT_TRUE(h.screen("HRB320").enabled());
  EXPECT_EQ(focus(), "GKMCD1");
  common::help_set(text::fit("WINNR.HLP", 64));
  h.key("F1");
  ASSERT_EQ(h.host().help_shown().size(), 1u);
  EXPECT_EQ(h.host().help_shown()[0].topic, 1'320'000);
}

}  // namespace
}  // namespace hrb
