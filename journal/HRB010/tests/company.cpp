/*
 * Builds a small company on disk for the tests and reads back what the screens have stored in it.
 * make_company writes the control file first, then the system files, the masters, an empty journal
 * and an empty sticky-note file. The put_ functions change those files and the reading functions
 * go to them again at each call, so make_company has to run before either. The state shared
 * between them is in the files, partly under DATA in the working directory, and not in variables.
 * totals_mismatches checks the result as a whole by adding up the journal afresh and comparing it
 * with the totals kept in the account records.
 */
#include "company.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <stdexcept>

#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/dfs.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/scms.h"
#include "common/records/szr.h"
#include "journal/common/posting.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/text/text.h"

namespace hrb::jtest {

namespace {

namespace fs = std::filesystem;

// A failure of the file layer ends the setup (a test reports the exception).
void need(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("company fixture: " + what);
}

std::string path_of(std::string_view id) {
  common::FileIds ids;
  return ids.path(id);
}

// The rows of a text source of the installation (tab-separated, "#" comments, a header line).
std::vector<std::vector<std::string>> source(const std::string& name) {
  std::ifstream in(fs::path(HRB_SOURCE_DIR) / "install" / "data" / name);
  need(bool(in), "no source " + name);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    // A source saved with CR LF line ends reads the same as one with LF; without this the CR would
    // stay in the last cell, and a blank line would count as a row.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // The header is the first line that is neither blank nor a comment, so comments may stand
    // above it.
    if (header) {
      header = false;
      continue;
    }
    // Splitting with getline yields no cell after a trailing tab, so a row can be shorter than its
    // header. n and t therefore check the index.
    std::vector<std::string> cells;
    std::stringstream s(line);
    std::string c;
    while (std::getline(s, c, '\t')) cells.push_back(c);
    rows.push_back(cells);
  }
  return rows;
}

// A missing or empty cell counts as 0; text that does not start with a number makes std::stoll
// throw and ends the setup.
long long n(const std::vector<std::string>& row, std::size_t i) {
  return i < row.size() && !row[i].empty() ? std::stoll(row[i]) : 0;
}
std::string t(const std::vector<std::string>& row, std::size_t i) { return i < row.size() ? sj(row[i]) : std::string(); }

template <class Rec>
void write_all(const files::FileDecl& decl, const std::string& path, const std::vector<Rec>& recs) {
  // An empty list still creates the file, with no records in it; the journal and the sticky notes
  // start that way.
  need(!path.empty(), "no path for " + decl.id);
  files::KeyedFile f(decl);
  need(f.open(path, files::OpenMode::Output) == "00", "cannot make " + path);
  for (const Rec& r : recs) need(f.write(r) == "00", "cannot write " + path);
  f.close();
}

using testing::read_all;

bool exists(const std::string& cp932_path) {
  std::string p = to_utf8(cp932_path);
  // Done after the conversion to UTF-8 on purpose: in CP932 the byte of a backslash can also be
  // the second half of a double-byte character, and replacing it there would spoil the name.
  for (char& c : p)
    if (c == '\\') c = '/';
  return fs::exists(p);
}

// Record 1 carries the number of the company to work on. This also makes the DATA directory, which
// system_files and the company list write into, so it has to come first.
void write_control(int number) {
  fs::create_directories("DATA");
  files::RelativeFile f(CMK::kSize);
  CMK::Rec r;
  r.initialize();
  r.set(CMK::CMK_FILE_NO, number);
  r.set(CMK::CMK_RUN_FLAG, 0);
  need(f.open(common::kControlFile, files::OpenMode::Output) == "00", "control file");
  need(f.write(1, r.data()) == "00", "control record");
  f.close();
}

// Each file is written only when absent. A second make_company in the same directory keeps them as
// they are, while it writes the company's own files anew.
void system_files() {
  if (!exists("DATA\\S0000CMS.DAT")) {
    SCMS::Rec m;
    m.initialize();
    m.set(SCMS::CMS_KEY, 1);
    write_all<SCMS::Rec>(SCMS::decl(), "DATA\\S0000CMS.DAT", {m});
  }
  if (!exists("DATA\\S0000ZR.DAT")) {
    std::vector<SZR::Rec> rates;
    for (auto& row : source("szr.tsv")) {
      SZR::Rec z;
      z.initialize();
      z.set(SZR::ZR_ZKBN, n(row, 0));
      z.set(SZR::ZR_NAME, t(row, 1));
      std::string rate = row.size() > 2 ? row[2] : "0";
      // The point is dropped and nothing is scaled: "7.80" becomes 780 but "7.8" becomes 78, so
      // the rates in the source need the same number of decimals.
      rate.erase(std::remove(rate.begin(), rate.end(), '.'), rate.end());
      z.set(SZR::ZR_ZEIRITU, std::stoll(rate));
      z.set(SZR::ZR_MARK, t(row, 3));
      z.set(SZR::ZR_ZKBNNM2, t(row, 4));
      rates.push_back(z);
    }
    write_all(SZR::decl("SZR"), "DATA\\S0000ZR.DAT", rates);
  }
}

// The type selects the source, for example snr1.tsv for 1. Cells are taken by position, so the
// column order of the source must match the numbers here.
std::vector<DKM::Rec> model_accounts(int type) {
  std::vector<DKM::Rec> out;
  for (auto& row : source("snr" + std::to_string(type) + ".tsv")) {
    DKM::Rec r;
    r.initialize();
    r.set(DKM::KM_SYCD, n(row, 0));
    r.set(DKM::KM_HJCD, n(row, 1));
    r.set(DKM::KM_GBCD, n(row, 2));
    r.set(DKM::KM_NAM, t(row, 3));
    r.set(DKM::KM_RNAM, t(row, 4));
    r.set(DKM::KM_HJKB, n(row, 5));
    r.set(DKM::KM_TSSW, n(row, 6));
    r.set(DKM::KM_BUSW, n(row, 7));
    r.set(DKM::KM_NJKB, n(row, 8));
    r.set(DKM::KM_YMD1, n(row, 9));
    r.set(DKM::KM_RZK1, n(row, 10));
    r.set(DKM::KM_SZK1, n(row, 11));
    r.set(DKM::KM_YMD2, n(row, 12));
    r.set(DKM::KM_RZK2, n(row, 13));
    r.set(DKM::KM_SZK2, n(row, 14));
    r.set(DKM::KM_YMD3, n(row, 15));
    r.set(DKM::KM_RZK3, n(row, 16));
    r.set(DKM::KM_SZK3, n(row, 17));
    r.set(DKM::KM_ZNIKBN, 0);
    out.push_back(r);
  }
  return out;
}

}  // namespace

DJM::Rec make_company(const CompanyOptions& o) {
  write_control(o.number);
  system_files();
  // Both calendars mean the same year: 6 plus the JM_NENDIF of 2018 is 2024. It is a leap year,
  // hence the 29 in the month ends below.
  const int year = o.calendar == 1 ? 6 : 2024;
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_KEY, 1);
  jm.set(DJM::JM_JCOD, 123);
  jm.set(DJM::JM_JKBN, 1);
  jm.set(DJM::JM_NAME, sj("山田商店"));
  jm.set(DJM::JM_RNAM, sj("山田商店"));
  jm.set(DJM::JM_RKBN, o.calendar);
  jm.set(DJM::JM_NENGOUNM, sj("令和"));
  jm.set(DJM::JM_NENDIF, 2018);
  // Packs a date as year, month, day: 2024, 4, 30 gives 20240430, and year 6 gives 60430.
  auto date = [](long long y, int m, int d) { return Decimal(y * 10000 + m * 100 + d); };
  jm.set(DJM::JM_KYMD, date(year, 1, 1));
  static const int ends[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) jm.set(DJM::JM_SYMD.at(m), date(year, m, ends[m - 1]));
  jm.set(DJM::JM_SYMD.at(13), date(year, 12, 31));
  // Day 99 places this entry after every real day of December, so the fourteen ends stay in
  // ascending order after the repeated 12/31.
  jm.set(DJM::JM_SYMD.at(14), date(year, 12, 99));
  static const int next_ends[6] = {31, 28, 31, 30, 31, 30};
  // Entries 15 to 20 are January to June of the next year: m = 1 gives entry 15 with 20250131, m =
  // 6 entry 20 with 20250630. They complete the twenty periods that totals_mismatches goes
  // through.
  for (int m = 1; m <= 6; ++m) jm.set(DJM::JM_SYMD.at(14 + m), date(year + 1, m, next_ends[m - 1]));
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
  // The second code is 3, not 2, so a department's code differs from its position in the table.
  jm.set(DJM::JM_BUMONCD.at(2), 3);
  jm.set(DJM::JM_BUMONNM.at(2), sj("支店"));
  write_all<DJM::Rec>(DJM::decl(), path_of("DJM "), {jm});

  write_all(DKM::decl(), path_of("DKM "), model_accounts(o.business_type));
  std::vector<DTM::Rec> tm;
  for (auto& row : source("st1.tsv")) {
    DTM::Rec r;
    r.set(DTM::TM_TKNO, n(row, 0));
    r.set(DTM::TM_TEKI, t(row, 1));
    tm.push_back(r);
  }
  write_all(DTM::decl("DTM"), path_of("DTM "), tm);
  std::vector<DTK::Rec> tk;
  for (auto& row : source("st2" + std::to_string(o.business_type) + ".tsv")) {
    DTK::Rec r;
    r.initialize();
    // The key joins main and sub account: 103 and 1 give 103001.
    r.set(DTK::TK_KMCD, n(row, 0) * 1000 + n(row, 1));
    // Cells 3 to 42 fill names 1 to 40; cell 2 is not used and cells beyond 42 are ignored.
    for (std::size_t i = 3; i < row.size() && i < 43; ++i) r.set(DTK::TK_NAME.at(static_cast<int>(i - 2)), sj(row[i]));
    tk.push_back(r);
  }
  write_all(DTK::decl("DTK"), path_of("DTK "), tk);
  write_all<DMT::Rec>(DMT::decl(), path_of("DMT "), {});
  write_all<DFS::Rec>(DFS::decl(), path_of("DFS "), {});

  SLS::Rec ls;
  ls.initialize();
  ls.set(SLS::LS_FLNO, o.number);
  ls.set(SLS::LS_JCOD, 123);
  ls.set(SLS::LS_RNAM, sj("山田商店"));
  ls.set(SLS::LS_NAME, sj("山田商店"));
  ls.set(SLS::LS_HZKB, o.save_mark);
  ls.set(SLS::LS_DELKB, 0);
  write_all<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT", {ls});
  return jm;
}

std::vector<DMT::Rec> postings() { return read_all<DMT::Rec>(DMT::decl(), path_of("DMT ")); }
std::vector<DKM::Rec> accounts() { return read_all<DKM::Rec>(DKM::decl(), path_of("DKM ")); }

// Sub 0 asks for the main account's own record.
std::optional<DKM::Rec> account(int main, int sub) {
  for (auto& r : accounts())
    if (r.get(DKM::KM_SYCD) == main && r.get(DKM::KM_HJCD) == sub) return r;
  return std::nullopt;
}

DJM::Rec company_master() {
  auto all = read_all<DJM::Rec>(DJM::decl(), path_of("DJM "));
  return all.empty() ? DJM::Rec() : all.front();
}

std::optional<SLS::Rec> list_entry(int number) {
  for (auto& r : read_all<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT"))
    if (r.get(SLS::LS_FLNO) == number) return r;
  return std::nullopt;
}

// No value means the slip has no record in the file; a record with a blank memo gives an empty
// string instead.
std::optional<std::string> sticky_note(int slip) {
  for (auto& r : read_all<DFS::Rec>(DFS::decl(), path_of("DFS ")))
    if (r.get(DFS::FS_SLIP_NO) == slip) return to_utf8(text::rtrim(r.get(DFS::FS_MEMO)));
  return std::nullopt;
}

void put_account(const DKM::Rec& r) {
  files::KeyedFile f(DKM::decl());
  need(f.open(path_of("DKM "), files::OpenMode::IO) == "00", "account master");
  // The read needs the key in its buffer and overwrites the rest, so it works on a copy and r
  // stays intact for the rewrite or write that follows.
  DKM::Rec old = r;
  need((f.read(old) == "00" ? f.rewrite(r) : f.write(r)) == "00", "account record");
  f.close();
}

// The main account must already exist. It is marked 1 in KM_HJKB and its subs 2, and each sub
// starts as a copy of it, so settings such as the tax codes carry over.
void put_sub_accounts(int main, const std::vector<std::pair<int, const char*>>& subs) {
  DKM::Rec m = *account(main, 0);
  m.set(DKM::KM_HJKB, 1);
  put_account(m);
  for (auto [sub, name] : subs) {
    DKM::Rec s = m;
    s.set(DKM::KM_HJCD, sub);
    s.set(DKM::KM_HJKB, 2);
    s.set(DKM::KM_NAM, sj(name));
    s.set(DKM::KM_RNAM, sj(name));
    put_account(s);
  }
}

// Only the journal is changed: the totals in the account records and JM_SWNO stay as they were, so
// totals_mismatches can report differences for postings put in this way.
void put_postings(const std::vector<DMT::Rec>& recs) {
  files::KeyedFile f(DMT::decl());
  need(f.open(path_of("DMT "), files::OpenMode::IO) == "00", "journal");
  for (auto& r : recs) need(f.write(r) == "00", "posting " + describe(r));
  f.close();
}

// Kind 0 is the debit side and 1 the credit side. Accounts are main * 1000 + sub, as in 734000. A
// slip line takes two calls, with kind and the two accounts swapped and the same amount.
DMT::Rec posting(int kind, int slip, int line, int sub, std::int64_t kmcd, std::int64_t tkmc, std::int64_t amount,
                 std::int64_t date) {
  DMT::Rec r;
  r.initialize();
  r.set(DMT::MT_KMCD, Decimal(static_cast<long long>(kmcd)));
  r.set(DMT::MT_SWDT, Decimal(static_cast<long long>(date)));
  r.set(DMT::MT_KIND, kind);
  r.set(DMT::MT_SWNO, slip);
  r.set(DMT::MT_LNNO, line);
  r.set(DMT::MT_LNSUB, sub);
  r.set(DMT::MT_TKMC, Decimal(static_cast<long long>(tkmc)));
  r.set(DMT::MT_AMOUNT, Decimal(static_cast<long long>(amount)));
  return r;
}

std::vector<std::string> totals_mismatches() {
  const DJM::Rec jm = company_master();
  // (account code, period, side) -> sum of the postings
  std::map<std::tuple<std::int64_t, int, int>, Decimal> sums;
  for (const DMT::Rec& p : postings()) {
    const std::int64_t code = p.get(DMT::MT_KMCD).to_int();
    const int period = journal::period_of(p.get(DMT::MT_SWDT).to_int(), jm);
    const int side = static_cast<int>(p.get(DMT::MT_KIND).to_int());
    sums[{code, period, side}] += p.get(DMT::MT_AMOUNT);
    // A posting to a sub-account counts for its main account too: 103002 also adds to 103000. A
    // code ending in 000 is already the main account and must not be added twice.
    if (code % 1000 != 0) sums[{code / 1000 * 1000, period, side}] += p.get(DMT::MT_AMOUNT);
  }
  std::vector<std::string> out;
  std::map<std::int64_t, bool> seen;
  for (const DKM::Rec& a : accounts()) {
    const std::int64_t code = a.get(DKM::KM_KMCD).to_int();
    seen[code] = true;
    for (int period = 1; period <= 20; ++period)
      for (int side = 0; side <= 1; ++side) {
        const Decimal stored = journal::stored_total(a, period, side == 0);
        auto it = sums.find({code, period, side});
        // No postings count as zero, so a stored total that nothing in the journal supports is
        // reported as well.
        const Decimal sum = it == sums.end() ? Decimal() : it->second;
        if (stored != sum)
          out.push_back(std::to_string(code) + " period " + std::to_string(period) + (side ? " credit " : " debit ") +
                        stored.str() + " != " + sum.str());
      }
  }
  // The loop above sees only accounts that have a record; this one finds postings whose account
  // has none, with one message for each period and side that does not sum to zero.
  for (auto& [key, sum] : sums)
    if (!seen.count(std::get<0>(key)) && !sum.is_zero()) out.push_back(std::to_string(std::get<0>(key)) + " has postings but no record");
  return out;
}

// A posting of 700 on slip 1 starts "0-00001-00-0 734000/100000 700". The date is not part of the
// text.
std::string describe(const DMT::Rec& p) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%lld-%05lld-%02lld-%lld %06lld/%06lld %lld tax %lld z %04lld sn %lld/%lld y%lld f%lld",
                (long long)p.get(DMT::MT_KIND).to_int(), (long long)p.get(DMT::MT_SWNO).to_int(),
                (long long)p.get(DMT::MT_LNNO).to_int(), (long long)p.get(DMT::MT_LNSUB).to_int(),
                (long long)p.get(DMT::MT_KMCD).to_int(), (long long)p.get(DMT::MT_TKMC).to_int(),
                (long long)p.get(DMT::MT_AMOUNT).to_int(), (long long)p.get(DMT::MT_TAX_AMOUNT).to_int(),
                (long long)p.get(DMT::MT_ZKBN).to_int(), (long long)p.get(DMT::MT_SNKB).to_int(),
                (long long)p.get(DMT::MT_TSNK).to_int(), (long long)p.get(DMT::MT_YKFLG).to_int(),
                (long long)p.get(DMT::MT_FSFLG).to_int());
  return buf;
}

}  // namespace hrb::jtest
