// A new company under a number of its own: the number chosen, what earlier data left under it
// removed, the files put in place only by the commit (the master last), and a commit cut short
// finished at the next start while work files without one are swept.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "common/company_files.h"
#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "store/companies/commit_marker.h"
#include "store/companies/new_company.h"
#include "store/companies/registration.h"
#include "runtime/files/file.h"
#include "runtime/files/group_lock.h"
#include "common/records/dmt.h"
#include "common/records/dtx.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/tests/hot_journal.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/files/tests/read_only_folder.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/forked.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::company {
namespace {

namespace fs = std::filesystem;
using Result = NewCompany::Result;

// A replaced company's saved mark, asked again under its lock: the replacement still wanted.
const std::function<bool()> kStillWanted = [] { return true; };

class NewCompanyTest : public ::testing::Test {
 protected:
  testing::Harness h;
  common::FileIds ids;

  void SetUp() override { fixture::make_company(); }   // company 0001, listed and current

  fs::path host(const std::string& name) {
    std::string n = name;
    for (char& c : n)
      if (c == '\\') c = '/';
    return h.path(n);
  }
  // A company master and an account master (of `account`, else the fixture's first) written
  // under the work names.
  void write_files(NewCompany& nc, std::string_view name, const DKM::Rec* account = nullptr) {
    DJM::Rec jm = fixture::company_master();
    jm.set(DJM::JM_NAME, sj(name));
    files::KeyedFile f(DJM::decl());
    ASSERT_TRUE(f.open(nc.work_path("DJM "), files::OpenMode::Output).ok());
    ASSERT_TRUE(f.write(jm).ok());
    ASSERT_TRUE(f.close().ok());
    files::KeyedFile km(DKM::decl());
    ASSERT_TRUE(km.open(nc.work_path("DKM "), files::OpenMode::Output).ok());
    ASSERT_TRUE(km.write(account ? *account : fixture::accounts().front()).ok());
    ASSERT_TRUE(km.close().ok());
  }
  // A program killed in the commit of an entry into company 1 (300 postings and account `gone`
  // removed, one unit), at the moment the commit happens: the journal and the account master
  // each keep a hot journal naming their super-journal.
  void killed_in_an_entry(const DKM::Rec& gone) {
    files::testing::killed_at_the_super_journal([&] {
      files::KeyedFile km(DKM::decl()), mt(DMT::decl());
      if (!km.open(ids.path_for("DKM ", 1), files::OpenMode::IO).ok() ||
          !mt.open(ids.path_for("DMT ", 1), files::OpenMode::IO).ok() || !files::begin_unit({&km, &mt}).ok())
        ::_exit(3);
      for (int slip = 1; slip <= 300; ++slip)
        files::ignore(mt.write(fixture::posting(0, slip, 1, 0, 101, 501, 1000, 20240401)), "the commit is killed");
      DKM::Rec r = gone;
      files::ignore(km.remove(r), "the commit is killed");
      files::ignore(files::commit_all(), "the commit is killed");
    });
  }
  static std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  SLS::Rec entry_for(NewCompany& nc) {
    SLS::Rec e = blank_entry(nc.number());
    copy_master_fields(e, fixture::company_master());
    return e;
  }
  // A program that replaces company 1 with one named "新しい事業所" (doing `more` besides before
  // the commit) and is killed at step k of its commit; `killed`: whether it was (else its commit
  // ended well).
  void replace_killed_at(int k, bool& killed, const std::function<void(NewCompany&)>& more = {}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const std::string at = "company.commit#" + std::to_string(k);
      ::setenv("HRB_KILL_AT", at.c_str(), 1);
      NewCompany nc(ids);
      if (nc.replace(1) != Result::Ok) ::_exit(1);
      write_files(nc, "新しい事業所");
      if (more) more(nc);
      ::_exit(nc.commit(entry_for(nc), true, kStillWanted) == Result::Ok ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    killed = WEXITSTATUS(status) == 9;
    ASSERT_TRUE(killed || WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
  }
};

TEST_F(NewCompanyTest, TheCommitPutsTheFilesInPlaceListsAndMakesCurrent) {
  NewCompany nc(ids);
  ASSERT_EQ(nc.choose(), Result::Ok);
  EXPECT_EQ(nc.number(), 2);
  write_files(nc, "支店");
  EXPECT_FALSE(fs::exists(host(nc.final_path("DJM "))));
  EXPECT_FALSE(fixture::list_entry(2).has_value());
  ASSERT_EQ(nc.commit(entry_for(nc), true), Result::Ok);
  EXPECT_TRUE(fs::exists(host(nc.final_path("DJM "))));
  EXPECT_FALSE(fs::exists(host(nc.work_path("DKM "))));
  EXPECT_EQ(fixture::list_entry(2)->get_int(SLS::LS_DELKB), 0);
  EXPECT_EQ(fixture::current_company(), 2);
  EXPECT_EQ(fixture::utf8(fixture::company_master().get(DJM::JM_NAME)), "支店");
}

// A company replaced is committed only with the check its caller makes again under the company's
// lock: answered no, nothing moves and the work files go; the commit of a new company's, without
// it, ends the program there rather than replace the company unasked.
TEST_F(NewCompanyTest, AReplacementIsCommittedOnlyWithItsCheckUnderTheLock) {
  const std::string master = bytes(host(ids.path_for("DJM ", 1)));
  {
    NewCompany nc(ids);
    ASSERT_EQ(nc.replace(1), Result::Ok);
    write_files(nc, "新しい事業所");
    EXPECT_THROW((void)nc.commit(entry_for(nc), true), std::logic_error);
    int asked = 0;
    EXPECT_EQ(nc.commit(entry_for(nc), true, [&] { return ++asked, false; }), Result::Declined);
    EXPECT_EQ(asked, 1);
  }
  EXPECT_TRUE(bytes(host(ids.path_for("DJM ", 1))) == master);
  for (const auto& e : fs::directory_iterator(h.path("DATA"))) EXPECT_NE(e.path().extension(), ".NEW");
  EXPECT_FALSE(fs::exists(h.path("DATA") / marker_name(1)));
}

// A free entry is taken only where no file of a company stands under its number: a data file of
// the number, of the set or not, or a commit's marker, keeps the number from a new company and stays as it is (the list
// lost its company, or made it free by mistake); what a killed run left there (a work file, the
// rollback journal of a file that is not there) goes with the number taken.  (Before, every file
// under a free entry's number was removed as what earlier data left there: after a list made
// anew with entry 0001 free, a new company removed company 1's files.)
TEST_F(NewCompanyTest, AFreeEntryIsTakenOnlyWhereNoFileOfACompanyStands) {
  struct Case {
    const char* what;
    const char* left;   // under number 5, beside a free entry 5
    int taken;
  } cases[] = {
      {"a consumption-tax file", "D0005TX.DAT", 6},
      {"a company master", "D0005JM.DAT", 6},
      {"a commit's marker", "D0005JM.CMT", 6},
      {"a data file of the number outside the set, in small letters", "d0005zz.dat", 6},
      {"a work file and a journal whose file is gone", "D0005JM.NEW", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::make_company();
    files::KeyedFile ls(SLS::decl());
    ASSERT_TRUE(ls.open(ids.fget_prc("SLS "), files::OpenMode::IO).ok());
    ASSERT_TRUE(ls.write(free_entry(5)).ok());
    ASSERT_TRUE(ls.close().ok());
    const fs::path left = h.path("DATA") / c.left;
    std::ofstream(left) << "left";
    const fs::path journal = host(ids.path_for("DKM ", 5) + "-journal");
    std::ofstream(journal) << "hot";
    {
      NewCompany nc(ids);
      ASSERT_EQ(nc.choose(), Result::Ok);
      EXPECT_EQ(nc.number(), c.taken);
      EXPECT_EQ(fs::exists(left), c.taken != 5);
      EXPECT_EQ(fs::exists(journal), c.taken != 5);
      write_files(nc, "支店");
      // Not committed: taken back when it goes.
    }
    EXPECT_EQ(fs::exists(left), c.taken != 5);
    EXPECT_FALSE(fs::exists(host(ids.path_for("DKM ", c.taken))));
    EXPECT_FALSE(fs::exists(host(ids.path_for("DKM ", c.taken)).replace_extension(".NEW")));
    EXPECT_EQ(fixture::list_entry(5)->get_int(SLS::LS_DELKB), 1);
    EXPECT_EQ(fixture::current_company(), 1);
    for (const char* f : {"D0005TX.DAT", "D0005JM.DAT", "D0005JM.CMT", "d0005zz.dat", "D0005JM.NEW", "D0005KM.DAT-journal"})
      fs::remove(h.path("DATA") / f);
  }
}

// A list that lost the current company's entry (the file written without it): the current
// company's number is passed over, its files stay, the new company takes the next number.
// (Before, number 1 counted as free and its files, the company at work, were removed as what
// earlier data left there: the new year's copy and the consolidation's new company so took the
// current company's place.)
TEST_F(NewCompanyTest, TheCurrentCompanysNumberIsNeverTakenEvenWhenTheListLacksIt) {
  fixture::write_records(SLS::decl(), "DATA\\S0000LS.DAT", std::vector<SLS::Rec>{});
  const std::string master = h.bytes("DATA/D0001JM.DAT");
  NewCompany nc(ids);
  ASSERT_EQ(nc.choose(), Result::Ok);
  EXPECT_EQ(nc.number(), 2);
  EXPECT_EQ(h.bytes("DATA/D0001JM.DAT"), master);
  EXPECT_TRUE(fs::exists(host(ids.path_for("DKM ", 1))));
}

// A new company's commit that fails after its list entry is written (the control file the disk
// fails to read as the company is made current) is taken back whole: the list as it was, an
// entry the list did not hold removed and a free one free again, no file of the number left.
// (Before, an entry the list did not hold stayed as a free entry.)
TEST_F(NewCompanyTest, ACommitTakenBackLeavesTheListAsItWas) {
  for (const bool freed : {false, true}) {
    SCOPED_TRACE(freed ? "a free entry taken" : "a number the list did not hold");
    if (freed) {
      files::KeyedFile ls(SLS::decl());
      ASSERT_TRUE(ls.open(ids.fget_prc("SLS "), files::OpenMode::IO).ok());
      ASSERT_TRUE(ls.write(free_entry(2)).ok());
      ASSERT_TRUE(ls.close().ok());
    }
    NewCompany nc(ids);
    ASSERT_EQ(nc.choose(), Result::Ok);
    ASSERT_EQ(nc.number(), 2);
    write_files(nc, "支店");
    {
      const hrb::testing::FailingCalls fault(hrb::testing::kRead, "S0000CMK.DAT", 1, EIO, 100);
      EXPECT_EQ(nc.commit(entry_for(nc), true), Result::ControlUnusable);
    }
    EXPECT_EQ(nc.cause().status, files::status::kIoError);
    EXPECT_EQ(fixture::list_entry(2).has_value(), freed);
    if (freed) {
      EXPECT_EQ(fixture::list_entry(2)->get_int(SLS::LS_DELKB), 1);
    }
    EXPECT_FALSE(fs::exists(host(ids.path_for("DJM ", 2))));
    EXPECT_EQ(fixture::current_company(), 1);
  }
}

// Two programs making a company at the same moment (a consolidation beside a new year keeping its
// closing year): each takes a number of its own, and neither removes the other's work files.
// Before, both took number 2, the second removing what the first had written under it.
TEST_F(NewCompanyTest, TwoProgramsChoosingAtOnceTakeNumbersOfTheirOwn) {
  // The first program's number chosen and its work files written; it goes on no further.
  files::testing::ChildHolding first([&] {
    static NewCompany nc(ids);
    if (nc.choose() != Result::Ok || nc.number() != 2) return false;
    write_files(nc, "一つ目");
    return !::testing::Test::HasFailure();
  });
  ASSERT_TRUE(first.holds());
  const fs::path theirs = host(ids.path_for("DKM ", 2)).replace_extension(".NEW");
  ASSERT_TRUE(fs::exists(theirs));
  NewCompany nc(ids);
  ASSERT_EQ(nc.choose(), Result::Ok);
  EXPECT_EQ(nc.number(), 3);
  EXPECT_TRUE(fs::exists(theirs));
  write_files(nc, "二つ目");
  ASSERT_EQ(nc.commit(entry_for(nc), false), Result::Ok);
  EXPECT_TRUE(fs::exists(theirs));
  EXPECT_EQ(fixture::list_entry(3)->get_int(SLS::LS_DELKB), 0);
  EXPECT_FALSE(fixture::list_entry(2).has_value());
}

// A company's lock that the system fails (the lock call on the lock file failing with an
// input-output error or for want of locks) says nothing of whether another program holds the
// company: the step stops, told as the lock file's error, with nothing taken or moved.  Before,
// the choice took the next number as if the first were in use, and a commit's lock was told as
// the company in use.
TEST_F(NewCompanyTest, ALockTheSystemFailsIsToldAsItsErrorAndTakesNothing) {
  using hrb::testing::FailingCalls;
  for (const int err : {EIO, ENOLCK}) {
    SCOPED_TRACE(err);
    {
      NewCompany nc(ids);
      {
        const FailingCalls fault(hrb::testing::kLock, "WINNR.LCK", 1, err);
        EXPECT_EQ(nc.choose(), Result::LockFailed);
        EXPECT_EQ(hrb::testing::FailCalls::failed(), 1);
      }
      EXPECT_EQ(nc.number(), 0);
      EXPECT_EQ(nc.path(), "DATA\\WINNR.LCK");
      EXPECT_EQ(nc.cause().status, files::status::kIoError);
      EXPECT_FALSE(fs::exists(h.path("DATA") / marker_name(2)));
      EXPECT_FALSE(fs::exists(h.path("DATA") / marker_name(3)));
    }
    {
      // Company 1's own lock, as its deletion and the new year take it.
      CommitLocks locks(ids, 1);
      std::string path;
      std::vector<files::KeptJournal> kept;
      const FailingCalls fault(hrb::testing::kLock, "WINNR.LCK", 1, err);
      EXPECT_EQ(locks.company(path, kept), Result::LockFailed);
      EXPECT_EQ(path, "DATA\\WINNR.LCK");
      EXPECT_EQ(locks.status(), files::status::kIoError);
    }
    {
      // The registration list the disk fails as the numbers are chosen: its code kept for the
      // screens' text, nothing taken.
      NewCompany nc(ids);
      const FailingCalls fault(hrb::testing::kOpen, "S0000LS.DAT", 1, err, 100);
      EXPECT_EQ(nc.choose(), Result::ListUnusable);
      EXPECT_EQ(nc.number(), 0);
      EXPECT_FALSE(nc.cause().status.ok());
    }
    // Without the fault the same choice takes the first number free.
    NewCompany nc(ids);
    ASSERT_EQ(nc.choose(), Result::Ok);
    EXPECT_EQ(nc.number(), 2);
  }
}

// The registration list held by another program's entry (its unit carries the company's stamps):
// a commit waits for it before anything is moved, goes through when the entry ends within the
// wait, and past it is refused naming the list, with nothing moved or listed.
TEST_F(NewCompanyTest, AListAnotherProgramHoldsIsWaitedForBeforeAnythingIsMoved) {
  const std::string list = host(ids.path("SLS ")).string();
  for (bool ends_in_time : {false, true}) {
    SCOPED_TRACE(ends_in_time ? "the entry ends within the wait" : "the entry is held on");
    files::testing::ChildHolding entry([&] {
      static files::KeyedFile ls(SLS::decl());
      return ls.open(files::HostPath{list}, files::OpenMode::IO).ok() && files::begin_unit({&ls}).ok();
    });
    ASSERT_TRUE(entry.holds());
    NewCompany nc(ids);
    ASSERT_EQ(nc.choose(), Result::Ok);
    write_files(nc, "支店");
    std::thread ending;
    if (ends_in_time) {
      files::set_busy_wait(0);
      ending = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        entry.end();
      });
    } else {
      files::set_busy_wait(100);
    }
    const Result r = nc.commit(entry_for(nc), true);
    if (ending.joinable()) ending.join();
    entry.end();
    files::set_busy_wait(0);
    if (ends_in_time) {
      EXPECT_EQ(r, Result::Ok);
      EXPECT_EQ(fixture::list_entry(2)->get_int(SLS::LS_DELKB), 0);
      EXPECT_EQ(fixture::current_company(), 2);
    } else {
      EXPECT_EQ(r, Result::ListInUse);
      EXPECT_EQ(nc.path(), ids.path("SLS "));
      EXPECT_FALSE(fixture::list_entry(2).has_value());
      EXPECT_FALSE(fs::exists(host(ids.path_for("DJM ", 2))));
      EXPECT_FALSE(fs::exists(h.path("DATA") / marker_name(2)));
      EXPECT_EQ(fixture::current_company(), 1);
    }
  }
}

TEST_F(NewCompanyTest, AtStartACommitCutShortIsFinishedAndStrayWorkFilesGo) {
  // A program killed in the middle of a commit: its marker written (one record, as the program
  // wrote them before a marker counted its records), one file moved.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    NewCompany nc(ids);
    if (nc.choose() != Result::Ok) ::_exit(1);
    write_files(nc, "支店");
    SLS::Rec e = entry_for(nc);
    e.set(SLS::LS_FLNO, nc.number());
    std::ofstream(h.path("DATA") / marker_name(nc.number()), std::ios::binary) << e.str() << "1";
    fs::rename(host(nc.work_path("DKM ")), host(nc.final_path("DKM ")));
    ::_exit(0);
  }
  int status = 1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(status, 0);
  const int n = 2;
  EXPECT_FALSE(fs::exists(host(ids.path_for("DJM ", n))));
  // A second company's work files without a commit, one with the journal of a write cut short.
  const fs::path stray = host(ids.path_for("DKM ", 7)).replace_extension(".NEW");
  std::ofstream(stray) << "stray";
  std::ofstream(stray.string() + "-journal", std::ios::binary) << std::string(512, 'j');
  EXPECT_EQ(settle_new_companies(ids), std::vector<int>{n});
  EXPECT_FALSE(fs::exists(stray.string() + "-journal"));
  EXPECT_TRUE(fs::exists(host(ids.path_for("DJM ", n))));
  EXPECT_EQ(fixture::list_entry(n)->get_int(SLS::LS_DELKB), 0);
  EXPECT_EQ(fixture::current_company(), n);
  EXPECT_FALSE(fs::exists(host(ids.path_for("DKM ", 7)).replace_extension(".NEW")));
  for (const auto& e : fs::directory_iterator(h.path("DATA"))) {
    EXPECT_NE(e.path().extension(), ".CMT");
    EXPECT_NE(e.path().extension(), ".NEW");
  }
}

// A marker read only when it is whole: its head counts the records after it, so one cut short
// anywhere is none, also where what is left would pass for a whole marker of fewer records.  A
// marker an earlier program wrote, without a head, is read as it was meant then: a first record
// alone removes nothing, the files to remove when each record's count agrees, a year commit's
// second record when it is there whole; cut within a record, it is none.
TEST_F(NewCompanyTest, AMarkerIsReadOnlyWhenItIsWhole) {
  const SLS::Rec own = blank_entry(3), moved = blank_entry(8);
  const Marker overwrite{own, '0', std::nullopt, {"DKA ", "DEX ", "DKSJ"}};
  const Marker year{own, kYearMode, moved, {}};
  auto joined = [](const std::vector<std::string>& recs) {
    std::string out;
    for (const std::string& r : recs) out += r;
    return out;
  };
  const std::string written = joined(marker_records(overwrite)), written_year = joined(marker_records(year));
  // The same markers as the program wrote them before they had a head.
  const std::string earlier = written.substr(kMarkerLen), earlier_year = written_year.substr(kMarkerLen);
  const struct {
    std::string name;
    std::string bytes;
    bool read;
    std::vector<std::string> drops;
    int copy;   // the closing year's company; 0: none
  } fixed[] = {
      {"a new company made current", joined(marker_records({own, kMakesCurrent, std::nullopt, {}})), true, {}, 0},
      {"an overwrite that removes three files", written, true, {"DKA ", "DEX ", "DKSJ"}, 0},
      {"a year commit keeping the closing year", written_year, true, {}, 8},
      {"a year commit not keeping it", joined(marker_records({own, kYearMode, std::nullopt, {}})), true, {}, 0},
      {"an earlier program's new company", own.str() + kMakesCurrent, true, {}, 0},
      {"an earlier program's overwrite", earlier, true, {"DKA ", "DEX ", "DKSJ"}, 0},
      {"an earlier program's overwrite cut after its first file", earlier.substr(0, 2 * kMarkerLen), false, {}, 0},
      {"an earlier program's overwrite cut after its second file", earlier.substr(0, 3 * kMarkerLen), false, {}, 0},
      {"an earlier program's overwrite cut within a file's record", earlier.substr(0, kMarkerLen + 9), false, {}, 0},
      {"an earlier program's year commit", earlier_year, true, {}, 8},
      {"an earlier program's year commit cut within its second record", earlier_year.substr(0, kMarkerLen + 20), false, {}, 0},
      {"an earlier program's first record cut short", earlier.substr(0, SLS::kSize), false, {}, 0},
      {"empty", "", false, {}, 0},
  };
  std::vector<std::remove_cvref_t<decltype(fixed[0])>> cases(std::begin(fixed), std::end(fixed));
  // Every marker the program writes, cut after each of its records but the last, and within one.
  for (const std::string* m : {&written, &written_year})
    for (std::size_t cut = kMarkerLen; cut < m->size(); cut += kMarkerLen)
      for (const std::size_t at : {cut, cut - 40})
        cases.push_back({"cut at " + std::to_string(at) + " of " + std::to_string(m->size()), m->substr(0, at), false, {}, 0});
  const fs::path marker = h.path("DATA") / marker_name(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(marker, std::ios::binary | std::ios::trunc) << c.bytes;
    const std::optional<Marker> m = read_marker(marker);
    ASSERT_EQ(m.has_value(), c.read);
    if (!m) continue;
    EXPECT_EQ(m->entry.str(), own.str());
    EXPECT_EQ(m->drops, c.drops);
    EXPECT_EQ(m->copy ? m->copy->get_int(SLS::LS_FLNO) : 0, c.copy);
  }
  fs::remove(marker);
  EXPECT_FALSE(read_marker(marker).has_value());
}

// What killed commits leave of SQLite's journals and no open ever clears: the list's journal with
// its header zeroed, the super-journals of a save's commit and of a consolidation's work files.
// The start clears them when no other program is at work, and leaves them while one is.
TEST_F(NewCompanyTest, AtStartTheJournalsKilledCommitsLeftGoWhenNoOtherProgramIsAtWork) {
  const std::string list = host(ids.path("SLS ")).string();
  const std::string master = host(ids.path_for("DJM ", 1)).string();
  const std::string work = host(ids.path_for("DJM ", 2)).replace_extension(".NEW").string();
  const std::vector<std::pair<std::string, std::string>> left = {
      {list + "-journal", std::string(4096, '\0')},
      {master + "-mj1A2B3C9D4", master + "-journal" + '\0' + list + "-journal" + '\0'},
      {work + "-mjABCDEF901", work + "-journal" + '\0'},
  };
  for (const bool alone : {false, true}) {
    SCOPED_TRACE(alone ? "alone" : "another program at work");
    for (const auto& [file, bytes] : left) std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_TRUE(settle_new_companies(ids, alone).empty());
    for (const auto& [file, bytes] : left) EXPECT_EQ(fs::exists(file), !alone) << file;
    EXPECT_EQ(fixture::list_entry(1)->get_int(SLS::LS_DELKB), 0);
  }
}

// What an open for output killed before its rename leaves beside its file ("NAME.output-tmp":
// a file, or an empty folder) the start clears when no other program is at work; it never takes
// one for the file, and leaves a folder that holds anything and the names of other files.
TEST_F(NewCompanyTest, AtStartTheWorkNamesOfKilledOpensForOutputGo) {
  const fs::path data = h.path("DATA");
  const fs::path link_work = host(ids.path_for("DPB ", 1));
  std::ofstream(link_work, std::ios::binary) << "the link work lines";
  const std::vector<fs::path> going = {link_work.string() + ".output-tmp", host(ids.path_for("DPA ", 1)).string() + ".output-tmp",
                                       host(ids.path_for("DJM ", 2)).replace_extension(".NEW").string() + ".output-tmp"};
  const fs::path empty_folder = host(ids.path_for("DMT ", 1)).string() + ".output-tmp";
  const fs::path full_folder = host(ids.path_for("DKM ", 1)).string() + ".output-tmp";
  const std::vector<fs::path> staying = {data / "MEMO.TXT.output-tmp", data / "D0001PB.DAT.output-tmp.bak", full_folder / "kept.txt"};
  for (const bool alone : {false, true}) {
    SCOPED_TRACE(alone ? "alone" : "another program at work");
    for (const fs::path& p : going) std::ofstream(p, std::ios::binary) << "SQLite format 3";
    fs::create_directories(empty_folder);
    fs::create_directories(full_folder);
    for (const fs::path& p : staying) std::ofstream(p, std::ios::binary) << "someone's";
    EXPECT_TRUE(settle_new_companies(ids, alone).empty());
    for (const fs::path& p : going) EXPECT_EQ(fs::exists(p), !alone) << p;
    EXPECT_EQ(fs::exists(empty_folder), !alone);
    for (const fs::path& p : staying) EXPECT_TRUE(fs::exists(p)) << p;
    std::ifstream in(link_work, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the link work lines");
  }
}

// The start's sweep touches only journals of the program's own files: a journal or a super-journal
// by the name of anything else, or one of its files' names that is not SQLite's, stays as it is.
TEST_F(NewCompanyTest, AtStartWhatIsNotAJournalOfTheProgramsFilesStays) {
  const std::string data = h.path("DATA").string() + "/";
  // A rollback journal's header as SQLite writes it: its magic, then page count, checksum seed,
  // size in pages, sector size and page size.
  const std::string header = std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + std::string(12, '\0') +
                             std::string("\0\0\x02\0\0\0\x10\0", 8) + std::string(1000, 'p');
  struct Stray {
    const char* name;
    std::string bytes;   // its content; none for a folder
    bool folder = false;
  };
  const Stray strays[] = {
      {"MEMO.TXT-journal", header},
      {"NOTE-journal", std::string(4096, '\0')},
      {"PLAN-mj0123456AB", data + "PLAN-journal" + '\0'},
      {"SUB-journal", {}, true},
      {"D0001MT.DAT-journal", "notes of the day\r\n"},
      {"D0001KM.DAT-journal", {}, true},
  };
  for (const Stray& s : strays) {
    if (s.folder) fs::create_directory(data + s.name);
    else std::ofstream(data + s.name, std::ios::binary) << s.bytes;
  }
  std::vector<files::KeptJournal> told;
  EXPECT_TRUE(settle_new_companies(ids, true, &told).empty());
  EXPECT_TRUE(told.empty());
  for (const Stray& s : strays) {
    SCOPED_TRACE(s.name);
    EXPECT_TRUE(s.folder ? fs::is_directory(data + s.name) : fs::exists(data + s.name));
  }
}

// A company replaced by a program killed at each step of its commit (the marker, each rename, the
// folder's sync, the list entry, the current company, the marker's removal): another program
// that opens the company's files sees it wholly old or wholly new, finishing the commit first.
TEST_F(NewCompanyTest, AKilledReplaceIsSeenWholeByTheNextProgramThatOpensTheCompany) {
  const std::string old_name = fixture::utf8(fixture::company_master().get(DJM::JM_NAME));
  watch_commits();
  int killed = 0;
  for (int k = 1;; ++k) {
    SCOPED_TRACE(k);
    fixture::make_company();
    bool was_killed = false;
    ASSERT_NO_FATAL_FAILURE(replace_killed_at(k, was_killed));
    // This process is the other program: its open of the company master finishes the commit.
    const std::string name = fixture::utf8(fixture::company_master().get(DJM::JM_NAME));
    const bool is_new = name == "新しい事業所";
    EXPECT_TRUE(is_new || name == old_name) << name;
    const std::vector<DKM::Rec> accounts = fixture::accounts();
    EXPECT_EQ(accounts.size() == 1, is_new);   // the new company's account master holds one account
    EXPECT_FALSE(fs::exists(h.path("DATA") / marker_name(1)));
    EXPECT_EQ(fixture::list_entry(1)->get_int(SLS::LS_DELKB), 0);
    settle_new_companies(ids);
    for (const auto& e : fs::directory_iterator(h.path("DATA"))) EXPECT_NE(e.path().extension(), ".NEW");
    if (!was_killed) break;
    ++killed;
  }
  files::clear_group_rule();
  // The marker, the two renames, the folder's sync, the list entry, the current company, the
  // marker's removal and after it.
  EXPECT_EQ(killed, 8);
}

// A replaced company's file that the new company does not have goes with the commit, under its
// marker: a program killed at any step of the commit leaves, after the next start, the company
// wholly old with its file or wholly new without it.
TEST_F(NewCompanyTest, AFileTheReplacingCompanyLacksGoesWithTheCommitEvenWhenKilled) {
  int killed = 0;
  for (int k = 1;; ++k) {
    SCOPED_TRACE(k);
    fixture::make_company();
    const fs::path pages = host(ids.path_for("DKSJ", 1));
    std::ofstream(pages, std::ios::binary) << "old pages";
    bool was_killed = false;
    ASSERT_NO_FATAL_FAILURE(replace_killed_at(k, was_killed, [](NewCompany& nc) { nc.drop("DKSJ"); }));
    settle_new_companies(ids);
    const bool is_new = fixture::utf8(fixture::company_master().get(DJM::JM_NAME)) == "新しい事業所";
    EXPECT_NE(fs::exists(pages), is_new);
    EXPECT_FALSE(fs::exists(h.path("DATA") / marker_name(1)));
    if (!was_killed) break;
    ++killed;
  }
  // The steps of a replace's commit and the removal of the file.
  EXPECT_EQ(killed, 9);
}

// A company replaced by a program killed just after its marker was written, whose commit removes
// the statement data and the deduction limit the new company lacks, with the marker as a power
// loss can leave it, or as an earlier program wrote it: the start finishes a whole marker's commit
// (the new company without those files) and drops one that is not whole, whose commit never
// began (the company wholly old, with its files); no marker or work file stays.
TEST_F(NewCompanyTest, AtStartAMarkerNotWholeIsDroppedAndAWholeOneFinished) {
  const struct {
    const char* name;
    std::function<std::string(const std::string&)> left;   // the marker as found at the start
    bool is_new;
  } cases[] = {
      {"whole", [](const std::string& m) { return m; }, true},
      {"cut to its first record", [](const std::string& m) { return m.substr(0, kMarkerLen); }, false},
      {"cut after the entry", [](const std::string& m) { return m.substr(0, 2 * kMarkerLen); }, false},
      {"cut within the last file's record", [](const std::string& m) { return m.substr(0, m.size() - 30); }, false},
      {"an earlier program's, whole", [](const std::string& m) { return m.substr(kMarkerLen); }, true},
      {"an earlier program's, cut after the first file", [](const std::string& m) { return m.substr(kMarkerLen, 2 * kMarkerLen); },
       false},
  };
  const std::string old_name = fixture::utf8(fixture::company_master().get(DJM::JM_NAME));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::make_company();
    const fs::path pages = host(ids.path_for("DKA ", 1)), limit = host(ids.path_for("DEX ", 1));
    std::ofstream(pages, std::ios::binary) << "old pages";
    std::ofstream(limit, std::ios::binary) << "old limit";
    bool killed = false;
    // The commit's steps: the marker, then (the second) the first rename.
    ASSERT_NO_FATAL_FAILURE(replace_killed_at(2, killed, [](NewCompany& nc) {
      nc.drop("DKA ");
      nc.drop("DEX ");
    }));
    ASSERT_TRUE(killed);
    const fs::path marker = h.path("DATA") / marker_name(1);
    std::ifstream in(marker, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), {}};
    in.close();
    ASSERT_EQ(whole.size(), 4 * kMarkerLen);
    std::ofstream(marker, std::ios::binary | std::ios::trunc) << c.left(whole);
    settle_new_companies(ids);
    const std::string name = fixture::utf8(fixture::company_master().get(DJM::JM_NAME));
    EXPECT_EQ(name, c.is_new ? "新しい事業所" : old_name);
    EXPECT_EQ(fixture::accounts().size() == 1, c.is_new);
    EXPECT_NE(fs::exists(pages), c.is_new);
    EXPECT_NE(fs::exists(limit), c.is_new);
    EXPECT_FALSE(fs::exists(marker));
    for (const auto& e : fs::directory_iterator(h.path("DATA"))) EXPECT_NE(e.path().extension(), ".NEW") << e.path();
  }
}

// A company whose account master and journal hold a commit a kill cut short (at the moment the
// commit happens, so that both keep a hot journal naming their super-journal), the account
// master's journal, or both, read-only to the user, or the super-journal unreadable: the start
// could not roll them back and kept them.  A commit that replaces the company (a registration) or
// rolls it into the next year neither moves nor copies anything (the journal would be played over
// the new file at its next open, and the commit it holds back left half done), and names every
// journal kept, a super-journal that holds both back once; once they can be written or read, the
// next start rolls the cut commit back in both files and the commit goes through.
TEST_F(NewCompanyTest, ACommitLeavesACompanyWhoseJournalTheStartKeptAsItIs) {
  enum class Kind { Replace, Year };
  struct Case {
    Kind kind;
    std::vector<std::string_view> kept;   // the files whose journals are read-only
    bool super_unreadable = false;
  } cases[] = {{Kind::Replace, {"DKM "}}, {Kind::Replace, {"DKM ", "DMT "}}, {Kind::Replace, {}, true},
               {Kind::Year, {"DKM "}},    {Kind::Year, {"DKM ", "DMT "}},    {Kind::Year, {}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE((c.kind == Kind::Replace ? "replace, " : "year, ") + std::to_string(c.kept.size()) + " kept" +
                 (c.super_unreadable ? ", the super-journal unreadable" : ""));
    fixture::make_company();
    const std::vector<DKM::Rec> before = fixture::accounts();
    ASSERT_NO_FATAL_FAILURE(killed_in_an_entry(before.front()));
    std::vector<fs::path> journals;
    std::string named = std::to_string(static_cast<int>(Result::JournalKept)) + " D0001KM.DAT", files_before;
    for (std::string_view fid : c.kept) {
      const fs::path file = host(ids.path_for(fid, 1)), journal = file.string() + "-journal";
      ASSERT_TRUE(fs::exists(journal));
      journals.push_back(journal);
      named += " " + journal.filename().string();
      files_before += bytes(file) + bytes(journal);
      ::chmod(journal.c_str(), 0444);
    }
    if (c.super_unreadable)
      for (const auto& e : fs::directory_iterator(h.path("DATA")))
        if (e.path().filename().string().find("-mj") != std::string::npos) {
          journals.push_back(e.path());
          named += " " + e.path().filename().string();
          ::chmod(e.path().c_str(), 0000);
        }
    ASSERT_FALSE(journals.empty());
    auto told_of = [&](Result r, const std::string& path, const std::vector<files::KeptJournal>& kept) {
      std::string out = std::to_string(static_cast<int>(r)) + " " + fs::path(host(path)).filename().string();
      for (const files::KeptJournal& k : kept) out += " " + k.journal.filename().string();
      return out;
    };
    const std::optional<std::string> told = files::testing::as_a_user(h.path("."), [&] {
      if (c.kind == Kind::Replace) {
        NewCompany nc(ids);
        if (nc.replace(1) != Result::Ok) return std::string("no replace");
        write_files(nc, "新しい事業所", &before.front());   // the company's own files cannot be read now
        const Result r = nc.commit(entry_for(nc), true, kStillWanted);
        return told_of(r, nc.path(), nc.kept());
      }
      YearCommit yc(ids, 1);
      const Result r = yc.stage();
      return told_of(r, yc.path(), yc.kept());
    });
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(*told, named);
    std::string files_after;
    for (std::string_view fid : c.kept) {
      const fs::path file = host(ids.path_for(fid, 1));
      files_after += bytes(file) + bytes(file.string() + "-journal");
    }
    EXPECT_TRUE(files_after == files_before) << "a kept file was replaced, or its journal removed or changed";
    EXPECT_FALSE(fs::exists(h.path("DATA") / marker_name(1)));
    for (const auto& e : fs::directory_iterator(h.path("DATA"))) EXPECT_NE(e.path().extension(), ".NEW");
    // Mended, the next start rolls the cut commit back in both files.
    for (const fs::path& j : journals) ::chmod(j.c_str(), 0644);
    settle_new_companies(ids);
    for (const fs::path& j : journals) EXPECT_FALSE(fs::exists(j));
    EXPECT_EQ(fixture::accounts().size(), before.size());
    EXPECT_TRUE(fixture::postings().empty());
    if (c.kind == Kind::Replace) {
      NewCompany nc(ids);
      ASSERT_EQ(nc.replace(1), Result::Ok);
      write_files(nc, "新しい事業所");
      EXPECT_EQ(nc.commit(entry_for(nc), true, kStillWanted), Result::Ok);
      EXPECT_EQ(fixture::utf8(fixture::company_master().get(DJM::JM_NAME)), "新しい事業所");
    } else {
      YearCommit yc(ids, 1);
      EXPECT_EQ(yc.stage(), Result::Ok);
    }
  }
}

// A company whose account master and journal hold a commit a kill cut short while another
// program was at work, so that no start has rolled it back, though it can be: a commit that
// replaces the company or rolls it into the next year rolls it back first.  Else the replace puts
// the new account master beside the old one's journal, played over it at its next open, and the
// year copies the pages of a commit that did not happen.
TEST_F(NewCompanyTest, ACommitRollsBackWhatAKilledCommitLeftInTheCompanysFiles) {
  enum class Kind { Replace, Year };
  for (Kind kind : {Kind::Replace, Kind::Year}) {
    SCOPED_TRACE(kind == Kind::Replace ? "replace" : "year");
    fixture::make_company();
    const std::vector<DKM::Rec> before = fixture::accounts();
    ASSERT_GT(before.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(killed_in_an_entry(before.front()));
    const fs::path km = host(ids.path_for("DKM ", 1));
    ASSERT_TRUE(fs::exists(km.string() + "-journal"));
    if (kind == Kind::Replace) {
      NewCompany nc(ids);
      ASSERT_EQ(nc.replace(1), Result::Ok);
      write_files(nc, "新しい事業所", &before.back());   // the old file not opened meanwhile
      const std::string made = bytes(host(nc.work_path("DKM ")));
      ASSERT_EQ(nc.commit(entry_for(nc), true, kStillWanted), Result::Ok);
      EXPECT_EQ(fixture::utf8(fixture::company_master().get(DJM::JM_NAME)), "新しい事業所");
      const std::vector<DKM::Rec> now = fixture::accounts();
      ASSERT_EQ(now.size(), 1u);
      EXPECT_EQ(now.front().str(), before.back().str());
      EXPECT_TRUE(bytes(km) == made) << "the old account master's journal was played over the new one";
    } else {
      YearCommit yc(ids, 1);
      ASSERT_EQ(yc.stage(), Result::Ok);
      EXPECT_EQ(fixture::read_all<DKM::Rec>(DKM::decl(), yc.work_path("DKM ")).size(), before.size())
          << "the new year's accounts hold the commit that did not happen";
    }
    EXPECT_TRUE(fixture::postings().empty());
  }
}

// The next year built from its staging copy while another program posts into the company: the
// other program's entry waits at the copy's locks and, held off past its wait, writes nothing,
// also once a commit of this program's work files has gone through (the hold's files are on
// connections of their own, which no other commit touches); the year commits whole and the entry
// goes through after it, into the new year.  (Before, the locks went with the copy and the commit
// put the year in place without the entry: lost to the new year, and with the closing year not
// kept, lost altogether.)
TEST_F(NewCompanyTest, AnEntryWaitsForTheYearFromItsCopyThroughItsCommit) {
  files::set_busy_wait(100);
  files::testing::ChildHolding other([] { return true; }, [] {
    try {
      fixture::post({{.slip = 9, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 5000}});
      return true;
    } catch (const std::exception&) {
      return false;
    }
  });
  ASSERT_TRUE(other.holds());
  const DJM::Rec master = fixture::company_master();
  YearCommit yc(ids, 1);
  ASSERT_EQ(yc.stage({"DMT ", "DFS ", "DKS "}), Result::Ok);
  EXPECT_FALSE(other.ask()) << "an entry came through the copy's hold";
  {
    // A work file changed and committed, as the year's run carries its accounts.
    files::KeyedFile km(DKM::decl());
    ASSERT_TRUE(km.open(yc.work_path("DKM "), files::OpenMode::IO).ok());
    DKM::Rec r = fixture::accounts().front();
    r.set(DKM::KM_TTKR.at(14), 1);
    ASSERT_TRUE(km.rewrite(r).ok());
    ASSERT_TRUE(km.close().ok());
  }
  EXPECT_FALSE(other.ask()) << "the work file's commit let the company's locks go";
  EXPECT_TRUE(fixture::postings().empty());
  EXPECT_EQ(yc.as_copied(), Result::Ok);
  SLS::Rec entry = blank_entry(1);
  copy_master_fields(entry, master);
  EXPECT_EQ(yc.commit(entry, nullptr, blank_entry(0)), Result::Ok);
  EXPECT_TRUE(other.ask()) << "the entry still waits once the year is in place";
  other.end();
  files::set_busy_wait(0);
  EXPECT_EQ(fixture::postings().size(), 2u) << "the entry is in the new year";
  EXPECT_FALSE(fs::exists(h.path("DATA") / marker_name(1)));
}

// Another program begins a save between the new year's staging copy and its commit, taking its
// locks as the save takes them: the company shared first (files::GroupRead), then the write locks
// of every keyed file of the company (files::WriteHold).  It waits for the new year, which holds
// the company's lock from before its copy, and goes on once the year is committed, unrefused.
// (Before, the new year held the company shared until its commit: the save held it shared too
// while it waited for the copy's write locks, the commit waited for the save, and the two waited
// on each other until the save's wait ran out and it was refused.)
TEST_F(NewCompanyTest, ASaveBegunBetweenTheYearsCopyAndItsCommitWaitsForTheYearAndGoesOn) {
  watch_commits();
  files::set_busy_wait(2000);
  int go[2], told[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(told), 0);
  // The other program ends with the test: a parent that fails before its word closes its end of
  // `go` (the child keeps none of it) and the child reads its end; the scope's end kills it.
  hrb::testing::Forked child;
  ASSERT_GE(child.pid(), 0);
  if (child.pid() == 0) {
    ::close(go[1]);
    ::close(told[0]);
    char c = 0;
    if (::read(go[0], &c, 1) != 1) ::_exit(2);
    // Once, when the save first waits for the other program.
    files::set_wait_hook([&] {
      static bool said = false;
      if (!said && ::write(told[1], "w", 1) == 1) said = true;
    });
    std::vector<fs::path> keyed;
    for (const common::CompanyFile& f : common::kCompanyFiles)
      if (f.organisation == common::FileOrganisation::Keyed) keyed.push_back(host(ids.path(f.fid)));
    files::GroupRead together(ids.path("DJM "));
    files::WriteHold hold;
    const bool held = together.status().ok() && hold.take(keyed).ok();
    ::_exit(::write(told[1], held ? "1" : "0", 1) == 1 ? 0 : 2);
  }
  ::close(go[0]);
  ::close(told[1]);
  struct Ends {
    int go, told;
    ~Ends() {
      ::close(go);
      ::close(told);
    }
  } ends{go[1], told[0]};
  const DJM::Rec master = fixture::company_master();
  YearCommit yc(ids, 1);
  ASSERT_EQ(yc.stage({"DMT ", "DFS ", "DKS "}), Result::Ok);
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  char c = 0;
  ASSERT_EQ(::read(told[0], &c, 1), 1);
  EXPECT_EQ(c, 'w') << "the save did not wait for the new year";
  SLS::Rec entry = blank_entry(1);
  copy_master_fields(entry, master);
  EXPECT_EQ(yc.commit(entry, nullptr, blank_entry(0)), Result::Ok);
  if (c == 'w') {
    ASSERT_EQ(::read(told[0], &c, 1), 1);
  }
  EXPECT_EQ(c, '1') << "the save was refused";
  EXPECT_EQ(child.wait(), 0);
  files::set_busy_wait(0);
  files::clear_group_rule();
}

// What no lock can keep: a company file the staging copy found missing, made by another program
// meanwhile.  The year refuses (Changed), then and at its commit, with nothing moved: the company
// stays the closing year, the other program's file in it.
TEST_F(NewCompanyTest, AYearCommitIsRefusedWhenAnotherProgramMadeACompanyFileSinceItsCopy) {
  const std::string made = ids.path_for("DTX ", 1);
  const auto there = [&made] {
    files::KeyedFile f(DTX::decl());
    return f.open(made, files::OpenMode::Input).ok() && f.close().ok();
  };
  ASSERT_FALSE(there());
  files::testing::ChildHolding other([] { return true; }, [&made] {
    files::KeyedFile f(DTX::decl());
    return f.open(made, files::OpenMode::Output).ok() && f.close().ok();
  });
  ASSERT_TRUE(other.holds());
  const DJM::Rec master = fixture::company_master();
  YearCommit yc(ids, 1);
  ASSERT_EQ(yc.stage({"DMT ", "DFS ", "DKS "}), Result::Ok);
  EXPECT_EQ(yc.as_copied(), Result::Ok);
  ASSERT_TRUE(other.ask());
  EXPECT_EQ(yc.as_copied(), Result::Changed);
  SLS::Rec entry = blank_entry(1);
  copy_master_fields(entry, master);
  EXPECT_EQ(yc.commit(entry, nullptr, blank_entry(0)), Result::Changed);
  other.end();
  EXPECT_EQ(fixture::company_master().str(), master.str());
  EXPECT_TRUE(there()) << "the other program's file is gone";
  EXPECT_FALSE(fs::exists(h.path("DATA") / marker_name(1)));
  for (const auto& e : fs::directory_iterator(h.path("DATA"))) EXPECT_NE(e.path().extension(), ".NEW");
}

}  // namespace
}  // namespace hrb::company
