#include "common/unreadable.h"

#include "common/in_use.h"

#include "runtime/text/text.h"

namespace hrb::common {

std::string unreadable_text(std::string_view what, std::string_view path, files::FileStatus st,
                            std::string_view remedy) {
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
    remedy = system_failure(st) ? "もう一度行っても同じときは、データフォルダとファイルを確かめてください。"
                    : "データメニューの「⑧ 残高再集計」で復旧してください。";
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
