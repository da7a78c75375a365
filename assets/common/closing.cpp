#include "assets/common/closing.h"

namespace hrb::assets {

Proposal propose(const ClosingSums& sums, const std::optional<JournalSide>& expense,
                 const std::optional<JournalSide>& not_expensed,
                 const std::function<std::optional<JournalSide>(int external_code)>& account_of) {
  Proposal p;
  if (expense) p.debit[0] = *expense;
  p.debit[0].amount = sums.expense;
  if (sums.not_expensed != 0) {
    if (not_expensed) p.debit[1] = *not_expensed;
    p.debit[1].amount = sums.not_expensed;
  }
  std::size_t row = 0;
  for (const auto& [code, amount] : sums.by_code) {
    std::optional<JournalSide> account = account_of(code);
    if (!account) {
      p.without_account.push_back(code);
      continue;
    }
    if (row == p.credit.size()) {
      p.without_row.push_back(code);
      continue;
    }
    account->amount = amount;
    p.credit[row++] = *account;
  }
  return p;
}

ClosingSlip closing_postings(const std::array<ClosingLine, Proposal::kRows>& lines, std::int64_t slip,
                             std::int64_t date, int sundry_sub, const DJM::Rec& jm) {
  ClosingSlip out;
  int debits = 0, credits = 0;
  for (const ClosingLine& l : lines) {
    debits += l.debit_takes_part();
    credits += l.credit_takes_part();
  }
  if (debits == 0 || credits == 0) return out;
  out.pattern = debits > 1 && credits == 1 ? 1 : debits == 1 && credits > 1 ? 2 : debits > 1 ? 9 : 0;

  // One pair: the debit posting on slip line `debit_line`, the credit posting on `credit_line`,
  // each taken from the journal line it belongs to.
  auto pair = [&](journal::Account dr, journal::Account cr, std::int64_t amount, const std::string& text,
                  int debit_line, int credit_line, int debit_from, int credit_from) {
    journal::PostingDesc d;
    d.slip = slip;
    d.date = date;
    d.amount = amount;
    d.tax_class = 990;
    d.with_description = true;
    d.description = journal::split_description(text);
    d.slip_line_kind = out.pattern;
    for (int kind : {0, 1}) {
      d.kind = kind;
      d.account = kind == 0 ? dr : cr;
      d.counter = kind == 0 ? cr : dr;
      d.line = kind == 0 ? debit_line : credit_line;
      d.slip_line = kind == 0 ? debit_from : credit_from;
      d.sundry = out.pattern == 9 && d.account.main == 999 ? 1 : 0;
      out.postings.push_back(journal::make_posting(d, jm));
    }
  };
  auto first = [&](bool debit) {
    for (int i = 0; i < Proposal::kRows; ++i)
      if (debit ? lines[i].debit_takes_part() : lines[i].credit_takes_part()) return i;
    return 0;
  };
  const journal::Account sundry{999, sundry_sub};
  int count = 0;
  switch (out.pattern) {
    case 0: {
      const ClosingLine& d = lines[first(true)];
      pair(d.debit, lines[first(false)].credit, d.debit_amount, d.description, 1, 1, 1, 1);
      break;
    }
    case 1: {
      const int j = first(false);
      for (int i = 0; i < Proposal::kRows; ++i)
        if (lines[i].debit_takes_part()) {
          ++count;
          pair(lines[i].debit, lines[j].credit, lines[i].debit_amount, lines[i].description, count, count, i + 1, j + 1);
        }
      break;
    }
    case 2: {
      const int j = first(true);
      for (int i = 0; i < Proposal::kRows; ++i)
        if (lines[i].credit_takes_part()) {
          ++count;
          pair(lines[j].debit, lines[i].credit, lines[i].credit_amount, lines[i].description, count, count, j + 1, i + 1);
        }
      break;
    }
    case 9:
      // The k-th debit side: its debit posting on line 2k-1, 999's credit posting on line 2k;
      // the k-th credit side: its credit posting on line 2k-1, 999's debit posting on line 2k,
      // so that no two postings share a key.
      for (int i = 0; i < Proposal::kRows; ++i)
        if (lines[i].debit_takes_part()) {
          count += 2;
          pair(lines[i].debit, sundry, lines[i].debit_amount, lines[i].description, count - 1, count, i + 1, i + 1);
        }
      count = 0;
      for (int i = 0; i < Proposal::kRows; ++i)
        if (lines[i].credit_takes_part()) {
          count += 2;
          pair(sundry, lines[i].credit, lines[i].credit_amount, lines[i].description, count, count - 1, i + 1, i + 1);
        }
      break;
  }
  return out;
}

}  // namespace hrb::assets
