// The journal day book HRB050 (仕訳日記帳): the journal postings of a date range and a slip
// range, in date order (alternate key 5) or input order (the prime key), 14 lines at a time, and
// their print on A4.  The grid is the window over the range: every step positions the journal on
// the key of a line it shows and reads on; nothing of the range is loaded.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "books/HRB050/day_book.h"
#include "books/HRB050/day_book_print.h"
#include "books/common/periods.h"
#include "books/common/report_files.h"
#include "common/calendar.h"
#include "common/file_ids.h"
#include "common/opening.h"
#include "common/help_key.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/records/szr.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "journal/common/date_completion.h"
#include "journal/common/entry_dates.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/key_range.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {

using namespace form;
using hrb050::Order;
using hrb050::Window;

constexpr Color kGrey = Color::rgb(192, 192, 192);
constexpr Color kGreen = Color::rgb(0, 255, 0);

// The keys that read the date and slip ranges: the print, and the order's keys and buttons.
const std::vector<std::string_view> kRangeKeys = {"PF2", "PF6", "PF7", "RADIO1", "RADIO2"};

constexpr Column kBook[] = {
    // The book's own dates, the journal's: shown, never typed.
    column("仕訳NO", 50, "ZZZZ9"),       locked(column("日付", 70, "99/99/99")), column("借方科目", 94),
    column("借課区", 55),                column("借税区", 55),           column("金　額", 90, "---,---,---,--9"),
    column("貸方科目", 94),              column("貸課区", 55),           column("貸税区", 55),
    column("摘要", 150)};
constexpr Column kPeriods[] = {column("開始", 50), column("終了", 50)};

constexpr const char* kFont = "ＭＳ Ｐゴシック";
// The period list in the fixed-pitch face of the other period lists: its dates and the
// "========" of an unused period 13 are the same width and fit the columns.
constexpr const char* kPeriodFont = "ＭＳ ゴシック";

constexpr Row kForm[] = {
    screen("HRB050", "仕訳日記帳", {440, 187, 810, 470}).fit(FitClass::Class0).font(kFont, 12).background(kGrey),
    label("LABEL1", {700, 10, 20, 20}, "～"),
    label("LABEL2", {700, 40, 20, 20}, "～"),
    label("LABEL3", {575, 10, 60, 20}, "日付範囲"),
    label("LABEL4", {575, 40, 66, 20}, "仕訳No範囲"),
    field("GJCD", {7, 5, 55, 16}, "Z(5)9").display_only(),
    label("GJNM", {65, 5, 240, 16}),
    option("RADIO1", {105, 34, 65, 23}, "日付順", "JUNJO"),
    option("RADIO2", {181, 34, 65, 23}, "入力順", "JUNJO"),
    grid("TABLE2", {4, 65, 800, 309}, hrb050::kRows, kBook).col0_width(25).disabled(),
    grid("TABLE1", {10, 11, 128, 385}, 20, kPeriods).col0_width(20).font(kPeriodFont, 10).hidden(),
    field("GSYMD", {635, 10, 65, 20}, "99/99/99").date(Date::completed()),   // the century of the fiscal dates
    field("GEYMD", {720, 10, 65, 20}, "99/99/99").date(Date::completed()),
    field("GSNO", {640, 40, 60, 20}, "ZZZZ9"),
    field("GENO", {720, 40, 60, 20}, "ZZZZ9"),
    fkey("PF1", Key::F1, {64, 415, 50, 20}, "説明").font(kFont, 11),
    fkey("PF2", Key::F2, {114, 415, 50, 20}, "印刷").font(kFont, 11),
    fkey("PF3", Key::F3, {164, 415, 50, 20}, "F3").font(kFont, 11).disabled(),
    fkey("PF10", Key::F10, {549, 415, 50, 20}, "F10").font(kFont, 11).disabled(),
    fkey("PF4", Key::F4, {214, 415, 50, 20}, "F4").font(kFont, 11).disabled(),
    fkey("PF5", Key::F5, {281, 415, 50, 20}, "範囲").font(kFont, 11),
    fkey("PF6", Key::F6, {331, 415, 50, 20}, "日付順").font(kFont, 11),
    fkey("PF7", Key::F7, {381, 415, 50, 20}, "入力順").font(kFont, 11),
    fkey("PF8", Key::F8, {431, 415, 50, 20}, "△").font(kFont, 11),
    fkey("PF9", Key::F9, {499, 415, 50, 20}, "▽").font(kFont, 11),
    fkey("PF11", Key::F11, {599, 415, 50, 20}, "F11").font(kFont, 11).disabled(),
    fkey("PF12", Key::F12, {648, 415, 50, 20}, "終了").font(kFont, 11),
    fkey("SIFT8", shift(Key::F8), {329, 390, 50, 20}, "▲").font(kFont, 11).hidden(),
    fkey("SIFT9", shift(Key::F9), {384, 390, 50, 20}, "▼").font(kFont, 11).hidden(),
    fkey("CNTL8", ctrl(Key::F8), {329, 370, 50, 20}, "先頭行").font(kFont, 11).hidden(),
    fkey("CNTL9", ctrl(Key::F9), {384, 370, 50, 20}, "最終行").font(kFont, 11).hidden(),
};

}  // namespace

class HRB050 : public form::Program {
 public:
  explicit HRB050(form::Runtime& rt)
      : Program(rt, form::FormDef(kForm)),
        jm_file_(DJM::decl()),
        zr_(SZR::decl("SZR")),
        km_(DKM::decl()),
        mt_(DMT::decl()),
        look_(DMT::decl()),
        window_(mt_, look_, km_, zr_, jm_) {
    on("HRB050-START", [] {});
    on("HRB050-OPENED", &HRB050::hrb050_opened);
    on("HRB050-CLOSE", &HRB050::hrb050_close);
    on("GSYMD-RETURN", &HRB050::gsymd_return);
    on("GSYMD-EDIT", [this] { tbl1_mode_ = 1; });
    on("GEYMD-RETURN", &HRB050::geymd_return);
    on("GEYMD-EDIT", [this] { tbl1_mode_ = 2; });
    // The dates typed short are completed into the company's fiscal years as their typing ends.
    for (const char* d : {"GSYMD", "GEYMD"})
      completes_date(d, [this](const form::DateTyped& t) {
        return journal::made_century_date(t, journal::fiscal_dates(jm_), journal::date_rule(jm_));
      });
    on("GSNO-RETURN", [this] { field("GENO").set_focus(); });
    on("GSNO-EDIT", [this] { show_book(); });
    on("GENO-RETURN", &HRB050::geno_return);
    on("GENO-EDIT", [this] { show_book(); });
    on("TABLE1-CLICK", &HRB050::table1_click);
    on("RADIO1-CLICK", [this] { order(Order::Date); });
    on("RADIO2-CLICK", [this] { order(Order::Input); });
    on("PF6-CLICK", [this] { order_key("RADIO1", Order::Date); });
    on("PF7-CLICK", [this] { order_key("RADIO2", Order::Input); });
    on("PF5-CLICK", &HRB050::pf5_click);
    on("PF8-CLICK", [this] { step(&Window::line_up); });
    on("PF9-CLICK", [this] { step(&Window::line_down); });
    on("SIFT8-CLICK", [this] { step(&Window::page_up); });
    on("SIFT9-CLICK", &HRB050::sift9_click);
    on("CNTL8-CLICK", [this] { step(nullptr); });
    on("CNTL9-CLICK", [this] { step(&Window::last_page); });
    on("PF2-CLICK", &HRB050::pf2_click);
    on("PF1-CLICK", [] { common::help_key(1050000); });
    on_close("PF12", &HRB050::pf12_click);
  }

 private:
  // ---- opening and closing

  void hrb050_opened() {
    common::change_reso(*this);
    // No company said so; a master that cannot be opened or read told by its file and kind.
    if (!common::open_company_master_or_close(*this, jm_file_, ids_, files::OpenMode::Input, jm_, "事業所が選択されていません！"))
      return;
    // The masters the rows are named from.
    if (!books::open_name_masters(*this, ids_, zr_, km_)) return;
    // The day book is the journal (and a handle of it of its own for the companions): one that
    // cannot be opened is told, never listed as empty.
    for (files::KeyedFile* f : {&mt_, &look_}) {
      const std::optional<std::string> journal = common::path_or_tell(ids_, "DMT ", [this](const std::string& m) { message_box(m); });
      const files::FileStatus st = journal ? f->open(*journal, files::OpenMode::Input) : files::status::kOk;
      if (!journal || !st.ok()) {
        if (journal) message_box(common::unreadable_text("元帳データ", *journal, st));
        close_myself();
        return;
      }
    }
    option("RADIO1").set_checked(true);
    field("GJCD").set_value(jm_.get(DJM::JM_JCOD));
    label("GJNM").set_text(jm_.get(DJM::JM_NAME));
    periods_ = calendar::period_days(jm_, hrb050::kFirstDay, hrb050::kIdle);
    fill_periods();
    field("GSNO").set_value(0);
    field("GENO").set_value(99999);
    dates_.taken();
    slips_.taken();
    tbl1_mode_ = 1;
    grid("TABLE1").set_visible(true);
    grid("TABLE2").set_enabled(false);
    field("GSYMD").set_focus();
    order_ = Order::Date;
    opened_ = true;
  }


  void fill_periods() {
    auto& t = grid("TABLE1");
    const bool no13 = jm_.get(DJM::JM_SYMD.at(12)) == jm_.get(DJM::JM_SYMD.at(13));
    for (int n = 1; n <= 20; ++n) {
      std::string first = cell(periods_[n - 1].first), last = cell(periods_[n - 1].last);
      if (n == 13 && no13) first = last = "========";
      if (n == 14) first = last = sj("決算");
      t.set_cell(n, 1, first);
      t.set_cell(n, 2, last);
      if (n == 14 || n >= 15) {
        t.set_cell_back_color(n, 1, n == 14 ? kGreen : kGrey);
        t.set_cell_back_color(n, 2, n == 14 ? kGreen : kGrey);
      }
    }
  }
  static std::string cell(std::int64_t d) { return books::dashed_date(d); }

  void hrb050_close() {
    shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
    files::ignore(jm_file_.close(), "read only; F12 may have closed it");
    files::ignore(zr_.close(), "read only");
    files::ignore(km_.close(), "read only");
    files::ignore(mt_.close(), "read only; F12 may have closed it");
    files::ignore(look_.close(), "read only");
  }

  void pf12_click() {
    files::ignore(mt_.close(), "read only");
    files::ignore(jm_file_.close(), "read only");
    close_myself();
  }

  // ---- the range and the order

  // A date field's date: the date its typing made, completed into the company's fiscal years as
  // the typing ended (a day outside them kept with its century, so that a start before them reads
  // from the first posting and an end after them to the last), or the date the screen put there.
  std::int64_t date_of(const char* name) const { return calendar::date_digits(field(name).value().to_int()); }

  void show_book() {
    grid("TABLE1").set_visible(false);
    grid("TABLE2").set_enabled(true);
  }

  // An empty start is the first day of the year, an empty end the last day of period 20.
  void take_start() {
    if (field("GSYMD").value().is_zero()) field("GSYMD").set_value(jm_.get(DJM::JM_KYMD));
    hani_symd_ = date_of("GSYMD");
  }
  void take_end() {
    if (field("GEYMD").value().is_zero()) field("GEYMD").set_value(jm_.get(DJM::JM_SYMD.at(20)));
    hani_eymd_ = date_of("GEYMD");
  }

  // The date range as GEYMD's Enter takes it, a start typed without its own Enter taken as that
  // Enter takes it: a start after the end is refused with the focus back on the start.
  bool take_dates() {
    if (dates_.changed("GSYMD")) take_start();
    take_end();
    if (hani_symd_ > hani_eymd_) {
      field("GSYMD").set_focus();
      return false;
    }
    return true;
  }

  // The slip range as GENO's Enter takes it: a first slip above the last is refused, the focus
  // back on it; an empty last slip is 99999.
  bool take_slips() {
    if (field("GSNO").value() > field("GENO").value()) {
      field("GSNO").set_focus();
      return false;
    }
    if (field("GENO").value().is_zero()) field("GENO").set_value(99999);
    return true;
  }

  void gsymd_return() {
    take_start();
    tbl1_mode_ = 2;
    field("GEYMD").set_focus();
  }

  void geymd_return() {
    show_book();
    tbl1_mode_ = 1;
    if (!dates_.take()) return;
    settbl();
    field("GSNO").set_focus();
  }

  void geno_return() {
    if (!slips_.take()) return;
    settbl();
    field("GSYMD").set_focus();
  }

  // F6 and F7 check their option button, whose CLICK then does the work; on a button already
  // checked they do it themselves.
  void order_key(const char* button, Order o) {
    if (option(button).checked())
      order(o);
    else
      option(button).set_checked(true);
  }

  void order(Order o) {
    if (!opened_) return;   // the button checked while the screen opens
    order_ = o;
    show_book();
    settbl();
    field("GSYMD").set_focus();
  }

  void pf5_click() {
    grid("TABLE1").set_visible(true);
    grid("TABLE2").set_enabled(false);
    tbl1_mode_ = 1;
    field("GSYMD").set_focus();
  }

  void table1_click() {
    int r = grid("TABLE1").click_row();
    if (r < 1 || r > 20) return;
    if (r == 13 && jm_.get(DJM::JM_SYMD.at(12)) == jm_.get(DJM::JM_SYMD.at(13))) r = 12;
    if (tbl1_mode_ == 1) {
      tbl1_mode_ = 2;
      const std::int64_t d = r == 14 ? jm_.get_int(DJM::JM_SYMD.at(14)) : periods_[r - 1].first;
      field("GSYMD").set_value(Decimal(static_cast<long long>(d)));
      field("GEYMD").set_focus();
      return;
    }
    tbl1_mode_ = 1;
    field("GEYMD").set_value(jm_.get(DJM::JM_SYMD.at(r)));
    // The pair is compared as the dates the fields hold, their centuries too: six digits against
    // six would not see a start in another year, nor any inverted pair once a century is involved.
    const std::int64_t from = date_of("GSYMD"), to = date_of("GEYMD");
    if (from > to) {
      field("GSYMD").set_focus();
      return;
    }
    hani_symd_ = from;
    hani_eymd_ = to;
    dates_.taken();
    settbl();
    field("GSNO").set_focus();
    grid("TABLE1").set_visible(false);
    grid("TABLE2").set_enabled(true);
  }

  // ---- the window

  hrb050::Range range() const {
    return {hani_symd_, hani_eymd_, field("GSNO").value().to_int() % 100000, field("GENO").value().to_int(), order_};
  }

  // The first page of the range now on the screen; the slip range is taken here.
  void settbl() {
    const Window::Fill filled = window_.first_page(range());
    if (journal_failed()) return show_rows();
    switch (filled) {
      case Window::Fill::Shown: show_rows(); break;
      case Window::Fill::NoData: message_box(sj("該当データがありません！")); break;
      case Window::Fill::Failed: {
        const files::FileStatus st = window_.status();
        message_box(std::string{st.str()});
        break;
      }
    }
  }

  void step(void (Window::*s)()) {
    show_book();
    if (s == nullptr)
      settbl();
    else {
      (window_.*s)();
      show_rows();
    }
    field("GSYMD").set_focus();
  }

  void sift9_click() {
    set_screen_enabled(false);
    show_book();
    window_.page_down();
    show_rows();
    set_screen_enabled(true);
    field("GSYMD").set_focus();
  }

  // A journal that fails part way, or a row's names that cannot be read, told once; the rows are
  // then left empty, as the rows read before the failure are not the range's, and a row without
  // its names would pass for one whose accounts are not there.  True when it has failed.
  bool journal_failed() {
    const files::FileStatus st = window_.failure();
    const Window::Unread& names = window_.unread();
    if (st.ok() && !names.file) return false;
    if (!journal_told_) {
      journal_told_ = true;
      message_box(!st.ok() ? common::unreadable_text("元帳データ", ids_.fget_prc("DMT "), st)
                           : books::unread_text(*names.file, names.status));
    }
    return true;
  }

  void show_rows() {
    auto& g = grid("TABLE2");
    const bool failed = journal_failed();
    for (int i = 1; i <= hrb050::kRows; ++i) {
      const auto& row = window_.row(i);
      if (!row || failed) {
        for (int c = 1; c <= 10; ++c) g.set_cell(i, c, "");
        continue;
      }
      g.set_cell_value(i, 1, row->slip);
      g.set_cell_value(i, 2, calendar::six_digit_date(row->date));
      g.set_cell(i, 3, row->debit.short_name);
      g.set_cell(i, 4, row->debit_tax.kind);
      g.set_cell(i, 5, row->debit_tax.label);
      g.set_cell_value(i, 6, books_amount(row->amount));
      g.set_cell(i, 7, row->credit.short_name);
      g.set_cell(i, 8, row->credit_tax.kind);
      g.set_cell(i, 9, row->credit_tax.label);
      g.set_cell(i, 10, row->desc1);
    }
  }
  static Decimal books_amount(std::int64_t a) { return Decimal(static_cast<long long>(amount_digits(a))); }

  // ---- the print

  // The print of the ranges the fields show, each typed without Enter taken as its Enter takes it
  // before the key ran (a range it refuses prints nothing), heading and lines alike.
  void pf2_click() {
    grid("TABLE1").set_visible(false);
    // The job opens with the first page: a range with nothing to print sends none.
    hrb050::Printed r = hrb050::Printed::NoData;
    const common::ReportPrint run{common::Paper::A4Plain, sj("仕訳日記帳を印刷しますか？"), common::Open::AtFirstRecord};
    const common::Printed done = common::print_report(*this, run, [&](common::ReportJob& job) {
      const hrb050::PrintHeading h{field("GSYMD").value().to_int(), field("GEYMD").value().to_int(), platform::now()};
      r = hrb050::print_day_book(window_, range(), jm_, h,
                                 [&](const hrb050::HRB050A::Rec& page) { job.write("HRB050A", "ALLF", page.view()); });
    });
    if (done == common::Printed::Declined) {
      settbl();
      field("GSYMD").set_focus();
      return;
    }
    if (journal_failed()) {
      // told; what was printed before the failure is not the range's
    } else if (r == hrb050::Printed::NoData) {
      message_box(sj("該当データがありません！"));
    } else if (r == hrb050::Printed::Failed) {
      message_box(std::string{window_.status().str()});
    }
    settbl();
    field("GSYMD").set_focus();
  }

  common::FileIds ids_;
  files::KeyedFile jm_file_, zr_, km_, mt_, look_;
  bool journal_told_ = false;
  DJM::Rec jm_;
  Window window_;
  std::array<calendar::PeriodDays, 20> periods_{};
  int tbl1_mode_ = 1;
  bool opened_ = false;
  Order order_ = Order::Date;
  std::int64_t hani_symd_ = 0, hani_eymd_ = 0;
  // The ranges the print and the order read: the run time takes each before those keys.
  form::KeyRange dates_{*this, {"GSYMD", "GEYMD"}, [this] { return take_dates(); }, kRangeKeys};
  form::KeyRange slips_{*this, {"GSNO", "GENO"}, [this] { return take_slips(); }, kRangeKeys};
};

}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::HRB050>("HRB050"); }
