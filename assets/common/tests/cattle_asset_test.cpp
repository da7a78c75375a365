// The fixed-asset record of a transferred animal: the first year's figures under both rules, and
// what a change keeps of a stored record.
#include <gtest/gtest.h>

#include "assets/common/cattle_asset.h"
#include "runtime/text/text.h"

namespace hrb::assets::cattle {
namespace {

FiscalYear year_from(int first_month) {
  FiscalYear fy;
  int y = 2024, m = first_month;
  fy.first_day = y * 10000 + m * 100 + 1;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int i = 0; i < 12; ++i) {
    fy.ends[i] = y * 10000 + m * 100 + kDays[m - 1];
    if (++m > 12) m = 1, ++y;
  }
  fy.ends[12] = fy.ends[11];
  return fy;
}

// A year from January 21 to January 20, its periods closing on the 20th.
FiscalYear year_from_21st() {
  FiscalYear fy;
  fy.first_day = 20240121;
  for (int i = 0; i < 12; ++i) fy.ends[i] = i < 11 ? 20240220 + i * 100 : 20250120;
  fy.ends[12] = fy.ends[11];
  return fy;
}

struct Tables : MemoryRateTables {
  Tables() {
    add(OldRate{6, 166, 319});
    add(NewRate{200704, 6, 167, 417, 500, 5776});
  }
};

Transfer cow(std::int32_t date, char letter, Yen amount) {
  return Transfer{280, 1, sj("はなこ") + std::string(24, ' '), date, letter, amount, 6};
}

TEST(CattleAsset, FirstYearUnderBothRules) {
  const Tables t;
  struct Case {
    FiscalYear fy;
    std::int32_t date;
    char letter;
    Yen cost;
    int months;
    Yen depreciation;
  } cases[] = {
      {year_from(1), 30401, 'R', 600000, 9, 75150},    // 令和3年4月1日: before the year, refused below
      {year_from(1), 60401, 'R', 600000, 9, 75150},    // 令和6年4月1日, a calendar year: 9 months
      {year_from(4), 60401, 'R', 600000, 12, 100200},  // a year from April: the whole year
      {year_from(1), 20241001, '@', 500000, 3, 20875},
      // A year from January 21: June 25 lies in its sixth month (June 21 to July 20), seven
      // months to its end.  (Before, 8: the calendar months June to January.)
      {year_from_21st(), 20240625, '@', 600000, 7, 58450},
      {year_from_21st(), 20250115, '@', 600000, 1, 8350},
  };
  const Result<DKS::Rec> refused = asset_record(cow(cases[0].date, 'R', 600000), nullptr, t, cases[0].fy, {});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.reason(), Reason::BadAcquisitionDate);
  for (std::size_t i = 1; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Result<DKS::Rec> r = asset_record(cow(c.date, c.letter, c.cost), nullptr, t, c.fy, {95, 10, 0});
    ASSERT_TRUE(r) << i;
    EXPECT_EQ(r->get_int(DKS::KS_SYOKIKAN), c.months) << i;
    EXPECT_EQ(r->get_int(DKS::KS_TOUKIGK), c.depreciation) << i;
    EXPECT_EQ(r->get_int(DKS::KS_TTYOBOGK), c.cost - c.depreciation) << i;
    EXPECT_EQ(r->get_int(DKS::KS_TKEIHIGK), c.depreciation) << i;
    EXPECT_EQ(r->get_int(DKS::KS_SYOKYAKUKB), kStraight);
    EXPECT_EQ(r->get_int(DKS::KS_KAITEIKAGAK), 0);  // straight line: no revised amount
    EXPECT_EQ(r->get_int(DKS::KS_JIGYOWARI), 100);
    EXPECT_EQ(r->get(DKS::KS_NENGOKB)[0], c.letter);
  }
  // No rate for the life: refused.
  Transfer bad = cow(20240401, '@', 1000);
  bad.life = 1;
  EXPECT_EQ(asset_record(bad, nullptr, t, year_from(1), {}).reason(), Reason::BadLife);
}

TEST(CattleAsset, OldRulesTakeTheResidualValue) {
  // Transferred 平成18年10月1日 (before April 2007) in a year from October 2006.
  Tables t;
  FiscalYear fy;
  fy.first_day = 20060101;
  for (int m = 1; m <= 12; ++m) fy.ends[m - 1] = 20060000 + m * 100 + 28;
  const Result<DKS::Rec> r = asset_record(cow(181001, 'H', 500000), nullptr, t, fy, {95, 10, 0});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->get_int(DKS::KS_SYOKIKAN), 3);
  EXPECT_EQ(r->get_int(DKS::KS_TOUKIGK), 18675);
}

TEST(CattleAsset, AChangeKeepsWhatTheStoredRecordHolds) {
  const Tables t;
  const FiscalYear fy = year_from(1);
  DKS::Rec stored = *asset_record(cow(20240401, '@', 600000), nullptr, t, fy, {95, 10, 0});
  stored.set(DKS::KS_SYOKIKAN, 6);        // months changed on the card
  stored.set(DKS::KS_JIGYOWARI, 80);
  // Same date, a new amount: the card's months and ratio stay, the year is computed again.
  DKS::Rec r = *asset_record(cow(20240401, '@', 300000), &stored, t, fy, {95, 10, 0});
  EXPECT_EQ(r.get_int(DKS::KS_SYOKIKAN), 6);
  EXPECT_EQ(r.get_int(DKS::KS_TOUKIGK), 300000 * 167 * 6 / 12 / 1000);
  EXPECT_EQ(r.get_int(DKS::KS_TKEIHIGK), r.get_int(DKS::KS_TOUKIGK) * 80 / 100);
  // A moved date gives its own months.
  r = *asset_record(cow(20240701, '@', 300000), &stored, t, fy, {95, 10, 0});
  EXPECT_EQ(r.get_int(DKS::KS_SYOKIKAN), 6);
  r = *asset_record(cow(20241001, '@', 300000), &stored, t, fy, {95, 10, 0});
  EXPECT_EQ(r.get_int(DKS::KS_SYOKIKAN), 3);
  // Acquired before the year: only the name changes, the accumulated depreciation stays.
  DKS::Rec old = stored;
  old.set(DKS::KS_SYUTOKUBI, 20200401);
  old.set(DKS::KS_ZTYOBOGK, 400000);
  Transfer renamed = cow(20240401, '@', 1);
  renamed.name = sj("さくら") + std::string(24, ' ');
  r = *asset_record(renamed, &old, t, fy, {95, 10, 0});
  DKS::Rec expect = old;
  expect.set(DKS::KS_KOUZOU, renamed.name);
  EXPECT_EQ(r.view(), expect.view());
}

// The sale's figures: the year's depreciation in whole yen, then its months; (1) the opening book
// value less it, (3) = (1) - compensation, the gain = price - (3) - costs.  The old rules' example
// of 500,000 (residual 10 %, 0.166, 100,000 at the start of the year) for six months, and a new
// rules' year of 100,000.75 yen for eight months: 66,666, not the product's 66,667.
TEST(CattleAsset, SaleFiguresFromTheYearsAmountForTheMonths) {
  Asset old_cow;
  old_cow.rules = Rules::Old;
  old_cow.method = kStraight;
  old_cow.cost = 500000;
  old_cow.prev_book = 100000;
  old_cow.residual = 50000;
  old_cow.limit_rate = 95;
  old_cow.rate = 166;
  old_cow.months = 6;
  const SaleFigures f = sale_figures(old_cow, 10000, 80000, 3000);
  EXPECT_EQ(f.depreciation, 37350);
  EXPECT_EQ(f.unamortised, 62650);
  EXPECT_EQ(f.subtotal, 52650);
  EXPECT_EQ(f.gain_loss, 24350);
  // A book value already below the floor (25,000) is never raised at the sale: the depreciation
  // to it (the five-year rule's share) is not negative, as the book value less the floor was.
  Asset worn = old_cow;
  worn.prev_book = 20000;
  const SaleFigures w = sale_figures(worn, 0, 0, 0);
  EXPECT_GE(w.depreciation, 0);
  EXPECT_EQ(w.unamortised, 20000 - w.depreciation);
  Asset new_cow = old_cow;
  new_cow.rules = Rules::New;
  new_cow.cost = new_cow.prev_book = 400003;
  new_cow.residual = 0;
  new_cow.rate = 250;
  new_cow.months = 8;
  EXPECT_EQ(sale_figures(new_cow, 0, 0, 0).depreciation, 66666);
}

}  // namespace
}  // namespace hrb::assets::cattle
