/*
 * Sums a journal's postings into consumption-tax figures by rate group and business class.
 * aggregate reads the journal once into two Tally objects, one for the period and one for the
 * closing adjustments; classify gives each posting's target, signed amount and class. The tallies
 * are merged before finish, because finish places sales without a class by the combined class
 * totals. The account sides from read_sale_sides let postings with no tax class be counted as
 * unplaced.
 */
#include "tax/common/aggregate.h"

#include <algorithm>
#include <string_view>

#include "common/calendar.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "journal/common/tax.h"
#include "tax/common/tax_amounts.h"

namespace hrb::tax {

// Leaves sale_sides alone: unless a caller attaches a list from read_sale_sides, add_unclassified
// counts nothing.
Basis basis_of(const DJM::Rec& jm, bool inclusive_books, int class_before, int class_after) {
  Basis b;
  b.inclusive_books = inclusive_books;
  b.era_years = jm.get_int(DJM::JM_RKBN) == 1;
  b.era_offset = static_cast<int>(jm.get_int(DJM::JM_NENDIF));
  b.rule_change = jm.get_int(DJM::JM_SYGSDT);
  b.class_before = class_before;
  b.class_after = class_after;
  return b;
}

// Keeps sides_ sorted and free of duplicates, as the binary search needs. Doubling the account
// leaves the last bit for the side: 501000 gives 1002000 for debit, 1002001 for credit.
void SaleSides::add(std::int64_t account, bool debit) {
  const std::int64_t side = account * 2 + (debit ? 0 : 1);
  const auto at = std::lower_bound(sides_.begin(), sides_.end(), side);
  if (at == sides_.end() || *at != side) sides_.insert(at, side);
}

files::Got<SaleSides> read_sale_sides(files::KeyedFile& km) {
  SaleSides sides;
  DKM::Rec a;
  a.initialize();
  const files::FileStatus st = km.start(a, files::Rel::GE);
  // No account to start on is a valid empty list; a failed read drops the sides gathered so far,
  // so no partial list is returned.
  if (st == files::status::kNotFound || st == files::status::kAtEnd) return {files::status::kOk, sides};
  if (!st.ok()) return {st, SaleSides()};
  // A class the returns count as a sale or its return: transaction 1 or 2, kind 1, 2, 7 or 8.
  auto sale = [](std::int64_t zkbn) {
    const int t = journal::transaction_digit(static_cast<int>(zkbn)), k = journal::kind_digit(static_cast<int>(zkbn));
    return (t == 1 || t == 2) && (k == 1 || k == 2 || k == 7 || k == 8);
  };
  for (;;) {
    const files::Got<DKM::Rec> got = km.next<DKM::Rec>();
    if (got.none()) return {files::status::kOk, std::move(sides)};
    if (got.failed()) return {got.status(), SaleSides()};
    if (sale(got->get_int(DKM::KM_RZK1))) sides.add(got->get_int(DKM::KM_KMCD), true);
    if (sale(got->get_int(DKM::KM_SZK1))) sides.add(got->get_int(DKM::KM_KMCD), false);
  }
}

namespace {

using Target = Contribution::Target;

// The rule change is a western date, so era dates are converted first. With an offset of 1988,
// 311001 becomes 20191001 and takes class_after if that is the rule change; compared as stored it
// would fall before it.
int default_class(const Basis& b, std::int64_t date) {
  const std::int64_t western = calendar::western_year(date, b.era_years ? b.era_offset : 0) * 10000 + date % 10000;
  return western < b.rule_change ? b.class_before : b.class_after;
}

const char* kGroupNames[kGroups] = {"5 %", "8 %", "reduced 8 %", "10 %"};

}  // namespace

// Rates 1 to 4 give groups 0 to 3, in the order of kGroupNames; rate 0 shares group 3 with rate 4.
// Higher rates give -1, which classify turns away before the group can index an array.
int return_rate_group(int zkbn) {
  const int rate = journal::rate_digit(zkbn);
  if (rate == 0) return 3;
  return rate <= 4 ? rate - 1 : -1;
}

Contribution classify(const char* p, const Basis& basis) {
  Contribution c;
  const int zkbn = static_cast<int>(DMT::MT_ZKBN.get_int(p));
  const int group = return_rate_group(zkbn);
  const int transaction = journal::transaction_digit(zkbn);
  const int kind = journal::kind_digit(zkbn);
  if (group < 0 || transaction < 1 || transaction > 4) return c;
  if (kind != 1 && kind != 2 && kind != 7 && kind != 8) return c;

  // The amount on the basis of the books: tax-inclusive books count amounts with tax, the
  // others without.
  std::int64_t a = DMT::MT_AMOUNT.get_int(p);
  // With a tax of 100, 1000 entered as 2 counts as 1100 in inclusive books, and 1100 entered as 1
  // counts as 1000 in the others. Other pairings count as entered.
  const std::int64_t entered = DMT::MT_SNKB.get_int(p);
  if (basis.inclusive_books && entered == 2) a += DMT::MT_TAX_AMOUNT.get_int(p);
  if (!basis.inclusive_books && entered == 1) a -= DMT::MT_TAX_AMOUNT.get_int(p);
  const bool debit = p[DMT::MT_KEY.off] == '0';
  c.group = group;

  if (transaction == 4) {
    // A bad debt of a taxable sale: written off on the debit side, recovered on the credit side.
    if (kind == 1 || kind == 2) {
      c.target = debit ? Target::BadDebts : Target::Recoveries;
      c.amount = a;
    }
    return c;
  }
  if (transaction == 3) {
    // Kind 1 (a passenger car) is an ordinary taxable purchase at its rate: its tax was paid.
    if (kind == 1 || kind == 2) {
      c.target = debit ? Target::Purchases : Target::PurchaseReturns;
      c.amount = a;
    }
    return c;
  }
  if (kind == 7 || kind == 8) {
    c.target = kind == 7 ? Target::Exempt : Target::NonTaxable;
    // Sales and returns share one figure here, so the side alone sets the sign.
    c.amount = debit ? -a : a;
    return c;
  }
  c.target = transaction == 1 ? Target::Sales : Target::Returns;
  // Credit is the positive side for a sale, debit for a return: 1000 on the debit side is -1000 in
  // Sales but +1000 in Returns.
  c.amount = (transaction == 1) == debit ? -a : a;
  int cls = journal::business_digit(zkbn);
  if (cls == 0) cls = default_class(basis, DMT::MT_SWDT.get_int(p));
  // Class 0 makes Tally::add hold the amount as loose until finish can place it.
  c.cls = cls >= 1 && cls <= kClasses ? cls : 0;
  return c;
}

void Tally::add(const char* posting) {
  const Contribution c = classify(posting, basis_);
  if (c.target == Target::None) return;
  ++f_.postings;
  const auto g = static_cast<std::size_t>(c.group);
  switch (c.target) {
    case Target::Sales:
    case Target::Returns: {
      const bool sale = c.target == Target::Sales;
      if (c.cls == 0) {
        (sale ? loose_sales_ : loose_returns_)[g] += c.amount;
        ++loose_postings_;
      } else {
        (sale ? f_.sales : f_.returns)[g][static_cast<std::size_t>(c.cls - 1)] += c.amount;
      }
      break;
    }
    case Target::Exempt: f_.exempt[g] += c.amount; break;
    case Target::NonTaxable: f_.nontaxable[g] += c.amount; break;
    // The flag records that a purchase code occurred, even if the amounts cancel to zero.
    case Target::Purchases: f_.purchases[g] += c.amount; f_.purchase_code[g] = true; break;
    case Target::PurchaseReturns: f_.purchase_returns[g] += c.amount; f_.purchase_code[g] = true; break;
    case Target::PurchaseCode: f_.purchase_code[g] = true; break;
    case Target::BadDebts: f_.bad_debts[g] += c.amount; break;
    case Target::Recoveries: f_.recoveries[g] += c.amount; break;
    case Target::None: break;
  }
}

// Touches no amount: it counts the posting and keeps the earliest date, with the lowest slip on
// that date, so the first one can be pointed out.
void Tally::add_unclassified(const char* p) {
  if (!basis_.sale_sides || basis_.sale_sides->empty() ||
      !basis_.sale_sides->sale(DMT::MT_KMCD.get_int(p), p[DMT::MT_KEY.off] == '0'))
    return;
  Unplaced& u = f_.unplaced;
  const std::int64_t date = DMT::MT_SWDT.get_int(p);
  const long slip = static_cast<long>(DMT::MT_SWNO.get_int(p));
  if (u.count == 0 || date < u.first_date || (date == u.first_date && slip < u.first_slip)) {
    u.first_date = date;
    u.first_slip = slip;
  }
  ++u.count;
}

// Call once, after the last add or merge: the loose sums are not cleared, so a second call would
// add them again.
Figures Tally::finish() {
  bool loose = false;
  for (int g = 0; g < kGroups; ++g) loose = loose || loose_sales_[g] != 0 || loose_returns_[g] != 0;
  if (loose) {
    // The class of the lowest deemed purchase ratio among those with sales, in any group.
    int target = kClasses;
    // With sales in classes 1 and 3 only, the loose sums go to class 3; with no classed sales at
    // all they go to kClasses.
    for (int c = kClasses; c >= 1; --c) {
      bool has = false;
      for (int g = 0; g < kGroups; ++g) has = has || f_.sales[g][c - 1] != 0;
      if (has) { target = c; break; }
    }
    for (int g = 0; g < kGroups; ++g) {
      f_.sales[g][target - 1] += loose_sales_[g];
      f_.returns[g][target - 1] += loose_returns_[g];
    }
    f_.unclassed = loose_postings_;
  }
  // Runs after the loose sums are placed, since they can push a figure over the limit. Only the
  // first figure that does not fit is named, such as "8 % sales of class 2".
  auto check = [&](std::int64_t v, int g, std::string_view what, int cls) {
    if (f_.too_large || fits11(v)) return;
    std::string name = std::string(kGroupNames[g]) + " " + std::string(what);
    if (cls) name += " of class " + std::to_string(cls);
    f_.too_large = name;
  };
  for (int g = 0; g < kGroups; ++g) {
    for (int c = 1; c <= kClasses; ++c) {
      check(f_.sales[g][c - 1], g, "sales", c);
      check(f_.returns[g][c - 1], g, "returns", c);
    }
    check(f_.exempt[g], g, "exempt sales", 0);
    check(f_.nontaxable[g], g, "non-taxable sales", 0);
    check(f_.purchases[g], g, "purchases", 0);
    check(f_.purchase_returns[g], g, "purchase returns", 0);
    check(f_.bad_debts[g], g, "bad debts", 0);
    check(f_.recoveries[g], g, "recovered bad debts", 0);
  }
  return f_;
}

void Tally::merge(const Tally& o) {
  for (std::size_t g = 0; g < kGroups; ++g) {
    for (std::size_t c = 0; c < kClasses; ++c) {
      f_.sales[g][c] += o.f_.sales[g][c];
      f_.returns[g][c] += o.f_.returns[g][c];
    }
    f_.exempt[g] += o.f_.exempt[g];
    f_.nontaxable[g] += o.f_.nontaxable[g];
    f_.purchases[g] += o.f_.purchases[g];
    f_.purchase_returns[g] += o.f_.purchase_returns[g];
    f_.bad_debts[g] += o.f_.bad_debts[g];
    f_.recoveries[g] += o.f_.recoveries[g];
    f_.purchase_code[g] = f_.purchase_code[g] || o.f_.purchase_code[g];
    loose_sales_[g] += o.loose_sales_[g];
    loose_returns_[g] += o.loose_returns_[g];
  }
  loose_postings_ += o.loose_postings_;
  f_.postings += o.f_.postings;
  const Unplaced& u = o.f_.unplaced;
  // An empty record's first date means nothing and must not win the comparison.
  if (u.count != 0) {
    Unplaced& m = f_.unplaced;
    if (m.count == 0 || u.first_date < m.first_date || (u.first_date == m.first_date && u.first_slip < m.first_slip)) {
      m.first_date = u.first_date;
      m.first_slip = u.first_slip;
    }
    m.count += u.count;
  }
}

files::FileStatus aggregate(files::KeyedFile& mt, const Basis& basis, const Pass& pass, Figures& out) {
  // The pass in date order counts from the start until the first posting after the end that is
  // neither of the next year nor of the closing adjustments, taking those of the adjustments'
  // date on the way.  The sums do not depend on the order, so the journal is read in two parts
  // at once (the debit postings and the rest) and the same postings are picked: those of the
  // period, and those of the adjustments' date when no posting that ends the pass comes before it.
  Tally period(basis), adjustments(basis);
  constexpr std::int64_t kNone = 99'999'999;
  std::int64_t stop = kNone;
  const files::FileStatus st = mt.read_parts({"1"}, [&](std::size_t, const char* p) {
    // Skipped before the date tests, so that such a posting cannot set stop.
    if (DMT::MT_YKFLG.get_int(p) == 1) return true;
    const std::int64_t date = DMT::MT_SWDT.get_int(p);
    if (date < pass.start) return true;
    const bool adjustment = pass.closing_adjustments && date == pass.adjustment_date;
    if (date > pass.end && !adjustment) {
      if (date < stop) stop = date;
      return true;
    }
    // Tested only after stop is settled: a posting past the end ends the pass whatever its last
    // key byte or class.
    if (p[DMT::MT_KEY.off + DMT::MT_KEY.len - 1] != '0') return true;
    const std::int64_t zkbn = DMT::MT_ZKBN.get_int(p);
    Tally& t = date <= pass.end ? period : adjustments;
    if (zkbn == 0) {
      t.add_unclassified(p);
      return true;
    }
    if (zkbn == journal::kOutOfScope) return true;
    t.add(p);
    return true;
  });
  // On a failed read, out keeps what it held.
  if (!st.ok()) return st;
  // With an adjustment date of 20250331, a posting of 20250110 after the period's end drops the
  // adjustments; if the first such posting is of 20250410, they count.
  if (pass.adjustment_date < stop) period.merge(adjustments);
  out = period.finish();
  return files::status::kOk;
}

}  // namespace hrb::tax
