#include "statements/HRB160/aggregation.h"

#include "common/records/skp.h"
#include "runtime/text/text.h"
#include "statements/HRB160/totals.h"
#include "statements/common/balance_sheet.h"
#include "statements/common/line_fill.h"

namespace hrb::hrb160 {
namespace {

using statements::LineColumns;
using statements::LineNotice;
using statements::LineTable;

std::string wrong_account(Table t) {
  return sj(t == Table::BalanceSheet ? "パラメータファイルの貸借対照表の集計科目が間違っています"
                                     : "パラメータファイルの損益計算書の集計科目が間違っています");
}
std::string told(const LineNotice& n, Table t) {
  switch (n.kind) {
    case LineNotice::Kind::WrongAccount: return wrong_account(t);
    case LineNotice::Kind::Unreadable: return statements::unreadable_line_message(n.status);
    default: return too_wide_message(t, n.line);
  }
}

Lines lines_of(const DKA160::Rec& ka, const files::Packed& f) {
  Lines l{};
  for (int n = 1; n <= DKA160::kLines; ++n) l[n] = ka.get_int(f.at(n));
  return l;
}

}  // namespace

std::vector<statements::StatementForm> statement_forms() {
  return {{statements::FormKind::BlueReturn,
           SKP::kBlueRealEstate,
           {{SKP::kBlueRealEstate, SKP::kProfitAndLoss, DKA160::kLines, kBlueComputedLines},
            {SKP::kBlueRealEstate, SKP::kBalanceSheet, 2 * DKA160::kBalanceLines, statements::kBalanceComputedLines}}},
          {statements::FormKind::IncomeStatement,
           SKP::kIncomeRealEstate,
           {{SKP::kIncomeRealEstate, SKP::kProfitAndLoss, DKA160::kLines, kIncomeComputedLines}}}};
}

std::string too_wide_message(Table t, int line) {
  const char* name = t == Table::Blue ? "損益計算書" : t == Table::BalanceSheet ? "貸借対照表" : "収支内訳書";
  return sj(std::string(name) + "の" + std::to_string(line) + "行目の金額が桁数を超えています");
}

std::string fill_statement_lines(DKA160::Rec& ka, files::KeyedFile& skp, const statements::AccountLookup& account) {
  const LineTable blue{.kind = SKP::kBlueRealEstate, .table = SKP::kProfitAndLoss, .last = DKA160::kLines,
                       .lines = {DKA160::KA_AOIRO_KNM, std::nullopt, DKA160::KA_AOIRO_GAK},
                       .second = std::nullopt, .split = 0};
  const LineTable balance{.kind = SKP::kBlueRealEstate, .table = SKP::kBalanceSheet, .last = 2 * DKA160::kBalanceLines,
                          .lines = {DKA160::KA_TS_KAMOKU, DKA160::KA_TS_KISYU, DKA160::KA_TS_KIMATU},
                          .second = LineColumns{DKA160::KA_TF_KAMOKU, DKA160::KA_TF_KISYU, DKA160::KA_TF_KIMATU},
                          .split = DKA160::kBalanceLines};
  const LineTable income{.kind = SKP::kIncomeRealEstate, .table = SKP::kProfitAndLoss, .last = DKA160::kLines,
                         .lines = {DKA160::KA_SIWAKE_KNM, std::nullopt, DKA160::KA_SIWAKE_GAK}, .second = std::nullopt,
                         .split = 0};
  if (LineNotice n = statements::fill_lines(ka.data(), skp, account, kReversedAccounts, blue)) return told(n, Table::Blue);
  if (LineNotice n = statements::fill_lines(ka.data(), skp, account, kReversedAccounts, balance))
    return told(n, Table::BalanceSheet);
  // The rows the form gives no start of the year: the owner's accounts and the year's income.
  for (int line : kNoStartLines) {
    const files::Got<SKP::Rec> p = statements::read_parameter_line(skp, SKP::kBlueRealEstate, SKP::kBalanceSheet, line);
    if (p.failed()) return statements::unreadable_line_message(p.status());
    if (!p) continue;
    const bool assets = line <= DKA160::kBalanceLines;
    const int row = assets ? line : line - DKA160::kBalanceLines;
    ka.set((assets ? DKA160::KA_TS_KISYU : DKA160::KA_TF_KISYU).at(row), std::int64_t{0});
  }
  if (LineNotice n = statements::fill_lines(ka.data(), skp, account, kReversedAccounts, income))
    return told(n, Table::Income);
  return {};
}

std::string compute_statement_lines(DKA160::Rec& ka) {
  Lines blue = lines_of(ka, DKA160::KA_AOIRO_GAK);
  if (int wide = blue_pl_totals(blue)) return too_wide_message(Table::Blue, wide);
  Lines income = lines_of(ka, DKA160::KA_SIWAKE_GAK);
  if (int wide = ie_pl_totals(income)) return too_wide_message(Table::Income, wide);
  // The balance sheet last: it takes nothing into the record unless all of it fits.
  DKA160::Rec out = ka;
  for (int n : kBlueComputedLines) out.set(DKA160::KA_AOIRO_GAK.at(n), blue[n]);
  for (int n : kIncomeComputedLines) out.set(DKA160::KA_SIWAKE_GAK.at(n), income[n]);
  if (int wide = statements::balance_sheet_follows(out, blue[kIncomeBeforeDeductionLine]))
    return too_wide_message(Table::BalanceSheet, wide);
  ka = out;
  return {};
}

}  // namespace hrb::hrb160
