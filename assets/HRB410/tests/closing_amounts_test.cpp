// The closing journal screen shows the year's depreciation whole: an amount of ten digits from the
// register stands in the grid as it is posted, not cut to the low digits of its cell.  Its slip
// and the marker that names it reach the disk together, also on the company's first posting, and
// a slip whose commit fails is told as not written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dks.h"
#include "common/records/dmt.h"
#include "common/records/dksj.h"
#include "common/records/hrb410_work_common_area.h"
#include "runtime/files/kill_point.h"
#include "runtime/files/path_map.h"
#include "runtime/files/tests/failing_sync.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

// HRB410K1 opened on the closing journal of the company's year end, its proposal shown.
void open_closing(testing::Harness& h, const DJM::Rec& jm) {
  auto& area = shared::record<HRB410_WORK_COMMON_AREA>();
  area.set(HRB410_WORK_COMMON_AREA::W410_BUSINESS_TYPE, jm.get(DJM::JM_BUSINESS_TYPE));
  area.set(HRB410_WORK_COMMON_AREA::W410_HOUJIN_KBN, jm.get(DJM::JM_HOUJINKBN));
  area.set(HRB410_WORK_COMMON_AREA::W410_SWDT, jm.get(DJM::JM_SYMD.at(14)));
  ASSERT_GE(h.open("HRB410.DLL", "HRB410K1"), 0);
  h.wait(0);
}

TEST(ClosingJournal, ATenDigitYearsDepreciationShowsWhole) {
  testing::Harness h;
  fixture::make_company();
  // The fixture's asset depreciates a tenth of its cost in the year: 1,234,567,890.
  fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{fixture::asset(201, 1, 12'345'678'900)});
  ASSERT_GE(h.open("HRB410.DLL", "HRB410K1"), 0);
  h.wait(0);
  EXPECT_EQ(h.cell("GK-TBL", 1, 1), "1,234,567,890");
  EXPECT_EQ(h.cell("GK-TBL-GOKEI", 1, 2), "1,234,567,890");
}

// The closing slip posted by a program killed at each commit it makes, the company's first (no
// marker file yet) and one that replaces the slip posted before: the slip in the journal is the
// one the marker names.  A slip without its marker would be posted a second time by the next F2
// (which replaces only the slip the marker names); a marker without its slip names a number the
// next entry of that date may take.
TEST(ClosingJournal, TheSlipAndItsMarkerReachTheDiskTogether) {
  // HRB410K1's F2 in a process of its own, Yes to its question, killed at `kill_at` when given;
  // its exit status.
  auto post = [](testing::Harness& h, const DJM::Rec& jm, const char* kill_at) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (kill_at) {
        ::setenv("HRB_KILL_AT", kill_at, 1);
        files::arm_sqlite_kill_points();
      }
      open_closing(h, jm);
      if (!h.is_open("HRB410K1")) ::_exit(3);
      h.answer(form::box::IdYes);
      h.answer(form::box::IdOK);
      h.key("F2");
      ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  for (const bool replacing : {false, true}) {
    for (const char* at : {"unit.commit:before", "unit.commit:after", "commit.super"}) {
      SCOPED_TRACE(std::string(replacing ? "replacing, " : "the first, ") + at);
      testing::Harness h;
      fixture::make_company();
      fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{fixture::asset(201, 1, 1'000'000)});
      const DJM::Rec jm = fixture::company_master();
      if (replacing) {
        ASSERT_EQ(post(h, jm, nullptr), 0);
      }
      ASSERT_EQ(post(h, jm, at), 9);
      std::set<std::int64_t> slips;
      for (const DMT::Rec& p : fixture::postings()) slips.insert(p.get_int(DMT::MT_SWNO));
      DKSJ::Rec key;
      key.initialize();
      key.set(DKSJ::KJ_KEY, 1);
      const std::optional<DKSJ::Rec> marker = testing::read_by_key(DKSJ::decl(), fixture::path_of("DKSJ"), key);
      std::set<std::int64_t> named;
      if (marker) named.insert(marker->get_int(DKSJ::KJ_SWNO));
      EXPECT_EQ(named, slips) << "the marker and the journal disagree";
    }
  }
}

// The closing slip whose commit fails (the disk failing the sync of the journal's rollback
// journal): told as a slip that was not written, nothing of it stored, the marker as it was, and
// the next F2 posts it.  Before, the failure went untold and the screen said "処理は正常に終了しました"
// over a slip that was not there.
TEST(ClosingJournal, ASlipWhoseCommitFailsIsToldAsNotWritten) {
  files::testing::FailingSync disk;
  testing::Harness h;
  fixture::make_company();
  fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{fixture::asset(201, 1, 1'000'000)});
  open_closing(h, fixture::company_master());
  disk.fail(files::map_name(fixture::path_of("DMT ")).path.filename().string() + "-journal");
  h.answer(form::box::IdYes);
  h.answer(form::box::IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "減価償却決算仕訳の作成に失敗しました。仕訳は書き込まれていません。ｺｰﾄﾞ=95");
  EXPECT_TRUE(fixture::postings().empty());
  DKSJ::Rec key;
  key.initialize();
  key.set(DKSJ::KJ_KEY, 1);
  const std::optional<DKSJ::Rec> marker = testing::read_by_key(DKSJ::decl(), fixture::path_of("DKSJ"), key);
  EXPECT_TRUE(!marker || marker->get_int(DKSJ::KJ_SWNO) == 0);

  h.answer(form::box::IdYes);
  h.answer(form::box::IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "処理は正常に終了しました");
  EXPECT_FALSE(fixture::postings().empty());
}

}  // namespace
}  // namespace hrb
