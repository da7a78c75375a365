#include "tax/standard/work_area.h"

#include <array>
#include <cstring>

#include "common/calendar.h"
#include "common/era.h"
#include "common/records/dtx.h"
#include "common/records/dtx2.h"
#include "common/records/dtx3.h"
#include "runtime/text/text.h"
#include "tax/common/tax_amounts.h"
#include "tax/common/test_sales.h"

namespace hrb::tax::standard {

namespace {

constexpr std::uint32_t kMasterEntry = 22;

// Where each group's sales table and its figures lie in the image.
struct Group {
  const files::X& ukbn;
  const files::Packed &sales, &returns, &exempt, &nontaxable, &bad_debts, &collections;
  std::uint32_t stride;
};
Group group_of(int g) {
  switch (g) {
    case 0:
      return {W::RSTX_UKBN3P, W::RSTX_URIKZ3P, W::RSTX_UHEN3P, W::RSTX_MZEIURI3P, W::RSTX_HKZURI3P,
              W::RSTX_KASIDAORE3P, W::RSTX_KAISYU3P, W::kEntry};
    case 1:
      return {W::RSTX_UKBN4P, W::RSTX_URIKZ4P, W::RSTX_UHEN4P, W::RSTX_MZEIURI4P, W::RSTX_HKZURI4P,
              W::RSTX_KASIDAORE4P, W::RSTX_KAISYU4P, W::kEntry};
    case 2:
      return {W::RSTX_UKBN5P, W::RSTX_URIKZ5P, W::RSTX_UHEN5P, W::RSTX_MZEIURI5P, W::RSTX_HKZURI5P,
              W::RSTX_KASIDAORE5P, W::RSTX_KAISYU5P, W::kEntry};
    default:
      return {W::RSTX_UKBN6P, W::RSTX_URIKZ6P, W::RSTX_UHEN6P, W::RSTX_MZEIURI6P, W::RSTX_HKZURI6P,
              W::RSTX_KASIDAORE6P, W::RSTX_KAISYU6P, W::kEntry6P};
  }
}

// One master sales entry into entry e of group g, the rest of the area's entry blank.
void put_entry(W::Rec& w, int g, int e, const char* master_entry) {
  const Group p = group_of(g);
  char* at = w.data() + p.ukbn.off + static_cast<std::uint32_t>(e - 1) * p.stride;
  std::memcpy(at, master_entry, kMasterEntry);
  std::memset(at + kMasterEntry, ' ', p.stride - kMasterEntry);
}

void copy_bytes(W::Rec& w, std::uint32_t to, const char* from, std::uint32_t n) { std::memcpy(w.data() + to, from, n); }

}  // namespace

void load_image(W::Rec& w, const tax::Records& r) {
  const char* tx = r.tx.data();
  const char* tx2 = r.tx2.data();
  const char* tx3 = r.tx3.data();
  copy_bytes(w, 0, tx, 34);                                          // key and the dates
  copy_bytes(w, W::RSTX_SNK.off, tx + DTX::TX_SNK.off, 27 * 6);      // the stored return lines
  for (int e = 1; e <= 5; ++e) {
    put_entry(w, 0, e, tx + DTX::TX_UKBN3P.at(e).off);
    put_entry(w, 1, e, tx + DTX::TX_UKBN4P.at(e).off);
  }
  put_entry(w, 0, 6, tx2 + DTX2::TX2_URI3PG.off);
  put_entry(w, 1, 6, tx2 + DTX2::TX2_URI4PG.off);
  for (int e = 1; e <= 6; ++e) {
    put_entry(w, 2, e, tx3 + DTX3::TX3_UKBN5P.at(e).off);
    put_entry(w, 3, e, tx3 + DTX3::TX3_UKBN6P.at(e).off);
  }
  copy_bytes(w, W::RSTX_MZEIURI3P.off, tx + DTX::TX_MZEIURI3P.off, 12);
  copy_bytes(w, W::RSTX_MZEIURI4P.off, tx + DTX::TX_MZEIURI4P.off, 12);
  copy_bytes(w, W::RSTX_MZEIURI5P.off, tx3 + DTX3::TX3_MZEIURI5P.off, 12);
  copy_bytes(w, W::RSTX_MZEIURI6P.off, tx3 + DTX3::TX3_MZEIURI6P.off, 12);
  copy_bytes(w, W::RSTX_FUKI.off, tx + DTX::TX_KBN.off, 6);
  copy_bytes(w, W::RSTX_SCD.off, tx + DTX::TX_SCD.off, 9 * 32);      // the purchase table whole
  copy_bytes(w, W::RSTX_KASIDAORE3P.off, tx + DTX::TX_KASIDAORE3P.off, 24);
  copy_bytes(w, W::RSTX_KASIDAORE5P.off, tx3 + DTX3::TX3_KASIDAORE5P.off, 24);
  copy_bytes(w, W::SNK_L.off, w.data() + W::RSTX_SNK.off, 27 * 6);
}

Master master_of(const W::Rec& w) {
  Master m;
  for (int g = 0; g < tax::kGroups; ++g) {
    const Group p = group_of(g);
    RateFigures& f = m.groups[static_cast<std::size_t>(g)];
    f.sales = w.get_int(p.sales.at(1));
    f.returns = w.get_int(p.returns.at(1));
    f.exempt = w.get_int(p.exempt);
    f.nontaxable = w.get_int(p.nontaxable);
    f.bad_debts = w.get_int(p.bad_debts);
    f.collections = w.get_int(p.collections);
    f.purchases = w.get_int(W::RSTX_SHIKZ.at(g + 1));
    f.purchase_returns = w.get_int(W::RSTX_SHEN.at(g + 1));
  }
  for (int n = 1; n <= 27; ++n) m.lines[static_cast<std::size_t>(n - 1)] = w.get_int(W::SNK_L.at(n));
  for (int k = 1; k <= 6; ++k) m.notes[static_cast<std::size_t>(k - 1)] = static_cast<int>(w.get_int(W::RSTX_FUKI.at(k)));
  m.start = w.get_int(W::RSTX_KIKAN_FROM);
  m.end = w.get_int(W::RSTX_KIKAN_TO);
  return m;
}

void put_company(W::Rec& w, const DJM::Rec& jm, const tax::Eras& eras) {
  w.set(W::CTL_JNAME, jm.get(DJM::JM_NAME));
  w.set(W::CTL_DAIHYO, jm.get(DJM::JM_DNAM));
  w.set(W::CTL_ADDRESS1, jm.get(DJM::JM_ADR1));
  w.set(W::CTL_ADDRESS2, jm.get(DJM::JM_ADR2));
  const int kind = static_cast<int>(jm.get_int(DJM::JM_RKBN));
  w.set(W::CTL_ERA_DIF, jm.get_int(DJM::JM_NENDIF));
  w.set(W::CTL_GENGO, jm.get(DJM::JM_NENGOUNM));
  w.set(W::CTL_DATE_MODE, kind);
  w.set(W::CTL_NENDIF, kind == 1 ? 0 : eras.newest_offset);
  const tax::ShownDate s = tax::fiscal_year_date(jm.get_int(DJM::JM_KYMD), kind, eras);
  const tax::ShownDate e = tax::fiscal_year_date(jm.get_int(DJM::JM_SYMD.at(13)), kind, eras);
  w.set(W::CTL_NENDO_FROM, calendar::date_digits(s.shown));
  w.set(W::CTL_NENDO_TO, calendar::date_digits(e.shown));
  w.set(W::CTL_NENDO_GENGO_FROM, s.era);
  w.set(W::CTL_NENDO_GENGO_TO, e.era);
  w.set(W::CTL_DATE7, jm.get_int(DJM::JM_KYMD));
  w.set(W::CTL_DATE8, jm.get_int(DJM::JM_SYMD.at(13)));
  const int method = static_cast<int>(jm.get_int(DJM::JM_KEIRIKB));
  w.set(W::CTL_KEIRI_KB, method);
  for (int g = 0; g < tax::kGroups; ++g) {
    const auto i = static_cast<std::size_t>(g);
    w.set(W::CTL_RITU.at(g + 1), Decimal::from_scaled(tax::kNationalRate[i], 2));
    w.set(W::CTL_KAKE.at(g + 1),
          Decimal::from_scaled(method == 2 ? tax::kInclusiveDivisor[i] : tax::kExclusiveDivisor, 2));
  }
}

void put_period(W::Rec& w, const tax::PeriodChoice& p) {
  w.set(W::CTL_KIKAN_FROM, calendar::date_digits(p.stored_start));
  w.set(W::CTL_KIKAN_TO, calendar::date_digits(p.stored_end));
  w.set(W::CTL_NENDIF, p.era_offset);
  w.set(W::CTL_GENGO_FROM, p.start_era);
  w.set(W::CTL_GENGO_TO, p.end_era);
  w.set(W::CTL_ST_NEWERA, p.start_newest ? 1 : 0);
  w.set(W::CTL_EN_NEWERA, p.end_newest ? 1 : 0);
  w.set(W::CTL_NEWRATE_SW, p.new_rates ? 1 : 0);
}

std::int64_t western(const W::Rec& w, std::int64_t stored) {
  if (w.get_int(W::CTL_DATE_MODE) == 2) return stored;
  return common::western_date_by_offset(static_cast<std::int32_t>(stored), static_cast<int>(w.get_int(W::CTL_ERA_DIF)));
}

bool newest_forms(const W::Rec& w) {
  return w.get_int(W::CTL_NEWRATE_SW) == 1 && western(w, w.get_int(W::CTL_KIKAN_TO)) >= 20200401;
}

std::int64_t test_sales_of(const W::Rec& w) {
  std::int64_t taxable = 0, exempt = 0;
  for (int g = 0; g < tax::kGroups; ++g) {
    const Group p = group_of(g);
    taxable += tax::net_without_tax(w.get_int(p.sales.at(1)), w.get_int(p.returns.at(1)),
                                    w.get(W::CTL_KAKE.at(g + 1)).scaled(2));
    exempt += w.get_int(p.exempt);
  }
  const int months = tax::test_months(static_cast<int>(w.get_int(W::CTL_KIKAN_KB)),
                                      western(w, w.get_int(W::CTL_KIKAN_FROM)), western(w, w.get_int(W::CTL_KIKAN_TO)));
  return tax::annual_test_sales(taxable, exempt, months);
}

void hand_over(W::Rec& w, int cls, const tax::Eras& eras) {
  w.set(W::CTL_KIKAN_KB, cls);
  w.set(W::CTL_PRT_KB2, 2);
  w.set(W::KZURI_DAKA, test_sales_of(w));
  w.set(W::CTL_NEWFORM_SW, newest_forms(w) ? 1 : 0);
  w.set(W::CTL_NEWERA_NAME, eras.newest_name);
}

}  // namespace hrb::tax::standard
