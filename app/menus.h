// The four main menus: setup NRMENU1, daily NRMENU2, year end NRMENU3, data NRMENU4.
#pragma once

#include "app/main_menu.h"

namespace hrb::app {

// Setup: with no company only 新規事業所作成 (1) and 外部コード保守 (10) are offered.
class NRMENU1 : public MainMenu {
 public:
  explicit NRMENU1(form::Runtime& rt);
  static const MenuSpec& spec();

 protected:
  void availability() override;
  void before_open(int number) override;
  bool version_is_own_child() const override { return true; }
};

// Daily work: every entry needs a company; 部門別損益 (13) also a first department.
class NRMENU2 : public MainMenu {
 public:
  explicit NRMENU2(form::Runtime& rt);
  static const MenuSpec& spec();

 protected:
  void availability() override;
  void before_open(int number) override;
};

// Year end: the entries follow the company's legal form, consumption-tax method and dairy cattle.
class NRMENU3 : public MainMenu {
 public:
  explicit NRMENU3(form::Runtime& rt);
  static const MenuSpec& spec();

 protected:
  void availability() override;
  std::pair<std::string_view, std::string_view> target(const Entry& e) const override;
  void button_clicked(const Entry& e) override;
  bool version_moves_focus() const override { return false; }
  void own_child_closed() override { focus_syori(); }
};

// Data management: its own company step, the fixed-asset check after each child, the update.
class NRMENU4 : public MainMenu {
 public:
  explicit NRMENU4(form::Runtime& rt);
  static const MenuSpec& spec();

 protected:
  void opened() override;
  void read_jm() override;
  void run_entry(int number) override;
  void button_clicked(const Entry& e) override;
  void closechild() override;
  bool version_moves_focus() const override { return false; }
  bool off(int number) const override;
  void set_off(int number, bool off) override;

 private:
  bool fixed_asset_check();        // false: the return ends here
  void update_timer();             // TIMER3: the update installer
  void set_mark(int number, bool off);   // the mark alone, not the button
};

}  // namespace hrb::app
