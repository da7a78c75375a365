#include "runtime/files/kill_point.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace hrb::files {

std::string_view kill_point_name(Kill point) {
  for (const KillPoint& k : kKillPoints)
    if (k.point == point) return k.name;
  return {};
}

namespace {

// What one of the variables names: a point, its detail and its count, and how often the point
// with that detail has been reached since the program's start.
struct Named {
  std::string spec;             // the variable as it was read ("" when it is not set)
  std::optional<Kill> point;    // none: the variable names no point (or is not set)
  std::string detail;
  int nth = 1;
  std::atomic<int> reached{0};

  void read(const char* var) {
    const char* at = std::getenv(var);
    const std::string now = at ? at : "";
    if (now == spec && !spec.empty()) return;   // the same spec: its count goes on
    spec = now;
    point.reset();
    detail.clear();
    nth = 1;
    reached = 0;
    std::string_view s(spec);
    if (const std::size_t hash = s.rfind('#'); hash != std::string_view::npos) {
      const std::string_view count = s.substr(hash + 1);
      std::from_chars(count.data(), count.data() + count.size(), nth);
      s = s.substr(0, hash);
    }
    std::string_view name = s;
    if (const std::size_t colon = s.find(':'); colon != std::string_view::npos) {
      name = s.substr(0, colon);
      detail = std::string(s.substr(colon + 1));
    }
    for (const KillPoint& k : kKillPoints)
      if (!name.empty() && k.name == name) point = k.point;
  }
  // Whether it names this point and detail and this is its count-th time.
  bool due(Kill p, std::string_view d) {
    if (point != p || detail != d) return false;
    return ++reached == nth;
  }
};

// The three variables, read once (the save reaches its point for every record it copies): read
// again in a child made by fork, which may set them before it runs (the tests' children do).
struct Points {
  Named kill, stop, delay;
  int delay_ms = 100;
  bool any = false;
};
Points g_points;
std::atomic<bool> g_read{false};
std::mutex g_reading;

void forget_in_child() { g_read.store(false, std::memory_order_relaxed); }

Points& points() {
  if (g_read.load(std::memory_order_acquire)) return g_points;
  std::lock_guard<std::mutex> lock(g_reading);
  if (!g_read.load(std::memory_order_relaxed)) {
    static const bool watched = pthread_atfork(nullptr, nullptr, forget_in_child) == 0;
    (void)watched;
    g_points.kill.read("HRB_KILL_AT");
    g_points.stop.read("HRB_STOP_AT");
    g_points.delay.read("HRB_DELAY_AT");
    g_points.delay_ms = 100;
    if (const char* set = std::getenv("HRB_DELAY_MS"); set && *set) std::from_chars(set, set + std::strlen(set), g_points.delay_ms);
    g_points.any = g_points.kill.point || g_points.stop.point || g_points.delay.point;
    g_read.store(true, std::memory_order_release);
  }
  return g_points;
}

}  // namespace

void kill_point(Kill point, std::string_view detail) {
  Points& p = points();
  if (!p.any) return;
  if (p.kill.due(point, detail)) ::_exit(9);
  if (p.stop.due(point, detail)) ::raise(SIGSTOP);
  if (p.delay.due(point, detail)) std::this_thread::sleep_for(std::chrono::milliseconds(p.delay_ms));
}

}  // namespace hrb::files
