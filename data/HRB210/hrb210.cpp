// The module library HRB210: the branch consolidation 本支店合算 / 併合処理 and its drive dialog.
// A branch company's data set in a drive (store/companyset) is read whole, each medium checked as
// the registration checks a set, checked against the company it goes into (its slips beside the
// company's: a set whose every slip is the company's is refused, one sharing some, or holding some
// where an earlier merge put them, is asked about, merge.h's kinship) and merged (merge.h): into a new
// company registered beside the current one (which stays as it was) or into the current company
// itself.  Nothing of the target changes before every check has passed, and a run that fails or
// is killed leaves it as it was.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/location_dialog.h"
#include "common/media_location.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/hrb210_fddinp_external_work.h"
#include "common/records/scms.h"
#include "common/records/sls.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "store/companies/new_company.h"
#include "store/companies/registration.h"
#include "data/HRB210/merge.h"
#include "data/common/media_screen.h"
#include "whole/whole.h"
#include "store/companyset/companyset.h"
#include "journal/common/slips.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/file_system.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {

using namespace form;
namespace cs = companyset;
namespace cn = consolidation;
namespace st = files::status;
using W = HRB210_FDDINP_EXTERNAL_WORK;

constexpr const char* kGothic = "ＭＳ ゴシック";

constexpr Row kForm[] = {
    screen("HRB210", "本支店合算", {100, 40, 663, 506}).fit(FitClass::Class1).font(kGothic, 16),
    button("B-RUN", {415, 432, 112, 30}, "F9：合算開始"),
    button("B-STOP", {531, 432, 105, 30}, "F12：終了"),
    list("L-MESS", {21, 333, 614, 90}),
    group_box("C-GRP", {8, 176, 275, 136}, "ﾊﾟｿｺﾝ"),
    group_box("F-GRP", {372, 176, 275, 136}, "ﾌﾛｯﾋﾟｰ"),
    picture("IMAGE1", {67, 19, 150, 150}, "IMG-COMP"),
    picture("IMAGE2", {436, 19, 150, 150}, "IMG-FDD"),
    picture("IMAGE3", {241, 43, 170, 100}, "IMG-ARROW-R"),
    field("D-CJNAM", {20, 216, 250, 22}, "X(40)").display_only().text("事業所名："),
    field("D-CKIKAN", {20, 246, 250, 22}, "X(40)").display_only().text("決算期間："),
    field("D-CJCD", {21, 194, 76, 20}, "X(10)").display_only(),
    field("D-CHOZON", {20, 277, 250, 22}, "X(40)").display_only().text("前回保存日："),
    field("D-FJNAM", {384, 216, 250, 22}, "X(40)").display_only().text("事業所名："),
    field("D-FKIKAN", {384, 246, 250, 22}, "X(40)").display_only().text("決算期間："),
    field("D-FJCD", {385, 194, 76, 20}, "X(10)").display_only(),
    field("D-FHOZON", {384, 277, 250, 22}, "X(40)").display_only().text("前回保存日："),
    timer("SDISP-TIMER", 100),
    fkey("PF-RUN", Key::F9, {411, 444, 43, 22}).hidden(),
    fkey("PF-STOP", Key::F12, {528, 449, 30, 22}).hidden(),
    field("D-KENSU", {298, 439, 101, 23}, "ZZZ,ZZZ").display_only().align(Align::Right).hidden(),
    label("D-KENSU-L", {218, 436, 78, 24}, "処理件数").hidden(),
    label("D-SYORI", {23, 436, 186, 23}).hidden(),
    fkey("PF2", Key::F2, {114, 432, 107, 30}, "F2：FDD変更"),
    fkey("PF-HELP", Key::F1, {23, 432, 85, 30}, "F1：説明"),
    group_box("GROUP3", {287, 196, 82, 80}, "合算/併合"),
    option("CHK-G", {295, 218, 66, 20}, "合算", "MODE").checked(),
    option("CHK-H", {295, 246, 66, 20}, "併合", "MODE"),
};

constexpr std::int32_t kHelpTopic = 1210000;

// ZZZ,ZZ9 in seven characters.
std::string count_text(std::int64_t n) {
  std::string d = std::to_string(n), out;
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (i > 0 && (d.size() - i) % 3 == 0) out += ',';
    out += d[i];
  }
  if (out.size() < 7) out.insert(0, 7 - out.size(), ' ');
  return out;
}

// What the screens call each merged part, and its completion text.
const char* label_of(cn::Part p) {
  switch (p) {
    case cn::kKM: return "科目マスタ";
    case cn::kMT: return "元帳データ";
    case cn::kTX: return "消費税マスタ";
    case cn::kTX2: return "消費税マスタ２";
    case cn::kTX3: return "消費税マスタ３";
    default: return "固定資産マスタ";
  }
}
// The third tax file's completion line reads as the first's.
const char* done_label_of(cn::Part p) { return p == cn::kTX3 ? "消費税マスタ" : label_of(p); }

}  // namespace

// ---------------------------------------------------------------- the drive dialog

// The letter form of the location dialog without a folder to choose: the consolidation reads a
// drive.
const common::LocationDialogSettings kDialog = common::through_record<W, W::FDDINP_DRIVE>({
    .screen = "HRB210-FDDINP",
    .kind = common::LocationDialogSettings::Kind::Letter,
    .hint = common::kLetterHint,
    .browse = false,
});

// ---------------------------------------------------------------- the consolidation screen

class HRB210 : public data::MediaScreen {
 public:
  explicit HRB210(Runtime& rt) : MediaScreen(rt, FormDef(kForm)) {
    on("HRB210-START", std::function<void()>([] {}));
    on("HRB210-OPENED", &HRB210::opened);
    on("HRB210-CLOSE", std::function<void()>([] {}));
    on("HRB210-CLOSECHILD", &HRB210::closechild);
    on("SDISP-TIMER-TIMER", &HRB210::display);
    on("B-RUN-CLICK", &HRB210::rest_main);
    on("PF-RUN-CLICK", &HRB210::rest_main);
    on_close("B-STOP");
    on_close("PF-STOP");
    on("PF2-CLICK", &HRB210::pf2_click);
    on("PF-HELP-CLICK", std::function<void()>([] { common::help_key(kHelpTopic); }));
    on("CHK-G-CLICK", std::function<void()>([this] { set_mode(0); }));
    on("CHK-H-CLICK", std::function<void()>([this] { set_mode(1); }));
  }

 private:
  common::FileIds ids_;
  CMK::Rec cmk_;
  DJM::Rec jm_, fjm_;
  DJM::Rec first_;   // the master of the set's first disk
  std::string child_;
  char handed_ = ' ';   // the letter handed to the drive dialog
  int mode_ = 0;
  bool copy_done_ = false;
  int disk_count_ = 0;
  // The data sets this screen merged (code, name, save date): a second F9 with one asks first.
  std::vector<std::tuple<std::int64_t, std::string, std::int64_t>> merged_;

  // ---- opening, display, drive

  void opened() {
    common::change_reso(*this);
    if (!common::read_control_records(*this, ids_, cmk_)) return close_myself();
    // 合算 is chosen when the screen opens.
    if (!option("CHK-G").checked()) option("CHK-G").set_checked(true);
    mode_ = 0;
    copy_done_ = false;
    timer("SDISP-TIMER").set_active(true);
  }

  bool location_blank() const {
    const std::string dev(cmk_.get(CMK::CMK_DEV));
    return dev.find_first_not_of(' ') == std::string::npos;
  }
  // The drive: the first character of the stored location (a folder counts as its drive).
  char drive() const { return location_blank() ? 'A' : cmk_.get(CMK::CMK_DEV)[0]; }
  std::string location() const { return std::string(1, drive()) + ":"; }

  void display() {
    timer("SDISP-TIMER").set_active(false);
    if (location_blank()) return input_fdd();
    set_fd_flnam();
    if (!data::opening_master(*this, ids_, jm_, stopped())) return close_myself();
    show_current_company(jm_);
    fjm_.initialize();
    show_medium_company(fjm_);
    mode_lines();
    keys(true);
    control("B-RUN").set_focus();
  }

  // The current company's master read again for the run: true, or told (a master that cannot be
  // read is no company of another business type, nor of another period) and false.
  bool read_current() {
    jm_.initialize();
    files::KeyedFile jm(DJM::decl());
    const std::string master = ids_.fget_prc("DJM ");
    files::FileStatus s = jm.open(master, files::OpenMode::Input);
    if (s.ok()) {
      const files::Got<DJM::Rec> got = common::get_master(jm, ids_);
      files::ignore(jm.close(), "opened for input");
      if (got) jm_ = *got;
      s = got.status();
    }
    if (s.ok()) return true;
    if (s == st::kBadName || s == st::kMissing || s == st::kNotFound)
      message_box(sj("事業所が選択されていません。事業所選択を行ってください。"));
    else
      file_failed(master, {s, true});
    return false;
  }

  void input_fdd() {
    handed_ = location_blank() ? ' ' : drive();
    shared::record<W>().set(W::FDDINP_DRIVE, std::string(1, handed_));
    set_screen_enabled(false);
    if (open_screen(text::fit("HRB210.DLL", 260), text::fit("HRB210-FDDINP", 14)) >= 0)
      child_ = "FDDINP";
    else
      set_screen_enabled(true);
  }

  void set_fd_flnam() { control("F-GRP").set_caption(sj("ﾄﾞﾗｲﾌﾞ(") + std::string(1, drive()) + ")"); }

  void pf2_click() {
    input_fdd();
    set_fd_flnam();
  }

  // The letter the dialog gave is stored over the save location: the letter, then blanks.  The
  // letter handed to it (the dialog closed by its window, or the drive taken again) changes
  // nothing: a folder the save keeps on that drive stays.
  void closechild() {
    if (child_ != "FDDINP") return;
    set_screen_enabled(true);
    // A control file that cannot be opened, read or written is told, and the drive stays as it was.
    if (shared::record<W>().get(W::FDDINP_DRIVE)[0] != handed_)
      (void)data::change_control_record(*this, ids_, cmk_, [](CMK::Rec& r) {
        r.set(CMK::CMK_DEV, text::fit(shared::record<W>().get(W::FDDINP_DRIVE), 1) + std::string(123, ' '));
      });
    timer("SDISP-TIMER").set_active(true);
  }

  void set_mode(int m) {
    mode_ = m;
    control("B-RUN").set_caption(sj(m == 0 ? "F9：合算開始" : "F9：併合開始"));
    set_caption(sj(title()));
    mode_lines();
  }
  void set_caption(const std::string& cp932) { ctl(0).set_caption(cp932); }
  const char* title() const { return mode_ == 0 ? "本支店合算" : "併合処理"; }
  const char* word() const { return mode_ == 0 ? "合算" : "併合"; }

  void mode_lines() {
    clear_mess();
    add_mess(mode_ == 0 ? "現在選択している事業所とフロッピーの事業所を合算します。" : "現在選択している事業所とフロッピーの事業所を併合します。");
    add_mess("事業所フロッピーをセットしたら、[F9]を押してください。");
  }

  // ---- panels (the rest: data::MediaScreen)

  void modes(bool on) {
    for (const char* k : {"GROUP3", "CHK-G", "CHK-H"}) control(k).set_visible(on);
  }

  int notice(const std::string& cp932) { return message_box(cp932, text::fit(sj(title()), 60), box::OKCancel | box::IconExclamation); }
  const char* stopped() const { return mode_ == 0 ? "本支店合算を中止します。" : "併合処理を中止します。"; }
  std::string stop_text() const { return "\r\r" + sj(stopped()); }
  // A file another program holds past the layer's wait, named: nothing was made, and the run
  // can be made again once the other program is done.
  void held_elsewhere(const std::string& path) { message_box(common::in_use_retry_text(common::file_label(path), stopped())); }
  // A file the consolidation copied, moved, wrote or removed that failed (`path` as the screens
  // name files, `cause` why): in the words of its kind (a full disk as full, an input-output error
  // as a read or a write error, another program's lock as the file in use), with its code.
  void file_failed(const std::string& path, const company::Cause& cause) {
    if (cause.status == files::status::kLocked) return held_elsewhere(path);
    message_box(common::disk_failure_text(common::file_label(path), path, cause.status, cause.reading, stopped()));
  }

  // ---- the checks of the medium

  // FDD-IN-CHECK: the drive's folder is there and can be read.  Nothing is written to it.  "00"
  // ready; "35" no folder there (no medium); else the status of the folder's read that failed (an
  // input-output error, no permission), which is told as that read, never as a drive without its
  // medium.
  files::FileStatus drive_state() const {
    const cs::Location l = cs::map_location(location());
    std::error_code ec;
    if (!l.status.ok() || !std::filesystem::is_directory(l.folder, ec)) return st::kMissing;
    std::filesystem::directory_iterator it(l.folder, ec);
    if (!ec) return st::kOk;
    return ec.value() == ENOENT || ec.value() == ENOTDIR ? st::kMissing : files::status_of_errno(ec.value());
  }
  bool fdd_in_check() {
    for (;;) {
      const files::FileStatus s = drive_state();
      if (s.ok()) return true;
      const std::string drive = "ドライブ " + location();
      const std::string text = s == st::kMissing ? sj("フロッピーが入っていません。セットしてください。")
                                                 : data::set_read_failure_text(drive, location(), drive + " が読めません。", s) + "\r" +
                                                       sj("正しいフロッピーをセットしてください。");
      if (notice(text) != box::IdOK) return false;
    }
  }

  // CHECK-FID: the disk is number disk_count_ + 1 of a company's data set, and a later disk
  // belongs to the same company and fiscal year as the first disk (so that two companies' disks
  // are never read as one set).  OK on a refused disk checks again.
  bool check_fid() {
    for (;;) {
      if (!fdd_in_check()) return false;
      const cs::Medium m = cs::inspect(location());
      // A location whose set cannot be looked at now (another writer there, a set an earlier
      // save left marked ready that cannot be put in place, an identification record or a master
      // the medium fails to read) is told as the save tells it, never as a medium of another
      // number or of no company: nothing of it was read.
      if (const std::string refusal = data::medium_unavailable_text(m); !refusal.empty()) {
        if (notice(refusal) == box::IdOK) continue;
        return false;
      }
      const int number = m.ident ? m.ident->fdno : 1;
      if (number != disk_count_ + 1) {
        if (notice(edited("Z9", disk_count_ + 1) + sj("枚目ではありません。 正しいフロッピーをセットしてください。")) == box::IdOK) continue;
        return false;
      }
      fjm_.initialize();
      if (m.master) std::memcpy(fjm_.data(), m.master->data(), cs::kMasterLen);
      show_medium_company(fjm_);
      if (fjm_.get_int(DJM::JM_JCOD) == 0) {
        if (notice(sj("事業所フロッピーではありません。") + "\r" + sj("正しいフロッピーをセットしてください。")) == box::IdOK) continue;
        return false;
      }
      if (disk_count_ == 0) {
        first_ = fjm_;
        return true;
      }
      // A later disk belongs to the set of the first: the same company code and fiscal year.
      if (jm_.get_int(DJM::JM_JCOD) == 0) return true;
      if (fjm_.get_int(DJM::JM_JCOD) == first_.get_int(DJM::JM_JCOD) && fjm_.get_int(DJM::JM_KYMD) == first_.get_int(DJM::JM_KYMD) &&
          fjm_.get_int(DJM::JM_SYMD.at(13)) == first_.get_int(DJM::JM_SYMD.at(13)))
        return true;
      if (notice(sj("間違ったフロッピーをセットしています。") + "\r" + sj("正しいフロッピーをセットしてください。")) != box::IdOK)
        return false;
    }
  }

  // ---- the run

  void rest_main() {
    // The current company read, copied and merged into as one company, whatever another program
    // makes current meanwhile.
    const common::CompanyPin pin;
    if (common::told_if_changed(*this, pin)) return;
    keys(false);
    modes(false);
    set_screen_enabled(false);
    run();
    progress(false);
    modes(true);
    set_screen_enabled(true);
    keys(true);
    control("B-STOP").set_focus();
  }

  void run() {
    if (!fdd_in_check()) return;
    fjm_.initialize();
    {
      const cs::Medium m = cs::inspect(location());
      if (m.master) std::memcpy(fjm_.data(), m.master->data(), cs::kMasterLen);
    }
    show_medium_company(fjm_);
    disk_count_ = 0;
    if (!check_fid()) return;
    if (!read_current()) return;
    if (const std::string m = misfit(jm_); !m.empty()) return (void)message_box(m);
    clear_mess();
    if (message_box(sj(std::string(word()) + "を開始します。") + "\r" + sj("よろしいですか？"), text::fit(sj(title()), 60),
                    box::OKCancel | box::IconInformation) != box::IdOK)
      return;
    if (!check_fid()) return;
    // The same data set a second time in one sitting is asked about first.
    const auto identity = std::make_tuple(fjm_.get_int(DJM::JM_JCOD), std::string(fjm_.get(DJM::JM_NAME)), fjm_.get_int(DJM::JM_HZDT));
    for (const auto& m : merged_)
      if (m == identity && !asked_yes(sj("このフロッピーの事業所は、すでに" + std::string(word()) + "しています。") + "\r" +
                                      sj("もう一度" + std::string(word()) + "しますか？")))
        return;
    // The current company held from here through its copy into a new company, or its merge.
    files::GroupRead together(ids_.path("DJM "));
    if (!as_committed(together)) return;
    // The current company judged under that hold as the new year and the save judge it, before
    // anything is asked or made: what is not whole by the recovery's rules would be copied into
    // the new company, or merged into and carried on.  A read that fails stops the run, told.
    if (const recovery::NotWhole w = recovery::not_whole(ids_); !w.whole()) {
      message_box(recovery::not_whole_text(w, title()));
      return;
    }
    modes(false);
    progress(true);

    // FLCOPY's question: a new company, or the current one itself.
    bool new_company = false;
    if (!copy_done_) {
      const std::string q = mode_ == 0 ? "現在選択されている事業所をそのまま残して、新たに合算事業所を作成しますか？"
                                       : "現在選択されている事業所をそのまま残して、新たに併合事業所を作成しますか？";
      new_company = message_box(text::fit(sj(q), 256), text::fit(sj(title()), 60), box::YesNo | box::IconQuestion) != box::IdNo;
    }

    // READ-FD over every disk of the set, before anything is written.
    cn::Branch branch;
    cs::ReaderOptions ro;
    ro.next_medium = [this](int n, bool) {
      if (message_box(edited("Z9", n) + sj("枚目のフロッピーに入れ替えてください。"), text::fit(sj(title()), 60), box::OKCancel) != box::IdOK)
        return false;
      disk_count_ = n - 1;
      if (!check_fid()) return false;
      disk_count_ = n;
      return true;
    };
    const cn::ReadOutcome r = cn::read_branch(location(), ro, branch);
    if (!r) {
      // A set the check refuses, as the registration refuses it: nothing was made or written, and
      // the screen stays for another medium.
      if (r.error == cn::ReadError::Refused) return (void)message_box(data::set_refused_text({r.refusal, r.file}, stopped()));
      if (r.error == cn::ReadError::Cancelled)
        message_box(sj(mode_ == 0 ? "本支店合算を中断しました。" : "併合処理を中断しました。"));
      else if (r.error == cn::ReadError::Unsettled)
        message_box(data::unsettled_text(r.file, r.status) + stop_text());
      else if (r.file == "KM.FDD")
        message_box(data::set_read_failure_text("科目マスタ", r.file, "DFKM 科目マスタ読み込みエラー", r.status));
      else
        message_box(data::set_read_failure_text("フロッピーの " + r.file, r.file, "フロッピーの " + r.file + " が読めません。", r.status) +
                    stop_text());
      return close_myself();
    }
    if (!branch.parts[cn::kKM].present) {
      message_box(sj("DFKM 科目マスタ読み込みエラー"));
      return close_myself();
    }
    // The set's slips beside the company's before anything is made: the screen stays for another
    // set when it is refused or the user answers No.
    if (!kin_told(branch)) return mode_lines();

    const std::int64_t today = platform::now().yyyymmdd();
    cn::Hooks hooks;
    hooks.mode = mode_;
    hooks.today = today;
    hooks.step = [this](cn::Part p) { control("D-SYORI").set_text(text::fit(sj(label_of(p)), 256)); };
    hooks.progress = [this](cn::Part, std::int64_t n) { field("D-KENSU").set_value(Decimal(static_cast<long long>(n))); };
    // The business and the periods checked again on the target as the merge holds it: another
    // program may have rolled the company into its next year while the screen asked or waited.
    hooks.fits = [this](const DJM::Rec& target) { return misfit(target).empty(); };
    hooks.done = [this](cn::Part p, std::int64_t n) {
      add_mess_cp932(sj("件数=") + edited("999999", n) + sj(" :") + sj(done_label_of(p)) + sj(word()) + sj("完了"));
    };

    cn::Outcome o;
    if (new_company) {
      company::NewCompany nc(ids_);
      switch (nc.choose()) {
        case company::NewCompany::Result::Ok: break;
        case company::NewCompany::Result::Full: message_box(sj("事業所登録数が上限に達しました。")); return;
        case company::NewCompany::Result::OldFilesStay:
          message_box(nc.path() + sj(" が削除できません。") + " " + sj(common::code_text(nc.cause().status)) + stop_text());
          return;
        case company::NewCompany::Result::ListInUse: held_elsewhere(nc.path()); return;
        case company::NewCompany::Result::LockFailed: return file_failed(nc.path(), nc.cause());
        default:
          // The list cannot be read: a damaged one told with the screen's own text, else the call
          // that failed by its kind and code.
          if (nc.cause().status == st::kDamaged || nc.cause().status.ok()) message_box(sj("登録リストファイルが異常です。"));
          else file_failed(nc.path(), {nc.cause().status, true});
          return;
      }
      // The current company's files copied under the new company's work names as one state of
      // them: wholly before or wholly after another program's commit of renamed files or entry.
      const std::vector<std::string_view> copied = {"DJM ", "DKM ", "DMT ", "DTM ", "DTK ", "DTX ",
                                                    "DTX2", "DTX3", "DKS ", "DKT ", "DKSJ", "DEX "};
      const int current = ids_.company_file_no();
      std::string failed;
      company::Cause cause;
      switch (company::copy_company_files(ids_, current, copied, [&](std::string_view fid) { return nc.work_path(fid); }, failed,
                                          nullptr, &cause)) {
        case company::NewCompany::Result::Ok: break;
        case company::NewCompany::Result::InUse: held_elsewhere(failed); return;   // the new company is taken back as it goes
        default: file_failed(failed, cause); return;
      }
      // The merge's commit syncs the copy: the disk starts on it while the merge works.
      for (std::string_view fid : copied)
        if (files::file_exists(nc.work_path(fid)) == files::FsResult::Ok) files::start_writing(nc.work_path(fid));
      o = cn::merge(branch, cn::Target::of([&](std::string_view fid) { return nc.work_path(fid); }), hooks);
      if (!o) return refused(o);
      SLS::Rec entry = company::blank_entry(nc.number());
      company::copy_master_fields(entry, o.master);   // 合算 from the master the merge marked
      entry.set(SLS::LS_SAISYUBI, today);
      // Nothing of the new company stays after any of these: it is taken back.
      switch (nc.commit(entry, true)) {
        case company::NewCompany::Result::Ok: break;
        case company::NewCompany::Result::DoneRestAtStart:
          // The new company is in, listed and current; what of its commit failed twice is the next
          // start's.
          message_box(common::rest_at_next_start_text(std::string(title()) + "は完了しました。",
                                                      common::file_label(nc.path()), nc.path(), nc.cause().status));
          break;
        case company::NewCompany::Result::ControlUnusable:
          if (nc.cause().status == files::status::kNotFound) {   // record 1 is not there
            message_box(sj("コントロールファイル(ｸﾗｲｱﾝﾄ)のデータが有りません"));
            return;
          }
          return file_failed(nc.path(), nc.cause());
        case company::NewCompany::Result::ListInUse:
        case company::NewCompany::Result::InUse: held_elsewhere(nc.path()); return;
        case company::NewCompany::Result::JournalKept: message_box(common::kept_journals_refusal(word(), nc.kept())); return;
        default:   // the list not opened, locked or written, the marker or a file not put in place
          return file_failed(nc.path(), nc.cause());
      }
      cmk_.set(CMK::CMK_FILE_NO, nc.number());
    } else {
      o = cn::merge(branch, cn::Target::of_company(ids_, ids_.company_file_no()), hooks);
      if (!o) return refused(o);
    }
    copy_done_ = true;
    merged_.push_back(identity);

    progress(false);
    clear_mess();
    add_mess("");
    add_mess("");
    add_mess_cp932(sj("登録した仕訳ﾃﾞｰﾀは ") + count_text(o.counts[cn::kMT] / 2) + sj(" 件です。"));
    add_mess("フロッピーを取り出して下さい。");
  }

  // The current company's files as their last commit left them, asked with the company held
  // (`together`): a copy or a merge of a file whose rollback journal the start kept would stand
  // for a commit that never happened (a killed entry's postings in the new company) and leave
  // that commit half done.  False, told, when a journal is kept (naming each, as the start does)
  // or the company is in use; nothing is asked, made or written then.
  bool as_committed(const files::GroupRead& together) {
    using R = company::NewCompany::Result;
    std::string path;
    std::vector<files::KeptJournal> kept;
    const int current = ids_.company_file_no();
    const R r = together.status().ok() ? company::files_as_committed(ids_, current, path, kept) : R::InUse;
    if (r == R::JournalKept)
      message_box(common::kept_journals_refusal(word(), kept));
    else if (r != R::Ok)   // another program's commit holds the company, or a file of it (`path`)
      held_elsewhere(path.empty() ? ids_.path_for("DJM ", current) : path);
    return r == R::Ok;
  }

  // Why the branch's set cannot go into `target` (CP932): another business, or other periods (the
  // start and the 20 period dates); empty when it can.
  std::string misfit(const DJM::Rec& target) const {
    if (fjm_.get_int(DJM::JM_BUSINESS_TYPE) != target.get_int(DJM::JM_BUSINESS_TYPE))
      return sj(mode_ == 0 ? "異業種どうしの合算は、出来ません" : "異業種どうしの併合は、出来ません");
    bool same = fjm_.get_int(DJM::JM_KYMD) == target.get_int(DJM::JM_KYMD);
    for (int i = 1; same && i <= 20; ++i) same = fjm_.get_int(DJM::JM_SYMD.at(i)) == target.get_int(DJM::JM_SYMD.at(i));
    if (!same) return sj(mode_ == 0 ? "決算期間の違う者同士は、合算出来ません" : "決算期間の違う者同士は、併合出来ません");
    return {};
  }

  // The set's slips judged beside the current company's, which the run copies or merges into:
  // true to go on.  A set whose every slip is the company's (its own journal, or a copy of it) is
  // refused; one that shares some of them, holds some where an earlier merge put them, or holds
  // none while its origin is the company's, is asked about, No the default; a branch whose slips
  // are its own goes on.  A journal the disk
  // fails to read is told as that read.  Nothing is made or written either way.
  bool kin_told(const cn::Branch& b) {
    const std::string journal = ids_.fget_prc("DMT ");
    const cn::SharedSlips s = cn::shared_slips(b, journal);
    if (!s.status.ok()) {
      file_failed(journal, {s.status, true});
      return false;
    }
    switch (cn::kinship(s, b.master, jm_)) {
      case cn::Kinship::Apart: return true;
      case cn::Kinship::Own: message_box(own_set_text(s)); return false;
      case cn::Kinship::Shares: return asked_yes(shared_slips_question(s)) && (s.merged == 0 || asked_yes(merged_before_question(s)));
      case cn::Kinship::MergedBefore: return asked_yes(merged_before_question(s));
      case cn::Kinship::OwnByOrigin: return asked_yes(own_origin_question());
    }
    return false;
  }
  // A question of the run, No the default: true for Yes.
  bool asked_yes(const std::string& cp932) {
    return message_box(cp932, text::fit(sj(title()), 60), box::YesNo | box::IconQuestion | box::DefaultButton2) == box::IdYes;
  }

  // "ドライブ A: の保存データ（000101 山田商店）": the set in the drive as the boxes name it.
  std::string set_named() const {
    const std::string code = edited("999999", fjm_.get_int(DJM::JM_JCOD));
    const std::string name(text::rtrim(fjm_.get(DJM::JM_RNAM)));
    return sj("ドライブ " + location() + " の保存データ（") + code + " " + name + sj("）");
  }
  // A count as the boxes give it: "3,333".
  static std::string slips_text(std::int64_t n) { return data::grouped(n, 0); }
  // What the boxes compared the slips by.
  static constexpr const char* kComparedBy = "（日付、伝票番号、行、科目、金額）";

  // Every slip of the set is the company's own: what was found, whose it is, and what to do.  The
  // consolidation reads the drive's root, where the head office's own set may lie beside a
  // branch's saved into a folder.
  std::string own_set_text(const cn::SharedSlips& s) const {
    const std::string w(word());
    return set_named() + sj("の伝票 ") + slips_text(s.slips) + sj(" 件は、どれも" + w + "先の事業所の伝票と同じです") + sj(kComparedBy) + sj("。") +
           "\r" + sj(w + "先の事業所自身か、その写しが保存したデータです。") + "\r" + sj("同じ事業所どうしの" + w + "は、出来ません。") + "\r\r" +
           sj(w + "で読むのはドライブのルートの保存データです（フォルダの中は読みません）。") + "\r" +
           sj("支店の事業所をドライブのルートに保存して、そのドライブを[F2]で選んでください。");
  }

  // Some of the set's slips are the company's: how many, what merging does to them, and that No
  // merges nothing.
  std::string shared_slips_question(const cn::SharedSlips& s) const {
    const std::string w(word()), same = slips_text(s.same);
    return set_named() + sj("の伝票 ") + slips_text(s.slips) + sj(" 件のうち ") + same + sj(" 件は、" + w + "先の事業所の伝票と同じです") +
           sj(kComparedBy) + sj("。") + "\r" + sj(w + "先の事業所の保存データから作られた事業所のデータかもしれません。") + "\r" +
           sj(w + "すると、この ") + same + sj(" 件は別の伝票番号でもう一度計上され、金額が二重になります。") + "\r\r" +
           sj("「いいえ」と答えると、" + w + "を中止します。") + "\r" + sj("このまま" + w + "しますか？");
  }

  // Some of the set's slips are the company's under other numbers, where a merge would have put
  // them: how many, that the set may have been merged already, what merging does to them, and
  // that No merges nothing.
  std::string merged_before_question(const cn::SharedSlips& s) const {
    const std::string w(word()), merged = slips_text(s.merged);
    return set_named() + sj("の伝票 ") + slips_text(s.slips) + sj(" 件のうち ") + merged + sj(" 件は、" + w + "先の事業所に別の伝票番号で同じ伝票があります") +
           sj("（日付、行、科目、金額）。") + "\r" +
           sj(w + "で付け直した伝票番号の並びのままなので、すでに" + w + "した保存データか、その後に保存し直したものかもしれません。") + "\r" +
           sj(w + "すると、この ") + merged + sj(" 件はもう一度計上され、金額が二重になります。") + "\r\r" +
           sj("「いいえ」と答えると、" + w + "を中止します。") + "\r" + sj("このまま" + w + "しますか？");
  }

  // A set without slips whose origin is the company's: what merging would add twice.
  std::string own_origin_question() const {
    const std::string w(word());
    return set_named() + sj("には伝票がありませんが、" + w + "先の事業所自身が保存したデータと記録されています。") + "\r" +
           sj(w + "すると、科目の期首残高などの金額が二重になります。") + "\r\r" + sj("「いいえ」と答えると、" + w + "を中止します。") + "\r" +
           sj("このまま" + w + "しますか？");
  }

  // A data set the merge refused, or a target file that failed: nothing of the target changed.
  void refused(const cn::Outcome& o) {
    switch (o.refusal) {
      case cn::Refusal::Unpaired:
      case cn::Refusal::TotalsDiffer:
        message_box(sj("支店側の元帳データで、貸借か一致していません。支店側の事業者を「科目再集計」して下さい"));
        if (o.refusal == cn::Refusal::Unpaired) {
          message_box(edited("99999", o.slip));
        }
        break;
      case cn::Refusal::SlipsUsedUp: message_box(journal::slip_numbers_used_up() + stop_text()); break;
      case cn::Refusal::JournalKeyTaken:
        message_box(sj(mode_ == 0 ? "元帳データ書込エラー③ｺｰﾄﾞ=" : "元帳データ書込エラー④ｺｰﾄﾞ=") + "22" + stop_text());
        break;
      case cn::Refusal::AccountKeyTaken: message_box(sj("科目マスタ書込エラー  ｺｰﾄﾞ=") + "22" + stop_text()); break;
      case cn::Refusal::RemapsFull: message_box(sj("補助科目へ移す科目が300を超えています。") + stop_text()); break;
      case cn::Refusal::AccountOverflow:
        message_box(sj("科目コード ") + edited("999999", o.code) + sj(" の金額が11桁を超えます。") + stop_text());
        break;
      case cn::Refusal::TaxOverflow:
        message_box(sj(label_of(o.part)) + sj("（キー ") + o.key + sj("）の金額が11桁を超えます。") + stop_text());
        break;
      case cn::Refusal::AssetNumbers:
        message_box(sj("固定資産の種類 ") + edited("999", o.code) + sj(" に空いている番号がありません。") + stop_text());
        break;
      case cn::Refusal::TargetUnusable: {
        const std::string what = o.what.empty() ? std::string(label_of(o.part)) : o.what;
        if (o.status == files::status::kLocked) {
          held_elsewhere(what);
          break;
        }
        // The screen's own words where the call that failed is the step's own call of that file:
        // a read as its read error, a write or the commit as its write error (the journal's with
        // its mark); an open and the unit's locks have none of their own.  A call of another kind
        // or of another file that failed in the step (a read the disk failed as the commit wrote,
        // a file the unit named) is told by call_failure_text in the words of that call, naming
        // its file; every text gets the code and the line of its kind.
        using Kind = files::FailedCall::Kind;
        const std::string code(o.status.str());
        std::string own;
        if (o.step == Kind::Read)
          own = sj(what + "読込エラー  ｺｰﾄﾞ=") + code;
        else if (o.step == Kind::Write && what == label_of(cn::kMT))
          own = sj(mode_ == 0 ? "元帳データ書込エラー③ｺｰﾄﾞ=" : "元帳データ書込エラー④ｺｰﾄﾞ=") + code;
        else if (o.step == Kind::Write)
          own = sj(what + "書込エラー  ｺｰﾄﾞ=") + code;
        message_box(common::call_failure_text({.what = what, .status = o.status, .step = o.step, .stopped = stopped(), .own_coded = own}));
        break;
      }
      case cn::Refusal::Misfit:
        // The target changed under the screen into one the set does not fit: told as the check
        // before the question tells it, the screen staying for another set.
        message_box(misfit(o.master));
        return;
      case cn::Refusal::None: break;
    }
    close_myself();
  }
};

}  // namespace hrb

HRB_MODULE(r) {
  r.add<hrb::HRB210>("HRB210");
  r.add<hrb::common::LocationDialogOf<hrb::kDialog>>("HRB210-FDDINP");
}
