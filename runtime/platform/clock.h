// The clock the screens read (current date and time): the machine's local time, or a virtual
// clock that tests and the scenario runner advance by hand.
#pragma once

#include <cstdint>

namespace hrb::platform {

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  // 8 digits YYYYMMDD and 8 digits HHMMSSss, as screens store them.
  std::int64_t yyyymmdd() const { return year * 10000LL + month * 100 + day; }
  std::int64_t hhmmsscc() const { return hour * 1000000LL + minute * 10000 + second * 100 + hundredths; }
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// A source of the current date and time.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual DateTime now() = 0;
};

// The current local date and time from the installed source (the system clock by default).
DateTime now();
// Installs a source; nullptr puts the system clock back.  The source must outlive its use.
void set_clock_source(ClockSource* source);

// A clock that stands still until it is advanced: a start date-time plus the milliseconds
// advanced since.  The headless host takes its timer time from the same clock, so timers and
// the date move together.
class VirtualClock : public ClockSource {
 public:
  explicit VirtualClock(DateTime start = DateTime{2024, 4, 1, 9, 0, 0, 0});
  DateTime now() override;
  // Milliseconds advanced since the start (the headless host's timer time).
  std::int64_t elapsed_ms() const { return elapsed_ms_; }
  void advance_ms(std::int64_t ms) { if (ms > 0) elapsed_ms_ += ms; }
  // Sets the date-time shown from now on, keeping the elapsed milliseconds.
  void set(DateTime at);

 private:
  DateTime start_;
  std::int64_t base_ms_ = 0;      // elapsed_ms_ at the time start_ was set
  std::int64_t elapsed_ms_ = 0;
};

// Milliseconds of a steady clock, for hosts that run real timers.
std::int64_t steady_ms();

}  // namespace hrb::platform
