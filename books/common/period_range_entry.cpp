#include "books/common/period_range_entry.h"

#include "books/common/period_sums.h"

namespace hrb::books {

PeriodRangeEntry::PeriodRangeEntry(form::Program& screen, Settings settings)
    : p_(screen), s_(std::move(settings)), key_(screen, {"GSTNO", "GEDNO"}, [this] { return take_at_key(); }, s_.keys) {
  p_.on("GSTNO-RETURN", [this] { gstno_return(); });
  p_.on("GEDNO-RETURN", [this] { gedno_return(); });
  if (!s_.list.empty()) p_.on(std::string(s_.list) + "-CLICK", [this] { list_click(); });
}

// A number keeps the field's low two digits, as a move into a two-digit item does.
int PeriodRangeEntry::start() const { return static_cast<int>(p_.field("GSTNO").value().to_int() % 100); }
int PeriodRangeEntry::end() const { return static_cast<int>(p_.field("GEDNO").value().to_int() % 100); }

void PeriodRangeEntry::start_chosen(int n, Via via) {
  end_next_ = true;
  if (s_.show_start) s_.show_start(n, via);
  if (s_.start_day) kept_ = {n, s_.start_day(n, via)};
  p_.field("GEDNO").set_focus();
}

void PeriodRangeEntry::gstno_return() {
  const int s = start();
  if (!valid(s)) {
    p_.field("GSTNO").set_focus();
    return;
  }
  start_chosen(s, Via::Enter);
}

void PeriodRangeEntry::put(int start, int end) {
  p_.field("GSTNO").set_value(start);
  p_.field("GEDNO").set_value(end);
  key_.taken();
}

bool PeriodRangeEntry::to_start_field(Via via) const {
  if (valid(start())) return false;
  return s_.start_fault == StartFault::Start || (s_.start_fault == StartFault::StartOnEnter && via != Via::List);
}

void PeriodRangeEntry::gedno_return() {
  const int e = end();
  if (!valid(e)) {
    // With StartOnEnter an end outside the table is refused as the range check would refuse it.
    const bool with_start = s_.start_fault == StartFault::StartOnEnter && !valid(start());
    p_.field(with_start ? "GSTNO" : "GEDNO").set_focus();
    return;
  }
  if (s_.show_end) s_.show_end(e, Via::Enter);
  confirm(Via::Enter);
}

void PeriodRangeEntry::list_click() {
  const int r = p_.grid(s_.list).click_row();
  if (!valid(r)) return;   // the caption row names no period
  if (!end_next_) {
    p_.field("GSTNO").set_value(r);
    start_chosen(r, Via::List);
    return;
  }
  p_.field("GEDNO").set_value(r);
  if (s_.show_end) s_.show_end(r, Via::List);
  confirm(Via::List);
}

bool PeriodRangeEntry::confirm(Via via) {
  const int s = start(), e = end();
  if (check_period_range(s, e, s_.max) != RangeError::None) {
    p_.field(to_start_field(via) ? "GSTNO" : "GEDNO").set_focus();
    return false;
  }
  if (s_.start_day && (!s_.keep_start_day || kept_.n != s)) kept_ = {s, s_.start_day(s, Via::Enter)};
  if (!s_.accepted({s, e, s_.start_day ? kept_.day : 0}, via)) return false;
  key_.taken();
  end_next_ = false;
  if (via == Via::List) p_.field("GSTNO").set_focus();
  else if (via == Via::Enter && s_.after_enter) s_.after_enter();
  return true;
}

bool PeriodRangeEntry::computed_at_key(const std::function<bool()>& compute) {
  switch (key_.at_key()) {
    case form::KeyRange::Refused: return false;
    case form::KeyRange::Taken: return true;
    case form::KeyRange::Unchanged: break;
  }
  return compute();
}

// A key over a range typed without Enter: each number typed is shown as its Enter shows it, then
// the range is checked and accepted as GEDNO's Enter accepts it; the focus stays for the key.
bool PeriodRangeEntry::take_at_key() {
  if (key_.changed("GSTNO") && valid(start()) && s_.show_start) s_.show_start(start(), Via::Key);
  if (key_.changed("GEDNO") && valid(end()) && s_.show_end) s_.show_end(end(), Via::Key);
  return confirm(Via::Key);
}

}  // namespace hrb::books
