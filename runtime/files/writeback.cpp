#include "runtime/files/writeback.h"

#if defined(__linux__)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <system_error>

namespace hrb::files::detail {

#if defined(__linux__)
namespace {
// The files waiting for their start, and the thread that starts them one after the other.  The
// thread is waited for at the latest when the program ends (the future is destroyed first).
struct Starts {
  std::mutex lock;
  std::deque<std::string> waiting;
  bool running = false;
  std::future<void> worker;
};
Starts& starts() {
  static Starts s;
  return s;
}

// Only a start: the call does not wait for the writes to finish (handing the pages to the disk
// can take tens of milliseconds, which is why it is done off the writing thread).  A failure
// changes nothing: the commit's own sync reports what cannot be written.
//
// It is started on a descriptor SQLite already has open on the file, found by the file's
// identity among this process's descriptors, never on one opened and closed here: the close of
// any descriptor of a file lets go every record lock the process holds on it (SQLite's locks are
// such), and the batch's unit would lose its write lock to other programs.  A descriptor closed
// and reused meanwhile only has the writing of another file started.
void start_now(const std::string& path) {
  struct stat want {};
  if (::stat(path.c_str(), &want) != 0) return;   // no journal (yet): nothing to write
  DIR* fds = ::opendir("/proc/self/fd");
  if (!fds) return;
  const int own = ::dirfd(fds);
  while (const dirent* e = ::readdir(fds)) {
    char* end = nullptr;
    const long fd = std::strtol(e->d_name, &end, 10);
    if (end == e->d_name || *end != '\0' || fd == own) continue;
    struct stat st {};
    if (::fstat(static_cast<int>(fd), &st) == 0 && st.st_dev == want.st_dev && st.st_ino == want.st_ino) {
      (void)::sync_file_range(static_cast<int>(fd), 0, 0, SYNC_FILE_RANGE_WRITE);
      break;
    }
  }
  ::closedir(fds);
}

void drain() {
  Starts& s = starts();
  for (;;) {
    std::string path;
    {
      std::lock_guard<std::mutex> l(s.lock);
      if (s.waiting.empty()) {
        s.running = false;
        return;
      }
      path = std::move(s.waiting.front());
      s.waiting.pop_front();
    }
    start_now(path);
  }
}
}  // namespace

void wait_for_writeback() {
  std::future<void> worker;
  {
    std::lock_guard<std::mutex> l(starts().lock);
    if (!starts().worker.valid()) return;
    worker = std::move(starts().worker);
  }
  worker.wait();
}

void start_writeback(const std::filesystem::path& p) {
  Starts& s = starts();
  std::lock_guard<std::mutex> l(s.lock);
  for (std::string f : {p.string(), p.string() + "-journal"})
    if (std::find(s.waiting.begin(), s.waiting.end(), f) == s.waiting.end()) s.waiting.push_back(std::move(f));
  if (s.running) return;
  try {
    if (s.worker.valid()) s.worker.wait();   // ended: it let `running` go
    s.worker = std::async(std::launch::async, drain);
    s.running = true;
  } catch (const std::system_error&) {
    s.waiting.clear();   // no thread to spare: the commit writes everything, as it would anyway
  }
}
#else
void start_writeback(const std::filesystem::path&) {}
void wait_for_writeback() {}
#endif

}  // namespace hrb::files::detail
