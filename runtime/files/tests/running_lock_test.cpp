// The running lock: what it tells of other programs at work on the data folder, when the lock
// file is there, when it was removed or replaced under a program that holds it, and when it
// cannot be opened; the mark's turn another program keeps, and what this program does while it
// waits for another.
#include "runtime/files/running_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/files/failed_call.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/tests/fixture.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/files/tests/test_dir.h"
#include "runtime/testing/fail_calls.h"

namespace hrb::files {
namespace {

namespace fs = std::filesystem;
using testing::ChildHolding;
using testing::FileHolder;
using testing::OtherProgram;

class RunningLockTest : public testing::TestDir {
 protected:
  void SetUp() override {
    TestDir::SetUp();
    fs::create_directories(path("DATA"));
  }
  void TearDown() override {
    release_running_lock();
    set_mark_turn_question({});
    set_wait_hook({});
    set_busy_wait(0);
    TestDir::TearDown();
  }
  fs::path lock() const { return path("DATA/WINNR.LCK"); }
  // For another program stopped inside the mark's turn (its start's first steps, or its end):
  // it keeps the turn until it ends.
  std::function<bool()> keep_the_turn() const {
    return [this] {
      if (hold_running_lock(lock()) == Running::Unavailable) return false;
      static MarkTurn* kept = new MarkTurn;
      return kept->taken();
    };
  }
};

TEST_F(RunningLockTest, AnotherProgramIsSeenWhileItHoldsTheLock) {
  EXPECT_FALSE(others_running(lock()));
  {
    OtherProgram other(lock());
    ASSERT_TRUE(other.holds());
    EXPECT_TRUE(others_running(lock()));   // looked at without taking it
    EXPECT_EQ(hold_running_lock(lock()), Running::Others);
    EXPECT_TRUE(others_running());
  }
  EXPECT_FALSE(others_running());
  EXPECT_EQ(hold_running_lock(lock()), Running::Alone);
}

// The data in another folder than the control file: the lock is held on both lock files, and a
// program that holds either of them (another installation's over the same data folder, one of
// this installation) is another program at work, to the question of the program's files (the
// recovery's, by the control file's lock file) as to the plain one.  The turn of each file is its
// own: another program's start in its first steps on the data folder keeps that turn, not the
// mark's.  The company locks of the data folder lie on the running lock's file there.
TEST_F(RunningLockTest, TheDataFolderOfAnotherFolderIsHeldToo) {
  fs::create_directories(path("DATA2"));
  const fs::path data = path("DATA2/WINNR.LCK");
  ASSERT_EQ(hold_running_lock({lock(), data}), Running::Alone);
  EXPECT_FALSE(others_running());
  EXPECT_TRUE(fs::exists(data));
  EXPECT_GE(running_lock_descriptor(path("DATA2")).fd, 0);
  for (const fs::path& theirs : {data, lock()}) {
    SCOPED_TRACE(theirs.string());
    OtherProgram other(theirs);
    ASSERT_TRUE(other.holds());
    EXPECT_TRUE(others_running());
    EXPECT_TRUE(others_running(lock()));
    EXPECT_EQ(hold_running_lock({lock(), data}), Running::Others);
  }
  EXPECT_FALSE(others_running(lock()));
  set_busy_wait(100);
  fs::create_directories(path("DATA3"));
  {
    ChildHolding first_steps([&] {
      if (hold_running_lock({path("DATA3/WINNR.LCK"), data}) == Running::Unavailable) return false;
      static DataFolderTurn* kept = new DataFolderTurn(data);
      return kept->taken();
    });
    ASSERT_TRUE(first_steps.holds());
    EXPECT_FALSE(DataFolderTurn(data).taken());
    EXPECT_TRUE(MarkTurn().taken());
  }
  EXPECT_TRUE(DataFolderTurn(data).taken());
}

// One lock file named two ways (the data folder's path spelt otherwise): held once, so the
// program never sees its own lock as another program's, and a second call with the same names
// only tells.
TEST_F(RunningLockTest, OneFileUnderTwoNamesIsHeldOnce) {
  const fs::path other_name = path("DATA/../DATA/WINNR.LCK");
  ASSERT_EQ(hold_running_lock({lock(), other_name}), Running::Alone);
  EXPECT_FALSE(others_running());
  EXPECT_FALSE(others_running(other_name));
  const RunningLockFile held = running_lock_descriptor(path("DATA"));
  EXPECT_EQ(hold_running_lock({lock(), other_name}), Running::Alone);
  EXPECT_EQ(running_lock_descriptor(path("DATA")).hold, held.hold);
  EXPECT_TRUE(DataFolderTurn(other_name).taken());
  OtherProgram other(lock());
  ASSERT_TRUE(other.holds());
  EXPECT_TRUE(others_running(other_name));
}

// The lock file removed, or removed and made again, under a program that holds it: the file found
// locks nothing for that program, and the folder tells that it is at work.
TEST_F(RunningLockTest, ALockFileReplacedUnderARunningProgramIsSeen) {
  for (const bool made_again : {false, true}) {
    SCOPED_TRACE(made_again ? "made again" : "removed");
    OtherProgram other(lock());
    ASSERT_TRUE(other.holds());
    fs::remove(lock());
    if (made_again) put("DATA/WINNR.LCK", "");
    EXPECT_TRUE(others_running(lock()));
    EXPECT_EQ(hold_running_lock(lock()), Running::Replaced);
    EXPECT_FALSE(others_running());   // nothing is held
    other.end();
    EXPECT_EQ(hold_running_lock(lock()), Running::Alone);   // the file made anew
    EXPECT_TRUE(fs::exists(lock()));
    release_running_lock();
  }
}

// The company locks of the folder a program runs on are taken on the file its running lock holds:
// with the folder's entry of it removed, they are still the ones the programs at work see, and
// no second lock file is made.
TEST_F(RunningLockTest, TheCompanyLocksAreOnTheFileTheRunningLockHolds) {
  const fs::path other_folder = path("OTHER");
  fs::create_directories(other_folder);
  ASSERT_EQ(hold_running_lock(lock()), Running::Alone);
  // Another program at work, which asks for company 7 when told to.
  ChildHolding other([&] { return hold_running_lock(lock()) == Running::Others; },
                     [&] { return GroupCommit(path("DATA"), 7).try_take().ok(); });
  ASSERT_TRUE(other.holds());
  fs::remove(lock());
  GroupCommit c(path("DATA"), 7);
  EXPECT_TRUE(c.take().ok());
  EXPECT_FALSE(fs::exists(lock()));
  EXPECT_FALSE(other.ask());   // it sees company 7 taken
  c.release();
  EXPECT_TRUE(other.ask());
  // Another folder has a lock file of its own.
  GroupCommit elsewhere(other_folder, 7);
  EXPECT_TRUE(elsewhere.take().ok());
  EXPECT_TRUE(fs::exists(other_folder / "WINNR.LCK"));
}

// Let go, the running lock leaves nothing another program sees, whatever company locks were
// taken on its file, given back or still held; taken again, it holds the companies anew, and a
// hold counted before the release gives back nothing of them, whenever it is given back.  A
// company held while the lock is let go is held on a lock file of the folder's own, and once it is
// given back the companies are held on the running lock's file again.  A company of another
// folder is held and given back as ever.
TEST_F(RunningLockTest, ALockLetGoLeavesNothingBehind) {
  GroupRule rule;
  rule.group_of = [](const fs::path& f) { return f.filename() == "D0007MT.DAT" ? 7 : 0; };
  set_group_rule(rule);
  fs::create_directories(path("OTHER"));
  // What another program sees: a program at work, company 7 held.
  using Seen = std::pair<bool, bool>;
  auto seen = [&] {
    ChildHolding look([&] { return others_running(lock()); },
                      [&] { return !GroupCommit(path("DATA"), 7).try_take().ok(); });
    return Seen{look.holds(), look.ask()};
  };
  auto elsewhere_taken = [&] { return ChildHolding([&] { return !GroupCommit(path("OTHER"), 7).try_take().ok(); }).holds(); };
  // When the hold of company 7 taken under the first lock is given back, and whether another is
  // taken while the lock is let go (and given back once it is taken again).
  enum class Back { BeforeTheRelease, WhileLetGo, AfterTakenAgain };
  const struct {
    const char* name;
    Back back;
    bool taken_while_let_go;
  } cases[] = {
      {"the company locks given back", Back::BeforeTheRelease, false},
      {"a company hold given back while the lock is let go", Back::WhileLetGo, false},
      {"a company hold left", Back::AfterTakenAgain, false},
      {"a company held while the lock is let go", Back::BeforeTheRelease, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_EQ(hold_running_lock(lock()), Running::Alone);
    GroupCommit c(path("DATA"), 7);
    ASSERT_TRUE(c.take().ok());
    c.release();
    GroupHold reading;
    ASSERT_TRUE(reading.take(path("DATA/D0007MT.DAT")).ok());
    if (k.back == Back::BeforeTheRelease) reading.release();
    GroupHold elsewhere;
    ASSERT_TRUE(elsewhere.take(path("OTHER/D0007MT.DAT")).ok());
    EXPECT_EQ(seen(), Seen(true, k.back != Back::BeforeTheRelease));
    release_running_lock();
    EXPECT_EQ(seen(), Seen(false, false));
    EXPECT_TRUE(elsewhere_taken());
    if (k.back == Back::WhileLetGo) reading.release();
    GroupHold meanwhile;
    if (k.taken_while_let_go) {
      ASSERT_TRUE(meanwhile.take(path("DATA/D0007MT.DAT")).ok());
      EXPECT_EQ(seen(), Seen(false, true));
    }
    ASSERT_EQ(hold_running_lock(lock()), Running::Alone);
    GroupHold again;
    ASSERT_TRUE(again.take(path("DATA/D0007MT.DAT")).ok());
    reading.release();
    meanwhile.release();
    EXPECT_EQ(seen(), Seen(true, true));
    again.release();
    EXPECT_EQ(seen(), Seen(true, false));
    elsewhere.release();
    EXPECT_FALSE(elsewhere_taken());
    // Held when the lock is let go, a company goes with it.
    ASSERT_TRUE(again.take(path("DATA/D0007MT.DAT")).ok());
    EXPECT_EQ(seen(), Seen(true, true));
    release_running_lock();
    EXPECT_EQ(seen(), Seen(false, false));
    again.release();
  }
  clear_group_rule();
}

// A child made by fork is another program: it holds nothing of its parent's running lock, so it
// sees its parent at work, a company it takes is refused to its parent, and the parent's lock let
// go while the child lives is let go.
TEST_F(RunningLockTest, AForkedChildHoldsNothingOfItsParents) {
  ASSERT_EQ(hold_running_lock(lock()), Running::Alone);
  std::optional<GroupCommit> taken;
  ChildHolding child([&] { return taken.emplace(path("DATA"), 7).try_take().ok(); },
                     [&] { return others_running() == false && others_running(lock()); });
  ASSERT_TRUE(child.holds());
  EXPECT_TRUE(child.ask());
  EXPECT_EQ(GroupCommit(path("DATA"), 7).try_take(), status::kLocked);
  child.end();
  EXPECT_TRUE(GroupCommit(path("DATA"), 7).try_take().ok());
  ChildHolding idle([] { return true; });
  release_running_lock();
  EXPECT_FALSE(others_running(lock()));
}

// The mark's turn kept by another program is waited for as long as the busy wait, then asked
// about: without a question, or answered not to wait on, the turn is not taken, and the program
// cannot take the mark for its own; answered to wait on, it is taken once the other lets it go.
TEST_F(RunningLockTest, AMarkTurnAnotherProgramKeepsIsWaitedForThenAskedAbout) {
  ASSERT_EQ(hold_running_lock(lock()), Running::Alone);
  set_busy_wait(100);
  struct Case {
    const char* what;
    bool question, wait_on, taken;
  };
  for (const Case& c : {Case{"no question", false, false, false}, Case{"not to wait on", true, false, false},
                        Case{"to wait on, the other ending", true, true, true}}) {
    SCOPED_TRACE(c.what);
    ChildHolding keeper(keep_the_turn());
    ASSERT_TRUE(keeper.holds());
    int asked = 0;
    if (c.question)
      set_mark_turn_question([&](TurnFor) {
        ++asked;
        if (c.wait_on) keeper.end();
        return c.wait_on;
      });
    else
      set_mark_turn_question({});
    MarkTurn turn;
    EXPECT_EQ(turn.taken(), c.taken);
    EXPECT_EQ(turn.outcome(), c.taken ? TurnOutcome::Taken : TurnOutcome::GivenUp);
    EXPECT_EQ(turn.others_hold_mark(), !c.taken);
    EXPECT_EQ(asked, c.question ? 1 : 0);
  }
}

// Every wait for another program calls the wait hook now and then, so that the program's windows
// are drawn meanwhile: for the mark's turn, for a company's lock, for a lock SQLite waits for.
TEST_F(RunningLockTest, EveryWaitForAnotherProgramCallsTheWaitHook) {
  using namespace testing::fixture;
  ASSERT_EQ(hold_running_lock(lock()), Running::Alone);
  {
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open("DATA\\D0007MT.DAT", OpenMode::Output), "00");
    ASSERT_EQ(f.close(), "00");
  }
  set_group_rule({.group_of = [](const fs::path&) { return 7; }, .unfinished = {}, .finish = {}});
  struct Case {
    const char* what;
    std::function<std::shared_ptr<ChildHolding>()> other;
    std::function<bool()> wait;   // true: what it waited for was refused, as it should be
  };
  const Case cases[] = {
      {"the mark's turn", [this] { return std::make_shared<ChildHolding>(keep_the_turn()); }, [] { return !MarkTurn().taken(); }},
      {"a company's lock",
       [this] {
         return std::make_shared<ChildHolding>([this] {
           static GroupCommit* c = new GroupCommit(path("DATA"), 7);
           return c->try_take().ok();
         });
       },
       [this] { return GroupHold().take(path("DATA/D0007MT.DAT")) == status::kLocked; }},
      {"a lock SQLite waits for",
       [this] { return std::shared_ptr<ChildHolding>(new FileHolder(path("DATA/D0007MT.DAT"), true)); },
       [] {
         KeyedFile f(fixture_decl());
         return f.open("DATA\\D0007MT.DAT", OpenMode::Input) == status::kLocked;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::shared_ptr<ChildHolding> other = c.other();
    ASSERT_TRUE(other->holds());
    set_busy_wait(450);
    int calls = 0;
    set_wait_hook([&] { ++calls; });
    EXPECT_TRUE(c.wait());
    set_wait_hook({});
    set_busy_wait(0);
    EXPECT_GE(calls, 3);
  }
  clear_group_rule();
}

// A turn whose lock call the system fails is that failure at once, kept with the lock call it was
// (an input-output error, "95"), never waited for nor asked about as another program's turn; a
// turn another program keeps is no failure, and given up it is told apart from a program without
// the running lock, which has no turn to take.
TEST_F(RunningLockTest, ATurnWhoseLockCallFailsIsThatFailureAtOnce) {
  const fs::path data = path("DATA2/WINNR.LCK");
  fs::create_directories(data.parent_path());
  ASSERT_EQ(hold_running_lock({lock(), data}), Running::Alone);
  set_busy_wait(2000);
  int asked = 0;
  set_mark_turn_question([&](TurnFor) {
    ++asked;
    return false;
  });
  struct Case {
    const char* what;
    std::function<FileStatus()> turn;
  };
  const Case cases[] = {
      {"the mark's",
       [] {
         const MarkTurn t;
         EXPECT_EQ(t.outcome(), TurnOutcome::Failed);
         return t.failure();
       }},
      {"the data folder's", [&] { return DataFolderTurn(data).failure(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto began = std::chrono::steady_clock::now();
    FileStatus failed;
    {
      const hrb::testing::FailingCalls fault(hrb::testing::kLock, "WINNR.LCK", 1, EIO);
      failed = c.turn();
      EXPECT_EQ(hrb::testing::FailCalls::failed(), 1);
    }
    EXPECT_EQ(failed, status::kIoError);
    const FailedCall call = failed_call_of(failed);
    EXPECT_EQ(call.kind, FailedCall::Kind::Lock);
    EXPECT_EQ(call.file.filename(), "WINNR.LCK");
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(1000));   // not waited for
    EXPECT_EQ(asked, 0);
  }
  // Kept by another program: waited for, asked about and given up, no failure of a call.
  set_busy_wait(100);
  ChildHolding keeper(keep_the_turn());
  ASSERT_TRUE(keeper.holds());
  MarkTurn turn;
  EXPECT_FALSE(turn.taken());
  EXPECT_EQ(turn.outcome(), TurnOutcome::GivenUp);
  EXPECT_TRUE(turn.failure().ok());
  EXPECT_EQ(asked, 1);
  // Without the running lock there is no turn to take: told apart from one given up.
  release_running_lock();
  EXPECT_EQ(ControlRecordTurn().outcome(), TurnOutcome::NoRunningLock);
}

TEST_F(RunningLockTest, ALockFileThatCannotBeOpenedIsUnavailable) {
  fs::create_directory(lock());   // not a file: no one opens it for writing, root neither
  FileStatus why;
  EXPECT_EQ(hold_running_lock(lock(), &why), Running::Unavailable);
  EXPECT_FALSE(why.ok());
  EXPECT_FALSE(others_running());
  // Missing in a folder where nothing can be made.
  EXPECT_EQ(hold_running_lock(path("NO-SUCH/WINNR.LCK"), &why), Running::Unavailable);
  EXPECT_EQ(why, status::kMissing);
}

}  // namespace
}  // namespace hrb::files
