// The fixed-asset entry module library HRB410: the asset card HRB410, its pickers HRB410S1,
// HRB410S2 and the closing depreciation journal HRB410K1.
#pragma once

#include "runtime/form/module.h"

namespace hrb::assets {

void register_card(form::ModuleRegistrar& r);
void register_pickers(form::ModuleRegistrar& r);
void register_closing_journal(form::ModuleRegistrar& r);

}  // namespace hrb::assets
