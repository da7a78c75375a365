// books-bench [--peer DIR | --make DIR]
//
// The journal day book and the trial balance on a large company, headless: a company made from
// the installation's models in a fresh folder under the system's temporary folder, grown to
// 5,000 accounts (main accounts, sub-accounts and department sub-accounts), with a journal of
// 1,000,000 postings (500,000 lines between leaf accounts) dated in every period but the closing
// period 14, written through the file layer with the account totals made to agree (checked).
// Times, through the screens:
//   HRB080: the opening (periods 1-14 computed and shown; the first screen of the process, its files
//   read for the first time), a computation again (F8), periods 2-3, the opening again;
//   HRB050: the opening on the whole range to its first 14 rows; in date order with the full
//   slip range and in input order with the full date range, the slowest of each page and line
//   step and 最終行; the same with a slip range that takes 1 % of the lines; then the print of
//   100,000 listed postings to PDF through the print layer, pages a second and peak memory;
//   the statement-layout table of both editions built on periods 1-14 (181 and 183 keyed reads),
//   the slowest of ten, and the scan that names the accounts without a line.
// The screens run in a process of their own (the bench started again on the company), so that
// the peak memory is theirs, not that of making the journal.
//
// With --make DIR, only makes the company in DIR (kept), so that `books-bench --measure DIR` can be
// run on it again and again, under a profiler for instance.
//
// With --peer DIR, also writes DIR/books.journal (the postings as a plain-text journal, the
// opening balances as its first entry, sub-accounts under their main account) and DIR/ours.tsv
// (every account HRB080 lists for periods 2-3: its brought-forward balance, movement and closing
// balance, debit minus credit) and DIR/ours.ms (the time of that computation); peer.sh compares
// them with two other ledger programs.
#include <unistd.h>

#include <QGuiApplication>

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
#include "books/HRB080/trial.h"
#include "books/statement_layout/screen.h"
#include "books/statement_layout/statement.h"
#include "statements/fin_report/profit.h"
#include "statements/fin_report/report.h"
#include "journal/common/posting.h"
#include "runtime/files/keyed_file.h"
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
constexpr int kLines = 500000;             // 1,000,000 postings
constexpr int kPrintSlips = 20000;         // slips 1-20000: about 100,000 listed postings
constexpr long long kOpening = 50'000'000;

// ---- the company

// The chart: the model's accounts, a hundred of its main accounts with sub-accounts (nine of
// them department sub-accounts each) until there are 5,000 records.  Returns the leaf accounts
// (those postings go to).
std::vector<std::int64_t> grow_chart() {
  return bench::grow_chart(
      kAccounts,
      [](const DKM::Rec& a) {
        const std::int64_t main = a.get_int(DKM::KM_SYCD);
        return main != 100 && main != 407 && main != 127 && main != 311 && main < 999;
      },
      [](DKM::Rec& m) {
        if (m.get_int(DKM::KM_KMCD) == 100000) m.set(DKM::KM_KSZR, kOpening);
        if (m.get_int(DKM::KM_KMCD) == 407000) m.set(DKM::KM_KSZS, kOpening);
      });
}

// ---- measuring

struct Screens {
  platform::VirtualClock clock;
  form::HeadlessHost host{clock};
  form::Runtime rt{host};
  Screens() { rt.set_trace_enabled(false); }

  form::Screen& open(const char* name) {
    need(rt.open_screen(nullptr, std::string(name) + ".DLL", name) >= 0, std::string(name) + " does not open");
    form::Screen* s = rt.find_screen(name);
    need(s != nullptr, std::string(name) + " closed itself");
    return *s;
  }
  void type(form::Screen& s, const char* control, const std::string& text) {
    rt.focus_by_user(s.control(control));
    rt.type_text(text);
    rt.press_key(form::Key::Enter);
  }
  // The slowest of `n` presses of a key.
  double slowest(form::KeyPress k, int n) {
    double worst = 0;
    for (int i = 0; i < n; ++i) {
      const auto t0 = Clock::now();
      rt.press_key(k);
      worst = std::max(worst, ms_since(t0));
    }
    return worst;
  }
};

std::string cell(form::Screen& s, const char* grid, int r, int c) {
  return to_utf8(std::string(text::rtrim(s.control(grid).cell(r, c))));
}
long long amount(const std::string& t) {
  std::string digits;
  for (char ch : t)
    if ((ch >= '0' && ch <= '9') || ch == '-') digits += ch;
  return digits.empty() ? 0 : std::stoll(digits);
}

void trial_balance(Screens& s, const fs::path& peer) {
  auto t0 = Clock::now();
  form::Screen& tb = s.open("HRB080");
  const double open_ms = ms_since(t0);
  const double again_ms = s.slowest({form::Key::F8}, 5);
  s.type(tb, "GSTNO", "2");
  s.rt.focus_by_user(tb.control("GEDNO"));
  s.rt.type_text("3");
  t0 = Clock::now();
  s.rt.press_key(form::Key::Enter);
  const double range_ms = ms_since(t0);
  const int rows = tb.control("TABLE1").rows();
  std::printf("HRB080: %d rows\n", rows);
  std::printf("  opened, periods 1-14 computed and shown: %7.2f ms   (target < 10 ms)\n", open_ms);
  std::printf("  computed again (F8), slowest of 5:       %7.2f ms   (target < 10 ms)\n", again_ms);
  std::printf("  periods 2-3 (GEDNO confirmed):           %7.2f ms   (target < 10 ms)\n", range_ms);
  {
    // Where a computation's time goes: the account master read, the sums, the rest (the grid).
    common::FileIds ids;
    files::KeyedFile km(DKM::decl());
    need(km.open(ids.fget_prc("DKM "), files::OpenMode::Input) == files::status::kOk, "accounts");
    const DJM::Rec jm = fixture::company_master();
    t0 = Clock::now();
    const std::vector<DKM::Rec> accounts = *hrb080::read_accounts(km);
    const double read_ms = ms_since(t0);
    t0 = Clock::now();
    const hrb080::Figures f = hrb080::compute(accounts, jm, 1, 14, false);
    const double sums_ms = ms_since(t0);
    std::printf("  of a computation: the account master read %.2f ms, the sums %.2f ms (%zu rows)\n", read_ms, sums_ms,
                f.rows.size());
    files::ignore(km.close(), "read only");
  }
  if (!peer.empty()) {
    // What the screen shows for 2-3, account by account: brought forward, movement and closing
    // balance as debit minus credit, under the names the plain-text journal gives them.
    std::ofstream out(peer / "ours.tsv");
    for (int r = 1; r <= rows; ++r) {
      const std::string code = cell(tb, "TABLE1", r, 2);
      if (code == "*******") continue;   // the manufacturing-cost row is no account of its own
      const bool credit = cell(tb, "TABLE1", r, 8) == "貸方";
      const long long sign = credit ? -1 : 1;
      const long long zen = amount(cell(tb, "TABLE1", r, 4)), kar = amount(cell(tb, "TABLE1", r, 5)),
                      kas = amount(cell(tb, "TABLE1", r, 6)), zan = amount(cell(tb, "TABLE1", r, 7));
      const std::string name = code.size() > 3 && code[3] == '-' ? "a" + code.substr(0, 3) + ":s" + code.substr(4, 3)
                                                                   : "a" + code.substr(0, 3);
      out << name << "\t" << sign * zen << "\t" << kar - kas << "\t" << sign * zan << "\n";
    }
    std::ofstream(peer / "ours.ms") << range_ms << "\n";
  }
  s.rt.press_key(form::Key::F12);
  s.host.advance(s.rt, 10);
  // Opened again, four times: the screen's own cost once the process has read the files.
  std::vector<double> again;
  for (int i = 0; i < 4; ++i) {
    t0 = Clock::now();
    s.open("HRB080");
    again.push_back(ms_since(t0));
    s.rt.press_key(form::Key::F12);
    s.host.advance(s.rt, 10);
  }
  std::sort(again.begin(), again.end());
  std::printf("  opened again (a new screen), fastest and slowest of 4: %.2f ms, %.2f ms   (target < 10 ms)\n", again.front(),
              again.back());
}

// The statement table of each edition from the account master by key, periods 1-14.
void statements() {
  common::FileIds ids;
  files::KeyedFile km(DKM::decl());
  need(km.open(ids.fget_prc("DKM "), files::OpenMode::Input) == files::status::kOk, "accounts");
  const books::statement::ReadMain read = [&km](int code, DKM::Rec& out) {
    out.set(DKM::KM_KMCD, code * 1000);
    return km.read(out) == files::status::kOk;
  };
  std::printf("statement table, periods 1-14, the first build and the slowest of ten:\n");
  for (const auto& [ed, name] : {std::pair{books::statement::Edition::NetAssets, "HRB095"},
                                std::pair{books::statement::Edition::Capital, "HRB090"}}) {
    auto t0 = Clock::now();
    books::statement::build(ed, 1, 14, read);
    const double first_ms = ms_since(t0);
    double worst = 0;
    for (int i = 0; i < 10; ++i) {
      t0 = Clock::now();
      books::statement::build(ed, 1, 14, read);
      worst = std::max(worst, ms_since(t0));
    }
    std::printf("  %s: %7.2f ms, %7.2f ms   (target < 20 ms)\n", name, first_ms, worst);
  }
  auto t0 = Clock::now();
  const std::vector<DKM::Rec> accounts = *hrb080::read_accounts(km);
  const auto gaps = books::statement::unplaced(books::statement::Edition::NetAssets, accounts, 1, 14);
  std::printf("  accounts without a line: %zu, named in %.2f ms (the master read whole)\n", gaps.size(), ms_since(t0));
  files::ignore(km.close(), "read only");
}

// The statement screen of each edition on the whole master: opened (the table of 1-14 built and
// the accounts no line takes named), the switch between the balance sheet and the profit and
// loss (DISP-SET) with the account master's reads counted, and the four-page print to PDF.
void statement_screens(Screens& s) {
  using form::Key;
  std::printf("statement screens, periods 1-14:\n");
  for (const char* name : {"HRB095", "HRB090"}) {
    auto t0 = Clock::now();
    form::Screen& sc = s.open(name);
    const double open_ms = ms_since(t0);
    const std::int64_t reads = books::statement::StatementScreen::master_reads();
    std::vector<double> ms;
    for (int i = 0; i < 10; ++i)
      for (Key k : {Key::F8, Key::F7}) {
        t0 = Clock::now();
        s.rt.press_key(k);
        ms.push_back(ms_since(t0));
      }
    std::sort(ms.begin(), ms.end());
    const std::int64_t switch_reads = books::statement::StatementScreen::master_reads() - reads;
    s.rt.press_key(Key::F2);
    s.host.queue_answer(form::box::IdYes);
    t0 = Clock::now();
    s.rt.click(sc.control("PRINTOK"));
    const double print_ms = ms_since(t0);
    std::printf("  %s: opened %.2f ms; F8/F7 x10 slowest %.2f ms (median %.2f), account master reads %lld; "
                "print of 4 pages %.1f ms\n",
                name, open_ms, ms.back(), ms[ms.size() / 2], static_cast<long long>(switch_reads), print_ms);
    s.rt.press_key(Key::F12);
    s.host.advance(s.rt, 10);
  }
}

// The financial statements report on the whole master, both editions: the statement table built
// on periods 1-14 (keyed reads counted), the profit check's two scans, then the report screen
// opened to the focus on GSTNO, GEDNO's Enter (the table built again and checked), the older
// edition's three pages opened, and the five forms printed to PDF.
void fin_report_bench(Screens& s) {
  common::FileIds ids;
  files::KeyedFile km(DKM::decl());
  need(km.open(ids.fget_prc("DKM "), files::OpenMode::Input) == files::status::kOk, "accounts");
  std::int64_t reads = 0;
  const books::statement::ReadMain read = [&](int code, DKM::Rec& out) {
    ++reads;
    out.set(DKM::KM_KMCD, code * 1000);
    return km.read(out) == files::status::kOk;
  };
  // The suspense question at the opening answered No (the screen stays), every notice OK.
  s.host.on_unexpected_box = [](const form::MessageBoxRequest& r) {
    const auto a = r.answers();
    return std::find(a.begin(), a.end(), form::box::IdNo) != a.end() ? form::box::IdNo : r.default_answer();
  };
  using books::statement::Edition;
  for (const auto& [ed, name] : {std::pair{Edition::Report, "HRB145"}, std::pair{Edition::OlderReport, "HRB140"}}) {
    std::printf("financial statements report %s, periods 1-14:\n", name);
    reads = 0;
    auto t0 = Clock::now();
    books::statement::Table t = books::statement::build(ed, 1, 14, read);
    const double first_ms = ms_since(t0);
    const std::int64_t one_build = reads;
    double worst = 0;
    for (int i = 0; i < 10; ++i) {
      t0 = Clock::now();
      t = books::statement::build(ed, 1, 14, read);
      worst = std::max(worst, ms_since(t0));
    }
    std::printf("  table of %d lines: first %.2f ms, slowest of ten %.2f ms, %lld keyed reads   (target < 5 ms)\n",
                t.size, first_ms, worst, static_cast<long long>(one_build));
    double scan = 0;
    for (int i = 0; i < 10; ++i) {
      t0 = Clock::now();
      const std::vector<DKM::Rec> accounts = *hrb080::read_accounts(km);
      (void)fin_report::check_profit(accounts, t);
      scan = std::max(scan, ms_since(t0));
    }
    std::printf("  profit check (the master read whole, both scans): slowest of ten %.2f ms   (target < 20 ms)\n", scan);

    t0 = Clock::now();
    form::Screen& sc = s.open(name);
    const double open_ms = ms_since(t0);
    double gedno = 0;
    for (int i = 0; i < 10; ++i) {
      t0 = Clock::now();
      s.type(sc, "GEDNO", "14");
      gedno = std::max(gedno, ms_since(t0));
    }
    std::printf("  screen opened to GSTNO %.2f ms (target < 50 ms); GEDNO Enter slowest of ten %.2f ms (target < 10 ms)\n",
                open_ms, gedno);
    if (ed == Edition::OlderReport) {
      std::printf("  pages opened (OPENED run):");
      for (const char* choice : {"1", "2", "3"}) {
        t0 = Clock::now();
        s.type(sc, "GSLC1", choice);
        s.host.advance(s.rt, 0);
        const double page_ms = ms_since(t0);
        form::Screen* page = s.rt.find_screen(std::string("HRB140") + "ABC"[choice[0] - '1']);
        need(page != nullptr, std::string("page ") + choice + " did not open");
        std::printf(" %s %.2f ms", page->name().c_str(), page_ms);
        s.rt.click(page->control("PF12"));
        s.host.advance(s.rt, 10);
      }
      std::printf("   (target < 5 ms)\n");
    }
    s.type(sc, "GSLC2", "1");
    if (ed == Edition::OlderReport) s.type(sc, "GSLC3", "1");
    s.host.queue_answer(form::box::IdYes);
    s.host.queue_answer(form::box::IdOK);
    t0 = Clock::now();
    s.rt.click(sc.control("PF4"));
    std::printf("  the forms printed to PDF %.1f ms (target < 2 s)\n", ms_since(t0));
    s.rt.press_key(form::Key::F12);
    s.host.advance(s.rt, 10);
  }
  files::ignore(km.close(), "read only");
}

// Each step pressed ten times (最終行 and 先頭行 once): the slowest, and the median of the ten.
void steps(Screens& s, const char* what) {
  using form::Key;
  std::printf("  %s:", what);
  const struct { const char* name; form::KeyPress key; int n; } keys[] = {
      {"▼", form::shift(Key::F9), 10}, {"▲", form::shift(Key::F8), 10}, {"▽", {Key::F9}, 10},
      {"△", {Key::F8}, 10},            {"最終行", form::ctrl(Key::F9), 1}, {"先頭行", form::ctrl(Key::F8), 1}};
  for (const auto& k : keys) {
    std::vector<double> ms;
    for (int i = 0; i < k.n; ++i) {
      const auto t0 = Clock::now();
      s.rt.press_key(k.key);
      ms.push_back(ms_since(t0));
    }
    std::sort(ms.begin(), ms.end());
    if (k.n > 1)
      std::printf("  %s %.2f (%.2f)", k.name, ms.back(), ms[ms.size() / 2]);
    else
      std::printf("  %s %.2f", k.name, ms.back());
  }
  std::printf(" ms   (target < 10 ms)\n");
}

// The file layer's own cost of the day book's reading: records a second read next on alternate
// key 5 (date order) forward from the year's middle and backward from the same place.
void raw_reads() {
  common::FileIds ids;
  files::KeyedFile mt(DMT::decl());
  need(mt.open(ids.fget_prc("DMT "), files::OpenMode::Input) == files::status::kOk, "journal");
  constexpr int kReads = 20000;
  DMT::Rec p;
  double us[2];
  for (int backward = 0; backward <= 1; ++backward) {
    p.set(DMT::MT_SWDT, 20240701);
    p.set(DMT::MT_KIND, 0);
    need(mt.start(p, backward ? files::Rel::LT : files::Rel::GT, 5, backward == 1) == files::status::kOk, "start");
    const auto t0 = Clock::now();
    for (int i = 0; i < kReads; ++i) need(mt.read_next(p) == files::status::kOk, "read next");
    us[backward] = ms_since(t0) * 1000 / kReads;
  }
  std::printf("  the journal read on its date key: %.2f µs a record forward, %.2f µs backward\n", us[0], us[1]);
  files::ignore(mt.close(), "read only");
}

void day_book(Screens& s, const fs::path& dir) {
  using form::Key;
  auto t0 = Clock::now();
  form::Screen& db = s.open("HRB050");
  s.type(db, "GSYMD", "240101");
  s.type(db, "GEYMD", "250630");
  const double first_ms = ms_since(t0);
  need(cell(db, "TABLE2", 14, 1) != "", "the first page is not full");
  std::printf("HRB050:\n  opened on the whole range, first 14 rows: %.2f ms   (target < 20 ms)\n", first_ms);
  raw_reads();
  std::printf("  page and line steps, the slowest of ten (their median):\n");
  steps(s, "date order, slips 0-99999        ");
  s.rt.press_key(Key::F7);
  steps(s, "input order, the whole date range");
  // 1 % of the lines: slips 1-1000 of 99,999.
  s.rt.press_key(Key::F6);
  s.type(db, "GSNO", "1");
  s.type(db, "GENO", "1000");
  steps(s, "date order, slips 1-1000 (1 %)   ");
  s.rt.press_key(Key::F7);
  steps(s, "input order, slips 1-1000 (1 %)  ");

  // The print: input order, slips 1-20000 of the whole range.
  s.type(db, "GSNO", "1");
  s.type(db, "GENO", std::to_string(kPrintSlips));
  print::set_installation(dir);
  print::set_assignment_map(print::AssignmentMap::parse("*=pdf\n", dir));
  print::qt::install(false);
  s.host.queue_answer(form::box::IdYes);
  t0 = Clock::now();
  s.rt.press_key(Key::F2);
  const double secs = ms_since(t0) / 1000;
  int pages = 0;
  fs::path pdf;
  for (const auto& e : fs::directory_iterator(dir / "PRINT")) pdf = e.path();
  {
    // Pages of the PDF: its page objects.
    std::ifstream in(pdf, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = body.find("/Type /Page"); at != std::string::npos; at = body.find("/Type /Page", at + 1))
      if (body.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  std::printf("  print of slips 1-%d in input order to PDF: %d pages in %.1f s, %.0f pages a second   (target >= 150)\n",
              kPrintSlips, pages, secs, pages / secs);
  std::printf("  PDF %lld MB\n", static_cast<long long>(fs::file_size(pdf) / (1 << 20)));
  s.rt.press_key(Key::F12);
  s.host.advance(s.rt, 10);
}

int measure(const fs::path& dir, const fs::path& peer) {
  fs::current_path(dir);
  Screens s;
  trial_balance(s, peer);
  statements();
  day_book(s, dir);
  statement_screens(s);
  fin_report_bench(s);
  std::printf("peak memory of the screens and the print: %ld MB   (target < 300 MB)\n", peak_mb());
  if (peer.empty()) return 0;

  // The plain-text journal: the opening balances first, then each line with its two accounts.
  common::FileIds ids;
  files::KeyedFile mt(DMT::decl()), km(DKM::decl());
  need(mt.open(ids.fget_prc("DMT "), files::OpenMode::Input) == files::status::kOk, "journal");
  need(km.open(ids.fget_prc("DKM "), files::OpenMode::Input) == files::status::kOk, "accounts");
  std::map<std::int64_t, std::string> names;
  std::ofstream j(peer / "books.journal");
  j << "2024-01-01 opening balances\n";
  DKM::Rec a;
  while (km.read_next(a) == files::status::kOk) {
    const std::int64_t code = a.get_int(DKM::KM_KMCD), ext = a.get_int(DKM::KM_GBCD);
    char name[32];
    if (code % 1000 == 0)
      std::snprintf(name, sizeof name, "a%03lld", static_cast<long long>(ext));
    else
      std::snprintf(name, sizeof name, "a%03lld:s%03lld", static_cast<long long>(ext), static_cast<long long>(code % 1000));
    names[code] = name;
    const long long open = a.get_int(DKM::KM_KSZR) - a.get_int(DKM::KM_KSZS);
    if (open != 0 && a.get_int(DKM::KM_HJKB) != 1) j << "    " << name << "  " << open << "\n";
  }
  j << "\n";
  DMT::Rec p;
  p.set(DMT::MT_SWDT, 0);
  p.set(DMT::MT_KIND, 0);
  need(mt.start(p, files::Rel::GE, 5) == files::status::kOk, "journal start");
  while (mt.read_next(p) == files::status::kOk) {
    if (p.get_int(DMT::MT_KIND) != 0) continue;
    const std::int64_t d = p.get_int(DMT::MT_SWDT);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", static_cast<int>(d / 10000), static_cast<int>(d / 100 % 100),
                  static_cast<int>(d % 100));
    const long long amt = p.get_int(DMT::MT_AMOUNT);
    j << date << " slip " << p.get_int(DMT::MT_SWNO) << "\n    " << names[p.get_int(DMT::MT_KMCD)] << "  " << amt
      << "\n    " << names[p.get_int(DMT::MT_TKMC)] << "  " << -amt << "\n\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--measure") {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    try {
      return measure(argv[2], argc == 4 ? fs::path(argv[3]) : fs::path());
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "books-bench: %s\n", ex.what());
      return 1;
    }
  }
  const bool peer = argc == 3 && std::string(argv[1]) == "--peer";
  const bool make_only = argc == 3 && std::string(argv[1]) == "--make";
  if (argc != 1 && !peer && !make_only) {
    std::fprintf(stderr, "usage: books-bench [--peer DIR | --make DIR]\n");
    return 2;
  }
  const fs::path dir = make_only ? fs::absolute(argv[2]) : fs::temp_directory_path() / ("books-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  if (testing::make_installation(dir) != 0) {
    std::fprintf(stderr, "books-bench: mkinstall %s failed\n", dir.c_str());
    return 2;
  }
  const fs::path old = fs::current_path();
  std::vector<std::string> args = {fs::read_symlink("/proc/self/exe").string(), "--measure", dir.string()};
  if (peer) args.push_back(fs::absolute(argv[2]).string());
  fs::current_path(dir);
  int status = 0;
  try {
    fixture::make_company({.taxation = 1, .entry = 0});
    const std::vector<std::int64_t> leaves = grow_chart();
    const auto t0 = Clock::now();
    write_journal(leaves, 0, kLines, kLines);
    std::printf("company of %d accounts, journal of %d postings written: %.1f s\n", kAccounts, 2 * kLines,
                ms_since(t0) / 1000);
    const auto bad = fixture::totals_mismatches();
    need(bad.empty(), "totals do not agree: " + (bad.empty() ? std::string() : bad.front()));
    std::printf("totals agree with the postings\n");
    if (make_only) return 0;
    status = spawn(args);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "books-bench: %s\n", ex.what());
    status = 1;
  }
  fs::current_path(old);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return status;
}
