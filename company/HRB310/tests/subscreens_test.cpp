// Rules of the sub-screens that the sequences above do not reach: the rule-change date, the
// business type's way back, the exempt save of the consumption-tax screen.
#include <cstring>
#include <tuple>

#include <gtest/gtest.h>

#include "common/records/entrywork_common_area.h"
#include "company/HRB310/hrb310a.h"
#include "company/HRB310/hrb310e.h"
#include "company/common/work310.h"
#include "testing/company/installation.h"
#include "runtime/testing/harness.h"

namespace hrb::company {
namespace {

using namespace hrb::fixture;

TEST(BusinessClasses, RuleChangeDates) {
  const std::pair<std::int64_t, bool> cases[] = {{20200229, true}, {20190229, false}, {20190431, false},
                                                 {20191301, false}, {20190010, false}, {20191000, false},
                                                 {1001, true},      {21000229, true},  {20191001, true}};
  for (auto [d, ok] : cases) EXPECT_EQ(rule_change_date_ok(d), ok) << d;
}

TEST(ConsumptionTax, MessageLineBreaks) {
  EXPECT_EQ(break_lines(sj("前！\\n後")), sj("前！ \n後"));
  // The second byte of 表 (0x95 0x5C) followed by n is no line break.
  EXPECT_EQ(break_lines(sj("表n")), sj("表n"));
}

void open_sub(hrb::testing::Harness& h, const char* screen, int entry_mode, const DJM::Rec& image, int code) {
  shared::record<ENTRYWORK_COMMON_AREA>().set(ENTRYWORK_COMMON_AREA::ENTRY_MODE, entry_mode);
  set_work310_image(image);
  set_work310_code(code);
  ASSERT_GT(h.open("HRB310.DLL", screen), 0);
}

TEST(ConsumptionTax, ExemptSaveClearsTheTaxSettings) {
  hrb::testing::Harness h;
  DJM::Rec m = master_record(1, "Ａ");
  m.set(DJM::JM_KZKB, 3);
  m.set(DJM::JM_KEIRIKB, 1);
  m.set(DJM::JM_SNKB, 2);
  m.set(DJM::JM_HASU, 3);
  m.set(DJM::JM_KAINYUKB, 2);
  m.set(DJM::JM_SYGS, 4);
  m.set(DJM::JM_SYGS2, 4);
  m.set(DJM::JM_SYGSDT, 0);
  open_sub(h, "HRB310A", 0, m, 2);
  EXPECT_TRUE(h.control("HONSOKU").checked());
  EXPECT_TRUE(h.is_open("HRB310A"));
  h.click("MENZEI");                                    // saved as exempt at once
  EXPECT_FALSE(h.is_open("HRB310A"));
  EXPECT_EQ(work310_code(), 0);
  DJM::Rec r = work310_image();
  for (const files::Zoned* f : {&DJM::JM_KEIRIKB, &DJM::JM_SNKB, &DJM::JM_HASU, &DJM::JM_KAINYUKB, &DJM::JM_SYGS,
                                &DJM::JM_SYGS2})
    EXPECT_EQ(r.get(*f), 0) << f->name;
  EXPECT_EQ(r.get(DJM::JM_KZKB), 1);
  EXPECT_EQ(r.get(DJM::JM_SYGSDT), 20191001);
  EXPECT_EQ(work310().get(WORK310_COMMON_AREA::W310_KZKB), 1);
}

TEST(ConsumptionTax, UnsetMethodNeedsASecondClickOnAnExistingCompany) {
  hrb::testing::Harness h;
  DJM::Rec m = master_record(1, "Ａ");
  m.set(DJM::JM_KZKB, 0);
  open_sub(h, "HRB310A", 0, m, 2);
  h.click("MENZEI");
  EXPECT_TRUE(h.is_open("HRB310A"));                    // the first click only clears the flag
  EXPECT_EQ(h.shows("KAZEIHOUSIKI"), "1");
  h.control("MENZEI").set_checked(false);
  h.click("MENZEI");
  EXPECT_FALSE(h.is_open("HRB310A"));
}

TEST(ConsumptionTax, NewCompanyF12LeavesTheImage) {
  hrb::testing::Harness h;
  DJM::Rec m = master_record(1, "Ａ");
  m.set(DJM::JM_KZKB, 0);
  open_sub(h, "HRB310A", 1, m, 2);
  h.type("KAZEIHOUSIKI", "3");
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB310A"));
  EXPECT_EQ(work310_code(), 0);
  EXPECT_EQ(work310_image(), m);
}

// F9 checks the tax input class before the rounding, the checking save the other way round.
TEST(ConsumptionTax, F9AndF12CheckInTheirOwnOrder) {
  for (auto [key, text, focus] : {std::tuple{"F9", "税簡易入力区分が正しく設定されていません！", "ZEIKANINYURYOK"},
                                  std::tuple{"F12", "端数調整が正しく設定されていません！", "HASUU"}}) {
    hrb::testing::Harness h;
    DJM::Rec m = master_record(1, "Ａ");
    m.set(DJM::JM_KZKB, 2);
    m.set(DJM::JM_KEIRIKB, 1);
    m.set(DJM::JM_SNKB, 1);
    open_sub(h, "HRB310A", 0, m, 2);
    h.answer(form::box::IdOK);
    h.key(key);
    EXPECT_EQ(h.last_box_text(), text) << key;
    EXPECT_EQ(h.active().focus()->name(), focus) << key;
    EXPECT_TRUE(h.is_open("HRB310A"));
    EXPECT_EQ(work310_image(), m);
  }
}

// The change date typed into the screen and confirmed: a western day (29 February in every
// fourth year) goes on to the class after the change; any other is refused in the screen's words,
// kept as typed, the focus staying.  (Before, 2100/02/29 was refused and 2019/02/29 was told
// "日付が正しくありません。".)
TEST(BusinessClasses, TheChangeDateTyped) {
  const std::pair<const char*, std::int64_t> cases[] = {{"2020/02/29", 20200229}, {"0000/10/01", 0},
                                                        {"2100/02/29", 21000229}, {"2019/02/29", 0},
                                                        {"2019/04/31", 0},        {"2019/10/00", 0}};
  for (auto [typed, stored] : cases) {
    const bool ok = stored != 0;
    SCOPED_TRACE(typed);
    hrb::testing::Harness h;
    DJM::Rec m = master_record(1, "Ａ");
    m.set(DJM::JM_KZKB, 3);
    m.set(DJM::JM_SYGS, 4);
    m.set(DJM::JM_SYGS2, 4);
    open_sub(h, "HRB310E", 0, m, 1);
    h.type("GYOUSYU2HIZUKE", typed);
    if (!ok) h.answer(form::box::IdOK);
    h.key("Enter");
    if (!ok) {
      EXPECT_EQ(h.last_box_text(), "制度変更日付が正しく設定されていません！");
      EXPECT_EQ(h.shows("GYOUSYU2HIZUKE"), typed);
      EXPECT_EQ(h.active().focus()->name(), "GYOUSYU2HIZUKE");
      continue;
    }
    EXPECT_TRUE(h.boxes().empty());
    EXPECT_EQ(h.active().focus()->name(), "GYOUSYU2");
    h.key("F9");
    ASSERT_FALSE(h.is_open("HRB310E"));
    EXPECT_EQ(work310_image().get_int(DJM::JM_SYGSDT), stored);
  }
}

// A new company without classes: the class before is blank, a blank change date shows the
// default, the class after follows the class before; an out-of-range Enter in the class after
// goes back to the first field without a message.
TEST(BusinessClasses, NewCompanyOpensOnTheDefaults) {
  hrb::testing::Harness h;
  DJM::Rec m = master_record(1, "Ａ");
  m.set(DJM::JM_KZKB, 3);
  m.set(DJM::JM_SYGS, 0);
  std::memset(m.data() + DJM::JM_SYGS2.off, ' ', 9);    // class after and change date: spaces
  open_sub(h, "HRB310E", 1, m, 3);
  EXPECT_EQ(h.shows("GYOUSYU1"), "");
  EXPECT_EQ(h.shows("GYOUSYU2HIZUKE"), "2019/10/01");
  EXPECT_EQ(h.shows("PF9"), "[F9] 次画面");
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(h.control("GYOUSYU1" + std::to_string(i)).checked()) << i;
  h.type("GYOUSYU1", "4");
  h.key("Enter");
  EXPECT_EQ(h.active().focus()->name(), "GYOUSYU2HIZUKE");
  h.type("GYOUSYU2", "7");
  h.key("Enter");
  EXPECT_EQ(h.active().focus()->name(), "GYOUSYU1");
  EXPECT_TRUE(h.boxes().empty());
  h.type("GYOUSYU2", "5");
  h.key("Enter");                                       // checks, stores and closes as F9 does
  ASSERT_FALSE(h.is_open("HRB310E"));
  EXPECT_EQ(work310_code(), 3);
  DJM::Rec r = work310_image();
  EXPECT_EQ(r.get(DJM::JM_SYGS), 4);
  EXPECT_EQ(r.get(DJM::JM_SYGS2), 5);
  EXPECT_EQ(r.get(DJM::JM_SYGSDT), 20191001);
}

TEST(BusinessType, BackGoesToTheScreenBefore) {
  for (auto [method, code] : {std::pair{1, 1}, {2, 2}, {3, 2}}) {
    hrb::testing::Harness h;
    DJM::Rec m = master_record(1, "Ａ");
    m.set(DJM::JM_KZKB, method);
    m.set(DJM::JM_BUSINESS_TYPE, 3);
    open_sub(h, "HRB310B", 1, m, 4);
    EXPECT_EQ(h.shows("GYOSYUKBN"), "1");                // every opening starts at 1
    h.key("F12");
    EXPECT_EQ(work310_code(), code) << method;
    EXPECT_EQ(work310_image().get(DJM::JM_BUSINESS_TYPE), 3);
  }
}

TEST(BusinessType, ChecksTheTypeFirst) {
  hrb::testing::Harness h;
  open_sub(h, "HRB310B", 1, master_record(1, "Ａ"), 4);
  h.type("GYOSYUKBN", "7");
  h.type("HOUJINKBN", "2");
  h.answer(form::box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "業種を指定して下さい！");
  EXPECT_TRUE(h.control("RADIO6").checked());
  EXPECT_EQ(h.active().focus()->name(), "GYOSYUKBN");
}

}  // namespace
}  // namespace hrb::company
