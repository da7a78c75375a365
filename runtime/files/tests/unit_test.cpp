// Units: the changes of several keyed files of one folder reach the disk together or not at all.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/files/failed_call.h"
#include "runtime/files/file_system.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/store.h"
#include "runtime/files/tests/damaged_page.h"
#include "runtime/files/tests/failing_sync.h"
#include "runtime/files/tests/fixture.h"
#include "runtime/files/tests/test_dir.h"
#include "runtime/files/writeback.h"
#include "runtime/testing/fail_calls.h"

namespace hrb::files {
namespace {

using testing::TestDir;
using namespace testing::fixture;

std::string id4(int i) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d", i % 10000);
  return b;
}

// Four characters of 36 for record i, in an order of its own for each key.
std::string b36(int i, const char* digits) {
  std::string out(4, ' ');
  for (int p = 3; p >= 0; --p, i /= 36) out[static_cast<std::size_t>(p)] = digits[i % 36];
  return out;
}

// Record i of a large batch (up to 36^4 records), its keys in orders of their own.
std::string nth(int i) {
  std::string r = rec(b36(i, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"), b36(i, "ZYXWVUTSRQPONMLKJIHGFEDCBA9876543210"),
                  b36(i % 1296, "0123456789abcdefghijklmnopqrstuvwxyz").substr(2));
  put_at(r, 12, 4, b36(i, "abcdefghijklmnopqrstuvwxyz0123456789"));
  return r;
}

// `run` once with the reads of the files whose path contains `part` counted, then, `before` run
// first each time, once with each of those reads failing in turn (an I/O error), what the run
// told handed to `check`.  How many reads there were.
int each_read_failing(const char* part, const std::function<void()>& before,
                      const std::function<std::vector<FileStatus>()>& run,
                      const std::function<void(const std::vector<FileStatus>&)>& check) {
  using hrb::testing::FailCalls;
  FailCalls::count(hrb::testing::kRead, part);
  run();
  const int reads = FailCalls::counted();
  FailCalls::off();
  for (int n = 1; n <= reads; ++n) {
    SCOPED_TRACE("read " + std::to_string(n));
    before();
    FailCalls::fail(hrb::testing::kRead, part, n, EIO);
    const std::vector<FileStatus> told = run();
    FailCalls::off();
    check(told);
  }
  return reads;
}

class UnitTest : public TestDir {
 protected:
  void make(const std::string& name, int records) {
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open(name, OpenMode::Output), "00");
    for (int i = 1; i <= records; ++i) ASSERT_TRUE(f.write(rec(id4(i), "C" + id4(i).substr(1), "G1").data()).ok());
    ASSERT_EQ(f.close(), "00");
  }
  // The number of records on disk, read by a connection of its own (what another program sees).
  int on_disk(const std::string& name) const {
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(path(name).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT count(*) FROM hrb_rec", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
      sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return n;
  }
  // In a forked child: reads record `r` of the file A.DAT open as `a`, which puts the batch into
  // its pages, has SQLite write its dirty pages into the file, and is killed before any commit.
  [[noreturn]] void killed_after_flush(KeyedFile& a, std::string r) const {
    if (a.read(r.data()) != status::kOk) _exit(3);
    detail::Store* s = detail::Store::find(detail::file_id(path("A.DAT")));
    if (!s || sqlite3_db_cacheflush(s->db()) != SQLITE_OK) _exit(5);
    kill(getpid(), SIGKILL);
    _exit(4);
  }
  std::vector<int> counts(const std::vector<std::string>& names) const {
    std::vector<int> out;
    for (const auto& n : names) out.push_back(on_disk(n));
    return out;
  }
};

// A unit that fails on its third file leaves every file as it was on disk, whether the failure
// is a fault on the commit or the third file refusing its pages (full) after the first two took
// theirs; the batch is given up whole, and nothing of it reaches any file at a later commit.
TEST_F(UnitTest, FailureOnTheThirdFileLeavesAllAsTheyWere) {
  const std::vector<std::string> names{"A.DAT", "B.DAT", "C.DAT"};
  for (const auto& n : names) make(n, 1);
  KeyedFile a(fixture_decl()), b(fixture_decl()), c(fixture_decl());
  ASSERT_EQ(a.open("A.DAT", OpenMode::IO), "00");
  ASSERT_EQ(b.open("B.DAT", OpenMode::IO), "00");
  ASSERT_EQ(c.open("C.DAT", OpenMode::IO), "00");

  ASSERT_EQ(begin_unit({&a, &b, &c}), "00");
  for (KeyedFile* f : {&a, &b, &c}) ASSERT_TRUE(f->write(rec("0002", "C002", "G1").data()).ok());
  inject_fault("C.DAT", Op::Commit, 1, "94");
  std::filesystem::path failed;
  EXPECT_EQ(commit_all(&failed), "94");
  EXPECT_EQ(failed, path("C.DAT"));
  EXPECT_EQ(counts(names), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(commit_all(), "00");
  EXPECT_EQ(counts(names), (std::vector<int>{1, 1, 1}));
  ASSERT_EQ(begin_unit({&a, &b, &c}), "00");
  for (KeyedFile* f : {&a, &b, &c}) ASSERT_TRUE(f->write(rec("0002", "C002", "G1").data()).ok());
  EXPECT_EQ(commit_all(), "00");
  EXPECT_EQ(counts(names), (std::vector<int>{2, 2, 2}));

  // The third file full: its pages cannot go in; the first two files' pages are in their caches,
  // not on disk.
  ASSERT_EQ(begin_unit({&a, &b, &c}), "00");
  for (int i = 3; i < 400; ++i)
    for (KeyedFile* f : {&a, &b, &c}) ASSERT_TRUE(f->write(rec(id4(i), "C" + id4(i).substr(1), "G1", std::string(8, 'x')).data()).ok());
  detail::Store* sc = detail::Store::find(detail::file_id(path("C.DAT")));
  ASSERT_NE(sc, nullptr);
  ASSERT_EQ(sc->db(), detail::Store::find(detail::file_id(path("A.DAT")))->db());   // one connection
  auto limit = [&](int pages) {
    const std::string sql = "PRAGMA " + sc->table("max_page_count") + " = " + std::to_string(pages);
    ASSERT_EQ(sqlite3_exec(sc->db(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  };
  limit(3);
  EXPECT_EQ(commit_all(&failed), "94");
  EXPECT_EQ(failed, path("C.DAT"));
  EXPECT_EQ(counts(names), (std::vector<int>{2, 2, 2}));
  limit(1000000);
  EXPECT_EQ(commit_all(), "00");
  EXPECT_EQ(counts(names), (std::vector<int>{2, 2, 2}));
  for (KeyedFile* f : {&a, &b, &c}) {
    std::string r = rec("0003", "", "");
    EXPECT_EQ(f->read(r.data()), "23");
  }
}

// Killed inside a unit, after every file's pages went into the files themselves (as a cache
// too small for the batch would): the next open finds all files as they were.
TEST_F(UnitTest, KilledInsideAUnitLeavesEveryFile) {
  const std::vector<std::string> names{"A.DAT", "B.DAT", "C.DAT"};
  for (const auto& n : names) make(n, 1);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    KeyedFile a(fixture_decl()), b(fixture_decl()), c(fixture_decl());
    if (a.open("A.DAT", OpenMode::IO) != status::kOk || b.open("B.DAT", OpenMode::IO) != status::kOk ||
        c.open("C.DAT", OpenMode::IO) != status::kOk || begin_unit({&a, &b, &c}) != status::kOk)
      _exit(2);
    for (int i = 2; i < 300; ++i)
      for (KeyedFile* f : {&a, &b, &c})
        if (!f->write(rec(id4(i), "C" + id4(i).substr(1), "G1").data()).ok()) _exit(3);
    killed_after_flush(a, rec("0001", "", ""));
  }
  int ws = 0;
  waitpid(pid, &ws, 0);
  ASSERT_TRUE(WIFSIGNALED(ws)) << ws;
  for (const auto& n : names) {
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open(n, OpenMode::IO), "00") << n;
    std::string r(24, ' ');
    int seen = 0;
    while (f.read_next(r.data()) == status::kOk) ++seen;
    EXPECT_EQ(seen, 1) << n;
  }
}

// A batch large enough that the disk starts on the file's pages before the commit (writeback.h),
// the records falling between those the file holds: killed before its commit, the file is as it
// was committed; committed, it holds every record on every key.
TEST_F(UnitTest, LargeBatchWrittenEarlyCommitsWholeOrNotAtAll) {
  constexpr int kOld = 1000, kNew = 52000;   // every 31st record is in the file already
  {
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open("A.DAT", OpenMode::Output), "00");
    for (int i = 0; i < kOld; ++i) ASSERT_TRUE(f.write(nth(i * 31).data()).ok());
    ASSERT_EQ(f.close(), "00");
  }
  auto write_batch = [&](KeyedFile& f) {
    for (int i = 0, n = 0; n < kNew; ++i)
      if (i % 31 != 0 || i / 31 >= kOld) {
        if (!f.write(nth(i).data()).ok()) return false;
        ++n;
      }
    return true;
  };
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    NoAutoCommit one_batch;
    KeyedFile f(fixture_decl());
    if (f.open("A.DAT", OpenMode::IO) != status::kOk || !write_batch(f)) _exit(2);
    killed_after_flush(f, nth(0));
  }
  int ws = 0;
  waitpid(pid, &ws, 0);
  ASSERT_TRUE(WIFSIGNALED(ws)) << ws;
  {
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open("A.DAT", OpenMode::IO), "00");   // the killed batch rolled back here
    std::string r(24, ' ');
    int seen = 0;
    while (f.read_next(r.data()) == status::kOk) ++seen;
    EXPECT_EQ(seen, kOld);
    NoAutoCommit one_batch;
    ASSERT_TRUE(write_batch(f));
    ASSERT_EQ(f.close(), "00");
  }
  EXPECT_EQ(on_disk("A.DAT"), kOld + kNew);
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("A.DAT", OpenMode::Input), "00");
  for (int k : {1, 3, 4}) {
    std::string r(24, '\0');
    ASSERT_EQ(f.start(r.data(), Rel::GE, k), "00");
    int seen = 0;
    std::string last;
    while (f.read_next(r.data()) == status::kOk) {
      std::string key = k == 1 ? r.substr(4, 4) : k == 3 ? r.substr(10, 2) + r.substr(0, 4) : r.substr(12, 4);
      EXPECT_LT(last, key) << "key " << k;
      last = key;
      ++seen;
    }
    EXPECT_EQ(seen, kOld + kNew) << "key " << k;
  }
}

// More files open for update than one connection can attach: the files a unit names are brought
// onto one connection and commit together; every file keeps working.
TEST_F(UnitTest, MoreFilesThanAConnectionAttaches) {
  constexpr int kFiles = 14;
  std::vector<std::unique_ptr<KeyedFile>> f;
  for (int i = 0; i < kFiles; ++i) {
    make("F" + std::to_string(i) + ".DAT", 1);
    f.push_back(std::make_unique<KeyedFile>(fixture_decl()));
    ASSERT_EQ(f.back()->open("F" + std::to_string(i) + ".DAT", OpenMode::IO), "00");
  }
  auto store = [&](int i) { return detail::Store::find(detail::file_id(path("F" + std::to_string(i) + ".DAT"))); };
  ASSERT_NE(store(0)->db(), store(kFiles - 1)->db());
  ASSERT_EQ(begin_unit({f[0].get(), f[7].get(), f[kFiles - 1].get()}), "00");
  EXPECT_EQ(store(0)->db(), store(kFiles - 1)->db());
  for (int i : {0, 7, kFiles - 1}) ASSERT_TRUE(f[static_cast<std::size_t>(i)]->write(rec("0002", "C002", "G1").data()).ok());
  inject_fault("F7.DAT", Op::Commit, 1, "95");
  EXPECT_EQ(commit_all(), "95");
  EXPECT_EQ(counts({"F0.DAT", "F7.DAT", "F13.DAT"}), (std::vector<int>{1, 1, 1}));
  ASSERT_EQ(commit_all(), "00");
  EXPECT_EQ(counts({"F0.DAT", "F7.DAT", "F13.DAT"}), (std::vector<int>{1, 1, 1}));
  ASSERT_EQ(begin_unit({f[0].get(), f[7].get(), f[kFiles - 1].get()}), "00");
  for (int i : {0, 7, kFiles - 1}) ASSERT_TRUE(f[static_cast<std::size_t>(i)]->write(rec("0002", "C002", "G1").data()).ok());
  ASSERT_EQ(commit_all(), "00");
  EXPECT_EQ(counts({"F0.DAT", "F7.DAT", "F13.DAT"}), (std::vector<int>{2, 2, 2}));
  for (int i = 0; i < kFiles; ++i) {
    ASSERT_TRUE(f[static_cast<std::size_t>(i)]->write(rec("0003", "C003", "G1").data()).ok()) << i;
    std::string r = rec("0001", "", "");
    EXPECT_EQ(f[static_cast<std::size_t>(i)]->read(r.data()), "00") << i;
  }
  ASSERT_EQ(commit_all(), "00");
  for (int i = 0; i < kFiles; ++i) EXPECT_EQ(on_disk("F" + std::to_string(i) + ".DAT"), i == 0 || i == 7 || i == kFiles - 1 ? 3 : 2) << i;
}

// Two programs updating the same records at once through units lose nothing: each unit's read,
// change and write happen under its locks, the other waiting for them.
TEST_F(UnitTest, TwoProcessesLoseNothing) {
  make("A.DAT", 1);
  make("B.DAT", 0);
  constexpr int kEach = 15;
  auto run = [&](char who) {
    KeyedFile a(fixture_decl()), b(fixture_decl());
    if (a.open("A.DAT", OpenMode::IO) != status::kOk || b.open("B.DAT", OpenMode::IO) != status::kOk) return 2;
    for (int i = 0; i < kEach; ++i) {
      std::string r = rec("0001", "", "");
      // A read before the unit, as a screen's checks do, must not keep the unit from waiting.
      if (a.read(r.data()) != status::kOk) return 3;
      if (begin_unit({&a, &b}) != status::kOk) return 4;
      if (a.read(r.data()) != status::kOk) return 5;
      const int n = std::stoi(r.substr(16, 8)) + 1;
      put_at(r, 16, 8, std::to_string(n));
      if (a.rewrite(r.data()) != status::kOk) return 6;
      const std::string id = id4(who == 'X' ? i : 100 + i);
      if (!b.write(rec(id, std::string(1, who) + id.substr(1), "G1").data()).ok()) return 7;
      if (commit_all() != status::kOk) return 8;
    }
    return 0;
  };
  {
    KeyedFile a(fixture_decl());
    ASSERT_EQ(a.open("A.DAT", OpenMode::IO), "00");
    ASSERT_EQ(a.rewrite(rec("0001", "C001", "G1", "0").data()), "00");
    ASSERT_EQ(a.close(), "00");
  }
  std::vector<pid_t> kids;
  for (char who : {'X', 'Y'}) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(run(who));
    kids.push_back(pid);
  }
  for (pid_t k : kids) {
    int ws = 0;
    waitpid(k, &ws, 0);
    EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0) << ws;
  }
  KeyedFile a(fixture_decl());
  ASSERT_EQ(a.open("A.DAT", OpenMode::Input), "00");
  std::string r = rec("0001", "", "");
  ASSERT_EQ(a.read(r.data()), "00");
  EXPECT_EQ(std::stoi(r.substr(16, 8)), 2 * kEach);
  EXPECT_EQ(on_disk("B.DAT"), 2 * kEach);
}

// A lock another program holds past the busy wait is told as "93" before anything of the unit
// is written.
TEST_F(UnitTest, LockHeldElsewhereIsInUse) {
  make("A.DAT", 1);
  make("B.DAT", 1);
  int go[2], done[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    KeyedFile b(fixture_decl());
    if (b.open("B.DAT", OpenMode::IO) != status::kOk || begin_unit({&b}) != status::kOk) _exit(2);
    char c = 1;
    if (write(go[1], &c, 1) != 1 || read(done[0], &c, 1) != 1) _exit(3);
    _exit(0);   // never commits
  }
  char c = 0;
  ASSERT_EQ(read(go[0], &c, 1), 1);
  set_busy_wait(20);
  KeyedFile a(fixture_decl()), b(fixture_decl());
  ASSERT_EQ(a.open("A.DAT", OpenMode::IO), "00");
  ASSERT_EQ(b.open("B.DAT", OpenMode::IO), "00");
  EXPECT_EQ(begin_unit({&a, &b}), "93");
  set_busy_wait(0);
  ASSERT_EQ(write(done[1], &c, 1), 1);
  int ws = 0;
  waitpid(pid, &ws, 0);
  EXPECT_EQ(commit_all(), "00");
  // Nothing of the unit was written: A.DAT, locked first, was let go again.
  EXPECT_FALSE(std::filesystem::exists(path("A.DAT-journal")));
  // The other program ended without committing: its locks went with it, the unit goes on.
  EXPECT_EQ(begin_unit({&a, &b}), "00");
  ASSERT_TRUE(b.write(rec("0002", "C002", "G1").data()).ok());
  EXPECT_EQ(commit_all(), "00");
  EXPECT_EQ(on_disk("B.DAT"), 2);
}

// Nothing this program does with a file whose write lock its unit holds lets the lock go: a
// read of the whole file in parts (ranges read ahead on connections of their own), a question
// whether the file exists.  Another program's unit still waits for it, and is told "93" past the
// busy wait.  (Each of the two once closed a descriptor of the file of its own, and with it every
// lock the system held for the process on the file.)
TEST_F(UnitTest, NothingThisProgramReadsOrAsksOfALockedFileLetsTheLockGo) {
  make("A.DAT", 999);
  struct Case {
    const char* what;
    std::function<void(KeyedFile&)> act;
  };
  const Case cases[] = {
      {"read in parts",
       [](KeyedFile& a) {
         int n = 0;
         ASSERT_EQ(a.read_parts({}, [&](std::size_t, const char*) { return ++n > 0; }), "00");
         EXPECT_EQ(n, 999);
       }},
      {"asked whether it exists", [](KeyedFile&) { EXPECT_EQ(file_exists("A.DAT"), FsResult::Ok); }},
      {"written in a batch large enough to be written early",
       [](KeyedFile& a) {
         // Records past those the file holds: ids from "A000" on.
         constexpr int kFirst = 10 * 36 * 36 * 36;
         const NoAutoCommit one_batch;
         for (int i = 0; i < static_cast<int>(detail::kEarlyWritebackRows) + 1000; ++i)
           ASSERT_TRUE(a.write(nth(kFirst + i).data()).ok());
         std::string r = nth(kFirst);
         ASSERT_EQ(a.read(r.data()), "00");   // the batch goes into the file's trees
         detail::wait_for_writeback();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      char b = 0;
      if (read(go[0], &b, 1) != 1) _exit(2);
      set_busy_wait(20);
      KeyedFile a(fixture_decl());
      if (a.open("A.DAT", OpenMode::IO) != status::kOk) _exit(3);
      _exit(begin_unit({&a}) == status::kLocked ? 0 : 1);
    }
    KeyedFile a(fixture_decl());
    ASSERT_EQ(a.open("A.DAT", OpenMode::IO), "00");
    ASSERT_EQ(begin_unit({&a}), "00");
    c.act(a);
    const char b = 1;
    ASSERT_EQ(write(go[1], &b, 1), 1);
    int ws = 0;
    waitpid(pid, &ws, 0);
    EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0) << "the other program's unit: " << ws;
    abandon_unit({&a});
    EXPECT_EQ(a.close(), "00");
    close(go[0]);
    close(go[1]);
  }
}

// Another program on the folder's files, in a child made while this program has none of them
// open: it answers each request ('L': whether it can have a unit on the file now, its busy wait
// 20 ms; 'W': a record written to the file in a unit and committed) with the status.  The file
// is A.DAT unless the request names another.
class OtherProgram {
 public:
  OtherProgram() {
    if (pipe(to_) != 0 || pipe(from_) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) serve();
    close(to_[0]);
    close(from_[1]);
  }
  ~OtherProgram() {
    close(to_[1]);
    close(from_[0]);
    int ws = 0;
    waitpid(pid_, &ws, 0);
  }
  std::string ask(char what, const std::string& file = "A.DAT") {
    const std::string request = std::string(1, what) + static_cast<char>(file.size()) + file;
    char b[2] = {'?', '?'};
    if (write(to_[1], request.data(), request.size()) != static_cast<ssize_t>(request.size()) || read(from_[0], b, 2) != 2)
      return "no answer";
    return std::string(b, 2);
  }

 private:
  [[noreturn]] void serve() {
    close(to_[1]);
    close(from_[0]);
    set_busy_wait(20);
    std::map<std::string, std::unique_ptr<KeyedFile>> open;
    int n = 0;
    for (char c[2]; read(to_[0], c, 2) == 2;) {
      std::string name(static_cast<std::size_t>(c[1]), '\0');
      if (read(to_[0], name.data(), name.size()) != static_cast<ssize_t>(name.size())) _exit(3);
      auto& a = open[name];
      if (!a) a = std::make_unique<KeyedFile>(fixture_decl());
      FileStatus st = a->is_open() ? status::kOk : a->open(name, OpenMode::IO);
      if (st.ok()) st = begin_unit({a.get()});
      if (st.ok() && c[0] == 'W') {
        const std::string id = "WA" + std::to_string(10 + n++);
        st = a->write(rec(id, "W" + id.substr(1), "G1").data());
        if (st.ok()) st = commit_all();
      }
      abandon_unit({a.get()});
      if (write(from_[1], st.str().data(), 2) != 2) _exit(3);
    }
    _exit(0);
  }
  int to_[2], from_[2];
  pid_t pid_ = 0;
};

// A hold keeps another program's units out until it ends, through this program's commits that
// write nothing of its files and its own reading of them; a write of this program on a held
// file commits with the hold's locks and lets them go, and unchanged() then tells whether another
// program committed meanwhile.  A file missing at the hold and made meanwhile is a change.
TEST_F(UnitTest, AWriteHoldKeepsOtherProgramsUnitsOutAndTellsWhetherOneCameIn) {
  make("A.DAT", 999);
  make("B.DAT", 1);
  OtherProgram other;
  bool same = false;
  {
    WriteHold hold;
    ASSERT_EQ(hold.take({path("A.DAT"), path("B.DAT"), path("C.DAT")}), "00");
    EXPECT_EQ(other.ask('L'), "93");
    // A commit with nothing to write, a file read whole in parts and closed again.
    EXPECT_EQ(commit_all(), "00");
    {
      KeyedFile a(fixture_decl());
      ASSERT_EQ(a.open("A.DAT", OpenMode::Input), "00");
      int n = 0;
      ASSERT_EQ(a.read_parts({}, [&](std::size_t, const char*) { return ++n > 0; }), "00");
      EXPECT_EQ(n, 999);
      EXPECT_EQ(a.close(), "00");
    }
    EXPECT_EQ(other.ask('L'), "93");
    ASSERT_EQ(hold.unchanged(same), "00");
    EXPECT_TRUE(same);
    // This program's own write commits and lets the locks go: the other program commits too.
    KeyedFile b(fixture_decl());
    ASSERT_EQ(b.open("B.DAT", OpenMode::IO), "00");
    ASSERT_TRUE(b.write(rec("0002", "C002", "G1").data()).ok());
    ASSERT_EQ(commit_all(), "00");
    EXPECT_EQ(other.ask('W'), "00");
    ASSERT_EQ(hold.unchanged(same), "00");
    EXPECT_FALSE(same);
    EXPECT_EQ(other.ask('L'), "93");   // held again by unchanged()
    EXPECT_EQ(b.close(), "00");
  }
  EXPECT_EQ(other.ask('L'), "00");
  {
    WriteHold hold;
    ASSERT_EQ(hold.take({path("A.DAT"), path("C.DAT")}), "00");
    ASSERT_EQ(hold.unchanged(same), "00");
    EXPECT_TRUE(same);
    make("C.DAT", 1);
    ASSERT_EQ(hold.unchanged(same), "00");
    EXPECT_FALSE(same);
  }
  EXPECT_EQ(on_disk("A.DAT"), 1000);
}

// A hold of more files than one connection attaches (a company in use for a year has sixteen
// keyed files) stays whole until the run's own last unit commits: that unit, of a held file and
// a file the hold does not hold (a save's stamps: the company master and the list), lets no lock
// of the hold go as it begins, and its two files commit together, or neither.  A file the hold
// does not hold stays other programs' to write while the hold lasts, this program having read
// it: it never shares a connection of the hold, whose read locks would last as long.
TEST_F(UnitTest, AHoldOfManyFilesStaysWholeUntilItsLastUnitCommits) {
  std::vector<std::string> names;
  std::vector<std::filesystem::path> paths;
  for (int i = 0; i < 17; ++i) {
    names.push_back("H" + id4(i) + ".DAT");
    paths.push_back(path(names.back()));
    make(names.back(), 1);
  }
  make("L.DAT", 1);
  OtherProgram other;
  // The held files another program can have a unit on: none while the hold lasts.
  auto let_go = [&] {
    std::vector<std::string> out;
    for (const std::string& n : names)
      if (other.ask('L', n) != "93") out.push_back(n);
    return out;
  };
  const std::vector<std::string> none;
  WriteHold hold;
  ASSERT_EQ(hold.take(paths), "00");
  EXPECT_EQ(let_go(), none);

  KeyedFile list(fixture_decl()), held(fixture_decl());
  ASSERT_EQ(list.open("L.DAT", OpenMode::IO), "00");
  std::string r = rec("0001", "", "");
  ASSERT_EQ(list.read(r.data()), "00");
  ASSERT_EQ(commit_all(), "00");
  EXPECT_EQ(other.ask('W', "L.DAT"), "00");

  ASSERT_EQ(held.open(names[3], OpenMode::IO), "00");
  ASSERT_EQ(begin_unit({&held, &list}), "00");
  EXPECT_EQ(let_go(), none);
  EXPECT_EQ(other.ask('L', "L.DAT"), "93");
  bool same = false;
  ASSERT_EQ(hold.unchanged(same), "00");
  EXPECT_TRUE(same);
  ASSERT_TRUE(held.write(rec("0002", "C002", "G1").data()).ok());
  ASSERT_TRUE(list.write(rec("0002", "C002", "G1").data()).ok());
  // A last unit whose commit fails is given up, and the locks of its connection go with it;
  // unchanged() takes them back, and the unit is made again.
  inject_fault("L.DAT", Op::Commit, 1, "95");
  EXPECT_EQ(commit_all(), "95");
  EXPECT_EQ(counts({names[3], "L.DAT"}), (std::vector<int>{1, 2}));
  ASSERT_EQ(hold.unchanged(same), "00");
  EXPECT_TRUE(same);
  EXPECT_EQ(let_go(), none);
  ASSERT_EQ(begin_unit({&held, &list}), "00");
  ASSERT_TRUE(held.write(rec("0002", "C002", "G1").data()).ok());
  ASSERT_TRUE(list.write(rec("0002", "C002", "G1").data()).ok());
  ASSERT_EQ(commit_all(), "00");
  EXPECT_EQ(counts({names[3], "L.DAT"}), (std::vector<int>{2, 3}));
  EXPECT_EQ(held.close(), "00");
  EXPECT_EQ(list.close(), "00");
  hold.release();
  EXPECT_EQ(let_go(), names);
}

// The last unit of a hold brings a file the hold does not hold onto the held files' connection;
// a read of that file the system fails as it is attached there (its header) stops the unit,
// told as that read of that file: the unit never goes on with the file apart, on a connection
// whose schemas the failed attach reset, where the held file's next write read as damage ("92").
// Made again with nothing failing, the unit's two files commit together.
TEST_F(UnitTest, AFileTheSystemFailsToAttachForAHoldsLastUnitStopsItAsItsRead) {
  using hrb::testing::FailCalls;
  make("H.DAT", 1);
  make("L.DAT", 1);
  WriteHold hold;
  ASSERT_EQ(hold.take({path("H.DAT")}), "00");
  KeyedFile held(fixture_decl()), list(fixture_decl());
  ASSERT_EQ(held.open("H.DAT", OpenMode::IO), "00");
  ASSERT_EQ(list.open("L.DAT", OpenMode::IO), "00");
  FailCalls::fail(hrb::testing::kRead, "L.DAT", 1, EIO);
  KeyedFile* refused = nullptr;
  const FileStatus begun = begin_unit({&held, &list}, &refused);
  EXPECT_EQ(FailCalls::failed(), 1);
  FailCalls::off();
  EXPECT_EQ(begun, "95");
  EXPECT_EQ(refused, &list);
  const FailedCall call = failed_call_of(begun);
  EXPECT_EQ(call.kind, FailedCall::Kind::Read);
  EXPECT_EQ(call.file, path("L.DAT"));
  abandon_unit({&held, &list});

  bool same = false;
  ASSERT_EQ(hold.unchanged(same), "00");
  EXPECT_TRUE(same);
  ASSERT_EQ(begin_unit({&held, &list}), "00");
  ASSERT_TRUE(held.write(rec("0002", "C002", "G1").data()).ok());
  ASSERT_TRUE(list.write(rec("0002", "C002", "G1").data()).ok());
  ASSERT_EQ(commit_all(), "00");
  EXPECT_EQ(counts({"H.DAT", "L.DAT"}), (std::vector<int>{2, 2}));
  EXPECT_EQ(held.close(), "00");
  EXPECT_EQ(list.close(), "00");
}

// An open the system fails (an I/O error) while a hold puts its files on a connection of their
// own, after which SQLite opens the file only for reading: the hold and the unit after it either
// go through, the file written on a connection that may write it, or are told with the open's
// own code, never as a file that may not be written ("37").
TEST_F(UnitTest, AnOpenTheSystemFailsForAHoldIsNeverToldAsReadOnly) {
  using hrb::testing::FailCalls;
  const auto once = [&](int nth) {
    for (const char* n : {"H.DAT", "L.DAT"}) detail::remove_store_files(path(n));
    make("H.DAT", 1);
    make("L.DAT", 1);
    if (nth == 0) FailCalls::count(hrb::testing::kOpen, "H.DAT");
    else FailCalls::fail(hrb::testing::kOpen, "H.DAT", nth, EIO);
    std::vector<FileStatus> told;
    {
      WriteHold hold;
      told.push_back(hold.take({path("H.DAT"), path("L.DAT")}));
      KeyedFile held(fixture_decl()), list(fixture_decl());
      if (told.back().ok()) told.push_back(held.open("H.DAT", OpenMode::IO));
      if (told.back().ok()) told.push_back(list.open("L.DAT", OpenMode::IO));
      if (told.back().ok()) told.push_back(begin_unit({&held, &list}));
      if (told.back().ok()) told.push_back(held.write(rec("0002", "C002", "G1").data()));
      if (told.back().ok()) told.push_back(list.write(rec("0002", "C002", "G1").data()));
      if (told.back().ok()) told.push_back(commit_all());
      abandon_unit({&held, &list});
      ignore(held.close(), "the sweep's next run");
      ignore(list.close(), "the sweep's next run");
    }
    const int counted = FailCalls::counted();
    FailCalls::off();
    if (told.back().ok()) {
      EXPECT_EQ(counts({"H.DAT", "L.DAT"}), (std::vector<int>{2, 2}));
    } else {
      EXPECT_EQ(told.back(), "95");
      EXPECT_EQ(counts({"H.DAT", "L.DAT"}), (std::vector<int>{1, 1}));
    }
    return counted;
  };
  const int opens = once(0);
  EXPECT_GT(opens, 0);
  for (int nth = 1; nth <= opens; ++nth) {
    SCOPED_TRACE("open " + std::to_string(nth) + " of " + std::to_string(opens));
    once(nth);
  }
}

// A unit given up undoes every write, rewrite and delete of its files since the last commit,
// flushed or still held in the batch, and the files work on: read back, written, committed.
TEST_F(UnitTest, AbandonedUnitLeavesTheFilesAsLastCommitted) {
  make("A.DAT", 3);
  make("B.DAT", 3);
  KeyedFile a(fixture_decl()), b(fixture_decl());
  ASSERT_EQ(a.open("A.DAT", OpenMode::IO), "00");
  ASSERT_EQ(b.open("B.DAT", OpenMode::IO), "00");
  ASSERT_EQ(begin_unit({&a, &b}), "00");
  ASSERT_TRUE(a.write(rec("0009", "C009", "G1").data()).ok());
  ASSERT_TRUE(b.remove(rec("0002", "", "").data()).ok());
  std::string r = rec("0001", "", "");
  ASSERT_EQ(a.read(r.data()), "00");     // flushes the held write
  ASSERT_TRUE(a.rewrite(rec("0001", "X001", "G2").data()).ok());
  abandon_unit({&a, &b});

  r = rec("0009", "", "");
  EXPECT_EQ(a.read(r.data()), "23");
  r = rec("0002", "", "");
  EXPECT_EQ(b.read(r.data()), "00");
  r = rec("0001", "", "");
  ASSERT_EQ(a.read(r.data()), "00");
  EXPECT_EQ(r, rec("0001", "C001", "G1"));
  EXPECT_EQ(commit_all(), "00");
  EXPECT_EQ(counts({"A.DAT", "B.DAT"}), (std::vector<int>{3, 3}));

  ASSERT_TRUE(a.write(rec("0009", "C009", "G1").data()).ok());
  EXPECT_EQ(commit_all(), "00");
  EXPECT_EQ(on_disk("A.DAT"), 4);
}


// A unit whose file another program removed, or replaced by another file, under it since the
// unit's writes began (its pages already in the file's journal) is not committed into the file
// no longer there: its commit fails as the file gone ("35"; another file in its place is "93", as a
// write SQLite refuses to a moved file is told), naming it, and nothing of the unit goes into its
// other files.  Before, SQLite committed into the removed file as if it were still
// the file, and the entry was told posted and was nowhere.
TEST_F(UnitTest, AUnitWhoseFileWasRemovedOrReplacedUnderItIsNotCommitted) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "removed");
    make("A.DAT", 3);
    make("B.DAT", 3);
    make("NEW.DAT", 1);   // before the unit: closing a file commits its connection
    {
      KeyedFile a(fixture_decl()), b(fixture_decl());
      ASSERT_EQ(a.open("A.DAT", OpenMode::IO), "00");
      ASSERT_EQ(b.open("B.DAT", OpenMode::IO), "00");
      ASSERT_EQ(begin_unit({&a, &b}), "00");
      ASSERT_TRUE(a.write(rec("0009", "C009", "G1").data()).ok());
      ASSERT_TRUE(b.write(rec("0009", "C009", "G1").data()).ok());
      std::string r = rec("0001", "", "");
      ASSERT_EQ(b.read(r.data()), "00");   // the held writes go into the files' pages
      ASSERT_EQ(a.read(r.data()), "00");
      EXPECT_EQ(b.under_its_name(), "00");
      if (replaced) std::filesystem::rename(path("NEW.DAT"), path("B.DAT"));
      else std::filesystem::remove(path("B.DAT"));
      // Asked before anything is committed, the file says so too.
      EXPECT_EQ(b.under_its_name(), replaced ? "93" : "35");
      EXPECT_EQ(a.under_its_name(), "00");
      std::filesystem::path failed;
      EXPECT_EQ(commit_all(&failed), replaced ? "93" : "35");
      EXPECT_EQ(failed, path("B.DAT"));
    }
    EXPECT_EQ(on_disk("A.DAT"), 3);
    EXPECT_EQ(on_disk("B.DAT"), replaced ? 1 : -1);
    for (const char* n : {"A.DAT", "B.DAT", "NEW.DAT"}) std::filesystem::remove(path(n));
  }
}

// What a unit writes at its commit: a record of its own file M.DAT, counted.
struct Mark final : AtCommit {
  KeyedFile& m;
  int runs = 0;
  explicit Mark(KeyedFile& f) : m(f) {}
  std::vector<KeyedFile*> files() override { return {&m}; }
  FileStatus at_commit(std::filesystem::path&) override {
    ++runs;
    const FileStatus st = m.write(rec(id4(100 + runs), "M" + id4(runs).substr(1), "G1").data());
    EXPECT_TRUE(st.ok()) << st.str();
    return status::kOk;
  }
};

// A commit that fails gives its unit up whole, however it fails: a fault set on the commit, a
// damaged page of a tree the batch goes into, or the disk failing the sync of a file's rollback
// journal (SQLite's own commit failing, which rolls its transaction back by itself).  The
// failure names the file, every file stays byte for byte as the last commit left it, the unit's
// locks go at once, what the unit carries is dropped, and nothing of the batch reaches the disk
// at a later commit, where the files serve on.  Before, a batch that failed before SQLite's
// commit stayed pending with its locks held, and went in at the next commit unseen.
TEST_F(UnitTest, ACommitThatFailsGivesItsUnitUpWhole) {
  testing::FailingSync disk;
  enum class Way { Fault, DamagedPage, FailedSync };
  const std::vector<std::string> names{"A.DAT", "B.DAT", "C.DAT", "M.DAT"};
  auto bytes = [&] {
    std::vector<std::string> out;
    for (const std::string& n : names) out.push_back(testing::file_bytes(path(n)));
    return out;
  };
  for (const auto& [way, told] : {std::pair{Way::Fault, "95"}, {Way::DamagedPage, "92"}, {Way::FailedSync, "95"}}) {
    SCOPED_TRACE(static_cast<int>(way));
    for (const std::string& n : names) make(n, 1);
    // B's key that holds the prime key, which no write looks up for a clash: nothing reads it
    // before the batch goes into it.
    if (way == Way::DamagedPage) (void)testing::damage_tree(path("B.DAT"), "hrb_key3");
    const std::vector<std::string> before = bytes();
    OtherProgram other;
    {
      KeyedFile a(fixture_decl()), b(fixture_decl()), c(fixture_decl()), mf(fixture_decl());
      for (auto [f, n] : {std::pair{&a, "A.DAT"}, {&b, "B.DAT"}, {&c, "C.DAT"}, {&mf, "M.DAT"}}) ASSERT_EQ(f->open(n, OpenMode::IO), "00");
      Mark m(mf);
      ASSERT_EQ(begin_unit({&a, &b, &c}, m), "00");
      for (KeyedFile* f : {&a, &b, &c}) {
        const FileStatus w = f->write(rec("0002", "C002", "G1").data());
        ASSERT_TRUE(w.ok()) << w.str();
      }
      if (way == Way::Fault) inject_fault("B.DAT", Op::Commit, 1, "95");
      if (way == Way::FailedSync) disk.fail("B.DAT-journal");
      std::filesystem::path failed;
      EXPECT_EQ(commit_all(&failed), told);
      if (way != Way::FailedSync) EXPECT_EQ(failed, path("B.DAT"));
      else EXPECT_EQ(disk.failed(), 1);
      EXPECT_EQ(m.runs, 1);
      for (const std::string& n : names) EXPECT_EQ(other.ask('L', n), "00") << n;
      EXPECT_EQ(bytes(), before);
      EXPECT_EQ(commit_all(), "00");
      EXPECT_EQ(counts(names), (std::vector<int>{1, 1, 1, 1}));
      // The files serve on: a unit of the undamaged files commits.
      ASSERT_EQ(begin_unit({&a, &c}, m), "00");
      for (KeyedFile* f : {&a, &c}) ASSERT_TRUE(f->write(rec("0003", "C003", "G1").data()).ok());
      EXPECT_EQ(commit_all(), "00");
      EXPECT_EQ(counts(names), (std::vector<int>{2, 1, 2, 2}));
      leave_unit(m);
    }
    EXPECT_EQ(bytes()[1], before[1]) << "B.DAT";
  }
}

// A unit whose transaction SQLite rolls back by itself part way (a write of a file's rollback
// journal refused for want of room, or failing, as a file of the unit takes its first change)
// keeps nothing of itself: every later write of the unit, on any of its files and on a file of
// its connection not yet written, fails with that fault until the unit's commit, which tells it;
// the files stay as last committed, and serve on after it.  Before, the later writes went into a
// transaction of their own and the commit put them in alone: half a unit.
TEST_F(UnitTest, AUnitSQLiteRolledBackByItselfKeepsNothingWrittenAfter) {
  using hrb::testing::FailCalls;
  const std::vector<std::string> names{"A.DAT", "B.DAT", "C.DAT"};
  for (const auto& [err, told] : {std::pair{ENOSPC, "94"}, {EIO, "95"}}) {
    SCOPED_TRACE(told);
    for (const auto& n : names) make(n, 1);
    KeyedFile a(fixture_decl()), b(fixture_decl()), c(fixture_decl());
    ASSERT_EQ(a.open("A.DAT", OpenMode::IO), "00");
    ASSERT_EQ(b.open("B.DAT", OpenMode::IO), "00");
    ASSERT_EQ(c.open("C.DAT", OpenMode::IO), "00");
    ASSERT_EQ(begin_unit({&a, &b, &c}), "00");
    ASSERT_TRUE(a.write(rec("0002", "C002", "G1").data()).ok());
    FailCalls::fail(hrb::testing::kWrite, "B.DAT-journal", 1, err);
    EXPECT_EQ(b.write(rec("0002", "C002", "G1").data()), told);
    EXPECT_EQ(FailCalls::failed(), 1);
    FailCalls::off();
    for (KeyedFile* f : {&a, &b, &c}) EXPECT_EQ(f->write(rec("0003", "C003", "G1").data()), told);
    std::string r = rec("0002", "", "");
    EXPECT_EQ(a.rewrite(rec("0001", "C001", "G2").data()), told);
    EXPECT_EQ(a.read(r.data()), "23");
    // Told by the file whose journal failed, not by the unit's first file.
    std::filesystem::path failed;
    EXPECT_EQ(commit_all(&failed), told);
    EXPECT_EQ(failed, path("B.DAT"));
    EXPECT_EQ(counts(names), (std::vector<int>{1, 1, 1}));
    // The unit's end lets the files serve on.
    ASSERT_EQ(begin_unit({&a, &b, &c}), "00");
    for (KeyedFile* f : {&a, &b, &c}) ASSERT_TRUE(f->write(rec("0004", "C004", "G1").data()).ok());
    EXPECT_EQ(commit_all(), "00");
    EXPECT_EQ(counts(names), (std::vector<int>{2, 2, 2}));
    for (KeyedFile* f : {&a, &b, &c}) ASSERT_EQ(f->close(), "00");
    for (const auto& n : names) std::filesystem::remove(path(n));
  }
}

// A commit that a call of the disk fails is told by that call's kind and names the file it was
// made on: a sync or a write the disk had no room for as a full disk ("94", though SQLite tells a
// sync that fails as an input-output error whatever the reason), an I/O error as "95"; the
// file is the one whose call failed (a journal's, its file), not the first file of the unit.
// Before, a full disk at a sync was told as "95" and every failure named the unit's first file.
TEST_F(UnitTest, ACommitsFailureIsToldByTheKindOfTheCallAndItsFile) {
  using hrb::testing::FailCalls;
  struct Case {
    unsigned kind;
    const char* on;      // the part of the path the call is made on
    int err;
    const char* told;
    const char* named;   // the file the failure names
  };
  const Case cases[] = {
      {hrb::testing::kSync, "B.DAT-journal", ENOSPC, "94", "B.DAT"},
      {hrb::testing::kSync, "B.DAT-journal", EIO, "95", "B.DAT"},
      {hrb::testing::kSync, "C.DAT", ENOSPC, "94", "C.DAT"},
      {hrb::testing::kWrite, "C.DAT-journal", ENOSPC, "94", "C.DAT"},
      {hrb::testing::kWrite, "B.DAT", EIO, "95", "B.DAT"},
  };
  const std::vector<std::string> names{"A.DAT", "B.DAT", "C.DAT"};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.on) + " " + k.told);
    for (const auto& n : names) make(n, 1);
    {
      KeyedFile a(fixture_decl()), b(fixture_decl()), c(fixture_decl());
      for (auto [f, n] : {std::pair{&a, "A.DAT"}, {&b, "B.DAT"}, {&c, "C.DAT"}}) ASSERT_EQ(f->open(n, OpenMode::IO), "00");
      ASSERT_EQ(begin_unit({&a, &b, &c}), "00");
      for (KeyedFile* f : {&a, &b, &c}) ASSERT_TRUE(f->write(rec("0002", "C002", "G1").data()).ok());
      FailCalls::fail(k.kind, k.on, 1, k.err);
      std::filesystem::path failed;
      EXPECT_EQ(commit_all(&failed), k.told);
      EXPECT_EQ(FailCalls::failed(), 1);
      FailCalls::off();
      EXPECT_EQ(failed, path(k.named));
      EXPECT_EQ(counts(names), (std::vector<int>{1, 1, 1}));
      for (KeyedFile* f : {&a, &b, &c}) ASSERT_EQ(f->close(), "00");
    }
    for (const auto& n : names) std::filesystem::remove(path(n));
  }
}

// A hold that a read fails (the disk failing a read of a file's write counter as the hold is
// taken or asked again, or a read of a held file) gives that failure, an input-output error: it
// never takes a counter it could not read for one (a change of the file then passes unseen, or
// none is taken for one), and nothing after it is told as damage.  Before, the hold was taken on
// a counter of -1, and a save went on to tell its stamps as a damaged master ("92").
TEST_F(UnitTest, AHoldThatAReadFailsTellsTheFailedRead) {
  using hrb::testing::FailCalls;
  make("A.DAT", 50);
  make("B.DAT", 1);
  const std::vector<std::filesystem::path> held{path("A.DAT"), path("B.DAT")};
  // The hold taken, a held file read and the hold asked again: what each told.
  auto run = [&] {
    std::vector<FileStatus> told;
    WriteHold hold;
    told.push_back(hold.take(held));
    if (told.back().ok()) {
      KeyedFile a(fixture_decl());
      told.push_back(a.open("A.DAT", OpenMode::Input));
      std::string r = rec("0025", "", "");
      if (told.back().ok()) told.push_back(a.read(r.data()));
      if (a.is_open()) told.push_back(a.close());
      bool same = false;
      told.push_back(hold.unchanged(same));
      if (told.back().ok()) {
        EXPECT_TRUE(same);
      }
    }
    return told;
  };
  int failures = 0;
  const int reads = each_read_failing(".DAT", [] {}, run, [&](const std::vector<FileStatus>& told) {
    for (const FileStatus& st : told) {
      if (st.ok()) continue;
      ++failures;
      EXPECT_EQ(st, status::kIoError);
    }
    EXPECT_EQ(commit_all(), "00");
  });
  EXPECT_GT(reads, 3);
  EXPECT_GT(failures, 0);
  EXPECT_EQ(counts({"A.DAT", "B.DAT"}), (std::vector<int>{50, 1}));
}

// A read of a unit's file that the disk fails, between the unit's writes and its commit, is told
// as the input-output error it is by the read and by everything after it that it stops (a write,
// the commit), never as a damaged file; the unit goes in whole or not at all.
TEST_F(UnitTest, AReadThatFailsInAUnitIsNeverToldAsDamage) {
  using hrb::testing::FailCalls;
  const std::vector<std::string> names{"A.DAT", "B.DAT"};
  auto run = [&] {
    std::vector<FileStatus> told;
    KeyedFile a(fixture_decl()), b(fixture_decl());
    told.push_back(a.open("A.DAT", OpenMode::IO));
    if (told.back().ok()) told.push_back(b.open("B.DAT", OpenMode::IO));
    if (told.back().ok()) told.push_back(begin_unit({&a, &b}));
    if (!told.back().ok()) return told;   // the files close unwritten
    told.push_back(a.rewrite(rec("0007", "C007", "G2").data()));
    std::string r = rec("0030", "", "");
    told.push_back(b.read(r.data()));
    told.push_back(b.rewrite(rec("0030", "C030", "G2").data()));
    told.push_back(commit_all());
    for (KeyedFile* f : {&a, &b})
      if (f->is_open()) told.push_back(f->close());
    return told;
  };
  for (const auto& n : names) make(n, 60);
  int failures = 0;
  const auto made = [&] {
    for (const auto& name : names) make(name, 60);
  };
  const int reads = each_read_failing("B.DAT", made, run, [&](const std::vector<FileStatus>& told) {
    bool failed = false;
    for (std::size_t i = 0; i < told.size(); ++i) {
      if (told[i].ok()) continue;
      failed = true;
      EXPECT_EQ(told[i], status::kIoError) << "step " << i;
    }
    failures += failed;
    // Both records changed, or neither.
    KeyedFile a(fixture_decl()), b(fixture_decl());
    ASSERT_EQ(a.open("A.DAT", OpenMode::Input), "00");
    ASSERT_EQ(b.open("B.DAT", OpenMode::Input), "00");
    std::string ra = rec("0007", "", ""), rb = rec("0030", "", "");
    ASSERT_EQ(a.read(ra.data()), "00");
    ASSERT_EQ(b.read(rb.data()), "00");
    EXPECT_EQ(ra.substr(8, 2), rb.substr(8, 2)) << "half a unit";
    ASSERT_EQ(a.close(), "00");
    ASSERT_EQ(b.close(), "00");
  });
  EXPECT_GT(reads, 2);
  EXPECT_GT(failures, 0);
}

// The commit of a file written alone (no super-journal: its own rollback journal's deletion is
// the moment the change is in) with one lock take or removal of its files failing at each position
// of the commit: told done exactly when the change is in, as a program that opens the file next
// finds it.  The lock SQLite takes again after the journal is gone, to go on reading, failing is
// no failed commit; the journal's removal failing leaves it hot, the change undone by the next
// open, and is told as the failure it is.  (Before, the first was told failed with the change in,
// and the writer's retry stored it twice.)
TEST_F(UnitTest, AOneFileCommitIsToldDoneExactlyWhenItsChangeIsIn) {
  using hrb::testing::FailCalls;
  for (const unsigned kind : {unsigned{hrb::testing::kLock}, unsigned{hrb::testing::kUnlink}}) {
    SCOPED_TRACE(std::string(hrb::testing::call_kind_name(kind)));
    int positions = 0, told_failed = 0, told_done = 0;
    for (int nth = 0; nth == 0 || nth <= positions; ++nth) {
      SCOPED_TRACE(nth);
      make("A.DAT", 1);
      {
        KeyedFile a(fixture_decl());
        ASSERT_EQ(a.open("A.DAT", OpenMode::IO), "00");
        ASSERT_EQ(begin_unit({&a}), "00");
        ASSERT_TRUE(a.write(rec("0002", "C002", "G1").data()).ok());
        if (nth == 0) FailCalls::count(kind, "A.DAT");
        else FailCalls::fail(kind, "A.DAT", nth, EIO);
        const FileStatus st = commit_all();
        if (nth == 0) positions = FailCalls::counted();
        FailCalls::off();
        (void)a.close();
        KeyedFile again(fixture_decl());
        ASSERT_EQ(again.open("A.DAT", OpenMode::IO), "00");
        std::string r = rec("0002", "", "");
        const bool in = again.read(r.data()) == status::kOk;
        EXPECT_EQ(st.ok(), in) << st.str();
        (st.ok() ? told_done : told_failed) += nth > 0 ? 1 : 0;
        ASSERT_EQ(again.close(), "00");
      }
      std::filesystem::remove(path("A.DAT"));
    }
    EXPECT_GT(positions, 0);
    EXPECT_GT(told_failed + told_done, 0);
  }
}

// A unit's action runs once, at the commit that carries the unit's writes, whatever brings the
// commit on, and its writes are in that commit; a unit that wrote nothing that stands, or was
// given up, commits without it.
TEST_F(UnitTest, WhatAUnitWritesAtItsCommitGoesInTheCommitOfItsWrites) {
  // The steps after begin_unit({&a}, m).
  using Steps = std::function<void(KeyedFile& a, KeyedFile& b, Mark& m)>;
  auto write = [](KeyedFile& f, int i) { ASSERT_TRUE(f.write(rec(id4(i), "C" + id4(i).substr(1), "G1").data()).ok()); };
  auto take_back = [](KeyedFile& f) {
    ASSERT_TRUE(f.remove(rec("0002", "", "").data()).ok());
    unit_taken_back(f);
  };
  struct Case {
    const char* what;
    Steps steps;
    int runs, a_on_disk, marks_on_disk;
  };
  const Case cases[] = {
      {"committed", [&](KeyedFile& a, KeyedFile&, Mark&) {
         write(a, 2);
         ASSERT_EQ(commit_all(), "00");
       }, 1, 2, 1},
      {"committed by a file of the connection closed", [&](KeyedFile& a, KeyedFile& b, Mark&) {
         write(a, 2);
         ASSERT_EQ(b.close(), "00");
       }, 1, 2, 1},
      {"committed by the close of the file it writes", [&](KeyedFile& a, KeyedFile&, Mark& m) {
         write(a, 2);
         ASSERT_EQ(m.m.close(), "00");
       }, 1, 2, 1},
      {"committed by its batch grown long", [&](KeyedFile& a, KeyedFile&, Mark&) {
         const int every = auto_commit_every();
         set_auto_commit_every(2);
         write(a, 2);
         write(a, 3);
         set_auto_commit_every(every);
       }, 1, 3, 1},
      {"given to the unit again", [&](KeyedFile& a, KeyedFile& b, Mark& m) {
         ASSERT_EQ(begin_unit({&a, &b}, m), "00");
         ASSERT_EQ(begin_unit({&b}), "00");
         write(a, 2);
         ASSERT_EQ(commit_all(), "00");
       }, 1, 2, 1},
      {"left by its owner before the commit", [&](KeyedFile& a, KeyedFile&, Mark& m) {
         write(a, 2);
         leave_unit(m);
         ASSERT_EQ(m.runs, 1);
         ASSERT_EQ(commit_all(), "00");
       }, 1, 2, 1},
      {"written again after a take-back", [&](KeyedFile& a, KeyedFile&, Mark&) {
         write(a, 2);
         take_back(a);
         write(a, 3);
         ASSERT_EQ(commit_all(), "00");
       }, 1, 2, 1},
      {"nothing written before its commit", [&](KeyedFile& a, KeyedFile&, Mark&) {
         ASSERT_EQ(commit_all(), "00");
         write(a, 2);   // after the unit
         ASSERT_EQ(commit_all(), "00");
       }, 0, 2, 0},
      {"its writes taken back", [&](KeyedFile& a, KeyedFile&, Mark&) {
         write(a, 2);
         take_back(a);
         ASSERT_EQ(commit_all(), "00");
       }, 0, 1, 0},
      {"given up", [&](KeyedFile& a, KeyedFile&, Mark&) {
         write(a, 2);
         abandon_unit({&a});
         ASSERT_EQ(commit_all(), "00");
       }, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* n : {"A.DAT", "B.DAT", "M.DAT"}) make(n, 1);
    {
      KeyedFile a(fixture_decl()), b(fixture_decl()), mf(fixture_decl());
      ASSERT_EQ(a.open("A.DAT", OpenMode::IO), "00");
      ASSERT_EQ(b.open("B.DAT", OpenMode::IO), "00");
      ASSERT_EQ(mf.open("M.DAT", OpenMode::IO), "00");
      Mark m(mf);
      ASSERT_EQ(begin_unit({&a}, m), "00");
      c.steps(a, b, m);
      // What another program sees now, before anything else commits.
      EXPECT_EQ(m.runs, c.runs);
      EXPECT_EQ(counts({"A.DAT", "M.DAT"}), (std::vector<int>{c.a_on_disk, 1 + c.marks_on_disk}));
      leave_unit(m);
    }
    ASSERT_EQ(commit_all(), "00");
  }
}

// The unit's writes and what it writes at its commit reach the disk together or not at all: a
// commit that fails leaves neither (and gives both up: the next commit has nothing of either), a
// program killed just before the commit neither, one killed just after it both.
TEST_F(UnitTest, WhatAUnitWritesAtItsCommitIsThereWithItsWritesOrNeither) {
  for (const char* n : {"A.DAT", "M.DAT"}) make(n, 1);
  {
    KeyedFile a(fixture_decl()), mf(fixture_decl());
    ASSERT_EQ(a.open("A.DAT", OpenMode::IO), "00");
    ASSERT_EQ(mf.open("M.DAT", OpenMode::IO), "00");
    Mark m(mf);
    ASSERT_EQ(begin_unit({&a}, m), "00");
    ASSERT_TRUE(a.write(rec("0002", "C002", "G1").data()).ok());
    inject_fault("A.DAT", Op::Commit, 1, "94");
    EXPECT_EQ(commit_all(), "94");
    EXPECT_EQ(counts({"A.DAT", "M.DAT"}), (std::vector<int>{1, 1}));
    EXPECT_EQ(commit_all(), "00");
    EXPECT_EQ(counts({"A.DAT", "M.DAT"}), (std::vector<int>{1, 1}));
    EXPECT_EQ(m.runs, 1);
    ASSERT_EQ(begin_unit({&a}, m), "00");
    ASSERT_TRUE(a.write(rec("0002", "C002", "G1").data()).ok());
    EXPECT_EQ(commit_all(), "00");
    EXPECT_EQ(counts({"A.DAT", "M.DAT"}), (std::vector<int>{2, 2}));
    EXPECT_EQ(m.runs, 2);
  }
  for (const auto& [at, on_disk] : {std::pair{"unit.commit:before", 1}, {"unit.commit:after", 2}}) {
    SCOPED_TRACE(at);
    for (const char* n : {"A.DAT", "M.DAT"}) make(n, 1);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::setenv("HRB_KILL_AT", at, 1);
      KeyedFile a(fixture_decl()), mf(fixture_decl());
      Mark m(mf);
      if (a.open("A.DAT", OpenMode::IO) != status::kOk || mf.open("M.DAT", OpenMode::IO) != status::kOk ||
          begin_unit({&a}, m) != status::kOk || !a.write(rec("0002", "C002", "G1").data()).ok())
        _exit(2);
      (void)commit_all();
      _exit(0);
    }
    int ws = 0;
    waitpid(pid, &ws, 0);
    ASSERT_TRUE(WIFEXITED(ws));
    ASSERT_EQ(WEXITSTATUS(ws), 9);
    EXPECT_EQ(counts({"A.DAT", "M.DAT"}), (std::vector<int>{on_disk, on_disk}));
  }
}

// A commit with one lock call of the file failing at each position, on a file alone and on two
// files of one unit: a commit told done is on the disk, one told failed is not.  The lock SQLite
// takes as it steps down after the commit fails only once the change is in: that commit is done.
// (Before, it was told failed though stored, and a writer told so would make its change again.)
TEST_F(UnitTest, ACommitToldFailedIsNotOnTheDiskAndOneToldDoneIs) {
  using hrb::testing::FailCalls;
  for (const bool two : {false, true}) {
    SCOPED_TRACE(two ? "two files" : "one file");
    const std::vector<std::string> names = two ? std::vector<std::string>{"A.DAT", "B.DAT"} : std::vector<std::string>{"A.DAT"};
    const auto run = [&](int fail_at) {
      for (const auto& n : names) make(n, 1);
      KeyedFile a(fixture_decl()), b(fixture_decl());
      EXPECT_EQ(a.open("A.DAT", OpenMode::IO), "00");
      if (two) {
        EXPECT_EQ(b.open("B.DAT", OpenMode::IO), "00");
      }
      EXPECT_EQ(begin_unit({&a, &b}), "00");
      EXPECT_TRUE(a.write(rec("0002", "C002", "G1").data()).ok());
      if (two) {
        EXPECT_TRUE(b.write(rec("0002", "C002", "G1").data()).ok());
      }
      if (fail_at == 0) FailCalls::count(hrb::testing::kLock, "A.DAT");
      else FailCalls::fail(hrb::testing::kLock, "A.DAT", fail_at, EIO);
      const FileStatus st = commit_all();
      const int counted = FailCalls::counted();
      FailCalls::off();
      for (KeyedFile* f : {&a, &b})
        if (f->is_open()) ignore(f->close(), "the test reads what is on the disk");
      const std::vector<int> now = counts(names);
      for (const auto& n : names) std::filesystem::remove(path(n));
      return std::tuple{st, now, counted};
    };
    const auto [good, stored, positions] = run(0);
    ASSERT_EQ(good, "00");
    const std::vector<int> before(names.size(), 1);
    ASSERT_EQ(stored, std::vector<int>(names.size(), 2));
    ASSERT_GT(positions, 0);
    for (int n = 1; n <= positions; ++n) {
      SCOPED_TRACE("lock " + std::to_string(n) + " of " + std::to_string(positions));
      const auto [st, now, counted] = run(n);
      (void)counted;
      EXPECT_EQ(now, st.ok() ? stored : before) << st.str();
    }
  }
}

}  // namespace
}  // namespace hrb::files
