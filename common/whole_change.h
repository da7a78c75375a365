// The change of a writer of several records (or of records in several files) in one action, stored
// whole or not at all: its files' write locks taken before it writes anything (lock_for_writing),
// every status it meets on the way judged as it comes, and the first that is a failure of a file
// (files::unusable: a read or a write the disk failed, a full disk, the file gone or not writable,
// a damaged page, another program's lock) gives the whole change up at once (files::abandon_unit:
// what it wrote is undone, the files stay as before its first record, the locks go), so that the
// writer stops there; then its commit.  The answers about the records ("22" a key taken, "23" none
// found) are the writer's own to judge: they stop nothing here.  What stopped the change, a
// failure on the way or a commit that failed, is told by one text, as a failed commit is told
// (commit_failure_text: a damaged file with the recovery, another program's lock as the file in
// use, any other as the writer's own text with the code), and the writer keeps its screen as it
// was, for the same key to store it again.  A box in between would commit the writes before it
// apart: what the writer meets row by row is told after the commit.
//
// A change of records the screen loaded (files::Loaded) is locked with what it loaded: what the
// screen showed is compared with what the files hold under the change's locks, and another
// program's change of it since stops the change before anything is written (changed(), told by
// common::ask_to_load_again).
//
//   common::WholeChange change({&km_, &mt_});
//   if (!change.lock(loaded_)) {                                         // the account as shown
//     if (change.changed()) { if (common::ask_to_load_again(*this)) show_again(); return false; }
//     return message_box(change.text("")), false;                        // another program holds one
//   }
//   for (...)
//     if (change.stops(km_.rewrite(r), km_)) break;
//   if (!change.commit()) return message_box(change.text(sj("科目マスタが更新出来ませんでした！"))), false;
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/files/status.h"

namespace hrb::common {

class WholeChange {
 public:
  // `files`: those the change writes, open for update (one that is not open is passed over), the
  // one its action needs first first (lock_for_writing names the first another program holds).
  // `stopped` (UTF-8), when given: the writer's closing line after a file in use or a failure.
  // `at_commit`, when given: what the change's unit carries into its commit (the company's change
  // stamps, files::AtCommit), its files locked with the change's and its failure the commit's.
  explicit WholeChange(std::vector<files::KeyedFile*> files, std::string_view stopped = {},
                       files::AtCommit* at_commit = nullptr);

  // The write locks: true, or false with the change stopped (another program holds a file past
  // the wait, or the lock failed): nothing written.
  bool lock();
  // The same for a change of the records `loaded` holds, as the screen loaded them: under the
  // locks (its files' too), what it loaded compared with what the files hold
  // (files::Loaded::stands).  False with the change stopped, given up, when another program
  // changed them since (changed(), status "9C", file() the file changed), or when that
  // comparison's read failed: nothing written.
  bool lock(const files::Loaded& loaded);
  // `st`, met by an operation on `f` (one of the change's files, or one it reads), stops the
  // change when it is a failure of the file: true then, the change given up.  Also true for every
  // status once the change has stopped.
  bool stops(files::FileStatus st, const files::KeyedFile& f);
  // The same for a step that must go through: every status but success stops the change (a key
  // taken or gone as well).
  bool refuses(files::FileStatus st, const files::KeyedFile& f);
  // The change committed (files::commit_all), unless it has stopped: true when it is stored;
  // false with the commit's failure kept (nothing of it stored, now or later).
  bool commit();

  bool stopped() const { return !status_.ok(); }
  // Stopped because another program changed what the change was loaded from (lock(loaded)).
  bool changed() const { return status_ == files::status::kChangedSinceLoaded; }
  files::FileStatus status() const { return status_; }
  // The file the failure names (a host path).
  const std::filesystem::path& file() const { return file_; }
  // What the writer tells (CP932): another program's lock as the file in use with the line that
  // the action can be made again, a damaged file with the recovery, any other failure as `own`
  // (CP932, the writer's text of a write that failed: "科目マスタが更新出来ませんでした！") and
  // the code, with the line of its kind where the code alone does not say it (a full disk:
  // kind_line); the closing line after it when given.  A change another program's change of what
  // it was loaded from stopped as common::changed_since_loaded_text says it, for a writer that
  // does not offer to load again (common::ask_to_load_again).
  std::string text(std::string_view own) const;

 private:
  bool give_up(files::FileStatus st, const files::KeyedFile& f);

  std::vector<files::KeyedFile*> files_;
  std::string stopped_;
  files::AtCommit* at_commit_;
  files::FileStatus status_;
  std::filesystem::path file_;
};

}  // namespace hrb::common
