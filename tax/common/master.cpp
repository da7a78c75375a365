#include "tax/common/master.h"


namespace hrb::tax {

namespace {

std::optional<Failure> store_one(files::KeyedFile& f, const char* rec, std::string_view id) {
  files::FileStatus st = f.write(rec);
  if (st == files::status::kDuplicateKey) st = f.rewrite(rec);
  if (!st.ok()) return Failure{id, st};
  return std::nullopt;
}

// Begins the unit of a change, which marks the company unsaved in its commit.
std::optional<Failure> begin_change(TaxFiles& f) {
  if (const files::FileStatus st = f.begin_unit(); !st.ok()) return Failure{"DTX ", st};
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
  files::ignore(jm.open(ids.fget_prc("DJM "), files::OpenMode::IO), "a master that does not open has nothing to stamp");
  stamps.open(ids, jm);
  return files::status::kOk;
}

void TaxFiles::close() {
  stamps.close();   // before the master it stamps
  for (files::KeyedFile* f : {&tx, &tx2, &tx3, &jm})
    if (f->is_open()) files::ignore(f->close(), "each write was committed as it returned");
}

files::FileStatus TaxFiles::begin_unit() { return files::begin_unit({&tx, &tx2, &tx3}, stamps); }

std::string key_of(int cls, char method) { return {static_cast<char>('0' + cls % 10), method}; }

Records keyed_records(int cls, char method) {
  Records r;
  r.tx.initialize();
  r.tx2.initialize();
  r.tx3.initialize();
  const std::string key = key_of(cls, method);
  r.tx.set(DTX::TX_KEY, key);
  r.tx2.set(DTX2::TX2_KEY, key);
  r.tx3.set(DTX3::TX3_KEY, key);
  return r;
}

namespace {
// A change refused part way given up whole: the records written before it are undone, so that
// the box telling the failure commits nothing of it.
std::optional<Failure> given_up(TaxFiles& f, std::optional<Failure> e) {
  if (e) files::abandon_unit({&f.tx, &f.tx2, &f.tx3});
  return e;
}
}  // namespace

std::optional<Failure> store_records(TaxFiles& f, const Records& r) {
  // The three commit together: a program stopped half-way leaves none of them written, and a
  // record refused leaves none of them written either.
  if (auto e = begin_change(f)) return e;
  if (auto e = store_one(f.tx, r.tx.data(), "DTX ")) return given_up(f, e);
  if (auto e = store_one(f.tx2, r.tx2.data(), "DTX2")) return given_up(f, e);
  return given_up(f, store_one(f.tx3, r.tx3.data(), "DTX3"));
}

std::optional<Failure> delete_period(TaxFiles& f, int cls, char method) {
  const Records r = keyed_records(cls, method);
  if (auto e = begin_change(f)) return e;
  std::optional<Failure> first;
  auto remove = [&](files::KeyedFile& file, const char* rec, std::string_view id) {
    const files::FileStatus st = file.remove(rec);
    if (!st.ok() && st != files::status::kNotFound && !first) first = Failure{id, st};
  };
  remove(f.tx, r.tx.data(), "DTX ");
  remove(f.tx2, r.tx2.data(), "DTX2");
  remove(f.tx3, r.tx3.data(), "DTX3");
  return given_up(f, first);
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

}  // namespace hrb::tax
