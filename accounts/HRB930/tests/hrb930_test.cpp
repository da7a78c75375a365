// The account and model editor on a fixture company and fixture models: the choice, moving
// through the file, the code-class defaults, creating, changing and deleting records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "accounts/common/accounts.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"
#include "testing/company/picker_caller.h"
#include "runtime/files/file.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace fx = fixture;
using accounts::TaxRegime;

std::vector<DKM::Rec> chart() {
  std::vector<DKM::Rec> v{fx::account_record(100, 0, 100, "現金"), fx::account_record(105, 0, 105, "普通預金", "普通"),
                          fx::account_record(105, 1, 105, "甲銀行", "甲"), fx::account_record(110, 0, 110, "受取手形")};
  accounts::set_tax_regime(v[1], 1, TaxRegime{19970401, {1, 3, 2, 0}, {1, 1, 2, 5}});
  v[1].set(DKM::KM_NJKB, 1);
  v[1].set(DKM::KM_KSZR, 5000);
  v[1].set(DKM::KM_TTKR.at(1), 12345);
  v[1].set(DKM::KM_TTKR.at(2), -12'345'678'901);   // all eleven digits
  v[1].set(DKM::KM_TTKS.at(20), -678);
  v[1].set(DKM::KM_ZZKR(1, 14), 41);
  v[1].set(DKM::KM_ZSKS.at(2), 52);
  v[1].set(DKM::KM_YOKINKB, 1);
  v[1].set(DKM::KM_ZNIKBN, 1);
  accounts::set_tax_regime(v[1], 3, TaxRegime{20191001, {4, 1, 2, 0}, {4, 1, 2, 0}});
  std::memcpy(v[1].data() + 707, "RESERVED9", 9);
  return v;
}

class Hrb930 : public ::testing::Test {
 protected:
  testing::Harness h;

  void SetUp() override {
    fx::make_company({.business_type = 2, .from_models = false});
    fx::write_accounts(chart());
    SNR::Rec m1 = fx::model_account(100, 0, 100, "現金");
    SNR::Rec m2 = fx::model_account(200, 0, 200, "建物");
    std::memcpy(m2.data() + 77, "7", 1);
    accounts::set_tax_regime(m2, 3, TaxRegime{20191001, {4, 3, 2, 0}, {0, 0, 0, 0}});
    std::memcpy(m2.data() + 94, "ABCD", 4);
    fx::write_model(3, {m1, m2});
    ASSERT_GE(h.open("HRB930.DLL", "HRB930"), 0);
  }
  form::Control& c(std::string_view name) { return h.control("HRB930", name); }
  std::string focus() { return h.active().focus() ? h.active().focus()->name() : ""; }
  void enter(std::string_view field, std::string_view value) {
    h.type(field, value);
    h.key("Enter");
  }
  void choose_user_file() { enter("GSLC", "1"); }
  void choose_model(int type) {
    enter("GSLC", "2");
    enter("GGYOUSYU", std::to_string(type));
  }
  std::string code() { return h.shows("GKMCD1") + "-" + h.shows("GKMCD2"); }
  DKM::Rec file(int main, int sub) { return *fx::account(main, sub); }
  void set_cell(const char* grid, int row, int col, const char* text) {
    h.click(grid, row, col);
    h.type(text);
    h.key("Enter");
  }
};

TEST_F(Hrb930, OpensWaitingForTheChoice) {
  EXPECT_EQ(focus(), "GSLC");
  EXPECT_EQ(h.shows("GCYMD"), "19970625");
  for (const char* name : {"TABLE1", "TABLE2", "B-BACK", "B-NEXT"}) EXPECT_FALSE(c(name).visible()) << name;
  for (const char* name : {"GGYOUSYU", "RADIO3", "RADIO6"}) EXPECT_FALSE(c(name).enabled()) << name;
  // No file is open yet: the record takes no typing.
  for (const char* name : {"GKMCD1", "GKMCD2", "GKMNM", "GSZK2", "TABLE1", "PUSH4"}) EXPECT_FALSE(c(name).enabled()) << name;
  enter("GSLC", "3");                   // neither 1 nor 2: the focus stays
  EXPECT_EQ(focus(), "GSLC");
  EXPECT_FALSE(c("RADIO1").checked());
  h.click("PUSH3");                     // nothing chosen: END closes the screen
  EXPECT_FALSE(h.is_open("HRB930"));
}

TEST_F(Hrb930, UserFileShowsTheCompanyAndItsPeriods) {
  choose_user_file();
  EXPECT_TRUE(c("RADIO1").checked());
  EXPECT_EQ(h.shows("GJMNAM"), "山田商店");
  EXPECT_TRUE(c("RADIO4").checked());   // business type 2
  EXPECT_EQ(h.shows("GGYOUSYU"), "2");
  for (const char* name : {"GSLC", "GGYOUSYU", "RADIO1", "RADIO2", "RADIO3", "RADIO6"}) EXPECT_FALSE(c(name).enabled()) << name;
  for (const char* name : {"TABLE1", "TABLE2", "B-BACK", "B-NEXT"}) EXPECT_TRUE(c(name).visible()) << name;
  EXPECT_EQ(focus(), "GKMCD1");
  EXPECT_EQ(h.cell("TABLE1", 1, 1), "期首残");
  EXPECT_EQ(h.cell("TABLE1", 2, 1), "202401");
  EXPECT_EQ(h.cell("TABLE2", 14, 1), "202412");
  EXPECT_EQ(h.cell("TABLE1", 15, 1), "決算");
  EXPECT_EQ(h.cell("TABLE2", 16, 1), "202501");
  EXPECT_EQ(c("TABLE1").cell_back_color(15, 3), form::Color::rgb(0, 255, 0));
  EXPECT_EQ(c("TABLE2").cell_back_color(15, 5), form::Color::rgb(0, 255, 0));
  EXPECT_EQ(c("TABLE2").cell_back_color(21, 1), form::Color::rgb(192, 192, 192));
  EXPECT_EQ(c("TABLE1").cell_back_color(14, 2), c("TABLE1").back_color());
}

TEST_F(Hrb930, MovingThroughTheFile) {
  choose_user_file();
  h.click("B-NEXT");                    // blank codes: the first record
  EXPECT_EQ(code(), "100-000");
  h.click("B-NEXT");
  EXPECT_EQ(code(), "105-000");
  EXPECT_EQ(h.shows("GKMNM"), "普通預金");
  EXPECT_EQ(h.shows("GRZK1"), "1320");
  EXPECT_EQ(h.shows("GYMD1"), "1997/04/01");
  EXPECT_EQ(h.cell("TABLE1", 1, 2), "5,000");
  EXPECT_EQ(h.cell("TABLE1", 2, 2), "12,345");
  EXPECT_EQ(h.cell("TABLE1", 21, 3), "-678");
  EXPECT_EQ(h.cell("TABLE2", 15, 2), "41");
  EXPECT_EQ(h.cell("TABLE2", 1, 5), "52");
  EXPECT_EQ(focus(), "GKMCD1");
  h.click("B-BACK");
  h.answer(form::box::IdOK);
  h.click("B-BACK");                    // nothing before 100-000: the message, all blank
  EXPECT_EQ(h.last_box_text(), "最終レコードです！");
  EXPECT_EQ(code(), "-");
  EXPECT_EQ(h.shows("GKMNM"), "");
  EXPECT_EQ(h.cell("TABLE1", 2, 2), "");
  EXPECT_EQ(h.cell("TABLE1", 2, 1), "202401");   // the row labels stay
  h.click("B-NEXT");
  EXPECT_EQ(code(), "100-000");
  enter("GKMCD1", "110");
  h.answer(form::box::IdOK);
  h.click("B-NEXT");
  EXPECT_EQ(h.last_box_text(), "最終レコードです！");
  EXPECT_EQ(code(), "-");
}

TEST_F(Hrb930, CodeClassDefaults) {
  choose_user_file();
  struct Case {
    const char* main;
    const char* sub;
    const char* kmsw;
    const char* tssw;
  };
  const Case cases[] = {{"250", "0", "0", "0"}, {"450", "0", "0", "1"}, {"550", "0", "0", "1"}, {"700", "0", "0", "0"},
                        {"820", "0", "0", "1"}, {"860", "0", "0", "0"}, {"885", "0", "0", "1"}, {"895", "0", "0", "0"},
                        {"950", "0", "0", "0"}, {"250", "1", "2", "0"}, {"450", "7", "2", "1"}};
  for (const Case& k : cases) {
    enter("GKMCD1", k.main);            // not on file: the fields blank, the code kept
    h.answer(form::box::IdNo);
    enter("GKMCD2", k.sub);
    EXPECT_EQ(h.shows("GKMSW"), k.kmsw) << k.main << "-" << k.sub;
    EXPECT_EQ(h.shows("GTSSW"), k.tssw) << k.main << "-" << k.sub;
    EXPECT_EQ(focus(), "GKMCD2");       // after No
  }
  // 050 is in no range: the side shown before stays.
  h.type("GTSSW", "1");
  h.type("GKMCD1", "50");
  h.answer(form::box::IdNo);
  enter("GKMCD2", "0");
  EXPECT_EQ(h.shows("GTSSW"), "1");
  // A record on file shows the defaults in place of its own switches.
  enter("GKMCD1", "105");
  EXPECT_EQ(h.shows("GKMSW"), "0");
  enter("GKMCD2", "1");
  EXPECT_EQ(h.shows("GKMNM"), "甲銀行");
  EXPECT_EQ(h.shows("GKMSW"), "2");
  EXPECT_EQ(h.shows("GTSSW"), "0");
  EXPECT_EQ(h.shows("GNJKB"), "1");     // the order and tax fields of 105-000 stay
  EXPECT_EQ(focus(), "GKMNM");
}

TEST_F(Hrb930, NewAccountIsWrittenOnlyAfterAnEdit) {
  choose_user_file();
  enter("GKMCD1", "105");               // shows 105 with its balances
  h.answer(form::box::IdYes);
  enter("GKMCD2", "9");                 // not on file: Yes
  EXPECT_EQ(to_utf8(h.boxes().back()->title), "新規科目の作成");
  EXPECT_EQ(h.last_box_text(), "新規に科目レコードを作成しますか？");
  EXPECT_EQ(h.shows("GGBCD"), "105");
  EXPECT_EQ(h.shows("GKMNM"), "");
  EXPECT_EQ(h.shows("GKMSW"), "2");
  EXPECT_EQ(h.cell("TABLE1", 2, 2), "");  // no balances of the account shown before
  h.click("B-NEXT");                    // nothing edited: nothing written
  EXPECT_FALSE(fx::account(105, 9));
  // Again, with an edit: a new record.
  enter("GKMCD1", "105");
  h.answer(form::box::IdYes);
  enter("GKMCD2", "9");
  h.type("GKMNM", "丙銀行");
  set_cell("TABLE1", 2, 3, "300");
  h.click("B-NEXT");
  DKM::Rec r = file(105, 9);
  EXPECT_EQ(fx::utf8(r.get(DKM::KM_NAM)), "丙銀行");
  EXPECT_EQ(r.get(DKM::KM_GBCD), Decimal(105));
  EXPECT_EQ(r.get(DKM::KM_HJKB), Decimal(2));
  EXPECT_EQ(r.get(DKM::KM_NJKB), Decimal(1));            // the order and tax fields shown
  EXPECT_EQ(r.get(DKM::KM_TTKS.at(1)), Decimal(300));
  EXPECT_EQ(r.get(DKM::KM_TTKR.at(1)), Decimal(0));
  EXPECT_EQ(r.get(DKM::KM_YOKINKB), Decimal(1));         // 105 is a deposit account
  EXPECT_EQ(accounts::tax_regime(r, 3), TaxRegime{});
  EXPECT_EQ(std::string(r.view().substr(707, 9)), std::string(9, ' '));
}

// A main code not on file, confirmed by Enter, then the sub-account code: the account is made
// under the code typed.  The code is never blanked on the way, which made the account 000-000.
TEST_F(Hrb930, NewMainAccountIsMadeUnderTheCodeTyped) {
  choose_user_file();
  enter("GKMCD1", "701");
  EXPECT_EQ(code(), "701-");            // not on file: the fields blank, the typed code kept
  EXPECT_EQ(h.shows("GKMNM"), "");
  EXPECT_EQ(focus(), "GKMCD2");
  h.answer(form::box::IdYes);
  enter("GKMCD2", "0");
  EXPECT_EQ(code(), "701-000");
  EXPECT_EQ(h.shows("GTSSW"), "0");
  h.type("GKMNM", "給料手当");
  h.click("PUSH3");                     // END stores it and ends the choice
  EXPECT_FALSE(fx::account(0, 0));
  DKM::Rec r = file(701, 0);
  EXPECT_EQ(fx::utf8(r.get(DKM::KM_NAM)), "給料手当");
  EXPECT_EQ(r.get(DKM::KM_GBCD), Decimal(701));
  EXPECT_EQ(r.get(DKM::KM_YOKINKB), Decimal(0));
  EXPECT_EQ(focus(), "GSLC");
  EXPECT_EQ(h.shows("GSLC"), "0");
  EXPECT_FALSE(c("RADIO1").checked());
  EXPECT_TRUE(c("RADIO3").enabled());
  EXPECT_EQ(h.shows("GKMNM"), "給料手当");   // the fields keep what they show
}

TEST_F(Hrb930, ChangingARecordStoresFieldsAndAmounts) {
  choose_user_file();
  enter("GKMCD1", "105");
  h.type("GKMNM", "普通預金口座あいうえおかきくけこ");
  h.type("GYMD2", "20191001");
  h.type("GRZK2", "4120");
  set_cell("TABLE1", 1, 2, "1234.56");             // decimals dropped
  set_cell("TABLE1", 3, 3, "-250");                // negative stays negative
  set_cell("TABLE2", 2, 4, "1234567890");
  set_cell("TABLE1", 2, 2, "0");                   // zero, stored positive
  EXPECT_EQ(h.cell("TABLE1", 3, 2), "-12,345,678,901");
  h.click("B-NEXT");
  DKM::Rec r = file(105, 0);
  EXPECT_EQ(fx::utf8(r.get(DKM::KM_NAM)), "普通預金口座あいうえ");
  EXPECT_EQ(accounts::tax_regime(r, 2), (TaxRegime{20191001, {4, 1, 2, 0}, {0, 0, 0, 0}}));
  EXPECT_EQ(r.get(DKM::KM_KSZR), Decimal(1234));
  EXPECT_EQ(r.get(DKM::KM_TTKS.at(2)), Decimal(-250));
  EXPECT_EQ(r.get(DKM::KM_ZZKR(2, 1)), Decimal(1234567890LL));
  EXPECT_EQ(static_cast<unsigned char>(r.data()[89 + 5]), 0x0Cu);
  EXPECT_EQ(r.get(DKM::KM_TTKS.at(20)), Decimal(-678));   // untouched amounts stay
  EXPECT_EQ(r.get(DKM::KM_TTKR.at(2)), Decimal(-12'345'678'901LL));   // whole
  EXPECT_EQ(r.get(DKM::KM_ZSKS.at(2)), Decimal(52));
  // Bytes 689-715 as stored.
  EXPECT_EQ(std::string(r.view().substr(689, 27)), std::string(chart()[1].view().substr(689, 27)));
  EXPECT_EQ(code(), "105-001");
}

// The earlier years keep 14 periods: their grey rows of the periods 15-20 take no typing and show
// nothing, on the account typed into and on the next one shown; the current year's take both.
TEST_F(Hrb930, TheEarlierYearsGreyRowsTakeNoTyping) {
  choose_user_file();
  enter("GKMCD1", "105");
  for (int row = 1; row <= 21; ++row)
    for (int col = 2; col <= 5; ++col) EXPECT_EQ(c("TABLE2").cell_enabled(row, col), row <= 15) << row << "," << col;
  for (auto [row, col] : {std::pair{16, 2}, {18, 3}, {21, 5}}) {
    h.click("TABLE2", row, col);
    h.type("500");
    h.key("Enter");
    EXPECT_EQ(h.cell("TABLE2", row, col), "") << row << "," << col;
  }
  set_cell("TABLE1", 21, 2, "77");                 // the current year's period 20
  h.click("B-NEXT");
  EXPECT_EQ(code(), "105-001");
  for (int row = 16; row <= 21; ++row)
    for (int col = 2; col <= 5; ++col) EXPECT_EQ(h.cell("TABLE2", row, col), "") << row << "," << col;
  EXPECT_EQ(file(105, 0).get(DKM::KM_TTKR.at(20)), Decimal(77));
  EXPECT_EQ(file(105, 0).get(DKM::KM_ZZKR(1, 14)), Decimal(41));
}

// An amount holds the eleven digits of its field, as its cell's picture does: a twelfth digit is
// refused as it is typed, at Enter or in a cell left otherwise, so that the record stores the
// figure the cell shows, never one cut to its low digits.
TEST_F(Hrb930, AnAmountPastElevenDigitsIsRefused) {
  choose_user_file();
  enter("GKMCD1", "105");
  set_cell("TABLE1", 2, 2, "987654321000");
  EXPECT_EQ(h.cell("TABLE1", 2, 2), "98765432100");
  h.click("TABLE2", 2, 4);
  h.type("-123456789012");
  EXPECT_EQ(c("TABLE2").cell_display(2, 4), "-12345678901");
  h.click("B-NEXT");
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_EQ(code(), "105-001");
  EXPECT_EQ(file(105, 0).get(DKM::KM_ZZKR(2, 1)), Decimal(-12'345'678'901LL));
  EXPECT_EQ(file(105, 0).get(DKM::KM_TTKR.at(1)), Decimal(98'765'432'100LL));
}

// A figure typed into an amount cell that is no number (a point alone, as ".5" leaves it in a whole
// amount) is refused with a box and the cell keeps what it showed, so the record keeps its amount;
// full-width digits are a number and are taken.
TEST_F(Hrb930, AnAmountThatIsNoNumberIsRefusedAndTheAmountKept) {
  choose_user_file();
  enter("GKMCD1", "105");
  h.answer(form::box::IdOK);
  set_cell("TABLE2", 15, 2, ".5");                 // the previous year's period 14
  EXPECT_EQ(h.last_box_text(), "数値でないため入力できません！");
  EXPECT_EQ(h.cell("TABLE2", 15, 2), "41");
  set_cell("TABLE1", 2, 2, "１２３");
  EXPECT_EQ(h.boxes().size(), 1u);
  h.click("B-NEXT");
  EXPECT_EQ(code(), "105-001");
  EXPECT_EQ(file(105, 0).get(DKM::KM_ZZKR(1, 14)), Decimal(41));
  EXPECT_EQ(file(105, 0).get(DKM::KM_TTKR.at(1)), Decimal(123));
}

TEST_F(Hrb930, EnteringAMainCodeDropsTheEdits) {
  choose_user_file();
  enter("GKMCD1", "100");
  h.type("GKMNM", "捨てる");
  enter("GKMCD1", "100");
  h.click("B-NEXT");
  EXPECT_EQ(fx::utf8(file(100, 0).get(DKM::KM_NAM)), "現金");
  // Once changed, every record left with NEXT is stored as shown, until the next main code.
  h.type("GKMNM", "普通");
  h.click("B-NEXT");
  EXPECT_EQ(fx::utf8(file(105, 0).get(DKM::KM_NAM)), "普通");
  h.answer(form::box::IdOK);
  for (int i = 0; i < 2; ++i) h.click("B-NEXT");   // 110, then the end: blank
  EXPECT_EQ(code(), "-");
  h.click("B-NEXT");                    // a blank screen stores nothing
  EXPECT_FALSE(fx::account(0, 0));
  EXPECT_EQ(code(), "100-000");
}

TEST_F(Hrb930, DeleteRemovesOnlyTheRecordOfTheCode) {
  choose_user_file();
  h.type("GKMCD1", "300");
  h.click("PUSH4");                     // not on file: nothing
  EXPECT_EQ(fx::accounts().size(), 4u);
  enter("GKMCD1", "105");
  h.click("PUSH4");
  EXPECT_FALSE(fx::account(105, 0));
  EXPECT_TRUE(fx::account(105, 1));   // its sub-account stays
  EXPECT_EQ(code(), "105-001");            // the next record is shown
}

TEST_F(Hrb930, ModelFileOfABusinessType) {
  choose_model(3);
  EXPECT_TRUE(c("RADIO5").checked());
  EXPECT_EQ(h.shows("GJMNAM"), "不動産科目モデル");
  EXPECT_FALSE(c("TABLE1").visible());
  EXPECT_TRUE(c("B-NEXT").visible());
  EXPECT_EQ(focus(), "GKMCD1");
  h.click("B-NEXT");
  EXPECT_EQ(code(), "100-000");
  h.click("B-NEXT");
  EXPECT_EQ(h.shows("GKMNM"), "建物");
  h.type("GRKMN", "建物等");
  h.type("GSZK1", "2");
  h.answer(form::box::IdOK);
  h.click("B-NEXT");                    // stored; then past the last record
  EXPECT_EQ(h.last_box_text(), "最終レコードです！");
  std::vector<SNR::Rec> model = fx::read_model(3);
  ASSERT_EQ(model.size(), 2u);
  EXPECT_EQ(fx::utf8(model[1].get(SNR::NR_RNAM)), "建物等");
  EXPECT_EQ(model[1].get(SNR::NR_SZK1), Decimal(2));
  EXPECT_EQ(model[1].data()[77], '7');  // bytes 77-97 as stored
  EXPECT_EQ(accounts::tax_regime(model[1], 3), (TaxRegime{20191001, {4, 3, 2, 0}, {0, 0, 0, 0}}));
  EXPECT_EQ(std::string(model[1].view().substr(94, 4)), "ABCD");
  // A new model record.
  h.type("GKMCD1", "201");
  h.answer(form::box::IdYes);
  enter("GKMCD2", "0");
  EXPECT_EQ(h.shows("GGBCD"), "");
  h.type("GKMNM", "附属設備");
  h.type("GGBCD", "201");
  h.click("PUSH3");
  model = fx::read_model(3);
  ASSERT_EQ(model.size(), 3u);
  EXPECT_EQ(fx::utf8(model[2].get(SNR::NR_NAM)), "附属設備");
  EXPECT_EQ(model[2].get(SNR::NR_GBCD), Decimal(201));
  EXPECT_EQ(model[2].data()[77], '0');
  EXPECT_EQ(std::string(model[2].view().substr(94, 4)), "    ");
  // After END a business-type button alone has no file choice.
  h.answer(form::box::IdOK);
  h.click("RADIO3");
  EXPECT_EQ(h.last_box_text(), "処理番号が違います！");
  EXPECT_FALSE(c("TABLE1").visible());
  EXPECT_FALSE(c("B-NEXT").visible());
  EXPECT_EQ(focus(), "GSLC");
  // Another business type afterwards opens its own model.
  choose_model(4);
  EXPECT_EQ(h.shows("GJMNAM"), "農業科目モデル");
}

TEST_F(Hrb930, EndWhileTheBusinessTypeIsAwaitedClosesTheScreen) {
  enter("GSLC", "2");
  EXPECT_EQ(focus(), "GGYOUSYU");
  EXPECT_TRUE(c("RADIO3").enabled());
  enter("GGYOUSYU", "5");
  EXPECT_EQ(focus(), "GGYOUSYU");
  h.click("PUSH3");
  EXPECT_FALSE(h.is_open("HRB930"));
}

// The user file of a company whose master cannot be read: the box says why, and the screen stays
// with the choice, no file open, so that no account can be typed and then not stored.  The
// models, which need no company, can be chosen then; END closes the screen.
TEST_F(Hrb930, AUserFileWithoutItsCompanyMasterTakesNoTyping) {
  const std::string no_company = "事業所が選択されてい";
  const std::string recovery = "データメニューの「⑧ 残高再集計」で復旧してください。";
  const struct {
    const char* what;
    std::function<void()> make;
    std::string says;
  } cases[] = {
      {"no record 1", [] { fx::make_company({.name = "x", .from_models = false, .master = false}); }, no_company},
      {"no company master", [this] { std::filesystem::remove(h.path("DATA/D0001JM.DAT")); }, no_company},
      {"no current company", [] { fx::no_company(); }, no_company},
      {"a company master that cannot be read",
       [] { files::inject_fault("DATA\\D0001JM.DAT", files::Op::Read, 1, files::status::kDamaged); },
       "事業所マスタ（D0001JM.DAT）が読めません（ｺｰﾄﾞ=92）。\r" + recovery},
      {"no account master", [this] { std::filesystem::remove(h.path("DATA/D0001KM.DAT")); },
       "科目マスタ（D0001KM.DAT）が読めません（ｺｰﾄﾞ=35）。\r" + recovery},
      // The control file the disk fails to read: its failure, not no company, nor the account
      // master under a blank name told as damage ("91").
      {"a control file the disk fails to read",
       [this] { hrb::testing::FailCalls::fail(hrb::testing::kRead, h.path("DATA/S0000CMK.DAT").string(), 1, EIO, 1000); },
       "コントロールファイル読込エラー。 ｺｰﾄﾞ=95"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    if (!h.is_open("HRB930")) SetUp();
    k.make();
    h.answer(form::box::IdOK);
    choose_user_file();
    files::clear_faults();
    hrb::testing::FailCalls::off();
    EXPECT_EQ(h.last_box_text(), k.says);
    EXPECT_EQ(focus(), "GSLC");
    for (const char* name : {"TABLE1", "TABLE2", "B-BACK", "B-NEXT"}) EXPECT_FALSE(c(name).visible()) << name;
    for (const char* name : {"GSLC", "RADIO1", "RADIO2"}) EXPECT_TRUE(c(name).enabled()) << name;
    EXPECT_FALSE(c("RADIO1").checked());
    EXPECT_FALSE(c("GGYOUSYU").enabled());
    for (const char* name : {"GKMCD1", "GKMNM", "TABLE1", "PUSH4"}) EXPECT_FALSE(c(name).enabled()) << name;
    choose_model(3);
    h.click("B-NEXT");
    EXPECT_EQ(code(), "100-000");
    h.click("PUSH3");
    h.click("PUSH3");
    EXPECT_FALSE(h.is_open("HRB930"));
  }
}

// A model file that does not open is told with its code, and the choice stays with the record
// taking no typing; a record whose store or removal fails is told with the code and stays on the
// screen and in the file as it was.  (Before, the editor went on without the model file, and every
// failure but another program's lock was passed over: the next record shown, nothing stored.)
TEST_F(Hrb930, AFileThatFailsIsToldAndNothingIsTakenAsStored) {
  std::filesystem::remove(h.path("DATA/S0000NR4.DAT"));   // the farm's model file gone
  h.answer(form::box::IdOK);
  choose_model(4);
  EXPECT_EQ(h.last_box_text(),
            "農業科目モデル読込エラー。 ｺｰﾄﾞ=35\rデータフォルダまたはファイルが見つかりません（移動、削除または名前の変更がされています）。");
  for (const char* name : {"GKMCD1", "GKMNM", "PUSH4"}) EXPECT_FALSE(c(name).enabled()) << name;
  EXPECT_FALSE(c("B-NEXT").visible());
  h.click("PUSH3");                     // nothing open: END closes the screen
  EXPECT_FALSE(h.is_open("HRB930"));
  const struct {
    const char* what;
    files::Op op;
  } cases[] = {{"the store", files::Op::Rewrite}, {"the removal", files::Op::Delete}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    if (!h.is_open("HRB930")) SetUp();
    if (c("GSLC").enabled()) choose_user_file();
    enter("GKMCD1", "105");
    const DKM::Rec before = file(105, 0);
    files::inject_fault("DATA\\D0001KM.DAT", k.op, 1, files::status::kIoError);
    h.answer(form::box::IdOK);
    if (k.op == files::Op::Rewrite) {
      h.type("GKMNM", "当座預金");
      h.click("B-NEXT");
    } else {
      h.click("PUSH4");
    }
    files::clear_faults();
    EXPECT_EQ(h.last_box_text(), "科目マスタが更新出来ませんでした！ ｺｰﾄﾞ=95");
    EXPECT_EQ(code(), "105-000") << "the record stays on the screen";
    EXPECT_EQ(file(105, 0).str(), before.str());
    h.click("PUSH3");
    h.click("PUSH3");
  }
}

// One call of the account master failing as a record is shown and its rename stored (a read or
// a lock as the codes are entered, a write or a sync as NEXT stores it), at each position in
// turn: either the rename goes in as with nothing failing, its regime dates, classes and amounts
// kept, or the record stays in the file as it was and the failure is told.  A record the screen
// could not read takes no typing until it reads.  (Before, a read that failed showed the fields
// blank without a word, and the rename then stored them as 0; a write that failed went untold.)
TEST(Hrb930Failures, ARecordItCouldNotReadOrStoreIsNeverStoredBlank) {
  struct Case {
    const char* what;
    unsigned kinds;
    bool at_store;   // the calls of NEXT's store only
  };
  const Case cases[] = {{"a read or lock as it is shown", hrb::testing::kRead | hrb::testing::kLock, false},
                        {"a write or sync as it is stored", hrb::testing::kWrite | hrb::testing::kSync, true}};
  testing::Harness h;
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  fx::make_company({.business_type = 2, .from_models = false});
  fx::write_accounts(chart());
  const std::map<std::string, std::string> made = h.folder_bytes("DATA");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    fx::CallSweep sweep(h, made, k.kinds, "D0001KM.DAT");
    // The account shown by its codes, renamed and stored, on the company as it was made.
    const fx::Swept good = sweep.run(
        [&] {
          EXPECT_GE(h.open("HRB930.DLL", "HRB930"), 0);
          h.type("GSLC", "1");
          h.key("Enter");
          if (!k.at_store) sweep.arm();
          h.type("GKMCD1", "105");
          h.key("Enter");
          h.key("Enter");                       // GKMCD2: the main account itself
          if (h.control("HRB930", "GKMNM").enabled()) h.type("GKMNM", "当座預金");
          if (k.at_store) sweep.arm();
          h.click("B-NEXT");
        },
        [] { return fx::account(105, 0)->str(); }, chart()[1].str());
    EXPECT_THAT(good.told, ::testing::IsEmpty());
    // The rename alone: every other byte of the record as it was.
    DKM::Rec expected = chart()[1];
    expected.set(DKM::KM_NAM, sj("当座預金"));
    EXPECT_EQ(good.stored, expected.str());
  }
}

// A record shown by its codes, renamed and stored by END, with a read or a lock of the account
// master failing at each position in turn: the failure is told; END pressed again, as anyone would, stores the rename over the
// record read again whole (its regime dates, classes and amounts kept), or tells again.  Before,
// the second END stored the record the failed call had left blank, the regimes written 0.
TEST(Hrb930Failures, EndAgainAfterAStoreThatFailedStoresTheRecordReadWhole) {
  testing::Harness h;
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  fx::make_company({.business_type = 3});
  const std::string before = fx::account(102, 0)->str();
  const std::map<std::string, std::string> made = h.folder_bytes("DATA");
  for (bool at_store : {true, false}) {
    SCOPED_TRACE(at_store ? "armed at END" : "armed as the record is shown");
    fx::CallSweep sweep(h, made, hrb::testing::kRead | hrb::testing::kLock, "D0001KM.DAT");
    const fx::Swept good = sweep.run(
        [&] {
          EXPECT_GE(h.open("HRB930.DLL", "HRB930"), 0);
          h.type("GSLC", "1");
          h.key("Enter");
          if (!at_store) sweep.arm();
          h.type("GKMCD1", "102");
          h.key("Enter");
          h.type("GKMCD2", "0");                // the main account itself
          h.key("Enter");
          if (h.control("HRB930", "GKMNM").enabled()) h.type("GKMNM", "小切手口座");
          if (at_store) sweep.arm();
          h.click("PUSH3");
          hrb::testing::FailCalls::off();
          if (h.is_open("HRB930") && h.control("HRB930", "GKMCD1").enabled()) h.click("PUSH3");   // END again
        },
        [] { return fx::account(102, 0)->str(); }, before);
    EXPECT_THAT(good.told, ::testing::IsEmpty());
    DKM::Rec expected(before);
    expected.set(DKM::KM_NAM, sj("小切手口座"));
    EXPECT_EQ(good.stored, expected.str());
  }
}

}  // namespace
}  // namespace hrb
