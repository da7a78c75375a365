// The module HRB580: the simplified-taxation hub, its return form with the three dialogs, and the
// appended-table print.
#include <memory>

#include "runtime/form/module.h"
#include "runtime/form/program.h"

namespace hrb::hrb580 {
std::unique_ptr<form::Program> make_hub(form::Runtime& rt);
std::unique_ptr<form::Program> make_return_form(form::Runtime& rt);
std::unique_ptr<form::Program> make_notes(form::Runtime& rt);
std::unique_ptr<form::Program> make_interim(form::Runtime& rt);
std::unique_ptr<form::Program> make_amended(form::Runtime& rt);
std::unique_ptr<form::Program> make_appended_tables(form::Runtime& rt);
}  // namespace hrb::hrb580

HRB_MODULE(r) {
  using namespace hrb;
  r.add("HRB580", &hrb580::make_hub);
  r.add("HRB580M2", &hrb580::make_return_form);
  r.add("HRB580M3", &hrb580::make_notes);
  r.add("HRB580T1", &hrb580::make_interim);
  r.add("HRB580T2", &hrb580::make_amended);
  r.add("HRB580F1", &hrb580::make_appended_tables);
}
