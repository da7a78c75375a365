#include "books/statement_layout/screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "books/common/period_list.h"
#include "books/common/period_sums.h"
#include "books/common/periods.h"
#include "common/calendar.h"
#include "common/help_key.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "runtime/form/definition.h"
#include "runtime/text/text.h"

namespace hrb::books::statement {
namespace {

using namespace form;

constexpr Color kWhite = Color::rgb(255, 255, 255);
constexpr Color kGrey = Color::rgb(192, 192, 192);
constexpr Color kPanel = Color::rgb(224, 224, 224);
constexpr const char* kFont = "ＭＳ ゴシック";
// Amounts past 11 digits are named in a notice and shown whole.
constexpr const char* kAmount = "-,---,---,---,--9";
constexpr int kPage = 16;   // rows ▽ and △ move by

constexpr Column kLines[] = {column("X", 10),           column("ｺｰﾄﾞ", 34, "999"),   column("科目名", 130),
                             column("前月残", 118, kAmount), column("借方", 118, kAmount), column("貸方", 118, kAmount),
                             column("残高", 118, kAmount),   column("貸借", 36),          column("構成比", 50, "-ZZ9.9")};
constexpr Column kPeriods[] = {column("開始", 56), column("終了", 56)};

// The controls in the order of their form index (0-49); the two editions differ in the name.
constexpr std::array<form::Row, 50> form_rows(std::string_view name) {
  return {
      screen(name, "試算表", {40, 40, 820, 450}).fit(FitClass::Class0).font(kFont, 12),
      field("GSTNO", {58, 32, 26, 20}, "99"),
      label("LABEL1", {8, 32, 48, 20}, "開始No"),
      label("LABEL2", {88, 32, 66, 20}, "～ 終了No"),
      field("GEDNO", {156, 32, 26, 20}, "99"),
      grid("TABLE1", {8, 58, 790, 310}, kPage, kLines).col0_width(30).row_height(18),
      label("GCYMD", {728, 6, 70, 16}),
      label("GMJNAM", {68, 6, 320, 20}),
      fkey("PF10", Key::F10, {602, 380, 62, 24}, "▽"),
      fkey("PF9", Key::F9, {536, 380, 62, 24}, "△"),
      fkey("PF1", Key::F1, {8, 380, 62, 24}, "説明"),
      fkey("PF2", Key::F2, {74, 380, 62, 24}, "印刷"),
      edit("GSYMD", {192, 32, 100, 20}).max_bytes(12).display_only(),
      edit("GEYMD", {314, 32, 100, 20}).max_bytes(12).display_only(),
      label("LABEL8", {294, 32, 18, 20}, "～"),
      fkey("PF3", Key::F3, {140, 380, 62, 24}).disabled(),
      fkey("PF4", Key::F4, {206, 380, 62, 24}).disabled(),
      fkey("PF5", Key::F5, {272, 380, 62, 24}, "範囲"),
      fkey("PF6", Key::F6, {338, 380, 62, 24}, "PF6").disabled(),
      fkey("PF7", Key::F7, {404, 380, 62, 24}, "貸借"),
      fkey("PF8", Key::F8, {470, 380, 62, 24}, "損益"),
      fkey("PF11", Key::F11, {668, 380, 62, 24}, "F11").disabled(),
      fkey("PF12", Key::F12, {734, 380, 62, 24}, "終了"),
      field("GMJCD", {8, 6, 55, 20}, "Z(5)9").disabled(),
      option("TAIRADIO", {430, 32, 100, 20}, "貸借対照表", "DISP"),
      option("SONRADIO", {534, 32, 100, 20}, "損益計算書", "DISP"),
      grid("TABLE2", {58, 58, 140, 304}, 20, kPeriods).col0_width(24).row_height(14).font(kFont, 9).hidden(),
      label("DISTITL", {690, 32, 108, 20}),
      // The panel's ground is a label: a frame would lie under the grid it is shown over.
      label("PRWINDOW", {190, 80, 390, 250}).hidden().disabled().back(kPanel),
      group_box("GRPYOUSI", {200, 268, 370, 8}).hidden().disabled(),
      group_box("GRPNAIYO", {200, 114, 180, 150}).hidden().disabled(),
      group_box("GRPJYUN", {390, 114, 180, 150}).hidden().disabled(),
      label("PRTITLE", {200, 88, 370, 22}, "　印刷条件選択画面").back(kPanel).hidden().disabled(),
      label("CBLUE", {0, 0, 4, 4}).hidden().back(Color::rgb(181, 217, 247)),
      label("CPINK", {0, 0, 4, 4}).hidden().back(Color::rgb(254, 158, 227)),
      option("YOUSI1", {210, 270, 120, 4}, "汎用用紙 = 1", "YOUSI").hidden().disabled(),
      option("YOUSI2", {340, 270, 120, 4}, "Ａ４単票 = 2", "YOUSI").hidden().disabled(),
      option("NAIYO1", {210, 150, 165, 20}, "貸借、損益両方 = 1", "NAIYO").back(kPanel).hidden(),
      option("NAIYO2", {210, 176, 165, 20}, "貸借のみ = 2", "NAIYO").back(kPanel).hidden(),
      option("NAIYO3", {210, 202, 165, 20}, "損益のみ = 3", "NAIYO").back(kPanel).hidden(),
      option("JYUN1", {400, 150, 165, 20}, "貸借から = 1", "JYUN").back(kPanel).hidden().disabled(),
      option("JYUN2", {400, 176, 165, 20}, "損益から = 2", "JYUN").back(kPanel).hidden().disabled(),
      label("LBLYOUSI", {470, 270, 60, 4}, "用紙選択").hidden().disabled(),
      edit("YOUSI", {540, 270, 24, 4}, "2").hidden().disabled(),
      edit("NAIYO", {280, 124, 24, 20}).hidden(),
      label("LBLNAIYO", {210, 124, 64, 20}, "印刷内容").back(kPanel).hidden(),
      label("LBLJYUN", {400, 124, 64, 20}, "印刷順序").back(kPanel).hidden().disabled(),
      edit("JYUN", {470, 124, 24, 20}).hidden().disabled(),
      button("PRINTOK", {230, 284, 110, 30}, "印刷開始").hidden(),
      button("PRINTCANCEL", {430, 284, 110, 30}, "ｷｬﾝｾﾙ").hidden(),
  };
}

constexpr auto kNetAssetsForm = form_rows("HRB095");
constexpr auto kCapitalForm = form_rows("HRB090");

const char* screen_name(Edition ed) { return ed == Edition::NetAssets ? "HRB095" : "HRB090"; }

// The name column of a line, indented by its kind (bytes of the CP932 name, never half a
// character).
std::string indented(const Row& r) {
  switch (r.kind) {
    case 1: return "      " + text::fit(r.name, 14);
    case 2: return "   " + text::fit(r.name, 17);
    case 3: return "  " + text::fit(r.name, 16) + "  ";
    case 4: return text::fit(r.name, 20);
    default: return std::string(20, ' ');
  }
}

std::int64_t g_master_reads = 0;

// The account master's main-account record of a code, by its primary key; the first read that
// failed (not an account not there) is kept in `failure`, the account then taken for none.
ReadMain reader(files::KeyedFile& km, files::FileStatus& failure) { return master_reader(km, failure, g_master_reads); }

}  // namespace

std::int64_t StatementScreen::master_reads() { return g_master_reads; }

form::FormDef StatementScreen::layout(Edition ed) {
  return form::FormDef(ed == Edition::NetAssets ? std::span<const form::Row>(kNetAssetsForm) : std::span<const form::Row>(kCapitalForm));
}

StatementScreen::StatementScreen(form::Runtime& rt, Edition ed)
    : Program(rt, layout(ed)), ed_(ed), entry_(*this, range_settings()) {
  const std::string name = screen_name(ed);
  on(name + "-START", [] {});
  on(name + "-OPENED", [this] { opened(); });
  on(name + "-CLOSE", [this] { close_files(); });
  on("TABLE1-EDIT", [] {});
  on("TABLE1-RETURN", [this] {
    auto& t = grid("TABLE1");
    if (t.current_row() >= 1) t.set_cell(t.current_row(), t.current_col(), std::string(56, ' '));
  });
  on("PF10-CLICK", [this] { page(kPage); });
  on("PF9-CLICK", [this] { page(-kPage); });
  on("PF1-CLICK", [] { common::help_key(1090000); });
  on("PF2-CLICK", [this] { pf2_click(); });
  on("PF3-CLICK", [] {});
  on("PF5-CLICK", [this] {
    grid("TABLE2").set_visible(true);
    grid("TABLE1").set_enabled(false);
    field("GSTNO").set_focus();
  });
  on("PF6-CLICK", [this] { field("GSTNO").set_focus(); });
  on("PF7-CLICK", [this] { switch_to(1, "TAIRADIO"); });
  on("PF8-CLICK", [this] { switch_to(2, "SONRADIO"); });
  on("TAIRADIO-CLICK", [this] {
    if (!quiet_) show(1);
  });
  on("SONRADIO-CLICK", [this] {
    if (!quiet_) show(2);
  });
  on_close("PF12");
  on("PRINTOK-CLICK", [this] { printok_click(); });
  on("PRINTCANCEL-CLICK", [this] {
    pr_off();
    field("GSTNO").set_focus();
  });
  on("NAIYO1-CLICK", [this] { naiyo_click(1); });
  on("NAIYO2-CLICK", [this] { naiyo_click(2); });
  on("NAIYO3-CLICK", [this] { naiyo_click(3); });
  on("JYUN1-CLICK", [this] { jyun_click(1); });
  on("JYUN2-CLICK", [this] { jyun_click(2); });
  on("NAIYO-EDIT", [] {});
  on("JYUN-EDIT", [] {});
  on("NAIYO-RETURN", [this] { naiyo_return(); });
  on("JYUN-RETURN", [this] { jyun_return(); });
}

// ---- opening and closing

void StatementScreen::opened() {
  common::change_reso(*this);
  grid("TABLE2").set_visible(false);
  pr_off();
  if (!f_.open_for(*this, ids_)) return;
  label("GCYMD").set_text(ed_ == Edition::NetAssets ? "20180615" : "20071112");
  field("GMJCD").set_value(f_.jm.get(DJM::JM_JCOD));
  label("GMJNAM").set_text(f_.jm.get(DJM::JM_NAME));
  // The period table; the heads' days: row 13 of a year without a thirteenth period holds period
  // 12's last day as both its days, row 14 the closing adjustments' date.
  const auto days = calendar::period_days(f_.jm, calendar::FirstDay::TwoDigitDayAfter, calendar::IdlePeriods::OwnClosingDay);
  auto& t2 = grid("TABLE2");
  t2.set_cell(0, 0, "No");
  fill_period_list(t2, f_.jm, {.periods = 20});
  for (int n = 1; n <= 20; ++n) {
    t2.set_cell(n, 0, std::to_string(n));
    periods_[static_cast<std::size_t>(n)] = days[static_cast<std::size_t>(n - 1)];
  }
  entry_.put(1, 14);
  show_start(1);
  show_end(14);
  disp_kbn_ = 1;
  check_quietly("TAIRADIO");
  if (!built(1, 14)) return;
  entry_.await_start();
  place(kPage, 1);
  field("GSTNO").set_focus();
}

// Both files are closed, whatever the first close gives.
void StatementScreen::close_files() { f_.close(); }

// ---- the range

// Periods 1-20, typed with Enter or picked in the list.  Both ends are checked before anything is
// built: a start typed without Enter that names no period sends the focus there, a start after the
// end to GEDNO.  A range typed without Enter is checked and built so at the keys that show or
// print the table.
PeriodRangeEntry::Settings StatementScreen::range_settings() {
  using Via = PeriodRangeEntry::Via;
  return {
      .max = 20,
      .start_fault = PeriodRangeEntry::StartFault::Start,
      .show_start = [this](int n, Via) { show_start(n); },
      .show_end = [this](int n, Via) { show_end(n); },
      .accepted = [this](const PeriodRange& r, Via) {
        grid("TABLE2").set_visible(false);
        grid("TABLE1").set_enabled(true);
        return built(r.start, r.end);
      },
      .after_enter = [this] {
        grid("TABLE1").set_focus();
        place(kPage, 1);
      },
      // The print and the keys and buttons that show a half of the table, each on the range the
      // fields show: the run time takes it before them.
      .keys = {"PF2", "PF7", "PF8", "TAIRADIO", "SONRADIO"}};
}

void StatementScreen::show_start(int p) {
  field("GSYMD").set_text(range_date(period_cell(period_spans(f_.jm)[static_cast<std::size_t>(p - 1)], true)));
}
void StatementScreen::show_end(int p) {
  field("GEYMD").set_text(range_date(period_cell(period_spans(f_.jm)[static_cast<std::size_t>(p - 1)], false)));
}

// The table of periods s..e built and shown, then accept_range.  A read of the account master
// that failed (an account taken for none would leave its line out of the table) is told by its
// name and code, and the screen closes: false.
bool StatementScreen::built(int s, int e) {
  files::FileStatus failure = files::status::kOk;
  Table t = build(ed_, s, e, reader(f_.km, failure));
  if (!failure.ok()) return unreadable(failure);
  table_ = std::move(t);
  disp_set();
  return accept_range();
}

bool StatementScreen::unreadable(files::FileStatus st) {
  tell_accounts_unread(*this, ids_, st, true);
  return false;
}

// After a build: the accounts whose amounts no line takes, and the lines past 11 digits, are
// named, each in one box.  False (told, the screen closing) when the master cannot be read whole.
bool StatementScreen::accept_range() {
  const files::Got<std::vector<DKM::Rec>> read = read_accounts(f_.km);
  if (!read) return unreadable(read.status());
  const std::vector<DKM::Rec>& accounts = *read;
  g_master_reads += static_cast<std::int64_t>(accounts.size()) + 1;
  const std::vector<Unplaced> gaps = unplaced(ed_, accounts, table_.s, table_.e);
  if (!gaps.empty()) {
    std::string text = sj("次の科目は試算表のどの行にも載りません。");
    for (const Unplaced& g : gaps) text += "\r\n" + std::to_string(g.code) + " " + g.name;
    message_box(text);
  }
  if (!table_.overflow.empty()) {
    std::string text = sj("金額が11桁を超える行があります。");
    for (int r : table_.overflow) text += "\r\n" + std::string(text::rtrim(table_.row(r).name));
    message_box(text);
  }
  return true;
}

// ---- the statement shown

void StatementScreen::switch_to(int kbn, const char* radio) {
  if (option(radio).checked()) show(kbn);
  else option(radio).set_checked(true);   // its CLICK shows
}

void StatementScreen::show(int kbn) {
  disp_kbn_ = kbn;
  disp_set();
  field("GSTNO").set_focus();
}

// DISP-SET: one half of the table, the lines not shown (kind 0, account 414) passed over.  It
// reads the table only.
void StatementScreen::disp_set() {
  const bool bs = disp_kbn_ == 1;
  label("DISTITL").set_text(sj(bs ? "貸借対照表" : "損益計算書"));
  std::vector<const Row*> shown;
  for (int n = bs ? 1 : kPlFirst; n <= (bs ? kBsLast : kRows); ++n) {
    const Row& r = table_.row(n);
    if (r.kind != 0 && r.code != 414) shown.push_back(&r);
  }
  auto& t = grid("TABLE1");
  t.set_rows(static_cast<int>(shown.size()));
  const Color pink = label("CPINK").back_color(), blue = label("CBLUE").back_color();
  for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
    const Row& r = *shown[static_cast<std::size_t>(i)];
    const int j = i + 1;
    if (r.code == 0) t.set_cell(j, 2, "");
    else t.set_cell_value(j, 2, Decimal(r.ext));
    t.set_cell(j, 3, indented(r));
    t.set_cell_value(j, 4, Decimal(static_cast<long long>(r.forward)));
    t.set_cell_value(j, 5, Decimal(static_cast<long long>(r.dr)));
    t.set_cell_value(j, 6, Decimal(static_cast<long long>(r.cr)));
    t.set_cell_value(j, 7, Decimal(static_cast<long long>(r.balance)));
    t.set_cell(j, 8, r.kind == 1 && r.side == 0 ? sj("借方") : r.kind == 1 && r.side == 1 ? sj("貸方") : "");
    t.set_cell_value(j, 9, Decimal::from_scaled(r.ratio, 1));
    const Color back = r.kind == 3 ? pink : r.kind == 4 ? blue : kWhite;
    for (int c = 1; c <= 9; ++c) t.set_cell_back_color(j, c, back);
  }
}

// The cursor on a row of the grid, kept within its rows; an empty grid has none.
void StatementScreen::place(int row, int col) {
  auto& t = grid("TABLE1");
  const int n = t.rows();
  if (n < 1) return;
  t.select_cell(std::clamp(row, 1, n), std::max(col, 1));
}

// ▽ and △: a page on; past the end the last row is shown and the cursor goes a page above it,
// before the start the first row is shown and the cursor goes to the page's last row.
void StatementScreen::page(int by) {
  grid("TABLE2").set_visible(false);
  auto& t = grid("TABLE1");
  const int n = t.rows(), col = t.current_col();
  if (n < 1) return;
  int r = t.current_row() + by;
  if (r > n) {
    place(n, col);
    r = n - (kPage - 1);
  } else if (r < 1) {
    place(1, col);
    r = kPage;
  }
  place(r, col);
}

// ---- the print panel

void StatementScreen::pr_on() {
  for (const char* c : {"PRWINDOW", "PRTITLE", "GRPNAIYO", "NAIYO1", "NAIYO2", "NAIYO3", "PRINTOK", "PRINTCANCEL",
                        "LBLNAIYO", "NAIYO"}) {
    control(c).set_visible(true);
    control(c).set_enabled(true);
  }
  // The order controls show in the state the content choice last gave them.
  for (const char* c : {"GRPJYUN", "JYUN1", "JYUN2", "LBLJYUN", "JYUN"}) control(c).set_visible(true);
  grid("TABLE2").set_visible(false);
  for (const char* c : {"TABLE1", "PF1", "PF2", "PF5", "PF7", "PF8", "PF9", "PF10", "PF12", "GSTNO", "GEDNO",
                        "TAIRADIO", "SONRADIO"})
    control(c).set_enabled(false);
}

void StatementScreen::pr_off() {
  for (const char* c : {"PRWINDOW", "PRTITLE", "GRPNAIYO", "NAIYO1", "NAIYO2", "NAIYO3", "PRINTOK", "PRINTCANCEL",
                        "LBLNAIYO", "NAIYO"}) {
    control(c).set_visible(false);
    control(c).set_enabled(false);
  }
  for (const char* c : {"GRPJYUN", "JYUN1", "JYUN2", "LBLJYUN", "JYUN"}) control(c).set_visible(false);
  for (const char* c : {"TABLE1", "GSTNO", "GEDNO", "TAIRADIO", "SONRADIO", "PF1", "PF2", "PF5", "PF7", "PF8", "PF9",
                        "PF10", "PF12"})
    control(c).set_enabled(true);
}

void StatementScreen::order_choosable(bool on) {
  field("JYUN").set_back_color(on ? kWhite : kGrey);
  for (const char* c : {"GRPJYUN", "JYUN1", "JYUN2", "LBLJYUN", "JYUN"}) control(c).set_enabled(on);
}

void StatementScreen::check_quietly(const char* name) {
  quiet_ = true;
  option(name).set_checked(true);
  quiet_ = false;
}

void StatementScreen::pf2_click() {
  pr_on();
  field("NAIYO").set_text("1");
  field("JYUN").set_text("1");
  check_quietly("NAIYO1");
  check_quietly("JYUN1");
  field("NAIYO").set_focus();
}

void StatementScreen::naiyo_click(int n) {
  if (quiet_) return;
  field("NAIYO").set_text(std::to_string(n));
  if (n == 1) {
    order_choosable(true);
    field("JYUN").set_text("1");
    check_quietly("JYUN1");
    field("JYUN").set_focus();
    return;
  }
  field("JYUN").set_text(n == 2 ? "1" : "2");
  order_choosable(false);
  button("PRINTOK").set_focus();
}

void StatementScreen::jyun_click(int n) {
  if (quiet_) return;
  field("JYUN").set_text(std::to_string(n));
  button("PRINTOK").set_focus();
}

namespace {
// A digit box holds d only as d followed by nothing but spaces.
int digit_of(std::string_view box) {
  if (box.empty() || box[0] < '1' || box[0] > '9' || !text::rtrim(box.substr(1)).empty()) return 0;
  return box[0] - '0';
}
}  // namespace

void StatementScreen::naiyo_return() {
  const int n = digit_of(field("NAIYO").text());
  if (n < 1 || n > 3) {
    field("NAIYO").set_focus();
    return;
  }
  order_choosable(n == 1);
  check_quietly(n == 1 ? "NAIYO1" : n == 2 ? "NAIYO2" : "NAIYO3");
  check_quietly(n == 3 ? "JYUN2" : "JYUN1");
  field("JYUN").set_text(n == 3 ? "2" : "1");
  if (n == 1) field("JYUN").set_focus();
  else button("PRINTOK").set_focus();
}

// A wrong order changes nothing and keeps the focus in its box, as a wrong content does, in both
// editions: passed on to 印刷開始, the next Enter would print in an order the user did not choose.
void StatementScreen::jyun_return() {
  const int n = digit_of(field("JYUN").text());
  if (n != 1 && n != 2) {
    field("JYUN").set_focus();
    return;
  }
  check_quietly(n == 1 ? "JYUN1" : "JYUN2");
  button("PRINTOK").set_focus();
}

// The pages print the table as built, with the range it was built with in their heads; each
// statement of the order is a job of its own.
void StatementScreen::printok_click() {
  if (common::ask_paper(*this, common::Paper::A4Plain, sj("試算表を印刷しますか？"))) {
    const PrintHead head{field("GMJCD").value().to_int(), std::string(f_.jm.get(DJM::JM_NAME)), f_.jm.get_int(DJM::JM_RKBN),
                         f_.jm.get_int(DJM::JM_NENDIF)};
    for (char letter : print_order(field("NAIYO").text(), field("JYUN").text(), f_.jm.get_int(DJM::JM_BUSINESS_TYPE))) {
      common::ReportJob job;
      job.open();
      print_page(table_, letter, head, periods_, [&](std::string_view form, std::string_view rec) { job.write(form, "ALLF", rec); });
    }
  }
  pr_off();
  field("GSTNO").set_focus();
}

}  // namespace hrb::books::statement
