/*
 * Keeps the process-wide state the file layer shares: the list of open files, the faults set by
 * tests, the batch and wait settings and the wait hook. Files enter the list through
 * register_open, and commit_all walks it to commit and release each one, while is_open_in_process
 * searches it by device and inode. A fault goes in through inject_fault under a normalised path
 * and comes out through take_fault when its count runs down. The rest are helpers over SQLite's
 * file handle, a rename that refuses to replace, and the mapping of errno to a status.
 */
#include "runtime/files/detail.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace hrb::files::detail {
namespace fs = std::filesystem;

namespace {
struct Fault {
  // Held in the form key_of gives; take_fault compares it as text, so a symbolic link to the file
  // is a different path here, though file_id sees one file.
  std::string path;
  Op op;
  int remaining;
  FileStatus status;
};
std::vector<Fault>& faults() {
  static std::vector<Fault> f;
  return f;
}
// The pointers are not owned: a file must be unregistered before it is destroyed, or the next walk
// of the list follows a dangling pointer.
std::vector<OpenFile*>& open_files() {
  static std::vector<OpenFile*> v;
  return v;
}
std::string key_of(const fs::path& p) { return fs::absolute(p).lexically_normal().string(); }
int g_auto_commit = 4096;
std::size_t g_batch_limit = std::size_t{256} << 20;
int g_busy_wait = 0;
struct WaitHook {
  std::function<void()> each;
  std::thread::id thread;
};
WaitHook& wait_hook() {
  static WaitHook h;
  return h;
}
}  // namespace

FileId file_id(const fs::path& p) {
  struct stat st {};
  // stat follows symbolic links, so a link and its target give one identity. A failure gives the
  // zero identity, which valid() rejects.
  if (::stat(p.c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino};
}

void register_open(OpenFile* f) { open_files().push_back(f); }
void unregister_open(OpenFile* f) { std::erase(open_files(), f); }
std::size_t open_file_count() { return open_files().size(); }

bool is_open_in_process(const fs::path& p) {
  const FileId id = file_id(p);
  if (!id.valid()) return false;
  for (OpenFile* f : open_files())
    if (f->id() == id) return true;
  return false;
}

std::optional<FileStatus> take_fault(const fs::path& host, Op op) {
  auto& fs_ = faults();
  if (fs_.empty()) return std::nullopt;
  const std::string k = key_of(host);
  for (auto it = fs_.begin(); it != fs_.end(); ++it) {
    if (it->op != op || it->path != k) continue;
    // Counts down one matching operation: a fault set with nth 3 goes 3, 2, 1 and fires on the
    // third. A fault that fires ends the search, so matching faults after it in the list are not
    // counted for that operation.
    if (--it->remaining > 0) continue;
    const FileStatus st = it->status;
    fs_.erase(it);
    return st;
  }
  return std::nullopt;
}

MappedName resolve(std::string_view name) { return map_name(name); }
MappedName resolve(const HostPath& file) {
  if (file.path.empty()) return {status::kBadName, {}};
  return {status::kOk, fs::absolute(file.path).lexically_normal()};
}

sqlite3_file* os_file(sqlite3* db, const char* schema) {
  sqlite3_file* f = nullptr;
  if (!db || sqlite3_file_control(db, schema, SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
    return nullptr;
  return f;
}

std::optional<std::uint32_t> disk_change_counter(sqlite3* db, const char* schema) {
  sqlite3_file* f = os_file(db, schema);
  unsigned char b[4];
  if (!f || f->pMethods->xRead(f, b, sizeof b, 24) != SQLITE_OK) return std::nullopt;
  // The header stores the number big-endian: bytes 00 00 01 02 give 258.
  return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | std::uint32_t{b[3]};
}

bool held_for_writing(sqlite3_file* f) {
  int reserved = 0;
  return f && f->pMethods->xCheckReservedLock(f, &reserved) == SQLITE_OK && reserved != 0;
}

int rename_no_replace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors lead to the hard link; any other, EEXIST among them, is the answer
  // itself.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

FileStatus errno_status(int err, FileStatus otherwise) {
  switch (err) {
    case ENOENT: case ENOTDIR: return status::kMissing;
    case EACCES: case EPERM: case EROFS: return status::kNoPermission;
    case ENOSPC: case EDQUOT: case EFBIG: return status::kNoSpace;
    case EIO: return status::kIoError;
    case ENOMEM: return status::kNoMemory;
    case EBUSY: case ETXTBSY: case EAGAIN: return status::kLocked;
    case ENAMETOOLONG: case EINVAL: return status::kBadName;
    default: return otherwise;
  }
}

}  // namespace hrb::files::detail

namespace hrb::files {

FileStatus status_of_errno(int err) { return detail::errno_status(err, status::kIoError); }

FileStatus commit_all(std::filesystem::path* failed) {
  FileStatus first;
  if (failed) failed->clear();
  // Copy: a commit may close nothing, but keep the walk safe against changes all the same.
  const std::vector<detail::OpenFile*> files = detail::open_files();
  for (detail::OpenFile* f : files) {
    const FileStatus st = f->commit();
    // Released even when its commit failed, and the walk goes on, so one bad file does not keep
    // the others from committing; only the first failure is reported.
    f->release();
    if (first.ok() && !st.ok()) {
      first = st;
      if (failed) *failed = f->failed_file();
    }
  }
  return first;
}

void set_auto_commit_every(int operations) { detail::g_auto_commit = std::max(1, operations); }
int auto_commit_every() { return detail::g_auto_commit; }
void set_batch_limit(std::size_t bytes) { detail::g_batch_limit = std::max<std::size_t>(1, bytes); }
std::size_t batch_limit() { return detail::g_batch_limit; }
void set_busy_wait(int milliseconds) { detail::g_busy_wait = std::max(0, milliseconds); }
int busy_wait() { return detail::g_busy_wait > 0 ? detail::g_busy_wait : 5000; }

void set_wait_hook(std::function<void()> each) { detail::wait_hook() = {std::move(each), std::this_thread::get_id()}; }

void waiting() {
  const detail::WaitHook& h = detail::wait_hook();
  // The hook runs only on the thread that set it; waits on other threads return here.
  if (!h.each || h.thread != std::this_thread::get_id()) return;
  thread_local std::chrono::steady_clock::time_point last;
  thread_local bool inside = false;
  const auto now = std::chrono::steady_clock::now();
  if (inside || now - last < std::chrono::milliseconds(100)) return;
  // Not again from inside the hook (it may itself come to a wait).
  struct Inside {
    bool& b;
    ~Inside() { b = false; }
  } guard{inside};
  inside = true;
  // Taken before the call, so the 100 ms count from the start of one call to the start of the
  // next.
  last = now;
  h.each();
}

void inject_fault(std::string_view name, Op op, int nth, FileStatus status) {
  const MappedName m = map_name(name);
  if (!m.status.ok()) return;
  inject_fault(HostPath{m.path}, op, nth, status);
}
void inject_fault(const HostPath& file, Op op, int nth, FileStatus status) {
  detail::faults().push_back({detail::key_of(file.path), op, std::max(1, nth), status});
}
void clear_faults() { detail::faults().clear(); }

}  // namespace hrb::files
