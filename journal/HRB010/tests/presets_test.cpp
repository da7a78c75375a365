// The fixed-entry presets: the cash keys, the preset screen HRB010-NKOTEI, the presets kept from
// one new entry to the next, kept aside in the change and delete modes, released one by one by a
// refusing check, and all of them by 固定解除.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/company/company.h"
#include "entry.h"
#include "journal/HRB010/kotei.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using form::box::IdOK;
using form::box::IdYes;
using jtest::step;
using KO = HRB010_KOTEI_EXTERNAL_WORK;
constexpr form::Color kCyan = form::Color::rgb(0, 255, 255);

std::string flags() {
  std::string s;
  for (int i = 1; i <= 8; ++i) s += std::to_string(shared::record<KO>().get_int(KO::KOTEI_ON.at(i)));
  return s;
}

class Presets : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::make_company({.taxation = 1, .entry = 0});
    jtest::open_entry(h);
    h.click("SWITCH-KAKUNIN");
  }
  void line(const char* kar1, const char* amount, const char* kas1) {
    if (jtest::focus(h) == "I-DATE") step(h, "I-DATE", "20240415");
    if (jtest::focus(h) == "I-KAR1") step(h, "I-KAR1", kar1);
    if (jtest::focus(h) == "I-KINGK") step(h, "I-KINGK", amount);
    if (jtest::focus(h) == "I-KAS1") step(h, "I-KAS1", kas1);
    if (jtest::focus(h) == "I-TKNO") step(h, "I-TKNO", "");
    if (jtest::focus(h) == "I-TEKI") step(h, "I-TEKI", "");
  }
  testing::Harness h;
};

TEST_F(Presets, CashReceiptKey) {
  h.key("F6");                                            // 現金入金
  EXPECT_EQ(flags(), "01100000");
  EXPECT_EQ(h.shows("I-KAR1"), "100");
  EXPECT_FALSE(h.control("I-KAR1").enabled());
  EXPECT_EQ(h.control("I-KAR1").back_color(), kCyan);
  EXPECT_TRUE(h.control("CAN-KOTEI").visible());
  EXPECT_EQ(jtest::focus(h), "I-DATE");
  step(h, "I-DATE", "20240415");
  EXPECT_EQ(jtest::focus(h), "I-KINGK");                 // the fixed account is passed over
  line("", "3000", "501");
  line("", "4000", "501");
  auto p = fixture::postings();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[1].get(DMT::MT_KMCD), 100000);
  EXPECT_EQ(p[1].get(DMT::MT_SWNO), 2);
  EXPECT_EQ(h.shows("I-KAR1"), "100");                   // still fixed for the next line
  h.key("F6");                                            // pressed again: every preset released
  EXPECT_EQ(flags(), "00000000");
  EXPECT_EQ(h.shows("I-KAR1"), "");
  EXPECT_TRUE(h.control("I-KAR1").enabled());
  EXPECT_FALSE(h.control("CAN-KOTEI").visible());
  h.key("F7");                                            // 現金出金: the other side, alone
  EXPECT_EQ(flags(), "00001100");
  EXPECT_EQ(h.shows("I-KAS1"), "100");
}

// A cash account with sub-accounts: the key fixes its main account alone (the sub-account stays
// open), so a second press fixes it again rather than releasing it; 固定解除 releases it.
TEST_F(Presets, CashAccountWithSubAccounts) {
  fixture::put_sub_accounts(100, {{1, "本店"}});
  h.answer(IdYes);                                        // opened again: the screen reads the cash account
  h.key("F12");
  h.wait(10);
  jtest::open_entry(h);
  h.key("F6");                                            // 現金入金
  EXPECT_EQ(flags(), "01000000");
  EXPECT_FALSE(h.control("I-KAR1").enabled());
  h.key("F6");
  EXPECT_EQ(flags(), "01000000");
  EXPECT_EQ(h.shows("I-KAR1"), "100");
  step(h, "I-DATE", "20240415");
  EXPECT_EQ(jtest::focus(h), "I-KAR2");                  // the cash sub-account is typed
  h.click("CAN-KOTEI");
  EXPECT_EQ(flags(), "00000000");
  EXPECT_TRUE(h.control("I-KAR1").enabled());
}

// F5 固定 opens the preset screen with the last line's values; fixing the date and the credit
// account there shows them fixed on the entry screen for every new line.
TEST_F(Presets, ThePresetScreen) {
  line("734", "5000", "100");
  h.key("F5");
  ASSERT_EQ(h.active().name(), "HRB010-NKOTEI");
  EXPECT_FALSE(h.screen("HRB010").enabled());
  EXPECT_EQ(h.shows("PF1"), "F1:off");
  EXPECT_EQ(h.shows("KI-DATE"), "");
  h.key("F1");
  EXPECT_EQ(h.shows("PF1"), "F1:ON");
  EXPECT_EQ(h.shows("KI-DATE"), "2024/04/15");
  EXPECT_EQ(h.control("KI-DATE").back_color(), kCyan);
  h.key("F5");                                           // the cash account has no sub-accounts
  EXPECT_EQ(h.shows("KI-KAS1"), "100");
  EXPECT_EQ(h.shows("GD-KASNAM1"), "現金");
  EXPECT_EQ(h.shows("PF6"), "F6:ON");
  EXPECT_EQ(flags(), "10001100");
  h.key("F10");                                          // 設定完了
  ASSERT_EQ(h.active().name(), "HRB010");
  EXPECT_TRUE(h.active().enabled());
  EXPECT_EQ(h.shows("I-DATE"), "2024/04/15");
  EXPECT_FALSE(h.control("I-DATE").enabled());
  EXPECT_EQ(h.shows("I-KAS1"), "100");
  EXPECT_EQ(jtest::focus(h), "I-KAR1");
  line("735", "1200", "");
  EXPECT_EQ(fixture::postings().size(), 4u);
  EXPECT_EQ(fixture::postings()[1].get(DMT::MT_KMCD), 735000);
  EXPECT_EQ(h.shows("I-DATE"), "2024/04/15");             // the next line again
  EXPECT_EQ(h.shows("I-KAR1"), "");
  EXPECT_EQ(jtest::focus(h), "I-KAR1");

  // The change mode keeps the presets aside; the new-entry mode brings them back.
  h.select("IMODE", 2);
  EXPECT_EQ(flags(), "00000000");
  EXPECT_TRUE(h.control("I-DATE").enabled());
  EXPECT_EQ(h.shows("I-DATE"), "");
  h.select("IMODE", 3);
  h.select("IMODE", 1);
  EXPECT_EQ(flags(), "10001100");
  EXPECT_EQ(h.shows("I-DATE"), "2024/04/15");
  EXPECT_EQ(h.shows("I-KAS1"), "100");
  h.click("CAN-KOTEI");                                  // 固定解除
  EXPECT_EQ(flags(), "00000000");
  h.select("IMODE", 2);
  h.select("IMODE", 1);
  EXPECT_EQ(flags(), "00000000");                        // nothing to bring back

  // Fixed on the preset screen, then the new-entry mode chosen again while in it: the preset
  // stays (what was kept aside at the last change of mode has no part in it).
  h.key("F5");
  ASSERT_EQ(h.active().name(), "HRB010-NKOTEI");
  h.key("F1");
  h.key("F10");
  ASSERT_EQ(h.active().name(), "HRB010");
  ASSERT_EQ(flags(), "10000000");
  h.select("IMODE", 1);
  EXPECT_EQ(flags(), "10000000");
  EXPECT_EQ(h.shows("I-DATE"), "2024/04/15");
  EXPECT_FALSE(h.control("I-DATE").enabled());
  EXPECT_EQ(jtest::focus(h), "I-KAR1");
}

// An entry screen with all 8 items fixed leaves the date open; the preset screen fixes no more
// than 7 items by Enter or key (a debit or credit account without sub-accounts brings its
// sub-account along, and so may reach 8).
TEST_F(Presets, AllEightAndTheLimit) {
  line("734", "5000", "100");
  h.key("F5");
  ASSERT_EQ(h.active().name(), "HRB010-NKOTEI");
  h.type("KI-TEKI", "定額");
  h.key("Enter");
  EXPECT_EQ(jtest::focus(h), "KI-DATE");
  h.type("KI-TKNO", "5");
  h.key("Enter");
  step(h, "KI-TEKI", "");
  step(h, "KI-DATE", "20240416");
  step(h, "KI-KAR1", "734");                             // no sub-accounts: its sub-account is fixed too
  EXPECT_EQ(jtest::focus(h), "KI-KINGK");
  step(h, "KI-KINGK", "800");
  step(h, "KI-KAS1", "100");
  EXPECT_EQ(flags(), "11111111");
  h.key("F10");
  ASSERT_EQ(h.active().name(), "HRB010");
  EXPECT_EQ(flags(), "01111111");                        // the date left open
  EXPECT_TRUE(h.control("I-DATE").enabled());
  EXPECT_EQ(shared::record<KO>().get(KO::KOTEI_COUNT), 7);
  EXPECT_EQ(h.shows("I-KINGK"), "800");
  EXPECT_EQ(h.shows("I-TKNO"), "005");
  EXPECT_EQ(h.shows("I-TEKI"), "定額");
  step(h, "I-DATE", "20240417");                         // everything else fixed: stored at once
  EXPECT_EQ(fixture::postings().size(), 4u);
  EXPECT_EQ(fixture::postings()[1].get(DMT::MT_AMOUNT), 800);

  h.key("F5");
  ASSERT_EQ(h.active().name(), "HRB010-NKOTEI");
  h.answer(IdOK);
  step(h, "KI-DATE", "20240418");
  EXPECT_EQ(h.last_box_text(), "これ以上固定項目は設定出来ません。");
  EXPECT_EQ(h.shows("KI-DATE"), "");
  h.key("F1");                                           // refused silently
  EXPECT_EQ(h.shows("PF1"), "F1:off");
  EXPECT_EQ(flags(), "01111111");
  h.key("F10");
  EXPECT_EQ(flags(), "01111111");
}

// A preset date is checked as typed and completed only where its year was left out, as every
// date of the journal's dates is: a two-digit year takes the century of the fiscal period it
// falls in, a month and a day the fiscal year's, a year typed whole is the year kept (1924 is no
// year of the company's, never 2024).  One that names no day is refused however the date is
// left, the text and the focus kept and nothing fixed, and so is a day of none of the company's
// years, told as outside the period; a date taken goes back to the entry screen as it was
// completed.
TEST_F(Presets, APresetDateIsTheDateTyped) {
  line("734", "5000", "100");
  h.key("F5");
  ASSERT_EQ(h.active().name(), "HRB010-NKOTEI");
  constexpr const char* kNoDay = "日付が正しくありません。";
  constexpr const char* kOutside = "期間内の日付を入力してください。";
  const std::pair<const char*, const char*> cases[] = {
      {"230415", kOutside}, {"250229", kNoDay}, {"1924/10/01", kOutside}, {"0/4/15", kOutside}, {"2/30", kNoDay}};
  for (const auto& [refused, told] : cases) {
    for (const char* way : {"Enter", "Tab", "F10"}) {
      SCOPED_TRACE(std::string(refused) + " left by " + way);
      h.type("KI-DATE", refused);
      h.answer(IdOK);
      h.key(way);
      EXPECT_EQ(h.last_box_text(), told);
      EXPECT_EQ(h.shows("KI-DATE"), refused);
      EXPECT_EQ(jtest::focus(h), "KI-DATE");
      ASSERT_EQ(h.active().name(), "HRB010-NKOTEI");
      EXPECT_EQ(h.shows("PF1"), "F1:off");
      for (std::size_t i = 0; i < std::string_view(refused).size(); ++i) h.key("Backspace");
    }
  }
  step(h, "KI-DATE", "250115");                          // period 15 lies in 2025
  EXPECT_EQ(h.shows("KI-DATE"), "2025/01/15");
  EXPECT_EQ(h.shows("PF1"), "F1:ON");
  // A month and a day left by Tab: the fiscal year's day, fixed by 設定完了.
  h.key("F1");
  EXPECT_EQ(h.shows("PF1"), "F1:off");
  h.type("KI-DATE", "10/1");
  h.key("Tab");
  EXPECT_EQ(h.shows("KI-DATE"), "2024/10/01");
  h.key("F10");
  ASSERT_EQ(h.active().name(), "HRB010");
  EXPECT_EQ(shared::record<KO>().get(KO::KOTEI_DATE), 20241001);
  EXPECT_EQ(h.shows("I-DATE"), "2024/10/01");
  EXPECT_EQ(jtest::focus(h), "I-KAR1");
}

// A fixed value that a check refuses is released (the other presets stay): a negative amount.
TEST_F(Presets, RefusedFixedAmountIsReleased) {
  line("734", "5000", "100");
  h.key("F5");
  h.type("KI-KINGK", "-300");
  h.key("Enter");
  h.key("F5");
  h.key("F10");
  EXPECT_EQ(flags(), "00011100");
  EXPECT_EQ(h.shows("I-KINGK"), "-300");
  step(h, "I-DATE", "20240418");
  step(h, "I-KAR1", "734");
  step(h, "I-TKNO", "");
  const int beeps = h.beeps();
  step(h, "I-TEKI", "");
  EXPECT_EQ(h.beeps(), beeps + 1);
  EXPECT_EQ(flags(), "00001100");
  EXPECT_EQ(jtest::focus(h), "I-KINGK");
  EXPECT_EQ(h.shows("I-KINGK"), "");
  EXPECT_TRUE(h.control("I-KINGK").enabled());
  EXPECT_EQ(fixture::postings().size(), 2u);
}

// 全解除 releases everything; the preset values go back as zero.
TEST_F(Presets, ReleaseAllOnThePresetScreen) {
  h.key("F6");
  line("", "100", "501");
  h.key("F5");
  ASSERT_EQ(h.active().name(), "HRB010-NKOTEI");
  EXPECT_EQ(h.shows("PF2"), "F2:ON");
  h.key("F11");
  ASSERT_EQ(h.active().name(), "HRB010");
  EXPECT_EQ(flags(), "00000000");
  EXPECT_EQ(shared::record<KO>().get(KO::KOTEI_KAR1), 0);
  EXPECT_TRUE(h.control("I-KAR1").enabled());
}

}  // namespace
}  // namespace hrb
