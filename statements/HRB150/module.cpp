#include "statements/HRB150/hub.h"
#include "statements/HRB150/page.h"

HRB_MODULE(r) {
  r.add("HRB150", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::statements::Hub>(rt, hrb::hrb150::hub_settings());
  });
  hrb::hrb150::register_pages(r);
}
