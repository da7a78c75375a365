// What a report hands to the print layer: a job of print records, each naming its form and item
// group, with the line advance of line mode; or a grid printed as a screen image.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hrb::print {

// Where a line-mode record goes relative to the line printed before it: after advancing 0, 1 or 2
// lines, or at the top of a new page.  Groups that print at a fixed place ignore the line count.
struct Advance {
  int lines = 1;
  bool page = false;
  static constexpr Advance by(int n) { return {n, false}; }
  static constexpr Advance none() { return {0, false}; }
  static constexpr Advance eject() { return {0, true}; }
  friend bool operator==(const Advance&, const Advance&) = default;
};

struct PrintRecord {
  std::string form;    // without its padding ("HRB150A")
  std::string group;   // without its padding ("ALLF")
  std::string bytes;   // the record as written, CP932 and zoned digits
  Advance advance;
};

// A grid printed as a screen image: a heading, the column captions and widths, the rows.
struct GridColumn {
  std::string caption;     // CP932
  int width = 80;          // as on the screen, in pixels; the page scales them to fit
  enum class Align { Left, Center, Right } align = Align::Left;
};
struct GridImage {
  std::string heading;     // CP932; printed at the top of every page
  std::vector<GridColumn> columns;
  std::vector<std::vector<std::string>> rows;   // CP932 cells; a short row leaves the rest blank
  std::string font = "ＭＳ ゴシック";           // UTF-8 face name
  double font_size = 8;                          // points
};

struct Job {
  std::string assignment;  // "PRTFILE", "PRTA4L", "HRB070T1" ... without padding
  std::vector<PrintRecord> records;
  std::optional<GridImage> grid;
};

}  // namespace hrb::print
