#include "statements/HRB160/hub.h"
#include "statements/HRB160/page.h"

HRB_MODULE(r) {
  r.add("HRB160", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::statements::Hub>(rt, hrb::hrb160::hub_settings());
  });
  hrb::hrb160::register_pages(r);
}
