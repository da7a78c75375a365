// The company fixture of the screen tests, the scenario seeds and the benchmarks: a current
// company made through the file layer in the current folder (an installation made by mkinstall,
// such as the harness's), entries posted into its journal with their totals, readers of what the
// screens wrote, and the check that the account totals are the sums of the postings.
//
//   testing::Harness h;
//   fixture::make_company({.taxation = 2, .entry = 2});    // accounts and descriptions from the models
//   fixture::post({{.slip = 1, .date = 20240415, .debit = 734000, .credit = 100000, .amount = 10000}});
//   h.open("HRB010.DLL", "HRB010");
//   ...
//   EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
//
// Texts are UTF-8 here.  Every failure of the file layer, and a missing installation file, throws
// std::runtime_error: the test (or program) ends there with the reason, never on half a company.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/dmt.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/sls.h"
#include "common/records/snr.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/keyed_records.h"

namespace hrb::fixture {

struct CompanyOptions {
  int business_type = 1;     // JM-BUSINESS-TYPE: the models the company is made from
  int taxation = 2;          // JM-KZKB: 0 none, 1 exempt, 2 standard, 3 simplified
  int entry = 2;             // JM-SNKB: 0 none, 1 tax included, 2 tax excluded
  int rounding = 1;          // JM-HASU: 1 down, 2 up, 3 half up
  int bookkeeping = 1;       // JM-KEIRIKB: 1 tax-exclusive, 2 tax-inclusive
  int simple_entry = 2;      // JM-KAINYUKB: 1 normal entry, 2 with intervention
  int calendar = 2;          // JM-RKBN: 1 era years, 2 western years
  int save_mark = 1;         // JM-HZKB
  int number = 1;            // company file number (the control file makes it current)
  int code = 0;              // JM-JCOD (0: 100 + number)
  std::string name = "山田商店";
  // false: the company master, an empty account master and per-account descriptions only (the
  // files an account screen's test fills itself); true: also the accounts and descriptions of
  // the installation's models, an empty journal and sticky-note file, the registration list.
  bool from_models = true;
  bool master = true;        // false: no company master record (the company is current all the same)
  int year = 2024;           // the fiscal year, western (2019: the year of the rate change)
};

// Fiscal year 2024 (or o.year): periods 1-12 the months, 13 the year end, 14 20241299, 15-20
// January to June 2025.  An era-year company (calendar 1) keeps the same dates with the era year
// (R6 = 0006).
// Returns the company master record (written unless options.master is false).
DJM::Rec make_company(const CompanyOptions& o = {});
// Record 1 of the control file names company `number` current (0: none); the rest of the record
// is kept.  The number it names (-1 when it cannot be read).
void set_current(int number);
void no_company();                                    // set_current(0)
int current_company();
// Record 1's save location (CMK-DEV: "A", "E:\\SAVE"), written with the rest of the record kept,
// and read.
void set_save_location(std::string_view location);
std::string save_location();

// ---- the current company's files
DJM::Rec company_master();                            // blank when there is none
std::vector<DKM::Rec> accounts();
std::optional<DKM::Rec> account(int main, int sub);
std::vector<DMT::Rec> postings();
std::optional<SLS::Rec> list_entry(int number = 1);
// The current company (number `number` in the list) stamped saved as the company data save
// stamps it, from outside any screen: JM-HZKB and LS-HZKB 1, each committed.
void mark_saved(int number = 1);
// The current company's master changed as another program changes it, through a handle of its
// own: record 1 read, `change` run on it, rewritten and committed.
void change_master(const std::function<void(DJM::Rec&)>& change);
std::optional<std::string> sticky_note(int slip);     // UTF-8, trimmed
void put_sticky_note(int slip, std::string_view memo); // UTF-8; replaces the slip's note
std::optional<std::vector<std::string>> descriptions(int main, int sub);   // 40 texts, trimmed

// Replaces the account master by these records; replaces or adds one record; gives a main
// account sub-accounts (code and name).
void write_accounts(const std::vector<DKM::Rec>& recs);
void put_account(const DKM::Rec& r);
void put_sub_accounts(int main, const std::vector<std::pair<int, const char*>>& subs);
// Gives accounts 103 and 104 debit opening balances of 60 and 50 billion yen: a total over both
// needs more than the 11 digits a figure holds.
void openings_past_eleven_digits();
// Fills both earlier years of every account from the current year, as if the books had been
// kept the same way before: year j (1 前期, 2 前々期) takes the current opening pair and the
// totals of periods 1-14 at percent[j-1] percent (truncated).
void seed_previous_years(int percent_prev, int percent_prev2);
// Writes or replaces an account's descriptions (texts 1, 2 ...).
void write_descriptions(int main, int sub, const std::vector<std::string>& texts);

// ---- entries
// A posting as another entry screen stores it: kind 0 debit (account kmcd, counter account tkmc)
// or 1 credit, slip, line, sub-posting, amount, date; tax fields zero.
DMT::Rec posting(int kind, int slip, int line, int sub, std::int64_t kmcd, std::int64_t tkmc, std::int64_t amount,
                 std::int64_t date);
// Writes postings straight into the journal, totals untouched (a test of what a screen makes of
// a journal, or of the totals check itself).
void put_postings(const std::vector<DMT::Rec>& recs);
// Posts whole journal lines: each line's debit and credit postings (tax fields zero) written, and
// the accounts' period totals raised by them, so that totals_mismatches() stays empty; each line
// as the entry screens write an entry (journal::EntryPostings::write_entry), all committed
// together.  A line the screens would refuse for a total it carries past its 11 digits goes in
// all the same, its totals keeping their low digits (a journal brought from elsewhere).  A
// posting the journal already holds, or an account that has no record, throws.
struct Entry {
  int slip;
  std::int64_t date;
  std::int64_t debit;        // account codes (main * 1000 + sub)
  std::int64_t credit;
  std::int64_t amount;
  std::string description = {};
  int line = 0;              // the line of the slip (0: a single-line entry; 1, 2 ... a slip's lines)
};
void post(const std::vector<Entry>& entries);

// The differences between the stored period totals and the sums of the postings: for every
// account and period 1-20, debit and credit (a sub-account's postings count for its main account
// too).  Empty when they agree.
std::vector<std::string> totals_mismatches();
// Every account's period totals set to the sums of its postings (for data written posting by
// posting without its totals, such as a benchmark's large journal).
void book_totals();
// The fields of a posting as a short text: "0-00001-00-0 501000/101000 10000 tax 0 z 0000 sn 0/0 y0 f0".
std::string describe(const DMT::Rec& p);

// ---- records
// A new account record: code, external code, account switch (KM-HJKB; -1: the default for a main
// or sub-account), side, names (the short name the name when empty).
DKM::Rec account_record(int main, int sub, int external, std::string_view name, std::string_view short_name = {},
                        int side = 0, int kind = -1);
// An account model record: of an account (the bytes the two layouts share), or new.
SNR::Rec model_account(const DKM::Rec& account);
SNR::Rec model_account(int main, int sub, int external, std::string_view name, std::string_view short_name = {});
std::vector<SNR::Rec> model_of(const std::vector<DKM::Rec>& accounts);
// A general description and an account's description texts (1, 2 ...).
DTM::Rec description(int code, std::string_view text);
DTK::Rec account_descriptions(int main, int sub, const std::vector<std::string_view>& texts);
// A fixed asset of the register: asset `number` of the asset account `code`, 資産 by name, straight
// line over 10 years (rate 0.100), bought 2020-04-01 (a western date) for `cost`, wholly used for
// the business, with the figures of a whole year: the opening book value cost / 2, the year's
// depreciation cost / 10 (all of it an expense), the closing book value what remains.
DKS::Rec asset(int code, int number, std::int64_t cost);
// The fixed-asset table's records of `codes` (the rest of each record blank, its amount zero).
std::vector<DKT::Rec> asset_table(const std::vector<int>& codes);
// One posting of a journal line with its description: side 0 debit, 1 credit.
DMT::Rec posting_line(int side, int slip, int line, std::int64_t date, std::int64_t account, std::int64_t counter,
                      std::int64_t amount, std::string_view text);

// ---- the installation's account models (SNR1-SNR4)
void write_model(int business_type, const std::vector<SNR::Rec>& recs);
std::vector<SNR::Rec> read_model(int business_type);

// ---- files
// The data folder ("DATA") as it stands now, kept aside, and put back whole by put_back(): for a
// test that sweeps a fault over every position of one action, run again and again on the same
// company (every file of the folder closed meanwhile), a copy being far quicker than the company
// made anew.
class KeptData {
 public:
  KeptData();
  void put_back() const;

 private:
  std::string copy_;
};

// A file made anew with these records: by path, or by file id (FGET-PRC: of the current company,
// or a system file for an S id).
template <class Rec>
void write_records(const files::FileDecl& decl, const std::string& path, const std::vector<Rec>& recs);
template <class Rec>
void write_file(const files::FileDecl& decl, std::string_view id, const std::vector<Rec>& recs);
std::string path_of(std::string_view id);             // FGET-PRC's path of a file id
// The stored record of the keyed file `id` under the prime key `key` (its bytes) damaged as a
// disk damages it, every stored copy of it alike (the copies its alternate keys keep), while the
// file's own key still names it: cut to `keep` bytes, or `bytes` written over it from byte `at`
// (over the record's own key: the record says another key than the file's).
void cut_record(std::string_view id, std::string_view key, std::size_t keep);
void garble_record(std::string_view id, std::string_view key, std::size_t at, std::string_view bytes);
// The record under the prime key `key` stored under `stored` instead, as a disk damages the key a
// file stores it under: its bytes, and the key tables that name it by `key`, as they were.
void store_under(std::string_view id, std::string_view key, std::string_view stored);
std::string utf8(std::string_view cp932);             // a text field as UTF-8, trailing blanks cut
[[noreturn]] void fail(const std::string& what);      // throws std::runtime_error

template <class Rec>
void write_records(const files::FileDecl& decl, const std::string& path, const std::vector<Rec>& recs) {
  if (path.empty()) fail("no path for " + decl.id + " (no current company)");
  files::KeyedFile f(decl);
  if (f.open(path, files::OpenMode::Output) != files::status::kOk) fail("cannot make " + path);
  for (const Rec& r : recs)
    if (!f.write(r).ok()) fail("cannot write a record into " + path);  // "02": a duplicate alternate key, written
  if (f.close() != files::status::kOk) fail("cannot close " + path);
}

template <class Rec>
void write_file(const files::FileDecl& decl, std::string_view id, const std::vector<Rec>& recs) {
  write_records(decl, path_of(id), recs);
}

using testing::read_all;

}  // namespace hrb::fixture
