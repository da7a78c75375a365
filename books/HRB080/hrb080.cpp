// The total and balance trial balance HRB080 (合計残高試算表): every account's brought-forward
// balance, debits and credits of a range of periods and closing balance, with the totals, the
// manufacturing-cost row, the profit of the range and the check that the balance-sheet profit
// equals the profit-and-loss profit; its print on A4.  Both read the account master's totals,
// never the postings, afresh at each computation.
#include <cstdint>
#include <string>
#include <vector>

#include "books/HRB080/trial.h"
#include "books/common/grid_page.h"
#include "books/common/period_range_entry.h"
#include "books/common/report_files.h"
#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/decimal/edit.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {

using namespace form;

constexpr Color kGrey = Color::rgb(192, 192, 192);
constexpr Color kGreen = Color::rgb(0, 255, 0);
constexpr Color kCyan = Color::rgb(0, 255, 255);
constexpr Color kMagenta = Color::rgb(255, 0, 255);
constexpr Color kWhite = Color::rgb(255, 255, 255);
constexpr const char* kFont = "ＭＳ Ｐゴシック";
constexpr const char* kAmount = "---,---,---,--9";
constexpr int kPage = 17;    // rows F9 and F10 move by

constexpr Column kAccounts[] = {column("X", 12),       column("ｺｰﾄﾞ", 55),          column("科目名", 124),
                                column("前月残", 90, kAmount), column("借方", 90, kAmount), column("貸方", 90, kAmount),
                                column("残高", 90, kAmount),   column("貸借", 40)};
constexpr Column kPeriods[] = {column("開始", 50), column("終了", 50)};
constexpr Column kTotals[] = {column("", 90, kAmount), column("", 90, kAmount), column("", 90, kAmount),
                              column("", 90, kAmount)};
constexpr Column kProfit[] = {column("", 90, kAmount), column("", 180, kAmount), column("", 90, kAmount)};

constexpr Row kForm[] = {
    screen("HRB080", "合計残高試算表", {415, 241, 645, 462}).fit(FitClass::Class0).font(kFont, 12).background(kGrey),
    grid("TABLE1", {0, 50, 635, 320}, 1000, kAccounts).col0_width(28),
    field("GSTNO", {169, 27, 25, 20}, "Z9"),
    label("LABEL1", {129, 27, 42, 20}, "開始No"),
    label("LABEL6", {160, 370, 55, 20}, "合計").back(kGreen),
    label("LABEL-BS", {160, 390, 55, 20}, "損益").back(kCyan),
    grid("TABLE2", {15, 25, 126, 382}, 20, kPeriods).col0_width(20).font(kFont, 9).hidden(),
    label("LABEL2", {194, 27, 60, 20}, "～ 終了No"),
    field("GEDNO", {253, 27, 25, 20}, "Z9"),
    label("GCYMD", {569, 2, 62, 15}, "99999999"),
    label("GJMNAM", {73, 4, 240, 16}),
    button("PUSH4", {5, 5, 15, 19}, "").hidden(),
    check("CHECK1", {546, 24, 74, 22}, "主科目").back(kGrey),
    fkey("F10", Key::F10, {491, 415, 45, 17}, "↓").back(kGrey),
    fkey("F9", Key::F9, {446, 415, 45, 17}, "↑").back(kGrey),
    fkey("PF1", Key::F1, {4, 415, 45, 17}, "説明"),
    fkey("F2", Key::F2, {49, 415, 45, 17}, "印刷"),
    grid("TABLE3", {215, 370, 370, 22}, 1, kTotals).col0_width(0).caption_height(0),
    grid("TABLE4", {215, 390, 370, 25}, 1, kProfit).col0_width(0).caption_height(0),
    edit("GSYMD", {285, 27, 94, 20}).max_bytes(12).display_only(),
    edit("GEYMD", {403, 27, 94, 20}).max_bytes(12).display_only(),
    label("LABEL8", {381, 27, 21, 20}, "～"),
    fkey("F3", Key::F3, {94, 415, 45, 17}, "F3"),
    fkey("F4", Key::F4, {139, 415, 45, 17}, "F4"),
    fkey("F5", Key::F5, {221, 415, 45, 17}, "範囲"),
    fkey("F6", Key::F6, {266, 415, 45, 17}, "選択"),
    fkey("F7", Key::F7, {311, 415, 45, 17}, "主科目"),
    fkey("F8", Key::F8, {356, 415, 45, 17}, "補助"),
    fkey("F11", Key::F11, {536, 415, 45, 17}, "F11"),
    fkey("F12", Key::F12, {581, 415, 45, 17}, "終了"),
    field("GJCD", {16, 4, 55, 16}, "Z(5)9").disabled(),
    label("PLSONEKI-LABEL", {15, 390, 60, 20}, "P/L損益").hidden().back(kCyan),
    field("PLSONEKI", {0, 0, 94, 20}, kAmount).hidden(),
    field("PLSONEKI-GK", {70, 390, 85, 20}, kAmount).hidden().back(kMagenta),
};

}  // namespace

class HRB080 : public form::Program {
  using Via = books::PeriodRangeEntry::Via;

 public:
  explicit HRB080(form::Runtime& rt) : Program(rt, form::FormDef(kForm)), jm_file_(DJM::decl()), km_(DKM::decl()) {
    on("HRB080-START", [] {});
    on("HRB080-OPENED", &HRB080::hrb080_opened);
    on("HRB080-CLOSE", &HRB080::hrb080_close);
    on("CHECK1-CLICK", [this] { recompute(); });
    on("PUSH4-CLICK", &HRB080::push4_click);
    on("TABLE1-EDIT", [] {});
    on("TABLE1-RETURN", &HRB080::table1_return);
    on("F10-CLICK", [this] { move(kPage); });
    on("F9-CLICK", [this] { move(-kPage); });
    on("PF1-CLICK", [] {});   // the screen has no help topic
    on("F2-CLICK", &HRB080::f2_click);
    on("F3-CLICK", [] {});
    on("F5-CLICK", [this] { field("GSTNO").set_focus(); });
    on("F6-CLICK", &HRB080::f6_click);
    on("F7-CLICK", [this] {
      check("CHECK1").set_checked(true);
      recompute();
    });
    on("F8-CLICK", [this] {
      check("CHECK1").set_checked(false);
      recompute();
    });
    on_close("F12", &HRB080::f12_click);
  }

 private:
  // ---- opening and closing

  void hrb080_opened() {
    common::change_reso(*this);
    grid("TABLE2").set_visible(false);
    button("PUSH4").set_visible(false);
    // Without its company master or account master the screen closes at once, without a word;
    // a master that is there but does not open or cannot be read is told first, and a company
    // master without its record says no company is chosen.
    if (!books::open_company_for(*this, ids_, jm_file_, jm_)) return;
    if (!books::open_or_tell(*this, ids_, km_, "DKM ", "科目マスタ")) {
      close_myself();
      return;
    }
    label("GCYMD").set_text("20180611");
    field("GJCD").set_value(jm_.get(DJM::JM_JCOD));
    label("GJMNAM").set_text(jm_.get(DJM::JM_NAME));
    auto& t = grid("TABLE2");
    for (int n = 1; n <= 20; ++n) {
      const hrb080::PeriodRow r = hrb080::period_row(jm_, n);
      t.set_cell(n, 1, r.first);
      t.set_cell(n, 2, r.last);
      if (n >= 14) {
        t.set_cell_back_color(n, 1, n == 14 ? kGreen : kGrey);
        t.set_cell_back_color(n, 2, n == 14 ? kGreen : kGrey);
      }
    }
    entry_.put(1, 14);
    startdate();
    end_ymd_ = hrb080::period_end(jm_, 14);
    field("GEYMD").set_text(sj("決算"));
    if (!zandaka()) return;
    entry_.await_start();
    field("GSTNO").set_focus();
  }

  void hrb080_close() {
    shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
    files::ignore(km_.close(), "read only; F12 may have closed it");
    files::ignore(jm_file_.close(), "read only; F12 may have closed it");
  }

  void f12_click() {
    files::ignore(km_.close(), "read only");
    files::ignore(jm_file_.close(), "read only");
    close_myself();
  }

  // ---- the range

  // Typed with Enter or picked in the list, over periods 1-20; the computation reads the fields.
  // A number that names no period is refused as a start after the end is: nothing is read with it.
  // A range typed without Enter is confirmed so at the keys that compute or print: the run time
  // takes it before the print and CHECK1; F7 and F8 tick CHECK1 first and take it as they compute.
  books::PeriodRangeEntry entry_{*this, {
      .max = 20,
      .start_fault = books::PeriodRangeEntry::StartFault::StartOnEnter,
      .show_start = [this](int, Via) { startdate(); },
      .show_end = [this](int n, Via via) { end_date(n, via != Via::List); },
      .accepted = [this](const books::PeriodRange&, Via) {
        normal_mode();
        return zandaka();
      },
      .after_enter = [this] { books::focus_first_row(grid("TABLE1"), 7); },
      .keys = {"F2", "CHECK1"}}};

  std::int64_t start_no() const { return entry_.start(); }
  std::int64_t end_no() const { return entry_.end(); }

  // The first day of the start period into GSYMD (STARTDATE).
  void startdate() {
    const int p = static_cast<int>(start_no());
    start_ymd_ = hrb080::period_start(jm_, p);
    field("GSYMD").set_text(p == 14 ? sj("決算") : hrb080::date_text(start_ymd_));
  }

  void end_date(int n, bool closing_word) {
    end_ymd_ = hrb080::period_end(jm_, n);
    field("GEYMD").set_text(n == 14 && closing_word ? sj("決算") : hrb080::date_text(end_ymd_));
  }

  void normal_mode() {
    grid("TABLE2").set_visible(false);
    button("PUSH4").set_visible(false);
    grid("TABLE1").set_enabled(true);
  }

  void f6_click() {
    grid("TABLE2").set_visible(true);
    grid("TABLE1").set_enabled(false);
    button("PUSH4").set_visible(true);
    button("PUSH4").set_enabled(true);
    field("GSTNO").set_focus();
  }

  void push4_click() {
    normal_mode();
    entry_.put(1, 14);
    startdate();
    end_date(14, false);
    if (!zandaka()) return;
    field("GSTNO").set_focus();
  }

  // CHECK1, F7 and F8 compute with the range on the screen: one typed without Enter is confirmed
  // first (its acceptance computes), one its Enter refuses is not computed.
  void recompute() {
    if (entry_.computed_at_key([this] { return zandaka(); })) field("GSTNO").set_focus();
  }

  // ---- the account list

  void move(int by) {
    auto& t = grid("TABLE1");
    if (t.rows() < 1) return;   // an empty list has no row to select
    int row = t.current_row() + by;
    if (row > t.rows()) row = t.rows();
    if (row < 1) row = 1;
    t.select_cell(row, t.current_col() < 1 ? 1 : t.current_col());
  }

  void table1_return() {
    auto& t = grid("TABLE1");
    if (t.current_row() >= 1) t.set_cell(t.current_row(), t.current_col(), "");
  }

  // ---- the computation (ZANDAKA)

  // False when the account master could not be read: the screen is closing.
  bool zandaka() {
    label("PLSONEKI-LABEL").set_visible(false);
    field("PLSONEKI-GK").set_visible(false);
    auto& profit = grid("TABLE4");
    profit.set_cell_back_color(1, 3, kWhite);
    label("LABEL-BS").set_text(sj("損益"));
    entry_.await_start();
    // The master is read afresh at each computation, into the records' memory of the last one;
    // a master that cannot be read whole is told by its name and code, and the screen closes.
    if (const files::Outcome read = hrb080::read_accounts(km_, accounts_); !read) {
      unreadable(read.status());
      return false;
    }
    const hrb080::Figures f =
        hrb080::compute(accounts_, jm_, static_cast<int>(start_no()), static_cast<int>(end_no()), check("CHECK1").checked());
    if (f.failed) {
      message_box(sj("科目マスタが読めませんでした！"));
      files::ignore(jm_file_.close(), "read only");
      files::ignore(km_.close(), "read only");
      close_myself();
      return false;
    }
    auto& t = grid("TABLE1");
    // The list has as many rows as the computation wrote, however large the chart.
    t.set_rows(static_cast<int>(f.rows.size()));
    // The amount columns' picture, looked up once for the thousands of cells.  Every figure
    // reaches its cell whole: one its picture cannot hold shows the overflow mark.
    const EditPattern& pic = EditPattern::cached(kAmount);
    for (int i = 0; i < static_cast<int>(f.rows.size()); ++i) {
      const hrb080::Row& r = f.rows[i];
      t.set_cell(i + 1, 2, r.code);
      t.set_cell(i + 1, 3, r.name);
      t.set_cell_value(i + 1, 4, r.zen, pic);
      t.set_cell_value(i + 1, 5, r.kar, pic);
      t.set_cell_value(i + 1, 6, r.kas, pic);
      t.set_cell_value(i + 1, 7, r.zan, pic);
      t.set_cell(i + 1, 8, r.side);
    }
    auto& totals = grid("TABLE3");
    totals.set_cell_value(1, 2, f.total_kar);
    totals.set_cell_value(1, 3, f.total_kas);
    profit.set_cell_value(1, 1, f.bs_zen);
    profit.set_cell_value(1, 2, f.bs_kar - f.bs_kas);
    profit.set_cell_value(1, 3, f.bs_zan);
    if (f.mismatch()) {
      message_box(sj("残高に異常が有ります。 Ｂ／Ｓ損益とＰ／Ｌ損益が不一致です。"));
      label("LABEL-BS").set_text(sj("B/S損益"));
      label("PLSONEKI-LABEL").set_visible(true);
      field("PLSONEKI-GK").set_visible(true);
      field("PLSONEKI-GK").set_value(f.pl_zan);
      profit.set_cell_back_color(1, 3, kMagenta);
    }
    return true;
  }

  // ---- the print

  // The print of the range the fields show: one typed without Enter was confirmed before the key
  // ran, its heading's days with it; one its Enter refuses prints nothing.
  void f2_click() {
    bool printed = true;
    files::FileStatus unread = files::status::kOk;
    const common::ReportPrint run{common::Paper::A4Plain, sj("合計残高試算表を印刷しますか？")};
    const common::Printed done = common::print_report(*this, run, [&](common::ReportJob& job) {
      const hrb080::PrintRange r{static_cast<int>(start_no()), static_cast<int>(end_no()), check("CHECK1").checked(),
                                 start_ymd_, end_ymd_, platform::now()};
      // Nothing is printed from a master not read whole.
      const files::Got<std::vector<DKM::Rec>> accounts = hrb080::read_accounts(km_);
      if (!accounts) {
        unread = accounts.status();
        return;
      }
      printed = hrb080::print_report(*accounts, jm_, r,
                                     [&](const hrb080::HRB080A::Rec& p) { job.write("HRB080A", "ALLF", p.view()); });
    });
    if (done == common::Printed::Declined) {
      field("GSTNO").set_focus();
      return;
    }
    if (!unread.ok()) {
      unreadable(unread);
      return;
    }
    if (!printed) {
      message_box(sj("科目マスタが読めませんでした！"));
      files::ignore(jm_file_.close(), "read only");
      files::ignore(km_.close(), "read only");
      close_myself();
      return;
    }
    field("GSTNO").set_focus();
  }

  // A read of the account master that failed, told by its name and code; the screen closes.
  void unreadable(files::FileStatus st) {
    books::tell_accounts_unread(*this, ids_, st);
    files::ignore(jm_file_.close(), "read only");
    files::ignore(km_.close(), "read only");
    close_myself();
  }

  common::FileIds ids_;
  files::KeyedFile jm_file_, km_;
  DJM::Rec jm_;
  std::vector<DKM::Rec> accounts_;   // the master as the last computation read it
  std::int64_t start_ymd_ = 0, end_ymd_ = 0;
};

}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::HRB080>("HRB080"); }
