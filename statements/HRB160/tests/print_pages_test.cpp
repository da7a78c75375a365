// The six printed pages of the real-estate statements: each record against its layout, a filled
// statement record against a golden text, and the rules a figure could get wrong: the totals
// worked out from the lines, the overflow mark where a field of the printed form would cut, the
// first eight assets in use or the reference with the count, the fifth loan left out, the
// tenant's and the payee's name under 氏名.
#include <gtest/gtest.h>

#include <string>

#include "runtime/print/check.h"
#include "runtime/print/golden.h"
#include "runtime/print/layout.h"
#include "runtime/text/text.h"
#include "statements/HRB160/print_pages.h"

namespace hrb::hrb160 {
namespace {

using R = DKA160;

print::Registry& layouts() {
  static print::Registry reg{{HRB_SOURCE_DIR "/layouts"}};
  return reg;
}

R::Rec filled() {
  R::Rec ka = R::initialize();
  ka.set(R::KA_NENGO, sj("令和"));
  ka.set(R::KA_NENDO, std::int64_t{6});
  ka.set(R::KA_SNENGO, sj("ﾚｲﾜ"));
  ka.set(R::KA_SAKUSEIBI, std::int64_t{70310});
  ka.set(R::KA_ADR1, sj("東京都世田谷区北沢１－２－３"));
  ka.set(R::KA_KANA, sj("ﾔﾏﾀﾞ ﾀﾛｳ"));
  ka.set(R::KA_NAME, sj("山田　太郎"));
  ka.set(R::KA_SYOKU, sj("不動産貸付業"));
  ka.set(R::KA_TEL, "03-1111-2222");
  ka.set(R::KA_BNENGO, sj("昭和"));
  ka.set(R::KA_BIRTHYMD, std::int64_t{450101});
  ka.set(R::KA_ZEINAME, sj("佐藤税理士"));
  ka.set(R::KA_JMM, std::int64_t{1});
  ka.set(R::KA_JDD, std::int64_t{1});
  ka.set(R::KA_IMM, std::int64_t{12});
  ka.set(R::KA_IDD, std::int64_t{31});
  const std::int64_t blue[] = {0, 1'000'000, 200'000, 50'000, 9, 100'000, 50'000, 50'000, 50'000, 50'000,
                               50'000, 10'000, 10'000, 10'000, 5'000, 5'000, 5'000, 5'000, 9, 9, 100'000, 9, 650'000, 9};
  for (int n = 1; n <= R::kLines; ++n) ka.set(R::KA_AOIRO_GAK.at(n), blue[n]);   // 9: stale totals
  ka.set(R::KA_AOIRO_KNM.at(3), sj("更新料等"));
  ka.set(R::KA_AOIRO_KNM.at(5), sj("租税公課"));
  ka.set(R::KA_AOIRO_KNM.at(16), sj("雑費"));
  for (int n = 1; n <= R::kLines; ++n) ka.set(R::KA_SIWAKE_GAK.at(n), std::int64_t{n * 1000});
  ka.set(R::KA_SIWAKE_KNM.at(4), sj("駐車場収入"));
  ka.set(R::KA_SIWAKE_KNM.at(7), sj("給料賃金"));
  // The tenants: the record keeps the name in ...CHINADR, the address in ...CHINNAME.
  ka.set(R::KA_U_SYAKUYA.at(1), sj("貸家"));
  ka.set(R::KA_U_SYOZAI.at(1), sj("世田谷区北沢"));
  ka.set(R::KA_U_CHINADR.at(1), sj("鈴木一郎"));
  ka.set(R::KA_U_CHINNAME.at(1), sj("世田谷区代田"));
  ka.set(R::KA_U_KIKANJIYY.at(1), std::int64_t{3});
  ka.set(R::KA_U_KIKANJIMM.at(1), std::int64_t{4});
  ka.set(R::KA_U_KIKANIYY.at(1), std::int64_t{12});
  ka.set(R::KA_U_KIKANIMM.at(1), std::int64_t{11});
  ka.set(R::KA_U_MENSEKI.at(1), std::int64_t{85});
  ka.set(R::KA_U_MONGAKU.at(1), std::int64_t{100'000});
  ka.set(R::KA_U_NENGAKU.at(1), std::int64_t{1'200'000});
  ka.set(R::KA_U_REIKIN.at(1), std::int64_t{200'000});
  ka.set(R::KA_U_HOSHOKIN.at(1), std::int64_t{-300'000});
  ka.set(R::KA_U_CHINADR.at(20), sj("最後の人"));
  ka.set(R::KA_SU_CHINADR.at(2), sj("田中花子"));
  ka.set(R::KA_SU_KIKANJIMM.at(2), std::int64_t{3});
  ka.set(R::KA_SU_NENGAKU.at(2), std::int64_t{600'000});
  ka.set(R::KA_G_GENKANM.at(1), sj("アパート"));
  ka.set(R::KA_G_SYUTOKUYY.at(1), std::int64_t{0});
  ka.set(R::KA_G_SYUTOKUMM.at(1), std::int64_t{5});
  ka.set(R::KA_G_SYUTOKUGAK.at(1), std::int64_t{30'000'000});
  ka.set(R::KA_G_SYOKIKAN.at(1), std::int64_t{6});
  ka.set(R::KA_G_SYORIT.at(1), *Decimal::parse("0.034"));
  ka.set(R::KA_G_HUTU.at(1), std::int64_t{510'000});
  ka.set(R::KA_G_WARIA.at(1), std::int64_t{100});
  ka.set(R::KA_G_KEIHI.at(1), std::int64_t{510'000});
  ka.set(R::KA_G_HUTU.at(25), std::int64_t{1});   // beyond the first eight rows: in the totals
  ka.set(R::KA_K_ADDR.at(1), sj("みずほ銀行"));   // ...ADDR: the payee's name
  ka.set(R::KA_K_SNAME.at(1), sj("千代田区"));
  ka.set(R::KA_K_RISI.at(1), std::int64_t{120'000});
  ka.set(R::KA_K_RISI.at(5), std::int64_t{999});   // neither printed nor totalled
  ka.set(R::KA_SN_NAME, sj("山田花子"));
  ka.set(R::KA_SN_KYUYO, std::int64_t{1'200'000});
  ka.set(R::KA_SN_SYOYO, std::int64_t{300'000});
  ka.set(R::KA_K_NAME.at(1), sj("管理人　一郎"));
  ka.set(R::KA_K_KYUYO.at(1), std::int64_t{500'000});
  ka.set(R::KA_K_SONOTA, std::int64_t{2});
  ka.set(R::KA_K_SONOTA_KYUYO, std::int64_t{100'000});
  ka.set(R::KA_TS_KAMOKU.at(1), sj("現金"));
  ka.set(R::KA_TS_KISYU.at(1), std::int64_t{100'000});
  ka.set(R::KA_TS_KIMATU.at(1), std::int64_t{250'000});
  ka.set(R::KA_TS_KIMATU.at(23), std::int64_t{7});   // a stale total: the page sums lines 1-22
  ka.set(R::KA_TF_KIMATU.at(22), std::int64_t{750'000});
  ka.set(R::KA_T_TOKUSYU.at(23), sj("最終行"));
  ka.set(R::KA_SK_ADDR.at(1), sj("信用金庫"));
  ka.set(R::KA_SK_SISAN.at(1), sj("土地"));
  ka.set(R::KA_SK_TOCHI.at(1), std::int64_t{20'000'000});
  ka.set(R::KA_S_ADDR.at(1), sj("工務店"));
  ka.set(R::KA_S_YMD.at(1), std::int64_t{60815});
  ka.set(R::KA_S_GAK.at(1), std::int64_t{80'000});
  ka.set(R::KA_C_ADDR.at(1), sj("地主"));
  ka.set(R::KA_C_CHINSYAKU.at(1), std::int64_t{240'000});
  ka.set(R::KA_ST_TOKUSYU.at(2), sj("二行目の特殊事情"));
  return ka;
}

// The bytes of a zoned field as printed (the overflow mark is not a number).
template <class Rec>
std::string raw(const Rec& p, const files::Zoned& f) {
  return std::string(p.view().substr(f.off, f.digits));
}
template <class Rec>
std::string txt(const Rec& p, const files::X& f) {
  return to_utf8(text::rtrim(p.get(f)));
}

TEST(RealEstatePrint, EveryPageRecordIsItsLayoutsRecordAndEveryFieldPrints) {
  EXPECT_EQ(print::check_record(layouts().get("HRB160A"), HRB160A::kGroup, HRB160A::kSize, HRB160A::kFields, true),
            std::vector<std::string>{});
  EXPECT_EQ(print::check_record(layouts().get("HRB160B"), HRB160B::kGroup, HRB160B::kSize, HRB160B::kFields, true),
            std::vector<std::string>{});
  EXPECT_EQ(print::check_record(layouts().get("HRB160C"), HRB160C::kGroup, HRB160C::kSize, HRB160C::kFields, true),
            std::vector<std::string>{});
  EXPECT_EQ(print::check_record(layouts().get("HRB160D"), HRB160D::kGroup, HRB160D::kSize, HRB160D::kFields, true),
            std::vector<std::string>{});
  EXPECT_EQ(print::check_record(layouts().get("HRB160E"), HRB160E::kGroup, HRB160E::kSize, HRB160E::kFields, true),
            std::vector<std::string>{});
  EXPECT_EQ(print::check_record(layouts().get("HRB160F"), HRB160F::kGroup, HRB160F::kSize, HRB160F::kFields, true),
            std::vector<std::string>{});
}

TEST(RealEstatePrint, AFilledRecordPrintsAsTheGoldenTextSays) {
  const R::Rec ka = filled();
  print::Job job{"PRTA4L",
                 {{"HRB160A", "SCREEN", std::string(blue_page_1(ka).view()), {}},
                  {"HRB160B", "ALLF", std::string(blue_page_2(ka).view()), {}},
                  {"HRB160C", "ALLF", std::string(blue_page_3(ka).view()), {}},
                  {"HRB160D", "ALLF", std::string(blue_page_4(ka).view()), {}},
                  {"HRB160E", "ALLF", std::string(income_page_1(ka).view()), {}},
                  {"HRB160F", "ALLF", std::string(income_page_2(ka).view()), {}}},
                 {}};
  const auto r = print::check_golden(print::golden_text(job, layouts()), HRB_TEST_DATA_DIR "/real_estate_pages.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

// The blue page 1's totals from the lines, not the stored ones; the era full-width.
TEST(RealEstatePrint, TheProfitAndLossTotalsAreWorkedOutFromTheLines) {
  const HRB160A::Rec p = blue_page_1(filled());
  const struct { int line; std::int64_t amount; } totals[] = {
      {4, 1'250'000}, {18, 400'000}, {19, 850'000}, {21, 750'000}, {23, 100'000}};
  for (const auto& t : totals) EXPECT_EQ(p.get_int(HRB160A::GAK[t.line - 1]), t.amount) << t.line;
  EXPECT_EQ(to_utf8(p.get(HRB160A::SNENGO)), "レイ");
  EXPECT_EQ(txt(p, HRB160A::KNM[0]), "更新料等");
  // Income-and-expense: row r holds line r + 2; 5, 6, 18, 19, 20, 23 from the lines.
  const HRB160E::Rec e = income_page_1(filled());
  EXPECT_EQ(e.get_int(HRB160E::GAK[5 - 3]), 2000 + 3000 + 4000);
  EXPECT_EQ(e.get_int(HRB160E::GAK[23 - 3]), (1000 + 9000) - (7000 + 8000 + 9000 + 10000 + 11000) -
                                                 (12000 + 13000 + 14000 + 15000 + 16000 + 17000) - 21000);
  EXPECT_EQ(txt(e, HRB160E::KNM[0]), "駐車場収入");
}

// Where a field of the printed form would cut, the overflow mark; the period texts; the
// tenant's name under 氏名 and row 20 where the record has it.
TEST(RealEstatePrint, RentalRowsMarkWhatTheyCannotHoldAndKeepTheirPlaces) {
  R::Rec ka = filled();
  ka.set(R::KA_U_REIKIN.at(2), std::int64_t{123'456'789});   // 9 digits into 8
  ka.set(R::KA_U_MENSEKI.at(2), std::int64_t{12'345});         // 5 digits into 4
  const HRB160B::Rec p = blue_page_2(ka);
  using P = HRB160B;
  EXPECT_EQ(raw(p, P::REIKIN.at(2)), "********");
  EXPECT_EQ(raw(p, P::MENSEKI.at(2)), "****");
  EXPECT_EQ(raw(p, P::REIKIN.at(21)), "********");   // the total too
  EXPECT_EQ(p.get(P::KIKANJI.at(1)), " 3. 4");
  EXPECT_EQ(p.get(P::KIKANI.at(1)), "12.11");
  EXPECT_EQ(txt(p, P::TENANT_NAME.at(1)), "鈴木一郎");
  EXPECT_EQ(txt(p, P::TENANT_ADDR.at(1)), "世田谷区代田");
  EXPECT_EQ(txt(p, P::TENANT_NAME.at(20)), "最後の人");
  EXPECT_EQ(p.get_int(P::HOSHOKIN.at(21)), -300'000);
  EXPECT_EQ(p.get(P::KIKANJI.at(3)), "     ");
  const HRB160E::Rec e = income_page_1(ka);
  EXPECT_EQ(e.get(HRB160E::KIKANJI.at(2)), "  . 3");
  EXPECT_EQ(e.get_int(HRB160E::NENGAKU.at(21)), 600'000);
}

// The depreciation rows: the entries in use one a row (nine or more: the reference and the
// count), the totals of all 30; loans 1-4 and their total, the fifth left out; the payee's name
// under 氏名.
TEST(RealEstatePrint, DepreciationAndLoansListWhatThePagesHold) {
  R::Rec ka = filled();
  HRB160C::Rec p = blue_page_3(ka);
  using P = HRB160C;
  EXPECT_EQ(txt(p, P::GENKANM.at(1)), "アパート");
  EXPECT_EQ(p.get(P::SYUTOKUYM.at(1)), "  . 5");
  EXPECT_EQ(p.get(P::SYOKIKAN.at(1)), " 6/12");
  EXPECT_EQ(p.get_int(P::HUTU.at(9)), 510'001);
  EXPECT_EQ(txt(p, P::GENKANM.at(2)), "");                 // entry 25 is the second in use
  EXPECT_EQ(p.get_int(P::HUTU.at(2)), 1);
  EXPECT_EQ(txt(p, P::K_NAME[0]), "みずほ銀行");
  EXPECT_EQ(txt(p, P::K_ADDR[0]), "千代田区");
  EXPECT_EQ(p.get_int(P::K_RISI[4]), 120'000);
  EXPECT_EQ(p.get_int(P::SJ_GOKEI), 1'500'000);
  EXPECT_EQ(p.get_int(P::W_GOKEI[2]), 100'000);
  for (int i = 2; i <= 10; ++i) ka.set(R::KA_G_SYUTOKUGAK.at(i), std::int64_t{i});
  p = blue_page_3(ka);
  EXPECT_EQ(txt(p, P::GENKANM.at(1)), "計算書参照");
  EXPECT_EQ(txt(p, P::GENKANM.at(2)), "件数  11件");
  EXPECT_EQ(p.get_int(P::SYUTOKUGAK.at(1)), 0);
  EXPECT_EQ(p.get_int(P::HUTU.at(9)), 510'001);
  // The income-and-expense page 2: the same rows; the wages' totals row; loans with the assets.
  const HRB160F::Rec f = income_page_2(filled());
  EXPECT_EQ(txt(f, HRB160F::GENKANM.at(1)), "アパート");
  EXPECT_EQ(f.get_int(HRB160F::W_KYUYO[3]), 600'000);
  EXPECT_EQ(f.get_int(HRB160F::W_GOKEI[3]), 600'000);
  EXPECT_EQ(f.get_int(HRB160F::SK_TOCHI[4]), 20'000'000);
  EXPECT_EQ(txt(f, HRB160F::SK_NAME[0]), "信用金庫");
  EXPECT_EQ(txt(f, HRB160F::S_NAME[0]), "工務店");
  EXPECT_EQ(f.get_int(HRB160F::S_MM[0]), 8);
  EXPECT_EQ(txt(f, HRB160F::ST_TOKUSYU[1]), "二行目の特殊事情");
  // Page 4: the totals of lines 1-22, whatever line 23 holds; the 23rd text line.
  const HRB160D::Rec d = blue_page_4(filled());
  EXPECT_EQ(d.get_int(HRB160D::KIMATU_L.at(23)), 250'000);
  EXPECT_EQ(d.get_int(HRB160D::KIMATU_R.at(23)), 750'000);
  EXPECT_EQ(txt(d, HRB160D::TOKUSYU.at(23)), "最終行");
}

// Page 4 carries the era as the record holds it, where the covers print it full-width, and the
// liabilities' name of row 22 as well (the sheet shows the form's caption there).
TEST(RealEstatePrint, ThePageFourEraAsStoredAndRowTwentyTwosName) {
  R::Rec ka = filled();
  ka.set(R::KA_NENGO, sj("ﾚｲﾜ"));
  ka.set(R::KA_TF_KAMOKU.at(22), sj("控除前の所得"));
  EXPECT_EQ(to_utf8(blue_page_1(ka).get(HRB160A::NENGO)), "レイ");
  const HRB160D::Rec d = blue_page_4(ka);
  EXPECT_EQ(to_utf8(d.get(HRB160D::NENGO)), "ﾚｲﾜ ");
  EXPECT_EQ(txt(d, HRB160D::KAMOKU_R.at(22)), "控除前の所得");
}

}  // namespace
}  // namespace hrb::hrb160
