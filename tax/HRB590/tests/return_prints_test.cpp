// The standard return's three print records from a computed work area: their layouts, the heading
// by period class and era, the signed lines, the note and method marks as the computation chose,
// the second sheet's local-tax base, the older form's years and its unsigned figures with the
// overflow mark instead of a cut or unsigned figure.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/print/check.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"
#include "tax/standard/computation.h"
#include "tax/HRB590/return_prints.h"

namespace hrb::hrb590 {

using namespace tax::standard;
namespace {

using W = HRB590_WORK_COMMON_AREA;

std::string bytes(std::string_view rec, const files::FieldInfo& f) { return std::string(rec.substr(f.off, f.len)); }
std::string padded(std::int64_t v, int n) {
  std::string s = std::to_string(v);
  return std::string(static_cast<std::size_t>(n) - s.size(), '0') + s;
}
std::string zoned(std::string digits, bool negative) {
  digits.back() = static_cast<char>((negative ? 0x50 : 0x40) | (digits.back() - '0'));
  return digits;
}

// A final return over 令和6 (2024) of a western-date company: 10 % sales 10,000,000 and reduced
// 8 % sales 5,000,000 without tax, purchases at 10 %; computed.
W::Rec final_return() {
  W::Rec w;
  w.initialize();
  for (int g = 1; g <= 4; ++g) {
    const auto i = static_cast<std::size_t>(g - 1);
    w.set(W::CTL_RITU.at(g), Decimal::from_scaled(std::array{400, 630, 624, 780}[i], 2));
    w.set(W::CTL_KAKE.at(g), Decimal(100));
  }
  w.set(W::CTL_KEIRI_KB, 1);
  w.set(W::CTL_DATE_MODE, 2);
  w.set(W::CTL_GENGO, sj("令和"));
  w.set(W::CTL_KIKAN_KB, 1);
  w.set(W::CTL_SNK_KB, 1);
  w.set(W::CTL_KIKAN_FROM, 20240101);
  w.set(W::CTL_KIKAN_TO, 20241231);
  w.set(W::RSTX_KIKAN_FROM, 60101);
  w.set(W::RSTX_KIKAN_TO, 61231);
  w.set(W::CTL_GENGO_FROM, sj("令和"));
  w.set(W::CTL_GENGO_TO, sj("令和"));
  w.set(W::CTL_NENDO_FROM, 60101);
  w.set(W::CTL_NENDO_TO, 61231);
  w.set(W::CTL_NENDO_GENGO_FROM, sj("令和"));
  w.set(W::CTL_NENDO_GENGO_TO, sj("令和"));
  w.set(W::CTL_NEWERA_NAME, sj("令和"));
  w.set(W::CTL_JNAME, sj("山田商店"));
  w.set(W::CTL_ADDRESS1, sj("東京都千代田区"));
  w.set(W::CTL_NEWRATE_SW, 1);
  w.set(W::CTL_NEWFORM_SW, 1);
  w.set(W::RSTX_URIKZ6P.at(1), 10'000'000);
  w.set(W::RSTX_URIKZ5P.at(1), 5'000'000);
  w.set(W::RSTX_SHIKZ.at(4), 4'000'000);
  EXPECT_EQ(compute_return(w), nullptr);
  return w;
}

TEST(Hrb590ReturnPrints, EveryRecordIsItsLayoutsRecord) {
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  auto check = [](std::string_view form, std::size_t size, std::span<const files::FieldInfo> f) {
    EXPECT_EQ(print::check_record(print::layouts().get(std::string(form)), "SCREEN", size, f, true),
              std::vector<std::string>{})
        << form;
  };
  check(HRB590S1::kForm, HRB590S1::kSize, HRB590S1::kFields);
  check(HRB590S2::kForm, HRB590S2::kSize, HRB590S2::kFields);
  check(HRB590FF::kForm, HRB590FF::kSize, HRB590FF::kFields);
}

TEST(Hrb590ReturnPrints, FirstSheetHeadingLinesAndMarks) {
  W::Rec w = final_return();
  w.set(W::RSTX_KBN.at(1), 1);
  w.set(W::RSTX_KBN.at(3), 2);     // any digit but 0 is applied
  w.set(W::SNK_L.at(27), 123'456'789);
  const HRB590S1::Rec r = sheet1(w);
  using P = HRB590S1;
  EXPECT_EQ(bytes(r.view(), P::NENGO1), sj("令和"));
  EXPECT_EQ(bytes(r.view(), P::NAME).substr(0, 8), sj("山田商店"));
  EXPECT_EQ(bytes(r.view(), P::KIND), sj(" 確 定  "));
  EXPECT_EQ(bytes(r.view(), P::KI_ST), "060101");
  EXPECT_EQ(bytes(r.view(), P::KI_EN), "061231");
  // A final return: the interim dates blank, their era boxes the period's.
  EXPECT_EQ(bytes(r.view(), P::TY_ST), "      ");
  EXPECT_EQ(bytes(r.view(), P::TY_ST_NENGO), sj("令和"));
  // 780,000 + 312,000 less 4,000,000 x 7.8 % deducted in full.
  EXPECT_EQ(bytes(r.view(), P::LINE[1]), zoned("000001092000", false));
  EXPECT_EQ(bytes(r.view(), P::LINE[3]), zoned("000000312000", false));
  EXPECT_EQ(bytes(r.view(), P::KIJUN), "123456");
  const std::string mark = sj("○"), none = sj("　");
  EXPECT_EQ(bytes(r.view(), P::NOTE_YES[0]), mark);
  EXPECT_EQ(bytes(r.view(), P::NOTE_NO[1]), mark);
  EXPECT_EQ(bytes(r.view(), P::NOTE_YES[2]), mark);
  EXPECT_EQ(bytes(r.view(), P::NOTE_YES[3]), none);
  EXPECT_EQ(bytes(r.view(), P::METHOD_FULL), mark);
  EXPECT_EQ(bytes(r.view(), P::METHOD_PART), none);
  EXPECT_EQ(r.view().substr(164, 4), "    ");

  // A refund: line 8 negative in the net tax's place, its sign in the last byte's zone.
  W::Rec refund = final_return();
  refund.set(W::SNK_L.at(26), -1'234);
  EXPECT_EQ(bytes(sheet1(refund).view(), P::LINE[25]), zoned("000000001234", true));
}

// The method marks are the computation's: exactly 95 % is full deduction, below it proportional.
TEST(Hrb590ReturnPrints, MethodMarksFollowTheComputation) {
  for (const std::int64_t nontaxable : {std::int64_t{789'473}, std::int64_t{800'000}}) {
    W::Rec w = final_return();
    w.set(W::RSTX_URIKZ5P.at(1), 0);
    w.set(W::RSTX_URIKZ6P.at(1), 15'000'000);
    w.set(W::RSTX_HKZURI6P, nontaxable);
    ASSERT_EQ(compute_return(w), nullptr);
    const bool full = full_deduction(w);
    EXPECT_EQ(full, nontaxable == 789'473) << nontaxable;
    const std::string mark = sj("○");
    EXPECT_EQ(bytes(sheet1(w).view(), HRB590S1::METHOD_FULL) == mark, full);
    EXPECT_EQ(bytes(sheet1(w).view(), HRB590S1::METHOD_PART) == mark, !full);
    EXPECT_EQ(bytes(older_form(w).view(), HRB590FF::RATIO_HIGH) == mark, full);
    EXPECT_EQ(bytes(older_form(w).view(), HRB590FF::RATIO_LOW) == mark, !full);
  }
}

// The older form's two boxes name the ratio: sales over 500,000,000 yen at a ratio of 100 % are
// proportional on the current form and still "above 95 %" on the older one.
TEST(Hrb590ReturnPrints, TheOlderFormsRatioBoxesNameTheRatioAlone) {
  W::Rec w = final_return();
  w.set(W::FH2_L01.at(W::F), 600'000'000);
  w.set(W::FH2_L08, Decimal(100));
  const std::string mark = sj("○"), none = sj("　");
  EXPECT_EQ(bytes(sheet1(w).view(), HRB590S1::METHOD_PART), mark);
  EXPECT_EQ(bytes(sheet1(w).view(), HRB590S1::METHOD_FULL), none);
  EXPECT_EQ(bytes(older_form(w).view(), HRB590FF::RATIO_HIGH), mark);
  EXPECT_EQ(bytes(older_form(w).view(), HRB590FF::RATIO_LOW), none);
}

TEST(Hrb590ReturnPrints, InterimHeadingInTheErasOfItsDates) {
  W::Rec w = final_return();
  w.set(W::CTL_KIKAN_KB, 3);
  w.set(W::CTL_SNK_KB, 2);
  // A company counting the older era: its fiscal year held in 平成 years, 令和 from May of 31.
  w.set(W::CTL_DATE_MODE, 1);
  w.set(W::CTL_GENGO, sj("平成"));
  w.set(W::CTL_NENDO_FROM, 310101);
  w.set(W::CTL_NENDO_TO, 311231);
  w.set(W::RSTX_KIKAN_FROM, 310401);
  w.set(W::RSTX_KIKAN_TO, 10630);
  w.set(W::CTL_GENGO_FROM, sj("平成"));
  const HRB590S1::Rec r = sheet1(w);
  using P = HRB590S1;
  EXPECT_EQ(bytes(r.view(), P::KIND), sj("中間修正"));
  EXPECT_EQ(bytes(r.view(), P::KI_ST_NENGO), sj("平成"));
  EXPECT_EQ(bytes(r.view(), P::KI_ST), "310101");
  EXPECT_EQ(bytes(r.view(), P::KI_EN_NENGO), sj("令和"));
  EXPECT_EQ(bytes(r.view(), P::KI_EN), "011231");
  EXPECT_EQ(bytes(r.view(), P::TY_ST_NENGO), sj("平成"));
  EXPECT_EQ(bytes(r.view(), P::TY_ST), "310401");
  EXPECT_EQ(bytes(r.view(), P::TY_EN), "010630");
  // The second sheet's heading is the first's, byte for byte.
  const HRB590S2::Rec s2 = sheet2(w);
  for (const auto& [a, b] : {std::pair{P::KIND, HRB590S2::KIND}, {P::NAME, HRB590S2::NAME}})
    EXPECT_EQ(bytes(r.view(), a), bytes(s2.view(), b));
  EXPECT_EQ(r.view().substr(P::KI_ST_NENGO.off, 48), s2.view().substr(HRB590S2::KI_ST_NENGO.off, 48));
  // The older form counts every date in 平成 years.
  const HRB590FF::Rec f = older_form(w);
  EXPECT_EQ(bytes(f.view(), HRB590FF::KI_EN), "311231");
  EXPECT_EQ(bytes(f.view(), HRB590FF::TY_EN), "310630");
  EXPECT_EQ(bytes(f.view(), HRB590FF::KIND), sj("中間修正"));
}

TEST(Hrb590ReturnPrints, SecondSheetByRateAndTheLocalBaseOfTheNewerRatesAlone) {
  W::Rec w = final_return();
  HRB590S2::Rec r = sheet2(w);
  using P = HRB590S2;
  EXPECT_EQ(bytes(r.view(), P::SALES.at(4)), zoned("000010000000", false));
  EXPECT_EQ(bytes(r.view(), P::SALES.at(3)), zoned("000005000000", false));
  EXPECT_EQ(bytes(r.view(), P::TAX_BY_RATE.at(4)), zoned("000000780000", false));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(bytes(r.view(), P::ZERO1.at(i)), zoned("000000000000", false));
  EXPECT_EQ(bytes(r.view(), P::RETURNS), bytes(r.view(), P::RETURNS2));
  // Net tax 780,000 (10 %) ... the base of the local tax is the return's line 18.
  EXPECT_EQ(bytes(r.view(), P::LOCAL_BASE.at(1)), zoned(padded(w.get_int(W::SNK_L.at(18)), 12), false));

  // No old-rate amounts on the newest forms: the signed figure of lines 17 and 18.
  struct Case {
    std::int64_t l17, l18, want;
  } cases[] = {{0, 12'300, 12'300}, {4'000, 0, -4'000}, {0, 0, 0}};
  for (const Case& c : cases) {
    w.set(W::SNK_L.at(17), c.l17);
    w.set(W::SNK_L.at(18), c.l18);
    w.set(W::FH1_L13.at(W::B5), 500);
    w.set(W::FH1_L13.at(W::C5), -500);
    r = sheet2(w);
    const std::string want = zoned(padded(c.want < 0 ? -c.want : c.want, 12), c.want < 0);
    EXPECT_EQ(bytes(r.view(), P::LOCAL_BASE.at(1)), want) << c.l17 << " " << c.l18;
    EXPECT_EQ(bytes(r.view(), P::LOCAL_BASE.at(4)), want) << c.l17 << " " << c.l18;
  }
  // Older forms: the table's own figures stand.
  w.set(W::CTL_NEWFORM_SW, 0);
  w.set(W::FH1_L13.at(W::F5), 777);
  EXPECT_EQ(bytes(sheet2(w).view(), P::LOCAL_BASE.at(1)), zoned("000000000777", false));
}

// The older form's figures without a sign: in thousands after the divisor, the overflow mark for
// a negative figure or one too wide, never a cut one.
TEST(Hrb590ReturnPrints, OlderFormRatesAndUnsignedFigures) {
  W::Rec w = final_return();
  w.set(W::CTL_KAKE.at(2), Decimal(108));
  struct Case {
    std::int64_t sales;
    const char* want;
  } cases[] = {{21'600'000, "0020000"}, {1'079'999, "0000999"}, {1'000, "0000000"}, {-2'160'000, "-******"},
               {99'999'999'999, "*******"}};
  for (const Case& c : cases) {
    w.set(W::RSTX_URIKZ4P.at(1), c.sales);
    EXPECT_EQ(bytes(older_form(w).view(), HRB590FF::BASE63), c.want) << c.sales;
  }
  w.set(W::SNK_L.at(27), 27'000'027);
  w.set(W::SNK_L.at(17), 0);
  w.set(W::SNK_L.at(18), 7);
  w.set(W::FH1_HYOJUN_ZEI_B, 123'456'789);
  HRB590FF::Rec r = older_form(w);
  EXPECT_EQ(bytes(r.view(), HRB590FF::KIJUN), "027000");
  EXPECT_EQ(bytes(r.view(), HRB590FF::LOCAL_BASE), "000000007");
  EXPECT_EQ(bytes(r.view(), HRB590FF::TAX4), "********");
  w.set(W::SNK_L.at(27), -1'234'567);
  w.set(W::SNK_L.at(1), 10'000'000'000);   // a line of eleven digits prints whole
  r = older_form(w);
  EXPECT_EQ(bytes(r.view(), HRB590FF::KIJUN), "-*****");
  EXPECT_EQ(bytes(r.view(), HRB590FF::LINE[0]), zoned("010000000000", false));
  for (auto [off, len] : {std::pair{156, 4}, {260, 2}, {320, 2}, {334, 15}, {589, 4}})
    EXPECT_EQ(r.view().substr(static_cast<std::size_t>(off), static_cast<std::size_t>(len)),
              std::string(static_cast<std::size_t>(len), ' '));
}

}  // namespace
}  // namespace hrb::hrb590
