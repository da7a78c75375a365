#include "app/screens.h"

#include "app/menus.h"
#include "app/splash_ver.h"
#include "app/sub_menu.h"
#include "app/winnr.h"

namespace hrb::app {

void register_screens(form::ModuleRegistrar& r) {
  r.add<WINNR>("WINNR");
  r.add<SPLASH>("SPLASH");
  r.add<VER>("VER");
  r.add<NRMENU1>("NRMENU1");
  r.add<NRMENU2>("NRMENU2");
  r.add<NRMENU3>("NRMENU3");
  r.add<NRMENU4>("NRMENU4");
  r.add<GBCDMENU>("GBCDMENU");
  r.add<GKMENU>("GKMENU");
  r.set_start_screen("WINNR");
  r.set_program_name("WINNR");
}

namespace {
// Registers into a Registry directly.
struct Into : form::ModuleRegistrar {
  form::Registry* reg;
  explicit Into(form::Registry& r) : reg(&r) {}
  void add(std::string_view name, form::ScreenFactory f) override { reg->add_program_screen(name, std::move(f)); }
  void set_start_screen(std::string_view name) override { reg->set_start_screen(name); }
  void set_program_name(std::string_view name) override { reg->set_program_name(name); }
};
}  // namespace

void register_screens(form::Registry& registry) {
  Into into(registry);
  register_screens(static_cast<form::ModuleRegistrar&>(into));
}

}  // namespace hrb::app

HRB_PROGRAM(registrar) { hrb::app::register_screens(registrar); }
