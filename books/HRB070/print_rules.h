// The rules of the ledger print (HRB070H1 and its run) that need no screen and no print file: the
// period table of the print selection, the checks made before a run opens its print file, the
// form of a paper, the carried-forward caption, the tax-class label of a printed line and the first
// page number.  The day after a date and the last day of February in a page head are the company
// calendar's (common/calendar.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/records/djm.h"
#include "journal/common/ledger.h"
#include "runtime/files/keyed_file.h"

namespace hrb::hrb070 {

// ---- The period table (RS-SYMD-TBL)

// The first and last place of each of the 20 periods, each a next-year mark and a date, in the
// order of the ledger keys.  A period holds the dates journal::ledger_period gives it: period 1
// starts on the year's first day, every later one the day after the period before it closes
// (a closing-adjustment period 14 on day 99 is its own single day).  A period that can hold no
// date (13 not in use: its closing date is period 12's) is empty: its first place lies after its
// last.
class PrintPeriods {
 public:
  explicit PrintPeriods(const DJM::Rec& jm);

  journal::LedgerBound first(int n) const { return first_[idx(n)]; }
  journal::LedgerBound last(int n) const { return last_[idx(n)]; }
  bool empty(int n) const { return first(n).value() > last(n).value(); }

  // Whether a typed date lies in the year: from the first day to the closing date of period 20.
  bool in_year(std::int64_t date) const { return date >= start_ && date <= last_[19].date; }
  // The period of a typed date (1-20), 0 outside the year: the same for a first and a last date.
  int period_of(std::int64_t date) const { return table_.period(date); }

 private:
  static std::size_t idx(int n) { return static_cast<std::size_t>(n - 1); }
  journal::LedgerPeriods table_;
  std::int64_t start_ = 0;
  std::array<journal::LedgerBound, 20> first_{}, last_{};
};

// A date as the period grid and the A4 head show it: "2024-03-31".
std::string dashed_date(std::int64_t date);

// ---- The checks of a run

// What a run prints between: the period numbers typed (GI-HANI-L, GI-HANI-H) and the dates
// (GSYMD, GEYMD).  `check_run` gives the notice that stops the run before its print file opens:
// a period outside 1-20, a last period before the first, or a last date before the first.
struct RunRange {
  std::int64_t low_period = 0, high_period = 0;
  std::int64_t first_date = 0, last_date = 0;
};
std::optional<std::string> check_run(const RunRange& r);

// The periods that an open of the print selection shows: a stored period number outside 1-20 is
// brought into it; a last period before the first becomes the first.
struct PeriodPair {
  int low = 1, high = 14;
};
PeriodPair clamp_periods(std::int64_t low, std::int64_t high);

// The first page number of WK-PAGENO: itself when it is 1-9999, else 1.
int start_page(std::int64_t stored);

// ---- Forms

enum class Paper { Continuous = 1, A4 = 2, Dedicated = 3 };

// A paper's print file assignment and form.  Nothing for a paper outside 1-3 or an A4 print
// start position outside 1-3.
struct FormChoice {
  Paper paper = Paper::Continuous;
  std::string assignment;   // "HRB070H1", "HRB070T1"-"HRB070T3", "HRB070S1"
  std::string form;         // one of the nine forms
};
struct FormOptions {
  int paper = 1;
  int start_position = 1;   // WK-INJIITI
  int slip_numbers = 1;     // WK-SWNO-KB: 1 printed
  int lines = 29;           // WK-PGGYO
  int shift = 1;            // WK-YOKOITI: 2 one column to the left
};
std::optional<FormChoice> choose_form(const FormOptions& o);

// ---- Printed texts

// The carried-forward caption (12 bytes, CP932) of a page: on an account's later pages
// "前ページ繰越".  On its first "前日繰越残高" when postings before the first date were summed into
// the figure (whatever the period, a page of the balance alone too), and when the print starts
// after its first period's first day and reached a posting to print: for a range from period 1,
// and on the dedicated form for any range.  Else "前期繰越残高" for a range from period 1 and
// "前月繰越残高" for a later one.
struct CarryFacts {
  bool first_page = true;
  bool days_summed = false;     // postings before the first date are in the figure
  bool mid_start = false;       // the first date is after the period's first day, a posting follows
  bool from_period_1 = true;
  bool any_period = false;      // the dedicated form: a mid start is told for a later period too
};
std::string carry_caption(const CarryFacts& f);

// The tax-class label of a printed line (18 bytes, CP932): the class's name directly followed by
// the whole rate text of the tax-rate master, cut on a character boundary; blank where
// journal::tax_names is (a tax line's posting, a class without a name or not in the master), and
// failed where it is (the master could not be read).
files::Got<std::string> print_tax_label(files::KeyedFile& zr, const DMT::Rec& posting);

}  // namespace hrb::hrb070
