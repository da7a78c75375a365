/*
 * Turns the journal's count into figures for four rate groups, stores them in a period's master
 * records, reads them back and derives two sales measures from them. count_period runs the journal
 * pass and hands its figures to by_rate, which adds the business classes together and names a sum
 * that is too large. build_records and master_of both find a group's sales fields through
 * place_of, so that writing and reading agree on the record and the field. No function here keeps
 * state between calls.
 */
#include "tax/standard/figures.h"

#include <cstdlib>

#include "common/calendar.h"
#include "tax/common/test_sales.h"

namespace hrb::tax::standard {

namespace {

// One more than the largest amount that fits, so by_rate compares with >= and the largest amount
// itself still passes.
constexpr std::int64_t kLimit11 = all_nines(kAmountDigits) + 1;

// Where element 1 of a group's sales table lies: DTX for 5 % and 8 %, DTX3 for the newer rates.
struct SalesPlace {
  // Tells which record buffer the fields belong to: true for tx3, false for tx. A field used with
  // the other buffer would touch unrelated bytes.
  bool third;
  const files::Zoned& ukbn;
  const files::Packed &sales, &returns, &uzei, &exempt, &nontaxable, &bad_debts, &collections;
};
SalesPlace place_of(int g) {
  switch (g) {
    case 0:
      return {false, DTX::TX_UKBN3P, DTX::TX_URIKZ3P, DTX::TX_UHEN3P, DTX::TX_UZEI3P, DTX::TX_MZEIURI3P,
              DTX::TX_HKZURI3P, DTX::TX_KASIDAORE3P, DTX::TX_KAISYU3P};
    case 1:
      return {false, DTX::TX_UKBN4P, DTX::TX_URIKZ4P, DTX::TX_UHEN4P, DTX::TX_UZEI4P, DTX::TX_MZEIURI4P,
              DTX::TX_HKZURI4P, DTX::TX_KASIDAORE4P, DTX::TX_KAISYU4P};
    case 2:
      return {true, DTX3::TX3_UKBN5P, DTX3::TX3_URIKZ5P, DTX3::TX3_UHEN5P, DTX3::TX3_UZEI5P, DTX3::TX3_MZEIURI5P,
              DTX3::TX3_HKZURI5P, DTX3::TX3_KASIDAORE5P, DTX3::TX3_KAISYU5P};
    default:
      return {true, DTX3::TX3_UKBN6P, DTX3::TX3_URIKZ6P, DTX3::TX3_UHEN6P, DTX3::TX3_UZEI6P, DTX3::TX3_MZEIURI6P,
              DTX3::TX3_HKZURI6P, DTX3::TX3_KASIDAORE6P, DTX3::TX3_KAISYU6P};
  }
}

const char* kGroupNames[tax::kGroups] = {"5 %", "8 %", "reduced 8 %", "10 %"};

// A group's net taxable sales without tax, whole yen: sales and returns each brought to four
// decimals first, as the ratio has always been computed.
std::int64_t net_without_tax(const RateFigures& f, int divisor) {
  // Scaling by 1,000,000 over a whole-percent divisor gives the amount with four decimals. 287
  // less 7 at 105 becomes 2,733,333 - 66,666 = 2,666,667, hence 266 yen; cutting each to yen first
  // would give 273 - 6 = 267.
  const std::int64_t a = f.sales * 1'000'000 / divisor;
  const std::int64_t b = f.returns * 1'000'000 / divisor;
  return (a - b) / 10'000;
}

}  // namespace

Divisors divisors_of(bool inclusive_books) {
  return inclusive_books ? Divisors{105, 108, 108, 110} : Divisors{100, 100, 100, 100};
}

Summed by_rate(const tax::Figures& f) {
  Summed s;
  for (int g = 0; g < tax::kGroups; ++g) {
    const auto i = static_cast<std::size_t>(g);
    RateFigures& r = s.groups[i];
    for (int c = 0; c < tax::kClasses; ++c) {
      r.sales += f.sales[i][static_cast<std::size_t>(c)];
      r.returns += f.returns[i][static_cast<std::size_t>(c)];
    }
    // Bad debts and collections keep their zeros, because the user types them and the journal's
    // count has none.
    r.exempt = f.exempt[i];
    r.nontaxable = f.nontaxable[i];
    r.purchases = f.purchases[i];
    r.purchase_returns = f.purchase_returns[i];
    // The first group over the limit keeps the message, and within a group sales are named before
    // returns.
    if (!s.too_large && (std::llabs(r.sales) >= kLimit11 || std::llabs(r.returns) >= kLimit11))
      s.too_large = std::string(kGroupNames[g]) + (std::llabs(r.sales) >= kLimit11 ? " sales" : " returns");
  }
  // A message from the journal pass itself replaces the one found here.
  if (f.too_large) s.too_large = f.too_large;
  return s;
}

tax::Records cleared_records(int cls) { return tax::keyed_records(cls, kStandard); }

FigureFields figure_fields(int g) {
  // Purchases lie in DTX for all four groups, even where the group's sales fields lie in DTX3.
  const SalesPlace p = place_of(g);
  return {p.sales.at(1),        p.returns.at(1),        p.exempt,    p.nontaxable, DTX::TX_SHIKZ.at(g + 1),
          DTX::TX_SHEN.at(g + 1), p.bad_debts, p.collections};
}

tax::Records build_records(const Master& m, const Divisors& d, int cls) {
  tax::Records r = cleared_records(cls);
  char* tx = r.tx.data();
  for (int n = 1; n <= 27; ++n) DTX::TX_SNK.at(n).set(tx, m.lines[static_cast<std::size_t>(n - 1)]);
  for (int g = 0; g < tax::kGroups; ++g) {
    const RateFigures& f = m.groups[static_cast<std::size_t>(g)];
    const SalesPlace p = place_of(g);
    char* rec = p.third ? r.tx3.data() : tx;
    p.sales.at(1).set(rec, f.sales);
    p.returns.at(1).set(rec, f.returns);
    // The amount without tax of the taxable sales, returns not deducted.
    p.uzei.at(1).set(rec, amount_digits(f.sales * 100 / d[static_cast<std::size_t>(g)]));
    p.exempt.set(rec, f.exempt);
    p.nontaxable.set(rec, f.nontaxable);
    p.bad_debts.set(rec, f.bad_debts);
    p.collections.set(rec, f.collections);
    DTX::TX_SCD.at(g + 1).set(tx, g + 1);
    // With tax included both 8 % groups store 108, so the class number set above is what tells
    // them apart.
    DTX::TX_SZEIR.at(g + 1).set(tx, Decimal(d[static_cast<std::size_t>(g)]));
    DTX::TX_SHIKZ.at(g + 1).set(tx, f.purchases);
    DTX::TX_SHEN.at(g + 1).set(tx, f.purchase_returns);
  }
  for (int k = 1; k <= 6; ++k) DTX::TX_KBN.at(k).set(tx, m.notes[static_cast<std::size_t>(k - 1)]);
  DTX::TX_ST_KIKAN.set(tx, calendar::date_digits(m.start));
  DTX::TX_ST_KIKAN2.set(tx, calendar::date_digits(m.start));
  DTX::TX_EN_KIKAN.set(tx, calendar::date_digits(m.end));
  DTX::TX_EN_KIKAN2.set(tx, calendar::date_digits(m.end));
  return r;
}

// Reads only what was given to build_records. The amount without tax, the class numbers, the
// divisors and the second pair of dates are derived or repeated, so they are left out here.
Master master_of(const tax::Records& r) {
  Master m;
  const char* tx = r.tx.data();
  for (int n = 1; n <= 27; ++n) m.lines[static_cast<std::size_t>(n - 1)] = DTX::TX_SNK.at(n).get_int(tx);
  for (int g = 0; g < tax::kGroups; ++g) {
    RateFigures& f = m.groups[static_cast<std::size_t>(g)];
    const SalesPlace p = place_of(g);
    const char* rec = p.third ? r.tx3.data() : tx;
    f.sales = p.sales.at(1).get_int(rec);
    f.returns = p.returns.at(1).get_int(rec);
    f.exempt = p.exempt.get_int(rec);
    f.nontaxable = p.nontaxable.get_int(rec);
    f.bad_debts = p.bad_debts.get_int(rec);
    f.collections = p.collections.get_int(rec);
    f.purchases = DTX::TX_SHIKZ.at(g + 1).get_int(tx);
    f.purchase_returns = DTX::TX_SHEN.at(g + 1).get_int(tx);
  }
  for (int k = 1; k <= 6; ++k) m.notes[static_cast<std::size_t>(k - 1)] = static_cast<int>(DTX::TX_KBN.at(k).get_int(tx));
  m.start = DTX::TX_ST_KIKAN.get_int(tx);
  m.end = DTX::TX_EN_KIKAN.get_int(tx);
  return m;
}

std::int64_t sales_ratio(const ByRate& g, const Divisors& d) {
  // The sums whole, however many digits they take beyond the fields' eleven (the hub shows a
  // sum too wide for its field as the overflow mark, and the ratio is the true one).
  std::int64_t taxable = 0, exempt = 0, nontaxable = 0;
  for (int i = 0; i < tax::kGroups; ++i) {
    const auto u = static_cast<std::size_t>(i);
    taxable += net_without_tax(g[u], d[u]);
    exempt += g[u].exempt;
    nontaxable += g[u].nontaxable;
  }
  const std::int64_t num = taxable + exempt;
  const std::int64_t den = num + nontaxable;
  // 1,000 taxable and 100 non-taxable give 10,000,000 / 1,100 = 9090. The denominator can also be
  // zero when negative and positive sums cancel, and the test guards that division too.
  return den == 0 ? 0 : num * 10'000 / den;
}

std::int64_t test_sales(const ByRate& g, const Divisors& d, int months) {
  std::int64_t taxable = 0, exempt = 0;
  for (int i = 0; i < tax::kGroups; ++i) {
    const auto u = static_cast<std::size_t>(i);
    // This is the shared function of namespace tax, not the local one above. It takes the divisor
    // in hundredths of a per cent, so 110 is passed as 11,000.
    taxable += tax::net_without_tax(g[u].sales, g[u].returns, std::int64_t{d[u]} * 100);
    exempt += g[u].exempt;
  }
  return tax::annual_test_sales(taxable, exempt, months);
}

Counted count_period(files::KeyedFile& mt, const DJM::Rec& jm, int cls, std::int64_t stored_start,
                     std::int64_t stored_end, const tax::SaleSides* sales) {
  // Every class of a group lands in the one figure, so the default business classes play no part.
  tax::Basis basis = tax::basis_of(jm, jm.get_int(DJM::JM_KEIRIKB) == 2, 1, 1);
  basis.sale_sides = sales;
  tax::Pass pass;
  pass.start = stored_start;
  pass.end = stored_end;
  pass.adjustment_date = jm.get_int(DJM::JM_SYMD.at(14));
  pass.closing_adjustments = cls == 1 || cls == 6;
  tax::Figures f;
  Counted c;
  // The figures are summed whatever the status says, so a caller has to look at the status before
  // using them.
  c.status = tax::aggregate(mt, basis, pass, f);
  c.summed = by_rate(f);
  c.unplaced = f.unplaced;
  return c;
}

}  // namespace hrb::tax::standard
