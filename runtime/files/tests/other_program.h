// Another program at work on a data folder, for tests: a child process that holds the running
// lock from its construction until it is destroyed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/files/running_lock.h"

namespace hrb::files::testing {

class OtherProgram {
 public:
  explicit OtherProgram(const std::filesystem::path& lock_file) {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(stop_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(stop_[1]);
      ::close(ready[0]);
      char c = hold_running_lock(lock_file) == Running::Unavailable ? 0 : 1;
      if (::write(ready[1], &c, 1) != 1) _exit(2);
      if (::read(stop_[0], &c, 1) < 0) _exit(3);   // until the parent closes its end
      _exit(0);
    }
    char c = 0;
    held_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c == 1;
    ::close(ready[0]);
    ::close(ready[1]);
    ::close(stop_[0]);
  }
  ~OtherProgram() { end(); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  // Whether the child holds the lock.
  bool holds() const { return held_; }
  // The program ends (its lock goes with it).
  void end() {
    if (pid_ <= 0) return;
    ::close(stop_[1]);
    int ws = 0;
    ::waitpid(pid_, &ws, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int stop_[2] = {-1, -1};
  bool held_ = false;
};

}  // namespace hrb::files::testing
