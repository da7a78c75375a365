#include "runtime/files/keyed_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string_view>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/files/detail.h"
#include "runtime/files/failed_call.h"
#include "runtime/files/store.h"
#include "runtime/files/tests/damaged_page.h"
#include "runtime/files/tests/fixture.h"
#include "runtime/files/tests/read_only_folder.h"
#include "runtime/files/tests/test_dir.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/text/text.h"

namespace hrb::files {
namespace {

using ::testing::ElementsAre;
using testing::TestDir;
using namespace testing::fixture;

class KeyedFileTest : public TestDir {
 protected:
  // Writes the records in order through a new file "K.DAT".
  void make(const std::vector<std::string>& recs) {
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open("K.DAT", OpenMode::Output), "00");
    for (const auto& r : recs) ASSERT_TRUE(f.write(r.data()).ok()) << r;
    ASSERT_EQ(f.close(), "00");
  }
  // The ids read by read_next until the end.
  static std::vector<std::string> ids(KeyedFile& f, int max = 100) {
    std::vector<std::string> out;
    std::string r(24, ' ');
    while (max-- > 0 && f.read_next(r.data()) == status::kOk) out.push_back(id_of(r));
    return out;
  }
};

TEST_F(KeyedFileTest, OpenStatuses) {
  KeyedFile f(fixture_decl());
  EXPECT_EQ(f.open("K.DAT", OpenMode::Input), "35");
  EXPECT_EQ(f.open("K.DAT", OpenMode::IO), "35");
  EXPECT_EQ(f.open("        ", OpenMode::Input), "91");   // a blank name is no missing file
  EXPECT_EQ(f.close(), "42");
  EXPECT_EQ(f.open("K.DAT", OpenMode::Output), "00");
  EXPECT_EQ(f.open("K.DAT", OpenMode::Output), "41");
  EXPECT_EQ(f.close(), "00");
  EXPECT_EQ(f.open("k.dat  ", OpenMode::IO), "00");       // case and trailing blanks
  EXPECT_EQ(f.close(), "00");

  // Another record length, another key: "39".
  FileDecl longer = fixture_decl();
  longer.record_len = 30;
  KeyedFile g(longer);
  EXPECT_EQ(g.open("K.DAT", OpenMode::Input), "39");
  FileDecl other_key = fixture_decl();
  other_key.keys[2].duplicates = false;
  KeyedFile h(other_key);
  EXPECT_EQ(h.open("K.DAT", OpenMode::IO), "39");
  // Output replaces it, whatever layout it had; then the old declaration no longer fits.
  EXPECT_EQ(g.open("K.DAT", OpenMode::Output), "00");
  EXPECT_EQ(g.close(), "00");
  EXPECT_EQ(f.open("K.DAT", OpenMode::Input), "39");

  // A file that is not a keyed file at all.
  put("TEXT.DAT", "just some text, no store\r\n");
  EXPECT_EQ(f.open("TEXT.DAT", OpenMode::Input), "39");
  put("EMPTY.DAT", "");
  EXPECT_EQ(f.open("EMPTY.DAT", OpenMode::IO), "39");

  // A name that stands for a folder (an empty drive folder, a path cut short) is refused in
  // every mode, and an open for output leaves the folder where it is.
  std::filesystem::create_directories(path("drives/A"));
  for (OpenMode m : {OpenMode::Input, OpenMode::IO, OpenMode::Output})
    EXPECT_EQ(f.open("A:\\", m), "90");
  EXPECT_TRUE(std::filesystem::is_directory(path("drives/A")));
}

// Writes in key order between the file's keys ask the file once for each run between two of its
// keys, yet a key the file gets meanwhile is refused: one the batch put into it, and one another
// program wrote between two transactions.
TEST_F(KeyedFileTest, WritesBetweenTheFilesKeysStillFindTheKeysItGets) {
  make({rec("0100", "C100", "10"), rec("0500", "C500", "50")});
  // A record whose prime key is taken, but no other key: only the prime key can refuse it.
  auto again = [](const char* id) {
    std::string r = rec(id, std::string("D") + (id + 1), std::string("x") + id[1]);
    put_at(r, 12, 4, std::string("U") + (id + 1));
    return r;
  };
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  {
    NoAutoCommit hold;
    EXPECT_EQ(f.write(rec("0200", "C200", "20").data()), "00");
    EXPECT_EQ(f.write(rec("0300", "C300", "30").data()), "00");
    EXPECT_EQ(f.write(again("0500").data()), "22");   // the key that ends the run
    EXPECT_EQ(f.write(again("0100").data()), "22");   // one before it
    std::string r = rec("0200", "", "");
    ASSERT_EQ(f.read(r.data()), "00");   // the batch goes into the file
    EXPECT_EQ(f.write(again("0300").data()), "22");
    EXPECT_EQ(f.write(rec("0400", "C400", "40").data()), "00");
    ASSERT_EQ(commit_all(), "00");
    EXPECT_EQ(f.write(rec("0410", "C100", "41").data()), "22");   // refused by its code, after its key
    ASSERT_EQ(commit_all(), "00");
  }
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    KeyedFile other(fixture_decl());
    _exit(other.open("K.DAT", OpenMode::IO).ok() && other.write(rec("0450", "C450", "45").data()).ok() && other.close().ok() ? 0 : 1);
  }
  int ws = 0;
  waitpid(pid, &ws, 0);
  ASSERT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0) << ws;
  EXPECT_EQ(f.write(again("0450").data()), "22");
  EXPECT_EQ(f.write(rec("0460", "C460", "46").data()), "00");
  ASSERT_EQ(f.close(), "00");
  KeyedFile g(fixture_decl());
  ASSERT_EQ(g.open("K.DAT", OpenMode::Input), "00");
  EXPECT_THAT(ids(g), ElementsAre("0100", "0200", "0300", "0400", "0450", "0460", "0500"));
}

// A read gives the record only when it succeeded: no such record and the end are told apart from
// a read that failed, and the record of either cannot be reached.
TEST_F(KeyedFileTest, AReadGivesItsRecordOnlyWhenItSucceeded) {
  make({rec("A001", "C001", "G1", "one"), rec("A002", "C002", "G1", "two")});
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  std::string key(24, ' ');
  put_at(key, 0, 4, "A002");
  auto two = f.get(key);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->substr(16, 3), "two");
  put_at(key, 4, 4, "C001");
  auto by_code = f.get(key, 1);
  ASSERT_TRUE(by_code.read());
  EXPECT_EQ(id_of(*by_code), "A001");

  put_at(key, 0, 4, "A009");
  auto none = f.get(key);
  EXPECT_TRUE(none.none());
  EXPECT_FALSE(none.failed());
  EXPECT_EQ(none.status(), "23");
  EXPECT_THROW((void)*none, std::logic_error);

  inject_fault("K.DAT", Op::Read, 1, status::kIoError);
  put_at(key, 0, 4, "A001");
  auto failed = f.get(key);
  EXPECT_TRUE(failed.failed());
  EXPECT_FALSE(failed.none());
  EXPECT_EQ(failed.status(), "95");
  EXPECT_THROW((void)failed.record(), std::logic_error);

  // next: the records in order, then the end, which is no failure.
  ASSERT_EQ(f.start(key, Rel::GE), "00");
  std::vector<std::string> seen;
  for (auto n = f.next<std::string>(); ; n = f.next<std::string>()) {
    if (!n) {
      EXPECT_TRUE(n.none()) << n.status().str();
      break;
    }
    seen.push_back(id_of(*n));
  }
  EXPECT_THAT(seen, ElementsAre("A001", "A002"));
  ASSERT_EQ(f.start(key, Rel::GE), "00");
  inject_fault("K.DAT", Op::ReadNext, 1, status::kIoError);
  auto cut = f.next<std::string>();
  EXPECT_TRUE(cut.failed());
  EXPECT_EQ(Outcome(cut).status(), "95");
  clear_faults();
}

TEST_F(KeyedFileTest, OpenDamagedAndReadOnly) {
  make({rec("0001", "C001", "G1")});
  std::string bytes = get("K.DAT");
  for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
  put("BAD.DAT", bytes);
  KeyedFile f(fixture_decl());
  const FileStatus st = f.open("BAD.DAT", OpenMode::Input);
  EXPECT_EQ(st.first(), '9') << st.str();

  if (geteuid() != 0) {
    chmod(path("K.DAT").c_str(), 0444);
    EXPECT_EQ(f.open("K.DAT", OpenMode::IO), "37");
  }
}

// An open for update that the system refuses (an I/O error, a full disk, no permission), of a
// file opened alone and of one that joins the connection of its folder's other file open for
// update: told by its kind, "95", "94" or "37".  SQLite opens such a file for reading instead,
// and before, every such refusal was told as a file that may not be written ("37").
TEST_F(KeyedFileTest, AnOpenForUpdateTheSystemRefusesIsToldByItsKind) {
  make({rec("0001", "C001", "G1")});
  std::filesystem::copy_file(path("K.DAT"), path("L.DAT"));
  // The second open of the file is SQLite's for writing (the first is the layer's own look at it).
  for (const auto& [err, told] : {std::pair{EIO, "95"}, {ENOSPC, "94"}, {EACCES, "37"}}) {
    SCOPED_TRACE(told);
    KeyedFile k(fixture_decl()), l(fixture_decl());
    {
      hrb::testing::FailingCalls refused(hrb::testing::kOpen, "K.DAT", 2, err);
      EXPECT_EQ(k.open("K.DAT", OpenMode::IO), told);
      EXPECT_EQ(hrb::testing::FailCalls::failed(), 1);
    }
    ASSERT_EQ(k.open("K.DAT", OpenMode::IO), "00");
    {
      hrb::testing::FailingCalls refused(hrb::testing::kOpen, "L.DAT", 2, err);
      EXPECT_EQ(l.open("L.DAT", OpenMode::IO), told);
      EXPECT_EQ(hrb::testing::FailCalls::failed(), 1);
    }
    EXPECT_EQ(k.close(), "00");
  }
}

// An open for output that a call of the system refuses (the new file's making, SQLite's open of
// it for writing, the removal of the old file's journal) is told by the call's kind: a full disk
// "94", an I/O error "95", never as a file that may not be written; the old file stays as it was.
// The status carries the call that failed, of the file the open is for (never its work name), so
// that the words of the failure name that file and the call.  (Before, SQLite's open refused and
// the journal's removal were told as "37" whatever the reason; and the making of the new file and
// the journal's removal carried no call, so that they were told naming no file.)
TEST_F(KeyedFileTest, AnOpenForOutputTheSystemRefusesIsToldByItsKind) {
  make({rec("0001", "C001", "G1")});
  const std::string before = testing::file_bytes(path("K.DAT"));
  const std::string made = path("K.DAT").string() + ".output-tmp";
  struct Case {
    unsigned kind;
    std::string on;
    int nth, err;
    const char* told;
    FailedCall::Kind call;
  };
  const Case cases[] = {
      {hrb::testing::kOpen, made, 1, ENOSPC, "94", FailedCall::Kind::Open},   // the layer makes the new file
      {hrb::testing::kOpen, made, 1, EIO, "95", FailedCall::Kind::Open},
      {hrb::testing::kOpen, made, 2, ENOSPC, "94", FailedCall::Kind::Open},   // SQLite opens it for writing
      {hrb::testing::kOpen, made, 2, EIO, "95", FailedCall::Kind::Open},
      {hrb::testing::kUnlink, path("K.DAT").string() + "-journal", 1, EIO, "95", FailedCall::Kind::Remove},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on + " " + c.told);
    KeyedFile f(fixture_decl());
    {
      hrb::testing::FailingCalls refused(c.kind, c.on, c.nth, c.err);
      const FileStatus st = f.open("K.DAT", OpenMode::Output);
      EXPECT_EQ(st, c.told);
      EXPECT_EQ(hrb::testing::FailCalls::failed(), 1);
      const FailedCall call = failed_call_of(st);
      EXPECT_EQ(call.kind, c.call);
      EXPECT_EQ(call.file.filename(), "K.DAT");
      EXPECT_EQ(call.err, c.err);
    }
    EXPECT_EQ(testing::file_bytes(path("K.DAT")), before);
    EXPECT_FALSE(std::filesystem::exists(made));
  }
}

// A read the disk fails, at each read the open and the reads of a file make, is told as the
// input-output error it is ("95"), never as a damaged file ("92"), which would point the user to
// the recovery for a disk that failed once.  (Before, SQLite's report of a page it could not read
// inside a tree, "database disk image is malformed", was told as damage.)
TEST_F(KeyedFileTest, AReadTheDiskFailsIsAnInputOutputErrorNotDamage) {
  std::vector<std::string> recs;
  for (int i = 1; i <= 400; ++i) {
    char id[8];
    std::snprintf(id, sizeof id, "%04d", i);
    recs.push_back(rec(id, std::string("C") + (id + 1), "G1", std::string(60, 'x')));
  }
  make(recs);
  auto run = [&] {
    std::vector<FileStatus> told;
    KeyedFile f(fixture_decl());
    told.push_back(f.open("K.DAT", OpenMode::Input));
    if (!told.back().ok()) return told;
    for (int i = 1; i <= 400; i += 37) {
      std::string r = recs[static_cast<std::size_t>(i - 1)];
      told.push_back(f.read(r.data()));
    }
    std::string r = recs[0];
    while ((told.emplace_back(f.read_next(r.data()))).ok()) {
    }
    files::ignore(f.close(), "opened for input");
    return told;
  };
  hrb::testing::FailCalls::count(hrb::testing::kRead, "K.DAT");
  run();
  const int reads = hrb::testing::FailCalls::counted();
  hrb::testing::FailCalls::off();
  ASSERT_GT(reads, 5);
  int failures = 0;
  for (int n = 1; n <= reads; ++n) {
    SCOPED_TRACE(n);
    std::vector<FileStatus> told;
    {
      hrb::testing::FailingCalls fault(hrb::testing::kRead, "K.DAT", n, EIO);
      told = run();
    }
    for (const FileStatus& st : told) {
      if (st.ok() || st == status::kAtEnd || st == status::kNotFound) continue;
      ++failures;
      EXPECT_EQ(st, status::kIoError);
      // The status carries the call that failed: a read of this file, which the words of the
      // failure name (a read never told as a write).
      const FailedCall c = failed_call_of(st);
      EXPECT_EQ(c.kind, FailedCall::Kind::Read);
      EXPECT_EQ(c.file.filename(), "K.DAT");
      EXPECT_EQ(failed_call_of(status::kIoError).kind, FailedCall::Kind::None);   // a status made of its code has none
    }
  }
  EXPECT_GT(failures, 0);
}

// A commit's write or sync the disk fails is kept as that call, of the file it was made on (its
// rollback journal's as its file's), with the errno its status is: the words of the failure say
// "write" of that file, and a full disk full.
TEST_F(KeyedFileTest, ACommitsFailedCallIsKeptByItsKindAndFile) {
  make({rec("0001", "C001", "G1")});
  struct Case {
    unsigned kinds;
    const char* on;
    int err;
    FileStatus told;
    FailedCall::Kind kind;
  };
  const Case cases[] = {{hrb::testing::kSync, "K.DAT", ENOSPC, status::kNoSpace, FailedCall::Kind::Sync},
                        {hrb::testing::kSync, "K.DAT", EIO, status::kIoError, FailedCall::Kind::Sync},
                        {hrb::testing::kWrite, "K.DAT-journal", ENOSPC, status::kNoSpace, FailedCall::Kind::Write}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on + std::string(" ") + std::string(c.told.str()));
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
    std::string r = rec("0002", "C002", "G1");
    FileStatus st;
    {
      hrb::testing::FailingCalls fault(c.kinds, c.on, 1, c.err);
      st = f.write(r.data());
      if (st.ok()) st = commit_all();
    }
    EXPECT_EQ(st, c.told);
    const FailedCall call = failed_call_of(st);
    EXPECT_EQ(call.kind, c.kind);
    EXPECT_EQ(call.file.filename(), "K.DAT");
    EXPECT_EQ(call.err, c.err);
    files::ignore(f.close(), "the failed change is given up");
  }
}

TEST_F(KeyedFileTest, ReadByEachKey) {
  make({rec("0002", "C002", "G1", "two"), rec("0001", "C001", "G1", "one"), rec("0003", "C003", "G0", "three")});
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  std::string r = rec("0001", "", "");
  EXPECT_EQ(f.read(r.data()), "00");
  EXPECT_EQ(r.substr(16, 3), "one");
  r = rec("", "C003", "");
  EXPECT_EQ(f.read(r.data(), 1), "00");
  EXPECT_EQ(id_of(r), "0003");
  // Duplicates: the first written of the group.
  r = rec("", "", "G1");
  EXPECT_EQ(f.read(r.data(), 2), "00");
  EXPECT_EQ(id_of(r), "0002");
  // Two segments.
  r = rec("0001", "", "");
  EXPECT_EQ(f.read(r.data(), 3), "00");
  EXPECT_EQ(r.substr(16, 3), "one");

  // A miss leaves the record area exactly as it was.
  const std::string before = rec("0009", "C009", "G9", "keep");
  r = before;
  EXPECT_EQ(f.read(r.data()), "23");
  EXPECT_EQ(r, before);
  EXPECT_EQ(f.read(r.data(), 1), "23");
  EXPECT_EQ(r, before);
  EXPECT_EQ(f.read_next(r.data()), "46");   // no position after a failed read
  EXPECT_EQ(r, before);
}

TEST_F(KeyedFileTest, ReadNextFromOpenAndAfterRead) {
  make({rec("0003", "C003", "G1"), rec("0001", "C002", "G1"), rec("0002", "C001", "G0")});
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  EXPECT_THAT(ids(f), ElementsAre("0001", "0002", "0003"));
  std::string r(24, ' ');
  EXPECT_EQ(f.read_next(r.data()), "46");   // after "10"
  // A random read sets the key of reference: read next goes on in that key's order.
  r = rec("", "C001", "");
  ASSERT_EQ(f.read(r.data(), 1), "00");
  EXPECT_THAT(ids(f), ElementsAre("0001", "0003"));
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  EXPECT_THAT(ids(f), ElementsAre("0001", "0002", "0003"));
}

struct StartCase {
  const char* name;
  Rel rel;
  bool reversed;
  const char* value;
  std::size_t key_len;
  const char* status;
  std::vector<std::string> reads;
};

TEST_F(KeyedFileTest, StartOnThePrimeKey) {
  make({rec("0030", "C030", "G1"), rec("0010", "C010", "G1"), rec("0040", "C040", "G1"), rec("0020", "C020", "G1")});
  const std::vector<StartCase> cases = {
      {"GE equal", Rel::GE, false, "0020", 0, "00", {"0020", "0030", "0040"}},
      {"GE between", Rel::GE, false, "0025", 0, "00", {"0030", "0040"}},
      {"GE past the end", Rel::GE, false, "0041", 0, "23", {}},
      {"GT equal", Rel::GT, false, "0020", 0, "00", {"0030", "0040"}},
      {"GT last", Rel::GT, false, "0040", 0, "23", {}},
      // Without reversed order LE/LT find the last qualifying record and read on upwards.
      {"LE between", Rel::LE, false, "0025", 0, "00", {"0020", "0030", "0040"}},
      {"LE equal", Rel::LE, false, "0030", 0, "00", {"0030", "0040"}},
      {"LT equal", Rel::LT, false, "0030", 0, "00", {"0020", "0030", "0040"}},
      {"LT first", Rel::LT, false, "0010", 0, "23", {}},
      // Reversed order: the same record first, then downwards.
      {"LE reversed", Rel::LE, true, "0025", 0, "00", {"0020", "0010"}},
      {"LE reversed equal", Rel::LE, true, "0030", 0, "00", {"0030", "0020", "0010"}},
      {"LT reversed", Rel::LT, true, "0030", 0, "00", {"0020", "0010"}},
      {"LT reversed above all", Rel::LT, true, "9999", 0, "00", {"0040", "0030", "0020", "0010"}},
      {"LE reversed below all", Rel::LE, true, "0001", 0, "23", {}},
      {"GE reversed", Rel::GE, true, "0025", 0, "00", {"0030", "0020", "0010"}},
      {"EQ", Rel::EQ, false, "0030", 0, "00", {"0030", "0040"}},
      {"EQ miss", Rel::EQ, false, "0031", 0, "23", {}},
      // A leading part of the key: "003" stands for every key that starts with it.
      {"GE part", Rel::GE, false, "003", 3, "00", {"0030", "0040"}},
      {"GT part", Rel::GT, false, "002", 3, "00", {"0030", "0040"}},
      {"LE part reversed", Rel::LE, true, "003", 3, "00", {"0030", "0020", "0010"}},
      {"LT part reversed", Rel::LT, true, "003", 3, "00", {"0020", "0010"}},
      {"EQ part", Rel::EQ, false, "004", 3, "00", {"0040"}},
  };
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  for (const StartCase& c : cases) {
    std::string r = rec(c.value, "", "");
    const std::string before = r;
    EXPECT_EQ(f.start(r.data(), c.rel, 0, c.reversed, c.key_len), c.status) << c.name;
    EXPECT_EQ(r, before) << c.name;
    if (std::string_view(c.status) == "00") {
      EXPECT_EQ(ids(f), c.reads) << c.name;
    } else {
      EXPECT_EQ(f.read_next(r.data()), "46") << c.name;
    }
  }
}

// A start stands on the record it found, as COBOL's file position indicator does: a record
// written between the start and the next read, between the start value and the found record,
// is not read first; a found record deleted meanwhile gives the one after it.
TEST_F(KeyedFileTest, StartStandsOnTheRecordItFound) {
  make({rec("0010", "C010", "G1"), rec("0040", "C040", "G1"), rec("0070", "C070", "G1")});
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  std::string r = rec("0020", "", "");
  ASSERT_EQ(f.start(r.data(), Rel::GE, 0), "00");                         // finds 0040
  ASSERT_EQ(f.write(rec("0030", "C030", "G3").data()), "00");
  EXPECT_EQ(ids(f), (std::vector<std::string>{"0040", "0070"}));
  r = rec("0060", "", "");
  ASSERT_EQ(f.start(r.data(), Rel::LT, 0, true), "00");                   // finds 0040, downwards
  ASSERT_EQ(f.write(rec("0050", "C050", "G5").data()), "00");
  EXPECT_EQ(ids(f), (std::vector<std::string>{"0040", "0030", "0010"}));
  r = rec("0041", "", "");
  ASSERT_EQ(f.start(r.data(), Rel::GT, 0), "00");                         // finds 0050
  ASSERT_EQ(f.remove(rec("0050", "", "").data()), "00");
  EXPECT_EQ(ids(f), (std::vector<std::string>{"0070"}));
}

TEST_F(KeyedFileTest, StartOnAKeyWithDuplicatesKeepsTheirOrder) {
  // Group values: A B B B C, written in the order of the ids below.
  make({rec("0005", "C005", "A0"), rec("0009", "C009", "B0"), rec("0001", "C001", "B0"), rec("0007", "C007", "B0"),
        rec("0002", "C002", "C0")});
  const std::vector<StartCase> cases = {
      {"GE", Rel::GE, false, "B0", 0, "00", {"0009", "0001", "0007", "0002"}},
      {"GT", Rel::GT, false, "B0", 0, "00", {"0002"}},
      {"LE", Rel::LE, false, "B0", 0, "00", {"0007", "0002"}},
      {"LT", Rel::LT, false, "B0", 0, "00", {"0005", "0009", "0001", "0007", "0002"}},
      {"LE reversed", Rel::LE, true, "B0", 0, "00", {"0007", "0001", "0009", "0005"}},
      {"LT reversed", Rel::LT, true, "B0", 0, "00", {"0005"}},
      {"GE reversed", Rel::GE, true, "B0", 0, "00", {"0009", "0005"}},
      {"GT reversed", Rel::GT, true, "B0", 0, "00", {"0002", "0007", "0001", "0009", "0005"}},
  };
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  for (const StartCase& c : cases) {
    std::string r = rec("", "", c.value);
    EXPECT_EQ(f.start(r.data(), c.rel, 2, c.reversed, c.key_len), c.status) << c.name;
    EXPECT_EQ(ids(f), c.reads) << c.name;
  }
}

TEST_F(KeyedFileTest, KeysAreRawBytes) {
  // X'00', X'FF' and CP932 text (whose second bytes may be 0x5C) order by their bytes.
  const std::string lo("\x00\x00\x00\x01", 4), hi("\xff\xff\xff\xff", 4), kanji = sj("表示"), ascii = "AB\\C";
  make({rec(hi, "C1", "G"), rec(kanji, "C2", "G"), rec(lo, "C3", "G"), rec(ascii, "C4", "G")});
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  EXPECT_THAT(ids(f), ElementsAre(lo, ascii, kanji, hi));
  std::string r = rec(hi, "", "");
  EXPECT_EQ(f.start(r.data(), Rel::LT, 0, true), "00");
  EXPECT_THAT(ids(f), ElementsAre(kanji, ascii, lo));
  r = rec(std::string("\xff\xff", 2), "", "");
  EXPECT_EQ(f.start(r.data(), Rel::GT, 0, false, 2), "23");   // nothing above an all-X'FF' part
  EXPECT_EQ(f.start(r.data(), Rel::LE, 0, true, 2), "00");
  EXPECT_THAT(ids(f), ElementsAre(hi, kanji, ascii, lo));
}

TEST_F(KeyedFileTest, WriteRewriteDeleteStatuses) {
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Output), "00");
  std::string r = rec("0001", "C001", "G1");
  EXPECT_EQ(f.read(r.data()), "47");
  EXPECT_EQ(f.write(r.data()), "00");
  EXPECT_EQ(f.write(r.data()), "22");                               // prime key exists
  EXPECT_EQ(f.write(rec("0002", "C001", "G2").data()), "22");        // unique alternate exists
  EXPECT_EQ(f.write(rec("0003", "C003", "G1").data()), "02");        // duplicate allowed
  EXPECT_EQ(f.rewrite(r.data()), "49");
  EXPECT_EQ(f.remove(r.data()), "49");
  ASSERT_EQ(f.close(), "00");

  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  EXPECT_EQ(f.write(r.data()), "48");
  EXPECT_EQ(f.rewrite(r.data()), "49");
  ASSERT_EQ(f.close(), "00");

  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  // Rewrite may change alternate keys; the record moves in their order.
  EXPECT_EQ(f.rewrite(rec("0001", "C009", "G3", "new").data()), "00");
  std::string got = rec("", "C009", "");
  EXPECT_EQ(f.read(got.data(), 1), "00");
  EXPECT_EQ(got.substr(16, 3), "new");
  got = rec("", "C001", "");
  EXPECT_EQ(f.read(got.data(), 1), "23");
  EXPECT_EQ(f.rewrite(rec("0001", "C003", "G3").data()), "22");     // another record's unique key
  EXPECT_EQ(f.rewrite(rec("0003", "C003", "G3").data()), "02");     // joins 0001 in group G3
  EXPECT_EQ(f.rewrite(rec("0008", "C008", "G8").data()), "23");
  // Delete by the prime key in the record area, without a read before it.
  EXPECT_EQ(f.remove(rec("0001", "", "").data()), "00");
  EXPECT_EQ(f.remove(rec("0001", "", "").data()), "23");
  ASSERT_EQ(f.start(rec("0000", "", "").data(), Rel::GE), "00");
  EXPECT_THAT(ids(f), ElementsAre("0003"));
  // A failed write changed nothing and rolled nothing back.
  EXPECT_EQ(f.write(rec("0003", "C777", "G7").data()), "22");
  EXPECT_EQ(f.write(rec("0004", "C004", "G7").data()), "00");
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  EXPECT_THAT(ids(f), ElementsAre("0003", "0004"));
}

// A rewrite that changes no byte answers as any rewrite ("00", "02" in a group of duplicates)
// but writes nothing: it goes through while another program holds the file's write lock, which
// a rewrite that changes the record does not.
TEST_F(KeyedFileTest, ARewriteThatChangesNothingWritesNothing) {
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Output), "00");
  const std::string alone = rec("0001", "C001", "G1"), grouped = rec("0002", "C002", "G2");
  ASSERT_EQ(f.write(alone.data()), "00");
  ASSERT_EQ(f.write(grouped.data()), "00");
  ASSERT_EQ(f.write(rec("0003", "C003", "G2").data()), "02");
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path("K.DAT").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(f.rewrite(alone.data()), "00");
  EXPECT_EQ(f.rewrite(grouped.data()), "02");
  EXPECT_NE(f.rewrite(rec("0001", "C001", "G1", "new").data()), "00");
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(f.rewrite(rec("0001", "C001", "G1", "new").data()), "00");
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  std::string got = rec("0001", "", "");
  ASSERT_EQ(f.read(got.data()), "00");
  EXPECT_EQ(got.substr(16, 3), "new");
}

TEST_F(KeyedFileTest, DuplicateMovedByRewriteGoesLast) {
  make({rec("0001", "C001", "G1"), rec("0002", "C002", "G2"), rec("0003", "C003", "G1")});
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  EXPECT_EQ(f.rewrite(rec("0002", "C002", "G1").data()), "02");
  EXPECT_EQ(f.rewrite(rec("0001", "C001", "G1", "same").data()), "02");   // key unchanged: keeps its place
  std::string r = rec("", "", "G1");
  ASSERT_EQ(f.start(r.data(), Rel::GE, 2), "00");
  EXPECT_THAT(ids(f), ElementsAre("0001", "0003", "0002"));
}

// The statuses of a write are settled when it is made, against the records of the batch not yet
// in the store as well as against the file: for a file made by this process (whose keys it
// follows) and for one opened as it is.
TEST_F(KeyedFileTest, WriteStatusesAgainstTheBatchAndTheFile) {
  struct Case {
    const char* name;
    std::string rec;
    const char* status;
  };
  const std::vector<Case> cases = {
      {"prime key in the file", rec("0001", "C901", "H1"), "22"},
      {"prime key in the batch", rec("0101", "C902", "H1"), "22"},
      {"unique key in the file", rec("0901", "C001", "H1"), "22"},
      {"unique key in the batch", rec("0902", "C101", "H1"), "22"},
      {"duplicates in the file", rec("0903", "C903", "G1"), "02"},
      {"duplicates in the batch", rec("0904", "C904", "G7"), "02"},
      {"new", rec("0905", "C905", "H9"), "00"},
  };
  for (const bool reopened : {false, true}) {
    set_auto_commit_every(1 << 20);
    KeyedFile out(fixture_decl()), f(fixture_decl());
    ASSERT_EQ(out.open("K.DAT", OpenMode::Output), "00");
    for (int i = 1; i <= 50; ++i) {
      char id[8], code[8];
      snprintf(id, sizeof id, "%04d", i);
      snprintf(code, sizeof code, "C%03d", i);
      ASSERT_TRUE(out.write(rec(id, code, i == 1 ? "G1" : "G0").data()).ok());
    }
    ASSERT_EQ(commit_all(), "00");
    if (reopened) {
      ASSERT_EQ(out.close(), "00");
    }
    ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
    // The batch: written, not yet read or committed.
    ASSERT_EQ(f.write(rec("0101", "C101", "G7").data()), "00");
    for (const Case& c : cases) EXPECT_EQ(f.write(c.rec.data()), c.status) << c.name << (reopened ? ", reopened" : "");
    // Reading puts the batch into the file first, and the refused writes changed nothing.
    std::string r = rec("", "", "G7");
    ASSERT_EQ(f.start(r.data(), Rel::GE, 2), "00");
    EXPECT_THAT(ids(f, 3), ElementsAre("0101", "0904", "0905")) << reopened;
    r = rec("0901", "", "");
    EXPECT_EQ(f.read(r.data()), "23");
    r = rec("", "C001", "");
    ASSERT_EQ(f.read(r.data(), 1), "00");
    EXPECT_EQ(id_of(r), "0001");
    ASSERT_EQ(f.close(), "00");
    ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
    EXPECT_EQ(ids(f, 1000).size(), 54u);
    ASSERT_EQ(f.close(), "00");
    if (!reopened) {
      ASSERT_EQ(out.close(), "00");
    }
  }
}

// A file this process made knows its keys without asking the file, until another connection
// changes it: then a write asks again.
TEST_F(KeyedFileTest, WritesOfAnotherConnectionAreSeen) {
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Output), "00");
  ASSERT_EQ(f.write(rec("0001", "C001", "G1").data()), "00");
  ASSERT_EQ(commit_all(), "00");
  // Another program writes record 0002 (its row and the rows of its alternate keys).
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path("K.DAT").c_str(), &db), SQLITE_OK);
  const std::string r2 = rec("0002", "C002", "G2");
  std::string sql = "BEGIN;";
  auto blob = [](std::string_view b) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "X'";
    for (unsigned char c : b) out += {hex[c >> 4], hex[c & 15]};
    return out + "'";
  };
  const FileDecl d = fixture_decl();
  std::string k[5], kx;
  for (int i = 0; i < 5; ++i) detail::extract_key(d, i, r2.data(), k[i]);
  const std::int64_t seqs[5] = {0, 0, 100, 0, 0};
  detail::encode_kx(d, k, seqs, kx);
  sql += "INSERT INTO hrb_rec VALUES(" + blob(k[0]) + ", " + blob(r2) + ", " + blob(kx) + ");";
  // Key 3 holds the prime key, so its table has no k0 column.
  for (int i = 1; i < 5; ++i)
    sql += "INSERT INTO hrb_key" + std::to_string(i) + " VALUES(" + blob(k[i]) + ", " + (i == 2 ? "100" : "0") +
           (i == 3 ? std::string() : ", " + blob(k[0])) + ");";
  sql += "UPDATE hrb_meta SET value = 101 WHERE name = 'seq'; COMMIT;";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);

  EXPECT_EQ(f.write(rec("0002", "C902", "G9").data()), "22");
  EXPECT_EQ(f.write(rec("0003", "C002", "G9").data()), "22");
  EXPECT_EQ(f.write(rec("0004", "C004", "G2").data()), "02");
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  std::string r = rec("", "", "G2");
  ASSERT_EQ(f.start(r.data(), Rel::GE, 2), "00");
  EXPECT_THAT(ids(f), ElementsAre("0002", "0004"));
}

// Deletes are held in the batch like writes: every later operation sees them at once.
TEST_F(KeyedFileTest, DeletesInTheBatchAreSeenAtOnce) {
  make({rec("0001", "C001", "G1"), rec("0002", "C002", "G1"), rec("0003", "C003", "G2"), rec("0004", "C004", "G2")});
  set_auto_commit_every(1 << 20);
  KeyedFile f(fixture_decl()), g(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  ASSERT_EQ(g.open("K.DAT", OpenMode::Input), "00");
  std::string r(24, ' ');
  ASSERT_EQ(g.read_next(r.data()), "00");   // g stands on 0001
  EXPECT_EQ(f.remove(rec("0002", "", "").data()), "00");
  EXPECT_EQ(f.remove(rec("0002", "", "").data()), "23");
  EXPECT_EQ(f.remove(rec("0003", "", "").data()), "00");
  EXPECT_THAT(ids(g), ElementsAre("0004"));   // read next goes on past the deleted records
  r = rec("0003", "", "");
  EXPECT_EQ(f.read(r.data()), "23");
  EXPECT_EQ(f.remove(rec("0004", "", "").data()), "00");
  EXPECT_EQ(f.rewrite(rec("0004", "C004", "G2").data()), "23");
  // The keys of a deleted record are free again, its prime key too.
  EXPECT_EQ(f.remove(rec("0001", "", "").data()), "00");
  EXPECT_EQ(f.write(rec("0005", "C002", "G2").data()), "00");
  EXPECT_EQ(f.remove(rec("0005", "", "").data()), "00");
  EXPECT_EQ(f.write(rec("0003", "C003", "G1").data()), "00");
  EXPECT_EQ(f.write(rec("0006", "C006", "G1").data()), "02");
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(g.close(), "00");
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  EXPECT_THAT(ids(f), ElementsAre("0003", "0006"));
  r = rec("", "", "G1");
  ASSERT_EQ(f.start(r.data(), Rel::GE, 2), "00");
  EXPECT_THAT(ids(f), ElementsAre("0003", "0006"));
  r = rec("", "C002", "");
  EXPECT_EQ(f.read(r.data(), 1), "23");
}

// The order of duplicates is the order of writing across commits, reopenings and rewrites.
TEST_F(KeyedFileTest, DuplicatesKeepTheOrderOfWritingAcrossSessions) {
  make({rec("0005", "C005", "G1"), rec("0003", "C003", "G2")});
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  EXPECT_EQ(f.write(rec("0001", "C001", "G1").data()), "02");
  ASSERT_EQ(commit_all(), "00");
  EXPECT_EQ(f.write(rec("0004", "C004", "G1").data()), "02");
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  EXPECT_EQ(f.rewrite(rec("0003", "C003", "G1").data()), "02");
  EXPECT_EQ(f.write(rec("0002", "C002", "G1").data()), "02");
  EXPECT_EQ(f.remove(rec("0001", "", "").data()), "00");
  EXPECT_EQ(f.write(rec("0001", "C001", "G1").data()), "02");
  std::string r = rec("", "", "G1");
  ASSERT_EQ(f.start(r.data(), Rel::GE, 2), "00");
  EXPECT_THAT(ids(f), ElementsAre("0005", "0004", "0003", "0002", "0001"));
}

TEST_F(KeyedFileTest, TwoHandlesSeeEachOthersWrites) {
  make({rec("0010", "C010", "G1"), rec("0020", "C020", "G1"), rec("0030", "C030", "G1"), rec("0040", "C040", "G1")});
  KeyedFile a(fixture_decl()), b(fixture_decl());
  ASSERT_EQ(a.open("K.DAT", OpenMode::IO), "00");
  ASSERT_EQ(b.open("DATA\\..\\K.DAT", OpenMode::Input), "00");   // another spelling, the same file
  std::string r(24, ' ');
  ASSERT_EQ(b.read_next(r.data()), "00");
  EXPECT_EQ(id_of(r), "0010");
  // Written, deleted and changed by a inside the batch: b sees it at once and reads on after
  // its current key.
  ASSERT_EQ(a.write(rec("0015", "C015", "G1").data()), "02");
  ASSERT_EQ(a.remove(rec("0020", "", "").data()), "00");
  ASSERT_EQ(a.rewrite(rec("0030", "C030", "G1", "changed").data()), "02");
  ASSERT_EQ(b.read_next(r.data()), "00");
  EXPECT_EQ(id_of(r), "0015");
  ASSERT_EQ(b.read_next(r.data()), "00");
  EXPECT_EQ(r.substr(16, 7), "changed");
  // The same after the batch is committed between two reads.
  ASSERT_EQ(commit_all(), "00");
  ASSERT_EQ(a.write(rec("0035", "C035", "G1").data()), "02");
  EXPECT_THAT(ids(b), ElementsAre("0035", "0040"));
  // Reversed reading past a write below the position.
  r = rec("0040", "", "");
  ASSERT_EQ(b.start(r.data(), Rel::LE, 0, true), "00");
  ASSERT_EQ(b.read_next(r.data()), "00");
  ASSERT_EQ(a.write(rec("0012", "C012", "G1").data()), "02");
  EXPECT_THAT(ids(b), ElementsAre("0035", "0030", "0015", "0012", "0010"));
}

// The store finalizes its handles' statements when it moves onto its folder's shared connection,
// and lets their read positions go at a commit: a handle reading meanwhile reads on after the
// record it returned last, in either direction.
TEST_F(KeyedFileTest, AHandleReadsOnWhenItsStoreMovesOrCommits) {
  make({rec("0010", "C010", "G1"), rec("0020", "C020", "G1"), rec("0030", "C030", "G1"), rec("0040", "C040", "G1")});
  KeyedFile a(fixture_decl()), b(fixture_decl()), other(fixture_decl());
  ASSERT_EQ(a.open("K.DAT", OpenMode::Input), "00");
  std::string r(24, ' ');
  ASSERT_EQ(a.read_next(r.data()), "00");
  EXPECT_EQ(id_of(r), "0010");
  // Opened for update elsewhere: the store joins the folder's connection under a.
  ASSERT_EQ(other.open("O.DAT", OpenMode::Output), "00");
  ASSERT_EQ(b.open("K.DAT", OpenMode::IO), "00");
  ASSERT_EQ(a.read_next(r.data()), "00");
  EXPECT_EQ(id_of(r), "0020");
  ASSERT_EQ(b.write(rec("0025", "C025", "G1").data()), "02");
  ASSERT_EQ(commit_all(), "00");
  EXPECT_THAT(ids(a), ElementsAre("0025", "0030", "0040"));
  r = rec("0030", "", "");
  ASSERT_EQ(a.start(r.data(), Rel::LE, 0, true), "00");
  ASSERT_EQ(a.read_next(r.data()), "00");
  ASSERT_EQ(commit_all(), "00");
  EXPECT_THAT(ids(a), ElementsAre("0025", "0020", "0010"));
}

TEST_F(KeyedFileTest, OutputWhileOpenElsewhereEmptiesForEveryone) {
  make({rec("0010", "C010", "G1")});
  KeyedFile a(fixture_decl()), b(fixture_decl());
  ASSERT_EQ(a.open("K.DAT", OpenMode::Input), "00");
  ASSERT_EQ(b.open("K.DAT", OpenMode::Output), "00");
  std::string r(24, ' ');
  EXPECT_EQ(a.read_next(r.data()), "10");
  FileDecl other = fixture_decl();
  other.record_len = 40;
  KeyedFile c(other);
  EXPECT_EQ(c.open("K.DAT", OpenMode::Output), "93");   // cannot change its layout under them
}

// A program killed inside a batch whose pages were already in K.DAT: a hot journal is left.
void crash_inside_a_batch(const std::filesystem::path& file) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    KeyedFile f(fixture_decl());
    if (f.open("K.DAT", OpenMode::IO) != status::kOk) _exit(2);
    for (int i = 2; i < 1000; ++i) {
      char id[8];
      snprintf(id, sizeof id, "%04d", i);
      if (!f.write(rec(id, std::string("C") + (id + 1), "G1", std::string(8, 'x')).data()).ok()) _exit(3);
    }
    ignore(f.remove(rec("0001", "", "").data()), "the child dies before its commit");
    // The batch's pages go into the file itself (as a cache too small for a batch would), with
    // the journal holding the committed state; then the process dies before its commit.
    detail::Store* s = detail::Store::find(detail::file_id(file));
    if (!s || sqlite3_db_cacheflush(s->db()) != SQLITE_OK) _exit(5);
    kill(getpid(), SIGKILL);   // no commit, no close
    _exit(4);
  }
  int ws = 0;
  waitpid(pid, &ws, 0);
  ASSERT_TRUE(WIFSIGNALED(ws)) << ws;
  ASSERT_TRUE(std::filesystem::exists(file.string() + "-journal"));   // a hot journal was left
}

TEST_F(KeyedFileTest, CrashInsideABatchLeavesThePreviousCommit) {
  make({rec("0001", "C001", "G1")});
  crash_inside_a_batch(path("K.DAT"));
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  EXPECT_THAT(ids(f), ElementsAre("0001"));
}

// A hot journal that cannot be rolled back because it, or its file, cannot be written: the open
// says the file cannot be written ("37"), not that it is missing.
TEST_F(KeyedFileTest, AHotJournalThatCannotBeWrittenIsNoPermission) {
  for (const char* unwritable : {"K.DAT-journal", "K.DAT"}) {
    SCOPED_TRACE(unwritable);
    make({rec("0001", "C001", "G1")});
    crash_inside_a_batch(path("K.DAT"));
    chmod(path(unwritable).c_str(), 0444);
    const std::optional<std::string> st = testing::as_a_user(dir_, [] {
      KeyedFile f(fixture_decl());
      return std::string(f.open("K.DAT", OpenMode::Input).str());
    });
    EXPECT_EQ(st.value_or("no child"), "37");
    chmod(path(unwritable).c_str(), 0644);
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
    EXPECT_THAT(ids(f), ElementsAre("0001"));
    EXPECT_EQ(f.close(), "00");
  }
}

// An open for output of a file that holds records, killed as SQLite would end the commit that
// makes the new file (it deletes that commit's journal): the file is left as it was, or as the
// new empty file, never half made (an empty file with nothing of its own, which reads as
// damaged, "39").  A name a killed open left beside it is gone after the next.
TEST_F(KeyedFileTest, AnOpenForOutputKilledPartWayLeavesAWholeFile) {
  make({rec("0001", "C001", "G1"), rec("0002", "C002", "G1")});
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    static sqlite3_vfs vfs = *sqlite3_vfs_find(nullptr);
    static decltype(vfs.xDelete) real_delete = vfs.xDelete;
    vfs.zName = "kill-at-a-journal's-deletion";
    vfs.xDelete = [](sqlite3_vfs* self, const char* name, int sync) {
      if (std::string_view(name).ends_with("-journal")) _exit(9);
      return real_delete(self, name, sync);
    };
    sqlite3_vfs_register(&vfs, 1);
    KeyedFile f(fixture_decl());
    _exit(f.open("K.DAT", OpenMode::Output).ok() ? 0 : 3);
  }
  int ws = 0;
  ASSERT_EQ(waitpid(pid, &ws, 0), pid);
  ASSERT_TRUE(WIFEXITED(ws));
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00") << "the child ended with " << WEXITSTATUS(ws);
  const std::vector<std::string> left = ids(f);
  EXPECT_TRUE(left.empty() || left == std::vector<std::string>({"0001", "0002"})) << left.size();
  ASSERT_EQ(f.close(), "00");

  put("K.DAT.output-tmp", "what a killed open left");
  ASSERT_EQ(f.open("K.DAT", OpenMode::Output), "00");
  EXPECT_EQ(f.close(), "00");
  EXPECT_FALSE(std::filesystem::exists(path("K.DAT.output-tmp")));
}

// Two programs opening one file for output at the same moment: the first has made its new file
// under the work name and stops there, when the second makes its own under that name and puts it
// in place.  The first's open fails (its new file is gone from its name) and leaves nothing of
// itself open in the process (before, a file of no name was left among the open files, and the
// next commit of every file reached it after it was gone); the second's file stands.
TEST_F(KeyedFileTest, AnOpenForOutputWhoseNewFileAnotherProgramTookFailsWhole) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    ::close(out[0]);
    setenv("HRB_STOP_AT", "output.made", 1);
    std::string told;
    {
      KeyedFile f(fixture_decl());
      told = std::string(f.open("K.DAT", OpenMode::Output).str());
    }
    told += " " + std::to_string(detail::open_file_count()) + " " + std::string(commit_all().str());
    _exit(::write(out[1], told.data(), told.size()) == static_cast<ssize_t>(told.size()) ? 0 : 2);
  }
  ::close(out[1]);
  int ws = 0;
  ASSERT_EQ(waitpid(first, &ws, WUNTRACED), first);
  ASSERT_TRUE(WIFSTOPPED(ws));
  make({rec("0001", "C001", "G1")});   // the second program: its own new file put in place
  kill(first, SIGCONT);
  std::string told;
  char buf[256];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) told.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  ASSERT_EQ(waitpid(first, &ws, 0), first);
  ASSERT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0) << ws;
  EXPECT_EQ(told, "35 0 00");
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  EXPECT_THAT(ids(f), ElementsAre("0001"));
  EXPECT_EQ(f.close(), "00");
}

// An open for output of a file whose rollback journal cannot be removed (here made immutable):
// the new file is not put in its place, where the journal would be played over it at its next
// open; the open is refused and the file stays as it was with its journal.
TEST_F(KeyedFileTest, AnOpenForOutputLeavesAFileWhoseJournalCannotBeRemoved) {
  make({rec("0001", "C001", "G1")});
  crash_inside_a_batch(path("K.DAT"));
  const std::string journal = path("K.DAT-journal").string();
  const std::string before = get("K.DAT"), journal_before = get("K.DAT-journal");
  auto immutable = [&](bool on) {
    return std::system(((on ? "chattr +i '" : "chattr -i '") + journal + "' 2>/dev/null").c_str()) == 0;
  };
  if (!immutable(true)) GTEST_SKIP() << "no immutable file can be made here";
  KeyedFile f(fixture_decl());
  const FileStatus st = f.open("K.DAT", OpenMode::Output);
  ASSERT_TRUE(immutable(false));
  EXPECT_EQ(st, status::kNoPermission);
  EXPECT_TRUE(get("K.DAT") == before) << "the file was replaced";
  EXPECT_TRUE(get("K.DAT-journal") == journal_before);
  EXPECT_FALSE(std::filesystem::exists(path("K.DAT.output-tmp")));
  // Its journal rolled back by the next open, the file holds its record.
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  EXPECT_THAT(ids(f), ElementsAre("0001"));
  EXPECT_EQ(f.close(), "00");
}

TEST_F(KeyedFileTest, AutoCommitInLongRuns) {
  set_auto_commit_every(10);
  make({});
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    KeyedFile f(fixture_decl());
    if (f.open("K.DAT", OpenMode::IO) != status::kOk) _exit(2);
    for (int i = 1; i <= 25; ++i) {
      char id[8];
      snprintf(id, sizeof id, "%04d", i);
      ignore(f.write(rec(id, std::string("C") + (id + 1), "G1").data()), "the child dies before its commit");
    }
    kill(getpid(), SIGKILL);
    _exit(4);
  }
  int ws = 0;
  waitpid(pid, &ws, 0);
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  EXPECT_EQ(ids(f).size(), 20u);   // two batches of ten reached the disk
}

TEST_F(KeyedFileTest, FaultInjection) {
  make({rec("0001", "C001", "G1"), rec("0002", "C002", "G1")});
  KeyedFile f(fixture_decl());
  inject_fault("K.DAT", Op::Open, 1, "93");
  EXPECT_EQ(f.open("K.DAT", OpenMode::IO), "93");
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  inject_fault("k.dat", Op::Write, 2, "94");
  inject_fault(HostPath{path("K.DAT")}, Op::Read, 1, "92");
  EXPECT_EQ(f.write(rec("0003", "C003", "G1").data()), "02");
  EXPECT_EQ(f.write(rec("0004", "C004", "G1").data()), "94");   // the second write fails
  EXPECT_EQ(f.write(rec("0004", "C004", "G1").data()), "02");
  std::string r = rec("0001", "", "", "area");
  const std::string before = r;
  EXPECT_EQ(f.read(r.data()), "92");
  EXPECT_EQ(r, before);
  EXPECT_EQ(f.read(r.data()), "00");
  inject_fault("K.DAT", Op::Commit, 1, "94");
  EXPECT_EQ(commit_all(), "94");
  EXPECT_EQ(commit_all(), "00");   // the batch was given up: nothing of it goes in later
  r = rec("0003", "", "");
  EXPECT_EQ(f.read(r.data()), "23");
  EXPECT_EQ(f.write(rec("0003", "C003", "G1").data()), "02");
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  EXPECT_THAT(ids(f), ElementsAre("0001", "0002", "0003"));
}

// A long run whose part fails to commit by itself: the parts before it stay, every later write is
// refused with the fault (nothing after the lost part goes in), the next commit tells it once, and
// writes go in again after it.
TEST_F(KeyedFileTest, ALongRunStopsWhereAPartFailedToCommitByItself) {
  make({});
  set_auto_commit_every(10);
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  inject_fault("K.DAT", Op::Commit, 2, "94");   // the second part's commit
  const auto put = [&](int i) {
    char id[8];
    snprintf(id, sizeof id, "%04d", i);
    return f.write(rec(id, std::string("C") + (id + 1), "G1").data());
  };
  for (int i = 1; i <= 20; ++i) ASSERT_TRUE(put(i).ok()) << i;
  for (int i = 21; i <= 25; ++i) EXPECT_EQ(put(i), "94") << i;
  EXPECT_EQ(commit_all(), "94");
  EXPECT_EQ(commit_all(), "00");
  ASSERT_TRUE(put(30).ok());
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  const auto kept = ids(f);
  ASSERT_EQ(kept.size(), 11u);
  EXPECT_EQ(kept.front(), "0001");
  EXPECT_EQ(kept[9], "0010");
  EXPECT_EQ(kept.back(), "0030");
}

// A batch that cannot go into the file (the disk full) is given up whole by its commit, which
// says so, and nothing of it goes in at a later commit; one that SQLite rolls back after an error
// is reported by the next commit, never lost in silence.
TEST_F(KeyedFileTest, FailedBatchesAreGivenUpOrReported) {
  make({rec("0001", "C001", "G1")});
  set_auto_commit_every(1 << 20);
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  sqlite3* db = detail::Store::find(detail::file_id(path("K.DAT")))->db();
  auto exec = [&](const std::string& sql) { ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; };
  exec("PRAGMA max_page_count = 8");
  auto write_all = [&] {
    for (int i = 2; i <= 999; ++i) {
      char id[8], code[8];
      snprintf(id, sizeof id, "%04d", i);
      snprintf(code, sizeof code, "C%03d", i);
      ASSERT_TRUE(f.write(rec(id, code, "G1").data()).ok()) << i;
    }
  };
  auto stored = [&] {
    std::string first = rec("0000", "", "");
    return f.start(first.data(), Rel::GE) == status::kOk ? ids(f, 5000).size() : 0u;
  };
  write_all();
  EXPECT_EQ(commit_all(), "94");
  EXPECT_EQ(commit_all(), "00");
  EXPECT_EQ(stored(), 1u);
  exec("PRAGMA max_page_count = 1000000");
  EXPECT_EQ(commit_all(), "00");
  EXPECT_EQ(stored(), 1u);
  write_all();
  EXPECT_EQ(commit_all(), "00");
  EXPECT_EQ(stored(), 999u);

  // SQLite rolls the whole transaction back when a statement that changes the file is
  // interrupted (here in the middle of the flush before a read).
  ASSERT_EQ(f.write(rec("0A01", "D001", "G1").data()), "02");
  int steps = 0;
  sqlite3_progress_handler(db, 1, [](void* n) { return ++*static_cast<int*>(n) > 40 ? 1 : 0; }, &steps);
  std::string r = rec("0A01", "", "");
  const FileStatus st = f.read(r.data());
  EXPECT_EQ(st.first(), '9') << st.str();
  sqlite3_progress_handler(db, 0, nullptr, nullptr);
  EXPECT_EQ(commit_all().first(), '9');
  EXPECT_EQ(commit_all(), "00");
  EXPECT_EQ(f.read(r.data()), "23");
  r = rec("0999", "", "");
  EXPECT_EQ(f.read(r.data()), "00");
}

// A batch large enough to be sorted on threads, with a key longer than what the sort entries
// hold of each key, a key with duplicates and a unique key that does not hold the prime key:
// every write gets its status as it is made, and every key reads back in its order.
TEST_F(KeyedFileTest, LargeBatchKeepsTheOrderOfEveryKey) {
  const FileDecl d{"BIG", 64,
                   {KeyDecl{{{0, 8}}},
                    KeyDecl{{{8, 30}, {0, 8}}},
                    KeyDecl{{{38, 2}}, true},
                    KeyDecl{{{40, 10}}}}};
  set_auto_commit_every(1 << 20);
  std::vector<std::string> recs;
  std::uint64_t x = 12345;
  auto next = [&x] { return x = x * 6364136223846793005ULL + 1442695040888963407ULL; };
  for (int i = 0; i < 30000; ++i) {
    std::string r(64, ' ');
    char b[16];
    snprintf(b, sizeof b, "%08d", static_cast<int>((next() >> 33) % 100000000));
    r.replace(0, 8, b);
    r.replace(8, 30, std::string(30, 'K'));        // key 1: its first 32 bytes tell few records apart
    snprintf(b, sizeof b, "%02d", static_cast<int>((next() >> 33) % 100));
    r.replace(38, 2, b);
    snprintf(b, sizeof b, "%010llu", static_cast<unsigned long long>((next() >> 20) % 10000000000ULL));
    r.replace(40, 10, b);
    recs.push_back(r);
  }
  // In one flush, and in flushes of about 64 KiB inside the one transaction (the statuses then
  // settled against the records already flushed too).
  const std::size_t limit = batch_limit();
  for (const std::size_t part : {limit, std::size_t{64} << 10}) {
    SCOPED_TRACE(part);
    set_batch_limit(part);
    KeyedFile f(d);
    ASSERT_EQ(f.open("BIG.DAT", OpenMode::Output), "00");
    std::vector<std::string> kept;
    std::set<std::string> primes, uniques;
    std::map<std::string, int> groups;
    for (const std::string& r : recs) {
      const bool clash = primes.count(r.substr(0, 8)) || uniques.count(r.substr(40, 10));
      const char* want = clash ? "22" : groups[r.substr(38, 2)] ? "02" : "00";
      ASSERT_EQ(f.write(r.data()), want);
      if (clash) continue;
      primes.insert(r.substr(0, 8));
      uniques.insert(r.substr(40, 10));
      ++groups[r.substr(38, 2)];
      kept.push_back(r);
    }
    ASSERT_EQ(f.close(), "00");
    ASSERT_EQ(f.open("BIG.DAT", OpenMode::Input), "00");
    for (int k = 0; k < 4; ++k) {
      std::vector<std::string> want = kept;
      std::stable_sort(want.begin(), want.end(), [&](const std::string& a, const std::string& b) {
        std::string ka, kb;
        detail::extract_key(d, k, a.data(), ka);
        detail::extract_key(d, k, b.data(), kb);
        return ka < kb;
      });
      std::string r(64, '\0');
      ASSERT_EQ(f.start(r.data(), Rel::GE, k), "00") << k;
      std::size_t n = 0;
      while (f.read_next(r.data()) == status::kOk) {
        ASSERT_LT(n, want.size()) << k;
        ASSERT_EQ(r, want[n]) << "key " << k << ", record " << n;
        ++n;
      }
      EXPECT_EQ(n, want.size()) << k;
    }
    EXPECT_EQ(f.close(), "00");
  }
  set_batch_limit(limit);
}

TEST_F(KeyedFileTest, RecordBuffersAndDeclarationChecks) {
  FileDecl bad = fixture_decl();
  bad.keys[1].segments[0].len = 30;
  EXPECT_THROW(KeyedFile{bad}, std::invalid_argument);
  FileDecl many = fixture_decl();
  many.keys.resize(9, KeyDecl{{{0, 1}}, true});
  EXPECT_THROW(KeyedFile{many}, std::invalid_argument);

  make({rec("0001", "C001", "G1")});
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  std::array<char, 24> ok{};
  std::memcpy(ok.data(), "0001", 4);
  EXPECT_EQ(f.read(ok), "00");
  std::array<char, 10> small{};
  EXPECT_THROW(ignore(f.read(small), "it throws before any status"), std::invalid_argument);
  EXPECT_THROW(ignore(f.read(ok, 7), "it throws before any status"), std::out_of_range);
}

}  // namespace
}  // namespace hrb::files
