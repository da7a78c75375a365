#include "books/common/range_at_key.h"

#include <algorithm>

namespace hrb::books {

RangeAtKey::RangeAtKey(form::Program& screen, std::initializer_list<std::string_view> fields, std::function<bool()> take)
    : p_(screen), take_(std::move(take)) {
  for (std::string_view f : fields) fields_.emplace_back(f);
  taken_.resize(fields_.size());
  changed_.assign(fields_.size(), false);
}

// While a field is typed into it reads the figure typed, so a click that runs on the range before
// the typing is settled sees it too.
Decimal RangeAtKey::shown(std::size_t i) const { return p_.field(fields_[i]).value(); }

std::size_t RangeAtKey::index(std::string_view field) const {
  return static_cast<std::size_t>(std::find(fields_.begin(), fields_.end(), field) - fields_.begin());
}

void RangeAtKey::taken() {
  for (std::size_t i = 0; i < fields_.size(); ++i) taken_[i] = shown(i);
}

void RangeAtKey::taken(std::string_view field) {
  if (const std::size_t i = index(field); i < fields_.size()) taken_[i] = shown(i);
}

bool RangeAtKey::take() {
  for (std::size_t i = 0; i < fields_.size(); ++i) changed_[i] = shown(i) != taken_[i];
  const bool ok = take_();
  changed_.assign(fields_.size(), false);
  if (ok) taken();
  return ok;
}

RangeAtKey::Outcome RangeAtKey::at_key() {
  bool any = false;
  for (std::size_t i = 0; i < fields_.size(); ++i) any = any || shown(i) != taken_[i];
  if (!any) return Unchanged;
  return take() ? Taken : Refused;
}

bool RangeAtKey::changed(std::string_view field) const {
  const std::size_t i = index(field);
  return i < fields_.size() && changed_[i];
}

}  // namespace hrb::books
