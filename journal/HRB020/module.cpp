// The library HRB020: the seven-line transfer slip (force-split; a slip of more lines goes to
// HRB025) and its date-range screen.
#include <memory>

#include "journal/common/date_range_screen.h"
#include "journal/slip/slip_screen.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  using namespace hrb;
  r.add("HRB020", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<journal::slip::SlipScreen>(
        rt, journal::slip::ScreenParams{"HRB020", 7, true, journal::kTransferSlip});
  });
  r.add("HRB020-DTHANI", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<journal::DateRangeScreen>(rt, "HRB020-DTHANI");
  });
}
