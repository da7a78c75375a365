// The per-account description model tool HRB991: its one screen as the program's start screen,
// on the account models SNR1-SNR4 and the description models ST21-ST24.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "accounts/common/description_screen.h"
#include "accounts/HRB340/tests/description_files.h"
#include "testing/company/company.h"
#include "testing/company/picker_caller.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace fx = fixture;
namespace dt = descriptions::test;
using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;

class Hrb991 : public ::testing::Test {
 protected:
  testing::Harness h;

  void SetUp() override {
    fx::no_company();                         // the tool needs no company
    // The models these tests speak of, whatever the installation brought.
    for (const char* f : {"DATA/S0000T21.DAT", "DATA/S0000T22.DAT", "DATA/S0000T23.DAT", "DATA/S0000T24.DAT",
                          "DATA/S0000NR3.DAT", "DATA/S0000NR4.DAT"}) {
      std::error_code ec;
      std::filesystem::remove(h.path(f), ec);
    }
    SNR::Rec main102 = fx::model_account(102, 0, 102, "当座預金");
    main102.set(SNR::NR_KMSW, 1);
    fx::write_model(1, {fx::model_account(100, 0, 100, "現金"), main102, fx::model_account(102, 1, 102, "甲銀行"),
                        fx::model_account(501, 0, 511, "売上高")});
    fx::write_model(2, {fx::model_account(200, 0, 200, "建物")});
    h.registry().add_program_screen("HRB991", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
      return std::make_unique<descriptions::DescriptionScreen>(rt, descriptions::Variant::ModelTool);
    });
    h.open_program_screen("HRB991");
    h.wait(0);
  }
  void type_kind(const char* digit) {
    h.type("GSYORI", digit);
    h.key("Enter");
  }
  void load(int main, int sub = -1) {
    h.type("GSYCD", std::to_string(main));
    h.key("Enter");
    if (sub >= 0) {
      h.type("GHJCD", std::to_string(sub));
      h.key("Enter");
    }
  }
  std::string text(int n) { return h.cell("GTABLE2", (n - 1) % 14 + 1, 2 + 2 * ((n - 1) / 14)); }
  bool on(const char* key) { return h.control("HRB991", key).enabled(); }
};

TEST_F(Hrb991, NothingIsOpenUntilABusinessTypeIsEntered) {
  EXPECT_TRUE(h.control("GSYORI").has_focus());
  EXPECT_TRUE(h.control("GTABLE2").visible());
  EXPECT_TRUE(h.control("GTABLE2").enabled());
  EXPECT_FALSE(h.control("GSYCD").visible());
  EXPECT_EQ(h.cell("GTABLE2", 12, 5), "40");
  h.click("PUSH2");                           // the account fields, GSYORI 2, but no file open
  EXPECT_EQ(h.shows("GSYORI"), "2");
  EXPECT_TRUE(h.control("GSYCD").visible());
  h.answer(IdOK);
  load(100);
  EXPECT_EQ(h.last_box_text(), "ファイルがＯＰＥＮされていません");
  h.answer(IdOK);
  h.key("F9");                                // the paging keys are refused the same way
  EXPECT_EQ(h.boxes().size(), 2u);
  EXPECT_FALSE(h.exists("DATA/S0000T22.DAT"));
}

TEST_F(Hrb991, ATypeOpensItsPairCreatingTheDescriptionModel) {
  type_kind("1");
  EXPECT_TRUE(h.exists("DATA/S0000T21.DAT"));
  EXPECT_TRUE(h.control("GSYCD").has_focus());
  load(100);                                  // by the model's own code
  EXPECT_EQ(h.shows("GKMNM"), "現金");
  EXPECT_EQ(text(1), "");
  h.click("GTABLE2", 1, 2);
  h.type("現金入金");
  h.key("F9");
  EXPECT_EQ(dt::read_texts("ST21", "100000")->at(0), "現金入金");
  EXPECT_EQ(h.shows("GKMNM"), "当座預金");
  h.key("F9");
  h.key("F9");
  EXPECT_EQ(h.shows("GSYCD"), "501");         // the account's own code, not its external code 511
  h.answer(IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "最後のデータです！");
  h.click("GTABLE2", 12, 6);                  // description 40, then Enter: save, next account
  h.type("四十");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(dt::read_texts("ST21", "501000")->at(39), "四十");
  // Every account looked at got its record.
  EXPECT_THAT(dt::text_keys("ST21"), ::testing::ElementsAre("100000", "102000", "102001", "501000"));
  load(511);                                  // the external code names nothing here
  EXPECT_EQ(h.shows("GKMNM"), "");
  EXPECT_FALSE(h.control("GTABLE2").enabled());
}

TEST_F(Hrb991, SubAccountsAndTheExchangeKey) {
  type_kind("1");
  load(102);
  EXPECT_TRUE(h.control("GHJCD").has_focus());
  h.type("GHJCD", "1");
  h.key("Enter");
  EXPECT_EQ(h.shows("GKMNM"), "甲銀行");
  h.click("GTABLE2", 1, 2);
  EXPECT_TRUE(on("PF3") && on("PF4") && on("PF5") && on("PF8") && on("PF9"));
  EXPECT_FALSE(on("PF2"));
  h.type("甲");
  h.key("F5");
  EXPECT_EQ(text(1), "");
  EXPECT_EQ(h.shows("GTEKIYOU"), "甲");
  h.key("F5");
  EXPECT_EQ(text(1), "甲");
  h.key("F8");                                // back to 102 itself, saving 102-001
  EXPECT_EQ(h.shows("GHJCD"), "");
  EXPECT_EQ(dt::read_texts("ST21", "102001")->at(0), "甲");
}

TEST_F(Hrb991, AnotherDigitClosesThePairAndAMissingAccountModelEndsTheProgram) {
  type_kind("1");
  type_kind("5");
  EXPECT_TRUE(h.control("GSYORI").has_focus());
  h.answer(IdOK);
  load(100);
  EXPECT_EQ(h.last_box_text(), "ファイルがＯＰＥＮされていません");
  type_kind("2");
  load(200);
  EXPECT_EQ(h.shows("GKMNM"), "建物");
  type_kind("3");                             // no SNR3: the program ends, ST23 made all the same
  EXPECT_FALSE(h.is_open("HRB991"));
  EXPECT_TRUE(h.exists("DATA/S0000T23.DAT"));
  EXPECT_TRUE(dt::read_texts("ST22", "200000"));   // 200 was saved when GSYORI was entered
}

TEST_F(Hrb991, EndingAsksAndSavesOnYes) {
  type_kind("1");
  load(100);
  h.click("GTABLE2", 2, 2);
  h.type("終わり");
  h.answer(IdNo);
  h.key("F12");
  EXPECT_TRUE(h.control("GTABLE2").has_focus());
  h.answer(IdYes);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB991"));
  EXPECT_EQ(dt::read_texts("ST21", "100000")->at(1), "終わり");
}

}  // namespace
}  // namespace hrb
