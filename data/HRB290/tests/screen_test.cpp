// The recovery screen on a company of the fixture: the three runs, the automatic start, the
// runs that stop, damaged files and their error files, the older fixed-asset master, and the
// other two editions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/file_ids.h"
#include "common/failure_text.h"
#include "common/unreadable.h"
#include "common/records/dks.h"
#include "common/records/dka.h"
#include "common/records/dks170.h"
#include "common/records/dkt.h"
#include "common/records/dtm.h"
#include "common/records/snr.h"
#include "common/records/hrb290_common_external_work.h"
#include "common/records/hrb290_recovery_result.h"
#include "data/common/recovery.h"
#include "whole/whole.h"
#include "runtime/decimal/decimal.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/rebuild.h"
#include "runtime/files/running_lock.h"
#include "runtime/files/tests/hot_journal.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/files/tests/read_only_folder.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"
#include "testing/company/tests/remedy.h"

namespace hrb {
namespace {

using form::box::IdOK;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

using W = HRB290_COMMON_EXTERNAL_WORK;

// What a run that changed what the account totals are worked from, and did not end its
// aggregation, leaves told: the totals are ⑧'s to work again.
constexpr const char* kBehind =
    "「⑧ 残高再集計」の集計が終わっていないため、科目の残高が仕訳から集計し直されていません。"
    "データメニューの「⑧ 残高再集計」で「復旧/集計 [F6]」を行ってください。";

std::string bytes_of(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void put_bytes(const std::filesystem::path& p, const std::string& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << b;
}

class Hrb290 : public ::testing::Test {
 protected:
  testing::Harness h;
  common::FileIds ids;

  void SetUp() override {
    fixture::make_company();
    shared::record<W>().set(W::AUTO_RUN_FLAG, 0);
  }
  std::filesystem::path host(std::string_view fid) {
    std::string name(text::rtrim(ids.fget_prc(fid)));
    for (char& c : name)
      if (c == '\\') c = '/';
    return h.path(name);
  }
  // Slips 1 and 2, both postings of slip 1 stored under damaged keys with their bytes whole: the
  // postings as they were.
  std::vector<DMT::Rec> slip_one_under_damaged_keys() {
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                   {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500}});
    std::vector<DMT::Rec> before = fixture::postings();
    store_under("DMT ", "000001000", "000071000");
    store_under("DMT ", "100001000", "100081000");
    return before;
  }
  // Whole lines of the fixture's accounts, plus postings that cannot stay, and totals out of step.
  void journal_to_mend() {
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                   {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500}});
    fixture::put_postings({fixture::posting(0, 3, 0, 0, 100000, 501000, 700, 20240601),       // no partner
                           fixture::posting(0, 4, 0, 0, 100000, 999999, 800, 20240601),       // no account
                           fixture::posting(1, 4, 0, 0, 999999, 100000, 800, 20240601)});
    DKM::Rec a = *fixture::account(501, 0);
    a.set(DKM::KM_TTKS.at(4), 1);
    fixture::put_account(a);
  }
  // The first posting's bytes changed in the store, its keys not: the rebuild cannot restore it.
  // Every stored image of it is changed: the record and the copies the journal's keys keep.
  void damage_first_posting() {
    const std::filesystem::path mt = host("DMT ");
    std::string b = bytes_of(mt);
    const DMT::Rec victim = fixture::postings().front();
    const std::string image(victim.data(), 100);
    std::size_t at = b.find(image);
    ASSERT_NE(at, std::string::npos);
    for (; at != std::string::npos; at = b.find(image, at + 1)) b[at + 1] = '7';
    put_bytes(mt, b);
  }
 public:
  // The mark a rebuild that lost records from pages it could not read leaves in the file's own table.
  void mark_lost(std::string_view fid) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(host(fid).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO hrb_meta(name, value) VALUES('lost', '1')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(db);
  }
  // The key the file stores a record under (its bytes: `key`) damaged to `stored`, the record's
  // bytes and its alternate keys' entries as they were.
  void store_under(std::string_view fid, const std::string& key, const std::string& stored) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(host(fid).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE hrb_rec SET k0 = ?2 WHERE k0 = ?1", -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_blob(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_blob(st, 2, stored.data(), static_cast<int>(stored.size()), SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
  }

 protected:
  // The start's own run after an abnormal end: the recovery owed, the screen opened with its flag,
  // `boxes` boxes answered OK; the texts of the boxes it showed.
  std::vector<std::string> automatic(int boxes) {
    shared::record<HRB290_RECOVERY_RESULT>().set(HRB290_RECOVERY_RESULT::RECOVERY_PENDING, 1);
    shared::record<W>().set(W::AUTO_RUN_FLAG, 1);
    shared::record<W>().set(W::AUTO_RUN_REASON, 1);
    const std::size_t before = h.boxes().size();
    if (h.open("HRB290.DLL", "HRB290") < 0) return {"(not opened)"};
    for (int i = 0; i < boxes; ++i) h.answer(IdOK);
    h.wait(200);
    std::vector<std::string> texts;
    const auto all = h.boxes();
    for (std::size_t i = before; i < all.size(); ++i) texts.push_back(to_utf8(all[i]->text));
    return texts;
  }
  int pending() { return static_cast<int>(shared::record<HRB290_RECOVERY_RESULT>().get_int(HRB290_RECOVERY_RESULT::RECOVERY_PENDING)); }
  void close_screen() {
    if (h.is_open("HRB290")) h.click("PF12");
  }
  // Clicks a key that runs, answers `boxes` boxes OK (`during_last` runs while the last one is
  // shown) and returns the texts of the boxes the run showed.
  std::vector<std::string> run(std::string_view key, int boxes, std::function<void()> during_last = {}) {
    const std::size_t before = h.boxes().size();
    for (int i = 0; i < boxes; ++i) h.answer(IdOK, i == boxes - 1 ? during_last : std::function<void()>{});
    h.click(key);
    std::vector<std::string> texts;
    const auto all = h.boxes();
    for (std::size_t i = before; i < all.size(); ++i) texts.push_back(to_utf8(all[i]->text));
    return texts;
  }
};

TEST_F(Hrb290, AggregateOnlyMendsTheJournalAndTheTotalsAndClosesWithTheCounts) {
  journal_to_mend();
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_FALSE(h.control("START-TIMER").active());
  std::string gsuu1, gsuu2, msg;
  const auto boxes = run("PF3", 1, [&] {
    gsuu1 = h.shows("GSUU1");
    gsuu2 = h.shows("GSUU2");
    msg = h.shows("MSGBOX2");
  });
  // The box says what went, not a success.
  EXPECT_THAT(boxes, ::testing::ElementsAre("集計処理を終了しました。不正仕訳 2 件を削除しました。\r伝票番号 3 4"));
  EXPECT_EQ(msg, "集計処理完了");
  EXPECT_EQ(gsuu1, "2");        // four postings booked, shown halved
  EXPECT_EQ(gsuu2, "2");
  EXPECT_FALSE(h.is_open("HRB290"));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  EXPECT_EQ(fixture::postings().size(), 4u);
  // The list entry carries the company master's fields.
  const SLS::Rec ls = *fixture::list_entry();
  EXPECT_EQ(ls.get(SLS::LS_JCOD), fixture::company_master().get(DJM::JM_JCOD));
  EXPECT_EQ(ls.get(SLS::LS_KMYMD), 20241231);
}

// The closing box of a run that aggregates: a success only when no posting was deleted; else how
// many went and the slips they were of, ten by number and the rest counted.
TEST_F(Hrb290, TheClosingBoxTellsWhatWasDeleted) {
  struct Case {
    const char* what;
    int lone_slips;            // slips 11, 12 ... each with one posting without partner
    const char* key;
    std::string box;
  };
  const Case cases[] = {
      {"nothing deleted", 0, "PF3", "集計処理を正常終了しました"},
      {"nothing deleted, recovered too", 0, "PF6", "復旧・集計処理を正常終了しました"},
      {"one slip", 1, "PF3", "集計処理を終了しました。不正仕訳 1 件を削除しました。\r伝票番号 11"},
      {"twelve slips: ten named", 12, "PF6",
       "復旧・集計処理を終了しました。不正仕訳 12 件を削除しました。\r伝票番号 11 12 13 14 15 16 17 18 19 20 ほか 2 伝票"},
  };
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DMT::Rec> lone;
    for (int i = 0; i < c.lone_slips; ++i)
      lone.push_back(fixture::posting(1, 11 + i, 0, 0, 501000, 100000, 5, 20240601));
    fixture::put_postings(lone);
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run(c.key, 1), ::testing::ElementsAre(c.box));
    EXPECT_EQ(fixture::postings().size(), 2u);
  }
}

TEST_F(Hrb290, TheAutomaticStartRunsOnceAndAKeyBeforeItStopsIt) {
  journal_to_mend();
  shared::record<HRB290_RECOVERY_RESULT>().set(HRB290_RECOVERY_RESULT::RECOVERY_PENDING, 1);
  shared::record<W>().set(W::AUTO_RUN_FLAG, 1);
  shared::record<W>().set(W::AUTO_RUN_REASON, 2);
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_EQ(shared::record<W>().get_int(W::AUTO_RUN_FLAG), 0);
  EXPECT_EQ(shared::record<W>().get_int(W::AUTO_RUN_REASON), 2);
  EXPECT_TRUE(h.control("START-TIMER").active());
  h.answer(IdOK);
  h.wait(200);
  EXPECT_EQ(h.last_box_text(), "復旧・集計処理を終了しました。不正仕訳 2 件を削除しました。\r伝票番号 3 4");
  EXPECT_FALSE(h.is_open("HRB290"));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  EXPECT_EQ(shared::record<HRB290_RECOVERY_RESULT>().get_int(HRB290_RECOVERY_RESULT::RECOVERY_PENDING), 0);

  // A key pressed before the tick: its run stops the timer, no second run follows.
  shared::record<W>().set(W::AUTO_RUN_FLAG, 1);
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  h.clear_trace();
  run("PF4", 1);
  EXPECT_EQ(h.last_box_text(), "復旧処理を正常終了しました");
  h.wait(1000);
  EXPECT_EQ(h.boxes().size(), 1u);
}

TEST_F(Hrb290, TheSaveKeyOpensTheSaveScreen) {
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  h.key("F5");
  ASSERT_TRUE(h.is_open("HRB250"));
  EXPECT_FALSE(h.screen("HRB290").enabled());
  h.frame_close("HRB250");
  EXPECT_TRUE(h.screen("HRB290").enabled());
}

TEST_F(Hrb290, RunsThatStop) {
  // No current company: the message, and the screen closes.
  fixture::no_company();
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  run("PF6", 1);
  EXPECT_EQ(h.last_box_text(), "選択されてる事業所がありません。");
  EXPECT_FALSE(h.is_open("HRB290"));

  // No account master, nothing saying it held accounts (no posting, no slip number, no account's
  // descriptions): its status beside the caption, the keys enabled again, the screen open.  With
  // postings that name its accounts it is a file gone, told with what brings it back, nothing
  // changed.  A second run on the same screen succeeds once the file is back.
  fixture::set_current(1);
  const std::string descriptions = bytes_of(host("DTK "));
  fixture::write_file(DTK::decl("DTK"), "DTK ", std::vector<DTK::Rec>{});
  const std::filesystem::path km = host("DKM "), moved = km.string() + ".away";
  std::filesystem::rename(km, moved);
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  h.click("PF3");
  EXPECT_TRUE(h.is_open("HRB290"));
  EXPECT_EQ(h.shows("MSGBOX2"), "科目マスタＯＰＥＮ中にエラーが発生しました");
  EXPECT_EQ(h.shows("GERRSTS"), "35");
  EXPECT_TRUE(h.control("GERRMSG").visible());
  EXPECT_TRUE(h.control("PF3").enabled());
  close_screen();
  put_bytes(host("DTK "), descriptions);
  std::filesystem::rename(moved, km);
  journal_to_mend();
  std::filesystem::rename(km, moved);
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_THAT(run("PF3", 2), ::testing::ElementsAre("「⑧ 残高再集計」では元に戻せないファイルがあるため、集計を行いません。科目の残高も仕訳も変えていません。\r"
                                                    "科目マスタ（D0001KM.DAT）がありませんが、元帳データに仕訳があります（伝票番号 1 2 3 4）。"
                                                    "保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。",
                                                    "データに異常があります"));
  EXPECT_TRUE(h.is_open("HRB290"));
  EXPECT_EQ(h.shows("MSGBOX2"), "元に戻せないファイルがあるため中止しました");
  EXPECT_TRUE(h.control("PF3").enabled());
  std::filesystem::rename(moved, km);
  run("PF3", 1);
  EXPECT_EQ(h.last_box_text(), "集計処理を終了しました。不正仕訳 2 件を削除しました。\r伝票番号 3 4");
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());

  // A sub-account without its main account, posted to or not, would drop out of the roll-up:
  // refused before anything is decided, at every run, with the main account to register again;
  // nothing changed.
  DKM::Rec stray = *fixture::account(100, 0);
  stray.set(DKM::KM_SYCD, 997);
  stray.set(DKM::KM_GBCD, 997);
  stray.set(DKM::KM_HJCD, 1);
  fixture::put_account(stray);
  {
    DKM::Rec b = *fixture::account(501, 0);
    b.set(DKM::KM_TTKS.at(4), 1);
    fixture::put_account(b);
  }
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  const std::string orphan = "主科目のない補助科目があるため、集計を行いません。仕訳は削除していません。\r科目 997-001\r"
                             "設定メニューの「④ 科目台帳」で主科目 997-000 を登録し直してから、もう一度「⑧ 残高再集計」を行ってください。";
  EXPECT_THAT(run("PF3", 2), ::testing::ElementsAre(orphan, "データに異常があります"));
  EXPECT_EQ(fixture::account(501, 0)->get(DKM::KM_TTKS.at(4)), 1);
  fixture::put_postings({fixture::posting(0, 9, 0, 0, 997001, 501000, 300, 20240601), fixture::posting(1, 9, 0, 0, 501000, 997001, 300, 20240601)});
  DKM::Rec a = *fixture::account(501, 0);
  a.set(DKM::KM_TTKS.at(4), 1);
  fixture::put_account(a);
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  const auto boxes = run("PF3", 2);
  EXPECT_THAT(boxes, ::testing::ElementsAre(orphan, "データに異常があります"));
  EXPECT_EQ(h.shows("MSGBOX2"), "元帳データ科目検査・集計中にエラーが発生しました");
  EXPECT_EQ(fixture::account(501, 0)->get(DKM::KM_TTKS.at(4)), 1);
}

// A posting whose stored bytes no longer agree with its keys is set aside, then made again from
// the other posting of its pair: nothing of its slip is deleted, and its note stays; the postings
// that cannot stay go with their slips named.  One whose bytes are whole under a stored key that
// was damaged, its own key free and agreeing with its pair's other posting, goes back under it as
// it was.  The run is not told a success (a record went to the error file); the next one is.
TEST_F(Hrb290, APostingSetAsideIsMadeAgainFromItsPartner) {
  for (const bool stored_key : {false, true}) {
    SCOPED_TRACE(stored_key ? "the key it is stored under damaged" : "its bytes damaged");
    fixture::make_company();
    journal_to_mend();
    fixture::put_sticky_note(1, "確認");
    const DMT::Rec victim = fixture::postings().front();
    if (stored_key) store_under("DMT ", std::string(victim.data() + 14, 9), "000001090");
    else damage_first_posting();

    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF6", 3),
                ::testing::ElementsAre("元帳データの読めないレコード 1 件を .\\DATA\\ERROR-FL.001 に退避しました。",
                                       stored_key ? "元帳データの保存されたキーが壊れていたレコード（伝票番号 1）を、レコードの中身が示すキーに戻しました。"
                                                  : "元帳データの読めなかった仕訳を、同じ行の相手側の仕訳から作り直しました。\r伝票番号 1\r"
                                                    "単行仕訳または振替伝票で、この伝票の税区分と金額を確かめてください。",
                                       "復旧・集計処理を終了しました。不正仕訳 2 件を削除しました。\r伝票番号 3 4"));
    EXPECT_FALSE(h.is_open("HRB290"));
    EXPECT_TRUE(h.exists("DATA/ERROR-FL.001"));
    EXPECT_FALSE(h.exists("DATA/ERROR-FL.DAT"));
    const std::vector<DMT::Rec> left = fixture::postings();
    ASSERT_EQ(left.size(), 4u);
    const DMT::Rec& made = left.front();
    for (const auto& f : {DMT::MT_KMCD, DMT::MT_SWDT, DMT::MT_TKMC}) EXPECT_EQ(made.get_int(f), victim.get_int(f)) << f.name;
    EXPECT_EQ(made.get(DMT::MT_AMOUNT), victim.get(DMT::MT_AMOUNT));
    EXPECT_EQ(std::string(made.data() + 14, 9), std::string(victim.data() + 14, 9));
    if (stored_key) {
      EXPECT_EQ(std::string(made.data(), DMT::kSize), std::string(victim.data(), DMT::kSize));
    }
    EXPECT_EQ(fixture::sticky_note(1), "確認");
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF6", 1), ::testing::ElementsAre("復旧・集計処理を正常終了しました"));
    std::filesystem::remove(h.path("DATA/ERROR-FL.001"));
  }
}

// A posting or an account stored under another key than its bytes say, the file's order rising
// all the same (the key's last digits damaged): the aggregate-only run, which rebuilds nothing,
// never takes it for a record in its place (the posting would be paired and booked while no read
// by its key finds it): it stops before anything is written, the file told with the run that
// rebuilds it.  That run sets it aside and is no success: a posting it makes again from its
// partner, the next aggregate-only run ends whole; an account it names to register again.
TEST_F(Hrb290, ARecordStoredUnderAnotherKeyStopsTheAggregateOnlyRun) {
  struct Case {
    const char* what;
    std::string_view fid;
    const char* key;
    const char* stored;
    const char* told;
    bool made_again;
  } cases[] = {
      {"a posting", "DMT ", "000001000", "000001090", "元帳データ（D0001MT.DAT）が読めません（ｺｰﾄﾞ=92）。\r「復旧/集計 [F6]」で復旧してください。", true},
      {"an account", "DKM ", "501000", "501009", "科目マスタ（D0001KM.DAT）が読めません（ｺｰﾄﾞ=92）。\r「復旧/集計 [F6]」で復旧してください。", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::make_company();
    journal_to_mend();
    store_under(c.fid, c.key, c.stored);
    const std::string journal = bytes_of(host("DMT ")), accounts = bytes_of(host("DKM "));
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF3", 2), ::testing::ElementsAre(c.told, "データに異常があります"));
    EXPECT_EQ(bytes_of(host("DMT ")), journal);
    EXPECT_EQ(bytes_of(host("DKM ")), accounts);
    const auto boxes = run("PF6", 4);
    ASSERT_FALSE(boxes.empty());
    EXPECT_THAT(boxes.back(), Not(::testing::HasSubstr("正常終了")));
    close_screen();
    if (c.made_again) {
      ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
      EXPECT_THAT(run("PF3", 1), ::testing::ElementsAre("集計処理を正常終了しました"));
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    }
    h.drop_answers();
    std::filesystem::remove(h.path("DATA/ERROR-FL.001"));
  }
}

// A line's own posting made again from its partner takes the class and the tax its side's tax line
// carries, and without one no class: the class its account would give is no class the pair
// carried (the box asks for the class to be checked).
TEST_F(Hrb290, APostingMadeAgainTakesOnlyTheClassItsPairCarried) {
  for (const bool tax_line : {false, true}) {
    SCOPED_TRACE(tax_line ? "its side's tax line there" : "no tax line");
    fixture::make_company();
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
    if (tax_line) {
      DMT::Rec debit = fixture::posting(0, 1, 0, 2, 100000, 311000, 1000, 20240415);
      DMT::Rec credit = fixture::posting(1, 1, 0, 2, 311000, 100000, 1000, 20240415);
      for (DMT::Rec* p : {&debit, &credit}) p->set(DMT::MT_ZKBN, 1022);
      fixture::put_postings({debit, credit});
    }
    DMT::Rec sales = fixture::postings()[tax_line ? 2 : 1];
    ASSERT_EQ(std::string(sales.data() + 14, 9), "100001000");
    fixture::cut_record("DMT ", "100001000", 10);
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    run("PF6", 3);
    const std::vector<DMT::Rec> now = fixture::postings();
    const auto made = std::find_if(now.begin(), now.end(), [](const DMT::Rec& p) { return std::string(p.data() + 14, 9) == "100001000"; });
    ASSERT_NE(made, now.end());
    EXPECT_EQ(made->get_int(DMT::MT_KMCD), 501000);
    EXPECT_EQ(made->get_int(DMT::MT_ZKBN), tax_line ? 1022 : 0);
    EXPECT_EQ(made->get_int(DMT::MT_TAX_AMOUNT), tax_line ? 1000 : 0);
    std::filesystem::remove(h.path("DATA/ERROR-FL.001"));
  }
}

// Both postings of a slip's line set aside: nothing of the line is left to make them again from.
// The run names the slip (and the line, where the slip has other lines left) with the date and
// the amount their kept bytes still give, and asks whether it has been typed again (No the
// default): until the user says so, every run tells it again and is no success, and the company
// stays not whole; a Yes ends it for good.
TEST_F(Hrb290, ASlipOfWhichNothingIsLeftIsToldUntilTheUserSaysItIsTypedAgain) {
  struct Case {
    const char* what;
    std::vector<fixture::Entry> slips;
    std::vector<std::pair<const char*, std::size_t>> cut;   // the postings cut, and how many bytes of each stay
    const char* told;                                      // what is named of what is gone
  };
  const Case cases[] = {
      {"a slip of one line, cut to its first bytes",
       {{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}},
       {{"000001000", 10}, {"100001000", 10}},
       "伝票番号 1 は、伝票のどの仕訳も残っていません。"},
      {"one line of a slip of three, its date and amount still readable",
       {{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000, .line = 1},
        {.slip = 1, .date = 20240415, .debit = 734000, .credit = 100000, .amount = 2500, .line = 2},
        {.slip = 1, .date = 20240415, .debit = 734000, .credit = 501000, .amount = 700, .line = 3}},
       {{"000001020", 60}, {"100001020", 60}},
       "伝票番号 1 は、2 行目の仕訳が残っていません（日付 2024/04/15、借方 734-000 貸方 100-000 金額 2,500）。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::make_company();
    fixture::post(c.slips);
    fixture::post({{.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500}});
    const std::size_t kept = fixture::postings().size() - 2;
    for (const auto& [key, bytes] : c.cut) fixture::cut_record("DMT ", key, bytes);
    const std::string gone = std::string("元帳データの読めなかったレコード（伝票番号 1）のうち、") + c.told;
    const std::string question = gone + "\r\rこの伝票（行）を単行仕訳または振替伝票で入力し直しましたか？\r"
                                        "「はい」と答えると、この仕訳は復旧できていないものとして数えなくなります。";
    const std::string left = "復旧・集計処理を終了しました。" + gone +
                             "単行仕訳または振替伝票で入力し直してから、もう一度「⑧ 残高再集計」を行い、入力し直したことを「はい」で答えてください。";
    // Told, and asked: No.
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    const std::size_t before = h.boxes().size();
    h.answer(IdOK);
    // Asked under the caption of the run's last step, never under the run's completion.
    h.answer(form::box::IdNo, [this] { EXPECT_NE(h.shows("MSGBOX2"), "復旧・集計処理完了"); });
    h.answer(IdOK);
    h.click("PF6");
    std::vector<std::string> told;
    for (std::size_t i = before; i < h.boxes().size(); ++i) told.push_back(to_utf8(h.boxes()[i]->text));
    EXPECT_THAT(told, ::testing::ElementsAre("元帳データの読めないレコード 2 件を .\\DATA\\ERROR-FL.001 に退避しました。", question, left));
    EXPECT_EQ(fixture::postings().size(), kept);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    // Every later run tells it again, and the company is not whole for the runs that carry it.
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    h.answer(form::box::IdNo);
    h.answer(IdOK);
    h.click("PF6");
    EXPECT_EQ(h.last_box_text(), left);
    common::FileIds ids;
    const recovery::NotWhole w = recovery::not_whole(ids);
    EXPECT_THAT(w.texts(), ::testing::Contains(::testing::HasSubstr(sj(gone))));
    // Typed again under a number of its own, and said so: ended, the run and the next whole.
    fixture::post({{.slip = 3, .date = 20240415, .debit = 734000, .credit = 100000, .amount = 2500}});
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    h.answer(form::box::IdYes);
    h.answer(IdOK);
    h.click("PF6");
    EXPECT_EQ(h.last_box_text(), "復旧・集計処理を正常終了しました");
    EXPECT_TRUE(recovery::not_whole(ids).whole());
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF6", 1), ::testing::ElementsAre("復旧・集計処理を正常終了しました"));
    std::filesystem::remove(h.path("DATA/ERROR-FL.001"));
  }
}

// Slips of which nothing is left, few enough for the boxes to name each: each is asked about on
// its own, so that the one the user has typed again is ended by its Yes and the others stay
// named, asked about at the next run and not whole.  More slips than the boxes name are asked
// about once, and one Yes ends them all.
TEST_F(Hrb290, EachSlipOfWhichNothingIsLeftIsAskedAboutOnItsOwnWhileTheyAreFew) {
  const auto slips_cut = [](int n) {
    std::vector<fixture::Entry> slips;
    for (int i = 1; i <= n; ++i) slips.push_back({.slip = i, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 1000});
    fixture::post(slips);
    for (int i = 1; i <= n; ++i)
      for (const char side : {'0', '1'}) {
        char key[10];
        std::snprintf(key, sizeof key, "%c%05d000", side, i);
        fixture::cut_record("DMT ", key, 10);
      }
  };
  const auto slip = [](const std::string& n) { return "伝票番号 " + n + " は、伝票のどの仕訳も残っていません。"; };
  const auto question = [](const std::string& named, const std::string& said) {
    return "元帳データの読めなかったレコード（" + named + "）のうち、" + said +
           "\r\rこの伝票（行）を単行仕訳または振替伝票で入力し直しましたか？\r「はい」と答えると、この仕訳は復旧できていないものとして数えなくなります。";
  };
  const auto pf6 = [&](std::vector<int> answers) {
    for (const int a : answers) h.answer(a);
    const std::size_t before = h.boxes().size();
    h.click("PF6");
    std::vector<std::string> told;
    for (std::size_t i = before; i < h.boxes().size(); ++i) told.push_back(to_utf8(h.boxes()[i]->text));
    return told;
  };
  using form::box::IdNo;
  using form::box::IdYes;
  {
    SCOPED_TRACE("three slips, the first typed again");
    slips_cut(3);
    const std::string left = "元帳データの読めなかったレコード（伝票番号 2 3）のうち、" + slip("2") + slip("3") +
                             "単行仕訳または振替伝票で入力し直してから、もう一度「⑧ 残高再集計」を行い、入力し直したことを「はい」で答えてください。";
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(pf6({IdOK, IdYes, IdNo, IdNo, IdOK}),
                ::testing::ElementsAre("元帳データの読めないレコード 6 件を .\\DATA\\ERROR-FL.001 に退避しました。",
                                       question("伝票番号 1", slip("1")), question("伝票番号 2", slip("2")),
                                       question("伝票番号 3", slip("3")), "復旧・集計処理を終了しました。" + left));
    EXPECT_THAT(recovery::not_whole(ids).texts(), ::testing::ElementsAre(sj(left)));
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(pf6({IdNo, IdNo, IdOK}), ::testing::ElementsAre(question("伝票番号 2", slip("2")), question("伝票番号 3", slip("3")),
                                                                  "復旧・集計処理を終了しました。" + left));
    EXPECT_THAT(recovery::not_whole(ids).texts(), ::testing::ElementsAre(sj(left)));
    std::filesystem::remove(h.path("DATA/ERROR-FL.001"));
  }
  {
    SCOPED_TRACE("more slips than the boxes name");
    fixture::make_company();
    slips_cut(recovery::kNamed + 1);
    std::string said;
    for (std::size_t i = 1; i <= recovery::kNamed + 1; ++i) said += slip(std::to_string(i));
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    const auto told = pf6({IdOK, IdYes, IdOK});
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[1], question("伝票番号 1 2 3 4 5 6 7 8 9 10 ほか 1 伝票", said));
    EXPECT_EQ(told[2], "復旧・集計処理を終了しました。");   // the run that set them aside
    EXPECT_TRUE(recovery::not_whole(ids).whole());
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(pf6({IdOK}), ::testing::ElementsAre("復旧・集計処理を正常終了しました"));
    std::filesystem::remove(h.path("DATA/ERROR-FL.001"));
  }
}

// An account master cut to half its size: the rebuild tells what it lost, and no posting of the
// accounts it no longer has is deleted, in that run or any later one: the accounts the postings
// name are told, with their slips.
TEST_F(Hrb290, ALostPartOfTheAccountMasterStopsTheAggregationForGood) {
  journal_to_mend();
  const std::size_t postings = fixture::postings().size();
  const std::filesystem::path km = host("DKM ");
  std::string b = bytes_of(km);
  ASSERT_GT(b.size(), 4u * 8192);
  b.resize(b.size() / 8192 / 2 * 8192);
  put_bytes(km, b);

  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  auto boxes = run("PF6", 3);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_THAT(boxes[0], ::testing::MatchesRegex("科目マスタは [0-9]+ ページが読めません。失われたレコードは [0-9]+ 件です。"));
  EXPECT_THAT(boxes[1], ::testing::StartsWith("科目マスタに読めなかった科目があるため、集計を行いません。仕訳は削除していません。\r科目 "));
  EXPECT_EQ(boxes[2], "データに異常があります");
  EXPECT_EQ(fixture::postings().size(), postings);
  EXPECT_TRUE(h.is_open("HRB290"));
  const std::string refusal = boxes[1];
  boxes = run("PF3", 2);
  EXPECT_THAT(boxes, ::testing::ElementsAre(refusal, "データに異常があります"));
  EXPECT_EQ(fixture::postings().size(), postings);
}

// A journal of another layout (its stored declaration another record length) still does not open
// with the journal's after its rebuild: kept as it is, every record in it, told, and nothing is
// aggregated on it.  (The older program replaced such a file with an empty one.)
TEST_F(Hrb290, AJournalThatStillDoesNotOpenAfterItsRebuildIsKept) {
  journal_to_mend();
  const files::FileDecl other{"DMT", 90, {files::KeyDecl{{{14, 9}}, false}}};
  {
    files::KeyedFile f(other);
    ASSERT_EQ(f.open(ids.fget_prc("DMT "), files::OpenMode::Output), files::status::kOk);
    for (int i = 1; i <= 3; ++i) {
      std::string r(90, ' ');
      std::snprintf(r.data() + 14, 10, "0%05d000", i);
      ASSERT_EQ(f.write(r.data()), files::status::kOk);
    }
    ASSERT_EQ(f.close(), files::status::kOk);
  }
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_THAT(run("PF6", 3), ::testing::ElementsAre("元帳データは復旧後も開けないため、置き換えずにそのまま残しました。",
                                                    "復旧できないレコードがあるため、集計を行いません。", "データに異常があります"));
  files::KeyedFile f(other);
  ASSERT_EQ(f.open(ids.fget_prc("DMT "), files::OpenMode::Input), files::status::kOk);
  std::string r(90, ' ');
  int n = 0;
  while (f.read_next(r.data()).ok()) ++n;
  files::ignore(f.close(), "read only");
  EXPECT_EQ(n, 3);
}

TEST_F(Hrb290, AnOlderFixedAssetMasterIsConvertedWhole) {
  const std::string path = ids.fget_prc("DKS ");
  {
    files::KeyedFile old(DKS170::decl());
    ASSERT_EQ(old.open(path, files::OpenMode::Output), files::status::kOk);
    for (const char* key : {"1010001", "1010002", "2020001"}) {
      DKS170::Rec r;
      std::memset(r.data(), 'x', r.size());
      std::memcpy(r.data(), key, 7);
      ASSERT_EQ(old.write(r), files::status::kOk);
    }
    ASSERT_EQ(old.close(), files::status::kOk);
  }
  shared::record<W>().set(W::AUTO_RUN_FLAG, 1);
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  h.answer(IdOK);
  h.wait(200);
  EXPECT_EQ(h.last_box_text(), "復旧・集計処理を正常終了しました");
  files::KeyedFile ks(DKS::decl());
  ASSERT_EQ(ks.open(path, files::OpenMode::Input), files::status::kOk);
  DKS::Rec r;
  std::vector<std::string> keys;
  while (ks.read_next(r).ok()) {
    keys.emplace_back(r.data(), 7);
    EXPECT_EQ(std::string(r.data() + 7, 163), std::string(163, 'x'));
    EXPECT_EQ(std::string(r.data() + 170, 2), "  ");
    EXPECT_EQ(r.get_int(DKS::KS_KAITEIKAGAK), 0);
    EXPECT_EQ(std::string(r.data() + 178, 12), std::string(12, ' '));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"1010001", "1010002", "2020001"}));
  EXPECT_FALSE(std::filesystem::exists(host("DKS ").string() + ".new"));
}

// Every amount of a converted record is a packed number a reader can take: the old record's
// amounts keep their values (negative ones too), the revised value the older layout lacks is zero.
TEST_F(Hrb290, EveryAmountOfAConvertedRecordIsAPackedValue) {
  const std::string path = ids.fget_prc("DKS ");
  std::vector<std::pair<files::FieldInfo, std::int64_t>> cases;
  for (const files::FieldInfo& f : DKS170::kFields)
    if (f.kind == files::Kind::Packed) {
      const auto i = static_cast<std::int64_t>(cases.size());
      // A different amount in each field, every other one negative, the first the largest of 11 digits.
      cases.emplace_back(f, i == 0 ? 99999999999 : (i % 2 ? -1 : 1) * 1234567 * (i + 1));
    }
  ASSERT_EQ(cases.size(), 13u);
  {
    files::KeyedFile old(DKS170::decl());
    ASSERT_EQ(old.open(path, files::OpenMode::Output), files::status::kOk);
    DKS170::Rec r;
    std::memset(r.data(), '0', r.size());
    std::memcpy(r.data(), "1010001", 7);
    for (const auto& [f, amount] : cases) files::Packed(f.name, f.off, f.digits).set(r.data(), amount);
    ASSERT_EQ(old.write(r), files::status::kOk);
    ASSERT_EQ(old.close(), files::status::kOk);
  }
  cases.emplace_back(DKS::KS_KAITEIKAGAK, 0);
  shared::record<W>().set(W::AUTO_RUN_FLAG, 1);
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  h.answer(IdOK);
  h.wait(200);
  EXPECT_EQ(h.last_box_text(), "復旧・集計処理を正常終了しました");
  files::KeyedFile ks(DKS::decl());
  ASSERT_EQ(ks.open(path, files::OpenMode::Input), files::status::kOk);
  DKS::Rec r;
  ASSERT_EQ(ks.read_next(r), files::status::kOk);
  int packed = 0;
  for (const files::FieldInfo& f : DKS::kFields)
    if (f.kind == files::Kind::Packed) ++packed;
  EXPECT_EQ(static_cast<std::size_t>(packed), cases.size());
  for (const auto& [f, amount] : cases) {
    SCOPED_TRACE(std::string(f.name));
    EXPECT_TRUE(codec::packed_valid(r.data() + f.off, f.digits));
    EXPECT_EQ(codec::packed_get_int(r.data() + f.off, f.digits, 0), amount);
  }
  EXPECT_EQ(std::string(r.data() + 170, 2), "  ");
  EXPECT_EQ(std::string(r.data() + 178, 12), std::string(12, ' '));
}

// More records than the old conversion's table held, and the half-written new file a conversion
// killed before its end leaves: the old file is still the whole one, and is converted whole.
TEST_F(Hrb290, AnOlderMasterOfManyRecordsIsConvertedAfterAKilledConversion) {
  const std::string path = ids.fget_prc("DKS ");
  {
    files::KeyedFile old(DKS170::decl());
    ASSERT_EQ(old.open(path, files::OpenMode::Output), files::status::kOk);
    for (int i = 1; i <= 1500; ++i) {
      DKS170::Rec r;
      std::memset(r.data(), 'x', r.size());
      char key[8];
      std::snprintf(key, sizeof key, "%03d%04d", 100 + i % 3, i);
      std::memcpy(r.data(), key, 7);
      ASSERT_EQ(old.write(r), files::status::kOk);
    }
    ASSERT_EQ(old.close(), files::status::kOk);
  }
  put_bytes(host("DKS ").string() + ".new", "half a file");
  shared::record<W>().set(W::AUTO_RUN_FLAG, 1);
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  h.answer(IdOK);
  h.wait(200);
  EXPECT_EQ(h.last_box_text(), "復旧・集計処理を正常終了しました");
  files::KeyedFile ks(DKS::decl());
  ASSERT_EQ(ks.open(path, files::OpenMode::Input), files::status::kOk);
  DKS::Rec r;
  int n = 0;
  std::string last;
  while (ks.read_next(r).ok()) {
    ++n;
    EXPECT_LT(last, std::string(r.data(), 7));
    last.assign(r.data(), 7);
    EXPECT_EQ(std::string(r.data() + 170, 2), "  ");
    EXPECT_EQ(r.get_int(DKS::KS_KAITEIKAGAK), 0);
    EXPECT_EQ(std::string(r.data() + 178, 12), std::string(12, ' '));
  }
  EXPECT_EQ(n, 1500);
  EXPECT_FALSE(std::filesystem::exists(host("DKS ").string() + ".new"));
}

TEST_F(Hrb290, TheOtherEditions) {
  journal_to_mend();
  // HRB292: PF4 and PF6 wait for a run; PF3 recovers only.
  ASSERT_GE(h.open("HRB292.DLL", "HRB292"), 0);
  EXPECT_FALSE(h.control("PF4").enabled());
  EXPECT_FALSE(h.control("PF6").enabled());
  h.answer(IdOK, [this] { EXPECT_EQ(h.shows("MSGBOX2"), "固定資産テーブル復旧中"); });
  h.click("PF3");
  EXPECT_EQ(h.last_box_text(), "データに異常があります");   // no fixed-asset files: a failed open
  EXPECT_TRUE(h.control("PF6").enabled());
  EXPECT_THAT(fixture::totals_mismatches(), Not(IsEmpty()));

  // The older HRB290: no PF3, its error file on drive C.
  h.registry().add_library_screen("HRB290OLD", "HRB290",
                                  [](form::Runtime& rt) { return recovery::make_screen(rt, recovery::Edition::Older); });
  ASSERT_GE(h.open("HRB290OLD.DLL", "HRB290"), 0);
  EXPECT_THROW(h.control("PF3"), std::exception);
  h.key("F3");
  EXPECT_THAT(h.boxes(), ::testing::SizeIs(1));
  damage_first_posting();
  // Its missing fixed-asset files fail the recovery: the run stops before the aggregation.
  EXPECT_THAT(run("PF6", 2), ::testing::ElementsAre("元帳データの読めないレコード 1 件を C:\\ERROR-FL.001 に退避しました。",
                                                     "データに異常があります"));
  EXPECT_TRUE(h.exists("drives/C/ERROR-FL.001"));
}

// Never over another program at work: opened by the running mark or from the menu, the screen
// says so and closes, nothing run.
TEST_F(Hrb290, NeverRunsWhileAnotherProgramIsAtWork) {
  journal_to_mend();
  files::testing::OtherProgram other(files::running_lock_file(ids.fget_prc("SCMK")));
  ASSERT_TRUE(other.holds());
  for (int auto_run : {1, 0}) {
    SCOPED_TRACE(auto_run);
    shared::record<W>().set(W::AUTO_RUN_FLAG, auto_run);
    h.answer(IdOK);
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_EQ(h.last_box_text(), "他のプログラムが実行中のため、ファイルテストと復旧を行えません。他のプログラムを終了してから行ってください。");
    EXPECT_FALSE(h.is_open("HRB290"));
    EXPECT_EQ(shared::record<W>().get_int(W::AUTO_RUN_FLAG), 0);
    h.wait(500);
    EXPECT_THAT(fixture::totals_mismatches(), Not(IsEmpty()));   // nothing was mended
  }
  other.end();
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_TRUE(h.is_open("HRB290"));
}

// An entry's commit killed as it happens leaves each file of its unit a hot journal.  With the
// journal's and the account master's not writable or not readable by the user who starts (the
// start's sweep keeps them), each run stops before it touches a file, naming them as the start
// does, and leaves the files, their journals and the pending recovery as they were.  With the
// permissions mended, the journals roll back and the recovery ends whole: the killed entry is in
// no file, and no posting went.
TEST_F(Hrb290, AJournalTheStartCouldNotRollBackStopsEveryRun) {
  namespace fs = std::filesystem;
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
  const std::vector<DMT::Rec> before = fixture::postings();
  const DKM::Rec cash_before = *fixture::account(100, 0);
  const fs::path mt = host("DMT "), km = host("DKM ");
  files::testing::killed_at_the_super_journal([&] {
    files::KeyedFile j(DMT::decl()), a(DKM::decl());
    if (!j.open(ids.fget_prc("DMT "), files::OpenMode::IO).ok() || !a.open(ids.fget_prc("DKM "), files::OpenMode::IO).ok() ||
        !files::begin_unit({&j, &a}).ok())
      _exit(3);
    for (int side : {0, 1})
      files::ignore(j.write(fixture::posting(side, 2, 0, 0, side ? 501000 : 100000, side ? 100000 : 501000, 700, 20240416)),
                    "the commit is killed");
    DKM::Rec cash = cash_before;
    cash.set(DKM::KM_TTKR.at(1), cash.get(DKM::KM_TTKR.at(1)) + 700);
    files::ignore(a.rewrite(cash), "the commit is killed");
    files::ignore(files::commit_all(), "the commit is killed");
  });
  const fs::path mt_journal = mt.string() + "-journal", km_journal = km.string() + "-journal";
  ASSERT_TRUE(fs::exists(mt_journal) && fs::exists(km_journal));
  const std::string files_before = bytes_of(mt) + bytes_of(km) + bytes_of(mt_journal) + bytes_of(km_journal);
  ::chmod(mt_journal.c_str(), 0444);
  ::chmod(km_journal.c_str(), 0000);
  shared::record<HRB290_RECOVERY_RESULT>().set(HRB290_RECOVERY_RESULT::RECOVERY_PENDING, 1);

  const std::optional<std::string> told = files::testing::as_a_user(h.path("."), [&] {
    std::string out;
    for (const char* key : {"PF6", "PF4", "PF3"}) {
      if (h.open("HRB290.DLL", "HRB290") < 0) return std::string("not opened");
      for (const std::string& b : run(key, 2)) out += b + "\n";
      out += h.is_open("HRB290") ? "(open) " + h.shows("MSGBOX2") + "\n" : "(closed)\n";
      h.key("F12");
    }
    return out + "pending " + std::to_string(shared::record<HRB290_RECOVERY_RESULT>().get_int(HRB290_RECOVERY_RESULT::RECOVERY_PENDING));
  });
  ::chmod(mt_journal.c_str(), 0644);
  ::chmod(km_journal.c_str(), 0644);
  ASSERT_TRUE(told.has_value());
  const std::string kept = "D0001KM.DAT-journalが読めません。 ｺｰﾄﾞ=37\rD0001MT.DAT-journalに書き込めません。 ｺｰﾄﾞ=37\r"
                           "更新前に戻すための記録は残してあります。ファイルを元に戻すか、読み書きができるようにしてから、起動し直してください。\n"
                           "データに異常があります\n(open) 更新前に戻せないファイルがあるため中止しました\n";
  EXPECT_EQ(*told, "前回、更新の途中で終了したファイルを更新前に戻せないため、復旧・集計を行いません。\r" + kept +
                       "前回、更新の途中で終了したファイルを更新前に戻せないため、復旧を行いません。\r" + kept +
                       "前回、更新の途中で終了したファイルを更新前に戻せないため、集計を行いません。\r" + kept + "pending 1");
  EXPECT_TRUE(bytes_of(mt) + bytes_of(km) + bytes_of(mt_journal) + bytes_of(km_journal) == files_before)
      << "a file or its journal was changed";

  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  run("PF6", 1);
  EXPECT_EQ(h.last_box_text(), "復旧・集計処理を正常終了しました");
  EXPECT_FALSE(fs::exists(mt_journal) || fs::exists(km_journal));
  std::vector<std::string> now, was;
  for (const DMT::Rec& p : fixture::postings()) now.push_back(fixture::describe(p));
  for (const DMT::Rec& p : before) was.push_back(fixture::describe(p));
  EXPECT_EQ(now, was);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  EXPECT_EQ(fixture::account(100, 0)->view(), cash_before.view());
}

// A file another process reads while the recovery runs (a copy being taken, no program of the
// folder): the rebuild cannot take it and says so with the status that tells it, never "00"; the
// run aggregates nothing and says what happened and what to do, never that records could not be
// restored or that the data is abnormal: nothing of it is lost.  Once the file is let go, the run
// ends whole.
TEST_F(Hrb290, ARebuildThatFailsShowsItsOwnStatus) {
  journal_to_mend();
  const std::vector<DMT::Rec> postings = fixture::postings();
  {
    files::testing::FileHolder reader(host("DKM "), false);
    ASSERT_TRUE(reader.holds());
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF6", 2), ::testing::ElementsAre("科目マスタ復旧エラーです。ｺｰﾄﾞ=93\r復旧すべきファイルを他プロセスがアクセスしています。",
                                                      "他のプログラムが科目マスタを使っていたため、復旧できませんでした。集計を行いません。"
                                                      "仕訳は削除していません。\r他のプログラムを終了してから、もう一度「⑧ 残高再集計」を行ってください。"));
    EXPECT_TRUE(h.is_open("HRB290"));
    EXPECT_EQ(fixture::postings(), postings);
    close_screen();
  }
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_THAT(run("PF6", 1), ::testing::ElementsAre("復旧・集計処理を終了しました。不正仕訳 2 件を削除しました。\r伝票番号 3 4"));
}

// A rebuild the disk stops (a full disk at the rebuilt file's writes, a read the disk fails): the
// file is left as it was, the call told with its code and kind, and the run stops there without
// calling the data abnormal; once the disk has room, the run ends whole.
TEST_F(Hrb290, ARebuildTheDiskStopsIsToldAsThatCall) {
  journal_to_mend();
  const std::string km_before = bytes_of(host("DKM "));
  struct Case {
    unsigned kind;
    const char* file;
    int err;
    const char* told;
  } cases[] = {
      {hrb::testing::kWrite, "D0001KM.DAT.rebuild-tmp", ENOSPC,
       "科目マスタ復旧エラーです。\r科目マスタ書込エラー。 ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません"},
      // (A read failing from the first is met by the judgement of what is gone, before the rebuild.)
      {hrb::testing::kRead, "D0001KM.DAT", EIO, "科目マスタ読込エラー。 ｺｰﾄﾞ=95"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    std::vector<std::string> boxes;
    {
      hrb::testing::FailingCalls failing(c.kind, c.file, 1, c.err, 1000);
      boxes = run("PF6", 1);
    }
    EXPECT_THAT(boxes, ::testing::ElementsAre(c.told));
    EXPECT_EQ(bytes_of(host("DKM ")), km_before);
    EXPECT_FALSE(std::filesystem::exists(host("DKM ").string() + ".rebuild-tmp"));
    close_screen();
  }
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_THAT(run("PF6", 1), ::testing::ElementsAre("復旧・集計処理を終了しました。不正仕訳 2 件を削除しました。\r伝票番号 3 4"));
}

// The control file that cannot be read as a run starts (the screen opened alone, no company named
// yet): told as the read it is, never as no company chosen; read again, the run goes on.
TEST_F(Hrb290, AControlFileThatCannotBeReadIsToldAsItsRead) {
  journal_to_mend();
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  std::vector<std::string> boxes;
  {
    hrb::testing::FailingCalls failing(hrb::testing::kRead, "S0000CMK.DAT", 1, EIO, 100);
    boxes = run("PF3", 1);
  }
  EXPECT_THAT(boxes, ::testing::ElementsAre("コントロールファイル読込エラー。 ｺｰﾄﾞ=95"));
  EXPECT_TRUE(h.is_open("HRB290"));
  EXPECT_THAT(run("PF3", 1), ::testing::ElementsAre("集計処理を終了しました。不正仕訳 2 件を削除しました。\r伝票番号 3 4"));
}

// The account master's record of 現金 cut short: set aside by the rebuild, and from then on every
// run refuses to aggregate, naming the account and the slips that use it, until the account is
// registered again; no posting is deleted.  The start's own run tells it once: the recovery is
// owed no more.  Whole under a damaged stored key, it goes back under its own instead.
TEST_F(Hrb290, AnAccountSetAsideRefusesEveryRunUntilItIsBack) {
  struct Case {
    const char* what;
    std::function<void(Hrb290&)> damage;
    bool back = false;   // put back under its own key by the rebuilding run
  };
  const Case cases[] = {
      {"its record cut short", [](Hrb290&) { fixture::cut_record("DKM ", "100000", 300); }},
      // Put back as 100-000, as its bytes and the postings say, never 100-009: an account
      // registered as 100-009 would leave the postings of 100-000 without theirs.
      {"the key it is stored under damaged", [](Hrb290& t) { t.store_under("DKM ", "100000", "100009"); }, true},
      // Its own code damaged: the code the postings name is the stored one.
      {"its bytes' code damaged", [](Hrb290&) { fixture::garble_record("DKM ", "100000", 3, "7"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::make_company();
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                   {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500},
                   {.slip = 3, .date = 20240502, .debit = 734000, .credit = 501000, .amount = 700}});
    const DKM::Rec cash = *fixture::account(100, 0);
    c.damage(*this);
    if (c.back) {
      // Whole under the damaged key, its own key free and named by the postings: back as it was.
      ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
      EXPECT_THAT(run("PF6", 3), ::testing::ElementsAre("科目マスタの読めないレコード 1 件を .\\DATA\\ERROR-FL.001 に退避しました。",
                                                        "科目マスタの保存されたキーが壊れていたレコード（100-000）を、"
                                                        "レコードの中身が示すキーに戻しました。",
                                                        "復旧・集計処理を終了しました。"));
      EXPECT_EQ(std::string(fixture::account(100, 0)->data(), DKM::kSize), std::string(cash.data(), DKM::kSize));
      ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
      EXPECT_THAT(run("PF6", 1), ::testing::ElementsAre("復旧・集計処理を正常終了しました"));
      EXPECT_EQ(fixture::postings().size(), 6u);
      std::filesystem::remove(h.path("DATA/ERROR-FL.001"));
      continue;
    }
    const std::string refusal =
        "科目マスタに読めなかった科目があるため、集計を行いません。仕訳は削除していません。\r科目 100-000\r伝票番号 1 2\r"
        "設定メニューの「④ 科目台帳」で科目を登録し直し、期首残高があった科目は「⑤ 科目開始残高」で入力し直してから、もう一度「⑧ 残高再集計」を行ってください。";
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF6", 3), ::testing::ElementsAre("科目マスタの読めないレコード 1 件を .\\DATA\\ERROR-FL.001 に退避しました。",
                                                      refusal, "データに異常があります"));
    EXPECT_THAT(run("PF6", 2), ::testing::ElementsAre(refusal, "データに異常があります"));
    EXPECT_THAT(run("PF3", 2), ::testing::ElementsAre(refusal, "データに異常があります"));
    close_screen();
    EXPECT_THAT(automatic(2), ::testing::ElementsAre(refusal, "データに異常があります"));
    EXPECT_EQ(pending(), 0);
    close_screen();
    EXPECT_EQ(fixture::postings().size(), 6u);

    // Registered again as the box says: back.
    fixture::put_account(cash);
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF6", 1), ::testing::ElementsAre("復旧・集計処理を正常終了しました"));
    EXPECT_EQ(fixture::postings().size(), 6u);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    std::filesystem::remove(h.path("DATA/ERROR-FL.001"));
  }
}

// A record set aside of the files nothing else refers to by key is named by the key its bytes
// say when the key it was stored under was damaged, with what to do about it: a description past
// the codes the pages offer, a sticky note of a slip no posting is of, a fixed asset.  One whose own key what refers to the file
// names, and not the stored one, goes back under it as it was: the descriptions of an account of
// the chart, a sticky note of a slip of the journal, a sub-account of a main account of the chart.
TEST_F(Hrb290, ARecordStoredUnderADamagedKeyIsNamedByWhatItsBytesSay) {
  struct Case {
    const char* fid;
    std::string key, stored;
    std::function<void()> make;
    const char* named;       // the line that names it at the run's end, or the box that put it back
    bool back = false;
  };
  const Case cases[] = {
      {"DTK ", "100000", "100090", [] { fixture::write_descriptions(100, 0, {"現金の摘要"}); },
       "科目別摘要マスタの保存されたキーが壊れていたレコード（100-000）を、レコードの中身が示すキーに戻しました。", true},
      // 005 a code the pages offer (up to the file's last, 006), 095 none.
      {"DTM ", "005", "095",
       [] { fixture::write_file(DTM::decl("DTM"), "DTM ", std::vector<DTM::Rec>{fixture::description(5, "家賃"), fixture::description(6, "電気代")}); },
       "摘要マスタの保存されたキーが壊れていたレコード（005）を、レコードの中身が示すキーに戻しました。", true},
      // 004 and 003 both past the file's last code (002): the pages offer neither, and it is named by
      // its bytes.
      {"DTM ", "004", "003",
       [] {
         fixture::write_file(DTM::decl("DTM"), "DTM ",
                             std::vector<DTM::Rec>{fixture::description(1, "売上"), fixture::description(2, "仕入"), fixture::description(4, "家賃")});
       },
       "摘要マスタの読めなかったレコード（004）が、退避したままです。設定メニューの「⑥ 摘要作成」で入力し直してください。"},
      {"DFS ", "00001", "00091", [] { fixture::put_sticky_note(1, "確認"); },
       "付箋データの読めなかったレコード（伝票番号 1）が、退避したままです。"
       "日常の処理の「① 単行仕訳」または「② 振替伝票」の「修正」でこの伝票を呼び出し、「メモ」ボタンで付箋のメモを入力し直してから、伝票を登録し直してください。"},
      {"DFS ", "00001", "00091",
       [] {
         fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
         fixture::put_sticky_note(1, "確認");
       },
       "付箋データの保存されたキーが壊れていたレコード（伝票番号 1）を、レコードの中身が示すキーに戻しました。", true},
      // A sub-account no posting names, stored under a sub code whose main account the chart
      // lacks: its code is its main account's and a sub number, so its bytes' 101-001 is its own.
      {"DKM ", "101001", "171001", [] { fixture::put_sub_accounts(101, {{1, "甲銀行"}, {2, "乙銀行"}}); },
       "科目マスタの保存されたキーが壊れていたレコード（101-001）を、レコードの中身が示すキーに戻しました。", true},
      {"DKS ", "2030001", "2030091",
       [] {
         fixture::write_file(DKT::decl(), "DKT ", fixture::asset_table({203}));
         fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{fixture::asset(203, 1, 100000), fixture::asset(203, 2, 5000)});
       },
       "固定資産マスタの読めなかったレコード（203-0001）が、退避したままです。決算メニューの「③ 減価償却入力」で入力し直してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fid);
    fixture::make_company();
    c.make();
    store_under(c.fid, c.key, c.stored);
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    const auto boxes = run("PF4", c.back ? 3 : 2);
    ASSERT_EQ(boxes.size(), c.back ? 3u : 2u);
    EXPECT_THAT(boxes[0], ::testing::EndsWith("の読めないレコード 1 件を .\\DATA\\ERROR-FL.001 に退避しました。"));
    if (c.back) {
      // An account the chart's rebuild set aside and the run put back under its own key leaves
      // the totals as they were, the journal's: never told behind it, though the recover-only run
      // makes no aggregation.
      EXPECT_EQ(boxes[1], c.named);
      EXPECT_EQ(boxes[2], "復旧処理を終了しました。");
      EXPECT_THAT(boxes, ::testing::Each(Not(::testing::HasSubstr(kBehind))));
      // Under its own key again: the next run finds nothing set aside.
      ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
      EXPECT_THAT(run("PF4", 1), ::testing::ElementsAre("復旧処理を正常終了しました"));
    } else {
      EXPECT_EQ(boxes[1], std::string("復旧処理を終了しました。") + c.named);
    }
    std::filesystem::remove(h.path("DATA/ERROR-FL.001"));
  }
}

// Two files with a record each that cannot be restored, in one run: each record is set aside in
// an error file of its own, ERROR-FL.001 and ERROR-FL.002, the second file rebuilt as the first
// was (the error file the first left is moved aside before the next rebuild), and both records
// are named as left aside.  (Every rebuild after the first failed on the error file the first
// had left, and that file stayed as it was, unrebuilt.)
TEST_F(Hrb290, TwoFilesWithARecordSetAsideEachKeepItInAnErrorFileOfItsOwn) {
  fixture::write_descriptions(100, 0, {"現金の摘要"});
  fixture::write_file(DTM::decl("DTM"), "DTM ", std::vector<DTM::Rec>{fixture::description(5, "家賃"), fixture::description(6, "電気代")});
  fixture::cut_record("DTK ", "100000", 100);
  fixture::cut_record("DTM ", "005", 10);
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_THAT(run("PF4", 3),
              ::testing::ElementsAre("科目別摘要マスタの読めないレコード 1 件を .\\DATA\\ERROR-FL.001 に退避しました。",
                                     "摘要マスタの読めないレコード 1 件を .\\DATA\\ERROR-FL.002 に退避しました。",
                                     "復旧処理を終了しました。科目別摘要マスタの読めなかったレコード（100-000）が、退避したままです。"
                                     "設定メニューの「⑥ 摘要作成」で入力し直してください。\r"
                                     "摘要マスタの読めなかったレコード（005）が、退避したままです。設定メニューの「⑥ 摘要作成」で入力し直してください。"));
  for (const char* kept : {"DATA/ERROR-FL.001", "DATA/ERROR-FL.002"}) {
    EXPECT_TRUE(h.exists(kept)) << kept;
    EXPECT_GT(std::filesystem::file_size(h.path(kept)), 0u) << kept;
  }
  EXPECT_FALSE(h.exists("DATA/ERROR-FL.DAT"));
  // The second file rebuilt: its whole record reads.
  const std::vector<DTM::Rec> left = fixture::read_all<DTM::Rec>(DTM::decl("DTM"), ids.fget_prc("DTM "));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].view(), fixture::description(6, "電気代").view());
  for (const char* kept : {"DATA/ERROR-FL.001", "DATA/ERROR-FL.002"}) std::filesystem::remove(h.path(kept));
}

// A closing date of the company master that is not a date in its place stops the run before
// anything is decided: no posting is taken for one outside the year.
TEST_F(Hrb290, AClosingDateNotInItsPlaceStopsTheRun) {
  journal_to_mend();
  const std::size_t postings = fixture::postings().size();
  const std::string refusal =
      "事業所マスタの会計期間の日付（第20期間の末日）が正しくないため、集計を行いません。仕訳は削除していません。\r"
      "設定メニューの「③ 事業所情報」で会計期間を確かめてから、もう一度「⑧ 残高再集計」を行ってください。";
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"its bytes garbled", [] { fixture::garble_record("DJM ", "1", DJM::JM_SYMD.at(20).off, "\x8A\xFF"); }},
      {"a valid day before the period before it", [] { fixture::change_master([](DJM::Rec& jm) { jm.set(DJM::JM_SYMD.at(20), 20240115); }); }},
  };
  const DJM::Rec whole = fixture::company_master();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage();
    EXPECT_THAT(automatic(2), ::testing::ElementsAre(refusal, "データに異常があります"));
    EXPECT_EQ(pending(), 0);
    close_screen();
    EXPECT_EQ(fixture::postings().size(), postings);
    fixture::change_master([&](DJM::Rec& jm) { jm = whole; });
  }
}

// A posting's amount that does not decode is taken from the other posting of its pair; both
// postings of a pair damaged stop the run, the slip named, nothing deleted.
TEST_F(Hrb290, AnAmountThatDoesNotDecodeIsNeverReadAsZero) {
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 1000},
                 {.slip = 2, .date = 20240416, .debit = 100000, .credit = 501000, .amount = 2000}});
  fixture::garble_record("DMT ", "100001000", DMT::MT_AMOUNT.off, "\xFF\xFF");
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_THAT(run("PF3", 2), ::testing::ElementsAre("元帳データの読めなかった仕訳を、同じ行の相手側の仕訳から作り直しました。\r伝票番号 1\r"
                                                    "単行仕訳または振替伝票で、この伝票の税区分と金額を確かめてください。",
                                                    "集計処理を終了しました。"));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  EXPECT_EQ(fixture::account(501, 0)->get(DKM::KM_TTKS.at(4)), 3000);

  fixture::garble_record("DMT ", "000002000", DMT::MT_AMOUNT.off, "\xFF\xFF");
  fixture::garble_record("DMT ", "100002000", DMT::MT_AMOUNT.off, "\xFF\xFF");
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_THAT(run("PF6", 2), ::testing::ElementsAre("元帳データに読めない仕訳があるため、集計を行いません。仕訳は削除していません。\r伝票番号 2\r"
                                                    "単行仕訳または振替伝票でこの伝票を確かめ、入力し直してから、もう一度「⑧ 残高再集計」を行ってください。",
                                                    "データに異常があります"));
  EXPECT_EQ(fixture::postings().size(), 4u);
  EXPECT_EQ(fixture::account(501, 0)->get(DKM::KM_TTKS.at(4)), 3000);
}

// An opening balance that does not decode, a main account's as a sub-account's, stops every run
// before anything is written: never read as 0, the books opening apart.
TEST_F(Hrb290, AnOpeningBalanceThatDoesNotDecodeStopsTheRun) {
  struct Case {
    const char* what;
    int main, sub;
  } cases[] = {{"a main account's", 100, 0}, {"a sub-account's", 101, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::make_company();
    fixture::put_sub_accounts(101, {{1, "甲"}});
    journal_to_mend();
    const std::string code = (c.main == 100 ? "100000" : "101001");
    fixture::garble_record("DKM ", code, DKM::KM_KSZR.off, "\x12\xAB");
    const std::size_t postings = fixture::postings().size();
    const std::string refusal = std::string("期首残高が読めない科目があるため、集計を行いません。仕訳は削除していません。\r科目 ") +
                                (c.main == 100 ? "100-000" : "101-001") +
                                "\r設定メニューの「⑤ 科目開始残高」で期首残高を入力し直してから、もう一度「⑧ 残高再集計」を行ってください。";
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF3", 2), ::testing::ElementsAre(refusal, "データに異常があります"));
    EXPECT_THAT(run("PF6", 2), ::testing::ElementsAre(refusal, "データに異常があります"));
    EXPECT_EQ(fixture::postings().size(), postings);
    EXPECT_EQ(fixture::account(501, 0)->get(DKM::KM_TTKS.at(4)), 1);   // the totals as they were
    close_screen();
  }
}

// Opening balances whose debits and credits are apart: every run refuses before anything is
// written, naming the sums and their difference; a main account that lost a sub-account (cut, then
// registered again without its balance) is named too, its own balance never rewritten by the
// roll-up.  Once they balance again (⑤), the run ends whole.
TEST_F(Hrb290, OpeningBalancesApartStopTheRunAndNameTheDifference) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* named;
    std::function<void()> mend;
  };
  const auto opening = [](int main, int sub, std::int64_t debit, std::int64_t credit) {
    DKM::Rec a = *fixture::account(main, sub);
    a.set(DKM::KM_KSZR, debit);
    a.set(DKM::KM_KSZS, credit);
    fixture::put_account(a);
  };
  const Case cases[] = {
      {"typed apart", [&] { opening(100, 0, 50000, 0); },
       "科目開始残高の借方の合計 50,000 と貸方の合計 0 が合いません（差額 50,000）。", [&] { opening(407, 0, 0, 50000); }},
      {"a sub-account cut and registered again without its balance",
       [&] {
         fixture::put_sub_accounts(101, {{1, "甲銀行"}, {2, "乙銀行"}});
         opening(101, 1, 20000, 0);
         opening(101, 2, 10000, 0);
         opening(101, 0, 30000, 0);
         opening(407, 0, 0, 30000);
         DKM::Rec fresh = *fixture::account(101, 1);
         fresh.set(DKM::KM_KSZR, 0);
         fixture::put_account(fresh);
       },
       "科目開始残高の借方の合計 10,000 と貸方の合計 30,000 が合いません（差額 20,000）。主科目 101-000 の期首残高（借方 30,000 貸方 0）が、"
       "補助科目の期首残高の合計（借方 10,000 貸方 0）と合いません。",
       [&] { opening(101, 1, 20000, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::make_company();
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
    c.make();
    const std::string refusal = std::string("科目開始残高の借方と貸方が合わないため、集計を行いません。仕訳は削除していません。\r") + c.named +
                                "\r設定メニューの「⑤ 科目開始残高」で期首残高を確かめ、入力し直してから、もう一度「⑧ 残高再集計」を行ってください。";
    const DKM::Rec main_before = *fixture::account(101, 0);
    for (const char* key : {"PF6", "PF3"}) {
      ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
      EXPECT_THAT(run(key, 2), ::testing::ElementsAre(refusal, "データに異常があります")) << key;
      close_screen();
    }
    EXPECT_EQ(fixture::account(101, 0)->str(), main_before.str());
    // The runs that carry or copy the company are held back by the same judgement.
    const recovery::NotWhole w = recovery::not_whole(ids);
    EXPECT_THAT(w.texts(), ::testing::ElementsAre(sj(std::string(c.named) + "設定メニューの「⑤ 科目開始残高」で期首残高を確かめ、入力し直してください。")));
    c.mend();
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF6", 1), ::testing::ElementsAre("復旧・集計処理を正常終了しました"));
    EXPECT_TRUE(recovery::not_whole(ids).whole());
  }
}

// What of the company is not whole, named as what it is: a record cut short as cut, one under
// another key than its bytes say as that; a sub-account without its main account.
TEST_F(Hrb290, WhatIsNotWholeIsNamedAsWhatItIs) {
  struct Case {
    const char* what;
    std::function<void(Hrb290&)> damage;
    const char* line;
  };
  const Case cases[] = {
      {"a posting cut short", [](Hrb290&) { fixture::cut_record("DMT ", "000001000", 40); }, "元帳データに、途中で切れたレコードがあります。"},
      {"a posting under another key", [](Hrb290& t) { t.store_under("DMT ", "000001000", "000001090"); },
       "元帳データに、保存されたキーと中身の合わないレコードがあります。"},
      {"an account cut short", [](Hrb290&) { fixture::cut_record("DKM ", "734000", 40); }, "科目マスタに、途中で切れたレコードがあります。"},
      {"a sub-account without its main account", [](Hrb290&) { fixture::put_account(fixture::account_record(997, 1, 997, "雑")); },
       "科目マスタに、主科目のない補助科目（997-001）があります。設定メニューの「④ 科目台帳」で主科目 997-000 を登録し直してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::make_company();
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
    c.damage(*this);
    EXPECT_THAT(recovery::not_whole(ids).texts(), ::testing::Contains(sj(c.line)));
  }
}

// Both postings of a slip's line whole under stored keys that were damaged, their own keys free:
// they agree with each other, and both go back under their own keys in the run that sets them
// aside, the box saying so; nothing of the slip is made again or lost, and the next run is whole.
TEST_F(Hrb290, ASlipsTwoHalvesUnderDamagedKeysGoBackTogether) {
  const std::vector<DMT::Rec> before = slip_one_under_damaged_keys();
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_THAT(run("PF6", 3), ::testing::ElementsAre("元帳データの読めないレコード 2 件を .\\DATA\\ERROR-FL.001 に退避しました。",
                                                    "元帳データの保存されたキーが壊れていたレコード（伝票番号 1）を、レコードの中身が示すキーに戻しました。",
                                                    "復旧・集計処理を終了しました。"));
  const std::vector<DMT::Rec> after = fixture::postings();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].str(), before[i].str()) << i;
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_THAT(run("PF6", 1), ::testing::ElementsAre("復旧・集計処理を正常終了しました"));
}

// A posting whose bytes are whole but for its own key (its side digit changed: 200001000, stored
// under 100001000): both of its keys have the pair's other posting agreeing, so the bytes' key is
// not taken for its own; it is made again from its partner under the stored key, and nothing of
// the slip is lost.
TEST_F(Hrb290, APostingWhoseOwnKeyWasDamagedIsNeverPutBackUnderIt) {
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
  const std::vector<DMT::Rec> before = fixture::postings();
  fixture::garble_record("DMT ", "100001000", DMT::MT_KEY.off, "2");
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_THAT(run("PF6", 3), ::testing::ElementsAre("元帳データの読めないレコード 1 件を .\\DATA\\ERROR-FL.001 に退避しました。",
                                                    "元帳データの読めなかった仕訳を、同じ行の相手側の仕訳から作り直しました。\r伝票番号 1\r"
                                                    "単行仕訳または振替伝票で、この伝票の税区分と金額を確かめてください。",
                                                    "復旧・集計処理を終了しました。"));
  const std::vector<DMT::Rec> after = fixture::postings();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(std::string(after[i].data() + 14, 9), std::string(before[i].data() + 14, 9)) << i;
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// A posting whole under a stored key that is wrong goes back under the key its bytes say only
// where that key is one a writer writes, its pair's other posting agrees with it there, and under
// the stored key none does.  Two ways a posting's own key is damaged instead, each of which one of
// those rules alone keeps from being taken for its own: nothing of the journal is lost, and no
// posting is written under a key no writer writes.
TEST_F(Hrb290, APostingGoesBackUnderItsOwnKeyOnlyWhereItsStoredKeyHasNoAgreeingPartner) {
  struct Case {
    const char* what;
    std::vector<fixture::Entry> slips;
    std::function<void(Hrb290&)> damage;
    std::vector<std::string> keys;   // the journal's keys after the run, sorted
  };
  const fixture::Entry one{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000};
  fixture::Entry two = one;
  two.slip = 2;
  const Case cases[] = {
      {"its bytes say the key of another slip's lost posting whose partner agrees as well, the stored key right",
       {one, two},
       [](Hrb290&) {
         fixture::cut_record("DMT ", "100002000", 10);
         fixture::garble_record("DMT ", "100001000", DMT::MT_KEY.off + 5, "2");
       },
       {"000001000", "000002000", "100001000", "100002000"}},
      {"its bytes' side digit one no writer writes, its stored key damaged too",
       {one},
       [](Hrb290& t) {
         fixture::garble_record("DMT ", "100001000", DMT::MT_KEY.off, "2");
         t.store_under("DMT ", "100001000", "100001090");
       },
       {"000001000", "100001000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::make_company();
    fixture::post(c.slips);
    c.damage(*this);
    h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    h.click("PF6");
    if (h.is_open("HRB290")) h.frame_close("HRB290");
    std::vector<std::string> keys;
    for (const DMT::Rec& p : fixture::postings()) keys.push_back(std::string(p.data() + DMT::MT_KEY.off, 9));
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, c.keys);
  }
}

// The company's files the recovery does not rebuild (the statement data here): what the runs that
// carry or save the company call not whole, the recovery names at its end with their remedy, a
// saved set, rather than a success; and the start's own run owes nothing more.
TEST_F(Hrb290, TheOtherFilesNotWholeAreNamedAtTheEnd) {
  DKA::Rec cover;
  cover.initialize();
  cover.set(DKA::KA_KEY, 1);
  fixture::write_file<DKA::Rec>(DKA::decl(), "DKA ", {cover});
  fixture::garble_record("DKA ", "1", DKA::KA_KEY.off, "2");
  const std::string named = "復旧・集計処理を終了しました。青色申告決算データに、保存されたキーと中身の合わないレコードがあります。"
                            "保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。";
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_THAT(run("PF6", 1), ::testing::ElementsAre(named));
  EXPECT_THAT(automatic(1), ::testing::ElementsAre(named));
  EXPECT_EQ(pending(), 0);
}

// After a rebuild that lost accounts whose keys nobody knows, the account master's mark of it
// stays (the company not whole) while an account the postings name is not there, every run
// refusing for it and asking nothing; once every one of them is there again, what else was lost
// is named by nothing, and the run asks whether it was registered again: No keeps the mark, Yes
// ends it and the run is whole.
TEST_F(Hrb290, TheAccountMastersLostMarkEndsOnlyWhenEveryAccountNamedIsBack) {
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                 {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500},
                 {.slip = 3, .date = 20240502, .debit = 851000, .credit = 101000, .amount = 700}});
  const std::vector<DKM::Rec> chart = fixture::accounts();
  const std::filesystem::path km = host("DKM ");
  std::string b = bytes_of(km);
  b.resize(b.size() / 8192 / 2 * 8192);
  put_bytes(km, b);
  const auto lost = [&] {
    files::KeyedFile f(DKM::decl());
    EXPECT_EQ(f.open(ids.fget_prc("DKM "), files::OpenMode::Input), files::status::kOk);
    const files::Got<files::SetAside> aside = files::set_aside_of(f);
    files::ignore(f.close(), "read only");
    return aside && aside->lost;
  };
  const std::string head = "科目マスタの読めなかったページのレコードが、失われたままです。";
  const std::string step = "設定メニューの「④ 科目台帳」で科目を確かめ、失われた科目を登録し直し";
  const std::string lost_line = sj(head + "どのレコードかはわからないため、" + step +
                                   "てから、もう一度「⑧ 残高再集計」を行い、登録し直したことを「はい」で答えてください。");
  const std::string question = head + "\r\r" + step + "ましたか？\r「はい」と答えると、失われたレコードは復旧できていないものとして数えなくなります。";
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  run("PF6", 3);
  close_screen();
  // The accounts the postings name that the rebuild lost.
  std::vector<DKM::Rec> named;
  for (const DKM::Rec& a : chart) {
    const std::int64_t code = a.get_int(DKM::KM_KMCD);
    if ((code == 100000 || code == 501000 || code == 734000 || code == 851000 || code == 101000) &&
        !fixture::account(static_cast<int>(code / 1000), static_cast<int>(code % 1000)))
      named.push_back(a);
  }
  ASSERT_GE(named.size(), 2u) << "the cut lost fewer of the posted accounts than the test needs";
  for (std::size_t i = 0; i < named.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(lost());
    EXPECT_THAT(recovery::not_whole(ids).texts(), ::testing::Contains(lost_line));
    fixture::put_account(named[i]);
    if (i + 1 == named.size()) break;
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    const std::vector<std::string> boxes = run("PF6", 2);
    close_screen();
    EXPECT_THAT(boxes.front(), ::testing::StartsWith("科目マスタに読めなかった科目があるため、集計を行いません。"));
    for (const std::string& b : boxes) EXPECT_THAT(b, ::testing::Not(::testing::HasSubstr("ましたか？"))) << "asked while one is missing";
  }
  // Every account the postings name is back: asked, No (the default) keeping the mark.
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  h.answer(form::box::IdNo);
  h.answer(IdOK);
  EXPECT_THAT(run("PF6", 0), ::testing::ElementsAre(question, "復旧・集計処理を終了しました。" + to_utf8(lost_line)));
  close_screen();
  EXPECT_TRUE(lost());
  EXPECT_THAT(recovery::not_whole(ids).texts(), ::testing::Contains(lost_line));
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  h.answer(form::box::IdYes);
  h.answer(IdOK);
  EXPECT_THAT(run("PF6", 0), ::testing::ElementsAre(question, "復旧・集計処理を正常終了しました"));
  close_screen();
  EXPECT_FALSE(lost());
  EXPECT_TRUE(recovery::not_whole(ids).whole());
}

// A file's mark of records lost from pages a rebuild could not read, whose keys nobody knows (as
// the rebuild leaves it), where what refers to the file cannot tell what was lost: a slip, a
// description, a sticky note, a fixed asset nothing else names, and an account or a table record
// once every account the postings name and every table code the assets name is there (an account
// with no posting, a table record no asset uses, a table beside no asset at all, which no rebuild
// of the assets judges).  Every run names it and asks whether it was typed again, No the default,
// and the company is not whole; a Yes ends it in the file's own commit, and that run and the next
// are whole.
TEST_F(Hrb290, ALossNothingNamesStaysUntilTheUserSaysItWasTypedAgain) {
  struct Case {
    const char* fid;
    std::function<void()> make;
    const char* label;
    const char* step;   // what the user does about it
    const char* done = "入力し直し";   // what the user says at the recovery was done
  };
  const Case cases[] = {
      // Of the journal, whose every posting left has its partner: a slip both of whose postings
      // were lost leaves nothing that names it.
      {"DMT ", [] {}, "元帳データ", "単行仕訳または振替伝票で伝票を確かめ、失われた伝票を入力し直し"},
      {"DTK ", [] { fixture::write_descriptions(100, 0, {"現金の摘要"}); }, "科目別摘要マスタ",
       "設定メニューの「⑥ 摘要作成」で科目別の摘要を確かめ、失われた摘要を入力し直し"},
      {"DTM ", [] { fixture::write_file(DTM::decl("DTM"), "DTM ", std::vector<DTM::Rec>{fixture::description(5, "家賃")}); }, "摘要マスタ",
       "設定メニューの「⑥ 摘要作成」で摘要を確かめ、失われた摘要を入力し直し"},
      {"DFS ", [] { fixture::put_sticky_note(1, "確認"); }, "付箋データ",
       "日常の処理の「① 単行仕訳」または「② 振替伝票」で伝票を呼び出して付箋を確かめ、失われた付箋のメモを「メモ」ボタンで入力し直し"},
      {"DKS ",
       [] {
         fixture::write_file(DKT::decl(), "DKT ", fixture::asset_table({203}));
         fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{fixture::asset(203, 1, 100000)});
       },
       "固定資産マスタ", "決算メニューの「③ 減価償却入力」で固定資産を確かめ、失われた固定資産を入力し直し"},
      // Every account the postings name in the chart.
      {"DKM ", [] {}, "科目マスタ", "設定メニューの「④ 科目台帳」で科目を確かめ、失われた科目を登録し直し", "登録し直し"},
      // Table 205 used by no asset; then a table beside an empty asset master, and beside none.
      {"DKT ",
       [] {
         fixture::write_file(DKT::decl(), "DKT ", fixture::asset_table({203, 205}));
         fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{fixture::asset(203, 1, 100000)});
       },
       "固定資産テーブル", "設定メニューの「⑦ 固定資産テーブル保守」でテーブルを確かめ、失われたテーブルを登録し直し",
       "登録し直し"},
      {"DKT ",
       [] {
         fixture::write_file(DKT::decl(), "DKT ", fixture::asset_table({203}));
         fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{});
       },
       "固定資産テーブル", "設定メニューの「⑦ 固定資産テーブル保守」でテーブルを確かめ、失われたテーブルを登録し直し",
       "登録し直し"},
      {"DKT ",
       [this] {
         fixture::write_file(DKT::decl(), "DKT ", fixture::asset_table({203}));
         std::filesystem::remove(host("DKS "));
       },
       "固定資産テーブル", "設定メニューの「⑦ 固定資産テーブル保守」でテーブルを確かめ、失われたテーブルを登録し直し",
       "登録し直し"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fid);
    fixture::make_company();
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
    c.make();
    mark_lost(c.fid);
    const std::string head = std::string(c.label) + "の読めなかったページのレコードが、失われたままです。";
    const std::string question = head + "\r\r" + c.step + "ましたか？\r「はい」と答えると、失われたレコードは復旧できていないものとして数えなくなります。";
    const std::string left = head + "どのレコードかはわからないため、" + c.step +
                             "てから、もう一度「⑧ 残高再集計」を行い、" + c.done + "たことを「はい」で答えてください。";
    for (int run_no = 0; run_no < 2; ++run_no) {
      SCOPED_TRACE(run_no);
      ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
      h.answer(form::box::IdNo);
      h.answer(IdOK);
      EXPECT_THAT(run("PF6", 0), ::testing::ElementsAre(question, "復旧・集計処理を終了しました。" + left));
      EXPECT_THAT(recovery::not_whole(ids).texts(), ::testing::ElementsAre(sj(left)));
    }
    // Yes, its ending not written (a write the disk fails, once the run has asked): told as that
    // write, never a success, and the loss stays.
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    h.answer(form::box::IdYes, [&] { files::inject_fault(ids.path(c.fid), files::Op::Rewrite, 1, files::status::kIoError); });
    h.answer(IdOK);
    const std::vector<std::string> failed = run("PF6", 0);
    files::clear_faults();
    EXPECT_THAT(failed, ::testing::ElementsAre(question, std::string(c.label) + "書込エラー。 ｺｰﾄﾞ=95"));
    EXPECT_THAT(recovery::not_whole(ids).texts(), ::testing::ElementsAre(sj(left)));
    if (h.is_open("HRB290")) h.frame_close("HRB290");
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    h.answer(form::box::IdYes);
    h.answer(IdOK);
    EXPECT_THAT(run("PF6", 0), ::testing::ElementsAre(question, "復旧・集計処理を正常終了しました"));
    EXPECT_TRUE(recovery::not_whole(ids).whole());
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF6", 1), ::testing::ElementsAre("復旧・集計処理を正常終了しました"));
  }
}

// The table's mark of records lost from pages, while an asset names a table code the table does
// not hold: the asset is kept and told, the mark named, and no run asks whether the table was
// registered again (a Yes would end the loss while an asset still lacks its table), in the run
// that rebuilds the assets and in one that only aggregates.  Once the table holds the code
// again, the run asks.
TEST_F(Hrb290, TheTablesLostMarkIsAskedAboutOnlyOnceEveryAssetHasItsTable) {
  fixture::write_file(DKT::decl(), "DKT ", fixture::asset_table({203}));
  fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{fixture::asset(203, 1, 100000), fixture::asset(205, 1, 50000)});
  mark_lost("DKT ");
  const std::string head = "固定資産テーブルの読めなかったページのレコードが、失われたままです。";
  const std::string step = "設定メニューの「⑦ 固定資産テーブル保守」でテーブルを確かめ、失われたテーブルを登録し直し";
  const std::string left = head + "どのレコードかはわからないため、" + step +
                           "てから、もう一度「⑧ 残高再集計」を行い、登録し直したことを「はい」で答えてください。";
  const std::string kept = "固定資産テーブルに読めなかったレコードがあるため、テーブルにないコードの固定資産も削除していません。\r固定資産 205-0001\r"
                           "設定メニューの「⑦ 固定資産テーブル保守」でテーブルを登録し直してください。";
  struct Run {
    const char* key;
    std::vector<std::string> told;
  };
  const Run runs[] = {{"PF6", {kept, "復旧・集計処理を終了しました。" + left}}, {"PF3", {"集計処理を終了しました。" + left}}};
  // Were the question asked, Yes would end the mark.
  std::vector<std::string> told;
  h.host().on_unexpected_box = [&](const form::MessageBoxRequest& b) {
    told.push_back(to_utf8(b.text));
    return (b.style & 0x0F) == form::box::YesNo ? form::box::IdYes : b.default_answer();
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.key);
    told.clear();
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    h.click(r.key);
    EXPECT_THAT(told, ::testing::ElementsAreArray(r.told));
    close_screen();
    EXPECT_EQ(fixture::read_all<DKS::Rec>(DKS::decl(), ids.fget_prc("DKS ")).size(), 2u);
    EXPECT_THAT(recovery::not_whole(ids).texts(), ::testing::Contains(sj(left)));
  }
  h.host().on_unexpected_box = {};
  // Table 205 registered again: asked, and Yes ends it.
  {
    files::KeyedFile kt(DKT::decl());
    ASSERT_EQ(kt.open(ids.fget_prc("DKT "), files::OpenMode::IO), files::status::kOk);
    EXPECT_EQ(kt.write(fixture::asset_table({205}).front()), files::status::kOk);
    ASSERT_EQ(kt.close(), files::status::kOk);
  }
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  h.answer(form::box::IdYes);
  h.answer(IdOK);
  EXPECT_THAT(run("PF3", 0), ::testing::ElementsAre(head + "\r\r" + step + "ましたか？\r「はい」と答えると、失われたレコードは復旧できていないものとして数えなくなります。",
                                                  "集計処理を正常終了しました"));
  close_screen();
  EXPECT_TRUE(recovery::not_whole(ids).whole());
}

// The variant edition's recover-only run, which rebuilds no asset master over an empty one, asks
// about the table's loss beside it as every run does: No keeps it, Yes ends it.
TEST_F(Hrb290, TheVariantAsksAboutTheTablesLossBesideNoAsset) {
  fixture::write_file(DKT::decl(), "DKT ", fixture::asset_table({203}));
  fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{});
  mark_lost("DKT ");
  const std::string head = "固定資産テーブルの読めなかったページのレコードが、失われたままです。";
  const std::string step = "設定メニューの「⑦ 固定資産テーブル保守」でテーブルを確かめ、失われたテーブルを登録し直し";
  const std::string question = head + "\r\r" + step + "ましたか？\r「はい」と答えると、失われたレコードは復旧できていないものとして数えなくなります。";
  ASSERT_GE(h.open("HRB292.DLL", "HRB292"), 0);
  h.answer(form::box::IdNo);
  h.answer(IdOK);
  EXPECT_THAT(run("PF3", 0), ::testing::ElementsAre(question, ::testing::StartsWith("復旧処理を終了しました。" + head)));
  EXPECT_FALSE(recovery::not_whole(ids).whole());
  close_screen();
  ASSERT_GE(h.open("HRB292.DLL", "HRB292"), 0);
  h.answer(form::box::IdYes);
  h.answer(IdOK);
  EXPECT_THAT(run("PF3", 0), ::testing::ElementsAre(question, "復旧処理を正常終了しました"));
  EXPECT_TRUE(recovery::not_whole(ids).whole());
}

// What names an account set aside is never a code the chart holds, which ④ cannot register again
// (it shows the account there): of the codes the postings name, those the chart lacks; of the
// record's two keys the one the model holds, unless the chart holds it; else the sub code whose
// main account the chart holds, against one whose main account it lacks; else, its bytes saying
// an account of the chart, the key it was stored under.
TEST(AccountsNamed, NeverOffersACodeTheChartHolds) {
  testing::Harness h;
  fixture::make_company();
  // The bank account's sub-account 101-002 in the chart; its 101-001 set aside (no model holds
  // either, nor 171-000).
  fixture::put_sub_accounts(101, {{2, "乙銀行"}});
  common::FileIds ids;
  const std::vector<DKM::Rec> chart = fixture::accounts();
  const auto facts = [](std::int32_t account, std::int32_t counter) {
    journal::PostingFacts p;
    p.account = account;
    p.counter = counter;
    return p;
  };
  struct Case {
    const char* what;
    std::vector<files::SetAside::Record> left;
    std::vector<journal::PostingFacts> postings;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"the postings name a code of the chart and one it lacks", {{"100009", "100009"}}, {facts(100000, 100009)}, {"100009"}},
      {"of its two keys the model holds both, the chart one", {{"734000", "100000"}}, {}, {}},
      {"its bytes say an account of the chart", {{"734000", "599000"}}, {}, {"599000"}},
      {"its bytes say a sub code whose main account the chart lacks", {{"171001", "101001"}}, {}, {"101001"}},
      {"it was stored under a sub code whose main account the chart lacks", {{"101001", "171001"}}, {}, {"101001"}},
      {"both sub codes of a main account of the chart: neither told", {{"101003", "101001"}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const files::Got<std::vector<std::string>> named = recovery::accounts_named(ids, c.left, c.postings, chart, 1);
    ASSERT_TRUE(named);
    EXPECT_EQ(*named, c.named);
    for (const std::string& k : *named)
      EXPECT_FALSE(fixture::account(std::stoi(k.substr(0, 3)), std::stoi(k.substr(3)))) << k << " is an account of the chart";
  }
}

// An account set aside that only the model names (its bytes say a code nobody knows, the key it
// was stored under one of the model's): one failed read of the model is the answer, never the
// names of the part of it read before, and the runs that judge the company tell it as the model's
// read that failed.
TEST(AccountsNamed, AFailedReadOfTheModelIsTheAnswer) {
  testing::Harness h;
  fixture::make_company();
  std::vector<SNR::Rec> model = fixture::read_model(1);
  model.push_back(fixture::model_account(888, 0, 0, "新科目"));
  fixture::write_model(1, model);
  common::FileIds ids;
  const std::vector<DKM::Rec> chart = fixture::accounts();
  const std::vector<files::SetAside::Record> left{{"777000", "888000"}};
  const auto named = recovery::accounts_named(ids, left, {}, chart, 1);
  ASSERT_TRUE(named);
  EXPECT_THAT(*named, ::testing::ElementsAre("888000"));
  for (const int nth : {1, 2}) {
    SCOPED_TRACE(nth);
    files::inject_fault(ids.path("SNR1"), files::Op::ReadNext, nth, files::status::kIoError);
    const auto failed = recovery::accounts_named(ids, left, {}, chart, 1);
    files::clear_faults();
    EXPECT_TRUE(failed.failed());
    EXPECT_EQ(failed.status(), files::status::kIoError);
  }
}

// The same at the runs: an account set aside that no posting names is named by the model, and
// one failed read of the model stops the recovery and the whole check, told as the model's read.
TEST_F(Hrb290, AFailedReadOfTheModelIsToldAsItsRead) {
  fixture::cut_record("DKM ", "734000", 40);
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  const auto first = run("PF6", 3);
  ASSERT_FALSE(first.empty());
  EXPECT_THAT(first, Contains(::testing::HasSubstr("科目 734-000")));
  close_screen();
  files::inject_fault(ids.path("SNR1"), files::Op::ReadNext, 1, files::status::kIoError);
  const std::string model = to_utf8(common::read_failure_text(common::label_of("SNR1"), files::status::kIoError,
                                                              text::rtrim(ids.fget_prc("SNR1"))));
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_THAT(run("PF6", 2), ::testing::ElementsAre(model, kBehind));
  close_screen();
  files::inject_fault(ids.path("SNR1"), files::Op::ReadNext, 1, files::status::kIoError);
  const recovery::NotWhole w = recovery::not_whole(ids);
  files::clear_faults();
  EXPECT_EQ(w.failed, files::status::kIoError);
  EXPECT_EQ(w.failed_fid, "SNR1");
  std::filesystem::remove(h.path("DATA/ERROR-FL.001"));
}

// The refusal gives the whole's remedy by what each line says it gives, never by how its words
// end: a line that gives its own is followed as it says, whatever its last words; one that gives
// none has the whole's remedy after it, whatever its last words; a saved set given by the last
// line is not given twice.
TEST(NotWholeText, TheRemedyGoesByWhatEachLineGives) {
  using R = recovery::Line::Remedy;
  const std::string head = "事業所のデータに復旧できていないところがあるため、年度更新を行いません。";
  const std::string recovery = "\r\rデータメニューの「⑧ 残高再集計」を行い、その案内に従って直してから、もう一度行ってください。";
  const std::string saved = std::string(common::kSavedSetRemedy);
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, R>> lines;
    bool saved_set;
    std::string told;   // after the head
  };
  const Case cases[] = {
      {"its own remedy in words that end otherwise", {{"甲を確かめること。", R::Own}}, false, "\r甲を確かめること。"},
      {"none, in words that end in a request", {{"乙はありません。確かめてください。", R::None}}, false,
       "\r乙はありません。確かめてください。" + recovery},
      {"one of two gives none", {{"甲を確かめること。", R::Own}, {"乙。", R::None}}, false, "\r甲を確かめること。\r乙。" + recovery},
      {"the last gives the saved set", {{"乙。", R::None}, {"丙。" + saved, R::SavedSet}}, true, "\r乙。\r丙。" + saved},
      {"the first gives the saved set", {{"丙。" + saved, R::SavedSet}, {"乙。", R::None}}, true, "\r丙。" + saved + "\r乙。\r\r" + saved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recovery::NotWhole w;
    for (const auto& [text, remedy] : c.lines) w.lines.push_back({sj(text), remedy});
    w.saved_set = c.saved_set;
    EXPECT_EQ(to_utf8(recovery::not_whole_text(w, "年度更新")), head + c.told);
  }
}

// A fixed-asset table file that holds no record is no damage (a company registered from a set
// saved before it had fixed assets): not rebuilt, and the runs over it end whole.  With assets
// beside it, it is a table gone, which says nothing of their codes: none goes, the table is told
// at every run with the assets that name it and the screen to register it, and no run is a
// success while it stays so.
TEST_F(Hrb290, AnEmptyFixedAssetTableIsNoDamageButNeverTakesTheAssets) {
  fixture::write_file(DKT::decl(), "DKT ", std::vector<DKT::Rec>{});
  fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{});
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF6", 1), ::testing::ElementsAre("復旧・集計処理を正常終了しました"));
  }
  fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{fixture::asset(203, 1, 100000), fixture::asset(205, 1, 600000)});
  const std::string stays = "復旧・集計処理を終了しました。固定資産テーブル（D0001KT.DAT）にレコードがありませんが、"
                            "固定資産マスタには固定資産があります（固定資産 203-0001 205-0001）。"
                            "設定メニューの「⑦ 固定資産テーブル保守」でテーブルを登録し直してください。";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF6", 1), ::testing::ElementsAre(stays));
    EXPECT_EQ(fixture::read_all<DKS::Rec>(DKS::decl(), ids.fget_prc("DKS ")).size(), 2u);
  }
}

// A journal whose sums pass the 11 digits a period total holds (entries that refuse such a total
// never write one; a journal brought from elsewhere may): the run stops before anything is
// written, the total named as the journal sums it, never kept by its low digits.
TEST_F(Hrb290, ATotalPastItsDigitsStopsTheRunAndIsNamed) {
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 60'000'000'000},
                 {.slip = 2, .date = 20240416, .debit = 100000, .credit = 501000, .amount = 50'000'000'000}});
  const std::int64_t kept = fixture::account(501, 0)->get_int(DKM::KM_TTKS.at(4));
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_THAT(run("PF6", 2), ::testing::ElementsAre("科目 100 現金 の借方の合計が 110,000,000,000 になり、11桁を超えるため集計を行いません。"
                                                    "仕訳は削除していません。\r元帳でこの科目の仕訳を確かめ、金額を直してから、"
                                                    "もう一度「⑧ 残高再集計」を行ってください。",
                                                    "データに異常があります"));
  EXPECT_EQ(fixture::postings().size(), 4u);
  EXPECT_EQ(fixture::account(501, 0)->get_int(DKM::KM_TTKS.at(4)), kept);
}

// The company master's one record cut short, or stored under a damaged key: the rebuild never makes a
// master without it, so the file stays as it was, and the user is told what to do, once: the start's
// own run owes nothing more.
TEST_F(Hrb290, TheCompanyMastersRecordIsNeverEmptied) {
  struct Case {
    const char* what;
    std::function<void(Hrb290&)> damage;
    files::FileStatus read;   // its read under key "1" then
  };
  const Case cases[] = {
      {"cut short", [](Hrb290&) { fixture::cut_record("DJM ", "1", 500); }, files::status::kDamaged},
      // Its bytes say "1", the key it is stored under another: the same record, never set aside.
      {"stored under another key", [](Hrb290& t) { t.store_under("DJM ", "1", "7"); }, files::status::kNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::make_company();
    journal_to_mend();
    c.damage(*this);
    const std::string before = bytes_of(host("DJM "));
    const std::string kept = "事業所マスタのレコードが壊れていて復旧できないため、事業所マスタは元のまま残しました。\r"
                             "保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。";
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF4", 2), ::testing::ElementsAre(kept, "データに異常があります"));
    close_screen();
    EXPECT_THAT(automatic(2), ::testing::ElementsAre(kept, "データに異常があります"));
    EXPECT_EQ(pending(), 0);
    close_screen();
    // The aggregate-only run, which rebuilds nothing, tells it the same, never as no company.
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF3", 2), ::testing::ElementsAre("事業所マスタのレコードが壊れています。「⑧ 残高再集計」では復旧できません。"
                                                      "保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。",
                                                      "データに異常があります"));
    close_screen();
    // The record is still there as it was, and the screens that meet it no longer send the user
    // to the recovery.
    files::KeyedFile jm(DJM::decl());
    ASSERT_EQ(jm.open(ids.fget_prc("DJM "), files::OpenMode::Input), files::status::kOk);
    DJM::Rec r;
    r.set(DJM::JM_KEY, 1);
    EXPECT_EQ(jm.read(r), c.read);
    const files::Got<common::Rebuild> read = common::rebuild_of(jm);
    ASSERT_TRUE(read.read());
    const common::Rebuild rebuild = *read;
    files::ignore(jm.close(), "read only");
    EXPECT_FALSE(h.exists("DATA/ERROR-FL.DAT"));
    EXPECT_EQ(to_utf8(common::unreadable_text("事業所マスタ", ids.fget_prc("DJM "), c.read, {}, rebuild)),
              "事業所マスタ（D0001JM.DAT）が読めません（ｺｰﾄﾞ=" + std::string(c.read.str()) + "）。\r"
              "このファイルは「⑧ 残高再集計」では復旧できません。"
              "保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。");
    // Nothing of the file changed but the mark: every record of it read as before.
    EXPECT_EQ(bytes_of(host("DJM ")).size(), before.size());
  }
}

// The fixed-asset table's record of 205 damaged (its own code, or the key it is stored under):
// set aside, and while it is not back no asset goes for a code the table lacks (they are named
// instead), in this run and the next; once it is back, an asset of a code that truly has no
// table record goes, and is named.  Whole under a damaged stored key, 205 an asset names and 209
// none, it goes back under 205 in the run that sets it aside.
TEST_F(Hrb290, AnAssetStaysWhileItsTableRecordIsSetAside) {
  struct Case {
    const char* what;
    std::function<void(Hrb290&)> damage;
    bool back = false;
  };
  const Case cases[] = {
      {"its own code damaged: 905", [](Hrb290&) { fixture::garble_record("DKT ", "205", 0, "9"); }},
      {"the key it is stored under damaged: 209", [](Hrb290& t) { t.store_under("DKT ", "205", "209"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::make_company();
    const std::vector<DKT::Rec> table = fixture::asset_table({203, 204, 205});
    fixture::write_file(DKT::decl(), "DKT ", table);
    fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{fixture::asset(203, 1, 100000), fixture::asset(205, 1, 600000),
                                                                    fixture::asset(301, 1, 50000)});
    c.damage(*this);
    const std::string gone = "固定資産テーブルにないコードの固定資産 1 件を削除しました。\r固定資産 301-0001";
    auto assets = [&] { return fixture::read_all<DKS::Rec>(DKS::decl(), ids.fget_prc("DKS ")).size(); };
    if (c.back) {
      ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
      EXPECT_THAT(run("PF4", 3), ::testing::ElementsAre("固定資産テーブルの読めないレコード 1 件を .\\DATA\\ERROR-FL.001 に退避しました。",
                                                        "固定資産テーブルの保存されたキーが壊れていたレコード（205）を、"
                                                        "レコードの中身が示すキーに戻しました。",
                                                        "復旧処理を終了しました。" + gone));
      EXPECT_EQ(fixture::read_all<DKT::Rec>(DKT::decl(), ids.fget_prc("DKT ")).size(), 3u);
      EXPECT_EQ(assets(), 2u);
      std::filesystem::remove(h.path("DATA/ERROR-FL.001"));
      continue;
    }
    const std::string stays = "固定資産テーブルに読めなかったレコードがあるため、テーブルにないコードの固定資産も削除していません。\r"
                              "固定資産 205-0001 301-0001\r設定メニューの「⑦ 固定資産テーブル保守」でテーブルを登録し直してください。";
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    // Named 205, the code the assets name, whichever of its two codes was damaged.
    const std::string left = "固定資産テーブルの読めなかったレコード（205）が、退避したままです。"
                             "設定メニューの「⑦ 固定資産テーブル保守」でテーブルを登録し直してください。";
    EXPECT_THAT(run("PF4", 3), ::testing::ElementsAre("固定資産テーブルの読めないレコード 1 件を .\\DATA\\ERROR-FL.001 に退避しました。", stays,
                                                      "復旧処理を終了しました。" + left));
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF6", 2), ::testing::ElementsAre(stays, "復旧・集計処理を終了しました。" + left));
    EXPECT_EQ(assets(), 3u);

    // Registered again as the box says: back, and only the asset of a code the table truly lacks goes.
    fixture::write_file(DKT::decl(), "DKT ", table);
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    EXPECT_THAT(run("PF4", 1), ::testing::ElementsAre("復旧処理を終了しました。" + gone));
    EXPECT_EQ(assets(), 2u);
    std::filesystem::remove(h.path("DATA/ERROR-FL.001"));
  }
}

// The company's registration-list entry cut short: the aggregation's deletions are named all
// the same, with what to do about the list; the start's own run owes nothing more.
TEST_F(Hrb290, AListEntryThatCannotBeReadStillNamesTheDeletions) {
  journal_to_mend();
  fixture::cut_record("SLS ", "0001", 50);
  EXPECT_THAT(automatic(2), ::testing::ElementsAre("登録リストファイルが異常です！\rデータメニューの「① 事業所選択・削除」で、登録リストを「再作成」してください。",
                                                   "データに異常があります\r不正仕訳 2 件を削除しました。\r伝票番号 3 4"));
  EXPECT_EQ(pending(), 0);
  EXPECT_FALSE(h.is_open("HRB290"));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// Another company's registration-list entry damaged (cut short, its number in the record changed,
// or stored under another number): that company cannot be chosen, so every run that rewrites the
// list tells it with the list's remedy and is never told a success; the current company's entry is
// rewritten all the same.  Once the entry is whole again (the list made anew), the run ends so.
TEST_F(Hrb290, AnotherCompanysListEntryNotWholeIsToldAtEveryRun) {
  fixture::make_company({.number = 2, .name = "鈴木商店"});
  const SLS::Rec other = *fixture::list_entry(2);
  fixture::make_company();
  fixture::write_records<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT", {*fixture::list_entry(1), other});
  const std::string named = "登録リストファイル（S0000LS.DAT）の次の事業所の記録が正しくないため、この事業所は選択も削除もできません。\r"
                            "ｺｰﾄﾞ 102 鈴木商店\rデータメニューの「① 事業所選択・削除」で、登録リストを「再作成」してください。";
  const std::string cut = "登録リストファイル（S0000LS.DAT）が読めません（ｺｰﾄﾞ=92）。\r"
                          "データメニューの「① 事業所選択・削除」で、登録リストを「再作成」してください。";
  struct Case {
    const char* what;
    std::function<void()> damage;
    const std::string& line;
  } cases[] = {
      {"cut short", [] { fixture::cut_record("SLS ", "0002", 50); }, cut},
      {"its number in the record changed", [] { fixture::garble_record("SLS ", "0002", SLS::LS_FLNO.off + 3, "9"); }, named},
      {"stored under another number", [this] { store_under("SLS ", "0002", "0005"); }, named},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SLS::Rec stale = *fixture::list_entry(1);
    stale.set(SLS::LS_RNAM, sj("旧名"));
    fixture::write_records<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT", {stale, other});
    c.damage();
    h.open("HRB290.DLL", "HRB290");
    EXPECT_THAT(run("PF6", 1), ::testing::ElementsAre("復旧・集計処理を終了しました。" + c.line));
    h.open("HRB290.DLL", "HRB290");
    EXPECT_THAT(run("PF3", 1), ::testing::ElementsAre("集計処理を終了しました。" + c.line));
    close_screen();
    EXPECT_EQ(fixture::list_entry(1)->get(SLS::LS_RNAM), fixture::company_master().get(DJM::JM_RNAM));
  }
  fixture::write_records<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT", {*fixture::list_entry(1), other});
  h.open("HRB290.DLL", "HRB290");
  EXPECT_THAT(run("PF6", 1), ::testing::ElementsAre("復旧・集計処理を正常終了しました"));
}

// The aggregation stopped by a read or a write the disk failed: told as that call, with its code,
// its file and its kind, and never closed as data that is not right ("データに異常があります"): the
// data is not what failed.  Nothing of the journal is changed.  The totals are marked behind the
// journal before the aggregation writes (the mark's own write is the account master's first
// rewrite): a mark that cannot be written stops the run before anything else is; one written
// stays after a failed aggregation, told with the failure, until a run ends whole.
TEST_F(Hrb290, AnAggregationAFailedCallStopsIsToldAsThatCall) {
  struct Case {
    const char* fid;
    files::Op op;
    int nth;
    files::FileStatus status;
    std::vector<std::string> told;
    bool behind;   // whole afterwards: not
  };
  const Case cases[] = {
      {"DMT ", files::Op::ReadNext, 1, files::status::kIoError, {"元帳データ読込エラー。 ｺｰﾄﾞ=95"}, false},
      {"DKM ", files::Op::Rewrite, 1, files::status::kNoSpace, {"科目マスタ書込エラー。 ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません"}, false},
      {"DKM ", files::Op::Rewrite, 2, files::status::kNoSpace, {"科目マスタ更新エラー ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません", kBehind}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told.front());
    fixture::make_company();
    journal_to_mend();
    const std::vector<DMT::Rec> postings = fixture::postings();
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    files::inject_fault(ids.path(c.fid), c.op, c.nth, c.status);
    const auto boxes = run("PF3", static_cast<int>(c.told.size()));
    files::clear_faults();
    EXPECT_EQ(boxes, c.told);
    EXPECT_EQ(fixture::postings(), postings);
    EXPECT_EQ(*recovery::totals_behind(ids), c.behind);
    if (h.is_open("HRB290")) h.frame_close("HRB290");
  }
}

// A sticky note whose bytes say one slip and whose stored key says another, both slips the
// journal's: which of the two was damaged nothing tells, so it stays set aside, named as the one
// or the other of them ("1 または 201"), never as two records side by side; the remedy speaks of
// one slip, or of several where several notes are named.
TEST_F(Hrb290, ANoteNamedByTwoSlipsIsToldAsTheOneOrTheOther) {
  const std::string remedy_of = "日常の処理の「① 単行仕訳」または「② 振替伝票」の「修正」で";
  const std::string remedy_end = "を呼び出し、「メモ」ボタンで付箋のメモを入力し直してから、伝票を登録し直してください。";
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> moved;   // a note's key, the key it is stored under
    std::string named;
    const char* slips;
  } cases[] = {
      {"one note", {{"00001", "00201"}}, "伝票番号 1 または 201", "この伝票"},
      {"two notes", {{"00001", "00201"}, {"00002", "00202"}}, "伝票番号 1 または 201、2 または 202", "これらの伝票"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::make_company();
    for (const int slip : {1, 2, 201, 202})
      fixture::post({{.slip = slip, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 100 + slip}});
    for (const auto& [key, stored] : c.moved) {
      fixture::put_sticky_note(std::stoi(key), "確認");
      store_under("DFS ", key, stored);
    }
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    const auto boxes = run("PF6", 2);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "復旧・集計処理を終了しました。付箋データの読めなかったレコード（" + c.named + "）が、退避したままです。" + remedy_of + c.slips +
                            remedy_end);
  }
}

// Every step that changes what the account totals are worked from marks them behind the journal
// before anything of it can be seen (the box each shows once its writes are committed): a rebuild
// of the journal that set a posting aside, an account whose bytes are whole put back under its own
// key (set aside by a rebuild before, the run's own rebuild finding nothing), a posting whose
// amount does not decode made again from its partner.  A run stopped at that box leaves the
// mark, which every later judgement names.  (The aggregation's own mark, before its first write:
// AnAggregationAFailedCallStopsIsToldAsThatCall.)
TEST_F(Hrb290, EveryStepThatChangesWhatTheTotalsAreWorkedFromMarksThemFirst) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* key;
    const char* box;   // the step's box, shown once its writes are committed
  };
  const Case cases[] = {
      {"a rebuild that sets a posting aside", [] { fixture::cut_record("DMT ", "000002000", 50); }, "PF4",
       "元帳データの読めないレコード 1 件を .\\DATA\\ERROR-FL.001 に退避しました。"},
      {"an account put back under its own key",
       [this] {
         fixture::put_sub_accounts(101, {{1, "甲銀行"}, {2, "乙銀行"}});
         store_under("DKM ", "101001", "171001");
         ASSERT_EQ(files::rebuild_keyed_file(ids.fget_prc("DKM "), ".\\DATA\\ERROR-FL.DAT").result, files::rebuild_result::kDoneWithErrors);
         std::filesystem::remove(h.path("DATA/ERROR-FL.DAT"));
       },
       "PF6", "科目マスタの保存されたキーが壊れていたレコード（101-001）を、レコードの中身が示すキーに戻しました。"},
      {"a posting made again from its partner", [] { fixture::garble_record("DMT ", "100001000", DMT::MT_AMOUNT.off, "\xFF\xFF"); }, "PF3",
       "元帳データの読めなかった仕訳を、同じ行の相手側の仕訳から作り直しました。\r伝票番号 1\r"
       "単行仕訳または振替伝票で、この伝票の税区分と金額を確かめてください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::make_company();
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 1000},
                   {.slip = 2, .date = 20240416, .debit = 100000, .credit = 501000, .amount = 2000}});
    c.damage();
    ASSERT_FALSE(*recovery::totals_behind(ids));
    std::optional<bool> marked;
    h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
      if (to_utf8(r.text) == c.box) marked = *recovery::totals_behind(ids);
      return r.default_answer();
    };
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    h.click(c.key);
    h.host().on_unexpected_box = nullptr;
    ASSERT_TRUE(marked.has_value()) << "the step's box was not shown";
    EXPECT_TRUE(*marked) << "the totals not marked behind the journal while the step's writes stood";
    close_screen();
  }
}

// After the journal lost postings that nothing can make again (both postings of slip 1's line),
// the line's tax postings are left without their main posting: kept and told, never deleted for
// want of it, at this run and the next.
TEST_F(Hrb290, APostingLeftWithoutItsPartnerAfterALossIsKept) {
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                 {.slip = 2, .date = 20240501, .debit = 734000, .credit = 501000, .amount = 2500}});
  fixture::put_postings({fixture::posting(0, 1, 0, 2, 100000, 311000, 1000, 20240415),
                         fixture::posting(1, 1, 0, 2, 311000, 100000, 1000, 20240415)});
  fixture::cut_record("DMT ", "000001000", 10);
  fixture::cut_record("DMT ", "100001000", 10);
  const std::string refusal =
      "元帳データに読めなかった仕訳があり、相手のない仕訳が残っているため、集計を行いません。仕訳は削除していません。\r伝票番号 1\r"
      "単行仕訳または振替伝票でこの伝票を確かめ、入力し直してから、もう一度「⑧ 残高再集計」を行ってください。";
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  EXPECT_THAT(run("PF6", 3), ::testing::ElementsAre("元帳データの読めないレコード 2 件を .\\DATA\\ERROR-FL.001 に退避しました。", refusal,
                                                    "データに異常があります"));
  EXPECT_THAT(run("PF3", 2), ::testing::ElementsAre(refusal, "データに異常があります"));
  EXPECT_EQ(fixture::postings().size(), 4u);
}

// Every read of the journal and of the account master that the aggregation makes, failed in
// turn (the records, what a rebuild set aside, the postings to delete and the flags to bring up
// to date read again by their keys): the run stops there, told as that read with its code, and
// never as a success; the next run ends whole.
TEST_F(Hrb290, EveryReadOfAnAggregationThatFailsStopsIt) {
  std::vector<std::string> told;
  h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
    told.push_back(to_utf8(r.text));
    return r.default_answer();
  };
  for (const char* fid : {"DMT ", "DKM "}) {
    int failed = 0;
    // Each of the journal's reads; of the account master's (one for every account verified) the
    // first ones and then every 37th.
    for (int nth = 1;; nth += std::string(fid) == "DMT " || nth < 8 ? 1 : 37) {
      SCOPED_TRACE(std::string(fid) + " read " + std::to_string(nth));
      ASSERT_LT(nth, 1000);
      fixture::make_company();
      journal_to_mend();
      DMT::Rec flagged = fixture::posting(0, 5, 0, 0, 100000, 501000, 300, 20240601);
      DMT::Rec partner = fixture::posting(1, 5, 0, 0, 501000, 100000, 300, 20240601);
      for (DMT::Rec* p : {&flagged, &partner}) p->set(DMT::MT_YKFLG, 1);
      fixture::put_postings({flagged, partner});
      ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
      told.clear();
      files::inject_fault(ids.path(fid), files::Op::Read, nth, files::status::kIoError);
      h.click("PF3");
      files::clear_faults();
      if (h.is_open("HRB290")) h.frame_close("HRB290");
      ASSERT_FALSE(told.empty());
      if (told.front().starts_with("集計処理を")) {
        // No read was left to fail: the run is whole, its flags brought up to date.
        for (const DMT::Rec& p : fixture::postings()) EXPECT_EQ(p.get_int(DMT::MT_YKFLG), 0);
        break;
      }
      ++failed;
      EXPECT_EQ(told.front(), std::string(fid) == "DMT " ? "元帳データ読込エラー。 ｺｰﾄﾞ=95" : "科目マスタ読込エラー。 ｺｰﾄﾞ=95");
      for (const std::string& t : told) EXPECT_THAT(t, ::testing::Not(::testing::HasSubstr("正常終了")));
      ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
      told.clear();
      h.click("PF3");
      EXPECT_THAT(told, ::testing::ElementsAre(::testing::StartsWith("集計処理を")));
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
      for (const DMT::Rec& p : fixture::postings()) EXPECT_EQ(p.get_int(DMT::MT_YKFLG), 0);
    }
    EXPECT_GT(failed, 4);
  }
}

}  // namespace
}  // namespace hrb

namespace hrb {
namespace {

// A slip lost whole with a page of the journal that could not be read (both of
// its postings, and the copies the journal's keys keep, on pages the rebuild could not read) is
// known only by the journal's "lost" mark, which the rebuild sets.  A loss the recovery could not
// keep is to stay in the judgement that the company is not whole, named by every run, until the
// user ends it by a step the box names.  The state the rebuild leaves is made here directly: slip 2
// gone whole, the mark set.  Every posting left has its partner, which says nothing of a slip gone
// whole: no aggregation ends the mark by itself, nor says 正常終了.
TEST_F(Hrb290, ASlipLostWithAnUnreadablePageOfTheJournalStaysNotWhole) {
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                 {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500},
                 {.slip = 3, .date = 20240502, .debit = 734000, .credit = 100000, .amount = 700}});
  {
    // Slip 2's postings gone with every copy of them, as a page that could not be read takes them.
    files::KeyedFile f(DMT::decl());
    ASSERT_EQ(f.open(ids.fget_prc("DMT "), files::OpenMode::IO), files::status::kOk);
    for (const DMT::Rec& p : fixture::postings())
      if (std::string(p.data() + DMT::MT_KEY.off + 1, 5) == "00002") {
        ASSERT_EQ(f.remove(p), files::status::kOk);
      }
    ASSERT_EQ(f.close(), files::status::kOk);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(host("DMT ").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  char* err = nullptr;
  ASSERT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO hrb_meta(name, value) VALUES('lost', '1');", nullptr, nullptr, &err), SQLITE_OK)
      << (err ? err : "");
  sqlite3_close_v2(db);
  ASSERT_EQ(fixture::postings().size(), 4u);
  {
    files::KeyedFile f(DMT::decl());
    ASSERT_EQ(f.open(ids.fget_prc("DMT "), files::OpenMode::Input), files::status::kOk);
    const files::Got<files::SetAside> aside = files::set_aside_of(f);
    files::ignore(f.close(), "read only");
    ASSERT_TRUE(aside && aside->lost) << "the journal's lost mark not set as the rebuild sets it";
  }
  EXPECT_FALSE(recovery::not_whole(ids).whole());
  // Every box answered by its default button, as Enter answers it: the question whether the lost
  // records were typed again is No by default, so that Enter never ends the loss.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const std::vector<std::string> told = fixture::recovery_run_by_enter(h);
    EXPECT_THAT(told, Contains(::testing::HasSubstr("元帳データの読めなかったページのレコードが、失われたままです。")));
    EXPECT_THAT(told, Contains(::testing::HasSubstr("失われた伝票を入力し直しましたか？")));
    EXPECT_THAT(told, Not(Contains("復旧・集計処理を正常終了しました")));
    EXPECT_FALSE(recovery::not_whole(ids).whole());
  }
}

}  // namespace
}  // namespace hrb

namespace hrb {
namespace {

// A slip's two halves whole under damaged stored keys go back under their own keys; the put-back
// failing (the disk fails its commit, or the write of the second half) stops the run, told as that
// write: the records are never told as back, nor is slip 1 asked about as a slip of which nothing
// is left (every question is answered Yes here, which would end the records set aside and lose
// the slip for good), and no half of it is in the journal without the other.  The next run puts
// it back.
TEST_F(Hrb290, APutBackWhoseCommitFailsIsNeverToldAsBackNorAsLost) {
  for (const auto& [op, nth] : {std::pair{files::Op::Commit, 1}, std::pair{files::Op::Write, 2}}) {
    SCOPED_TRACE(nth);
    fixture::make_company();
    std::vector<std::string> told;
    h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
      told.push_back(to_utf8(r.text));
      return (r.style & 0x0F) == form::box::YesNo ? form::box::IdYes : r.default_answer();
    };
    const std::vector<DMT::Rec> before = slip_one_under_damaged_keys();
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    files::inject_fault(ids.path("DMT "), op, nth, files::status::kIoError);
    h.click("PF6");
    files::clear_faults();
    if (h.is_open("HRB290")) h.frame_close("HRB290");
    ASSERT_THAT(told, Contains(::testing::HasSubstr("ｺｰﾄﾞ=95")));
    for (const std::string& t : told) {
      EXPECT_THAT(t, Not(::testing::HasSubstr("レコードの中身が示すキーに戻しました"))) << "told as back after its commit failed";
      EXPECT_THAT(t, Not(::testing::HasSubstr("入力し直しましたか"))) << "asked over a slip the run had set to put back";
    }
    EXPECT_EQ(fixture::postings().size(), before.size() - 2) << "half a slip put back";
    told.clear();
    ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
    h.click("PF6");
    if (h.is_open("HRB290")) h.frame_close("HRB290");
    const std::vector<DMT::Rec> after = fixture::postings();
    ASSERT_EQ(after.size(), before.size()) << "slip 1 lost";
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].str(), before[i].str()) << i;
  }
}

// The aggregation's commit failing (the disk fails the account master's write) is told as that
// write alone, with its code: never as the registration list at fault (whose entry the run
// rewrites next), nor as data found wrong, nor with the postings it was to delete named as deleted;
// the totals and the journal stay as they were, and the next run works them.
TEST_F(Hrb290, AnAggregationWhoseCommitFailsIsToldAsItsOwnWrite) {
  std::vector<std::string> told;
  h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
    told.push_back(to_utf8(r.text));
    return r.default_answer();
  };
  journal_to_mend();
  const std::vector<DKM::Rec> before = fixture::accounts();
  const std::size_t postings = fixture::postings().size();
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  files::inject_fault(ids.path("DKM "), files::Op::Commit, 1, files::status::kIoError);
  h.click("PF3");
  files::clear_faults();
  if (h.is_open("HRB290")) h.frame_close("HRB290");
  ASSERT_THAT(told, Contains(::testing::HasSubstr("科目マスタ")));
  for (const std::string& t : told) {
    EXPECT_THAT(t, Not(::testing::HasSubstr("登録リストファイル"))) << t;
    EXPECT_THAT(t, Not(::testing::HasSubstr("データに異常があります"))) << t;
    EXPECT_THAT(t, Not(::testing::HasSubstr("終了しました"))) << t;
    EXPECT_THAT(t, Not(::testing::HasSubstr("削除しました"))) << "told deleted what the failed commit gave up: " << t;
  }
  EXPECT_EQ(fixture::postings().size(), postings) << "the postings that cannot stay go with the commit alone";
  const std::vector<DKM::Rec> after = fixture::accounts();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].str(), before[i].str()) << i;
  told.clear();
  ASSERT_GE(h.open("HRB290.DLL", "HRB290"), 0);
  h.click("PF3");
  if (h.is_open("HRB290")) h.frame_close("HRB290");
  EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace hrb
