// The main-account picker, opened by a caller as the entry screens open it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/company/company.h"
#include "testing/company/picker_caller.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace fx = fixture;
using ::testing::ElementsAre;

// Main accounts first, first+1 ... (external code = account code + shift), with two
// sub-accounts under every tenth one.
std::vector<DKM::Rec> chart(int first, int count, int shift = 0) {
  std::vector<DKM::Rec> out;
  for (int i = 0; i < count; ++i) {
    int main = first + i;
    out.push_back(fx::account_record(main, 0, main + shift, "科目" + std::to_string(main), "略" + std::to_string(main)));
    if (i % 10 == 0) {
      out.push_back(fx::account_record(main, 1, main + shift, "補助1", "補1"));
      out.push_back(fx::account_record(main, 2, main + shift, "補助2", "補2"));
    }
  }
  return out;
}

class Mainpick : public ::testing::Test {
 protected:
  testing::Harness h;
  std::unique_ptr<fx::PickerCaller> caller;

  void open_with(const std::vector<DKM::Rec>& accounts) {
    fx::make_company({.from_models = false});
    fx::write_accounts(accounts);
    caller = std::make_unique<fx::PickerCaller>(h);
    ASSERT_GE(caller->open("MAINPICK.DLL", "MAINPICK", "123456"), 0);
  }
  form::Control& grid() { return h.control("MAINPICK", "TABLE1"); }
  std::string slot(int n) {   // "code name" of slot n
    int row = (n - 1) % 17 + 1, col = 3 * ((n - 1) / 17) + 1;
    return h.cell("TABLE1", row, col) + " " + h.cell("TABLE1", row, col + 1);
  }
  bool enabled(const char* key) { return h.control("MAINPICK", key).enabled(); }
};

TEST_F(Mainpick, FirstPageListsMainAccountsOnlyAndClearsTheAnswer) {
  open_with(chart(100, 68));
  EXPECT_EQ(h.active().name(), "MAINPICK");
  EXPECT_EQ(to_utf8(h.active().caption()).substr(0, 18), "主科目一覧表");
  EXPECT_EQ(shared::record<KAMOKUHYOUJI_COMMON_AREA>().str(), "000000");
  EXPECT_EQ(slot(1), "100 略100");
  EXPECT_EQ(slot(2), "101 略101");      // 100-001 and 100-002 are passed over
  EXPECT_EQ(slot(18), "117 略117");     // slot 18 starts the second group
  EXPECT_EQ(slot(68), "167 略167");
  EXPECT_EQ(h.cell("TABLE1", 1, 3), "");
  EXPECT_TRUE(enabled("PF9"));          // ▲ is enabled after every forward listing
  EXPECT_FALSE(enabled("PF10"));        // 68 main accounts: nothing follows slot 68
  EXPECT_TRUE(h.control("MAINPICK", "GSYUKM").has_focus());
  EXPECT_FALSE(h.screen("CALLER").enabled());
  h.key("F9");                          // nothing before the first page: ▲ disables itself
  EXPECT_FALSE(enabled("PF9"));
  EXPECT_EQ(slot(1), "100 略100");
}

TEST_F(Mainpick, PagesForwardAndBack) {
  open_with(chart(100, 69));
  EXPECT_TRUE(enabled("PF10"));
  h.key("F10");
  EXPECT_EQ(slot(1), "168 略168");
  EXPECT_EQ(slot(2), " ");
  EXPECT_FALSE(enabled("PF10"));
  EXPECT_TRUE(enabled("PF9"));
  h.key("F9");
  EXPECT_EQ(slot(1), "100 略100");
  EXPECT_EQ(slot(68), "167 略167");
  EXPECT_FALSE(enabled("PF9"));         // nothing precedes slot 1
  EXPECT_TRUE(enabled("PF10"));
  h.key("F10");
  h.key("F10");                         // nothing after slot 68's account... the page stays
  EXPECT_EQ(slot(1), "168 略168");
  EXPECT_FALSE(enabled("PF10"));
}

TEST_F(Mainpick, TypedCodeMovesTheListAndBackwardPageLeavesTheFirstSlotsBlank) {
  open_with(chart(100, 98));
  h.key("F10");                         // page 2: 168 ... 197
  EXPECT_EQ(slot(30), "197 略197");
  h.type("GSYUKM", "130");              // not on this page: the list moves, nothing is chosen
  h.key("Enter");
  EXPECT_TRUE(h.is_open("MAINPICK"));
  EXPECT_EQ(shared::record<KAMOKUHYOUJI_COMMON_AREA>().str(), "000000");
  EXPECT_EQ(h.shows("GSYUKM"), "130");
  EXPECT_EQ(slot(1), "130 略130");
  EXPECT_EQ(slot(68), "197 略197");
  EXPECT_FALSE(enabled("PF10"));
  h.key("F9");                          // 30 main accounts precede 130
  EXPECT_EQ(slot(38), " ");
  EXPECT_EQ(slot(39), "100 略100");
  EXPECT_EQ(slot(68), "129 略129");
  EXPECT_FALSE(enabled("PF9"));
  EXPECT_TRUE(enabled("PF10"));
  h.key("F9");                          // the page stays
  EXPECT_EQ(slot(39), "100 略100");
  h.key("F10");
  EXPECT_EQ(slot(1), "130 略130");
  h.type("GSYUKM", "131");              // on the page: chosen
  h.key("Enter");
  EXPECT_THAT(caller->answers, ElementsAre("131000"));
  EXPECT_TRUE(h.screen("CALLER").enabled());
}

TEST_F(Mainpick, ChoiceByMouse) {
  open_with(chart(100, 20));
  struct Case {
    int row, col;
    const char* answer;   // nullptr: no choice, the focus goes to GSYUKM
  };
  const Case cases[] = {{3, 1, "102000"},  {3, 2, "102000"},  {1, 5, "117000"},  {3, 3, nullptr},
                        {5, 4, nullptr},   {5, 0, nullptr},   {0, 1, nullptr},   {2, 11, nullptr}};
  for (const Case& c : cases) {
    if (!h.is_open("MAINPICK")) caller->open("MAINPICK.DLL", "MAINPICK", "999999");
    caller->answers.clear();
    h.click("TABLE1", c.row, c.col);
    if (c.answer) {
      EXPECT_THAT(caller->answers, ElementsAre(c.answer)) << c.row << "," << c.col;
      EXPECT_FALSE(h.is_open("MAINPICK"));
    } else {
      EXPECT_TRUE(h.is_open("MAINPICK")) << c.row << "," << c.col;
      EXPECT_TRUE(h.control("MAINPICK", "GSYUKM").has_focus());
    }
  }
  caller->answers.clear();
  h.dblclick("TABLE1", 2, 2);           // the click chooses; the double click adds nothing
  EXPECT_THAT(caller->answers, ElementsAre("101000"));
}

TEST_F(Mainpick, ClassKeysTypedCodesAndF12) {
  std::vector<DKM::Rec> accounts = chart(100, 3);
  for (int main : {300, 301, 500, 502, 600, 650}) accounts.push_back(fx::account_record(main, 0, main, "x", "略" + std::to_string(main)));
  open_with(accounts);
  h.key("F6");                          // 負債: after 300000, so 300 itself is not the first
  EXPECT_EQ(slot(1), "301 略301");
  EXPECT_EQ(slot(2), "500 略500");      // the class is only a starting point
  h.key("F8");
  EXPECT_EQ(slot(1), "650 略650");
  h.key("F7");
  EXPECT_EQ(slot(1), "502 略502");
  h.key("F5");
  EXPECT_EQ(slot(1), "100 略100");
  EXPECT_EQ(slot(9), "650 略650");
  h.type("GSYUKM", "0");                // empty slots read 0: nothing chosen, the picker closes
  h.key("Enter");
  caller->open("MAINPICK.DLL", "MAINPICK", "000000");
  h.type("GSYUKM", "700");              // beyond the last main account: closes
  h.key("Enter");
  caller->open("MAINPICK.DLL", "MAINPICK", "000000");
  h.type("GSYUKM", "650");
  h.key("Enter");
  caller->open("MAINPICK.DLL", "MAINPICK", "000000");
  h.click("TABLE1", 2, 1);
  caller->open("MAINPICK.DLL", "MAINPICK", "000000");
  h.type("GSYUKM", "101");
  h.key("F12");
  EXPECT_THAT(caller->answers, ElementsAre("000000", "000000", "650000", "101000", "000000"));
}

TEST_F(Mainpick, TypedZeroOnAFullPageListsFromTheFirstAccountAbove001000) {
  std::vector<DKM::Rec> accounts = chart(100, 70);
  accounts.insert(accounts.begin(), fx::account_record(1, 0, 1, "x", "略1"));
  open_with(accounts);
  EXPECT_EQ(slot(1), "001 略1");
  h.type("GSYUKM", "0");
  h.key("Enter");
  EXPECT_EQ(slot(1), "100 略100");
  EXPECT_TRUE(h.is_open("MAINPICK"));
}

TEST_F(Mainpick, NothingToListClosesWithNoChoice) {
  open_with({});
  EXPECT_FALSE(h.is_open("MAINPICK"));
  fx::write_accounts({fx::account_record(100, 1, 100, "補助だけ")});   // sub-accounts only
  caller->open("MAINPICK.DLL", "MAINPICK", "100100");
  fx::no_company();                                            // no account master at all
  caller->open("MAINPICK.DLL", "MAINPICK", "100100");
  EXPECT_THAT(caller->answers, ElementsAre("000000", "000000", "000000"));
}

// An account whose external code was changed away from its account code still pages in
// account-code order: the pages follow the accounts shown, not the codes they show.
TEST_F(Mainpick, PagingFollowsAccountCodesWhenExternalCodesDiffer) {
  open_with(chart(100, 70, 500));       // external codes 600 ... 669
  EXPECT_EQ(slot(1), "600 略100");
  EXPECT_EQ(slot(68), "667 略167");
  h.key("F10");
  EXPECT_EQ(slot(1), "668 略168");
  EXPECT_EQ(slot(2), "669 略169");
  h.key("F9");
  EXPECT_EQ(slot(1), "600 略100");
  h.type("GSYUKM", "669");              // not on the page: the list starts at that account
  h.key("Enter");
  EXPECT_EQ(slot(1), "669 略169");
  h.key("Enter");
  EXPECT_THAT(caller->answers, ElementsAre("669000"));
}

}  // namespace
}  // namespace hrb
