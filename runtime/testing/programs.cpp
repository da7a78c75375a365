#include "runtime/testing/programs.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace hrb::testing {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The longest any wait for another program lasts: past it the test fails, saying what it waited
// for, rather than hang until CTest's timeout.
constexpr std::chrono::seconds kLongestWait{60};

// Whether the child `pid` is stopped now (a stop point, SIGSTOP): its state in /proc.  A child
// just let go on may show it for a moment: only a stop that lasts a second counts (StopWatch).
bool stopped_now(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // "pid (name) S ...": the state after the name's closing bracket.
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && (line[close + 2] == 'T' || line[close + 2] == 't');
}

// Whether a child has been stopped for a second on end, looked at again and again.
class StopWatch {
 public:
  bool stopped(pid_t pid) {
    if (!stopped_now(pid)) {
      since_ = kNotStopped;
      return false;
    }
    if (since_ == kNotStopped) since_ = Clock::now();
    return Clock::now() - since_ >= std::chrono::seconds(1);
  }

 private:
  static constexpr Clock::time_point kNotStopped = Clock::time_point::min();
  Clock::time_point since_ = kNotStopped;
};

// The child `pid` waited for to its end, kLongestWait at most: its exit status, or -1 (killed, or
// stopped at its stop point or still running at the limit, then killed: a failure of the test,
// with `what` it is).  `pid` becomes -1.
int reaped(pid_t& pid, const char* what) {
  if (pid <= 0) return -1;
  int ws = 0;
  pid_t r = 0;
  StopWatch watch;
  for (const auto until = Clock::now() + kLongestWait; (r = ::waitpid(pid, &ws, WNOHANG)) == 0;) {
    if (const bool stopped = watch.stopped(pid); stopped || Clock::now() >= until) {
      ADD_FAILURE() << what << " did not end" << (stopped ? ": it is stopped at its stop point" : " within a minute")
                    << "; it is killed";
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      pid = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid = -1;
  return r > 0 && WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
}

// Until the child `pid` has stopped (true) or ended (false, `pid` then -1), a minute at most.
bool wait_until_stopped(pid_t& pid) {
  for (const auto until = Clock::now() + kLongestWait; pid > 0 && Clock::now() < until;) {
    int ws = 0;
    const pid_t r = ::waitpid(pid, &ws, WUNTRACED | WNOHANG);
    if (r == pid && WIFSTOPPED(ws)) return true;
    if (r != 0) {
      pid = -1;
      return false;
    }
    ::usleep(10000);
  }
  return false;
}

}  // namespace

ProgramStopped::ProgramStopped(const std::string& program, const fs::path& dir, const std::vector<std::string>& args,
                               const char* stop_at) {
  const fs::path built = fs::path(HRB_PROGRAM_DIR) / program;
  fs::path run = built;
  if (program != "winnr-drive") {
    run = dir / program;
    fs::copy_file(built, run, fs::copy_options::overwrite_existing);
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::setenv("HRB_STOP_AT", stop_at, 1);
    ::setenv("LD_LIBRARY_PATH", HRB_PROGRAM_DIR, 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    std::vector<char*> argv{const_cast<char*>(run.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(run.c_str(), argv.data());
    ::_exit(127);
  }
  // It stops within moments; a program that never gets there (it ended, or holds on
  // elsewhere) is given a minute.
  stopped_ = wait_until_stopped(pid_);
}

int ProgramStopped::go_on_to_its_end() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGCONT);
  return reaped(pid_, "the other program");
}

void ProgramStopped::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

LiveProgram::LiveProgram(const fs::path& dir, const char* stop_at) {
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) return;
  // A program that ended early makes a line handed to it a failure of the test (say), never the
  // end of the test's process.
  ::signal(SIGPIPE, SIG_IGN);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    ::setenv("LD_LIBRARY_PATH", HRB_PROGRAM_DIR, 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (stop_at) ::setenv("HRB_STOP_AT", stop_at, 1);
    else ::unsetenv("HRB_STOP_AT");
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::close(in[1]);
    ::close(out[0]);
    const std::string run = std::string(HRB_PROGRAM_DIR) + "/winnr-drive";
    ::execl(run.c_str(), run.c_str(), "--dir", dir.c_str(), "-", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  to_ = in[1];
  from_ = out[0];
}

LiveProgram::~LiveProgram() {
  if (to_ >= 0) ::close(to_);
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (from_ >= 0) ::close(from_);
}

void LiveProgram::say(const std::string& lines) {
  if (to_ >= 0 && ::write(to_, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size())) ADD_FAILURE() << "the other program is gone";
}

LiveProgram::Heard LiveProgram::read_until(const std::string& text) {
  const auto until = Clock::now() + kLongestWait;
  StopWatch watch;
  while (told_.find(text) == std::string::npos) {
    if (from_ < 0) return Heard::Ended;
    pollfd p{from_, POLLIN, 0};
    if (::poll(&p, 1, 10) <= 0) {
      // Nothing more comes from a program held at its stop point, nor after the limit.
      if (pid_ > 0 && watch.stopped(pid_)) return Heard::Stopped;
      if (Clock::now() >= until) return Heard::Nothing;
      continue;
    }
    char buf[4096];
    const ssize_t n = ::read(from_, buf, sizeof buf);
    if (n <= 0) return Heard::Ended;
    told_.append(buf, static_cast<std::size_t>(n));
  }
  return Heard::Text;
}

void LiveProgram::give_up(Heard why, const std::string& text) {
  ADD_FAILURE() << "the other program did not write \"" << text << "\": "
                << (why == Heard::Stopped ? "it is stopped at its stop point" : "nothing came for a minute")
                << "; it is killed.  What it wrote:\n"
                << told_;
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

const std::string& LiveProgram::transcript_until(const std::string& text) {
  if (const Heard h = read_until(text); h == Heard::Stopped || h == Heard::Nothing) give_up(h, text);
  return told_;
}

bool LiveProgram::stopped() { return wait_until_stopped(pid_); }

void LiveProgram::go_on() {
  if (pid_ > 0) ::kill(pid_, SIGCONT);
}

int LiveProgram::to_its_end() {
  if (to_ >= 0) ::close(to_);
  to_ = -1;
  constexpr const char* kItsEnd = "\x01its end";
  if (const Heard h = read_until(kItsEnd); h != Heard::Ended) give_up(h, "its end");
  return reaped(pid_, "the other program");
}

int LiveProgram::quit() {
  say("quit\n");
  return to_its_end();
}

}  // namespace hrb::testing
