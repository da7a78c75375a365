// The print screens of the general ledger's library: the print selection HRB070H1, its detail
// options HRB070H2 and the account ranges HRB070K1 / HRB070K2.
#pragma once

#include "runtime/form/module.h"

namespace hrb::hrb070 {

void register_print_screens(form::ModuleRegistrar& r);   // HRB070H1
void register_option_screen(form::ModuleRegistrar& r);   // HRB070H2
void register_range_screens(form::ModuleRegistrar& r);   // HRB070K1, HRB070K2

}  // namespace hrb::hrb070
