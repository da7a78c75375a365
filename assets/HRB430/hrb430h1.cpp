// The print selection HRB430H1 (減価償却計算書印刷選択) of the depreciation schedule: processing
// date, orientation (A4 portrait HRB430A or landscape HRB430B), subtotals and a range of asset
// accounts; 印刷開始 prints the work file that the list HRB430 built, one page a record, and
// closes the screen; a range with nothing to print says so and keeps it open.
#include "assets/engine/rate_tables.h"
#include "assets/schedule/forms.h"
#include "common/calendar.h"
#include "common/file_ids.h"
#include "common/records/dkt.h"
#include "common/records/rb430_area.h"
#include "common/records/skr.h"
#include "common/records/skrs.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

using namespace form;
using A = RB430_AREA;

constexpr Row kForm[] = {
    screen("HRB430H1", "減価償却計算書印刷選択", {200, 150, 420, 262}).fit(FitClass::Fixed).font("ＭＳ Ｐゴシック", 12),
    label("LABEL11", {24, 58, 80, 20}, "印刷方向"),
    group_box("GROUP5", {160, 48, 240, 36}),
    option("GI-YOUSI1", {172, 58, 100, 20}, "Ａ４縦 = 1", "YOUSI"),
    option("GI-YOUSI2", {284, 58, 100, 20}, "Ａ４横 = 2", "YOUSI"),
    fkey("PF12", Key::F12, {300, 214, 100, 28}, "終了　[F12]"),
    label("LABEL20", {24, 100, 80, 20}, "資産小計"),
    group_box("GROUP16", {160, 90, 240, 36}),
    option("GI-KAMOKU2", {284, 100, 100, 20}, "無 = 2", "KAMOKU"),
    option("GI-KAMOKU1", {172, 100, 100, 20}, "有 = 1", "KAMOKU"),
    label("LABEL9", {24, 18, 80, 20}, "処理日付"),
    label("LABEL12", {24, 142, 100, 20}, "資産ｺｰﾄﾞ範囲"),
    label("LABEL13", {178, 142, 34, 20}, "から"),
    field("GI-YOUSI", {120, 58, 24, 20}, "9"),
    field("GI-KAMOKU", {120, 100, 24, 20}, "9"),
    field("GI-STCD", {130, 142, 40, 20}, "999"),
    field("GI-EDCD", {216, 142, 40, 20}, "999"),
    fkey("GI-KAISI", Key::F2, {20, 214, 110, 28}, "印刷開始 [F2]"),
    label("PRMSG", {150, 180, 120, 22}, "印刷中").hidden(),
    field("GI-YMD", {120, 18, 100, 20}, "9999/99/99").date(Date::ymd().western()),
};

std::string no_data(std::string_view suffix) { return sj("印刷データが有りません") + std::string(suffix); }

}  // namespace

class HRB430H1 : public Program {
 public:
  explicit HRB430H1(Runtime& rt) : Program(rt, FormDef(kForm)) {
    on("HRB430H1-START", [] {});
    on("HRB430H1-OPENED", [this] { opened(); });
    on("HRB430H1-CLOSE", [this] { close_files(); });
    on("GI-YMD-RETURN", [this] { field("GI-YOUSI").set_focus(); });
    on("GI-YOUSI-RETURN", [this] { choice_return("GI-YOUSI", "GI-YOUSI1", "GI-YOUSI2", "GI-KAMOKU", kOrientation); });
    on("GI-KAMOKU-RETURN", [this] { choice_return("GI-KAMOKU", "GI-KAMOKU1", "GI-KAMOKU2", "GI-STCD", kSubtotals); });
    on("GI-YOUSI1-CLICK", [this] { choose("GI-YOUSI", 1, "GI-KAMOKU"); });
    on("GI-YOUSI2-CLICK", [this] { choose("GI-YOUSI", 2, "GI-KAMOKU"); });
    on("GI-KAMOKU1-CLICK", [this] { choose("GI-KAMOKU", 1, "GI-STCD"); });
    on("GI-KAMOKU2-CLICK", [this] { choose("GI-KAMOKU", 2, "GI-STCD"); });
    on("GI-STCD-RETURN", [this] { field("GI-EDCD").set_focus(); });
    on("GI-EDCD-RETURN", [this] { button("GI-KAISI").set_focus(); });
    on("GI-KAISI-CLICK", [this] { print(); });
    on_close("PF12");
  }

 private:
  static constexpr const char* kOrientation = "印刷方向の選択が間違っています";
  static constexpr const char* kSubtotals = "資産小計の選択が間違っています";

  void opened() {
    common::change_reso(*this);
    // A table not there names no account or finds no rate; one that cannot be opened is told and
    // the selection closes, rather than print the schedule without its names and rates.
    if (!open_inputs(*this, ids_, {{kt_, "DKT "}, {kr_, "SKR "}, {krs_, "SKRS"}})) return close_myself();
    files::ignore(wk_.open(files::HostPath{work_path("HRB430.TMP")}, files::OpenMode::Input), "nothing to print then");
    field("GI-YMD").set_value(Decimal(static_cast<long long>(platform::now().yyyymmdd())));
    field("GI-YOUSI").set_value(1);
    field("GI-KAMOKU").set_value(1);
    field("GI-STCD").set_value(0);
    field("GI-EDCD").set_value(999);
    option("GI-YOUSI1").set_checked(true);
    option("GI-KAMOKU1").set_checked(true);
    label("PRMSG").set_visible(false);
    field("GI-YMD").set_focus();
  }

  void close_files() {
    for (files::KeyedFile* f : {&wk_, &kt_, &krs_, &kr_})
      if (f->is_open()) files::ignore(f->close(), "the screen is closing");
  }

  // 1 or 2 exactly, or the option's message.
  bool valid(const char* name, const char* text) {
    const Decimal v = field(name).value();
    if (v == Decimal(1) || v == Decimal(2)) return true;
    message_box(sj(text));
    return false;
  }
  void choice_return(const char* name, const char* one, const char* two, const char* next, const char* text) {
    if (!valid(name, text)) return;
    const bool first = field(name).value() == Decimal(1);
    option(first ? one : two).set_checked(true);
    option(first ? two : one).set_checked(false);
    field(next).set_focus();
  }
  void choose(const char* name, int value, const char* next) {
    field(name).set_value(value);
    field(next).set_focus();
  }

  void print() {
    for (const auto& [name, text] : {std::pair{"GI-YOUSI", kOrientation}, std::pair{"GI-KAMOKU", kSubtotals}}) {
      if (!valid(name, text)) {
        field(name).set_focus();
        return;
      }
    }
    const bool landscape = field("GI-YOUSI").value() == Decimal(2);
    const bool subtotals = field("GI-KAMOKU").value() == Decimal(1);
    const int from = static_cast<int>(field("GI-STCD").value().to_int() % 1000);
    const int to = static_cast<int>(field("GI-EDCD").value().to_int());

    // The job opens before the lines are looked for (a run that finds none closes it empty).
    common::ReportJob job;
    job.open();
    // The lines of the range: assets and, when asked for, the subtotals; the grand total is
    // printed from the sums of the lines printed.
    LineReader lines(wk_, [&](const WorkLine& l) {
      if (l.kind() == LineKind::Total || l.rec().get_int(DKS::KS_CODE) > to) return -1;
      return l.kind() == LineKind::Subtotal && !subtotals ? 0 : 1;
    });
    const WorkLine* first = nullptr;
    if (!wk_.is_open() || !lines.start(WorkLine::key_of(from, LineKind::Asset, 0))) {
      message_box(lines.failed() ? lines.failure_text() : no_data(landscape ? "S" : ""));
    } else if (!(first = lines.next())) {
      message_box(lines.failed() ? lines.failure_text() : no_data("1"));
    }
    if (!first) {
      job.close();
      field("GI-STCD").set_focus();
      return;
    }
    if (common::ask_paper(*this, common::Paper::A4PlainFormal, sj("減価償却計算書を印刷します"))) {
      if (!landscape) label("PRMSG").set_visible(true);
      const A::Rec& a = shared::record<A>();
      const std::int64_t kishu = a.get_int(A::RB430_KISHUBI), kimatu = a.get_int(A::RB430_KIMATUBI);
      FileRateTables rates(kr_, krs_);
      // The processing date is the one the field shows.
      const std::int64_t ymd = calendar::date_digits(field("GI-YMD").value().to_int());
      Print430 p(landscape, fiscal_year_of(static_cast<std::int32_t>(kishu), static_cast<std::int32_t>(kimatu)), rates,
                 [this](int code) { return kind_name(kt_, code); },
                 {ymd, a.get_int(A::RB430_MJCD), std::string(a.get(A::RB430_MJNAM)), kishu, kimatu, 0});
      const std::string unread = print_pages(job, p, first, lines);
      label("PRMSG").set_visible(false);
      if (!unread.empty()) {
        // Nothing printed: told, and the selection stays for another try.
        message_box(unread);
        job.close();
        field("GI-STCD").set_focus();
        return;
      }
    }
    job.close();
    close_files();
    close_myself();
  }

  common::FileIds ids_;
  files::KeyedFile kt_{DKT::decl()}, wk_{work_decl()}, kr_{SKR::decl()}, krs_{SKRS::decl()};
};

void register_hrb430h1(ModuleRegistrar& r) { r.add<HRB430H1>("HRB430H1"); }

}  // namespace hrb::assets
