// The screens that complete a date typed with a two-digit year, as a user types a date into them:
// with the century of the company's dates (the transfer-slip print, the day book, the ledger, the
// journal search) or with today's (the processing date of the dairy-cattle print selections).
// The date completed is taken when it names a day (one an entry may carry, on the journal's
// screens), and refused with the wrong-date box otherwise, by Enter and by Tab alike, its text as
// typed and the focus kept and nothing taken or printed.
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "common/records/rb070_interface.h"
#include "journal/common/entry_dates.h"
#include "runtime/form/control.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::journal {
namespace {

TEST(CenturyDates, TheDateCompletedIsRefusedWhenItNamesNoDay) {
  // The fixture's fiscal year 2024 (periods 15-20 in 2025), kept in western or era years; today
  // 10 June 2025.
  constexpr int kWestern = 2, kEra = 1;
  const struct {
    const char* library;
    const char* screen;
    int calendar;
    const char* field;
    const char* refused;      // kept as typed, for the user to mend
    const char* taken;
    const char* next;         // where the taken date's Enter moves the focus
    bool read_at_print = false;   // 印刷開始 reads the field itself
  } entries[] = {
      {"HRB060.DLL", "HRB060", kWestern, "GSSWDT", "24/2/30", "24/3/1", "GESWDT"},
      {"HRB060.DLL", "HRB060", kWestern, "GESWDT", "25/2/29", "24/3/31", "GSSWNO"},   // 2025: a common year
      {"HRB060.DLL", "HRB060", kWestern, "GSSWDT", "24/6/99", "24/12/99", "GESWDT"},  // day 99: the closing date's
      {"HRB060.DLL", "HRB060", kEra, "GSSWDT", "7/2/29", "6/2/29", "GESWDT"},        // 令和6年 is 2024
      {"HRB050.DLL", "HRB050", kWestern, "GSYMD", "24/13/1", "24/5/1", "GEYMD"},
      {"HRB050.DLL", "HRB050", kWestern, "GEYMD", "24/4/31", "24/5/31", "GSNO"},
      {"HRB050.DLL", "HRB050", kWestern, "GSYMD", "2/30", "24/2/29", "GEYMD"},      // no year: none has 2000
      {"HRB070.DLL", "HRB070", kWestern, "GI-YMD", "24/13", "24/5", "GI-KMCD1"},  // a year and a month
      {"HRB070.DLL", "HRB070", kWestern, "GI-YMD", "2024/2/30", "2024/2/29", "GI-KMCD1"},
      // A range date never replaced without a word: a day of no calendar outside the company's
      // years (2023 a common year, 2001's April of 30 days).
      {"HRB070.DLL", "HRB070", kWestern, "GI-YMD", "2023/2/29", "24/2/29", "GI-KMCD1"},
      {"HRB070.DLL", "HRB070", kWestern, "GI-YMD", "1/4/31", "24/4/30", "GI-KMCD1"},
      {"HRB070.DLL", "HRB070", kWestern, "GI-YMD", "1867/12/31", "2024/5/1", "GI-KMCD1"},   // before the first era
      {"JRFIND.DLL", "JRFIND", kWestern, "I-DATES", "23/2/29", "5/10", "I-DATEE"},
      {"HRB050.DLL", "HRB050", kWestern, "GSYMD", "23/2/29", "5/10", "GEYMD"},
      {"HRB060.DLL", "HRB060", kWestern, "GSSWDT", "23/2/29", "5/10", "GESWDT"},
      {"HRB060.DLL", "HRB060", kEra, "GESWDT", "1/4/31", "6/12/31", "GSSWNO"},
      {"JRFIND.DLL", "JRFIND", kWestern, "I-DATES", "24/2/30", "24/2/29", "I-DATEE"},
      {"JRFIND.DLL", "JRFIND", kWestern, "I-DATEE", "0/5", "99/99/99", "I-SWNOS"},   // 99/99/99: every date
      {"HRB450.DLL", "HRB450H1", kWestern, "GI-SYMD", "25/2/29", "24/2/29", "GI-NEN", true},
      {"HRB452.DLL", "HRB452H1", kWestern, "GI-SYMD", "24/13/1", "0", "GI-NEN", true},   // 00/00/00: none
      {"HRB460.DLL", "HRB460H1", kWestern, "GI-YMD", "0/5", "99/12/31", "GI-NENDO"},      // 2099-12-31
      // A processing date typed short: a day alone names no month; a month and a day take today's year.
      {"HRB450.DLL", "HRB450H1", kWestern, "GI-SYMD", "5", "5/10", "GI-NEN", true},
      {"HRB460.DLL", "HRB460H1", kWestern, "GI-YMD", "2/29", "2/28", "GI-NENDO"},   // 2025: a common year
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(std::string(e.screen) + " " + e.field + " " + e.refused);
    shared::reset_for_tests();
    ::hrb::testing::Harness h;
    h.set_date(2025, 6, 10);
    fixture::make_company({.calendar = e.calendar});
    fixture::post({{.slip = 1, .date = e.calendar == kEra ? 60515 : 20240515, .debit = 734000, .credit = 100000,
                    .amount = 10000}});
    std::memset(shared::record<RB070_INTERFACE>().data(), '0', RB070_INTERFACE::kSize);   // the ledger from the menu
    ASSERT_GE(h.open(e.library, e.screen), 0);
    auto focus = [&] {
      form::Control* f = h.active().focus();
      return f ? f->name() : std::string("(none)");
    };
    const std::size_t boxes = h.boxes().size();
    h.type(e.field, e.refused);
    h.answer(form::box::IdOK);
    h.key("Enter");
    ASSERT_EQ(h.boxes().size(), boxes + 1);
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    EXPECT_EQ(h.shows(e.field), e.refused);
    EXPECT_EQ(focus(), e.field);
    // Left by Tab it is refused alike, never taken short.
    h.answer(form::box::IdOK);
    h.key("Tab");
    ASSERT_EQ(h.boxes().size(), boxes + 2);
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    EXPECT_EQ(h.shows(e.field), e.refused);
    EXPECT_EQ(focus(), e.field);
    if (e.read_at_print) {
      // The print start refuses it too, before any print is begun.
      h.answer(form::box::IdOK);
      h.click("GI-KAISI");
      ASSERT_EQ(h.boxes().size(), boxes + 3);
      EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
      EXPECT_TRUE(h.print_jobs().empty());
      EXPECT_EQ(focus(), e.field);
    }
    const std::size_t told = h.boxes().size();
    h.control(e.field).set_text("");
    h.type(e.field, e.taken);
    h.key("Enter");
    EXPECT_EQ(h.boxes().size(), told);
    EXPECT_EQ(focus(), e.next);
  }
}

// A month and a day typed short into a processing date are of today's year, never of the year
// 2000: "5/10" typed on 10 June 2025 holds 25/05/10.
TEST(CenturyDates, AProcessingDateTypedShortTakesTodaysYear) {
  for (const auto& [library, screen, field] : {std::tuple{"HRB450.DLL", "HRB450H1", "GI-SYMD"},
                                               {"HRB452.DLL", "HRB452H1", "GI-SYMD"}, {"HRB460.DLL", "HRB460H1", "GI-YMD"}}) {
    SCOPED_TRACE(screen);
    shared::reset_for_tests();
    ::hrb::testing::Harness h;
    h.set_date(2025, 6, 10);
    fixture::make_company();
    ASSERT_GE(h.open(library, screen), 0);
    h.control(field).set_text("");
    h.type(field, "5/10");
    h.key("Enter");
    EXPECT_EQ(h.control(field).value(), Decimal(250510));
    EXPECT_EQ(h.shows(field), "25/05/10");
  }
}

// A real day of a year none of the company's dates has is no wrong date: each screen takes it as
// its range says.  The ledger shows the account from the fiscal start (the field showing it), and
// a date after the last period changes nothing; the journal search opens its lower bound (00/00/00)
// and keeps an upper bound after the years, so the posting is found; the day book reads from the
// first posting to the last; the transfer-slip print tells it as outside the period, a from-date
// after the fiscal end too.
TEST(CenturyDates, ADayOutsideTheCompanysYearsIsTakenAsItsScreensRangeSays) {
  constexpr const char* kOutside = "日付が会計期間外です！";
  const struct Step {
    const char* field;
    const char* typed;
    const char* shown;
    const char* next;        // the focus after Enter
    const char* told = "";   // the box, if any
  } ledger[] = {{"GI-YMD", "2023/12/05", "2024/01/01", "GI-KMCD1"},
                {"GI-YMD", "23/12", "2024/01/01", "GI-KMCD1"},
                {"GI-YMD", "231205", "2024/01/01", "GI-KMCD1"},
                {"GI-YMD", "00/05/01", "2024/01/01", "GI-KMCD1"},
                {"GI-YMD", "2024/6/1", "2024/06/01", "GI-KMCD1"},
                {"GI-YMD", "2026/1/5", "2024/06/01", "GI-YMD"}},   // after the last period: as it was
    search[] = {{"I-DATES", "00/05/01", "00/00/00", "I-DATEE"},
                {"I-DATES", "23/12/05", "00/00/00", "I-DATEE"},
                {"I-DATEE", "26/01/05", "26/01/05", "I-SWNOS"}},
    day_book[] = {{"GSYMD", "00/05/01", "00/05/01", "GEYMD"},
                  {"GSYMD", "23/12/05", "23/12/05", "GEYMD"},
                  {"GEYMD", "26/01/05", "26/01/05", "GSNO"}},
    slips[] = {{"GSSWDT", "00/05/01", "00/05/01", "GSSWDT", kOutside},
               {"GSSWDT", "23/12/05", "23/12/05", "GSSWDT", kOutside},
               {"GSSWDT", "24/5/1", "24/05/01", "GESWDT"},
               {"GESWDT", "26/01/05", "26/01/05", "GESWDT", kOutside},
               {"GSSWDT", "26/1/5", "26/01/05", "GSSWDT", kOutside}};
  const struct {
    const char* library;
    const char* screen;
    std::span<const Step> steps;
    const char* list = nullptr;   // where the range's first slip shows, once listed
    const char* run = nullptr;    // the button that lists it
  } screens[] = {{"HRB070.DLL", "HRB070", ledger},
                 {"JRFIND.DLL", "JRFIND", search, "SWLIST", "B-OK"},
                 {"HRB050.DLL", "HRB050", day_book, "TABLE2"},
                 {"HRB060.DLL", "HRB060", slips}};
  for (const auto& s : screens) {
    shared::reset_for_tests();
    ::hrb::testing::Harness h;
    h.set_date(2025, 6, 10);
    fixture::make_company({});
    fixture::post({{.slip = 1, .date = 20240515, .debit = 734000, .credit = 100000, .amount = 10000}});
    std::memset(shared::record<RB070_INTERFACE>().data(), '0', RB070_INTERFACE::kSize);   // the ledger from the menu
    ASSERT_GE(h.open(s.library, s.screen), 0);
    for (const Step& step : s.steps) {
      SCOPED_TRACE(std::string(s.screen) + " " + step.field + " " + step.typed);
      const std::size_t boxes = h.boxes().size();
      h.type(step.field, step.typed);
      if (*step.told) h.answer(form::box::IdOK);
      h.key("Enter");
      ASSERT_EQ(h.boxes().size(), boxes + (*step.told ? 1 : 0));
      if (*step.told) {
        EXPECT_EQ(h.last_box_text(), step.told);
      }
      EXPECT_EQ(h.shows(step.field), step.shown);
      form::Control* f = h.active().focus();
      EXPECT_EQ(f ? f->name() : std::string("(none)"), step.next);
    }
    if (!s.list) continue;
    if (s.run) h.click(s.run);
    EXPECT_EQ(h.cell(s.list, 1, 1), "1") << s.screen;
  }
}

// A close stores nothing, so a date being typed never holds it back, whatever it names: the end
// key (終了, the ledger's, the day book's, the slip print's, the journal search's 中止) and the date
// range's キャンセル close the screen with no word of the date (the entry screen's own question
// alone), and nothing is taken from it.
TEST(CenturyDates, ACloseIsNeverHeldBackByADateBeingTyped) {
  const struct {
    const char* library;
    const char* screen;
    const char* field;
    const char* typed;
    const char* close;          // a key, or a button to click
    bool asks = false;          // the entry screen asks "終了しますか？" first
  } cases[] = {
      {"HRB010.DLL", "HRB010", "I-DATE", "2/30", "F12", true},
      {"HRB010.DLL", "HRB010", "I-DATE", "2023/12/05", "F12", true},   // outside the entry range
      {"HRB010.DLL", "HRB010-DTHANI", "I-DATE-S", "2/30", "B-CANCEL"},
      {"HRB010.DLL", "HRB010-DTHANI", "I-DATE-E", "2023/12/05", "B-CANCEL"},
      {"HRB070.DLL", "HRB070", "GI-YMD", "2024/2/30", "F12"},
      {"HRB050.DLL", "HRB050", "GSYMD", "24/13/1", "F12"},
      {"HRB060.DLL", "HRB060", "GSSWDT", "24/2/30", "F12"},
      {"JRFIND.DLL", "JRFIND", "I-DATES", "23/2/29", "F12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.field + " " + c.typed);
    shared::reset_for_tests();
    ::hrb::testing::Harness h;
    h.set_date(2025, 6, 10);
    fixture::make_company({});
    fixture::post({{.slip = 1, .date = 20240515, .debit = 734000, .credit = 100000, .amount = 10000}});
    std::memset(shared::record<RB070_INTERFACE>().data(), '0', RB070_INTERFACE::kSize);
    const bool range = std::string_view(c.screen) == "HRB010-DTHANI";
    ASSERT_GE(h.open(c.library, range ? "HRB010" : c.screen), 0);
    if (range) {
      h.click("B-DATERANGE");
      ASSERT_EQ(h.active().name(), c.screen);
    }
    const EntryRange offered = offered_range();
    const std::size_t boxes = h.boxes().size();
    h.type(c.field, c.typed);
    if (c.asks) h.answer(form::box::IdYes);
    if (std::string_view(c.close).starts_with("F")) h.key(c.close);
    else h.click(c.close);
    EXPECT_FALSE(h.is_open(c.screen));
    ASSERT_EQ(h.boxes().size(), boxes + (c.asks ? 1 : 0));
    if (c.asks) {
      EXPECT_EQ(h.last_box_text(), "終了しますか？");
    }
    if (range) {
      EXPECT_EQ(offered_range().start, offered.start);
      EXPECT_EQ(offered_range().end, offered.end);
    }
  }
}

}  // namespace
}  // namespace hrb::journal
