// hrb040-bench
//
// The cash book on a large journal, headless, driven as a user drives it: a company made from the
// installation's models in a fresh folder under the system's temporary folder, a journal of
// 400,000 postings written through the file layer with the account totals made to agree
// (checked); 現金 holds 100,000 of them, 20,000 in June and 500 on 15 August.  Times, through the
// screen: the book opened at its end, a page up and a page down, the jump to a June slip chosen in
// the journal search, a line posted at the end of the book, a line inserted into the date of 500
// lines in entry order; then the peak memory.  With TMPDIR on a folder in memory (/dev/shm) the
// company lives in memory.
//
// The screen runs in a process of its own (the program started again on the company), so that
// the peak memory is its own, not that of making the journal.
//
// hrb040-bench --lines N: a writer for the kill tests (tools/crash/kill_writers.py): the company
// without the large journal, then N lines posted one after the other at the end of the cash
// book through the screen (a file WRITING in the temporary folder once the book is open); at the
// end the totals checked against the postings.
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/entrywork_common_area.h"
#include "common/records/jrfind_common_area.h"
#include "journal/common/posting.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kCash = 100000;
constexpr int kCashLines = 100000, kOtherLines = 100000, kJune = 20000, kBusyDay = 500;
constexpr std::int64_t kBusyDate = 20240815;
constexpr long long kOpening = 5'000'000;
// The slip chosen in the journal search: a June slip half way through the month (its first line).
constexpr int kJumpLine = kJune / 2 / 3 * 3;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void need(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

// The date of line i of n spread over the months of 2024 but June.
std::int64_t spread_date(int i, int n) {
  static const int months[11] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12};
  const int m = months[static_cast<long long>(i) * 11 / n];
  return 20240000LL + m * 100 + i % 28 + 1;
}

// Cash line i: 20,000 in June, 500 on the busy day, the rest over the other months.
std::int64_t cash_date(int i) {
  if (i < kJune) return 20240601 + i % 30;
  if (i < kJune + kBusyDay) return kBusyDate;
  return spread_date(i - kJune - kBusyDay, kCashLines - kJune - kBusyDay);
}

// Three journal lines a slip (slip n / 3 + 1, line n % 3).
std::int64_t slip_of(int n) { return n / 3 + 1; }

void make_journal() {
  common::FileIds ids;
  const DJM::Rec jm = fixture::company_master();
  files::KeyedFile mt(DMT::decl()), km(DKM::decl());
  need(mt.open(ids.fget_prc("DMT "), files::OpenMode::IO) == files::status::kOk, "journal");
  need(km.open(ids.fget_prc("DKM "), files::OpenMode::IO) == files::status::kOk, "accounts");
  std::map<std::int64_t, std::array<Decimal, 40>> sums;
  const std::int64_t others[][2] = {{103000, 501000}, {734000, 103000}, {735000, 102000}, {102000, 501000}};
  DMT::Rec p;
  p.initialize();
  auto line = [&](int n, std::int64_t date, std::int64_t dr, std::int64_t cr, long long amount) {
    for (int side = 0; side <= 1; ++side) {
      p.set(DMT::MT_KMCD, side ? cr : dr);
      p.set(DMT::MT_TKMC, side ? dr : cr);
      p.set(DMT::MT_SWDT, date);
      p.set(DMT::MT_KIND, side);
      p.set(DMT::MT_SWNO, slip_of(n));
      p.set(DMT::MT_LNNO, n % 3);
      p.set(DMT::MT_AMOUNT, Decimal(amount));
      p.set(DMT::MT_ZKBN, 990);
      p.set(DMT::MT_DESC1, sj("ベンチ"));
      p.set(DMT::MT_YKFLG, journal::next_year_mark(date, jm));
      need(mt.write(p) == files::status::kOk, "posting");
      const int period = journal::period_of(date, jm);
      for (std::int64_t code : {side ? cr : dr, (side ? cr : dr) / 1000 * 1000}) {
        sums[code][static_cast<std::size_t>((period - 1) * 2 + side)] += Decimal(amount);
        if (code % 1000 == 0) break;
      }
    }
  };
  int n = 0;
  for (int i = 0; i < kCashLines; ++i, ++n) {
    const long long amount = 100 + i % 997;
    if (i % 3 == 0) line(n, cash_date(i), 734000, kCash, amount);
    else line(n, cash_date(i), kCash, 501000, amount);
  }
  for (int i = 0; i < kOtherLines; ++i, ++n) {
    const auto& o = others[i % 4];
    line(n, spread_date(i, kOtherLines), o[0], o[1], 1000 + i % 10007);
  }
  for (const auto& [code, s] : sums) {
    DKM::Rec a;
    a.set(DKM::KM_KMCD, code);
    need(km.read(a) == files::status::kOk, "account " + std::to_string(code));
    for (int period = 1; period <= 20; ++period) {
      a.set(DKM::KM_TTKR.at(period), s[static_cast<std::size_t>((period - 1) * 2)]);
      a.set(DKM::KM_TTKS.at(period), s[static_cast<std::size_t>((period - 1) * 2 + 1)]);
    }
    if (code == kCash) a.set(DKM::KM_KSZR, Decimal(kOpening));
    need(km.rewrite(a) == files::status::kOk, "account rewrite");
  }
  need(mt.close() == files::status::kOk && km.close() == files::status::kOk, "close");
}

struct Screen {
  form::Runtime& rt;
  form::HeadlessHost& host;
  form::Screen& s;
  form::Control& grid() { return s.control("TABLE2"); }
  // A cell clicked and typed into, RETURN pressed; the time of the RETURN.
  double cell(int row, int col, const std::string& text) {
    rt.click_cell(grid(), row, col);
    if (!text.empty()) rt.type_text(sj(text));
    const auto t0 = Clock::now();
    rt.press_key(form::Key::Enter);
    return ms_since(t0);
  }
  double click(const char* name, int element = 0) {
    const auto t0 = Clock::now();
    rt.click(s.control(name, element));
    return ms_since(t0);
  }
  // A line typed into book line n: date, counter account, amount in the payments column; the
  // time of the RETURN on the amount, which posts it (the company is exempt: no tax step).
  double line(int n, const std::string& date, const std::string& amount) {
    const int r = 2 * n - 1;
    cell(r, 1, date);
    cell(r, 2, "734");
    cell(r, 4, "");
    const double ms = cell(r, 8, amount);
    host.advance(rt, 300);
    return ms;
  }
};

// The cash book opened headless as the menu opens it (cash, from the journal menu); a message
// box nobody expects stops the run.
struct Headless {
  platform::VirtualClock clock;
  form::HeadlessHost host{clock};
  form::Runtime rt{host};
  Headless() {
    rt.set_trace_enabled(false);
    host.on_unexpected_box = [](const form::MessageBoxRequest& r) {
      throw std::runtime_error("a message box: " + to_utf8(r.text));
      return r.default_answer();
    };
    auto& entry = shared::record<ENTRYWORK_COMMON_AREA>();
    entry.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND, 0);
    entry.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND_MENU, 0);
    need(rt.open_screen(nullptr, "HRB040.DLL", "HRB040") >= 0, "HRB040 does not open");
  }
};

void measure() {
  Headless run;
  form::Runtime& rt = run.rt;
  Screen b{rt, run.host, *rt.find_screen("HRB040")};

  // The book opened at its end: RETURN on the account code.
  auto t0 = Clock::now();
  rt.press_key(form::Key::Enter);
  const double open_ms = ms_since(t0);
  need(!b.grid().cell_value(13, 9).is_zero(), "the book's end is not shown");

  double up_ms = 0, down_ms = 0;
  for (int i = 0; i < 10; ++i) up_ms = std::max(up_ms, b.click("PUSHPUP"));
  for (int i = 0; i < 10; ++i) down_ms = std::max(down_ms, b.click("PUSHPDOWN"));

  // A June slip from the journal search: its answer taken when the search closes.
  rt.click_cell(b.grid(), 1, 1);
  rt.press_key(form::Key::F5);
  need(rt.find_screen("JRFIND") != nullptr, "the journal search does not open");
  shared::record<JRFIND_COMMON_AREA>().set(JRFIND_COMMON_AREA::JRF_SWNO, slip_of(kJumpLine));
  t0 = Clock::now();
  rt.press_key(form::Key::F12);
  const double jump_ms = ms_since(t0);
  need(b.grid().cell_value(1, 1).to_int() == cash_date(kJumpLine), "the slip is not on line 1");

  // A line posted at the end of the book.
  b.click("PUSH42");
  const double post_ms = b.line(8, "20241220", "1500");

  // Entry order, then a line opened on the busy day and posted there.
  b.click("RADIO1");
  rt.click_cell(b.grid(), 1, 1);
  rt.press_key(form::Key::F5);
  shared::record<JRFIND_COMMON_AREA>().set(JRFIND_COMMON_AREA::JRF_SWNO,
                                           slip_of(kJune + kBusyDay / 2));
  rt.press_key(form::Key::F12);
  need(b.grid().cell_value(1, 1).to_int() == kBusyDate, "the busy day is not on line 1");
  b.click("PUSHLINE", 2);
  const double insert_ms = b.line(2, std::to_string(kBusyDate), "700");

  std::printf("open at the end:                      %.2f ms   (target < 20 ms)\n", open_ms);
  std::printf("page up, slowest of 10:               %.2f ms   (target < 5 ms)\n", up_ms);
  std::printf("page down, slowest of 10:             %.2f ms   (target < 5 ms)\n", down_ms);
  std::printf("jump to a slip in June (20,000):      %.2f ms   (target < 100 ms)\n", jump_ms);
  std::printf("post a line at the end:               %.2f ms   (target < 15 ms on disk, 3 ms in memory)\n", post_ms);
  std::printf("insert into a date of 500 lines:      %.2f ms   (target < 150 ms)\n", insert_ms);
  std::printf("peak memory:                          %ld MB   (target < 100 MB)\n", bench::peak_mb());
  rt.quit();
}

// The kill tests' writer: `lines` lines posted at the end of the book, one after the other.
void post_lines(int lines) {
  Headless run;
  form::Runtime& rt = run.rt;
  Screen b{rt, run.host, *rt.find_screen("HRB040")};
  rt.press_key(form::Key::Enter);
  std::ofstream(std::filesystem::temp_directory_path() / "WRITING") << "posting\n";  // the kill tests wait for it
  for (int i = 0; i < lines; ++i) {
    b.click("PUSH42");
    b.line(8, std::to_string(20240101 + i % 28), std::to_string(100 + i % 997));
  }
  rt.quit();
  const auto bad = fixture::totals_mismatches();
  need(bad.empty(), "totals do not agree: " + (bad.empty() ? std::string() : bad.front()));
  const std::size_t n = fixture::postings().size();
  need(n == 2 * static_cast<std::size_t>(lines), "the journal holds " + std::to_string(n) + " postings");
  std::printf("%d lines posted, totals agree with the postings\n", lines);
}

}  // namespace

int main(int argc, char** argv) {
  // The writer's run: the count handed to the measuring process in the environment.
  auto writer = [](const std::string&) { post_lines(std::atoi(std::getenv("HRB040_LINES"))); };
  if (argc == 3 && std::string(argv[1]) == "--lines") {
    ::setenv("HRB040_LINES", argv[2], 1);
    return bench::run_stages(1, argv, "hrb040-bench",
                             {{"lines", [] { fixture::make_company({.taxation = 1, .entry = 0}); }}}, writer);
  }
  if (argc == 4 && std::string(argv[1]) == "--measure" && std::string(argv[3]) == "lines")
    return bench::run_stages(argc, argv, "hrb040-bench", {}, writer);
  return bench::run(
      argc, argv, "hrb040-bench",
      [] {
        fixture::make_company({.taxation = 1, .entry = 0});
        const auto t0 = Clock::now();
        make_journal();
        std::printf("journal of 400,000 postings written: %.1f s\n", ms_since(t0) / 1000);
        const auto bad = fixture::totals_mismatches();
        need(bad.empty(), "totals do not agree: " + (bad.empty() ? std::string() : bad.front()));
        std::printf("totals agree with the postings\n");
      },
      measure);
}
