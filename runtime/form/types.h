// Plain types of the form model: geometry, colours, fonts, control kinds, events and keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hrb::form {

// Geometry in pixels: a screen's place on the display, a control's place inside its screen.
struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};
struct Size {
  int width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};
// How far a control lies from another (an element of a control array from the row's place).
struct Offset {
  int dx = 0, dy = 0;
};

// A colour as screens exchange it: four bytes red, green, blue, kind.  Kind 0 is a plain RGB
// colour; other kinds are kept and passed to the front end as they are (it draws the RGB part).
struct Color {
  std::uint8_t r = 0, g = 0, b = 0, kind = 0;
  static constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 0}; }
  // The four bytes as they lie in a record, and back.
  void put(char* four) const { four[0] = char(r); four[1] = char(g); four[2] = char(b); four[3] = char(kind); }
  static Color from(const char* four) {
    return {std::uint8_t(four[0]), std::uint8_t(four[1]), std::uint8_t(four[2]), std::uint8_t(four[3])};
  }
  friend bool operator==(const Color&, const Color&) = default;
};
namespace colors {
inline constexpr Color black = Color::rgb(0, 0, 0);
inline constexpr Color white = Color::rgb(255, 255, 255);
inline constexpr Color grey = Color::rgb(192, 192, 192);      // the usual screen background
inline constexpr Color yellow = Color::rgb(255, 255, 0);
inline constexpr Color red = Color::rgb(255, 0, 0);
}  // namespace colors

// Font: face name as the screens name it (CP932, e.g. "ＭＳ ゴシック"; the Qt front end maps
// the MS names to the IPA fonts), size in pixels, weight 400 normal / 700 bold.
struct Font {
  std::string face;
  int size = 12;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class ControlKind : std::uint8_t {
  Screen,
  Label,
  Field,          // formatted field: a value shown through its edit pattern
  Edit,           // edit box: one line of text
  MultiEdit,      // multi-line edit
  Button,         // push button
  ImageButton,
  FunctionKey,    // function-key button, pressed by its bound key too
  CheckBox,
  OptionButton,
  GroupBox,
  Rectangle,
  Combo,          // combo box (drop-down list, editable or not)
  List,           // list box
  Grid,
  ScrollBar,
  Picture,
  Timer,
  MenuItem,       // an item of the menu bar or of one of its drop-downs
  Print,          // screen-print control (not drawn)
};
std::string_view kind_name(ControlKind k);   // "field", "grid" ... (dumps, error messages)

// Events.  Their numeric codes depend on the control kind (event_code()).
enum class Event : std::uint8_t {
  Start, Opened, Close, CloseChild,                     // the screen
  Click, DblClick, Edit, Return, Change, SelChange, EndScroll, Timer,
};
std::string_view event_name(Event e);                   // "CLICK", "CLOSECHILD" ...
std::optional<Event> event_from_name(std::string_view name);
// The code of an event on a kind of control, 0 when that kind has no such event:
// screen START 1038, OPENED 1036, CLOSE 1037, CLOSECHILD 1049; CLICK 1; DBLCLICK 2;
// formatted fields EDIT 1, RETURN 7; edit boxes and combo boxes EDIT 26, RETURN 27, CHANGE 7;
// SELCHANGE 8 on lists and combo boxes; grids CLICK 1, DBLCLICK 2, RETURN 7, EDIT 8;
// scroll bars CHANGE 7, ENDSCROLL 13; timers TIMER 12.
int event_code(ControlKind kind, Event e);

// Keys the model acts on.  Characters are typed as text (Runtime::type_text).
enum class Key : std::uint8_t {
  Enter, Tab, Esc, Backspace, Delete, Space,
  Up, Down, Left, Right, PageUp, PageDown, Home, End,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
struct KeyPress {
  Key key = Key::Enter;
  bool shift = false;
  bool ctrl = false;
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};
constexpr KeyPress shift(Key k) { return {k, true, false}; }
constexpr KeyPress ctrl(Key k) { return {k, false, true}; }
// "Enter", "F12", "Shift+F3", "Ctrl+F8" ... and back.
std::optional<KeyPress> parse_key(std::string_view name);
std::string key_name(KeyPress k);
inline Key fkey(int n) { return static_cast<Key>(static_cast<int>(Key::F1) + n - 1); }   // n = 1..12

// Show modes of a screen (the Windows numbers): 0 hide, 1 show normally, 6 minimise.  Other
// Windows numbers are taken as show (3, 5, 9 ...) or minimise (2, 7).
enum class ShowMode : std::uint8_t { Hide = 0, Show = 1, Minimise = 6 };
ShowMode show_mode_from(int windows_number);

// Screen fitting classes (the common fitting procedure reads them) and frame styles.
enum class FitClass : std::uint8_t { None, Class0, Class1, Fixed };
enum class FrameStyle : std::uint8_t { Normal, Dialog, Fixed, None };

// Text alignment of a control's content.
enum class Align : std::uint8_t { Default, Left, Center, Right };
// Input-method state a field asks for when it takes the focus.
enum class Ime : std::uint8_t { Default, On, Off };

// Message boxes: the style number is the Windows one.
namespace box {
inline constexpr int OK = 0, OKCancel = 1, YesNoCancel = 3, YesNo = 4;
inline constexpr int IconStop = 16, IconQuestion = 32, IconExclamation = 48, IconInformation = 64;
inline constexpr int DefaultButton2 = 256, DefaultButton3 = 512;
// Answers.
inline constexpr int IdOK = 1, IdCancel = 2, IdYes = 6, IdNo = 7;
}  // namespace box

// The file dialog's flags beside the Windows ones: ChooseFolder asks for a folder instead of a
// file (the path returned names the folder).
namespace dialog {
inline constexpr int ChooseFolder = 0x10000;
}  // namespace dialog

}  // namespace hrb::form
