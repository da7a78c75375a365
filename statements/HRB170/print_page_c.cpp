// The builder of page 3 of the farm blue return.  Written by print/page_c_fields.py from its
// field tables: edit the tables, not this file.
#include "statements/HRB170/print_fill.h"
#include "statements/HRB170/print_pages.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
using P = HRB170C;

}  // namespace

HRB170C::Rec farm_blue_page_3(const DKA170::Rec& ka) {
  HRB170C::Rec p;
  p.initialize();
  // The entries in use, one a row; more than nine: the reference to the schedule with the count.
  statements::depreciation_rows<kDepreciationPrint, P>(p, ka);
  p.set(P::IK_NAME_1, ka.get(R::KA_IK_NAME.at(1)));
  put(p, P::IK_KURIKOSI_1, ka.get_int(R::KA_IK_KURIKOSI.at(1)));
  put(p, P::IK_SYUBYO_1, ka.get_int(R::KA_IK_SYUBYO.at(1)));
  put(p, P::IK_HIRYO_1, ka.get_int(R::KA_IK_HIRYO.at(1)));
  put(p, P::IK_SYOKEI_1, ka.get_int(R::KA_IK_SYOKEI.at(1)));
  put(p, P::IK_KAJITU_1, ka.get_int(R::KA_IK_KAJITU.at(1)));
  put(p, P::IK_KASAN_1, ka.get_int(R::KA_IK_KASAN.at(1)));
  put(p, P::IK_SEIJUKU_1, ka.get_int(R::KA_IK_SEIJUKU.at(1)));
  put(p, P::IK_JINEN_1, ka.get_int(R::KA_IK_JINEN.at(1)));
  p.set(P::IK_HOUHOU_1, ka.get(R::KA_IK_HOUHOU.at(1)));
  p.set(P::IK_HOUHOU_2, ka.get(R::KA_IK_HOUHOU.at(2)));
  p.set(P::IK_NAME_2, ka.get(R::KA_IK_NAME.at(2)));
  put(p, P::IK_KURIKOSI_2, ka.get_int(R::KA_IK_KURIKOSI.at(2)));
  put(p, P::IK_SYUBYO_2, ka.get_int(R::KA_IK_SYUBYO.at(2)));
  put(p, P::IK_HIRYO_2, ka.get_int(R::KA_IK_HIRYO.at(2)));
  put(p, P::IK_SYOKEI_2, ka.get_int(R::KA_IK_SYOKEI.at(2)));
  put(p, P::IK_KAJITU_2, ka.get_int(R::KA_IK_KAJITU.at(2)));
  put(p, P::IK_KASAN_2, ka.get_int(R::KA_IK_KASAN.at(2)));
  put(p, P::IK_SEIJUKU_2, ka.get_int(R::KA_IK_SEIJUKU.at(2)));
  put(p, P::IK_JINEN_2, ka.get_int(R::KA_IK_JINEN.at(2)));
  p.set(P::IK_HOUHOU_3, ka.get(R::KA_IK_HOUHOU.at(3)));
  p.set(P::IK_HOUHOU_4, ka.get(R::KA_IK_HOUHOU.at(4)));
  put(p, P::IK_KURIKOSI_TOTAL, sum(ka, R::KA_IK_KURIKOSI, 2));
  put(p, P::IK_SYUBYO_TOTAL, sum(ka, R::KA_IK_SYUBYO, 2));
  put(p, P::IK_HIRYO_TOTAL, sum(ka, R::KA_IK_HIRYO, 2));
  put(p, P::IK_SYOKEI_TOTAL, sum(ka, R::KA_IK_SYOKEI, 2));
  put(p, P::IK_KAJITU_TOTAL, sum(ka, R::KA_IK_KAJITU, 2));
  put(p, P::IK_KASAN_TOTAL, sum(ka, R::KA_IK_KASAN, 2));
  put(p, P::IK_SEIJUKU_TOTAL, sum(ka, R::KA_IK_SEIJUKU, 2));
  put(p, P::IK_JINEN_TOTAL, sum(ka, R::KA_IK_JINEN, 2));
  p.set(P::IK_HOUHOU_5, ka.get(R::KA_IK_HOUHOU.at(5)));
  p.set(P::K_NAME_1, ka.get(R::KA_K_NAME.at(1)));
  put(p, P::K_NISUU_1, ka.get_int(R::KA_K_NISUU.at(1)));
  put(p, P::K_KYUYO_1, ka.get_int(R::KA_K_KYUYO.at(1)));
  put(p, P::K_GENBUTU_1, ka.get_int(R::KA_K_GENBUTU.at(1)));
  put(p, P::K_KYUYO_GENBUTU_1, ka.get_int(R::KA_K_KYUYO.at(1)) + ka.get_int(R::KA_K_GENBUTU.at(1)));
  put(p, P::K_GENSEN_1, ka.get_int(R::KA_K_GENSEN.at(1)));
  p.set(P::SN_NAME_1, ka.get(R::KA_SN_NAME.at(1)));
  p.set(P::SN_ZOKUGARA_1, ka.get(R::KA_SN_ZOKUGARA.at(1)));
  put(p, P::SN_AGE_1, ka.get_int(R::KA_SN_AGE.at(1)));
  put(p, P::SN_TUKISU_1, ka.get_int(R::KA_SN_TUKISU.at(1)));
  put(p, P::SN_KYUYO_1, ka.get_int(R::KA_SN_KYUYO.at(1)));
  put(p, P::SN_SYOYO_1, ka.get_int(R::KA_SN_SYOYO.at(1)));
  put(p, P::SN_KYUYO_SYOYO_1, ka.get_int(R::KA_SN_KYUYO.at(1)) + ka.get_int(R::KA_SN_SYOYO.at(1)));
  put(p, P::SN_GENSEN_1, ka.get_int(R::KA_SN_GENSEN.at(1)));
  p.set(P::K_ADDR_1, ka.get(R::KA_K_ADDR.at(1)));
  p.set(P::K_NAME_2, ka.get(R::KA_K_NAME.at(2)));
  put(p, P::K_NISUU_2, ka.get_int(R::KA_K_NISUU.at(2)));
  put(p, P::K_KYUYO_2, ka.get_int(R::KA_K_KYUYO.at(2)));
  put(p, P::K_GENBUTU_2, ka.get_int(R::KA_K_GENBUTU.at(2)));
  put(p, P::K_KYUYO_GENBUTU_2, ka.get_int(R::KA_K_KYUYO.at(2)) + ka.get_int(R::KA_K_GENBUTU.at(2)));
  put(p, P::K_GENSEN_2, ka.get_int(R::KA_K_GENSEN.at(2)));
  p.set(P::SN_NAME_2, ka.get(R::KA_SN_NAME.at(2)));
  p.set(P::SN_ZOKUGARA_2, ka.get(R::KA_SN_ZOKUGARA.at(2)));
  put(p, P::SN_AGE_2, ka.get_int(R::KA_SN_AGE.at(2)));
  put(p, P::SN_TUKISU_2, ka.get_int(R::KA_SN_TUKISU.at(2)));
  put(p, P::SN_KYUYO_2, ka.get_int(R::KA_SN_KYUYO.at(2)));
  put(p, P::SN_SYOYO_2, ka.get_int(R::KA_SN_SYOYO.at(2)));
  put(p, P::SN_KYUYO_SYOYO_2, ka.get_int(R::KA_SN_KYUYO.at(2)) + ka.get_int(R::KA_SN_SYOYO.at(2)));
  put(p, P::SN_GENSEN_2, ka.get_int(R::KA_SN_GENSEN.at(2)));
  p.set(P::K_ADDR_2, ka.get(R::KA_K_ADDR.at(2)));
  put(p, P::K_NINZU, ka.get_int(R::KA_K_NINZU));
  put(p, P::K_NISUU_3, ka.get_int(R::KA_K_NISUU.at(3)));
  put(p, P::K_KYUYO_3, ka.get_int(R::KA_K_KYUYO.at(3)));
  put(p, P::K_GENBUTU_3, ka.get_int(R::KA_K_GENBUTU.at(3)));
  put(p, P::K_KYUYO_GENBUTU_3, ka.get_int(R::KA_K_KYUYO.at(3)) + ka.get_int(R::KA_K_GENBUTU.at(3)));
  put(p, P::K_GENSEN_3, ka.get_int(R::KA_K_GENSEN.at(3)));
  p.set(P::SN_NAME_3, ka.get(R::KA_SN_NAME.at(3)));
  p.set(P::SN_ZOKUGARA_3, ka.get(R::KA_SN_ZOKUGARA.at(3)));
  put(p, P::SN_AGE_3, ka.get_int(R::KA_SN_AGE.at(3)));
  put(p, P::SN_TUKISU_3, ka.get_int(R::KA_SN_TUKISU.at(3)));
  put(p, P::SN_KYUYO_3, ka.get_int(R::KA_SN_KYUYO.at(3)));
  put(p, P::SN_SYOYO_3, ka.get_int(R::KA_SN_SYOYO.at(3)));
  put(p, P::SN_KYUYO_SYOYO_3, ka.get_int(R::KA_SN_KYUYO.at(3)) + ka.get_int(R::KA_SN_SYOYO.at(3)));
  put(p, P::SN_GENSEN_3, ka.get_int(R::KA_SN_GENSEN.at(3)));
  put(p, P::K_NISUU_TOTAL, sum(ka, R::KA_K_NISUU, 3));
  put(p, P::K_KYUYO_TOTAL, sum(ka, R::KA_K_KYUYO, 3));
  put(p, P::K_GENBUTU_TOTAL, sum(ka, R::KA_K_GENBUTU, 3));
  put(p, P::K_KYUYO_GENBUTU_TOTAL, sum(ka, R::KA_K_KYUYO, 3) + sum(ka, R::KA_K_GENBUTU, 3));
  put(p, P::K_GENSEN_TOTAL, sum(ka, R::KA_K_GENSEN, 3));
  put(p, P::SN_KYUYO_TOTAL, sum(ka, R::KA_SN_KYUYO, 3));
  put(p, P::SN_SYOYO_TOTAL, sum(ka, R::KA_SN_SYOYO, 3));
  put(p, P::SN_KYUYO_SYOYO_TOTAL, sum(ka, R::KA_SN_KYUYO, 3) + sum(ka, R::KA_SN_SYOYO, 3));
  put(p, P::SN_GENSEN_TOTAL, sum(ka, R::KA_SN_GENSEN, 3));
  put(p, P::G_HUTU_TOTAL, sum(ka, R::KA_G_HUTU, 30));
  put(p, P::G_WARI_TOTAL, sum(ka, R::KA_G_WARI, 30));
  put(p, P::G_GOKEI_TOTAL, sum(ka, R::KA_G_GOKEI, 30));
  put(p, P::G_KEIHI_TOTAL, sum(ka, R::KA_G_KEIHI, 30));
  put(p, P::G_ZANDAKA_TOTAL, sum(ka, R::KA_G_ZANDAKA, 30));
  put(p, P::IK_SYUTOKUBI_1, ka.get_int(R::KA_IK_SYUTOKUBI.at(1)));
  put(p, P::IK_SYUTOKUBI_2, ka.get_int(R::KA_IK_SYUTOKUBI.at(2)));
  return p;
}

}  // namespace hrb::hrb170
