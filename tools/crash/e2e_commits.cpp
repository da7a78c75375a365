// commit-check: the batch writers whose commits tools/crash/kill_commits.py kills at each step,
// and what another program reads of the installation afterwards.
//
//   commit-check make DIR WRITER    a fresh installation in DIR with what WRITER needs
//   commit-check run DIR WRITER     WRITER's run, headless (HRB_KILL_AT ends it where it says), holding
//                                   what a program of its own holds (the running lock, the company)
//   commit-check state DIR          what a program that opens the companies reads now
//   commit-check start DIR          the program's start (what a killed run left finished), then state
//   commit-check set DIR            the set in E: checked as the registration checks it ("set E: N
//                                   postings", or FAIL lines) and the current company's postings
//                                   and save mark now ("company: N postings, saved 0|1")
//   commit-check beside DIR         DIR/other made an installation of its own over DIR's data folder
//                                   with no company current (a program at work on no company of
//                                   DIR's: the rebuild beside a writer of the current company)
//   commit-check records DIR        state's objects record by record: one line a record of every
//                                   file of every listed company and of every system file,
//                                   "company N FID KEY HASH" and "system NAME KEY HASH" (KEY the
//                                   prime key's bytes in hex, a flat file's record number), so
//                                   that a tool can name the records a run changed
//
// WRITER: new-year (the year update, the closing year kept), register-new and register-over (a
// saved company registered as a new company and over the company it was saved from), save (the
// company saved over an earlier set), consolidate (a branch's set merged into a new company),
// rebuild (① 事業所選択・削除's 再作成, the list made anew from the company masters) and delete (its
// 削除 of the last company in the table that is not current; make DIR delete makes two, as every).
// run prints every message box of the screen's run, "box: TEXT" (UTF-8, on one line); it ends with
// 3 when a step it takes in a screen's place before the run fails (the new year's profits).  The
// new year refused because another program changed its profit meanwhile is run again with the
// profit then, as its screen's F6 is pressed again (three runs at most).
// make DIR entry makes the company a single-line entry posts into (hrb010-bench --into DIR runs
// it): saved, its first entry the first change since the save.  make DIR every makes the same
// company with every keyed file a company has (more than one connection attaches), and beside it
// company 2, of the same kind, saved and listed, with DIR/other an installation of its own over
// DIR's data folder (its drive S: is DIR, its NRPATH.SET names S:\DATA) in which company 2 is
// current: hrb010-bench --into DIR/other posts into company 2 beside a program at work on company 1.
// make DIR recovery makes the company tools/crash/damage_records.py damages: 600 postings of
// slips of one line, a slip of three lines, a bank account kept by two sub-accounts, sticky notes,
// a fixed-asset table with an asset on each of its codes, opening balances (現金's, the account
// renamed by the user 手許現金, and the sub-accounts'); company 2 listed beside it, the save
// location E:.  make DIR set-aside-account|set-aside-description|set-aside-table makes it with one
// record set aside by a rebuild (503-000, the general description 002, the table's 205), make DIR
// opening-unread with 現金's opening balance in bytes that do not decode: what the remedies the
// recovery's boxes name start from (fail_calls.py sweeps them); make DIR put-back with a slip's two
// postings whole under stored keys a disk damaged and set aside by a rebuild, which ⑧ puts back
// under their own.
//
//   commit-check write WRITER N     a writer for kill_writers.py: WRITER's company in a fresh
//                                   installation under the temporary folder, then N changes
//
// WRITER for write: new-year (the year update again and again), consolidate (a new company
// consolidated again and again), tax (the standard return's hub storing its final return).
//
// state prints one line an object, sorted: "company N HASH" for every listed company (its list
// entry and the records of each of its files, read through the file layer as any program reads
// them: a commit another program left is finished first; a file without records as none, the
// link import's work lines left out; the last slip number the master and the list entry copy
// taken as the journal has it, as the save takes it: the copy an entry screen brings up at its
// close), "system NAME HASH" for each system
// file of the data folder (S0000KR.DAT ...: the control file without its running mark, which
// every start sets and every end clears), "current N", "set E: HASH" for the set
// a reader of a save location (A:, A:\SAVE, E:) takes, and a "FAIL: ..." line for a file that does not open, a
// company whose totals are apart from its journal or whose slips or opening balances do not
// balance, a listed company without its master, a new year whose carry is not its closing year's
// books (each listed company with the code and name of another and its fiscal term one on: every
// account opening with its closing balance there, the capital accounts with the year's profit, the
// opening balances balanced, and that closing year the books of the other), or a location that
// holds no whole set or whose set's books disagree, or a company whose master stands and that the
// list does not hold.  Exit status 0, 1 when a
// FAIL line was printed, 2 for a usage error.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "common/company_file_records.h"
#include "common/company_files.h"
#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/dks.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/sls.h"
#include "company/HRB220/profit.h"
#include "company/HRB220/year_update.h"
#include "whole/whole.h"
#include "journal/common/books_check.h"
#include "journal/common/slips.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/rebuild.h"
#include "runtime/files/record.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "store/companies/commit_marker.h"
#include "store/companies/new_company.h"
#include "store/companies/program_start.h"
#include "store/companies/registration.h"
#include "store/companyset/companyset.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
namespace fs = std::filesystem;
namespace cs = companyset;

struct Failure {
  std::string what;
  bool own_step = false;   // a step of this tool's own, not of the writer's run (exit status 3)
};
void need(bool ok, const std::string& what) {
  if (!ok) throw Failure{what};
}
// The same for a step the tool takes in a screen's place before the writer's run (the new year's
// profits, which HRB220 works out and shows before its run): what failed there is no writer's
// to tell.
void need_own(bool ok, const std::string& what) {
  if (!ok) throw Failure{what, true};
}

// FNV-1a, 64 bits.
struct Hash {
  std::uint64_t h = 1469598103934665603ull;
  void add(std::string_view s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;
  }
  std::string hex() const {
    char b[24];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(h));
    return b;
  }
};

// ---------------------------------------------------------------- the companies made

constexpr int kPairs = 300;

// Company `number`'s journal: `pairs` lines over the fiscal year from slip `first`, its totals
// booked as the journal implies.
void post_lines(int first, int pairs, int seed) {
  static const std::int64_t kAccounts[][2] = {{100000, 501000}, {734000, 100000}, {102000, 501000}, {701000, 102000}};
  files::KeyedFile mt(DMT::decl());
  need(mt.open(fixture::path_of("DMT "), files::OpenMode::IO).ok(), "the journal does not open");
  for (int i = 0; i < pairs; ++i) {
    const std::int64_t date = 20240101 + (i * 12LL / pairs) * 100 + i % 28;
    const auto& a = kAccounts[(i + seed) % 4];
    for (int side : {0, 1})
      need(mt.write(fixture::posting(side, first + i, 0, 0, side ? a[1] : a[0], side ? a[0] : a[1], 1000 + (i * 7 + seed) % 9973, date))
               .ok(),
           "a posting is not written");
  }
  need(mt.close().ok(), "the journal does not close");
  fixture::book_totals();
}

void set_location(const char* where) {
  files::RelativeFile cmk(CMK::kSize);
  need(cmk.open("DATA\\S0000CMK.DAT", files::OpenMode::IO).ok(), "the control file does not open");
  CMK::Rec r;
  need(cmk.read(1, r.data()).ok(), "no control record");
  r.set(CMK::CMK_DEV, where);
  need(cmk.rewrite(1, r.data()).ok() && cmk.close().ok(), "the control record is not written");
}

// The current company saved into `location` by the set's writer (what the save writes).
void save_to(const char* location) {
  common::FileIds ids;
  cs::Writer w(location, {});
  need(bool(w.begin()), "the set is not begun");
  need(bool(w.put_master(fixture::company_master().data())), "the set's master");
  for (int i = cs::kKM; i < cs::kFileCount; ++i)
    need(bool(w.put_company_file(i, ids.path(cs::kFiles[static_cast<std::size_t>(i)].fid))), "a set file");
  need(bool(w.finish()), "the set is not finished");
}

// The list entry of company `n` (the current one) as its master says (the registration matches a
// set by it).
void list_as_master(int n = 1) {
  common::FileIds ids;
  files::KeyedFile ls(SLS::decl());
  need(ls.open(ids.fget_prc("SLS "), files::OpenMode::IO).ok(), "the list does not open");
  SLS::Rec e = company::blank_entry(n);
  need(ls.read(e).ok(), "the company is not listed");
  company::copy_master_fields(e, fixture::company_master());
  need(ls.rewrite(e).ok() && ls.close().ok(), "the list entry is not written");
}

// Every keyed file a company has that the current company lacks, made empty (a company in use
// for a year has them all).
void make_every_keyed_file() {
  for (const common::CompanyFile& c : common::kCompanyFiles)
    if (c.organisation == common::FileOrganisation::Keyed && !fs::exists(files::map_name(fixture::path_of(c.fid)).path))
      fixture::write_file<DJM::Rec>(c.layouts[0].decl(), c.fid, {});
}

// other/: an installation of its own over this one's data folder, company `current` current in
// its control file (what a program of another workstation has on a shared data folder).
void other_installation(int current) {
  const fs::path here = fs::current_path();
  const fs::path other = here / "other";
  fs::create_directories(other);
  need(testing::make_installation(other) == 0, "mkinstall failed for the other installation");
  std::ofstream(other / "DRIVES.SET") << "S=" << here.string() << "\n";
  std::ofstream(other / "NRPATH.SET") << "S:\\DATA\r\n";
  fs::copy_file(here / "DATA" / "S0000CMK.DAT", other / "DATA" / "S0000CMK.DAT", fs::copy_options::overwrite_existing);
  fs::current_path(other);
  files::set_installation_folder(other);
  fixture::set_current(current);
  fs::current_path(here);
  files::set_installation_folder(here);
}

// The recovery's company with one record of a file set aside by a rebuild as ⑧ leaves it, for
// the failing-call sweep of the remedy the box names: an account no posting names (503-000, cut),
// a general description (002, cut), the fixed-asset table's 205 (cut); or 現金's opening balance
// made into bytes that do not decode (⑤ types it again).
struct SetAsideRecord {
  const char* writer;
  const char* fid;
  const char* key;
};
constexpr SetAsideRecord kSetAside[] = {
    {"set-aside-account", "DKM ", "503000"}, {"set-aside-description", "DTM ", "002"}, {"set-aside-table", "DKT ", "205"}};

void make(const std::string& writer) {
  for (const SetAsideRecord& a : kSetAside) {
    if (writer != a.writer) continue;
    make("recovery");
    fixture::cut_record(a.fid, a.key, 2);
    const files::RebuildReport r = files::rebuild_keyed_file(fixture::path_of(a.fid), ".\\DATA\\ERROR-FL.DAT");
    need(r.result == files::rebuild_result::kDoneWithErrors, "the record is not set aside");
    return;
  }
  if (writer == "delete") {
    // Two companies listed, company 1 current: the list deletes company 2.
    make("every");
    return;
  }
  if (writer == "put-back") {
    // A slip's two postings whose bytes are whole under stored keys a disk damaged (each under a
    // key no posting has, of another slip than the other's), set aside as an earlier ⑧'s rebuild
    // leaves them, its put-back not reached: the run swept puts them back under their own keys and
    // works the totals again.  The slip is written without its totals, so that the books agree
    // with the journal left before the run as after it.
    make("recovery");
    const int slip = kPairs + 4;
    fixture::put_postings({fixture::posting(0, slip, 0, 0, 734000, 100000, 4400, 20240625),
                           fixture::posting(1, slip, 0, 0, 100000, 734000, 4400, 20240625)});
    char own[10], stored[10];
    for (const auto& [side, other] : {std::pair{0, 90001}, std::pair{1, 90002}}) {
      std::snprintf(own, sizeof own, "%d%05d000", side, slip);
      std::snprintf(stored, sizeof stored, "%d%05d000", side, other);
      fixture::store_under("DMT ", own, stored);
    }
    const files::RebuildReport r = files::rebuild_keyed_file(fixture::path_of("DMT "), ".\\DATA\\ERROR-FL.DAT");
    need(r.result == files::rebuild_result::kDoneWithErrors, "the postings are not set aside");
    return;
  }
  if (writer == "opening-unread") {
    make("recovery");
    fixture::garble_record("DKM ", "100000", DKM::KM_KSZR.off + 2, "\xAB");
    return;
  }
  if (writer == "consolidate") {
    // The branch (company 2) saved into A:, its files gone; the head office company 1, which
    // hrb010-bench --into can post into, and which the save keeps in A:\SAVE (the consolidation
    // reads the drive).
    fixture::make_company({.number = 2, .code = 202, .name = "支店"});
    post_lines(1, kPairs, 1);
    fs::create_directories("drives/A/SAVE");
    save_to("A:");
    for (const auto& e : fs::directory_iterator("DATA"))
      if (e.path().filename().string().rfind("D0002", 0) == 0) fs::remove(e.path());
    fixture::make_company({.taxation = 2, .entry = 2, .simple_entry = 1, .number = 1, .code = 101, .name = "本店"});
    post_lines(1, kPairs, 2);
    set_location("A:\\SAVE");
    return;
  }
  if (writer == "tax") {
    // The standard return's company, tax-inclusive books, with a journal to count.
    fixture::make_company({.bookkeeping = 2});
    post_lines(1, kPairs, 0);
    list_as_master();
    return;
  }
  if (writer == "recovery") {
    // The recovery's company (damage_records.py): 600 postings, sticky notes on three slips (their
    // postings marked), a
    // fixed-asset table and an asset on each of its codes, opening balances that balance; beside
    // it company 2, listed, with a journal of its own (the list's other entry); the save
    // location E: (the sweep saves the company there before it damages a copy).
    std::vector<SLS::Rec> listed;
    fixture::make_company({.number = 2, .code = 202, .name = "支店"});
    post_lines(1, 20, 1);
    list_as_master(2);
    listed.push_back(*fixture::list_entry(2));
    DJM::Rec jm = fixture::make_company();
    post_lines(1, kPairs, 0);
    // A bank account kept by two sub-accounts, each posted to; a slip of three lines.
    fixture::put_sub_accounts(101, {{1, "甲銀行"}, {2, "乙銀行"}});
    fixture::post({{.slip = kPairs + 1, .date = 20240620, .debit = 101001, .credit = 501000, .amount = 3000},
                   {.slip = kPairs + 2, .date = 20240621, .debit = 734000, .credit = 101002, .amount = 800},
                   {.slip = kPairs + 3, .date = 20240622, .debit = 734000, .credit = 100000, .amount = 1200, .line = 1},
                   {.slip = kPairs + 3, .date = 20240622, .debit = 701000, .credit = 100000, .amount = 2500, .line = 2},
                   {.slip = kPairs + 3, .date = 20240622, .debit = 734000, .credit = 102000, .amount = 600, .line = 3}});
    jm.set(DJM::JM_SWNO, kPairs + 3);
    fixture::write_file(DJM::decl(), "DJM ", std::vector<DJM::Rec>{jm});
    list_as_master();
    listed.insert(listed.begin(), *fixture::list_entry(1));
    fixture::write_records(SLS::decl(), "DATA\\S0000LS.DAT", listed);
    set_location("E:");
    // The notes typed with 付箋 ticked, as a user types them: the mark on every posting of their slips.
    for (int slip : {1, 150, 300}) fixture::put_sticky_note(slip, "確認");
    {
      std::vector<DMT::Rec> postings = fixture::postings();
      for (DMT::Rec& p : postings)
        if (const std::int64_t slip = p.get_int(DMT::MT_SWNO); slip == 1 || slip == 150 || slip == 300) p.set(DMT::MT_FSFLG, 1);
      fixture::write_file(DMT::decl(), "DMT ", postings);
    }
    std::vector<DKS::Rec> assets;
    for (int code : {203, 204, 205}) assets.push_back(fixture::asset(code, 1, 100000 * (code - 200)));
    fixture::write_file(DKT::decl(), "DKT ", fixture::asset_table({203, 204, 205}));
    fixture::write_file(DKS::decl(), "DKS ", assets);
    // Opening balances that balance: 現金, renamed by the user, the bank account's two
    // sub-accounts (their main account holding their sums), the capital.
    for (const auto& [main, sub, debit, credit] : {std::tuple{100, 0, 50000, 0}, std::tuple{101, 1, 20000, 0}, std::tuple{101, 2, 10000, 0},
                                                   std::tuple{101, 0, 30000, 0}, std::tuple{407, 0, 0, 80000}}) {
      std::optional<DKM::Rec> a = fixture::account(main, sub);
      need(a.has_value(), "no account for an opening balance");
      a->set(DKM::KM_KSZR, debit);
      a->set(DKM::KM_KSZS, credit);
      if (main == 100) a->set(DKM::KM_NAM, sj("手許現金"));
      fixture::put_account(*a);
    }
    return;
  }
  if (writer == "entry" || writer == "every") {
    // The single-line entry's company (hrb010-bench types into it), its journal's slips counted in
    // its master, saved into E: and reading saved: the entry is the first change since the save.
    // With every keyed file, company 2 of the same kind beside it, made first.
    const bool every = writer == "every";
    std::vector<SLS::Rec> listed;
    for (const int n : every ? std::vector<int>{2, 1} : std::vector<int>{1}) {
      DJM::Rec jm = fixture::make_company({.taxation = 2, .entry = 2, .simple_entry = 1, .number = n});
      post_lines(1, kPairs, 0);
      jm.set(DJM::JM_SWNO, kPairs);
      fixture::write_file(DJM::decl(), "DJM ", std::vector<DJM::Rec>{jm});
      list_as_master(n);
      listed.push_back(*fixture::list_entry(n));
    }
    // Each company made lists itself alone: both listed again.
    if (every) {
      fixture::write_records(SLS::decl(), "DATA\\S0000LS.DAT", listed);
      make_every_keyed_file();
    }
    fs::create_directories("drives/E");
    set_location("E:");
    save_to("E:");
    if (every) other_installation(2);
    return;
  }
  fixture::make_company();
  post_lines(1, kPairs, 0);
  list_as_master();
  if (writer == "new-year") {
    // Postings after the year end, carried into the new year.
    files::KeyedFile mt(DMT::decl());
    need(mt.open(fixture::path_of("DMT "), files::OpenMode::IO).ok(), "the journal does not open");
    for (int i = 0; i < 20; ++i)
      for (int side : {0, 1})
        need(mt.write(fixture::posting(side, 1000 + i, 0, 0, side ? 501000 : 100000, side ? 100000 : 501000, 500 + i, 20250110 + i)).ok(),
             "a posting is not written");
    need(mt.close().ok(), "the journal does not close");
    fixture::book_totals();
    return;
  }
  // An earlier set in E: (what the registration reads, what the save replaces), then more
  // entries, so that the set and the company differ.
  fs::create_directories("drives/E");
  set_location("E:");
  save_to("E:");
  post_lines(kPairs + 1, 50, 3);
}

// ---------------------------------------------------------------- the runs

// The screen's closing lines: the run ended.
bool ended_with(form::Screen& s, std::string_view last_line) {
  const auto& lines = s.control("L-MESS").items();
  return !lines.empty() && text::rtrim(lines.back()) == sj(last_line);
}

// A message box of the run as the run prints it: "box: TEXT" (UTF-8, on one line).
void print_box(const std::string& cp932) {
  std::string text = to_utf8(cp932);
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  std::printf("box: %s\n", text.c_str());
}

// The text of the last box the run showed (CP932), empty when none.
std::string last_box(form::Runtime& rt) {
  std::string text;
  for (const form::TraceEntry& e : rt.trace())
    if (e.kind == form::TraceEntry::Kind::Box) text = e.text;
  return text;
}

std::vector<SLS::Rec> listed_companies(common::FileIds& ids);

// ① 事業所選択・削除 as a user at it: rebuild, its 再作成 (F9), told done; delete, its 削除 of the
// last company in the table's order (the companies' codes) that is not current, its row typed,
// the questions answered Yes, the company's master gone afterwards.
void company_list_run(const std::string& writer, form::Runtime& rt, form::HeadlessHost& host) {
  need(rt.open_screen(nullptr, "HRB230.DLL", "HRB230") >= 0, "HRB230 does not open");
  host.advance(rt, 200);   // a list with nothing to show is made anew at the screen's timer
  form::Screen* s = rt.find_screen("HRB230");
  need(s != nullptr, "HRB230 closed at its opening");
  if (writer == "rebuild") {
    rt.click(s->control("PF9"));
    need(last_box(rt) == sj("登録リストファイルの作成を完了しました"), "the rebuild was not told done");
    return;
  }
  common::FileIds ids;
  std::vector<SLS::Rec> listed = listed_companies(ids);
  std::stable_sort(listed.begin(), listed.end(), [](const SLS::Rec& a, const SLS::Rec& b) {
    return std::pair(a.get_int(SLS::LS_JCOD), a.get_int(SLS::LS_FLNO)) < std::pair(b.get_int(SLS::LS_JCOD), b.get_int(SLS::LS_FLNO));
  });
  const int current = fixture::current_company();
  int row = 0;
  for (std::size_t i = 0; i < listed.size(); ++i)
    if (listed[i].get_int(SLS::LS_FLNO) != current) row = static_cast<int>(i) + 1;
  need(row > 0, "no company to delete");
  const SLS::Rec& gone = listed[static_cast<std::size_t>(row - 1)];
  rt.click(s->control("PF4"));
  host.queue_answer(form::box::IdYes);
  if (gone.get_int(SLS::LS_HZKB) == 0) host.queue_answer(form::box::IdYes);   // never saved: asked again
  need(rt.focus_by_user(s->control("GNO")) && rt.type_text(std::to_string(row)) && rt.press_key(form::Key::Enter),
       "the row is not typed");
  need(files::file_exists(ids.path_for("DJM ", static_cast<int>(gone.get_int(SLS::LS_FLNO)))) == files::FsResult::NotFound,
       "the company was not deleted");
}

void run(const std::string& writer) {
  company::watch_commits();
  // As a program started on its own for this one run, it holds what a program holds: the running
  // lock (a start beside it sweeps nothing of its work files, nor runs the recovery under it),
  // after a start's first steps at work on the folder, and the company current as it starts,
  // named and held.
  // What its start tells is what a program's start screen shows in a box.
  const company::OwnStart start = company::start_of_its_own();
  if (!start.told.empty()) print_box(start.told);
  need(start.ok, "the run cannot start");
  if (writer == "new-year") {
    common::FileIds ids;
    // As a user at the screen: the profits worked out and shown, then F6.  An update refused
    // because another program changed them meanwhile (the screen works them out again) is made
    // again with the figures as they are then, three times at most.
    for (int attempt = 1;; ++attempt) {
      files::KeyedFile km(DKM::decl());
      need_own(km.open(ids.fget_prc("DKM "), files::OpenMode::Input).ok(), "the account master does not open");
      const company::LineFigures figures = company::line_figures(km);
      files::ignore(km.close(), "read only");
      need_own(figures.failed.ok() && figures.bs && figures.pl && *figures.bs == *figures.pl, "the profits disagree");
      company::YearRequest q;
      q.keep = true;
      q.calendar = 2;
      q.today = 20250220;
      q.shown = figures;
      q.lines[0] = {.amount = *figures.bs, .cr_main = 407};
      if (*figures.bs < 0) q.lines[0] = {.dr_main = 407, .amount = -*figures.bs};
      company::YearUpdate u(ids, {});
      const company::YearOutcome r = u.run(q);
      // What stopped it is what the screen shows in a box.
      if (!r.ok && !r.message.empty()) print_box(r.message);
      if (r.stale && attempt < 3) continue;
      need(r.ok, std::string("the update failed") + (r.half_done ? ", to be finished at the next start" : ""));
      break;
    }
    return;
  }
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  // Every message box the run showed, printed as it ends ("box: TEXT"): what a user was told.
  struct Boxes {
    form::Runtime& rt;
    ~Boxes() {
      for (const form::TraceEntry& e : rt.trace())
        if (e.kind == form::TraceEntry::Kind::Box) print_box(e.text);
    }
  } boxes{rt};
  if (writer == "rebuild" || writer == "delete") return company_list_run(writer, rt, host);
  const std::string screen = writer == "save" ? "HRB250" : writer == "consolidate" ? "HRB210" : "HRB240";
  need(rt.open_screen(nullptr, screen + ".DLL", screen) >= 0, screen + " does not open");
  host.advance(rt, 100);
  // The screen as it stands now: one that closed (at its opening, or at a refusal of its run) is
  // none, and what it told is printed as the run ends.
  auto open_screen = [&]() -> form::Screen& {
    form::Screen* s = rt.find_screen(screen);
    need(s != nullptr, screen + " has closed");
    return *s;
  };
  need(rt.find_screen(screen) != nullptr, screen + " closed at its opening");
  need(open_screen().control("B-RUN").enabled(), "the screen is not ready");
  if (writer == "save") {
    host.queue_answer(form::box::IdOK);
    rt.click(open_screen().control("B-RUN"));
    need(ended_with(open_screen(), "保存装置(USB)等を取り出して下さい。"), "the save did not end with its lines");
  } else if (writer == "consolidate") {
    host.queue_answer(form::box::IdOK);
    host.queue_answer(form::box::IdYes);   // a new company
    rt.click(open_screen().control("B-RUN"));
    need(ended_with(open_screen(), "フロッピーを取り出して下さい。"), "the consolidation did not end with its lines");
  } else {
    rt.click(open_screen().control("B-RUN"));
    form::Screen* q = rt.find_screen("HRB240-DOUBLE");
    need(q != nullptr, "no question about the registered company");
    host.queue_answer(form::box::IdOK);
    rt.click(q->control(writer == "register-over" ? "RADIO1" : "RADIO2"));
    host.advance(rt, 100);
    need(ended_with(open_screen(), "保存装置(USB)等を取り出して下さい。"), "the registration did not end with its lines");
  }
}

// ---------------------------------------------------------------- the writers kill_writers.py kills

std::vector<SLS::Rec> listed_companies(common::FileIds& ids);

// `writer`'s company made in a fresh installation under the temporary folder, then `times`
// changes one after the other through the writer's screen, headless; a file WRITING in the
// temporary folder once the first begins.  new-year: the newest closing year kept (a copy of the
// seeded year) rolled into its next year, again and again, each update keeping a further copy;
// consolidate: the branch's set merged into a new company, the head office current again for
// the next; tax: the standard return's hub, its final return stored with F2.
int write(const std::string& writer, int times) {
  testing::HarnessOptions o;
  o.start = {2025, 2, 20, 9, 0, 0, 0};
  testing::Harness h(o);
  company::watch_commits();
  make(writer);
  common::FileIds ids;
  int newest = 1;
  std::ofstream(fs::temp_directory_path() / "WRITING") << "writing\n";
  for (int i = 0; i < times; ++i) {
    if (writer == "new-year") {
      fixture::set_current(newest);
      need(h.open("HRB220.DLL", "HRB220") >= 0, "HRB220 does not open");
      for (const char* answer : {"1", "2", "1"}) {   // the year kept, western years, the lines
        h.type(answer);
        h.key("Enter");
      }
      h.answer(form::box::IdYes);
      if (i > 0) h.answer(form::box::IdYes);   // the next year listed already (an earlier run's)
      h.answer(form::box::IdOK);
      h.key("F6");
      need(!h.is_open("HRB220"), "the year update did not end");
      for (const SLS::Rec& e : listed_companies(ids)) newest = std::max(newest, static_cast<int>(e.get_int(SLS::LS_FLNO)));
    } else if (writer == "consolidate") {
      fixture::set_current(1);
      need(h.open("HRB210.DLL", "HRB210") >= 0, "HRB210 does not open");
      h.wait(100);
      h.answer(form::box::IdOK);
      h.answer(form::box::IdYes);   // a new company
      h.click("B-RUN");
      need(ended_with(*h.rt().find_screen("HRB210"), "フロッピーを取り出して下さい。"), "the consolidation did not end with its lines");
      h.frame_close("HRB210");
    } else {
      need(h.open("HRB590.DLL", "HRB590") >= 0, "HRB590 does not open");
      h.type("GI-KIKAN-KB", "1");
      h.key("Enter");
      h.answer(form::box::IdYes);
      h.key("F2");
      h.key("F12");
      need(!h.is_open("HRB590"), "the hub did not close");
    }
  }
  std::printf("%s: %d runs\n", writer.c_str(), times);
  return 0;
}

// ---------------------------------------------------------------- what another program reads

std::vector<std::string> fails;

// A listed company's master and accounts as state() read them.
struct ReadCompany {
  int n;
  DJM::Rec jm;
  std::vector<DKM::Rec> accounts;
};
std::vector<ReadCompany> read_books;

// The link import's work lines (DPA, DPB): made again from the link text at each import, no
// record of the company's books, and left by an import stopped part way by design.
bool is_work_file(std::string_view fid) { return fid == "DPA " || fid == "DPB "; }

// Record `rec` of company file `fid` (the master, the list entry) as its readers take it: the
// last slip number stamped replaced by the journal's own (`last`, journal::company_last_slip,
// when the journal reads), as the save takes it.  An entry screen stamps the copy at its close
// (the company list shows it as the last close left it), behind the journal until then: a
// company whose copy lags has no change half made, and its next close brings the copy up.
std::string as_read(std::string_view fid, std::string_view rec, std::optional<std::int64_t> last) {
  std::string r(rec);
  if (last && fid == "DJM " && r.size() == DJM::kSize) DJM::JM_SWNO.set(r.data(), *last);
  if (last && fid == "SLS " && r.size() == SLS::kSize) SLS::LS_SWNO.set(r.data(), *last);
  return r;
}

std::optional<std::int64_t> journal_last_slip(common::FileIds& ids, int n) {
  files::GroupRead together(ids.path_for("DJM ", n));
  std::int64_t last = 0;
  if (!journal::company_last_slip(ids.path_for("DMT ", n), last).ok()) return std::nullopt;
  return last;
}

// Every record of company file `c` named `name` in its order (a keyed file's in key order), into
// `h` as its readers take it (as_read, with the journal's last slip number `last`); false when it
// does not open or read.
bool read_file(const common::CompanyFile& c, const std::string& name, Hash& h, const std::function<void(const char*)>& each,
               std::optional<std::int64_t> last = std::nullopt) {
  common::CompanyFileReader in(c);
  if (!in.open(name).ok()) return false;
  const files::FileStatus s = in.read([&](const char* rec) {
    h.add(as_read(c.fid, std::string_view(rec, in.record_len()), last));
    each(rec);
    return true;
  });
  files::ignore(in.close(), "read only");
  return s.ok();
}

void company_line(common::FileIds& ids, int n, std::vector<std::string>& out) {
  // The company taken first, as a program that opens a company takes it (a commit a killed
  // program left is finished here), then its list entry and its files read.
  files::GroupRead together(ids.path_for("DJM ", n));
  if (!together.status().ok()) fails.push_back("company " + std::to_string(n) + " cannot be held");
  Hash h;
  const std::optional<std::int64_t> last = journal_last_slip(ids, n);
  {
    files::KeyedFile ls(SLS::decl());
    SLS::Rec entry = company::blank_entry(n);
    if (!ls.open(ids.fget_prc("SLS "), files::OpenMode::Input).ok() || !ls.read(entry).ok())
      fails.push_back("company " + std::to_string(n) + ": its list entry does not read");
    files::ignore(ls.close(), "read only");
    h.add(as_read("SLS ", entry.view(), last));
  }
  DJM::Rec jm;
  bool has_master = false;
  std::vector<DKM::Rec> accounts;
  std::vector<DMT::Rec> postings;
  for (const common::CompanyFile& c : common::kCompanyFiles) {
    const std::string_view fid = c.fid;
    if (is_work_file(fid)) continue;
    const std::string name = ids.path_for(fid, n);
    if (files::file_exists(name) != files::FsResult::Ok) continue;
    // A file without records reads as none: a screen that makes its file as it opens has changed
    // nothing a reader sees until it writes a record.
    Hash records;
    std::size_t count = 0;
    const bool ok = read_file(
        c, name, records,
        [&](const char* rec) {
          ++count;
          if (fid == "DJM ") {
            std::memcpy(jm.data(), rec, DJM::kSize);
            has_master = true;
          } else if (fid == "DKM ") {
            accounts.emplace_back();
            std::memcpy(accounts.back().data(), rec, DKM::kSize);
          } else if (fid == "DMT ") {
            postings.emplace_back();
            std::memcpy(postings.back().data(), rec, DMT::kSize);
          }
        },
        last);
    if (!ok) fails.push_back("company " + std::to_string(n) + ": " + name + " does not open or read");
    if (count > 0 || !ok) {
      h.add(fid);
      h.add(records.hex());
    }
  }
  if (!has_master) fails.push_back("company " + std::to_string(n) + " is listed without its master");
  journal::BooksCheck books(jm);
  for (const DKM::Rec& a : accounts) books.account(a);
  for (const DMT::Rec& p : postings) books.posting(p);
  if (const journal::BooksFinding f = books.finding(); !f)
    fails.push_back("company " + std::to_string(n) + ": its books disagree (finding " + std::to_string(f.kind) + ", slip " +
                    std::to_string(f.slip) + ", account " + std::to_string(f.code) + ")");
  // The totals a recovery that stopped left behind the journal are known in the account master's
  // mark until a recovery ends: told, so that books that disagree are judged beside it.
  {
    files::KeyedFile km(DKM::decl());
    if (km.open(ids.path_for("DKM ", n), files::OpenMode::Input).ok()) {
      const files::Got<bool> behind = files::marked(km, recovery::kTotalsBehind);
      if (behind.failed()) fails.push_back("company " + std::to_string(n) + ": its totals' mark does not read");
      else if (*behind) fails.push_back("company " + std::to_string(n) + ": its totals are marked behind its journal");
      files::ignore(km.close(), "read only");
    }
  }
  if (has_master && !books.opening_finding()) {
    const auto sums = books.opening_sums();
    fails.push_back("company " + std::to_string(n) + ": its opening balances do not balance (debit " + std::to_string(sums[0].to_int()) +
                    ", credit " + std::to_string(sums[1].to_int()) + ")");
  }
  out.push_back("company " + std::to_string(n) + " " + h.hex());
  if (has_master) read_books.push_back({n, jm, std::move(accounts)});
}

// ---------------------------------------------------------------- the new year's carry

// An account's amounts as debit less credit: its opening pair, and the closing balance of the
// closing year its comparison group 1 holds (that year's opening and periods 1 to 14).
std::int64_t opening_of(const DKM::Rec& a) { return a.get_int(DKM::KM_KSZR) - a.get_int(DKM::KM_KSZS); }
std::int64_t compared_closing_of(const DKM::Rec& a) {
  std::int64_t b = a.get_int(DKM::KM_ZSKR.at(1)) - a.get_int(DKM::KM_ZSKS.at(1));
  for (int p = 1; p <= 14; ++p) b += a.get_int(DKM::KM_ZZKR(1, p)) - a.get_int(DKM::KM_ZZKS(1, p));
  return b;
}
// Whether `year`'s comparison group 1 is `kept`'s year as it stands: the same accounts, each with
// its opening pair and the pairs of periods 1 to 14.
bool compares_with(const std::vector<DKM::Rec>& year, const std::vector<DKM::Rec>& kept) {
  if (year.size() != kept.size()) return false;
  for (std::size_t i = 0; i < year.size(); ++i) {
    const DKM::Rec &y = year[i], &k = kept[i];
    if (y.get_int(DKM::KM_KMCD) != k.get_int(DKM::KM_KMCD) || y.get_int(DKM::KM_ZSKR.at(1)) != k.get_int(DKM::KM_KSZR) ||
        y.get_int(DKM::KM_ZSKS.at(1)) != k.get_int(DKM::KM_KSZS))
      return false;
    for (int p = 1; p <= 14; ++p)
      if (y.get_int(DKM::KM_ZZKR(1, p)) != k.get_int(DKM::KM_TTKR.at(p)) || y.get_int(DKM::KM_ZZKS(1, p)) != k.get_int(DKM::KM_TTKS.at(p)))
        return false;
  }
  return true;
}

// Every listed company that is the new year of another (the same code and name, its fiscal term
// one on: the closing year kept beside it) is checked against the closing year it was made from,
// which its comparison group 1 holds as the update found it, and which must be the books of one
// such kept year: every balance-sheet account outside the capital accounts 400-416 opens with its
// closing balance, every profit-and-loss account at zero, the capital accounts together with
// their closing balances and the year's profit (the appropriation moves it there, and the
// owner's accounts into the profit carried forward); that its opening balances balance is every
// company's check (company_line).
void carry_lines() {
  for (const ReadCompany& y : read_books) {
    std::vector<const ReadCompany*> kept;
    for (const ReadCompany& x : read_books)
      if (x.n != y.n && x.jm.get_int(DJM::JM_JCOD) == y.jm.get_int(DJM::JM_JCOD) && x.jm.get(DJM::JM_NAME) == y.jm.get(DJM::JM_NAME) &&
          (x.jm.get_int(DJM::JM_KESSANKI) + 1) % 100 == y.jm.get_int(DJM::JM_KESSANKI))
        kept.push_back(&x);
    if (kept.empty()) continue;
    const std::string who = "company " + std::to_string(y.n) + " (the new year of " + std::to_string(kept.front()->n) + ")";
    if (std::none_of(kept.begin(), kept.end(), [&](const ReadCompany* x) { return compares_with(y.accounts, x->accounts); }))
      fails.push_back(who + ": the closing year it carries is none of its kept years' books");
    std::int64_t profit = 0, capital_closing = 0, capital_opening = 0;
    for (const DKM::Rec& a : y.accounts) {
      const std::int64_t code = a.get_int(DKM::KM_KMCD), main = code / 1000, opening = opening_of(a), closing = compared_closing_of(a);
      const bool is_main = code % 1000 == 0, capital = main >= 400 && main <= 416;
      if (main < 500 && is_main) profit += closing;
      if (capital && is_main) {
        capital_closing += closing;
        capital_opening += opening;
      }
      if (main >= 500 && opening != 0)
        fails.push_back(who + ": the profit-and-loss account " + std::to_string(code) + " opens at " + std::to_string(opening));
      else if (main < 500 && !capital && opening != closing)
        fails.push_back(who + ": the account " + std::to_string(code) + " opens at " + std::to_string(opening) + ", not at its closing balance " +
                        std::to_string(closing));
    }
    if (capital_opening != capital_closing - profit)
      fails.push_back(who + ": the capital accounts open at " + std::to_string(capital_opening) + ", not at their closing balance " +
                      std::to_string(capital_closing) + " with the year's profit " + std::to_string(profit));
  }
}

// Whether `folder` holds a whole set of one medium: every file there with its size, the
// identification record stamped last.
bool whole_set_in(const fs::path& folder) {
  std::error_code ec;
  const fs::path ident = folder / cs::kFiles[cs::kIdent].name;
  if (!fs::exists(ident, ec) || fs::file_size(ident, ec) != cs::kIdentLen) return false;
  std::ifstream in(ident, std::ios::binary);
  std::string r(cs::kIdentLen, ' ');
  in.read(r.data(), cs::kIdentLen);
  if (cs::Ident::decode(r).last != 'L') return false;
  for (int i = 1; i < cs::kFileCount; ++i) {
    const cs::SetFile& f = cs::kFiles[static_cast<std::size_t>(i)];
    const fs::path p = folder / f.name;
    if (!fs::exists(p, ec)) return false;
    const auto size = fs::file_size(p, ec);
    if (!cs::whole_records(i, static_cast<std::int64_t>(size))) return false;
  }
  return true;
}

// The books of the set a reader of `location` takes, checked as the registration checks them
// before it makes anything of them: every slip balanced, every posting's account in the set's
// account master, the totals equal to the journal.  The number of postings the set holds (-1
// when it does not read).
std::int64_t set_books(const char* location) {
  cs::ReaderOptions o;
  o.check = true;
  cs::Reader reader(location, o);
  if (const cs::ReadOutcome r = reader.open(); !r) {
    fails.push_back(std::string("the set in ") + location + " does not read: " + r.file);
    return -1;
  }
  journal::BooksCheck books{DJM::Rec(reader.master())};
  std::int64_t postings = 0;
  const bool read = reader.read(cs::kKM, [&](const char* rec) {
    books.account(DKM::Rec(std::string_view(rec, DKM::kSize)));
    return true;
  }) && reader.read(cs::kMT, [&](const char* rec) {
    books.posting(DMT::Rec(std::string_view(rec, DMT::kSize)));
    ++postings;
    return true;
  });
  if (!read) fails.push_back(std::string("the set in ") + location + " has books that do not read");
  if (const journal::BooksFinding f = books.finding(); read && !f)
    fails.push_back(std::string("the set in ") + location + " has books that disagree (finding " + std::to_string(f.kind) + ", slip " +
                    std::to_string(f.slip) + ", account " + std::to_string(f.code) + ")");
  return read ? postings : -1;
}

void set_line(const char* location, std::vector<std::string>& out) {
  const cs::Location l = cs::map_location(location);
  std::error_code ec;
  if (!fs::is_directory(l.folder, ec)) return;
  // Before any reader settles it: the set in place, the new one staged and marked ready, or the
  // earlier one aside while the new one goes in.
  const fs::path staging = l.folder / cs::kStaging, aside = l.folder / cs::kAside;
  if (!fs::exists(l.folder / cs::kFiles[cs::kIdent].name, ec) && !fs::exists(staging, ec) && !fs::exists(aside, ec)) return;   // no set kept there
  const bool staged = fs::exists(staging / "READY", ec) && whole_set_in(staging);
  const bool set_aside = fs::exists(staging / "ASIDE", ec) && whole_set_in(aside);
  if (!whole_set_in(l.folder) && !staged && !set_aside) fails.push_back(std::string("no whole set in ") + location);
  // What a reader of the location takes (settled by it first).
  if (set_books(location) < 0) return;
  Hash h;
  for (const cs::SetFile& f : cs::kFiles) {
    std::ifstream in(l.folder / f.name, std::ios::binary);
    h.add(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  out.push_back(std::string("set ") + location + " " + h.hex());
}

// The prime key of the record `rec` in hex, of a file declared `decl`; `n` (the record's number
// in the file) for a file without keys.
std::string key_of(const files::FileDecl& decl, const char* rec, std::size_t n) {
  if (decl.keys.empty()) return "#" + std::to_string(n);
  std::string hex;
  char b[3];
  for (const files::Segment& s : decl.keys[0].segments)
    for (std::uint32_t i = 0; i < s.len; ++i) {
      std::snprintf(b, sizeof b, "%02x", static_cast<unsigned char>(rec[s.off + i]));
      hex += b;
    }
  return hex;
}

// The system files of the data folder (S0000*.DAT), by their names.
std::vector<fs::path> system_files() {
  common::FileIds ids;
  const fs::path folder = files::map_name(ids.fget_prc("SLS ")).path.parent_path();
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string n = e.path().filename().string();
    if (e.is_regular_file() && n.size() > 9 && n.compare(0, 5, "S0000") == 0 && n.compare(n.size() - 4, 4, ".DAT") == 0)
      found.push_back(e.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Every record of the system file `p` in its order, passed to `each` with its key (key_of): a
// keyed file read as its stored declaration reads it, any other file in records of its size (the
// control file's), the control file's running mark as "0".  False when it does not open or read.
bool system_records(const fs::path& p, const std::function<void(const std::string&, std::string_view)>& each) {
  const files::FileDecl decl = files::stored_decl(p);
  if (decl.record_len > 0) {
    files::KeyedFile f(decl);
    if (!f.open(files::HostPath{p}, files::OpenMode::Input).ok()) return false;
    std::string rec(decl.record_len, ' ');
    files::FileStatus st;
    std::size_t n = 0;
    // The list's entries as their readers take them (as_read): the last slip number of each
    // company as its journal has it.
    const bool list = p.filename() == "S0000LS.DAT" && decl.record_len == SLS::kSize;
    common::FileIds ids;
    while ((st = f.read_next(rec.data())) == files::status::kOk)
      each(key_of(decl, rec.data(), ++n),
           list ? as_read("SLS ", rec, journal_last_slip(ids, static_cast<int>(SLS::LS_FLNO.get(rec.data()).to_int())))
                : rec);
    files::ignore(f.close(), "read only");
    return st == files::status::kAtEnd;
  }
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  const bool control = p.filename() == "S0000CMK.DAT";
  const std::size_t len = control ? CMK::kSize : 4096;
  std::string rec(len, '\0');
  for (std::size_t n = 1; in.read(rec.data(), static_cast<std::streamsize>(len)) || in.gcount() > 0; ++n) {
    rec.resize(static_cast<std::size_t>(in.gcount()));
    if (control && rec.size() > CMK::CMK_RUN_FLAG.off) rec[CMK::CMK_RUN_FLAG.off] = '0';
    each("#" + std::to_string(n), rec);
    rec.resize(len);
  }
  return true;
}

void system_lines(std::vector<std::string>& out) {
  for (const fs::path& p : system_files()) {
    Hash h;
    if (!system_records(p, [&](const std::string& key, std::string_view rec) {
          h.add(key);
          h.add(rec);
        }))
      fails.push_back("the system file " + p.filename().string() + " does not open or read");
    out.push_back("system " + p.filename().string() + " " + h.hex());
  }
}

std::vector<SLS::Rec> listed_companies(common::FileIds& ids) {
  files::KeyedFile ls(SLS::decl());
  need(ls.open(ids.fget_prc("SLS "), files::OpenMode::Input).ok(), "the list does not open");
  std::vector<SLS::Rec> listed;
  SLS::Rec e;
  while (ls.read_next(e) == files::status::kOk)
    if (e.get_int(SLS::LS_DELKB) == 0) listed.push_back(e);
  files::ignore(ls.close(), "read only");
  return listed;
}

// The set in E: as the registration would take it, and what the current company holds now: its
// postings and its save mark (read each on its own: another program may be posting meanwhile).
int set_state() {
  company::watch_commits();
  const std::int64_t postings = set_books("E:");
  if (postings >= 0) std::printf("set E: %lld postings\n", static_cast<long long>(postings));
  common::FileIds ids;
  std::int64_t journal = 0;
  Hash ignored;
  if (!read_file(*common::company_file("DMT "), ids.path("DMT "), ignored, [&](const char*) { ++journal; }))
    fails.push_back("the company's journal does not read");
  std::printf("company: %lld postings, saved %lld\n", static_cast<long long>(journal),
              static_cast<long long>(fixture::company_master().get_int(DJM::JM_HZKB)));
  for (const std::string& f : fails) std::printf("FAIL: %s\n", f.c_str());
  return fails.empty() ? 0 : 1;
}

int state() {
  company::watch_commits();
  common::FileIds ids;
  std::vector<std::string> out;
  // Every listed company taken once first, as the company choice opens each to show it: a commit
  // one of them left (which may list a further company, the new year's copy) is finished.
  for (const SLS::Rec& entry : listed_companies(ids)) files::GroupRead taken(ids.path_for("DJM ", static_cast<int>(entry.get_int(SLS::LS_FLNO))));
  const std::vector<SLS::Rec> listed = listed_companies(ids);
  for (const SLS::Rec& entry : listed) company_line(ids, static_cast<int>(entry.get_int(SLS::LS_FLNO)), out);
  carry_lines();
  // Every company whose master stands is listed: a company the list lost (a rebuild beside a
  // commit that made it) is a company no screen offers.  One whose commit a killed program left
  // (its marker there) is listed by the start, which finishes it.
  for (int n = 1; n <= 9999; ++n) {
    std::error_code ec;
    if (files::file_exists(ids.path_for("DJM ", n)) != files::FsResult::Ok ||
        fs::exists(company::company_folder(ids, n) / company::marker_name(n), ec) ||
        std::any_of(listed.begin(), listed.end(), [&](const SLS::Rec& e) { return e.get_int(SLS::LS_FLNO) == n; }))
      continue;
    fails.push_back("company " + std::to_string(n) + " has its master but is not listed");
  }
  const int current = fixture::current_company();
  // A control file that is not there (lost since the last run: the next start makes it again)
  // names no company, and is no fault of the companies.
  const bool no_control = current == -1 && files::file_exists(common::kControlFile) == files::FsResult::NotFound;
  out.push_back(no_control ? std::string("current (no control file)") : "current " + std::to_string(current));
  if (current != 0 && !no_control && std::none_of(listed.begin(), listed.end(), [&](const SLS::Rec& e) { return e.get_int(SLS::LS_FLNO) == current; }))
    fails.push_back("the current company " + std::to_string(current) + " is not listed");
  for (const char* location : {"A:", "A:\\SAVE", "E:"}) set_line(location, out);
  system_lines(out);
  std::sort(out.begin(), out.end());
  for (const std::string& l : out) std::printf("%s\n", l.c_str());
  for (const std::string& f : fails) std::printf("FAIL: %s\n", f.c_str());
  return fails.empty() ? 0 : 1;
}

// The objects of state() record by record (see the top of this file).
int record_lines() {
  company::watch_commits();
  common::FileIds ids;
  std::vector<std::string> out;
  for (const SLS::Rec& entry : listed_companies(ids)) files::GroupRead taken(ids.path_for("DJM ", static_cast<int>(entry.get_int(SLS::LS_FLNO))));
  for (const SLS::Rec& entry : listed_companies(ids)) {
    const int n = static_cast<int>(entry.get_int(SLS::LS_FLNO));
    files::GroupRead together(ids.path_for("DJM ", n));
    const std::optional<std::int64_t> last = journal_last_slip(ids, n);
    for (const common::CompanyFile& c : common::kCompanyFiles) {
      const std::string name = ids.path_for(c.fid, n);
      if (is_work_file(c.fid) || files::file_exists(name) != files::FsResult::Ok) continue;
      common::CompanyFileReader in(c);
      if (!in.open(name).ok()) {
        fails.push_back("company " + std::to_string(n) + ": " + name + " does not open");
        continue;
      }
      const int layout = in.layout() < 0 ? 0 : in.layout();
      const files::FileDecl decl = c.organisation == common::FileOrganisation::Keyed && c.layouts[layout].decl
                                       ? c.layouts[layout].decl()
                                       : files::FileDecl{};
      std::size_t count = 0;
      const std::string prefix = "company " + std::to_string(n) + " " + std::string(text::rtrim(c.fid)) + " ";
      const files::FileStatus st = in.read([&](const char* rec) {
        Hash h;
        h.add(as_read(c.fid, std::string_view(rec, in.record_len()), last));
        out.push_back(prefix + key_of(decl, rec, ++count) + " " + h.hex());
        return true;
      });
      if (!st.ok()) fails.push_back("company " + std::to_string(n) + ": " + name + " does not read");
      files::ignore(in.close(), "read only");
    }
  }
  for (const fs::path& p : system_files())
    if (!system_records(p, [&](const std::string& key, std::string_view rec) {
          Hash h;
          h.add(rec);
          out.push_back("system " + p.filename().string() + " " + key + " " + h.hex());
        }))
      fails.push_back("the system file " + p.filename().string() + " does not open or read");
  for (const std::string& l : out) std::printf("%s\n", l.c_str());
  for (const std::string& f : fails) std::printf("FAIL: %s\n", f.c_str());
  return fails.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string verb = argc >= 3 ? argv[1] : "";
  if (verb == "write" && argc == 4 && (std::string(argv[2]) == "new-year" || std::string(argv[2]) == "consolidate" ||
                                        std::string(argv[2]) == "tax")) {
    try {
      return write(argv[2], std::atoi(argv[3]));
    } catch (const Failure& f) {
      std::fprintf(stderr, "commit-check: %s\n", f.what.c_str());
      return 1;
    }
  }
  const std::vector<std::string> writers = {"new-year", "register-new", "register-over", "save", "consolidate", "rebuild", "delete"};
  const bool with_writer = verb == "make" || verb == "run";
  const bool known = argc == 4 && (std::find(writers.begin(), writers.end(), argv[3]) != writers.end() ||
                                   (verb == "make" && (std::string(argv[3]) == "entry" || std::string(argv[3]) == "every" ||
                                                       std::string(argv[3]) == "recovery" || std::string(argv[3]) == "opening-unread" ||
                                                       std::string(argv[3]) == "put-back" ||
                                                       std::any_of(std::begin(kSetAside), std::end(kSetAside),
                                                                   [&](const SetAsideRecord& a) { return argv[3] == std::string(a.writer); }))));
  if ((verb != "make" && verb != "run" && verb != "state" && verb != "start" && verb != "set" && verb != "records" &&
       verb != "beside") ||
      argc != (with_writer ? 4 : 3) ||
      (with_writer && !known)) {
    std::fprintf(stderr, "usage: commit-check make|run DIR new-year|register-new|register-over|save|consolidate|rebuild|delete\n"
                         "       commit-check make DIR entry|every|recovery|opening-unread|put-back\n"
                         "       commit-check make DIR set-aside-account|set-aside-description|set-aside-table\n"
                         "       commit-check write new-year|consolidate|tax N\n"
                         "       commit-check state|start|set|records|beside DIR\n");
    return 2;
  }
  try {
    const fs::path dir = argv[2];
    if (verb == "make") {
      fs::create_directories(dir);
      need(testing::make_installation(dir) == 0, "mkinstall failed");
    }
    fs::current_path(dir);
    files::set_installation_folder(fs::current_path());
    if (verb == "make") make(argv[3]);
    if (verb == "run") run(argv[3]);
    if (verb == "start") {
      common::FileIds ids;
      company::settle_new_companies(ids);
    }
    if (verb == "state" || verb == "start") return state();
    if (verb == "set") return set_state();
    if (verb == "records") return record_lines();
    if (verb == "beside") {
      fs::remove_all("other");   // one a copied installation brought names the folder it was copied from
      other_installation(0);
    }
    return 0;
  } catch (const Failure& f) {
    std::fprintf(stderr, "commit-check: %s%s\n", f.own_step ? "its own step: " : "", f.what.c_str());
    return f.own_step ? 3 : 1;
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "commit-check: %s\n", ex.what());
    return 1;
  }
}
