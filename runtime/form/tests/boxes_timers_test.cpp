// Message boxes, the file dialog, timers, pump, and the other run-time operations.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/tests/fixture.h"
#include "runtime/platform/help.h"
#include "screen_test_util.h"

namespace hrb::form::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Runs : public ::testing::Test {
 protected:
  testing::Harness h{bare_folder()};
  std::vector<std::string> log;
  Program& open(const std::string& name = "S", std::function<void(testing::ScratchScreen&)> extra = {},
                std::function<void(FormDef&)> form = {}) {
    h.add_screen("TEST", name, [name, form] {
      FormDef f = sample(name);
      if (form) form(f);
      return f;
    }, [this, extra](testing::ScratchScreen& s) {
      if (extra) extra(s);
      log_all(s, log);
    });
    EXPECT_GT(h.open("TEST", name), 0);
    log.clear();
    h.clear_trace();
    return *h.screen(name).program();
  }
  // K.DAT made empty, and `f` open on it for update.
  static void open_empty(files::KeyedFile& f) {
    ASSERT_EQ(f.open("K.DAT", files::OpenMode::Output), "00");
    ASSERT_EQ(f.close(), "00");
    ASSERT_EQ(f.open("K.DAT", files::OpenMode::IO), "00");
  }
};

TEST_F(Runs, BoxesAreSynchronousAndAnswerByTheirButtons) {
  Program& p = open();
  h.answer(box::IdOK);
  p.message_box(sj("科目マスタが読めませんでした！") + std::string(200, ' '));
  h.answer(box::IdNo);
  EXPECT_EQ(p.message_box(sj("終了しますか？"), sj("単行仕訳の終了確認"), box::YesNo | box::IconQuestion), box::IdNo);
  h.answer(box::IdCancel);
  EXPECT_EQ(p.message_box(sj("一行目\r\n二行目\r三行目"), sj("確認"), box::YesNoCancel | box::IconExclamation), box::IdCancel);
  EXPECT_THAT(h.trace_lines(false),
              ElementsAre("box \"テスト画面\" \"科目マスタが読めませんでした！\" style=0 -> OK",
                          "box \"単行仕訳の終了確認\" \"終了しますか？\" style=36 -> NO",
                          "box \"確認\" \"一行目\\n二行目\\n三行目\" style=51 -> CANCEL"));
}

TEST_F(Runs, BoxStylesGiveButtonsDefaultAndIcon) {
  struct Case { int style; std::vector<int> answers; int def; int icon; };
  const Case cases[] = {
      {0, {1}, 1, 0},
      {box::OKCancel | box::IconInformation, {1, 2}, 1, 64},
      {box::YesNo | box::IconQuestion, {6, 7}, 6, 32},
      {box::YesNo | box::IconQuestion | box::DefaultButton2, {6, 7}, 7, 32},
      {box::YesNoCancel | box::DefaultButton2, {6, 7, 2}, 7, 0},
      {box::OKCancel | box::DefaultButton2 | box::IconExclamation, {1, 2}, 2, 48},
  };
  for (const Case& c : cases) {
    MessageBoxRequest r;
    r.style = c.style;
    EXPECT_EQ(r.answers(), c.answers) << c.style;
    EXPECT_EQ(r.default_answer(), c.def) << c.style;
    EXPECT_EQ(r.icon(), c.icon) << c.style;
  }
}

// A question whose Yes drops what was typed has No for its default button, with the icon asked
// for: Enter on it keeps the work.
TEST_F(Runs, AQuestionThatDropsTypedWorkDefaultsToNo) {
  Program& p = open();
  h.answer(box::IdYes);
  EXPECT_TRUE(p.ask_to_drop(sj("入力内容を保存せずに終了します"), sj("確認")));
  h.answer(box::IdNo);
  EXPECT_FALSE(p.ask_to_drop(sj("処理を中断しますか？"), "", 0));
  EXPECT_THAT(h.trace_lines(false), ElementsAre("box \"確認\" \"入力内容を保存せずに終了します\" style=292 -> YES",
                                                "box \"\" \"処理を中断しますか？\" style=260 -> NO"));
  bool yes = true;
  EXPECT_NONFATAL_FAILURE(yes = p.ask_to_drop(sj("よろしいですか？"), sj("確認")), "unexpected message box");
  EXPECT_FALSE(yes);   // unanswered: the default button
}

// A question a close key asks keeps its style while the screen holds no typing, so the everyday
// close is one Enter; while it holds typing (a field being typed in, a typing taken since the
// screen last kept its typing, the same figure typed again too) its default is the button that
// keeps the screen, whatever its style: No of Yes/No, Cancel of OK/Cancel and of Yes/No/Cancel.
// The typing is kept again once the screen says so or its own commit succeeds.  A key that does
// not close the screen, and a timer's tick while the close key's question is up, ask as they say.
TEST_F(Runs, ACloseKeysQuestionDefaultsToKeepingTheScreenWhileItHoldsTyping) {
  int style = box::YesNo | box::IconQuestion;
  Program& p = open("S", [&style](testing::ScratchScreen& s) {
    s.on_close("PF12", [&s, &style] { s.message_box(sj("終了しますか？"), sj("終了確認"), style); });
    s.on("B1-CLICK", [&s] { s.message_box(sj("実行しますか？"), sj("確認"), box::YesNo); });
    s.on("T1-TIMER", [&s] {
      s.timer("T1").set_active(false);
      s.message_box(sj("処理しますか？"), sj("確認"), box::YesNo);
    });
  });
  p.show(ShowMode::Show);
  std::vector<int> styles;
  std::function<void()> during;
  h.host().on_unexpected_box = [&](const MessageBoxRequest& r) {
    styles.push_back(r.style);
    if (std::function<void()> d = std::exchange(during, nullptr)) d();
    return r.default_answer();   // Enter on the box
  };
  const auto end_key = [&] {
    styles.clear();
    h.key("F12");
    return styles;
  };
  constexpr int kYes = box::YesNo | box::IconQuestion, kNo = kYes | box::DefaultButton2;
  using V = std::vector<int>;
  EXPECT_EQ(end_key(), V{kYes});            // nothing typed yet
  h.type("F1", "5");
  EXPECT_EQ(end_key(), V{kNo});             // being typed, not yet taken
  h.key("Enter");
  EXPECT_EQ(end_key(), V{kNo});             // taken
  p.typing_kept();
  EXPECT_EQ(end_key(), V{kYes});
  h.type("F1", "5");
  h.key("Enter");
  EXPECT_EQ(end_key(), V{kNo});             // the same figure typed again
  style = box::OKCancel;
  EXPECT_EQ(end_key(), V{box::OKCancel | box::DefaultButton2});
  style = box::YesNoCancel | box::IconExclamation | box::DefaultButton2;
  EXPECT_EQ(end_key(), V{box::YesNoCancel | box::IconExclamation | box::DefaultButton3});
  style = kYes;
  styles.clear();
  h.click("B1");                            // no close key: as asked
  EXPECT_EQ(styles, V{box::YesNo});
  p.timer("T1").set_active(true);
  during = [&] { h.wait(600); };            // the tick while the close question is up
  EXPECT_EQ(end_key(), (V{kNo, box::YesNo}));
  ASSERT_TRUE(p.commit().ok());
  EXPECT_EQ(end_key(), V{kYes});
  h.host().on_unexpected_box = nullptr;
}

TEST_F(Runs, AnUnexpectedBoxFailsTheTestAndAnswersItsDefault) {
  Program& p = open();
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(answer = p.message_box(sj("よろしいですか？"), sj("確認"), box::YesNo | box::DefaultButton2),
                          "unexpected message box");
  EXPECT_EQ(answer, box::IdNo);
  EXPECT_EQ(h.trace_lines(false).back(), "box \"確認\" \"よろしいですか？\" style=260 -> NO (unanswered: default button)");
  h.answer(box::IdYes);
  EXPECT_NONFATAL_FAILURE(answer = p.message_box(sj("注意")), "is no button of the box");
  EXPECT_EQ(answer, box::IdOK);
}

TEST_F(Runs, TimersAndOtherScreensRunWhileABoxIsUp) {
  Program& p = open("S", [this](testing::ScratchScreen& s) {
    s.on("B1-CLICK", [this, &s] {
      s.timer("T1").set_active(true);
      log.push_back("box answered " + std::to_string(s.message_box(sj("処理しますか？"), "", box::YesNo)));
    });
  });
  open("OTHER");
  p.show(ShowMode::Show);
  h.answer(box::IdYes, [this] {
    h.wait(1000);                                        // two ticks while the box is up
    h.rt().click(h.screen("OTHER").control("B1"));       // and a click on another screen
  });
  h.click("B1");
  EXPECT_THAT(log, ElementsAre("S T1 TIMER", "S T1 TIMER", "OTHER B1 CLICK", "box answered 6"));
}

// One action that meets the same fault again and again tells it once, whatever runs while its
// box is up (a timer's ticks, a click on another screen); the next action that meets it tells it
// again.
TEST_F(Runs, WhatRunsWhileATellOnceBoxIsUpStartsNoNewAction) {
  struct Case {
    const char* what;
    std::function<void()> during;
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"two ticks of a 10 ms timer", [this] { h.wait(20); }},
      {"a click on another screen", [this] { h.rt().click(h.screen("OTHER").control("B1")); }},
  };
  Program& p = open("S", [](testing::ScratchScreen& s) {
    s.on("B1-CLICK", [&s] {
      for (int i = 0; i < 5; ++i) s.tell_once(sj("科目マスタが読めませんでした！"));
    });
  }, [](FormDef& f) { f.timer("T9", 10).active(); });
  open("OTHER");
  p.show(ShowMode::Show);
  for (const Case& c : cases) {
    h.clear_trace();
    for (int action = 0; action < 2; ++action) {
      for (int i = 0; i < 5; ++i) h.answer(box::IdOK, c.during);   // more than one box: left over
      h.click("B1");
      EXPECT_EQ(h.host().pending_answers(), 4u) << c.what << ", action " << action;
      h.host().clear_answers();
    }
    EXPECT_EQ(h.boxes().size(), 2u) << c.what;
  }
}

TEST_F(Runs, FileDialogPathInAndOut) {
  Program& p = open();
  std::string path = text::fit("C:\\DATA\\", 260);
  h.choose("/tmp/取込.CSV");
  EXPECT_EQ(p.file_dialog(path, sj("取込ファイルの選択"), "CSV|*.CSV|ALL|*.*"), 1);
  EXPECT_EQ(path, text::fit(sj("/tmp/取込.CSV"), 260));
  h.cancel_dialog();
  EXPECT_EQ(p.file_dialog(path, "x", "ALL|*.*"), 2);
  EXPECT_EQ(path, text::fit(sj("/tmp/取込.CSV"), 260));   // a cancel leaves the path
  EXPECT_THAT(h.trace_lines(false), ElementsAre("dialog \"取込ファイルの選択\" -> /tmp/取込.CSV", "dialog \"x\" -> CANCEL"));
  form::FileDialogRequest seen;
  h.host().on_unexpected_dialog = [&](const form::FileDialogRequest& r) {
    seen = r;
    return form::FileDialogResult{2, {}};
  };
  p.file_dialog(path, "t", "CSV|*.CSV|ALL|*.*");
  ASSERT_EQ(seen.filters.size(), 2u);
  EXPECT_EQ(seen.filters[1], std::make_pair(std::string("ALL"), std::string("*.*")));
  EXPECT_EQ(seen.path, sj("/tmp/取込.CSV"));
}

TEST_F(Runs, TimersRepeatInTimeOrderUntilStoppedAlsoHiddenOrDisabled) {
  std::vector<std::string> ticks;
  Program& p = open("S", [&](testing::ScratchScreen& s) {
    s.on("T1-TIMER", [&] { ticks.push_back("T1@" + std::to_string(h.clock().elapsed_ms())); });
    s.on("T2-TIMER", [&] {
      ticks.push_back("T2@" + std::to_string(h.clock().elapsed_ms()));
      if (h.clock().elapsed_ms() >= 900) s.timer("T2").set_active(false);
    });
  }, [](FormDef& f) { f.timer("T2", 300).active(); });
  p.timer("T1").set_active(true);
  p.screen().set_enabled(false);
  p.screen().set_visible(false);
  h.wait(1100);
  EXPECT_THAT(ticks, ElementsAre("T2@300", "T1@500", "T2@600", "T2@900", "T1@1000"));
  EXPECT_EQ(h.clock().elapsed_ms(), 1100);
  p.timer("T1").set_active(false);
  h.wait(5000);
  EXPECT_EQ(ticks.size(), 5u);
}

TEST_F(Runs, AOneShotTimerThatClosesItsScreen) {
  open("S", [](testing::ScratchScreen& s) {
    s.on("T1-TIMER", [&s] {
      s.timer("T1").set_active(false);
      s.close_myself();
    });
    s.on("S-OPENED", [&s] { s.timer("T1").set_active(true); });
  });
  h.wait(499);
  EXPECT_TRUE(h.is_open("S"));
  h.wait(1);
  EXPECT_FALSE(h.is_open("S"));
  EXPECT_EQ(h.rt().next_timer_due(), std::nullopt);
}

TEST_F(Runs, PumpLetsAnF12ThroughThatCancelsALongRun) {
  bool cancel = false;
  int rounds = 0;
  open("S", [&](testing::ScratchScreen& s) {
    s.on("B1-CLICK", [&] {
      while (!cancel && rounds < 1000) {
        ++rounds;
        s.pump();
      }
    });
    s.on("PF12-CLICK", [&] {
      cancel = true;
      s.close_myself();   // waits for the running search to return
    });
  });
  h.post([&] { h.rt().press_key(Key::Enter); });
  h.post_key("F12");
  h.click("B1");
  EXPECT_TRUE(cancel);
  EXPECT_EQ(rounds, 1);   // both inputs arrived at the first pump
  EXPECT_FALSE(h.is_open("S"));
  EXPECT_EQ(log.back(), "S S CLOSE");
}

TEST_F(Runs, FilesAreCommittedAfterEachEventAndBeforeBoxesOpensAndStarts) {
  std::vector<std::string> seen;
  h.rt().set_commit_hook([&] { seen.push_back("commit"); });
  open("S", [&](testing::ScratchScreen& s) {
    s.on("B1-CLICK", [&] {
      seen.push_back("click");
      s.message_box("x");
      seen.push_back("open");
      s.open_screen("TEST", "NONE");
      s.start_program("BackUp.bat", {});
      seen.push_back("end");
    });
  });
  seen.clear();
  h.answer(box::IdOK);
  h.click("B1");
  EXPECT_THAT(seen, ElementsAre("click", "commit", "open", "commit", "end", "commit"));
}

// A commit that fails is its screen's to tell, and nothing of what it was to commit is stored then
// or later: the one the run time makes at the end of an event goes to the screen's commit_failed
// (by default a box naming the file and the code); the one a screen makes itself, where it takes
// its change as stored, comes back to it.  Before, the run time dropped the failure without a word.
TEST_F(Runs, AFailedCommitIsToldByItsScreen) {
  using files::testing::fixture::rec;
  files::KeyedFile f(files::testing::fixture::fixture_decl());
  ASSERT_NO_FATAL_FAILURE(open_empty(f));
  files::FileStatus own;
  std::filesystem::path failed;
  bool commit_itself = false;
  open("S", [&](testing::ScratchScreen& s) {
    s.on("B1-CLICK", [&] {
      ASSERT_TRUE(f.write(rec("0001", "C001", "G1").data()).ok());
      if (commit_itself) own = s.commit(&failed);
    });
  });
  const std::filesystem::path host = f.host_path();
  files::inject_fault("K.DAT", files::Op::Commit, 1, "95");
  h.answer(box::IdOK);
  h.click("B1");
  EXPECT_EQ(h.last_box_text(), "K.DAT書込エラー。 ｺｰﾄﾞ=95");
  std::string r = rec("0001", "", "");
  EXPECT_EQ(f.read(r.data()), "23");

  commit_itself = true;
  const std::size_t boxes = h.boxes().size();
  files::inject_fault("K.DAT", files::Op::Commit, 1, "95");
  h.click("B1");
  EXPECT_EQ(own, "95");
  EXPECT_EQ(failed, host);
  EXPECT_EQ(h.boxes().size(), boxes);
  EXPECT_EQ(f.read(r.data()), "23");
  h.click("B1");
  EXPECT_EQ(own, "00");
  EXPECT_EQ(f.read(r.data()), "00");
  EXPECT_EQ(f.close(), "00");
}

// A commit the run time makes before a screen's box and that fails is told then, and the screen's
// own commit later in the same action answers it too, though that commit stored what came after the
// box: what the screen wrote before the box is not stored, and a screen that tells its writes
// after a box is never told they are stored.  A later action of the user starts afresh.
TEST_F(Runs, AFailedCommitBeforeABoxIsAnsweredByTheScreensOwnCommitInTheSameAction) {
  using files::testing::fixture::rec;
  files::KeyedFile f(files::testing::fixture::fixture_decl());
  ASSERT_NO_FATAL_FAILURE(open_empty(f));
  files::FileStatus own;
  std::filesystem::path failed;
  std::string first = "0001", second = "0002";
  open("S", [&](testing::ScratchScreen& s) {
    s.on("B1-CLICK", [&] {
      ASSERT_TRUE(f.write(rec(first, "C" + first.substr(1), "G1").data()).ok());
      s.message_box("x");
      const files::FileStatus w = f.write(rec(second, "C" + second.substr(1), "G2").data());
      ASSERT_TRUE(w.ok()) << w.str();
      own = s.commit(&failed);
    });
  });
  const std::filesystem::path host = f.host_path();
  files::inject_fault("K.DAT", files::Op::Commit, 1, "95");
  h.answer(box::IdOK);
  h.answer(box::IdOK);
  const std::size_t before = h.boxes().size();
  h.click("B1");
  ASSERT_EQ(h.boxes().size(), before + 2);
  EXPECT_EQ(to_utf8(h.boxes()[before]->text), "K.DAT書込エラー。 ｺｰﾄﾞ=95");
  EXPECT_EQ(own, "95");
  EXPECT_EQ(failed, host);
  std::string r = rec("0001", "", "");
  EXPECT_EQ(f.read(r.data()), "23");
  // The next action: its commits go through, and nothing of the earlier failure is answered.
  first = "0003";
  second = "0004";
  h.answer(box::IdOK);
  h.click("B1");
  EXPECT_EQ(own, "00");
  r = rec("0003", "", "");
  EXPECT_EQ(f.read(r.data()), "00");
  EXPECT_EQ(f.close(), "00");
}

TEST_F(Runs, ProgramStartHelpBeepDisplaySize) {
  Program& p = open();
  EXPECT_EQ(p.start_program("BackUp.bat", {"\"D0007\"", sj("山田商店") + "    "}, platform::Window::Hidden), 0);
  h.set_start_result(-1);
  EXPECT_EQ(p.start_program("WINNRUP1", {}), -1);
  ASSERT_EQ(h.started_programs().size(), 2u);
  EXPECT_EQ(h.started_programs()[0].args[1], "山田商店    ");
  {
    std::ofstream f("WINNR.HLP");
    f << "1010005 " << sj("伝票番号") << "\n";
  }
  platform::set_help_file("WINNR.HLP");
  p.help_topic(1010005);
  p.help_contents();
  p.help_search(std::string(64, ' '));
  p.beep();
  EXPECT_THAT(h.trace_lines(false),
              ElementsAre("start-program BackUp.bat \"\\\"D0007\\\"\" \"山田商店    \"", "start-program WINNRUP1 -> -1",
                          "help 1010005 \"伝票番号\"", "help contents", "help keyword \"\"", "beep S"));
  EXPECT_EQ(h.beeps(), 1);
  EXPECT_EQ(p.display_size(), (Size{1024, 768}));
}

TEST_F(Runs, APrintControlHandsTheScreenWithItsGridsToThePrinter) {
  Program& p = open("S", {}, [](FormDef& f) { f.print("PRINT1"); });
  Control& g = p.grid("GD");
  g.set_rows(2);
  g.set_cell(1, 1, sj("仕訳"));
  g.set_cell_value(2, 2, 1000);
  g.set_visible(false);
  Control& pr = p.printer("PRINT1");
  pr.set_heading(sj("【　仕訳チェックリスト　】") + std::string(100, ' '));
  ASSERT_EQ(pr.print_start(), 0);
  EXPECT_EQ(pr.print_sheet(), 0);
  pr.print_stop();
  ASSERT_EQ(h.printed_screens().size(), 1u);
  const ScreenImage& img = h.printed_screens()[0];
  EXPECT_EQ(img.heading, sj("【　仕訳チェックリスト　】"));
  ASSERT_EQ(img.grids.size(), 1u);
  EXPECT_FALSE(img.grids[0].visible);
  EXPECT_EQ(img.grids[0].rows.size(), 2u);
  EXPECT_EQ(img.grids[0].rows[1][2], "  1,000");
  EXPECT_THAT(h.trace_lines(false), ElementsAre("print-screen S \"【　仕訳チェックリスト　】\" 2 rows"));
  struct NoPrinter : ScreenPrinter {
    int begin(const std::string&) override { return -1; }
    int print(const ScreenImage&) override { return -1; }
    int end() override { return 0; }
  } none;
  set_screen_printer(&none);
  EXPECT_LT(pr.print_start(), 0);   // no printer can be used
  set_screen_printer(nullptr);
}

}  // namespace
}  // namespace hrb::form::test
