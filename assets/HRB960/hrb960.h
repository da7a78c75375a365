// The depreciation masters' module library HRB960: the fixed-asset table screen HRB960 and the
// rate-table screen HRB961.
#pragma once

#include "runtime/form/module.h"

namespace hrb {

void register_hrb960(form::ModuleRegistrar& r);
void register_hrb961(form::ModuleRegistrar& r);

}  // namespace hrb
