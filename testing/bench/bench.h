// What the screen benchmarks share: a company made in a fresh installation folder, then the
// measuring run in a process of its own (the program started again on that folder), so that the
// peak memory it reports is that of the screen, not that of making the data.
//
//   int main(int argc, char** argv) {
//     return bench::run(argc, argv, "hrb040-bench", [] { /* make the company */ }, [] { /* measure */ });
//   }
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hrb::bench {

// A small fixed-seed generator of test figures.
struct Lcg {
  std::uint64_t s;
  std::uint64_t next() { return s = s * 6364136223846793005ULL + 1442695040888963407ULL; }
  // A signed amount of up to `digits` digits, zero one time in four, negative one in eight.
  // Without branches on the random bits, and a constant modulus wherever `digits` is one.
  [[gnu::always_inline]] std::int64_t amount(int digits) {
    static constexpr auto kTen = [] {
      std::array<std::uint64_t, 19> t{};
      t[0] = 1;
      for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
      return t;
    }();
    const std::uint64_t r = next();
    const auto v = static_cast<std::int64_t>((r >> 8) % kTen[static_cast<std::size_t>(digits)]);
    const std::int64_t with_sign = ((r >> 56) & 7) == 0 ? -v : v;
    return (r >> 60) < 4 ? 0 : with_sign;
  }
};

// The peak resident memory of this process (VmHWM), in MB; -1 when it cannot be read.
long peak_mb();

// The current company's account master: its accounts (the models') and new main accounts of the
// unused codes from 1 up ("bench N", external code N) until there are `count`.
void fill_accounts(std::size_t count);

// Throws `what` as an error unless `ok`.
void need(bool ok, const std::string& what);

// The milliseconds from `t0` to now.
double ms_since(std::chrono::steady_clock::time_point t0);

// The milliseconds `f` takes.
double timed(const std::function<void()>& f);

// The times of repeated runs, in ms.
struct Runs {
  std::vector<double> ms;
  void add(double t) { ms.push_back(t); }
  // "median M ms, worst W ms (N<count>)", with `decimals` places (the times sorted).
  std::string summary(int decimals, std::string_view count);
  double median();   // the middle time (the times sorted)
};

// The program `args[0]` started with `args` (stdout flushed first) and waited for; its exit
// status (1 when it ended otherwise).  Throws when it does not start.
int spawn(std::vector<std::string> args);

// Without arguments: a fresh installation folder under the system's temporary folder (TMPDIR),
// `prepare` run in it, then this program again as `PROGRAM --measure DIR`, the folder removed
// afterwards.  With `--measure DIR`: `measure` run in DIR.  A thrown error is printed under
// `name` and ends the run with status 1 (2 when the installation cannot be made).
int run(int argc, char** argv, std::string_view name, const std::function<void()>& prepare,
        const std::function<void()>& measure);

// The same in stages on one installation: each stage's `prepare` in turn (on what the stages
// before it made), each followed by `PROGRAM --measure DIR LABEL`, whose `measure` is given the
// stage's label; a failed measuring run ends the stages.
struct Stage {
  std::string label;
  std::function<void()> prepare;
};
int run_stages(int argc, char** argv, std::string_view name, const std::vector<Stage>& stages,
               const std::function<void(const std::string& label)>& measure);

}  // namespace hrb::bench
