#include "runtime/files/writeback.h"

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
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
void start_now(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;   // no journal (yet): nothing to write
  (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  ::close(fd);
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
#endif

}  // namespace hrb::files::detail
