// The hub's figures without a sheet: the shares with their remainder rule, the sums that must
// fit 11 digits, the groups of a rate view.

#include <gtest/gtest.h>

#include <vector>

#include "tax/simplified/figures.h"

namespace hrb::tax::simplified {
namespace {

TEST(SimplifiedShares, TruncatedWithTheRemainderToTheLastClassWithAShare) {
  using A = std::array<std::int64_t, 6>;
  struct Case {
    A taxable, shares;
  };
  for (const Case& c : std::vector<Case>{
           {{100, 100, 100, 0, 0, 0}, {3333, 3333, 3334, 0, 0, 0}},
           {{500, 0, 0, 0, 0, 0}, {10000, 0, 0, 0, 0, 0}},
           {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
           {{1000, -500, 0, 0, 0, 0}, {20000, -10000, 0, 0, 0, 0}},
           {{1, 1, 1, 0, 0, 1}, {2500, 2500, 2500, 0, 0, 2500}},
           {{1, 2, 0, 0, 0, 0}, {3333, 6667, 0, 0, 0, 0}},
           {{2, 1, 0, 0, 0, 0}, {6666, 3334, 0, 0, 0, 0}},
           {{1, 0, 0, 0, 0, 1000000}, {0, 0, 0, 0, 0, 10000}},   // class 1 rounds to 0.00
       }) {
    EXPECT_EQ(shares(c.taxable), c.shares) << c.taxable[0] << " " << c.taxable[1];
  }
}

TEST(SimplifiedSums, ElevenDigitsOrNothing) {
  EXPECT_EQ(sum11({99'999'999'998, 1}), 99'999'999'999);
  EXPECT_EQ(sum11({99'999'999'999, 1}), std::nullopt);
  EXPECT_EQ(sum11({-99'999'999'999, -1}), std::nullopt);
  EXPECT_EQ(sum11({5, -7}), -2);
}

TEST(SimplifiedSums, ClassTotalsOverTheFourGroups) {
  WorkArea::Rec w;
  w.initialize();
  for (int g = 0; g < 4; ++g) w.set(tax::simplified::group(g).sales.at(2), 99'000'000'000);
  EXPECT_EQ(class_total(w, 2, false), std::nullopt);
  for (int g = 0; g < 4; ++g) w.set(tax::simplified::group(g).returns.at(6), 10 + g);
  EXPECT_EQ(class_total(w, 6, true), 46);
}

}  // namespace
}  // namespace hrb::tax::simplified
