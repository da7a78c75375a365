// The asset card HRB410 (減価償却入力): its frame.  It opens (fitted in the fixed class, its seven
// files opened, the company and its processing period shown, the company fields handed on in
// the module's shared record), closes, opens its sub-screens (F6 by the field in hand, F8 the
// rate list, F9 the rate-table screen read-only, F7 the closing journal) and takes their answers
// back when they close: a useful life is looked up at once through the depreciation engine, an
// asset kind shown by its name.  The card's entry fields and their procedures are built on this
// frame.
#include <memory>
#include <string>

#include "assets/HRB410/hrb410.h"
#include "assets/common/masters.h"
#include "assets/engine/depreciation.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/hrb410_work_common_area.h"
#include "common/records/rb961_410_interface.h"
#include "common/records/scms.h"
#include "common/records/skr.h"
#include "common/records/skrs.h"
#include "common/screen_fit.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

using namespace form;
using files::OpenMode;
using W = HRB410_WORK_COMMON_AREA;

constexpr Row kForm[] = {
    screen("HRB410", "減価償却入力", {40, 20, 800, 600}).fit(FitClass::Fixed).font("ＭＳ ゴシック", 11),
    field("GD-JMCD", {10, 8, 56, 20}, "999999").display_only(),
    label("GD-JMNAM", {72, 10, 300, 18}),
    label("LABEL1", {400, 10, 70, 18}, "処理期間"),
    field("GD-KIST", {470, 8, 84, 20}, "9999/99/99").display_only(),
    label("LABEL2", {556, 10, 16, 18}, "～"),
    field("GD-KIEN", {572, 8, 84, 20}, "9999/99/99").display_only(),
    label("GD-MDNAME", {680, 10, 100, 18}),
    label("LABEL3", {10, 44, 100, 18}, "種類（名称）"),
    field("GI-CODE", {112, 42, 36, 20}, "999"),
    label("GD-SYUNAME", {152, 44, 120, 18}),
    label("LABEL4", {10, 72, 100, 18}, "償却方法"),
    field("GI-SYOKYAKUKB", {112, 70, 20, 20}, "9"),
    label("LABEL5", {10, 100, 100, 18}, "耐用年数"),
    field("GI-TAIYONEN", {112, 98, 36, 20}, "ZZZ"),
    label("LABEL6", {150, 100, 20, 18}, "年"),
    label("LABEL7", {180, 100, 60, 18}, "償却率"),
    field("GD-SYORIT", {240, 98, 50, 20}, "9.999").display_only(),
    label("LABEL8", {300, 100, 80, 18}, "改定償却率"),
    field("GD-KAITESYORIT", {380, 98, 50, 20}, "9.999").display_only(),
    label("LABEL9", {440, 100, 50, 18}, "保証率"),
    label("GD-HOSYORITU", {490, 100, 70, 18}),
    label("LABEL10", {10, 128, 100, 18}, "取得年月日"),
    edit("NENGOUNM", {112, 126, 40, 20}).max_bytes(4).ime(Ime::On),
    field("GI-SYUTOKUBI", {156, 126, 84, 20}, "9999/99/99"),
    timer("TIMER1", 100),
};

constexpr std::string_view kKeys[] = {"説　明", "PF2",      "PF3",        "PF4",        "PF5",  "資産一覧",
                                      "決　算", "旧償却率表", "新償却率表", "PF10", "PF11", "終　了"};

class HRB410 : public Program {
 public:
  explicit HRB410(Runtime& rt) : Program(rt, with_function_keys(kForm, 520, 63)) {
    on("HRB410-START", [] {});
    on("HRB410-OPENED", [this] { opened(); });
    on("HRB410-CLOSE", [this] { closing(); });
    on("HRB410-CLOSECHILD", [this] { closechild(); });
    on("PF1-CLICK", [this] { common::help_key(*this); });
    on("PF6-CLICK", [this] { pf6_click(); });
    on("PF7-CLICK", [this] { pf7_click(); });
    on("PF8-CLICK", [this] { open_picker("HRB410S1"); });
    on("PF9-CLICK", [this] { pf9_click(); });
    on("PF12-CLICK", [this] { close_myself(); });
  }

 private:
  W::Rec& area() { return shared::record<W>(); }
  void show_box(std::string_view cp932) {
    area().set(W::W410_MSG_TEXT, cp932);
    message_box(cp932);
  }

  void opened() {
    common::change_reso(*this);
    files::ignore(cmk_.open(ids_.fget_prc("SCMK"), OpenMode::Input), "opened for the company's paths only");
    files::ignore(cms_.open(ids_.fget_prc("SCMS"), OpenMode::Input), "read below");
    files::ignore(jm_.open(ids_.fget_prc("DJM "), OpenMode::Input), "a missing master gives a blank company");
    files::ignore(kt_.open(ids_.fget_prc("DKT "), OpenMode::Input), "a missing table finds no kind");
    const files::FileStatus st = open_update(ks_, ids_.fget_prc("DKS "));
    if (!st.ok()) {
      if (st != files::status::kMissing) message_box(sj("固定資産マスタオープンエラー"));
      close_myself();
      return;
    }
    files::ignore(kr_.open(ids_.fget_prc("SKR "), OpenMode::Input), "a missing table gives no rates");
    files::ignore(krs_.open(ids_.fget_prc("SKRS"), OpenMode::Input), "a missing table gives no rates");

    DJM::Rec jm;
    jm.set(DJM::JM_KEY, 1);
    if (!jm_.is_open() || !jm_.read(jm).ok()) jm.initialize();
    fy_ = fiscal_year(jm);
    field("GD-JMCD").set_value(jm.get(DJM::JM_JCOD));
    label("GD-JMNAM").set_caption(jm.get(DJM::JM_NAME));
    // The processing period in western years, whatever calendar the company keeps.
    field("GD-KIST").set_value(fy_.first_day);
    field("GD-KIEN").set_value(fy_.last_day());
    area().set(W::W410_BUSINESS_TYPE, jm.get(DJM::JM_BUSINESS_TYPE));
    area().set(W::W410_HOUJIN_KBN, jm.get(DJM::JM_HOUJINKBN));
    area().set(W::W410_SWDT, jm.get(DJM::JM_SYMD.at(14)));
    area().set(W::W410_ERA_YEAR, 0);
    set_function_keys(*this, kKeys);

    SCMS::Rec cms;
    cms.set(SCMS::CMS_KEY, 1);
    if (!cms_.is_open() || !cms_.read(cms).ok()) {
      show_box(sj("管理ファイル（ＣＭＳ）読込エラー！"));
      close_myself();
      return;
    }
    field("GI-CODE").set_focus();
  }

  void closing() {
    if (cmk_.is_open()) files::ignore(cmk_.close(), "the card is closing");
    for (files::KeyedFile* f : {&cms_, &jm_, &kt_, &kr_, &krs_, &ks_})
      if (f->is_open()) files::ignore(f->close(), "the card is closing");
  }

  // Opens a sub-screen with the card disabled while it is open; its name is kept for the answer.
  bool open_child(std::string_view library, std::string_view screen, std::string_view answer_of) {
    set_screen_enabled(false);
    if (open_screen(library, screen) < 0) {
      set_screen_enabled(true);
      return false;
    }
    if (!answer_of.empty()) area().set(W::W410_CHILD_SHEET, answer_of);
    return true;
  }
  void open_picker(std::string_view screen) {
    if (screen == "HRB410S1")
      area().set(W::W410_TAIYONEN, field("GI-TAIYONEN").value().to_int() % 1000);
    else
      area().set(W::W410_KTCD, field("GI-CODE").value().to_int() % 1000);
    open_child("HRB410.DLL", screen, screen);
  }
  void pf6_click() {
    if (field("GI-TAIYONEN").has_focus()) open_picker("HRB410S1");
    else if (field("GI-CODE").has_focus()) open_picker("HRB410S2");
  }
  void pf7_click() {
    if (open_screen("HRB410.DLL", "HRB410K1") >= 0) set_screen_enabled(false);
  }
  void pf9_click() {
    area().set(W::W410_TAIYONEN, field("GI-TAIYONEN").value().to_int() % 1000);
    shared::record<RB961_410_INTERFACE>().set(RB961_410_INTERFACE::VALUE, 1);
    // The rate-table screen's close is taken like the rate list's, with the card's own life.
    open_child("HRB960.DLL", "HRB961", "HRB410S1");
  }

  void closechild() {
    set_screen_enabled(true);
    const std::string_view child = area().get(W::W410_CHILD_SHEET);
    if (child == "HRB410S1") {
      const int life = static_cast<int>(area().get(W::W410_TAIYONEN).to_int());
      if (life == 0) {
        field("GI-TAIYONEN").set_focus();
        return;
      }
      field("GI-TAIYONEN").set_value(life);
      show_rates();
    } else if (child == "HRB410S2") {
      const int code = static_cast<int>(area().get(W::W410_KTCD).to_int());
      if (code != 0) {
        field("GI-CODE").set_value(code);
        DKT::Rec kt;
        kt.set(DKT::KT_KMCD, code);
        if (!kt_.is_open() || !kt_.read(kt).ok()) {
          show_box(sj("固定資産テーブルが登録されていません"));
          field("GI-CODE").set_focus();
          return;
        }
        label("GD-SYUNAME").set_caption(kt.get(DKT::KT_SYURUI));
      }
      field("GI-CODE").set_focus();
    }
  }

  // The rates of the life on the card, for its acquisition date and method.
  void show_rates() {
    const FileRateTables tables(kr_, krs_);
    const RateQuery q{common::era_letter(field("NENGOUNM").text(4)),
                      static_cast<std::int32_t>(field("GI-SYUTOKUBI").value().to_int() % 100000000),
                      static_cast<int>(field("GI-TAIYONEN").value().to_int() % 1000),
                      static_cast<int>(field("GI-SYOKYAKUKB").value().to_int() % 10)};
    const Result<Rates> r = lookup_rates(tables, q);
    for (const char* f : {"GD-SYORIT", "GD-KAITESYORIT"}) field(f).clear();
    label("GD-HOSYORITU").set_caption("");
    if (!r) {
      show_box(r.message());
      field(r.reason() == Reason::BadLife ? "GI-TAIYONEN" : "GI-SYUTOKUBI").set_focus();
      return;
    }
    field("GD-SYORIT").set_value(Decimal::from_scaled(r->rate, 3));
    if (q.method == kDeclining && r->rules == Rules::New) {
      field("GD-KAITESYORIT").set_value(Decimal::from_scaled(r->revised, 3));
      // Five decimals, more than a card value holds: shown as a text.
      std::string frac = std::to_string(r->guarantee % 100000);
      frac.insert(0, 5 - frac.size(), '0');
      label("GD-HOSYORITU").set_caption(std::to_string(r->guarantee / 100000) + "." + frac);
    }
    field("GI-SYUTOKUBI").set_focus();
  }

  common::FileIds ids_;
  files::RelativeFile cmk_{CMK::kSize};
  files::KeyedFile cms_{SCMS::decl()}, jm_{DJM::decl()}, kt_{DKT::decl()}, ks_{DKS::decl()}, kr_{SKR::decl()},
      krs_{SKRS::decl()};
  FiscalYear fy_;
};

}  // namespace

void register_card(ModuleRegistrar& r) { r.add<HRB410>("HRB410"); }

}  // namespace hrb::assets
