// The module HRB590: the hub, the return form with its three input screens (return_form.cpp) and
// the appended-table print HRB590F1 (appended_tables.cpp).
#include <memory>

#include "runtime/form/module.h"
#include "runtime/form/program.h"

namespace hrb::hrb590 {
std::unique_ptr<form::Program> make_hub(form::Runtime& rt);
std::unique_ptr<form::Program> make_return_form(form::Runtime& rt);
std::unique_ptr<form::Program> make_notes(form::Runtime& rt);
std::unique_ptr<form::Program> make_interim(form::Runtime& rt);
std::unique_ptr<form::Program> make_amended(form::Runtime& rt);
std::unique_ptr<form::Program> make_appended_tables(form::Runtime& rt);
}  // namespace hrb::hrb590

HRB_MODULE(r) {
  using namespace hrb;
  r.add("HRB590", [](form::Runtime& rt) { return hrb590::make_hub(rt); });
  r.add("HRB590M2", &hrb590::make_return_form);
  r.add("HRB590M3", &hrb590::make_notes);
  r.add("HRB590T1", &hrb590::make_interim);
  r.add("HRB590T2", &hrb590::make_amended);
  r.add("HRB590F1", &hrb590::make_appended_tables);
}
