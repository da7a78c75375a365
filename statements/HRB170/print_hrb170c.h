// Print record of page 3 of the farm blue return (form "HRB170C", item group "ALLF"), 1520
// bytes: nine depreciation rows (or the reference to the schedule with the count), the raising
// cost of fruit trees and livestock, the hired labour, the family employees and the totals.
// Fields are named by what they print: the depreciation rows by the schedule's columns (nine
// rows 88 bytes apart), the rest by the statement's fields.  Written by print/page_c_fields.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb170 {

struct HRB170C : files::Layout<HRB170C, 1520> {
  static constexpr std::string_view kId = "HRB170C";
  static constexpr std::string_view kForm = "HRB170C";
  static constexpr std::string_view kGroup = "ALLF";

  static constexpr files::Zoned SYOKIKAN{"月数", 0, 2, 0, false, 9, 88};
  static constexpr files::X GENKANM{"名称", 2, 8, 9, 88};
  static constexpr files::Zoned MENSEKI{"面積", 10, 5, 1, false, 9, 88};
  static constexpr files::Zoned SYUTOKUYY{"取得年", 15, 2, 0, false, 9, 88};
  static constexpr files::Zoned SYUTOKUMM{"取得月", 17, 2, 0, false, 9, 88};
  static constexpr files::Zoned SYUTOKUGAK{"取得価額", 19, 9, 0, true, 9, 88};
  static constexpr files::Zoned KISOGAK{"償却基礎", 28, 9, 0, true, 9, 88};
  static constexpr files::X HOHO{"方法", 37, 4, 9, 88};
  static constexpr files::Zoned TAIYO{"耐用年数", 41, 3, 0, false, 9, 88};
  static constexpr files::Zoned SYORIT{"償却率", 44, 4, 3, false, 9, 88};
  static constexpr files::Zoned HUTU{"普通償却", 48, 7, 0, true, 9, 88};
  static constexpr files::Zoned WARI{"割増償却", 55, 7, 0, true, 9, 88};
  static constexpr files::Zoned GOKEI{"償却合計", 62, 7, 0, true, 9, 88};
  static constexpr files::Zoned WARIA{"事業割合", 69, 3, 0, false, 9, 88};
  static constexpr files::Zoned KEIHI{"必要経費", 72, 7, 0, true, 9, 88};
  static constexpr files::Zoned ZANDAKA{"未償却残高", 79, 9, 0, true, 9, 88};
  static constexpr files::X IK_NAME_1{"IK_NAME1", 792, 8};
  static constexpr files::Zoned IK_KURIKOSI_1{"IK_KURIKOSI1", 800, 9, 0, true};
  static constexpr files::Zoned IK_SYUBYO_1{"IK_SYUBYO1", 809, 7, 0, true};
  static constexpr files::Zoned IK_HIRYO_1{"IK_HIRYO1", 816, 7, 0, true};
  static constexpr files::Zoned IK_SYOKEI_1{"IK_SYOKEI1", 823, 9, 0, true};
  static constexpr files::Zoned IK_KAJITU_1{"IK_KAJITU1", 832, 7, 0, true};
  static constexpr files::Zoned IK_KASAN_1{"IK_KASAN1", 839, 9, 0, true};
  static constexpr files::Zoned IK_SEIJUKU_1{"IK_SEIJUKU1", 848, 9, 0, true};
  static constexpr files::Zoned IK_JINEN_1{"IK_JINEN1", 857, 9, 0, true};
  static constexpr files::X IK_HOUHOU_1{"IK_HOUHOU1", 866, 14};
  static constexpr files::X IK_HOUHOU_2{"IK_HOUHOU2", 880, 14};
  static constexpr files::X IK_NAME_2{"IK_NAME2", 894, 8};
  static constexpr files::Zoned IK_KURIKOSI_2{"IK_KURIKOSI2", 902, 9, 0, true};
  static constexpr files::Zoned IK_SYUBYO_2{"IK_SYUBYO2", 911, 7, 0, true};
  static constexpr files::Zoned IK_HIRYO_2{"IK_HIRYO2", 918, 7, 0, true};
  static constexpr files::Zoned IK_SYOKEI_2{"IK_SYOKEI2", 925, 9, 0, true};
  static constexpr files::Zoned IK_KAJITU_2{"IK_KAJITU2", 934, 7, 0, true};
  static constexpr files::Zoned IK_KASAN_2{"IK_KASAN2", 941, 9, 0, true};
  static constexpr files::Zoned IK_SEIJUKU_2{"IK_SEIJUKU2", 950, 9, 0, true};
  static constexpr files::Zoned IK_JINEN_2{"IK_JINEN2", 959, 9, 0, true};
  static constexpr files::X IK_HOUHOU_3{"IK_HOUHOU3", 968, 14};
  static constexpr files::X IK_HOUHOU_4{"IK_HOUHOU4", 982, 14};
  static constexpr files::Zoned IK_KURIKOSI_TOTAL{"計IK_KURIKOSI", 996, 9, 0, true};
  static constexpr files::Zoned IK_SYUBYO_TOTAL{"計IK_SYUBYO", 1005, 7, 0, true};
  static constexpr files::Zoned IK_HIRYO_TOTAL{"計IK_HIRYO", 1012, 7, 0, true};
  static constexpr files::Zoned IK_SYOKEI_TOTAL{"計IK_SYOKEI", 1019, 9, 0, true};
  static constexpr files::Zoned IK_KAJITU_TOTAL{"計IK_KAJITU", 1028, 7, 0, true};
  static constexpr files::Zoned IK_KASAN_TOTAL{"計IK_KASAN", 1035, 9, 0, true};
  static constexpr files::Zoned IK_SEIJUKU_TOTAL{"計IK_SEIJUKU", 1044, 9, 0, true};
  static constexpr files::Zoned IK_JINEN_TOTAL{"計IK_JINEN", 1053, 9, 0, true};
  static constexpr files::X IK_HOUHOU_5{"IK_HOUHOU5", 1062, 14};
  static constexpr files::X K_NAME_1{"K_NAME1", 1076, 14};
  static constexpr files::Zoned K_NISUU_1{"K_NISUU1", 1090, 3, 0, false};
  static constexpr files::Zoned K_KYUYO_1{"K_KYUYO1", 1093, 8, 0, true};
  static constexpr files::Zoned K_GENBUTU_1{"K_GENBUTU1", 1101, 8, 0, true};
  static constexpr files::Zoned K_KYUYO_GENBUTU_1{"K_KYUYO+K_GENBUTU1", 1109, 8, 0, true};
  static constexpr files::Zoned K_GENSEN_1{"K_GENSEN1", 1117, 7, 0, true};
  static constexpr files::X SN_NAME_1{"SN_NAME1", 1124, 14};
  static constexpr files::X SN_ZOKUGARA_1{"SN_ZOKUGARA1", 1138, 4};
  static constexpr files::Zoned SN_AGE_1{"SN_AGE1", 1142, 3, 0, false};
  static constexpr files::Zoned SN_TUKISU_1{"SN_TUKISU1", 1145, 2, 0, false};
  static constexpr files::Zoned SN_KYUYO_1{"SN_KYUYO1", 1147, 8, 0, true};
  static constexpr files::Zoned SN_SYOYO_1{"SN_SYOYO1", 1155, 8, 0, true};
  static constexpr files::Zoned SN_KYUYO_SYOYO_1{"SN_KYUYO+SN_SYOYO1", 1163, 8, 0, true};
  static constexpr files::Zoned SN_GENSEN_1{"SN_GENSEN1", 1171, 8, 0, true};
  static constexpr files::X K_ADDR_1{"K_ADDR1", 1179, 13};
  static constexpr files::X K_NAME_2{"K_NAME2", 1192, 14};
  static constexpr files::Zoned K_NISUU_2{"K_NISUU2", 1206, 3, 0, false};
  static constexpr files::Zoned K_KYUYO_2{"K_KYUYO2", 1209, 8, 0, true};
  static constexpr files::Zoned K_GENBUTU_2{"K_GENBUTU2", 1217, 8, 0, true};
  static constexpr files::Zoned K_KYUYO_GENBUTU_2{"K_KYUYO+K_GENBUTU2", 1225, 8, 0, true};
  static constexpr files::Zoned K_GENSEN_2{"K_GENSEN2", 1233, 7, 0, true};
  static constexpr files::X SN_NAME_2{"SN_NAME2", 1240, 14};
  static constexpr files::X SN_ZOKUGARA_2{"SN_ZOKUGARA2", 1254, 4};
  static constexpr files::Zoned SN_AGE_2{"SN_AGE2", 1258, 3, 0, false};
  static constexpr files::Zoned SN_TUKISU_2{"SN_TUKISU2", 1261, 2, 0, false};
  static constexpr files::Zoned SN_KYUYO_2{"SN_KYUYO2", 1263, 8, 0, true};
  static constexpr files::Zoned SN_SYOYO_2{"SN_SYOYO2", 1271, 8, 0, true};
  static constexpr files::Zoned SN_KYUYO_SYOYO_2{"SN_KYUYO+SN_SYOYO2", 1279, 8, 0, true};
  static constexpr files::Zoned SN_GENSEN_2{"SN_GENSEN2", 1287, 8, 0, true};
  static constexpr files::X K_ADDR_2{"K_ADDR2", 1295, 13};
  static constexpr files::Zoned K_NINZU{"K_NINZU", 1308, 3, 0, false};
  static constexpr files::Zoned K_NISUU_3{"K_NISUU3", 1311, 3, 0, false};
  static constexpr files::Zoned K_KYUYO_3{"K_KYUYO3", 1314, 8, 0, true};
  static constexpr files::Zoned K_GENBUTU_3{"K_GENBUTU3", 1322, 8, 0, true};
  static constexpr files::Zoned K_KYUYO_GENBUTU_3{"K_KYUYO+K_GENBUTU3", 1330, 8, 0, true};
  static constexpr files::Zoned K_GENSEN_3{"K_GENSEN3", 1338, 7, 0, true};
  static constexpr files::X SN_NAME_3{"SN_NAME3", 1345, 14};
  static constexpr files::X SN_ZOKUGARA_3{"SN_ZOKUGARA3", 1359, 4};
  static constexpr files::Zoned SN_AGE_3{"SN_AGE3", 1363, 3, 0, false};
  static constexpr files::Zoned SN_TUKISU_3{"SN_TUKISU3", 1366, 2, 0, false};
  static constexpr files::Zoned SN_KYUYO_3{"SN_KYUYO3", 1368, 8, 0, true};
  static constexpr files::Zoned SN_SYOYO_3{"SN_SYOYO3", 1376, 8, 0, true};
  static constexpr files::Zoned SN_KYUYO_SYOYO_3{"SN_KYUYO+SN_SYOYO3", 1384, 8, 0, true};
  static constexpr files::Zoned SN_GENSEN_3{"SN_GENSEN3", 1392, 8, 0, true};
  static constexpr files::Zoned K_NISUU_TOTAL{"計K_NISUU", 1400, 4, 0, false};
  static constexpr files::Zoned K_KYUYO_TOTAL{"計K_KYUYO", 1404, 8, 0, true};
  static constexpr files::Zoned K_GENBUTU_TOTAL{"計K_GENBUTU", 1412, 8, 0, true};
  static constexpr files::Zoned K_KYUYO_GENBUTU_TOTAL{"計K_KYUYO+K_GENBUTU", 1420, 8, 0, true};
  static constexpr files::Zoned K_GENSEN_TOTAL{"計K_GENSEN", 1428, 7, 0, true};
  static constexpr files::Zoned SN_KYUYO_TOTAL{"計SN_KYUYO", 1435, 8, 0, true};
  static constexpr files::Zoned SN_SYOYO_TOTAL{"計SN_SYOYO", 1443, 8, 0, true};
  static constexpr files::Zoned SN_KYUYO_SYOYO_TOTAL{"計SN_KYUYO+SN_SYOYO", 1451, 8, 0, true};
  static constexpr files::Zoned SN_GENSEN_TOTAL{"計SN_GENSEN", 1459, 8, 0, true};
  static constexpr files::Zoned G_HUTU_TOTAL{"計G_HUTU", 1467, 8, 0, true};
  static constexpr files::Zoned G_WARI_TOTAL{"計G_WARI", 1475, 8, 0, true};
  static constexpr files::Zoned G_GOKEI_TOTAL{"計G_GOKEI", 1483, 8, 0, true};
  static constexpr files::Zoned G_KEIHI_TOTAL{"計G_KEIHI", 1491, 8, 0, true};
  static constexpr files::Zoned G_ZANDAKA_TOTAL{"計G_ZANDAKA", 1499, 9, 0, true};
  static constexpr files::Zoned IK_SYUTOKUBI_1{"IK_SYUTOKUBI1", 1508, 6, 0, false};
  static constexpr files::Zoned IK_SYUTOKUBI_2{"IK_SYUTOKUBI2", 1514, 6, 0, false};

  static constexpr files::FieldInfo kFields[] = {
      SYOKIKAN, GENKANM, MENSEKI, SYUTOKUYY, SYUTOKUMM, SYUTOKUGAK, KISOGAK, HOHO, TAIYO, SYORIT,
      HUTU, WARI, GOKEI, WARIA, KEIHI, ZANDAKA, IK_NAME_1, IK_KURIKOSI_1, IK_SYUBYO_1, IK_HIRYO_1,
      IK_SYOKEI_1, IK_KAJITU_1, IK_KASAN_1, IK_SEIJUKU_1, IK_JINEN_1, IK_HOUHOU_1, IK_HOUHOU_2, IK_NAME_2, IK_KURIKOSI_2, IK_SYUBYO_2,
      IK_HIRYO_2, IK_SYOKEI_2, IK_KAJITU_2, IK_KASAN_2, IK_SEIJUKU_2, IK_JINEN_2, IK_HOUHOU_3, IK_HOUHOU_4, IK_KURIKOSI_TOTAL, IK_SYUBYO_TOTAL,
      IK_HIRYO_TOTAL, IK_SYOKEI_TOTAL, IK_KAJITU_TOTAL, IK_KASAN_TOTAL, IK_SEIJUKU_TOTAL, IK_JINEN_TOTAL, IK_HOUHOU_5, K_NAME_1, K_NISUU_1, K_KYUYO_1,
      K_GENBUTU_1, K_KYUYO_GENBUTU_1, K_GENSEN_1, SN_NAME_1, SN_ZOKUGARA_1, SN_AGE_1, SN_TUKISU_1, SN_KYUYO_1, SN_SYOYO_1, SN_KYUYO_SYOYO_1,
      SN_GENSEN_1, K_ADDR_1, K_NAME_2, K_NISUU_2, K_KYUYO_2, K_GENBUTU_2, K_KYUYO_GENBUTU_2, K_GENSEN_2, SN_NAME_2, SN_ZOKUGARA_2,
      SN_AGE_2, SN_TUKISU_2, SN_KYUYO_2, SN_SYOYO_2, SN_KYUYO_SYOYO_2, SN_GENSEN_2, K_ADDR_2, K_NINZU, K_NISUU_3, K_KYUYO_3,
      K_GENBUTU_3, K_KYUYO_GENBUTU_3, K_GENSEN_3, SN_NAME_3, SN_ZOKUGARA_3, SN_AGE_3, SN_TUKISU_3, SN_KYUYO_3, SN_SYOYO_3, SN_KYUYO_SYOYO_3,
      SN_GENSEN_3, K_NISUU_TOTAL, K_KYUYO_TOTAL, K_GENBUTU_TOTAL, K_KYUYO_GENBUTU_TOTAL, K_GENSEN_TOTAL, SN_KYUYO_TOTAL, SN_SYOYO_TOTAL, SN_KYUYO_SYOYO_TOTAL, SN_GENSEN_TOTAL,
      G_HUTU_TOTAL, G_WARI_TOTAL, G_GOKEI_TOTAL, G_KEIHI_TOTAL, G_ZANDAKA_TOTAL, IK_SYUTOKUBI_1, IK_SYUTOKUBI_2};
};
static_assert(records::fits<HRB170C>());

}  // namespace hrb::hrb170
