// The hooks of the file layer in SQLite's own file layer (its VFS), under every connection the
// layer opens: the deletion of a super-journal, which is the moment a commit across attached files
// happens (and the kill point CommitAcross), and the system's answer to an open for writing,
// which SQLite itself replaces by its own when it falls back to reading.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "runtime/files/detail.h"
#include "runtime/files/kill_point.h"

namespace hrb::files {

namespace {

// Whether a super-journal was deleted on this thread since the commit under way began
// (detail::commit_point_passed).
thread_local bool t_super_gone = false;
// The errno of SQLite's last open for writing on this thread (0: it opened).
thread_local int t_write_open_errno = 0;
// Whether the last read SQLite asked of the system on this thread failed.
thread_local bool t_failed_read = false;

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
  static bool armed = false;
  if (armed) return;
  vfs.zName = "hrb-commit-point";
  vfs.xDelete = [](sqlite3_vfs* self, const char* name, int sync) {
    const bool super = is_super_journal(name ? name : "");
    if (super) kill_point(Kill::CommitAcross);
    const int rc = real_delete(self, name, sync);
    // The commit's own deletion is the one that syncs the folder after it (a commit that fails
    // before its end deletes its super-journal without): gone from its folder, the commit has
    // happened in every file, whatever the folder's sync after the removal reports.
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
void watch_commit_point() { t_super_gone = false; }
bool commit_point_passed() { return t_super_gone; }
int write_open_errno() { return t_write_open_errno; }
bool read_failed() { return t_failed_read; }
FileStatus write_open_status() { return errno_status(t_write_open_errno ? t_write_open_errno : EACCES, status::kNoPermission); }
}  // namespace detail

}  // namespace hrb::files
