// The raising-cost entry HRB440A (乳用牛育成費用入力), page 1 of the dairy-cattle hub: one animal of
// the dairy-cattle master at a time in the modes 登録, 修正 and 削除 (F2-F4), F8/F9 through the
// animals in key order.  The capitalisation HRB440B (乳用牛売却資産計上入力, page 2) is the same
// program in a fourth mode: an animal chosen by its numbers or with F8/F9, only its adult number
// (required there), months, transfer date and amount and memo typed and stored.  The screen computes (3) = months x monthly cost, (4) = (1) + (2) + (3) and
// the amount carried = (4) - (5).  An animal given a transfer date enters the fixed-asset register
// under the settings' asset class and the next serial of that class, with its first year's
// straight-line depreciation; removing the date removes that record again.
//
// Every check, the rate look-up included, runs before anything is written; the animal and its
// fixed-asset record are then written as one unit (assets/common/cattle_asset.h), so the two files
// never disagree.  An era name must be one the screen lists, a date a day of the calendar.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "assets/HRB440/pages.h"
#include "assets/common/cattle_asset.h"
#include "assets/common/masters.h"
#include "assets/engine/rate_tables.h"
#include "common/changed_since_loaded.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/records/dgks.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/hrb440_common_area.h"
#include "common/records/scms.h"
#include "common/records/skr.h"
#include "common/records/skrs.h"
#include "common/screen_fit.h"
#include "common/whole_change.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/form/binding.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets::cattle {
namespace {

using namespace form;
using files::OpenMode;

constexpr const char* kFont = "ＭＳ Ｐゴシック";
constexpr const char* kAmount = "---,---,---,---";
constexpr int kC = 10, kCw = 200, kF = 215;  // caption column, its width, field column
constexpr int y(int row) { return 58 + row * 25; }

constexpr Row kForm[] = {
    screen("HRB440A", "乳用牛育成費用入力", {0, 0, 640, 460}).fit(FitClass::Class0).font(kFont, 12),
    label("GSYORI", {10, 28, 80, 22}, "登　録"),
    field("GSALE", {500, 28, 125, 22}, "X(12)").display_only(),
    label("LABEL1", {kC, y(0), kCw, 20}, "生まれ番号"),
    field("GBCD", {kF, y(0), 40, 20}, "9999"),
    label("LABEL2", {kF + 42, y(0), 14, 20}, "－"),
    field("GBCDH", {kF + 58, y(0), 24, 20}, "99"),
    label("LABEL3", {350, y(0), 70, 20}, "成 牛 番 号"),
    field("GACD", {425, y(0), 40, 20}, "9999"),
    label("LABEL4", {kC, y(1), kCw, 20}, "名号・略称"),
    edit("GNAME", {kF, y(1), 230, 20}).max_bytes(30),
    label("LABEL5", {kC, y(2), kCw, 20}, " 生年月日"),
    edit("GBIRNENGOUNM", {kF, y(2), 40, 20}).max_bytes(4),
    button("GBIRNENGOUSLC", {kF + 40, y(2), 20, 20}, "▽"),
    list("GBIRNENGOULIST", {kF, y(2), 60, 70}).hidden(),
    field("GBIRDATE", {kF + 64, y(2), 85, 20}, "ZZZZ/ZZ/ZZ").date(Date::ymd().era()),
    label("LABEL6", {kC, y(3), kCw, 20}, " 母牛名号/購入先"),
    edit("GMTNAME", {kF, y(3), 100, 20}).max_bytes(12),
    label("LABEL7", {kC, y(4), kCw, 20}, " 本年生落/購入価格（１）"),
    field("GBIRGAK", {kF, y(4), 120, 20}, kAmount),
    label("LABEL8", {kC, y(5), kCw, 20}, " 前年度繰越額（２）"),
    field("GZZANGAK", {kF, y(5), 120, 20}, kAmount),
    label("LABEL9", {kC, y(6), kCw, 20}, " 本年飼料費等見積額（３）"),
    field("GFDGAK", {kF, y(6), 120, 20}, kAmount).display_only(),
    label("LABEL10", {345, y(6), 40, 20}, "月　数"),
    field("GFDTUKI", {388, y(6), 30, 20}, "ZZ"),
    label("LABEL11", {428, y(6), 40, 20}, "月　額"),
    field("GFDMGAK", {471, y(6), 90, 20}, "--,---,---"),
    label("LABEL12", {kC, y(7), kCw, 20}, " 小計（４）　　　（１＋２＋３）"),
    field("GSYOUKEI", {kF, y(7), 120, 20}, kAmount).display_only(),
    label("LABEL13", {kC, y(8), kCw, 20}, " 償却資産振替日"),
    edit("GSKKNENGOUNM", {kF, y(8), 40, 20}).max_bytes(4),
    button("GSKKNENGOUSLC", {kF + 40, y(8), 20, 20}, "▽"),
    list("GSKKNENGOULIST", {kF, y(8), 60, 70}).hidden(),
    field("GSKKDATE", {kF + 64, y(8), 85, 20}, "ZZZZ/ZZ/ZZ").date(Date::ymd().era()),
    label("LABEL14", {kC, y(9), kCw, 20}, " 償却資産振替額（５）"),
    field("GSKKGAK", {kF, y(9), 120, 20}, kAmount),
    label("LABEL15", {350, y(9), 70, 20}, "資産コード"),
    field("GSSCD", {425, y(9), 30, 20}, "ZZZ"),
    label("LABEL16", {457, y(9), 14, 20}, "－"),
    field("GSSCDH", {473, y(9), 40, 20}, "ZZZZ").display_only(),
    label("LABEL17", {kC, y(10), kCw, 20}, " 次年度繰越額　（４－５）"),
    field("GKZANGAK", {kF, y(10), 120, 20}, kAmount).display_only(),
    label("LABEL18", {kC, y(11) + 5, 40, 20}, "メモ"),
    edit("GMEMO1", {55, y(11) + 5, 300, 20}).max_bytes(40),
    edit("GMEMO2", {55, y(12) + 5, 300, 20}).max_bytes(40),
    timer("TIMER1", 100),
};

constexpr std::string_view kKeys[] = {"説明", "登録", "修正", "削除", "PF5", "PF6", "PF7", "△", "▽", "PF10", "PF11", "終了"};

constexpr std::int64_t kAmountLimit = all_nines(kAmountDigits) + 1;
constexpr std::int64_t kMonthlyLimit = 10'000'000LL;   // 7 digits

// The fields the EDIT of which runs the computation in 登録 and 修正 and sends the focus back to
// the birth number in 削除.
constexpr const char* kCommonEdit[] = {"GBIRDATE", "GMTNAME", "GZZANGAK", "GFDTUKI", "GSKKDATE", "GMEMO1", "GMEMO2"};
constexpr const char* kCleared[] = {"GNAME", "GBIRDATE", "GMTNAME", "GBIRGAK", "GZZANGAK", "GFDGAK", "GFDTUKI", "GFDMGAK",
                                    "GSYOUKEI", "GSKKDATE", "GSKKGAK", "GSSCD", "GSSCDH", "GKZANGAK", "GMEMO1", "GMEMO2"};

enum Mode { Register = 1, Change = 2, Delete = 3, Capitalise = 4 };

// The capitalisation's form: the entry form without the mode, the figures it does not store shown
// only, and F2-F4 without a use.
std::vector<Row> capitalisation_rows() {
  static constexpr std::string_view kTyped[] = {"GBCD", "GBCDH", "GACD", "GFDTUKI", "GSKKNENGOUNM", "GSKKNENGOUSLC",
                                                "GSKKNENGOULIST", "GSKKDATE", "GSKKGAK", "GMEMO1", "GMEMO2"};
  std::vector<Row> rows;
  for (const Row& r : kForm) {
    Row c = r;
    if (c.name == "HRB440A") {
      c.name = "HRB440B";
      c.text = "乳用牛売却資産計上入力";
    } else if (c.name == "GSYORI") {
      continue;
    } else if (c.kind != ControlKind::Label && std::find(std::begin(kTyped), std::end(kTyped), c.name) == std::end(kTyped)) {
      if (c.kind == ControlKind::Button || c.kind == ControlKind::List) c.visible = false;
      c.display_only = true;
    }
    rows.push_back(c);
  }
  return rows;
}
constexpr std::string_view kCapitalisationKeys[] = {"説明", "PF2", "PF3", "PF4", "PF5", "PF6",
                                                   "PF7", "△", "▽", "PF10", "PF11", "終了"};

constexpr EraPicker kBirth{"GBIRNENGOUNM", "GBIRNENGOUSLC", "GBIRNENGOULIST", "GBIRDATE", {"GMTNAME", "GBIRGAK", "GZZANGAK"}};
constexpr EraPicker kTransfer{"GSKKNENGOUNM", "GSKKNENGOUSLC", "GSKKNENGOULIST", "GSKKDATE", {"GSKKGAK", "GKZANGAK", nullptr}};

// The animal's fields the page shows and stores, the capitalisation's too.
constexpr Binding kAnimal[] = {{"GBCD", DGKS::GKS_BCD},         {"GBCDH", DGKS::GKS_BCDH},     {"GACD", DGKS::GKS_ACD},
                               {"GSSCD", DGKS::GKS_SSCD},       {"GSSCDH", DGKS::GKS_SSCDH},   {"GFDTUKI", DGKS::GKS_FDTUKI},
                               {"GSKKDATE", DGKS::GKS_SKKDATE}, {"GSKKGAK", DGKS::GKS_SKKGAK}, {"GMEMO1", DGKS::GKS_MEMO1},
                               {"GMEMO2", DGKS::GKS_MEMO2}};
// The particulars and the birth figures: the capitalisation shows them as stored and does not
// write them.
constexpr Binding kParticulars[] = {{"GNAME", DGKS::GKS_NAME},     {"GBIRDATE", DGKS::GKS_BIRDATE},
                                    {"GMTNAME", DGKS::GKS_MTNAME}, {"GBIRGAK", DGKS::GKS_BIRGAK},
                                    {"GZZANGAK", DGKS::GKS_ZZANGAK}, {"GFDMGAK", DGKS::GKS_FDMGAK}};
// The amount carried to the next year, (4) - (5), worked out by the store.
constexpr Binding kCarried[] = {{"GKZANGAK", DGKS::GKS_KZANGAK}};

class HRB440A : public Program {
 public:
  HRB440A(Runtime& rt, bool capitalise)
      : Program(rt, capitalise ? page_form(capitalisation_rows(), kCapitalisationKeys) : page_form(kForm, kKeys)),
        capitalise_(capitalise) {
    const std::string me = capitalise ? "HRB440B" : "HRB440A";
    // Each date counts in the era named beside it.
    for (const EraPicker* e : {&kBirth, &kTransfer}) common::date_years_beside(*this, e->date, e->name);
    on(me + "-START", [] {});
    on(me + "-OPENED", [this] { opened(); });
    on(me + "-CLOSE", [this] { close_files(); });
    on("GBCD-RETURN", [this] { field("GBCDH").set_focus(); });
    on("GBCDH-RETURN", [this] { bcdh_return(); });
    on("GBCDH-EDIT", [this] {
      if (mode_ == Register) bcdh_serch();
    });
    on("GACD-RETURN", [this] { acd_return(); });
    on("GACD-EDIT", [] {});
    on("GNAME-RETURN", [this] { field("GBIRNENGOUNM").set_focus(); });
    on("GNAME-EDIT", [this] {
      if (!common_edit()) return;
      if (field("GNAME").blank() || field("GNAME").text(30) == std::string(30, ' ')) field("GNAME").set_text(default_name());
    });
    for (const EraPicker* d : {&kBirth, &kTransfer}) {
      on(std::string(d->name) + "-RETURN", [this, d] { era_return(*d); });
      on(std::string(d->button) + "-CLICK", [this, d] { open_eras(*this, *d); });
      on(std::string(d->list) + "-SELCHANGE", [this, d] { take_era(*this, *d, eras_); });
    }
    on("GBIRDATE-RETURN", [this] {
      if (date_checked(kBirth)) field("GMTNAME").set_focus();
    });
    on("GMTNAME-RETURN", [this] { field("GBIRGAK").set_focus(); });
    on("GBIRGAK-RETURN", [this] { field("GZZANGAK").set_focus(); });
    on("GBIRGAK-EDIT", [this] { default_edit("GBIRGAK", kihon_birgak_); });
    on("GZZANGAK-RETURN", [this] {
      if (amount("GBIRGAK") != 0 && amount("GZZANGAK") != 0) {
        message_box(sj("本年度生落／購入価格が入っているので入力できません！"));
        field("GZZANGAK").set_value(0);
      }
      field("GFDTUKI").set_focus();
    });
    on("GFDTUKI-RETURN", [this] {
      if (capitalise_) keisan();
      field(capitalise_ ? "GSKKNENGOUNM" : "GFDMGAK").set_focus();
    });
    on("GFDMGAK-RETURN", [this] { field("GSKKNENGOUNM").set_focus(); });
    on("GFDMGAK-EDIT", [this] { default_edit("GFDMGAK", kihon_fdmgak_); });
    on("GSKKDATE-RETURN", [this] { skkdate_return(); });
    on("GSKKGAK-RETURN", [this] { skkgak_return(); });
    on("GSKKGAK-EDIT", [this] {
      if (mode_ == Delete) return field("GBCD").set_focus(), void();
      if (digits(field("GSKKDATE"), 8) == 0) field("GSKKGAK").set_value(0);
      else if (amount("GSKKGAK") == 0) field("GSKKGAK").set_value(amount("GSYOUKEI"));
      keisan();
    });
    on("GSSCD-RETURN", [] {});
    on("GMEMO1-RETURN", [this] { field("GMEMO2").set_focus(); });
    on("GMEMO2-RETURN", [this] { file_update(); });
    for (const char* n : kCommonEdit) on(std::string(n) + "-EDIT", [this] { common_edit(); });
    on("PF1-CLICK", [this] { common::help_key(*this); });
    on("PF2-CLICK", [this] { set_mode(Register); });
    on("PF3-CLICK", [this] { set_mode(Change); });
    on("PF4-CLICK", [this] { set_mode(Delete); });
    on("PF8-CLICK", [this] { step(false); });
    on("PF9-CLICK", [this] { step(true); });
    on_close("PF12");
    bind_timer_close(*this);
    stores_into(kAnimal);
    works_out(kCarried);
    if (!capitalise) stores_into(kParticulars);
  }

 private:
  // ---- Opening -----------------------------------------------------------------------------

  void close_files() {
    for (files::KeyedFile* f : {&cms_, &ks_, &krs_, &kr_, &kt_, &gks_})
      if (f->is_open()) files::ignore(f->close(), "the screen is closing");
  }

  void opened() {
    common::change_reso(*this);
    // A file that does not open is told by its name and kind, and the page closes.
    const common::NamedOpen files[] = {
        input_or_missing(cms_, ids_, "SCMS"), common::named_open(krs_, ids_, "SKRS", OpenMode::Input),
        common::named_open(ids_, "DKS ", [this](const std::string& path) { return open_update(ks_, path); }),
        common::named_open(kr_, ids_, "SKR ", OpenMode::Input), common::named_open(kt_, ids_, "DKT ", OpenMode::Input)};
    if (!open_page_files(*this, files, [this] { close_files(); })) return;
    if (!open_cattle_master(*this, gks_, ids_)) return;
    std::optional<std::vector<std::string>> eras = offered_eras_at_opening(*this, cms_);
    if (!eras) return;
    eras_ = std::move(*eras);
    fill_eras(*this, kBirth, eras_);
    fill_eras(*this, kTransfer, eras_);
    show_head(*this);
    if (!company_year(*this, ids_, fy_)) return;
    // The settings' defaults; a settings record that cannot be read closes the page, where its
    // amounts, asset class and useful life would be taken as 0.
    const files::Got<DGKS::Rec> s = files::get_checked(gks_, DGKS::new_settings());
    if (told_failed(*this, s, "DGKS", ids_)) return close_myself();
    if (s) {
      kihon_birgak_ = s->get_int(DGKS::GKSZ_BIRGAK);
      kihon_fdmgak_ = s->get_int(DGKS::GKSZ_FDMGAK);
      kihon_sscd_ = static_cast<int>(s->get_int(DGKS::GKSZ_SSCD));
      kihon_tainen_ = static_cast<int>(s->get_int(DGKS::GKSZ_TNENSU));
    }
    mode_ = capitalise_ ? Capitalise : Register;
    if (!capitalise_) disp_func();
    field("GBCD").set_focus();
  }

  // ---- Screen procedures -------------------------------------------------------------------

  void disp_func() {
    static constexpr struct {
      const char* text;
      Color back;
    } kModes[] = {{"登　録", {192, 176, 160}}, {"修　正", {0, 144, 240}}, {"削　除", {208, 64, 112}}};
    const auto& m = kModes[mode_ - 1];
    label("GSYORI").set_caption(sj(m.text));
    label("GSYORI").set_back_color(m.back);
    button("PF2").set_enabled(mode_ != Register);
    button("PF3").set_enabled(mode_ != Change);
    button("PF4").set_enabled(mode_ != Delete);
    button("PF8").set_enabled(mode_ != Register);
    button("PF9").set_enabled(mode_ != Register);
    w_sscd_ = w_sscdh_ = 0;
    field("GSALE").set_text("");
  }

  // The form below the keys emptied: the raising-cost page proposes the company's era beside
  // both dates and blanks the sold mark; the capitalisation blanks both era names.
  void clear() {
    loaded_.clear();   // no animal shown: nothing to store over
    for (const char* n : kCleared) field(n).clear();
    if (capitalise_) {
      for (const EraPicker* d : {&kBirth, &kTransfer}) field(d->name).set_text("");
    } else {
      const std::string era = default_era_name();
      if (!era.empty())
        for (const EraPicker* d : {&kBirth, &kTransfer}) field(d->name).set_text(era);
      field("GSALE").set_text("");
    }
    field("GSKKGAK").set_enabled(true);
  }

  void disp_tenso(const DGKS::Rec& r) {
    show_fields(*this, kAnimal, r);
    show_fields(*this, kParticulars, r);
    show_fields(*this, kCarried, r);
    field("GSALE").set_text(r.get_int(DGKS::GKS_SALEDATE) != 0 ? sj("【売却済み】") : std::string{});
    w_sscd_ = static_cast<int>(r.get_int(DGKS::GKS_SSCD));
    w_sscdh_ = static_cast<int>(r.get_int(DGKS::GKS_SSCDH));
    const struct {
      const EraPicker& d;
      files::Zoned date;
      files::X letter;
    } dates[] = {{kBirth, DGKS::GKS_BIRDATE, DGKS::GKS_BIRNENGOU}, {kTransfer, DGKS::GKS_SKKDATE, DGKS::GKS_SKKNENGOU}};
    // Beside a zero date the company's era, but for the capitalisation's birth date, which it
    // only shows.
    for (const auto& e : dates) {
      if (r.get_int(e.date) != 0) field(e.d.name).set_text(common::era_name(r.get(e.letter)[0]));
      else field(e.d.name).set_text(capitalise_ && &e.d == &kBirth ? std::string{} : default_era_name());
    }
    keisan();
  }

  void set_mode(Mode m) {
    for (const char* n : {"GBCD", "GBCDH", "GACD"}) field(n).clear();
    clear();
    mode_ = m;
    disp_func();
    field("GBCD").set_focus();
  }

  // Previous or next animal from the keys typed; the settings record is never shown.
  void step(bool next) {
    if (const std::optional<DGKS::Rec> r = stepped_animal(*this, gks_, ids_, key_record(), next)) (void)show_loaded(*r);
    field("GACD").set_focus();
  }

  // The animal found (by its numbers, or a step) loaded for a change and shown: read again by its
  // key into what the page loaded, the store going over it only as shown.  False when that read
  // failed (told) or found it gone (told as not there, the form emptied).
  bool show_loaded(const DGKS::Rec& found) {
    loaded_.clear();
    const files::Got<DGKS::Rec> r = loaded_.get(gks_, found);
    if (told_failed(*this, r, "DGKS", ids_)) return false;
    if (!r) {
      clear();
      message_box(sj("該当データがありません。"));
      return false;
    }
    disp_tenso(*r);
    return true;
  }
  // The animal the page loaded, when it is the one the birth number shown names.
  std::optional<DGKS::Rec> shown_animal() const {
    const std::vector<DGKS::Rec> shown = loaded_.records<DGKS::Rec>(gks_);
    for (const DGKS::Rec& r : shown)
      if (r.get(DGKS::GKS_KEY) == key_record().get(DGKS::GKS_KEY)) return r;
    return std::nullopt;
  }

  // ---- Field procedures --------------------------------------------------------------------

  std::int64_t amount(const char* name) const { return field(name).value().to_int(); }

  // The EDIT of most fields: the computation in 登録 and 修正, the focus back to the key in 削除.
  bool common_edit() {
    if (mode_ == Delete) {
      field("GBCD").set_focus();
      return false;
    }
    keisan();
    return true;
  }

  void default_edit(const char* name, std::int64_t dflt) {
    if (mode_ == Delete) return field("GBCD").set_focus(), void();
    if (amount(name) == 0) field(name).set_value(Decimal(static_cast<long long>(dflt)));
    keisan();
  }

  // (3), (4) and the amount carried, from the values shown; a result beyond the field shows
  // nothing and is refused when the record is stored.
  void keisan() {
    const std::int64_t f3 = digits(field("GFDTUKI"), 2) * amount("GFDMGAK");
    const std::int64_t f4 = amount("GBIRGAK") + amount("GZZANGAK") + f3;
    const std::int64_t carried = f4 - amount("GSKKGAK");
    auto show = [this](const char* n, std::int64_t v) {
      if (std::llabs(v) < kAmountLimit) field(n).set_value(Decimal(static_cast<long long>(v)));
      else field(n).clear();
    };
    show("GFDGAK", f3);
    show("GSYOUKEI", f4);
    show("GKZANGAK", carried);
  }

  DGKS::Rec key_record() const {
    DGKS::Rec k = DGKS::new_animal();
    k.set(DGKS::GKS_BCD, digits(field("GBCD"), 4));
    k.set(DGKS::GKS_BCDH, digits(field("GBCDH"), 2));
    return k;
  }

  void bcdh_serch() {
    const std::int64_t bcd = digits(field("GBCD"), 4);
    int n = 1;
    for (; n <= 99; ++n) {
      DGKS::Rec r = DGKS::new_animal();
      r.set(DGKS::GKS_BCD, bcd);
      r.set(DGKS::GKS_BCDH, n);
      const files::Outcome got = gks_.get(r);
      if (got.none()) break;
      if (told_failed(*this, got, "DGKS", ids_) || !got) return;
    }
    if (n > 99 || (bcd == 9999 && n == 99)) n = 0;
    field("GBCDH").set_value(n);
  }

  void bcdh_return() {
    const std::int64_t bcd = digits(field("GBCD"), 4), bcdh = digits(field("GBCDH"), 2);
    if (bcd == 9999 && bcdh == 99) return field("GBCD").set_focus(), void();
    if (bcd == 0 && bcdh == 0) return field(mode_ == Register ? "GBCD" : "GACD").set_focus(), void();
    const files::Got<DGKS::Rec> r = gks_.get(key_record());
    if (told_failed(*this, r, "DGKS", ids_)) {
      field("GBCDH").set_focus();
    } else if (r) {
      if (mode_ == Register) {
        message_box(sj("乳用牛マスタ登録済みです。"));
        field("GBCD").set_focus();
      } else if (!show_loaded(*r)) {
        field("GBCD").set_focus();
      } else {
        if (mode_ != Delete) field("GACD").set_focus();
        else {
          file_update();
          field("GBCD").set_focus();
        }
      }
    } else {
      if (mode_ == Register) {
        field("GACD").clear();
        clear();
        field("GACD").set_focus();
      } else {
        clear();
        message_box(sj("該当データがありません。"));
        field("GBCD").set_focus();
      }
    }
  }

  // Whether adult number `acd` is held by another animal than the one keyed, any animal filed
  // under it (number_held_by_another).  None when a read failed (told): the number is then not
  // known to be free, and nothing is stored under it.
  std::optional<bool> adult_number_taken(std::int64_t acd) {
    DGKS::Rec k = key_record();
    k.set(DGKS::GKS_ACD, acd);
    const files::Got<bool> held = number_held_by_another(gks_, k, 1);
    if (told_failed(*this, held, "DGKS", ids_)) return std::nullopt;
    return *held;
  }

  void acd_return() {
    const std::int64_t acd = digits(field("GACD"), 4);
    const bool keys_zero = digits(field("GBCD"), 4) == 0 && digits(field("GBCDH"), 2) == 0;
    if (mode_ != Register && keys_zero) {
      DGKS::Rec k = DGKS::new_animal();
      k.set(DGKS::GKS_ACD, acd);
      const files::Got<DGKS::Rec> r = gks_.get(k, 1);
      if (told_failed(*this, r, "DGKS", ids_)) {
        field("GACD").set_focus();
      } else if (r && r->get(DGKS::GKS_KEY) == DGKS::kSettingsKey) {
        field("GACD").set_focus();
      } else if (r && !show_loaded(*r)) {
        field("GACD").set_focus();
      } else if (r) {
        if (mode_ == Delete) file_update();
        else field(capitalise_ ? "GFDTUKI" : "GNAME").set_focus();
      } else {
        clear();
        message_box(sj("該当データがありません。"));
        field("GACD").set_focus();
      }
      if (digits(field("GBCD"), 4) == 9999 && digits(field("GBCDH"), 2) == 99) field("GBCD").set_focus();
      return;
    }
    if (capitalise_ && acd == 0) {
      message_box(sj("成牛番号を入力して下さい！"));
      return;
    }
    if (acd != 0) {
      const std::optional<bool> taken = adult_number_taken(acd);
      if (taken != false) {
        if (taken) message_box(sj("既に使われている成牛番号です！"));
        field("GACD").set_focus();
        return;
      }
    }
    field(capitalise_ ? "GFDTUKI" : "GNAME").set_focus();
  }

  // The name from the birth number in full-width digits: "０１２３" or "０１２３－０５".
  std::string default_name() const {
    static constexpr const char* kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    auto wide = [](std::int64_t n, int width) {
      std::string s;
      for (int i = width - 1; i >= 0; --i) {
        std::int64_t d = n;
        for (int k = 0; k < i; ++k) d /= 10;
        s += sj(kDigits[d % 10]);
      }
      return s;
    };
    const std::int64_t bcdh = digits(field("GBCDH"), 2);
    std::string name = wide(digits(field("GBCD"), 4), 4);
    if (bcdh != 0) name += sj("－") + wide(bcdh, 2);
    return name;
  }

  // ---- Eras and dates ----------------------------------------------------------------------

  bool era_ok(const EraPicker& d) { return cattle::era_ok(*this, d, eras_); }
  // Enter in an era name: a name the list does not offer is refused there, on both pages, and
  // again before anything is stored (a mistyped era would count the date as a western year).
  void era_return(const EraPicker& d) {
    if (era_ok(d)) field(d.date).set_focus();
  }
  char letter_of(const EraPicker& d) const { return cattle::letter_of(*this, d); }
  bool date_checked(const EraPicker& d) { return cattle::date_checked(*this, d, eras_); }

  // The serial proposed for a transfer of an animal without a code; 0 when the class is full.
  std::optional<int> propose_serial() {
    const files::Got<int> n = next_serial(ks_, kihon_sscd_);
    if (!n) {
      message_box(common::failure_text(n.status(), common::label_of("DKS "), sj("固定資産マスタを読み込めませんでした！"), {}, files::FailedCall::Kind::Read));
      return std::nullopt;
    }
    if (*n == 0) {
      message_box(sj("固定資産コード連番が 9999を越えるので資産計上できません！"));
      return std::nullopt;
    }
    return *n;
  }

  void skkdate_return() {
    const std::int64_t date = digits(field("GSKKDATE"), 8);
    if (date != 0 && !date_checked(kTransfer)) return;
    if (date == 0) {
      for (const char* n : {"GSKKGAK", "GSSCD", "GSSCDH"}) field(n).set_value(0);
      field("GSKKGAK").set_enabled(false);
      field("GMEMO1").set_focus();
      return;
    }
    if (w_sscd_ != 0 || w_sscdh_ != 0) {
      field("GSSCD").set_value(w_sscd_);
      field("GSSCDH").set_value(w_sscdh_);
    } else {
      field("GSSCD").set_value(kihon_sscd_);
      const std::optional<int> serial = propose_serial();
      if (!serial) return field("GSKKDATE").set_focus(), void();
      field("GSSCDH").set_value(*serial);
    }
    field("GSKKGAK").set_enabled(true);
    field("GSKKGAK").set_focus();
  }

  void skkgak_return() {
    keisan();
    const bool dated = digits(field("GSKKDATE"), 8) != 0;
    if (!dated && amount("GSKKGAK") != 0) {
      message_box(sj("償却資産振替日が入っていないので入力できません！"));
      field("GSKKGAK").set_value(0);
    }
    if (dated && amount("GKZANGAK") != 0) message_box(sj("まだ次年度繰越額が残っています。よろしいですか？"));
    field("GMEMO1").set_focus();
  }

  // ---- Storing -----------------------------------------------------------------------------

  bool refuse(const char* text, const char* focus) {
    message_box(sj(text));
    field(focus).set_focus();
    return false;
  }

  // The checks before writing; on success `change` holds the animal and its asset step.
  // `shown`: the animal as the page loaded it, for a change (none for a new animal).
  bool checks(AnimalChange& change, const std::optional<DGKS::Rec>& shown) {
    const bool exists = shown.has_value();
    const DGKS::Rec stored = exists ? *shown : key_record();
    for (const EraPicker* d : {&kBirth, &kTransfer})
      if ((!capitalise_ || d == &kTransfer) && digits(field(d->date), 8) != 0 && !date_checked(*d)) return false;
    const std::int64_t transfer = digits(field("GSKKDATE"), 8);
    const std::int64_t f1 = amount("GBIRGAK"), f2 = amount("GZZANGAK"), monthly = amount("GFDMGAK"), f5 = amount("GSKKGAK");
    // The asset code: kept once given, a new serial for a first transfer, proposed again at
    // every store (one another program has taken since is not proposed twice).
    int sscd = w_sscd_, sscdh = w_sscdh_;
    if (transfer == 0) {
      field("GSSCD").set_value(0);
      field("GSSCDH").set_value(0);
    } else if (sscd != 0 || sscdh != 0) {
      field("GSSCD").set_value(sscd);
      field("GSSCDH").set_value(sscdh);
    } else {
      field("GSSCD").set_value(kihon_sscd_);
      const std::optional<int> serial = propose_serial();
      if (!serial) return field("GSKKDATE").set_focus(), false;
      field("GSSCDH").set_value(*serial);
      sscd = kihon_sscd_;
      sscdh = *serial;
    }
    if (transfer == 0 && f5 != 0) return refuse("償却資産振替額に誤りがあります！", "GSKKGAK");
    // (1) and (2) are typed on the raising-cost page only; the capitalisation shows them.
    if (!capitalise_ && f1 != 0 && f2 != 0) {
      field("GZZANGAK").set_value(0);
      return refuse("前年度繰越額に誤りがあります！", "GZZANGAK");
    }
    if (capitalise_ && digits(field("GACD"), 4) == 0) return refuse("成牛番号を入力して下さい！", "GACD");
    if (!capitalise_ && f1 < 0) return refuse("本年生落／購入価格に誤りがあります！", "GBIRGAK");
    if (!capitalise_ && (monthly < 0 || std::llabs(monthly) >= kMonthlyLimit))
      return refuse("月額に誤りがあります！", "GFDMGAK");
    const std::int64_t f4 = f1 + f2 + digits(field("GFDTUKI"), 2) * monthly;
    if (std::llabs(f1) >= kAmountLimit || std::llabs(f2) >= kAmountLimit || std::llabs(f4) >= kAmountLimit ||
        std::llabs(f4 - f5) >= kAmountLimit)
      return refuse("金額が大きすぎます！", "GBIRGAK");
    // A transfer is never a negative cost (its depreciation would be negative).  On the
    // raising-cost page it is above 0 and no more than the subtotal (4): the asset's cost is what
    // the raising cost holds, never more.  The capitalisation takes one above the subtotal, the
    // amount carried then negative, as its Enter warns.
    if (transfer != 0 && (f5 < 0 || (!capitalise_ && (f5 == 0 || f5 > f4))))
      return refuse("償却資産振替額に誤りがあります！", "GSKKGAK");
    const std::int64_t acd = digits(field("GACD"), 4);
    if (acd != 0) {
      const std::optional<bool> taken = adult_number_taken(acd);
      if (!taken) return field("GACD").set_focus(), false;
      if (*taken) return refuse("成牛番号に誤りがあります！", "GACD");
    }

    // The animal as it will be stored.
    DGKS::Rec r = exists ? stored : DGKS::new_animal();
    take_fields(*this, kAnimal, r);
    if (!capitalise_) {
      take_fields(*this, kParticulars, r);
      if (digits(field("GBIRDATE"), 8) != 0) r.set(DGKS::GKS_BIRNENGOU, std::string(1, letter_of(kBirth)));
    }
    r.set(DGKS::GKS_KZANGAK, f4 - f5);
    r.set(DGKS::GKS_SKKDATE2, transfer / 100);
    if (transfer != 0) r.set(DGKS::GKS_SKKNENGOU, std::string(1, letter_of(kTransfer)));
    change.animal_op = exists ? AnimalChange::Animal::Rewrite : AnimalChange::Animal::Write;
    change.animal = r;
    change.animal_before = stored;

    // Its fixed-asset record: under the code it had, loaded with the animal (the store goes over
    // it only as its figures are worked from it here), or under the serial just proposed, where
    // the register holds none (one another program writes there meanwhile refuses the write).
    const bool had_transfer = exists && stored.get_int(DGKS::GKS_SKKDATE) != 0;
    if (transfer == 0 && !had_transfer) return true;
    DKS::Rec key;
    key.initialize();
    key.set(DKS::KS_CODE, sscd);
    key.set(DKS::KS_CODENO, sscdh);
    const bool coded = w_sscd_ != 0 || w_sscdh_ != 0;
    const files::Got<DKS::Rec> got = coded                     ? loaded_.get(ks_, key)
                                     : sscd != 0 || sscdh != 0 ? ks_.get(key)
                                                               : files::Got<DKS::Rec>(files::status::kNotFound, key);
    if (got.failed()) {
      message_box(common::failure_text(got.status(), common::label_of("DKS "), sj("固定資産マスタを読み込めませんでした！"), {}, files::FailedCall::Kind::Read));
      return false;
    }
    const bool asset_exists = got.read();
    const DKS::Rec asset = asset_exists ? *got : key;
    change.asset_before = asset;
    if (transfer == 0) {
      change.asset_op = asset_exists ? AnimalChange::Asset::Remove : AnimalChange::Asset::None;
      change.asset = asset;
      return true;
    }
    // A first transfer is dated within the fiscal year.
    if (!fy_) {
      message_box(sj("事業所が選択されていません！"));
      return false;
    }
    if (!asset_exists && !fy_->holds(common::western_date(static_cast<std::int32_t>(transfer), letter_of(kTransfer))))
      return refuse("償却資産振替日が会計期間内にありません！", "GSKKDATE");
    const Transfer t{sscd, sscdh, std::string(r.get(DGKS::GKS_NAME)), static_cast<std::int32_t>(transfer),
                     letter_of(kTransfer), f5, kihon_tainen_};
    const FileRateTables rates(kr_, krs_);
    const files::Got<KindLimits> kind = kind_limits(kt_, sscd);
    if (told_failed(*this, kind, "DKT ", ids_)) return field("GSKKDATE").set_focus(), false;
    const Result<DKS::Rec> built = asset_record(t, asset_exists ? &asset : nullptr, rates, *fy_, *kind);
    if (!built) {
      message_box(built.message());
      field("GSKKDATE").set_focus();
      return false;
    }
    change.asset_op = asset_exists ? AnimalChange::Asset::Rewrite : AnimalChange::Asset::Write;
    change.asset = *built;
    return true;
  }

  void file_update() {
    const std::int64_t bcd = digits(field("GBCD"), 4), bcdh = digits(field("GBCDH"), 2);
    if ((bcd == 9999 && bcdh == 99) || (bcd == 0 && bcdh == 0)) return field("GBCD").set_focus(), void();
    // A change, a capitalisation or a deletion goes over the animal the page loaded: a birth
    // number typed over since, without its Enter, is taken as its Enter takes it (that animal
    // shown, nothing stored).
    const std::optional<DGKS::Rec> shown = mode_ == Register ? std::nullopt : shown_animal();
    if (mode_ != Register && !shown) return bcdh_return();
    if ((mode_ == Change || mode_ == Capitalise) && shown->get_int(DGKS::GKS_SALEDATE) != 0)
      return refuse("すでに売却済みのため修正できません！", "GBCD"), void();
    struct Ask {
      const char* title;
      const char* question;
    };
    static constexpr Ask kAskCapitalise{"乳用牛売却資産計上", "上記の内容でよろしいですか？"};
    static constexpr Ask kAsk[] = {{"乳用牛データの登録", "新規に乳用牛データを作成しますか？"},
                {"乳用牛データの修正", "乳用牛データを更新しますか？"},
                {"乳用牛データの削除", "乳用牛データを削除しますか？"}};
    const auto& ask = capitalise_ ? kAskCapitalise : kAsk[mode_ - 1];
    if (message_box(sj(ask.question), sj(ask.title), box::YesNo | box::IconQuestion) != box::IdYes)
      return field("GBCD").set_focus(), void();
    // A change that could not be stored (another program holding a master, a failed write) is
    // told and the form keeps what was typed, so that the same key stores it again (Enter on the
    // last memo line; a deletion from the keys).  Another program's change of what the page
    // loaded since is told with the offer to load it again.
    auto not_stored = [this](files::FileStatus st, const std::string& told) {
      if (!common::changed_since_loaded(st)) message_box(told);
      else if (common::ask_to_load_again(*this)) return bcdh_return();
      field(mode_ == Delete ? "GBCD" : "GMEMO2").set_focus();
    };
    if (mode_ == Delete) {
      // Under the file's write lock, the animal as loaded compared with what the file holds.
      common::WholeChange change({&gks_});
      if (!change.lock(loaded_) || change.refuses(gks_.remove(*shown), gks_) || !change.commit())
        return not_stored(change.status(), change.changed() ? std::string{}
                                                            : common::failure_text(change.status(), common::label_of("DGKS"),
                                                                                   sj("乳用牛マスタを削除できませんでした！")));
    } else if (const std::optional<bool> taken = mode_ == Register ? key_taken() : false; !taken) {
      return field("GMEMO2").set_focus(), void();
    } else if (*taken) {
      // A new animal under a key that is taken: told, the form emptied.
      message_box(sj("乳用牛マスタ登録済みです！"));
    } else {
      AnimalChange change;
      if (!checks(change, shown)) return;
      if (change.asset_op == AnimalChange::Asset::Write || change.asset_op == AnimalChange::Asset::Rewrite)
        message_box(sj("償却資産として計上します！"));
      else if (change.asset_op == AnimalChange::Asset::Remove)
        message_box(sj("償却資産計上を取消します！"));
      if (const Stored st = store(gks_, ks_, change, loaded_); !st.failed.empty()) return not_stored(st.status, st.failed);
    }
    for (const char* n : {"GBCD", "GBCDH", "GACD"}) field(n).clear();
    w_sscd_ = w_sscdh_ = 0;
    clear();
    field("GBCD").set_focus();
  }

  // Whether an animal is filed under the birth number shown, read as the registration stores
  // (none when the read failed, told: the number is not known to be free).
  std::optional<bool> key_taken() {
    const files::Got<DGKS::Rec> stored = gks_.get(key_record());
    if (told_failed(*this, stored, "DGKS", ids_)) return std::nullopt;
    return stored.read();
  }

  common::FileIds ids_;
  files::KeyedFile cms_{SCMS::decl()}, krs_{SKRS::decl()}, ks_{DKS::decl()}, kr_{SKR::decl()}, kt_{DKT::decl()},
      gks_{DGKS::decl()};
  std::optional<FiscalYear> fy_;
  std::vector<std::string> eras_;
  bool capitalise_ = false;
  int mode_ = Register;
  std::int64_t kihon_birgak_ = 0, kihon_fdmgak_ = 0;
  int kihon_sscd_ = 0, kihon_tainen_ = 0;
  int w_sscd_ = 0, w_sscdh_ = 0;
  // The animal shown and the asset record its transfer's figures were worked from, as the page
  // loaded them for the change.
  files::Loaded loaded_;
};

}  // namespace

void register_hrb440a(ModuleRegistrar& r) {
  r.add("HRB440A", [](Runtime& rt) -> std::unique_ptr<Program> { return std::make_unique<HRB440A>(rt, false); });
  r.add("HRB440B", [](Runtime& rt) -> std::unique_ptr<Program> { return std::make_unique<HRB440A>(rt, true); });
}

}  // namespace hrb::assets::cattle
