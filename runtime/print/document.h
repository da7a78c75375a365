// Laid-out pages: what the paginator makes of a job and what a renderer draws.  Coordinates are
// millimetres from the top-left corner of the paper; texts are UTF-8.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/print/layout.h"

namespace hrb::print {

struct TextOp {
  Box box;
  std::string text;
  FontSpec font;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Middle;
  Rgb color;
};
struct LineOp {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width = 0.2;
  Shape::Stroke stroke = Shape::Stroke::Solid;
  Rgb color;
};
struct RectOp {
  Box box;
  double width = 0.2;
  Shape::Stroke stroke = Shape::Stroke::Solid;
  Rgb color;
  std::optional<Rgb> fill;
  bool ellipse = false;
};

// What an item on the page is: record content, the form's fixed drawing, its official-form
// overlay, or a proof sheet's field outline.
enum class Layer : std::uint8_t { Content, Form, Overlay, Proof };

struct DrawItem {
  Layer layer = Layer::Content;
  std::variant<TextOp, LineOp, RectOp> op;
};

struct Page {
  std::string form;
  double width = 210, height = 297;
  bool landscape = false;
  std::string paper = "A4";        // A4, ... or "custom"
  double offset_x = 0, offset_y = 0;
  bool preprinted = false;
  std::vector<DrawItem> items;
};

struct Document {
  std::string assignment;
  std::string title;                // UTF-8: the first form's title or name
  std::vector<Page> pages;
  std::vector<std::string> warnings;   // records the layouts could not place
};

// Pages laid out one at a time as they are wanted (what a preview shows and prints), so that a
// long document is never held whole.
struct PageSource {
  std::string title;                 // UTF-8
  int count = 0;
  std::function<Page(int)> page;     // page p, from 0
};

}  // namespace hrb::print
