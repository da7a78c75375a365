// The sub-account picker, opened by a caller as the entry screens open it.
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

// Main account 100, main account 101 (external code 201) with `subs` sub-accounts 1, 2 ...,
// and main account 102 with two sub-accounts of its own.
std::vector<DKM::Rec> chart(int subs) {
  // Main accounts 100 and 101 have external codes 100 and 201, so a picker that searched by the
  // internal number would not find 101 under the 201 the tests pass.
  std::vector<DKM::Rec> out{fx::account_record(100, 0, 100, "現金"), fx::account_record(100, 1, 100, "小口", "小口")};
  out.push_back(fx::account_record(101, 0, 201, "当座預金", "当座"));
  // With `subs` 0 nothing is added here, which leaves 101 as an account that exists but has no
  // sub-accounts.
  for (int s = 1; s <= subs; ++s) out.push_back(fx::account_record(101, s, 201, "銀行", "銀行" + std::to_string(s)));
  out.push_back(fx::account_record(102, 0, 202, "普通預金", "普通"));
  out.push_back(fx::account_record(102, 1, 202, "甲銀行", "甲"));
  out.push_back(fx::account_record(102, 2, 202, "乙銀行", "乙"));
  return out;
}

class Subpick : public ::testing::Test {
 protected:
  testing::Harness h;
  // Declared after `h`, so it is destroyed first, while the harness it was built on still exists.
  std::unique_ptr<fx::PickerCaller> caller;

  // `area` is what the opener leaves in the shared record: three digits of external main code,
  // then three of sub-account, so "201007" is account 201, sub-account 7. The accounts must be
  // written before the picker opens. A failed ASSERT here ends only this helper, and the test body
  // goes on.
  void open_with(const std::vector<DKM::Rec>& accounts, const char* area = "201007") {
    fx::make_company({.from_models = false});
    fx::write_accounts(accounts);
    caller = std::make_unique<fx::PickerCaller>(h);
    ASSERT_GE(caller->open("SUBPICK.DLL", "SUBPICK", area), 0);
  }
  // The text of slot n, counted down each group of 17 rows: slot 18 is row 1, column 4, and slot
  // 68 is row 17, column 10. An empty slot gives the single joining blank.
  std::string slot(int n) {
    int row = (n - 1) % 17 + 1, col = 3 * ((n - 1) / 17) + 1;
    return h.cell("TABLE1", row, col) + " " + h.cell("TABLE1", row, col + 1);
  }
  form::Control& key(const char* name) { return h.control("SUBPICK", name); }
  std::string area() { return shared::record<KAMOKUHYOUJI_COMMON_AREA>().str(); }
};

TEST_F(Subpick, ListsTheSubAccountsOfTheMainAccountByExternalCode) {
  open_with(chart(3));
  // Seven characters of three UTF-8 bytes each make the 21 bytes compared.
  EXPECT_EQ(to_utf8(h.active().caption()).substr(0, 21), "補助科目一覧表");
  EXPECT_EQ(slot(1), "001 銀行1");
  EXPECT_EQ(slot(3), "003 銀行3");
  EXPECT_EQ(slot(4), " ");              // neither 101's own record nor 102's sub-accounts
  EXPECT_FALSE(key("PF10").enabled());
  EXPECT_EQ(to_utf8(text::rtrim(key("PF10").caption())), "F10");
  EXPECT_FALSE(key("PF9").enabled());
  EXPECT_EQ(area(), "201007");          // untouched until a choice
  h.click("TABLE1", 2, 2);              // the name column counts as its code
  EXPECT_THAT(caller->answers, ElementsAre("201002"));
  EXPECT_TRUE(h.screen("CALLER").enabled());
}

TEST_F(Subpick, PagesOf68) {
  // One more than the 68 slots, the smallest chart that needs a second page.
  open_with(chart(69));
  EXPECT_TRUE(key("PF10").enabled());
  EXPECT_EQ(to_utf8(text::rtrim(key("PF10").caption())), "▼");
  EXPECT_FALSE(key("PF9").enabled());
  EXPECT_EQ(slot(68), "068 銀行68");
  h.key("F10");
  EXPECT_EQ(slot(1), "069 銀行69");
  EXPECT_EQ(slot(2), " ");
  EXPECT_FALSE(key("PF10").enabled());
  EXPECT_TRUE(key("PF9").enabled());
  h.type("GHOJYO", "5");                // on another page: not found, the page stays
  h.key("Enter");
  EXPECT_TRUE(h.is_open("SUBPICK"));
  // The main account 201 is kept, but the opener's 007 has become 000 by now.
  EXPECT_EQ(area(), "201000");
  EXPECT_EQ(slot(1), "069 銀行69");
  h.key("F9");
  EXPECT_EQ(slot(1), "001 銀行1");
  EXPECT_FALSE(key("PF9").enabled());   // nothing precedes sub-account 1
  EXPECT_TRUE(key("PF10").enabled());
  // F9 on the first page must leave it as it is.
  h.key("F9");
  EXPECT_EQ(slot(1), "001 銀行1");
  h.type("GHOJYO", "5");
  h.key("Enter");
  EXPECT_THAT(caller->answers, ElementsAre("201005"));
}

TEST_F(Subpick, FullFirstPageDisablesNextPage) {
  // Exactly one full page: a full grid alone must not be taken as a sign that more follows.
  open_with(chart(68));
  EXPECT_EQ(slot(68), "068 銀行68");
  EXPECT_FALSE(key("PF10").enabled());
  EXPECT_EQ(to_utf8(text::rtrim(key("PF10").caption())), "F10");
  h.key("F10");
  EXPECT_EQ(slot(68), "068 銀行68");
}

TEST_F(Subpick, NothingToListClosesAfterOneSecondWithTheOpenersValues) {
  open_with(chart(2), "202000");        // 102 has sub-accounts: the picker stays
  EXPECT_TRUE(h.is_open("SUBPICK"));
  h.key("F12");
  // Codes 103, 999 and 000 are not in the chart; 201 is, but is paired with chart(0) and so has no
  // sub-accounts.
  for (const char* opened : {"103000", "999004", "000000", "201000"}) {
    fx::write_accounts(std::string(opened) == "201000" ? chart(0) : chart(2));
    caller->open("SUBPICK.DLL", "SUBPICK", opened);
    EXPECT_TRUE(h.is_open("SUBPICK")) << opened;
    EXPECT_EQ(slot(1), " ");
    // The two waits, 999 and then 1, pin the closing to the 1000th millisecond.
    h.wait(999);
    EXPECT_TRUE(h.is_open("SUBPICK")) << opened;
    h.wait(1);
    EXPECT_FALSE(h.is_open("SUBPICK")) << opened;
  }
  // The first answer comes from F12 on account 202, which clears the record; the other four are
  // the openers' values, unchanged.
  EXPECT_THAT(caller->answers, ElementsAre("000000", "103000", "999004", "000000", "201000"));
}

TEST_F(Subpick, TypedCodesMouseAndF12) {
  open_with(chart(3));
  h.click("TABLE1", 5, 1);              // an empty slot: no choice
  h.click("TABLE1", 1, 3);              // a spacer column
  EXPECT_TRUE(h.is_open("SUBPICK"));
  // Neither of the clicks that choose nothing takes the focus from the entry field.
  EXPECT_TRUE(key("GHOJYO").has_focus());
  h.type("GHOJYO", "3");
  h.key("Enter");
  caller->open("SUBPICK.DLL", "SUBPICK", "201001");
  // Typed but not confirmed with Enter, so the 2 must not reach the answer.
  h.type("GHOJYO", "2");
  h.key("F12");                         // clears the main account the opener wrote, too
  caller->open("SUBPICK.DLL", "SUBPICK", "202009");
  // A double click must give one answer, not two; slot 1 of account 202 replaces the opener's 009.
  h.dblclick("TABLE1", 1, 1);
  EXPECT_THAT(caller->answers, ElementsAre("201003", "000000", "202001"));
}

}  // namespace
}  // namespace hrb
