// hrb280-edition-bench [current] [older]: the accounting-link import of each edition (both by
// default) on its own company of 500 accounts and an empty journal (run by hand).  The link
// text holds 10,000 lines of the company (HRB280_EDITION_LINES sets another number), half of them
// taxable (expenses and sales, the older edition's class digits 1 and 2), the other half
// transfers without tax; it is also written as LINK.CSV with LINK.RULES for the peer
// (journal/autojournal/bench/hrb280-peer.sh).  Measured per edition: the import (text -> DPA -> checked
// work lines), the first page, each page step forward and, errors only, back, the checklist of
// every line to PDF, the balance update over every line with the rewrite of the link text, the
// peak memory; then the account totals are checked against the postings, and against `ledger
// balance` over the same postings written as a ledger journal when ledger is installed.  The
// import and the update also give their processor time, which a loaded machine changes less.
// HRB280_EDITION_PROFILE=1 leaves the checklist and the peer out (for `perf record` of the
// import and the update).

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "journal/autojournal/bench/checklist_pdf.h"
#include "journal/autojournal/session.h"
#include "runtime/text/text.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
using namespace hrb::bench;
using autojournal::Edition;
using autojournal::Filter;
using Clock = std::chrono::steady_clock;

// The processor time of the process so far, in milliseconds.
double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

int line_count() {
  const char* v = std::getenv("HRB280_EDITION_LINES");
  return v && std::atoi(v) > 0 ? std::atoi(v) : 10000;
}

// Each edition on a company of its own: number 1 (code 101) the current, 2 (code 102) the older.
int company_of(const std::string& edition) { return edition == "older" ? 2 : 1; }

void prepare(const std::string& edition) {
  const int number = company_of(edition);
  fixture::CompanyOptions o;
  o.number = number;
  fixture::make_company(o);
  fill_accounts(500);

  // Taxable: an expense against cash, or a sale; not taxable: transfers between balance accounts.
  const int expenses[] = {734, 735, 741, 746, 748, 752};
  const int plain[] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::ofstream link("LINK.TXT", std::ios::binary), csv("LINK.CSV", std::ios::binary);
  csv << "date,description,account1,account2,amount\n";
  Lcg rng{static_cast<std::uint64_t>(280 + number)};
  const int count = line_count();
  for (int n = 1; n <= count; ++n) {
    const std::uint64_t r = rng.next();
    const int month = 1 + static_cast<int>(r % 12), day = 1 + static_cast<int>((r >> 8) % 28);
    const std::int64_t date = 20240000 + month * 100 + day, amount = 100 + static_cast<std::int64_t>((r >> 16) % 500000);
    const char rate = (r >> 40) & 1 ? '2' : '1';
    int debit = 100, credit = 501;
    std::string classes = ",,,";                         // fields 14-17
    if (n % 2 == 0) {
      debit = plain[(r >> 48) % 8];
      credit = plain[(r >> 52) % 8] + 10;
    } else if ((r >> 44) % 3 != 0) {
      debit = expenses[(r >> 48) % 6];
      credit = 100;
      classes = std::string(1, rate) + ",1,,";
    } else {
      classes = std::string(",,") + rate + ",1";
    }
    char line[256];
    std::snprintf(line, sizeof line, "%06d,%lld,%lld,%03d,,%03d,,bench %d,,0,0,0,1,%s\r\n", 100 + number,
                  static_cast<long long>(date), static_cast<long long>(amount), debit, credit, n, classes.c_str());
    link << line;
    csv << date << ",bench " << n << ",a" << debit << ",a" << credit << "," << amount << "\n";
  }
  std::ofstream("LINK.RULES") << "skip 1\nfields date, description, account1, account2, amount\ndate-format %Y%m%d\n";
}

// The journal's postings as a ledger journal, one transaction a slip; each account's balance
// from `ledger balance` compared with its period totals.  False when ledger is not installed.
bool compare_with_ledger() {
  if (!std::filesystem::exists("/usr/bin/ledger")) return false;
  std::map<std::pair<std::int64_t, std::int64_t>, std::vector<const DMT::Rec*>> slips;
  const std::vector<DMT::Rec> postings = fixture::postings();
  for (const DMT::Rec& p : postings) slips[{p.get_int(DMT::MT_SWDT), p.get_int(DMT::MT_SWNO)}].push_back(&p);
  {
    std::ofstream out("POSTINGS.LEDGER");
    for (const auto& [key, list] : slips) {
      const std::int64_t d = key.first;
      out << d / 10000 << "/" << d / 100 % 100 << "/" << d % 100 << " slip " << key.second << "\n";
      for (const DMT::Rec* p : list)
        out << "    a" << p->get_int(DMT::MT_KMCD) << "    " << (p->get_int(DMT::MT_KIND) == 0 ? "" : "-")
            << p->get_int(DMT::MT_AMOUNT) << "\n";
      out << "\n";
    }
  }
  std::map<std::string, std::int64_t> ledger;
  if (FILE* f = ::popen("ledger -f POSTINGS.LEDGER balance --flat --no-total --format '%(account)\\t%(quantity(display_total))\\n'", "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, f)) {
      const std::string s(buf);
      const std::size_t tab = s.find('\t');
      if (tab != std::string::npos) ledger[s.substr(0, tab)] = std::stoll(s.substr(tab + 1));
    }
    ::pclose(f);
  }
  std::map<std::string, std::int64_t> ours;
  for (const DKM::Rec& a : fixture::accounts()) {
    std::int64_t net = 0;
    for (int p = 1; p <= 20; ++p) net += a.get_int(DKM::KM_TTKR.at(p)) - a.get_int(DKM::KM_TTKS.at(p));
    if (net != 0) ours["a" + std::to_string(a.get_int(DKM::KM_KMCD))] = net;
  }
  for (auto it = ledger.begin(); it != ledger.end();) it = it->second == 0 ? ledger.erase(it) : std::next(it);
  need(ours == ledger, "the balances differ from ledger's (" + std::to_string(ours.size()) + " against " +
                           std::to_string(ledger.size()) + " accounts)");
  std::printf("balances equal ledger balance over the same postings (%zu accounts)\n", ours.size());
  return true;
}

void measure(const std::string& label) {
  const Edition edition = label == "older" ? Edition::Older : Edition::Current;
  std::printf("== edition %s\n", label.c_str());
  common::FileIds ids;
  autojournal::Work work(edition);
  need(work.open(ids), "the company's files do not open");
  auto t0 = Clock::now();
  double c0 = cpu_ms();
  const autojournal::Import im = work.import_text("LINK.TXT");
  need(im.ok(), "import: " + im.message);
  const double import_ms = ms_since(t0), import_cpu = cpu_ms() - c0;
  std::printf("import (text -> DPA -> checked work lines, %zu lines): %.0f ms (processor %.0f ms)\n", im.lines,
              import_ms, import_cpu);
  t0 = Clock::now();
  std::vector<DPB::Rec> page = work.first_page(Filter::All).record();
  std::printf("first page: %.3f ms\n", ms_since(t0));

  Runs forward, back;
  std::int64_t last = page.back().get_int(DPB::DPB_GYNO);
  while (true) {
    t0 = Clock::now();
    page = work.page_after(last, Filter::All).record();
    forward.add(ms_since(t0));
    if (page.empty()) break;
    last = page.back().get_int(DPB::DPB_GYNO);
  }
  std::printf("page step: %s\n", forward.summary(3, " steps").c_str());
  std::int64_t first = last + 1;
  for (int i = 0; i < 500; ++i) {
    t0 = Clock::now();
    page = work.page_before(first, Filter::All).record();
    back.add(ms_since(t0));
    if (page.empty()) break;
    first = page.front().get_int(DPB::DPB_GYNO);
  }
  std::printf("page step back: %s\n", back.summary(3, " steps").c_str());

  if (!std::getenv("HRB280_EDITION_PROFILE")) {
    const ChecklistPdf pdf = checklist_to_pdf(work, "hrb280-edition-bench");
    const autojournal::ChecklistPrint& c = pdf.print;
    const double ms = pdf.ms;
    const std::filesystem::path dir = std::filesystem::current_path();
    std::printf("checklist to PDF: %zu lines, %zu pages, %.2f s, %.0f pages a second\n", c.lines, c.pages, ms / 1000,
                static_cast<double>(c.pages) * 1000 / ms);
    for (const auto& e : std::filesystem::directory_iterator(dir / "PRINT")) std::filesystem::remove(e.path());
  }

  t0 = Clock::now();
  c0 = cpu_ms();
  const autojournal::Posting p = work.post();
  const double posting_ms = ms_since(t0), posting_cpu = cpu_ms() - c0;
  need(p.outcome == autojournal::Posting::Done, "posting: " + p.message);
  work.close();
  const std::size_t postings = fixture::postings().size();
  std::printf(
      "balance update with the rewrite: %zu lines posted, %zu refused, %zu postings, write-back %d: %.0f ms "
      "(processor %.0f ms)\n",
      p.posted, p.refused, postings, static_cast<int>(p.write_back.outcome), posting_ms, posting_cpu);
  std::printf("import and balance update: %.2f s (processor %.2f s)\n", (import_ms + posting_ms) / 1000,
              (import_cpu + posting_cpu) / 1000);
  std::printf("peak memory: %ld MB\n", peak_mb());
  const auto bad = fixture::totals_mismatches();
  need(bad.empty(), "totals do not agree: " + (bad.empty() ? std::string() : bad.front()));
  std::printf("totals agree with the postings\n");
  compare_with_ledger();
  if (std::filesystem::exists("/usr/bin/hledger") && !std::getenv("HRB280_EDITION_PROFILE")) {
    t0 = Clock::now();
    const int status = spawn({"/bin/sh", HRB280_PEER_SCRIPT, "."});
    std::printf("peer (hledger import of LINK.CSV, status %d): %.1f s\n", status, ms_since(t0) / 1000);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> editions;
  if (!(argc >= 2 && std::string(argv[1]) == "--measure"))
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      if (a != "current" && a != "older") {
        std::fprintf(stderr, "usage: hrb280-edition-bench [current] [older]\n");
        return 2;
      }
      editions.push_back(a);
    }
  if (editions.empty()) editions = {"current", "older"};
  std::vector<Stage> stages;
  for (const std::string& e : editions) stages.push_back({e, [e] { prepare(e); }});
  char* plain[] = {argv[0], nullptr};
  const bool measuring = argc >= 2 && std::string(argv[1]) == "--measure";
  return run_stages(measuring ? argc : 1, measuring ? argv : plain, "hrb280-edition-bench", stages, measure);
}
