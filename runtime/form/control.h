// A live control of an open screen: its properties, read and set by the screen program, drawn
// by the front end.  One class serves every kind; an operation that makes no sense for a kind
// (a grid cell of a label) throws std::logic_error, so a wrong call shows up in the first test.
//
// What raises events (everything else raises nothing):
//   set_focus()      the target's EDIT runs before the call returns (not when it has the focus)
//   select(n)        on a combo box: SELCHANGE runs before the call returns
//   set_checked(true) on an unchecked option button: CLICK runs before the call returns
// Setting a text, a value, a check box, a scroll position or a grid selection raises nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/decimal/decimal.h"
#include "runtime/form/cell_store.h"
#include "runtime/form/definition.h"
#include "runtime/form/types.h"

namespace hrb {
class EditPattern;
}

namespace hrb::form {

class Screen;
class Runtime;

// Default width of a text read from a control, and of a grid cell text.
inline constexpr std::size_t kTextWidth = 256;
inline constexpr std::size_t kCellWidth = 56;

class Control {
 public:
  Control(Screen& screen, const ControlDef& def, int index, int element);
  ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // ---- identity
  ControlKind kind() const { return def_->kind; }
  const std::string& name() const { return def_->name; }
  int index() const { return index_; }          // form index (the screen is 0)
  int element() const { return element_; }      // 1..n in a control array, else 0
  const ControlDef& def() const { return *def_; }
  Screen& screen() const { return *screen_; }
  // "I-DATE", "I-DATE(3)" for an array element.
  std::string label() const;
  // The key that presses a function key: its row's key; in an array of function keys, element n
  // takes the function key n - 1 places after it (Shift+F1 … Shift+F8 for eight line keys).
  std::optional<KeyPress> key() const;

  // ---- geometry, font, colours
  Rect rect() const { return rect_; }
  void set_rect(Rect r);
  const Font& font() const { return font_; }
  int font_size() const { return font_.size; }
  void set_font_size(int size);
  int font_weight() const { return font_.weight; }
  void set_font_weight(int weight);
  Color back_color() const { return back_; }
  void set_back_color(Color c);
  Color fore_color() const { return fore_; }
  void set_fore_color(Color c);
  Align align() const;

  // ---- state
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool visible() const { return visible_; }
  void set_visible(bool on);
  // A function key that offers nothing: its caption is blank or only a key's name ("F6", "PF6",
  // half- or full-width), so the user is told of no function.  The front end draws such a key
  // disabled whatever its enabled setting, the way screens show a key they have no use for (a
  // CLICK bound to it, often an empty one or one that only gives the focus back, stays bound: the
  // key pressed on the keyboard still raises it).
  bool offers_nothing() const;
  bool display_only() const { return def_->display_only; }
  // Whether Tab stops on the control: one the user may focus whose row (or else its kind) makes it
  // a tab stop, and a display-only control whose row says tab_stop(true) (Tab shows where it is;
  // it still takes no typing and no focus by a click).
  bool tab_stop() const;
  // Moves the focus of this control's screen here; the keys go to it while that screen is the
  // active one (the focus leaves the window order as it is).  The target's EDIT runs before
  // this returns.  A control that already has the focus raises
  // nothing.  A disabled control, or a kind that takes no focus, refuses: returns false.
  // Hidden fields may take the focus this way.
  bool set_focus();
  bool has_focus() const;
  // Whether the user can give it the focus by a click or Tab (enabled, shown, not display-only,
  // in an enabled screen).
  bool accepts_user_focus() const;
  bool takes_focus() const;     // the kind can hold the focus at all

  // ---- text.  Captions of labels, buttons, check and option buttons, group boxes, menu
  // items and the screen; the content of fields, edit boxes and combo boxes.
  // text(width): CP932 cut at a character boundary and padded with spaces to `width`.
  std::string text(std::size_t width = kTextWidth) const;
  void set_text(std::string_view cp932);
  std::string caption(std::size_t width = kTextWidth) const { return text(width); }
  void set_caption(std::string_view cp932) { set_text(cp932); }
  // What the user sees (a field through its pattern, the typed input while editing, a combo's
  // selected item, "[x] caption" for a ticked check box ...), CP932 without padding.
  std::string display_text() const;

  // ---- formatted fields (and number-like use of edit boxes)
  // The value: signed, 14 integer and 4 decimal digits; what is typed counts as soon as it is
  // typed (while it is no figure yet, "1,2" or "-", the field reads what it held before); a blank
  // field reads 0.
  Decimal value() const;
  // Sets the value and ends an edit in progress.  A numeric field shows it through its pattern
  // when the pattern holds it whole (decimals beyond the pattern's are dropped); a figure too
  // wide for it (or negative in a pattern without a sign) shows the overflow mark, '*' in every
  // digit place and a negative figure's minus before them (EditPattern::overflow_mark), as a
  // printed field too narrow for its figure does, never its low digits, and
  // value() reads the whole figure.  Setting the field again or typing into it ends the mark;
  // what the user types stays limited to the pattern's digits.  set_text of a number keeps the
  // same rule.
  void set_value(Decimal v);
  // Puts back what the user's last edit replaced, as the field (or that grid cell) stood before
  // the edit was typed: a program that refuses what was typed (in its RETURN) so leaves nothing
  // of it in the field.  Nothing when no edit was taken since the program last set the field (or
  // that cell).
  void take_back_edit();
  // The parts of a date the user typed into what the field holds (a grid: the cell at `row`,
  // `col`), counted from its last (EditPattern::Typed::parts: "0000/10/01" three, "10/1" two),
  // while the program has not set it since the typing settled there; 0 when the program set
  // it, when nothing was typed into it and when it is no date.  A screen that completes a date
  // typed short so completes only the parts the user left out, and checks a year typed, 0 too,
  // as typed.
  int typed_date_parts() const;
  int typed_date_parts(int row, int col) const;
  bool overflow() const { return overflow_; }   // the overflow mark is shown
  // How many of the user's typings the control has taken (Screen::typings_taken counts them for
  // the whole screen), and, of a grid, how many into the cell at `row`, `col`: a program tells by
  // them which of its controls or cells the user typed into since a moment of its own, the same
  // figure typed again too.
  std::uint64_t typings_taken() const { return typings_; }
  std::uint64_t typings_taken(int row, int col) const;
  bool blank() const;                   // the field shows nothing
  void clear();                         // shows nothing, reads 0
  const EditPattern* pattern() const { return pattern_.get(); }
  bool editing() const { return editing_; }
  const std::string& input() const { return input_; }   // the raw input while editing

  // ---- check boxes and option buttons
  bool checked() const { return checked_; }
  void set_checked(bool on);

  // ---- list boxes and combo boxes: items counted from 1, 0 = none selected
  int item_count() const { return static_cast<int>(items_.size()); }
  std::string item(int n, std::size_t width = kTextWidth) const;
  int add_item(std::string_view cp932);             // its number (sorted lists: where it went)
  void insert_item(int n, std::string_view cp932);
  void remove_item(int n);
  void clear_items();
  int selected() const { return selected_; }
  void select(int n);                               // combo: SELCHANGE runs (n >= 1)
  const std::vector<std::string>& items() const { return items_; }

  // ---- scroll bars
  int scroll_pos() const { return scroll_pos_; }
  void set_scroll_pos(int pos);                     // kept inside the range
  int scroll_min() const { return scroll_min_; }
  int scroll_max() const { return scroll_max_; }
  void set_scroll_range(int min, int max);
  int small_step() const { return small_step_; }
  int large_step() const { return large_step_; }
  void set_scroll_steps(int small, int large);

  // ---- grids: rows 1..rows(), columns 1..cols(); row 0 and column 0 are the captions
  int rows() const { return rows_; }
  void set_rows(int n);                             // cells beyond the new count are dropped
  int cols() const { return cols_; }
  void set_cols(int n);
  std::string cell(int row, int col, std::size_t width = kCellWidth) const;
  void set_cell(int row, int col, std::string_view cp932);
  // A number cell: shown through the column's pattern (plain digits when it has none), by the
  // rule of set_value: a figure the pattern does not hold shows the overflow mark.  Read back
  // from what the cell shows, a blank cell reading 0, a cell showing the mark its whole figure.
  Decimal cell_value(int row, int col) const;
  void set_cell_value(int row, int col, Decimal v);
  // The same through a pattern given (a total wider than the figures it sums, a column's pattern
  // looked up once for thousands of cells).
  void set_cell_value(int row, int col, Decimal v, const EditPattern& through);
  std::string cell_display(int row, int col) const;     // without padding
  Color cell_back_color(int row, int col) const;
  void set_cell_back_color(int row, int col, Color c);
  // The background behind a cell's text: the front end draws one background per cell.
  void set_cell_text_back_color(int row, int col, Color c) { set_cell_back_color(row, col, c); }
  Color cell_fore_color(int row, int col) const;
  void set_cell_fore_color(int row, int col, Color c);
  int current_row() const { return cur_row_; }
  int current_col() const { return cur_col_; }
  // Places the cursor on a cell and scrolls it into view; raises nothing.  Text being typed
  // into the current cell is taken into it first.  The user's next key into a cell placed so
  // (or into the cell whose typing was taken) enters it: EDIT runs first.
  void select_cell(int row, int col);
  int click_row() const { return click_row_; }
  int click_col() const { return click_col_; }
  // Gives a number column another numeric picture than its row's, for what the grid holds now (a
  // table whose fields have fewer digits than another's the grid shows): its cells are typed into
  // and shown through it from here on; a column of dates holds dates through it.  A column of
  // text takes none (std::logic_error).
  void set_col_pattern(int col, std::string_view pattern);
  bool col_enabled(int col) const;
  void set_col_enabled(int col, bool on);
  // Whether the user can type into a cell: its column enabled and the cell not shut on its own
  // (a row whose record has no field behind that column).  A shut cell takes the cursor and no
  // key; the program's own set_cell still fills it.
  bool cell_enabled(int row, int col) const;
  void set_cell_enabled(int row, int col, bool on);
  int col_width(int col) const;
  void set_col_width(int col, int width);
  int top_row() const { return top_row_; }          // first data row shown
  // Pixels of a data row and of the caption row: the design's, scaled with the screen when it
  // is fitted; a grid made shorter or taller by its program shows fewer or more rows of them.
  int row_height() const { return row_height_; }
  int caption_height() const { return caption_height_; }
  void set_row_heights(int row, int caption);
  int visible_rows() const;                         // data rows the grid shows at once
  // The cell being edited by the user, when the grid has the focus and a key was typed.
  bool cell_editing() const { return editing_; }

  // ---- timers: repeat every interval while active, also while the screen is hidden or disabled
  bool active() const { return active_; }
  void set_active(bool on);
  int interval() const { return interval_; }
  void set_interval(int ms);

  // ---- pictures and image buttons
  const std::string& image() const { return image_; }
  void set_image(std::string_view name);

  // ---- screen-print control: prints the screen (its grids with all their rows) under a heading
  void set_heading(std::string_view cp932);
  const std::string& heading() const { return text_; }
  int print_start();          // negative: no printer can be used
  int print_sheet();          // negative: the print failed
  int print_stop();

  // ---- menu items
  Control* menu_parent() const;                     // nullptr for a bar item
  std::vector<Control*> menu_children() const;

 private:
  friend class Screen;
  friend class Runtime;
  void need(bool ok, const char* what) const;
  void need_grid(int row, int col) const;
  std::string shown_number() const;
  bool shows(Decimal v) const;             // the field shows v whole (its pattern, or a completed date's century kept)
  void changed(int what);
  void start_edit();                     // raw input starts from empty (typing replaces)
  void commit_edit();                    // the raw input becomes the value / text
  // The pattern the typing is read through: a numeric field's, or the number column's of the
  // grid's current cell; nullptr for a text.
  const EditPattern* typed_pattern() const;
  // Whether what was typed, read so, names a day where the field or the current cell's column
  // is declared what its date names (Date), in the years it counts in (its program's, where it
  // gives them: Program::date_years_of; none, and no date is taken); a blank, 0 typed as its
  // digits and a date declared no such thing pass.
  bool names_a_day(const EditPattern::Typed& t) const;
  // What the program's rule makes of a date typed into the field or the current cell where its
  // program completes it (Program::completes_date); none for a blank, 0 typed as its digits,
  // what is no figure and any other date or control.
  std::optional<DateMade> made_date(const EditPattern::Typed& t) const;
  // The end of the typing into a number control: what was typed is read by its pattern's grammar
  // (EditPattern::read_typed) and, when it is no figure the pattern holds, a figure with more
  // digits than the pattern holds or, in a date pattern, no date, refused with a box that says
  // why, so that nothing of it is stored.  `keep`: the user stays where they typed (the input
  // that left the typing is dropped), and a figure too wide or no date stays as typed for them
  // to mend; what is no figure, and everything when the program moves away, is dropped, so the
  // control shows and reads what it did before.  True when it refused; false with nothing
  // typed, a blank edit (it clears) or a figure.  Every way out of the typing asks it: the
  // runtime's user input (Runtime::user_input) before the action, commit_edit for the
  // program's moves.  A date its program completes is refused where the program's rule refuses
  // it, with the rule's text; `made` receives what the rule made of a date it took.
  bool refuse_typed(bool keep, std::optional<DateMade>* made = nullptr);
  // What is being typed is dropped, unchecked and untaken: the control shows and reads what it
  // did before the user typed (a close that takes the focus: Program::on_close).
  void drop_edit();
  bool type_char(std::string_view ch);   // false: refused
  void backspace();
  std::size_t cell_at(int row, int col) const { return static_cast<std::size_t>(row) * (cols_ + 1) + col; }

  Screen* screen_;
  const ControlDef* def_;
  int index_, element_;
  Rect rect_;
  Font font_;
  Color fore_, back_;
  bool enabled_, visible_;
  std::string text_;                        // caption, edit text, combo text, print heading
  std::string image_;
  std::shared_ptr<const EditPattern> pattern_;
  Decimal value_;
  bool blank_ = true;
  bool overflow_ = false;                   // the figure shows as the overflow mark
  bool editing_ = false;                    // raw input in progress
  bool fresh_ = true;                       // the next key starts a new edit (replaces)
  bool returned_ = false;                   // a RETURN ran, or a grid's typing was taken: the next key raises EDIT first
  std::string input_;
  // What the user's last edit replaced (take_back_edit): a field's value or text, or a cell's text.
  struct Replaced {
    bool held = false;
    Decimal value;
    bool blank = true;
    std::string text;
    int row = 0, col = 0;
    bool overflow = false;    // the field or cell showed the overflow mark of `value`
    int date_parts = 0;       // the parts of a date the edit typed (typed_date_parts)
  };
  Replaced replaced_;
  bool checked_ = false;
  std::vector<std::string> items_;
  int selected_ = 0;
  int scroll_pos_ = 0, scroll_min_ = 0, scroll_max_ = 100, small_step_ = 1, large_step_ = 10;
  int rows_ = 0, cols_ = 0;
  CellStore cells_;                         // (rows+1) x (cols+1), trailing blanks dropped
  std::map<std::pair<int, int>, Decimal> marked_;   // the whole figures of cells showing the overflow mark
  std::vector<int> col_widths_;             // 0..cols
  int row_height_ = 20, caption_height_ = 20;
  std::vector<bool> col_enabled_;           // 0..cols
  std::vector<const EditPattern*> col_patterns_;   // 0..cols: a number column's picture, else nullptr
  std::set<std::pair<int, int>> shut_cells_;   // cells of enabled columns that take no typing
  struct CellColors { std::optional<Color> back, fore; };
  std::map<std::pair<int, int>, CellColors> cell_colors_;
  int cur_row_ = 0, cur_col_ = 0, click_row_ = 0, click_col_ = 0, top_row_ = 1;
  int entered_row_ = 0, entered_col_ = 0;   // grids: the cell whose EDIT ran last
  std::uint64_t typings_ = 0;               // typings_taken
  std::map<std::pair<int, int>, std::uint64_t> cell_typings_;   // grids: typings_taken(row, col)
  bool active_ = false;
  int interval_ = 0;
  std::int64_t due_ms_ = 0;                 // timers: next tick
};

}  // namespace hrb::form
