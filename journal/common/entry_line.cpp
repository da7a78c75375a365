#include "journal/common/entry_line.h"

#include "journal/common/line_tax.h"

namespace hrb::journal {

namespace {

// The cash book's marks of a tax posting (TaxLineMarks::CashBook).
void cash_book_marks(PostingDesc& p, int sub_posting, int mode) {
  const int inc = mode == stored(TaxEntry::Included) ? mode : 0;
  const bool debit = p.kind == 0;
  p.entry_kind = sub_posting == 1 ? (debit ? mode : inc) : (debit ? inc : 0);
  p.counter_entry_kind = sub_posting == 1 ? (debit ? inc : 0) : inc;
}

}  // namespace

std::vector<DMT::Rec> line_postings(const EntryLine& line, const DJM::Rec& jm) {
  PostingDesc d;
  d.slip = line.slip;
  d.line = line.line;
  d.date = line.date;
  d.amount = line.amount;
  d.note = line.note;
  d.with_description = true;
  d.description = line.description;

  std::vector<DMT::Rec> out;
  out.reserve(6);
  auto own = [&](int kind, const EntrySide& side, const EntrySide& other) {
    PostingDesc p = d;
    p.kind = kind;
    p.account = side.account;
    p.counter = other.account;
    p.tax_amount = side.tax_amount;
    p.tax_class = side.tax_class;
    p.entry_kind = side.entry_kind;
    p.counter_entry_kind = other.entry_kind;
    p.sequence = side.sequence;
    out.push_back(make_posting(p, jm));
  };
  own(0, line.debit, line.credit);
  own(1, line.credit, line.debit);

  const LineRule& rule = line.rule;
  auto tax_line = [&](int sub_posting, const EntrySide& side, const EntrySide& other) {
    if (side.tax_amount == 0) return;
    PostingDesc t = d;
    t.sub_posting = sub_posting;
    t.account = side.tax_debit;
    t.counter = side.tax_credit;
    t.amount = side.tax_amount;
    t.tax_class = side.tax_class;
    t.entry_kind = line.tax_entry;
    for (PostingDesc p : tax_line_pair(t)) {
      if (rule.described_tax_postings) p.with_description = true;
      if (rule.numbered_book && p.account.code() == other.account.code()) p.sequence = other.sequence;
      if (rule.tax_marks == TaxLineMarks::CashBook) cash_book_marks(p, sub_posting, line.tax_entry);
      out.push_back(make_posting(p, jm));
    }
  };
  tax_line(1, line.debit, line.credit);
  tax_line(2, line.credit, line.debit);
  return out;
}

}  // namespace hrb::journal
