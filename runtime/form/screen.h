// An open screen: the screen's own properties (caption, place, state) and its controls in form
// order.  Created from a FormDef when a screen program is constructed; lives until it closes.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/form/control.h"
#include "runtime/form/definition.h"
#include "runtime/form/types.h"

namespace hrb::form {

class Program;
class Runtime;

class Screen {
 public:
  Screen(Runtime& rt, FormDef def);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Runtime& runtime() const { return *rt_; }
  const FormDef& def() const { return def_; }
  const std::string& name() const { return def_.name(); }
  // The library it came from ("HRB310"), or the program's name for the program's own screens.
  const std::string& library() const { return library_; }
  int id() const { return id_; }                  // the open's result, unique in the run
  Program* program() const { return program_; }
  Screen* opener() const { return opener_; }
  bool is_start_screen() const { return start_; }
  bool closing() const { return closing_; }       // a close is pending or running

  // ---- the screen's own properties (control 0)
  Control& self() { return *controls_.front(); }  // index 0: caption, rect, font, background
  std::string caption(std::size_t width = kTextWidth) const { return controls_.front()->text(width); }
  void set_caption(std::string_view cp932) { controls_.front()->set_text(cp932); }
  Rect rect() const { return controls_.front()->rect(); }
  void set_rect(Rect r) { controls_.front()->set_rect(r); }
  bool enabled() const { return controls_.front()->enabled(); }
  void set_enabled(bool on) { controls_.front()->set_enabled(on); }
  bool visible() const { return controls_.front()->visible(); }
  void set_visible(bool on);
  bool minimised() const { return minimised_; }
  void show(ShowMode mode);

  // ---- controls
  // Form order, index 0 the screen itself.
  const std::vector<Control*>& controls() const { return by_index_; }
  int control_count() const { return static_cast<int>(by_index_.size()); }
  Control& at(int index) const;                   // throws std::out_of_range
  // By name (element 1 of an array), or element `element` (1..n) of a control array.  Throws
  // std::out_of_range for a name the screen does not have.
  Control& control(std::string_view name) const;
  Control& control(std::string_view name, int element) const;
  Control* find(std::string_view name, int element = 0) const;
  int elements(std::string_view name) const;     // 1 for a plain control, 0 when unknown
  Control* focus() const { return focus_; }
  Control* function_key(KeyPress k) const;       // the function-key control bound to k
  // The items of the menu bar, in form order.
  std::vector<Control*> menu_bar() const;
  // How many of the user's typings into its controls the screen has taken (a field's, an edit
  // box's or a grid cell's, each as its typing ends and is taken; one refused or dropped is not):
  // a program tells by it whether anything was typed since a moment of its own, the same figure
  // typed again too.
  std::uint64_t typings_taken() const { return typings_; }

 private:
  friend class Runtime;
  friend class Control;
  friend class Program;

  Runtime* rt_;
  FormDef def_;
  ControlDef self_def_;          // the screen as control 0
  std::string library_;
  int id_ = 0;
  Program* program_ = nullptr;
  Screen* opener_ = nullptr;
  bool start_ = false;
  bool closing_ = false;
  bool closed_ = false;
  bool opened_ = false;          // OPENED has run
  bool minimised_ = false;
  int busy_ = 0;                 // handlers of this screen on the stack
  std::deque<std::unique_ptr<Control>> controls_;
  std::vector<Control*> by_index_;
  std::map<std::string, std::vector<Control*>, std::less<>> by_name_;
  Control* focus_ = nullptr;
  std::uint64_t typings_ = 0;    // typings_taken
};

}  // namespace hrb::form
