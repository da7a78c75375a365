// The depreciation schedule list HRB430 (減価償却計算書): at every opening the register is copied
// into the work file with a subtotal after each asset account and a grand total, and shown four
// lines at a time, each line a column; the keys move by line, by page, to either end and from a
// typed start code.  F2 opens the print selection HRB430H1 beside it, which prints from the same
// work file and the company data this screen publishes in RB430-AREA.
#include "assets/schedule/list_screen.h"
#include "assets/schedule/schedule.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/opening.h"
#include "common/records/djm.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/rb430_area.h"
#include "common/screen_fit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

using namespace form;
using A = RB430_AREA;

constexpr const char* kFont = "ＭＳ Ｐゴシック";

constexpr Row kForm[] = {
    screen("HRB430", "減価償却計算書", {60, 40, 650, 472}).fit(FitClass::Class1).font(kFont, 12),
    field("GMJCD", {6, 4, 55, 16}, "ZZZZZ9").display_only(),
    label("GMJNAM", {63, 4, 210, 16}),
    label("LABEL1", {71, 27, 100, 18}, "開始資産コード"),
    field("GSTCD1", {177, 27, 32, 18}, "ZZ9"),
    label("LABEL41", {234, 27, 40, 18}, "連番"),
    field("GSTCD2", {283, 27, 37, 18}, "ZZZ9"),
    label("GKISHUBI", {348, 25, 92, 24}),
    label("LABEL43", {441, 25, 30, 24}, "～"),
    label("GKIMATUBI", {472, 25, 92, 24}),
    // The row captions end where the first line starts (141); they start at 9 so that the widest,
    // with its two leading full-width spaces, has its last character inside.
    label("LABEL26", {9, 73, 132, 22}, "　　資　産　コ　ー　ド"),
    label("LABEL27", {9, 94, 132, 28}, "　　減価償却資産名称"),
    label("LABEL28", {9, 121, 132, 22}, "　　取　得　価　額"),
    label("LABEL29", {9, 142, 132, 22}, "　　期首帳簿価額"),
    label("LABEL30", {9, 163, 132, 22}, "　　取得　方法　対応"),
    label("LABEL31", {9, 184, 132, 22}, "　　償率　期間　割合"),
    label("LABEL32", {9, 205, 132, 22}, "　　前期繰越償却額"),
    label("LABEL33", {9, 226, 132, 22}, "　　普通償却算出額"),
    label("LABEL34", {9, 247, 132, 22}, "　　特　別　償　却　額"),
    label("LABEL35", {9, 268, 132, 21}, "　　割　増　償　却　額"),
    label("LABEL36", {9, 288, 132, 22}, "　　当　期　償　却　額 "),
    label("LABEL37", {9, 309, 132, 22}, "　　経　費　算　入　額　"),
    label("LABEL38", {9, 330, 132, 22}, "　　期 末 帳 簿 価 額"),
    label("LABEL39", {9, 351, 132, 43}, "　　備　　　　　考"),
    fkey("PF1", Key::F1, {4, 415, 45, 17}, "説明"),
    fkey("F2", Key::F2, {49, 415, 45, 17}, "印刷"),
    fkey("F3", Key::F3, {94, 415, 45, 17}),
    fkey("F4", Key::F4, {139, 415, 45, 17}),
    fkey("F5", Key::F5, {221, 415, 45, 17}),
    fkey("F6", Key::F6, {266, 415, 45, 17}),
    fkey("F7", Key::F7, {311, 415, 45, 17}),
    fkey("F8", Key::F8, {356, 415, 45, 17}),
    fkey("F9", Key::F9, {446, 415, 45, 17}, "←"),
    fkey("F10", Key::F10, {491, 415, 45, 17}, "→"),
    fkey("F11", Key::F11, {536, 415, 45, 17}, "F11"),
    fkey("F12", Key::F12, {581, 415, 45, 17}, "終了"),
    fkey("SHIFT9", shift(Key::F9), {446, 398, 45, 17}, "前頁"),
    fkey("SHIFT10", shift(Key::F10), {491, 398, 45, 17}, "次頁"),
    fkey("SHIFT11", shift(Key::F11), {536, 398, 45, 17}, "先頭頁"),
    fkey("SHIFT12", shift(Key::F12), {581, 398, 45, 17}, "最終頁"),
};

constexpr auto kColumns = list::columns("GBIKOTITL", 12, list::kAmount);

// The form: its own controls, then the four lines'.
FormDef form_def() {
  FormDef f(kForm);
  f.add(kColumns);
  return f;
}

}  // namespace

class HRB430 : public Program {
 public:
  explicit HRB430(Runtime& rt) : Program(rt, form_def()), window_([this](const std::string& t) { message_box(t); }, wk_,
              [this](int pos, const WorkLine* l) { return show(pos, l); }) {
    on("HRB430-START", [] {});
    on("HRB430-OPENED", [this] { opened(); });
    on("HRB430-CLOSE", [this] { closing(); });
    on("GSTCD1-RETURN", [this] { field("GSTCD2").set_focus(); });
    on("GSTCD2-RETURN", [this] {
      const std::string key = WorkLine::key_of(code("GSTCD1", 1000), LineKind::Asset, code("GSTCD2", 10000));
      if (!window_.fill(key) && !window_.failed()) message_box(sj("該当データがありません！"));
      start_field();
    });
    on("PF1-CLICK", [this] { common::help_key(*this); });
    on("F2-CLICK", [this] { open_screen("HRB430.DLL", "HRB430H1"); });
    list::bind_moves(*this, window_, [this] { start_field(); });
    on_close("F12");
  }

 private:
  void opened() {
    common::change_reso(*this);
    // The company as every screen opens it: none chosen is said, a master that could not be
    // opened or read told by its file and kind, and the schedule closes either way.
    DJM::Rec jm;
    if (!common::open_company_master_or_close(*this, jm_, ids_, files::OpenMode::Input, jm, "事業所が選択されていません！"))
      return;
    // A table not there names no account, a register not there lists nothing.
    if (!open_inputs(*this, ids_, {{kt_, "DKT "}, {ks_, "DKS "}})) return close_myself();
    A::Rec& a = shared::record<A>();
    const auto [first, last] = schedule_year(jm);
    a.set(A::RB430_MJCD, jm.get_int(DJM::JM_JCOD));
    a.set(A::RB430_MJNAM, jm.get(DJM::JM_NAME));
    a.set(A::RB430_KISHUBI, first);
    a.set(A::RB430_KIMATUBI, last);
    a.set(A::RB430_REKIKBN, jm.get_int(DJM::JM_RKBN));

    const std::filesystem::path path = work_path("HRB430.TMP");
    files::ignore(wk_.open(files::HostPath{path}, files::OpenMode::Output), "a failed open fails the first write");
    files::FileStatus unread;
    const Built b = build_schedule(ks_, wk_, {.fy = fiscal_year_of(static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)),
                                              .subtotals = true, .only_code = std::nullopt}, &unread);
    if (b != Built::Ok) {
      message_box(message(b, unread));
      close_myself();
      return;
    }
    files::ignore(wk_.close(), "reopened at once");
    files::ignore(wk_.open(files::HostPath{path}, files::OpenMode::Input), "an unreadable file shows nothing");
    // A work file or a kind name that cannot be read has been told: the list closes rather than
    // show a page it could not read whole.
    window_.first();
    if (window_.failed()) return close_myself();
    field("GMJCD").set_value(Decimal(static_cast<long long>(jm.get_int(DJM::JM_JCOD))));
    label("GMJNAM").set_text(jm.get(DJM::JM_NAME));
    // The year in western dates, as the list keeps it: "2024年 1月 1日".
    label("GKISHUBI").set_text(common::calendar_date_text(first, common::kWesternLetter));
    label("GKIMATUBI").set_text(common::calendar_date_text(last, common::kWesternLetter));
    start_field();
  }

  void closing() {
    for (files::KeyedFile* f : {&wk_, &ks_, &jm_, &kt_})
      if (f->is_open()) files::ignore(f->close(), "the screen is closing");
  }

  int code(const char* name, int modulo) const { return static_cast<int>(field(name).value().to_int() % modulo); }
  void start_field() { field("GSTCD1").set_focus(); }

  // One line in column `pos`: an asset, an account's subtotal or the grand total; blank when none.
  bool show(int pos, const WorkLine* l) {
    const list::Shown shown = list::show_line(*this, pos, l, fy(), kt_, "GBIKOTITL");
    if (shown != list::Shown::Line) return shown != list::Shown::Unread;
    const DKS::Rec r = l->rec();
    const Remark rm = l->kind() == LineKind::Asset          ? remark_of(r)
                      : r.get_int(DKS::KS_JOKYOSONEKI) != 0 ? Remark::Disposal
                                                            : Remark::None;
    if (rm != Remark::None) {
      field("GBIKOTITL", pos).set_text(sj(rm == Remark::Disposal ? "除去損益" : "翌期へ繰越分"));
      field("GJYOKYO", pos).set_value(r.get(rm == Remark::Disposal ? DKS::KS_JOKYOSONEKI : DKS::KS_JKURIGK));
    }
    return true;
  }

  FiscalYear fy() const {
    const A::Rec& a = shared::record<A>();
    return fiscal_year_of(static_cast<std::int32_t>(a.get_int(A::RB430_KISHUBI)),
                          static_cast<std::int32_t>(a.get_int(A::RB430_KIMATUBI)));
  }

  common::FileIds ids_;
  files::KeyedFile jm_{DJM::decl()}, kt_{DKT::decl()}, ks_{DKS::decl()}, wk_{work_decl()};
  Window window_;
};

void register_hrb430h1(ModuleRegistrar& r);

}  // namespace hrb::assets

HRB_MODULE(r) {
  r.add<hrb::assets::HRB430>("HRB430");
  hrb::assets::register_hrb430h1(r);
}
