// Printing a screen image: a screen's print control hands the screen, as it stands, to the
// print layer's grid print, or to the ScreenPrinter installed in its place (set_screen_printer).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "runtime/form/types.h"

namespace hrb::form {

class Screen;

struct ScreenImage {
  struct Item {                          // a visible control other than a grid, as shown
    std::string name;
    ControlKind kind = ControlKind::Label;
    Rect rect;
    std::string text;                    // CP932 display text
  };
  struct Grid {                          // every grid, shown or not, with all its data rows
    std::string name;
    bool visible = true;
    Rect rect;
    std::vector<std::string> captions;   // columns 0..n of row 0
    std::vector<int> widths;             // columns 0..n, pixels
    std::vector<Align> aligns;           // columns 0..n
    std::vector<std::vector<std::string>> rows;   // rows 1..rows, columns 0..n, display texts
    // An image being printed holds no rows: they are read from the grid as it stands, while
    // print() runs, through `reader` (row from 1, column), `read_rows` of them.  row_count() and
    // cell() give the rows either way; held() makes an image that keeps them.
    std::function<std::string(int row, int col)> reader;
    int read_rows = 0;

    std::size_t row_count() const { return reader ? static_cast<std::size_t>(read_rows) : rows.size(); }
    // Column `col` of data row i (from 0); empty past the row's end.
    std::string cell(std::size_t i, std::size_t col) const;
    std::vector<std::string> row(std::size_t i) const;   // columns 0..n
  };
  std::string screen;                    // the screen's name
  std::string caption;                   // CP932
  std::string heading;                   // the print control's heading (CP932, trimmed)
  Rect rect;
  std::vector<Item> items;
  std::vector<Grid> grids;
};

// Builds the image of a screen as it stands, with a copy of every grid row.
ScreenImage screen_image(const Screen& s, const std::string& heading);
// The same, its grids reading their rows from the screen (valid while the screen's grids keep
// their rows): what a print control hands to the printer, so that a grid of many rows is not copied.
ScreenImage screen_image_reading(const Screen& s, const std::string& heading);
// A copy of an image that holds the rows its grids read.
ScreenImage held(const ScreenImage& image);

class ScreenPrinter {
 public:
  virtual ~ScreenPrinter() = default;
  // Begin a job under a heading (CP932, trimmed); negative: no printer can be used.
  virtual int begin(const std::string& heading) = 0;
  // Print one screen image; negative: the print failed.  Its grids' rows can be read until it
  // returns (held() keeps them).
  virtual int print(const ScreenImage& image) = 0;
  // End the job.
  virtual int end() = 0;
};

// The printer in use: the one installed, else the print layer's grid print (each grid of the
// image becomes one grid job of the assignment "GRID").
void set_screen_printer(ScreenPrinter* printer);   // nullptr: back to the default
ScreenPrinter* screen_printer();
ScreenPrinter* default_screen_printer();           // the print layer's grid print

}  // namespace hrb::form
