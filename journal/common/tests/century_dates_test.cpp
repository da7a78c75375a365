// The screens of the journal's dates that complete a two-digit year with the century of the
// company's dates (the transfer-slip print, the day book, the ledger, the journal search), as a
// user types a date into them: the date completed is taken when it names a day an entry may
// carry, and refused with the wrong-date box otherwise, its text and the focus kept and nothing
// taken.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/records/rb070_interface.h"
#include "runtime/form/control.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::journal {
namespace {

TEST(CenturyDates, TheDateCompletedIsRefusedWhenItNamesNoDay) {
  // The fixture's fiscal year 2024 (periods 15-20 in 2025), kept in western or era years.
  constexpr int kWestern = 2, kEra = 1;
  const struct {
    const char* library;
    const char* screen;
    int calendar;
    const char* field;
    const char* refused;
    const char* shown;      // the refused date as the field shows it
    const char* taken;
    const char* next;       // where the taken date's Enter moves the focus
  } entries[] = {
      {"HRB060.DLL", "HRB060", kWestern, "GSSWDT", "24/2/30", "24/02/30", "24/3/1", "GESWDT"},
      {"HRB060.DLL", "HRB060", kWestern, "GESWDT", "25/2/29", "25/02/29", "24/3/31", "GSSWNO"},   // 2025: a common year
      {"HRB060.DLL", "HRB060", kWestern, "GSSWDT", "24/6/99", "24/06/99", "24/12/99", "GESWDT"},  // day 99: the closing date's
      {"HRB060.DLL", "HRB060", kEra, "GSSWDT", "7/2/29", "07/02/29", "6/2/29", "GESWDT"},        // 令和6年 is 2024
      {"HRB050.DLL", "HRB050", kWestern, "GSYMD", "24/13/1", "24/13/01", "24/5/1", "GEYMD"},
      {"HRB050.DLL", "HRB050", kWestern, "GEYMD", "24/4/31", "24/04/31", "24/5/31", "GSNO"},
      {"HRB050.DLL", "HRB050", kWestern, "GSYMD", "2/30", "00/02/30", "24/2/29", "GEYMD"},      // no year: none has 2000
      {"HRB070.DLL", "HRB070", kWestern, "GI-YMD", "24/13", "0000/24/13", "24/5", "GI-KMCD1"},  // a year and a month
      {"HRB070.DLL", "HRB070", kWestern, "GI-YMD", "2024/2/30", "2024/02/30", "2024/2/29", "GI-KMCD1"},
      {"JRFIND.DLL", "JRFIND", kWestern, "I-DATES", "24/2/30", "24/02/30", "24/2/29", "I-DATEE"},
      {"JRFIND.DLL", "JRFIND", kWestern, "I-DATEE", "0/5", "00/00/05", "99/99/99", "I-SWNOS"},   // 99/99/99: every date
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(std::string(e.screen) + " " + e.field + " " + e.refused);
    ::hrb::testing::Harness h;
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
    EXPECT_EQ(h.shows(e.field), e.shown);
    EXPECT_EQ(focus(), e.field);
    h.type(e.field, e.taken);
    h.key("Enter");
    EXPECT_EQ(h.boxes().size(), boxes + 1);
    EXPECT_EQ(focus(), e.next);
  }
}

}  // namespace
}  // namespace hrb::journal
