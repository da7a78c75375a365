// The module library HRB240, the registration of a saved company: its screens' registration.
#pragma once

#include "runtime/form/module.h"

namespace hrb::hrb240 {

// HRB240-JMDSP, the company list on which the company to overwrite is chosen (jmdsp.cpp).
void add_company_list(form::ModuleRegistrar& r);

}  // namespace hrb::hrb240
