// The sale of an animal HRB440C (乳用牛売却計算費入力), page 3 of the dairy-cattle hub: an animal
// chosen by its adult number, its birth number or F8/F9; its sale typed (era and date, buyer,
// price, costs, depreciation months, mutual-aid compensation, memo); shown the unamortised balance
// (1), the subtotal (3) = (1) - (2) and the gain or loss (4) - (3) - (5).  The depreciation to the
// sale is the engine's, from the animal's fixed-asset record (or, with none, from the animal and
// the rate of the settings' life); the months are proposed from the transfer and sale dates.
// Storing writes the sale into the animal and the disposal into its fixed-asset record as one
// unit; an animal with no fixed-asset record is told that only its own record was stored.
#include <optional>

#include "assets/HRB440/pages.h"
#include "assets/common/cattle_asset.h"
#include "assets/common/masters.h"
#include "assets/engine/rate_tables.h"
#include "common/changed_since_loaded.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/records/dgks.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/scms.h"
#include "common/records/skr.h"
#include "common/records/skrs.h"
#include "common/screen_fit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/form/binding.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb::assets::cattle {
namespace {

using namespace form;
using files::OpenMode;

constexpr const char* kFont = "ＭＳ Ｐゴシック";
constexpr const char* kAmount = "---,---,---,---";
constexpr int kL = 10, kLw = 150, kLf = 165;   // left column: caption, its width, field
constexpr int kR = 330, kRw = 150, kRf = 485;  // right column
constexpr int y(int row) { return 56 + row * 24; }

constexpr Row kForm[] = {
    screen("HRB440C", "乳用牛売却計算費入力", {0, 0, 640, 460}).fit(FitClass::Class0).font(kFont, 12),
    label("LABEL1", {kL, y(0), kLw, 20}, "成 牛 番 号"),
    field("GACD", {kLf, y(0), 40, 20}, "9999"),
    label("LABEL2", {kR, y(0), kRw, 20}, "生まれ番号"),
    field("GBCD", {kRf, y(0), 40, 20}, "9999"),
    label("LABEL3", {kRf + 42, y(0), 14, 20}, "－"),
    field("GBCDH", {kRf + 58, y(0), 24, 20}, "99"),
    label("LABEL4", {kL, y(1), kLw, 20}, "名号・略称"),
    field("GNAME", {kLf, y(1), 230, 20}, "X(30)").display_only(),
    label("LABEL5", {kL, y(2), kLw, 20}, " 生年月日"),
    field("GBIRNENGOUNM", {kLf, y(2), 40, 20}, "XXXX").display_only(),
    field("GBIRDATE", {kLf + 44, y(2), 85, 20}, "ZZZZ/ZZ/ZZB").display_only(),
    label("LABEL6", {kR, y(2), kRw, 20}, " 母牛名号/購入先"),
    field("GMTNAME", {kRf, y(2), 100, 20}, "X(12)").display_only(),
    label("LABEL7", {kL, y(3), kLw, 20}, "資産コード"),
    field("GSSCD", {kLf, y(3), 30, 20}, "ZZZ").display_only(),
    label("LABEL8", {kLf + 32, y(3), 14, 20}, "－"),
    field("GSSCDH", {kLf + 48, y(3), 40, 20}, "ZZZZ").display_only(),
    label("LABEL9", {kR, y(3), kRw, 20}, " 本年生落/購入価格"),
    field("GBIRGAK", {kRf, y(3), 120, 20}, kAmount).display_only(),
    label("LABEL10", {kL, y(4), kLw, 20}, " 取得・成熟年月"),
    field("GSKKNENGOUNM", {kLf, y(4), 40, 20}, "XXXX").display_only(),
    field("GSKKDATE2", {kLf + 44, y(4), 70, 20}, "ZZZZ/ZZB").display_only(),
    label("LABEL11", {kR, y(4), kRw, 20}, "育成月数"),
    field("GSFDTUKI", {kRf, y(4), 30, 20}, "ZZ").display_only(),
    label("LABEL12", {kL, y(6), kLw, 20}, " 売却年月日"),
    edit("GSALENENGOUNM", {kLf, y(6), 40, 20}).max_bytes(4),
    button("GSALENENGOUSLC", {kLf + 40, y(6), 20, 20}, "▽"),
    list("GSALNENGOULIST", {kLf, y(6), 53, 75}).hidden(),
    field("GSALEDATE", {kLf + 64, y(6), 85, 20}, "ZZZZ/ZZ/ZZB").date(Date::ymd().era()),
    label("LABEL13", {kL, y(7), kLw, 20}, " 未償却残高（１）"),
    field("GSKKZAN", {kLf, y(7), 120, 20}, kAmount).display_only(),
    label("LABEL14", {kR, y(7), kRw, 20}, " 売却先"),
    edit("GSALENAME", {kRf, y(7), 100, 20}).max_bytes(12),
    label("LABEL15", {kL, y(8), kLw, 20}, " 共済補償金（２）"),
    field("GKKKHGAK", {kLf, y(8), 120, 20}, kAmount),
    label("LABEL16", {kR, y(8), kRw, 20}, " 売却金額（４）"),
    field("GSALEGAK", {kRf, y(8), 120, 20}, kAmount),
    label("LABEL17", {kL, y(9), kLw, 20}, " 小計（３）　　（１－２）"),
    field("GSYOUKEI", {kLf, y(9), 120, 20}, kAmount).display_only(),
    label("LABEL18", {kR, y(9), kRw, 20}, " 諸費用（５）"),
    field("GATHGAK", {kRf, y(9), 120, 20}, kAmount),
    label("LABEL19", {kL, y(10), kLw, 20}, " 当期償却月数"),
    field("GSTUKI", {kLf, y(10), 30, 20}, "ZZ"),
    label("LABEL20", {kR, y(10), kRw, 20}, " 成牛売却損益（４-３-５）"),
    field("GBSONEKI", {kRf, y(10), 120, 20}, kAmount).display_only(),
    label("LABEL21", {kL, y(11) + 4, 40, 20}, "メモ"),
    edit("GMEMO1", {55, y(11) + 4, 300, 20}).max_bytes(40),
    edit("GMEMO2", {55, y(12) + 4, 300, 20}).max_bytes(40),
    timer("TIMER1", 100),
};

constexpr std::string_view kKeys[] = {"説明", "PF2", "PF3", "PF4", "PF5", "PF6", "PF7", "△", "▽", "PF10", "PF11", "終了"};

constexpr EraPicker kSale{"GSALENENGOUNM", "GSALENENGOUSLC", "GSALNENGOULIST", "GSALEDATE",
                          {"GSALENAME", "GSALEGAK", "GATHGAK"}};
constexpr const char* kCleared[] = {"GNAME", "GBIRDATE", "GMTNAME", "GBIRGAK", "GSKKDATE2", "GSALEDATE", "GSALENAME",
                                    "GSALEGAK", "GATHGAK", "GSTUKI", "GSSCD", "GSSCDH", "GSKKZAN", "GKKKHGAK",
                                    "GSYOUKEI", "GBSONEKI", "GMEMO1", "GMEMO2", "GSFDTUKI", "GBIRNENGOUNM",
                                    "GSKKNENGOUNM", "GSALENENGOUNM"};
constexpr const char* kFigures[] = {"GSALEDATE", "GSALENAME", "GSALEGAK", "GATHGAK", "GKKKHGAK", "GMEMO1", "GMEMO2"};

// What the sale stores into the animal's record.
constexpr Binding kSaleFields[] = {
    {"GSFDTUKI", DGKS::GKS_FDTUKI}, {"GSALEDATE", DGKS::GKS_SALEDATE}, {"GSALENAME", DGKS::GKS_SALENAME},
    {"GSALEGAK", DGKS::GKS_SALEGAK}, {"GATHGAK", DGKS::GKS_HIYOGAK},   {"GSTUKI", DGKS::GKS_STUKI},
    {"GKKKHGAK", DGKS::GKS_ATHGAK}, {"GMEMO1", DGKS::GKS_MEMO1},       {"GMEMO2", DGKS::GKS_MEMO2}};
// The unamortised balance (1) and the gain or loss, worked out by the sale's figures.
constexpr Binding kSaleFigures[] = {{"GSKKZAN", DGKS::GKS_SKKZAN}, {"GBSONEKI", DGKS::GKS_BSONEKI}};
// The animal as it stands, shown only.
constexpr Binding kAnimalShown[] = {
    {"GBCD", DGKS::GKS_BCD},       {"GBCDH", DGKS::GKS_BCDH},     {"GACD", DGKS::GKS_ACD},
    {"GNAME", DGKS::GKS_NAME},     {"GBIRDATE", DGKS::GKS_BIRDATE}, {"GMTNAME", DGKS::GKS_MTNAME},
    {"GBIRGAK", DGKS::GKS_BIRGAK}, {"GSKKDATE2", DGKS::GKS_SKKDATE2}, {"GSSCD", DGKS::GKS_SSCD},
    {"GSSCDH", DGKS::GKS_SSCDH}};

class HRB440C : public Program {
 public:
  explicit HRB440C(Runtime& rt) : Program(rt, page_form(kForm, kKeys)) {
    common::date_years_beside(*this, kSale.date, kSale.name);   // the sale's date in the era beside it
    on("HRB440C-START", [] {});
    on("HRB440C-OPENED", [this] { opened(); });
    on("HRB440C-CLOSE", [this] { close_files(); });
    on("GACD-RETURN", [this] { acd_return(); });
    on("GBCD-RETURN", [this] { field("GBCDH").set_focus(); });
    on("GBCDH-RETURN", [this] { bcdh_return(); });
    on("GSALENENGOUNM-RETURN", [this] {
      if (era_ok(*this, kSale, eras_)) field("GSALEDATE").set_focus();
    });
    on("GSALENENGOUSLC-CLICK", [this] { open_eras(*this, kSale); });
    on("GSALNENGOULIST-SELCHANGE", [this] { take_era(*this, kSale, eras_); });
    on("GSALEDATE-RETURN", [this] {
      if (sale_date_ok()) {
        propose_months();
        field("GSALENAME").set_focus();
      }
    });
    on("GSALENAME-RETURN", [this] { field("GSALEGAK").set_focus(); });
    on("GSALEGAK-RETURN", [this] { field("GATHGAK").set_focus(); });
    on("GATHGAK-RETURN", [this] { field("GSTUKI").set_focus(); });
    on("GSTUKI-RETURN", [this] {
      if (months_ok()) field("GKKKHGAK").set_focus();
    });
    on("GKKKHGAK-RETURN", [this] { field("GMEMO1").set_focus(); });
    on("GMEMO1-RETURN", [this] { field("GMEMO2").set_focus(); });
    on("GMEMO2-RETURN", [this] { file_update(); });
    for (const char* n : kFigures) on(std::string(n) + "-EDIT", [this] { keisan(); });
    on("GSTUKI-EDIT", [this] {
      if (field("GSTUKI").blank()) field("GSTUKI").set_value(0);
      keisan();
    });
    on("PF1-CLICK", [this] { common::help_key(*this); });
    on("PF8-CLICK", [this] { step(false); });
    on("PF9-CLICK", [this] { step(true); });
    on_close("PF12");
    bind_timer_close(*this);
    stores_into(kSaleFields);
    works_out(kSaleFigures);
  }

 private:
  void close_files() {
    for (files::KeyedFile* f : {&cms_, &krs_, &kr_, &kt_, &ks_, &gks_})
      if (f->is_open()) files::ignore(f->close(), "the screen is closing");
  }

  void opened() {
    common::change_reso(*this);
    // A file that does not open is told by its name and kind, and the page closes.
    const common::NamedOpen files[] = {
        input_or_missing(cms_, ids_, "SCMS"), common::named_open(kr_, ids_, "SKR ", OpenMode::Input),
        common::named_open(krs_, ids_, "SKRS", OpenMode::Input), common::named_open(kt_, ids_, "DKT ", OpenMode::Input),
        common::named_open(ids_, "DKS ", [this](const std::string& path) { return open_update(ks_, path); })};
    if (!open_page_files(*this, files, [this] { close_files(); })) return;
    if (!open_cattle_master(*this, gks_, ids_)) return;
    show_head(*this);
    // The settings' life and asset class; settings that cannot be read close the page, where the
    // figures of an animal without an asset would be computed with neither.
    const files::Got<DGKS::Rec> s = files::get_checked(gks_, DGKS::new_settings());
    if (told_failed(*this, s, "DGKS", ids_)) return close_myself();
    if (s) {
      life_ = static_cast<int>(s->get_int(DGKS::GKSZ_TNENSU));
      settings_class_ = static_cast<int>(s->get_int(DGKS::GKSZ_SSCD));
    }
    std::optional<std::vector<std::string>> eras = offered_eras_at_opening(*this, cms_);
    if (!eras) return;
    eras_ = std::move(*eras);
    fill_eras(*this, kSale, eras_);
    if (!company_year(*this, ids_, fy_)) return;
    field("GACD").set_focus();
  }

  std::int64_t amount(const char* name) const { return field(name).value().to_int(); }
  bool reserved_keys() const { return digits(field("GBCD"), 4) == 9999 && digits(field("GBCDH"), 2) == 99; }

  DGKS::Rec key_record() const {
    DGKS::Rec k = DGKS::new_animal();
    k.set(DGKS::GKS_BCD, digits(field("GBCD"), 4));
    k.set(DGKS::GKS_BCDH, digits(field("GBCDH"), 2));
    return k;
  }

  void clear() {
    for (const char* n : kCleared) field(n).clear();
    shown_.reset();
    asset_.reset();
    base_.reset();
    loaded_.clear();
  }

  // ---- Choosing and showing an animal ------------------------------------------------------

  void acd_return() {
    const std::int64_t acd = digits(field("GACD"), 4);
    if (acd == 0) return field("GBCD").set_focus(), void();
    DGKS::Rec k = DGKS::new_animal();
    k.set(DGKS::GKS_ACD, acd);
    const files::Got<DGKS::Rec> r = gks_.get(k, 1);
    if (told_failed(*this, r, "DGKS", ids_)) {
      field("GACD").set_focus();
    } else if (!r) {
      clear();
      message_box(sj("該当データがありません。"));
      field("GACD").set_focus();
    } else if (r->get(DGKS::GKS_KEY) == DGKS::kSettingsKey) {
      field("GACD").set_focus();
    } else if (disp_tenso(*r)) {
      field(kSale.name).set_focus();
    }
    if (reserved_keys()) field("GACD").set_focus();
  }

  void bcdh_return() {
    if (reserved_keys()) return field("GACD").set_focus(), void();
    if (digits(field("GBCD"), 4) == 0 && digits(field("GBCDH"), 2) == 0) return field("GBCD").set_focus(), void();
    const files::Got<DGKS::Rec> r = gks_.get(key_record());
    if (told_failed(*this, r, "DGKS", ids_)) {
      field("GBCDH").set_focus();
    } else if (r) {
      if (disp_tenso(*r)) field(kSale.name).set_focus();
    } else {
      clear();
      message_box(sj("該当データがありません。"));
      field("GBCD").set_focus();
    }
  }

  void step(bool next) {
    if (const std::optional<DGKS::Rec> r = stepped_animal(*this, gks_, ids_, key_record(), next)) disp_tenso(*r);
    field("GACD").set_focus();
  }

  // Shows the animal found (by a number, or a step) with its fixed-asset record and the figures
  // of its sale, both loaded for the sale: read again by their keys into what the page loaded,
  // the store going over them only as shown.  A read that fails is told and nothing is shown
  // (false): the sale's figures are never made from the animal as though it had no asset; an
  // animal gone since it was found is told as not there.
  bool disp_tenso(const DGKS::Rec& found) {
    loaded_.clear();
    const files::Got<DGKS::Rec> got = loaded_.get(gks_, found);
    if (told_failed(*this, got, "DGKS", ids_) || !got) {
      clear();
      if (got.none()) message_box(sj("該当データがありません。"));
      return false;
    }
    const DGKS::Rec& r = *got;
    std::optional<DKS::Rec> asset;
    if (r.get_int(DGKS::GKS_SSCD) != 0 || r.get_int(DGKS::GKS_SSCDH) != 0) {
      const files::Got<DKS::Rec> a = loaded_.get(ks_, asset_key(r));
      if (told_failed(*this, a, "DKS ", ids_)) {
        clear();
        return false;
      }
      if (a) asset = *a;
    }
    show_fields(*this, kAnimalShown, r);
    show_fields(*this, kSaleFields, r);
    show_fields(*this, kSaleFigures, r);
    const struct {
      const char* name;
      files::Zoned date;
      files::X letter;
    } dates[] = {{"GBIRNENGOUNM", DGKS::GKS_BIRDATE, DGKS::GKS_BIRNENGOU},
                 {"GSKKNENGOUNM", DGKS::GKS_SKKDATE, DGKS::GKS_SKKNENGOU},
                 {kSale.name, DGKS::GKS_SALEDATE, DGKS::GKS_SALNENGOU}};
    for (const auto& d : dates)
      field(d.name).set_text(r.get_int(d.date) != 0 ? common::era_name(r.get(d.letter)[0]) : std::string{});
    if (r.get_int(DGKS::GKS_SALEDATE) == 0) field(kSale.name).set_text(default_era_name());
    shown_ = r;
    asset_ = asset;
    futuugk_sec();
    keisan();
    return true;
  }

  // The key of the animal's fixed-asset record.
  static DKS::Rec asset_key(const DGKS::Rec& r) {
    DKS::Rec a;
    a.initialize();
    a.set(DKS::KS_CODE, r.get_int(DGKS::GKS_SSCD));
    a.set(DKS::KS_CODENO, r.get_int(DGKS::GKS_SSCDH));
    return a;
  }

  // ---- The figures -------------------------------------------------------------------------

  // The engine's asset of the animal shown; a refused rate look-up is told and leaves no figures.
  void futuugk_sec() {
    base_.reset();
    if (!shown_ || !fy_) return;
    const int kind_class = asset_ ? static_cast<int>(asset_->get_int(DKS::KS_CODE)) : settings_class_;
    const FileRateTables rates(kr_, krs_);
    const files::Got<KindLimits> kind = kind_limits(kt_, kind_class);
    if (told_failed(*this, kind, "DKT ", ids_)) return;
    const Result<Asset> a = sale_asset(*shown_, asset_ ? &*asset_ : nullptr, rates, life_, *fy_, *kind);
    if (!a) return message_box(a.message()), void();
    base_ = *a;
  }

  SaleFigures figures() const {
    if (!base_) return {};
    Asset a = *base_;
    a.months = static_cast<int>(digits(field("GSTUKI"), 2));
    return sale_figures(a, amount("GKKKHGAK"), amount("GSALEGAK"), amount("GATHGAK"));
  }

  void keisan() {
    if (!base_) return;
    const SaleFigures f = figures();
    field("GSKKZAN").set_value(Decimal(static_cast<long long>(f.unamortised)));
    field("GSYOUKEI").set_value(Decimal(static_cast<long long>(f.subtotal)));
    field("GBSONEKI").set_value(Decimal(static_cast<long long>(f.gain_loss)));
  }

  std::int32_t western_sale() const {
    return common::western_date(static_cast<std::int32_t>(digits(field("GSALEDATE"), 8)), letter_of(*this, kSale));
  }

  // The months from the transfer (or the year's first day) to the sale.
  std::optional<int> sale_months() const {
    if (!shown_ || !fy_) return std::nullopt;
    const Result<int> m = disposal_months(*fy_, western_transfer(*shown_, *fy_), western_sale());
    if (!m) return std::nullopt;
    return *m;
  }

  // A sale needs a day of the calendar within the fiscal period.
  bool sale_date_ok(const char* outside = "決算期間内の日付を入力して下さい！") {
    if (!date_checked(*this, kSale, eras_)) return false;
    const std::int32_t sale = western_sale();
    if (digits(field("GSALEDATE"), 8) != 0 && fy_ && fy_->holds(sale)) return true;
    message_box(sj(outside));
    field("GSALEDATE").set_focus();
    return false;
  }

  void propose_months() {
    if (const std::optional<int> m = sale_months()) field("GSTUKI").set_value(*m);
    keisan();
  }

  // Months typed above 12, or above those from the transfer (or the year's first day) to the
  // sale, are refused: taken as typed they would store a year's depreciation for an animal held
  // a few months and print that count on the dairy schedule.
  bool months_ok() {
    const std::int64_t months = digits(field("GSTUKI"), 2);
    const std::optional<int> most = sale_months();
    if (months <= 12 && (!most || months <= *most)) return true;
    message_box(sj("当期償却月数に誤りがあります！"));
    field("GSTUKI").set_focus();
    return false;
  }

  // ---- Storing -----------------------------------------------------------------------------

  void file_update() {
    if (digits(field("GBCD"), 4) == 0 && digits(field("GBCDH"), 2) == 0 && digits(field("GACD"), 4) == 0)
      return field("GACD").set_focus(), void();
    if (message_box(sj("上記の内容でよろしいですか？"), sj("乳用牛売却計算費入力"), box::YesNo | box::IconQuestion) != box::IdYes)
      return field("GACD").set_focus(), void();
    if (!sale_date_ok("売却年月日に誤りがあります！") || !months_ok()) return;
    const std::int64_t acd = digits(field("GACD"), 4);
    // The sale goes over the animal the page loaded: a birth number typed over since, without its
    // Enter, is taken as its Enter takes it (that animal shown, nothing stored).
    if (!shown_ || shown_->get(DGKS::GKS_KEY) != key_record().get(DGKS::GKS_KEY)) return bcdh_return();
    if (DGKS::Rec r = *shown_; acd != 0 && r.get_int(DGKS::GKS_ACD) != acd) {
      message_box(sj("成牛番号と生まれ番号が合っていません！"));
      field("GACD").set_focus();
      return;
    } else if (!base_) {
      message_box(sj("償却額が計算できないため更新できません！"));
      return;
    } else if (!store_sale(r)) {
      return;
    }
    for (const char* n : {"GBCD", "GBCDH", "GACD"}) field(n).clear();
    clear();
    field("GACD").set_focus();
  }

  // The sale into the animal `r` and the disposal into the asset record the page loaded with it.
  // False when it was not stored (told; another program's change of either since with the offer
  // to load them again): the form kept.
  bool store_sale(DGKS::Rec& r) {
    const SaleFigures f = figures();
    const DGKS::Rec before = r;
    take_fields(*this, kSaleFields, r);
    r.set(DGKS::GKS_SKKZAN, f.unamortised);
    r.set(DGKS::GKS_BSONEKI, f.gain_loss);
    r.set(DGKS::GKS_SALNENGOU, std::string(1, letter_of(*this, kSale)));
    AnimalChange c;
    c.animal_op = AnimalChange::Animal::Rewrite;
    c.animal = r;
    c.animal_before = before;
    if (asset_) {
      DKS::Rec asset = *asset_;
      c.asset_op = AnimalChange::Asset::Rewrite;
      c.asset_before = asset;
      set_disposal(asset, r, f);
      c.asset = asset;
    }
    const Stored stored = store(gks_, ks_, c, loaded_);
    if (common::changed_since_loaded(stored.status)) {
      if (common::ask_to_load_again(*this)) bcdh_return();
      return false;
    }
    if (!stored.failed.empty()) message_box(stored.failed);
    else if (!asset_) message_box(sj("固定資産マスタが無いため、乳用牛マスタのみ更新しました。"));
    return stored.failed.empty();
  }

  common::FileIds ids_;
  files::KeyedFile cms_{SCMS::decl()}, krs_{SKRS::decl()}, kr_{SKR::decl()}, kt_{DKT::decl()}, ks_{DKS::decl()},
      gks_{DGKS::decl()};
  std::optional<FiscalYear> fy_;
  std::vector<std::string> eras_;
  int life_ = 0, settings_class_ = 0;
  std::optional<DGKS::Rec> shown_;
  std::optional<DKS::Rec> asset_;
  std::optional<Asset> base_;
  // The animal shown and its fixed-asset record, as the page loaded them for the sale.
  files::Loaded loaded_;
};

}  // namespace

void register_hrb440c(ModuleRegistrar& r) { r.add<HRB440C>("HRB440C"); }

}  // namespace hrb::assets::cattle
