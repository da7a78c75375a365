// The builder of page 2 of the farm income-and-expense statement.  Written by print/page_f_fields.py from its
// field tables: edit the tables, not this file.
#include <string>

#include "runtime/text/text.h"
#include "statements/HRB170/print_fill.h"
#include "statements/HRB170/print_pages.h"
#include "statements/common/schedule.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
using P = HRB170F;

// Schedule entry `e` into depreciation row `row` (1-9).
void asset_row(HRB170F::Rec& p, int row, const DKA170::Rec& ka, int e) {
  switch (row) {
    case 1:
      put(p, P::F0, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F2, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F10, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F15, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F17, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F26, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F35, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F39, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F42, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F46, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F53, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F60, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F67, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F70, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F77, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      put(p, P::F86, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      break;
    case 2:
      put(p, P::F88, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F90, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F98, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F103, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F105, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F114, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F123, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F127, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F130, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F134, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F141, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F148, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F155, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F158, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F165, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      put(p, P::F174, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      break;
    case 3:
      put(p, P::F176, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F178, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F186, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F191, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F193, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F202, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F211, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F215, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F218, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F222, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F229, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F236, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F243, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F246, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F253, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      put(p, P::F262, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      break;
    case 4:
      put(p, P::F264, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F266, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F274, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F279, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F281, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F290, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F299, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F303, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F306, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F310, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F317, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F324, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F331, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F334, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F341, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      put(p, P::F350, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      break;
    case 5:
      put(p, P::F352, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F354, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F362, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F367, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F369, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F378, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F387, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F391, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F394, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F398, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F405, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F412, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F419, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F422, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F429, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      put(p, P::F438, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      break;
    case 6:
      put(p, P::F440, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F442, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F450, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F455, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F457, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F466, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F475, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F479, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F482, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F486, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F493, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F500, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F507, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F510, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F517, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      put(p, P::F526, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      break;
    case 7:
      put(p, P::F528, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F530, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F538, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F543, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F545, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F554, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F563, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F567, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F570, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F574, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F581, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F588, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F595, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F598, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F605, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      put(p, P::F614, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      break;
    case 8:
      put(p, P::F616, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F618, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F626, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F631, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F633, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F642, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F651, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F655, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F658, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F662, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F669, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F676, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F683, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F686, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F693, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      put(p, P::F702, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      break;
    case 9:
      put(p, P::F704, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F706, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F714, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F719, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F721, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F730, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F739, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F743, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F746, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F750, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F757, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F764, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F771, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F774, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F781, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      put(p, P::F790, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      break;
    default: break;
  }
}

}  // namespace

HRB170F::Rec farm_income_page_2(const DKA170::Rec& ka) {
  HRB170F::Rec p;
  p.initialize();
  // The entries in use, one a row; more than nine: the reference to the schedule with the count.
  const statements::ScheduleEntries entries = statements::schedule_entries(ka, 9);
  if (entries.count > 9) {
    p.set(P::F2, sj("計算書参"));
    p.set(P::F90, sj("件数") + "  " + (entries.count < 10 ? "0" : "") + std::to_string(entries.count));
  }
  for (std::size_t i = 0; i < entries.listed.size(); ++i) asset_row(p, static_cast<int>(i) + 1, ka, entries.listed[i]);
  p.set(P::F792, ka.get(R::KA_IK_HOUHOU.at(1)));
  p.set(P::F806, ka.get(R::KA_IK_NAME.at(1)));
  put(p, P::F814, ka.get_int(R::KA_IK_KURIKOSI.at(1)));
  put(p, P::F822, ka.get_int(R::KA_IK_SYUBYO.at(1)));
  put(p, P::F829, ka.get_int(R::KA_IK_HIRYO.at(1)));
  put(p, P::F836, ka.get_int(R::KA_IK_SYOKEI.at(1)));
  put(p, P::F843, ka.get_int(R::KA_IK_KAJITU.at(1)));
  put(p, P::F850, ka.get_int(R::KA_IK_KASAN.at(1)));
  put(p, P::F858, ka.get_int(R::KA_IK_SEIJUKU.at(1)));
  put(p, P::F866, ka.get_int(R::KA_IK_JINEN.at(1)));
  p.set(P::F874, ka.get(R::KA_IK_HOUHOU.at(2)));
  p.set(P::F888, ka.get(R::KA_IK_HOUHOU.at(3)));
  p.set(P::F902, ka.get(R::KA_IK_NAME.at(2)));
  put(p, P::F910, ka.get_int(R::KA_IK_KURIKOSI.at(2)));
  put(p, P::F918, ka.get_int(R::KA_IK_SYUBYO.at(2)));
  put(p, P::F925, ka.get_int(R::KA_IK_HIRYO.at(2)));
  put(p, P::F932, ka.get_int(R::KA_IK_SYOKEI.at(2)));
  put(p, P::F939, ka.get_int(R::KA_IK_KAJITU.at(2)));
  put(p, P::F946, ka.get_int(R::KA_IK_KASAN.at(2)));
  put(p, P::F954, ka.get_int(R::KA_IK_SEIJUKU.at(2)));
  put(p, P::F962, ka.get_int(R::KA_IK_JINEN.at(2)));
  p.set(P::F970, ka.get(R::KA_IK_HOUHOU.at(4)));
  p.set(P::F984, ka.get(R::KA_IK_NAME.at(3)));
  put(p, P::F992, ka.get_int(R::KA_IK_KURIKOSI.at(3)));
  put(p, P::F1000, ka.get_int(R::KA_IK_SYUBYO.at(3)));
  put(p, P::F1007, ka.get_int(R::KA_IK_HIRYO.at(3)));
  put(p, P::F1014, ka.get_int(R::KA_IK_SYOKEI.at(3)));
  put(p, P::F1021, ka.get_int(R::KA_IK_KAJITU.at(3)));
  put(p, P::F1028, ka.get_int(R::KA_IK_KASAN.at(3)));
  put(p, P::F1036, ka.get_int(R::KA_IK_SEIJUKU.at(3)));
  put(p, P::F1044, ka.get_int(R::KA_IK_JINEN.at(3)));
  p.set(P::F1052, ka.get(R::KA_IK_HOUHOU.at(5)));
  put(p, P::F1080, sum(ka, R::KA_IK_KURIKOSI, 3));
  put(p, P::F1088, sum(ka, R::KA_IK_SYUBYO, 3));
  put(p, P::F1095, sum(ka, R::KA_IK_HIRYO, 3));
  put(p, P::F1102, sum(ka, R::KA_IK_SYOKEI, 3));
  put(p, P::F1109, sum(ka, R::KA_IK_KAJITU, 3));
  put(p, P::F1116, sum(ka, R::KA_IK_KASAN, 3));
  put(p, P::F1124, sum(ka, R::KA_IK_SEIJUKU, 3));
  put(p, P::F1132, sum(ka, R::KA_IK_JINEN, 3));
  p.set(P::F1154, ka.get(R::KA_C_NAME.at(1)));
  p.set(P::F1178, ka.get(R::KA_KZ_NAME.at(1)));
  p.set(P::F1190, ka.get(R::KA_KZ_SEIBETU.at(1)));
  put(p, P::F1194, ka.get_int(R::KA_KZ_AGE.at(1)));
  put(p, P::F1197, ka.get_int(R::KA_KZ_FROM.at(1)));
  put(p, P::F1199, ka.get_int(R::KA_KZ_TO.at(1)));
  p.set(P::F1201, ka.get(R::KA_C_BETU.at(1)));
  put_decimal(p, P::F1209, ka.get(R::KA_C_MENSEKI.at(1)));
  put(p, P::F1214, ka.get_int(R::KA_C_SIHARAI.at(1)));
  p.set(P::F1222, ka.get(R::KA_C_ADDR.at(1)));
  p.set(P::F1246, ka.get(R::KA_C_NAME.at(2)));
  p.set(P::F1270, ka.get(R::KA_C_BETU.at(2)));
  put_decimal(p, P::F1278, ka.get(R::KA_C_MENSEKI.at(2)));
  put(p, P::F1283, ka.get_int(R::KA_C_SIHARAI.at(2)));
  p.set(P::F1291, ka.get(R::KA_KZ_NAME.at(2)));
  p.set(P::F1303, ka.get(R::KA_KZ_SEIBETU.at(2)));
  put(p, P::F1307, ka.get_int(R::KA_KZ_AGE.at(2)));
  put(p, P::F1310, ka.get_int(R::KA_KZ_FROM.at(2)));
  put(p, P::F1312, ka.get_int(R::KA_KZ_TO.at(2)));
  p.set(P::F1314, ka.get(R::KA_C_ADDR.at(2)));
  p.set(P::F1338, ka.get(R::KA_SK_NAME.at(1)));
  p.set(P::F1350, ka.get(R::KA_SK_SEIBETU.at(1)));
  put(p, P::F1354, ka.get_int(R::KA_SK_AGE.at(1)));
  put(p, P::F1357, ka.get_int(R::KA_SK_NISUU.at(1)));
  put(p, P::F1360, ka.get_int(R::KA_SK_KYUYO.at(1)));
  put(p, P::F1368, ka.get_int(R::KA_SK_GENBUTU.at(1)));
  put(p, P::F1376, ka.get_int(R::KA_SK_KYUYO.at(1)) + ka.get_int(R::KA_SK_GENBUTU.at(1)));
  put(p, P::F1384, ka.get_int(R::KA_SK_GENSEN.at(1)));
  p.set(P::F1392, ka.get(R::KA_SK_NAME2.at(1)));
  p.set(P::F1404, ka.get(R::KA_T_TOKUSYU.at(1)));
  p.set(P::F1446, ka.get(R::KA_T_TOKUSYU.at(2)));
  p.set(P::F1488, ka.get(R::KA_SK_NAME.at(2)));
  p.set(P::F1500, ka.get(R::KA_SK_SEIBETU.at(2)));
  put(p, P::F1504, ka.get_int(R::KA_SK_AGE.at(2)));
  put(p, P::F1507, ka.get_int(R::KA_SK_NISUU.at(2)));
  put(p, P::F1510, ka.get_int(R::KA_SK_KYUYO.at(2)));
  put(p, P::F1518, ka.get_int(R::KA_SK_GENBUTU.at(2)));
  put(p, P::F1526, ka.get_int(R::KA_SK_KYUYO.at(2)) + ka.get_int(R::KA_SK_GENBUTU.at(2)));
  put(p, P::F1534, ka.get_int(R::KA_SK_GENSEN.at(2)));
  p.set(P::F1542, ka.get(R::KA_SK_NAME2.at(2)));
  p.set(P::F1554, ka.get(R::KA_T_TOKUSYU.at(3)));
  p.set(P::F1596, ka.get(R::KA_SK_NAME.at(3)));
  p.set(P::F1608, ka.get(R::KA_T_TOKUSYU.at(4)));
  p.set(P::F1650, ka.get(R::KA_SK_SEIBETU.at(3)));
  put(p, P::F1654, ka.get_int(R::KA_SK_AGE.at(3)));
  put(p, P::F1657, ka.get_int(R::KA_SK_NISUU.at(3)));
  put(p, P::F1660, ka.get_int(R::KA_SK_KYUYO.at(3)));
  put(p, P::F1668, ka.get_int(R::KA_SK_GENBUTU.at(3)));
  put(p, P::F1676, ka.get_int(R::KA_SK_KYUYO.at(3)) + ka.get_int(R::KA_SK_GENBUTU.at(3)));
  put(p, P::F1684, ka.get_int(R::KA_SK_GENSEN.at(3)));
  p.set(P::F1692, ka.get(R::KA_SK_NAME2.at(3)));
  p.set(P::F1704, ka.get(R::KA_T_TOKUSYU.at(5)));
  put(p, P::F1746, ka.get_int(R::KA_SK_NINZU));
  put(p, P::F1749, ka.get_int(R::KA_SK_NISUU.at(4)));
  put(p, P::F1752, ka.get_int(R::KA_SK_KYUYO.at(4)));
  put(p, P::F1760, ka.get_int(R::KA_SK_GENBUTU.at(4)));
  put(p, P::F1768, ka.get_int(R::KA_SK_KYUYO.at(4)) + ka.get_int(R::KA_SK_GENBUTU.at(4)));
  put(p, P::F1776, ka.get_int(R::KA_SK_GENSEN.at(4)));
  p.set(P::F1784, ka.get(R::KA_T_TOKUSYU.at(6)));
  p.set(P::F1826, ka.get(R::KA_T_TOKUSYU.at(7)));
  put(p, P::F1868, sum(ka, R::KA_SK_NISUU, 4));
  put(p, P::F1872, sum(ka, R::KA_SK_KYUYO, 4));
  put(p, P::F1880, sum(ka, R::KA_SK_GENBUTU, 4));
  put(p, P::F1888, sum(ka, R::KA_SK_KYUYO, 4) + sum(ka, R::KA_SK_GENBUTU, 4));
  put(p, P::F1896, sum(ka, R::KA_SK_GENSEN, 4));
  p.set(P::F1904, ka.get(R::KA_T_TOKUSYU.at(8)));
  put(p, P::F1946, sum(ka, R::KA_G_HUTU, 30));
  put(p, P::F1953, sum(ka, R::KA_G_WARI, 30));
  put(p, P::F1960, sum(ka, R::KA_G_GOKEI, 30));
  put(p, P::F1967, sum(ka, R::KA_G_KEIHI, 30));
  put(p, P::F1974, sum(ka, R::KA_G_ZANDAKA, 30));
  put(p, P::F1983, ka.get_int(R::KA_IK_SYUTOKUBI.at(1)));
  put(p, P::F1989, ka.get_int(R::KA_IK_SYUTOKUBI.at(2)));
  put(p, P::F1995, ka.get_int(R::KA_IK_SYUTOKUBI.at(3)));
  return p;
}

}  // namespace hrb::hrb170
