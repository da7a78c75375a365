#include "runtime/platform/clock.h"

#include <chrono>
#include <ctime>

#include <sys/time.h>

namespace hrb::platform {
namespace {

ClockSource* g_source = nullptr;

DateTime system_now() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  time_t t = tv.tv_sec;
  localtime_r(&t, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(tv.tv_usec / 10000)};
}

// Milliseconds since 1970-01-01 00:00 of a calendar date-time (no time zone involved).
std::int64_t to_ms(const DateTime& d) {
  using namespace std::chrono;
  sys_days day = year_month_day{year{d.year}, month{static_cast<unsigned>(d.month)}, std::chrono::day{static_cast<unsigned>(d.day)}};
  std::int64_t days = day.time_since_epoch().count();
  return ((days * 24 + d.hour) * 60 + d.minute) * 60000LL + d.second * 1000LL + d.hundredths * 10LL;
}

DateTime from_ms(std::int64_t ms) {
  using namespace std::chrono;
  std::int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  std::int64_t rest = ms - days * 86400000;
  year_month_day ymd{sys_days{std::chrono::days{days}}};
  DateTime d;
  d.year = static_cast<int>(ymd.year());
  d.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  d.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  d.hour = static_cast<int>(rest / 3600000);
  d.minute = static_cast<int>(rest / 60000 % 60);
  d.second = static_cast<int>(rest / 1000 % 60);
  d.hundredths = static_cast<int>(rest % 1000 / 10);
  return d;
}

}  // namespace

DateTime now() { return g_source ? g_source->now() : system_now(); }
void set_clock_source(ClockSource* source) { g_source = source; }

VirtualClock::VirtualClock(DateTime start) : start_(start) {}

DateTime VirtualClock::now() { return from_ms(to_ms(start_) + (elapsed_ms_ - base_ms_)); }

void VirtualClock::set(DateTime at) {
  start_ = at;
  base_ms_ = elapsed_ms_;
}

std::int64_t steady_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace hrb::platform
