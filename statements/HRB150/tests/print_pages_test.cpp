// The six printed pages of the general statements: each record against its layout, a filled
// statement record against a golden text of all six pages, and the rules a page applies on its
// own (sums, the overflow mark, the depreciation rows, the limit, the months worked, dates).
#include <gtest/gtest.h>

#include <string>

#include "runtime/print/check.h"
#include "runtime/print/golden.h"
#include "runtime/print/layout.h"
#include "runtime/text/text.h"
#include "statements/HRB150/print_pages.h"

namespace hrb::hrb150 {
namespace {

print::Registry& layouts() {
  static print::Registry reg{{HRB_SOURCE_DIR "/layouts"}};
  return reg;
}

std::string bytes(std::string_view rec, std::size_t off, std::size_t len) { return std::string(rec.substr(off, len)); }

// A record "1" with something in every part the pages print.
DKA::Rec filled() {
  DKA::Rec ka = DKA::initialize();
  ka.set(DKA::KA_NENGOU, sj("令和"));
  ka.set(DKA::KA_NENDO, std::int64_t{7});
  ka.set(DKA::KA_SAKNENGO, "R   ");
  ka.set(DKA::KA_SAKUSEIBI, std::int64_t{80315});
  ka.set(DKA::KA_ADR1, sj("東京都千代田区霞が関３－１－１"));
  ka.set(DKA::KA_ADR2, sj("霞が関ビル２階"));
  ka.set(DKA::KA_BSDNENGO, sj("昭和"));
  ka.set(DKA::KA_BSDYY, std::int64_t{45});
  ka.set(DKA::KA_BSDMM, std::int64_t{6});
  ka.set(DKA::KA_BSDDD, std::int64_t{1});
  ka.set(DKA::KA_KANA, sj("ﾔﾏﾀﾞ ﾀﾛｳ"));
  ka.set(DKA::KA_NAME, sj("山田　太郎"));
  ka.set(DKA::KA_GYOUSYU, sj("小売業"));
  ka.set(DKA::KA_YAGO, sj("山田商店ホールディングス東京本店営業部長"));   // 40 bytes: whole on both covers
  ka.set(DKA::KA_DANTAI, sj("商工会"));
  ka.set(DKA::KA_TEL, "03-1234-5678");
  ka.set(DKA::KA_ZEINAME, sj("鈴木税理士"));
  ka.set(DKA::KA_KAISITUKI, std::int64_t{1});
  ka.set(DKA::KA_KAISIBI, std::int64_t{1});
  ka.set(DKA::KA_OWARITUKI, std::int64_t{12});
  ka.set(DKA::KA_OWARIBI, std::int64_t{31});
  for (int n = 1; n <= DKA::kBlueLines; ++n) ka.set(DKA::KA_AOIRO_GAK.at(n), std::int64_t{n * 1000});
  ka.set(DKA::KA_AOIRO_KMK.at(8), sj("租税公課"));
  ka.set(DKA::KA_AOIRO_KMK.at(36), sj("貸倒引当金戻入"));   // 14 bytes: 12 printed
  ka.set(DKA::KA_AOIRO_SEIZO, std::int64_t{500});
  for (int n = 1; n <= 15; ++n) ka.set(DKA::KA_T_URIAGE.at(n), std::int64_t{n * 100});
  ka.set(DKA::KA_K_KESSAN.at(2), std::int64_t{55000});
  ka.set(DKA::KA_A_GAKU.at(4), std::int64_t{650000});
  ka.set(DKA::KA_SN_NAME.at(1), sj("山田　花子"));
  ka.set(DKA::KA_SN_ZOKUGARA.at(1), sj("妻"));
  ka.set(DKA::KA_SN_KYUYO.at(1), std::int64_t{1200000});
  ka.set(DKA::KA_SN_SYOYO.at(1), std::int64_t{300000});
  ka.set(DKA::KA_SN_KYUYO.at(5), std::int64_t{999});   // a stale total row: never printed
  ka.set(DKA::KA_K_NAME.at(6), sj("その他"));
  ka.set(DKA::KA_K_KYUYO.at(6), std::int64_t{400000});
  ka.set(DKA::KA_G_GENKANM.at(1), sj("店舗"));
  ka.set(DKA::KA_G_SYUTOKUGAK.at(1), std::int64_t{3000000});
  ka.set(DKA::KA_G_SYORIT.at(1), Decimal::from_scaled(34, 3));
  ka.set(DKA::KA_G_SYOKIKAN.at(1), std::int64_t{12});
  ka.set(DKA::KA_G_HUTU.at(1), std::int64_t{102000});
  ka.set(DKA::KA_R_NAME.at(1), sj("山田信用金庫"));
  ka.set(DKA::KA_R_KEIHI.at(1), std::int64_t{20000});
  ka.set(DKA::KA_C_NAME.at(1), sj("佐藤不動産"));
  ka.set(DKA::KA_C_BUKEN.at(1), sj("店舗兼倉庫（本町）"));   // 18 bytes: 14 on page 3, 10 on page 2
  ka.set(DKA::KA_C_KEIHI.at(1), std::int64_t{600000});
  ka.set(DKA::KA_T_TOKUSYU.at(1), sj("特になし"));
  ka.set(DKA::KA_TS_KAMOKU.at(1), sj("現金"));
  ka.set(DKA::KA_TS_KIMATU.at(1), std::int64_t{-50000});
  ka.set(DKA::KA_S_KAMOKU.at(1), sj("期首原材料棚卸高"));
  ka.set(DKA::KA_S_KAMOKU.at(24), sj("製品製造原価"));
  ka.set(DKA::KA_S_KISYU.at(24), std::int64_t{500});
  for (int n = 1; n <= DKA::kIncomeLines; ++n) ka.set(DKA::KA_SIWAKE_GAK.at(n), std::int64_t{n * 10});
  ka.set(DKA::KA_SIWAKE_KMK.at(11), sj("給料賃金"));
  ka.set(DKA::KA_U_NAME.at(1), sj("得意先Ａ"));
  ka.set(DKA::KA_U_URIAGEGAK.at(1), std::int64_t{1000});
  ka.set(DKA::KA_U_KENSU, std::int64_t{5});
  ka.set(DKA::KA_U_SONOTA, std::int64_t{20000});
  ka.set(DKA::KA_SK_NAME.at(4), sj("従業員一郎"));
  ka.set(DKA::KA_SK_KIKANA.at(4), std::int64_t{4});
  ka.set(DKA::KA_SK_KIKANB.at(4), std::int64_t{12});
  ka.set(DKA::KA_SK_KYUYO.at(4), std::int64_t{2400000});
  ka.set(DKA::KA_SK_KYUYO.at(1), std::int64_t{9000000});   // the proprietor: never printed or added
  ka.set(DKA::KA_SK_NINZU, std::int64_t{3});
  ka.set(DKA::KA_G_NAME.at(1), sj("外注先"));
  ka.set(DKA::KA_G_GAKU.at(1), std::int64_t{70000});
  ka.set(DKA::KA_KS_NAME.at(3), sj("倒産商事"));
  ka.set(DKA::KA_KS_YMD.at(3), std::int64_t{200310});
  ka.set(DKA::KA_KS_GAK.at(3), std::int64_t{-3000});
  ka.set(DKA::KA_ST_TOKUSYU.at(1), sj("本年は店舗を改装した。"));
  return ka;
}

print::Job all_pages(const DKA::Rec& ka, std::optional<std::int64_t> limit) {
  print::Job job{"PRTA4L", {}, {}};
  auto add = [&](std::string_view form, std::string_view group, std::string_view rec) {
    job.records.push_back({std::string(form), std::string(group), std::string(rec), {}});
  };
  add(HRB150A::kForm, HRB150A::kGroup, blue_page_1(ka).view());
  add(HRB150B::kForm, HRB150B::kGroup, blue_page_2(ka, limit).view());
  add(HRB150C::kForm, HRB150C::kGroup, blue_page_3(ka).view());
  add(HRB150D::kForm, HRB150D::kGroup, blue_page_4(ka).view());
  add(HRB150E::kForm, HRB150E::kGroup, income_page_1(ka).view());
  add(HRB150F::kForm, HRB150F::kGroup, income_page_2(ka).view());
  return job;
}

TEST(StatementPrint, EveryPageRecordIsItsLayoutsRecordAndEveryFieldPrints) {
  auto check = [](std::string_view form, std::string_view group, std::size_t size, std::span<const files::FieldInfo> f) {
    EXPECT_EQ(print::check_record(layouts().get(std::string(form)), group, size, f, true), std::vector<std::string>{})
        << form;
  };
  check(HRB150A::kForm, HRB150A::kGroup, HRB150A::kSize, HRB150A::kFields);
  check(HRB150B::kForm, HRB150B::kGroup, HRB150B::kSize, HRB150B::kFields);
  check(HRB150C::kForm, HRB150C::kGroup, HRB150C::kSize, HRB150C::kFields);
  check(HRB150D::kForm, HRB150D::kGroup, HRB150D::kSize, HRB150D::kFields);
  check(HRB150E::kForm, HRB150E::kGroup, HRB150E::kSize, HRB150E::kFields);
  check(HRB150F::kForm, HRB150F::kGroup, HRB150F::kSize, HRB150F::kFields);
}

TEST(StatementPrint, AFilledRecordPrintsAsTheGoldenTextSays) {
  const auto r = print::check_golden(print::golden_text(all_pages(filled(), 650'000), layouts()),
                                     HRB_TEST_DATA_DIR "/statement_pages.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

TEST(StatementPrint, AnEmptyRecordPrintsBlanksAndZerosAndTheProposedLimit) {
  const DKA::Rec ka = DKA::initialize();
  const HRB150B::Rec p2 = blue_page_2(ka, std::nullopt);
  EXPECT_EQ(bytes(p2.view(), 936, 6), "555555");               // no limit saved: the one proposed, 55万円
  EXPECT_EQ(bytes(blue_page_2(ka, 0).view(), 936, 6), "000000");   // a limit of 0 typed stays 0
  EXPECT_EQ(bytes(p2.view(), 0, 11), "0000000000@");
  const HRB150F::Rec f = income_page_2(ka);
  EXPECT_EQ(bytes(f.view(), 831, 5), "     ");                  // months worked: none
  EXPECT_EQ(bytes(f.view(), 91 * 8 + 48, 7), "000000@");         // depreciation totals zero
  EXPECT_EQ(bytes(blue_page_1(ka).view(), 0, 4), sj("　　"));
}

// A sum or a stored amount wider than its print field prints the overflow mark, never its low
// digits; what fits prints with its sign.
TEST(StatementPrint, WhatAFieldCannotHoldIsMarkedAndSignsStayWithTheirFigures) {
  struct Case {
    const char* what;
    std::function<void(DKA::Rec&)> fill;
    std::function<std::string(const DKA::Rec&)> field;
    std::string want;
  };
  const Case cases[] = {
      {"line 3 with the manufacturing cost past nine digits",
       [](DKA::Rec& ka) {
         ka.set(DKA::KA_AOIRO_GAK.at(3), std::int64_t{600'000'000});
         ka.set(DKA::KA_AOIRO_SEIZO, std::int64_t{500'000'000});
       },
       [](const DKA::Rec& ka) { return bytes(blue_page_1(ka).view(), 386, 9); }, "*********"},
      {"a negative manufacturing cost lowers line 3",
       [](DKA::Rec& ka) {
         ka.set(DKA::KA_AOIRO_GAK.at(3), std::int64_t{100});
         ka.set(DKA::KA_AOIRO_SEIZO, std::int64_t{-300});
       },
       [](const DKA::Rec& ka) { return bytes(blue_page_1(ka).view(), 386, 9); }, "00000020P"},
      {"line 6 of the income statement with its manufacturing cost",
       [](DKA::Rec& ka) {
         ka.set(DKA::KA_SIWAKE_GAK.at(6), std::int64_t{500'000});
         ka.set(DKA::KA_SIWAKE_SEIZO, std::int64_t{-600'000});
       },
       [](const DKA::Rec& ka) { return bytes(income_page_1(ka).view(), 324 + 71 * 5, 9); }, "00010000P"},
      {"a balance of eleven digits on the nine-digit balance sheet",
       [](DKA::Rec& ka) { ka.set(DKA::KA_TS_KIMATU.at(1), std::int64_t{12'345'678'901}); },
       [](const DKA::Rec& ka) { return bytes(blue_page_4(ka).view(), 14, 9); }, "*********"},
      {"a negative balance",
       [](DKA::Rec& ka) { ka.set(DKA::KA_TF_KISYU.at(2), std::int64_t{-50'000}); },
       [](const DKA::Rec& ka) { return bytes(blue_page_4(ka).view(), 87 + 46, 9); }, "00005000P"},
      {"family salaries whose total passes eight digits",
       [](DKA::Rec& ka) {
         ka.set(DKA::KA_SN_KYUYO.at(1), std::int64_t{60'000'000});
         ka.set(DKA::KA_SN_KYUYO.at(2), std::int64_t{50'000'000});
       },
       [](const DKA::Rec& ka) { return bytes(blue_page_2(ka, std::nullopt).view(), 498, 8); }, "********"},
      {"a row total of +300 and -500",
       [](DKA::Rec& ka) {
         ka.set(DKA::KA_K_KYUYO.at(2), std::int64_t{300});
         ka.set(DKA::KA_K_SYOYO.at(2), std::int64_t{-500});
       },
       [](const DKA::Rec& ka) { return bytes(blue_page_2(ka, std::nullopt).view(), 633 + 35, 8); }, "0000020P"},
      {"an annual pay of nine digits in the eight-digit wages column",
       [](DKA::Rec& ka) { ka.set(DKA::KA_SK_KYUYO.at(5), std::int64_t{123'456'789}); },
       [](const DKA::Rec& ka) { return bytes(income_page_2(ka).view(), 1319, 8); }, "********"},
      {"depreciation totals past seven digits",
       [](DKA::Rec& ka) {
         for (int i = 1; i <= 30; ++i) ka.set(DKA::KA_G_HUTU.at(i), std::int64_t{400'000});
       },
       [](const DKA::Rec& ka) { return bytes(blue_page_3(ka).view(), 90 * 8 + 48, 7); }, "*******"},
      {"a detail total of ten digits",
       [](DKA::Rec& ka) {
         ka.set(DKA::KA_U_SONOTA, std::int64_t{999'999'999});
         ka.set(DKA::KA_U_URIAGEGAK.at(1), std::int64_t{1});
       },
       [](const DKA::Rec& ka) { return bytes(income_page_1(ka).view(), 968, 9); }, "*********"},
  };
  for (const Case& c : cases) {
    DKA::Rec ka = DKA::initialize();
    c.fill(ka);
    EXPECT_EQ(c.field(ka), c.want) << c.what;
  }
}

TEST(StatementPrint, TotalsComeFromThePersonRowsAndTheEmployeesOnly) {
  const DKA::Rec ka = filled();
  const HRB150B::Rec p2 = blue_page_2(ka, 650'000);
  EXPECT_EQ(bytes(p2.view(), 498, 8), "0120000@");   // the stored total row (999) is not printed
  EXPECT_EQ(bytes(p2.view(), 514, 8), "0150000@");
  EXPECT_EQ(bytes(p2.view(), 936, 6), "656565");
  const HRB150F::Rec f = income_page_2(ka);
  EXPECT_EQ(bytes(f.view(), 1704, 8), "0240000@");   // entry 4 only: the proprietor's pay is left out
  EXPECT_EQ(bytes(f.view(), 1600, 3), "003");
  EXPECT_EQ(bytes(f.view(), 1187, 5), "   4 ");
  EXPECT_EQ(bytes(f.view(), 1231, 5), "  12 ");
}

TEST(StatementPrint, BadDebtDatesGoToTheirOwnFieldsAndEntryThreeIsMonthDayYear) {
  DKA::Rec ka = DKA::initialize();
  ka.set(DKA::KA_KS_YMD.at(1), std::int64_t{200310});
  ka.set(DKA::KA_KS_YMD.at(3), std::int64_t{200310});
  const HRB150F::Rec f = income_page_2(ka);
  EXPECT_EQ(bytes(f.view(), 894, 6), "200310");
  EXPECT_EQ(bytes(f.view(), 1146, 6), "031020");
  // On paper all three entries read year, month, day.
  const std::string text = print::golden_text(print::Job{"PRTFILE", {{"HRB150F", "ALLF", f.str(), {}}}, {}}, layouts());
  EXPECT_NE(text.find(to_utf8(sj("貸倒年3")) + " = 20"), std::string::npos) << text;
  EXPECT_NE(text.find(to_utf8(sj("貸倒月3")) + " = 3"), std::string::npos) << text;
}

// The depreciation rows: the first eight entries in use wherever they stand, or the reference
// to the schedule and the count; the totals always over all 30 entries.
TEST(StatementPrint, DepreciationRowsListTheEntriesInUseOrReferToTheSchedule) {
  DKA::Rec ka = DKA::initialize();
  for (const int i : {1, 2, 12}) {
    ka.set(DKA::KA_G_GENKANM.at(i), sj("資産") + std::to_string(i));
    ka.set(DKA::KA_G_SYUTOKUGAK.at(i), std::int64_t{1000 * i});
    ka.set(DKA::KA_G_GOKEI.at(i), std::int64_t{i});
  }
  HRB150C::Rec p3 = blue_page_3(ka);
  EXPECT_EQ(text::rtrim(p3.get(HRB150C::GENKANM.at(3))), sj("資産12"));   // entry 12 moved up to row 3
  EXPECT_EQ(bytes(p3.view(), 90 * 8 + 62, 7), "000001E");                  // 1 + 2 + 12
  for (int i = 3; i <= 11; ++i) ka.set(DKA::KA_G_SYUTOKUGAK.at(i), std::int64_t{10});
  p3 = blue_page_3(ka);
  EXPECT_EQ(text::rtrim(p3.get(HRB150C::GENKANM.at(1))), sj("計算書参照"));
  EXPECT_EQ(text::rtrim(p3.get(HRB150C::GENKANM.at(2))), sj("件数  12件"));
  EXPECT_EQ(bytes(p3.view(), 19, 9), "00000000@");                         // no asset one by one
  const HRB150F::Rec f = income_page_2(ka);
  EXPECT_EQ(text::rtrim(f.get(HRB150F::GENKANM.at(2))), sj("件数  12件"));
  EXPECT_EQ(bytes(f.view(), 91 * 8 + 62, 7), "000001E");
}

TEST(StatementPrint, TextsAreCutOnACharacterAndErasTurnFullWidth) {
  const DKA::Rec ka = filled();
  const HRB150A::Rec p1 = blue_page_1(ka);
  EXPECT_EQ(bytes(p1.view(), 282, 4), sj("Ｒ　"));             // a half-width era in full width
  EXPECT_EQ(bytes(p1.view(), 365, 12), sj("貸倒引当金戻"));      // line 36: its first 12 bytes
  EXPECT_EQ(bytes(p1.view(), 102, 16), text::fit(sj("小売業"), 16));
  const HRB150F::Rec f = income_page_2(ka);
  EXPECT_EQ(bytes(f.view(), 1534, 10), sj("店舗兼倉庫"));
  const HRB150C::Rec p3 = blue_page_3(ka);
  EXPECT_EQ(bytes(p3.view(), 1114 + 89, 14), sj("店舗兼倉庫（本"));
  EXPECT_EQ(bytes(income_page_1(ka).view(), 62, 4), sj("昭和"));   // the birth era as stored
  // Page 4: a liabilities name takes its first 14 bytes, row 22 (the income before the special
  // deduction, whose caption the layout draws) as every other.
  DKA::Rec named = ka;
  named.set(DKA::KA_TF_KAMOKU.at(22), sj("青色申告特別控除前所得"));
  EXPECT_EQ(bytes(blue_page_4(named).view(), 87 * 21, 14), sj("青色申告特別控"));
}

}  // namespace
}  // namespace hrb::hrb150
