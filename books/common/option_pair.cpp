/*
 * Keeps a numeric field and its option buttons in step, with the field as the one place the choice
 * is held. The object stores no choice itself: enter() reads the number back through value(), and
 * check() then sets the buttons from it.
 */
#include "books/common/option_pair.h"

#include <algorithm>

#include "runtime/form/control.h"
#include "runtime/text/text.h"

namespace hrb::books {

OptionPair::OptionPair(std::string_view field, std::initializer_list<std::string_view> buttons, std::string_view notice,
                       std::initializer_list<int> valid)
    : field_(field), notice_(notice), valid_(valid) {
  for (std::string_view b : buttons) buttons_.emplace_back(b);
  // Without an explicit list, n buttons make the values 1 to n valid.
  if (valid_.empty())
    for (std::size_t i = 0; i < buttons_.size(); ++i) valid_.push_back(static_cast<int>(i + 1));
}

void OptionPair::check(form::Program& p, std::int64_t value) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const bool on = value == static_cast<std::int64_t>(i + 1);
    if (p.option(buttons_[i]).checked() != on) p.option(buttons_[i]).set_checked(on);
  }
}

void OptionPair::show(form::Program& p, std::int64_t value) const {
  p.field(field_).set_value(Decimal(static_cast<long long>(value)));
  check(p, value);
}

std::int64_t OptionPair::value(const form::Program& p) const { return p.field(field_).value().to_int(); }

bool OptionPair::valid(std::int64_t v) const { return std::find(valid_.begin(), valid_.end(), v) != valid_.end(); }

bool OptionPair::enter(form::Program& p) const {
  const std::int64_t v = value(p);
  // The second test catches fractions: with 1.5 in the field the integer taken from it may be
  // valid, but the field's full value differs from that integer and is refused.
  if (!valid(v) || p.field(field_).value() != Decimal(static_cast<long long>(v))) {
    p.message_box(sj(notice_));
    return false;
  }
  check(p, v);
  return true;
}

void OptionPair::click(form::Program& p, int n) const { p.field(field_).set_value(Decimal(static_cast<long long>(n))); }

void OptionPair::set_enabled(form::Program& p, bool on) const {
  p.field(field_).set_enabled(on);
  for (const std::string& b : buttons_) p.option(b).set_enabled(on);
}

}  // namespace hrb::books
