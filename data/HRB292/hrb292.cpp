// The module library HRB292: the variant of the recovery screen, its PF3 recovering only.
// Nothing in the system opens it.
#include "data/common/recovery.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  r.add("HRB292", [](hrb::form::Runtime& rt) { return hrb::recovery::make_screen(rt, hrb::recovery::Edition::Variant); });
}
