// hrb070-bench [--peer JOURNAL BALANCES | --print [FACTOR]]
//
// The general ledger browse on a large journal, headless: a company made from the installation's
// models in a fresh folder under the system's temporary folder, a journal of 1,000,000 postings
// written through the file layer with the account totals made to agree (checked), 現金 the first
// account with a balance and holding 100,000 postings over the 12 months of 2024.  Times, through
// the screen: the open from the menu (no period known), the first page from the last day of
// period 12, a page step, the refresh after one posting made in the single-line entry beside it;
// then the whole ledger of 現金 through the walker (100,000 rows with running balances), and the
// peak memory.
//
// The screen and the walker run in a process of their own (the program started again on the
// company), so that the peak memory is theirs, not that of making the journal.
//
// With --print [FACTOR], the ledger print instead: see measure_print below.
//
// With --peer, also writes 現金's postings as a plain-text journal in the walker's order (the
// opening balance as an opening transaction) to JOURNAL, and the walker's running balances, one
// a line, to BALANCES; the peer script compares them with other ledger programs.
#include <unistd.h>

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/rb070_interface.h"
#include "journal/common/ledger.h"
#include "journal/common/posting.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/print/qt/renderer.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
namespace fs = std::filesystem;
using namespace hrb::bench;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kCash = 100000;
constexpr int kCashLines = 100000, kOtherLines = 400000;
constexpr long long kOpening = 5'000'000;

std::int64_t date_of(int i, int n) {
  static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int month = static_cast<int>(static_cast<long long>(i) * 12 / n) + 1;
  const int day = i % days[month - 1] + 1;
  return 20240000LL + month * 100 + day;
}

// Journal lines written as both postings, the account totals summed as they go and set at the end
// (the totals agree with the postings).
struct JournalWriter {
  common::FileIds ids;
  const DJM::Rec jm = fixture::company_master();
  files::KeyedFile mt{DMT::decl()}, km{DKM::decl()};
  std::map<std::int64_t, std::array<Decimal, 40>> sums;
  DMT::Rec p;

  JournalWriter() {
    need(mt.open(ids.fget_prc("DMT "), files::OpenMode::IO) == files::status::kOk, "journal");
    need(km.open(ids.fget_prc("DKM "), files::OpenMode::IO) == files::status::kOk, "accounts");
    p.initialize();
  }
  void line(int n, std::int64_t date, std::int64_t dr, std::int64_t cr, long long amount, const char* text) {
    for (int side = 0; side <= 1; ++side) {
      p.set(DMT::MT_KMCD, side ? cr : dr);
      p.set(DMT::MT_TKMC, side ? dr : cr);
      p.set(DMT::MT_SWDT, date);
      p.set(DMT::MT_KIND, side);
      p.set(DMT::MT_SWNO, n % 99999 + 1);
      p.set(DMT::MT_LNNO, n / 99999);
      p.set(DMT::MT_AMOUNT, amount);
      p.set(DMT::MT_ZKBN, 990);
      p.set(DMT::MT_DESC1, sj(text));
      p.set(DMT::MT_YKFLG, journal::next_year_mark(date, jm));
      need(mt.write(p) == files::status::kOk, "posting");
      const int period = journal::period_of(date, jm);
      for (std::int64_t code : {side ? cr : dr, (side ? cr : dr) / 1000 * 1000}) {
        sums[code][static_cast<std::size_t>((period - 1) * 2 + side)] += Decimal(amount);
        if (code % 1000 == 0) break;
      }
    }
  }
  // The totals into the account master; `opening` gives 現金 its opening balance.
  void finish(long long opening) {
    for (const auto& [code, s] : sums) {
      DKM::Rec a;
      a.set(DKM::KM_KMCD, code);
      need(km.read(a) == files::status::kOk, "account " + std::to_string(code));
      for (int period = 1; period <= 20; ++period) {
        a.set(DKM::KM_TTKR.at(period), s[static_cast<std::size_t>((period - 1) * 2)]);
        a.set(DKM::KM_TTKS.at(period), s[static_cast<std::size_t>((period - 1) * 2 + 1)]);
      }
      if (code == kCash && opening) a.set(DKM::KM_KSZR, opening);
      need(km.rewrite(a) == files::status::kOk, "account rewrite");
    }
    need(mt.close() == files::status::kOk && km.close() == files::status::kOk, "close");
  }
};

// The journal: 100,000 lines between 現金 and 売上 or 旅費交通費, 400,000 lines between other
// accounts.
void make_journal() {
  JournalWriter w;
  const std::int64_t others[][2] = {{103000, 501000}, {734000, 103000}, {735000, 102000}, {102000, 501000}};
  int n = 0;
  for (int i = 0; i < kCashLines; ++i, ++n) {
    const long long amount = 100 + i % 997;
    if (i % 3 == 0) w.line(n, date_of(i, kCashLines), 734000, kCash, amount, "ベンチ");
    else w.line(n, date_of(i, kCashLines), kCash, 501000, amount, "ベンチ");
  }
  for (int i = 0; i < kOtherLines; ++i, ++n) {
    const auto& o = others[i % 4];
    w.line(n, date_of(i, kOtherLines), o[0], o[1], 1000 + i % 10007, "ベンチ");
  }
  w.finish(kOpening);
}

// The screen and the walker on the company in the current folder.
void measure(const fs::path& journal_out, const fs::path& balances_out) {
  const bool peer = !journal_out.empty();
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);

  // From the menu: no period known, the first account from its first posting.
  auto t0 = Clock::now();
  need(rt.open_screen(nullptr, "HRB070.DLL", "HRB070") >= 0, "HRB070 does not open");
  const double open_ms = ms_since(t0);
  form::Screen& s = *rt.find_screen("HRB070");
  need(text::rtrim(s.control("GD-KMNAM").text()) == sj("現金"), "the first account is not 現金");

  // The first page from the last day of period 12.
  rt.click(s.control("GI-YMD"));
  rt.type_text("20241231");
  t0 = Clock::now();
  rt.press_key(form::Key::Enter);
  const double first_ms = ms_since(t0);
  double step_ms = 0;
  for (int i = 0; i < 10; ++i) {
    t0 = Clock::now();
    rt.press_key(form::Key::F8);
    step_ms = std::max(step_ms, ms_since(t0));
  }
  rt.press_key(form::Key::F12);
  host.advance(rt, 10);

  // Beside the single-line entry: the ledger a few pages in, one posting to 現金, the tick.
  need(rt.open_screen(nullptr, "HRB010.DLL", "HRB010") >= 0, "HRB010 does not open");
  form::Screen& e = *rt.find_screen("HRB010");
  rt.click(e.control("I-DATE"));
  rt.press_key(form::Key::F9);
  host.advance(rt, 10);
  need(rt.find_screen("HRB070") != nullptr, "the ledger does not open beside the entry");
  for (int i = 0; i < 3; ++i) rt.press_key(form::Key::F8);
  {
    // The entry's posting, as the entry leaves it: written, added, the journal-changed flag.
    common::FileIds ids;
    files::KeyedFile mt(DMT::decl()), km(DKM::decl());
    need(mt.open(ids.fget_prc("DMT "), files::OpenMode::IO) == files::status::kOk, "journal");
    need(km.open(ids.fget_prc("DKM "), files::OpenMode::IO) == files::status::kOk, "accounts");
    const DJM::Rec jm = fixture::company_master();
    journal::AccountTotals totals(km, jm);
    for (int side = 0; side <= 1; ++side)
      need(journal::post(mt, totals,
                         fixture::posting(side, 99999, 99, 0, side ? 501000 : kCash, side ? kCash : 501000, 777, 20240103))
               .ok(),
           "the posting");
    need(mt.close() == files::status::kOk && km.close() == files::status::kOk, "close");
    shared::record<RB070_INTERFACE>().set(RB070_INTERFACE::IF_UPD_KB, 1);
  }
  t0 = Clock::now();
  host.advance(rt, 2000);
  const double refresh_ms = ms_since(t0);
  need(shared::record<RB070_INTERFACE>().get(RB070_INTERFACE::IF_UPD_KB).is_zero(), "the tick did not refresh");

  // The whole ledger of 現金 through the walker.
  common::FileIds ids;
  files::KeyedFile mt(DMT::decl()), km(DKM::decl());
  need(mt.open(ids.fget_prc("DMT "), files::OpenMode::Input) == files::status::kOk, "journal");
  need(km.open(ids.fget_prc("DKM "), files::OpenMode::Input) == files::status::kOk, "accounts");
  const DJM::Rec jm = fixture::company_master();
  DKM::Rec cash;
  cash.set(DKM::KM_KMCD, kCash);
  need(km.read(cash) == files::status::kOk, "cash");
  // Twice: the first read of the account's pages in this process, then again once the file
  // layer holds them.
  std::vector<Decimal> balances;
  balances.reserve(kCashLines + 2);
  double walk_ms[2] = {0, 0};
  for (double& ms : walk_ms) {
    balances.clear();
    t0 = Clock::now();
    journal::LedgerWalker w(mt, jm, {.account = kCash}, false);
    need(w.from({0, 0}, journal::balance_before_period(cash, 1, false)), "walk");
    while (auto row = w.next()) balances.push_back(row->balance.value);
    ms = ms_since(t0);
  }

  std::printf("open from the menu (no period known): %.2f ms   (target < 150 ms)\n", open_ms);
  std::printf("first page from 2024-12-31:          %.2f ms   (target < 50 ms)\n", first_ms);
  std::printf("page step, slowest of 10:            %.2f ms   (target < 10 ms)\n", step_ms);
  std::printf("refresh after one posting:           %.2f ms   (target < 30 ms)\n", refresh_ms);
  std::printf("whole ledger of 現金, first read (%zu rows): %.1f ms\n", balances.size(), walk_ms[0]);
  std::printf("whole ledger of 現金 (%zu rows):  %.1f ms\n", balances.size(), walk_ms[1]);
  std::printf("peak memory:                         %ld MB   (target < 100 MB)\n", peak_mb());
  if (!peer) return;

  // 現金's postings in the walker's order, each a transaction with its counter account.
  std::ofstream j(journal_out), b(balances_out);
  j << "2024-01-01 opening\n    cash  " << kOpening << "\n    equity:opening\n\n";
  journal::LedgerWalker again(mt, jm, {.account = kCash}, false);
  need(again.from({0, 0}, journal::balance_before_period(cash, 1, false)), "walk");
  while (auto row = again.next()) {
    const DMT::Rec& p = row->posting;
    const std::int64_t d = p.get_int(DMT::MT_SWDT);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", static_cast<int>(d / 10000), static_cast<int>(d / 100 % 100),
                  static_cast<int>(d % 100));
    const long long amount = p.get_int(DMT::MT_AMOUNT);
    const bool debit = p.get(DMT::MT_KIND).is_zero();
    j << date << " slip " << p.get_int(DMT::MT_SWNO) << "\n    cash  " << (debit ? amount : -amount)
      << "\n    acct:" << p.get_int(DMT::MT_TKMC) << "\n\n";
    b << row->balance.value.to_int() << "\n";
  }
}

// ---- The print run (--print [FACTOR]): 200 accounts, 100,000 postings times FACTOR over the 12
// months of 2024, 現金 and its neighbours among them; the print selection worked as a user works
// it (印刷 in 元帳, the paper, 印刷開始), every account over periods 1-14.  First to the capture
// (the records alone), then, each in a process of its own, to a PDF through the streamed path with
// the Qt renderer offscreen: the continuous form, then A4.

constexpr int kPrintAccounts = 200;

// The first 200 accounts by code, sub-accounts of 普通預金 (103) added when the models hold fewer.
std::vector<std::int64_t> print_accounts() {
  std::vector<std::int64_t> codes;
  for (const DKM::Rec& a : fixture::accounts()) codes.push_back(a.get_int(DKM::KM_KMCD));
  std::sort(codes.begin(), codes.end());
  const std::optional<DKM::Rec> bank = fixture::account(103, 0);
  need(bank.has_value(), "普通預金");
  for (int sub = 1; static_cast<int>(codes.size()) < kPrintAccounts; ++sub) {
    DKM::Rec r = *bank;
    r.set(DKM::KM_KMCD, Decimal(103000LL + sub));
    r.set(DKM::KM_RNAM, sj("銀行") + std::to_string(sub));
    fixture::put_account(r);
    codes.push_back(103000 + sub);
  }
  codes.resize(kPrintAccounts);
  return codes;
}

void make_print_journal(int factor) {
  const std::vector<std::int64_t> codes = print_accounts();
  JournalWriter w;
  const int lines = 50000 * factor;
  for (int i = 0; i < lines; ++i) {
    const std::int64_t dr = codes[static_cast<std::size_t>(i % kPrintAccounts)];
    const std::int64_t cr = codes[static_cast<std::size_t>((i * 7 + 3 + i / kPrintAccounts) % kPrintAccounts)];
    w.line(i, date_of(i, lines), dr, cr, 100 + (i * 7919LL) % 99900, "ベンチ　元帳印刷");
  }
  w.finish(0);
}

// One print run through the screens; `to` "capture" or "pdf", paper 1 or 2.
void measure_print(const std::string& to, int paper) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "hrb070-bench";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  const fs::path dir = fs::current_path();
  print::set_installation(dir);
  print::set_assignment_map(print::AssignmentMap::parse("HRB070H1=" + to + "\nHRB070T1=" + to + "\n", dir));
  print::layouts().set_dirs({dir / "layouts"});
  print::qt::install(false);
  std::string failed;
  print::set_failure_handler([&](const std::string&, const std::string& why) { failed = why; });
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() == "PRINT") fs::remove_all(e.path());

  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  need(rt.open_screen(nullptr, "HRB070.DLL", "HRB070") >= 0, "HRB070 does not open");
  rt.press_key(form::Key::F2);
  host.advance(rt, 0);
  form::Screen* s = rt.find_screen("HRB070H1");
  need(s != nullptr, "HRB070H1 does not open");
  rt.click(s->control("GI-YOUSI-KB"));
  rt.type_text(std::to_string(paper));
  rt.press_key(form::Key::Enter);
  if (paper == 2) host.queue_answer(form::box::IdYes);
  const auto t0 = Clock::now();
  rt.press_key(form::Key::F2);
  const double secs = ms_since(t0) / 1000;
  need(failed.empty(), "the print failed: " + failed);
  const char* what = paper == 1 ? "continuous" : "A4";
  if (to == "capture") {
    std::size_t records = 0, pages = 0;
    for (const print::Job& j : print::captured())
      for (const print::PrintRecord& r : j.records) {
        ++records;
        if (r.group == "PH") ++pages;
      }
    std::printf("%-10s records generated: %zu records, %zu pages, %.2f s   (target < 3 s)\n", what, records, pages, secs);
  } else {
    fs::path pdf;
    for (const auto& e : fs::directory_iterator(dir / "PRINT")) pdf = e.path();
    need(!pdf.empty(), "no PDF");
    std::printf("%-10s to PDF: %.1f s, %.1f MB, peak memory %ld MB   (targets < 30 s, < 300 MB)\n", what, secs,
                static_cast<double>(fs::file_size(pdf)) / 1e6, peak_mb());
  }
  rt.quit();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--measure-print") {
    try {
      fs::current_path(argv[2]);
      measure_print(argv[3], std::stoi(argv[4]));
      return 0;
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "hrb070-bench: %s\n", ex.what());
      return 1;
    }
  }
  if (argc >= 3 && std::string(argv[1]) == "--measure") {
    try {
      fs::current_path(argv[2]);
      measure(argc == 5 ? fs::path(argv[3]) : fs::path(), argc == 5 ? fs::path(argv[4]) : fs::path());
      return 0;
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "hrb070-bench: %s\n", ex.what());
      return 1;
    }
  }
  const bool peer = argc == 4 && std::string(argv[1]) == "--peer";
  const bool print_run = argc >= 2 && std::string(argv[1]) == "--print";
  const int factor = print_run && argc >= 3 ? std::max(1, std::atoi(argv[2])) : 1;
  const fs::path dir = fs::temp_directory_path() / ("hrb070-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  if (testing::make_installation(dir) != 0) {
    std::fprintf(stderr, "hrb070-bench: mkinstall %s failed\n", dir.c_str());
    return 2;
  }
  const fs::path old = fs::current_path();
  std::vector<std::string> args = {fs::read_symlink("/proc/self/exe").string(), "--measure", dir.string()};
  if (peer) {
    args.push_back(fs::absolute(argv[2]).string());
    args.push_back(fs::absolute(argv[3]).string());
  }
  fs::current_path(dir);
  int status = 0;
  try {
    fixture::make_company({.taxation = 1, .entry = 0});
    if (print_run) {
      const auto t0 = Clock::now();
      make_print_journal(factor);
      std::printf("journal of %d postings over %d accounts written: %.1f s\n", 100000 * factor, kPrintAccounts,
                  ms_since(t0) / 1000);
      const auto bad = fixture::totals_mismatches();
      need(bad.empty(), "totals do not agree: " + (bad.empty() ? std::string() : bad.front()));
      const std::string self = fs::read_symlink("/proc/self/exe").string();
      for (const char* paper : {"1", "2"})
        for (const char* to : {"capture", "pdf"})
          status |= spawn({self, "--measure-print", dir.string(), to, paper});
      fs::current_path(old);
      std::error_code ec;
      fs::remove_all(dir, ec);
      return status;
    }
    const auto t0 = Clock::now();
    make_journal();
    std::printf("journal of 1,000,000 postings written: %.1f s\n", ms_since(t0) / 1000);
    const auto bad = fixture::totals_mismatches();
    need(bad.empty(), "totals do not agree: " + (bad.empty() ? std::string() : bad.front()));
    std::printf("totals agree with the postings\n");
    status = spawn(args);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "hrb070-bench: %s\n", ex.what());
    status = 1;
  }
  fs::current_path(old);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return status;
}
