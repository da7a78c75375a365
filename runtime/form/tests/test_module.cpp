// A module library for the loader tests: two screens, and a count of how often its entry ran.
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/form/runtime.h"

namespace {

int g_entries = 0;

class MODA : public hrb::form::Program {
 public:
  explicit MODA(hrb::form::Runtime& rt) : Program(rt, layout("MODA")) {
    on("MODA-OPENED", [this] { field("COUNT").set_value(g_entries); });
    on("PF12-CLICK", [this] { close_myself(); });
  }
  static hrb::form::FormDef layout(const char* name) {
    hrb::form::FormDef f(name, "module screen", {0, 0, 300, 200});
    f.field("COUNT", {10, 10, 50, 20}, "Z9");
    f.fkey("PF12", hrb::form::Key::F12, {10, 170, 80, 24}, "F12");
    return f;
  }
};

class MOD_B : public hrb::form::Program {
 public:
  explicit MOD_B(hrb::form::Runtime& rt) : Program(rt, MODA::layout("MOD-B")) {}
};

}  // namespace

HRB_MODULE(r) {
  ++g_entries;
  r.add<MODA>("MODA");
  r.add<MOD_B>("MOD-B");
}
