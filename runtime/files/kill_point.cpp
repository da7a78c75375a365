#include "runtime/files/kill_point.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "runtime/files/detail.h"

namespace hrb::files {

std::string_view kill_point_name(Kill point) {
  for (const KillPoint& k : kKillPoints)
    if (k.point == point) return k.name;
  return {};
}

namespace {

// What one of the variables names: a point, its detail and its count, and how often the point
// with that detail has been reached since the program's start.
struct Named {
  std::string spec;             // the variable as it was read ("" when it is not set)
  std::optional<Kill> point;    // none: the variable names no point (or is not set)
  std::string detail;
  int nth = 1;
  std::atomic<int> reached{0};

  void read(const char* var) {
    const char* at = std::getenv(var);
    const std::string now = at ? at : "";
    if (now == spec && !spec.empty()) return;   // the same spec: its count goes on
    spec = now;
    point.reset();
    detail.clear();
    nth = 1;
    reached = 0;
    std::string_view s(spec);
    if (const std::size_t hash = s.rfind('#'); hash != std::string_view::npos) {
      const std::string_view count = s.substr(hash + 1);
      std::from_chars(count.data(), count.data() + count.size(), nth);
      s = s.substr(0, hash);
    }
    std::string_view name = s;
    if (const std::size_t colon = s.find(':'); colon != std::string_view::npos) {
      name = s.substr(0, colon);
      detail = std::string(s.substr(colon + 1));
    }
    for (const KillPoint& k : kKillPoints)
      if (!name.empty() && k.name == name) point = k.point;
  }
  // Whether it names this point and detail and this is its count-th time.
  bool due(Kill p, std::string_view d) {
    if (point != p || detail != d) return false;
    return ++reached == nth;
  }
};

// The three variables, read once (the save reaches its point for every record it copies): read
// again in a child made by fork, which may set them before it runs (the tests' children do).
struct Points {
  Named kill, stop, delay;
  int delay_ms = 100;
  bool any = false;
};
Points g_points;
std::atomic<bool> g_read{false};
std::mutex g_reading;

void forget_in_child() { g_read.store(false, std::memory_order_relaxed); }

Points& points() {
  if (g_read.load(std::memory_order_acquire)) return g_points;
  std::lock_guard<std::mutex> lock(g_reading);
  if (!g_read.load(std::memory_order_relaxed)) {
    static const bool watched = pthread_atfork(nullptr, nullptr, forget_in_child) == 0;
    (void)watched;
    g_points.kill.read("HRB_KILL_AT");
    g_points.stop.read("HRB_STOP_AT");
    g_points.delay.read("HRB_DELAY_AT");
    g_points.delay_ms = 100;
    if (const char* set = std::getenv("HRB_DELAY_MS"); set && *set) std::from_chars(set, set + std::strlen(set), g_points.delay_ms);
    g_points.any = g_points.kill.point || g_points.stop.point || g_points.delay.point;
    g_read.store(true, std::memory_order_release);
  }
  return g_points;
}

// Whether a super-journal was deleted on this thread since the commit under way began
// (detail::commit_point_passed).
thread_local bool t_super_gone = false;
// The errno of SQLite's last open for writing on this thread (0: it opened).
thread_local int t_write_open_errno = 0;

// A super-journal's name ends in "-mj" and nine hex digits.
bool is_super_journal(std::string_view n) {
  const std::size_t at = n.rfind("-mj");
  return at != std::string_view::npos && n.size() - at == 3 + 9 &&
         n.substr(at + 3).find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
}

}  // namespace

void kill_point(Kill point, std::string_view detail) {
  Points& p = points();
  if (!p.any) return;
  if (p.kill.due(point, detail)) ::_exit(9);
  if (p.stop.due(point, detail)) ::raise(SIGSTOP);
  if (p.delay.due(point, detail)) std::this_thread::sleep_for(std::chrono::milliseconds(p.delay_ms));
}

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
  armed = sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
}

namespace detail {
void watch_commit_point() { t_super_gone = false; }
bool commit_point_passed() { return t_super_gone; }
int write_open_errno() { return t_write_open_errno; }
FileStatus write_open_status() { return errno_status(t_write_open_errno ? t_write_open_errno : EACCES, status::kNoPermission); }
}  // namespace detail

}  // namespace hrb::files
