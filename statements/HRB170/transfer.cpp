#include "statements/HRB170/transfer.h"

#include "common/file_ids.h"
#include "common/records/skp.h"
#include "statements/HRB170/aggregation.h"
#include "statements/HRB170/totals.h"
#include "statements/common/balance_sheet.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
using Kind = FarmNotice::Kind;

std::string notice(FarmTable t, int line) { return FarmNotice{Kind::TooWide, t, line}.message(); }

std::string too_wide(Statement s, int line) {
  return notice(s == Statement::Blue ? FarmTable::BlueProfitAndLoss : FarmTable::IncomeProfitAndLoss, line);
}

template <std::size_t N>
void store_lines(R::Rec& ka, const files::Packed& amounts, const std::array<std::int64_t, N>& l) {
  for (std::size_t n = 1; n < N; ++n) ka.set(amounts.at(static_cast<int>(n)), l[n]);
}

std::string chain(R::Rec& ka, Statement s) {
  if (s == Statement::Blue) {
    FarmBlueLines l = farm_blue_lines(ka);
    if (int wide = farm_blue_pl_totals(l)) return too_wide(s, wide);
    // The balance sheet's row 22 follows line 46.
    if (int wide = statements::balance_sheet_follows(ka, l[46])) return notice(FarmTable::BalanceSheet, wide);
    store_lines(ka, R::KA_AOIRO_GAK, l);
    return {};
  }
  FarmIncomeLines l = farm_income_lines(ka);
  if (int wide = farm_ie_pl_totals(l)) return too_wide(s, wide);
  store_lines(ka, R::KA_SIWAKE_GAK, l);
  return {};
}

const statements::TransferBook<R::Rec> kBook{
    {SKP::kBlueFarm, R::KA_AOIRO_GAK, R::kBlueLines, kFarmBlueComputedLines},
    {SKP::kIncomeFarm, R::KA_SIWAKE_GAK, R::kIncomeLines, kFarmIncomeComputedLines},
    &chain,
    &too_wide};

}  // namespace

const statements::TransferBook<DKA170::Rec>& transfer_book() { return kBook; }

TransferResult transfer(DKA170::Rec& ka, std::span<const Transfer> amounts, std::string_view skp_path) {
  return statements::transfer_totals(ka, kBook, amounts, skp_path);
}

TransferResult transfer(DKA170::Rec& ka, std::span<const Transfer> amounts) {
  return transfer(ka, amounts, common::FileIds().path("SKP "));
}

statements::ScheduleTransfer<DKA170::Rec> schedule_transfer(files::Packed amount,
                                                            std::span<const TransferTarget> targets) {
  statements::ScheduleTransfer<DKA170::Rec> t;
  for (const TransferTarget& target : targets)
    t.totals.push_back({target.statement, target.account, amount, std::nullopt, target.wrong_parameter});
  return t;
}

}  // namespace hrb::hrb170
