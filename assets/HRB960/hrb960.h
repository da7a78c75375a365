// The depreciation masters' module library HRB960: the fixed-asset table screen HRB960 and the
// rate-table screen HRB961.
#pragma once

#include <string>

#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"

namespace hrb {

void register_hrb960(form::ModuleRegistrar& r);
void register_hrb961(form::ModuleRegistrar& r);

// Opens a file of the masters for update; a missing one is made empty first.
files::FileStatus open_update(files::KeyedFile& f, const std::string& path);

}  // namespace hrb
