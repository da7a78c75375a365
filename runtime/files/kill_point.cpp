#include "runtime/files/kill_point.h"

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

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
}

}  // namespace hrb::files
