// The entries of the program's menus as data: which processing number, image button and drop-down
// item each entry has, where its button lies and what it opens.  The tables are in menu_tables.cpp;
// the menus' procedures (main_menu.cpp, sub_menu.cpp) read them.
#pragma once

#include <span>
#include <string_view>

#include "runtime/form/types.h"

namespace hrb::app {

// One entry of a menu.  Texts are UTF-8 (the menus turn them into CP932 when they build the form).
struct Entry {
  int number;                   // processing number typed into I-SYORI
  std::string_view button;      // its image button
  form::Rect rect;              // the button's design place and size
  int font_size;                // of the button's caption (ＭＳ Ｐ明朝 / ＭＳ Ｐゴシック)
  std::string_view caption;     // the button's caption lines, ended by CR LF where they are
  std::string_view library;     // module library file ("HRB310.DLL"); empty: a screen of the program
  std::string_view screen;      // screen to open ("HRB310", "GBCDMENU"); empty: opens no screen
};

// A drop-down item of a menu's own bar item: it runs the entry of `entry` (0: only moves the focus).
struct Item {
  std::string_view name;
  std::string_view caption;     // UTF-8
  int entry;
};

namespace tables {
extern const Entry kSetupEntries[9];
extern const Item kSetupItems[7];
extern const Entry kDailyEntries[14];
extern const Item kDailyItems[13];
extern const Entry kYearEndEntries[13];
extern const Item kYearEndItems[10];
extern const Entry kDataEntries[8];
extern const Item kDataItems[6];
extern const Entry kExternalCodeEntries[3];
extern const Entry kDairyEntries[4];
}  // namespace tables

// The entry of a number in a table; nullptr when the table has none.
const Entry* find_entry(std::span<const Entry> entries, int number);

}  // namespace hrb::app
