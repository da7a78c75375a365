// The journal dictionary: its file per business type, the class lists, the search, the
// hand-over and maintenance.
#include <fstream>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/company/company.h"
#include "testing/company/picker_caller.h"
#include "common/file_ids.h"
#include "common/records/jrdict_common_area.h"
#include "common/records/scms.h"
#include "common/records/ssj.h"
#include "runtime/files/keyed_file.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace fx = fixture;
using ::testing::ElementsAre;
using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using SW = JRDICT_COMMON_AREA;

std::string path_of(std::string_view id) {
  common::FileIds ids;
  return ids.path(id);
}

struct DictLine {
  int debit = 0;
  long long debit_amount = 0;
  int credit = 0;
  long long credit_amount = 0;
  std::string text;
};

SSJ::Rec entry(const std::string& bun1, const std::string& bun2, const std::vector<DictLine>& lines,
               const std::string& memo = {}, bool header = false) {
  SSJ::Rec r;
  r.initialize();
  r.set(SSJ::SJ_BUN1, sj(bun1));
  if (header)
    std::memset(r.data() + 20, 0, 20);
  else
    r.set(SSJ::SJ_BUN2, sj(bun2));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    r.set(SSJ::SJ_KAR1.at(n), lines[i].debit);
    r.set(SSJ::SJ_KINGKR.at(n), lines[i].debit_amount);
    r.set(SSJ::SJ_KAS1.at(n), lines[i].credit);
    r.set(SSJ::SJ_KINGKS.at(n), lines[i].credit_amount);
    r.set(SSJ::SJ_TEKI1.at(n), sj(lines[i].text));
  }
  r.set(SSJ::SJ_MEMO, sj(memo));
  return r;
}

void write_dictionary(std::string_view id, const std::vector<SSJ::Rec>& recs) {
  files::KeyedFile f(SSJ::decl(id));
  ASSERT_EQ(f.open(path_of(id), files::OpenMode::Output), "00");
  for (const SSJ::Rec& r : recs) ASSERT_EQ(f.write(r), "00");
  EXPECT_EQ(f.close(), files::status::kOk);
}

std::vector<SSJ::Rec> read_dictionary(std::string_view id) {
  std::vector<SSJ::Rec> out;
  files::KeyedFile f(SSJ::decl(id));
  if (f.open(path_of(id), files::OpenMode::Input) != files::status::kOk) return out;
  SSJ::Rec r;
  while (f.read_next(r) == files::status::kOk) out.push_back(r);
  files::ignore(f.close(), "opened for input: nothing to commit");
  return out;
}

// "major/minor" of each record, a header's minor written "#".
std::vector<std::string> keys(std::string_view id) {
  std::vector<std::string> out;
  for (const SSJ::Rec& r : read_dictionary(id)) {
    std::string_view b2 = r.get(SSJ::SJ_BUN2);
    bool header = b2.find_first_not_of('\0') == std::string_view::npos;
    out.push_back(fx::utf8(r.get(SSJ::SJ_BUN1)) + "/" + (header ? "#" : fx::utf8(b2)));
  }
  return out;
}

class Jrdict : public ::testing::Test {
 protected:
  testing::Harness h;
  std::vector<std::string> results;   // SWJ-RESULT at each close

  void SetUp() override {
    company(1);
    h.add_screen("CALLER", "CALLER", [] { return form::FormDef("CALLER", "caller", {0, 0, 400, 300}); },
                 [this](testing::ScratchScreen& s) {
                   s.on("CALLER-CLOSECHILD", [this, &s] {
                     s.set_screen_enabled(true);
                     results.push_back(shared::record<SW>().str().substr(0, 1));
                   });
                 });
    h.open("CALLER", "CALLER");
    h.wait(0);
  }
  void company(int type, bool with_master = true) {
    fx::make_company({.business_type = type, .from_models = false, .master = with_master});
    fx::write_accounts({fx::account_record(100, 0, 100, "現金", "現金"), fx::account_record(501, 0, 511, "売上高", "売上略"),
                        fx::account_record(301, 0, 301, "買掛金", "買掛")});
    files::KeyedFile cms(SCMS::decl());
    ASSERT_EQ(cms.open(path_of("SCMS"), files::OpenMode::Output), "00");
    EXPECT_EQ(cms.close(), files::status::kOk);
  }
  void seed() {
    write_dictionary("SSJ1", {
                                 entry("売上", "", {}, {}, true),
                                 entry("売上", "現金売上", {{100, 1000, 501, 1000, "現金で売上"}}),
                                 entry("売上", "掛売上", {{100, 2000, 0, 0, "掛"}, {}, {0, 0, 501, 2000, "三行目"}}),
                                 entry("経費", "", {}, {}, true),
                                 entry("経費", "", {{301, 0, 100, 0, "空の小分類"}}),
                                 entry("経費", "通信費", {{301, 500, 100, 500, "電話"}}, "毎月の電話代の支払"),
                             });
  }
  void open() {
    form::Screen& caller = h.screen("CALLER");
    ASSERT_GE(caller.program()->open_screen("JRDICT.DLL", "JRDICT"), 0);
    caller.set_enabled(false);
    h.wait(0);
  }
  std::string line(int n) {   // "debit-amount code name | text | code name credit-amount"
    auto c = [&](int col) { return h.cell("I-MTBL", n, col); };
    return c(1) + " " + c(2) + " " + c(3) + " | " + c(4) + " | " + c(5) + " " + c(6) + " " + c(7);
  }
  std::vector<std::string> items(const char* combo) {
    std::vector<std::string> out;
    form::Control& c = h.control("JRDICT", combo);
    for (int i = 1; i <= c.item_count(); ++i) out.push_back(fx::utf8(c.item(i)));
    return out;
  }
  void cell(int row, int col, const char* utf8) {
    h.click("I-MTBL", row, col);
    h.type(utf8);
    h.key("Enter");
  }
};

TEST_F(Jrdict, AMissingDictionaryIsCreatedPerBusinessType) {
  company(2);
  open();
  EXPECT_TRUE(h.exists("DATA/S0000SJ2.DAT"));
  EXPECT_FALSE(h.exists("DATA/S0000SJ1.DAT"));
  EXPECT_TRUE(items("CB-BUN1").empty());
  EXPECT_EQ(line(1), "   |  |   ");
  EXPECT_TRUE(h.control("CB-BUN1").has_focus());
  h.answer(IdOK);
  h.key("F3");
  EXPECT_EQ(h.last_box_text(), "検索対象は見つかりませんでした。");
  h.key("F9");                                   // seven empty lines, result 1
  EXPECT_THAT(results, ElementsAre("1"));
  EXPECT_EQ(shared::record<SW>().get(SW::SWJ_KAR1.at(1)), Decimal(0));
  company(7);                                    // outside 1-4: the dictionary of type 1
  open();
  EXPECT_TRUE(h.exists("DATA/S0000SJ1.DAT"));
  h.key("F12");
  company(3, false);                             // no company record: type 1 as well
  std::filesystem::remove(h.path("DATA/S0000SJ1.DAT"));
  open();
  EXPECT_TRUE(h.exists("DATA/S0000SJ1.DAT"));
}

// Both lists keep the byte order of the CP932 texts: 経 (8C 6F) before 売 (94 84).
TEST_F(Jrdict, ListsShowTheFirstEntryAndTheLinesByExternalCode) {
  seed();
  open();
  EXPECT_THAT(items("CB-BUN1"), ElementsAre("経費", "売上"));
  EXPECT_EQ(h.shows("CB-BUN1"), "経費");
  EXPECT_THAT(items("CB-BUN2"), ElementsAre("", "通信費"));   // a blank minor class is an entry
  EXPECT_EQ(line(1), " 301 買掛 | 空の小分類 | 100 現金 ");
  h.focus("CB-BUN1");
  h.select("CB-BUN1", 2);                        // another major class: refreshed 200 ms later
  EXPECT_EQ(line(1), " 301 買掛 | 空の小分類 | 100 現金 ");
  h.wait(200);
  EXPECT_THAT(items("CB-BUN2"), ElementsAre("掛売上", "現金売上"));
  EXPECT_EQ(h.shows("CB-BUN2"), "掛売上");
  EXPECT_EQ(line(1), "2,000 100 現金 | 掛 |   ");
  EXPECT_EQ(line(3), "   | 三行目 | 511 売上略 2,000");
  h.focus("CB-BUN2");
  h.select("CB-BUN2", 2);                        // another minor class: 100 ms later
  h.wait(100);
  EXPECT_EQ(line(1), "1,000 100 現金 | 現金で売上 | 511 売上略 1,000");
  EXPECT_EQ(line(3), "   |  |   ");
  h.type("CB-BUN1", "無い分類");                  // a class that does not exist
  h.wait(200);
  EXPECT_TRUE(items("CB-BUN2").empty());
  EXPECT_EQ(line(1), "   |  |   ");
}

TEST_F(Jrdict, SearchCoversClassNamesAndCommentary) {
  seed();
  open();
  h.type("I-SSTR", "電話代");
  h.key("F3");
  EXPECT_EQ(h.shows("CB-BUN1"), "経費");
  EXPECT_EQ(h.shows("CB-BUN2"), "通信費");
  EXPECT_EQ(h.shows("I-MEMO"), "毎月の電話代の支払");
  h.key("F3");                                    // only this one: found again on the second pass
  EXPECT_EQ(h.shows("CB-BUN2"), "通信費");
  h.control("I-SSTR").set_text(sj("経費"));       // a major class: its header
  h.control("CB-BUN1").set_text(sj("売上"));
  h.control("CB-BUN2").set_text("");
  h.key("F3");
  EXPECT_EQ(h.shows("CB-BUN1"), "経費");
  EXPECT_EQ(h.shows("CB-BUN2"), "");
  EXPECT_EQ(line(1), " 301 買掛 | 空の小分類 | 100 現金 ");
  h.control("I-SSTR").set_text(sj("三行目"));     // descriptions of the lines are not searched
  h.answer(IdOK);
  h.key("F3");
  EXPECT_EQ(h.last_box_text(), "検索対象は見つかりませんでした。");
  EXPECT_EQ(h.shows("CB-BUN1"), "経費");
  h.focus("I-SSTR");
  h.key("Enter");                                 // Enter in the search field does not search
  EXPECT_TRUE(h.control("CB-BUN1").has_focus());
}

TEST_F(Jrdict, F9HandsTheEntryOver) {
  seed();
  open();
  h.key("F9");                                    // accounts on line 1 only: result 1
  open();
  EXPECT_EQ(shared::record<SW>().str().substr(0, 1), "0");   // reset when it opens
  h.focus("CB-BUN1");
  h.select("CB-BUN1", 2);
  h.wait(200);                                    // 売上/掛売上
  h.key("F9");                                    // a credit account on line 3: result 2
  const auto& a = shared::record<SW>();
  EXPECT_EQ(a.get(SW::SWJ_KAR1.at(1)), Decimal(100));
  EXPECT_EQ(a.get(SW::SWJ_KINGKR.at(1)), Decimal(2000));
  EXPECT_EQ(a.get(SW::SWJ_KAS1.at(3)), Decimal(511));  // the external code
  EXPECT_EQ(a.get(SW::SWJ_KINGKS.at(3)), Decimal(2000));
  EXPECT_EQ(fx::utf8(a.get(SW::SWJ_TEKI1.at(3))), "三行目");
  open();
  h.key("F12");                                   // closed without a choice: "0"
  EXPECT_THAT(results, ElementsAre("1", "2", "0"));
}

// F9 in maintenance hands over the entry as the grid shows it, changes not yet registered included.
TEST_F(Jrdict, F9HandsOverWhatTheGridShows) {
  seed();
  open();
  h.focus("CB-BUN1");
  h.select("CB-BUN1", 2);
  h.wait(200);                                    // 売上/掛売上: 100 2,000 on line 1, 511 on line 3
  h.key("F2");
  cell(1, 1, "2500");                             // an amount typed over
  cell(3, 5, "0");                                // the credit account of line 3 cleared
  cell(1, 2, "0");                                // the debit account of line 1 cleared
  h.key("F9");
  const auto& a = shared::record<SW>();
  EXPECT_EQ(a.get(SW::SWJ_KINGKR.at(1)), Decimal(2500));
  EXPECT_EQ(a.get(SW::SWJ_KAR1.at(1)), Decimal(0));
  EXPECT_EQ(a.get(SW::SWJ_KAS1.at(3)), Decimal(0));
  EXPECT_EQ(a.get(SW::SWJ_KINGKS.at(3)), Decimal(0));   // cleared with its account
  EXPECT_EQ(fx::utf8(a.get(SW::SWJ_TEKI1.at(3))), "三行目");
  EXPECT_THAT(results, ElementsAre("1"));         // no account after line 1 any more
}

// The keys that read the lines take the cell being typed, without Enter: F9 hands it over, F6
// registers it, and the account F5 picks replaces a code typed.
TEST_F(Jrdict, KeysTakeTheCellBeingTyped) {
  const struct {
    const char* key;
    int col;
    const char* typed;
    std::function<std::string()> taken;   // what the key took of the cell
    const char* expected;
  } cases[] = {
      {"F9", 1, "2500", [] { return std::to_string(shared::record<SW>().get_int(SW::SWJ_KINGKR.at(1))); }, "2500"},
      {"F6", 1, "2500", [] { return std::to_string(read_dictionary("SSJ1")[1].get_int(SSJ::SJ_KINGKR.at(1))); }, "2500"},
      {"F5", 2, "999",
       [this] {
         h.click("TABLE1", 3, 1);                   // 511
         h.click("I-MTBL", 2, 1);                   // the cursor leaves the code cell
         return h.cell("I-MTBL", 1, 2) + " " + h.cell("I-MTBL", 1, 3);
       },
       "511 売上略"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    seed();
    open();                                       // 経費/ (blank minor class): 301 / 100 on line 1
    h.key("F2");
    h.click("I-MTBL", 1, c.col);
    h.type(c.typed);
    if (std::string_view(c.key) == "F6") h.answer(IdYes);
    h.key(c.key);
    EXPECT_EQ(c.taken(), c.expected);
    if (h.is_open("JRDICT")) h.key("F12");
  }
}

TEST_F(Jrdict, MaintenanceRegistersAnEntryAndItsClass) {
  seed();
  open();
  h.key("F2");
  EXPECT_EQ(h.shows("L-ZSYURUI"), "【 事業所種類：一般 】");
  EXPECT_TRUE(h.control("PF6").visible() && h.control("PF6").enabled());
  EXPECT_TRUE(h.control("PF5").visible());
  EXPECT_FALSE(h.control("PF5").enabled());
  h.control("CB-BUN1").set_text(sj("新分類"));
  h.control("CB-BUN2").set_text(sj("新項目"));
  for (int r = 1; r <= 7; ++r)
    for (int c : {1, 2, 4, 5, 7}) h.control("I-MTBL").set_cell(r, c, "");
  cell(1, 1, "1234.56");
  EXPECT_EQ(h.control("I-MTBL").current_col(), 2);
  EXPECT_TRUE(h.control("PF5").enabled());        // a code cell
  h.type("100");
  h.key("Enter");
  EXPECT_EQ(h.cell("I-MTBL", 1, 3), "現金");
  EXPECT_EQ(h.control("I-MTBL").current_col(), 4);
  h.type("テスト");
  h.key("Enter");
  const int beeps = h.beeps();                    // the decimals of 1234.56, refused as typed
  h.type("999");                                  // no such account: the alarm, the focus stays
  h.key("Enter");
  EXPECT_EQ(h.beeps(), beeps + 1);
  EXPECT_EQ(h.control("I-MTBL").current_col(), 5);
  h.key("F5");                                    // pick it instead
  ASSERT_TRUE(h.is_open("MAINPICK"));
  h.click("TABLE1", 3, 1);                        // 511
  EXPECT_EQ(h.cell("I-MTBL", 1, 5), "511");
  EXPECT_EQ(h.cell("I-MTBL", 1, 6), "売上略");
  h.click("I-MTBL", 7, 7);
  h.type("5");
  h.key("Enter");                                 // the last line's credit amount: its debit amount
  EXPECT_EQ(h.control("I-MTBL").current_row(), 7);
  EXPECT_EQ(h.control("I-MTBL").current_col(), 1);
  h.type("I-MEMO", "解説です");
  h.answer(IdYes);
  h.key("F6");
  EXPECT_THAT(keys("SSJ1"), ElementsAre("経費/#", "経費/", "経費/通信費", "新分類/#", "新分類/新項目", "売上/#", "売上/掛売上",
                                        "売上/現金売上"));
  const SSJ::Rec stored = read_dictionary("SSJ1")[4];
  EXPECT_EQ(stored.get(SSJ::SJ_KAR1.at(1)), Decimal(100));
  EXPECT_EQ(stored.get(SSJ::SJ_KINGKR.at(1)), Decimal(1234));
  EXPECT_EQ(stored.get(SSJ::SJ_KAS1.at(1)), Decimal(501));   // the internal code
  EXPECT_EQ(stored.get(SSJ::SJ_KINGKS.at(7)), Decimal(5));
  EXPECT_EQ(fx::utf8(stored.get(SSJ::SJ_TEKI1.at(1))), "テスト");
  EXPECT_EQ(fx::utf8(stored.get(SSJ::SJ_MEMO)), "解説です");
  EXPECT_THAT(items("CB-BUN1"), ElementsAre("経費", "新分類", "売上"));
  EXPECT_EQ(h.shows("CB-BUN1"), "新分類");
  EXPECT_EQ(h.shows("CB-BUN2"), "新項目");
  EXPECT_EQ(line(1), "1,234 100 現金 | テスト | 511 売上略 ");
  cell(1, 5, "0");                                // clearing the credit code blanks its side
  EXPECT_EQ(line(1), "1,234 100 現金 | テスト | 0  ");
  h.answer(IdNo);
  h.key("F8");                                    // declined: nothing happens
  h.answer(IdYes);
  h.key("F8");                                    // the only entry: its class goes too
  EXPECT_THAT(keys("SSJ1"), ElementsAre("経費/#", "経費/", "経費/通信費", "売上/#", "売上/掛売上", "売上/現金売上"));
  EXPECT_EQ(h.shows("CB-BUN1"), "新分類");
  EXPECT_TRUE(items("CB-BUN2").empty());
  EXPECT_EQ(line(1), "   |  |   ");
  h.key("F2");                                    // maintenance off: the focus to the major class
  EXPECT_FALSE(h.control("PF6").visible());
  EXPECT_TRUE(h.control("CB-BUN1").has_focus());
}

// A minor class typed over the one shown, F6 or F8 before the refresh that shows its entry: the
// entry it names is shown, neither stored over with the lines of the one shown before nor deleted
// unseen; F6 under a class that names no entry makes it.
TEST_F(Jrdict, KeysBeforeTheRefreshTakeUpTheEntryTheClassesName) {
  for (const char* key : {"F6", "F8"}) {
    SCOPED_TRACE(key);
    seed();
    open();
    h.focus("CB-BUN1");
    h.select("CB-BUN1", 2);
    h.wait(200);                                  // 売上/掛売上 shown
    h.key("F2");
    cell(1, 4, "書き換え");
    h.type("CB-BUN2", "現金売上");                 // typed over, its refresh 100 ms away
    const auto bytes = [] {
      std::string all;
      for (const SSJ::Rec& r : read_dictionary("SSJ1")) all += r.str();
      return all;
    };
    const std::string before = bytes();
    h.answer(IdYes);
    h.key(key);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(line(1), "1,000 100 現金 | 現金で売上 | 511 売上略 1,000");
    h.key("F12");
  }
  seed();
  open();
  h.key("F2");
  cell(1, 4, "新しい行");
  h.type("CB-BUN2", "新項目");
  h.answer(IdYes);
  h.key("F6");
  EXPECT_THAT(keys("SSJ1"), ::testing::Contains("経費/新項目"));
}

// A class text is cut to its field; an amount keeps the eleven digits of its field and cell, the
// digits past them refused as they are typed.
TEST_F(Jrdict, LongClassTextsAreCutAndLargeAmountsKeepTheirDigits) {
  open();
  h.key("F2");
  h.control("CB-BUN1").set_text(sj("とても長い大分類の名前です"));   // 26 bytes
  h.control("CB-BUN2").set_text(sj("小"));
  cell(1, 1, "1234567890123");
  h.click("I-MTBL", 1, 7);
  h.type("-5");
  h.key("Enter");
  h.answer(IdYes);
  h.key("F6");
  EXPECT_THAT(keys("SSJ1"), ElementsAre("とても長い大分類の名/#", "とても長い大分類の名/小"));
  const SSJ::Rec stored = read_dictionary("SSJ1")[1];
  EXPECT_EQ(stored.get(SSJ::SJ_KINGKR.at(1)), Decimal(12345678901LL));
  EXPECT_EQ(stored.get(SSJ::SJ_KINGKS.at(1)), Decimal(-5));
  EXPECT_EQ(h.shows("CB-BUN1"), "とても長い大分類の名前です");
  EXPECT_TRUE(items("CB-BUN2").empty());           // a text longer than 20 bytes lists none
  EXPECT_EQ(h.cell("I-MTBL", 1, 7), "-5");
}

TEST_F(Jrdict, HelpShowsTheDictionarysTopic) {
  open();
  h.key("F1");
  EXPECT_THAT(h.trace_lines(false), ::testing::Contains("help 2003000"));
}

TEST_F(Jrdict, RegistrationRefusesAnUnknownAccountBeforeAsking) {
  seed();
  open();
  h.key("F2");
  cell(4, 2, "888");
  EXPECT_EQ(h.beeps(), 1);
  h.key("F6");                                    // no question: nothing written
  EXPECT_EQ(h.beeps(), 2);
  EXPECT_EQ(read_dictionary("SSJ1").size(), 6u);
  EXPECT_TRUE(h.boxes().empty());
}

TEST_F(Jrdict, AFileThatCannotBeOpenedIsReported) {
  {
    std::filesystem::create_directories(h.path("DATA"));
    std::ofstream bad(h.path("DATA/S0000SJ1.DAT"));
    bad << "not a dictionary";
  }
  h.answer(IdOK);
  open();
  EXPECT_EQ(h.last_box_text(), "仕訳辞書オープンエラー");
  EXPECT_FALSE(h.is_open("JRDICT"));
}

}  // namespace
}  // namespace hrb
