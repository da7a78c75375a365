#include "common/screen_fit.h"

#include <cstdint>

#include "runtime/form/screen.h"

namespace hrb::common {

int reso_factor(form::FitClass cls, int display_width) {
  const auto w = static_cast<std::int16_t>(display_width);
  switch (cls) {
    case form::FitClass::Class0: return w < 800 ? 0 : w == 800 ? 1250 : 1500;
    case form::FitClass::Class1: return w < 800 ? 800 : w == 800 ? 0 : 1200;
    case form::FitClass::Fixed: return w < 800 ? 800 : w == 800 ? 0 : 1000;
    case form::FitClass::None: break;
  }
  return 0;
}

int reso_scale(int value, int factor) {
  const std::int32_t product = std::int32_t{static_cast<std::int16_t>(value)} * factor;
  return static_cast<std::int16_t>(product / 1000);
}

namespace {

bool fitted_by_default(const form::Control& c) {
  return c.kind() != form::ControlKind::MenuItem && c.kind() != form::ControlKind::Timer;
}

int halve(int v) { return static_cast<std::int16_t>(static_cast<std::int16_t>(v) / 2); }

void fit_control(form::Control& c, int factor) {
  form::Rect r = c.rect();
  r.left = reso_scale(r.left, factor);
  r.top = reso_scale(r.top, factor);
  r.width = reso_scale(r.width, factor);
  r.height = reso_scale(r.height, factor);
  c.set_rect(r);
  c.set_font_size(reso_scale(c.font_size(), factor));
  if (c.kind() == form::ControlKind::Grid) {
    const int cols = c.cols();
    for (int col = 1; col <= cols; ++col) c.set_col_width(col, reso_scale(c.col_width(col), factor));
    c.set_row_heights(reso_scale(c.row_height(), factor), reso_scale(c.caption_height(), factor));
  }
}

}  // namespace

int change_reso(form::Program& p) { return change_reso(p, p.screen().def().fit_class()); }

int change_reso(form::Program& p, form::FitClass cls, Placement placement, const FitFilter& fitted) {
  const form::Size display = p.display_size();
  const int factor = reso_factor(cls, display.width);
  if (factor == 0) return 0;

  form::Screen& s = p.screen();
  form::Control& self = s.self();
  form::Rect r = self.rect();
  if (placement == Placement::Scaled) {
    r.left = reso_scale(r.left, factor);
    r.top = reso_scale(r.top, factor);
  }
  r.width = reso_scale(r.width, factor);
  r.height = reso_scale(r.height, factor);
  if (placement == Placement::Centred) {
    r.left = halve(static_cast<std::int16_t>(display.width) - r.width);
    r.top = halve(static_cast<std::int16_t>(display.height) - r.height);
  }
  self.set_rect(r);
  self.set_font_size(reso_scale(self.font_size(), factor));

  const auto& controls = s.controls();
  for (std::size_t i = 1; i < controls.size(); ++i) {
    form::Control& c = *controls[i];
    if (!fitted_by_default(c) || (fitted && !fitted(c))) continue;
    fit_control(c, factor);
  }
  return factor;
}

}  // namespace hrb::common
