// The monthly balances screen HRB100 (月別残高): one account at a time, by the second key, with
// its opening balance and each period's debits, credits and running balance, stepped through with
// F9 and F10, picked with F3; F2 opens the print-range screen HRB100-INSATU.  It only reads.
#include <cstdint>
#include <string>

#include "books/HRB100/monthly_list.h"
#include "books/common/report_files.h"
#include "books/common/monthly.h"
#include "books/common/periods.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/screen_fit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {

using namespace form;

constexpr Color kGreen = Color::rgb(0, 255, 0);
constexpr Color kGrey = Color::rgb(192, 192, 192);
constexpr const char* kFont = "ＭＳ ゴシック";
constexpr const char* kAmount = "---,---,---,--9";

constexpr Column kPeriods[] = {column("No", 22, "Z9"),           text_column("開始", 86, 10),
                               text_column("終了", 86, 10),        column("借　方", 120, kAmount),
                               column("貸　方", 120, kAmount),     column("各月残高", 120, kAmount)};
constexpr Column kYear[] = {text_column("", 22, 2),              text_column("年間合計", 172, 11),
                            column("借方合計", 120, kAmount),     column("貸方合計", 120, kAmount),
                            column("各月残高合計", 120, kAmount)};

constexpr Row kForm[] = {
    screen("HRB100", "月別残高", {200, 100, 640, 549}).fit(FitClass::Class0).font(kFont, 12),
    label("LABEL1", {10, 36, 64, 20}, "対象科目"),
    field("GJCD", {10, 8, 55, 20}, "ZZZZZ9").disabled(),
    label("GJNAM", {70, 8, 290, 20}),
    edit("GSYMD", {372, 8, 112, 20}).max_bytes(14).display_only(),
    edit("GEYMD", {508, 8, 112, 20}).max_bytes(14).display_only(),
    field("GSYCD", {78, 36, 36, 20}, "ZZ9"),
    field("GHJCD", {118, 36, 36, 20}, "ZZZ"),
    label("GNAME", {160, 36, 240, 20}),
    grid("GTABLE1", {10, 62, 610, 385}, 21, kPeriods).col0_width(50).row_height(17),
    grid("GTABLE2", {10, 450, 610, 40}, 1, kYear).col0_width(50).row_height(17),
    fkey("PF1", Key::F1, {4, 498, 50, 22}, "説明"),
    fkey("PF2", Key::F2, {56, 498, 50, 22}, "印刷"),
    fkey("PF3", Key::F3, {108, 498, 60, 22}, "科目検索"),
    fkey("PF4", Key::F4, {170, 498, 40, 22}, "").disabled(),
    fkey("PF5", Key::F5, {212, 498, 40, 22}, "Ｆ５").disabled(),
    fkey("PF6", Key::F6, {254, 498, 40, 22}, "Ｆ６").disabled(),
    fkey("PF7", Key::F7, {296, 498, 40, 22}, "Ｆ７").disabled(),
    fkey("PF8", Key::F8, {338, 498, 40, 22}, "Ｆ８").disabled(),
    fkey("PF13", Key::F11, {380, 498, 40, 22}, "F11").disabled(),
    fkey("PF9", Key::F9, {422, 498, 64, 22}, "《《戻る"),
    fkey("PF10", Key::F10, {488, 498, 64, 22}, "進む》》"),
    fkey("PF12", Key::F12, {566, 498, 50, 22}, "終了"),
    label("LABEL19", {488, 8, 18, 20}, "～"),
};

enum class Item { Unset, Main, Sub, None };

}  // namespace

class HRB100 : public form::Program {
 public:
  explicit HRB100(form::Runtime& rt) : Program(rt, form::FormDef(kForm)) {
    on("HRB100-START", [] {});
    on("HRB100-OPENED", &HRB100::hrb100_opened);
    on("HRB100-CLOSE", &HRB100::hrb100_close);
    on("HRB100-CLOSECHILD", &HRB100::hrb100_closechild);
    on("PF1-CLICK", [this] { common::help_key(1100000); });
    on("PF2-CLICK", &HRB100::pf2_click);
    on("PF3-CLICK", &HRB100::pf3_click);
    on("PF9-CLICK", &HRB100::pf9_click);
    on("PF10-CLICK", &HRB100::pf10_click);
    on_close("PF12");
    on("GSYCD-RETURN", &HRB100::gsycd_return);
    on("GSYCD-EDIT", [this] { item_ = Item::Main; });
    on("GHJCD-RETURN", &HRB100::ghjcd_return);
    on("GHJCD-EDIT", [this] { item_ = Item::Sub; });
  }

 private:
  // ---- opening and closing

  void hrb100_opened() {
    common::change_reso(*this);
    if (!f_.open_for(*this, ids_)) return;
    field("GJCD").set_value(jm_.get(DJM::JM_JCOD));
    label("GJNAM").set_text(jm_.get(DJM::JM_NAME));
    kikan_set();
    // The first account shown as the screen opens; a master that could not be read is told and the
    // screen closes, rather than stay open on a table of no account.
    if (!disp(false)) return close_myself();
    field("GSYCD").set_focus();
  }

  void hrb100_close() {
    shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
    f_.close();
  }

  // ---- the table (KIKAN-SET, DISP, TENSO, CLEAR)

  void kikan_set() {
    field("GSYMD").set_text(hrb100::year_date(jm_.get_int(DJM::JM_KYMD)));
    field("GEYMD").set_text(hrb100::year_date(jm_.get_int(DJM::JM_SYMD.at(13))));
    auto& t = grid("GTABLE1");
    t.set_cell(1, 2, sj("期首残"));
    t.set_cell(1, 3, sj("期首残"));
    for (const books::PeriodSpan& p : books::period_spans(jm_)) {
      const int row = p.n + 1;
      t.set_cell_value(row, 1, p.n);
      switch (p.kind) {
        case books::PeriodKind::Unused:
          t.set_cell(row, 2, "========");
          t.set_cell(row, 3, "========");
          break;
        case books::PeriodKind::Closing:
          t.set_cell(row, 2, sj("決算"));
          t.set_cell(row, 3, sj("決算"));
          break;
        default:
          t.set_cell(row, 2, hrb100::grid_date(p.first));
          t.set_cell(row, 3, hrb100::grid_date(p.last));
      }
      if (p.kind == books::PeriodKind::Closing || p.kind == books::PeriodKind::Further)
        for (int c = 1; c <= 6; ++c) t.set_cell_back_color(row, c, p.kind == books::PeriodKind::Closing ? kGreen : kGrey);
    }
    grid("GTABLE2").set_cell(1, 2, sj("年 間 合 計"));
  }

  int code(const char* name) const { return static_cast<int>(field(name).value().to_int() % 1000); }

  // The first account at or after the codes typed (search) or stepped to (next); false when the
  // read failed (told).
  bool disp(bool next) {
    DKM::Rec k;
    k.initialize();
    k.set(DKM::KM_GBCD, code("GSYCD"));
    k.set(DKM::KM_HJCD, code("GHJCD"));
    const files::Got<DKM::Rec> r = at_key(k, files::Rel::GE, false);
    if (r) {
      tenso(*r);
    } else if (r.failed()) {
      clear();
      tell_unread(r.status());
      return false;
    } else if (next) {
      message_box(sj("最後のデータです！"));
    } else {
      clear();
      message_box(sj("該当データがありません。"));
    }
    field("GSYCD").set_focus();
    return true;
  }

  static Decimal dec(std::int64_t v) { return Decimal(static_cast<long long>(v)); }

  void tenso(const DKM::Rec& r) {
    field("GSYCD").set_value(r.get(DKM::KM_GBCD));
    field("GHJCD").set_value(r.get(DKM::KM_HJCD));
    label("GNAME").set_text(r.get(DKM::KM_NAM));
    clear();
    const books::MonthlyBalance m = books::monthly_balance(r);
    auto& t = grid("GTABLE1");
    t.set_cell_value(1, 6, dec(m.opening));
    for (int n = 1; n <= 20; ++n) {
      const auto i = static_cast<std::size_t>(n - 1);
      t.set_cell_value(n + 1, 4, dec(m.dr[i]));
      t.set_cell_value(n + 1, 5, dec(m.cr[i]));
      t.set_cell_value(n + 1, 6, dec(m.balance[i]));
    }
    auto& y = grid("GTABLE2");
    y.set_cell_value(1, 3, dec(m.dr_total));
    y.set_cell_value(1, 4, dec(m.cr_total));
    y.set_cell_value(1, 5, dec(m.closing));
  }

  void clear() {
    auto& t = grid("GTABLE1");
    for (int row = 1; row <= 21; ++row)
      for (int c = 4; c <= 6; ++c) t.set_cell(row, c, " ");
    for (int c = 3; c <= 5; ++c) grid("GTABLE2").set_cell(1, c, " ");
  }

  // ---- codes

  // An account by the second key; a read that failed is told.
  files::Got<DKM::Rec> look_up(int main, int sub) {
    files::Got<DKM::Rec> r = f_.look_up(main, sub);
    if (r.failed()) tell_unread(r.status());
    return r;
  }
  void tell_unread(files::FileStatus st) { books::tell_accounts_unread(*this, ids_, st); }
  // The account at the position `rel` of key `k` by the second key, read forward or (`reversed`)
  // backward: read, none, or failed (a positioning or a read the file could not answer).
  files::Got<DKM::Rec> at_key(const DKM::Rec& k, files::Rel rel, bool reversed) {
    const files::FileStatus at = km_.start(k, rel, 1, reversed);
    if (!at.ok()) return {at, {}};
    return km_.next<DKM::Rec>();
  }

  void gsycd_return() {
    const files::Got<DKM::Rec> r = look_up(code("GSYCD"), 0);
    if (r.failed()) return;
    if (!r) {
      field("GHJCD").set_value(0);
      label("GNAME").set_text("");
      field("GSYCD").set_focus();
      return;
    }
    label("GNAME").set_text(r->get(DKM::KM_NAM));
    if (r->get_int(DKM::KM_HJKB) == 0) {
      field("GHJCD").set_value(0);
      disp(false);
      field("GSYCD").set_focus();
    } else {
      field("GHJCD").set_focus();
    }
  }

  void ghjcd_return() {
    const files::Got<DKM::Rec> r = look_up(code("GSYCD"), code("GHJCD"));
    if (r.failed()) return;
    if (!r) {
      field("GHJCD").set_focus();
      return;
    }
    disp(false);
    field("GSYCD").set_focus();
  }

  // ---- previous and next

  void pf9_click() {
    DKM::Rec k;
    k.initialize();
    k.set(DKM::KM_GBCD, code("GSYCD"));
    k.set(DKM::KM_HJCD, code("GHJCD"));
    const files::Got<DKM::Rec> r = at_key(k, files::Rel::LT, true);
    if (r) tenso(*r);
    else if (r.failed()) tell_unread(r.status());
    else message_box(sj("最初のデータです！"));
    field("GSYCD").set_focus();
  }

  void pf10_click() {
    const int sub = code("GHJCD");
    if (sub < 999) {
      field("GHJCD").set_value(sub + 1);
    } else {
      field("GSYCD").set_value((code("GSYCD") + 1) % 1000);
      field("GHJCD").set_value(0);
    }
    disp(true);
  }

  // ---- pickers and the print-range screen

  void pf3_click() {
    auto& area = shared::record<KAMOKUHYOUJI_COMMON_AREA>();
    if (item_ == Item::Main) {
      area.set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM, code("GSYCD"));
      if (open_screen("MAINPICK.DLL", "MAINPICK") >= 0) set_screen_enabled(false);
    } else if (item_ == Item::Sub) {
      const files::Got<DKM::Rec> r = look_up(code("GSYCD"), 0);
      if (!r || r->get_int(DKM::KM_HJKB) != 1) return;
      area.set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM, code("GSYCD"));
      area.set(KAMOKUHYOUJI_COMMON_AREA::KH_HOJYO, code("GHJCD"));
      if (open_screen("SUBPICK.DLL", "SUBPICK") >= 0) set_screen_enabled(false);
    }
  }

  void pf2_click() {
    item_ = Item::None;
    if (open_screen("HRB100.DLL", "HRB100-INSATU") >= 0) set_screen_enabled(false);
  }

  void hrb100_closechild() {
    set_screen_enabled(true);
    if (item_ == Item::None || item_ == Item::Unset) {
      field("GSYCD").set_focus();
      return;
    }
    const auto& area = shared::record<KAMOKUHYOUJI_COMMON_AREA>();
    const int main = area.get_int(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM);
    const int sub = area.get_int(KAMOKUHYOUJI_COMMON_AREA::KH_HOJYO);
    if (main == 0 && sub == 0) {
      field(item_ == Item::Main ? "GSYCD" : "GHJCD").set_focus();
      return;
    }
    const files::Got<DKM::Rec> got = look_up(main, sub);
    if (got.failed()) return;
    DKM::Rec r;
    r.initialize();
    if (got) r = *got;
    label("GNAME").set_text(r.get(DKM::KM_NAM));
    if (item_ == Item::Main) {
      field("GSYCD").set_value(main);
      if (r.get_int(DKM::KM_HJKB) >= 1) {
        item_ = Item::Sub;
        field("GHJCD").set_focus();
      } else {
        field("GHJCD").set_value(0);
        field("GSYCD").set_focus();
      }
      return;
    }
    field("GHJCD").set_value(sub);
    disp(false);
    field("GSYCD").set_focus();
  }

  common::FileIds ids_;
  books::ReportFiles f_;
  files::KeyedFile& km_ = f_.km;
  const DJM::Rec& jm_ = f_.jm;
  Item item_ = Item::Unset;
};

void register_insatu(form::ModuleRegistrar& r);

}  // namespace hrb

HRB_MODULE(r) {
  r.add<hrb::HRB100>("HRB100");
  hrb::register_insatu(r);
}
