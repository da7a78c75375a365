// assets-bench [ASSETS]: generated assets (acquired 1990 to 2025, lives 2 to 50, declining
// balance and straight line, some of them disposed of) through the depreciation engine over the
// rate files of a fresh installation.  Prints, per asset, the time of the rate lookup alone and
// of a whole card computation: lookup, the amounts beside the cost, the months of the year,
// the ordinary depreciation, the year's total and year end, and for a disposed asset the
// disposal months, the depreciation up to the disposal and its gain or loss.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <random>
#include <vector>

#include "assets/engine/depreciation.h"
#include "common/records/skr.h"
#include "common/records/skrs.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/harness.h"

namespace {

namespace fs = std::filesystem;
using namespace hrb;
using Clock = std::chrono::steady_clock;
using assets::Yen;

struct Generated {
  assets::RateQuery q;
  Yen cost;
  Yen book;
  std::int32_t disposal;
};

assets::FiscalYear year_2025() {
  assets::FiscalYear fy;
  fy.first_day = 20250101;
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) fy.ends[m - 1] = 20250000 + m * 100 + days[m - 1];
  fy.ends[12] = fy.ends[11];
  fy.ends[13] = 20251299;
  return fy;
}

double micros(Clock::duration d, int n) { return std::chrono::duration<double, std::micro>(d).count() / n; }

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
  const fs::path dir = fs::temp_directory_path() / ("assets-bench-" + std::to_string(::getpid()));
  if (testing::make_installation(dir) != 0) {
    std::fprintf(stderr, "assets-bench: no installation could be made in %s\n", dir.c_str());
    return 1;
  }
  files::KeyedFile kr(SKR::decl()), krs(SKRS::decl());
  if (!kr.open(files::HostPath{dir / "DATA" / "S0000KR.DAT"}, files::OpenMode::Input).ok() ||
      !krs.open(files::HostPath{dir / "DATA" / "S0000KRS.DAT"}, files::OpenMode::Input).ok()) {
    std::fprintf(stderr, "assets-bench: the rate files cannot be opened\n");
    return 1;
  }
  const assets::FileRateTables tables(kr, krs);

  std::mt19937 rng(20250101);
  std::vector<Generated> g;
  g.reserve(n);
  for (int i = 0; i < n; ++i) {
    const int y = 1990 + static_cast<int>(rng() % 36), m = 1 + static_cast<int>(rng() % 12), d = 1 + static_cast<int>(rng() % 28);
    const Yen cost = 100000 + static_cast<Yen>(rng() % 50000000);
    const int life = 2 + static_cast<int>(rng() % 49);
    const Yen book = y == 2025 ? cost : std::max<Yen>(1, cost / (2 + static_cast<Yen>(rng() % 20)));
    const std::int32_t disposal = rng() % 10 == 0 ? 20250000 + (1 + static_cast<int>(rng() % 12)) * 100 + 15 : 0;
    g.push_back({{'@', y * 10000 + m * 100 + d, life, static_cast<int>(rng() % 2)}, cost, book,
                 disposal && disposal >= y * 10000 + m * 100 + d ? disposal : 0});
  }
  const assets::FiscalYear fy = year_2025();

  Yen check = 0;
  auto t0 = Clock::now();
  for (const Generated& a : g) {
    auto r = assets::lookup_rates(tables, a.q);
    if (r) check += r->rate;
  }
  const auto lookup = Clock::now() - t0;

  int refused = 0;
  t0 = Clock::now();
  for (const Generated& a : g) {
    auto r = assets::lookup_rates(tables, a.q);
    if (!r) {
      ++refused;
      continue;
    }
    assets::Asset s;
    s.rules = r->rules;
    s.method = a.q.method;
    s.cost = a.cost;
    s.prev_book = a.book;
    s.limit_rate = 95;
    s.rate = r->rate;
    s.revised_rate = r->revised;
    s.guarantee_rate = r->guarantee;
    s.business_ratio = 80;
    s.residual = assets::cost_amounts(s, 10, 0).residual;
    if (fy.holds(r->western_date)) {
      auto months = assets::acquisition_months(fy, r->western_date);
      s.months = months ? *months : 12;
    }
    if (a.disposal) {
      auto months = assets::disposal_months(fy, r->western_date, a.disposal);
      s.months = months ? *months : 12;
      auto d = assets::depreciation_to_disposal(s);
      if (d) check += assets::disposal_result(s, d->ordinary, a.cost / 10).gain_loss;
      continue;
    }
    const assets::Year year = assets::compute_year(s);
    check += year.end.depreciation + year.end.expense + year.end.book + year.end.carry_over;
  }
  const auto card = Clock::now() - t0;

  std::printf("assets: %d (%d refused: no rate for the life)\n", n, refused);
  std::printf("rate lookup: %.2f ms in all, %.2f us per asset\n",
              std::chrono::duration<double, std::milli>(lookup).count(), micros(lookup, n));
  std::printf("whole card computation: %.2f ms in all, %.2f us per asset\n",
              std::chrono::duration<double, std::milli>(card).count(), micros(card, n));
  std::printf("(check %lld)\n", static_cast<long long>(check));
  files::ignore(kr.close(), "read only");
  files::ignore(krs.close(), "read only");
  fs::remove_all(dir);
  return 0;
}
