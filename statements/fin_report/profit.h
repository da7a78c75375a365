// The report's profit check: the profit of the year through the end period worked out from the
// balance-sheet accounts (main codes up to 499, and 999) and from the profit-and-loss accounts
// (501-998), and the printed statements' own profit compared with the profit and loss's result.
//
//   fin_report::ProfitCheck c = fin_report::check_profit(accounts, table, e);
//   if (c.mismatch()) message_box("ＢＳとＰＬの当期損益が一致しません！");
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "books/statement_layout/statement.h"
#include "common/records/dkm.h"

namespace hrb::fin_report {

struct ProfitCheck {
  // Unset when the master holds no account (bs) or none from 501 on (pl): nothing is compared.
  std::optional<std::int64_t> bs, pl;
  // The statements' profit: the balance sheet's (繰越利益剰余金 less account 414) with what no
  // line of the balance sheet takes, against 当期純損益 with what no line of the profit and loss
  // takes.
  std::int64_t printed_bs = 0, printed_pl = 0;
  bool mismatch() const { return (bs && pl && *bs != *pl) || printed_bs != printed_pl; }
};

// Both scans take every main account's closing balance through period e, the opening pair
// included (debits less credits for the balance sheet, credits less debits for the profit and
// loss); an account whose side digit names no side counts as zero, as its line does.  `accounts`
// is the master in key order.
ProfitCheck check_profit(std::span<const DKM::Rec> accounts, const books::statement::Table& t);



}  // namespace hrb::fin_report
