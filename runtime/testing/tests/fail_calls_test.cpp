/*
 * Arms FailCalls with a kind of call, part of a file name, which match is to fail and an errno,
 * then makes real calls and checks what failed. The rule and its counters are process-wide, so
 * arming again starts them afresh and the fixture turns them off after each test. The checks go
 * from direct calls, through SQLite's commit, to a separate mv armed by its environment.
 */
#include "runtime/testing/fail_calls.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "runtime/testing/command.h"

namespace hrb::testing {
namespace {

namespace fs = std::filesystem;

class FailCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("fail-calls-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Off before the folder goes, or a rule still armed could meet the clean-up's own unlinks.
    FailCalls::off();
    fs::remove_all(dir_);
  }
  std::string file(const std::string& name) {
    const auto p = dir_ / name;
    std::ofstream(p) << "x";
    return p.string();
  }
  fs::path dir_;
};

// Each kind fails at the call asked and only there, with the errno asked; other files pass.
TEST_F(FailCallsTest, TheNthMatchingCallFailsWithItsErrnoAndNoOther) {
  const std::string a = file("A.DAT"), b = file("B.DAT");
  struct Case {
    unsigned kind;
    int err;
    int (*call)(const std::string& path);
  } cases[] = {
      {kOpen, ENOSPC, [](const std::string& p) { const int fd = ::open(p.c_str(), O_RDONLY); return fd < 0 ? -1 : ::close(fd); }},
      {kSync, EIO, [](const std::string& p) { const int fd = ::open(p.c_str(), O_RDWR); const int r = ::fdatasync(fd); ::close(fd); return r; }},
      {kWrite, ENOSPC, [](const std::string& p) { const int fd = ::open(p.c_str(), O_RDWR); const int r = ::pwrite(fd, "y", 1, 0) == 1 ? 0 : -1; ::close(fd); return r; }},
      {kLock, EIO, [](const std::string& p) {
         const int fd = ::open(p.c_str(), O_RDWR);
         struct flock l{};
         // Zeroed because an F_OFD_SETLK request with a nonzero l_pid is refused with EINVAL.
         l.l_type = F_WRLCK;
         l.l_whence = SEEK_SET;
         l.l_len = 1;
         const int r = ::fcntl(fd, F_OFD_SETLK, &l);
         l.l_type = F_UNLCK;
         EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &l), 0);   // a release is never failed
         ::close(fd);
         return r;
       }},
      {kLock, EIO, [](const std::string& p) {
         const int fd = ::open(p.c_str(), O_RDWR);
         const int r = ::flock(fd, LOCK_EX | LOCK_NB);
         EXPECT_EQ(::flock(fd, LOCK_UN), 0);   // a release is never failed
         ::close(fd);
         return r;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(call_kind_name(c.kind)));
    // The second match is to fail: of three calls on A.DAT the first passes, the second fails and
    // the third passes, giving 3 counted and 1 failed. For the lock kinds, 3 also shows that
    // releases are not counted.
    FailCalls::fail(c.kind, "A.DAT", 2, c.err);
    EXPECT_EQ(c.call(b), 0);   // another file: not counted
    EXPECT_EQ(c.call(a), 0);
    errno = 0;
    EXPECT_EQ(c.call(a), -1);
    EXPECT_EQ(errno, c.err);
    EXPECT_EQ(c.call(a), 0);   // once only
    EXPECT_EQ(FailCalls::counted(), 3);
    EXPECT_EQ(FailCalls::failed(), 1);
  }
}

TEST_F(FailCallsTest, ARenameMatchesByEitherNameAndCountingFailsNothing) {
  const std::string a = file("A.DAT");
  // Only the new name holds SAVE, so the rename matches by its target and the unlink by its path:
  // 2 counted.
  FailCalls::count(kRename | kUnlink, "SAVE");
  const std::string to = (dir_ / "SAVE.DAT").string();
  EXPECT_EQ(std::rename(a.c_str(), to.c_str()), 0);
  EXPECT_EQ(::unlink(to.c_str()), 0);
  EXPECT_EQ(FailCalls::counted(), 2);
  EXPECT_EQ(FailCalls::failed(), 0);
  ASSERT_EQ(FailCalls::calls().size(), 2u);
  EXPECT_EQ(FailCalls::calls()[0].rfind("rename ", 0), 0u);

  const std::string c = file("C.DAT");
  // From the first match, two calls in a row fail; C.DAT stays in place, so the third rename can
  // succeed.
  FailCalls::fail(kRename, "SAVE", 1, EIO, 2);
  EXPECT_NE(std::rename(c.c_str(), to.c_str()), 0);
  EXPECT_NE(std::rename(c.c_str(), to.c_str()), 0);
  EXPECT_EQ(std::rename(c.c_str(), to.c_str()), 0);   // the times asked, then none
  EXPECT_TRUE(fs::exists(to));
}

// SQLite's own calls go through the wrappers: its commit meets the failed sync and gives the
// transaction up, leaving the file as it was.
TEST_F(FailCallsTest, SqlitesCommitMeetsTheFailedCall) {
  const std::string db_path = (dir_ / "D0001MT.DAT").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(db_path.c_str(), &db), SQLITE_OK);
  // The first row is committed before the rule is armed, so its syncs are not counted.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA synchronous=FULL; CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr), SQLITE_OK);
  // The journal is synced before the database file is written, so a failure here leaves the old
  // pages untouched.
  FailCalls::fail(kSync, "D0001MT.DAT-journal", 1, EIO);
  EXPECT_NE(sqlite3_exec(db, "BEGIN; INSERT INTO t VALUES(2); COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(FailCalls::failed(), 1);
  FailCalls::off();
  // The result is ignored: SQLite may already have rolled back by itself, and then this reports an
  // error.
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 1);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// A program armed from its environment through LD_PRELOAD, its calls written to the log.
TEST_F(FailCallsTest, AProgramIsArmedFromItsEnvironment) {
  const std::string a = file("A.DAT");
  const std::string log = (dir_ / "calls.log").string();
  int status = 0;
  // The variables are set for mv alone. ENOSPC, unlike EXDEV, does not make mv fall back to
  // copying, so A.DAT must remain.
  command_output("HRB_FAIL_CALL='rename:A.DAT#1=ENOSPC' HRB_FAIL_CALL_LOG='" + log + "' LD_PRELOAD='" HRB_FAIL_CALLS_LIB
                     "' mv '" + a + "' '" + a + ".2' 2>/dev/null",
                 &status);
  EXPECT_NE(status, 0);
  EXPECT_TRUE(fs::exists(a));
  std::ifstream in(log);
  std::string line;
  std::getline(in, line);
  EXPECT_NE(line.find("1 rename "), std::string::npos) << line;
  EXPECT_NE(line.find("FAILED ENOSPC"), std::string::npos) << line;
}

}  // namespace
}  // namespace hrb::testing
