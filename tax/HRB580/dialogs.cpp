// The return form's three dialogs over the work area, each storing on every close (there is no
// cancel): HRB580M3 the six supplementary notes (0 無し, 1 有り), HRB580T1 the interim payments
// and the base period's taxable sales with the payable and refund lines brought up to date,
// HRB580T2 an amended return's amounts already fixed and its net amounts payable, with line 26.
// The two tax amounts of each amount dialog are cut to whole hundreds on Enter and on the close
// alike, so an amount not confirmed with Enter is stored as it would have been.
#include <array>
#include <memory>
#include <string>

#include "common/screen_fit.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "tax/HRB580/fuhyo_calc.h"
#include "tax/common/return_lines.h"
#include "tax/common/tax_amounts.h"

namespace hrb::hrb580 {
namespace {

using namespace form;
using W = HRB580_WORK_COMMON_AREA;

constexpr const char* kFont = "ＭＳ Ｐゴシック";
constexpr const char* kFixed = "ＭＳ ゴシック";
constexpr const char* kAmount = "\\----,---,--9";

W::Rec& area() { return shared::record<W>(); }
std::int64_t typed(const Program& p, std::string_view name) { return p.field(name).value().to_int(); }
void show_amount(Program& p, std::string_view name, std::int64_t v) { p.field(name).set_value(Decimal(static_cast<long long>(v))); }

// Enter in a tax amount: the amount cut toward zero to whole hundreds, shown again.
void cut_shown(Program& p, std::string_view name) { show_amount(p, name, tax::cut_to(typed(p, name), 100)); }

// ---- HRB580M3: the supplementary notes
constexpr Row kNotes[] = {
    screen("HRB580M3", "消費税申告書（簡易課税）", {232, 68, 322, 244}).fit(FitClass::Class0).font(kFont, 12),
    label("LABEL1", {30, 40, 170, 20}, "　割　賦　基　準　の　適　用"),
    label("LABEL2", {30, 60, 170, 20}, "　延　払　基　準　の　適　用"),
    label("LABEL3", {30, 80, 170, 20}, "　工 事 進 行 基 準 の 適 用"),
    label("LABEL4", {30, 100, 170, 20}, "　現 金 主 義 会 計 の 適 用"),
    label("LABEL5", {30, 120, 170, 20}, "　規 則 22 条 １ 項 の 適 用"),
    label("LABEL6", {30, 140, 170, 20}, "　特 例 計 算 適 用 （令57(3)）"),
    label("LABEL7", {30, 20, 260, 20}, "付　　記　　事　　項"),
    field("GI-KBN01", {200, 40, 20, 20}, "9"),
    field("GI-KBN02", {200, 60, 20, 20}, "9"),
    field("GI-KBN03", {200, 80, 20, 20}, "9"),
    field("GI-KBN04", {200, 100, 20, 20}, "9"),
    field("GI-KBN05", {200, 120, 20, 20}, "9"),
    field("GI-KBN06", {200, 140, 20, 20}, "9"),
    fkey("PF2", Key::F2, {230, 174, 70, 35}, "完了[F2]"),
    edit("GD-KBNNM01", {220, 40, 70, 20}).display_only(),
    edit("GD-KBNNM02", {220, 60, 70, 20}).display_only(),
    edit("GD-KBNNM03", {220, 80, 70, 20}).display_only(),
    edit("GD-KBNNM04", {220, 100, 70, 20}).display_only(),
    edit("GD-KBNNM05", {220, 120, 70, 20}).display_only(),
    edit("GD-KBNNM06", {220, 140, 70, 20}).display_only(),
    label("GI-MSG", {0, 182, 220, 20}).back(Color::rgb(192, 192, 192)),
};

std::string note_field(int k) { return "GI-KBN0" + std::to_string(k); }
std::string note_name(int k) { return "GD-KBNNM0" + std::to_string(k); }

class Notes : public Program {
 public:
  explicit Notes(Runtime& rt) : Program(rt, FormDef(kNotes)) {
    on("HRB580M3-START", [] {});
    on("HRB580M3-OPENED", &Notes::opened);
    on("HRB580M3-CLOSE", &Notes::closed);
    on("PF2-CLICK", [this] { close_myself(); });
    for (int k = 1; k <= 6; ++k) on(note_field(k) + "-RETURN", [this, k] { entered(k); });
  }

 private:
  void opened() {
    common::change_reso(*this);
    const W::Rec& w = area();
    for (int k = 1; k <= 6; ++k) show_amount(*this, note_field(k), w.get_int(W::RSTX_KBN.at(k)));
    for (int k = 1; k <= 6; ++k) field(note_name(k)).set_text(sj(w.get_int(W::RSTX_KBN.at(k)) == 1 ? "有り" : "無し"));
    field(note_field(1)).set_focus();
  }

  void entered(int k) {
    const std::int64_t v = typed(*this, note_field(k));
    if (v != 0 && v != 1) {
      W::Rec& w = area();
      w.set(W::RSTX_MSG_TITLE, sj("消費税申告書"));
      w.set(W::RSTX_MSG_TEXT, sj("選択が間違っています"));
      w.set(W::RSTX_MSG_STYLE, std::int16_t{0});
      message_box(text::rtrim(w.get(W::RSTX_MSG_TEXT)), text::rtrim(w.get(W::RSTX_MSG_TITLE)), 0);
      return;
    }
    field(note_name(k)).set_text(sj(v == 1 ? "有り" : "無し"));
    if (k < 6) field(note_field(k + 1)).set_focus();
  }

  // Only a 0 or a 1 is a note; any other digit leaves the note as it was, so that what is printed
  // is what the dialog showed.
  void closed() {
    W::Rec& w = area();
    for (int k = 1; k <= 6; ++k) {
      const std::int64_t v = typed(*this, note_field(k));
      if (v == 0 || v == 1) w.set(W::RSTX_KBN.at(k), v);
    }
  }
};

// ---- HRB580T1: the interim payments and the base period's taxable sales
constexpr Row kInterim[] = {
    screen("HRB580T1", "消費税申告書（簡易課税）", {232, 68, 322, 215}).fit(FitClass::Class0).font(kFont, 12),
    label("LABEL1", {30, 51, 170, 20}, "　中　間　納　付　税　額"),
    label("LABEL3", {30, 80, 170, 20}, "　中 間 納 付 譲 渡 税 額"),
    label("LABEL5", {30, 110, 170, 20}, "　基準期間の課税売上高"),
    label("LABEL7", {30, 20, 260, 20}, "中 間 納 付 等 の 入 力").font(kFont, 14),
    field("GI-TYUKAN", {200, 51, 90, 20}, kAmount).font(kFixed, 12),
    field("GI-TYUKANJOUTO", {199, 80, 90, 20}, kAmount).font(kFixed, 12),
    field("GI-KIJUN", {200, 110, 90, 20}, kAmount).font(kFixed, 12),
    fkey("PF2", Key::F2, {230, 141, 70, 35}, "完了[F2]"),
    label("GI-MSG", {0, 149, 220, 20}),
};

// An entered line: the stored line (what the computation keeps) and the line of the return.
void put_entered(W::Rec& w, int n, std::int64_t v) {
  w.set(W::RSTX_SNK.at(n), v);
  w.set(W::WK_SNK.at(n), v);
}

class Interim : public Program {
 public:
  explicit Interim(Runtime& rt) : Program(rt, FormDef(kInterim)) {
    on("HRB580T1-START", [] {});
    on("HRB580T1-OPENED", &Interim::opened);
    on("HRB580T1-CLOSE", &Interim::closed);
    on("PF2-CLICK", [this] { close_myself(); });
    on("GI-TYUKAN-RETURN", [this] {
      cut_shown(*this, "GI-TYUKAN");
      field("GI-TYUKANJOUTO").set_focus();
    });
    on("GI-TYUKANJOUTO-RETURN", [this] {
      cut_shown(*this, "GI-TYUKANJOUTO");
      field("GI-KIJUN").set_focus();
    });
    on("GI-KIJUN-RETURN", [this] { field("GI-TYUKAN").set_focus(); });
  }

 private:
  void opened() {
    common::change_reso(*this);
    const W::Rec& w = area();
    show_amount(*this, "GI-TYUKAN", w.get_int(W::RSTX_SNK.at(10)));
    show_amount(*this, "GI-KIJUN", w.get_int(W::RSTX_SNK.at(16)));
    show_amount(*this, "GI-TYUKANJOUTO", w.get_int(W::RSTX_SNK.at(21)));
    field("GI-TYUKAN").set_focus();
  }

  // The three amounts stored, then lines 11, 12, 22, 23 and 26 by the computation's own rule: on
  // an amended return line 26 is line 14 + line 25, as the computation makes it.
  void closed() {
    W::Rec& w = area();
    put_entered(w, 10, tax::cut_to(typed(*this, "GI-TYUKAN"), 100));
    put_entered(w, 16, typed(*this, "GI-KIJUN"));
    put_entered(w, 21, tax::cut_to(typed(*this, "GI-TYUKANJOUTO"), 100));
    settle(w);
  }

 public:
  // Lines 11, 12, 22, 23 and 26 settled from the lines in the work area; the others untouched.
  static void settle(W::Rec& w) {
    tax::ReturnLines l;
    for (int n = 1; n <= 26; ++n) l[n] = w.get_int(W::WK_SNK.at(n));
    tax::settle_return_lines(l, w.get_int(W::RSTX_SNK_KB) == 2);
    for (int n : {11, 12, 22, 23, 26}) w.set(W::WK_SNK.at(n), l[n]);
  }
};

// ---- HRB580T2: the amended return's amounts
constexpr Row kAmended[] = {
    screen("HRB580T2", "消費税申告書（簡易課税）", {232, 68, 322, 222}).fit(FitClass::Class0).font(kFont, 12),
    label("LABEL1", {30, 50, 145, 21}, "　既  確  定  税  額"),
    label("LABEL3", {30, 100, 145, 20}, "　既 確 定 譲 渡 割 額"),
    label("LABEL7", {30, 20, 260, 20}, "修 正 申 告 に 関 す る 入 力").font(kFont, 14),
    field("GI-KIKAKUTE-13", {199, 50, 90, 21}, kAmount).font(kFixed, 12),
    field("GI-KIKAKUTE-24", {199, 100, 90, 20}, kAmount).font(kFixed, 12),
    fkey("PF2", Key::F2, {230, 152, 70, 35}, "完了[F2]"),
    label("GI-MSG", {0, 166, 220, 20}),
    label("LABEL68", {175, 50, 24, 21}, "13"),
    label("LABEL69", {175, 100, 24, 20}, "24"),
    label("LABEL70", {30, 72, 145, 20}, "　差 引 納 付 税 額"),
    field("GI-KIKAKUTE-14", {199, 72, 90, 20}, kAmount).font(kFixed, 12),
    label("LABEL71", {175, 72, 24, 20}, "14"),
    label("LABEL72", {30, 121, 145, 20}, "　差 引 納 付 譲 渡 割 額"),
    field("GI-KIKAKUTE-25", {199, 121, 90, 20}, kAmount).font(kFixed, 12),
    label("LABEL73", {175, 121, 24, 20}, "25"),
};

class Amended : public Program {
 public:
  explicit Amended(Runtime& rt) : Program(rt, FormDef(kAmended)) {
    on("HRB580T2-START", [] {});
    on("HRB580T2-OPENED", &Amended::opened);
    on("HRB580T2-CLOSE", &Amended::closed);
    on("PF2-CLICK", [this] { close_myself(); });
    on("GI-KIKAKUTE-13-RETURN", [this] { field("GI-KIKAKUTE-14").set_focus(); });
    on("GI-KIKAKUTE-14-RETURN", [this] {
      cut_shown(*this, "GI-KIKAKUTE-14");
      field("GI-KIKAKUTE-24").set_focus();
    });
    on("GI-KIKAKUTE-24-RETURN", [this] { field("GI-KIKAKUTE-25").set_focus(); });
    on("GI-KIKAKUTE-25-RETURN", [this] { cut_shown(*this, "GI-KIKAKUTE-25"); });
  }

 private:
  static constexpr std::array<int, 4> kLines{13, 14, 24, 25};
  static std::string name(int n) { return "GI-KIKAKUTE-" + std::to_string(n); }

  void opened() {
    common::change_reso(*this);
    const W::Rec& w = area();
    for (int n : kLines) show_amount(*this, name(n), w.get_int(W::WK_SNK.at(n)));
    field(name(13)).set_focus();
  }

  // Lines 13 and 24 as typed, 14 and 25 cut to whole hundreds; line 26 their sum.
  void closed() {
    W::Rec& w = area();
    for (int n : kLines) {
      const std::int64_t v = typed(*this, name(n));
      put_entered(w, n, n == 14 || n == 25 ? tax::cut_to(v, 100) : v);
    }
    Interim::settle(w);
  }
};

}  // namespace

std::unique_ptr<form::Program> make_notes(form::Runtime& rt) { return std::make_unique<Notes>(rt); }
std::unique_ptr<form::Program> make_interim(form::Runtime& rt) { return std::make_unique<Interim>(rt); }
std::unique_ptr<form::Program> make_amended(form::Runtime& rt) { return std::make_unique<Amended>(rt); }

}  // namespace hrb::hrb580
