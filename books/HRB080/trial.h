// The total and balance trial balance's rules apart from its screen: the period list and the
// first and last day of a period, the screen's computation (rows, the manufacturing-cost row, the
// totals, the profit check) and the printed report with its groups, manufacturing-cost line and
// closing lines.  Both read the account master's totals through the period-sum helper, never the
// postings; the screen and the print form their profit figures by their own rules.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "books/HRB080/hrb080a.h"
#include "books/common/periods.h"
#include "books/common/report_files.h"
#include "books/common/trend.h"
#include "common/calendar.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/platform/clock.h"

namespace hrb::hrb080 {

// ---- Periods

// The first and last day of period p (1-20) as the ends of a range: the books' period-list rule
// (calendar::period_first_day, 15 the day after JM-SYMD(13)), a thirteenth period the year has
// not and the closing period 14 the year's last day JM-SYMD(13).
inline constexpr calendar::FirstDay kFirstDay = calendar::FirstDay::TwoDigitDayAfter;
inline constexpr calendar::IdlePeriods kIdle = calendar::IdlePeriods::YearEnd;
std::int64_t period_start(const DJM::Rec& jm, int p);
std::int64_t period_end(const DJM::Rec& jm, int p);

// A date as the range fields show it (24年04月01日, 12 bytes CP932) and as a period-list cell
// (24-04-01).
std::string date_text(std::int64_t yyyymmdd);
std::string date_cell(std::int64_t yyyymmdd);

// The 開始 and 終了 cells of the period list's row n (1-20): "========" for a thirteenth period
// the year has not, "決算" for 14.
struct PeriodRow {
  std::string first, last;
};
PeriodRow period_row(const DJM::Rec& jm, int n);

// ---- The chart

// Every account of the master after key "000000", in key order (books/common/report_files.h).
using books::read_accounts;

// The account filter of the books' reports (books/common/trend.h).
using books::taken;

// ---- The screen's computation

struct Row {
  bool manufacturing = false;
  std::string code, name, side;   // CP932: 7, 20 or 24, 4 bytes
  std::int64_t zen = 0, kar = 0, kas = 0, zan = 0;
};

struct Figures {
  bool failed = false;   // the account master holds no account
  std::vector<Row> rows;
  std::int64_t total_kar = 0, total_kas = 0;
  std::int64_t bs_zen = 0, bs_kar = 0, bs_kas = 0, bs_zan = 0;
  std::int64_t pl_zen = 0, pl_kar = 0, pl_kas = 0, pl_zan = 0;
  bool mismatch() const { return bs_zan != pl_zan; }
};

// Periods s to e (both 1-20; s > e an empty range).  A side digit other than 0 or 1 gives no row
// but counts in the totals and the profit sums.  The manufacturing-cost row (the accounts after
// 900-000 up to 990) stands before the first account of 700 or more; a chart without such
// accounts has none.
Figures compute(const std::vector<DKM::Rec>& accounts, const DJM::Rec& jm, int s, int e, bool main_only);

// ---- The print

struct PrintRange {
  int s = 1, e = 14;
  bool main_only = false;
  std::int64_t start_ymd = 0, end_ymd = 0;   // the range's first and last day, for the heading
  platform::DateTime now;
};

// Writes the pages of the report through `write`, one record a page.  An empty chart prints
// nothing and returns false.
bool print_report(const std::vector<DKM::Rec>& accounts, const DJM::Rec& jm, const PrintRange& r,
                  const std::function<void(const HRB080A::Rec&)>& write);

}  // namespace hrb::hrb080
