#include "runtime/form/key_range.h"

#include <algorithm>

#include "runtime/form/program.h"
#include "runtime/form/runtime.h"

namespace hrb::form {

KeyRange::KeyRange(Program& screen, const std::vector<std::string_view>& fields, std::function<bool()> take,
                   const std::vector<std::string_view>& keys)
    : p_(screen), take_(std::move(take)) {
  for (std::string_view f : fields) fields_.emplace_back(f);
  for (std::string_view k : keys) keys_.emplace_back(k);
  taken_.resize(fields_.size());
  changed_.assign(fields_.size(), false);
  p_.ranges_.push_back(this);
}

bool KeyRange::read_by(std::string_view control) const {
  return std::find(keys_.begin(), keys_.end(), control) != keys_.end();
}

// While a field is typed into it reads the figure typed, so a click that runs on the range before
// the typing is settled sees it too.
Decimal KeyRange::shown(std::size_t i) const { return p_.field(fields_[i]).value(); }

std::size_t KeyRange::index(std::string_view field) const {
  return static_cast<std::size_t>(std::find(fields_.begin(), fields_.end(), field) - fields_.begin());
}

void KeyRange::taken() {
  for (std::size_t i = 0; i < fields_.size(); ++i) taken_[i] = shown(i);
}

void KeyRange::taken(std::string_view field) {
  if (const std::size_t i = index(field); i < fields_.size()) taken_[i] = shown(i);
}

bool KeyRange::take() {
  for (std::size_t i = 0; i < fields_.size(); ++i) changed_[i] = shown(i) != taken_[i];
  const bool ok = take_();
  changed_.assign(fields_.size(), false);
  if (ok) taken();
  return ok;
}

bool KeyRange::differs() const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (shown(i) != taken_[i]) return true;
  return false;
}

KeyRange::Outcome KeyRange::at_key() {
  const std::uint64_t unit = p_.runtime().input_unit();
  if (unit_ == unit && outcome_ != Unchanged) return outcome_;
  unit_ = unit;
  outcome_ = !differs() ? Unchanged : take() ? Taken : Refused;
  return outcome_;
}

bool KeyRange::taken_now() { return at_key() == Taken; }

bool KeyRange::changed(std::string_view field) const {
  const std::size_t i = index(field);
  return i < fields_.size() && changed_[i];
}

}  // namespace hrb::form
