// The print selection HRB460H1 (減価償却計算書印刷選択（乳用牛）) of the dairy-cattle schedule:
// processing date, the year printed on every page and a range of serials within the cattle's
// asset code; 印刷開始 prints the work file that HRB460 built on HRB460A, 18 animals a page and
// the grand total, and closes the screen; a range with nothing to print says so and keeps it.
#include "assets/schedule/forms.h"
#include "common/calendar.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/opening.h"
#include "common/records/djm.h"
#include "common/records/rb460_area.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "runtime/decimal/day.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

using namespace form;
using A = RB460_AREA;

constexpr Row kForm[] = {
    screen("HRB460H1", "減価償却計算書印刷選択（乳用牛）", {200, 150, 400, 230}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12),
    fkey("PF12", Key::F12, {280, 182, 100, 28}, "終了　[F12]"),
    label("LABEL9", {12, 18, 104, 20}, "処理日付（西暦）"),
    label("LABEL12", {24, 58, 80, 20}, "資産ｺｰﾄﾞ"),
    label("LABEL13", {236, 98, 34, 20}, "から"),
    field("GI-YMD", {120, 18, 80, 20}, "99/99/99").date(Date::completed()),   // today's century
    field("GI-NENDO", {256, 18, 30, 20}, "Z9").date(Date::year().company()),   // two digits: common::two_digit_years
    field("GI-STCD", {180, 98, 50, 20}, "9999"),
    field("GI-EDCD", {276, 98, 50, 20}, "9999"),
    fkey("GI-KAISI", Key::F2, {20, 182, 110, 28}, "印刷開始 [F2]"),
    label("LABEL45", {290, 18, 100, 20}, "年度"),
    label("LABEL47", {100, 98, 76, 20}, "連番範囲"),
    field("GI-SISAN", {120, 58, 40, 20}, "999").display_only().tab_stop(false).back(Color{0xC0, 0xC0, 0xC0}),
    label("PRMSG", {140, 142, 120, 22}, "印刷中").hidden(),
};

}  // namespace

class HRB460H1 : public Program {
 public:
  explicit HRB460H1(Runtime& rt) : Program(rt, FormDef(kForm)) {
    on("HRB460H1-START", [] {});
    on("HRB460H1-OPENED", [this] { opened(); });
    on("HRB460H1-CLOSE", [this] {
      for (files::KeyedFile* f : {&wk_, &jm_})
        if (f->is_open()) files::ignore(f->close(), "the screen is closing");
    });
    on_close("PF12");
    // A processing date in the century of today that names no day is refused as its typing
    // ends, however it ends: the box, its text and the focus kept.  The print takes the date
    // the field shows.
    common::processing_date(*this, "GI-YMD");
    date_years("GI-NENDO", [this] { return common::two_digit_years(calendar_, fy_.first_day); });
    on("GI-YMD-RETURN", [this] { field("GI-NENDO").set_focus(); });
    on("GI-NENDO-RETURN", [this] { field("GI-STCD").set_focus(); });
    on("GI-STCD-RETURN", [this] { field("GI-EDCD").set_focus(); });
    on("GI-EDCD-RETURN", [this] { button("GI-KAISI").set_focus(); });
    on("GI-KAISI-CLICK", [this] { print(); });
  }

 private:
  void opened() {
    common::change_reso(*this, FitClass::Class0, common::Placement::Scaled);
    files::ignore(wk_.open(files::HostPath{work_path("HRB460.TMP")}, files::OpenMode::Input), "nothing to print then");
    const A::Rec& a = shared::record<A>();
    // The year is typed in the company's calendar, the processing date in western years: each
    // heading names its calendar.
    // The company master read for the fiscal year and calendar only: without a company the
    // defaults stay; one that could not be read is told and the dialog closes.
    DJM::Rec jm;
    switch (common::open_company_master(*this, jm_, ids_, files::OpenMode::Input, jm)) {
      case common::MasterOpening::Read:
        fy_ = fiscal_year(jm);
        calendar_ = company_calendar(jm);
        break;
      case common::MasterOpening::NoCompany: break;
      case common::MasterOpening::Failed: return close_myself();
    }
    label("LABEL45").set_caption(sj("年度（") + common::era_name(calendar_) + sj("）"));
    field("GI-YMD").set_value(Decimal(static_cast<long long>(calendar::six_digit_date(platform::now().yyyymmdd()))));
    field("GI-NENDO").set_value(Decimal(static_cast<long long>(a.get_int(A::RB460_KISHUBI) / 10000 % 100)));
    field("GI-SISAN").set_value(Decimal(static_cast<long long>(a.get_int(A::RB460_SSCD))));
    field("GI-STCD").set_value(0);
    field("GI-EDCD").set_value(9999);
    label("PRMSG").set_visible(false);
    field("GI-YMD").set_focus();
  }

  void print() {
    const A::Rec& a = shared::record<A>();
    const int cattle = static_cast<int>(field("GI-SISAN").value().to_int() % 1000);
    const int from = static_cast<int>(field("GI-STCD").value().to_int() % 10000);
    const int to = static_cast<int>(field("GI-EDCD").value().to_int() % 10000);
    // The job opens before the lines are looked for (a run that finds none closes it empty).
    common::ReportJob job;
    job.open();
    LineReader lines(wk_, [&](const WorkLine& l) {
      const DKS::Rec r = l.rec();
      if (l.kind() == LineKind::Total || r.get_int(DKS::KS_CODE) > cattle) return -1;
      if (r.get_int(DKS::KS_CODE) == cattle && r.get_int(DKS::KS_CODENO) > to) return -1;
      return l.kind() == LineKind::Asset ? 1 : 0;
    });
    const WorkLine* first = nullptr;
    if (!wk_.is_open() || !lines.start(WorkLine::key_of(cattle, LineKind::Asset, from)))
      message_box(lines.failed() ? lines.failure_text() : sj("印刷データが有りませんS"));
    else if (!(first = lines.next()))
      message_box(lines.failed() ? lines.failure_text() : sj("印刷データが有りません1"));
    if (!first) {
      job.close();
      field("GI-STCD").set_focus();
      return;
    }
    if (common::ask_paper(*this, common::Paper::A4PlainFormal, sj("減価償却計算書を印刷します"))) {
      label("PRMSG").set_visible(true);
      // The processing date as the field shows it, in today's century.
      const std::int64_t shown = calendar::six_digit_date(field("GI-YMD").value().to_int());
      const std::int64_t ymd = days::in_century_of(shown, platform::now().yyyymmdd());
      Print460 p(fy_, {ymd, a.get_int(A::RB460_MJCD), std::string(a.get(A::RB460_MJNAM)), a.get_int(A::RB460_KISHUBI),
                       a.get_int(A::RB460_KIMATUBI), field("GI-NENDO").value().to_int() % 100, calendar_});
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
    close_myself();
  }

  common::FileIds ids_;
  files::KeyedFile wk_{work_decl()}, jm_{DJM::decl()};
  FiscalYear fy_;
  char calendar_ = common::kWesternLetter;
};

void register_hrb460h1(ModuleRegistrar& r) { r.add<HRB460H1>("HRB460H1"); }

}  // namespace hrb::assets
