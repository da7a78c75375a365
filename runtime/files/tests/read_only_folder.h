// A folder seen read-only, for tests of what a program does on a data folder it cannot write: a
// child process runs the test's body while the folder is read-only to it, and hands back what
// the body returns.  Run as root (who writes anywhere, whatever the permissions say), the child
// takes a mount namespace of its own and mounts the folder read-only there; otherwise the
// folder's and its files' write permissions are taken away while the child runs.
//
//   const std::optional<std::string> told = files::testing::in_read_only(h.path("DATA"), [&] {
//     h.open("HRB010.DLL", "HRB010");
//     return h.last_box_text();
//   });
//   if (!told) GTEST_SKIP() << "no read-only folder can be made here";
//
// And files whose modes bind (as_a_user): a file of mode 000 that the test's body cannot read, one
// of 0444 that it cannot write, and, run as root, one of another user's.  Run as root, the body
// goes in a child that has become nobody, to whom the folder is handed first (but for the files
// named another user's); otherwise it runs in a child as it is.  The child keeps its way to the
// program folder (the module libraries, the support libraries, the help and the layouts a body
// opens by name) however the folders above it are closed to nobody (a checkout in root's home or
// in a folder of mode 0700): it opens the folder before it changes user and names it through
// that descriptor afterwards.  The folder handed over is reached by nobody at its own name
// whatever TMPDIR is: when a folder above it is closed to nobody (a TMPDIR of mode 0700, as a
// login is given one by some systems), the child takes a mount namespace of its own and lays an
// open folder over the closed one, holding only the way down to the folder handed over.  When
// that cannot be done the test fails at once, saying so.
//
// What the body records as failures (an EXPECT, an unexpected message box) counts in the test as
// if the body had run in it: the child hands each failure back, and the test records it again at
// the same file and line.  A body that throws, or a child that ends otherwise than by handing its
// result back, fails the test too.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/platform/environment.h"

namespace hrb::files::testing {

namespace child_detail {

// What the child writes to its parent: a tag, a length and that many bytes, again and again.
enum Tag : char { Failure = 'F', Result = 'R', NotBecome = 'B', Threw = 'T' };

inline void put(std::string& out, Tag tag, const std::string& bytes) {
  const std::uint64_t n = bytes.size();
  out += static_cast<char>(tag);
  out.append(reinterpret_cast<const char*>(&n), sizeof n);
  out += bytes;
}

inline bool take(const std::string& in, std::size_t& at, Tag& tag, std::string& bytes) {
  std::uint64_t n = 0;
  if (in.size() - at < 1 + sizeof n) return false;
  tag = static_cast<Tag>(in[at]);
  std::memcpy(&n, in.data() + at + 1, sizeof n);
  at += 1 + sizeof n;
  if (in.size() - at < n) return false;
  bytes = in.substr(at, n);
  at += n;
  return true;
}

inline std::string errno_text() { return std::strerror(errno); }

}  // namespace child_detail

// `body` run in a child once `become` (in the child) has made it what the test needs; what the
// body returns.  Nothing when `become` failed (`not_become` then says why: `become` returns the
// reason, empty when the child is ready) or when the body did not end by returning; the last
// fails the test.
inline std::optional<std::string> in_a_child(const std::function<std::string()>& become, const std::function<std::string()>& body,
                                            std::string& not_become) {
  using namespace child_detail;
  not_become.clear();
  int out[2];
  if (::pipe(out) != 0) {
    ADD_FAILURE() << "the test's child process cannot be made: pipe: " << errno_text();
    return std::nullopt;
  }
  std::fflush(nullptr);   // nothing buffered before the fork is written twice
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "the test's child process cannot be made: fork: " << errno_text();
    ::close(out[0]);
    ::close(out[1]);
    return std::nullopt;
  }
  if (child == 0) {
    ::close(out[0]);
    std::string told;
    {
      // The body's failures go to the parent, which records them; here they would be lost.
      ::testing::TestPartResultArray parts;
      Tag tag = Result;
      std::string what;
      {
        const ::testing::ScopedFakeTestPartResultReporter keep(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &parts);
        try {
          what = become();
          if (!what.empty()) tag = NotBecome;
          else what = body();
        } catch (const std::exception& e) {
          tag = Threw;
          what = e.what();
        } catch (...) {
          tag = Threw;
          what = "an exception that is no std::exception";
        }
      }
      for (int i = 0; i < parts.size(); ++i) {
        const ::testing::TestPartResult& p = parts.GetTestPartResult(i);
        if (!p.failed()) continue;
        put(told, Failure, std::string(p.file_name() ? p.file_name() : "") + '\0' + std::to_string(p.line_number()) + '\0' +
                               p.message());
      }
      put(told, tag, what);
    }
    for (std::size_t at = 0; at < told.size();) {
      const ssize_t n = ::write(out[1], told.data() + at, told.size() - at);
      if (n <= 0) ::_exit(5);
      at += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(out[1]);
  std::string heard;
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) heard.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  std::optional<std::string> result;
  bool ended = false;
  Tag tag;
  std::string bytes;
  for (std::size_t at = 0; !ended && take(heard, at, tag, bytes);) {
    switch (tag) {
      case Failure: {
        const std::size_t a = bytes.find('\0'), b = bytes.find('\0', a + 1);
        const std::string file = bytes.substr(0, a);
        const int line = std::atoi(bytes.substr(a + 1, b - a - 1).c_str());
        std::string message = bytes.substr(b + 1);
        if (message.starts_with("Failed\n")) message.erase(0, 7);   // ADD_FAILURE's own heading, which the parent's gives again
        if (file.empty()) ADD_FAILURE() << "in the test's child process: " << message;
        else ADD_FAILURE_AT(file.c_str(), line) << "in the test's child process: " << message;
        break;
      }
      case Result:
        result = bytes;
        ended = true;
        break;
      case NotBecome:
        not_become = bytes;
        ended = true;
        break;
      case Threw:
        ADD_FAILURE() << "the test's body, run in a child process, threw: " << bytes;
        ended = true;
        break;
    }
  }
  int ws = 0;
  if (::waitpid(child, &ws, 0) != child || !WIFEXITED(ws) || WEXITSTATUS(ws) != 0 || !ended) {
    ADD_FAILURE() << "the test's child process ended "
                  << (WIFSIGNALED(ws) ? "by signal " + std::to_string(WTERMSIG(ws))
                                      : "with status " + std::to_string(WIFEXITED(ws) ? WEXITSTATUS(ws) : -1))
                  << (ended ? "" : " before it handed its body's result back");
    return std::nullopt;
  }
  return result;
}

inline std::optional<std::string> in_read_only(const std::filesystem::path& folder, const std::function<std::string()>& body) {
  namespace fs = std::filesystem;
  const bool root = ::geteuid() == 0;
  std::vector<std::pair<fs::path, fs::perms>> kept;
  if (!root) {
    for (const auto& e : fs::recursive_directory_iterator(folder)) kept.emplace_back(e.path(), e.status().permissions());
    kept.emplace_back(folder, fs::status(folder).permissions());
    for (const auto& [p, perms] : kept)
      fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
  }
  std::string not_read_only;   // the callers pass over a test whose folder cannot be made read-only
  const std::optional<std::string> r = in_a_child(
      [&]() -> std::string {
        if (root && (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                     ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                     ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0))
          return "no read-only mount: " + child_detail::errno_text();
        // Read-only it must be, or the test would prove nothing.
        return std::ofstream((folder / "probe.tmp").string()) ? "the folder is still written" : "";
      },
      body, not_read_only);
  for (const auto& [p, perms] : kept) fs::permissions(p, perms);
  return r;
}

namespace user_detail {

constexpr uid_t kNobody = 65534;

// Whether the user `uid` reaches `path` (it and every folder above it searchable to them), asked
// of a child process that has become them.
inline bool reaches(uid_t uid, const std::filesystem::path& path) {
  const pid_t probe = ::fork();
  if (probe == 0)
    ::_exit(::setgroups(0, nullptr) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0 && ::access(path.c_str(), X_OK) == 0 ? 0 : 1);
  int ws = 0;
  return probe > 0 && ::waitpid(probe, &ws, 0) == probe && WIFEXITED(ws) && WEXITSTATUS(ws) == 0;
}

// In this process (root, about to become `uid`): `folder` reached by `uid` at its own name.
// When a folder above it is closed to them, the process takes a mount namespace of its own,
// lays an empty open folder over the topmost closed one, makes the way down to `folder` in it
// and mounts `folder` itself at its end; nothing else of the closed folder is seen here.
// Returns why that cannot be done, empty when it is done.
inline std::string open_the_way(uid_t uid, const std::filesystem::path& given) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(fs::absolute(given), ec);
  const std::string whose = "the test's folder " + folder.string() + ", handed to the user nobody";
  if (ec) return whose + ", has no name of its own: " + ec.message();
  if (reaches(uid, folder)) return {};
  fs::path closed, way;
  for (const fs::path& part : folder) {
    way /= part;
    if (!reaches(uid, way)) {
      closed = way;
      break;
    }
  }
  if (closed.empty() || closed == folder || closed == folder.root_path())
    return whose + ", is closed to them (" + (closed.empty() ? folder : closed).string() + " is not searchable by them)";
  const std::string why = whose + ", lies in " + closed.string() +
                          ", which they may not enter (as a TMPDIR of mode 0700 is, and a folder in one)," +
                          " and the way to it cannot be opened in a mount namespace of the test's own: ";
  if (::unshare(CLONE_NEWNS) != 0) return why + "unshare: " + child_detail::errno_text();
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return why + "mount: " + child_detail::errno_text();
  // Opened in the namespace's own mounts (a mount of another namespace cannot be bound here).
  const int kept = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (kept < 0) return why + "open: " + child_detail::errno_text();
  if (::mount("tmpfs", closed.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0)
    return why + "mount of an open folder over " + closed.string() + ": " + child_detail::errno_text();
  fs::path down = closed;
  for (const fs::path& part : folder.lexically_relative(closed)) {
    down /= part;
    if (::mkdir(down.c_str(), 0755) != 0 && errno != EEXIST) return why + "mkdir " + down.string() + ": " + child_detail::errno_text();
  }
  const std::string source = "/proc/self/fd/" + std::to_string(kept);
  if (::mount(source.c_str(), folder.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
    return why + "bind mount: " + child_detail::errno_text();
  ::close(kept);
  return {};
}

}  // namespace user_detail

// `theirs`: files the folder holds that stay root's, another user's to the body (root only; as
// another user the test has no second user to give them to).  A folder that cannot be handed to
// nobody, or that nobody cannot reach, fails the test, saying which and why, and gives nothing.
inline std::optional<std::string> as_a_user(const std::filesystem::path& folder, const std::function<std::string()>& body,
                                            const std::vector<std::filesystem::path>& theirs = {}) {
  using user_detail::kNobody;
  const bool root = ::geteuid() == 0;
  if (root) {
    std::string unhanded;
    if (::chown(folder.c_str(), kNobody, kNobody) != 0) unhanded = folder.string() + ": " + child_detail::errno_text();
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
      std::error_code ec;
      const bool other = std::any_of(theirs.begin(), theirs.end(), [&](const auto& t) { return std::filesystem::equivalent(t, e.path(), ec); });
      if (::lchown(e.path().c_str(), other ? 0 : kNobody, other ? 0 : kNobody) != 0 && unhanded.empty())
        unhanded = e.path().string() + ": " + child_detail::errno_text();
    }
    if (!unhanded.empty()) {
      ADD_FAILURE() << "the test's folder cannot be handed to the user nobody: chown " << unhanded;
      return std::nullopt;
    }
  }
  std::string not_nobody;
  std::optional<std::string> r = in_a_child(
      [&]() -> std::string {
        if (!root) return {};
        // A descriptor's name in /proc/self/fd leads to its folder past the folders above it.
        const std::filesystem::path program_folder = platform::program_folder();
        const int program = ::open(program_folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (program < 0) return "the program folder " + program_folder.string() + " cannot be opened: " + child_detail::errno_text();
        if (std::string why = user_detail::open_the_way(kNobody, folder); !why.empty()) return why;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
          return "the test's child process cannot become the user nobody: " + child_detail::errno_text();
        platform::set_program_folder("/proc/self/fd/" + std::to_string(program));
        if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
          return "the user nobody cannot read and write the test's folder " + folder.string() + ": " + child_detail::errno_text();
        return {};
      },
      body, not_nobody);
  if (!not_nobody.empty()) ADD_FAILURE() << not_nobody;
  return r;
}

}  // namespace hrb::files::testing
