// The closing journal screen shows the year's depreciation whole: an amount of ten digits from the
// register stands in the grid as it is posted, not cut to the low digits of its cell.
#include <gtest/gtest.h>

#include <vector>

#include "common/records/dks.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

TEST(ClosingJournal, ATenDigitYearsDepreciationShowsWhole) {
  testing::Harness h;
  fixture::make_company();
  // The fixture's asset depreciates a tenth of its cost in the year: 1,234,567,890.
  fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{fixture::asset(201, 1, 12'345'678'900)});
  ASSERT_GE(h.open("HRB410.DLL", "HRB410K1"), 0);
  h.wait(0);
  EXPECT_EQ(h.cell("GK-TBL", 1, 1), "1,234,567,890");
  EXPECT_EQ(h.cell("GK-TBL-GOKEI", 1, 2), "1,234,567,890");
}

}  // namespace
}  // namespace hrb
