// A test screen with a control of every kind, laid out like an entry screen of the program:
// entry fields with edit patterns, an edit box, a grid with captions, a list, a combo, check
// and option buttons, a group box, a picture, an image button, a menu bar and a row of twelve
// function keys.  F12 asks before it closes, as the real screens do.
#pragma once

#include "runtime/form/program.h"
#include "runtime/form/runtime.h"

namespace hrb::form_qt::test {

inline constexpr const char* kLibrary = "QTKINDS";
inline constexpr const char* kScreen = "QTKINDS";

class KindsScreen : public form::Program {
 public:
  explicit KindsScreen(form::Runtime& rt);
  static form::FormDef layout();
};

// Makes the screen known to a runtime as library QTKINDS, screen QTKINDS.
void register_kinds(form::Runtime& rt);

}  // namespace hrb::form_qt::test
