// The slip entries HRB020 and HRB025 driven through their grid as a user types: slips posted,
// loaded and changed, the one-to-many methods, the hand-overs between the entry screens, the
// refusals, a refused write that leaves the stored slip whole, and a slip whose commit fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dfs.h"
#include "common/records/hrb020_kubun_external_work.h"
#include "common/records/hrb010_common_external_work.h"
#include "common/records/hrb020_common_external_work.h"
#include "common/records/jrdict_common_area.h"
#include "common/records/ssj.h"
#include "common/records/system_work_common_ext_area.h"
#include "journal/common/posting.h"
#include "journal/slip/slip.h"
#include "journal/slip/tests/slip_grid.h"
#include "runtime/files/file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/tests/damaged_page.h"
#include "runtime/files/tests/failing_sync.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"
#include "testing/company/tests/held_company.h"
#include "testing/company/tests/rate_change.h"

namespace hrb {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using ::testing::IsEmpty;

using slip_test::kCreditAmount;
using slip_test::kCreditCode;
using slip_test::kDebitAmount;
using slip_test::kDebitCode;
using slip_test::kDescription;

class Slips : public ::testing::Test {
 protected:
  void SetUp() override { fixture::make_company({.taxation = 2, .entry = 2}); }
  void TearDown() override { files::clear_faults(); }

  void open(const char* screen) {
    ASSERT_GT(h.open(std::string(screen) + ".DLL", screen), 0);
    ASSERT_EQ(h.active().name(), screen);
  }
  void put(int line, int col, std::string_view text, bool lower = false) { slip_test::put(h, line, col, text, lower); }
  void date(const char* d = "20240415") { slip_test::date(h, d); }
  void debit(int line, int code, std::int64_t amount) { slip_test::debit(h, line, code, amount); }
  void credit(int line, int code, std::int64_t amount) { slip_test::credit(h, line, code, amount); }
  void confirm() { slip_test::confirm(h); }
  void f9() { slip_test::f9(h); }
  std::string tax_cell(int line, bool debit_side) {
    return h.cell("I-MTBL", 2 * line, debit_side ? kDebitAmount : kCreditAmount);
  }
  // A one-line slip dated `day`: `amount` on the debit account `code`, whose tax the walk stops at
  // (entry with intervention), worked out as `worked` and typed over as `typed`, against cash of
  // `cash`; posted.
  void post_typed_tax(const char* day, int code, std::int64_t amount, const char* worked, std::int64_t typed,
                      std::int64_t cash) {
    date(day);
    put(1, kDebitAmount, std::to_string(amount));
    put(1, kDebitCode, std::to_string(code));
    ASSERT_EQ(tax_cell(1, true), worked);
    h.type(std::to_string(typed));
    h.key("Enter");
    credit(1, 100, cash);
    confirm();
  }
  // F2 on a tax amount cell of `screen`: the rate digit `digit` chosen in the tax-class picker.
  void pick_rate(const char* screen, const char* digit) {
    h.key("F2");
    ASSERT_EQ(h.active().name(), "TAXPICK");
    h.type("I-NO", digit);
    h.key("Enter");
    ASSERT_EQ(h.active().name(), screen);
  }
  void change(int slip) { slip_test::change(h, slip); }

  testing::Harness h;
};

std::vector<DMT::Rec> of_slip(int slip) {
  std::vector<DMT::Rec> out;
  for (const DMT::Rec& p : fixture::postings())
    if (p.get_int(DMT::MT_SWNO) == slip) out.push_back(p);
  return out;
}

std::string path(std::string_view id) {
  common::FileIds ids;
  return ids.path(id);
}

// A slip posted while another program holds the company as a save holds it, past the wait: told
// once as the file in use (the journal, the file a slip needs first), with the line that the slip
// can be posted again; nothing is written and the slip stays on the screen to be posted once the
// other program is done.  (Before, it was told as a write error of the journal, then as the
// sticky notes, the first file of the company in the order of the paths.)
TEST_F(Slips, ASlipHeldBackByASaveIsToldOnceAsTheFileInUseAndCanBePostedAgain) {
  open("HRB020");
  date();
  debit(1, 101, 5000);
  credit(1, 100, 5000);
  {
    fixture::HeldCompany save;
    ASSERT_TRUE(save.holds());
    files::set_busy_wait(100);
    const std::size_t boxes = h.boxes().size();
    h.answer(IdYes);
    h.answer(IdOK);   // the box that tells it
    f9();
    files::set_busy_wait(0);
    ASSERT_EQ(h.boxes().size(), boxes + 2);   // the question, then the one that tells it
    EXPECT_EQ(h.last_box_text(), "元帳データは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r他のプログラムの処理が終わってから、もう一度行ってください。");
    EXPECT_THAT(fixture::postings(), IsEmpty());
  }
  confirm();
  EXPECT_EQ(of_slip(1).size(), 2u);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// An account whose record cannot be read (a damaged file: its reads give "92") is told with the
// account master's read error and its code, once, never as a code typed wrong: typed into the
// slip (the code refused, the cursor kept on it) and at 入力完了 (nothing posted; before,
// "借方主科目の入力が誤っています。").  The slip stays, and posts once the record reads.
TEST_F(Slips, AnAccountThatCannotBeReadIsToldWithItsCode) {
  const std::string told = "科目マスタが読めません（ｺｰﾄﾞ=92）。\rデータメニューの「⑧ 残高再集計」で復旧してください。";
  const auto damaged = [] {
    for (int i = 0; i < 4; ++i) files::inject_fault(path("DKM "), files::Op::Read, 1, files::FileStatus("92"));
  };
  open("HRB020");
  date();
  put(1, kDebitAmount, "5000");
  damaged();
  h.answer(IdOK);
  std::size_t boxes = h.boxes().size();
  put(1, kDebitCode, "101");
  files::clear_faults();
  ASSERT_EQ(h.boxes().size(), boxes + 1);
  EXPECT_EQ(h.last_box_text(), told);
  EXPECT_EQ(h.control("I-MTBL").current_col(), kDebitCode);
  put(1, kDebitCode, "101");
  credit(1, 100, 5000);
  damaged();
  h.answer(IdOK);
  boxes = h.boxes().size();
  f9();
  files::clear_faults();
  ASSERT_EQ(h.boxes().size(), boxes + 1);
  EXPECT_EQ(h.last_box_text(), told);
  EXPECT_THAT(fixture::postings(), IsEmpty());
  confirm();
  EXPECT_EQ(of_slip(1).size(), 2u);
}

// A stored slip loaded for 修正 on a screen just opened, one read of the account master failing
// (an I/O error) as its sides' accounts are read, each in turn: told as the master's read error,
// and nothing of the slip shown, the number to be typed again; once the master reads, the slip
// loads whole.  (Before, the side stood with code 0 without a word, to be changed as another line.)
TEST_F(Slips, ASlipWhoseAccountCannotBeReadLoadsNothing) {
  open("HRB020");
  date();
  debit(1, 101, 5000);
  credit(1, 100, 5000);
  confirm();
  ASSERT_EQ(of_slip(1).size(), 2u);
  h.frame_close("HRB020");
  for (int nth : {1, 2}) {
    SCOPED_TRACE(nth);
    open("HRB020");
    files::inject_fault(path("DKM "), files::Op::Read, nth, files::FileStatus("95"));
    h.answer(IdOK);
    const std::size_t boxes = h.boxes().size();
    change(1);
    files::clear_faults();
    ASSERT_EQ(h.boxes().size(), boxes + 1);
    EXPECT_EQ(h.last_box_text(), "科目マスタ読込エラー。 ｺｰﾄﾞ=95");
    EXPECT_EQ(h.shows("I-DATE"), "");
    EXPECT_EQ(h.cell("I-MTBL", 1, kDebitAmount), "");
    change(1);
    EXPECT_EQ(h.cell("I-MTBL", 1, kDebitAmount), "5,000");
    h.frame_close("HRB020");
  }
  EXPECT_EQ(of_slip(1).size(), 2u);
}

// The same for the rate of a posted class: a slip whose class's rate cannot be read as it is
// loaded for 修正 or 削除 is told and loads nothing, so that nothing is changed or deleted from a
// side shown without its rate; once the rate reads, the slip loads whole.
TEST_F(Slips, ASlipWhoseRateCannotBeReadLoadsNothing) {
  open("HRB020");
  date();
  put(1, kDebitAmount, "10000");
  put(1, kDebitCode, "734");
  credit(1, 100, 11000);
  confirm();
  ASSERT_FALSE(of_slip(1).empty());
  const std::size_t posted = of_slip(1).size();
  h.frame_close("HRB020");
  open("HRB020");
  files::inject_fault(path("SZR "), files::Op::Read, 1, files::FileStatus("95"));
  h.answer(IdOK);
  const std::size_t boxes = h.boxes().size();
  change(1);
  files::clear_faults();
  ASSERT_EQ(h.boxes().size(), boxes + 1);
  EXPECT_EQ(h.last_box_text(), "税率マスタ読込エラー。 ｺｰﾄﾞ=95");
  EXPECT_EQ(h.shows("I-DATE"), "");
  EXPECT_EQ(h.cell("I-MTBL", 1, kDebitAmount), "");
  change(1);
  EXPECT_EQ(h.cell("I-MTBL", 1, kDebitAmount), "10,000");
  h.frame_close("HRB020");
  EXPECT_EQ(of_slip(1).size(), posted);
}

// The rate master's read of a side's class failing (an I/O error, a lock the system refused) as
// its account is typed, and again at 入力完了: told each time, and no tax worked out at a rate of
// 0: the tax cell stays blank and the slip is not posted while the rate cannot be read.  Once it
// reads, the slip posts with its tax.  Before, the rate was taken as 0 and the slip posted
// without its tax, without a word.
TEST_F(Slips, ARateThatCannotBeReadIsToldAndNoTaxPostedWithoutIt) {
  const std::string told = "税率マスタ読込エラー。 ｺｰﾄﾞ=30";
  open("HRB020");
  date();
  put(1, kDebitAmount, "10000");
  // Every read of the master fails until the faults are cleared.
  for (int i = 0; i < 20; ++i) files::inject_fault(path("SZR "), files::Op::Read, 1, "30");
  h.answer(IdOK);
  std::size_t boxes = h.boxes().size();
  put(1, kDebitCode, "734");
  ASSERT_EQ(h.boxes().size(), boxes + 1);
  EXPECT_EQ(h.last_box_text(), told);
  EXPECT_EQ(tax_cell(1, true), "");
  for (int i = 0; i < 4; ++i) h.answer(IdOK);
  credit(1, 100, 11000);
  h.drop_answers();
  EXPECT_EQ(tax_cell(1, true), "");
  h.answer(IdOK);
  boxes = h.boxes().size();
  f9();
  ASSERT_EQ(h.boxes().size(), boxes + 1);
  EXPECT_EQ(h.last_box_text(), told);
  EXPECT_THAT(fixture::postings(), IsEmpty());
  files::clear_faults();
  confirm();
  EXPECT_EQ(journal::slip::net_of(of_slip(1), 127000), 1000);
  EXPECT_EQ(journal::slip::net_of(of_slip(1), 734000), 10000);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// A slip whose commit fails, the disk failing the sync of the journal's rollback journal or a
// damaged page of the journal met as the slip goes into it: told as a write error of the journal,
// or as the damage with the recovery to run; every file stays as it was, the slip stays on the
// screen under its number, and once the fault is gone the same slip is posted under that number.
// Before, the failure went untold, the screen cleared the slip as posted, and the next slip took
// its number.
TEST_F(Slips, ASlipWhoseCommitFailsIsToldAndStaysToBePostedAgain) {
  fixture::post({{.slip = 1, .date = 20240410, .debit = 734000, .credit = 100000, .amount = 5000}});
  const std::filesystem::path journal = files::map_name(path("DMT ")).path;
  for (const auto& [damage, told] :
       {std::pair{false, std::string("元帳データ書込エラー: ｺｰﾄﾞ=95")},
        {true, std::string("元帳データ（D0001MT.DAT）が読めません（ｺｰﾄﾞ=92）。\rデータメニューの「⑧ 残高再集計」で復旧してください。")}}) {
    SCOPED_TRACE(told);
    const int slip = 2 + (damage ? 1 : 0);   // the first round posts slip 2 in the end
    files::testing::FailingSync disk;
    // The date key's tree, which the screen does not read before the slip goes into it.
    const std::string whole = damage ? files::testing::damage_tree(journal, "hrb_key5") : std::string();
    open("HRB020");
    date();
    debit(1, 101, 5000);
    credit(1, 100, 5000);
    const std::map<std::string, std::string> before = h.folder_bytes("DATA");
    if (!damage) disk.fail("D0001MT.DAT-journal");
    h.answer(IdYes);
    h.answer(IdOK);
    f9();
    EXPECT_EQ(h.last_box_text(), told);
    EXPECT_EQ(h.folder_bytes("DATA"), before);
    EXPECT_EQ(h.shows("I-SWNO"), std::to_string(slip));
    EXPECT_EQ(h.cell("I-MTBL", 1, kDebitAmount), "5,000");
    EXPECT_THAT(of_slip(slip), IsEmpty());

    if (damage) files::testing::mend(journal, whole);
    confirm();
    EXPECT_EQ(of_slip(slip).size(), 2u);
    EXPECT_EQ(h.shows("I-SWNO"), std::to_string(slip + 1));
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    // Closed, with its files, before the failing disk goes.
    h.frame_close("HRB020");
    ASSERT_FALSE(h.is_open("HRB020"));
  }
}

// HRB020: a one-line slip and a many-to-one slip (a pair per debit line, the credit line marked
// on the credit postings); the first slip after the save stamps the company unsaved with its
// number, a later one leaves the stamps to the close (its commit writes the journal and the
// account master alone), and the close stamps the last number.
TEST_F(Slips, SevenLineSlipsAndTheCloseStamps) {
  open("HRB020");
  EXPECT_EQ(h.shows("I-SWNO"), "1");
  date();
  debit(1, 101, 5000);
  credit(1, 100, 5000);
  confirm();
  EXPECT_EQ(h.last_box_text(), "よろしいですか？");
  EXPECT_EQ(h.shows("I-SWNO"), "2");
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_SWNO), 1);
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 0);
  date();
  debit(1, 101, 3000);
  debit(2, 102, 2000);
  credit(1, 100, 5000);
  confirm();
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_SWNO), 1);   // the number again only at the close
  EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_SWNO), 1);
  const std::vector<DMT::Rec> one = of_slip(1), two = of_slip(2);
  ASSERT_EQ(one.size(), 2u);
  ASSERT_EQ(two.size(), 4u);
  for (const DMT::Rec& p : two) {
    EXPECT_EQ(p.get_int(DMT::MT_DTYPE), journal::slip::kManyToOne);
    if (p.get_int(DMT::MT_KIND) == 1) {
      EXPECT_EQ(p.get_int(DMT::MT_KMCD), 100000);
      EXPECT_EQ(p.get_int(DMT::MT_FDLN), 1);
    }
  }
  EXPECT_EQ(journal::slip::net_of(two, 100000), -5000);
  h.answer(IdYes);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB020"));
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_SWNO), 2);
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 0);
  EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_SWNO), 2);
  EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_HZKB), 0);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// The seven-line slip opened on a journal holding slips 1-3, each read of the journal failing in
// turn (an I/O error): it opens showing the next number, 4, or it closes having told the
// journal's read error with its code, storing nothing: the company's last slip number, left
// behind the journal, stays so until a close of an opening that went whole.  It never shows a
// number it did not read.  (Before, one failed read showed "1" without a word; later the close of
// an opening that had failed stamped the number.)
TEST_F(Slips, TheNextNumberIsShownOnlyFromAJournalRead) {
  open("HRB020");
  for (int n = 1; n <= 3; ++n) {
    date();
    debit(1, 101, 1000 * n);
    credit(1, 100, 1000 * n);
    confirm();
  }
  h.answer(IdYes);
  h.key("F12");
  ASSERT_FALSE(h.is_open("HRB020"));
  fixture::change_master([](DJM::Rec& jm) { jm.set(DJM::JM_SWNO, 0); });
  const fixture::KeptData kept;
  fixture::ToldBoxes told(h);
  const int positions = fixture::sweep_failing_calls(
      kept, ::hrb::testing::kRead | ::hrb::testing::kLock, "D0001MT.DAT", EIO,
      [&] {
        told.texts.clear();
        h.open("HRB020.DLL", "HRB020");
        h.wait(0);
      },
      [&](int) {
        if (h.is_open("HRB020")) {
          EXPECT_EQ(h.shows("I-SWNO"), "4");
          return;
        }
        ASSERT_FALSE(told.texts.empty()) << "closed without a word";
        EXPECT_THAT(told.texts, ::testing::Contains(::testing::AllOf(::testing::StartsWith("元帳データ"),
                                                                     ::testing::HasSubstr("ｺｰﾄﾞ=95"))));
        EXPECT_EQ(fixture::company_master().get_int(DJM::JM_SWNO), 0);
      },
      [&] { fixture::close_if_open(h, "HRB020"); });
  EXPECT_GT(positions, 0);
}

// A new slip posted with each read and lock of the journal failing in turn from the question on:
// a run that posted the slip says so in every box it shows (the next number, read after the
// posting, that failed), and one that did not post it never says it did.  (Before, the next
// number's read failing after the posting was told as a bare read error of the journal, and the
// user, posting the slip again, posted it twice.)
TEST_F(Slips, AFailureAfterTheSlipWentInTellsItStored) {
  using ::hrb::testing::FailCalls;
  constexpr unsigned kCalls = ::hrb::testing::kRead | ::hrb::testing::kLock;
  for (const char* screen : {"HRB020", "HRB025"}) {
    SCOPED_TRACE(screen);
    const fixture::KeptData kept;
    const std::size_t before = fixture::postings().size();
    // The question answered yes; every other box kept and answered by its default.
    std::vector<std::string> told;
    h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
      if (to_utf8(r.text) == "よろしいですか？") return IdYes;
      told.push_back(to_utf8(r.text));
      return r.default_answer();
    };
    int stored = 0;
    fixture::each_failing_call(
        [&](int nth) {
          kept.put_back();
          told.clear();
          open(screen);
          date();
          debit(1, 101, 1000);
          credit(1, 100, 1000);
          if (nth == 0) FailCalls::count(kCalls, "D0001MT.DAT");
          else FailCalls::fail(kCalls, "D0001MT.DAT", nth, EIO);
          f9();
        },
        [&](int nth) {
          const bool posted = fixture::postings().size() > before;
          if (nth == 0) {
            EXPECT_TRUE(posted);
            EXPECT_THAT(told, IsEmpty());
          } else if (posted) {
            ++stored;
            for (const std::string& t : told) EXPECT_THAT(t, ::testing::HasSubstr("仕訳は登録されました。"));
          } else {
            EXPECT_FALSE(told.empty()) << "not posted, and nothing told";
            for (const std::string& t : told) EXPECT_THAT(t, ::testing::Not(::testing::HasSubstr("登録されました")));
          }
          fixture::close_if_open(h, screen);
        },
        "D0001MT.DAT");
    h.host().on_unexpected_box = nullptr;
    EXPECT_GT(stored, 0) << "no run failed a call after the slip went in";
  }
}

// A stored slip changed in 修正 with each read and lock of the journal failing in turn from
// 入力完了 on (the comparison with the postings loaded, under the slip's locks, among them): the
// slip is changed whole or stays as it was; one that stayed is told by the call that failed, with
// its code, and never as another program's change of the slip.
TEST_F(Slips, AChangeWhoseJournalFailsUnderItsLocksIsToldAsTheFailedCall) {
  using ::hrb::testing::FailCalls;
  constexpr unsigned kCalls = ::hrb::testing::kRead | ::hrb::testing::kLock;
  open("HRB020");
  date();
  debit(1, 101, 1000);
  credit(1, 100, 1000);
  confirm();
  h.answer(IdYes);
  h.key("F12");
  const fixture::KeptData kept;
  const std::vector<DMT::Rec> before = of_slip(1);
  std::vector<DMT::Rec> changed;
  std::vector<std::string> told;
  h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
    if (to_utf8(r.text) == "よろしいですか？") return IdYes;
    told.push_back(to_utf8(r.text));
    return r.default_answer();
  };
  int kept_as_it_was = 0;
  fixture::each_failing_call(
      [&](int nth) {
        kept.put_back();
        told.clear();
        open("HRB020");
        change(1);
        put(1, kDebitAmount, "2000");
        put(1, kCreditAmount, "2000");
        if (nth == 0) FailCalls::count(kCalls, "D0001MT.DAT");
        else FailCalls::fail(kCalls, "D0001MT.DAT", nth, EIO);
        f9();
      },
      [&](int nth) {
        const std::vector<DMT::Rec> now = of_slip(1);
        if (nth == 0) {
          changed = now;
          EXPECT_NE(now, before);
          EXPECT_THAT(told, IsEmpty());
        } else if (now == before) {
          ++kept_as_it_was;
          ASSERT_FALSE(told.empty()) << "not changed, and nothing told";
          EXPECT_THAT(told.front(), ::testing::HasSubstr("ｺｰﾄﾞ=95"));
        } else {
          EXPECT_EQ(now, changed);
        }
        for (const std::string& t : told) EXPECT_THAT(t, ::testing::Not(::testing::HasSubstr("他のプログラムがこのデータを変更しました")));
        EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
        fixture::close_if_open(h, "HRB020");
      },
      "D0001MT.DAT");
  h.host().on_unexpected_box = nullptr;
  EXPECT_GT(kept_as_it_was, 0);
}

// The method screen and the transfer-slip print opened with each read of the company master
// failing in turn: each closes having told the master's failure.  (Before, the method screen
// showed a blank record's method, and the print said no company was chosen.)
TEST_F(Slips, AMasterThatCannotBeReadIsToldAsTheScreenOpens) {
  const fixture::KeptData kept;
  for (auto [library, screen] : {std::pair{"HRB025.DLL", "HRB025S"}, {"HRB060.DLL", "HRB060"}}) {
    SCOPED_TRACE(screen);
    fixture::expect_master_read_tells(h, kept, [&] { h.open(library, screen); }, screen);
  }
}

// The method's store that the master's rewrite or its commit fails is told with its code, the
// master keeps its method and the screen stays with the choice; OK stores it once the fault is
// gone.  (Before, the screen closed having told nothing, the method not stored.)
TEST_F(Slips, AMethodThatCannotBeStoredIsToldAndTheScreenStays) {
  for (const files::Op op : {files::Op::Rewrite, files::Op::Commit}) {
    SCOPED_TRACE(static_cast<int>(op));
    fixture::change_master([](DJM::Rec& m) { m.set(DJM::JM_BUNRIKB, "0"); });
    ASSERT_GE(h.open("HRB025.DLL", "HRB025S"), 0);
    h.click("RADIO2");
    files::inject_fault(path("DJM "), op, 1, files::FileStatus("95"));
    const std::size_t told = h.boxes().size();
    h.answer(form::box::IdOK);
    h.click("PUSH1");
    ASSERT_EQ(h.boxes().size(), told + 1);
    EXPECT_EQ(h.last_box_text(), "仕訳データ作成方法を更新出来ませんでした！（事業所マスタ） ｺｰﾄﾞ=95");
    EXPECT_EQ(fixture::company_master().get(DJM::JM_BUNRIKB), "0");
    ASSERT_TRUE(h.is_open("HRB025S"));
    EXPECT_TRUE(h.control("RADIO2").checked());
    files::clear_faults();
    h.click("PUSH1");
    EXPECT_FALSE(h.is_open("HRB025S"));
    EXPECT_EQ(fixture::company_master().get(DJM::JM_BUNRIKB), "1");
  }
}

// Both slip screens as they open: every line numbered, the samples' colours on the lower rows,
// the line-number column and the totals' captions, the totals under their columns; the mode's
// colour and fields; the current cell's line and item shown.
TEST_F(Slips, TheScreenAsItOpens) {
  for (auto [screen, lines] : {std::pair{"HRB020", 7}, {"HRB025", 40}}) {
    SCOPED_TRACE(screen);
    open(screen);
    const form::Control& g = h.control("I-MTBL");
    const form::Control& lower = h.control("CLSMP-MSL");
    const form::Control& numbers = h.control("CLSMP-GYO");
    EXPECT_NE(lower.back_color(), numbers.back_color());
    for (int n = 1; n <= lines; ++n) {
      EXPECT_EQ(h.cell("I-MTBL", 2 * n - 1, 1), std::to_string(n));
      for (int row : {2 * n - 1, 2 * n}) {
        EXPECT_EQ(g.cell_back_color(row, 1), numbers.back_color()) << row;
        EXPECT_EQ(g.cell_fore_color(row, 1), numbers.fore_color()) << row;
      }
      for (int col : {2, 7, 12}) {
        EXPECT_EQ(g.cell_back_color(2 * n, col), lower.back_color()) << n;
        EXPECT_EQ(g.cell_fore_color(2 * n, col), lower.fore_color()) << n;
        EXPECT_NE(g.cell_back_color(2 * n - 1, col), lower.back_color()) << n;
      }
    }
    const form::Control& t = h.control("I-GTBL");
    EXPECT_EQ(t.cell_back_color(1, 3), h.control("CLSMP-GOKEI").back_color());
    EXPECT_EQ(t.cell_back_color(1, 5), h.control("CLSMP-GOKEI").back_color());
    EXPECT_EQ(t.cell_back_color(1, 1), numbers.back_color());
    EXPECT_EQ(t.col_width(3), g.col_width(3) + g.col_width(4) + g.col_width(5) + g.col_width(6));
    EXPECT_EQ(t.col_width(4), g.col_width(7));
    EXPECT_EQ(t.col_width(5), g.col_width(8) + g.col_width(9) + g.col_width(10) + g.col_width(11));
    EXPECT_EQ(t.col_width(6), g.col_width(12));

    EXPECT_EQ(h.control("IMODE").back_color(), form::colors::white);
    EXPECT_FALSE(h.control("I-SWNO").enabled());
    date();
    ASSERT_TRUE(h.click("I-MTBL", 5, kCreditCode));
    EXPECT_EQ(h.shows("G-RW"), "3");
    EXPECT_EQ(h.shows("G-CL"), "170");
    ASSERT_TRUE(h.click("I-MTBL", 6, 1));          // no item: the line's tax amount
    EXPECT_EQ(h.shows("G-CL"), "110");
    put(1, kDebitAmount, "500");                   // completed: the cell moved on to
    EXPECT_EQ(h.shows("G-RW"), "1");
    EXPECT_EQ(h.shows("G-CL"), "150");
    ASSERT_TRUE(h.select("IMODE", 2));
    EXPECT_EQ(h.control("IMODE").back_color(), form::colors::yellow);
    EXPECT_TRUE(h.control("I-SWNO").enabled());
    EXPECT_TRUE(h.control("I-MTBL").enabled());
    EXPECT_EQ(h.cell("I-MTBL", 1, kDebitAmount), "");
    h.answer(IdYes);
    h.key("F12");
  }
}

// One debit line against three credit lines: under force-split no 諸口 posting; under 諸口
// (JM-BUNRIKB "1") every 諸口 posting is marked and they net to zero.  Both leave the four
// accounts' totals the sums of their postings.
TEST_F(Slips, OneToManyUnderBothMethods) {
  for (const char* method : {"0", "1"}) {
    SCOPED_TRACE(method);
    DJM::Rec jm = fixture::company_master();
    jm.set(DJM::JM_BUNRIKB, method);
    fixture::write_file(DJM::decl(), "DJM ", std::vector<DJM::Rec>{jm});
    open("HRB025");
    const int slip = static_cast<int>(std::stoll(h.shows("I-SWNO")));
    date();
    debit(1, 101, 30000);
    credit(1, 100, 10000);
    credit(2, 102, 15000);
    credit(3, 103, 5000);
    confirm();
    const std::vector<DMT::Rec> recs = of_slip(slip);
    int sundry = 0;
    for (const DMT::Rec& p : recs) {
      const bool on_sundry = p.get_int(DMT::MT_KMCD) / 1000 == 999;
      EXPECT_EQ(p.get_int(DMT::MT_SKPKB), on_sundry ? 1 : 0);
      sundry += on_sundry;
    }
    EXPECT_EQ(sundry, method[0] == '0' ? 0 : 4);
    EXPECT_EQ(journal::slip::net_of(recs, 999000), 0);
    EXPECT_EQ(journal::slip::net_of(recs, 101000), 30000);
    EXPECT_EQ(journal::slip::net_of(recs, 100000), -10000);
    EXPECT_EQ(journal::slip::net_of(recs, 102000), -15000);
    EXPECT_EQ(journal::slip::net_of(recs, 103000), -5000);
    h.answer(IdYes);
    h.key("F12");
  }
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// Forty lines with tax on each: purchases on the debit side into 127 and sales on the credit side
// into 311, every fourth line's input kind switched (tax included and excluded in one slip), under
// each rounding; loaded in 修正 and confirmed unchanged: the same postings and totals.
TEST_F(Slips, FortyTaxedLinesReloadUnchanged) {
  for (auto [entry, rounding] : {std::pair{2, 1}, {2, 2}, {1, 3}}) {
    SCOPED_TRACE(rounding);
    fixture::make_company({.taxation = 2, .entry = entry, .rounding = rounding});
    open("HRB025");
    date();
    auto number = [](std::string shown) {
      shown.erase(std::remove(shown.begin(), shown.end(), ','), shown.end());
      return shown.empty() ? 0 : std::stoll(shown);
    };
    for (int n = 1; n <= 40; ++n) {
      const std::int64_t amount = 1000 + 37 * n;
      const bool purchase = n % 2;
      if (purchase) debit(n, 734, amount);
      else credit(n, 501, amount);
      if (n % 4 < 2) {
        ASSERT_TRUE(h.click("I-MTBL", 2 * n, purchase ? kDebitAmount : kCreditAmount));
        h.key("F4");
      }
      const std::int64_t tax = number(tax_cell(n, purchase));
      const bool excluded = h.cell("I-MTBL", 2 * n, purchase ? 3 : 10) == "外";
      ASSERT_NE(tax, 0) << n;
      if (purchase) credit(n, 100, amount + (excluded ? tax : 0));
      else debit(n, 100, amount + (excluded ? tax : 0));
    }
    confirm();
    const std::vector<DMT::Rec> first = of_slip(1);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(journal::slip::net_of(first, 127000), 0);
    EXPECT_NE(journal::slip::net_of(first, 311000), 0);
    const std::vector<DKM::Rec> totals = fixture::accounts();
    ASSERT_TRUE(h.select("IMODE", 2));
    ASSERT_TRUE(h.type("I-SWNO", "1"));
    h.key("Enter");
    EXPECT_EQ(h.cell("I-MTBL", 79, kCreditCode), "501");
    confirm();
    EXPECT_EQ(of_slip(1), first);
    EXPECT_EQ(fixture::accounts(), totals);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    h.answer(IdYes);
    h.key("F12");
  }
}

// A one-to-one slip on two lines with the tax on one side posts each amount once; a balancing
// slip loaded and changed to one debit against two credits posts both credits; a refused write
// in 修正 leaves the stored slip, its note and the totals, and the screen enabled again.
TEST_F(Slips, EachAmountOnceAndAFailedChangeKeepsTheSlip) {
  open("HRB025");
  date();
  debit(1, 734, 10000);
  ASSERT_EQ(tax_cell(1, true), "1,000");
  credit(2, 100, 11000);
  confirm();
  std::vector<DMT::Rec> recs = of_slip(1);
  EXPECT_EQ(journal::slip::net_of(recs, 734000), 10000);
  EXPECT_EQ(journal::slip::net_of(recs, 127000), 1000);
  EXPECT_EQ(journal::slip::net_of(recs, 100000), -11000);
  EXPECT_EQ(journal::slip::net_of(recs, 999000), 0);

  date();
  debit(1, 101, 500);
  credit(1, 100, 500);
  debit(2, 102, 500);
  credit(2, 103, 500);
  confirm();
  ASSERT_TRUE(h.select("IMODE", 2));
  ASSERT_TRUE(h.type("I-SWNO", "2"));
  h.key("Enter");
  put(1, kDebitAmount, "1000");
  put(2, kDebitAmount, "0");
  confirm();
  recs = of_slip(2);
  EXPECT_EQ(journal::slip::net_of(recs, 101000), 1000);
  EXPECT_EQ(journal::slip::net_of(recs, 102000), 0);
  EXPECT_EQ(journal::slip::net_of(recs, 100000), -500);
  EXPECT_EQ(journal::slip::net_of(recs, 103000), -500);
  EXPECT_EQ(journal::slip::net_of(recs, 999000), 0);

  // The note of slip 2, then a change whose second new posting the journal refuses.
  {
    files::KeyedFile fs(DFS::decl());
    ASSERT_EQ(fs.open(path("DFS "), files::OpenMode::IO), files::status::kOk);
    DFS::Rec note;
    note.initialize();
    note.set(DFS::FS_SLIP_NO, 2);
    note.set(DFS::FS_MEMO, sj("領収書あり"));
    ASSERT_EQ(fs.write(note), files::status::kOk);
    EXPECT_EQ(fs.close(), files::status::kOk);
  }
  const std::vector<DMT::Rec> stored = fixture::postings();
  const std::vector<DKM::Rec> totals = fixture::accounts();
  ASSERT_TRUE(h.type("I-SWNO", "2"));
  h.key("Enter");
  put(1, kDebitAmount, "1200");
  put(1, kCreditAmount, "700");
  files::inject_fault(path("DMT "), files::Op::Write, 2, "30");
  // The screen takes input while the question is up, none while the slip is being posted.
  h.answer(IdYes, [&] { EXPECT_TRUE(h.active().enabled()); });
  h.answer(IdOK, [&] { EXPECT_FALSE(h.active().enabled()); });
  f9();
  EXPECT_TRUE(h.active().enabled());
  EXPECT_THAT(h.last_box_text(), ::testing::MatchesRegex("MT[12]-[RS] +元帳データ書込エラー: KEY=[01]000020[12]0, ｺｰﾄﾞ=30"));
  EXPECT_TRUE(h.is_open("HRB025"));
  EXPECT_EQ(h.cell("I-MTBL", 1, kDebitAmount), "1,200");   // the slip stays on the screen
  EXPECT_EQ(fixture::postings(), stored);
  EXPECT_EQ(fixture::accounts(), totals);
  EXPECT_EQ(fixture::sticky_note(2), "領収書あり");
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// Hand-overs: a number handed over opens 修正, with 003 削除, and the whole record is reset; a
// number typed in HRB020 whose slip has nine pairs goes to HRB025 at once; a dictionary entry of
// several lines handed over opens 作成 with its lines.
TEST_F(Slips, HandOvers) {
  open("HRB025");
  date();
  for (int n = 1; n <= 9; ++n) {
    debit(n, 101, 100 * n);
    credit(n, 100, 100 * n);
  }
  confirm();
  h.answer(IdYes);
  h.key("F12");

  open("HRB020");
  ASSERT_TRUE(h.select("IMODE", 2));
  ASSERT_TRUE(h.type("I-SWNO", "1"));
  h.key("Enter");
  EXPECT_FALSE(h.is_open("HRB020"));
  auto& handed = shared::record<HRB020_COMMON_EXTERNAL_WORK>();
  EXPECT_EQ(handed.get_int(HRB020_COMMON_EXTERNAL_WORK::HRB020_SWNO), 1);
  auto& sys = shared::record<SYSTEM_WORK_COMMON_EXT_AREA>();
  EXPECT_EQ(text::rtrim(sys.get(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_SHEET_NAME)), "HRB025");

  open("HRB025");
  EXPECT_EQ(h.shows("IMODE"), "修正");
  EXPECT_EQ(h.cell("I-MTBL", 17, kDebitAmount), "900");
  EXPECT_EQ(handed.get_int(HRB020_COMMON_EXTERNAL_WORK::HRB020_SWNO), 0);
  h.answer(IdYes);
  h.key("F12");

  handed.set(HRB020_COMMON_EXTERNAL_WORK::HRB020_SWNO, 1);
  handed.set(HRB020_COMMON_EXTERNAL_WORK::HRB020_INPUT_MODE, 3);
  open("HRB025");
  EXPECT_EQ(h.shows("IMODE"), "削除");
  EXPECT_EQ(handed.str(), "00000000");
  EXPECT_FALSE(h.control("I-MTBL").enabled());    // a slip to be deleted is not edited
  EXPECT_EQ(h.control("IMODE").back_color(), form::colors::red);
  h.answer(IdYes);
  ASSERT_TRUE(h.focus("I-SWNO"));
  h.key("Enter");                                 // the number again, then the confirmation
  EXPECT_EQ(h.last_box_text(), "よろしいですか？");
  EXPECT_THAT(of_slip(1), IsEmpty());
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  h.answer(IdYes);
  h.key("F12");

  auto& dict = shared::record<JRDICT_COMMON_AREA>();
  dict.initialize();
  dict.set(JRDICT_COMMON_AREA::SWJ_RESULT, 2);
  for (int i = 1; i <= 7; ++i) {
    dict.set(JRDICT_COMMON_AREA::SWJ_KAR1.at(i), 734);
    dict.set(JRDICT_COMMON_AREA::SWJ_KINGKR.at(i), 1000 * i);
    dict.set(JRDICT_COMMON_AREA::SWJ_KAS1.at(i), 100);
    dict.set(JRDICT_COMMON_AREA::SWJ_KINGKS.at(i), 1100 * i);
    dict.set(JRDICT_COMMON_AREA::SWJ_TEKI1.at(i), sj("出張"));
  }
  open("HRB020");
  EXPECT_EQ(h.shows("IMODE"), "作成");
  EXPECT_EQ(h.cell("I-MTBL", 13, 6), "旅費交通費");
  EXPECT_EQ(h.cell("I-MTBL", 13, 9), "現金");
  EXPECT_EQ(h.cell("I-MTBL", 14, kDebitAmount), "700");
  EXPECT_EQ(h.cell("I-MTBL", 13, kDescription), "出張");
  EXPECT_EQ(dict.get_int(JRDICT_COMMON_AREA::SWJ_RESULT), 0);
}

// Refusals: a number changed without Return in 修正 is loaded, nothing stored; slip numbers used
// up refuse a new slip.
TEST_F(Slips, Refusals) {
  open("HRB025");
  date();
  debit(1, 101, 500);
  credit(1, 100, 500);
  confirm();
  date();
  debit(1, 102, 700);
  credit(1, 100, 700);
  confirm();
  const std::vector<DMT::Rec> stored = fixture::postings();
  ASSERT_TRUE(h.select("IMODE", 2));
  ASSERT_TRUE(h.type("I-SWNO", "1"));
  h.key("Enter");
  put(1, kDebitAmount, "600");
  put(1, kCreditAmount, "600");
  ASSERT_TRUE(h.type("I-SWNO", "2"));   // no Return
  f9();
  EXPECT_EQ(fixture::postings(), stored);
  EXPECT_EQ(h.cell("I-MTBL", 1, kDebitAmount), "700");   // slip 2 is shown instead

  ASSERT_TRUE(h.select("IMODE", 1));
  fixture::put_postings({fixture::posting(0, 99999, 0, 0, 101000, 100000, 1, 20240415),
                         fixture::posting(1, 99999, 0, 0, 100000, 101000, 1, 20240415)});
  h.answer(IdOK);
  date();
  debit(1, 101, 500);
  credit(1, 100, 500);
  f9();
  EXPECT_EQ(h.last_box_text(), "仕訳番号が99999に達したため、新しい仕訳は入力出来ません。");
  EXPECT_EQ(fixture::postings().size(), stored.size() + 2);
}

// The children: a narrowed entry range refuses a date outside it, nothing written; the dictionary
// closed without a choice leaves the slip, a choice expands it; the journal search's answers load
// the screen's own kind and hand the others over; the method screen changes the method at once.
TEST_F(Slips, Children) {
  open("HRB025");
  h.click("B-DATERANGE");
  ASSERT_EQ(h.active().name(), "HRB025-DTHANI");
  h.type("I-DATE-S", "20240401");
  h.type("I-DATE-E", "20240430");
  h.click("B-OK");
  ASSERT_EQ(h.active().name(), "HRB025");
  EXPECT_EQ(h.shows("I-DATE-E"), "24/04/30");
  h.answer(IdOK);
  date("20240501");
  EXPECT_EQ(h.last_box_text(), "仕訳入力範囲内の日付を入力してください。");
  EXPECT_EQ(h.shows("I-DATE"), "20240501");   // kept as typed, to mend
  h.control("I-DATE").set_text("");
  date("20240415");
  debit(1, 101, 500);
  credit(1, 100, 500);
  ASSERT_TRUE(h.type("I-DATE", "20240501"));   // changed without Return: refused as it is left
  h.answer(IdOK);
  h.click("I-MTBL", 1, kDescription);
  EXPECT_EQ(h.last_box_text(), "仕訳入力範囲内の日付を入力してください。");
  EXPECT_EQ(h.active().focus()->name(), "I-DATE");
  h.answer(IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "仕訳入力範囲内の日付を入力してください。");
  EXPECT_EQ(h.active().focus()->name(), "I-DATE");
  EXPECT_THAT(fixture::postings(), IsEmpty());
  h.control("I-DATE").set_text("");

  // The dictionary closed by its frame: the slip stays as typed.
  h.focus("I-SWNO");
  date("20240415");
  h.focus("I-SWNO");
  h.focus("I-DATE");
  h.key("F2");
  ASSERT_EQ(h.active().name(), "JRDICT");
  h.frame_close("JRDICT");
  ASSERT_EQ(h.active().name(), "HRB025");
  EXPECT_EQ(h.cell("I-MTBL", 1, kDebitAmount), "500");
  EXPECT_EQ(h.cell("I-MTBL", 1, 6), "小口現金");
  confirm();
  ASSERT_EQ(of_slip(1).size(), 2u);

  // The journal search: slip 1 (two postings, one pair) is a seven-line slip, so HRB025 hands it
  // to HRB020 when the timer ticks; a single-line entry goes to HRB010.
  fixture::post({{2, 20240301, 734000, 100000, 700}});
  ASSERT_TRUE(h.select("IMODE", 2));
  h.key("F5");
  ASSERT_EQ(h.active().name(), "JRFIND");
  h.click("B-OK");
  ASSERT_EQ(h.cell("SWLIST", 1, 1), "1");
  h.click("SWLIST", 1, 3);
  ASSERT_EQ(h.active().name(), "HRB025");
  EXPECT_TRUE(h.is_open("HRB025"));
  h.wait(250);
  EXPECT_FALSE(h.is_open("HRB025"));
  auto& sys = shared::record<SYSTEM_WORK_COMMON_EXT_AREA>();
  EXPECT_EQ(text::rtrim(sys.get(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_SHEET_NAME)), "HRB020");
  EXPECT_EQ(shared::record<HRB020_COMMON_EXTERNAL_WORK>().get_int(HRB020_COMMON_EXTERNAL_WORK::HRB020_SWNO), 1);
  open("HRB020");
  EXPECT_EQ(h.shows("IMODE"), "修正");
  EXPECT_EQ(h.cell("I-MTBL", 1, kDebitAmount), "500");
  h.key("F5");
  ASSERT_EQ(h.active().name(), "JRFIND");
  h.click("B-OK");
  ASSERT_EQ(h.cell("SWLIST", 2, 1), "2");
  h.click("SWLIST", 2, 3);
  h.wait(250);
  EXPECT_FALSE(h.is_open("HRB020"));
  EXPECT_EQ(text::rtrim(sys.get(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_SHEET_NAME)), "HRB010");
  EXPECT_EQ(shared::record<HRB010_COMMON_EXTERNAL_WORK>().get_int(HRB010_COMMON_EXTERNAL_WORK::VALUE), 2);
  shared::record<HRB010_COMMON_EXTERNAL_WORK>().set(HRB010_COMMON_EXTERNAL_WORK::VALUE, 0);

  // 仕訳方法 only while HRB020-KUBUN-EXTERNAL-WORK holds 1: the method screen stores 諸口.
  open("HRB025");
  EXPECT_EQ(h.shows("PF11"), "PF11");
  h.answer(IdYes);
  h.key("F12");
  shared::record<HRB020_KUBUN_EXTERNAL_WORK>().set(HRB020_KUBUN_EXTERNAL_WORK::VALUE, 1);
  open("HRB025");
  EXPECT_EQ(h.shows("PF11"), "仕訳方法");
  h.key("F11");
  ASSERT_EQ(h.active().name(), "HRB025S");
  EXPECT_TRUE(h.control("RADIO2").checked());   // no method stored: 諸口 by the shared record
  // Another program's entry meanwhile marks the company unsaved with its slip number: the method
  // goes into the master as it stands then, the mark and the number with it.
  DJM::Rec meanwhile = fixture::company_master();
  meanwhile.set(DJM::JM_HZKB, 0);
  meanwhile.set(DJM::JM_SWNO, 77);
  fixture::write_file(DJM::decl(), "DJM ", std::vector<DJM::Rec>{meanwhile});
  h.click("RADIO1");
  h.click("PUSH1");
  ASSERT_EQ(h.active().name(), "HRB025");
  EXPECT_EQ(fixture::company_master().get(DJM::JM_BUNRIKB), "0");
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 0);
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_SWNO), 77);
  date("20240415");
  debit(1, 101, 300);
  credit(1, 100, 100);
  credit(2, 102, 200);
  confirm();
  EXPECT_EQ(journal::slip::net_of(of_slip(3), 999000), 0);
  for (const DMT::Rec& p : of_slip(3)) EXPECT_NE(p.get_int(DMT::MT_KMCD), 999000);
  shared::record<HRB020_KUBUN_EXTERNAL_WORK>().set(HRB020_KUBUN_EXTERNAL_WORK::VALUE, 0);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// The pickers answer into the cell their key was pressed on; the sticky note's mark goes on every
// posting and its memo into the note file, and comes back when the slip is loaded.
TEST_F(Slips, PickersAndTheStickyNote) {
  fixture::put_sub_accounts(103, {{1, "Ａ銀行"}});
  open("HRB025");
  date();
  ASSERT_TRUE(h.click("I-MTBL", 1, kDebitCode));
  EXPECT_EQ(h.shows("PF5"), "科目検索");
  h.key("F5");
  ASSERT_EQ(h.active().name(), "MAINPICK");
  h.type("GSYUKM", "103");
  h.key("Enter");
  ASSERT_EQ(h.active().name(), "HRB025");
  EXPECT_EQ(h.cell("I-MTBL", 1, kDebitCode), "103");
  EXPECT_EQ(h.cell("I-MTBL", 1, 6), "普通預金");
  EXPECT_EQ(h.active().focus()->name(), "I-MTBL");
  ASSERT_TRUE(h.click("I-MTBL", 2, kDebitCode));
  EXPECT_EQ(h.shows("PF5"), "補助検索");
  h.key("F5");
  ASSERT_EQ(h.active().name(), "SUBPICK");
  h.type("GHOJYO", "1");
  h.key("Enter");
  ASSERT_EQ(h.active().name(), "HRB025");
  EXPECT_EQ(h.cell("I-MTBL", 2, kDebitCode), "1");
  EXPECT_EQ(h.cell("I-MTBL", 2, 6), "Ａ銀行");
  put(1, kDebitAmount, "800");
  credit(1, 100, 800);
  ASSERT_TRUE(h.click("I-MTBL", 2, kCreditCode));
  h.key("F5");                                    // 現金 has no sub-accounts: nothing opens
  ASSERT_EQ(h.active().name(), "HRB025");
  ASSERT_TRUE(h.click("I-MTBL", 1, kDescription));
  EXPECT_EQ(h.shows("PF5"), "摘要検索");
  h.key("F5");
  ASSERT_EQ(h.active().name(), "MEMOPICK");
  EXPECT_TRUE(h.control("TMTBL").visible());      // the slip entries open on the general descriptions
  h.key("F12");                                   // nothing chosen: the cell stays empty
  ASSERT_EQ(h.active().name(), "HRB025");
  EXPECT_EQ(h.cell("I-MTBL", 1, kDescription), "");
  h.click("B-FUSENMEMO");
  ASSERT_EQ(h.active().name(), "PINNOTE");
  h.click("CK-FUSEN");
  h.type("E-MEMO", "領収書は後日");
  h.click("B-OK");
  ASSERT_EQ(h.active().name(), "HRB025");
  EXPECT_TRUE(h.control("CK-FUSEN").checked());
  confirm();
  const std::vector<DMT::Rec> recs = of_slip(1);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(journal::slip::net_of(recs, 103001), 800);
  for (const DMT::Rec& p : recs) EXPECT_EQ(p.get_int(DMT::MT_FSFLG), 1);
  EXPECT_EQ(fixture::sticky_note(1), "領収書は後日");
  ASSERT_TRUE(h.select("IMODE", 2));
  ASSERT_TRUE(h.type("I-SWNO", "1"));
  h.key("Enter");
  EXPECT_TRUE(h.control("CK-FUSEN").checked());
  EXPECT_EQ(h.cell("I-MTBL", 1, 6), "普通預金");
}

// F2 辞書呼出 on a new slip: an entry of seven lines chosen in the dictionary fills seven lines
// with their accounts' names and the computed tax; every line keeps its number.  (Before, the
// expansion emptied the line numbers with the lines.)
TEST_F(Slips, DictionaryEntryOfSevenLines) {
  {
    common::FileIds ids;
    files::KeyedFile f(SSJ::decl("SSJ1"));
    ASSERT_EQ(f.open(ids.path("SSJ1"), files::OpenMode::Output), files::status::kOk);
    SSJ::Rec header;
    header.initialize();
    header.set(SSJ::SJ_BUN1, sj("経費"));
    std::memset(header.data() + 20, 0, 20);
    ASSERT_EQ(f.write(header), files::status::kOk);
    SSJ::Rec r;
    r.initialize();
    r.set(SSJ::SJ_BUN1, sj("経費"));
    r.set(SSJ::SJ_BUN2, sj("出張"));
    for (int n = 1; n <= 7; ++n) {
      r.set(SSJ::SJ_KAR1.at(n), 734);
      r.set(SSJ::SJ_KINGKR.at(n), 1000 * n);
      r.set(SSJ::SJ_KAS1.at(n), 100);
      r.set(SSJ::SJ_KINGKS.at(n), 1100 * n);
      r.set(SSJ::SJ_TEKI1.at(n), sj("出張") + std::to_string(n));
    }
    ASSERT_EQ(f.write(r), files::status::kOk);
    EXPECT_EQ(f.close(), files::status::kOk);
  }
  open("HRB025");
  date();
  h.focus("I-SWNO");
  h.focus("I-DATE");
  EXPECT_EQ(h.shows("PF2"), "辞書呼出");
  h.key("F2");
  ASSERT_EQ(h.active().name(), "JRDICT");
  h.key("F9");
  ASSERT_EQ(h.active().name(), "HRB025");
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(h.cell("I-MTBL", 2 * n - 1, 6), "旅費交通費");
    EXPECT_EQ(h.cell("I-MTBL", 2 * n - 1, 9), "現金");
    EXPECT_EQ(h.cell("I-MTBL", 2 * n - 1, kDescription), "出張" + std::to_string(n));
    EXPECT_EQ(tax_cell(n, true), std::to_string(n) + "00");
    EXPECT_EQ(h.cell("I-MTBL", 2 * n - 1, 1), std::to_string(n));   // the line numbers stay
  }
  EXPECT_EQ(h.cell("I-MTBL", 79, 1), "40");
  EXPECT_EQ(h.cell("I-MTBL", 15, 6), "");
  EXPECT_EQ(h.cell("I-GTBL", 1, 2), "30,800");    // the totals of the lines expanded
  confirm();
  EXPECT_EQ(h.cell("I-MTBL", 13, 1), "7");          // the next slip too
  EXPECT_EQ(journal::slip::net_of(of_slip(1), 734000), 28000);
  EXPECT_EQ(journal::slip::net_of(of_slip(1), 127000), 2800);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// 諸口 taken out of the account master, and the company storing a one-to-many transfer through it.
void without_the_sundry_account() {
  std::vector<DKM::Rec> accounts;
  for (const DKM::Rec& a : fixture::accounts())
    if (a.get_int(DKM::KM_SYCD) != 999) accounts.push_back(a);
  fixture::write_accounts(accounts);
  DJM::Rec jm = fixture::company_master();
  jm.set(DJM::JM_BUNRIKB, "1");
  fixture::write_file(DJM::decl(), "DJM ", std::vector<DJM::Rec>{jm});
}

// A posting to an account that has no record (here 諸口, removed from the master) is told with
// the posting's writing step in front, and the slip is stored all the same.
TEST_F(Slips, AMissingAccountIsToldByItsStep) {
  without_the_sundry_account();
  open("HRB025");
  date();
  debit(1, 101, 300);
  credit(1, 100, 100);
  credit(2, 102, 200);
  h.clear_trace();
  h.answer(IdYes);
  for (int i = 0; i < 3; ++i) h.answer(IdOK);
  f9();
  std::vector<std::string> told;
  for (const form::TraceEntry* b : h.boxes()) told.push_back(to_utf8(text::rtrim(b->text)));
  EXPECT_THAT(told, ::testing::ElementsAre("よろしいですか？", "MT2-R     科目マスタ加算ｴﾗｰ: (999-000)",
                                           "MT1-S     科目マスタ加算ｴﾗｰ: (999-000)",
                                           "MT1-S     科目マスタ加算ｴﾗｰ: (999-000)"));
  EXPECT_EQ(of_slip(1).size(), 6u);
}

// The same slip, the program killed while the first of those boxes is up: the boxes come once
// the slip is written, so the slip is left whole (the box commits all of it) or not at all, never
// the postings before the missing account without the rest.
TEST_F(Slips, AKillWhileAMissingAccountIsToldLeavesTheSlipWhole) {
  without_the_sundry_account();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    open("HRB025");
    date();
    debit(1, 101, 300);
    credit(1, 100, 100);
    credit(2, 102, 200);
    h.answer(IdYes);
    h.answer(IdOK, [] { ::_exit(9); });   // the first box of the missing account (as the test above shows)
    f9();
    ::_exit(7);
  }
  int ws = 0;
  ASSERT_EQ(::waitpid(child, &ws, 0), child);
  ASSERT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 9) << ws;
  const std::size_t left = of_slip(1).size();
  EXPECT_TRUE(left == 0 || left == 6) << left << " postings of the slip";
}

// The journal's amounts hold eleven digits, as their cells' picture does: a twelfth digit is
// refused as it is typed, in a cell left by RETURN or for another cell before 入力完了, so that
// the figure posted is the one the cell shows, never one cut to its low digits.
TEST_F(Slips, AnAmountPastElevenDigitsIsRefusedNeverPostedCut) {
  open("HRB020");
  date();
  put(1, kDebitCode, "101");
  const int beeps = h.beeps();
  put(1, kDebitAmount, "123456789012");
  EXPECT_EQ(h.beeps(), beeps + 1);
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_EQ(h.cell("I-MTBL", 1, kDebitAmount), "12,345,678,901");
  put(1, kCreditCode, "100");
  ASSERT_TRUE(h.click("I-MTBL", 1, kCreditAmount));
  h.type("123456789012");                  // left for another cell without RETURN
  EXPECT_EQ(h.control("I-MTBL").cell_display(1, kCreditAmount), "12345678901");
  confirm();
  ASSERT_EQ(of_slip(1).size(), 2u);
  EXPECT_EQ(of_slip(1).front().get_int(DMT::MT_AMOUNT), 12345678901);
}

// A slip whose own lines, each of eleven digits, would carry an account's total past the eleven
// digits a total holds (two lines of 60,000,000,000 on 101's debit and on cash's credit): refused
// whole with the box that names the first such total as the slip would leave it, nothing posted,
// the slip kept on the screen; with its second line lowered so that the totals hold, it goes in.
TEST_F(Slips, ASlipThatWouldCarryATotalPastItsDigitsIsRefusedWhole) {
  const fixture::KeptData kept;
  for (const char* screen : {"HRB020", "HRB025"}) {
    SCOPED_TRACE(screen);
    kept.put_back();
    open(screen);
    date();
    for (int line = 1; line <= 2; ++line) {
      debit(line, 101, 60'000'000'000);
      credit(line, 100, 60'000'000'000);
    }
    h.clear_trace();
    h.answer(IdYes);
    h.answer(IdOK);
    f9();
    ASSERT_EQ(h.boxes().size(), 2u);
    EXPECT_EQ(h.last_box_text(), "科目 101 小口現金 の借方の合計が 120,000,000,000 になり、11桁を超えるため登録できません！");
    EXPECT_THAT(fixture::postings(), IsEmpty());
    EXPECT_EQ(h.cell("I-MTBL", 3, kCreditAmount), "60,000,000,000");
    put(2, kDebitAmount, "39999999999");
    put(2, kCreditAmount, "39999999999");
    h.clear_trace();
    confirm();
    EXPECT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(of_slip(1).size(), 4u);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    h.answer(IdYes);
    h.key("F12");
    ASSERT_FALSE(h.is_open(screen));
  }
}

// A line typed with Enter alone: the focus goes amount, account, tax amount (a taxed class while
// the company enters tax with intervention), descriptions, credit account, credit amount, then
// the next line; an empty first amount is refused.
TEST_F(Slips, EnterWalksTheLine) {
  open("HRB020");
  date();
  auto at = [&] {
    const form::Control& g = h.control("I-MTBL");
    return std::pair{g.current_row(), g.current_col()};
  };
  EXPECT_EQ(at(), (std::pair{1, kDebitAmount}));
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "１行目は必須入力です。");
  EXPECT_EQ(at(), (std::pair{1, kDebitAmount}));
  const std::pair<const char*, std::pair<int, int>> steps[] = {
      {"10000", {1, kDebitCode}},   {"734", {2, kDebitAmount}},   // stops at the computed tax
      {"", {1, kDescription}},      {"出張", {2, kDescription}},  {"", {1, kCreditCode}},
      {"100", {1, kCreditAmount}},  {"11000", {3, kDebitAmount}},
  };
  for (const auto& [text, cell] : steps) {
    if (*text) h.type(text);
    h.key("Enter");
    EXPECT_EQ(at(), cell) << text;
  }
  EXPECT_EQ(tax_cell(1, true), "1,000");
  EXPECT_EQ(h.cell("I-GTBL", 1, 2), "11,000");
  EXPECT_EQ(h.cell("I-GTBL", 1, 4), "");
}

// Enter through lines whose accounts have sub-accounts: an amount completed before its account
// is no refusal; a main account with sub-accounts goes on to its sub-account, which must be one of
// it (a wrong one emptied, no sub-account typed refused with a beep); an account typed before the
// line's debit amount beeps and stays, a code no account carries is emptied; a second description
// of full-width blanks counts as empty.  項目消去 empties a cell and the totals follow it.
TEST_F(Slips, EnterWalksLinesWithSubAccounts) {
  fixture::put_sub_accounts(103, {{1, "Ａ銀行"}, {2, "Ｂ銀行"}});
  open("HRB020");
  date();
  auto at = [&] {
    const form::Control& g = h.control("I-MTBL");
    return std::pair{g.current_row(), g.current_col()};
  };
  struct Step {
    const char* typed;
    std::pair<int, int> then;
    int beeps;
  };
  const Step steps[] = {
      {"10000", {1, kDebitCode}, 0},   {"103", {2, kDebitCode}, 0},   // the sub-account of 普通預金
      {"9", {2, kDebitCode}, 0},       {"1", {1, kDescription}, 0},   // no sub-account 9: emptied
      {"", {1, kCreditCode}, 0},       {"103", {2, kCreditCode}, 0},
      {"", {2, kCreditCode}, 1},       {"2", {1, kCreditAmount}, 0},  // none typed: refused
      {"10000", {3, kDebitAmount}, 0},
  };
  for (const Step& st : steps) {
    const int before = h.beeps();
    if (*st.typed) h.type(st.typed);
    h.key("Enter");
    EXPECT_EQ(at(), st.then) << st.typed;
    EXPECT_EQ(h.beeps() - before, st.beeps) << st.typed;
  }
  EXPECT_EQ(h.cell("I-MTBL", 1, 6), "普通預金");
  EXPECT_EQ(h.cell("I-MTBL", 2, kDebitCode), "1");
  EXPECT_EQ(h.cell("I-MTBL", 2, 6), "Ａ銀行");
  EXPECT_EQ(h.cell("I-MTBL", 2, 9), "Ｂ銀行");

  int before = h.beeps();
  put(2, kDebitCode, "101");                       // no debit amount on line 2 yet
  EXPECT_EQ(at(), (std::pair{3, kDebitCode}));
  EXPECT_EQ(h.beeps(), before + 1);
  EXPECT_EQ(h.cell("I-MTBL", 3, 6), "");
  put(2, kDebitAmount, "500");
  before = h.beeps();
  h.type("998");                                   // no account carries it
  h.key("Enter");
  EXPECT_EQ(at(), (std::pair{3, kDebitCode}));
  EXPECT_EQ(h.beeps(), before + 1);
  EXPECT_EQ(h.cell("I-MTBL", 3, kDebitCode), "");
  ASSERT_TRUE(h.click("I-MTBL", 4, kDescription));
  h.type("　　");
  ASSERT_TRUE(h.click("I-MTBL", 3, kDescription));
  h.key("Enter");
  EXPECT_EQ(at(), (std::pair{3, kCreditCode}));
  EXPECT_EQ(h.cell("I-GTBL", 1, 2), "10,500");
  ASSERT_TRUE(h.click("I-MTBL", 3, kDebitAmount));
  h.key("F8");                                     // 項目消去
  EXPECT_EQ(h.cell("I-MTBL", 3, kDebitAmount), "");
  EXPECT_EQ(h.cell("I-GTBL", 1, 2), "10,000");
  confirm();
  EXPECT_EQ(journal::slip::net_of(of_slip(1), 103001), 10000);
  EXPECT_EQ(journal::slip::net_of(of_slip(1), 103002), -10000);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// A stored slip is loaded and checked whole: one whose account has left the master is shown,
// told as the account typed wrong, and the focus goes back to the slip number.
TEST_F(Slips, ALoadedSlipIsCheckedWhole) {
  open("HRB020");
  date();
  debit(1, 101, 500);
  credit(1, 100, 500);
  confirm();
  std::vector<DKM::Rec> accounts;
  for (const DKM::Rec& a : fixture::accounts())
    if (a.get_int(DKM::KM_SYCD) != 101) accounts.push_back(a);
  fixture::write_accounts(accounts);
  h.answer(IdOK);
  change(1);
  EXPECT_EQ(h.last_box_text(), "借方主科目の入力が誤っています。");
  EXPECT_EQ(h.cell("I-MTBL", 1, kDebitAmount), "500");
  EXPECT_EQ(h.cell("I-MTBL", 1, kCreditCode), "100");
  EXPECT_EQ(h.active().focus()->name(), "I-SWNO");
}

// Under normal tax entry the walk passes over the computed tax of an account whose tax may not be
// changed and stops at it when the account allows a change; a tax amount typed there is posted
// as typed, comes back so when the slip is loaded, and stands through a change of the description.
TEST_F(Slips, ATypedTaxAmountStands) {
  fixture::make_company({.taxation = 2, .entry = 2, .simple_entry = 1});
  auto at = [&] {
    const form::Control& g = h.control("I-MTBL");
    return std::pair{g.current_row(), g.current_col()};
  };
  for (int may_change : {0, 1}) {
    SCOPED_TRACE(may_change);
    DKM::Rec travel = *fixture::account(734, 0);
    travel.set(DKM::KM_ZNIKBN, may_change);
    fixture::put_account(travel);
    open("HRB020");
    date();
    put(1, kDebitAmount, "10000");
    put(1, kDebitCode, "734");
    EXPECT_EQ(tax_cell(1, true), "1,000");
    EXPECT_EQ(at(), (may_change ? std::pair{2, kDebitAmount} : std::pair{1, kDescription}));
    if (may_change) {
      h.type("950");
      h.key("Enter");
      EXPECT_EQ(at(), (std::pair{1, kDescription}));
    }
    const std::int64_t tax = may_change ? 950 : 1000;
    credit(1, 100, 10000 + tax);
    EXPECT_EQ(h.cell("I-GTBL", 1, 4), "");
    confirm();
    const int slip = 1 + may_change;
    EXPECT_EQ(journal::slip::net_of(of_slip(slip), 127000), tax);
    EXPECT_EQ(journal::slip::net_of(of_slip(slip), 734000), 10000);
    ASSERT_TRUE(h.select("IMODE", 2));
    ASSERT_TRUE(h.type("I-SWNO", std::to_string(slip)));
    h.key("Enter");
    EXPECT_EQ(tax_cell(1, true), may_change ? "950" : "1,000");
    // A change of the description alone posts the tax as it stands.
    put(1, kDescription, "新幹線");
    confirm();
    EXPECT_EQ(journal::slip::net_of(of_slip(slip), 127000), tax);
    h.answer(IdYes);
    h.key("F12");
  }
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// The tax-class picker from a tax-amount cell (PF2 税率): its rate digit replaces the side's,
// the rate label and the tax follow, the slip posts the new class; a picker closed without a
// choice changes nothing.
TEST_F(Slips, TheTaxClassPickersAnswer) {
  open("HRB025");
  date();
  debit(1, 734, 10000);
  credit(2, 501, 20000);
  struct Case {
    int line;
    bool debit_side;
    const char* answer;   // typed into the picker; "" closes it with F12
    const char* rate, *tax;
  };
  for (const Case& c : {Case{1, true, "2", "8%", "800"}, Case{2, false, "3", "軽8%", "1,600"},
                        Case{1, true, "", "8%", "800"}}) {
    SCOPED_TRACE(c.answer);
    ASSERT_TRUE(h.click("I-MTBL", 2 * c.line, c.debit_side ? kDebitAmount : kCreditAmount));
    ASSERT_EQ(h.shows("PF2"), "税率");
    h.key("F2");
    ASSERT_EQ(h.active().name(), "TAXPICK");
    EXPECT_FALSE(h.screen("HRB025").enabled());
    if (*c.answer) {
      h.type("I-NO", c.answer);
      h.key("Enter");
    } else {
      h.key("F12");
    }
    ASSERT_EQ(h.active().name(), "HRB025");
    EXPECT_TRUE(h.active().enabled());
    EXPECT_EQ(h.cell("I-MTBL", 2 * c.line, c.debit_side ? 4 : 11), c.rate);
    EXPECT_EQ(tax_cell(c.line, c.debit_side), c.tax);
    const form::Control& g = h.control("I-MTBL");
    EXPECT_EQ(g.current_row(), 2 * c.line);
    EXPECT_EQ(g.current_col(), c.debit_side ? kDebitAmount : kCreditAmount);
  }
  debit(2, 100, 21600);
  credit(1, 100, 10800);
  confirm();
  const std::vector<DMT::Rec> recs = of_slip(1);
  EXPECT_EQ(journal::slip::net_of(recs, 127000), 800);
  EXPECT_EQ(journal::slip::net_of(recs, 311000), -1600);
  for (const DMT::Rec& p : recs) {
    const std::int64_t code = p.get_int(DMT::MT_KMCD), rate = p.get_int(DMT::MT_ZKBN) / 1000;
    if (code == 734000 && p.get_int(DMT::MT_KIND) == 0) {
      EXPECT_EQ(rate, 2);
    } else if (code == 501000 && p.get_int(DMT::MT_KIND) == 1) {
      EXPECT_EQ(rate, 3);
    }
  }
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// The general ledger opens beside the slip, which stays usable; the trial balance holds the slip
// until it closes.  Neither changes the slip.
TEST_F(Slips, LedgerAndTrialBalanceFromTheSlip) {
  fixture::post({{1, 20240301, 101000, 100000, 700}});   // an account for the ledger to show
  open("HRB020");
  date();
  debit(1, 101, 500);
  struct Child {
    const char* key, *caption, *screen;
    bool slip_usable;
  };
  for (const Child& c : {Child{"F9", "元帳", "HRB070", true}, Child{"F10", "試算表", "HRB080", false}}) {
    SCOPED_TRACE(c.screen);
    ASSERT_TRUE(h.focus("I-DATE"));
    ASSERT_EQ(h.shows(std::string("PF") + (c.key + 1)), c.caption);
    h.key(c.key);
    ASSERT_TRUE(h.is_open(c.screen));
    EXPECT_EQ(h.screen("HRB020").enabled(), c.slip_usable);
    h.frame_close(c.screen);
    ASSERT_EQ(h.active().name(), "HRB020");
    EXPECT_TRUE(h.active().enabled());
  }
  EXPECT_EQ(h.cell("I-MTBL", 1, kDebitAmount), "500");
  EXPECT_EQ(h.cell("I-MTBL", 1, 6), "小口現金");
}

// A date typed in part takes the rest from the last slip date (at first the fiscal year's start);
// a posted slip leaves the date field empty, and Enter alone takes the last date again.  Typed
// with slashes, each part is its own (a month and a day: "4/2" is 4月2日), and what is taken is
// completed and checked as its digits typed without slashes are; parts the date has no places
// for are no date, kept as typed.  A year typed is checked as typed, its year 0 too.
TEST_F(Slips, ADateTypedInPart) {
  const struct {
    const char* typed;
    const char* shown;
    const char* told = nullptr;   // refused with this, the focus kept
  } steps[] = {
      {"", "2024/01/01"},
      {"415", "2024/04/15"},
      {"20", "2024/04/20"},
      {"", "2024/04/20"},
      {"1105", "2024/11/05"},
      {"4/2", "2024/04/02"},
      {"12/1", "2024/12/01"},
      {"13/1", "13/1", "日付が正しくありません。"},
      {"12//1", "12//1", "日付が正しくありません。"},
      {"1/2/3/4", "1/2/3/4", "日付が正しくありません。"},
      {"0000/10/01", "0000/10/01", "日付が正しくありません。"},
      {"0/1/1", "0/1/1", "日付が正しくありません。"},
      {"2024/6/1", "2024/06/01"},
      {"11/5", "2024/11/05"},
  };
  for (const char* screen : {"HRB020", "HRB025"}) {
    SCOPED_TRACE(screen);
    fixture::make_company({.taxation = 2, .entry = 2});
    open(screen);
    for (const auto& s : steps) {
      SCOPED_TRACE(s.typed);
      ASSERT_TRUE(h.focus("I-DATE"));
      h.control("I-DATE").set_text("");
      if (*s.typed) h.type(s.typed);
      if (s.told) h.answer(IdOK);
      h.key("Enter");
      EXPECT_EQ(h.shows("I-DATE"), s.shown);
      if (s.told) {
        EXPECT_EQ(h.last_box_text(), s.told);
        EXPECT_EQ(h.active().focus()->name(), "I-DATE");
        continue;
      }
      EXPECT_EQ(h.control("I-MTBL").current_row(), 1);   // accepted: on to the first line
    }
    debit(1, 101, 500);
    credit(1, 100, 500);
    confirm();
    EXPECT_EQ(of_slip(1).front().get_int(DMT::MT_SWDT), 20241105);
    EXPECT_EQ(h.shows("I-DATE"), "");
    ASSERT_TRUE(h.focus("I-DATE"));
    h.key("Enter");
    EXPECT_EQ(h.shows("I-DATE"), "2024/11/05");
    ASSERT_TRUE(h.focus("I-DATE"));
    h.answer(IdYes);
    h.key("F12");
    ASSERT_FALSE(h.is_open(screen));
  }
}

// The tax keys on a tax-amount cell: PF3 moves the category on (課税, 免税, 非課税, 不課税, 課税)
// and recomputes the tax; PF4 switches the input kind; B-ZEIMODE cycles the screen's mode, and a
// company that enters no tax has none.
TEST_F(Slips, TaxKeys) {
  open("HRB025");
  EXPECT_EQ(h.shows("B-ZEIMODE"), "税抜入力");
  date();
  debit(1, 734, 10000);
  ASSERT_TRUE(h.click("I-MTBL", 2, kDebitAmount));
  EXPECT_EQ(h.shows("PF2"), "税率");
  EXPECT_EQ(h.shows("PF4"), "税抜");
  struct Step {
    const char* caption;
    const char* tax;
  };
  for (const Step& st : {Step{"課税", ""}, Step{"免税", ""}, Step{"非課税", ""}, Step{"不課税", "1,000"}}) {
    EXPECT_EQ(h.shows("PF3"), st.caption);
    h.key("F3");
    EXPECT_EQ(tax_cell(1, true), st.tax) << st.caption;
  }
  EXPECT_EQ(h.shows("PF3"), "課税");
  h.key("F4");                                    // 税抜 -> the amount includes the tax
  EXPECT_EQ(tax_cell(1, true), "909");
  EXPECT_EQ(h.cell("I-MTBL", 2, 3), "内");
  EXPECT_EQ(h.shows("PF4"), "税込");
  h.click("B-ZEIMODE");
  EXPECT_EQ(h.shows("B-ZEIMODE"), "税入力無し");
  h.click("B-ZEIMODE");
  EXPECT_EQ(h.shows("B-ZEIMODE"), "税込入力");
  ASSERT_TRUE(h.focus("I-DATE"));
  h.answer(IdYes);
  h.key("F12");
  ASSERT_FALSE(h.is_open("HRB025"));

  // A company that enters no tax: no mode to switch, no tax computed.
  fixture::make_company({.taxation = 0, .entry = 0});
  open("HRB025");
  EXPECT_FALSE(h.control("B-ZEIMODE").visible());
  EXPECT_FALSE(h.control("B-ZEIMODE").enabled());
  date();
  debit(1, 734, 10000);
  EXPECT_EQ(tax_cell(1, true), "");
}

// A tax typed over the one worked out is worked out again when the account alone changes, to
// another account of the same class: it was worked out for the account it stood on.
TEST_F(Slips, ATypedTaxIsWorkedOutAgainForAnotherAccountOfTheSameClass) {
  open("HRB020");
  post_typed_tax("20240415", 734, 10000, "1,000", 950, 10950);
  ASSERT_EQ(journal::slip::net_of(of_slip(1), 127000), 950);
  change(1);
  ASSERT_EQ(tax_cell(1, true), "950");
  put(1, kDebitCode, "741");                 // 消耗品費: 4320 as 旅費交通費
  EXPECT_EQ(h.cell("I-MTBL", 2, 4), "10%");
  EXPECT_EQ(tax_cell(1, true), "1,000");
  put(1, kCreditAmount, "11000");
  confirm();
  EXPECT_EQ(journal::slip::net_of(of_slip(1), 127000), 1000);
  EXPECT_EQ(journal::slip::net_of(of_slip(1), 741000), 10000);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// A stored slip whose date is changed in 修正 keeps each line's class, worked out or chosen, and
// its tax, worked out or typed over, while the new date lies in the same regime of the line's
// account, the account typed again or not; a date in another regime gives the line that regime's
// class and its tax worked out again, as the single-line entry does.  The standard return counts
// the line where its class puts it after each change.  Amounts entered with their tax (税込入力)
// on one debit line against cash, in 2019, the year whose 1 October took the models' accounts
// from 8 % to 10 %:
// - travel, 734 旅費交通費, of 5,130 dated 2019-09-30 (2320: 380 worked out, 370 typed over);
// - food bought for sale, 602 仕入金額, of 8,635 dated 2019-12-27 at the reduced rate chosen with the
//   picker (3320: 639 in place of the account's 4320 and 785), which a date of 12-26 used to give
//   back to the account's class.
TEST_F(Slips, AMovedSlipKeepsItsClassInsideARegimeAndTakesTheRegimeOfItsNewDateAcrossOne) {
  using fixture::ByRate;
  struct Move {
    const char* date;
    bool account_again;              // the debit account typed again after the date
    const char* rate;
    const char* tax;
    int zkbn;
    ByRate purchases;                // the return's purchases by rate after the change
  };
  struct Story {
    const char* what;
    const char* day;
    int code;
    std::int64_t amount;
    const char* worked;              // the tax worked out for the account
    const char* rate_picked;         // the rate chosen with the picker ("" none)
    const char* typed;               // the tax typed over ("" none)
    std::int64_t tax;                // the tax posted
    ByRate purchases;
    std::vector<Move> moves;
  };
  const Story stories[] = {
      {"travel, its tax typed over", "20190930", 734, 5130, "380", "", "370", 370, {0, 4760, 0, 0},
       {{"20190920", false, "8%", "370", 2320, {0, 4760, 0, 0}},
        {"20191001", false, "10%", "466", 4320, {0, 0, 0, 4664}},
        {"20190930", true, "8%", "380", 2320, {0, 4750, 0, 0}},
        {"20191001", true, "10%", "466", 4320, {0, 0, 0, 4664}}}},
      {"food at the reduced rate chosen", "20191227", 602, 8635, "785", "3", "", 639, {0, 0, 7996, 0},
       {{"20191226", false, "軽8%", "639", 3320, {0, 0, 7996, 0}},
        {"20191226", true, "軽8%", "639", 3320, {0, 0, 7996, 0}},
        {"20190930", false, "8%", "639", 2320, {0, 7996, 0, 0}},
        {"20191227", false, "10%", "785", 4320, {0, 0, 0, 7850}}}},
  };
  // The classes of the slip's postings on the account, and the tax on the purchase tax account.
  const auto posted = [](int code) {
    std::set<std::int64_t> classes;
    for (const DMT::Rec& p : of_slip(1))
      if (p.get_int(DMT::MT_KMCD) == code * 1000LL) classes.insert(p.get_int(DMT::MT_ZKBN));
    return std::pair{classes, journal::slip::net_of(of_slip(1), 127000)};
  };
  for (const char* screen : {"HRB020", "HRB025"})
    for (const Story& s : stories) {
      SCOPED_TRACE(std::string(screen) + ": " + s.what);
      fixture::make_company({.taxation = 2, .entry = 1, .year = 2019});
      open(screen);
      date(s.day);
      put(1, kDebitAmount, std::to_string(s.amount));
      put(1, kDebitCode, std::to_string(s.code));
      ASSERT_EQ(tax_cell(1, true), s.worked);
      if (*s.rate_picked) pick_rate(screen, s.rate_picked);
      if (*s.typed) {
        h.type(s.typed);
        h.key("Enter");
      }
      credit(1, 100, s.amount);
      confirm();
      ASSERT_EQ(posted(s.code).second, s.tax);
      ASSERT_EQ(fixture::return_figures().purchases, s.purchases);

      for (const Move& m : s.moves) {
        SCOPED_TRACE(std::string(m.date) + (m.account_again ? ", the account again" : ""));
        change(1);
        date(m.date);
        if (m.account_again) put(1, kDebitCode, std::to_string(s.code));
        EXPECT_EQ(h.cell("I-MTBL", 2, 4), m.rate);
        EXPECT_EQ(tax_cell(1, true), m.tax);
        EXPECT_EQ(h.cell("I-GTBL", 1, 4), "");
        confirm();
        EXPECT_EQ(posted(s.code), (std::pair{std::set<std::int64_t>{m.zkbn}, static_cast<std::int64_t>(std::stoll(m.tax))}));
        EXPECT_EQ(fixture::return_figures().purchases, m.purchases);
      }
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
      h.answer(IdYes);
      h.key("F12");
      ASSERT_FALSE(h.is_open(screen));
    }
}

// A slip of two purchases entered with their tax (税込入力) on 2019-10-01, moved to 09-30 and back
// in 修正: postage stamps, 735 通信費 3,300, chosen non-taxable with F3 (4380 in place of 4320 and
// 300), and food bought for sale, 602 仕入金額 12,012, at the reduced rate chosen with the picker
// (3320, 889).  A class without a rate stays across a regime date, both ways: the stamps stay
// 4380 and out of the return; the food's class, a rate, is worked out again for each regime (2320
// with 889, then 4320 with 1,092).  Before, the stamps took 2320 with 244 at 09-30 and 4320 with
// 300 back on 10-01, the return counting them as taxable purchases.
TEST_F(Slips, AClassChosenWithoutARateStaysAcrossARegimeDate) {
  using fixture::ByRate;
  struct Move {
    const char* date;
    int food;                        // the food's class
    const char* food_tax;            // its tax shown
    std::int64_t tax;                // the tax posted
    ByRate purchases;                // the return's purchases by rate
  };
  const Move moves[] = {{"20190930", 2320, "889", 889, {0, 11123, 0, 0}}, {"20191001", 4320, "1,092", 1092, {0, 0, 0, 10920}}};
  const auto classes = [](int code) {
    std::set<std::int64_t> out;
    for (const DMT::Rec& p : of_slip(1))
      if (p.get_int(DMT::MT_KMCD) == code * 1000LL) out.insert(p.get_int(DMT::MT_ZKBN));
    return out;
  };
  const auto tax_posted = [] { return journal::slip::net_of(of_slip(1), 127000); };
  for (const char* screen : {"HRB020", "HRB025"}) {
    SCOPED_TRACE(screen);
    fixture::make_company({.taxation = 2, .entry = 1, .year = 2019});
    open(screen);
    date("20191001");
    debit(1, 735, 3300);
    ASSERT_EQ(tax_cell(1, true), "300");
    ASSERT_TRUE(h.click("I-MTBL", 2, kDebitAmount));
    h.key("F3");                                   // 課税 -> 免税
    h.key("F3");                                   // 免税 -> 非課税
    ASSERT_EQ(tax_cell(1, true), "");
    debit(2, 602, 12012);
    ASSERT_EQ(tax_cell(2, true), "1,092");
    ASSERT_TRUE(h.click("I-MTBL", 4, kDebitAmount));
    pick_rate(screen, "3");                        // the reduced rate
    ASSERT_EQ(tax_cell(2, true), "889");
    credit(1, 100, 15312);
    confirm();
    ASSERT_EQ(classes(735), std::set<std::int64_t>{4380});
    ASSERT_EQ(classes(602), std::set<std::int64_t>{3320});
    ASSERT_EQ(fixture::return_figures().purchases, (ByRate{0, 0, 11123, 0}));

    for (const Move& m : moves) {
      SCOPED_TRACE(m.date);
      change(1);
      date(m.date);
      EXPECT_EQ(tax_cell(1, true), "");
      EXPECT_EQ(tax_cell(2, true), m.food_tax);
      confirm();
      EXPECT_EQ(classes(735), std::set<std::int64_t>{4380});
      EXPECT_EQ(classes(602), std::set<std::int64_t>{m.food});
      EXPECT_EQ(tax_posted(), m.tax);
      EXPECT_EQ(fixture::return_figures().purchases, m.purchases);
    }
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    h.answer(IdYes);
    h.key("F12");
    ASSERT_FALSE(h.is_open(screen));
  }
}

// A stored slip loaded in 修正 shows each side's tax mark, input kind, rate label and tax amount
// as the slip showed them while it was typed: a purchase with its tax excluded, a sale with it
// included (PF4), an exempt purchase (PF3), a sale at the reduced rate chosen with the picker,
// cash without tax; seven pairs, which the seven-line slip keeps.  Confirmed unchanged it posts
// what it read; a new amount on a loaded side is taxed at its class's rate.
TEST_F(Slips, ALoadedSlipShowsItsTaxAsTyped) {
  // Per line: the debit side's mark, input kind, rate and tax, then the credit side's.
  const std::vector<std::string> shown = {
      "10/外/10%/1,000 | ///", "/// | 10/内/10%/500", "免/外// | ///", "/// | 軽/外/軽8%/400"};
  auto tax_cells = [&] {
    std::vector<std::string> out;
    for (int n = 1; n <= static_cast<int>(shown.size()); ++n) {
      auto side = [&](int mark_col, int rate_col, int tax_col) {
        return h.cell("I-MTBL", 2 * n - 1, mark_col) + "/" + h.cell("I-MTBL", 2 * n, mark_col) + "/" +
               h.cell("I-MTBL", 2 * n, rate_col) + "/" + h.cell("I-MTBL", 2 * n, tax_col);
      };
      out.push_back(side(3, 4, kDebitAmount) + " | " + side(10, 11, kCreditAmount));
    }
    return out;
  };
  for (const char* screen : {"HRB020", "HRB025"}) {
    SCOPED_TRACE(screen);
    fixture::make_company({.taxation = 2, .entry = 2});
    open(screen);
    date();
    debit(1, 734, 10000);
    credit(1, 100, 11000);
    debit(2, 100, 5500);
    credit(2, 501, 5500);
    ASSERT_TRUE(h.click("I-MTBL", 4, kCreditAmount));
    h.key("F4");                                   // the amount includes the tax
    debit(3, 734, 3000);
    ASSERT_TRUE(h.click("I-MTBL", 6, kDebitAmount));
    h.key("F3");                                   // 課税 -> 免税
    credit(3, 100, 3000);
    debit(4, 100, 5400);
    credit(4, 501, 5000);
    ASSERT_TRUE(h.click("I-MTBL", 8, kCreditAmount));
    pick_rate(screen, "3");                        // the reduced rate
    ASSERT_EQ(tax_cells(), shown);
    ASSERT_EQ(h.cell("I-GTBL", 1, 4), "");
    confirm();
    const std::vector<DMT::Rec> first = of_slip(1);
    ASSERT_FALSE(first.empty());

    change(1);
    ASSERT_EQ(h.active().name(), screen);
    EXPECT_EQ(tax_cells(), shown);
    EXPECT_EQ(h.cell("I-GTBL", 1, 4), "");
    confirm();
    EXPECT_EQ(of_slip(1), first);

    change(1);
    put(1, kDebitAmount, "20000");
    EXPECT_EQ(tax_cell(1, true), "2,000");
    put(4, kCreditAmount, "6000");
    EXPECT_EQ(tax_cell(4, false), "480");
    ASSERT_TRUE(h.focus("I-DATE"));
    h.answer(IdYes);
    h.key("F12");
    ASSERT_FALSE(h.is_open(screen));
  }
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

}  // namespace
}  // namespace hrb
