// The two-year comparison HRB120 (前期２ヶ年比較試算表): each account's balance over a range of
// periods beside the same periods of the two years before, with the differences and ratios, the
// three years' profit, the balance sheet's own profit and the suspense warning; balance-sheet or
// profit-and-loss accounts, main accounts or sub-accounts, paging by 15, and the print on A4
// (HRB120A).  The grids and the print read the comparison built in books/common.
#include <cstdint>
#include <string>

#include "books/HRB120/comparison_print.h"
#include "books/common/comparison.h"
#include "books/common/period_sums.h"
#include "books/common/grid_page.h"
#include "books/common/period_list.h"
#include "books/common/period_range_entry.h"
#include "books/common/periods.h"
#include "books/common/ratio.h"
#include "books/common/report_files.h"
#include "common/calendar.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/records/djm.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {

using namespace form;

constexpr int kPage = 15;
constexpr const char* kFont = "ＭＳ Ｐゴシック";
constexpr const char* kAmount = "---,---,---,---";
constexpr const char* kProfit = "---,---,---,--9";

constexpr Column ratio_column(std::string_view caption, int width) { return {caption, width, {}, true, Align::Right, 0}; }

constexpr Column kLines[] = {
    column("X", 12),          text_column("科目名", 116, 24), column("当期", 82, kAmount),
    ratio_column("構成率", 40), column("前期同月", 82, kAmount), column("増減額", 82, kAmount),
    ratio_column("増減率", 40), column("前々期同月", 82, kAmount), column("増減額", 82, kAmount),
    ratio_column("増減率", 40)};
constexpr Column kPeriods[] = {text_column("開始", 76, 8), text_column("終了", 76, 8)};
constexpr Column kProfits[] = {column("当期利益", 96, kProfit), ratio_column("", 40),
                               column("前期利益", 96, kProfit), column("増減額", 96, kProfit),
                               ratio_column("", 40),         column("前々期利益", 96, kProfit),
                               column("増減額", 96, kProfit),   ratio_column("H", 40)};
constexpr Column kBsProfit[] = {column("当期利益", 96, kProfit)};

constexpr Row kForm[] = {
    screen("HRB120", "前期２ヶ年比較試算表", {147, 119, 800, 577}).fit(FitClass::Class1).font(kFont, 14),
    field("GJCD", {19, 2, 55, 23}, "Z(5)9").display_only(),
    label("GJMNAM", {76, 2, 240, 23}),
    field("GSTNO", {135, 30, 30, 25}, "Z9"),
    field("GEDNO", {245, 30, 30, 25}, "Z9"),
    edit("GSYMD", {310, 30, 115, 25}).max_bytes(12).display_only(),
    edit("GEYMD", {450, 30, 115, 25}).max_bytes(12).display_only(),
    label("LABEL29", {150, 60, 139, 25}, "当期実績").align(Align::Center),
    grid("TABLE1", {0, 90, 785, 350}, 1000, kLines).col0_width(20).font(kFont, 11),
    grid("TABLE2", {10, 85, 179, 304}, 14, kPeriods).col0_width(23).hidden(),
    label("LABEL10", {75, 30, 60, 25}, "開始No"),
    label("LABEL13", {170, 30, 77, 25}, "～ 終了No"),
    label("GCYMD", {728, 0, 60, 15}, "99999999").font(kFont, 12),
    label("LABEL16", {425, 30, 21, 20}, "～"),
    label("LABEL30", {290, 60, 239, 25}, "前期比較").align(Align::Center),
    label("LABEL31", {530, 60, 235, 25}, "前々期比較").align(Align::Center),
    check("CHECK1", {605, 30, 74, 22}, "主科目"),
    fkey("F1", Key::F1, {35, 515, 55, 25}, "説明"),
    fkey("F2", Key::F2, {90, 515, 55, 25}, "印刷"),
    fkey("F3", Key::F3, {145, 515, 55, 25}, "貸借"),
    fkey("F4", Key::F4, {200, 515, 55, 25}, "損益"),
    fkey("F5", Key::F5, {285, 515, 55, 25}, "範囲"),
    fkey("F6", Key::F6, {340, 515, 55, 25}, "選択"),
    fkey("F7", Key::F7, {395, 515, 55, 25}, "主科目"),
    fkey("F8", Key::F8, {450, 515, 55, 25}, "補助"),
    fkey("F9", Key::F9, {535, 515, 55, 25}, "△"),
    fkey("F10", Key::F10, {590, 515, 55, 25}, "▽"),
    fkey("F11", Key::F11, {645, 515, 55, 25}, "F11").disabled(),
    fkey("F12", Key::F12, {700, 515, 55, 25}, "終了"),
    grid("TABLE3", {150, 442, 635, 34}, 1, kProfits).col0_width(10).caption_height(16).row_height(16).font(kFont, 12),
    label("LABEL1", {60, 446, 90, 24}, "期間損益").align(Align::Center),
    check("CHECK3", {395, 5, 101, 22}, "貸借対照表"),
    check("CHECK4", {521, 7, 90, 20}, "損益計算書"),
    label("LABEL33", {60, 482, 90, 23}, "B/S損益").align(Align::Center),
    grid("BSSONEKI", {150, 478, 111, 34}, 1, kBsProfit).col0_width(10).caption_height(16).row_height(16).font(kFont, 12),
    label("BS-ERR-MSG", {267, 482, 222, 23}, "諸口勘定に残高が発生しています").hidden().disabled(),
};

}  // namespace

class HRB120 : public form::Program {
  using Via = books::PeriodRangeEntry::Via;

 public:
  explicit HRB120(form::Runtime& rt) : Program(rt, form::FormDef(kForm)) {
    on("HRB120-START", [] {});
    on("HRB120-OPENED", &HRB120::opened);
    on("TABLE1-EDIT", &HRB120::table1_edit);
    on("TABLE1-RETURN", [this] {
      auto& t = grid("TABLE1");
      if (t.current_row() >= 1) t.set_cell(t.current_row(), t.current_col(), std::string(56, ' '));
    });
    on("CHECK1-CLICK", [this] { level(check("CHECK1").checked()); });
    on("CHECK3-CLICK", [this] { view([this] { if (!check("CHECK4").checked()) check("CHECK4").set_checked(true); }); });
    on("CHECK4-CLICK", [this] { view([this] { if (!check("CHECK3").checked()) check("CHECK3").set_checked(true); }); });
    on("F1-CLICK", [] { common::help_key(1120000); });
    on("F2-CLICK", &HRB120::f2_click);
    on("F3-CLICK", [this] { view([this] { check("CHECK3").set_checked(true); check("CHECK4").set_checked(false); }); });
    on("F4-CLICK", [this] { view([this] { check("CHECK3").set_checked(false); check("CHECK4").set_checked(true); }); });
    on("F5-CLICK", [this] { field("GSTNO").set_focus(); });
    on("F6-CLICK", [this] {
      grid("TABLE1").set_enabled(false);
      grid("TABLE2").set_visible(true);
      field("GSTNO").set_focus();
    });
    on("F7-CLICK", [this] { level(true); });
    on("F8-CLICK", [this] { level(false); });
    on("F9-CLICK", [this] { page(-1); });
    on("F10-CLICK", [this] { page(1); });
    on_close("F12", [this] {
      f_.close();
      close_myself();
    });
  }

 private:
  // ---- opening

  void opened() {
    common::change_reso(*this);
    grid("TABLE2").set_visible(false);
    check("CHECK3").set_checked(true);
    check("CHECK4").set_checked(true);
    label("GCYMD").set_text("20170512");
    if (!f_.open_for(*this, ids_)) return;
    field("GJCD").set_value(jm_.get_int(DJM::JM_JCOD));
    label("GJMNAM").set_text(jm_.get(DJM::JM_NAME));
    books::fill_period_list(grid("TABLE2"), jm_);
    entry_.put(1, 14);
    show_period(1, true);
    show_period(14, false);
    accepted_ = {1, 14, start_day(1)};
    zandaka();
    entry_.await_start();
    field("GSTNO").set_focus();
  }

  // GSYMD or GEYMD: the period's date as YY年MM月DD日 with leading zeros blank; "決算" as it is;
  // nothing for a period without a date.
  void show_period(int n, bool first) {
    const books::PeriodSpan p = books::period_spans(jm_)[static_cast<std::size_t>(n - 1)];
    field(first ? "GSYMD" : "GEYMD").set_text(books::period_date_text(p, first, false));
  }

  // ---- the range

  // A range starts on its start period's own closing date a month back.
  std::int64_t start_day(int n) const { return calendar::first_day(jm_, n, calendar::FirstDay::OwnClosingMonthBack); }

  // The range becomes the one the comparison and its print use when both are periods 1-14 and
  // the start is not after the end, starting on start_day of its start period and ending on its
  // end period's closing date; a number typed without Enter reaches them at the next key that
  // computes or prints, through the same check (the run time takes it before the print and
  // CHECK1; the keys that set the view's boxes first take it as they compute).
  books::PeriodRangeEntry entry_{*this, {
      .max = 14,
      .start_day = [this](int n, Via) { return start_day(n); },
      .show_start = [this](int n, Via) { show_period(n, true); },
      .show_end = [this](int n, Via) { show_period(n, false); },
      .accepted = [this](const books::PeriodRange& r, Via) {
        accepted_ = r;
        grid("TABLE1").set_enabled(true);
        grid("TABLE2").set_visible(false);
        zandaka();
        return true;
      },
      .after_enter = [this] { books::focus_first_row(grid("TABLE1"), 1); },
      .keys = {"F2", "CHECK1"}}};

  // The comparison again for a key's new view or level, on the range the fields show (a range
  // its Enter refuses computes nothing).
  bool computed_at_key() {
    return entry_.computed_at_key([this] {
      zandaka();
      return true;
    });
  }

  // ---- view and level

  template <class F>
  void view(F set_boxes) {
    grid("TABLE2").set_visible(false);
    check("CHECK3").set_enabled(false);
    check("CHECK4").set_enabled(false);
    set_boxes();
    if (computed_at_key()) field("GSTNO").set_focus();
    check("CHECK3").set_enabled(true);
    check("CHECK4").set_enabled(true);
  }
  void level(bool main_only) {
    grid("TABLE2").set_visible(false);
    check("CHECK1").set_checked(main_only);
    if (computed_at_key()) field("GSTNO").set_focus();
  }

  // ---- the computation and the grids

  void zandaka() {
    books::ComparisonRequest req{accepted_.start, accepted_.end, check("CHECK1").checked(), check("CHECK3").checked(),
                                 check("CHECK4").checked(), accepted_.first_day, calendar::closing_date(jm_, accepted_.end)};
    // A master that cannot be read whole is told by its name and code, and the screen closes.
    files::Got<books::Comparison> built = books::build_comparison(km_, jm_, req);
    if (!built) {
      books::tell_accounts_unread(*this, ids_, built.status(), true);
      return;
    }
    last_ = *std::move(built);
    entry_.await_start();
    auto& t = grid("TABLE1");
    t.set_rows(static_cast<int>(last_.lines.size()));
    int row = 0;
    for (const books::ComparisonLine& l : last_.lines) {
      ++row;
      t.set_cell(row, 1, "");
      t.set_cell(row, 2, l.name);
      t.set_cell_value(row, 3, l.cur);
      t.set_cell(row, 4, shown_ratio(last_.share(l)));
      t.set_cell_value(row, 5, l.prev);
      t.set_cell_value(row, 6, l.cur - l.prev);
      t.set_cell(row, 7, shown_ratio(books::quotient_tenths(l.cur, l.prev)));
      t.set_cell_value(row, 8, l.prev2);
      t.set_cell_value(row, 9, l.cur - l.prev2);
      t.set_cell(row, 10, shown_ratio(books::quotient_tenths(l.cur, l.prev2)));
    }
    auto& p = grid("TABLE3");
    p.set_cell_value(1, 1, last_.profit);
    p.set_cell(1, 2, books::ratio_text(last_.profit_share()));
    p.set_cell_value(1, 3, last_.profit_prev);
    p.set_cell_value(1, 4, last_.profit - last_.profit_prev);
    p.set_cell(1, 5, books::ratio_text(books::quotient_tenths(last_.profit, last_.profit_prev)));
    p.set_cell_value(1, 6, last_.profit_prev2);
    p.set_cell_value(1, 7, last_.profit - last_.profit_prev2);
    p.set_cell(1, 8, books::ratio_text(books::quotient_tenths(last_.profit, last_.profit_prev2)));
    const bool shown = last_.bs_profit_shown();
    if (shown) grid("BSSONEKI").set_cell_value(1, 1, last_.bs_profit);
    else grid("BSSONEKI").set_cell(1, 1, "");
    grid("BSSONEKI").set_visible(shown);
    label("LABEL33").set_visible(shown);
    label("BS-ERR-MSG").set_visible(last_.suspense);
    page_.reset(t.rows());
  }

  // A ratio of 0.0 is left blank on the lines.
  static std::string shown_ratio(std::int64_t tenths) { return tenths == 0 ? std::string() : books::ratio_text(tenths); }

  // ---- paging

  void page(int dir) {
    auto& t = grid("TABLE1");
    t.set_enabled(true);
    grid("TABLE2").set_visible(false);
    t.set_focus();
    page_.step(t, dir);
  }

  void table1_edit() { page_.follow(grid("TABLE1").current_row()); }

  // ---- the print: the last computation, with the range and view it was built from, once a range
  // typed without Enter has been accepted and computed

  void f2_click() {
    common::print_report(*this, {common::Paper::A4Plain, sj("前期（２ヶ年）比較試算表を印刷します")}, [&](common::ReportJob& job) {
      hrb120::print_comparison(last_, jm_, platform::now(), [&](std::string_view rec) { job.write(hrb120::HRB120A::kId, "ALLF", rec); });
    });
    field("GSTNO").set_focus();
  }

  common::FileIds ids_;
  books::ReportFiles f_;
  files::KeyedFile& km_ = f_.km;
  const DJM::Rec& jm_ = f_.jm;
  books::PeriodRange accepted_{1, 14};
  books::Comparison last_;
  books::GridPage page_{kPage};
};

}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::HRB120>("HRB120"); }
