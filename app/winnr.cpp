#include "app/winnr.h"

#include "app/company.h"
#include "app/screen_start.h"
#include "choosers/company_list/company_list.h"
#include "common/fixed_asset_probe.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/unreadable.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/dks.h"
#include "common/records/hrb290_common_external_work.h"
#include "common/records/hrb290_recovery_result.h"
#include "common/records/sls.h"
#include "common/records/system_work_common_ext_area.h"
#include "common/records/winnr_common_external_work.h"
#include "common/tq.h"
#include "whole/whole.h"
#include "install/made_again.h"
#include "install/update.h"
#include "runtime/files/failed_call.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/kill_point.h"
#include "runtime/files/path_map.h"
#include "runtime/files/running_lock.h"
#include "runtime/files/whole_file.h"
#include "store/companies/company_list.h"
#include "store/companies/new_company.h"
#include "store/companies/program_start.h"
#include "runtime/form/runtime.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::app {

namespace {
// What the start tells after a read of its own that failed, where it stops (UTF-8).
constexpr const char* kEndTheProgram = "プログラムを終了してください。起動し直しても同じときは、データフォルダとファイルを確かめてください。";
}  // namespace

namespace {
using WNR = WINNR_COMMON_EXTERNAL_WORK;

// What the start says it does after an abnormal end, and about a file it found damaged (UTF-8).
constexpr const char* kRecoverNow = "自動的にファイルテストと復旧を行います。";

constexpr form::Row kForm[] = {
    form::screen("WINNR", "ハルニレ", {0, 0, 240, 80}).icon("ICO-HARUNIR"),
    form::timer("START-TIMER", 100),
};

// The running mark the program's end could not clear, for the control file's failure `st` at the
// step `failed_at` (UTF-8: "を開けない", "を読めない", "に書き込めない"), CP932: the file, the
// code and what kind of failure it is, and what the next start will do.  A file that is not there
// the next start makes again, and whether it then tests and recovers the files depends on what the
// data folder shows by then (the rebuild says it): nothing more is promised.
std::string mark_left_text(files::FileStatus st, std::string_view failed_at) {
  std::string text = "コントロールファイル（S0000CMK.DAT）" + std::string(failed_at) +
                     "ため、実行中の印を消せませんでした（ｺｰﾄﾞ=" + std::string(st.str()) + "）。";
  // The line of the code's kind every failed call is told with (the file gone, a full disk, a
  // folder or file that may not be written).
  if (st == files::status::kMissing) {
    text += "\rデータフォルダまたはファイルが見つかりません（移動、削除または名前の変更がされています）。";
    return sj(text) + sj("\r次回の起動時に、コントロールファイルを作り直します。");
  }
  return sj(text) + common::kind_line(st) + sj("\r次回の起動時に、前回正常に終了しなかったものとしてファイルテストと復旧を行います。");
}

// What the mark's turn found of the control file's record 1 and made of it.
struct ForTheMark {
  // The record made again and written (not there, cut short, none, a company number that names
  // no file: rebuild_control), and the status of the read that found it so ("35": no file).
  std::optional<install::ControlRebuild> rebuilt;
  files::FileStatus found;
  // The status of the record's read, or of the step that failed, and that step's kind: the open
  // or the read, or the write of the record made again.
  files::FileStatus status;
  files::FailedCall::Kind call = files::FailedCall::Kind::Read;
  // The record that was to be made again and could not be decided, the companies of the data
  // folder not looked at for a call that failed (ControlRebuild::companies_failed; `status` its).
  std::optional<install::ControlRebuild> undecided;
};

// The control file's record 1 opened for update in `cmk` and read into `r`; a record that cannot
// be used for what the file holds made again from what of the file reads and the companies of the
// data folder, written (see below) and read again.
ForTheMark read_for_the_mark(common::FileIds& ids, files::RelativeFile& cmk, CMK::Rec& r) {
  using Kind = files::FailedCall::Kind;
  ForTheMark out;
  out.status = cmk.open(ids.fget_prc("SCMK"), files::OpenMode::IO);
  if (out.status.ok()) out.status = cmk.read(1, r.data());   // raw read: a relative file, by its record number
  out.call = out.status.ok() || files::failed_call_of(out.status).kind != Kind::Open ? Kind::Read : Kind::Open;
  out.found = out.status;
  // The companies of the data folder, looked at when the rebuild needs them.
  const install::ShowCompanies shown = [&] {
    const files::MappedName list = files::map_name(ids.fget_prc("SLS "));
    return install::companies_in(list.status.ok() ? list.path.parent_path() : std::filesystem::path());
  };
  if (out.status.ok()) {
    // Read whole, its record rewritten in place: a program at work that holds the file open (the
    // company list keeps it open to write the company chosen) goes on writing into this file,
    // not into one a replacement has unlinked.
    const std::optional<install::ControlRebuild> rebuilt = install::rebuild_control(r.view(), shown);
    if (!rebuilt) return out;
    if (!rebuilt->companies_failed.ok()) {
      out.undecided = rebuilt;
      out.status = rebuilt->companies_failed;
      return out;
    }
    if (out.status = cmk.rewrite(1, rebuilt->record.data()); !out.status.ok()) {
      out.call = Kind::Write;
      return out;
    }
    out.rebuilt = rebuilt;
  } else if (out.status == files::status::kDamaged || out.status == files::status::kNotFound ||
             out.status == files::status::kMissing) {
    // Cut short, without its record 1 or not there, it is put in place whole.
    std::string bytes;
    const files::FileStatus read = files::read_whole(common::kControlFile, bytes);
    if (!read.ok() && read != files::status::kMissing) {
      out.status = read;
      out.call = Kind::Read;
      return out;
    }
    const std::optional<install::ControlRebuild> rebuilt =
        install::rebuild_control(read.ok() ? std::optional<std::string_view>(bytes) : std::nullopt, shown);
    if (!rebuilt) return out;
    if (!rebuilt->companies_failed.ok()) {
      out.undecided = rebuilt;
      out.status = rebuilt->companies_failed;
      return out;
    }
    files::ignore(cmk.close(), "opened to be read and put in place again: nothing written through it");
    if (out.status = files::put_whole(common::kControlFile, rebuilt->record.view()); !out.status.ok()) {
      out.call = Kind::Write;
      return out;
    }
    out.rebuilt = rebuilt;
    out.status = cmk.open(common::kControlFile, files::OpenMode::IO);
  } else {
    return out;
  }
  if (out.status.ok()) out.status = cmk.read(1, r.data());   // raw read: a relative file, by its record number
  out.call = Kind::Read;
  return out;
}

// A control file made again at the start (read_for_the_mark), for the read's status `found` ("35":
// it was not there; "00": its company number did not decode), CP932: that it was, what of it was
// kept and what the user is to do about what was not.
std::string rebuilt_control_text(const install::ControlRebuild& r, files::FileStatus found) {
  using C = install::ControlRebuild::Company;
  const bool missing = found == files::status::kMissing;
  const std::string code(found.ok() ? files::status::kDamaged.str() : found.str());
  std::string text = sj(missing ? std::string("コントロールファイル（S0000CMK.DAT）がなかったため、作り直しました。")
                                : "コントロールファイル（S0000CMK.DAT）が読めないため（ｺｰﾄﾞ=" + code + "）、読める部分から作り直しました。");
  const std::string number = r.number();
  if (r.company == C::Kept) text += sj("\r現在の事業所（" + number + "）は、そのまま選ばれています。");
  if (r.company == C::Only)
    text += sj("\rデータフォルダの事業所は１つだけのため、その事業所（" + number + "）を現在の事業所として選びました。");
  if (r.company == C::Lost)
    text += sj("\r" +
               (!r.lost_number.empty() ? "現在の事業所（" + r.lost_number + "）のファイルがないため"
                : missing              ? std::string("現在の事業所が分からないため")
                                       : std::string("現在の事業所が読めなかったため")) +
               "、事業所は選ばれていません。データメニューの「① 事業所選択・削除」で事業所を選んでください。");
  if (r.location_lost)
    text += sj(missing ? "\r保存先が分からないため、データメニューの「③ 事業所保存」で、保存先を指定し直してください。"
                       : "\r保存先が読めなかったため、消しました。データメニューの「③ 事業所保存」で、保存先を指定し直してください。");
  else if (const std::string_view at = text::rtrim(r.record.get(CMK::CMK_DEV).substr(0, CMK::kLocationWidth)); !at.empty())
    text += sj("\r保存先（") + std::string(at) + sj("）は、そのまま残しました。");
  return text;
}

// What of the registration list is not whole (recovery::list_line: entries whose numbers it
// leaves in doubt), with its remedy (① 再作成), CP932; empty when it is whole, or when it cannot be
// opened or read (① tells that as it opens it).
std::string list_not_whole_text(common::FileIds& ids) {
  const std::string path = ids.fget_prc("SLS ");
  files::KeyedFile ls(SLS::decl());
  if (!ls.open(path, files::OpenMode::Input).ok()) return {};
  const files::Got<std::string> line = recovery::list_line(ls, path);
  files::ignore(ls.close(), "read only");
  return line ? *line : std::string();
}

}  // namespace

form::FormDef WINNR::layout() { return form::FormDef(kForm); }

WINNR::WINNR(form::Runtime& rt) : Program(rt, layout()) {
  on("WINNR-START", std::function<void()>([] {}));
  on("WINNR-OPENED", &WINNR::winnr_opened);
  on("WINNR-CLOSE", &WINNR::winnr_close);
  on("WINNR-CLOSECHILD", &WINNR::winnr_closechild);
  on("START-TIMER-TIMER", &WINNR::start_timer_timer);
}

void WINNR::winnr_opened() {
  // A program update the installer left half switched is completed before any module is loaded;
  // when it replaced this program itself, the new one is started in its place.
  if (install::settle_update(files::path_map().installation(), "WINNR").result.own_program &&
      start_program("WINNR", runtime().registry().start_arguments(), platform::Window::Normal) >= 0) {
    close_myself();
    return;
  }
  show(form::ShowMode::Minimise);
  // A screen asked for by name is looked for before anything is written (screen_start.h).
  if (screen_asked()) {
    if (const std::string why = screen_start_refusal(runtime().registry().start_arguments(), runtime().registry());
        !why.empty()) {
      message_box(why);
      close_myself();   // nothing was written; the mark, not judged, is left as it is
      return;
    }
  }
  // A data folder too long for its files' paths would let the menus open screens that close at
  // once, their files unnamed: told, and the program ends having written nothing.
  if (const std::string why = company::data_folder_refusal(ids_); !why.empty()) {
    message_box(why);
    close_myself();
    return;
  }
  shared::record<SYSTEM_WORK_COMMON_EXT_AREA>().set(SYSTEM_WORK_COMMON_EXT_AREA::SYS_BTRV_FLAG, 0);
  common::help_set(padded("WINNR.HLP", 64));
  // Every open of a company's file waits while another program commits that company, and
  // finishes a commit a killed program left; a wait longer than a moment is asked about, and the
  // windows are drawn meanwhile.
  company::watch_other_programs();

  // Every running program holds the running lock, on the control file's lock file and on the data
  // folder's: a mark found set while another program holds it is that program at work, not an
  // abnormal end, and a start of any installation over the data folder sees this one at work.  A
  // lock that cannot be taken, or a lock file that is no longer the one the programs at work
  // hold, could let this program recover or replace files under another: it is told, and the
  // program ends having written nothing.
  files::FileStatus why;
  const files::Running running = files::hold_running_lock(company::running_lock_files(ids_), &why);
  if (running == files::Running::Unavailable || running == files::Running::Replaced) {
    message_box(company::untrusted_lock_text(running, why));
    close_myself();
    return;
  }
  // Every commit a killed program left is finished (one another program is making stays its);
  // work files of one never committed are swept, never while another program may be making one.
  // What it could not roll back stays as it is, and is told.  These first steps, and the making
  // of a missing registration list, are the start's turn of the data folder (running_lock.h): a
  // program starting meanwhile over the folder, of this installation or another, waits for them,
  // so that two never make the list at once, and whether another program is at work is asked at
  // the moment of the sweep, not when the lock was taken.
  std::vector<files::KeptJournal> kept;
  std::string list_rebuilt, management_made;
  {
    files::DataFolderTurn turn(company::data_lock_file(ids_));
    if (!turn.taken()) {
      // The user chose not to wait for another program's start or end, or the lock call failed
      // (told as that lock, never as another program at work): nothing was written.
      if (!turn.failure().ok()) message_box(company::untrusted_lock_text(files::Running::Unavailable, turn.failure()));
      close_myself();
      return;
    }
    list_rebuilt = check_ls();
    management_made = check_cms();
    company::settle_new_companies(ids_, !files::others_running(), &kept);
  }
  if (!list_rebuilt.empty()) message_box(list_rebuilt);
  if (!management_made.empty()) message_box(management_made);
  if (!kept.empty())
    message_box(common::kept_journals_text("前回、更新の途中で終了したファイルを更新前に戻せませんでした。", kept));

  // The running mark: "1" from now until the program ends normally.
  // It is judged in the mark's turn, with what the other programs hold at that moment: a mark
  // another program set while this one was starting is that program at work.  A mark that cannot
  // be read or set (the control file's open, read or write failing) is told once the turn is let
  // go, and the program ends having judged nothing: no recovery is skipped for a mark taken as
  // clear, and none is left to do for a program at work without its mark.
  // A control file that is not there, or whose record 1 cannot be used for what it holds (cut
  // short, none, a company number that names no file), is made again in the mark's turn from what
  // of it reads and the companies of the data folder (install/made_again.h, as mkinstall makes
  // it), and the mark judged on it: told after the turn, with what was kept.  Told and left so, it
  // would end every start with the same box, or leave every start without a company.
  files::kill_point(files::Kill::StartMark);
  bool others = false, abnormal = false;
  ForTheMark mark;
  {
    files::MarkTurn turn;
    if (!turn.taken()) {
      if (!turn.failure().ok()) message_box(company::untrusted_lock_text(files::Running::Unavailable, turn.failure()));
      close_myself();   // the mark not judged: left as it is
      return;
    }
    files::RelativeFile cmk(CMK::kSize);
    CMK::Rec r;
    mark = read_for_the_mark(ids_, cmk, r);
    const bool judged = mark.status.ok();
    if (judged) {
      const std::int64_t flag = r.get_int(CMK::CMK_RUN_FLAG);
      if (flag == 0) {
        r.set(CMK::CMK_RUN_FLAG, 1);
        mark.call = files::FailedCall::Kind::Write;
        mark.status = cmk.rewrite(1, r.data());
      } else if (flag == 1) {
        (turn.others_hold_mark() ? others : abnormal) = true;
      }
    }
    const files::FileStatus closed = cmk.close();
    if (judged && mark.status.ok() && mark.call == files::FailedCall::Kind::Write) mark.status = closed;
    if (mark.status.ok()) {
      turn.hold_mark();
      marked_ = true;
    }
  }
  if (!marked_) {
    // A record made again and written before a later step failed: what it holds is told too.
    if (mark.rebuilt) message_box(rebuilt_control_text(*mark.rebuilt, mark.found));
    if (mark.undecided) {
      // Nothing decided on companies a failed call left unknown: the file as it was, the call told.
      const std::string file = mark.undecided->companies_file.string();
      message_box(sj(std::string(mark.found == files::status::kMissing ? "コントロールファイル（S0000CMK.DAT）がなかったため、"
                                                                       : "コントロールファイル（S0000CMK.DAT）が読めないため、") +
                     "作り直そうとしましたが、現在の事業所を確かめられませんでした。\r") +
                  common::call_failure_text({.what = common::file_label(file),
                                             .file = file,
                                             .status = mark.status,
                                             .step = files::FailedCall::Kind::Read,
                                             .stopped = "プログラムを終了します。"}));
    } else {
      const bool reading = mark.call != files::FailedCall::Kind::Write && mark.status != files::status::kNoPermission;
      message_box(common::disk_failure_text("コントロールファイル", ids_.fget_prc("SCMK"), mark.status, reading,
                                            "プログラムを終了します。"));
    }
    close_myself();
    return;
  }
  const std::optional<install::ControlRebuild>& rebuilt = mark.rebuilt;
  if (rebuilt) message_box(rebuilt_control_text(*rebuilt, mark.found));
  if (others) message_box(sj("プログラムは既に実行中です。ファイルテストと復旧は行いません。"));
  if (abnormal) {
    // A mark the rebuilt control file could not keep is taken as set: whether the program before
    // ended normally is not known.
    message_box(sj(std::string(rebuilt && rebuilt->mark_lost ? "前回、正常に終了したかどうかが分からないため、" : "前回、正常に終了していません。") +
                   kRecoverNow));
    recover_at_start();
    return;
  }

  if (!fixed_asset_test()) return;
  if (screen_asked()) {
    open_asked_screen();
    return;
  }
  open_program_screen(padded("SPLASH", 14));
}

bool WINNR::screen_asked() const { return !runtime().registry().start_arguments().empty(); }

// The screen asked for, in place of the splash and the menus; its close ends the program.
void WINNR::open_asked_screen() {
  first_close_ = true;
  // The screen works on the company current now, named and held as the menus hold theirs; a
  // commit of it not waited for, a control file that cannot be read or a hold the system failed
  // (both told) ends the program having read nothing of it.
  std::string why;
  if (!company::name_and_hold_current(&why).ok()) {
    if (!why.empty()) message_box(why);
    close_myself();
    return;
  }
  const std::vector<std::string>& args = runtime().registry().start_arguments();
  if (open_screen(args[0], args[1]) < 0) close_myself();
}

// The registration list must exist.  A list that is not there is made anew from the companies'
// files, as the company list's 再作成 makes it (company::rebuild_list), so that no company whose
// files stand loses its entry and its number is never taken for free; what it made, or what
// stopped it, is told once the data folder's turn is let go (the text returned).  With no company
// at all (a fresh installation) it is made with its one free entry 0001, and nothing is told.
// Whether it is there is asked of its name: a list another program's commit keeps from being read
// (an entry's stamps held at the last step) is not waited for here, only where the start reads
// the company.
std::string WINNR::check_ls() {
  const std::string path = ids_.fget_prc("SLS ");
  if (files::file_exists(path) != files::FsResult::NotFound) return {};
  files::KeyedFile ls(SLS::decl());
  const company::ListRebuild made = company::rebuild_list(ids_, ls);
  std::string told;
  if (made.result == company::ListRebuild::Result::NoCompanies) {
    SLS::Rec r;
    r.initialize();
    r.set(SLS::LS_FLNO, 1);
    r.set(SLS::LS_DELKB, 1);
    files::ignore(ls.write(r), "a free entry: the company functions take number 0001 as free without it too");
  } else {
    told = company::rebuilt_at_start_text(made, ids_.company_file_no());
  }
  if (ls.is_open()) files::ignore(ls.close(), "the rebuild committed its entries");
  return told;
}

// The management file must be one the screens can use: one that is not there, holds no record
// "1" or whose contents are at fault is made again whole from the record the installation ships
// (install::rebuild_management, as mkinstall makes it; what the maintenance tool had changed in it
// is to be changed again there, which the box says), in the data
// folder's turn, so that of two starts one makes it.  What it made, or the write that failed, is
// told once the turn is let go (the text returned); a write that failed leaves it to the next
// start.  One another program holds, or that the system fails to read, is left to the screens
// that read it, which tell it.
std::string WINNR::check_cms() {
  using R = install::ManagementRebuild::Result;
  const std::string path(text::rtrim(ids_.fget_prc("SCMS")));
  const files::MappedName host = files::map_name(path);
  if (!host.status.ok()) return {};
  const install::ManagementRebuild made = install::rebuild_management(host.path, install::shipped_management());
  if (made.result == R::Whole || made.result == R::Unread) return {};
  const std::string why = made.found == files::status::kMissing  ? std::string("管理ファイル（S0000CMS.DAT）がなかったため、")
                          : made.found == files::status::kNotFound ? std::string("管理ファイル（S0000CMS.DAT）の内容がないため、")
                                                                   : "管理ファイル（S0000CMS.DAT）が読めないため（ｺｰﾄﾞ=" +
                                                                         std::string(made.found.str()) + "）、";
  if (made.result == R::MadeAgain)
    return sj(why + "インストール時の内容で作り直しました。\r管理マスタ（サーバー）保守で内容を変更していたときは、変更し直してください。");
  return sj(why + "インストール時の内容で作り直そうとしましたが、できませんでした。\r") +
         common::call_failure_text({.what = "管理ファイル",
                                    .file = path,
                                    .status = made.failed,
                                    .step = made.step,
                                    .stopped = "次回の起動時に、もう一度作り直します。"});
}

bool WINNR::fixed_asset_test() {
  const std::string path = ids_.fget_prc("DKS ");
  // A control file whose record could not be read names no company's path: told as the control
  // file's, never taken for a company without fixed assets.
  if (const files::FileStatus control = ids_.control_file_status(); !control.ok() && control != files::status::kMissing) {
    message_box(company::unreadable_control_text(control));
    return false;
  }
  if (tq::fexist(path) != tq::kOk) return true;   // no such file, or no company
  files::FileStatus st;
  std::string_view failed;
  do {
    if (!read_waiting(path, [&] { st = common::probe_fixed_assets(ids_, files::OpenMode::Input, &failed); })) return false;
  } while (st == files::status::kLocked && read_again(failed, path));
  if (st == files::status::kLocked) return false;
  if (st.ok() || st == files::status::kMissing) return true;
  if (st == files::status::kMismatch) {
    message_box(sj("減価償却の制度変更に伴い、固定資産マスタを変換します。"));
    open_recovery(2);
    return false;
  }
  // Damage the recovery mends (a record cut short): told, and the recovery opened as after an
  // abnormal end.  Told and stopped there, every start would end with the same box.  Beside
  // another program at work no recovery runs: told so, with what to do, and the start stops.
  if (failed != common::label_of("SCMK") && common::contents_at_fault(st)) {
    if (files::others_running()) {
      message_box(common::unreadable_text(failed, path, st,
                                          "他のプログラムが実行中のため、ファイルテストと復旧を行えません。他のプログラムを終了してから、起動し直してください。"));
      return false;
    }
    message_box(common::unreadable_text(failed, path, st, kRecoverNow));
    recover_at_start();
    return false;
  }
  // Told by its name, its code and the kind of failure (a lock, a permission or a read the disk
  // failed): the start stops here, so the remedy is the program's end and a look at the folder.
  message_box(common::unreadable_text(failed, failed == common::label_of("SCMK") ? ids_.fget_prc("SCMK") : path, st, kEndTheProgram));
  return false;
}

bool WINNR::read_again(std::string_view what, std::string_view file) {
  if (message_box(common::in_use_question_text(named_file(what, file),
                                               "ＯＫを押すと、もう一度読みます。キャンセルを押すと、プログラムを終了します。"),
                  sj("ハルニレ"), form::box::OKCancel | form::box::IconExclamation) == form::box::IdOK)
    return true;
  close_myself();
  return false;
}

bool WINNR::read_waiting(std::string_view file, const std::function<void()>& read) {
  // The company's files held for reading while `read` runs, so that its opens wait no more: the
  // hold is where a commit under way is waited for and asked about, and its "93" is the user's
  // Cancel (a file of the company that cannot be opened is the open's own status).
  const files::GroupRead company(file);
  if (company.status() == files::status::kLocked) {
    // The user chose not to wait for another program's commit of the current company: the start
    // ends having read nothing of it, and the next start finishes the commit when it is left.
    close_myself();
    return false;
  }
  read();
  return true;
}

void WINNR::recover_at_start() {
  // The mark stays set until the recovery has ended successfully, or has told what only the user
  // can mend (see winnr_close): a recovery stopped or failed is made again by the next start.
  // With no company current there is nothing to recover: the recovery says so and closes, and a
  // normal end clears the mark, or every later start would tell the same again until a company
  // exists.
  const bool company = tq::fexist(ids_.fget_prc("DJM ")) == tq::kOk;
  shared::record<HRB290_RECOVERY_RESULT>().set(HRB290_RECOVERY_RESULT::RECOVERY_PENDING, company ? 1 : 0);
  open_recovery(1);
}

void WINNR::open_recovery(int reason) {
  recovered_ = true;
  auto& w = shared::record<HRB290_COMMON_EXTERNAL_WORK>();
  w.set(HRB290_COMMON_EXTERNAL_WORK::AUTO_RUN_FLAG, 1);
  w.set(HRB290_COMMON_EXTERNAL_WORK::AUTO_RUN_REASON, reason);
  open_screen(padded("HRB290.DLL", 260), padded("HRB290", 14));
}

void WINNR::winnr_closechild() {
  // Started for one screen: the recovery's close leads to it, its own close ends the program.
  if (screen_asked()) {
    if (first_close_) close_myself();
    else open_asked_screen();
    return;
  }
  if (first_close_) {
    openmenu();
    return;
  }
  // The splash or recovery screen has closed: the first menu is chosen once its events are over.
  first_close_ = true;
  timer("START-TIMER").set_active(true);
}

void WINNR::start_timer_timer() {
  timer("START-TIMER").set_active(false);
  DJM::Rec jm;
  CompanyRead company;
  // A control file that cannot be read names no company, nor the path of the one named: told,
  // and the start ends having read nothing of the company, rather than take it for none chosen or
  // tell its master as the file that failed.
  files::FileStatus control;
  const auto control_read = [&] {
    if (const files::FileStatus st = ids_.control_file_status(); control.ok() && st != files::status::kMissing) control = st;
  };
  do {
    const std::string master = ids_.fget_prc("DJM ");
    control_read();
    if (!control.ok()) break;
    // Read as the menus read it: held from here on (hold_current_company).
    if (!read_waiting(master, [&] {
          company = read_current_company(ids_, jm);
          control_read();
        }))
      return;
  } while (control.ok() && company.in_use() && read_again("現在の事業所の事業所マスタ", ids_.fget_prc("DJM ")));
  if (control.ok()) control = company.control;
  if (!control.ok()) {
    message_box(company::unreadable_control_text(control));
    close_myself();
    return;
  }
  if (company.in_use()) return;
  // A current company whose master is there but cannot be opened or read is not a start without
  // a company: the user is told, and sent to the recovery, as the menus tell it (once: the first
  // menu does not tell it again).
  if (!company.found() && tq::fexist(ids_.fget_prc("DJM ")) == tq::kOk) tell_company_read(*this, ids_, company, true);
  // Account totals a ⑧ that stopped left behind the journal are told before a menu shows them,
  // with the run that works them again.  (A read of the mark that fails is the menus' to tell,
  // as they read the company's files.)
  if (company.found())
    if (const files::Got<bool> behind = recovery::totals_behind(ids_); behind.read() && *behind) message_box(recovery::totals_behind_line());
  // A registration list whose entries leave a company's number in doubt is told with its remedy
  // before a menu lists companies from it, as the start's own recovery tells it when it ran.
  if (!recovered_)
    if (const std::string line = list_not_whole_text(ids_); !line.empty()) message_box(line);
  // A file of the company gone as a whole where its own records say it held records is told
  // before a menu works on it: nothing brings it back by itself, and an entry would number its
  // slips again from a journal emptied.  A master that is there but does not read is told above,
  // and says nothing of the other files.
  // A read that fails is told as the start tells its reads (the master as the current company's),
  // and the start stops there.
  const bool master_there = tq::fexist(ids_.fget_prc("DJM ")) == tq::kOk;
  if (ids_.company_file_no() != 0 && (company.found() || !master_there)) {
    std::string_view failed;
    const files::Got<std::vector<recovery::GoneFile>> gone = recovery::files_gone(ids_, &failed);
    if (gone.failed()) {
      const bool master = failed == "DJM ";
      message_box(common::unreadable_text(master ? "現在の事業所の事業所マスタ" : common::label_of(failed), ids_.fget_prc(failed),
                                          gone.status(), master ? std::string_view() : kEndTheProgram));
      close_myself();
      return;
    }
    for (const recovery::GoneFile& g : *gone)
      if (g.fid != "DJM " || !master_there) message_box(recovery::gone_line(ids_, g).text);
  }
  shared::record<WNR>().set(WNR::MENU_REQUEST_NO, jm.get(DJM::JM_JCOD).is_zero() ? 1 : 2);
  openmenu();
}

void WINNR::openmenu() {
  show(form::ShowMode::Minimise);
  auto& w = shared::record<WNR>();
  const int request = w.get(WNR::MENU_REQUEST_NO);
  if (request == w.get(WNR::MENU_LAST_NO)) return;
  if (request >= 1 && request <= 4) {
    if (open_program_screen(padded("NRMENU" + std::to_string(request), 14)) < 0) close_myself();
    return;
  }
  if (request == 0) close_myself();
}

void WINNR::winnr_close() {
  let_current_company_go();
  // A program whose start did not judge the mark (refused for its lock, or ended to start the
  // updated program in its place) clears nothing: the mark is another program's, or tells of an
  // abnormal end.
  if (!marked_) return;
  // A recovery that failed or was abandoned leaves the mark set: the next start recovers again.
  if (shared::record<HRB290_RECOVERY_RESULT>().get(HRB290_RECOVERY_RESULT::RECOVERY_PENDING) == 1) return;
  // Another program still at work keeps the mark set: it ends it when it ends.  One that keeps
  // the turn past the wait is asked about; given up, the mark stays set as it is.
  files::set_mark_turn_question([](files::TurnFor) { return company::ask_for_the_turn(true); });
  files::FileStatus cleared = files::status::kOk;
  const char* failed_at = "を開けない";   // the step that failed, in the words of the message
  files::FileStatus turn_failed;          // the turn's lock call, when the system failed it
  {
    files::MarkTurn turn;
    turn_failed = turn.failure();
    if (turn_failed.ok() && !turn.others_hold_mark()) {
      files::RelativeFile cmk(CMK::kSize);
      CMK::Rec r;
      cleared = cmk.open(ids_.fget_prc("SCMK"), files::OpenMode::IO);
      if (cleared.ok()) {
        failed_at = "を読めない";
        cleared = cmk.read(1, r.data());   // raw read: a relative file, by its record number
      }
      if (cleared.ok()) {
        failed_at = "に書き込めない";
        r.set(CMK::CMK_RUN_FLAG, 0);
        cleared = cmk.rewrite(1, r.data());
        // A rewrite reads its record's place first: a read the disk failed there is told as one.
        if (files::failed_call_of(cleared).kind == files::FailedCall::Kind::Read) failed_at = "を読めない";
      }
      const files::FileStatus closed = cmk.close();
      if (cleared.ok()) cleared = closed;
    }
    turn.let_mark_go();
  }
  marked_ = false;
  // A mark left set for want of the control file is told now, while the user can still see to the
  // file, not one start later as an abnormal end: told once the turn is let go, so that no other
  // program's start or end waits for the box.
  if (!cleared.ok()) message_box(mark_left_text(cleared, failed_at));
  // A turn whose lock the system failed leaves the mark set as it is, told as that lock.
  if (!turn_failed.ok())
    message_box(common::call_failure_text({.what = "WINNR.LCK", .status = turn_failed, .step = files::FailedCall::Kind::Lock}) +
                "\r" + sj("実行中の印を消せませんでした。次回の起動時に、前回正常に終了しなかったものとしてファイルテストと復旧を行います。"));
}

}  // namespace hrb::app
