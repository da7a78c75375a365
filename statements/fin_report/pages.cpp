// The report's two small screens: the footnotes (脚注) and the audit report (監査報告).  Both work
// on the shared record alone and open no file.
#include <string>

#include "common/records/fin_report_common_area.h"
#include "common/screen_fit.h"
#include "runtime/form/definition.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "statements/common/amount_fields.h"
#include "statements/fin_report/report.h"

namespace hrb::fin_report {
namespace {

using namespace form;
using A = FIN_REPORT_COMMON_AREA;

A::Rec& area() { return shared::record<A>(); }

constexpr const char* kAmount = "---,---,---,--9";

// The older edition draws its amounts and its key in the proportional face, its labels in the
// screen's own.
constexpr std::array<Row, 6> footnote_rows(std::string_view name, std::string_view figures_face = {}) {
  const auto in_face = [figures_face](RowBuilder r) { return figures_face.empty() ? r : r.font(figures_face, 12); };
  return {
      screen(name, "脚注", {131, 126, 246, 191}).fit(FitClass::Class0),
      label("LABEL1", {30, 30, 90, 20}, "受取手形割引高"),
      label("LABEL2", {30, 50, 90, 20}, "受取手形裏書高"),
      in_face(fkey("PF12", Key::F12, {135, 85, 90, 20}, "[PF12] 前画面")),
      in_face(field("GWARIBIKI", {120, 30, 85, 20}, kAmount)),
      in_face(field("GURAGAKI", {120, 50, 85, 20}, kAmount)),
  };
}
constexpr auto kFootnoteCurrent = footnote_rows("HRB145C");
constexpr auto kFootnoteOlder = footnote_rows("HRB140C", "ＭＳ Ｐゴシック");

constexpr std::array<Row, 10> audit_rows(std::string_view name) {
  return {
      screen(name, "監査報告", {34, 90, 504, 227}).fit(FitClass::Class0),
      fkey("PF12", Key::F12, {375, 170, 100, 20}, "[PF12] 前画面"),
      // Each line holds 36 full-width characters: the boxes are as wide as that and their frame,
      // so that a whole line shows from its first character.
      rectangle("RECT1", {30, 15, 458, 150}),
      edit("GMSG1", {35, 20, 448, 20}).max_bytes(72),
      edit("GMSG2", {35, 40, 448, 20}).max_bytes(72),
      edit("GMSG3", {35, 60, 448, 20}).max_bytes(72),
      edit("GMSG4", {35, 80, 448, 20}).max_bytes(72),
      edit("GMSG5", {35, 100, 448, 20}).max_bytes(72),
      edit("GMSG6", {35, 120, 448, 20}).max_bytes(72),
      edit("GMSG7", {35, 140, 448, 20}).max_bytes(72),
  };
}
constexpr auto kAuditCurrent = audit_rows("HRB145B");
constexpr auto kAuditOlder = audit_rows("HRB140B");

// The appropriation page: the unappropriated profit, two lines that add to it, six appropriations
// and the three totals worked out from them.  The figures and the key are set in the screen's
// proportional face, the labels and the names in the fixed one.
constexpr const char* kFigure = "---,---,---,--9";
constexpr const char* kLine = "---,---,---,---";
constexpr std::array<Row, 27> appropriation_rows() {
  std::array<Row, 27> r{};
  std::size_t i = 0;
  r[i++] = screen("HRB140A", "損益処分", {96, 34, 246, 380}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12);
  r[i++] = label("LABEL1", {30, 30, 90, 20}, "当期未処分損益").font("ＭＳ ゴシック", 9);
  r[i++] = field("GSONEKI", {120, 30, 85, 20}, kFigure).display_only();
  constexpr const char* names[] = {"GSYOBUN1N", "GSYOBUN2N", "GSYOBUN3N", "GSYOBUN4N", "GSYOBUN5N", "GSYOBUN6N",
                                   "GSYOBUN7N", "GSYOBUN8N"};
  constexpr const char* amounts[] = {"GSYOBUN1", "GSYOBUN2", "GSYOBUN3", "GSYOBUN4", "GSYOBUN5", "GSYOBUN6",
                                     "GSYOBUN7", "GSYOBUN8"};
  for (int n = 0; n < 8; ++n) {
    const int top = n < 2 ? 50 + 20 * n : 140 + 20 * (n - 2);
    r[i++] = edit(names[n], {30, top, 90, 20}).max_bytes(20).font("ＭＳ ゴシック", 9);
    r[i++] = field(amounts[n], {120, top, 85, 20}, kLine);
  }
  r[i++] = label("LABEL2", {30, 90, 90, 20}, "可処分額合計").font("ＭＳ ゴシック", 9);
  r[i++] = field("GKASYOBUN", {120, 90, 85, 20}, kFigure).display_only();
  r[i++] = label("LABEL3", {30, 120, 175, 20}, "利益処分額").font("ＭＳ ゴシック", 9);
  r[i++] = label("LABEL4", {30, 260, 90, 20}, "小　　　　計").font("ＭＳ ゴシック", 9);
  r[i++] = field("GSYOUKEI", {120, 260, 85, 20}, kFigure).display_only();
  r[i++] = label("LABEL5", {30, 290, 90, 20}, "次期繰越損益金").font("ＭＳ ゴシック", 9);
  r[i++] = field("GJIKISONE", {120, 290, 85, 20}, kFigure).display_only();
  r[i++] = fkey("PF12", Key::F12, {135, 330, 90, 20}, "[PF12] 前画面");
  return r;
}
constexpr auto kAppropriation = appropriation_rows();

const char* screen_name(Edition ed, char letter) {
  if (letter == 'C') return ed == Edition::Current ? "HRB145C" : "HRB140C";
  return ed == Edition::Current ? "HRB145B" : "HRB140B";
}

// A field's whole amount as the record keeps it: the low 11 digits with the sign.
std::int64_t whole(const Control& c) { return amount_digits(c.value().to_int()); }

}  // namespace

// ---- footnotes

form::FormDef FootnoteScreen::layout(Edition ed) {
  return form::FormDef(ed == Edition::Current ? std::span<const Row>(kFootnoteCurrent) : std::span<const Row>(kFootnoteOlder));
}

FootnoteScreen::FootnoteScreen(form::Runtime& rt, Edition ed) : Program(rt, layout(ed)) {
  const std::string name = screen_name(ed, 'C');
  on(name + "-START", [] {});
  on(name + "-OPENED", [this] {
    common::change_reso(*this);
    field("GWARIBIKI").set_value(Decimal(static_cast<long long>(area().get_int(A::W_WARIBIKI))));
    field("GURAGAKI").set_value(Decimal(static_cast<long long>(area().get_int(A::W_URAGAKI))));
    field("GWARIBIKI").set_focus();
  });
  on("GWARIBIKI-RETURN", [this] {
    store("GWARIBIKI", A::W_WARIBIKI);
    field("GURAGAKI").set_focus();
  });
  // Both amounts together above the balance of notes receivable: a warning; they stay as typed.
  on("GURAGAKI-RETURN", [this] {
    store("GURAGAKI", A::W_URAGAKI);
    const std::int64_t sum = area().get_int(A::W_WARIBIKI) + area().get_int(A::W_URAGAKI);
    if (sum > area().get_int(A::W_UKETEGATA)) message_box(sj("受取手形の残高を超えています！"));
    button("PF12").set_focus();
  });
  on_end_taking_typed("PF12", [this] {   // the amounts go into the report's work area first
    store("GURAGAKI", A::W_URAGAKI);
    store("GWARIBIKI", A::W_WARIBIKI);
    close_myself();
  });
}

void FootnoteScreen::store(const char* name, const files::Packed& to) { area().set(to, whole(field(name))); }

// ---- audit report

form::FormDef AuditScreen::layout(Edition ed) {
  return form::FormDef(ed == Edition::Current ? std::span<const Row>(kAuditCurrent) : std::span<const Row>(kAuditOlder));
}

AuditScreen::AuditScreen(form::Runtime& rt, Edition ed) : Program(rt, layout(ed)) {
  const std::string name = screen_name(ed, 'B');
  on(name + "-START", [] {});
  on(name + "-OPENED", [this] {
    common::change_reso(*this);
    for (int i = 0; i < 7; ++i) field("GMSG" + std::to_string(i + 1)).set_text(area().get(A::W_KANSA_MSG.at(i + 1)));
  });
  // Each line stored full-width, its first 72 bytes (never half a character).
  on_end_taking_typed("PF12", [this] {   // the lines go into the report's work area first
    for (int i = 0; i < 7; ++i) {
      const std::string t = text::fit(field("GMSG" + std::to_string(i + 1)).text(), 100);
      area().set(A::W_KANSA_MSG.at(i + 1), text::fit(text::to_fullwidth(t), 72));
    }
    close_myself();
  });
}

// ---- profit appropriation

form::FormDef AppropriationScreen::layout() { return form::FormDef(std::span<const Row>(kAppropriation)); }

AppropriationScreen::AppropriationScreen(form::Runtime& rt) : Program(rt, layout()) {
  on("HRB140A-START", [] {});
  on("HRB140A-OPENED", [this] {
    common::change_reso(*this);
    field("GSONEKI").set_value(Decimal(static_cast<long long>(area().get_int(A::W_SONEKI))));
    for (int n = 1; n <= 8; ++n) {
      field("GSYOBUN" + std::to_string(n)).set_value(Decimal(static_cast<long long>(area().get_int(A::W_SYOBUN_KIN.at(n)))));
      field("GSYOBUN" + std::to_string(n) + "N").set_text(text::rtrim(area().get(A::W_SYOBUN_NAM.at(n))));
    }
    totals();
    field("GSYOBUN1N").set_focus();
  });
  // Enter in a name goes to its amount; Enter in an amount stores all eight and works the totals
  // out, then goes to the next line's name (the last amount keeps the focus).
  walk_.rows({"GSYOBUN#N", "GSYOBUN#"}, 7).field("GSYOBUN8N").field("GSYOBUN8").own("GSYOBUN8");
  walk_.bind(*this, {"GSYOBUN#"}, [this] { keisan(); });
  on("GSYOBUN8-RETURN", [this] { keisan(); });
  on_end_taking_typed("PF12", [this] {   // the names go into the report's work area first
    for (int n = 1; n <= 8; ++n)
      area().set(A::W_SYOBUN_NAM.at(n), text::fit(field("GSYOBUN" + std::to_string(n) + "N").text(), 20));
    close_myself();
  });
}

void AppropriationScreen::keisan() {
  for (int n = 1; n <= 8; ++n) area().set(A::W_SYOBUN_KIN.at(n), whole(field("GSYOBUN" + std::to_string(n))));
  totals();
}

// 可処分額合計, 小計 and 次期繰越損益金 from the stored amounts; a total too wide for its field
// shows the overflow mark.
void AppropriationScreen::totals() {
  auto kin = [](int n) { return area().get_int(A::W_SYOBUN_KIN.at(n)); };
  const std::int64_t soneki = area().get_int(A::W_SONEKI);
  std::int64_t sub = 0;
  for (int n = 3; n <= 8; ++n) sub += kin(n);
  auto show = [this](const char* name, std::int64_t v) { field(name).set_value(v); };
  show("GKASYOBUN", soneki + kin(1) + kin(2));
  show("GSYOUKEI", sub);
  show("GJIKISONE", soneki + kin(1) + kin(2) - sub);
}

}  // namespace hrb::fin_report
