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
#include "testing/company/tests/call_sweep.h"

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
  type_cell("GTABLE", 4, 2, "2024/12/99");
  type_cell("GTABLE", 2, 2, "2024/2/15");        // a year, a month and a day each in its place
  type_cell("BUMONTBL", 2, 1, "支店");
  type_cell("BUMONTBL", 2, 2, "2");
  h.type("GNENDIF", "-1988");
  save();
  const DJM::Rec after = masters()[0];
  EXPECT_EQ(after.get(DJM::JM_NAME), text::fit(sj("新しい事業所"), 40));
  EXPECT_EQ(after.get_int(DJM::JM_SYMD.at(3)), 20240229);
  EXPECT_EQ(after.get_int(DJM::JM_SYMD.at(4)), 20241299);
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
  type_cell("GTABLE", 2, 4, "20241015");         // entry 7
  save();
  EXPECT_FALSE(h.is_open("HRB920"));
  EXPECT_EQ(masters()[0].get_int(DJM::JM_SYMD.at(7)), 20241015);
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
  h.type("GRKBN", "1");
  h.answer(IdNo);
  h.key("F2");
  EXPECT_TRUE(h.control("GVRNO").has_focus());
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB920"));
  EXPECT_EQ(std::string(masters()[0].view()), before);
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

TEST_F(Hrb920, AtAWideDisplayItScalesItsOwnPlaceInsteadOfCentring) {
  open();   // the harness's display is 1024 wide: factor 1.5
  const form::Rect s = h.active().rect();
  EXPECT_EQ(s.width, 963);
  EXPECT_EQ(s.height, 684);
  EXPECT_EQ(h.control("GNAME").rect(), (form::Rect{135, 67, 435, 30}));
}

}  // namespace
}  // namespace hrb
