// The start of a program of its own: its screen opens only once the program may work on the data
// (the running lock held, a start's first steps on the data folder waited for); a lock it cannot
// trust, a data folder too long for its files' paths or a control file it cannot read is told,
// and nothing opens.
#include "store/companies/program_start.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "runtime/files/file.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/running_lock.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/form/definition.h"
#include "runtime/testing/harness.h"

namespace hrb::company {
namespace {

namespace fs = std::filesystem;
using files::testing::ChildHolding;

constexpr form::Row kForm[] = {form::screen("ALONE", "単独", {0, 0, 200, 100})};

struct Quiet {
  ~Quiet() {
    files::release_running_lock();
    files::set_busy_wait(0);
    files::set_mark_turn_question({});
    files::set_group_wait_question({});
    files::set_wait_hook({});
    files::clear_group_rule();
  }
};

TEST(ProgramOfItsOwn, OpensOnlyOnceItMayWorkOnTheData) {
  const std::string turn_asked =
      "他のプログラムが起動または終了の処理中です。\r"
      "ＯＫを押すと、終わるまで待ちます。キャンセルを押すと、プログラムを終了します。";
  const std::string untrusted =
      "データフォルダのロックファイル（WINNR.LCK）を作成できないか、開けません（ｺｰﾄﾞ=[0-9][0-9]）。\r"
      "データフォルダとロックファイルに書込みができるか確認してください。プログラムを終了します。";
  const std::string too_long =
      "NRPATH.SETのデータフォルダ（D" + std::string(51, 'x') + "）が長すぎます。\r"
      "データフォルダは半角51文字（全角の文字は2文字分）以内にしてください。プログラムを終了します。";
  const std::string control_cut =
      "コントロールファイル（S0000CMK.DAT）が読めません（ｺｰﾄﾞ=92）。\r"
      "プログラムを終了して、ハルニレを起動し直してください。読める部分から作り直します。";
  enum class Beside { Nothing, AStartsFirstSteps, ALockFileOfNoUse, ADataFolderTooLong, AControlFileCutShort };
  struct Case {
    const char* what;
    Beside beside;
    int answer;   // of the box, when one comes
    bool opens;
  };
  const Case cases[] = {
      {"alone", Beside::Nothing, 0, true},
      {"a start in its first steps, waited for", Beside::AStartsFirstSteps, form::box::IdOK, true},
      {"a start in its first steps, given up", Beside::AStartsFirstSteps, form::box::IdCancel, false},
      {"a lock file that cannot be opened", Beside::ALockFileOfNoUse, form::box::IdOK, false},
      {"a data folder too long for its files' paths", Beside::ADataFolderTooLong, form::box::IdOK, false},
      // Only the program's start makes it again, in the mark's turn: told with that step.
      {"a control file cut short", Beside::AControlFileCutShort, form::box::IdOK, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    const Quiet quiet;
    h.registry().add_program_screen("ALONE", of_its_own([](form::Runtime& rt) -> std::unique_ptr<form::Program> {
      return std::make_unique<testing::ScratchScreen>(rt, form::FormDef(kForm), nullptr);
    }));
    h.registry().set_start_screen("ALONE");
    const fs::path lock = h.path("DATA/WINNR.LCK");
    if (c.beside == Beside::ALockFileOfNoUse) fs::create_directory(lock);
    if (c.beside == Beside::ADataFolderTooLong) {
      fs::create_directory(h.path("D" + std::string(51, 'x')));
      std::ofstream(h.path("NRPATH.SET"), std::ios::binary) << "D" << std::string(51, 'x') << "\r\n";
    }
    if (c.beside == Beside::AControlFileCutShort) fs::resize_file(h.path("DATA/S0000CMK.DAT"), 100);
    files::set_busy_wait(150);
    std::unique_ptr<ChildHolding> start;
    if (c.beside == Beside::AStartsFirstSteps) {
      start = std::make_unique<ChildHolding>([&] {
        if (files::hold_running_lock(lock) == files::Running::Unavailable) return false;
        static files::DataFolderTurn* kept = new files::DataFolderTurn(lock);
        return kept->taken();
      });
      ASSERT_TRUE(start->holds());
    }
    if (c.answer != 0)
      h.answer(c.answer, [&] {
        if (c.answer == form::box::IdOK && start) start->end();
      });
    EXPECT_EQ(h.start() >= 0, c.opens);
    EXPECT_EQ(h.is_open("ALONE"), c.opens);
    if (c.beside == Beside::AStartsFirstSteps) {
      EXPECT_EQ(h.last_box_text(), turn_asked);
    } else if (c.beside == Beside::ALockFileOfNoUse) {
      EXPECT_THAT(h.last_box_text(), ::testing::MatchesRegex(untrusted));
    } else if (c.beside == Beside::ADataFolderTooLong) {
      EXPECT_EQ(h.last_box_text(), too_long);
    } else if (c.beside == Beside::AControlFileCutShort) {
      EXPECT_EQ(h.last_box_text(), control_cut);
    }
    // Another program sees it at work exactly when it opened.
    start.reset();
    EXPECT_EQ(ChildHolding([&] { return files::others_running(lock); }).holds(), c.opens);
    if (fs::is_directory(lock)) fs::remove(lock);
  }
}

}  // namespace
}  // namespace hrb::company
