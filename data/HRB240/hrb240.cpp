// The module library HRB240: the registration screen 事業所フロッピー登録, which registers a
// company data set (store/companyset) from the save location as a new company or over a registered
// one, with its location dialog, its overwrite question and its company list (jmdsp.cpp).
//
// Nothing of a company is visible before its files are complete: every company file is written
// under its work name beside the company's own (store/companies/new_company.h) and put in place in
// one commit step, the company master last, then the registration list, then the control file.
// A new company is listed only by that commit; a company overwritten keeps its old files whole
// until the commit, which a kill cannot leave half done (the next start finishes it).  The set is
// checked whole, medium by medium, before any of its records is taken.
#include "data/HRB240/hrb240.h"

#include "data/HRB240/older.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/failure_text.h"
#include "common/company_file_records.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/location_dialog.h"
#include "common/media_location.h"
#include "common/opening.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/global_double_external_work.h"
#include "common/records/global_jmdsp_external_work.h"
#include "common/records/hrb240_fddinp_external_work.h"
#include "common/records/scms.h"
#include "common/records/sls.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "common/tq.h"
#include "choosers/company_list/company_list.h"
#include "store/companies/company_list.h"
#include "store/companies/new_company.h"
#include "store/companies/origin.h"
#include "store/companies/registration.h"
#include "data/common/media_screen.h"
#include "store/companyset/companyset.h"
#include "journal/common/books_check.h"
#include "runtime/files/rebuild.h"
#include "whole/whole.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/file.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/kill_point.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::hrb240 {

namespace {

using namespace form;
namespace cs = companyset;
namespace st = files::status;
using W = HRB240_FDDINP_EXTERNAL_WORK;
using D = GLOBAL_DOUBLE_EXTERNAL_WORK;
using J = GLOBAL_JMDSP_EXTERNAL_WORK;

constexpr const char* kGothic = "ＭＳ ゴシック";

constexpr Row kForm[] = {
    screen("HRB240", "事業所フロッピー登録", {100, 40, 665, 517}).fit(FitClass::Class1).font(kGothic, 16),
    picture("IMAGE2", {67, 19, 150, 150}, "IMG-FDD"),
    picture("IMAGE3", {241, 43, 170, 100}, "IMG-ARROW-R"),
    picture("IMAGE1", {436, 19, 150, 150}, "IMG-COMP"),
    group_box("F-GRP", {8, 176, 275, 136}, "ﾌﾛｯﾋﾟｰ"),
    field("D-FJCD", {21, 194, 76, 20}, "X(10)").display_only(),
    field("D-FJNAM", {20, 216, 250, 22}, "X(40)").display_only().text("事業所名："),
    field("D-FKIKAN", {20, 246, 250, 22}, "X(40)").display_only().text("決算期間："),
    field("D-FHOZON", {20, 277, 250, 22}, "X(40)").display_only().text("前回保存日："),
    group_box("C-GRP", {372, 176, 275, 136}, "ﾊﾟｿｺﾝ"),
    field("D-CJCD", {385, 194, 76, 20}, "X(10)").display_only(),
    field("D-CJNAM", {384, 216, 250, 22}, "X(40)").display_only().text("事業所名："),
    field("D-CKIKAN", {384, 246, 250, 22}, "X(40)").display_only().text("決算期間："),
    field("D-CHOZON", {384, 277, 250, 22}, "X(40)").display_only().text("前回保存日："),
    check("CHGKKBN", {27, 317, 249, 21}, "減価償却の旧制度版の事業所データの復元").font("MS UI Gothic", 12),
    edit("I-CUE", {0, 0, 10, 10}).hidden(),
    list("L-MESS", {20, 342, 614, 90}),
    fkey("PF-HELP", Key::F1, {19, 439, 85, 30}, "F1：説明"),
    fkey("PF2", Key::F2, {111, 439, 110, 30}, "F2：場所変更"),
    label("D-SYORI", {20, 443, 186, 23}).hidden(),
    label("D-KENSU-L", {217, 443, 78, 24}, "処理件数").hidden(),
    // Every digit of a count is shown: a journal of millions of records.
    field("D-KENSU", {296, 443, 101, 23}, "ZZ,ZZZ,ZZZ").display_only().align(Align::Right).hidden(),
    button("B-RUN", {412, 439, 112, 30}, "F9：登録開始").disabled(),
    fkey("PF-RUN", Key::F9, {408, 451, 43, 22}, "PF9").hidden().disabled(),
    button("B-STOP", {528, 439, 105, 30}, "F12：終了").disabled(),
    fkey("PF-STOP", Key::F12, {526, 446, 30, 22}, "F12").hidden().disabled(),
    timer("SDISP-TIMER", 100),
    timer("DOUBLE-TIMER", 100),
    timer("JMDSP-TIMER", 100),
};

constexpr Row kDouble[] = {
    screen("HRB240-DOUBLE", "事業所フロッピー登録", {200, 180, 520, 230}).font(kGothic, 16),
    label("LABEL3", {20, 16, 480, 22}, "登録しようとしている事業所データがすでに登録されています。"),
    label("LABEL10", {20, 44, 200, 22}, "どうしますか？"),
    field("I-DOUBLE", {24, 84, 30, 24}, "9"),
    option("RADIO1", {70, 80, 420, 24}, "１．上書きで登録する", "DOUBLE"),
    option("RADIO2", {70, 110, 420, 24}, "２．すでにある事業所データとは別に登録する", "DOUBLE"),
    option("RADIO3", {70, 140, 420, 24}, "３．登録しない", "DOUBLE"),
};

constexpr std::int32_t kHelpTopic = 1240000;
constexpr const char* kTitle = "事業所保存装置(USB)等登録";
// The words a write of the company master that failed has always been told in, before its code.
constexpr const char* kMasterWriteFailed = "事務所マスタ書込エラー ";
// Control record 1 not there.
constexpr const char* kControlRecordMissing = "コントロールファイル(ｸﾗｲｱﾝﾄ)のデータが有りません";
static_assert(W::FDDINP_DEV.len == common::kLocationWidth, "the dialog's record holds a location whole");

// ---------------------------------------------------------------- the location dialog

const common::LocationDialogSettings kDialog = common::through_record<W, W::FDDINP_DEV>({
    .screen = "HRB240-FDDINP",
    .hint = data::kRegistrationLocationHint,
    .browse = false,
    .refusal = data::location_refusal,
});

// ---------------------------------------------------------------- the overwrite question

class DOUBLE : public Program {
 public:
  explicit DOUBLE(Runtime& rt) : Program(rt, FormDef(kDouble)) {
    on("HRB240-DOUBLE-START", std::function<void()>([] {}));
    on("HRB240-DOUBLE-OPENED", std::function<void()>([this] { field("I-DOUBLE").set_value(1); }));
    on("HRB240-DOUBLE-CLOSE", std::function<void()>([this] {
         shared::record<D>().set(D::ANSWER, field("I-DOUBLE").value().to_int() % 10);
       }));
    on("I-DOUBLE-RETURN", &DOUBLE::entered);
    for (int i = 1; i <= 3; ++i)
      on("RADIO" + std::to_string(i) + "-CLICK", std::function<void()>([this, i] {
           mark(i);
           field("I-DOUBLE").set_value(i);
           close_myself();
         }));
  }

 private:
  void mark(int n) {
    for (int i = 1; i <= 3; ++i) option("RADIO" + std::to_string(i)).set_checked(i == n);
  }
  // Only 1 to 3 close the dialog; anything else leaves the focus in the field, silently.
  void entered() {
    const auto v = field("I-DOUBLE").value().to_int();
    if (v < 1 || v > 3) return (void)field("I-DOUBLE").set_focus();
    mark(static_cast<int>(v));
    close_myself();
  }
};

// ---------------------------------------------------------------- the registration screen

class HRB240 : public data::MediaScreen {
 public:
  explicit HRB240(Runtime& rt) : MediaScreen(rt, FormDef(kForm)) {
    on("HRB240-START", std::function<void()>([] {}));
    on("HRB240-OPENED", &HRB240::opened);
    on("HRB240-CLOSE", std::function<void()>([] {}));
    on("HRB240-CLOSECHILD", &HRB240::closechild);
    on("SDISP-TIMER-TIMER", &HRB240::ready_setup);
    on("DOUBLE-TIMER-TIMER", &HRB240::double_timer);
    on("JMDSP-TIMER-TIMER", &HRB240::jmdsp_timer);
    on("B-RUN-CLICK", &HRB240::run_click);
    on("PF-RUN-CLICK", &HRB240::run_click);
    on("B-STOP-CLICK", &HRB240::close_myself);
    on("PF-STOP-CLICK", &HRB240::close_myself);
    on("PF2-CLICK", std::function<void()>([this] {
         input_fdd();
         set_fd_flnam();
       }));
    on("PF-HELP-CLICK", std::function<void()>([] { common::help_key(kHelpTopic); }));
    on("I-CUE-EDIT", std::function<void()>([] {}));
  }

 private:
  common::FileIds ids_;
  CMK::Rec cmk_;
  DJM::Rec jm_;        // the company master in memory: the company registered (or cleared)
  DJM::Rec fjm_;       // the data set's company master
  SLS::Rec ls_;        // the registration list record in memory: the company to overwrite
  std::string child_;
  bool chk_ = true;    // CHK-RTN: go on
  bool err_ = false;   // ERR-FLG
  bool unsaved_asked_ = false;   // the company to be overwritten was asked about as unsaved, and Yes
  int vol_cnt_ = 0;
  int prev_ = -1;      // PREV-FLNO: the company current before the run changed it; -1 unchanged
  int double_cnt_ = 0;
  bool list_shown_ = false;
  bool rebuilding_ = false;   // the company list was opened to rebuild the registration list

  // ---- opening, the ready state, the location

  void opened() {
    common::change_reso(*this);
    if (!common::read_control_records(*this, ids_, cmk_)) return close_myself();
    timer("SDISP-TIMER").set_active(true);
  }

  std::string location() const { return data::saved_location(cmk_); }

  void ready_setup() {
    timer("SDISP-TIMER").set_active(false);
    if (!data::location_usable(location())) return input_fdd();
    set_fd_flnam();
    jm_.initialize();
    show_current_company(jm_);
    fjm_.initialize();
    show_medium_company(fjm_);
    ready_lines();
    ready();
    control("B-RUN").set_focus();
  }

  void ready_lines() {
    clear_mess();
    add_mess("保存装置(USB)等からパソコンへ事業所データを登録します。");
    add_mess("事業所保存装置(USB)等をセットしたら、[F9]を押してください。");
  }

  void ready() {
    set_screen_enabled(true);
    for (const char* k : {"PF-HELP", "PF2"}) {
      control(k).set_visible(true);
      control(k).set_enabled(true);
    }
    for (const char* k : {"B-RUN", "PF-RUN", "B-STOP", "PF-STOP"}) control(k).set_enabled(true);
  }
  void running() {
    for (const char* k : {"PF-HELP", "PF2"}) {
      control(k).set_visible(false);
      control(k).set_enabled(false);
    }
    for (const char* k : {"B-RUN", "PF-RUN", "B-STOP", "PF-STOP"}) control(k).set_enabled(false);
    set_screen_enabled(false);
  }

  void input_fdd() {
    shared::record<W>().set(W::FDDINP_DEV, location());
    set_screen_enabled(false);
    if (open_screen(text::fit("HRB240.DLL", 260), text::fit("HRB240-FDDINP", 14)) >= 0) child_ = "FDDINP";
    else set_screen_enabled(true);
  }

  // SET-FD-FLNAM: the set is read at the location as typed; the frame shows it.
  void set_fd_flnam() {
    control("F-GRP").set_caption(common::place_caption(text::is_blank(location()) ? "A:" : location()));
  }

  void closechild() {
    const std::string child = child_;
    if (child == "FDDINP") {
      set_screen_enabled(true);
      data::store_location(*this, ids_, shared::record<W>().get(W::FDDINP_DEV), cmk_);
      timer("SDISP-TIMER").set_active(true);
    } else if (child == "DOUBLE") {
      child_.clear();
      if (shared::record<D>().get_int(D::ANSWER) == 1 && double_cnt_ > 1) timer("JMDSP-TIMER").set_active(true);
      else timer("DOUBLE-TIMER").set_active(true);
    } else if (child == "JMDSP") {
      child_.clear();
      set_screen_enabled(true);
      timer("DOUBLE-TIMER").set_active(true);
      ls_.set(SLS::LS_HZKB, shared::record<J>().get_int(J::HZKB));
    }
  }

  int ask(const std::string& cp932, int style) { return message_box(cp932, sj(kTitle), style); }
  void fail(const std::string& cp932, bool close = true) {
    message_box(cp932);
    err_ = true;
    if (close) close_myself();
  }

  // ---- the checks

  // FDD-IN-CHECK: the location's folder is there to be read.  A medium that takes no file
  // (write-protected, full, or failing the probe) is read all the same: a set that cannot be read
  // is told by its file when it is read.
  bool fdd_in_check() {
    for (;;) {
      const cs::Readiness r = cs::readiness(location());
      if (r == cs::Readiness::Ready || r == cs::Readiness::ReadOnly || r == cs::Readiness::Full || r == cs::Readiness::Failed)
        return true;
      if (ask(cs::not_ready_text(r, cs::LocationUse::Registration, location()), box::OKCancel | box::IconExclamation) != box::IdOK)
        return false;
    }
  }

  // The data set's company master just read, shown and checked: a company, and on a further
  // volume the company registered from the first.  "" when it passes.
  std::string master_refusal() {
    show_medium_company(fjm_);
    if (fjm_.get_int(DJM::JM_JCOD) == 0)
      return sj("事業所保存装置(USB)等ではありません。") + "\r" + sj("正しい保存装置(USB)等をセットしてください。");
    if (vol_cnt_ != 0 && jm_.get_int(DJM::JM_JCOD) != 0 &&
        (fjm_.get_int(DJM::JM_JCOD) != jm_.get_int(DJM::JM_JCOD) || fjm_.get_int(DJM::JM_KYMD) != jm_.get_int(DJM::JM_KYMD) ||
         fjm_.get_int(DJM::JM_SYMD.at(13)) != jm_.get_int(DJM::JM_SYMD.at(13))))
      return sj("間違った保存装置(USB)等をセットしています。") + "\r" + sj("正しい保存装置(USB)等をセットしてください。");
    return {};
  }

  // CHECK-FID: the medium is volume VOL-CNT + 1 of a set of the company registered from the first.
  bool depreciation_only() const { return dosgk_ && !dos_; }

  bool check_fid() {
    if (depreciation_only()) return true;
    if (dos_) return check_fid_dos();
    for (;;) {
      if (!fdd_in_check()) return false;
      const cs::Medium m = cs::inspect(location());
      // Another writer at work there, or a save's set left marked ready that cannot be put in
      // place now: nothing is read of it.
      // An identification record or a master the medium fails to read is told as that read, not
      // taken for a medium without them (the first volume, no company: the wrong medium).
      std::string refusal = data::medium_unavailable_text(m);
      if (refusal.empty()) {
        if (const int no = m.ident ? m.ident->fdno : 1; no != vol_cnt_ + 1) {
          refusal = edited("Z9", vol_cnt_ + 1) + sj("枚目ではありません。 正しい保存装置(USB)等をセットしてください。");
        } else {
          fjm_.initialize();
          if (m.master) std::memcpy(fjm_.data(), m.master->data(), cs::kMasterLen);
          refusal = master_refusal();
        }
      }
      if (refusal.empty()) return true;
      if (ask(refusal, box::OKCancel | box::IconExclamation) != box::IdOK) return false;
    }
  }

  // ---- a set of the older product generation

  bool dos_ = false;           // DOS-KBN
  bool corporation_ = false;   // the converted company is a corporation
  older::CodeTable table_;
  older::Ident dos_ident_;

  std::filesystem::path folder() const { return cs::map_location(location()).folder; }

  // DOSNR-CHECK: an older set is converted when the user agrees; the conversion table is loaded
  // and the company's kind proposed from its capital account.
  bool dosnr_check(const cs::Medium& m) {
    dos_ = false;
    dosgk_ = false;
    corporation_ = false;
    shared::record<J>().set(J::HOJIN, "0");
    if (!m.older_generation) return true;
    dos_ = true;
    if (message_box(sj("これは旧形式の事業所保存フロッピーです。") + "\r" + sj("このままハルニレ for Windows95 に") +
                        sj("変換登録することができます。") + "\r" + sj("しかし、旧形式に保存することはできなくなります。") + "\r\r" +
                        sj("変換登録しますか？"),
                    sj("事業所フロッピー登録"), 49) != box::IdOK)
      return false;
    if (!table_.load("HRB240.INI")) {
      ask(sj("旧データ変換テーブル(HRB240.INI)が見つかりません。") + "\r" + sj("登録作業を中止します。"), 48);
      return false;
    }
    corporation_ = older::capital_balance(folder());
    const std::string q = corporation_ ? sj("この事業所は資本金勘定が入力されていますので、") + "\r" + sj("法人と見なします。") + "\r" +
                                             sj("個人の場合は「いいえ」を選択して下さい。") + "\r"
                                       : sj("この事業所は資本金勘定が入力されていませんので、") + "\r" + sj("個人と見なします。") + "\r" +
                                             sj("法人の場合は「いいえ」を選択して下さい。") + "\r";
    if (ask(q, 52) != box::IdYes) corporation_ = !corporation_;
    shared::record<J>().set(J::HOJIN, corporation_ ? "1" : "0");
    return true;
  }

  bool dosgk_ = false;         // DOSGK-KBN
  std::string dfms_;           // the first older fixed-asset record

  // DOSGK-CHECK: older depreciation data go with the converted company, or alone into the current
  // company after its questions.
  bool dosgk_check() {
    dosgk_ = false;
    if (!std::filesystem::exists(folder() / older::kFiles[older::kDfms].name)) return true;
    dosgk_ = true;
    dfms_ = older::first_record(folder(), older::kDfms);
    if (dfms_.empty()) dfms_.assign(256, ' ');
    if (!dos_) {
      if (ask(sj("これは旧形式の減価償却保存、保存装置(USB)等です。") + "\r" + sj("現在選択されている事業所に減価償却データを上書き登録します。") +
                  "\r" + sj("上書き登録しますか？"),
              49) != box::IdOK)
        return false;
    } else {
      const int a = ask(sj("この保存装置(USB)等には減価償却データも含まれています。") + "\r" +
                            sj("記帳データを登録と同時に、減価償却データも登録しますか？") + "\r\r" + sj("［いいえ］を選べば、現在選択されている事業所へ、") +
                            sj("減価償却データの上書き登録だけを行います。"),
                        51);
      if (a == box::IdYes) return true;
      if (a != box::IdNo) return false;
      dos_ = false;
    }
    // Into the current company: there must be one.
    // A master that is there but cannot be opened or read is told by its call, never as no company.
    const int current = current_company();
    if (current < 0) return false;
    jm_.initialize();
    files::KeyedFile jm(DJM::decl());
    bool found = false;
    if (current != 0) {
      const std::string path = ids_.path_for("DJM ", current);
      const auto told = [&](files::FileStatus st, files::FailedCall::Kind step) {
        message_box(common::call_failure_text({.what = common::label_of("DJM "), .file = text::rtrim(path), .status = st,
                                               .step = step, .stopped = "登録を中止します。"}));
        return false;
      };
      if (const files::FileStatus o = jm.open(path, files::OpenMode::Input); o.ok()) {
        const auto got = common::get_master(jm, ids_);
        files::ignore(jm.close(), "opened for input");
        if (got.failed()) return told(got.status(), files::FailedCall::Kind::Read);
        if (got) jm_ = *got;
        found = got.read();
      } else if (o != st::kMissing) {
        return told(o, files::FailedCall::Kind::Open);
      }
    }
    if (!found) {
      jm_.initialize();
      ask(sj("事業所が選択されていません。") + "\r" + sj("登録を中止します。"), 48);
      return false;
    }
    return ask(sj("減価償却データを上書き登録すると、この事業所の") + sj("現在入力済みの減価償却データは消えてしまいます。") + "\r\r" +
                   sj("よろしいですか？"),
               49) == box::IdOK;
  }

  // DISPINFO-GK-FJM: the older depreciation data's company on the data-set panel.
  void dispinfo_gk_fjm() {
    field("D-FJCD").set_text("");
    field("D-FJNAM").set_text(sj("事業所名：") + dfms_.substr(53, 20));
    std::string p = sj("決算期間：");
    auto edit = [&](std::size_t off) {
      std::string d;
      for (std::size_t i = 0; i < 6; ++i) d += static_cast<char>('0' + (static_cast<unsigned char>(dfms_[off + i]) & 0x0F));
      return d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 2);
    };
    if (fjm_.get_int(DJM::JM_JCOD) != 0) p += edit(73) + sj("～") + edit(79);
    field("D-FKIKAN").set_text(p);
    field("D-FHOZON").set_text(sj("前回保存日："));
  }

  // Older depreciation data alone, into the current company: its fixed assets, table and cattle
  // replaced through work files and the commit, as any registration over a company.
  bool register_depreciation() {
    older::Ui ui = older_ui();
    older::Reader reader([this] { return folder(); }, ui);
    if (!older_medium(reader)) return false;
    ls_.set(SLS::LS_FLNO, ids_.company_file_no());
    company::NewCompany nc(ids_);
    if (!take_number(nc, true)) return false;
    const older::Failure f = older::convert_depreciation(reader, nc, ui, jm_, false);
    if (f.failed) {
      fail(f.message);
      return false;
    }
    show_current_company(jm_);
    return commit(nc);
  }

  // The older medium in the drive identified and each of its files checked against its record
  // length before anything is written.
  bool older_medium(older::Reader& reader) {
    if (!older::read_ident(folder(), reader.ident)) return false;
    if (const std::string bad = reader.check_medium(); !bad.empty()) {
      fail(sj("保存データのファイルの大きさが正しくありません（途中で切れています）。登録を中止します。") + "\r" + sj("ｴﾗｰﾌｧｲﾙ：") + bad,
           false);
      return false;
    }
    return true;
  }

  older::Ui older_ui() {
    older::Ui ui;
    ui.step = [this](const std::string& t) { control("D-SYORI").set_text(t); };
    ui.count = [this](std::int64_t n) {
      field("D-KENSU").set_value(Decimal(static_cast<long long>(n)));
      if (n % 4096 == 0) pump();
    };
    ui.line = [this](const std::string& l) { add_mess_cp932(l); };
    ui.next_volume = [this](int n) { return next_medium(n); };
    return ui;
  }

  // CHECK-FID-DOS-ROUTINE: the older set's volume VOL-CNT + 1 of the company registered from the
  // first.  An identification record that cannot be read refuses the set.
  bool check_fid_dos() {
    for (;;) {
      if (!fdd_in_check()) return false;
      if (!older::read_ident(folder(), dos_ident_)) {
        fail(sj("保存データのファイルの大きさが正しくありません（途中で切れています）。登録を中止します。") + "\r" + sj("ｴﾗｰﾌｧｲﾙ：NR.ID"),
             false);
        return false;
      }
      std::string refusal;
      if (dos_ident_.volno != vol_cnt_ + 1) {
        refusal = edited("Z9", vol_cnt_ + 1) + sj("枚目ではありません。 正しい保存装置(USB)等をセットしてください。");
      } else if (dos_ident_.kaikei == '1') {
        ask(sj("ケヤキ会会計の変換登録はできません。登録作業を中止します。"), 48);
        return false;
      } else {
        const std::string r = older::first_record(folder(), older::kDfjm);
        fjm_.initialize();
        if (!r.empty()) {
          fjm_ = older::convert_master(r.data(), corporation_, platform::now().yyyymmdd());
          fjm_.set(DJM::JM_HZDT, std::atoll(r.substr(304, 6).c_str()));
        }
        refusal = master_refusal();
      }
      if (refusal.empty()) return true;
      if (ask(refusal, box::OKCancel | box::IconExclamation) != box::IdOK) return false;
    }
  }

  // The older set converted into the new company's work files, then committed.
  bool register_older(bool overwrite) {
    older::Ui ui = older_ui();
    older::Reader reader([this] { return folder(); }, ui);
    if (!older_medium(reader)) return false;
    company::NewCompany nc(ids_);
    if (!take_number(nc, overwrite)) return false;
    DJM::Rec master;
    std::int64_t written = 0;
    const older::Failure f = older::convert(reader, nc, ids_, table_, corporation_, platform::now().yyyymmdd(), ui, master, written);
    if (f.failed) {
      fail(f.message);
      return false;
    }
    if (dosgk_) {
      if (const older::Failure d = older::convert_depreciation(reader, nc, ui, master, true); d.failed) {
        fail(d.message);
        return false;
      }
    }
    // The company built is checked before anything is put in place, as a current set's books are:
    // a damaged older set (a slip that does not balance, a posting on an account the set does not
    // have) never registers.
    if (!older_books_sound(nc, master)) return false;
    jm_ = master;
    show_current_company(jm_);
    journal_ = written;
    return commit(nc);
  }

  // The converted company's account master and journal (its work files) through the books check.
  // The older totals are not compared: the older journal dates a posting of the closing periods
  // 13 and 14 by the year's last day, as a posting of period 12, so a sound older set's totals
  // by period need not be its journal's.
  bool older_books_sound(company::NewCompany& nc, const DJM::Rec& master) {
    books_.emplace(master);
    // A call that failed told by the file's name and path, its kind and its code, a read in the
    // conversion's own words of it.
    auto read = [&](const files::FileDecl& decl, std::string_view fid, const char* failure, auto&& take) {
      files::KeyedFile f(decl);
      files::FileStatus s = f.open(nc.work_path(fid), files::OpenMode::Input);
      const files::FailedCall::Kind made = s.ok() ? files::FailedCall::Kind::Read : files::FailedCall::Kind::Open;
      if (s.ok()) s = f.read_parts({}, [&](std::size_t, const char* rec) {
        take(rec);
        return true;
      });
      files::ignore(f.close(), "read only");
      if (!s.ok()) fail(work_failure_text(nc, fid, s, made, files::FailedCall::Kind::Read, failure));
      return s.ok();
    };
    DKM::Rec account;
    DMT::Rec posting;
    const bool read_all =
        read(DKM::decl(), "DKM ", "科目マスタ読み込みエラー。", [&](const char* rec) {
          std::memcpy(account.data(), rec, DKM::kSize);
          books_->account(account);
        }) &&
        read(DMT::decl(), "DMT ", "元帳データ読み込みエラー。", [&](const char* rec) {
          std::memcpy(posting.data(), rec, DMT::kSize);
          books_->posting(posting);
        });
    const bool sound = read_all && books_sound(older::kFiles[older::kDfmt].name, older::kFiles[older::kDfkm].name, false);
    books_.reset();
    return sound;
  }

  // Whether the entry `e` is the data set's company: its code, its fiscal year and its whole name.
  bool set_company(const SLS::Rec& e) const {
    return company::same_company(e, fjm_.get_int(DJM::JM_JCOD), fjm_.get_int(DJM::JM_KYMD), fjm_.get_int(DJM::JM_SYMD.at(13)),
                                 fjm_.get(DJM::JM_NAME));
  }

  // The question of the set's company that the list does not hold, with its rebuild offered: the
  // companies a line each, by code, name and master.
  std::string unlisted_question() const {
    std::string text = sj(common::label_of("SLS ")) + sj("（") + common::data_file_name("SLS ", 0) +
                       sj("）に、登録しようとしている事業所と同じ次の事業所の記録がありません。");
    for (const SLS::Rec& u : unlisted_)
      text += "\r" + sj("ｺｰﾄﾞ ") + std::to_string(u.get_int(SLS::LS_JCOD)) + " " + std::string(text::rtrim(u.get(SLS::LS_NAME))) +
              sj("（") + common::data_file_name("DJM ", static_cast<int>(u.get_int(SLS::LS_FLNO))) + sj("）");
    return text + "\r" + sj("このまま登録すると、登録済みの事業所と重複するおそれがあります。") + "\r" +
           sj("登録リストファイルを事業所のファイルから作り直しますか？") + "\r" + sj("「いいえ」と答えると、登録を中止します。");
  }

  // CHECK-DOUBLE: the registered companies with the data set's code, fiscal year and name; the
  // latest used of them is proposed.  False when one matches.  A list that is not there, cannot
  // be opened as a list, or holds a record whose contents are at fault (damage, another layout) is
  // told (the data set would otherwise become a second copy of a registered company), with the
  // rebuild offered (NoList; list_damaged_ for a record); one whose open or records the system
  // failed, or another program keeps, is told as that read (Unreadable, list_read_ its status),
  // never rebuilt over: before, a read that failed passed for the end of the list, and a
  // registered company was registered a second time as a new one without the question.
  // Unlisted: a company of the set's code, fiscal year and name whose master stands in the data
  // folder and that the list does not hold (unlisted_), asked about with the list's rebuild
  // offered: registered as a new company, the set would be that company a second time.
  // FilesUnread: the data folder could not be listed or a master read as the companies the list
  // does not hold were looked for (unlisted_failure_), told by that file and call.
  enum class Double { None, Matches, NoList, Unreadable, Unlisted, FilesUnread };
  files::FileStatus list_read_;
  std::optional<company::ListFailure> unlisted_failure_;
  bool list_damaged_ = false;
  std::vector<company::EntryAtFault> entries_at_fault_;   // of the list, when the set's company is in doubt
  std::vector<SLS::Rec> unlisted_;           // of the set's company, not in the list
  Double check_double() {
    double_cnt_ = 0;
    list_damaged_ = false;
    entries_at_fault_.clear();   // a check that ends early tells nothing of an earlier one's
    unlisted_.clear();
    unlisted_failure_.reset();
    ls_ = company::blank_entry(0);
    ls_.set(SLS::LS_JCOD, fjm_.get_int(DJM::JM_JCOD));
    shared::record<J>().set(J::FLNO, 0);
    files::KeyedFile ls(SLS::decl());
    if (const files::FileStatus o = ls.open(ids_.fget_prc("SLS "), files::OpenMode::Input); !o.ok()) {
      if (o != st::kLocked && o != st::kNoPermission && !common::system_failure(o)) return Double::NoList;
      list_read_ = o;
      return Double::Unreadable;
    }
    SLS::Rec e = ls_;
    int candidate = 0, saved = 0;
    std::int64_t candidate_date = 0;
    std::vector<SLS::Rec> matches;
    list_read_ = ls.start(e, files::Rel::GE, 1);
    if (list_read_ == st::kNotFound) list_read_ = st::kOk;   // no company of the code
    else if (list_read_.ok()) {
      for (;;) {
        const auto next = ls.next<SLS::Rec>();
        if (list_read_ = next.status(); !next) break;
        const SLS::Rec& e = *next;
        // A company deleted, or whose deletion is in and left to the next start, is no match: it
        // is neither proposed nor made current while the list is open.
        if (company::deleted(ids_, e)) continue;
        if (e.get_int(SLS::LS_JCOD) != fjm_.get_int(DJM::JM_JCOD)) break;
        if (!set_company(e)) continue;
        matches.push_back(e);
        saved = e.get_int(SLS::LS_HZKB);
        ++double_cnt_;
        if (candidate == 0 || e.get_int(SLS::LS_SAISYUBI) > candidate_date) {
          candidate = e.get_int(SLS::LS_FLNO);
          candidate_date = e.get_int(SLS::LS_SAISYUBI);
        }
      }
      if (list_read_ == st::kAtEnd) list_read_ = st::kOk;
    }
    // An entry of the company whose number the list leaves in doubt (company::damaged_entries:
    // kept under another number than its bytes give, or another entry naming it too) would have
    // the set registered over another company: the list's entries at fault told with the rebuild
    // offered, as a record at fault.
    if (list_read_.ok() && !matches.empty()) {
      const files::Got<std::vector<company::EntryAtFault>> faults = company::damaged_entries(ls);
      if (faults.failed()) list_read_ = faults.status();
      else if (std::any_of(matches.begin(), matches.end(), [&](const SLS::Rec& m) { return company::in_doubt(*faults, m.get_int(SLS::LS_FLNO)); }))
        entries_at_fault_ = *faults;
    }
    // The set's company found by its files where the list lost it (an entry gone, a list made
    // anew without it): never registered beside it as a new company without a word.
    if (list_read_.ok()) {
      const company::Unlisted unlisted = company::unlisted_companies(ids_, ls);
      // The list's own read told as the list's; the data folder's or a master's by that file.
      if (!unlisted.read && unlisted.failure.fid == "SLS ") list_read_ = unlisted.failure.status;
      else if (!unlisted.read) unlisted_failure_ = unlisted.failure;
      else
        for (const SLS::Rec& u : unlisted.companies)
          if (set_company(u)) unlisted_.push_back(u);
    }
    files::ignore(ls.close(), "opened for input");
    if (common::contents_at_fault(list_read_) || !entries_at_fault_.empty()) {
      list_damaged_ = true;
      return Double::NoList;
    }
    if (!list_read_.ok()) return Double::Unreadable;
    if (unlisted_failure_) return Double::FilesUnread;
    if (!unlisted_.empty()) return Double::Unlisted;
    ls_.set(SLS::LS_FLNO, candidate);
    shared::record<J>().set(J::FLNO, candidate);
    if (double_cnt_ == 0) return Double::None;
    ls_.set(SLS::LS_HZKB, saved);
    return Double::Matches;
  }

  // ---- the run

  void run_click() {
    const common::CompanyPin pin;
    if (common::told_if_changed(*this, pin)) return;
    rest_check();
    if (!child_.empty()) return;   // a question screen is open: its close goes on with the run
    if (chk_) rest_main();
    ready();
    control("B-STOP").set_focus();
  }

  void rest_check() {
    chk_ = false;
    running();
    shared::record<D>().set(D::ANSWER, 2);
    err_ = false;
    child_.clear();
    prev_ = -1;
    list_shown_ = false;
    rebuilding_ = false;
    if (!fdd_in_check()) return;
    const cs::Medium m = cs::inspect(location());
    fjm_.initialize();
    if (m.master) std::memcpy(fjm_.data(), m.master->data(), cs::kMasterLen);
    if (!dosnr_check(m)) return;
    if (!dosgk_check()) return;
    if (depreciation_only()) {
      dispinfo_gk_fjm();
      show_current_company(jm_);
      chk_ = true;
      return;
    }
    show_medium_company(fjm_);
    vol_cnt_ = 0;
    if (!check_fid()) return;
    after_fid();
  }

  // REST-CHECK from the target company check on (again after the list was rebuilt).
  void after_fid() {
    switch (check_double()) {
      case Double::None: chk_ = true; return;
      case Double::NoList: {
        constexpr std::string_view kRebuild =
            "このまま登録すると、登録済みの事業所と重複するおそれがあります。\r事業所の一覧で登録リストファイルを再作成しますか？";
        const std::string asked =
            !entries_at_fault_.empty()
                ? company::damaged_entries_text(entries_at_fault_, kRebuild)
            : list_damaged_ ? common::unreadable_text(common::label_of("SLS "), ids_.fget_prc("SLS "), list_read_, kRebuild)
                            : sj("事業所登録リストファイルが開けません。") + "\r" + sj(kRebuild);
        if (ask(asked, box::YesNo | box::IconQuestion) != box::IdYes) return;
        return open_list(true);
      }
      case Double::Unlisted: {
        if (ask(unlisted_question(), box::YesNo | box::IconQuestion) != box::IdYes) return;
        // The list made anew from the companies' files, as the company list's 再作成 makes it,
        // under the hold of every writer of the list; then the check again, against it.
        files::KeyedFile ls(SLS::decl());
        const company::ListRebuild made = company::rebuild_list(ids_, ls);
        if (ls.is_open()) files::ignore(ls.close(), "the rebuild committed its entries");
        message_box(company::rebuild_text(made));
        if (made.result != company::ListRebuild::Result::Done) return;
        return after_fid();
      }
      case Double::Unreadable:
        return fail(common::failure_text(list_read_, common::label_of("SLS "), sj(common::label_of("SLS ")) + sj("読込エラー"),
                                         "登録を中止します。", files::FailedCall::Kind::Read),
                    false);
      case Double::FilesUnread: return fail(company::list_failure_text(*unlisted_failure_, "登録を中止します。"), false);
      case Double::Matches: break;
    }
    shared::record<D>().set(D::ANSWER, 0);
    set_screen_enabled(false);
    if (open_screen(text::fit("HRB240.DLL", 260), text::fit("HRB240-DOUBLE", 14)) >= 0) {
      child_ = "DOUBLE";
      return;
    }
    shared::record<D>().set(D::ANSWER, 3);
  }

  // The company list: to choose the company to overwrite, or to rebuild a list that cannot be
  // opened (its own opening rebuilds it).
  void open_list(bool rebuild) {
    auto& j = shared::record<J>();
    j.set(J::DOS_KBN, dos_ ? 1 : 0);
    j.set(J::JCOD, fjm_.get_int(DJM::JM_JCOD));
    j.set(J::KYMD, fjm_.get_int(DJM::JM_KYMD));
    j.set(J::SYMD, fjm_.get_int(DJM::JM_SYMD.at(13)));
    j.set(J::NAME, fjm_.get(DJM::JM_NAME));
    // While the list is open the answer is to overwrite; it sets 0 when it closes without a choice.
    shared::record<D>().set(D::ANSWER, 1);
    if (prev_ < 0 && (prev_ = current_company()) < 0) {
      shared::record<D>().set(D::ANSWER, 3);
      return;
    }
    set_screen_enabled(false);
    rebuilding_ = rebuild;
    if (open_screen(text::fit("HRB240.DLL", 260), text::fit("HRB240-JMDSP", 14)) >= 0) {
      child_ = "JMDSP";
      list_shown_ = true;
      return;
    }
    shared::record<D>().set(D::ANSWER, 3);
    restore_previous();
  }

  void jmdsp_timer() {
    timer("JMDSP-TIMER").set_active(false);
    // The proposed company is current while the list is open.
    const int candidate = ls_.get_int(SLS::LS_FLNO);
    if (prev_ < 0 && (prev_ = current_company()) < 0) {
      ready();
      control("B-STOP").set_focus();
      return;
    }
    update_cmk(candidate);
    open_list(false);
    if (child_ != "JMDSP") {
      ready();
      control("B-STOP").set_focus();
    }
  }

  void double_timer() {
    timer("DOUBLE-TIMER").set_active(false);
    const auto answer = shared::record<D>().get_int(D::ANSWER);
    if (rebuilding_ && answer == 0) {
      // The list rebuilt and closed without a choice: the check goes on against the new list.
      rebuilding_ = false;
      list_shown_ = false;
      restore_previous();
      shared::record<D>().set(D::ANSWER, 2);
      child_.clear();
      after_fid();
      if (!child_.empty()) return;
      if (chk_) rest_main();
    } else if (answer == 1 || answer == 2) {
      chk_ = true;
      rest_main();
    } else {
      restore_previous();
    }
    ready();
    control("B-STOP").set_focus();
  }

  // The company the control file names now (the screen's copy may be older).
  // The company to put back after the list: the one this program names (another program of the
  // installation may have made another current meanwhile), else the control file's.
  // -1 when the control file could not be read (told): no company is put back on what it did
  // not give.
  int current_company() {
    if (common::named_company()) return ids_.company_file_no();
    const std::string path(text::rtrim(ids_.fget_prc("SCMK")));
    files::RelativeFile cmk(CMK::kSize);
    files::FileStatus s = cmk.open(path, files::OpenMode::Input);
    files::FailedCall::Kind step = files::FailedCall::Kind::Open;
    CMK::Rec r;
    if (s.ok()) {
      s = cmk.read(1, r.data());   // raw read: a relative file, by its record number
      step = files::FailedCall::Kind::Read;
      files::ignore(cmk.close(), "opened for input");
    }
    if (!s.ok()) {
      message_box(common::control_record_failure_text(ids_, s, step, kControlRecordMissing));
      return -1;
    }
    cmk_ = r;
    return cmk_.get_int(CMK::CMK_FILE_NO);
  }

  // UPDATE-CMK: company n current; false when the control file could not be rewritten.
  bool update_cmk(int n) {
    if (!data::change_control_record(*this, ids_, cmk_, [n](CMK::Rec& r) { r.set(CMK::CMK_FILE_NO, n); }, kControlRecordMissing))
      return false;
    common::made_current(n);   // made current by this program: it goes on with it
    return true;
  }
  // The company current before the list opened, current again; none when it was deleted in the
  // list meanwhile (the control file never names a deleted company).
  void restore_previous() {
    if (prev_ >= 0) update_cmk(company::deleted(ids_, prev_) ? 0 : prev_);
    prev_ = -1;
  }

  // The question about a company to be overwritten that has changes since its last save: true
  // to go on (asked and Yes, or nothing unsaved).
  // `list_unread`: the list's read of `entry` that failed (the entry then in doubt, taken unsaved).
  bool overwrite_unsaved(const SLS::Rec& entry, files::FileStatus list_unread = files::status::kOk) {
    // A saved mark that could not be read is in doubt: the read's failure told before the question.
    const std::string master = ids_.path_for("DJM ", static_cast<int>(entry.get_int(SLS::LS_FLNO)));
    const files::Got<bool> changed = company::unsaved(entry, master);
    if (list_unread.ok() && changed && !*changed) return true;
    const std::string failed = !list_unread.ok() ? mark_in_doubt("SLS ", list_unread, ids_.fget_prc("SLS ")) + "\r\r"
                               : changed.failed() ? mark_in_doubt("DJM ", changed.status(), master) + "\r\r"
                                                  : std::string();
    unsaved_asked_ = ask(failed + sj("未保存の事業所です。事業所保存装置(USB)等登録を続行しますか？"), 324) == box::IdYes;
    return unsaved_asked_;
  }

  // A read of the saved mark that failed, in words that fit the question it is told beside: what
  // the file holds at fault (damage, another layout) names the file and that the mark is in doubt,
  // which the registration asked about replaces with the saved set; advice to mend the file first
  // would contradict the question.  A call that failed (the disk, a lock) is told as every failed
  // read is.
  static std::string mark_in_doubt(std::string_view fid, files::FileStatus st, std::string_view path) {
    if (common::system_failure(st) || st == files::status::kLocked) return common::read_failure_text(fid, st);
    return common::unreadable_text(common::label_of(fid), path, st,
                                   "保存されているかどうか確かめられません。登録を続けると、この事業所のデータは登録するデータに置き換えられます。");
  }

  void rest_main() {
    clear_mess();
    unsaved_asked_ = false;
    const bool overwrite = shared::record<D>().get_int(D::ANSWER) == 1;
    if (overwrite) {
      if (list_shown_) {
        ls_.set(SLS::LS_FLNO, shared::record<J>().get_int(J::FLNO));
        ls_.set(SLS::LS_HZKB, shared::record<J>().get_int(J::HZKB));
      }
      if (!overwrite_unsaved(ls_)) return restore_previous();
    }
    if (ask(sj("登録を開始します。") + "\r" + sj("よろしいですか？"), 65) != box::IdOK) return restore_previous();
    if (list_shown_) ls_.set(SLS::LS_FLNO, shared::record<J>().get_int(J::FLNO));
    vol_cnt_ = 0;
    if (!check_fid()) return restore_previous();
    progress(true);
    if (!register_set(overwrite)) {
      // Nothing was registered: the progress line goes from over the keys, and the lines of the
      // steps that had ended ("…登録完了") give way to the ready state's.
      progress(false);
      ready_lines();
      restore_previous();
      return;
    }
    prev_ = -1;
    progress(false);
    clear_mess();
    add_mess("");
    add_mess("");
    if (depreciation_only()) add_mess("登録は完了しました。");
    else add_mess_cp932(sj("登録した仕訳データは") + " " + data::grouped(journal_ / 2, 7) + sj("件です。"));
    add_mess("保存装置(USB)等を取り出して下さい。");
    // A company registered with its totals behind its journal: what to do, now.
    if (totals_ == cs::Totals::Behind)
      message_box(sj("事業所データの登録は完了しました。") + "\r" +
                  sj("この保存データは、「⑧ 残高再集計」の集計が終わる前に保存されたものです。") + "\r\r" + recovery::totals_behind_line());
  }

  // ---- restoring a set of the current generation

  std::int64_t journal_ = 0;

  // The fixed-asset record length: the layout mark of the set decides where the save wrote one;
  // otherwise the check box.  0 after a contradiction was told.
  std::uint32_t asset_len(const cs::Medium& m) {
    const bool checked = control("CHGKKBN").checked();
    if (m.ident && m.ident->mark == cs::kMark) {
      const bool older = m.ident->layout == '1';
      if (older != checked) {
        fail(older ? sj("保存データの固定資産マスタは旧制度版の形式です。") + "\r\r" +
                         sj("「減価償却の旧制度版の事業所データの復元」にチェックを付けて再度実行してください。")
                   : sj("保存データの固定資産マスタは旧制度版の形式ではありません。") + "\r\r" +
                         sj("「減価償却の旧制度版の事業所データの復元」のチェックを外して再度実行してください。"),
             false);
        return 0;
      }
    }
    return checked ? cs::kOldAssetLen : 190;
  }

  // A refused set: the reason and the file it is about.  Nothing has been put in place.
  void refuse(const cs::ReadOutcome& o) {
    if (const std::string found = data::set_refused_text(o, "登録を中止します。"); !found.empty()) return fail(found, false);
    const std::string file = "\r" + sj("ｴﾗｰﾌｧｲﾙ：") + o.file;
    switch (o.error) {
      case cs::ReadError::Cancelled: return fail(sj("登録処理を中断しました。"));
      case cs::ReadError::Busy: return fail(sj("この保存場所は他のプログラムが使用中です。登録を中止します。"), false);
      case cs::ReadError::WrongMedium: return fail(sj("間違った保存装置(USB)等をセットしています。登録を中止します。"), false);
      case cs::ReadError::Unsettled:
        return fail(data::unsettled_text(o.file, o.status) + "\r" + sj("登録を中止します。"), false);
      default:
        // The call that failed told with its code: a read of the medium, never another set.
        return fail(data::set_read_failure_text("保存データ", o.file, "保存データの読込に保存装置(USB)等エラーが発生しました。", o.status) +
                        file,
                    false);
    }
  }

  // A call of company file `fid` under its work name that failed in its restore step (`made`: the
  // call that gave the failure, the open that makes the file, a read, or a write; `own`, UTF-8, the
  // step's own words of a write that failed, before the code: "元帳データ書込エラー "): the
  // registration stops, told by the file's name and path, the kind of the call and its code, and
  // where the code alone would not say it the kind of the failure (a full disk as full, a file
  // another program holds as in use).  False.
  bool write_failed(const company::NewCompany& nc, std::string_view fid, std::string_view own, const files::FileStatus& s,
                    files::FailedCall::Kind made = files::FailedCall::Kind::Write) {
    fail(work_failure_text(nc, fid, s, made, files::FailedCall::Kind::Write, own));
    return false;
  }

  // A set file (`label`, CP932) that could not be read: the medium's fault, or a refused set.  False.
  bool read_failed(const std::string& label, const cs::ReadOutcome& o) {
    if (o.error == cs::ReadError::Unreadable)
      fail(data::set_read_failure_text(to_utf8(label), o.file, to_utf8(label) + "の読込に保存装置(USB)等エラーが発生しました。", o.status),
           false);
    else refuse(o);
    return false;
  }

  // Volume n of the set: asked for and identified (the reader checks its number and the medium).
  bool next_medium(int n) {
    if (ask(edited("Z9", n) + sj("枚目の保存装置(USB)等に入れ替えてください。"), box::OKCancel) != box::IdOK) return false;
    vol_cnt_ = n - 1;
    const bool ok = check_fid();
    vol_cnt_ = n;
    return ok;
  }

  bool register_set(bool overwrite) {
    totals_ = cs::Totals::Journals;
    if (depreciation_only()) return register_depreciation();
    if (dos_) return register_older(overwrite);
    const cs::Medium m = cs::inspect(location());
    const std::uint32_t ks_len = asset_len(m);
    if (ks_len == 0) return false;
    cs::ReaderOptions ro;
    ro.asset_len = ks_len;
    ro.check = true;
    ro.next_medium = [this](int n, bool) { return next_medium(n); };
    cs::Reader reader(location(), ro);
    if (cs::ReadOutcome o = reader.open(); !o) {
      refuse(o);
      return false;
    }
    totals_ = reader.totals();
    company::NewCompany nc(ids_);
    if (!take_number(nc, overwrite)) return false;
    if (!rest_jm(reader, nc)) return false;
    // The books are checked as they are restored: nothing is put in place from a set whose
    // journal and account master disagree (a file damaged after the save).
    books_.emplace(fjm_);
    // Each company file as the set's format says: record by record (every set holds it), or as
    // the set holds it (the depreciation-rate table, the files added to sets since).
    for (int i = cs::kKM; i < cs::kFileCount; ++i)
      if (!(cs::kFiles[static_cast<std::size_t>(i)].restore == cs::Restore::Whole ? rest_file(reader, nc, i) : rest_other(reader, nc, i)))
        return false;
    // A set saved with its totals behind its journal (a ⑧ that stopped part way) is not held to
    // them: the company is marked as the set says, and ⑧ mends them from the journal.  Its slips
    // and accounts are checked as any set's.
    const bool sound = books_sound(cs::kFiles[cs::kMT].name, cs::kFiles[cs::kKM].name, totals_ == cs::Totals::Journals);
    books_.reset();
    if (!sound || !mark_totals(nc)) return false;
    return commit(nc);
  }

  // What the set said of its account totals.
  cs::Totals totals_ = cs::Totals::Journals;

  // The new company's account master (its work file) marked with its totals behind the journal
  // when the set says so (whole/whole.h's mark, which ⑧ ends by aggregating), in the commit's
  // files: the company is never in place without it.
  bool mark_totals(company::NewCompany& nc) {
    if (totals_ == cs::Totals::Journals) return true;
    using Kind = files::FailedCall::Kind;
    files::KeyedFile km(DKM::decl());
    if (const files::FileStatus o = km.open(nc.work_path("DKM "), files::OpenMode::IO); !o.ok())
      return write_failed(nc, "DKM ", "科目マスタ書込エラー ", o, Kind::Open);
    files::FileStatus s = files::set_mark(km, recovery::kTotalsBehind, true);
    const files::FileStatus c = km.close();
    if (s.ok()) s = c;
    return s.ok() || write_failed(nc, "DKM ", "科目マスタ書込エラー ", s);
  }

  std::optional<journal::BooksCheck> books_;

  // The restored books refused, naming the set file at fault: a slip that does not balance is the
  // journal's (`journal_file`); an account missing from the master, or totals apart from a journal
  // whose slips balance, the account master's (`accounts_file`).  Without `totals`, only the slips
  // and the accounts are looked at.
  bool books_sound(std::string_view journal_file, std::string_view accounts_file, bool totals) {
    const journal::BooksFinding f = books_->finding();
    if (f || (!totals && f.kind == journal::BooksFinding::TotalsDiffer)) return true;
    std::string text;
    std::string_view file = accounts_file;
    switch (f.kind) {
      case journal::BooksFinding::Unbalanced:
        text = sj("保存データの元帳データに貸借の一致しない伝票があります（伝票番号 ") + edited("99999", f.slip) + sj("）。");
        file = journal_file;
        break;
      case journal::BooksFinding::NoAccount:
        text = sj("保存データの元帳データの科目が科目マスタにありません（科目コード ") + edited("999999", f.code) + sj("）。");
        break;
      default:
        text = sj("保存データの科目マスタの集計額が元帳データと一致しません（科目コード ") + edited("999999", f.code) + sj("）。");
        break;
    }
    fail(text + sj("登録を中止します。") + "\r" + sj("ｴﾗｰﾌｧｲﾙ：") + std::string(file), false);
    return false;
  }

  // NEW-LS, or the company to overwrite taken: the company's number, nothing of it written yet.
  // VOL-CNT 1: the restore reads the first volume.
  bool take_number(company::NewCompany& nc, bool overwrite) {
    const company::NewCompany::Result r = overwrite ? nc.replace(ls_.get_int(SLS::LS_FLNO)) : nc.choose();
    if (r != company::NewCompany::Result::Ok) {
      new_company_failed(r, nc);
      return false;
    }
    vol_cnt_ = 1;
    return true;
  }

  void new_company_failed(company::NewCompany::Result r, const company::NewCompany& nc) {
    using R = company::NewCompany::Result;
    switch (r) {
      case R::Full: return fail(sj("事業所登録数が上限に達しました。"), false);
      case R::ListUnusable: {
        // With the code of the call that failed, where one did: a read of the list the disk
        // failed as it was opened told as the read it was.
        const files::FileStatus why = nc.cause().status;
        const std::string own = sj("登録リストファイルのオープンに失敗しました。");
        if (why.ok()) return fail(own, false);
        return fail(common::call_failure_text({.what = common::label_of("SLS "), .status = why, .step = files::FailedCall::Kind::Open,
                                               .own_coded = own + "  " + sj("ｺｰﾄﾞ=") + std::string(why.str())}),
                    false);
      }
      // The new company made current: the call of control record 1 that failed, told as every
      // change of the record tells it (a read as the read it was).
      case R::ControlUnusable:
        return fail(common::control_record_failure_text(ids_, nc.cause().status, nc.cause().step, kControlRecordMissing) + "\r\r" +
                        sj("登録を中止します。"),
                    false);
      // Another program keeps the company's files (path(): its master) or the list past the wait.
      case R::InUse:
      case R::ListInUse: return fail(common::in_use_retry_text(common::file_label(nc.path()), "登録を中止します。"), false);
      case R::JournalKept:
        return fail(common::kept_journals_refusal("登録", nc.kept()),
                    false);
      // The company's lock that the system failed: nothing was written for it.  Told as the lock
      // it was, by the lock file's name and path.
      case R::LockFailed:
        return fail(common::step_failure_text({.what = common::file_label(nc.path()), .path = nc.path(), .status = nc.cause().status,
                                               .made = files::FailedCall::Kind::Lock, .stopped = "登録を中止します。"}),
                    false);
      default: {
        // A file the commit could not write, move or remove: the file, and the code and kind of
        // the call that failed; a removal (of what an earlier run left under the number, or of a
        // file the commit replaces) and an open told as the calls they were.
        using Kind = files::FailedCall::Kind;
        if (const Kind call = files::failed_call_of(nc.cause().status).kind; call == Kind::Remove || call == Kind::Open)
          return fail(common::step_failure_text({.what = common::file_label(nc.path()), .path = nc.path(),
                                                 .status = nc.cause().status, .made = call, .stopped = "登録を中止します。"}));
        return fail(sj("書き込み中にエラー発生！登録を中止します。") + "\r" + sj("ｴﾗｰﾌｧｲﾙ:") + std::string(text::rtrim(nc.path())) +
                    "  " + common::code_and_kind(nc.cause().status));
      }
    }
  }

  // REST-JM: the company master as the set holds it, marked saved.
  bool rest_jm(cs::Reader& reader, company::NewCompany& nc) {
    DJM::Rec rec;
    std::memcpy(rec.data(), reader.master().data(), cs::kMasterLen);
    fjm_ = rec;
    show_medium_company(fjm_);
    rec.set(DJM::JM_HZKB, 1);
    // Registered apart from a registered company the set matches (the answer 2 of the overwrite
    // question), the company is one of its own: its sets are never taken for that company's own
    // (its first save gives it an origin of its own).  Restored over a company, or carried into an
    // installation where no company matches, it goes on as the company of the set.
    if (!nc.replacing() && double_cnt_ > 0) company::apart(rec);
    files::KeyedFile jm(DJM::decl());
    if (const files::FileStatus o = jm.open(nc.work_path("DJM "), files::OpenMode::Output); !o.ok())
      return write_failed(nc, "DJM ", kMasterWriteFailed, o, files::FailedCall::Kind::Open);
    files::FileStatus s = jm.write(rec);
    const files::FileStatus c = jm.close();
    if (s.ok()) s = c;
    if (!s.ok()) return write_failed(nc, "DJM ", kMasterWriteFailed, s);
    jm_ = rec;
    show_current_company(jm_);
    add_mess("事業所マスタ登録完了");
    return true;
  }

  // REST-KM ... REST-GKS: one set file into its company file, record by record in its order.
  bool rest_file(cs::Reader& reader, company::NewCompany& nc, int index) {
    const cs::SetFile& f = cs::kFiles[static_cast<std::size_t>(index)];
    const bool old_assets = index == cs::kKS && reader.record_len(cs::kKS) == cs::kOldAssetLen;
    const std::string_view what = old_assets ? std::string_view("旧固定資産マスタ") : f.label();
    const std::string label = sj(what);
    control("D-SYORI").set_text(label);
    // A work file is nobody's until the commit: it is written in one transaction, committed when
    // it is closed (a file that was empty when its transaction began needs no rollback journal
    // for its pages, and each commit of a part would journal again the pages the next part
    // splits), its writes going into the file every 16 MiB so that the batch held stays small.
    struct LargeBatches {
      files::NoAutoCommit whole;
      std::size_t limit = files::batch_limit();
      LargeBatches() { files::set_batch_limit(std::size_t{16} << 20); }
      ~LargeBatches() { files::set_batch_limit(limit); }
    } batches;
    common::CompanyFileWriter out(*f.company(), 0);
    files::FileStatus s = out.open(nc.work_path(f.fid));
    std::int64_t n = 0;
    std::vector<char> rec(out.record_len(), ' ');
    files::FileStatus bad;
    files::kill_point(files::Kill::RegisterFile, f.name);
    DKM::Rec account;
    DMT::Rec posting;
    // raw read: a set file, record by record through the medium reader (flat bytes, no keys)
    const cs::ReadOutcome o = reader.read(index, [&](const char* in) {
      if (!s.ok()) return false;
      std::memcpy(rec.data(), in, reader.record_len(index));
      if (books_ && index == cs::kKM) {
        std::memcpy(account.data(), in, DKM::kSize);
        books_->account(account);
      } else if (books_ && index == cs::kMT) {
        std::memcpy(posting.data(), in, DMT::kSize);
        books_->posting(posting);
      }
      const files::FileStatus w = out.write(rec.data());
      if (w != st::kOk && !(index == cs::kGKS && w == st::kDuplicateAlternate)) {
        bad = w;
        return false;
      }
      if (++n % 10 == 0) {
        field("D-KENSU").set_value(Decimal(static_cast<long long>(n)));
        if (n % 4096 == 0) pump();
      }
      return true;
    });
    const files::FileStatus c = out.close();
    if (s != st::kOk) bad = s;
    else if (bad == st::kOk && o && c != st::kOk) bad = c;
    if (bad != st::kOk) {
      // The hint of an older layout only where the records themselves were refused: a fault of
      // the disk or the system is told as what it is.
      const bool system_fault = bad == st::kMissing || bad == st::kNoPermission || bad == st::kFailed || bad == st::kLocked ||
                                bad == st::kNoSpace || bad == st::kIoError || bad == st::kNoMemory;
      if (index != cs::kKS || old_assets || system_fault)
        return write_failed(nc, f.fid, std::string(what) + "書込エラー ", bad,
                            s.ok() ? files::FailedCall::Kind::Write : files::FailedCall::Kind::Open);
      fail(sj("固定資産マスタの書込エラーです。") + "\r\r" + sj("保存データは旧固定資産マスタの可能性があります。") + "\r\r" +
           sj("「減価償却の旧制度版の事業所データの復元」にチェックを付けて再度実行してみてください。"));
      return false;
    }
    if (!o) return read_failed(label, o);
    if (index == cs::kMT) journal_ = n;
    if (index == cs::kGKS && n > 0 && !mark_cattle(nc)) return false;
    add_mess_cp932(sj("件数＝") + data::zero_padded(n) + sj("：") + label + sj("登録完了"));
    return true;
  }

  // A file that not every company has: made from the set only when the set holds records of it or
  // tells that the company has it.  A set written before the file was added to sets leaves the
  // company's own as it is (an overwritten company keeps it: the set never held it, and it may be
  // what is left of pages typed since); one that tells the company has none leaves it none.
  bool rest_other(cs::Reader& reader, company::NewCompany& nc, int index) {
    const cs::SetFile& f = cs::kFiles[static_cast<std::size_t>(index)];
    if (!reader.holds(index)) return true;
    const std::string label = sj(f.label());
    control("D-SYORI").set_text(label);
    files::kill_point(files::Kill::RegisterFile, f.name);
    const cs::Reader::Restored r = reader.restore(index, nc.work_path(f.fid), [this](std::int64_t n) {
      if (n % 10 == 0) field("D-KENSU").set_value(Decimal(static_cast<long long>(n)));
    });
    if (!r.write.ok()) return write_failed(nc, f.fid, std::string(f.label()) + "書込エラー ", r.write);
    if (!r.read) return read_failed(label, r.read);
    if (!r.made) nc.drop(f.fid);   // an overwritten company's own goes with the commit
    if (r.count > 0) add_mess_cp932(sj("件数＝") + data::zero_padded(r.count) + sj("：") + label + sj("登録完了"));
    return true;
  }

  // The company keeps dairy cattle: the mark of its master (work file), checked.
  bool mark_cattle(company::NewCompany& nc) {
    using Kind = files::FailedCall::Kind;
    files::KeyedFile jm(DJM::decl());
    if (const files::FileStatus o = jm.open(nc.work_path("DJM "), files::OpenMode::IO); !o.ok())
      return write_failed(nc, "DJM ", kMasterWriteFailed, o, Kind::Open);
    DJM::Rec r;
    r.set(DJM::JM_KEY, 1);
    // A read the disk failed is told as the read it was, never in the words of the write.
    const files::Got<DJM::Rec> got = jm.get(r);
    if (!got) {
      files::ignore(jm.close(), "nothing was written");
      return write_failed(nc, "DJM ", kMasterWriteFailed, got.status(), Kind::Read);
    }
    r = *got;
    r.set(DJM::JM_USIKBN, 1);
    files::FileStatus s = jm.rewrite(r);
    const files::FileStatus c = jm.close();
    if (s.ok()) s = c;
    if (!s.ok()) return write_failed(nc, "DJM ", kMasterWriteFailed, s);
    jm_ = r;
    return true;
  }

  // The company put in place with its list entry (UPDATE-LS), and made current.
  bool commit(company::NewCompany& nc) {
    SLS::Rec e = company::blank_entry(nc.number());
    if (nc.replacing()) {
      // A missing entry is written new; one that cannot be read stops the registration, never
      // written over blank.
      files::KeyedFile ls(SLS::decl());
      files::FileStatus s = ls.open(ids_.fget_prc("SLS "), files::OpenMode::Input);
      files::FailedCall::Kind step = files::FailedCall::Kind::Open;
      if (s.ok()) {
        step = files::FailedCall::Kind::Read;
        auto got = ls.get(e);
        files::ignore(ls.close(), "opened for input");
        if (got) e = *got;
        s = got.none() ? st::kOk : got.status();
      } else if (s == st::kMissing) {
        s = st::kOk;
      }
      if (!s.ok()) {
        fail(common::call_failure_text({.what = common::label_of("SLS "), .status = s, .step = step, .stopped = "登録を中止します。"}),
             false);
        return false;
      }
    }
    // The combined-company mark comes with the master's fields: a consolidated company's set is
    // listed "合算" as it was before it was saved.
    company::copy_master_fields(e, jm_);
    e.set(SLS::LS_SAISYUBI, platform::now().yyyymmdd());
    e.set(SLS::LS_DELKB, 0);
    files::kill_point(files::Kill::RegisterCommit);
    using R = company::NewCompany::Result;
    const int number = nc.number();
    // The saved mark of a company replaced, read again with the company's lock taken: an entry
    // another program posted while the registration ran or waited for it is asked about as one
    // posted before the registration began, never replaced unasked.
    const auto still_wanted = [&] {
      if (!nc.replacing() || unsaved_asked_) return true;
      files::KeyedFile ls(SLS::decl());
      SLS::Rec now = company::blank_entry(number);
      files::FileStatus unread = ls.open(ids_.fget_prc("SLS "), files::OpenMode::Input);
      if (unread.ok()) {
        const files::Got<SLS::Rec> got = ls.get(now);
        files::ignore(ls.close(), "opened for input");
        if (got) now = *got;
        else if (got.failed()) unread = got.status();
      }
      // An entry that cannot be read leaves the mark in doubt: asked, the read's failure told.
      if (!unread.ok()) now.set(SLS::LS_HZKB, 0);
      return overwrite_unsaved(now, unread);
    };
    const R r = nc.commit(e, true, still_wanted);
    if (r == R::Declined) return false;
    if (r == R::Ok || r == R::DoneRestAtStart) {
      // A company replaced is in once its commit's marker is written; what of the commit failed
      // twice after that is told, and left to the next start.
      if (r == R::DoneRestAtStart)
        message_box(common::rest_at_next_start_text("事業所データの登録は完了しました。", common::file_label(nc.path()), nc.path(),
                                                    nc.cause().status));
      prev_ = -1;
      cmk_.set(CMK::CMK_FILE_NO, number);
      return true;
    }
    if (r == R::ListUnusable && !nc.list_status().ok()) {
      // The list's entry of a new company could not be written: the company is taken back.  A
      // read of the list the disk failed as the entry was put is told as the read it was.
      const files::FileStatus why = nc.list_status();
      fail(common::call_failure_text({.what = common::label_of("SLS "), .status = why, .stopped = "登録を中止します。",
                                      .own_coded = sj(common::label_of("SLS ")) + sj("書込エラー  ｺｰﾄﾞ=") + std::string(why.str())}),
           false);
      return false;
    }
    else new_company_failed(r, nc);
    return false;
  }
};

}  // namespace

}  // namespace hrb::hrb240

HRB_MODULE(r) {
  r.add<hrb::hrb240::HRB240>("HRB240");
  r.add<hrb::common::LocationDialogOf<hrb::hrb240::kDialog>>("HRB240-FDDINP");
  r.add<hrb::hrb240::DOUBLE>("HRB240-DOUBLE");
  hrb::hrb240::add_company_list(r);
}
