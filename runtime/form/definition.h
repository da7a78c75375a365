// Form definitions: a screen and its controls in form order, declared once per screen program,
// one line per control, close to a control table:
//
//   form::FormDef f("HRB010", sj("単行仕訳"), {352, 100, 807, 570});
//   f.fit(form::FitClass::Class1).font(sj("ＭＳ ゴシック"), 12);
//   f.field("I-DUMMY", {9, 384, 54, 25}, "X");
//   f.field("I-SWNO",  {9, 384, 54, 25}, "ZZZZ9").disabled();
//   f.edit("I-TEKI",   {531, 384, 250, 25}).max_bytes(40);
//   f.button("B-KAKUNIN", {682, 483, 100, 25}, sj("入力完了"));
//   f.grid("GD-HTBL", {11, 26, 748, 109}, 4, {form::col(sj("仕訳番号"), 60), form::num_col(sj("金額"), 100, "---,---,--9")});
//   f.fkey("PF1", form::Key::F1, {7, 512, 63, 25}, sj("説明"));
//   f.combo("IMODE", {14, 415, 63, 80}).items({sj("作成"), sj("修正"), sj("削除")});
//   f.timer("CTRL-TIMER", 200);
//   f.menu("MENU1", sj("設定(&1)"));  f.menu("MENU1-1", sj("新規事業所作成"), "MENU1");
//
// Texts (captions, items, font faces) are CP932.  Edit patterns are those of EditPattern.
// Every control takes one form index in declaration order (the screen is index 0); a control
// array of n elements takes n consecutive indices.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/form/types.h"

namespace hrb::form {

// A grid column: caption (row 0), width in pixels, and for number columns the edit pattern
// that shows a number set into one of its cells.  Columns are enabled (editable) unless said.
struct ColumnDef {
  std::string caption;
  int width = 80;
  std::string pattern;          // empty: a text column
  bool enabled = true;
  Align align = Align::Default;
  int max_bytes = 0;            // a text column: the bytes the user may type into a cell (0: no limit of its own)
};
inline ColumnDef col(std::string caption, int width) { return {std::move(caption), width, {}, true, Align::Default}; }
// A text column whose cells take at most `max_bytes` bytes of typing (a full-width character that
// would cross the limit is refused whole).
inline ColumnDef text_col(std::string caption, int width, int max_bytes) {
  return {std::move(caption), width, {}, true, Align::Default, max_bytes};
}
inline ColumnDef num_col(std::string caption, int width, std::string pattern) {
  return {std::move(caption), width, std::move(pattern), true, Align::Right};
}

struct GridDef {
  int rows = 0;                       // data rows (row 0, the captions, not counted)
  std::vector<ColumnDef> cols;        // data columns 1..n (column 0, the row captions, apart)
  int col0_width = 30;                // width of the caption column; 0 hides it
  int row_height = 20;                // pixels per row, for the rows a grid shows at once
  int caption_height = 20;            // height of row 0
};

struct ControlDef {
  ControlKind kind = ControlKind::Label;
  std::string name;
  Rect rect;
  std::string caption;                // caption, initial text, image-button lines (CR LF)
  std::string pattern;                // formatted fields: edit pattern
  std::string image;                  // image buttons, pictures: image resource name
  std::optional<Font> font;           // unset: the screen's font
  std::optional<Color> fore, back;    // unset: the kind's usual colours (see Control)
  bool visible = true;
  bool enabled = true;
  bool display_only = false;          // shown, takes no focus by click or Tab, no typing
  std::optional<bool> tab_stop;       // unset: by kind (entry controls and buttons)
  Ime ime = Ime::Default;
  Align align = Align::Default;
  std::optional<KeyPress> key;        // function keys: the key that presses it
  std::string group;                  // option buttons: the option group; menu items: the parent item
  int interval = 0;                   // timers: milliseconds
  bool active = false;                // timers: running when the screen is created
  GridDef grid;
  bool editable = false;              // combos: the text can be typed
  bool sorted = false;                // combos, lists: items kept in byte order
  std::vector<std::string> items;     // combos, lists: items counted from 1
  int max_bytes = 256;                // edit boxes: bytes the text can hold
  bool vertical = true;               // scroll bars
  int scroll_min = 0, scroll_max = 100, small_step = 1, large_step = 10;
  int array = 1;                      // elements of a control array
  int dx = 0, dy = 0;                 // offset of each further element
};

class FormDef;

// Fluent settings of the control just declared.
class ControlRef {
 public:
  ControlRef(FormDef& form, std::size_t at) : form_(&form), at_(at) {}
  ControlDef& def() const;

  ControlRef& hidden() { def().visible = false; return *this; }
  ControlRef& disabled() { def().enabled = false; return *this; }
  ControlRef& display_only() { def().display_only = true; return *this; }
  ControlRef& tab_stop(bool on) { def().tab_stop = on; return *this; }
  ControlRef& font(std::string face, int size, int weight = 400);
  ControlRef& font_size(int size);
  ControlRef& bold();
  ControlRef& fore(Color c) { def().fore = c; return *this; }
  ControlRef& back(Color c) { def().back = c; return *this; }
  ControlRef& ime(Ime m) { def().ime = m; return *this; }
  ControlRef& align(Align a) { def().align = a; return *this; }
  ControlRef& key(KeyPress k) { def().key = k; return *this; }
  ControlRef& caption(std::string cp932) { def().caption = std::move(cp932); return *this; }
  ControlRef& text(std::string cp932) { def().caption = std::move(cp932); return *this; }
  ControlRef& image(std::string name) { def().image = std::move(name); return *this; }
  ControlRef& active(bool on = true) { def().active = on; return *this; }          // timers
  ControlRef& editable(bool on = true) { def().editable = on; return *this; }      // combos
  ControlRef& sorted(bool on = true) { def().sorted = on; return *this; }
  ControlRef& items(std::vector<std::string> cp932) { def().items = std::move(cp932); return *this; }
  ControlRef& max_bytes(int n) { def().max_bytes = n; return *this; }              // edit boxes
  ControlRef& range(int min, int max) { def().scroll_min = min; def().scroll_max = max; return *this; }
  ControlRef& steps(int small, int large) { def().small_step = small; def().large_step = large; return *this; }
  ControlRef& horizontal() { def().vertical = false; return *this; }
  ControlRef& col0_width(int w) { def().grid.col0_width = w; return *this; }        // grids
  ControlRef& row_height(int h) { def().grid.row_height = h; return *this; }
  ControlRef& caption_height(int h) { def().grid.caption_height = h; return *this; }
  // A control array of n elements (numbered 1..n); element k lies (k-1)*dx, (k-1)*dy from the first.
  ControlRef& array(int n, int dx = 0, int dy = 0);

 private:
  FormDef* form_;
  std::size_t at_;
};

class FormDef {
 public:
  FormDef(std::string name, std::string caption_cp932, Rect rect);

  // The screen.
  FormDef& fit(FitClass c) { fit_ = c; return *this; }
  FormDef& frame(FrameStyle s) { frame_ = s; return *this; }
  FormDef& icon(std::string name) { icon_ = std::move(name); return *this; }
  FormDef& background(Color c) { background_ = c; return *this; }
  FormDef& font(std::string face_cp932, int size, int weight = 400);
  FormDef& hidden() { visible_ = false; return *this; }       // created hidden

  // Controls, in form order.  Names are unique within the screen (throws std::invalid_argument).
  ControlRef label(std::string name, Rect r, std::string caption = {});
  ControlRef field(std::string name, Rect r, std::string pattern);
  ControlRef edit(std::string name, Rect r, std::string text = {});
  ControlRef multi_edit(std::string name, Rect r, std::string text = {});
  ControlRef button(std::string name, Rect r, std::string caption);
  ControlRef image_button(std::string name, Rect r, std::string caption, std::string image = {});
  ControlRef fkey(std::string name, KeyPress key, Rect r, std::string caption = {});
  ControlRef fkey(std::string name, Key key, Rect r, std::string caption = {}) { return fkey(std::move(name), KeyPress{key}, r, std::move(caption)); }
  ControlRef check(std::string name, Rect r, std::string caption);
  ControlRef option(std::string name, Rect r, std::string caption, std::string group);
  ControlRef group_box(std::string name, Rect r, std::string caption = {});
  ControlRef rectangle(std::string name, Rect r);
  ControlRef combo(std::string name, Rect r, std::vector<std::string> items = {});
  ControlRef list(std::string name, Rect r, std::vector<std::string> items = {});
  ControlRef grid(std::string name, Rect r, int rows, std::vector<ColumnDef> cols);
  ControlRef scroll(std::string name, Rect r);
  ControlRef picture(std::string name, Rect r, std::string image = {});
  ControlRef timer(std::string name, int interval_ms);
  // A menu-bar item (parent empty) or an item of the drop-down of `parent`.
  ControlRef menu(std::string name, std::string caption, std::string parent = {});
  ControlRef print(std::string name);
  ControlRef add(ControlDef def);

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  Rect rect() const { return rect_; }
  FitClass fit_class() const { return fit_; }
  FrameStyle frame_style() const { return frame_; }
  const std::string& icon() const { return icon_; }
  Color background() const { return background_; }
  const Font& screen_font() const { return font_; }
  bool visible() const { return visible_; }
  const std::vector<ControlDef>& controls() const { return controls_; }
  std::vector<ControlDef>& controls() { return controls_; }
  const ControlDef* find(std::string_view name) const;

 private:
  std::string name_, caption_;
  Rect rect_;
  FitClass fit_ = FitClass::None;
  FrameStyle frame_ = FrameStyle::Normal;
  std::string icon_;
  Color background_ = colors::grey;
  Font font_;
  bool visible_ = true;
  std::vector<ControlDef> controls_;
};

}  // namespace hrb::form
