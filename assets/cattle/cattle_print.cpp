#include "assets/cattle/cattle_print.h"

#include "assets/common/masters.h"
#include "assets/schedule/schedule.h"
#include "common/calendar.h"
#include "common/era.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "runtime/decimal/day.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"

namespace hrb::assets {

namespace {

using namespace form;

// The controls both selections have, after the screen row.
constexpr Row kShared[] = {
    fkey("PF12", Key::F12, {340, 190, 80, 25}, "終了　[F12]"),
    fkey("GI-KAISI", Key::F2, {180, 190, 80, 25}, "印刷開始 [F2]"),
    label("LABEL9", {15, 20, 100, 20}, "処理日付（西暦）"),
    label("LABEL12", {15, 80, 95, 20}, "生まれ番号範囲"),
    label("LABEL13", {215, 75, 30, 32}, "から"),
    label("LABEL45", {215, 105, 30, 32}, "から"),
    label("LABEL46", {15, 112, 95, 20}, "成牛番号範囲"),
    field("GI-SYMD", {120, 20, 68, 20}, "99/99/99").date(Date::completed()),   // today's century
    field("GI-NEN", {120, 50, 33, 20}, "99").date(Date::year().company()),   // two digits: common::two_digit_years
    field("GI-STBCD", {120, 80, 40, 20}, "9999"),
    field("GI-STBCDH", {170, 80, 26, 20}, "99"),
    field("GI-EDBCD", {260, 80, 40, 20}, "9999"),
    field("GI-EDBCDH", {310, 80, 26, 20}, "99"),
    field("GI-STACD", {120, 110, 40, 20}, "9999"),
    field("GI-EDACD", {260, 110, 40, 20}, "9999"),
    label("LABEL57", {15, 50, 95, 20}, "年度"),
    label("PRMSG", {215, 30, 142, 42}, "印刷中").hidden(),
};

constexpr const char* kOrder[] = {"GI-SYMD", "GI-NEN", "GI-STBCD", "GI-STBCDH", "GI-EDBCD", "GI-EDBCDH", "GI-STACD", "GI-EDACD"};

// The range fields' values at the opening: every animal.
constexpr std::pair<const char*, int> kValues[] = {{"GI-STBCD", 0}, {"GI-STBCDH", 0}, {"GI-EDBCD", 9999},
                                                   {"GI-EDBCDH", 99}, {"GI-STACD", 0}, {"GI-EDACD", 9999}};

FormDef form_def(const PrintSettings& s) {
  FormDef f(s.screen);
  f.add(kShared);
  f.add(s.own);
  return f;
}

// The range of the selection's fields; `wanted` the list's own rule.
CattleRange range_of(const Program& p, CattleRule wanted) {
  return CattleRange{value_of(p, "GI-EDBCD", 10000), value_of(p, "GI-EDBCDH", 100), value_of(p, "GI-STACD", 10000),
                     value_of(p, "GI-EDACD", 10000), std::move(wanted)};
}

}  // namespace

std::int64_t value_of(const form::Program& p, const char* name, std::int64_t modulo) {
  return p.field(name).value().to_int() % modulo;
}

CattlePrintSelection::CattlePrintSelection(form::Runtime& rt, const PrintSettings& s) : Program(rt, form_def(s)), s_(s) {
  const std::string name(s.screen.name);
  order_.assign(std::begin(kOrder), std::end(kOrder));
  order_.insert(order_.end(), s.own_order.begin(), s.own_order.end());
  on(name + "-START", [] {});
  on(name + "-OPENED", [this] { opened(); });
  on(name + "-CLOSE", [this] {
    if (gks_.is_open()) files::ignore(gks_.close(), "the screen is closing");
  });
  on_close("PF12");
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const char* next = i + 1 < order_.size() ? order_[i + 1] : nullptr;
    const bool date = std::string_view(order_[i]) == "GI-SYMD";
    on(std::string(order_[i]) + "-RETURN", [this, date, next] {
      if (date && !date_names_a_day()) return;
      if (next) field(next).set_focus();
      else button("GI-KAISI").set_focus();
    });
  }
  on("GI-KAISI-CLICK", [this] { print(); });
  common::processing_date(*this, "GI-SYMD");
  date_years("GI-NEN", [this] {
    const ListArea a = s_.area();
    return common::two_digit_years(year_dates(a.kishubi_w, a.kishubi, a.kimatubi).letter, a.kishubi_w);
  });
}

void CattlePrintSelection::opened() {
  common::change_reso(*this);
  files::ignore(gks_.open(ids_.fget_prc("DGKS"), files::OpenMode::Input), "nothing to print then");
  const ListArea a = s_.area();
  field("GI-SYMD").set_value(Decimal(static_cast<long long>(calendar::six_digit_date(platform::now().yyyymmdd()))));
  // The year is typed in the company's calendar, the processing date in western years: each
  // heading names its calendar.
  const YearDates year = year_dates(a.kishubi_w, a.kishubi, a.kimatubi);
  label("LABEL57").set_caption(sj("年度（") + common::era_name(year.letter) + sj("）"));
  field("GI-NEN").set_value(Decimal(static_cast<long long>(a.kishubi / 10000 % 100)));
  for (auto [name, v] : kValues) field(name).set_value(v);
  for (auto [name, v] : s_.own_values) field(name).set_value(v);
  label("PRMSG").set_visible(false);
  field("GI-SYMD").set_focus();
}

bool CattlePrintSelection::date_names_a_day() {
  if (common::processing_day_named(value_of(*this, "GI-SYMD", 1000000))) return true;
  message_box(sj("日付が正しくありません。"));
  field("GI-SYMD").set_focus();
  return false;
}

// The page head: the typed year and date, the page number's last three digits, the company and
// the year's days; with their calendar the year and the year's days in the company's, the
// processing date (western, yymmdd, of the century of `today`) in four-digit years.
void CattlePrintSelection::head(std::string& pg, int page_no, const ListArea& a, std::int64_t nen, std::int64_t ymd,
                                std::int64_t today) const {
  const HeadFields& f = s_.head;
  put_number(pg, f.nen, 0, nen);
  put_number(pg, f.symd, 0, ymd);
  put_number(pg, f.page, 0, page_no % 1000);
  put_number(pg, f.jcd, 0, a.jcd);
  put_text(pg, f.jname, 0, a.jname);
  put_number(pg, f.kishu, 0, calendar::six_digit_date(a.kishubi));
  put_number(pg, f.kimatu, 0, calendar::six_digit_date(a.kimatubi));
  const YearDates year = year_dates(a.kishubi_w, a.kishubi, a.kimatubi);
  const bool western = year.letter == common::kWesternLetter;
  const std::int64_t year_of_nen = western ? year.first / 1000000 * 100 + nen : nen;
  put_text(pg, f.nen_c, 0, common::calendar_year_text(static_cast<int>(year_of_nen), year.letter));
  put_text(pg, f.symd_c, 0, common::calendar_slash_date(days::in_century_of(ymd, today), common::kWesternLetter));
  put_text(pg, f.kishu_c, 0, common::calendar_slash_date(year.first, year.letter));
  put_text(pg, f.kimatu_c, 0, common::calendar_slash_date(year.last, year.letter));
}

void CattlePrintSelection::print() {
  if (!date_names_a_day()) return;
  const ListArea a = s_.area();
  const std::int64_t ymd = value_of(*this, "GI-SYMD", 1000000), nen = value_of(*this, "GI-NEN", 100);
  const std::int64_t today = platform::now().yyyymmdd();
  // The job opens before the animals are looked for (a run that finds none closes it empty).
  common::ReportJob job;
  job.open();
  DGKS::Rec k = DGKS::new_animal();
  const std::int64_t bcd = value_of(*this, "GI-STBCD", 10000), bcdh = value_of(*this, "GI-STBCDH", 100);
  k.set(DGKS::GKS_BCD, bcd);
  k.set(DGKS::GKS_BCDH, bcd == 0 && bcdh == 0 ? 1 : bcdh);
  CattleReader reader(gks_, range_of(*this, s_.rule(*this, a.kishubi_w)));
  const DGKS::Rec* first = nullptr;
  const files::FileStatus started = gks_.is_open() ? gks_.start(k, files::Rel::GE) : files::status::kNotFound;
  if (!started.ok())
    message_box(started == files::status::kNotFound ? sj("印刷データが有りません") : read_failure_text("DGKS", started));
  else if (!(first = reader.next()))
    message_box(reader.failure().ok() ? sj("印刷データが有りません1") : read_failure_text("DGKS", reader.failure()));
  if (!first) {
    job.close();
    field("GI-STBCD").set_focus();
    return;
  }
  if (common::ask_paper(*this, common::Paper::A4PlainFormal, sj(s_.title))) {
    label("PRMSG").set_visible(true);
    const PageLines lines = s_.page_lines();
    std::string page(s_.page_size, ' ');
    bool taken = false;
    fill_pages_of<DGKS::Rec>(
        page, s_.lines, [&]() -> const DGKS::Rec* { return std::exchange(taken, true) ? reader.next() : first; },
        lines.line, lines.total, [&](std::string& pg, int no) {
          head(pg, no, a, nen, ymd, today);
          job.write(s_.form, "ALLF", pg);
        });
    label("PRMSG").set_visible(false);
  }
  job.close();
  // A read that failed on the way ended the list before its last animal: told, not left for a
  // whole list.
  if (!reader.failure().ok()) message_box(read_failure_text("DGKS", reader.failure()));
  close_myself();
}

void register_print_selection(form::ModuleRegistrar& r, const PrintSettings& s) {
  r.add(s.screen.name, [&s](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<CattlePrintSelection>(rt, s);
  });
}

}  // namespace hrb::assets
