#include "journal/slip/slip.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "journal/common/slips.h"
#include "journal/common/tax.h"
#include "runtime/text/text.h"

namespace hrb::journal::slip {

namespace {

bool gross_equal(const Line& l) {
  auto gross = [](const Side& s) { return s.tax_input == kTaxExcluded ? s.amount + s.tax : s.amount; };
  return gross(l.debit) == gross(l.credit);
}

bool untaxed_kind(int zkbn) { return kind_digit(zkbn) == 0 || kind_digit(zkbn) == 9; }

}  // namespace

void totals(const std::vector<Line>& lines, Counts& c) {
  c.total_r = c.total_s = 0;
  for (const Line& l : lines) {
    c.total_r += l.debit.amount + (l.debit.tax_input == kTaxExcluded ? l.debit.tax : 0);
    c.total_s += l.credit.amount + (l.credit.tax_input == kTaxExcluded ? l.credit.tax : 0);
  }
}

Counts count(std::vector<Line>& lines, TaxEntry zei_mode) {
  Counts c;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    Line& l = lines[i];
    // A side without an amount is empty: whatever it held goes, its tax amount too.
    if (l.debit.amount == 0) l.debit = Side{};
    if (l.credit.amount == 0) l.credit = Side{};
    if (l.debit.amount != 0) {
      ++c.lines_r;
      c.last_r = n;
    }
    if (l.debit.tax != 0) ++c.tax_lines_r;
    if (l.credit.amount != 0) {
      ++c.lines_s;
      c.last_s = n;
    }
    if (l.credit.tax != 0) ++c.tax_lines_s;
  }
  c.postings_r = c.lines_r + c.tax_lines_r;
  c.postings_s = c.lines_s + c.tax_lines_s;
  totals(lines, c);
  if (c.lines_r > 1 && c.lines_s > 1) c.shape = kManyToMany;
  else if (c.lines_r == 1 && c.lines_s == 1) c.shape = kOneToOne;
  else if (c.lines_s > 1) c.shape = kOneToMany;
  else c.shape = kManyToOne;
  // Every mark is made anew: a mark left from an earlier check would keep a line from posting
  // its credit side.
  for (Line& l : lines) l.equal = false;
  if (c.lines_r == c.lines_s) {
    for (int k = 0; k < c.lines_r && k < static_cast<int>(lines.size()); ++k) {
      Line& l = lines[static_cast<std::size_t>(k)];
      l.equal = gross_equal(l) && (untaxed_kind(l.debit.tax_class) || untaxed_kind(l.credit.tax_class)) &&
                l.debit.amount == l.credit.amount;
    }
  }
  if (zei_mode == kTaxExcluded && c.lines_r == 1 && c.lines_s == 1) {
    const int tax = std::max(c.tax_lines_r, c.tax_lines_s);
    c.postings_r = c.lines_r + tax;
    c.postings_s = c.lines_s + tax;
  }
  return c;
}

namespace {

// The posting walk of one slip.
class Walk {
 public:
  Walk(const Slip& s, const Counts& c, const Accounts& a, Method m, const DJM::Rec& jm, std::vector<std::string>* names)
      : s_(s), c_(c), a_(a), force_(m == Method::ForceSplit), jm_(jm), names_(names) {}

  std::vector<DMT::Rec> run() {
    const int n = static_cast<int>(s_.lines.size());
    int dr = 0, cr = 0;
    auto next = [&](int& ix, bool debit) {
      if (ix > n) return;
      do ++ix;
      while (ix <= n && amount_of(ix, debit) == 0);
    };
    while (dr <= n || cr <= n) {
      next(dr, true);
      if (dr <= n) debit_step(dr);
      if (c_.postings_r == 1 && c_.postings_s == 1) break;
      next(cr, false);
      if (cr <= n) credit_step(cr);
    }
    return out_;
  }

 private:
  // The counter of a line's side: its account, the line the posting that stays on it carries,
  // and whether it is 諸口.
  struct Counter {
    Account account;
    int line;
    bool sundry;
  };

  const Line& line(int n) const { return s_.lines[static_cast<std::size_t>(n - 1)]; }
  std::int64_t amount_of(int n, bool debit) const { return debit ? line(n).debit.amount : line(n).credit.amount; }

  Counter counter(int n, bool debit) const {
    const Line& l = line(n);
    const int own = debit ? c_.postings_r : c_.postings_s, other = debit ? c_.postings_s : c_.postings_r;
    const int last = debit ? c_.last_s : c_.last_r;
    if (l.equal) return {debit ? l.credit.account() : l.debit.account(), n, false};
    if (other == 1 && (force_ || own == 1)) {
      const Line& single = line(last);
      return {debit ? single.credit.account() : single.debit.account(), last, false};
    }
    return {a_.sundry, n, true};
  }

  // The other side's line whose tax fields the counter posting carries; nothing when the other
  // side has several postings.
  const Side* counter_side(int n, bool debit) const {
    const Line& l = line(n);
    if (l.equal) return debit ? &l.credit : &l.debit;
    const int other = debit ? c_.postings_s : c_.postings_r;
    if (other == 1) return debit ? &line(c_.last_s).credit : &line(c_.last_r).debit;
    return nullptr;
  }

  PostingDesc base(int n) const {
    PostingDesc d;
    d.slip = s_.number;
    d.line = pair_;
    d.date = s_.date;
    d.with_description = true;
    auto& cached = descriptions_[static_cast<std::size_t>(n - 1)];
    if (!cached) cached = Description{twenty(line(n).desc1), twenty(line(n).desc2)};
    d.description = *cached;
    d.note = s_.note ? 1 : 0;
    d.slip_line_kind = c_.shape;
    return d;
  }

  static std::string twenty(const std::string& cell) {
    return split_description(blank_fullwidth_spaces(cell)).first;
  }

  // A posting of the pair of line side `debit`.
  void emit(const PostingDesc& d, bool debit) {
    out_.push_back(make_posting(d, jm_));
    if (names_) names_->push_back(step_name(out_.back(), debit));
  }

  // The amount pair and the tax pair of one side of line `n` (sub-posting 1 debit, 2 credit).
  void side_pairs(int n, bool debit, bool amount_pair, bool tax_pair) {
    const Side& own = debit ? line(n).debit : line(n).credit;
    const int own_kind = debit ? 0 : 1, other_kind = debit ? 1 : 0;
    const Counter c = counter(n, debit);
    const Side* cs = counter_side(n, debit);
    if (amount_pair) {
      PostingDesc mine = base(n), theirs = base(n);
      mine.kind = own_kind;
      mine.account = own.account();
      mine.counter = c.account;
      mine.amount = own.amount;
      mine.tax_amount = own.tax;
      mine.tax_class = own.tax_class;
      mine.entry_kind = stored(own.tax_input);
      mine.counter_entry_kind = cs ? stored(cs->tax_input) : 0;
      mine.slip_line = n;
      theirs.kind = other_kind;
      theirs.account = c.account;
      theirs.counter = own.account();
      theirs.amount = own.amount;
      theirs.tax_amount = cs ? cs->tax : 0;
      theirs.tax_class = cs ? cs->tax_class : 0;
      theirs.entry_kind = cs ? stored(cs->tax_input) : 0;
      theirs.counter_entry_kind = stored(own.tax_input);
      theirs.slip_line = c.line;
      theirs.sundry = c.sundry ? 1 : 0;
      emit(mine, debit);
      emit(theirs, debit);
    }
    if (tax_pair && own.tax != 0) {
      const Account tax = tax_account_of(own.tax_class) == 127 ? a_.tax_127 : a_.tax_311;
      const bool included = own.tax_input == kTaxIncluded;
      const Counter o = included ? Counter{own.account(), n, false} : c;
      PostingDesc t = base(n), other = base(n);
      t.sub_posting = other.sub_posting = debit ? 1 : 2;
      t.kind = own_kind;
      t.account = tax;
      t.counter = o.account;
      t.slip_line = n;
      other.kind = other_kind;
      other.account = o.account;
      other.counter = tax;
      other.slip_line = o.line;
      other.sundry = o.sundry ? 1 : 0;
      for (PostingDesc* d : {&t, &other}) {
        d->amount = own.tax;
        d->tax_class = own.tax_class;
        d->entry_kind = d->counter_entry_kind = stored(own.tax_input);
      }
      emit(t, debit);
      emit(other, debit);
    }
  }

  void debit_step(int n) {
    // Under force-split a debit side of one posting is the counter of the credit lines; a line
    // that balances by itself still writes its pair here.
    if (force_ && c_.postings_r <= 1 && c_.postings_s > 1 && !line(n).equal) return;
    ++pair_;
    side_pairs(n, true, true, true);
  }

  void credit_step(int n) {
    // Under force-split a credit side of one posting is the counter of the debit lines (their
    // pairs are written); both sides of one posting ended the walk at the debit line's pair.
    if (force_ && c_.postings_s <= 1) return;
    const bool amount_pair = !line(n).equal;
    if (amount_pair) ++pair_;
    side_pairs(n, false, amount_pair, true);
  }

  const Slip& s_;
  const Counts& c_;
  const Accounts& a_;
  const bool force_;
  const DJM::Rec& jm_;
  std::vector<std::string>* names_;
  mutable std::vector<std::optional<Description>> descriptions_ = std::vector<std::optional<Description>>(s_.lines.size());
  int pair_ = 0;
  std::vector<DMT::Rec> out_;
};

}  // namespace

std::vector<DMT::Rec> postings(const Slip& s, const Counts& c, const Accounts& a, Method method, const DJM::Rec& jm,
                               std::vector<std::string>* names) {
  if (names) names->clear();
  return Walk(s, c, a, method, jm, names).run();
}

std::string refused_words(std::string_view step, const DMT::Rec& posting) {
  return to_utf8(text::fit(step, 10)) + "元帳データ書込エラー: KEY=" + to_utf8(posting.get(DMT::MT_KEY)) + ",";
}

std::int64_t net_of(const std::vector<DMT::Rec>& postings, std::int64_t code) {
  std::int64_t n = 0;
  for (const DMT::Rec& r : postings)
    if (r.get_int(DMT::MT_KMCD) == code) n += (r.get_int(DMT::MT_KIND) == 0 ? 1 : -1) * r.get_int(DMT::MT_AMOUNT);
  return n;
}

Loaded load(const std::vector<DMT::Rec>& postings, int max_lines, bool inclusive_books) {
  Loaded out;
  out.lines.resize(static_cast<std::size_t>(max_lines));
  int line_r = 0, line_s = 0;
  for (const DMT::Rec& p : postings) {
    if (line_r == 0 && line_s == 0) {
      out.found = true;
      out.date = p.get_int(DMT::MT_SWDT);
      out.shape = static_cast<int>(p.get_int(DMT::MT_DTYPE));
    }
    if (p.get_int(DMT::MT_SKPKB) == 1) continue;
    const bool debit = p.get_int(DMT::MT_KIND) == 0;
    const int sub = static_cast<int>(p.get_int(DMT::MT_LNSUB));
    const int snkb = static_cast<int>(p.get_int(DMT::MT_SNKB));
    const int fdln = static_cast<int>(p.get_int(DMT::MT_FDLN));
    const std::int64_t amount = p.get_int(DMT::MT_AMOUNT);
    int& counter = debit ? line_r : line_s;
    auto counted = [&] {
      const bool single = out.shape == kOneToOne || out.shape == (debit ? kOneToMany : kManyToOne);
      counter = single ? 1 : counter + 1;
      if (fdln != 0) counter = fdln;
      return counter;
    };
    auto side_at = [&](int n) -> Side* {
      if (n < 1 || n > max_lines) {
        out.fits = false;
        return nullptr;
      }
      Line& l = out.lines[static_cast<std::size_t>(n - 1)];
      return debit ? &l.debit : &l.credit;
    };
    const int own_tax = debit ? 1 : 2, other_tax = debit ? 2 : 1;
    if (sub == 0) {
      const int n = counted();
      Side* s = side_at(n);
      if (!s) continue;
      const std::int64_t code = p.get_int(DMT::MT_KMCD);
      s->main = code / 1000;
      s->sub = code % 1000;
      s->amount += amount;
      s->tax_class = static_cast<int>(p.get_int(DMT::MT_ZKBN));
      // An unrecorded input kind is the books' kind, on a side whose class has a rate: a side
      // without a rate keeps none, so that a slip stored again unchanged writes what it read.
      s->tax_input = snkb != 0 || rate_digit(s->tax_class) == 0 ? static_cast<TaxEntry>(snkb)
                                                                : (inclusive_books ? kTaxIncluded : kTaxExcluded);
      if (out.shape != (debit ? kOneToMany : kManyToOne)) {
        Line& l = out.lines[static_cast<std::size_t>(n - 1)];
        l.desc1 = std::string(text::rtrim(blank_fullwidth_spaces(std::string(p.get(DMT::MT_DESC1)))));
        l.desc2 = std::string(text::rtrim(blank_fullwidth_spaces(std::string(p.get(DMT::MT_DESC2)))));
      }
      if (debit) out.note = p.get_int(DMT::MT_FSFLG) == 1;
    } else if (sub == own_tax) {
      if (fdln != 0) counter = fdln;
      if (Side* s = side_at(counter)) s->tax = amount;
    } else if (sub == other_tax && snkb != stored(kTaxIncluded)) {
      if (Side* s = side_at(counted())) s->amount += amount;
    }
  }
  if (!out.fits) out.lines.assign(static_cast<std::size_t>(max_lines), Line{});
  return out;
}

Stored read_stored(files::KeyedFile& mt, std::int64_t number) { return journal::slip_postings(mt, number); }

namespace {

// What differs between a stored posting and the one the slip's lines write in its place, besides
// its account, amount and date.  An entry kind the stored posting leaves unrecorded (0) reads as
// the books' kind (1 under tax-inclusive books, else 2), as the loading reads it.  A tax posting's
// entry kinds, and a 諸口 posting's class and entry kinds, are read by nothing (the tax books and
// returns read a line's own postings, and 諸口 only carries a slip's compound entry), and each
// writer sets them by its own rule.
std::vector<std::string> fields_apart(const DMT::Rec& stored, const DMT::Rec& shown, int books_kind) {
  std::vector<std::string> out;
  const bool sundry = stored.get_int(DMT::MT_SKPKB) == 1;
  const auto kind_apart = [&](const files::Zoned& f) {
    const std::int64_t was = stored.get_int(f), now = shown.get_int(f);
    return was != now && !(was == 0 && now == books_kind);
  };
  if (stored.get_int(DMT::MT_TKMC) != shown.get_int(DMT::MT_TKMC)) out.push_back("相手科目");
  if (stored.get_int(DMT::MT_TAX_AMOUNT) != shown.get_int(DMT::MT_TAX_AMOUNT)) out.push_back("消費税額");
  if (!sundry && stored.get_int(DMT::MT_ZKBN) != shown.get_int(DMT::MT_ZKBN)) out.push_back("税区分");
  if (!sundry && stored.get_int(DMT::MT_LNSUB) == 0 && (kind_apart(DMT::MT_SNKB) || kind_apart(DMT::MT_TSNK)))
    out.push_back("入力区分");
  if (blank_fullwidth_spaces(std::string(stored.get(DMT::MT_DESC))) != shown.get(DMT::MT_DESC)) out.push_back("摘要");
  if (stored.get_int(DMT::MT_FSFLG) != shown.get_int(DMT::MT_FSFLG)) out.push_back("付箋");
  return out;
}

// Whether the lines write `shown` as `stored` is stored.
bool same_posting(const DMT::Rec& stored, const DMT::Rec& shown, int books_kind) {
  return stored.get_int(DMT::MT_KIND) == shown.get_int(DMT::MT_KIND) &&
         stored.get_int(DMT::MT_LNSUB) == shown.get_int(DMT::MT_LNSUB) &&
         stored.get_int(DMT::MT_KMCD) == shown.get_int(DMT::MT_KMCD) &&
         stored.get_int(DMT::MT_AMOUNT) == shown.get_int(DMT::MT_AMOUNT) &&
         stored.get_int(DMT::MT_SWDT) == shown.get_int(DMT::MT_SWDT) && fields_apart(stored, shown, books_kind).empty();
}

// A posting's place in a slip, for the order the postings apart are told in: its pair, its
// posting of the pair, its side.
std::tuple<std::int64_t, std::int64_t, std::int64_t> place(const DMT::Rec& p) {
  return {p.get_int(DMT::MT_LNNO), p.get_int(DMT::MT_LNSUB), p.get_int(DMT::MT_KIND)};
}

// The stored slip against the postings its lines write: each stored posting the same as one the
// lines write, whichever pair it stands in (a writer may number a slip's pairs in another order,
// a single-line entry its pair 00, an older closing journal put a pair's postings on two lines).
// The postings left over on either side are set against each other by side and posting of the
// pair, in their order, and come back in the order of the slip.
std::vector<Apart> apart_from(const std::vector<DMT::Rec>& stored, const std::vector<DMT::Rec>& shown, int books_kind) {
  std::vector<bool> taken(shown.size(), false);
  std::vector<const DMT::Rec*> left;
  for (const DMT::Rec& w : stored) {
    bool found = false;
    for (std::size_t i = 0; i < shown.size() && !found; ++i)
      if (!taken[i] && same_posting(w, shown[i], books_kind)) found = taken[i] = true;
    if (!found) left.push_back(&w);
  }
  std::vector<Apart> out;
  for (const DMT::Rec* w : left) {
    Apart a;
    a.stored = *w;
    for (std::size_t i = 0; i < shown.size() && !a.shown; ++i)
      if (!taken[i] && shown[i].get_int(DMT::MT_KIND) == w->get_int(DMT::MT_KIND) &&
          shown[i].get_int(DMT::MT_LNSUB) == w->get_int(DMT::MT_LNSUB)) {
        taken[i] = true;
        a.shown = shown[i];
        a.fields = fields_apart(*w, shown[i], books_kind);
      }
    out.push_back(std::move(a));
  }
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (!taken[i]) out.push_back({std::nullopt, shown[i], {}});
  std::stable_sort(out.begin(), out.end(),
                   [](const Apart& a, const Apart& b) { return place(a.stored ? *a.stored : *a.shown) < place(b.stored ? *b.stored : *b.shown); });
  return out;
}

// The postings of the slip as loaded, posted as they stand under `method` and `zei_mode`.
std::vector<DMT::Rec> posted_again(const Slip& loaded, TaxEntry zei_mode, const Accounts& a, Method method,
                                   const DJM::Rec& jm, std::vector<std::string>* names = nullptr) {
  Slip s = loaded;
  const Counts c = count(s.lines, zei_mode);
  return postings(s, c, a, method, jm, names);
}

}  // namespace

std::string step_name(const DMT::Rec& p, std::optional<bool> line_debit) {
  const std::int64_t sub = p.get_int(DMT::MT_LNSUB);
  std::string name = p.get_int(DMT::MT_KIND) == 0 ? "MT1-" : "MT2-";
  if (sub == 1 || sub == 2) return name + (sub == 1 ? "RZ" : "SZ");
  if (line_debit) name += *line_debit ? "R" : "S";
  return name;
}

std::vector<Apart> apart(const std::vector<DMT::Rec>& stored, const Slip& loaded, const Accounts& a, const DJM::Rec& jm) {
  const int books_kind = journal::stored(jm.get_int(DJM::JM_KEIRIKB) == 2 ? kTaxIncluded : kTaxExcluded);
  std::optional<std::vector<Apart>> fewest;
  for (const Method method : {Method::ForceSplit, Method::Sundry})
    for (const TaxEntry zei_mode : {kNoTaxInput, kTaxExcluded}) {
      std::vector<Apart> found = apart_from(stored, posted_again(loaded, zei_mode, a, method, jm), books_kind);
      if (found.empty()) return {};
      if (!fewest || found.size() < fewest->size()) fewest = std::move(found);
    }
  return *fewest;
}

Confirmed confirmed(const std::vector<DMT::Rec>& stored, const Slip& loaded, std::vector<DMT::Rec> typed,
                    std::vector<std::string> names, TaxEntry zei_mode, const Accounts& a, Method method,
                    const DJM::Rec& jm) {
  if (posted_again(loaded, zei_mode, a, method, jm) != typed) return {Confirmed::Changed, std::move(typed), std::move(names), {}};
  if (std::vector<Apart> found = apart(stored, loaded, a, jm); !found.empty())
    return {Confirmed::Refused, {}, {}, std::move(found)};
  Confirmed k{Confirmed::Unchanged, stored, {}, {}};
  for (const DMT::Rec& p : stored) k.names.push_back(step_name(p));
  return k;
}

}  // namespace hrb::journal::slip
