/*
 * Fills the head of tables that print 平成 years without an era, taking both period dates through
 * older_table_date.
 */
#include "tax/common/table_print.h"

#include "tax/common/return_print.h"

namespace hrb::tax {

// Going through the printed era first makes both holdings of a day agree: 平成 320331 becomes 令和
// 20331, then 320331 again.
std::int64_t older_table_date(std::int64_t date8, std::string_view era) {
  const PrintedDate d = printed_date(date8, era);
  return older_era_years(d.yymmdd, d.era) % 1'000'000;
}

void put_older_head(char* record, std::int64_t start8, std::string_view start_era, std::int64_t end8,
                    std::string_view end_era, std::string_view name) {
  OlderTableHead::ST.set(record, older_table_date(start8, start_era));
  OlderTableHead::EN.set(record, older_table_date(end8, end_era));
  OlderTableHead::NAME.set(record, name);
}

}  // namespace hrb::tax
