// An option of a print screen: a one-digit entry field holding the choice and a group of option
// buttons ("補助元帳 = 1") that only mirror it.  Enter in the field checks the value: a valid one
// checks its button, unchecks the others and the caller moves the focus on; a wrong one shows the
// option's notice and leaves value, buttons and focus as they were.  A click on a button only
// writes its number into the field.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/form/program.h"

namespace hrb::books {

class OptionPair {
 public:
  // `buttons` in the order of their numbers (1, 2, ...); `valid` the field's values when they are
  // not exactly the buttons' numbers; `notice` UTF-8.
  OptionPair(std::string_view field, std::initializer_list<std::string_view> buttons, std::string_view notice,
             std::initializer_list<int> valid = {});

  // The value shown in the field and its button checked (none for a value no button has).
  void show(form::Program& p, std::int64_t value) const;
  // Enter in the field: true for a valid value (its button checked), else the notice.
  bool enter(form::Program& p) const;
  // Binds each button's CLICK to write its number into the field.
  template <class P>
  void bind(P& p) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
      p.on(std::string(buttons_[i]) + "-CLICK", [this, &p, i] { click(p, static_cast<int>(i + 1)); });
  }
  void click(form::Program& p, int n) const;
  std::int64_t value(const form::Program& p) const;
  bool valid(std::int64_t v) const;
  const std::string& field() const { return field_; }
  void set_enabled(form::Program& p, bool on) const;

 private:
  void check(form::Program& p, std::int64_t value) const;
  std::string field_;
  std::vector<std::string> buttons_;
  std::string notice_;
  std::vector<int> valid_;
};

}  // namespace hrb::books
