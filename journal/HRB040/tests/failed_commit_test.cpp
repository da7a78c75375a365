// A line of the cash book whose commit fails: told, nothing of it stored, the line kept on the
// grid to be posted again under the slip number it was to take.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "runtime/files/path_map.h"
#include "runtime/files/tests/damaged_page.h"
#include "runtime/files/tests/failing_sync.h"
#include "runtime/testing/harness.h"
#include "journal/HRB040/tests/book_screen.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using form::box::IdOK;

// A new line whose commit fails, the disk failing the sync of the journal's rollback journal or a
// damaged page of the journal met as the line's postings go into it: told as the book tells a
// journal it could not write, or as the damage with the recovery to run; every file stays as it
// was, the line stays on the grid as typed, and once the fault is gone the same key posts it
// under the slip number it was to take.  Before, the failure went untold, the book went on to the
// next line as if the line was posted, and the next line took its number.
TEST(CashBook, ALineWhoseCommitFailsIsToldAndStaysToBePostedAgain) {
  for (const auto& [damage, told] :
       {std::pair{false, std::string("（１）仕訳データ書き込みエラー！（元帳データ） ｺｰﾄﾞ=95")},
        {true, std::string("元帳データ（D0001MT.DAT）が読めません（ｺｰﾄﾞ=92）。\rデータメニューの「⑧ 残高再集計」で復旧してください。")}}) {
    SCOPED_TRACE(told);
    files::testing::FailingSync disk;
    testing::Harness h;
    fixture::make_company({.taxation = 1, .entry = 0});
    // Slip 1 off the cash account: the book opens empty, the line takes slip 2.
    fixture::post({{1, 20240410, 734000, 102000, 3000}});
    const std::filesystem::path journal = files::map_name(common::FileIds().path("DMT ")).path;
    // The date key's tree, which the book does not read before the line goes into it.
    const std::string whole = damage ? files::testing::damage_tree(journal, "hrb_key5") : std::string();
    cashbook_test::open_book(h, 0);
    h.key("Enter");
    cashbook_test::type_first_line(h, "20240415", "501", "5000");
    const std::map<std::string, std::string> before = h.folder_bytes("DATA");
    if (!damage) disk.fail("D0001MT.DAT-journal");
    h.answer(IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), told);
    ASSERT_TRUE(h.is_open("HRB040"));
    EXPECT_EQ(h.folder_bytes("DATA"), before);
    EXPECT_EQ(h.cell("TABLE2", 1, 7), "5000");
    EXPECT_THAT(cashbook_test::book_postings(100000), ::testing::IsEmpty());

    if (damage) files::testing::mend(journal, whole);
    h.key("Enter");
    const std::vector<DMT::Rec> posted = cashbook_test::book_postings(100000);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].get_int(DMT::MT_SWNO), 2);
    EXPECT_EQ(posted[0].get_int(DMT::MT_AMOUNT), 5000);
    EXPECT_EQ(cashbook_test::page(h)[0], (cashbook_test::Shown{20240415, 5000, 5000}));
    EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
  }
}

}  // namespace
}  // namespace hrb
