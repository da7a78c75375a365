// hrb550-bench: the consumption-tax trial balance on a large company, headless (run by hand).
//
// A company from the installation's models grown to 5,000 accounts (sub-accounts under main
// accounts), and a journal of 1,000,000 postings over 2024 spread over the tax classes and rates:
// about a third untaxed on balance-sheet accounts, one of them 現金 with 100,000.  Then, in a
// process of its own: the screen opened (to the end of its OPENED), and F2 from the click to the
// last record written (periods 1-14, both kinds, every rate), the pages laid out and dropped; the
// peak memory of that process.
//
// With --peer DIR (peer.sh): the company made in DIR/company, then DIR/journal.ledger, every
// posting the book counts for periods 1-14 as a plain-text transaction of account A<code> tagged
// with its rate index and kind (hikazei, outside, taxable), its amount signed by the account's
// side; DIR/ours.tsv, the book's non-taxable amount and amount outside the tax per account and
// rate (code, rate, kind, amount; zeros left out); DIR/ours.ms, the run's time in ms.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "common/records/szr.h"
#include "journal/common/entry_dates.h"
#include "journal/common/tax.h"
#include "runtime/testing/harness.h"
#include "tax/common/bench/tax_books_bench.h"
#include "tax/HRB550/trial.h"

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

int peer(const std::filesystem::path& out) {
  namespace fs = std::filesystem;
  fs::create_directories(out / "company");
  if (testing::make_installation(out / "company") != 0) return 2;
  fs::current_path(out / "company");
  prepare();
  common::FileIds ids;
  files::KeyedFile km(DKM::decl()), mt(DMT::decl()), szr(SZR::decl("SZR"));
  bench::need(km.open(ids.fget_prc("DKM "), files::OpenMode::Input) == files::status::kOk, "accounts");
  bench::need(mt.open(ids.fget_prc("DMT "), files::OpenMode::Input) == files::status::kOk, "journal");
  bench::need(szr.open(ids.fget_prc("SZR "), files::OpenMode::Input) == files::status::kOk, "rates");
  const DJM::Rec jm = fixture::company_master();
  // Ours: the run itself, timed, its sums kept per account.
  std::map<std::int64_t, hrb550::RateAmounts> ours;
  hrb550::Output o{.confirm = [] { return true; }, .write = [](const hrb550::HRB550A::Rec&) { return true; }};
  const hrb550::Choices c{.low = 1, .high = 14, .kinds = 3, .rates = {true, true, true, true}};
  const auto t0 = Clock::now();
  bench::need(hrb550::print_trial({km, mt, szr}, jm, c, o).outcome == hrb550::Outcome::Printed, "the run");
  std::ofstream(out / "ours.ms") << static_cast<long>(bench::ms_since(t0)) << "\n";
  // The journal for the peers, and our figures of each account from the book's own accumulation.
  const hrb550::Company company = hrb550::Company::of(jm);
  hrb550::RateMaster rates(szr);
  std::ofstream j(out / "journal.ledger");
  DKM::Rec a;
  a.set(DKM::KM_KMCD, 0);
  bench::need(km.start(a, files::Rel::GE) == files::status::kOk, "accounts");
  while (km.read_next(a) == files::status::kOk) {
    const std::int64_t code = a.get_int(DKM::KM_KMCD);
    if (code % 1000 == 0 && a.get_int(DKM::KM_HJKB) == 1) continue;
    DMT::Rec p;
    p.set(DMT::MT_KMCD, code);
    p.set(DMT::MT_YKFLG, 0);
    p.set(DMT::MT_SWDT, 0);
    p.set(DMT::MT_KEY, "000000000");
    if (mt.start(p, files::Rel::GE, 1) != files::status::kOk) continue;
    while (mt.read_next(p) == files::status::kOk && p.get_int(DMT::MT_KMCD) == code && p.get_int(DMT::MT_YKFLG) == 0) {
      if (!hrb550::counted(p, 3)) continue;
      hrb550::add_posting(ours[code], p, a, company, rates);
      const int z = static_cast<int>(p.get_int(DMT::MT_ZKBN));
      const int rate = journal::book_rate_index(z, journal::western_date(p.get_int(DMT::MT_SWDT), company.dates), a);
      const int kind = journal::kind_digit(z);
      const char* k = kind == 1 || kind == 2 ? "taxable" : kind == 7 || kind == 8 ? "hikazei" : "outside";
      const std::int64_t d = p.get_int(DMT::MT_SWDT);
      const long long amount = p.get_int(DMT::MT_KIND) == a.get_int(DKM::KM_TSSW) ? p.get_int(DMT::MT_AMOUNT)
                                                                                   : -p.get_int(DMT::MT_AMOUNT);
      j << d / 10000 << "/" << d / 100 % 100 << "/" << d % 100 << " p\n    ; rate: " << rate << "\n    ; kind: " << k
        << "\n    (A" << code << ")  " << amount << "\n\n";
    }
  }
  std::ofstream t(out / "ours.tsv");
  for (const auto& [code, sa] : ours)
    for (int r = 1; r <= 4; ++r) {
      const hrb550::Five& f = sa[static_cast<std::size_t>(r - 1)];
      if (f[hrb550::kHikazei] != 0) t << "A" << code << "\t" << r << "\thikazei\t" << f[hrb550::kHikazei] << "\n";
      if (f[hrb550::kOutside] != 0) t << "A" << code << "\t" << r << "\toutside\t" << f[hrb550::kOutside] << "\n";
    }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return hrb::taxbench::main_with_peer(argc, argv, "hrb550-bench", peer, prepare, measure); }
