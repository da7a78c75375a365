// The raising-cost list: which animals the year lists, a line's cells, the total under a key of
// its own (an animal numbered 9999-99 is listed as an animal), the paging.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/HRB450/hrb450a.h"
#include "common/records/dgks.h"
#include "common/records/djm.h"
#include "runtime/print/check.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::assets {
namespace {

DGKS::Rec animal(int bcd, int bcdh, std::int64_t birth, int months, std::int64_t monthly, std::int64_t carried) {
  DGKS::Rec r = DGKS::new_animal();
  r.set(DGKS::GKS_BCD, bcd);
  r.set(DGKS::GKS_BCDH, bcdh);
  r.set(DGKS::GKS_NAME, sj("うし"));
  r.set(DGKS::GKS_BIRGAK, birth);
  r.set(DGKS::GKS_FDTUKI, months);
  r.set(DGKS::GKS_FDMGAK, monthly);
  r.set(DGKS::GKS_KZANGAK, carried);
  return r;
}

TEST(HRB450, ListsTheYearsAnimalsWithTheirTotal) {
  shared::reset_for_tests();
  testing::Harness h;
  fixture::make_company();  // fiscal year 2024
  DGKS::Rec sold_before = animal(1, 1, 100, 0, 0, 100), moved_before = animal(2, 1, 100, 0, 0, 100);
  sold_before.set(DGKS::GKS_SALEDATE, 20231231);
  sold_before.set(DGKS::GKS_SALNENGOU, "@");
  moved_before.set(DGKS::GKS_SKKDATE, 51201);  // 令和5年12月1日
  moved_before.set(DGKS::GKS_SKKNENGOU, "R");
  DGKS::Rec sold = animal(3, 1, 50000, 7, 12000, 134000), raised = animal(4, 1, 50000, 0, 12000, 50000);
  sold.set(DGKS::GKS_SALEDATE, 20240101);
  sold.set(DGKS::GKS_SALNENGOU, "@");
  sold.set(DGKS::GKS_SALENAME, sj("やまだ"));
  sold.set(DGKS::GKS_SALEGAK, -1234567);
  raised.set(DGKS::GKS_ACD, 12);
  raised.set(DGKS::GKS_BIRDATE, 50401);  // 令和5年4月1日 beside the western year
  raised.set(DGKS::GKS_BIRNENGOU, "R");
  DGKS::Rec plain = animal(5, 1, 0, 0, 0, 0), last = animal(9999, 99, 10, 1, 5, 15);
  DGKS::Rec s = DGKS::new_settings();
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{s, sold_before, moved_before, sold, raised, plain, last});
  ASSERT_GE(h.open("HRB450.DLL", "HRB450"), 0);
  // Every date names its calendar: the western year in four digits, an era year with its era.
  EXPECT_EQ(h.shows("GKISHUBI"), "2024年 1月 1日");
  EXPECT_EQ(h.shows("GKIMATUBI"), "2024年12月31日");
  EXPECT_EQ(h.shows("GBCD(1)"), "0003");
  EXPECT_EQ(h.shows("GMITUMORI(1)"), "84,000");
  EXPECT_EQ(h.shows("GKAKERU(1)"), "×");
  EXPECT_EQ(h.shows("GSYOKEI(1)"), "134,000");
  EXPECT_EQ(h.shows("GKZANGAK(1)"), "0");
  EXPECT_EQ(h.shows("GBIKO1(1)"), "2024年 1月 1日\r\nやまだ");   // the sale's day over the buyer
  EXPECT_EQ(h.shows("GBIKO2(1)"), "-1,234,567");
  EXPECT_EQ(h.shows("GFDTUKI(2)"), "0");
  EXPECT_EQ(h.shows("GMITUMORI(2)"), "0");
  EXPECT_EQ(h.shows("GBIKO1(2)"), "成牛NO    12");
  EXPECT_EQ(h.shows("GBIRDATE(2)"), "令和 5年 4月 1日");
  EXPECT_EQ(h.shows("GMITUMORI(3)"), "");  // no feed at all: blank
  EXPECT_EQ(h.shows("GKAKERU(3)"), "");
  EXPECT_EQ(h.shows("GBCD(4)"), "9999");
  EXPECT_EQ(h.shows("GNAME(4)"), "うし");
  h.click("SHIFT12");
  EXPECT_EQ(h.shows("GBCD(3)"), "9999");
  EXPECT_EQ(h.shows("GNAME(4)"), "＊＊総合計＊＊");
  // The sold animal's carried amount is left out of the total; the estimates are summed.
  EXPECT_EQ(h.shows("GKZANGAK(4)"), "50,015");
  EXPECT_EQ(h.shows("GMITUMORI(4)"), "84,005");
  EXPECT_EQ(h.shows("GSYOKEI(4)"), "184,015");
  h.click("SHIFT11");
  EXPECT_EQ(h.shows("GBCD(1)"), "0003");
  h.type("GSTCD1", "5");
  h.key("Enter");
  h.type("GSTCD2", "0");
  h.key("Enter");
  EXPECT_EQ(h.shows("GBCD(1)"), "0005");
}

// A company kept in era years shows its year with the era's name.
TEST(HRB450, AnEraYearCompanyShowsItsYearWithTheEra) {
  shared::reset_for_tests();
  testing::Harness h;
  fixture::make_company({.calendar = 1});
  DJM::Rec jm = fixture::company_master();
  jm.set(DJM::JM_NENGOUNM, sj("令和"));
  fixture::write_file(DJM::decl(), "DJM ", std::vector<DJM::Rec>{jm});
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{DGKS::new_settings(), animal(1, 1, 100, 0, 0, 100)});
  ASSERT_GE(h.open("HRB450.DLL", "HRB450"), 0);
  EXPECT_EQ(h.shows("GKISHUBI"), "令和 6年 1月 1日");
  EXPECT_EQ(h.shows("GKIMATUBI"), "令和 6年12月31日");
  EXPECT_EQ(h.shows("GBCD(1)"), "0001");
}

// The print run from the list's F2: 18 animals a page, the total after the last or alone on a
// further page; a sold animal's carried amount is left out of it; the records fit the layout.
class HRB450PrintTest : public ::testing::TestWithParam<int> {};

TEST_P(HRB450PrintTest, EighteenAnimalsAPageAndTheTotal) {
  const int animals = GetParam();
  shared::reset_for_tests();
  testing::Harness h;
  fixture::make_company();
  std::vector<DGKS::Rec> recs{DGKS::new_settings()};
  for (int i = 0; i < animals; ++i) recs.push_back(animal(i + 1, 1, 1000, 2, 100, 1200));
  recs[1].set(DGKS::GKS_SALEDATE, 20240301);
  recs[1].set(DGKS::GKS_SALNENGOU, "@");
  recs[1].set(DGKS::GKS_SALEGAK, 2000);
  recs[1].set(DGKS::GKS_BIRDATE, 50401);   // 令和5年4月1日, transferred on 令和6年10月1日
  recs[1].set(DGKS::GKS_BIRNENGOU, "R");
  recs[1].set(DGKS::GKS_SKKDATE, 61001);
  recs[1].set(DGKS::GKS_SKKNENGOU, "R");
  recs[2].set(DGKS::GKS_BIRDATE, 20240105);
  recs[2].set(DGKS::GKS_BIRNENGOU, "@");
  fixture::write_file(DGKS::decl(), "DGKS", recs);
  ASSERT_GE(h.open("HRB450.DLL", "HRB450"), 0);
  h.click("F2");
  ASSERT_TRUE(h.is_open("HRB450H1"));
  EXPECT_FALSE(h.screen("HRB450").enabled());
  h.answer(form::box::IdYes);
  h.click("GI-KAISI");
  ASSERT_FALSE(h.boxes().empty());
  EXPECT_EQ(h.boxes().back()->title, sj("育成費用計算一覧表を印刷します"));  // the paper prompt names the print
  EXPECT_FALSE(h.is_open("HRB450H1"));
  EXPECT_TRUE(h.screen("HRB450").enabled());
  ASSERT_EQ(h.print_jobs().size(), 1u);
  const auto& recs_printed = h.print_jobs()[0].records;
  ASSERT_EQ(recs_printed.size(), 2u);
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  EXPECT_EQ(print::check_record(print::layouts().get("HRB450A"), "ALLF", HRB450A::kSize, HRB450A::kFields),
            std::vector<std::string>{});
  // The dates as printed name their calendar; so do the year, the processing day and the year's days.
  const std::string& first = recs_printed[0].bytes;
  EXPECT_EQ(first.substr(HRB450A::BIRDATE_C.off, 12), sj("令和 5/ 4/ 1"));
  EXPECT_EQ(first.substr(HRB450A::SKKDATE_C.off, 12), sj("令和 6/10/ 1"));
  EXPECT_EQ(first.substr(HRB450A::BIRDATE_C.at(2).off, 12), "2024/ 1/ 5  ");
  EXPECT_EQ(first.substr(HRB450A::NEN_C.off, 6), "2024  ");
  EXPECT_EQ(first.substr(HRB450A::KISHU_C.off, 24), "2024/ 1/ 1  2024/12/31  ");
  const std::string& last = recs_printed[1].bytes;
  const int line = animals - 18 + 1;  // of the total on page 2
  const std::size_t at = static_cast<std::size_t>(line - 1) * HRB450A::kLine;
  EXPECT_EQ(last.substr(at + HRB450A::NAME.off, 18), sj("＊　総　合　計　＊"));
  // (1) of every animal; the carried amounts of all but the sold one.
  EXPECT_EQ(HRB450A::BIRGAK.at(line).get_int(last.data()), 1000 * animals);
  EXPECT_EQ(HRB450A::KZANGAK.at(line).get_int(last.data()), 1200 * (animals - 1));
  EXPECT_EQ(HRB450A::PAGE.get_int(last.data()), 2);
  if (animals == 18) {
    EXPECT_EQ(last.substr(HRB450A::kLine, HRB450A::kLine), std::string(HRB450A::kLine, ' '));
  }
}
INSTANTIATE_TEST_SUITE_P(Pages, HRB450PrintTest, ::testing::Values(18, 19));

}  // namespace
}  // namespace hrb::assets
