#include "data/common/recovery.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/in_use.h"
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
constexpr std::size_t kNamedSlips = 10;   // slips the closing box names by number

// A recovery step's file.
struct StepFile {
  const char* fid;          // SYS-FID
  const char* name;         // the file description's name, the box after a failed step
  const char* progress;     // MSGBOX2 while it runs
  const char* error;        // first part of its error message (", ｺｰﾄﾞ=" follows in HRB290)
  bool scheme_b;            // an empty file is not rebuilt; "39" after the rebuild is looked at
  files::FileDecl (*decl)();
};

files::FileDecl jm_decl() { return DJM::decl(); }
files::FileDecl km_decl() { return DKM::decl(); }
files::FileDecl mt_decl() { return DMT::decl(); }
files::FileDecl tk_decl() { return DTK::decl("DTK"); }
files::FileDecl tm_decl() { return DTM::decl("DTM"); }
files::FileDecl fs_decl() { return DFS::decl(); }
files::FileDecl kt_decl() { return DKT::decl(); }
files::FileDecl ks_decl() { return DKS::decl(); }

enum FileIndex { JM, KM, MT, TK, TM, FS, KT, KS, kFileCount };

const StepFile kFiles[kFileCount] = {
    {"DJM ", "JM-F", "事業所マスタ復旧中", "事業所マスタ復旧エラーです。", false, jm_decl},
    {"DKM ", "KM-F", "科目マスタ復旧中", "科目マスタ復旧エラーです。", false, km_decl},
    {"DMT ", "MT-F", "元帳データ復旧中", "元帳データ復旧エラーです。", true, mt_decl},
    {"DTK ", "TK-F", "科目別摘要マスタ復旧中", "科目別摘要マスタ復旧エラーです。", true, tk_decl},
    {"DTM ", "TM-F", "摘要マスタ復旧中", "摘要マスタ復旧エラーです。", false, tm_decl},
    {"DFS ", "FS-F", "付箋データ復旧中", "付箋データ復旧エラーです。", true, fs_decl},
    {"DKT ", "KT-F", "固定資産テーブル復旧中", "固定資産テーブル復旧エラーです。", false, kt_decl},
    {"DKS ", "KS-F", "固定資産マスタ復旧中", "固定資産マスタ復旧エラーです。", true, ks_decl},
};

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

// A slip number (MT-SWNO as stored) as a message names it: without its leading zeros.
std::string slip_number(const std::array<char, 5>& swno) {
  const std::string s(swno.data(), swno.size());
  const std::size_t first = s.find_first_not_of('0');
  return first == std::string::npos ? "0" : s.substr(first);
}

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
    on("PF12-CLICK", std::function<void()>([this] { close_myself(); }));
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

  void box(std::string_view utf8) { message_box(sj(utf8)); }
  void box_cp932(const std::string& text) { message_box(text); }
  // A failed call told (`text`, CP932), its status kept for the run's end.
  void told_call(const std::string& text, files::FileStatus st) {
    failed_call_ = st;
    box_cp932(text);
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
    if (tq::fexist(djm) != tq::kOk) {
      box(kNoCompany);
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
    not_whole_.fill(false);
    kept_.fill(false);
    set_aside_.clear();
    close_files();           // and with the shared files closed, whatever an earlier run left
    keys(false);
    body(kind, djm);
    // Common end.
    keys(true);
    // A run stopped by a call the system failed (a full disk, an input-output error) has told that
    // call with its code and kind: its data is not what failed, and it is not called abnormal.
    if (error_ && !common::system_failure(failed_call_)) box("データに異常があります");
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
    std::vector<const char*> fids;
    for (const StepFile& s : kFiles) fids.push_back(s.fid);
    fids.push_back("SLS ");
    for (const char* fid : fids)
      if (const files::MappedName m = files::map_name(ids_.fget_prc(fid)); m.status.ok()) paths.push_back(m.path);
    const std::vector<files::KeptJournal> kept = files::kept_journals(paths);
    if (kept.empty()) return false;
    const char* what = kind == Run::AggregateOnly ? "集計" : kind == Run::RecoverOnly ? "復旧" : "復旧・集計";
    msgbox2(sj("更新前に戻せないファイルがあるため中止しました"));
    box_cp932(common::kept_journals_refusal(what, kept));
    error_ = true;
    return true;
  }

  void body(Run kind, const std::string& djm) {
    if (held_back(kind)) return;
    if (kind != Run::AggregateOnly) {
      const bool current = edition_ == Edition::Current;
      const FileIndex pf6_order[] = {JM, KM, MT, TK, TM, FS, KT, KS};
      const FileIndex pf4_order[] = {JM, KM, MT, TK, TM, FS, KS, KT};
      const bool pf6 = kind == Run::RecoverAndAggregate;
      for (FileIndex f : (pf6 && current) ? pf6_order : pf4_order) {
        if (f == KS) recover_fixed_assets();
        else recover(f);
        if (pf6 && current && error_) box(kFiles[f].name);
      }
      if (error_) return;
      // A file that lost records to the error file, or that the rebuild could not make usable,
      // is not aggregated on: the postings and accounts it lacks would be taken for invalid.
      if (not_whole_[KM] || not_whole_[MT] || kept_[JM] || kept_[KM] || kept_[MT]) {
        std::string names;
        for (const std::string& s : set_aside_) names += (names.empty() ? "" : " ") + s;
        box_cp932(sj("復旧できないレコードがあるため、集計を行いません。") + (names.empty() ? "" : "\r" + names));
        error_ = true;
        return;
      }
      if (kind == Run::RecoverOnly) {
        box("復旧処理を正常終了しました");
        done_ = true;
        return;
      }
    }
    if (!aggregate(djm)) return;
    if (!update_list()) return;
    msgbox2(sj(kind == Run::AggregateOnly ? "集計処理完了" : "復旧・集計処理完了"));
    for (files::KeyedFile* f : {&jm_, &km_, &mt_}) files::ignore(f->close(), "the run's writes are committed by then");
    for (const char* c : {"GMSG1", "GMSG2", "GSUU1", "GSUU2"}) control(c).set_visible(true);
    valid_ /= 2;
    field("GSUU1").set_value(Decimal(static_cast<long long>(valid_)));
    field("GSUU2").set_value(Decimal(static_cast<long long>(deleted_)));
    box_cp932(end_text(kind));
    if (kind == Run::RecoverAndAggregate)
      shared::record<HRB290_RECOVERY_RESULT>().set(HRB290_RECOVERY_RESULT::RECOVERY_PENDING, 0);
    done_ = true;
  }

  // The closing box of a run that aggregated: its success, or, when postings were deleted, how
  // many and the numbers of their slips (the first ten, then how many more), so that no posting
  // goes without a word.
  std::string end_text(Run kind) const {
    const char* run = kind == Run::AggregateOnly ? "集計処理" : "復旧・集計処理";
    if (deleted_ == 0) return sj(run) + sj("を正常終了しました");
    std::string slips;
    for (std::size_t i = 0; i < deleted_slips_.size() && i < kNamedSlips; ++i)
      slips += " " + slip_number(deleted_slips_[i]);
    if (deleted_slips_.size() > kNamedSlips)
      slips += sj(" ほか ") + std::to_string(deleted_slips_.size() - kNamedSlips) + sj(" 伝票");
    return sj(run) + sj("を終了しました。不正仕訳 ") + std::to_string(deleted_) + sj(" 件を削除しました。") + "\r" +
           sj("伝票番号") + slips;
  }

  bool open_failed(files::KeyedFile& f, const std::string& name, OpenMode mode, const char* text) {
    const FileStatus s = f.open(name, mode);
    if (s.ok()) return false;
    msgbox2(sj(text));
    control("GERRSTS").set_visible(true);
    control("GERRMSG").set_visible(true);
    field("GERRSTS").set_value(Decimal(static_cast<long long>((s.str()[0] - '0') * 10 + (s.str()[1] - '0'))));
    return true;
  }

  bool aggregate(const std::string& djm) {
    if (open_failed(jm_, djm, OpenMode::Input, "事業所マスタＯＰＥＮ中にエラーが発生しました") ||
        open_failed(km_, ids_.fget_prc("DKM "), OpenMode::IO, "科目マスタＯＰＥＮ中にエラーが発生しました") ||
        open_failed(mt_, ids_.fget_prc("DMT "), OpenMode::IO, "元帳データＯＰＥＮ中にエラーが発生しました"))
      return false;
    files::ignore(fs_.open(ids_.fget_prc("DFS "), OpenMode::IO), "a company without sticky notes is aggregated all the same");
    // The company master is read before anything is decided: without it nothing may be cleared.
    // A master that has no record "1" is no company; one that cannot be read is told by its call.
    jm_rec_.initialize();
    jm_rec_.set(DJM::JM_KEY, 1);
    auto master = jm_.get(jm_rec_);
    if (master) jm_rec_ = *master;
    else jm_rec_.initialize();
    if (!master) {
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
    shown_step_ = journal::ReaggregateStep::Writing;
    last_pump_ = {};
    auto report = [this](journal::ReaggregateStep s, std::int64_t n) { progress(s, n); };
    std::vector<journal::PostingFacts> postings;
    std::vector<DKM::Rec> accounts;
    if (const FileStatus r = journal::read_postings(mt_, postings, report); !r.ok()) {
      told_call(common::read_failure_text("DMT ", r, text::rtrim(ids_.fget_prc("DMT "))), r);
      msgbox2(sj(kCheck1Failed));
      error_ = true;
      return false;
    }
    if (const FileStatus r = journal::read_accounts(km_, accounts); !r.ok()) {
      told_call(common::read_failure_text("DKM ", r, text::rtrim(ids_.fget_prc("DKM "))), r);
      msgbox2(sj(kClearFailed));
      error_ = true;
      return false;
    }
    const journal::Reaggregation plan = journal::plan_reaggregation(std::move(accounts), postings, jm_rec_, report);
    if (plan.failure == journal::Reaggregation::NoAccounts) {
      box("科目マスタが異常です。");
      msgbox2(sj(kClearFailed));
      error_ = true;
      return false;
    }
    if (plan.failure == journal::Reaggregation::SubWithoutMain) {
      std::string codes;
      for (std::size_t i = 0; i < plan.orphans.size() && i < 10; ++i) {
        codes += (i ? " " : "") + edited("999", plan.orphans[i] / 1000) + "-" + edited("999", plan.orphans[i]);
      }
      box_cp932(sj("科目マスタ更新エラー(2)") + "\r" + codes);
      msgbox2(sj(kClearFailed));
      error_ = true;
      return false;
    }
    const journal::ApplyResult applied = journal::apply_reaggregation(plan, km_, mt_, &fs_, report);
    count(plan.seen_booking + 1);
    if (!applied.ok()) {
      told_call(common::failure_text(applied.status, common::label_of("DKM "), sj("科目マスタ更新エラー")), applied.status);
      msgbox2(sj(kClearFailed));
      error_ = true;
      return false;
    }
    valid_ = plan.valid;
    deleted_ = plan.deleted();
    deleted_slips_ = plan.notes;
    return true;
  }

  // LSUPDT: the company's registration-list entry from the company master.
  bool update_list() {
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
      if (ls_status == st::kLocked || ls_status == st::kNoPermission || common::system_failure(ls_status))
        told_call(common::call_failure_text({.what = common::label_of("SLS "), .status = ls_status,
                                             .step = ls_opened ? files::FailedCall::Kind::Read : files::FailedCall::Kind::Open}),
                  ls_status);
      else box("登録リストファイルが異常です！");
      close_request_ = true;
      error_ = true;
      return false;
    }
    company::copy_master_fields(r, jm_rec_);
    const FileStatus rewritten = ls.rewrite(r);
    const FileStatus closed = ls.close();
    if (!rewritten.ok() || !closed.ok()) {
      box("登録リストファイルが異常です！");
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

  // The rebuild of one file; true when it was rebuilt (result 0 or 1).
  bool rebuild(FileIndex f, const std::string& name, FileStatus opened) {
    const StepFile& s = kFiles[f];
    move_error_file_aside();
    std::string message(582, ' ');
    files::RebuildReport rep;
    const int result = files::cfurcov(text::fit(name, 512), error_file(), message, &rep);
    if (result > 1) {
      // Not rebuilt: nothing is aggregated on it either.
      not_whole_[f] = true;
      if (edition_ == Edition::Older) {
        box(s.error);
      } else {
        // The open's status when the file did not open, else the rebuild's: never "00" for a failure.
        const FileStatus code = opened.ok() ? files::rebuild_status(result) : opened;
        box_cp932(sj(s.error) + sj("ｺｰﾄﾞ=") + std::string(code.str()) + "\r" + sj(result_text(result)));
      }
      return false;
    }
    if (result == rr::kDoneWithErrors) not_whole_[f] = true;
    const std::string what = sj(std::string(s.progress).substr(0, std::string(s.progress).size() - std::string("復旧中").size()));
    if (rep.lost || rep.lost_pages) {
      // Pages the file no longer has: what they held is gone, not set aside.
      std::string text = what + sj("は ") + std::to_string(rep.lost_pages) + sj(" ページが読めません。");
      if (rep.lost) {
        text += sj("失われたレコードは ") + std::to_string(rep.lost) + sj(" 件です。");
      }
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
    const std::string p = kFiles[f].progress;
    box_cp932(sj(p.substr(0, p.size() - std::string("復旧中").size())) +
              sj("は復旧後も開けないため、置き換えずにそのまま残しました。"));
  }

  void recover(FileIndex f) {
    const StepFile& s = kFiles[f];
    msgbox2(sj(s.progress));
    const std::string name = ids_.fget_prc(s.fid);
    files::KeyedFile file(s.decl());
    FileStatus opened = file.open(name, OpenMode::Input);
    if (opened == st::kMissing) {
      fail_if(true);
      return;
    }
    if (opened.ok()) {
      if (s.scheme_b) {
        const auto r = file.next<std::string>();
        if (r.status() == st::kAtEnd) {
          files::ignore(file.close(), "read only");
          return;
        }
        fail_if(!r.read());
      }
      const FileStatus closed = file.close();
      fail_if(!closed.ok());
      opened = closed;
    } else {
      fail_if(true);
    }
    if (!rebuild(f, name, opened)) return;
    if (!s.scheme_b) return;
    const FileStatus again = file.open(name, OpenMode::IO);
    if (again == st::kMismatch) {
      fail_if(true);
      keep(f);
      return;
    }
    fail_if(!again.ok());
    if (file.is_open()) files::ignore(file.close(), "nothing was written");
  }

  // KSRECVER.
  void recover_fixed_assets() {
    const std::string name = ids_.fget_prc("DKS ");
    if (edition_ != Edition::Current) return recover(KS);
    if (g_auto_run_mode == 1 && convert_fixed_assets(name)) return;
    if (tq::fexist(name) != tq::kOk) return;
    msgbox2(sj(kFiles[KS].progress));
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
    // Assets of a table code that has no table record go, unless the table lost records to the
    // error file: then they may be the table's records that are missing, not the assets.
    files::KeyedFile kt(DKT::decl());
    if (!not_whole_[KT] && !kept_[KT] && kt.open(ids_.fget_prc("DKT "), OpenMode::Input).ok()) {
      DKT::Rec t;
      std::vector<DKS::Rec> gone;
      // A walk that fails is told, and removes nothing: the run is marked failed, so that the
      // next start recovers again.
      FileStatus walked;
      const char* walked_id = "DKS ";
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
      if (walked != st::kAtEnd) {
        gone.clear();
        told_call(common::call_failure_text({.what = common::label_of(walked_id), .status = walked, .step = files::FailedCall::Kind::Read}),
                  walked);
        error_ = true;
      }
      for (const DKS::Rec& g : gone) files::ignore(ks.remove(g), "an asset not deleted stays for the next run");
      files::ignore(kt.close(), "read only");
    }
    files::ignore(ks.close(), "the deletions are committed by the close");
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
  // The status of the call that stopped the run, as told (told_call).
  files::FileStatus failed_call_;
  std::int64_t valid_ = 0, deleted_ = 0;
  std::vector<std::array<char, 5>> deleted_slips_;   // the slips deleted postings were of, in order
  std::array<bool, kFileCount> not_whole_{}, kept_{};
  std::vector<std::string> set_aside_;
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
