// The company master editor, driven as a maintainer would: every item shown and written back,
// the bytes it does not show kept, a missing record created, the two kinds checked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/sls.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"

namespace hrb {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;

std::string master_path() { return common::FileIds().path("DJM "); }
std::vector<DJM::Rec> masters() { return testing::read_all<DJM::Rec>(DJM::decl(), master_path()); }

void rewrite_master(const std::function<void(DJM::Rec&)>& change) {
  files::KeyedFile f(DJM::decl());
  ASSERT_TRUE(f.open(master_path(), files::OpenMode::IO).ok());
  DJM::Rec r;
  r.set(DJM::JM_KEY, 1);
  ASSERT_TRUE(f.read(r).ok());
  change(r);
  ASSERT_TRUE(f.rewrite(r).ok());
  ASSERT_TRUE(f.close().ok());
}

struct Hrb920 : ::testing::Test {
  testing::Harness h;
  void SetUp() override { fixture::make_company(); }
  void open() { ASSERT_GE(h.open("HRB920.DLL", "HRB920"), 0); }
  void type_cell(std::string_view grid, int row, int col, std::string_view text) {
    ASSERT_TRUE(h.click(grid, row, col));
    h.type(text);
  }
  void save() {
    h.answer(IdYes);
    h.key("F2");
  }
};

TEST_F(Hrb920, EveryItemIsShownAndWrittenBackAndWhatItDoesNotShowIsKept) {
  rewrite_master([](DJM::Rec& r) {
    r.set(DJM::JM_KANSA, sj("監査　太郎"));
    r.set(DJM::JM_PSWD, "pw123");
    r.set(DJM::JM_HZKB, 1);
    r.set(DJM::JM_HZDT, 20240315);
    r.set(DJM::JM_BUMONCD.at(1), 1);
    r.set(DJM::JM_BUMONNM.at(1), sj("本店"));
    r.set(DJM::JM_USIKBN, 1);
    r.data()[700] = 'Q';
  });
  const std::string before(masters()[0].view());
  const auto list_before = fixture::list_entry();
  open();
  EXPECT_TRUE(h.control("GVRNO").has_focus());
  EXPECT_EQ(h.shows("GNAME"), "山田商店");
  EXPECT_EQ(h.shows("GPSWD"), "*****");
  EXPECT_EQ(h.shows("GHZKB"), "1");
  EXPECT_EQ(h.shows("GHZDT"), "2024/03/15");
  EXPECT_EQ(h.cell("GTABLE", 1, 1), "1");
  EXPECT_EQ(h.cell("GTABLE", 5, 7), "20");
  EXPECT_EQ(h.cell("BUMONTBL", 1, 1), "本店");
  EXPECT_EQ(h.cell("BUMONTBL", 1, 2), "1");

  // Saved without a change, the record is the same byte for byte.
  save();
  EXPECT_FALSE(h.is_open("HRB920"));
  EXPECT_EQ(std::string(masters()[0].view()), before);

  open();
  h.type("GNAME", "新しい事業所");
  // A closing date that names no day (30 February; "2/29", which holds the year 0) is refused as
  // its typing ends, the text kept for mending; day 99 is the closing adjustment's.
  for (const char* no_day : {"20240231", "2/29"}) {
    type_cell("GTABLE", 3, 2, no_day);
    h.answer(IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    EXPECT_EQ(to_utf8(h.control("GTABLE").cell_display(3, 2)), no_day);
    for (std::size_t i = 0; i < std::string_view(no_day).size(); ++i) h.key("Backspace");
    h.key("Enter");
  }
  type_cell("GTABLE", 3, 2, "2024/2/29");
  type_cell("GTABLE", 4, 6, "2024/12/99");       // entry 14, the closing adjustment
  type_cell("GTABLE", 2, 2, "2024/2/15");        // a year, a month and a day each in its place
  type_cell("BUMONTBL", 2, 1, "支店");
  type_cell("BUMONTBL", 2, 2, "2");
  h.type("GNENDIF", "-1988");
  save();
  const DJM::Rec after = masters()[0];
  EXPECT_EQ(after.get(DJM::JM_NAME), text::fit(sj("新しい事業所"), 40));
  EXPECT_EQ(after.get_int(DJM::JM_SYMD.at(3)), 20240229);
  EXPECT_EQ(after.get_int(DJM::JM_SYMD.at(14)), 20241299);
  EXPECT_EQ(after.get_int(DJM::JM_SYMD.at(2)), 20240215);
  EXPECT_EQ(after.get(DJM::JM_BUMONNM.at(2)), text::fit(sj("支店"), 12));
  EXPECT_EQ(after.get_int(DJM::JM_BUMONCD.at(2)), 2);
  EXPECT_EQ(after.get(DJM::JM_BUMONNM.at(1)), text::fit(sj("本店"), 12));
  EXPECT_EQ(after.get_int(DJM::JM_BUMONCD.at(1)), 1);
  EXPECT_EQ(std::string(after.view().substr(452, 4)), "198X");   // -1988: the sign in the last zone
  EXPECT_EQ(after.view().substr(128, 36), std::string_view(before).substr(128, 36));   // the auditor
  EXPECT_EQ(after.view().substr(587), std::string_view(before).substr(587));
  EXPECT_EQ(after.get(DJM::JM_PSWD), text::fit("pw123", 8));
  EXPECT_EQ(fixture::list_entry()->view(), list_before->view());      // the registration list as it was
}

// F2 right after a closing date is typed, with no Enter: the date the cell shows is registered.
TEST_F(Hrb920, F2RegistersTheClosingDateBeingTyped) {
  open();
  type_cell("GTABLE", 2, 4, "20240715");         // entry 7
  save();
  EXPECT_FALSE(h.is_open("HRB920"));
  EXPECT_EQ(masters()[0].get_int(DJM::JM_SYMD.at(7)), 20240715);
}

// The master's dates count in the calendar the screen shows.  Of a western-calendar company the
// fiscal start and a closing date refuse a year before the first era (24/1/1 is the year 24,
// 1/4/30, 1867/12/31) and 29 February of a common year (2023/2/29, 2025/2/29); shown in era
// years (kind 1, offset 2018), 7/2/29 (2025) is no day and 6/2/29 (2024) is stored.
TEST_F(Hrb920, TheDatesCountInTheCalendarTheScreenShows) {
  open();
  const auto refused = [&](const char* typed, bool cell) {
    SCOPED_TRACE(std::string(typed) + (cell ? " in a closing date" : " as the fiscal start"));
    if (cell) type_cell("GTABLE", 3, 2, typed);
    else h.type("GKYMD", typed);
    h.answer(IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    EXPECT_EQ(to_utf8(cell ? h.control("GTABLE").cell_display(3, 2) : h.control("GKYMD").display_text()), typed);
    for (std::size_t i = 0; i < std::string_view(typed).size(); ++i) h.key("Backspace");
  };
  for (const char* typed : {"24/1/1", "1/4/30", "1867/12/31", "2023/2/29", "2025/2/29"})
    for (const bool cell : {false, true}) refused(typed, cell);
  h.type("GRKBN", "1");
  h.key("Enter");
  h.type("GNENDIF", "2018");
  for (const bool cell : {false, true}) refused("7/2/29", cell);
  // 6/2/29 (2024) is a day: each takes it without a box (the save's check of the closing
  // dates' order is another rule, tested on its own).
  const std::size_t boxes = h.boxes().size();
  h.type("GKYMD", "6/2/29");
  h.key("Enter");
  type_cell("GTABLE", 3, 2, "6/2/29");
  h.key("Enter");
  EXPECT_EQ(h.boxes().size(), boxes);
  EXPECT_EQ(h.control("GKYMD").value().to_int(), 60229);
  EXPECT_EQ(h.control("GTABLE").cell_value(3, 2).to_int(), 60229);
}

TEST_F(Hrb920, AMasterWithoutItsRecordGetsANewOneWithSpacesWhereNothingIsShown) {
  {
    files::KeyedFile f(DJM::decl());
    ASSERT_TRUE(f.open(master_path(), files::OpenMode::Output).ok());
    ASSERT_TRUE(f.close().ok());
  }
  open();
  EXPECT_EQ(h.shows("GNAME"), "");
  EXPECT_EQ(h.cell("GTABLE", 2, 3), "7");
  EXPECT_EQ(h.cell("GTABLE", 2, 4), "");
  h.type("GJKBN", "1");
  h.type("GRKBN", "2");
  h.type("GNAME", "再作成");
  // The fiscal year and its closing dates, which every module places a date by.
  h.type("GKYMD", "20240101");
  for (int n = 1; n <= 20; ++n) {
    const int y = n <= 14 ? 2024 : 2025, m = n <= 12 ? n : n <= 14 ? 12 : n - 14;
    const int d = n == 14 ? 99 : n == 2 ? 29 : m == 4 || m == 6 || m == 9 || m == 11 ? 30 : m == 2 ? 28 : 31;
    type_cell("GTABLE", (n - 1) % 5 + 1, 2 * ((n - 1) / 5 + 1), std::to_string(y * 10000 + m * 100 + d));
  }
  save();
  const auto rs = masters();
  ASSERT_EQ(rs.size(), 1u);
  EXPECT_EQ(rs[0].get_int(DJM::JM_KEY), 1);
  EXPECT_EQ(rs[0].get(DJM::JM_NAME), text::fit(sj("再作成"), 40));
  EXPECT_EQ(rs[0].view().substr(128, 36), std::string(36, ' '));
  EXPECT_EQ(rs[0].view().substr(452, 4), "000@");    // the offset as positive zero
  EXPECT_EQ(rs[0].view().substr(587), std::string(1024 - 587, ' '));
}

TEST_F(Hrb920, TheCompanyKindIsCheckedBeforeTheCalendarKindAndNothingIsWritten) {
  const std::string before(masters()[0].view());
  open();
  h.type("GJKBN", "0");
  h.type("GRKBN", "3");
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "事業所区分が違います！");
  EXPECT_TRUE(h.control("GJKBN").has_focus());
  h.focus("GNAME");
  h.type("GJKBN", "2");
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "暦区分が違います！");
  EXPECT_TRUE(h.control("GRKBN").has_focus());
  h.focus("GNAME");
  h.type("GRKBN", "2");   // the company's own: its closing dates stay days of its calendar
  h.answer(IdNo);
  h.key("F2");
  EXPECT_TRUE(h.control("GVRNO").has_focus());
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB920"));
  EXPECT_EQ(std::string(masters()[0].view()), before);
}

// Closing dates out of the periods' order are refused at F2 before the question, the cell to
// mend under the cursor, the screen open and nothing written: each period closes after the one
// before (period 1 from the fiscal year's first day), 14 on the year's end with day 99, 15 after
// the year's end.  (Before, every one of them was stored.)
TEST_F(Hrb920, ClosingDatesOutOfTheirOrderAreRefused) {
  const struct {
    int entry;
    const char* typed;
    int found;   // the entry the cursor is put on
  } cases[] = {
      {2, "0", 2},          {2, "20240401", 2}, {3, "20240215", 3}, {1, "20231231", 1},
      {14, "20241230", 14}, {14, "20241199", 14}, {15, "20241231", 15},
      {20, "20250531", 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry) + " " + c.typed);
    fixture::make_company();
    const std::string before(masters()[0].view());
    open();
    type_cell("GTABLE", (c.entry - 1) % 5 + 1, 2 * ((c.entry - 1) / 5 + 1), c.typed);
    const std::size_t shown = h.boxes().size();
    h.answer(IdOK);
    h.key("F2");
    ASSERT_EQ(h.boxes().size(), shown + 1);
    EXPECT_EQ(h.last_box_text(),
              "締日が違います！\r\r締日は期首年月日から、前の締日より後の日付を順に入れて下さい"
              "（13は12と同じ日でもよく、14は13の年月で日が99）。");
    ASSERT_TRUE(h.is_open("HRB920"));
    EXPECT_TRUE(h.control("GTABLE").has_focus());
    EXPECT_EQ(h.control("GTABLE").current_row(), (c.found - 1) % 5 + 1);
    EXPECT_EQ(h.control("GTABLE").current_col(), 2 * ((c.found - 1) / 5 + 1));
    h.key("F12");
    EXPECT_EQ(std::string(masters()[0].view()), before);
  }
}

// The fiscal year begins on a day and its last closing date is the year's last day, as the
// company information screen lays the periods out: a start left blank or 0 (which the books
// would show as the year 0), a start years before the periods, and a year that closes a day
// early or before period 12 are refused at F2 before the question, the field or the cell to mend
// under the cursor and nothing written; the year's last day shown where the closing is not on it.
TEST_F(Hrb920, AYearWithoutAFirstDayOrClosingBeforeItsLastDayIsRefused) {
  const char* const kStart = "期首年月日が違います！";
  const std::string kEnd = std::string("締日が違います！\r\r13の締日は期首年月日から１年の末日（");
  const struct {
    const char* start;              // typed into GKYMD; nullptr: kept
    std::vector<int> entries;       // closing dates typed, the same date into each
    const char* closing;
    std::string told;
    int found;                      // the entry under the cursor; 0: the start's field
  } cases[] = {
      {"", {}, nullptr, kStart, 0},
      {"0", {}, nullptr, kStart, 0},
      {"2019/6/1", {}, nullptr, kEnd + "2020/05/31）です（13のない年は12も同じ日）。", 13},
      {nullptr, {12, 13}, "20241230", kEnd + "2024/12/31）です（13のない年は12も同じ日）。", 13},
      // Before period 12 too: what is wrong with it is the day it must close on.
      {nullptr, {13}, "20241130", kEnd + "2024/12/31）です（13のない年は12も同じ日）。", 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start ? c.start : "-") + " " + (c.closing ? c.closing : "-"));
    fixture::make_company();
    const std::string before(masters()[0].view());
    open();
    if (c.start) {
      h.focus("GKYMD");
      for (int i = 0; i < 10; ++i) h.key("Backspace");
      if (*c.start) h.type(c.start);
    }
    for (int entry : c.entries) type_cell("GTABLE", (entry - 1) % 5 + 1, 2 * ((entry - 1) / 5 + 1), c.closing);
    h.answer(IdOK);
    h.key("F2");
    EXPECT_EQ(h.last_box_text(), c.told);
    ASSERT_TRUE(h.is_open("HRB920"));
    if (c.found == 0) {
      EXPECT_TRUE(h.control("GKYMD").has_focus());
    } else {
      EXPECT_TRUE(h.control("GTABLE").has_focus());
      EXPECT_EQ(h.control("GTABLE").current_row(), (c.found - 1) % 5 + 1);
      EXPECT_EQ(h.control("GTABLE").current_col(), 2 * ((c.found - 1) / 5 + 1));
    }
    h.key("F12");
    EXPECT_EQ(std::string(masters()[0].view()), before);
  }
  // The year's last day on period 12 and 13 both is stored.
  fixture::make_company();
  open();
  save();
  EXPECT_FALSE(h.is_open("HRB920"));
}

TEST_F(Hrb920, WithoutACurrentCompanyTheScreenClosesAtOnce) {
  fixture::no_company();
  open();
  EXPECT_FALSE(h.is_open("HRB920"));
  EXPECT_TRUE(h.boxes().empty());
}

// One call of the company master failing as the screen opens and F2 stores a new name (an open,
// a read or a lock as it opens; a write or a sync as F2 stores, each position in turn): either
// the name goes in with every other byte of the record as it was, or the record stays as it was
// and the failure is told.  (Before, a read that failed as the screen opened showed every item
// blank without a word, and F2 then wrote the blanks over the company's particulars; a write
// the disk failed at the commit was told after the screen had closed.)
TEST(Hrb920Failures, AMasterItCouldNotReadOrStoreIsNeverWrittenBlank) {
  struct Case {
    const char* what;
    unsigned kinds;
    bool at_store;   // the calls of F2's store only
  };
  const Case cases[] = {{"an open, a read or a lock as it opens", hrb::testing::kOpen | hrb::testing::kRead | hrb::testing::kLock, false},
                        {"a write or a sync as F2 stores", hrb::testing::kWrite | hrb::testing::kSync, true}};
  testing::Harness h;
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  fixture::make_company();
  const std::map<std::string, std::string> made = h.folder_bytes("DATA");
  const std::string before(masters()[0].view());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    fixture::CallSweep sweep(h, made, k.kinds, "D0001JM.DAT");
    // The screen opened on the company as made, the name changed and F2 answered Yes.
    const fixture::Swept good = sweep.run(
        [&] {
          if (!k.at_store) sweep.arm();
          if (h.open("HRB920.DLL", "HRB920") < 0 || !h.is_open("HRB920")) return;
          h.type("GNAME", "新しい名前");
          if (k.at_store) sweep.arm();
          h.key("F2");
        },
        [] { return std::string(masters()[0].view()); }, before);
    EXPECT_EQ(good.told, std::vector<std::string>{"内容を登録しますか？"});
    DJM::Rec expected(before);
    expected.set(DJM::JM_NAME, sj("新しい名前"));
    EXPECT_EQ(good.stored, std::string(expected.view()));
  }
}

// The screen opened alone, one open, read or lock of the control file or the company master
// failing (an I/O error) at each position: it opens, or closes having told why, naming the file.
// Before, a first read of the control file that failed closed it without a word, as if no
// company were current.
TEST(Hrb920Opening, AFileThatFailsAsTheScreenOpensIsToldByName) {
  testing::Harness h;
  fixture::make_company();
  const fixture::KeptData company;
  fixture::expect_opening_tells(h, company, [&] { h.open("HRB920.DLL", "HRB920"); }, "HRB920",
                                {{"S0000CMK.DAT", "コントロールファイル"}, {"D0001JM.DAT", "事業所マスタ"}});
}

TEST_F(Hrb920, AtAWideDisplayItScalesItsOwnPlaceInsteadOfCentring) {
  open();   // the harness's display is 1024 wide: factor 1.5
  const form::Rect s = h.active().rect();
  EXPECT_EQ(s.width, 963);
  EXPECT_EQ(s.height, 684);
  EXPECT_EQ(h.control("GNAME").rect(), (form::Rect{135, 67, 435, 30}));
}

}  // namespace
}  // namespace hrb
