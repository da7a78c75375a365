// The dairy-cattle management settings screen HRB962 (減価償却（乳用牛）管理マスタ保守): the
// settings record "000000" of the company's dairy-cattle file: the standard value at birth, the
// monthly feed cost of this year and of next year, the asset code and useful life of dairy
// cattle.  Kind 1 shows the stored settings, F2 writes them, kind 0 ends.
//
// A write that the file refuses is told and the fields are kept for another try.  Settings that
// cannot be read (a read or a lock the system fails, another program's lock) are told, and F2
// stores nothing until they read: the blank fields would be stored over them.
#include "assets/common/masters.h"
#include "common/changed_since_loaded.h"
#include "common/file_ids.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/records/cmk.h"
#include "common/records/dgks.h"
#include "common/records/djm.h"
#include "common/records/scms.h"
#include "common/screen_fit.h"
#include "common/whole_change.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/form/binding.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using namespace form;
using files::OpenMode;

constexpr Row kForm[] = {
    screen("HRB962", "減価償却（乳用牛）管理マスタ保守", {100, 80, 642, 460}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    field("GD-JMCD", {30, 20, 70, 22}, "999999").display_only(),
    edit("GD-JMNAM", {110, 20, 340, 22}).display_only(),
    label("LABEL1", {30, 64, 110, 20}, "処理区分"),
    field("GI-SYORIKB", {150, 62, 24, 22}, "9"),
    label("LABEL2", {185, 64, 250, 20}, "（１：保守、０：終了）"),
    label("LABEL3", {60, 120, 170, 20}, "生まれ落ち価格"),
    field("GI-BIRGAK", {240, 118, 140, 22}, "---,---,---,--9"),
    label("LABEL4", {60, 160, 170, 20}, "本年度月額資料費"),
    field("GI-FDMGAK", {240, 158, 100, 22}, "--,---,--9"),
    label("LABEL5", {60, 200, 170, 20}, "来年度月額資料費"),
    field("GI-FDMGAKN", {240, 198, 100, 22}, "--,---,--9"),
    label("LABEL6", {60, 240, 170, 20}, "乳用牛資産コード"),
    field("GI-SSCD", {240, 238, 40, 22}, "999"),
    label("LABEL7", {60, 280, 170, 20}, "乳用牛耐用年数"),
    field("GI-TNENSU", {240, 278, 40, 22}, "ZZ9"),
    label("LABEL8", {285, 280, 30, 20}, "年"),
};

constexpr std::string_view kKeys[] = {"PF1", "登　録", "PF3", "PF4", "PF5", "PF6",
                                      "PF7", "PF8",    "PF9", "PF10", "PF11", "終　了"};
// The settings' entry fields, in their Enter order, and the fields of the settings record.
constexpr Binding kSettings[] = {{"GI-BIRGAK", DGKS::GKSZ_BIRGAK}, {"GI-FDMGAK", DGKS::GKSZ_FDMGAK},
                                 {"GI-FDMGAKN", DGKS::GKSZ_FDMGAKN}, {"GI-SSCD", DGKS::GKSZ_SSCD},
                                 {"GI-TNENSU", DGKS::GKSZ_TNENSU}};

class HRB962 : public Program {
 public:
  explicit HRB962(Runtime& rt) : Program(rt, assets::with_function_keys(kForm, 390, 50)) {
    on("HRB962-START", [] {});
    on("HRB962-OPENED", &HRB962::opened);
    on("HRB962-CLOSE", &HRB962::closing);
    on("GI-SYORIKB-RETURN", &HRB962::syorikb_return);
    for (int i = 0; i < 5; ++i) {
      const std::string_view next = kSettings[(i + 1) % 5].control;
      on(std::string(kSettings[i].control) + "-RETURN", [this, next] { field(next).set_focus(); });
    }
    on("PF1-CLICK", [] {});
    on("PF2-CLICK", &HRB962::pf2_click);
    on_close("PF12");
    stores_into(kSettings);
    takes_record([this] { return settings_record(); });
  }

 private:
  void opened() {
    common::change_reso(*this);
    files::ignore(cmk_.open(ids_.fget_prc("SCMK"), OpenMode::Input), "opened for the company's paths only");
    files::ignore(cms_.open(ids_.fget_prc("SCMS"), OpenMode::Input), "opened, not read");
    // The company shown above the settings: none chosen shows none; a master that could not be
    // opened or read is told by its file and kind and the screen closes.
    DJM::Rec jm;
    if (common::open_company_master(*this, jm_, ids_, OpenMode::Input, jm) == common::MasterOpening::Failed) {
      close_myself();
      return;
    }
    if (const assets::MasterOpen o = assets::open_update(gks_, ids_, "DGKS"); !o.status.ok()) {
      if (o.status != files::status::kMissing)
        message_box(common::own_failure_text("減価償却（乳用牛）管理マスタオープンエラー", o.fid, o.status));
      close_myself();
      return;
    }
    field("GD-JMCD").set_value(jm.get(DJM::JM_JCOD));
    field("GD-JMNAM").set_text(jm.get(DJM::JM_NAME));
    assets::set_function_keys(*this, kKeys);
    field("GI-SYORIKB").set_focus();
  }

  void closing() {
    files::ignore(cmk_.is_open() ? cmk_.close() : files::status::kOk, "the screen is closing");
    for (files::KeyedFile* f : {&cms_, &jm_, &gks_})
      if (f->is_open()) files::ignore(f->close(), "the screen is closing");
  }

  // The settings record as F2 writes it: the entry fields taken into an empty one.
  DGKS::Rec settings_record() const {
    DGKS::Rec r = DGKS::new_settings();
    take_fields(*this, kSettings, r);
    return r;
  }

  void blank_settings() {
    for (const Binding& b : kSettings) field(b.control).set_text("");
  }

  void syorikb_return() {
    const Decimal v = field("GI-SYORIKB").value();
    if (v != Decimal(0) && v != Decimal(1)) {
      message_box(sj("処理区分の選択が間違っています"));
      return;
    }
    if (v == Decimal(0)) {
      close_myself();
      return;
    }
    show_settings();
  }

  // The stored settings shown, loaded for the change: F2 stores over them only as shown.
  void show_settings() {
    files::Got<DGKS::Rec> r = files::get_checked(gks_, DGKS::new_settings());
    loaded_.clear();
    if (!r.failed()) r = loaded_.get(gks_, DGKS::new_settings());
    unread_ = r.failed() ? r.status() : files::status::kOk;
    if (!unread_.ok()) {
      blank_settings();
      message_box(assets::read_failure_text("DGKS", unread_));
      return;
    }
    if (r) show_fields(*this, kSettings, *r);
    else blank_settings();
    field("GI-BIRGAK").set_focus();
  }

  void pf2_click() {
    if (!unread_.ok()) {
      message_box(assets::read_failure_text("DGKS", unread_));
      field("GI-SYORIKB").set_focus();
      return;
    }
    if (message_box(sj("減価償却（乳用牛）管理マスタを作成しますか？"), sj("減価償却（乳用牛）管理マスタ保守"),
                    box::YesNo | box::IconQuestion) != box::IdYes)
      return;
    // One change (common::WholeChange): the record read under the file's lock, then written or
    // rewritten and committed; a failure on the way or at the commit stores nothing and is told,
    // the fields kept.  Under the lock the settings shown are compared with what the file holds:
    // another program's change of them since stores nothing, told, with the offer to show them
    // again.
    common::WholeChange change({&gks_});
    files::FileStatus st = files::status::kOk;
    if (change.lock(loaded_)) {
      st = files::get_checked(gks_, DGKS::new_settings()).status();
      if (!change.stops(st, gks_)) {
        const DGKS::Rec r = settings_record();
        st = st.ok() ? gks_.rewrite(r) : gks_.write(r);
        (void)change.stops(st, gks_);
      }
    }
    if (change.changed()) {
      if (common::ask_to_load_again(*this)) show_settings();
      return;
    }
    if (!change.commit() || !st.ok()) {
      message_box(change.stopped() ? change.text(sj("エラー")) : common::failure_text(st, common::label_of("DGKS"), sj("エラー")));
      return;
    }
    loaded_.clear();
    blank_settings();
    field("GI-SYORIKB").set_focus();
  }

  common::FileIds ids_;
  files::RelativeFile cmk_{CMK::kSize};
  files::KeyedFile cms_{SCMS::decl()}, jm_{DJM::decl()}, gks_{DGKS::decl()};
  files::FileStatus unread_;   // the settings' read that failed, until they read
  files::Loaded loaded_;       // the settings as kind 1 showed them (or that there were none)
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::HRB962>("HRB962"); }
