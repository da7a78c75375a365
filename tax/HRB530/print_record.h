// The comparison's print record (form "HRB530", item group "SCREEN", one record a page, 326
// bytes): the company, the period's two days with their era names, the nine rows with the
// simplified and the standard figure of each row side by side, and the rate block in the order
// 5 % and 8 % sales, 5 % and 8 % tax, reduced 8 % and 10 % sales, reduced 8 % and 10 % tax.
// Amounts are 10 signed zoned digits (the overflow mark where a figure needs more), dates' parts
// and the code unsigned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/records/layout_support.h"
#include "tax/HRB530/compare.h"

namespace hrb::hrb530 {

constexpr files::Zoned amount10(std::string_view name, std::uint32_t off) { return {name, off, 10, 0, true}; }

struct HRB530P : files::Layout<HRB530P, 326> {
  static constexpr std::string_view kId = "HRB530P";
  static constexpr std::string_view kForm = "HRB530";
  static constexpr std::string_view kGroup = "SCREEN";

  static constexpr files::Zoned JMCD{"事業所コード", 0, 6};
  static constexpr files::X JMNAM{"事業所名", 6, 40};
  static constexpr files::N ST_NENGO{"期間自元号", 46, 4};
  static constexpr files::Zoned ST_YY{"期間自年", 50, 2};
  static constexpr files::Zoned ST_MM{"期間自月", 52, 2};
  static constexpr files::Zoned ST_DD{"期間自日", 54, 2};
  static constexpr files::N EN_NENGO{"期間至元号", 56, 4};
  static constexpr files::Zoned EN_YY{"期間至年", 60, 2};
  static constexpr files::Zoned EN_MM{"期間至月", 62, 2};
  static constexpr files::Zoned EN_DD{"期間至日", 64, 2};
  // Row n (1-9): the simplified figure at 66 + 20 (n - 1), the standard one 10 bytes on.
  static constexpr files::Zoned simplified(int n) {
    return amount10("簡易課税", static_cast<std::uint32_t>(66 + 20 * (n - 1)));
  }
  static constexpr files::Zoned standard(int n) {
    return amount10("本則課税", static_cast<std::uint32_t>(76 + 20 * (n - 1)));
  }
  // Group g (0-3: 5 %, 8 %, reduced 8 %, 10 %): its sales and its tax.
  static constexpr std::uint32_t block(int g) { return static_cast<std::uint32_t>(246 + 40 * (g / 2) + 10 * (g % 2)); }
  static constexpr files::Zoned sales(int g) { return amount10("課税売上高", block(g)); }
  static constexpr files::Zoned tax(int g) { return amount10("消費税額", block(g) + 20); }
};

// What the page shows besides the figures: the company as the screen shows it and the period's
// days as shown (era year, month, day) with their era names (4 bytes CP932 each).
struct PageHead {
  std::int64_t company = 0;
  std::string name;                 // CP932, cut to 40 bytes
  std::string start_era, end_era;
  std::int64_t start = 0, end = 0;  // YYYYMMDD or YYMMDD in the era
};

// The record; a figure that needs more than its field's 10 digits holds the overflow mark of its
// sign, never its low digits.
HRB530P::Rec print_record(const PageHead& head, const Comparison& c);

}  // namespace hrb::hrb530
