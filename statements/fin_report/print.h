// The records of the financial statements report, filled from the statement table as the last
// aggregation left it: the cover, the balance sheet, the profit and loss, the cost report (none
// when every cost line is zero) and the statement of changes in equity, which reads its twelve
// accounts itself.  Pure builders: the report screen opens the print file and writes them.
//
//   fin_report::Dates d{from, to};                        // as the screen shows them, YYYYMMDD
//   auto b = fin_report::balance_sheet(table, jm, d);
//   if (auto c = fin_report::cost_report(table, jm, d)) write("HRB145D", c->view());
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "books/statement_layout/statement.h"
#include "common/records/djm.h"
#include "statements/fin_report/records.h"

namespace hrb::fin_report {

struct Dates { std::int64_t from = 0, to = 0; };

// What the profit and loss prints beside the table: the two footnote amounts (on right rows 42
// and 46 when not zero) and the suspense account's balance and name (row 54 when not zero).
struct Beside {
  std::int64_t waribiki = 0, uragaki = 0;
  std::int64_t suspense = 0;
  std::string suspense_name;   // 20 bytes CP932
};

// The construction company (business type 2) prints 工事 where every other prints 製造: the cost
// report's title word and the cost-of-sales total's caption (line 133).
bool construction(std::int64_t business_type);
std::string cost_title(std::int64_t business_type);           // "工 事" / "製 造", 5 bytes
std::string cost_of_sales_caption(std::int64_t business_type);   // "工 事 原 価 計" / "売 上 原 価 計"

// The cover's term text (8 bytes): 第＿＿期 for 0, " 第５期 " for 1-9, 第１２期 for 10-99.
std::string term_text(std::int64_t term);

CoverRec::Rec cover(const DJM::Rec& jm, const Dates& d);
BalanceRec::Rec balance_sheet(const books::statement::Table& t, const DJM::Rec& jm, const Dates& d);
ProfitRec::Rec profit_and_loss(const books::statement::Table& t, const DJM::Rec& jm, const Dates& d, const Beside& b);
std::optional<CostRec::Rec> cost_report(const books::statement::Table& t, const DJM::Rec& jm, const Dates& d);

// The statement of changes in equity over periods 1..e (the opening is the year's, the change
// every period through the end period, so that the closing balances are the balance sheet's),
// with the balance sheet's profit `bs_profit` in 繰越利益剰余金.
EquityRec::Rec equity(const books::statement::ReadMain& read, int e, std::int64_t bs_profit, const DJM::Rec& jm,
                      const Dates& d);

}  // namespace hrb::fin_report
