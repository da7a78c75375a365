// A tax regime's date typed with slashes in either account editor, through to the class and tax
// a purchase of the day before posts with in the cash book.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "accounts/common/accounts.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/entrywork_common_area.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

namespace fx = fixture;
using accounts::TaxRegime;

// The editor of account 938's regime `regime`: the account ledger for the third (its screen shows
// three), the account maintenance for the second (it shows two), the account chosen.
void open_editor(testing::Harness& h, int regime) {
  if (regime == 3) {
    shared::record<KAMOKUHYOUJI_COMMON_AREA>() = KAMOKUHYOUJI_COMMON_AREA::Rec("938000");
    ASSERT_GE(h.open("HRB320.DLL", "HRB320"), 0);
    return;
  }
  ASSERT_GE(h.open("HRB930.DLL", "HRB930"), 0);
  h.type("GSLC", "1");                             // the company's own accounts
  h.key("Enter");
  h.type("GKMCD1", "938");
  h.key("Enter");
}

// 938 雑費 of a company of 2019 gets its 10 % regime dated "2019/10/1", typed in the account
// ledger (its third regime) or in the account maintenance (its second: that screen shows two);
// until then the regime is dated 2020-01-01.  The regime before it is the 8 % one, so a purchase
// of 5,000 on 2019-09-30 posts 2320 with 400 of tax, as it would with the date typed 20191001.
TEST(RegimeDate, ADateTypedWithSlashesDecidesTheClassOfThePurchaseBeforeIt) {
  const TaxRegime kEight{20140401, {2, 3, 2, 0}, {2, 3, 2, 0}};
  const TaxRegime kTenLater{20200101, {4, 3, 2, 0}, {4, 3, 2, 0}};
  const struct {
    const char* screen;
    int regime;          // the regime typed into
    const char* field;
  } cases[] = {{"HRB320", 3, "GYMD3"}, {"HRB930", 2, "GYMD2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    testing::Harness h;
    fx::make_company({.entry = 2, .simple_entry = 2, .year = 2019});
    DKM::Rec sundry = *fx::account(938, 0);
    for (int n = 1; n <= 3; ++n) accounts::set_tax_regime(sundry, n, TaxRegime{});
    accounts::set_tax_regime(sundry, c.regime - 1, kEight);
    accounts::set_tax_regime(sundry, c.regime, kTenLater);
    fx::put_account(sundry);
    open_editor(h, c.regime);
    h.type(c.field, "2019/10/1");
    h.key("Enter");
    if (c.regime == 3) h.key("F9");                   // stored
    else h.click("B-NEXT");
    EXPECT_EQ(accounts::tax_regime(*fx::account(938, 0), c.regime).date, 20191001);
    if (c.regime == 3) {
      h.key("F12");
    } else {
      h.click("PUSH3");                                // the file closed, then the screen
      h.click("PUSH3");
    }
    ASSERT_FALSE(h.is_open(c.screen));

    auto& entry = shared::record<ENTRYWORK_COMMON_AREA>();
    entry.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND, 0);
    entry.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND_MENU, 0);
    ASSERT_GE(h.open("HRB040.DLL", "HRB040"), 0);
    h.key("Enter");
    for (const char* typed : {"20190930", "938", "現場雑費", "5000"}) {
      h.type(typed);
      h.key("Enter");
    }
    h.key("Enter");                                    // the tax shown under the amount, posted
    h.wait(300);
    std::int64_t zkbn = 0, tax = 0;
    for (const DMT::Rec& p : fx::postings()) {
      if (p.get_int(DMT::MT_KMCD) == 938000) zkbn = p.get_int(DMT::MT_ZKBN);
      if (p.get_int(DMT::MT_KMCD) == 127000) tax += p.get_int(DMT::MT_AMOUNT);
    }
    EXPECT_EQ(zkbn, 2320);
    EXPECT_EQ(tax, 400);
  }
}

// A regime date that names no day of the calendar is refused in either account editor with the
// wrong-date box, its text kept for mending and nothing stored, so that "10/1" (as people write
// the 1st of October) never becomes the date 1001 of the year 0, which would put the purchase of
// 2019-09-30 under the 10 % regime; a blank stays "no date".
TEST(RegimeDate, ADateThatNamesNoDayIsRefusedAndNothingStored) {
  const TaxRegime kTenLater{20200101, {4, 3, 2, 0}, {4, 3, 2, 0}};
  const struct {
    const char* screen;
    int regime;
    const char* field;
  } screens[] = {{"HRB320", 3, "GYMD3"}, {"HRB930", 2, "GYMD2"}};
  const char* const refused[] = {"10/1", "1001", "13/1", "2019/2/30", "2023/2/29", "0/0", "2019/13/1", "24/10/1"};
  for (const auto& c : screens) {
    SCOPED_TRACE(c.screen);
    testing::Harness h;
    fx::make_company({.entry = 2, .simple_entry = 2, .year = 2019});
    DKM::Rec sundry = *fx::account(938, 0);
    accounts::set_tax_regime(sundry, c.regime, kTenLater);
    fx::put_account(sundry);
    open_editor(h, c.regime);
    for (const char* typed : refused) {
      SCOPED_TRACE(typed);
      h.type(c.field, typed);
      h.answer(form::box::IdOK);
      h.key("Enter");
      EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
      EXPECT_EQ(h.shows(c.field), typed);
      EXPECT_TRUE(h.control(c.field).has_focus());
      // The store key meets the same refusal and stores nothing.
      h.answer(form::box::IdOK);
      if (c.regime == 3) h.key("F9");
      else h.click("B-NEXT");
      EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
      EXPECT_EQ(accounts::tax_regime(*fx::account(938, 0), c.regime).date, 20200101);
      for (std::size_t i = 0; i < std::string_view(typed).size(); ++i) h.key("Backspace");
    }
  }
}

}  // namespace
}  // namespace hrb
