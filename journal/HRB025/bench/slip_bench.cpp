// slip-bench [--dir PARENT] [--slips N] [--random N]
//
// The slip entries headless on a large company: 500 accounts and N slips (99,000 by default, the
// five-digit slip numbers nearly used up; about four postings each) seeded through the file layer
// with their totals, the company made in a fresh folder under PARENT (the system's temporary
// folder by default; /dev/shm puts it in memory).  Then, through the screen HRB025 as a user types:
//   - a 40-line slip with tax on every line posted (the time of the confirmation: check and post);
//   - that slip loaded by its number, and changed (taken back and posted again);
//   - the next slip number and the kind of a slip (the keyed reads the screens make);
// each timed over several runs (median and worst), and the peak memory.  Then `--random` slips
// (1,000 by default) of mixed shapes, with and without tax, under both one-to-many methods, on
// both screens and in all three modes, after which every account's totals must equal the sums of
// its postings, every stored slip must balance and no posting of a deleted slip may be left.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "journal/common/posting.h"
#include "journal/common/slips.h"
#include "journal/slip/slip.h"
#include "runtime/files/file.h"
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

// The accounts of the company: the models' and new main accounts up to 500.
std::vector<int> make_accounts() {
  std::vector<DKM::Rec> accounts = fixture::accounts();
  std::set<int> used;
  for (const DKM::Rec& a : accounts) used.insert(static_cast<int>(a.get_int(DKM::KM_SYCD)));
  for (int code = 1; code < 999 && accounts.size() < 500; ++code)
    if (!used.count(code)) accounts.push_back(fixture::account_record(code, 0, code, "bench " + std::to_string(code)));
  fixture::write_accounts(accounts);
  std::vector<int> codes;
  for (const DKM::Rec& a : accounts)
    if (a.get_int(DKM::KM_HJCD) == 0 && a.get_int(DKM::KM_HJKB) == 0 && a.get_int(DKM::KM_SYCD) != 999 &&
        a.get_int(DKM::KM_SYCD) != 311 && a.get_int(DKM::KM_SYCD) != 127)
      codes.push_back(static_cast<int>(a.get_int(DKM::KM_SYCD)));
  return codes;
}

// N slips of one to four debit lines against one to four credit lines written straight into the
// journal, their totals summed and each account rewritten once.
void seed(int slips, const std::vector<int>& codes, std::mt19937& rng) {
  const DJM::Rec jm = fixture::company_master();
  common::FileIds ids;
  files::KeyedFile mt(DMT::decl());
  if (mt.open(ids.path("DMT "), files::OpenMode::IO) != files::status::kOk) throw std::runtime_error("no journal");
  std::map<std::pair<std::int64_t, int>, std::pair<std::int64_t, std::int64_t>> sums;   // (account, period) -> dr, cr
  for (int n = 1; n <= slips; ++n) {
    journal::slip::Slip s(40);
    s.number = n;
    s.date = 20240101 + (n % 12) * 100 + n % 28;
    const int dr = 1 + static_cast<int>(rng() % 2), cr = 1 + static_cast<int>(rng() % 2);
    std::int64_t total = 0;
    for (int i = 0; i < dr; ++i) {
      auto& d = s.lines[static_cast<std::size_t>(i)].debit;
      d.main = codes[rng() % codes.size()];
      d.amount = 1000 + rng() % 90000;
      total += d.amount;
    }
    for (int i = 0; i < cr; ++i) {
      auto& c = s.lines[static_cast<std::size_t>(i)].credit;
      c.main = codes[rng() % codes.size()];
      c.amount = i + 1 < cr ? total / cr : total - total / cr * (cr - 1);
    }
    const journal::slip::Counts c = journal::slip::count(s.lines, journal::TaxEntry::Excluded);
    for (const DMT::Rec& p : journal::slip::postings(s, c, {}, journal::slip::Method::ForceSplit, jm)) {
      if (mt.write(p) != files::status::kOk) throw std::runtime_error("a seeded posting was refused");
      auto& sum = sums[{p.get_int(DMT::MT_KMCD), journal::period_of(p.get_int(DMT::MT_SWDT), jm)}];
      (p.get_int(DMT::MT_KIND) == 0 ? sum.first : sum.second) += p.get_int(DMT::MT_AMOUNT);
    }
  }
  if (mt.close() != files::status::kOk) throw std::runtime_error("the journal did not close");
  std::vector<DKM::Rec> accounts = fixture::accounts();
  for (DKM::Rec& a : accounts)
    for (int period = 1; period <= 20; ++period) {
      auto it = sums.find({a.get_int(DKM::KM_KMCD), period});
      if (it == sums.end()) continue;
      a.set(DKM::KM_TTKR.at(period), it->second.first);
      a.set(DKM::KM_TTKS.at(period), it->second.second);
    }
  fixture::write_accounts(accounts);
}

// The user's hands on the headless screens.
struct Hands {
  form::HeadlessHost& host;
  form::Runtime& rt;
  form::Screen& screen() { return *rt.active_screen(); }
  void cell(int row, int col, const std::string& text) {
    rt.click_cell(screen().control("I-MTBL"), row, col);
    rt.type_text(sj(text));
    rt.press_key(form::Key::Enter);
  }
  void field(const char* name, const std::string& text) {
    rt.click(screen().control(name));
    screen().control(name).set_text("");
    rt.type_text(sj(text));
    rt.press_key(form::Key::Enter);
  }
  void key(form::Key k) { rt.press_key(k); }
  // 入力完了 from the slip grid (in the date and number fields F9 is 元帳).
  void confirm() {
    rt.click_cell(screen().control("I-MTBL"), 1, 7);
    host.queue_answer(form::box::IdYes);
    rt.press_key(form::Key::F9);
    host.clear_answers();
  }
  void mode(int m) { screen().control("IMODE").select(m); }
  std::int64_t number() { return screen().control("I-SWNO").value().to_int(); }
};

// Line n of a slip typed in the grid's order: the debit amount before its account (an account
// entered beside no amount is refused), then the credit account and its amount (0: the side left
// empty).
void type_line(Hands& h, int n, int dr_code, std::int64_t dr, int cr_code, std::int64_t cr) {
  if (dr) {
    h.cell(2 * n - 1, 2, std::to_string(dr));
    h.cell(2 * n - 1, 5, std::to_string(dr_code));
  }
  if (cr) {
    h.cell(2 * n - 1, 8, std::to_string(cr_code));
    h.cell(2 * n - 1, 12, std::to_string(cr));
  }
}

std::int64_t tax_shown(Hands& h, int n, bool debit) {
  return h.screen().control("I-MTBL").cell_value(2 * n, debit ? 2 : 12).to_int();
}

// A 40-line slip with tax on every line: purchases (734, into 127) and sales (501, into 311),
// tax excluded, against cash.
void type_forty(Hands& h) {
  h.field("I-DATE", "20240415");
  for (int n = 1; n <= 40; ++n) {
    const std::int64_t amount = 1000 + 37 * n;
    if (n % 2) {
      type_line(h, n, 734, amount, 0, 0);
      type_line(h, n, 0, 0, 100, amount + tax_shown(h, n, true));
    } else {
      type_line(h, n, 0, 0, 501, amount);
      type_line(h, n, 100, amount + tax_shown(h, n, false), 0, 0);
    }
  }
}

// The check of the journal after the random slips (it ends the process it runs in): every
// account's totals the sums of its postings, every stored slip balanced, nothing left of a
// deleted slip.
[[noreturn]] void check_journal(const std::vector<std::int64_t>& made, const std::set<std::int64_t>& deleted) {
  const std::vector<DMT::Rec> all = fixture::postings();
  std::map<std::int64_t, std::int64_t> balance;
  for (const DMT::Rec& p : all)
    balance[p.get_int(DMT::MT_SWNO)] += (p.get_int(DMT::MT_KIND) == 0 ? 1 : -1) * p.get_int(DMT::MT_AMOUNT);
  int unbalanced = 0, left = 0, stored = 0;
  for (auto [n, b] : balance) unbalanced += b != 0;
  for (std::int64_t n : made) stored += balance.count(n) != 0;
  for (std::int64_t n : deleted) left += balance.count(n) != 0;
  const auto mismatches = fixture::totals_mismatches();
  std::printf("check: %d slips stored, %zu deleted; totals %s, %d unbalanced slips, %d deleted slips left\n", stored,
              deleted.size(), mismatches.empty() ? "agree with the postings" : "DIFFER", unbalanced, left);
  std::fflush(stdout);
  _exit(!mismatches.empty() || unbalanced || left ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path parent = fs::temp_directory_path();
  // Slip numbers have five digits: 99,999 is the last a journal can hold.
  int slips = 99000, randoms = 1000;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--dir") parent = argv[i + 1];
    else if (a == "--slips") slips = std::atoi(argv[i + 1]);
    else if (a == "--random") randoms = std::atoi(argv[i + 1]);
  }
  const fs::path dir = parent / ("slip-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  if (testing::make_installation(dir) != 0) {
    std::fprintf(stderr, "slip-bench: mkinstall %s failed\n", dir.c_str());
    return 2;
  }
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  int status = 0;
  try {
    fixture::make_company({.taxation = 2, .entry = 2});
    std::mt19937 rng(16);
    const std::vector<int> codes = make_accounts();
    auto t0 = Clock::now();
    // Seeded in a process of its own, so that the peak memory below is the screens'.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      try {
        seed(slips, codes, rng);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "slip-bench: %s\n", e.what());
        _exit(2);
      }
      _exit(0);
    }
    int child_status = 0;
    if (child < 0 || waitpid(child, &child_status, 0) != child || child_status != 0)
      throw std::runtime_error("the seeding failed");
    std::printf("seeded %d slips, %zu accounts in %.0f ms (%s)\n", slips, fixture::accounts().size(), ms_since(t0),
                parent.c_str());
    // The kill tests (tools/crash/kill_writers.py) wait for this file: the screens post from now on.
    std::ofstream(fs::temp_directory_path() / "WRITING") << "posting\n";

    platform::VirtualClock clock;
    form::HeadlessHost host(clock);
    form::Runtime rt(host);
    rt.set_trace_enabled(false);
    Hands h{host, rt};
    if (rt.open_screen(nullptr, "HRB025.DLL", "HRB025") < 0) throw std::runtime_error("HRB025 does not open");

    bench::Runs post, load, change;
    std::vector<std::int64_t> forty;
    for (int run = 0; run < 10; ++run) {
      h.mode(1);
      type_forty(h);
      forty.push_back(h.number());
      t0 = Clock::now();
      h.confirm();
      post.add(ms_since(t0));
    }
    for (std::int64_t n : forty) {
      h.mode(2);
      t0 = Clock::now();
      h.field("I-SWNO", std::to_string(n));
      load.add(ms_since(t0));
      t0 = Clock::now();
      h.confirm();
      change.add(ms_since(t0));
    }
    std::size_t forty_postings = 0;
    {
      common::FileIds ids;
      files::KeyedFile mt(DMT::decl());
      if (mt.open(ids.path("DMT "), files::OpenMode::Input) != files::status::kOk) throw std::runtime_error("no journal");
      const journal::slip::Stored stored = journal::slip::read_stored(mt, forty.front());
      if (!stored) throw std::runtime_error("the 40-line slip could not be read");
      forty_postings = stored->size();
      files::ignore(mt.close(), "opened for input");
    }
    std::printf("40-line slip with tax on every line (%zu postings): post %s\n", forty_postings, post.summary(2, " runs").c_str());
    if (forty_postings < 160) throw std::runtime_error("the 40-line slip was not posted");
    std::printf("load and show by number: %s\n", load.summary(2, " runs").c_str());
    std::printf("change (taken back, posted again): %s\n", change.summary(2, " runs").c_str());

    {
      common::FileIds ids;
      files::KeyedFile mt(DMT::decl());
      if (mt.open(ids.path("DMT "), files::OpenMode::Input) != files::status::kOk) throw std::runtime_error("no journal");
      const int reps = 1000;
      t0 = Clock::now();
      for (int i = 0; i < reps; ++i) (void)journal::set_swno(mt);
      const double next = ms_since(t0) / reps;
      t0 = Clock::now();
      for (int i = 0; i < reps; ++i) (void)journal::slip_kind(mt, 1 + static_cast<int>(rng() % slips)).read();
      const double kind = ms_since(t0) / reps;
      std::printf("next slip number %.3f ms, slip kind %.3f ms (average of %d)\n", next, kind, reps);
      files::ignore(mt.close(), "opened for input");
    }
    // Random slips on both screens, both methods, all three modes.
    std::set<std::int64_t> deleted;
    std::vector<std::int64_t> made;
    t0 = Clock::now();
    for (int i = 0; i < randoms; ++i) {
      const bool seven = i % 3 == 0;
      const bool sundry = i % 2 == 1;
      if (i % 50 == 0 || !rt.active_screen() || rt.active_screen()->name() != (seven ? "HRB020" : "HRB025")) {
        while (rt.active_screen()) rt.close_screen(*rt.active_screen());
        // The method is changed in place, as the settings screen does: making the file anew
        // would leave the company with no master record when the bench is killed in between
        // (every posting would then fall into period 20 for the totals check).
        DJM::Rec jm = fixture::company_master();
        jm.set(DJM::JM_BUNRIKB, sundry ? "1" : "0");
        files::KeyedFile jm_file(DJM::decl());
        if (jm_file.open(fixture::path_of("DJM "), files::OpenMode::IO) != files::status::kOk ||
            jm_file.rewrite(jm) != files::status::kOk || jm_file.close() != files::status::kOk)
          throw std::runtime_error("the company master cannot be rewritten");
        if (rt.open_screen(nullptr, seven ? "HRB020.DLL" : "HRB025.DLL", seven ? "HRB020" : "HRB025") < 0)
          throw std::runtime_error("a slip screen does not open");
      }
      const int what = static_cast<int>(rng() % 10);
      if (what >= 7 && !made.empty()) {
        const std::int64_t n = made[rng() % made.size()];
        if (deleted.count(n)) continue;
        if (what == 9) {
          // 削除: the loaded slip goes to the confirmation field, which asks at once.
          h.mode(3);
          host.queue_answer(form::box::IdYes);
          h.field("I-SWNO", std::to_string(n));
          host.clear_answers();
          if (rt.active_screen() && rt.active_screen()->control("I-SWNO").text(8).find_first_not_of(' ') == std::string::npos)
            deleted.insert(n);
          continue;
        }
        h.mode(2);
        h.field("I-SWNO", std::to_string(n));
        if (!rt.active_screen() || h.number() != n) continue;   // handed over or not loadable here
        if (what == 8) {
          const std::int64_t v = 100 + rng() % 5000;
          type_line(h, 1, 0, 0, 0, 0);
          h.cell(1, 2, std::to_string(v));
          h.cell(1, 12, std::to_string(v));
          h.cell(3, 2, "0");
          h.cell(3, 12, "0");
        }
        h.confirm();
        continue;
      }
      h.mode(1);
      char date[16];
      std::snprintf(date, sizeof date, "2024%02d10", 1 + static_cast<int>(rng() % 12));
      h.field("I-DATE", date);
      const int lines = seven ? 1 + static_cast<int>(rng() % 7) : 1 + static_cast<int>(rng() % 12);
      const bool taxed = rng() % 2;
      const int shape = static_cast<int>(rng() % 3);   // 0 line by line, 1 one debit, 2 one credit
      std::int64_t total = 0;
      for (int n = 1; n <= lines; ++n) {
        const std::int64_t a = 100 + rng() % 50000;
        const int dr_code = taxed ? 734 : codes[rng() % 20], cr_code = codes[rng() % 20];
        if (shape == 0) {
          type_line(h, n, dr_code, a, 0, 0);
          type_line(h, n, 0, 0, cr_code, a + tax_shown(h, n, true));
        } else if (shape == 1) {
          type_line(h, n, 0, 0, cr_code, a);
          total += a;
        } else {
          type_line(h, n, dr_code, a, 0, 0);
          total += a + tax_shown(h, n, true);
        }
      }
      if (shape == 1) type_line(h, 1, codes[rng() % 20], total, 0, 0);
      if (shape == 2) type_line(h, 1, 0, 0, 100, total);
      if (shape == 1 && taxed) {
        // The single debit's tax: the credits take it too.
        const std::int64_t t = tax_shown(h, 1, true);
        h.cell(1, 12, std::to_string(h.screen().control("I-MTBL").cell_value(1, 12).to_int() + t));
      }
      const std::int64_t n = h.number();
      h.confirm();
      made.push_back(n);
      deleted.erase(n);   // a deleted last number is given again
    }
    const double random_ms = ms_since(t0);
    while (rt.active_screen()) rt.close_screen(*rt.active_screen());

    std::printf("peak memory (max RSS) of the screens %ld MB\n", peak_mb());
    std::fflush(stdout);
    // The checks, in a process of their own: they hold the whole journal.
    const pid_t checker = fork();
    if (checker == 0) check_journal(made, deleted);
    int check_status = 0;
    if (checker < 0 || waitpid(checker, &check_status, 0) != checker || !WIFEXITED(check_status) ||
        WEXITSTATUS(check_status) != 0)
      status = 1;
    std::printf("%d random slips in %.0f ms\n", randoms, random_ms);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "slip-bench: %s\n", e.what());
    status = 2;
  }
  fs::current_path(old);
  fs::remove_all(dir);
  return status;
}
