// The frame the four main menus share: the company's code and name at the top, one image button
// per entry, the menu bar, the processing-number field I-SYORI and the keys F1-F4 (switch to menu
// 1-4) and F12 (leave the program).
//
// A menu is opened by the start controller for MENU-REQUEST-NO, which it copies into
// MENU-LAST-NO and sets to 0; a switch or an exit sets the request and closes the menu, and the
// controller acts on it.  An entry writes its library and screen into SYS-OPEN-DLL-NAME and
// SYS-OPEN-SHEET-NAME and performs the open step, which takes and blanks them, opens the screen
// as the menu's child and hides and disables the menu; when the child closes the menu shows
// itself again, reads the company again and opens at once whatever open request the child left.
//
// Each menu is a subclass that gives its tables and overrides the steps where it differs.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "app/menu_defs.h"
#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/form/program.h"

namespace hrb::app {

struct MenuSpec {
  int number;                          // 1 setup, 2 daily, 3 year end, 4 data
  std::string_view name;               // "NRMENU1"
  std::string_view caption;            // UTF-8
  form::Rect rect;                     // design place and size of the screen
  std::span<const Entry> entries;
  std::span<const Item> items;         // the drop-down of the menu's own bar item
  form::Rect gzei, gasan;
  bool gzei_bold;
  std::string_view help_menu;          // "MENU5" in the setup menu, "MENUH" in the others
  std::string_view focus_timer;        // the 50 ms timer that brings the focus back; empty: none
  int update_timer_ms;                 // the data menu's TIMER3 before the update installer; 0: none
};

class MainMenu : public form::Program {
 public:
  MainMenu(form::Runtime& rt, const MenuSpec& spec);

  // The form of a menu, built from its spec (also for tests and pictures).
  static form::FormDef layout(const MenuSpec& spec);

 protected:
  // ---- the steps a menu may change
  virtual void opened();                 // OPENED
  virtual void read_jm();                // the company-master step
  virtual void availability();           // which entries the company allows (after read_jm)
  virtual void run_entry(int number);    // RUN-BTNn
  virtual void button_clicked(const Entry& e);   // IMBTNn-CLICK
  virtual void closechild();             // CLOSECHILD
  virtual void version();                // MENUH-VER-CLICK
  virtual bool version_moves_focus() const { return true; }
  virtual bool version_is_own_child() const { return false; }   // the setup menu notes "VER"
  // After a screen of the program (a sub-menu, the setup menu's version screen) has closed.
  virtual void own_child_closed() {}
  // Values an entry writes before it opens its screen (ENTRY-MODE ...).
  virtual void before_open(int number) { (void)number; }
  // The library and screen an entry opens (the year-end menu chooses entry 2's by business type).
  virtual std::pair<std::string_view, std::string_view> target(const Entry& e) const { return {e.library, e.screen}; }
  // Opens a screen of the program itself (a sub-menu) as the menu's child.
  void open_own_screen(std::string_view name);

  // ---- pieces of the frame
  void open_dllsheet();                  // the open step
  // Whether the control file still names the company the menu holds; otherwise the open request
  // is dropped, the user told that another program changed the current company and the company
  // read again (false).
  bool company_unchanged();
  void request(std::string_view library, std::string_view screen);   // SYS-OPEN-DLL-NAME / -SHEET-NAME
  bool request_pending() const;          // SYS-OPEN-DLL-NAME not blank
  void focus_syori();
  void blank_dll_name();                 // SYS-OPEN-DLL-NAME to blanks
  void enable_button(int number, bool on);
  void show_company();                   // GJCD, GJNM, GASAN from the record area
  void show_tax_note();                  // GZEI from the record area
  void blank_company();                  // GJCD, GJNM, GASAN blank
  virtual bool off(int number) const;    // ENTRY-OFF-FLAGS
  virtual void set_off(int number, bool off);   // the flag and the entry's button together
  void set_all_off(bool off);
  void start_focus_timer();              // TIMER3 (daily, year end) or TIMER4 (data)
  void switch_to(int number, bool by_key);
  void leave();                          // F12, 終了
  const Entry* entry(int number) const { return find_entry(spec_.entries, number); }
  const MenuSpec& spec() const { return spec_; }
  void set_request_no(int n);
  void copy_request_to_last();

  common::FileIds ids_;
  DJM::Rec jm_;                          // the company master record of the last company step
  std::string child_;                    // MENU-CHILD-NAME: a screen of the program now open
  std::map<int, bool> off_;              // ENTRY-OFF-FLAGS

 private:
  void bind_all();
  void syori_return();
  const MenuSpec& spec_;
};

}  // namespace hrb::app
