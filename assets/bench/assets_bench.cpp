// assets-bench [ASSETS [ROUNDS]]: generated assets (acquired 1990 to 2025, lives 2 to 50, declining
// balance and straight line, some of them disposed of) through the depreciation engine over the
// rate files of a fresh installation.  Prints, per asset, the time of the rate lookup alone and
// of a whole card computation: lookup, the amounts beside the cost, the months of the year,
// the ordinary depreciation, the year's total and year end, and for a disposed asset the
// disposal months, the depreciation up to the disposal and its gain or loss.
//
// Then the asset card itself, headless, on a company with 10,000 assets over 20 accounts and an
// account holding 9,998: the time of every Enter of a registration (rate lookup included), of
// はい, of loading an asset by its number in 修正 (all its fields shown) and of the next-number
// proposal under the full account; worst and median of each.
//
// Then on the same company the closing journal HRB410K1 and the depreciation schedule HRB430:
// the list opened (the work file built from the register in one batch, the first four lines
// shown) and the schedule printed to PDF through the print selection, portrait with subtotals
// and landscape without, pages a second and peak memory.
//
// assets-bench --closing-writer N: a writer for the kill tests (tools/crash/kill_writers.py): the
// same company, then the closing journal posted with F2 N times, each posting taking back the
// one before in its unit; a file WRITING in the temporary folder says the posting has begun.
#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <unistd.h>
#include <random>
#include <vector>

#include <QGuiApplication>

#include "assets/common/masters.h"
#include "assets/engine/depreciation.h"
#include "common/file_ids.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/skr.h"
#include "common/records/skrs.h"
#include "runtime/files/keyed_file.h"
#include "runtime/print/qt/renderer.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

namespace fs = std::filesystem;
using namespace hrb;
using namespace hrb::bench;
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

// ---- The card ------------------------------------------------------------------------------

constexpr int kAccounts = 20, kPerAccount = 500, kFull = 299, kInFull = 9998;

void fill_company() {
  common::FileIds ids;
  files::KeyedFile kt(DKT::decl()), ks(DKS::decl());
  if (!assets::open_update(kt, ids.fget_prc("DKT ")).ok() || !ks.open(ids.fget_prc("DKS "), files::OpenMode::Output).ok())
    throw std::runtime_error("the company's asset files");
  auto kind = [&](int code) {
    DKT::Rec r;
    r.initialize();
    r.set(DKT::KT_KMCD, code);
    r.set(DKT::KT_SYURUI, sj("備品"));
    r.set(DKT::KT_SYOGEN, 95);
    r.set(DKT::KT_ZANWARI, 10);
    files::ignore(kt.write(r), "the model's kinds are kept");
  };
  std::mt19937 rng(20240101);
  auto asset = [&](int code, int number) {
    DKS::Rec r;
    r.initialize();
    r.set(DKS::KS_CODE, code);
    r.set(DKS::KS_CODENO, number);
    r.set(DKS::KS_SYOKYAKUKB, static_cast<int>(rng() % 2));
    r.set(DKS::KS_KOUZOU, sj("金属製"));
    r.set(DKS::KS_TAIYONEN, 2 + static_cast<int>(rng() % 30));
    DKS::set_syorit(r, Decimal::from_scaled(100 + rng() % 400, 3));
    r.set(DKS::KS_SYUTOKUBI, (2000 + static_cast<int>(rng() % 24)) * 10000 + 101 + static_cast<int>(rng() % 12) * 100);
    const Yen cost = 100000 + static_cast<Yen>(rng() % 10000000);
    r.set(DKS::KS_SYUTOKUGK, cost);
    r.set(DKS::KS_ZTYOBOGK, cost / 2);
    r.set(DKS::KS_SYOKIKAN, 12);
    r.set(DKS::KS_JIGYOWARI, 100);
    r.set(DKS::KS_NENGOKB, "@");
    if (!ks.write(r).ok()) throw std::runtime_error("an asset");
  };
  for (int a = 0; a < kAccounts; ++a) {
    kind(200 + a);
    for (int n = 1; n <= kPerAccount; ++n) asset(200 + a, n);
  }
  kind(kFull);
  for (int n = 1; n <= kInFull; ++n) asset(kFull, n);
  files::ignore(kt.close(), "written");
  files::ignore(ks.close(), "written");
}

void closing_bench(testing::Harness& h);
void schedule_bench(testing::Harness& h);

void closing_writer(int times);

// The fields of registration i after its account code, each typed and entered through `field`;
// the focus ends on GI-TOUKIGK, whose EDIT forms the year's total.
void type_asset(int i, const std::function<void(const char*, const std::string&)>& field) {
  field("GI-KOUZOU", "鉄骨");
  field("GI-SAIMOKU", "機械");
  field("GI-SYUTOKUBI", std::to_string(2005 + i % 18) + "0401");
  field("GI-TAIYONEN", std::to_string(2 + i % 40));
  field("GI-SYUTOKUGK", std::to_string(1000000 + i));
  field("GI-ZTYOBOGK", std::to_string(400000 + i));
  field("GI-KURIKOSI", "0");
  field("GI-SYOKIKAN", "12");
  field("GI-JIGYOWARI", "80");
  field("GI-TOKUBEGK", "0");
  field("GI-WARIMAGK", "0");
}

void card_bench(int rounds) {
  testing::Harness h;
  fixture::make_company();
  fill_company();
  if (h.open("HRB410.DLL", "HRB410") < 0) throw std::runtime_error("the card does not open");
  std::map<std::string, bench::Runs> enter;
  bench::Runs next_number, save, load;
  std::mt19937 rng(7);
  // A registration, field by field, each Enter timed; the values of an asset of an earlier year.
  for (int i = 0; i < rounds; ++i) {
    const int code = 200 + static_cast<int>(rng() % kAccounts);
    h.type("GI-CODE", std::to_string(code));
    enter["GI-CODE (the next number, 500 in the code)"].add(timed([&] { h.key("Enter"); }));
    auto field = [&](const char* name, const std::string& value) {
      h.type(name, value);
      enter[name].add(timed([&] { h.key("Enter"); }));
    };
    type_asset(i, field);
    enter["GI-TOUKIGK"].add(timed([&] { h.key("Enter"); }));
    if (h.control("GI-KAKUNIN-Y").visible()) save.add(timed([&] { h.click("GI-KAKUNIN-Y"); }));
  }
  // The proposal under the account holding 9,998 assets.
  for (int i = 0; i < rounds; ++i) {
    h.type("GI-CODE", std::to_string(kFull));
    next_number.add(timed([&] { h.key("Enter"); }));
    if (h.shows("GI-CODENO") != "9999") throw std::runtime_error("the proposal under the full account");
  }
  // Loading by number in 修正.
  h.focus("GI-CODE");
  h.key("F3");
  h.wait(200);
  for (int i = 0; i < rounds; ++i) {
    const int code = 200 + static_cast<int>(rng() % kAccounts);
    h.type("GI-CODE", std::to_string(code));
    h.key("Enter");
    h.type("GI-CODENO", std::to_string(1 + rng() % kPerAccount));
    load.add(timed([&] { h.key("Enter"); }));
    if (h.shows("GI-SYUTOKUGK").empty()) throw std::runtime_error("an asset not loaded");
  }
  std::printf("asset card, %d assets over %d accounts and %d in one more (%d rounds):\n", kAccounts * kPerAccount,
              kAccounts, kInFull, rounds);
  for (auto& [name, t] : enter) std::printf("  %-44s %s\n", ("Enter in " + name).c_str(), t.summary(3, "").c_str());
  std::printf("  %-44s %s\n", "はい (the record written, the card cleared)", save.summary(3, "").c_str());
  std::printf("  %-44s %s\n", "load by number in 修正 (GI-CODENO Enter)", load.summary(3, "").c_str());
  std::printf("  %-44s %s\n", "the next number under 9,998 assets", next_number.summary(3, "").c_str());
  closing_bench(h);
  schedule_bench(h);
}

// ---- The closing journal -------------------------------------------------------------------

// The open closing journal balanced by hand: the credit the rows could not take (codes without
// account, codes past the rows) added to row 1's credit.
void balance(testing::Harness& h) {
  auto yen = [](std::string t) {
    t.erase(std::remove(t.begin(), t.end(), ','), t.end());
    return t.empty() ? 0LL : std::stoll(t);
  };
  const long long credit = yen(h.cell("GK-TBL", 1, 9)) + yen(h.cell("GK-TBL-GOKEI", 1, 6));
  h.click("GK-TBL", 1, 9);
  h.type(std::to_string(credit));
  h.key("Enter");
}

// HRB410K1 on the same company, its journal holding 100,000 postings: opened from the card's F7
// (the register summed, the proposal shown), balanced by hand on a free row, posted with F2, then
// posted again in place of the first (the marker read, the earlier slip looked for by key and
// taken back in the same unit).
void closing_bench(testing::Harness& h) {
  std::vector<fixture::Entry> entries;
  entries.reserve(50000);
  for (int i = 1; i <= 50000; ++i)
    entries.push_back({.slip = i, .date = 20240101 + (i % 12) * 100 + i % 28, .debit = 734000, .credit = 100000,
                       .amount = 1000 + i % 500});
  fixture::post(entries);
  h.key("F12");
  if (h.open("HRB410.DLL", "HRB410") < 0) throw std::runtime_error("the card does not open");
  h.wait(200);
  h.answer(form::box::IdOK);   // the codes without account (the 20 kinds are past the asset accounts)
  const double open = timed([&] { h.key("F7"); });
  if (!h.is_open("HRB410K1")) throw std::runtime_error("the closing journal does not open");
  balance(h);
  h.answer(form::box::IdYes);
  h.answer(form::box::IdOK);
  const double first = timed([&] { h.key("F2"); });
  const std::string said = h.last_box_text();
  h.answer(form::box::IdYes);
  h.answer(form::box::IdOK);
  const double again = timed([&] { h.key("F2"); });
  std::printf("closing journal HRB410K1, %d assets, a journal of %zu postings:\n", kAccounts * kPerAccount + kInFull,
              entries.size() * 2);
  std::printf("  opened from F7, sums shown                    %.3f ms\n", open);
  std::printf("  F2 posted (one slip, after the question)      %.3f ms (%s)\n", first, said.c_str());
  std::printf("  F2 again, the earlier slip replaced           %.3f ms (%s)\n", again, h.last_box_text().c_str());
  if (!fixture::totals_mismatches().empty()) throw std::runtime_error("the totals differ from the postings");
}

// The kill tests' writer: the closing journal opened and balanced as above, then posted `times`
// times; every posting replaces the one before.
void closing_writer(int times) {
  testing::Harness h;
  fixture::make_company();
  fill_company();
  if (h.open("HRB410.DLL", "HRB410") < 0) throw std::runtime_error("the card does not open");
  // Three assets of the year registered through the card, so that the year has depreciation.
  for (int i = 0; i < 3; ++i) {
    h.type("GI-CODE", std::to_string(200 + i));
    h.key("Enter");
    type_asset(i, [&](const char* name, const std::string& value) {
      h.type(name, value);
      h.key("Enter");
    });
    h.key("Enter");
    if (h.control("GI-KAKUNIN-Y").visible()) h.click("GI-KAKUNIN-Y");
  }
  h.key("F12");
  if (h.open("HRB410.DLL", "HRB410") < 0) throw std::runtime_error("the card does not open");
  h.wait(200);
  h.key("F7");
  if (!h.is_open("HRB410K1")) throw std::runtime_error("the closing journal does not open");
  balance(h);
  std::ofstream(fs::temp_directory_path() / "WRITING") << "posting\n";
  for (int i = 0; i < times; ++i) {
    h.answer(form::box::IdYes);
    h.answer(form::box::IdOK);
    h.key("F2");
  }
  if (!fixture::totals_mismatches().empty()) throw std::runtime_error("the totals differ from the postings");
  const std::size_t n = fixture::postings().size();
  if (n == 0) throw std::runtime_error("the closing journal posted nothing");
  std::printf("the closing journal posted %d times (%zu postings in the journal), totals agree with the postings\n", times, n);
}

// ---- The depreciation schedule -------------------------------------------------------------

// HRB430 on the same company: opened ten times (the work file rebuilt from the register each
// time), then printed to PDF, portrait with subtotals and landscape without.
void schedule_bench(testing::Harness& h) {
  bench::Runs open;
  for (int i = 0; i < 10; ++i) {
    open.add(timed([&] { need(h.open("HRB430.DLL", "HRB430") >= 0, "HRB430 does not open"); }));
    need(h.shows("GCODE1(1)") == "200", "the list's first line");
    if (i < 9) h.click("F12");
  }
  std::printf("depreciation schedule HRB430, %d assets over %d accounts:\n", kAccounts * kPerAccount + kInFull, kAccounts + 1);
  std::printf("  opened, the work file built and four lines shown %s\n", open.summary(3, "").c_str());
  const fs::path dir = h.path("");
  print::set_installation(dir);
  print::set_assignment_map(print::AssignmentMap::parse("*=pdf\n", dir));
  print::layouts().set_dirs({dir / "layouts"});
  print::qt::install(false);
  auto run = [&](int orientation, int subtotals, const char* what) {
    fs::remove_all(dir / "PRINT");
    h.click("F2");
    need(h.is_open("HRB430H1"), "HRB430H1 does not open");
    h.type("GI-YOUSI", std::to_string(orientation));
    h.key("Enter");
    h.type("GI-KAMOKU", std::to_string(subtotals));
    h.key("Enter");
    h.answer(form::box::IdYes);
    const double ms = timed([&] { h.click("GI-KAISI"); });
    fs::path pdf;
    for (const auto& e : fs::directory_iterator(dir / "PRINT")) pdf = e.path();
    need(!pdf.empty(), "no PDF");
    std::ifstream in(pdf, std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int pages = 0;
    for (std::size_t at = body.find("/Type /Page"); at != std::string::npos; at = body.find("/Type /Page", at + 1))
      if (body.compare(at, 12, "/Type /Pages") != 0) ++pages;
    std::printf("  %-40s %d pages in %.2f s, %.0f pages a second   (target >= 150)\n", what, pages, ms / 1000,
                pages / (ms / 1000));
  };
  run(1, 1, "printed to PDF, portrait with subtotals:");
  run(2, 2, "printed to PDF, landscape without:");
  std::printf("peak memory %ld MB   (target < 300 MB)\n", peak_mb());
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  if (argc == 3 && std::string(argv[1]) == "--closing-writer") {
    try {
      closing_writer(std::atoi(argv[2]));
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "assets-bench: %s\n", e.what());
      return 1;
    }
  }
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
  card_bench(argc > 2 ? std::atoi(argv[2]) : 200);
  return 0;
}
