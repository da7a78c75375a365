// The program's own screens: the start controller, the splash and version screens, the four main
// menus and the two sub-menus, registered under their screen names with WINNR as the start screen.
//
// The registration runs by itself in any process that links hrb_app (the program entry that the
// form run time looks up by name); register_screens does the same for a caller that wants it said.
#pragma once

#include "runtime/form/module.h"

namespace hrb::app {

void register_screens(form::ModuleRegistrar& r);
void register_screens(form::Registry& registry);

}  // namespace hrb::app
