#include "common/unreadable.h"

#include "common/company_files.h"
#include "common/in_use.h"

#include <algorithm>
#include <string>

#include "runtime/files/rebuild.h"
#include "runtime/text/text.h"

namespace hrb::common {

namespace {

// What to do about a file whose contents are at fault (damage, a record missing, another
// layout), by the file (its id from its name, or when no name is given the label it is told by):
// the recovery for the company files it rebuilds, the company list's rebuild for the
// registration list, a saved set for the other files of a company; for any other file, a look at
// the data folder.  Only what the recovery mends is sent to it: advice it cannot follow would send
// the user round in a circle.
constexpr const char* kFromASavedSet =
    "このファイルは「⑧ 残高再集計」では復旧できません。保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。";

const char* remedy_for(std::string_view path, std::string_view what, Rebuild rebuild) {
  std::string fid = data_file_id(path);
  if (text::rtrim(path).empty())
    for (std::string_view id : kRecoveredFileIds)
      if (label_of(id) == what) fid = std::string(id);
  // A record the recovery has already found it cannot restore (it left the file as it was).
  if (recovered_file(fid))
    return rebuild == Rebuild::KeptItAsItWas ? kFromASavedSet : "データメニューの「⑧ 残高再集計」で復旧してください。";
  if (fid == "SLS ") return "データメニューの「① 事業所選択・削除」で、登録リストを「再作成」してください。";
  if (!fid.empty() && fid[0] == 'D') return kFromASavedSet;
  return "データフォルダとファイルを確かめてください。";
}

}  // namespace

Rebuild rebuild_of(files::KeyedFile& file) {
  const files::Got<files::SetAside> aside = files::set_aside_of(file);
  return aside && !aside->unrestorable.empty() ? Rebuild::KeptItAsItWas : Rebuild::Restores;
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
    remedy = system_failure(st) ? "もう一度行っても同じときは、データフォルダとファイルを確かめてください。" : remedy_for(path, what, rebuild);
  const std::string named = name.empty() ? std::string() : sj("（") + std::string(name) + sj("）");
  // A file the user may not read or write is no damage the recovery could mend.
  return sj(what) + named + sj("が読めません（ｺｰﾄﾞ=") + std::string(st.str()) + sj("）。\r") +
         sj(st == fs::kNoPermission ? "データフォルダとファイルに読み書きができるか確認してください。" : remedy);
}

bool system_failure(files::FileStatus st) {
  namespace fs = files::status;
  return st == fs::kIoError || st == fs::kNoSpace || st == fs::kNoMemory;
}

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
