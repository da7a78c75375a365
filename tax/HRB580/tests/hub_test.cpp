// The simplified-taxation hub's own figures as a user meets them: a period chosen and aggregated
// by class, its figures corrected with the totals, taxable sales and shares, the rate view
// switched, the master stored and loaded again, a removed companion record.  What the return hub
// does for both methods is tax/common/tests/return_hub_test.cpp.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/records/dmt.h"
#include "common/records/dtx.h"
#include "common/records/dtx2.h"
#include "common/records/dtx3.h"
#include "runtime/files/file.h"
#include "runtime/form/types.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

// A line's own posting of the year 2024 with its tax class.
DMT::Rec sale(int side, int slip, int zkbn, std::int64_t amount, std::int64_t date) {
  DMT::Rec r = fixture::posting(side, slip, 0, 0, 501000, 101000, amount, date);
  r.set(DMT::MT_ZKBN, zkbn);
  return r;
}

// The record of a 2-byte key in the file of a company id.
template <class Rec>
std::optional<Rec> stored(const files::FileDecl& decl, std::string_view id, std::string_view key) {
  Rec r;
  std::copy(key.begin(), key.end(), r.data());
  return testing::read_by_key(decl, fixture::path_of(id), r);
}

struct Hrb580 : ::testing::Test {
  testing::Harness h;
  void SetUp() override {
    fixture::make_company({.bookkeeping = 2});   // tax-inclusive books, fiscal year 2024
    fixture::put_postings({
        sale(1, 1, 4121, 11000, 20240110),   // 10 % sales, class 1
        sale(0, 2, 4221, 1100, 20240120),    // a return of them
        sale(1, 3, 3122, 5400, 20240210),    // reduced 8 %, class 2
        sale(1, 4, 4180, 300, 20240301),     // non-taxable
        sale(1, 5, 4170, 200, 20240302),     // exempt
        sale(1, 6, 4126, 2200, 20241299),    // closing adjustment, class 6
    });
    ASSERT_GE(h.open("HRB580.DLL", "HRB580"), 0);
  }
  void choose(const char* cls) {
    h.type("GI-KIKAN-KB", cls);
    h.key("Enter");
  }
};


TEST_F(Hrb580, AFinalReturnAggregatedShownAndStored) {
  choose("1");
  EXPECT_EQ(h.shows("GD-KIKAN-KBNM"), "決算時確定申告");
  EXPECT_EQ(h.shows("GD-ST-KIKAN"), "2024年 1月 1日");
  EXPECT_EQ(h.shows("GD-MDNAME"), "登　録");
  EXPECT_EQ(h.shows("URI-LB-1"), "軽　８　％");
  EXPECT_EQ(h.shows("URI-GOUKEI-LB"), "合　計（旧税率＋新税率）");
  EXPECT_EQ(h.shows("GI-1SYU-URI(3)"), "11,000");
  EXPECT_EQ(h.shows("GI-1SYU-URI(4)"), "1,100");
  EXPECT_EQ(h.shows("GI-2SYU-URI(1)"), "5,400");
  EXPECT_EQ(h.shows("GI-6SYU-URI(3)"), "2,200");
  EXPECT_EQ(h.shows("GI-HIK-MEN-URI(3)"), "300");
  EXPECT_EQ(h.shows("GI-HIK-MEN-URI(4)"), "200");
  EXPECT_EQ(h.shows("GI-HIK-MEN-URI(5)"), "300");
  EXPECT_EQ(h.shows("GD-SYOKEI-URI(3)"), "13,200");
  EXPECT_EQ(h.shows("GD-SYOKEI-GOU(1)"), "18,600");
  // Taxable sales: 11,000 x 100 / 110 - 1,100 x 100 / 110; 5,400 x 100 / 108; 2,200 x 100 / 110.
  EXPECT_EQ(h.shows("GD-1SYU-KZURI(2)"), "9,000");
  EXPECT_EQ(h.shows("GD-2SYU-KZURI(1)"), "5,000");
  EXPECT_EQ(h.shows("GD-6SYU-KZURI(3)"), "2,000");
  EXPECT_EQ(h.shows("GD-1SYU-WARI(3)"), "56.25");   // 9,000 of 16,000
  EXPECT_EQ(h.shows("GD-6SYU-WARI(3)"), "12.50");
  EXPECT_EQ(h.shows("PF7"), "旧税率");
  EXPECT_TRUE(h.control("PF2").enabled());

  h.key("F7");
  EXPECT_EQ(h.shows("URI-LB-1"), "５　％");
  EXPECT_EQ(h.shows("GI-1SYU-URI(3)"), "0");
  EXPECT_EQ(h.shows("PF7"), "新税率");
  h.key("F7");
  EXPECT_EQ(h.shows("GI-1SYU-URI(3)"), "11,000");

  h.answer(form::box::IdYes);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "この内容で消費税マスタを作成します");
  const auto tx = stored<DTX::Rec>(DTX::decl(), "DTX ", "11");
  const auto tx3 = stored<DTX3::Rec>(DTX3::decl(), "DTX3", "11");
  ASSERT_TRUE(tx && tx3);
  EXPECT_EQ(tx3->get_int(DTX3::TX3_URIKZ6P.at(1)), 11000);
  EXPECT_EQ(tx3->get_int(DTX3::TX3_UZEI6P.at(1)), 9000);
  EXPECT_EQ(tx->get_int(DTX::TX_EN_KIKAN), 61231);
  EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_HZKB), 0);
  EXPECT_EQ(h.shows("GI-1SYU-URI(3)"), "");   // the sheet is cleared after the store
}

TEST_F(Hrb580, CorrectionsRefreshTheTotalsAndAreStoredAndLoadedAgain) {
  choose("1");
  h.type("GI-1SYU-URI(3)", "22000");
  h.key("Enter");
  EXPECT_EQ(h.shows("GI-1SYU-GOUKEI(1)"), "22,000");
  EXPECT_EQ(h.shows("GD-SYOKEI-URI(3)"), "24,200");
  EXPECT_EQ(h.shows("GD-SYOKEI-GOU(1)"), "29,600");
  EXPECT_EQ(h.shows("GD-1SYU-KZURI(2)"), "19,000");
  EXPECT_EQ(h.shows("GD-1SYU-WARI(2)"), "90.47");   // 19,000 of 21,000
  EXPECT_EQ(h.shows("GD-6SYU-WARI(2)"), "9.53");
  h.type("GI-KASIDAORE(2)", "330");
  h.key("Enter");
  h.key("F7");
  h.key("F7");
  h.answer(form::box::IdYes);
  h.key("F2");
  choose("1");
  EXPECT_EQ(h.shows("GD-MDNAME"), "修　正");
  EXPECT_EQ(h.shows("GI-1SYU-URI(3)"), "22,000");
  EXPECT_EQ(h.shows("GI-KASIDAORE(2)"), "330");
  h.answer(form::box::IdYes);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "この内容で消費税マスタを更新します");
}






// Totals wider than their fields' eleven digits show the overflow mark and hold the whole sum:
// the class total, the 小計 row's total added up from the class totals, the taxable sales over
// the four groups; the shares are worked out from the whole figures (class 1's 181,236,249,822
// of 181,236,256,822 is 99.99 %, the remainder to 100.00 its own).
TEST_F(Hrb580, TotalsWiderThanTheirFieldsShowTheMarkAndHoldTheWholeSum) {
  choose("1");
  for (const char* f : {"GI-1SYU-URI(1)", "GI-1SYU-URI(3)"}) {
    h.type(f, "98765443109");
    h.key("Enter");
  }
  EXPECT_EQ(h.shows("GI-1SYU-GOUKEI(1)"), "***********");
  EXPECT_EQ(h.control("GI-1SYU-GOUKEI(1)").value(), Decimal(197'530'886'218LL));
  EXPECT_EQ(h.shows("GD-SYOKEI-URI(1)"), "98,765,448,509");
  EXPECT_EQ(h.shows("GD-SYOKEI-GOU(1)"), "***********");
  EXPECT_EQ(h.control("GD-SYOKEI-GOU(1)").value(), Decimal(197'530'893'818LL));
  EXPECT_EQ(h.shows("GD-1SYU-KZURI(3)"), "***********");
  EXPECT_EQ(h.control("GD-1SYU-KZURI(3)").value(), Decimal(181'236'249'822LL));
  EXPECT_EQ(h.shows("GD-1SYU-WARI(3)"), "100.00");
  EXPECT_EQ(h.shows("GD-2SYU-WARI(3)"), "0.00");
}

TEST_F(Hrb580, APeriodWhoseSecondRecordWasRemovedLoadsClearedAndIsCompletedByTheStore) {
  choose("1");
  h.key("F7");
  h.type("GI-6SYU-URI(1)", "900");     // 5 %, class 6: kept in DTX2
  h.key("Enter");
  h.answer(form::box::IdYes);
  h.key("F2");
  {
    files::KeyedFile tx2(DTX2::decl());
    ASSERT_EQ(tx2.open(fixture::path_of("DTX2"), files::OpenMode::IO), files::status::kOk);
    DTX2::Rec key;
    key.set(DTX2::TX2_KEY, "11");
    ASSERT_EQ(tx2.remove(key), files::status::kOk);
    ASSERT_EQ(tx2.close(), files::status::kOk);
  }
  h.answer(form::box::IdOK);
  choose("1");
  EXPECT_EQ(h.last_box_text(), "該当の消費税マスタ２は作成されていません");
  EXPECT_EQ(h.shows("GI-1SYU-URI(3)"), "11,000");   // DTX3's figures are there
  h.key("F7");
  EXPECT_EQ(h.shows("GI-6SYU-URI(1)"), "0");
  h.answer(form::box::IdYes);
  h.key("F2");
  EXPECT_TRUE(stored<DTX2::Rec>(DTX2::decl(), "DTX2", "11"));
}

}  // namespace
}  // namespace hrb
