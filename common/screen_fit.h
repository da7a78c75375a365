// Screen fitting (CHANGE-RESO): every screen is laid out once at its design size and, when it
// opens, scales itself to the width of the display.
//
//   void HRB310::hrb310_opened() {
//     common::change_reso(*this);                 // the class of the form (FormDef::fit)
//     ...
//   }
//   common::change_reso(*this, form::FitClass::Class1, common::Placement::Scaled);  // own left/top
//   int f = common::change_reso(*this);           // 0: left as designed; else 800 ... 1500
//   if (f != 0) field("GTABLE1").set_rect(...);   // a screen's own adjustments come after
//
// Factor table (thousandths), by display width:
//
//   class      below 800        exactly 800      above 800
//   Class0     as designed      1250             1500
//   Class1     800              as designed      1200
//   Fixed      800              as designed      1000 (sizes kept, only centred)
//
// "As designed" ends at once: nothing is scaled and the screen is not centred.  Otherwise the
// screen's width, height and font size are scaled and the screen is centred on the display
// (Placement::Centred; left = (display width - width) / 2, top likewise, truncated toward zero,
// negative when the screen is larger than the display) or has its own left and top scaled too
// (Placement::Scaled).  Then every control except menu items and timers (hidden ones and every
// element of a control array included) has its left, top, width, height and font size scaled,
// and a grid the widths of its data columns 1..cols() (column 0 keeps its width).  Every value is
// taken as a signed 16-bit number, multiplied by the factor in thousandths, divided by 1000
// truncating toward zero, and kept as a signed 16-bit number.  Display height never matters.
// A screen of FitClass::None is never touched.
#pragma once

#include <functional>

#include "runtime/form/control.h"
#include "runtime/form/program.h"
#include "runtime/form/types.h"

namespace hrb::common {

enum class Placement { Centred, Scaled };

// The factor for a class and a display width in thousandths; 0 when the screen is left as
// designed (and for FitClass::None).
int reso_factor(form::FitClass cls, int display_width);

// value x factor as the fitting computes it (16-bit in, 32-bit product, truncation, 16-bit out).
int reso_scale(int value, int factor);

// Which controls are fitted besides the screen: menu items and timers never are; a filter can
// leave out further controls of a screen that fits only some.
using FitFilter = std::function<bool(const form::Control&)>;

// Fits the program's screen.  Returns the factor applied (0: left as designed).
int change_reso(form::Program& p);                                   // class of the screen's form
int change_reso(form::Program& p, form::FitClass cls, Placement placement = Placement::Centred,
                const FitFilter& fitted = {});

}  // namespace hrb::common
