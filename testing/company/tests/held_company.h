// For screen tests (it holds the test framework): another program holding the current company, in
// a process of its own, from its construction until end() or its destruction: files::WriteHold on
// every keyed file of the company, as a save holds them while it copies, and on the registration
// list with them (a save takes the list's only for its stamps).  An entry meanwhile waits for it
// at its unit's locks, in the order of their paths.
//
//   fixture::HeldCompany save;
//   ASSERT_TRUE(save.holds());
//   files::set_busy_wait(100);   // the entry's wait, cut short
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/company_files.h"
#include "common/file_ids.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::fixture {

class HeldCompany : public files::testing::ChildHolding {
 public:
  HeldCompany()
      : ChildHolding([] {
          common::FileIds ids;
          std::vector<std::filesystem::path> paths;
          for (const common::CompanyFile& c : common::kCompanyFiles)
            if (c.organisation == common::FileOrganisation::Keyed) paths.push_back(files::map_name(ids.path(c.fid)).path);
          paths.push_back(files::map_name(ids.path("SLS ")).path);
          static files::WriteHold hold;
          return hold.take(paths).ok();
        }) {}
};

// The texts (UTF-8) of the boxes `act` shows on `h` while another program holds the company as
// HeldCompany holds it, the file layer's wait cut short to 100 ms; their answers are the caller's
// to queue.  Empty, with a failure, when the other program could not take the company.
inline std::vector<std::string> told_while_held(testing::Harness& h, const std::function<void()>& act) {
  HeldCompany save;
  if (!save.holds()) {
    ADD_FAILURE() << "the other program does not hold the company";
    return {};
  }
  files::set_busy_wait(100);
  const std::size_t before = h.boxes().size();
  act();
  files::set_busy_wait(0);
  std::vector<std::string> told;
  for (std::size_t i = before; i < h.boxes().size(); ++i) told.push_back(to_utf8(h.boxes()[i]->text));
  return told;
}

}  // namespace hrb::fixture
