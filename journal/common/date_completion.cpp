#include "journal/common/date_completion.h"

#include <utility>

#include "runtime/text/text.h"

namespace hrb::journal {

form::DateMade made_century_date(const form::DateTyped& typed, const FiscalDates& dates, const DateRule& rule,
                                 std::string refusal, std::string outside) {
  const CenturyDate d = century_date(typed.figure, typed.parts, dates, rule);
  if (!d.names_a_day) return form::DateMade::refused(refusal.empty() ? sj(date_message(DateCheck::Bad)) : std::move(refusal));
  if (!outside.empty() && !in_company_years(d.date, dates)) return form::DateMade::refused(std::move(outside));
  return form::DateMade::as(d.date);
}

form::DateMade made_entry_date(const form::DateTyped& typed, std::int64_t last, const DateRule& rule, EntryRange range) {
  const std::int64_t date = complete_date(typed.figure, typed.parts, last);
  const DateCheck c = check_entry_date(date, rule, range, nullptr);
  if (c != DateCheck::Ok) return form::DateMade::refused(sj(date_message(c)));
  return form::DateMade::as(date);
}

}  // namespace hrb::journal
