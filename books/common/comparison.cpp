/*
 * Turns account master records into signed three-year balances and assembles them into a
 * Comparison. build_comparison reads the master once, stores the balances from three_years in a
 * vector parallel to the accounts, then walks the accounts twice: first for the totals and ratio
 * bases, then for the lines of the requested view. Accounts 387 and 388 are set aside in the first
 * walk and inserted in the second, so the two cannot be swapped. The ratio methods divide by the
 * bases and sales that the first walk leaves behind.
 */
#include "books/common/comparison.h"

#include <algorithm>
#include <stdexcept>

#include "books/common/period_sums.h"
#include "books/common/ratio.h"
#include "books/common/report_files.h"
#include "books/common/trend.h"
#include "journal/common/departments.h"
#include "runtime/text/text.h"

namespace hrb::books {

std::optional<ThreeYears> three_years(const DKM::Rec& km, int s, int e) {
  const auto side = side_of(km.get_int(DKM::KM_TSSW));
  if (!side) return std::nullopt;
  if (s < 1 || e > 14) throw std::out_of_range("comparison range outside periods 1-14");
  // A balance-sheet account from its opening balance, a profit-and-loss account over the range
  // (its opening pair only from period 1); only the fields the range needs are read.
  const bool bs = km.get_int(DKM::KM_SYCD) < 500;
  const bool opening = bs || s == 1;
  // For periods 4 to 6, code 100 sums its opening pair and periods 1 to 6, while code 700 sums
  // periods 4 to 6 alone.
  const int from = bs ? 1 : s;
  // Signed by the account's own side: debits of 100 and credits of 30 give 70 on a debit account
  // and -70 on a credit one.
  auto balance = [&](std::int64_t dr, std::int64_t cr) { return *side == Side::Debit ? dr - cr : cr - dr; };
  std::int64_t dr = opening ? km.get_int(DKM::KM_KSZR) : 0, cr = opening ? km.get_int(DKM::KM_KSZS) : 0;
  for (int n = from; n <= e; ++n) {
    dr += km.get_int(DKM::KM_TTKR.at(n));
    cr += km.get_int(DKM::KM_TTKS.at(n));
  }
  ThreeYears out;
  out.cur = balance(dr, cr);
  for (int j = 1; j <= 2; ++j) {
    // Both sums restart for each earlier year, from that year's own opening pair or from 0;
    // otherwise the later year's amounts would carry over.
    dr = opening ? km.get_int(DKM::KM_ZSKR.at(j)) : 0, cr = opening ? km.get_int(DKM::KM_ZSKS.at(j)) : 0;
    for (int n = from; n <= e; ++n) {
      dr += km.get_int(DKM::KM_ZZKR(j, n));
      cr += km.get_int(DKM::KM_ZZKS(j, n));
    }
    (j == 1 ? out.prev : out.prev2) = balance(dr, cr);
  }
  return out;
}

std::int64_t Comparison::share(const ComparisonLine& l) const {
  const int c = l.main;
  // 387 and 388 are tested first because the 300-499 range below would otherwise take them.
  if (c == 387 || c == 388 || (c >= 100 && c < 300)) return quotient_tenths(l.cur, bs_base1);
  if (c >= 300 && c < 500) return quotient_tenths(l.cur, bs_base2);
  if (c >= 501 && c <= 998) return quotient_tenths(l.cur, sales);
  return 0;
}

std::int64_t Comparison::profit_share() const { return quotient_tenths(profit, sales); }

namespace {

// A department sub-account is named by its short name and its department's name.
void name_line(const DKM::Rec& r, const DJM::Rec& jm, ComparisonLine& l) {
  // When the department has no name, control falls through to the account's own name.
  if (r.get_int(DKM::KM_HJKB) == 2 && r.get_int(DKM::KM_BUSW) == 1) {
    if (auto dept = journal::department_name(jm, r.get_int(DKM::KM_HJCD))) {
      const std::string rnam = text::fit(r.get(DKM::KM_RNAM), 12);
      l.name = text::fit(rnam + *dept, 24);
      l.print_name = text::fit(rnam + dept->substr(0, 4), 16);
      return;
    }
  }
  l.name = text::fit(r.get(DKM::KM_NAM), 24);
  l.print_name = text::fit(r.get(DKM::KM_NAM), 16);
}

}  // namespace

files::Got<Comparison> build_comparison(files::KeyedFile& km, const DJM::Rec& jm, const ComparisonRequest& req) {
  Comparison c;
  c.request = req;
  std::vector<ComparisonLine> kept;
  std::int64_t plus[3] = {}, minus[3] = {};

  // The master is read once; each account the level takes gets its balances once.
  const files::Got<std::vector<DKM::Rec>> read = read_accounts(km);
  if (!read) return {read.status(), {}};
  const std::vector<DKM::Rec>& accounts = *read;
  // Indexed like accounts. An entry stays empty for an account the level leaves out or one with an
  // invalid side digit, and both walks skip it.
  std::vector<std::optional<ThreeYears>> balances(accounts.size());
  for (std::size_t i = 0; i < accounts.size(); ++i)
    if (taken(accounts[i], req.main_only)) balances[i] = three_years(accounts[i], req.start, req.end);

  // The totals: every account the level takes, in every view.
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    const DKM::Rec& r = accounts[i];
    const auto& b = balances[i];
    if (!b || b->zero()) continue;
    const int m = static_cast<int>(r.get_int(DKM::KM_SYCD));
    const bool debit = r.get_int(DKM::KM_TSSW) == 0;
    // Debit balances add and credit balances subtract: 1000 against 700 leaves 300. The P&L
    // accounts take the opposite sign. This stands before the 387/388 branch so that those two
    // count here as well.
    if (m < 500) c.bs_profit += debit ? b->cur : -b->cur;
    else if (m <= 998) c.pl_profit += debit ? -b->cur : b->cur;
    if (m == 387 || m == 388) {
      c.bs_base1 += b->cur;
      ComparisonLine l;
      l.main = m;
      l.side = static_cast<int>(r.get_int(DKM::KM_TSSW));
      l.kept = true;
      name_line(r, jm, l);
      l.cur = b->cur, l.prev = b->prev, l.prev2 = b->prev2;
      kept.push_back(std::move(l));
      continue;
    }
    const std::int64_t y[3] = {b->cur, b->prev, b->prev2};
    if (m < 300) c.bs_base1 += b->cur;
    else if (m < 500) c.bs_base2 += b->cur;
    else if (m == 999) c.suspense = req.profit_and_loss;
    else {
      if (m <= 599) c.sales += b->cur;
      // The code alone picks the group: 500-599, 800-849 and 880-889 add to the profit, the others
      // up to 998 subtract from it.
      const bool is_plus = m <= 599 || (m >= 800 && m <= 849) || (m >= 880 && m <= 889);
      for (int j = 0; j < 3; ++j) (is_plus ? plus : minus)[j] += y[j];
    }
  }
  // Both parts of the balance sheet are measured against the larger sum: 900 and 1000 make both
  // bases 1000.
  c.bs_base1 = c.bs_base2 = std::max(c.bs_base1, c.bs_base2);
  c.profit = plus[0] - minus[0];
  c.profit_prev = plus[1] - minus[1];
  c.profit_prev2 = plus[2] - minus[2];

  // The lines of the view.  The kept lines of 387 and 388 stand before the first account from
  // 200 (387) and 210 (388) on, or at the end of the balance sheet, and count in the group of
  // the place where they stand.
  int last = 0;
  auto insert_kept = [&](int before, int place) {
    // A placed line leaves kept, so later calls cannot list it again. With before at 200, 387 goes
    // in while 388 waits for 210 or more.
    for (auto it = kept.begin(); it != kept.end();) {
      if ((it->main == 387 && before >= 200) || (it->main == 388 && before >= 210)) {
        it->place = place;
        c.lines.push_back(std::move(*it));
        it = kept.erase(it);
      } else {
        ++it;
      }
    }
  };
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    const DKM::Rec& r = accounts[i];
    const int m = static_cast<int>(r.get_int(DKM::KM_SYCD));
    if (!req.balance_sheet && m < 500) continue;
    // Breaking off instead of skipping relies on the accounts arriving in ascending code order.
    // Code 500 itself still passes.
    if (!req.profit_and_loss && m > 500) {
      c.stopped_at = m;
      break;
    }
    if (m == 387 || m == 388) continue;
    if (!taken(r, req.main_only)) continue;
    // Must come before the zero-balance test: an account without a balance still fixes where the
    // kept lines go. From 500 on, 999 releases whatever is left into the group of the last
    // balance-sheet account.
    if (req.balance_sheet) insert_kept(m >= 500 ? 999 : m, m >= 500 ? last : m);
    last = m;
    const auto& b = balances[i];
    if (!b || b->zero()) continue;
    ComparisonLine l;
    l.main = l.place = m;
    l.side = static_cast<int>(r.get_int(DKM::KM_TSSW));
    name_line(r, jm, l);
    l.cur = b->cur, l.prev = b->prev, l.prev2 = b->prev2;
    c.lines.push_back(std::move(l));
  }
  // Places what is still kept when the walk met no taken account from 500 on; otherwise kept is
  // already empty.
  if (req.balance_sheet) insert_kept(999, last);
  return {files::status::kOk, std::move(c)};
}

}  // namespace hrb::books
