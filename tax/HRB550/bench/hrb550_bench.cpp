// hrb550-bench: the consumption-tax trial balance on a large company, headless (run by hand).
//
// A company from the installation's models grown to 5,000 accounts (sub-accounts under main
// accounts), and a journal of 1,000,000 postings over 2024 spread over the tax classes and rates:
// about a third untaxed on balance-sheet accounts, one of them 現金 with 100,000.  Then, in a
// process of its own: the screen opened (to the end of its OPENED), and F2 from the click to the
// last record written (periods 1-14, both kinds, every rate), the pages laid out and dropped; the
// peak memory of that process.
#include <chrono>
#include <cstdio>

#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "tax/HRB550/bench/tax_bench.h"

namespace {

using namespace hrb;
using Clock = std::chrono::steady_clock;

constexpr long long kPostings = 1'000'000, kCash = 100'000;

void prepare() {
  fixture::make_company();
  const std::vector<std::int64_t> codes = taxbench::grow_chart(5000);
  std::vector<std::int64_t> bs, pl;
  for (std::int64_t c : codes) {
    const std::int64_t main = c / 1000;
    if (main < 100 || main == 999 || c == 100000) continue;
    (main < 500 ? bs : pl).push_back(c);
  }
  const int kClasses[] = {4120, 3120, 4320, 4380, 120, 2120, 1120, 4190, 320, 4170};
  auto t0 = Clock::now();
  taxbench::Postings w;
  for (long long i = 0; i < kPostings; ++i) {
    const std::int64_t date = taxbench::date_of(i, kPostings);
    const long long amount = 1000 + i % 9973;
    if (i < kCash) {
      w.add(100000, 501000, static_cast<int>(i % 2), date, amount, 0, 0, 990);
    } else if (i % 3 == 0) {
      w.add(bs[static_cast<std::size_t>(i) % bs.size()], 100000, static_cast<int>(i % 2), date, amount, 0, 0, 990);
    } else {
      const int z = kClasses[i % 10];
      const int snkb = static_cast<int>(i % 3);
      w.add(pl[static_cast<std::size_t>(i) % pl.size()], 100000, static_cast<int>(i % 2), date, amount,
            snkb == 2 ? amount / 10 : 0, snkb, z);
    }
  }
  std::printf("company: %zu accounts, %lld postings written in %.1f s\n", codes.size(), kPostings,
              bench::ms_since(t0) / 1000);
}

void measure() {
  taxbench::Discard discard;
  discard.install();
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  bench::Runs open, run;
  for (int round = 0; round < 5; ++round) {
    auto t0 = Clock::now();
    bench::need(rt.open_screen(nullptr, "HRB550.DLL", "HRB550") >= 0, "HRB550 does not open");
    open.add(bench::ms_since(t0));
    form::Screen& s = *rt.find_screen("HRB550");
    for (const char* c : {"GI-SITEI1-1", "GI-SITEI1-2"})
      if (!s.control(c).checked()) rt.click(s.control(c));
    host.queue_answer(form::box::IdYes);
    const long before = discard.pages;
    t0 = Clock::now();
    rt.press_key(form::Key::F2);
    run.add(bench::ms_since(t0));
    bench::need(discard.pages > before, "nothing printed");
    if (round == 0) std::printf("pages a run: %ld\n", discard.pages - before);
    rt.press_key(form::Key::F12);
    host.advance(rt, 10);
  }
  std::printf("screen opened: %s\n", open.summary(2, " openings").c_str());
  std::printf("F2 to the last record: %s\n", run.summary(0, " runs").c_str());
  std::printf("peak memory: %ld MB\n", bench::peak_mb());
}

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv, "hrb550-bench", prepare, measure); }
