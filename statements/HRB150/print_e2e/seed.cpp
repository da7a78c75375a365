// E2E150PRINT: a screen of the print scenarios only, never part of an installation.  The
// scenarios open it on the company they have just created through the setup menu: it writes a
// statement record "1" of known content (cover, both profit and losses, schedules, nine assets)
// and the company's special-deduction limit, through the file layer; then it closes itself.
#include <cstdint>
#include <vector>

#include "common/records/dka.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "statements/HRB150/deduction_limit.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

// Builds the record in memory from DKA::initialize(), so whatever is not set below keeps its
// initial content. The computed lines are written out by hand, since the totals functions are not
// run here: changing an amount means changing the lines that depend on it as well.
DKA::Rec statement() {
  DKA::Rec ka = DKA::initialize();
  ka.set(DKA::KA_NENGOU, sj("令和"));
  ka.set(DKA::KA_NENDO, std::int64_t{6});
  ka.set(DKA::KA_SAKNENGO, sj("令和"));
  ka.set(DKA::KA_SAKUSEIBI, std::int64_t{70310});
  ka.set(DKA::KA_ADR1, sj("東京都千代田区丸の内１－１－１"));
  ka.set(DKA::KA_ADR2, sj("丸の内ビル２階"));
  ka.set(DKA::KA_BSDNENGO, sj("昭和"));
  ka.set(DKA::KA_BSDYY, std::int64_t{50});
  ka.set(DKA::KA_BSDMM, std::int64_t{4});
  ka.set(DKA::KA_BSDDD, std::int64_t{1});
  ka.set(DKA::KA_KANA, sj("ﾔﾏﾀﾞ ﾀﾛｳ"));
  ka.set(DKA::KA_NAME, sj("山田　太郎"));
  ka.set(DKA::KA_GYOUSYU, sj("小売業"));
  ka.set(DKA::KA_YAGO, sj("山田商店"));
  ka.set(DKA::KA_TEL, "03-1234-5678");
  ka.set(DKA::KA_KAISITUKI, std::int64_t{1});
  ka.set(DKA::KA_KAISIBI, std::int64_t{1});
  ka.set(DKA::KA_OWARITUKI, std::int64_t{12});
  ka.set(DKA::KA_OWARIBI, std::int64_t{31});
  const char* expenses[] = {"租税公課", "荷造運賃", "水道光熱費", "旅費交通費", "通信費", "広告宣伝費", "接待交際費",
                            "損害保険料", "修繕費", "消耗品費", "減価償却費", "福利厚生費", "給料賃金", "外注工賃",
                            "利子割引料", "地代家賃", "貸倒金"};
  for (int n = 8; n < 8 + 17; ++n) ka.set(DKA::KA_AOIRO_KMK.at(n), sj(expenses[n - 8]));
  ka.set(DKA::KA_AOIRO_KMK.at(32), sj("雑費"));
  const std::int64_t blue[] = {12'000'000, 800'000, 6'000'000, 6'800'000, 900'000, 5'900'000, 6'100'000};
  for (int n = 1; n <= 7; ++n) ka.set(DKA::KA_AOIRO_GAK.at(n), blue[n - 1]);
  std::int64_t spent = 0;
  for (int n = 8; n <= 24; ++n) {
    ka.set(DKA::KA_AOIRO_GAK.at(n), std::int64_t{10'000 * n});
    spent += 10'000 * n;
  }
  ka.set(DKA::KA_AOIRO_GAK.at(33), spent);
  ka.set(DKA::KA_AOIRO_GAK.at(34), 6'100'000 - spent);
  ka.set(DKA::KA_AOIRO_GAK.at(46), 6'100'000 - spent);
  ka.set(DKA::KA_AOIRO_GAK.at(47), std::int64_t{650'000});
  ka.set(DKA::KA_AOIRO_GAK.at(48), 6'100'000 - spent - 650'000);
  ka.set(DKA::KA_AOIRO_SEIZO, std::int64_t{0});
  for (int m = 1; m <= 12; ++m) {
    ka.set(DKA::KA_T_URIAGE.at(m), std::int64_t{1'000'000});
    ka.set(DKA::KA_T_SIIRE.at(m), std::int64_t{500'000});
  }
  ka.set(DKA::KA_T_URIAGE.at(15), std::int64_t{12'000'000});
  ka.set(DKA::KA_T_SIIRE.at(15), std::int64_t{6'000'000});
  ka.set(DKA::KA_A_GAKU.at(2), 6'100'000 - spent);
  ka.set(DKA::KA_A_GAKU.at(3), std::int64_t{650'000});
  ka.set(DKA::KA_A_GAKU.at(4), std::int64_t{650'000});
  ka.set(DKA::KA_SN_NAME.at(1), sj("山田　花子"));
  ka.set(DKA::KA_SN_ZOKUGARA.at(1), sj("妻"));
  ka.set(DKA::KA_SN_AGE.at(1), std::int64_t{45});
  ka.set(DKA::KA_SN_TUKISU.at(1), std::int64_t{12});
  ka.set(DKA::KA_SN_KYUYO.at(1), std::int64_t{1'800'000});
  ka.set(DKA::KA_K_NAME.at(1), sj("佐藤　一郎"));
  ka.set(DKA::KA_K_AGE.at(1), std::int64_t{30});
  ka.set(DKA::KA_K_TUKISU.at(1), std::int64_t{12});
  ka.set(DKA::KA_K_KYUYO.at(1), std::int64_t{2'400'000});
  ka.set(DKA::KA_K_SYOYO.at(1), std::int64_t{300'000});
  for (int i = 1; i <= 9; ++i) {   // nine assets: page 3 refers to the schedule
    // Page 3 has eight asset rows and a totals row, so the ninth asset is the one that no longer
    // fits. The number at the end keeps the names apart.
    ka.set(DKA::KA_G_GENKANM.at(i), sj("備品") + std::to_string(i));
    ka.set(DKA::KA_G_SYUTOKUGAK.at(i), std::int64_t{300'000});
    ka.set(DKA::KA_G_GOKEI.at(i), std::int64_t{50'000});
    ka.set(DKA::KA_G_HUTU.at(i), std::int64_t{50'000});
    ka.set(DKA::KA_G_KEIHI.at(i), std::int64_t{50'000});
    // Cost less the year's depreciation: 300,000 - 50,000.
    ka.set(DKA::KA_G_ZANDAKA.at(i), std::int64_t{250'000});
  }
  ka.set(DKA::KA_R_NAME.at(1), sj("丸の内信用金庫"));
  ka.set(DKA::KA_R_ADDR.at(1), sj("千代田区丸の内"));
  ka.set(DKA::KA_R_KARIIRE.at(1), std::int64_t{5'000'000});
  ka.set(DKA::KA_R_RISI.at(1), std::int64_t{100'000});
  ka.set(DKA::KA_R_KEIHI.at(1), std::int64_t{100'000});
  ka.set(DKA::KA_C_NAME.at(1), sj("佐藤不動産"));
  ka.set(DKA::KA_C_ADDR.at(1), sj("千代田区神田"));
  ka.set(DKA::KA_C_BUKEN.at(1), sj("店舗"));
  ka.set(DKA::KA_C_CHINSYAKU.at(1), std::int64_t{1'200'000});
  ka.set(DKA::KA_C_WARIAI.at(1), std::int64_t{100});
  ka.set(DKA::KA_C_KEIHI.at(1), std::int64_t{1'200'000});
  ka.set(DKA::KA_T_TOKUSYU.at(1), sj("本年は店舗を改装した。"));
  ka.set(DKA::KA_TS_KAMOKU.at(1), sj("現金"));
  ka.set(DKA::KA_TS_KISYU.at(1), std::int64_t{300'000});
  // Eleven digits against the nine of TS_KIMATU on page 4, where 999,999,999 is the largest amount
  // that fits.
  ka.set(DKA::KA_TS_KIMATU.at(1), std::int64_t{12'345'678'901});   // too wide for the page: the mark
  ka.set(DKA::KA_TF_KAMOKU.at(1), sj("買掛金"));
  // The only negative amount set in this record.
  ka.set(DKA::KA_TF_KISYU.at(1), std::int64_t{-50'000});
  ka.set(DKA::KA_S_KAMOKU.at(1), sj("期首原材料棚卸高"));
  ka.set(DKA::KA_S_KAMOKU.at(24), sj("製品製造原価"));
  const char* income[] = {"租税公課", "荷造運賃", "水道光熱費", "旅費交通費", "通信費", "広告宣伝費"};
  for (int n = 17; n <= 22; ++n) ka.set(DKA::KA_SIWAKE_KMK.at(n), sj(income[n - 17]));
  const char* fixed[] = {"給料賃金", "外注工賃", "減価償却費", "貸倒金", "地代家賃", "利子割引料"};
  for (int n = 11; n <= 16; ++n) ka.set(DKA::KA_SIWAKE_KMK.at(n), sj(fixed[n - 11]));
  for (int n = 1; n <= DKA::kIncomeLines; ++n) ka.set(DKA::KA_SIWAKE_GAK.at(n), std::int64_t{1'000 * n});
  ka.set(DKA::KA_U_NAME.at(1), sj("得意先商事"));
  ka.set(DKA::KA_U_ADDR.at(1), sj("港区芝"));
  ka.set(DKA::KA_U_URIAGEGAK.at(1), std::int64_t{4'000'000});
  ka.set(DKA::KA_U_KENSU, std::int64_t{12});
  ka.set(DKA::KA_U_SONOTA, std::int64_t{8'000'000});
  ka.set(DKA::KA_SK_SEIBETU.at(1), sj("男"));
  ka.set(DKA::KA_SK_SYOKUMU1.at(1), sj("経営全般"));
  ka.set(DKA::KA_SK_KIKANA.at(1), std::int64_t{1});
  ka.set(DKA::KA_SK_KIKANB.at(1), std::int64_t{12});
  // Entry 4 is the employee of the wages schedule above, with the same age, pay and bonus; keep
  // the two in step.
  ka.set(DKA::KA_SK_NAME.at(4), sj("佐藤　一郎"));
  ka.set(DKA::KA_SK_SEIBETU.at(4), sj("男"));
  ka.set(DKA::KA_SK_AGE.at(4), std::int64_t{30});
  ka.set(DKA::KA_SK_SYOKUMU1.at(4), sj("販売"));
  ka.set(DKA::KA_SK_KIKANA.at(4), std::int64_t{4});
  ka.set(DKA::KA_SK_KIKANB.at(4), std::int64_t{12});
  ka.set(DKA::KA_SK_KYUYO.at(4), std::int64_t{2'400'000});
  ka.set(DKA::KA_SK_SYOYO.at(4), std::int64_t{300'000});
  ka.set(DKA::KA_SK_GENSEN.at(4), std::int64_t{60'000});
  ka.set(DKA::KA_G_NAME.at(1), sj("田中工業"));
  ka.set(DKA::KA_G_ADR.at(1), sj("江東区豊洲"));
  ka.set(DKA::KA_G_GAKU.at(1), std::int64_t{700'000});
  // Entries 1 and 2 stay as initialized, so the filled entry comes after unfilled ones.
  ka.set(DKA::KA_KS_NAME.at(3), sj("倒産商事"));
  ka.set(DKA::KA_KS_ADDR.at(3), sj("台東区上野"));
  ka.set(DKA::KA_KS_YMD.at(3), std::int64_t{61010});
  ka.set(DKA::KA_KS_JIYU.at(3), sj("破産"));
  ka.set(DKA::KA_KS_GAK.at(3), std::int64_t{80'000});
  ka.set(DKA::KA_ST_TOKUSYU.at(1), sj("本年は店舗を改装した。"));
  return ka;
}

// A form whose work is all done in its opened event: it needs no input, and by the time it closes
// both writes have been attempted.
class E2E150PRINT : public form::Program {
 public:
  explicit E2E150PRINT(form::Runtime& rt) : Program(rt, form::FormDef("E2E150PRINT", sj("テスト用決算データ"), {0, 0, 200, 100})) {
    on("E2E150PRINT-OPENED", [this] {
      // Writes a file content of exactly one record. The limit stored next is the 650,000 used in
      // the statement; page 2 prints it in ten thousands, as 65.
      fixture::write_file(DKA::decl(), "DKA ", std::vector<DKA::Rec>{statement()});
      // A limit not kept shows in the scenario as blank boxes on page 2.
      static_cast<void>(hrb150::write_deduction_limit(fixture::path_of(hrb150::kDeductionLimitId), 650'000));
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::E2E150PRINT>("E2E150PRINT"); }
