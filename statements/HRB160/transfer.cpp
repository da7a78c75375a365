/*
 * Describes the record's two statements to the shared transfer code as one constant book: for
 * each, the parameter kind, the amount field, the line count and the computed lines, plus two
 * callbacks for recomputing and for naming a line that is too wide. Both transfer() overloads end
 * in statements::transfer_totals with that book.
 */
#include "statements/HRB160/transfer.h"

#include "common/file_ids.h"
#include "common/records/skp.h"
#include "statements/HRB160/aggregation.h"
#include "statements/HRB160/totals.h"

namespace hrb::hrb160 {
namespace {

// Any statement other than Blue is named as the income table.
std::string too_wide(Statement s, int line) {
  return too_wide_message(s == Statement::Blue ? Table::Blue : Table::Income, line);
}

// Both statements' computed lines and the balance sheet, whichever was transferred into.
std::string chain(DKA160::Rec& ka, Statement) { return compute_statement_lines(ka); }

const statements::TransferBook<DKA160::Rec> kBook{
    {SKP::kBlueRealEstate, DKA160::KA_AOIRO_GAK, DKA160::kLines, kBlueComputedLines},
    {SKP::kIncomeRealEstate, DKA160::KA_SIWAKE_GAK, DKA160::kLines, kIncomeComputedLines},
    &chain,
    &too_wide};

}  // namespace

const statements::TransferBook<DKA160::Rec>& transfer_book() { return kBook; }

TransferResult transfer(DKA160::Rec& ka, std::span<const Transfer> amounts, std::string_view skp_path) {
  return statements::transfer_totals(ka, kBook, amounts, skp_path);
}

TransferResult transfer(DKA160::Rec& ka, std::span<const Transfer> amounts) {
  return transfer(ka, amounts, common::FileIds().path("SKP "));
}

}  // namespace hrb::hrb160
