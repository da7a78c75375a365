// The making of a missing keyed file (KeyedFile::open_or_make) against other programs making or
// opening it at the same moment, the journal a killed commit left beside the missing file, the
// work names a killed making leaves, and the taking back of a file made for nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/files/failed_call.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/leftover_journals.h"
#include "runtime/files/tests/fixture.h"
#include "runtime/files/tests/hot_journal.h"
#include "runtime/files/tests/test_dir.h"
#include "runtime/files/whole_file.h"
#include "runtime/testing/fail_calls.h"

namespace hrb::files {
namespace {

namespace fs = std::filesystem;
using testing::TestDir;
using namespace testing::fixture;

// What a child's run came to, as its exit code: it made the file, or found it there; any other
// code is a failure (the step that failed).
constexpr int kMadeIt = 10, kFoundIt = 11;

// A program making "K.DAT" where it is missing and writing `count` records of ids `prefix`001 on,
// each committed on its own, then closing it; its exit code says how it found the file.
[[noreturn]] void make_and_write(char prefix, int count) {
  KeyedFile f(fixture_decl());
  Found found = Found::There;
  if (!f.open_or_make("K.DAT", OpenMode::IO, &found).ok()) _exit(2);
  for (int i = 1; i <= count; ++i) {
    char id[16], code[16];
    snprintf(id, sizeof id, "%c%03d", prefix, i);
    snprintf(code, sizeof code, "C%c%02d", prefix, i);
    std::string r = rec(id, code, "G1");
    put_at(r, 12, 4, std::string(1, static_cast<char>(prefix + 'a' - 'A')) + (id + 1));   // a tag of its own
    if (!f.write(r.data()).ok()) _exit(3);
    if (!commit_all().ok()) _exit(4);
  }
  if (!f.close().ok()) _exit(5);
  _exit(found == Found::Made ? kMadeIt : kFoundIt);
}

class MakingTest : public TestDir {
 protected:
  // The ids in "K.DAT", in key order; "(none)" when it does not open.
  std::vector<std::string> ids() {
    KeyedFile f(fixture_decl());
    if (!f.open("K.DAT", OpenMode::Input).ok()) return {"(none)"};
    std::vector<std::string> out;
    for (auto r = f.next<std::string>(); r; r = f.next<std::string>()) out.push_back(id_of(*r));
    ignore(f.close(), "opened for input");
    return out;
  }
  static std::vector<std::string> expected(const std::string& prefixes, int count) {
    std::vector<std::string> out;
    for (char p : prefixes)
      for (int i = 1; i <= count; ++i) {
        char id[16];
        snprintf(id, sizeof id, "%c%03d", p, i);
        out.push_back(id);
      }
    return out;
  }
  // The names in the test's folder that are work names of a making.
  std::vector<std::string> made_work_left() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().find(kMadeWork) != std::string::npos) out.push_back(e.path().filename().string());
    return out;
  }
  static int exit_code(pid_t pid) {
    int ws = 0;
    if (::waitpid(pid, &ws, 0) != pid) return -1;
    return WIFEXITED(ws) ? WEXITSTATUS(ws) : 100 + (WIFSIGNALED(ws) ? WTERMSIG(ws) : 0);
  }
};

// Two programs find the file missing and make it at the same moment, released together, round
// after round: one makes it and the other opens that one, and every record either wrote is in
// the file.  (Before, each made it by an open for output, which put an empty file in the place of
// whatever stood there: the second emptied the file the first had made and written into.)
TEST_F(MakingTest, TwoProgramsMakingAFileAtOnceKeepEveryRecordEitherWrote) {
  constexpr int kRounds = 40, kEach = 5;
  int made_first = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::error_code ec;
    fs::remove(path("K.DAT"), ec);
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t child[2];
    for (int c = 0; c < 2; ++c) {
      child[c] = ::fork();
      ASSERT_GE(child[c], 0);
      if (child[c] == 0) {
        ::close(go[1]);
        char byte;
        (void)!::read(go[0], &byte, 1);   // the parent's closing releases both at once
        make_and_write(c == 0 ? 'A' : 'B', kEach);
      }
    }
    ::close(go[0]);
    ::close(go[1]);
    const int a = exit_code(child[0]), b = exit_code(child[1]);
    EXPECT_TRUE((a == kMadeIt && b == kFoundIt) || (a == kFoundIt && b == kMadeIt)) << a << " " << b;
    if (a == kMadeIt) ++made_first;
    EXPECT_EQ(ids(), expected("AB", kEach));
    EXPECT_THAT(made_work_left(), ::testing::IsEmpty());
  }
  RecordProperty("made by the first", made_first);
}

// The same two programs ordered by the layer's stop points: the first held up with its new file
// made under its work name (output.made) or with it put in place (made.placed) while the second
// makes or opens the file and writes into it, then let go on.  Every record either wrote is kept,
// and the one that put its file in place is the one told it made it.
TEST_F(MakingTest, AMakingHeldUpAtEachStepKeepsTheOthersRecords) {
  struct Case {
    const char* stop;
    int first, second;   // how each found the file
  };
  for (const Case& c : {Case{"output.made", kFoundIt, kMadeIt}, Case{"made.placed", kMadeIt, kFoundIt}}) {
    SCOPED_TRACE(c.stop);
    std::error_code ec;
    fs::remove(path("K.DAT"), ec);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
      ::setenv("HRB_STOP_AT", c.stop, 1);
      make_and_write('A', 3);
    }
    int ws = 0;
    ASSERT_EQ(::waitpid(first, &ws, WUNTRACED), first);
    ASSERT_TRUE(WIFSTOPPED(ws)) << ws;
    const pid_t second = ::fork();
    ASSERT_GE(second, 0);
    if (second == 0) make_and_write('B', 3);
    EXPECT_EQ(exit_code(second), c.second);
    ::kill(first, SIGCONT);
    EXPECT_EQ(exit_code(first), c.first);
    EXPECT_EQ(ids(), expected("AB", 3));
    EXPECT_THAT(made_work_left(), ::testing::IsEmpty());
  }
}

// A file that stands is opened as it is, never made anew; a missing one is made empty for the mode
// asked (for input too), its declaration stored in it.
TEST_F(MakingTest, AFileThatStandsIsOpenedAndAMissingOneMadeForTheModeAsked) {
  {
    KeyedFile f(fixture_decl());
    Found found = Found::Made;
    ASSERT_EQ(f.open_or_make("K.DAT", OpenMode::Input, &found), "00");
    EXPECT_EQ(found, Found::Made);
    EXPECT_EQ(f.write(rec("0001", "C001", "G1").data()), status::kNotOpenForOutput);
    ASSERT_EQ(f.close(), "00");
  }
  {
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
    ASSERT_EQ(f.write(rec("0001", "C001", "G1").data()), "00");
    ASSERT_EQ(f.close(), "00");
  }
  KeyedFile f(fixture_decl());
  Found found = Found::Made;
  ASSERT_EQ(f.open_or_make("k.dat", OpenMode::IO, &found), "00");   // the name as the screens give it
  EXPECT_EQ(found, Found::There);
  ASSERT_EQ(f.close(), "00");
  EXPECT_THAT(ids(), ::testing::ElementsAre("0001"));
  // Another layout under the name is not made anew: "39", the file as it was.
  FileDecl longer = fixture_decl();
  longer.record_len = 30;
  KeyedFile g(longer);
  EXPECT_EQ(g.open_or_make("K.DAT", OpenMode::IO), "39");
  EXPECT_THAT(ids(), ::testing::ElementsAre("0001"));
  // A folder that is not there is no file to make.
  EXPECT_EQ(g.open_or_make("NONE\\K.DAT", OpenMode::IO), "35");
  EXPECT_THROW((void)g.open_or_make("K.DAT", OpenMode::Output), std::invalid_argument);
}

// A rollback journal a killed commit left beside a file removed since is removed before the new
// file is put in its place: played over the new file at its next open, it would have written the
// old file's pages into it.
TEST_F(MakingTest, AJournalLeftBesideTheMissingFileIsNeverPlayedOverTheNewOne) {
  testing::make_table(path("K.DAT"), 200);
  testing::killed_in_a_commit(path("K.DAT"));
  ASSERT_TRUE(fs::exists(path("K.DAT-journal")));
  fs::remove(path("K.DAT"));
  KeyedFile f(fixture_decl());
  Found found = Found::There;
  ASSERT_EQ(f.open_or_make("K.DAT", OpenMode::IO, &found), "00");
  EXPECT_EQ(found, Found::Made);
  EXPECT_FALSE(fs::exists(path("K.DAT-journal")));
  ASSERT_EQ(f.write(rec("0001", "C001", "G1").data()), "00");
  ASSERT_EQ(f.close(), "00");
  EXPECT_THAT(ids(), ::testing::ElementsAre("0001"));
}

// A making killed with its new file made under its work name leaves that name and no file under
// the file's own: the next making makes the file, and the start's sweep removes the work name.
// A making the system refuses is told by the call that failed, of the file it is for (never the
// work name), nothing of it left.
TEST_F(MakingTest, AKilledOrRefusedMakingLeavesNoFileAndItsWorkNameIsSwept) {
  const pid_t killed = ::fork();
  ASSERT_GE(killed, 0);
  if (killed == 0) {
    ::setenv("HRB_KILL_AT", "output.made", 1);
    make_and_write('A', 1);
  }
  ASSERT_EQ(exit_code(killed), 9);
  EXPECT_FALSE(fs::exists(path("K.DAT")));
  ASSERT_EQ(made_work_left().size(), 1u);
  EXPECT_EQ(work_name_file(made_work_left()[0]), "K.DAT");

  struct Refusal {
    unsigned kind;
    const char* on;
    int err;
    const char* told;
  };
  for (const Refusal& r : {Refusal{hrb::testing::kOpen, ".made-", ENOSPC, "94"}, Refusal{hrb::testing::kWrite, ".made-", EIO, "95"},
                           Refusal{hrb::testing::kRename, ".made-", EIO, "95"}}) {
    SCOPED_TRACE(std::string(hrb::testing::call_kind_name(r.kind)) + " " + r.told);
    KeyedFile f(fixture_decl());
    FileStatus st;
    {
      hrb::testing::FailingCalls refused(r.kind, r.on, 1, r.err);
      st = f.open_or_make("K.DAT", OpenMode::IO);
    }
    EXPECT_EQ(st, r.told);
    if (r.kind != hrb::testing::kRename) {
      EXPECT_EQ(failed_call_of(st).file, path("K.DAT"));
    }
    EXPECT_FALSE(f.is_open());
    EXPECT_FALSE(fs::exists(path("K.DAT")));
    EXPECT_EQ(made_work_left().size(), 1u);   // the killed one's alone
  }

  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open_or_make("K.DAT", OpenMode::IO), "00");
  ASSERT_EQ(f.close(), "00");
  const std::vector<fs::path> swept = clear_output_work(dir_, [](std::string_view name) { return name == "K.DAT"; });
  EXPECT_EQ(swept.size(), 1u);
  EXPECT_THAT(made_work_left(), ::testing::IsEmpty());
  EXPECT_TRUE(fs::exists(path("K.DAT")));
}

// A file made for a change that did not go in is taken back only while nothing was ever written
// into it: one another program has stored a record in since stays, with the record; one this
// program has open is refused.
TEST_F(MakingTest, AFileMadeIsTakenBackOnlyWhileNothingWasWrittenIntoIt) {
  struct Case {
    const char* what;
    int others_records;
    bool open_here;
    const char* told;
    bool stays;
  };
  for (const Case& c : {Case{"nothing written", 0, false, "00", false}, Case{"another program wrote", 2, false, "9C", true},
                        Case{"open here", 0, true, "93", true}}) {
    SCOPED_TRACE(c.what);
    KeyedFile f(fixture_decl());
    Found found = Found::There;
    ASSERT_EQ(f.open_or_make("K.DAT", OpenMode::IO, &found), "00");
    ASSERT_EQ(found, Found::Made);
    if (!c.open_here) {
      ASSERT_EQ(f.close(), "00");
    }
    if (c.others_records > 0) {
      const pid_t other = ::fork();
      ASSERT_GE(other, 0);
      if (other == 0) make_and_write('B', c.others_records);
      ASSERT_EQ(exit_code(other), kFoundIt);
    }
    EXPECT_EQ(take_back_made("K.DAT"), c.told);
    EXPECT_EQ(fs::exists(path("K.DAT")), c.stays);
    if (c.others_records > 0) {
      EXPECT_EQ(ids(), expected("B", c.others_records));
    }
    if (f.is_open()) {
      ASSERT_EQ(f.close(), "00");
    }
    std::error_code ec;
    fs::remove(path("K.DAT"), ec);
  }
  EXPECT_EQ(take_back_made("K.DAT"), "00");   // nothing there
}

}  // namespace
}  // namespace hrb::files
