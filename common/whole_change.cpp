/*
 * Holds one status and one path for a group of files changed as a unit, and the first failure
 * fills them. A status other than success is itself the stopped state: from then on lock and
 * commit return false, while stops and refuses return true without looking at the status they are
 * given. A writer calls lock, passes each operation's status through stops or refuses, then calls
 * commit.
 */
#include "common/whole_change.h"

#include <utility>

#include "common/changed_since_loaded.h"
#include "common/failure_text.h"
#include "common/unreadable.h"
#include "runtime/files/file.h"
#include "runtime/text/text.h"

namespace hrb::common {

WholeChange::WholeChange(std::vector<files::KeyedFile*> files, std::string_view stopped, files::AtCommit* at_commit)
    : files_(std::move(files)), stopped_(stopped), at_commit_(at_commit) {}

bool WholeChange::lock() {
  if (stopped()) return false;
  files::KeyedFile* refused = nullptr;
  const files::FileStatus st = files::begin_unit(files_, at_commit_, &refused);
  if (st.ok()) return true;
  status_ = st;
  if (refused) file_ = refused->host_path();
  // When begin_unit names no file, the first open one stands in; the empty test keeps later ones
  // from replacing it.
  for (const files::KeyedFile* f : files_)
    if (file_.empty() && f && f->is_open()) file_ = f->host_path();
  return false;
}

bool WholeChange::lock(const files::Loaded& loaded) {
  if (!lock()) return false;
  files::KeyedFile* changed = nullptr;
  const files::FileStatus st = loaded.stands(&changed);
  if (st.ok()) return true;
  if (changed) {
    give_up(st, *changed);
  } else {
    // No file to name here, but the unit lock() began must still be abandoned.
    status_ = st;
    files::abandon_unit(files_);
  }
  return false;
}

bool WholeChange::stops(files::FileStatus st, const files::KeyedFile& f) {
  if (stopped()) return true;
  return files::unusable(st) && give_up(st, f);
}

bool WholeChange::refuses(files::FileStatus st, const files::KeyedFile& f) {
  if (stopped()) return true;
  return !st.ok() && give_up(st, f);
}

// Returns true so that stops and refuses can pass it on as their answer.
bool WholeChange::give_up(files::FileStatus st, const files::KeyedFile& f) {
  status_ = st;
  file_ = f.host_path();
  files::abandon_unit(files_);
  return true;
}

bool WholeChange::commit() {
  if (stopped()) return false;
  std::filesystem::path failed;
  const files::FileStatus c = files::commit_all(&failed);
  if (c.ok()) return true;
  status_ = c;
  file_ = failed;
  return false;
}

std::string WholeChange::text(std::string_view own) const {
  if (changed()) return changed_since_loaded_text();
  // The one text of a failed call: the writer's words of a write with the file named, the code
  // and the line of its kind.
  return call_failure_text({.what = file_label(file_.string()),
                            .file = file_.filename().string(),
                            .status = status_,
                            .own = to_utf8(own),
                            .stopped = stopped_});
}

}  // namespace hrb::common
