// Stored entries: loading one by its slip number, changing and deleting it (the account totals
// move back exactly), the refusals, the slips of the slip entries handed over to them, the
// history table, the slip numbers and the stamp of the company at the close; a tax typed over
// that stands through a change of anything it is not worked out from; a class that stands
// through a date moved inside its regime and follows one moved across the change of rate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/changed_since_loaded.h"
#include "common/file_ids.h"
#include "common/records/dfs.h"
#include "common/records/hrb010_common_external_work.h"
#include "common/records/hrb020_common_external_work.h"
#include "common/records/jrdict_common_area.h"
#include "common/records/system_work_common_ext_area.h"
#include "testing/company/company.h"
#include "testing/company/tests/rate_change.h"
#include "entry.h"
#include "journal/common/posting.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using jtest::step;
using jtest::store_line;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

Decimal total(int main, int period, bool debit) { return journal::stored_total(*fixture::account(main, 0), period, debit); }


class Stored : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::make_company({.taxation = 2, .entry = 2});
    jtest::open_entry(h);
    h.click("SWITCH-KAKUNIN");
    store_line(h);
    ASSERT_EQ(fixture::postings().size(), 4u);
  }
  testing::Harness h;
};

TEST_F(Stored, LoadingShowsTheEntry) {
  h.key("F3");                                            // 修正
  EXPECT_EQ(h.shows("IMODE"), "修正");
  EXPECT_EQ(h.control("IMODE").back_color(), form::colors::yellow);
  EXPECT_EQ(jtest::focus(h), "I-SWNO");
  EXPECT_EQ(jtest::keys(h), "説明|作成|PF3|削除|仕訳検索|PF6|PF7|振替伝票|元帳|試算表|PF11|終了");
  step(h, "I-SWNO", "1");
  EXPECT_EQ(jtest::focus(h), "I-DATE");
  EXPECT_EQ(jtest::keys(h), "説明|PF2|PF3|PF4|PF5|PF6|PF7|PF8|PF9|PF10|PF11|終了");
  EXPECT_EQ(h.shows("I-SWNO"), "1");
  EXPECT_EQ(h.shows("I-DATE"), "2024/04/15");
  EXPECT_EQ(h.shows("I-KAR1"), "734");
  EXPECT_EQ(h.shows("GD-KARNAM1"), "旅費交通費");
  EXPECT_EQ(h.shows("I-KINGK"), "10,000");
  EXPECT_EQ(h.shows("I-KAS1"), "100");
  EXPECT_EQ(h.shows("I-TEKI"), "出張");
  EXPECT_EQ(h.shows("I-ZEIKBZR"), "4320");
  EXPECT_EQ(h.shows("I-ZEIRKAR"), "10%");
  EXPECT_EQ(h.shows("I-KAR1ZR"), "127");
  EXPECT_EQ(h.shows("I-KAS1ZR"), "100");
  EXPECT_EQ(h.shows("I-KINGKZR"), "1,000");
  EXPECT_EQ(h.shows("I-ZEIKBZS"), "");                     // 0990: shown as nothing

  h.key("Shift+Tab");
  h.key("Shift+Tab");
  ASSERT_EQ(jtest::focus(h), "I-SWNO");
  h.answer(IdOK);
  step(h, "I-SWNO", "7");
  EXPECT_EQ(h.last_box_text(), "指定した番号の仕訳はありません。");
  EXPECT_EQ(jtest::focus(h), "I-SWNO");
  EXPECT_EQ(h.shows("I-DATE"), "");
}

// Each record an entry is loaded from failing its read (an I/O error) as the entry is loaded for
// a change: its debit, credit and tax postings, the accounts of its sides and of its tax line, its
// sticky note.  Nothing is loaded, the failure is told by its file, and the focus stays on the
// number; the number again loads the entry whole, and the change then keeps its tax line and its
// note.  Before, a tax posting or a note that could not be read was taken for none, an account for
// 000, and the change stored the entry without them.
TEST_F(Stored, ARecordThatCannotBeReadLoadsNothing) {
  fixture::put_sticky_note(1, "領収書あり");
  std::vector<std::string> stored;
  for (const DMT::Rec& p : fixture::postings()) stored.push_back(fixture::describe(p));
  const struct {
    const char* id;
    int nth;   // the read of the load: the journal's debit side, its credit side; the accounts'
    const char* told;
  } cases[] = {
      {"DMT ", 1, "元帳データ読込エラー。 ｺｰﾄﾞ=95"}, {"DMT ", 2, "元帳データ読込エラー。 ｺｰﾄﾞ=95"},
      {"DKM ", 1, "科目マスタ読込エラー。 ｺｰﾄﾞ=95"},
      {"DKM ", 2, "科目マスタ読込エラー。 ｺｰﾄﾞ=95"}, {"DKM ", 3, "科目マスタ読込エラー。 ｺｰﾄﾞ=95"},
      {"DFS ", 1, "付箋データ読込エラー。 ｺｰﾄﾞ=95"},
  };
  h.key("F3");   // 修正
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + std::to_string(c.nth));
    files::inject_fault(fixture::path_of(c.id), files::Op::Read, c.nth, "95");
    h.answer(IdOK);
    step(h, "I-SWNO", "1");
    files::clear_faults();
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_EQ(jtest::focus(h), "I-SWNO");
    EXPECT_EQ(h.shows("I-KINGK"), "");
    EXPECT_EQ(h.shows("I-KINGKZR"), "");
    step(h, "I-SWNO", "1");
    EXPECT_EQ(h.shows("I-KINGKZR"), "1,000");
    EXPECT_EQ(h.shows("I-KAR1ZR"), "127");
    h.click("B-KAKUNIN");
    ASSERT_EQ(jtest::focus(h), "I-SWNO");
    std::vector<std::string> now;
    for (const DMT::Rec& p : fixture::postings()) now.push_back(fixture::describe(p));
    EXPECT_EQ(now, stored);
    EXPECT_EQ(fixture::sticky_note(1), "領収書あり");
  }
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// A change deletes the stored postings (each subtracted from its total) and writes the changed
// line's postings: the totals end exactly as if only the changed line had been entered.
TEST_F(Stored, ChangeMovesTheTotals) {
  h.key("F3");
  step(h, "I-SWNO", "1");
  step(h, "I-DATE", "20240520");                           // another period
  h.type("I-KINGK", "20000");
  h.key("Enter");
  EXPECT_EQ(h.shows("I-KINGKZR"), "2,000");
  EXPECT_EQ(h.shows("GD-KARZAN"), "20,000");               // the loaded 10,000 left out of the totals
  h.click("B-KAKUNIN");
  EXPECT_EQ(h.shows("RWT-KENSU"), "1");
  EXPECT_EQ(jtest::focus(h), "I-SWNO");
  EXPECT_EQ(h.shows("I-SWNO"), "");
  auto p = fixture::postings();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(fixture::describe(p[0]), "0-00001-00-0 734000/100000 20000 tax 2000 z 4320 sn 2/0 y0 f0");
  EXPECT_EQ(p[0].get(DMT::MT_SWDT), 20240520);
  for (int main : {734, 127, 100})
    for (bool debit : {true, false}) EXPECT_EQ(total(main, 4, debit), 0) << main;
  EXPECT_EQ(total(734, 5, true), 20000);
  EXPECT_EQ(total(127, 5, true), 2000);
  EXPECT_EQ(total(100, 5, false), 22000);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  EXPECT_EQ(h.cell("GD-HTBL", 2, 9), "修正");
  EXPECT_EQ(h.cell("GD-HTBL", 2, 5), "20,000");

  // A change that keeps everything leaves every total as it was.
  const std::vector<DKM::Rec> before = fixture::accounts();
  step(h, "I-SWNO", "1");
  h.click("B-KAKUNIN");
  EXPECT_EQ(fixture::accounts(), before);
  EXPECT_EQ(h.shows("RWT-KENSU"), "2");
}

TEST_F(Stored, DeleteRemovesThePostingsAndTheirTotals) {
  EXPECT_EQ(h.shows("KAKUNIN-MODE"), "しない");
  h.key("F4");                                             // 削除
  EXPECT_EQ(h.shows("KAKUNIN-MODE"), "する");             // a deletion is always asked about
  EXPECT_EQ(h.control("IMODE").back_color(), form::colors::red);
  EXPECT_FALSE(h.control("I-DATE").enabled());
  h.answer(IdNo);
  step(h, "I-SWNO", "1");                                  // loaded, then straight to the question
  EXPECT_EQ(h.boxes().back()->title, sj("削除入力 確認"));
  EXPECT_EQ(fixture::postings().size(), 4u);
  EXPECT_EQ(jtest::focus(h), "I-SWNO");
  h.answer(IdYes);
  step(h, "I-SWNO", "1");
  EXPECT_THAT(fixture::postings(), IsEmpty());
  for (const DKM::Rec& a : fixture::accounts())
    for (int period = 1; period <= 20; ++period)
      for (bool debit : {true, false}) ASSERT_EQ(journal::stored_total(a, period, debit), 0);
  EXPECT_EQ(h.shows("DEL-KENSU"), "1");
  EXPECT_EQ(h.cell("GD-HTBL", 2, 9), "削除");
  EXPECT_EQ(h.cell("GD-HTBL", 2, 5), "10,000");            // the deleted entry as it was shown
}

TEST_F(Stored, RefusedChangesAndDeletions) {
  h.key("F3");
  step(h, "I-SWNO", "1");
  h.type("I-SWNO", "0");
  h.answer(IdOK);
  h.click("B-KAKUNIN");
  EXPECT_EQ(h.last_box_text(), "仕訳に０は入力出来ません。");
  EXPECT_EQ(jtest::focus(h), "I-SWNO");
  h.type("I-SWNO", "5");
  h.answer(IdOK);
  h.click("B-KAKUNIN");
  EXPECT_EQ(h.last_box_text(), "入力された仕訳は修正出来ません。");
  h.select("IMODE", 3);
  h.answer(IdNo);
  step(h, "I-SWNO", "1");
  // The slip vanished while it was shown: the deletion is refused as another program's change of
  // what the screen loaded, and いいえ keeps the screen as it was.
  {
    files::KeyedFile mt(DMT::decl());
    common::FileIds ids;
    ASSERT_EQ(mt.open(ids.path("DMT "), files::OpenMode::IO), files::status::kOk);
    DMT::Rec k = fixture::posting(0, 1, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(mt.remove(k), files::status::kOk);
    EXPECT_EQ(mt.close(), files::status::kOk);
  }
  h.answer(IdNo);
  h.click("B-KAKUNIN");
  EXPECT_EQ(h.last_box_text(), to_utf8(common::load_again_text()));
  EXPECT_EQ(h.shows("I-SWNO"), "1");
  EXPECT_EQ(fixture::postings().size(), 3u);
}

// A slip of the transfer slip (lines 01-07) or of the multi-line slip (line 08 on) typed here is
// handed over: its number for the slip screen, the open request for the daily menu, the screen
// closes.
TEST_F(Stored, SlipsOfTheSlipEntriesAreHandedOver) {
  fixture::put_postings({fixture::posting(0, 5, 1, 0, 734000, 999000, 100, 20240401),
                       fixture::posting(0, 5, 3, 0, 734000, 999000, 100, 20240401),
                       fixture::posting(1, 5, 9, 0, 999000, 734000, 100, 20240401),   // credit lines do not count
                       fixture::posting(0, 6, 8, 0, 734000, 999000, 100, 20240401)});
  for (auto [slip, library, screen] : {std::tuple{"5", "HRB020.DLL", "HRB020"}, {"6", "HRB025.DLL", "HRB025"}}) {
    if (!h.is_open("HRB010")) jtest::open_entry(h);
    h.key("F3");
    step(h, "I-SWNO", slip);
    h.wait(10);
    EXPECT_FALSE(h.is_open("HRB010"));
    auto& sys = shared::record<SYSTEM_WORK_COMMON_EXT_AREA>();
    EXPECT_EQ(text::rtrim(sys.get(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_DLL_NAME)), library);
    EXPECT_EQ(text::rtrim(sys.get(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_SHEET_NAME)), screen);
    EXPECT_EQ(shared::record<HRB020_COMMON_EXTERNAL_WORK>().get(HRB020_COMMON_EXTERNAL_WORK::HRB020_SWNO), std::stoi(slip));
  }
  // F8 振替伝票 hands the screen over without a slip number.
  shared::record<HRB020_COMMON_EXTERNAL_WORK>().set(HRB020_COMMON_EXTERNAL_WORK::HRB020_SWNO, 0);
  jtest::open_entry(h);
  h.key("F8");
  h.wait(10);
  EXPECT_FALSE(h.is_open("HRB010"));
  EXPECT_EQ(text::rtrim(shared::record<SYSTEM_WORK_COMMON_EXT_AREA>().get(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_SHEET_NAME)), "HRB020");
  EXPECT_EQ(shared::record<HRB020_COMMON_EXTERNAL_WORK>().get(HRB020_COMMON_EXTERNAL_WORK::HRB020_SWNO), 0);
}

// A slip number left by the slip entries opens the screen in the change mode with that entry; a
// one-line journal-dictionary entry comes first.
TEST(Opening, HandedOverSlipAndDictionaryEntry) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::put_postings({fixture::posting(0, 3, 0, 0, 734000, 100000, 800, 20240301),
                       fixture::posting(1, 3, 0, 0, 100000, 734000, 800, 20240301)});
  auto& handed = shared::record<HRB010_COMMON_EXTERNAL_WORK>();
  handed.set(HRB010_COMMON_EXTERNAL_WORK::VALUE, 3);
  jtest::open_entry(h);
  EXPECT_EQ(h.shows("IMODE"), "修正");
  EXPECT_EQ(h.shows("I-SWNO"), "3");
  EXPECT_EQ(h.shows("I-KINGK"), "800");
  EXPECT_EQ(handed.get(HRB010_COMMON_EXTERNAL_WORK::VALUE), 0);
  h.answer(IdYes);
  h.key("F12");
  h.wait(10);
  ASSERT_FALSE(h.is_open("HRB010"));

  auto& dict = shared::record<JRDICT_COMMON_AREA>();
  dict.set(JRDICT_COMMON_AREA::SWJ_RESULT, 1);
  dict.set(JRDICT_COMMON_AREA::SWJ_KAR1.at(1), 734);
  dict.set(JRDICT_COMMON_AREA::SWJ_KAS1.at(1), 100);
  dict.set(JRDICT_COMMON_AREA::SWJ_TEKI1.at(1), sj("電車代"));
  handed.set(HRB010_COMMON_EXTERNAL_WORK::VALUE, 3);
  jtest::open_entry(h);
  EXPECT_EQ(h.shows("IMODE"), "作成");
  EXPECT_EQ(h.shows("I-KAR1"), "734");
  EXPECT_EQ(h.shows("GD-KARNAM1"), "旅費交通費");
  EXPECT_EQ(h.shows("I-KAS1"), "100");
  EXPECT_EQ(h.shows("I-TEKI"), "電車代");
  EXPECT_EQ(dict.get(JRDICT_COMMON_AREA::SWJ_RESULT), 0);
  EXPECT_EQ(handed.get(HRB010_COMMON_EXTERNAL_WORK::VALUE), 3);   // cleared at the close
  h.answer(IdYes);
  h.key("F12");
  h.wait(10);
  EXPECT_EQ(handed.get(HRB010_COMMON_EXTERNAL_WORK::VALUE), 0);
}

// The history: the 50 newest main debit postings of the journal at the opening, four rows shown
// from the scroll position; a row loads its entry outside the new-entry mode.
TEST(History, LatestPostingsAndTheirRows) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  std::vector<DMT::Rec> journal;
  for (int slip = 1; slip <= 60; ++slip) {
    journal.push_back(fixture::posting(0, slip, 0, 0, 734000, 100000, slip * 10, 20240400 + slip % 28 + 1));
    journal.push_back(fixture::posting(1, slip, 0, 0, 100000, 734000, slip * 10, 20240400 + slip % 28 + 1));
    journal.push_back(fixture::posting(0, slip, 0, 1, 127000, 100000, 1, 20240400 + slip % 28 + 1));   // tax lines are not listed
  }
  journal.push_back(fixture::posting(0, 61, 2, 0, 734000, 999000, 7, 20240410));   // a transfer slip's line
  journal.push_back(fixture::posting(1, 61, 2, 0, 999000, 734000, 7, 20240410));
  fixture::put_postings(journal);
  jtest::open_entry(h);
  EXPECT_EQ(h.shows("I-SWNO"), "62");
  EXPECT_EQ(h.control("GD-H-SCR").scroll_pos(), 47);
  EXPECT_EQ(h.cell("GD-HTBL", 1, 1), "58");
  EXPECT_EQ(h.cell("GD-HTBL", 4, 1), "61");
  EXPECT_EQ(h.cell("GD-HTBL", 3, 5), "600");
  h.scroll("GD-H-SCR", 1);
  EXPECT_EQ(h.cell("GD-HTBL", 1, 1), "12");                // the newest 50: slips 12 to 61
  h.scroll("GD-H-SCR", 80);
  EXPECT_EQ(h.control("GD-H-SCR").scroll_pos(), 50);      // not beyond the last entry
  EXPECT_EQ(h.cell("GD-HTBL", 1, 1), "61");
  EXPECT_EQ(h.cell("GD-HTBL", 2, 1), "");

  // The newest entry is where a new line starts.
  step(h, "I-DATE", "");
  EXPECT_EQ(h.shows("I-DATE"), "2024/04/10");

  h.answer(IdOK);
  h.click("GD-HTBL", 1, 1);
  EXPECT_EQ(h.last_box_text(), "新規入力中は呼び出せません。");
  h.select("IMODE", 2);
  h.scroll("GD-H-SCR", 47);
  h.click("GD-HTBL", 2, 1);
  EXPECT_EQ(h.shows("I-SWNO"), "59");
  EXPECT_EQ(h.shows("I-KINGK"), "590");
  h.wait(500);                                            // FORCESF-TIMER gives the focus back
  EXPECT_EQ(jtest::focus(h), "I-DATE");
  EXPECT_FALSE(h.control("FORCESF-TIMER").active());
  h.click("GD-HTBL", 4, 1);                               // slip 61 belongs to the transfer slip
  h.wait(10);
  EXPECT_FALSE(h.is_open("HRB010"));
}

// The company master and the registration list get the highest slip number of the journal's
// debit postings and the save mark at every close: 0 once anything was posted.
TEST(CompanyStamp, AtEveryClose) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0, .save_mark = 1});
  fixture::put_postings({fixture::posting(0, 4, 0, 0, 734000, 100000, 1, 20240301),
                       fixture::posting(1, 9, 0, 0, 100000, 734000, 1, 20240301)});   // credit postings do not count
  jtest::open_entry(h);
  h.answer(IdYes);
  h.key("F12");
  h.wait(10);
  EXPECT_EQ(fixture::company_master().get(DJM::JM_SWNO), 4);
  EXPECT_EQ(fixture::company_master().get(DJM::JM_HZKB), 1);
  EXPECT_EQ(fixture::list_entry()->get(SLS::LS_SWNO), 4);
  EXPECT_EQ(fixture::list_entry()->get(SLS::LS_HZKB), 1);

  jtest::open_entry(h);
  EXPECT_EQ(h.shows("I-SWNO"), "10");                     // the highest key of the whole journal
  h.click("SWITCH-KAKUNIN");
  for (auto [f, v] : {std::pair{"I-DATE", "20240415"}, {"I-KAR1", "734"}, {"I-KINGK", "5"}, {"I-KAS1", "100"},
                      {"I-TKNO", ""}, {"I-TEKI", ""}})
    step(h, f, v);
  h.frame_close("HRB010");
  EXPECT_EQ(fixture::company_master().get(DJM::JM_SWNO), 10);
  EXPECT_EQ(fixture::company_master().get(DJM::JM_HZKB), 0);
  EXPECT_EQ(fixture::list_entry()->get(SLS::LS_SWNO), 10);
  EXPECT_EQ(fixture::list_entry()->get(SLS::LS_HZKB), 0);
}

// Slip 0 means no slip: once slip 99999 is in use a new slip cannot be numbered, and the line is
// refused instead of being stored as slip 00000.
TEST(SlipNumbers, UsedUp) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::put_postings({fixture::posting(0, 99999, 0, 0, 734000, 100000, 1, 20240301),
                       fixture::posting(1, 99999, 0, 0, 100000, 734000, 1, 20240301)});
  jtest::open_entry(h);
  EXPECT_EQ(h.shows("I-SWNO"), "");
  h.click("SWITCH-KAKUNIN");
  for (auto [f, v] : {std::pair{"I-DATE", "20240415"}, {"I-KAR1", "734"}, {"I-KINGK", "5"}, {"I-KAS1", "100"},
                      {"I-TKNO", ""}})
    step(h, f, v);
  h.answer(IdOK);
  step(h, "I-TEKI", "");
  EXPECT_EQ(h.last_box_text(), "仕訳番号が99999に達したため、新しい仕訳は入力出来ません。");
  EXPECT_EQ(fixture::postings().size(), 2u);
  EXPECT_EQ(h.shows("I-KINGK"), "5");                     // the line stays
  EXPECT_EQ(jtest::focus(h), "I-DATE");
}

// A tax typed over the one worked out stands through a change of its entry that leaves what the
// tax is worked out from as it was: a new description, another credit account, a date of the
// same rate, Enter through every field.  A new amount, debit account, rate of the date or entry
// mode works the tax out again.  741 消耗品費 is taxed at 8 % until May and at 10 % from June.
TEST(TypedTax, StandsUntilWhatItIsWorkedOutFromChanges) {
  using Fields = std::vector<std::pair<const char*, const char*>>;
  struct Case {
    const char* what;
    Fields walk;          // from the loaded entry's date field, each field typed and completed
    std::int64_t tax;     // the tax posted by the change
    bool to_inclusive = false;   // F4 on the tax amount before it is completed
  };
  const auto walk = [](const char* date, const char* kar1, const char* amount, const char* kas1) {
    return Fields{{"I-DATE", date}, {"I-KAR1", kar1}, {"I-KINGK", amount}, {"I-KAS1", kas1},
                  {"I-TKNO", ""},   {"I-TEKI", "事務用品"}};
  };
  const Case cases[] = {
      {"Enter through, a new description", walk("", "", "", ""), 780},
      {"the description alone", {{"I-TEKI", "事務用品"}}, 780},
      {"another credit account", walk("", "", "", "102"), 780},
      {"a date of the same rate", walk("20240520", "", "", ""), 780},
      {"a date of another rate", walk("20240610", "", "", ""), 1000},
      {"another amount", walk("", "", "20000", ""), 1600},
      {"another debit account", walk("", "734", "", ""), 1000},
      {"tax included", walk("", "", "", ""), 740, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company({.taxation = 2, .entry = 2});
    DKM::Rec supplies = *fixture::account(741, 0);
    supplies.set(DKM::KM_YMD3, 20240601);
    fixture::put_account(supplies);
    jtest::open_entry(h);
    h.click("SWITCH-KAKUNIN");
    for (const auto& [f, v] : Fields{{"I-DATE", "20240415"}, {"I-KAR1", "741"}, {"I-KINGK", "10000"},
                                     {"I-KAS1", "100"}, {"I-TKNO", ""}, {"I-TEKI", "文具"}})
      step(h, f, v);
    ASSERT_EQ(h.shows("I-KINGKZR"), "800");
    step(h, "I-KINGKZR", "780");
    const auto tax_posted = [] {
      for (const DMT::Rec& p : fixture::postings())
        if (p.get_int(DMT::MT_KIND) == 0 && p.get_int(DMT::MT_LNSUB) == 1) return p.get_int(DMT::MT_AMOUNT);
      return std::int64_t{0};
    };
    ASSERT_EQ(tax_posted(), 780);

    h.key("F3");                                          // 修正
    step(h, "I-SWNO", "1");
    EXPECT_EQ(h.shows("I-KINGKZR"), "780");
    if (jtest::focus(h) != c.walk.front().first) h.focus(c.walk.front().first);
    for (const auto& [f, v] : c.walk) step(h, f, v);
    ASSERT_EQ(jtest::focus(h), "I-KINGKZR");
    if (c.to_inclusive) h.key("F4");
    step(h, "I-KINGKZR", "");
    // A credit side not checked again since the loading still takes its (empty) tax amount.
    if (jtest::focus(h) == "I-KINGKZS") step(h, "I-KINGKZS", "");
    EXPECT_EQ(h.shows("RWT-KENSU"), "1");
    EXPECT_EQ(tax_posted(), c.tax);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }
}

// A new entry: a tax typed over and left for the description stands when the focus comes back
// into it, and is posted as typed.
TEST(TypedTax, StandsWhenTheFocusComesBackToIt) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  jtest::open_entry(h);
  h.click("SWITCH-KAKUNIN");
  jtest::type_line(h);
  ASSERT_EQ(h.shows("I-KINGKZR"), "1,000");
  h.type("990");
  h.focus("I-TEKI");
  step(h, "I-TEKI", "出張旅費");
  EXPECT_EQ(h.shows("I-KINGKZR"), "990");
  step(h, "I-KINGKZR", "");
  EXPECT_EQ(fixture::describe(fixture::postings()[1]), "0-00001-00-1 127000/100000 990 tax 0 z 4320 sn 2/2 y0 f0");
}

// 入力完了 works each side's tax out for the line as it stands, whatever was left without Enter,
// unless the tax shown was typed over (or posted) for the amount, account, class and entry mode it
// now has.  Under 税抜入力, 759 雑費 12,345 against cash, 10 %: 1,234 on 127.  Before, a new line
// whose credit account came after its amount posted no tax, and a tax shown for another amount
// was posted as shown (a change to 20,000 posted 1,234).
TEST(TypedTax, CompletionWorksOutATaxNotTypedForWhatItStandsOn) {
  using Fields = std::vector<std::pair<const char*, const char*>>;
  struct Case {
    const char* what;
    const char* posted_tax;    // 修正 of entry 1 posted with this tax typed over ("" as worked out);
                               // nullptr: a new entry
    Fields entered;            // each field completed with Enter
    Fields typed;              // then each field typed, left without Enter, and 入力完了
    std::int64_t amount, tax;  // posted: the amount, its tax field and its tax line on 127
  };
  const Fields line = {{"I-DATE", "20240415"}, {"I-KAR1", "759"}, {"I-KINGK", "12345"}, {"I-KAS1", "100"}, {"I-TKNO", ""}};
  Fields through = line;
  through.emplace_back("I-TEKI", "雑費");
  const Case cases[] = {
      {"new, the description left without Enter", nullptr, line, {{"I-TEKI", "雑費"}}, 12345, 1234},
      {"new, every field typed without Enter", nullptr, {},
       {{"I-DATE", "20240415"}, {"I-KAR1", "759"}, {"I-KINGK", "12345"}, {"I-KAS1", "100"}}, 12345, 1234},
      {"new, a tax typed over", nullptr, through, {{"I-KINGKZR", "1200"}}, 12345, 1200},
      {"new, a tax typed over, then the amount", nullptr, through, {{"I-KINGKZR", "1200"}, {"I-KINGK", "20000"}}, 20000, 2000},
      {"修正, the amount", "", {}, {{"I-KINGK", "20000"}}, 20000, 2000},
      {"修正, the description", "", {}, {{"I-TEKI", "文具"}}, 12345, 1234},
      {"修正 of a tax typed over, the description", "1200", {}, {{"I-TEKI", "文具"}}, 12345, 1200},
      {"修正 of a tax typed over, the amount", "1200", {}, {{"I-KINGK", "20000"}}, 20000, 2000},
  };
  const auto posted = [] {
    std::tuple<std::int64_t, std::int64_t, std::int64_t> p{};
    for (const DMT::Rec& r : fixture::postings()) {
      if (r.get_int(DMT::MT_KIND) != 0) continue;
      if (r.get_int(DMT::MT_LNSUB) == 0) {
        std::get<0>(p) = r.get_int(DMT::MT_AMOUNT);
        std::get<1>(p) = r.get_int(DMT::MT_TAX_AMOUNT);
      } else if (r.get_int(DMT::MT_LNSUB) == 1 && r.get_int(DMT::MT_KMCD) == 127000) {
        std::get<2>(p) = r.get_int(DMT::MT_AMOUNT);
      }
    }
    return p;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company({.taxation = 2, .entry = 2});
    jtest::open_entry(h);
    h.click("SWITCH-KAKUNIN");
    if (c.posted_tax) {
      for (const auto& [f, v] : through) step(h, f, v);
      step(h, "I-KINGKZR", c.posted_tax);
      ASSERT_EQ(h.shows("NEW-KENSU"), "1");
      h.key("F3");                                        // 修正
      step(h, "I-SWNO", "1");
    }
    for (const auto& [f, v] : c.entered) step(h, f, v);
    for (const auto& [f, v] : c.typed) ASSERT_TRUE(h.type(f, v));
    h.click("B-KAKUNIN");
    EXPECT_EQ(h.shows(c.posted_tax ? "RWT-KENSU" : "NEW-KENSU"), "1");
    EXPECT_EQ(posted(), std::tuple(c.amount, c.tax, c.tax));
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }
}

// A stored entry whose date is changed keeps its side's class, worked out or chosen, and its tax
// while the new date lies in the same regime of the side's account; a date in another regime
// gives the side that regime's class and the tax of its rate, whether the change is completed
// (入力完了) right after the date's Enter, with the date typed and no Enter, or by Enter through
// every field.  The standard return counts the entry where its class puts it after each change.
// In 2019, the year whose 1 October took the models' accounts from 8 % to 10 %:
// - food bought for sale, 602 仕入金額, 800,000 on 11-15 at the reduced rate chosen with the picker
//   (3320, 64,000 in place of the account's 4320 and 80,000), which a date of 11-14 used to give
//   back to the account's class with the reduced rate's tax;
// - sundries, 759 雑費, 12,345 on 09-20 (2320, 987), whose date of 10-01 used to post 4320 with
//   987 in place of 1,234; and 35,000 on 10-15 (4320, 3,500), whose date of 09-30 used to post
//   2320 with 3,500 in place of 2,800;
// - postage stamps, 735 通信費, 3,000 on 10-01 chosen non-taxable with F3 (4380 in place of 4320
//   and 300), and the same chosen out of scope (4390): a class without a rate stays across the
//   regime date both ways, where a date of 09-30 used to give 2320 with 240, counted as a taxable
//   purchase at 8 %.
TEST(MovedEntry, KeepsItsClassInsideARegimeAndTakesTheRegimeOfItsNewDateAcrossOne) {
  using fixture::ByRate;
  enum class Done { AfterEnter, TypedOnly, EnterThrough };
  struct Move {
    const char* date;
    Done done;
    int zkbn;
    std::int64_t tax;
    ByRate purchases;
  };
  struct Story {
    const char* what;
    const char* date;
    const char* code;
    const char* amount;
    const char* worked;              // the tax worked out for the account
    const char* rate_picked;         // the rate chosen with the picker ("" none)
    const char* tax;                 // the tax posted
    std::vector<Move> moves;
    int kind_keys = 0;               // F3 pressed on the tax amount: 課税 → 免税 → 非課税 → 不課税
  };
  const Story stories[] = {
      {"food at the reduced rate chosen", "20191115", "602", "800000", "80,000", "3", "64,000",
       {{"20191114", Done::AfterEnter, 3320, 64000, {0, 0, 800000, 0}},
        {"20191113", Done::TypedOnly, 3320, 64000, {0, 0, 800000, 0}},
        {"20191112", Done::EnterThrough, 3320, 64000, {0, 0, 800000, 0}},
        {"20190930", Done::AfterEnter, 2320, 64000, {0, 800000, 0, 0}},
        {"20191115", Done::AfterEnter, 4320, 80000, {0, 0, 0, 800000}}}},
      {"sundries in September", "20190920", "759", "12345", "987", "", "987",
       {{"20191001", Done::AfterEnter, 4320, 1234, {0, 0, 0, 12345}},
        {"20190920", Done::AfterEnter, 2320, 987, {0, 12345, 0, 0}},
        {"20191001", Done::TypedOnly, 4320, 1234, {0, 0, 0, 12345}},
        {"20190930", Done::TypedOnly, 2320, 987, {0, 12345, 0, 0}},
        {"20191001", Done::EnterThrough, 4320, 1234, {0, 0, 0, 12345}},
        {"20190930", Done::EnterThrough, 2320, 987, {0, 12345, 0, 0}}}},
      {"sundries in October", "20191015", "759", "35000", "3,500", "", "3,500",
       {{"20190930", Done::AfterEnter, 2320, 2800, {0, 35000, 0, 0}}}},
      {"stamps chosen non-taxable", "20191001", "735", "3000", "300", "", "",
       {{"20190930", Done::AfterEnter, 4380, 0, {}},
        {"20191001", Done::AfterEnter, 4380, 0, {}},
        {"20190930", Done::TypedOnly, 4380, 0, {}},
        {"20191001", Done::EnterThrough, 4380, 0, {}}},
       2},
      {"stamps chosen out of scope", "20191001", "735", "3000", "300", "", "0",
       {{"20190930", Done::EnterThrough, 4390, 0, {}}, {"20191001", Done::TypedOnly, 4390, 0, {}}},
       3},
  };
  // The class of the debit posting and the amount of its tax line.
  const auto posted = [] {
    std::pair<std::int64_t, std::int64_t> p{};
    for (const DMT::Rec& r : fixture::postings())
      if (r.get_int(DMT::MT_KIND) == 0 && r.get_int(DMT::MT_LNSUB) == 0) p.first = r.get_int(DMT::MT_ZKBN);
      else if (r.get_int(DMT::MT_KIND) == 0 && r.get_int(DMT::MT_LNSUB) == 1) p.second = r.get_int(DMT::MT_AMOUNT);
    return p;
  };
  for (const Story& s : stories) {
    SCOPED_TRACE(s.what);
    testing::Harness h;
    fixture::make_company({.taxation = 2, .entry = 2, .year = 2019});
    jtest::open_entry(h);
    h.click("SWITCH-KAKUNIN");
    for (const auto& [f, v] : {std::pair{"I-DATE", s.date}, {"I-KAR1", s.code}, {"I-KINGK", s.amount}, {"I-KAS1", "100"},
                               {"I-TKNO", ""}, {"I-TEKI", "仕入"}})
      step(h, f, v);
    ASSERT_EQ(h.shows("I-KINGKZR"), s.worked);
    if (*s.rate_picked) {
      h.key("F2");
      ASSERT_EQ(h.active().name(), "TAXPICK");
      h.type("I-NO", s.rate_picked);
      h.key("Enter");
      ASSERT_EQ(h.active().name(), "HRB010");
    }
    for (int k = 0; k < s.kind_keys; ++k) h.key("F3");
    ASSERT_EQ(h.shows("I-KINGKZR"), s.tax);
    step(h, "I-KINGKZR", "");
    ASSERT_EQ(h.shows("NEW-KENSU"), "1");
    h.key("F3");                                          // 修正

    for (const Move& m : s.moves) {
      SCOPED_TRACE(m.date);
      step(h, "I-SWNO", "1");
      switch (m.done) {
        case Done::AfterEnter:
          step(h, "I-DATE", m.date);
          h.click("B-KAKUNIN");
          break;
        case Done::TypedOnly:
          h.type("I-DATE", m.date);
          h.click("B-KAKUNIN");
          break;
        case Done::EnterThrough:
          step(h, "I-DATE", m.date);
          for (const char* f : {"I-KAR1", "I-KINGK", "I-KAS1", "I-TKNO", "I-TEKI", "I-KINGKZR"}) step(h, f, "");
          if (jtest::focus(h) == "I-KINGKZS") step(h, "I-KINGKZS", "");
          break;
      }
      ASSERT_EQ(jtest::focus(h), "I-SWNO");               // the change posted
      EXPECT_EQ(posted(), (std::pair<std::int64_t, std::int64_t>{m.zkbn, m.tax}));
      EXPECT_EQ(fixture::return_figures().purchases, m.purchases);
    }
    EXPECT_EQ(h.shows("RWT-KENSU"), std::to_string(s.moves.size()));
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }
}

}  // namespace
}  // namespace hrb
