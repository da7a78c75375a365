#include "data/common/recovery.h"

#include "whole/whole.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/company_files.h"
#include "common/recovered_files.h"
#include "common/file_ids.h"
#include "common/failure_text.h"
#include "common/help_key.h"
#include "common/records/cmk.h"
#include "common/records/dfs.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dks170.h"
#include "common/records/dkt.h"
#include "common/records/dmt.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/hrb290_common_external_work.h"
#include "common/records/hrb290_recovery_result.h"
#include "common/records/sls.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "common/tq.h"
#include "store/companies/registration.h"
#include "journal/common/reaggregate.h"
#include "journal/common/tax.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/leftover_journals.h"
#include "runtime/files/running_lock.h"
#include "runtime/files/path_map.h"
#include "runtime/files/rebuild.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::recovery {

namespace {

using namespace form;
using files::FileStatus;
using files::OpenMode;
namespace st = files::status;
namespace rr = files::rebuild_result;

constexpr Row kForm[] = {
    screen("HRB290", "科目再集計", {200, 150, 386, 275}).fit(FitClass::Class0),
    // The keys are a few pixels wider than they were drawn, so that their captions fit.
    label("MSGBOX2", {30, 30, 315, 25}),
    // The counts hold the journal's size: no count wraps or loses digits below ten million.
    field("GERRSTS", {275, 80, 30, 20}, "ZZ9").display_only().hidden(),
    field("GCOUNT", {145, 80, 70, 20}, "Z,ZZZ,ZZ9").display_only(),
    label("LABEL2", {85, 80, 60, 20}, "処理件数"),
    label("GERRMSG", {225, 80, 45, 20}, "ｽﾃｰﾀｽ").hidden(),
    label("GMSG1", {85, 120, 105, 20}, "有効仕訳件数").hidden(),
    label("GMSG2", {85, 140, 105, 20}, "不正仕訳削除件数").hidden(),
    field("GSUU1", {190, 120, 75, 20}, "Z,ZZZ,ZZ9").display_only().hidden(),
    field("GSUU2", {190, 140, 75, 20}, "Z,ZZZ,ZZ9").display_only().hidden(),
    fkey("PF4", Key::F4, {66, 185, 58, 24}, "復旧 [F4]"),
    fkey("PF5", Key::F5, {126, 185, 58, 24}, "保存 [F5]"),
    fkey("PF6", Key::F6, {186, 185, 88, 24}, "復旧/集計 [F6]"),
    fkey("PF12", Key::F12, {276, 185, 90, 26}, "復旧中止 [F12]"),
    timer("START-TIMER", 200),
    fkey("PF7", Key::F1, {6, 185, 58, 24}, "説明 [F1]"),
    fkey("PF3", Key::F3, {66, 215, 58, 24}, "集計[F3]"),
};

constexpr std::int32_t kHelpTopic = 1290000;
constexpr const char* kNoCompany = "選択されてる事業所がありません。";
constexpr const char* kCaption = "科目再集計";
constexpr std::size_t kNamedSlips = kNamed;   // slips the closing box names by number

// The files of the steps, by their rows of the recovered files' table (common::kRecovered, in the
// order of SYS-FID): each index names its own file's row, whatever order the table has.
enum FileIndex { JM, KM, MT, TK, TM, FS, KT, KS, kFileCount };
static_assert(kFileCount == common::kRecovered.size());
constexpr bool rows_in_place() {
  constexpr std::string_view kIds[kFileCount] = {"DJM ", "DKM ", "DMT ", "DTK ", "DTM ", "DFS ", "DKT ", "DKS "};
  for (int f = 0; f < kFileCount; ++f)
    if (common::kRecovered[f].fid != kIds[f]) return false;
  return true;
}
static_assert(rows_in_place(), "every index names its file's row of the table");
const common::RecoveredFile& row(FileIndex f) { return common::kRecovered[f]; }
std::string_view fid_of(FileIndex f) { return row(f).fid; }
FileIndex index_of(const common::RecoveredFile& r) { return static_cast<FileIndex>(&r - common::kRecovered.data()); }

const char* result_text(int result) {
  switch (result) {
    case rr::kMissing: return "復旧すべきファイルが存在しません。";
    case rr::kNotKeyed: return "復旧すべきファイルが索引ファイルではありません。";
    case rr::kNoAccess: return "復旧すべきファイルへのアクセス権がありません。";
    case rr::kErrorFileExists: return "順ファイルがすでに存在します。";
    case rr::kInUse: return "復旧すべきファイルを他プロセスがアクセスしています。";
    case rr::kBeingRebuilt: return "復旧すべきファイルを他プロセスがリカバリしています。";
    case rr::kNoSpace: return "ファイルの書き込み領域が不足しました。";
    case rr::kNoMemory: return "メモリ領域が不足しました。";
    case rr::kNoRecords: return "指定された索引ファイル中にレコードが存在しませんでした。";
    case rr::kInconsistent: return "ファイル情報に矛盾がありました。";
    default: return "その他のエラーが発生しました。";
  }
}

// The text of a journal or account step in MSGBOX2, and the driver's text when it fails.
const char* step_text(journal::ReaggregateStep s) {
  switch (s) {
    case journal::ReaggregateStep::Unpaired: return "元帳データ貸借検査処理中";
    case journal::ReaggregateStep::OrphanedTax: return "元帳データ消費税検査処理中";
    case journal::ReaggregateStep::Clearing: return "科目実績クリアー処理中";
    case journal::ReaggregateStep::RollUp: return "補助科目の期首残高を主科目へ再集計中";
    default: return "元帳データ科目コード検査・実績集計処理中";
  }
}
constexpr const char* kCheck1Failed = "元帳データ貸借検査中にエラーが発生しました";
constexpr const char* kClearFailed = "科目マスタの実績初期化中にエラーが発生しました";
constexpr const char* kCheck3Failed = "元帳データ科目検査・集計中にエラーが発生しました";

enum class Run { RecoverAndAggregate, RecoverOnly, AggregateOnly };


// The words of what to do after a refusal for what is damaged, and where the refusal leaves the
// journal: nothing of it deleted.
constexpr const char* kNothingDeleted = "仕訳は削除していません。";
constexpr const char* kAgain = "もう一度「⑧ 残高再集計」を行ってください。";
constexpr const char* kRebuildFirst = "「復旧/集計 [F6]」で復旧してください。";

// AUTO-RUN-MODE: kept while the module stays loaded, set by every opening.
int g_auto_run_mode = 0;

class RecoveryScreen : public form::Program {
 public:
  RecoveryScreen(form::Runtime& rt, Edition e)
      : Program(rt, form_of(e)), edition_(e), jm_(DJM::decl()), km_(DKM::decl()), mt_(DMT::decl()), fs_(DFS::decl()) {
    const std::string self = e == Edition::Variant ? "HRB292" : "HRB290";
    on(self + "-OPENED", std::function<void()>([this] { opened(); }));
    on(self + "-START", std::function<void()>([] {}));
    on(self + "-CLOSE", std::function<void()>([this] { close_files(); }));
    on(self + "-CLOSECHILD", std::function<void()>([this] { set_screen_enabled(true); }));
    on("PF6-CLICK", std::function<void()>([this] { run(Run::RecoverAndAggregate); }));
    on_close("PF12");
    on("PF4-CLICK", std::function<void()>([this] { run(Run::RecoverOnly); }));
    on("PF5-CLICK", std::function<void()>([this] { save(); }));
    on("START-TIMER-TIMER", std::function<void()>([this] { run(Run::RecoverAndAggregate); }));
    on("PF7-CLICK", std::function<void()>([] { common::help_key(kHelpTopic); }));
    if (e != Edition::Older)
      on("PF3-CLICK", std::function<void()>([this, e] { run(e == Edition::Variant ? Run::RecoverOnly : Run::AggregateOnly); }));
  }

 private:
  // ---- the screen

  void opened() {
    common::change_reso(*this);
    // Never over another program at work on the company's files (started by the running mark
    // or from the data menu alike).
    if (files::others_running(files::running_lock_file(ids_.fget_prc("SCMK")))) {
      shared::record<HRB290_COMMON_EXTERNAL_WORK>().set(HRB290_COMMON_EXTERNAL_WORK::AUTO_RUN_FLAG, 0);
      box("他のプログラムが実行中のため、ファイルテストと復旧を行えません。他のプログラムを終了してから行ってください。");
      close_myself();
      return;
    }
    if (edition_ == Edition::Current) g_auto_run_mode = 0;
    auto& w = shared::record<HRB290_COMMON_EXTERNAL_WORK>();
    if (w.get(HRB290_COMMON_EXTERNAL_WORK::AUTO_RUN_FLAG) == 1) {
      if (edition_ == Edition::Current) g_auto_run_mode = 1;
      w.set(HRB290_COMMON_EXTERNAL_WORK::AUTO_RUN_FLAG, 0);
      timer("START-TIMER").set_active(true);
    }
  }

  void save() {
    set_screen_enabled(false);
    if (open_screen(text::fit("HRB250.DLL", 260), text::fit("HRB250", 14)) < 0) {
      box("保存処理のシートがオープン出来ませんでした！");
      set_screen_enabled(true);
    }
  }

  void close_files() {
    for (files::KeyedFile* f : {&jm_, &km_, &mt_, &fs_})
      if (f->is_open()) files::ignore(f->close(), "the run has ended; nothing is pending that a failure could lose");
  }

  // A commit the run time made for the run (before one of its boxes) that failed: told as every
  // screen tells it, and kept as the call that stops the run (committed), never followed by a
  // success.
  void commit_failed(files::FileStatus st, const std::filesystem::path& file) override {
    if (failed_call_.ok()) failed_call_ = st;
    box_cp932(commit_text(st, file));
  }
  // A commit that failed, by its file's name in messages, with the line of its kind (a full disk):
  // the run time's commits for the run and the run's own alike.
  static std::string commit_text(FileStatus st, const std::filesystem::path& file) {
    return common::call_failure_text({.what = common::file_label(file.string()), .status = st, .step = files::FailedCall::Kind::Write});
  }
  // What the run wrote committed before its closing box tells it: a commit that fails now, or
  // one made for the run before a box that failed (told then), stops the run.  False then.
  bool committed() {
    std::filesystem::path file;
    const FileStatus st = commit(&file);
    if (st.ok() && failed_call_.ok()) return true;
    if (!st.ok() && failed_call_.ok())
      told_call(commit_text(st, file), st);
    error_ = true;
    return false;
  }

  void box(std::string_view utf8) { message_box(sj(utf8)); }
  void box_cp932(const std::string& text) { message_box(text); }
  // A failed call told (`text`, CP932), its status kept for the run's end.
  void told_call(const std::string& text, files::FileStatus st) {
    failed_call_ = st;
    box_cp932(text);
  }
  // A whole read of the file `fid` that failed: a call the system failed told as that read, the
  // file's damage with the rebuild this screen makes first.
  void told_read(std::string_view fid, files::FileStatus st) {
    const std::string path = ids_.fget_prc(fid);
    if (common::system_failure(st)) told_call(common::read_failure_text(fid, st, text::rtrim(path)), st);
    else box_cp932(common::unreadable_text(common::label_of(fid), path, st, kRebuildFirst));
  }
  void msgbox2(std::string_view cp932) { label("MSGBOX2").set_text(cp932); }
  void count(std::int64_t n) { field("GCOUNT").set_value(Decimal(static_cast<long long>(n))); }

  // The run's progress reaches the screen at each step's start and otherwise at most every 50 ms.
  void progress(journal::ReaggregateStep s, std::int64_t n) {
    bool now_too = false;
    if (s != shown_step_) {
      shown_step_ = s;
      msgbox2(sj(step_text(s)));
      now_too = true;
    }
    // The journal checks count from 1, as the progress has always shown them.
    const bool journal_step = s == journal::ReaggregateStep::Unpaired || s == journal::ReaggregateStep::OrphanedTax ||
                              s == journal::ReaggregateStep::Booking;
    count(journal_step ? n + 1 : n);
    const auto now = std::chrono::steady_clock::now();
    if (now_too || now - last_pump_ >= std::chrono::milliseconds(50)) {
      last_pump_ = now;
      pump();
    }
  }

  void keys(bool on) {
    const bool pf3 = edition_ == Edition::Current;
    for (const char* k : {"PF3", "PF4", "PF5", "PF6", "PF12"}) {
      if (std::string_view(k) == "PF3" && !pf3) continue;
      button(k).set_enabled(on);
    }
    set_screen_enabled(on);
  }

  // ---- the run drivers

  void run(Run kind) {
    // Whatever starts a run, the automatic start cannot start another.
    timer("START-TIMER").set_active(false);
    if (running_) return;
    // Every file rebuilt and aggregated of the one company, whatever another program makes
    // current meanwhile.
    const common::CompanyPin pin;
    if (common::told_if_changed(*this, pin)) return;
    const std::string djm = ids_.fget_prc("DJM ");
    // A control file that could not be read names no company's path: told as its read, never as
    // no company chosen.
    if (const FileStatus control = ids_.control_file_status(); !control.ok() && control != st::kMissing) {
      message_box(common::read_failure_text("SCMK", control, text::rtrim(ids_.fget_prc("SCMK"))));
      return;
    }
    if (tq::fexist(djm) != tq::kOk) {
      // A master gone while the company's other files stand is no company unchosen: told with
      // what brings it back.
      const files::Got<std::vector<GoneFile>> gone = files_gone(ids_);
      if (gone.read() && is_gone(*gone, "DJM ")) box_cp932(gone_refusal(kind, *gone));
      else box(kNoCompany);
      if (kind == Run::RecoverAndAggregate) tell_list_in_doubt();
      close_myself();
      return;
    }
    running_ = true;
    done_ = false;
    close_request_ = false;
    error_ = false;          // every run starts afresh: an earlier failure is not carried over
    failed_call_ = files::status::kOk;
    valid_ = deleted_ = 0;
    deleted_slips_.clear();
    asset_deletions_.clear();
    not_whole_.fill(false);
    kept_.fill(false);
    busy_.fill(false);
    accounts_named_.clear();
    set_aside_.clear();
    list_left_.clear();
    needs_user_ = false;
    lost_this_run_ = false;
    gone_.clear();
    behind_marked_ = false;
    aggregation_begun_ = plan_matches_ = false;
    close_files();           // and with the shared files closed, whatever an earlier run left
    keys(false);
    list_judged_ = false;
    body(kind, djm);
    // A full run that stopped before its list step (a file gone, a failed call) still tells a
    // list whose entries leave a company's number in doubt, as its end tells it: the start that
    // opened the run tells nothing more of the list.
    if (kind == Run::RecoverAndAggregate && !list_judged_) tell_list_in_doubt();
    // Common end.  A run that failed still names what it deleted before it failed.
    keys(true);
    if (error_) {
      // A run stopped by a call that failed (a full disk, an input-output error, another program's
      // lock, a file that may not be read or written) has told that call with its code and kind:
      // its data is not what failed, and it is not called abnormal.
      // What it deleted before it failed is named all the same.
      // What a call that failed left to do: the account totals, when a step made before it changed
      // what they are worked from (recovery::totals_behind), are ⑧'s to work again.  (A refusal has
      // said itself what to do, ⑧ again last.)
      if (!common::call_failed(failed_call_)) end_mark_not_needed();
      std::string gone = deletions_text();
      if (common::call_failed(failed_call_))
        if (const std::string behind = behind_line(); !behind.empty()) gone += (gone.empty() ? "" : "\r") + behind;
      if (!common::call_failed(failed_call_)) box_cp932(sj("データに異常があります") + (gone.empty() ? "" : "\r" + gone));
      else if (!gone.empty()) box_cp932(gone);
    }
    // The recovery the start asked for is owed no more once it has ended, or once it has told
    // what only the user can mend: every later start would find the same and tell it again.
    if (kind == Run::RecoverAndAggregate && (done_ || needs_user_))
      shared::record<HRB290_RECOVERY_RESULT>().set(HRB290_RECOVERY_RESULT::RECOVERY_PENDING, 0);
    running_ = false;
    if (done_ || close_request_) close_myself();
  }

  // A commit whose rollback journals the start could not play back (for want of a file or a
  // permission) stays as they hold it: no step runs over one of its files, since a rebuild would
  // stand for the commit that never happened and the journal's rollback, the only way back, would
  // be lost.  The run stops, telling what holds each back, as the start told it.  True then.
  bool held_back(Run kind) {
    // The files of the steps, and the registration list the run's end rewrites.
    std::vector<std::filesystem::path> paths;
    std::vector<std::string_view> fids;
    for (std::string_view fid : common::kRecoveredFileIds) fids.push_back(fid);
    fids.push_back("SLS ");
    for (std::string_view fid : fids)
      if (const files::MappedName m = files::map_name(ids_.fget_prc(fid)); m.status.ok()) paths.push_back(m.path);
    const std::vector<files::KeptJournal> kept = files::kept_journals(paths);
    if (kept.empty()) return false;
    const char* what = kind == Run::AggregateOnly ? "集計" : kind == Run::RecoverOnly ? "復旧" : "復旧・集計";
    msgbox2(sj("更新前に戻せないファイルがあるため中止しました"));
    box_cp932(common::kept_journals_refusal(what, kept));
    error_ = true;
    return true;
  }

  // The files gone as a whole (recovery::files_gone), which no rebuild brings back: the company
  // master, the chart or the journal gone stops the run before its first step, since the totals
  // would be worked from what is not there (a journal emptied would leave every total 0); any
  // other is left out of the run's steps and told at its end, with what mends it.  False when the
  // run stops (told).
  bool judge_gone(Run kind) {
    std::string_view failed;
    const files::Got<std::vector<GoneFile>> found = files_gone(ids_, &failed);
    if (found.failed()) return other_unread(failed, found.status());
    gone_ = *found;
    if (!std::any_of(gone_.begin(), gone_.end(), [](const GoneFile& g) { return worked_from(g.fid); })) return true;
    msgbox2(sj("元に戻せないファイルがあるため中止しました"));
    box_cp932(gone_refusal(kind, gone_));
    needs_user_ = true;
    error_ = true;
    return false;
  }
  // The files the totals are worked from, which a run never aggregates without.
  static bool worked_from(std::string_view fid) { return fid == "DJM " || fid == "DKM " || fid == "DMT "; }
  // The refusal of a run `kind` over files gone of which some are worked_from (CP932).
  std::string gone_refusal(Run kind, const std::vector<GoneFile>& gone) {
    const char* run = kind == Run::AggregateOnly ? "集計" : kind == Run::RecoverOnly ? "復旧" : "復旧・集計";
    std::string text = sj("「⑧ 残高再集計」では元に戻せないファイルがあるため、") + sj(run) + sj("を行いません。") +
                       sj("科目の残高も仕訳も変えていません。");
    for (const GoneFile& g : gone) text += "\r" + gone_line(ids_, g).text;
    return text;
  }
  bool gone(FileIndex f) const { return is_gone(gone_, fid_of(f)); }

  void body(Run kind, const std::string& djm) {
    if (held_back(kind)) return;
    if (!judge_gone(kind)) return;
    if (kind != Run::AggregateOnly) {
      const bool current = edition_ == Edition::Current;
      const FileIndex pf6_order[] = {JM, KM, MT, TK, TM, FS, KT, KS};
      const FileIndex pf4_order[] = {JM, KM, MT, TK, TM, FS, KS, KT};
      const bool pf6 = kind == Run::RecoverAndAggregate;
      for (FileIndex f : (pf6 && current) ? pf6_order : pf4_order) {
        // Nothing of a file gone comes back by its rebuild: it is told at the run's end.
        if (gone(f)) continue;
        if (f == KS) recover_fixed_assets();
        else recover(f);
        // A call the disk failed stops the run at that file (told): the next files would meet it too.
        if (!failed_call_.ok()) {
          error_ = true;
          return;
        }
        if (pf6 && current && error_) box(row(f).step);
      }
      // Records whose own key is free and agrees with what refers to them go back under it, before
      // anything is judged on what the files hold.
      if (!put_back()) {
        error_ = true;
        return;
      }
      // The assets are judged against the table once both are rebuilt, whichever came first.
      // A table gone is told as such at the end: it says nothing of the assets' codes.
      if (assets_to_clean_ && !gone(KT)) clean_up_assets();
      if (error_) return;
      // A company master kept as it was has been told; nothing is aggregated without its record.
      if (kept_[JM] && needs_user_) {
        error_ = true;
        return;
      }
      // A file the rebuild could not rebuild, or could not make usable, is not aggregated on:
      // the postings and accounts it lacks would be taken for invalid.  (Records it set aside
      // are judged by the aggregation itself, from what the files keep of them.)
      if (not_whole_[KM] || not_whole_[MT] || kept_[JM] || kept_[KM] || kept_[MT]) {
        // Not rebuilt for another program that had the file open (a copy being taken): nothing of
        // it is lost or set aside; the run is made again once that program has let it go.
        if (!kept_[JM] && !kept_[KM] && !kept_[MT] && not_whole_[KM] == busy_[KM] && not_whole_[MT] == busy_[MT]) {
          std::string files;
          for (const FileIndex f : {KM, MT})
            if (busy_[f]) files += (files.empty() ? "" : sj("と")) + sj(row(f).label());
          told_call(sj("他のプログラムが") + files + sj("を使っていたため、復旧できませんでした。集計を行いません。") + sj(kNothingDeleted) +
                        "\r" + sj("他のプログラムを終了してから、") + sj(kAgain),
                    st::kLocked);
          error_ = true;
          return;
        }
        std::string names;
        for (const std::string& s : set_aside_) names += (names.empty() ? "" : " ") + s;
        box_cp932(sj("復旧できないレコードがあるため、集計を行いません。") + (names.empty() ? "" : "\r" + names));
        error_ = true;
        return;
      }
      if (kind == Run::RecoverOnly) {
        // The halves of pairs the rebuild set aside are made again from their other halves, and
        // what the aggregation would refuse for is told: nothing of its plan is written.
        journal::Reaggregation plan;
        if (!open_shared(djm) || !prepare(plan)) return;
        close_files();
        std::vector<std::string> left;
        if (!left_set_aside(left) || !committed()) return;
        // A run that changed what the totals are worked from leaves them to an aggregation.
        if (!end_mark_not_needed()) return;
        if (const std::string behind = behind_line(); !behind.empty()) left.push_back(behind);
        box_cp932(end_text(kind, left));
        done_ = true;
        return;
      }
    }
    // The aggregation committed before the list entry is rewritten: a commit of it that fails is
    // told as its own file's write, never as the list's, and gave up its deletions with the rest
    // of it (a failed commit stores nothing): none is named as made.
    if (!aggregate(djm)) return;
    if (!committed()) {
      deleted_ = 0;
      deleted_slips_.clear();
      return;
    }
    // The totals are the journal's again: the mark of a run that stopped before is ended.
    if (!mark(Mark::Ended, &km_)) return;
    if (!update_list()) return;
    for (files::KeyedFile* f : {&jm_, &km_, &mt_}) files::ignore(f->close(), "the run's writes are committed by then");
    // What stays set aside is named (a lost slip asked about) under the caption of the run's last
    // step: the caption says the run is complete only once nothing is left to ask.
    std::vector<std::string> left;
    if (!left_set_aside(left) || !committed()) return;
    msgbox2(sj(kind == Run::AggregateOnly ? "集計処理完了" : "復旧・集計処理完了"));
    if (!list_left_.empty()) left.push_back(list_left_);
    for (const char* c : {"GMSG1", "GMSG2", "GSUU1", "GSUU2"}) control(c).set_visible(true);
    valid_ /= 2;
    field("GSUU1").set_value(Decimal(static_cast<long long>(valid_)));
    field("GSUU2").set_value(Decimal(static_cast<long long>(deleted_)));
    box_cp932(end_text(kind, left));
    done_ = true;
  }

  // The closing box of a run that aggregated: its success, or, when postings or fixed assets were
  // deleted, how many and which (the slips of the postings, the first ten, then how many more),
  // so that nothing goes without a word; a run that set records aside is not told a success.
  // `left`: the lines of what stays set aside (left_set_aside).
  std::string end_text(Run kind, const std::vector<std::string>& left) {
    const char* run = kind == Run::AggregateOnly ? "集計処理" : kind == Run::RecoverOnly ? "復旧処理" : "復旧・集計処理";
    std::string text = deletions_text();
    for (const std::string& line : left) text += (text.empty() ? "" : "\r") + line;
    // A file the run could not rebuild, or kept as it was, has been told: the run is not whole.
    const bool all_rebuilt = std::none_of(not_whole_.begin(), not_whole_.end(), [](bool b) { return b; }) &&
                             std::none_of(kept_.begin(), kept_.end(), [](bool b) { return b; });
    if (text.empty() && !lost_this_run_ && all_rebuilt) return sj(run) + sj("を正常終了しました");
    // The first line of what is told follows the run's words, as a run that deleted has always
    // told it; every further one on a line of its own.
    return sj(run) + sj("を終了しました。") + text;
  }

  // What the run deleted, CP932: "不正仕訳 N 件を削除しました。\r伝票番号 ..." and the fixed
  // assets; empty when nothing was.
  std::string deletions_text() const {
    std::string text;
    if (deleted_ > 0)
      text = sj("不正仕訳 ") + std::to_string(deleted_) + sj(" 件を削除しました。") + "\r" + slips_text(deleted_slips_);
    if (!asset_deletions_.empty()) {
      if (!text.empty()) text += "\r";
      text += sj("固定資産テーブルにないコードの固定資産 ") + std::to_string(asset_deletions_.size()) + sj(" 件を削除しました。") +
              "\r" + sj("固定資産");
      for (std::size_t i = 0; i < asset_deletions_.size() && i < kNamedSlips; ++i) text += " " + asset_deletions_[i];
      if (asset_deletions_.size() > kNamedSlips) text += sj(" ほか ") + std::to_string(asset_deletions_.size() - kNamedSlips) + sj(" 件");
    }
    return text;
  }

  // The records a rebuild set aside (in this run or an earlier one) that are not back since, a
  // line a file with what to do about them, each named as set_aside_line names it; an account
  // master's never reach a run's end (the aggregation refuses for them) but in a recover-only
  // run.  Then what of the company's other keyed files, which the run does not rebuild, is not
  // whole (recovery::others_not_whole), each with its remedy.  False when what was set aside
  // could not be read (told: the run stops there).
  bool left_set_aside(std::vector<std::string>& lines) {
    lines.clear();
    Referents refs(ids_);
    for (const common::RecoveredFile& r : common::kRecovered) {
      const FileIndex f = index_of(r);
      if (r.required_key || gone(f)) continue;
      if (r.referent == common::Referent::Pairs) {
        if (!journal_left(lines)) return false;
        continue;
      }
      const auto left = not_back(f, nullptr);
      if (left.failed()) return aside_unread(f, left.status());
      if (!left->empty()) {
        const auto named = through(f, nullptr, [&](files::KeyedFile& file) { return refs.named(r, file, *left); });
        if (named.failed()) return refs.failed_fid().empty() ? aside_unread(f, named.status()) : other_unread(refs.failed_fid(), named.status());
        const auto chart = refs.chart();
        lines.push_back(set_aside_line(r.fid, *left, *named, chart.read() ? *chart : nullptr));
      }
      if (!lost_left(f, nullptr, lines)) return false;
    }
    // The files gone that the run went on without, each with what mends it.
    for (const GoneFile& g : gone_) {
      lines.push_back(gone_line(ids_, g).text);
      needs_user_ = true;
    }
    const NotWhole others = others_not_whole(ids_);
    if (!others.failed.ok()) {
      told_read(others.failed_fid, others.failed);
      error_ = true;
      return false;
    }
    // Each told with its remedy, a saved set, which only the user can bring.
    for (const recovery::Line& line : others.lines) {
      lines.push_back(line.remedy_given() ? line.text : line.text + sj(common::kSavedSetRemedy));
      needs_user_ = true;
    }
    return true;
  }

  // The journal's lines of what stays set aside (recovery::journal_left): the slips of postings
  // set aside and not back whose line holds a posting still, and the lines of which nothing is
  // left.  Those are never back by themselves (their slip is typed again under a number of its
  // own): the user is asked whether they have been typed again, and a Yes (No the default) ends
  // them in the journal's own commit; else they are told, and stay not whole.  False when a call
  // failed (told).
  bool journal_left(std::vector<std::string>& lines) {
    files::KeyedFile mt(DMT::decl());
    const FileStatus opened = mt.open(ids_.fget_prc("DMT "), OpenMode::IO);
    if (opened == st::kMissing) return true;
    if (!opened.ok()) return aside_unread(MT, opened);
    const auto left = recovery::not_back(mt);
    if (left.failed()) {
      files::ignore(mt.close(), "nothing was written");
      return aside_unread(MT, left.status());
    }
    const auto told = recovery::journal_left(mt, *left);
    if (told.failed()) {
      files::ignore(mt.close(), "nothing was written");
      return aside_unread(MT, told.status());
    }
    // Few slips are asked about each on its own, so that a user who has typed one of them again
    // ends that one and is asked again about the others; more than the boxes name by number, once.
    std::vector<recovery::GoneSlip> still;
    std::vector<std::string> ended;
    const auto ask = [&](const std::vector<recovery::GoneSlip>& slips) {
      const bool yes = asked_typed_again(recovery::gone_question(slips));
      for (const recovery::GoneSlip& g : slips) {
        if (!yes) still.push_back(g);
        else
          for (const files::SetAside::Record& r : g.records) ended.push_back(r.key);
      }
    };
    if (told->gone.size() > kNamed) ask(told->gone);
    else
      for (const recovery::GoneSlip& g : told->gone) ask({g});
    FileStatus done = st::kOk;
    if (!ended.empty()) done = files::forget_set_aside(mt, ended, false);
    // The lines of the slips still to be dealt with.
    for (const std::string& line : {told->half_line, recovery::gone_line(still)})
      if (!line.empty()) lines.push_back(line);
    // Then the postings lost from pages nobody knows the keys of, asked about the same way.
    if (done.ok() && !lost_left(MT, &mt, lines)) {
      files::ignore(mt.close(), "told: the run stops");
      return false;
    }
    if (const FileStatus closed = mt.close(); done.ok()) done = closed;
    if (!done.ok()) {
      told_call(common::call_failure_text({.what = common::label_of("DMT "), .status = done, .step = files::FailedCall::Kind::Write}), done);
      error_ = true;
      return false;
    }
    return true;
  }

  // Whether the user says that what a box names as lost (`question`, CP932) has been typed again:
  // Yes or No, No the default, so that a loss is never ended by an answer not given.
  bool asked_typed_again(const std::string& question) {
    return message_box(question, sj(kCaption), form::box::YesNo | form::box::DefaultButton2) == form::box::IdYes;
  }

  // The mark of a recovered file's records lost whose keys nobody knows (a rebuild's, carried by
  // every later one), while it stays, as a line of `lines` (recovery::lost_line); asked about
  // first, and ended by a Yes in the file's own commit (through `open`, the file's handle open for
  // update, which its caller closes; else opened here for it).  A mark that what refers to the
  // file names records of (common::LostEnds::Referents) is asked about only once the file holds
  // every one they name: what was lost is then named by nothing, and only the user can say it is
  // typed again.  Judged in every run that holds it, whichever files the run rebuilt.  False when
  // a call failed (told: the run stops).
  bool lost_left(FileIndex f, files::KeyedFile* open, std::vector<std::string>& lines) {
    const common::RecoveredFile& r = row(f);
    if (r.lost_ends == common::LostEnds::NotJudged) return true;
    const auto aside = set_aside(f, open);
    if (aside.failed()) return aside_unread(f, aside.status());
    if (!aside->lost) return true;
    bool ask = true;
    if (r.lost_ends == common::LostEnds::Referents) {
      Referents refs(ids_);
      const auto missing = through(f, open, [&](files::KeyedFile& file) { return refs.missing(r.referent, file); });
      if (missing.failed()) return aside_unread(f, missing.status());
      ask = missing->empty();
    }
    if (!ask || !asked_typed_again(lost_question(r))) {
      lines.push_back(lost_line(r));
      return true;
    }
    FileStatus ended = st::kOk;
    if (open) {
      ended = files::forget_set_aside(*open, {}, true);
    } else {
      files::KeyedFile file(r.decl());
      ended = file.open(ids_.fget_prc(r.fid), OpenMode::IO);
      if (ended.ok()) ended = files::forget_set_aside(file, {}, true);
      if (const FileStatus closed = file.is_open() ? file.close() : FileStatus(st::kOk); ended.ok()) ended = closed;
    }
    if (!ended.ok()) {
      told_call(common::call_failure_text({.what = r.label(), .status = ended, .step = files::FailedCall::Kind::Write}), ended);
      error_ = true;
      return false;
    }
    return true;
  }

  // Records a rebuild set aside whose bytes are whole under a stored key that was damaged go back
  // under their own key (the one their bytes say), where that key is free and agrees with what
  // refers to the file's records while the stored one does not: an account the postings name, a
  // posting whose pair's other posting agrees with it (that posting in the journal, or set aside
  // the same way: a slip's two halves both go back), an account's descriptions of an account of
  // the chart, a sticky note of a slip the postings are of, a table code an asset names.  Told,
  // each file with the records it put back; the run is no success (it set records aside).  False
  // when a call failed (told).
  bool put_back() {
    Referents refs(ids_);
    for (const common::RecoveredFile& r : common::kRecovered) {
      if (r.referent == common::Referent::None) continue;
      const FileIndex f = index_of(r);
      files::KeyedFile file(r.decl());
      const FileStatus opened = file.open(ids_.fget_prc(r.fid), OpenMode::IO);
      if (opened == st::kMissing || opened == st::kMismatch) continue;   // a file the run could not make usable is told already
      if (!opened.ok()) return aside_unread(f, opened);
      const auto left = recovery::not_back(file);
      if (left.failed()) {
        files::ignore(file.close(), "nothing was written");
        return aside_unread(f, left.status());
      }
      // Whole under a damaged stored key: its bytes of the record's length, saying a key of their own.
      std::vector<const files::SetAside::Record*> whole;
      for (const files::SetAside::Record& a : *left)
        if (a.key != a.stored && own_key(r.decl(), a.bytes) == a.key) whole.push_back(&a);
      std::vector<files::SetAside::Record> back;
      FileStatus st = st::kOk;
      if (!whole.empty() && !changing(f)) {
        files::ignore(file.close(), "nothing was written");
        return false;
      }
      if (!whole.empty()) st = r.referent == common::Referent::Pairs ? pairs_back(file, whole, back) : referred_back(r, refs, file, whole, back);
      // Committed before they are told back: a box would commit them for the screen, and a
      // failure there would leave told as back what is still set aside, then asked about as lost.
      if (st.ok() && !back.empty()) st = commit();
      if (st.ok() && !back.empty()) {
        box_cp932(sj(r.label()) + sj("の保存されたキーが壊れていたレコード（") + records_text(r.fid, back, keys_of(back)) +
                  sj("）を、レコードの中身が示すキーに戻しました。"));
        lost_this_run_ = true;
      }
      // A write that failed part way gives up what the file wrote before it: a slip's one half
      // back without the other would be a slip that does not balance, which the close would commit.
      if (!st.ok()) files::abandon_unit({&file});
      if (const FileStatus closed = file.close(); st.ok()) st = closed;
      if (!st.ok()) {
        told_call(common::call_failure_text({.what = r.label(), .status = st, .step = files::FailedCall::Kind::Write}), st);
        return false;
      }
    }
    return true;
  }
  // The records `rs` by their own keys alone, sorted: how they are named once back.
  static std::vector<std::string> keys_of(std::vector<files::SetAside::Record>& rs) {
    std::vector<std::string> keys;
    for (files::SetAside::Record& a : rs) {
      a.stored = a.key;
      keys.push_back(a.key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  // A record `a` written back under its own key into `file` (and into `back`): "00" also when a
  // key of it is another record's ("22": it stays set aside), or the write's failure.
  static FileStatus write_back(files::KeyedFile& file, const files::SetAside::Record& a, std::vector<files::SetAside::Record>& back) {
    const FileStatus w = file.write(a.bytes.data());
    if (w.ok()) back.push_back(a);
    return w == st::kDuplicateKey ? st::kOk : w;
  }
  // put_back's judgement by what refers to the records (common::Referent): the own key named, the
  // stored one not; of an account neither of whose keys the postings name, the own key a sub
  // code whose main account the chart holds, the stored one not (own_by_main_account).
  FileStatus referred_back(const common::RecoveredFile& r, Referents& refs, files::KeyedFile& file,
                           const std::vector<const files::SetAside::Record*>& whole, std::vector<files::SetAside::Record>& back) {
    const files::Got<std::vector<std::string>> keys = refs.keys(r.referent, file);
    if (keys.failed()) return keys.status();
    files::Got<std::vector<std::string>> chart{st::kOk, {}};
    if (r.referent == common::Referent::Postings) chart = refs.keys(common::Referent::Chart, file);
    if (chart.failed()) return chart.status();
    const auto named = [&](const std::string& k) { return std::binary_search(keys->begin(), keys->end(), k); };
    for (const files::SetAside::Record* a : whole) {
      const bool own = !named(a->stored) && (named(a->key) || own_by_main_account(*a, *chart) == a->key);
      if (own)
        if (const FileStatus w = write_back(file, *a, back); !w.ok()) return w;
    }
    return st::kOk;
  }
  // put_back's judgement of the journal's postings: the other posting of the pair under its own
  // key (the other side, the same slip, line and sub-line), in the journal or among `whole` itself,
  // whole and agreeing with it, while under the key it was stored under no such posting agrees (a
  // key its bytes say damaged, the stored one right: the posting is made again from its partner
  // under the stored key instead).  A side no writer writes ("0" and "1" are) is no key of its own.
  FileStatus pairs_back(files::KeyedFile& mt, const std::vector<const files::SetAside::Record*>& whole,
                        std::vector<files::SetAside::Record>& back) {
    const auto facts = [](const std::string& bytes) {
      DMT::Rec p;
      std::memcpy(p.data(), bytes.data(), DMT::kSize);
      return journal::facts_of(p);
    };
    // Whether the posting `own` under `key` has its pair's other posting agreeing with it.
    const auto agrees = [&](const journal::PostingFacts& own, const std::string& key) -> files::Got<bool> {
      if (key.size() != 9 || (key[0] != '0' && key[0] != '1')) return {st::kOk, false};
      std::string partner_key = key;
      partner_key[0] = key[0] == '0' ? '1' : '0';
      std::optional<journal::PostingFacts> partner;
      for (const files::SetAside::Record* b : whole)
        if (b->key == partner_key) partner = facts(b->bytes);
      if (!partner) {
        DMT::Rec probe;
        probe.initialize();
        std::memcpy(probe.data() + DMT::MT_KEY.off, partner_key.data(), 9);
        const files::Got<DMT::Rec> there = mt.get(probe);
        if (there.failed()) return {there.status(), false};
        if (there) partner = journal::facts_of(*there);
      }
      if (!partner || partner->flaw != journal::PostingFacts::Whole) return {st::kOk, false};
      return {st::kOk, key[0] == '0' ? journal::pair_agrees(own, *partner) : journal::pair_agrees(*partner, own)};
    };
    for (const files::SetAside::Record* a : whole) {
      const journal::PostingFacts own = facts(a->bytes);
      if (own.flaw != journal::PostingFacts::Whole) continue;
      const files::Got<bool> by_own = agrees(own, a->key);
      if (by_own.failed()) return by_own.status();
      if (!*by_own) continue;
      const files::Got<bool> by_stored = agrees(own, a->stored);
      if (by_stored.failed()) return by_stored.status();
      if (*by_stored) continue;
      if (const FileStatus w = write_back(mt, *a, back); !w.ok()) return w;
    }
    return st::kOk;
  }

  // The records of a file that its rebuilds set aside and that it does not hold again (through
  // the file's own handle, or opened for it): recovery::not_back.  A file that is not there has
  // nothing set aside.
  files::Got<std::vector<files::SetAside::Record>> not_back(FileIndex f, files::KeyedFile* open) {
    return through(f, open, [](files::KeyedFile& file) { return recovery::not_back(file); });
  }
  // What a rebuild set aside of a file read through its handle (`open`, or opened for it).
  files::Got<files::SetAside> set_aside(FileIndex f, files::KeyedFile* open) {
    return through(f, open, [](files::KeyedFile& file) { return files::set_aside_of(file); });
  }
  // `read` of file `f` through `open` when it is open, else through a handle opened for it; a
  // file that is not there gives what nothing set aside gives.
  template <class Read>
  auto through(FileIndex f, files::KeyedFile* open, Read read) -> decltype(read(*open)) {
    using Got = decltype(read(*open));
    if (open && open->is_open()) return read(*open);
    files::KeyedFile own(row(f).decl());
    const FileStatus opened = own.open(ids_.fget_prc(fid_of(f)), OpenMode::Input);
    if (opened == st::kMissing) return Got{st::kOk, {}};
    if (!opened.ok()) return Got{opened, {}};
    auto got = read(own);
    files::ignore(own.close(), "read only");
    return got;
  }
  // The one door of every step that changes the records of file `f` (its writes to come, or a
  // rebuild's that has set records aside): when `f` is what the account totals are worked from
  // (the chart, the journal), the totals are marked behind the journal first (Mark::Set), so that
  // a run stopped anywhere after is known; through `km` when the run holds the account master
  // open.  False when the mark could not be written (told: the run stops there, the step not made).
  bool changing(FileIndex f, files::KeyedFile* km = nullptr) { return (f != KM && f != MT) || mark(Mark::Set, km); }
  // The account totals marked behind the journal (recovery::kTotalsBehind), or the mark ended
  // once an aggregation is committed, in a commit of its own; set once a run; through `km` when
  // the run holds the account master open, else through a handle of its own.  An account master
  // that is not there or that the run could not make usable has no totals to mark (told of its
  // own).  False when the mark could not be written (told as that write).
  enum class Mark { Set, Ended };
  bool mark(Mark m, files::KeyedFile* km = nullptr) {
    if (m == Mark::Set && behind_marked_) return true;
    files::KeyedFile own(DKM::decl());
    files::FailedCall::Kind call = files::FailedCall::Kind::Write;
    FileStatus st = st::kOk;
    if (!km || !km->is_open()) {
      st = own.open(ids_.fget_prc("DKM "), OpenMode::IO);
      if (st == st::kMissing || st == st::kMismatch) return true;
      if (!st.ok()) call = files::FailedCall::Kind::Open;
      km = &own;
    }
    if (st.ok()) st = files::set_mark(*km, kTotalsBehind, m == Mark::Set);
    if (st.ok()) st = commit();
    if (own.is_open())
      if (const FileStatus closed = own.close(); st.ok()) st = closed;
    if (!st.ok()) {
      told_call(common::call_failure_text({.what = common::label_of("DKM "), .status = st, .step = call}), st);
      error_ = true;
      return false;
    }
    behind_marked_ = m == Mark::Set;
    return true;
  }
  // The totals marked behind the journal (by this run's steps or an earlier run that stopped) are
  // the journal's after all when the plan this run made of the journal as it now stands would
  // change no account and delete no posting, and no aggregation of this run began writing: a run
  // that recovered only, or was refused for what only the user can mend, with every record the
  // totals were worked from back as it was.  The mark is ended then, so that no totals are told
  // behind the journal that are not.  Without such a plan it stays.  False when the mark's end
  // could not be written (told as that write).
  bool end_mark_not_needed() {
    if (!plan_matches_ || aggregation_begun_) return true;
    const files::Got<bool> behind = totals_behind(ids_);
    if (!behind.read() || !*behind) return true;
    return mark(Mark::Ended);
  }
  // The line that tells the totals behind the journal as the run leaves them (CP932), empty when
  // they are not, or when the mark cannot be read now (the run has told what failed).
  std::string behind_line() {
    const files::Got<bool> behind = totals_behind(ids_);
    return behind.read() && *behind ? totals_behind_line() : std::string();
  }

  // A read of what a rebuild set aside that failed: the run stops, told as every whole read of
  // the file that fails (told_read).  False.
  bool aside_unread(FileIndex f, FileStatus status) {
    told_read(fid_of(f), status);
    error_ = true;
    return false;
  }
  // A read of a file the run reads beside the recovered ones that failed (the account model, what
  // names the records set aside): told as that read, the run stopped.
  bool other_unread(std::string_view fid, FileStatus status) {
    if (common::recovered_file(fid)) return aside_unread(index_of(*common::recovered(fid)), status);
    told_call(common::read_failure_text(common::label_of(fid), status, text::rtrim(ids_.fget_prc(fid))), status);
    error_ = true;
    return false;
  }

  // An open of a file the aggregation shares that failed: its status beside the caption, and a
  // call that failed for another reason than the file not being there (another program's lock,
  // the disk, damage) told as that call, with its code and kind.
  bool open_failed(files::KeyedFile& f, std::string_view fid, OpenMode mode, const char* text) {
    const std::string name = ids_.fget_prc(fid);
    const FileStatus s = f.open(name, mode);
    if (s.ok()) return false;
    msgbox2(sj(text));
    control("GERRSTS").set_visible(true);
    control("GERRMSG").set_visible(true);
    field("GERRSTS").set_value(Decimal(static_cast<long long>((s.str()[0] - '0') * 10 + (s.str()[1] - '0'))));
    if (s != st::kMissing) {
      told_call(common::call_failure_text({.what = common::label_of(fid), .file = text::rtrim(name), .status = s,
                                           .step = files::FailedCall::Kind::Open}),
                s);
      error_ = true;
    }
    return true;
  }

  // The files the aggregation shares opened (JM-F for input, KM-F, MT-F and FS-F for update) and
  // the company master read: false when that failed (told; the run goes to its common end).
  bool open_shared(const std::string& djm) {
    if (open_failed(jm_, "DJM ", OpenMode::Input, "事業所マスタＯＰＥＮ中にエラーが発生しました") ||
        open_failed(km_, "DKM ", OpenMode::IO, "科目マスタＯＰＥＮ中にエラーが発生しました") ||
        open_failed(mt_, "DMT ", OpenMode::IO, "元帳データＯＰＥＮ中にエラーが発生しました"))
      return false;
    // A company without sticky notes is aggregated all the same; notes that cannot be opened
    // would stay behind the postings the run deletes.
    // Notes gone as a whole (no store of their layout) are told at the run's end.
    if (const FileStatus notes = gone(FS) ? FileStatus(st::kMissing) : fs_.open(ids_.fget_prc("DFS "), OpenMode::IO);
        !notes.ok() && notes != st::kMissing) {
      told_call(common::call_failure_text({.what = common::label_of("DFS "), .status = notes, .step = files::FailedCall::Kind::Open}), notes);
      msgbox2(sj(kCheck3Failed));
      error_ = true;
      return false;
    }
    // The company master is read before anything is decided: without it nothing may be cleared.
    // A master that has no record "1" is no company; one that cannot be read is told by its call.
    jm_rec_.initialize();
    jm_rec_.set(DJM::JM_KEY, 1);
    auto master = files::get_checked(jm_, jm_rec_);
    if (master) {
      jm_rec_ = *master;
      return true;
    }
    jm_rec_.initialize();
    // Cut short, read under "1" saying another key, or saying "1" under another key: the
    // rebuild judges it, unless one has found it cannot restore it (a saved set then).  Whether
    // one has is a read of the file too: one that fails is told as that read.
    const files::Got<common::Rebuild> rebuild =
        master.status() == st::kDamaged ? common::rebuild_of(jm_) : files::Got<common::Rebuild>(st::kOk, common::Rebuild::Restores);
    if (master.status() == st::kDamaged && !rebuild.failed()) {
      box_cp932(sj("事業所マスタのレコードが壊れています。") +
                (*rebuild == common::Rebuild::KeptItAsItWas ? sj("「⑧ 残高再集計」では復旧できません。") + sj(common::kSavedSetRemedy)
                                                            : sj(kRebuildFirst)));
      msgbox2(sj(kCheck3Failed));
      error_ = true;
      return false;
    }
    if (rebuild.failed()) master = files::Got<DJM::Rec>(rebuild.status(), DJM::Rec());
    if (master.failed())
      told_call(common::call_failure_text({.what = common::label_of("DJM "), .file = text::rtrim(djm), .status = master.status(),
                                           .step = files::FailedCall::Kind::Read}),
                master.status());
    else box("事業所が選択されていません！");
    msgbox2(sj(kCheck3Failed));
    close_request_ = true;
    error_ = true;
    return false;
  }

  // A call of the journal's mending that failed, told by its kind and code.
  bool journal_call_failed(files::FileStatus st, files::FailedCall::Kind step) {
    told_call(common::call_failure_text({.what = common::label_of("DMT "), .status = st, .step = step}), st);
    msgbox2(sj(kCheck1Failed));
    error_ = true;
    return false;
  }

  // The postings of pairs that a rebuild set aside (their keys kept in the journal), and with
  // `facts` those whose fields do not decode, made again from the other posting of their pair
  // when that one is whole (journal::other_half): written, and told with their slips.  One whose
  // other posting is not there, or not whole either, stays as it is; the aggregation then refuses
  // to take its pair's posting for one without a partner.  False when a call failed (told).
  bool mend_halves(const std::vector<journal::PostingFacts>* facts, bool* any = nullptr) {
    // A posting set aside is made again under the key its bytes say and under the key it was
    // stored under, whichever has its other posting: one of them was damaged.
    std::vector<std::array<char, 9>> keys;
    const auto left = not_back(MT, &mt_);
    if (left.failed()) return journal_call_failed(left.status(), files::FailedCall::Kind::Read);
    for (const files::SetAside::Record& r : *left)
      for (const std::string* k : {&r.key, &r.stored})
        if (k->size() == 9 && (k == &r.key || r.stored != r.key))
          keys.push_back({(*k)[0], (*k)[1], (*k)[2], (*k)[3], (*k)[4], (*k)[5], (*k)[6], (*k)[7], (*k)[8]});
    if (facts)
      for (const journal::PostingFacts& p : *facts)
        if (p.flaw != journal::PostingFacts::Whole) keys.push_back(p.key);
    if (keys.empty()) return true;
    std::vector<std::array<char, 5>> mended;
    for (const auto& k : keys) {
      DMT::Rec probe;
      probe.initialize();
      std::memcpy(probe.data() + DMT::MT_KEY.off, k.data(), 9);
      probe.data()[DMT::MT_KIND.off] = k[0] == '0' ? '1' : '0';
      const files::Got<DMT::Rec> partner = mt_.get(probe);
      if (partner.failed()) return journal_call_failed(partner.status(), files::FailedCall::Kind::Read);
      if (!partner || journal::facts_of(*partner).flaw != journal::PostingFacts::Whole) continue;
      // A line's own posting takes the class and the tax of its side's tax line; without one,
      // no class: its partner carries none of its side's (the account's class would be a guess,
      // told as the posting's own), and the box asks for the class to be checked.
      std::optional<DMT::Rec> tax;
      const int own_class = 0;
      if (k[8] == '0') {
        probe = *partner;
        probe.data()[DMT::MT_LNSUB.off] = k[0] == '0' ? '1' : '2';
        const files::Got<DMT::Rec> t = mt_.get(probe);
        if (t.failed()) return journal_call_failed(t.status(), files::FailedCall::Kind::Read);
        if (t) tax = *t;
      }
      const DMT::Rec half = journal::other_half(*partner, tax ? &*tax : nullptr, own_class);
      if (!changing(MT, &km_)) return false;
      probe = half;
      const files::Got<DMT::Rec> there = mt_.get(probe);
      if (there.failed()) return journal_call_failed(there.status(), files::FailedCall::Kind::Read);
      const files::FileStatus put = there ? mt_.rewrite(half) : mt_.write(half);
      if (!put.ok()) return journal_call_failed(put, files::FailedCall::Kind::Write);
      mended.push_back(slip_of(k));
    }
    if (any) *any = !mended.empty();
    if (!mended.empty()) {
      // Committed before they are told made again (a box would commit them for the screen).
      if (const FileStatus committed = commit(); !committed.ok()) return journal_call_failed(committed, files::FailedCall::Kind::Write);
      lost_this_run_ = true;
      box_cp932(sj("元帳データの読めなかった仕訳を、同じ行の相手側の仕訳から作り直しました。") + "\r" + slips_text(mended) + "\r" +
                sj("単行仕訳または振替伝票で、この伝票の税区分と金額を確かめてください。"));
    }
    return true;
  }

  // A refusal of the aggregation for what is damaged: told, nothing written, the user to act.
  bool refuse(const std::string& text) {
    box_cp932(text);
    msgbox2(sj(kCheck3Failed));
    needs_user_ = true;
    error_ = true;
    return false;
  }

  // The slips of the postings that name one of `codes` as their account or counter account.
  static std::vector<std::array<char, 5>> slips_naming(const std::vector<journal::PostingFacts>& ps,
                                                       const std::vector<std::int64_t>& codes) {
    std::vector<std::array<char, 5>> out;
    for (const journal::PostingFacts& p : ps)
      if (std::find(codes.begin(), codes.end(), p.account) != codes.end() ||
          std::find(codes.begin(), codes.end(), p.counter) != codes.end())
        out.push_back(slip_of(p.key));
    return out;
  }

  // The plan of the aggregation, every check of what it decides by made (the files open): false
  // when the run stops there (told).  The recover-only run makes it too, to tell damage that no
  // rebuild finds, and writes nothing of it.
  bool prepare(journal::Reaggregation& plan) {
    shown_step_ = journal::ReaggregateStep::Writing;
    last_pump_ = {};
    auto report = [this](journal::ReaggregateStep s, std::int64_t n) { progress(s, n); };
    std::vector<journal::PostingFacts> postings;
    std::vector<DKM::Rec> accounts;
    if (const FileStatus st = journal::read_postings(mt_, postings, report); !st.ok()) {
      told_read("DMT ", st);
      msgbox2(sj(kCheck1Failed));
      error_ = true;
      return false;
    }
    // The halves the journal lost made again from their pairs first, then read as they are now.
    bool mended = false;
    if (!mend_halves(&postings, &mended)) return false;
    if (mended)
      if (const FileStatus st = journal::read_postings(mt_, postings, report); !st.ok())
        return journal_call_failed(st, files::FailedCall::Kind::Read);
    if (const FileStatus st = journal::read_accounts(km_, accounts); !st.ok()) {
      told_read("DKM ", st);
      msgbox2(sj(kClearFailed));
      error_ = true;
      return false;
    }
    // Accounts a rebuild set aside are not there, nor the totals of their postings: every run
    // refuses until they are registered again, rather than delete what names them.  An account
    // set aside is named by the code the postings name of the two its record gave (the code its
    // bytes say, the code it was stored under: one of them was damaged), else by the one the
    // account model holds (recovery::accounts_named), else by its bytes'.
    // After a rebuild that lost records nobody can name, the accounts the postings name that are
    // not there are taken for those, until none is missing.
    const auto accounts_aside = set_aside(KM, &km_);
    if (accounts_aside.failed()) return aside_unread(KM, accounts_aside.status());
    const auto accounts_left = not_back(KM, &km_);
    if (accounts_left.failed()) return aside_unread(KM, accounts_left.status());
    const int business_type = static_cast<int>(jm_rec_.get_int(DJM::JM_BUSINESS_TYPE));
    const auto named = accounts_named(ids_, *accounts_left, postings, accounts, business_type);
    if (named.failed()) return other_unread(common::model_file_id(business_type).value_or("DKM "), named.status());
    accounts_named_ = *named;
    std::vector<std::int64_t> missing;
    for (const files::SetAside::Record& r : *accounts_left)
      for (const std::string& k : names_of(r, accounts_named_)) missing.push_back(std::atoll(k.c_str()));
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    if (missing.empty() && accounts_aside->lost) {
      std::vector<std::int64_t> codes;
      for (const DKM::Rec& a : accounts) codes.push_back(a.get_int(DKM::KM_KMCD));
      for (const journal::PostingFacts& p : postings)
        for (const std::int64_t c : {std::int64_t{p.account}, std::int64_t{p.counter}})
          if (!std::binary_search(codes.begin(), codes.end(), c) && std::find(missing.begin(), missing.end(), c) == missing.end())
            missing.push_back(c);
      std::sort(missing.begin(), missing.end());
    }
    if (!missing.empty()) {
      std::string text = sj("科目マスタに読めなかった科目があるため、集計を行いません。") + sj(kNothingDeleted) + "\r" + sj("科目");
      for (std::size_t i = 0; i < missing.size() && i < kNamedSlips; ++i) text += " " + account_text(missing[i]);
      if (missing.size() > kNamedSlips) text += sj(" ほか ") + std::to_string(missing.size() - kNamedSlips) + sj(" 科目");
      const auto slips = slips_naming(postings, missing);
      if (!slips.empty()) text += "\r" + slips_text(slips);
      return refuse(text + set_aside_remedy(row(KM), *accounts_left, accounts_named_, "\r", &accounts));
    }
    // The chart as read, for the judgements the plan's roll-up would change it for.
    const std::vector<DKM::Rec> chart = accounts;
    plan = journal::plan_reaggregation(std::move(accounts), postings, jm_rec_, report);
    switch (plan.failure) {
      case journal::Reaggregation::None:
        plan_matches_ = plan.deletions.empty() && plan.accounts == chart;
        break;
      case journal::Reaggregation::NoAccounts:
        box("科目マスタが異常です。");
        msgbox2(sj(kClearFailed));
        error_ = true;
        return false;
      case journal::Reaggregation::SubWithoutMain:
        // Their opening balances would drop out of every roll-up: the main account registered again.
        return refuse(orphans_text(chart, Words::Refusal));
      case journal::Reaggregation::PeriodTable: {
        const std::string which = plan.period_entry == 0 ? sj("期首日") : sj("第") + std::to_string(plan.period_entry) + sj("期間の末日");
        return refuse(sj("事業所マスタの会計期間の日付（") + which + sj("）が正しくないため、集計を行いません。") + sj(kNothingDeleted) +
                      "\r" + sj("設定メニューの「③ 事業所情報」で会計期間を確かめてから、") + sj(kAgain));
      }
      case journal::Reaggregation::OpeningUnreadable: {
        std::string codes;
        for (std::size_t i = 0; i < plan.orphans.size() && i < kNamedSlips; ++i) codes += " " + account_text(plan.orphans[i]);
        return refuse(sj("期首残高が読めない科目があるため、集計を行いません。") + sj(kNothingDeleted) + "\r" + sj("科目") + codes +
                      "\r" + sj("設定メニューの「⑤ 科目開始残高」で期首残高を入力し直してから、") + sj(kAgain));
      }
      case journal::Reaggregation::TotalTooWide:
        return refuse(journal::too_wide_text(plan.too_wide, {}, "集計を行いません。") + sj(kNothingDeleted) + "\r" +
                      sj("元帳でこの科目の仕訳を確かめ、金額を直してから、") + sj(kAgain));
      case journal::Reaggregation::Unreadable:
      case journal::Reaggregation::PairsDisagree: {
        std::vector<std::array<char, 5>> slips;
        for (const auto& k : plan.damaged) slips.push_back(slip_of(k));
        return refuse(sj("元帳データに読めない仕訳があるため、集計を行いません。") + sj(kNothingDeleted) + "\r" + slips_text(slips) + "\r" +
                      sj("単行仕訳または振替伝票でこの伝票を確かめ、入力し直してから、") + sj(kAgain));
      }
    }
    // Opening balances whose debits and credits are apart would be carried into the next year so,
    // and a main account that lost a sub-account would lose its balance in the roll-up as well:
    // judged and told, nothing rewritten.
    if (const std::string apart = openings_apart_text(chart, Words::Refusal); !apart.empty()) return refuse(apart);
    // After the journal lost postings, one left without its partner, or a tax line without its
    // main posting, is what the damage left: kept and told, not deleted.
    const auto journal_aside = set_aside(MT, &mt_);
    if (journal_aside.failed()) return journal_call_failed(journal_aside.status(), files::FailedCall::Kind::Read);
    const auto postings_left = not_back(MT, &mt_);
    if (postings_left.failed()) return journal_call_failed(postings_left.status(), files::FailedCall::Kind::Read);
    // Postings set aside of which nothing of their line is left are the half of nothing here.
    const auto journal_gone = recovery::lines_gone(mt_, *postings_left);
    if (journal_gone.failed()) return journal_call_failed(journal_gone.status(), files::FailedCall::Kind::Read);
    const bool halves_left = postings_left->size() > journal_gone->size();
    const std::size_t unpaired = static_cast<std::size_t>(plan.deleted_unpaired + plan.deleted_tax);
    // Every posting having its partner says nothing of slips both of whose postings were lost:
    // the journal's mark of its losses stays until the user says they are typed again (lost_left).
    if (unpaired > 0 && (journal_aside->lost || halves_left)) {
      std::vector<std::array<char, 5>> slips;
      for (const journal::Deletion& d : plan.deletions)
        if (d.why != journal::Deletion::Invalid) slips.push_back(slip_of(d.key));
      return refuse(sj("元帳データに読めなかった仕訳があり、相手のない仕訳が残っているため、集計を行いません。") + sj(kNothingDeleted) +
                    "\r" + slips_text(slips) + "\r" + sj("単行仕訳または振替伝票でこの伝票を確かめ、入力し直してから、") + sj(kAgain));
    }
    return true;
  }

  bool aggregate(const std::string& djm) {
    if (!open_shared(djm)) return false;
    journal::Reaggregation plan;
    if (!prepare(plan)) return false;
    // Its writes go to the account master, the journal and the notes, each committed apart.
    if (!changing(KM, &km_)) return false;
    aggregation_begun_ = true;
    auto report = [this](journal::ReaggregateStep s, std::int64_t n) { progress(s, n); };
    const journal::ApplyResult applied = journal::apply_reaggregation(plan, km_, mt_, &fs_, report);
    count(plan.seen_booking + 1);
    // What was deleted before a failure is named all the same.
    deleted_ = static_cast<std::int64_t>(applied.deleted);
    for (std::size_t i = 0; i < applied.deleted; ++i) deleted_slips_.push_back(slip_of(plan.deletions[i].key));
    if (!applied.ok()) {
      if (applied.step == journal::ApplyResult::Verify && applied.status == st::kDamaged) {
        // A record that says another key than the one it is stored under: the rebuild mends it.
        return refuse(sj(applied.failed_account ? "科目マスタ" : "元帳データ") +
                      sj("に、保存されたキーと中身の合わないレコードがあるため、集計を行いません。") + sj(kNothingDeleted) + "\r" +
                      (applied.failed_account ? sj("科目 ") + account_text(applied.failed_account)
                                              : slips_text({slip_of(applied.failed_posting)})) +
                      "\r" + sj(kRebuildFirst));
      }
      using Step = journal::ApplyResult::Step;
      const Step step = applied.step.value_or(Step::Accounts);
      if (step == Step::Accounts && !applied.reading) {
        told_call(common::failure_text(applied.status, common::label_of("DKM "), sj("科目マスタ更新エラー")), applied.status);
      } else {
        // The file of the call: an account read or rewritten, a sticky note removed, else a posting.
        const char* fid = step == Step::Notes ? "DFS " : (step == Step::Verify && applied.failed_account) ? "DKM " : "DMT ";
        const files::FailedCall::Kind call = applied.reading          ? files::FailedCall::Kind::Read
                                             : step == Step::Flags    ? files::FailedCall::Kind::Write
                                                                      : files::FailedCall::Kind::Remove;
        told_call(common::call_failure_text({.what = common::label_of(fid), .status = applied.status, .step = call}), applied.status);
      }
      msgbox2(sj(step == Step::Accounts ? kClearFailed : kCheck3Failed));
      error_ = true;
      return false;
    }
    valid_ = plan.valid;
    deleted_ = plan.deleted();
    return true;
  }

  // The registration list judged as update_list's end judges it, for a run that stopped before
  // that step: its entries that leave a company's number in doubt told with ①'s remedy.  A list
  // that cannot be read adds nothing to what stopped the run (the next run reads it).
  void tell_list_in_doubt() {
    files::KeyedFile ls(SLS::decl());
    const std::string path = ids_.fget_prc("SLS ");
    if (!ls.open(path, OpenMode::Input).ok()) return;
    const files::Got<std::string> line = recovery::list_line(ls, path);
    files::ignore(ls.close(), "read only");
    if (line.read() && !line->empty()) box_cp932(*line);
  }

  // LSUPDT: the company's registration-list entry from the company master.
  bool update_list() {
    list_judged_ = true;
    files::RelativeFile cmk(CMK::kSize);
    CMK::Rec c;
    FileStatus cs = cmk.open(ids_.fget_prc("SCMK"), OpenMode::Input);
    const bool opened = cs.ok();
    if (opened) cs = cmk.read(1, c.data());   // raw read: a relative file, by its record number
    if (!cs.ok()) {
      files::ignore(cmk.close(), "read only");
      // A record that is not there in the screen's words; a call that failed by its kind and code.
      if (cs == st::kNotFound || cs == st::kAtEnd || cs == st::kMissing) box("コントロールファイル(ｸﾗｲｱﾝﾄ)のデータが有りません");
      else told_call(common::call_failure_text({.what = common::label_of("SCMK"), .file = text::rtrim(ids_.fget_prc("SCMK")),
                                                .status = cs, .step = opened ? files::FailedCall::Kind::Read : files::FailedCall::Kind::Open}),
                     cs);
      error_ = true;
      return false;
    }
    files::ignore(cmk.close(), "read only");
    files::KeyedFile ls(SLS::decl());
    SLS::Rec r;
    r.initialize();
    r.set(SLS::LS_FLNO, ids_.company_file_no());
    // A list that cannot be opened, read or rewritten is a failure like a missing entry.
    // A call the system failed is told by its kind and code after the words of a list at fault.
    FileStatus ls_status = ls.open(ids_.fget_prc("SLS "), OpenMode::IO);
    const bool ls_opened = ls_status.ok();
    if (ls_opened) {
      auto entry = ls.get(r);
      ls_status = entry.status();
      if (entry) r = *entry;
    }
    if (!ls_status.ok()) {
      files::ignore(ls.close(), "nothing was written");
      // A call that failed (another program's lock, a file that may not be read, the disk) told
      // as that call alone: the list is not what failed.
      if (common::call_failed(ls_status)) {
        told_call(common::call_failure_text({.what = common::label_of("SLS "), .status = ls_status,
                                             .step = ls_opened ? files::FailedCall::Kind::Read : files::FailedCall::Kind::Open}),
                  ls_status);
      } else {
        // An entry that is not there or not whole: the list is made again from the companies' files.
        box_cp932(sj("登録リストファイルが異常です！") + "\r" +
                  sj(common::kListRemedy));
        needs_user_ = true;
      }
      close_request_ = true;
      error_ = true;
      return false;
    }
    company::copy_master_fields(r, jm_rec_);
    // The entry read under the company's number is rewritten under it, whatever its own key
    // bytes say (an entry whose key was damaged is mended by it).
    r.set(SLS::LS_FLNO, ids_.company_file_no());
    const FileStatus rewritten = ls.rewrite(r);
    // The other companies' entries, judged as the company list judges them: one the list does not
    // keep under its number cannot be chosen, and is told with the list's remedy, never under a
    // success.
    const files::Got<std::string> others = rewritten.ok() ? recovery::list_line(ls, ids_.fget_prc("SLS ")) : files::Got<std::string>(st::kOk, {});
    const FileStatus closed = ls.close();
    if (others.failed()) {
      told_call(common::call_failure_text({.what = common::label_of("SLS "), .status = others.status(), .step = files::FailedCall::Kind::Read}),
                others.status());
      error_ = true;
      return false;
    }
    if (!others->empty()) {
      list_left_ = *others;
      needs_user_ = true;
    }
    if (!rewritten.ok() || !closed.ok()) {
      const FileStatus failed = !rewritten.ok() ? rewritten : closed;
      // A call that failed told as that call alone, as the read above: the list is not at fault.
      if (common::call_failed(failed))
        told_call(common::call_failure_text({.what = common::label_of("SLS "), .status = failed, .step = files::FailedCall::Kind::Write}),
                  failed);
      else
        box_cp932(sj("登録リストファイルが異常です！") + "\r" + sj(common::kListRemedy));
      error_ = true;
      return false;
    }
    return true;
  }

  // ---- the recovery steps

  std::string error_file() const {
    return edition_ == Edition::Older ? text::fit("C:\\ERROR-FL.DAT", 20) : text::fit(".\\DATA\\ERROR-FL.DAT", 25);
  }

  // An error file left by an earlier rebuild goes under the first free numbered name
  // (ERROR-FL.001 ...), so that no rebuild meets it and none of its records is lost.  The name
  // it got, or empty.
  std::string move_error_file_aside() {
    const std::string err = std::string(text::rtrim(error_file()));
    if (files::file_exists(err) != files::FsResult::Ok) return {};
    const std::string stem = err.substr(0, err.size() - 3);
    for (int n = 1; n < 1000; ++n) {
      // A file name's suffix, not a number shown: ".001" to ".999".
      char suffix[8];
      std::snprintf(suffix, sizeof suffix, "%03d", n);
      const std::string to = stem + suffix;
      if (files::file_exists(to) == files::FsResult::Ok) continue;
      if (files::rename_file(err, to) == files::FsResult::Ok) return to;
    }
    return {};
  }

  void fail_if(bool failed) {
    // The other editions mark the run failed at any failed operation of a recovery step.
    if (failed && edition_ != Edition::Current) error_ = true;
  }
  // The same for a call of a recovery step on its file; one the disk failed is told as that call
  // in the editions it marks the run failed in (the run then stops there).
  void fail_call(FileIndex f, FileStatus status, files::FailedCall::Kind call) {
    if (status.ok()) return;
    fail_if(true);
    if (edition_ != Edition::Current && common::system_failure(status) && failed_call_.ok())
      told_call(common::call_failure_text({.what = common::label_of(fid_of(f)), .status = status, .step = call}), status);
  }

  // The rebuild of one file; true when it was rebuilt (result 0 or 1).
  bool rebuild(FileIndex f, const std::string& name, FileStatus opened) {
    const common::RecoveredFile& s = row(f);
    move_error_file_aside();
    std::string message(582, ' ');
    files::RebuildReport rep;
    // The company master's one record is never given up: a master without it is no company.
    files::RebuildOptions options;
    if (s.required_key) options.required_key = s.required_key;
    const int result = files::cfurcov(text::fit(name, 512), error_file(), message, &rep, options);
    if (result == rr::kKeptAsItWas) {
      kept_[f] = true;
      needs_user_ = true;
      box(std::string("事業所マスタのレコードが壊れていて復旧できないため、事業所マスタは元のまま残しました。\r") +
          common::kSavedSetRemedy);
      return false;
    }
    if (result > 1) {
      // Not rebuilt: nothing is aggregated on it either.
      not_whole_[f] = true;
      busy_[f] = result == rr::kInUse || result == rr::kBeingRebuilt;
      if (common::system_failure(rep.status)) {
        // A call the disk failed (a read, a write, a full disk): the file is left as it was, the
        // call told with its code and kind, and the run stops there, told no abnormal data.
        told_call(sj(s.error()) + "\r" +
                      common::call_failure_text({.what = common::label_of(fid_of(f)), .status = rep.status,
                                                 .step = files::FailedCall::Kind::Write}),
                  rep.status);
        return false;
      }
      if (edition_ == Edition::Older) {
        box(s.error());
      } else {
        // The call's status when a call stopped the rebuild, the open's when the file did not
        // open, else the rebuild's: never "00" for a failure.
        const FileStatus code = !rep.status.ok() ? rep.status : opened.ok() ? files::rebuild_status(result) : opened;
        box_cp932(sj(s.error()) + sj(common::code_text(code)) + "\r" + sj(result_text(result)));
      }
      return false;
    }
    // Records set aside or lost: what they were is judged by every later step and run from what
    // the file keeps of it (files::set_aside_of), and this run is not told a success.
    if (result == rr::kDoneWithErrors) lost_this_run_ = true;
    // The journal or the chart without records the totals were worked from (kept known as set
    // aside meanwhile): the totals are behind until an aggregation works them again.
    if (result == rr::kDoneWithErrors && !changing(f)) return false;
    const std::string what = sj(s.label());
    if (rep.lost || rep.lost_pages) {
      // Pages the file no longer has, or records of pages it has that no longer read: what they
      // held is gone, not set aside.  A count of none is not told.
      std::string text = rep.lost_pages ? what + sj("は ") + std::to_string(rep.lost_pages) + sj(" ページが読めません。") : what + sj("の");
      if (rep.lost) text += sj("失われたレコードは ") + std::to_string(rep.lost) + sj(" 件です。");
      box_cp932(text);
    }
    if (result == rr::kDoneWithErrors && rep.errors) {
      const std::string aside = move_error_file_aside();
      const std::string where = aside.empty() ? std::string(text::rtrim(error_file())) : aside;
      set_aside_.push_back(where);
      box_cp932(what + sj("の読めないレコード ") + std::to_string(rep.errors) + sj(" 件を ") + where + sj(" に退避しました。"));
    }
    return true;
  }

  // After a rebuild, a file that still does not open with its layout keeps its records where
  // they are: it is reported, and the run does not aggregate on it.
  void keep(FileIndex f) {
    kept_[f] = true;
    box_cp932(sj(row(f).label()) + sj("は復旧後も開けないため、置き換えずにそのまま残しました。"));
  }

  void recover(FileIndex f) {
    const common::RecoveredFile& s = row(f);
    msgbox2(sj(s.progress()));
    const std::string name = ids_.fget_prc(fid_of(f));
    files::KeyedFile file(s.decl());
    FileStatus opened = file.open(name, OpenMode::Input);
    if (opened == st::kMissing) {
      fail_if(true);
      return;
    }
    if (opened.ok()) {
      if (s.empty_kept) {
        const auto r = file.next<std::string>();
        if (r.status() == st::kAtEnd) {
          files::ignore(file.close(), "read only");
          return;
        }
        fail_call(f, r.status(), files::FailedCall::Kind::Read);
      }
      const FileStatus closed = file.close();
      fail_call(f, closed, files::FailedCall::Kind::Write);
      opened = closed;
    } else {
      fail_call(f, opened, files::FailedCall::Kind::Open);
    }
    if (!failed_call_.ok()) return;
    if (!rebuild(f, name, opened)) return;
    if (!s.empty_kept) return;
    const FileStatus again = file.open(name, OpenMode::IO);
    if (again == st::kMismatch) {
      fail_if(true);
      keep(f);
      return;
    }
    fail_call(f, again, files::FailedCall::Kind::Open);
    if (file.is_open()) files::ignore(file.close(), "nothing was written");
  }

  // KSRECVER.
  void recover_fixed_assets() {
    const std::string name = ids_.fget_prc("DKS ");
    if (edition_ != Edition::Current) return recover(KS);
    if (g_auto_run_mode == 1 && convert_fixed_assets(name)) return;
    if (tq::fexist(name) != tq::kOk) return;
    msgbox2(sj(row(KS).progress()));
    files::KeyedFile ks(DKS::decl());
    FileStatus opened = ks.open(name, OpenMode::Input);
    if (opened == st::kMissing) return;
    if (opened.ok()) {
      if (ks.next<DKS::Rec>().status() == st::kAtEnd) {
        files::ignore(ks.close(), "read only");
        return;
      }
      opened = ks.close();
    }
    if (!rebuild(KS, name, opened)) return;
    if (ks.open(name, OpenMode::IO) == st::kMismatch) {
      keep(KS);
      return;
    }
    if (!ks.is_open()) return;
    files::ignore(ks.close(), "nothing was written");
    assets_to_clean_ = true;
  }

  // After the fixed-asset master's rebuild (and the table's, whichever came first): the assets of
  // a table code that has no table record go, and are named at the run's end.  None goes while
  // the table lacks records of its own (lost to an error file in this run or an earlier one, or
  // a table that could not be rebuilt): they may be the table's records that are missing, not the
  // assets.  Those assets are told instead.
  void clean_up_assets() {
    assets_to_clean_ = false;
    files::KeyedFile ks(DKS::decl()), kt(DKT::decl());
    if (!ks.open(ids_.fget_prc("DKS "), OpenMode::IO).ok()) return;
    if (!kt.open(ids_.fget_prc("DKT "), OpenMode::IO).ok()) {
      files::ignore(ks.close(), "nothing was written");
      return;
    }
    DKT::Rec t;
    std::vector<DKS::Rec> gone;
    // A walk that fails is told, and removes nothing: the run is marked failed, so that the
    // next start recovers again.
    FileStatus walked;
    const char* walked_id = "DKS ";
    files::FailedCall::Kind walked_step = files::FailedCall::Kind::Read;
    for (;;) {
      const auto a = ks.next<DKS::Rec>();
      if (!a) {
        walked = a.status();
        break;
      }
      t.initialize();
      std::memcpy(t.data(), a->data(), 3);
      const files::Outcome table = kt.get(t);
      if (table.failed()) {
        walked = table.status();
        walked_id = "DKT ";
        break;
      }
      if (table.none()) gone.push_back(*a);
    }
    // A table that holds no record at all (emptied, or a company's whose table was never made)
    // says nothing of the assets' codes: they stay, told.
    bool table_empty = false;
    if (walked == st::kAtEnd && !gone.empty()) {
      t.initialize();
      std::memset(t.data(), 0, 3);
      const FileStatus first = kt.start(t, files::Rel::GE);
      if (first == st::kNotFound) table_empty = true;
      else if (!first.ok()) walked = first, walked_id = "DKT ";
    }
    // What the table's rebuilds set aside, read as its records are: a read that fails removes
    // nothing either.
    files::Got<files::SetAside> table_aside{st::kOk, {}};
    files::Got<std::vector<files::SetAside::Record>> table_left{st::kOk, {}};
    if (walked == st::kAtEnd) {
      table_aside = set_aside(KT, &kt);
      if (table_aside.failed()) walked = table_aside.status(), walked_id = "DKT ";
    }
    if (walked == st::kAtEnd) {
      table_left = not_back(KT, &kt);
      if (table_left.failed()) walked = table_left.status(), walked_id = "DKT ";
    }
    if (const FileStatus closed = kt.close(); walked == st::kAtEnd && !closed.ok())
      walked = closed, walked_id = "DKT ", walked_step = files::FailedCall::Kind::Write;
    const auto key_text = [](const DKS::Rec& r) { return std::string(r.data(), 3) + "-" + std::string(r.data() + 3, 4); };
    if (walked != st::kAtEnd) {
      gone.clear();
      told_call(common::call_failure_text({.what = common::label_of(walked_id), .status = walked, .step = walked_step}), walked);
      error_ = true;
    } else if (!gone.empty() && (not_whole_[KT] || kept_[KT] || table_empty || table_aside->lost || !table_left->empty())) {
      std::string text = sj(table_empty ? "固定資産テーブルにレコードがないため、固定資産を削除していません。"
                                        : "固定資産テーブルに読めなかったレコードがあるため、テーブルにないコードの固定資産も削除していません。") +
                         "\r" + sj("固定資産");
      for (std::size_t i = 0; i < gone.size() && i < kNamedSlips; ++i) text += " " + key_text(gone[i]);
      if (gone.size() > kNamedSlips) text += sj(" ほか ") + std::to_string(gone.size() - kNamedSlips) + sj(" 件");
      box_cp932(text + "\r" + sj("設定メニューの「⑦ 固定資産テーブル保守」でテーブルを登録し直してください。"));
      needs_user_ = true;
      lost_this_run_ = true;
      gone.clear();
    }
    for (const DKS::Rec& g : gone) {
      if (const FileStatus removed = ks.remove(g); !removed.ok()) {
        told_call(common::call_failure_text({.what = common::label_of("DKS "), .status = removed, .step = files::FailedCall::Kind::Remove}),
                  removed);
        error_ = true;
        break;
      }
      asset_deletions_.push_back(key_text(g));
    }
    if (const FileStatus closed = ks.close(); !closed.ok()) {
      // The deletions are committed by the close: one that fails has deleted nothing for sure.
      told_call(common::call_failure_text({.what = common::label_of("DKS "), .status = closed, .step = files::FailedCall::Kind::Write}),
                closed);
      error_ = true;
    }
  }

  // The conversion of a fixed-asset master of the older 170-byte layout: every record written
  // into a new file of the current layout under a temporary name, which replaces the old file only
  // when it is complete, so that a stop at any moment leaves one whole file.  False when the file
  // does not have the older layout (the recovery follows).
  bool convert_fixed_assets(const std::string& name) {
    if (tq::fexist(name) != tq::kOk) return true;
    files::KeyedFile old(DKS170::decl());
    if (!old.open(name, OpenMode::Input).ok()) return false;
    std::vector<DKS170::Rec> recs;
    FileStatus s;
    for (;;) {
      auto r = old.next<DKS170::Rec>();
      if (s = r.status(); !r) break;
      recs.push_back(std::move(*r));
    }
    const std::filesystem::path host = old.host_path();
    files::ignore(old.close(), "read only");
    if (s != st::kAtEnd) {
      box("固定資産マスタの変換中に読込みエラーが発生しました。ファイルは変換前のまま残しました。");
      return true;
    }
    const std::filesystem::path tmp = host.string() + ".new";
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    files::KeyedFile out(DKS::decl());
    bool ok = out.open(files::HostPath{tmp}, OpenMode::Output).ok();
    DKS::Rec n;
    for (const DKS170::Rec& o : recs) {
      if (!ok) break;
      std::memset(n.data(), ' ', n.size());
      std::memcpy(n.data(), o.data(), o.size());
      // The one amount the older layout does not have starts at zero: a blank is no packed number.
      n.set(DKS::KS_KAITEIKAGAK, 0);
      ok = out.write(n).ok();
    }
    if (out.is_open()) ok = out.close().ok() && ok;
    if (ok) std::filesystem::rename(tmp, host, ec);
    if (!ok || ec) {
      std::filesystem::remove(tmp, ec);
      box("固定資産マスタの変換中に書込みエラーが発生しました。ファイルは変換前のまま残しました。");
    }
    return true;
  }

  Edition edition_;
  common::FileIds ids_;
  files::KeyedFile jm_, km_, mt_, fs_;
  DJM::Rec jm_rec_;
  bool running_ = false, done_ = false, close_request_ = false, error_ = false;
  // A run that told what only the user can mend (the start's recovery is owed no more), and one
  // that set records aside or made them again (never told a success).
  bool needs_user_ = false, lost_this_run_ = false;
  // The account totals marked behind the journal by this run (mark), until it ends the mark;
  // whether its aggregation began writing, and whether
  // the plan made last gives every account as it stands and deletes nothing (prepare).
  bool behind_marked_ = false, aggregation_begun_ = false, plan_matches_ = false;
  // What names the accounts set aside (names_of), as the aggregation's checks worked it out from
  // the postings they read.
  std::vector<std::string> accounts_named_;
  bool assets_to_clean_ = false;                    // the fixed-asset master rebuilt in this run
  std::vector<std::string> asset_deletions_;        // the fixed assets deleted, as 205-0001
  // The status of the call that stopped the run, as told (told_call).
  files::FileStatus failed_call_;
  std::int64_t valid_ = 0, deleted_ = 0;
  std::vector<std::array<char, 5>> deleted_slips_;   // the slips deleted postings were of, in order
  // Files of this run whose rebuild failed (nothing aggregated on them), and those kept as they
  // were (a layout the rebuild could not make usable, a record it could not restore); the error
  // files records were set aside into.
  std::array<bool, kFileCount> not_whole_{}, kept_{};
  // Of those not rebuilt, the files another program had open, the rebuild's own refusal.
  std::array<bool, kFileCount> busy_{};
  std::vector<std::string> set_aside_;
  // The line of the registration list's entries not whole that the run's end tells (update_list),
  // and whether the run reached that step (else its stop tells the list: tell_list_in_doubt).
  std::string list_left_;
  bool list_judged_ = false;
  // The files gone as a whole, judged as the run began (judge_gone).
  std::vector<GoneFile> gone_;
  journal::ReaggregateStep shown_step_ = journal::ReaggregateStep::Writing;
  std::chrono::steady_clock::time_point last_pump_{};
};

}  // namespace

form::FormDef form_of(Edition e) {
  Row first = kForm[0];
  if (e == Edition::Variant) first.name = "HRB292";
  if (e == Edition::Older) first.rect.height = 253;
  FormDef f(first);
  for (std::size_t i = 1; i < std::size(kForm); ++i) {
    Row r = kForm[i];
    if (e == Edition::Older && r.name == "PF3") continue;
    if (e == Edition::Variant && (r.name == "PF4" || r.name == "PF6")) r.enabled = false;
    f.add(r);
  }
  return f;
}

std::unique_ptr<form::Program> make_screen(form::Runtime& rt, Edition edition) {
  return std::make_unique<RecoveryScreen>(rt, edition);
}

}  // namespace hrb::recovery
