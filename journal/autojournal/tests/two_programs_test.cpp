// Two programs at the link import of one text at once, as two windows, or two workstations over
// one data folder, meet there: this program's import screen (the harness) and another program
// started for real on the same installation (winnr-drive, driven line by line), over a text of
// three good lines of company 101 (travel tax included and excluded, a sale).  Each line is posted
// once, as slips 1-3 of four postings each, and each program's boxes tell what it did.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "common/records/dmt.h"
#include "journal/autojournal/session.h"
#include "runtime/files/group_lock.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/programs.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::autojournal {
namespace {

using form::box::IdOK;
using form::box::IdYes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const std::string kText =
    "000101,20240415,11000,734,,100,,電車,,0,0,0,1,,,,\r\n"
    "000101,20240416,10000,734,,100,,,,0,0,0,2,,,,\r\n"
    "000101,20240420,22000,100,,501,,売上,,0,0,0,1,,,,\r\n";

// The other program's way to the import screen (a line shown tells when it is there) and its F4,
// each box answered by its default (Yes, OK): all posted, the screen closes.
constexpr const char* kOpen = "open HRB280 HRB280\nshow GD-NO(1)\n";
constexpr const char* kUpdate = "click PF4\nwait 100\n";

// This program: the harness on a fresh installation with company 101 and the link text, its
// import screen opened on it.
struct ThisProgram {
  ThisProgram() {
    fixture::make_company();
    h.put_bytes("LINK.TXT", sj(kText));
    h.put_bytes("RB280PATH.INI", "LINK.TXT\r\n");
  }
  ~ThisProgram() { files::set_group_wait_question({}); }
  void open() {
    ASSERT_GE(h.open("HRB280.DLL", "HRB280"), 0);
    h.wait(0);
    ASSERT_EQ(h.shows("GD-NO(3)"), "3");
  }
  void answer(int answer) { h.answer(answer); }
  // The texts of this program's boxes since the last look, in order.
  std::vector<std::string> told() {
    std::vector<std::string> out;
    const std::vector<const form::TraceEntry*> boxes = h.boxes();
    for (std::size_t i = seen; i < boxes.size(); ++i) out.push_back(to_utf8(boxes[i]->text));
    seen = boxes.size();
    return out;
  }
  testing::Harness h;
  std::size_t seen = 0;
};

// The other program, its import of the text stopped in its work's build (a slow disk at that
// moment), after it read the text and looked for the lines posted; this program's question of the
// wait for another program, when it comes, lets it go on and waits (`wait_on`), or gives up, each
// question kept in `asked` (its `commit`).  Waited on, the wait gives up after a minute, a
// failure of the test: the other program, let go on, never let the turn go.
struct OtherStoppedInItsImport {
  explicit OtherStoppedInItsImport(const std::filesystem::path& dir) : program(dir, "output.made") {
    program.say(kOpen);
    stopped = program.stopped();
  }
  void on_the_question(bool wait_on) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    files::set_group_wait_question([this, wait_on, until](bool commit) {
      asked.push_back(commit);
      if (!wait_on) return false;
      if (std::chrono::steady_clock::now() >= until) {
        ADD_FAILURE() << "this program waited a minute for the other program's turn";
        return false;
      }
      program.go_on();
      return true;
    });
  }
  testing::LiveProgram program;
  bool stopped = false;
  std::vector<bool> asked;
};

// The journal's postings, counted by slip: three slips of four postings each, the totals theirs.
void posted_once() {
  std::map<std::int64_t, int> slips;
  for (const DMT::Rec& p : fixture::postings()) ++slips[p.get_int(DMT::MT_SWNO)];
  EXPECT_EQ(slips, (std::map<std::int64_t, int>{{1, 4}, {2, 4}, {3, 4}}));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

const std::string kPosted = "更新件数=3件／エラー件数=0件";

// A box's text as the other program's transcript writes it: each line break as "\n".
std::string transcribed(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' || c == '\r' ? std::string("\\n") : std::string(1, c);
  return out;
}

// The other program's import stopped inside its work's build (a slow disk at that moment), after
// it read the text and looked for lines posted: this program's F4 meanwhile waits for it, asked
// after a moment (the wait for another program's update), and posts nothing once the other's
// import is done: waited on, it is told that the work was imported again, and takes the other
// program's work up, which the other program then posts; not waited on, it is told the data in
// use.  Either way the other program posts the three lines, once.  Before, nothing held the two
// apart: this program posted the lines and wrote the text back while the other's import was under
// way, which then built its work from the text as it had read it and posted the lines again as
// slips 4-6, both told "更新件数=3件".
TEST(TwoImports, AnUpdateBesideAnotherProgramsImportWaitsAndNoLineIsPostedTwice) {
  for (const bool waited_on : {true, false}) {
    SCOPED_TRACE(waited_on ? "waited on" : "given up");
    ThisProgram me;
    ASSERT_NO_FATAL_FAILURE(me.open());
    OtherStoppedInItsImport stopped(me.h.dir());
    ASSERT_TRUE(stopped.stopped);
    testing::LiveProgram& other = stopped.program;
    stopped.on_the_question(waited_on);
    me.answer(IdYes);
    me.answer(IdOK);
    me.h.click("PF4");
    files::set_group_wait_question({});
    EXPECT_EQ(stopped.asked, std::vector<bool>{false});
    if (waited_on) {
      EXPECT_THAT(me.told(), ElementsAre("残高更新を実行しますか？", Work::superseded_message(Work::At::Update)));
      // The lines shown again as the other program's work holds them.
      EXPECT_EQ(me.h.shows("GD-NO(3)"), "3");
    } else {
      EXPECT_THAT(me.told(), ElementsAre("残高更新を実行しますか？",
                                    "会計リンクデータは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r変換登録を中止します。\r"
                                    "他のプログラムの処理が終わってから、もう一度行ってください。"));
    }
    EXPECT_THAT(fixture::postings(), IsEmpty());
    other.go_on();
    ASSERT_THAT(other.transcript_until("GD-NO(1)"), Not(HasSubstr("box")));
    other.say(kUpdate);
    EXPECT_THAT(other.transcript_until("close HRB280"), HasSubstr(kPosted));
    EXPECT_EQ(other.quit(), 0) << other.transcript();
    posted_once();
    EXPECT_FALSE(me.h.exists("LINK.TXT"));
  }
}

// Two programs opening the import of one text at once: this program's import, beside the other's
// stopped in its work's build, waits for it (asked after a moment), then builds its own and shows
// the lines; it posts them, and the other program, at its F4, finds its work taken over and posts
// nothing.  Before, the two imports made their work files anew under one work name at once: one
// of them was told "会計リンクワーク（D0001PB.DAT）を作成できません（ｺｰﾄﾞ=35）。" and showed nothing.
TEST(TwoImports, AnImportBesideAnotherProgramsImportWaitsForIt) {
  ThisProgram me;
  OtherStoppedInItsImport stopped(me.h.dir());
  ASSERT_TRUE(stopped.stopped);
  testing::LiveProgram& other = stopped.program;
  stopped.on_the_question(true);
  ASSERT_NO_FATAL_FAILURE(me.open());
  files::set_group_wait_question({});
  EXPECT_EQ(stopped.asked, std::vector<bool>{false});
  EXPECT_THAT(me.told(), IsEmpty());
  ASSERT_THAT(other.transcript_until("GD-NO(1)"), Not(HasSubstr("box")));
  me.answer(IdYes);
  me.answer(IdOK);
  me.answer(IdYes);
  me.h.click("PF4");
  EXPECT_THAT(me.told(), ElementsAre("残高更新を実行しますか？", kPosted, "すべて更新出来ましたので、処理を終了しますか？"));
  other.say(kUpdate);
  const std::string other_told = other.transcript_until("会計リンクファイルがありません");
  EXPECT_THAT(other_told, HasSubstr(transcribed(Work::superseded_message(Work::At::Update))));
  EXPECT_THAT(other_told, Not(HasSubstr("更新件数")));
  EXPECT_EQ(other.quit(), 0) << other.transcript();
  posted_once();
}

// This screen's work taken over by another program since it read the text: the other program
// imported the text again, and posted it all (the text and the work gone), or posts it after this
// one; or this screen ends.  The screen stores and posts nothing of its rows, tells why, and shows
// the lines as they stand (none when the text is gone; the other program's, which the two then
// share, while it stands); the program that posts second is told the same and posts nothing.
// Before, this screen's row was written into a work file no longer there and told as a failed
// write, its F4 stopped on its work file as an input-output error and closed, and its F12 wrote
// the text back and built the work again under the other program, whose F4 then failed so.
TEST(TwoImports, AScreenWhoseWorkAnotherProgramTookOverPostsAndStoresNothingOfIt) {
  enum class Then { OtherPostsFirst, ThisPostsAfterReadingAgain, ThisEnds };
  for (const Then then : {Then::OtherPostsFirst, Then::ThisPostsAfterReadingAgain, Then::ThisEnds}) {
    SCOPED_TRACE(static_cast<int>(then));
    ThisProgram me;
    ASSERT_NO_FATAL_FAILURE(me.open());
    testing::LiveProgram other(me.h.dir());
    other.say(kOpen);
    ASSERT_THAT(other.transcript_until("GD-NO(1)"), Not(HasSubstr("box")));
    std::string other_told;
    switch (then) {
      case Then::OtherPostsFirst:
        other.say(kUpdate);
        ASSERT_THAT(other.transcript_until("close HRB280"), HasSubstr(kPosted));
        ASSERT_TRUE(me.h.type("I-TEK2(1)", "直した摘要"));   // a row changed on this screen
        me.answer(IdOK);
        me.answer(IdOK);
        me.h.click("PF4");
        // Told before the update is asked for.
        EXPECT_THAT(me.told(), ElementsAre(Work::superseded_message(Work::At::Update), "会計リンクファイルがありません"));
        break;
      case Then::ThisPostsAfterReadingAgain:
        me.answer(IdOK);
        me.h.click("PF4");
        EXPECT_THAT(me.told(), ElementsAre(Work::superseded_message(Work::At::Update)));
        EXPECT_EQ(me.h.shows("GD-NO(3)"), "3");
        me.answer(IdYes);
        me.answer(IdOK);
        me.answer(IdYes);   // every line posted: the screen ends
        me.h.click("PF4");
        EXPECT_THAT(me.told(), ElementsAre("残高更新を実行しますか？", kPosted, "すべて更新出来ましたので、処理を終了しますか？"));
        other.say(kUpdate);
        other_told = other.transcript_until("会計リンクファイルがありません");
        EXPECT_THAT(other_told, HasSubstr(transcribed(Work::superseded_message(Work::At::Update))));
        EXPECT_THAT(other_told, Not(HasSubstr("更新件数")));
        break;
      case Then::ThisEnds:
        me.answer(IdYes);
        me.answer(IdOK);
        me.h.click("PF12");
        EXPECT_THAT(me.told(), ElementsAre("終了しますか？", Work::superseded_message(Work::At::End)));
        EXPECT_FALSE(me.h.is_open("HRB280"));
        EXPECT_EQ(to_utf8(me.h.bytes("LINK.TXT")), kText);
        other.say(kUpdate);
        EXPECT_THAT(other.transcript_until("close HRB280"), HasSubstr(kPosted));
        break;
    }
    EXPECT_EQ(other.quit(), 0) << other.transcript();
    posted_once();
  }
}

}  // namespace
}  // namespace hrb::autojournal
