// Stand-ins for the hub's two children until they are written: the return form HRB580M2 and the
// appended-table print HRB580F1.  Each shows its name and closes with F12, so that the hub's
// hand-over (disabled while the child is open, CLOSECHILD when it closes) can be driven.
#include <memory>

#include "runtime/form/module.h"
#include "runtime/form/program.h"

namespace hrb::hrb580 {
namespace {

using namespace form;

constexpr Row kReturnForm[] = {
    screen("HRB580M2", "消費税申告書（簡易課税）申告書", {200, 200, 400, 120}).fit(FitClass::Class0)
        .font("ＭＳ Ｐゴシック", 12),
    label("LABEL1", {20, 20, 360, 20}, "申告書の画面は準備中です。"),
    fkey("PF12", Key::F12, {320, 80, 60, 25}, "終　了"),
};
constexpr Row kAppendedTables[] = {
    screen("HRB580F1", "消費税申告書（帳票印字）", {200, 200, 400, 120}).fit(FitClass::Class0)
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

}  // namespace hrb::hrb580

HRB_MODULE(r) {
  using namespace hrb;
  r.add("HRB580", [](form::Runtime& rt) { return hrb580::make_hub(rt); });
  r.add("HRB580M2", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<hrb580::Placeholder>(rt, hrb580::kReturnForm);
  });
  r.add("HRB580F1", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<hrb580::Placeholder>(rt, hrb580::kAppendedTables);
  });
}
