// The two-year comparison: every account's balance over a range of the current year's periods
// beside the same periods of the previous year and of the year before, the composition bases,
// the profit of the three years, the balance sheet's own profit and the suspense check.  The
// screen's grids and its print read one Comparison; neither reads the account master again.
//
//   books::Comparison c = books::build_comparison(km, jm, {.start = 4, .end = 6});
//   for (const books::ComparisonLine& l : c.lines) ... l.cur, l.prev, c.share(l) ...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"

namespace hrb::books {

// An account's balance over periods s to e of the current year, the previous year and the year
// before: a balance-sheet account (main code below 500) from its opening balance to the end of
// period e, a profit-and-loss account periods s to e only (its opening pair when s is 1).  No
// balances for a side digit other than 0 or 1.
struct ThreeYears {
  std::int64_t cur = 0, prev = 0, prev2 = 0;
  bool zero() const { return cur == 0 && prev == 0 && prev2 == 0; }
  friend bool operator==(const ThreeYears&, const ThreeYears&) = default;
};
std::optional<ThreeYears> three_years(const DKM::Rec& km, int s, int e);

struct ComparisonRequest {
  int start = 1, end = 14;       // periods 1-14, start <= end (the caller checks)
  bool main_only = false;        // 主科目: sub-account code 000 only
  bool balance_sheet = true;     // 貸借対照表: the list starts at 000000, else at 500000
  bool profit_and_loss = true;   // 損益計算書: else the list stops at the first account past 500
  std::int64_t first_day = 0, last_day = 0;   // the range's dates, YYYYMMDD, as the screen took them
};

struct ComparisonLine {
  int main = 0;                  // main account code
  int side = 0;                  // KM-TSSW: 0 debit, 1 credit
  int place = 0;                 // the main code whose group the line counts in
  bool kept = false;             // 387 or 388, listed before 200 (210) instead of its own place
  std::string name;              // 24 bytes: the screen's line name
  std::string print_name;        // 16 bytes: the printed line name
  std::int64_t cur = 0, prev = 0, prev2 = 0;
};

struct Comparison {
  ComparisonRequest request;
  std::vector<ComparisonLine> lines;
  // The main code of the account at which a list without profit-and-loss accounts stopped (the
  // first past 500); 0 when the list ran to the end of the master.
  int stopped_at = 0;
  std::int64_t bs_base1 = 0, bs_base2 = 0, sales = 0;          // W-BS-KEI1, W-BS-KEI2, W-KEI500
  std::int64_t profit = 0, profit_prev = 0, profit_prev2 = 0;  // plus group minus minus group
  std::int64_t bs_profit = 0, pl_profit = 0;                   // the balance sheet's, the P&L's
  bool suspense = false;         // 999 holds a balance (told only with profit-and-loss accounts)

  // The composition ratio of a line in tenths of a percent: on the balance-sheet bases for main
  // codes 100-499, on net sales for 501-998, none (0) for 000-099, 500 and 999.
  std::int64_t share(const ComparisonLine& l) const;
  std::int64_t profit_share() const;   // the current profit on net sales
  // The balance sheet's profit is shown when it differs from the P&L's and is not 0.
  bool bs_profit_shown() const { return bs_profit != pl_profit && bs_profit != 0; }
};

// Failed when the account master could not be read whole (nothing is built on part of it).
files::Got<Comparison> build_comparison(files::KeyedFile& km, const DJM::Rec& jm, const ComparisonRequest& req);

}  // namespace hrb::books
