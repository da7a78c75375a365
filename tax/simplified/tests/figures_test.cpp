// The hub's figures without a sheet: the shares with their remainder rule, the sums over the
// four groups.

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

// A total over the four groups is the true sum, however wide: the hub shows one too wide for its
// field as the field's overflow mark.
TEST(SimplifiedSums, ClassTotalsOverTheFourGroupsStayWhole) {
  WorkArea::Rec w;
  w.initialize();
  for (int g = 0; g < 4; ++g) w.set(group(g).sales.at(2), 99'000'000'000);
  EXPECT_EQ(class_total(w, 2, false), 396'000'000'000);
  for (int g = 0; g < 4; ++g) w.set(group(g).returns.at(6), 10 + g);
  EXPECT_EQ(class_total(w, 6, true), 46);
  for (int g = 0; g < 4; ++g) w.set(group(g).exempt, -99'999'999'999);
  EXPECT_EQ(row_total(w, true), -399'999'999'996);
  EXPECT_EQ(row_total(w, false), 0);
}

}  // namespace
}  // namespace hrb::tax::simplified
