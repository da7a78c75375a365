// The dialogs of the consumption-tax ledger's library: the detail options HRB560H1 and the
// account ranges HRB560K1, both over HRB560-WORK-COMMON-AREA.
#pragma once

#include "runtime/form/module.h"

namespace hrb::hrb560 {

void register_dialogs(form::ModuleRegistrar& r);   // HRB560H1, HRB560K1

}  // namespace hrb::hrb560
