// Golden text of print jobs for report tests: each job's assignment, each record's form, group
// and length (the advance in line mode), then every field that prints something, by name, with
// its value as the record holds it (texts in quotes, numbers as signed decimals).  Blank fields are
// left out.  Bytes that no field of the form covers are shown when they are not blank, and a
// record whose form has no layout is shown as its raw text.
//
//   auto r = print::check_golden(print::golden_text(print::captured(), print::layouts()),
//                                HRB_TEST_DATA_DIR "/hrb322_option1.golden");
//   EXPECT_TRUE(r.ok) << r.message;
//
// HRB_UPDATE_GOLDEN=1 in the environment writes the actual text into the file instead (to make
// or update a golden file on purpose; look at the diff before committing it).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/print/job.h"
#include "runtime/print/layout.h"

namespace hrb::print {

std::string golden_text(const Job& job, const Registry& layouts, int number = 1);
std::string golden_text(const std::vector<Job>& jobs, const Registry& layouts);

struct GoldenResult {
  bool ok = false;
  std::string message;   // why not: the first lines that differ, or the missing file
};
GoldenResult check_golden(std::string_view actual, const std::filesystem::path& file);

}  // namespace hrb::print
