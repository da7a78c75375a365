// The processing date of the dairy-cattle print selections (the raising-cost list, the sale
// statement, the cattle's depreciation schedule), typed with a two-digit western year that takes
// today's century: the date completed is taken when it names a day, 00/00/00 as none, and refused
// with the wrong-date box otherwise, its text and the focus kept, nothing taken or printed.
#include <gtest/gtest.h>

#include <string>

#include "runtime/form/control.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::assets {
namespace {

TEST(ProcessingDate, TheDateInTodaysCenturyIsRefusedWhenItNamesNoDay) {
  const struct {
    const char* library;
    const char* screen;
    const char* field;
    const char* refused;
    const char* shown;   // the refused date as the field shows it
    const char* taken;
    const char* next;    // where the taken date's Enter moves the focus
    bool read_at_print;  // 印刷開始 reads the field itself
  } entries[] = {
      {"HRB450.DLL", "HRB450H1", "GI-SYMD", "25/2/29", "25/02/29", "24/2/29", "GI-NEN", true},   // 2025: a common year
      {"HRB452.DLL", "HRB452H1", "GI-SYMD", "24/13/1", "24/13/01", "0", "GI-NEN", true},         // 00/00/00: none
      {"HRB460.DLL", "HRB460H1", "GI-YMD", "0/5", "00/00/05", "99/12/31", "GI-NENDO", false},     // 2099-12-31
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(std::string(e.screen) + " " + e.refused);
    shared::reset_for_tests();
    ::hrb::testing::Harness h;
    h.set_date(2025, 6, 10);
    fixture::make_company();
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
    if (e.read_at_print) {
      // The print start refuses it too, before any print is begun.
      h.answer(form::box::IdOK);
      h.click("GI-KAISI");
      EXPECT_EQ(h.boxes().size(), boxes + 2);
      EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
      EXPECT_TRUE(h.print_jobs().empty());
      EXPECT_EQ(focus(), e.field);
    }
    const std::size_t told = h.boxes().size();
    h.type(e.field, e.taken);
    h.key("Enter");
    EXPECT_EQ(h.boxes().size(), told);
    EXPECT_EQ(focus(), e.next);
  }
}

}  // namespace
}  // namespace hrb::assets
