#include "runtime/form/screen_print.h"

#include "runtime/form/screen.h"

namespace hrb::form {
namespace {
ScreenPrinter* g_printer = nullptr;
}

void set_screen_printer(ScreenPrinter* printer) { g_printer = printer; }
ScreenPrinter* screen_printer() { return g_printer; }

ScreenImage screen_image(const Screen& s, const std::string& heading) {
  ScreenImage img;
  img.screen = s.name();
  img.caption = s.caption();
  while (!img.caption.empty() && img.caption.back() == ' ') img.caption.pop_back();
  img.heading = heading;
  img.rect = s.rect();
  for (Control* c : s.controls()) {
    if (c->kind() == ControlKind::Screen || c->kind() == ControlKind::Timer || c->kind() == ControlKind::Print ||
        c->kind() == ControlKind::MenuItem)
      continue;
    if (c->kind() == ControlKind::Grid) {
      ScreenImage::Grid g;
      g.name = c->label();
      g.visible = c->visible();
      g.rect = c->rect();
      for (int col = 0; col <= c->cols(); ++col) {
        g.captions.push_back(c->cell_display(0, col));
        g.widths.push_back(c->col_width(col));
      }
      for (int row = 1; row <= c->rows(); ++row) {
        std::vector<std::string> cells;
        for (int col = 0; col <= c->cols(); ++col) cells.push_back(c->cell_display(row, col));
        g.rows.push_back(std::move(cells));
      }
      img.grids.push_back(std::move(g));
      continue;
    }
    if (!c->visible()) continue;
    img.items.push_back({c->label(), c->kind(), c->rect(), c->display_text()});
  }
  return img;
}

}  // namespace hrb::form
