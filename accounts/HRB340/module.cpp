// The module library HRB340: the description maintenance screen of the current company.
#include "accounts/common/description_screen.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  r.add("HRB340", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::descriptions::DescriptionScreen>(rt, hrb::descriptions::Variant::Company);
  });
}
