// hrb280-bench: the accounting-link import headless on a company of 500 accounts and an empty
// journal (run by hand).  The link text has a header and 99,999 lines, about 1 % of them faulty
// (a date outside the year, an unknown account, an amount that is no number), half of the good
// ones with a tax line; it is also written as LINK.CSV with LINK.RULES for the peer
// (hrb280-peer.sh beside this file).  Measured: the opening to the first page (read, checked,
// loaded), a page step, the balance update over every good line with the write-back, the rows
// of the checklist over every line and the checklist printed to PDF (HRB280_BENCH_PDF=FILE keeps
// it), and the peak memory; then the totals are checked against
// the postings.  With --kill the crash check runs instead, with --writer the kill tests' writer
// (both below), with --import DIR the writer's next import after a kill.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "journal/autojournal/bench/checklist_pdf.h"
#include "journal/autojournal/checklist.h"
#include "journal/autojournal/session.h"
#include "runtime/text/text.h"
#include "runtime/testing/harness.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
using namespace hrb::bench;
using Clock = std::chrono::steady_clock;

// HRB280_BENCH_LINES sets another number of lines (for a quick run).
int lines() {
  const char* v = std::getenv("HRB280_BENCH_LINES");
  return v && std::atoi(v) > 0 ? std::atoi(v) : 99999;
}

void make_accounts() {
  std::vector<DKM::Rec> accounts = fixture::accounts();
  std::set<int> used;
  for (const DKM::Rec& a : accounts) used.insert(static_cast<int>(a.get_int(DKM::KM_SYCD)));
  for (int code = 1; code < 999 && accounts.size() < 500; ++code)
    if (!used.count(code) && code != 777)
      accounts.push_back(fixture::account_record(code, 0, code, "bench " + std::to_string(code)));
  fixture::write_accounts(accounts);
}

void make_link_text(int count, std::uint64_t seed = 280) {
  // Expenses with tax against cash and bank, sales with tax, transfers without.
  const int expenses[] = {734, 735, 741, 746, 748, 752};
  const int plain[] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::ofstream link("LINK.TXT", std::ios::binary), csv("LINK.CSV", std::ios::binary);
  link << sj("会社コード,日付,金額,借方,借方補助,貸方,貸方補助,摘要1,摘要2\r\n");
  csv << "date,description,account1,account2,amount\n";
  Lcg rng{seed};
  for (int n = 1; n <= count; ++n) {
    const std::uint64_t r = rng.next();
    const int month = 1 + static_cast<int>(r % 12), day = 1 + static_cast<int>((r >> 8) % 28);
    std::int64_t date = 20240000 + month * 100 + day;
    std::int64_t amount = 100 + static_cast<std::int64_t>((r >> 16) % 500000);
    int debit, credit, mode = 1 + static_cast<int>((r >> 40) % 2);
    switch ((r >> 44) % 4) {
      case 0: debit = expenses[(r >> 48) % 6]; credit = 100; break;
      case 1: debit = 100; credit = 501; break;
      default: debit = plain[(r >> 48) % 8]; credit = plain[(r >> 52) % 8] + 10; mode = 2; break;
    }
    std::string amount_text = std::to_string(amount);
    switch (n % 100) {   // about 1 % faulty
      case 17: date = 20230000 + month * 100 + day; break;
      case 53: debit = 777; break;
      case 91: if (n % 300 == 91) amount_text = "12a4"; break;
      default: break;
    }
    char line[256];
    std::snprintf(line, sizeof line, "000101,%lld,%s,%03d,,%03d,,%s,,0,0,0,%d,,,,\r\n", static_cast<long long>(date),
                  amount_text.c_str(), debit, credit, "bench", mode);
    link << line;
    csv << date << ",bench " << n << ",a" << debit << ",a" << credit << "," << amount << "\n";
  }
  std::ofstream("LINK.RULES") << "skip 1\nfields date, description, account1, account2, amount\ndate-format %Y%m%d\n";
  std::ofstream("EMPTY.JOURNAL");
}

void measure() {
  common::FileIds ids;
  autojournal::Work work;
  auto t0 = Clock::now();
  need(work.open(ids), "the company's files do not open");
  const autojournal::Import im = work.import_text("LINK.TXT");
  need(im.ok(), "import: " + im.message);
  std::vector<DPB::Rec> page = work.first_page(autojournal::Filter::All).record();
  const double opening = ms_since(t0);
  std::printf("opening to the first page (%zu lines read, checked, loaded): %.0f ms\n", im.lines, opening);

  Runs steps;
  std::int64_t last = page.back().get_int(DPB::DPB_GYNO);
  for (int i = 0; i < 2000; ++i) {
    t0 = Clock::now();
    page = work.page_after(last, autojournal::Filter::All).record();
    steps.add(ms_since(t0));
    if (page.empty()) break;
    last = page.back().get_int(DPB::DPB_GYNO);
  }
  std::printf("page step: %s\n", steps.summary(3, " steps").c_str());
  Runs back;
  page = work.page_after(last - 1, autojournal::Filter::All).record();
  for (int i = 0; i < 200 && !page.empty(); ++i) {
    t0 = Clock::now();
    page = work.page_before(page.front().get_int(DPB::DPB_GYNO), autojournal::Filter::ErrorsOnly).record();
    back.add(ms_since(t0));
    if (page.empty()) break;
  }
  std::printf("page step back, errors only: %s\n", back.summary(3, " steps").c_str());

  t0 = Clock::now();
  std::size_t rows = 0;
  const std::size_t listed = work.for_each_shown(autojournal::Filter::All, [&](const DPB::Rec& l) {
    rows += work.checklist_rows(l).size();
    return true;
  }).record();
  std::printf("checklist rows of %zu lines (%zu rows): %.0f ms\n", listed, rows, ms_since(t0));

  // The checklist of every line to PDF, streamed.
  {
    const ChecklistPdf pdf = checklist_to_pdf(work, "hrb280-bench");
    const autojournal::ChecklistPrint& c = pdf.print;
    const double ms = pdf.ms;
    const std::filesystem::path dir = std::filesystem::current_path();
    std::printf("checklist to PDF: %zu lines, %zu pages, %.1f s, %.0f pages a second; peak memory so far %ld MB\n", c.lines,
                c.pages, ms / 1000, static_cast<double>(c.pages) * 1000 / ms, peak_mb());
    if (const char* keep = std::getenv("HRB280_BENCH_PDF"))
      for (const auto& e : std::filesystem::directory_iterator(dir / "PRINT"))
        std::filesystem::copy_file(e.path(), keep, std::filesystem::copy_options::overwrite_existing);
  }

  t0 = Clock::now();
  const autojournal::Posting p = work.post();
  const double posting = ms_since(t0);
  need(p.outcome == autojournal::Posting::Done, "posting: " + p.message);
  std::printf("balance update: %zu lines posted, %zu refused, write-back %d: %.0f ms\n", p.posted, p.refused,
              static_cast<int>(p.write_back.outcome), posting);
  std::printf("whole import (opening and balance update): %.1f s\n", (opening + posting) / 1000);
  std::printf("peak memory: %ld MB\n", peak_mb());
  work.close();
  std::printf("postings in the journal: %zu\n", fixture::postings().size());
  const auto bad = fixture::totals_mismatches();
  need(bad.empty(), "totals do not agree: " + (bad.empty() ? std::string() : bad.front()));
  std::printf("totals agree with the postings\n");
  // The peer on the same lines, when it is installed.
  if (std::filesystem::exists("/usr/bin/hledger")) {
    t0 = Clock::now();
    const int status = spawn({"/bin/sh", HRB280_PEER_SCRIPT, "."});
    std::printf("peer (hledger import of LINK.CSV, status %d): %.1f s\n", status, ms_since(t0) / 1000);
  }
}


// ---- the crash check: hrb280-bench --kill [RUNS] [older]
//
// A company and a link text of 10,000 lines (HRB280_BENCH_LINES sets another number); the
// balance update run once whole for the journal it should give, then RUNS times (5 by default)
// in a process killed with SIGKILL at a random moment, followed by a process that opens the
// work again, imports the same text and runs the balance update to its end.  Each run must end
// with the journal of the uninterrupted run (no line half posted or posted twice), totals that
// are the sums of the postings and the same lines left in the link text.
std::vector<std::string> journal_lines() {
  std::vector<std::string> out;
  for (const DMT::Rec& p : fixture::postings()) out.push_back(fixture::describe(p));
  return out;
}

std::string file_text(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The import and the balance update in a process of its own (units of 500 lines); its exit
// status, or -1 when it was killed.
// The older edition opens on the work lines it finds, as its screen does, and imports only
// when there are none.
// The import of LINK.TXT and its balance update (units of 500 lines) in this process: 0 when
// every line was posted.
int update(autojournal::Edition edition) {
  common::FileIds ids;
  autojournal::Work work(edition);
  work.set_unit_lines(500);
  if (!work.open(ids)) return 3;
  autojournal::Import im;
  if (edition == autojournal::Edition::Older) im = work.resume();
  if (edition == autojournal::Edition::Current || im.outcome == autojournal::Import::NoText)
    im = work.import_text("LINK.TXT");
  if (!im.ok()) return 4;
  const autojournal::Posting p = work.post();
  work.close();
  return p.outcome == autojournal::Posting::Done ? 0 : 5;
}

int update_in_child(int kill_after_ms, autojournal::Edition edition) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) _exit(update(edition));
  if (kill_after_ms >= 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kill_after_ms));
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int crash_check(int runs, autojournal::Edition edition) {
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path() / ("hrb280-kill-" + std::to_string(::getpid()));
  fs::create_directories(base / "seed");
  if (testing::make_installation(base / "seed") != 0) return 2;
  const fs::path old = fs::current_path();
  int failures = 0;
  try {
    fs::current_path(base / "seed");
    fixture::make_company();
    make_accounts();
    make_link_text(std::getenv("HRB280_BENCH_LINES") ? lines() : 10000);
    auto copy_to = [&](const std::string& name) {
      fs::copy(base / "seed", base / name, fs::copy_options::recursive);
      fs::current_path(base / name);
    };
    copy_to("whole");
    auto t0 = Clock::now();
    need(update_in_child(-1, edition) == 0, "the uninterrupted update failed");
    const double whole_ms = ms_since(t0);
    const std::vector<std::string> expected = journal_lines();
    const std::string expected_text = file_text("LINK.TXT");
    std::printf("%s edition, uninterrupted: %zu postings, %.0f ms\n",
                edition == autojournal::Edition::Older ? "older" : "current", expected.size(), whole_ms);
    Lcg rng{static_cast<std::uint64_t>(::getpid())};
    for (int run = 1; run <= runs; ++run) {
      copy_to("run" + std::to_string(run));
      const int at = static_cast<int>(rng.next() % static_cast<std::uint64_t>(whole_ms * 0.95 + 1));
      const int killed = update_in_child(at, edition);
      const std::size_t after_kill = fixture::postings().size();
      const int finished = update_in_child(-1, edition);
      const std::vector<std::string> got = journal_lines();
      const bool same = got == expected, totals = fixture::totals_mismatches().empty(),
                 text = file_text("LINK.TXT") == expected_text;
      std::printf("run %d: killed at %d ms (%s), %zu postings then; finished %s: journal %s, totals %s, link text %s\n",
                  run, at, killed == -1 ? "killed" : "had ended", after_kill, finished == 0 ? "ok" : "FAILED",
                  same ? "as uninterrupted" : "DIFFERENT", totals ? "agree" : "DISAGREE", text ? "the same" : "DIFFERENT");
      if (finished != 0 || !same || !totals || !text) ++failures;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hrb280-bench: %s\n", e.what());
    failures = 1;
  }
  fs::current_path(old);
  std::error_code ec;
  fs::remove_all(base, ec);
  std::printf("%s\n", failures ? "CRASH CHECK FAILED" : "crash check passed");
  return failures ? 1 : 0;
}

// ---- the kill tests' writer: hrb280-bench --writer ROUNDS
//
// For tools/crash/kill_writers.py: a company (saved) and its 500 accounts in a fresh installation
// under the temporary folder, then ROUNDS link texts of 2,000 lines, each a new one, imported and
// posted one after the other; a file WRITING in the temporary folder once the first begins.
int writer(int rounds) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("hrb280-writer-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  if (testing::make_installation(dir) != 0) return 2;
  fs::current_path(dir);
  fixture::make_company();
  make_accounts();
  std::ofstream(fs::temp_directory_path() / "WRITING") << "posting\n";
  for (int r = 0; r < rounds; ++r) {
    make_link_text(2000, 280 + static_cast<std::uint64_t>(r));
    if (const int st = update(autojournal::Edition::Current); st != 0) {
      std::fprintf(stderr, "hrb280-bench: round %d ended with %d\n", r + 1, st);
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--writer") return writer(std::atoi(argv[2]));
  if (argc == 3 && std::string(argv[1]) == "--import") {
    // The next import and balance update of LINK.TXT in the installation DIR, after a kill of
    // the writer (tools/crash/kill_writers.py): 0 when the update ran to its end.
    std::filesystem::current_path(argv[2]);
    return update(autojournal::Edition::Current);
  }
  if (argc >= 2 && std::string(argv[1]) == "--kill") {
    // --kill [RUNS] [older]: the edition may also come without the number of runs.
    int runs = 5;
    autojournal::Edition edition = autojournal::Edition::Current;
    for (int i = 2; i < argc; ++i) {
      if (std::string(argv[i]) == "older") edition = autojournal::Edition::Older;
      else runs = std::atoi(argv[i]);
    }
    return crash_check(runs, edition);
  }
  return bench::run(
      argc, argv, "hrb280-bench",
      [] {
        fixture::make_company();
        make_accounts();
        make_link_text(lines());
      },
      measure);
}
