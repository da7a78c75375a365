#include "journal/HRB040/line_posting.h"

#include <algorithm>
#include <cstring>

#include "journal/common/entry_line.h"
#include "journal/common/tax.h"

namespace hrb::cashbook {

namespace {

// The stored posting of a line under side `kind` and posting `sub`; none when there is none.
const DMT::Rec* stored_under(const std::vector<DMT::Rec>& stored, int kind, int sub) {
  for (const DMT::Rec& p : stored)
    if (p.get_int(DMT::MT_KIND) == kind && p.get_int(DMT::MT_LNSUB) == sub) return &p;
  return nullptr;
}

// What the postings of a changed line keep of the stored ones beyond their keys, numbers and note
// mark (line_postings).  `out` holds the main postings first, so that a tax posting takes the
// marks of its main posting as that has just taken them.
void keep_marks(std::vector<DMT::Rec>& out, const std::vector<DMT::Rec>& stored, std::int64_t book, bool taxed) {
  const files::FieldInfo filler = DMT::kFiller[0];
  const auto marked = [&](std::int64_t account) {
    for (const DMT::Rec& s : stored)
      if (s.get_int(DMT::MT_SKPKB) == 1 && s.get_int(DMT::MT_KMCD) == account) return true;
    return false;
  };
  for (DMT::Rec& p : out) {
    const int kind = static_cast<int>(p.get_int(DMT::MT_KIND)), sub = static_cast<int>(p.get_int(DMT::MT_LNSUB));
    // A tax line of the debit side (1) is the debit main posting's, of the credit side (2) the
    // credit main posting's.
    const DMT::Rec* from = sub == 0 ? stored_under(stored, kind, 0) : &out[static_cast<std::size_t>(sub - 1)];
    if (from) {
      p.set(DMT::MT_DTYPE, from->get(DMT::MT_DTYPE));
      p.set(DMT::MT_FDLN, from->get(DMT::MT_FDLN));
      std::memcpy(p.data() + filler.off, from->data() + filler.off, filler.len);
    }
    p.set(DMT::MT_SKPKB, marked(p.get_int(DMT::MT_KMCD)) ? 1 : 0);
    if (sub == 0 && !taxed && p.get_int(DMT::MT_KMCD) == book && from && from->get_int(DMT::MT_KMCD) == book)
      p.set(DMT::MT_ZKBN, from->get(DMT::MT_ZKBN));
  }
}

}  // namespace

std::vector<DMT::Rec> line_postings(const LineToPost& l, const DJM::Rec& jm) {
  int seq = l.new_seq, counter_seq = 0, line = 0, note = 0;
  if (l.stored) {
    // Each record keeps its number: on a change of side the book's posting is the other record.
    const int book_kind = l.receipt ? 0 : 1;
    const DMT::Rec* book = stored_under(*l.stored, book_kind, 0);
    const DMT::Rec* counter = stored_under(*l.stored, 1 - book_kind, 0);
    seq = book ? static_cast<int>(book->get_int(DMT::MT_SEQN)) : 0;
    counter_seq = counter ? static_cast<int>(counter->get_int(DMT::MT_SEQN)) : 0;
    if (!l.stored->empty()) {
      line = static_cast<int>(l.stored->front().get_int(DMT::MT_LNNO));
      note = static_cast<int>(l.stored->front().get_int(DMT::MT_FSFLG));
    }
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
  journal::EntryLine entry{.slip = l.slip,
                           .date = l.date,
                           .amount = l.amount,
                           .line = line,
                           .description = l.description,
                           .note = note,
                           .tax_entry = journal::stored(l.tax.entry),
                           .debit = l.receipt ? book : counter,
                           .credit = l.receipt ? counter : book,
                           .rule = journal::kCashBookRule};
  std::vector<DMT::Rec> out = journal::line_postings(entry, jm);
  if (l.stored) keep_marks(out, *l.stored, l.book.code(), taxed);
  return out;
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
