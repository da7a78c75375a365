#include "runtime/files/running_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/files/path_map.h"

namespace hrb::files {
namespace fs = std::filesystem;

namespace {
struct Held {
  int fd = -1;
  fs::path path;
};
Held& held() {
  static Held h;
  return h;
}

// An open file description lock on the first byte: its owner is the open file, so no other
// descriptor of the process closing lets it go, and two descriptors conflict like two processes.
bool set_lock(int fd, short type, bool wait = false) {
  struct flock l {};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  l.l_start = 0;
  l.l_len = 1;
  while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &l) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Whether a lock other than this descriptor's own keeps it from locking the file exclusively:
// tried without waiting, and the descriptor's shared lock (when it holds one) taken back at once.
bool alone_on(int fd, bool shared_after) {
  if (!set_lock(fd, F_WRLCK)) return false;
  if (shared_after) (void)set_lock(fd, F_RDLCK);
  else (void)set_lock(fd, F_UNLCK);
  return true;
}
}  // namespace

fs::path running_lock_file(std::string_view control_file) {
  const MappedName m = map_name(control_file);
  if (!m.status.ok()) return {};
  return m.path.parent_path() / "WINNR.LCK";
}

Running hold_running_lock(const fs::path& lock_file) {
  Held& h = held();
  if (lock_file.empty()) return Running::Unavailable;
  if (h.fd >= 0 && h.path == lock_file) return alone_on(h.fd, true) ? Running::Alone : Running::Others;
  release_running_lock();
  const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return Running::Unavailable;
  // Exclusive first: it succeeds only when no other program holds the file.
  const bool alone = alone_on(fd, false);
  if (!set_lock(fd, F_RDLCK)) {
    ::close(fd);
    return Running::Unavailable;
  }
  h.fd = fd;
  h.path = lock_file;
  return alone ? Running::Alone : Running::Others;
}

bool others_running(const fs::path& lock_file) {
  Held& h = held();
  if (h.fd >= 0 && (lock_file.empty() || lock_file == h.path)) return !alone_on(h.fd, true);
  if (lock_file.empty()) return false;
  const int fd = ::open(lock_file.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool others = !alone_on(fd, false);
  ::close(fd);
  return others;
}

void release_running_lock() {
  Held& h = held();
  if (h.fd >= 0) ::close(h.fd);
  h = {};
}

}  // namespace hrb::files
