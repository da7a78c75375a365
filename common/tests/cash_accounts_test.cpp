// The cash and deposit account ranges at their edges, and the books' account lists they give.
#include <gtest/gtest.h>

#include "common/cash_accounts.h"

namespace hrb::common {
namespace {

TEST(CashAccounts, RangesAtTheirEdges) {
  const struct { std::int64_t main; bool cash, deposit; } cases[] = {
      {99, false, false},  {100, true, false}, {101, true, false},  {102, false, true},
      {107, false, true},  {108, false, false}, {0, false, false},  {-100, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cash_account(c.main), c.cash) << c.main;
    EXPECT_EQ(deposit_account(c.main), c.deposit) << c.main;
  }
  // The cash book lists 100 and 101, the deposit book 102 to 107.
  EXPECT_EQ(kCashAccounts.count(), 2);
  EXPECT_EQ(kDepositAccounts.count(), 6);
}

}  // namespace
}  // namespace hrb::common
