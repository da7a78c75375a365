// An entry of the three screens that post a slip at a time (the single-line entry, the transfer
// slip, the cash book) whose files meet one failing system call, made by the failing-call shim at
// the exact call: the registration list or the company master failing as the entry marks a saved
// company, a full disk for one page of the journal's rollback journal, the folder's sync after
// SQLite deleted the unit's super-journal, a folder made read-only.  Every file read back after
// the run holds the entry whole or not at all, its save mark and last slip number in the company
// master and in the list together; a failure is told exactly when the entry did not go in; the
// entry the screen kept is posted once by its retry, never twice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "common/records/sls.h"
#include "entry_screens.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

namespace fs = std::filesystem;
using entry_screens::EntryScreen;
using entry_screens::kScreens;
using testing::FailCalls;
using ::testing::IsEmpty;

const EntryScreen& screen(std::string_view name) {
  for (const EntryScreen& s : kScreens)
    if (s.name == name) return s;
  throw std::invalid_argument("no such screen");
}

// What the files hold: the postings of each slip, the marks and last slip numbers of the company
// master and of its list entry, the totals against the journal, and the rollback journals left in
// the data folder.
struct Books {
  std::map<std::int64_t, int> slips;
  std::int64_t jm_mark = -1, jm_slip = -1, ls_mark = -1, ls_slip = -1;
  std::vector<std::string> mismatches, journals;
};

Books read_books() {
  Books b;
  for (const DMT::Rec& p : fixture::postings()) ++b.slips[p.get_int(DMT::MT_SWNO)];
  const DJM::Rec jm = fixture::company_master();
  b.jm_mark = jm.get_int(DJM::JM_HZKB);
  b.jm_slip = jm.get_int(DJM::JM_SWNO);
  if (const auto ls = fixture::list_entry()) {
    b.ls_mark = ls->get_int(SLS::LS_HZKB);
    b.ls_slip = ls->get_int(SLS::LS_SWNO);
  }
  b.mismatches = fixture::totals_mismatches();
  for (const auto& e : fs::directory_iterator("DATA"))
    if (const std::string n = e.path().filename().string(); n.find("-journal") != std::string::npos || n.find("-mj") != std::string::npos)
      b.journals.push_back(n);
  return b;
}

// The books after an entry of slip `slip` into a saved company (`before`): posted whole (its two
// postings, the company marked unsaved with its number in the master and in the list), or not
// at all (every file as before).
void expect_whole(const Books& before, const Books& after, std::int64_t slip, bool posted) {
  auto without = after.slips;
  without.erase(slip);
  EXPECT_EQ(without, before.slips);
  EXPECT_EQ(after.slips.count(slip) ? after.slips.at(slip) : 0, posted ? 2 : 0);
  if (posted) {
    EXPECT_EQ(after.jm_mark, 0);
    EXPECT_EQ(after.ls_mark, 0);
    EXPECT_EQ(after.jm_slip, slip);
    EXPECT_EQ(after.ls_slip, slip);
  } else {
    EXPECT_EQ(after.jm_mark, before.jm_mark);
    EXPECT_EQ(after.ls_mark, before.ls_mark);
    EXPECT_EQ(after.jm_slip, before.jm_slip);
    EXPECT_EQ(after.ls_slip, before.ls_slip);
  }
  EXPECT_THAT(after.mismatches, IsEmpty());
  EXPECT_THAT(after.journals, IsEmpty());
}

// One position of a sweep: the calls of `kinds` on paths containing `part`, the n-th failing with
// `err`.
struct Fault {
  unsigned kinds;
  std::string part;
  int nth;
  int err;
  std::string call;       // as the shim logs it, for the trace
  bool opening = false;   // counted from the screen's opening on, not from the entry's
};

// The calls of `kinds` on `part` that the first entry of screen `s` into a saved company makes,
// each with every errno of `errs` (`keep`: which of them to sweep, by the call as the shim logs
// it and its place).
std::vector<Fault> positions(const EntryScreen& s, unsigned kinds, const std::string& part, std::vector<int> errs,
                             const std::function<bool(const std::string& call, std::size_t n)>& keep = {},
                             bool opening = false);

// A saved company without entries, the screen open on it (`before_opening` run just before).
void saved_company(testing::Harness& h, const EntryScreen& s, const std::function<void()>& before_opening = {}) {
  fixture::make_company(s.company);
  fixture::mark_saved();
  if (!before_opening) return s.open(h);
  before_opening();
  // A file that fails the opening closes the screen with its box, before the screen's first
  // click: nothing to post then.
  try {
    s.open(h);
  } catch (const std::runtime_error&) {
    EXPECT_FALSE(h.is_open(s.name));
  }
}

std::vector<Fault> positions(const EntryScreen& s, unsigned kinds, const std::string& part, std::vector<int> errs,
                             const std::function<bool(const std::string&, std::size_t)>& keep, bool opening) {
  testing::Harness h;
  const auto count = [&] { FailCalls::count(kinds, part); };
  saved_company(h, s, opening ? count : std::function<void()>());
  if (!opening) count();
  s.post(h, 1);
  const std::vector<std::string> calls = FailCalls::calls();
  FailCalls::off();
  std::vector<Fault> out;
  for (std::size_t n = 0; n < calls.size(); ++n)
    if (!keep || keep(calls[n], n))
      for (int err : errs) out.push_back({kinds, part, static_cast<int>(n + 1), err, calls[n], opening});
  return out;
}

// The first entry after a save posted with the fault: whole or not at all, told exactly when it
// did not go in; then, kept on the screen, posted once by its retry.  The boxes told; `kept`, when
// given, hears whether the screen stayed open with the entry after a failure.
std::vector<std::string> post_with(const EntryScreen& s, const Fault& f, bool* kept = nullptr) {
  SCOPED_TRACE(std::string(s.name) + ": " + f.call + " failing " + std::strerror(f.err));
  testing::Harness h;
  std::vector<std::string> told;
  h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
    told.push_back(to_utf8(r.text));
    return r.default_answer();
  };
  Books before;
  const auto arm = [&] {
    before = read_books();
    FailCalls::fail(f.kinds, f.part, f.nth, f.err);
  };
  saved_company(h, s, f.opening ? arm : std::function<void()>());
  if (!f.opening) arm();
  const std::int64_t slip = 1;
  if (h.is_open(s.name)) s.post(h, 1);
  const int failed = FailCalls::failed();
  FailCalls::off();
  EXPECT_EQ(failed, 1);
  const Books after = read_books();
  const bool posted = after.slips.count(slip) > 0;
  EXPECT_EQ(told.empty(), posted) << (told.empty() ? "" : told.front());
  expect_whole(before, after, slip, posted);
  if (kept) *kept = !posted && h.is_open(s.name);
  if (!posted && h.is_open(s.name)) {
    s.retry(h, 1);
    expect_whole(before, read_books(), slip, true);
  }
  return told;
}

// The first entry after a save marks the company unsaved in its master and in its list entry in
// the entry's own commit: the list's open, lock or journal, or the master's journal, failing (an
// I/O error, a full disk), or the control file or the list failing to open as the screen opens,
// leaves both marks with the entry, or neither and the entry refused and told.  Before, the
// list's journal failing, or either file's open at the opening, let the entry go in with the
// master alone marked (the registration of the saved set then replaced the company unasked), and
// the master's journal failing left the list alone marked.
TEST(CommitFaults, TheFirstEntryAfterASaveMarksTheMasterAndTheListTogether) {
  for (const EntryScreen& s : kScreens) {
    std::vector<Fault> faults = positions(s, testing::kOpen, "-journal", {EIO, ENOSPC}, [](const std::string& call, std::size_t) {
      return call.ends_with("S0000LS.DAT-journal") || call.ends_with("D0001JM.DAT-journal");
    });
    // The list's other opens and its locks, each, on the single-line entry.
    if (std::string_view(s.name) == "HRB010")
      for (const Fault& f : positions(s, testing::kOpen | testing::kLock, "S0000LS.DAT", {EIO}, [](const std::string& call, std::size_t) {
             return !(call.starts_with("open ") && call.ends_with("-journal"));
           }))
        faults.push_back(f);
    // The control file and the list, each of their opens as the screen opens: the list entry the
    // stamps go to, and the list they write it in.
    if (std::string_view(s.name) == "HRB010")
      for (const char* file : {"S0000CMK.DAT", "S0000LS.DAT"})
        for (const Fault& f : positions(s, testing::kOpen, file, {EIO}, {}, true)) faults.push_back(f);
    ASSERT_GE(faults.size(), 4u) << s.name;
    for (const Fault& f : faults) post_with(s, f);
  }
}

// A full disk for one page of the journal's rollback journal while the entry is written, the
// disk freed before the next write: the entry's commit holds every record it changes (the
// master's and the list's last slip number among them) or fails whole and is told.  Before, the
// stamps' read of the last slip met the full disk, and the entry went in marked unsaved with the
// numbers left as the save left them (0, where 1 is right).
TEST(CommitFaults, AFullDiskForOnePageFailsTheEntryWholeOrNotAtAll) {
  for (const char* name : {"HRB010", "HRB020", "HRB040"}) {
    const EntryScreen& s = screen(name);
    // Every third page: the journal's pages as the postings go in, and those its stamps' reads
    // and its commit write.
    const std::vector<Fault> faults =
        positions(s, testing::kWrite, "D0001MT.DAT-journal", {ENOSPC}, [](const std::string&, std::size_t n) { return n % 3 == 0; });
    ASSERT_GE(faults.size(), 10u) << s.name;
    for (const Fault& f : faults) post_with(s, f);
  }
}

// A write of the journal or of the account master failing as the entry is written (an I/O error,
// a full disk): the entry is told once, by the screen, and kept.  Before, what the failure left of
// the entry's batch failed the commit before the screen's box as well, and a first box named the
// bare file ("D0001KM.DAT書込エラー。 ｺｰﾄﾞ=95") before the screen's own.
TEST(CommitFaults, AWriteThatFailsAsTheEntryIsWrittenIsToldOnce) {
  for (const char* name : {"HRB010", "HRB020", "HRB040"}) {
    const EntryScreen& s = screen(name);
    // Every fifth write of each file, the journal's failing with an I/O error, the master's with a
    // full disk.
    for (const auto& [file, err] : {std::pair{"D0001MT.DAT", EIO}, std::pair{"D0001KM.DAT", ENOSPC}}) {
      const std::vector<Fault> faults =
          positions(s, testing::kWrite, file, {err}, [](const std::string&, std::size_t n) { return n % 5 == 0; });
      ASSERT_FALSE(faults.empty()) << s.name << " " << file;
      for (const Fault& f : faults) {
        const std::vector<std::string> told = post_with(s, f);
        EXPECT_LE(told.size(), 1u) << s.name << ": " << f.call << (told.empty() ? "" : ": " + told.front());
      }
    }
  }
}

// A full disk as an entry is written (a write of the journal or of the account master): told
// with the screen's own text and code and the line that
// says the disk is full, the entry kept on the screen and posted once by its retry.  Before, the
// boxes said only "ｺｰﾄﾞ=94", and the single-line entry closed with the entry gone.
TEST(CommitFaults, AFullDiskIsToldAsFullAndTheEntryKept) {
  for (const char* name : {"HRB010", "HRB020", "HRB040"}) {
    const EntryScreen& s = screen(name);
    for (const char* file : {"D0001MT.DAT", "D0001KM.DAT"}) {
      // The eighth write: a record as it goes in (the sweep tool fails every one).
      const std::vector<Fault> faults =
          positions(s, testing::kWrite, file, {ENOSPC}, [](const std::string&, std::size_t n) { return n == 7; });
      ASSERT_FALSE(faults.empty()) << s.name << " " << file;
      for (const Fault& f : faults) {
        bool kept = false;
        const std::vector<std::string> told = post_with(s, f, &kept);
        if (told.empty()) continue;   // the page the full disk refused was not the entry's to need
        EXPECT_TRUE(kept) << s.name << ": " << f.call;
        ASSERT_EQ(told.size(), 1u) << s.name << ": " << f.call;
        // The cash book's own texts of a posting that could not be written carry no code.
        if (std::string_view(name) != "HRB040") {
          EXPECT_THAT(told[0], ::testing::HasSubstr("ｺｰﾄﾞ=94")) << s.name << ": " << f.call;
        }
        EXPECT_THAT(told[0], ::testing::HasSubstr("ディスク容量不足で続行出来ません")) << s.name << ": " << f.call;
      }
    }
  }
}

// The folder's sync after SQLite deleted the entry's super-journal failing: the commit has happened
// in every file, so the entry is posted and the screen goes on to the next one, which takes the
// next number.  Before, the entry was told as a failed commit ("元帳データ書込エラー。 ｺｰﾄﾞ=95")
// and stayed on the screen, and 入力完了 posted it a second time under the next number.
TEST(CommitFaults, AFailureAfterTheSuperJournalIsGoneIsNoFailedCommit) {
  for (const EntryScreen& s : kScreens) {
    // The folder's sync that follows the super-journal's removal.
    bool removed = false;
    int syncs = 0, nth = 0;
    {
      testing::Harness h;
      saved_company(h, s);
      FailCalls::count(testing::kSync | testing::kUnlink, "DATA");
      s.post(h, 1);
      for (const std::string& c : FailCalls::calls()) {
        if (c.starts_with("unlink ") && c.find("-mj") != std::string::npos) removed = true;
        if (c.starts_with("sync ")) ++syncs;
        if (removed && !nth && c.starts_with("sync ") && c.ends_with("/DATA")) nth = syncs;
      }
      FailCalls::off();
    }
    ASSERT_GT(nth, 0) << s.name << ": no super-journal removed";
    const Fault f{testing::kSync, "DATA", nth, EIO, "the folder's sync after the super-journal's removal"};
    EXPECT_THAT(post_with(s, f), IsEmpty()) << s.name;
    // And the next entry is the next slip, the journal holding each once.
    testing::Harness h;
    saved_company(h, s);
    FailCalls::fail(f.kinds, f.part, f.nth, f.err);
    s.post(h, 1);
    FailCalls::off();
    s.post(h, 2);
    EXPECT_EQ(read_books().slips, (std::map<std::int64_t, int>{{1, 2}, {2, 2}})) << s.name;
  }
}

// The data folder made read-only under an open screen (the journal's rollback journal refused,
// EACCES or EROFS, as the entry's first write makes it): told as the openings tell a read-only
// folder, the file named with its code, and the entry kept on the screen, posted once the folder
// may be written again.  Before, the single-line entry said 35 (the folder moved or removed) and
// closed with the entry gone, the slip named the posting and 35, the cash book gave no code.
TEST(CommitFaults, AFolderMadeReadOnlyIsToldSoAndTheEntryKept) {
  const std::string told = "元帳データに書き込めません（データフォルダまたはファイルが読取専用です）。 ｺｰﾄﾞ=37";
  for (const EntryScreen& s : kScreens)
    for (int err : {EACCES, EROFS}) {
      const Fault f{testing::kOpen, "D0001MT.DAT-journal", 1, err, "the journal's rollback journal made"};
      const std::vector<std::string> boxes = post_with(s, f);
      ASSERT_EQ(boxes.size(), 1u) << s.name;
      EXPECT_EQ(boxes[0], std::string_view(s.name) == "HRB010" ? told + "\r\r変換登録を中止します。" : told) << s.name;
    }
}

}  // namespace
}  // namespace hrb
