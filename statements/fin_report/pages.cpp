// The report's two small screens: the footnotes (脚注) and the audit report (監査報告).  Both work
// on the shared record alone and open no file.
#include <string>

#include "common/records/fin_report_common_area.h"
#include "common/screen_fit.h"
#include "runtime/form/definition.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "statements/fin_report/report.h"

namespace hrb::fin_report {
namespace {

using namespace form;
using A = FIN_REPORT_COMMON_AREA;

A::Rec& area() { return shared::record<A>(); }

constexpr const char* kAmount = "---,---,---,--9";

constexpr std::array<Row, 6> footnote_rows(std::string_view name) {
  return {
      screen(name, "脚注", {131, 126, 246, 191}).fit(FitClass::Class0),
      label("LABEL1", {30, 30, 90, 20}, "受取手形割引高"),
      label("LABEL2", {30, 50, 90, 20}, "受取手形裏書高"),
      fkey("PF12", Key::F12, {135, 85, 90, 20}, "[PF12] 前画面"),
      field("GWARIBIKI", {120, 30, 85, 20}, kAmount),
      field("GURAGAKI", {120, 50, 85, 20}, kAmount),
  };
}
constexpr auto kFootnoteCurrent = footnote_rows("HRB145C");
constexpr auto kFootnoteOlder = footnote_rows("HRB140C");

constexpr std::array<Row, 10> audit_rows(std::string_view name) {
  return {
      screen(name, "監査報告", {34, 90, 504, 227}).fit(FitClass::Class0),
      fkey("PF12", Key::F12, {375, 170, 100, 20}, "[PF12] 前画面"),
      rectangle("RECT1", {40, 15, 435, 150}),
      edit("GMSG1", {45, 20, 430, 20}).max_bytes(72),
      edit("GMSG2", {45, 40, 430, 20}).max_bytes(72),
      edit("GMSG3", {45, 60, 430, 20}).max_bytes(72),
      edit("GMSG4", {45, 80, 430, 20}).max_bytes(72),
      edit("GMSG5", {45, 100, 430, 20}).max_bytes(72),
      edit("GMSG6", {45, 120, 430, 20}).max_bytes(72),
      edit("GMSG7", {45, 140, 430, 20}).max_bytes(72),
  };
}
constexpr auto kAuditCurrent = audit_rows("HRB145B");
constexpr auto kAuditOlder = audit_rows("HRB140B");

const char* screen_name(Edition ed, char letter) {
  if (letter == 'C') return ed == Edition::Current ? "HRB145C" : "HRB140C";
  return ed == Edition::Current ? "HRB145B" : "HRB140B";
}

// A field's whole amount as the record keeps it: the low 11 digits with the sign.
std::int64_t whole(const Control& c) {
  const std::int64_t v = c.value().to_int();
  return v % 100'000'000'000;
}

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
  on("PF12-CLICK", [this] {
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
  on("PF12-CLICK", [this] {
    for (int i = 0; i < 7; ++i) {
      const std::string t = text::fit(field("GMSG" + std::to_string(i + 1)).text(), 100);
      area().set(A::W_KANSA_MSG.at(i + 1), text::fit(text::to_fullwidth(t), 72));
    }
    close_myself();
  });
}

}  // namespace hrb::fin_report
