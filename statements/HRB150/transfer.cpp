#include "statements/HRB150/transfer.h"

#include <algorithm>

#include "common/records/skp.h"
#include "statements/HRB150/aggregation.h"
#include "statements/common/balance_sheet.h"

namespace hrb::hrb150 {
namespace {

std::string notice(StatementTable t, int line) {
  return AggregationNotice{AggregationNotice::Kind::TooWide, t, line}.message();
}

template <std::size_t N>
void store(DKA::Rec& ka, const files::Packed& amounts, const std::array<std::int64_t, N>& l) {
  for (std::size_t n = 1; n < N; ++n) ka.set(amounts.at(static_cast<int>(n)), l[n]);
}

std::string too_wide(Statement s, int line) {
  return notice(s == Statement::Blue ? StatementTable::BlueProfitAndLoss : StatementTable::IncomeProfitAndLoss, line);
}

std::string chain(DKA::Rec& ka, Statement s) {
  if (s == Statement::Blue) {
    BlueLines l = blue_lines(ka);
    if (int wide = blue_pl_totals(l, ka.get_int(DKA::KA_AOIRO_SEIZO))) return too_wide(s, wide);
    // Page 4 follows line 46: its liabilities line 22 and the totals.
    if (int wide = statements::balance_sheet_follows(ka, l[46])) return notice(StatementTable::BalanceSheet, wide);
    store(ka, DKA::KA_AOIRO_GAK, l);
    return {};
  }
  IncomeLines l = income_lines(ka);
  if (int wide = ie_pl_totals(l, ka.get_int(DKA::KA_SIWAKE_SEIZO))) return too_wide(s, wide);
  store(ka, DKA::KA_SIWAKE_GAK, l);
  return {};
}

statements::TransferBook<DKA::Rec> book_of(int blue, int income) {
  return {{blue, DKA::KA_AOIRO_GAK, DKA::kBlueLines, kBlueComputedLines},
          {income, DKA::KA_SIWAKE_GAK, DKA::kIncomeLines, kIncomeComputedLines},
          &chain,
          &too_wide};
}
const statements::TransferBook<DKA::Rec> kBook = book_of(SKP::kBlueGeneral, SKP::kIncomeGeneral);

}  // namespace

// A builder's kinds take the builder's lines.
const statements::TransferBook<DKA::Rec>& transfer_book(StatementKinds k) {
  static const statements::TransferBook<DKA::Rec> books[2][2] = {
      {kBook, book_of(SKP::kBlueGeneral, SKP::kIncomeBuilder)},
      {book_of(SKP::kBlueBuilder, SKP::kIncomeGeneral), book_of(SKP::kBlueBuilder, SKP::kIncomeBuilder)}};
  return books[k.blue == SKP::kBlueBuilder][k.income == SKP::kIncomeBuilder];
}

TransferResult transfer(DKA::Rec& ka, std::span<const Transfer> amounts, StatementKinds k, std::string_view skp_path) {
  return statements::transfer_totals(ka, transfer_book(k), amounts, skp_path);
}

BlueLines blue_lines(const DKA::Rec& ka) {
  BlueLines l{};
  for (int n = 1; n <= DKA::kBlueLines; ++n) l[n] = ka.get_int(DKA::KA_AOIRO_GAK.at(n));
  return l;
}

IncomeLines income_lines(const DKA::Rec& ka) {
  IncomeLines l{};
  for (int n = 1; n <= DKA::kIncomeLines; ++n) l[n] = ka.get_int(DKA::KA_SIWAKE_GAK.at(n));
  return l;
}

bool is_computed_line(Statement s, int line) {
  const auto& computed = kBook.side(s).computed;
  return std::ranges::find(computed, line) != computed.end();
}

std::int64_t stored_sum(const DKA::Rec& ka, const files::Packed& amounts, int first_row,
                        std::initializer_list<files::Packed> more) {
  std::int64_t sum = 0;
  for (int n = first_row; n <= amounts.occurs; ++n) sum += ka.get_int(amounts.at(n));
  for (const files::Packed& f : more) sum += ka.get_int(f);
  return sum;
}

TransferResult transfer_manufacturing_cost(DKA::Rec& ka) {
  TransferResult r;
  const std::int64_t cost = ka.get_int(DKA::KA_S_KISYU.at(DKA::kCostLines));
  if (!statements::fits_field(cost, DKA::KA_AOIRO_SEIZO.digits)) {
    r.messages.push_back(notice(StatementTable::ManufacturingCost, DKA::kCostLines));
    r.too_wide = true;
    return r;
  }
  // Both statements carry the cost: both chains are worked out on a copy, which the record
  // takes only when every line fits.
  DKA::Rec work = ka;
  work.set(DKA::KA_AOIRO_SEIZO, cost);
  work.set(DKA::KA_SIWAKE_SEIZO, cost);
  for (Statement s : {Statement::Blue, Statement::Income}) {
    if (std::string wide = chain(work, s); !wide.empty()) {
      r.messages.push_back(std::move(wide));
      r.too_wide = true;
      return r;
    }
  }
  ka = work;
  return r;
}

}  // namespace hrb::hrb150
