/*
 * Turns a screen into a ScreenImage and sends its grids to the print layer. image_of walks the
 * controls once and gives each grid a reader that fetches cell text on demand; screen_image then
 * passes the result through held, which reads every row into the image, while screen_image_reading
 * leaves the readers in place. Printing goes through row_count, cell and row, so either kind of
 * image prints the same way. The installed printer is one shared pointer for the whole program.
 */
#include "runtime/form/screen_print.h"

#include <algorithm>

#include "runtime/form/screen.h"
#include "runtime/print/grid.h"
#include "runtime/print/service.h"

namespace hrb::form {
namespace {

// Not owned: an installed printer must outlive its use, or be taken out again with nullptr.
ScreenPrinter* g_printer = nullptr;

// The print layer's grid print: every grid of the screen that has rows (or the first grid when
// none has) under the heading.  The row-caption column is printed when it has a width and text.
struct PrintLayerPrinter : ScreenPrinter {
  // The heading is not needed here; print() takes it from the image for each grid.
  int begin(const std::string&) override { return print::destination_available(print::kGridAssignment) ? 0 : -1; }
  int print(const ScreenImage& image) override {
    std::vector<const ScreenImage::Grid*> grids;
    for (const ScreenImage::Grid& g : image.grids)
      if (g.row_count() > 0) grids.push_back(&g);
    if (grids.empty() && !image.grids.empty()) grids.push_back(&image.grids.front());
    // A failed grid does not stop the ones after it; the last negative code is what the caller
    // gets, so results of -1, 0 give -1.
    int result = 0;
    for (const ScreenImage::Grid* g : grids) {
      const std::size_t count = g->row_count();
      bool col0 = !g->widths.empty() && g->widths[0] > 0 && !g->captions.empty() && !g->captions[0].empty();
      // Without a caption in column 0, one non-empty cell there is enough to print the column; the
      // scan stops at the first found.
      for (std::size_t i = 0; i < count && !col0; ++i) col0 = !g->cell(i, 0).empty() && g->widths[0] > 0;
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
      // The rows are read a page at a time where the destination draws page by page.
      print::GridRows rows{count, [g, first](std::size_t i) {
                             // Drops the caption cell when column 0 is not printed, so cells stay
                             // in step with gi.columns; the min keeps an empty row from being
                             // erased past its end.
                             std::vector<std::string> row = g->row(i);
                             row.erase(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(std::min(first, row.size())));
                             return row;
                           }};
      int r = print::print_grid(gi, rows);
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

std::string ScreenImage::Grid::cell(std::size_t i, std::size_t col) const {
  // The reader counts data rows from 1, row 0 being the captions: i = 0 asks for row 1.
  if (reader) return col < captions.size() ? reader(static_cast<int>(i) + 1, static_cast<int>(col)) : std::string();
  return col < rows[i].size() ? rows[i][col] : std::string();
}

std::vector<std::string> ScreenImage::Grid::row(std::size_t i) const {
  if (!reader) return rows[i];
  std::vector<std::string> cells;
  cells.reserve(captions.size());
  for (std::size_t col = 0; col < captions.size(); ++col) cells.push_back(cell(i, col));
  return cells;
}

namespace {

ScreenImage image_of(const Screen& s, const std::string& heading) {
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
    // Grids are taken before the visibility test below, so a hidden grid is still in the image.
    if (c->kind() == ControlKind::Grid) {
      ScreenImage::Grid g;
      g.name = c->label();
      g.visible = c->visible();
      g.rect = c->rect();
      // Inclusive bound, as column 0 holds the row captions: cols() of 2 gives three entries.
      for (int col = 0; col <= c->cols(); ++col) {
        g.captions.push_back(c->cell_display(0, col));
        g.widths.push_back(c->col_width(col));
        const auto& cols = c->def().grid.cols;
        // The definition's columns start at 0 for grid column 1; column 0 has no entry and takes
        // Default, which prints left-aligned.
        g.aligns.push_back(col >= 1 && col <= static_cast<int>(cols.size()) ? cols[col - 1].align : Align::Default);
      }
      const Control* grid = c;
      // Holds the control's pointer, not its text, so a cell changed before it is read shows its
      // new value.
      g.reader = [grid](int row, int col) { return grid->cell_display(row, col); };
      g.read_rows = c->rows();
      img.grids.push_back(std::move(g));
      continue;
    }
    if (!c->visible()) continue;
    img.items.push_back({c->label(), c->kind(), c->rect(), c->display_text()});
  }
  return img;
}

}  // namespace

ScreenImage screen_image(const Screen& s, const std::string& heading) { return held(image_of(s, heading)); }
ScreenImage screen_image_reading(const Screen& s, const std::string& heading) { return image_of(s, heading); }

ScreenImage held(const ScreenImage& image) {
  ScreenImage copy = image;
  for (ScreenImage::Grid& g : copy.grids) {
    if (!g.reader) continue;
    // row_count() answers from read_rows while the reader is set, so the rows being added do not
    // move the bound. The reader is cleared only afterwards, which switches the grid over to its
    // own rows.
    for (std::size_t i = 0; i < g.row_count(); ++i) g.rows.push_back(g.row(i));
    g.reader = nullptr;
    g.read_rows = 0;
  }
  return copy;
}

}  // namespace hrb::form
