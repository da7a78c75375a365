// The management file editor HRB910 (コントロールファイル保守（サーバー）): a maintenance tool, opened
// from outside the system by its library and screen name, over the one record of the management
// file S0000CMS.DAT: the association's name and comment, the two accounting-style flags, the
// master password and the five rows of the era table.  F2 checks the flags, asks, writes record
// "1" (or rewrites it, keeping every byte the screen does not show) and closes; F12 closes
// without saving.  The screen is not fitted to the display.
//
// The file is made when it is missing.  Any other failure to open or read it as the screen opens
// is told with its status and the file's name, and the screen closes: its fields would show the
// initial values as the file's.  A read that fails at F2 is told and the screen stays open, nothing
// written.
#include <optional>

#include "common/changed_since_loaded.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/records/scms.h"
#include "common/stores_over.h"
#include "common/whole_change.h"
#include "runtime/decimal/decimal.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/form/binding.h"
#include "runtime/form/definition.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb::company {
namespace {

using namespace form;
using files::OpenMode;

constexpr int kEras = 5;   // the rows of the era table this screen keeps

constexpr Column kEraColumns[] = {
    text_column("年号区分", 52, 1),
    text_column("年号名称", 58, 4),
    column("対西暦偏差", 68, "----9"),
};

constexpr Row kForm[] = {
    screen("HRB910", "コントロールファイル保守（サーバー）", {0, 0, 639, 476})
        .font("ＭＳ Ｐゴシック", 12)
        .background(colors::grey),
    label("LABEL4", {20, 70, 90, 20}, "ケヤキ会名＆ｺﾒﾝﾄ"),
    label("LABEL5", {20, 130, 89, 20}, "一般会計区分"),
    label("LABEL6", {20, 170, 90, 20}, "ケヤキ会 区 分"),
    label("LABEL7", {20, 210, 90, 20}, "マスタﾊﾟｽﾜｰﾄﾞ"),
    edit("GNAME", {120, 70, 330, 20}).max_bytes(40),
    label("LABEL8", {170, 130, 230, 20}, "（１：一般会計有り、０：一般会計無し）"),
    label("LABEL9", {170, 170, 260, 22}, "（１：ケヤキ会会計有り、０：ケヤキ会会計無し）"),
    field("GKKKBN", {120, 130, 20, 20}, "9"),
    field("GMKKBN", {120, 170, 20, 20}, "9"),
    field("GPSWD", {120, 210, 60, 20}, "X(8)").masked().ime(Ime::Off),
    fkey("PF1", Key::F1, {10, 430, 50, 20}, "説　明"),
    fkey("PF2", Key::F2, {60, 430, 50, 20}, "登　録"),
    fkey("PF3", Key::F3, {120, 430, 50, 20}, "F3"),
    fkey("PF4", Key::F4, {170, 430, 50, 20}, "F4"),
    fkey("PF5", Key::F5, {220, 430, 50, 20}, "F5"),
    fkey("PF6", Key::F6, {270, 430, 50, 20}, "F6"),
    fkey("PF7", Key::F7, {320, 430, 50, 20}, "F7"),
    fkey("PF8", Key::F8, {370, 430, 50, 20}, "F8"),
    fkey("PF9", Key::F9, {420, 430, 50, 20}, "F9"),
    fkey("PF10", Key::F10, {470, 430, 50, 20}, "F10"),
    fkey("PF11", Key::F11, {520, 430, 50, 20}, "F11"),
    fkey("PF12", Key::F12, {570, 430, 50, 20}, "終　了"),
    grid("TABLE1", {120, 260, 215, 130}, kEras, kEraColumns).col0_width(16),
};

// The entry fields and the era table's columns, and the fields of the management master each
// shows and stores (an era row n is entry n of the table).
constexpr Binding kMaster[] = {{"GNAME", SCMS::CMS_NAME}, {"GKKKBN", SCMS::CMS_IPPANKB},
                               {"GMKKBN", SCMS::CMS_DANTAIKB}, {"GPSWD", SCMS::CMS_PSWD}};
constexpr CellBinding kEraCells[] = {
    {"TABLE1", 1, SCMS::CMS_NENGOUKBN}, {"TABLE1", 2, SCMS::CMS_NENGOUNM}, {"TABLE1", 3, SCMS::CMS_NENDIF}};

class HRB910 : public Program {
 public:
  explicit HRB910(Runtime& rt) : Program(rt, FormDef(kForm)), cms_(SCMS::decl()) {
    on("HRB910-START", [] {});
    on("HRB910-OPENED", &HRB910::opened);
    on("HRB910-CLOSE", &HRB910::closing);
    on("GNAME-RETURN", [this] { field("GKKKBN").set_focus(); });
    on("GKKKBN-RETURN", [this] { flag_return("GKKKBN", "一般会計区分が違います！", "GMKKBN"); });
    on("GMKKBN-RETURN", [this] { flag_return("GMKKBN", "ケヤキ会区分が違います！", "GPSWD"); });
    on("GPSWD-RETURN", [this] { field("GNAME").set_focus(); });
    // F1 (説　明) shows the screen's help topic, as on every other screen with that key.
    on("PF1-CLICK", [this] { common::help_key(*this); });
    on("PF2-CLICK", &HRB910::pf2_click);
    on_close("PF12");
    stores_into(kMaster);
    cell_stores_into(kEraCells);
    takes_record([this] {
      SCMS::Rec r;
      take(r);
      return r;
    });
  }

 private:
  static constexpr std::string_view kTitle = "管理マスタ（サーバー）保守";

  void opened() {
    const std::string path = common::FileIds().path("SCMS");
    const files::FileStatus st = cms_.open_or_make(path, OpenMode::IO);
    field("GKKKBN").set_value(1);
    field("GMKKBN").set_value(1);
    if (!st.ok()) {
      // Told and closed: its fields would show the initial values as the file's.
      tell("管理マスタ（サーバー）が開けませんでした！", st, files::FailedCall::Kind::Open);
      close_myself();
      return;
    } else {
      SCMS::Rec key;
      key.set(SCMS::CMS_KEY, 1);
      const files::Got<SCMS::Rec> got = cms_.get(key);
      if (got) show(*got);
      if (got) loaded_ = *got;
      // A record that could not be read is told and the screen closes: its blank fields would
      // be taken for the master's and registered over it.
      if (got.failed()) {
        tell("管理マスタ（サーバー）が読めませんでした！", got.status(), files::FailedCall::Kind::Read);
        close_myself();
        return;
      }
    }
    field("GNAME").set_focus();
  }

  void closing() {
    if (cms_.is_open()) files::ignore(cms_.close(), "the screen is closing");
  }

  // A file failure the user must know of: the message of the step `step` with the file named, its
  // code and kind; a file another program holds past the wait ("93") as the file in use.
  void tell(std::string_view what, files::FileStatus st, files::FailedCall::Kind step) {
    message_box(common::failure_text(st, common::label_of("SCMS"), sj(what), {}, step));
  }

  static bool flag_ok(Decimal v) { return v == Decimal(1) || v == Decimal(2); }

  void flag_return(std::string_view name, std::string_view wrong, std::string_view next) {
    if (!flag_ok(field(name).value())) {
      message_box(sj(wrong));
      field(name).set_focus();
      return;
    }
    field(next).set_focus();
  }

  // CMSDISP: the record into the controls.
  void show(const SCMS::Rec& r) {
    show_fields(*this, kMaster, r);
    for (int n = 1; n <= kEras; ++n) show_cells(*this, kEraCells, r, n, n);
  }

  // CMSTENSOU: the controls into the record; bytes the screen does not show stay as they are.
  // An offset keeps its last four digits and its sign; zero is always stored as positive zero.
  void take(SCMS::Rec& r) const {
    take_fields(*this, kMaster, r);
    for (int n = 1; n <= kEras; ++n) take_cells(*this, kEraCells, r, n, n);
  }

  void pf2_click() {
    if (!flag_ok(field("GKKKBN").value())) {
      message_box(sj("一般会計区分が違います！"));
      field("GKKKBN").set_focus();
      return;
    }
    if (!flag_ok(field("GMKKBN").value())) {
      message_box(sj("ケヤキ会区分が違います！"));
      field("GMKKBN").set_focus();
      return;
    }
    if (message_box(sj("内容を登録しますか？"), sj(kTitle), box::YesNo) != box::IdYes) {
      field("GNAME").set_focus();
      return;
    }
    if (!cms_.is_open()) {
      message_box(sj("管理マスタ（サーバー）が開けませんでした！"));
      field("GNAME").set_focus();
      return;
    }
    // Record "1" read again under the file's write lock, the screen's fields into it, and the
    // commit, as one change: over the record as the screen showed it only (another program's
    // change of what the screen stores since, or a record written since, stores nothing, told
    // with the offer to show it again).
    common::WholeChange change({&cms_});
    if (!change.lock()) {
      tell("管理マスタ（サーバー）が更新出来ませんでした！", change.status(), files::FailedCall::Kind::Write);
      field("GNAME").set_focus();
      return;
    }
    SCMS::Rec key;
    key.set(SCMS::CMS_KEY, 1);
    files::Got<SCMS::Rec> got = cms_.get(key);
    files::FileStatus st = files::status::kOk;
    SCMS::Rec r;
    if (got.failed()) {
      // Nothing could be read: nothing is written, and the screen stays with the user's values.
      files::abandon_unit({&cms_});
      tell("管理マスタ（サーバー）が読めませんでした！", got.status(), files::FailedCall::Kind::Read);
      field("GNAME").set_focus();
      return;
    }
    if (got) {
      r = *got;
    } else {
      // A new record: the key, the screen's values in bytes 1-95 and zero bytes behind them.
      std::fill(r.data(), r.data() + SCMS::kSize, '\0');
      r.set(SCMS::CMS_KEY, 1);
    }
    take(r);
    if (!common::stores_over(change, cms_, loaded_ ? &*loaded_ : nullptr, got ? &*got : nullptr, &r)) {
      if (common::ask_to_load_again(*this)) {
        if (const files::Got<SCMS::Rec> now = cms_.get(key); now) {
          show(*now);
          loaded_ = *now;
        } else if (now.none()) {
          loaded_.reset();
        } else {
          tell("管理マスタ（サーバー）が読めませんでした！", now.status(), files::FailedCall::Kind::Read);
        }
      }
      field("GNAME").set_focus();
      return;
    }
    st = got ? cms_.rewrite(r) : cms_.write(r);
    if (!st.ok()) {
      files::abandon_unit({&cms_});
      tell(got ? "管理マスタ（サーバー）が更新出来ませんでした！" : "管理マスタ（サーバー）が作成出来ませんでした！", st,
           files::FailedCall::Kind::Write);
    } else if (!change.commit()) {
      tell(got ? "管理マスタ（サーバー）が更新出来ませんでした！" : "管理マスタ（サーバー）が作成出来ませんでした！",
           change.status(), files::FailedCall::Kind::Write);
      field("GNAME").set_focus();
      return;
    }
    // Held by another program: nothing was written, and the screen stays to register again.
    if (st == files::status::kLocked) return field("GNAME").set_focus(), void();
    close_myself();
  }

  files::KeyedFile cms_;
  std::optional<SCMS::Rec> loaded_;   // record "1" as the screen showed it (none: none on file)
};

}  // namespace
}  // namespace hrb::company

HRB_MODULE(r) { r.add<hrb::company::HRB910>("HRB910"); }
