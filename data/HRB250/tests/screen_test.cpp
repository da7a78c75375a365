// The save screen on a company of the fixture: the location dialog, a save into an empty folder
// and over an earlier set, the media it refuses, the failures that leave the earlier set and the
// company's stamps as they were (a journal that cannot be read, a run killed while copying), the
// older fixed-asset layout, and saves beside another program posting into the company.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/company_files.h"
#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/dfs.h"
#include "common/records/djm.h"
#include "common/records/dka.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dmt.h"
#include "common/records/sls.h"
#include "journal/common/books_check.h"
#include "journal/common/posting.h"
#include "journal/common/slips.h"
#include "runtime/files/file.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/kill_point.h"
#include "runtime/files/path_map.h"
#include "runtime/files/rebuild.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "store/companies/change_stamps.h"
#include "store/companies/registration.h"
#include "store/companyset/companyset.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

namespace fs = std::filesystem;
namespace cs = companyset;
using form::box::IdCancel;
using form::box::IdOK;
using ::testing::ElementsAre;

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The save date of the set whose files are `files` (its JM.FDD).
std::int64_t earlier_date(const std::map<std::string, std::string>& files) { return DJM::Rec(files.at("JM.FDD")).get_int(DJM::JM_HZDT); }

// Another program: entries posted one after another as an entry screen posts them (each its own
// unit of the journal, the account master and the sticky notes, carrying the company's change
// stamps, committed at once), from slip 100 on, until a byte comes through `stop`.  A byte goes
// through `started` after the first entry.  Its exit status: 0, or the step that failed.
int post_until(int stop, int started) {
  common::FileIds ids;
  files::KeyedFile jm(DJM::decl()), mt(DMT::decl()), km(DKM::decl()), notes(DFS::decl());
  for (auto [f, id] : {std::pair{&jm, "DJM "}, {&mt, "DMT "}, {&km, "DKM "}, {&notes, "DFS "}})
    if (!f->open(ids.fget_prc(id), files::OpenMode::IO).ok()) return 2;
  DJM::Rec master;
  master.set(DJM::JM_KEY, 1);
  if (!jm.read(master).ok()) return 3;
  company::ChangeStamps stamps;
  stamps.open(ids, jm, journal::slip_for_stamps(mt));
  journal::AccountTotals totals(km, master);
  for (int slip = 100;; ++slip) {
    pollfd p{stop, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0) break;
    if (!journal::EntryPostings::begin_entry(mt, km, notes, stamps).ok()) return 4;
    journal::EntryPostings entry(mt, totals);
    const std::vector<DMT::Rec> lines = {fixture::posting_line(0, slip, 0, 20240601, 100000, 501000, slip, ""),
                                         fixture::posting_line(1, slip, 0, 20240601, 501000, 100000, slip, "")};
    if (!entry.write_entry({}, lines).ok()) return 5;
    if (!files::commit_all().ok()) return 6;
    const char c = 1;
    if (slip == 100 && ::write(started, &c, 1) != 1) return 7;
  }
  stamps.close();
  for (files::KeyedFile* f : {&jm, &mt, &km, &notes})
    if (!f->close().ok()) return 8;
  return 0;
}

// The set at E: as the registration checks it before it makes anything of it: read whole (its
// checksums, its keys), then its books: every slip balanced, every account there, the totals
// equal to the journal; and the number of postings it holds.
struct SetBooks {
  bool read = false;
  journal::BooksFinding finding;
  std::int64_t postings = 0;
  std::int64_t company = 0;   // the code of the set's company master
};
SetBooks check_set() {
  SetBooks out;
  cs::ReaderOptions o;
  o.check = true;
  cs::Reader r("E:", o);
  if (!r.open()) return out;
  const DJM::Rec jm(r.master());
  out.company = jm.get_int(DJM::JM_JCOD);
  journal::BooksCheck books(jm);
  const bool km = bool(r.read(cs::kKM, [&](const char* rec) {
    books.account(DKM::Rec(std::string_view(rec, DKM::kSize)));
    return true;
  }));
  const bool mt = bool(r.read(cs::kMT, [&](const char* rec) {
    books.posting(DMT::Rec(std::string_view(rec, DMT::kSize)));
    ++out.postings;
    return true;
  }));
  out.read = km && mt;
  out.finding = books.finding();
  return out;
}

// An entry of another program begun and held open, its journal's and account master's write
// locks taken, until a byte comes through `stop`; it then ends, having written nothing.
int hold_an_entry(int stop, int started) {
  common::FileIds ids;
  files::KeyedFile mt(DMT::decl()), km(DKM::decl());
  if (!mt.open(ids.fget_prc("DMT "), files::OpenMode::IO).ok() || !km.open(ids.fget_prc("DKM "), files::OpenMode::IO).ok()) return 2;
  if (!journal::EntryPostings::begin_entry(mt, km).ok()) return 3;
  char c = 1;
  if (::write(started, &c, 1) != 1 || ::read(stop, &c, 1) != 1) return 4;
  return 0;
}

// An entry of another program stopped as its commit happens (SQLite deleting its unit's
// super-journal): the company master, the account master and the journal kept from being read
// until it goes on.  A byte goes through `started` before it stops.
int commit_stopped(int, int started) {
  ::setenv("HRB_STOP_AT", "commit.super", 1);
  files::arm_sqlite_kill_points();
  common::FileIds ids;
  files::KeyedFile jm(DJM::decl()), km(DKM::decl()), mt(DMT::decl());
  for (auto [f, id] : {std::pair{&jm, "DJM "}, {&km, "DKM "}, {&mt, "DMT "}})
    if (!f->open(ids.fget_prc(id), files::OpenMode::IO).ok()) return 2;
  if (!files::begin_unit({&jm, &km, &mt}).ok()) return 3;
  DJM::Rec master;
  DKM::Rec account;
  if (!jm.read_next(master).ok() || !jm.rewrite(master).ok() || !km.read_next(account).ok() || !km.rewrite(account).ok() ||
      !mt.write(fixture::posting_line(0, 800, 0, 20240601, 100000, 501000, 1, "")).ok())
    return 4;
  const char c = 1;
  if (::write(started, &c, 1) != 1) return 5;
  return files::commit_all().ok() ? 0 : 6;
}

// Another program's commit that puts the company's journal in place by a rename (as the new year
// puts its files in place), holding the write locks of the journal and the account master from
// before the save began: told to go (a byte through `stop`), it waits a moment, so that the save
// waits for those locks, then renames a journal with one entry more over the company's and ends,
// its locks going with it.  The new journal is made before the locks are taken: a file written
// in this process would commit the unit whose locks the save must wait for.
int replace_the_journal(int stop, int started) {
  common::FileIds ids;
  const fs::path journal = files::map_name(ids.fget_prc("DMT ")).path;
  const fs::path work = journal.string() + ".NEW";
  std::error_code ec;
  fs::copy_file(journal, work, ec);
  if (ec) return 5;
  {
    files::KeyedFile f(DMT::decl());
    if (!f.open(files::HostPath{work}, files::OpenMode::IO).ok()) return 6;
    if (!f.write(fixture::posting_line(0, 700, 0, 20240601, 100000, 501000, 300, "")).ok() ||
        !f.write(fixture::posting_line(1, 700, 0, 20240601, 501000, 100000, 300, "")).ok())
      return 7;
    if (!f.close().ok()) return 8;
  }
  files::KeyedFile mt(DMT::decl()), km(DKM::decl());
  if (!mt.open(ids.fget_prc("DMT "), files::OpenMode::IO).ok() || !km.open(ids.fget_prc("DKM "), files::OpenMode::IO).ok()) return 2;
  if (!journal::EntryPostings::begin_entry(mt, km).ok()) return 3;
  char c = 1;
  if (::write(started, &c, 1) != 1 || ::read(stop, &c, 1) != 1) return 4;
  ::usleep(300 * 1000);
  fs::rename(work, journal, ec);
  return ec ? 9 : 0;
}

// Every keyed file a company in use for a year has (the fixture makes six): the others made empty.
void make_every_keyed_file() {
  for (const common::CompanyFile& c : common::kCompanyFiles) {
    if (c.organisation != common::FileOrganisation::Keyed || fs::exists(files::map_name(fixture::path_of(c.fid)).path)) continue;
    fixture::write_file<DJM::Rec>(c.layouts[0].decl(), c.fid, {});
  }
}

// The keyed files of the current company that another program can have a unit on now (its busy
// wait 20 ms), and whether it can have one on the registration list.
std::vector<std::string> not_held(bool& list) {
  files::set_busy_wait(20);
  common::FileIds ids;
  std::vector<std::string> out;
  auto can_have = [](const files::FileDecl& decl, const std::string& path) {
    files::KeyedFile f(decl);
    if (!f.open(path, files::OpenMode::IO).ok()) return true;
    const bool had = files::begin_unit({&f}).ok();
    files::abandon_unit({&f});
    files::ignore(f.close(), "nothing was written");
    return had;
  };
  for (const common::CompanyFile& c : common::kCompanyFiles)
    if (c.organisation == common::FileOrganisation::Keyed && can_have(c.layouts[0].decl(), ids.fget_prc(c.fid)))
      out.emplace_back(c.fid);
  list = can_have(SLS::decl(), ids.fget_prc("SLS "));
  files::set_busy_wait(0);
  return out;
}

// An entry of company 2 posted by another program: its unit takes the locks of the company's
// journal, accounts and master and of the list, as every entry's unit takes them (the change
// stamps are in the list), writes a posting and commits.  Its status.
files::FileStatus enter_company_2() {
  files::set_busy_wait(50);
  common::FileIds ids;
  files::KeyedFile mt(DMT::decl()), km(DKM::decl()), jm(DJM::decl()), ls(SLS::decl());
  files::FileStatus st;
  for (auto [f, path] : {std::pair{&mt, ids.fget_prc_for("DMT ", 2)}, {&km, ids.fget_prc_for("DKM ", 2)},
                         {&jm, ids.fget_prc_for("DJM ", 2)}, {&ls, ids.fget_prc("SLS ")}})
    if (st.ok()) st = f->open(path, files::OpenMode::IO);
  if (st.ok()) st = files::begin_unit({&mt, &km, &jm, &ls});
  if (st.ok()) st = mt.write(fixture::posting_line(0, 900, 0, 20240601, 100000, 501000, 1, ""));
  if (st.ok()) st = files::commit_all();
  files::abandon_unit({&mt, &km, &jm, &ls});
  for (files::KeyedFile* f : {&mt, &km, &jm, &ls}) files::ignore(f->close(), "committed or given up above");
  files::set_busy_wait(0);
  return st;
}

// Another program at work on the company, in a process of its own: `run` (one of the two above)
// until it is stopped.
class OtherProgram {
 public:
  // `stops`: `run` stops itself after its byte (a kill point's HRB_STOP_AT), and is waited for
  // until it has.
  explicit OtherProgram(int (*run)(int stop, int started), bool stops = false) {
    int stop[2], started[2];
    if (::pipe(stop) != 0 || ::pipe(started) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(stop[1]);
      ::close(started[0]);
      ::_exit(run(stop[0], started[1]));
    }
    ::close(stop[0]);
    ::close(started[1]);
    stop_ = stop[1];
    char c = 0;
    started_ = ::read(started[0], &c, 1) == 1;   // none: it ended first
    ::close(started[0]);
    int status = 0;
    if (stops && started_) started_ = ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
  }
  bool started() const { return started_; }
  // A byte through `stop` that does not wait for the end (a program told to go on).
  void go() {
    const char c = 1;
    (void)::write(stop_, &c, 1);
    told_ = true;
  }
  // Stopped and waited for: its exit status (-1 when it did not end by itself).
  int stop() {
    const char c = 1;
    int status = 0;
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGCONT);   // one that stopped itself goes on
    if (!told_) (void)::write(stop_, &c, 1);   // one told to go may have ended: no reader then
    const bool ended = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = 0;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ~OtherProgram() {
    (void)stop();
    ::close(stop_);
  }

 private:
  pid_t pid_ = 0;
  int stop_ = -1;
  bool started_ = false;
  bool told_ = false;
};

class Hrb250 : public ::testing::Test {
 protected:
  testing::Harness h;
  fs::path media = h.path("media");

  void SetUp() override {
    fs::create_directories(media);
    files::path_map().set_drive('E', media);
    fixture::make_company();
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                   {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500}});
  }
  void TearDown() override {
    files::clear_faults();
    files::set_busy_wait(0);
  }

  void open_ready() {
    ASSERT_GE(h.open("HRB250.DLL", "HRB250"), 0);
    h.wait(100);
    ASSERT_TRUE(h.control("B-RUN").enabled());
  }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const std::string& l : h.control("HRB250", "L-MESS").items()) out.push_back(std::string(text::rtrim(to_utf8(l))));
    return out;
  }
  // F9 with the start question answered OK.
  void save() {
    h.answer(IdOK);
    h.click("B-RUN");
  }
  // The same, and the message list's last line after it.
  std::string saved() {
    save();
    return lines().back();
  }
  std::map<std::string, std::string> folder() {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(media)) m[e.path().filename().string()] = e.is_directory() ? "<dir>" : bytes_of(e.path());
    return m;
  }
};

TEST_F(Hrb250, WithoutALocationTheDialogComesFirstAndRefusesUnsafeFolders) {
  ASSERT_GE(h.open("HRB250.DLL", "HRB250"), 0);
  h.wait(100);
  ASSERT_TRUE(h.is_open("HRB250-FDDINP"));
  EXPECT_FALSE(h.control("HRB250", "B-RUN").enabled());
  // A blank inside, and the data folder, are refused with a message; the dialog stays.
  files::path_map().set_drive('P', h.dir());
  h.answer(IdOK);
  h.type("I-FDD", "E:\\My Data");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "保存場所に空白やカンマは使えません。別の場所を指定してください。");
  EXPECT_TRUE(h.is_open("HRB250-FDDINP"));
  h.answer(IdOK);
  h.type("I-FDD", "P:\\DATA");
  h.click("B-OK");
  EXPECT_EQ(h.last_box_text(), "データフォルダやプログラムのフォルダには保存できません。別の場所を指定してください。");
  h.type("I-FDD", "E:");
  h.click("B-OK");
  EXPECT_FALSE(h.is_open("HRB250-FDDINP"));
  h.wait(100);
  EXPECT_EQ(fixture::save_location(), "E:" + std::string(122, ' '));
  EXPECT_EQ(h.shows("F-GRP"), "場所(E:)");
  EXPECT_EQ(h.shows("D-CJCD"), "(000101)");
  EXPECT_EQ(h.shows("D-CKIKAN"), "決算期間：24/01/01～24/12/31");
  EXPECT_THAT(lines(), ElementsAre("現在選択している事業所を目的の場所へ保存します。", "事業所の場所を指定したら、[F9]を押してください。"));
  EXPECT_TRUE(h.control("B-RUN").enabled());
}

// The dialog takes a drive of DRIVES.SET or a folder below one; anything else is refused in the
// dialog with a message that says what a location may be, and the dialog stays.
TEST_F(Hrb250, TheLocationDialogRefusesWhatNamesNoLocationSayingWhatOneMayBe) {
  ASSERT_GE(h.open("HRB250.DLL", "HRB250-FDDINP"), 0);
  const std::string no_location =
      "この保存場所は使えません。\r保存場所には、ドライブ（Ａ～Ｚ、例 E:）か、その下のフォルダ（例 E:\\保存\\2024）"
      "を入力するか、参照でフォルダを選んでください。";
  struct Case {
    const char* typed;
    std::string told;
  };
  const Case cases[] = {
      {"/home/user/save", no_location},
      {"SAVE", no_location},
      {"E", no_location},
      {"E:SAVE", no_location},
      {"E:\\..\\..", no_location},
      {"", no_location},
      {"E:\\My Data", "保存場所に空白やカンマは使えません。別の場所を指定してください。"},
      {"E:\\保存\\2024年度の事業所データ\\山田商店本店",   // 43 bytes
       "保存場所が長すぎます（最大40文字(半角)です）。\r保存場所には、ドライブ（Ａ～Ｚ、例 E:）か、その下のフォルダ（例 "
       "E:\\保存\\2024）を入力するか、参照でフォルダを選んでください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    h.type("I-FDD", std::string(c.typed) + std::string(64, ' '));
    h.answer(IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_TRUE(h.is_open("HRB250-FDDINP"));
  }
  h.type("I-FDD", "E:\\保存\\2024");
  h.click("B-OK");
  EXPECT_FALSE(h.is_open("HRB250-FDDINP"));
}

// 参照: the chosen folder's name goes into the field, a folder outside the installation's drives
// by its name on the host's drive Z: (the temporary folder here, so that the name's length does
// not hang on where that folder is); a folder whose name does not fit the 40 bytes of the stored
// location is refused, and a cancelled choice changes nothing.
TEST_F(Hrb250, BrowseGivesTheChosenFoldersNameOrRefusesOneTooLong) {
  const std::string leaf = "hrb250-outside-" + std::to_string(::getpid());
  const fs::path outside = fs::temp_directory_path() / leaf;
  fs::create_directories(outside / std::string(40, 'x'));
  files::path_map().set_drive('Z', fs::temp_directory_path());
  ASSERT_GE(h.open("HRB250.DLL", "HRB250-FDDINP"), 0);
  h.choose(outside.string());
  h.click("B-SAN");
  const std::string name = "Z:\\" + leaf;
  EXPECT_EQ(h.shows("I-FDD"), name);
  h.choose((outside / std::string(40, 'x')).string());
  h.answer(IdOK);
  h.click("B-SAN");
  EXPECT_EQ(h.last_box_text(), "保存場所が長すぎます（最大40文字(半角)です）。\r保存場所には、ドライブ（Ａ～Ｚ、例 E:）か、"
                               "その下のフォルダ（例 E:\\保存\\2024）を入力するか、参照でフォルダを選んでください。");
  EXPECT_EQ(h.shows("I-FDD"), name);
  h.cancel_dialog();
  h.click("B-SAN");
  EXPECT_EQ(h.shows("I-FDD"), name);
  h.click("B-OK");
  EXPECT_FALSE(h.is_open("HRB250-FDDINP"));
  fs::remove_all(outside);
  files::path_map().set_drive('Z', "/");
}

// The company's last slip number stamped lags behind its journal (the fixture posts without
// stamps, as an entry screen's entries stand until its close): the set, the master and the list
// entry get the journal's.
TEST_F(Hrb250, ASaveWritesTheSetStampsTheCompanyAndReportsIt) {
  fixture::set_save_location("E:");
  h.set_date(2024, 6, 30);
  ASSERT_EQ(fixture::company_master().get_int(DJM::JM_SWNO), 0);
  open_ready();
  save();
  const auto files = folder();
  // Every file of the company and their checksums (WINNRSUM.FDD).
  EXPECT_EQ(files.size(), static_cast<std::size_t>(companyset::kFileCount) + 1);
  // The last file copied from a company file: the company has no fixed assets or tax files.
  EXPECT_EQ(files.at("WINNRID.FDD").substr(0, 13), "0001LTK0WSV1 ");
  // JM.FDD is the master but for the save date and the saved flag.
  const DJM::Rec jm = fixture::company_master();
  EXPECT_EQ(jm.get_int(DJM::JM_HZDT), 20240630);
  EXPECT_EQ(jm.get_int(DJM::JM_SWNO), 2);
  // The company's first save gives it its origin, in the master and the set alike: the date of the
  // save, the company's number, a check of its particulars.
  const std::string origin(jm.get(DJM::JM_ORIGIN));
  EXPECT_THAT(origin, ::testing::MatchesRegex("202406300001[0-9]{8}"));
  EXPECT_EQ(files.at("JM.FDD"), jm.str());
  // The journal in its key order.
  std::string mt;
  for (const DMT::Rec& p : fixture::postings()) mt += p.str();
  EXPECT_EQ(files.at("MT.FDD"), mt);
  EXPECT_EQ(files.at("KR.FDD"), "");
  const SLS::Rec ls = *fixture::list_entry();
  EXPECT_EQ(ls.get_int(SLS::LS_HZDT), 20240630);
  EXPECT_EQ(ls.get_int(SLS::LS_HZKB), 1);
  EXPECT_EQ(ls.get_int(SLS::LS_SWNO), 2);
  EXPECT_THAT(lines(), ElementsAre("", "保存した仕訳データは      2件です。", "保存装置(USB)等 1枚に保存しました。",
                                   "保存装置(USB)等を取り出して下さい。"));
  EXPECT_TRUE(h.control("B-STOP").enabled());

  // The company's own earlier set is replaced after the one question.
  fixture::post({{.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 7}});
  h.set_date(2024, 7, 1);
  save();
  EXPECT_EQ(bytes_of(media / "MT.FDD").size(), 6u * 100);
  EXPECT_EQ(lines()[1], "保存した仕訳データは      3件です。");
  EXPECT_EQ(DJM::Rec(bytes_of(media / "JM.FDD")).get_int(DJM::JM_SWNO), 3);
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_SWNO), 3);
  // A later save, a day later, keeps the origin.
  EXPECT_EQ(DJM::Rec(bytes_of(media / "JM.FDD")).get(DJM::JM_ORIGIN), origin);
  EXPECT_EQ(fixture::company_master().get(DJM::JM_ORIGIN), origin);
  EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_SWNO), 3);
}

TEST_F(Hrb250, MediaOfAnotherCompanyPeriodOrGenerationAreRefusedAndKept) {
  fixture::set_save_location("E:");
  open_ready();
  save();
  DJM::Rec other = fixture::company_master();
  struct Case {
    std::int64_t code, start;
    const char* message;
  } cases[] = {{555, 20240101, "事業所コードが不一致です。\r正しい保存装置(USB)等をセットしてください。"},
               {101, 20230101, "事業所年度が不一致です。\r正しい保存装置(USB)等をセットしてください。"}};
  for (const Case& c : cases) {
    other.set(DJM::JM_JCOD, c.code);
    other.set(DJM::JM_KYMD, c.start);
    std::ofstream(media / "JM.FDD", std::ios::binary | std::ios::trunc) << other.str();
    const auto before = folder();
    h.answer(IdCancel);
    h.click("B-RUN");
    EXPECT_EQ(h.last_box_text(), c.message);
    EXPECT_EQ(folder(), before);
  }
  std::ofstream(media / "NR.ID") << "";
  const auto before = folder();
  h.answer(IdOK);
  h.click("B-RUN");
  EXPECT_EQ(h.last_box_text(), "これはＤＯＳ版の事業所保存フロッピーです。\rこのフロッピーに保存する時は、初期化を行ってください。");
  EXPECT_EQ(folder(), before);
  // A set file cut short is not cleared on a guess.
  fs::remove(media / "NR.ID");
  std::ofstream(media / "WINNRID.FDD", std::ios::binary | std::ios::trunc) << "0001";
  h.answer(IdCancel);
  h.click("B-RUN");
  EXPECT_EQ(h.last_box_text(), "保存場所の WINNRID.FDD が読めません。\r正しい保存装置(USB)等をセットしてください。");
}

// The location's first save and one over an earlier set, each stopped by a journal that cannot be
// read: told, the location and the company as they were, and the message list says that the
// earlier set stays only where there is one.  (Before, a first save that failed said
// "前回の保存データはそのまま残っています。" of a set that never was.)
TEST_F(Hrb250, AJournalThatCannotBeReadStopsTheSaveAndNothingIsStamped) {
  fixture::set_save_location("E:");
  open_ready();
  for (const bool earlier_set : {false, true}) {
    SCOPED_TRACE(earlier_set ? "an earlier set at the location" : "the location's first save");
    if (earlier_set) {
      ASSERT_EQ(saved(), "保存装置(USB)等を取り出して下さい。");
    }
    const auto earlier = folder();
    ASSERT_EQ(earlier.count("WINNRID.FDD"), earlier_set ? 1u : 0u);
    const DJM::Rec master = fixture::company_master();
    h.set_date(2024, 7, 1);
    files::inject_fault(fixture::path_of("DMT "), files::Op::ReadNext, 1, files::FileStatus("30"));
    h.answer(IdOK);
    EXPECT_EQ(saved(), earlier_set ? "保存できませんでした。前回の保存データはそのまま残っています。" : "保存できませんでした。");
    EXPECT_EQ(h.last_box_text(), "読み込み中にエラー発生！ 保存を中止します。\rｴﾗｰﾌｧｲﾙ：元帳データ  ｺｰﾄﾞ=30");
    EXPECT_EQ(folder(), earlier);
    EXPECT_EQ(fixture::company_master().str(), master.str());
  }
}

// A company that is not whole by the recovery's rules (here a posting that does not decode) is
// saved over the location's earlier set only when the user says so, told what is not whole: No,
// the default, leaves the earlier set and the company as they were; Yes saves it.  (Before, the
// save replaced the last whole set without a word, and the registration then refused the set.)
// Into a location that holds no set the question asks the same, and says nothing of a set to
// replace.  (Before, it said the earlier set would be replaced where there was none.)
TEST_F(Hrb250, ACompanyThatIsNotWholeIsSavedOverTheEarlierSetOnlyWhenAsked) {
  fixture::set_save_location("E:");
  open_ready();
  fixture::garble_record("DMT ", fixture::postings().front().str().substr(14, 9), DMT::MT_AMOUNT.off, "\xFF\xFF");
  const std::string what = "事業所のデータに復旧できていないところがあります。\r元帳データに読めない仕訳があります。伝票番号 1\r\r";
  const std::string replaced = "このまま保存すると、保存場所の前回の保存データは、復旧できていないこの事業所のデータに置き換わります。\r";
  for (const bool earlier_set : {false, true}) {
    SCOPED_TRACE(earlier_set ? "an earlier set at the location" : "the location's first save");
    if (earlier_set) {
      h.answer(IdOK);   // 保存を開始します
      h.answer(form::box::IdYes);
      h.click("B-RUN");
      ASSERT_EQ(lines().back(), "保存装置(USB)等を取り出して下さい。");
    }
    const auto earlier = folder();
    ASSERT_EQ(earlier.count("WINNRID.FDD"), earlier_set ? 1u : 0u);
    const DJM::Rec master = fixture::company_master();
    h.set_date(2024, 7, 1);
    h.answer(IdOK);   // 保存を開始します
    h.answer(form::box::IdNo);
    h.click("B-RUN");
    EXPECT_EQ(h.last_box_text(), what + (earlier_set ? replaced : "") + "保存しますか？");
    EXPECT_EQ(lines().back(), earlier_set ? "前回の保存データはそのまま残っています。" : "保存を中止しました。");
    EXPECT_EQ(folder(), earlier);
    EXPECT_EQ(fixture::company_master().str(), master.str());
  }
  const auto earlier = folder();
  h.set_date(2024, 7, 2);
  h.answer(IdOK);
  h.answer(form::box::IdYes);
  h.click("B-RUN");
  EXPECT_EQ(lines().back(), "保存装置(USB)等を取り出して下さい。");
  EXPECT_NE(folder(), earlier);
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZDT), 20240702);
}

// What the save asks about is what its set would hold: an opening balance that does not decode
// (read as 0 it would be saved so), a record of a file the recovery does not rebuild under another
// key than its own (only a saved set mends it); No leaves the earlier set as it was.  Another
// company's list entry damaged is no part of a set: the save goes on without a question.
TEST_F(Hrb250, WhatTheSetWouldHoldIsAskedAbout) {
  fixture::set_save_location("E:");
  open_ready();
  ASSERT_EQ(saved(), "保存装置(USB)等を取り出して下さい。");
  h.key("F12");
  const SLS::Rec entry = *fixture::list_entry(1);
  const std::string tail =
      "\r\rこのまま保存すると、保存場所の前回の保存データは、復旧できていないこの事業所のデータに置き換わります。\r保存しますか？";
  struct Case {
    const char* what;
    const char* file;   // the file damaged, put back after the row
    std::function<void()> damage;
    std::string asked;  // empty: saved without a question
  } cases[] = {
      {"an opening balance that does not decode", "DATA/D0001KM.DAT",
       [] { fixture::garble_record("DKM ", "100000", DKM::KM_KSZR.off + 2, "\xAB"); },
       "事業所のデータに復旧できていないところがあります。\r"
       "科目マスタに、期首残高が読めない科目（100-000）があります。設定メニューの「⑤ 科目開始残高」で期首残高を入力し直してください。" + tail},
      {"a statement record under another key than its own", "DATA/D0001KA.DAT",
       [] {
         DKA::Rec cover;
         cover.initialize();
         cover.set(DKA::KA_KEY, 1);
         fixture::write_file<DKA::Rec>(DKA::decl(), "DKA ", {cover});
         fixture::garble_record("DKA ", "1", DKA::KA_KEY.off, "2");
       },
       "事業所のデータに復旧できていないところがあります。\r青色申告決算データに、保存されたキーと中身の合わないレコードがあります。" + tail},
      // 現金 (debit 50,000, the only opening) set aside by a rebuild, its own code damaged: the line
      // tells the balance its kept bytes give, to type it again.
      {"an account set aside that had an opening balance", "DATA/D0001KM.DAT",
       [] {
         DKM::Rec cash = *fixture::account(100, 0);
         cash.set(DKM::KM_KSZR, 50000);
         fixture::put_account(cash);
         fixture::garble_record("DKM ", "100000", 3, "9");
         ASSERT_EQ(files::rebuild_keyed_file(fixture::path_of("DKM "), ".\\DATA\\ERROR-FL.DAT").result,
                   files::rebuild_result::kDoneWithErrors);
       },
       "事業所のデータに復旧できていないところがあります。\r"
       "科目マスタの読めなかったレコード（100-000）が、退避したままです。科目 100-000 の期首残高は 借方 50,000 でした。"
       "設定メニューの「④ 科目台帳」で科目を登録し直し、期首残高があった科目は「⑤ 科目開始残高」で入力し直してから、"
       "もう一度「⑧ 残高再集計」を行ってください。" + tail},
      {"another company's list entry under another number", "DATA/S0000LS.DAT",
       [&] {
         SLS::Rec other = company::blank_entry(2);
         other.set(SLS::LS_JCOD, 102);
         fixture::write_records<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT", {entry, other});
         fixture::garble_record("SLS ", "0002", SLS::LS_FLNO.off + 3, "9");
       },
       ""},
  };
  int day = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool there = h.exists(c.file);
    const std::string before = there ? h.bytes(c.file) : "";
    c.damage();
    const auto earlier = folder();
    h.set_date(2024, 8, day++);
    open_ready();
    h.answer(IdOK);   // 保存を開始します
    h.answer(form::box::IdNo);
    h.click("B-RUN");
    if (c.asked.empty()) {
      EXPECT_EQ(lines().back(), "保存装置(USB)等を取り出して下さい。");
      EXPECT_NE(folder(), earlier);
    } else {
      EXPECT_EQ(h.last_box_text(), c.asked);
      EXPECT_EQ(lines().back(), "前回の保存データはそのまま残っています。");
      EXPECT_EQ(folder(), earlier);
    }
    h.drop_answers();
    h.key("F12");
    if (there) h.put_bytes(c.file, before);
    else fs::remove(h.path(c.file));
  }
}

// The save's stamps are one commit: a list entry that cannot be rewritten leaves the company
// master unstamped too (the set itself is in place and whole).
TEST_F(Hrb250, TheMastersAndTheListsStampsAreOneCommit) {
  fixture::set_save_location("E:");
  open_ready();
  save();
  const DJM::Rec master = fixture::company_master();
  const SLS::Rec entry = *fixture::list_entry();
  h.set_date(2024, 7, 1);
  files::inject_fault(fixture::path_of("SLS "), files::Op::Rewrite, 1, files::FileStatus("30"));
  h.answer(IdOK);
  save();
  EXPECT_EQ(h.last_box_text(), "保存は完了しましたが、登録リストファイルに保存日を記録できませんでした。  ｺｰﾄﾞ=30");
  EXPECT_EQ(lines().back(), "保存日を記録するには、もう一度保存してください。");
  EXPECT_EQ(fixture::company_master().str(), master.str());
  EXPECT_EQ(fixture::list_entry()->str(), entry.str());
  EXPECT_EQ(fixture::utf8(std::string(bytes_of(media / "JM.FDD"), DJM::JM_HZDT.off, 8)), "20240701");
}

// Each call of the save into the location failing, as a full or failing medium fails it, told
// in the words of its kind with the file and the code: a set file or the identification record
// written in the staging (nothing is in place: the earlier set stays as it was), and the stamps'
// commit once the set is in place (the list ends saying that a save again records the date).  A
// step of putting the set in place (the new set read back and marked ready: the location's from
// then on) is tried once more with the rest of the move, and the save is done; failing again, the
// save is told done with the step that failed and that the next save or registration puts the set
// in place, and the company is stamped saved.  The company is stamped saved only by a save whose
// set is in place or marked ready.
// Before, the identification record's failures were "FID REWRITE ERROR!", and a step of the move
// that failed was told as WINNRID.FDD, with the earlier set left half aside and no set that read;
// then as "保存データの入れ替えを中止します。" with the set ready for the next save, the company
// unstamped, a save stopped that was in.
TEST_F(Hrb250, AFailingCallOfTheLocationIsToldByItsKindAndLeavesASetThatReads) {
  using hrb::testing::FailCalls;
  namespace ht = hrb::testing;
  fixture::set_save_location("E:");
  open_ready();
  save();
  const std::string done = "保存は完了しました。\r\r";
  const std::string moved = "\r保存データの入れ替えは、次に保存場所を使う時（保存または登録）に完了します。";
  // What the save ends with: nothing of it in place, the earlier set as it was; the set put in
  // place at the second try, nothing told; the set left marked ready for the next save or
  // registration to put in place; the set in place, the stamps not.
  enum Left { AsItWas, Retried, Ready, Unstamped };
  struct Case {
    const char* what;
    unsigned kind;
    const char* part;
    int nth, err, times;
    const char* box;
    Left left;
  } cases[] = {
      {"a set file in the staging, the medium full", ht::kWrite, "WINNRSV.TMP/MT.FDD", 1, ENOSPC, 1,
       "保存装置(USB)等の空きが足りません。 保存を中止します。\rｴﾗｰﾌｧｲﾙ：元帳データ  ｺｰﾄﾞ=94", AsItWas},
      {"a set file in the staging, a write error", ht::kWrite, "WINNRSV.TMP/MT.FDD", 1, EIO, 1,
       "書き込み中にエラー発生！ 保存を中止します。\rｴﾗｰﾌｧｲﾙ：元帳データ  ｺｰﾄﾞ=95", AsItWas},
      {"the identification record stamped in the staging", ht::kWrite, "WINNRSV.TMP/WINNRID.FDD", 2, ENOSPC, 1,
       "保存装置(USB)等の空きが足りません。 保存を中止します。\rｴﾗｰﾌｧｲﾙ：WINNRID.FDD  ｺｰﾄﾞ=94", AsItWas},
      // Read back as it is stamped: the read the medium failed is told as a read.
      {"the identification record read in the staging", ht::kRead, "WINNRSV.TMP/WINNRID.FDD", 1, EIO, 1,
       "読み込み中にエラー発生！ 保存を中止します。\rｴﾗｰﾌｧｲﾙ：WINNRID.FDD  ｺｰﾄﾞ=95", AsItWas},
      {"an earlier set file renamed aside", ht::kRename, "WINNRSV.OLD/KM.FDD", 1, EIO, 1, "", Retried},
      {"the ASIDE mark synced", ht::kSync, "WINNRSV.TMP/ASIDE", 1, EIO, 1, "", Retried},
      {"the READY mark removed", ht::kUnlink, "WINNRSV.TMP/READY", 1, EIO, 1, "", Retried},
      {"an earlier set file renamed aside, twice", ht::kRename, "WINNRSV.OLD/KM.FDD", 1, EIO, 2,
       "書き込み中にエラー発生！\rｴﾗｰﾌｧｲﾙ：KM.FDD  ｺｰﾄﾞ=95", Ready},
      {"the READY mark removed, twice", ht::kUnlink, "WINNRSV.TMP/READY", 1, EIO, 2,
       "書き込み中にエラー発生！\rｴﾗｰﾌｧｲﾙ：WINNRSV.TMP\\READY  ｺｰﾄﾞ=95", Ready},
      {"the stamps committed", ht::kWrite, "DATA/D0001JM.DAT-journal", 1, EIO, 1,
       "保存は完了しましたが、事業所マスタに保存日を記録できませんでした。  ｺｰﾄﾞ=95", Unstamped},
      // A sync the disk has no room for: SQLite tells it as an input-output error.
      {"the stamps' journal synced, the disk full", ht::kSync, "DATA/D0001JM.DAT-journal", 1, ENOSPC, 1,
       "保存は完了しましたが、事業所マスタに保存日を記録できませんでした。  ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません", Unstamped},
      {"the list's journal synced at the stamps, the disk full", ht::kSync, "DATA/S0000LS.DAT-journal", 1, ENOSPC, 1,
       "保存は完了しましたが、登録リストファイルに保存日を記録できませんでした。  ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません", Unstamped},
  };
  int day = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::change_master([](DJM::Rec& m) { m.set(DJM::JM_HZKB, 0); });
    const auto earlier = folder();
    h.set_date(2024, 7, ++day);
    FailCalls::fail(c.kind, std::string_view(c.part).starts_with("DATA/") ? h.path(c.part).string() : (media / c.part).string(),
                    c.nth, c.err, c.times);
    if (c.left != Retried) h.answer(IdOK);   // the box that tells it
    const std::size_t boxes = h.boxes().size();
    save();
    EXPECT_EQ(FailCalls::failed(), c.times);
    FailCalls::off();
    if (c.left == Retried) EXPECT_EQ(h.boxes().size(), boxes + 1) << h.last_box_text();   // the start question alone
    else EXPECT_EQ(h.last_box_text(), c.left == Ready ? done + c.box + moved : std::string(c.box));
    EXPECT_EQ(lines().back(), c.left == AsItWas     ? "保存できませんでした。前回の保存データはそのまま残っています。"
                              : c.left == Unstamped ? "保存日を記録するには、もう一度保存してください。"
                                                    : "保存装置(USB)等を取り出して下さい。");
    EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), c.left == Retried || c.left == Ready ? 1 : 0);
    // The next reader of the location finds a whole set: the earlier one, or the one saved now.
    const cs::Medium m = cs::inspect("E:");
    ASSERT_TRUE(m.ident.read());
    ASSERT_TRUE(m.master.read());
    EXPECT_EQ(DJM::Rec(*m.master).get_int(DJM::JM_HZDT), c.left != AsItWas ? 20240700 + day : earlier_date(earlier));
    if (c.left == AsItWas) {
      EXPECT_EQ(folder(), earlier);
    }
    EXPECT_FALSE(fs::exists(media / "WINNRSV.TMP") || fs::exists(media / "WINNRSV.OLD"));
    // Saved again: in place, and the company reads saved.
    fixture::change_master([](DJM::Rec& m) { m.set(DJM::JM_HZKB, 0); });
    EXPECT_EQ(saved(), "保存装置(USB)等を取り出して下さい。");
    EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 1);
  }

  // The readiness probe removed with an input-output error: a medium that fails, not a
  // write-protected one.
  FailCalls::fail(ht::kUnlink, (media / "_DSKRDY_.").string(), 1, EIO);
  h.answer(IdCancel);
  h.click("B-RUN");
  FailCalls::off();
  EXPECT_THAT(h.last_box_text(), ::testing::StartsWith("保存装置(USB)等の書き込み中にエラー発生！\rｴﾗｰﾌｧｲﾙ：_DSKRDY_."));
  EXPECT_THAT(h.last_box_text(), ::testing::EndsWith("  ｺｰﾄﾞ=95\r正しい保存装置(USB)等をセットしてください。"));
}

// A save the user gives up while its set is being written (here: the medium made write-protected
// as the room for the account master is measured, and Cancel) is told "保存処理を中断しました。"
// and the screen closes, the earlier set and the company as they were.  Given up before the start
// question, the screen stays.
TEST_F(Hrb250, ASaveGivenUpWhileItsSetIsWrittenClosesTheScreen) {
  fixture::set_save_location("E:");
  open_ready();
  save();
  const auto earlier = folder();
  const DJM::Rec master = fixture::company_master();
  // The probe of the readiness test: before the run, at each check of the medium, then at the
  // first measure of the room.
  hrb::testing::FailCalls::fail(hrb::testing::kOpen, (media / "_DSKRDY_.").string(), 4, EROFS, 1);
  h.answer(IdOK);       // the start question
  h.answer(IdCancel);   // the medium write-protected: given up
  h.answer(IdOK);       // the box that tells it
  h.click("B-RUN");
  hrb::testing::FailCalls::off();
  EXPECT_EQ(h.last_box_text(), "保存処理を中断しました。");
  EXPECT_FALSE(h.is_open("HRB250"));
  EXPECT_EQ(folder(), earlier);
  EXPECT_EQ(fixture::company_master().str(), master.str());

  open_ready();
  hrb::testing::FailCalls::fail(hrb::testing::kOpen, (media / "_DSKRDY_.").string(), 1, EROFS, 1);
  h.answer(IdCancel);
  h.click("B-RUN");
  hrb::testing::FailCalls::off();
  EXPECT_EQ(h.last_box_text(), "保存装置(USB)等に書き込み保護がかかっています。解除してください。");
  EXPECT_TRUE(h.is_open("HRB250"));
}

// A call of another file than the company master failing, at each of its positions in a save:
// a lock of the account master or of the journal (files the save holds, whose locks the stamps'
// commit takes again) and a read of the registration list (among them the one of its header as
// the stamps' unit brings it onto the connection of the held files).  Whatever the save then
// tells names that file with the code of the call, never as damage; told at the stamps, the set is
// in place and the company unstamped; a run that tells nothing is stamped; the next save with
// nothing failing stamps it.  (Before, a lock of those files at the stamps' commit was told as
// the company master's failure alone, "…事業所マスタに保存日を記録できませんでした。  ｺｰﾄﾞ=95", and
// the list's header that could not be read as the company master damaged, with the recovery.)
TEST_F(Hrb250, ACallOfAnotherFileFailingInASaveIsToldNamingThatFile) {
  using hrb::testing::FailCalls;
  namespace ht = hrb::testing;
  fixture::set_save_location("E:");
  open_ready();
  save();
  const struct Case {
    unsigned kind;
    const char* file;
    const char* named;   // as the boxes name it ("登録リストに保存日を…", "登録リストファイル読込エラー")
  } cases[] = {
      {ht::kLock, "DATA/D0001KM.DAT", "科目マスタ"},
      {ht::kLock, "DATA/D0001MT.DAT", "元帳データ"},
      {ht::kRead, "DATA/S0000LS.DAT", "登録リスト"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = h.path(c.file).string();
    FailCalls::count(c.kind, path);
    save();
    const int calls = FailCalls::counted();
    FailCalls::off();
    int at_stamps = 0;
    for (int n = 1; n <= calls; ++n) {
      SCOPED_TRACE(n);
      fixture::change_master([](DJM::Rec& m) { m.set(DJM::JM_HZKB, 0); });
      const std::size_t boxes = h.boxes().size();
      FailCalls::fail(c.kind, path, n, EIO);
      h.answer(IdOK);   // what is told, where something is
      save();
      FailCalls::off();
      h.drop_answers();
      if (h.boxes().size() == boxes + 1) {
        // The start question alone: the call failed where it was tried again, the save done.
        EXPECT_EQ(lines().back(), "保存装置(USB)等を取り出して下さい。");
        EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 1);
        continue;
      }
      const std::string told = h.last_box_text();
      EXPECT_THAT(told, ::testing::HasSubstr(c.named));
      EXPECT_THAT(told, ::testing::HasSubstr("ｺｰﾄﾞ=95"));
      EXPECT_THAT(told, ::testing::Not(::testing::HasSubstr("復旧")));
      if (told.starts_with("保存は完了しましたが、")) {
        ++at_stamps;
        EXPECT_EQ(lines().back(), "保存日を記録するには、もう一度保存してください。");
        EXPECT_TRUE(check_set().read);
      }
      EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 0);
      EXPECT_EQ(saved(), "保存装置(USB)等を取り出して下さい。");
      EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 1);
    }
    EXPECT_GE(at_stamps, 1);
  }
}

TEST_F(Hrb250, ARunKilledWhileTheJournalIsCopiedLeavesTheEarlierSetAndASecondRunSucceeds) {
  fixture::set_save_location("E:");
  open_ready();
  save();
  const auto earlier = folder();
  const DJM::Rec master = fixture::company_master();
  std::vector<fixture::Entry> many;
  for (int i = 0; i < 30; ++i) many.push_back({.slip = 10 + i, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 1});
  fixture::post(many);
  h.set_date(2024, 7, 1);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("HRB_KILL_AT", "save.copy:MT.FDD", 1);
    save();
    ::_exit(0);   // not reached: the hook ends the program
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 9);
  EXPECT_TRUE(fs::exists(media / std::string(companyset::kStaging)));
  auto now = folder();
  now.erase(std::string(companyset::kStaging));
  EXPECT_EQ(now, earlier);
  EXPECT_EQ(fixture::company_master().str(), master.str());
  save();
  EXPECT_EQ(bytes_of(media / "MT.FDD").size(), 64u * 100);
  EXPECT_FALSE(fs::exists(media / std::string(companyset::kStaging)));
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZDT), 20240701);
}

TEST_F(Hrb250, TheOlderAssetLayoutCutsEachRecordAndMarksTheSet) {
  DKS::Rec a;
  a.initialize();
  a.set(DKS::KS_CODE, 101);
  a.set(DKS::KS_CODENO, 1);
  fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{a});
  fixture::write_file(DKT::decl(), "DKT ", fixture::asset_table({101}));   // the table of its code
  fixture::set_save_location("E:");
  open_ready();
  h.click("CHGNRBN");
  save();
  EXPECT_EQ(bytes_of(media / "KS.FDD"), a.str().substr(0, 170));
  EXPECT_EQ(bytes_of(media / "WINNRID.FDD").substr(4, 4), "LKS1");
}

TEST_F(Hrb250, EverySetIsOneStateAndTheMarkSaysSavedOnlyForWhatTheLastSetHolds) {
  fixture::set_save_location("E:");
  open_ready();
  // The fixture's company, then one in use for a year: every keyed file a company has, more than
  // one connection attaches.
  for (const bool every_file : {false, true}) {
    SCOPED_TRACE(every_file ? "every keyed file" : "the fixture's files");
    if (every_file) {
      fixture::make_company();
      make_every_keyed_file();
    }
    OtherProgram poster(post_until);
    ASSERT_TRUE(poster.started());
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE("save " + std::to_string(i + 1));
      ASSERT_EQ(saved(), "保存装置(USB)等を取り出して下さい。");
      const SetBooks set = check_set();
      EXPECT_TRUE(set.read);
      EXPECT_TRUE(set.finding) << "finding " << set.finding.kind << ", slip " << set.finding.slip << ", account " << set.finding.code;
    }
    ASSERT_EQ(poster.stop(), 0);

    // Saved only when the last set holds every posting the company holds; and a save with no
    // other program at work holds them all and marks the company saved.
    for (bool alone : {false, true}) {
      SCOPED_TRACE(alone ? "saved alone" : "saved while the other program posted");
      if (alone) {
        ASSERT_EQ(saved(), "保存装置(USB)等を取り出して下さい。");
      }
      const SetBooks set = check_set();
      EXPECT_TRUE(set.read && set.finding);
      const std::int64_t company = static_cast<std::int64_t>(fixture::postings().size());
      const int saved = set.postings == company ? 1 : 0;
      EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), saved) << set.postings << " of " << company;
      EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_HZKB), saved);
      if (alone) {
        EXPECT_EQ(saved, 1);
      }
    }
    EXPECT_TRUE(fixture::totals_mismatches().empty());
  }
}

// A save begun while another program's commit holds the company's files and puts them in place
// by renames (the new year held past its copy) waits for it and saves what it put in place.
// Before, the save held the locks of the files the commit had replaced and refused the set as
// "保存中に他のプログラムが事業所のデータを更新しました。保存を中止します。".
TEST_F(Hrb250, ASaveBesideACommitOfRenamedFilesWaitsAndSavesWhatItPutInPlace) {
  fixture::set_save_location("E:");
  open_ready();
  const std::size_t before = fixture::postings().size();
  OtherProgram commit(replace_the_journal);
  ASSERT_TRUE(commit.started());
  h.answer(IdOK, [&] { commit.go(); });   // the start question: the commit goes on meanwhile
  h.click("B-RUN");
  EXPECT_EQ(commit.stop(), 0);
  EXPECT_EQ(lines().back(), "保存装置(USB)等を取り出して下さい。");
  ASSERT_EQ(fixture::postings().size(), before + 2);
  EXPECT_EQ(bytes_of(media / "MT.FDD").size(), (before + 2) * DMT::kSize);
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 1);
}

// An entry that another program holds past the busy wait: begun, its files' write locks taken,
// or stopped as its commit happens, its files kept from being read.  The save stops before it
// copies anything, after that one wait, naming the first file it could not hold as the entry
// screens name a file in use; the earlier set and the company's stamps stay as they were, and the
// next save, the entry gone on, goes through.  (The entry stopped in its commit was a wait of
// seconds for each of its files and "読み込み中にエラー発生！" naming the account master.)
TEST_F(Hrb250, AnEntryHeldPastTheBusyWaitStopsTheSaveNamingTheFile) {
  fixture::set_save_location("E:");
  open_ready();
  ASSERT_EQ(saved(), "保存装置(USB)等を取り出して下さい。");
  struct Case {
    const char* what;
    int (*run)(int, int);
    bool stops;
    const char* told;
  };
  const Case cases[] = {
      {"an entry begun", hold_an_entry, false,
       "科目マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r保存を中止します。\r他のプログラムの処理が終わってから、もう一度行ってください。"},
      {"an entry stopped in its commit", commit_stopped, true,
       "事業所マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r保存を中止します。\r他のプログラムの処理が終わってから、もう一度行ってください。"},
  };
  int day = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string earlier = h.bytes("media/MT.FDD");
    const DJM::Rec master = fixture::company_master();
    const SLS::Rec entry = *fixture::list_entry();
    h.set_date(2024, 7, day);
    {
      OtherProgram entering(c.run, c.stops);
      ASSERT_TRUE(entering.started());
      files::set_busy_wait(50);
      h.answer(IdOK);   // the box that tells it
      EXPECT_EQ(saved(), "保存できませんでした。前回の保存データはそのまま残っています。");
      EXPECT_EQ(h.last_box_text(), c.told);
      EXPECT_EQ(h.bytes("media/MT.FDD"), earlier);
      EXPECT_FALSE(fs::exists(media / std::string(cs::kStaging)));
      EXPECT_EQ(entering.stop(), 0);
    }
    EXPECT_EQ(fixture::company_master().str(), master.str());
    EXPECT_EQ(fixture::list_entry()->str(), entry.str());
    files::set_busy_wait(0);
    EXPECT_EQ(saved(), "保存装置(USB)等を取り出して下さい。");
    EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZDT), 20240700 + day);
    ++day;
  }
}

// A file of the opening that the disk fails (every open or lock of the control file, the system
// file or the company master failing with an I/O error or a full disk) is told naming the file
// and the code before the screen closes; opened again, nothing failing, the screen shows the
// company.  (Before, the control file and the system file closed the screen without a word, and
// the master, or the control file naming it, was told as no company chosen, "事業所が選択されていません。…")
// The lock of the location's staging that the system fails (an I/O error) is told as the
// failure it is, with its code, never as another program using the location; nothing of the save
// is there, and the next save goes through.  (Before: "この保存場所は他のプログラムが使用中です。")
TEST_F(Hrb250, AStagingLockTheSystemFailsIsNoOtherProgramsHold) {
  namespace ht = hrb::testing;
  using ht::FailCalls;
  fixture::set_save_location("E:");
  open_ready();
  save();
  fixture::change_master([](DJM::Rec& m) { m.set(DJM::JM_HZKB, 0); });
  FailCalls::fail(ht::kLock, (media / "WINNRSV.TMP/SAVE.LCK").string(), 1, EIO);
  h.answer(IdOK);   // the box that tells it
  save();
  EXPECT_EQ(FailCalls::failed(), 1);
  FailCalls::off();
  EXPECT_EQ(h.last_box_text(), "書き込み中にエラー発生！ 保存を中止します。\rｴﾗｰﾌｧｲﾙ：WINNRSV.TMP  ｺｰﾄﾞ=95");
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 0);
  EXPECT_EQ(saved(), "保存装置(USB)等を取り出して下さい。");
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 1);
}

TEST_F(Hrb250, AFileTheDiskFailsAtTheOpeningIsToldAsWhatFailed) {
  namespace ht = hrb::testing;
  using ht::FailCalls;
  fixture::set_save_location("E:");
  struct Case {
    ht::CallKind kind;
    const char* file;
    int err;
    const char* told;
  };
  const Case cases[] = {
      {ht::kOpen, "DATA/S0000CMS.DAT", EIO, "管理ファイルを開けません。 ｺｰﾄﾞ=95\r\r画面を閉じます。"},
      {ht::kOpen, "DATA/S0000CMK.DAT", EIO, "コントロールファイルを開けません。 ｺｰﾄﾞ=95\r\r画面を閉じます。"},
      {ht::kOpen, "DATA/D0001JM.DAT", ENOSPC, "事業所マスタを開けません。 ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません\r\r画面を閉じます。"},
      {ht::kLock, "DATA/D0001JM.DAT", EIO, "事業所マスタを開けません。 ｺｰﾄﾞ=95\r\r画面を閉じます。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FailCalls::fail(c.kind, h.path(c.file).string(), 1, c.err, 1000);
    h.answer(IdOK);   // the box that tells it
    ASSERT_GE(h.open("HRB250.DLL", "HRB250"), 0);
    h.wait(100);
    EXPECT_GE(FailCalls::failed(), 1);
    FailCalls::off();
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_FALSE(h.is_open("HRB250"));
  }
  open_ready();
  EXPECT_EQ(saved(), "保存装置(USB)等を取り出して下さい。");
}

// The screen opened beside another program's entry stopped as its commit happens (the company
// master kept from being read): after the one wait it tells the master as a file in use, as the
// save tells any file it cannot have, and closes with nothing done, the company still current;
// opened once the entry has gone on, it shows the company.  (Before, it said that no company was
// chosen, "事業所が選択されていません。事業所選択を行ってください。")
TEST_F(Hrb250, OpenedBesideACommitHeldAtItsLastStepItTellsTheMasterInUse) {
  fixture::set_save_location("E:");
  {
    OtherProgram entering(commit_stopped, true);
    ASSERT_TRUE(entering.started());
    files::set_busy_wait(50);
    h.answer(IdOK);   // the box that tells it
    ASSERT_GE(h.open("HRB250.DLL", "HRB250"), 0);
    h.wait(100);
    EXPECT_EQ(h.last_box_text(),
              "事業所マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r保存を中止します。\r他のプログラムの処理が終わってから、もう一度行ってください。");
    EXPECT_FALSE(h.is_open("HRB250"));
    EXPECT_EQ(entering.stop(), 0);
  }
  files::set_busy_wait(0);
  EXPECT_EQ(fixture::current_company(), 1);
  open_ready();
  EXPECT_EQ(saved(), "保存装置(USB)等を取り出して下さい。");
}

// Another program of the installation makes another company current while a save is under way
// (stopped as it copies the account master, then let go): every file of the set is the company
// the save started with, whose master and list entry it stamps; the other company is left as it
// was.  (Before, the files after the account master came from the other company, whose master
// was stamped: the set held the first company's accounts beside the other's journal, books that
// disagree.)
TEST_F(Hrb250, ASaveTakesEveryFileFromTheCompanyItStartedWithWhateverIsMadeCurrentMeanwhile) {
  fixture::make_company({.number = 2, .code = 202, .name = "支店"});
  std::vector<fixture::Entry> other;
  for (int i = 0; i < 12; ++i) other.push_back({.slip = 50 + i, .date = 20240701, .debit = 734000, .credit = 100000, .amount = 900 + i});
  fixture::post(other);
  const DJM::Rec other_master = fixture::company_master();
  fixture::make_company();
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                 {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500}});
  const std::size_t postings = fixture::postings().size();
  fixture::set_save_location("E:");
  open_ready();
  h.set_date(2024, 7, 3);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("HRB_STOP_AT", "save.copy:KM.FDD", 1);
    save();
    ::_exit(lines().back() == "保存装置(USB)等を取り出して下さい。" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << "the save did not stop as it copied the account master: " << status;
  fixture::set_current(2);
  ::kill(child, SIGCONT);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const SetBooks set = check_set();
  EXPECT_TRUE(set.read);
  EXPECT_TRUE(set.finding) << "finding " << set.finding.kind << ", slip " << set.finding.slip << ", account " << set.finding.code;
  EXPECT_EQ(set.postings, static_cast<std::int64_t>(postings));
  EXPECT_EQ(set.company, 101);
  EXPECT_EQ(fixture::company_master().str(), other_master.str());
  fixture::set_current(1);
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZDT), 20240703);
  EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_HZDT), 20240703);
}

// An entry of company 2 begun by another program and held open: its unit's locks taken, the
// registration list's among them (every entry's unit takes it for the change stamps), until a byte
// comes through `stop`; it then ends, having written nothing.
int hold_an_entry_of_company_2(int stop, int started) {
  common::FileIds ids;
  files::KeyedFile mt(DMT::decl()), km(DKM::decl()), jm(DJM::decl()), ls(SLS::decl());
  for (auto [f, path] : {std::pair{&mt, ids.fget_prc_for("DMT ", 2)}, {&km, ids.fget_prc_for("DKM ", 2)},
                         {&jm, ids.fget_prc_for("DJM ", 2)}, {&ls, ids.fget_prc("SLS ")}})
    if (!f->open(path, files::OpenMode::IO).ok()) return 2;
  if (!files::begin_unit({&mt, &km, &jm, &ls}).ok()) return 3;
  char c = 1;
  if (::write(started, &c, 1) != 1 || ::read(stop, &c, 1) != 1) return 4;
  return 0;
}

// The registration list held by another program's entry of another company past the busy wait:
// the save copies the company meanwhile (the list is none of its files) and puts the set in
// place, then its stamps cannot have the list: it says so, naming the list as a file in use, and
// the company stays unstamped; the next save on the screen, the entry gone, stamps it.  (Before,
// the refused stamps left the screen's company record blank, and that next save refused the
// medium as another company's: "事業所コードが不一致です。")
TEST_F(Hrb250, AListHeldAtTheStampsLeavesTheSetInPlaceAndTheCompanyUnstamped) {
  fixture::make_company({.number = 2, .code = 202, .name = "支店"});
  fixture::make_company();
  fixture::set_save_location("E:");
  open_ready();
  const DJM::Rec master = fixture::company_master();
  {
    OtherProgram entering(hold_an_entry_of_company_2);
    ASSERT_TRUE(entering.started());
    files::set_busy_wait(50);
    h.answer(IdOK);   // the box that tells it
    save();
    EXPECT_EQ(h.last_box_text(),
              "保存は完了しましたが、登録リストファイルに保存日を記録できませんでした。\r"
              "登録リストファイルは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r他のプログラムの処理が終わってから、もう一度行ってください。");
    EXPECT_TRUE(check_set().read);
    EXPECT_EQ(entering.stop(), 0);
  }
  EXPECT_EQ(fixture::company_master().str(), master.str());
  files::set_busy_wait(0);
  EXPECT_EQ(saved(), "保存装置(USB)等を取り出して下さい。");
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 1);
}

// A company in use for a year (every keyed file a company has: more than one connection
// attaches) saved beside other programs.  Stopped while it copies the journal, the save holds
// every file of the company, no other program's unit has one, but not the registration list: an
// entry of another company goes through meanwhile.  Stopped at its stamps, their unit begun, it
// still holds every file of the company, and the list now too.  Going on, it ends stamped, and
// the entry stays.
TEST_F(Hrb250, ACompanyOfEveryFileStaysHeldThroughTheStampsAndOtherCompaniesGoOn) {
  fixture::make_company({.number = 2, .code = 202, .name = "支店"});
  fixture::make_company();
  make_every_keyed_file();
  std::vector<fixture::Entry> many;
  for (int i = 0; i < 30; ++i) many.push_back({.slip = 10 + i, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 1});
  fixture::post(many);
  fixture::set_save_location("E:");
  open_ready();
  for (const char* at : {"save.copy:MT.FDD", "save.stamp"}) {
    SCOPED_TRACE(at);
    h.set_date(2024, 7, at[5] == 'c' ? 1 : 2);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv("HRB_STOP_AT", at, 1);
      save();
      ::_exit(lines().back() == "保存装置(USB)等を取り出して下さい。" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    if (!WIFSTOPPED(status)) {
      ADD_FAILURE() << "the save did not stop there: " << status;
      continue;
    }
    bool list = false;
    EXPECT_THAT(not_held(list), ::testing::IsEmpty());
    const bool stamps = std::string(at) == "save.stamp";
    EXPECT_EQ(list, !stamps);
    if (!stamps) {
      EXPECT_EQ(enter_company_2(), "00");
    }
    ::kill(child, SIGCONT);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZDT), stamps ? 20240702 : 20240701);
    EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 1);
    EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_HZKB), 1);
  }
  files::KeyedFile mt(DMT::decl());
  common::FileIds ids;
  ASSERT_EQ(mt.open(ids.fget_prc_for("DMT ", 2), files::OpenMode::Input), "00");
  DMT::Rec p;
  EXPECT_EQ(mt.read_next(p), "00");
  EXPECT_EQ(p.get_int(DMT::MT_SWNO), 900);
  EXPECT_EQ(mt.close(), "00");
}

}  // namespace
}  // namespace hrb
