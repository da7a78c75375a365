// The monthly trend HRB110 (月別推移表): the profit-and-loss or the expense accounts period by
// period in thousand yen beside both years' monthly averages and the group lines; a range of
// periods typed or picked in the period list, main accounts or sub-accounts, paging by 17, and
// the print in thousand yen (HRB110A) or yen (HRB110B).  The grid and the print read the trend
// table built in books/common; it is rebuilt on every change of view, level or range.
#include <cstdint>
#include <string>

#include "books/HRB110/trend_print.h"
#include "books/common/monthly.h"
#include "books/common/period_sums.h"
#include "books/common/grid_page.h"
#include "books/common/period_list.h"
#include "books/common/period_range_entry.h"
#include "books/common/periods.h"
#include "books/common/report_files.h"
#include "books/common/trend.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {

using namespace form;

constexpr Color kGrey = Color::rgb(192, 192, 192);
constexpr Color kWhite = Color::rgb(255, 255, 255);
constexpr const char* kFont = "ＭＳ ゴシック";
constexpr int kPage = 17;

// The figures in thousand yen through the trend's picture: one too wide for it shows the mark.
constexpr const char* kK = books::kThousandPicture;
constexpr Column kTrend[] = {
    column("X", 12),          text_column("科目名", 130, 18), column("前期平均", 66, kK), column("当期平均", 66, kK),
    column("第１月", 60, kK), column("第２月", 60, kK),       column("第３月", 60, kK),   column("第４月", 60, kK),
    column("第５月", 60, kK), column("第６月", 60, kK),       column("第７月", 60, kK),   column("第８月", 60, kK),
    column("第９月", 60, kK), column("第10月", 60, kK),       column("第11月", 60, kK),   column("第12月", 60, kK),
    column("第13月", 60, kK), column("第14月", 60, kK)};
constexpr Column kPeriods[] = {text_column("開始", 60, 8), text_column("終了", 60, 8)};

constexpr Row kForm[] = {
    screen("HRB110", "月別推移表", {40, 60, 1190, 470}).fit(FitClass::Class0).font(kFont, 12),
    field("GJCD", {8, 6, 55, 20}, "Z(5)9").disabled(),
    label("GJMNAM", {68, 6, 280, 20}),
    field("GSTNO", {420, 32, 26, 20}, "Z9"),
    field("GEDNO", {520, 32, 26, 20}, "Z9"),
    edit("GSYMD", {556, 32, 100, 20}).max_bytes(12).display_only(),
    edit("GEYMD", {680, 32, 100, 20}).max_bytes(12).display_only(),
    label("LABEL01", {366, 32, 52, 20}, "開始No"),
    label("LABEL02", {450, 32, 68, 20}, "～ 終了No"),
    label("LABEL03", {658, 32, 20, 20}, "～"),
    label("GCYMD", {1100, 4, 70, 16}),
    check("CHECK1", {800, 32, 74, 20}, "主科目"),
    // As wide as its columns and its scroll bar need: the window of a display narrower than the
    // screen scrolls sideways, and the table scrolls with it, under one scroll bar.
    grid("TABLE1", {8, 58, 1160, 330}, 17, kTrend).col0_width(20).row_height(18).font(kFont, 10),
    grid("TABLE2", {420, 58, 170, 300}, 14, kPeriods).col0_width(24).row_height(18).hidden(),
    fkey("F1", Key::F1, {4, 396, 90, 24}, "説明"),
    fkey("F2", Key::F2, {98, 396, 90, 24}, "印刷"),
    fkey("F3", Key::F3, {192, 396, 90, 24}, "損益"),
    fkey("F4", Key::F4, {286, 396, 90, 24}, "経費"),
    fkey("F5", Key::F5, {390, 396, 90, 24}, "範囲"),
    fkey("F6", Key::F6, {484, 396, 90, 24}, ""),
    fkey("F7", Key::F7, {578, 396, 90, 24}, "主科目"),
    fkey("F8", Key::F8, {672, 396, 90, 24}, "補助"),
    fkey("F9", Key::F9, {776, 396, 90, 24}, "△"),
    fkey("F10", Key::F10, {870, 396, 90, 24}, "▽"),
    fkey("F11", Key::F11, {964, 396, 90, 24}, "F11"),
    fkey("F12", Key::F12, {1078, 396, 90, 24}, "終了"),
    option("RADIO1", {8, 32, 110, 20}, "損益推移表", "VIEW"),
    option("RADIO2", {122, 32, 110, 20}, "経費推移表", "VIEW"),
    // The colour legend and the unit on the top row, right-aligned above 主科目: a window wider
    // than the display scrolls, and they stay in its first view.
    label("COLOR1", {700, 8, 16, 16}).back(Color::rgb(255, 255, 192)),
    label("COLOR2", {720, 8, 16, 16}).back(Color::rgb(128, 255, 255)),
    label("COLOR3", {740, 8, 16, 16}).back(Color::rgb(128, 255, 128)),
    label("COLOR4", {760, 8, 16, 16}).back(Color::rgb(255, 172, 240)),
    label("LABEL0", {784, 6, 90, 20}, "単位は千円"),
};

}  // namespace

class HRB110 : public form::Program {
  using Via = books::PeriodRangeEntry::Via;

 public:
  explicit HRB110(form::Runtime& rt) : Program(rt, form::FormDef(kForm)) {
    on("HRB110-START", [] {});
    on("HRB110-OPENED", &HRB110::opened);
    on("CHECK1-CLICK", [this] { rebuild_and_focus(); });
    on("RADIO1-CLICK", [this] { rebuild_and_focus(); });
    on("RADIO2-CLICK", [this] { rebuild_and_focus(); });
    on("F1-CLICK", [] { common::help_key(1110000); });
    on("F2-CLICK", &HRB110::f2_click);
    on("F3-CLICK", [this] { view("RADIO1"); });
    on("F4-CLICK", [this] { view("RADIO2"); });
    on("F5-CLICK", [this] {
      grid("TABLE2").set_visible(true);
      grid("TABLE1").set_enabled(false);
      field("GSTNO").set_focus();
    });
    on("F6-CLICK", [] {});
    on("F7-CLICK", [this] { level(true); });
    on("F8-CLICK", [this] { level(false); });
    on("F9-CLICK", [this] { page(-1); });
    on("F10-CLICK", [this] { page(1); });
    on_close("F12", [this] {
      f_.close();
      close_myself();
    });
    on("TABLE1-EDIT", &HRB110::table1_edit);
    on("TABLE1-RETURN", [this] {
      auto& t = grid("TABLE1");
      if (t.current_row() >= 1) t.set_cell(t.current_row(), t.current_col(), std::string(56, ' '));
    });
  }

 private:
  // ---- opening

  void opened() {
    common::change_reso(*this);
    grid("TABLE2").set_visible(false);
    label("GCYMD").set_text("20200428");
    if (!f_.open_for(*this, ids_)) return;
    field("GJCD").set_value(jm_.get(DJM::JM_JCOD));
    label("GJMNAM").set_text(jm_.get(DJM::JM_NAME));
    option("RADIO1").set_checked(true);   // its CLICK builds with the range below
    books::fill_period_list(grid("TABLE2"), jm_);
    entry_.put(1, 14);
    field("GSYMD").set_text(books::range_date(books::period_cell(books::period_spans(jm_)[0], true)));
    field("GEYMD").set_text(sj("決算"));
    range_ = {1, 14};
    zandaka();
    entry_.await_start();
    field("GSTNO").set_focus();
  }

  std::string period_cell(int n, bool first) const {
    return books::period_cell(books::period_spans(jm_)[static_cast<std::size_t>(n - 1)], first);
  }

  // ---- the range

  // A start typed with Enter offers period 14 as its end; the range that passes the check becomes
  // the one the table and the print use (a value typed without Enter reaches them at the next key
  // that builds or prints, through the same check: the run time takes it before the print and the
  // view and level buttons; the keys that change the view or the level first take it as they
  // build).
  books::PeriodRangeEntry entry_{*this, {
      .max = 14,
      .show_start = [this](int n, Via via) {
        field("GSYMD").set_text(books::range_date(period_cell(n, true)));
        if (via == Via::Enter) field("GEDNO").set_value(14);
      },
      .show_end = [this](int n, Via) { field("GEYMD").set_text(books::range_date(period_cell(n, false))); },
      .accepted = [this](const books::PeriodRange& r, Via) {
        range_ = {r.start, r.end};
        grid("TABLE2").set_visible(false);
        grid("TABLE1").set_enabled(true);
        zandaka();
        return true;
      },
      .after_enter = [this] { books::focus_first_row(grid("TABLE1"), 1); },
      .keys = {"F2", "CHECK1", "RADIO1", "RADIO2"}}};

  // ---- view and level

  // On the range the fields show: one its Enter refuses builds nothing.
  void rebuild_and_focus() {
    const bool built = entry_.computed_at_key([this] {
      zandaka();
      return true;
    });
    if (built) field("GSTNO").set_focus();
  }
  void view(const char* button) {
    if (option(button).checked()) rebuild_and_focus();
    else option(button).set_checked(true);   // its CLICK rebuilds
  }
  void level(bool main_only) {
    check("CHECK1").set_checked(main_only);
    rebuild_and_focus();
  }

  // ---- the table and the grid

  void zandaka() {
    if (range_.first == 0) return;   // the opening sets the view before the range
    req_ = {range_.first, range_.second,
            option("RADIO2").checked() ? books::TrendView::Expenses : books::TrendView::ProfitAndLoss,
            check("CHECK1").checked()};
    // A master that cannot be read whole is told by its name and code, and the screen closes.
    files::Got<books::TrendTable> t = books::build_trend(km_, jm_, req_);
    if (!t) {
      books::tell_accounts_unread(*this, ids_, t.status(), true);
      return;
    }
    table_ = *std::move(t);
    disp();
  }

  void disp() {
    auto& t = grid("TABLE1");
    for (int p = 1; p <= 13; ++p) {
      t.set_cell(0, 4 + p, edited("Z9", jm_.get_int(DJM::JM_SYMD.at(p)) / 100) + sj("月"));
    }
    t.set_cell(0, 18, sj("決算月"));
    const Color c1 = label("COLOR1").back_color(), c2 = label("COLOR2").back_color();
    const Color c3 = label("COLOR3").back_color(), c4 = label("COLOR4").back_color();
    t.set_cell_back_color(0, 3, c1);
    t.set_cell_back_color(0, 4, c2);
    const auto rows = table_.shown();
    t.set_rows(static_cast<int>(rows.size()));
    const int s = req_.start, e = req_.end;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      const books::TrendRow& r = *rows[static_cast<std::size_t>(i)];
      const int row = i + 1;
      t.set_cell(row, 1, "");
      t.set_cell(row, 2, r.name);
      t.set_cell_value(row, 3, r.z_avg);
      t.set_cell_value(row, 4, r.t_avg);
      for (int p = 1; p <= 14; ++p) {
        if (p <= e) t.set_cell_value(row, 4 + p, r.tuki[static_cast<std::size_t>(p - 1)]);
        else t.set_cell(row, 4 + p, "");
      }
      const bool total = r.kbn == 1 || r.kbn == 2 || r.kbn == 4 || r.kbn == 6 || r.kbn == 7 || r.kbn == 10 ||
                         r.kbn == 11 || r.kbn == 13 || r.kbn == 14 || r.kbn == 15;
      const bool profit = r.kbn == 3 || r.kbn == 5 || r.kbn == 8 || r.kbn == 12 || r.kbn == 16;
      for (int c = 1; c <= 18; ++c) {
        Color back = kWhite;
        if (total) back = c3;
        else if (profit) back = c4;
        else if (c >= 5 && (c - 4 < s || c - 4 > e)) back = kGrey;
        if (c == 3) back = c1;
        if (c == 4) back = c2;
        t.set_cell_back_color(row, c, back);
      }
    }
    page_.reset(static_cast<int>(rows.size()));
  }

  // ---- paging

  void page(int dir) {
    grid("TABLE2").set_visible(false);
    auto& t = grid("TABLE1");
    t.set_enabled(true);
    t.set_focus();
    page_.step(t, dir);
  }

  void table1_edit() { page_.follow(grid("TABLE1").current_row()); }

  // ---- the print

  void f2_click() {
    const int unit = message_box(sj("はい：千円単位、いいえ：円単位で印刷"), sj("印刷単位を設定します"),
                                 box::YesNo | box::IconQuestion);
    const bool pl = req_.view == books::TrendView::ProfitAndLoss;
    const common::ReportPrint run{common::Paper::A4Plain, sj(pl ? "月別損益推移表を印刷します" : "月別経費推移表を印刷します")};
    common::print_report(*this, run, [&](common::ReportJob& job) {
      hrb110::print_trend(table_, jm_, unit == box::IdYes, platform::now(),
                          [&](std::string_view form, std::string_view rec) { job.write(form, "ALLF", rec); });
    });
    field("GSTNO").set_focus();
  }

  common::FileIds ids_;
  books::ReportFiles f_;
  files::KeyedFile& km_ = f_.km;
  const DJM::Rec& jm_ = f_.jm;
  std::pair<int, int> range_{0, 0};   // the last range that passed the check
  books::TrendRequest req_;
  books::TrendTable table_;
  books::GridPage page_{kPage};
};

}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::HRB110>("HRB110"); }
