// The standard return form and its input screens driven as a user drives them: the lines computed
// at the opening, the amended title and F10, the two sheets or the older form after the paper
// question, the five notes, the interim and amended amounts cut to hundreds on any close with
// the lines that follow them, and a computation that refuses a figure too wide.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/records/hrb590_work_common_area.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using W = HRB590_WORK_COMMON_AREA;

struct Hrb590ReturnForm : ::testing::Test {
  testing::Harness h;
  W::Rec& w = shared::record<W>();

  // 10 % sales of 10,000,000 without tax, purchases of 4,000,000: line 9 468,000, line 20 132,000.
  void prepare(int kind, int period_class = 1) {
    w.initialize();
    for (int g = 1; g <= 4; ++g) {
      const auto i = static_cast<std::size_t>(g - 1);
      w.set(W::CTL_RITU.at(g), Decimal::from_scaled(std::array{400, 630, 624, 780}[i], 2));
      w.set(W::CTL_KAKE.at(g), Decimal(100));
    }
    w.set(W::CTL_KEIRI_KB, 1);
    w.set(W::CTL_DATE_MODE, 2);
    w.set(W::CTL_KIKAN_KB, period_class);
    w.set(W::CTL_SNK_KB, kind);
    w.set(W::CTL_KIKAN_FROM, 20240101);
    w.set(W::CTL_KIKAN_TO, 20241231);
    w.set(W::CTL_NEWRATE_SW, 1);
    w.set(W::CTL_NEWFORM_SW, 1);
    w.set(W::RSTX_URIKZ6P.at(1), 10'000'000);
    w.set(W::RSTX_SHIKZ.at(4), 4'000'000);
    ASSERT_GE(h.open("HRB590.DLL", "HRB590M2"), 0);
  }
  std::int64_t line(int n) { return w.get_int(W::SNK_L.at(n)); }
  std::int64_t shown(int n) {
    return h.control("HRB590M2", std::string("GI-SNK") + (n < 10 ? "0" : "") + std::to_string(n)).value().to_int();
  }
};

TEST_F(Hrb590ReturnForm, OpensComputedWithTheReturnKindsTitleAndKeys) {
  prepare(1);
  EXPECT_EQ(h.active().name(), "HRB590M2");
  EXPECT_EQ(shown(2), 780'000);
  EXPECT_EQ(shown(4), 312'000);
  EXPECT_EQ(shown(9), 468'000);
  EXPECT_EQ(shown(20), 132'000);
  EXPECT_EQ(shown(26), 600'000);
  EXPECT_EQ(h.shows("LABEL3"), "　控 除 過 大 調 整 税 額");
  EXPECT_EQ(h.shows("GD-SNKKB-NM"), "");
  EXPECT_FALSE(h.control("PF10").enabled());
  EXPECT_TRUE(h.control("PF2").enabled());
  h.key("F12");
  prepare(2, 1);
  EXPECT_EQ(h.shows("GD-SNKKB-NM"), "【 確定修正申告 】");
  EXPECT_TRUE(h.control("PF10").enabled());
  h.key("F12");
  prepare(2, 3);
  EXPECT_EQ(h.shows("GD-SNKKB-NM"), "【 中間修正申告 】");
}

TEST_F(Hrb590ReturnForm, PrintsTheTwoSheetsOrTheOlderFormAfterYes) {
  prepare(1);
  h.answer(form::box::IdNo);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "Ａ４用紙をプリンターにセットしてください");
  EXPECT_EQ(text::rtrim(w.get(W::CTL_MSG_TITLE)), sj("消費税申告書を印刷します"));
  EXPECT_TRUE(h.print_jobs().empty());
  h.answer(form::box::IdYes);
  h.key("F2");
  ASSERT_EQ(h.print_jobs().size(), 1u);
  ASSERT_EQ(h.print_jobs()[0].records.size(), 2u);
  EXPECT_EQ(h.print_jobs()[0].records[0].form, "HRB590S1");
  EXPECT_EQ(h.print_jobs()[0].records[0].bytes.size(), 570u);
  EXPECT_EQ(h.print_jobs()[0].records[1].form, "HRB590S2");
  EXPECT_EQ(h.print_jobs()[0].records[1].bytes.size(), 460u);
  w.set(W::RSTX_FORM_KB, 0);
  h.answer(form::box::IdYes);
  h.key("F2");
  ASSERT_EQ(h.print_jobs().size(), 2u);
  ASSERT_EQ(h.print_jobs()[1].records.size(), 1u);
  EXPECT_EQ(h.print_jobs()[1].records[0].form, "HRB590FF");
  EXPECT_EQ(h.print_jobs()[1].records[0].bytes.size(), 605u);
}

// A destination that fails on the first sheet ends the print: the second is never printed, and
// the failure is told once.
TEST_F(Hrb590ReturnForm, AFailedDestinationPrintsNoSecondSheet) {
  prepare(1);
  int told = 0;
  print::set_failure_handler([&](const std::string&, const std::string&) { ++told; });
  print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=fax\n", h.dir()));
  h.answer(form::box::IdYes);
  h.key("F2");
  print::set_failure_handler(nullptr);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(h.print_jobs().empty());
  EXPECT_TRUE(h.control("PF2").enabled());
}

TEST_F(Hrb590ReturnForm, FiveNotesStoreOnlyZeroOrOne) {
  prepare(1);
  w.set(W::RSTX_KBN.at(5), 1);
  h.key("F8");
  ASSERT_EQ(h.active().name(), "HRB590M3");
  EXPECT_FALSE(h.screen("HRB590M2").enabled());
  EXPECT_EQ(h.active().find("GI-KBN06"), nullptr);
  EXPECT_EQ(h.shows("GD-KBNNM05"), "有り");
  for (int k = 1; k <= 4; ++k) {
    h.type("GI-KBN0" + std::to_string(k), k % 2 == 1 ? "1" : "0");
    h.key("Enter");
  }
  EXPECT_EQ(h.shows("GD-KBNNM03"), "有り");
  h.type("GI-KBN05", "7");
  h.answer(form::box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "選択が間違っています");
  h.key("F2");
  EXPECT_TRUE(h.screen("HRB590M2").enabled());
  constexpr std::array<std::int64_t, 5> kStored{1, 0, 1, 0, 1};   // the fifth as it was
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(w.get_int(W::RSTX_KBN.at(k)), kStored[static_cast<std::size_t>(k - 1)]) << k;
}

// Amounts typed and closed with F2 without Enter are cut to hundreds as on Enter; the lines that
// follow them are settled and shown at once; the base period's sales are kept whole.
TEST_F(Hrb590ReturnForm, InterimAmountsCutOnEveryCloseAndTheLinesFollow) {
  prepare(1);
  h.key("F9");
  ASSERT_EQ(h.active().name(), "HRB590T1");
  h.type("GI-TYUKAN", "500050");
  h.type("GI-TYUKANJOUTO", "-1250");
  h.type("GI-KIJUN", "12345678");
  h.key("F2");
  EXPECT_EQ(h.active().name(), "HRB590M2");
  EXPECT_EQ(line(10), 500'000);
  EXPECT_EQ(w.get_int(W::RSTX_TYUKAN), 500'000);
  EXPECT_EQ(line(21), -1'200);
  EXPECT_EQ(w.get_int(W::RSTX_TYUKANJOUTO), -1'200);
  EXPECT_EQ(line(27), 12'345'678);
  EXPECT_EQ(w.get_int(W::RSTX_KIJUN), 12'345'678);
  EXPECT_EQ(line(11), 0);
  EXPECT_EQ(line(12), 32'000);
  EXPECT_EQ(line(22), 133'200);
  EXPECT_EQ(shown(12), 32'000);
  EXPECT_EQ(shown(26), 133'200 - 32'000);
}

TEST_F(Hrb590ReturnForm, AmendedLineTwentySixIsTheSumOfTheNetAmountsAfterEitherScreen) {
  prepare(2);
  h.key("F10");
  ASSERT_EQ(h.active().name(), "HRB590T2");
  h.type("GI-KIKAKUTE-13", "123456");
  h.key("Enter");
  h.type("GI-KIKAKUTE-14", "120050");
  h.type("GI-KIKAKUTE-24", "33333");
  h.type("GI-KIKAKUTE-25", "32499");
  h.key("F2");
  EXPECT_EQ(line(13), 123'456);
  EXPECT_EQ(line(14), 120'000);
  EXPECT_EQ(line(24), 33'333);
  EXPECT_EQ(line(25), 32'400);
  EXPECT_EQ(w.get_int(W::RSTX_KIKAKUTE_14), 120'000);
  EXPECT_EQ(shown(26), 152'400);
  h.key("F9");
  h.type("GI-TYUKAN", "100000");
  h.key("F2");
  EXPECT_EQ(line(26), 152'400);
  EXPECT_EQ(shown(26), 152'400);
}

TEST_F(Hrb590ReturnForm, AComputationThatRefusesTellsTheLineAndPrintsNothing) {
  w.initialize();
  for (const files::Packed* f : {&W::RSTX_URIKZ3P, &W::RSTX_URIKZ4P, &W::RSTX_URIKZ5P, &W::RSTX_URIKZ6P})
    w.set(f->at(1), 99'999'999'999);
  for (int g = 1; g <= 4; ++g) w.set(W::CTL_KAKE.at(g), Decimal(100));
  w.set(W::CTL_KIKAN_KB, 1);
  h.answer(form::box::IdOK);
  ASSERT_GE(h.open("HRB590.DLL", "HRB590M2"), 0);
  EXPECT_NE(h.last_box_text().find("計算結果が桁数を超えるため申告書を作成できません"), std::string::npos);
  EXPECT_FALSE(h.control("PF2").enabled());
  EXPECT_EQ(shown(1), 0);
}

}  // namespace
}  // namespace hrb
