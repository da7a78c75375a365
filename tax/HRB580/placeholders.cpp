// Stand-in for the hub's appended-table print HRB580F1 until it is written: it shows its name
// and closes with F12, so that the hub's hand-over (disabled while the child is open,
// CLOSECHILD when it closes) can be driven.
#include <memory>

#include "runtime/form/definition.h"
#include "runtime/form/program.h"

namespace hrb::hrb580 {
namespace {

using namespace form;

constexpr Row kAppendedTables[] = {
    screen("HRB580F1", "消費税申告書（帳票印字）", {200, 200, 400, 120}).fit(FitClass::Class0)
        .font("ＭＳ Ｐゴシック", 12),
    label("LABEL1", {20, 20, 360, 20}, "付表の印刷は準備中です。"),
    fkey("PF12", Key::F12, {320, 80, 60, 25}, "終　了"),
};

class Placeholder : public Program {
 public:
  explicit Placeholder(Runtime& rt) : Program(rt, FormDef(kAppendedTables)) {
    on("PF12-CLICK", [this] { close_myself(); });
  }
};

}  // namespace

std::unique_ptr<form::Program> make_appended_tables(form::Runtime& rt) { return std::make_unique<Placeholder>(rt); }

}  // namespace hrb::hrb580
