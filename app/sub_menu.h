// The two sub-menus, screens of the program opened from a main menu: GBCDMENU (external account
// codes, from the setup menu) and GKMENU (dairy-cattle depreciation, from the year-end menu).
// They read the company once when they open; their entries open module screens with the same
// open step as the main menus; F12 only closes them.
#pragma once

#include <span>
#include <string_view>

#include "app/menu_defs.h"
#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/form/program.h"

namespace hrb::app {

struct SubMenuSpec {
  std::string_view name;               // "GBCDMENU"
  std::string_view caption;            // UTF-8
  form::Rect rect;
  std::span<const Entry> entries;
  form::Rect syori, label16, image3, pf12, gjnm, gjcd;
  bool hides_while_child_open;         // GBCDMENU hides itself; GKMENU stays visible, disabled
  bool focus_timer;                    // TIMER3 (GBCDMENU)
  int hidden_entry;                    // an entry whose button is never shown (GKMENU: 3); 0 none
};

class SubMenu : public form::Program {
 public:
  SubMenu(form::Runtime& rt, const SubMenuSpec& spec);
  static form::FormDef layout(const SubMenuSpec& spec);

 private:
  void opened();
  void read_jm();
  void run_entry(int number);
  void open_dllsheet();
  void closechild();
  void focus_syori();

  const SubMenuSpec& spec_;
  common::FileIds ids_;
  DJM::Rec jm_;
  bool available_ = false;
};

class GBCDMENU : public SubMenu {
 public:
  explicit GBCDMENU(form::Runtime& rt) : SubMenu(rt, spec()) {}
  static const SubMenuSpec& spec();
};

class GKMENU : public SubMenu {
 public:
  explicit GKMENU(form::Runtime& rt) : SubMenu(rt, spec()) {}
  static const SubMenuSpec& spec();
};

}  // namespace hrb::app
