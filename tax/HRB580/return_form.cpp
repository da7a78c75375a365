// HRB580M2 (消費税申告書（簡易課税）): the simplified-taxation return's 26 lines, computed again
// when the screen opens; F2 prints the return by its edition, F8 the notes, F9 the interim
// entries, F10 the amended entries (amended returns only), F12 back to the hub.  The children
// work on the work area; after the interim or amended entries the lines are shown again as they
// left them, without a new computation.
#include <memory>
#include <string>

#include "common/screen_fit.h"
#include "runtime/form/definition.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "tax/HRB580/fuhyo_calc.h"
#include "tax/HRB580/return_prints.h"

namespace hrb::hrb580 {
namespace {

using namespace form;
using W = WorkArea;

constexpr const char* kFont = "ＭＳ Ｐゴシック";
constexpr const char* kAmount = "\\--,---,---,--9";

// The line-number boxes: line 1 at (175, 45), lines 2-16 below it, 17-25 in the right column,
// 26 under them.
constexpr Offset kLineNumbers[] = {
    {0, 0},     {0, 20},    {0, 40},    {0, 60},    {0, 80},    {0, 100},   {0, 120},   {0, 140},   {0, 160},
    {0, 180},   {0, 200},   {0, 220},   {0, 240},   {0, 260},   {0, 280},   {0, 300},   {255, 0},   {255, 20},
    {255, 40},  {255, 60},  {255, 80},  {255, 100}, {255, 120}, {255, 140}, {255, 160}, {255, 195}};

constexpr int top_of(int n) { return n <= 16 ? 45 + 20 * (n - 1) : n <= 25 ? 45 + 20 * (n - 17) : 240; }
constexpr int left_of(int n) { return n <= 16 ? 30 : 285; }
constexpr int amount_left(int n) { return n <= 16 ? 195 : 450; }

constexpr Row caption(std::string_view name, int n, std::string_view text) {
  return label(name, {left_of(n), top_of(n), 145, 20}, text);
}
// A caption wider than its column's 145 pixels starts further left, ending at the line number.
constexpr Row wide_caption(std::string_view name, int n, std::string_view text) {
  return label(name, {left_of(n) - 15, top_of(n), 160, 20}, text);
}
constexpr Row amount(std::string_view name, int n) {
  return field(name, {amount_left(n), top_of(n), n == 17 ? 79 : 80, 20}, kAmount).display_only();
}

constexpr Row kForm[] = {
    screen("HRB580M2", "消費税申告書（簡易課税）", {244, 192, 560, 400}).fit(FitClass::Class0).font(kFont, 12),
    label("GD-SNKKB-NM", {186, 0, 180, 19}),
    label("LABEL33", {30, 20, 245, 25}, "この申告書による消費税の税額の計算"),
    label("LABEL34", {285, 20, 245, 25}, "この申告書による地方消費税の税額の計算"),
    wide_caption("LABEL1", 1, "　課　　税　　標　　準　　額"),
    caption("LABEL2", 2, "　消　　費　　税　　額 "),
    caption("LABEL3", 3, "　貸倒回収に係る消費税額"),
    caption("LABEL4", 4, "　控 除 対 象 仕 入 税 額 "),
    caption("LABEL5", 5, "　返還等対価に係る税額"),
    caption("LABEL6", 6, "　貸 倒 れ に 係 る 税 額"),
    caption("LABEL7", 7, "　控　除　税　額　小　計"),
    caption("LABEL8", 8, "　控 除 不 足 還 付 税 額"),
    caption("LABEL9", 9, "　差 引 税 額 （付表3-3）"),
    caption("LABEL10", 10, "　中　間　納　付　税　額"),
    caption("LABEL11", 11, "　納　　付　　税　　額"),
    caption("LABEL12", 12, "　中 間 納 付 還 付 税 額"),
    wide_caption("LABEL13", 13, "　既　　確　　定　　税　　額"),
    caption("LABEL14", 14, "　差　引　納　付　税　額"),
    caption("LABEL15", 15, "この課税期間の課税売上高"),
    caption("LABEL16", 16, "　基準期間の課税売上高"),
    caption("LABEL17", 17, "　控 除 不 足 還 付 税 額"),
    caption("LABEL18", 18, "　差　　引　　税　　額"),
    caption("LABEL19", 19, "　還　　付　　税　　額"),
    caption("LABEL20", 20, "　納　　付　　税　　額"),
    caption("LABEL21", 21, "　中 間 納 付 譲 渡 割 額"),
    caption("LABEL22", 22, "　納　付　譲　渡　割　額"),
    caption("LABEL23", 23, "　中間納付還付譲渡割額"),
    caption("LABEL24", 24, "　既 確 定 譲 渡 割 額"),
    caption("LABEL25", 25, "　差 引 納 付 譲 渡 割 額"),
    caption("LABEL27", 26, "消費税、地方消費税の合計"),
    field("GD-LNO", {175, 45, 20, 20}, "\\Z9").array(kLineNumbers).display_only(),
    amount("GI-SNK01", 1),  amount("GI-SNK02", 2),  amount("GI-SNK03", 3),  amount("GI-SNK04", 4),
    amount("GI-SNK05", 5),  amount("GI-SNK06", 6),  amount("GI-SNK07", 7),  amount("GI-SNK08", 8),
    amount("GI-SNK09", 9),  amount("GI-SNK10", 10), amount("GI-SNK11", 11), amount("GI-SNK12", 12),
    amount("GI-SNK13", 13), amount("GI-SNK14", 14), amount("GI-SNK15", 15), amount("GI-SNK16", 16),
    amount("GI-SNK17", 17), amount("GI-SNK18", 18), amount("GI-SNK19", 19), amount("GI-SNK20", 20),
    amount("GI-SNK21", 21), amount("GI-SNK22", 22), amount("GI-SNK23", 23), amount("GI-SNK24", 24),
    amount("GI-SNK25", 25), amount("GI-SNK26", 26),
    label("LABEL36", {285, 225, 245, 15}),
    fkey("PF2", Key::F2, {285, 280, 80, 35}, "印刷開始[F2]"),
    fkey("PF8", Key::F8, {373, 280, 80, 35}, "付記事項[F8]"),
    fkey("PF12", Key::F12, {460, 280, 80, 35}, "前画面[F12]"),
    fkey("PF9", Key::F9, {285, 321, 80, 35}, "中間申告[F9]"),
    fkey("PF10", Key::F10, {373, 321, 82, 35}, "修正申告[F10]"),
};

std::string line_field(int n) { return std::string("GI-SNK") + (n < 10 ? "0" : "") + std::to_string(n); }

class ReturnForm : public Program {
 public:
  explicit ReturnForm(Runtime& rt) : Program(rt, FormDef(kForm)) {
    on("HRB580M2-START", [] {});
    on("HRB580M2-OPENED", &ReturnForm::opened);
    on("HRB580M2-CLOSECHILD", &ReturnForm::child_closed);
    on("PF2-CLICK", &ReturnForm::print);
    on("PF8-CLICK", [this] { open_child("HRB580M3"); });
    on("PF9-CLICK", [this] { open_child("HRB580T1"); });
    on("PF10-CLICK", [this] { open_child("HRB580T2"); });
    on("PF12-CLICK", [this] { close_myself(); });
  }

 private:
  static W::Rec& area() { return shared::record<W>(); }

  void opened() {
    common::change_reso(*this);
    for (int n = 1; n <= 26; ++n) field("GD-LNO", n).set_value(Decimal(n));
    // A result beyond 11 digits leaves the results cleared rather than wrong (the hub refuses
    // such figures before they get here).
    hrb580::fuhyo_calc(area());
    show_lines();
    const W::Rec& w = area();
    const bool amended = w.get_int(W::RSTX_SNK_KB) == 2;
    label("GD-SNKKB-NM").set_text(!amended ? std::string()
                                  : sj(w.get_int(W::RSTX_KIKAN_KB) == 1 ? "【 確定修正申告 】" : "【 中間修正申告 】"));
    button("PF10").set_enabled(amended);
    button("PF9").set_enabled(true);
    button("PF2").set_focus();
  }

  // GAMEN-DSP: the lines as the work area holds them.
  void show_lines() {
    const W::Rec& w = area();
    for (int n = 1; n <= 26; ++n) field(line_field(n)).set_value(Decimal(static_cast<long long>(w.get_int(W::WK_SNK.at(n)))));
  }

  void print() {
    W::Rec& w = area();
    w.set(W::RSTX_MSG_TITLE, sj("消費税申告書を印刷します"));
    w.set(W::RSTX_MSG_TEXT, sj("Ａ４用紙をプリンターにセットしてください"));
    w.set(W::RSTX_MSG_STYLE, std::int16_t{box::YesNo | box::IconQuestion});
    if (message_box(text::rtrim(w.get(W::RSTX_MSG_TEXT)), text::rtrim(w.get(W::RSTX_MSG_TITLE)),
                    static_cast<int>(w.get_int(W::RSTX_MSG_STYLE))) != box::IdYes)
      return;
    // A destination that fails is told by the print layer; nothing more is printed.
    print_return(w);
  }

  void open_child(const char* name) {
    set_screen_enabled(false);
    child_ = name;
    if (open_screen("HRB580.DLL", name) < 0) set_screen_enabled(true);
  }

  void child_closed() {
    if (child_ != "HRB580M3" && child_ != "HRB580T1" && child_ != "HRB580T2") return;
    set_screen_enabled(true);
    if (child_ != "HRB580M3") show_lines();
  }

  std::string child_;
};

}  // namespace

std::unique_ptr<form::Program> make_return_form(form::Runtime& rt) { return std::make_unique<ReturnForm>(rt); }

}  // namespace hrb::hrb580
