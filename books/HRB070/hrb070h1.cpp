// The ledger print selection HRB070H1 (元帳): the ledger kind, the order, the paper, the periods
// or dates, the first page number, a new page for each month, main and sub-accounts or sub-
// accounts only, and all accounts or the ranges of HRB070K1 / HRB070K2; 詳細指定[F10] opens the
// detail options HRB070H2, 印刷開始[F2] prints (ledger_print.h).  The choices come from and go
// back to HRB070-WORK-COMMON-AREA when the screen opens and closes.
#include <optional>
#include <string>

#include "books/HRB070/ledger_print.h"
#include "books/common/option_pair.h"
#include "books/common/report_files.h"
#include "books/HRB070/print_rules.h"
#include "books/HRB070/print_screens.h"
#include "common/calendar.h"
#include "common/file_ids.h"
#include "common/opening.h"
#include "common/in_use.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/hrb070_work_common_area.h"
#include "common/records/szr.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/key_range.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::hrb070 {

namespace {

using books::OptionPair;
using A = HRB070_WORK_COMMON_AREA;
using files::OpenMode;

constexpr form::Column kPeriods[] = {form::column("開始", 74), form::column("終了", 74)};

constexpr form::Row kForm[] = {
    form::screen("HRB070H1", "元帳", {80, 40, 650, 452}).fit(form::FitClass::Class0).font("ＭＳ ゴシック", 9),
    form::label("LABEL1", {12, 14, 84, 18}, "印字帳票"),
    form::label("LABEL2", {12, 44, 84, 18}, "印字順序"),
    form::label("LABEL3", {12, 74, 84, 18}, "印刷用紙"),
    form::label("LABEL4", {12, 114, 84, 18}, "印刷範囲"),
    form::label("LABEL5", {12, 144, 84, 18}, "日付"),
    form::label("LABEL6", {12, 174, 84, 18}, "開始頁番号"),
    form::label("LABEL7", {12, 204, 96, 18}, "科目内月別改頁"),
    form::label("LABEL8", {12, 244, 96, 18}, "主・補助の指定"),
    form::label("LABEL9", {12, 284, 96, 18}, "科目の範囲指定"),
    form::field("GI-TYOHYO-KB", {112, 12, 22, 20}, "9"),
    form::field("GI-JUNJO-KB", {112, 42, 22, 20}, "9"),
    form::field("GI-YOUSI-KB", {112, 72, 22, 20}, "9"),
    form::field("GI-HANI-L", {112, 112, 28, 20}, "Z9"),
    form::field("GI-HANI-H", {180, 112, 28, 20}, "Z9"),
    form::field("GSYMD", {112, 142, 80, 20}, "9999/99/99").date(form::Date::ymd().company().closing()),
    form::field("GEYMD", {220, 142, 80, 20}, "9999/99/99").date(form::Date::ymd().company().closing()),
    form::field("GI-PAGENO", {112, 172, 48, 20}, "ZZZZ9"),
    form::field("GI-KMKAIPE-KB", {112, 202, 22, 20}, "9"),
    form::field("GI-HJOUT-KB", {112, 242, 22, 20}, "9"),
    form::field("GI-KMHANI-KB", {112, 282, 22, 20}, "9"),
    form::label("LABEL10", {144, 114, 32, 18}, "から"),
    form::label("LABEL11", {212, 114, 32, 18}, "まで"),
    form::label("LABEL12", {198, 144, 18, 18}, "～"),
    form::group_box("FRAME1", {142, 4, 306, 32}),
    form::option("GI-TYOHYO-KB1", {150, 13, 100, 18}, "補助元帳 = 1", "TYOHYO"),
    form::option("GI-TYOHYO-KB2", {260, 13, 120, 18}, "総勘定元帳 = 2", "TYOHYO"),
    form::group_box("FRAME2", {142, 34, 306, 32}),
    form::option("GI-JUNJO-KB1", {150, 43, 100, 18}, "入金優先 = 1", "JUNJO"),
    form::option("GI-JUNJO-KB2", {260, 43, 120, 18}, "入力順 = 2", "JUNJO"),
    form::group_box("FRAME3", {142, 64, 306, 36}),
    form::option("GI-YOUSI-KB1", {150, 73, 80, 18}, "連続用紙 = 1", "YOUSI"),
    form::option("GI-YOUSI-KB2", {232, 73, 80, 18}, "Ａ４用紙 = 2", "YOUSI"),
    form::option("GI-YOUSI-KB3", {314, 73, 80, 18}, "専用用紙 = 3", "YOUSI"),
    form::group_box("FRAME4", {142, 194, 306, 36}),
    form::option("GI-KMKAIPE-KB1", {150, 204, 100, 18}, "しない = 1", "KAIPE"),
    form::option("GI-KMKAIPE-KB2", {260, 204, 100, 18}, "する = 2", "KAIPE"),
    form::group_box("FRAME5", {142, 234, 306, 36}),
    form::option("GI-HJOUT-KB1", {150, 244, 168, 18}, "主科目・補助科目とも = 1", "HJOUT"),
    form::option("GI-HJOUT-KB2", {320, 244, 120, 18}, "補助科目のみ = 2", "HJOUT"),
    form::group_box("FRAME6", {142, 274, 306, 36}),
    form::label("LABEL13", {150, 284, 90, 18}, "全科目 = 1"),
    form::label("LABEL14", {260, 284, 110, 18}, "一部の科目 = 2"),
    form::grid("GD-I-TBL", {460, 12, 178, 372}, 20, kPeriods).col0_width(24).row_height(17).caption_height(18),
    form::label("GD-INSATUTYU", {12, 330, 120, 18}, "印刷中").disabled(),
    form::fkey("GI-KAISI", form::Key::F2, {12, 400, 110, 26}, "印刷開始[F2]"),
    form::fkey("PF10", form::Key::F10, {410, 400, 110, 26}, "詳細指定[F10]"),
    form::fkey("PF12", form::Key::F12, {528, 400, 110, 26}, "終了[F12]"),
};

class HRB070H1 : public form::Program {
 public:
  explicit HRB070H1(form::Runtime& rt)
      : Program(rt, form::FormDef(kForm)),
        area_(shared::record<A>()),
        jm_file_(DJM::decl()),
        zr_(SZR::decl("SZR")),
        km_(DKM::decl()),
        mt_(DMT::decl()) {
    on("HRB070H1-START", [] {});
    on("HRB070H1-OPENED", &HRB070H1::opened);
    on("HRB070H1-CLOSE", &HRB070H1::closed);
    on("HRB070H1-CLOSECHILD", &HRB070H1::closechild);
    on_close("PF12");
    on("PF10-CLICK", &HRB070H1::pf10_click);
    on("GI-KAISI-CLICK", &HRB070H1::gi_kaisi_click);
    on("GI-TYOHYO-KB-RETURN", &HRB070H1::tyohyo_return);
    on("GI-JUNJO-KB-RETURN", [this] { if (junjo_.enter(*this)) field("GI-YOUSI-KB").set_focus(); });
    on("GI-YOUSI-KB-RETURN", [this] { if (yousi_.enter(*this)) field("GI-HANI-L").set_focus(); });
    on("GI-KMKAIPE-KB-RETURN", &HRB070H1::kmkaipe_return);
    on("GI-HJOUT-KB-RETURN", [this] { if (hjout_.enter(*this)) field("GI-KMHANI-KB").set_focus(); });
    on("GI-KMHANI-KB-RETURN", &HRB070H1::kmhani_return);
    on("GI-HANI-L-RETURN", &HRB070H1::hani_l_return);
    on("GI-HANI-L-EDIT", [] {});
    on("GI-HANI-H-RETURN", &HRB070H1::hani_h_return);
    on("GI-HANI-H-EDIT", [] {});
    on("GSYMD-RETURN", &HRB070H1::gsymd_return);
    on("GEYMD-RETURN", &HRB070H1::geymd_return);
    on("GI-PAGENO-RETURN", &HRB070H1::pageno_return);
    for (const OptionPair* o : {&tyohyo_, &junjo_, &yousi_, &kmkaipe_, &hjout_}) o->bind(*this);
    // The range's dates count in the company's years.
    for (const char* d : {"GSYMD", "GEYMD"}) date_years(d, [this] { return calendar::date_years(jm_); });
  }

 private:
  // ---- opening and closing

  void opened() {
    common::change_reso(*this);
    // A company without its master reads as zeros; a master that cannot be opened or read is
    // told by its file and kind, and the screen closes.
    if (common::open_company_master(*this, jm_file_, ids_, OpenMode::Input, jm_) == common::MasterOpening::Failed) {
      close_myself();
      return;
    }
    // The masters the print names its accounts and tax classes from: never printed blank.
    if (!books::open_name_masters(*this, ids_, zr_, km_)) return;
    const std::optional<std::string> journal = common::path_or_tell(ids_, "DMT ", [this](const std::string& m) { message_box(m); });
    if (!journal) {
      close_myself();
      return;
    }
    journal_open_ = mt_.open(*journal, OpenMode::Input);
    periods_.emplace(jm_);
    fill_grid();
    label("GD-INSATUTYU").set_enabled(false);

    // A stored period outside 1-20 (typed without Enter) is brought into the table's range.
    const PeriodPair pp = clamp_periods(area_.get_int(A::WK_HANI_L), area_.get_int(A::WK_HANI_H));
    field("GI-PAGENO").set_value(Decimal(static_cast<long long>(start_page(area_.get_int(A::WK_PAGENO)))));
    field("GI-HANI-L").set_value(Decimal(static_cast<long long>(pp.low)));
    field("GI-HANI-H").set_value(Decimal(static_cast<long long>(pp.high)));
    field("GSYMD").set_value(Decimal(static_cast<long long>(periods_->first(pp.low).date)));
    field("GEYMD").set_value(Decimal(static_cast<long long>(periods_->last(pp.high).date)));
    low_.taken();
    high_.taken();
    field("GI-KMHANI-KB").set_value(area_.get(A::WK_KMHANI_KB));
    tyohyo_.show(*this, area_.get_int(A::WK_TYOHYO_KB));
    yousi_.show(*this, area_.get_int(A::WK_YOUSI_KB));
    junjo_.show(*this, area_.get_int(A::WK_JUNJO_KB));
    kmkaipe_.show(*this, area_.get_int(A::WK_KMKAIPE_KB));
    hjout_.show(*this, area_.get_int(A::WK_HJOUT_KB));
    field("GI-TYOHYO-KB").set_focus();
  }

  void fill_grid() {
    form::Control& g = grid("GD-I-TBL");
    const PrintPeriods& t = *periods_;
    for (int n = 1; n <= 20; ++n) {
      std::string a = dashed_date(t.first(n).date), b = dashed_date(t.last(n).date);
      if (n == 13 && t.empty(13)) a = b = "========";
      if (n == 14) a = b = sj("決算");
      g.set_cell(n, 1, text::fit(a, 56));
      g.set_cell(n, 2, text::fit(b, 56));
      if (n == 14) {
        g.set_cell_back_color(n, 1, form::Color::rgb(0, 255, 0));
        g.set_cell_back_color(n, 2, form::Color::rgb(0, 255, 0));
      } else if (n >= 15) {
        g.set_cell_back_color(n, 1, form::Color::rgb(192, 192, 192));
        g.set_cell_back_color(n, 2, form::Color::rgb(192, 192, 192));
      }
    }
  }


  // Only a period number of 1-20 and a first page of 1-9999 are stored; the others keep what the
  // record held.
  void closed() {
    const std::int64_t page = field("GI-PAGENO").value().to_int();
    if (page >= 1 && page <= 9999) area_.set(A::WK_PAGENO, page);
    area_.set(A::WK_TYOHYO_KB, tyohyo_.value(*this) % 10);
    area_.set(A::WK_YOUSI_KB, yousi_.value(*this) % 10);
    area_.set(A::WK_JUNJO_KB, junjo_.value(*this) % 10);
    const std::int64_t l = field("GI-HANI-L").value().to_int(), h = field("GI-HANI-H").value().to_int();
    if (l >= 1 && l <= 20) area_.set(A::WK_HANI_L, l);
    if (h >= 1 && h <= 20) area_.set(A::WK_HANI_H, h);
    area_.set(A::WK_KMKAIPE_KB, kmkaipe_.value(*this) % 10);
    area_.set(A::WK_HJOUT_KB, hjout_.value(*this) % 10);
    area_.set(A::WK_KMHANI_KB, field("GI-KMHANI-KB").value().to_int() % 10);
    files::ignore(jm_file_.close(), "opened for input");
    files::ignore(zr_.close(), "opened for input");
    files::ignore(km_.close(), "opened for input");
    files::ignore(mt_.close(), "opened for input");
  }

  void closechild() {
    set_screen_enabled(true);
    const std::string child(text::rtrim(area_.get(A::WK_CHILD_SHEET)));
    if (child == "HRB070K1" || child == "HRB070K2") {
      area_.set(A::WK_CHILD_SHEET, "");
      button("GI-KAISI").set_focus();
    }
  }

  // ---- options

  void tyohyo_return() {
    if (!tyohyo_.enter(*this)) return;
    hjout_.set_enabled(*this, tyohyo_.value(*this) == 1);
    field("GI-JUNJO-KB").set_focus();
  }
  void kmkaipe_return() {
    if (!kmkaipe_.enter(*this)) return;
    field(tyohyo_.value(*this) == 2 ? "GI-KMHANI-KB" : "GI-HJOUT-KB").set_focus();
  }
  void kmhani_return() {
    const std::int64_t v = field("GI-KMHANI-KB").value().to_int();
    if (v == 1) {
      for (int k = 1; k <= 15; ++k) {
        area_.set(A::RS_KMCD_L.at(k), 0);
        area_.set(A::RS_KMCD_H.at(k), 0);
      }
      area_.set(A::RS_GBCD_H.at(1), 999);
      area_.set(A::RS_HJCD_H.at(1), 999);
    } else if (v == 2) {
      const char* child = tyohyo_.value(*this) == 2 ? "HRB070K1" : "HRB070K2";
      if (open_screen("HRB070.DLL", child) >= 0) {
        area_.set(A::WK_CHILD_SHEET, child);
        set_screen_enabled(false);
      }
    } else {
      message_box(sj("科目範囲の区分が間違っています"));
    }
  }
  void pf10_click() {
    area_.set(A::WK_YOUSI_KB, yousi_.value(*this) % 10);
    if (open_screen("HRB070.DLL", "HRB070H2") >= 0) set_screen_enabled(false);
  }

  // ---- periods and dates

  // Each end of the range is a period and a date: the Enter of either takes it and shows the
  // other (a period its first or last day, a date its period).  A refused one leaves the focus on
  // its field; a date outside the year has the notice.
  bool take_low_period() {
    const std::int64_t v = field("GI-HANI-L").value().to_int();
    if (v < 1 || v > 20) return refused("GI-HANI-L");
    field("GSYMD").set_value(Decimal(static_cast<long long>(periods_->first(static_cast<int>(v)).date)));
    return true;
  }
  bool take_high_period() {
    const std::int64_t v = field("GI-HANI-H").value().to_int();
    if (v < 1 || v > 20 || v < field("GI-HANI-L").value().to_int()) return refused("GI-HANI-H");
    field("GEYMD").set_value(Decimal(static_cast<long long>(periods_->last(static_cast<int>(v)).date)));
    return true;
  }
  bool take_date(const char* name, const char* period_field) {
    const Decimal v = field(name).value();
    const std::int64_t d = v.to_int();
    if (v != Decimal(static_cast<long long>(d)) || !periods_->in_year(d) || periods_->period_of(d) == 0) {
      area_.set(A::WK_MSG, sj("日付が該当範囲外です！"));
      message_box(area_.get(A::WK_MSG));
      return refused(name);
    }
    field(period_field).set_value(Decimal(static_cast<long long>(periods_->period_of(d))));
    return true;
  }
  bool refused(const char* name) {
    field(name).set_focus();
    return false;
  }

  void hani_l_return() {
    if (!take_low_period()) return;
    low_.taken();
    field("GI-HANI-H").set_focus();
  }
  void hani_h_return() {
    if (!take_high_period()) return;
    high_.taken();
    field("GSYMD").set_focus();
  }
  void gsymd_return() {
    if (!take_date("GSYMD", "GI-HANI-L")) return;
    low_.taken();
    field("GEYMD").set_focus();
  }
  void geymd_return() {
    if (!take_date("GEYMD", "GI-HANI-H")) return;
    high_.taken();
    field("GI-PAGENO").set_focus();
  }
  void pageno_return() {
    const std::int64_t v = field("GI-PAGENO").value().to_int();
    if (v > 9999) {   // a page number has four digits: refused, the focus stays
      beep();
      return;
    }
    field("GI-KMKAIPE-KB").set_focus();
  }

  // ---- the print

  class Host final : public PrintHost {
   public:
    explicit Host(HRB070H1& s) : s_(s) {}
    bool ask_paper(common::Paper paper) override {
      s_.area_.set(A::WK_MSG, common::paper_text(paper));
      return s_.message_box(s_.area_.get(A::WK_MSG), sj("元帳を印刷します"), 36) == 6;
    }
    void notice(const std::string& text) override {
      s_.area_.set(A::WK_MSG, text);
      s_.message_box(s_.area_.get(A::WK_MSG));
    }
    void printing(bool on) override { s_.label("GD-INSATUTYU").set_enabled(on); }

   private:
    HRB070H1& s_;
  };

  // The print of the range the fields show: an end typed without Enter was taken as its Enter
  // takes it before the key ran (its date where both its date and its period were typed), and
  // one its Enter refuses prints nothing.
  void gi_kaisi_click() {
    // A print's start, as every print's: another program's change of the current company is told
    // first (once for that change), and nothing is printed then.
    const common::CompanyPin pin;
    if (common::told_if_changed(*this, pin)) return;
    // A journal that did not open prints no ledger: balances alone would pass for one.
    if (!journal_open_.ok()) {
      message_box(common::unreadable_text("元帳データ", ids_.fget_prc("DMT "), journal_open_));
      return;
    }
    PrintRequest rq;
    rq.ledger = static_cast<int>(tyohyo_.value(*this) % 10);
    rq.order = static_cast<int>(junjo_.value(*this) % 10);
    rq.paper = static_cast<int>(yousi_.value(*this) % 10);
    rq.low_period = field("GI-HANI-L").value().to_int();
    rq.high_period = field("GI-HANI-H").value().to_int();
    rq.first_date = field("GSYMD").value().to_int();
    rq.last_date = field("GEYMD").value().to_int();
    rq.start_page = static_cast<int>(field("GI-PAGENO").value().to_int() % 10000);
    rq.month_pages = kmkaipe_.value(*this) == 2;
    rq.sub_only = hjout_.value(*this) == 2;
    for (int k = 1; k <= 15; ++k)
      rq.ranges[static_cast<std::size_t>(k - 1)] = {area_.get_int(A::RS_KMCD_L.at(k)), area_.get_int(A::RS_KMCD_H.at(k))};
    rq.teki = area_.get_int(A::WK_TEKI_KB);
    rq.zeik = area_.get_int(A::WK_ZEIK_KB);
    rq.swno = area_.get_int(A::WK_SWNO_KB);
    rq.kyusi = area_.get_int(A::WK_KYUSI_KB);
    rq.kmnm = area_.get_int(A::WK_KMNM_KB);
    rq.jmcd = area_.get_int(A::WK_JMCD_KB);
    rq.jmnm = area_.get_int(A::WK_JMNM_KB);
    rq.pgno = area_.get_int(A::WK_PGNO_KB);
    rq.injiiti = area_.get_int(A::WK_INJIITI);
    rq.yokoiti = area_.get_int(A::WK_YOKOITI);
    rq.pggyo = area_.get_int(A::WK_PGGYO);
    Host host(*this);
    print_ledgers(rq, {km_, mt_, zr_, jm_, *periods_, ids_.fget_prc("DMT ")}, host);
  }

  // ---- state

  const OptionPair tyohyo_{"GI-TYOHYO-KB", {"GI-TYOHYO-KB1", "GI-TYOHYO-KB2"}, "印刷帳票の選択が間違っています"};
  const OptionPair junjo_{"GI-JUNJO-KB", {"GI-JUNJO-KB1", "GI-JUNJO-KB2"}, "印字順序の選択が間違っています"};
  const OptionPair yousi_{"GI-YOUSI-KB", {"GI-YOUSI-KB1", "GI-YOUSI-KB2", "GI-YOUSI-KB3"}, "印刷用紙の選択が間違っています"};
  const OptionPair kmkaipe_{"GI-KMKAIPE-KB", {"GI-KMKAIPE-KB1", "GI-KMKAIPE-KB2"}, "科目内月別改頁の選択が間違っています"};
  const OptionPair hjout_{"GI-HJOUT-KB", {"GI-HJOUT-KB1", "GI-HJOUT-KB2"}, "主・補助の指定が間違っています"};
  A::Rec& area_;
  common::FileIds ids_;
  files::KeyedFile jm_file_, zr_, km_, mt_;
  files::FileStatus journal_open_;
  DJM::Rec jm_;
  std::optional<PrintPeriods> periods_;
  // The two ends of the range the print reads, taken by the run time before its key.
  form::KeyRange low_{*this, {"GI-HANI-L", "GSYMD"},
                      [this] { return low_.changed("GSYMD") ? take_date("GSYMD", "GI-HANI-L") : take_low_period(); },
                      {"GI-KAISI"}};
  form::KeyRange high_{*this, {"GI-HANI-H", "GEYMD"},
                       [this] { return high_.changed("GEYMD") ? take_date("GEYMD", "GI-HANI-H") : take_high_period(); },
                       {"GI-KAISI"}};
};

}  // namespace

void register_print_screens(form::ModuleRegistrar& r) { r.add<HRB070H1>("HRB070H1"); }

}  // namespace hrb::hrb070
