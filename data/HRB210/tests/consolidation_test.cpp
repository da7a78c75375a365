// The consolidation screen on companies of the fixture: a branch company's data set written by the
// company data set's writer into the folder of drive A, merged into a new company (Yes) or into
// the current one (No); the refusals that leave every file as it was; a set over two disks; a
// second F9 with the same disk; a run killed in the middle of the journal.  Where the sets are
// the save screen's (the head office's own set in the drive's root, a branch registered apart, a
// set changed after its save), the companies are saved and registered by the save and registration
// screens, as a user does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/dfs.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dksj.h"
#include "common/records/dmt.h"
#include "common/records/dtx2.h"
#include "common/records/dtx3.h"
#include "common/records/sls.h"
#include "journal/common/posting.h"
#include "runtime/decimal/decimal.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/rebuild.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "store/companies/change_stamps.h"
#include "store/companies/new_company.h"
#include "store/companies/registration.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/tests/other_program.h"
#include "store/companyset/companyset.h"
#include "data/HRB210/merge.h"
#include "testing/company/company.h"
#include "testing/company/installation.h"
#include "testing/company/tests/failing_calls.h"
#include "testing/company/tests/killed_entry.h"
#include "runtime/files/tests/read_only_folder.h"

namespace hrb {
namespace {

namespace fs = std::filesystem;
namespace cs = companyset;
using form::box::IdCancel;
using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class Hrb210 : public ::testing::Test {
 protected:
  testing::Harness h;
  fs::path disk1 = h.path("disk1"), disk2 = h.path("disk2");

  void SetUp() override {
    fs::create_directories(disk1);
    fs::create_directories(disk2);
    files::path_map().set_drive('A', disk1);
    // The branch: company 2, code 202, with a journal of its own.
    fixture::make_company({.number = 2, .code = 202, .name = "支店"});
    fixture::post({{.slip = 1, .date = 20240410, .debit = 100000, .credit = 501000, .amount = 7000},
                   {.slip = 2, .date = 20240520, .debit = 734000, .credit = 100000, .amount = 1200}});
    // The current company: company 1, code 101.
    fixture::make_company({.number = 1});
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                   {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500},
                   {.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 500}});
    fixture::set_save_location("A");
  }
  void TearDown() override { files::clear_faults(); }


  // The data set of company `n` written into the folder of drive A (over two disks when `room`
  // is given: the bytes the first disk takes).
  void save_set(int n, std::int64_t room = 0) {
    const int current = fixture::current_company();
    fixture::set_current(n);
    const DJM::Rec jm = fixture::company_master();
    common::FileIds ids;
    cs::WriterOptions o;
    int medium = 1;
    if (room > 0) {
      o.free_bytes = [&](const cs::Location&) { return medium == 1 ? room : std::int64_t{1} << 30; };
      o.change_medium = [&](int m) {
        medium = m;
        files::path_map().set_drive('A', disk2);
        return true;
      };
    }
    cs::Writer w("A:", o);
    ASSERT_TRUE(w.begin());
    ASSERT_TRUE(w.put_master(jm.data()));
    for (int i = cs::kKM; i <= cs::kGKS; ++i) ASSERT_TRUE(w.put_company_file(i, ids.path(cs::kFiles[static_cast<std::size_t>(i)].fid)));
    ASSERT_TRUE(w.finish());
    files::path_map().set_drive('A', disk1);
    fixture::set_current(current);
    on_disk_only(n);
  }
  // The branch `n` lives on the disk only: its files go from the data folder (its number is free,
  // as the list, which names company 1 alone, says).
  void on_disk_only(int n) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "D%04d", n);
    for (const auto& e : fs::directory_iterator(h.path("DATA")))
      if (e.path().filename().string().rfind(prefix, 0) == 0) fs::remove(e.path());
  }

  // Every data file by name, its size and checksum: what "unchanged" compares.
  std::map<std::string, std::string> data_folder() {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(h.path("DATA"))) {
      const std::string name = e.path().filename().string();
      if (name == "WINNR.LCK" || e.is_directory()) continue;
      const std::string b = bytes_of(e.path());
      m[name] = std::to_string(b.size()) + ":" + std::to_string(std::hash<std::string>{}(b));
    }
    return m;
  }
  std::map<std::string, std::string> files_of(int n) {
    std::map<std::string, std::string> m;
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "D%04d", n);
    for (const auto& [name, bytes] : data_folder())
      if (name.rfind(prefix, 0) == 0) m[name] = bytes;
    return m;
  }

  void open_ready() {
    ASSERT_GE(h.open("HRB210.DLL", "HRB210"), 0);
    h.wait(100);
    ASSERT_TRUE(h.control("HRB210", "B-RUN").enabled());
  }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const std::string& l : h.control("HRB210", "L-MESS").items()) out.push_back(std::string(text::rtrim(to_utf8(l))));
    return out;
  }
  // F9 with the start question answered OK and the new-company question `new_company`.
  void run(int new_company) {
    h.answer(IdOK);
    h.answer(new_company);
    h.click("B-RUN");
  }
  std::int64_t amount(const DKM::Rec& r, int period, int side) {
    return side == 0 ? r.get_int(DKM::KM_TTKR.at(period)) : r.get_int(DKM::KM_TTKS.at(period));
  }

  // Company `n` saved as a user saves it: chosen, the save screen's location `location` ("A:",
  // "A:\\SHITEN"), F9 with the start question answered, the screen closed; company 1 current again.
  void save_by_screen(int n, const std::string& location) {
    fixture::set_current(n);
    fixture::set_save_location(location);
    ASSERT_GE(h.open("HRB250.DLL", "HRB250"), 0);
    h.wait(100);
    ASSERT_TRUE(h.control("HRB250", "B-RUN").enabled());
    h.answer(IdOK);
    h.click("B-RUN");
    ASSERT_EQ(std::string(text::rtrim(to_utf8(h.control("HRB250", "L-MESS").items().back()))), "保存装置(USB)等を取り出して下さい。");
    h.frame_close("HRB250");
    h.wait(100);
    fixture::set_current(1);
    fixture::set_save_location("A");
  }
  // After F9 with Yes: the head office's three slips and the branch's two (companies 1 and 2 of
  // the fixture) in the new company 2, each amount once; the head office's files (`head_office`)
  // as they were.
  void merged_once(const std::map<std::string, std::string>& head_office) {
    EXPECT_THAT(lines(), ElementsAre("", "", "登録した仕訳ﾃﾞｰﾀは       2 件です。", "フロッピーを取り出して下さい。"));
    ASSERT_EQ(fixture::current_company(), 2);
    EXPECT_EQ(files_of(1), head_office);
    EXPECT_EQ(fixture::postings().size(), 10u);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    const auto cash = fixture::account(100, 0);
    ASSERT_TRUE(cash);
    EXPECT_EQ(amount(*cash, 4, 0), 10000 + 7000);
    EXPECT_EQ(amount(*cash, 5, 1), 2500 + 1200);
    EXPECT_EQ(amount(*cash, 6, 0), 500);
  }
  // F9 answered OK and `new_company` (Yes: a new company), then No to `question` about the set in
  // drive A, No the default: nothing made or written, the screen ready for another set.
  void asked_and_no(const std::string& question, int new_company = IdYes) {
    const auto before = data_folder();
    open_ready();
    h.answer(IdOK);
    h.answer(new_company);
    h.answer(IdNo);
    h.click("B-RUN");
    EXPECT_EQ(h.last_box_text(), question);
    EXPECT_EQ(h.boxes().back()->style, form::box::YesNo | form::box::IconQuestion | form::box::DefaultButton2);
    EXPECT_EQ(data_folder(), before);
    EXPECT_TRUE(h.control("HRB210", "B-RUN").enabled());
  }
  // The box that refuses the company's own set in drive A, of `slips` slips (mode `w`: 合算 or 併合).
  static std::string own_set_refusal(const std::string& w, int slips = 3) {
    return "ドライブ A: の保存データ（000101 山田商店）の伝票 " + std::to_string(slips) + " 件は、どれも" + w +
           "先の事業所の伝票と同じです（日付、伝票番号、行、科目、金額）。\r" + w + "先の事業所自身か、その写しが保存したデータです。\r" +
           "同じ事業所どうしの" + w + "は、出来ません。\r\r" + w + "で読むのはドライブのルートの保存データです（フォルダの中は読みません）。\r" +
           "支店の事業所をドライブのルートに保存して、そのドライブを[F2]で選んでください。";
  }
};

TEST_F(Hrb210, WithoutADriveTheDialogComesFirstAndTheModesRewriteTheCaptions) {
  fixture::set_save_location("");
  ASSERT_GE(h.open("HRB210.DLL", "HRB210"), 0);
  h.wait(100);
  ASSERT_TRUE(h.is_open("HRB210-FDDINP"));
  // A blank answer is refused and the dialog stays; a small letter is stored as the capital.
  h.answer(IdOK);
  h.click("B-OK");
  EXPECT_EQ(h.last_box_text(), "この保存場所は使えません。\rドライブ名をＡ～Ｚで入力してください。");
  h.wait(100);
  ASSERT_TRUE(h.is_open("HRB210-FDDINP"));
  h.type("I-FDD", "b");
  h.key("Enter");
  h.wait(100);
  EXPECT_FALSE(h.is_open("HRB210-FDDINP"));
  EXPECT_EQ(fixture::save_location(), "B" + std::string(123, ' '));
  EXPECT_EQ(h.shows("F-GRP"), "ﾄﾞﾗｲﾌﾞ(B)");
  EXPECT_EQ(h.shows("D-CJCD"), "(000101)");
  EXPECT_EQ(h.shows("D-CKIKAN"), "決算期間：24/01/01～24/12/31");
  EXPECT_EQ(h.shows("D-FJNAM"), "事業所名：");
  EXPECT_THAT(lines(), ElementsAre("現在選択している事業所とフロッピーの事業所を合算します。", "事業所フロッピーをセットしたら、[F9]を押してください。"));
  h.click("CHK-H");
  EXPECT_EQ(h.shows("B-RUN"), "F9：併合開始");
  EXPECT_EQ(text::rtrim(to_utf8(h.control("HRB210", "HRB210").text())), "併合処理");
  EXPECT_THAT(lines(), ElementsAre("現在選択している事業所とフロッピーの事業所を併合します。", "事業所フロッピーをセットしたら、[F9]を押してください。"));
  h.click("CHK-G");
  EXPECT_EQ(h.shows("B-RUN"), "F9：合算開始");
  EXPECT_EQ(text::rtrim(to_utf8(h.control("HRB210", "HRB210").text())), "本支店合算");
}

// The drive dialog takes a letter only, showing the folder it stands for; closed by its window
// it leaves the stored location as it was, a folder the save keeps on the drive too.
TEST_F(Hrb210, TheDriveDialogTakesALetterOnlyAndClosedByItsWindowChangesNothing) {
  fixture::set_save_location("A:\\SAVE");
  open_ready();
  h.key("F2");
  ASSERT_TRUE(h.is_open("HRB210-FDDINP"));
  EXPECT_EQ(h.shows("I-FDD"), "A");
  EXPECT_EQ(h.shows("D-FOLDER"), "（" + files::path_map().drive_folder('A').string() + "）");
  for (const char* typed : {"1", "#"}) {
    SCOPED_TRACE(typed);
    h.type("I-FDD", typed);
    h.answer(IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), "この保存場所は使えません。\rドライブ名をＡ～Ｚで入力してください。");
    EXPECT_TRUE(h.is_open("HRB210-FDDINP"));
  }
  h.type("I-FDD", "b");
  h.frame_close("HRB210-FDDINP");
  h.wait(100);
  EXPECT_FALSE(h.is_open("HRB210-FDDINP"));
  EXPECT_EQ(fixture::save_location(), "A:\\SAVE" + std::string(117, ' '));
  EXPECT_EQ(h.shows("F-GRP"), "ﾄﾞﾗｲﾌﾞ(A)");
}

// The current company's file of `id` as a path below the installation ("DATA/D0001EX.DAT").
std::string host_of(std::string_view id) {
  std::string p(text::rtrim(fixture::path_of(id)));
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

TEST_F(Hrb210, YesMergesIntoANewCurrentCompanyAndLeavesTheCurrentOneAsItWas) {
  save_set(2);
  // The head office's closing-journal marker and special-deduction limit go with it: the new
  // company's journal holds the closing slip the marker names.
  DKSJ::Rec marker;
  marker.initialize();
  marker.set(DKSJ::KJ_KEY, 1);
  marker.set(DKSJ::KJ_SWNO, 2);
  marker.set(DKSJ::KJ_SWDT, 20241299);
  fixture::write_file(DKSJ::decl(), "DKSJ", std::vector<DKSJ::Rec>{marker});
  const std::string limit = "055000{" + std::string(11, '\0') + "\r\n";
  h.put_bytes(host_of("DEX "), limit);
  const auto before = files_of(1);
  open_ready();
  // The disk the set is read from is never written to (no probe of its readiness either).
  hrb::testing::FailCalls::count(hrb::testing::kWrite | hrb::testing::kUnlink | hrb::testing::kRename | hrb::testing::kTruncate |
                                     hrb::testing::kMkdir,
                                 disk1.string());
  run(IdYes);
  EXPECT_EQ(hrb::testing::FailCalls::counted(), 0) << ::testing::PrintToString(hrb::testing::FailCalls::calls());
  hrb::testing::FailCalls::off();
  EXPECT_THAT(lines(), ElementsAre("", "", "登録した仕訳ﾃﾞｰﾀは       2 件です。", "フロッピーを取り出して下さい。"));
  EXPECT_EQ(files_of(1), before);
  ASSERT_EQ(fixture::current_company(), 2);
  const auto entry = fixture::list_entry(2);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->get_int(SLS::LS_DELKB), 0);
  EXPECT_EQ(entry->get_int(SLS::LS_GSKB), 1);
  EXPECT_EQ(entry->get_int(SLS::LS_SWNO), 3);
  const DJM::Rec jm = fixture::company_master();
  EXPECT_EQ(jm.get_int(DJM::JM_JCOD), 101);
  EXPECT_EQ(jm.get_int(DJM::JM_GASSANKB), 1);
  EXPECT_EQ(jm.get_int(DJM::JM_HZDT), 0);
  EXPECT_EQ(jm.get_int(DJM::JM_SWNO), 3);
  // Both journals, the branch's slips raised above the current company's highest (3).
  std::vector<std::string> keys;
  for (const DMT::Rec& p : fixture::postings()) keys.push_back(std::string(p.get(DMT::MT_KEY)) + " " + std::to_string(p.get_int(DMT::MT_KMCD)));
  EXPECT_THAT(keys, ElementsAre("000001000 100000", "000002000 734000", "000003000 100000", "000004000 100000", "000005000 734000",
                                "100001000 501000", "100002000 100000", "100003000 501000", "100004000 501000", "100005000 100000"));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  const auto cash = fixture::account(100, 0);
  ASSERT_TRUE(cash);
  EXPECT_EQ(amount(*cash, 4, 0), 10000 + 7000);
  EXPECT_EQ(amount(*cash, 5, 1), 2500 + 1200);
  const std::vector<DKSJ::Rec> markers = fixture::read_all<DKSJ::Rec>(DKSJ::decl(), fixture::path_of("DKSJ"));
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].view(), marker.view());
  EXPECT_EQ(h.bytes(host_of("DEX ")), limit);
}

// What the consolidation into a new company tells of a system call that fails it, by the call:
// the file, the code and the words of its kind, then its closing line; the new company is not
// made (nothing of it left, the head office current and as it was).  Before, the copy failing
// anyhow and a rename of the commit read "ディスク容量不足で続行出来ません", the list not written
// "登録リストファイルが異常です。", a full disk in the merge "元帳データ書込エラー③ｺｰﾄﾞ=94" alone, and
// every call the merge's commit failed "科目マスタ書込エラー".
TEST_F(Hrb210, AFailingCallIsToldAsWhatFailed) {
  using namespace hrb::testing;
  constexpr const char* kStop = "\r\r本支店合算を中止します。";
  struct Case {
    const char* what;
    unsigned kind;
    const char* part;
    int err;
    const char* told;
  };
  const Case cases[] = {
      {"the copy, the disk full", kWrite, "D0002KM.NEW", ENOSPC, "DATA\\D0002KM.NEW\r\n\r\nディスク容量不足で続行出来ません ｺｰﾄﾞ=94"},
      {"the copy, an I/O error", kWrite, "D0002KM.NEW", EIO, "DATA\\D0002KM.NEW\r\n\r\n科目マスタの書き込み中にエラー発生！ ｺｰﾄﾞ=95"},
      {"a rename of the commit", kRename, "D0002KM.NEW", EIO, "DATA\\D0002KM.DAT\r\n\r\n科目マスタの書き込み中にエラー発生！ ｺｰﾄﾞ=95"},
      {"the list not written", kWrite, "S0000LS.DAT", EIO,
       "DATA\\S0000LS.DAT\r\n\r\n登録リストファイルの書き込み中にエラー発生！ ｺｰﾄﾞ=95"},
      {"the merge, the disk full", kWrite, "D0002MT.NEW-journal", ENOSPC, "元帳データ書込エラー③ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません"},
      // The merge's commit: the file whose call failed, as the commit names it.
      {"the commit, the master's journal", kSync, "D0002JM.NEW-journal", EIO, "事業所マスタ書込エラー  ｺｰﾄﾞ=95"},
      {"the commit, the journal, the disk full", kSync, "D0002MT.NEW", ENOSPC, "元帳データ書込エラー③ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません"},
  };
  save_set(2);
  const auto before = data_folder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_ready();
    h.answer(IdOK);
    h.answer(IdYes);
    h.answer(IdOK);   // the box that tells it
    {
      const FailingCalls fault(c.kind, c.part, 1, c.err);
      h.click("B-RUN");
      EXPECT_EQ(FailCalls::failed(), 1);
    }
    EXPECT_EQ(h.last_box_text(), std::string(c.told) + kStop);
    EXPECT_EQ(fixture::current_company(), 1);
    EXPECT_TRUE(!fixture::list_entry(2) || fixture::list_entry(2)->get_int(SLS::LS_DELKB) == 1);
    auto now = data_folder();
    for (auto it = now.begin(); it != now.end();) it = it->first.ends_with("-journal") ? now.erase(it) : std::next(it);
    EXPECT_EQ(now, before);
    if (h.is_open("HRB210")) h.key("F12");
  }
}

// Each read and each lock of the new company's work files failing in turn (an I/O error) as the
// branch is merged into it: a run that tells the failure names the file whose call failed, never
// another data file in its place, tells a read as a read, with the code 95, and makes nothing (the
// head office current and as it was); a run that tells nothing is done.  Before, the sticky notes' open, lock and walk were told as the journal's ("元帳データ
// 書込エラー③ｺｰﾄﾞ=95", "元帳データ読込エラー"), and the unit's locks and every call its commit
// failed as the account master's ("科目マスタ書込エラー  ｺｰﾄﾞ=95", "科目マスタ読込エラー").
TEST_F(Hrb210, EachReadOrLockOfTheNewCompanysFilesThatFailsIsToldAsThatCall) {
  using namespace hrb::testing;
  struct File {
    const char* part;
    const char* label;
  };
  const File work[] = {{"D0002FS.NEW", "付箋データ"}, {"D0002JM.NEW", "事業所マスタ"}, {"D0002KM.NEW", "科目マスタ"},
                       {"D0002MT.NEW", "元帳データ"}};
  const char* const labels[] = {"付箋データ", "事業所マスタ", "科目マスタ", "元帳データ", "消費税マスタ", "固定資産マスタ"};
  save_set(2);
  const auto made = h.folder_bytes("DATA");
  const auto before = data_folder();
  fixture::ToldBoxes told(h);   // the questions answered by their defaults: OK, a new company
  for (const File& f : work) {
    for (const unsigned kind : {kRead, kLock}) {
      SCOPED_TRACE(std::string(f.part) + (kind == kRead ? " read" : " lock"));
      int told_failed = 0;
      fixture::each_failing_call(
          [&](int nth) {
            h.put_folder_bytes("DATA", made);
            told.texts.clear();
            open_ready();
            if (nth == 0) FailCalls::count(kind, f.part);
            else FailCalls::fail(kind, f.part, nth, EIO);
            h.click("B-RUN");
          },
          [&](int nth) {
            std::vector<std::string> failures;
            for (const std::string& t : told.texts)
              if (t.find("ｺｰﾄﾞ=") != std::string::npos) failures.push_back(t);
            if (nth == 0 || failures.empty()) {
              EXPECT_THAT(failures, IsEmpty());
              EXPECT_EQ(lines().back(), "フロッピーを取り出して下さい。");
              EXPECT_EQ(fixture::current_company(), 2);
            } else {
              ++told_failed;
              for (const std::string& t : failures) {
                SCOPED_TRACE(t);
                EXPECT_THAT(t, ::testing::HasSubstr("ｺｰﾄﾞ=95"));
                EXPECT_THAT(t, ::testing::HasSubstr(f.label));
                for (const char* other : labels) {
                  if (std::string_view(other) != f.label) {
                    EXPECT_THAT(t, ::testing::Not(::testing::HasSubstr(other)));
                  }
                }
                // A lock the commit could not take is told in the commit's words, as every
                // writer's commit tells it (call_failure_text): a write.
                if (kind == kRead) {
                  EXPECT_THAT(t, ::testing::ContainsRegex("読込|読み込"));
                  EXPECT_THAT(t, ::testing::Not(::testing::ContainsRegex("書込|書き込")));
                }
              }
              EXPECT_EQ(fixture::current_company(), 1);
              auto now = data_folder();
              for (auto it = now.begin(); it != now.end();) it = it->first.ends_with("-journal") ? now.erase(it) : std::next(it);
              EXPECT_EQ(now, before);
            }
            fixture::close_if_open(h, "HRB210");
          },
          f.part);
      EXPECT_GT(told_failed, 0);
    }
  }
}

// The new company's commit whose marker cannot be removed (the disk failing every unlink of it) is
// in all the same: the consolidation is told done, with the marker left for the next start, and
// the new company is listed and current.  Before, it ended as a plain run done, the rest untold.
TEST_F(Hrb210, AMarkerThatStaysIsToldDoneWithTheRestAtTheNextStart) {
  using namespace hrb::testing;
  save_set(2);
  open_ready();
  h.answer(IdOK);
  h.answer(IdYes);
  h.answer(IdOK);   // the box that tells it
  {
    const FailingCalls fault(kUnlink, "D0002JM.CMT", 1, EIO, 100);   // every removal of the marker
    h.click("B-RUN");
    EXPECT_GE(FailCalls::failed(), 2);
  }
  EXPECT_THAT(h.last_box_text(), ::testing::StartsWith("本支店合算は完了しました。\r\rDATA\\D0002JM.CMT"));
  EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("ｺｰﾄﾞ=95"));
  EXPECT_THAT(h.last_box_text(), ::testing::EndsWith("残りの書き込みは次回の起動時に行います。プログラムを終了し、起動し直してください。"));
  EXPECT_THAT(lines(), ElementsAre("", "", "登録した仕訳ﾃﾞｰﾀは       2 件です。", "フロッピーを取り出して下さい。"));
  EXPECT_EQ(fixture::current_company(), 2);
  ASSERT_TRUE(fixture::list_entry(2));
  EXPECT_EQ(fixture::list_entry(2)->get_int(SLS::LS_DELKB), 0);
}

// A rollback journal of a work file that its last commit could not remove (the disk failing the
// unlink once the commit had happened, its super-journal gone) does not outlive the consolidation,
// which is done: the commit that puts the work file in place clears it first.  (Before, the
// journal stayed under the work name after the run and after every start.)
TEST_F(Hrb210, AWorkFilesJournalItsCommitCouldNotRemoveIsNotLeft) {
  using namespace hrb::testing;
  save_set(2);
  // Each round makes a new company of its own from the head office: one to count the unlinks of
  // the work file's journal, one whose last such unlink (its last commit's) fails.
  int made = 2;
  for (const char* file : {"JM.NEW-journal", "KM.NEW-journal", "MT.NEW-journal"}) {
    SCOPED_TRACE(file);
    int unlinks = 0;
    for (const bool failing : {false, true}) {
      fixture::set_current(1);
      open_ready();
      if (failing) FailCalls::fail(kUnlink, file, unlinks, EIO);
      else FailCalls::count(kUnlink, file);
      run(IdYes);
      if (failing) EXPECT_EQ(FailCalls::failed(), 1);
      else unlinks = FailCalls::counted();
      FailCalls::off();
      const std::string journal = "D000" + std::to_string(made) + file;
      EXPECT_EQ(lines().back(), "フロッピーを取り出して下さい。");
      EXPECT_EQ(fixture::current_company(), made);
      EXPECT_FALSE(fs::exists(h.path("DATA") / journal)) << journal;
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
      h.key("F12");
      ++made;
    }
  }
}

// The current company's master or the registration list that the disk fails to open or read, as
// the screen opens and as the run reads them (the judgement of the company whole, before the
// question, among them): told as the file that failed, its code and kind, with nothing made.  (Before, the master failing at the opening was told as no company chosen,
// "事業所が選択されていません。…"; at the run as a company of another business type, "異業種どうしの
// 合算は、出来ません"; the list failing as the new company's number was chosen as a broken list,
// "登録リストファイルが異常です。".)
TEST_F(Hrb210, AMasterOrAListTheDiskFailsIsToldAsWhatFailed) {
  using namespace hrb::testing;
  enum class At { Opening, Run, Judgement, Choice };
  struct Case {
    At at;
    unsigned kind;
    const char* part;
    const char* told;
  };
  const Case cases[] = {
      {At::Opening, kRead, "D0001JM.DAT", "事業所マスタ読込エラー。 ｺｰﾄﾞ=95\r\r画面を閉じます。"},
      {At::Run, kRead, "D0001JM.DAT",
       "DATA\\D0001JM.DAT\r\n\r\n事業所マスタの読み込み中にエラー発生！ ｺｰﾄﾞ=95\r\r本支店合算を中止します。"},
      {At::Judgement, kOpen, "S0000LS.DAT",
       "DATA\\S0000LS.DAT\r\n\r\n登録リストファイルの読み込み中にエラー発生！ ｺｰﾄﾞ=95\r\r本支店合算を中止します。"},
      {At::Choice, kOpen, "S0000LS.DAT",
       "DATA\\S0000LS.DAT\r\n\r\n登録リストファイルの読み込み中にエラー発生！ ｺｰﾄﾞ=95\r\r本支店合算を中止します。"},
  };
  save_set(2);
  const auto before = data_folder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    std::optional<FailingCalls> fault;
    if (c.at == At::Opening) {
      fault.emplace(c.kind, c.part, 1, EIO);
      h.answer(IdOK);
      ASSERT_GE(h.open("HRB210.DLL", "HRB210"), 0);
      h.wait(100);
    } else {
      open_ready();
      const auto failing = [&] { fault.emplace(c.kind, c.part, 1, EIO); };
      if (c.at != At::Run) h.answer(IdOK);   // 合算を開始します
      // The new company's number chosen: the call that fails after the judgement's.
      if (c.at == At::Choice) h.answer(IdYes, failing);   // a new company
      h.answer(IdOK);      // the box that tells it
      if (c.at != At::Choice) failing();
      h.click("B-RUN");
    }
    EXPECT_EQ(FailCalls::failed(), 1);
    fault.reset();
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_EQ(fixture::current_company(), 1);
    EXPECT_EQ(data_folder(), before);
    if (h.is_open("HRB210")) h.key("F12");
  }
}

// A set that a failed save left marked ready, half put in place (the earlier set's first files
// aside, a rename the medium fails): the consolidation tells it as the save and the registration
// tell it, the file and the code named, and Cancel stops the run with nothing written.  Before, it
// was told as a medium of no company ("事業所フロッピーではありません。").
TEST_F(Hrb210, ASetAFailedSaveLeftUnsettledIsToldAsTheSaveTellsIt) {
  using hrb::testing::FailCalls;
  save_set(2);
  {
    FailCalls::fail(hrb::testing::kRename, "WINNRSV.OLD/KM.FDD", 1, EIO, 2);   // the move tried again, failing again
    common::FileIds ids;
    cs::Writer w("A:", {});
    ASSERT_TRUE(w.begin());
    ASSERT_TRUE(w.put_master(fixture::company_master().data()));
    for (int i = cs::kKM; i <= cs::kGKS; ++i) ASSERT_TRUE(w.put_company_file(i, ids.path(cs::kFiles[static_cast<std::size_t>(i)].fid)));
    const cs::Outcome o = w.finish();
    FailCalls::off();
    ASSERT_EQ(o.error, cs::Error::PlaceFailed);
  }
  const auto before = data_folder();
  open_ready();
  FailCalls::fail(hrb::testing::kRename, "WINNRSV.OLD/KM.FDD", 1, EIO, 10);   // every look at the location
  h.answer(IdCancel);
  h.click("B-RUN");
  EXPECT_GE(FailCalls::failed(), 1);
  FailCalls::off();
  EXPECT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(h.last_box_text(), "保存場所の保存データの入れ替え（前回の保存）を完了できません。\rｴﾗｰﾌｧｲﾙ：KM.FDD  ｺｰﾄﾞ=95\r"
                               "正しい保存装置(USB)等をセットしてください。");
  EXPECT_EQ(data_folder(), before);
  EXPECT_EQ(fixture::current_company(), 1);
}

// A drive whose folder the system fails to read (an input-output error) is told as that read with
// its code, never as a drive without its medium; Cancel stops the run with nothing written.
// (Before, it was told "フロッピーが入っていません。セットしてください。" without a code.)
TEST_F(Hrb210, ADriveFolderTheSystemFailsToReadIsToldAsTheRead) {
  using hrb::testing::FailCalls;
  save_set(2);
  const auto before = data_folder();
  open_ready();
  FailCalls::fail(hrb::testing::kOpen, disk1.string(), 1, EIO);
  h.answer(IdCancel);
  h.click("B-RUN");
  EXPECT_EQ(FailCalls::failed(), 1);
  FailCalls::off();
  EXPECT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(h.last_box_text(), "ドライブ A: が読めません。 ｺｰﾄﾞ=95\r正しいフロッピーをセットしてください。");
  EXPECT_EQ(data_folder(), before);
  EXPECT_TRUE(h.control("HRB210", "B-RUN").enabled());
}

// A disk whose identification record or company master the disk fails to read (an input-output
// error) is told as that read, with its file and code, as the save and the registration tell it,
// and Cancel stops the run with nothing written.  Before, the record that could not be read passed
// for one that is not there: a disk of no company ("事業所フロッピーではありません。").
TEST_F(Hrb210, AnIdentificationOrMasterTheDiskCannotReadIsToldAsTheRead) {
  using hrb::testing::FailCalls;
  save_set(2);
  const auto before = data_folder();
  for (const char* file : {"WINNRID.FDD", "JM.FDD"}) {
    SCOPED_TRACE(file);
    open_ready();
    h.answer(IdCancel);
    FailCalls::fail(hrb::testing::kRead, file, 1, EIO, 1000);
    h.click("B-RUN");
    EXPECT_GE(FailCalls::failed(), 1);
    FailCalls::off();
    EXPECT_EQ(h.last_box_text(), std::string("保存場所の ") + file + " が読めません。 ｺｰﾄﾞ=95\r正しい保存装置(USB)等をセットしてください。");
    EXPECT_EQ(data_folder(), before);
    EXPECT_EQ(fixture::current_company(), 1);
    h.frame_close("HRB210");
    h.wait(100);
  }
}

// A branch whose journal does not stand on its own is refused before anything is written, in 合算
// (Yes) as in 併合 (No), the current company as it was: a journal line without its other half
// (its slip told after), and period totals its journal does not give (an account's total that
// the branch's own ⑧ would mend).
TEST_F(Hrb210, ABranchWhoseJournalDoesNotStandIsRefusedBeforeAnythingIsWritten) {
  const std::string refusal = "支店側の元帳データで、貸借か一致していません。支店側の事業者を「科目再集計」して下さい";
  struct Case {
    const char* what;
    std::function<void()> damage;   // of the branch, company 2
    const char* last;               // the last box, after the refusal's
  };
  const Case cases[] = {
      {"an unpaired line",
       [] {
         std::vector<DMT::Rec> kept;
         for (const DMT::Rec& p : fixture::postings())
           if (std::string(p.get(DMT::MT_KEY)) != "100002000") kept.push_back(p);   // slip 2's credit posting goes
         fixture::write_file(DMT::decl(), "DMT ", kept);
       },
       "00002"},
      {"totals its journal does not give",
       [] {
         DKM::Rec sales = *fixture::account(501, 0);
         sales.set(DKM::KM_TTKS.at(4), sales.get(DKM::KM_TTKS.at(4)) + 1);
         fixture::put_account(sales);
       },
       nullptr},
  };
  const auto start = h.folder_bytes("DATA");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.put_folder_bytes("DATA", start);
    fixture::set_current(2);
    c.damage();
    fixture::set_current(1);
    save_set(2);
    for (int answer : {IdYes, IdNo}) {
      const auto before = data_folder();
      open_ready();
      h.answer(IdOK);
      h.answer(answer);
      h.answer(IdOK);
      if (c.last) h.answer(IdOK);
      h.click("B-RUN");
      const auto boxes = h.boxes();
      ASSERT_GE(boxes.size(), 2u);
      EXPECT_EQ(to_utf8(boxes[boxes.size() - (c.last ? 2 : 1)]->text), refusal);
      if (c.last) {
        EXPECT_EQ(h.last_box_text(), c.last);
      }
      h.wait(100);
      EXPECT_FALSE(h.is_open("HRB210"));
      EXPECT_EQ(data_folder(), before);
      EXPECT_EQ(fixture::current_company(), 1);
      EXPECT_FALSE(fixture::list_entry(2));
    }
  }
}

// A read of the company merged into that fails (the highest slip of its journal, its accounts,
// its list entry) stops the merge before anything is written, told as the file's read error with
// its code.
// (Before, a journal whose highest slip could not be read gave the slip base 0, and the branch's
// slips were numbered as if the company had none.)
TEST_F(Hrb210, AReadOfTheCompanyMergedIntoThatFailsStopsTheMerge) {
  save_set(2);
  struct Case {
    const char* fid;
    files::Op op;
    const char* told;
  } cases[] = {
      {"DMT ", files::Op::Start, "元帳データ読込エラー  ｺｰﾄﾞ=95\r\r本支店合算を中止します。"},
      {"DKM ", files::Op::ReadNext, "科目マスタ読込エラー  ｺｰﾄﾞ=95\r\r本支店合算を中止します。"},
      // The list entry stamped with the merge: one that cannot be read was taken for none, and
      // the company merged with its entry left unstamped.
      {"SLS ", files::Op::Read, "登録リストファイル読込エラー  ｺｰﾄﾞ=95\r\r本支店合算を中止します。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    const auto before = data_folder();
    open_ready();
    h.answer(IdOK);   // 合算を開始します
    // The merge's own read, after the judgement of the company whole (its reads are a test of
    // their own).
    h.answer(IdNo, [&] { files::inject_fault(fixture::path_of(c.fid), c.op, 1, files::status::kIoError); });   // into the current company
    h.answer(IdOK);   // the box that tells it
    h.click("B-RUN");
    files::clear_faults();
    EXPECT_EQ(h.last_box_text(), c.told);
    auto now = data_folder();
    for (auto it = now.begin(); it != now.end();) it = it->first.ends_with("-journal") ? now.erase(it) : std::next(it);
    EXPECT_EQ(now, before);
    if (h.is_open("HRB210")) h.key("F12");
  }
}

TEST_F(Hrb210, NoMergesIntoTheCurrentCompanyAndBothModesWriteTheSameData) {
  save_set(2);
  // Two copies of the current company, the same set merged into each in one mode.
  std::map<int, std::map<std::string, std::string>> merged;
  std::map<int, DJM::Rec> masters;
  for (int mode : {0, 1}) {
    const auto saved = data_folder();
    open_ready();
    if (mode == 1) h.click("CHK-H");
    run(IdNo);
    EXPECT_EQ(lines().back(), "フロッピーを取り出して下さい。");
    h.frame_close("HRB210");
    EXPECT_EQ(fixture::current_company(), 1);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    EXPECT_EQ(fixture::postings().size(), 10u);
    masters[mode] = fixture::company_master();
    EXPECT_EQ(fixture::list_entry(1)->get_int(SLS::LS_GSKB), mode == 0 ? 1 : 0);
    // Unsaved in the list as in the master: the company's saved set lacks the branch.
    EXPECT_EQ(masters[mode].get_int(DJM::JM_HZKB), 0);
    EXPECT_EQ(fixture::list_entry(1)->get_int(SLS::LS_HZKB), 0);
    std::map<std::string, std::string> recs;
    for (const DKM::Rec& a : fixture::accounts()) recs["KM" + a.str().substr(0, 6)] = a.str();
    for (const DMT::Rec& m : fixture::postings()) recs["MT" + std::string(m.get(DMT::MT_KEY))] = m.str();
    merged[mode] = recs;
    // Back to the company as it was for the other mode.
    for (const auto& e : fs::directory_iterator(h.path("DATA")))
      if (e.path().filename().string().rfind("D0001", 0) == 0) fs::remove(e.path());
    (void)saved;
    fixture::make_company({.number = 1});
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                   {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500},
                   {.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 500}});
    fixture::set_save_location("A");
  }
  EXPECT_EQ(merged[0], merged[1]);
  EXPECT_EQ(masters[0].get_int(DJM::JM_GASSANKB), 1);
  EXPECT_EQ(masters[1].get_int(DJM::JM_GASSANKB), 0);
  DJM::Rec a = masters[0];
  a.set(DJM::JM_GASSANKB, 0);
  EXPECT_EQ(a.str(), masters[1].str());
}

TEST_F(Hrb210, SlipsPastTheLastNumberAreRefusedAndTheSameDiskIsAskedAboutAgain) {
  save_set(2);
  // The same set a second time in one sitting: asked first; No leaves everything.
  open_ready();
  run(IdYes);
  ASSERT_EQ(fixture::current_company(), 2);
  const auto after_first = data_folder();
  h.answer(IdOK);
  h.answer(IdNo);
  h.click("B-RUN");
  EXPECT_EQ(h.last_box_text(), "このフロッピーの事業所は、すでに合算しています。\rもう一度合算しますか？");
  EXPECT_EQ(data_folder(), after_first);
  h.frame_close("HRB210");

  // A target whose highest slip is 99998: the branch's slip 2 would pass 99999.  (The set merged
  // at the sitting before is asked about again, by its slips: answered Yes.)
  fixture::post({{.slip = 99998, .date = 20240701, .debit = 100000, .credit = 501000, .amount = 1}});
  const auto before = data_folder();
  open_ready();
  h.answer(IdOK);
  h.answer(IdNo);
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("B-RUN");
  EXPECT_EQ(h.last_box_text(), "仕訳番号が99999に達したため、新しい仕訳は入力出来ません。\r\r本支店合算を中止します。");
  EXPECT_EQ(data_folder(), before);
}

TEST_F(Hrb210, ASetOverTwoDisksIsReadWholeAndCancelOnTheRequestChangesNothing) {
  save_set(2, 60000);
  ASSERT_TRUE(fs::exists(disk2 / "KM.FDD"));
  ASSERT_EQ(bytes_of(disk1 / "WINNRID.FDD").substr(4, 3), std::string("\0KM", 3));
  const auto before = data_folder();
  open_ready();
  h.answer(IdOK);
  h.answer(IdYes);
  h.answer(IdCancel);
  h.answer(IdOK);
  h.click("B-RUN");
  const auto boxes = h.boxes();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(to_utf8(boxes[boxes.size() - 2]->text), " 2枚目のフロッピーに入れ替えてください。");
  EXPECT_EQ(h.last_box_text(), "本支店合算を中断しました。");
  h.wait(100);
  EXPECT_FALSE(h.is_open("HRB210"));
  EXPECT_EQ(data_folder(), before);

  open_ready();
  h.answer(IdOK);
  h.answer(IdYes);
  h.answer(IdOK, [&] { files::path_map().set_drive('A', disk2); });
  h.click("B-RUN");
  EXPECT_EQ(h.last_box_text(), " 2枚目のフロッピーに入れ替えてください。");
  EXPECT_EQ(lines().back(), "フロッピーを取り出して下さい。");
  ASSERT_EQ(fixture::current_company(), 2);
  EXPECT_EQ(fixture::postings().size(), 10u);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());

  // Another company's second disk given at the request: told, and OK reads the disk in the drive
  // again, never the wrong one (before, OK went on with it, mixing two companies' data).
  const fs::path disk3 = h.path("disk3");
  fs::create_directories(disk3);
  for (const auto& e : fs::directory_iterator(disk2)) fs::copy_file(e.path(), disk3 / e.path().filename());
  {
    DJM::Rec other;
    const std::string jm = bytes_of(disk3 / "JM.FDD");
    std::memcpy(other.data(), jm.data(), DJM::kSize);
    other.set(DJM::JM_JCOD, 999);
    std::ofstream(disk3 / "JM.FDD", std::ios::binary | std::ios::trunc) << std::string(other.view()) << jm.substr(DJM::kSize);
  }
  fixture::set_current(1);
  files::path_map().set_drive('A', disk1);
  open_ready();
  h.answer(IdOK);
  h.answer(IdYes);
  h.answer(IdOK, [&] { files::path_map().set_drive('A', disk3); });   // the wrong disk
  h.answer(IdOK, [&] { files::path_map().set_drive('A', disk2); });   // then the right one
  const std::size_t asked = h.boxes().size();
  h.click("B-RUN");
  const auto told = h.boxes();
  ASSERT_GE(told.size(), asked + 4);
  EXPECT_EQ(to_utf8(told[asked + 3]->text), "間違ったフロッピーをセットしています。\r正しいフロッピーをセットしてください。");
  EXPECT_EQ(lines().back(), "フロッピーを取り出して下さい。");
  ASSERT_EQ(fixture::current_company(), 3);
  EXPECT_EQ(fixture::postings().size(), 10u);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

TEST_F(Hrb210, ARunKilledInTheJournalLeavesNoCompanyAndTheTargetAsItWas) {
  save_set(2);
  for (int answer : {IdYes, IdNo}) {
    const auto before = data_folder();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv("HRB_KILL_AT", "merge.journal", 1);
      open_ready();
      run(answer);
      ::_exit(0);   // not reached: the hook ends the program
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);
    // The next start: what a kill left is settled; the files are read (a hot journal rolled back).
    common::FileIds ids;
    EXPECT_THAT(company::settle_new_companies(ids), IsEmpty());
    EXPECT_EQ(fixture::current_company(), 1);
    EXPECT_FALSE(fixture::list_entry(2));
    EXPECT_EQ(fixture::postings().size(), 6u);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    auto now = data_folder();
    for (auto it = now.begin(); it != now.end();) it = it->first.ends_with("-journal") ? now.erase(it) : std::next(it);
    EXPECT_EQ(now, before) << (answer == IdYes ? "Yes" : "No");
  }
}

// An entry killed as its commit happened leaves the current company's journal and account master
// each a hot journal, which the user may not write: the start keeps them.  A run copies and
// merges nothing (a new company would hold the entry that never committed): it is refused once
// started, before it asks into which company, naming both journals as the start does, makes no
// company, and is refused so again.  With the journals mended, the next start rolls the entry
// back and a run goes through without it.
TEST_F(Hrb210, ACompanyWhoseJournalsTheStartKeptIsNeitherCopiedNorMergedInto) {
  save_set(2);
  const std::vector<fs::path> kept = fixture::killed_entry({.slip = 9, .date = 20240416, .debit = 100000, .credit = 501000, .amount = 700});
  const auto before = data_folder();
  open_ready();   // the module loaded before the run changes its user
  const std::optional<std::string> told = files::testing::as_a_user(h.path("."), [&] {
    std::string out;
    for (int n = 0; n < 2; ++n) {
      h.answer(IdOK);   // the start question
      h.answer(IdOK);   // the refusal
      h.click("B-RUN");
      out += h.last_box_text() + "\n" + (h.is_open("HRB210") && h.control("HRB210", "B-RUN").enabled() ? "ready" : "not ready") + "\n";
    }
    return out;
  });
  fixture::writable(kept);
  ASSERT_TRUE(told.has_value());
  const std::string refusal =
      "前回、更新の途中で終了したファイルを更新前に戻せないため、合算を行いません。\r"
      "D0001KM.DAT-journalに書き込めません。 ｺｰﾄﾞ=37\rD0001MT.DAT-journalに書き込めません。 ｺｰﾄﾞ=37\r"
      "更新前に戻すための記録は残してあります。ファイルを元に戻すか、読み書きができるようにしてから、起動し直してください。\nready\n";
  EXPECT_EQ(*told, refusal + refusal);
  EXPECT_EQ(data_folder(), before);
  EXPECT_EQ(fixture::current_company(), 1);
  EXPECT_FALSE(fixture::list_entry(2));

  common::FileIds ids;
  company::settle_new_companies(ids);
  for (const fs::path& j : kept) EXPECT_FALSE(fs::exists(j)) << j;
  h.frame_close("HRB210");
  open_ready();
  run(IdYes);
  ASSERT_EQ(fixture::current_company(), 2);
  std::vector<std::int64_t> slips;
  for (const DMT::Rec& p : fixture::postings()) slips.push_back(p.get_int(DMT::MT_SWNO));
  EXPECT_THAT(slips, ElementsAre(1, 2, 3, 4, 5, 1, 2, 3, 4, 5));   // the current company's three, the branch's two
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// Another program's entry holds, in its unit, the files it writes and the registration list (the
// company's stamps): an entry into the current company its files too, one into another company of
// the data folder the list alone.  The consolidation waits for it as an entry waits: an entry that
// ends within the wait lets the run go through; one held on past it is told as the file in use,
// by name (the first the run needs of the files held: the company master, which it reads first),
// with nothing made, copied or merged, and the run can simply be made again.  (Before, the list was told as broken at once, whatever the wait, and the
// current company was copied while the entry went on.)
TEST_F(Hrb210, AnotherProgramsEntryIsWaitedForAndHeldOnIsToldAsTheFileInUse) {
  save_set(2);
  const std::string again = "他のプログラムの処理が終わってから、もう一度行ってください。";
  struct Case {
    const char* what;
    bool list_only;       // an entry into another company: the list alone held
    int answer;           // IdYes: into a new company; IdNo: into the current one
    bool ends_in_time;    // the other program's entry commits within the wait
    const char* told;     // the file named when a run is held on
  } cases[] = {
      {"a new company, the entry ending in time", false, IdYes, true, nullptr},
      {"a new company, the entry held on", false, IdYes, false, "事業所マスタ"},
      {"a new company, another company's entry held on", true, IdYes, false, "登録リストファイル"},
      {"the current company, the entry held on", false, IdNo, false, "事業所マスタ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::mark_saved(1);   // the entry's stamps write the list
    const auto before = data_folder();
    // The entry: slip 9 written, not yet committed; committed when asked (once: the cases after
    // hold theirs only).
    files::testing::ChildHolding entry(
        [&c] {
          static common::FileIds ids;
          static files::KeyedFile jm(DJM::decl()), mt(DMT::decl()), km(DKM::decl()), fs(DFS::decl()), ls(SLS::decl());
          static company::ChangeStamps stamps;
          if (c.list_only) return ls.open(ids.fget_prc("SLS "), files::OpenMode::IO).ok() && files::begin_unit({&ls}).ok();
          for (auto [f, id] : {std::pair{&jm, "DJM "}, {&mt, "DMT "}, {&km, "DKM "}, {&fs, "DFS "}})
            if (!f->open(ids.fget_prc(id), files::OpenMode::IO).ok()) return false;
          stamps.open(ids, jm);
          if (!journal::EntryPostings::begin_entry(mt, km, fs, stamps).ok()) return false;
          if (!c.ends_in_time) return true;
          static const DJM::Rec master = fixture::company_master();
          static journal::AccountTotals totals(km, master);
          journal::EntryPostings posting(mt, totals);
          return posting
              .write_entry({}, {fixture::posting_line(0, 9, 0, 20240620, 100000, 501000, 800, ""),
                                fixture::posting_line(1, 9, 0, 20240620, 501000, 100000, 800, "")})
              .ok();
        },
        [] { return files::commit_all().ok(); });
    ASSERT_TRUE(entry.holds());
    std::thread ending;
    if (c.ends_in_time) {
      files::set_busy_wait(0);   // the layer's own wait
      ending = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(entry.ask());
        entry.end();
      });
    } else {
      files::set_busy_wait(100);
    }
    open_ready();
    h.answer(IdOK);
    h.answer(c.answer);
    if (!c.ends_in_time) h.answer(IdOK);   // the box that tells it
    h.click("B-RUN");
    if (ending.joinable()) ending.join();
    entry.end();
    files::set_busy_wait(0);
    if (c.ends_in_time) {
      EXPECT_THAT(lines(), ElementsAre("", "", "登録した仕訳ﾃﾞｰﾀは       2 件です。", "フロッピーを取り出して下さい。"));
      EXPECT_EQ(fixture::current_company(), 2);
      EXPECT_EQ(fixture::list_entry(2)->get_int(SLS::LS_DELKB), 0);
      // The copy waited for the entry: the new company holds it, its totals with its postings.
      EXPECT_EQ(fixture::postings().size(), 6u + 2u + 4u);
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    } else {
      EXPECT_EQ(h.last_box_text(), std::string(c.told) + "は他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r本支店合算を中止します。\r" + again);
      EXPECT_EQ(fixture::current_company(), 1);
      EXPECT_TRUE(!fixture::list_entry(2) || fixture::list_entry(2)->get_int(SLS::LS_DELKB) == 1);
      auto now = data_folder();
      now.erase("D0001JM.DAT");   // the stamps' rewrite, taken back with the entry
      auto was = before;
      was.erase("D0001JM.DAT");
      EXPECT_EQ(now, was);
    }
    if (h.is_open("HRB210")) h.frame_close("HRB210");
    if (fixture::current_company() == 2) {
      // The new company the run made goes again for the next case.
      for (const auto& [name, bytes] : files_of(2)) fs::remove(h.path("DATA") / name);
      common::FileIds ids;
      files::KeyedFile ls(SLS::decl());
      ASSERT_TRUE(ls.open(ids.fget_prc("SLS "), files::OpenMode::IO).ok());
      ASSERT_TRUE(ls.rewrite(company::free_entry(2)).ok());
      ASSERT_TRUE(ls.close().ok());
      fixture::set_current(1);
    }
  }
}

// Another program moves the head office's periods on by a year while the start question is up,
// after the screen checked them against the branch's: the merge reads the master again under its
// locks and refuses in the check's own words, nothing merged in place, no new company made, the
// screen left for another set.  (Before, only the master read before the question was checked,
// and the branch's year went into the head office's next one.)
TEST_F(Hrb210, PeriodsAnotherProgramChangesAfterTheCheckAreCheckedAgainUnderTheMergesLocks) {
  save_set(2);
  // A year on as the new year rolls it: a February's end on the 28th of a year without the 29th
  // (rolled back, the master as it was).
  const DJM::Rec master = fixture::company_master();
  const auto roll = [&](std::int64_t by) {
    fixture::change_master([&](DJM::Rec& m) {
      if (by < 0) return void(m = master);
      const auto on = [by](std::int64_t d) {
        d += by;
        const std::int64_t y = d / 10000;
        return d % 10000 == 229 && !(y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? d - 1 : d;
      };
      m.set(DJM::JM_KYMD, on(m.get_int(DJM::JM_KYMD)));
      for (int i = 1; i <= 20; ++i)
        if (m.get_int(DJM::JM_SYMD.at(i)) != 0) m.set(DJM::JM_SYMD.at(i), on(m.get_int(DJM::JM_SYMD.at(i))));
    });
  };
  for (const int new_company : {IdNo, IdYes}) {
    SCOPED_TRACE(new_company == IdYes ? "into a new company" : "into the current company");
    files::testing::ChildHolding other([] { return true; }, [&] {
      roll(10000);
      return true;
    });
    ASSERT_TRUE(other.holds());
    open_ready();
    auto before = data_folder();
    before.erase("D0001JM.DAT");   // the other program's change
    h.answer(IdOK, [&] { EXPECT_TRUE(other.ask()); });
    h.answer(new_company);
    h.answer(IdOK);   // the refusal
    h.click("B-RUN");
    EXPECT_EQ(h.last_box_text(), "決算期間の違う者同士は、合算出来ません");
    auto after = data_folder();
    after.erase("D0001JM.DAT");
    EXPECT_EQ(after, before);
    EXPECT_TRUE(!fixture::list_entry(2) || fixture::list_entry(2)->get_int(SLS::LS_DELKB) == 1);
    EXPECT_EQ(fixture::current_company(), 1);
    EXPECT_TRUE(h.is_open("HRB210"));
    EXPECT_TRUE(h.control("HRB210", "B-RUN").enabled());
    h.frame_close("HRB210");
    roll(-10000);
  }
}

TEST_F(Hrb210, TheChecksBeforeTheQuestionStopTheRunWithNothingWritten) {
  save_set(2);
  auto before = data_folder();
  before.erase("D0001JM.DAT");   // written again below
  open_ready();
  // No medium in the drive: asked again after OK, stopped by Cancel.
  files::path_map().set_drive('A', h.path("nowhere"));
  h.answer(IdOK);
  h.answer(IdCancel);
  h.click("B-RUN");
  EXPECT_EQ(h.boxes().size(), 2u);
  EXPECT_EQ(h.last_box_text(), "フロッピーが入っていません。セットしてください。");
  files::path_map().set_drive('A', disk1);
  // Cancel on the start question: the message list is empty, the keys are back.
  h.answer(IdCancel);
  h.click("B-RUN");
  EXPECT_EQ(h.last_box_text(), "合算を開始します。\rよろしいですか？");
  EXPECT_THAT(lines(), IsEmpty());
  EXPECT_TRUE(h.control("HRB210", "B-RUN").enabled());
  EXPECT_TRUE(h.control("HRB210", "CHK-G").visible());
  // Another business type, another period date (in 併合 the texts say so).
  DJM::Rec jm = fixture::company_master();
  struct Case {
    int field_kind;
    const char* text;
  } cases[] = {{0, "異業種どうしの併合は、出来ません"}, {1, "決算期間の違う者同士は、併合出来ません"}};
  h.click("CHK-H");
  for (const Case& c : cases) {
    DJM::Rec changed = jm;
    if (c.field_kind == 0) changed.set(DJM::JM_BUSINESS_TYPE, 4);
    else changed.set(DJM::JM_SYMD.at(13), 20241230);
    fixture::write_file(DJM::decl(), "DJM ", std::vector<DJM::Rec>{changed});
    h.answer(IdOK);
    h.click("B-RUN");
    EXPECT_EQ(h.last_box_text(), c.text);
    EXPECT_TRUE(h.is_open("HRB210"));
  }
  auto after = data_folder();
  after.erase("D0001JM.DAT");
  EXPECT_EQ(after, before);
}

// The head office saved into the drive's root and a branch into a folder of the drive (the save's
// dialog offers one, "ﾌｫﾙﾀﾞの場合=事前に作成が必要"): the consolidation reads the root, finds the head
// office's own set there, every slip of it the head office's, and refuses it in either mode, into
// a new company or the current one, before anything is made, naming what it found where and what
// to do; nothing is made or written and the screen stays.  The branch saved into the root of drive
// B, chosen with F2, then merges to the sums of the two companies; the set in A:'s root stays
// refused for the new company, which goes on as the head office.  (Before, the head office was
// merged with its own set and the new company held every amount twice.)
TEST_F(Hrb210, TheCompanysOwnSetInTheRootIsRefusedAndTheBranchSavedToARootMerges) {
  fs::create_directories(disk1 / "SHITEN");
  save_by_screen(1, "A:");
  save_by_screen(2, "A:\\SHITEN");
  ASSERT_TRUE(fs::exists(disk1 / "SHITEN" / "JM.FDD"));
  fs::create_directories(disk2);
  files::path_map().set_drive('B', disk2);
  save_by_screen(2, "B:");
  on_disk_only(2);
  const auto before = data_folder();
  for (const auto& [mode, answer] : {std::pair{"CHK-G", IdYes}, std::pair{"CHK-H", IdNo}}) {
    SCOPED_TRACE(mode);
    const std::string w = std::string(mode) == "CHK-G" ? "合算" : "併合";
    open_ready();
    h.click(mode);
    const std::size_t asked = h.boxes().size();
    h.answer(IdOK);
    h.answer(answer);
    h.answer(IdOK);
    h.click("B-RUN");
    EXPECT_EQ(h.boxes().size(), asked + 3);   // the start question, the new-company question, the refusal
    EXPECT_EQ(h.last_box_text(), own_set_refusal(w));
    EXPECT_THAT(lines(), ElementsAre(std::string("現在選択している事業所とフロッピーの事業所を") + w + "します。",
                                     "事業所フロッピーをセットしたら、[F9]を押してください。"));
    EXPECT_EQ(h.shows("D-FJCD"), "(000101)");
    EXPECT_EQ(data_folder(), before);
    EXPECT_EQ(fixture::current_company(), 1);
    EXPECT_FALSE(fixture::list_entry(2));
    EXPECT_TRUE(h.is_open("HRB210"));
    EXPECT_TRUE(h.control("HRB210", "B-RUN").enabled());
    h.frame_close("HRB210");
    h.wait(100);
  }

  // The branch's set in the root of drive B, which F2 chooses.
  const auto head_office = files_of(1);
  open_ready();
  h.key("F2");
  h.type("I-FDD", "B");
  h.key("Enter");
  h.wait(100);
  ASSERT_EQ(h.shows("F-GRP"), "ﾄﾞﾗｲﾌﾞ(B)");
  run(IdYes);
  merged_once(head_office);

  // The head office's own set, taken again for the new company, is refused as its own.
  const auto merged = files_of(2);
  h.key("F2");
  h.type("I-FDD", "A");
  h.key("Enter");
  h.wait(100);
  h.answer(IdOK);   // the start; the company is settled: no new-company question
  h.answer(IdOK);
  h.click("B-RUN");
  EXPECT_EQ(h.last_box_text(), own_set_refusal("合算"));
  EXPECT_EQ(files_of(2), merged);
}

// A branch made from the head office's saved set, registered apart under a number of its own,
// carries the head office's code, name, periods and slips: a set it saves after holds the head
// office's slips beside its own, and the consolidation says how many and what merging does to
// them, No the default; No makes and writes nothing.  Yes merges the branch with its copy of the
// head office's books, as the user chose.
TEST_F(Hrb210, ABranchRegisteredApartFromTheHeadOfficesSetIsAskedAboutTheSlipsItShares) {
  on_disk_only(2);
  save_by_screen(1, "A:");
  fixture::set_save_location("A:");
  ASSERT_GE(h.open("HRB240.DLL", "HRB240"), 0);
  h.wait(100);
  h.click("B-RUN");
  h.answer(IdOK);
  h.type("I-DOUBLE", "2");   // 別に登録する
  h.key("Enter");
  h.wait(100);
  ASSERT_EQ(fixture::current_company(), 2);
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_JCOD), 101);
  h.frame_close("HRB240");
  h.wait(100);
  fixture::post({{.slip = 4, .date = 20240701, .debit = 100000, .credit = 501000, .amount = 30}});
  save_by_screen(2, "A:");
  on_disk_only(2);
  asked_and_no("ドライブ A: の保存データ（000101 山田商店）の伝票 4 件のうち 3 件は、合算先の事業所の伝票と同じです（日付、伝票番号、行、科目、金額）。\r"
               "合算先の事業所の保存データから作られた事業所のデータかもしれません。\r"
               "合算すると、この 3 件は別の伝票番号でもう一度計上され、金額が二重になります。\r\r"
               "「いいえ」と答えると、合算を中止します。\rこのまま合算しますか？");
  h.answer(IdOK);
  h.answer(IdYes);
  h.answer(IdYes);
  h.click("B-RUN");
  EXPECT_THAT(lines(), ElementsAre("", "", "登録した仕訳ﾃﾞｰﾀは       4 件です。", "フロッピーを取り出して下さい。"));
  ASSERT_EQ(fixture::current_company(), 3);
  EXPECT_EQ(fixture::postings().size(), 14u);
  const auto cash = fixture::account(100, 0);
  ASSERT_TRUE(cash);
  EXPECT_EQ(amount(*cash, 4, 0), 2 * 10000);
  EXPECT_EQ(amount(*cash, 7, 0), 30);
}

// A branch's set changed after its save (one opening balance in KM.FDD, its size kept), cut short
// or out of its key order is refused in either mode, into a new company or the current one, as
// the registration refuses it, by the one check of a set both make; nothing is made or written and
// the screen stays.  (Before, the consolidation took a changed set without a word: the opening
// balances apart, or, two changed alike, through every later check.)
TEST_F(Hrb210, ASetChangedAfterItsSaveIsRefusedAsTheRegistrationRefusesIt) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* found;
  } cases[] = {
      {"an opening balance changed",
       [&] {
         std::string km = h.bytes("disk1/KM.FDD");
         DKM::Rec cash(km.substr(0, DKM::kSize));
         ASSERT_EQ(cash.get_int(DKM::KM_KMCD), 100000);
         cash.set(DKM::KM_KSZR, cash.get_int(DKM::KM_KSZR) + 50000);
         km.replace(0, DKM::kSize, cash.str());
         h.put_bytes("disk1/KM.FDD", km);
       },
       "保存データのファイルが保存した時の内容と異なります（壊れています）。@を中止します。\rｴﾗｰﾌｧｲﾙ：KM.FDD"},
      {"the journal cut short", [&] { fs::resize_file(disk1 / "MT.FDD", fs::file_size(disk1 / "MT.FDD") - 50); },
       "保存データのファイルの大きさが正しくありません（途中で切れています）。@を中止します。\rｴﾗｰﾌｧｲﾙ：MT.FDD"},
      {"keys out of order",
       [&] {
         std::string mt = h.bytes("disk1/MT.FDD");
         const std::string first = mt.substr(0, 100);
         mt.replace(0, 100, mt.substr(100, 100));
         mt.replace(100, 100, first);
         h.put_bytes("disk1/MT.FDD", mt);
       },
       "保存データのファイルのキーの順序が正しくありません。@を中止します。\rｴﾗｰﾌｧｲﾙ：MT.FDD"},
  };
  auto told = [](const char* found, const std::string& stopped) {
    std::string t = found;
    return t.replace(t.find('@'), 1, stopped);
  };
  save_by_screen(2, "A:");
  on_disk_only(2);
  const auto saved = h.folder_bytes("disk1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.put_folder_bytes("disk1", saved);
    c.spoil();
    auto before = data_folder();
    before.erase("S0000CMK.DAT");   // the registration's location below
    for (const char* mode : {"CHK-G", "CHK-H"})
      for (int answer : {IdYes, IdNo}) {
        SCOPED_TRACE(std::string(mode) + (answer == IdYes ? " Yes" : " No"));
        open_ready();
        h.click(mode);
        h.answer(IdOK);
        h.answer(answer);
        h.answer(IdOK);
        h.click("B-RUN");
        EXPECT_EQ(h.last_box_text(), told(c.found, std::string(mode) == "CHK-G" ? "本支店合算" : "併合処理"));
        auto now = data_folder();
        now.erase("S0000CMK.DAT");
        EXPECT_EQ(now, before);
        EXPECT_EQ(fixture::current_company(), 1);
        EXPECT_FALSE(fixture::list_entry(2));
        EXPECT_TRUE(h.is_open("HRB210"));
        h.frame_close("HRB210");
        h.wait(100);
      }
    // The registration refuses the same set in its own closing words.
    fixture::set_save_location("A:");
    ASSERT_GE(h.open("HRB240.DLL", "HRB240"), 0);
    h.wait(100);
    h.answer(IdOK);
    h.answer(IdOK);
    h.click("B-RUN");
    EXPECT_EQ(h.last_box_text(), told(c.found, "登録"));
    EXPECT_FALSE(fixture::list_entry(2));
    auto now = data_folder();
    now.erase("S0000CMK.DAT");
    EXPECT_EQ(now, before);
    h.frame_close("HRB240");
    h.wait(100);
    fixture::set_save_location("A");
  }
}

// A current company that is not whole by the recovery's rules (a journal emptied while the totals
// hold what it fed them, a posting that does not decode, an account a rebuild set aside and not
// back) is neither copied into a new company nor merged into, in either mode: told what is not
// whole and what to do before anything is asked, every file as it was, no company made.  (Before,
// the consolidation copied and merged over it without a word.)
TEST_F(Hrb210, ACurrentCompanyThatIsNotWholeIsNeitherCopiedNorMergedInto) {
  save_set(2);
  struct Case {
    const char* what;
    const char* mode;   // the mode's check box
    std::function<void()> damage;
    std::string told;
  } cases[] = {
      {"合算 over a journal emptied at rest", "CHK-G",
       [] { fixture::write_file<DMT::Rec>(DMT::decl(), "DMT ", {}); },
       "事業所のデータに復旧できていないところがあるため、本支店合算を行いません。\r"
       "元帳データ（D0001MT.DAT）にレコードがありませんが、科目の残高には仕訳の集計があります（科目 100-000 501-000 734-000）。"
       "保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。"},
      {"合算 over a posting that does not decode", "CHK-G",
       [] { fixture::garble_record("DMT ", "000001000", DMT::MT_AMOUNT.off, "\xFF\xFF"); },
       "事業所のデータに復旧できていないところがあるため、本支店合算を行いません。\r元帳データに読めない仕訳があります。伝票番号 1\r\r"
       "データメニューの「⑧ 残高再集計」を行い、その案内に従って直してから、もう一度行ってください。"},
      {"併合 over an account set aside", "CHK-H",
       [] {
         fixture::cut_record("DKM ", "734000", 100);
         common::FileIds ids;
         ASSERT_EQ(files::rebuild_keyed_file(ids.fget_prc("DKM "), ".\\DATA\\ERROR-FL.DAT").result, files::rebuild_result::kDoneWithErrors);
       },
       "事業所のデータに復旧できていないところがあるため、併合処理を行いません。\r科目マスタの読めなかったレコード（734-000）が、退避したままです。"
       "設定メニューの「④ 科目台帳」で科目を登録し直し、期首残高があった科目は「⑤ 科目開始残高」で入力し直してから、"
       "もう一度「⑧ 残高再集計」を行ってください。"},
  };
  const std::string journal = bytes_of(h.path("DATA/D0001MT.DAT"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.put_bytes("DATA/D0001MT.DAT", journal);   // the row before's damage mended
    c.damage();
    const auto before = data_folder();
    open_ready();
    h.click(c.mode);
    h.answer(IdOK);   // 開始します
    h.answer(IdOK);   // the refusal
    h.click("B-RUN");
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_TRUE(h.is_open("HRB210"));
    EXPECT_EQ(data_folder(), before);   // the registration list among them: no company made
    EXPECT_EQ(fixture::current_company(), 1);
    h.key("F12");
  }
}

// The set's slips beside the company's, by what they are (date, number, lines, accounts, amounts)
// and by nothing a master says: the company's own journal, or any part of it, is its own; a slip
// changed in any of those, or with a line more or less, is not; a description is not looked at.
// A set without slips is the company's own only by its origin, and asked about.
TEST_F(Hrb210, TheSetsSlipsAreJudgedBesideTheCompanysByWhatTheyAre) {
  using cn = consolidation::Kinship;
  const std::vector<DMT::Rec> own = fixture::postings();   // company 1's three slips, in key order
  ASSERT_EQ(own.size(), 6u);
  fixture::set_current(2);
  const std::vector<DMT::Rec> branch = fixture::postings();
  fixture::set_current(1);
  // The postings of slip `n` on both sides changed by `f`.
  const auto changed = [&](int n, const std::function<void(DMT::Rec&)>& f) {
    std::vector<DMT::Rec> v = own;
    for (DMT::Rec& r : v)
      if (r.get_int(DMT::MT_SWNO) == n) f(r);
    return v;
  };
  const auto without = [&](int n) {
    std::vector<DMT::Rec> v;
    for (const DMT::Rec& r : own)
      if (r.get_int(DMT::MT_SWNO) != n) v.push_back(r);
    return v;
  };
  const std::string origin = "20240401000112345678";
  struct Case {
    const char* what;
    std::vector<DMT::Rec> set;
    bool same_origin;
    std::int64_t slips, same;
    cn kin;
  } cases[] = {
      {"the company's journal", own, false, 3, 3, cn::Own},
      {"the company's, the same origin", own, true, 3, 3, cn::Own},
      {"part of it (the company posted since)", without(3), false, 2, 2, cn::Own},
      {"a description changed", changed(2, [](DMT::Rec& r) { r.set(DMT::MT_DESC1, sj("別の摘要")); }), false, 3, 3, cn::Own},
      {"an amount changed", changed(2, [](DMT::Rec& r) { r.set(DMT::MT_AMOUNT, 2501); }), false, 3, 2, cn::Shares},
      {"a date changed", changed(1, [](DMT::Rec& r) { r.set(DMT::MT_SWDT, 20240416); }), false, 3, 2, cn::Shares},
      {"an account changed",
       changed(3, [](DMT::Rec& r) { r.set(r.get_int(DMT::MT_KIND) == 0 ? DMT::MT_TKMC : DMT::MT_KMCD, 502000); }), false, 3, 2, cn::Shares},
      {"a tax amount changed", changed(3, [](DMT::Rec& r) { r.set(DMT::MT_TAX_AMOUNT, 40); }), false, 3, 2, cn::Shares},
      {"a line renumbered", changed(1, [](DMT::Rec& r) { r.set(DMT::MT_LNNO, 2); }), false, 3, 2, cn::Shares},
      {"a line more", [&] {
         std::vector<DMT::Rec> v = own;
         v.insert(v.begin() + 1, fixture::posting(0, 1, 1, 0, 100000, 501000, 1, 20240415));
         v.insert(v.begin() + 5, fixture::posting(1, 1, 1, 0, 501000, 100000, 1, 20240415));
         return v;
       }(), false, 3, 2, cn::Shares},
      {"another company's slips", branch, true, 2, 0, cn::Apart},
      {"no slips, the company's origin", {}, true, 0, 0, cn::OwnByOrigin},
      {"no slips, no origin", {}, false, 0, 0, cn::Apart},
  };
  common::FileIds ids;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    consolidation::Branch b;
    b.master = fixture::company_master();
    DJM::Rec target = b.master;
    if (c.same_origin) {
      b.master.set(DJM::JM_ORIGIN, origin);
      target.set(DJM::JM_ORIGIN, origin);
    }
    consolidation::SetRecords& mt = b.parts[consolidation::kMT];
    mt.present = true;
    mt.len = DMT::kSize;
    for (const DMT::Rec& r : c.set) mt.bytes += r.str();
    const consolidation::SharedSlips found = consolidation::shared_slips(b, ids.fget_prc("DMT "));
    ASSERT_TRUE(found.status.ok()) << found.status.str();
    EXPECT_EQ(found.slips, c.slips);
    EXPECT_EQ(found.same, c.same);
    EXPECT_EQ(consolidation::kinship(found, b.master, target), c.kin);
  }
  // A company without a journal shares nothing; one the disk fails to read is told so.
  consolidation::Branch b;
  b.master = fixture::company_master();
  b.parts[consolidation::kMT] = {true, DMT::kSize, own[0].str() + own[3].str()};
  const consolidation::SharedSlips none = consolidation::shared_slips(b, ".\\DATA\\D0009MT.DAT");
  EXPECT_TRUE(none.status.ok());
  EXPECT_EQ(none.same, 0);
  files::inject_fault(fixture::path_of("DMT "), files::Op::ReadNext, 1, files::FileStatus("95"));
  EXPECT_EQ(consolidation::shared_slips(b, ids.fget_prc("DMT ")).status.str(), "95");
}

// The company's postings of slip `number` under the number `as`.
std::vector<DMT::Rec> slip_as(const std::vector<DMT::Rec>& journal, int number, int as) {
  std::vector<DMT::Rec> out;
  for (DMT::Rec r : journal)
    if (r.get_int(DMT::MT_SWNO) == number) {
      r.set(DMT::MT_SWNO, as);
      out.push_back(r);
    }
  return out;
}
// A set's journal of these slips, in key order as a save writes it.
consolidation::SetRecords set_journal(const std::vector<std::vector<DMT::Rec>>& slips) {
  std::vector<std::string> recs;
  for (const auto& s : slips)
    for (const DMT::Rec& r : s) recs.push_back(r.str());
  std::sort(recs.begin(), recs.end(), [](const std::string& a, const std::string& b) { return a.compare(14, 9, b, 14, 9) < 0; });
  consolidation::SetRecords mt{true, DMT::kSize, {}};
  for (const std::string& r : recs) mt.bytes += r;
  return mt;
}

// The head office merges a branch's set into the current company mid-year; the branch goes on and
// saves again at the year's end.  Its slips are in the company under the numbers the merge gave
// them, which a comparison by number does not see: they are found by what they are, where the
// merge put them (in their order, raised by one base), and the later set is asked about before it
// goes in, No the default.  A slip the company holds by chance under another number (the same fee
// on the same day) is found alone and asks nothing.
TEST_F(Hrb210, ASetMergedAtAnEarlierSittingIsFoundWhereTheMergePutItsSlips) {
  fixture::set_current(2);
  fixture::post({{.slip = 3, .date = 20240605, .debit = 100000, .credit = 501000, .amount = 800}});
  fixture::set_current(1);
  // The branch's files kept while its set is on the medium.
  std::map<std::string, std::string> branch_files;
  for (const auto& e : fs::directory_iterator(h.path("DATA")))
    if (const std::string name = e.path().filename().string(); name.rfind("D0002", 0) == 0) branch_files[name] = h.bytes("DATA/" + name);
  save_set(2);
  // The first sitting: into the current company, the branch's slips 1-3 as its 4-6.
  open_ready();
  run(IdNo);
  ASSERT_EQ(lines().back(), "フロッピーを取り出して下さい。");
  h.frame_close("HRB210");
  h.wait(100);
  fixture::post({{.slip = 7, .date = 20240702, .debit = 100000, .credit = 501000, .amount = 60}});
  // The branch goes on and saves again.
  for (const auto& [name, bytes] : branch_files) h.put_bytes("DATA/" + name, bytes);
  fixture::set_current(2);
  fixture::post({{.slip = 4, .date = 20240710, .debit = 734000, .credit = 100000, .amount = 90}});
  const std::vector<DMT::Rec> branch = fixture::postings();
  fixture::set_current(1);
  save_set(2);

  using cn = consolidation::Kinship;
  const std::vector<DMT::Rec> company = fixture::postings();
  const auto b = [&](int n) { return slip_as(branch, n, n); };
  const auto c = [&](int n, int as) { return slip_as(company, n, as); };
  std::vector<DMT::Rec> changed = b(2);
  for (DMT::Rec& r : changed) r.set(DMT::MT_AMOUNT, 1300);
  struct Case {
    const char* what;
    std::vector<std::vector<DMT::Rec>> slips;
    std::int64_t same, merged;
    cn kin;   // Shares: the screen asks about the slips merged before after
  } cases[] = {
      {"the branch's set of the year's end", {b(1), b(2), b(3), b(4)}, 0, 3, cn::MergedBefore},
      {"the set of the first sitting again", {b(1), b(2), b(3)}, 0, 3, cn::MergedBefore},
      {"a slip the branch changed since", {b(1), changed, b(3), b(4)}, 0, 2, cn::MergedBefore},
      {"a slip of the company's under its number too", {c(1, 1), b(2), b(3)}, 1, 2, cn::Shares},
      {"one of the company's slips by chance", {c(2, 1), b(4)}, 0, 0, cn::Apart},
      {"two under one shift, the company's slips between", {c(2, 1), slip_as(branch, 4, 2), c(6, 5)}, 0, 0, cn::Apart},
  };
  common::FileIds ids;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    consolidation::Branch set;
    set.master = fixture::company_master();
    set.parts[consolidation::kMT] = set_journal(k.slips);
    const consolidation::SharedSlips found = consolidation::shared_slips(set, ids.fget_prc("DMT "));
    ASSERT_TRUE(found.status.ok()) << found.status.str();
    EXPECT_EQ(found.slips, static_cast<std::int64_t>(k.slips.size()));
    EXPECT_EQ(found.same, k.same);
    EXPECT_EQ(found.merged, k.merged);
    EXPECT_EQ(consolidation::kinship(found, set.master, fixture::company_master()), k.kin);
  }

  // The second sitting: asked, No merges nothing; Yes merges the set whole, as the user chose.
  asked_and_no("ドライブ A: の保存データ（000202 支店）の伝票 4 件のうち 3 件は、合算先の事業所に別の伝票番号で同じ伝票があります（日付、行、科目、金額）。\r"
               "合算で付け直した伝票番号の並びのままなので、すでに合算した保存データか、その後に保存し直したものかもしれません。\r"
               "合算すると、この 3 件はもう一度計上され、金額が二重になります。\r\r"
               "「いいえ」と答えると、合算を中止します。\rこのまま合算しますか？",
               IdNo);
  h.answer(IdOK);
  h.answer(IdNo);
  h.answer(IdYes);
  h.click("B-RUN");
  EXPECT_THAT(lines(), ElementsAre("", "", "登録した仕訳ﾃﾞｰﾀは       4 件です。", "フロッピーを取り出して下さい。"));
  EXPECT_EQ(fixture::current_company(), 1);
  EXPECT_EQ(fixture::postings().size(), 22u);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  EXPECT_EQ(amount(*fixture::account(100, 0), 4, 0), 10000 + 2 * 7000);
}

// Accounts whose sub-accounts differ between the two companies, assets and consumption-tax records.
class Hrb210Accounts : public Hrb210 {
 protected:
  void SetUp() override {
    fs::create_directories(disk1);
    files::path_map().set_drive('A', disk1);
    // The branch keeps sub-accounts under 501 and none under 734.
    fixture::make_company({.number = 2, .code = 202, .name = "支店"});
    fixture::put_sub_accounts(501, {{1, "Ａ店"}, {2, "Ｂ店"}});
    fixture::post({{.slip = 1, .date = 20240410, .debit = 100000, .credit = 501001, .amount = 7000},
                   {.slip = 2, .date = 20240412, .debit = 100000, .credit = 501002, .amount = 300},
                   {.slip = 3, .date = 20240520, .debit = 734000, .credit = 100000, .amount = 1200}});
    fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{asset(10, 1), asset(10, 7), asset(20, 1)});
    fixture::write_file(DTX2::decl(), "DTX2", std::vector<DTX2::Rec>{tax2("01", -8), tax2("02", 40)});
    DTX3::Rec t3;
    t3.initialize();
    std::memcpy(t3.data(), "01", 2);
    fixture::write_file(DTX3::decl(), "DTX3", std::vector<DTX3::Rec>{t3});
    // The current company: none under 501, one under 734; two assets of kind 010.
    fixture::make_company({.number = 1});
    fixture::put_sub_accounts(734, {{1, "事務用品"}});
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                   {.slip = 2, .date = 20240501, .debit = 734001, .credit = 100000, .amount = 2500},
                   {.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 500}});
    fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{asset(10, 1), asset(10, 2)});
    fixture::write_file(DKT::decl(), "DKT ", fixture::asset_table({10}));   // the table its assets' kind is of
    fixture::write_file(DTX2::decl(), "DTX2", std::vector<DTX2::Rec>{tax2("01", 5)});
    fixture::set_save_location("A");
  }
  static DKS::Rec asset(int kind, int number) {
    DKS::Rec a;
    a.initialize();
    a.set(DKS::KS_CODE, kind);
    a.set(DKS::KS_CODENO, number);
    a.set(DKS::KS_KOUZOU, "BRANCH" + std::to_string(kind * 10000 + number));
    return a;
  }
  static DTX2::Rec tax2(const char* key, std::int64_t amount) {
    DTX2::Rec t;
    t.initialize();
    std::memcpy(t.data(), key, 2);
    t.set(DTX2::TX2_UKBN3P, 3);
    t.set(DTX2::TX2_URIKZ3P, amount);
    t.set(DTX2::TX2_UZEI3P, amount * 2);
    return t;
  }
  std::int64_t total(int main, int sub, int side) {
    const auto a = fixture::account(main, sub);
    EXPECT_TRUE(a);
    std::int64_t t = 0;
    for (int p = 1; p <= 20; ++p) t += a ? amount(*a, p, side) : 0;
    return t;
  }
};

TEST_F(Hrb210Accounts, SubAccountsAssetsAndTaxRecordsAreMergedAsTheRulesSay) {
  save_set(2);
  open_ready();
  run(IdYes);
  ASSERT_EQ(lines().back(), "フロッピーを取り出して下さい。");
  ASSERT_EQ(fixture::current_company(), 2);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  // 501: the target's main account became its sub-account 001, the branch's sub-accounts added.
  EXPECT_EQ(fixture::account(501, 0)->get_int(DKM::KM_HJKB), 1);
  EXPECT_EQ(fixture::account(501, 1)->get_int(DKM::KM_HJKB), 2);
  EXPECT_EQ(total(501, 1, 1), 10500 + 7000);
  EXPECT_EQ(total(501, 2, 1), 300);
  EXPECT_EQ(total(501, 0, 1), 10500 + 7300);
  // 734: the branch's main account went onto the target's sub-account 001.
  EXPECT_EQ(total(734, 1, 0), 2500 + 1200);
  EXPECT_EQ(total(734, 0, 0), 2500 + 1200);
  for (const DMT::Rec& m : fixture::postings()) {
    const std::int64_t a = m.get_int(DMT::MT_KMCD), c = m.get_int(DMT::MT_TKMC);
    EXPECT_NE(a, 501000) << fixture::describe(m);
    EXPECT_NE(c, 501000) << fixture::describe(m);
    EXPECT_NE(a, 734000) << fixture::describe(m);
    EXPECT_NE(c, 734000) << fixture::describe(m);
  }
  // Assets after the highest number of their kind, in the set's order.
  std::vector<std::string> assets;
  for (const DKS::Rec& a : testing::read_all<DKS::Rec>(DKS::decl(), fixture::path_of("DKS ")))
    assets.push_back(std::string(a.data(), 7) + " " + std::string(text::rtrim(a.get(DKS::KS_KOUZOU))));
  EXPECT_THAT(assets, ElementsAre("0100001 BRANCH100001", "0100002 BRANCH100002", "0100003 BRANCH100001", "0100004 BRANCH100007",
                                  "0200001 BRANCH200001"));
  // Tax records: summed by position, stored whole, and a file the target lacked made.
  const auto tx2 = testing::read_all<DTX2::Rec>(DTX2::decl(), fixture::path_of("DTX2"));
  ASSERT_EQ(tx2.size(), 2u);
  EXPECT_EQ(tx2[0].get_int(DTX2::TX2_URIKZ3P), -3);
  EXPECT_EQ(tx2[0].get_int(DTX2::TX2_UZEI3P), -6);
  EXPECT_EQ(tx2[0].get_int(DTX2::TX2_UKBN3P), 3);
  EXPECT_EQ(tx2[1].str(), tax2("02", 40).str());
  EXPECT_EQ(testing::read_all<DTX3::Rec>(DTX3::decl(), fixture::path_of("DTX3")).size(), 1u);
}

// The merge put the branch's postings of 734 onto the company's sub-account 001: the set taken
// again is found there too, every slip of it.
TEST_F(Hrb210Accounts, ASlipTheMergeMovedOntoASubAccountIsFoundWhereItWent) {
  save_set(2);
  open_ready();
  run(IdNo);
  ASSERT_EQ(lines().back(), "フロッピーを取り出して下さい。");
  ASSERT_EQ(fixture::account(734, 1)->get_int(DKM::KM_HJKB), 2);
  consolidation::Branch set;
  ASSERT_TRUE(consolidation::read_branch("A:", {}, set));
  common::FileIds ids;
  const consolidation::SharedSlips found = consolidation::shared_slips(set, ids.fget_prc("DMT "));
  EXPECT_EQ(found.slips, 3);
  EXPECT_EQ(found.same, 0);
  EXPECT_EQ(found.merged, 3);
}

TEST_F(Hrb210Accounts, ASumPastElevenDigitsIsRefusedNamingTheRecord) {
  fixture::set_current(2);
  fixture::write_file(DTX2::decl(), "DTX2", std::vector<DTX2::Rec>{tax2("01", 99'999'999'999LL)});
  fixture::set_current(1);
  save_set(2);
  const auto before = data_folder();
  open_ready();
  h.answer(IdOK);
  h.answer(IdNo);
  h.answer(IdOK);
  h.click("B-RUN");
  EXPECT_EQ(h.last_box_text(), "消費税マスタ２（キー 01）の金額が11桁を超えます。\r\r本支店合算を中止します。");
  EXPECT_EQ(data_folder(), before);
}

// Two installations, as the head office's PC and a branch's own: the test works on the head
// office's, whose data folder is kept aside while the branch's stands in its place (the first time
// a fresh one, as mkinstall made it).  One medium goes between them, drive A's folder, as a user
// carries a memory stick: a save on either PC replaces the set on it.
class Hrb210TwoPCs : public Hrb210 {
 protected:
  void SetUp() override {
    fs::create_directories(disk1);
    fs::create_directories(disk2);
    files::path_map().set_drive('A', disk1);
    files::path_map().set_drive('B', disk2);
    fixture::write_list({fixture::registration(1, "", 0, true)});   // as the first start leaves it
    keep("fresh");
    fixture::make_company({.number = 1});
    fixture::set_save_location("A");
  }
  // The data folder kept as `name` beside it, and put back from it (the running lock left alone).
  void keep(const std::string& name) {
    fs::remove_all(h.path(name));
    fs::create_directories(h.path(name));
    for (const auto& e : fs::directory_iterator(h.path("DATA")))
      if (e.path().filename() != "WINNR.LCK") fs::copy(e.path(), h.path(name) / e.path().filename(), fs::copy_options::recursive);
  }
  void put(const std::string& name) {
    for (const auto& e : fs::directory_iterator(h.path("DATA")))
      if (e.path().filename() != "WINNR.LCK") fs::remove_all(e.path());
    for (const auto& e : fs::directory_iterator(h.path(name))) fs::copy(e.path(), h.path("DATA") / e.path().filename(), fs::copy_options::recursive);
  }
  // `work` done on the branch's PC, as it was left there last; then the head office's PC again.
  void on_branch_pc(const std::function<void()>& work) {
    keep("head_office");
    put(branch_used_ ? "branch" : "fresh");
    work();
    keep("branch");
    branch_used_ = true;
    put("head_office");
  }
  bool branch_used_ = false;
  // Everything of the medium gone, and the branch's PC fresh again.
  void start_over(const std::string& data) {
    put(data);
    for (const fs::path& d : {disk1, disk2}) {
      fs::remove_all(d);
      fs::create_directories(d);
    }
    branch_used_ = false;
    h.set_date(2024, 4, 1);
  }

  // The set in drive A registered where no company matches it: company 1 there, current.
  void register_from_a() {
    fixture::set_save_location("A:");
    ASSERT_GE(h.open("HRB240.DLL", "HRB240"), 0);
    h.wait(100);
    h.answer(IdOK);
    h.click("B-RUN");
    ASSERT_EQ(fixture::current_company(), 1);
    h.frame_close("HRB240");
    h.wait(100);
  }
  // The head office's three slips; the branch's two (Hrb210's companies 1 and 2).
  static void head_office_posts() {
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                   {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500},
                   {.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 500}});
  }
  static void branch_posts() {
    fixture::post({{.slip = 1, .date = 20240410, .debit = 100000, .credit = 501000, .amount = 7000},
                   {.slip = 2, .date = 20240520, .debit = 734000, .credit = 100000, .amount = 1200}});
  }

  // The current company saved into `location` with the stamps' write of its master failing: the
  // set in place with its origin, the master without it.
  void saved_unstamped(const std::string& location) {
    fixture::set_save_location(location);
    ASSERT_GE(h.open("HRB250.DLL", "HRB250"), 0);
    h.wait(100);
    files::inject_fault(fixture::path_of("DJM "), files::Op::Rewrite, 1, files::FileStatus("95"));
    h.answer(IdOK);
    h.answer(IdOK);
    h.click("B-RUN");
    files::clear_faults();
    EXPECT_EQ(h.last_box_text(), "保存は完了しましたが、事業所マスタに保存日を記録できませんでした。  ｺｰﾄﾞ=95");
    h.frame_close("HRB250");
    h.wait(100);
    fixture::set_save_location("A");
  }
  // The current company saved into A:, the program killed at the locks of its stamps.
  void killed_at_the_stamps() {
    fixture::set_save_location("A:");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv("HRB_KILL_AT", "save.stamp", 1);
      if (h.open("HRB250.DLL", "HRB250") >= 0) {
        h.wait(100);
        h.answer(IdOK);
        h.click("B-RUN");
      }
      ::_exit(0);   // not reached: the hook ends the program
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);
    fixture::set_save_location("A");
  }
  // The set in drive A as an earlier program saved it: without the origin, which it did not know,
  // and without checksums beside it or their mark.
  void as_an_earlier_program_saved() {
    DJM::Rec jm(bytes_of(disk1 / "JM.FDD"));
    jm.set(DJM::JM_ORIGIN, std::string_view());
    h.put_bytes("disk1/JM.FDD", jm.str());
    cs::Ident id = cs::Ident::decode(bytes_of(disk1 / "WINNRID.FDD"));
    id.sums = ' ';
    h.put_bytes("disk1/WINNRID.FDD", id.encode());
    fs::remove(disk1 / cs::kSums);
  }

  // The origin of the set in drive A beside the current company's.
  enum class Origins { Same, MasterLacks, SetLacks, Apart };
  Origins origins() {
    const std::string set(DJM::Rec(bytes_of(disk1 / "JM.FDD")).get(DJM::JM_ORIGIN)), master(fixture::company_master().get(DJM::JM_ORIGIN));
    if (text::is_blank(set)) return Origins::SetLacks;
    if (text::is_blank(master)) return Origins::MasterLacks;
    return set == master ? Origins::Same : Origins::Apart;
  }
};

// A branch made on its own PC, as a user makes one: from the head office's first set (the company
// set up, no slip yet) registered there, or typed alike there and first saved the same day; it
// posts its own and saves onto the medium, and the head office merges it, each amount once, into a
// new company.  Either way the set carries the head office's origin; its slips are its own.
// (Before, the head office refused such a branch for ever as its own set, with advice that led
// back to the same set.)
TEST_F(Hrb210TwoPCs, ABranchMadeOnItsOwnPCMergesWhateverItsOrigin) {
  save_by_screen(1, "A:");
  const std::string origin(fixture::company_master().get(DJM::JM_ORIGIN));
  ASSERT_FALSE(text::is_blank(origin));
  head_office_posts();
  keep("start");
  const std::string first_set = "first";
  fs::copy(disk1, h.path(first_set), fs::copy_options::recursive);
  struct Case {
    const char* what;
    std::function<void()> made;
  } cases[] = {
      {"registered from the head office's first set", [&] { register_from_a(); }},
      {"typed alike and first saved the same day", [] { fixture::make_company({.number = 1}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_over("start");
    fs::copy(h.path(first_set), disk1, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    on_branch_pc([&] {
      c.made();
      branch_posts();
      save_by_screen(1, "A:");
    });
    EXPECT_EQ(origins(), Origins::Same);
    const auto head_office = files_of(1);
    open_ready();
    run(IdYes);
    merged_once(head_office);
    h.frame_close("HRB210");
    h.wait(100);
  }
}

// The head office's own set, however it was saved, is refused by its slips, all the head office's
// (which posted one more since): saved as it is; with the stamps of its save failing, or the save
// killed at them (the set with an origin the master lacks); by an earlier program (no origin); its
// first save's stamps failing and a later save on another day giving the master another origin;
// registered on another PC and saved there again (a copy).  Nothing is made or written, and the
// screen stays.  (Before, all but the first were merged, every amount twice.)
TEST_F(Hrb210TwoPCs, TheHeadOfficesOwnSetIsRefusedHoweverItWasSaved) {
  head_office_posts();
  keep("start");
  struct Case {
    const char* what;
    std::function<void()> saved;
    Origins origins;
  } cases[] = {
      {"saved", [&] { save_by_screen(1, "A:"); }, Origins::Same},
      {"its stamps failed", [&] { saved_unstamped("A:"); }, Origins::MasterLacks},
      {"killed at its stamps", [&] { killed_at_the_stamps(); }, Origins::MasterLacks},
      {"saved by an earlier program",
       [&] {
         save_by_screen(1, "A:");
         as_an_earlier_program_saved();
       },
       Origins::SetLacks},
      {"its first save unstamped, the master's origin of a later day",
       [&] {
         saved_unstamped("A:");
         h.set_date(2024, 4, 2);
         save_by_screen(1, "B:");
       },
       Origins::Apart},
      {"a copy saved on another PC",
       [&] {
         save_by_screen(1, "A:");
         on_branch_pc([&] {
           register_from_a();
           save_by_screen(1, "A:");
         });
       },
       Origins::Same},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_over("start");
    c.saved();
    EXPECT_EQ(origins(), c.origins);
    fixture::post({{.slip = 4, .date = 20240701, .debit = 100000, .credit = 501000, .amount = 30}});
    const auto before = data_folder();
    open_ready();
    h.answer(IdOK);
    h.answer(IdYes);
    h.answer(IdOK);
    h.click("B-RUN");
    EXPECT_EQ(h.last_box_text(), own_set_refusal("合算"));
    EXPECT_EQ(data_folder(), before);
    EXPECT_EQ(fixture::current_company(), 1);
    EXPECT_FALSE(fixture::list_entry(2));
    EXPECT_TRUE(h.control("HRB210", "B-RUN").enabled());
    h.frame_close("HRB210");
    h.wait(100);
  }
}

// The head office's first set, saved before any slip, taken by the head office itself: no slip
// tells it, its origin does, and the consolidation asks, saying what merging would add twice, No
// the default; No makes and writes nothing.
TEST_F(Hrb210TwoPCs, ASetWithoutSlipsOfTheCompanysOriginIsAskedAbout) {
  save_by_screen(1, "A:");
  head_office_posts();
  asked_and_no("ドライブ A: の保存データ（000101 山田商店）には伝票がありませんが、合算先の事業所自身が保存したデータと記録されています。\r"
               "合算すると、科目の期首残高などの金額が二重になります。\r\r「いいえ」と答えると、合算を中止します。\rこのまま合算しますか？");
}

}  // namespace
}  // namespace hrb
