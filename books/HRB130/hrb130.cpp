// The departmental profit and loss HRB130 (部門別損益): the profit-and-loss accounts of the whole
// company or of one of its departments over a range of periods, with the statement's subtotal
// and profit lines and each line's share; three views (損益経費一覧, 損益計算書, 経費一覧表),
// paging by 14, and the print on A4 (HRB130A).  The grid and the print read the table built in
// books/common, kept with the range, view and scope it was built for.
#include <cstdint>
#include <string>

#include "books/HRB130/dept_print.h"
#include "books/common/departmental.h"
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

constexpr Color kWhite = Color::rgb(255, 255, 255);
constexpr int kPage = 14;
constexpr const char* kGothic = "ＭＳ ゴシック";
constexpr const char* kPGothic = "ＭＳ Ｐゴシック";
constexpr const char* kAmount = "---,---,---,--9";

constexpr Column kLines[] = {column("X", 10),          text_column("科目名", 148, 24), column("前月繰越", 88, kAmount),
                             column("借方", 88, kAmount), column("貸方", 88, kAmount),      column("残高", 88, kAmount),
                             {"構成比", 46, {}, true, Align::Right, 0}};
constexpr Column kPeriods[] = {text_column("開始", 56, 10), text_column("終了", 56, 10)};
constexpr Column kDepartments[] = {text_column("部門設定", 95, 12)};

constexpr Row kForm[] = {
    screen("HRB130", "部門別損益", {69, 228, 648, 455}).fit(FitClass::Class0).font(kPGothic, 12),
    label("GCYMD", {565, 0, 60, 12}, "99999999").font(kPGothic, 9),
    field("GJCD", {21, 6, 55, 16}, "Z(5)9").display_only(),
    label("GJMNAM", {76, 6, 240, 16}),
    field("GSTNO", {198, 35, 25, 20}, "99"),
    field("GEDNO", {292, 35, 25, 20}, "99"),
    edit("GSYMD", {150, 63, 110, 20}).max_bytes(14).display_only(),
    edit("GEYMD", {272, 63, 110, 20}).max_bytes(14).display_only(),
    grid("TABLE1", {25, 94, 600, 303}, 500, kLines).col0_width(20).font(kGothic, 10),
    grid("TABLE2", {10, 22, 142, 382}, 20, kPeriods).col0_width(20).font(kGothic, 10).hidden(),
    label("LABEL01", {152, 35, 42, 20}, "開始No"),
    label("LABEL02", {226, 34, 60, 20}, "～ 終了No"),
    label("LABEL03", {260, 63, 12, 20}, "～"),
    fkey("F1", Key::F1, {10, 405, 45, 17}, "説明").font(kPGothic, 10),
    fkey("F2", Key::F2, {55, 405, 45, 17}, "印刷").font(kPGothic, 10),
    fkey("F3", Key::F3, {100, 405, 45, 17}, "損益").font(kPGothic, 10),
    fkey("F4", Key::F4, {145, 405, 45, 17}, "経費").font(kPGothic, 10),
    fkey("F5", Key::F5, {225, 405, 45, 17}, "損益経費").font(kPGothic, 10),
    fkey("F6", Key::F6, {270, 405, 45, 17}, "選択").font(kPGothic, 10),
    fkey("F7", Key::F7, {315, 405, 45, 17}, "全社計").font(kPGothic, 10),
    fkey("F8", Key::F8, {360, 405, 45, 17}, "部門別").font(kPGothic, 10),
    fkey("F9", Key::F9, {450, 405, 45, 17}, "△").font(kPGothic, 10),
    fkey("F10", Key::F10, {495, 405, 45, 17}, "▽").font(kPGothic, 10),
    fkey("F11", Key::F11, {540, 405, 45, 17}, "F11").font(kPGothic, 10).disabled(),
    fkey("F12", Key::F12, {585, 405, 45, 17}, "終了").font(kPGothic, 10),
    grid("TABLE3", {481, 94, 122, 205}, 9, kDepartments).col0_width(23).font(kGothic, 10).hidden(),
    label("COLOR1", {333, 8, 12, 12}).back(Color::rgb(128, 255, 255)).hidden(),
    label("COLOR2", {352, 8, 12, 12}).back(Color::rgb(255, 255, 192)).hidden(),
    label("COLOR3", {352, 9, 12, 12}).back(Color::rgb(181, 254, 29)),
    label("COLOR4", {372, 9, 12, 12}).back(Color::rgb(255, 172, 240)).disabled(),
    group_box("GROUP1", {392, 10, 112, 78}).disabled(),
    option("RADIO1", {397, 19, 92, 20}, "損益経費一覧", "VIEW"),
    option("RADIO2", {397, 42, 83, 16}, "損益計算書", "VIEW"),
    option("RADIO3", {397, 62, 88, 19}, "経費一覧表", "VIEW"),
    group_box("GROUP2", {509, 10, 111, 78}),
    label("BUMON", {516, 65, 100, 19}, "XXXXXXXXXXXX"),
    field("BUMONCD", {344, 5, 36, 21}, "99").hidden(),
    button("PUSH47", {530, 20, 70, 20}, "全社計"),
    button("PUSH48", {530, 40, 70, 20}, "部門別"),
    field("KAMOK1X", {620, 20, 20, 20}, "99").hidden(),
    field("KAMOK2X", {620, 40, 20, 20}, "99").hidden(),
    timer("TIMER1", 100),
};

}  // namespace

class HRB130 : public form::Program {
  using Via = books::PeriodRangeEntry::Via;

 public:
  explicit HRB130(form::Runtime& rt) : Program(rt, form::FormDef(kForm)) {
    on("HRB130-START", [] {});
    on("HRB130-OPENED", &HRB130::opened);
    on("HRB130-CLOSE", [this] { f_.close(); });
    on("GSTNO-EDIT", [this] { entry_.await_start(); });
    on("GEDNO-EDIT", [this] { entry_.await_end(); });
    on("F1-CLICK", [] { common::help_key(1130000); });
    on("F2-CLICK", &HRB130::f2_click);
    on("F3-CLICK", [this] { view("RADIO2"); });
    on("F4-CLICK", [this] { view("RADIO3"); });
    on("F5-CLICK", [this] { view("RADIO1"); });
    on("RADIO1-CLICK", [this] { recompute(); });
    on("RADIO2-CLICK", [this] { recompute(); });
    on("RADIO3-CLICK", [this] { recompute(); });
    on("F6-CLICK", [this] {
      grid("TABLE2").set_visible(true);
      grid("TABLE1").set_enabled(false);
      field("GSTNO").set_focus();
    });
    on("F7-CLICK", [this] {
      company_scope();
      grid("TABLE2").set_visible(false);
      grid("TABLE3").set_visible(false);
      grid("TABLE1").set_enabled(true);
      if (computed_at_key()) field("GSTNO").set_focus();
    });
    on("PUSH47-CLICK", [this] {
      company_scope();
      grid("TABLE3").set_visible(false);
      if (!grid("TABLE2").visible()) grid("TABLE1").set_enabled(true);
      if (computed_at_key()) field("GSTNO").set_focus();
    });
    on("F8-CLICK", [this] { department_scope(); });
    on("PUSH48-CLICK", [this] { department_scope(); });
    on("TABLE3-CLICK", &HRB130::table3_click);
    on("TIMER1-TIMER", [this] {
      timer("TIMER1").set_active(false);
      field("GSTNO").set_focus();
    });
    on("F9-CLICK", [this] { page(-1); });
    on("F10-CLICK", [this] { page(1); });
    on("TABLE1-EDIT", &HRB130::table1_edit);
    on("TABLE1-RETURN", [this] {
      auto& t = grid("TABLE1");
      if (t.current_row() >= 1) t.set_cell(t.current_row(), t.current_col(), std::string(56, ' '));
    });
    on_close("F12", [this] {
      f_.close();
      close_myself();
    });
  }

 private:
  // ---- opening

  void opened() {
    common::change_reso(*this, FitClass::Class0, common::Placement::Scaled);
    label("BUMON").set_text(sj("全社計"));
    grid("TABLE2").set_visible(false);
    grid("TABLE3").set_visible(false);
    label("GCYMD").set_text("20200428");
    if (!f_.open_for(*this, ids_)) return;
    field("GJCD").set_value(jm_.get_int(DJM::JM_JCOD));
    label("GJMNAM").set_text(jm_.get(DJM::JM_NAME));
    books::fill_period_list(grid("TABLE2"), jm_, {.periods = 20, .whole_year = true});
    entry_.put(1, 14);
    entry_.keep_start_day(1, start_day(1));
    accepted_ = {1, 14, start_day(1)};
    show_period(1, true);
    show_period(14, false);
    for (int i = 1; i <= 9; ++i) grid("TABLE3").set_cell(i, 1, jm_.get(DJM::JM_BUMONNM.at(i)));
    option("RADIO1").set_checked(true);
    company_scope();
    zandaka();
    entry_.await_start();
    field("GSTNO").set_focus();
  }

  books::PeriodSpan span(int n) const { return books::period_spans(jm_)[static_cast<std::size_t>(n - 1)]; }
  // A typed start: its own closing date a month back.
  std::int64_t start_day(int n) const { return calendar::first_day(jm_, n, calendar::FirstDay::OwnClosingMonthBack); }

  // GSYMD or GEYMD: 2023年 4月 1日; "決算" as it is; nothing for a period without a date.
  void show_period(int n, bool first) { field(first ? "GSYMD" : "GEYMD").set_text(books::period_date_text(span(n), first, true)); }

  // ---- the range

  // The range becomes the one the table and the print use when both are periods 1-20 and the
  // start is not after the end, ending on its end period's closing date; its first day is the one
  // the start was confirmed with: a typed start's start_day, a start picked in the list the day
  // the list shows (a period without a date there starts as a typed one).
  books::PeriodRangeEntry entry_{*this, {
      .max = 20,
      .keep_start_day = true,
      .start_day = [this](int n, Via via) {
        const books::PeriodSpan p = span(n);
        const bool dated = p.kind == books::PeriodKind::Regular || p.kind == books::PeriodKind::Further;
        return via == Via::List && dated ? p.first : start_day(n);
      },
      .show_start = [this](int n, Via) { show_period(n, true); },
      .show_end = [this](int n, Via) { show_period(n, false); },
      .accepted = [this](const books::PeriodRange& r, Via via) {
        accepted_ = r;
        if (!grid("TABLE3").visible()) grid("TABLE1").set_enabled(true);
        grid("TABLE2").set_visible(false);
        if (via == Via::Enter) grid("TABLE3").set_visible(false);
        zandaka();
        return true;
      },
      .after_enter = [this] { books::focus_first_row(grid("TABLE1"), 1); },
      .keys = {"F2", "RADIO1", "RADIO2", "RADIO3"}}};

  // The table again for a key's new view or scope, on the range the fields show: one typed
  // without Enter is accepted first (its acceptance computes), one its Enter refuses computes
  // nothing.  The run time takes it before the print and the view buttons; the keys that change
  // the view or the scope first take it here, after their change.
  bool computed_at_key() {
    return entry_.computed_at_key([this] {
      zandaka();
      return true;
    });
  }

  // ---- view and scope

  void recompute() {
    grid("TABLE2").set_visible(false);
    grid("TABLE3").set_visible(false);
    if (computed_at_key()) field("GSTNO").set_focus();
  }
  void view(const char* button) {
    if (option(button).checked()) recompute();
    else option(button).set_checked(true);   // its CLICK recomputes
  }

  void company_scope() {
    field("KAMOK1X").set_value(1);
    field("KAMOK2X").set_value(0);
    label("BUMON").set_text(sj("全社計"));
  }

  // The department list with position 1 chosen; nothing is computed until one is clicked (or
  // another command computes with position 1).
  void department_scope() {
    field("KAMOK1X").set_value(0);
    field("KAMOK2X").set_value(1);
    grid("TABLE3").set_visible(true);
    grid("TABLE1").set_enabled(false);
    field("BUMONCD").set_value(1);
    label("BUMON").set_text(jm_.get(DJM::JM_BUMONNM.at(1)));
    field("GSTNO").set_focus();
  }

  void table3_click() {
    const int r = grid("TABLE3").click_row();
    if (r < 1 || r > 9 || jm_.get_int(DJM::JM_BUMONCD.at(r)) == 0) return;
    field("BUMONCD").set_value(r);
    label("BUMON").set_text(jm_.get(DJM::JM_BUMONNM.at(r)));
    grid("TABLE3").set_visible(false);
    if (!grid("TABLE2").visible()) grid("TABLE1").set_enabled(true);
    if (computed_at_key()) timer("TIMER1").set_active(true);
  }

  // ---- the table and the grid

  books::DeptView current_view() const {
    if (option("RADIO3").checked()) return books::DeptView::Expenses;
    if (option("RADIO2").checked()) return books::DeptView::Statement;
    return books::DeptView::All;
  }

  void zandaka() {
    const bool dept = field("KAMOK1X").value().to_int() != 1;
    books::DeptRequest req{accepted_.start, accepted_.end, current_view(),
                           dept ? static_cast<int>(field("BUMONCD").value().to_int()) : 0, accepted_.first_day,
                           calendar::closing_date(jm_, accepted_.end)};
    // A master that cannot be read whole is told by its name and code, and the screen closes.
    const auto built = [&] {
      files::Got<books::DeptTable> t = books::build_departmental(km_, jm_, req);
      if (!t) {
        books::tell_accounts_unread(*this, ids_, t.status(), true);
        return false;
      }
      last_ = *std::move(t);
      return true;
    };
    if (!built()) return;
    if (!last_.any) {
      message_box(sj("指定の部門に科目残高はありません！"));
      if (dept) {
        // Back to the company total, computed afresh.
        company_scope();
        req.department = 0;
        if (!built()) return;
      }
    }
    show();
  }

  void show() {
    auto& t = grid("TABLE1");
    const auto rows = last_.any ? last_.shown() : std::vector<const books::DeptRow*>{};
    t.set_rows(static_cast<int>(rows.size()));
    const Color c3 = label("COLOR3").back_color(), c4 = label("COLOR4").back_color();
    int row = 0;
    for (const books::DeptRow* r : rows) {
      ++row;
      t.set_cell(row, 1, "");
      t.set_cell(row, 2, r->name);
      t.set_cell_value(row, 3, r->zen);
      t.set_cell_value(row, 4, r->kar);
      t.set_cell_value(row, 5, r->kas);
      t.set_cell_value(row, 6, r->zan);
      t.set_cell(row, 7, books::ratio_text(r->ratio));
      Color back = kWhite;
      const int k = r->kbn;
      if (k == 3 || k == 6 || k == 9 || k == 12 || k == 16) back = c4;
      else if (k != 0) back = c3;
      for (int c = 1; c <= 7; ++c) t.set_cell_back_color(row, c, back);
    }
    page_.reset(t.rows());
  }

  // ---- paging

  void page(int dir) {
    grid("TABLE2").set_visible(false);
    grid("TABLE3").set_visible(false);
    auto& t = grid("TABLE1");
    t.set_enabled(true);
    t.set_focus();
    page_.step(t, dir);
  }

  void table1_edit() { page_.follow(grid("TABLE1").current_row()); }

  // ---- the print: the last computation, with the range, view and scope it was built for, once a
  // range typed without Enter has been accepted and computed

  void f2_click() {
    const books::DeptView v = last_.request.view;
    const char* title = v == books::DeptView::Expenses    ? "部門別経費明細書を印刷します"
                        : v == books::DeptView::All        ? "部門別損益明細書を印刷します"
                                                           : "部門別損益計算書を印刷します";
    common::print_report(*this, {common::Paper::A4Plain, sj(title)}, [&](common::ReportJob& job) {
      hrb130::print_departmental(last_, jm_, platform::now(), [&](std::string_view rec) { job.write(hrb130::HRB130A::kId, "ALLF", rec); });
    });
    field("GSTNO").set_focus();
  }

  common::FileIds ids_;
  books::ReportFiles f_;
  files::KeyedFile& km_ = f_.km;
  const DJM::Rec& jm_ = f_.jm;
  books::PeriodRange accepted_{1, 14};
  books::DeptTable last_;
  books::GridPage page_{kPage};
};

}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::HRB130>("HRB130"); }
