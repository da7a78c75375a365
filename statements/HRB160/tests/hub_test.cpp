// The real-estate hub HRB160 on a landlord's company made from the business-type-3 models with
// the shipped parameters: the aggregation on a new and on a kept record and the walk over the
// shared screens (what every hub shares: statements/common/tests/hub_test.cpp).

#include <gtest/gtest.h>


#include "common/records/dka.h"
#include "common/records/dka160.h"
#include "common/records/dka170.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb160 {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using statements::testing::f2;
using R = DKA160;

constexpr const char* kStatement = "DATA/D0001KA.DAT";

struct Hub {
  testing::Harness h;
  explicit Hub(bool open_now = true) {
    fixture::make_company({.business_type = 3, .name = "山田アパート"});
    // Rent of 1,200,000 into the ordinary deposit, repairs of 30,000 and the owner's 50,000 in cash.
    fixture::post({{.slip = 1, .date = 20240425, .debit = 103000, .credit = 501000, .amount = 1'200'000},
                   {.slip = 2, .date = 20240501, .debit = 733000, .credit = 100000, .amount = 30'000},
                   {.slip = 3, .date = 20240601, .debit = 412000, .credit = 100000, .amount = 50'000}});
    if (open_now) open();
  }
  void open() { ASSERT_GE(h.open("HRB160.DLL", "HRB160"), 0); }
  R::Rec stored() { return statements::testing::read_record<R>(kStatement); }
};

TEST(RealEstateHub, AggregationMakesTheRecordAndKeepsItsCoverTheNextTime) {
  Hub x;
  EXPECT_FALSE(x.h.exists(kStatement));
  EXPECT_EQ(f2(x.h, {IdYes, IdOK}), (std::vector<std::string>{"科目集計を開始しますか？", "科目集計を完了しました！"}));
  R::Rec r = x.stored();
  EXPECT_EQ(r.get_int(R::KA_GYOSYU), 2);
  EXPECT_EQ(r.view().substr(268, 8), "01011231");
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(1)), 1'200'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(7)), 30'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(21)), 1'170'000);
  EXPECT_EQ(r.get_int(R::KA_TS_KIMATU.at(2)), 1'200'000);
  EXPECT_EQ(r.get_int(R::KA_TS_KISYU.at(22)), 0);
  EXPECT_EQ(r.get_int(R::KA_TS_KIMATU.at(22)), 50'000);           // the owner's drawing, an asset
  EXPECT_EQ(r.get_int(R::KA_TF_KIMATU.at(22)), 1'170'000);       // blue line 21
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(23)), 1'170'000);

  // The cover changed by hand, more rent: the cover stays, the lines follow the books.
  r.set(R::KA_NAME, sj("手で直した名前"));
  statements::testing::write_record<R>(kStatement, r);
  fixture::post({{.slip = 4, .date = 20240701, .debit = 103000, .credit = 501000, .amount = 100'000}});
  EXPECT_EQ(f2(x.h, {IdYes, IdOK}).back(), "科目集計を完了しました！");
  r = x.stored();
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_NAME))), "手で直した名前");
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(1)), 1'300'000);
  EXPECT_EQ(r.get_int(R::KA_TF_KIMATU.at(22)), 1'270'000);
}

// 80 walks pages 1-11 (4 and 15 one screen, 6 and 19 another), 90 pages 12-20; F8 steps back.
TEST(RealEstateHub, TheWalkOverTheScreens) {
  Hub x;
  x.h.type("GSLC", "80");
  x.h.key("Enter");
  for (const char* page : {"HRB160A", "HRB160B", "HRB160C", "HRB160D", "HRB160E", "HRB160F", "HRB160G", "HRB160H",
                           "HRB160I", "HRB160J", "HRB160K"}) {
    ASSERT_EQ(x.h.active().name(), page);
    x.h.key("F9");
  }
  EXPECT_EQ(x.h.active().name(), "HRB160");
  x.h.type("GSLC", "90");
  x.h.key("Enter");
  for (const char* page : {"HRB160L", "HRB160M", "HRB160N", "HRB160D", "HRB160O", "HRB160P", "HRB160Q", "HRB160F"}) {
    ASSERT_EQ(x.h.active().name(), page);
    x.h.key("F9");
  }
  ASSERT_EQ(x.h.active().name(), "HRB160R");
  x.h.key("F8");
  EXPECT_EQ(x.h.active().name(), "HRB160F");
  x.h.key("F12");
  EXPECT_EQ(x.h.active().name(), "HRB160");
  // A page box the walk greyed stays grey when it is clicked (unlike the print boxes).
  const form::Color grey = form::Color::rgb(128, 128, 128);
  EXPECT_EQ(x.h.control("CHECK1(19)").fore_color(), grey);
  x.h.click("CHECK1(19)");
  EXPECT_TRUE(x.h.control("CHECK1(19)").checked());
  EXPECT_EQ(x.h.control("CHECK1(19)").fore_color(), grey);
  x.h.click("CHECK1(19)");
  // A number typed opens pages 1-17 only: 18 to 20 are blanked and open nothing.
  for (const char* n : {"18", "20", "21"}) {
    x.h.type("GSLC", n);
    x.h.key("Enter");
    EXPECT_EQ(x.h.active().name(), "HRB160") << n;
    EXPECT_EQ(x.h.shows("GSLC"), "") << n;
  }
  x.h.type("GSLC", "17");
  x.h.key("Enter");
  EXPECT_EQ(x.h.active().name(), "HRB160P");
}

}  // namespace
}  // namespace hrb::hrb160
