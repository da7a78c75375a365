// The printed schedules' records: each form's fields against its layout, and what a page holds.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/schedule/forms.h"
#include "runtime/print/check.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

DKS::Rec declining(int code, int number) {
  DKS::Rec r;
  r.initialize();
  r.set(DKS::KS_CODE, code);
  r.set(DKS::KS_CODENO, number);
  r.set(DKS::KS_KOUZOU, sj("営業車"));
  r.set(DKS::KS_SAIMOKU, sj("普通自動車"));
  r.set(DKS::KS_SYOKYAKUKB, kDeclining);
  r.set(DKS::KS_TAIYONEN, 6);
  DKS::set_syorit(r, Decimal::from_scaled(333, 3));
  r.set(DKS::KS_SYUTOKUBI, 20200401);
  r.set(DKS::KS_NENGOKB, "@");
  r.set(DKS::KS_SYUTOKUGK, 3000000);
  r.set(DKS::KS_ZTYOBOGK, 300000);
  r.set(DKS::KS_SYOKIKAN, 12);
  r.set(DKS::KS_FUTUUGK, 99900);
  r.set(DKS::KS_TOUKIGK, 99900);
  r.set(DKS::KS_TKEIHIGK, 79920);
  r.set(DKS::KS_TTYOBOGK, 200100);
  r.set(DKS::KS_JIGYOWARI, 80);
  r.set(DKS::KS_KAITEIKAGAK, 12345);
  return r;
}

MemoryRateTables rates() {
  MemoryRateTables t;
  t.add(NewRate{201204, 6, 167, 333, 334, 9911});
  return t;
}

const FiscalYear kYear = fiscal_year_of(20240101, 20241231);
std::string field(const std::string& page, const files::X& f, int n) { return std::string(f.at(n).get(page.data())); }
std::string field(const std::string& page, const files::Zoned& f, int n) {
  const files::Zoned e = f.at(n);
  return page.substr(e.off, e.digits);
}

TEST(ScheduleForms, RecordsMatchTheirLayouts) {
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  EXPECT_EQ(print::check_record(print::layouts().get("HRB430A"), "ALLF", HRB430A::kSize, HRB430A::kFields),
            std::vector<std::string>{});
  EXPECT_EQ(print::check_record(print::layouts().get("HRB430B"), "ALLF", HRB430B::kSize, HRB430B::kFields),
            std::vector<std::string>{});
  EXPECT_EQ(print::check_record(print::layouts().get("HRB460A"), "ALLF", HRB460A::kSize, HRB460A::kFields),
            std::vector<std::string>{});
}

TEST(ScheduleForms, AssetLinesRatesOpeningValueAndTotals) {
  const MemoryRateTables t = rates();
  Print430 land(true, kYear, t, [](int) { return files::Got<std::string>(files::status::kOk, sj("車両運搬具")); }, {20250310, 1, sj("見本商店"), 20240101, 20241231});
  std::string page(HRB430B::kSize, ' ');
  DKS::Rec a = declining(203, 9999);
  land.line(page, 1, WorkLine::of(a, LineKind::Asset));
  // A declining-balance asset under the new rules with no rate row for its life, after it.
  DKS::Rec b = declining(203, 2);
  b.set(DKS::KS_TAIYONEN, 7);
  b.set(DKS::KS_SYUTOKUBI, 60301);  // an era date within the year: no opening book value
  b.set(DKS::KS_NENGOKB, "R");
  b.set(DKS::KS_SYUTOKUGK, 123456789012LL % 100000000000LL);
  land.line(page, 2, WorkLine::of(b, LineKind::Asset));
  land.total(page, 3);
  land.head(page, 1000);

  EXPECT_EQ(field(page, HRB430B::CODENO, 1), "9999");
  EXPECT_EQ(field(page, HRB430B::YY, 1), sj("20年"));
  EXPECT_EQ(field(page, HRB430B::RATE, 1), "0333");
  EXPECT_EQ(field(page, HRB430B::KAITEI, 1), "0334");
  EXPECT_EQ(field(page, HRB430B::HOSYO, 1), "009911");
  EXPECT_EQ(field(page, HRB430B::HOSYOGK, 1).substr(0, 8), "00029733");  // 3,000,000 x 0.09911
  EXPECT_EQ(field(page, HRB430B::KAITEIGK, 1).substr(0, 8), "00001234"); // 300,000 x 0.333 < guarantee
  EXPECT_EQ(field(page, HRB430B::ZTYOBO, 1).substr(0, 10), "0000030000");
  EXPECT_EQ(field(page, HRB430B::METHOD, 1), sj("定率"));
  EXPECT_EQ(field(page, HRB430B::KIKAN, 1), sj("12ヶ月"));
  // Line 2: the lookup failed: empty rate columns, not line 1's; bought within the year.
  EXPECT_EQ(field(page, HRB430B::KAITEI, 2), "    ");
  EXPECT_EQ(field(page, HRB430B::HOSYO, 2), "      ");
  EXPECT_EQ(field(page, HRB430B::HOSYOGK, 2), std::string(9, ' '));
  EXPECT_EQ(field(page, HRB430B::ZTYOBO, 2), std::string(11, ' '));
  EXPECT_EQ(field(page, HRB430B::YY, 2), sj(" 6年"));
  // The year and month of acquisition as printed name their calendar.
  EXPECT_EQ(field(page, HRB430B::YM_C, 1), sj("2020年 4月") + "  ");
  EXPECT_EQ(field(page, HRB430B::YM_C, 2), sj("令和 6年 3月"));
  // The grand total: the opening book value of line 1 only; page 1000 prints 000.
  EXPECT_EQ(field(page, HRB430B::NAME, 3).substr(0, 18), sj("＊　総　合　計　＊"));
  EXPECT_EQ(field(page, HRB430B::ZTYOBO, 3).substr(0, 10), "0000030000");
  EXPECT_EQ(field(page, HRB430B::TOUKI, 3).substr(0, 8), "00019980");
  EXPECT_EQ(field(page, HRB430B::PAGE, 1), "000");
  EXPECT_EQ(std::string(HRB430B::MJNAM.get(page.data())).substr(0, 8), sj("見本商店"));
  // Above its guarantee amount (1,000,000 x 0.333 = 333,000) the stored revised amount is not the
  // year's: the column stays empty.
  DKS::Rec above = declining(203, 3);
  above.set(DKS::KS_ZTYOBOGK, 1000000);
  land.line(page, 4, WorkLine::of(above, LineKind::Asset));
  EXPECT_EQ(field(page, HRB430B::HOSYOGK, 4).substr(0, 8), "00029733");
  EXPECT_EQ(field(page, HRB430B::KAITEIGK, 4).find_first_not_of(' '), std::string::npos);

  // Portrait: an 11-digit cost does not fit its 10 digits: asterisks, never the low digits.
  Print430 port(false, kYear, t, [](int) { return files::Got<std::string>(files::status::kNotFound, {}); }, {20250310, 1, std::string(39, 'A') + sj("店"), 0, 0});
  std::string p(HRB430A::kSize, ' ');
  port.line(p, 1, WorkLine::of(b, LineKind::Asset));
  DKS::Rec sub = declining(203, 9999);
  sub.set(DKS::KS_JOKYOSONEKI, -500);
  port.line(p, 19, WorkLine::of(sub, LineKind::Subtotal));
  port.head(p, 1);
  EXPECT_EQ(field(p, HRB430A::SYUTOKU, 1), std::string(10, '*'));
  EXPECT_EQ(field(p, HRB430A::PERCENT, 1), "  %");
  EXPECT_EQ(field(p, HRB430A::NAME, 19), sj("＊　") + std::string(12, ' ') + sj("　計　＊") + std::string(6, ' '));
  EXPECT_EQ(field(p, HRB430A::BIKO, 19), sj("除去損益") + "    ");
  EXPECT_EQ(field(p, HRB430A::CODE, 19), "   ");
  EXPECT_EQ(field(p, HRB430A::YM_C, 1), sj("令和 6年 3月"));
  EXPECT_EQ(field(p, HRB430A::YM_C, 19), std::string(12, ' '));   // a total names no date
  // A 40-byte name whose 39th byte starts a two-byte character: cut before it.
  EXPECT_EQ(std::string(HRB430A::MJNAM.get(p.data())), std::string(38, 'A'));
}

TEST(ScheduleForms, CattleRowsSalesAndTheirSum) {
  Print460 c(kYear, {20250310, 1, sj("見本牧場"), 20240101, 20241231, 24});
  std::string page(HRB460A::kSize, ' ');
  DKS::Rec sold = declining(250, 1);
  sold.set(DKS::KS_JOKYOBI, 20240630);
  sold.set(DKS::KS_JOKYOGK, 150000);
  sold.set(DKS::KS_JKURIGK, 7);
  DKS::Rec kept = declining(250, 2);
  kept.set(DKS::KS_JKURIGK, 700);
  kept.set(DKS::KS_SYUTOKUBI, 20240101);
  c.line(page, 1, WorkLine::of(sold, LineKind::Asset));
  c.line(page, 2, WorkLine::of(kept, LineKind::Asset));
  c.total(page, 3);
  c.head(page, 2);
  EXPECT_EQ(field(page, HRB460A::BIKO, 1), sj("24年 6月30日"));
  EXPECT_EQ(field(page, HRB460A::BAIKYAKU, 1).substr(0, 10), "0000015000");
  EXPECT_EQ(field(page, HRB460A::BIKO, 2), sj("翌期へ繰越分"));
  EXPECT_EQ(field(page, HRB460A::ZTYOBO, 2), std::string(11, ' '));
  EXPECT_EQ(field(page, HRB460A::RATE, 2), "0333");
  EXPECT_EQ(field(page, HRB460A::BAIKYAKU, 3).substr(0, 10), "0000015000");  // sales only
  EXPECT_EQ(field(page, HRB460A::ZTYOBO, 3).substr(0, 10), "0000030000");
  EXPECT_EQ(field(page, HRB460A::NENDO, 1), "24");
  EXPECT_EQ(field(page, HRB460A::YMD, 1), "250310");
  EXPECT_EQ(field(page, HRB460A::KISHU, 1), "240101");
  EXPECT_EQ(field(page, HRB460A::PAGE, 1), "002");
  // The dates as printed name their calendar: the acquisition, the sale (western), the remark of
  // a carry-over as it was; the year, the processing date and the year's days.
  EXPECT_EQ(field(page, HRB460A::YM_C, 2), sj("2024年 1月") + "  ");
  EXPECT_EQ(field(page, HRB460A::BIKO_C, 1), sj("2024年 6月30日"));
  EXPECT_EQ(field(page, HRB460A::BIKO_C, 2), sj("翌期へ繰越分") + "  ");
  EXPECT_EQ(field(page, HRB460A::NENDO_C, 1), "2024  ");
  EXPECT_EQ(field(page, HRB460A::YMD_C, 1), "2025/ 3/10");
  EXPECT_EQ(field(page, HRB460A::KISHU_C, 1) + field(page, HRB460A::KIMATU_C, 1), "2024/ 1/ 1  2024/12/31  ");
  // A company of era years: the year and its days in its era.
  Print460 era(kYear, {20250310, 1, sj("見本牧場"), 60101, 61231, 6, 'R'});
  era.head(page, 1);
  EXPECT_EQ(field(page, HRB460A::NENDO_C, 1), sj("令和 6"));
  EXPECT_EQ(field(page, HRB460A::KISHU_C, 1) + field(page, HRB460A::KIMATU_C, 1), sj("令和 6/ 1/ 1令和 6/12/31"));
  EXPECT_EQ(field(page, HRB460A::KISHU, 1), "060101");
}

}  // namespace
}  // namespace hrb::assets
