/*
 * Builds a screen's controls from its form definition and answers lookups by form index, by name
 * and element, or by bound key. The controls are owned by one container, while the index and name
 * tables hold plain pointers into it, so all three are filled together in the constructor. Changes
 * of visibility are written to control 0, the screen itself, and then reported to the run time.
 */
#include "runtime/form/screen.h"

#include <map>
#include <stdexcept>

#include "runtime/form/runtime.h"

namespace hrb::form {

Screen::Screen(Runtime& rt, FormDef def) : rt_(&rt), def_(std::move(def)) {
  self_def_.kind = ControlKind::Screen;
  self_def_.name = def_.name();
  self_def_.rect = def_.rect();
  self_def_.caption = def_.caption();
  self_def_.font = def_.screen_font();
  self_def_.back = def_.background();
  self_def_.visible = def_.visible();
  // Must be added before the others: form index 0 is taken to be the screen everywhere below.
  controls_.push_back(std::make_unique<Control>(*this, self_def_, 0, 0));
  by_index_.push_back(controls_.back().get());
  int index = 1;
  for (const ControlDef& d : def_.controls()) {
    std::vector<Control*>& named = by_name_[d.name];
    for (int e = 1; e <= d.array; ++e) {
      // Elements count from 1, and a plain control gets 0. With two plain controls ahead, an array
      // of 3 takes form indexes 3 to 5 as elements 1 to 3.
      controls_.push_back(std::make_unique<Control>(*this, d, index++, d.array > 1 ? e : 0));
      by_index_.push_back(controls_.back().get());
      named.push_back(controls_.back().get());
    }
  }
  // One ticked option button a group: the first the table ticks.
  std::map<std::string, bool> ticked;
  // If A and B of one group are both ticked, A stays and B is cleared.
  for (const auto& c : controls_) {
    if (c->kind() != ControlKind::OptionButton || !c->checked_) continue;
    bool& taken = ticked[c->def_->group];
    if (taken) c->checked_ = false;
    taken = true;
  }
}

Screen::~Screen() = default;

void Screen::set_visible(bool on) {
  Control& s = *controls_.front();
  if (s.visible_ == on) return;
  s.visible_ = on;
  rt_->screen_visibility_changed(*this);
}

void Screen::show(ShowMode mode) {
  switch (mode) {
    case ShowMode::Hide:
      set_visible(false);
      break;
    case ShowMode::Show:
      minimised_ = false;
      // Set directly, since set_visible returns early on a visible screen and a minimised one
      // would then be restored unannounced.
      controls_.front()->visible_ = true;
      rt_->raise_screen(*this);
      rt_->screen_visibility_changed(*this);
      break;
    case ShowMode::Minimise:
      minimised_ = true;
      controls_.front()->visible_ = true;
      rt_->screen_visibility_changed(*this);
      break;
  }
}

Control& Screen::at(int index) const {
  if (index < 0 || index >= control_count())
    throw std::out_of_range(name() + ": no control with form index " + std::to_string(index));
  return *by_index_[index];
}

Control* Screen::find(std::string_view name, int element) const {
  // The screen's own name wins over a control of the same name, unless an element is asked for.
  if (name == def_.name() && element <= 0) return by_index_.front();
  auto it = by_name_.find(name);
  if (it == by_name_.end()) return nullptr;
  if (element <= 0) return it->second.front();
  if (element > static_cast<int>(it->second.size())) return nullptr;
  return it->second[element - 1];
}

Control& Screen::control(std::string_view name) const { return control(name, 0); }

Control& Screen::control(std::string_view name, int element) const {
  Control* c = find(name, element);
  if (!c) {
    std::string what = std::string(name);
    if (element > 0) what += "(" + std::to_string(element) + ")";
    throw std::out_of_range(def_.name() + ": no control " + what);
  }
  return *c;
}

int Screen::elements(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? 0 : static_cast<int>(it->second.size());
}

// With two controls bound to one key, the first in form order is returned; hidden and disabled
// ones are not skipped.
Control* Screen::function_key(KeyPress k) const {
  for (Control* c : by_index_)
    if (c->kind() == ControlKind::FunctionKey && c->key() == k) return c;
  return nullptr;
}

std::vector<Control*> Screen::menu_bar() const {
  std::vector<Control*> out;
  for (Control* c : by_index_)
    if (c->kind() == ControlKind::MenuItem && c->def().group.empty()) out.push_back(c);
  return out;
}

}  // namespace hrb::form
