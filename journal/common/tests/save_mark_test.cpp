// The company's save mark and last slip number as the writers leave them: in the commit of each
// change, so that a program killed with its entry screen still open leaves a company that has
// entries since its save reading unsaved, and a program killed at any moment leaves the change
// and the mark together or neither; and a close that leaves the mark as the entries left it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dks.h"
#include "common/records/dmt.h"
#include "common/records/dtx.h"
#include "common/records/entrywork_common_area.h"
#include "common/records/hrb410_work_common_area.h"
#include "common/records/sls.h"
#include "journal/common/slips.h"
#include "journal/autojournal/session.h"
#include "runtime/files/file.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/text/text.h"
#include "tax/common/master.h"
#include "entry_screens.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using form::box::IdYes;

using entry_screens::EntryScreen;
using entry_screens::kScreens;

// `run` in a child process that then ends as a kill ends it: nothing closed, nothing committed
// after the last event; with `kill_at` (HRB_KILL_AT), killed there if it comes to it.
void killed_after(const std::function<void()>& run, const char* kill_at = nullptr) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (kill_at) ::setenv("HRB_KILL_AT", kill_at, 1);
    run();
    ::_exit(9);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 9);
}

// Entries posted into a saved company and the program killed with the screen still open: the
// company reads unsaved in its master and in the list (the registration of its saved set then
// asks before it replaces them), the last entry's slip number stamped with it.  So also when
// another program saved the company between two entries: the second entry marks it again.
TEST(SaveMark, AKillWithTheEntryScreenOpenLeavesTheCompanyUnsaved) {
  struct Run {
    const char* what;
    bool saved_between;   // the company saved by another program after the first entry
    int entries;
  };
  for (const EntryScreen& s : kScreens)
    for (const Run& r : {Run{"one entry", false, 1}, Run{"saved between two entries", true, 2}}) {
      SCOPED_TRACE(std::string(s.name) + ": " + r.what);
      testing::Harness h;
      fixture::make_company(s.company);   // saved (JM-HZKB 1)
      killed_after([&] {
        s.open(h);
        for (int n = 1; n <= r.entries; ++n) {
          s.post(h, n);
          if (r.saved_between && n == 1) fixture::mark_saved();
        }
      });
      ASSERT_FALSE(fixture::postings().empty());
      EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 0);
      EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_HZKB), 0);
      EXPECT_EQ(fixture::company_master().get_int(DJM::JM_SWNO), r.entries);
      EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_SWNO), r.entries);
      EXPECT_TRUE(fixture::totals_mismatches().empty());
    }
}

// Entries into a company that reads unsaved already (none of them the first after a save): their
// commits write the journal and the account master alone, and the last slip number goes into the
// master and the list at the screen's close.  Between the two the stamps lag behind the journal,
// and stay behind when the program is killed there (just after the second entry's commit) or the
// close's own stamps fail; no number is given twice for it nor lost: the next entry takes the
// number after the journal's highest, the number a save copies on is the journal's, and the next
// close brings the stamps up.
TEST(SaveMark, AStampBehindTheJournalGivesNoNumberTwiceAndLosesNone) {
  for (const EntryScreen& s : kScreens)
    for (const bool killed : {true, false}) {
      SCOPED_TRACE(std::string(s.name) + (killed ? ": killed after the second entry's commit" : ": the close's stamps failing"));
      testing::Harness h;
      fixture::CompanyOptions o = s.company;
      o.save_mark = 0;
      fixture::make_company(o);
      const auto post_two = [&] {
        s.open(h);
        s.post(h, 1);
        s.post(h, 2);
      };
      if (killed) {
        killed_after(post_two, "unit.commit:after#2");
      } else {
        post_two();
        files::inject_fault(fixture::path_of("DJM "), files::Op::Rewrite, 1, "30");
        files::inject_fault(fixture::path_of("SLS "), files::Op::Rewrite, 1, "30");
        s.close(h);
        h.wait(10);
        EXPECT_FALSE(h.is_open(s.name));
        files::clear_faults();
      }
      std::map<std::int64_t, int> slips;
      for (const DMT::Rec& p : fixture::postings()) ++slips[p.get_int(DMT::MT_SWNO)];
      ASSERT_EQ(slips.size(), 2u);
      EXPECT_EQ(fixture::company_master().get_int(DJM::JM_SWNO), 0);
      EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_SWNO), 0);
      EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 0);
      {
        files::KeyedFile mt(DMT::decl());
        ASSERT_TRUE(mt.open(fixture::path_of("DMT "), files::OpenMode::Input).ok());
        std::int64_t now = -1;
        std::filesystem::path file;
        ASSERT_TRUE(journal::slip_for_stamps(mt)(now, file).ok());
        EXPECT_EQ(now, 2);   // what a save copies on
        files::ignore(mt.close(), "read only");
      }
      s.open(h);
      s.post(h, 3);
      s.close(h);
      h.wait(10);
      const int per_slip = slips.at(1);
      slips.clear();
      for (const DMT::Rec& p : fixture::postings()) ++slips[p.get_int(DMT::MT_SWNO)];
      EXPECT_EQ(slips, (std::map<std::int64_t, int>{{1, per_slip}, {2, per_slip}, {3, per_slip}}));
      EXPECT_EQ(fixture::company_master().get_int(DJM::JM_SWNO), 3);
      EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_SWNO), 3);
      EXPECT_TRUE(fixture::totals_mismatches().empty());
    }
}

// A screen opened on an unsaved company, the company saved by another program meanwhile, the
// screen closed without an entry: the company stays saved (its saved set holds everything).
TEST(SaveMark, AClosingWithoutEntriesLeavesAnotherProgramsSave) {
  for (const EntryScreen& s : kScreens) {
    SCOPED_TRACE(s.name);
    testing::Harness h;
    fixture::CompanyOptions o = s.company;
    o.save_mark = 0;
    fixture::make_company(o);
    s.open(h);
    fixture::mark_saved();
    s.close(h);
    h.wait(10);
    EXPECT_FALSE(h.is_open(s.name));
    EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 1);
    EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_HZKB), 1);
  }
}


// ---- every writer: its change and the mark in one commit

bool tax_period_stored() {
  DTX::Rec r;
  r.initialize();
  r.set(DTX::TX_KEY, "11");
  return testing::read_by_key(DTX::decl(), fixture::path_of("DTX "), r).has_value();
}

// A writer of the company's data: the change it makes of a saved company (run in a process of its
// own, as a program would), and whether that change is on disk.
struct Writer {
  const char* name;
  fixture::CompanyOptions company;
  std::function<void(testing::Harness&)> change;
  std::function<bool()> changed = [] { return !fixture::postings().empty(); };
  std::function<void()> before = [] {};   // in the test, before the change
};

std::vector<Writer> writers() {
  std::vector<Writer> w;
  for (const EntryScreen& s : kScreens)
    w.push_back({s.name, s.company, [&s](testing::Harness& h) {
                   s.open(h);
                   s.post(h, 1);
                 }});
  // The depreciation closing journal of an asset's year as proposed, posted; the year's first, so
  // that its marker file is made in the slip's unit.
  w.push_back({"HRB410K1", {}, [](testing::Harness& h) {
                 const DJM::Rec jm = fixture::company_master();
                 auto& area = shared::record<HRB410_WORK_COMMON_AREA>();
                 area.set(HRB410_WORK_COMMON_AREA::W410_BUSINESS_TYPE, jm.get(DJM::JM_BUSINESS_TYPE));
                 area.set(HRB410_WORK_COMMON_AREA::W410_HOUJIN_KBN, jm.get(DJM::JM_HOUJINKBN));
                 area.set(HRB410_WORK_COMMON_AREA::W410_SWDT, jm.get(DJM::JM_SYMD.at(14)));
                 ASSERT_GE(h.open("HRB410.DLL", "HRB410K1"), 0);
                 h.wait(0);
                 h.answer(IdYes);
                 h.answer(form::box::IdOK);
                 h.key("F2");
               },
               [] { return !fixture::postings().empty(); },
               [] { fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{fixture::asset(201, 1, 1'000'000)}); }});
  // The link import's balance update of one good line.
  w.push_back({"link import", {}, [](testing::Harness&) {
                 std::ofstream("LINK.TXT", std::ios::binary) << sj("000101,20240415,11000,734,,100,,電車,,0,0,0,1,,,,\r\n");
                 common::FileIds ids;
                 autojournal::Work work(autojournal::Edition::Current);
                 ASSERT_TRUE(work.open(ids));
                 ASSERT_TRUE(work.import_text("LINK.TXT").ok());
                 ASSERT_EQ(work.post().posted, 1u);
               }});
  // A tax return hub's store and deletion of a period's master, committed as the hub's event ends.
  w.push_back({"tax master stored", {}, [](testing::Harness&) {
                 common::FileIds ids;
                 tax::TaxFiles files;
                 ASSERT_EQ(files.open(ids), files::status::kOk);
                 ASSERT_FALSE(tax::store_records(files, tax::keyed_records(1, '1')));
                 (void)files::commit_all();
               },
               tax_period_stored});
  w.push_back({"tax master deleted", {}, [](testing::Harness&) {
                 common::FileIds ids;
                 tax::TaxFiles files;
                 ASSERT_EQ(files.open(ids), files::status::kOk);
                 ASSERT_FALSE(tax::delete_period(files, 1, '1'));
                 (void)files::commit_all();
               },
               [] { return !tax_period_stored(); },
               [] {
                 common::FileIds ids;
                 tax::TaxFiles files;
                 ASSERT_EQ(files.open(ids), files::status::kOk);
                 ASSERT_FALSE(tax::store_records(files, tax::keyed_records(1, '1')));
                 files.close();
                 fixture::mark_saved();
               }});
  return w;
}

// Each writer's change of a saved company and its mark reach the disk in one commit: killed just
// before the commit of the change's unit, the company holds neither; just after it, both, in the
// company master and in the list.
TEST(SaveMark, EveryWritersMarkIsInTheCommitOfItsChange) {
  for (const Writer& w : writers())
    for (const auto& [at, committed] : {std::pair{"unit.commit:before", false}, {"unit.commit:after", true}}) {
      SCOPED_TRACE(std::string(w.name) + " killed at " + at);
      testing::Harness h;
      fixture::make_company(w.company);   // saved (JM-HZKB 1)
      w.before();
      ASSERT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 1);
      killed_after([&] { w.change(h); }, at);
      EXPECT_EQ(w.changed(), committed);
      EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), committed ? 0 : 1);
      EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_HZKB), committed ? 0 : 1);
      EXPECT_TRUE(fixture::totals_mismatches().empty());
    }
}

}  // namespace
}  // namespace hrb
