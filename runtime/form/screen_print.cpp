#include "runtime/form/screen_print.h"

#include <algorithm>

#include "runtime/form/screen.h"
#include "runtime/print/grid.h"
#include "runtime/print/service.h"

namespace hrb::form {
namespace {

ScreenPrinter* g_printer = nullptr;

// The print layer's grid print: every grid of the screen that has rows (or the first grid when
// none has) under the heading.  The row-caption column is printed when it has a width and text.
struct PrintLayerPrinter : ScreenPrinter {
  int begin(const std::string&) override { return print::destination_available(print::kGridAssignment) ? 0 : -1; }
  int print(const ScreenImage& image) override {
    std::vector<const ScreenImage::Grid*> grids;
    for (const ScreenImage::Grid& g : image.grids)
      if (!g.rows.empty()) grids.push_back(&g);
    if (grids.empty() && !image.grids.empty()) grids.push_back(&image.grids.front());
    int result = 0;
    for (const ScreenImage::Grid* g : grids) {
      bool col0 = !g->widths.empty() && g->widths[0] > 0 && !g->captions.empty() && !g->captions[0].empty();
      for (const auto& row : g->rows) col0 = col0 || (!row.empty() && !row[0].empty() && g->widths[0] > 0);
      std::size_t first = col0 ? 0 : 1;
      print::GridImage gi;
      gi.heading = image.heading;
      for (std::size_t c = first; c < g->captions.size(); ++c) {
        print::GridColumn col;
        col.caption = g->captions[c];
        col.width = c < g->widths.size() ? g->widths[c] : 80;
        Align a = c < g->aligns.size() ? g->aligns[c] : Align::Default;
        col.align = a == Align::Right ? print::GridColumn::Align::Right
                    : a == Align::Center ? print::GridColumn::Align::Center
                                         : print::GridColumn::Align::Left;
        gi.columns.push_back(std::move(col));
      }
      for (const auto& row : g->rows) gi.rows.emplace_back(row.begin() + std::min(first, row.size()), row.end());
      int r = print::print_grid(gi);
      if (r < 0) result = r;
    }
    return result;
  }
  int end() override { return 0; }
};

}  // namespace

ScreenPrinter* default_screen_printer() {
  static PrintLayerPrinter printer;
  return &printer;
}

void set_screen_printer(ScreenPrinter* printer) { g_printer = printer; }
ScreenPrinter* screen_printer() { return g_printer ? g_printer : default_screen_printer(); }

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
        const auto& cols = c->def().grid.cols;
        g.aligns.push_back(col >= 1 && col <= static_cast<int>(cols.size()) ? cols[col - 1].align : Align::Default);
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
