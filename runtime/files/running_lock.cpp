#include "runtime/files/running_lock.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "runtime/files/detail.h"
#include "runtime/files/lock_bytes.h"
#include "runtime/files/path_map.h"

namespace hrb::files {
namespace fs = std::filesystem;

namespace {
// One lock file held: the file and its folder.
struct Lock {
  int fd = -1;       // the lock file
  int folder = -1;   // its folder; -1 when the folder takes no locks
  fs::path path;
  std::vector<fs::path> names;   // the names it was asked for by (two for one file named two ways)
};

struct Held {
  // The program's own lock file first (the running mark's), then the data folder's when that is
  // another file.
  std::vector<Lock> locks;
  unsigned hold = 0;   // the number of this hold (0: none)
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

const Lock* held_lock(const fs::path& lock_file) {
  for (const Lock& l : held().locks)
    if (std::find(l.names.begin(), l.names.end(), lock_file) != l.names.end()) return &l;
  return nullptr;
}

using detail::kMarkHeldByte;
using detail::kTurnByte;
using detail::kRunningByte;

std::function<bool(TurnFor)>& turn_question() {
  static std::function<bool(TurnFor)> ask;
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
// 0, or the system's error (EAGAIN or EACCES when another open file holds the byte).
int lock_error(int fd, short type, off_t at = kRunningByte) {
  struct flock l = byte_at(type, at);
  while (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}
bool set_lock(int fd, short type, off_t at = kRunningByte) { return lock_error(fd, type, at) == 0; }

// A lock refused because another program holds the byte, not because the call failed.
bool held_elsewhere(int err) { return err == EAGAIN || err == EACCES; }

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

namespace {
// Takes the shared lock on `lock_file` and its folder, making the file when it is missing;
// `made` tells whether it was made here.  Unavailable, with `why`, when it cannot be.
Running take(const fs::path& lock_file, Lock& out, bool& made, FileStatus& why) {
  made = false;
  if (lock_file.empty()) {
    why = status::kBadName;
    return Running::Unavailable;
  }
  // The folder opened before the file, so that its descriptor is the lower: a process that ends
  // closes its descriptors in their order, letting the folder go before the file.
  int folder = open_folder(lock_file);
  int fd = -1;
  for (int tries = 0;; ++tries) {
    fd = ::open(lock_file.c_str(), O_RDWR | O_CLOEXEC);
    made = fd < 0 && errno == ENOENT;
    if (made) fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && made && errno == EEXIST && tries < 3) continue;   // made meanwhile by another program
    // The call that failed is noted (failed_call.h), so that a lock the system refuses is told as
    // a lock, not as a file that cannot be made or opened.
    if (fd < 0) {
      why = detail::failed_call_status(FailedCall::Kind::Open, errno, lock_file, status::kFailed);
      close_fd(folder);
      return Running::Unavailable;
    }
    if (!set_lock(fd, F_RDLCK)) {
      why = detail::failed_call_status(FailedCall::Kind::Lock, errno, lock_file, status::kFailed);
      close_fd(fd);
      close_fd(folder);
      return Running::Unavailable;
    }
    // The file locked must be the one the folder names: a lock on a file removed or replaced
    // meanwhile is a lock no other program sees.
    if (same_file(fd, lock_file)) break;
    close_fd(fd);
    if (tries == 3) {
      close_fd(folder);
      why = status::kLocked;
      return Running::Unavailable;
    }
  }
  // A folder that takes no locks leaves the file's lock alone to tell.
  if (folder >= 0 && !set_lock(folder, F_RDLCK)) close_fd(folder);
  out = Lock{fd, folder, lock_file, {lock_file}};
  return Running::Alone;
}

// The lock among `locks` on the file open as `fd`; null when none is.
Lock* among(int fd, std::vector<Lock>& locks) {
  struct stat a {};
  if (::fstat(fd, &a) != 0) return nullptr;
  for (Lock& l : locks) {
    struct stat b {};
    if (::fstat(l.fd, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino) return &l;
  }
  return nullptr;
}

// What the locks of `locks` show of other programs: another program on any of them, or a file
// replaced under one.
Seen look_at(const std::vector<Lock>& locks) {
  Seen seen = Seen::Alone;
  for (const Lock& l : locks) {
    const Seen s = look(l.fd, l.folder);
    if (s == Seen::Replaced) return s;
    if (s == Seen::Others) seen = s;
  }
  return seen;
}

Running told(Seen seen) {
  return seen == Seen::Alone ? Running::Alone : seen == Seen::Others ? Running::Others : Running::Replaced;
}
}  // namespace

Running hold_running_lock(const fs::path& lock_file, FileStatus* why) {
  return hold_running_lock(std::vector<fs::path>{lock_file}, why);
}

Running hold_running_lock(const std::vector<fs::path>& lock_files, FileStatus* why) {
  Held& h = held();
  auto unavailable = [&](FileStatus st) {
    if (why) *why = st;
    return Running::Unavailable;
  };
  if (lock_files.empty()) return unavailable(status::kBadName);
  // The same files held: only told.  A file named twice counts once.
  std::vector<fs::path> asked;
  for (const fs::path& p : lock_files)
    if (std::find(asked.begin(), asked.end(), p) == asked.end()) asked.push_back(p);
  if (h.hold != 0) {
    std::size_t names = 0;
    for (const Lock& l : h.locks) names += l.names.size();
    bool same = asked.size() == names;
    for (const fs::path& p : asked) same = same && held_lock(p) != nullptr;
    if (same) return told(look_at(h.locks));
  }
  release_running_lock();
  std::vector<Lock> locks;
  std::vector<fs::path> made;   // the files made here (taken away again when they are not to be used)
  auto give_up = [&] {
    for (Lock& l : locks) {
      close_fd(l.folder);
      close_fd(l.fd);
    }
    for (const fs::path& p : made) ::unlink(p.c_str());
  };
  for (const fs::path& p : asked) {
    Lock l;
    bool is_new = false;
    FileStatus st;
    if (take(p, l, is_new, st) == Running::Unavailable) {
      give_up();
      return unavailable(st);
    }
    if (is_new) made.push_back(p);
    // Two names of one file (the data folder named another way): locked once, or the program's
    // two descriptions of it would see each other as another program.
    if (Lock* first = among(l.fd, locks)) {
      first->names.push_back(p);
      close_fd(l.folder);
      close_fd(l.fd);
      continue;
    }
    locks.push_back(l);
  }
  const Seen seen = look_at(locks);
  if (seen == Seen::Replaced) {
    // A program refused writes nothing: a lock file it made goes again.
    give_up();
    return Running::Replaced;
  }
  // Files made here that are used stay.
  static unsigned holds = 0;
  h.locks = std::move(locks);
  h.hold = ++holds;
  return told(seen);
}

bool others_running(const fs::path& lock_file) {
  Held& h = held();
  if (h.hold != 0 && (lock_file.empty() || held_lock(lock_file))) return look_at(h.locks) != Seen::Alone;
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
  for (const Lock& l : h.locks) {
    bool same = false;
    if (l.folder >= 0) {
      same = same_file(l.folder, folder);
    } else {
      std::error_code e1, e2;
      same = fs::weakly_canonical(l.path.parent_path(), e1) == fs::weakly_canonical(folder, e2) && !e1 && !e2;
    }
    if (same) return RunningLockFile{l.fd, h.hold};
  }
  return {};
}

void set_mark_turn_question(std::function<bool(TurnFor)> ask) { turn_question() = std::move(ask); }

LockFileTurn::LockFileTurn(const fs::path& lock_file, TurnFor what) {
  const Held& h = held();
  const Lock* l = h.locks.empty() ? nullptr : lock_file.empty() ? &h.locks.front() : held_lock(lock_file);
  if (!l) return;
  const int fd = l->fd;
  const unsigned hold = h.hold;
  // Tried every millisecond or two: a turn lasts the few reads and writes of a start's first
  // steps or of an end.  One another program keeps longer than the busy wait (stopped inside its
  // turn, or slow) is asked about, or given up without a question.
  using Clock = std::chrono::steady_clock;
  auto ask_at = Clock::now() + std::chrono::milliseconds(busy_wait());
  for (;;) {
    const int err = lock_error(fd, F_WRLCK, kTurnByte);
    if (err == 0) {
      hold_ = hold;
      fd_ = fd;
      outcome_ = TurnOutcome::Taken;
      return;
    }
    // Only another program's turn is waited for: a lock call the system fails (an input-output
    // error, no locks left) is that failure at once, never taken for a turn another program keeps.
    if (!held_elsewhere(err)) {
      failure_ = detail::failed_call_status(FailedCall::Kind::Lock, err, l->path, status::kFailed);
      outcome_ = TurnOutcome::Failed;
      return;
    }
    if (Clock::now() >= ask_at) {
      const std::function<bool(TurnFor)> ask = turn_question();
      if (!ask || !ask(what)) {
        outcome_ = TurnOutcome::GivenUp;
        return;
      }
      // The lock may have been let go while the question was up (a fork, a release).
      if (held().hold != hold) {
        outcome_ = TurnOutcome::GivenUp;
        return;
      }
      ask_at = Clock::now() + std::chrono::milliseconds(busy_wait());
    }
    waiting();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

LockFileTurn::~LockFileTurn() {
  if (current()) (void)set_lock(fd_, F_UNLCK, kTurnByte);   // a lock of its own: no conflict
}

bool LockFileTurn::current() const { return taken() && held().hold == hold_; }

bool MarkTurn::others_hold_mark() const { return !current() || others_hold(fd_, kMarkHeldByte); }

void MarkTurn::hold_mark() {
  // A shared lock no other program keeps out (they take this byte shared only); one the system
  // refuses (no lock left) leaves this program uncounted, as a program without the lock is.
  if (current()) (void)set_lock(fd_, F_RDLCK, kMarkHeldByte);
}

void MarkTurn::let_mark_go() {
  if (current()) (void)set_lock(fd_, F_UNLCK, kMarkHeldByte);   // a lock of its own: no conflict
}

void release_running_lock() {
  Held& h = held();
  for (Lock& l : h.locks) {
    close_fd(l.folder);
    close_fd(l.fd);
  }
  h = {};
}

}  // namespace hrb::files
