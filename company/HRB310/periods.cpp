#include "periods.h"

namespace hrb::company {

namespace {
Date8 with_day(Date8 d, int day) { return make_date(year_of(d), month_of(d), day); }
Date8 month_after(Date8 d, int day) {
  int y = year_of(d), m = month_of(d) + 1;
  if (m > 12) { m = 1; ++y; }
  return make_date(y, m, day);
}
// The day after a date (day 1 of the next month after the month's last day).
Date8 next_day(Date8 d, int leap_offset) { return static_cast<Date8>(calendar::day_after(d, leap_offset, kLeap)); }
}  // namespace

Date8 next_month_first(Date8 d) { return month_after(d, 1); }

bool start_date_ok(Date8 start) {
  static constexpr int kMost[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int y = year_of(start), m = month_of(start), d = day_of(start);
  if (m < 1 || d < 1 || m > 12) return false;
  if (d > kMost[m - 1]) return false;
  return y != 0;
}

std::optional<MonthEndLayout> month_end_layout(Date8 start, int leap_offset) {
  if (!start_date_ok(start)) return std::nullopt;
  const int d = day_of(start);
  const int rows = d == 1 ? 18 : 19;
  MonthEndLayout out;
  out.year_end = static_cast<Date8>(calendar::fiscal_year_end(start, leap_offset, kLeap));
  out.closing_day = day_of(out.year_end);

  auto month_row = [&](Date8& running) {
    PeriodRow r{running, with_day(running, month_days(year_of(running), month_of(running), leap_offset))};
    running = next_month_first(running);
    return r;
  };
  Date8 running = start;
  for (int i = 0; i < 12; ++i) out.rows.push_back(month_row(running));
  if (d > 1) {
    out.rows.push_back({running, out.year_end});
    running = next_day(out.year_end, leap_offset);
  }
  while (static_cast<int>(out.rows.size()) < rows) out.rows.push_back(month_row(running));
  return out;
}

std::optional<std::vector<PeriodRow>> day_n_layout(Date8 start, int n, int leap_offset, bool* refused) {
  if (refused) *refused = n > 28;
  if (n > 28 || n <= 0) return std::nullopt;
  const int d = day_of(start);
  // No start date accepted yet, or one on the 30th or 31st, whose periods would close on the
  // 29th or 30th of every month, February included: refused like an N above 28, so that every
  // closing date is a real date.
  if (!start_date_ok(start) || d - 1 > 28) {
    if (refused) *refused = true;
    return std::nullopt;
  }
  std::vector<PeriodRow> rows;
  if (d > 1) {
    // Each period begins on the day after the one before closed (a start on the 29th begins
    // the period after a February closing on the 28th on March 1 in a year without February 29).
    Date8 first = start, month = start;    // `month`: the month each period closes after
    for (int i = 0; i < 18; ++i) {
      const Date8 close = month_after(month, d - 1);
      rows.push_back({first, close});
      first = next_day(close, leap_offset);
      month = close;
    }
    return rows;
  }
  Date8 current = start;   // the month of the row being laid out
  rows.push_back({start, with_day(start, n)});
  auto n_row = [&] {
    PeriodRow r{with_day(current, n + 1), month_after(current, n)};
    current = month_after(current, 1);
    return r;
  };
  for (int i = 2; i <= 12; ++i) rows.push_back(n_row());
  rows.push_back({with_day(current, n + 1), with_day(current, month_days(year_of(current), month_of(current), leap_offset))});
  current = month_after(current, 1);
  rows.push_back({current, with_day(current, n)});
  for (int i = 15; i <= 19; ++i) rows.push_back(n_row());
  return rows;
}

std::array<Date8, 20> closing_table(const std::vector<Date8>& c) {
  std::array<Date8, 20> e{};
  auto at = [&](std::size_t row) { return row <= c.size() ? c[row - 1] : 0; };
  if (c.size() == 18) {
    for (int i = 1; i <= 12; ++i) e[i - 1] = at(i);
    e[12] = e[11];
    for (int i = 15; i <= 20; ++i) e[i - 1] = at(i - 2);
  } else {
    for (int i = 1; i <= 13; ++i) e[i - 1] = at(i);
    for (int i = 15; i <= 20; ++i) e[i - 1] = at(i - 1);
  }
  e[13] = with_day(e[12], 99);
  return e;
}

int closing_row(int entry, int rows) {
  const int year_rows = rows == 18 ? 12 : 13;   // the rows up to the year's end
  if (entry <= year_rows) return entry;
  if (entry <= 14) return year_rows;
  return entry - 14 + year_rows;
}

StoredLayout stored_layout(Date8 start, const std::array<Date8, 20>& symd, int leap_offset) {
  StoredLayout out;
  const Date8 e1 = symd[0];
  out.closing_kind = day_of(e1) == month_days(year_of(e1), month_of(e1), leap_offset) ? 1 : 2;
  const bool thirteen = symd[12] != symd[11];
  std::vector<Date8> closes(symd.begin(), symd.begin() + 12);
  if (thirteen) closes.push_back(symd[12]);
  for (int i = 15; i <= 20; ++i) closes.push_back(symd[i - 1]);
  Date8 first = start;
  for (Date8 c : closes) {
    out.rows.push_back({first, c});
    first = next_day(c, leap_offset);
  }
  return out;
}

}  // namespace hrb::company
