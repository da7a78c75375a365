// The fixed-asset table screen HRB960 (固定資産テーブル保守): one record at a time of the current
// company's fixed-asset table or of the model table new companies copy theirs from.  The user
// picks a processing kind (1 create, 2 change, 3 delete) and the file (1 the company's, 2 the
// model), types an account code, sees or types the name, limit rate, residual ratio and maximum
// residual value, and registers with F2.  F4 opens the rate-table screen HRB961.
//
// F2 registers what the fields hold: kind 1 adds the record, kind 2 changes the record of the
// code; with no kind chosen, or kind 3 (a delete is done by its lookup), it writes nothing.  A
// create of a code that exists, or a change of one that does not, is told in the screen's words
// and the screen stays, what was typed kept; another program holding the table is told as the
// table in use, and a store that fails (a full disk) by its kind and code, nothing of it stored,
// and the screen stays; a read of the table that fails closes it.  A path the control file could
// not be read for is told as that file.
#include "assets/HRB960/hrb960.h"

#include <functional>

#include "assets/common/masters.h"
#include "common/file_ids.h"
#include "common/changed_since_loaded.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/records/djm.h"
#include "common/records/dkt.h"
#include "common/records/rb961_410_interface.h"
#include "common/records/skr.h"
#include "common/records/sktm.h"
#include "common/screen_fit.h"
#include "common/whole_change.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/form/binding.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using namespace form;
using files::OpenMode;

constexpr Row kForm[] = {
    screen("HRB960", "固定資産テーブル保守", {120, 90, 590, 400}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    field("GD-JMCD", {20, 14, 60, 20}, "999999").display_only(),
    edit("GD-JMNAM", {90, 14, 330, 20}).display_only(),
    label("LABEL1", {20, 50, 90, 20}, "処理区分"),
    field("GI-SYORIKB", {110, 48, 24, 22}, "9"),
    label("LABEL2", {145, 50, 280, 20}, "（１：作成、２：修正、３：削除）"),
    label("LABEL3", {20, 80, 90, 20}, "選　択"),
    field("GI-SENTAKU", {110, 78, 24, 22}, "9"),
    label("LABEL4", {145, 80, 330, 20}, "（１：ﾕｰｻﾞｰﾌｧｲﾙ、２：ﾓﾃﾞﾙﾌｧｲﾙ）"),
    group_box("FRAME1", {15, 112, 555, 190}, "名　称"),
    label("LABEL5", {30, 138, 100, 20}, "科目コード"),
    field("GI-CODE", {140, 136, 40, 22}, "999"),
    label("LABEL6", {30, 168, 100, 20}, "名　称"),
    edit("GI-SYURUI", {140, 166, 120, 22}).max_bytes(12).ime(Ime::On),
    label("LABEL7", {30, 198, 100, 20}, "償却限度率"),
    field("GI-SYOGEN", {140, 196, 40, 22}, "ZZZ"),   // zero shown blank
    label("LABEL8", {185, 198, 20, 20}, "%"),
    label("LABEL9", {30, 228, 100, 20}, "残存割合率"),
    field("GI-ZANWARI", {140, 226, 40, 22}, "ZZZ"),
    label("LABEL10", {185, 228, 20, 20}, "%"),
    label("LABEL11", {30, 258, 100, 20}, "最大残存価額"),
    // Eleven digits, as the table keeps them: a value the model holds whole is shown whole, and
    // a change registered over it never cuts it.
    field("GI-SZANGAK", {140, 256, 110, 22}, "-ZZ,ZZZ,ZZZ,ZZ9"),
    label("LABEL12", {255, 258, 120, 20}, "（０の時無効）"),
};

// Function-key captions; a key whose caption begins with "PF" is disabled.
constexpr std::string_view kKeys[] = {"説　明", "登　録", "PF3", "新償却率", "PF5", "PF6",
                                      "PF7",    "PF8",    "PF9", "PF10",     "PF11", "終　了"};

const std::string& title(bool model) {
  static const std::string t[] = {sj("固定資産テーブル保守"), sj("固定資産テーブルモデル保守")};
  return t[model];
}

// The code typed, the key of the record the registration writes.
constexpr Binding kKey[] = {{"GI-CODE", DKT::KT_KMCD}};
// The entry fields and the fields of the fixed-asset table's record each shows and stores.
constexpr Binding kEntry[] = {{"GI-SYURUI", DKT::KT_SYURUI}, {"GI-SYOGEN", DKT::KT_SYOGEN},
                              {"GI-ZANWARI", DKT::KT_ZANWARI}, {"GI-SZANGAK", DKT::KT_SZANGAK}};

class HRB960 : public Program {
 public:
  explicit HRB960(Runtime& rt) : Program(rt, assets::with_function_keys(kForm, 330, 45)), kt_(DKT::decl()), ktm_(SKTM::decl()), kr_(SKR::decl()) {
    on("HRB960-START", [] {});
    on("HRB960-OPENED", &HRB960::opened);
    on("HRB960-CLOSE", &HRB960::closing);
    on("HRB960-CLOSECHILD", [] {});
    on("GI-SYORIKB-RETURN", &HRB960::syorikb_return);
    on("GI-SENTAKU-RETURN", &HRB960::sentaku_return);
    on("GI-CODE-RETURN", &HRB960::code_return);
    on("GI-SYURUI-RETURN", [this] { field("GI-SYOGEN").set_focus(); });
    on("GI-SYOGEN-RETURN", [this] { field("GI-ZANWARI").set_focus(); });
    on("GI-ZANWARI-RETURN", [this] { field("GI-SZANGAK").set_focus(); });
    on("PF1-CLICK", [this] { common::help_key(*this); });
    on("PF2-CLICK", &HRB960::pf2_click);
    on("PF4-CLICK", &HRB960::pf4_click);
    on_close("PF12");
    stores_into(kKey);
    stores_into(kEntry);
    takes_record([this] { return entry_record(); });
  }

 private:
  // Opens a table for update (made empty when missing).  False (after the message, the screen
  // closing) when it cannot be used: the control file that could not be read for its path is told
  // as that file.
  bool open_update(files::KeyedFile& f, const char* id, std::string_view failure) {
    const assets::MasterOpen o = assets::open_update(f, ids_, id);
    if (o.status.ok()) return true;
    if (o.status != files::status::kMissing) message_box(common::own_failure_text(failure, o.fid, o.status));
    close_myself();
    return false;
  }

  void opened() {
    common::change_reso(*this);
    // The company shown above the tables: none chosen shows none; a master that could not be
    // opened or read is told by its file and kind and the screen closes, before a table is made.
    DJM::Rec jm;
    if (common::open_company_master(*this, jm_, ids_, OpenMode::Input, jm) == common::MasterOpening::Failed) {
      close_myself();
      return;
    }
    if (!open_update(kt_, "DKT ", "固定資産マスタテーブルオープンエラー")) return;
    if (!open_update(ktm_, "SKTM", "固定資産マスタテーブルモデルオープンエラー")) return;
    if (!open_update(kr_, "SKR ", "固定資産償却率マスタオープンエラー")) return;
    field("GD-JMCD").set_value(jm.get(DJM::JM_JCOD));
    field("GD-JMNAM").set_text(jm.get(DJM::JM_NAME));
    assets::set_function_keys(*this, kKeys);
    field("GI-SENTAKU").set_value(1);
    field("GI-SYORIKB").set_focus();
  }

  void closing() {
    for (files::KeyedFile* f : {&jm_, &kt_, &ktm_, &kr_})
      if (f->is_open()) files::ignore(f->close(), "the screen is closing");
  }

  bool model() const { return field("GI-SENTAKU").value() == Decimal(2); }
  files::KeyedFile& table() { return model() ? ktm_ : kt_; }
  int code() const { return static_cast<int>(field("GI-CODE").value().to_int() % 1000); }
  // The record the registration writes: the code and the entry fields.
  DKT::Rec entry_record() const {
    DKT::Rec r;
    take_fields(*this, kKey, r);
    take_fields(*this, kEntry, r);
    return r;
  }
  void clear_values() {
    for (const Binding& b : kEntry) field(b.control).set_text("");
  }
  // A table that failed with `st` at the call of `step`: held by another program past the wait
  // ("93") it is told as in use and the screen stays, to be tried again; otherwise the table is
  // unusable and the screen closes.
  void file_error(files::FileStatus st, files::FailedCall::Kind step = files::FailedCall::Kind::Read) {
    if (st == files::status::kLocked) {
      message_box(common::in_use_retry_text(common::label_of(model() ? "SKTM" : "DKT "), {}, st));
      return;
    }
    message_box(common::own_failure_text(model() ? "固定資産マスタテーブルモデルオープンエラー" : "固定資産マスタテーブルオープンエラー",
                                         model() ? "SKTM" : "DKT ", st, step));
    close_myself();
  }

  void syorikb_return() {
    const Decimal v = field("GI-SYORIKB").value();
    if (v != Decimal(1) && v != Decimal(2) && v != Decimal(3)) {
      message_box(sj("処理区分の選択が間違っています"));
      return;
    }
    kind_ = static_cast<int>(v.to_int());
    loaded_.clear();
    field("GI-CODE").set_text("");
    clear_values();
    field("GI-SENTAKU").set_focus();
  }

  void sentaku_return() {
    const Decimal v = field("GI-SENTAKU").value();
    if (v != Decimal(1) && v != Decimal(2)) {
      message_box(sj("選択区分の内容が間違っています"));
      return;
    }
    field("GI-CODE").set_focus();
  }

  void code_return() {
    DKT::Rec key;
    key.set(DKT::KT_KMCD, code());
    // A record taken up for a change or a deletion is loaded for it: its store goes over the
    // record only as the screen showed it.
    loaded_.clear();
    const files::Got<DKT::Rec> got = kind_ == 1 ? table().get(key) : loaded_.get(table(), key);
    if (got.failed()) return file_error(got.status());
    const bool found = got.read();
    if (kind_ == 1) {
      if (found) {
        message_box(sj("その科目コードはすでに作成されています"));
        return;
      }
      clear_values();
      field("GI-SYURUI").set_focus();
      return;
    }
    if (!found) {
      message_box(sj("その科目コードは作成されていません"));
      return;
    }
    show_fields(*this, kEntry, *got);
    if (kind_ == 3) {
      if (delete_record()) clear_values();
      return;
    }
    field("GI-SYURUI").set_focus();
  }

  bool delete_record() {
    if (message_box(sj("この内容を削除しますか？"), title(model()), box::YesNo | box::IconQuestion) != box::IdYes)
      return false;
    if (!shown_loaded()) return false;
    DKT::Rec r;
    r.set(DKT::KT_KMCD, code());
    return stored([&](files::KeyedFile& f) { return f.remove(r); }, files::FailedCall::Kind::Remove);
  }

  // The change `change` makes to the table shown, stored as one (common::WholeChange): its write
  // lock first, then the change, committed by the screen itself so that a commit that fails (a
  // full disk) is told by the file's kind with its code, nothing of it stored, the screen kept (a
  // table another program holds told as in use, to be tried again).  A record not there ("23")
  // passes a deletion and is told for a change; a key taken ("22") is told as the code already
  // made.  True when stored.
  // Under the lock the record as the screen loaded it (for a change or a deletion) is compared with
  // what the table holds: another program's change of it since stores nothing, told, with the
  // offer to show it again.
  bool stored(const std::function<files::FileStatus(files::KeyedFile&)>& change, files::FailedCall::Kind step) {
    files::KeyedFile& f = table();
    common::WholeChange whole({&f});
    files::FileStatus st = files::status::kOk;
    if (whole.lock(loaded_)) {
      st = change(f);
      if (st == files::status::kDuplicateKey || st == files::status::kNotFound) files::abandon_unit({&f});
      else (void)whole.stops(st, f);
    }
    if (st == files::status::kDuplicateKey) {
      message_box(sj("その科目コードはすでに作成されています"));
      return false;
    }
    if (st == files::status::kNotFound && step != files::FailedCall::Kind::Remove) {
      message_box(sj("その科目コードは作成されていません"));
      return false;
    }
    if (whole.changed()) {
      if (common::ask_to_load_again(*this)) code_return();
      return false;
    }
    if (whole.commit()) return true;
    message_box(whole.text(sj(model() ? "固定資産マスタテーブルモデル書込エラー" : "固定資産マスタテーブル書込エラー")));
    return false;
  }

  // A change or a deletion goes over the record the screen loaded: a code (or a table) typed
  // over since, without its Enter, is taken as its Enter takes it (that record shown, nothing
  // stored).  True when the record of the code shown is the one loaded.
  bool shown_loaded() {
    for (const DKT::Rec& r : loaded_.records<DKT::Rec>(table()))
      if (r.get_int(DKT::KT_KMCD) == code()) return true;
    code_return();
    return false;
  }

  void pf2_click() {
    // Registration needs a create or change kind: a delete is done by its lookup, and with no
    // kind chosen F2 would rewrite a record nobody asked to change.
    if (kind_ != 1 && kind_ != 2) {
      message_box(sj("処理区分の選択が間違っています"));
      field("GI-SYORIKB").set_focus();
      return;
    }
    const bool m = model();
    const char* question = kind_ == 1 ? (m ? "固定資産テーブルモデルを作成しますか？" : "固定資産テーブルを作成しますか？")
                                      : (m ? "固定資産テーブルモデルを修正しますか？" : "固定資産テーブルを修正しますか？");
    if (message_box(sj(question), title(m), box::YesNo | box::IconQuestion) != box::IdYes) return;
    if (kind_ == 2 && !shown_loaded()) return;
    const DKT::Rec r = entry_record();
    // A code that is there for a create, or not there for a change, is the user's to correct:
    // told, the screen kept; so is a store that failed, nothing of it stored.
    if (!stored([&](files::KeyedFile& f) { return kind_ == 1 ? f.write(r) : f.rewrite(r); }, files::FailedCall::Kind::Write)) return;
    if (kind_ == 1) {
      field("GI-CODE").set_text("");
      clear_values();
    }
    field("GI-CODE").set_focus();
  }

  void pf4_click() {
    shared::record<RB961_410_INTERFACE>().set(RB961_410_INTERFACE::VALUE, 0);
    open_screen("HRB960.DLL", "HRB961");
  }

  common::FileIds ids_;
  files::KeyedFile jm_{DJM::decl()};
  files::KeyedFile kt_, ktm_, kr_;
  int kind_ = 0;
  files::Loaded loaded_;   // the record taken up for a change or a deletion, as loaded
};

}  // namespace

void register_hrb960(form::ModuleRegistrar& r) { r.add<HRB960>("HRB960"); }

}  // namespace hrb
