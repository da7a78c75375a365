#include "journal/common/date_range_screen.h"

#include "common/calendar.h"
#include "common/records/hrb010_dthani_external_work.h"
#include "common/screen_fit.h"
#include "journal/common/entry_dates.h"
#include "runtime/decimal/day.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::journal {

namespace {
using W = HRB010_DTHANI_EXTERNAL_WORK;
std::int64_t date_in(const form::Control& f) { return calendar::date_digits(f.value().to_int()); }

// The controls; the screen's name is the caller's.
constexpr form::Row kControls[] = {
    form::field("I-DATE-S", {12, 19, 100, 23}, "ZZ99/99/99").date(form::Date::bound()),
    form::field("I-DATE-E", {150, 19, 98, 23}, "ZZ99/99/99").date(form::Date::bound()),
    form::label("LABEL2", {119, 19, 24, 24}, "～"),
    form::button("B-OK", {24, 75, 85, 29}, "設定"),
    form::button("B-CANCEL", {152, 75, 85, 29}, "キャンセル"),
};
}  // namespace

form::FormDef DateRangeScreen::layout(const std::string& screen_name) {
  using namespace form;
  FormDef f(form::screen(screen_name, "仕訳入力日付範囲の設定", {400, 300, 270, 155})
                .fit(FitClass::Class0).frame(FrameStyle::Dialog).font("ＭＳ Ｐゴシック", 12));
  f.add(kControls);
  return f;
}

DateRangeScreen::DateRangeScreen(form::Runtime& rt, std::string screen_name) : Program(rt, layout(screen_name)) {
  on(screen_name + "-START", [] {});
  on(screen_name + "-OPENED", [this] { opened(); });
  on("I-DATE-S-RETURN", [this] { field("I-DATE-E").set_focus(); });
  on("I-DATE-E-RETURN", [this] { button("B-OK").set_focus(); });
  on("B-OK-CLICK", [this] { b_ok_click(); });
  on("B-CANCEL-CLICK", [this] { close_myself(); });
}

void DateRangeScreen::opened() {
  common::change_reso(*this);
  auto& w = shared::record<W>();
  field("I-DATE-S").set_value(w.get(W::CJ_DATE_S));
  field("I-DATE-E").set_value(w.get(W::CJ_DATE_E));
}

void DateRangeScreen::b_ok_click() {
  auto& w = shared::record<W>();
  // A bound that names no day of the calendar (30 February too) is refused as one outside the
  // range, in the screen's own words.
  const auto bound = [](std::int64_t d) {
    d = reg_range_date(d);
    return days::names_a_day(d, days::Names::YearMonthDay, days::Years::any()) ? d : 0;
  };
  const std::int64_t from = bound(date_in(field("I-DATE-S")));
  const std::int64_t to = bound(date_in(field("I-DATE-E")));
  const std::int64_t low = w.get_int(W::CJ_KISYU), high = w.get_int(W::CJ_SYMD.at(20));
  const char* refuse_at = nullptr;
  if (from == 0 || to == 0)
    refuse_at = from == 0 ? "I-DATE-S" : "I-DATE-E";
  else if (from < low || from > high)
    refuse_at = "I-DATE-S";
  else if (to < low || to > high)
    refuse_at = "I-DATE-E";
  else if (from > to)
    refuse_at = "I-DATE-S";
  if (refuse_at) {
    message_box(sj("対象範囲外です。入力し直してください。"));
    field(refuse_at).set_focus();
    return;
  }
  offer_range({from, to});
  close_myself();
}

}  // namespace hrb::journal
