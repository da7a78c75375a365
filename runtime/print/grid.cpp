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

GridPages::GridPages(const GridImage& grid, std::size_t rows) {
  title = to_utf8(text::rtrim_all(grid.heading));
  if (title.empty()) title = "GRID";
  for (const GridColumn& c : grid.columns) widths_.push_back(std::max(0, c.width) * kMmPerPx);
  double natural = std::accumulate(widths_.begin(), widths_.end(), 0.0);
  landscape_ = natural > 210 - 2 * kMargin;
  page_w_ = landscape_ ? 297 : 210;
  page_h_ = landscape_ ? 210 : 297;
  usable_ = page_w_ - 2 * kMargin;
  if (natural > usable_ && natural > 0)
    for (double& w : widths_) w *= usable_ / natural;
  table_w_ = std::min(natural, usable_);
  row_h_ = std::max(3.5, grid.font_size * 25.4 / 72 * 1.55);
  double body_top = kMargin + kHeadingH + 2 + row_h_;
  double body_bottom = page_h_ - kMargin - kFootH;
  per_page = std::max(1, static_cast<int>((body_bottom - body_top) / row_h_));
  const std::size_t pages = (rows + static_cast<std::size_t>(per_page) - 1) / static_cast<std::size_t>(per_page);
  count = std::max(1, static_cast<int>(pages));
}

Page GridPages::page(const GridImage& grid, int p, std::span<const std::vector<std::string>> rows) const {
  FontSpec cell{grid.font, grid.font_size, false};
  FontSpec caption{grid.font, grid.font_size, true};
  FontSpec heading{grid.font, grid.font_size + 2, true};
  FontSpec foot{grid.font, 7, false};
  const double table_top = kMargin + kHeadingH + 2;
  const double body_top = table_top + row_h_;
  const std::string heading_text = to_utf8(text::rtrim(grid.heading));

  Page page;
  page.form = "GRID";
  page.width = page_w_;
  page.height = page_h_;
  page.landscape = landscape_;
  auto text = [&](Box b, std::string t, const FontSpec& f, HAlign a) {
    if (!t.empty()) page.items.push_back({Layer::Content, TextOp{b, std::move(t), f, a, VAlign::Middle, Rgb{}}});
  };
  auto line = [&](double x1, double y1, double x2, double y2, double w) {
    page.items.push_back({Layer::Form, LineOp{x1, y1, x2, y2, w, Shape::Stroke::Solid, Rgb{}}});
  };
  // The heading keeps its own spacing (the screens build it with blanks between its parts).
  text(Box{kMargin, kMargin, usable_, kHeadingH}, heading_text, heading, HAlign::Left);

  const int filled = static_cast<int>(std::min(rows.size(), static_cast<std::size_t>(per_page)));
  double bottom = body_top + filled * row_h_;
  page.items.push_back({Layer::Form, RectOp{Box{kMargin, table_top, table_w_, row_h_}, 0, Shape::Stroke::None,
                                            Rgb{}, Rgb{230, 230, 230}, false}});
  double x = kMargin;
  for (std::size_t c = 0; c < grid.columns.size(); ++c) {
    text(Box{x + 0.8, table_top, std::max(0.0, widths_[c] - 1.6), row_h_}, to_utf8(text::rtrim(grid.columns[c].caption)),
         caption, HAlign::Center);
    for (int r = 0; r < filled; ++r) {
      const auto& row = rows[static_cast<std::size_t>(r)];
      if (c >= row.size()) continue;
      text(Box{x + 0.8, body_top + r * row_h_, std::max(0.0, widths_[c] - 1.6), row_h_}, to_utf8(text::rtrim(row[c])), cell,
           align_of(grid.columns[c].align));
    }
    x += widths_[c];
  }
  // Rules: the frame, the caption's underline, one line under every row, the column borders.
  line(kMargin, table_top, kMargin + table_w_, table_top, 0.3);
  line(kMargin, body_top, kMargin + table_w_, body_top, 0.3);
  for (int r = 1; r <= filled; ++r)
    line(kMargin, body_top + r * row_h_, kMargin + table_w_, body_top + r * row_h_, r == filled ? 0.3 : 0.1);
  x = kMargin;
  line(x, table_top, x, bottom, 0.3);
  for (std::size_t c = 0; c < widths_.size(); ++c) {
    x += widths_[c];
    line(x, table_top, x, bottom, c + 1 == widths_.size() ? 0.3 : 0.1);
  }
  text(Box{kMargin, page_h_ - kMargin - kFootH + 1, usable_, kFootH - 1},
       std::to_string(p + 1) + " / " + std::to_string(count), foot, HAlign::Center);
  return page;
}

PackedRows::PackedRows(const GridRows& rows) {
  row_end_.reserve(rows.count);
  for (std::size_t i = 0; i < rows.count; ++i) {
    for (const std::string& c : rows.row(i)) {
      bytes_ += c;
      cell_end_.push_back(bytes_.size());
    }
    row_end_.push_back(cell_end_.size());
  }
  bytes_.shrink_to_fit();
  cell_end_.shrink_to_fit();
}

std::vector<std::string> PackedRows::row(std::size_t i) const {
  const std::size_t first = i == 0 ? 0 : row_end_[i - 1];
  std::vector<std::string> cells;
  cells.reserve(row_end_[i] - first);
  for (std::size_t c = first; c < row_end_[i]; ++c) {
    const std::size_t at = c == 0 ? 0 : cell_end_[c - 1];
    cells.emplace_back(bytes_, at, cell_end_[c] - at);
  }
  return cells;
}

Document paginate_grid(const GridImage& grid, std::string_view assignment) {
  Document doc;
  doc.assignment = std::string(text::rtrim(assignment));
  const GridPages pages(grid, grid.rows.size());
  doc.title = pages.title;
  const std::span<const std::vector<std::string>> rows(grid.rows);
  for (int p = 0; p < pages.count; ++p) {
    const std::size_t first = static_cast<std::size_t>(p) * static_cast<std::size_t>(pages.per_page);
    const std::size_t n = std::min(rows.size() - std::min(first, rows.size()), static_cast<std::size_t>(pages.per_page));
    doc.pages.push_back(pages.page(grid, p, rows.subspan(std::min(first, rows.size()), n)));
  }
  return doc;
}

}  // namespace hrb::print
