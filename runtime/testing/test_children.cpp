// Linked into every test program (hrb_add_test): each child made by fork there is killed by the
// system when the process that made it ends (runtime/testing/forked.h).
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

const pid_t test_process = ::getpid();
pid_t forking = 0;   // the process about to fork

void before_fork() { forking = ::getpid(); }

void in_the_child() {
  // Only the test's own children: a child's children are its own (a program started detached by
  // a double fork is meant to outlive the child that started it).
  if (forking != test_process) return;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The test may have ended between the fork and the call: then no signal comes.
  if (::getppid() != forking) ::_exit(1);
}

[[maybe_unused]] const int registered = ::pthread_atfork(&before_fork, nullptr, &in_the_child);

}  // namespace
