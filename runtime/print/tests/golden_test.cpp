#include "runtime/print/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "test_forms.h"

namespace hrb::print {
namespace {

TEST(Golden, TestFormJobsMatchTheirGoldenText) {
  Registry reg({testforms::layouts_dir()});
  std::vector<Job> jobs = {testforms::ledger_job(30), testforms::table_job()};
  std::string text = golden_text(jobs, reg);
  GoldenResult r = check_golden(text, std::filesystem::path(HRB_TEST_DATA_DIR) / "golden" / "test_forms.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

TEST(Golden, ShowsWhatTheLayoutDoesNotPrint) {
  Registry reg({testforms::layouts_dir()});
  Job job;
  job.assignment = "PRTFILE";
  std::string tab = testforms::table_job().records[0].bytes;
  tab.resize(310, ' ');
  tab.replace(305, 3, "XYZ");
  tab[5] = 'A';   // not a digit in the zoned period
  job.records.push_back({"TESTTAB", "SCREEN", tab, {}});
  job.records.push_back({"HRB999Z", "ALLF", sj("生の\x01記録   "), Advance::by(2)});
  job.records.push_back({"TESTLEDG", "DE", std::string(256, ' '), Advance::eject()});
  std::string text = golden_text(job, reg);
  EXPECT_NE(text.find("record 1 TESTTAB/SCREEN length=310 (layout 300)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    ST-YMD = 10401 !bytes 30 41 30 34 30 31\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    unmapped 305..307 = \"XYZ\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  record 2 HRB999Z/ALLF length=12 advance=2\n    (no layout for form HRB999Z)\n"
                      "    raw = \"生の\\x01記録\"\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  record 3 TESTLEDG/DE length=256 advance=0 eject\n"), std::string::npos) << text;
  // A field printed in parts (the period's year, month and day) is shown once, whole.
  std::string plain = golden_text(testforms::table_job(), reg);
  EXPECT_EQ(plain.find("ST-YMD ="), plain.rfind("ST-YMD ="));
}

TEST(Golden, ComparesAndUpdatesOnPurpose) {
  auto dir = std::filesystem::temp_directory_path() / "hrb_print_golden";
  std::filesystem::remove_all(dir);
  auto file = dir / "sub" / "a.golden";
  GoldenResult missing = check_golden("a\n", file);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.message.find("HRB_UPDATE_GOLDEN=1"), std::string::npos);

  setenv("HRB_UPDATE_GOLDEN", "1", 1);
  EXPECT_TRUE(check_golden("line 1\nline 2\nline 3\n", file).ok);
  unsetenv("HRB_UPDATE_GOLDEN");
  EXPECT_TRUE(check_golden("line 1\nline 2\nline 3\n", file).ok);

  GoldenResult diff = check_golden("line 1\nline two\nline 3\n", file);
  EXPECT_FALSE(diff.ok);
  EXPECT_NE(diff.message.find("differs from line 2"), std::string::npos) << diff.message;
  EXPECT_NE(diff.message.find("  - line 2\n"), std::string::npos) << diff.message;
  EXPECT_NE(diff.message.find("  + line two\n"), std::string::npos) << diff.message;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hrb::print
