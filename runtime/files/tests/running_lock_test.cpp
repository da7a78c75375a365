// The running lock: what it tells of other programs at work on the data folder, when the lock
// file is there, when it was removed or replaced under a program that holds it, and when it
// cannot be opened.
#include "runtime/files/running_lock.h"

#include <gtest/gtest.h>

#include "runtime/files/group_lock.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/files/tests/test_dir.h"

namespace hrb::files {
namespace {

namespace fs = std::filesystem;
using testing::OtherProgram;

class RunningLockTest : public testing::TestDir {
 protected:
  void SetUp() override {
    TestDir::SetUp();
    fs::create_directories(path("DATA"));
  }
  void TearDown() override {
    release_running_lock();
    TestDir::TearDown();
  }
  fs::path lock() const { return path("DATA/WINNR.LCK"); }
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
  fs::remove(lock());
  GroupCommit c(path("DATA"), 7);
  EXPECT_TRUE(c.take().ok());
  EXPECT_FALSE(fs::exists(lock()));
  c.release();
  // Another folder has a lock file of its own.
  GroupCommit elsewhere(other_folder, 7);
  EXPECT_TRUE(elsewhere.take().ok());
  EXPECT_TRUE(fs::exists(other_folder / "WINNR.LCK"));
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
