// The print-range screen HRB100-INSATU (印刷範囲) of the monthly balances: a range of accounts by
// the second key, F3 pickers, and F2 実行: one HRB100A page per account of the range with data.
#include <cstdint>

#include "books/HRB100/monthly_list.h"
#include "books/common/report_files.h"
#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {

using namespace form;

constexpr const char* kFont = "ＭＳ ゴシック";

constexpr Row kForm[] = {
    screen("HRB100-INSATU", "印刷範囲", {260, 220, 520, 190}).fit(FitClass::Class0).font(kFont, 12),
    fkey("PF3", Key::F3, {88, 150, 60, 22}, "科目検索"),
    fkey("PF12", Key::F12, {464, 150, 46, 22}, "終了"),
    label("LABEL14", {10, 40, 40, 20}, "開始"),
    label("LABEL15", {10, 10, 260, 20}, "科目の範囲を入力してください"),
    label("LABEL16", {10, 70, 40, 20}, "終了"),
    field("GSSYCD", {54, 40, 36, 20}, "ZZZ"),
    field("GSHJCD", {94, 40, 36, 20}, "ZZZ"),
    label("GSNAME", {138, 40, 240, 20}),
    field("GESYCD", {54, 70, 36, 20}, "ZZZ"),
    field("GEHJCD", {94, 70, 36, 20}, "ZZZ"),
    label("GENAME", {138, 70, 240, 20}),
    fkey("PF1", Key::F1, {4, 150, 34, 22}, "").disabled(),
    fkey("PF2", Key::F2, {40, 150, 46, 22}, "実　行"),
    fkey("PF4", Key::F4, {150, 150, 34, 22}, "").disabled(),
    fkey("PF5", Key::F5, {186, 150, 34, 22}, "").disabled(),
    fkey("PF19", Key::F6, {222, 150, 34, 22}, "").disabled(),
    fkey("PF20", Key::F7, {258, 150, 34, 22}, "").disabled(),
    fkey("PF21", Key::F8, {294, 150, 34, 22}, "").disabled(),
    fkey("PF22", Key::F9, {330, 150, 34, 22}, "").disabled(),
    fkey("PF10", Key::F10, {366, 150, 46, 22}, "F10").disabled(),
    fkey("PF11", Key::F11, {414, 150, 46, 22}, "F11").disabled(),
    label("GPRMSG", {10, 104, 240, 20}).hidden(),
};

// The field F3 and a picker's answer serve.
enum class Item { Unset, StartMain, StartSub, EndMain, EndSub, Done };

}  // namespace

class HRB100_INSATU : public form::Program {
 public:
  explicit HRB100_INSATU(form::Runtime& rt)
      : Program(rt, form::FormDef(kForm)) {
    on("HRB100-INSATU-START", [] {});
    on("HRB100-INSATU-OPENED", &HRB100_INSATU::opened);
    on("HRB100-INSATU-CLOSE", [this] {
      f_.close();
    });
    on("HRB100-INSATU-CLOSECHILD", &HRB100_INSATU::closechild);
    on("GSSYCD-EDIT", [this] {
      item_ = Item::StartMain;
      label("GPRMSG").set_visible(false);
    });
    on("GSHJCD-EDIT", [this] { item_ = Item::StartSub; });
    on("GESYCD-EDIT", [this] { item_ = Item::EndMain; });
    on("GEHJCD-EDIT", [this] { item_ = Item::EndSub; });
    on("GSSYCD-RETURN", &HRB100_INSATU::gssycd_return);
    on("GSHJCD-RETURN", &HRB100_INSATU::gshjcd_return);
    on("GESYCD-RETURN", &HRB100_INSATU::gesycd_return);
    on("GEHJCD-RETURN", &HRB100_INSATU::gehjcd_return);
    on("PF2-CLICK", &HRB100_INSATU::print);
    on("PF3-CLICK", &HRB100_INSATU::pf3_click);
    on("PF11-CLICK", [] {});
    on_close("PF12");
  }

 private:
  void opened() {
    common::change_reso(*this);
    if (!f_.open_for(*this, ids_)) return;
    field("GSSYCD").set_focus();
  }

  int code(const char* name) const { return static_cast<int>(field(name).value().to_int() % 1000); }

  // An account by the second key; a read that failed is told (the name then stays as it was).
  files::Got<DKM::Rec> look_up(int main, int sub) {
    files::Got<DKM::Rec> r = f_.look_up(main, sub);
    if (r.failed()) tell_unread(r.status());
    return r;
  }
  void tell_unread(files::FileStatus st) { books::tell_accounts_unread(*this, ids_, st); }

  // The name label takes the account's name (blank for none); true when the account has
  // sub-accounts.
  bool name_of(int main, int sub, const char* label_name, bool* failed = nullptr) {
    const files::Got<DKM::Rec> r = look_up(main, sub);
    if (failed) *failed = r.failed();
    if (r.failed()) return false;
    DKM::Rec none;
    none.initialize();
    label(label_name).set_text((r ? *r : none).get(DKM::KM_NAM));
    return r && r->get_int(DKM::KM_HJKB) >= 1;
  }

  void gssycd_return() {
    if (code("GSSYCD") == 0) {
      field("GSHJCD").set_value(0);
      label("GSNAME").set_text(sj("最初から"));
      field("GESYCD").set_focus();
      return;
    }
    bool failed = false;
    const bool subs = name_of(code("GSSYCD"), 0, "GSNAME", &failed);
    if (failed) return;
    if (subs) {
      field("GSHJCD").set_focus();
    } else {
      field("GSHJCD").set_value(0);
      field("GESYCD").set_focus();
    }
  }

  void gshjcd_return() {
    name_of(code("GSSYCD"), code("GSHJCD"), "GSNAME");
    field("GESYCD").set_focus();
  }

  void gesycd_return() {
    if (code("GESYCD") == 0) {
      field("GESYCD").set_value(999);
      field("GEHJCD").set_value(999);
      label("GENAME").set_text(sj("最後まで"));
      return;
    }
    const bool subs = name_of(code("GESYCD"), 0, "GENAME");
    if (code("GSSYCD") > code("GESYCD")) field("GESYCD").set_focus();
    else if (!subs) field("GEHJCD").set_value(0);
    else field("GEHJCD").set_focus();
  }

  void gehjcd_return() {
    name_of(code("GESYCD"), code("GEHJCD"), "GENAME");
    if (code("GSSYCD") == code("GESYCD") && code("GSHJCD") > code("GEHJCD")) field("GEHJCD").set_focus();
  }

  void pf3_click() {
    auto& area = shared::record<KAMOKUHYOUJI_COMMON_AREA>();
    const bool start = item_ == Item::StartMain || item_ == Item::StartSub;
    const int main = code(start ? "GSSYCD" : "GESYCD");
    int opened = -1;
    if (item_ == Item::StartMain || item_ == Item::EndMain) {
      area.set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM, main);
      opened = open_screen("MAINPICK.DLL", "MAINPICK");
    } else if (item_ == Item::StartSub || item_ == Item::EndSub) {
      // The main account by the second key, as every look-up of the screen.
      const files::Got<DKM::Rec> r = look_up(main, 0);
      if (!r || r->get_int(DKM::KM_HJKB) != 1) return;
      area.set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM, main);
      area.set(KAMOKUHYOUJI_COMMON_AREA::KH_HOJYO, code(start ? "GSHJCD" : "GEHJCD"));
      opened = open_screen("SUBPICK.DLL", "SUBPICK");
    }
    if (opened >= 0) set_screen_enabled(false);
  }

  void closechild() {
    set_screen_enabled(true);
    const auto& area = shared::record<KAMOKUHYOUJI_COMMON_AREA>();
    const int main = area.get_int(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM);
    const int sub = area.get_int(KAMOKUHYOUJI_COMMON_AREA::KH_HOJYO);
    const char* fields[] = {"", "GSSYCD", "GSHJCD", "GESYCD", "GEHJCD", ""};
    if (main == 0 && sub == 0) {
      if (item_ != Item::Unset && item_ != Item::Done) field(fields[static_cast<int>(item_)]).set_focus();
      return;
    }
    const bool start = item_ == Item::StartMain || item_ == Item::StartSub;
    const bool subs = name_of(main, sub, start ? "GSNAME" : "GENAME");
    switch (item_) {
      case Item::StartMain:
        field("GSSYCD").set_value(main);
        if (subs) {
          item_ = Item::StartSub;
          field("GSHJCD").set_focus();
        } else {
          field("GSHJCD").set_value(0);
          item_ = Item::EndMain;
          field("GESYCD").set_focus();
        }
        break;
      case Item::StartSub:
        field("GSHJCD").set_value(sub);
        item_ = Item::EndMain;
        field("GESYCD").set_focus();
        break;
      case Item::EndMain:
        field("GESYCD").set_value(main);
        if (subs) {
          item_ = Item::EndSub;
          field("GEHJCD").set_focus();
        } else {
          field("GEHJCD").set_value(0);
          item_ = Item::Done;
        }
        break;
      case Item::EndSub:
        field("GEHJCD").set_value(sub);
        item_ = Item::Done;
        break;
      default: break;
    }
  }

  void print() {
    if (code("GESYCD") < 1) {
      field("GSSYCD").set_focus();
      return;
    }
    if (code("GSSYCD") > code("GESYCD")) {
      field("GESYCD").set_focus();
      return;
    }
    if (code("GSSYCD") == code("GESYCD") && code("GSHJCD") > code("GEHJCD")) {
      field("GEHJCD").set_focus();
      return;
    }
    files::Got<int> pages(files::status::kOk, 0);
    // The job opens once the progress text shows.
    const common::ReportPrint run{common::Paper::A4PlainFormal, sj("科目月別残高表を印刷しますか？"), common::Open::AtFirstRecord};
    const common::Printed done = common::print_report(*this, run, [&](common::ReportJob& job) {
      label("GPRMSG").set_text(sj("印刷中"));
      label("GPRMSG").set_visible(true);
      job.open();
      pages = hrb100::print_list(km_, jm_, {code("GSSYCD"), code("GSHJCD")}, {code("GESYCD"), code("GEHJCD")},
                                 platform::now().yyyymmdd(),
                                 [&](const hrb100::HRB100A::Rec& p) { job.write("HRB100A", "ALLF", p.view()); });
    });
    if (done == common::Printed::Declined) {
      field("GSSYCD").set_focus();
      return;
    }
    // The focus goes back first: entering the start field hides the progress text, and the
    // text of a run that printed is to stay.
    field("GSSYCD").set_focus();
    if (!pages) {
      // A list cut by a read that failed is told as such, never as printed.
      label("GPRMSG").set_visible(false);
      tell_unread(pages.status());
    } else if (*pages == 0) {
      message_box(sj("該当データがありませんでした！"));
    } else {
      label("GPRMSG").set_text(sj("印刷を完了しました"));
      label("GPRMSG").set_visible(true);
    }
  }

  common::FileIds ids_;
  books::ReportFiles f_;
  files::KeyedFile& km_ = f_.km;
  const DJM::Rec& jm_ = f_.jm;
  Item item_ = Item::Unset;
};

void register_insatu(form::ModuleRegistrar& r) { r.add<HRB100_INSATU>("HRB100-INSATU"); }

}  // namespace hrb
