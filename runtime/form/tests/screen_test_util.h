// Small screens for the form-model tests, and a log of the events they receive.
#pragma once

#include <string>
#include <vector>

#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::form::test {

// The form model needs no installation: a bare folder is enough and much quicker to make.
inline testing::HarnessOptions bare_folder() {
  testing::HarnessOptions o;
  o.mkinstall = false;
  return o;
}

// Binds every event of every control (and of the screen) that the program has not bound yet to
// a procedure that logs "SCREEN CONTROL EVENT" ("... CONTROL(n) EVENT" for array elements).
void log_all(testing::ScratchScreen& s, std::vector<std::string>& log);

// A screen with the usual controls: F1 "ZZZ9", F2 "---,--9", E1 edit box, B1 button,
// PF12 on F12, CB combo (3 items), OPT1/OPT2 option group, CK check box, GD grid 3x2, T1 timer
// 500 ms.
FormDef sample(const std::string& name);

}  // namespace hrb::form::test
