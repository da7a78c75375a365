// The older edition of the import screen and its location dialog (the library built into the
// program folder's older/), over the company fixture (fiscal year 2024, company code 101; 734
// travel, 100 cash, 127 the tax account): the first use through the dialog, the work lines kept
// from one opening to the next, F2's rate generations, F4 keeping the work and F12 the text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dmt.h"
#include "journal/autojournal/engine.h"
#include "journal/autojournal/session.h"
#include "runtime/files/path_map.h"
#include "runtime/form/control.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"

namespace hrb::autojournal {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

const std::string kTravelIncluded = "000101,20240415,11000,734,,100,,電車,,0,0,0,1,,,,";
const std::string kUnknownAccount = "000101,20240415,5000,777,,100,,,,0,0,0,1,,,,";
const std::string kOtherCompany = "000202,20240415,5000,734,,100,,,,0,0,0,1,,,,";
const std::string kHeading = "会社,日付,金額";

class OlderScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::make_company();
    h.registry().set_first_folder(h.registry().module_folder() / "older");
    ::setenv("WINDIR", "C:\\WINDOWS", 1);
    c_ = files::path_map().drive_folder('C');
    fs::create_directories(c_ / "WINDOWS");
    fs::create_directories(c_ / "LINK");
  }
  void TearDown() override { ::unsetenv("WINDIR"); }

  void put(const fs::path& p, const std::string& utf8) { std::ofstream(p, std::ios::binary) << sj(utf8); }
  std::string get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return to_utf8(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  void settings() { put(c_ / "WINDOWS" / "HARULNK.INI", "[LINK]\r\n販売=C:\\LINK\\A.CSV\r\n仕入=C:\\LINK\\B.CSV\r\n"); }
  void link(const std::vector<std::string>& lines) {
    std::string t;
    for (const std::string& l : lines) t += l + "\r\n";
    put(c_ / "LINK" / "A.CSV", t);
  }
  std::string link_text() { return get(c_ / "LINK" / "A.CSV"); }
  void open() {
    ASSERT_GE(h.open("HRB280.DLL", "HRB280"), 0);
    h.wait(0);
  }
  // The dialog the timer opens: the first location chosen, 実行.
  void import_first_location() {
    h.wait(1500);
    ASSERT_TRUE(h.is_open("HRB280A"));
    h.select("COMBO1", 1);
    h.click("PUSH15");
    ASSERT_FALSE(h.is_open("HRB280A"));
  }
  std::vector<std::string> column(std::string_view name) {
    std::vector<std::string> out;
    for (int r = 1; r <= 5; ++r) out.push_back(h.shows(std::string(name) + "(" + std::to_string(r) + ")"));
    return out;
  }
  testing::Harness h;
  fs::path c_;
};

TEST_F(OlderScreenTest, FirstUseThroughTheDialogAndTheWorkLinesOnTheNextOpening) {
  // Without a readable link settings file the dialog says so and closes; the screen ends too.
  open();
  h.answer(IdOK);
  h.wait(1500);
  EXPECT_EQ(h.last_box_text(), "会計リンク設定ファイルが異常です。");
  h.wait(1500);
  EXPECT_FALSE(h.is_open("HRB280A"));
  EXPECT_FALSE(h.is_open("HRB280"));

  settings();
  link({kHeading, kTravelIncluded, kOtherCompany, kUnknownAccount});
  open();
  import_first_location();
  ASSERT_TRUE(h.is_open("HRB280"));
  // Every text line numbered; another company's line left out silently.
  EXPECT_THAT(column("GD-NO"), ElementsAre("2", "4", "", "", ""));
  EXPECT_EQ(h.shows("I-KINGKZR(1)"), "1,000");
  EXPECT_FALSE(h.control("I-ZEIRR(1)").visible());   // no rate text in this edition
  EXPECT_EQ(h.shows("I-ZEIRR(1)"), "");
  // RB280.INI: the chosen location's name, then its path, 64 bytes each.
  const std::string ini = to_utf8(h.bytes("RB280.INI"));
  EXPECT_EQ(ini.substr(0, 6), "販売");
  EXPECT_EQ(h.bytes("RB280.INI").substr(64), "C:\\LINK\\A.CSV\r\n");   // trailing blanks dropped

  // F12 keeps the rows in the work and leaves the text alone.
  const std::string text = link_text();
  h.answer(IdYes);
  h.click("PF12");
  EXPECT_FALSE(h.is_open("HRB280"));
  EXPECT_EQ(link_text(), text);
  // The next opening shows the same work lines at once, without the dialog.
  open();
  h.wait(1500);
  EXPECT_FALSE(h.is_open("HRB280A"));
  EXPECT_THAT(column("GD-NO"), ElementsAre("2", "4", "", "", ""));
  // The dialog preselects the location used last.
  h.click("PF2");
  h.wait(300);
  ASSERT_TRUE(h.is_open("HRB280A"));
  EXPECT_EQ(h.control("COMBO1").selected(), 1);
  h.click("PUSH14");
  EXPECT_THAT(column("GD-NO"), ElementsAre("2", "4", "", "", ""));
}

// The errors-only view without an error line shows no row but keeps the work lines: the view
// switched back shows them again.
TEST_F(OlderScreenTest, TheViewSwitchedBackFromNoErrorLineShowsTheLinesAgain) {
  settings();
  link({kTravelIncluded, kTravelIncluded});
  open();
  import_first_location();
  h.click("R-SLC(2)");
  EXPECT_THAT(column("GD-NO"), ElementsAre("", "", "", "", ""));
  h.click("R-SLC(1)");
  EXPECT_THAT(column("GD-NO"), ElementsAre("1", "2", "", "", ""));
  EXPECT_TRUE(h.control("I-DATE(1)").has_focus());
}

// F2 on a tax amount switches the rate generation (first digit 1 and 2), its caption the rate
// the tax-rate master holds; the tax follows, the other row is unchanged.
TEST_F(OlderScreenTest, F2SwitchesTheRateGenerationOfTheSide) {
  settings();
  link({kTravelIncluded, kTravelIncluded});
  open();
  import_first_location();
  ASSERT_TRUE(h.focus("I-KINGKZR(1)"));
  EXPECT_EQ(h.shows("I-ZEIKBZR(1)"), "4320");
  EXPECT_EQ(h.shows("PF2"), "１０％ [F2]");
  h.click("PF2");
  EXPECT_EQ(h.shows("I-ZEIKBZR(1)"), "1320");
  EXPECT_EQ(h.shows("I-KINGKZR(1)"), "523");
  EXPECT_EQ(h.shows("PF2"), "５％ [F2]");
  EXPECT_TRUE(h.control("I-KINGKZR(1)").has_focus());
  h.click("PF2");
  EXPECT_EQ(h.shows("I-ZEIKBZR(1)"), "2320");
  EXPECT_EQ(h.shows("I-KINGKZR(1)"), "814");
  EXPECT_EQ(h.shows("PF2"), "８％ [F2]");
  h.click("PF2");
  EXPECT_EQ(h.shows("I-ZEIKBZR(1)"), "1320");
  EXPECT_EQ(h.shows("I-ZEIKBZR(2)"), "4320");
  EXPECT_EQ(h.shows("I-KINGKZR(2)"), "1,000");
  // F3 derives the class afresh from the account before it moves the kind on, so the
  // generation F2 chose gives way to the account's own.
  h.click("PF3");
  EXPECT_EQ(h.shows("I-ZEIKBZR(1)"), "4370");
  EXPECT_EQ(h.shows("PF3"), "免税 [F3]");
}

// F4 on a row's tax amount works that row's tax out again at the rate of its own class: row 2,
// dated in 2019 before the rate change (an error line, outside the year), takes travel's 8 % class
// of then and is shown after row 1; F4 on row 1 gives row 1's 10 % of 11,000 excluded, 1,100,
// never 880 at the rate of the row shown last.
TEST_F(OlderScreenTest, F4OnATaxAmountWorksTheRowOutAtItsOwnRate) {
  settings();
  link({kTravelIncluded, "000101,20190415,11000,734,,100,,,,0,0,0,1,,,,"});
  open();
  import_first_location();
  ASSERT_EQ(h.shows("I-ZEIKBZR(2)"), "2320");
  ASSERT_TRUE(h.focus("I-KINGKZR(1)"));
  EXPECT_EQ(h.shows("PF4"), "税込 [F4]");
  h.click("PF4");
  EXPECT_EQ(h.shows("I-KINGKZR(1)"), "1,100");
  EXPECT_EQ(h.shows("I-ZEIKBZR(1)"), "4320");
}

// F4 posts the good lines, rewrites the text without them (the heading, another company's and
// the error lines written back) and keeps the work lines under their new numbers.
TEST_F(OlderScreenTest, F4RewritesTheTextAndKeepsTheWorkLines) {
  settings();
  link({kHeading, kTravelIncluded, kOtherCompany, kUnknownAccount});
  open();
  import_first_location();
  h.answer(IdYes);   // 残高更新を実行しますか？
  h.answer(IdOK);    // the counts
  h.click("PF4");
  std::vector<std::string> texts;
  for (const auto* b : h.boxes()) texts.push_back(to_utf8(text::rtrim(b->text)));
  EXPECT_THAT(texts, ::testing::Contains("更新件数=   1件／エラー件数=   1件"));
  EXPECT_EQ(link_text(), kHeading + "\r\n" + kOtherCompany + "\r\n" + kUnknownAccount + "\r\n");
  EXPECT_EQ(fixture::postings().size(), 4u);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  EXPECT_THAT(column("GD-NO"), ElementsAre("3", "", "", "", ""));
  EXPECT_TRUE(h.is_open("HRB280"));
  // Corrected and posted: another company's line stays in the text with the heading.
  h.key("Enter");
  h.type("734");
  h.key("Enter");
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("PF4");
  EXPECT_EQ(link_text(), kHeading + "\r\n" + kOtherCompany + "\r\n");
  EXPECT_EQ(fixture::postings().size(), 8u);
  EXPECT_THAT(column("GD-NO"), ElementsAre("", "", "", "", ""));
}

// F12 answered Yes in this edition writes the rows back into their work lines, which the next
// opening shows again: line 2's description typed, the calls of the work lines failing from each
// position on (an I/O error), the end goes through as with nothing failing, or the failure is
// told with its code and the screen stays with the row as typed, F12 then storing it and closing.
// (Before, the failure was told and the screen closed, the row lost.)
TEST_F(OlderScreenTest, AnEndWhoseRowsCouldNotGoBackKeepsTheScreen) {
  namespace ht = hrb::testing;
  settings();
  link({kHeading, kTravelIncluded, kUnknownAccount});
  open();
  import_first_location();
  h.answer(IdYes);
  h.click("PF12");
  ASSERT_FALSE(h.is_open("HRB280"));
  const fixture::KeptData company;   // the work lines kept, for each opening to show
  const std::vector<std::string> asked = {"終了しますか？"};
  const auto next_opening_shows = [&] {
    open();
    const std::string shown = h.shows("I-TEK1(1)");
    fixture::close_if_open(h, "HRB280");
    return shown;
  };
  fixture::ToldBoxes told(h);
  int kept = 0;
  fixture::each_failing_call(
      [&](int nth) {
        company.put_back();
        open();
        h.type("I-TEK1(1)", "直した");   // still being typed as F12 is pressed
        told.texts.clear();
        if (nth == 0) ht::FailCalls::count(ht::kRead | ht::kLock | ht::kWrite | ht::kSync, "D0001PB.DAT");
        else ht::FailCalls::fail(ht::kRead | ht::kLock | ht::kWrite | ht::kSync, "D0001PB.DAT", nth, EIO, 1000000);
        h.key("F12");
      },
      [&](int) {
        if (told.texts != asked) {
          ++kept;
          ASSERT_TRUE(h.is_open("HRB280")) << "closed after " << ::testing::PrintToString(told.texts);
          ASSERT_GE(told.texts.size(), 2u);
          EXPECT_THAT(told.texts[1], ::testing::HasSubstr("ｺｰﾄﾞ=95"));
          EXPECT_EQ(h.shows("I-TEK1(1)"), "直した");
          told.texts.clear();
          h.key("F12");                 // nothing failing now: written back, and closed
          EXPECT_EQ(told.texts, asked);
        }
        EXPECT_FALSE(h.is_open("HRB280"));
        EXPECT_EQ(next_opening_shows(), "直した");
      },
      "D0001PB.DAT");
  EXPECT_GT(kept, 0) << "no failing call kept the screen";
  EXPECT_EQ(link_text(), kHeading + "\r\n" + kTravelIncluded + "\r\n" + kUnknownAccount + "\r\n");
}

// Opened on work lines an earlier run left (no 実行 in this run): cancelling the dialog keeps
// them; 実行 on another text first finishes nothing (no line was posted) and replaces them.
TEST_F(OlderScreenTest, CancellingTheDialogKeepsTheLinesOfAnEarlierRun) {
  settings();
  link({kTravelIncluded, kUnknownAccount});
  {
    common::FileIds ids;
    Work w(Edition::Older);
    ASSERT_TRUE(w.open(ids));
    ASSERT_TRUE(w.import_text("C:\\LINK\\A.CSV").ok());
  }
  open();
  h.wait(1500);
  EXPECT_FALSE(h.is_open("HRB280A"));
  EXPECT_THAT(column("GD-NO"), ElementsAre("1", "2", "", "", ""));
  h.click("PF2");
  h.wait(300);
  ASSERT_TRUE(h.is_open("HRB280A"));
  h.click("PUSH14");
  ASSERT_TRUE(h.is_open("HRB280"));
  EXPECT_THAT(column("GD-NO"), ElementsAre("1", "2", "", "", ""));
  EXPECT_TRUE(h.control("I-DATE(1)").has_focus());
  put(c_ / "LINK" / "B.CSV", kTravelIncluded + "\r\n" + kTravelIncluded + "\r\n" + kTravelIncluded + "\r\n");
  h.click("PF2");
  h.wait(300);
  h.select("COMBO1", 2);
  h.click("PUSH15");
  EXPECT_THAT(column("GD-NO"), ElementsAre("1", "2", "3", "", ""));
}

// Both editions: deleting the only line of the last page pages back from the deleted line, not
// from a line an earlier deletion moved.
class BothEditionsScreenTest : public OlderScreenTest, public ::testing::WithParamInterface<Edition> {
 protected:
  void SetUp() override {
    if (GetParam() == Edition::Older) return OlderScreenTest::SetUp();
    fixture::make_company();
  }
  void TearDown() override { ::unsetenv("WINDIR"); }
  void import(const std::vector<std::string>& lines) {
    if (GetParam() == Edition::Current) {
      std::string t;
      for (const std::string& l : lines) t += l + "\r\n";
      h.put_bytes("LINK.TXT", sj(t));
      h.put_bytes("RB280PATH.INI", "LINK.TXT\r\n");
      open();
      return;
    }
    settings();
    link(lines);
    open();
    import_first_location();
  }
};

TEST_P(BothEditionsScreenTest, F7OnTheLastPagesOnlyLinePagesBackFromIt) {
  std::vector<std::string> lines;
  for (int d = 1; d <= 7; ++d)
    lines.push_back("000101,2024050" + std::to_string(d) + "," + std::to_string(1000 * d) + ",734,,100,,,,0,0,0,1,,,,");
  import(lines);
  ASSERT_TRUE(h.focus("I-DATE(1)"));
  h.answer(IdYes);
  h.click("PF7");
  EXPECT_THAT(column("GD-NO"), ElementsAre("2", "3", "4", "5", "6"));
  h.click("PF9");
  EXPECT_THAT(column("GD-NO"), ElementsAre("7", "", "", "", ""));
  ASSERT_TRUE(h.focus("I-DATE(1)"));
  h.answer(IdYes);
  h.click("PF7");
  EXPECT_THAT(column("GD-NO"), ElementsAre("2", "3", "4", "5", "6"));
}
// Both editions: a tax typed 0 over the 1,000 worked out is the line's tax.  The page turned
// away and back shows 0, the checklist lists the line without a tax amount, and F4 posts the line
// without its tax line, while the next line, its tax as worked out, posts its 1,000.  Before, the
// 0 was taken for a tax never worked out: the line was posted with a tax line of 1,000 (127 ↔
// 734) and the checklist printed 1,000.
TEST_P(BothEditionsScreenTest, ATaxTypedZeroIsTheLinesTax) {
  std::vector<std::string> lines;
  for (int d = 1; d <= 6; ++d) lines.push_back("000101,2024050" + std::to_string(d) + ",11000,734,,100,,,,0,0,0,1,,,,");
  import(lines);
  ASSERT_TRUE(h.focus("I-KINGKZR(1)"));
  ASSERT_EQ(h.shows("I-KINGKZR(1)"), "1,000");
  h.type("0");
  h.click("PF9");   // the rows written back, the next page
  EXPECT_THAT(column("GD-NO"), ElementsAre("6", "", "", "", ""));
  h.click("PF8");
  EXPECT_EQ(h.shows("I-KINGKZR(1)"), "0");
  EXPECT_EQ(h.shows("I-KINGKZR(2)"), "1,000");

  h.answer(IdYes);
  h.click("PF5");
  ASSERT_EQ(h.printed_screens().size(), 1u);
  std::vector<std::vector<std::string>> list;
  for (const form::ScreenImage::Grid& g : h.printed_screens()[0].grids)
    if (g.name == "TABLE1") list = g.rows;
  ASSERT_EQ(list.size(), 18u);
  auto cell = [&](std::size_t row, std::size_t col) { return to_utf8(text::rtrim(list[row][col])); };
  EXPECT_EQ(cell(1, 2), "(税)借方");
  EXPECT_EQ(cell(1, 5), "");              // line 1's tax: none
  EXPECT_EQ(cell(4, 5), "         1,000");   // line 2's tax

  h.answer(IdYes);   // 残高更新を実行しますか？
  h.answer(IdOK);    // the counts
  h.answer(IdYes);   // every line posted: end
  h.click("PF4");
  std::vector<std::string> first, second;
  for (const DMT::Rec& p : fixture::postings()) {
    const std::int64_t slip = p.get_int(DMT::MT_SWNO);
    if (slip == 1 || slip == 2) (slip == 1 ? first : second).push_back(fixture::describe(p));
  }
  EXPECT_THAT(first, ElementsAre("0-00001-00-0 734000/100000 11000 tax 0 z 4320 sn 0/0 y0 f0",
                                 "1-00001-00-0 100000/734000 11000 tax 0 z 0990 sn 0/0 y0 f0"));
  EXPECT_EQ(second.size(), 4u);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}
INSTANTIATE_TEST_SUITE_P(Screens, BothEditionsScreenTest, ::testing::Values(Edition::Current, Edition::Older),
                         [](const ::testing::TestParamInfo<Edition>& i) {
                           return i.param == Edition::Older ? "Older" : "Current";
                         });

}  // namespace
}  // namespace hrb::autojournal
