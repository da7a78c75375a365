// The return form and its three dialogs driven as a user drives them: the lines computed at the
// opening, the amended title and F10, the print by edition after the paper question, the notes
// with their check, the interim and amended amounts cut to hundreds on Enter and on any close,
// and the lines shown again after the amount dialogs.

#include <gtest/gtest.h>

#include <string>

#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "tax/simplified/computation.h"

namespace hrb {

using namespace tax::simplified;
namespace {

using W = HRB580_WORK_COMMON_AREA;

struct ReturnForm : ::testing::Test {
  testing::Harness h;
  W::Rec& w = shared::record<W>();

  // Class 2 at 10 %, 10,000,000 without tax, a recovery at 8 %: line 9 157,300, line 20 44,300.
  void prepare(int kind, int period_class = 1) {
    w.initialize();
    for (int g = 1; g <= 4; ++g) {
      w.set(W::RSTX_KOKUZEIRITU.at(g), Decimal::from_scaled(std::array{400, 630, 624, 780}[static_cast<std::size_t>(g - 1)], 2));
      w.set(W::RSTX_KANSANRITU.at(g), Decimal::from_scaled(10000, 2));
    }
    w.set(W::RSTX_KEIRIHOUSIKI, std::int64_t{1});
    w.set(W::RSTX_URIKZ6P.at(2), std::int64_t{10'000'000});
    w.set(W::RSTX_KAISYU4P, std::int64_t{108'000});
    w.set(W::RSTX_SNK_KB, std::int64_t{kind});
    w.set(W::RSTX_KIKAN_KB, std::int64_t{period_class});
    w.set(W::RSTX_SINZEIRITU_SW, std::int64_t{1});
    w.set(W::RSTX_YOUSIKI_KB, std::int64_t{1});
    ASSERT_GE(h.open("HRB580.DLL", "HRB580M2"), 0);
  }
  std::int64_t line(int n) { return w.get_int(W::WK_SNK.at(n)); }
  std::int64_t shown(int n) {
    return h.control("HRB580M2", std::string("GI-SNK") + (n < 10 ? "0" : "") + std::to_string(n)).value().to_int();
  }
};

TEST_F(ReturnForm, OpensComputedWithTheReturnKindsTitleAndKeys) {
  prepare(1);
  EXPECT_EQ(shown(9), 157'300);
  EXPECT_EQ(shown(20), 44'300);
  EXPECT_EQ(shown(26), 201'600);
  EXPECT_EQ(h.shows("GD-SNKKB-NM"), "");
  EXPECT_FALSE(h.control("PF10").enabled());
  EXPECT_TRUE(h.control("PF9").enabled());
  h.key("F12");
  prepare(2, 1);
  EXPECT_EQ(h.shows("GD-SNKKB-NM"), "【 確定修正申告 】");
  EXPECT_TRUE(h.control("PF10").enabled());
  h.key("F12");
  prepare(2, 4);
  EXPECT_EQ(h.shows("GD-SNKKB-NM"), "【 中間修正申告 】");
}

TEST_F(ReturnForm, PrintsByEditionAfterYes) {
  prepare(1);
  h.answer(form::box::IdNo);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "Ａ４用紙をプリンターにセットしてください");
  EXPECT_TRUE(h.print_jobs().empty());
  h.answer(form::box::IdYes);
  h.key("F2");
  // The two pages are one document.
  ASSERT_EQ(h.print_jobs().size(), 1u);
  ASSERT_EQ(h.print_jobs()[0].records.size(), 2u);
  EXPECT_EQ(h.print_jobs()[0].records[0].form, "HRB580S1");
  EXPECT_EQ(h.print_jobs()[0].records[0].bytes.size(), 622u);
  EXPECT_EQ(h.print_jobs()[0].records[1].form, "HRB580S2");
  EXPECT_EQ(h.print_jobs()[0].records[1].bytes.size(), 460u);
  w.set(W::RSTX_SINZEIRITU_SW, std::int64_t{0});
  h.answer(form::box::IdYes);
  h.key("F2");
  ASSERT_EQ(h.print_jobs().size(), 2u);
  ASSERT_EQ(h.print_jobs()[1].records.size(), 1u);
  EXPECT_EQ(h.print_jobs()[1].records[0].form, "HRB580FF");
  EXPECT_EQ(h.print_jobs()[1].records[0].bytes.size(), 660u);
}

TEST_F(ReturnForm, AFailedDestinationPrintsNoSecondPage) {
  prepare(1);
  int told = 0;
  print::set_failure_handler([&](const std::string&, const std::string&) { ++told; });
  print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=fax\n", h.dir()));
  h.answer(form::box::IdYes);
  h.key("F2");
  print::set_failure_handler(nullptr);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(h.print_jobs().empty());
}

TEST_F(ReturnForm, NotesTakeOnlyZeroOrOne) {
  prepare(1);
  w.set(W::RSTX_KBN.at(2), std::int64_t{0});
  h.key("F8");
  ASSERT_EQ(h.active().name(), "HRB580M3");
  EXPECT_FALSE(h.screen("HRB580M2").enabled());
  EXPECT_EQ(h.shows("GD-KBNNM03"), "無し");
  h.type("GI-KBN03", "1");
  h.key("Enter");
  EXPECT_EQ(h.shows("GD-KBNNM03"), "有り");
  h.type("GI-KBN02", "7");
  h.answer(form::box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "選択が間違っています");
  h.type("GI-KBN05", "1");   // typed, not confirmed: still a note
  h.key("F2");
  EXPECT_TRUE(h.screen("HRB580M2").enabled());
  EXPECT_EQ(w.get_int(W::RSTX_KBN.at(2)), 0);
  EXPECT_EQ(w.get_int(W::RSTX_KBN.at(3)), 1);
  EXPECT_EQ(w.get_int(W::RSTX_KBN.at(5)), 1);
}

TEST_F(ReturnForm, InterimAmountsCutOnEnterAndOnEveryClose) {
  prepare(1);
  h.key("F9");
  ASSERT_EQ(h.active().name(), "HRB580T1");
  h.type("GI-TYUKAN", "-150");
  h.key("Enter");
  EXPECT_EQ(h.control("GI-TYUKAN").value().to_int(), -100);
  h.type("GI-TYUKAN", "100050");
  h.key("Enter");
  EXPECT_EQ(h.control("GI-TYUKAN").value().to_int(), 100'000);
  h.type("GI-TYUKANJOUTO", "12345");   // not confirmed with Enter
  h.type("GI-KIJUN", "12345678");
  h.frame_close("HRB580T1");
  EXPECT_EQ(line(10), 100'000);
  EXPECT_EQ(line(21), 12'300);
  EXPECT_EQ(line(16), 12'345'678);
  EXPECT_EQ(w.get_int(W::RSTX_SNK.at(21)), 12'300);
  EXPECT_EQ(line(11), 57'300);
  EXPECT_EQ(line(12), 0);
  EXPECT_EQ(line(22), 32'000);
  EXPECT_EQ(line(26), 89'300);
  EXPECT_EQ(shown(26), 89'300);   // shown again without a new computation
  EXPECT_EQ(shown(21), 12'300);
}

TEST_F(ReturnForm, AmendedLineTwentySixIsTheSumOfTheNetAmounts) {
  prepare(2);
  h.key("F10");
  ASSERT_EQ(h.active().name(), "HRB580T2");
  h.type("GI-KIKAKUTE-13", "12345");
  h.key("Enter");
  EXPECT_EQ(h.control("GI-KIKAKUTE-13").value().to_int(), 12'345);
  h.type("GI-KIKAKUTE-14", "300050");   // not confirmed with Enter
  h.type("GI-KIKAKUTE-25", "84650");
  h.key("Enter");
  EXPECT_EQ(h.control("GI-KIKAKUTE-25").value().to_int(), 84'600);
  h.key("F2");
  EXPECT_EQ(line(13), 12'345);
  EXPECT_EQ(line(14), 300'000);
  EXPECT_EQ(line(26), 384'600);
  EXPECT_EQ(shown(26), 384'600);
  // The interim dialog closed on the amended return keeps the amended total.
  h.key("F9");
  h.key("F2");
  EXPECT_EQ(line(26), 384'600);
  EXPECT_EQ(line(14), 300'000);
}

}  // namespace
}  // namespace hrb
