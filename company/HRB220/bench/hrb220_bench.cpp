// hrb220-bench
//
// The year update on a large company, on disk: 2,000 accounts, 1,000,000 posting records
// (50,000 of them dated after the year end) and 5,000 fixed assets, the closing year kept as a
// copy.  Timed in a process of its own so that the peak memory is the update's: the screen opened
// to its first display and the company's judgement that runs after it, the two profits, and the
// update from its start to its commit with the time of each step.  Then the peer: `ledger balance` on the year's postings as a plain-text
// journal, whose balances must equal the carried opening balances.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/dmt.h"
#include "company/HRB220/profit.h"
#include "company/HRB220/year_update.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"
#include "store/companies/new_company.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
using namespace hrb::bench;
using Clock = std::chrono::steady_clock;

constexpr int kPairs = 500000, kAfter = 25000, kAssets = 5000;

// 900 main accounts 100-999 with sub-accounts 1 (all) and 2 (the first 200): 2,000 accounts.
std::vector<std::int64_t> account_codes() {
  std::vector<std::int64_t> c;
  for (int m = 100; m <= 999; ++m) {
    c.push_back(m * 1000);
    c.push_back(m * 1000 + 1);
    if (m < 300) c.push_back(m * 1000 + 2);
  }
  return c;
}
int side_of(std::int64_t code) {
  const std::int64_t m = code / 1000;
  return (m >= 200 && m < 700) ? 1 : 0;
}

void prepare() {
  files::set_auto_commit_every(200000);
  fixture::make_company({.from_models = true});
  const std::vector<std::int64_t> codes = account_codes();
  std::vector<std::int64_t> subs;
  for (std::int64_t c : codes)
    if (c % 1000 == 1) subs.push_back(c);
  std::map<std::int64_t, std::array<std::array<std::int64_t, 2>, 20>> totals;
  files::KeyedFile mt(DMT::decl());
  need(mt.open(fixture::path_of("DMT "), files::OpenMode::Output) == files::status::kOk, "journal");
  for (int i = 0; i < kPairs; ++i) {
    const bool after = i >= kPairs - kAfter;
    const int month = after ? 1 + i % 6 : 1 + (i * 12LL / (kPairs - kAfter)) % 12;
    const std::int64_t date = (after ? 20250000 : 20240000) + month * 100 + 1 + i % 28;
    // Sub-accounts only (their totals roll up into the main accounts).
    const std::int64_t dr = subs[i * 7 % subs.size()], cr = subs[i * 13 % subs.size()];
    if (dr == cr || dr / 1000 == 500 || cr / 1000 == 500) continue;   // 500 counts in neither profit
    const std::int64_t amount = 1000 + i % 9973;
    const int period = after ? 14 + month : month;
    for (int side : {0, 1}) {
      need(mt.write(fixture::posting(side, 1 + i / 5, i % 5 + 1, 0, side ? cr : dr, side ? dr : cr, amount, date)).ok(),
           "posting");
      for (std::int64_t a : {side ? cr : dr, (side ? cr : dr) / 1000 * 1000}) totals[a][period - 1][side] += amount;
    }
  }
  need(mt.close().ok(), "journal close");
  std::vector<DKM::Rec> km;
  for (std::int64_t c : codes) {
    DKM::Rec r = fixture::account_record(static_cast<int>(c / 1000), static_cast<int>(c % 1000),
                                         static_cast<int>(c / 1000), "科目", {}, side_of(c));
    if (c == 407000) r.set(DKM::KM_KSZS, 0);
    if (auto t = totals.find(c); t != totals.end())
      for (int p = 1; p <= 20; ++p) {
        r.set(DKM::KM_TTKR.at(p), t->second[p - 1][0]);
        r.set(DKM::KM_TTKS.at(p), t->second[p - 1][1]);
      }
    km.push_back(r);
  }
  fixture::write_accounts(km);
  std::vector<DKT::Rec> kinds;
  for (int k = 1; k <= 50; ++k) {
    DKT::Rec t;
    t.initialize();
    t.set(DKT::KT_KMCD, k);
    t.set(DKT::KT_SYOGEN, 95);
    t.set(DKT::KT_ZANWARI, 10);
    kinds.push_back(t);
  }
  fixture::write_file<DKT::Rec>(DKT::decl(), "DKT ", kinds);
  std::vector<DKS::Rec> assets;
  for (int i = 0; i < kAssets; ++i) {
    DKS::Rec a;
    a.initialize();
    a.set(DKS::KS_CODE, 1 + i % 50);
    a.set(DKS::KS_CODENO, 1 + i / 50 * 2);
    a.set(DKS::KS_SYOKYAKUKB, i % 2);
    a.set(DKS::KS_TAIYONEN, 5 + i % 20);
    a.set(DKS::KS_SYUTOKUBI, 20150401 + (i % 9) * 10000);
    a.set(DKS::KS_NENGOKB, "@");
    a.set(DKS::KS_SYUTOKUGK, 1000000 + i);
    a.set(DKS::KS_ZTYOBOGK, 800000);
    a.set(DKS::KS_TOUKIGK, 100000);
    a.set(DKS::KS_TTYOBOGK, 700000);
    a.set(DKS::KS_JIGYOWARI, 100);
    a.set(DKS::KS_SYOKIKAN, 12);
    if (i % 97 == 0) a.set(DKS::KS_JOKYOBI, 20240901);
    assets.push_back(a);
  }
  fixture::write_file<DKS::Rec>(DKS::decl(), "DKS ", assets);

  // The peer's journal: the year's postings as plain-text transactions.
  std::ofstream j("ledger.dat");
  files::KeyedFile in(DMT::decl());
  need(in.open(fixture::path_of("DMT "), files::OpenMode::Input).ok(), "journal");
  DMT::Rec p;
  while (in.read_next(p).ok()) {
    if (p.get_int(DMT::MT_KIND) != 0 || p.get_int(DMT::MT_SWDT) > 20241231) continue;
    const std::int64_t d = p.get_int(DMT::MT_SWDT);
    j << d / 10000 << "/" << d / 100 % 100 << "/" << d % 100 << " x\n  A:" << p.get_int(DMT::MT_KMCD) / 1000 << "  "
      << p.get_int(DMT::MT_AMOUNT) << "\n  A:" << p.get_int(DMT::MT_TKMC) / 1000 << "\n";
  }
  files::ignore(in.close(), "read only");
}

// The headless host, noting when the windows are first drawn: the screen's first display, after
// which the opening's judgement of the company runs.
struct DrawnHost : form::HeadlessHost {
  using HeadlessHost::HeadlessHost;
  std::optional<Clock::time_point> drawn;
  void repaint() override {
    if (!drawn) drawn = Clock::now();
    HeadlessHost::repaint();
  }
};

void measure() {
  // As the program runs: every open of a company file under the companies' commit rule.
  company::watch_commits();
  platform::VirtualClock clock;
  DrawnHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  // One opening: to the first display, and the judgement after it to the end of the opening.
  const auto open = [&](Runs* display, Runs* judged) {
    host.drawn.reset();
    const auto t0 = Clock::now();
    need(rt.open_screen(nullptr, "HRB220.DLL", "HRB220") >= 0, "HRB220 does not open");
    const auto end = Clock::now();
    need(host.drawn.has_value(), "HRB220 was never drawn");
    display->add(std::chrono::duration<double, std::milli>(*host.drawn - t0).count());
    judged->add(std::chrono::duration<double, std::milli>(end - *host.drawn).count());
    rt.close_screen(*rt.find_screen("HRB220"));
  };
  Runs first_display, first_judged;
  open(&first_display, &first_judged);
  std::printf("screen opened to its first display %.2f ms (the module loaded first), the company judged after it %.2f ms\n",
              first_display.median(), first_judged.median());
  Runs display, judged;
  for (int i = 0; i < 20; ++i) open(&display, &judged);
  std::printf("opened again to its first display: %s\n", display.summary(2, " opens").c_str());
  std::printf("  the company judged after the first display: %s\n", judged.summary(2, " opens").c_str());

  common::FileIds ids;
  files::KeyedFile km(DKM::decl());
  need(km.open(ids.fget_prc("DKM "), files::OpenMode::Input).ok(), "accounts");
  auto t0 = Clock::now();
  const company::LineFigures profits = company::line_figures(km);
  std::printf("the two profits (SONEKI) and the owner's balances %.2f ms\n", ms_since(t0));
  files::ignore(km.close(), "read only");
  need(profits.failed.ok() && profits.bs && profits.pl && *profits.bs == *profits.pl, "the profits disagree");

  company::YearRequest q;
  q.keep = true;
  q.calendar = 2;
  q.renumber = true;
  q.today = 20250220;
  q.shown = profits;
  q.lines[0] = {.amount = *profits.bs, .cr_main = 407};
  if (*profits.bs < 0) q.lines[0] = {.dr_main = 407, .amount = -*profits.bs};
  std::vector<std::pair<std::string, Clock::time_point>> steps;
  company::YearUpdate u(ids, [&](std::string_view cp932) { steps.emplace_back(to_utf8(cp932), Clock::now()); });
  t0 = Clock::now();
  const company::YearOutcome r = u.run(q);
  const double total = ms_since(t0);
  need(r.ok, "the update failed: " + to_utf8(r.message));
  Clock::time_point prev = t0;
  std::string prev_name = "kept copy chosen, file set staged";
  for (auto& [name, at] : steps) {
    std::printf("  %-40s %8.0f ms\n", prev_name.c_str(), std::chrono::duration<double, std::milli>(at - prev).count());
    prev = at;
    prev_name = name;
  }
  std::printf("  %-40s %8.0f ms\n", (prev_name + " and the commit").c_str(),
              std::chrono::duration<double, std::milli>(Clock::now() - prev).count());
  std::printf("year update of %d postings, %d accounts, %d assets, copy kept: %.0f ms, peak memory %ld MB\n", 2 * kPairs,
              2000, kAssets, total, peak_mb());

  // The peer: ledger's balances of the year's postings against the carried opening balances.
  t0 = Clock::now();
  need(spawn({"/bin/sh", "-c", "ledger -f ledger.dat --flat --no-total balance > ledger.out"}) == 0, "ledger");
  const double ledger_ms = ms_since(t0);
  std::map<std::int64_t, std::int64_t> peer;
  std::ifstream in("ledger.out");
  std::string amount, account;
  while (in >> amount >> account) peer[std::stoll(account.substr(2))] = std::stoll(amount);
  need(km.open(ids.fget_prc("DKM "), files::OpenMode::Input).ok(), "accounts");
  DKM::Rec a;
  int checked = 0;
  while (km.read_next(a).ok()) {
    const std::int64_t main = a.get_int(DKM::KM_SYCD);
    if (a.get_int(DKM::KM_HJCD) != 0 || main >= 500 || main == 407) continue;
    const std::int64_t mine = a.get_int(DKM::KM_KSZR) - a.get_int(DKM::KM_KSZS);
    need(mine == peer[main], "opening balance of " + std::to_string(main) + " differs from ledger");
    ++checked;
  }
  files::ignore(km.close(), "read only");
  std::printf("peer: ledger balance %.0f ms; %d opening balances equal its output\n", ledger_ms, checked);
}

}  // namespace

int main(int argc, char** argv) { return run(argc, argv, "hrb220-bench", prepare, measure); }
