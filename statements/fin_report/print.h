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
#include <array>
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
  std::int64_t brought_forward = 0;   // the older edition: 414's credit balance through the end period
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

// The records follow the table's edition: the report's or the older report's rows (the older
// edition's profit and loss ends in 前期未処分損益 and 当期未処分損益 on right rows 34-35; its cost
// report's lines stand 17 lines higher, so that the same books give the same record).

// The statement of changes in equity over periods 1..e (the opening is the year's, the change
// every period through the end period, so that the closing balances are the balance sheet's),
// with the balance sheet's profit `bs_profit` in 繰越利益剰余金.
EquityRec::Rec equity(const books::statement::ReadMain& read, int e, std::int64_t bs_profit, const DJM::Rec& jm,
                      const Dates& d);

// The older edition's profit appropriation statement from the shared record's appropriation (the
// unappropriated profit, the eight lines' names and amounts) and, when `with_audit`, its seven audit
// lines; `kakutei` 0 prints no date; the era names as the report screen shows them.
struct AppropriationHead {
  std::int64_t to = 0, kakutei = 0;
  std::string end_era, kakutei_era;   // 4 bytes CP932
  bool with_audit = false;
};
AppropriationRec::Rec appropriation(const DJM::Rec& jm, const AppropriationHead& h);

// The audit report's seven lines of 72 bytes from the fixed wording, the three dates as the
// screen shows them (a year below 100 after its era name, a larger one western), the term and
// the auditor.  A date of 0 leaves line 4 blank.
struct AuditDate { std::int64_t y = 0, m = 0, d = 0; std::string era; };
std::array<std::string, 7> audit_text(const AuditDate& from, const AuditDate& to, const AuditDate& kakutei,
                                      std::int64_t term, std::string_view auditor);

}  // namespace hrb::fin_report
