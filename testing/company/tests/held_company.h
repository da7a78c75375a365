// For screen tests: another program holding the current company as a save holds it while it
// copies (files::WriteHold on every keyed file of the company and on the registration list), in a
// process of its own, from its construction until end() or its destruction.  An entry meanwhile
// waits for it at its unit's locks, in the order of their paths.
//
//   fixture::HeldCompany save;
//   ASSERT_TRUE(save.holds());
//   files::set_busy_wait(100);   // the entry's wait, cut short
#pragma once

#include <filesystem>
#include <vector>

#include "common/company_files.h"
#include "common/file_ids.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/tests/other_program.h"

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

}  // namespace hrb::fixture
