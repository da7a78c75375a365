// The twelve company files a registration writes, with their layouts' declarations, in the order a
// converted company's files are made.
#pragma once

#include <string_view>

#include "runtime/files/record.h"

namespace hrb::hrb240 {

struct CompanyFile {
  std::string_view fid;
  const files::FileDecl& (*decl)();
};
extern const CompanyFile kCompanyFiles[12];

// The declaration of company file `fid` ("DKM ").
const files::FileDecl& decl_of(std::string_view fid);

}  // namespace hrb::hrb240
