// Stand-ins for the hub's two children until they are written: the return form HRB590M2, which
// runs the computation when it opens and shows the 26 lines it worked out (a result too large for
// its field named instead, nothing shown), and the appended-table print HRB590F1.  Both close
// with F12, so that the hub's hand-over and its store after the return form can be driven.
#include <memory>
#include <string>

#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "tax/HRB590/fuhyo_calc.h"

namespace hrb::hrb590 {
namespace {

using namespace form;

constexpr Color kLight = Color::rgb(231, 231, 231);

constexpr Row kReturnForm[] = {
    screen("HRB590M2", "消費税申告書（本則課税）申告書", {120, 60, 560, 470}).fit(FitClass::Class0)
        .font("ＭＳ Ｐゴシック", 12),
    label("LABEL1", {20, 10, 520, 20}, "申告書の印刷は準備中です。計算した申告書の各欄を表示します。"),
    label("LB-SNK01", {10, 40, 128, 20}).array(13, 0, 30),
    label("LB-SNK14", {280, 40, 128, 20}).array(13, 0, 30),
    field("GI-SNK01", {140, 40, 120, 20}, "---,---,---,--9").back(kLight).display_only().tab_stop(false)
        .array(13, 0, 30),
    field("GI-SNK14", {410, 40, 120, 20}, "---,---,---,--9").back(kLight).display_only().tab_stop(false)
        .array(13, 0, 30),
    fkey("PF12", Key::F12, {470, 430, 60, 25}, "終　了"),
};
constexpr Row kAppendedTables[] = {
    screen("HRB590F1", "消費税申告書（帳票印字）", {200, 200, 400, 120}).fit(FitClass::Class0)
        .font("ＭＳ Ｐゴシック", 12),
    label("LABEL1", {20, 20, 360, 20}, "付表の印刷は準備中です。"),
    fkey("PF12", Key::F12, {320, 80, 60, 25}, "終　了"),
};

// The return's lines as the form names them (circled numbers past 20 are not in CP932).
constexpr const char* kLines[26] = {
    "① 課税標準額",         "② 消費税額",           "③ 控除過大調整税額",   "④ 控除対象仕入税額",
    "⑤ 返還等対価の税額",   "⑥ 貸倒れの税額",       "⑦ 控除税額小計",       "⑧ 控除不足還付税額",
    "⑨ 差引税額",           "⑩ 中間納付税額",       "⑪ 納付税額",           "⑫ 中間納付還付税額",
    "⑬ 既確定税額",         "⑭ 差引納付税額",       "⑮ 課税資産の対価の額", "⑯ 資産の譲渡等の対価",
    "⑰ 控除不足還付税額",   "⑱ 差引税額",           "⑲ 譲渡割額 還付額",    "⑳ 譲渡割額 納税額",
    "21 中間納付譲渡割額",   "22 納付譲渡割額",       "23 中間還付譲渡割額", "24 既確定譲渡割額",
    "25 差引納付譲渡割額",   "26 合計税額"};

class Placeholder : public Program {
 public:
  Placeholder(Runtime& rt, std::span<const Row> rows) : Program(rt, FormDef(rows)) {
    on("PF12-CLICK", [this] { close_myself(); });
  }
};

class ReturnForm : public Placeholder {
 public:
  explicit ReturnForm(Runtime& rt) : Placeholder(rt, kReturnForm) {
    on("HRB590M2-OPENED", [this] { opened(); });
  }

 private:
  void opened() {
    for (int n = 1; n <= 26; ++n)
      label(n <= 13 ? "LB-SNK01" : "LB-SNK14", n <= 13 ? n : n - 13).set_text(sj(kLines[n - 1]));
    HRB590_WORK_COMMON_AREA::Rec& w = shared::record<HRB590_WORK_COMMON_AREA>();
    if (const char* line = fuhyo_calc(w)) {
      message_box(sj("計算結果が桁数を超えるため申告書を作成できません（") + line + sj("）"));
      return;
    }
    for (int n = 1; n <= 26; ++n) {
      const int element = n <= 13 ? n : n - 13;
      field(n <= 13 ? "GI-SNK01" : "GI-SNK14", element)
          .set_value(Decimal(static_cast<long long>(w.get_int(HRB590_WORK_COMMON_AREA::SNK_L.at(n)))));
    }
  }
};

}  // namespace

std::unique_ptr<form::Program> make_hub(form::Runtime& rt);

}  // namespace hrb::hrb590

HRB_MODULE(r) {
  using namespace hrb;
  r.add("HRB590", [](form::Runtime& rt) { return hrb590::make_hub(rt); });
  r.add("HRB590M2", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<hrb590::ReturnForm>(rt);
  });
  r.add("HRB590F1", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<hrb590::Placeholder>(rt, hrb590::kAppendedTables);
  });
}
