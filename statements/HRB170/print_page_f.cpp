// The builder of page 2 of the farm income-and-expense statement.  Written by print/page_f_fields.py from its
// field tables: edit the tables, not this file.
#include "statements/HRB170/print_fill.h"
#include "statements/HRB170/print_pages.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
using P = HRB170F;

}  // namespace

HRB170F::Rec farm_income_page_2(const DKA170::Rec& ka) {
  HRB170F::Rec p;
  p.initialize();
  // The entries in use, one a row; more than nine: the reference to the schedule with the count.
  statements::depreciation_rows<kDepreciationPrint, P>(p, ka);
  p.set(P::IK_HOUHOU_1, ka.get(R::KA_IK_HOUHOU.at(1)));
  p.set(P::IK_NAME_1, ka.get(R::KA_IK_NAME.at(1)));
  put(p, P::IK_KURIKOSI_1, ka.get_int(R::KA_IK_KURIKOSI.at(1)));
  put(p, P::IK_SYUBYO_1, ka.get_int(R::KA_IK_SYUBYO.at(1)));
  put(p, P::IK_HIRYO_1, ka.get_int(R::KA_IK_HIRYO.at(1)));
  put(p, P::IK_SYOKEI_1, ka.get_int(R::KA_IK_SYOKEI.at(1)));
  put(p, P::IK_KAJITU_1, ka.get_int(R::KA_IK_KAJITU.at(1)));
  put(p, P::IK_KASAN_1, ka.get_int(R::KA_IK_KASAN.at(1)));
  put(p, P::IK_SEIJUKU_1, ka.get_int(R::KA_IK_SEIJUKU.at(1)));
  put(p, P::IK_JINEN_1, ka.get_int(R::KA_IK_JINEN.at(1)));
  p.set(P::IK_HOUHOU_2, ka.get(R::KA_IK_HOUHOU.at(2)));
  p.set(P::IK_HOUHOU_3, ka.get(R::KA_IK_HOUHOU.at(3)));
  p.set(P::IK_NAME_2, ka.get(R::KA_IK_NAME.at(2)));
  put(p, P::IK_KURIKOSI_2, ka.get_int(R::KA_IK_KURIKOSI.at(2)));
  put(p, P::IK_SYUBYO_2, ka.get_int(R::KA_IK_SYUBYO.at(2)));
  put(p, P::IK_HIRYO_2, ka.get_int(R::KA_IK_HIRYO.at(2)));
  put(p, P::IK_SYOKEI_2, ka.get_int(R::KA_IK_SYOKEI.at(2)));
  put(p, P::IK_KAJITU_2, ka.get_int(R::KA_IK_KAJITU.at(2)));
  put(p, P::IK_KASAN_2, ka.get_int(R::KA_IK_KASAN.at(2)));
  put(p, P::IK_SEIJUKU_2, ka.get_int(R::KA_IK_SEIJUKU.at(2)));
  put(p, P::IK_JINEN_2, ka.get_int(R::KA_IK_JINEN.at(2)));
  p.set(P::IK_HOUHOU_4, ka.get(R::KA_IK_HOUHOU.at(4)));
  p.set(P::IK_NAME_3, ka.get(R::KA_IK_NAME.at(3)));
  put(p, P::IK_KURIKOSI_3, ka.get_int(R::KA_IK_KURIKOSI.at(3)));
  put(p, P::IK_SYUBYO_3, ka.get_int(R::KA_IK_SYUBYO.at(3)));
  put(p, P::IK_HIRYO_3, ka.get_int(R::KA_IK_HIRYO.at(3)));
  put(p, P::IK_SYOKEI_3, ka.get_int(R::KA_IK_SYOKEI.at(3)));
  put(p, P::IK_KAJITU_3, ka.get_int(R::KA_IK_KAJITU.at(3)));
  put(p, P::IK_KASAN_3, ka.get_int(R::KA_IK_KASAN.at(3)));
  put(p, P::IK_SEIJUKU_3, ka.get_int(R::KA_IK_SEIJUKU.at(3)));
  put(p, P::IK_JINEN_3, ka.get_int(R::KA_IK_JINEN.at(3)));
  p.set(P::IK_HOUHOU_5, ka.get(R::KA_IK_HOUHOU.at(5)));
  put(p, P::IK_KURIKOSI_TOTAL, sum(ka, R::KA_IK_KURIKOSI, 3));
  put(p, P::IK_SYUBYO_TOTAL, sum(ka, R::KA_IK_SYUBYO, 3));
  put(p, P::IK_HIRYO_TOTAL, sum(ka, R::KA_IK_HIRYO, 3));
  put(p, P::IK_SYOKEI_TOTAL, sum(ka, R::KA_IK_SYOKEI, 3));
  put(p, P::IK_KAJITU_TOTAL, sum(ka, R::KA_IK_KAJITU, 3));
  put(p, P::IK_KASAN_TOTAL, sum(ka, R::KA_IK_KASAN, 3));
  put(p, P::IK_SEIJUKU_TOTAL, sum(ka, R::KA_IK_SEIJUKU, 3));
  put(p, P::IK_JINEN_TOTAL, sum(ka, R::KA_IK_JINEN, 3));
  p.set(P::C_NAME_1, ka.get(R::KA_C_NAME.at(1)));
  p.set(P::KZ_NAME_1, ka.get(R::KA_KZ_NAME.at(1)));
  p.set(P::KZ_SEIBETU_1, ka.get(R::KA_KZ_SEIBETU.at(1)));
  put(p, P::KZ_AGE_1, ka.get_int(R::KA_KZ_AGE.at(1)));
  put(p, P::KZ_FROM_1, ka.get_int(R::KA_KZ_FROM.at(1)));
  put(p, P::KZ_TO_1, ka.get_int(R::KA_KZ_TO.at(1)));
  p.set(P::C_BETU_1, ka.get(R::KA_C_BETU.at(1)));
  put_decimal(p, P::C_MENSEKI_1, ka.get(R::KA_C_MENSEKI.at(1)));
  put(p, P::C_SIHARAI_1, ka.get_int(R::KA_C_SIHARAI.at(1)));
  p.set(P::C_ADDR_1, ka.get(R::KA_C_ADDR.at(1)));
  p.set(P::C_NAME_2, ka.get(R::KA_C_NAME.at(2)));
  p.set(P::C_BETU_2, ka.get(R::KA_C_BETU.at(2)));
  put_decimal(p, P::C_MENSEKI_2, ka.get(R::KA_C_MENSEKI.at(2)));
  put(p, P::C_SIHARAI_2, ka.get_int(R::KA_C_SIHARAI.at(2)));
  p.set(P::KZ_NAME_2, ka.get(R::KA_KZ_NAME.at(2)));
  p.set(P::KZ_SEIBETU_2, ka.get(R::KA_KZ_SEIBETU.at(2)));
  put(p, P::KZ_AGE_2, ka.get_int(R::KA_KZ_AGE.at(2)));
  put(p, P::KZ_FROM_2, ka.get_int(R::KA_KZ_FROM.at(2)));
  put(p, P::KZ_TO_2, ka.get_int(R::KA_KZ_TO.at(2)));
  p.set(P::C_ADDR_2, ka.get(R::KA_C_ADDR.at(2)));
  p.set(P::SK_NAME_1, ka.get(R::KA_SK_NAME.at(1)));
  p.set(P::SK_SEIBETU_1, ka.get(R::KA_SK_SEIBETU.at(1)));
  put(p, P::SK_AGE_1, ka.get_int(R::KA_SK_AGE.at(1)));
  put(p, P::SK_NISUU_1, ka.get_int(R::KA_SK_NISUU.at(1)));
  put(p, P::SK_KYUYO_1, ka.get_int(R::KA_SK_KYUYO.at(1)));
  put(p, P::SK_GENBUTU_1, ka.get_int(R::KA_SK_GENBUTU.at(1)));
  put(p, P::SK_KYUYO_GENBUTU_1, ka.get_int(R::KA_SK_KYUYO.at(1)) + ka.get_int(R::KA_SK_GENBUTU.at(1)));
  put(p, P::SK_GENSEN_1, ka.get_int(R::KA_SK_GENSEN.at(1)));
  p.set(P::SK_NAME2_1, ka.get(R::KA_SK_NAME2.at(1)));
  p.set(P::T_TOKUSYU_1, ka.get(R::KA_T_TOKUSYU.at(1)));
  p.set(P::T_TOKUSYU_2, ka.get(R::KA_T_TOKUSYU.at(2)));
  p.set(P::SK_NAME_2, ka.get(R::KA_SK_NAME.at(2)));
  p.set(P::SK_SEIBETU_2, ka.get(R::KA_SK_SEIBETU.at(2)));
  put(p, P::SK_AGE_2, ka.get_int(R::KA_SK_AGE.at(2)));
  put(p, P::SK_NISUU_2, ka.get_int(R::KA_SK_NISUU.at(2)));
  put(p, P::SK_KYUYO_2, ka.get_int(R::KA_SK_KYUYO.at(2)));
  put(p, P::SK_GENBUTU_2, ka.get_int(R::KA_SK_GENBUTU.at(2)));
  put(p, P::SK_KYUYO_GENBUTU_2, ka.get_int(R::KA_SK_KYUYO.at(2)) + ka.get_int(R::KA_SK_GENBUTU.at(2)));
  put(p, P::SK_GENSEN_2, ka.get_int(R::KA_SK_GENSEN.at(2)));
  p.set(P::SK_NAME2_2, ka.get(R::KA_SK_NAME2.at(2)));
  p.set(P::T_TOKUSYU_3, ka.get(R::KA_T_TOKUSYU.at(3)));
  p.set(P::SK_NAME_3, ka.get(R::KA_SK_NAME.at(3)));
  p.set(P::T_TOKUSYU_4, ka.get(R::KA_T_TOKUSYU.at(4)));
  p.set(P::SK_SEIBETU_3, ka.get(R::KA_SK_SEIBETU.at(3)));
  put(p, P::SK_AGE_3, ka.get_int(R::KA_SK_AGE.at(3)));
  put(p, P::SK_NISUU_3, ka.get_int(R::KA_SK_NISUU.at(3)));
  put(p, P::SK_KYUYO_3, ka.get_int(R::KA_SK_KYUYO.at(3)));
  put(p, P::SK_GENBUTU_3, ka.get_int(R::KA_SK_GENBUTU.at(3)));
  put(p, P::SK_KYUYO_GENBUTU_3, ka.get_int(R::KA_SK_KYUYO.at(3)) + ka.get_int(R::KA_SK_GENBUTU.at(3)));
  put(p, P::SK_GENSEN_3, ka.get_int(R::KA_SK_GENSEN.at(3)));
  p.set(P::SK_NAME2_3, ka.get(R::KA_SK_NAME2.at(3)));
  p.set(P::T_TOKUSYU_5, ka.get(R::KA_T_TOKUSYU.at(5)));
  put(p, P::SK_NINZU, ka.get_int(R::KA_SK_NINZU));
  put(p, P::SK_NISUU_4, ka.get_int(R::KA_SK_NISUU.at(4)));
  put(p, P::SK_KYUYO_4, ka.get_int(R::KA_SK_KYUYO.at(4)));
  put(p, P::SK_GENBUTU_4, ka.get_int(R::KA_SK_GENBUTU.at(4)));
  put(p, P::SK_KYUYO_GENBUTU_4, ka.get_int(R::KA_SK_KYUYO.at(4)) + ka.get_int(R::KA_SK_GENBUTU.at(4)));
  put(p, P::SK_GENSEN_4, ka.get_int(R::KA_SK_GENSEN.at(4)));
  p.set(P::T_TOKUSYU_6, ka.get(R::KA_T_TOKUSYU.at(6)));
  p.set(P::T_TOKUSYU_7, ka.get(R::KA_T_TOKUSYU.at(7)));
  put(p, P::SK_NISUU_TOTAL, sum(ka, R::KA_SK_NISUU, 4));
  put(p, P::SK_KYUYO_TOTAL, sum(ka, R::KA_SK_KYUYO, 4));
  put(p, P::SK_GENBUTU_TOTAL, sum(ka, R::KA_SK_GENBUTU, 4));
  put(p, P::SK_KYUYO_GENBUTU_TOTAL, sum(ka, R::KA_SK_KYUYO, 4) + sum(ka, R::KA_SK_GENBUTU, 4));
  put(p, P::SK_GENSEN_TOTAL, sum(ka, R::KA_SK_GENSEN, 4));
  p.set(P::T_TOKUSYU_8, ka.get(R::KA_T_TOKUSYU.at(8)));
  put(p, P::G_HUTU_TOTAL, sum(ka, R::KA_G_HUTU, 30));
  put(p, P::G_WARI_TOTAL, sum(ka, R::KA_G_WARI, 30));
  put(p, P::G_GOKEI_TOTAL, sum(ka, R::KA_G_GOKEI, 30));
  put(p, P::G_KEIHI_TOTAL, sum(ka, R::KA_G_KEIHI, 30));
  put(p, P::G_ZANDAKA_TOTAL, sum(ka, R::KA_G_ZANDAKA, 30));
  put(p, P::IK_SYUTOKUBI_1, ka.get_int(R::KA_IK_SYUTOKUBI.at(1)));
  put(p, P::IK_SYUTOKUBI_2, ka.get_int(R::KA_IK_SYUTOKUBI.at(2)));
  put(p, P::IK_SYUTOKUBI_3, ka.get_int(R::KA_IK_SYUTOKUBI.at(3)));
  return p;
}

}  // namespace hrb::hrb170
