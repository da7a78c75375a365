/*
 * Makes, changes and reads back the data files of a test company under the current folder's DATA,
 * with the program's own record layouts and file classes. set_current names the company in the
 * control record, and make_company does that before it writes the company's files; the other
 * functions then work on those files by id through path_of. Plain record builders such as posting,
 * asset and account_record write nothing, while the put_ and write_ functions store what they are
 * given. A failure mostly ends in fail, which throws, so a test stops at the first step that goes
 * wrong. A few functions go below the file classes to the SQLite tables, to store records that the
 * classes would not write. post, book_totals and totals_mismatches tie the journal to the
 * accounts' period totals.
 */
#include "testing/company/company.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <tuple>

#include "accounts/common/accounts.h"
#include "common/file_ids.h"
#include "common/records/account_model.h"
#include "common/records/cmk.h"
#include "common/records/dfs.h"
#include "journal/common/posting.h"
#include "journal/common/reaggregate.h"
#include "runtime/decimal/day.h"
#include "runtime/files/file.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/path_map.h"
#include "runtime/text/text.h"

namespace hrb::fixture {

namespace {

namespace fs = std::filesystem;

}  // namespace

// Changes only the company number when the control record can be read, so its other fields, such
// as the save location, are kept. When the file or its record 1 cannot be read, a new file with an
// initialised record takes its place.
void set_current(int number) {
  fs::create_directories("DATA");
  files::RelativeFile f(CMK::kSize);
  CMK::Rec r;
  bool exists = f.open(common::kControlFile, files::OpenMode::IO) == files::status::kOk && f.read(1, r.data()) == files::status::kOk;
  if (!exists) {
    files::ignore(f.close(), "reopened for output next");
    // Starts from a new record, so that nothing a failed read left behind gets into the new file.
    r = CMK::Rec();
    r.initialize();
    r.set(CMK::CMK_RUN_FLAG, 0);
    if (f.open(common::kControlFile, files::OpenMode::Output) != files::status::kOk) fail("cannot make the control file");
  }
  r.set(CMK::CMK_FILE_NO, number);
  // An existing record 1 has to be rewritten, while a file just opened for output has no record
  // yet and needs a write.
  if ((exists ? f.rewrite(1, r.data()) : f.write(1, r.data())) != files::status::kOk) fail("cannot write the control record");
  if (f.close() != files::status::kOk) fail("cannot close a file it wrote");
}

// Gives -1 when there is no readable control record, which differs from the 0 that no_company
// stores.
int current_company() {
  files::RelativeFile f(CMK::kSize);
  CMK::Rec r;
  if (f.open(common::kControlFile, files::OpenMode::Input) != files::status::kOk || f.read(1, r.data()) != files::status::kOk) return -1;
  return r.get_int(CMK::CMK_FILE_NO);
}

// Does not make the control file as set_current does, so a company, or none, must have been set
// before. The location is stored as given, without the conversion that names go through.
void set_save_location(std::string_view location) {
  files::RelativeFile f(CMK::kSize);
  CMK::Rec r;
  if (f.open(common::kControlFile, files::OpenMode::IO) != files::status::kOk || f.read(1, r.data()) != files::status::kOk)
    fail("cannot read the control record");
  r.set(CMK::CMK_DEV, std::string(location));
  if (f.rewrite(1, r.data()) != files::status::kOk) fail("cannot write the control record");
  if (f.close() != files::status::kOk) fail("cannot close a file it wrote");
}

std::string save_location() {
  files::RelativeFile f(CMK::kSize);
  CMK::Rec r;
  if (f.open(common::kControlFile, files::OpenMode::Input) != files::status::kOk || f.read(1, r.data()) != files::status::kOk)
    fail("cannot read the control record");
  files::ignore(f.close(), "read only");
  return std::string(r.get(CMK::CMK_DEV));
}

namespace {

// The records of an installation file, which mkinstall makes.
template <class Rec>
std::vector<Rec> installed(const files::FileDecl& decl, std::string_view id) {
  // Opening the file once before reading gives a missing one a message that says which program
  // makes it.
  const std::string path = path_of(id);
  files::KeyedFile f(decl);
  if (f.open(path, files::OpenMode::Input) != files::status::kOk) fail("the installation has no " + path + " (made by mkinstall)");
  files::ignore(f.close(), "read only");
  return read_all<Rec>(decl, path);
}

// The name fields count from 1, so texts[0] goes to field 1. Texts after the fortieth are dropped,
// and fields without a text keep what the record had.
void add_descriptions(DTK::Rec& r, const std::vector<std::string>& texts) {
  for (std::size_t i = 0; i < texts.size() && i < 40; ++i) r.set(DTK::TK_NAME.at(static_cast<int>(i) + 1), sj(texts[i]));
}

}  // namespace

// Never returns, and callers rely on it: the code after a failed check goes on as if the check had
// held.
void fail(const std::string& what) { throw std::runtime_error("company fixture: " + what); }

std::string path_of(std::string_view id) {
  common::FileIds ids;
  return ids.path(id);
}

// The padding is stripped while the text is still in its stored encoding, so callers can compare
// the result with a plain string.
std::string utf8(std::string_view cp932) { return to_utf8(text::rtrim(cp932)); }

namespace {

// The record under `key` replaced by what `change` makes of it, in the record table and in every
// key table that keeps a copy of it.
void change_stored(std::string_view id, std::string_view key, const std::function<void(std::string&)>& change) {
  // Works on the SQLite file itself, past KeyedFile, so that `change` may leave bytes or a length
  // that do not fit the record layout. The new content is worked out before the transaction
  // begins, so a `change` that throws leaves the file as it was.
  const files::MappedName m = files::map_name(path_of(id));
  if (!m.status.ok()) fail("no file for " + std::string(id));
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(m.path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fail("cannot open " + m.path.string());
  // Runs one statement with `blobs` bound in order to ?1, ?2 and so on. It returns whether a row
  // came back and, when `out` is given, puts the row's first column there.
  auto run = [&](const std::string& sql, const std::vector<std::string>& blobs, std::string* out = nullptr) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
    // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it take its own copy of the bytes,
    // so the caller's strings need not outlast the call.
    for (std::size_t i = 0; i < blobs.size(); ++i)
      sqlite3_bind_blob(st, static_cast<int>(i + 1), blobs[i].data(), static_cast<int>(blobs[i].size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    // The column's memory belongs to the statement and is gone after finalize, so it is copied
    // here.
    if (out && rc == SQLITE_ROW)
      out->assign(static_cast<const char*>(sqlite3_column_blob(st, 0)), static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    const bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    sqlite3_finalize(st);
    if (!ok) fail(sqlite3_errmsg(db));
    return rc == SQLITE_ROW;
  };
  // The old bytes are kept because the copies in the key tables are found by their content further
  // down.
  std::string before;
  if (!run("SELECT d FROM hrb_rec WHERE k0 = ?1", {std::string(key)}, &before)) fail("no record of that key in " + std::string(id));
  std::string after = before;
  change(after);
  // One transaction, so the record and its copies change together.
  run("BEGIN", {});
  run("UPDATE hrb_rec SET d = ?1 WHERE k0 = ?2", {after, std::string(key)});
  // The names are collected before anything is updated, so this query is finished by the time the
  // tables it lists are written.
  std::vector<std::string> tables;
  {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'hrb_key%'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
  }
  for (const std::string& t : tables) {
    bool copies = false;
    sqlite3_stmt* st = nullptr;
    // Column 1 of a table_info row is the column's name; a table with a column `d` holds copies of
    // the records. A table name cannot be a bound parameter, so it is put into the SQL text.
    sqlite3_prepare_v2(db, ("PRAGMA table_info(" + t + ")").c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) copies = copies || std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) == "d";
    sqlite3_finalize(st);
    if (copies) run("UPDATE " + t + " SET d = ?1 WHERE d = ?2", {after, before});
  }
  run("COMMIT", {});
  sqlite3_close_v2(db);
}

}  // namespace

// Only ever shortens: keeping 500 bytes of a 300-byte record leaves it at 300.
void cut_record(std::string_view id, std::string_view key, std::size_t keep) {
  change_stored(id, key, [&](std::string& d) { d.resize(std::min(keep, d.size())); });
}

// Overwrites in place, so the length stays the same. Bytes that end exactly at the record's end
// are accepted; one byte more fails with nothing changed.
void garble_record(std::string_view id, std::string_view key, std::size_t at, std::string_view bytes) {
  change_stored(id, key, [&](std::string& d) {
    if (at + bytes.size() > d.size()) fail("the garbled bytes pass the record's end");
    d.replace(at, bytes.size(), bytes);
  });
}

// Moves the record to another key in the record table only. Its own bytes and the key tables stay
// as they were, so the key inside the record no longer agrees with the one it is stored under.
void store_under(std::string_view id, std::string_view key, std::string_view stored) {
  const files::MappedName m = files::map_name(path_of(id));
  if (!m.status.ok()) fail("no file for " + std::string(id));
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(m.path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fail("cannot open " + m.path.string());
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "UPDATE hrb_rec SET k0 = ?2 WHERE k0 = ?1", -1, &st, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
  sqlite3_bind_blob(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_blob(st, 2, stored.data(), static_cast<int>(stored.size()), SQLITE_TRANSIENT);
  // An UPDATE that matches nothing also ends in SQLITE_DONE, so the count of changed rows is what
  // shows that `key` existed.
  const bool moved = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db) == 1;
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  if (!moved) fail("no record of that key in " + std::string(id));
}

// The company master, accounts and descriptions are written in any case, the last two empty
// without `from_models`. The journal and the sticky notes are made only with `from_models`, and
// post, put_postings and put_sticky_note need those files to be there.
DJM::Rec make_company(const CompanyOptions& o) {
  set_current(o.number);
  // A code of 0 means none was given: company 5 then gets code 105.
  const int code = o.code ? o.code : 100 + o.number;
  // With calendar 1 the dates are stored in years of the era: 2024 becomes 2024 - 2018 = 6, and
  // its first day 60101 instead of 20240101.
  const int year = o.calendar == 1 ? o.year - 2018 : o.year;
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_KEY, 1);
  jm.set(DJM::JM_JCOD, code);
  jm.set(DJM::JM_JKBN, 1);
  jm.set(DJM::JM_NAME, sj(o.name));
  jm.set(DJM::JM_RNAM, sj(o.name));
  jm.set(DJM::JM_RKBN, o.calendar);
  jm.set(DJM::JM_NENGOUNM, sj("令和"));
  jm.set(DJM::JM_NENDIF, 2018);
  auto date = [](long long y, int m, int d) { return Decimal(y * 10000 + m * 100 + d); };
  jm.set(DJM::JM_KYMD, date(year, 1, 1));
  // Takes the western year even when the dates are stored in era years, since leap years follow
  // it: for 2024 in era years February ends at 60229, whereas year 6 would give 28 days.
  const auto month_end = [](int western, int m) { return days::month_days(western, m); };
  for (int m = 1; m <= 12; ++m) jm.set(DJM::JM_SYMD.at(m), date(year, m, month_end(o.year, m)));
  jm.set(DJM::JM_SYMD.at(13), date(year, 12, 31));
  // Period 14 ends on a day 99, as in 20241299, which is above any real date in December and below
  // the next January. It thus stays apart from period 13, which ends on 31 December.
  jm.set(DJM::JM_SYMD.at(14), date(year, 12, 99));
  // Periods 15 to 20 are January to June of the following year: m = 6 sets period 20.
  for (int m = 1; m <= 6; ++m) jm.set(DJM::JM_SYMD.at(14 + m), date(year + 1, m, month_end(o.year + 1, m)));
  jm.set(DJM::JM_KZKB, o.taxation);
  jm.set(DJM::JM_SNKB, o.entry);
  jm.set(DJM::JM_HASU, o.rounding);
  jm.set(DJM::JM_KEIRIKB, o.bookkeeping);
  jm.set(DJM::JM_KAINYUKB, o.simple_entry);
  jm.set(DJM::JM_BUSINESS_TYPE, o.business_type);
  jm.set(DJM::JM_HOUJINKBN, 2);
  jm.set(DJM::JM_HZKB, o.save_mark);
  jm.set(DJM::JM_SWNO, 0);
  jm.set(DJM::JM_BUMONCD.at(1), 1);
  jm.set(DJM::JM_BUMONNM.at(1), sj("本店"));
  jm.set(DJM::JM_BUMONCD.at(2), 3);
  jm.set(DJM::JM_BUMONNM.at(2), sj("支店"));
  // Without `master` the file is still made, but with no record in it, and company_master then
  // gives a blank record. The record built here is returned in both cases.
  write_file<DJM::Rec>(DJM::decl(), "DJM ", o.master ? std::vector<DJM::Rec>{jm} : std::vector<DJM::Rec>{});

  std::vector<DKM::Rec> km;
  std::vector<DTK::Rec> tk;
  if (o.from_models) {
    // As company creation makes them: the model of the business type's accounts for an
    // individual, the general descriptions and the business type's per-account descriptions.
    const std::string type = std::to_string(o.business_type);
    // Headings of the model are not accounts and are left out.
    for (const SNR::Rec& m : installed<SNR::Rec>(SNR::decl("SNR" + type), "SNR" + type))
      if (!records::model_heading(m)) km.push_back(records::account_from_model(m, 2));
    tk = installed<DTK::Rec>(DTK::decl("ST2" + type), "ST2" + type);
    write_file(DTM::decl("DTM"), "DTM ", installed<DTM::Rec>(DTM::decl("ST1"), "ST1 "));
    write_file<DMT::Rec>(DMT::decl(), "DMT ", {});
    write_file<DFS::Rec>(DFS::decl(), "DFS ", {});
    SLS::Rec ls;
    ls.initialize();
    ls.set(SLS::LS_FLNO, o.number);
    ls.set(SLS::LS_JCOD, code);
    ls.set(SLS::LS_RNAM, sj(o.name));
    ls.set(SLS::LS_NAME, sj(o.name));
    ls.set(SLS::LS_HZKB, o.save_mark);
    ls.set(SLS::LS_DELKB, 0);
    write_records<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT", {ls});
  }
  write_file(DKM::decl(), "DKM ", km);
  write_file(DTK::decl("DTK"), "DTK ", tk);
  return jm;
}

// Only the control record changes; the data files of companies made before stay in place.
void no_company() { set_current(0); }

// An empty master file gives a default record instead of an error, so a caller that needs a
// company has to look at the fields.
DJM::Rec company_master() {
  auto all = read_all<DJM::Rec>(DJM::decl(), path_of("DJM "));
  return all.empty() ? DJM::Rec() : all.front();
}

std::vector<DKM::Rec> accounts() { return read_all<DKM::Rec>(DKM::decl(), path_of("DKM ")); }

// A master that does not open and an account that is not in it both give nullopt.
std::optional<DKM::Rec> account(int main, int sub) {
  files::KeyedFile f(DKM::decl());
  if (f.open(path_of("DKM "), files::OpenMode::Input) != files::status::kOk) return std::nullopt;
  DKM::Rec r;
  r.set(DKM::KM_SYCD, main);
  r.set(DKM::KM_HJCD, sub);
  std::optional<DKM::Rec> out;
  if (f.read(r) == files::status::kOk) out = r;
  files::ignore(f.close(), "read only");
  return out;
}

std::vector<DMT::Rec> postings() { return read_all<DMT::Rec>(DMT::decl(), path_of("DMT ")); }

std::optional<SLS::Rec> list_entry(int number) {
  for (auto& r : read_all<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT"))
    if (r.get(SLS::LS_FLNO) == number) return r;
  return std::nullopt;
}

// Reads the record with key 1, the one make_company writes, and rewrites it under the same key, so
// `change` must leave JM_KEY alone.
void change_master(const std::function<void(DJM::Rec&)>& change) {
  files::KeyedFile jm(DJM::decl());
  if (!jm.open(path_of("DJM "), files::OpenMode::IO).ok()) fail("cannot open the company master");
  DJM::Rec m;
  m.set(DJM::JM_KEY, 1);
  if (!jm.read(m).ok()) fail("no company master record");
  change(m);
  if (!jm.rewrite(m).ok() || !jm.close().ok()) fail("cannot rewrite the company master");
}

// The mark is kept twice, in the company master and in the registration list. The master is that
// of the current company, while `number` picks the list entry, so `number` should be the current
// company's.
void mark_saved(int number) {
  change_master([](DJM::Rec& m) { m.set(DJM::JM_HZKB, 1); });
  files::KeyedFile ls(SLS::decl());
  if (!ls.open("DATA\\S0000LS.DAT", files::OpenMode::IO).ok()) fail("cannot open the registration list");
  SLS::Rec e;
  e.initialize();
  e.set(SLS::LS_FLNO, number);
  if (!ls.read(e).ok()) fail("the company is not listed");
  e.set(SLS::LS_HZKB, 1);
  if (!ls.rewrite(e).ok() || !ls.close().ok()) fail("cannot stamp the list entry");
}

std::optional<std::string> sticky_note(int slip) {
  for (auto& r : read_all<DFS::Rec>(DFS::decl(), path_of("DFS ")))
    if (r.get(DFS::FS_SLIP_NO) == slip) return utf8(r.get(DFS::FS_MEMO));
  return std::nullopt;
}

void put_sticky_note(int slip, std::string_view memo) {
  files::KeyedFile f(DFS::decl());
  if (f.open(path_of("DFS "), files::OpenMode::IO) != files::status::kOk) fail("cannot open the sticky notes");
  DFS::Rec note;
  note.initialize();
  note.set(DFS::FS_SLIP_NO, slip);
  note.set(DFS::FS_MEMO, sj(memo));
  const files::FileStatus st = f.write(note);
  // Written as new first; a slip that already has a note answers with a duplicate key, and its
  // note is then replaced. Any other status is a failure.
  if (!(st.ok() || (st == files::status::kDuplicateKey && f.rewrite(note).ok()))) fail("cannot write a sticky note");
  if (f.close() != files::status::kOk) fail("cannot close the sticky notes");
}

std::optional<std::vector<std::string>> descriptions(int main, int sub) {
  files::KeyedFile f(DTK::decl("DTK"));
  if (f.open(path_of("DTK "), files::OpenMode::Input) != files::status::kOk) return std::nullopt;
  DTK::Rec r;
  // Main account 103 with sub-account 7 has the key 103 * 1000 + 7 = 103007; sub 0 is the main
  // account itself.
  r.set(DTK::TK_KMCD, main * 1000LL + sub);
  std::optional<std::vector<std::string>> out;
  if (f.read(r) == files::status::kOk) {
    out.emplace();
    // All 40 places are returned, unused ones included, so an index in the result is always the
    // field number less one.
    for (int n = 1; n <= 40; ++n) out->push_back(utf8(r.get(DTK::TK_NAME.at(n))));
  }
  files::ignore(f.close(), "read only");
  return out;
}

void write_accounts(const std::vector<DKM::Rec>& recs) { write_file(DKM::decl(), "DKM ", recs); }

void put_account(const DKM::Rec& r) {
  files::KeyedFile f(DKM::decl());
  if (f.open(path_of("DKM "), files::OpenMode::IO) != files::status::kOk) fail("cannot open the account master");
  // The read fills the record it is given, so it works on a copy: `old` brings the key, and `r`
  // stays as the caller made it.
  DKM::Rec old = r;
  if ((f.read(old) == files::status::kOk ? f.rewrite(r) : f.write(r)) != files::status::kOk) fail("cannot write an account record");
  if (f.close() != files::status::kOk) fail("cannot close a file it wrote");
}

// Each amount alone still has 11 digits, but together they make 110,000,000,000, which has 12.
// Accounts 103 and 104 must exist.
void openings_past_eleven_digits() {
  for (const auto& [main, amount] : {std::pair{103, 60'000'000'000LL}, std::pair{104, 50'000'000'000LL}}) {
    const std::optional<DKM::Rec> a = account(main, 0);
    if (!a) fail("the fixture company has no account " + std::to_string(main));
    DKM::Rec r = *a;
    r.set(DKM::KM_KSZR, amount);
    put_account(r);
  }
}

// Fills both previous years from this year's figures, replacing what was there. The division drops
// fractions: 155 at 90 percent gives 13950 / 100 = 139. Only periods 1 to 14 are carried over,
// since 15 to 20 already lie in the following year.
void seed_previous_years(int percent_prev, int percent_prev2) {
  std::vector<DKM::Rec> recs = accounts();
  for (DKM::Rec& r : recs) {
    for (int j = 1; j <= 2; ++j) {
      const std::int64_t pct = j == 1 ? percent_prev : percent_prev2;
      r.set(DKM::KM_ZSKR.at(j), r.get_int(DKM::KM_KSZR) * pct / 100);
      r.set(DKM::KM_ZSKS.at(j), r.get_int(DKM::KM_KSZS) * pct / 100);
      for (int p = 1; p <= 14; ++p) {
        r.set(DKM::KM_ZZKR(j, p), r.get_int(DKM::KM_TTKR.at(p)) * pct / 100);
        r.set(DKM::KM_ZZKS(j, p), r.get_int(DKM::KM_TTKS.at(p)) * pct / 100);
      }
    }
  }
  write_accounts(recs);
}

// The main account must exist and is itself stored again, with the switch that says it has
// sub-accounts.
void put_sub_accounts(int main, const std::vector<std::pair<int, const char*>>& subs) {
  std::optional<DKM::Rec> found = account(main, 0);
  if (!found) fail("no account " + std::to_string(main));
  DKM::Rec m = *found;
  m.set(DKM::KM_HJKB, 1);
  put_account(m);
  for (auto [sub, name] : subs) {
    // A sub-account starts as a copy of its main account, so whatever is not set below, balances
    // and totals included, is the main account's.
    DKM::Rec s = m;
    s.set(DKM::KM_HJCD, sub);
    s.set(DKM::KM_HJKB, 2);
    s.set(DKM::KM_NAM, sj(name));
    s.set(DKM::KM_RNAM, sj(name));
    put_account(s);
  }
}

void write_descriptions(int main, int sub, const std::vector<std::string>& texts) {
  files::KeyedFile f(DTK::decl("DTK"));
  const std::string path = path_of("DTK ");
  // Makes the file when it is missing, so this works on a company that has no descriptions yet.
  files::FileStatus st = f.open_or_make(path, files::OpenMode::IO);
  if (st != files::status::kOk) fail("cannot open " + path);
  DTK::Rec r;
  r.initialize();
  r.set(DTK::TK_KMCD, main * 1000LL + sub);
  add_descriptions(r, texts);
  st = f.write(r);
  // The whole record is replaced, and it was initialised above, so earlier texts beyond the number
  // given now are gone too.
  if (st == files::status::kDuplicateKey) st = f.rewrite(r);
  if (st != files::status::kOk) fail("cannot write the descriptions of " + std::to_string(main));
  if (f.close() != files::status::kOk) fail("cannot close a file it wrote");
}

// Only builds the record; fields without a parameter, such as tax, stay as initialised. `kmcd` is
// the account the posting belongs to and `tkmc` the one on the other side, both as main * 1000 +
// sub.
DMT::Rec posting(int kind, int slip, int line, int sub, std::int64_t kmcd, std::int64_t tkmc, std::int64_t amount,
                 std::int64_t date) {
  DMT::Rec r;
  r.initialize();
  r.set(DMT::MT_KMCD, kmcd);
  r.set(DMT::MT_SWDT, date);
  r.set(DMT::MT_KIND, kind);
  r.set(DMT::MT_SWNO, slip);
  r.set(DMT::MT_LNNO, line);
  r.set(DMT::MT_LNSUB, sub);
  r.set(DMT::MT_TKMC, tkmc);
  r.set(DMT::MT_AMOUNT, amount);
  return r;
}

DMT::Rec posting_line(int side, int slip, int line, std::int64_t date, std::int64_t account, std::int64_t counter,
                      std::int64_t amount, std::string_view text) {
  DMT::Rec r = posting(side, slip, line, 0, account, counter, amount, date);
  r.set(DMT::MT_DESC1, sj(text));
  return r;
}

// Leaves the accounts' period totals alone, which lets a test set up a journal that disagrees with
// them. post adds to the totals as it writes, and book_totals works them out again. A key already
// in the journal is a failure.
void put_postings(const std::vector<DMT::Rec>& recs) {
  files::KeyedFile f(DMT::decl());
  if (f.open(path_of("DMT "), files::OpenMode::IO) != files::status::kOk) fail("cannot open the journal");
  for (auto& r : recs)
    if (f.write(r) != files::status::kOk) fail("cannot write the posting " + describe(r));
  if (f.close() != files::status::kOk) fail("cannot close a file it wrote");
}

// Writes journal and account totals together through the program's own posting code. An entry that
// fails throws before the commit at the end is reached.
void post(const std::vector<Entry>& entries) {
  const DJM::Rec jm = company_master();
  files::KeyedFile mt(DMT::decl());
  files::KeyedFile km(DKM::decl());
  if (mt.open(path_of("DMT "), files::OpenMode::IO) != files::status::kOk) fail("cannot open the journal");
  if (km.open(path_of("DKM "), files::OpenMode::IO) != files::status::kOk) fail("cannot open the account master");
  journal::AccountTotals totals(km, jm);
  std::string problem;
  // Keeps only the first problem of an entry, as later ones may merely follow from it.
  auto report = [&problem](const journal::TotalsProblem& p, journal::TotalsOp) {
    if (problem.empty())
      problem = "account " + std::to_string(p.main) + "-" + std::to_string(p.sub) + " status " + std::string(p.status.str());
  };
  // Each entry as the entry screens write one (taken back whole when it fails or names an account
  // that has no record), all of them committed together.
  for (const Entry& e : entries) {
    // One entry is two postings with the accounts exchanged: side 0 belongs to the debit account
    // and side 1 to the credit account, with the same slip, line, date and amount.
    const std::vector<DMT::Rec> lines = {posting_line(0, e.slip, e.line, e.date, e.debit, e.credit, e.amount, e.description),
                                         posting_line(1, e.slip, e.line, e.date, e.credit, e.debit, e.amount, e.description)};
    problem.clear();
    journal::EntryPostings entry(mt, totals);
    const journal::EntryPostings::Failure f = entry.write_entry({}, lines, report);
    if (f.what == journal::EntryPostings::Failure::TooWide) {
      // An entry the screens refuse because it would carry a total past its 11 digits is what a
      // journal brought from elsewhere may hold (the books and the recovery are tested on such
      // journals): it goes in posting by posting, each total keeping its low digits.
      for (const DMT::Rec& p : lines)
        if (!journal::post(mt, totals, p, [&](const journal::TotalsProblem& pr) { report(pr, journal::TotalsOp::Add); }).ok())
          fail("cannot post " + describe(p));
    } else if (!f.ok()) {
      fail("cannot post " + describe(f.posting) + " status " + std::string(f.status.str()));
    }
    if (problem.empty()) continue;
    // An entry can be written and still have reported a problem with an account; it is then undone
    // before the error is thrown.
    if (f.ok() && !entry.undo()) fail("cannot take back " + describe(lines[0]));
    fail("cannot post " + describe(lines[0]) + ": " + problem);
  }
  if (!files::commit_all().ok()) fail("cannot commit the entries");
  if (mt.close() != files::status::kOk) fail("cannot close a file it wrote");
  if (km.close() != files::status::kOk) fail("cannot close a file it wrote");
}

// Works the totals out again from the journal and compares them with the stored ones for 20
// periods and both sides. An empty result means they agree; a difference reads like "103000 period
// 3 debit 500 != 700", stored total first.
std::vector<std::string> totals_mismatches() {
  const DJM::Rec jm = company_master();
  std::vector<journal::PostingFacts> facts;
  for (const DMT::Rec& p : postings()) facts.push_back(journal::facts_of(p));
  // code -> the totals its postings make, as the re-aggregation books them
  std::map<std::int64_t, journal::PeriodTotals> sums;
  for (auto& [code, totals] : journal::posting_sums(facts, jm)) sums[code] = totals;
  std::vector<std::string> out;
  std::map<std::int64_t, bool> seen;
  for (const DKM::Rec& a : accounts()) {
    const std::int64_t code = a.get_int(DKM::KM_KMCD);
    seen[code] = true;
    auto it = sums.find(code);
    for (int period = 1; period <= 20; ++period)
      for (int side = 0; side <= 1; ++side) {
        const Decimal stored = journal::stored_total(a, period, side == 0);
        // An account without postings is compared with zero, so a total left over in it is
        // reported as well.
        const Decimal sum = it == sums.end() ? Decimal() : it->second[period][side];
        if (stored != sum)
          out.push_back(std::to_string(code) + " period " + std::to_string(period) + (side ? " credit " : " debit ") +
                        stored.str() + " != " + sum.str());
      }
  }
  // The loop above goes by the account records, so codes that occur only in the journal are looked
  // for here. Those whose totals are all zero are passed over.
  for (auto& [code, totals] : sums) {
    if (seen.count(code)) continue;
    bool any = false;
    for (int period = 1; period <= 20; ++period) any = any || !totals[period][0].is_zero() || !totals[period][1].is_zero();
    if (any) out.push_back(std::to_string(code) + " has postings but no record");
  }
  return out;
}

// Sets the totals instead of adding to them, so it can be repeated with the same result, and
// accounts without postings go back to zero. The journal is only read.
void book_totals() {
  const DJM::Rec jm = company_master();
  files::KeyedFile km(DKM::decl()), mt(DMT::decl());
  if (!mt.open(path_of("DMT "), files::OpenMode::Input).ok() || !km.open(path_of("DKM "), files::OpenMode::IO).ok())
    throw std::runtime_error("book_totals: the journal or the account master does not open");
  std::vector<journal::PostingFacts> facts;
  std::vector<DKM::Rec> accounts;
  if (!journal::read_postings(mt, facts).ok() || !journal::read_accounts(km, accounts).ok())
    throw std::runtime_error("book_totals: the journal or the account master cannot be read");
  files::ignore(mt.close(), "opened for input");
  std::map<std::int64_t, journal::PeriodTotals> sums;
  for (auto& [code, t] : journal::posting_sums(facts, jm)) sums[code] = t;
  for (DKM::Rec& a : accounts) {
    const auto it = sums.find(a.get_int(DKM::KM_KMCD));
    const journal::PeriodTotals t = it == sums.end() ? journal::PeriodTotals{} : it->second;
    for (int period = 1; period <= 20; ++period) {
      a.set(DKM::KM_TTKR.at(period), t[static_cast<std::size_t>(period)][0]);
      a.set(DKM::KM_TTKS.at(period), t[static_cast<std::size_t>(period)][1]);
    }
    if (!km.rewrite(a).ok()) throw std::runtime_error("book_totals: an account cannot be rewritten");
  }
  if (!km.close().ok()) throw std::runtime_error("book_totals: the account master does not close");
}

// Gives kind, slip, line and sub-line, then account/counter account and amount: "0-00012-01-0
// 103000/104000 5000 tax 0" and so on. The casts make the arguments fit %lld whatever integer type
// get_int returns.
std::string describe(const DMT::Rec& p) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%lld-%05lld-%02lld-%lld %06lld/%06lld %lld tax %lld z %04lld sn %lld/%lld y%lld f%lld",
                (long long)p.get_int(DMT::MT_KIND), (long long)p.get_int(DMT::MT_SWNO),
                (long long)p.get_int(DMT::MT_LNNO), (long long)p.get_int(DMT::MT_LNSUB),
                (long long)p.get_int(DMT::MT_KMCD), (long long)p.get_int(DMT::MT_TKMC),
                (long long)p.get_int(DMT::MT_AMOUNT), (long long)p.get_int(DMT::MT_TAX_AMOUNT),
                (long long)p.get_int(DMT::MT_ZKBN), (long long)p.get_int(DMT::MT_SNKB),
                (long long)p.get_int(DMT::MT_TSNK), (long long)p.get_int(DMT::MT_YKFLG),
                (long long)p.get_int(DMT::MT_FSFLG));
  return buf;
}

DKM::Rec account_record(int main, int sub, int external, std::string_view name, std::string_view short_name, int side,
                        int kind) {
  DKM::Rec r = accounts::new_account(main, sub);
  r.set(DKM::KM_GBCD, external);
  // A negative `kind` leaves the switch to the default for the sub-account number.
  r.set(DKM::KM_HJKB, kind >= 0 ? kind : accounts::default_account_switch(Decimal(sub)));
  r.set(DKM::KM_TSSW, side);
  r.set(DKM::KM_NAM, sj(name));
  r.set(DKM::KM_RNAM, sj(short_name.empty() ? name : short_name));
  return r;
}

SNR::Rec model_account(const DKM::Rec& a) {
  SNR::Rec m = accounts::new_model_account(a.get_int(DKM::KM_SYCD),
                                           a.get_int(DKM::KM_HJCD));
  // Holds only while both layouts agree in their first 77 bytes; a field added or widened there in
  // one record would shift the rest. What follows keeps the values of the new model account.
  std::memcpy(m.data(), a.data(), 77);        // codes, switches, order, regimes 1 and 2, names
  return m;
}

SNR::Rec model_account(int main, int sub, int external, std::string_view name, std::string_view short_name) {
  SNR::Rec r = accounts::new_model_account(main, sub);
  r.set(SNR::NR_GBCD, external);
  // 2 marks a sub-account, the same value put_sub_accounts gives the accounts it makes.
  r.set(SNR::NR_KMSW, sub > 0 ? 2 : 0);
  r.set(SNR::NR_NAM, sj(name));
  r.set(SNR::NR_RNAM, sj(short_name.empty() ? name : short_name));
  return r;
}

std::vector<SNR::Rec> model_of(const std::vector<DKM::Rec>& accounts) {
  std::vector<SNR::Rec> out;
  for (const DKM::Rec& a : accounts) out.push_back(model_account(a));
  return out;
}

DTM::Rec description(int code, std::string_view text) {
  DTM::Rec r;
  r.set(DTM::TM_TKNO, code);
  r.set(DTM::TM_TEKI, sj(text));
  return r;
}

std::vector<DKT::Rec> asset_table(const std::vector<int>& codes) {
  std::vector<DKT::Rec> table;
  for (int code : codes) {
    DKT::Rec t;
    t.initialize();
    t.set(DKT::KT_KMCD, code);
    table.push_back(t);
  }
  return table;
}

// The amounts all derive from `cost`: 1,000,000 gives KS_ZTYOBOGK 500,000, three fields of 100,000
// and KS_TTYOBOGK 400,000, which is the first less one of the three. The divisions drop fractions,
// so 1,005 gives 502, 100 and 402.
DKS::Rec asset(int code, int number, std::int64_t cost) {
  DKS::Rec r;
  r.initialize();
  r.set(DKS::KS_CODE, code);
  r.set(DKS::KS_CODENO, number);
  r.set(DKS::KS_KOUZOU, sj("資産"));
  r.set(DKS::KS_NENGOKB, "@");
  r.set(DKS::KS_SYOKYAKUKB, 1);
  r.set(DKS::KS_TAIYONEN, 10);
  DKS::set_syorit(r, Decimal::from_scaled(100, 3));
  r.set(DKS::KS_SYUTOKUBI, 20200401);
  r.set(DKS::KS_SYUTOKUGK, cost);
  r.set(DKS::KS_ZTYOBOGK, cost / 2);
  r.set(DKS::KS_SYOKIKAN, 12);
  r.set(DKS::KS_FUTUUGK, cost / 10);
  r.set(DKS::KS_TOUKIGK, cost / 10);
  r.set(DKS::KS_TKEIHIGK, cost / 10);
  r.set(DKS::KS_TTYOBOGK, cost / 2 - cost / 10);
  r.set(DKS::KS_JIGYOWARI, 100);
  return r;
}

// Only builds the record, whereas write_descriptions stores one. Texts after the fortieth are
// dropped here too.
DTK::Rec account_descriptions(int main, int sub, const std::vector<std::string_view>& texts) {
  DTK::Rec r;
  r.initialize();
  r.set(DTK::TK_KMCD, main * 1000LL + sub);
  for (std::size_t i = 0; i < texts.size() && i < 40; ++i) r.set(DTK::TK_NAME.at(static_cast<int>(i) + 1), sj(texts[i]));
  return r;
}

void write_model(int business_type, const std::vector<SNR::Rec>& recs) {
  const std::string id = "SNR" + std::to_string(business_type);
  // Makes the folder itself, so a model can be written before any company exists.
  fs::create_directories("DATA");
  write_file(SNR::decl(id), id, recs);
}

std::vector<SNR::Rec> read_model(int business_type) {
  const std::string id = "SNR" + std::to_string(business_type);
  return read_all<SNR::Rec>(SNR::decl(id), path_of(id));
}

// The copy has a fixed name beside DATA, so there is one at a time: a second KeptData in the same
// folder replaces the first one's copy. Removing the old copy first keeps its files from mixing
// with the new ones.
KeptData::KeptData() : copy_("DATA.kept") {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove_all(copy_, ec);
  fs::copy("DATA", copy_, fs::copy_options::recursive, ec);
  if (ec) fail("cannot keep the data folder: " + ec.message());
}

// Both paths are relative, so the current folder must be the one in which the copy was made. The
// copy is not used up and can be put back repeatedly.
void KeptData::put_back() const {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Empties the folder first, so that files made since the copy do not survive; copying over them
  // would leave those behind.
  for (const auto& e : fs::directory_iterator("DATA", ec)) fs::remove_all(e.path(), ec);
  if (!ec) fs::copy(copy_, "DATA", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) fail("cannot put the data folder back: " + ec.message());
}

}  // namespace hrb::fixture
