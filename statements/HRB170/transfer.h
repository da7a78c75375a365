// The farm hub's statements as the transfer of page totals takes them
// (statements/common/transfer.h): the blue return's profit and loss (parameter kind 3) with the
// balance sheet following its line 46, and the income-and-expense statement's (kind 6).
//
//   const TransferTarget rent[] = {{Statement::Blue, 747, "地代・賃借料のパラメタが…"}};
//   for (const std::string& m : transfer(record(), to_targets(rent, total)).messages) message_box(m);
#pragma once

#include <span>
#include <string_view>

#include "common/records/dka170.h"
#include "statements/common/schedule_page.h"
#include "statements/common/transfer.h"

namespace hrb::hrb170 {

using statements::Statement;
using statements::Transfer;
using statements::TransferResult;
using statements::TransferTarget;
using statements::to_targets;

// The two statements of the record.
const statements::TransferBook<DKA170::Rec>& transfer_book();

// Transfers `amounts` into record "1" in memory by the parameters at `skp_path`, or the company's.
TransferResult transfer(DKA170::Rec& ka, std::span<const Transfer> amounts, std::string_view skp_path);
TransferResult transfer(DKA170::Rec& ka, std::span<const Transfer> amounts);

// A schedule page's transfer of the sum of `amount` over its rows into each of `targets`.
statements::ScheduleTransfer<DKA170::Rec> schedule_transfer(files::Packed amount,
                                                            std::span<const TransferTarget> targets);

}  // namespace hrb::hrb170
