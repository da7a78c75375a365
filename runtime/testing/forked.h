// Children a test makes by fork end with their test.
//  - Every test program holds the rule for each child it forks (test_children.cpp, linked into
//    every test by hrb_add_test): the system kills the child when the test's process ends
//    (PR_SET_PDEATHSIG), so that a child waiting for a word from its parent, or stopped at a stop
//    point, never outlives a test whose process ended before it gave the word.  The children's
//    own children are theirs (a program started detached outlives the child that started it).
//  - Forked ends its child with the scope that made it, however the test leaves it (a failed ASSERT
//    returns early): killed and reaped when it is still there.
//
//   testing::Forked child;
//   if (child.pid() == 0) { ... ::_exit(0); }   // the child
//   ASSERT_...                                  // the parent: the child goes with the scope
//   EXPECT_EQ(child.wait(), 0);                 // or waited for to its end
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hrb::testing {

class Forked {
 public:
  Forked() : pid_(::fork()) {}
  ~Forked() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  Forked(const Forked&) = delete;
  Forked& operator=(const Forked&) = delete;

  // 0 in the child, the child's in the parent, -1 when no child was made.
  pid_t pid() const { return pid_; }
  // Waits for the child to end: its exit status, or -1 (killed, or none).
  int wait() {
    if (pid_ <= 0) return -1;
    int ws = 0;
    const pid_t r = ::waitpid(pid_, &ws, 0);
    pid_ = -1;
    return r > 0 && WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
  }

 private:
  pid_t pid_;
};

}  // namespace hrb::testing
