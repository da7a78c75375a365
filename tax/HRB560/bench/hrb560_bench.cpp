// hrb560-bench: the consumption-tax ledger on a large company, headless (run by hand).
//
// A company from the installation's models grown to 500 accounts, and a journal of 1,000,000
// postings over 2024 with tax classes, 100,000 of them on 売上 (501) and its sub-accounts.  Then,
// in a process of its own: the screen and each dialog opened, a dialog's close with the INI
// written at the screen's close, the whole ledger (every account, 両方, every rate) from F2 to
// the last record, and the ledger of 501 alone (一部の科目 501-501), the pages laid out and
// dropped; the peak memory of that process.
//
// With --peer DIR (peer.sh): the company made in DIR/company, then DIR/journal.ledger, every
// line's own posting of the journal as a plain-text transaction of account A<main>:<sub> tagged
// with its side and its taxable class's kind digit; DIR/ours.tsv, the ledger of 501 (両方, every
// rate) as the book prints it: the count and the sums of its debit and credit postings; and
// DIR/ours.ms, that run's time in ms without the page layout.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/records/hrb560_work_common_area.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "journal/common/tax.h"
#include "runtime/testing/harness.h"
#include "tax/common/bench/tax_books_bench.h"
#include "tax/HRB560/hrb560a.h"
#include "tax/HRB560/ledger.h"
#include "tax/common/book_files.h"

namespace {

using namespace hrb;
using Clock = std::chrono::steady_clock;
using A = HRB560_WORK_COMMON_AREA;

constexpr long long kPostings = 1'000'000, kSales = 100'000;

// The book's files opened for input as the screen opens them, without its screen.
void open_book(tax::BookFiles& f, common::FileIds& ids) {
  bench::need(f.jm_file.open(ids.fget_prc("DJM "), files::OpenMode::Input).ok() &&
                  f.km.open(ids.fget_prc("DKM "), files::OpenMode::Input).ok() &&
                  f.mt.open(ids.fget_prc("DMT "), files::OpenMode::Input).ok(),
              "the book's files do not open");
  DJM::Rec key;
  key.set(DJM::JM_KEY, 1);
  const files::Got<DJM::Rec> jm = f.jm_file.get(key);
  bench::need(jm.read(), "no company master record");
  f.jm = *jm;
}

void prepare() {
  fixture::make_company();
  fixture::put_sub_accounts(501, {{1, "店頭"}, {2, "通販"}, {3, "卸"}});
  const std::vector<std::int64_t> codes = taxbench::grow_chart(500);
  std::vector<std::int64_t> others;
  for (std::int64_t c : codes)
    if (c / 1000 >= 100 && c / 1000 != 999 && c / 1000 != 501) others.push_back(c);
  const int kClasses[] = {4120, 3120, 4320, 4380, 120, 2120, 1120, 4180, 320, 4170};
  auto t0 = Clock::now();
  taxbench::Postings w;
  for (long long i = 0; i < kPostings; ++i) {
    const std::int64_t date = taxbench::date_of(i, kPostings);
    const long long amount = 1000 + i % 9973;
    const int z = kClasses[i % 10];
    if (i < kSales) w.add(501000 + i % 4, 100000, 1, date, amount, amount / 10, 2, z);
    else w.add(others[static_cast<std::size_t>(i) % others.size()], 100000, static_cast<int>(i % 2), date, amount, 0, 1, z);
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
  bench::Runs open, h1, k1, close, whole, one;
  for (int round = 0; round < 3; ++round) {
    auto t0 = Clock::now();
    bench::need(rt.open_screen(nullptr, "HRB560.DLL", "HRB560") >= 0, "HRB560 does not open");
    open.add(bench::ms_since(t0));
    form::Screen& s = *rt.find_screen("HRB560");
    for (const char* c : {"GI-SITEI1-1", "GI-SITEI1-2"})
      if (!s.control(c).checked()) rt.click(s.control(c));
    rt.click(s.control("GI-SITEI2-3"));
    // The dialogs.
    t0 = Clock::now();
    rt.press_key(form::Key::F10);
    h1.add(bench::ms_since(t0));
    t0 = Clock::now();
    rt.press_key(form::Key::F2);
    host.advance(rt, 0);
    close.add(bench::ms_since(t0));
    // The whole ledger.
    host.queue_answer(form::box::IdYes);
    host.queue_answer(form::box::IdYes);
    long before = discard.pages;
    t0 = Clock::now();
    rt.press_key(form::Key::F2);
    whole.add(bench::ms_since(t0));
    bench::need(discard.pages > before, "nothing printed");
    if (round == 0) std::printf("pages of the whole ledger: %ld\n", discard.pages - before);
    // 501 alone.
    t0 = Clock::now();
    bench::need(rt.open_screen(rt.find_screen("HRB560"), "HRB560.DLL", "HRB560K1") >= 0, "HRB560K1 does not open");
    k1.add(bench::ms_since(t0));
    rt.close_screen(*rt.find_screen("HRB560K1"));
    host.advance(rt, 0);
    A::Rec& area = shared::record<A>();
    area.set(A::W560_CODE_FROM.at(1), 501000);
    area.set(A::W560_CODE_TO.at(1), 501000);
    host.queue_answer(form::box::IdYes);
    host.queue_answer(form::box::IdYes);
    before = discard.pages;
    t0 = Clock::now();
    rt.press_key(form::Key::F2);
    one.add(bench::ms_since(t0));
    if (round == 0) std::printf("pages of 501: %ld\n", discard.pages - before);
    t0 = Clock::now();
    rt.press_key(form::Key::F12);
    host.advance(rt, 10);
    close.add(bench::ms_since(t0));
  }
  // The run's records alone, without the page layout: the ledger's own share, for the whole
  // ledger (rounds 0-2) and for 501 alone (rounds 3-5).
  bench::Runs records, one_records;
  long count = 0;
  for (int round = 0; round < 6; ++round) {
    common::FileIds ids;
    tax::BookFiles f;
    open_book(f, ids);
    hrb560::Choices c;
    c.kinds = 3;
    c.rates = {true, true, true, true};
    c.ranges[0] = round < 3 ? hrb560::Range{0, 999999} : hrb560::Range{501000, 501000};
    hrb560::Hooks hooks{.confirm = [] { return true; }, .interrupted = [] { return false; }, .printing = [] {},
                        .write = [&](std::string_view, std::string_view) {
                          if (round < 3) ++count;
                          return true;
                        }};
    const auto t0 = Clock::now();
    bench::need(hrb560::print_ledger(f.km, f.mt, f.jm, c, hooks).outcome == hrb560::Outcome::Printed, "no ledger");
    (round < 3 ? records : one_records).add(bench::ms_since(t0));
    f.close();
  }
  std::printf("the whole ledger's records without their layout (%ld a run): %s\n", count / 3,
              records.summary(0, " runs").c_str());
  std::printf("501's records without their layout: %s\n", one_records.summary(0, " runs").c_str());
  std::printf("HRB560 opened: %s\n", open.summary(2, " openings").c_str());
  std::printf("HRB560H1 opened: %s\n", h1.summary(2, " openings").c_str());
  std::printf("HRB560K1 opened: %s\n", k1.summary(2, " openings").c_str());
  std::printf("a dialog closed, the screen closed with HRB560.INI written: %s\n", close.summary(2, " closes").c_str());
  std::printf("the whole ledger, F2 to the last record: %s\n", whole.summary(0, " runs").c_str());
  std::printf("501 (100,000 postings) alone: %s\n", one.summary(0, " runs").c_str());
  std::printf("peak memory: %ld MB\n", bench::peak_mb());
}

int peer(const std::filesystem::path& out) {
  namespace fs = std::filesystem;
  fs::create_directories(out / "company");
  if (testing::make_installation(out / "company") != 0) return 2;
  fs::current_path(out / "company");
  prepare();
  common::FileIds ids;
  tax::BookFiles f;
  open_book(f, ids);
  hrb560::Choices c;
  c.kinds = 3;
  c.rates = {true, true, true, true};
  c.ranges[0] = {501000, 501000};
  long long count = 0, debit = 0, credit = 0;
  hrb560::Hooks hooks{.confirm = [] { return true; }, .interrupted = [] { return false; }, .printing = [] {},
                      .write = [&](std::string_view group, std::string_view record) {
                        if (group != "DE") return true;
                        const hrb560::HRB560A::Rec r(record);
                        ++count;
                        debit += r.get_int(hrb560::HRB560A::GAK1);
                        credit += r.get_int(hrb560::HRB560A::GAK2);
                        return true;
                      }};
  const auto t0 = Clock::now();
  bench::need(hrb560::print_ledger(f.km, f.mt, f.jm, c, hooks).outcome == hrb560::Outcome::Printed, "the run");
  std::ofstream(out / "ours.ms") << static_cast<long>(bench::ms_since(t0)) << "\n";
  std::ofstream(out / "ours.tsv") << count << "\t" << debit << "\t" << credit << "\n";
  std::ofstream j(out / "journal.ledger");
  DMT::Rec p;
  p.set(DMT::MT_KEY, "000000000");
  bench::need(f.mt.start(p, files::Rel::GE) == files::status::kOk, "the journal's start");
  while (f.mt.read_next(p) == files::status::kOk) {
    if (p.get_int(DMT::MT_LNSUB) != 0) continue;
    const std::int64_t d = p.get_int(DMT::MT_SWDT), code = p.get_int(DMT::MT_KMCD);
    j << d / 10000 << "/" << d / 100 % 100 << "/" << d % 100 << " p\n    ; side: " << p.get_int(DMT::MT_KIND)
      << "\n    ; kind: " << journal::kind_digit(static_cast<int>(p.get_int(DMT::MT_ZKBN))) << "\n    (A" << code / 1000
      << ":" << code % 1000 << ")  " << p.get_int(DMT::MT_AMOUNT) << "\n\n";
  }
  f.close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return hrb::taxbench::main_with_peer(argc, argv, "hrb560-bench", peer, prepare, measure); }
