/*
 * Gives the fiscal year's 20 periods their days and kinds, formats them as list cells and range
 * dates, and turns a span of periods into journal key bounds. period_spans takes the days from the
 * calendar and sets the kind, which period_cell and period_date_text test before they format a
 * date. print_range works from the closing dates on its own.
 */
#include "books/common/periods.h"

#include "common/calendar.h"
#include "runtime/decimal/edit.h"
#include "runtime/text/text.h"

namespace hrb::books {

std::string dashed_date(std::int64_t d, std::string_view year) {
  // The two-digit pictures keep only the low digits, so no remainder is taken: 20240401 / 100 is
  // 202404 and shows as 04.
  return edited(year, d / 10000) + "-" + edited("99", d / 100) + "-" + edited("99", d);
}

std::string spaced_date(std::int64_t d, bool whole_year) {
  return edited(whole_year ? "ZZZZ" : "ZZ", d / 10000) + sj("年") + edited("ZZ", d / 100) + sj("月") + edited("ZZ", d) +
         sj("日");
}

std::string period_cell(const PeriodSpan& p, bool first, bool whole_year) {
  if (p.kind == PeriodKind::Unused) return "========";
  if (p.kind == PeriodKind::Closing) return sj("決算");
  return dashed_date(first ? p.first : p.last, whole_year ? "ZZZ9" : "99");
}

std::array<PeriodSpan, 20> period_spans(const DJM::Rec& jm) {
  auto close = [&](int n) { return calendar::closing_date(jm, n); };
  const std::array<calendar::PeriodDays, 20> days = calendar::period_days(jm, calendar::FirstDay::TwoDigitDayAfter);
  std::array<PeriodSpan, 20> t{};
  for (int n = 1; n <= 20; ++n) {
    PeriodSpan& p = t[static_cast<std::size_t>(n - 1)];
    p.n = n;
    p.first = days[static_cast<std::size_t>(n - 1)].first;
    p.last = days[static_cast<std::size_t>(n - 1)].last;
    if (n == 13 && close(13) == close(12)) p.kind = PeriodKind::Unused;
    else if (n == 14) p.kind = PeriodKind::Closing;
    else if (n >= 15) p.kind = PeriodKind::Further;
  }
  return t;
}

std::string range_date(const std::string& cell) {
  if (cell.size() < 8 || cell == sj("決算")) return cell;
  // Offsets 0, 3 and 6 step over the dashes of a YY-MM-DD cell, so the cell must carry a two-digit
  // year.
  return cell.substr(0, 2) + sj("年") + cell.substr(3, 2) + sj("月") + cell.substr(6, 2) + sj("日");
}

std::string period_date_text(const PeriodSpan& p, bool first, bool whole_year) {
  if (p.kind == PeriodKind::Closing) return sj("決算");
  // A period the year does not have names no day: no date text (its list cell's "========" taken
  // by the places of a date's parts would read as one).
  if (p.kind == PeriodKind::Unused) return {};
  return spaced_date(first ? p.first : p.last, whole_year);
}

PrintRange print_range(const DJM::Rec& jm, int low, int high) {
  auto close = [&](int n) { return calendar::closing_date(jm, n); };
  PrintRange r;
  r.from_mark = low >= 15 ? 1 : 0;
  if (low <= 1) r.from = jm.get_int(DJM::JM_KYMD);
  else r.from = close(low == 14 || low == 15 ? 13 : low - 1) + 1;
  r.to_mark = high >= 15 ? 1 : 0;
  r.to = close(high);
  // The heading's days: the closing period (day 99) and an unused period 13 on the year's last day.
  r.first_day = calendar::first_day(jm, low, calendar::FirstDay::TwoDigitDayAfter, calendar::IdlePeriods::YearEnd);
  r.last_day = calendar::last_day(jm, high, calendar::IdlePeriods::YearEnd);
  return r;
}

}  // namespace hrb::books
