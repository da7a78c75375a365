// The words of a failed call of a file (common/failure_text.h), of a file another program holds
// (common/in_use.h) and of a file that cannot be read (common/unreadable.h), in one place: each
// tells the other's kind where it meets it (a damaged file inside a failed call, a call the system
// failed inside an unreadable file).
#include "common/failure_text.h"
#include "common/unreadable.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/company_files.h"
#include "common/recovered_files.h"
#include "common/file_ids.h"
#include "runtime/files/rebuild.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb::common {

std::string_view label_of(std::string_view fid) {
  if (const CompanyFile* f = company_file(fid)) return f->label;
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"SCMK", "コントロールファイル"}, {"SCMS", "管理ファイル"}, {"SZR ", "税率マスタ"}, {"SLS ", "登録リストファイル"},
      {"SKP ", "集計パラメータ"}, {"SKR ", "減価償却率マスタ"}, {"SKRS", "新固定資産償却率マスタ"},
      {"SKTM", "固定資産テーブルモデル"}, {"SNR1", "科目モデル"}, {"SNR2", "科目モデル"}, {"SNR3", "科目モデル"},
      {"SNR4", "科目モデル"}, {"ST1 ", "摘要モデル"}, {"ST21", "科目別摘要モデル"}, {"ST22", "科目別摘要モデル"},
      {"ST23", "科目別摘要モデル"}, {"ST24", "科目別摘要モデル"}};
  for (const auto& [id, label] : kNames)
    if (id == fid) return label;
  return {};
}

std::string data_file_id(std::string_view name) {
  name = text::rtrim(name);
  if (const auto slash = name.find_last_of("\\/"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  // A data file, or its work name under which a company's commit makes it anew ("D0012KM.NEW").
  if (!is_data_file_name(name) && !is_data_file_name(name, ".NEW")) return {};
  // The id: the first letter and the letters after the four digits ("D0012KM.DAT": "DKM ").
  std::string fid = std::string(name.substr(0, 1)) + std::string(name.substr(5, name.size() - 5 - 4));
  for (char& c : fid)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  fid.resize(4, ' ');
  return fid;
}

std::string file_label(std::string_view name) {
  if (const std::string fid = data_file_id(name); !fid.empty())
    if (const std::string_view label = label_of(fid); !label.empty()) return std::string(label);
  name = text::rtrim(name);
  if (const auto slash = name.find_last_of("\\/"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return std::string(name);
}

std::string in_use_text(std::string_view what, files::FileStatus st) {
  return sj(what) + sj("は他のプログラムが使用中です。") + " " + sj(code_text(st));
}

namespace {

// `first` (CP932), then after a blank line `stopped` when given and the line that the run can be
// made again.
std::string with_retry(std::string first, std::string_view stopped) {
  first += "\r\r";
  if (!stopped.empty()) first += sj(stopped) + "\r";
  return first + sj("他のプログラムの処理が終わってから、もう一度行ってください。");
}

}  // namespace

std::string in_use_retry_text(std::string_view what, std::string_view stopped, files::FileStatus st) {
  return with_retry(in_use_text(what, st), stopped);
}

std::string open_failure_text(std::string_view what, files::FileStatus st) {
  // A thin call of the one text of a failed call.
  return call_failure_text({.what = what, .status = st, .step = files::FailedCall::Kind::Open}) + "\r\r" +
         sj("画面を閉じます。");
}

std::string read_failure_at_opening(std::string_view what, files::FileStatus st) {
  // A thin call of the one text of a failed call.
  return call_failure_text({.what = what, .status = st, .step = files::FailedCall::Kind::Read}) + "\r\r" +
         sj("画面を閉じます。");
}

std::string company_changed_text() {
  return sj("他のプログラムで現在の事業所が変更されました。\r事業所を確かめてから、もう一度行ってください。");
}

std::string company_changed_on_screen_text() {
  return sj("他のプログラムで現在の事業所が変更されました。\r"
            "変更後の事業所で行うときは、この画面を閉じ、メニューで事業所を確かめてください。\r"
            "この画面の事業所のまま行うときは、もう一度行ってください。");
}

bool told_if_changed(form::Program& screen, const CompanyPin& pin) {
  if (pin.as_named() || !first_told_of(pin.now())) return false;
  screen.message_box(company_changed_on_screen_text());
  return true;
}

std::string another_program_text(std::string_view first, std::string_view stopped) { return with_retry(sj(first), stopped); }

std::string failure_text(files::FileStatus st, std::string_view what, std::string_view own, std::string_view stopped,
                         files::FailedCall::Kind step) {
  // A thin call of the one text of a failed call.
  return call_failure_text({.what = what, .status = st, .step = step, .own = to_utf8(own), .stopped = stopped});
}

std::string control_record_failure_text(FileIds& ids, files::FileStatus st, files::FailedCall::Kind step,
                                        std::string_view missing, std::string_view own) {
  if (step == files::FailedCall::Kind::Read && (st == files::status::kNotFound || st == files::status::kAtEnd))
    return missing.empty() ? sj("ｺﾝﾄﾛｰﾙﾌｧｲﾙ(CMK)が開けません。") : sj(missing);
  return call_failure_text({.what = label_of("SCMK"), .file = text::rtrim(ids.fget_prc("SCMK")), .status = st, .step = step,
                            .own = step == files::FailedCall::Kind::Write ? own : std::string_view()});
}

std::string read_only_text(std::string_view what, files::FileStatus st) {
  return sj(what) + sj("に書き込めません（データフォルダまたはファイルが読取専用です）。") + " " + sj(code_text(st));
}

namespace {

using Kind = files::FailedCall::Kind;

// The calls whose words are the same: a truncation, a sync and a removal are a write's.
enum class Verb { Read, Write, Open, Lock };
Verb verb_of(Kind k) {
  switch (k) {
    case Kind::Read: return Verb::Read;
    case Kind::Open: return Verb::Open;
    case Kind::Lock: return Verb::Lock;
    case Kind::None:
    case Kind::Write:
    case Kind::Sync:
    case Kind::Remove: break;
  }
  return Verb::Write;
}

// The file of a failed call as messages name it; empty for a file they have no name for (a work
// name, the folder a lock lies on), which names no other file.
std::string named_file_of(const files::FailedCall& call) {
  if (call.file.empty()) return {};
  std::string label = file_label(call.file.string());
  return label == call.file.filename().string() ? std::string() : label;
}

// "<what>読込エラー。" ..., UTF-8.
std::string call_words(std::string_view what, Verb v) {
  switch (v) {
    case Verb::Read: return std::string(what) + "読込エラー。";
    case Verb::Open: return std::string(what) + "を開けません。";
    case Verb::Lock: return std::string(what) + "のロックエラー。";
    case Verb::Write: break;
  }
  return std::string(what) + "書込エラー。";
}

}  // namespace

Kind failed_call_of(files::FileStatus st, Kind made, NotedOpen open) {
  switch (const Kind noted = files::failed_call_of(st).kind) {
    case Kind::None:
    case Kind::Lock: return made;   // a lock is taken for the call made
    case Kind::Open: return open == NotedOpen::AsTheCallMade ? made : noted;
    case Kind::Read:
    case Kind::Write:
    case Kind::Sync:
    case Kind::Remove: return noted;
  }
  return made;
}

std::string call_failure_text(const CallFailure& f) {
  namespace fs = files::status;
  const files::FailedCall call = files::failed_call_of(f.status);
  // A lock or an open is made for the step's own read or write: told in the step's words.
  const Verb verb = verb_of(failed_call_of(f.status, f.step, NotedOpen::AsTheCallMade));
  // The screen's words are of the step's call of its file: a call of another kind, or of another
  // file, that failed in it is told in its own words, naming its own file.
  const std::string call_file = named_file_of(call);
  const bool steps_call = verb == verb_of(f.step) && (call_file.empty() || f.what.find(call_file) != std::string_view::npos);
  std::string what(f.what), file(f.file);
  if ((what.empty() || !steps_call) && !call_file.empty()) {
    what = call_file;
    file = call.file.filename().string();
  }
  if (f.status == fs::kLocked) return in_use_retry_text(what, f.stopped, f.status);
  std::string text;
  const bool call_failed = system_failure(f.status) || f.status == fs::kNoPermission;
  if (!call_failed && !f.held.empty()) {
    text = sj(f.held);
  } else if (f.status == fs::kDamaged) {
    text = unreadable_text(what, file, f.status);
  } else if (f.status == fs::kNoPermission && !(steps_call && !f.own.empty())) {
    text = verb == Verb::Read ? unreadable_text(what, file, f.status) : read_only_text(what, f.status);
  } else if (steps_call && !f.own_coded.empty()) {
    text = std::string(f.own_coded);
    // The kind's line once: an older caller's words may end with it already.
    if (const std::string line = kind_line(f.status); !text.ends_with(line)) text += line;
  } else {
    std::string words = steps_call && !f.own.empty() ? std::string(f.own) : call_words(what, verb);
    // Words that are the full disk's own line already say it.
    const bool full_line = f.status == fs::kNoSpace && words == "ディスク容量不足で続行出来ません";
    // The screen's own words that do not name the file have its name after them, so that every
    // box names the file whose call failed: "削除できませんでした（会計リンクワークデータ）".
    if (!full_line && !what.empty() && words.find(what) == std::string::npos) words += "（" + what + "）";
    // An open that found no file says so by its code alone; a file gone from a later call is told.
    text = sj(words) + " " + sj(verb == Verb::Open ? "ｺｰﾄﾞ=" + std::string(f.status.str()) : code_text(f.status));
    if (!full_line) text += kind_line(f.status);
  }
  if (!f.stopped.empty()) text += "\r\r" + sj(f.stopped);
  return text;
}

std::string read_failure_text(std::string_view what, files::FileStatus st, std::string_view path, std::string_view held) {
  if (st.ok()) return {};
  // A file id names its file by its label.
  if (const std::string_view label = label_of(what); !label.empty()) what = label;
  // A thin call of the one text of a failed call.
  return call_failure_text(
      {.what = what, .file = path, .status = st, .step = files::FailedCall::Kind::Read, .held = to_utf8(held)});
}

std::string commit_failure_text(files::FileStatus st, const std::filesystem::path& file, std::string_view own,
                                std::string_view stopped) {
  // A thin call of the one text of a failed call.
  const std::string what = file_label(file.string());
  return call_failure_text({.what = what, .file = file.filename().string(), .status = st, .stopped = stopped, .own_coded = own});
}

std::string file_failure_text(std::string_view own, std::string_view what, std::string_view path, files::FileStatus st) {
  // A thin call of the one text of a failed call.
  return call_failure_text({.what = what, .file = path, .status = st, .own = to_utf8(own)});
}

std::string kind_line(files::FileStatus st) {
  if (st == files::status::kNoSpace) return "\r" + sj("ディスク容量不足で続行出来ません");
  if (st == files::status::kNoPermission) return "\r" + sj("データフォルダとファイルに読み書きができるか確認してください。");
  return {};
}

std::string code_and_kind(files::FileStatus st) { return sj(code_text(st)) + kind_line(st); }

namespace {

// The words of a removal of `what` that failed, UTF-8.
std::string removal_words(std::string_view what) { return std::string(what) + "の削除中にエラー発生！"; }

// disk_failure_text for a step whose calls of the file are of kind `step`: the call the file layer
// noted as failing, where it was a read or a removal, words it whatever the step.
std::string disk_failure(std::string_view what, std::string_view path, files::FileStatus st, Kind step,
                         std::string_view stopped) {
  // Another program's lock is no fault of the file: told as every writer tells a file in use.
  if (st == files::status::kLocked) return in_use_retry_text(what, stopped, st);
  // The run has words of its own for a read, a removal and a write: a call of another kind that
  // failed in it (a sync of a write) has the words of the step's.
  if (const Kind call = failed_call_of(st, step, NotedOpen::AsTheCallMade); call == Kind::Read || call == Kind::Remove)
    step = call;
  if (step != Kind::Read && step != Kind::Remove) step = Kind::Write;
  const std::string own = st == files::status::kNoSpace ? sj("ディスク容量不足で続行出来ません")
                          : step == Kind::Read          ? sj(what) + sj("の読み込み中にエラー発生！")
                          : step == Kind::Remove        ? sj(removal_words(what))
                                                        : sj(what) + sj("の書き込み中にエラー発生！");
  std::string text = std::string(text::rtrim(path)) + "\r\n\r\n" +
                     call_failure_text({.what = what, .file = path, .status = st, .step = step, .own = to_utf8(own)});
  if (!stopped.empty()) text += "\r\r" + sj(stopped);
  return text;
}

}  // namespace

std::string disk_failure_text(std::string_view what, std::string_view path, files::FileStatus st, bool reading,
                              std::string_view stopped) {
  return disk_failure(what, path, st, reading ? Kind::Read : Kind::Write, stopped);
}

std::string step_failure_text(const StepFailure& f) {
  // Another program's lock is no fault of the file: told as every writer tells a file in use.
  if (f.status == files::status::kLocked) return in_use_retry_text(f.what, f.stopped, f.status);
  const files::FailedCall noted = files::failed_call_of(f.status);
  // An open the run made is told as the open it was (a file made anew: its open is the making).
  const Kind call = failed_call_of(f.status, f.made, NotedOpen::AsAnOpen);
  // The run's own words are of its step's kind of call; a call of another kind in the step, and
  // a removal, have the words of their own kind.  A removal names the file it was made for (a
  // rollback journal's is its file's) as the words of any call do.
  const bool steps_own = call != Kind::Remove && verb_of(call) == verb_of(f.step) && !f.own.empty();
  const std::string coded = steps_own ? sj(f.own) + " " + sj(code_text(f.status)) : std::string();
  std::string what(f.what);
  if (const std::string named = named_file_of(noted); call == Kind::Remove && !named.empty() && what.find(named) == std::string::npos)
    what = named;
  const std::string removal = call == Kind::Remove ? removal_words(what) : std::string();
  std::string text = std::string(text::rtrim(f.path)) + "\r\n\r\n" +
                     call_failure_text({.what = what, .file = f.path, .status = f.status, .step = call, .own = removal,
                                        .own_coded = coded});
  if (!f.stopped.empty()) text += "\r\r" + sj(f.stopped);
  return text;
}

std::string rest_at_next_start_text(std::string_view done, std::string_view what, std::string_view path,
                                    files::FileStatus st, files::FailedCall::Kind step) {
  const std::string failure = st == files::status::kLocked ? std::string(text::rtrim(path)) + "\r\n\r\n" + in_use_text(what, st)
                                                           : disk_failure(what, path, st, step, {});
  return sj(done) + "\r\r" + failure + "\r\r" +
         sj(step == Kind::Remove ? "残りの削除は次回の起動時に行います。プログラムを終了し、起動し直してください。"
                                 : "残りの書き込みは次回の起動時に行います。プログラムを終了し、起動し直してください。");
}

files::FileStatus lock_for_writing(const std::vector<files::KeyedFile*>& files, std::string& told, std::string_view stopped) {
  files::KeyedFile* refused = nullptr;
  const files::FileStatus st = files::begin_unit(files, &refused);
  if (st == files::status::kLocked && refused) told = in_use_retry_text(file_label(refused->host_path().string()), stopped, st);
  return st;
}

std::string in_use_question_text(std::string_view what, std::string_view question, files::FileStatus st) {
  return in_use_text(what, st) + "\r\r" + sj(question);
}

std::string own_failure_text(std::string_view own, std::string_view fid, files::FileStatus st,
                             files::FailedCall::Kind step) {
  // A thin call of the one text of a failed call, which names the file after words that do not.
  return call_failure_text({.what = label_of(fid), .status = st, .step = step, .own = own});
}

// ---------------------------------------------------------------- a file that cannot be read


namespace {

// What to do about a file whose contents are at fault (damage, a record missing, another
// layout), by the file (its id from its name, or when no name is given the company file whose
// label it is told by): the recovery for the company files it rebuilds, the company list's
// rebuild for the registration list, a saved set for the other files of a company; for any other
// file, a look at the data folder.  Only what the recovery mends is sent to it: advice it cannot
// follow would send the user round in a circle.
const char* from_a_saved_set() {
  static const std::string text = std::string("このファイルは「⑧ 残高再集計」では復旧できません。") + kSavedSetRemedy;
  return text.c_str();
}

static_assert(std::ranges::all_of(kRecoveredFileIds, [](std::string_view id) {
  return std::ranges::find(kCompanyFileIds, id) != kCompanyFileIds.end();
}));

const char* remedy_for(std::string_view path, std::string_view what, Rebuild rebuild, files::FileStatus st) {
  std::string fid = data_file_id(path);
  // Every recovered file is a company file, and no two company files share a label.
  if (text::rtrim(path).empty()) {
    const auto it = std::ranges::find_if(kCompanyFileIds, [&](std::string_view id) { return label_of(id) == what; });
    fid = it == kCompanyFileIds.end() ? std::string() : std::string(*it);
  }
  // A record the recovery has already found it cannot restore (it left the file as it was); the
  // record the file cannot do without not there ("23"), which no rebuild makes; a file of no
  // layout of its own ("39": size 0, other bytes), which a rebuild cannot read, unless the file
  // has an older layout that the recovery converts.
  if (const RecoveredFile* r = recovered(fid)) {
    const bool beyond = rebuild == Rebuild::KeptItAsItWas || (st == files::status::kNotFound && r->required_key) ||
                        (st == files::status::kMismatch && r->file().layout_count() == 1);
    return beyond ? from_a_saved_set() : "データメニューの「⑧ 残高再集計」で復旧してください。";
  }
  if (fid == "SLS ") return kListRemedy;
  if (!fid.empty() && fid[0] == 'D') return from_a_saved_set();
  return "データフォルダとファイルを確かめてください。";
}

}  // namespace

files::Got<Rebuild> rebuild_of(files::KeyedFile& file) {
  const files::Got<files::SetAside> aside = files::set_aside_of(file);
  if (aside.failed()) return {aside.status(), Rebuild::Restores};
  return {files::status::kOk, aside->unrestorable.empty() ? Rebuild::Restores : Rebuild::KeptItAsItWas};
}

std::string unreadable_text(std::string_view what, std::string_view path, files::FileStatus st,
                            std::string_view remedy, Rebuild rebuild) {
  // A call the system failed is the one text of a failed call's (a thin call of it): a read the
  // disk failed told as the read it was, with its code and kind, the same wherever it is told.
  if (system_failure(st) && remedy.empty())
    return call_failure_text({.what = what, .file = path, .status = st, .step = files::FailedCall::Kind::Read});
  std::string_view name = text::rtrim(path);
  if (const auto slash = name.find_last_of("\\/"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  // The kind of the failure decides the remedy: what the file holds (damage, a record missing,
  // another layout) the recovery mends; a call the system failed (an input-output error, a full
  // disk, no memory) is the disk's, which may fail once, and no recovery of the file.
  namespace fs = files::status;
  if (remedy.empty())
    remedy = system_failure(st) ? "もう一度行っても同じときは、データフォルダとファイルを確かめてください。" : remedy_for(path, what, rebuild, st);
  const std::string named = name.empty() ? std::string() : sj("（") + std::string(name) + sj("）");
  // A file the user may not read or write is no damage the recovery could mend.
  // A call the system failed told with the caller's remedy keeps the line of its kind (a full disk
  // as full): the remedy says what to do next, not what failed.
  const std::string kind = system_failure(st) ? kind_line(st) : std::string();
  return sj(what) + named + sj("が読めません（ｺｰﾄﾞ=") + std::string(st.str()) + sj("）。") + kind + "\r" +
         sj(st == fs::kNoPermission ? "データフォルダとファイルに読み書きができるか確認してください。" : remedy);
}

bool system_failure(files::FileStatus st) {
  namespace fs = files::status;
  return st == fs::kIoError || st == fs::kNoSpace || st == fs::kNoMemory;
}

bool call_failed(files::FileStatus st) {
  return system_failure(st) || st == files::status::kLocked || st == files::status::kNoPermission;
}

bool contents_at_fault(files::FileStatus st) { return st == files::status::kDamaged || st == files::status::kMismatch; }

std::string code_text(files::FileStatus st) {
  std::string text = "ｺｰﾄﾞ=" + std::string(st.str());
  if (st == files::status::kMissing) text += "\rデータフォルダまたはファイルが見つかりません（移動、削除または名前の変更がされています）。";
  return text;
}

std::string kept_journals_text(std::string_view first, const std::vector<files::KeptJournal>& kept) {
  std::string text = sj(first);
  for (const files::KeptJournal& k : kept) {
    const bool folder = k.blocker == k.journal.parent_path();
    const std::string name = folder ? sj("データフォルダ") : k.blocker.filename().string();
    const char* what = k.why == files::KeptJournal::Why::FileMissing ? "が見つかりません。"
                       : k.why == files::KeptJournal::Why::Unreadable  ? "が読めません。"
                                                                        : "に書き込めません。";
    text += "\r" + name + sj(what) + " " + sj(code_text(k.status()));
  }
  return text + "\r" + sj("更新前に戻すための記録は残してあります。ファイルを元に戻すか、読み書きができるようにしてから、起動し直してください。");
}

std::string kept_journals_refusal(std::string_view run, const std::vector<files::KeptJournal>& kept) {
  return kept_journals_text("前回、更新の途中で終了したファイルを更新前に戻せないため、" + std::string(run) + "を行いません。", kept);
}

}  // namespace hrb::common
