#include "assets/schedule/list_screen.h"

namespace hrb::assets::list {

namespace {

void clear_line(form::Program& p, int pos, std::string_view remark) {
  for (const char* n : {"GCODE1", "GCODE2", "GSYUTOKU", "GZTYOBO", "GKURIKOSI", "GFUTUU", "GTOKUBE", "GWARI", "GTOUKI",
                        "GTKEIHI", "GKIMATU", "GJYOKYO"})
    p.field(n, pos).clear();
  for (std::string_view n : {std::string_view("GTAIOU"), std::string_view("GKIKAN"), remark}) p.field(n, pos).set_text("");
  p.label("GKOUZOU", pos).set_text("");
}

}  // namespace

Shown show_line(form::Program& p, int pos, const WorkLine* line, const FiscalYear& fy, files::KeyedFile& kt,
                std::string_view remark) {
  clear_line(p, pos, remark);
  if (!line) return Shown::Blank;
  const WorkLine& l = *line;
  const DKS::Rec r = l.rec();
  std::string name;
  if (l.kind() == LineKind::Subtotal) {
    const files::Got<std::string> got = kind_name(kt, static_cast<int>(r.get_int(DKS::KS_CODE)));
    if (got.failed()) {
      p.message_box(read_failure_text("DKT ", got.status()));
      return Shown::Unread;
    }
    if (got) name = *got;
  }
  auto number = [&](const char* name, const auto& f) { p.field(name, pos).set_value(r.get(f)); };
  number("GCODE1", DKS::KS_CODE);
  number("GCODE2", DKS::KS_CODENO);
  number("GSYUTOKU", DKS::KS_SYUTOKUGK);
  if (l.kind() == LineKind::Asset) {
    if (shows_opening(fy, r)) number("GZTYOBO", DKS::KS_ZTYOBOGK);
    p.label("GKOUZOU", pos).set_text(r.get(DKS::KS_KOUZOU));
    p.field("GTAIOU", pos).set_text(acquisition_text(r));
    p.field("GKIKAN", pos).set_text(rate_text(r));
  } else {
    number("GZTYOBO", DKS::KS_ZTYOBOGK);
    p.label("GKOUZOU", pos).set_text(total_caption(l.kind(), name));
  }
  number("GKURIKOSI", DKS::KS_KURIKOSI);
  number("GFUTUU", DKS::KS_FUTUUGK);
  number("GTOKUBE", DKS::KS_TOKUBEGK);
  number("GWARI", DKS::KS_WARIMAGK);
  number("GTOUKI", DKS::KS_TOUKIGK);
  number("GTKEIHI", DKS::KS_TKEIHIGK);
  number("GKIMATU", DKS::KS_TTYOBOGK);
  return Shown::Line;
}

void bind_moves(form::Program& p, Window& w, std::function<void()> focus) {
  const auto move = [&w, focus](void (Window::*op)()) {
    return [&w, focus, op] {
      (w.*op)();
      focus();
    };
  };
  p.on("F3-CLICK", [] {});
  for (const char* k : {"F5-CLICK", "F6-CLICK", "F7-CLICK", "F8-CLICK"}) p.on(k, focus);
  p.on("F9-CLICK", move(&Window::up));
  p.on("F10-CLICK", move(&Window::down));
  p.on("SHIFT9-CLICK", move(&Window::page_up));
  p.on("SHIFT10-CLICK", move(&Window::page_down));
  p.on("SHIFT11-CLICK", move(&Window::first));
  p.on("SHIFT12-CLICK", move(&Window::last));
}

}  // namespace hrb::assets::list
