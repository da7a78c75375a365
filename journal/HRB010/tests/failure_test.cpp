// A posting or an account total that cannot be written: the message, the screen closes, and the
// entry is taken back whole, so that the journal holds neither half an entry nor loses the entry
// that a failed change was replacing, and the totals stay the sums of the postings.  An entry
// whose commit fails is told and stays on the screen to be posted again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "common/file_ids.h"
#include "common/records/dfs.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"
#include "testing/company/tests/held_company.h"
#include "entry.h"
#include "journal/common/posting.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/tests/damaged_page.h"
#include "runtime/files/tests/failing_sync.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/files/tests/read_only_folder.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using form::box::IdOK;
using jtest::step;
using jtest::store_line;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> described() {
  std::vector<std::string> out;
  for (auto& p : fixture::postings()) out.push_back(fixture::describe(p));
  return out;
}

std::string path(std::string_view id) {
  common::FileIds ids;
  return ids.path(id);
}

std::string failure_text(const char* what, const char* status) {
  return std::string(what) + " ｺｰﾄﾞ=" + status + "\r\r変換登録を中止します。";
}

// The account master held by another program when the screen opens: after the layer's wait the
// screen says so, naming the file, and stays while the user tries again; giving up closes it.
TEST(EntryOpen, AFileHeldByAnotherProgramIsToldAndCanBeTriedAgain) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  files::set_busy_wait(100);
  files::testing::FileHolder other(files::map_name(path("DKM ")).path, true);
  ASSERT_TRUE(other.holds());
  const std::string told = "科目マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\rもう一度開きますか？";
  h.answer(form::box::IdCancel);
  h.open("HRB010.DLL", "HRB010");
  EXPECT_EQ(h.last_box_text(), told);
  EXPECT_FALSE(h.is_open("HRB010"));
  // Asked again; the other program ends while the question is up, and the screen opens.
  h.answer(IdOK, [&] { other.end(); });
  ASSERT_GT(h.open("HRB010.DLL", "HRB010"), 0);
  EXPECT_EQ(h.last_box_text(), told);
  EXPECT_TRUE(h.is_open("HRB010"));
  files::set_busy_wait(0);
}

// A data folder that cannot be written: the screen names the first file it cannot open for
// update and why, and closes.
TEST(EntryOpen, AReadOnlyDataFolderIsToldBeforeTheScreenCloses) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  const std::optional<std::string> told = files::testing::in_read_only(h.path("DATA"), [&] {
    h.answer(IdOK);
    h.open("HRB010.DLL", "HRB010");
    return h.last_box_text() + (h.is_open("HRB010") ? " (open)" : " (closed)");
  });
  if (!told) GTEST_SKIP() << "no read-only folder can be made here";
  EXPECT_EQ(*told, "コントロールファイルに書き込めません（データフォルダまたはファイルが読取専用です）。 ｺｰﾄﾞ=37\r\r画面を閉じます。 (closed)");
}

// The control file failing as the opening finds the company's files from it (its open or its
// record's read, an I/O error): told naming the control file with its code, and the screen
// closes.  Before, a company file was looked for under a blank name, told as "91" and named as
// itself.
TEST(EntryOpen, AControlFileThatFailsAsTheCompanyIsFoundIsToldByName) {
  for (const auto& [op, nth] : {std::pair{files::Op::Open, 1}, {files::Op::Open, 2}, {files::Op::Open, 3},
                                {files::Op::Read, 1}, {files::Op::Read, 2}, {files::Op::Read, 3}}) {
    SCOPED_TRACE((op == files::Op::Open ? "open " : "read ") + std::to_string(nth));
    testing::Harness h;
    fixture::make_company({.taxation = 2, .entry = 2});
    files::inject_fault(path("SCMK"), op, nth, "95");
    h.answer(IdOK);
    h.open("HRB010.DLL", "HRB010");
    EXPECT_EQ(h.last_box_text(), "コントロールファイルを開けません。 ｺｰﾄﾞ=95\r\r画面を閉じます。");
    EXPECT_FALSE(h.is_open("HRB010"));
    files::clear_faults();
  }
}

// Cuts the stored record of account `code` ("100000") to `bytes` bytes: a damaged file, whose read
// of that account gives "92".
void cut_account_record(std::string_view code, int bytes) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(files::map_name(path("DKM ")).path.c_str(), &db), SQLITE_OK);
  const std::string sql = "UPDATE hrb_rec SET d = substr(d, 1, " + std::to_string(bytes) + ") WHERE k0 = CAST('" +
                          std::string(code) + "' AS BLOB)";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_changes(db), 1);
  sqlite3_close(db);
}

// The cash account's record damaged in a company whose last slips all pay in cash: the opening,
// which reads it for the recent entries' table, tells the fault once as the screen closing and
// closes, storing nothing (the company's last slip number stays as it was).  Before, it stayed
// open with the cash account of every recent entry shown as 000.  Damaged once the screen is
// open, a code typed meets it: told, once, and refused at its entry, the screen staying.
TEST(EntryOpen, ADamagedAccountIsToldOnceAnActionHoweverOftenItIsRead) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  std::vector<fixture::Entry> slips;
  for (int n = 1; n <= 12; ++n) slips.push_back({.slip = n, .date = 20240415, .debit = 734000, .credit = 100000, .amount = 1000});
  fixture::post(slips);
  const std::int64_t stamped = fixture::company_master().get_int(DJM::JM_SWNO);
  ASSERT_NE(stamped, 12);
  const std::filesystem::path master = files::map_name(path("DKM ")).path, kept = master.string() + ".kept";
  std::filesystem::copy_file(master, kept);
  cut_account_record("100000", 500);
  h.answer(IdOK);
  h.open("HRB010.DLL", "HRB010");
  ASSERT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(h.last_box_text(), "科目マスタが読めません（ｺｰﾄﾞ=92）。\rデータメニューの「⑧ 残高再集計」で復旧してください。\r\r画面を閉じます。");
  EXPECT_FALSE(h.is_open("HRB010"));
  std::filesystem::copy_file(kept, master, std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_SWNO), stamped);

  jtest::open_entry(h);
  ASSERT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(h.control("GD-HTBL").cell_display(4, 6), "100");   // the newest entry's cash account
  cut_account_record("100000", 500);
  step(h, "I-DATE", "20240415");
  h.answer(IdOK);
  step(h, "I-KAR1", "100");
  EXPECT_EQ(jtest::focus(h), "I-KAR1");
  ASSERT_EQ(h.boxes().size(), 2u);
  EXPECT_EQ(h.last_box_text(), "科目マスタが読めません（ｺｰﾄﾞ=92）。\rデータメニューの「⑧ 残高再集計」で復旧してください。");
  EXPECT_TRUE(h.is_open("HRB010"));
}

// A new entry stored with each read and lock of the journal failing in turn from its line on: a
// run that stored the entry says so in every box it shows (the next number, read after it, that
// failed), one that did not store it never says it did.  (Before, the next number's read failing
// after the entry went in was told as a bare read error, and the entry typed again was stored
// twice.)
TEST(EntryStored, AFailureAfterTheEntryWentInTellsItStored) {
  using ::hrb::testing::FailCalls;
  constexpr unsigned kCalls = ::hrb::testing::kRead | ::hrb::testing::kLock;
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  const fixture::KeptData kept;
  fixture::ToldBoxes told(h);
  int stored = 0;
  fixture::each_failing_call(
      [&](int nth) {
        kept.put_back();
        told.texts.clear();
        jtest::open_entry(h);
        h.click("SWITCH-KAKUNIN");
        jtest::type_line(h, "20240415", "10000");
        if (nth == 0) FailCalls::count(kCalls, "D0001MT.DAT");
        else FailCalls::fail(kCalls, "D0001MT.DAT", nth, EIO);
        step(h, "I-KINGKZR", "");
      },
      [&](int nth) {
        const bool posted = !fixture::postings().empty();
        if (nth == 0) {
          EXPECT_TRUE(posted);
          EXPECT_THAT(told.texts, IsEmpty());
        } else if (posted) {
          ++stored;
          for (const std::string& t : told.texts) EXPECT_THAT(t, ::testing::HasSubstr("仕訳は登録されました。"));
        } else {
          EXPECT_FALSE(told.texts.empty()) << "not stored, and nothing told";
          for (const std::string& t : told.texts) EXPECT_THAT(t, ::testing::Not(::testing::HasSubstr("登録されました")));
        }
        fixture::close_if_open(h, "HRB010");
      },
      "D0001MT.DAT");
  EXPECT_GT(stored, 0) << "no run failed a call after the entry went in";
}

class Failure : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::make_company({.taxation = 2, .entry = 2});
    jtest::open_entry(h);
    h.click("SWITCH-KAKUNIN");
  }
  void TearDown() override { files::clear_faults(); }
  testing::Harness h;
};

// A new entry whose third posting (or the total of its second) cannot be written: nothing of it
// stays, and no total moved.
TEST_F(Failure, NewEntryIsTakenBackWhole) {
  struct Case {
    const char* file;
    files::Op op;
    int nth;
    const char* message;
  };
  for (const Case& c : {Case{"DMT ", files::Op::Write, 3, "元帳データ書込エラー。"},
                        Case{"DKM ", files::Op::Rewrite, 2, "科目マスタ書込エラー。"}}) {
    SCOPED_TRACE(c.message);
    if (!h.is_open("HRB010")) {
      jtest::open_entry(h);
      h.click("SWITCH-KAKUNIN");
    }
    const std::vector<DKM::Rec> before = fixture::accounts();
    files::inject_fault(path(c.file), c.op, c.nth, "30");
    h.answer(IdOK);
    store_line(h);
    EXPECT_EQ(h.last_box_text(), failure_text(c.message, "30"));
    EXPECT_FALSE(h.is_open("HRB010"));
    EXPECT_THAT(fixture::postings(), IsEmpty());
    EXPECT_EQ(fixture::accounts(), before);
    EXPECT_EQ(fixture::company_master().get(DJM::JM_HZKB), 1);   // the journal did not change
    files::clear_faults();
  }
}

// An account record that cannot be read while the entry is written (status 30, not "not found"):
// the entry is refused with the account master's message, nothing of it is written and no
// total moved; the line stays on the screen and posts once the account reads.  (Before, the
// screen closed and the line typed was lost.)
TEST_F(Failure, AnAccountThatCannotBeReadRefusesTheEntry) {
  const std::vector<DKM::Rec> before = fixture::accounts();
  jtest::type_line(h);
  // The last field's checks read the account master ten times and the debit side's tax account
  // once as its tax is worked out; the entry then reads the debit posting's account (its total
  // changed), then the credit posting's, which fails.
  files::inject_fault(path("DKM "), files::Op::Read, 13, "30");
  h.answer(IdOK);
  step(h, "I-KINGKZR", "");
  EXPECT_EQ(h.last_box_text(), failure_text("科目マスタ読込エラー。", "30"));
  ASSERT_TRUE(h.is_open("HRB010"));
  EXPECT_THAT(fixture::postings(), IsEmpty());
  EXPECT_EQ(fixture::accounts(), before);
  EXPECT_EQ(h.shows("I-KINGK"), "10,000");
  h.click("B-KAKUNIN");
  EXPECT_EQ(fixture::postings().size(), 4u);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// Each read of the rate master and of the account master as a line is typed and completed,
// failing in its turn (an I/O error, a lock the system refused): the master's read error is told
// with its code, and nothing is worked out from what the read left unknown.  The Enter that met
// it posts nothing, the line stays as typed on the screen with the focus on it, and the same
// Enter again goes on; the line then posts once, with its tax.  A read while the entry is written
// stops it before anything is written, told, and the line stays likewise.  Before, a rate that could
// not be read was taken as 0 % and the line posted without its tax, and an account read that
// failed was told while the line went on and posted all the same.
TEST(EntryFailure, AMasterReadThatFailsIsToldAndNothingPostedWithoutIt) {
  struct Step {
    const char* field;
    const char* text;
  };
  const Step line[] = {{"I-DATE", "20240415"}, {"I-KAR1", "734"}, {"I-KINGK", "10000"}, {"I-KAS1", "100"},
                       {"I-TKNO", ""},         {"I-TEKI", "出張"}, {"I-KINGKZR", ""}};
  const auto index_of = [&](const std::string& field) {
    std::size_t i = 0;
    while (i < std::size(line) && field != line[i].field) ++i;
    return i;
  };
  for (const auto& [id, told] : {std::pair{"SZR ", "税率マスタ読込エラー。 ｺｰﾄﾞ=30"}, {"DKM ", "科目マスタ読込エラー。 ｺｰﾄﾞ=30"}}) {
    int failed_runs = 0;
    const bool rates = std::string_view(id) == "SZR ";
    for (int nth = 1; nth <= (rates ? 4 : 20); ++nth) {
      SCOPED_TRACE(std::string(id) + "read " + std::to_string(nth));
      testing::Harness h;
      fixture::make_company({.taxation = 2, .entry = 2});
      jtest::open_entry(h);
      h.click("SWITCH-KAKUNIN");
      const std::vector<DKM::Rec> before = fixture::accounts();
      files::inject_fault(path(id), files::Op::Read, nth, "30");
      std::size_t typed = 0;   // the steps typed so far (a field met again is not typed again)
      bool failed = false, posted = false;
      for (std::size_t at = 0, guard = 0; !posted && at < std::size(line) && h.is_open("HRB010") && ++guard < 40;) {
        const std::size_t boxes = h.boxes().size();
        if (at == typed && *line[at].text) h.type(line[at].text);
        typed = std::max(typed, at + 1);
        h.answer(IdOK);
        h.key("Enter");
        h.drop_answers();
        posted = !fixture::postings().empty();
        const std::size_t now = index_of(jtest::focus(h));
        if (h.boxes().size() != boxes) {
          failed = true;
          ASSERT_EQ(h.boxes().size(), boxes + 1);
          EXPECT_FALSE(posted) << "posted by the Enter in " << line[at].field;
          ASSERT_TRUE(h.is_open("HRB010"));
          EXPECT_EQ(fixture::accounts(), before);
          EXPECT_THAT(h.last_box_text(), ::testing::AnyOf(told, failure_text("科目マスタ読込エラー。", "30")));
          // The focus stays on the line, at the field or before it; past it only on the tax
          // amount the walk stops at, shown blank.
          const bool blank_tax = now == at + 1 && std::string_view(line[now].field) == "I-KINGKZR" && h.shows("I-KINGKZR").empty();
          EXPECT_TRUE(now <= at || blank_tax) << "at " << line[at].field << ", the focus on " << jtest::focus(h);
        }
        at = now;
      }
      failed_runs += failed ? 1 : 0;
      files::clear_faults();
      ASSERT_TRUE(h.is_open("HRB010"));
      ASSERT_TRUE(posted);
      EXPECT_EQ(h.shows("I-SWNO"), "2");
      std::vector<std::int64_t> taxes;
      for (const DMT::Rec& p : fixture::postings()) taxes.push_back(p.get_int(DMT::MT_TAX_AMOUNT));
      EXPECT_THAT(taxes, ::testing::UnorderedElementsAre(1000, 0, 0, 0));
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    }
    EXPECT_GE(failed_runs, rates ? 2 : 16);   // the reads the line makes, each failed in its run
  }
}

// An account record of the wrong length (a damaged file: the read gives "92"): the typed code is
// not taken for an unknown one without a word; the account master's read error is told with
// its status, and the code is refused.
TEST_F(Failure, AnAccountRecordOfTheWrongLengthIsToldWithItsStatus) {
  cut_account_record("734000", 700);
  step(h, "I-DATE", "20240415");
  h.answer(IdOK);
  step(h, "I-KAR1", "734");
  EXPECT_EQ(h.last_box_text(), "科目マスタが読めません（ｺｰﾄﾞ=92）。\rデータメニューの「⑧ 残高再集計」で復旧してください。");
  EXPECT_TRUE(h.is_open("HRB010"));
  EXPECT_EQ(jtest::focus(h), "I-KAR1");
  EXPECT_THAT(fixture::postings(), IsEmpty());
}

// A change whose new postings cannot all be written keeps the entry it was to replace: its four
// postings, their totals and its sticky note, as they were.
TEST_F(Failure, FailedChangeKeepsTheStoredEntry) {
  store_line(h);
  fixture::put_sticky_note(1, "領収書あり");
  const std::vector<std::string> stored = described();
  ASSERT_EQ(stored.size(), 4u);
  const std::vector<DKM::Rec> totals = fixture::accounts();

  h.key("F3");                                             // 修正
  step(h, "I-SWNO", "1");
  step(h, "I-DATE", "20240520");
  h.type("I-KINGK", "20000");
  h.key("Enter");
  files::inject_fault(path("DMT "), files::Op::Write, 2, "30");
  h.answer(IdOK);
  h.click("B-KAKUNIN");
  EXPECT_EQ(h.last_box_text(), failure_text("元帳データ書込エラー。", "30"));
  EXPECT_FALSE(h.is_open("HRB010"));
  EXPECT_EQ(described(), stored);
  EXPECT_EQ(fixture::postings()[0].get(DMT::MT_SWDT), 20240415);
  EXPECT_EQ(fixture::accounts(), totals);
  EXPECT_EQ(fixture::sticky_note(1), "領収書あり");
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// A deletion whose subtraction cannot be rewritten, or one of whose postings cannot be deleted, or
// whose postings cannot be read under its locks to be compared with those loaded, leaves the entry
// stored; the read is told as a read, and the screen stays for the entry to be deleted again.
TEST_F(Failure, FailedDeletionKeepsTheStoredEntry) {
  store_line(h);
  const std::vector<std::string> stored = described();
  const std::vector<DKM::Rec> totals = fixture::accounts();
  // The fifth read of the journal is the credit side's under the deletion's locks (the line shown
  // reads two, the completion's check one, the comparison two).
  for (auto [file, op, nth, message, closes] : {std::tuple{"DKM ", files::Op::Rewrite, 3, "科目マスタ書込エラー。", true},
                                                {"DMT ", files::Op::Delete, 3, "元帳データ書込エラー。", true},
                                                {"DMT ", files::Op::Read, 5, "元帳データ読込エラー。", false}}) {
    SCOPED_TRACE(message);
    if (!h.is_open("HRB010")) jtest::open_entry(h);
    h.key("F4");                                           // 削除, always asked
    files::inject_fault(path(file), op, nth, "30");
    h.answer(form::box::IdYes);
    h.answer(IdOK);
    step(h, "I-SWNO", "1");
    EXPECT_EQ(h.last_box_text(), failure_text(message, "30"));
    EXPECT_EQ(h.is_open("HRB010"), !closes);
    EXPECT_EQ(described(), stored);
    EXPECT_EQ(fixture::accounts(), totals);
    files::clear_faults();
  }
}

// An entry while another program holds the company as a save holds it, past the wait: told once
// as the file in use (the journal, the file an entry needs first), with the line that the entry
// can be made again, and nothing of it written.  (Before, it was told as a write error of the
// journal, then as the sticky notes, the first file of the company in the order of the paths.)
TEST(EntryFailure, AnEntryHeldBackByASaveIsToldOnceAsTheFileInUse) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  jtest::open_entry(h);
  h.click("SWITCH-KAKUNIN");
  store_line(h);
  const std::vector<std::string> stored = described();
  const std::vector<DKM::Rec> totals = fixture::accounts();
  fixture::HeldCompany save;
  ASSERT_TRUE(save.holds());
  files::set_busy_wait(100);
  const std::size_t boxes = h.boxes().size();
  h.answer(IdOK);
  store_line(h, "20240416");
  files::set_busy_wait(0);
  ASSERT_EQ(h.boxes().size(), boxes + 1);
  EXPECT_EQ(h.last_box_text(),
            "元帳データは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r変換登録を中止します。\r他のプログラムの処理が終わってから、もう一度行ってください。");
  EXPECT_EQ(described(), stored);
  EXPECT_EQ(fixture::accounts(), totals);
}

// The data folder moved or removed under the running screen, or the journal replaced by another
// file (another program's rebuild): the next entry names the cause, the folder gone ("35") or the
// file in use elsewhere ("93"), and the screen closes.
TEST(EntryFailure, AFolderGoneIsToldApartFromAFileInUse) {
  namespace fs = std::filesystem;
  const std::string gone = "\rデータフォルダまたはファイルが見つかりません（移動、削除または名前の変更がされています）。";
  struct Case {
    const char* what;
    std::function<void(const fs::path& data)> change;
    std::string told;
  };
  const Case cases[] = {
      {"renamed", [](const fs::path& d) { fs::rename(d, d.string() + ".OLD"); }, failure_text("元帳データ書込エラー。", ("35" + gone).c_str())},
      {"removed", [](const fs::path& d) { fs::remove_all(d); }, failure_text("元帳データ書込エラー。", ("35" + gone).c_str())},
      {"replaced",
       [](const fs::path& d) {
         fs::copy_file(d / "D0001MT.DAT", d / "MT.COPY");
         fs::rename(d / "MT.COPY", d / "D0001MT.DAT");
       },
       "元帳データは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r変換登録を中止します。\r他のプログラムの処理が終わってから、もう一度行ってください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company({.taxation = 2, .entry = 2});
    jtest::open_entry(h);
    h.click("SWITCH-KAKUNIN");
    store_line(h);
    c.change(h.path("DATA"));
    h.answer(IdOK);
    store_line(h, "20240416");
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_FALSE(h.is_open("HRB010"));
  }
}


// An entry whose commit fails, the disk failing the sync of the journal's rollback journal or a
// damaged page of the journal met as the entry goes into it: told as a write error of the journal,
// or as the damage with the recovery to run, and nothing of the entry taken as posted.  Every file
// stays as it was, the line stays on the screen under its slip number, and once the fault is gone
// the same line posts under that number.  Before, the failure went untold, the screen went on as
// if the line was posted, and the next line took its number.
TEST(EntryFailure, AnEntryWhoseCommitFailsIsToldAndStaysToBePostedAgain) {
  const std::string damaged = "元帳データ（D0001MT.DAT）が読めません（ｺｰﾄﾞ=92）。\rデータメニューの「⑧ 残高再集計」で復旧してください。"
                              "\r\r変換登録を中止します。";
  for (const auto& [damage, told] : {std::pair{false, failure_text("元帳データ書込エラー。", "95")}, {true, damaged}}) {
    SCOPED_TRACE(told);
    files::testing::FailingSync disk;
    testing::Harness h;
    fixture::make_company({.taxation = 2, .entry = 2});
    fixture::post({{.slip = 1, .date = 20240410, .debit = 734000, .credit = 100000, .amount = 5000}});
    const std::filesystem::path journal = files::map_name(path("DMT ")).path;
    // The date key's tree, which the screen does not read before the entry goes into it.
    const std::string whole = damage ? files::testing::damage_tree(journal, "hrb_key5") : std::string();
    jtest::open_entry(h);
    h.click("SWITCH-KAKUNIN");
    jtest::type_line(h);
    const std::map<std::string, std::string> before = h.folder_bytes("DATA");
    if (!damage) disk.fail("D0001MT.DAT-journal");
    h.answer(IdOK);
    step(h, "I-KINGKZR", "");
    EXPECT_EQ(h.last_box_text(), told);
    EXPECT_EQ(disk.failed(), damage ? 0 : 1);
    ASSERT_TRUE(h.is_open("HRB010"));
    EXPECT_EQ(h.folder_bytes("DATA"), before);
    EXPECT_EQ(h.shows("I-SWNO"), "2");
    EXPECT_EQ(h.shows("I-KINGK"), "10,000");
    ASSERT_EQ(fixture::postings().size(), 2u);

    if (damage) files::testing::mend(journal, whole);
    h.click("B-KAKUNIN");
    EXPECT_EQ(h.shows("I-SWNO"), "3");
    std::vector<std::int64_t> slips;
    for (const DMT::Rec& p : fixture::postings()) slips.push_back(p.get_int(DMT::MT_SWNO));
    EXPECT_THAT(slips, ::testing::UnorderedElementsAre(1, 1, 2, 2, 2, 2));
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }
}

}  // namespace
}  // namespace hrb

namespace hrb {
namespace {

// The line 734 / 3,333 / 100 of a company entering tax excluded at 10 %, typed as a user does
// into the screen just opened (if it opened): each field's text typed once, when the focus first
// comes to it, and Enter pressed wherever the focus is (again where the screen kept it after a
// box), until the line is posted or the screen has gone.
void open_type_and_post(testing::Harness& h) {
  const std::map<std::string, std::string> texts = {{"I-DATE", "20240415"}, {"I-KAR1", "734"}, {"I-KINGK", "3333"},
                                                    {"I-KAS1", "100"},      {"I-TEKI", "出張"}};
  h.open("HRB010.DLL", "HRB010");
  h.wait(0);
  if (h.is_open("HRB010")) h.click("SWITCH-KAKUNIN");
  std::set<std::string> typed;
  for (int guard = 0; guard < 30 && h.is_open("HRB010") && fixture::postings().empty(); ++guard) {
    const std::string f = jtest::focus(h);
    if (texts.count(f) && typed.insert(f).second) h.type(texts.at(f));
    h.key("Enter");
  }
}

// One read or lock of the account master or of the rate master failing (an I/O error) at each
// position from the screen's opening to the entry's commit: the failure is told naming the file
// that failed, and the entry posts whole, its tax on the tax account, or not at all, the screen
// keeping the line to be posted by the next 入力完了.  Before, a read of the account master
// failing as the screen opened took the tax accounts for none, and the line went in with its tax
// on account 0 ("科目マスタ加算ｴﾗｰ: (000-000)"), the tax account's total short; a read failing
// as the file opened was told as a file of another kind ("ｺｰﾄﾞ=39").
TEST(EntryFailure, OneFailedReadOfAMasterNeverPostsOnABlankRecord) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  const fixture::KeptData company;
  fixture::ToldBoxes told(h);
  const auto act = [&] {
    told.texts.clear();
    open_type_and_post(h);
  };
  const auto close = [&] { fixture::close_if_open(h, "HRB010"); };
  act();
  ASSERT_THAT(told.texts, IsEmpty());
  const std::vector<std::string> right = described();   // the postings of the line when nothing fails
  ASSERT_EQ(right.size(), 4u);
  close();
  // A commit SQLite failed is named by the file layer's first file of the unit.
  const std::string commit_failed = failure_text("元帳データ書込エラー。", "95");
  for (const auto& [file, name] : {std::pair{"D0001KM.DAT", "科目マスタ"}, {"S0000ZR.DAT", "税率マスタ"}})
    fixture::sweep_failing_calls(company, ::hrb::testing::kRead | ::hrb::testing::kLock, file, EIO, act, [&, name = name](int) {
      for (const std::string& b : told.texts) {
        if (b != commit_failed) {
          EXPECT_THAT(b, ::testing::HasSubstr(name));
        }
      }
      if (!h.is_open("HRB010")) {
        // Closed as it opened (a read of the file's first page told as the read it was), or at a
        // rewrite of the totals that failed, with the word why.
        EXPECT_THAT(told.texts, ElementsAre(::testing::AnyOf(::testing::HasSubstr("を開けません。"),
                                                             ::testing::HasSubstr("読込エラー。"),
                                                             ::testing::HasSubstr("科目マスタ書込エラー。"))));
        EXPECT_THAT(fixture::postings(), IsEmpty());
        EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
        return;
      }
      if (fixture::postings().empty()) {
        EXPECT_FALSE(told.texts.empty());
        h.click("B-KAKUNIN");
      }
      EXPECT_EQ(described(), right);
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    }, close);
}

// A deletion whose entry is loaded by its slip number with one read or lock of the rate master
// failing, at each position: the failure is told naming the master and nothing is loaded, the
// entry staying stored, or the entry is deleted as with nothing failing.  (Before, the line was
// shown with its class blank after the box, and the deletion went on from it.)
TEST(EntryFailure, ADeletionWhoseRateCannotBeReadLoadsNothing) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  jtest::open_entry(h);
  h.click("SWITCH-KAKUNIN");
  store_line(h);
  fixture::close_if_open(h, "HRB010");
  const fixture::KeptData company;
  const std::vector<std::string> stored = described();
  ASSERT_EQ(stored.size(), 4u);
  // The questions (the mode's, the deletion's) answered Yes; every other box by its default, its
  // text kept.
  std::vector<std::string> told;
  h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
    const std::vector<int> answers = r.answers();
    if (std::find(answers.begin(), answers.end(), form::box::IdYes) != answers.end()) return int{form::box::IdYes};
    told.push_back(to_utf8(r.text));
    return r.default_answer();
  };
  const auto act = [&] {
    told.clear();
    if (h.open("HRB010.DLL", "HRB010") <= 0 || !h.is_open("HRB010")) return;   // closed as it opened, told
    h.key("F4");                                                               // 削除, always asked
    if (jtest::focus(h) != "I-SWNO") return;
    h.type("1");
    h.key("Enter");
  };
  const auto close = [&] { fixture::close_if_open(h, "HRB010"); };
  fixture::sweep_failing_calls(company, ::hrb::testing::kRead | ::hrb::testing::kLock, "S0000ZR.DAT", EIO, act, [&](int) {
    if (told.empty()) {
      EXPECT_THAT(described(), IsEmpty()) << "nothing told, and not deleted";
      return;
    }
    EXPECT_THAT(told, ::testing::Each(::testing::HasSubstr("税率マスタ")));
    EXPECT_EQ(described(), stored);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }, close);
  h.host().on_unexpected_box = nullptr;
}

}  // namespace
}  // namespace hrb
