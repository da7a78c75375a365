// The library HRB010: the single-line entry, its preset screen and its date-range screen.
#include <memory>

#include "hrb010.h"
#include "journal/common/date_range_screen.h"
#include "nkotei.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  r.add<hrb::HRB010>("HRB010");
  r.add<hrb::HRB010_NKOTEI>("HRB010-NKOTEI");
  r.add("HRB010-DTHANI", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::journal::DateRangeScreen>(rt, "HRB010-DTHANI");
  });
}
