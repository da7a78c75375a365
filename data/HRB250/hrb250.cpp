// The module library HRB250: the save screen 事業所フロッピー保存 and its location dialog.  The
// current company's files go into a company data set at the save location (store/companyset),
// over several media when one is not enough; the company master and its registration-list entry
// are stamped with the save only after the set has been read back and put in place.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/company_files.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/location_dialog.h"
#include "common/media_location.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/hrb250_fddinp_external_work.h"
#include "common/records/scms.h"
#include "common/records/sls.h"
#include "common/screen_fit.h"
#include "common/tq.h"
#include "data/common/media_screen.h"
#include "whole/whole.h"
#include "journal/common/posting.h"
#include "journal/common/slips.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/failed_call.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/kill_point.h"
#include "runtime/files/path_map.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "store/companies/origin.h"
#include "store/companies/registration.h"
#include "store/companyset/companyset.h"

namespace hrb {

namespace {

using namespace form;
namespace cs = companyset;
namespace st = files::status;
using W = HRB250_FDDINP_EXTERNAL_WORK;

constexpr const char* kGothic = "ＭＳ ゴシック";

constexpr Row kForm[] = {
    screen("HRB250", "事業所フロッピー保存", {100, 40, 663, 506}).fit(FitClass::Class1).font(kGothic, 16),
    picture("IMAGE1", {67, 19, 150, 150}, "IMG-COMP"),
    picture("IMAGE3", {241, 43, 170, 100}, "IMG-ARROW-R"),
    picture("IMAGE2", {436, 19, 150, 150}, "IMG-FDD"),
    group_box("C-GRP", {8, 176, 275, 136}, "ﾊﾟｿｺﾝ"),
    field("D-CJCD", {21, 194, 76, 20}, "X(10)").display_only(),
    field("D-CJNAM", {20, 216, 250, 22}, "X(40)").display_only().text("事業所名："),
    field("D-CKIKAN", {20, 246, 250, 22}, "X(40)").display_only().text("決算期間："),
    field("D-CHOZON", {20, 277, 250, 22}, "X(40)").display_only().text("前回保存日："),
    group_box("F-GRP", {372, 176, 275, 136}, "ﾌﾛｯﾋﾟｰ"),
    field("D-FJCD", {385, 194, 76, 20}, "X(10)").display_only(),
    field("D-FJNAM", {384, 216, 250, 22}, "X(40)").display_only().text("事業所名："),
    field("D-FKIKAN", {384, 246, 250, 22}, "X(40)").display_only().text("決算期間："),
    field("D-FHOZON", {384, 277, 250, 22}, "X(40)").display_only().text("前回保存日："),
    check("CHGNRBN", {392, 315, 235, 17}, "減価償却の旧制度版の事業所データ保存").font("MS UI Gothic", 12),
    list("L-MESS", {21, 333, 614, 90}),
    fkey("PF-HELP", Key::F1, {23, 432, 85, 30}, "F1：説明"),
    fkey("PF2", Key::F2, {114, 432, 107, 30}, "F2：場所変更"),
    label("D-SYORI", {23, 436, 186, 23}).hidden(),
    label("D-KENSU-L", {218, 436, 78, 24}, "処理件数").hidden(),
    // Every digit of a file's count is shown: a journal of millions of records.
    field("D-KENSU", {298, 439, 101, 23}, "ZZ,ZZZ,ZZZ").display_only().align(Align::Right).hidden(),
    button("B-RUN", {415, 432, 112, 30}, "F9：保存開始").disabled(),
    fkey("PF-RUN", Key::F9, {411, 444, 43, 22}).hidden().disabled(),
    button("B-STOP", {531, 432, 105, 30}, "F12：終了").disabled(),
    fkey("PF-STOP", Key::F12, {528, 449, 30, 22}).hidden().disabled(),
    timer("SDISP-TIMER", 100),
};


constexpr std::int32_t kHelpTopic = 1250000;
constexpr const char* kTitle = "事業所保存";
static_assert(W::FDDINP_DEV.len == common::kLocationWidth, "the dialog's record holds a location whole");


}  // namespace

// ---------------------------------------------------------------- the location dialog

const common::LocationDialogSettings kDialog = common::through_record<W, W::FDDINP_DEV>({
    .screen = "HRB250-FDDINP",
    .hint = data::kSaveLocationHint,
    .refusal = data::location_refusal,
});

// ---------------------------------------------------------------- the save screen

class HRB250 : public data::MediaScreen {
 public:
  explicit HRB250(Runtime& rt) : MediaScreen(rt, FormDef(kForm)) {
    on("HRB250-START", std::function<void()>([] {}));
    on("HRB250-OPENED", &HRB250::opened);
    on("HRB250-CLOSE", std::function<void()>([] {}));
    on("HRB250-CLOSECHILD", &HRB250::closechild);
    on("SDISP-TIMER-TIMER", &HRB250::display);
    on("B-RUN-CLICK", &HRB250::save_main);
    on("PF-RUN-CLICK", &HRB250::save_main);
    on("B-STOP-CLICK", &HRB250::close_myself);
    on("PF-STOP-CLICK", &HRB250::close_myself);
    on("PF2-CLICK", &HRB250::pf2_click);
    on("PF-HELP-CLICK", std::function<void()>([] { common::help_key(kHelpTopic); }));
  }

 private:
  common::FileIds ids_;
  CMK::Rec cmk_;
  DJM::Rec jm_, fjm_;
  std::int64_t last_slip_ = 0;   // the journal's last slip number under the hold of the copy
  std::string origin_;           // the company's origin as the set carries it
  std::string child_;
  int stop_ = 0;
  int medium_ = 0;
  // The location held a set saved before, which a save that fails leaves there: found on the
  // first medium, gone once the user lets it be removed for room or a further medium is written.
  bool earlier_set_ = false;
  // The write locks of the company's keyed files, from before the first file is read to the
  // save's stamps (run()); the list's is taken by the stamps' unit alone.
  files::WriteHold hold_;

  // ---- opening, display, location

  void opened() {
    common::change_reso(*this);
    if (!common::read_control_records(*this, ids_, cmk_, files::OpenMode::IO)) return close_myself();
    timer("SDISP-TIMER").set_active(true);
  }

  std::string location() const { return data::saved_location(cmk_); }
  std::string file_name(std::string_view set_file) const {
    return std::string(text::rtrim(location())) + "\\" + std::string(set_file);
  }

  void display() {
    timer("SDISP-TIMER").set_active(false);
    if (!data::location_usable(location())) return input_fdd();
    set_fd_flnam();
    if (!data::opening_master(*this, ids_, jm_, "保存を中止します。")) return close_myself();
    show_current_company(jm_);
    fjm_.initialize();
    show_medium_company(fjm_);
    clear_mess();
    add_mess("現在選択している事業所を目的の場所へ保存します。");
    add_mess("事業所の場所を指定したら、[F9]を押してください。");
    keys(true);
    control("B-RUN").set_focus();
  }

  void input_fdd() {
    shared::record<W>().set(W::FDDINP_DEV, location());
    set_screen_enabled(false);
    if (open_screen(text::fit("HRB250.DLL", 260), text::fit("HRB250-FDDINP", 14)) >= 0)
      child_ = "FDDINP";
    else
      set_screen_enabled(true);
  }

  void set_fd_flnam() { control("F-GRP").set_caption(common::place_caption(location())); }

  void pf2_click() {
    input_fdd();
    set_fd_flnam();
  }

  void closechild() {
    if (child_ != "FDDINP") return;
    set_screen_enabled(true);
    data::store_location(*this, ids_, shared::record<W>().get(W::FDDINP_DEV), cmk_);
    timer("SDISP-TIMER").set_active(true);
  }

  int box(std::string_view utf8, int style) { return message_box(sj(utf8), sj(kTitle), style); }

  // ---- medium checks

  // FDD-IN-CHECK: the location folder itself must be there and take a new file.
  bool fdd_in_check() {
    for (;;) {
      cs::ProbeFailure why;
      const cs::Readiness r = cs::readiness(location(), &why);
      if (r == cs::Readiness::Ready) return true;
      if (message_box(cs::not_ready_text(r, cs::LocationUse::Save, location(), why), sj(kTitle),
                      box::OKCancel | box::IconExclamation) != box::IdOK)
        return false;
    }
  }

  // DOSNR-CHECK, then what the location holds; false: the run stops.
  bool dosnr_check(const cs::Medium& m) {
    if (!m.older_generation) return true;
    box("これはＤＯＳ版の事業所保存フロッピーです。\rこのフロッピーに保存する時は、初期化を行ってください。",
        box::OK | box::IconExclamation);
    return false;
  }

  // Asks again (OK) or gives up (Cancel) after a refused medium.
  bool retry(const std::string& cp932) {
    return message_box(cp932, sj(kTitle), box::OKCancel | box::IconExclamation) == box::IdOK;
  }
  std::string second_line(std::string_view first) { return sj(first) + "\r" + sj("正しい保存装置(USB)等をセットしてください。"); }

  // CHECK-FID: is the medium the right one for this company and this point of the run?
  bool check_fid() {
    for (;;) {
      if (!fdd_in_check()) return false;
      const cs::Medium m = cs::inspect(location());
      earlier_set_ = medium_ == 0 && (m.ident.read() || m.master.read());
      if (!dosnr_check(m)) return false;
      // Another writer at work there, or what an earlier save left marked ready that cannot be
      // put in place (the medium refuses a rename or a sync): nothing is written over it.
      if (const std::string refusal = data::medium_unavailable_text(m); !refusal.empty()) {
        if (retry(refusal)) continue;
        return false;
      }
      if (!m.bad_file.empty()) {
        // A set file that cannot be read, or is cut short: nothing is cleared on a guess.
        if (retry(data::bad_file_text(m)))
          continue;
        return false;
      }
      if (m.ident && m.ident->fdno != 0 && m.ident->fdno != medium_ + 1) {
        if (retry(edited("Z9", medium_ + 1) + sj("枚目ではありません。 正しい保存装置(USB)等をセットしてください。"))) continue;
        return false;
      }
      fjm_.initialize();
      if (m.master) std::memcpy(fjm_.data(), m.master->data(), cs::kMasterLen);
      show_medium_company(fjm_);
      const std::int64_t code = fjm_.get_int(DJM::JM_JCOD);
      const char* refusal = nullptr;
      if (code == 0) {
        if (!m.ident || m.ident->fdno == 0) return true;
        refusal = "事業所保存装置(USB)等ではありません。";
      } else if (code != jm_.get_int(DJM::JM_JCOD)) {
        refusal = "事業所コードが不一致です。";
      } else if (fjm_.get_int(DJM::JM_KYMD) != jm_.get_int(DJM::JM_KYMD) ||
                 fjm_.get_int(DJM::JM_SYMD.at(13)) != jm_.get_int(DJM::JM_SYMD.at(13))) {
        refusal = "事業所年度が不一致です。";
      }
      if (!refusal) return true;
      if (!retry(second_line(refusal))) return false;
    }
  }

  // ---- the save run

  void unlock() {
    set_screen_enabled(true);
    keys(true);
    control("B-STOP").set_focus();
  }

  // The message of a failed save.  A save the user gave up while the set was being written, and
  // one whose room on the medium cannot be told, close the screen after their box; the others
  // leave it open, its message list saying what the location holds.  A write into the location
  // that failed (a set file in the staging, the identification record, a move of the set into
  // place) is told by its kind, a full medium as full, a read of it the medium failed as a read,
  // with the file and the code.
  void report(const cs::Outcome& o) {
    const std::string file = cs::error_file_line(o.file, o.status);
    // A file the disk refused to open or read back for want of room or of the right to write
    // (a company file's journal beside it, the medium) is told so, never as a read.
    if ((o.error == cs::Error::SourceUnreadable || o.error == cs::Error::VerifyFailed) &&
        (o.status == st::kNoSpace || o.status == st::kNoPermission))
      return fail(call_failed_kind(o.status) + sj(" 保存を中止します。") + file);
    switch (o.error) {
      case cs::Error::Cancelled:
        fail(sj("保存処理を中断しました。"));
        return close_myself();
      case cs::Error::Busy: return fail(sj("この保存場所は他のプログラムが使用中です。保存を中止します。"));
      case cs::Error::NoFolder: return fail(sj("保存場所のフォルダがありません。保存を中止します。"));
      case cs::Error::OldSetLocked:
        return fail(sj("保存場所の前回の保存データ ") + sj(o.file) + sj(" を削除できません。保存を中止します。"));
      case cs::Error::SourceUnreadable: return fail(sj("読み込み中にエラー発生！ 保存を中止します。") + file);
      case cs::Error::VerifyFailed: return fail(sj("保存データの確認でエラー発生！ 保存を中止します。") + file);
      case cs::Error::NoFreeSpace:
        fail("CHECK-FDFREE ERROR!");
        return close_myself();
      case cs::Error::Unsettled: return fail(data::unsettled_text(o.file, o.status) + "\r" + sj("保存を中止します。"));
      case cs::Error::PlaceFailed:
        // A further medium of the set marked ready and not put in place: the next save or
        // registration puts it in place (the last medium's is told by the run as done).
        return fail(call_failed_kind(o.status) + sj(" 保存データの入れ替えを中止します。") + file + "\r" +
                        sj("入れ替えは、次に保存場所を使う時（保存または登録）に完了します。"),
                    Left::Pending);
      default: return fail(call_failed_kind(o.status) + sj(" 保存を中止します。") + file);
    }
  }

  // What a call of the location met (CP932): a read the medium failed (the identification record
  // read back as the staging stamps it) as a read, a full medium, one that may not be written, or
  // a write error.
  static std::string call_failed_kind(files::FileStatus status) {
    if (files::failed_call_of(status).kind == files::FailedCall::Kind::Read) return sj("読み込み中にエラー発生！");
    if (status == st::kNoSpace) return sj("保存装置(USB)等の空きが足りません。");
    if (status == st::kNoPermission) return sj("保存装置(USB)等に書き込めません（書き込み保護）。");
    return sj("書き込み中にエラー発生！");
  }

  // What a save that stops leaves at the location, for the message list.
  enum class Left { AsItWas, Pending };

  // A save that stops, told in a box (CP932): the company's files are let go first, so that other
  // programs go on while the box is up.  The message list then says that nothing was saved, and
  // that the earlier set stays only when the location holds one; or, when the new set was left
  // marked ready, that the next use of the location puts it in place.
  void fail(const std::string& text, Left left = Left::AsItWas) {
    stop_ = 1;
    progress(false);
    hold_.release();
    message_box(text);
    if (left == Left::Pending) {
      add_mess("保存を完了できませんでした。");
      add_mess("次に保存場所を使う時に、保存データを入れ替えます。");
      return;
    }
    add_mess(earlier_set_ ? "保存できませんでした。前回の保存データはそのまま残っています。" : "保存できませんでした。");
  }

  // The company's keyed files (host paths), the company master first (the stamps' unit brings the
  // list onto its connection), and how a message names each (UTF-8).
  std::vector<std::pair<std::filesystem::path, std::string_view>> held_files() {
    std::vector<std::pair<std::filesystem::path, std::string_view>> out;
    for (const common::CompanyFile& c : common::kCompanyFiles)
      if (c.organisation == common::FileOrganisation::Keyed) out.emplace_back(files::map_name(ids_.path(c.fid)).path, c.label);
    return out;
  }

  // The company held as one state for the copy and the stamps: the write locks of its keyed files
  // taken as an entry takes its own, in the same order and waiting as long, so that no entry of
  // another program commits while the set's files are read (a set is never half of an entry) and
  // the stamps go with exactly what the set holds.  Holding the locks, rather than reading every
  // file in one read transaction, keeps the other programs' entries waiting at their start, where
  // they wait for one another and tell a timeout before anything is written; read locks would let
  // an entry write and then refuse it at its commit.  The registration list, which every entry of
  // every company of the folder locks, is taken only for the stamps: the other companies' entries
  // go on while this one is saved.  A lock that cannot be had (a file another program keeps, its
  // commit held, past the same wait) is told as the entries tell it, naming the file.  A commit
  // that puts the company's files in place by renames (the new year, begun before the save and
  // held up past its copy) may end while the locks are waited for: the locks are then those of
  // the files it replaced, and the hold is taken again on the files now there, so that the save
  // saves what the commit made instead of refusing it as a change in the middle of the copy.
  bool hold_company() {
    std::vector<std::pair<std::filesystem::path, std::string_view>> held = held_files();
    std::vector<std::filesystem::path> paths;
    for (const auto& [path, label] : held) paths.push_back(path);
    for (int tries = 0;; ++tries) {
      std::filesystem::path refused;
      const files::FileStatus taken = hold_.take(paths, &refused);
      if (!taken.ok()) {
        in_use(held, refused, taken);
        return false;
      }
      bool same = false;
      if (const files::FileStatus now = hold_.unchanged(same, &refused); !now.ok()) {
        in_use(held, refused, now);
        return false;
      }
      // Replaced again and again: the check after the copy tells it.
      if (same || tries == 3) return true;
      hold_.release();
    }
  }

  // A file of the company that could not be held: another program's (93) as in use, any other
  // status (the file or the disk failing) as the read error it is, the file and the code named.
  void in_use(const std::vector<std::pair<std::filesystem::path, std::string_view>>& held, const std::filesystem::path& file,
              files::FileStatus st) {
    std::string_view label = "事業所データ";
    for (const auto& [path, l] : held)
      if (path == file) label = l;
    fail(common::failure_text(st, label, sj("読み込み中にエラー発生！") + cs::error_file_line(label, {}), "保存を中止します。",
                              files::FailedCall::Kind::Read));
  }

  // Whether the company is still as the hold found it: no other program's commit since (the
  // hold lets its locks go early only with a commit of something this program wrote on the
  // files' connections).  "00" with `same` told, or the status of a lock that could not be had
  // again.
  files::FileStatus still_held(bool& same) {
    std::filesystem::path refused;
    const files::FileStatus st = hold_.unchanged(same, &refused);
    if (!st.ok()) in_use(held_files(), refused, st);
    return st;
  }

  // A company whose set would not be whole by the recovery's rules (records set aside not back, a
  // master kept unrestorable, postings that do not decode; the registration list is no part of a
  // set: recovery::NotWhole::set_whole), judged under the hold, is saved only when the
  // user says so, told what is not whole and, when the location holds an earlier set, that its
  // set would replace that one, which may be the one remedy the recovery gives for what it cannot
  // mend.  The default is not to save;
  // the company is let go while the question is up, and held again for the copy.  A read that
  // fails stops the save, told as the copy tells it.
  bool whole_or_asked() {
    const recovery::NotWhole w = recovery::not_whole(ids_);
    if (w.set_whole()) return true;
    if (!w.failed.ok()) {
      report({cs::Error::SourceUnreadable, std::string(common::label_of(w.failed_fid)), w.failed});
      return false;
    }
    hold_.release();
    if (!ask_to_drop(recovery::not_whole_question(w, earlier_set_), sj(kTitle), box::IconExclamation)) {
      add_mess("保存を中止しました。");
      if (earlier_set_) add_mess("前回の保存データはそのまま残っています。");
      return false;
    }
    return hold_company();
  }

  void save_main() {
    // Every file of the set from the one company, whatever another program makes current meanwhile.
    const common::CompanyPin pin;
    if (common::told_if_changed(*this, pin)) return;
    keys(false);
    set_screen_enabled(false);
    stop_ = 0;
    run();
    hold_.release();
    progress(false);
    unlock();
  }

  void run() {
    if (!fdd_in_check()) return;
    cs::Medium m = cs::inspect(location());
    fjm_.initialize();
    if (m.master) std::memcpy(fjm_.data(), m.master->data(), cs::kMasterLen);
    if (!dosnr_check(m)) return;
    show_medium_company(fjm_);
    medium_ = 0;
    if (!check_fid()) return;
    clear_mess();
    if (box("保存を開始します。\rよろしいですか？", box::OKCancel | box::IconInformation) != box::IdOK) return;
    if (!check_fid()) return;
    progress(true);

    const bool old_layout = control("CHGNRBN").checked();
    int current = -1;
    cs::WriterOptions o;
    o.old_asset_layout = old_layout;
    o.free_bytes = [](const cs::Location& l) { return tq::dskfree64(l.name); };
    o.ready = [this] { return fdd_in_check(); };
    o.progress = [this, &current](std::int64_t n) {
      field("D-KENSU").set_value(Decimal(static_cast<long long>(n)));
      if (current >= 0) files::kill_point(files::Kill::SaveCopy, cs::kFiles[static_cast<std::size_t>(current)].name);
      if (n % 4096 == 0) pump();
    };
    o.change_medium = [this](int n) {
      if (message_box(edited("Z9", n) + sj("枚目の保存装置(USB)等に入れ替えてください。"), sj(kTitle), box::OKCancel) != box::IdOK)
        return false;
      medium_ = n - 1;
      const bool ok = check_fid();
      medium_ = n;
      return ok;
    };
    o.clear_earlier_set = [this] {
      const bool cleared = ask_to_drop(sj("保存場所に前回の保存データがあり、新しいデータと両方は入りません。\r"
                                          "前回の保存データを削除して保存を続けますか？（前回の保存データは失われます）"),
                                       sj(kTitle));
      if (cleared) earlier_set_ = false;
      return cleared;
    };
    cs::Writer w(location(), o);
    if (cs::Outcome b = w.begin(); !b) return report(b);
    medium_ = 1;

    // The company held while its files are copied: the set is the company wholly before or
    // wholly after another program's commit of it, never half of each (a commit of renamed files
    // waits for the group, an entry for the write locks).
    files::GroupRead together(ids_.path("DJM "));
    if (!together.status().ok())
      return report({cs::Error::SourceUnreadable, std::string(cs::kFiles[cs::kMaster].label()), together.status()});
    if (!hold_company()) return;
    if (!whole_or_asked()) return;
    // Account totals that a ⑧ which stopped part way left behind the journal go into the set as
    // such (the user was asked above): the registration takes it with the company marked the
    // same, for ⑧ to mend, where totals apart from the journal would refuse it.
    const files::Got<bool> behind = recovery::totals_behind(ids_);
    if (behind.failed()) return report({cs::Error::SourceUnreadable, std::string(cs::kFiles[cs::kKM].label()), behind.status()});
    w.put_totals(behind.read() && *behind ? cs::Totals::Behind : cs::Totals::Journals);
    // SAVE-JM: the master as the screen read it (read again under the hold: another program's
    // entry may have changed it meanwhile), stamped with today's save.  A master that cannot be
    // read again stops the save: the set would hold the master as it may no longer be.
    {
      files::KeyedFile f(DJM::decl());
      DJM::Rec now;
      now.set(DJM::JM_KEY, 1);
      files::FileStatus read = f.open(ids_.fget_prc("DJM "), files::OpenMode::Input);
      if (read.ok()) {
        auto got = f.get(now);
        read = got.status();
        if (got) now = *got;
      }
      if (f.is_open()) files::ignore(f.close(), "opened for input");
      if (!read.ok()) return report({cs::Error::SourceUnreadable, std::string(cs::kFiles[cs::kMaster].label()), read});
      jm_ = now;
    }
    // The last slip number as the journal has it: an entry screen stamps the master's at its
    // close, so that while one is open, or after one was killed, the master's lags behind; the
    // set, and the master and list entry the stamps rewrite, carry the journal's.  A journal
    // that cannot be read stops the save, as its copy would.
    if (const files::FileStatus read = journal::company_last_slip(ids_.fget_prc("DMT "), last_slip_); !read.ok())
      return report({cs::Error::SourceUnreadable, std::string(cs::kFiles[cs::kMT].label()), read});
    DJM::Rec stamped = jm_;
    stamped.set(DJM::JM_SWNO, last_slip_);
    stamped.set(DJM::JM_HZDT, platform::now().yyyymmdd());
    stamped.set(DJM::JM_HZKB, 1);
    // The company's origin, written by its first save: the set is known by it as the company's
    // own (a consolidation never merges the company with it).
    origin_ = company::origin_for(jm_, ids_.company_file_no());
    stamped.set(DJM::JM_ORIGIN, origin_);
    if (cs::Outcome j = w.put_master(stamped.data()); !j) return report(j);
    fjm_ = stamped;
    show_medium_company(fjm_);
    add_mess("事業所マスタ保存完了");

    for (int i = cs::kKM; i < cs::kFileCount; ++i) {
      const cs::SetFile& f = cs::kFiles[static_cast<std::size_t>(i)];
      const std::string label = i == cs::kKS && old_layout ? sj("旧固定資産マスタ") : sj(f.label());
      label_text(label);
      current = i;
      cs::Outcome r = w.put_company_file(i, ids_.path(f.fid));
      current = -1;
      if (!r) return report(r);
      if (!w.copied(i)) continue;
      if (i == cs::kTX2 || i == cs::kTX3)
        for (std::int64_t k = 0; k < w.count(i); ++k)
          add_mess_cp932(sj("件数＝") + data::zero_padded(k) + sj("：") + label + "READ");
      add_mess_cp932(sj("件数＝") + data::zero_padded(w.count(i)) + sj("：") + label + sj("保存完了"));
    }
    progress(false);
    // The set in place only when it is one state of the company.
    bool same = false;
    if (!still_held(same).ok()) return;
    if (!same) return fail(sj("保存中に他のプログラムが事業所のデータを更新しました。保存を中止します。"));
    const cs::Outcome e = w.finish();
    // Marked ready, read back whole, the new set is the location's from here on: a move into place
    // that failed twice is the next save's or registration's to finish, and the save is done.
    const bool pending = e.error == cs::Error::PlaceFailed;
    if (!e && !pending) return report(e);
    if (pending)
      message_box(sj("保存は完了しました。") + "\r\r" + call_failed_kind(e.status) + cs::error_file_line(e.file, e.status) + "\r" +
                  sj("保存データの入れ替えは、次に保存場所を使う時（保存または登録）に完了します。"));
    const bool master_stamped = update_jm();
    clear_mess();
    add_mess("");
    add_mess_cp932(sj("保存した仕訳データは") + data::grouped(w.count(cs::kMT) / 2, 7) + sj("件です。"));
    add_mess_cp932(sj("保存装置(USB)等") + edited("Z9", w.media()) + sj("枚に保存しました。"));
    // The set is in place; a company whose stamps did not go in reads unsaved until a save that
    // stamps it (the box told why).
    add_mess(master_stamped ? "保存装置(USB)等を取り出して下さい。" : "保存日を記録するには、もう一度保存してください。");
  }

  void label_text(const std::string& cp932) { control("D-SYORI").set_text(cp932); }

  // UPDATE-JM and UPDATE-LS as one unit: the company master's save stamp and the list entry's
  // reach the disk together or not at all, under the hold of the copy, whose locks go with their
  // commit: the company reads saved only when the set holds everything committed until then.  A
  // stamp that fails, or a company that another program changed meanwhile, is told (nothing is
  // stamped then): the set itself is good.
  bool update_jm() {
    const char* const master_failed = "保存は完了しましたが、事業所マスタに保存日を記録できませんでした。";
    const char* const list_failed = "保存は完了しましたが、登録リストファイルに保存日を記録できませんでした。";
    const char* const changed = "保存は完了しましたが、保存中に他のプログラムが事業所のデータを更新したため、\r保存日を記録しませんでした。";
    const std::string_view master = common::label_of("DJM "), listed = common::label_of("SLS ");
    using Kind = files::FailedCall::Kind;
    // Told with the company let go: other programs go on while the box is up.  The stamps' own
    // words come first whatever failed (the set is in place); a call that failed follows them as
    // every failed call is told (common::call_failure_text): the stamps' own call of the file
    // their words name (`what`, in the step `step`) as their code after them, any other (a lock
    // of another of the company's held files, a read where the step writes) in its own words,
    // naming its file.
    auto told = [this](const std::string& cp932, std::string_view what = {}, files::FileStatus why = {},
                       Kind step = Kind::Write) {
      hold_.release();
      std::string text = cp932;
      if (!why.ok()) {
        const std::string call = common::call_failure_text(
            {.what = what, .status = why, .step = step, .own_coded = cp932 + "  " + sj("ｺｰﾄﾞ=") + std::string(why.str())});
        text = call.starts_with(cp932) ? call : cp932 + "\r" + call;
      }
      message_box(text);
      return false;
    };
    files::KeyedFile jm(DJM::decl()), ls(SLS::decl());
    if (const files::FileStatus o = jm.open(ids_.fget_prc("DJM "), files::OpenMode::IO); !o.ok())
      return told(sj(master_failed), master, o, Kind::Open);
    const std::string list = ids_.fget_prc("SLS ");
    // A missing list is made empty (with no entry of the company, nothing is stamped in it), never
    // over one another program made meanwhile.
    if (const files::FileStatus s = ls.open_or_make(list, files::OpenMode::IO); !s.ok()) {
      files::ignore(jm.close(), "nothing was written");
      // A read the disk failed as the list opened is told as that read, not in the open's words.
      const bool read = files::failed_call_of(s).kind == Kind::Read;
      return told(sj(list_failed) + (read ? std::string() : "\r" + sj("登録リストファイルのオープンに失敗しました。")), listed, s,
                  Kind::Open);
    }
    journal::PostingUnit unit({&jm, &ls});
    // The master stamped is read into a record of its own: the screen's keeps the company as it
    // was read, for the checks of the next save's medium, whether or not the stamps go through.
    DJM::Rec stamped;
    stamped.initialize();
    stamped.set(DJM::JM_KEY, 1);
    bool same = false;
    files::KeyedFile* refused = nullptr;
    const files::FileStatus b = unit.begin(&refused);
    if (b == st::kLocked && refused == &ls) {
      // Another program's entry keeps the list past the busy wait: the set is in place, the
      // company unstamped.
      files::ignore(jm.close(), "nothing was written");
      files::ignore(ls.close(), "nothing was written");
      return told(sj(list_failed) + "\r" + common::in_use_retry_text(common::file_label(list), {}, b));
    }
    if (!b.ok() && refused == &ls) {
      // The list's begin failed otherwise (its read the disk failed): the list's failure.
      files::ignore(jm.close(), "nothing was written");
      files::ignore(ls.close(), "nothing was written");
      return told(sj(list_failed), listed, b, Kind::Lock);
    }
    if (unit.active()) files::kill_point(files::Kill::SaveStamp);
    // The step of the call that failed: the locks of the stamps' unit and of the hold taken again
    // (a lock of any of the company's files), then the master's read, its rewrite, the list's.
    Kind step = Kind::Lock;
    files::FileStatus why = b;
    std::filesystem::path held;   // a file of the company another program keeps past the wait
    if (unit.active()) why = hold_.unchanged(same, &held);
    bool master_ok = unit.active() && why.ok();
    if (master_ok && !same) {
      unit.abandon();
      files::ignore(jm.close(), "nothing was written");
      if (ls.is_open()) files::ignore(ls.close(), "nothing was written");
      return told(sj(changed));
    }
    if (master_ok) {
      step = Kind::Read;
      auto got = jm.get(stamped);
      why = got.status();
      master_ok = got.read();
      if (got) stamped = *got;
    }
    if (master_ok) {
      stamped.set(DJM::JM_HZDT, platform::now().yyyymmdd());
      stamped.set(DJM::JM_HZKB, 1);
      stamped.set(DJM::JM_SWNO, last_slip_);   // as the set has it
      stamped.set(DJM::JM_ORIGIN, origin_);    // as the set has it
      step = Kind::Write;
      why = jm.rewrite(stamped);
      master_ok = why.ok();
    }
    bool list_ok = true;
    SLS::Rec e;
    e.initialize();
    e.set(SLS::LS_FLNO, ids_.company_file_no());
    // No entry of the company: the list is left as it was.  An entry that cannot be read is no
    // entry missing: the stamps are given up, told.
    if (master_ok && ls.is_open()) {
      step = Kind::Read;
      auto got = ls.get(e);
      const files::FileStatus found = got.status();
      if (got) {
        e = *got;
        company::copy_master_fields(e, stamped);
        e.set(SLS::LS_DELKB, 0);
        step = Kind::Write;
        why = ls.rewrite(e);
        list_ok = why.ok();
      } else if (found != st::kNotFound) {
        why = found;
        list_ok = false;
      }
    }
    if (master_ok && list_ok) {
      // A commit that failed is told by the file whose call failed: the list's, or the master's.
      step = Kind::Write;
      const journal::PostingUnit::Committed c = unit.commit();
      const bool list_failed_it = !c.ok() && !c.file.empty() && c.file == files::map_name(list).path;
      master_ok = c.ok() || list_failed_it;
      list_ok = !list_failed_it;
      why = c.status;
    } else {
      unit.abandon();
    }
    files::ignore(jm.close(), "committed or given up above");
    if (ls.is_open()) files::ignore(ls.close(), "committed or given up above");
    if (!master_ok || !list_ok) {
      const std::string what = why == st::kLocked && !held.empty() ? common::file_label(held.string())
                               : master_ok                         ? std::string(listed)
                                                                   : std::string(master);
      return told(sj(master_ok ? list_failed : master_failed), what, why, step);
    }
    jm_ = stamped;
    hold_.release();
    return true;
  }
};

}  // namespace hrb

HRB_MODULE(r) {
  r.add<hrb::HRB250>("HRB250");
  r.add<hrb::common::LocationDialogOf<hrb::kDialog>>("HRB250-FDDINP");
}
