// The import screen over the company fixture (fiscal year 2024, company code 101, tax-exclusive
// entry; the models' accounts: 100 cash, 501 sales, 734 travel, 127/311 the tax accounts): the
// opening with the last link text, the marks of a page, paging and errors only, a row corrected,
// F4, F7, F12 and the start without a link text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/records/entrywork_common_area.h"
#include "runtime/files/file.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/form/control.h"
#include "runtime/shared/shared.h"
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

constexpr form::Color kRed{255, 0, 0, 0};

const std::string kTravelIncluded = "000101,20240415,11000,734,,100,,電車,,0,0,0,1,,,,";
const std::string kTravelExcluded = "000101,20240416,10000,734,,100,,,,0,0,0,2,,,,";
const std::string kSalesIncluded = "000101,20240420,22000,100,,501,,売上,,0,0,0,1,,,,";
const std::string kOutsideYear = "000101,20230415,5000,734,,100,,,,0,0,0,1,,,,";
const std::string kUnknownAccount = "000101,20240415,5000,777,,100,,,,0,0,0,1,,,,";
const std::string kOtherCompany = "000202,20240415,5000,734,,100,,,,0,0,0,1,,,,";

std::string line(int day, int amount) {
  return "000101,202405" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "," + std::to_string(amount) +
         ",734,,100,,,,0,0,0,1,,,,";
}

class ImportScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture::make_company(); }

  void link(const std::vector<std::string>& lines) {
    std::string t = "会社,日付,金額\r\n";
    for (const std::string& l : lines) t += l + "\r\n";
    h.put_bytes("LINK.TXT", sj(t));
    h.put_bytes("RB280PATH.INI", "LINK.TXT\r\n");
  }
  std::string link_text() { return to_utf8(h.bytes("LINK.TXT")); }
  void open() {
    ASSERT_GE(h.open("HRB280.DLL", "HRB280"), 0);
    h.wait(0);
  }
  std::vector<std::string> column(std::string_view name) {
    std::vector<std::string> out;
    for (int r = 1; r <= 5; ++r) out.push_back(h.shows(std::string(name) + "(" + std::to_string(r) + ")"));
    return out;
  }
  bool red(std::string_view indicator, int r) {
    const form::Color c = h.control(std::string(indicator) + "(" + std::to_string(r) + ")").back_color();
    return c.r == kRed.r && c.g == kRed.g && c.b == kRed.b;
  }
  // The user's way down the page: Enter in the last field of each row above.
  void to_row(int row) {
    for (int r = 1; r < row; ++r) {
      ASSERT_TRUE(h.focus("I-TEK2(" + std::to_string(r) + ")")) << r;
      h.key("Enter");
    }
    ASSERT_TRUE(h.control("I-DATE(" + std::to_string(row) + ")").has_focus());
  }
  // The screen opened afresh on the company as kept, over the link text of `lines`, on `row`.
  void again_on_row(const fixture::KeptData& company, const std::vector<std::string>& lines, int row) {
    fixture::close_if_open(h, "HRB280");
    company.put_back();
    link(lines);
    open();
    to_row(row);
  }
  std::vector<std::string> journal() {
    std::vector<std::string> out;
    for (const DMT::Rec& p : fixture::postings()) out.push_back(fixture::describe(p));
    return out;
  }
  testing::Harness h;
};

TEST_F(ImportScreenTest, OpeningLoadsTheLastTextAndMarksTheFaultyFields) {
  link({kTravelIncluded, kOutsideYear, kTravelExcluded, kUnknownAccount, kOtherCompany, kSalesIncluded});
  h.answer(IdOK);   // another company's line is named, by its line in the text (the heading counted)
  open();
  EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("6行目"));
  EXPECT_TRUE(h.is_open("HRB280"));
  EXPECT_FALSE(h.is_open("HRB280A"));
  EXPECT_EQ(h.shows("GD-JMCD"), "101");
  EXPECT_THAT(column("GD-NO"), ElementsAre("1", "2", "3", "4", "6"));
  EXPECT_THAT(column("I-KAR1"), ElementsAre("734", "734", "734", "777", "100"));
  EXPECT_FALSE(red("GD-DATE", 1));
  EXPECT_TRUE(red("GD-DATE", 2));
  EXPECT_TRUE(red("GD-KAR1", 4));
  EXPECT_FALSE(red("GD-KAR1", 3));
  // Tax included travel: the debit side's tax 1,000 against the tax account; the credit side none.
  EXPECT_EQ(h.shows("I-KINGKZR(1)"), "1,000");
  EXPECT_EQ(h.shows("I-KAR1ZR(1)"), "127");
  EXPECT_EQ(h.shows("I-KINGKZS(1)"), "");
  EXPECT_EQ(h.shows("I-ZEIRR(1)"), "10%");
  // Tax excluded travel: the counter account is the credit side's.
  EXPECT_EQ(h.shows("I-KINGKZR(3)"), "1,000");
  EXPECT_EQ(h.shows("I-KAS1ZR(3)"), "100");
  // Sales: the credit side's tax.
  EXPECT_EQ(h.shows("I-KINGKZS(5)"), "2,000");
  EXPECT_EQ(h.shows("I-KAS1ZS(5)"), "311");
  EXPECT_FALSE(h.control("I-DATE(1)").enabled() && h.control("I-KAR1(2)").enabled());
}

// A line whose amount is empty (or 0) is an error line, and the box after the opening says why,
// naming the field as the other notices name theirs.
TEST_F(ImportScreenTest, ALineWithoutItsAmountIsToldAtTheOpening) {
  link({kTravelIncluded, "000101,20240416,,734,,100,,,,0,0,0,1,,,,", "000101,20240417,0,734,,100,,,,0,0,0,1,,,,"});
  h.answer(IdOK);
  open();
  EXPECT_EQ(h.last_box_text(), "日付、金額か科目のない行が2行あります：3行目（金額）、4行目（金額）。"
                               "これらの行はエラーとして表示され、更新されません。");
  EXPECT_THAT(column("GD-NO"), ElementsAre("1", "2", "3", "", ""));
  EXPECT_TRUE(red("GD-KINGK", 2));
  EXPECT_TRUE(red("GD-KINGK", 3));
  EXPECT_FALSE(red("GD-KINGK", 1));
}

TEST_F(ImportScreenTest, PagesForwardAndBackAndErrorsOnlyShowsTheFaultyLines) {
  std::vector<std::string> lines;
  for (int d = 1; d <= 8; ++d) lines.push_back(d == 7 ? kUnknownAccount : line(d, 1000 * d));
  link(lines);
  open();
  EXPECT_THAT(column("GD-NO"), ElementsAre("1", "2", "3", "4", "5"));
  h.click("PF9");
  EXPECT_THAT(column("GD-NO"), ElementsAre("6", "7", "8", "", ""));
  EXPECT_FALSE(h.control("I-DATE(4)").enabled());
  h.click("PF9");
  EXPECT_THAT(column("GD-NO"), ElementsAre("6", "7", "8", "", ""));
  EXPECT_FALSE(h.control("PF9").enabled());
  h.click("PF8");
  EXPECT_THAT(column("GD-NO"), ElementsAre("1", "2", "3", "4", "5"));
  EXPECT_TRUE(h.control("PF9").enabled());
  h.click("PF8");
  EXPECT_FALSE(h.control("PF8").enabled());

  h.click("R-SLC(2)");
  EXPECT_THAT(column("GD-NO"), ElementsAre("7", "", "", "", ""));
  h.click("R-SLC(1)");
  EXPECT_THAT(column("GD-NO"), ElementsAre("1", "2", "3", "4", "5"));
}

TEST_F(ImportScreenTest, ARowCorrectedIsWrittenBackAndF4PostsEveryLine) {
  link({kTravelIncluded, kUnknownAccount});
  open();
  ASSERT_THAT(column("GD-NO"), ElementsAre("1", "2", "", "", ""));
  to_row(2);
  h.key("Enter");
  EXPECT_TRUE(h.control("I-KAR1(2)").has_focus());
  const int beeps = h.beeps();
  h.type("777");    // still unknown: the alarm, the cursor stays
  h.key("Enter");
  EXPECT_EQ(h.beeps(), beeps + 1);
  EXPECT_TRUE(h.control("I-KAR1(2)").has_focus());
  h.type("734");
  h.key("Enter");
  EXPECT_FALSE(h.control("I-KAR1(2)").has_focus());
  EXPECT_EQ(h.shows("GD-KARNAM1(2)"), h.shows("GD-KARNAM1(1)"));
  ASSERT_TRUE(h.focus("I-TEK2(2)"));
  h.answer(IdOK);
  h.key("Enter");   // the last line: the rows are written back
  EXPECT_EQ(h.last_box_text(), "最終データーです。");

  h.answer(IdYes);   // 残高更新を実行しますか？
  h.answer(IdOK);    // the counts
  h.answer(IdYes);   // finished: end the screen
  h.click("PF4");
  std::vector<std::string> texts;
  for (const auto* b : h.boxes()) texts.push_back(to_utf8(text::rtrim(b->text)));
  EXPECT_THAT(texts, ::testing::Contains("更新件数=2件／エラー件数=0件"));
  EXPECT_FALSE(h.is_open("HRB280"));
  EXPECT_EQ(fixture::postings().size(), 8u);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  EXPECT_FALSE(h.exists("LINK.TXT"));
  EXPECT_FALSE(h.exists("RB280PATH.INI"));
}

// Lines that together would carry an account's total past the eleven digits a total holds (two
// lines of 60,000,000,000 on 734's debit and cash's credit) are refused before any is posted: the
// box names the line that passes them, the account and the total the lines would leave; nothing
// is posted, the lines stay shown and the text as it was.
TEST_F(ImportScreenTest, LinesThatWouldCarryATotalPastItsDigitsPostNothing) {
  const std::string big = "000101,20240415,60000000000,734,,100,,,,0,0,0,1,,,,";
  link({kTravelIncluded, big, big});
  open();
  h.answer(IdYes);   // 残高更新を実行しますか？
  h.answer(IdOK);
  h.click("PF4");
  EXPECT_EQ(h.last_box_text(), "4行目の仕訳で科目 734 旅費交通費 の借方の合計が 120,000,011,000 になり、11桁を超えるため登録できません！");
  EXPECT_THAT(journal(), IsEmpty());
  EXPECT_TRUE(h.is_open("HRB280"));
  EXPECT_THAT(column("GD-NO"), ElementsAre("1", "2", "3", "", ""));
  EXPECT_TRUE(h.exists("LINK.TXT"));
}

// An import whose work file cannot be made leaves no work: the rows of a text shown before go,
// F4 says there is no data without asking to post (and posts none of the earlier text's lines,
// which its work file still holds), and F12 writes no text back.  Both the import at the opening
// and the one after the location dialog.
TEST(LinkImportScreen, AnImportWithoutItsWorkFileLeavesNothingToPostOrWriteBack) {
  const std::string cannot_make = "会計リンクワーク（D0001PB.DAT）を作成できません（ｺｰﾄﾞ=90）。\n"
                                  "D0001PB.DAT.output-tmpという名前のフォルダがあります。移動するか削除してください。";
  const std::string other = kTravelExcluded + "\r\n";
  for (const bool shown_before : {true, false}) {
    SCOPED_TRACE(shown_before ? "a text shown before" : "none shown before");
    testing::Harness run;
    fixture::make_company();
    run.put_bytes("LINK.TXT", sj("会社,日付,金額\r\n" + kTravelIncluded + "\r\n" + kSalesIncluded + "\r\n"));
    run.put_bytes("RB280PATH.INI", "LINK.TXT\r\n");
    run.put_bytes("OTHER.TXT", sj(other));
    const std::string link_bytes = run.bytes("LINK.TXT");
    const std::filesystem::path blocker = run.path("DATA/D0001PB.DAT.output-tmp");
    auto block = [&] {
      std::filesystem::create_directory(blocker);
      run.put_bytes("DATA/D0001PB.DAT.output-tmp/kept.txt", "someone's");
    };
    if (!shown_before) {
      block();
      run.answer(IdOK);
    }
    ASSERT_GE(run.open("HRB280.DLL", "HRB280"), 0);
    run.wait(0);
    if (shown_before) {
      ASSERT_EQ(run.shows("GD-NO(1)"), "1");
      block();
      run.key("F2");
    } else {
      EXPECT_EQ(run.last_box_text(), cannot_make);
      run.wait(5000);
    }
    ASSERT_TRUE(run.is_open("HRB280A"));
    run.choose("OTHER.TXT");
    run.click("PUSH1");
    run.answer(IdOK);
    run.click("PUSH15");
    EXPECT_EQ(run.last_box_text(), cannot_make);
    ASSERT_TRUE(run.is_open("HRB280"));
    ASSERT_FALSE(run.is_open("HRB280A"));
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(run.shows("GD-NO(" + std::to_string(r) + ")"), "") << r;

    const std::size_t boxes = run.boxes().size();
    run.answer(IdOK);
    run.key("F4");
    EXPECT_EQ(run.boxes().size(), boxes + 1);
    EXPECT_EQ(run.last_box_text(), "データがありません");
    EXPECT_THAT(fixture::postings(), IsEmpty());
    run.answer(IdYes);
    run.key("F12");
    EXPECT_EQ(run.last_box_text(), "終了しますか？");
    EXPECT_FALSE(run.is_open("HRB280"));
    EXPECT_EQ(run.bytes("LINK.TXT"), link_bytes);
    EXPECT_EQ(to_utf8(run.bytes("OTHER.TXT")), other);
    EXPECT_FALSE(run.exists(sj("OTHER_未更新.TXT")));
  }
}

// The link text chosen again while another program keeps the company's link import past the wait:
// told the data in use and nothing shown; F4 then says that the text was not read for that and
// how to read it, without asking to post (before, "データがありません" though the text stands).  Once
// the other program is done, the text is read.
TEST_F(ImportScreenTest, F4AfterAnImportRefusedTheLinkImportsTurnSaysWhy) {
  link({kTravelIncluded, kSalesIncluded});
  open();
  ASSERT_EQ(h.shows("GD-NO(1)"), "1");
  files::set_busy_wait(50);
  const struct Restore {
    ~Restore() { files::set_busy_wait(0); }
  } restore;
  auto choose_again = [&] {
    h.key("F2");
    ASSERT_TRUE(h.is_open("HRB280A"));
    h.choose("LINK.TXT");
    h.click("PUSH1");
    h.click("PUSH15");
  };
  {
    const std::filesystem::path folder = h.path("DATA");
    files::testing::ChildHolding other([folder] {
      static files::GroupTurn turn(folder, 1);
      return turn.take().ok();
    });
    ASSERT_TRUE(other.holds());
    h.answer(IdOK);
    ASSERT_NO_FATAL_FAILURE(choose_again());
    EXPECT_EQ(h.last_box_text(), "会計リンクデータは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r"
                                 "他のプログラムの処理が終わってから、もう一度行ってください。");
    EXPECT_EQ(h.shows("GD-NO(1)"), "");
    const std::size_t boxes = h.boxes().size();
    h.answer(IdOK);
    h.key("F4");
    EXPECT_EQ(h.boxes().size(), boxes + 1);
    EXPECT_EQ(h.last_box_text(), "会計リンクデータは、他のプログラムが使用中だったため、読み込んでいません。\n"
                                 "他のプログラムの処理が終わってから、テキスト読込 [F2] で読み込んでください。");
    EXPECT_THAT(journal(), IsEmpty());
  }
  ASSERT_NO_FATAL_FAILURE(choose_again());
  EXPECT_EQ(h.shows("GD-NO(2)"), "2");
}

// Line numbers past 9999 are shown and written back as they are (a four-digit field would cut
// 10001 to 1 and write the row into another line).
TEST_F(ImportScreenTest, LinesPastTheFourDigitsKeepTheirNumbers) {
  std::vector<std::string> lines(10000, line(1, 100));
  lines.push_back(kUnknownAccount);
  link(lines);
  open();
  h.click("R-SLC(2)");
  EXPECT_THAT(column("GD-NO"), ElementsAre("10001", "", "", "", ""));
  h.key("Enter");
  h.type("734");
  h.key("Enter");
  h.click("PF9");   // the row written back into its own line
  h.click("R-SLC(1)");   // line 1 is as it was
  EXPECT_EQ(h.shows("GD-NO(1)"), "1");
  EXPECT_EQ(h.shows("I-KINGK(1)"), "100");
  h.click("R-SLC(2)");   // no error line is left
  EXPECT_THAT(column("GD-NO"), ElementsAre("", "", "", "", ""));
}

TEST_F(ImportScreenTest, F5PrintsThreeRowsALineOfTheLinesTheViewShows) {
  link({kTravelIncluded, kUnknownAccount, kOtherCompany, kSalesIncluded});
  h.answer(IdOK);
  open();
  h.answer(IdNo);
  h.click("PF5");
  EXPECT_TRUE(h.printed_screens().empty());
  h.answer(IdYes);
  h.click("PF5");
  h.click("R-SLC(2)");
  h.answer(IdYes);
  h.click("PF5");
  ASSERT_EQ(h.printed_screens().size(), 2u);
  auto table = [&](std::size_t job) {
    for (const form::ScreenImage::Grid& g : h.printed_screens()[job].grids)
      if (g.name == "TABLE1") return g.rows;
    return std::vector<std::vector<std::string>>{};
  };
  const auto all = table(0), errors = table(1);
  ASSERT_EQ(all.size(), 9u);   // another company's line is not listed
  EXPECT_EQ(to_utf8(text::rtrim(all[0][1])), "1");
  EXPECT_EQ(to_utf8(text::rtrim(all[1][2])), "(税)借方");
  EXPECT_EQ(to_utf8(text::rtrim(all[6][1])), "4");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(to_utf8(text::rtrim(errors[0][1])), "2");
  EXPECT_EQ(h.control("TABLE1").rows(), 0);
  EXPECT_THAT(to_utf8(h.printed_screens()[0].heading), ::testing::StartsWith("【　仕訳チェックリスト　】"));
}

TEST_F(ImportScreenTest, F7DeletesALineAndF12WritesTheRestBack) {
  std::vector<std::string> lines;
  for (int d = 1; d <= 7; ++d) lines.push_back(line(d, 1000 * d));
  link(lines);
  open();
  to_row(2);
  h.answer(IdNo);
  h.click("PF7");
  EXPECT_THAT(column("GD-NO"), ElementsAre("1", "2", "3", "4", "5"));
  EXPECT_TRUE(h.control("I-DATE(2)").has_focus());
  h.answer(IdYes);
  h.click("PF7");
  EXPECT_THAT(column("GD-NO"), ElementsAre("1", "3", "4", "5", "6"));
  EXPECT_EQ(h.shows("I-KINGK(2)"), "3,000");
  EXPECT_TRUE(h.control("I-DATE(2)").has_focus());

  h.answer(IdYes);
  h.click("PF12");
  EXPECT_FALSE(h.is_open("HRB280"));
  std::string expected = "";
  for (int d = 1; d <= 7; ++d)
    if (d != 2) expected += line(d, 1000 * d) + "\r\n";
  EXPECT_EQ(link_text(), expected);
  EXPECT_THAT(journal(), IsEmpty());
}

// After a deletion row 5 takes the next shown line; without one, F9 goes off only when no line
// at all follows (a line of another company stands in the work, never shown).
TEST_F(ImportScreenTest, ADeletionTurnsF9OffOnlyWhenNoLineFollows) {
  for (const bool other_after : {true, false}) {
    SCOPED_TRACE(other_after);
    std::vector<std::string> lines;
    for (int d = 1; d <= 5; ++d) lines.push_back(line(d, 1000 * d));
    if (other_after) lines.push_back(kOtherCompany);
    link(lines);
    if (other_after) h.answer(IdOK);
    open();
    to_row(2);
    h.answer(IdYes);
    h.click("PF7");
    EXPECT_THAT(column("GD-NO"), ElementsAre("1", "3", "4", "5", ""));
    EXPECT_EQ(h.control("PF9").enabled(), other_after);
    h.answer(IdYes);
    h.click("PF12");
    ASSERT_FALSE(h.is_open("HRB280"));
  }
}

// A line deleted (F7) with one write or sync of the work file failing at each position: the
// deletion goes through as with nothing failing, or it is told with its code (a full disk as
// full) and its row stays shown, the line still in the work and written back to the text at F12.
// Before, the row left the page while the deletion was lost at the event's commit, and the
// balance update then took the line the user had deleted.
TEST_F(ImportScreenTest, ADeletionTheDiskDoesNotTakeIsToldAndItsRowStays) {
  std::vector<std::string> lines;
  for (int d = 1; d <= 3; ++d) lines.push_back(line(d, 1000 * d));
  std::string all, without_second;
  for (int d = 1; d <= 3; ++d) {
    all += lines[static_cast<std::size_t>(d - 1)] + "\r\n";
    if (d != 2) without_second += lines[static_cast<std::size_t>(d - 1)] + "\r\n";
  }
  const fixture::KeptData company;
  const struct {
    int err;
    const char* told;
  } cases[] = {
      {ENOSPC, "削除できませんでした（会計リンクワークデータ） ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません"},
      {EIO, "削除できませんでした（会計リンクワークデータ） ｺｰﾄﾞ=95"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err == ENOSPC ? "ENOSPC" : "EIO");
    fixture::ToldBoxes told(h);
    int refused = 0;
    fixture::each_failing_call(
        [&](int nth) {
          again_on_row(company, lines, 2);
          told.texts.clear();
          if (nth == 0) hrb::testing::FailCalls::count(hrb::testing::kWrite | hrb::testing::kSync, "D0001PB.DAT");
          else hrb::testing::FailCalls::fail(hrb::testing::kWrite | hrb::testing::kSync, "D0001PB.DAT", nth, c.err);
          h.answer(IdYes);
          h.click("PF7");
        },
        [&](int nth) {
          const std::vector<std::string> shown = column("GD-NO");
          h.answer(IdYes);
          h.click("PF12");
          if (nth == 0 || told.texts.empty()) {
            EXPECT_THAT(told.texts, IsEmpty());
            EXPECT_THAT(shown, ElementsAre("1", "3", "", "", ""));
            EXPECT_EQ(link_text(), without_second);
            return;
          }
          ++refused;
          EXPECT_THAT(told.texts, ElementsAre(c.told));
          EXPECT_THAT(shown, ElementsAre("1", "2", "3", "", ""));
          EXPECT_EQ(link_text(), all);
        },
        "D0001PB.DAT");
    EXPECT_GT(refused, 0) << "no failing call was told";
  }
  EXPECT_THAT(journal(), IsEmpty());
}

// F12 answered Yes writes the rows back into their work lines, then the lines not posted into
// the link text: line 2 deleted (F7) and line 3's description typed, the calls of the work lines
// or of the link text failing from each position on (an I/O error; a write, sync or rename on a
// full disk), the end goes through as with nothing failing (the text without the deleted line, the
// screen closed), or the failure is told with its code, the text is as it was and the screen
// stays with the row as typed, F12 then ending it; a text written whose work lines could not be
// made again from it is told and closes, what F12 stores being in.  (Before, every failure was
// told and the screen closed: the text kept the deleted line, and the rows typed were gone.)
TEST_F(ImportScreenTest, AnEndThatCouldNotStoreKeepsTheScreenWithTheRowsAsTyped) {
  namespace ht = hrb::testing;
  std::vector<std::string> lines;
  for (int d = 1; d <= 3; ++d) lines.push_back(line(d, 1000 * d));
  std::string without_second;
  for (int d = 1; d <= 3; ++d)
    if (d != 2) without_second += lines[static_cast<std::size_t>(d - 1)] + "\r\n";
  const fixture::KeptData company;
  link(lines);
  const std::string all = link_text();
  const std::vector<std::string> asked = {"終了しますか？"};
  const struct {
    const char* file;
    unsigned kinds;
    int err;
  } ways[] = {
      {"D0001PB.DAT", ht::kRead | ht::kLock | ht::kWrite | ht::kSync, EIO},
      {"D0001PB.DAT", ht::kWrite | ht::kSync, ENOSPC},
      {"LINK.TXT", ht::kOpen | ht::kRead | ht::kWrite | ht::kSync | ht::kRename, EIO},
      {"LINK.TXT", ht::kWrite | ht::kSync | ht::kRename, ENOSPC},
  };
  fixture::ToldBoxes told(h);
  for (const auto& w : ways) {
    SCOPED_TRACE(std::string(w.file) + (w.err == ENOSPC ? " ENOSPC" : " EIO"));
    int kept = 0;
    fixture::each_failing_call(
        [&](int nth) {
          again_on_row(company, lines, 2);
          h.click("PF7");                     // line 2 deleted (Yes by default)
          h.type("I-TEK1(2)", "直した");     // line 3's, still being typed as F12 is pressed
          told.texts.clear();
          // The disk fails from that call on, so that a row not written back is never made good
          // by the write-back after it.
          if (nth == 0) ht::FailCalls::count(w.kinds, w.file);
          else ht::FailCalls::fail(w.kinds, w.file, nth, w.err, 1000000);
          h.key("F12");
        },
        [&](int) {
          if (told.texts == asked) {
            EXPECT_FALSE(h.is_open("HRB280")) << "stored, and the screen stayed";
            EXPECT_EQ(link_text(), without_second);
            return;
          }
          ASSERT_GE(told.texts.size(), 2u);
          const std::string& t = told.texts[1];
          EXPECT_THAT(t, ::testing::ContainsRegex(w.err == ENOSPC ? "ｺｰﾄﾞ=94" : "ｺｰﾄﾞ=95"));
          if (!h.is_open("HRB280")) {
            // The text written, its work lines not made again from it.
            EXPECT_EQ(link_text(), without_second) << "closed after " << t;
            return;
          }
          ++kept;
          EXPECT_EQ(link_text(), all);
          EXPECT_EQ(h.shows("I-TEK1(2)"), "直した");
          told.texts.clear();
          h.key("F12");                       // nothing failing now: written back, and closed
          EXPECT_EQ(told.texts, asked);
          EXPECT_FALSE(h.is_open("HRB280"));
          EXPECT_EQ(link_text(), without_second);
        },
        w.file);
    fixture::close_if_open(h, "HRB280");
    EXPECT_GT(kept, 0) << "no failing call kept the screen";
  }
  EXPECT_THAT(journal(), IsEmpty());
}

// A row typed that the work file refuses to take back (its rewrite failing with an I/O error) is
// told, and the key that wrote the rows back goes no further: F9 turns no page, F4 posts nothing,
// the row stays as typed; the key pressed again, nothing failing, does its work.  (Before, F9
// showed the next page over the row, and F4 posted the line as it stood before the row was typed.)
TEST_F(ImportScreenTest, ARowThatDidNotGoBackIsNeitherPagedAwayNorPostedUncorrected) {
  std::vector<std::string> lines;
  for (int d = 1; d <= 6; ++d) lines.push_back(line(d, 1000 * d));
  for (const char* key : {"F9", "F4"}) {
    SCOPED_TRACE(key);
    fixture::close_if_open(h, "HRB280");
    fixture::make_company();
    link(lines);
    open();
    fixture::ToldBoxes told(h);
    h.type("I-TEK1(1)", "直した");
    files::inject_fault(fixture::path_of("DPB "), files::Op::Rewrite, 1, files::status::kIoError);
    h.key(key);
    files::clear_faults();
    EXPECT_THAT(told.texts, ::testing::Contains("会計リンクワーク更新エラー（会計リンクワークデータ） ｺｰﾄﾞ=95"));
    EXPECT_THAT(column("GD-NO"), ElementsAre("1", "2", "3", "4", "5"));
    EXPECT_EQ(h.shows("I-TEK1(1)"), "直した");
    EXPECT_THAT(journal(), IsEmpty());
    h.key(key);
    if (std::string_view(key) == "F9") {
      EXPECT_THAT(column("GD-NO"), ElementsAre("6", "", "", "", ""));
    } else {
      EXPECT_EQ(journal().size(), 24u);   // six lines, each with its tax lines
    }
  }
}

// F9 over a row typed, one write or sync of the work file failing at each position on a full
// disk: the row goes back and the page turns as with nothing failing, or the failure is told
// once, with the line of its kind, and the page stays with the row as typed.  (Before, a rewrite
// the disk failed was told twice, first by the box's own commit without the line, and the page
// turned over the row.)
TEST_F(ImportScreenTest, ARowTheDiskRefusesIsToldOnceAndThePageStays) {
  namespace ht = hrb::testing;
  std::vector<std::string> lines;
  for (int d = 1; d <= 6; ++d) lines.push_back(line(d, 1000 * d));
  const fixture::KeptData company;
  fixture::ToldBoxes told(h);
  int kept = 0;
  fixture::each_failing_call(
      [&](int nth) {
        again_on_row(company, lines, 1);
        h.type("I-TEK1(1)", "直した");
        told.texts.clear();
        if (nth == 0) ht::FailCalls::count(ht::kWrite | ht::kSync, "D0001PB.DAT");
        else ht::FailCalls::fail(ht::kWrite | ht::kSync, "D0001PB.DAT", nth, ENOSPC);
        h.key("F9");
      },
      [&](int) {
        if (told.texts.empty()) {
          EXPECT_THAT(column("GD-NO"), ElementsAre("6", "", "", "", ""));
          return;
        }
        ++kept;
        EXPECT_THAT(told.texts, ElementsAre("会計リンクワーク更新エラー（会計リンクワークデータ） ｺｰﾄﾞ=94\r"
                                            "ディスク容量不足で続行出来ません"));
        EXPECT_THAT(column("GD-NO"), ElementsAre("1", "2", "3", "4", "5"));
        EXPECT_EQ(h.shows("I-TEK1(1)"), "直した");
      },
      "D0001PB.DAT");
  fixture::close_if_open(h, "HRB280");
  EXPECT_GT(kept, 0) << "no failing call was told";
}

// The link text and its work file that the system fails to open or read as the screen opens (an
// I/O error, a full disk) are told by that kind with the code, never as data that is not right
// (which would send the user to mend a text nothing is wrong with).
TEST_F(ImportScreenTest, ALinkTextOrWorkFileTheSystemFailsIsToldByItsKind) {
  link({kTravelIncluded, kSalesIncluded});
  const fixture::KeptData company;
  const struct {
    const char* file;
    unsigned kinds;
    int err;
    const char* code;
    const char* damaged;
  } cases[] = {
      {"LINK.TXT", hrb::testing::kOpen | hrb::testing::kRead, EIO, "ｺｰﾄﾞ=95", "会計リンクデータが異常です。"},
      {"D0001PA.DAT", hrb::testing::kOpen | hrb::testing::kRead, EIO, "ｺｰﾄﾞ=95", "会計リンクワークデータが異常です。"},
      {"D0001PA.DAT", hrb::testing::kOpen, ENOSPC, "ｺｰﾄﾞ=94", "会計リンクワークデータが異常です。"},
      // The work lines written out as the text is imported: a write that did not go in is told,
      // never a page shown short of its lines.
      {"D0001PB.DAT", hrb::testing::kWrite | hrb::testing::kSync, ENOSPC, "ｺｰﾄﾞ=94", "会計リンクワークデータが異常です。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.err == ENOSPC ? " ENOSPC" : " EIO"));
    fixture::ToldBoxes told(h);
    int coded = 0;
    fixture::sweep_failing_calls(
        company, c.kinds, c.file, c.err,
        [&] {
          told.texts.clear();
          h.open("HRB280.DLL", "HRB280");
          h.wait(0);
        },
        [&](int) {
          const bool coded_here = std::any_of(told.texts.begin(), told.texts.end(),
                                              [&](const std::string& t) { return t.find(c.code) != std::string::npos; });
          if (!coded_here && h.is_open("HRB280")) {
            EXPECT_THAT(column("GD-NO"), ElementsAre("1", "2", "", "", "")) << "a page short of its lines, nothing told";
          }
          for (const std::string& t : told.texts) {
            EXPECT_THAT(t, ::testing::Not(::testing::HasSubstr(c.damaged)));
            if (t.find(c.code) != std::string::npos) ++coded;
            if (c.err == ENOSPC && t.find(c.code) != std::string::npos) {
              EXPECT_THAT(t, ::testing::HasSubstr("ディスク容量不足で続行出来ません"));
            }
          }
        },
        [&] { fixture::close_if_open(h, "HRB280A"), fixture::close_if_open(h, "HRB280"); });
    EXPECT_GT(coded, 0) << "no failure told with its code";
  }
}

TEST_F(ImportScreenTest, WithoutALinkTextTheLocationDialogFollowsAndCancelEndsTheScreen) {
  open();
  EXPECT_FALSE(h.is_open("HRB280A"));
  h.wait(5000);
  ASSERT_TRUE(h.is_open("HRB280A"));
  EXPECT_FALSE(h.control("HRB280", "PF2").screen().enabled());
  h.click("PUSH14");
  EXPECT_FALSE(h.is_open("HRB280"));

  // Chosen there: the text is loaded when the dialog closes.
  link({kTravelIncluded});
  h.put_bytes("RB280PATH.INI", "");
  open();
  h.wait(5000);
  h.choose("LINK.TXT");
  h.click("PUSH1");
  h.click("PUSH15");
  ASSERT_TRUE(h.is_open("HRB280"));
  EXPECT_THAT(column("GD-NO"), ElementsAre("1", "", "", "", ""));
  EXPECT_TRUE(h.control("I-DATE(1)").has_focus());
}

// The place of the last link text (RB280PATH.INI) that is there but cannot be opened or read as
// the screen opens is told with its name and code, and the location is chosen again.  (Before, it
// was taken for no place in silence.)
TEST_F(ImportScreenTest, APlaceOfTheTextThatCannotBeReadIsTold) {
  link({kTravelIncluded});
  for (const unsigned kind : {hrb::testing::kOpen, hrb::testing::kRead}) {
    SCOPED_TRACE(kind);
    {
      const hrb::testing::FailingCalls failing(kind, "RB280PATH.INI", 1, EIO);
      h.answer(IdOK);
      open();
    }
    EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("RB280PATH.INI"));
    EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("ｺｰﾄﾞ=95"));
    h.wait(5000);
    EXPECT_TRUE(h.is_open("HRB280A"));
    h.click("PUSH14");
    EXPECT_FALSE(h.is_open("HRB280"));
  }
}

// One read or lock of the tax-rate master failing at each position as the screen opens, each row
// is Entered through (the last writes the rows back) and F4 posts: the lines post whole with their
// tax lines, or nothing posts and a box names the master; the next update then posts them whole.
// (Before, a read that failed as a row's tax was worked out showed the tax as 0, the row written
// back took it for a tax typed 0, and F4 posted the line without its tax, telling only the counts.)
TEST_F(ImportScreenTest, OneFailedReadOfTheRateMasterNeverPostsALineWithoutItsTax) {
  const fixture::KeptData company;
  fixture::ToldBoxes told(h);
  const auto post = [&] {
    link({kTravelIncluded, kSalesIncluded});
    if (h.open("HRB280.DLL", "HRB280") < 0) return;
    h.wait(0);
    for (const char* row : {"I-TEK2(1)", "I-TEK2(2)"})
      if (h.is_open("HRB280") && h.focus(row)) h.key("Enter");
    if (h.is_open("HRB280")) h.click("PF4");
    fixture::close_if_open(h, "HRB280");
  };
  post();
  const std::vector<std::string> clean = journal(), clean_told = told.texts;
  ASSERT_EQ(clean.size(), 8u);   // each line with its tax line
  fixture::sweep_failing_calls(company, hrb::testing::kRead | hrb::testing::kLock, "S0000ZR.DAT", EIO, [&] {
    told.texts.clear();
    post();
  }, [&](int) {
    if (told.texts != clean_told) {
      EXPECT_THAT(told.texts, ::testing::Contains(::testing::HasSubstr("税率マスタ")));
    }
    if (journal().empty()) {
      told.texts.clear();
      post();
    }
    EXPECT_EQ(journal(), clean) << ::testing::PrintToString(told.texts);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }, [&] { fixture::close_if_open(h, "HRB280"); });
}

TEST_F(ImportScreenTest, TheTaxAmountFieldsSetTheFunctionKeysAndF3CyclesTheTaxationKind) {
  link({kTravelIncluded});
  open();
  EXPECT_EQ(h.shows("PF2"), "テキスト読込 [F2]");
  EXPECT_FALSE(h.control("PF3").enabled());
  ASSERT_TRUE(h.focus("I-KINGKZR(1)"));
  EXPECT_EQ(h.shows("PF2"), "税率 [F2]");
  EXPECT_EQ(h.shows("PF3"), "課税 [F3]");
  EXPECT_EQ(h.shows("PF4"), "税込 [F4]");
  h.click("PF4");   // to tax excluded: the tax computed again
  EXPECT_EQ(h.shows("PF4"), "税抜 [F4]");
  EXPECT_EQ(h.shows("I-KINGKZR(1)"), "1,100");
  h.click("PF3");
  EXPECT_EQ(h.shows("PF3"), "免税 [F3]");
  EXPECT_FALSE(h.control("PF2").enabled());
  EXPECT_EQ(h.shows("I-KINGKZR(1)"), "");
  h.click("PF3");
  EXPECT_EQ(h.shows("PF3"), "非課税 [F3]");
  h.click("PF3");
  EXPECT_EQ(h.shows("PF3"), "課税 [F3]");
  EXPECT_EQ(h.shows("I-ZEIKBZR(1)"), "4320");
  // F2: the picker's rate class replaces the class's first digit; the tax follows.
  h.click("PF2");
  ASSERT_TRUE(h.is_open("TAXPICK"));
  h.type("I-NO", "1");
  h.key("Enter");
  EXPECT_FALSE(h.is_open("TAXPICK"));
  EXPECT_EQ(h.shows("I-ZEIKBZR(1)"), "1320");
  EXPECT_EQ(h.shows("I-ZEIRR(1)"), "5%");
  EXPECT_EQ(h.shows("I-KINGKZR(1)"), "550");
  EXPECT_TRUE(h.control("I-KINGKZR(1)").has_focus());
  h.focus("I-TEK1(1)");
  EXPECT_EQ(h.shows("PF2"), "テキスト読込 [F2]");
}

// The screen opened alone, one open, read or lock of the control file, the company master, the
// account master, the descriptions or the rate master failing (an I/O error) at each position: it
// opens, or closes having told why, naming the file.  Before, it closed without a word, and a tax
// account that could not be read was taken for none.
TEST(ImportScreenOpening, AFileThatFailsAsTheScreenOpensIsToldByName) {
  testing::Harness h;
  fixture::make_company({});
  const fixture::KeptData company;
  fixture::expect_opening_tells(h, company, [&] { h.open("HRB280.DLL", "HRB280"); }, "HRB280",
                                {{"S0000CMK.DAT", "コントロールファイル"},
                                 {"D0001JM.DAT", "事業所マスタ"},
                                 {"D0001KM.DAT", "科目マスタ"},
                                 {"D0001TM.DAT", "摘要マスタ"},
                                 {"S0000ZR.DAT", "税率マスタ"}});
}

}  // namespace
}  // namespace hrb::autojournal
