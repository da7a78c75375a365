// The fixed-asset entry module library HRB410: the asset card's frame HRB410 and its pickers
// HRB410S1, HRB410S2.
#pragma once

#include "runtime/form/module.h"

namespace hrb::assets {

void register_card(form::ModuleRegistrar& r);
void register_pickers(form::ModuleRegistrar& r);

}  // namespace hrb::assets
