#include "runtime/form/types.h"

#include <array>
#include <cctype>
#include <string>

namespace hrb::form {

std::string_view kind_name(ControlKind k) {
  switch (k) {
    case ControlKind::Screen: return "screen";
    case ControlKind::Label: return "label";
    case ControlKind::Field: return "field";
    case ControlKind::Edit: return "edit";
    case ControlKind::MultiEdit: return "multi-edit";
    case ControlKind::Button: return "button";
    case ControlKind::ImageButton: return "image-button";
    case ControlKind::FunctionKey: return "fkey";
    case ControlKind::CheckBox: return "check";
    case ControlKind::OptionButton: return "option";
    case ControlKind::GroupBox: return "group";
    case ControlKind::Rectangle: return "rectangle";
    case ControlKind::Combo: return "combo";
    case ControlKind::List: return "list";
    case ControlKind::Grid: return "grid";
    case ControlKind::ScrollBar: return "scroll";
    case ControlKind::Picture: return "picture";
    case ControlKind::Timer: return "timer";
    case ControlKind::MenuItem: return "menu";
    case ControlKind::Print: return "print";
  }
  return "?";
}

namespace {
constexpr std::array<std::string_view, 12> kEventNames = {
    "START", "OPENED", "CLOSE", "CLOSECHILD", "CLICK", "DBLCLICK",
    "EDIT", "RETURN", "CHANGE", "SELCHANGE", "ENDSCROLL", "TIMER"};
}

std::string_view event_name(Event e) { return kEventNames.at(static_cast<std::size_t>(e)); }

std::optional<Event> event_from_name(std::string_view name) {
  for (std::size_t i = 0; i < kEventNames.size(); ++i)
    if (kEventNames[i] == name) return static_cast<Event>(i);
  return std::nullopt;
}

int event_code(ControlKind kind, Event e) {
  using K = ControlKind;
  switch (kind) {
    case K::Screen:
      switch (e) {
        case Event::Start: return 1038;
        case Event::Opened: return 1036;
        case Event::Close: return 1037;
        case Event::CloseChild: return 1049;
        default: return 0;
      }
    case K::Field:
      return e == Event::Edit ? 1 : e == Event::Return ? 7 : 0;
    case K::Edit:
      return e == Event::Edit ? 26 : e == Event::Return ? 27 : e == Event::Change ? 7 : 0;
    case K::MultiEdit:
      return e == Event::Edit ? 26 : e == Event::Change ? 7 : 0;
    case K::Combo:
      return e == Event::Edit ? 26 : e == Event::Return ? 27 : e == Event::Change ? 7 : e == Event::SelChange ? 8 : 0;
    case K::List:
      return e == Event::SelChange ? 8 : e == Event::DblClick ? 2 : 0;
    case K::Grid:
      return e == Event::Click ? 1 : e == Event::DblClick ? 2 : e == Event::Return ? 7 : e == Event::Edit ? 8 : 0;
    case K::ScrollBar:
      return e == Event::Change ? 7 : e == Event::EndScroll ? 13 : 0;
    case K::Timer:
      return e == Event::Timer ? 12 : 0;
    case K::Label:
    case K::Button:
    case K::ImageButton:
    case K::FunctionKey:
    case K::CheckBox:
    case K::OptionButton:
    case K::Picture:
    case K::MenuItem:
      return e == Event::Click ? 1 : 0;
    case K::GroupBox:
    case K::Rectangle:
    case K::Print:
      return 0;
  }
  return 0;
}

namespace {
struct KeyNameEntry { Key key; std::string_view name; };
constexpr KeyNameEntry kKeyNames[] = {
    {Key::Enter, "Enter"}, {Key::Tab, "Tab"}, {Key::Esc, "Esc"}, {Key::Backspace, "Backspace"},
    {Key::Delete, "Delete"}, {Key::Space, "Space"}, {Key::Up, "Up"}, {Key::Down, "Down"},
    {Key::Left, "Left"}, {Key::Right, "Right"}, {Key::PageUp, "PageUp"}, {Key::PageDown, "PageDown"},
    {Key::Home, "Home"}, {Key::End, "End"},
    {Key::F1, "F1"}, {Key::F2, "F2"}, {Key::F3, "F3"}, {Key::F4, "F4"}, {Key::F5, "F5"}, {Key::F6, "F6"},
    {Key::F7, "F7"}, {Key::F8, "F8"}, {Key::F9, "F9"}, {Key::F10, "F10"}, {Key::F11, "F11"}, {Key::F12, "F12"},
};

bool iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

std::optional<KeyPress> parse_key(std::string_view name) {
  KeyPress k;
  for (;;) {
    std::size_t plus = name.find('+');
    if (plus == std::string_view::npos) break;
    std::string_view mod = name.substr(0, plus);
    if (iequal(mod, "Shift")) k.shift = true;
    else if (iequal(mod, "Ctrl") || iequal(mod, "Control")) k.ctrl = true;
    else return std::nullopt;
    name.remove_prefix(plus + 1);
  }
  if (iequal(name, "Return")) name = "Enter";
  if (iequal(name, "Escape")) name = "Esc";
  for (const KeyNameEntry& e : kKeyNames) {
    if (iequal(e.name, name)) {
      k.key = e.key;
      return k;
    }
  }
  return std::nullopt;
}

std::string key_name(KeyPress k) {
  std::string s;
  if (k.ctrl) s += "Ctrl+";
  if (k.shift) s += "Shift+";
  for (const KeyNameEntry& e : kKeyNames)
    if (e.key == k.key) return s + std::string(e.name);
  return s + "?";
}

ShowMode show_mode_from(int n) {
  switch (n) {
    case 0: return ShowMode::Hide;
    case 2:
    case 6:
    case 7: return ShowMode::Minimise;
    default: return ShowMode::Show;
  }
}

}  // namespace hrb::form
