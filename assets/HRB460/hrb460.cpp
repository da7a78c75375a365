// The dairy-cattle depreciation schedule HRB460 (減価償却計算書（乳用牛）): at every opening the
// assets of the cattle asset code of the dairy settings are copied into the work file with a
// grand total, and shown four at a time; the keys move by one, by page, to either end and from
// a typed start code.  F2 opens the print selection HRB460H1, with this screen disabled until it
// closes; RB460-AREA carries the company, the fiscal year and the asset code to it.
#include "assets/schedule/list_screen.h"
#include "assets/schedule/schedule.h"
#include "assets/common/masters.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/opening.h"
#include "common/records/dgks.h"
#include "common/records/djm.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/rb460_area.h"
#include "common/screen_fit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

using namespace form;
using A = RB460_AREA;

constexpr const char* kFont = "ＭＳ Ｐゴシック";

constexpr Row kForm[] = {
    screen("HRB460", "減価償却計算書（乳用牛）", {40, 30, 650, 472}).fit(FitClass::Class0).font(kFont, 12),
    field("GSTCD1", {177, 27, 32, 18}, "ZZ9"),
    field("GSTCD2", {283, 27, 37, 18}, "ZZZ9"),
    label("LABEL1", {71, 27, 100, 18}, "開始資産コード"),
    label("GMJNAM", {63, 4, 210, 16}),
    fkey("F10", Key::F10, {491, 415, 45, 17}, "→"),
    fkey("F9", Key::F9, {446, 415, 45, 17}, "←"),
    fkey("PF1", Key::F1, {4, 415, 45, 17}, "説明"),
    fkey("F2", Key::F2, {49, 415, 45, 17}, "印刷"),
    fkey("F3", Key::F3, {94, 415, 45, 17}),
    fkey("F4", Key::F4, {139, 415, 45, 17}),
    fkey("F5", Key::F5, {221, 415, 45, 17}),
    fkey("F6", Key::F6, {266, 415, 45, 17}),
    fkey("F7", Key::F7, {311, 415, 45, 17}),
    fkey("F8", Key::F8, {356, 415, 45, 17}),
    fkey("F11", Key::F11, {536, 415, 45, 17}, "F11"),
    fkey("F12", Key::F12, {581, 415, 45, 17}, "終了"),
    field("GMJCD", {6, 4, 55, 16}, "ZZZZZ9").display_only(),
    label("LABEL26", {13, 73, 128, 22}, "　資　産　コ　ー　ド"),
    label("LABEL27", {13, 94, 128, 28}, "　乳用牛の名称"),
    label("LABEL28", {13, 121, 128, 22}, "　取　得　価　格"),
    label("LABEL29", {13, 142, 128, 22}, "　期首帳簿価格"),
    label("LABEL30", {13, 163, 128, 22}, "　取得　方法　対応"),
    label("LABEL31", {13, 184, 128, 22}, "　償率　期間　割合"),
    label("LABEL32", {13, 205, 128, 22}, "　前期繰越償却額"),
    label("LABEL33", {13, 226, 128, 22}, "　普通償却算出額"),
    label("LABEL34", {13, 247, 128, 22}, "　特　別　償　却　額"),
    label("LABEL35", {13, 268, 128, 21}, "　割　増　償　却　額"),
    label("LABEL36", {13, 288, 128, 22}, "　当　期　償　却　額"),
    label("LABEL37", {13, 309, 128, 22}, "　経　費　算　入　額"),
    label("LABEL38", {13, 330, 128, 22}, "　期末帳簿価格"),
    label("LABEL39", {13, 353, 128, 19}, "　売却年月・価格"),
    label("LABEL40", {13, 372, 128, 20}, "　備　　　　　考"),
    label("LABEL41", {234, 27, 40, 18}, "連番"),
    fkey("SHIFT9", shift(Key::F9), {446, 398, 45, 17}, "前頁"),
    fkey("SHIFT10", shift(Key::F10), {491, 398, 45, 17}, "次頁"),
    fkey("SHIFT11", shift(Key::F11), {536, 398, 45, 17}, "先頭頁"),
    fkey("SHIFT12", shift(Key::F12), {581, 398, 45, 17}, "最終頁"),
    label("GKISHUBI", {330, 25, 110, 24}),
    label("LABEL43", {441, 25, 20, 24}, "～"),
    label("GKIMATUBI", {462, 25, 110, 24}),
};

constexpr auto kColumns = list::columns("GSALEDATE", 14, "---,---,---,---");

// The form: its own controls, then the four lines'.
FormDef form_def() {
  FormDef f(kForm);
  f.add(kColumns);
  return f;
}

}  // namespace

class HRB460 : public Program {
 public:
  // The window's edges: a blank bottom line is no end; the last page is the last four lines from
  // the first one shown, the upper ones blank when fewer follow.
  explicit HRB460(Runtime& rt)
      : Program(rt, form_def()),
        window_([this](const std::string& t) { message_box(t); }, wk_, [this](int pos, const WorkLine* l) { return show(pos, l); },
                false, {.last_from_first_line = true, .last_stops_at_total = false}) {
    on("HRB460-START", [] {});
    on("HRB460-OPENED", [this] { opened(); });
    on("HRB460-CLOSE", [this] {
      for (files::KeyedFile* f : {&wk_, &ks_, &jm_, &kt_, &gks_})
        if (f->is_open()) files::ignore(f->close(), "the screen is closing");
    });
    on("HRB460-CLOSECHILD", [this] {
      set_screen_enabled(true);
      start_field();
    });
    on("GSTCD1-RETURN", [this] { start_field(); });
    on("GSTCD2-RETURN", [this] {
      if (!window_.fill(WorkLine::key_of(code("GSTCD1", 1000), LineKind::Asset, code("GSTCD2", 10000))) && !window_.failed())
        message_box(sj("該当データがありません！"));
      start_field();
    });
    on("PF1-CLICK", [this] { common::help_key(*this); });
    on("F2-CLICK", [this] {
      set_screen_enabled(false);
      if (open_screen("HRB460.DLL", "HRB460H1") < 0) set_screen_enabled(true);
    });
    list::bind_moves(*this, window_, [this] { start_field(); });
    on_close("F12");
  }

 private:
  void opened() {
    common::change_reso(*this, FitClass::Class0, common::Placement::Scaled);
    // The company as every screen opens it: none chosen is said, a master that could not be
    // opened or read told by its file and kind, and the schedule closes either way.
    DJM::Rec jm;
    if (!common::open_company_master_or_close(*this, jm_, ids_, files::OpenMode::Input, jm, "事業所が選択されていません！"))
      return;
    // A table not there names no kind, a register not there lists nothing; without the cattle
    // master nothing has been set up.
    bool no_cattle = false;
    if (!open_inputs(*this, ids_, {{kt_, "DKT "}, {ks_, "DKS "}, {gks_, "DGKS", &no_cattle}})) return close_myself();
    if (no_cattle) return refuse("基本設定がされていません");
    A::Rec& a = shared::record<A>();
    a.set(A::RB460_MJCD, jm.get_int(DJM::JM_JCOD));
    a.set(A::RB460_MJNAM, jm.get(DJM::JM_NAME));
    a.set(A::RB460_KISHUBI, jm.get_int(DJM::JM_KYMD));
    a.set(A::RB460_KIMATUBI, jm.get_int(DJM::JM_SYMD.at(12)));
    DGKS::Rec key;
    key.set(DGKS::GKS_KEY, DGKS::kSettingsKey);
    const files::Got<DGKS::Rec> s = gks_.get(key);
    if (s.failed()) {
      message_box(read_failure_text("DGKS", s.status()));
      return close_myself();
    }
    if (!s) return refuse("乳用牛設定がされていません！");
    const int cattle = static_cast<int>(s->get_int(DGKS::GKSZ_SSCD));
    field("GSTCD1").set_value(cattle);
    a.set(A::RB460_SSCD, cattle);

    fy_ = fiscal_year(jm);
    const std::filesystem::path path = work_path("HRB460.TMP");
    files::ignore(wk_.open(files::HostPath{path}, files::OpenMode::Output), "a failed open fails the first write");
    files::FileStatus unread;
    const Built b = build_schedule(ks_, wk_, {.fy = fy_, .subtotals = false, .only_code = cattle}, &unread);
    if (b != Built::Ok) {
      message_box(message(b, unread));
      // A register that could not be read is no register without cattle.
      if (b == Built::NoAssets || b == Built::NoData) message_box(sj("乳用牛データが１件も有りません！"));
      close_myself();
      return;
    }
    files::ignore(wk_.close(), "reopened at once");
    files::ignore(wk_.open(files::HostPath{path}, files::OpenMode::Input), "an unreadable file shows nothing");
    window_.fill(WorkLine::key_of(cattle, LineKind::Asset, code("GSTCD2", 10000)));
    if (window_.failed()) return close_myself();   // told: no page it could not read whole
    field("GMJCD").set_value(Decimal(static_cast<long long>(jm.get_int(DJM::JM_JCOD))));
    label("GMJNAM").set_text(jm.get(DJM::JM_NAME));
    // The year in the company's calendar, named.
    const char calendar = company_calendar(jm);
    label("GKISHUBI").set_text(common::calendar_date_text(a.get_int(A::RB460_KISHUBI), calendar));
    label("GKIMATUBI").set_text(common::calendar_date_text(a.get_int(A::RB460_KIMATUBI), calendar));
    start_field();
  }

  void refuse(const char* text) {
    message_box(sj(text));
    close_myself();
  }

  int code(const char* name, int modulo) const { return static_cast<int>(field(name).value().to_int() % modulo); }
  void start_field() { field("GSTCD2").set_focus(); }

  // One animal, or the grand total, in row `pos`; blank when none.  The sale columns: a sale's
  // date and price, else an amount carried to the next year; the total's the sales' sum.
  bool show(int pos, const WorkLine* l) {
    const list::Shown shown = list::show_line(*this, pos, l, fy_, kt_, "GSALEDATE");
    if (shown != list::Shown::Line) return shown != list::Shown::Unread;
    const DKS::Rec r = l->rec();
    const Remark rm = l->kind() == LineKind::Asset ? remark_of(r) : Remark::None;
    if (rm == Remark::Disposal || (l->kind() != LineKind::Asset && r.get_int(DKS::KS_JOKYOGK) != 0)) {
      if (rm == Remark::Disposal)
        field("GSALEDATE", pos).set_text(common::calendar_date_text(r.get_int(DKS::KS_JOKYOBI), common::kWesternLetter));
      field("GJYOKYO", pos).set_value(r.get(DKS::KS_JOKYOGK));
    } else if (rm == Remark::CarryOver) {
      field("GSALEDATE", pos).set_text(sj("翌期へ繰越分"));
      field("GJYOKYO", pos).set_value(r.get(DKS::KS_JKURIGK));
    }
    return true;
  }

  common::FileIds ids_;
  files::KeyedFile jm_{DJM::decl()}, kt_{DKT::decl()}, ks_{DKS::decl()}, gks_{DGKS::decl()}, wk_{work_decl()};
  FiscalYear fy_;
  Window window_;
};

void register_hrb460h1(ModuleRegistrar& r);

}  // namespace hrb::assets

HRB_MODULE(r) {
  r.add<hrb::assets::HRB460>("HRB460");
  hrb::assets::register_hrb460h1(r);
}
