// The hooks of the file layer in SQLite's own file layer (its VFS), under every connection the
// layer opens: the deletion of a super-journal, which is the moment a commit across attached files
// happens (and the kill point CommitAcross), the system's answer to an open for writing,
// which SQLite itself replaces by its own when it falls back to reading, and the errno and the
// file of the last call of a file that failed, which SQLite's own codes do not keep.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "runtime/files/detail.h"
#include "runtime/files/kill_point.h"
#include "runtime/files/whole_file.h"

namespace hrb::files {

namespace {

// Whether a super-journal was deleted on this thread since the commit under way began
// (detail::commit_point_passed).
thread_local bool t_super_gone = false;
// The errno of SQLite's last open for writing on this thread (0: it opened).
thread_local int t_write_open_errno = 0;
// Whether the last read SQLite asked of the system on this thread failed.
thread_local bool t_failed_read = false;
// The last call of a file made on this thread that failed (a read, a write, a sync, a
// truncation, a lock, a deletion) since the operation under way began (forget_failed_call): its
// errno, the file's name as SQLite (or the layer) opened it, and its number.
thread_local int t_call_errno = 0;
thread_local FailedCall::Kind t_call_kind = FailedCall::Kind::None;
thread_local std::string t_call_file;
thread_local std::uint32_t t_call_number = 0;

using Kind = FailedCall::Kind;

// The calls noted last, by their numbers, for the statuses that carry one (FileStatus::call): a
// failure is told after other operations may have begun, failed or been told, and its status
// still finds its own call among these.  Numbers are of the process, the calls of any thread.
struct Noted {
  std::uint32_t number = 0;
  FailedCall call;
};
constexpr std::size_t kKept = 64;
std::mutex g_noted_mutex;
std::array<Noted, kKept> g_noted{};
std::uint32_t g_last_number = 0;

// A journal's failure is its file's: the file it would roll back; and so is the failure of the
// new file an open for output or a making makes under its work name (kOutputWork, kMadeWork) to
// put in the file's place.
std::filesystem::path file_of(std::string_view name) {
  if (name.ends_with("-journal")) name.remove_suffix(8);
  if (const std::string_view of = work_name_file(name); !of.empty()) name = of;
  return std::filesystem::path(std::string(name));
}

void note_failed_call(int err, const char* name, Kind kind) {
  t_call_errno = err;
  t_call_kind = kind;
  t_call_file = name ? name : "";
  std::lock_guard<std::mutex> hold(g_noted_mutex);
  // 0 is no call's number, also when the count comes round.
  if (++g_last_number == 0) ++g_last_number;
  t_call_number = g_last_number;
  g_noted[t_call_number % kKept] = {t_call_number, {kind, err, file_of(t_call_file)}};
}

// What the layer keeps beside each file SQLite opens through it, after the system's own part:
// the file's name and the system's methods, which the file's own are a copy of with the calls
// that may fail looked at after them.
struct Tail {
  const char* name;
  const sqlite3_io_methods* real;
};
std::size_t g_real_size = 0;   // the system's part of a file, rounded up for the tail
Tail* tail_of(sqlite3_file* f) { return reinterpret_cast<Tail*>(reinterpret_cast<char*>(f) + g_real_size); }

// The errno the system's file keeps of its last failed call; `fallback` when it keeps none.
int last_errno(sqlite3_file* f, int fallback) {
  int err = 0;
  if (tail_of(f)->real->xFileControl(f, SQLITE_FCNTL_LAST_ERRNO, &err) != SQLITE_OK || err == 0) return fallback;
  return err;
}

// A failed call of a file noted: `rc` what SQLite's file gave.  A lock another program holds
// (SQLITE_BUSY) and a read past the end (which SQLite takes as zeros) are no failure.
void note_result(sqlite3_file* f, int rc, Kind kind) {
  if (rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY || rc == SQLITE_IOERR_SHORT_READ) return;
  // SQLite tells a write the disk had no room for as SQLITE_FULL and forgets its errno.
  const int err = (rc & 0xff) == SQLITE_FULL ? ENOSPC : last_errno(f, (rc & 0xff) == SQLITE_NOMEM ? ENOMEM : EIO);
  note_failed_call(err, tail_of(f)->name, kind);
}

// The system's method `Method` of a file, its result looked at (note_result).
template <auto Method, Kind K, class... Args>
int watched_call(sqlite3_file* f, Args... args) {
  const int rc = (tail_of(f)->real->*Method)(f, args...);
  note_result(f, rc, K);
  return rc;
}

// The methods of a file: the system's, with the calls that may fail looked at.  One copy for each
// table of the system's (a few: one for each way of locking).
const sqlite3_io_methods* watched(const sqlite3_io_methods* real) {
  static std::mutex m;
  static std::array<std::pair<const sqlite3_io_methods*, sqlite3_io_methods>, 8> made{};
  std::lock_guard<std::mutex> hold(m);
  for (auto& [r, w] : made) {
    if (r == real) return &w;
    if (r) continue;
    r = real;
    w = *real;
    w.xRead = &watched_call<&sqlite3_io_methods::xRead, Kind::Read, void*, int, sqlite3_int64>;
    w.xWrite = &watched_call<&sqlite3_io_methods::xWrite, Kind::Write, const void*, int, sqlite3_int64>;
    w.xTruncate = &watched_call<&sqlite3_io_methods::xTruncate, Kind::Write, sqlite3_int64>;
    w.xSync = &watched_call<&sqlite3_io_methods::xSync, Kind::Sync, int>;
    w.xLock = &watched_call<&sqlite3_io_methods::xLock, Kind::Lock, int>;
    return &w;
  }
  return real;   // more tables than foreseen: the file goes unwatched
}

// A super-journal's name ends in "-mj" and nine hex digits.
bool is_super_journal(std::string_view n) {
  const std::size_t at = n.rfind("-mj");
  return at != std::string_view::npos && n.size() - at == 3 + 9 &&
         n.substr(at + 3).find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
}

}  // namespace

void arm_sqlite_kill_points() {
  // The system's own file layer, with its deletions looked at first: the super-journal's deletion
  // is the kill point CommitAcross, and the moment a commit across files happens.
  static sqlite3_vfs vfs = *sqlite3_vfs_find(nullptr);
  static decltype(vfs.xDelete) real_delete = vfs.xDelete;
  static decltype(vfs.xAccess) real_access = vfs.xAccess;
  static decltype(vfs.xOpen) real_open = vfs.xOpen;
  static bool armed = false;
  if (armed) return;
  vfs.zName = "hrb-commit-point";
  // Each file opened with its name and the system's methods after it, its own methods watching
  // the calls that may fail (note_result).  SQLite keeps the name as it gave it until the close.
  g_real_size = (static_cast<std::size_t>(vfs.szOsFile) + alignof(Tail) - 1) / alignof(Tail) * alignof(Tail);
  vfs.szOsFile = static_cast<int>(g_real_size + sizeof(Tail));
  vfs.xOpen = [](sqlite3_vfs* self, const char* name, sqlite3_file* f, int flags, int* out_flags) {
    *tail_of(f) = {name, nullptr};
    const int rc = real_open(self, name, f, flags, out_flags);
    if (f->pMethods) {
      tail_of(f)->real = f->pMethods;
      f->pMethods = watched(f->pMethods);
    }
    if (rc != SQLITE_OK && (flags & SQLITE_OPEN_READWRITE)) note_failed_call(t_write_open_errno ? t_write_open_errno : EIO, name, Kind::Open);
    return rc;
  };
  vfs.xDelete = [](sqlite3_vfs* self, const char* name, int sync) {
    const bool super = is_super_journal(name ? name : "");
    if (super) kill_point(Kill::CommitAcross);
    const int rc = real_delete(self, name, sync);
    // The commit's own deletion is the one that syncs the folder after it (a commit that fails
    // before its end deletes its super-journal without): gone from its folder, the commit has
    // happened in every file, whatever the folder's sync after the removal reports.
    // The errno of the removal, or of the folder's sync after it (SQLite keeps neither).
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_DELETE_NOENT) note_failed_call(errno ? errno : EIO, name, Kind::Remove);
    int there = 1;
    if (super && sync &&
        (rc == SQLITE_OK || (real_access(self, name, SQLITE_ACCESS_EXISTS, &there) == SQLITE_OK && !there)))
      t_super_gone = true;
    return rc;
  };
  // When SQLite's open of a file for writing fails it tries the name again for reading: a
  // rollback journal not there then fails as a file not found, whatever the system said first (a
  // folder made read-only, a full disk), and a file that is there is attached read-only.  The
  // first answer is kept for the status of the failure (detail::write_open_errno).
  vfs.xSetSystemCall(&vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(+[](const char* path, int flags, int mode) {
    const int fd = ::open(path, flags, mode);
    if ((flags & O_ACCMODE) == O_RDWR) {
      const int err = errno;
      t_write_open_errno = fd < 0 ? err : 0;
      errno = err;
    }
    return fd;
  }));
  // A read the system fails is reported by SQLite as the file damaged when it met it inside a
  // tree: the failure is noted for the status (detail::read_failed).  The system's reads as
  // SQLite's file layer makes them, whichever of them it was built to use.
  static sqlite3_syscall_ptr real_pread = vfs.xGetSystemCall(&vfs, "pread");
  static sqlite3_syscall_ptr real_pread64 = vfs.xGetSystemCall(&vfs, "pread64");
  static sqlite3_syscall_ptr real_read = vfs.xGetSystemCall(&vfs, "read");
  if (real_pread)
    vfs.xSetSystemCall(&vfs, "pread", reinterpret_cast<sqlite3_syscall_ptr>(+[](int fd, void* buf, size_t n, off_t at) {
      const ssize_t got = reinterpret_cast<ssize_t (*)(int, void*, size_t, off_t)>(real_pread)(fd, buf, n, at);
      t_failed_read = got < 0;
      return got;
    }));
  if (real_pread64)
    vfs.xSetSystemCall(&vfs, "pread64", reinterpret_cast<sqlite3_syscall_ptr>(+[](int fd, void* buf, size_t n, off64_t at) {
      const ssize_t got = reinterpret_cast<ssize_t (*)(int, void*, size_t, off64_t)>(real_pread64)(fd, buf, n, at);
      t_failed_read = got < 0;
      return got;
    }));
  if (real_read)
    vfs.xSetSystemCall(&vfs, "read", reinterpret_cast<sqlite3_syscall_ptr>(+[](int fd, void* buf, size_t n) {
      const ssize_t got = reinterpret_cast<ssize_t (*)(int, void*, size_t)>(real_read)(fd, buf, n);
      t_failed_read = got < 0;
      return got;
    }));
  armed = sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
}

namespace detail {
void watch_commit_point() {
  t_super_gone = false;
  forget_failed_call();
}
bool commit_point_passed() { return t_super_gone; }
int write_open_errno() { return t_write_open_errno; }
bool read_failed() { return t_failed_read; }
int failed_call_errno() { return t_call_errno; }
std::filesystem::path failed_call_file() { return file_of(t_call_file); }
FailedCall::Kind failed_call_kind() { return t_call_errno ? t_call_kind : Kind::None; }
bool read_failed_since() { return t_call_errno != 0 && t_call_kind == Kind::Read; }
void note_failed_call(FailedCall::Kind kind, int err, const std::filesystem::path& file) {
  files::note_failed_call(err ? err : EIO, file.c_str(), kind);
}
FileStatus failed_call_status(FailedCall::Kind kind, int err, const std::filesystem::path& file, FileStatus otherwise) {
  note_failed_call(kind, err, file);
  return of_noted_call(errno_status(err ? err : EIO, otherwise));
}
FileStatus of_noted_call(FileStatus st) {
  // Only a status that call's errno gives: another failure met after it is no failure of it.
  return t_call_errno && !st.ok() && errno_status(t_call_errno, st) == st ? st.of_call(t_call_number) : st;
}
void forget_failed_call() {
  t_call_errno = 0;
  t_call_kind = Kind::None;
  t_call_file.clear();
  t_call_number = 0;
}
FileStatus write_open_status() { return errno_status(t_write_open_errno ? t_write_open_errno : EACCES, status::kNoPermission); }
}  // namespace detail

FailedCall failed_call_of(FileStatus st) {
  if (st.ok() || st.call() == 0) return {};
  std::lock_guard<std::mutex> hold(g_noted_mutex);
  const Noted& n = g_noted[st.call() % kKept];
  return n.number == st.call() ? n.call : FailedCall{};
}

}  // namespace hrb::files
