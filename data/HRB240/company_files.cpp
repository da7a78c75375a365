#include "data/HRB240/company_files.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/company_files.h"

namespace hrb::hrb240 {

const files::FileDecl& decl_of(std::string_view fid) {
  const common::CompanyFile* f = common::company_file(fid);
  if (!f || std::find(kMadeFileIds.begin(), kMadeFileIds.end(), fid) == kMadeFileIds.end())
    throw std::invalid_argument("no company file " + std::string(fid));
  return f->layouts[0].decl();
}

}  // namespace hrb::hrb240
