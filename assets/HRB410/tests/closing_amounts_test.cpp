// The closing journal screen shows the year's depreciation whole: an amount of ten digits from the
// register stands in the grid as it is posted, not cut to the low digits of its cell.  Its slip
// and the marker that names it reach the disk together, also on the company's first posting, and
// a slip not posted (its commit failing too) leaves no marker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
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
#include "testing/company/tests/held_company.h"

namespace hrb {
namespace {

// HRB410K1 opened as the asset card's F7 opens it, on the year of company master `jm`, its
// proposal made; false when it does not open.
bool open_closing_journal(testing::Harness& h, const DJM::Rec& jm) {
  auto& area = shared::record<HRB410_WORK_COMMON_AREA>();
  area.set(HRB410_WORK_COMMON_AREA::W410_BUSINESS_TYPE, jm.get(DJM::JM_BUSINESS_TYPE));
  area.set(HRB410_WORK_COMMON_AREA::W410_HOUJIN_KBN, jm.get(DJM::JM_HOUJINKBN));
  area.set(HRB410_WORK_COMMON_AREA::W410_SWDT, jm.get(DJM::JM_SYMD.at(14)));
  if (h.open("HRB410.DLL", "HRB410K1") < 0) return false;
  h.wait(0);
  return true;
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
      if (!open_closing_journal(h, jm)) ::_exit(3);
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

// F2 on the company's first closing slip (no marker file yet) that does not post it: another
// program holding the company as a save holds it, past the wait, a journal write that fails, the
// marker's write that fails, or the slip's commit failing (the disk failing the sync of the
// journal's rollback journal: before, the screen said "処理は正常に終了しました" over a slip that
// was not there).  Each is told once, by the file that failed: the screen's own text is the
// marker's, whose name its words give (a failure of the journal told so named the marker in the
// journal's place).  The company is left with the files it had: no marker file made for the slip
// (before, an empty one stayed); the next F2 posts the slip and the marker naming it.
TEST(ClosingJournal, ASlipNotPostedLeavesTheCompanyWithoutAMarker) {
  namespace fs = std::filesystem;
  files::testing::FailingSync disk;   // before any file is opened
  struct Case {
    const char* what;
    std::function<std::vector<std::string>(testing::Harness&)> f2;   // the boxes it shows
    const char* told;   // how the box that tells it ends (the file it names aside)
  };
  auto f2 = [](testing::Harness& h) {
    h.answer(form::box::IdYes);
    h.answer(form::box::IdOK);
    h.key("F2");
  };
  // The boxes F2 shows.
  auto told_by_f2 = [&](testing::Harness& h) {
    const std::size_t before = h.boxes().size();
    f2(h);
    std::vector<std::string> told;
    for (std::size_t i = before; i < h.boxes().size(); ++i) told.push_back(to_utf8(h.boxes()[i]->text));
    return told;
  };
  // F2 with the first write of the file of id `fid` refused ("30").
  auto write_refused = [&](const char* fid) {
    return [&, fid](testing::Harness& h) {
      files::inject_fault(fixture::path_of(fid), files::Op::Write, 1, files::FileStatus("30"));
      const std::vector<std::string> told = told_by_f2(h);
      files::clear_faults();
      return told;
    };
  };
  const Case cases[] = {
      {"the company held by another program",
       [&](testing::Harness& h) { return fixture::told_while_held(h, [&] { f2(h); }); },
       "は他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r他のプログラムの処理が終わってから、もう一度行ってください。"},
      {"a journal write failing", write_refused("DMT "), "元帳データ書込エラー。 ｺｰﾄﾞ=30"},
      {"the marker's write failing", write_refused("DKSJ"),
       "減価償却決算仕訳の作成に失敗しました。仕訳は書き込まれていません。ｺｰﾄﾞ=30"},
      {"the slip's commit failing",
       [&](testing::Harness& h) {
         disk.fail(files::map_name(fixture::path_of("DMT ")).path.filename().string() + "-journal");
         return told_by_f2(h);
       },
       "元帳データ書込エラー。 ｺｰﾄﾞ=95"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company();
    fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{fixture::asset(201, 1, 1'000'000)});
    ASSERT_TRUE(open_closing_journal(h, fixture::company_master()));
    const fs::path marker = files::map_name(fixture::path_of("DKSJ")).path;
    ASSERT_FALSE(fs::exists(marker));
    const std::vector<std::string> told = c.f2(h);
    ASSERT_EQ(told.size(), 2u);   // the question, and the one box that tells it
    EXPECT_THAT(told.back(), ::testing::EndsWith(c.told));
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(fixture::postings().empty());

    f2(h);
    EXPECT_EQ(h.last_box_text(), "処理は正常に終了しました");
    ASSERT_FALSE(fixture::postings().empty());
    DKSJ::Rec key;
    key.initialize();
    key.set(DKSJ::KJ_KEY, 1);
    const std::optional<DKSJ::Rec> named = testing::read_by_key(DKSJ::decl(), fixture::path_of("DKSJ"), key);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->get_int(DKSJ::KJ_SWNO), fixture::postings().front().get_int(DMT::MT_SWNO));
  }
}

}  // namespace
}  // namespace hrb
