#include "runtime/print/grid.h"

#include <algorithm>
#include <numeric>

#include "runtime/text/text.h"

namespace hrb::print {

namespace {

constexpr double kMmPerPx = 25.4 / 96;   // screen pixels at 96 dpi
constexpr double kMargin = 10;
constexpr double kHeadingH = 7;
constexpr double kFootH = 6;

HAlign align_of(GridColumn::Align a) {
  switch (a) {
    case GridColumn::Align::Left: return HAlign::Left;
    case GridColumn::Align::Center: return HAlign::Center;
    case GridColumn::Align::Right: return HAlign::Right;
  }
  return HAlign::Left;
}

}  // namespace

Document paginate_grid(const GridImage& grid, std::string_view assignment) {
  Document doc;
  doc.assignment = std::string(text::rtrim(assignment));
  doc.title = to_utf8(text::rtrim_all(grid.heading));
  if (doc.title.empty()) doc.title = "GRID";

  std::vector<double> widths;
  for (const GridColumn& c : grid.columns) widths.push_back(std::max(0, c.width) * kMmPerPx);
  double natural = std::accumulate(widths.begin(), widths.end(), 0.0);
  bool landscape = natural > 210 - 2 * kMargin;
  double page_w = landscape ? 297 : 210, page_h = landscape ? 210 : 297;
  double usable = page_w - 2 * kMargin;
  if (natural > usable && natural > 0)
    for (double& w : widths) w *= usable / natural;
  double table_w = std::min(natural, usable);

  FontSpec cell{grid.font, grid.font_size, false};
  FontSpec caption{grid.font, grid.font_size, true};
  FontSpec heading{grid.font, grid.font_size + 2, true};
  FontSpec foot{grid.font, 7, false};
  double row_h = std::max(3.5, grid.font_size * 25.4 / 72 * 1.55);
  double table_top = kMargin + kHeadingH + 2;
  double body_top = table_top + row_h;
  double body_bottom = page_h - kMargin - kFootH;
  int per_page = std::max(1, static_cast<int>((body_bottom - body_top) / row_h));
  int rows = static_cast<int>(grid.rows.size());
  int pages = std::max(1, (rows + per_page - 1) / per_page);
  std::string heading_text = to_utf8(text::rtrim(grid.heading));

  for (int p = 0; p < pages; ++p) {
    Page page;
    page.form = "GRID";
    page.width = page_w;
    page.height = page_h;
    page.landscape = landscape;
    auto text = [&](Box b, std::string t, const FontSpec& f, HAlign a) {
      if (!t.empty()) page.items.push_back({Layer::Content, TextOp{b, std::move(t), f, a, VAlign::Middle, Rgb{}}});
    };
    auto line = [&](double x1, double y1, double x2, double y2, double w) {
      page.items.push_back({Layer::Form, LineOp{x1, y1, x2, y2, w, Shape::Stroke::Solid, Rgb{}}});
    };
    // The heading keeps its own spacing (the screens build it with blanks between its parts).
    text(Box{kMargin, kMargin, usable, kHeadingH}, heading_text, heading, HAlign::Left);

    int first = p * per_page;
    int count = std::min(per_page, rows - first);
    double bottom = body_top + std::max(0, count) * row_h;
    page.items.push_back({Layer::Form, RectOp{Box{kMargin, table_top, table_w, row_h}, 0, Shape::Stroke::None,
                                              Rgb{}, Rgb{230, 230, 230}, false}});
    double x = kMargin;
    for (std::size_t c = 0; c < grid.columns.size(); ++c) {
      text(Box{x + 0.8, table_top, std::max(0.0, widths[c] - 1.6), row_h}, to_utf8(text::rtrim(grid.columns[c].caption)),
           caption, HAlign::Center);
      for (int r = 0; r < count; ++r) {
        const auto& row = grid.rows[static_cast<std::size_t>(first + r)];
        if (c >= row.size()) continue;
        text(Box{x + 0.8, body_top + r * row_h, std::max(0.0, widths[c] - 1.6), row_h}, to_utf8(text::rtrim(row[c])), cell,
             align_of(grid.columns[c].align));
      }
      x += widths[c];
    }
    // Rules: the frame, the caption's underline, one line under every row, the column borders.
    line(kMargin, table_top, kMargin + table_w, table_top, 0.3);
    line(kMargin, body_top, kMargin + table_w, body_top, 0.3);
    for (int r = 1; r <= count; ++r)
      line(kMargin, body_top + r * row_h, kMargin + table_w, body_top + r * row_h, r == count ? 0.3 : 0.1);
    x = kMargin;
    line(x, table_top, x, bottom, 0.3);
    for (std::size_t c = 0; c < widths.size(); ++c) {
      x += widths[c];
      line(x, table_top, x, bottom, c + 1 == widths.size() ? 0.3 : 0.1);
    }
    text(Box{kMargin, page_h - kMargin - kFootH + 1, usable, kFootH - 1},
         std::to_string(p + 1) + " / " + std::to_string(pages), foot, HAlign::Center);
    doc.pages.push_back(std::move(page));
  }
  return doc;
}

}  // namespace hrb::print
