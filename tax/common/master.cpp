#include "tax/common/master.h"

#include <cstring>

#include "common/calendar.h"
#include "company/lists/registration.h"

namespace hrb::tax {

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

char* record_bytes(Records& r, int which) {
  return which == 0 ? r.tx.data() : which == 1 ? r.tx2.data() : r.tx3.data();
}
const char* record_bytes(const Records& r, int which) {
  return which == 0 ? r.tx.data() : which == 1 ? r.tx2.data() : r.tx3.data();
}

void copy_bytes(char* to, const char* from, std::uint32_t len) { std::memcpy(to, from, len); }

// Cleared images with the key, the class codes and the ratios.
Records blank_records(int cls, char method = kSimplified) {
  Records r;
  r.tx.initialize();
  r.tx2.initialize();
  r.tx3.initialize();
  const std::string key = key_of(cls, method);
  r.tx.set(DTX::TX_KEY, key);
  r.tx2.set(DTX2::TX2_KEY, key);
  r.tx3.set(DTX3::TX3_KEY, key);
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

std::optional<Failure> store_one(files::KeyedFile& f, const char* rec, std::string_view id) {
  files::FileStatus st = f.write(rec);
  if (st == files::status::kDuplicateKey) st = f.rewrite(rec);
  if (!st.ok()) return Failure{id, st};
  return std::nullopt;
}

}  // namespace

files::FileStatus TaxFiles::open(common::FileIds& ids) {
  struct One {
    files::KeyedFile* f;
    std::string_view id;
  };
  for (const One& o : {One{&tx, "DTX "}, One{&tx2, "DTX2"}, One{&tx3, "DTX3"}}) {
    const std::string path = ids.fget_prc(o.id);
    files::FileStatus st = o.f->open(path, files::OpenMode::IO);
    if (st == files::status::kMissing) {
      st = o.f->open(path, files::OpenMode::Output);
      if (st.ok()) st = o.f->close();
      if (st.ok()) st = o.f->open(path, files::OpenMode::IO);
    }
    if (!st.ok()) return st;
  }
  return files::status::kOk;
}

void TaxFiles::close() {
  for (files::KeyedFile* f : {&tx, &tx2, &tx3})
    if (f->is_open()) files::ignore(f->close(), "each write was committed as it returned");
}

std::string key_of(int cls, char method) { return {static_cast<char>('0' + cls % 10), method}; }

Records cleared_records(int cls) { return blank_records(cls); }

Records build_records(const WorkArea::Rec& w, int cls, std::int64_t shown_start, std::int64_t shown_end) {
  Records r = blank_records(cls);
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

void load_records(WorkArea::Rec& w, const Records& r) {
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

std::optional<Failure> write_records(TaxFiles& f, const Records& r) {
  // The three commit together: a program stopped half-way leaves none of them written.
  if (const files::FileStatus st = files::begin_unit({&f.tx, &f.tx2, &f.tx3}); !st.ok()) return Failure{"DTX ", st};
  if (auto e = store_one(f.tx, r.tx.data(), "DTX ")) return e;
  if (auto e = store_one(f.tx2, r.tx2.data(), "DTX2")) return e;
  return store_one(f.tx3, r.tx3.data(), "DTX3");
}

std::optional<Failure> store_records(TaxFiles& f, common::FileIds& ids, const Records& r) {
  company::mark_unsaved(ids);
  return write_records(f, r);
}

std::optional<Failure> store_period(TaxFiles& f, common::FileIds& ids, const WorkArea::Rec& w, int cls,
                                    std::int64_t shown_start, std::int64_t shown_end) {
  return store_records(f, ids, build_records(w, cls, shown_start, shown_end));
}

std::optional<Failure> delete_period(TaxFiles& f, common::FileIds& ids, int cls, char method) {
  company::mark_unsaved(ids);
  const Records r = blank_records(cls, method);
  if (const files::FileStatus st = files::begin_unit({&f.tx, &f.tx2, &f.tx3}); !st.ok()) return Failure{"DTX ", st};
  std::optional<Failure> first;
  auto remove = [&](files::KeyedFile& file, const char* rec, std::string_view id) {
    const files::FileStatus st = file.remove(rec);
    if (!st.ok() && st != files::status::kNotFound && !first) first = Failure{id, st};
  };
  remove(f.tx, r.tx.data(), "DTX ");
  remove(f.tx2, r.tx2.data(), "DTX2");
  remove(f.tx3, r.tx3.data(), "DTX3");
  return first;
}

Loaded read_records(TaxFiles& f, Records& r) {
  Loaded l;
  const Records blank = r;
  files::FileStatus st = f.tx.read(r.tx.data());
  if (st == files::status::kNotFound) return l;
  if (!st.ok()) {
    l.failure = Failure{"DTX ", st};
    return l;
  }
  l.found = true;
  st = f.tx2.read(r.tx2.data());
  if (st == files::status::kNotFound) {
    l.missing2 = true;
    r.tx2 = blank.tx2;
  } else if (!st.ok()) {
    l.failure = Failure{"DTX2", st};
    return l;
  }
  st = f.tx3.read(r.tx3.data());
  if (st == files::status::kNotFound) {
    l.missing3 = true;
    r.tx3 = blank.tx3;
  } else if (!st.ok()) {
    l.failure = Failure{"DTX3", st};
    return l;
  }
  return l;
}

Loaded load_period(TaxFiles& f, WorkArea::Rec& w, int cls) {
  Records r = blank_records(cls);
  const Loaded l = read_records(f, r);
  if (l.found && !l.failure) load_records(w, r);
  return l;
}

}  // namespace hrb::tax
