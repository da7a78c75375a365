// hrb580-bench [N]: the simplified return computed over N generated work areas (default
// 1,000,000): all six classes, the four rate groups, books with and without tax, returns, bad
// debts and recoveries of both signs.  Reports the time of the computation alone (the inputs
// generated included, and then the generation's own time), the time with the work area read and
// written, and the peak memory.  With HRB580_BENCH_FORM=1: the return
// form HRB580M2 headless instead, with HRB580_BENCH_TABLES=1 the appended tables' records and
// their print screen (below).  With --dump N FILE: the first N of the generated work areas and
// their results as text, for the reference in Python beside it (peer.sh).  Run by hand.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/decimal/decimal.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "tax/simplified/computation.h"
#include "tax/HRB580/table_prints.h"
#include "testing/company/company.h"
#include "tax/common/bench/form_rounds.h"
#include "testing/bench/bench.h"

using namespace hrb;
using W = HRB580_WORK_COMMON_AREA;

namespace {

using bench::Lcg;

// Every input of the computation and every entered line, so that one Calc serves all the areas.
void fill(tax::simplified::Calc& c, Lcg& g) {
  const bool incl = (g.next() >> 63) != 0;
  c.in.rate = {400, 630, 624, 780};
  c.in.divisor = incl ? std::array<std::int64_t, 4>{10500, 10800, 10800, 11000}
                      : std::array<std::int64_t, 4>{10000, 10000, 10000, 10000};
  c.in.tax_inclusive = incl;
  const int classes = 1 + static_cast<int>(g.next() >> 61) % 6;
  for (std::size_t r = 0; r < 4; ++r) {
    for (std::size_t k = 0; k < 6; ++k) {
      c.in.sales[r][k] = static_cast<int>(k) < classes ? g.amount(9) : 0;
      c.in.returns[r][k] = static_cast<int>(k) < classes ? g.amount(7) : 0;
    }
    c.in.exempt[r] = g.amount(7);
    c.in.bad_debts[r] = g.amount(6);
    c.in.recoveries[r] = g.amount(6);
  }
  c.in.period_from = 20130101 + static_cast<std::int64_t>(g.next() >> 62) * 10000;
  c.in.period_to = c.in.period_from + 11130;
  c.in.new_local_cut = (g.next() >> 63) != 0;
  c.in.amended = (g.next() >> 62) == 0;
  for (int n : tax::simplified::kEnteredLines) c.stored[n] = 0;
  c.stored[10] = g.amount(6);
  c.stored[21] = g.amount(5);
}

void to_area(const tax::simplified::Calc& c, W::Rec& w) {
  for (int r = 0; r < 4; ++r) {
    const auto ri = static_cast<std::size_t>(r);
    static constexpr files::Packed kSales[4] = {W::RSTX_URIKZ3P, W::RSTX_URIKZ4P, W::RSTX_URIKZ5P, W::RSTX_URIKZ6P};
    static constexpr files::Packed kReturns[4] = {W::RSTX_UHEN3P, W::RSTX_UHEN4P, W::RSTX_UHEN5P, W::RSTX_UHEN6P};
    for (int k = 1; k <= 6; ++k) {
      w.set(kSales[r].at(k), c.in.sales[ri][static_cast<std::size_t>(k - 1)]);
      w.set(kReturns[r].at(k), c.in.returns[ri][static_cast<std::size_t>(k - 1)]);
    }
    w.set(W::RSTX_KOKUZEIRITU.at(r + 1), Decimal::from_scaled(c.in.rate[ri], 2));
    w.set(W::RSTX_KANSANRITU.at(r + 1), Decimal::from_scaled(c.in.divisor[ri], 2));
  }
  w.set(W::RSTX_MZEIURI3P, c.in.exempt[0]);
  w.set(W::RSTX_KASIDAORE4P, c.in.bad_debts[1]);
  w.set(W::RSTX_KAISYU5P, c.in.recoveries[2]);
  w.set(W::RSTX_KEIRIHOUSIKI, std::int64_t{c.in.tax_inclusive ? 2 : 1});
  w.set(W::RSTX_SNK.at(10), c.stored[10]);
}

// ---- HRB580_BENCH_FORM=1: the return form headless (its opening with the computation and the
// 26 lines, the interim dialog's close with its settlement, F2's two print records to the
// capture), 500 rounds on one work area of six classes at the four rates.

void form_area() {
  W::Rec& w = shared::record<W>();
  w.initialize();
  for (int g = 1; g <= 4; ++g) {
    w.set(W::RSTX_KOKUZEIRITU.at(g), Decimal::from_scaled(std::array{400, 630, 624, 780}[static_cast<std::size_t>(g - 1)], 2));
    w.set(W::RSTX_KANSANRITU.at(g), Decimal::from_scaled(10000, 2));
  }
  w.set(W::RSTX_KEIRIHOUSIKI, std::int64_t{1});
  for (int k = 1; k <= 6; ++k) {
    w.set(W::RSTX_URIKZ5P.at(k), std::int64_t{1'000'000 * k});
    w.set(W::RSTX_URIKZ6P.at(k), std::int64_t{3'000'000 * k});
    w.set(W::RSTX_URIKZ4P.at(k), std::int64_t{500'000 * k});
  }
  w.set(W::RSTX_SNK_KB, std::int64_t{1});
  w.set(W::RSTX_KIKAN_KB, std::int64_t{1});
  w.set(W::RSTX_SINZEIRITU_SW, std::int64_t{1});
  w.set(W::RSTX_YOUSIKI_KB, std::int64_t{1});
}

void measure_form() {
  form_area();
  taxbench::form_rounds("HRB580.DLL", "HRB580M2", "HRB580T1", 500);
  std::printf("peak memory: %ld MB\n", bench::peak_mb());
}

// HRB580_BENCH_TABLES=1: the appended tables' sixteen page records built 10,000 times each from
// a work area of six classes at four rates, and the print screen HRB580F1 opened 500 times.
void measure_tables() {
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  form_area();
  W::Rec& w = shared::record<W>();
  bench::need(tax::simplified::compute_return(w), "the computation");
  constexpr int kRounds = 10'000;
  std::int64_t check = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    check += hrb580::table_4_1(w).view()[70] + hrb580::table_4_2(w).view()[70] + hrb580::table_4_3(w).view()[70];
    check += hrb580::table_5_1_page1(w).view()[70] + hrb580::table_5_1_page2(w).view()[10];
    check += hrb580::table_5_2_page1(w).view()[70] + hrb580::table_5_2_page2(w).view()[10];
    check += hrb580::table_5_3_page1(w).view()[70] + hrb580::table_5_3_page2(w).view()[10];
    check += hrb580::older_table_4(w).view()[70] + hrb580::older_table_5_2_page1(w).view()[70];
    check += hrb580::older_table_5_2_page2(w).view()[10] + hrb580::older_table_5(w).view()[70];
    check += hrb580::older_table_3(w).view()[70];
  }
  const double build_ms = bench::ms_since(t0);
  bench::Runs open;
  for (int round = 0; round < 500; ++round) {
    t0 = std::chrono::steady_clock::now();
    bench::need(rt.open_screen(nullptr, "HRB580.DLL", "HRB580F1") >= 0, "HRB580F1 does not open");
    open.add(bench::ms_since(t0));
    rt.close_screen(*rt.find_screen("HRB580F1"));
    host.advance(rt, 0);
  }
  std::printf("the 14 table records built %d times: %.0f ms, %.2f us a record (check %lld)\n", kRounds, build_ms,
              build_ms * 1000 / (14.0 * kRounds), static_cast<long long>(check));
  std::printf("HRB580F1 opened (fitting, the master files, the set): %s\n", open.summary(3, "").c_str());
  std::printf("peak memory: %ld MB\n", bench::peak_mb());
}

// ---- --dump N FILE: N generated work areas and their results as text, for the reference in
// Python (reference.py, peer.sh).  A first line names the fields and their counts; then one
// line a work area, the inputs the computation reads and every result, space-separated.

template <class F>
void each_field(const tax::simplified::Calc& c, F&& f) {
  const tax::simplified::CalcInputs& in = c.in;
  for (std::size_t g = 0; g < 4; ++g) f("sales", in.sales[g]);
  for (std::size_t g = 0; g < 4; ++g) f("returns", in.returns[g]);
  f("exempt", in.exempt);
  f("bad_debts", in.bad_debts);
  f("recoveries", in.recoveries);
  f("rate", in.rate);
  f("divisor", in.divisor);
  f("flags", std::array<std::int64_t, 5>{in.tax_inclusive, in.period_from, in.period_to, in.new_local_cut,
                                         in.amended});
  f("stored_in", c.stored.v);
  f("snk_in", c.snk.v);
}

template <class F>
void each_result(const tax::simplified::Calc& c, F&& f) {
  f("urigk", c.urigk);
  f("zeigk", c.zeigk);
  f("taika", c.taika);
  f("kzhj", c.kzhj);
  f("szei", c.szei);
  f("kaisyu_zei", c.kaisyu_zei);
  f("henkan_zei", c.henkan_zei);
  f("kasi_zei", c.kasi_zei);
  f("kojo_siire", c.kojo_siire);
  f("kojo_kei", c.kojo_kei);
  f("kanpu_zei", c.kanpu_zei);
  f("sasi_zei", c.sasi_zei);
  f("gk_sasi_zei", std::array<std::int64_t, 2>{c.gk_sasi_zei_kyu, c.gk_sasi_zei_gk});
  f("f5_szei", c.f5_szei);
  f("f5_kaisyu", c.f5_kaisyu);
  f("f5_henkan", c.f5_henkan);
  f("f5_kiso", c.f5_kiso);
  f("f5_sengyo", c.f5_sengyo);
  for (const tax::simplified::Line6& l : c.f5_uri) f("f5_uri", l);
  for (const tax::simplified::Line6& l : c.f5_zei) f("f5_zei", l);
  for (const tax::simplified::Line6& l : c.f5_siki) f("f5_siki", l);
  f("counts", std::array<std::int64_t, 4>{c.class_count, c.genkai_flg, c.genkai_tuki1, c.genkai_tuki2});
  f("genkai_wk1", c.genkai_wk1);
  f("genkai_wk2", c.genkai_wk2);
  f("stored", c.stored.v);
  f("snk", c.snk.v);
}

int dump(long n, const char* path) {
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) {
    std::fprintf(stderr, "hrb580-bench: cannot write %s\n", path);
    return 2;
  }
  tax::simplified::Calc first;
  auto name = [&](const char* field, const auto& a) { std::fprintf(out, " %s:%zu", field, a.size()); };
  std::fprintf(out, "#");
  each_field(first, name);
  std::fprintf(out, " |");
  each_result(first, name);
  std::fprintf(out, "\n");
  auto values = [&](const char*, const auto& a) {
    for (std::int64_t v : a) std::fprintf(out, " %lld", static_cast<long long>(v));
  };
  Lcg g{12345};
  for (long i = 0; i < n; ++i) {
    tax::simplified::Calc c;
    fill(c, g);
    std::fprintf(out, "%ld", i);
    each_field(c, values);
    tax::simplified::run(c);
    std::fprintf(out, " |");
    each_result(c, values);
    std::fprintf(out, "\n");
  }
  const bool ok = std::fclose(out) == 0;
  if (!ok) std::fprintf(stderr, "hrb580-bench: cannot write %s\n", path);
  std::printf("hrb580-bench: %ld work areas and their results written to %s\n", n, path);
  return ok ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--dump") return dump(std::atol(argv[2]), argv[3]);
  if (std::getenv("HRB580_BENCH_FORM")) return bench::run(argc, argv, "hrb580-bench", [] {}, measure_form);
  if (std::getenv("HRB580_BENCH_TABLES"))
    return bench::run(argc, argv, "hrb580-bench", [] { fixture::make_company(); }, measure_tables);
  const long n = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  Lcg g{12345};
  std::int64_t check = 0;
  auto t0 = std::chrono::steady_clock::now();
  tax::simplified::Calc c;
  for (long i = 0; i < n; ++i) {
    // Fresh inputs each time (fill writes them all); the results are cleared by the
    // computation's first step and the return lines written by its last.
    fill(c, g);
    tax::simplified::run(c);
    check += c.snk[26] + c.snk[4];
  }
  const double calc_ms = bench::ms_since(t0);

  // The same inputs generated alone: what of the pass above is not the computation's.
  Lcg gen{12345};
  std::int64_t drawn = 0;
  t0 = std::chrono::steady_clock::now();
  for (long i = 0; i < n; ++i) {
    fill(c, gen);
    drawn += c.in.sales[3][0] + c.in.recoveries[0] + c.stored[21];
  }
  const double gen_ms = bench::ms_since(t0);

  // Over the work area: a sixteenth of the areas filled anew, each computed (read, nine steps,
  // written back) sixteen times in turn.
  W::Rec w;
  w.initialize();
  Lcg h{54321};
  std::int64_t fails = 0;
  t0 = std::chrono::steady_clock::now();
  for (long i = 0; i < n; ++i) {
    if (i % 16 == 0) {
      tax::simplified::Calc c;
      fill(c, h);
      to_area(c, w);
    }
    if (!tax::simplified::compute_return(w)) ++fails;
    check += w.get_int(W::WK_SNK.at(26));
  }
  const double area_ms = bench::ms_since(t0);
  std::printf("hrb580-bench: %ld work areas: computation %.0f ms, with the work area read and written %.0f ms"
              " (%lld refused); peak memory %ld MB (check %lld)\n",
              n, calc_ms, area_ms, static_cast<long long>(fails), bench::peak_mb(), static_cast<long long>(check));
  std::printf("hrb580-bench: of the computation's figure, the inputs generated alone %.0f ms (drawn %lld)\n", gen_ms,
              static_cast<long long>(drawn));
  return 0;
}
