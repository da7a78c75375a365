/*
 * Converts dates, figures and marks to their printed form, writes them into records the caller
 * owns, and prints finished records. Dates pass through printed_date first; older_yymmdd turns
 * such a result back into 平成 years. No state is kept between calls, so the one order to keep is to
 * fill a record completely before its view goes to print_sheets.
 */
#include "tax/common/return_print.h"

#include <cstdlib>
#include <cstring>

#include "common/calendar.h"
#include "common/report_print.h"
#include "runtime/print/overflow_mark.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"

namespace hrb::tax {

namespace {
constexpr std::int64_t year_of(std::int64_t d) { return d / 10000 % 10000; }
constexpr std::int64_t month_of(std::int64_t d) { return d / 100 % 100; }
std::string four(std::string_view s) { return text::fit(s, 4); }
}  // namespace

// A date held as 320331 in 平成 becomes 20331 in 令和, while 310430 stays as it is. A date already in
// 令和 fails the era test, so a second pass does not shift it again.
PrintedDate printed_date(std::int64_t date8, std::string_view era) {
  PrintedDate p{four(era), date8 % 1'000'000};
  const std::int64_t y = year_of(date8), m = month_of(date8);
  if (p.era == four(sj("平成")) && (y > 31 || (y == 31 && m >= 5))) {
    p.era = four(sj("令和"));
    p.yymmdd = ((y - 30) % 100) * 10000 + date8 % 10000;
  }
  return p;
}

std::int64_t older_era_years(std::int64_t date8, std::string_view era) {
  if (four(era) != four(sj("令和"))) return calendar::date_digits(date8);
  return (year_of(date8) + 30) * 10000 + date8 % 10000;
}

ReturnDates return_dates(bool interim, HeldDate start, HeldDate end, HeldDate fiscal_start, HeldDate fiscal_end) {
  const PrintedDate st = printed_date(start.date8, start.era), en = printed_date(end.date8, end.era);
  if (!interim) return {false, st, en, {}, {}};
  return {true, printed_date(fiscal_start.date8, fiscal_start.era), printed_date(fiscal_end.date8, fiscal_end.era), st, en};
}

// The year plus 30 can reach three digits; the remainder keeps the result within the six of
// YYMMDD.
std::int64_t older_yymmdd(const PrintedDate& d) { return older_era_years(d.yymmdd, d.era) % 1'000'000; }

std::string return_kind_text(int period_class, int return_kind) {
  if (period_class == 1) return sj(return_kind == 2 ? "確定修正" : " 確 定  ");
  return sj(return_kind == 2 ? "中間修正" : " 中 間  ");
}

// Both boxes are written on each call, so a reused record keeps no earlier mark.
void put_note_marks(char* record, const files::X& first, const files::X& second, std::int64_t flag) {
  const std::string mark = sj("○"), space = sj("　");
  first.set(record, flag != 0 ? mark : space);
  second.set(record, flag != 0 ? space : mark);
}

void put_amount(char* record, const files::Zoned& f, std::int64_t v) {
  print::put_whole(record, f, f.sign ? v : std::llabs(v));   // an unsigned field shows the magnitude
}

void put_unsigned(char* record, const files::Zoned& f, std::int64_t v) {
  // Tested before put_amount, which would take the magnitude for an unsigned field and print -500
  // as 500.
  if (v < 0) {
    print::mark_overflow(record, f, true);
    return;
  }
  put_amount(record, f, v);
}

void put_table_head(char* record, std::int64_t start8, std::string_view start_era, std::int64_t end8,
                    std::string_view end_era, std::string_view name) {
  const PrintedDate st = printed_date(start8, start_era), en = printed_date(end8, end_era);
  TableHead::ST_NENGO.set(record, st.era);
  TableHead::ST.set(record, st.yymmdd);
  TableHead::EN_NENGO.set(record, en.era);
  TableHead::EN.set(record, en.yymmdd);
  TableHead::NAME.set(record, name);
}

// One class with only a 6.24 % amount and another with only a 7.8 % amount give counts {0, 1, 1,
// 2}: the total's 2 makes all four columns print. column must be 0 to 3.
bool ClassColumns::printed(int column) const {
  if (column == 3) return count[0] > 1 || count[1] > 1 || count[2] > 1 || count[3] > 1;
  return count[static_cast<std::size_t>(column)] > 1 || count[3] > 1;
}

ClassColumns count_class_columns(const std::array<std::array<std::int64_t, 4>, 6>& class_amounts) {
  ClassColumns c;
  for (const auto& row : class_amounts)
    for (std::size_t i = 0; i < 4; ++i)
      if (row[i] != 0) ++c.count[i];
  return c;
}

std::string share_text(std::int64_t part, std::int64_t whole) {
  // The share in ten-thousandths of a per cent, truncated toward zero (zero for a zero whole).
  const std::int64_t q = whole == 0 ? 0 : static_cast<std::int64_t>(static_cast<__int128>(part) * 10'000 / whole) * 100;
  // q is a multiple of 100, so a share under 0.01 % is zero here and prints blank, whereas 0.05 %
  // gives q = 500 and prints " 0.0".
  if (q == 0) return "    ";
  const bool negative = q < 0;
  const std::int64_t a = negative ? -q : q;
  const std::int64_t whole_pc = a / 10'000, tenths = a / 1'000 % 10;
  std::string s;
  // Tenths are shown only while they fit: 1 of 3 gives q = 333,300 and "33.3", but "-12.3" would
  // take five characters, so a negative share drops them from 10 % on.
  if (whole_pc < 100 && !(negative && whole_pc >= 10)) {
    s = std::to_string(whole_pc) + "." + std::to_string(tenths);
  } else {
    s = std::to_string(whole_pc);
  }
  if (negative) s = "-" + s;
  if (s.size() > 4) return overflow_mark_of(4, negative);
  return std::string(4 - s.size(), ' ') + s;
}

bool print_page(print::PrintFile& pr, std::string_view form, std::string_view group, std::string_view record) {
  return common::print_record(pr, form, group, record);
}

bool print_sheets(std::initializer_list<Sheet> sheets) {
  print::Batch batch;
  print::PrintFile pr("PRTFILE");
  bool ok = true;
  for (const Sheet& s : sheets) {
    ok = print_page(pr, s.form, s.group, s.record);
    if (!ok) break;
  }
  // The close stands first so that it runs after a failed page too; with the operands swapped, &&
  // would skip it.
  return batch.close() != print::kDestinationFailed && ok;
}

}  // namespace hrb::tax
