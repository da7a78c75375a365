#include "runtime/files/group_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "runtime/files/detail.h"
#include "runtime/files/file.h"
#include "runtime/files/lock_bytes.h"
#include "runtime/files/path_map.h"
#include "runtime/files/running_lock.h"

namespace hrb::files {
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct Count {
  int shared = 0;
  int exclusive = 0;
};

struct Folder {
  int fd = -1;
  // The number of the running lock's hold whose descriptor `fd` is (RunningLockFile::hold); 0: a
  // descriptor of its own.
  unsigned running_hold = 0;
  // New each time the folder's holds start afresh: its running lock let go, or a child made by
  // fork (`running_hold` tells the first apart, not the second: a child's lock file of its own
  // and its parent's are both 0).  A hold of another era is not counted.
  unsigned era = 0;
  // The holds of each byte of the lock file: a group's byte (group_byte) shared and exclusively,
  // a turn's byte (group_turn_byte) exclusively.
  std::map<off_t, Count> counts;
};

struct State {
  pid_t pid = 0;
  std::map<std::string, Folder> folders;
  unsigned eras = 0;   // the last era given to a folder
  GroupRule rule;
  std::function<bool(bool)> ask;
};

std::recursive_mutex& mutex() {
  static std::recursive_mutex m;
  return m;
}

State& state() {
  static State s;
  // A child made by fork shares its parent's open file descriptions, and with them their locks:
  // it opens the lock files afresh and holds nothing of its parent's.
  // The running lock's descriptors are its own to close (running_lock.h closes them at the fork).
  if (s.pid != ::getpid()) {
    for (auto& [path, f] : s.folders)
      if (f.fd >= 0 && f.running_hold == 0) ::close(f.fd);
    s.folders.clear();
    s.pid = ::getpid();
  }
  return s;
}

bool holds_nothing(const Folder& f) {
  for (const auto& [byte, c] : f.counts)
    if (c.shared + c.exclusive != 0) return false;
  return true;
}

// Whether the process holds a group of `f` whose byte lies above `byte`.
bool holds_group_above(const Folder& f, off_t byte) {
  for (auto it = f.counts.upper_bound(byte); it != f.counts.end() && it->first <= detail::group_byte(detail::kLastGroup); ++it)
    if (it->second.shared + it->second.exclusive != 0) return true;
  return false;
}

// The lock file of `folder`, opened once; -1 when it cannot be made (a folder that takes no
// files: nothing there is ever committed either).
Folder& folder_of(const fs::path& folder) {
  // One lock file description per folder, however the folder is spelt: two would lock against
  // each other within the process.
  std::error_code ec;
  fs::path key = fs::weakly_canonical(folder, ec);
  if (ec) key = fs::absolute(folder).lexically_normal();
  State& s = state();
  Folder& f = s.folders[key.string()];
  // On the folder this program runs on, the locks lie on the file its running lock holds: the one
  // the other programs at work hold, even when the folder's entry of it was removed.  The
  // folder's descriptor, by what it is and what the running lock holds now:
  //   the running lock's, of a hold let go since      -> forgotten with its counts: its locks went with it
  //   its own lock file, nothing on it, the lock held -> closed: the locks after go with the running lock
  //   none (so too after either)                      -> the running lock's when it is held, else its own
  const RunningLockFile running = running_lock_descriptor(key);
  if (f.running_hold != 0 && f.running_hold != running.hold) f = Folder{};
  if (f.running_hold == 0 && f.fd >= 0 && running.fd >= 0 && holds_nothing(f)) {
    ::close(f.fd);
    f.fd = -1;
  }
  if (f.era == 0) f.era = ++s.eras;
  if (f.fd < 0 && running.fd >= 0) {
    f.fd = running.fd;
    f.running_hold = running.hold;
  }
  if (f.fd < 0) f.fd = ::open((key / "WINNR.LCK").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  return f;
}

// One try, without waiting, for the lock `type` (F_RDLCK, F_WRLCK, F_UNLCK) on byte `at`: 0, or
// the system's error (EAGAIN or EACCES when another program holds the byte).
int byte_lock_error(int fd, off_t at, short type) {
  struct flock l {};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  l.l_start = at;
  l.l_len = 1;
  while (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}
// The same on group n's byte.
int lock_error(int fd, int n, short type) { return byte_lock_error(fd, detail::group_byte(n), type); }
bool set_lock(int fd, int n, short type) { return lock_error(fd, n, type) == 0; }

// A lock refused because another program holds the byte, not because the call failed.
bool held_elsewhere(int err) { return err == EAGAIN || err == EACCES; }

// A lock call on the lock file of `folder` that the system failed with `err`: noted as the lock it
// was (failed_call.h), its status the system's error.
FileStatus lock_failure(const fs::path& folder, int err) {
  detail::note_failed_call(FailedCall::Kind::Lock, err, folder / "WINNR.LCK");
  return detail::of_noted_call(status_of_errno(err));
}

// Tries `attempt` until it succeeds: the question after half a second and then after each
// further busy wait; without a question, up to `limit`.  A short random pause between tries, so
// that two programs that both wait do not keep meeting.
FileStatus wait_for(bool commit, std::chrono::milliseconds limit, const std::function<bool()>& attempt) {
  const auto start = Clock::now();
  auto next_question = start + std::chrono::milliseconds(500);
  thread_local std::minstd_rand jitter(static_cast<unsigned>(::getpid()));
  for (;;) {
    if (attempt()) return status::kOk;
    const auto now = Clock::now();
    const std::function<bool(bool)> ask = state().ask;
    if (ask) {
      if (now >= next_question) {
        if (!ask(commit)) return status::kLocked;
        next_question = Clock::now() + std::chrono::milliseconds(busy_wait());
      }
    } else if (now - start >= limit) {
      return status::kLocked;
    }
    waiting();
    std::this_thread::sleep_for(std::chrono::microseconds(500 + jitter() % 1500));
  }
}

}  // namespace

void set_group_rule(GroupRule rule) {
  std::lock_guard<std::recursive_mutex> lock(mutex());
  state().rule = std::move(rule);
}

void clear_group_rule() { set_group_rule({}); }

void set_group_wait_question(std::function<bool(bool commit)> ask) {
  std::lock_guard<std::recursive_mutex> lock(mutex());
  state().ask = std::move(ask);
}

GroupHold& GroupHold::operator=(GroupHold&& o) noexcept {
  if (this != &o) {
    release();
    folder_ = std::move(o.folder_);
    n_ = o.n_;
    era_ = o.era_;
    o.n_ = 0;
  }
  return *this;
}

FileStatus GroupHold::take(const fs::path& file) {
  release();
  std::lock_guard<std::recursive_mutex> lock(mutex());
  const GroupRule rule = state().rule;
  if (!rule.group_of) return status::kOk;
  const int n = rule.group_of(file);
  if (n <= 0 || n > detail::kLastGroup) return status::kOk;
  const fs::path folder = file.parent_path();
  Folder& f = folder_of(folder);
  if (f.fd < 0) return status::kOk;
  Count& c = f.counts[detail::group_byte(n)];
  if (c.shared + c.exclusive == 0) {
    // The first hold of this process: a commit under way is waited for, one a killed program
    // left is finished (under the exclusive lock, which only one program gets) before anything
    // of the group is read.  Others that hold the group shared while such a commit is there
    // could not finish it either: after the busy wait the group is read as it stands.  Only
    // another program's exclusive hold is waited for and told as the group in use ("93"); a lock
    // call the system fails is told as its error at once, as ExclusiveByte tells it.
    const auto give_up = Clock::now() + std::chrono::milliseconds(busy_wait());
    int err = 0;
    const FileStatus st = wait_for(false, std::chrono::milliseconds(busy_wait()), [&] {
      err = lock_error(f.fd, n, F_RDLCK);
      if (err != 0) return !held_elsewhere(err);
      if (!rule.unfinished || !rule.unfinished(folder, n)) return true;
      if (set_lock(f.fd, n, F_WRLCK)) {
        // Held exclusively while it is finished (the finishing commit's own hold nests in it).
        ++c.exclusive;
        (void)rule.finish(folder, n);
        --c.exclusive;
        (void)set_lock(f.fd, n, F_RDLCK);
        return true;
      }
      if (Clock::now() >= give_up) return true;
      (void)set_lock(f.fd, n, F_UNLCK);
      return false;
    });
    if (!st.ok()) return st;
    if (err != 0) return lock_failure(folder, err);
  }
  ++c.shared;
  folder_ = folder;
  n_ = n;
  era_ = f.era;
  return status::kOk;
}

void GroupHold::release() {
  if (n_ == 0) return;
  std::lock_guard<std::recursive_mutex> lock(mutex());
  Folder& f = folder_of(folder_);
  // A hold let go with the running lock is counted no more.
  if (era_ == f.era) {
    Count& c = f.counts[detail::group_byte(n_)];
    if (c.shared > 0 && --c.shared == 0 && c.exclusive == 0 && f.fd >= 0) (void)set_lock(f.fd, n_, F_UNLCK);
  }
  n_ = 0;
}

GroupRead::GroupRead(std::string_view name) {
  const MappedName m = map_name(name);
  status_ = m.status.ok() ? hold_.take(m.path) : m.status;
}

FileStatus ExclusiveByte::take() { return take(Tries::Waiting); }
FileStatus ExclusiveByte::try_take() { return take(Tries::Once); }

FileStatus ExclusiveByte::take(Tries tries) {
  if (held_) return status::kOk;
  std::lock_guard<std::recursive_mutex> lock(mutex());
  // No byte, or a folder that takes no lock file: nothing to lock, and nothing counted (no era of
  // a folder is 0, so giving it back gives back nothing, even once the folder has a lock file).
  held_ = true;
  era_ = 0;
  if (byte_ < 0) return status::kOk;
  Folder& f = folder_of(folder_);
  if (f.fd < 0) return status::kOk;
  held_ = false;
  // Two groups are taken in the order of their numbers: a process that holds a group numbered
  // above this one (the menus' hold of their company) tries this one once and never waits for it.
  // So two programs, each holding its own company and committing the other's (each deleting the
  // other's company from its list), never wait for each other: the one out of the order is
  // refused at once, the other waits for the first to let its company go.
  if (wait_.order == Wait::Order::GroupNumbers && holds_group_above(f, byte_)) tries = Tries::Once;
  if (f.counts[byte_].exclusive == 0) {
    // This program's own shared hold of the byte, if any, turns into the exclusive one once no
    // other program holds it.  Only another program's hold is waited for and told as the byte in
    // use ("93"); a lock the system fails (an input-output error, no locks left) is told as that
    // error at once: the byte is not held, and no caller may take it for one in use.
    int err = byte_lock_error(f.fd, byte_, F_WRLCK);
    if (held_elsewhere(err)) {
      if (tries == Tries::Once) return status::kLocked;
      if (wait_.before == Wait::Before::CommitAll)
        if (const FileStatus c = commit_all(); !c.ok()) return c;
      auto attempt = [&] {
        err = byte_lock_error(f.fd, byte_, F_WRLCK);
        return !held_elsewhere(err);
      };
      const auto limit = std::chrono::milliseconds(static_cast<long long>(wait_.busy_waits) * busy_wait());
      if (const FileStatus st = wait_for(wait_.asked == Wait::Asked::AsCommit, limit, attempt); !st.ok()) return st;
    }
    if (err != 0) return lock_failure(folder_, err);
  }
  ++f.counts[byte_].exclusive;
  held_ = true;
  era_ = f.era;
  return status::kOk;
}

void ExclusiveByte::release() {
  if (!held_) return;
  held_ = false;
  if (era_ == 0) return;
  std::lock_guard<std::recursive_mutex> lock(mutex());
  Folder& f = folder_of(folder_);
  // A hold let go with the running lock is counted no more.
  if (f.fd < 0 || era_ != f.era) return;
  Count& c = f.counts[byte_];
  if (c.exclusive > 0 && --c.exclusive == 0) (void)byte_lock_error(f.fd, byte_, c.shared > 0 ? F_RDLCK : F_UNLCK);
}

GroupCommit::GroupCommit(fs::path folder, int n)
    : ExclusiveByte(std::move(folder), detail::group_byte(n),
                    {.asked = Wait::Asked::AsCommit, .busy_waits = 12, .order = Wait::Order::GroupNumbers}) {}

GroupTurn::GroupTurn(fs::path folder, int n)
    : ExclusiveByte(std::move(folder), n >= 1 && n <= detail::kLastGroup ? detail::group_turn_byte(n) : off_t{-1},
                    {.asked = Wait::Asked::AsOpen, .busy_waits = 1, .before = Wait::Before::CommitAll}) {}

}  // namespace hrb::files
