#include "tax/common/master.h"

#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/failure_text.h"
#include "common/whole_change.h"
#include "runtime/text/text.h"

namespace hrb::tax {

namespace {

files::FileStatus store_one(files::KeyedFile& f, const char* rec) {
  const files::FileStatus st = f.write(rec);
  return st == files::status::kDuplicateKey ? f.rewrite(rec) : st;
}

// The change of the three records, carrying the company's change stamps into its commit.
common::WholeChange change_of(TaxFiles& f) { return common::WholeChange({&f.tx, &f.tx2, &f.tx3}, {}, &f.stamps); }

// The failure that stopped `change`, named by its file: one of the three by its id, any other
// (the company master or the list, at the stamps of the commit) by its path alone.
Failure failure_of(TaxFiles& f, const common::WholeChange& change) {
  std::string_view id = "DTX ";
  if (change.file() == f.tx2.host_path()) id = "DTX2";
  else if (change.file() == f.tx3.host_path()) id = "DTX3";
  return Failure{id, change.status(), change.file()};
}

// The change committed: none, or what stopped it, nothing of it stored.
std::optional<Failure> committed(TaxFiles& f, common::WholeChange& change) {
  if (change.commit()) return std::nullopt;
  return failure_of(f, change);
}

// The three records under the keys `keys` holds loaded for the change (kept in `f.loaded`, a
// missing one as none): "00", or the read that failed, its file named in `failed`.
files::FileStatus keep_period(TaxFiles& f, const Records& keys, Records& loaded, std::string_view& failed) {
  f.loaded.clear();
  const files::Got<DTX::Rec> tx = f.loaded.get(f.tx, keys.tx);
  const files::Got<DTX2::Rec> tx2 = tx.failed() ? files::Got<DTX2::Rec>(tx.status(), keys.tx2) : f.loaded.get(f.tx2, keys.tx2);
  const files::Got<DTX3::Rec> tx3 = tx2.failed() ? files::Got<DTX3::Rec>(tx2.status(), keys.tx3) : f.loaded.get(f.tx3, keys.tx3);
  failed = tx.failed() ? "DTX " : tx2.failed() ? "DTX2" : "DTX3";
  if (tx.failed() || tx2.failed() || tx3.failed()) {
    f.loaded.clear();
    return tx.failed() ? tx.status() : tx2.failed() ? tx2.status() : tx3.status();
  }
  loaded = keys;
  if (tx) loaded.tx = *tx;
  if (tx2) loaded.tx2 = *tx2;
  if (tx3) loaded.tx3 = *tx3;
  return files::status::kOk;
}

}  // namespace

files::FileStatus TaxFiles::open(common::FileIds& ids) {
  struct One {
    files::KeyedFile* f;
    const char* id;
  };
  failed_id = nullptr;
  std::vector<std::string> made;
  const auto fail = [&](files::FileStatus st, const char* id) {
    failed_id = id;
    for (files::KeyedFile* f : {&tx, &tx2, &tx3})
      if (f->is_open()) files::ignore(f->close(), "nothing was written");
    for (const std::string& path : made) (void)files::take_back_made(path);
    return st;
  };
  for (const One& o : {One{&tx, "DTX "}, One{&tx2, "DTX2"}, One{&tx3, "DTX3"}}) {
    const std::string path = ids.fget_prc(o.id);
    if (const files::FileStatus control = ids.control_file_status(); !control.ok()) return fail(control, "SCMK");
    // Made here: removed again should the opening fail (but one another program has written
    // into since), also when the open after the making failed.
    files::Found found = files::Found::There;
    const files::FileStatus st = o.f->open_or_make(path, files::OpenMode::IO, &found);
    if (found == files::Found::Made) made.push_back(path);
    if (!st.ok()) return fail(st, o.id);
  }
  // The company master takes the change stamps of every store: one that does not open for update
  // fails the opening, for a store without them would leave the company reading saved.
  const std::string master = ids.fget_prc("DJM ");
  if (const files::FileStatus control = ids.control_file_status(); !control.ok()) return fail(control, "SCMK");
  if (const files::FileStatus st = jm.open(master, files::OpenMode::IO); !st.ok()) return fail(st, "DJM ");
  stamps.open(ids, jm);
  return files::status::kOk;
}

std::string master_open_failure_text(std::string_view id, files::FileStatus st) {
  if (id == "SCMK" || id == "DJM ") return common::open_failure_text(common::label_of(id), st);
  return common::own_failure_text("消費税マスタオープンエラー", id, st);
}

void TaxFiles::close() {
  stamps.close();   // before the master it stamps
  for (files::KeyedFile* f : {&tx, &tx2, &tx3, &jm})
    if (f->is_open()) files::ignore(f->close(), "each write was committed as it returned");
}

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

std::optional<Failure> store_records(TaxFiles& f, const Records& r) {
  // The three commit together: a program stopped half-way leaves none of them written, and a
  // record refused leaves none of them written either.  Under their locks the three as the hub
  // loaded them are compared with what the files hold: another program's change of them since
  // stores nothing ("9C").  What is stored is loaded again before the commit (as loaded before,
  // should the commit fail): the hub goes on showing it.
  common::WholeChange change = change_of(f);
  const files::Loaded before = f.loaded;
  if (change.lock(f.loaded) && !change.refuses(store_one(f.tx, r.tx.data()), f.tx) &&
      !change.refuses(store_one(f.tx2, r.tx2.data()), f.tx2) && !change.refuses(store_one(f.tx3, r.tx3.data()), f.tx3)) {
    Records stored;
    std::string_view failed;
    const files::FileStatus st = keep_period(f, r, stored, failed);
    (void)change.stops(st, failed == "DTX " ? f.tx : failed == "DTX2" ? f.tx2 : f.tx3);
  }
  std::optional<Failure> failure = committed(f, change);
  if (failure && !change.changed()) f.loaded = before;
  return failure;
}

std::optional<Failure> delete_period(TaxFiles& f, int cls, char method) {
  const Records r = keyed_records(cls, method);
  common::WholeChange change = change_of(f);
  // A record that is not there is no failure.
  auto remove = [&](files::KeyedFile& file, const char* rec) {
    const files::FileStatus st = file.remove(rec);
    return change.refuses(st == files::status::kNotFound ? files::status::kOk : st, file);
  };
  // Under the locks the period as the hub loaded it is compared with what the files hold: another
  // program's change of it since removes nothing ("9C").
  if (change.lock(f.loaded) && !remove(f.tx, r.tx.data()) && !remove(f.tx2, r.tx2.data())) (void)remove(f.tx3, r.tx3.data());
  std::optional<Failure> failure = committed(f, change);
  if (!failure) f.loaded.clear();
  return failure;
}

Loaded read_records(TaxFiles& f, Records& r) {
  // Each record read into a copy of its own: `r` takes them only once all three were read (or a
  // companion found missing), so that a read that fails leaves nothing of a part read in it.  A
  // record under another key than its own is damage, never a period with no data.  The three are
  // then loaded for the change, as the hub shows them (tax::TaxFiles::loaded).
  Loaded l;
  f.loaded.clear();
  const files::Got<DTX::Rec> tx = files::get_checked(f.tx, r.tx);
  if (tx.failed()) {
    l.failure = Failure{"DTX ", tx.status()};
    return l;
  }
  if (!tx.none()) {
    const files::Got<DTX2::Rec> tx2 = files::get_checked(f.tx2, r.tx2);
    if (tx2.failed()) {
      l.failure = Failure{"DTX2", tx2.status()};
      return l;
    }
    const files::Got<DTX3::Rec> tx3 = files::get_checked(f.tx3, r.tx3);
    if (tx3.failed()) {
      l.failure = Failure{"DTX3", tx3.status()};
      return l;
    }
  }
  Records loaded;
  std::string_view failed;
  if (const files::FileStatus st = keep_period(f, r, loaded, failed); !st.ok()) {
    l.failure = Failure{failed, st};
    return l;
  }
  // None found: a period to create, loaded as none (a master another program creates meanwhile
  // is not stored over).
  if (f.loaded.records<DTX::Rec>(f.tx).empty()) return l;
  l.found = true;
  l.start = loaded.tx.get_int(DTX::TX_ST_KIKAN);
  l.end = loaded.tx.get_int(DTX::TX_EN_KIKAN);
  r.tx = loaded.tx;
  // A missing companion keeps the image the caller cleared for it.
  if (!f.loaded.records<DTX2::Rec>(f.tx2).empty()) r.tx2 = loaded.tx2;
  else l.missing2 = true;
  if (!f.loaded.records<DTX3::Rec>(f.tx3).empty()) r.tx3 = loaded.tx3;
  else l.missing3 = true;
  return l;
}

bool of_another_period(const Loaded& l, const PeriodChoice& p) {
  if (!l.found || l.start == 0 || l.end == 0) return false;
  return l.start != calendar::date_digits(p.shown_start) || l.end != calendar::date_digits(p.shown_end);
}

}  // namespace hrb::tax
