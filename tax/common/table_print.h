// The head of the older appended tables of both returns, which print no era: the period in
// 平成 years (a 令和 date counted on from 平成30) and the name, the first 52 bytes of the record.
//
//   tax::put_older_head(rec.data(), start, start_era, end, end_era, name);
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/files/record.h"

namespace hrb::tax {

struct OlderTableHead {
  static constexpr files::Zoned ST{"期間自", 0, 6};
  static constexpr files::Zoned EN{"期間至", 6, 6};
  static constexpr files::X NAME{"氏名又は名称", 12, 40};
};

// A date (8 digits, era year in four) printed in the older era's years by the era it is held
// in, YYMMDD.
std::int64_t older_table_date(std::int64_t date8, std::string_view era);

void put_older_head(char* record, std::int64_t start8, std::string_view start_era, std::int64_t end8,
                    std::string_view end_era, std::string_view name);

}  // namespace hrb::tax
