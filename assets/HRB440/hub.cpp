// The dairy-cattle hub HRB440 (< 減価償却・乳用牛対応 >　乳用牛育成費・売却計算入力): shows the
// current company and its fiscal period, publishes both in HRB440-COMMON-AREA for its pages, and
// opens page 1-6 by the processing number typed, hidden and disabled while the page is open.
// A hub that could not read the company says why and closes: the pages would show a company
// that is not the current one.
#include "assets/HRB440/pages.h"
#include "assets/engine/depreciation.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/opening.h"
#include "common/records/djm.h"
#include "common/records/hrb440_common_area.h"
#include "common/screen_fit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets::cattle {
namespace {

using namespace form;
using A = HRB440_COMMON_AREA;

constexpr const char* kFont = "ＭＳ Ｐゴシック";

constexpr Row kForm[] = {
    screen("HRB440", "< 減価償却・乳用牛対応 >　乳用牛育成費・売却計算入力", {0, 0, 640, 460}).fit(FitClass::Class0).font(kFont, 12),
    group_box("GROUP4", {130, 115, 310, 191}),
    field("GSLC", {215, 140, 20, 20}, "9"),
    label("LABEL32", {160, 140, 50, 20}, "処理区分"),
    label("LABEL34", {250, 160, 155, 20}, "２．償却資産計上"),
    label("LABEL36", {250, 180, 155, 20}, "３．売却入力"),
    label("LABEL37", {250, 140, 155, 20}, "１．育成費用入力"),
    label("LABEL38", {250, 200, 155, 20}, "４．月額飼料費一括変更"),
    label("LABEL39", {250, 220, 155, 20}, "５．乳用牛基本設定"),
    label("LABEL40", {250, 240, 170, 20}, "６．乳用牛日付項目年号一括更新"),
    label("LABEL45", {251, 260, 155, 20}, "０．終　了"),
};

constexpr std::string_view kKeys[] = {"説明 ", "PF2", "PF3", "PF4", "PF5", "PF6", "PF7", "PF8", "PF9", "PF10", "PF11", "終了 "};

constexpr const char* kPages[] = {"HRB440A", "HRB440B", "HRB440C", "HRB440D", "HRB440E", "HRB440F"};

class HRB440 : public Program {
 public:
  explicit HRB440(Runtime& rt) : Program(rt, page_form(kForm, kKeys, 15, "PF11")) {
    on("HRB440-START", [] {});
    on("HRB440-OPENED", [this] { opened(); });
    on("HRB440-CLOSE", [this] {
      if (jm_.is_open()) files::ignore(jm_.close(), "the hub is closing");
    });
    on("HRB440-CLOSECHILD", [this] {
      set_screen_enabled(true);
      set_screen_visible(true);
      field("GSLC").set_focus();
    });
    on("GSLC-RETURN", [this] { gslc_return(); });
    on("PF1-CLICK", [this] { common::help_key(*this); });
    on_close("PF12");
  }

 private:
  void opened() {
    common::change_reso(*this);
    // No company, or its master without record "1", is said in the hub's words; a control file
    // or a master that fails is told by its name and kind.  Either way the hub closes: its pages
    // would show a company that is not the current one.
    DJM::Rec jm;
    if (!common::open_company_master_or_close(*this, jm_, ids_, files::OpenMode::Input, jm, "事業所が選択されていません！"))
      return;
    const std::int64_t first = jm.get_int(DJM::JM_KYMD), last = jm.get_int(DJM::JM_SYMD.at(13));
    field("GJCD").set_value(jm.get(DJM::JM_JCOD));
    label("GJNM").set_caption(jm.get(DJM::JM_NAME));
    const char calendar = company_calendar(jm);
    field("GSYMD").set_text(common::calendar_date_text(first, calendar));
    field("GEYMD").set_text(common::calendar_date_text(last, calendar));
    A::Rec& a = shared::record<A>();
    a.set(A::CA_JCD, jm.get_int(DJM::JM_JCOD));
    a.set(A::CA_JNM, jm.get(DJM::JM_NAME));
    a.set(A::CA_SYMD, first);
    a.set(A::CA_EYMD, last);
    a.set(A::CA_SYMD_DSP, common::calendar_date_text(first, calendar));
    a.set(A::CA_EYMD_DSP, common::calendar_date_text(last, calendar));
    a.set(A::CA_REKIKBN, jm.get_int(DJM::JM_RKBN));
    a.set(A::CA_NENGOUNM, jm.get(DJM::JM_NENGOUNM));
    company_ = true;
    field("GSLC").set_focus();
  }

  void gslc_return() {
    const std::int64_t n = field("GSLC").value().to_int();
    if (n == 0) {
      close_myself();
      return;
    }
    if (n < 1 || n > 6 || !company_) {
      field("GSLC").set_text("");
      field("GSLC").set_focus();
      return;
    }
    set_screen_enabled(false);
    set_screen_visible(false);
    if (open_screen("HRB440.DLL", kPages[n - 1]) < 0) {
      set_screen_enabled(true);
      set_screen_visible(true);
      field("GSLC").set_focus();
    }
  }

  common::FileIds ids_;
  files::KeyedFile jm_{DJM::decl()};
  bool company_ = false;
};

}  // namespace

void register_hrb440a(ModuleRegistrar& r);
void register_hrb440c(ModuleRegistrar& r);
void register_hrb440d(ModuleRegistrar& r);
void register_hrb440f(ModuleRegistrar& r);
void register_hrb440e(ModuleRegistrar& r);

}  // namespace hrb::assets::cattle

HRB_MODULE(r) {
  r.add<hrb::assets::cattle::HRB440>("HRB440");
  hrb::assets::cattle::register_hrb440a(r);
  hrb::assets::cattle::register_hrb440c(r);
  hrb::assets::cattle::register_hrb440d(r);
  hrb::assets::cattle::register_hrb440f(r);
  hrb::assets::cattle::register_hrb440e(r);
}
