#include "statements/fin_report/report.h"

#include <array>
#include <string>
#include <vector>

#include "books/common/period_sums.h"
#include "books/common/periods.h"
#include "common/calendar.h"
#include "common/help_key.h"
#include "common/records/fin_report_common_area.h"
#include "common/screen_fit.h"
#include "runtime/form/definition.h"
#include "runtime/print/print_file.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "statements/fin_report/profit.h"

namespace hrb::fin_report {
namespace {

using namespace form;
using A = FIN_REPORT_COMMON_AREA;

constexpr Color kWhite = Color::rgb(255, 255, 255);
constexpr Color kGreen = Color::rgb(0, 255, 0);
constexpr Color kGrey = Color::rgb(192, 192, 192);

constexpr Column kPeriods[] = {column("開始", 72), column("終了", 72)};

// The controls in the order of their form index (0-50).
constexpr Row kCurrentForm[] = {
    screen("HRB145", "決算報告書", {74, 51, 619, 395}).fit(FitClass::Class0),
    field("GJCD", {20, 15, 50, 20}, "Z(5)9").disabled(),
    label("GJNM", {70, 15, 305, 20}),
    field("GSTNO", {85, 60, 25, 20}, "Z9"),
    field("GEDNO", {150, 60, 25, 20}, "Z9"),
    field("GENKBN", {85, 90, 25, 20}, "9"),
    edit("GNENGO1", {85, 122, 35, 20}, "平成").max_bytes(4),
    field("GKY1", {120, 122, 40, 20}, "ZZZ9"),
    field("GKM1", {160, 122, 25, 20}, "Z9"),
    field("GKD1", {185, 122, 25, 20}, "Z9"),
    edit("GNENGO2", {85, 155, 35, 20}, "平成").max_bytes(4),
    field("GKY2", {120, 155, 40, 20}, "ZZZ9"),
    field("GKM2", {160, 155, 25, 20}, "Z9"),
    field("GKD2", {185, 155, 25, 20}, "Z9"),
    edit("GNENGO3", {85, 185, 35, 20}, "平成").max_bytes(4),
    field("GKY3", {120, 185, 40, 20}, "ZZZZ"),
    field("GKM3", {160, 185, 25, 20}, "ZZ"),
    field("GKD3", {185, 185, 25, 20}, "ZZ"),
    field("GSLC1", {85, 230, 20, 20}, "9"),
    field("GSLC2", {325, 60, 20, 20}, "9"),
    check("CHECK1", {265, 95, 80, 15}, "１．全印刷"),
    check("CHECK2", {265, 120, 65, 20}, "２．表紙"),
    check("CHECK3", {265, 140, 100, 20}, "３．貸借対照表"),
    check("CHECK4", {265, 160, 100, 20}, "４．損益計算書"),
    check("CHECK5", {258, 180, 172, 20}, "５．製造（工事）原価報告書"),
    check("CHECK6", {265, 201, 160, 20}, "６．株主資本等変動計算書"),
    fkey("PF1", Key::F1, {15, 335, 45, 20}, "説明"),
    fkey("PF2", Key::F2, {60, 335, 45, 20}, "F2"),
    fkey("PF3", Key::F3, {105, 335, 45, 20}, "F3"),
    fkey("PF4", Key::F4, {150, 335, 45, 20}, "印刷"),
    fkey("PF5", Key::F5, {220, 335, 45, 20}, "F5"),
    fkey("PF6", Key::F6, {265, 335, 45, 20}, "F6"),
    fkey("PF7", Key::F7, {310, 335, 45, 20}, "F7"),
    fkey("PF8", Key::F8, {355, 335, 45, 20}, "F8"),
    fkey("PF9", Key::F9, {425, 335, 45, 20}, "F9"),
    fkey("PF10", Key::F10, {470, 335, 45, 20}, "F10"),
    fkey("PF11", Key::F11, {515, 335, 45, 20}, "F11"),
    fkey("PF12", Key::F12, {560, 335, 45, 20}, "終了"),
    check("RADIO5", {120, 230, 100, 20}, "１．脚注入力"),
    check("RADIO6", {120, 255, 100, 20}, "４．決算書印刷"),
    label("LABEL1", {25, 120, 50, 20}, "決算期間"),
    label("LABEL3", {25, 185, 50, 20}, "確定日付"),
    label("LABEL15", {24, 230, 61, 20}, "処　　　理"),
    label("LABEL16", {264, 60, 61, 20}, "印　　　刷"),
    label("LABEL20", {20, 90, 55, 20}, "歴 区 分"),
    label("LABEL21", {115, 90, 110, 20}, "１．和暦　２．西暦"),
    label("LABEL22", {20, 60, 55, 20}, "処理期間"),
    label("LABEL23", {115, 60, 30, 20}, "～"),
    label("LABEL24", {220, 120, 30, 25}, "から"),
    label("LABEL25", {220, 155, 35, 20}, "まで"),
    grid("TABLE1", {430, 20, 170, 310}, 14, kPeriods).col0_width(24).row_height(20),
};
static_assert(std::size(kCurrentForm) == 51);

// What an edition is called by and the names of its screens.
struct Names { const char* report; const char* footnotes; const char* audit; const char* library; };
const Names& names(Edition ed) {
  static const Names current{"HRB145", "HRB145C", "HRB145B", "HRB145.DLL"};
  static const Names older{"HRB140", "HRB140C", "HRB140B", "HRB140.DLL"};
  return ed == Edition::Current ? current : older;
}

const char* kDate[3][3] = {{"GKY1", "GKM1", "GKD1"}, {"GKY2", "GKM2", "GKD2"}, {"GKY3", "GKM3", "GKD3"}};
const char* kNengo[3] = {"GNENGO1", "GNENGO2", "GNENGO3"};

std::int64_t g_master_reads = 0;

Decimal dec(std::int64_t v) { return Decimal(static_cast<long long>(v)); }

A::Rec& area() { return shared::record<A>(); }

books::statement::ReadMain reader(files::KeyedFile& km) {
  return [&km](int code, DKM::Rec& out) {
    ++g_master_reads;
    out.set(DKM::KM_KMCD, code * 1000);
    return km.read(out) == files::status::kOk;
  };
}

std::int64_t number(const Control& c, std::int64_t modulo) {
  std::int64_t v = c.value().to_int() % modulo;
  return v < 0 ? -v : v;
}

}  // namespace

std::int64_t ReportScreen::master_reads() { return g_master_reads; }

form::FormDef ReportScreen::layout(Edition) { return form::FormDef(std::span<const form::Row>(kCurrentForm)); }

ReportScreen::ReportScreen(form::Runtime& rt, Edition ed) : Program(rt, layout(ed)), ed_(ed) {
  const std::string name = names(ed).report;
  on(name + "-START", [] {});
  on(name + "-OPENED", [this] { opened(); });
  on(name + "-CLOSECHILD", [this] { closechild(); });
  on(name + "-CLOSE", [this] { f_.close(); });
  on("GSTNO-RETURN", [this] { gstno_return(); });
  on("GEDNO-RETURN", [this] { gedno_return(); });
  on("GENKBN-RETURN", [this] { genkbn_return(); });
  for (int i = 0; i < 3; ++i) {
    on(std::string(kNengo[i]) + "-RETURN", [this, i] { gnengo_return(i); });
    on(std::string(kDate[i][0]) + "-RETURN", [this, i] { year_return(i); });
    on(std::string(kDate[i][1]) + "-RETURN", [this, i] { month_return(i); });
    on(std::string(kDate[i][2]) + "-RETURN", [this, i] { day_return(i); });
  }
  on("GSLC1-RETURN", [this] { gslc1_return(); });
  on("GSLC2-RETURN", [this] { gslc2_return(); });
  on("GSLC2-EDIT", [] {});
  for (int n = 1; n <= 6; ++n) on("CHECK" + std::to_string(n) + "-CLICK", [this, n] { check_click(n); });
  on("RADIO5-CLICK", [this] {
    if (!check("RADIO5").checked()) return;
    shori_ = 2;
    open_footnotes();
  });
  on("RADIO6-CLICK", [this] {
    if (check("RADIO6").checked()) field("GSLC2").set_focus();
  });
  on("PF1-CLICK", [] { common::help_key(1140000); });
  on("PF4-CLICK", [this] { pf4_click(); });
  on("PF5-CLICK", [] {});
  on("PF6-CLICK", [] {});
  on("PF12-CLICK", [this] { close_myself(); });
  on("TABLE1-CLICK", [] {});
}

// ---- opening

void ReportScreen::opened() {
  common::change_reso(*this);
  check("CHECK1").set_checked(true);
  check("RADIO6").set_checked(true);
  // Without the files, or without the company record after its notice, the opening ends here.
  if (!f_.open_for(*this, ids_)) return;
  fill_periods();
  field("GJCD").set_value(f_.jm.get(DJM::JM_JCOD));
  label("GJNM").set_text(f_.jm.get(DJM::JM_NAME));
  genkbn_ = static_cast<int>(f_.jm.get_int(DJM::JM_RKBN));
  const bool era = genkbn_ == 1;
  for (const char* n : kNengo) {
    field(n).set_text(era ? std::string(f_.jm.get(DJM::JM_NENGOUNM)) : std::string());
    if (!era) field(n).set_back_color(kGrey);
  }
  for (int i = 0; i < 3; ++i) nengo_[i] = era ? std::string(f_.jm.get(DJM::JM_NENGOUNM)) : std::string(4, ' ');
  if (era) {
    for (const char* n : {"GENKBN", "LABEL20", "LABEL21"}) {
      control(n).set_enabled(false);
      control(n).set_back_color(kGrey);
    }
  } else {
    field("GENKBN").set_value(2);
    genkbn_ = 2;
  }
  grid("TABLE1").set_visible(true);
  grid("TABLE1").set_enabled(false);
  field("GSTNO").set_value(1);
  field("GEDNO").set_value(14);
  aggregate(1, 14);
  if (suspense_ != 0 &&
      message_box(sj("キャンセルしますか？"), sj("諸口勘定に残高が残っています"), box::YesNo | box::IconQuestion) ==
          box::IdYes) {
    close_myself();
    return;
  }
  area().initialize();
  area().set(A::W_UKETEGATA, table_.row(9).balance);
  check_profit();
  field("GSTNO").set_focus();
}

void ReportScreen::closechild() {
  set_screen_enabled(true);
  field("GSLC1").set_focus();
}

// The period table: each period's first and last day as the company keeps them (a February end
// with the month's real last day), "==========" for a year without a thirteenth period, and the
// closing period in green.
void ReportScreen::fill_periods() {
  auto& t = grid("TABLE1");
  t.set_cell(0, 0, "NO");
  const auto spans = books::period_spans(f_.jm);
  for (int n = 1; n <= 14; ++n) {
    books::PeriodSpan p = spans[static_cast<std::size_t>(n - 1)];
    t.set_cell(n, 0, std::to_string(n));
    if (p.kind == books::PeriodKind::Unused) {
      t.set_cell(n, 1, "==========");
      t.set_cell(n, 2, "==========");
      continue;
    }
    if (p.kind == books::PeriodKind::Closing) {
      for (int c = 1; c <= 2; ++c) {
        t.set_cell(n, c, sj("  決  算"));
        t.set_cell_back_color(n, c, kGreen);
      }
      continue;
    }
    if (n > 1) p.last = calendar::february_end(p.last, calendar::era_offset(f_.jm));
    t.set_cell(n, 1, books::period_cell(p, true, true));
    t.set_cell(n, 2, books::period_cell(p, false, true));
  }
}

// The first day of period n (1-14) in the company's calendar: the fiscal year's first day for 1;
// period 13's closing date for an unused 13 and for the closing period 14; else the day after the
// previous period's closing date.
std::int64_t ReportScreen::start_of(int n) const {
  const auto close = [&](int k) { return f_.jm.get_int(DJM::JM_SYMD.at(k)); };
  if (n <= 1) return f_.jm.get_int(DJM::JM_KYMD);
  if (n == 14 || (n == 13 && close(13) == close(12))) return close(13);
  return calendar::day_after(close(n - 1), calendar::era_offset(f_.jm));
}

// The last day of period n (1-14): its closing date, period 13's for the closing period.
std::int64_t ReportScreen::end_of(int n) const { return f_.jm.get_int(DJM::JM_SYMD.at(n == 14 ? 13 : n)); }

// A company date as the screen shows it: era years when the calendar in effect is the era's and
// the company keeps western years (a date before the era's first year stays western).
std::int64_t ReportScreen::shown(std::int64_t d) const {
  if (f_.jm.get_int(DJM::JM_RKBN) == 1 || genkbn_ != 1) return d;
  const std::int64_t y = d / 10000 - f_.jm.get_int(DJM::JM_NENDIF);
  return y >= 1 ? y * 10000 + d % 10000 : d;
}

// A shown date back in the company's calendar.
std::int64_t ReportScreen::company(std::int64_t d) const {
  if (f_.jm.get_int(DJM::JM_RKBN) == 1 || genkbn_ != 1 || d / 10000 >= 1000) return d;
  return (d / 10000 + f_.jm.get_int(DJM::JM_NENDIF)) * 10000 + d % 10000;
}

void ReportScreen::show_date(int which, std::int64_t d) {
  field(kDate[which][0]).set_value(dec(d / 10000 % 10000));
  field(kDate[which][1]).set_value(dec(d / 100 % 100));
  field(kDate[which][2]).set_value(dec(d % 100));
}

// ---- aggregation

// The statement table of periods s..e, the suspense account's balance beside it, line 133's
// caption by business type; then the accounts no line takes and the lines past 11 digits, each
// named in one box.  The heads follow the range built.
void ReportScreen::aggregate(int s, int e) {
  const books::statement::ReadMain read = reader(f_.km);
  table_ = books::statement::build(books::statement::Edition::Report, s, e, read);
  table_.rows[133].name = cost_of_sales_caption(f_.jm.get_int(DJM::JM_BUSINESS_TYPE));
  DKM::Rec km;
  if (read(999, km)) {
    if (auto side = books::side_of(km.get_int(DKM::KM_TSSW)))
      suspense_ = books::by_side(books::period_sums(km, s, e), *side).balance;
    else suspense_ = 0;
    suspense_name_ = std::string(km.get(DKM::KM_NAM));
  } else {
    suspense_ = 0;
  }
  from_date_ = start_of(s);
  to_date_ = end_of(e);
  disp_[0] = shown(from_date_);
  disp_[1] = shown(calendar::february_end(to_date_, calendar::era_offset(f_.jm)));
  show_date(0, disp_[0]);
  show_date(1, disp_[1]);

  const std::vector<DKM::Rec> accounts = books::read_accounts(f_.km);
  g_master_reads += static_cast<std::int64_t>(accounts.size()) + 1;
  const auto gaps = books::statement::unplaced(books::statement::Edition::Report, accounts, s, e);
  if (!gaps.empty()) {
    std::string text = sj("次の科目は決算書のどの行にも載りません。");
    for (const auto& g : gaps) text += "\r\n" + std::to_string(g.code) + " " + g.name;
    message_box(text);
  }
  if (!table_.overflow.empty()) {
    std::string text = sj("金額が11桁を超える行があります。");
    for (int r : table_.overflow) text += "\r\n" + std::string(text::rtrim(table_.row(r).name));
    message_box(text);
  }
}

// Both profits into the shared record; one notice when the scans differ or the statements' own
// profit differs from the profit and loss's.
void ReportScreen::check_profit() {
  const std::vector<DKM::Rec> accounts = books::read_accounts(f_.km);
  g_master_reads += static_cast<std::int64_t>(accounts.size()) + 1;
  const ProfitCheck c = fin_report::check_profit(accounts, table_);
  if (c.bs) area().set(A::W_BS_SONEKI, books::low_digits(*c.bs, 11));
  if (c.pl) area().set(A::W_PL_SONEKI, books::low_digits(*c.pl, 11));
  if (c.mismatch()) message_box(sj("ＢＳとＰＬの当期損益が一致しません！"));
}

// ---- the range

void ReportScreen::gstno_return() {
  const std::int64_t s = number(field("GSTNO"), 100);
  if (s < 1 || s > 14) {
    field("GSTNO").set_focus();
    return;
  }
  show_date(0, shown(start_of(static_cast<int>(s))));
  field("GEDNO").set_focus();
}

// A range inside 1-14 with its start not after its end is built and checked; any other sends the
// focus back with the table, the dates and the heads as they were.
void ReportScreen::gedno_return() {
  const std::int64_t s = number(field("GSTNO"), 100), e = number(field("GEDNO"), 100);
  switch (books::check_period_range(s, e, 14)) {
    case books::RangeError::OutsideTable:
      field(s >= 1 && s <= 14 ? "GEDNO" : "GSTNO").set_focus();
      return;
    case books::RangeError::StartAfterEnd:
      field("GEDNO").set_focus();
      return;
    case books::RangeError::None: break;
  }
  aggregate(static_cast<int>(s), static_cast<int>(e));
  check_profit();
  field(f_.jm.get_int(DJM::JM_RKBN) != 1 ? "GENKBN" : "GNENGO1").set_focus();
}

// ---- calendar kind and dates

void ReportScreen::genkbn_return() {
  const int k = static_cast<int>(number(field("GENKBN"), 10));
  if (k != 1 && k != 2) {
    field("GENKBN").set_focus();
    return;
  }
  // The shown dates back in the company's (western) years, then in the new kind's.
  for (std::int64_t& d : disp_)
    if (d != 0) d = company(d);
  genkbn_ = k;
  for (int i = 0; i < 3; ++i)
    if (disp_[i] != 0) disp_[i] = shown(disp_[i]);
  for (int i = 0; i < 2; ++i) field(kDate[i][0]).set_value(dec(disp_[i] / 10000));
  if (disp_[2] != 0) field("GKY3").set_value(dec(disp_[2] / 10000));
  const bool era = k == 1;
  for (int i = 0; i < 3; ++i) {
    field(kNengo[i]).set_text(era ? std::string(f_.jm.get(DJM::JM_NENGOUNM)) : std::string());
    field(kNengo[i]).set_back_color(era ? kWhite : kGrey);
    field(kNengo[i]).set_enabled(era);
    nengo_[i] = era ? std::string(f_.jm.get(DJM::JM_NENGOUNM)) : std::string(4, ' ');
  }
  field(era ? "GNENGO1" : "GKY1").set_focus();
}

void ReportScreen::gnengo_return(int i) {
  std::string t = text::fit(field(kNengo[i]).text(), 4);
  if (i == 2 && disp_[2] == 0) t = std::string(4, ' ');
  nengo_[i] = t;
  field(kDate[i][0]).set_focus();
}

// Each part is tested before it is stored; the dates are tested whole when they are printed.
void ReportScreen::year_return(int i) {
  const std::int64_t y = number(field(kDate[i][0]), 10000);
  disp_[i] = y * 10000 + disp_[i] % 10000;
  field(kDate[i][1]).set_focus();
}

void ReportScreen::month_return(int i) {
  const std::int64_t m = number(field(kDate[i][1]), 100);
  if (i < 2 && (m < 1 || m > 12)) {
    field(kDate[i][1]).set_focus();
    return;
  }
  disp_[i] = disp_[i] / 10000 * 10000 + m * 100 + disp_[i] % 100;
  field(kDate[i][2]).set_focus();
}

void ReportScreen::day_return(int i) {
  const std::int64_t d = number(field(kDate[i][2]), 100);
  if (i < 2 && (d < 1 || d > 31)) {
    field(kDate[i][2]).set_focus();
    return;
  }
  const std::int64_t date = disp_[i] / 100 * 100 + d;
  if (i == 1 && company(date) > to_date_) {
    field("GKY2").set_focus();
    return;
  }
  disp_[i] = date;
  if (i == 2) field("GSLC1").set_focus();
  else if (genkbn_ == 1) field(kNengo[i + 1]).set_focus();
  else field(kDate[i + 1][0]).set_focus();
}

// ---- processing choice

void ReportScreen::gslc1_return() {
  const std::int64_t v = number(field("GSLC1"), 10);
  if (v == 4) field("GSLC2").set_focus();
  shori_ = 0;
  if (v == 1) {
    check("RADIO5").set_checked(true);
    if (shori_ == 0) open_footnotes();
  } else if (v == 4) {
    check("RADIO6").set_checked(true);
  } else {
    field("GSLC1").set_focus();
  }
}

void ReportScreen::open_footnotes() {
  if (open_screen(names(ed_).library, names(ed_).footnotes) < 0) {
    message_box(sj("脚注入力のシートが開けません！"));
    return;
  }
  set_screen_enabled(false);
}

// ---- print choice

void ReportScreen::gslc2_return() {
  for (int n = 1; n <= 6; ++n) check("CHECK" + std::to_string(n)).set_checked(false);
  const std::int64_t v = number(field("GSLC2"), 10);
  if (v < 1 || v > 6) {
    field("GSLC2").set_focus();
    return;
  }
  if (v == 1)
    for (int n = 1; n <= 6; ++n) check("CHECK" + std::to_string(n)).set_checked(true);
  else
    check("CHECK" + std::to_string(v)).set_checked(true);
  button("PF4").set_enabled(true);
  if (v == 1 || v == 6) {
    field("GSLC2").set_focus();
    return;
  }
  if (printout()) field("GSTNO").set_focus();
}

void ReportScreen::check_click(int n) {
  button("PF4").set_enabled(true);
  const bool on = check("CHECK" + std::to_string(n)).checked();
  if (n == 1) {
    if (on)
      for (int k = 2; k <= 6; ++k) check("CHECK" + std::to_string(k)).set_checked(true);
  } else if (!on) {
    check("CHECK1").set_checked(false);
  }
}

void ReportScreen::pf4_click() {
  if (!printout()) return;
  button("PF4").set_enabled(false);
  field("GSTNO").set_focus();
}

// ---- printing

// The report's dates: real dates, the start not after the end; otherwise the focus goes to the
// date that is not and nothing prints.
bool ReportScreen::dates_ready() {
  const int off = calendar::era_offset(f_.jm);
  const auto western = [&](std::int64_t shown_date) { return company(shown_date) + std::int64_t{off} * 10000; };
  for (int i = 0; i < 2; ++i)
    if (!calendar::is_calendar_date(company(disp_[i]), off) || company(disp_[i]) / 10000 + off < 1) {
      field(kDate[i][0]).set_focus();
      return false;
    }
  if (western(disp_[0]) > western(disp_[1])) {
    field("GKY1").set_focus();
    return false;
  }
  return true;
}

// One job a form, in the order cover, balance sheet, profit and loss, cost report (only with a
// cost line that is not zero) and the equity statement.  A form that cannot be printed stops the
// run with a notice naming it and keeps the choices; only a run that printed something ends with
// 完了 and clears them.  False when the dates refused the run (the focus is on them).
bool ReportScreen::printout() {
  if (!dates_ready()) return false;
  if (message_box(sj("Ａ４普通紙をプリンターにセットしてください"), sj("決算書を印刷しますか？"),
                  box::YesNo | box::IconQuestion) != box::IdYes)
    return true;
  const Dates d{disp_[0], disp_[1]};
  const std::string prefix = names(ed_).report;
  int printed = 0;
  auto chosen = [&](int n) { return check("CHECK1").checked() || check("CHECK" + std::to_string(n)).checked(); };
  auto job = [&](char letter, const char* group, std::string_view rec) {
    const std::string form = prefix + letter;
    print::PrintFile pr("PRTFILE");
    const bool ok = pr.open() == files::status::kOk && pr.write(form, group, rec) == files::status::kOk;
    const bool closed = pr.close() == files::status::kOk;
    if (!ok || !closed) {
      message_box(form + sj(" を印刷できませんでした！"));
      return false;
    }
    ++printed;
    return true;
  };
  if (chosen(2) && !job('A', "SCREEN", cover(f_.jm, d).view())) return true;
  if (chosen(3) && !job('B', "ALLF", balance_sheet(table_, f_.jm, d).view())) return true;
  if (chosen(4)) {
    const Beside b{area().get_int(A::W_WARIBIKI), area().get_int(A::W_URAGAKI), suspense_, suspense_name_};
    if (!job('C', "ALLF", profit_and_loss(table_, f_.jm, d, b).view())) return true;
  }
  if (chosen(5))
    if (auto c = cost_report(table_, f_.jm, d); c && !job('D', "ALLF", c->view())) return true;
  if (chosen(6) && !job('K', "ALLF", equity(reader(f_.km), table_.e, table_.profit, f_.jm, d).view())) return true;
  if (printed == 0) {
    message_box(sj("印刷する帳票がありません！"));
    return true;
  }
  message_box(sj("印刷を完了しました！"));
  for (int n = 1; n <= 6; ++n) check("CHECK" + std::to_string(n)).set_checked(false);
  check("RADIO5").set_checked(false);
  check("RADIO6").set_checked(false);
  return true;
}

}  // namespace hrb::fin_report
