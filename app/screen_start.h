// The program started for one screen: `WINNR LIB SCREEN` (`WINNR HRB930.DLL HRB930`) opens the
// screen SCREEN of the installation's module library LIB on the current company, after the whole
// start the menus get (the running lock and mark, the commits a killed program left, the recovery
// after an abnormal end, the fixed-asset test), in place of the splash screen and the menus; the
// program ends when that screen closes.  It is how a person opens a screen that no menu opens
// (docs/features.md, "Screens nothing opens").
//
// The names are checked before anything is written or opened: exactly two arguments, a library
// named without a folder (HRB930.DLL or HRB930) that the installation's module folder holds and
// that is a library of screens (not a support library such as TQSUP), and a screen that library
// registers.  Anything else is told and the program ends untouched.
#pragma once

#include <string>
#include <vector>

#include "runtime/form/module.h"

namespace hrb::app {

// Why the program's arguments (CP932) name no screen to open: the text for the user (CP932), or
// empty when they name one.  No arguments at all is the start of the menus, never asked here.
std::string screen_start_refusal(const std::vector<std::string>& args, form::Registry& registry);

}  // namespace hrb::app
