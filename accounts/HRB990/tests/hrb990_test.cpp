// The description model editor HRB990: the general model ST1 and the per-account texts of the
// account model "SNR ", kept in ST21.
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "accounts/HRB340/tests/description_files.h"
#include "testing/company/company.h"
#include "testing/company/picker_caller.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace fx = fixture;
namespace dt = descriptions::test;
using form::box::IdOK;
using form::box::IdYes;

class Hrb990 : public ::testing::Test {
 protected:
  testing::Harness h{options()};
  static testing::HarnessOptions options(form::Size display = {1024, 768}) {
    testing::HarnessOptions o;
    o.display = display;
    return o;
  }

  void SetUp() override {
    fx::make_company({.from_models = false});
    // The company has 700, which the model lacks; the model has 511 (internal 501).
    fx::write_accounts({fx::account_record(100, 0, 100, "現金"), fx::account_record(700, 0, 700, "会社だけ")});
    DKM::Rec main102 = fx::account_record(102, 0, 102, "当座預金");
    main102.set(DKM::KM_HJKB, 1);
    dt::write_account_model({fx::account_record(100, 0, 100, "現金"), main102, fx::account_record(102, 1, 102, "甲銀行"),
                             fx::account_record(501, 0, 511, "売上高")});
    dt::write_general("ST1 ", {{1, "モデル一"}, {2, "モデル二"}, {3, ""}});
    dt::write_texts("ST21", "100000", {"モデル入金", "モデル出金"}, true);
  }
  void open() {
    h.open("HRB990.DLL", "HRB990");
    h.wait(0);
  }
  std::string text(int n) { return h.cell("GTABLE2", (n - 1) % 14 + 1, 2 + 2 * ((n - 1) / 14)); }
  bool on(const char* key) { return h.control("HRB990", key).enabled(); }
  void load(int main) {
    h.type("GSYCD", std::to_string(main));
    h.key("Enter");
  }
};

TEST_F(Hrb990, GeneralModelIsEditedInPlace) {
  open();
  EXPECT_EQ(h.shows("GJNAM"), "山田商店");
  for (const char* k : {"PF1", "PF6", "PF7", "F10", "PF12", "PF13"}) EXPECT_TRUE(on(k)) << k;
  for (const char* k : {"PF2", "PF3", "PF4", "PF5", "PF8", "PF9"}) EXPECT_FALSE(on(k)) << k;
  h.click("PUSH1");
  EXPECT_EQ(h.cell("GTABLE1", 1, 1) + h.cell("GTABLE1", 1, 2), "001モデル一");
  EXPECT_EQ(h.cell("GTABLE1", 3, 1), "003");
  h.click("GTABLE1", 3, 2);                 // an empty description still switches the keys on
  EXPECT_TRUE(on("PF4") && on("PF5") && on("PF8") && on("PF9"));
  EXPECT_FALSE(on("PF3"));
  h.type("三番目");
  h.key("F9");                              // saved; the page is not full: the first page again
  EXPECT_THAT(dt::read_general("ST1 "), ::testing::ElementsAre(::testing::Pair(1, "モデル一"), ::testing::Pair(2, "モデル二"),
                                                               ::testing::Pair(3, "三番目")));
  EXPECT_TRUE(dt::read_general("DTM ").empty());   // the company's own descriptions are not touched
}

TEST_F(Hrb990, PerAccountTextsOfTheAccountModelAndTheExchangeKey) {
  open();
  h.click("PUSH2");
  load(100);
  EXPECT_EQ(text(1), "モデル入金");
  h.click("GTABLE2", 1, 2);
  EXPECT_TRUE(on("PF3") && on("PF4") && on("PF5"));
  h.key("F5");                              // a blank clipboard: the text moves into it
  EXPECT_EQ(text(1), "");
  EXPECT_EQ(h.shows("GTEKIYOU"), "モデル入金");
  h.key("F5");                              // again: both as they were
  EXPECT_EQ(text(1), "モデル入金");
  EXPECT_EQ(h.shows("GTEKIYOU"), "");
  h.key("F4");                              // copy, then exchange with another cell
  h.click("GTABLE2", 2, 2);
  h.key("F5");
  EXPECT_EQ(text(1), "モデル入金");
  EXPECT_EQ(text(2), "モデル入金");
  EXPECT_EQ(h.shows("GTEKIYOU"), "モデル出金");
  h.click("GTABLE2", 3, 2);
  h.type("　　");                            // full-width blanks are exchanged like any text
  h.click("GTABLE2", 4, 2);
  h.click("GTABLE2", 3, 2);
  h.key("F5");
  EXPECT_EQ(text(3), "モデル出金");
  EXPECT_EQ(text::hex(h.control("GTEKIYOU").text(4)), "81 40 81 40");
  h.key("F9");                              // to 102, saving 100
  EXPECT_EQ(dt::read_texts("ST21", "100000")->at(2), "モデル出金");
  h.key("F9");
  h.key("F9");
  EXPECT_EQ(h.shows("GSYCD"), "511");
  h.click("GTABLE2", 1, 2);
  h.type("売上");
  h.key("F3");                              // save, back to the account code
  EXPECT_EQ(dt::read_texts("ST21", "501000")->at(0), "売上");
  EXPECT_THAT(dt::text_keys("ST21"), ::testing::ElementsAre("100000", "102000", "102001", "501000"));
  EXPECT_FALSE(dt::read_texts("DTK ", "100000"));   // nothing goes to the company's file
}

TEST_F(Hrb990, KeysWithoutActionAndTheBusinessTypeFieldChangeNothing) {
  open();
  h.click("PUSH2");
  load(100);
  for (const char* k : {"F1", "F6", "F7", "F10", "F11"}) EXPECT_TRUE(h.key(k)) << k;
  EXPECT_TRUE(h.control("GTABLE2").has_focus());
  h.type("PIC125", "2");
  h.key("Enter");
  EXPECT_EQ(text(1), "モデル入金");
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_TRUE(h.trace_lines(false).size() < 4u);   // no help, no screen opened
}

TEST_F(Hrb990, APickedAccountTheModelLacksIsNotFound) {
  open();
  h.click("PUSH2");
  load(100);
  h.click("GSYCD");
  h.key("F2");
  ASSERT_TRUE(h.is_open("MAINPICK"));
  h.click("TABLE1", 2, 1);                  // 700 of the company
  EXPECT_EQ(h.shows("GSYCD"), "700");
  EXPECT_EQ(h.shows("GKMNM"), "");
  EXPECT_EQ(text(1), "");
  EXPECT_TRUE(h.control("GSYCD").has_focus());
  EXPECT_EQ(dt::read_texts("ST21", "100000")->at(0), "モデル入金");
}

TEST_F(Hrb990, NeedsACompanyRecord) {
  fx::make_company({.from_models = false, .master = false});
  h.answer(IdOK);
  open();
  EXPECT_EQ(h.last_box_text(), "事業所が選択されていません！");
  EXPECT_FALSE(h.is_open("HRB990"));
}

// A fresh installation ships the account model (the general model as an individual's account
// master) beside ST1 and ST21: the editor opens on it without any file of its own made first.
TEST(Hrb990Installed, OpensOnAFreshInstallation) {
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(HRB_PROGRAM_DIR) / "mkinstall"))
      << "mkinstall is not in this build";
  testing::Harness h;
  fx::make_company({.from_models = false});
  h.open("HRB990.DLL", "HRB990");
  h.wait(0);
  ASSERT_TRUE(h.is_open("HRB990"));
  h.click("PUSH2");
  h.type("GSYCD", "100");
  h.key("Enter");
  EXPECT_EQ(h.shows("GKMNM"), "現金");
  EXPECT_EQ(h.cell("GTABLE2", 1, 2), "現金売上");     // the model's texts of the account
  h.type("GSYCD", "407");
  h.key("Enter");
  EXPECT_EQ(h.shows("GKMNM"), "元　　入　　金");
}

TEST(Hrb990Fit, Class0GrowsAQuarterOnAn800PixelDisplay) {
  testing::HarnessOptions o;
  o.display = {800, 600};
  testing::Harness h(o);
  fx::make_company({.from_models = false});
  dt::write_account_model({fx::account_record(100, 0, 100, "現金")});
  dt::write_general("ST1 ", {{1, "x"}});
  dt::create_texts("ST21");
  h.open("HRB990.DLL", "HRB990");
  h.wait(0);
  EXPECT_EQ(h.control("GTABLE2").rect().width, 775);   // 620 x 1.25
}

}  // namespace
}  // namespace hrb
