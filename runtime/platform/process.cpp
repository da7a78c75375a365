#include "runtime/platform/process.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/platform/environment.h"
#include "runtime/text/text.h"

namespace hrb::platform {
namespace {

ProgramStarter g_starter;

bool executable(const std::filesystem::path& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

// The host file of a program name: a name with a folder as it is; a bare name from the current
// folder, then the program folder, then the PATH.
std::filesystem::path resolve(const std::string& utf8) {
  std::filesystem::path p(utf8);
  if (utf8.find('/') != std::string::npos) return executable(p) ? p : std::filesystem::path();
  if (executable(std::filesystem::current_path() / p)) return std::filesystem::current_path() / p;
  if (executable(program_folder() / p)) return program_folder() / p;
  if (const char* path = std::getenv("PATH")) {
    std::string_view rest(path);
    while (!rest.empty()) {
      std::size_t colon = rest.find(':');
      std::string_view dir = rest.substr(0, colon);
      if (!dir.empty() && executable(std::filesystem::path(dir) / p)) return std::filesystem::path(dir) / p;
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  return {};
}

std::vector<char*> argv_of(const std::string& file, std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(file.c_str()));
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

void set_program_starter(ProgramStarter starter) { g_starter = std::move(starter); }

int start_program(const std::string& program, const std::vector<std::string>& args, Window window) {
  if (g_starter) return g_starter(program, args, window);
  std::string name(text::rtrim(program));
  std::filesystem::path file = resolve(to_utf8(name));
  if (file.empty()) return -1;
  std::string file_s = file.string();
  std::vector<std::string> host_args;
  for (const std::string& a : args) host_args.push_back(to_utf8(a));
  std::vector<char*> argv = argv_of(file_s, host_args);

  // Two forks: the grandchild runs the program and is adopted by init, so it is never left as a
  // zombie of ours; a close-on-exec pipe reports a failed exec.
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return -2;
  pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return -2;
  }
  if (child == 0) {
    ::close(fds[0]);
    ::setsid();
    pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    if (window == Window::Hidden) {
      int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
      }
    }
    ::execv(file_s.c_str(), argv.data());
    int err = errno;
    ssize_t ignored = ::write(fds[1], &err, sizeof err);
    (void)ignored;
    ::_exit(127);
  }
  ::close(fds[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  while ((n = ::read(fds[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  ::close(fds[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -2;
  return n > 0 ? -2 : 0;
}

int run_and_wait(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> a = args;
  std::vector<char*> argv = argv_of(program, a);
  pid_t child = ::fork();
  if (child < 0) return -2;
  if (child == 0) {
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -2;
  }
  if (!WIFEXITED(status)) return -2;
  return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
}

}  // namespace hrb::platform
