#include "runtime/testing/programs.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hrb::testing {

namespace fs = std::filesystem;

namespace {

// Until the child `pid` has stopped (true) or ended (false, `pid` then -1), a minute at most.
bool wait_until_stopped(pid_t& pid) {
  for (int i = 0; pid > 0 && i < 6000; ++i) {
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
  int ws = 0;
  const pid_t r = ::waitpid(pid_, &ws, 0);
  pid_ = -1;
  return r > 0 && WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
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

const std::string& LiveProgram::transcript_until(const std::string& text) {
  for (int i = 0; i < 6000 && told_.find(text) == std::string::npos; ++i) {
    pollfd p{from_, POLLIN, 0};
    if (::poll(&p, 1, 10) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::read(from_, buf, sizeof buf);
    if (n <= 0) break;
    told_.append(buf, static_cast<std::size_t>(n));
  }
  return told_;
}

bool LiveProgram::stopped() { return wait_until_stopped(pid_); }

void LiveProgram::go_on() {
  if (pid_ > 0) ::kill(pid_, SIGCONT);
}

int LiveProgram::to_its_end() {
  ::close(to_);
  to_ = -1;
  transcript_until("\x01never");
  if (pid_ <= 0) return -1;
  int ws = 0;
  const pid_t r = ::waitpid(pid_, &ws, 0);
  pid_ = -1;
  return r > 0 && WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
}

int LiveProgram::quit() {
  say("quit\n");
  return to_its_end();
}

}  // namespace hrb::testing
