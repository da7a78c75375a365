// The recovery's box for a description it set aside sends the user to ⑥ 摘要作成 to type it again:
// followed as a user follows it, from the setup menu, the description typed where the box names
// it, then the next ⑧ ends whole with every other description as it was, and a start after it
// tells nothing but its own recovery's success.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "accounts/HRB340/tests/description_files.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"
#include "testing/company/tests/remedy.h"

namespace hrb {
namespace {

namespace fx = fixture;
namespace dt = descriptions::test;
using ::testing::ElementsAre;

// ⑥ 摘要作成 opened from the setup menu, as the box says.
void open_from_the_setup_menu(testing::Harness& h) {
  fx::with_the_program(h);
  ASSERT_GE(h.open_program_screen("NRMENU1"), 0);
  h.wait(100);
  h.click("IMBTN6");
  ASSERT_TRUE(h.is_open("HRB340"));
}

// ⑥ ended with its key (終了, answered Yes) and the menu closed.
void end_the_screen(testing::Harness& h) {
  h.answer(form::box::IdYes);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB340"));
  h.frame_close("NRMENU1");
}

// A general description cut short or whose bytes say another code than it is stored under: set
// aside, its code named; ⑥'s page shows that code where it belongs, an empty cell, and the text
// typed there stores it again.  The descriptions hold codes 001-400 (the model's), so the page of a
// code and its cell follow from the code as for a whole file.
TEST(DescriptionSetAside, TheBoxSendsTheUserToTheDescriptionsAndThatEndsWhole) {
  struct Case {
    const char* what;
    int code;
    std::function<void()> damage;
    const char* typed;   // the text the user types again (the text it held, or one of the user's own)
  };
  const Case cases[] = {
      {"a description cut short (it held no text)", 28, [] { fx::cut_record("DTM ", "028", 10); }, "雑費支払"},
      {"the first description cut short", 1, [] { fx::cut_record("DTM ", "001", 10); }, "現金売上"},
      {"a description on the second page whose bytes say the next code", 61, [] { fx::garble_record("DTM ", "061", 2, "2"); },
       "事務用品代"},
      {"the last description cut short", 400, [] { fx::cut_record("DTM ", "400", 2); }, "最後の摘要"},
      // Named by the code it is stored under, the one the pages offer, never by 539, which no
      // page shows.
      {"a description whose bytes say a code past the last", 139, [] { fx::garble_record("DTM ", "139", 0, "5"); }, "修繕費"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fx::make_company();
    std::map<int, std::string> before = dt::read_general("DTM ");
    ASSERT_EQ(before.size(), 400u);
    c.damage();

    const std::string code = std::string(c.code < 10 ? "00" : c.code < 100 ? "0" : "") + std::to_string(c.code);
    const std::vector<std::string> told = fx::recovery_run(h);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], "復旧・集計処理を終了しました。摘要マスタの読めなかったレコード（" + code +
                           "）が、退避したままです。設定メニューの「⑥ 摘要作成」で入力し直してください。");
    EXPECT_FALSE(dt::read_general("DTM ").contains(c.code));

    open_from_the_setup_menu(h);
    h.click("PUSH1");
    for (int page = 0; page < (c.code - 1) / 51; ++page) h.key("F9");
    const int k = (c.code - 1) % 51, row = k % 17 + 1, col = 2 * (k / 17) + 1;
    EXPECT_EQ(h.cell("GTABLE1", row, col), code);
    EXPECT_EQ(h.cell("GTABLE1", row, col + 1), "");
    // The code after it as the file holds it (none after the last).
    const auto after = before.upper_bound(c.code);
    const int next_row = row % 17 + 1, next_col = row == 17 ? col + 2 : col;
    EXPECT_EQ(h.cell("GTABLE1", next_row, next_col), after == before.end() ? "" : std::to_string(1000 + after->first).substr(1));
    h.click("GTABLE1", row, col + 1);
    h.type(c.typed);
    h.key("Enter");
    end_the_screen(h);
    before[c.code] = c.typed;
    EXPECT_EQ(dt::read_general("DTM "), before);

    fx::expect_whole_after(h);
    EXPECT_EQ(dt::read_general("DTM "), before);
  }
}

// An account's descriptions cut short, or whose bytes say another account that has descriptions of
// its own or one outside the chart: set aside, the account it is stored under named; ⑥ shows that account's texts blank and takes the texts
// typed, which store its record again.
TEST(AccountDescriptionsSetAside, TheBoxSendsTheUserToTheAccountsDescriptionsAndThatEndsWhole) {
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"cut short", [] { fx::cut_record("DTK ", "100000", 100); }},
      {"its bytes say 101-000", [] { fx::garble_record("DTK ", "100000", 2, "1"); }},
      // Named by the account it is stored under, never by 000-000, which ⑥ cannot open.
      {"its bytes say an account outside the chart", [] { fx::garble_record("DTK ", "100000", 0, "0"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fx::make_company();
    const std::vector<std::string> cash = *fx::descriptions(100, 0);
    const std::vector<std::string> petty = *fx::descriptions(101, 0);
    ASSERT_EQ(cash[0], "現金売上");
    c.damage();

    const std::vector<std::string> told = fx::recovery_run(h);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], "復旧・集計処理を終了しました。科目別摘要マスタの読めなかったレコード（100-000）が、退避したままです。"
                       "設定メニューの「⑥ 摘要作成」で入力し直してください。");
    EXPECT_FALSE(fx::descriptions(100, 0));

    open_from_the_setup_menu(h);
    h.click("PUSH2");
    h.type("GSYCD", "100");
    h.key("Enter");
    EXPECT_EQ(h.shows("GKMNM"), "現金");
    EXPECT_TRUE(h.control("GTABLE2").enabled());
    for (std::size_t n = 0; n < cash.size(); ++n) {
      if (cash[n].empty()) continue;
      h.click("GTABLE2", static_cast<int>(n % 14) + 1, 2 + 2 * static_cast<int>(n / 14));
      h.type(cash[n]);
      h.key("Enter");
    }
    end_the_screen(h);
    EXPECT_EQ(fx::descriptions(100, 0), cash);

    fx::expect_whole_after(h);
    EXPECT_EQ(fx::descriptions(100, 0), cash);
    EXPECT_EQ(fx::descriptions(101, 0), petty);
  }
}

}  // namespace
}  // namespace hrb
