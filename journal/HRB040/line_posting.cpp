#include "journal/HRB040/line_posting.h"

#include <algorithm>

#include "journal/common/tax.h"

namespace hrb::cashbook {

std::vector<DMT::Rec> line_postings(const LineToPost& l, const DJM::Rec& jm) {
  journal::PostingDesc d;
  d.slip = l.slip;
  d.date = l.date;
  d.amount = l.amount;
  d.with_description = true;
  d.description = l.description;
  d.note = l.note;
  int seq = l.new_seq, counter_seq = 0;
  if (const BookLine* old = l.old) {
    const bool same_side = old->main.get_int(DMT::MT_KIND) == (l.receipt ? 0 : 1);
    const int was_book = static_cast<int>(old->main.get_int(DMT::MT_SEQN));
    const int was_counter = old->counter ? static_cast<int>(old->counter->get_int(DMT::MT_SEQN)) : 0;
    seq = same_side ? was_book : was_counter;
    counter_seq = same_side ? was_counter : was_book;
  }
  journal::PostingDesc own = d, other = d;
  own.kind = l.receipt ? 0 : 1;
  own.account = other.counter = l.book;
  own.counter = other.account = l.counter;
  other.kind = 1 - own.kind;
  own.sequence = seq;
  other.sequence = counter_seq;
  if (l.tax.carries_tax_fields()) {
    own.tax_class = l.book_tax_class;
    own.counter_entry_kind = l.tax.entry_kind();
    other.tax_class = l.line_tax_class;
    other.entry_kind = l.tax.entry_kind();
    other.tax_amount = l.tax_amount;
  } else {
    other.tax_class = l.line_tax_class;
  }
  DMT::Rec own_rec = journal::make_posting(own, jm), other_rec = journal::make_posting(other, jm);
  std::vector<DMT::Rec> postings = {own.kind == 0 ? own_rec : other_rec, own.kind == 0 ? other_rec : own_rec};
  const int mode = journal::stored(l.tax.entry);
  if (l.tax_amount != 0) {
    // A payment's tax is the debit side's (line 001 on the purchase tax account), a
    // receipt's the credit side's (line 002 on the sales tax account).  Tax included moves it
    // out of the counter account; tax added books it between the book and the tax account.
    const bool included = l.tax.entry == journal::TaxEntry::Included;
    const journal::Account tax_account = l.receipt ? journal::Account{kKasiTaxAccount / 1000, 0}
                                                   : journal::Account{kKariTaxAccount / 1000, 0};
    const journal::Account partner = included ? l.counter : l.book;
    journal::PostingDesc t = d;
    t.sub_posting = l.receipt ? 2 : 1;
    t.amount = l.tax_amount;
    t.tax_class = l.line_tax_class;
    t.entry_kind = mode;
    t.account = l.receipt ? partner : tax_account;
    t.counter = l.receipt ? tax_account : partner;
    for (journal::PostingDesc p : journal::tax_line_pair(t)) {
      p.with_description = true;
      p.description = d.description;
      const bool on_book = p.account.code() == l.book.code();
      p.sequence = on_book ? seq : 0;
      DMT::Rec rec = journal::make_posting(p, jm);
      // The inclusive marks of the tax postings: an included tax marks both lines fully but
      // for the credit side of each; an added tax marks only the purchase tax posting.
      const int inc = included ? mode : 0;
      const bool debit = p.kind == 0;
      const int snkb = t.sub_posting == 1 ? (debit ? mode : inc) : (debit ? inc : 0);
      const int tsnk = t.sub_posting == 1 ? (debit ? inc : 0) : inc;
      rec.set(DMT::MT_SNKB, snkb);
      rec.set(DMT::MT_TSNK, tsnk);
      postings.push_back(rec);
    }
  }
  return postings;
}

EntryPlace entry_order_place(files::KeyedFile& mt, const DJM::Rec& jm, std::int64_t book_account, std::int64_t date,
                             std::int64_t follower) {
  // The main postings of the book on that date, in entry order.
  std::vector<DMT::Rec> day;
  DMT::Rec k;
  k.set(DMT::MT_KMCD, book_account);
  k.set(DMT::MT_YKFLG, journal::next_year_mark(date, jm));
  k.set(DMT::MT_SWDT, date);
  if (mt.start(k, files::Rel::GE, 2).ok()) {
    DMT::Rec p;
    while (mt.read_next(p).ok() && p.get_int(DMT::MT_KMCD) == book_account && p.get_int(DMT::MT_SWDT) == date &&
           day.size() < 999)
      if (is_main(p)) day.push_back(p);
  }
  EntryPlace place;
  if (follower == 0) {
    std::int64_t last = 0;
    for (const DMT::Rec& p : day) last = std::max(last, p.get_int(DMT::MT_SEQN));
    if (last > 0) place.seq = static_cast<int>(std::min<std::int64_t>(last + 1, 999));
    return place;
  }
  int i = 0;
  for (DMT::Rec& p : day) {
    if (p.get_int(DMT::MT_SWNO) == follower && place.seq == 0) place.seq = ++i;
    p.set(DMT::MT_SEQN, std::min(++i, 999));
    place.renumbered.push_back(p);
  }
  return place;
}

Renumbered renumber(files::KeyedFile& mt, std::int64_t book_account, const std::vector<DMT::Rec>& postings) {
  Renumbered r;
  for (const DMT::Rec& want : postings)
    for (int sub = 0; sub <= 2; ++sub) {
      DMT::Rec p = want;
      p.set(DMT::MT_LNSUB, sub);
      const files::FileStatus st = mt.read(p);
      if (st == files::status::kNotFound) continue;   // a line without that tax posting
      if (!st.ok()) {
        r.unread = true;
        continue;
      }
      if (p.get_int(DMT::MT_KMCD) != book_account) continue;
      p.set(DMT::MT_SEQN, want.get(DMT::MT_SEQN));
      if (!mt.rewrite(p).ok()) r.unwritten = true;
    }
  return r;
}

}  // namespace hrb::cashbook
