#include "tax/simplified/work_area.h"

#include <array>
#include <cstring>

#include "common/calendar.h"

namespace hrb::tax::simplified {

namespace {

using W = WorkArea;

// A 22-byte sales entry of a record at `off`.
struct Entry {
  files::Zoned ukbn;
  files::Packed sales, returns, uzei, ratio;
  explicit Entry(std::uint32_t off)
      : ukbn("UKBN", off, 1), sales("URIKZ", off + 1, 11), returns("UHEN", off + 7, 11), uzei("UZEI", off + 13, 11),
        ratio("MINASI", off + 19, 5, 1) {}
};

// Where each group's class entries lie in the records: record (0 DTX, 1 DTX2, 2 DTX3) and offset.
struct Place {
  int record;
  std::uint32_t off;
};
Place place_of(int g, int c) {
  switch (g) {
    case 0: return c <= 5 ? Place{0, 196 + 22u * static_cast<std::uint32_t>(c - 1)} : Place{1, 2};
    case 1: return c <= 5 ? Place{0, 318 + 22u * static_cast<std::uint32_t>(c - 1)} : Place{1, 24};
    case 2: return {2, 2 + 22u * static_cast<std::uint32_t>(c - 1)};
    default: return {2, 146 + 22u * static_cast<std::uint32_t>(c - 1)};
  }
}

char* record_bytes(tax::Records& r, int which) {
  return which == 0 ? r.tx.data() : which == 1 ? r.tx2.data() : r.tx3.data();
}
const char* record_bytes(const tax::Records& r, int which) {
  return which == 0 ? r.tx.data() : which == 1 ? r.tx2.data() : r.tx3.data();
}

void copy_bytes(char* to, const char* from, std::uint32_t len) { std::memcpy(to, from, len); }

// Cleared images with the key, the class codes and the ratios.
tax::Records blank_records(int cls) {
  tax::Records r = keyed_records(cls, kSimplified);
  for (int g = 0; g < kGroups; ++g)
    for (int c = 1; c <= kClasses; ++c) {
      const Place p = place_of(g, c);
      const Entry e(p.off);
      char* rec = record_bytes(r, p.record);
      e.ukbn.set(rec, c);
      e.ratio.set(rec, Decimal(deemed_ratio(c)));
    }
  for (int k = 1; k <= DTX::kPurchases; ++k) r.tx.set(DTX::TX_SCD.at(k), 0);
  return r;
}

}  // namespace

void put_period(WorkArea::Rec& w, const tax::PeriodChoice& p) {
  w.set(W::RSTX_KIKAN_STYMD, p.stored_start);
  w.set(W::RSTX_KIKAN_ENYMD, p.stored_end);
  w.set(W::RSTX_NENDIF, p.era_offset);
  w.set(W::RSTX_ST_NENGOU, p.start_era);
  w.set(W::RSTX_EN_NENGOU, p.end_era);
  w.set(W::RSTX_ST_SINNENGOU_SW, p.start_newest ? 1 : 0);
  w.set(W::RSTX_EN_SINNENGOU_SW, p.end_newest ? 1 : 0);
  w.set(W::RSTX_SINZEIRITU_SW, p.new_rates ? 1 : 0);
  w.set(W::RSTX_KIKAN_KB, p.cls);
}

std::pair<std::int64_t, std::int64_t> open_company(WorkArea::Rec& w, const DJM::Rec& jm, const tax::Eras& eras) {
  w.set(W::RSTX_NENDIF, 0);
  w.set(W::RSTX_JM_NAME, jm.get(DJM::JM_NAME));
  w.set(W::RSTX_JM_DNAM, jm.get(DJM::JM_DNAM));
  w.set(W::RSTX_JM_ADR1, jm.get(DJM::JM_ADR1));
  w.set(W::RSTX_JM_ADR2, jm.get(DJM::JM_ADR2));
  w.set(W::RSTX_SYGS, jm.get(DJM::JM_SYGS));
  w.set(W::RSTX_SYGS2, jm.get(DJM::JM_SYGS2));
  const std::int64_t start = jm.get_int(DJM::JM_KYMD), end = jm.get_int(DJM::JM_SYMD.at(13));
  w.set(W::RSTX_KISYU, start);
  w.set(W::RSTX_KIMATU, end);
  w.set(W::RSTX_KEIRIHOUSIKI, jm.get(DJM::JM_KEIRIKB));
  w.set(W::RSTX_JM_NENGOUNM, jm.get(DJM::JM_NENGOUNM));
  const int kind = static_cast<int>(jm.get_int(DJM::JM_RKBN));
  const tax::ShownDate s = tax::fiscal_year_date(start, kind, eras), e = tax::fiscal_year_date(end, kind, eras);
  w.set(W::RSTX_KISYU_NENGOU, s.era);
  w.set(W::RSTX_KIMATU_NENGOU, e.era);
  w.set(W::RSTX_KISYU_DISP, s.shown);
  w.set(W::RSTX_KIMATU_DISP, e.shown);
  const bool inclusive = jm.get_int(DJM::JM_KEIRIKB) == 2;
  static constexpr std::array<int, kGroups> kAdded = {5, 8, 8, 10};
  static constexpr std::array<long long, kGroups> kNational = {400, 630, 624, 780};
  for (int g = 0; g < kGroups; ++g) {
    const auto i = static_cast<std::size_t>(g);
    w.set(group(g).factor, Decimal(100 + (inclusive ? kAdded[i] : 0)));
    w.set(group(g).national_rate, Decimal::from_scaled(kNational[i], 2));
  }
  w.set(W::RSTX_REKIKBN, kind);
  return {s.shown, e.shown};
}

tax::Records cleared_records(int cls) { return blank_records(cls); }

tax::Records build_records(const WorkArea::Rec& w, int cls, std::int64_t shown_start, std::int64_t shown_end) {
  tax::Records r = blank_records(cls);
  const char* wa = w.data();
  copy_bytes(r.tx.data() + DTX::TX_SNK.off, wa + W::WK_SNK.off, 27 * 6);
  for (int g = 0; g < kGroups; ++g) {
    const Group& gf = group(g);
    const int factor = factor_of(w, g);
    for (int c = 1; c <= kClasses; ++c) {
      const Place p = place_of(g, c);
      const Entry e(p.off);
      char* rec = record_bytes(r, p.record);
      copy_bytes(rec + e.sales.off, wa + gf.sales.at(c).off, 6);
      copy_bytes(rec + e.returns.off, wa + gf.returns.at(c).off, 6);
      // The amount without tax: the class's taxable sales, converted once.
      e.uzei.set(rec, taxable_sales(w.get_int(gf.sales.at(c)), w.get_int(gf.returns.at(c)), factor));
    }
  }
  copy_bytes(r.tx.data() + DTX::TX_MZEIURI3P.off, wa + W::RSTX_MZEIURI3P.off, 12);
  copy_bytes(r.tx.data() + DTX::TX_MZEIURI4P.off, wa + W::RSTX_MZEIURI4P.off, 12);
  copy_bytes(r.tx3.data() + DTX3::TX3_MZEIURI5P.off, wa + W::RSTX_MZEIURI5P.off, 12);
  copy_bytes(r.tx3.data() + DTX3::TX3_MZEIURI6P.off, wa + W::RSTX_MZEIURI6P.off, 12);
  copy_bytes(r.tx.data() + DTX::TX_KASIDAORE3P.off, wa + W::RSTX_KASIDAORE3P.off, 24);
  copy_bytes(r.tx3.data() + DTX3::TX3_KASIDAORE5P.off, wa + W::RSTX_KASIDAORE5P.off, 24);
  for (int k = 1; k <= 6; ++k) r.tx.set(DTX::TX_KBN.at(k), w.get_int(W::RSTX_KBN.at(k)));
  r.tx.set(DTX::TX_ST_KIKAN, calendar::date_digits(shown_start));
  r.tx.set(DTX::TX_ST_KIKAN2, calendar::date_digits(shown_start));
  r.tx.set(DTX::TX_EN_KIKAN, calendar::date_digits(shown_end));
  r.tx.set(DTX::TX_EN_KIKAN2, calendar::date_digits(shown_end));
  return r;
}

void load_records(WorkArea::Rec& w, const tax::Records& r) {
  char* wa = w.data();
  const char* tx = r.tx.data();
  copy_bytes(wa, tx, 196);   // key, the two date pairs, the stored return lines
  for (int g = 0; g < kGroups; ++g)
    for (int c = 1; c <= kClasses; ++c) {
      const Place p = place_of(g, c);
      copy_bytes(wa + group(g).ukbn.at(c).off, record_bytes(r, p.record) + p.off, 22);
    }
  copy_bytes(wa + W::RSTX_MZEIURI3P.off, tx + DTX::TX_MZEIURI3P.off, 12);
  copy_bytes(wa + W::RSTX_MZEIURI4P.off, tx + DTX::TX_MZEIURI4P.off, 12);
  copy_bytes(wa + W::RSTX_MZEIURI5P.off, r.tx3.data() + DTX3::TX3_MZEIURI5P.off, 12);
  copy_bytes(wa + W::RSTX_MZEIURI6P.off, r.tx3.data() + DTX3::TX3_MZEIURI6P.off, 12);
  copy_bytes(wa + W::RSTX_KBN.off, tx + DTX::TX_KBN.off, 6);
  copy_bytes(wa + W::RSTX_SCD.off, tx + DTX::TX_SCD.off, 288);
  copy_bytes(wa + W::RSTX_KASIDAORE3P.off, tx + DTX::TX_KASIDAORE3P.off, 24);
  copy_bytes(wa + W::RSTX_KASIDAORE5P.off, r.tx3.data() + DTX3::TX3_KASIDAORE5P.off, 24);
  copy_bytes(wa + W::WK_SNK.off, wa + W::RSTX_SNK.off, 27 * 6);
  // The taxable sales have no place in the records: computed at once, so that nothing reads an
  // undefined figure before the next display.
  store_taxable_sales(w);
}

std::optional<tax::Failure> store_period(tax::TaxFiles& f, const WorkArea::Rec& w, int cls, std::int64_t shown_start,
                                         std::int64_t shown_end) {
  return tax::store_records(f, build_records(w, cls, shown_start, shown_end));
}

tax::Loaded load_period(tax::TaxFiles& f, WorkArea::Rec& w, int cls) {
  tax::Records r = blank_records(cls);
  const tax::Loaded l = tax::read_records(f, r);
  if (l.found && !l.failure) load_records(w, r);
  return l;
}

}  // namespace hrb::tax::simplified
