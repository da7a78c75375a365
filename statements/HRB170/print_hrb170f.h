// Print record of page 2 of the farm income-and-expense statement (form "HRB170F", item group
// "ALLF"), 2001 bytes: nine depreciation rows (or the reference to the schedule with the count)
// and their totals, the raising cost, rent, family members, hired labour and special
// circumstances.  Fields are named by what they print: the depreciation rows by the schedule's
// columns (nine rows 88 bytes apart), the rest by the statement's fields.  Written by
// print/page_f_fields.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb170 {

struct HRB170F : files::Layout<HRB170F, 2001> {
  static constexpr std::string_view kId = "HRB170F";
  static constexpr std::string_view kForm = "HRB170F";
  static constexpr std::string_view kGroup = "ALLF";

  static constexpr files::Zoned SYOKIKAN{"月数", 0, 2, 0, false, 9, 88};
  static constexpr files::X GENKANM{"名称", 2, 8, 9, 88};
  static constexpr files::Zoned MENSEKI{"面積", 10, 5, 1, false, 9, 88};
  static constexpr files::Zoned SYUTOKUMM{"取得月", 15, 2, 0, false, 9, 88};
  static constexpr files::Zoned SYUTOKUGAK{"取得価額", 17, 9, 0, true, 9, 88};
  static constexpr files::Zoned KISOGAK{"償却基礎", 26, 9, 0, true, 9, 88};
  static constexpr files::X HOHO{"方法", 35, 4, 9, 88};
  static constexpr files::Zoned TAIYO{"耐用年数", 39, 3, 0, false, 9, 88};
  static constexpr files::Zoned SYORIT{"償却率", 42, 4, 3, false, 9, 88};
  static constexpr files::Zoned HUTU{"普通償却", 46, 7, 0, true, 9, 88};
  static constexpr files::Zoned WARI{"割増償却", 53, 7, 0, true, 9, 88};
  static constexpr files::Zoned GOKEI{"償却合計", 60, 7, 0, true, 9, 88};
  static constexpr files::Zoned WARIA{"事業割合", 67, 3, 0, false, 9, 88};
  static constexpr files::Zoned KEIHI{"必要経費", 70, 7, 0, true, 9, 88};
  static constexpr files::Zoned ZANDAKA{"未償却残高", 77, 9, 0, true, 9, 88};
  static constexpr files::Zoned SYUTOKUYY{"取得年", 86, 2, 0, false, 9, 88};
  static constexpr files::X IK_HOUHOU_1{"IK_HOUHOU1", 792, 14};
  static constexpr files::X IK_NAME_1{"IK_NAME1", 806, 8};
  static constexpr files::Zoned IK_KURIKOSI_1{"IK_KURIKOSI1", 814, 8, 0, true};
  static constexpr files::Zoned IK_SYUBYO_1{"IK_SYUBYO1", 822, 7, 0, true};
  static constexpr files::Zoned IK_HIRYO_1{"IK_HIRYO1", 829, 7, 0, true};
  static constexpr files::Zoned IK_SYOKEI_1{"IK_SYOKEI1", 836, 7, 0, true};
  static constexpr files::Zoned IK_KAJITU_1{"IK_KAJITU1", 843, 7, 0, true};
  static constexpr files::Zoned IK_KASAN_1{"IK_KASAN1", 850, 8, 0, true};
  static constexpr files::Zoned IK_SEIJUKU_1{"IK_SEIJUKU1", 858, 8, 0, true};
  static constexpr files::Zoned IK_JINEN_1{"IK_JINEN1", 866, 8, 0, true};
  static constexpr files::X IK_HOUHOU_2{"IK_HOUHOU2", 874, 14};
  static constexpr files::X IK_HOUHOU_3{"IK_HOUHOU3", 888, 14};
  static constexpr files::X IK_NAME_2{"IK_NAME2", 902, 8};
  static constexpr files::Zoned IK_KURIKOSI_2{"IK_KURIKOSI2", 910, 8, 0, true};
  static constexpr files::Zoned IK_SYUBYO_2{"IK_SYUBYO2", 918, 7, 0, true};
  static constexpr files::Zoned IK_HIRYO_2{"IK_HIRYO2", 925, 7, 0, true};
  static constexpr files::Zoned IK_SYOKEI_2{"IK_SYOKEI2", 932, 7, 0, true};
  static constexpr files::Zoned IK_KAJITU_2{"IK_KAJITU2", 939, 7, 0, true};
  static constexpr files::Zoned IK_KASAN_2{"IK_KASAN2", 946, 8, 0, true};
  static constexpr files::Zoned IK_SEIJUKU_2{"IK_SEIJUKU2", 954, 8, 0, true};
  static constexpr files::Zoned IK_JINEN_2{"IK_JINEN2", 962, 8, 0, true};
  static constexpr files::X IK_HOUHOU_4{"IK_HOUHOU4", 970, 14};
  static constexpr files::X IK_NAME_3{"IK_NAME3", 984, 8};
  static constexpr files::Zoned IK_KURIKOSI_3{"IK_KURIKOSI3", 992, 8, 0, true};
  static constexpr files::Zoned IK_SYUBYO_3{"IK_SYUBYO3", 1000, 7, 0, true};
  static constexpr files::Zoned IK_HIRYO_3{"IK_HIRYO3", 1007, 7, 0, true};
  static constexpr files::Zoned IK_SYOKEI_3{"IK_SYOKEI3", 1014, 7, 0, true};
  static constexpr files::Zoned IK_KAJITU_3{"IK_KAJITU3", 1021, 7, 0, true};
  static constexpr files::Zoned IK_KASAN_3{"IK_KASAN3", 1028, 8, 0, true};
  static constexpr files::Zoned IK_SEIJUKU_3{"IK_SEIJUKU3", 1036, 8, 0, true};
  static constexpr files::Zoned IK_JINEN_3{"IK_JINEN3", 1044, 8, 0, true};
  static constexpr files::X IK_HOUHOU_5{"IK_HOUHOU5", 1052, 14};
  static constexpr files::Zoned IK_KURIKOSI_TOTAL{"計IK_KURIKOSI", 1080, 8, 0, true};
  static constexpr files::Zoned IK_SYUBYO_TOTAL{"計IK_SYUBYO", 1088, 7, 0, true};
  static constexpr files::Zoned IK_HIRYO_TOTAL{"計IK_HIRYO", 1095, 7, 0, true};
  static constexpr files::Zoned IK_SYOKEI_TOTAL{"計IK_SYOKEI", 1102, 7, 0, true};
  static constexpr files::Zoned IK_KAJITU_TOTAL{"計IK_KAJITU", 1109, 7, 0, true};
  static constexpr files::Zoned IK_KASAN_TOTAL{"計IK_KASAN", 1116, 8, 0, true};
  static constexpr files::Zoned IK_SEIJUKU_TOTAL{"計IK_SEIJUKU", 1124, 8, 0, true};
  static constexpr files::Zoned IK_JINEN_TOTAL{"計IK_JINEN", 1132, 8, 0, true};
  static constexpr files::X C_NAME_1{"C_NAME1", 1154, 24};
  static constexpr files::X KZ_NAME_1{"KZ_NAME1", 1178, 12};
  static constexpr files::X KZ_SEIBETU_1{"KZ_SEIBETU1", 1190, 4};
  static constexpr files::Zoned KZ_AGE_1{"KZ_AGE1", 1194, 3, 0, false};
  static constexpr files::Zoned KZ_FROM_1{"KZ_FROM1", 1197, 2, 0, false};
  static constexpr files::Zoned KZ_TO_1{"KZ_TO1", 1199, 2, 0, false};
  static constexpr files::X C_BETU_1{"C_BETU1", 1201, 8};
  static constexpr files::Zoned C_MENSEKI_1{"C_MENSEKI1", 1209, 5, 1, false};
  static constexpr files::Zoned C_SIHARAI_1{"C_SIHARAI1", 1214, 8, 0, true};
  static constexpr files::X C_ADDR_1{"C_ADDR1", 1222, 24};
  static constexpr files::X C_NAME_2{"C_NAME2", 1246, 24};
  static constexpr files::X C_BETU_2{"C_BETU2", 1270, 8};
  static constexpr files::Zoned C_MENSEKI_2{"C_MENSEKI2", 1278, 5, 1, false};
  static constexpr files::Zoned C_SIHARAI_2{"C_SIHARAI2", 1283, 8, 0, true};
  static constexpr files::X KZ_NAME_2{"KZ_NAME2", 1291, 12};
  static constexpr files::X KZ_SEIBETU_2{"KZ_SEIBETU2", 1303, 4};
  static constexpr files::Zoned KZ_AGE_2{"KZ_AGE2", 1307, 3, 0, false};
  static constexpr files::Zoned KZ_FROM_2{"KZ_FROM2", 1310, 2, 0, false};
  static constexpr files::Zoned KZ_TO_2{"KZ_TO2", 1312, 2, 0, false};
  static constexpr files::X C_ADDR_2{"C_ADDR2", 1314, 24};
  static constexpr files::X SK_NAME_1{"SK_NAME1", 1338, 12};
  static constexpr files::X SK_SEIBETU_1{"SK_SEIBETU1", 1350, 4};
  static constexpr files::Zoned SK_AGE_1{"SK_AGE1", 1354, 3, 0, false};
  static constexpr files::Zoned SK_NISUU_1{"SK_NISUU1", 1357, 3, 0, false};
  static constexpr files::Zoned SK_KYUYO_1{"SK_KYUYO1", 1360, 8, 0, true};
  static constexpr files::Zoned SK_GENBUTU_1{"SK_GENBUTU1", 1368, 8, 0, true};
  static constexpr files::Zoned SK_KYUYO_GENBUTU_1{"SK_KYUYO+SK_GENBUTU1", 1376, 8, 0, true};
  static constexpr files::Zoned SK_GENSEN_1{"SK_GENSEN1", 1384, 8, 0, true};
  static constexpr files::X SK_NAME2_1{"SK_NAME21", 1392, 12};
  static constexpr files::X T_TOKUSYU_1{"T_TOKUSYU1", 1404, 42};
  static constexpr files::X T_TOKUSYU_2{"T_TOKUSYU2", 1446, 42};
  static constexpr files::X SK_NAME_2{"SK_NAME2", 1488, 12};
  static constexpr files::X SK_SEIBETU_2{"SK_SEIBETU2", 1500, 4};
  static constexpr files::Zoned SK_AGE_2{"SK_AGE2", 1504, 3, 0, false};
  static constexpr files::Zoned SK_NISUU_2{"SK_NISUU2", 1507, 3, 0, false};
  static constexpr files::Zoned SK_KYUYO_2{"SK_KYUYO2", 1510, 8, 0, true};
  static constexpr files::Zoned SK_GENBUTU_2{"SK_GENBUTU2", 1518, 8, 0, true};
  static constexpr files::Zoned SK_KYUYO_GENBUTU_2{"SK_KYUYO+SK_GENBUTU2", 1526, 8, 0, true};
  static constexpr files::Zoned SK_GENSEN_2{"SK_GENSEN2", 1534, 8, 0, true};
  static constexpr files::X SK_NAME2_2{"SK_NAME22", 1542, 12};
  static constexpr files::X T_TOKUSYU_3{"T_TOKUSYU3", 1554, 42};
  static constexpr files::X SK_NAME_3{"SK_NAME3", 1596, 12};
  static constexpr files::X T_TOKUSYU_4{"T_TOKUSYU4", 1608, 42};
  static constexpr files::X SK_SEIBETU_3{"SK_SEIBETU3", 1650, 4};
  static constexpr files::Zoned SK_AGE_3{"SK_AGE3", 1654, 3, 0, false};
  static constexpr files::Zoned SK_NISUU_3{"SK_NISUU3", 1657, 3, 0, false};
  static constexpr files::Zoned SK_KYUYO_3{"SK_KYUYO3", 1660, 8, 0, true};
  static constexpr files::Zoned SK_GENBUTU_3{"SK_GENBUTU3", 1668, 8, 0, true};
  static constexpr files::Zoned SK_KYUYO_GENBUTU_3{"SK_KYUYO+SK_GENBUTU3", 1676, 8, 0, true};
  static constexpr files::Zoned SK_GENSEN_3{"SK_GENSEN3", 1684, 8, 0, true};
  static constexpr files::X SK_NAME2_3{"SK_NAME23", 1692, 12};
  static constexpr files::X T_TOKUSYU_5{"T_TOKUSYU5", 1704, 42};
  static constexpr files::Zoned SK_NINZU{"SK_NINZU", 1746, 3, 0, false};
  static constexpr files::Zoned SK_NISUU_4{"SK_NISUU4", 1749, 3, 0, false};
  static constexpr files::Zoned SK_KYUYO_4{"SK_KYUYO4", 1752, 8, 0, true};
  static constexpr files::Zoned SK_GENBUTU_4{"SK_GENBUTU4", 1760, 8, 0, true};
  static constexpr files::Zoned SK_KYUYO_GENBUTU_4{"SK_KYUYO+SK_GENBUTU4", 1768, 8, 0, true};
  static constexpr files::Zoned SK_GENSEN_4{"SK_GENSEN4", 1776, 8, 0, true};
  static constexpr files::X T_TOKUSYU_6{"T_TOKUSYU6", 1784, 42};
  static constexpr files::X T_TOKUSYU_7{"T_TOKUSYU7", 1826, 42};
  static constexpr files::Zoned SK_NISUU_TOTAL{"計SK_NISUU", 1868, 4, 0, false};
  static constexpr files::Zoned SK_KYUYO_TOTAL{"計SK_KYUYO", 1872, 8, 0, true};
  static constexpr files::Zoned SK_GENBUTU_TOTAL{"計SK_GENBUTU", 1880, 8, 0, true};
  static constexpr files::Zoned SK_KYUYO_GENBUTU_TOTAL{"計SK_KYUYO+SK_GENBUTU", 1888, 8, 0, true};
  static constexpr files::Zoned SK_GENSEN_TOTAL{"計SK_GENSEN", 1896, 8, 0, true};
  static constexpr files::X T_TOKUSYU_8{"T_TOKUSYU8", 1904, 42};
  static constexpr files::Zoned G_HUTU_TOTAL{"計G_HUTU", 1946, 7, 0, true};
  static constexpr files::Zoned G_WARI_TOTAL{"計G_WARI", 1953, 7, 0, true};
  static constexpr files::Zoned G_GOKEI_TOTAL{"計G_GOKEI", 1960, 7, 0, true};
  static constexpr files::Zoned G_KEIHI_TOTAL{"計G_KEIHI", 1967, 7, 0, true};
  static constexpr files::Zoned G_ZANDAKA_TOTAL{"計G_ZANDAKA", 1974, 9, 0, true};
  static constexpr files::Zoned IK_SYUTOKUBI_1{"IK_SYUTOKUBI1", 1983, 6, 0, false};
  static constexpr files::Zoned IK_SYUTOKUBI_2{"IK_SYUTOKUBI2", 1989, 6, 0, false};
  static constexpr files::Zoned IK_SYUTOKUBI_3{"IK_SYUTOKUBI3", 1995, 6, 0, false};

  static constexpr files::FieldInfo kFields[] = {
      SYOKIKAN, GENKANM, MENSEKI, SYUTOKUMM, SYUTOKUGAK, KISOGAK, HOHO, TAIYO, SYORIT, HUTU,
      WARI, GOKEI, WARIA, KEIHI, ZANDAKA, SYUTOKUYY, IK_HOUHOU_1, IK_NAME_1, IK_KURIKOSI_1, IK_SYUBYO_1,
      IK_HIRYO_1, IK_SYOKEI_1, IK_KAJITU_1, IK_KASAN_1, IK_SEIJUKU_1, IK_JINEN_1, IK_HOUHOU_2, IK_HOUHOU_3, IK_NAME_2, IK_KURIKOSI_2,
      IK_SYUBYO_2, IK_HIRYO_2, IK_SYOKEI_2, IK_KAJITU_2, IK_KASAN_2, IK_SEIJUKU_2, IK_JINEN_2, IK_HOUHOU_4, IK_NAME_3, IK_KURIKOSI_3,
      IK_SYUBYO_3, IK_HIRYO_3, IK_SYOKEI_3, IK_KAJITU_3, IK_KASAN_3, IK_SEIJUKU_3, IK_JINEN_3, IK_HOUHOU_5, IK_KURIKOSI_TOTAL, IK_SYUBYO_TOTAL,
      IK_HIRYO_TOTAL, IK_SYOKEI_TOTAL, IK_KAJITU_TOTAL, IK_KASAN_TOTAL, IK_SEIJUKU_TOTAL, IK_JINEN_TOTAL, C_NAME_1, KZ_NAME_1, KZ_SEIBETU_1, KZ_AGE_1,
      KZ_FROM_1, KZ_TO_1, C_BETU_1, C_MENSEKI_1, C_SIHARAI_1, C_ADDR_1, C_NAME_2, C_BETU_2, C_MENSEKI_2, C_SIHARAI_2,
      KZ_NAME_2, KZ_SEIBETU_2, KZ_AGE_2, KZ_FROM_2, KZ_TO_2, C_ADDR_2, SK_NAME_1, SK_SEIBETU_1, SK_AGE_1, SK_NISUU_1,
      SK_KYUYO_1, SK_GENBUTU_1, SK_KYUYO_GENBUTU_1, SK_GENSEN_1, SK_NAME2_1, T_TOKUSYU_1, T_TOKUSYU_2, SK_NAME_2, SK_SEIBETU_2, SK_AGE_2,
      SK_NISUU_2, SK_KYUYO_2, SK_GENBUTU_2, SK_KYUYO_GENBUTU_2, SK_GENSEN_2, SK_NAME2_2, T_TOKUSYU_3, SK_NAME_3, T_TOKUSYU_4, SK_SEIBETU_3,
      SK_AGE_3, SK_NISUU_3, SK_KYUYO_3, SK_GENBUTU_3, SK_KYUYO_GENBUTU_3, SK_GENSEN_3, SK_NAME2_3, T_TOKUSYU_5, SK_NINZU, SK_NISUU_4,
      SK_KYUYO_4, SK_GENBUTU_4, SK_KYUYO_GENBUTU_4, SK_GENSEN_4, T_TOKUSYU_6, T_TOKUSYU_7, SK_NISUU_TOTAL, SK_KYUYO_TOTAL, SK_GENBUTU_TOTAL, SK_KYUYO_GENBUTU_TOTAL,
      SK_GENSEN_TOTAL, T_TOKUSYU_8, G_HUTU_TOTAL, G_WARI_TOTAL, G_GOKEI_TOTAL, G_KEIHI_TOTAL, G_ZANDAKA_TOTAL, IK_SYUTOKUBI_1, IK_SYUTOKUBI_2, IK_SYUTOKUBI_3};
  // Two boxes nothing is ever moved into: blank.
  static constexpr files::FieldInfo kFiller[] = {records::filler(1066, 14), records::filler(1140, 14)};
};
static_assert(records::fits<HRB170F>());

}  // namespace hrb::hrb170
