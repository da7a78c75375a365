// The real-estate hub's statements as the transfer of page totals takes them
// (statements/common/transfer.h): the blue return's profit and loss (parameter kind 2) and the
// income-and-expense statement's (kind 5), 23 lines each; either chain works out the computed
// lines of both, then the balance sheet.
//
//   const Transfer rent[] = {{Statement::Blue, 736, 0, total, sj("地代家賃(青色申告書)のパラメタが…")}};
//   for (const std::string& m : transfer(record(), rent).messages) message_box(m);
#pragma once

#include <span>
#include <string_view>

#include "common/records/dka160.h"
#include "statements/common/transfer.h"

namespace hrb::hrb160 {

using statements::Statement;
using statements::Transfer;
using statements::TransferResult;

// The two statements of the record.
const statements::TransferBook<DKA160::Rec>& transfer_book();

// Transfers `amounts` into record "1" in memory by the parameters at `skp_path`, or the company's.
TransferResult transfer(DKA160::Rec& ka, std::span<const Transfer> amounts, std::string_view skp_path);
TransferResult transfer(DKA160::Rec& ka, std::span<const Transfer> amounts);

}  // namespace hrb::hrb160
