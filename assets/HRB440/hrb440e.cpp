// The basic settings HRB440E (乳用牛基本設定), page 5 of the dairy-cattle hub: the settings record
// of the dairy-cattle master (this year's value at birth, this and next year's monthly feed cost,
// the asset class of dairy cattle with its name from the fixed-asset table, their useful life).
// Opening it makes the company's empty dairy-cattle master when there is none.  A useful life the
// rate tables hold no rate for is refused on saving: every transfer of an animal would fail on it.
#include "assets/HRB440/pages.h"
#include "assets/common/masters.h"
#include "assets/engine/depreciation.h"
#include "assets/engine/rate_tables.h"
#include "common/changed_since_loaded.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/in_use.h"
#include "common/opening.h"
#include "common/records/djm.h"
#include "common/unreadable.h"
#include "common/whole_change.h"
#include "common/records/dgks.h"
#include "common/records/dkt.h"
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

constexpr Row kForm[] = {
    screen("HRB440E", "乳用牛基本設定", {0, 0, 640, 460}).fit(FitClass::Class0).font(kFont, 12),
    group_box("GROUP2", {110, 70, 420, 230}),
    label("LABEL1", {140, 95, 150, 20}, " 本年度生まれ落ち価格"),
    field("GBIRGAK", {300, 95, 120, 20}, "---,---,---,---"),
    label("LABEL2", {140, 130, 150, 20}, "本年度月額飼料費"),
    field("GFDMGAK", {300, 130, 100, 20}, "--,---,---B"),
    label("LABEL3", {140, 165, 150, 20}, "来年度月額飼料費"),
    field("GFDMGAKN", {300, 165, 100, 20}, "--,---,---B"),
    label("LABEL4", {140, 200, 150, 20}, "資産コード"),
    field("GSSCD", {300, 200, 40, 20}, "ZZZ"),
    field("GSSNM", {345, 200, 110, 20}, "X(12)").display_only(),
    label("LABEL5", {140, 235, 150, 20}, "耐用年数"),
    field("GTNENSU", {300, 235, 40, 20}, "ZZZ"),
    label("LABEL6", {345, 235, 20, 20}, "年"),
    label("LABEL7", {120, 270, 400, 20}, "※来年度月額飼料費は、年度更新するまでに入力して下さい。"),
};

constexpr std::string_view kKeys[] = {"説明", "PF2", "PF3", "PF4", "PF5", "PF6", "PF7", "PF8", "PF9", "PF10", "PF11", "終了"};

constexpr int kDefaultClass = 280;
constexpr int kDefaultLife = 6;

// The settings' entry fields and the fields of the settings record each shows and stores (an
// empty record proposes the default class, and the default life in place of none).
constexpr Binding kSettings[] = {{"GBIRGAK", DGKS::GKSZ_BIRGAK}, {"GFDMGAK", DGKS::GKSZ_FDMGAK},
                                 {"GFDMGAKN", DGKS::GKSZ_FDMGAKN}, {"GSSCD", DGKS::GKSZ_SSCD},
                                 {"GTNENSU", DGKS::GKSZ_TNENSU}};

class HRB440E : public Program {
 public:
  explicit HRB440E(Runtime& rt) : Program(rt, page_form(kForm, kKeys)) {
    on("HRB440E-START", [] {});
    on("HRB440E-OPENED", [this] { opened(); });
    on("HRB440E-CLOSE", [this] { close_files(); });
    on("GBIRGAK-RETURN", [this] { field("GFDMGAK").set_focus(); });
    on("GFDMGAK-RETURN", [this] { field("GFDMGAKN").set_focus(); });
    on("GFDMGAKN-RETURN", [this] { field("GSSCD").set_focus(); });
    on("GSSCD-RETURN", [this] {
      if (class_checked() == Outcome::Passed) field("GTNENSU").set_focus();
    });
    on("GTNENSU-RETURN", [this] { file_update(); });
    on("GTNENSU-EDIT", [] {});
    on("PF1-CLICK", [this] { common::help_key(*this); });
    // The settings are stored first; the screen closes whatever was answered and whether they
    // were stored, but for a store a failing call stopped: told, it stays with what was typed.
    on_end_taking_typed("PF12", [this] {
      if (file_update() != Outcome::Failed && !screen().closing()) close_myself();
    });
    stores_into(kSettings);
    takes_record([this] { return taken(DGKS::new_settings()); });
  }

 private:
  // A file that does not open, a company master or settings that cannot be read, is told by its
  // name and kind and the screen closes: settings shown blank, or a life checked against no
  // fiscal year, would be stored over the company's own.
  void opened() {
    common::change_reso(*this);
    // The rate tables a life is checked against: a missing one knows no life; one that does not
    // open is told, never taken for a missing one, which would let any life through.
    const common::NamedOpen files[] = {
        common::named_open(kt_, ids_, "DKT ", OpenMode::Input), input_or_missing(kr_, ids_, "SKR "),
        input_or_missing(krs_, ids_, "SKRS"),
        common::named_open(ids_, "DGKS", [this](const std::string& path) { return open_update(gks_, path); })};
    const common::OpenBoxes boxes = common::open_boxes(*this);
    if (!common::open_in_order(files, [this] { close_files(); }, boxes.retry, boxes.tell)) return close_myself();
    if (!company_year(*this, ids_, fy_)) return;
    show_head(*this);
    if (!load_settings()) return close_myself();
    field("GBIRGAK").set_focus();
  }

  // The settings record loaded for the change and shown (none yet: the default class), the
  // store going over it only as shown.  False when a read failed, told.
  bool load_settings() {
    const files::Got<DGKS::Rec> checked = files::get_checked(gks_, DGKS::new_settings());
    if (told_failed(*this, checked, "DGKS", ids_)) return false;
    loaded_.clear();
    const files::Got<DGKS::Rec> got = loaded_.get(gks_, DGKS::new_settings());
    if (told_failed(*this, got, "DGKS", ids_)) return false;
    DGKS::Rec s = DGKS::new_settings();
    if (got) s = *got;
    else s.set(DGKS::GKSZ_SSCD, kDefaultClass);
    show_fields(*this, kSettings, s);
    const files::Got<std::string> name = kind_name(kt_, asset_class());
    if (told_failed(*this, name, "DKT ", ids_)) return false;
    field("GSSNM").set_text(name ? *name : std::string{});
    if (s.get_int(DGKS::GKSZ_TNENSU) == 0) field("GTNENSU").set_value(kDefaultLife);
    return true;
  }

  void close_files() {
    for (files::KeyedFile* f : {&kt_, &gks_, &kr_, &krs_})
      if (f->is_open()) files::ignore(f->close(), "the screen is closing");
  }

  int asset_class() const { return static_cast<int>(digits(field("GSSCD"), 3)); }

  // How a check or the store came out: passed (the settings stored), refused for what was typed
  // or answered No, or stopped by a call the disk failed; each refusal and failure told.
  enum class Outcome { Passed, Refused, Failed };

  // The class is one the fixed-asset table names; a table that cannot be read is told as that
  // read, never as a code it does not hold.
  Outcome class_checked() {
    const char* wrong = nullptr;
    std::string name;
    if (asset_class() == 0) {
      wrong = "資産コードを入力して下さい！";
    } else if (const files::Got<std::string> got = kind_name(kt_, asset_class()); told_failed(*this, got, "DKT ", ids_)) {
      field("GSSCD").set_focus();
      return Outcome::Failed;
    } else if (!got || got->empty()) {
      wrong = "固定資産テーブルに無いコードです！";
    } else {
      name = *got;
    }
    field("GSSNM").set_text(name);
    if (!wrong) return Outcome::Passed;
    message_box(sj(wrong));
    field("GSSCD").set_focus();
    return Outcome::Refused;
  }

  // A useful life of 2 years or more that the rate tables hold a straight-line rate for, in the
  // set in force at the start of the fiscal year.  A table that could not be read is told as that
  // read and refuses too: the life is not known to have a rate.
  Outcome life_checked() {
    const int life = static_cast<int>(digits(field("GTNENSU"), 3));
    const FileRateTables rates(kr_, krs_);
    const std::int32_t on = fy_ ? fy_->first_day : 0;
    const Result<Rates> r = lookup_rates(rates, {common::kWesternLetter, on, life, kStraight});
    // A life below 2 is BadLife too.
    if (r || (r.reason() != Reason::BadLife && r.reason() != Reason::RatesUnread)) return Outcome::Passed;
    message_box(assets::refusal_text(r.refusal()));
    field("GTNENSU").set_focus();
    return r.reason() == Reason::RatesUnread ? Outcome::Failed : Outcome::Refused;
  }

  // Asks, checks and stores the settings, and closes the screen once they are stored.  A store
  // that failed has been told; the screen stays, what was typed kept, to store again.
  Outcome file_update() {
    if (digits(field("GTNENSU"), 3) == 0) field("GTNENSU").set_value(kDefaultLife);
    if (message_box(sj("基本設定を更新しますか？"), sj("乳用牛基本設定"), box::YesNo | box::IconQuestion) != box::IdYes) {
      field("GBIRGAK").set_focus();
      return Outcome::Refused;
    }
    if (const Outcome c = class_checked(); c != Outcome::Passed) return c;
    if (const Outcome l = life_checked(); l != Outcome::Passed) return l;
    if (!gks_update().ok()) return Outcome::Failed;
    close_myself();
    return Outcome::Passed;
  }

  // The settings record `s` with the entry fields taken into it.
  DGKS::Rec taken(DGKS::Rec s) const {
    take_fields(*this, kSettings, s);
    return s;
  }

  // The settings record read again under the file's write lock, the fields into it, and the
  // commit, as one change (common::WholeChange): a failure of the file on the way or at the
  // commit stores nothing and is told with its code and kind, another program's hold as the file
  // in use.  Under the lock the settings as the page loaded them are compared with what the file
  // holds: another program's change of them since stores nothing, told, with the offer to load
  // them again.
  files::FileStatus gks_update() {
    common::WholeChange change({&gks_});
    const char* own = "乳用牛基本設定を更新できませんでした！";
    if (change.lock(loaded_)) {
      const files::Got<DGKS::Rec> read = files::get_checked(gks_, DGKS::new_settings());
      if (!change.stops(read.status(), gks_)) {
        const bool exists = read.read();
        if (!exists) own = "乳用牛基本設定を作成できませんでした！";
        const DGKS::Rec s = taken(exists ? *read : DGKS::new_settings());
        (void)change.refuses(exists ? gks_.rewrite(s) : gks_.write(s), gks_);
      }
    }
    if (change.commit()) return files::status::kOk;
    if (!change.changed()) message_box(change.text(sj(own)));
    else if (common::ask_to_load_again(*this)) {
      // Settings that cannot be read again close the page, as at its opening.
      if (load_settings()) field("GBIRGAK").set_focus();
      else close_myself();
    }
    return change.status();
  }

  common::FileIds ids_;
  files::KeyedFile kt_{DKT::decl()}, gks_{DGKS::decl()}, kr_{SKR::decl()}, krs_{SKRS::decl()};
  std::optional<FiscalYear> fy_;
  // The settings record as the page loaded it (or that it found none).
  files::Loaded loaded_;
};

}  // namespace

void register_hrb440e(ModuleRegistrar& r) { r.add<HRB440E>("HRB440E"); }

}  // namespace hrb::assets::cattle
