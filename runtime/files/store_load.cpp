// The load into a store that was empty: its alternate keys kept as sorted runs and built at the
// end, each tree in one pass in its order (see deferred_keys.h).
#include <future>
#include <system_error>

#include "runtime/files/store.h"
#include "runtime/files/writeback.h"

namespace hrb::files::detail {

bool Store::may_defer_keys() {
  const int nk = keys();
  if (nk < 2) return false;
  std::string sql = "SELECT NOT EXISTS (SELECT 1 FROM " + table("hrb_rec") + ")";
  for (int i = 1; i < nk; ++i) sql += " AND NOT EXISTS (SELECT 1 FROM " + table("hrb_key" + std::to_string(i)) + ")";
  sqlite3_stmt* st = stmt(sql);
  if (!st) return false;
  const bool empty = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 1;
  sqlite3_reset(st);
  return empty;
}

FileStatus Store::insert_deferred() {
  const int nk = keys();
  if (!deferred_) {
    std::vector<DeferredKeys::Shape> shapes(static_cast<std::size_t>(nk));
    for (int i = 1; i < nk; ++i)
      shapes[static_cast<std::size_t>(i)] = {batch_.key_len(i), !holds_prime(i), batch_.key_len(0), holds_records(i), decl_.record_len};
    deferred_ = std::make_unique<DeferredKeys>(std::move(shapes));
  }
  const std::size_t mark = deferred_->mark();
  // The runs of the alternate keys are sorted and written on a thread of their own while SQLite
  // fills the record tree: both only read the batch, and the thread touches no connection.
  DeferredKeys& runs = *deferred_;
  auto save_runs = [this, nk, &runs]() {
    FileStatus st;
    for (int i = 1; i < nk && st.ok(); ++i) st = runs.save(i, batch_, batch_.order(i));
    return st;
  };
  std::future<FileStatus> saving;
  FileStatus st;
  try {
    if (batch_.size() >= 20000) saving = std::async(std::launch::async, save_runs);
    st = insert_records(batch_.order(0));
    if (st.ok()) start_writeback(path_);
    const FileStatus saved = saving.valid() ? saving.get() : st.ok() ? save_runs() : st;
    if (st.ok()) st = saved;
  } catch (...) {
    if (saving.valid()) saving.wait();
    runs.back_to(mark);
    throw;
  }
  if (!st.ok()) runs.back_to(mark);
  return st;
}

FileStatus Store::build_deferred_keys() {
  if (!deferred_) return status::kOk;
  if (FileStatus st = savepoint(); !st.ok()) return st;
  FileStatus st;
  try {
    for (int i = 1; i < keys() && st.ok(); ++i) {
      if (deferred_->entries(i) == 0) continue;
      const std::unique_ptr<Feed> feed = deferred_->merged(i);
      st = run_feed(key_insert_sql(i), *feed);
      if (st.ok()) start_writeback(path_);
    }
  } catch (const std::bad_alloc&) {
    st = status::kNoMemory;
  }
  // Two entries with one key in a tree the load built: only a damaged file can do that.
  if (FileStatus end = end_tree_pass(st); !end.ok()) return end;
  deferred_.reset();
  bump();
  return status::kOk;
}

}  // namespace hrb::files::detail
