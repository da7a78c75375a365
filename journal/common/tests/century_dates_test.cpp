// The screens that complete a date typed with a two-digit year, as a user types a date into them:
// with the century of the company's dates (the transfer-slip print, the day book, the ledger, the
// journal search) or with today's (the processing date of the dairy-cattle print selections).
// The date completed is taken when it names a day (one an entry may carry, on the journal's
// screens), and refused with the wrong-date box otherwise, by Enter and by Tab alike, its text as
// typed and the focus kept and nothing taken or printed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "common/records/rb070_interface.h"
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
      // A range date never replaced without a word: no year of the company's (a year and a month
      // on the ledger, "5/10" 2005-10), the year 0 typed, a year typed whole kept.
      {"HRB070.DLL", "HRB070", kWestern, "GI-YMD", "13/1", "24/5", "GI-KMCD1"},
      {"HRB070.DLL", "HRB070", kWestern, "GI-YMD", "5/10", "24/10", "GI-KMCD1"},
      {"HRB070.DLL", "HRB070", kWestern, "GI-YMD", "10/1", "2024/10/1", "GI-KMCD1"},
      {"HRB070.DLL", "HRB070", kWestern, "GI-YMD", "2023/2/29", "24/2/29", "GI-KMCD1"},
      {"HRB070.DLL", "HRB070", kWestern, "GI-YMD", "1/4/30", "24/4/30", "GI-KMCD1"},
      {"HRB070.DLL", "HRB070", kWestern, "GI-YMD", "0000/10/01", "2024/10/01", "GI-KMCD1"},
      {"HRB070.DLL", "HRB070", kWestern, "GI-YMD", "1924/5/1", "2024/5/1", "GI-KMCD1"},
      {"JRFIND.DLL", "JRFIND", kWestern, "I-DATES", "23/2/29", "5/10", "I-DATEE"},
      {"HRB050.DLL", "HRB050", kWestern, "GSYMD", "23/2/29", "5/10", "GEYMD"},
      {"HRB060.DLL", "HRB060", kWestern, "GSSWDT", "23/2/29", "5/10", "GESWDT"},
      {"HRB060.DLL", "HRB060", kEra, "GESWDT", "1/4/30", "6/12/31", "GSSWNO"},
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

}  // namespace
}  // namespace hrb::journal
