// The return form and its three input screens (tax/common/return_form.h) driven as a user drives
// them, through both of its settings (the simplified return HRB580M2 and the standard return
// HRB590M2): the amended title and F10 by the return kind and the period, the paper question and
// a failed destination, the notes that take only 0 or 1, the interim amounts cut to hundreds on
// Enter and on either close with the lines that follow them, the line numbers and a line too wide
// for its box, and an amended return's line 26 after either amount screen.  What each method computes and prints is tested with its return.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <string>

#include "common/file_ids.h"
#include "common/records/hrb580_work_common_area.h"
#include "common/records/hrb590_work_common_area.h"
#include "runtime/decimal/edit.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "tax/common/tests/prepared_returns.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using W580 = HRB580_WORK_COMMON_AREA;
using W590 = HRB590_WORK_COMMON_AREA;

// What the interim screen leaves after 500,050 (Enter, then 500,099 not confirmed), -1,250 for the
// local tax (not confirmed) and the base period's 12,345,678: lines 11, 12, 22 and 26 of the
// prepared work area.
struct AfterInterim {
  std::int64_t l11, l12, l22, l26;
};

struct FormCase {
  const char* screen;        // the return form
  const char* library;
  const char* notes_screen, *interim, *amended;
  int notes;                 // how many notes the method has
  int base_line;             // the line (and stored element) of the base period's taxable sales
  void (*prepare)(int kind, int period_class);
  std::int64_t (*line)(int n);   // the line as computed and shown
  std::int64_t (*kept)(int n);   // the line as stored with the period
  std::int64_t (*note)(int k);
  void (*set_note)(int k, std::int64_t v);
  std::int64_t line9;
  AfterInterim after;
  std::int64_t widest_sales;     // the widest base-period sales the interim screen takes whole
};

const FormCase kForms[] = {
    {"HRB580M2", "HRB580.DLL", "HRB580M3", "HRB580T1", "HRB580T2", 6, 16, &tax::testing::prepare_simplified,
     [](int n) { return shared::record<W580>().get_int(W580::WK_SNK.at(n)); },
     [](int n) { return shared::record<W580>().get_int(W580::RSTX_SNK.at(n)); },
     [](int k) { return shared::record<W580>().get_int(W580::RSTX_KBN.at(k)); },
     [](int k, std::int64_t v) { shared::record<W580>().set(W580::RSTX_KBN.at(k), v); }, 157'300,
     {0, 342'700, 45'500, 45'500 - 342'700}, 999'999'999},
    {"HRB590M2", "HRB590.DLL", "HRB590M3", "HRB590T1", "HRB590T2", 5, 27, &tax::testing::prepare_standard,
     [](int n) { return shared::record<W590>().get_int(W590::SNK_L.at(n)); },
     [](int n) { return shared::record<W590>().get_int(W590::RSTX_SNK.at(n)); },
     [](int k) { return shared::record<W590>().get_int(W590::RSTX_KBN.at(k)); },
     [](int k, std::int64_t v) { shared::record<W590>().set(W590::RSTX_KBN.at(k), v); }, 468'000,
     {0, 32'000, 133'200, 133'200 - 32'000}, 9'999'999'999},
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.screen; }

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

struct ReturnForm : ::testing::TestWithParam<FormCase> {
  testing::Harness h;
  const FormCase& c = GetParam();

  void open(int kind, int period_class = 1) {
    c.prepare(kind, period_class);
    ASSERT_GE(h.open(c.library, c.screen), 0);
  }
  std::int64_t shown(int n) { return h.control(c.screen, "GI-SNK" + two(n)).value().to_int(); }
};

INSTANTIATE_TEST_SUITE_P(BothMethods, ReturnForm, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.screen); });

TEST_P(ReturnForm, TheTitleAndF10FollowTheReturnKindAndThePeriod) {
  struct Row {
    int kind, period_class;
    const char* title;
  };
  for (const Row& r : {Row{1, 1, ""}, Row{1, 3, ""}, Row{2, 1, "【 確定修正申告 】"}, Row{2, 3, "【 中間修正申告 】"}}) {
    SCOPED_TRACE(std::to_string(r.kind) + "/" + std::to_string(r.period_class));
    open(r.kind, r.period_class);
    EXPECT_EQ(h.active().name(), c.screen);
    EXPECT_EQ(shown(9), c.line9);
    EXPECT_EQ(h.shows("GD-SNKKB-NM"), r.title);
    EXPECT_EQ(h.control("PF10").enabled(), r.kind == 2);
    for (const char* k : {"PF2", "PF8", "PF9", "PF12"}) EXPECT_TRUE(h.control(k).enabled()) << k;
    h.key("F12");
  }
}

TEST_P(ReturnForm, PrintsOnlyAfterThePaperQuestionAndAFailedDestinationIsToldOnce) {
  open(1);
  h.answer(form::box::IdNo);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "Ａ４用紙をプリンターにセットしてください");
  EXPECT_TRUE(h.print_jobs().empty());
  h.answer(form::box::IdYes);
  h.key("F2");
  ASSERT_EQ(h.print_jobs().size(), 1u);   // the sheets of a return are one document
  // A destination that fails on the first sheet ends the print: nothing more, told once, and
  // the form stays as it was.
  int told = 0;
  print::set_failure_handler([&](const std::string&, const std::string&) { ++told; });
  print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=fax\n", h.dir()));
  h.answer(form::box::IdYes);
  h.key("F2");
  print::set_failure_handler(nullptr);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(h.print_jobs().size(), 1u);
  EXPECT_TRUE(h.control("PF2").enabled());
}

// Another program makes company 2 current while the return form stands open on company 1, the
// company the program names: F2 tells it, once, with what the user can do from the screen, and
// prints nothing; F2 again asks for the paper and prints the return, without another word.
// (Before, the print went on without a word.)
TEST_P(ReturnForm, AnotherProgramsChangeOfCompanyIsToldOnceThenTheFormPrints) {
  fixture::make_company({});
  open(1);
  common::name_company(common::current_company_number());
  fixture::set_current(2);
  h.answer(form::box::IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "他のプログラムで現在の事業所が変更されました。\r"
            "変更後の事業所で行うときは、この画面を閉じ、メニューで事業所を確かめてください。\r"
            "この画面の事業所のまま行うときは、もう一度行ってください。");
  EXPECT_TRUE(h.print_jobs().empty());
  const std::size_t boxes = h.boxes().size();
  h.answer(form::box::IdYes);
  h.key("F2");
  EXPECT_EQ(h.boxes().size(), boxes + 1);   // the paper question alone
  EXPECT_EQ(h.print_jobs().size(), 1u);
}

TEST_P(ReturnForm, NotesStoreOnlyZeroOrOne) {
  open(1);
  for (int k = 1; k <= c.notes; ++k) c.set_note(k, k == 2 ? 1 : 0);
  h.key("F8");
  ASSERT_EQ(h.active().name(), c.notes_screen);
  EXPECT_FALSE(h.screen(c.screen).enabled());
  EXPECT_NE(h.active().find("GI-KBN" + two(c.notes)), nullptr);
  EXPECT_EQ(h.active().find("GI-KBN" + two(c.notes + 1)), nullptr);
  EXPECT_EQ(h.shows("GD-KBNNM02"), "有り");
  EXPECT_EQ(h.shows("GD-KBNNM03"), "無し");
  h.type("GI-KBN03", "1");
  h.key("Enter");
  EXPECT_EQ(h.shows("GD-KBNNM03"), "有り");
  // Any other digit is refused and leaves the note as it was.
  h.type("GI-KBN02", "7");
  h.answer(form::box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "選択が間違っています");
  h.type("GI-KBN04", "1");   // typed, not confirmed: still a note
  h.key("F2");
  EXPECT_EQ(h.active().name(), c.screen);
  EXPECT_TRUE(h.screen(c.screen).enabled());
  for (int k = 1; k <= c.notes; ++k) EXPECT_EQ(c.note(k), k >= 2 && k <= 4 ? 1 : 0) << k;
}

TEST_P(ReturnForm, InterimAmountsAreCutOnEnterAndOnEitherCloseAndTheLinesFollow) {
  for (const bool by_frame : {false, true}) {
    SCOPED_TRACE(by_frame ? "closed by its frame" : "closed by F2");
    open(1);
    h.key("F9");
    ASSERT_EQ(h.active().name(), c.interim);
    h.type("GI-TYUKAN", "-150");
    h.key("Enter");
    EXPECT_EQ(h.control("GI-TYUKAN").value().to_int(), -100);   // cut toward zero
    h.type("GI-TYUKAN", "500050");
    h.key("Enter");
    EXPECT_EQ(h.control("GI-TYUKAN").value().to_int(), 500'000);
    h.type("GI-TYUKAN", "500099");       // typed again, not confirmed with Enter
    h.type("GI-TYUKANJOUTO", "-1250");   // not confirmed with Enter
    h.type("GI-KIJUN", "12345678");
    if (by_frame)
      h.frame_close(c.interim);
    else
      h.key("F2");
    EXPECT_EQ(h.active().name(), c.screen);
    EXPECT_EQ(c.line(10), 500'000);
    EXPECT_EQ(c.kept(10), 500'000);
    EXPECT_EQ(c.line(21), -1'200);
    EXPECT_EQ(c.kept(21), -1'200);
    EXPECT_EQ(c.line(c.base_line), 12'345'678);   // the base period's sales are kept whole
    EXPECT_EQ(c.kept(c.base_line), 12'345'678);
    EXPECT_EQ(c.line(11), c.after.l11);
    EXPECT_EQ(c.line(12), c.after.l12);
    EXPECT_EQ(c.line(22), c.after.l22);
    EXPECT_EQ(c.line(26), c.after.l26);
    // Shown again as the screen left them, without a new computation.
    EXPECT_EQ(shown(12), c.after.l12);
    EXPECT_EQ(shown(21), -1'200);
    EXPECT_EQ(shown(26), c.after.l26);
    h.key("F12");
  }
}

// The base period's sales as wide as the method's screen takes them are kept whole (the standard
// method's ten digits: its sales may pass 999,999,999 yen).
TEST_P(ReturnForm, TheWidestBaseSalesAreKeptWhole) {
  open(1);
  h.key("F9");
  ASSERT_EQ(h.active().name(), c.interim);
  h.type("GI-KIJUN", std::to_string(c.widest_sales));
  h.key("F2");
  EXPECT_EQ(c.line(c.base_line), c.widest_sales);
  EXPECT_EQ(c.kept(c.base_line), c.widest_sales);
  h.key("F12");
}

// The line numbers read as numbers, 1 to 26; a line wider than its box shows the overflow mark,
// never its low digits, and every line reads back as computed: interim payments as wide as the
// screen takes give the standard return a line 26 of eleven digits.
TEST_P(ReturnForm, LineNumbersAreNumbersAndALineTooWideShowsTheMark) {
  open(1);
  for (int n = 1; n <= 26; ++n) EXPECT_EQ(h.shows("GD-LNO(" + std::to_string(n) + ")"), std::to_string(n));
  h.key("F9");
  ASSERT_EQ(h.active().name(), c.interim);
  h.type("GI-TYUKAN", std::to_string(c.widest_sales));
  h.type("GI-TYUKANJOUTO", std::to_string(c.widest_sales));
  h.key("F2");
  ASSERT_EQ(h.active().name(), c.screen);
  for (int n = 1; n <= 26; ++n) EXPECT_EQ(shown(n), c.line(n)) << "line " << n;
  const bool wide = std::llabs(c.line(26)) > all_nines(10);
  EXPECT_EQ(wide, std::string_view(c.screen) == "HRB590M2");
  if (wide) EXPECT_EQ(h.shows("GI-SNK26"), c.line(26) < 0 ? "-**********" : "**********");
  else EXPECT_EQ(h.control("GI-SNK26").text(15), EditPattern::cached("\\--,---,---,--9").format(c.line(26)));
}

TEST_P(ReturnForm, AnAmendedReturnsLine26IsTheSumOfTheNetAmountsAfterEitherScreen) {
  open(2);
  h.key("F10");
  ASSERT_EQ(h.active().name(), c.amended);
  h.type("GI-KIKAKUTE-13", "123456");
  h.key("Enter");
  EXPECT_EQ(h.control("GI-KIKAKUTE-13").value().to_int(), 123'456);   // the amounts fixed stay whole
  h.type("GI-KIKAKUTE-14", "120050");   // not confirmed with Enter
  h.type("GI-KIKAKUTE-24", "33333");
  h.type("GI-KIKAKUTE-25", "32499");
  h.key("Enter");
  EXPECT_EQ(h.control("GI-KIKAKUTE-25").value().to_int(), 32'400);
  h.key("F2");
  EXPECT_EQ(c.line(13), 123'456);
  EXPECT_EQ(c.line(14), 120'000);
  EXPECT_EQ(c.kept(14), 120'000);
  EXPECT_EQ(c.line(24), 33'333);
  EXPECT_EQ(c.line(25), 32'400);
  EXPECT_EQ(c.line(26), 152'400);
  EXPECT_EQ(shown(26), 152'400);
  // The interim screen closed on the amended return keeps the amended total.
  h.key("F9");
  h.type("GI-TYUKAN", "100000");
  h.key("F2");
  EXPECT_EQ(c.line(14), 120'000);
  EXPECT_EQ(c.line(26), 152'400);
  EXPECT_EQ(shown(26), 152'400);
}

}  // namespace
}  // namespace hrb
