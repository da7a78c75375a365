// The lock of a group of files committed together by renames: a commit waits for the programs
// that have the group's files open, an open waits for another program's commit, a commit a
// killed program left is finished by the first open, and within one program the holds nest.
#include "runtime/files/group_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "runtime/files/flat_file.h"
#include "runtime/files/kill_point.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/files/tests/test_dir.h"
#include "runtime/testing/fail_calls.h"

namespace hrb::files {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing::ChildHolding;
using testing::TestDir;

// Files "G0001A.DAT", "G0001B.DAT" ... belong to group 1; its marker is G0001.CMT, and its commit
// renames G0001A.NEW over G0001A.DAT.
class GroupLockTest : public TestDir {
 protected:
  int finished = 0;
  std::vector<bool> asked;   // the `commit` of each question
  bool answer = false;

  void SetUp() override {
    TestDir::SetUp();
    fs::create_directories(path("DATA"));
    set_busy_wait(100);
    GroupRule rule;
    rule.group_of = [](const fs::path& f) {
      const std::string n = f.filename().string();
      return n.size() > 5 && n[0] == 'G' && f.extension() == ".DAT" ? std::stoi(n.substr(1, 4)) : 0;
    };
    rule.unfinished = [](const fs::path& folder, int n) { return n == 1 && fs::exists(folder / "G0001.CMT"); };
    rule.finish = [this](const fs::path& folder, int) {
      ++finished;
      fs::rename(folder / "G0001A.NEW", folder / "G0001A.DAT");
      fs::remove(folder / "G0001.CMT");
      return true;
    };
    set_group_rule(rule);
  }
  void TearDown() override {
    clear_group_rule();
    set_group_wait_question({});
    set_busy_wait(0);
    TestDir::TearDown();
  }
  void ask_and(bool yes) {
    answer = yes;
    set_group_wait_question([this](bool commit) {
      asked.push_back(commit);
      return answer;
    });
  }
  std::string first_record(const char* name) {
    SequentialFile f(3);
    std::string r(3, ' ');
    if (!f.open(name, OpenMode::Input).ok()) return "not opened";
    if (!f.read(r.data()).ok()) r = "not read";
    ignore(f.close(), "read only");
    return r;
  }
};

TEST_F(GroupLockTest, ACommitWaitsForAProgramThatHasTheGroupOpen) {
  put("DATA/G0001A.DAT", "old");
  ChildHolding reader([] {
    static SequentialFile f(3);   // kept open in the child until it ends
    return f.open("DATA\\G0001A.DAT", OpenMode::Input).ok();
  });
  ASSERT_TRUE(reader.holds());
  GroupCommit c(path("DATA"), 1);
  const auto t0 = Clock::now();
  EXPECT_EQ(c.take(), status::kLocked);   // twelve busy waits, no question
  EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(1100));
  // Asked after a moment; no: given up at once.
  ask_and(false);
  EXPECT_EQ(c.take(), status::kLocked);
  EXPECT_EQ(asked, std::vector<bool>{true});
  // Another group, and the process's own holds, are free.
  GroupCommit other(path("DATA"), 2);
  EXPECT_EQ(other.try_take(), status::kOk);
  reader.end();
  EXPECT_EQ(c.try_take(), status::kOk);
}

TEST_F(GroupLockTest, AnOpenWaitsWhileAnotherProgramCommits) {
  put("DATA/G0001A.DAT", "old");
  put("DATA/G0002A.DAT", "two");
  ChildHolding committer([this] {
    static GroupCommit c(path("DATA"), 1);
    return c.take().ok();
  });
  ASSERT_TRUE(committer.holds());
  EXPECT_EQ(first_record("DATA\\G0001A.DAT"), "not opened");   // "93" after the busy wait
  EXPECT_EQ(first_record("DATA\\G0002A.DAT"), "two");
  ask_and(false);
  EXPECT_EQ(first_record("DATA\\G0001A.DAT"), "not opened");
  EXPECT_EQ(asked, std::vector<bool>{false});
  committer.end();
  EXPECT_EQ(first_record("DATA\\G0001A.DAT"), "old");
}

// The group's lock call that the system fails (an input-output error on the lock file) says
// nothing of another program: the open is told the error ("95"), never the group in use, and the
// next open goes through.
TEST_F(GroupLockTest, AnOpenWhoseLockCallFailsIsToldTheErrorAtOnce) {
  put("DATA/G0001A.DAT", "old");
  SequentialFile f(3);
  {
    const hrb::testing::FailingCalls fault(hrb::testing::kLock, "WINNR.LCK", 1, EIO);
    EXPECT_EQ(f.open("DATA\\G0001A.DAT", OpenMode::Input), "95");
    EXPECT_EQ(hrb::testing::FailCalls::failed(), 1);
  }
  EXPECT_EQ(first_record("DATA\\G0001A.DAT"), "old");
}

TEST_F(GroupLockTest, TheFirstOpenFinishesACommitAKilledProgramLeft) {
  put("DATA/G0001A.DAT", "old");
  put("DATA/G0001A.NEW", "new");
  put("DATA/G0001.CMT", "");
  // The marker's commit is the first open's to finish; opens while the group is held do not
  // look again.
  EXPECT_EQ(first_record("DATA\\G0001A.DAT"), "new");
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(fs::exists(path("DATA/G0001.CMT")));
  {
    GroupRead together("DATA\\G0001A.DAT");
    EXPECT_EQ(together.status(), status::kOk);
    put("DATA/G0001.CMT", "");
    EXPECT_EQ(first_record("DATA\\G0001A.DAT"), "new");
    EXPECT_EQ(finished, 1);
    // The process's own commit turns its shared hold into the exclusive one.
    GroupCommit c(path("DATA"), 1);
    EXPECT_EQ(c.try_take(), status::kOk);
  }
  fs::remove(path("DATA/G0001.CMT"));
  // A program holding the group shared (it opened before the marker came) keeps the commit from
  // being finished: the open waits the busy wait, then reads the group as it stands.
  put("DATA/G0001A.NEW", "nxt");
  ChildHolding reader([] {
    static GroupRead together("DATA\\G0001A.DAT");
    return together.status().ok();
  });
  ASSERT_TRUE(reader.holds());
  put("DATA/G0001.CMT", "");
  EXPECT_EQ(first_record("DATA\\G0001A.DAT"), "new");
  EXPECT_EQ(finished, 1);
  reader.end();
  EXPECT_EQ(first_record("DATA\\G0001A.DAT"), "nxt");
  EXPECT_EQ(finished, 2);
}

// A commit taken while the folder has no lock file (none can be made there) holds nothing, and
// giving it back gives back nothing of a commit taken once the lock file could be made.
TEST_F(GroupLockTest, ACommitTakenWithoutALockFileGivesBackNothingOfAnother) {
  fs::create_directory(path("DATA/WINNR.LCK"));   // not a file: no one opens it for writing
  GroupCommit before(path("DATA"), 1);
  ASSERT_TRUE(before.take().ok());
  fs::remove(path("DATA/WINNR.LCK"));
  GroupCommit after(path("DATA"), 1);
  ASSERT_TRUE(after.take().ok());
  before.release();
  ChildHolding other([this] { return !GroupCommit(path("DATA"), 1).try_take().ok(); });
  EXPECT_TRUE(other.holds());   // group 1 is still taken
}

// A child made by fork that gives back its copy of a hold of its parent's gives back nothing of
// its own hold of the group.
TEST_F(GroupLockTest, AChildGivingBackItsParentsHoldKeepsItsOwn) {
  GroupHold parents;
  ASSERT_TRUE(parents.take(path("DATA/G0001A.DAT")).ok());
  ChildHolding child([&] {
    static GroupHold own;
    if (!own.take(path("DATA/G0001A.DAT")).ok()) return false;
    parents.release();
    return true;
  });
  ASSERT_TRUE(child.holds());
  parents.release();
  ChildHolding other([this] { return !GroupCommit(path("DATA"), 1).try_take().ok(); });
  EXPECT_TRUE(other.holds());   // the child holds group 1 still
}

// Two programs, each holding its own group as the menus hold their company, each committing the
// other's (deleting the other's company from its list): the groups are taken in the order of their
// numbers, so the one holding group 2 is refused group 1 at once, asking nothing, and lets its own
// go; the one holding group 1 waits for group 2, asks meanwhile, and takes it then.  (Before, each
// waited for the other, asked again and again, until one gave up and the other after it.)
TEST_F(GroupLockTest, TwoProgramsCommittingEachOthersGroupNeverWaitForEachOther) {
  GroupHold mine;
  ASSERT_TRUE(mine.take(path("DATA/G0001A.DAT")).ok());
  static GroupHold own;   // the other program's hold of its group, in the child
  ChildHolding other([this] { return own.take(path("DATA/G0002A.DAT")).ok() && own.held(); },
                     [this] {
                       bool asked_there = false;
                       set_group_wait_question([&asked_there](bool) {
                         asked_there = true;
                         return false;
                       });
                       const FileStatus st = GroupCommit(path("DATA"), 1).take();
                       set_group_wait_question({});
                       own.release();   // refused: the other program's user chooses another company
                       return st == status::kLocked && !asked_there;
                     });
  ASSERT_TRUE(other.holds());
  bool refused_at_once = false;
  set_group_wait_question([&](bool commit) {
    asked.push_back(commit);
    if (asked.size() == 1) refused_at_once = other.ask();
    return true;
  });
  GroupCommit theirs(path("DATA"), 2);
  EXPECT_EQ(theirs.take(), status::kOk);
  EXPECT_TRUE(refused_at_once) << "the program out of the order waited, or was not refused";
  EXPECT_EQ(asked, std::vector<bool>{true});
}

// A group's turn is one program's at a time: another program's take waits for it (asked, with
// `commit` false, as an open waiting for a commit is) and is refused ("93") when not waited on or
// after the busy wait, while neither the group's own lock nor another group's turn is held by it;
// within a program the turn is taken again at once and goes with the last of its takes.  A lock
// call the system fails is told as its error at once, never as the turn in use.
TEST_F(GroupLockTest, AGroupsTurnIsOneProgramsAtATime) {
  ChildHolding other([this] {
    static GroupTurn turn(path("DATA"), 1);
    return turn.take().ok();
  });
  ASSERT_TRUE(other.holds());
  GroupTurn mine(path("DATA"), 1);
  const auto t0 = Clock::now();
  EXPECT_EQ(mine.take(), status::kLocked);   // the busy wait, no question
  EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(100));
  ask_and(false);
  EXPECT_EQ(mine.take(), status::kLocked);
  EXPECT_EQ(asked, std::vector<bool>{false});
  EXPECT_FALSE(mine.held());
  EXPECT_EQ(GroupTurn(path("DATA"), 2).take(), status::kOk);
  EXPECT_EQ(GroupCommit(path("DATA"), 1).try_take(), status::kOk);
  other.end();
  ASSERT_EQ(mine.take(), status::kOk);
  {
    GroupTurn again(path("DATA"), 1);
    EXPECT_EQ(again.take(), status::kOk);
  }
  ChildHolding refused([this] { return GroupTurn(path("DATA"), 1).take() == status::kLocked; });
  EXPECT_TRUE(refused.holds()) << "the turn went with the inner take";
  refused.end();
  mine.release();
  ChildHolding taken([this] { return GroupTurn(path("DATA"), 1).take().ok(); });
  EXPECT_TRUE(taken.holds());
  taken.end();
  const hrb::testing::FailingCalls fault(hrb::testing::kLock, "WINNR.LCK", 1, EIO);
  EXPECT_EQ(mine.take(), "95");
  EXPECT_EQ(hrb::testing::FailCalls::failed(), 1);
}

// The kill points: the named point ends the program at its count-th reach, with its detail.
TEST_F(GroupLockTest, AKillPointEndsTheProgramAtItsCount) {
  for (const char* spec : {"merge.commit#3", "save.copy:MT.FDD#2"}) {
    SCOPED_TRACE(spec);
    EXPECT_EXIT(
        {
          ::setenv("HRB_KILL_AT", spec, 1);
          for (int i = 1; i <= 5; ++i) {
            kill_point(Kill::MergeCommit);
            kill_point(Kill::SaveCopy, "KM.FDD");
            kill_point(Kill::SaveCopy, "MT.FDD");
            std::fprintf(stderr, "passed %d\n", i);
          }
          std::exit(0);
        },
        ::testing::ExitedWithCode(9), std::string(spec).find('3') != std::string::npos ? "passed 2" : "passed 1");
  }
  EXPECT_EXIT(
      {
        ::setenv("HRB_KILL_AT", "merge.commit#9", 1);
        kill_point(Kill::MergeCommit);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace hrb::files
