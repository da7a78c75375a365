#include "books/common/periods.h"

#include <cstdio>

#include "common/calendar.h"
#include "runtime/text/text.h"

namespace hrb::books {

std::int64_t range_start(const DJM::Rec& jm, int n) {
  if (n <= 1) return jm.get_int(DJM::JM_KYMD);
  const std::int64_t close = jm.get_int(DJM::JM_SYMD.at(n));
  const std::int64_t y = close / 10000, m = close / 100 % 100, d = close % 100;
  if (m < 1 || m > 12) return close;
  const bool long_month = m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10 || m == 12;
  const bool short_month = m == 4 || m == 6 || m == 9 || m == 11;
  std::int64_t start;
  if ((long_month && d == 31) || (short_month && d == 30) || (m == 2 && (d == 28 || d == 29)))
    start = y * 10000 + m * 100 + 1;
  else if (m == 1)
    start = (y - 1) * 10000 + 1200 + (d + 1) % 100;
  else
    start = y * 10000 + (m - 1) * 100 + (d + 1) % 100;
  const int era = calendar::era_offset(jm);
  if (calendar::is_calendar_date(start, era)) return start;
  if (n == 14) return jm.get_int(DJM::JM_SYMD.at(13));
  return calendar::day_after_two_digit_day(jm.get_int(DJM::JM_SYMD.at(n - 1)), era);
}

std::string period_cell(const PeriodSpan& p, bool first, bool whole_year) {
  if (p.kind == PeriodKind::Unused) return "========";
  if (p.kind == PeriodKind::Closing) return sj("決算");
  const std::int64_t d = first ? p.first : p.last;
  const int y = static_cast<int>(whole_year ? d / 10000 % 10000 : d / 10000 % 100);
  char buf[24];
  std::snprintf(buf, sizeof buf, whole_year ? "%4d-%02d-%02d" : "%02d-%02d-%02d", y, static_cast<int>(d / 100 % 100),
                static_cast<int>(d % 100));
  return buf;
}

std::array<PeriodSpan, 20> period_spans(const DJM::Rec& jm) {
  auto close = [&](int n) { return jm.get_int(DJM::JM_SYMD.at(n)); };
  std::array<PeriodSpan, 20> t{};
  for (int n = 1; n <= 20; ++n) {
    PeriodSpan& p = t[static_cast<std::size_t>(n - 1)];
    p.n = n;
    p.last = close(n);
    p.first = calendar::period_first_day(jm, n);
    if (n == 13 && close(13) == close(12)) p.kind = PeriodKind::Unused;
    else if (n == 14) p.kind = PeriodKind::Closing;
    else if (n >= 15) p.kind = PeriodKind::Further;
  }
  return t;
}

std::string range_date(const std::string& cell) {
  if (cell.size() < 8 || cell == sj("決算")) return cell;
  return cell.substr(0, 2) + sj("年") + cell.substr(3, 2) + sj("月") + cell.substr(6, 2) + sj("日");
}

std::string period_date_text(const PeriodSpan& p, bool first, bool whole_year) {
  if (p.kind == PeriodKind::Closing) return sj("決算");
  if (p.kind == PeriodKind::Unused) return {};
  const std::int64_t d = first ? p.first : p.last;
  auto part = [](std::int64_t v, int width) {
    if (v == 0) return std::string(static_cast<std::size_t>(width), ' ');
    char buf[8];
    std::snprintf(buf, sizeof buf, "%*d", width, static_cast<int>(v));
    return std::string(buf);
  };
  const std::int64_t year = whole_year ? d / 10000 % 10000 : d / 10000 % 100;
  return part(year, whole_year ? 4 : 2) + sj("年") + part(d / 100 % 100, 2) + sj("月") + part(d % 100, 2) + sj("日");
}

PrintRange print_range(const DJM::Rec& jm, int low, int high) {
  auto close = [&](int n) { return calendar::closing_date(jm, n); };
  PrintRange r;
  r.from_mark = low >= 15 ? 1 : 0;
  if (low <= 1) r.from = jm.get_int(DJM::JM_KYMD);
  else r.from = close(low == 14 || low == 15 ? 13 : low - 1) + 1;
  r.to_mark = high >= 15 ? 1 : 0;
  r.to = close(high);
  r.first_day = calendar::period_first_day(jm, low);
  r.last_day = r.to;
  return r;
}

}  // namespace hrb::books
