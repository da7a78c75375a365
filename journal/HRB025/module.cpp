// The library HRB025: the forty-line transfer slip (the company's one-to-many method), its
// journal-creation-method screen and its date-range screen.
#include <memory>

#include "hrb025s.h"
#include "journal/common/date_range_screen.h"
#include "journal/slip/slip_screen.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  using namespace hrb;
  r.add("HRB025", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<journal::slip::SlipScreen>(
        rt, journal::slip::ScreenParams{"HRB025", 40, false, journal::kMultiLineSlip});
  });
  r.add<HRB025S>("HRB025S");
  r.add("HRB025-DTHANI", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<journal::DateRangeScreen>(rt, "HRB025-DTHANI");
  });
}
