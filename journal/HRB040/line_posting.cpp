#include "journal/HRB040/line_posting.h"

#include <algorithm>

#include "journal/common/entry_line.h"
#include "journal/common/tax.h"

namespace hrb::cashbook {

std::vector<DMT::Rec> line_postings(const LineToPost& l, const DJM::Rec& jm) {
  int seq = l.new_seq, counter_seq = 0;
  if (const BookLine* old = l.old) {
    const bool same_side = old->main.get_int(DMT::MT_KIND) == (l.receipt ? 0 : 1);
    const int was_book = static_cast<int>(old->main.get_int(DMT::MT_SEQN));
    const int was_counter = old->counter ? static_cast<int>(old->counter->get_int(DMT::MT_SEQN)) : 0;
    seq = same_side ? was_book : was_counter;
    counter_seq = same_side ? was_counter : was_book;
  }
  // The tax is the counter account's side's: on a payment the debit side's (line 001), on a
  // receipt the credit side's (line 002).  Its account is the class's: a purchase class on the
  // purchase tax account, any other on the sales tax account, so that a sales return paid out
  // still books on the sales tax and a purchase refund received on the purchase tax.  Tax
  // included moves it out of the counter account; tax added books it between the book and the
  // tax account.
  const bool taxed = l.tax.carries_tax_fields();
  journal::EntrySide book{.account = l.book, .tax_class = taxed ? l.book_tax_class : 0, .sequence = seq};
  journal::EntrySide counter{.account = l.counter,
                             .tax_amount = l.tax_amount,
                             .tax_class = l.line_tax_class,
                             .entry_kind = taxed ? l.tax.entry_kind() : 0,
                             .sequence = counter_seq};
  if (l.tax_amount != 0) {
    const journal::Account tax_account{journal::tax_account_of(l.line_tax_class), 0};
    const journal::Account partner = l.tax.entry == journal::TaxEntry::Included ? l.counter : l.book;
    counter.tax_debit = l.receipt ? partner : tax_account;
    counter.tax_credit = l.receipt ? tax_account : partner;
  }
  journal::EntryLine line{.slip = l.slip,
                          .date = l.date,
                          .amount = l.amount,
                          .description = l.description,
                          .note = l.note,
                          .tax_entry = journal::stored(l.tax.entry),
                          .debit = l.receipt ? book : counter,
                          .credit = l.receipt ? counter : book,
                          .rule = journal::kCashBookRule};
  return journal::line_postings(line, jm);
}

files::Got<EntryPlace> entry_order_place(files::KeyedFile& mt, const DJM::Rec& jm, std::int64_t book_account, std::int64_t date,
                             std::int64_t follower) {
  // The main postings of the book on that date, in entry order.
  std::vector<DMT::Rec> day;
  DMT::Rec k;
  k.set(DMT::MT_KMCD, book_account);
  k.set(DMT::MT_YKFLG, journal::next_year_mark(date, jm));
  k.set(DMT::MT_SWDT, date);
  const files::FileStatus at = mt.start(k, files::Rel::GE, 2);
  if (!at.ok() && at != files::status::kNotFound) return {at, {}};
  while (at.ok() && day.size() < 999) {
    const files::Got<DMT::Rec> p = mt.next<DMT::Rec>();
    if (p.none()) break;
    if (!p) return {p.status(), {}};
    if (p->get_int(DMT::MT_KMCD) != book_account || p->get_int(DMT::MT_SWDT) != date) break;
    if (is_main(*p)) day.push_back(*p);
  }
  EntryPlace place;
  if (follower == 0) {
    std::int64_t last = 0;
    for (const DMT::Rec& p : day) last = std::max(last, p.get_int(DMT::MT_SEQN));
    if (last > 0) place.seq = static_cast<int>(std::min<std::int64_t>(last + 1, 999));
    return {files::status::kOk, place};
  }
  int i = 0;
  for (DMT::Rec& p : day) {
    if (p.get_int(DMT::MT_SWNO) == follower && place.seq == 0) place.seq = ++i;
    p.set(DMT::MT_SEQN, std::min(++i, 999));
    place.renumbered.push_back(p);
  }
  return {files::status::kOk, place};
}

Renumbered renumber(files::KeyedFile& mt, std::int64_t book_account, const std::vector<DMT::Rec>& postings) {
  Renumbered r;
  for (const DMT::Rec& want : postings)
    for (int sub = 0; sub <= 2; ++sub) {
      DMT::Rec k = want;
      k.set(DMT::MT_LNSUB, sub);
      files::Got<DMT::Rec> got = mt.get(k);
      if (got.status() == files::status::kNotFound) continue;   // a line without that tax posting
      if (!got) {
        if (r.unread.ok()) r.unread = got.status();
        continue;
      }
      DMT::Rec& p = *got;
      if (p.get_int(DMT::MT_KMCD) != book_account) continue;
      p.set(DMT::MT_SEQN, want.get(DMT::MT_SEQN));
      if (const files::FileStatus st = mt.rewrite(p); !st.ok() && r.unwritten.ok()) r.unwritten = st;
    }
  return r;
}

}  // namespace hrb::cashbook
