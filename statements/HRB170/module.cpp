/*
 * Registers the hub HRB170, built with its own settings, and then its page programs.
 */
#include "statements/HRB170/hub.h"
#include "statements/HRB170/page.h"

HRB_MODULE(r) {
  r.add("HRB170", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::statements::Hub>(rt, hrb::hrb170::hub_settings());
  });
  hrb::hrb170::register_pages(r);
}
