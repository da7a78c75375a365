// The asset card shows an asset's amounts whole: figures of eleven digits in the register stand on
// the card as they are stored, not cut to the low digits of their fields.
#include <gtest/gtest.h>

#include <vector>

#include "common/records/dks.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

TEST(AssetCard, ElevenDigitAmountsShowWhole) {
  testing::Harness h;
  fixture::make_company();
  // Cost 98,765,432,100: the opening book value half of it, the year's depreciation a tenth.
  fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{fixture::asset(201, 1, 98'765'432'100)});
  ASSERT_GE(h.open("HRB410.DLL", "HRB410"), 0);
  h.wait(0);
  h.key("F3");   // 修正
  h.type("GI-CODE", "201");
  h.key("Enter");
  h.type("GI-CODENO", "1");
  h.key("Enter");
  EXPECT_EQ(h.shows("GI-SYUTOKUGK"), "98,765,432,100");
  EXPECT_EQ(h.shows("GI-ZTYOBOGK"), "49,382,716,050");
  EXPECT_EQ(h.shows("GI-TOUKIGK"), "9,876,543,210");
  EXPECT_EQ(h.shows("GI-TTYOBOGK"), "39,506,172,840");
}

}  // namespace
}  // namespace hrb
