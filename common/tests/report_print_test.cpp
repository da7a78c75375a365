// The report screens' print run: the answer to the paper question, when the job opens and what a
// failing destination does to the run, as one table of runs on a made-up screen.

#include "common/report_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "runtime/form/screen.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::common {
namespace {

using form::box::IdNo;
using form::box::IdYes;

struct RunCase {
  const char* what;
  int answer;
  Open open;
  int records;            // the builder writes this many
  bool failing;           // the assignment names a destination that cannot be reached
  Printed outcome;
  int jobs;               // jobs that reached the capture
  bool written;           // what the builder's writes returned
};

constexpr RunCase kRuns[] = {
    {"declined: the builder does not run, nothing is sent", IdNo, Open::BeforePages, 2, false, Printed::Declined, 0, true},
    {"opened before the pages: an empty run sends its job", IdYes, Open::BeforePages, 0, false, Printed::Done, 1, true},
    {"opened at the first record: an empty run sends none", IdYes, Open::AtFirstRecord, 0, false, Printed::Done, 0, true},
    {"opened at the first record: one job of every record", IdYes, Open::AtFirstRecord, 3, false, Printed::Done, 1, true},
    {"a failing destination drops the records", IdYes, Open::BeforePages, 2, true, Printed::Failed, 0, false},
    {"and fails a job opened at its first record too", IdYes, Open::AtFirstRecord, 1, true, Printed::Failed, 0, false},
};

TEST(ReportPrint, RunsByAnswerOpeningAndDestination) {
  for (const RunCase& run : kRuns) {
    SCOPED_TRACE(run.what);
    testing::Harness h({.mkinstall = false});
    form::Program* screen = nullptr;
    h.add_screen("", "REPORT", [] { return form::FormDef(form::screen("REPORT", "帳票", {0, 0, 300, 200})); },
                 [&](testing::ScratchScreen& s) { screen = &s; });
    ASSERT_GE(h.open_program_screen("REPORT"), 0);
    if (run.failing) print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=pdf\n", std::filesystem::current_path()));
    h.answer(run.answer);
    int built = 0;
    bool written = true;
    const Printed got = print_report(*screen, {Paper::A4PlainFormal, sj("一覧表を印刷しますか？"), run.open}, [&](ReportJob& job) {
      for (int i = 0; i < run.records; ++i) written = job.write("FORMA", "ALLF", "record " + std::to_string(i)) && written;
      ++built;
    });
    print::set_assignment_map(std::nullopt);
    EXPECT_EQ(got, run.outcome);
    EXPECT_EQ(built, run.answer == IdYes ? 1 : 0);
    EXPECT_EQ(written, run.written);
    ASSERT_EQ(h.print_jobs().size(), static_cast<std::size_t>(run.jobs));
    if (run.jobs == 1) {
      EXPECT_EQ(h.print_jobs()[0].records.size(), static_cast<std::size_t>(run.records));
    }
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.boxes()[0]->title, sj("一覧表を印刷しますか？"));
    EXPECT_EQ(h.last_box_text(), "Ａ４普通紙をプリンターにセットして下さい。");
  }
}

// A job of a run that asks later: opened by its first record, sent once, and a close with no job
// open says nothing failed.
TEST(ReportPrint, AJobOpensAtItsFirstRecordAndClosesOnce) {
  testing::Harness h({.mkinstall = false});
  {
    ReportJob job("HRB560F");
    EXPECT_TRUE(job.close());
    EXPECT_FALSE(job.is_open());
    EXPECT_TRUE(job.write("HRB560A", "HEAD", "h"));
    EXPECT_TRUE(job.is_open());
    EXPECT_TRUE(job.open());   // open already: the same job
    EXPECT_TRUE(job.write("HRB560A", "LINE", "l"));
    EXPECT_TRUE(job.close());
    EXPECT_TRUE(job.close());
  }
  ASSERT_EQ(h.print_jobs().size(), 1u);
  EXPECT_EQ(h.print_jobs()[0].assignment, "HRB560F");
  EXPECT_EQ(h.print_jobs()[0].records.size(), 2u);
}

// A page as a job of its own: sent whole, or, on a destination that fails, nothing and false;
// the file is closed either way, so the next page opens a job of its own.
TEST(ReportPrint, ARecordAsAJobOfItsOwn) {
  testing::Harness h({.mkinstall = false});
  print::PrintFile pr("PRTFILE");
  EXPECT_TRUE(print_record(pr, "FORMA", "SCREEN", "page 1"));
  print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=pdf\n", std::filesystem::current_path()));
  EXPECT_FALSE(print_record(pr, "FORMA", "SCREEN", "page 2"));
  EXPECT_FALSE(pr.is_open());
  print::set_assignment_map(std::nullopt);
  EXPECT_TRUE(print_record(pr, "FORMB", "ALLF", "page 3"));
  ASSERT_EQ(h.print_jobs().size(), 2u);
  EXPECT_EQ(h.print_jobs()[0].records[0].form, "FORMA");
  EXPECT_EQ(h.print_jobs()[1].records[0].form, "FORMB");
}

}  // namespace
}  // namespace hrb::common
