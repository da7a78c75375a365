// Print layouts: where the fields of a form's print records land on paper, as data.
//
// One file per form name, layouts/FORM.json (layouts/README.md describes the format).  A layout
// gives the page, the fonts, the item groups with their role and record length, the fields of each
// group by record offset, length and kind with their box in millimetres and their editing, the band
// of lines that line-mode groups print into, fixed captions, rules and boxes, and the overlay that
// draws an official form.  All coordinates are millimetres from the top-left corner of the paper.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/record.h"

namespace hrb::print {

class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  friend bool operator==(const Box&, const Box&) = default;
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A font as layouts name it: the face as the screens name it ("ＭＳ 明朝", UTF-8) or an IPA
// family name, the size in points, bold or not.
// A font's face name, kept once for the process: a page copies the font of every text it draws,
// and a face is one pointer to copy.  Reads as the UTF-8 name.
class FaceName {
 public:
  FaceName(std::string_view name = "ＭＳ 明朝");   // NOLINT: a name stands for its face
  FaceName(const char* name) : FaceName(std::string_view(name)) {}   // NOLINT
  FaceName(const std::string& name) : FaceName(std::string_view(name)) {}   // NOLINT
  const std::string& str() const { return *name_; }
  operator const std::string&() const { return *name_; }   // NOLINT
  operator std::string_view() const { return *name_; }     // NOLINT
  friend bool operator==(const FaceName& a, const FaceName& b) { return a.name_ == b.name_; }

 private:
  const std::string* name_;
};

struct FontSpec {
  FaceName face = "ＭＳ 明朝";
  double size = 9;
  bool bold = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class HAlign : std::uint8_t { Left, Center, Right, Distribute };   // distribute: 均等割付
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

// How an item group of a form prints in a job.
enum class Role : std::uint8_t {
  Page,     // one record is one page: every write starts a new page ("ALLF", "SCREEN")
  Head,     // page head: starts a new page (unless the page is still empty) and resets the line cursor
  Detail,   // printed at the line cursor after the record's advance, in the form's band of lines
  Footing,  // printed at its fixed place on the current page, which it then ends
  Fixed,    // printed at its fixed place on the current page, which stays open
};
std::string_view role_name(Role r);

// A table of repeated elements: `count` elements, `stride` record bytes apart (fields only),
// each drawn dx/dy millimetres further on.  Up to two nested dimensions (rows, then columns).
struct Repeat {
  int count = 1;
  std::uint32_t stride = 0;
  double dx = 0, dy = 0;
};

struct Field {
  std::string name;            // the record's field name, as its record description spells it
  std::string group;
  std::uint32_t offset = 0;    // of the first element, 0-based
  std::uint32_t length = 0;    // bytes of one element
  files::Kind kind = files::Kind::X;
  int digits = 0;              // numeric kinds
  int scale = 0;               // implied decimals
  bool sign = false;
  Box box;                     // of the first element; in detail groups y counts from the group's line
  FontSpec font;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Middle;
  std::string edit;            // edit pattern as written (UTF-8; "\" is the yen sign); empty: none
  bool blank_zero = false;     // a zero value prints nothing, whatever the pattern
  std::string shows;           // printed in place of the value whenever the value prints (a caption shown only with its amount)
  std::string minus;           // printed before a negative amount in place of the pattern's sign (UTF-8, "△")
  bool overlap = false;        // may share record bytes with other fields of its group
  Rgb color;
  std::vector<Repeat> repeat;  // empty: a single element
  // Prints only bytes [part_start, part_start + part_length) of each element (the year, month and
  // day of a date in boxes of their own); part_length 0: the whole element.
  std::uint32_t part_start = 0, part_length = 0;
  // Rows of a repeated field (1-based, of its first repeat) where the form prints a caption of its
  // own, whatever the record holds there; 0 the one element of a field without repeat ("blank":
  // true).  Never drawn, and passed over by the check of the texts' room.
  std::vector<int> blank_rows;

  int elements() const;        // product of the repeat counts
  bool blank_row(int row) const;   // row `row` (Element::i) is never drawn
  std::uint32_t span_end() const;   // one past the last record byte of the last element
};

// Fixed drawing: captions, rules, boxes, and the overlay of an official form.
struct Shape {
  enum class Type : std::uint8_t { Text, Line, Rect, Ellipse };
  enum class Stroke : std::uint8_t { Solid, Dash, Dot, None };
  Type type = Type::Text;
  Box box;                     // text, rect, ellipse
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // line
  std::string text;            // UTF-8
  FontSpec font;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Middle;
  double width = 0.2;          // stroke width in mm
  Stroke stroke = Stroke::Solid;
  Rgb color;
  std::optional<Rgb> fill;
  std::string group;           // empty: on every page of the form; else printed with that group
  bool overlay = false;        // part of the official-form overlay (may be left out on pre-printed stock)
  std::vector<Repeat> repeat;  // count, dx, dy (no stride)
};

struct Group {
  std::string name;
  Role role = Role::Page;
  std::uint32_t length = 0;    // record length the report writes with this group
  int lines = 1;               // detail groups: lines of the band the group takes
  // Head groups of a form fed at a chosen line: the advance at which the head prints where the
  // layout puts it; written with another advance it prints that many band lines lower (or
  // higher).  Without it a head's advance is not looked at.
  std::optional<int> feed;
};

// The lines that line-mode groups print into: line n (1-based) has its top at y + (n - 1) * pitch.
struct Band {
  double y = 0;
  double pitch = 0;
  int lines = 0;
};

struct PageSpec {
  std::string size = "A4";     // A3 A4 A5 B4 B5 letter, or "custom"
  bool landscape = false;
  double width = 210, height = 297;   // of the paper as printed (orientation applied)
  double margin_left = 10, margin_top = 10, margin_right = 10, margin_bottom = 10;
  double offset_x = 0, offset_y = 0;  // printer offset added to everything drawn
};

struct FormLayout {
  std::string form;
  std::string title;           // UTF-8, for people (proof sheets, PDF titles)
  std::filesystem::path file;
  PageSpec page;
  bool preprinted = false;     // the overlay shows stock that is pre-printed in the printer
  std::map<std::string, FontSpec> fonts;
  std::vector<Group> groups;   // in file order
  std::optional<Band> band;
  std::vector<Field> fields;
  std::vector<Shape> shapes;

  const Group* group(std::string_view name) const;
  const FontSpec& font(std::string_view name) const;   // "default" when the name is unknown
  bool line_mode() const;      // has a head, detail or footing group
};

// Parses one layout.  `resolve` returns the text of another layout by form name (for "extends");
// `file` only names the source in error messages.
using LayoutSource = std::function<std::optional<std::string>(std::string_view form)>;
FormLayout parse_layout(std::string_view json_text, const std::filesystem::path& file,
                        const LayoutSource& resolve);

// The layouts of a program: FORM.json files found in a list of folders (the first folder that has
// a form's file wins), loaded on first use and kept.
class Registry {
 public:
  Registry() = default;
  explicit Registry(std::vector<std::filesystem::path> dirs) : dirs_(std::move(dirs)) {}

  void set_dirs(std::vector<std::filesystem::path> dirs);
  const std::vector<std::filesystem::path>& dirs() const { return dirs_; }

  // The layout of a form (trailing spaces of the name ignored); nullptr when no folder has a file
  // for it or the file is bad (error() then says why).
  const FormLayout* find(std::string_view form) const;
  // The same, throwing LayoutError with the reason.
  const FormLayout& get(std::string_view form) const;
  std::string error(std::string_view form) const;
  // Every form name with a file in the folders, sorted.
  std::vector<std::string> forms() const;
  // Adds or replaces a layout from text (tests).
  void add(std::string_view form, std::string json_text);
  void clear_cache();

 private:
  struct Entry {
    std::shared_ptr<FormLayout> layout;
    std::string error;
  };
  std::optional<std::string> text_of(std::string_view form) const;
  const Entry& entry(std::string_view form) const;

  std::vector<std::filesystem::path> dirs_;
  std::map<std::string, std::string, std::less<>> added_;
  mutable std::map<std::string, Entry, std::less<>> cache_;
};

// A form name as reports pass it ("HRB150A ") without its padding.
std::string form_key(std::string_view form);

}  // namespace hrb::print
