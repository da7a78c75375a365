// The consumption-tax ledger HRB560 (消費税元帳): the period table and the choices of one print
// (rates, taxable class, range of periods, start page, a page per period, all or some accounts),
// the detail options HRB560H1 under F10 and the account ranges HRB560K1, the six options kept in
// HRB560.INI, and the print run under F2 (ledger.h).
#include <cstdint>
#include <string>

#include "books/common/settings_line.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/in_use.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/hrb560_work_common_area.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "tax/HRB560/ledger.h"
#include "tax/HRB560/screens.h"
#include "tax/common/book_files.h"
#include "tax/common/period_choice.h"

namespace hrb {

namespace {

using namespace form;
using A = HRB560_WORK_COMMON_AREA;

constexpr Color kGrey = Color::rgb(192, 192, 192);
constexpr const char* kFont = "ＭＳ Ｐゴシック";
constexpr const char* kSettingsFile = "HRB560.INI";
constexpr std::uint32_t kSettingsLine = 128;

// HRB560.INI: 科目名印字, 頁印字区分, 事業所名印字, 事業所ｺｰﾄﾞ印刷, 摘要印字区分, 仕訳番号印字区分.
const books::SettingsOption kSettings[] = {
    {A::W560_KMNM_KB, 0, 1, 2, 1}, {A::W560_PGNO_KB, 1, 1, 3, 1}, {A::W560_JMNM_KB, 2, 1, 3, 1},
    {A::W560_JMCD_KB, 3, 1, 2, 1}, {A::W560_TEKI_KB, 4, 1, 2, 1}, {A::W560_SWNO_KB, 5, 1, 2, 1},
};

constexpr Column kPeriods[] = {column("開始", 70), column("終了", 70)};

constexpr Row kForm[] = {
    screen("HRB560", "消費税元帳", {280, 160, 560, 470}).fit(FitClass::Class0).font(kFont, 12).background(kGrey),
    field("GJMJCOD", {10, 8, 60, 20}, "Z(5)9").disabled(),
    label("GJMNAME", {75, 8, 320, 20}).back(kGrey),
    grid("GD-I-TBL", {10, 36, 185, 345}, 20, kPeriods).col0_width(28).font(kFont, 9),
    label("LABEL12", {205, 40, 60, 18}, "印刷指定").back(kGrey),
    field("GI-SITEI2", {215, 62, 25, 20}, "9"),
    group_box("GROUP6", {275, 30, 275, 50}, "課税・非課税").back(kGrey),
    option("GI-SITEI2-1", {283, 50, 95, 22}, "非課税分 = 1", "SITEI2").back(kGrey),
    option("GI-SITEI2-2", {380, 50, 80, 22}, "課税分 = 2", "SITEI2").back(kGrey),
    option("GI-SITEI2-3", {462, 50, 80, 22}, "両方 = 3", "SITEI2").back(kGrey),
    group_box("GROUP3", {275, 86, 275, 60}, "消費税改訂").back(kGrey),
    check("GI-SITEI1-1", {283, 104, 120, 18}, "５％分").font("MS UI Gothic", 12).back(kGrey),
    check("GI-SITEI1-2", {410, 104, 120, 18}, "８％分").font("MS UI Gothic", 12).back(kGrey),
    check("GI-SITEI1-3", {283, 124, 120, 18}, "軽８％分").font("MS UI Gothic", 12).back(kGrey),
    check("GI-SITEI1-4", {410, 124, 120, 18}, "１０％分").font("MS UI Gothic", 12).back(kGrey),
    label("LABEL1", {205, 160, 70, 20}, "印刷範囲").back(kGrey),
    field("GI-HANI-L", {280, 160, 30, 20}, "Z9"),
    label("LABEL4", {313, 160, 35, 20}, "から").back(kGrey),
    field("GI-HANI-H", {350, 160, 30, 20}, "Z9"),
    label("LABEL5", {383, 160, 35, 20}, "まで").back(kGrey),
    label("LABEL6", {205, 192, 90, 20}, "開始頁番号").back(kGrey),
    field("GI-PAGENO", {300, 192, 45, 20}, "ZZZ9"),
    label("LABEL7", {205, 224, 120, 20}, "科目内月別改頁").back(kGrey),
    field("GI-KMKAIPE-KB", {330, 224, 25, 20}, "9"),
    option("GI-KMKAIPE-KB1", {365, 224, 85, 20}, "しない = 1", "KMKAIPE").back(kGrey),
    option("GI-KMKAIPE-KB2", {455, 224, 85, 20}, "する = 2", "KMKAIPE").back(kGrey),
    label("LABEL8", {205, 256, 120, 20}, "科目の範囲指定").back(kGrey),
    field("GI-KMHANI-KB", {330, 256, 25, 20}, "9"),
    label("LABEL9", {365, 256, 85, 20}, "全科目 = 1").back(kGrey),
    label("LABEL10", {455, 256, 95, 20}, "一部の科目 = 2").back(kGrey),
    label("PRMSG", {205, 300, 200, 20}).back(kGrey).hidden(),
    // The 中断 control: the print run's interrupt button, a click of it asks between accounts.
    button("TABLE2", {430, 300, 76, 20}, "中断"),
    fkey("PF1", Key::F1, {10, 415, 100, 24}, "説明 [F1]"),
    fkey("GI-KAISI", Key::F2, {115, 415, 115, 24}, "印刷開始 [F2]"),
    fkey("PF10", Key::F10, {330, 415, 115, 24}, "詳細指定 [F10]"),
    fkey("PF12", Key::F12, {450, 415, 100, 24}, "終了 [F12]"),
};

}  // namespace

class HRB560 : public form::Program {
 public:
  explicit HRB560(form::Runtime& rt)
      : Program(rt, form::FormDef(kForm)), area_(shared::record<A>()) {
    on("HRB560-START", [] {});
    on("HRB560-OPENED", &HRB560::opened);
    on("HRB560-CLOSE", &HRB560::closed);
    on("HRB560-CLOSECHILD", &HRB560::closechild);
    on("PF10-CLICK", [this] {
      if (open_screen("HRB560.DLL", "HRB560H1") >= 0) set_screen_enabled(false);
    });
    on_close("PF12");
    on("PF1-CLICK", [] { common::help_key(1560000); });
    tax::bind_kinds(*this, target_);
    on("GI-HANI-L-EDIT", [this] { target_.low(); });
    on("GI-HANI-H-EDIT", [this] { target_.high(); });
    on("GI-HANI-L-RETURN", [this] {
      if (!period(low())) return;
      target_.none();
      target_.focus(*this, "GI-HANI-H");
    });
    on("GI-HANI-H-RETURN", [this] {
      if (!period(high()) || high() < low()) return;
      target_.none();
      target_.focus(*this, "GI-PAGENO");
    });
    on("GD-I-TBL-CLICK", &HRB560::table_click);
    on("GI-PAGENO-RETURN", [this] { field("GI-KMKAIPE-KB").set_focus(); });
    on("GI-KMKAIPE-KB-RETURN", [this] { field("GI-KMHANI-KB").set_focus(); });
    for (int n = 1; n <= 2; ++n)
      on("GI-KMKAIPE-KB" + std::to_string(n) + "-CLICK", [this, n] {
        field("GI-KMKAIPE-KB").set_value(n);
        field("GI-KMHANI-KB").set_focus();
      });
    on("GI-KMHANI-KB-RETURN", &HRB560::kmhani_return);
    on("GI-KAISI-CLICK", &HRB560::print_click);
    on("TABLE2-CLICK", [this] { stop_asked_ = true; });
  }

 private:
  // ---- opening and closing

  void opened() {
    common::change_reso(*this);
    if (!files_.open(*this, ids_)) return close_myself();
    field("GJMJCOD").set_value(files_.jm.get_int(DJM::JM_JCOD));
    label("GJMNAME").set_text(files_.jm.get(DJM::JM_NAME));
    target_.none();
    tax::fill_period_table(*this, files_.jm);
    defaults();
    tax::show_rates(*this, tax::kDefaultRates);
    field("GI-SITEI2").set_value(area_.get_int(A::W560_SITEI2));
    field("GI-PAGENO").set_value(area_.get_int(A::W560_PAGENO));
    field("GI-HANI-L").set_value(area_.get_int(A::W560_HANI_L));
    field("GI-HANI-H").set_value(area_.get_int(A::W560_HANI_H));
    field("GI-KMKAIPE-KB").set_value(area_.get_int(A::W560_KMKAIPE_KB));
    field("GI-KMHANI-KB").set_value(area_.get_int(A::W560_KMHANI_KB));
    option("GI-KMKAIPE-KB1").set_checked(true);
    option("GI-SITEI2-1").set_checked(true);
    field("GI-SITEI2").set_focus();
    books::read_settings_line(kSettingsFile, kSettingsLine, kSettings, area_.data());
  }

  void defaults() {
    area_ = A::Rec{};
    all_accounts();
    area_.set(A::W560_SITEI2, 1);
    area_.set(A::W560_HANI_L, 1);
    area_.set(A::W560_HANI_H, 14);
    area_.set(A::W560_KMKAIPE_KB, 1);
    area_.set(A::W560_RESERVE2, 1);
    area_.set(A::W560_KMHANI_KB, 1);
    for (const books::SettingsOption& o : kSettings) area_.set(o.field, 1);
    area_.set(A::W560_PAGENO, 1);
  }

  void all_accounts() {
    for (int k = 1; k <= 15; ++k) {
      area_.set(A::W560_CODE_FROM.at(k), 0);
      area_.set(A::W560_CODE_TO.at(k), 0);
    }
    area_.set(A::W560_CODE_TO.at(1), 999999);
  }

  // Every file is closed and the options are written, whichever failed to open.
  void closed() {
    files_.close();
    books::write_settings_line(kSettingsFile, kSettingsLine, kSettings, area_.data());
  }

  void closechild() {
    set_screen_enabled(true);
    if (area_.get_int(A::W560_PGNO_KB) == 3) field("GI-PAGENO").set_value(1);
    check("GI-SITEI1-1").set_focus();
  }

  // ---- the choices

  std::int64_t low() const { return field("GI-HANI-L").value().to_int() % 100; }
  std::int64_t high() const { return field("GI-HANI-H").value().to_int() % 100; }
  static bool period(std::int64_t n) { return n >= 1 && n <= 20; }

  void table_click() {
    const int row = grid("GD-I-TBL").click_row();
    if (row < 1 || row > 20 || !target_.any()) return;
    field(target_.field()).set_value(row);
    // The target stays: a further click fills the same field.
    target_.focus(*this, target_.is_low() ? "GI-HANI-H" : "GI-PAGENO");
  }

  void kmhani_return() {
    switch (field("GI-KMHANI-KB").value().to_int()) {
      case 1: all_accounts(); break;
      case 2:
        if (open_screen("HRB560.DLL", "HRB560K1") >= 0) {
          area_.set(A::W560_CHILD, "HRB560K1");
          set_screen_enabled(false);
        }
        break;
      default: notice("科目範囲の区分が間違っています"); break;
    }
  }

  void notice(const char* text) {
    area_.set(A::W560_MSG, sj(text));
    message_box(area_.get(A::W560_MSG));
  }

  // ---- the print

  void print_click() {
    // A print's start, as every print's: another program's change of the current company is told
    // first (once for that change), and nothing is printed then; every file it reads is the one
    // company's.
    const common::CompanyPin pin;
    if (common::told_if_changed(*this, pin)) return;
    const tax::Rates rates = tax::ticked_rates(*this);
    if (!tax::any_rate(rates)) {
      notice("消費税を1つ以上選択してください");
      return;
    }
    // Periods typed without Enter are checked as their Enter checks them: a number outside the
    // table would name no closing date.
    if (!period(low()) || !period(high()) || high() < low()) {
      notice("印刷範囲が間違っています");
      return;
    }
    area_.set(A::W560_MSG, sj("実行しますか？"));
    if (message_box(area_.get(A::W560_MSG), sj("消費税元帳を印刷します"), box::YesNo | box::IconQuestion) ==
        box::IdNo)
      return;
    hrb560::Choices c;
    c.low = static_cast<int>(low());
    c.high = static_cast<int>(high());
    c.kinds = static_cast<int>(field("GI-SITEI2").value().to_int());
    c.rates = rates;
    c.start_page = static_cast<int>(field("GI-PAGENO").value().to_int() % 10000);
    c.page_per_period = field("GI-KMKAIPE-KB").value().to_int() == 2;
    c.options = {.kmnm = static_cast<int>(area_.get_int(A::W560_KMNM_KB)),
                 .pgno = static_cast<int>(area_.get_int(A::W560_PGNO_KB)),
                 .jmnm = static_cast<int>(area_.get_int(A::W560_JMNM_KB)),
                 .jmcd = static_cast<int>(area_.get_int(A::W560_JMCD_KB)),
                 .teki = static_cast<int>(area_.get_int(A::W560_TEKI_KB)),
                 .swno = static_cast<int>(area_.get_int(A::W560_SWNO_KB))};
    for (int k = 1; k <= 15; ++k)
      c.ranges[static_cast<std::size_t>(k - 1)] = {area_.get_int(A::W560_CODE_FROM.at(k)),
                                                   area_.get_int(A::W560_CODE_TO.at(k))};
    const char* form = c.options.swno == 1 ? "HRB560A" : "HRB560B";
    // The job is opened by the first page: a run declined at the paper question, or one that
    // selects nothing, sends no job.  A failing destination is reported by the print layer and
    // nothing is written after it.
    common::ReportJob job("HRB560F");
    stop_asked_ = false;
    label("PRMSG").set_text(sj("データ抽出中"));
    label("PRMSG").set_visible(true);
    hrb560::Hooks hooks{
        .confirm =
            [&] {
              area_.set(A::W560_MSG, common::paper_text(common::Paper::A4Plain));
              return message_box(area_.get(A::W560_MSG), sj("消費税元帳を印刷します"),
                                 box::YesNo | box::IconQuestion) == box::IdYes;
            },
        .interrupted =
            [&] {
              // Input reaches the 中断 control between accounts.
              pump();
              if (!stop_asked_) return false;
              stop_asked_ = false;
              area_.set(A::W560_MSG, sj("中止する場合は［はい］を選択してください"));
              return message_box(area_.get(A::W560_MSG), sj("元帳の印字を中断します"), box::YesNo) == box::IdYes;
            },
        .printing =
            [&] {
              label("PRMSG").set_text(sj("印刷中"));
              label("PRMSG").set_visible(true);
            },
        .write = [&](std::string_view group, std::string_view record) { return job.write(form, group, record); }};
    const hrb560::Run run = hrb560::print_ledger(files_.km, files_.mt, files_.jm, c, hooks);
    job.close();
    set_screen_enabled(true);
    label("PRMSG").set_visible(false);
    // The file that could not be read, by its name and code (the message may be longer than the
    // work area's message item, so it is told as it is).
    if (run.outcome == hrb560::Outcome::Failed) message_box(files_.unread_text(ids_, run.unread));
  }

  A::Rec& area_;
  common::FileIds ids_;
  tax::BookFiles files_;
  tax::RangeTarget target_;
  bool stop_asked_ = false;
};

}  // namespace hrb

HRB_MODULE(r) {
  r.add<hrb::HRB560>("HRB560");
  hrb::hrb560::register_dialogs(r);
}
