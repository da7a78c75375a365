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
// that descriptor afterwards.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/platform/environment.h"

namespace hrb::files::testing {

// `body` run in a child once `become` (in the child) has made it what the test needs; what the
// body returns, or nothing when `become` failed or the child did not end by itself.
inline std::optional<std::string> in_a_child(const std::function<bool()>& become, const std::function<std::string()>& body) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    if (!become()) ::_exit(3);
    const std::string r = body();
    if (::write(out[1], r.data(), r.size()) != static_cast<ssize_t>(r.size())) ::_exit(5);
    ::_exit(0);
  }
  ::close(out[1]);
  std::string r;
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) r.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int ws = 0;
  if (child <= 0 || ::waitpid(child, &ws, 0) != child || !WIFEXITED(ws) || WEXITSTATUS(ws) != 0) return std::nullopt;
  return r;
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
  const std::optional<std::string> r = in_a_child(
      [&] {
        if (root && (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                     ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                     ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0))
          return false;
        // Read-only it must be, or the test would prove nothing.
        return !std::ofstream((folder / "probe.tmp").string());
      },
      body);
  for (const auto& [p, perms] : kept) fs::permissions(p, perms);
  return r;
}

// `theirs`: files the folder holds that stay root's, another user's to the body (root only; as
// another user the test has no second user to give them to).
inline std::optional<std::string> as_a_user(const std::filesystem::path& folder, const std::function<std::string()>& body,
                                            const std::vector<std::filesystem::path>& theirs = {}) {
  constexpr uid_t kNobody = 65534;
  const bool root = ::geteuid() == 0;
  if (root) {
    bool handed = ::chown(folder.c_str(), kNobody, kNobody) == 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
      std::error_code ec;
      const bool other = std::any_of(theirs.begin(), theirs.end(), [&](const auto& t) { return std::filesystem::equivalent(t, e.path(), ec); });
      handed = ::lchown(e.path().c_str(), other ? 0 : kNobody, other ? 0 : kNobody) == 0 && handed;
    }
    if (!handed) return std::nullopt;
  }
  return in_a_child(
      [&] {
        if (!root) return true;
        // A descriptor's name in /proc/self/fd leads to its folder past the folders above it.
        const int program = ::open(platform::program_folder().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (program < 0 || ::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return false;
        platform::set_program_folder("/proc/self/fd/" + std::to_string(program));
        return true;
      },
      body);
}

}  // namespace hrb::files::testing
