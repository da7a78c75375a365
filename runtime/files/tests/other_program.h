// Another program at work on a data folder, for tests: a child process that holds the running
// lock and the running mark (OtherProgram), or a lock of SQLite's on one keyed file (FileHolder), from its
// construction until it is destroyed.
#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "runtime/files/running_lock.h"

namespace hrb::files::testing {

// A child process that runs `take` (true: it holds what it took) and waits until the parent ends
// it; meanwhile the parent may have it run `then` (ask()), as often as it likes.
class ChildHolding {
 public:
  explicit ChildHolding(const std::function<bool()>& take, const std::function<bool()>& then = {}) {
    if (::pipe(ready_) != 0 || ::pipe(stop_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // Ended by the system should the test's process end first (runtime/testing/forked.h).
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::close(stop_[1]);
      ::close(ready_[0]);
      char c = take() ? 1 : 0;
      if (::write(ready_[1], &c, 1) != 1) _exit(2);
      // Each byte from the parent runs `then`; the parent closing its end ends the child.
      while (::read(stop_[0], &c, 1) == 1) {
        c = then && then() ? 1 : 0;
        if (::write(ready_[1], &c, 1) != 1) _exit(2);
      }
      _exit(0);
    }
    ::close(ready_[1]);
    ::close(stop_[0]);
    char c = 0;
    held_ = pid_ > 0 && ::read(ready_[0], &c, 1) == 1 && c == 1;
  }
  ~ChildHolding() { end(); }
  ChildHolding(const ChildHolding&) = delete;
  ChildHolding& operator=(const ChildHolding&) = delete;

  // Whether the child holds what it took.
  bool holds() const { return held_; }
  // What `then` gives in the child now.
  bool ask() {
    char c = 1;
    return pid_ > 0 && ::write(stop_[1], &c, 1) == 1 && ::read(ready_[0], &c, 1) == 1 && c == 1;
  }
  // The program ends (its lock goes with it).
  void end() {
    if (pid_ <= 0) return;
    ::close(stop_[1]);
    ::close(ready_[0]);
    int ws = 0;
    ::waitpid(pid_, &ws, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int ready_[2] = {-1, -1};
  int stop_[2] = {-1, -1};
  bool held_ = false;
};

// A program at work: its running lock taken and, as its start left it, the running mark held.
class OtherProgram : public ChildHolding {
 public:
  explicit OtherProgram(const std::filesystem::path& lock_file)
      : ChildHolding([&] {
          if (hold_running_lock(lock_file) == Running::Unavailable) return false;
          MarkTurn turn;
          turn.hold_mark();
          return turn.taken();
        }) {}
};

// Another program holding a keyed file (by its host path) in SQLite: `exclusive` its exclusive
// lock (a long commit of its own), otherwise a read transaction's shared lock.
class FileHolder : public ChildHolding {
 public:
  FileHolder(const std::filesystem::path& file, bool exclusive)
      : ChildHolding([&] {
          sqlite3* db = nullptr;
          if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return false;
          if (exclusive) return sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
          return sqlite3_exec(db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
        }) {}
};

}  // namespace hrb::files::testing
