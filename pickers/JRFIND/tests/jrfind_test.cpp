// The journal search on journals seeded through the file layer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/company/company.h"
#include "testing/company/picker_caller.h"
#include "testing/company/tests/failing_calls.h"
#include "common/file_ids.h"
#include "common/records/dfs.h"
#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "common/records/jrfind_common_area.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/scms.h"
#include "pickers/JRFIND/result_scroll.h"
#include "pickers/common/text_search.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace fx = fixture;
using ::testing::ElementsAre;
using form::box::IdOK;
using JR = JRFIND_COMMON_AREA;

std::string path_of(std::string_view id) {
  common::FileIds ids;
  return ids.path(id);
}

struct Posting {
  int kind = 0, slip = 0, line = 0, sub = 0;
  std::int64_t date = 20240410;
  int debit = 100000, credit = 501000;
  long long amount = 1000;
  std::string desc1, desc2;   // UTF-8
  int noted = 0;
};

DMT::Rec record(const Posting& p) {
  DMT::Rec r;
  r.initialize();
  r.set(DMT::MT_KMCD, p.debit);
  r.set(DMT::MT_SWDT, p.date);
  r.set(DMT::MT_KIND, p.kind);
  r.set(DMT::MT_SWNO, p.slip);
  r.set(DMT::MT_LNNO, p.line);
  r.set(DMT::MT_LNSUB, p.sub);
  r.set(DMT::MT_TKMC, p.credit);
  r.set(DMT::MT_AMOUNT, p.amount);
  r.set(DMT::MT_DESC1, sj(p.desc1));
  r.set(DMT::MT_DESC2, sj(p.desc2));
  r.set(DMT::MT_FSFLG, p.noted);
  return r;
}

void write_journal(const std::vector<Posting>& postings) {
  files::KeyedFile f(DMT::decl());
  ASSERT_EQ(f.open(path_of("DMT "), files::OpenMode::Output), "00");
  for (const Posting& p : postings) ASSERT_EQ(f.write(record(p)), "00");
  EXPECT_EQ(f.close(), files::status::kOk);
}

void write_notes(const std::vector<std::pair<int, std::string>>& notes) {
  files::KeyedFile f(DFS::decl());
  ASSERT_EQ(f.open(path_of("DFS "), files::OpenMode::Output), "00");
  for (const auto& [slip, memo] : notes) {
    DFS::Rec r;
    r.initialize();
    r.set(DFS::FS_SLIP_NO, slip);
    r.set(DFS::FS_MEMO, sj(memo));
    EXPECT_EQ(f.write(r), "00");
  }
  files::ignore(f.close(), "opened for input: nothing to commit");
}

// The small journal most tests search: slips 1 (single line), 2 (transfer slip, noted),
// 3 (multi-line slip), 4 (a description across both halves), 5 (noted without a note record),
// then one credit-side posting that ends every scan.
std::vector<Posting> small_journal() {
  return {
      {0, 1, 0, 0, 20240410, 100000, 501000, 1000, "P1 売上", ""},
      {0, 1, 0, 1, 20240410, 100000, 501000, 80, "P1 税", ""},
      {0, 2, 1, 0, 20240501, 100000, 501000, 2000, "P2a 請求", "", 1},
      {0, 2, 2, 0, 20240501, 501002, 100000, 3000, "P2b", "", 1},
      {0, 3, 1, 0, 20250115, 501002, 100000, -500, "P3a", ""},
      {0, 3, 9, 0, 20250115, 100000, 501002, 700, "P3b", ""},
      {0, 4, 0, 0, 20240601, 100000, 100000, 1500, "P4 ここまでですのXAB", "C以下"},
      {0, 5, 0, 0, 20240602, 100000, 100000, 0, "P5 全角  空白", "", 1},
      {1, 1, 0, 0, 20240410, 501000, 100000, 1000, "K1", ""},
  };
}

class Jrfind : public ::testing::Test {
 protected:
  testing::Harness h;
  std::vector<std::string> answers;   // JRFIND-COMMON-AREA at each close

  void SetUp() override {
    fx::make_company({.from_models = false});
    fx::write_accounts({fx::account_record(100, 0, 100, "現金"), fx::account_record(501, 0, 511, "売上高"), fx::account_record(501, 2, 511, "売上補助")});
    {
      files::KeyedFile cms(SCMS::decl());
      ASSERT_EQ(cms.open(path_of("SCMS"), files::OpenMode::Output), "00");
      EXPECT_EQ(cms.close(), files::status::kOk);
    }
    write_notes({{2, "請求書確認済み"}});
    write_journal(small_journal());
    h.add_screen("CALLER", "CALLER", [] { return form::FormDef("CALLER", "caller", {0, 0, 400, 300}); },
                 [this](testing::ScratchScreen& s) {
                   s.on("CALLER-CLOSECHILD", [this, &s] {
                     s.set_screen_enabled(true);
                     answers.push_back(shared::record<JR>().str());
                   });
                 });
    h.open("CALLER", "CALLER");
    h.wait(0);
  }
  void open(int filter = 0) {
    shared::record<JR>().set(JR::JRF_KMCD, filter);
    form::Screen& caller = h.screen("CALLER");
    ASSERT_GE(caller.program()->open_screen("JRFIND.DLL", "JRFIND"), 0);
    caller.set_enabled(false);
    h.wait(0);
  }
  // The result lines of the last search, by the first word of their description.
  std::vector<std::string> results() {
    std::vector<std::string> out;
    files::RelativeFile f(91);
    if (f.open("SSR.TMP", files::OpenMode::Input) != files::status::kOk) return out;
    std::string r(91, ' ');
    while (f.read_next(r.data()) == files::status::kOk) {
      std::string teki = to_utf8(r.substr(29, 40));
      out.push_back(teki.substr(0, teki.find(' ')));
    }
    files::ignore(f.close(), "opened for input: nothing to commit");
    return out;
  }
  void set(const char* field, const char* utf8) {
    h.type(field, utf8);
  }
  void search() { h.click("B-OK"); }
};

TEST_F(Jrfind, DefaultsListEveryPostingOfTheSlipsInKeyOrder) {
  open();
  EXPECT_FALSE(h.control("I-KMCD").enabled());
  EXPECT_EQ(h.shows("L-KMNAM"), "指定無し");
  EXPECT_EQ(h.shows("I-DATES"), "00/00/00");
  EXPECT_EQ(h.shows("I-DATEE"), "99/99/99");
  EXPECT_EQ(h.shows("I-KINGKE"), "99,999,999,999");
  EXPECT_EQ(h.shows("I-MEMO"), "指定無し");
  EXPECT_FALSE(h.control("I-MEMO").enabled());
  EXPECT_TRUE(h.control("CK-ARI").checked() && h.control("CK-NASI").checked());
  EXPECT_EQ(shared::record<JR>().str(), "000000000");
  search();
  // The negative amount of slip 3 is below the lower bound 0.
  EXPECT_THAT(results(), ElementsAre("P1", "P1", "P2a", "P2b", "P3b", "P4", "P5"));
  EXPECT_EQ(h.shows("L-STS"), "検索終了　(000007/000009)");
  EXPECT_EQ(h.cell("SWLIST", 1, 1), "1");
  EXPECT_EQ(h.cell("SWLIST", 1, 2), "24/04/10");
  EXPECT_EQ(h.cell("SWLIST", 2, 1), "");          // the same slip as the row above
  EXPECT_EQ(h.cell("SWLIST", 4, 3), "501-002");
  EXPECT_EQ(h.cell("SWLIST", 4, 4), "3,000");
  EXPECT_EQ(h.cell("SWLIST", 4, 5), "100");
  EXPECT_EQ(h.cell("SWLIST", 3, 7), "○");
  EXPECT_EQ(h.cell("SWLIST", 3, 8), "請求書確認済み");
  EXPECT_EQ(h.cell("SWLIST", 7, 7), "○");         // noted, but there is no note record
  EXPECT_EQ(h.cell("SWLIST", 7, 8), "");
  EXPECT_EQ(h.cell("SWLIST", 8, 1), "");
  EXPECT_TRUE(h.control("B-OK").enabled());
}

TEST_F(Jrfind, EachConditionNarrowsTheList) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> fields;
    std::vector<const char*> clicks;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"dates", {{"I-DATES", "240501"}, {"I-DATEE", "240601"}}, {}, {"P2a", "P2b", "P4"}},
      {"a month and a day: of the fiscal year", {{"I-DATES", "5/1"}, {"I-DATEE", "6/1"}}, {}, {"P2a", "P2b", "P4"}},
      {"slips", {{"I-SWNOS", "2"}, {"I-SWNOE", "3"}}, {}, {"P2a", "P2b", "P3b"}},
      {"amounts", {{"I-KINGKS", "1000"}, {"I-KINGKE", "2000"}}, {}, {"P1", "P2a", "P4"}},
      {"text", {{"I-TEKI", "請求"}}, {}, {"P2a"}},
      {"across the halves", {{"I-TEKI", "ABC"}}, {}, {"P4"}},
      {"full-width blank", {{"I-TEKI", "全角　空白"}}, {}, {"P5"}},
      {"noted only", {}, {"CK-NASI"}, {"P2a", "P2b", "P5"}},
      {"unnoted only", {}, {"CK-ARI"}, {"P1", "P1", "P3b", "P4"}},
      {"memo", {{"I-MEMO", "確認"}}, {"CK-NASI"}, {"P2a", "P2b"}},
  };
  for (const Case& c : cases) {
    open();
    for (const char* click : c.clicks) h.click(click);
    for (const auto& [field, value] : c.fields) set(field, value);
    search();
    EXPECT_EQ(results(), c.want) << c.what;
    h.key("F12");
  }
}

TEST_F(Jrfind, TheAccountConditionTakesAnyMainAccountOnEitherSide) {
  open(511);                                        // external 511 is the account 501
  EXPECT_EQ(h.shows("I-KMCD"), "511");
  EXPECT_EQ(h.shows("L-KMNAM"), "売上高");
  search();
  EXPECT_THAT(results(), ElementsAre("P1", "P1", "P2a", "P2b", "P3b"));
  h.key("F3");                                      // the picker: nothing chosen clears it
  ASSERT_TRUE(h.is_open("MAINPICK"));
  h.key("F12");
  EXPECT_EQ(h.shows("L-KMNAM"), "指定無し");
  h.key("F3");
  h.click("TABLE1", 1, 1);                          // 100
  EXPECT_EQ(h.shows("L-KMNAM"), "現金");
  h.key("F12");
  EXPECT_EQ(shared::record<JR>().str(), "000000000");   // the filter is cleared on closing
  open(777);                                        // a filter that names no account
  EXPECT_EQ(h.beeps(), 1);
  EXPECT_EQ(h.shows("L-KMNAM"), "");
  EXPECT_TRUE(h.control("I-KINGKS").has_focus());
}

TEST_F(Jrfind, ChecksBeepAndPlaceTheFocus) {
  open();
  set("I-DATES", "240501");                         // completed from the company's years
  h.key("Enter");
  EXPECT_TRUE(h.control("I-DATEE").has_focus());
  set("I-DATEE", "240430");
  h.key("Enter");                                   // before the from-date
  EXPECT_EQ(h.beeps(), 1);
  EXPECT_TRUE(h.control("I-DATEE").has_focus());
  // A date that names no day is refused, kept as typed: never the open bound in its place.
  for (const char* typed : {"23/2/29", "24/2/30"}) {
    SCOPED_TRACE(typed);
    set("I-DATES", typed);
    h.answer(IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    EXPECT_TRUE(h.control("I-DATES").has_focus());
    EXPECT_EQ(h.shows("I-DATES"), typed);
    for (std::size_t i = 0; i < std::string_view(typed).size(); ++i) h.key("Backspace");
  }
  // A day of a year before the company's is the open lower bound, as the search takes it: the
  // year 00 as any other (2000).
  for (const char* typed : {"130501", "000501"}) {
    SCOPED_TRACE(typed);
    set("I-DATES", typed);
    h.key("Enter");
    EXPECT_EQ(h.shows("I-DATES"), "00/00/00");
    EXPECT_TRUE(h.control("I-DATEE").has_focus());
  }
  EXPECT_EQ(h.beeps(), 1);
  set("I-DATES", "4/1");                            // a month and a day of the fiscal year
  h.key("Enter");
  EXPECT_EQ(h.shows("I-DATES"), "24/04/01");
  set("I-DATEE", "250228");
  h.key("Enter");
  EXPECT_TRUE(h.control("I-SWNOS").has_focus());
  set("I-SWNOS", "5");
  h.key("Enter");
  h.control("I-SWNOE").clear();
  h.key("Enter");                                   // 5 to blank (0) fails
  EXPECT_EQ(h.beeps(), 2);
  EXPECT_TRUE(h.control("I-SWNOE").has_focus());
  set("I-SWNOE", "9");
  h.key("Enter");                                   // the account field is passed over
  EXPECT_TRUE(h.control("I-KINGKS").has_focus());
  set("I-KINGKS", "2000");
  h.key("Enter");
  set("I-KINGKE", "1000");
  h.key("Enter");
  EXPECT_EQ(h.beeps(), 3);
  EXPECT_TRUE(h.control("I-KINGKE").has_focus());
  search();                                         // a failing condition: no scan
  EXPECT_EQ(h.beeps(), 4);
  EXPECT_TRUE(results().empty());
  EXPECT_TRUE(h.control("I-KINGKE").has_focus());
  set("I-KINGKE", "3000");
  h.key("Enter");
  EXPECT_TRUE(h.control("I-TEKI").has_focus());
  h.key("Enter");                                   // no memo: straight to the button
  EXPECT_TRUE(h.control("B-OK").has_focus());
}

// 00/00/00 is no lower bound, also for a company whose years include 2000, where year 00 would
// otherwise complete to 2000 and drop the postings of 1999.
TEST_F(Jrfind, AnEmptyFromDateIsNoBoundInTheYear2000) {
  {
    files::KeyedFile jm(DJM::decl());
    ASSERT_EQ(jm.open(path_of("DJM "), files::OpenMode::IO), "00");
    DJM::Rec r;
    r.set(DJM::JM_KEY, 1);
    ASSERT_EQ(jm.read(r), "00");
    r.set(DJM::JM_KYMD, 19990401);
    for (int p = 1; p <= 20; ++p) r.set(DJM::JM_SYMD.at(p), p <= 8 ? 19990430 + p * 100 : 20000331);
    ASSERT_EQ(jm.rewrite(r), "00");
    EXPECT_EQ(jm.close(), files::status::kOk);
  }
  write_journal({{0, 1, 0, 0, 19990410, 100000, 501000, 1000, "Y99", ""},
                 {0, 2, 0, 0, 20000110, 100000, 501000, 1000, "Y00", ""},
                 {1, 1, 0, 0, 19990410, 501000, 100000, 1000, "K", ""}});
  open();
  search();
  EXPECT_THAT(results(), ElementsAre("Y99", "Y00"));
  set("I-DATES", "000101");                         // a typed year 00 is 2000
  search();
  EXPECT_THAT(results(), ElementsAre("Y00"));
  EXPECT_EQ(h.shows("I-DATES"), "00/01/01");
}

TEST_F(Jrfind, StickyNoteButtonsAndTheMemo) {
  open();
  h.click("CK-NASI");                               // postings with a note: the memo opens
  EXPECT_TRUE(h.control("I-MEMO").enabled());
  EXPECT_EQ(h.shows("I-MEMO"), "");
  set("I-TEKI", "P");
  h.key("Enter");
  EXPECT_TRUE(h.control("I-MEMO").has_focus());
  h.click("CK-ARI");                                // the only checked one: the other is checked
  EXPECT_TRUE(h.control("CK-NASI").checked());
  EXPECT_FALSE(h.control("CK-ARI").checked());
  EXPECT_EQ(h.shows("I-MEMO"), "指定無し");
  EXPECT_FALSE(h.control("I-MEMO").enabled());
  h.click("CK-ARI");
  EXPECT_FALSE(h.control("I-MEMO").enabled());      // both checked again
}

TEST_F(Jrfind, AChosenSlipComesBackWithItsKind) {
  const struct {
    int row;
    const char* answer;
  } cases[] = {{2, "000100001"}, {3, "000200002"}, {5, "000300003"}, {9, nullptr}, {0, nullptr}};
  for (const auto& c : cases) {
    answers.clear();
    open();
    search();
    h.click("SWLIST", c.row, 3);
    if (c.answer) {
      EXPECT_THAT(answers, ElementsAre(c.answer)) << c.row;
    } else {
      EXPECT_TRUE(h.is_open("JRFIND")) << c.row;
      h.key("F12");
      EXPECT_THAT(answers, ElementsAre("000000000"));
    }
  }
}

TEST_F(Jrfind, NothingFoundSaysSo) {
  open();
  set("I-TEKI", "どこにもない");
  h.answer(IdOK);
  search();
  EXPECT_EQ(h.last_box_text(), "検索条件に一致する仕訳は見つかりませんでした。");
  EXPECT_EQ(h.cell("SWLIST", 1, 6), "");
  h.click("SWLIST", 1, 1);
  EXPECT_TRUE(h.is_open("JRFIND"));
}

// Many results: one scroll step moves several lines.
TEST_F(Jrfind, TenThousandResultsScrollTwoLinesAStep) {
  std::vector<Posting> journal;
  for (int slip = 1; slip <= 10000; ++slip)
    journal.push_back({0, slip, 0, 0, 20240410, 100000, 501000, slip, "N" + std::to_string(slip), ""});
  write_journal(journal);
  open();
  search();
  form::Control& bar = h.control("SWSCR");
  EXPECT_EQ(bar.scroll_max(), 5000);
  EXPECT_EQ(bar.large_step(), 5);
  h.scroll("SWSCR", 5000);
  EXPECT_EQ(h.cell("SWLIST", 1, 1), "9999");
  EXPECT_EQ(h.cell("SWLIST", 2, 1), "10000");
  EXPECT_EQ(h.cell("SWLIST", 3, 1), "");
  h.scroll("SWSCR", 2);
  EXPECT_EQ(h.cell("SWLIST", 1, 1), "3");
  EXPECT_EQ(h.shows("L-STS"), "検索終了　(010000/010000)");
}

// A result the list cannot read from its work file (an I/O error on the third row) is told, naming
// the work file with its code, and the rows from it on stay blank; read again, the rows are whole.
// Before, the row was drawn blank without a word, a result missing between the others.
TEST_F(Jrfind, AResultThatCannotBeReadIsToldNotShownBlank) {
  open();
  search();
  auto debits = [&] {
    std::vector<std::string> out;
    for (int row = 1; row <= 7; ++row) out.push_back(h.cell("SWLIST", row, 3));
    return out;
  };
  const std::vector<std::string> shown = debits();
  ASSERT_NE(shown[2], "");
  // The search again, the list drawn from its work file as it ends.
  files::inject_fault("SSR.TMP", files::Op::Read, 3, "30");
  h.answer(form::box::IdOK);
  const std::size_t boxes = h.boxes().size();
  search();
  files::clear_faults();
  ASSERT_EQ(h.boxes().size(), boxes + 1);
  EXPECT_THAT(h.last_box_text(), ::testing::StartsWith("仕訳検索ワークデータ読込エラー。 ｺｰﾄﾞ=30"));
  EXPECT_THAT(debits(), ElementsAre(shown[0], shown[1], "", "", "", "", ""));
  search();
  EXPECT_EQ(debits(), shown);
}

// A sought text is found from the start of a character only: a half-width letter is never found
// in the second byte of a two-byte character.
TEST(JrfindText, MatchesBeginOnACharacter) {
  const struct {
    const char* field;   // UTF-8
    const char* sought;
    int pos;
  } cases[] = {
      {"XAB", "A", 2},           {"アイ", "A", 0},           // ア is 83 41
      {"全角", "S", 0},          {"全角", "角", 3},           // 全 is 91 53
      {"ここまでXAB", "ABC", 0}, {"ここまでXABC以下", "ABC", 10},
      {" 全角", "全", 2},        {"ｱｲｳ", "ｲ", 2},             // half-width katakana: one byte each
      {"AB", "ABC", 0},          {"AB", "", 0},
  };
  for (const auto& c : cases) {
    const std::string field = sj(c.field), sought = sj(c.sought);
    EXPECT_EQ(jrfind::strstr_pos(field, static_cast<int>(field.size()), sought, static_cast<int>(sought.size())), c.pos)
        << c.field << " / " << c.sought;
  }
  EXPECT_EQ(jrfind::slen("  AB  ", 6), 4);
  EXPECT_EQ(jrfind::slen("      ", 6), 0);
}

// Above 9,999 results one step moves several lines; every result can still be brought into view,
// the last one on the last position included.
TEST(JrfindScroll, EveryResultIsWithinReach) {
  const struct {
    std::int64_t hits;
    int rate, max, large;
  } cases[] = {
      {0, 1, 1, 10},         {9999, 1, 9999, 10},    {10000, 2, 5000, 5},    {25000, 3, 8333, 3},
      {50003, 6, 8334, 1},   {99990, 10, 9999, 1},   {99999, 10, 10000, 1},  {250000, 10, 25000, 1},
      {999999, 10, 100000, 1},
  };
  for (const auto& c : cases) {
    const jrfind::ResultScroll s = jrfind::result_scroll(c.hits, 10);
    EXPECT_EQ(s.rate, c.rate) << c.hits;
    EXPECT_EQ(s.max, c.max) << c.hits;
    EXPECT_EQ(s.large, c.large) << c.hits;
    if (c.hits == 0) continue;
    // The pages of consecutive positions leave no line out, and the last page holds the last line.
    EXPECT_LE(s.rate, 10) << c.hits;
    const std::int64_t last = jrfind::first_shown(s.max, s);
    EXPECT_LE(last, c.hits) << c.hits;
    EXPECT_GE(last + 9, c.hits) << c.hits;
  }
}

// F12 pressed while the scan runs stops it at its next look at the input; what was found stays.
TEST_F(Jrfind, F12StopsALongSearch) {
  std::vector<Posting> journal;
  for (int slip = 1; slip <= 3000; ++slip)
    journal.push_back({0, slip, 0, 0, 20240410, 100000, 501000, slip % 2 ? 10 : 20, "L" + std::to_string(slip), ""});
  write_journal(journal);
  open();
  set("I-KINGKS", "20");
  h.post([this] {                                   // a click and a changed condition leave the scan alone
    h.click("SWLIST", 1, 1);
    set("I-KINGKS", "99999");
    h.key("Enter");
  });
  h.post_key("F12");
  h.answer(IdOK);
  search();
  EXPECT_EQ(h.last_box_text(), "検索を中断しました。");
  EXPECT_EQ(results().size(), 49u);                 // slips 2, 4 ... 98: the 100th posting is not looked at
  EXPECT_EQ(h.shows("L-STS"), "検索終了　(000049/000100)");
  EXPECT_TRUE(h.is_open("JRFIND"));
  EXPECT_TRUE(h.control("B-OK").enabled());
  h.answer(IdOK);
  set("I-KINGKS", "30");                            // stopped before anything matched
  h.post_key("F12");
  search();
  EXPECT_EQ(h.last_box_text(), "検索条件に一致する仕訳は見つかりませんでした。");
  h.key("F12");                                     // idle: F12 closes
  EXPECT_THAT(answers, ElementsAre("000000000"));
}

// The journal search and the dictionary opened with each read of the company master failing in
// turn: each closes having told the master's failure, never opening on a blank company.  (Before,
// the search took the fiscal dates and the date rule of a blank record, and the dictionary the
// general business's dictionary, without a word.)
TEST(PickerOpenings, AMasterThatCannotBeReadIsToldAndThePickerCloses) {
  testing::Harness h;
  fx::make_company();
  const fx::KeptData company;
  for (const char* screen : {"JRFIND", "JRDICT"}) {
    SCOPED_TRACE(screen);
    fx::expect_master_read_tells(h, company, [&] { h.open(std::string(screen) + ".DLL", screen); }, screen);
  }
}

}  // namespace
}  // namespace hrb
