/*
 * Builds the farm record and carries it through two steps: one fills lines from the parameter file
 * and the accounts, the other works out the totals from what the record then holds. Both do their
 * work on local copies and touch the caller's record only after the last check has passed, so a
 * notice means that step changed nothing. The totals read the filled amounts, so the fill comes
 * first.
 */
#include "statements/HRB170/aggregation.h"

#include <optional>

#include "common/records/skp.h"
#include "runtime/text/text.h"
#include "statements/common/balance_sheet.h"
#include "statements/common/closing_year.h"
#include "statements/common/cover.h"
#include "statements/common/line_fill.h"

namespace hrb::hrb170 {
namespace {

using Kind = FarmNotice::Kind;
using R = DKA170;

// Call this only with a notice that tests true: the default branch turns every remaining kind into
// TooWide. The read's status is carried over for Unreadable alone.
FarmNotice notice_of(const statements::LineNotice& n, FarmTable t) {
  switch (n.kind) {
    case statements::LineNotice::Kind::WrongAccount: return {Kind::WrongAccount, t, n.line};
    case statements::LineNotice::Kind::Unreadable: return {Kind::Unreadable, t, n.line, n.status};
    default: return {Kind::TooWide, t, n.line};
  }
}

}  // namespace

std::string FarmNotice::message() const {
  if (kind == Kind::None) return {};
  if (kind == Kind::Unreadable) return statements::unreadable_line_message(status);
  if (kind == Kind::TooWide) {
    // Indexed by the value of FarmTable, so the order must match the enum; the empty first entry
    // stands for None.
    static const char* const names[] = {"", "損益計算書", "貸借対照表", "収支内訳書"};
    return sj(std::string(names[static_cast<int>(table)]) + "の" + std::to_string(line) +
              "行目の金額が桁数を超えています");
  }
  // Only WrongAccount is left here. Both profit and losses share one text, and the line number is
  // not shown.
  return table == FarmTable::BalanceSheet ? sj("パラメータファイルの貸借対照表の集計科目が間違っています")
                                          : sj("パラメータファイルの損益計算書の集計科目が間違っています");
}

// The balance sheet counts both its sides as one run of lines, hence twice kBalanceLines. The
// income statement stops one line short because its last line is computed and takes no accounts.
std::vector<statements::StatementForm> statement_forms() {
  return {{statements::FormKind::BlueReturn,
           kBlueKind,
           {{kBlueKind, SKP::kProfitAndLoss, R::kBlueLines, kFarmBlueComputedLines},
            {kBlueKind, SKP::kBalanceSheet, 2 * R::kBalanceLines, statements::kBalanceComputedLines}}},
          {statements::FormKind::IncomeStatement,
           kIncomeKind,
           {{kIncomeKind, SKP::kProfitAndLoss, R::kIncomeLines - 1, kFarmIncomeComputedLines}}}};
}

DKA170::Rec new_farm_statement(const DJM::Rec& company, std::int32_t today) {
  DKA170::Rec r = DKA170::initialize();
  const statements::CoverProposal c = statements::cover_proposal(company, today);
  statements::put_cover_dates(r.bytes(), c);
  r.set(R::KA_ADDR1, c.address1);
  r.set(R::KA_ADDR2, c.address2);
  r.set(R::KA_NAME, c.name);
  r.set(R::KA_YAGOU, c.trade_name);   // the first 16 bytes, cut on a character
  r.set(R::KA_KAISI_MM, std::int64_t{1});
  r.set(R::KA_KAISI_DD, std::int64_t{1});
  r.set(R::KA_OWARI_MM, std::int64_t{12});
  r.set(R::KA_OWARI_DD, std::int64_t{31});
  return r;
}

// The blue tables and the income table differ in kind, so all three are filled on every run,
// whichever form the farm uses.
FarmNotice fill_farm_lines(DKA170::Rec& ka, files::KeyedFile& skp, const statements::AccountLookup& account) {
  const statements::LineTable blue{.kind = kBlueKind, .table = SKP::kProfitAndLoss, .last = R::kBlueLines,
                                   .lines = {R::KA_AOIRO_KMK, std::nullopt, R::KA_AOIRO_GAK},
                                   .second = std::nullopt,
                                   .split = 0};
  const statements::LineTable balance{.kind = kBlueKind, .table = SKP::kBalanceSheet, .last = 2 * R::kBalanceLines,
                                      .lines = {R::KA_TS_KAMOKU, R::KA_TS_KISYU, R::KA_TS_KIMATU},
                                      .second = statements::LineColumns{R::KA_TF_KAMOKU, R::KA_TF_KISYU, R::KA_TF_KIMATU},
                                      .split = R::kBalanceLines};
  // Line 39 is computed.
  const statements::LineTable income{.kind = kIncomeKind, .table = SKP::kProfitAndLoss, .last = R::kIncomeLines - 1,
                                     .lines = {R::KA_SIWAKE_KMK, std::nullopt, R::KA_SIWAKE_GAK},
                                     .second = std::nullopt,
                                     .split = 0};
  // The fill goes into a copy, so a refusal in the last table also drops what the first two had
  // filled.
  DKA170::Rec out = ka;
  const std::pair<const statements::LineTable*, FarmTable> tables[] = {
      {&blue, FarmTable::BlueProfitAndLoss}, {&balance, FarmTable::BalanceSheet}, {&income, FarmTable::IncomeProfitAndLoss}};
  // The first notice ends the loop. A line number alone is ambiguous between tables, so the
  // table's name goes with it.
  for (const auto& [t, name] : tables)
    if (statements::LineNotice n = statements::fill_lines(out.data(), skp, account, kFarmReversedAccounts, *t))
      return notice_of(n, name);
  ka = out;
  return {};
}

// Element n holds line n; element 0 stays zero from the value initialisation.
FarmBlueLines farm_blue_lines(const DKA170::Rec& ka) {
  FarmBlueLines l{};
  for (int n = 1; n <= R::kBlueLines; ++n) l[n] = ka.get_int(R::KA_AOIRO_GAK.at(n));
  return l;
}

FarmIncomeLines farm_income_lines(const DKA170::Rec& ka) {
  FarmIncomeLines l{};
  for (int n = 1; n <= R::kIncomeLines; ++n) l[n] = ka.get_int(R::KA_SIWAKE_GAK.at(n));
  return l;
}

// All three tables are worked out and checked before the first ka.set, so a total that is too wide
// in the income statement also keeps the blue totals out of the record.
FarmNotice compute_farm_lines(DKA170::Rec& ka) {
  FarmBlueLines blue = farm_blue_lines(ka);
  if (int wide = farm_blue_pl_totals(blue)) return {Kind::TooWide, FarmTable::BlueProfitAndLoss, wide};
  statements::BalanceSheet bs = statements::balance_sheet(ka);
  // blue[46] comes from the local array after its totals have run, because ka still holds the old
  // computed lines at this point. The blue chain must therefore stay ahead of the balance sheet.
  if (int wide = statements::bs_totals(bs, blue[46], R::KA_TS_KISYU.digits))
    return {Kind::TooWide, FarmTable::BalanceSheet, wide};
  FarmIncomeLines income = farm_income_lines(ka);
  if (int wide = farm_ie_pl_totals(income)) return {Kind::TooWide, FarmTable::IncomeProfitAndLoss, wide};

  // Everything fits: the computed lines go into the record.
  for (int n : kFarmBlueComputedLines) ka.set(R::KA_AOIRO_GAK.at(n), blue[n]);
  statements::store_balance_totals(ka, bs);
  // Only computed lines are written back; the other amounts were merely read and stand as they
  // are.
  for (int n : kFarmIncomeComputedLines) ka.set(R::KA_SIWAKE_GAK.at(n), income[n]);
  return {};
}

}  // namespace hrb::hrb170
