/*
 * Keeps one flat list of entry fields in the order the page declares them, and moves the focus
 * along it on Enter. The declaring calls fill the list and the rules; bind() then gives each
 * control name not left to the page one handler, which finds its field, refreshes if its column
 * asks for it and calls advance(). Fields and own() must be declared before bind(), which reads
 * them once to choose the names, while skip_if() and stay_at_end() are consulted at every Enter.
 */
#include "statements/common/enter_walk.h"

#include <algorithm>
#include <set>

#include "runtime/form/control.h"

namespace hrb::statements {

EnterWalk& EnterWalk::rows(std::initializer_list<std::string_view> columns, int count, int first_row) {
  for (int row = first_row; row < first_row + count; ++row)
    for (std::string_view c : columns) {
      form::RowControl f = form::row_control(c, row);
      fields_.push_back({std::move(f.name), f.element});
      columns_.emplace_back(c);
    }
  return *this;
}

EnterWalk& EnterWalk::field(std::string_view name, int element) {
  fields_.push_back({std::string(name), element});
  columns_.emplace_back(name);
  return *this;
}

EnterWalk& EnterWalk::skip_if(std::function<bool(const WalkField&)> rule) {
  skip_ = std::move(rule);
  return *this;
}

EnterWalk& EnterWalk::own(std::string_view column) {
  own_.emplace_back(column);
  return *this;
}

EnterWalk& EnterWalk::stay_at_end() {
  stay_at_end_ = true;
  return *this;
}

int EnterWalk::index_of(const WalkField& f) const {
  const auto it = std::find(fields_.begin(), fields_.end(), f);
  return it == fields_.end() ? -1 : static_cast<int>(it - fields_.begin());
}

bool EnterWalk::takes(const form::Program& p, const WalkField& f) const {
  const form::Control& c = p.control(f.name, f.element);
  if (!c.takes_focus() || !c.enabled() || !c.visible() || c.display_only()) return false;
  return !(skip_ && skip_(f));
}

WalkField EnterWalk::next(const form::Program& p, const WalkField& from) const {
  const int n = static_cast<int>(fields_.size());
  const int at = index_of(from);
  if (n == 0) return from;
  for (int step = 1; step <= n; ++step) {
    // A field outside the walk searches from index 0. With n = 3 and `from` at index 2, step 1
    // gives to = 3, which wraps to index 0, or ends the search under stay_at_end_.
    const int to = (at < 0 ? -1 : at) + step;
    if (stay_at_end_ && to >= n) break;
    const WalkField& f = fields_[static_cast<std::size_t>(to % n)];
    if (f == from) break;
    if (takes(p, f)) return f;
  }
  return from;
}

void EnterWalk::advance(form::Program& p, const WalkField& from) const {
  const WalkField to = next(p, from);
  p.control(to.name, to.element).set_focus();
}

void EnterWalk::bind(form::Program& p, std::initializer_list<std::string_view> refreshing,
                     std::function<void()> refresh) {
  const std::vector<std::string> refresh_columns(refreshing.begin(), refreshing.end());
  std::set<std::string> bound;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const std::string& name = fields_[i].name;
    if (std::find(own_.begin(), own_.end(), columns_[i]) != own_.end()) continue;
    // Elements of an array share one name, so GNAME(1) to GNAME(6) bind once and the handler
    // receives the element.
    if (!bound.insert(name).second) continue;
    p.on(name + "-RETURN", std::function<void(int)>([this, &p, name, refresh_columns, refresh](int element) {
      const WalkField f{name, element};
      const int at = index_of(f);
      if (at < 0) return;
      const std::string& column = columns_[static_cast<std::size_t>(at)];
      // Refreshing before the search lets takes() see the controls as the refresh left them.
      if (refresh && std::find(refresh_columns.begin(), refresh_columns.end(), column) != refresh_columns.end())
        refresh();
      advance(p, f);
    }));
  }
}

}  // namespace hrb::statements
