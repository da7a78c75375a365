/*
 * Makes the volume of data that the books benchmarks read: first a chart of accounts of a wanted
 * size, then a journal over it. grow_chart returns the codes that may be posted to, and
 * write_journal draws its debit and credit accounts from that list, so the chart has to be on disk
 * first. Amounts and accounts come from a seeded generator, which makes a run repeatable. Period
 * totals are gathered in memory while the postings are written and are added to the account
 * records at the end.
 */
#include "testing/bench/chart.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "journal/common/posting.h"
#include "runtime/files/keyed_file.h"
#include "runtime/text/text.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace hrb::bench {

std::vector<std::int64_t> grow_chart(int accounts, const std::function<bool(const DKM::Rec&)>& may_split,
                                     const std::function<void(DKM::Rec&)>& fill) {
  DJM::Rec jm = fixture::company_master();
  for (int d = 1; d <= 9; ++d) {
    jm.set(DJM::JM_BUMONCD.at(d), d);
    jm.set(DJM::JM_BUMONNM.at(d), sj("部門" + std::to_string(d)));
  }
  fixture::write_file(DJM::decl(), "DJM ", std::vector<DJM::Rec>{jm});
  std::vector<DKM::Rec> model = fixture::accounts(), chart;
  // These point into `model`, and the loop below recognises a split account by its address, so
  // `model` must not be changed or copied in between.
  std::vector<const DKM::Rec*> split;
  for (const DKM::Rec& a : model)
    if (split.size() < 100 && a.get_int(DKM::KM_HJKB) == 0 && may_split(a)) split.push_back(&a);
  const int subs = accounts - static_cast<int>(model.size());
  // With 1000 accounts wanted, 250 in the model and 100 to split, 750 sub-accounts are shared out:
  // 7 each, and one more for the first 50. `may_split` has to accept at least one account.
  const int each = subs / static_cast<int>(split.size()), extra = subs % static_cast<int>(split.size());
  std::vector<std::int64_t> leaves;
  for (const DKM::Rec& a : model) {
    DKM::Rec m = a;
    fill(m);
    const auto at = std::find(split.begin(), split.end(), &a);
    if (at == split.end()) {
      // A model account whose switch is not 0 is kept in the chart but not offered for postings.
      if (a.get_int(DKM::KM_HJKB) == 0) leaves.push_back(a.get_int(DKM::KM_KMCD));
      chart.push_back(m);
      continue;
    }
    m.set(DKM::KM_HJKB, 1);
    chart.push_back(m);
    const int n = each + (at - split.begin() < extra ? 1 : 0);
    for (int s = 1; s <= n; ++s) {
      DKM::Rec sub = a;
      // The last three digits of a code are the sub-account: 103000 with s = 7 becomes 103007.
      // More than 999 under one main account would run into the next main code.
      sub.set(DKM::KM_KMCD, a.get_int(DKM::KM_KMCD) + s);
      sub.set(DKM::KM_HJKB, 2);
      sub.set(DKM::KM_BUSW, s <= 9 ? 1 : 0);
      sub.set(DKM::KM_RNAM, sj("補助" + std::to_string(s)));
      sub.set(DKM::KM_NAM, sj("補助科目" + std::to_string(s)));
      fill(sub);
      chart.push_back(sub);
      leaves.push_back(sub.get_int(DKM::KM_KMCD));
    }
  }
  // Also stops a request for fewer accounts than the model has, before the account master is
  // written.
  need(static_cast<int>(chart.size()) == accounts, "the chart has " + std::to_string(chart.size()) + " accounts");
  fixture::write_accounts(chart);
  return leaves;
}

// Every day from the fiscal year's first to the last day of period 20 (no day 99: period 14 gets
// no posting).
namespace {

// The dates are fixed, 20240101 to 20250630, whatever the company master says: 366 + 181 = 547
// days. The table has February at 29, and a day is taken off in 2025.
std::vector<std::int64_t> days() {
  std::vector<std::int64_t> out;
  static const int len[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int y = 2024; y <= 2025; ++y)
    for (int m = 1; m <= (y == 2024 ? 12 : 6); ++m)
      for (int d = 1; d <= len[m - 1] - (m == 2 && y % 4 != 0 ? 1 : 0); ++d) out.push_back(y * 10000LL + m * 100 + d);
  return out;
}

}  // namespace

void write_journal(const std::vector<std::int64_t>& leaves, int from, int to, int total) {
  common::FileIds ids;
  const DJM::Rec jm = fixture::company_master();
  files::KeyedFile mt(DMT::decl()), km(DKM::decl());
  need(mt.open(ids.fget_prc("DMT "), files::OpenMode::IO) == files::status::kOk, "journal");
  need(km.open(ids.fget_prc("DKM "), files::OpenMode::IO) == files::status::kOk, "accounts");
  const std::vector<std::int64_t> dates = days();
  std::map<std::int64_t, std::array<std::int64_t, 40>> sums;
  // The seed depends on `from` alone, so writing the same range over the same leaves again gives
  // the same accounts and amounts.
  std::uint64_t seed = 12345 + static_cast<std::uint64_t>(from);
  // Gives the upper 31 bits of the state, because the low bits of such a generator repeat after
  // short cycles.
  auto next = [&] { return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL, seed >> 33; };
  DMT::Rec p;
  p.initialize();
  for (int n = from; n < to; ++n) {
    const std::int64_t date = dates[static_cast<std::size_t>(static_cast<long long>(n) * dates.size() / total)];
    const std::int64_t dr = leaves[next() % leaves.size()];
    std::int64_t cr = leaves[next() % leaves.size()];
    if (cr == dr) cr = 100000;
    const long long amount = 100 + static_cast<long long>(next() % 99900);
    const int period = journal::period_of(date, jm);
    for (int side = 0; side <= 1; ++side) {
      const std::int64_t own = side ? cr : dr;
      p.set(DMT::MT_KMCD, own);
      p.set(DMT::MT_TKMC, side ? dr : cr);
      p.set(DMT::MT_SWDT, date);
      p.set(DMT::MT_KIND, side);
      // Slip numbers spread over the year, so that a slip range takes its share of every period.
      p.set(DMT::MT_SWNO, static_cast<long long>(n % 99999) * 7919 % 99999 + 1);
      p.set(DMT::MT_LNNO, n / 99999);
      p.set(DMT::MT_AMOUNT, amount);
      p.set(DMT::MT_ZKBN, 990);
      p.set(DMT::MT_DESC1, sj("ベンチ") + std::to_string(n));
      p.set(DMT::MT_YKFLG, journal::next_year_mark(date, jm));
      need(mt.write(p) == files::status::kOk, "posting");
      // Two places a period, debit then credit: period 3 credit is at (3 - 1) * 2 + 1 = 5, and 20
      // periods fill the 40.
      sums[own][static_cast<std::size_t>((period - 1) * 2 + side)] += amount;
      // A posting to 103007 also counts for its main account, 103007 / 1000 * 1000 = 103000.
      if (own % 1000 != 0) sums[own / 1000 * 1000][static_cast<std::size_t>((period - 1) * 2 + side)] += amount;
    }
  }
  // An account is read and rewritten once however many postings it has. The sums are added to the
  // totals already stored, so a journal can be written in several calls.
  for (const auto& [code, s] : sums) {
    DKM::Rec a;
    a.set(DKM::KM_KMCD, code);
    need(km.read(a) == files::status::kOk, "account " + std::to_string(code));
    for (int period = 1; period <= 20; ++period) {
      a.set(DKM::KM_TTKR.at(period), a.get_int(DKM::KM_TTKR.at(period)) + s[static_cast<std::size_t>((period - 1) * 2)]);
      a.set(DKM::KM_TTKS.at(period), a.get_int(DKM::KM_TTKS.at(period)) + s[static_cast<std::size_t>((period - 1) * 2 + 1)]);
    }
    need(km.rewrite(a) == files::status::kOk, "account rewrite");
  }
  need(mt.close() == files::status::kOk && km.close() == files::status::kOk, "close");
}


}  // namespace hrb::bench
