#include "journal/HRB040/book.h"

#include "journal/common/entry_dates.h"
#include "journal/common/entry_files.h"
#include "journal/common/posting.h"
#include "journal/common/slips.h"
#include "journal/common/tax.h"

namespace hrb::cashbook {

namespace {

std::int64_t num(const DMT::Rec& p, const files::Zoned& f) { return p.get(f).to_int(); }

}  // namespace

journal::Balance BookLine::before() const {
  journal::Balance b = after_main;
  b.add(-effect(main));
  return b;
}

bool is_main(const DMT::Rec& p) { return num(p, DMT::MT_LNSUB) == 0; }

bool is_tax_of(const DMT::Rec& t, const DMT::Rec& m) {
  return !is_main(t) && is_main(m) && num(t, DMT::MT_KMCD) == num(m, DMT::MT_KMCD) &&
         num(t, DMT::MT_SWNO) == num(m, DMT::MT_SWNO) && num(t, DMT::MT_LNNO) == num(m, DMT::MT_LNNO);
}

Decimal effect(const DMT::Rec& p) { return journal::posting_effect(p, false); }

DMT::Rec book_end_key(std::int64_t account) {
  DMT::Rec k;
  k.set(DMT::MT_KMCD, account);
  k.set(DMT::MT_YKFLG, 9);
  k.set(DMT::MT_SWDT, Decimal(99999999LL));
  k.set(DMT::MT_KIND, 9);
  k.set(DMT::MT_SWNO, Decimal(99999LL));
  k.set(DMT::MT_LNNO, 99);
  k.set(DMT::MT_LNSUB, 9);
  k.set(DMT::MT_SEQN, 999);
  return k;
}

Book::Book(files::KeyedFile& mt, const DJM::Rec& jm, std::int64_t account, journal::LedgerOrder order)
    : mt_(mt), jm_(jm), account_(account), order_(order),
      walk_(mt, jm, journal::LedgerScope{.account = account, .order = order}, false) {}

template <class Read>
std::vector<BookLine> Book::twice(Read read) {
  std::vector<BookLine> lines = read();
  if (walk_.failure().ok()) return lines;
  walk_.forget_failure();
  return read();
}

// Lines forward: `row` is the first line's main posting (nothing: read it first).  A posting on
// the book that is the tax posting of the line before it joins that line; any other starts the
// next one.
std::vector<BookLine> Book::read_forward(std::optional<journal::LedgerRow> row, int n) {
  std::vector<BookLine> out;
  if (!row) row = walk_.next();
  while (row && static_cast<int>(out.size()) < n) {
    BookLine line;
    line.main = row->posting;
    line.after_main = line.after_tax = row->balance;
    row = walk_.next();
    if (row && is_tax_of(row->posting, line.main)) {
      line.tax = row->posting;
      line.after_tax = row->balance;
      row = static_cast<int>(out.size()) + 1 < n ? walk_.next() : std::nullopt;
    }
    line.counter = walk_.counter(line.main);
    if (!load(line)) break;
    out.push_back(std::move(line));
  }
  return out;
}

// Lines backward, given in book order: a tax posting read first waits for its main posting.
std::vector<BookLine> Book::read_backward(int n) {
  std::vector<BookLine> out;
  std::optional<journal::LedgerRow> row = walk_.next();
  while (row && static_cast<int>(out.size()) < n) {
    BookLine line;
    if (!is_main(row->posting)) {
      std::optional<journal::LedgerRow> main = walk_.next();
      if (main && is_tax_of(row->posting, main->posting)) {
        line.main = main->posting;
        line.after_main = main->balance;
        line.tax = row->posting;
        line.after_tax = row->balance;
        row = static_cast<int>(out.size()) + 1 < n ? walk_.next() : std::nullopt;
      } else {
        // A tax posting whose main posting is not beside it stands as a line of its own, as the
        // forward reading shows it.
        line.main = row->posting;
        line.after_main = line.after_tax = row->balance;
        row = main;
      }
    } else {
      line.main = row->posting;
      line.after_main = line.after_tax = row->balance;
      row = static_cast<int>(out.size()) + 1 < n ? walk_.next() : std::nullopt;
    }
    line.counter = walk_.counter(line.main);
    if (!load(line)) break;
    out.push_back(std::move(line));
  }
  return {out.rbegin(), out.rend()};
}

bool Book::load(BookLine& line) {
  const files::Got<std::vector<DMT::Rec>> got =
      journal::load_slip(line.shown, mt_, line.main.get_int(DMT::MT_SWNO), static_cast<int>(line.main.get_int(DMT::MT_LNNO)));
  if (got) return true;
  walk_.note_failure(got.status());
  return false;
}

std::vector<BookLine> Book::last_lines(const DKM::Rec& account, int n) {
  return twice([&]() -> std::vector<BookLine> {
    const journal::Balance total = journal::balance_before_period(account, 21, false);
    if (!walk_.before(book_end_key(account_), total, true)) return {};
    return read_backward(n);
  });
}

std::vector<BookLine> Book::first_lines(const DKM::Rec& account, int n) {
  return twice([&]() -> std::vector<BookLine> {
    if (!walk_.from({0, 0}, journal::balance_before_period(account, 1, false))) return {};
    return read_forward(std::nullopt, n);
  });
}

std::vector<BookLine> Book::from(const DKM::Rec& account, const DMT::Rec& kept, int n) {
  return twice([&]() -> std::vector<BookLine> {
    const journal::LedgerScope scope{.account = account_, .order = order_};
    const files::Got<journal::Balance> b = journal::balance_before(mt_, account, jm_, kept, scope, false);
    if (!b) {
      walk_.note_failure(b.status());
      return {};
    }
    if (!walk_.after(kept, *b, true)) return {};
    return read_forward(std::nullopt, n);
  });
}

std::vector<BookLine> Book::after(const DMT::Rec& kept, journal::Balance after_kept, int n) {
  return twice([&]() -> std::vector<BookLine> {
    if (!walk_.after(kept, after_kept)) return {};
    return read_forward(std::nullopt, n);
  });
}

std::vector<BookLine> Book::before(const DMT::Rec& kept, journal::Balance before_kept, int n) {
  return twice([&]() -> std::vector<BookLine> {
    if (!walk_.before(kept, before_kept)) return {};
    return read_backward(n);
  });
}

std::vector<BookLine> Book::after(const BookLine& last, int n) { return after(last.last(), last.after(), n); }

std::vector<BookLine> Book::before(const BookLine& first, int n) { return before(first.main, first.before(), n); }

files::Got<DMT::Rec> slip_posting(files::KeyedFile& mt, std::int64_t slip, std::int64_t account) {
  const files::Got<DMT::Rec> none(files::status::kNotFound, {});
  DMT::Rec k;
  k.set(DMT::MT_KIND, 0);
  k.set(DMT::MT_SWNO, slip);
  if (const files::FileStatus at = mt.start(k, files::Rel::GE, 0); !at.ok())
    return at == files::status::kNotFound ? none : files::Got<DMT::Rec>(at, {});
  for (;;) {
    const files::Got<DMT::Rec> p = mt.next<DMT::Rec>();
    if (p.failed()) return p;
    if (!p || num(*p, DMT::MT_KIND) != 0 || num(*p, DMT::MT_SWNO) != slip) return none;
    if (num(*p, DMT::MT_KMCD) == account) return p;
    if (num(*p, DMT::MT_TKMC) != account) continue;
    DMT::Rec key = *p;
    key.set(DMT::MT_KIND, 1);
    const files::Got<DMT::Rec> other = mt.get(key);
    if (other.failed()) return other;
    if (!other || num(*other, DMT::MT_KMCD) != account) return none;
    return other;
  }
}

LineDate check_line_date(std::int64_t date, const DJM::Rec& jm) {
  const journal::DateRule rule = journal::date_rule(jm);
  const auto refuse = [](const char* m) { return LineDate{0, m}; };
  if (date == 0) return refuse("日付が入力されていません！");
  if (date != rule.closing_date) {
    const std::int64_t start = jm.get_int(DJM::JM_KYMD);
    if (date < start || date > rule.last_date) return refuse("日付が違います！");
    const journal::EntryRange all{0, 99999999};
    if (journal::check_entry_date(date, rule, all, nullptr) != journal::DateCheck::Ok) {
      // The 29th to the 31st of February of a year that is not a leap year has its own message.
      const bool february_past_28 = journal::month_of(date) == 2 && journal::day_of(date) > 28;
      const bool no_leap_day =
          journal::check_entry_date(date / 100 * 100 + 29, rule, all, nullptr) != journal::DateCheck::Ok;
      return refuse(february_past_28 && no_leap_day ? "日付が正しくありません。" : "日付が間違っています！");
    }
  }
  return LineDate{journal::period_of(date, jm), {}};
}

}  // namespace hrb::cashbook
