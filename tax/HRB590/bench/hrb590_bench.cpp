// hrb590-bench [N]: the standard return computed over N generated work areas (default 100,000):
// amounts up to 10 digits in every rate group, books with and without tax, every period class,
// returns, purchases, bad debts and recoveries of both signs, ordinary and amended returns.
// Reports the time of the engine alone (inputs in memory), the time with the work area read and
// written on every run, and the peak memory.  With HRB590_BENCH_FORM=1: the return form HRB590M2
// headless and the return's records instead (below).  Run by hand.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime/decimal/decimal.h"
#include "runtime/shared/shared.h"
#include "tax/standard/computation.h"
#include "tax/HRB590/return_prints.h"
#include "tax/HRB590/table_prints.h"
#include "tax/common/bench/form_rounds.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

using namespace hrb;
using W = HRB590_WORK_COMMON_AREA;

namespace {

using bench::Lcg;

// The periods of the classes 1-6 of a calendar year (western).
constexpr std::int64_t kFrom[6] = {101, 101, 101, 401, 701, 1001};
constexpr std::int64_t kTo[6] = {1231, 630, 331, 630, 930, 1231};

void fill(tax::standard::Calc& c, Lcg& g) {
  const bool incl = (g.next() >> 63) != 0;
  c.in.rate = {400, 630, 624, 780};
  c.in.divisor = incl ? std::array<std::int64_t, 4>{10500, 10800, 10800, 11000}
                      : std::array<std::int64_t, 4>{10000, 10000, 10000, 10000};
  c.in.tax_inclusive = incl;
  for (std::size_t r = 0; r < 4; ++r) {
    c.in.sales[r] = g.amount(10);
    c.in.returns[r] = g.amount(8);
    c.in.exempt[r] = g.amount(8);
    c.in.nontaxable[r] = g.amount(9);
    c.in.purchases[r] = g.amount(10);
    c.in.purchase_returns[r] = g.amount(8);
    c.in.bad_debts[r] = g.amount(7);
    c.in.recoveries[r] = g.amount(7);
  }
  const auto cls = static_cast<int>(g.next() >> 61) % 6;
  const std::int64_t year = 2012 + static_cast<std::int64_t>(g.next() >> 61);
  c.in.period_class = cls + 1;
  c.in.period_from = year * 10000 + kFrom[cls];
  c.in.period_to = year * 10000 + kTo[cls];
  c.in.newest_forms = year >= 2020;
  c.in.amended = (g.next() >> 62) == 0;
  c.stored[10] = g.amount(8);
  c.stored[21] = g.amount(7);
  c.stored[14] = g.amount(8);
}

void to_area(const tax::standard::Calc& c, W::Rec& w) {
  static constexpr const files::Packed* kSales[4] = {&W::RSTX_URIKZ3P, &W::RSTX_URIKZ4P, &W::RSTX_URIKZ5P, &W::RSTX_URIKZ6P};
  static constexpr const files::Packed* kReturns[4] = {&W::RSTX_UHEN3P, &W::RSTX_UHEN4P, &W::RSTX_UHEN5P, &W::RSTX_UHEN6P};
  static constexpr const files::Packed* kExempt[4] = {&W::RSTX_MZEIURI3P, &W::RSTX_MZEIURI4P, &W::RSTX_MZEIURI5P, &W::RSTX_MZEIURI6P};
  static constexpr const files::Packed* kNontax[4] = {&W::RSTX_HKZURI3P, &W::RSTX_HKZURI4P, &W::RSTX_HKZURI5P, &W::RSTX_HKZURI6P};
  static constexpr const files::Packed* kBad[4] = {&W::RSTX_KASIDAORE3P, &W::RSTX_KASIDAORE4P, &W::RSTX_KASIDAORE5P, &W::RSTX_KASIDAORE6P};
  static constexpr const files::Packed* kBack[4] = {&W::RSTX_KAISYU3P, &W::RSTX_KAISYU4P, &W::RSTX_KAISYU5P, &W::RSTX_KAISYU6P};
  for (int r = 0; r < 4; ++r) {
    const auto ri = static_cast<std::size_t>(r);
    w.set(kSales[r]->at(1), c.in.sales[ri]);
    w.set(kReturns[r]->at(1), c.in.returns[ri]);
    w.set(*kExempt[r], c.in.exempt[ri]);
    w.set(*kNontax[r], c.in.nontaxable[ri]);
    w.set(*kBad[r], c.in.bad_debts[ri]);
    w.set(*kBack[r], c.in.recoveries[ri]);
    w.set(W::RSTX_SHIKZ.at(r + 1), c.in.purchases[ri]);
    w.set(W::RSTX_SHEN.at(r + 1), c.in.purchase_returns[ri]);
    w.set(W::CTL_RITU.at(r + 1), Decimal::from_scaled(c.in.rate[ri], 2));
    w.set(W::CTL_KAKE.at(r + 1), Decimal::from_scaled(c.in.divisor[ri], 2));
  }
  w.set(W::CTL_KEIRI_KB, std::int64_t{c.in.tax_inclusive ? 2 : 1});
  w.set(W::CTL_DATE_MODE, 2);
  w.set(W::CTL_KIKAN_KB, std::int64_t{c.in.period_class});
  w.set(W::CTL_KIKAN_FROM, c.in.period_from);
  w.set(W::CTL_KIKAN_TO, c.in.period_to);
  w.set(W::CTL_NEWFORM_SW, std::int64_t{c.in.newest_forms ? 1 : 0});
  w.set(W::CTL_SNK_KB, std::int64_t{c.in.amended ? 2 : 1});
  w.set(W::RSTX_SNK.at(10), c.stored[10]);
  w.set(W::RSTX_SNK.at(21), c.stored[21]);
}


// ---- HRB590_BENCH_FORM=1: the return form headless (its opening with the computation and the 26
// lines, the interim screen's close with its settlement, F2's two sheets to the capture), 500
// rounds, and the sheets' records built 10,000 times each, on one work area of the four rates.

void form_area() {
  W::Rec& w = shared::record<W>();
  w.initialize();
  for (int r = 1; r <= 4; ++r) {
    const auto i = static_cast<std::size_t>(r - 1);
    w.set(W::CTL_RITU.at(r), Decimal::from_scaled(std::array{400, 630, 624, 780}[i], 2));
    w.set(W::CTL_KAKE.at(r), Decimal(100));
  }
  w.set(W::CTL_KEIRI_KB, 1);
  w.set(W::CTL_DATE_MODE, 2);
  w.set(W::CTL_KIKAN_KB, 1);
  w.set(W::CTL_SNK_KB, 1);
  w.set(W::CTL_KIKAN_FROM, 20240101);
  w.set(W::CTL_KIKAN_TO, 20241231);
  w.set(W::CTL_NEWRATE_SW, 1);
  w.set(W::CTL_NEWFORM_SW, 1);
  w.set(W::RSTX_URIKZ3P.at(1), 2'000'000);
  w.set(W::RSTX_URIKZ4P.at(1), 3'000'000);
  w.set(W::RSTX_URIKZ5P.at(1), 5'000'000);
  w.set(W::RSTX_URIKZ6P.at(1), 10'000'000);
  w.set(W::RSTX_HKZURI6P, 1'000'000);
  w.set(W::RSTX_SHIKZ.at(4), 4'000'000);
  w.set(W::RSTX_SHIKZ.at(3), 1'000'000);
  w.set(W::RSTX_KASIDAORE6P, 110'000);
}

void measure_form() {
  form_area();
  taxbench::form_rounds("HRB590.DLL", "HRB590M2", "HRB590T1", 500);
  W::Rec& w = shared::record<W>();
  bench::need(tax::standard::compute_return(w) == nullptr, "the computation");
  constexpr int kRounds = 10'000;
  std::int64_t check = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) check += hrb590::sheet1(w).view()[230];
  const double s1_us = bench::ms_since(t0) * 1000 / kRounds;
  t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) check += hrb590::sheet2(w).view()[230];
  const double s2_us = bench::ms_since(t0) * 1000 / kRounds;
  t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) check += hrb590::older_form(w).view()[230];
  const double ff_us = bench::ms_since(t0) * 1000 / kRounds;
  std::printf("records built: HRB590S1 %.2f us, HRB590S2 %.2f us, HRB590FF %.2f us (check %lld)\n", s1_us, s2_us, ff_us,
              static_cast<long long>(check));
  std::printf("peak memory: %ld MB\n", bench::peak_mb());
}

// HRB590_BENCH_TABLES=1: the thirteen appended-table records built 10,000 times each from the
// computed work area of four rate groups, the copy computed without the old rates, and the print
// screen HRB590F1 opened 200 times, each time printing its six tables (the return computed
// again, each record built and handed to the print layer's capture).
void measure_tables() {
  form_area();
  W::Rec& w = shared::record<W>();
  bench::need(tax::standard::compute_return(w) == nullptr, "the computation");
  constexpr int kRounds = 10'000;
  std::int64_t check = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    check += hrb590::table_1_1(w).view()[70] + hrb590::table_1_2(w).view()[70] + hrb590::table_1_3(w).view()[70];
    check += hrb590::table_2_1(w).view()[70] + hrb590::table_2_1_without_rental(w).view()[70];
    check += hrb590::table_2_2(w).view()[80] + hrb590::table_2_2_without_rental(w).view()[80];
    check += hrb590::table_2_3(w).view()[70] + hrb590::older_table_1(w).view()[60];
    check += hrb590::older_table_2_2(w).view()[70] + hrb590::older_table_2(w).view()[60];
    check += hrb590::older_table_3(w).view()[60];
  }
  const double build_ms = bench::ms_since(t0);
  W::Rec copy;
  t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    bench::need(hrb590::newer_rates_copy(w, copy, nullptr), "the copy's computation");
    check += copy.data()[1400];
  }
  const double copy_us = bench::ms_since(t0) * 1000 / kRounds;

  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=capture\n", "."));
  bench::Runs open, table;
  for (int round = 0; round < 200; ++round) {
    t0 = std::chrono::steady_clock::now();
    bench::need(rt.open_screen(nullptr, "HRB590.DLL", "HRB590F1") >= 0, "HRB590F1 does not open");
    open.add(bench::ms_since(t0));
    for (const char* n : {"1", "2", "3", "4", "5", "6"}) {
      host.queue_answer(form::box::IdYes);
      t0 = std::chrono::steady_clock::now();
      rt.type_text(n);
      rt.press_key(form::Key::Enter);
      table.add(bench::ms_since(t0));
      rt.press_key(form::Key::Home);
      for (int k = 0; k < 4; ++k) rt.press_key(form::Key::Delete);
    }
    bench::need(print::captured().size() == 6, "not six tables printed");
    print::clear_captured();
    rt.close_screen(*rt.find_screen("HRB590F1"));
    host.advance(rt, 0);
  }
  std::printf("the 12 table records built %d times: %.0f ms, %.2f us a record (check %lld)\n", kRounds, build_ms,
              build_ms * 1000 / (12.0 * kRounds), static_cast<long long>(check));
  std::printf("the copy computed without the old rates: %.2f us\n", copy_us);
  std::printf("HRB590F1 opened (fitting, the master files, the set): %s\n", open.summary(3, "").c_str());
  std::printf("a table chosen, computed and printed to the capture: %s\n", table.summary(3, "").c_str());
  std::printf("peak memory: %ld MB\n", bench::peak_mb());
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("HRB590_BENCH_FORM")) return bench::run(argc, argv, "hrb590-bench", [] {}, measure_form);
  if (std::getenv("HRB590_BENCH_TABLES"))
    return bench::run(argc, argv, "hrb590-bench", [] { fixture::make_company(); }, measure_tables);
  const long n = argc > 1 ? std::atol(argv[1]) : 100'000;
  Lcg g{12345};
  std::int64_t check = 0;
  // A pool of generated inputs, taken in turn, so that the engine's time is its own.
  constexpr std::size_t kPool = 4096;
  std::vector<tax::standard::Calc> pool(kPool);
  for (tax::standard::Calc& c : pool) fill(c, g);
  auto t0 = std::chrono::steady_clock::now();
  for (long i = 0; i < n; ++i) {
    tax::standard::Calc c = pool[static_cast<std::size_t>(i) % kPool];
    tax::standard::run(c);
    check += c.snk[26] + c.snk[4];
  }
  const double calc_ms = bench::ms_since(t0);

  // Over the work area: each area filled (not timed), then read, computed and written back.
  W::Rec w;
  w.initialize();
  std::int64_t fails = 0;
  double area_ms = 0;
  for (long i = 0; i < n; ++i) {
    to_area(pool[static_cast<std::size_t>(i) % kPool], w);
    t0 = std::chrono::steady_clock::now();
    if (tax::standard::compute_return(w) != nullptr) ++fails;
    area_ms += bench::ms_since(t0);
    check += w.get_int(W::SNK_L.at(26));
  }
  std::printf("hrb590-bench: %ld work areas: engine %.0f ms, with the work area read and written %.0f ms"
              " (%lld refused); peak memory %ld MB (check %lld)\n",
              n, calc_ms, area_ms, static_cast<long long>(fails), bench::peak_mb(), static_cast<long long>(check));
  return 0;
}
