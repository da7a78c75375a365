#include <fstream>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "runtime/platform/clock.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::testing {
namespace {

namespace fs = std::filesystem;

form::FormDef small() {
  form::FormDef f("SM", sj("小画面"), {0, 0, 300, 200});
  f.field("F1", {10, 10, 60, 20}, "ZZZ9");
  f.fkey("PF12", form::Key::F12, {10, 170, 80, 24}, sj("終了"));
  return f;
}

TEST(Harness, EachTestRunsInAFreshInstallationFolder) {
  fs::path where;
  {
    Harness h;
    where = h.dir();
    EXPECT_EQ(fs::current_path(), where);
    EXPECT_TRUE(fs::is_directory(where / "DATA") || fs::exists(where / "NRPATH.SET"));
    std::ofstream(h.path("DATA/X.DAT")) << "x";
    EXPECT_TRUE(h.exists("DATA/X.DAT"));
  }
  EXPECT_FALSE(fs::exists(where));
  EXPECT_NE(fs::current_path(), where);
  Harness again;
  EXPECT_NE(again.dir(), where);
  EXPECT_FALSE(again.exists("DATA/X.DAT"));
}

TEST(Harness, TheVirtualClockIsTheProgramsDate) {
  HarnessOptions o;
  o.start = {2019, 4, 30, 23, 59, 0, 0};
  Harness h(o);
  EXPECT_EQ(platform::now().yyyymmdd(), 20190430);
  h.wait(60 * 1000);
  EXPECT_EQ(platform::now().yyyymmdd(), 20190501);
  h.set_date(2020, 3, 31);
  EXPECT_EQ(platform::now().yyyymmdd(), 20200331);
}

TEST(Harness, AnswersAreUsedInOrderAndLeftoversFailTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        Harness h;
        h.add_screen("T", "SM", small, [](ScratchScreen& s) {
          s.on("PF12-CLICK", [&s] {
            if (s.message_box(sj("終了しますか？"), sj("確認"), form::box::YesNo) == form::box::IdYes) s.close_myself();
          });
        });
        h.open("T", "SM");
        h.answer(form::box::IdNo);
        h.answer(form::box::IdYes);
        h.answer(form::box::IdYes);   // never asked for
        h.key("F12");
        EXPECT_TRUE(h.is_open("SM"));
        h.key("F12");
        EXPECT_FALSE(h.is_open("SM"));
        EXPECT_EQ(h.last_box_text(), "終了しますか？");
      },
      "queued but never asked for");
}

// A program that asks again after every answer, as a check for a medium asks until one is put
// in, never ends a test that has no answer queued for it: the harness stops the test at the
// fifth box or dialog its own answers failed, or, where the test answers the boxes itself, at
// the tenth time one action meets the same box, with a std::runtime_error that names what was
// asked.  The screen gives up after 1000 asks, so that the test ends even where the harness does
// not stop it.
TEST(Harness, AProgramThatAsksAgainAfterEveryAnswerIsStopped) {
  enum class Asks { Box, Dialog };
  struct Case {
    const char* what;
    Asks asks;
    bool answered_by_the_test;   // host().on_unexpected_box answers instead of the harness
    int asked;                   // asks when the run ended
    int failures;                // the harness's own: one a box or dialog
    const char* stopped;         // in what the stop says; "" when the run was not stopped
  };
  const Case cases[] = {
      {"a box", Asks::Box, false, 5, 5, "保存装置(USB)等が入っていません。"},
      {"a dialog", Asks::Dialog, false, 5, 5, "file dialog \"ファイルを開く\""},
      {"a box the test answers", Asks::Box, true, 10, 0, "came 10 times in a row in one action"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int asked = 0;
    std::string stopped;
    ::testing::TestPartResultArray failures;
    {
      const ::testing::ScopedFakeTestPartResultReporter keep(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                             &failures);
      Harness h({.mkinstall = false});
      h.add_screen("T", "SM", small, [&](ScratchScreen& s) {
        s.on("PF12-CLICK", [&] {
          for (int n = 0; n < 1000; ++n) {
            ++asked;
            std::string path;
            if (c.asks == Asks::Box ? s.message_box(sj("保存装置(USB)等が入っていません。"), sj("登録"), form::box::OKCancel) != form::box::IdOK
                                    : s.file_dialog(path, sj("ファイルを開く"), sj("*.DAT|*.DAT")) == 1)
              return;
          }
        });
      });
      if (c.answered_by_the_test)
        h.host().on_unexpected_box = [](const form::MessageBoxRequest&) { return form::box::IdOK; };
      h.open("T", "SM");
      try {
        h.key("F12");
      } catch (const std::runtime_error& e) {
        stopped = e.what();
      }
    }
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(failures.size(), c.failures);
    EXPECT_THAT(stopped, ::testing::HasSubstr(c.stopped));
  }
}

// The same box once in each of many actions, answered by the test, is no program asking again.
TEST(Harness, TheSameBoxInEachActionIsNotStopped) {
  Harness h({.mkinstall = false});
  int asked = 0;
  h.add_screen("T", "SM", small, [&](ScratchScreen& s) {
    s.on("PF12-CLICK", [&] {
      ++asked;
      s.message_box(sj("登録しました。"));
    });
  });
  h.host().on_unexpected_box = [](const form::MessageBoxRequest&) { return form::box::IdOK; };
  h.open("T", "SM");
  for (int a = 0; a < 30; ++a) EXPECT_NO_THROW(h.key("F12"));
  EXPECT_EQ(asked, 30);
}

TEST(Harness, ReadsControlsByNameAndArrayElement) {
  Harness h;
  h.add_screen("T", "SM", [] {
    form::FormDef f = small();
    f.field("ROW", {0, 0, 10, 10}, "ZZ9").array(3);
    return f;
  });
  h.open("T", "SM");
  h.type("ROW(2)", "42");
  h.key("Tab");
  EXPECT_EQ(h.shows("ROW(2)"), "42");
  EXPECT_EQ(h.control("ROW(2)").element(), 2);
  EXPECT_EQ(h.control("SM", "ROW(3)").element(), 3);
  EXPECT_THAT(h.events(), ::testing::IsEmpty());   // nothing was bound
  EXPECT_THAT(h.trace_lines(), ::testing::Contains("event SM ROW(2) EDIT(1) -"));
  EXPECT_THROW(h.control("NOPE"), std::out_of_range);
  EXPECT_THROW(h.key("F13"), std::invalid_argument);
}

// A screen's print control hands its grid to the print layer as a grid job, which the harness
// captures.
TEST(Harness, ScreenPrintsReachThePrintLayer) {
  Harness h;
  h.add_screen("T", "SM", [] {
    form::FormDef f = small();
    f.grid("TABLE1", {0, 0, 300, 100}, 0, {form::col(sj("番号"), 55), form::num_col(sj("金額"), 150, "---,---,--9")})
        .hidden();
    f.print("PRINT1");
    return f;
  }, [](ScratchScreen& s) {
    s.on("PF12-CLICK", [&s] {
      form::Control& g = s.grid("TABLE1");
      g.set_rows(2);
      g.set_cell(1, 1, "1");
      g.set_cell_value(1, 2, 12000);
      form::Control& p = s.printer("PRINT1");
      p.set_heading(sj("【　仕訳チェックリスト　】"));
      if (p.print_start() >= 0) p.print_sheet();
      p.print_stop();
    });
  });
  h.open("T", "SM");
  h.key("F12");
  ASSERT_EQ(h.print_jobs().size(), 1u);
  const print::Job& job = h.print_jobs()[0];
  ASSERT_TRUE(job.grid.has_value());
  EXPECT_EQ(job.grid->heading, sj("【　仕訳チェックリスト　】"));
  ASSERT_EQ(job.grid->columns.size(), 2u);    // the empty row-caption column is left out
  EXPECT_EQ(job.grid->columns[1].align, print::GridColumn::Align::Right);
  ASSERT_EQ(job.grid->rows.size(), 2u);
  EXPECT_EQ(job.grid->rows[0][1], "     12,000");
  EXPECT_EQ(h.printed_screens().size(), 1u);
}

}  // namespace
}  // namespace hrb::testing
