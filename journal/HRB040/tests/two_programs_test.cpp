// Two programs over the same lines of the journal: a screen of this program (the harness) holds a
// line loaded for a change (the transfer slip in 修正, the single-line entry in 修正, the cash
// book's line) while another program started for real on the same installation (winnr-drive,
// driven line by line) changes or deletes the same postings and stores them.  This screen's
// change then stores nothing over the other program's, says so in the one box, and, asked to,
// shows what the other program stored.  Before, the slip screen read the slip again at 入力完了
// and replaced it (the other program's change gone, neither program saying anything), the
// single-line entry took an entry deleted meanwhile as changed, and the book told a line another
// program rewrote as "（借方）仕訳データ読込みエラー！" with no file or code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/changed_since_loaded.h"
#include "journal/HRB010/tests/entry.h"
#include "journal/HRB040/tests/book_screen.h"
#include "journal/slip/tests/slip_grid.h"
#include "runtime/files/file.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/programs.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using form::box::IdYes;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The amounts of the journal's main postings of slip `slip` (line's own postings, both sides).
std::vector<std::int64_t> amounts_of(int slip) {
  std::vector<std::int64_t> out;
  for (const DMT::Rec& p : fixture::postings())
    if (p.get_int(DMT::MT_SWNO) == slip && p.get_int(DMT::MT_LNSUB) == 0) out.push_back(p.get_int(DMT::MT_AMOUNT));
  return out;
}

// The company (exempt from tax: no tax lines), with a single-line entry (slip 1, cash 1,000 from
// sales on April 15th) and a transfer slip of one line (slip 2, cash 2,000 from sales on the
// 16th): the cash book shows slip 1 on its line 1, slip 2 on its line 2.
void two_entries() {
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::post({{1, 20240415, 100000, 501000, 1000}, {2, 20240416, 100000, 501000, 2000, "", 1}});
}

// ---- what the other program does, as its user does it, its boxes answered Yes

// The cash book's line `n` changed to `amount`.
std::string book_changes(int n, int amount) {
  const std::string row = std::to_string(2 * n - 1);
  return "open HRB040 HRB040\nkey Enter\nclick TABLE2 " + row + " 1\nkey Enter\nkey Enter\nkey Enter\ntype TABLE2[" + row +
         ",7] " + std::to_string(amount) + "\nkey Enter\nwait 300\n";
}
// The cash book's line `n` deleted in delete mode.
std::string book_deletes(int n) {
  return "open HRB040 HRB040\nkey Enter\nkey F3\nanswer YES\nclick PUSHLINE(" + std::to_string(n) + ")\nwait 300\n";
}
// Transfer slip `slip` changed in 修正 to `amount` on both sides of its line 1.
std::string slip_changes(int slip, int amount) {
  const std::string a = std::to_string(amount);
  return "open HRB020 HRB020\nselect IMODE 2\ntype I-SWNO " + std::to_string(slip) + "\nkey Enter\ntype I-MTBL[1,2] " + a +
         "\nkey Enter\ntype I-MTBL[1,12] " + a + "\nkey Enter\nclick I-MTBL 1 7\nanswer YES\nkey F9\nwait 100\n";
}
// Single-line entry `slip` changed in 修正 to `amount`.
std::string entry_changes(int slip, int amount) {
  return "open HRB010 HRB010\nkey F3\ntype I-SWNO " + std::to_string(slip) + "\nkey Enter\ntype I-KINGK " +
         std::to_string(amount) + "\nkey Enter\nanswer YES\nclick B-KAKUNIN\nwait 100\n";
}

// The other program started on the installation, running `script` to its end (its changes stored
// as each of its events ends): its transcript.
std::string other_program(testing::Harness& h, const std::string& script) {
  testing::LiveProgram other(h.dir());
  other.say(script + "quit\n");
  EXPECT_EQ(other.to_its_end(), 0) << other.transcript();
  return other.transcript();
}

// ---- this program's screens: opened and loaded, then changed to `amount` and confirmed, its own
// question (when `asked`: a screen that finds the entry gone before it asks tells that first)
// answered Yes and the boxes after it by `then`

struct ThisScreen {
  const char* name;
  std::function<void(testing::Harness&)> load;
  std::function<void(testing::Harness&, int amount, bool asked, const std::function<void()>& then)> confirm;
  std::function<std::string(testing::Harness&)> shown;   // the amount it shows
};

ThisScreen slip_screen(int slip) {
  return {"the transfer slip in 修正",
          [slip](testing::Harness& h) {
            ASSERT_GT(h.open("HRB020.DLL", "HRB020"), 0);
            slip_test::change(h, slip);
          },
          [](testing::Harness& h, int amount, bool asked, const std::function<void()>& then) {
            slip_test::put(h, 1, slip_test::kDebitAmount, std::to_string(amount));
            slip_test::put(h, 1, slip_test::kCreditAmount, std::to_string(amount));
            if (asked) h.answer(IdYes);   // 修正入力 確認
            then();
            slip_test::f9(h);
          },
          [](testing::Harness& h) { return h.cell("I-MTBL", 1, slip_test::kDebitAmount); }};
}

ThisScreen entry_screen(int slip) {
  return {"the single-line entry in 修正",
          [slip](testing::Harness& h) {
            jtest::open_entry(h);
            h.key("F3");
            jtest::step(h, "I-SWNO", std::to_string(slip));
          },
          [](testing::Harness& h, int amount, bool asked, const std::function<void()>& then) {
            h.type("I-KINGK", std::to_string(amount));
            h.key("Enter");
            if (asked) h.answer(IdYes);   // 修正入力 確認
            then();
            h.click("B-KAKUNIN");
          },
          [](testing::Harness& h) { return h.shows("I-KINGK"); }};
}

ThisScreen book_screen(int n) {
  const int row = 2 * n - 1;
  return {"the cash book's line",
          [](testing::Harness& h) {
            cashbook_test::open_book(h, 0);
            h.key("Enter");
            h.wait(100);
          },
          [row](testing::Harness& h, int amount, bool, const std::function<void()>& then) {
            ASSERT_TRUE(h.click("TABLE2", row, 1));
            for (int k = 0; k < 3; ++k) h.key("Enter");   // the date, the account, the description
            ASSERT_TRUE(h.click("TABLE2", row, 7));
            h.type(std::to_string(amount));
            then();
            h.key("Enter");
            h.wait(300);
          },
          [row](testing::Harness& h) { return h.cell("TABLE2", row, 7); }};
}

// Each screen beside each other program's writer of the same postings: the screen's change is
// refused whole with the one box, the other program's change stands, and loading again shows it.
TEST(TwoPrograms, AChangeOverWhatAnotherProgramStoredMeanwhileStoresNothingAndLoadsItAgain) {
  struct Case {
    ThisScreen screen;
    const char* writer;
    std::string script;
    int slip;
    std::vector<std::int64_t> stored;   // the slip's amounts the other program leaves
    const char* shown;                  // what the screen shows once loaded again ("": nothing)
    const char* loaded_again = nullptr; // the box of loading it again, when it has one
    bool asked = true;                  // the screen asks its question before it stores
  };
  const std::vector<Case> cases = {
      {slip_screen(2), "the cash book", book_changes(2, 3000), 2, {3000, 3000}, "3,000"},
      {slip_screen(2), "the transfer slip", slip_changes(2, 3000), 2, {3000, 3000}, "3,000"},
      {slip_screen(2), "the cash book's deletion", book_deletes(2), 2, {}, "", "指定した番号の仕訳はありません。"},
      {entry_screen(1), "the cash book", book_changes(1, 3000), 1, {3000, 3000}, "3,000"},
      {entry_screen(1), "the single-line entry", entry_changes(1, 3000), 1, {3000, 3000}, "3,000"},
      {entry_screen(1), "the cash book's deletion", book_deletes(1), 1, {}, "", "指定した番号の仕訳はありません。", false},
      {book_screen(2), "the transfer slip", slip_changes(2, 3000), 2, {3000, 3000}, "3,000"},
      {book_screen(2), "the cash book", book_changes(2, 3000), 2, {3000, 3000}, "3,000"},
      {book_screen(1), "the single-line entry", entry_changes(1, 3000), 1, {3000, 3000}, "3,000"},
      {book_screen(2), "the cash book's deletion", book_deletes(2), 2, {}, ""},
  };
  const std::string box = to_utf8(common::load_again_text());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen.name) + " beside " + c.writer);
    testing::Harness h;
    two_entries();
    c.screen.load(h);
    ASSERT_EQ(amounts_of(c.slip), (std::vector<std::int64_t>{c.slip * 1000, c.slip * 1000}));
    EXPECT_THAT(other_program(h, c.script), Not(HasSubstr("ｺｰﾄﾞ")));
    ASSERT_EQ(amounts_of(c.slip), c.stored) << "the other program's change was not stored";
    const std::size_t boxes = h.boxes().size();
    c.screen.confirm(h, 2500, c.asked, [&] {
      h.answer(IdYes);   // 読み込み直しますか？
      if (c.loaded_again) h.answer(form::box::IdOK);
    });
    EXPECT_EQ(amounts_of(c.slip), c.stored);
    ASSERT_GT(h.boxes().size(), boxes);
    bool told = false;
    for (std::size_t i = boxes; i < h.boxes().size(); ++i) told = told || to_utf8(h.boxes()[i]->text) == box;
    EXPECT_TRUE(told) << h.last_box_text();
    EXPECT_EQ(c.screen.shown(h), c.shown);
    if (c.loaded_again) {
      EXPECT_EQ(h.last_box_text(), c.loaded_again);
    }
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }
}

// The other program's change of the line held at its commit (its locks taken, nothing of it in yet:
// HRB_STOP_AT=unit.commit:before) as this screen's 入力完了 comes: the screen waits for its locks,
// the other program goes on meanwhile (let go from the layer's wait), and the screen, comparing
// under its own locks once the other's change is in, stores nothing over it.
TEST(TwoPrograms, AChangeThatWaitedForAnotherProgramsCommitComparesAfterIt) {
  testing::Harness h;
  two_entries();
  const ThisScreen slip = slip_screen(2);
  slip.load(h);
  testing::LiveProgram other(h.dir(), "unit.commit:before");
  other.say(book_changes(2, 3000));
  ASSERT_TRUE(other.stopped());
  ASSERT_EQ(amounts_of(2), (std::vector<std::int64_t>{2000, 2000}));
  bool let_go = false;
  files::set_wait_hook([&] {
    if (let_go) return;
    let_go = true;
    other.go_on();
  });
  slip.confirm(h, 2500, true, [&] { h.answer(IdYes); });
  files::set_wait_hook({});
  EXPECT_TRUE(let_go) << "the screen did not wait for the other program";
  EXPECT_EQ(amounts_of(2), (std::vector<std::int64_t>{3000, 3000}));
  EXPECT_EQ(to_utf8(h.boxes().back()->text), to_utf8(common::load_again_text()));
  EXPECT_EQ(slip.shown(h), "3,000");
  other.say("quit\n");
  EXPECT_EQ(other.to_its_end(), 0) << other.transcript();
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// The user's path: slip 280 (cash 2,953 from sales) open for 修正 on the transfer-slip screen,
// changed there to 2,000 while another program changes the same line in the cash book to 3,000 and
// stores it; the slip screen's 入力完了, its question answered はい, stores nothing over the 3,000
// and says so; loaded again, it shows the 3,000.
TEST(TwoPrograms, Slip280ConfirmedAfterTheBookChangedItStoresNothingOverTheChange) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  std::vector<fixture::Entry> entries;
  for (int slip = 1; slip < 280; ++slip) entries.push_back({slip, 20240401 + slip % 28, 102000, 501000, 1000});
  entries.push_back({280, 20240430, 100000, 501000, 2953, "", 1});
  fixture::post(entries);
  const ThisScreen slip = slip_screen(280);
  slip.load(h);
  ASSERT_EQ(slip.shown(h), "2,953");
  EXPECT_THAT(other_program(h, book_changes(1, 3000)), Not(HasSubstr("ｺｰﾄﾞ")));
  ASSERT_EQ(amounts_of(280), (std::vector<std::int64_t>{3000, 3000}));
  slip.confirm(h, 2000, true, [&] { h.answer(IdYes); });
  EXPECT_EQ(amounts_of(280), (std::vector<std::int64_t>{3000, 3000}));
  const std::vector<const form::TraceEntry*> boxes = h.boxes();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(to_utf8(boxes[boxes.size() - 2]->title), "修正入力 確認");
  EXPECT_EQ(to_utf8(boxes.back()->text),
            "他のプログラムが、このデータを変更しました。\r（この画面に読み込んだ後の変更です。）\r"
            "入力した内容は登録していません。\r\r変更後のデータを読み込み直しますか？\r"
            "「いいえ」と答えると、入力した内容を画面に残します。\r（このままでは登録できません。）");
  EXPECT_EQ(slip.shown(h), "3,000");
  EXPECT_EQ(h.shows("I-SWNO"), "280");
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

}  // namespace
}  // namespace hrb
