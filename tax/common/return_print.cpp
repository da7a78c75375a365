#include "tax/common/return_print.h"

#include "runtime/text/text.h"

namespace hrb::tax {

namespace {
constexpr std::int64_t year_of(std::int64_t d) { return d / 10000 % 10000; }
constexpr std::int64_t month_of(std::int64_t d) { return d / 100 % 100; }
std::string four(std::string_view s) { return text::fit(s, 4); }
}  // namespace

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
  if (four(era) != four(sj("令和"))) return date8 % 100'000'000;
  return (year_of(date8) + 30) * 10000 + date8 % 10000;
}

std::string return_kind_text(int period_class, int return_kind) {
  if (period_class == 1) return sj(return_kind == 2 ? "確定修正" : " 確 定  ");
  return sj(return_kind == 2 ? "中間修正" : " 中 間  ");
}

void put_note_marks(char* record, const files::X& first, const files::X& second, std::int64_t flag) {
  const std::string mark = sj("○"), space = sj("　");
  first.set(record, flag != 0 ? mark : space);
  second.set(record, flag != 0 ? space : mark);
}

bool print_page(print::PrintFile& pr, std::string_view form, std::string_view group, std::string_view record) {
  // A failed open leaves the file open, taking writes and dropping them: it is closed all the same.
  const bool opened = pr.open() != print::kDestinationFailed;
  const bool written = opened && pr.write(form, group, record) != print::kDestinationFailed;
  const bool closed = pr.close() != print::kDestinationFailed;
  return opened && written && closed;
}

}  // namespace hrb::tax
