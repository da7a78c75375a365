// Printing a grid as a screen image: the heading, the column captions and the rows, on as many
// pages as the rows need, the heading and captions repeated on every page.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/print/document.h"
#include "runtime/print/job.h"

namespace hrb::print {

// The assignment a grid print goes to, unless the caller names another.
inline constexpr std::string_view kGridAssignment = "GRID";

// Lays the grid out: A4 portrait when its columns fit at screen size, else landscape, the columns
// scaled down to the printable width when they are wider.
Document paginate_grid(const GridImage& grid, std::string_view assignment = kGridAssignment);

// Prints the grid through the assignment map of the running program (service.h).  Returns 0 when
// it was printed, -1 when no destination can take it (nothing printed), -2 when the destination
// failed.  The form model's screen-print control calls this.
int print_grid(const GridImage& grid, std::string_view assignment = kGridAssignment);

// The rows of a grid read where they are held while it prints, so that a long grid needs no copy:
// `count` rows, row i (from 0) given by `row`, CP932 cells as GridImage::rows holds them.
struct GridRows {
  std::size_t count = 0;
  std::function<std::vector<std::string>(std::size_t)> row;
};

// The rows of a GridRows copied into one buffer (the cells' bytes plus an offset a cell), for a
// destination that reads pages again after the rows' owner may have changed them.
class PackedRows {
 public:
  explicit PackedRows(const GridRows& rows);
  std::size_t size() const { return row_end_.size(); }
  std::vector<std::string> row(std::size_t i) const;

 private:
  std::string bytes_;
  std::vector<std::size_t> cell_end_;   // where each cell ends in bytes_
  std::vector<std::size_t> row_end_;    // where each row's cells end in cell_end_
};

// The same print of `head` (its own rows ignored) with the rows of `rows`: to a destination that
// takes pages as they are drawn (a PDF, a printer), each page's rows are read, laid out and drawn
// in turn and only that page is held; the others get the whole grid, as print_grid gives it.
int print_grid(const GridImage& head, const GridRows& rows, std::string_view assignment = kGridAssignment);

// The page layout of a grid: its paper, column widths and rows a page.
struct GridPages {
  GridPages(const GridImage& head, std::size_t rows);
  int count = 1;         // pages
  int per_page = 1;      // rows a page
  std::string title;     // UTF-8: the heading, else "GRID"
  // Page p (from 0), given its rows (at most per_page of them).
  Page page(const GridImage& head, int p, std::span<const std::vector<std::string>> rows) const;

 private:
  bool landscape_ = false;
  double page_w_ = 210, page_h_ = 297, usable_ = 0, table_w_ = 0, row_h_ = 0;
  std::vector<double> widths_;
};

}  // namespace hrb::print
