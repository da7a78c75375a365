// The dates the statement pages take, in fields and in grid cells, as a user types them: each
// names a day (a month, a year) of the calendar or is refused with the wrong-date box.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
      // a day of 令和's figures before 令和 began (1 May 2019) is none of its days
      {"HRB150.DLL", "HRB150A", 1, "GSAKUSEIBI", 0, 0, "1/4/30", "1/5/1", 10501},
      {"HRB160.DLL", "HRB160A", 3, "GSAKUSEIBI", 0, 0, "1/4/30", "1/5/1", 10501},
      {"HRB170.DLL", "HRB170A", 4, "GSAKUSEIBI", 0, 0, "1/4/30", "1/5/1", 10501},
      {"HRB150.DLL", "HRB150T", 1, "GYMD1", 0, 0, "1/4/30", "1/5/1", 10501},        // 貸倒年月日
      {"HRB160.DLL", "HRB160Q", 3, "TABLE1", 1, 4, "1/4/30", "1/5/1", 10501},       // 支払年月日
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

// The covers' dates count in the eras beside them, the pages' in the statement's: 29 February of
// 令和7 (2025) is no day, of 令和6 (2024) it is.
TEST(StatementDates, TheTwentyNinthOfFebruaryOnlyInALeapYearOfItsEra) {
  const struct {
    const char* library;
    const char* page;
    int business_type;
    const char* control;
    int row, col;
  } entries[] = {
      {"HRB150.DLL", "HRB150A", 1, "GSAKUSEIBI", 0, 0}, {"HRB160.DLL", "HRB160A", 3, "GSAKUSEIBI", 0, 0},
      {"HRB170.DLL", "HRB170A", 4, "GSAKUSEIBI", 0, 0}, {"HRB150.DLL", "HRB150T", 1, "GYMD1", 0, 0},
      {"HRB160.DLL", "HRB160Q", 3, "TABLE1", 1, 4},     {"HRB170.DLL", "HRB170F", 4, "TABLE1", 1, 2},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(std::string(e.page) + " " + e.control);
    ::hrb::testing::Harness h;
    fixture::make_company({.business_type = e.business_type});
    ASSERT_GE(h.open(e.library, e.page), 0);
    form::Control& c = h.control(e.control);
    const bool cell = e.row > 0;
    ASSERT_TRUE(cell ? h.click(e.control, e.row, e.col) : h.focus(e.control));
    h.type("7/2/29");
    h.answer(form::box::IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    for (int i = 0; i < 6; ++i) h.key("Backspace");
    h.type("6/2/29");
    const std::size_t boxes = h.boxes().size();
    h.key("Enter");
    EXPECT_EQ(h.boxes().size(), boxes);
    EXPECT_EQ(cell ? c.cell_value(e.row, e.col) : c.value(), Decimal(60229));
  }
}

// The year of the statement (年分) is a year of the era its cover names: with 平成 there, 32 names
// none (平成 ended in its 31st year) and 31 is taken.
TEST(StatementDates, TheStatementYearIsAYearOfTheEraItsCoverNames) {
  const struct {
    const char* library;
    const char* page;
    int business_type;
    const char* era;
  } covers[] = {
      {"HRB150.DLL", "HRB150A", 1, "GNENGOU"}, {"HRB160.DLL", "HRB160A", 3, "GNENGO"}, {"HRB170.DLL", "HRB170A", 4, "GNENGOU"}};
  for (const auto& c : covers) {
    SCOPED_TRACE(c.page);
    ::hrb::testing::Harness h;
    fixture::make_company({.business_type = c.business_type});
    ASSERT_GE(h.open(c.library, c.page), 0);
    h.focus(c.era);
    for (int i = 0; i < 4; ++i) h.key("Backspace");
    h.type("平成");
    h.focus("GNENDO");
    for (int i = 0; i < 2; ++i) h.key("Backspace");
    h.type("32");
    h.answer(form::box::IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    EXPECT_TRUE(h.control("GNENDO").has_focus());
    EXPECT_EQ(h.shows("GNENDO"), "32");
    const std::size_t boxes = h.boxes().size();
    h.key("Backspace");
    h.type("1");
    h.key("Enter");
    EXPECT_EQ(h.boxes().size(), boxes);
    EXPECT_EQ(h.control("GNENDO").value(), Decimal(31));
  }
}

// A date typed in parts with one part given and the other left blank names no day: the page key
// refuses it with the wrong-date box, the focus on the part left blank, and stores nothing.
TEST(StatementDates, ADateInPartsWithAPartLeftBlankIsNotStored) {
  const struct {
    const char* library;
    const char* page;
    int business_type;
    const char* given;
    const char* typed;
    const char* blank;
    const char* key;
  } cases[] = {
      {"HRB150.DLL", "HRB150A", 1, "GKAISITUKI", "2", "GKAISIBI", "F12"},
      {"HRB150.DLL", "HRB150A", 1, "BSDMM", "4", "BSDYY", "F9"},
      {"HRB160.DLL", "HRB160A", 3, "GJDD", "1", "GJMM", "F12"},
      {"HRB170.DLL", "HRB170A", 4, "GOWARITUKI", "12", "GOWARIBI", "F12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + c.blank);
    ::hrb::testing::Harness h;
    fixture::make_company({.business_type = c.business_type});
    ASSERT_GE(h.open(c.library, c.page), 0);
    h.control(c.blank).clear();
    h.type(c.given, c.typed);
    h.key("Enter");
    h.answer(form::box::IdOK);
    h.key(c.key);
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    EXPECT_TRUE(h.is_open(c.page));
    EXPECT_TRUE(h.control(c.blank).has_focus());
  }
}

// A date typed in parts is checked whole as its day is left (by Enter, a click elsewhere or a page
// key): 自 2月30日, 至 4月31日 and 11月31日, 生年月日 昭和63年2月30日 are refused with the wrong-date
// box, the focus on the day and the page kept open; mended (昭和63年2月29日 is a day: 1988), the
// page key stores and leaves.
TEST(StatementDates, ADateTypedInPartsIsCheckedWhole) {
  struct Part {
    const char* field;
    const char* typed;
  };
  const struct {
    const char* library;
    const char* page;
    int business_type;
    std::vector<Part> parts;   // each but the day's ended with Enter; the day last
    const char* leave;         // "Enter", a key, or the field clicked
    const char* mended;
  } cases[] = {
      {"HRB150.DLL", "HRB150A", 1, {{"GKAISITUKI", "2"}, {"GKAISIBI", "30"}}, "Enter", "28"},
      {"HRB150.DLL", "HRB150A", 1, {{"GOWARITUKI", "4"}, {"GOWARIBI", "31"}}, "F12", "30"},
      {"HRB150.DLL", "HRB150A", 1, {{"BSDNENGO", "昭和"}, {"BSDYY", "63"}, {"BSDMM", "2"}, {"BSDDD", "30"}}, "GYAGO", "29"},
      {"HRB160.DLL", "HRB160A", 3, {{"GJMM", "2"}, {"GJDD", "30"}}, "F9", "28"},
      {"HRB160.DLL", "HRB160A", 3, {{"GIMM", "11"}, {"GIDD", "31"}}, "Enter", "30"},
      {"HRB170.DLL", "HRB170A", 4, {{"GKAISITUKI", "2"}, {"GKAISIBI", "30"}}, "F12", "28"},
  };
  for (const auto& c : cases) {
    const Part& day = c.parts.back();
    SCOPED_TRACE(std::string(c.page) + " " + day.field + " left by " + c.leave);
    ::hrb::testing::Harness h;
    fixture::make_company({.business_type = c.business_type});
    ASSERT_GE(h.open(c.library, c.page), 0);
    for (const Part& p : c.parts) {
      h.type(p.field, p.typed);
      if (&p != &day) h.key("Enter");
    }
    h.answer(form::box::IdOK);
    const std::string leave = c.leave;
    if (leave == "Enter" || leave[0] == 'F') h.key(leave);
    else h.focus(leave);
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    EXPECT_TRUE(h.control(day.field).has_focus());
    EXPECT_EQ(h.shows(day.field), day.typed);
    ASSERT_TRUE(h.is_open(c.page));
    h.answer(form::box::IdOK);
    h.key("F12");
    EXPECT_TRUE(h.is_open(c.page)) << "a page key stored the date";
    for (std::size_t i = 0; i < std::string_view(day.typed).size(); ++i) h.key("Backspace");
    h.type(c.mended);
    h.key("F12");
    EXPECT_FALSE(h.is_open(c.page));
    ASSERT_GE(h.open(c.library, c.page), 0);
    EXPECT_EQ(h.shows(day.field), c.mended);
  }
}

}  // namespace
}  // namespace hrb::statements
