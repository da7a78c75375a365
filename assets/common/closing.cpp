#include "assets/common/closing.h"

#include <algorithm>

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
  // The journal lines (0-6) whose debit sides, and whose credit sides, take part, in line order.
  std::vector<int> debits, credits;
  for (int i = 0; i < Proposal::kRows; ++i) {
    if (lines[i].debit_takes_part()) debits.push_back(i);
    if (lines[i].credit_takes_part()) credits.push_back(i);
  }
  if (debits.empty() || credits.empty()) return out;
  const bool many_debits = debits.size() > 1, many_credits = credits.size() > 1;
  out.pattern = many_debits && many_credits ? 9 : many_debits ? 1 : many_credits ? 2 : 0;

  // One pair on slip line `line`, both its postings under that line (journal::posting_pair),
  // each taken from the journal line its account belongs to.
  auto pair = [&](journal::Account dr, journal::Account cr, std::int64_t amount, const std::string& text, int line,
                  int debit_from, int credit_from) {
    journal::PostingDesc d;
    d.slip = slip;
    d.line = line;
    d.date = date;
    d.account = dr;
    d.counter = cr;
    d.amount = amount;
    d.tax_class = 990;
    d.with_description = true;
    d.description = journal::split_description(text);
    d.slip_line_kind = out.pattern;
    for (journal::PostingDesc p : journal::posting_pair(d)) {
      p.slip_line = p.kind == 0 ? debit_from : credit_from;
      p.sundry = out.pattern == 9 && p.account.main == 999 ? 1 : 0;
      out.postings.push_back(journal::make_posting(p, jm));
    }
  };
  const journal::Account sundry{999, sundry_sub};
  int count = 0;
  switch (out.pattern) {
    case 0: {
      const ClosingLine& d = lines[debits[0]];
      pair(d.debit, lines[credits[0]].credit, d.debit_amount, d.description, 1, 1, 1);
      break;
    }
    case 1:
      for (int i : debits)
        pair(lines[i].debit, lines[credits[0]].credit, lines[i].debit_amount, lines[i].description, ++count,
             i + 1, credits[0] + 1);
      break;
    case 2:
      for (int i : credits)
        pair(lines[debits[0]].debit, lines[i].credit, lines[i].credit_amount, lines[i].description, ++count,
             debits[0] + 1, i + 1);
      break;
    case 9:
      // Each side against 999 as a pair of its own: the first debit side's pair, the first credit
      // side's, the second debit side's ... as the transfer slips number theirs; the sides left
      // over when one side has more of them follow in their order.
      for (std::size_t k = 0; k < std::max(debits.size(), credits.size()); ++k) {
        if (k < debits.size()) {
          const ClosingLine& l = lines[debits[k]];
          pair(l.debit, sundry, l.debit_amount, l.description, ++count, debits[k] + 1, debits[k] + 1);
        }
        if (k < credits.size()) {
          const ClosingLine& l = lines[credits[k]];
          pair(sundry, l.credit, l.credit_amount, l.description, ++count, credits[k] + 1, credits[k] + 1);
        }
      }
      break;
  }
  return out;
}

}  // namespace hrb::assets
