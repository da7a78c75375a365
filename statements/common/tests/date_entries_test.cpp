// The dates the statement pages take, in fields and in grid cells, as a user types them: each
// names a day (a month, a year) of the calendar or is refused with the wrong-date box.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/form/control.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::statements {
namespace {

// What names no day of the calendar (month 13, month 30 of an era year's "2/30", 30 February, the
// era year 0, a day 32) is refused as the typing ends: the box, the text kept for mending, the
// control's figure as it was; mended, the date is taken as its parts.
TEST(StatementDates, ADateThatNamesNoDayIsRefusedOnEveryPage) {
  const struct {
    const char* library;
    const char* page;
    int business_type;
    const char* control;
    int row, col;             // a grid's cell; 0, 0 a field
    const char* refused;
    const char* taken;
    std::int64_t figure;      // what the taken text is
  } entries[] = {
      {"HRB150.DLL", "HRB150H", 1, "TABLE1", 1, 3, "2/30", "5/4", 504},            // 取得年月
      {"HRB160.DLL", "HRB160C", 3, "GTABLE1", 1, 5, "2/30", "4/1", 401},           // 期間(自)
      {"HRB160.DLL", "HRB160Q", 3, "TABLE1", 2, 4, "6/13/15", "6/4/15", 60415},    // 支払年月日
      {"HRB170.DLL", "HRB170F", 4, "TABLE1", 1, 2, "0/4/1", "5/4/1", 50401},       // 取得年月日
      {"HRB150.DLL", "HRB150A", 1, "GSAKUSEIBI", 0, 0, "6/13/15", "6/3/15", 60315},
      {"HRB160.DLL", "HRB160A", 3, "GSAKUSEIBI", 0, 0, "0/3/15", "6/3/15", 60315},
      {"HRB170.DLL", "HRB170A", 4, "GSAKUSEIBI", 0, 0, "6/2/30", "6/2/29", 60229},
      {"HRB150.DLL", "HRB150A", 1, "GKAISITUKI", 0, 0, "13", "4", 4},
      {"HRB150.DLL", "HRB150A", 1, "BSDDD", 0, 0, "32", "31", 31},
      {"HRB160.DLL", "HRB160A", 3, "GIMM", 0, 0, "13", "12", 12},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(std::string(e.page) + " " + e.control + " " + e.refused);
    ::hrb::testing::Harness h;
    fixture::make_company({.business_type = e.business_type});
    ASSERT_GE(h.open(e.library, e.page), 0);
    form::Control& c = h.control(e.control);
    const bool cell = e.row > 0;
    auto figure = [&] { return cell ? c.cell_value(e.row, e.col) : c.value(); };
    auto shown = [&] { return to_utf8(cell ? c.cell_display(e.row, e.col) : c.display_text()); };
    if (cell) {
      ASSERT_TRUE(h.click(e.control, e.row, e.col));
    } else {
      ASSERT_TRUE(h.focus(e.control));
    }
    const Decimal before = figure();
    h.type(e.refused);
    h.answer(form::box::IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    EXPECT_EQ(shown(), e.refused);
    EXPECT_EQ(figure(), before);
    const std::size_t boxes = h.boxes().size();
    for (std::size_t i = 0; i < std::string_view(e.refused).size(); ++i) h.key("Backspace");
    h.type(e.taken);
    h.key("Enter");
    EXPECT_EQ(h.boxes().size(), boxes);
    EXPECT_EQ(figure(), Decimal(e.figure));
  }
}

}  // namespace
}  // namespace hrb::statements
