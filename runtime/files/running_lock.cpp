#include "runtime/files/running_lock.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>

#include "runtime/files/detail.h"
#include "runtime/files/lock_bytes.h"
#include "runtime/files/path_map.h"

namespace hrb::files {
namespace fs = std::filesystem;

namespace {
struct Held {
  int fd = -1;       // the lock file
  int folder = -1;   // its folder; -1 when the folder takes no locks
  fs::path path;
  unsigned hold = 0; // the number of this hold (0: none)
};

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A child made by fork shares its parent's open file descriptions, and with them their locks: it
// lets its copies of the descriptors go at once, so that it holds nothing of its parent's lock and
// keeps none of it alive after the parent lets it go.
void forget_in_child() { release_running_lock(); }

Held& held() {
  static Held h;
  static const bool watched = ::pthread_atfork(nullptr, nullptr, forget_in_child) == 0;
  (void)watched;
  return h;
}

using detail::kMarkHeldByte;
using detail::kMarkTurnByte;
using detail::kRunningByte;

std::function<bool()>& turn_question() {
  static std::function<bool()> ask;
  return ask;
}

struct flock byte_at(short type, off_t at) {
  struct flock l {};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  l.l_start = at;
  l.l_len = 1;
  return l;
}

// An open file description lock on byte `at`, tried once: its owner is the open file, so no
// other descriptor of the process closing lets it go, and two descriptors conflict like two
// processes.
bool set_lock(int fd, short type, off_t at = kRunningByte) {
  struct flock l = byte_at(type, at);
  while (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Whether another open file description holds a lock on byte `at` (this descriptor's own lock
// does not count).  Only asked, nothing taken, so it works on a folder, which takes no exclusive
// lock.  A question that fails counts as another holder: a program that cannot tell never takes
// itself to be alone.
bool others_hold(int fd, off_t at = kRunningByte) {
  struct flock l = byte_at(F_WRLCK, at);
  while (::fcntl(fd, F_OFD_GETLK, &l) != 0) {
    if (errno != EINTR) return true;
  }
  return l.l_type != F_UNLCK;
}

// Whether the open file (or folder) `fd` is the one `path` names now.
bool same_file(int fd, const fs::path& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int open_folder(const fs::path& lock_file) {
  const fs::path folder = lock_file.has_parent_path() ? lock_file.parent_path() : fs::path(".");
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

enum class Seen { Alone, Others, Replaced };

// What the two locks show of other programs.  The folder held by a program that holds no lock
// on this file is a lock file removed or replaced under it; a program that is just ending lets
// the folder go a moment before the file, so that is looked at again before it is believed.
Seen look(int fd, int folder) {
  for (int i = 0;; ++i) {
    if (others_hold(fd)) return Seen::Others;
    if (folder < 0 || !others_hold(folder)) return Seen::Alone;
    if (i == 5) return Seen::Replaced;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
}  // namespace

fs::path running_lock_file(std::string_view control_file) {
  const MappedName m = map_name(control_file);
  if (!m.status.ok()) return {};
  return m.path.parent_path() / "WINNR.LCK";
}

Running hold_running_lock(const fs::path& lock_file, FileStatus* why) {
  Held& h = held();
  auto unavailable = [&](FileStatus st) {
    if (why) *why = st;
    return Running::Unavailable;
  };
  if (lock_file.empty()) return unavailable(status::kBadName);
  if (h.fd >= 0 && h.path == lock_file) {
    const Seen seen = look(h.fd, h.folder);
    return seen == Seen::Alone ? Running::Alone : seen == Seen::Others ? Running::Others : Running::Replaced;
  }
  release_running_lock();
  // The folder opened before the file, so that its descriptor is the lower: a process that ends
  // closes its descriptors in their order, letting the folder go before the file.
  int folder = open_folder(lock_file);
  int fd = -1;
  bool made = false;   // the file made here (taken away again when it is not to be used)
  for (int tries = 0;; ++tries) {
    fd = ::open(lock_file.c_str(), O_RDWR | O_CLOEXEC);
    made = fd < 0 && errno == ENOENT;
    if (made) fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && made && errno == EEXIST && tries < 3) continue;   // made meanwhile by another program
    if (fd < 0) {
      const int err = errno;
      close_fd(folder);
      return unavailable(detail::errno_status(err));
    }
    if (!set_lock(fd, F_RDLCK)) {
      const int err = errno;
      close_fd(fd);
      close_fd(folder);
      return unavailable(detail::errno_status(err));
    }
    // The file locked must be the one the folder names: a lock on a file removed or replaced
    // meanwhile is a lock no other program sees.
    if (same_file(fd, lock_file)) break;
    close_fd(fd);
    if (tries == 3) {
      close_fd(folder);
      return unavailable(status::kLocked);
    }
  }
  // A folder that takes no locks leaves the file's lock alone to tell.
  if (folder >= 0 && !set_lock(folder, F_RDLCK)) close_fd(folder);
  const Seen seen = look(fd, folder);
  if (seen == Seen::Replaced) {
    // A program refused writes nothing: a lock file it made goes again.
    if (made) ::unlink(lock_file.c_str());
    close_fd(folder);
    close_fd(fd);
    return Running::Replaced;
  }
  static unsigned holds = 0;
  h.fd = fd;
  h.folder = folder;
  h.path = lock_file;
  h.hold = ++holds;
  return seen == Seen::Others ? Running::Others : Running::Alone;
}

bool others_running(const fs::path& lock_file) {
  Held& h = held();
  if (h.fd >= 0 && (lock_file.empty() || lock_file == h.path)) return look(h.fd, h.folder) != Seen::Alone;
  if (lock_file.empty()) return false;
  int fd = ::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC);
  int folder = open_folder(lock_file);
  const bool others = (fd >= 0 && others_hold(fd)) || (folder >= 0 && others_hold(folder));
  close_fd(fd);
  close_fd(folder);
  return others;
}

RunningLockFile running_lock_descriptor(const fs::path& folder) {
  const Held& h = held();
  if (h.fd < 0) return {};
  bool same = false;
  if (h.folder >= 0) {
    same = same_file(h.folder, folder);
  } else {
    std::error_code e1, e2;
    same = fs::weakly_canonical(h.path.parent_path(), e1) == fs::weakly_canonical(folder, e2) && !e1 && !e2;
  }
  return same ? RunningLockFile{h.fd, h.hold} : RunningLockFile{};
}

void set_mark_turn_question(std::function<bool()> ask) { turn_question() = std::move(ask); }

MarkTurn::MarkTurn() {
  const Held& h = held();
  if (h.fd < 0) return;
  // Tried every millisecond or two: a turn lasts the few reads and writes of a start's first
  // steps or of an end.  One another program keeps longer than the busy wait (stopped inside its
  // turn, or slow) is asked about, or given up without a question.
  using Clock = std::chrono::steady_clock;
  auto ask_at = Clock::now() + std::chrono::milliseconds(busy_wait());
  for (;;) {
    if (set_lock(h.fd, F_WRLCK, kMarkTurnByte)) {
      hold_ = h.hold;
      return;
    }
    if (Clock::now() >= ask_at) {
      const std::function<bool()> ask = turn_question();
      if (!ask || !ask()) return;
      // The lock may have been let go while the question was up (a fork, a release).
      if (held().hold != h.hold) return;
      ask_at = Clock::now() + std::chrono::milliseconds(busy_wait());
    }
    waiting();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

MarkTurn::~MarkTurn() {
  const Held& h = held();
  if (taken() && h.hold == hold_) (void)set_lock(h.fd, F_UNLCK, kMarkTurnByte);   // a lock of its own: no conflict
}

bool MarkTurn::others_hold_mark() const {
  const Held& h = held();
  return !taken() || h.hold != hold_ || others_hold(h.fd, kMarkHeldByte);
}

void MarkTurn::hold_mark() {
  const Held& h = held();
  // A shared lock no other program keeps out (they take this byte shared only); one the system
  // refuses (no lock left) leaves this program uncounted, as a program without the lock is.
  if (taken() && h.hold == hold_) (void)set_lock(h.fd, F_RDLCK, kMarkHeldByte);
}

void MarkTurn::let_mark_go() {
  const Held& h = held();
  if (taken() && h.hold == hold_) (void)set_lock(h.fd, F_UNLCK, kMarkHeldByte);   // a lock of its own: no conflict
}

void release_running_lock() {
  Held& h = held();
  close_fd(h.folder);
  close_fd(h.fd);
  h = {};
}

}  // namespace hrb::files
