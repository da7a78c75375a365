// monthly-bench
//
// The monthly reports on a large company, headless: a company made from the installation's
// models in a fresh folder under the system's temporary folder, grown to 5,000 accounts (a
// hundred main accounts with sub-accounts, nine of each a department's), every account with
// totals in every period of the current year and both earlier years.  Times, through the screens:
//   HRB110: each rebuild of the trend table with its grid (the opening, F4, F3, F7, F8), worst of
//   ten each;
//   HRB120: each rebuild of the two-year comparison (F3, F4, F7, F8), median and worst of ten;
//   HRB130: the department switch (F8, a click in the department list) over the nine departments
//   in each view, and the company total (F7);
//   HRB100: F10 from the first account across all 5,000 and F9 back, average and worst;
//   HRB100A: the print of 1,000 accounts (1,000 pages) to PDF through the print layer, pages a
//   second, and the process's peak memory.
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/print/qt/renderer.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/bench/bench.h"
#include "testing/bench/chart.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
namespace fs = std::filesystem;
using namespace hrb::bench;
using Clock = std::chrono::steady_clock;

constexpr int kAccounts = 5000;

// The chart: the model's accounts, a hundred of its main accounts split into sub-accounts until
// there are 5,000 records, the first nine of each a department's; totals in every period.
void grow_chart() {
  long long seed = 12345;
  auto fill = [&](DKM::Rec& r) {
    for (int p = 1; p <= 20; ++p) {
      seed = (seed * 1103515245 + 12345) % 2147483648LL;
      r.set(DKM::KM_TTKR.at(p), seed % 9'000'000);
      r.set(DKM::KM_TTKS.at(p), seed / 7 % 900'000);
      if (p <= 14) {
        r.set(DKM::KM_ZZKR(1, p), seed / 3 % 8'000'000);
        r.set(DKM::KM_ZZKS(1, p), seed / 11 % 700'000);
        r.set(DKM::KM_ZZKR(2, p), seed / 13 % 7'000'000);
        r.set(DKM::KM_ZZKS(2, p), seed / 17 % 600'000);
      }
    }
    r.set(DKM::KM_KSZR, seed % 50'000'000);
  };
  bench::grow_chart(kAccounts, [](const DKM::Rec& a) { return a.get_int(DKM::KM_SYCD) < 999; }, fill);
}

struct Screens {
  platform::VirtualClock clock;
  form::HeadlessHost host{clock};
  form::Runtime rt{host};
  Screens() { rt.set_trace_enabled(false); }
  form::Screen& open(const char* library, const char* name) {
    need(rt.open_screen(nullptr, std::string(library) + ".DLL", name) >= 0, std::string(name) + " does not open");
    form::Screen* s = rt.find_screen(name);
    need(s != nullptr, std::string(name) + " closed itself");
    return *s;
  }
};

void trend(Screens& s) {
  auto t0 = Clock::now();
  form::Screen& sc = s.open("HRB110", "HRB110");
  const double open_ms = ms_since(t0);
  std::printf("HRB110, periods 1-14: opening (the table built, the grid filled) %.2f ms, %d rows\n", open_ms,
              sc.control("TABLE1").rows());
  const struct { const char* what; form::Key key; } keys[] = {
      {"F4 経費", form::Key::F4}, {"F3 損益", form::Key::F3}, {"F7 主科目", form::Key::F7}, {"F8 補助", form::Key::F8}};
  for (const auto& k : keys) {
    double worst = 0, sum = 0;
    for (int i = 0; i < 10; ++i) {
      t0 = Clock::now();
      s.rt.press_key(k.key);
      const double ms = ms_since(t0);
      worst = std::max(worst, ms);
      sum += ms;
    }
    std::printf("  %-10s rows %4d   average %.2f ms, worst %.2f ms   (target < 20 ms)\n", k.what,
                sc.control("TABLE1").rows(), sum / 10, worst);
  }
  s.rt.press_key(form::Key::F12);
  s.host.advance(s.rt, 10);
}

// HRB120: each rebuild of the comparison (both passes, the grid, the profit table), by the view
// and level keys and the two view boxes, ten rounds each.
void comparison(Screens& s) {
  auto t0 = Clock::now();
  form::Screen& sc = s.open("HRB120", "HRB120");
  std::printf("HRB120, periods 1-14: opening (both passes, TABLE1, TABLE3) %.2f ms, %d lines\n", ms_since(t0),
              sc.control("TABLE1").rows());
  const struct { const char* what; form::Key key; } keys[] = {
      {"F3 貸借", form::Key::F3}, {"F4 損益", form::Key::F4}, {"F7 主科目", form::Key::F7}, {"F8 補助", form::Key::F8}};
  for (const auto& k : keys) {
    Runs runs;
    for (int i = 0; i < 10; ++i) runs.add(timed([&] { s.rt.press_key(k.key); }));
    std::printf("  %-10s lines %4d   %s   (target < 30 ms)\n", k.what, sc.control("TABLE1").rows(),
                runs.summary(2, " rebuilds").c_str());
  }
  // Both parts of the chart again (貸借対照表 checked beside 損益計算書), sub-accounts listed.
  s.rt.click(sc.control("CHECK3"));
  Runs all;
  for (int i = 0; i < 10; ++i) all.add(timed([&] { s.rt.press_key(form::Key::F8); }));
  std::printf("  %-10s lines %4d   %s   (target < 30 ms)\n", "both", sc.control("TABLE1").rows(),
              all.summary(2, " rebuilds").c_str());
  s.rt.press_key(form::Key::F12);
  s.host.advance(s.rt, 10);
}

// HRB130: the department switch, a click in the department list to the filled grid, over the
// nine departments in turn, in each view; and the company total (F7).
void departmental(Screens& s) {
  auto t0 = Clock::now();
  form::Screen& sc = s.open("HRB130", "HRB130");
  std::printf("HRB130, periods 1-14: opening (company total) %.2f ms, %d rows\n", ms_since(t0), sc.control("TABLE1").rows());
  const struct { const char* what; form::Key key; } views[] = {
      {"F5 損益経費", form::Key::F5}, {"F3 損益", form::Key::F3}, {"F4 経費", form::Key::F4}};
  for (const auto& v : views) {
    s.rt.press_key(v.key);
    Runs runs;
    int rows = 0;
    for (int i = 0; i < 27; ++i) {
      s.rt.press_key(form::Key::F8);
      runs.add(timed([&] { s.rt.click_cell(sc.control("TABLE3"), 1 + i % 9, 1); }));
      rows = sc.control("TABLE1").rows();
      s.host.advance(s.rt, 200);
    }
    Runs total;
    for (int i = 0; i < 10; ++i) total.add(timed([&] { s.rt.press_key(form::Key::F7); }));
    std::printf("  %-12s department switch: %s (rows %d); company total %s   (target < 20 ms)\n", v.what,
                runs.summary(2, " switches").c_str(), rows, total.summary(2, " rebuilds").c_str());
  }
  s.rt.press_key(form::Key::F12);
  s.host.advance(s.rt, 10);
}

void balances(Screens& s, const fs::path& dir) {
  form::Screen& sc = s.open("HRB100", "HRB100");
  for (const auto& [key, what] : {std::pair{form::Key::F10, "F10 next"}, std::pair{form::Key::F9, "F9 previous"}}) {
    double worst = 0, sum = 0;
    int n = 0;
    for (int i = 0; i < kAccounts - 1; ++i) {
      const auto t0 = Clock::now();
      s.rt.press_key(key);
      const double ms = ms_since(t0);
      worst = std::max(worst, ms);
      sum += ms;
      ++n;
    }
    std::printf("HRB100 %-12s across %d accounts: average %.3f ms, worst %.3f ms (now at %s-%s)   (target < 1 ms)\n",
                what, n, sum / n, worst, std::string(text::rtrim(sc.control("GSYCD").text())).c_str(),
                std::string(text::rtrim(sc.control("GHJCD").text())).c_str());
  }
  // The print: the first 1,000 accounts of the second key, each with data.
  s.rt.press_key(form::Key::F2);
  form::Screen* p = s.rt.find_screen("HRB100-INSATU");
  need(p != nullptr, "HRB100-INSATU does not open");
  s.rt.focus_by_user(p->control("GSSYCD"));
  s.rt.type_text("0");
  s.rt.press_key(form::Key::Enter);
  // The 1,000th account by the second key ends the range.
  files::KeyedFile km(DKM::decl());
  common::FileIds ids;
  need(km.open(ids.fget_prc("DKM "), files::OpenMode::Input) == files::status::kOk, "accounts");
  DKM::Rec r;
  r.set(DKM::KM_GBCD, 0);
  r.set(DKM::KM_HJCD, 0);
  need(km.start(r, files::Rel::GE, 1) == files::status::kOk, "second key");
  for (int i = 0; i < 1000; ++i) need(km.read_next(r) == files::status::kOk, "1,000 accounts");
  files::ignore(km.close(), "input");
  s.rt.focus_by_user(p->control("GESYCD"));
  s.rt.type_text(std::to_string(r.get_int(DKM::KM_GBCD)));
  s.rt.press_key(form::Key::Enter);
  s.rt.focus_by_user(p->control("GEHJCD"));
  s.rt.type_text(std::to_string(r.get_int(DKM::KM_HJCD)));
  s.rt.press_key(form::Key::Enter);
  print::set_installation(dir);
  print::set_assignment_map(print::AssignmentMap::parse("*=pdf\n", dir));
  print::qt::install(false);
  s.host.queue_answer(form::box::IdYes);
  const auto t0 = Clock::now();
  s.rt.press_key(form::Key::F2);
  const double secs = ms_since(t0) / 1000;
  fs::path pdf;
  for (const auto& e : fs::directory_iterator(dir / "PRINT")) pdf = e.path();
  int pages = 0;
  {
    std::ifstream in(pdf, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = body.find("/Type /Page"); at != std::string::npos; at = body.find("/Type /Page", at + 1))
      if (body.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  std::printf("HRB100A print of 1,000 accounts to PDF: %d pages in %.2f s, %.0f pages a second   (target >= 150)\n",
              pages, secs, pages / secs);
  s.rt.press_key(form::Key::F12);
  s.rt.press_key(form::Key::F12);
  s.host.advance(s.rt, 10);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const fs::path dir = fs::temp_directory_path() / ("monthly-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  if (testing::make_installation(dir) != 0) {
    std::fprintf(stderr, "monthly-bench: mkinstall %s failed\n", dir.c_str());
    return 2;
  }
  fs::current_path(dir);
  try {
    fixture::make_company({.taxation = 1, .entry = 0});
    grow_chart();
    std::printf("company of %d accounts written\n", kAccounts);
    Screens s;
    trend(s);
    comparison(s);
    departmental(s);
    balances(s, dir);
    std::printf("peak memory: %ld MB   (target < 300 MB)\n", peak_mb());
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "monthly-bench: %s\n", ex.what());
    return 1;
  }
  fs::current_path(fs::temp_directory_path());
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
