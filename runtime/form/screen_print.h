// Printing a screen image: a screen's print control hands the screen, as it stands, to the
// print layer's grid print, or to the ScreenPrinter installed in its place (set_screen_printer).
#pragma once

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
  };
  std::string screen;                    // the screen's name
  std::string caption;                   // CP932
  std::string heading;                   // the print control's heading (CP932, trimmed)
  Rect rect;
  std::vector<Item> items;
  std::vector<Grid> grids;
};

// Builds the image of a screen as it stands.
ScreenImage screen_image(const Screen& s, const std::string& heading);

class ScreenPrinter {
 public:
  virtual ~ScreenPrinter() = default;
  // Begin a job under a heading (CP932, trimmed); negative: no printer can be used.
  virtual int begin(const std::string& heading) = 0;
  // Print one screen image; negative: the print failed.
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
