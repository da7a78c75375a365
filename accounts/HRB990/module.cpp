// The module library HRB990: the description model editor (the general description model ST1 and
// the per-account texts of the account model).  Nothing in the system opens it.
#include "accounts/common/description_screen.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  r.add("HRB990", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::descriptions::DescriptionScreen>(rt, hrb::descriptions::Variant::Model);
  });
}
