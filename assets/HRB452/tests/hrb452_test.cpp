// The sale statement: which animals the year lists, its two orders (an animal numbered 9999-99
// with adult number 9999 is an animal, the total stays last), a line's cells and the total,
// and the print: 18 animals a page, the total after the last or alone on a further page.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/HRB452/hrb452a.h"
#include "common/records/dgks.h"
#include "runtime/print/check.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::assets {
namespace {

DGKS::Rec sold(int bcd, int bcdh, int acd, std::int64_t sale_date, std::int64_t unamortised, std::int64_t compensation) {
  DGKS::Rec r = DGKS::new_animal();
  r.set(DGKS::GKS_BCD, bcd);
  r.set(DGKS::GKS_BCDH, bcdh);
  r.set(DGKS::GKS_ACD, acd);
  r.set(DGKS::GKS_NAME, sj("うし"));
  r.set(DGKS::GKS_SALEDATE, sale_date);
  r.set(DGKS::GKS_SALNENGOU, "@");
  r.set(DGKS::GKS_SALENAME, sj("やまだ"));
  r.set(DGKS::GKS_SKKZAN, unamortised);
  r.set(DGKS::GKS_ATHGAK, compensation);  // where the sale entry keeps the compensation
  r.set(DGKS::GKS_HIYOGAK, 10000);        // and the costs of the sale
  r.set(DGKS::GKS_SALEGAK, 400000);
  r.set(DGKS::GKS_BSONEKI, -15000);
  return r;
}

TEST(HRB452, ListsTheYearsSalesInBothOrders) {
  shared::reset_for_tests();
  testing::Harness h;
  fixture::make_company();  // fiscal year 2024
  DGKS::Rec before = sold(1, 1, 1, 20231231, 100, 0), unsold = sold(4, 1, 2, 0, 100, 0);
  DGKS::Rec a = sold(3, 1, 7, 20240101, 350000, 120000), b = sold(2, 1, 50, 20240615, 200000, 0);
  DGKS::Rec after = sold(9999, 99, 9999, 70301, 1000, 0);  // 令和7年: after the year, listed
  after.set(DGKS::GKS_SALNENGOU, "R");
  a.set(DGKS::GKS_SKKDATE2, 200704);
  a.set(DGKS::GKS_BIRDATE, 20220305);
  a.set(DGKS::GKS_MEMO1, sj("めも"));
  a.set(DGKS::GKS_MEMO2, sj("乳房炎のため売却、子牛は自家育成"));   // 32 bytes: two lines in its cell
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{DGKS::new_settings(), before, unsold, a, b, after});
  ASSERT_GE(h.open("HRB452.DLL", "HRB452"), 0);
  EXPECT_TRUE(h.control("GORDACD").checked());
  // Adult-number order: 7, 50, 9999, the total.
  EXPECT_EQ(h.shows("GBCD(1)"), "0003");
  EXPECT_EQ(h.shows("GBCD(2)"), "0002");
  EXPECT_EQ(h.shows("GBCD(3)"), "9999");
  EXPECT_EQ(h.shows("GACD(1)"), "0007");
  // Every date names its calendar: western years in four digits, an era year with its era.
  EXPECT_EQ(h.shows("GSKKDATE2(1)"), "2007年 4月");
  EXPECT_EQ(h.shows("GBIRDATE(1)"), "2022年 3月 5日");
  EXPECT_EQ(h.shows("GSALEDATE(1)"), "2024年 1月 1日");
  EXPECT_EQ(h.shows("GSALEDATE(3)"), "令和 7年 3月 1日");
  EXPECT_EQ(h.shows("GKISHUBI"), "2024年 1月 1日");
  EXPECT_EQ(h.shows("GKKKHGAK(1)"), "120,000");
  EXPECT_EQ(h.shows("GATHGAK(1)"), "10,000");
  EXPECT_EQ(h.shows("GSYOKEI(1)"), "230,000");
  EXPECT_EQ(h.shows("GBSONEKI(1)"), "-15,000");
  EXPECT_EQ(h.shows("GBIKO1(1)"), "めも");
  EXPECT_EQ(h.shows("GBIKO2(1)"), "乳房炎のため売却、子\r\n牛は自家育成");
  EXPECT_EQ(h.shows("GACD(4)"), "＊総合計＊      9999");
  EXPECT_EQ(h.shows("GSKKZAN(4)"), "551,000");
  EXPECT_EQ(h.shows("GSYOKEI(4)"), "431,000");
  EXPECT_EQ(h.shows("GSALEGAK(4)"), "1,200,000");
  EXPECT_EQ(h.shows("GSALEDATE(4)"), "");
  // Birth-number order: 2, 3, 9999, the total.
  h.click("GORDBCD");
  EXPECT_EQ(h.shows("GBCD(1)"), "0002");
  EXPECT_EQ(h.shows("GBCD(2)"), "0003");
  EXPECT_EQ(h.shows("GACD(4)"), "＊総合計＊      9999");
  h.click("SHIFT12");
  EXPECT_EQ(h.shows("GACD(4)"), "＊総合計＊      9999");
  // A start number goes back to adult-number order.
  h.type("GSTCD1", "50");
  h.key("Enter");
  EXPECT_TRUE(h.control("GORDACD").checked());
  EXPECT_EQ(h.shows("GBCD(1)"), "0002");
  EXPECT_EQ(h.shows("GBCD(2)"), "9999");
  EXPECT_EQ(h.shows("GBCD(4)"), "");
  h.click("F10");
  EXPECT_EQ(h.shows("GBCD(1)"), "0002");  // the last line already shown: no move past it
}

// The print from the list's F2: 18 animals a page and the total after the last or alone on line
// 1 of a further page; the animal's number and dates as printed; the records fit the layout.
class HRB452PrintTest : public ::testing::TestWithParam<int> {};

TEST_P(HRB452PrintTest, EighteenAnimalsAPageAndTheTotal) {
  const int animals = GetParam();
  shared::reset_for_tests();
  testing::Harness h;
  fixture::make_company();
  std::vector<DGKS::Rec> recs{DGKS::new_settings(), sold(1, 2, 0, 20230101, 5, 0)};  // sold before: left out
  for (int i = 0; i < animals; ++i) recs.push_back(sold(i + 12, 3, i == 0 ? 0 : i, 20240615, 350000, 120000));
  recs[2].set(DGKS::GKS_BIRDATE, 50401);   // 令和5年4月1日, matured 令和6年10月
  recs[2].set(DGKS::GKS_BIRNENGOU, "R");
  recs[2].set(DGKS::GKS_SKKDATE2, 610);
  recs[2].set(DGKS::GKS_SKKNENGOU, "R");
  recs[3].set(DGKS::GKS_BIRDATE, 20220305);
  recs[3].set(DGKS::GKS_BIRNENGOU, "@");
  fixture::write_file(DGKS::decl(), "DGKS", recs);
  ASSERT_GE(h.open("HRB452.DLL", "HRB452"), 0);
  h.click("F2");
  ASSERT_TRUE(h.is_open("HRB452H1"));
  EXPECT_FALSE(h.screen("HRB452").enabled());
  h.answer(form::box::IdYes);
  h.click("GI-KAISI");
  ASSERT_FALSE(h.boxes().empty());
  EXPECT_EQ(h.boxes().back()->title, sj("売却計算明細書を印刷します"));  // the paper prompt names the print
  EXPECT_FALSE(h.is_open("HRB452H1"));
  EXPECT_TRUE(h.screen("HRB452").enabled());
  ASSERT_EQ(h.print_jobs().size(), 1u);
  const auto& pages = h.print_jobs()[0].records;
  ASSERT_EQ(pages.size(), static_cast<std::size_t>((animals + 1 + 17) / 18));
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  EXPECT_EQ(print::check_record(print::layouts().get("HRB452A"), "ALLF", HRB452A::kSize, HRB452A::kFields),
            std::vector<std::string>{});
  const std::string& first = pages[0].bytes;
  EXPECT_EQ(first.substr(0, 8), "  12- 3 ");                  // no adult number: birth number and branch
  EXPECT_EQ(first.substr(HRB452A::kLine, 8), "   1    ");    // adult number 1
  EXPECT_EQ(first.substr(HRB452A::SALEDATE.off, 8), " 6/15   ");
  EXPECT_EQ(HRB452A::SYOKEI.get_int(first.data()), 230000);
  // The dates as printed name their calendar; so do the year, the processing day and the year's days.
  EXPECT_EQ(first.substr(HRB452A::BIRDATE_C.off, 12), sj("令和 5/ 4/ 1"));
  EXPECT_EQ(first.substr(HRB452A::SYOKYM_C.off, 10), sj("令和 6/10") + " ");
  EXPECT_EQ(first.substr(HRB452A::BIRDATE_C.at(2).off, 12), "2022/ 3/ 5  ");
  EXPECT_EQ(first.substr(HRB452A::NEN_C.off, 6), "2024  ");
  EXPECT_EQ(first.substr(HRB452A::SYMD_C.off, 10), "2024/ 4/ 1");
  EXPECT_EQ(first.substr(HRB452A::KISHU_C.off, 24), "2024/ 1/ 1  2024/12/31  ");
  const std::string& last = pages.back().bytes;
  const int line = (animals % 18) + 1;
  const std::size_t at = static_cast<std::size_t>(line - 1) * HRB452A::kLine;
  EXPECT_EQ(last.substr(at, 8), sj("合　計") + "  ");
  EXPECT_EQ(HRB452A::SYOKZAN.at(line).get_int(last.data()), 350000 * animals);
  EXPECT_EQ(HRB452A::SYOKEI.at(line).get_int(last.data()), 230000 * animals);
  EXPECT_EQ(HRB452A::BSONEKI.at(line).get_int(last.data()), -15000 * animals);
}
INSTANTIATE_TEST_SUITE_P(Pages, HRB452PrintTest, ::testing::Values(17, 18));

}  // namespace
}  // namespace hrb::assets
