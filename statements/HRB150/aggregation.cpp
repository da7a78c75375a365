/*
 * Carries account amounts into the statement record in memory, steered by the parameter lines, and
 * hands back the first refusal as a notice that turns itself into a message. The parameter kinds
 * are chosen first and decide which lines are read. fill_statement_lines then works table by
 * table, splitting sales by month and leaving the cost of goods manufactured in two fields of the
 * record. compute_statement_lines takes those fields and the filled lines for its totals, so it
 * has to run second. A read that failed is kept apart from a line that is absent throughout: the
 * first stops the work, the second leaves the old contents standing.
 */
#include "statements/HRB150/aggregation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "common/records/skp.h"
#include "runtime/text/text.h"
#include "statements/HRB150/balance_sheet.h"
#include "statements/HRB150/transfer.h"
#include "statements/HRB150/totals.h"
#include "statements/common/amounts.h"
#include "statements/common/cover.h"
#include "statements/common/line_fill.h"

namespace hrb::hrb150 {
namespace {

using Kind = AggregationNotice::Kind;

AggregationNotice notice(Kind k, StatementTable t, int line) { return {k, t, line}; }
AggregationNotice unreadable(StatementTable t, int line, files::FileStatus st) { return {Kind::Unreadable, t, line, st}; }

// The codes of parameter line (kind, table, line), 000 left out: none when the line is absent,
// failed when it could not be read.
files::Got<std::vector<int>> line_codes(files::KeyedFile& skp, int kind, int table, int line) {
  const files::Got<SKP::Rec> p = statements::read_parameter_line(skp, kind, table, line);
  std::vector<int> codes;
  if (p)
    for (int slot = 1; slot <= SKP::kSlots; ++slot)
      if (const int code = static_cast<int>(p->get_int(SKP::KP_KMCD.at(slot)))) codes.push_back(code);
  // The read's status travels with the codes, so the caller can tell an absent line from a failed
  // read, although the list is empty in both cases.
  return {p.status(), std::move(codes)};
}

// The monthly sales of the sales line `p` (its months as summed, `s.months`) split as the form
// shows them: the accounts of household consumption and of sundry income go with their year
// totals into rows 13 and 14, the other accounts by month into rows 1-12.  Which accounts those
// are the income-and-expense statement's parameter lines 2 (家事消費) and 3 (その他の収入) say; a
// row whose line is absent keeps what was typed into it.  Rows 1-14 together stay line 1.
struct SalesRows {
  std::array<std::int64_t, 12> months{};
  std::optional<std::int64_t> household, sundry;   // rows 13 and 14, when their line is present
};
SalesRows sales_rows(const SKP::Rec& p, const LineSums& s, const std::vector<int>& household,
                     const std::vector<int>& sundry, const AccountLookup& account) {
  SalesRows out{s.months, {}, {}};
  // A row set to 0 here is written even when no account moves into it, which clears an old amount.
  // A row left unset is not written at all. An empty code list, from an absent line or one with
  // only 000 in its slots, leaves the row unset.
  if (!household.empty()) out.household = 0;
  if (!sundry.empty()) out.sundry = 0;
  auto in = [](const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  };
  // Slot 1 of 000 made the line zero: nothing to move.
  if (p.get_int(SKP::KP_KMCD.at(1)) == 0) return out;
  for (int slot = 1; slot <= SKP::kSlots; ++slot) {
    const int code = static_cast<int>(p.get_int(SKP::KP_KMCD.at(slot)));
    // Household consumption is looked up first, so an account named by both lines goes to row 13
    // only. An account in neither list, like a 000 slot, gives no row and its amounts stay in the
    // months.
    std::optional<std::int64_t>* row = code == 0                ? nullptr
                                       : in(household, code) ? &out.household
                                       : in(sundry, code)    ? &out.sundry
                                                             : nullptr;
    if (row == nullptr) continue;
    // The account's own months: the line summed over it alone (nothing when it is missing).
    SKP::Rec one = p;
    // Slot 1 has to hold the code, because 000 there makes the whole line zero; the other slots
    // are cleared so that no other account is summed with it.
    for (int k = 1; k <= SKP::kSlots; ++k) one.set(SKP::KP_KMCD.at(k), k == 1 ? code : 0);
    const LineSums a = line_sums(one, account);
    for (int m = 0; m < 12; ++m) {
      // The same amount leaves the month and enters the row, which keeps the sum of the rows. With
      // 500 in January, 80 of it household consumption, January becomes 420 and row 13 gains 80.
      out.months[m] -= a.months[m];
      **row += a.months[m];
    }
  }
  return out;
}

}  // namespace

// Business types other than 2 get the general kinds without a read. Both kinds are looked up
// before either is replaced, and each is replaced on its own: a file with the builder's
// blue-return lines but none for income gives the builder's blue kind beside the general income
// kind.
files::Got<StatementKinds> statement_kinds(files::KeyedFile& skp, std::int64_t business_type) {
  StatementKinds k = kGeneralKinds;
  if (business_type != 2) return {files::status::kOk, k};
  const files::Outcome blue = SKP::holds_kind(skp, SKP::kBlueBuilder);
  if (blue.failed()) return {blue.status(), k};
  const files::Outcome income = SKP::holds_kind(skp, SKP::kIncomeBuilder);
  if (income.failed()) return {income.status(), k};
  if (blue) k.blue = SKP::kBlueBuilder;
  if (income) k.income = SKP::kIncomeBuilder;
  return {files::status::kOk, k};
}

PageKinds statement_kinds(form::Program& page, std::string_view skp_path) {
  DJM::Rec company;
  // The empty result has no kinds but an OK parameter status, which tells the caller that the
  // company master was what failed.
  if (statements::read_company_master(page, company) == common::MasterOpening::Failed) return {};
  files::KeyedFile skp(SKP::decl());
  // A missing parameter file is no failure here and gives the general kinds; any other opening
  // error comes back with its status and no kinds.
  if (const files::FileStatus st = skp.open(skp_path, files::OpenMode::Input); !st.ok())
    return st == files::status::kMissing ? PageKinds{kGeneralKinds} : PageKinds{std::nullopt, st};
  const files::Got<StatementKinds> k = statement_kinds(skp, company.get_int(DJM::JM_BUSINESS_TYPE));
  // Closed before the result is looked at, so the failing path leaves the file closed too.
  files::ignore(skp.close(), "opened for input: nothing to commit");
  if (!k) return {std::nullopt, k.status()};
  return {*k};
}

std::vector<statements::StatementForm> statement_forms(StatementKinds kinds) {
  // Both forms share this table under the blue return's kind, since manufacturing cost has no
  // lines of its own under the income kind.
  const statements::ParameterTable cost{kinds.blue, SKP::kManufacturingCost, DKA::kCostLines, kCostComputedLines};
  return {{statements::FormKind::BlueReturn,
           kinds.blue,
           {{kinds.blue, SKP::kProfitAndLoss, DKA::kBlueLines, kBlueComputedLines},
            {kinds.blue, SKP::kBalanceSheet, 2 * DKA::kBalanceLines, statements::kBalanceComputedLines},
            cost}},
          {statements::FormKind::IncomeStatement,
           kinds.income,
           {{kinds.income, SKP::kProfitAndLoss, DKA::kIncomeLines - 1, kIncomeComputedLines}, cost}}};
}

std::string AggregationNotice::message() const {
  if (kind == Kind::Unreadable) return statements::unreadable_line_message(status);
  if (kind == Kind::TooWide) {
    static const char* const names[] = {"", "損益計算書", "貸借対照表", "製造原価", "収支内訳書"};
    return sj(std::string(names[static_cast<int>(table)]) + "の" + std::to_string(line) +
              "行目の金額が桁数を超えています");
  }
  // What is left is a wrong account, worded by table without its line; both profit and loss tables
  // share the default text. An empty notice has table None and gives an empty string.
  switch (table) {
    case StatementTable::BalanceSheet: return sj("パラメータファイルの貸借対照表の集計科目が間違っています");
    case StatementTable::ManufacturingCost: return sj("パラメータファイルの製造原価の集計科目が間違っています");
    case StatementTable::None: return {};
    default: return sj("パラメータファイルの損益計算書の集計科目が間違っています");
  }
}

AggregationNotice fill_statement_lines(DKA::Rec& ka, files::KeyedFile& skp, const AccountLookup& account,
                                       StatementKinds kinds) {
  using statements::LineColumns;
  using statements::LineTable;
  // Turns the shared filler's notice into one of this module, adding the table, which the filler's
  // notice does not carry. The amounts go straight into the record, so a notice from a later table
  // leaves the earlier ones already filled.
  const auto fill = [&](const LineTable& t, StatementTable name) -> AggregationNotice {
    const statements::LineNotice n = statements::fill_lines(ka.data(), skp, account, kReversedAccounts, t);
    switch (n.kind) {
      case statements::LineNotice::Kind::None: return {};
      case statements::LineNotice::Kind::WrongAccount: return notice(Kind::WrongAccount, name, n.line);
      case statements::LineNotice::Kind::TooWide: return notice(Kind::TooWide, name, n.line);
      case statements::LineNotice::Kind::Unreadable: return unreadable(name, n.line, n.status);
    }
    return {};
  };

  // Blue-return profit and loss, then the months of lines 1 (sales) and 3 (purchases).
  const LineTable blue{.kind = kinds.blue, .table = SKP::kProfitAndLoss, .last = DKA::kBlueLines,
                       .lines = LineColumns{DKA::KA_AOIRO_KMK, std::nullopt, DKA::KA_AOIRO_GAK},
                       .second = std::nullopt,
                       .split = 0};
  if (AggregationNotice n = fill(blue, StatementTable::BlueProfitAndLoss)) return n;
  constexpr StatementTable kBlue = StatementTable::BlueProfitAndLoss;
  const files::Got<SKP::Rec> sales = statements::read_parameter_line(skp, kinds.blue, SKP::kProfitAndLoss, 1);
  if (sales.failed()) return unreadable(kBlue, 1, sales.status());
  if (sales) {
    // The income-and-expense statement's lines 2 and 3: whose accounts go into rows 13 and 14.
    const files::Got<std::vector<int>> household = line_codes(skp, kinds.income, SKP::kProfitAndLoss, 2);
    if (household.failed()) return unreadable(StatementTable::IncomeProfitAndLoss, 2, household.status());
    const files::Got<std::vector<int>> sundry = line_codes(skp, kinds.income, SKP::kProfitAndLoss, 3);
    if (sundry.failed()) return unreadable(StatementTable::IncomeProfitAndLoss, 3, sundry.status());
    const SKP::Rec& p = *sales;
    const SalesRows rows = sales_rows(p, line_sums(p, account), household ? *household : std::vector<int>{},
                                      sundry ? *sundry : std::vector<int>{}, account);
    // Once one amount does not fit, the && skips the remaining stores. The months before it are
    // already in the record, so a record that came with a notice must not be kept.
    bool fits = true;
    for (int m = 1; m <= 12; ++m) fits = fits && statements::store_amount(ka, DKA::KA_T_URIAGE.at(m), rows.months[m - 1]);
    if (rows.household) fits = fits && statements::store_amount(ka, DKA::KA_T_URIAGE.at(13), *rows.household);
    if (rows.sundry) fits = fits && statements::store_amount(ka, DKA::KA_T_URIAGE.at(14), *rows.sundry);
    if (!fits) return notice(Kind::TooWide, StatementTable::BlueProfitAndLoss, 1);
  }
  const files::Got<SKP::Rec> purchases = statements::read_parameter_line(skp, kinds.blue, SKP::kProfitAndLoss, 3);
  if (purchases.failed()) return unreadable(kBlue, 3, purchases.status());
  if (purchases) {
    const LineSums s = line_sums(*purchases, account);
    for (int m = 1; m <= 12; ++m)
      if (!statements::store_amount(ka, DKA::KA_T_SIIRE.at(m), s.months[m - 1]))
        return notice(Kind::TooWide, StatementTable::BlueProfitAndLoss, 3);
  }
  // Row 15 is summed from what the record now holds, not from the parameter lines, so amounts kept
  // in rows 13 and 14 count too. It is renewed even when both parameter lines are absent.
  for (const files::Packed& month : {DKA::KA_T_URIAGE, DKA::KA_T_SIIRE}) {
    std::int64_t total = 0;
    for (int m = 1; m <= 14; ++m) total += ka.get_int(month.at(m));
    if (!statements::store_amount(ka, month.at(15), total))
      return notice(Kind::TooWide, StatementTable::BlueProfitAndLoss, 1);
  }

  // Balance sheet: lines 1-23 the assets, 24-46 the liabilities and capital.
  const LineTable balance{.kind = kinds.blue, .table = SKP::kBalanceSheet, .last = 2 * DKA::kBalanceLines,
                          .lines = LineColumns{DKA::KA_TS_KAMOKU, DKA::KA_TS_KISYU, DKA::KA_TS_KIMATU},
                          .second = LineColumns{DKA::KA_TF_KAMOKU, DKA::KA_TF_KISYU, DKA::KA_TF_KIMATU},
                          .split = DKA::kBalanceLines};
  if (AggregationNotice n = fill(balance, StatementTable::BalanceSheet)) return n;

  // Manufacturing cost, its computed lines and the cost of goods beside both purchases lines.
  const LineTable manufacturing{.kind = kinds.blue, .table = SKP::kManufacturingCost, .last = DKA::kCostLines,
                                .lines = LineColumns{DKA::KA_S_KAMOKU, std::nullopt, DKA::KA_S_KISYU},
                                .second = std::nullopt,
                                .split = 0};
  if (AggregationNotice n = fill(manufacturing, StatementTable::ManufacturingCost)) return n;
  // The totals are worked out on a copy indexed from 1 like the form's lines. Only the computed
  // lines go back, and only after mfg_totals has returned 0; otherwise it returns the line that is
  // too wide.
  CostLines cost{};
  for (int line = 1; line <= DKA::kCostLines; ++line) cost[line] = ka.get_int(DKA::KA_S_KISYU.at(line));
  if (int wide = mfg_totals(cost)) return notice(Kind::TooWide, StatementTable::ManufacturingCost, wide);
  for (int line : kCostComputedLines) ka.set(DKA::KA_S_KISYU.at(line), cost[line]);
  ka.set(DKA::KA_AOIRO_SEIZO, cost[24]);
  ka.set(DKA::KA_SIWAKE_SEIZO, cost[24]);

  // Income-and-expense profit and loss, lines 1-38 (39 is computed).
  const LineTable income{.kind = kinds.income, .table = SKP::kProfitAndLoss, .last = DKA::kIncomeLines - 1,
                         .lines = LineColumns{DKA::KA_SIWAKE_KMK, std::nullopt, DKA::KA_SIWAKE_GAK},
                         .second = std::nullopt,
                         .split = 0};
  return fill(income, StatementTable::IncomeProfitAndLoss);
}

// All three statements are totalled on copies before the first set, so a notice from any of them
// leaves the record unchanged.
AggregationNotice compute_statement_lines(DKA::Rec& ka) {
  BlueLines blue = blue_lines(ka);
  if (int wide = blue_pl_totals(blue, ka.get_int(DKA::KA_AOIRO_SEIZO)))
    return notice(Kind::TooWide, StatementTable::BlueProfitAndLoss, wide);

  BalanceSheet bs = balance_sheet(ka);
  if (int wide = bs_totals(bs, blue[46])) return notice(Kind::TooWide, StatementTable::BalanceSheet, wide);

  IncomeLines income = income_lines(ka);
  if (int wide = ie_pl_totals(income, ka.get_int(DKA::KA_SIWAKE_SEIZO)))
    return notice(Kind::TooWide, StatementTable::IncomeProfitAndLoss, wide);

  // Everything fits: the computed lines go into the record.
  for (int n : kBlueComputedLines) ka.set(DKA::KA_AOIRO_GAK.at(n), blue[n]);
  store_balance_totals(ka, bs);
  for (int n : kIncomeComputedLines) ka.set(DKA::KA_SIWAKE_GAK.at(n), income[n]);
  return {};
}

}  // namespace hrb::hrb150
