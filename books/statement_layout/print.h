// The statement print: the balance sheet on two pages (forms C, D), the profit and loss on two
// (E, then F, G or H by the company's business type), one print record a page, item group
// "ALLF".  The two editions differ only in the form prefix (HRB095, HRB090) and in the rows form D
// takes.  Records carry no titles or captions: those belong to the layouts.
//
//   statement::PrintHead head{company_code, jm.get(DJM::JM_NAME), date_style, year_offset};
//   for (char f : statement::print_order(naiyo, jyun, jm.get_int(DJM::JM_BUSINESS_TYPE)))
//     statement::print_page(table, f, head, periods, [&](std::string_view form, std::string_view rec) {...});
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "books/statement_layout/statement.h"
#include "common/calendar.h"
#include "common/records/layout_support.h"

namespace hrb::books::statement {

// One page: `Lines` line slots of 60 bytes (name 14, brought forward 11, debit 10, credit 10,
// balance 11, ratio 3+1 digits), then the page head (company code, name, the range's first and
// last day as YYYYMMDD or YYMMDD).
template <std::size_t Size, int Lines, int Head, int DateDigits>
struct Page : files::Layout<Page<Size, Lines, Head, DateDigits>, Size> {
  static constexpr int kLines = Lines, kLine = 60, kHead = Head, kDateDigits = DateDigits;
  static constexpr files::X NAME{"科目名", 0, 14, Lines, kLine};
  static constexpr files::Zoned ZEN{"前月残", 14, 11, 0, true, Lines, kLine};
  static constexpr files::Zoned KAR{"借方", 25, 10, 0, true, Lines, kLine};
  static constexpr files::Zoned KAS{"貸方", 35, 10, 0, true, Lines, kLine};
  static constexpr files::Zoned ZAN{"残高", 45, 11, 0, true, Lines, kLine};
  static constexpr files::Zoned KOSEI{"構成比", 56, 4, 1, true, Lines, kLine};
  static constexpr files::Zoned COMPANY{"事業所コード", Head, 6};
  static constexpr files::X COMPANY_NAME{"事業所名", Head + 6, 40};
  static constexpr files::Zoned FROM{"開始日", Head + 46, DateDigits};
  static constexpr files::Zoned TO{"終了日", Head + 46 + DateDigits, DateDigits};
  static constexpr files::FieldInfo kFields[] = {NAME, ZEN, KAR, KAS, ZAN, KOSEI, COMPANY, COMPANY_NAME, FROM, TO};
};
using PageCDE = Page<3362, 55, 3300, 8>;   // forms C, D, E
using PageF = Page<3422, 56, 3360, 8>;
using PageG = Page<3418, 56, 3360, 6>;
using PageH = Page<1198, 19, 1140, 6>;
static_assert(records::fits<PageCDE>() && records::fits<PageF>() && records::fits<PageG>() && records::fits<PageH>());

// The form name of a page letter ('C'-'H'): "HRB095C" or "HRB090C" ...
std::string form_name(Edition ed, char letter);

// The pages in print order for the content digit box (1 both, 2 balance sheet, 3 profit and
// loss), the order box (1 balance sheet first, anything else profit and loss first) and the
// business type (1 一般 F, 2 建設業 G, any other H).  A box holds a value only as the digit
// followed by nothing but spaces; a content that is none of the three prints nothing.
std::vector<char> print_order(std::string_view naiyo, std::string_view jyun, std::int64_t business_type);

// The rows a page takes: line `line` onwards takes rows first..last in order.
struct RowSpan { int first, last, line; };
std::vector<RowSpan> page_rows(Edition ed, char letter);

// The days of periods 1-20 by their number (index 0 unused), as the screen keeps them for the
// heads: the company calendar's period_days by the books' period-list rule, an unused thirteenth
// period and the closing period one day each.
using PeriodDateTable = std::array<calendar::PeriodDays, 21>;

struct PrintHead {
  std::int64_t company = 0;   // its last six digits print
  std::string name;           // 40 bytes CP932
  std::int64_t date_style = 0, year_offset = 0;   // for the February month end of an era date
};

// Fills and hands over one page of the table's range.  The head's dates: period 14 as either end
// prints period 13's last day (the year's last day); a February date past the 27th gets its
// month's real last day, written back into `periods` as the screen's table keeps it.
void print_page(const Table& t, char letter, const PrintHead& head, PeriodDateTable& periods,
                const std::function<void(std::string_view form, std::string_view record)>& write);

}  // namespace hrb::books::statement
