#include "statements/fin_report/report.h"

#include <array>
#include <string>
#include <vector>

#include "books/common/period_sums.h"
#include "books/common/periods.h"
#include "common/calendar.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/unreadable.h"
#include "common/records/fin_report_common_area.h"
#include "common/report_print.h"
#include "common/unreadable.h"
#include "common/screen_fit.h"
#include "runtime/form/definition.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "statements/fin_report/profit.h"

namespace hrb::fin_report {

// A page the processing choice opens: the choice's number, its check button, the screen and the
// notice when it cannot be opened.
struct ProcessingPage { int choice; const char* radio; const char* screen; const char* failure; };

namespace {

using namespace form;
using A = FIN_REPORT_COMMON_AREA;

constexpr Color kWhite = Color::rgb(255, 255, 255);
constexpr Color kGreen = Color::rgb(0, 255, 0);
constexpr Color kGrey = Color::rgb(192, 192, 192);

// The row captions and the two dates fill the box inside its frame: at the design size a column
// wider would give the table a scroll bar each way.
constexpr Column kPeriods[] = {column("開始", 71), column("終了", 71)};

// The controls both editions have: the company, the range, the calendar kind, the three dates, the
// two choice fields, the first five print choices and the function keys.
constexpr Row kFields[] = {
    field("GJCD", {20, 15, 50, 20}, "Z(5)9").disabled(),
    label("GJNM", {70, 15, 305, 20}),
    field("GSTNO", {85, 60, 25, 20}, "Z9"),
    field("GEDNO", {150, 60, 25, 20}, "Z9"),
    field("GENKBN", {85, 90, 25, 20}, "9"),
    edit("GNENGO1", {85, 122, 35, 20}, "平成").max_bytes(4),
    field("GKY1", {120, 122, 40, 20}, "ZZZ9").date(Date::year().era()),
    field("GKM1", {160, 122, 25, 20}, "Z9").date(Date::month()),
    field("GKD1", {185, 122, 25, 20}, "Z9").date(Date::day()),
    edit("GNENGO2", {85, 155, 35, 20}, "平成").max_bytes(4),
    field("GKY2", {120, 155, 40, 20}, "ZZZ9").date(Date::year().era()),
    field("GKM2", {160, 155, 25, 20}, "Z9").date(Date::month()),
    field("GKD2", {185, 155, 25, 20}, "Z9").date(Date::day()),
    edit("GNENGO3", {85, 185, 35, 20}, "平成").max_bytes(4),
    field("GKY3", {120, 185, 40, 20}, "ZZZZ").date(Date::year().era()),
    field("GKM3", {160, 185, 25, 20}, "ZZ").date(Date::month()),
    field("GKD3", {185, 185, 25, 20}, "ZZ").date(Date::day()),
    field("GSLC1", {85, 230, 20, 20}, "9"),
    field("GSLC2", {325, 60, 20, 20}, "9"),
};
constexpr Row kPrintChoices[] = {
    check("CHECK1", {265, 95, 80, 15}, "１．全印刷"),
    check("CHECK2", {265, 120, 65, 20}, "２．表紙"),
    check("CHECK3", {265, 140, 100, 20}, "３．貸借対照表"),
    check("CHECK4", {265, 160, 100, 20}, "４．損益計算書"),
    check("CHECK5", {265, 180, 160, 20}, "５．製造（工事）原価報告書"),
};
constexpr Row kKeys[] = {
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
};
constexpr Row kLabels[] = {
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

// The current edition's own: the equity statement's choice and the two processing choices.
constexpr Row kCurrentHead[] = {screen("HRB145", "決算報告書", {74, 51, 619, 395}).fit(FitClass::Class0)};
constexpr Row kCurrentOwn[] = {
    check("CHECK6", {265, 201, 160, 20}, "６．株主資本等変動計算書"),
    check("RADIO5", {120, 230, 100, 20}, "１．脚注入力"),
    check("RADIO6", {120, 255, 100, 20}, "４．決算書印刷"),
};
// The older edition's own: the appropriation statement's choice, the audit report's choice and
// the four processing choices.
constexpr Row kOlderHead[] = {screen("HRB140", "決算報告書", {74, 51, 619, 395}).fit(FitClass::Class0)};
constexpr Row kOlderOwn[] = {
    check("CHECK6", {265, 201, 160, 20}, "６．利益処分計算書"),
    field("GSLC3", {325, 240, 20, 20}, "9"),
    label("LABEL14", {264, 240, 61, 20}, "監査報告"),
    check("RADIO1", {265, 262, 100, 20}, "１．印字する"),
    check("RADIO2", {265, 282, 100, 20}, "２．印字しない"),
    check("RADIO3", {120, 225, 125, 20}, "１．損益処分入力"),
    check("RADIO4", {120, 245, 125, 20}, "２．監査報告入力"),
    check("RADIO5", {120, 265, 125, 20}, "３．脚注入力"),
    check("RADIO6", {120, 285, 125, 20}, "４．決算書印刷"),
};

template <std::size_t N, std::size_t... M>
constexpr std::array<Row, N> join(const Row (&... parts)[M]) {
  static_assert((M + ...) == N);
  std::array<Row, N> out{};
  std::size_t i = 0;
  ((std::copy(std::begin(parts), std::end(parts), out.begin() + static_cast<std::ptrdiff_t>(i)), i += M), ...);
  return out;
}
constexpr auto kCurrentForm = join<51>(kCurrentHead, kFields, kPrintChoices, kKeys, kCurrentOwn, kLabels);
constexpr auto kOlderForm = join<57>(kOlderHead, kFields, kPrintChoices, kKeys, kOlderOwn, kLabels);


// What an edition is: its library and screen names, its statement table, the pages of its
// processing choice, the check button of its print choice and the choice buttons a completed
// print clears, the print choices that wait for another field, the fifth form's letter, and
// whether the print run ends by putting the focus back on the date entry.
using Page = ProcessingPage;

struct Settings {
  const char* report;
  const char* library;
  books::statement::Edition table;
  std::array<Page, 3> pages;
  const char* print_radio;           // the processing choice 4
  std::array<const char*, 4> cleared;
  const char* wait_in;               // print choices 1 and 6 wait here
  char fifth;
  bool run_ends_on_dates;
};
const Settings kCurrent{"HRB145", "HRB145.DLL", books::statement::Edition::Report,
                        {{{1, "RADIO5", "HRB145C", "脚注入力のシートが開けません！"}, {0, "", "", ""}, {0, "", "", ""}}},
                        "RADIO6", {"RADIO5", "RADIO6", "", ""}, "GSLC2", 'K', false};
const Settings kOlder{"HRB140", "HRB140.DLL", books::statement::Edition::OlderReport,
                      {{{1, "RADIO3", "HRB140A", "利益処分のシートが開けません！"},
                        {2, "RADIO4", "HRB140B", "監査報告のシートが開けません！"},
                        {3, "RADIO5", "HRB140C", "脚注入力のシートが開けません！"}}},
                      "RADIO6", {"RADIO3", "RADIO4", "RADIO5", "RADIO6"}, "GSLC3", 'E', true};
const Settings& settings(Edition ed) { return ed == Edition::Current ? kCurrent : kOlder; }

const char* kDate[3][3] = {{"GKY1", "GKM1", "GKD1"}, {"GKY2", "GKM2", "GKD2"}, {"GKY3", "GKM3", "GKD3"}};
const char* kNengo[3] = {"GNENGO1", "GNENGO2", "GNENGO3"};

std::int64_t g_master_reads = 0;

Decimal dec(std::int64_t v) { return Decimal(static_cast<long long>(v)); }

A::Rec& area() { return shared::record<A>(); }

// The main account of `code` read; one whose read failed is no account missing: its status is
// kept in `unread` (the first of them) for the screen to tell.
books::statement::ReadMain reader(files::KeyedFile& km, files::FileStatus& unread) {
  return books::statement::master_reader(km, unread, g_master_reads);
}

std::int64_t number(const Control& c, std::int64_t modulo) {
  std::int64_t v = c.value().to_int() % modulo;
  return v < 0 ? -v : v;
}

}  // namespace

std::int64_t ReportScreen::master_reads() { return g_master_reads; }

form::FormDef ReportScreen::layout(Edition ed) {
  return form::FormDef(ed == Edition::Current ? std::span<const form::Row>(kCurrentForm) : std::span<const form::Row>(kOlderForm));
}

ReportScreen::ReportScreen(form::Runtime& rt, Edition ed) : Program(rt, layout(ed)), ed_(ed) {
  const Settings& set = settings(ed);
  const std::string name = set.report;
  on(name + "-START", [] {});
  on(name + "-OPENED", [this] { opened(); });
  on(name + "-CLOSECHILD", [this] { closechild(); });
  on(name + "-CLOSE", [this] { f_.close(); });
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
  for (const Page& pg : set.pages) {
    if (pg.choice == 0) continue;
    on(std::string(pg.radio) + "-CLICK", [this, &pg] {
      if (!check(pg.radio).checked()) return;
      shori_ = 2;
      open_page(pg);
    });
  }
  on(std::string(set.print_radio) + "-CLICK", [this, &set] {
    if (check(set.print_radio).checked()) field("GSLC2").set_focus();
  });
  if (ed == Edition::Older) {
    on("GSLC3-RETURN", [this] { gslc3_return(); });
    on("RADIO1-CLICK", [this] { audit_choice_click(1); });
    on("RADIO2-CLICK", [this] { audit_choice_click(2); });
  }
  // The three dates are typed in parts, their years the era's or western as the calendar kind
  // shows them; each is checked whole as its day is left and before a print.
  // The third, the day the audit line prints, may leave a part blank for the hand.
  for (const auto& d : kDate) {
    date_years(d[0], [this] { return shown_years(); });
    date_in_parts(d[0], d[1], d[2], print_keys(ed), &d == &kDate[2] ? Blanks::Kept : Blanks::Refused);
  }
  on("PF1-CLICK", [] { common::help_key(1140000); });
  on("PF4-CLICK", [this] { pf4_click(); });
  on("PF5-CLICK", [] {});
  on("PF6-CLICK", [] {});
  on_close("PF12");
  on("TABLE1-CLICK", [] {});
}

// ---- opening

void ReportScreen::opened() {
  common::change_reso(*this);
  // The designed states: the current edition starts on 全印刷 and 決算書印刷, the older on 印字しない.
  if (ed_ == Edition::Current) {
    check("CHECK1").set_checked(true);
    check("RADIO6").set_checked(true);
  } else {
    check("RADIO2").set_checked(true);
    field("GSLC3").set_value(2);
    // Only help and the close key start enabled; the print key waits for a choice.
    for (const char* k : {"PF2", "PF3", "PF4", "PF5", "PF6", "PF7", "PF8", "PF9", "PF10", "PF11"})
      button(k).set_enabled(false);
  }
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
  // No era name taken yet: the first Enter in an era box takes what it shows.
  for (std::string& n : nengo_) n = std::string(4, ' ');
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
  range_.put(1, 14);
  aggregate(1, 14);
  // The table and the profits of accounts that could not be read are none to show.
  if (told_unread()) {
    close_myself();
    return;
  }
  // Yes to the suspense question ends the opening at once, in both editions: nothing is checked
  // or told over a report the user has given up.
  if (suspense_ != 0 &&
      message_box(sj("キャンセルしますか？"), sj("諸口勘定に残高が残っています"), box::YesNo | box::IconQuestion) ==
          box::IdYes) {
    close_myself();
    return;
  }
  area().initialize();
  area().set(A::W_UKETEGATA, table_.row(9).balance);
  check_profit();
  if (told_unread()) {
    close_myself();
    return;
  }
  if (ed_ == Edition::Older) compose_audit();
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

// The first and last day of period n (1-14) in the company's calendar: the fiscal year's first
// day for 1, else the day after the previous period's closing date by the calendar; each to its
// closing date; an unused 13 and the closing period 14 on period 13's closing date.
std::int64_t ReportScreen::start_of(int n) const {
  return calendar::first_day(f_.jm, n, calendar::FirstDay::CalendarDayAfter, calendar::IdlePeriods::YearEnd);
}
std::int64_t ReportScreen::end_of(int n) const { return calendar::last_day(f_.jm, n, calendar::IdlePeriods::YearEnd); }

// A company date as the screen shows it: era years when the calendar in effect is the era's and
// the company keeps western years (a date before the era's first year stays western).
std::int64_t ReportScreen::shown(std::int64_t d) const {
  if (f_.jm.get_int(DJM::JM_RKBN) == 1 || genkbn_ != 1) return d;
  const std::int64_t y = d / 10000 - f_.jm.get_int(DJM::JM_NENDIF);
  return y >= 1 ? y * 10000 + d % 10000 : d;
}

days::Years ReportScreen::shown_years() const {
  return genkbn_ == 1 ? days::Years::era(static_cast<int>(f_.jm.get_int(DJM::JM_NENDIF))) : days::Years::western();
}

std::vector<std::string_view> ReportScreen::print_keys(Edition ed) {
  if (ed == Edition::Older) return {"PF4", "GSLC2", "RADIO1"};
  return {"PF4", "GSLC2"};
}

// A shown date back in the company's calendar.
std::int64_t ReportScreen::company(std::int64_t d) const {
  if (f_.jm.get_int(DJM::JM_RKBN) == 1 || genkbn_ != 1 || d / 10000 >= 1000) return d;
  return calendar::western_year(d, static_cast<int>(f_.jm.get_int(DJM::JM_NENDIF))) * 10000 + d % 10000;
}

void ReportScreen::show_date(int which, std::int64_t d) {
  field(kDate[which][0]).set_value(dec(d / 10000 % 10000));
  field(kDate[which][1]).set_value(dec(d / 100 % 100));
  field(kDate[which][2]).set_value(dec(d % 100));
  for (const char* part : kDate[which]) dates_.taken(part);
}

// ---- aggregation

// The statement table of periods s..e, the suspense account's balance beside it, line 133's
// caption by business type; then the accounts no line takes and the lines past 11 digits, each
// named in one box.  The heads follow the range built.
void ReportScreen::aggregate(int s, int e) {
  unread_ = files::status::kOk;
  const books::statement::ReadMain read = reader(f_.km, unread_);
  table_ = books::statement::build(settings(ed_).table, s, e, read);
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
  if (!unread_.ok()) return;   // a table with accounts that could not be read: the caller tells it
  from_date_ = start_of(s);
  to_date_ = end_of(e);
  const std::int64_t before[2] = {disp_[0], disp_[1]};
  disp_[0] = shown(from_date_);
  disp_[1] = shown(calendar::february_end(to_date_, calendar::era_offset(f_.jm)));
  // A range that changes the dates shown changes them as their Enter would: the audit text is
  // composed again from them.
  if (disp_[0] != before[0] || disp_[1] != before[1]) kansa_done_ = false;
  show_date(0, disp_[0]);
  show_date(1, disp_[1]);

  // The accounts no line takes are named only from a master read whole; one that cannot be
  // read is told by its name and code.
  const files::Got<std::vector<DKM::Rec>> read_all = books::read_accounts(f_.km);
  if (!read_all) {
    message_box(common::unreadable_text("科目マスタ", ids_.fget_prc("DKM "), read_all.status()));
    return;
  }
  const std::vector<DKM::Rec>& accounts = *read_all;
  g_master_reads += static_cast<std::int64_t>(accounts.size()) + 1;
  const auto gaps = books::statement::unplaced(settings(ed_).table, accounts, s, e);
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
  // No profit is stored from a master not read whole: told by its name and code.
  const files::Got<std::vector<DKM::Rec>> read_all = books::read_accounts(f_.km);
  if (!read_all) {
    message_box(common::unreadable_text("科目マスタ", ids_.fget_prc("DKM "), read_all.status()));
    return;
  }
  const std::vector<DKM::Rec>& accounts = *read_all;
  g_master_reads += static_cast<std::int64_t>(accounts.size()) + 1;
  const ProfitCheck c = fin_report::check_profit(accounts, table_);
  if (c.bs) area().set(A::W_BS_SONEKI, amount_digits(*c.bs));
  if (c.pl) area().set(A::W_PL_SONEKI, amount_digits(*c.pl));
  if (ed_ == Edition::Older && c.bs) {
    // 当期未処分損益: the balance sheet's profit with 414's credit balance through the end period,
    // and the appropriation's standard names of lines 3-5.
    area().set(A::W_SONEKI, amount_digits(*c.bs + brought_forward()));
    int n = 3;
    for (const char* nm : {"利益準備金", "株主配当金", "別途積立金"}) area().set(A::W_SYOBUN_NAM.at(n++), sj(nm));
  }
  if (c.mismatch()) message_box(sj("ＢＳとＰＬの当期損益が一致しません！"));
}

bool ReportScreen::told_unread() {
  if (unread_.ok()) return false;
  const std::string_view what = common::label_of("DKM ");
  message_box(common::read_failure_text(what, unread_, ids_.fget_prc("DKM ")));
  unread_ = files::status::kOk;
  return true;
}

// Account 414's credit balance through the end period the table was built for (0 without it).
std::int64_t ReportScreen::brought_forward() {
  DKM::Rec km;
  if (!reader(f_.km, unread_)(414, km)) return 0;
  const books::PeriodSums p = books::period_sums(km, 1, table_.e);
  return p.forward_cr - p.forward_dr + p.cr - p.dr;
}

// The audit report's seven lines from the dates the screen shows, the term and the auditor.
void ReportScreen::compose_audit() {
  AuditDate d[3];
  for (int i = 0; i < 3; ++i)
    d[i] = {number(field(kDate[i][0]), 10000), number(field(kDate[i][1]), 100), number(field(kDate[i][2]), 100),
            std::string(text::fit(field(kNengo[i]).text(), 4))};
  const auto lines = audit_text(d[0], d[1], d[2], f_.jm.get_int(DJM::JM_KESSANKI), f_.jm.get(DJM::JM_KANSA));
  for (int i = 0; i < 7; ++i) area().set(A::W_KANSA_MSG.at(i + 1), lines[static_cast<std::size_t>(i)]);
  kansa_done_ = true;
}

// Where the older edition's print run ends: the start date's era name for a company kept in era
// years (1), the calendar kind for any other.
void ReportScreen::focus_date_entry() {
  field(f_.jm.get_int(DJM::JM_RKBN) == 1 ? "GNENGO1" : "GENKBN").set_focus();
}

// ---- calendar kind and dates

void ReportScreen::genkbn_return() {
  const int k = static_cast<int>(number(field("GENKBN"), 10));
  if (k != genkbn_) kansa_done_ = false;   // the audit text is composed again from the dates
  // Another kind changes nothing: the years shown stay in the calendar they are checked in.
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
  for (int i = 0; i < 3; ++i) dates_.taken(kDate[i][0]);
  const bool era = k == 1;
  for (int i = 0; i < 3; ++i) {
    field(kNengo[i]).set_text(era ? std::string(f_.jm.get(DJM::JM_NENGOUNM)) : std::string());
    field(kNengo[i]).set_back_color(era ? kWhite : kGrey);
    field(kNengo[i]).set_enabled(era);
  }
  field(era ? "GNENGO1" : "GKY1").set_focus();
}

// An era name that differs from the one taken (its first four bytes, or anything after them) is
// taken, and the audit text is composed again; the fixed date's is taken blank while that date is
// all zero.
void ReportScreen::gnengo_return(int i) {
  const std::string typed = field(kNengo[i]).text();
  const std::string first = text::fit(typed, 4);
  const bool more = typed.size() > 4 && !text::rtrim(std::string_view(typed).substr(4)).empty();
  if (first != nengo_[i] || more) {
    kansa_done_ = false;
    const bool no_date = i == 2 && number(field("GKY3"), 10000) == 0 && number(field("GKM3"), 100) == 0 &&
                         number(field("GKD3"), 100) == 0;
    nengo_[i] = no_date ? std::string(4, ' ') : first;
  }
  field(kDate[i][0]).set_focus();
}

// Each part is tested before it is stored, at its Enter or, typed without it, at the print; the
// dates are tested whole when they are printed.  A part refused keeps the focus in its field (an
// end after the period's last day sends it to the end's year).  The audit text is composed again
// after a year or a month that differs from the one taken (the end's month before its test, the
// start's after it) and after every day its range test lets through, changed or not.
bool ReportScreen::take_part(int i, int part) {
  const std::int64_t v = number(field(kDate[i][part]), part == 0 ? 10000 : 100);
  const std::int64_t held = part == 0 ? disp_[i] / 10000 : part == 1 ? disp_[i] / 100 % 100 : disp_[i] % 100;
  const auto refused = [&](const char* at) {
    field(at).set_focus();
    return false;
  };
  switch (part) {
    case 0:
      if (v != held) kansa_done_ = false;
      disp_[i] = v * 10000 + disp_[i] % 10000;
      break;
    case 1:
      if (i == 1 && v != held) kansa_done_ = false;
      if (i < 2 && (v < 1 || v > 12)) return refused(kDate[i][1]);
      if (v != held) kansa_done_ = false;
      disp_[i] = disp_[i] / 10000 * 10000 + v * 100 + disp_[i] % 100;
      break;
    default: {
      if (i < 2 && (v < 1 || v > 31)) return refused(kDate[i][2]);
      kansa_done_ = false;
      const std::int64_t date = disp_[i] / 100 * 100 + v;
      if (i == 1 && company(date) > to_date_) return refused("GKY2");
      disp_[i] = date;
    }
  }
  dates_.taken(kDate[i][part]);
  return true;
}

// The parts typed without their Enter, before a print: each as its Enter takes it.
bool ReportScreen::take_dates() {
  for (int i = 0; i < 3; ++i)
    for (int part = 0; part < 3; ++part)
      if (dates_.changed(kDate[i][part]) && !take_part(i, part)) return false;
  return true;
}

void ReportScreen::year_return(int i) {
  take_part(i, 0);
  field(kDate[i][1]).set_focus();
}

void ReportScreen::month_return(int i) {
  if (take_part(i, 1)) field(kDate[i][2]).set_focus();
}

void ReportScreen::day_return(int i) {
  if (!take_part(i, 2)) return;
  if (i == 2) field("GSLC1").set_focus();
  else if (genkbn_ == 1) field(kNengo[i + 1]).set_focus();
  else field(kDate[i + 1][0]).set_focus();
}

// ---- processing choice

void ReportScreen::gslc1_return() {
  const Settings& set = settings(ed_);
  const std::int64_t v = number(field("GSLC1"), 10);
  if (v == 4) {
    field("GSLC2").set_focus();
    check(set.print_radio).set_checked(true);
    return;
  }
  shori_ = 0;
  for (const Page& pg : set.pages)
    if (pg.choice != 0 && pg.choice == v) {
      check(pg.radio).set_checked(true);
      if (shori_ == 0) open_page(pg);
      return;
    }
  field("GSLC1").set_focus();
}

// A page opened over the report, which waits disabled; the appropriation page after the profit
// figures are worked out again, the audit page after its text when a date has changed.
void ReportScreen::open_page(const ProcessingPage& pg) {
  if (std::string_view(pg.screen) == "HRB140A") check_profit();
  if (std::string_view(pg.screen) == "HRB140B" && !kansa_done_) compose_audit();
  if (open_screen(settings(ed_).library, pg.screen) < 0) {
    message_box(sj(pg.failure));
    return;
  }
  set_screen_enabled(false);
}

void ReportScreen::gslc3_return() {
  const std::int64_t v = number(field("GSLC3"), 10);
  if (v != 1 && v != 2) {
    field("GSLC3").set_focus();
    return;
  }
  check("RADIO1").set_checked(v == 1);
  check("RADIO2").set_checked(v == 2);
  button("PF4").set_enabled(true);
  field("GSTNO").set_focus();
}

// A click that checks 印字する or 印字しない takes the choice and prints at once, with the audit
// report or without it; one that unchecks it takes the other choice and prints nothing.  One of
// the two is always checked.
void ReportScreen::audit_choice_click(int n) {
  const char* self = n == 1 ? "RADIO1" : "RADIO2";
  const char* other = n == 1 ? "RADIO2" : "RADIO1";
  const bool on = check(self).checked();
  const int chosen = on ? n : 3 - n;
  field("GSLC3").set_value(chosen);
  check(other).set_checked(!on);
  if (!on) check(self).set_checked(false);
  if (on) printout();   // the run leaves the focus on the date entry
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
  // The older edition's print key waits for the audit report's choice instead.
  if (ed_ == Edition::Current) button("PF4").set_enabled(true);
  if (v == 1 || v == 6) {
    field(settings(ed_).wait_in).set_focus();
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

// The report's dates: real dates, the start not after the end; otherwise the box says so, the
// focus goes to the date that is not and nothing prints.
bool ReportScreen::dates_ready() {
  const int off = calendar::era_offset(f_.jm);
  const auto western = [&](std::int64_t shown_date) { return company(shown_date) + std::int64_t{off} * 10000; };
  const auto refused = [this](const char* at) {
    message_box(sj("日付が正しくありません。"));
    field(at).set_focus();
    return false;
  };
  for (int i = 0; i < 2; ++i)
    if (!calendar::is_calendar_date(company(disp_[i]), off) || company(disp_[i]) / 10000 + off < 1)
      return refused(kDate[i][0]);
  if (western(disp_[0]) > western(disp_[1])) return refused("GKY1");
  return true;
}

// The print run: false when the dates refused it (the focus is on them); a range and date parts
// typed without Enter were taken before the key that prints, through their Enter's checks (a
// refused one prints nothing).  Otherwise, whatever the answer and the outcome, the older
// edition's run ends with the focus on the date entry; the event that ran it may move the focus
// further.
bool ReportScreen::printout() {
  if (!dates_ready()) return false;
  if (common::ask_paper(*this, common::Paper::A4Plain, sj("決算書を印刷しますか？"))) print_forms();
  if (settings(ed_).run_ends_on_dates) focus_date_entry();
  return true;
}

// One job a form, in the order cover, balance sheet, profit and loss, cost report (only with a
// cost line that is not zero) and the edition's fifth form.  A form that cannot be printed stops
// the run with a notice naming it and keeps the choices; only a run that printed something ends
// with 完了 and clears them (one that had nothing to print, no form chosen or the cost report alone
// with no line, says so and keeps them).
void ReportScreen::print_forms() {
  const Dates d{disp_[0], disp_[1]};
  const std::string prefix = settings(ed_).report;
  int printed = 0;
  auto chosen = [&](int n) { return check("CHECK1").checked() || check("CHECK" + std::to_string(n)).checked(); };
  auto job = [&](char letter, const char* group, std::string_view rec) {
    const std::string form = prefix + letter;
    common::ReportJob pr;
    const bool ok = pr.open() && pr.write(form, group, rec);
    const bool closed = pr.close();
    if (!ok || !closed) {
      message_box(form + sj(" を印刷できませんでした！"));
      return false;
    }
    ++printed;
    return true;
  };
  if (chosen(2) && !job('A', "SCREEN", cover(f_.jm, d).view())) return;
  if (chosen(3) && !job('B', "ALLF", balance_sheet(table_, f_.jm, d).view())) return;
  if (chosen(4)) {
    const Beside b{area().get_int(A::W_WARIBIKI), area().get_int(A::W_URAGAKI), suspense_, suspense_name_,
                   ed_ == Edition::Older ? brought_forward() : 0};
    if (told_unread()) return;
    if (!job('C', "ALLF", profit_and_loss(table_, f_.jm, d, b).view())) return;
  }
  if (chosen(5))
    if (auto c = cost_report(table_, f_.jm, d); c && !job('D', "ALLF", c->view())) return;
  if (chosen(6)) {
    if (ed_ == Edition::Current) {
      const auto k = equity(reader(f_.km, unread_), table_.e, table_.profit, f_.jm, d);
      if (told_unread() || !job('K', "ALLF", k.view())) return;
    } else {
      const bool audit = check("RADIO1").checked() || number(field("GSLC3"), 10) == 1;
      const AppropriationHead h{disp_[1], disp_[2], text::fit(field("GNENGO2").text(), 4),
                                text::fit(field("GNENGO3").text(), 4), audit};
      if (!job('E', "ALLF", appropriation(f_.jm, h).view())) return;
    }
  }
  if (printed == 0) {
    message_box(sj("印刷する帳票がありません！"));
    return;
  }
  message_box(sj("印刷を完了しました！"));
  for (int n = 1; n <= 6; ++n) check("CHECK" + std::to_string(n)).set_checked(false);
  for (const char* r : settings(ed_).cleared)
    if (*r != 0) check(r).set_checked(false);
}

}  // namespace hrb::fin_report
