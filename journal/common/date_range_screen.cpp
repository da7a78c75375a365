#include "journal/common/date_range_screen.h"

#include "common/calendar.h"
#include "common/records/hrb010_dthani_external_work.h"
#include "common/screen_fit.h"
#include "journal/common/date_completion.h"
#include "journal/common/entry_dates.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::journal {

namespace {
using W = HRB010_DTHANI_EXTERNAL_WORK;

constexpr const char* kOutside = "対象範囲外です。入力し直してください。";

// The controls; the screen's name is the caller's.
constexpr form::Row kControls[] = {
    form::field("I-DATE-S", {12, 19, 100, 23}, "ZZ99/99/99").date(form::Date::completed()),
    form::field("I-DATE-E", {150, 19, 98, 23}, "ZZ99/99/99").date(form::Date::completed()),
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
  // A bound typed short is completed into the company's years as its typing ends; one that names
  // no day, or a day of none of the company's years, is refused in the screen's own words.
  for (const char* d : {"I-DATE-S", "I-DATE-E"})
    completes_date(d, [](const form::DateTyped& t) {
      return made_century_date(t, published_periods(), published_rule(), sj(kOutside), sj(kOutside));
    });
  on_close("B-CANCEL");
}

void DateRangeScreen::opened() {
  common::change_reso(*this);
  auto& w = shared::record<W>();
  field("I-DATE-S").set_value(w.get(W::CJ_DATE_S));
  field("I-DATE-E").set_value(w.get(W::CJ_DATE_E));
}

void DateRangeScreen::b_ok_click() {
  auto& w = shared::record<W>();
  // Each bound as its typing made it, completed into the company's fiscal years as the typing
  // ended (a month and a day of the fiscal year, a two-digit year's century), or as the screen
  // put it there; a missing one, or one outside the fiscal year, is refused in the screen's own
  // words, its text kept.
  const auto bound = [&](const char* name) { return calendar::date_digits(field(name).value().to_int()); };
  const std::int64_t from = bound("I-DATE-S");
  const std::int64_t to = bound("I-DATE-E");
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
    message_box(sj(kOutside));
    field(refuse_at).set_focus();
    return;
  }
  offer_range({from, to});
  close_myself();
}

}  // namespace hrb::journal
