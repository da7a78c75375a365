// The module HRB590: the hub, the return form with its three input screens (return_form.cpp) and
// a stand-in for the appended-table print HRB590F1 until it is written, which closes with F12.
#include <memory>

#include "runtime/form/module.h"
#include "runtime/form/program.h"

namespace hrb::hrb590 {
namespace {

using namespace form;

constexpr Row kAppendedTables[] = {
    screen("HRB590F1", "消費税申告書（帳票印字）", {200, 200, 400, 120}).fit(FitClass::Class0)
        .font("ＭＳ Ｐゴシック", 12),
    label("LABEL1", {20, 20, 360, 20}, "付表の印刷は準備中です。"),
    fkey("PF12", Key::F12, {320, 80, 60, 25}, "終　了"),
};

class Placeholder : public Program {
 public:
  Placeholder(Runtime& rt, std::span<const Row> rows) : Program(rt, FormDef(rows)) {
    on("PF12-CLICK", [this] { close_myself(); });
  }
};

}  // namespace

std::unique_ptr<form::Program> make_hub(form::Runtime& rt);
std::unique_ptr<form::Program> make_return_form(form::Runtime& rt);
std::unique_ptr<form::Program> make_notes(form::Runtime& rt);
std::unique_ptr<form::Program> make_interim(form::Runtime& rt);
std::unique_ptr<form::Program> make_amended(form::Runtime& rt);

}  // namespace hrb::hrb590

HRB_MODULE(r) {
  using namespace hrb;
  r.add("HRB590", [](form::Runtime& rt) { return hrb590::make_hub(rt); });
  r.add("HRB590M2", &hrb590::make_return_form);
  r.add("HRB590M3", &hrb590::make_notes);
  r.add("HRB590T1", &hrb590::make_interim);
  r.add("HRB590T2", &hrb590::make_amended);
  r.add("HRB590F1", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<hrb590::Placeholder>(rt, hrb590::kAppendedTables);
  });
}
