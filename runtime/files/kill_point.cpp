#include "runtime/files/kill_point.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace hrb::files {

std::string_view kill_point_name(Kill point) {
  for (const KillPoint& k : kKillPoints)
    if (k.point == point) return k.name;
  return {};
}

namespace {

// Whether the variable `var` names this point and detail and this is its count-th time.
bool named(const char* var, Kill point, std::string_view detail) {
  const char* at = std::getenv(var);
  if (!at || !*at) return false;
  std::string_view spec(at);
  int nth = 1;
  if (const std::size_t hash = spec.rfind('#'); hash != std::string_view::npos) {
    const std::string_view count = spec.substr(hash + 1);
    std::from_chars(count.data(), count.data() + count.size(), nth);
    spec = spec.substr(0, hash);
  }
  std::string_view name = spec, want_detail;
  if (const std::size_t colon = spec.find(':'); colon != std::string_view::npos) {
    name = spec.substr(0, colon);
    want_detail = spec.substr(colon + 1);
  }
  if (name != kill_point_name(point) || want_detail != detail) return false;
  // Counted per variable, point and detail, from the program's start (the variable is read at
  // each call, so a test that sets it in a child process counts from there).
  static std::mutex m;
  static std::map<std::string, int, std::less<>> reached;
  std::lock_guard<std::mutex> lock(m);
  return ++reached[std::string(var) + "=" + std::string(spec)] == nth;
}

}  // namespace

void kill_point(Kill point, std::string_view detail) {
  if (named("HRB_KILL_AT", point, detail)) ::_exit(9);
  if (named("HRB_STOP_AT", point, detail)) ::raise(SIGSTOP);
  if (named("HRB_DELAY_AT", point, detail)) {
    int ms = 100;
    if (const char* set = std::getenv("HRB_DELAY_MS"); set && *set) std::from_chars(set, set + std::strlen(set), ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

void arm_sqlite_kill_points() {
  // Whether a variable names the point at all (its count is looked at when it is reached).
  const auto names = [](const char* var) {
    const char* at = std::getenv(var);
    const std::string_view want = kill_point_name(Kill::CommitAcross);
    return at && std::string_view(at).substr(0, want.size()) == want;
  };
  static bool armed = false;
  if (armed || (!names("HRB_KILL_AT") && !names("HRB_STOP_AT"))) return;
  // The system's own file layer, with its deletions looked at first: a super-journal's name ends
  // in "-mj" and nine hex digits.
  static sqlite3_vfs vfs = *sqlite3_vfs_find(nullptr);
  static decltype(vfs.xDelete) real_delete = vfs.xDelete;
  vfs.zName = "hrb-kill-points";
  vfs.xDelete = [](sqlite3_vfs* self, const char* name, int sync) {
    const std::string_view n(name ? name : "");
    const std::size_t at = n.rfind("-mj");
    if (at != std::string_view::npos && n.size() - at == 3 + 9 &&
        n.substr(at + 3).find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos)
      kill_point(Kill::CommitAcross);
    return real_delete(self, name, sync);
  };
  armed = sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
}

}  // namespace hrb::files
