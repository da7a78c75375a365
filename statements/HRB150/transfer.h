// The general hub's statements as the transfer of page totals takes them
// (statements/common/transfer.h): the blue return's profit and loss (lines 1-48, parameter
// kind 1, a builder's 7) with the balance sheet following its line 46, and the
// income-and-expense statement's (lines 1-39, kind 4, a builder's 8), each chain with its
// manufacturing cost.  Which kinds a page takes its hub chose once (Page::kinds).  Besides, the
// manufacturing cost page's own transfer into both statements.
//
//   const Transfer rent[] = {{Statement::Blue, 746, 0, total, sj("地代家賃(青色申告書)のパラメタが…")}};
//   return whole_or_nothing(transfer(*this, record(), rent));   // a page's transfer() (page.h)
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "common/records/dka.h"
#include "statements/HRB150/aggregation.h"
#include "statements/HRB150/totals.h"
#include "statements/common/transfer.h"

namespace hrb::hrb150 {

using statements::Statement;
using statements::Transfer;
using statements::TransferResult;

// The two statements of the record on the parameter kinds `k` (aggregation.h).
const statements::TransferBook<DKA::Rec>& transfer_book(StatementKinds k = kGeneralKinds);

// Transfers `amounts` into record "1" in memory by the parameters at `skp_path`, on the lines of
// the kinds `k`.
TransferResult transfer(DKA::Rec& ka, std::span<const Transfer> amounts, StatementKinds k, std::string_view skp_path);

// The line amounts of a statement as the totals functions take them.
BlueLines blue_lines(const DKA::Rec& ka);
IncomeLines income_lines(const DKA::Rec& ka);

// True for the lines the statement's totals compute (blue 4, 6, 7, 33, 34, 39, 45, 46, 48;
// income 4, 7, 9, 10, 35, 36, 37, 39).
bool is_computed_line(Statement s, int line);

// The sum of the stored rows of `amounts` from row `first_row` to the last, and of the `more`
// fields after them.
std::int64_t stored_sum(const DKA::Rec& ka, const files::Packed& amounts, int first_row = 1,
                        std::initializer_list<files::Packed> more = {});

// The manufacturing cost page's transfer: the manufacturing cost of both statements becomes the
// last line of the cost table (line 24), then the chains of both.  Too wide, with nothing stored,
// when it or a line it feeds does not fit.
[[nodiscard]] TransferResult transfer_manufacturing_cost(DKA::Rec& ka);

}  // namespace hrb::hrb150
