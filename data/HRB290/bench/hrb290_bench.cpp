// hrb290-bench [--peer JOURNAL] [--keep DIR]
//
// The re-aggregation of the recovery screen on a large company, headless, files on disk: a company
// made from the installation's models in a fresh folder under the system's temporary folder, 500
// accounts (main accounts and sub-accounts), a journal of 1,000,000 postings over the fiscal year
// (400,000 lines, every fourth with its tax pair, a few on the closing day 99), written through
// the file layer, and every account's period totals scrambled.  Times, each in a process of its
// own so that the peak memory is the run's, on files written out to the disk: the aggregate-only
// run (PF3) from the key to its end box; then, the totals scrambled again, the
// recover-and-aggregate run (PF6), every file rebuilt first.  After each, the totals must equal
// the sums of the postings.
//
// With --peer, also writes the postings as a plain-text journal to JOURNAL (one transaction a
// pair, accounts by code, day-99 postings on the year's last day) for peer.sh.  With --keep, the
// company is made in DIR and kept there, and a company already there is used again.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
namespace fs = std::filesystem;
using namespace hrb::bench;
using Clock = std::chrono::steady_clock;

constexpr int kAccounts = 500, kLines = 400000;

// The accounts postings go to: the models' main accounts without sub-accounts, and sub-accounts
// of the first main accounts until the master holds 500 records.
std::vector<std::int64_t> make_accounts() {
  std::vector<DKM::Rec> all = fixture::accounts();
  std::vector<DKM::Rec> out;
  std::vector<std::int64_t> leaves;
  const int subs_needed = kAccounts - static_cast<int>(all.size());
  const int mains_with_subs = 12;
  const int per_main = (subs_needed + mains_with_subs - 1) / mains_with_subs;
  int made = 0, mains = 0;
  for (DKM::Rec a : all) {
    const std::int64_t code = a.get_int(DKM::KM_KMCD);
    const bool give = code / 1000 != 127 && mains < mains_with_subs && made < subs_needed && code / 1000 >= 700;
    if (!give) {
      out.push_back(a);
      leaves.push_back(code);
      continue;
    }
    ++mains;
    a.set(DKM::KM_HJKB, 1);
    out.push_back(a);
    for (int s = 1; s <= per_main && made < subs_needed; ++s, ++made) {
      DKM::Rec sub = a;
      sub.set(DKM::KM_HJCD, s);
      sub.set(DKM::KM_HJKB, 2);
      out.push_back(sub);
      leaves.push_back(code + s);
    }
  }
  fixture::write_accounts(out);
  return leaves;
}

std::int64_t date_of(int i) {
  if (i % 50000 == 7) return 20241299;               // the closing day
  static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int month = static_cast<int>(static_cast<long long>(i) * 12 / kLines) + 1;
  return 20240000LL + month * 100 + i % days[month - 1] + 1;
}

struct Line {
  std::int64_t date, debit, credit, amount;
  int slip, line, sub;
};

void make_journal(const std::vector<std::int64_t>& leaves, const fs::path& peer) {
  common::FileIds ids;
  files::KeyedFile mt(DMT::decl());
  need(mt.open(ids.fget_prc("DMT "), files::OpenMode::IO) == files::status::kOk, "journal");
  std::ofstream j;
  if (!peer.empty()) j.open(peer);
  auto write = [&](const Line& l) {
    for (int side = 0; side <= 1; ++side)
      need(mt.write(fixture::posting(side, l.slip, l.line, l.sub, side ? l.credit : l.debit, side ? l.debit : l.credit,
                                     l.amount, l.date))
               .ok(),
           "a posting");
    if (j.is_open()) {
      const std::int64_t d = l.date % 100 == 99 ? l.date / 100 * 100 + 31 : l.date;
      char date[16];
      std::snprintf(date, sizeof date, "%04d-%02d-%02d", static_cast<int>(d / 10000), static_cast<int>(d / 100 % 100),
                    static_cast<int>(d % 100));
      j << date << " " << l.slip << "-" << l.line << "-" << l.sub << "\n    a" << l.debit << "  " << l.amount << "\n    a"
        << l.credit << "  " << -l.amount << "\n\n";
    }
  };
  constexpr std::int64_t kTax = 127000;
  for (int i = 0; i < kLines; ++i) {
    const std::int64_t debit = leaves[static_cast<std::size_t>(i * 7) % leaves.size()];
    std::int64_t credit = leaves[static_cast<std::size_t>(i * 13 + 5) % leaves.size()];
    if (credit == debit) credit = leaves[(static_cast<std::size_t>(i * 13 + 6)) % leaves.size()];
    const Line l{date_of(i), debit, credit, 100 + i % 9973, 1 + i / 20, i % 20, 0};
    write(l);
    if (i % 4 == 0) write({l.date, kTax, credit, l.amount / 10, l.slip, l.line, 1});
  }
  need(mt.close() == files::status::kOk, "close");
}

void scramble(unsigned seed) {
  std::mt19937 rnd(seed);
  std::vector<DKM::Rec> all = fixture::accounts();
  for (DKM::Rec& a : all)
    for (int p = 1; p <= 20; ++p) {
      a.set(DKM::KM_TTKR.at(p), rnd() % 100000);
      a.set(DKM::KM_TTKS.at(p), rnd() % 100000);
    }
  fixture::write_accounts(all);
}

// One run of the recovery screen on the company in the current folder: `key` pressed, the time
// to its end box.
int measure(const std::string& key) {
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  need(rt.open_screen(nullptr, "HRB290.DLL", "HRB290") >= 0, "HRB290 does not open");
  form::Screen& s = *rt.find_screen("HRB290");
  host.queue_answer(form::box::IdOK);
  const auto t0 = Clock::now();
  rt.click(s.control(key));
  const double ms = ms_since(t0);
  std::printf("%s run: %.1f ms, peak memory %ld MB\n", key == "PF3" ? "aggregate-only (PF3)" : "recover-and-aggregate (PF6)",
              ms, peak_mb());
  need(rt.find_screen("HRB290") == nullptr, "the run did not come to its end");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--measure") {
    try {
      fs::current_path(argv[2]);
      return measure(argv[3]);
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "hrb290-bench: %s\n", ex.what());
      return 1;
    }
  }
  fs::path peer, keep;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--peer") peer = fs::absolute(argv[i + 1]);
    else if (std::string(argv[i]) == "--keep") keep = fs::absolute(argv[i + 1]);
  }
  const fs::path dir = keep.empty() ? fs::temp_directory_path() / ("hrb290-bench-" + std::to_string(::getpid())) : keep;
  const bool reuse = !keep.empty() && fs::exists(dir / "DATA" / "D0001MT.DAT");
  fs::create_directories(dir);
  if (!reuse && testing::make_installation(dir) != 0) {
    std::fprintf(stderr, "hrb290-bench: mkinstall %s failed\n", dir.c_str());
    return 2;
  }
  const fs::path old = fs::current_path();
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  fs::current_path(dir);
  int status = 0;
  try {
    if (!reuse) {
      fixture::make_company({.taxation = 2, .entry = 2});
      const std::vector<std::int64_t> leaves = make_accounts();
      auto t0 = Clock::now();
      make_journal(leaves, peer);
      std::printf("%zu accounts, journal of %d postings written: %.1f s\n", fixture::accounts().size(),
                  kLines * 2 + kLines / 2, ms_since(t0) / 1000);
    }
    for (const char* key : {"PF3", "PF6"}) {
      scramble(key[2]);
      need(!fixture::totals_mismatches().empty(), "the scrambled totals agree");
      // Each run is timed on files already on the disk, as a company's journal is: not while the
      // system is still writing out a journal just made or rebuilt.
      ::sync();
      std::fflush(stdout);
      status = spawn({self, "--measure", dir.string(), key});
      if (status != 0) break;
      const auto bad = fixture::totals_mismatches();
      need(bad.empty(), "totals do not agree after the run: " + (bad.empty() ? std::string() : bad.front()));
      std::printf("  totals agree with the postings (%zu postings)\n", fixture::postings().size());
    }
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "hrb290-bench: %s\n", ex.what());
    status = 1;
  }
  fs::current_path(old);
  std::error_code ec;
  if (keep.empty()) fs::remove_all(dir, ec);
  return status;
}
