// The builder of page 3 of the farm blue return.  Written by print/page_c_fields.py from its
// field tables: edit the tables, not this file.
#include <string>

#include "runtime/text/text.h"
#include "statements/HRB170/print_fill.h"
#include "statements/HRB170/print_pages.h"
#include "statements/common/schedule.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
using P = HRB170C;

// Schedule entry `e` into depreciation row `row` (1-9).
void asset_row(HRB170C::Rec& p, int row, const DKA170::Rec& ka, int e) {
  switch (row) {
    case 1:
      put(p, P::F0, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F2, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F10, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F15, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      put(p, P::F17, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F19, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F28, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F37, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F41, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F44, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F48, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F55, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F62, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F69, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F72, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F79, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      break;
    case 2:
      put(p, P::F88, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F90, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F98, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F103, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      put(p, P::F105, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F107, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F116, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F125, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F129, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F132, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F136, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F143, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F150, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F157, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F160, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F167, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      break;
    case 3:
      put(p, P::F176, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F178, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F186, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F191, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      put(p, P::F193, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F195, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F204, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F213, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F217, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F220, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F224, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F231, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F238, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F245, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F248, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F255, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      break;
    case 4:
      put(p, P::F264, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F266, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F274, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F279, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      put(p, P::F281, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F283, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F292, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F301, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F305, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F308, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F312, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F319, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F326, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F333, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F336, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F343, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      break;
    case 5:
      put(p, P::F352, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F354, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F362, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F367, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      put(p, P::F369, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F371, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F380, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F389, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F393, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F396, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F400, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F407, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F414, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F421, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F424, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F431, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      break;
    case 6:
      put(p, P::F440, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F442, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F450, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F455, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      put(p, P::F457, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F459, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F468, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F477, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F481, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F484, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F488, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F495, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F502, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F509, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F512, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F519, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      break;
    case 7:
      put(p, P::F528, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F530, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F538, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F543, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      put(p, P::F545, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F547, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F556, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F565, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F569, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F572, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F576, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F583, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F590, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F597, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F600, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F607, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      break;
    case 8:
      put(p, P::F616, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F618, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F626, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F631, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      put(p, P::F633, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F635, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F644, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F653, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F657, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F660, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F664, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F671, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F678, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F685, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F688, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F695, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      break;
    case 9:
      put(p, P::F704, ka.get_int(R::KA_G_SYOKIKAN.at(e)));
      p.set(P::F706, ka.get(R::KA_G_GENKANM.at(e)));
      put_decimal(p, P::F714, ka.get(R::KA_G_MENSEKI.at(e)));
      put(p, P::F719, ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
      put(p, P::F721, ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
      put(p, P::F723, ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
      put(p, P::F732, ka.get_int(R::KA_G_KISOGAK.at(e)));
      p.set(P::F741, ka.get(R::KA_G_HOHO.at(e)));
      put(p, P::F745, ka.get_int(R::KA_G_TAIYO.at(e)));
      put_decimal(p, P::F748, ka.get(R::KA_G_SYORIT.at(e)));
      put(p, P::F752, ka.get_int(R::KA_G_HUTU.at(e)));
      put(p, P::F759, ka.get_int(R::KA_G_WARI.at(e)));
      put(p, P::F766, ka.get_int(R::KA_G_GOKEI.at(e)));
      put(p, P::F773, ka.get_int(R::KA_G_WARIA.at(e)));
      put(p, P::F776, ka.get_int(R::KA_G_KEIHI.at(e)));
      put(p, P::F783, ka.get_int(R::KA_G_ZANDAKA.at(e)));
      break;
    default: break;
  }
}

}  // namespace

HRB170C::Rec farm_blue_page_3(const DKA170::Rec& ka) {
  HRB170C::Rec p;
  p.initialize();
  // The entries in use, one a row; more than nine: the reference to the schedule with the count.
  const statements::ScheduleEntries entries = statements::schedule_entries(ka, 9);
  if (entries.count > 9) {
    p.set(P::F2, sj("計算書参"));
    p.set(P::F90, sj("件数") + "  " + (entries.count < 10 ? "0" : "") + std::to_string(entries.count));
  }
  for (std::size_t i = 0; i < entries.listed.size(); ++i) asset_row(p, static_cast<int>(i) + 1, ka, entries.listed[i]);
  p.set(P::F792, ka.get(R::KA_IK_NAME.at(1)));
  put(p, P::F800, ka.get_int(R::KA_IK_KURIKOSI.at(1)));
  put(p, P::F809, ka.get_int(R::KA_IK_SYUBYO.at(1)));
  put(p, P::F816, ka.get_int(R::KA_IK_HIRYO.at(1)));
  put(p, P::F823, ka.get_int(R::KA_IK_SYOKEI.at(1)));
  put(p, P::F832, ka.get_int(R::KA_IK_KAJITU.at(1)));
  put(p, P::F839, ka.get_int(R::KA_IK_KASAN.at(1)));
  put(p, P::F848, ka.get_int(R::KA_IK_SEIJUKU.at(1)));
  put(p, P::F857, ka.get_int(R::KA_IK_JINEN.at(1)));
  p.set(P::F866, ka.get(R::KA_IK_HOUHOU.at(1)));
  p.set(P::F880, ka.get(R::KA_IK_HOUHOU.at(2)));
  p.set(P::F894, ka.get(R::KA_IK_NAME.at(2)));
  put(p, P::F902, ka.get_int(R::KA_IK_KURIKOSI.at(2)));
  put(p, P::F911, ka.get_int(R::KA_IK_SYUBYO.at(2)));
  put(p, P::F918, ka.get_int(R::KA_IK_HIRYO.at(2)));
  put(p, P::F925, ka.get_int(R::KA_IK_SYOKEI.at(2)));
  put(p, P::F934, ka.get_int(R::KA_IK_KAJITU.at(2)));
  put(p, P::F941, ka.get_int(R::KA_IK_KASAN.at(2)));
  put(p, P::F950, ka.get_int(R::KA_IK_SEIJUKU.at(2)));
  put(p, P::F959, ka.get_int(R::KA_IK_JINEN.at(2)));
  p.set(P::F968, ka.get(R::KA_IK_HOUHOU.at(3)));
  p.set(P::F982, ka.get(R::KA_IK_HOUHOU.at(4)));
  put(p, P::F996, sum(ka, R::KA_IK_KURIKOSI, 2));
  put(p, P::F1005, sum(ka, R::KA_IK_SYUBYO, 2));
  put(p, P::F1012, sum(ka, R::KA_IK_HIRYO, 2));
  put(p, P::F1019, sum(ka, R::KA_IK_SYOKEI, 2));
  put(p, P::F1028, sum(ka, R::KA_IK_KAJITU, 2));
  put(p, P::F1035, sum(ka, R::KA_IK_KASAN, 2));
  put(p, P::F1044, sum(ka, R::KA_IK_SEIJUKU, 2));
  put(p, P::F1053, sum(ka, R::KA_IK_JINEN, 2));
  p.set(P::F1062, ka.get(R::KA_IK_HOUHOU.at(5)));
  p.set(P::F1076, ka.get(R::KA_K_NAME.at(1)));
  put(p, P::F1090, ka.get_int(R::KA_K_NISUU.at(1)));
  put(p, P::F1093, ka.get_int(R::KA_K_KYUYO.at(1)));
  put(p, P::F1101, ka.get_int(R::KA_K_GENBUTU.at(1)));
  put(p, P::F1109, ka.get_int(R::KA_K_KYUYO.at(1)) + ka.get_int(R::KA_K_GENBUTU.at(1)));
  put(p, P::F1117, ka.get_int(R::KA_K_GENSEN.at(1)));
  p.set(P::F1124, ka.get(R::KA_SN_NAME.at(1)));
  p.set(P::F1138, ka.get(R::KA_SN_ZOKUGARA.at(1)));
  put(p, P::F1142, ka.get_int(R::KA_SN_AGE.at(1)));
  put(p, P::F1145, ka.get_int(R::KA_SN_TUKISU.at(1)));
  put(p, P::F1147, ka.get_int(R::KA_SN_KYUYO.at(1)));
  put(p, P::F1155, ka.get_int(R::KA_SN_SYOYO.at(1)));
  put(p, P::F1163, ka.get_int(R::KA_SN_KYUYO.at(1)) + ka.get_int(R::KA_SN_SYOYO.at(1)));
  put(p, P::F1171, ka.get_int(R::KA_SN_GENSEN.at(1)));
  p.set(P::F1179, ka.get(R::KA_K_ADDR.at(1)));
  p.set(P::F1192, ka.get(R::KA_K_NAME.at(2)));
  put(p, P::F1206, ka.get_int(R::KA_K_NISUU.at(2)));
  put(p, P::F1209, ka.get_int(R::KA_K_KYUYO.at(2)));
  put(p, P::F1217, ka.get_int(R::KA_K_GENBUTU.at(2)));
  put(p, P::F1225, ka.get_int(R::KA_K_KYUYO.at(2)) + ka.get_int(R::KA_K_GENBUTU.at(2)));
  put(p, P::F1233, ka.get_int(R::KA_K_GENSEN.at(2)));
  p.set(P::F1240, ka.get(R::KA_SN_NAME.at(2)));
  p.set(P::F1254, ka.get(R::KA_SN_ZOKUGARA.at(2)));
  put(p, P::F1258, ka.get_int(R::KA_SN_AGE.at(2)));
  put(p, P::F1261, ka.get_int(R::KA_SN_TUKISU.at(2)));
  put(p, P::F1263, ka.get_int(R::KA_SN_KYUYO.at(2)));
  put(p, P::F1271, ka.get_int(R::KA_SN_SYOYO.at(2)));
  put(p, P::F1279, ka.get_int(R::KA_SN_KYUYO.at(2)) + ka.get_int(R::KA_SN_SYOYO.at(2)));
  put(p, P::F1287, ka.get_int(R::KA_SN_GENSEN.at(2)));
  p.set(P::F1295, ka.get(R::KA_K_ADDR.at(2)));
  put(p, P::F1308, ka.get_int(R::KA_K_NINZU));
  put(p, P::F1311, ka.get_int(R::KA_K_NISUU.at(3)));
  put(p, P::F1314, ka.get_int(R::KA_K_KYUYO.at(3)));
  put(p, P::F1322, ka.get_int(R::KA_K_GENBUTU.at(3)));
  put(p, P::F1330, ka.get_int(R::KA_K_KYUYO.at(3)) + ka.get_int(R::KA_K_GENBUTU.at(3)));
  put(p, P::F1338, ka.get_int(R::KA_K_GENSEN.at(3)));
  p.set(P::F1345, ka.get(R::KA_SN_NAME.at(3)));
  p.set(P::F1359, ka.get(R::KA_SN_ZOKUGARA.at(3)));
  put(p, P::F1363, ka.get_int(R::KA_SN_AGE.at(3)));
  put(p, P::F1366, ka.get_int(R::KA_SN_TUKISU.at(3)));
  put(p, P::F1368, ka.get_int(R::KA_SN_KYUYO.at(3)));
  put(p, P::F1376, ka.get_int(R::KA_SN_SYOYO.at(3)));
  put(p, P::F1384, ka.get_int(R::KA_SN_KYUYO.at(3)) + ka.get_int(R::KA_SN_SYOYO.at(3)));
  put(p, P::F1392, ka.get_int(R::KA_SN_GENSEN.at(3)));
  put(p, P::F1400, sum(ka, R::KA_K_NISUU, 3));
  put(p, P::F1404, sum(ka, R::KA_K_KYUYO, 3));
  put(p, P::F1412, sum(ka, R::KA_K_GENBUTU, 3));
  put(p, P::F1420, sum(ka, R::KA_K_KYUYO, 3) + sum(ka, R::KA_K_GENBUTU, 3));
  put(p, P::F1428, sum(ka, R::KA_K_GENSEN, 3));
  put(p, P::F1435, sum(ka, R::KA_SN_KYUYO, 3));
  put(p, P::F1443, sum(ka, R::KA_SN_SYOYO, 3));
  put(p, P::F1451, sum(ka, R::KA_SN_KYUYO, 3) + sum(ka, R::KA_SN_SYOYO, 3));
  put(p, P::F1459, sum(ka, R::KA_SN_GENSEN, 3));
  put(p, P::F1467, sum(ka, R::KA_G_HUTU, 30));
  put(p, P::F1475, sum(ka, R::KA_G_WARI, 30));
  put(p, P::F1483, sum(ka, R::KA_G_GOKEI, 30));
  put(p, P::F1491, sum(ka, R::KA_G_KEIHI, 30));
  put(p, P::F1499, sum(ka, R::KA_G_ZANDAKA, 30));
  put(p, P::F1508, ka.get_int(R::KA_IK_SYUTOKUBI.at(1)));
  put(p, P::F1514, ka.get_int(R::KA_IK_SYUTOKUBI.at(2)));
  return p;
}

}  // namespace hrb::hrb170
